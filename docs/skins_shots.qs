# The README's pictures of the skins: both pages of the skins panel and the
# mining screen with a skin on the pickaxe. Run from the repository's root:
#   SDL_VIDEODRIVER=offscreen build/release/quarry --store /tmp/shots.txt --script docs/skins_shots.qs
load Game
frames 30
set PickaxeIMG.AdPoints 57
press Open.OpenSkins
frames 1
press Pick9.ClickTheButton
frames 2
screenshot docs/skins_page1.png
press NextPageS.ClickTheButton
frames 1
set PickaxeIMG.AdPoints 300
frames 1
press Pick22.ClickTheButton
frames 1
pointer down SkinEntry21
frames 40
screenshot docs/skins_page2.png
pointer up SkinEntry21
press SkinsOpen.ClickTheButton
frames 1
press SkinsOpen.ClickTheButton
frames 150
# A bonus from a finished video, and a level won.
ad ready
frames 1
press AdRewarded2xDMG.ShowAd
frames 1
ad finished
set Spawner.LevelLvL 4
set MoneyScript.MoneyCount 1234.5
frames 200
screenshot docs/skin_on_pickaxe.png
