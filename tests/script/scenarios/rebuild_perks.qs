# A new game taken to level 30 by the auto-clicker: the rebuild refused at
# level 29 and made at 30 for the points the pickaxe gives, the five perk
# chains appearing, a perk bought with its effect on the tap damage and the
# next offer revealed, a bought perk not sold twice, and all of it kept
# across a restart.
load Game
frames 1
echo -- a new game: no points, the chains hidden
label RebuildNew.Mid
get RebuildNew.MinLvl
press Open.OpenRebuild
frames 1
label RebuildBalance
label RebuildNextGain
active RebuildHint
active RebuildNew.DMG
active RebuildNew.BossHP
active RebuildNew.NextBoss
active RebuildNew.Upgrades
active RebuildNew.IdleDMG
press Open.OpenRebuild
frames 1
echo -- pickaxe power and money from the developer keys; the money buys the auto-clicker
key down K
frames 1
key up K
frames 1
key down K
frames 1
key up K
frames 1
key down K
frames 1
key up K
frames 1
key down K
frames 1
key up K
frames 1
key down K
frames 1
key up K
frames 1
key down M
frames 1
key up M
frames 1
get PickaxeLvL.LvL
press Open.OpenShop
frames 1
press BuyMultiplier.OnClickButtton
frames 1
press AutoClicker.ClickTheButton
frames 1
press AutoClicker.ClickTheButton
frames 1
press AutoClicker.ClickTheButton
frames 1
press AutoClicker.ClickTheButton
frames 1
press AutoClicker.ClickTheButton
frames 1
press AutoClicker.ClickTheButton
frames 1
press AutoClicker.ClickTheButton
frames 1
press AutoClicker.ClickTheButton
frames 1
press Open.OpenShop
frames 1
get AutoClicker.PerS
echo -- the auto-clicker mines to level 29: the rebuild is refused
frames 19000
get Spawner.LevelLvL
get RebuildNew.RebuildPoints
press Open.OpenRebuild
frames 1
press RebuildNew.ButtonOpen
frames 1
label RebuildNew.Title
label RebuildNew.Mid
label RebuildNew.Ok
press RebuildNew.ButtonAccept
frames 1
active RebuildNew.AskButton
get Spawner.LevelLvL
get RebuildNew.RebuildsTotal
get RebuildNew.Ready
press RebuildNew.ButtonClose
frames 1
active RebuildNew.AskButton
echo -- level 30: the rebuild adds R(5001 / 500) = 10 points and starts the run again
frames 600
get Spawner.LevelLvL
label RebuildNextGain
press RebuildNew.ButtonOpen
frames 1
label RebuildNew.Mid
label RebuildNew.Ok
press RebuildNew.ButtonAccept
frames 1
active RebuildNew.AskButton
get RebuildNew.RebuildsTotal
get RebuildNew.Ready
get Spawner.LevelLvL
get PickaxeLvL.LvL
get AutoClicker.PerS
get MoneyScript.MoneyCount
label RebuildBalance
echo -- the five chains appear, each with its first offer
active RebuildNew.DMG
active RebuildNew.BossHP
active RebuildNew.NextBoss
active RebuildNew.Upgrades
active RebuildNew.IdleDMG
active RebuildHint
active PickaxeDMG5Offer
label PickaxeDMG3OfferEffect
label PickaxeDMG3OfferPrice
echo -- a tap without the perk, then PickaxeDMG3 bought and a tap with it
frames 10
press DMG.ClickTheButton
frames 1
get DMG.DMGD
press PickaxeDMG3.ButtonOpen
frames 1
label PickaxeDMG3.Title
label PickaxeDMG3.Mid
label PickaxeDMG3.Ok
get PickaxeDMG3.Cost
press PickaxeDMG3.ButtonAccept
frames 1
active PickaxeDMG3.AskButton
get PickaxeDMG3.IsBought
get RebuildNew.RebuildsTotal
label PickaxeDMG3OfferPrice
get PickaxeDMG3.Next
active PickaxeDMG3.Next
press DMG.ClickTheButton
frames 1
get DMG.DMGD
echo -- a bought perk: its dialog says so, and accepting takes nothing
press PickaxeDMG3.ButtonOpen
frames 1
label PickaxeDMG3.Ok
press PickaxeDMG3.ButtonAccept
frames 1
active PickaxeDMG3.AskButton
get Open.LoadUI
get RebuildNew.RebuildsTotal
echo -- the next offer, too dear for the balance left
press PickaxeDMG5.ButtonOpen
frames 1
label PickaxeDMG5.Mid
label PickaxeDMG5.Ok
press PickaxeDMG5.ButtonAccept
frames 1
active PickaxeDMG5.AskButton
get PickaxeDMG5.IsBought
get RebuildNew.RebuildsTotal
press PickaxeDMG5.ButtonClose
frames 1
echo -- after a restart: the balance, the perk, the chains and the revealed offer
restart
load Game
frames 2
get RebuildNew.RebuildsTotal
get PickaxeDMG3.IsBought
active RebuildNew.DMG
active PickaxeDMG5Offer
active PickaxeDMG7Offer
label RebuildNew.Mid
