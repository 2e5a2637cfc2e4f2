# The README's picture of the bonus video, four seconds in. Run from the
# repository's root, with the game's own bonus video instead of the
# scripted one:
#   SDL_VIDEODRIVER=offscreen build/release/quarry --ads on --ad-load 0.5 --script docs/bonus_video_shot.qs
load Game
frames 2
set PickaxeIMG.AdPoints 300
set PickaxeIMG.Sellected 22
frames 60
press AdRewarded2xDMG.ShowAd
frames 1
frames 245
screenshot docs/bonus_video.png
