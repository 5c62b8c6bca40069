/*
 * Runs a wave from the hero's arrival to the removal of the point. OnTriggerEnter() starts the
 * cut-in and schedules enemyActivate(), whose `Check` flag turns on the census in Update(). Once
 * beaten, Update() schedules Win() and then Destroy(). The object references are optional, and a
 * null one is skipped.
 */
#include "game/gameplay/missions/MissionPoint.h"

#include "engine/core/Engine.h"
#include "engine/effects/Minimap.h"
#include "engine/effects/MinimapMarker.h"
#include "engine/physics/Collider.h"
#include "game/gameplay/hero/GameTags.h"

namespace {
void SetActive(const engine::Ref<engine::GameObject>& object, bool active) {
    if (object) object->SetActive(active);
}
}  // namespace

void MissionPoint::VisitFields(engine::FieldVisitor& visitor) {
    visitor.Field("mainCam", mainCam);
    visitor.Field("npcCam", npcCam);
    visitor.Field("enemies", enemies);
    visitor.Field("Image", Image);
    visitor.Field("enemyCount", enemyCount);
    visitor.Field("youWin", youWin);
    visitor.Field("Check", Check);
    visitor.Field("Civi", Civi);
    visitor.Field("die", die);
    visitor.Field("overlays", overlays);
}

void MissionPoint::OnTriggerEnter(engine::Collider& other) {
    if (!other.gameObject().CompareTag(GameTags::Player)) return;
    cam();
    Invoke([this] { enemyActivate(); }, 4.0f);
}

void MissionPoint::cam() {
    SetActive(mainCam, false);
    SetActive(npcCam, true);
    SetActive(Image, true);
}

void MissionPoint::enemyActivate() {
    SetActive(npcCam, false);
    SetActive(mainCam, true);
    for (const auto& enemy : enemies) SetActive(enemy, true);
    Check = true;
}

void MissionPoint::Update() {
    bool beaten = enemyCount == 0;
    // Without this flag the census could find no markers while the wave is still switched off, and
    // the point would count as beaten.
    if (Check) {
        enemyCount = static_cast<int>(engine().CountActiveWithTag(GameTags::Surrender));
        beaten = enemyCount == 0;
    }
    const double now = engine().time().time;
    if (!beaten || now == beatenAt_) return;
    // Later beaten frames schedule again, but the first one decides: beaten at 10 s, `youWin`
    // shows at 12 s and the point goes at 14 s.
    beatenAt_ = now;
    Invoke([this] { Win(); }, 2.0f);
    ShowReward();
    if (Civi) engine::MinimapMarker::RemoveFrom(*Civi, die);
    Invoke([this] { Destroy(); }, 4.0f);
}

void MissionPoint::Win() {
    SetActive(youWin, true);
}

void MissionPoint::Destroy() {
    SetActive(youWin, false);
    engine().Destroy(&gameObject());
}

void MissionPoint::OnDestroy() {
    // The screen elements are not children of the point, so removing the point alone would leave
    // them on the canvas.
    if (overlays) engine().Destroy(overlays.get());
}
