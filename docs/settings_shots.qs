# The README's pictures of the settings panel, the How to play page and the
# mining screen in engineering notation, at the default window. Run from the
# repository's root:
#   SDL_VIDEODRIVER=offscreen build/release/quarry --store /tmp/shots.txt --script docs/settings_shots.qs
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
press Settings.Toggle
frames 2
screenshot docs/settings.png
press HowToPlay.Open
frames 2
screenshot docs/how_to_play.png
press HowToPlay.Close
frames 1
press Settings.NotationEngineering
press Settings.Close
frames 1

# A brick block with four taps on it, from green (factor 1) to red (3).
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
frames 30
screenshot docs/engineering.png
