# The driver's own commands, on the start menu and the game scene.
scene
running
echo hello   world
get PickaxeLvL.CostScale
get AutoClicker.CostScale
get MoneyPercent.CostScale
get ResourcesPercent.CostScale
get Open.LoadUI
set Spawner.LevelLvL 12
get Spawner.LevelLvL
set HPBarShow.HP 0.1
get HPBarShow.HP
load level1
frames 1
scene
load 1
frames 1
scene
count ShopMenuUI
load Menu
frames 1
scene
get Spawner.LevelLvL
pref Wiped int 1
pref Music float -0
# The game's 46 keys; the statistics' own are not among them yet, since the
# mining screen's first frame is not play time.
prefs
