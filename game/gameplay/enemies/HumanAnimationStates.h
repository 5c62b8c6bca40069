#pragma once
// The human fighter's animation states as its animator's state hooks report them.
enum class HumanAnimationStates {
    Idle = 0,
    Walk = 1,
    Run = 2,
    Punch = 3,
    Kick = 4,
    GotHit = 5,
    Jump = 6,
    Death = 7
};
