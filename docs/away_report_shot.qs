# The README's picture of the report on return: a game some way in, two and
# a half hours away with progress while away on. Run from the repository's
# root:
#   SDL_VIDEODRIVER=offscreen build/release/quarry --script docs/away_report_shot.qs
pref Wiped int 1
pref LevelLvl int 6
pref PerS float 350
pref RMulti float 20
pref WoodCount float 1000
setting away on
load Game
frames 1
away 9000
load Game
frames 2
screenshot docs/away_report.png
