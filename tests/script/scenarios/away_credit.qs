# An hour away from a game some way in, credited on the mining screen's first
# frame: the report, and the game's values, which equal those of an hour of
# the game's own frames from the same save (away_frames.qs runs them; the
# lines between "figures" and "end" agree). Then, with the setting off,
# another hour away credits nothing.
pref Wiped int 1
pref LevelLvl int 6
pref PerS float 350
pref RMulti float 20
pref WoodCount float 1000
pref BricksCount float 200
pref SteelCount float 50
pref Trees int 120
pref Bricks int 30
pref Steels int 6
pref IdleDMG10 int 1
setting away on
load Game
frames 1
away 3600
load Game
frames 1
echo -- figures
get AchievementsCounter.TreesCounter
get AchievementsCounter.BricksCounter
get AchievementsCounter.SteelCounter
get CounterR.WoodCount
get CounterR.BricksCount
get CounterR.SteelCount
get Spawner.LevelLvL
get Spawner.KillCount
get PickaxeIMG.AdPoints
get HPBarShow.HP
get DMG.timer
echo -- end
get AchievementsCounter.SpendTimeS
report
active AwayReport
label AwayDialog.Line2
press AwayDialog.Close
frames 1
active AwayReport
echo -- the setting off: another hour away credits nothing
setting away off
away 3600
load Game
frames 1
report
active AwayReport
get AchievementsCounter.TreesCounter
get CounterR.WoodCount
