# The mining screen of a new game, nobody tapping: nothing on it changes.
load Game
frames 2
play 26
