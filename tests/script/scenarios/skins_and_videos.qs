# Ad points from a boss and from bonus videos unlock pickaxe skins at their
# thresholds; a selection shows on the pickaxe and survives a restart; the
# three video results and the rows of the reward table.
load Game
frames 1
get PickaxeIMG.AdPoints
get PickaxeIMG.Sellected
sprite PickaxeIMG
interactable VideoButton
press Open.OpenSkins
frames 1
label Adpoints.poits
label Pick0.cost
label Pick0.selected
label Pick1.cost

echo -- a locked entry ignores presses
press Pick1.ClickTheButton
frames 1
get PickaxeIMG.Sellected
press Open.OpenSkins
frames 1

echo -- a beaten boss gives one ad point
set Spawner.KillCount 10
frames 30
count Boss
set HPBarShow.HP 0
frames 1
count Boss
get Spawner.LevelLvL
get PickaxeIMG.AdPoints

echo -- the video button is pressable only while a video is ready
pressable AdRewarded2xDMG.ShowAd
ad ready
frames 1
interactable VideoButton
pressable AdRewarded2xDMG.ShowAd

echo -- a video that fails to show, and one skipped: a log line and nothing else
press AdRewarded2xDMG.ShowAd
frames 1
ad failed
frames 1
press AdRewarded2xDMG.ShowAd
frames 1
ad skipped
frames 1
log
get PickaxeIMG.AdPoints
get DMG.DMGBonuss

echo -- two finished videos: the bonus stacks, the timer is set again
press AdRewarded2xDMG.ShowAd
frames 1
ad finished
frames 1 0
get PickaxeIMG.AdPoints
get DMG.DMGBonuss
get DMG.timer
frames 60
label DMG.timerdmg
press AdRewarded2xDMG.ShowAd
frames 1
ad finished
frames 1 0
get PickaxeIMG.AdPoints
get DMG.DMGBonuss
get DMG.timer
get AD.timer
# The bonus lifts idle damage above 1 a second, so its numbers start.
log

echo -- three points unlock skin 1, which the press now selects
press Open.OpenSkins
frames 1
label Adpoints.poits
label Pick1.cost
label Pick2.cost
press Pick1.ClickTheButton
frames 1
get PickaxeIMG.Sellected
label Pick0.selected
label Pick1.selected
sprite PickaxeIMG
get PickaxeIMG.AdPoints

echo -- the developer key A: a hundred points at once
key down A
frames 1
key up A
frames 1
get PickaxeIMG.AdPoints
label Pick17.cost
label Pick18.cost
press Pick17.ClickTheButton
frames 1
press Pick18.ClickTheButton
frames 1
get PickaxeIMG.Sellected
sprite PickaxeIMG

echo -- page 2: with 300 points skin 22 is unlocked and 21 is not
press NextPageS.ClickTheButton
frames 1
set PickaxeIMG.AdPoints 300
frames 1
label Pick21.cost
label Pick22.cost
press Pick21.ClickTheButton
frames 1
get PickaxeIMG.Sellected
press Pick22.ClickTheButton
frames 1
get PickaxeIMG.Sellected
label Pick22.selected
sprite PickaxeIMG

echo -- the selection survives a restart
restart
load Game
frames 1
get PickaxeIMG.Sellected
get PickaxeIMG.AdPoints
sprite PickaxeIMG

echo -- a stored 12 or a number past 36 shows the default picture
set PickaxeIMG.Sellected 12
frames 1
sprite PickaxeIMG
set PickaxeIMG.Sellected 37
frames 1
sprite PickaxeIMG
set PickaxeIMG.Sellected 22
frames 1

echo -- the reward table: 99 points before, then 100, then the special code
ad ready
frames 1
set PickaxeIMG.AdPoints 99
set DMG.DMGBonuss 1
press AdRewarded2xDMG.ShowAd
frames 1
ad finished
frames 1 0
get PickaxeIMG.AdPoints
get DMG.DMGBonuss
get DMG.timer
set DMG.DMGBonuss 1
press AdRewarded2xDMG.ShowAd
frames 1
ad finished
frames 1 0
get PickaxeIMG.AdPoints
get DMG.DMGBonuss
get DMG.timer
set SpecialCode.CodeAccepted true
set DMG.DMGBonuss 1
press AdRewarded2xDMG.ShowAd
frames 1
ad finished
frames 1 0
get PickaxeIMG.AdPoints
get DMG.DMGBonuss
get DMG.timer
label DMG.timerdmg

echo -- nothing advances the interstitial timer
frames 600
get AD.timer
get AD.timershow
