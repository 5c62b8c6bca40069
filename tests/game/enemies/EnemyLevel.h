#pragma once
// A level scene with the hero (HeroLevel) plus the audio manager, and helpers to
// put street enemies, props and strikes in it. Sounds are read from the audio
// manager's temporary sound objects ("TempSounds", named "SoundTemp_" + path).
#include <set>
#include <string>
#include <vector>

#include "HeroLevel.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "game/framework/BKMusic.h"
#include "game/gameplay/enemies/EnemyBuilder.h"
#include "game/gameplay/enemies/EnemyScript.h"
#include "game/gameplay/enemies/EnemyZone.h"

class EnemyLevel : public HeroLevel {
protected:
    EnemyLevel() {
        if (!BKMusic::Instance()) engine.CreateGameObject("BKMusic")->AddComponent<BKMusic>();
    }

    /// An enemy `offset` away from the hero (on the ground), facing it, started.
    EnemyScript* Spawn(enemies::EnemyKind kind, glm::vec3 offset, float speed = -1.0f,
                       float distancemin = -1.0f) {
        enemies::EnemySettings settings = enemies::DefaultSettings(kind);
        settings.at = HeroPosition() + offset;
        settings.at.y = 0.0f;
        settings.yaw = glm::degrees(std::atan2(-offset.x, -offset.z));
        if (speed >= 0.0f) settings.speed = speed;
        if (distancemin >= 0.0f) settings.distancemin = distancemin;
        engine::GameObject* enemy = enemies::BuildEnemy(engine, kind, settings, nullptr);
        Step();
        return enemy->GetComponent<EnemyScript>();
    }

    EnemyZone* ZoneOf(EnemyScript* enemy) {
        return enemy->gameObject().GetComponentInChildren<EnemyZone>();
    }

    /// A trigger box tagged `tag` over the enemy's chest, switched on for one step.
    void Strike(EnemyScript* enemy, const char* tag) {
        engine::GameObject* fist = engine.CreateGameObject(std::string("Strike") + tag);
        fist->SetTag(tag);
        fist->transform().SetPosition(enemy->transform().position() + glm::vec3(0.0f, 1.2f, 0.0f));
        auto* box = fist->AddComponent<engine::BoxCollider>();
        box->isTrigger = true;
        box->size = glm::vec3(0.4f);
        Step();
        engine.Destroy(fist);
        Step();
    }

    /// A copy of the hero's spinner at `from`, flying at `velocity`.
    engine::GameObject* Spinner(glm::vec3 from, glm::vec3 velocity) {
        engine::GameObject* spinner =
            engine.Instantiate(*player->spinner, from, glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
        spinner->GetComponent<engine::Rigidbody>()->SetVelocity(velocity);
        return spinner;
    }

    /// Names of the sounds started since the last call.
    std::vector<std::string> NewSounds() {
        std::vector<std::string> fresh;
        for (engine::GameObject* sound : engine.FindGameObjectsWithTag("TempSounds"))
            if (heard_.insert(sound->InstanceId()).second) fresh.push_back(sound->name);
        return fresh;
    }
    static int Count(const std::vector<std::string>& sounds, const std::string& path) {
        int count = 0;
        for (const std::string& name : sounds) count += name == "SoundTemp_" + path ? 1 : 0;
        return count;
    }

    /// Runs frames of `seconds` real time (1/50 s each, whatever the time scale).
    void RealSeconds(double seconds) { Steps(static_cast<int>(seconds / kStep + 0.5)); }

    bool SurrenderOn(EnemyScript* enemy) { return enemy->Surrender->activeSelf(); }

private:
    std::set<uint64_t> heard_;
};
