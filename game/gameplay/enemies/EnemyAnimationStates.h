#pragma once
// EnemyAnimationStates: the states of a street enemy's animator, as the state
// hooks (EnemyBehaviourScript) are numbered in the controllers.
enum class EnemyAnimationStates {
    Idle = 0,
    walk = 1,
    Run = 2,
    Punch = 3,
    Hit = 4,
    Death = 5,
    Kick = 6
};
