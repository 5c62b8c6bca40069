#pragma once
// GunShoot: an instant-hit ray gun on an enemy model. Shoot lights the gun and
// draws its line from the gun along its forward, up to `range` metres, against
// the layer "Hero" only; a hit on a collider carrying PlayerScript costs the
// hero `damagePerShot`, and the line ends at the hit. FinalShoot shoots and puts
// the light and line out 0.2 s (scaled) later.
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/MethodTable.h"
#include "engine/core/Tags.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Light.h"
#include "engine/render/LineRenderer.h"

class GunShoot final : public engine::Component {
    ENGINE_COMPONENT(GunShoot)

public:
    int damagePerShot = 1;
    float timer = 0.0f;              // reset on each shot
    glm::vec3 shootRayOrigin{0.0f};  // the last shot's ray
    glm::vec3 shootRayDirection{0.0f, 0.0f, 1.0f};
    engine::RaycastHit shootHit;                // the last shot's hit
    engine::LayerMask shootableMask = 0;        // the layer "Hero", built when created
    engine::Ref<engine::LineRenderer> gunLine;  // on the same object
    engine::Ref<engine::Light> gunLight;        // on the same object
    float range = 100.0f;                       // metres

    void FinalShoot();
    void Shoot();
    void DisableEffects();

    bool ReceiveMessage(std::string_view method, const std::string& argument) override;
    void VisitFields(engine::FieldVisitor& visitor) override;

protected:
    void Awake() override;

private:
    static const engine::MethodTable<GunShoot>& Methods();
};
