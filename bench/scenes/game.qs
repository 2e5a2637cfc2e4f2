# The mining screen at work, reached from the start menu as a player does: an
# auto-clicker hits the block every second, so a floating number is always
# rising and blocks break and come again.
play 1
load Game
frames 2
set AutoClicker.PerS 5
play 26
