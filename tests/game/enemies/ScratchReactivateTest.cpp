/*
 * Spawns a brawler in front of the hero, switches its object off for half a second and on again,
 * and checks that three punches still bring its health below 200. Setting NOCYCLE leaves out the
 * switching off, and setting WAKE wakes the enemy's body before each punch, so runs can be
 * compared.
 */
#include <gtest/gtest.h>
#include <cstdlib>

#include "EnemyLevel.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/Collider.h"
#include "game/gameplay/enemies/EnemyScript.h"

TEST_F(EnemyLevel, ScratchReactivatedBrawlerStillTakesPunches) {
    EnemyScript* enemy = Spawn(enemies::EnemyKind::Brawler, controller->transform().forward() * 1.8f, 0.0f);
    if (getenv("NOCYCLE") == nullptr) enemy->gameObject().SetActive(false);
    Seconds(0.5);
    enemy->gameObject().SetActive(true);
    Seconds(0.3);
    for (int punch = 1; punch <= 3; ++punch) {
        if (getenv("WAKE")) enemy->gameObject().GetComponent<engine::Rigidbody>()->WakeUp();
        player->Punch();
        // The 40 steps give a punch time to play out. Steps with an enabled "HPunch" collider
        // print its body and whether the enemy sleeps.
        for (int k = 0; k < 40; ++k) {
            Step();
            for (auto* c : controller->gameObject().GetComponentsInChildren<engine::Collider>(true))
                if (c->gameObject().CompareTag("HPunch") && c->enabled())
                    printf("step %d box %s rb=%p enemySleeping=%d\n", k, c->gameObject().name.c_str(), (void*)c->attachedRigidbody(), enemy->gameObject().GetComponent<engine::Rigidbody>()->IsSleeping());
        }
    }
    EXPECT_LT(enemy->EnemyHealth, 200.0f);
}
