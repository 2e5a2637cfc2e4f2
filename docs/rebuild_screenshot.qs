# The rebuild panel after a first rebuild with two perks bought, for the
# README: SDL_VIDEODRIVER=offscreen build/release/quarry --store /tmp/shot.txt --script docs/rebuild_screenshot.qs
load Game
frames 2
# Pickaxe power 7001 and level 31 from the developer keys K and L.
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
key down K
frames 1
key up K
frames 1
key down K
frames 1
key up K
frames 1
key down L
frames 1
key up L
frames 1
key down L
frames 1
key up L
frames 1
key down L
frames 1
key up L
frames 10
press Open.OpenRebuild
frames 1
press RebuildNew.ButtonOpen
frames 1
press RebuildNew.ButtonAccept
frames 1
press PickaxeDMG3.ButtonOpen
frames 1
press PickaxeDMG3.ButtonAccept
frames 1
press BossHP4.ButtonOpen
frames 1
press BossHP4.ButtonAccept
frames 1
# One more pickaxe step shows what the next rebuild would bring.
key down K
frames 1
key up K
frames 30
screenshot docs/rebuild.png
