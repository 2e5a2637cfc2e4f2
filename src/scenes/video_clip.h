// The bonus video's clip, built in a small world of its own that a front end
// runs and draws over the paused game while the video plays.
#pragma once

#include <string_view>

#include "platform/world.h"
#include "skins_ads/bonus_video.h"

namespace quarry {

// The clip's objects in an empty world; the player's pickaxe swings in it.
// Its buttons and the back key talk to the service.
void BuildVideoClip(World& world, BonusVideoService& service, std::string_view pickaxeSprite);

}  // namespace quarry
