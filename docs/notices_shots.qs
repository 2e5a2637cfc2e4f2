# The README's pictures of what the mining screen tells the player, at the
# default window: the shop with money for one upgrade, the same shop just
# after buying it, the counter toward the boss, a boss whose time ran out, a
# toast with a badge, the bonus countdown and the rebuild dialog. Run from
# the repository's root:
#   SDL_VIDEODRIVER=offscreen build/release/quarry --store /tmp/notices.txt --script docs/notices_shots.qs
# (remove /tmp/notices.txt first: the pictures start from a new game).
load Game
frames 30
set Spawner.RandomTimer -1000
set MoneyScript.MoneyCount 40
press Open.OpenShop
frames 2
screenshot docs/notices_shop.png
press PickaxeLvL.ClickTheButton
frames 8
screenshot docs/notices_bought.png
press Open.OpenShop
frames 60

# Seven blocks broken since the last boss.
set Spawner.KillCount 7
frames 2
screenshot docs/notices_counter.png

# The boss comes at ten, and its time runs out.
set Spawner.KillCount 10
frames 2
set Spawner.Bosstimer 0.05
frames 10
screenshot docs/notices_times_up.png
frames 150

# A skin unlocked (its panel not seen yet), then a mark lit.
set PickaxeIMG.AdPoints 3
frames 1
set AchievementsCounter.TreesCounter 11
frames 2
screenshot docs/notices_toast.png
press NoticeBanner.Dismiss
frames 2

# A bonus video's reward running.
set DMG.DMGBonuss 1.3
set DMG.timer 299.5
frames 2
screenshot docs/notices_bonus.png
set DMG.timer -1
frames 2

# The rebuild dialog at level 31 with a pickaxe of power 7000.
set Spawner.LevelLvL 31
set PickaxeLvL.LvL 7000
press Open.OpenRebuild
frames 2
press RebuildNew.ButtonOpen
frames 2
screenshot docs/notices_rebuild.png
