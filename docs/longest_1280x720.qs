# The README's picture of the longest texts in a 1280 x 720 window: the
# largest money, counters, bonus time and boss clock a float holds, the last
# level, and floating numbers of 4e37 to 1.2e38 on the boss, its bar part
# down. Run from the repository's root:
#   SDL_VIDEODRIVER=offscreen build/release/quarry --size 1280x720 --store /tmp/shots.txt --script docs/longest_1280x720.qs
load Game
frames 30
set Spawner.RandomTimer -1000
set Spawner.LevelLvL 2147483647
set MoneyScript.MoneyCount 3.4e38
set CounterR.WoodCount -3.4e38
set CounterR.BricksCount 3.4e38
set CounterR.SteelCount 1e25
set DMG.timer 3.4e38
set PickaxeLvL.LvL 2e37
set AutoClicker.PerS 1e37
# The tenth kill calls the boss.
set Spawner.KillCount 9
set HPBarShow.HP 0
frames 2
set HPBarShow.HP 3.4e38
set Spawner.Bosstimer 3.4e38
frames 2
set DMG.timerAutoclicker 0.6
draws 1 -430 -230 0 2.2 380 100 1 3 -150 -420 2
press DMG.ClickTheButton
press DMG.ClickTheButton
press DMG.ClickTheButton
frames 33
screenshot docs/longest_1280x720.png
