# From a fresh game: ten blocks, the boss beaten with a bonus hit, level 2;
# then a boss runs out of time and is called back with the button.
# Every tap frame lasts 0.35 s and every frame that brings the next block
# 0.7 s: the shake of the last tap ends before the next block stands, and
# each tap comes before the last fifth of an idle-damage second, so every
# tap shows its number. The draws are queued in the order the frame makes
# them: tap factor, number x and y, tap sound, shake angle, then the yield.
load Game
# A bonus target placed at once and left standing: no bonus draws meanwhile.
set Spawner.RandomTimer 25
draws 5 100 -200 2
frames 1
log
count BonusPref
label Spawner.LvlDisplay
get Spawner.NeedKill
count MiningObject
active Spawner.BossButton
pressable BossButton.OnClickButton
set PickaxeLvL.LvL 10

echo -- block 1: wood, 26 hit points; one tap of 60
draws 0.9 1
frames 1 0.7
count MiningObject
label HPBarShow.HPSDisplay
draws 3 0 0 0 0 2 2
press DMG.ClickTheButton
frames 1 0.35
count MiningObject
get Spawner.KillCount

echo -- block 2: brick, 68; two taps in one frame, 60 and 20
draws 0.1 0.9 2
frames 1 0.7
count MiningObject
label HPBarShow.HPSDisplay
draws 3 0 0 1 1 0 0 2 0 0 1 3
press DMG.ClickTheButton
press DMG.ClickTheButton
frames 1 0.35
count MiningObject
get Spawner.KillCount

echo -- block 3: steel, 48
draws 0.1 0.1 0.9 1
frames 1 0.7
count MiningObject
label HPBarShow.HPSDisplay
draws 3 0 0 2 0 3 3
press DMG.ClickTheButton
frames 1 0.35
count MiningObject
get Spawner.KillCount

echo -- block 4: wood, 52
draws 0.9 2
frames 1 0.7
count MiningObject
label HPBarShow.HPSDisplay
draws 3 0 0 0 0 1 1
press DMG.ClickTheButton
frames 1 0.35
count MiningObject
get Spawner.KillCount

echo -- block 5: wood, 26
draws 0.9 1
frames 1 0.7
count MiningObject
label HPBarShow.HPSDisplay
draws 2 0 0 1 0 1.5 2.5
press DMG.ClickTheButton
frames 1 0.35
count MiningObject
get Spawner.KillCount

echo -- block 6: a draw of exactly 0.2 still gives wood
draws 0.2 1
frames 1 0.7
count MiningObject
label HPBarShow.HPSDisplay
draws 2 0 0 2 0 1 1
press DMG.ClickTheButton
frames 1 0.35
count MiningObject
get Spawner.KillCount

echo -- block 7: a second draw of exactly 0.3 still gives brick, 34
draws 0.1 0.3 1
frames 1 0.7
count MiningObject
label HPBarShow.HPSDisplay
draws 2 0 0 0 0 1 1
press DMG.ClickTheButton
frames 1 0.35
count MiningObject
get Spawner.KillCount

echo -- block 8: wood, 78
draws 0.9 3
frames 1 0.7
count MiningObject
label HPBarShow.HPSDisplay
draws 3 0 0 1 1 0 0 1 0 0 2 2
press DMG.ClickTheButton
press DMG.ClickTheButton
frames 1 0.35
count MiningObject
get Spawner.KillCount

echo -- block 9: wood, 26
draws 0.9 1
frames 1 0.7
count MiningObject
label HPBarShow.HPSDisplay
draws 1.5 0 0 2 0 1 1
press DMG.ClickTheButton
frames 1 0.35
count MiningObject
get Spawner.KillCount

echo -- block 10: the tenth block
draws 0.9 1
frames 1 0.7
count MiningObject
label HPBarShow.HPSDisplay
draws 2 0 0 0 0 1 1
press DMG.ClickTheButton
frames 1 0.35
count MiningObject
get Spawner.KillCount
get CounterR.WoodCount
get CounterR.BricksCount
get CounterR.SteelCount
get AchievementsCounter.TreesCounter
get AchievementsCounter.BricksCounter
get AchievementsCounter.SteelCounter
sounds

echo -- the boss: 645 hit points, 20 seconds
frames 1 0.7
count Boss
count MiningObject
get Spawner.BossMode
label Spawner.BosstimerDisplay
label HPBarShow.HPSDisplay
active Spawner.BossButton
draws 3 0 0 0 0
press DMG.ClickTheButton
frames 1 0.35
label HPBarShow.HPSDisplay
label Spawner.BosstimerDisplay
echo -- a bonus hit of twenty times the last tap beats it
draws 0 0
press BonusDMG.OnClick
frames 1 0.35
get BonusDMG.BonussDMG
get Spawner.RandomTimer
count BonusPref
count Boss
get Spawner.LevelLvL
get Spawner.KillCount
get Spawner.BossMode
get PickaxeIMG.AdPoints
sounds

echo -- level 2: blocks are tougher
draws 20 0.9 1
frames 1 0.7
label Spawner.LvlDisplay
label HPBarShow.HPSDisplay
set Spawner.KillCount 9
draws 3 0 0 0 0 20 1 1
press DMG.ClickTheButton
frames 1 0.35
get Spawner.KillCount
get CounterR.WoodCount
draws 20
frames 1 0.7
count Boss
label HPBarShow.HPSDisplay
label Spawner.BosstimerDisplay

echo -- the time runs out
frames 19 1
label Spawner.BosstimerDisplay
frames 1 1
label Spawner.BosstimerDisplay
count Boss
echo the frame that removes the boss still counts it down
frames 1 1
label Spawner.BosstimerDisplay
count Boss
active Spawner.BossButton
frames 1
active Spawner.BossButton
pressable BossButton.OnClickButton
label Spawner.BosstimerDisplay
count MiningObject
get Spawner.LevelLvL
get Spawner.KillCount
get Spawner.BossMode
get PickaxeIMG.AdPoints
get CounterR.WoodCount

echo -- called back: the block goes without paying, the boss has 20 seconds again
press BossButton.OnClickButton
frames 1
count Boss
count MiningObject
active Spawner.BossButton
label Spawner.BosstimerDisplay
label HPBarShow.HPSDisplay
get Spawner.KillCount
get CounterR.WoodCount
get CounterR.BricksCount
get CounterR.SteelCount
