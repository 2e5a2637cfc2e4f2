# A player's round trip: menu, play, every panel opened and closed by its
# buttons and by the back key, back to the menu, and a double back to quit.
scene
press LoadScene.OnClick
frames 1
scene
get Open.LoadUI

echo -- shop and rebuild, by the bar, the tabs and the close buttons
press Open.OpenShop
frames 1
active Open.ShopMenu
get Open.LoadUI
press OpenRebuild.ClickTheButton
frames 1
active Open.ShopMenu
active Open.Rebuild
press OpenShop.ClickTheButton
frames 1
active Open.ShopMenu
active Open.Rebuild
echo -- holding an upgrade button shows its explanation
pointer down PickaxeBuy
frames 2 0.25
active PickaxeBuyDetails
frames 1 0.25
active PickaxeBuyDetails
label PickaxeBuyDetailsText
pointer up PickaxeBuy
frames 8 0.25
active PickaxeBuyDetails
frames 1 0.25
active PickaxeBuyDetails
press ShopPanelClose.OpenShop
frames 1
active Open.ShopMenu
get Open.LoadUI
press Open.OpenRebuild
frames 1
active Open.Rebuild
press RebuildPanelClose.OpenRebuild
frames 1
active Open.Rebuild
get Open.LoadUI

echo -- skins pages
press Open.OpenSkins
frames 1
active SkinsOpen.Page1
press NextPageS.ClickTheButton
frames 1
active SkinsOpen.Page1
active SkinsOpen.Page2
press BackPageS.ClickTheButton
frames 1
active SkinsOpen.Page1
active SkinsOpen.Page2
press SkinsPage1Close.OpenSkins
frames 1
active SkinsOpen.Page1
get Open.LoadUI
press Open.OpenSkins
frames 1
press NextPageS.ClickTheButton
frames 1
press SkinsPage2Close.OpenSkins
frames 1
active SkinsOpen.Page1
active SkinsOpen.Page2
get Open.LoadUI
scene

echo -- achievements, code, information
press OpenAchievements.Button
frames 1
active OpenAchievements.This
press OpenAchievements.NoButton
frames 1
active OpenAchievements.This
press OpenCode.Button
frames 1
active OpenCode.This
text CodeInput hello
press OpenCode.YesButton
frames 1
active OpenCode.This
press OpenCode.NoButton
frames 1
active OpenCode.This
get Open.LoadUI
press OpenInfo.ButtonOpen
frames 1
active OpenInfo.AskButton
label OpenInfo.Title
label OpenInfo.Mid
label OpenInfo.Ok
press OpenInfo.ButtonAccept
frames 1
active OpenInfo.AskButton
get Open.LoadUI

echo -- every panel by the back key
press Open.OpenShop
frames 1
key down back
frames 1
key up back
frames 1
active Open.ShopMenu
get Open.LoadUI
press Open.OpenSkins
frames 1
press NextPageS.ClickTheButton
frames 1
key down back
frames 1
key up back
frames 1
active SkinsOpen.Page2
get Open.LoadUI
press Open.OpenRebuild
frames 1
press OpenAchievements.Button
frames 1
press OpenCode.Button
frames 1
press OpenInfo.ButtonOpen
frames 1
key down back
frames 1
key up back
frames 1
active Open.Rebuild
active OpenAchievements.This
active OpenCode.This
active OpenInfo.AskButton
get Open.LoadUI
scene

echo -- back to the menu and quit
key down back
frames 1
key up back
frames 1
scene
key down back
frames 1
key up back
frames 30
running
key down back
frames 1
key up back
frames 1
running
log
