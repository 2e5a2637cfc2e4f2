# The README's pictures of the desktop window at 540 x 1170: the mining screen at work
# and the shop over it, edge to edge. Run from the repository's root:
#   SDL_VIDEODRIVER=offscreen build/release/quarry --size 540x1170 --store /tmp/shots.txt --script docs/desktop_540x1170.qs
hour 12
load Game
frames 30
set Spawner.RandomTimer -1000
set Spawner.LevelLvL 23
set MoneyScript.MoneyCount 1482000
set CounterR.WoodCount 12420
set CounterR.BricksCount 3815
set CounterR.SteelCount 947
set PickaxeLvL.LvL 900
set AutoClicker.PerS 3200
set HPBarShow.HP 0
frames 1
set HPBarShow.HP 150000
frames 2
set DMG.timerAutoclicker 0.6
draws 2 1.7 3
press DMG.ClickTheButton
press DMG.ClickTheButton
frames 12
screenshot docs/desktop_540x1170.png
press Open.OpenShop
frames 2
screenshot docs/desktop_540x1170_shop.png
