/*
 * Copies the tag constants and the two layer names into the engine's tables; a new constant must
 * be added to this list by hand.
 */
#include "game/gameplay/hero/GameTags.h"

#include "engine/core/Tags.h"

void GameTags::Register(engine::Tags& tags) {
    for (std::string_view tag :
         {Player, MoveBar, ShootBar, HPunch, HKick, Punch, Kick, EPunch, EKick, Bullet, Spinner,
          Enemy, Surrender, Floor, Target, Traffic, Passenger})
        tags.AddTag(tag);
    tags.SetLayerName(HeroLayer, HeroLayerName);
    tags.SetLayerName(GroundLayer, GroundLayerName);
}
