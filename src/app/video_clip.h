// The bonus video's clip, built in a small world of its own that a front end
// runs and draws over the paused game while the video plays.
#pragma once

#include <memory>
#include <string_view>

#include "app/bonus_video.h"
#include "platform/world.h"

namespace quarry {

// The clip's objects in an empty world; the player's pickaxe swings in it.
// Its buttons and the back key talk to the service.
void BuildVideoClip(World& world, BonusVideoService& service, std::string_view pickaxeSprite);

// The clip for a video that starts now, in a world of its own whose first
// frame has run, so that its first picture is in place. The player's own
// pickaxe (the game's "Pickaxe" object) stars in it.
std::unique_ptr<World> OpenVideoClip(const World& game, BonusVideoService& service);

}  // namespace quarry
