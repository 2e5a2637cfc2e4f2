# The README's picture of the longest texts at the default window: the
# largest money, counters and bonus time a float holds, the last level, and
# floating numbers of 4e37 to 1.2e38 on a wood block, the hit-point bar part down.
# Run from the repository's root:
#   SDL_VIDEODRIVER=offscreen build/release/quarry --store /tmp/shots.txt --script docs/longest_540x960.qs
load Game
frames 30
set Spawner.RandomTimer -1000
set Spawner.LevelLvL 2147483647
set MoneyScript.MoneyCount 3.4e38
set CounterR.WoodCount 3.4e38
set CounterR.BricksCount 1e25
set CounterR.SteelCount 5.5e15
set DMG.timer 3.4e38
set PickaxeLvL.LvL 2e37
set AutoClicker.PerS 1e37
# A wood block (the spawner's bonus draw, then its pick), at the most hit
# points a float holds.
set HPBarShow.HP 0
frames 1
draws 5 0.9
frames 1 0.2
frames 2
set HPBarShow.HP 3.4e38
frames 2
# Three taps at factors 1, 1.6 and 3 (green to red), each with its place
# and sound; the idle damage's magenta number follows.
set DMG.timerAutoclicker 0.6
draws 1 -430 -230 0 1.6 360 90 1 3 -170 -400 2
press DMG.ClickTheButton
press DMG.ClickTheButton
press DMG.ClickTheButton
frames 33
screenshot docs/longest_540x960.png
