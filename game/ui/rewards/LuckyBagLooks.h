#pragma once
// LuckyBagLooks: the animations the two lucky-bag panels share, all on real
// time (game time stands still while they are up).
namespace engine {
class GameObject;
}

class LuckyBagLooks {
public:
    /// Grows `picture` from 0 to 1 in 0.3 s (in-out-back), then rocks it to 20 degrees
    /// and back (0.3 s each way, linear) forever.
    static void PopAndRock(engine::GameObject* picture);
    /// Shows `button` at scale 0 (drawn as nothing, so it takes no tap).
    static void HideUntilPopped(engine::GameObject* button);
    /// Scales `button` to 1 in `seconds` with out-bounce.
    static void PopIn(engine::GameObject* button, float seconds);
};
