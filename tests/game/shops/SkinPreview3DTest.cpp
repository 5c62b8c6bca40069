// The skin shops' turning 3D previews: each hero, sidekick and gauntlet card
// shows its own model through a view of its own, framed whole at every angle
// of the turn; switching the model switches what the view draws; closing the
// shop leaves no stage and no view behind.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "ShopWorld.h"
#include "engine/animation/Animation.h"
#include "engine/animation/Animator.h"
#include "engine/render/Camera.h"
#include "engine/render/GltfModel.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Renderer.h"
#include "engine/setup/UiRenderBridge.h"
#include "engine/ui/Image.h"
#include "engine/ui/ModelView.h"
#include "game/ui/shops/ShopPanel.h"
#include "game/ui/shops/SkinPreview.h"
#include "game/ui/shops/SkinShopPanel.h"
#include "game/ui/shops/UnlockSkinShopPanel.h"
#include "game/ui/shops/WearEquip.h"
#include "game/ui/shops/WornHat.h"

namespace {

// Opens the shops through the real UI with a renderer on a null device, and judges the 3D previews
// by the renderer's last frame plan instead of by pixels. A test opens a shop, lets its fade-in
// end, takes the SkinPreview of a card and looks up the plan's view of the same name. The meshes
// drawn there are compared by pointer with those of the loaded model. Since a plan describes one
// frame only, tests look the view up again after advancing time.
class SkinPreview3D : public ShopWorld {
protected:
    SkinPreview3D() {
        engine::InstallAnimation(engine);
        engine::InstallRenderer(engine, engine::CreateNullDevice());
        renderer = engine.Service<engine::Renderer>();
        // The framebuffer and the UI screen get the same size, so the cards laid out by the UI and
        // the views drawn by the renderer agree on shape and place.
        renderer->SetFramebufferSize({1280, 720});
        engine::ui::Find(engine)->SetScreenSize({1280.0f, 720.0f});
        bridge = std::make_unique<engine::UiRenderBridge>(*engine::ui::Find(engine), *renderer);
    }

    /// Opens the shop and lets its fade-in end (a 3D view shows from half opacity).
    ShopPanel* OpenShop() {
        // Open runs only two frames, too few for the fade-in, hence the further second before any
        // view is looked up.
        ShopPanel* shop = Open<ShopPanel>();
        Advance(1.0);
        return shop;
    }
    // Searches the card's object and those below it. The result may be null, so callers assert it
    // before use.
    static SkinPreview* PreviewOf(const engine::Component& item) {
        return item.gameObject().GetComponentInChildren<SkinPreview>();
    }
    /// The previews of a sister shop's cards, in id order (the panel shown, its fade-in over).
    std::vector<SkinPreview*> OpenSisterShop(const std::string& panel) {
        // Both sister panels are opened by name and share no item list here, so the casts below
        // decide which list is read. If the panel is not there, both casts give null and the
        // result is empty, which the callers' size check catches.
        ui().ShowPanel(panel);
        Frames(2);
        Advance(1.0);
        std::vector<SkinPreview*> previews;
        // A missing card is kept as a null entry, so the index in the result still equals the
        // card's id.
        if (auto* coins = dynamic_cast<SkinShopPanel*>(ui().FindPanel(panel)))
            for (const auto& item : coins->skinItems) previews.push_back(item ? PreviewOf(*item) : nullptr);
        if (auto* unlock = dynamic_cast<UnlockSkinShopPanel*>(ui().FindPanel(panel)))
            for (const auto& item : unlock->skinItems)
                previews.push_back(item ? PreviewOf(*item) : nullptr);
        return previews;
    }
    /// The meshes of a character model (loaded once, shared with the stages).
    std::set<const engine::Mesh*> MeshesOf(const std::string& model) {
        // A model that does not load gives an empty set. Tests that rely on the model being there
        // therefore assert that the set is not empty before comparing.
        std::set<const engine::Mesh*> meshes;
        if (auto loaded = engine.resources().Load<engine::Model>(model))
            for (const engine::ModelPart& part : loaded->parts) meshes.insert(part.mesh.get());
        return meshes;
    }
    /// The view drawn for a preview in the last frame, or null.
    const engine::ModelViewPlan* ViewOf(const SkinPreview& preview) {
        // The pointer leads into the renderer's own plan, so use it before the next frame runs and
        // then call this again.
        for (const engine::ModelViewPlan& view : renderer->lastPlan().views)
            if (view.name == preview.ViewName()) return &view;
        return nullptr;
    }
    static std::set<const engine::Mesh*> Drawn(const engine::ModelViewPlan& view) {
        std::set<const engine::Mesh*> meshes;
        // Both lists count, so a see-through part is not missed. The set folds repeats: a mesh
        // drawn in two batches appears once.
        for (const auto* batches : {&view.opaque, &view.transparent})
            for (const engine::MeshBatch& batch : *batches) meshes.insert(batch.mesh);
        return meshes;
    }
    /// Stages in the world: their view cameras, active or not.
    int Stages() {
        int count = 0;
        // The argument true takes in inactive objects, so a stage that was merely switched off
        // still counts as left over. Cameras with an empty targetView do not draw for a preview
        // and add 0.
        for (engine::Camera* camera : engine.FindObjectsOfType<engine::Camera>(true))
            count += !camera->targetView.empty();
        return count;
    }

    engine::Renderer* renderer = nullptr;
    // As a member of the derived fixture it is destroyed before the base fixture's members, so it
    // goes before the world it was built on.
    std::unique_ptr<engine::UiRenderBridge> bridge;
};

TEST_F(SkinPreview3D, EachHeroCardShowsItsOwnSkinsRig) {
    ShopPanel* shop = OpenShop();
    ASSERT_NE(shop, nullptr);
    ASSERT_EQ(shop->skinItems.size(), 6u);
    // One view per card, six in all; a leftover or doubled stage would raise the number.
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
    // The plan's own batch lists hold what the world draws, apart from the batches inside each
    // view. A rig showing up here would be drawn into the game scene behind the shop.
    EXPECT_EQ(renderer->lastPlan().opaque.size() + renderer->lastPlan().transparent.size(), 0u)
        << "no rig leaks into the world";
}

struct SisterShop {
    const char* panel;
    std::string (*model)(int id);
    bool rigged;  // on the hero's joint rig (playing its idle clip), or one rigid piece
};

// Runs the same checks on both shops in turn, with the table giving what differs: the panel name,
// the function from id to model, and whether an Animator is expected.
TEST_F(SkinPreview3D, TheSidekickAndGauntletCardsTurnTheirOwnModels) {
    const SisterShop shops[] = {{"SkinShopPanel", SkinPreview::SidekickModel, true},
                                {"UnlockSkinShopPanel", SkinPreview::GauntletModel, false}};
    for (const SisterShop& shop : shops) {
        const std::vector<SkinPreview*> previews = OpenSisterShop(shop.panel);
        ASSERT_EQ(previews.size(), 4u) << shop.panel;
        EXPECT_EQ(renderer->lastPlan().views.size(), 4u) << shop.panel << ": one 3D view per card";
        // Gathers the meshes of all the cards of one shop. An insert that reports false means that
        // an earlier card already uses the mesh, so two cards would share a model or a part of
        // one.
        std::set<const engine::Mesh*> seen;
        for (int id = 0; id < 4; ++id) {
            const std::string what = std::string(shop.panel) + " card " + std::to_string(id);
            SkinPreview* preview = previews[id];
            ASSERT_NE(preview, nullptr) << what;
            EXPECT_EQ(preview->model, shop.model(id)) << what;
            EXPECT_EQ(preview->rigged, shop.rigged) << what;
            const std::set<const engine::Mesh*> own = MeshesOf(shop.model(id));
            ASSERT_FALSE(own.empty()) << what << ": the model loads";
            size_t triangles = 0;
            for (const engine::Mesh* mesh : own) triangles += mesh->triangleCount();
            // A plain box has 12 triangles, so more than 200 rules out a placeholder block.
            EXPECT_GT(triangles, 200u) << what << ": a rounded model, not a box";
            for (const engine::Mesh* mesh : own) EXPECT_TRUE(seen.insert(mesh).second) << what;
            const engine::ModelViewPlan* view = ViewOf(*preview);
            ASSERT_NE(view, nullptr) << what << ": drawn in 3D inside the card";
            EXPECT_EQ(Drawn(*view), own) << what << ": all of its model and nothing else";
            // Rigged: one mesh per joint, carried by the rig's joints (the idle clip moves them).
            const auto* animator = preview->stage()->GetComponentInChildren<engine::Animator>();
            // Checked both ways: a rigged model must have an Animator on its stage, and a rigid
            // one must have none.
            EXPECT_EQ(animator != nullptr, shop.rigged) << what;
            if (shop.rigged) {
                EXPECT_GT(own.size(), 10u) << what;
            }
        }
        EXPECT_EQ(renderer->lastPlan().opaque.size() + renderer->lastPlan().transparent.size(), 0u)
            << shop.panel << ": no model leaks into the world";
        // The shop is closed and its fade-out passed inside the loop, so the view count of the
        // next shop starts from zero.
        ui().HidePanel(shop.panel);
        Advance(1.0);
        EXPECT_EQ(Stages(), 0) << shop.panel << ": closing it takes the stages";
    }
}

// Samples the turn every half second for four seconds, measuring the box around all vertices of
// the model on screen at each step.
TEST_F(SkinPreview3D, AGauntletStandsOnTheTurntableAxisAndStaysInView) {
    const std::vector<SkinPreview*> previews = OpenSisterShop("UnlockSkinShopPanel");
    ASSERT_EQ(previews.size(), 4u);
    SkinPreview* preview = previews[1];
    ASSERT_NE(preview, nullptr);
    for (int step = 0; step < 8; ++step) {
        Advance(0.5);
        const engine::ModelViewPlan* view = ViewOf(*preview);
        ASSERT_NE(view, nullptr);
        // The limits start inside out, so the first vertex sets both. The sum low.x + high.x used
        // below is twice the middle of the box, so its tolerance of 0.2 lets the middle drift by
        // 0.1 of a view unit.
        glm::vec3 low(1e9f), high(-1e9f);
        for (const engine::MeshRenderer* part :
             preview->stage()->GetComponentsInChildren<engine::MeshRenderer>()) {
            const glm::mat4 toWorld = part->transform().LocalToWorld();
            for (const engine::MeshVertex& vertex : part->mesh->vertices()) {
                const glm::vec4 clip = view->viewProjection * toWorld * glm::vec4(vertex.position, 1.0f);
                // Dividing by w gives view units in which the card's edges lie at -1 and 1.
                const glm::vec3 ndc = glm::vec3(clip) / clip.w;
                low = glm::min(low, ndc);
                high = glm::max(high, ndc);
            }
        }
        EXPECT_GE(low.x, -1.0f) << step;
        EXPECT_LE(high.x, 1.0f) << step;
        EXPECT_GE(low.y, -1.0f) << step;
        EXPECT_LE(high.y, 1.0f) << step;
        // Turning about its own middle, it keeps to the middle of the card.
        EXPECT_NEAR(low.x + high.x, 0.0f, 0.2f) << step;
        // The view is 2 units high, so 1.2 asks for more than 60 percent of it. Without this a
        // tiny model would pass the edge checks.
        EXPECT_GT(high.y - low.y, 1.2f) << step << ": and fills most of its height";
    }
}

TEST_F(SkinPreview3D, TheSavedWearableSitsOnTheRigsHeadInEveryCard) {
    // Saved before the shop opens, so the cards find it during their own Init. A later change
    // needs another Init, as at the end of this test.
    engine.settings().SetInt("CurrentWearNum", 2);
    ShopPanel* shop = OpenShop();
    ASSERT_EQ(shop->skinItems.size(), 6u);
    const std::set<const engine::Mesh*> helmet = MeshesOf(WornHat::HatModel(2));
    ASSERT_FALSE(helmet.empty());
    for (int skin = 0; skin < 6; ++skin) {
        SkinPreview* preview = PreviewOf(*shop->skinItems[skin]);
        ASSERT_NE(preview, nullptr) << skin;
        EXPECT_EQ(preview->hat(), WornHat::HatModel(2)) << skin;
        const engine::ModelViewPlan* view = ViewOf(*preview);
        ASSERT_NE(view, nullptr) << skin;
        // The two sets are joined because the hat must be drawn in the same view as the rig, not
        // in one of its own.
        std::set<const engine::Mesh*> expected = MeshesOf(SkinPreview::HeroModel(skin));
        expected.insert(helmet.begin(), helmet.end());
        EXPECT_EQ(Drawn(*view), expected) << skin << ": the rig and the helmet";
        // Carried by the head joint, so it nods with the idle clip.
        int onHead = 0;
        for (const engine::MeshRenderer* part :
             preview->stage()->GetComponentsInChildren<engine::MeshRenderer>())
            if (helmet.count(part->mesh.get())) {
                // The joint is two levels above the mesh: the mesh's object hangs under one object
                // of the hat, and that one under the joint.
                const engine::GameObject* joint = part->transform().parent()->transform().parent();
                EXPECT_EQ(joint->name, "Head") << skin;
                ++onHead;
            }
        // Since the helmet set is not empty, this also fails when no hat part was found and the
        // loop checked nothing.
        EXPECT_EQ(onHead, static_cast<int>(helmet.size())) << skin;
        const auto* equip = preview->gameObject().GetComponent<WearEquip>();
        ASSERT_NE(equip, nullptr);
        for (const auto& wear : equip->wears)
            EXPECT_EQ(wear->GetComponentInChildren<engine::ui::Image>(true), nullptr)
                << skin << ": no flat hat over the 3D rig";
    }

    // Another pick swaps the hat; none takes it off.
    SkinPreview* first = PreviewOf(*shop->skinItems[0]);
    auto* equip = first->gameObject().GetComponent<WearEquip>();
    engine.settings().SetInt("CurrentWearNum", 0);
    // Init reads the saved number again, and the frame after it brings a new plan to compare with.
    equip->Init();
    Frames(1);
    std::set<const engine::Mesh*> capped = MeshesOf(SkinPreview::HeroModel(0));
    const std::set<const engine::Mesh*> cap = MeshesOf(WornHat::HatModel(0));
    capped.insert(cap.begin(), cap.end());
    EXPECT_EQ(Drawn(*ViewOf(*first)), capped);
    // -1 stands for no wearable: the hat name becomes empty and only the rig's meshes remain.
    engine.settings().SetInt("CurrentWearNum", -1);
    equip->Init();
    Frames(1);
    EXPECT_EQ(first->hat(), "");
    EXPECT_EQ(Drawn(*ViewOf(*first)), MeshesOf(SkinPreview::HeroModel(0))) << "bare-headed";
}

TEST_F(SkinPreview3D, ShowingAnotherSkinSwitchesTheModel) {
    ShopPanel* shop = OpenShop();
    SkinPreview* preview = PreviewOf(*shop->skinItems[0]);
    ASSERT_NE(preview, nullptr);
    // The card starts on skin 0, so the last step also covers going back to a model shown before.
    for (const int skin : {3, 5, 0}) {
        preview->ShowModel(SkinPreview::HeroModel(skin));
        Frames(1);
        const engine::ModelViewPlan* view = ViewOf(*preview);
        ASSERT_NE(view, nullptr) << skin;
        EXPECT_EQ(Drawn(*view), MeshesOf(SkinPreview::HeroModel(skin))) << skin;
        // Five stages belong to the other cards and one to this card; a stage left from the
        // previous model would make it 7.
        EXPECT_EQ(Stages(), 6) << "the old stage went with the old model";
    }
    preview->ShowModel("");
    Frames(1);
    EXPECT_EQ(ViewOf(*preview), nullptr) << "no model, no view";
}

// Unlike the gauntlet test, this measures every part by itself, so a failure names the part and
// the angle at which it left the view.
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
                // Takes the largest distance from the view's centre on any axis, depth included. A
                // vertex at x = -1.05 gives 1.05 and fails, whichever side it left by.
                farthest = std::max({farthest, std::abs(ndc.x), std::abs(ndc.y), std::abs(ndc.z)});
            }
            EXPECT_LE(farthest, 1.0f) << part->gameObject().name << " at " << lastAngle;
            ++parts;
        }
        // Guards against an empty stage, for which the loop above would pass without checking a
        // vertex.
        EXPECT_GT(parts, 8) << "a rig of many parts";
    }
}

TEST_F(SkinPreview3D, ClosingTheShopLeavesNoStageAndNoView) {
    OpenShop();
    // Six stages and six views must exist first, or the zeros after closing would prove nothing.
    ASSERT_EQ(Stages(), 6);
    ASSERT_EQ(renderer->lastPlan().views.size(), 6u);
    ui().HidePanel<ShopPanel>();
    Advance(1.0);  // past the fade-out, which destroys the panel
    EXPECT_FALSE(Shown("ShopPanel"));
    EXPECT_EQ(Stages(), 0);
    EXPECT_TRUE(renderer->lastPlan().views.empty());
    // Looks one step before the plan, at the list the render system collected, so a camera that
    // still asks for a view is caught even if the renderer drew nothing for it.
    EXPECT_TRUE(engine.Service<engine::RenderSystem>()->lastList().views.empty())
        << "no view camera left";
    EXPECT_EQ(renderer->lastPlan().stats.meshesDrawn, 0) << "and no rig in the world";
}

}  // namespace
