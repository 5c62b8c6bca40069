#pragma once
// MissionPoint: what MissionPointScript and LastMissionScript share — a point
// of the level (a trigger) that stages a wave of enemies.
//
//   1. The hero (a collider tagged "Player") enters the trigger: cam() — the
//      gameplay camera off, the cut-in camera `npcCam` and the `Image` overlay
//      on — and enemyActivate() 4 s later (entering again during the wait
//      schedules a second release; after release it replays the cut-in).
//   2. enemyActivate(): `npcCam` off, `mainCam` on, every object of `enemies`
//      on in order, `Check` set. (The variants differ here about `Image`.)
//   3. Every frame the wave is beaten when, after release, no "Surrender"
//      marker is active anywhere (other living enemies hold it back), or,
//      before release, when the layout's `enemyCount` is 0. While beaten:
//      Win() 2 s later, the variant's reward objects on, `Civi`'s minimap
//      marker removed, Destroy() 4 s later.
//   4. Win(): `youWin` on. Destroy(): `youWin` off; the point is removed with
//      its screen elements (`overlays`), which ends its pending calls.
// All delays are in scaled game time.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/physics/PhysicsCallbacks.h"

class MissionPoint : public engine::Component, public engine::PhysicsCallbacks {
public:
    engine::Ref<engine::GameObject> mainCam;               // the gameplay camera object
    engine::Ref<engine::GameObject> npcCam;                // the cut-in camera object
    std::vector<engine::Ref<engine::GameObject>> enemies;  // the wave, inactive until released
    engine::Ref<engine::GameObject> Image;                 // overlay shown from the cut-in
    int enemyCount = 3;                      // before release: beaten only when 0 (layout)
    engine::Ref<engine::GameObject> youWin;  // the local mission-complete object
    bool Check = false;                      // the wave has been released
    engine::Ref<engine::GameObject> Civi;    // its minimap marker goes when beaten
    bool die = false;                        // remove that marker at once (never set)
    /// The point's own screen elements (under the level canvas), removed with it.
    engine::Ref<engine::GameObject> overlays;

    /// Starts the cut-in view (trigger entry; animation events or buttons too).
    void cam();
    /// Releases the wave (scheduled 4 s after the hero arrives).
    virtual void enemyActivate();
    /// Shows `youWin` (scheduled 2 s after the beaten frame).
    void Win();
    /// Hides `youWin` and removes the point (scheduled 4 s after the beaten frame).
    void Destroy();

    void OnTriggerEnter(engine::Collider& other) override;
    void VisitFields(engine::FieldVisitor& visitor) override;

protected:
    void Update() override;
    void OnDestroy() override;
    /// What the variant shows once the wave is beaten.
    virtual void ShowReward() {}

private:
    /// Scaled time of the last frame that scheduled the outcome (frames at the
    /// same moment, as while the game is paused, schedule it once).
    double beatenAt_ = -1.0;
};
