/*
 * Shows the prize picture of a grid box. GirdPanel sets type and state, then calls InitItem; a
 * later draw calls ShowImg directly.
 */
#include "game/ui/rewards/GirdImg.h"

#include "engine/tween/Tween.h"
#include "game/framework/UIManager.h"
#include "game/ui/rewards/GirdPanel.h"

void GirdImg::VisitFields(engine::FieldVisitor& visitor) {
    visitor.Field("id", id);
    visitor.Field("type", type);
    visitor.Field("state", state);
}

void GirdImg::InitItem() {
    reward = gameObject().GetComponent<engine::ui::Image>();
    if (reward)
        if (GirdPanel* panel = UIManager::Instance().GetPanel<GirdPanel>())
            reward->SetSprite(panel->GetImg(type));
    // Scale 0 has to be set before ShowImg, because the tween grows from the current scale.
    transform().localScale = glm::vec3(0.0f);
    if (state == 1) ShowImg();
}

void GirdImg::ShowImg() {
    if (!reward) reward = gameObject().GetComponent<engine::ui::Image>();
    engine::tween::Scale(&gameObject(), 1.0f, 1.0f).SetUpdate(true);
    if (reward) reward->SetNativeSize();
}
