# The README's picture of a warning notice: the clock set back an hour while
# the game was closed, with progress while away on, which credits nothing and
# says so, on the start menu the game opens on. Run from the repository's root:
#   SDL_VIDEODRIVER=offscreen build/release/quarry --script docs/notice_warning_shot.qs
pref Wiped int 1
pref LevelLvl int 6
pref WoodCount float 1000
setting away on
load Game
frames 1
away -3600
frames 30
screenshot docs/notice_warning.png
