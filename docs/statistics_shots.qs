# The statistics panel's three pages for the README: three runs rebuilt and a
# fourth under way, played by the auto-clicker (its damage set as purchases
# would raise it) with taps, sales and purchases of the player's. Run from the
# repository root:
#   SDL_VIDEODRIVER=offscreen build/release/quarry --store /tmp/stats-shots.txt --script docs/statistics_shots.qs
load Game
frames 2
echo -- three runs, each to level 30 and rebuilt for the points its pickaxe gives
set PickaxeLvL.LvL 2000
set AutoClicker.PerS 1000000
frames 700 1
press Open.OpenRebuild
frames 1
press RebuildNew.ButtonOpen
frames 1
press RebuildNew.ButtonAccept
frames 1
press Open.OpenRebuild
frames 1
set PickaxeLvL.LvL 6000
set AutoClicker.PerS 1000000
frames 900 1
press Open.OpenRebuild
frames 1
press RebuildNew.ButtonOpen
frames 1
press RebuildNew.ButtonAccept
frames 1
press Open.OpenRebuild
frames 1
set PickaxeLvL.LvL 4500
set AutoClicker.PerS 1000000
frames 800 1
press Open.OpenRebuild
frames 1
press RebuildNew.ButtonOpen
frames 1
press RebuildNew.ButtonAccept
frames 1
press Open.OpenRebuild
frames 1
stat past-runs
echo -- the fourth run: slow at first, faster with each purchase
set AutoClicker.PerS 30
frames 180 1
press MoneyScript.ClickTheButton
frames 1
press Open.OpenShop
frames 1
press AutoClicker.ClickTheButton
frames 1
press PickaxeLvL.ClickTheButton
frames 1
press Open.OpenShop
frames 1
set AutoClicker.PerS 400
press BossButton.OnClickButton
frames 240 1
press MoneyScript.ClickTheButton
frames 1
ad ready
frames 1
press AdRewarded2xDMG.ShowAd
frames 1
ad finished
frames 1
set AutoClicker.PerS 3000
press BossButton.OnClickButton
frames 240 1
press MoneyScript.ClickTheButton
frames 1
press Open.OpenShop
frames 1
press AutoClicker.ClickTheButton
frames 1
press MoneyPercent.ClickTheButton
frames 1
press Open.OpenShop
frames 1
set AutoClicker.PerS 20000
press BossButton.OnClickButton
frames 300 1
press DMG.ClickTheButton
frames 10
press DMG.ClickTheButton
frames 10
press DMG.ClickTheButton
frames 10
press DMG.ClickTheButton
frames 1
press BonusDMG.OnClick
frames 10
press MoneyScript.ClickTheButton
frames 30
stat run-best-level
stat run-bosses-beaten
stat run-bosses-lost
press OpenInfo.ButtonOpen
frames 1
press Statistics.Toggle
frames 2
screenshot docs/statistics_all.png
press Statistics.ShowRun
frames 2
screenshot docs/statistics_run.png
press Statistics.ShowRuns
frames 2
screenshot docs/statistics_runs.png
