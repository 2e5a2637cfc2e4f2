# The README's pictures of the Saves panel: its backups, and the preview of a
# save that came in. Run from the repository's root, on a save of its own:
#   rm -f /tmp/saves-shots.txt*
#   SDL_VIDEODRIVER=offscreen build/release/quarry --store /tmp/saves-shots.txt --script docs/saves_shots.qs
load Game
frames 2
set Spawner.LevelLvL 7
set MoneyScript.MoneyCount 48200
frames 1
restart
load Game
frames 2
set Spawner.LevelLvL 9
set MoneyScript.MoneyCount 312000
frames 1
restart
load Game
frames 2
set Spawner.LevelLvL 12
set MoneyScript.MoneyCount 1500000
set RebuildNew.RebuildsTotal 3
set PickaxeIMG.AdPoints 13
set AchievementsCounter.SpendTimeS 7530
frames 1
export /tmp/saves-shots-export.txt
restart
load Game
frames 2
set Spawner.LevelLvL 14
set MoneyScript.MoneyCount 2750000
frames 1
press Settings.Toggle
frames 1
press SavesPanel.Toggle
frames 2
screenshot docs/saves.png
drop /tmp/saves-shots-export.txt
frames 2
screenshot docs/saves_preview.png
