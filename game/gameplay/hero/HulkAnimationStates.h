#pragma once
// The hero's animation states as the animator's state hooks report them.
enum class HulkAnimationStates {
    Idle = 0,
    Walk = 1,
    Run = 2,
    Punch = 3,
    Kick = 4,
    Jump = 5,
    Gothit = 6
};
