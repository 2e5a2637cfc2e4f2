# Makes the README's pictures of the extras; run from the repository root:
#   SDL_VIDEODRIVER=offscreen build/release/quarry --store /tmp/shots.txt --script docs/extras_screenshots.qs
load Game
frames 2
set Spawner.LevelLvL 6
set MoneyScript.MoneyCount 48250
set CounterR.WoodCount 1320
set CounterR.BricksCount 415
set CounterR.SteelCount 96
set AchievementsCounter.TreesCounter 164
set AchievementsCounter.BricksCounter 57
set AchievementsCounter.SteelCounter 12
set AchievementsCounter.SpendTimeS 41000
frames 20
press OpenAchievements.Button
frames 2
screenshot docs/achievements.png
press OpenAchievements.NoButton
hour 22
frames 30
screenshot docs/night.png
press OpenCode.Button
frames 1
text SpecialCode.mainInputField Tiber
frames 2
screenshot docs/code.png
