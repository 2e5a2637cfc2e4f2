# The hour of away_credit.qs as the game's own frames: the same save, closed
# and opened again, then 216000 frames with no input.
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
load Game
frames 1
restart
load Game
frames 1
frames 216000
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
