# Every screen and panel of the game, one screenshot each, for comparing the
# pictures of two builds (scripts/compare_panels.sh runs it).
screenshot menu.png
load Game
frames 30
set Spawner.LevelLvL 6
set MoneyScript.MoneyCount 48250
set CounterR.WoodCount 1320
set CounterR.BricksCount 415
set CounterR.SteelCount 96
frames 5
screenshot game.png
press Open.OpenShop
frames 2
screenshot shop.png
press Open.OpenShop
frames 2
press Open.OpenRebuild
frames 2
screenshot rebuild.png
press Open.OpenRebuild
frames 2
press Open.OpenSkins
frames 2
screenshot skins1.png
press NextPageS.ClickTheButton
frames 2
screenshot skins2.png
press SkinsPage2Close.OpenSkins
frames 2
press OpenAchievements.Button
frames 2
screenshot achievements.png
press OpenAchievements.NoButton
frames 2
press OpenCode.Button
frames 2
screenshot code.png
press OpenCode.NoButton
frames 2
press OpenInfo.ButtonOpen
frames 2
screenshot info.png
press OpenInfo.ButtonClose
frames 2
set RateApp.reopen 299.9
frames 30
screenshot rate.png
press RateApp.Exit
frames 2
press DMG.ClickTheButton
frames 3
screenshot tap.png
hour 22
frames 2
screenshot night.png
# Last, so that a build from before the settings panel still takes every
# screenshot above.
press Settings.Toggle
frames 2
screenshot settings.png
press ResetGame.Button
frames 2
screenshot reset.png
press ResetGame.NoButton
frames 2
press HowToPlay.Open
frames 2
screenshot help.png
press HowToPlay.Close
frames 2
press Settings.Close
frames 2
# The statistics' three pages, after the settings panel for the same reason.
press OpenInfo.ButtonOpen
frames 2
press Statistics.Toggle
frames 2
screenshot statistics.png
press Statistics.ShowRun
frames 2
screenshot statistics_run.png
press Statistics.ShowRuns
frames 2
screenshot statistics_runs.png
press Statistics.Toggle
frames 2
press OpenInfo.ButtonClose
frames 2
