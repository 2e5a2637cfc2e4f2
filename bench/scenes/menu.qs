# The start menu as it opens, left alone: nothing on it changes.
play 26
