/*
 * Pairs each output file name with the function that renders it. The table is static, so the
 * returned span stays valid, and listing the recipes renders nothing.
 */
#include "Sounds.h"

namespace sfx {

std::span<const SoundRecipe> AllSounds() {
    static constexpr SoundRecipe kRecipes[] = {
        {"BGM.wav", MakeBgm},
        {"Button.wav", MakeButton},
        {"Win.wav", MakeWin},
        {"Lost.wav", MakeLost},
        {"EnemyPunch.wav", MakeEnemyPunch},
        {"PlayerPunch.wav", MakePlayerPunch},
        {"EnemyDie.wav", MakeEnemyDie},
        {"PlayerMagic.wav", MakePlayerMagic},
        {"Shoot.wav", MakeShoot},
        {"FDBtn.wav", MakeFdBtn},
        {"CarStart.wav", MakeCarStart},
    };
    return kRecipes;
}

}  // namespace sfx
