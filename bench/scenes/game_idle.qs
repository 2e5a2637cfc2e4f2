# The mining screen of a new game, reached from the start menu, nobody
# tapping: nothing on it changes.
play 1
load Game
frames 2
play 26
