# The mining screen at work: an auto-clicker hits the block every second, so
# a floating number is always rising and blocks break and come again.
load Game
frames 2
set AutoClicker.PerS 5
play 26
