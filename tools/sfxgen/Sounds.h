#pragma once
// Every sound the game plays, one recipe each. Files are named after the
// resource path's last part: "Sounds/Button" -> Button.wav.
#include <span>

#include "Synth.h"

namespace sfx {

Samples MakeButton();       // short bright blip
Samples MakeWin();          // rising brass fanfare ending on a held chord
Samples MakeLost();         // four descending "wah" notes, the last one sagging
Samples MakeFdBtn();        // a bag pop, then a two-note coin chime
Samples MakeEnemyPunch();   // a punch landing on the hero: thud and slap
Samples MakePlayerPunch();  // the hero's heavier punch: deeper, longer, crunchier
Samples MakeEnemyDie();     // a falling groan, then the body hitting the ground
Samples MakePlayerMagic();  // a rising whoosh into a humming energy beam
Samples MakeShoot();        // a gunshot: crack, body and a short echoing tail
Samples MakeCarStart();     // starter cranking, ignition, a rev and idle
Samples MakeBgm();          // 32 s cheerful electronic loop at 120 BPM

struct SoundRecipe {
    const char* fileName;
    Samples (*make)();
};

/// All recipes, in the order the tool writes them.
std::span<const SoundRecipe> AllSounds();

}  // namespace sfx
