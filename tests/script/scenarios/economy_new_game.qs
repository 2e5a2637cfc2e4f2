# A new game's shop: prices, effects and the buy quantity; purchases, a
# sale, the developer keys, and the full reset through its dialog.
load Game
frames 1
press Open.OpenShop
frames 1
label BuyMultiplier.HowMuchDisplay
label PickaxeLvL.CostDisplay
label PickaxeLvL.LvLDisplay
label AutoClicker.CostDisplay
label AutoClicker.PerSDisplay
label MoneyPercent.CostDisplay
label MoneyPercent.MultiDisplay
label ResourcesPercent.CostDisplay
label ResourcesPercent.MultiDisplay
echo -- buy 10, then 100, then back to 1
press BuyMultiplier.OnClickButtton
frames 1
label BuyMultiplier.HowMuchDisplay
label PickaxeLvL.CostDisplay
label AutoClicker.CostDisplay
label MoneyPercent.CostDisplay
label ResourcesPercent.CostDisplay
press BuyMultiplier.OnClickButtton
frames 1
label PickaxeLvL.CostDisplay
label AutoClicker.CostDisplay
label MoneyPercent.CostDisplay
label ResourcesPercent.CostDisplay
press BuyMultiplier.OnClickButtton
frames 1
label BuyMultiplier.HowMuchDisplay
echo -- not enough money: nothing happens
press PickaxeLvL.ClickTheButton
frames 1
get PickaxeLvL.LvL
echo -- a sale with the money percentage
set CounterR.WoodCount 100
set CounterR.BricksCount 50
set CounterR.SteelCount 25
set MoneyPercent.Multiplier 10
frames 1
label WoodCount
interactable MoneyScript.SellButton
press MoneyScript.ClickTheButton
frames 1
get MoneyScript.MoneyCount
label MoneyScript.MoneyDisplay
interactable MoneyScript.SellButton
echo -- one pickaxe level
press PickaxeLvL.ClickTheButton
frames 1
get MoneyScript.MoneyCount
get PickaxeLvL.LvL
label PickaxeLvL.LvLDisplay
label PickaxeLvL.CostDisplay
echo -- developer keys
key down M
key down K
key down L
key down A
frames 1
key up M
key up K
key up L
key up A
frames 1
label MoneyScript.MoneyDisplay
get PickaxeLvL.LvL
get Spawner.LevelLvL
get PickaxeIMG.AdPoints
echo -- the full reset through its dialog in the settings panel, at buy quantity 10
press BuyMultiplier.OnClickButtton
frames 1
press Settings.Toggle
frames 1
press ResetGame.Button
frames 1
active ResetGame.This
get Open.LoadUI
press ResetGame.YesButton
frames 1
active ResetGame.This
# the settings panel, where the reset button is, still shows
get Open.LoadUI
press Settings.Close
frames 1
get Open.LoadUI
get MoneyScript.MoneyCount
get Spawner.LevelLvL
label PickaxeLvL.CostDisplay
label AutoClicker.CostDisplay
label MoneyPercent.CostDisplay
label ResourcesPercent.CostDisplay
echo -- a restart keeps the save and starts at buy quantity 1
set MoneyScript.MoneyCount 5000
frames 1
restart
load Game
frames 1
get MoneyScript.MoneyCount
get BuyMultiplier.HowMuch
get SaveScript.Wiped
