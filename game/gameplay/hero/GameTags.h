#pragma once
// GameTags: the tags and layers through which gameplay objects recognise each
// other. Which object carries which tag is level data; every tag below is
// declared in the engine's tag list by Register.
//
//   "Player"              the active hero
//   "MoveBar", "ShootBar" the movement and camera joysticks of the HUD
//   "HPunch", "HKick"     the hero's punch and kick hit boxes
//   "Punch", "Kick"       player-side strike boxes that fling (ground crack, shock ring, dive)
//   "EPunch", "EKick"     enemies' punch and kick hit boxes
//   "Bullet"              enemy bullets
//   "Spinner"             the hero's thrown spinners
//   "Enemy"               enemy bodies
//   "Surrender"           the marker child of every living enemy
//   "Floor"               walkable ground
//   "Target", "Traffic", "Passenger"  bus stops, cars, bus passengers
// Layers: "Hero" (what the enemies' hit-scan gun hits) and layer 10, which the
// human fighter treats as ground. Two objects are found by name: "CameraX" and
// "EnemyRanged".
#include <string_view>

namespace engine {
class Tags;
}

class GameTags {
public:
    static constexpr std::string_view Player = "Player";
    static constexpr std::string_view MoveBar = "MoveBar";
    static constexpr std::string_view ShootBar = "ShootBar";
    static constexpr std::string_view HPunch = "HPunch";
    static constexpr std::string_view HKick = "HKick";
    static constexpr std::string_view Punch = "Punch";
    static constexpr std::string_view Kick = "Kick";
    static constexpr std::string_view EPunch = "EPunch";
    static constexpr std::string_view EKick = "EKick";
    static constexpr std::string_view Bullet = "Bullet";
    static constexpr std::string_view Spinner = "Spinner";
    static constexpr std::string_view Enemy = "Enemy";
    static constexpr std::string_view Surrender = "Surrender";
    static constexpr std::string_view Floor = "Floor";
    static constexpr std::string_view Target = "Target";
    static constexpr std::string_view Traffic = "Traffic";
    static constexpr std::string_view Passenger = "Passenger";

    static constexpr std::string_view HeroLayerName = "Hero";
    static constexpr int HeroLayer = 8;
    static constexpr std::string_view GroundLayerName = "Ground";
    static constexpr int GroundLayer = 10;

    /// Declares every tag and names the two layers (idempotent).
    static void Register(engine::Tags& tags);
};
