# The README's pictures of the floating numbers in play, at the default
# window: taps from green (factor 1) to red (factor 3), the idle damage in
# magenta and a bonus hit in yellow, on a brick block, a steel block and the
# boss, each with its hit-point bar. Run from the repository's root:
#   SDL_VIDEODRIVER=offscreen build/release/quarry --store /tmp/shots.txt --script docs/numbers_shots.qs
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

# A brick block: after the spawner's bonus draw, a pick not over 0.2, then
# one over 0.3.
set HPBarShow.HP 0
frames 1
draws 5 0.1 0.5
frames 1 0.2
frames 2
set HPBarShow.HP 150000
frames 2
set DMG.timerAutoclicker 0.6
draws 1 -460 -250 0 1.7 380 40 1 2.4 -380 100 2 3 150 -420 0
press DMG.ClickTheButton
press DMG.ClickTheButton
press DMG.ClickTheButton
press DMG.ClickTheButton
frames 1
# A bonus target, and the bonus hit: twenty times the last tap.
set Spawner.RandomTimer 1000
frames 1
set Spawner.RandomTimer -1000
draws 300 -120
press BonusDMG.OnClick
frames 1
# The hit restarts the bonus clock; no new target until the next picture.
set Spawner.RandomTimer -1000
frames 29
screenshot docs/numbers_brick.png

# A steel block: two picks too low, the third over 0.5.
frames 60
set HPBarShow.HP 0
frames 1
draws 5 0.1 0.1 0.9
frames 1 0.2
frames 2
set HPBarShow.HP 240000
frames 2
set DMG.timerAutoclicker 0.6
draws 1.2 420 -300 0 2 -450 60 1 2.8 -80 -430 2 1.4 250 110 0
press DMG.ClickTheButton
press DMG.ClickTheButton
press DMG.ClickTheButton
press DMG.ClickTheButton
frames 1
set Spawner.RandomTimer 1000
frames 1
set Spawner.RandomTimer -1000
draws -320 -60
press BonusDMG.OnClick
frames 1
# The hit restarts the bonus clock; no new target until the next picture.
set Spawner.RandomTimer -1000
frames 29
screenshot docs/numbers_steel.png

# The boss, called by the tenth kill, its clock running.
frames 60
set Spawner.KillCount 9
set HPBarShow.HP 0
frames 2
# More hit points than its level gives, so that this fight lasts.
set HPBarShow.HP 400000
frames 40
set DMG.timerAutoclicker 0.6
draws 1 -420 -120 0 1.8 400 -320 1 3 -200 80 2 2.3 180 -430 0
press DMG.ClickTheButton
press DMG.ClickTheButton
press DMG.ClickTheButton
press DMG.ClickTheButton
frames 1
set Spawner.RandomTimer 1000
frames 1
set Spawner.RandomTimer -1000
draws 360 20
press BonusDMG.OnClick
frames 1
# The hit restarts the bonus clock; no new target until the next picture.
set Spawner.RandomTimer -1000
frames 29
screenshot docs/numbers_boss.png
