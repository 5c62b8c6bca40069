// The skin shop's turning 3D previews: each hero card shows its own skin's
// rig through a view of its own, framed whole at every angle of the turn;
// switching the model switches what the view draws; closing the shop leaves
// no stage and no view behind.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

#include "ShopWorld.h"
#include "engine/animation/Animation.h"
#include "engine/render/Camera.h"
#include "engine/render/GltfModel.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Renderer.h"
#include "engine/setup/UiRenderBridge.h"
#include "engine/ui/ModelView.h"
#include "game/ui/shops/ShopPanel.h"
#include "game/ui/shops/SkinPreview.h"

namespace {

class SkinPreview3D : public ShopWorld {
protected:
    SkinPreview3D() {
        engine::InstallAnimation(engine);
        engine::InstallRenderer(engine, engine::CreateNullDevice());
        renderer = engine.Service<engine::Renderer>();
        renderer->SetFramebufferSize({1280, 720});
        engine::ui::Find(engine)->SetScreenSize({1280.0f, 720.0f});
        bridge = std::make_unique<engine::UiRenderBridge>(*engine::ui::Find(engine), *renderer);
    }

    /// Opens the shop and lets its fade-in end (a 3D view shows from half opacity).
    ShopPanel* OpenShop() {
        ShopPanel* shop = Open<ShopPanel>();
        Advance(1.0);
        return shop;
    }
    static SkinPreview* PreviewOf(const SkinItem& item) {
        return item.gameObject().GetComponentInChildren<SkinPreview>();
    }
    /// The meshes of a character model (loaded once, shared with the stages).
    std::set<const engine::Mesh*> MeshesOf(const std::string& model) {
        std::set<const engine::Mesh*> meshes;
        if (auto loaded = engine.resources().Load<engine::Model>(model))
            for (const engine::ModelPart& part : loaded->parts) meshes.insert(part.mesh.get());
        return meshes;
    }
    /// The view drawn for a preview in the last frame, or null.
    const engine::ModelViewPlan* ViewOf(const SkinPreview& preview) {
        for (const engine::ModelViewPlan& view : renderer->lastPlan().views)
            if (view.name == preview.ViewName()) return &view;
        return nullptr;
    }
    static std::set<const engine::Mesh*> Drawn(const engine::ModelViewPlan& view) {
        std::set<const engine::Mesh*> meshes;
        for (const auto* batches : {&view.opaque, &view.transparent})
            for (const engine::MeshBatch& batch : *batches) meshes.insert(batch.mesh);
        return meshes;
    }
    /// Stages in the world: their view cameras, active or not.
    int Stages() {
        int count = 0;
        for (engine::Camera* camera : engine.FindObjectsOfType<engine::Camera>(true))
            count += !camera->targetView.empty();
        return count;
    }

    engine::Renderer* renderer = nullptr;
    std::unique_ptr<engine::UiRenderBridge> bridge;
};

TEST_F(SkinPreview3D, EachHeroCardShowsItsOwnSkinsRig) {
    ShopPanel* shop = OpenShop();
    ASSERT_NE(shop, nullptr);
    ASSERT_EQ(shop->skinItems.size(), 6u);
    EXPECT_EQ(renderer->lastPlan().views.size(), 6u);
    for (int skin = 0; skin < 6; ++skin) {
        SkinPreview* preview = PreviewOf(*shop->skinItems[skin]);
        ASSERT_NE(preview, nullptr) << skin;
        EXPECT_EQ(preview->model, SkinPreview::HeroModel(skin));
        const engine::ModelViewPlan* view = ViewOf(*preview);
        ASSERT_NE(view, nullptr) << skin;
        const std::set<const engine::Mesh*> own = MeshesOf(SkinPreview::HeroModel(skin));
        const std::set<const engine::Mesh*> drawn = Drawn(*view);
        EXPECT_EQ(drawn, own) << "skin " << skin << " draws all of its rig and nothing else";
        EXPECT_TRUE(view->hasSun) << "lit";
    }
    EXPECT_EQ(renderer->lastPlan().opaque.size() + renderer->lastPlan().transparent.size(), 0u)
        << "no rig leaks into the world";
}

TEST_F(SkinPreview3D, ShowingAnotherSkinSwitchesTheModel) {
    ShopPanel* shop = OpenShop();
    SkinPreview* preview = PreviewOf(*shop->skinItems[0]);
    ASSERT_NE(preview, nullptr);
    for (const int skin : {3, 5, 0}) {
        preview->ShowModel(SkinPreview::HeroModel(skin));
        Frames(1);
        const engine::ModelViewPlan* view = ViewOf(*preview);
        ASSERT_NE(view, nullptr) << skin;
        EXPECT_EQ(Drawn(*view), MeshesOf(SkinPreview::HeroModel(skin))) << skin;
        EXPECT_EQ(Stages(), 6) << "the old stage went with the old model";
    }
    preview->ShowModel("");
    Frames(1);
    EXPECT_EQ(ViewOf(*preview), nullptr) << "no model, no view";
}

TEST_F(SkinPreview3D, TheWholeBodyStaysInTheViewAsItTurns) {
    ShopPanel* shop = OpenShop();
    SkinPreview* preview = PreviewOf(*shop->skinItems[5]);  // the caped one, the widest
    ASSERT_NE(preview, nullptr);
    float lastAngle = preview->angle();
    for (int step = 0; step < 12; ++step) {
        Advance(0.4);
        EXPECT_NE(preview->angle(), lastAngle) << "turning";
        lastAngle = preview->angle();
        const engine::ModelViewPlan* view = ViewOf(*preview);
        ASSERT_NE(view, nullptr);
        int parts = 0;
        for (const engine::MeshRenderer* part :
             preview->stage()->GetComponentsInChildren<engine::MeshRenderer>()) {
            const glm::mat4 toWorld = part->transform().LocalToWorld();
            float farthest = 0.0f;  // of the part's vertices on screen, in view units (1: the edge)
            for (const engine::MeshVertex& vertex : part->mesh->vertices()) {
                const glm::vec4 clip =
                    view->viewProjection * toWorld * glm::vec4(vertex.position, 1.0f);
                const glm::vec3 ndc = glm::vec3(clip) / clip.w;
                farthest = std::max({farthest, std::abs(ndc.x), std::abs(ndc.y), std::abs(ndc.z)});
            }
            EXPECT_LE(farthest, 1.0f) << part->gameObject().name << " at " << lastAngle;
            ++parts;
        }
        EXPECT_GT(parts, 8) << "a rig of many parts";
    }
}

TEST_F(SkinPreview3D, ClosingTheShopLeavesNoStageAndNoView) {
    OpenShop();
    ASSERT_EQ(Stages(), 6);
    ASSERT_EQ(renderer->lastPlan().views.size(), 6u);
    ui().HidePanel<ShopPanel>();
    Advance(1.0);  // past the fade-out, which destroys the panel
    EXPECT_FALSE(Shown("ShopPanel"));
    EXPECT_EQ(Stages(), 0);
    EXPECT_TRUE(renderer->lastPlan().views.empty());
    EXPECT_TRUE(engine.Service<engine::RenderSystem>()->lastList().views.empty())
        << "no view camera left";
    EXPECT_EQ(renderer->lastPlan().stats.meshesDrawn, 0) << "and no rig in the world";
}

}  // namespace
