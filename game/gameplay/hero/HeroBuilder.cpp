/*
 * Builds the playable heroes and the camera rig in code. BuildHeroes registers the tags, makes one
 * set of spinner and ground-crack templates, and has BuildHero use that same set for every skin.
 * BuildHero adds the capsule, body, animator and scripts to a sleeping object, then fills the
 * PlayerScript's references with the strike boxes, shooters, dust and effects it creates.
 * BuildCameraRig is independent of the heroes: its CameraHandle looks for the active one when it
 * starts.
 */
#include "game/gameplay/hero/HeroBuilder.h"

#include <array>
#include <string>

#include "engine/animation/Animator.h"
#include "engine/core/Engine.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/BlobShadowCaster.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "game/gameplay/enemies/SpinnerScript.h"
#include "game/gameplay/hero/BuilderParts.h"
#include "game/gameplay/hero/CameraHandle.h"
#include "game/gameplay/hero/GameTags.h"
#include "game/gameplay/hero/MagicRayEffect.h"
#include "game/gameplay/hero/MagicSwapEffect.h"
#include "game/gameplay/hero/PlayerScript.h"
#include "game/gameplay/hero/RunPlayerController.h"

namespace hero {

namespace {

constexpr const char* kController = "animators/Hero.controller.json";
constexpr const char* kJumpCurve = "animators/Jump.curve.json";

using builder::Child;
using builder::Glow;
using builder::Rgb;

// The hero's puffs: trails, dust, sparks and the special attacks' bursts.
constexpr builder::PuffStyle kPuff{{0.35f, 0.7f}, 0.5f, 0.6f, 0.3f, 0.2f, 0.6f};

// With the default rate of 0 a call gives a burst only; steady trails pass a rate.
engine::ParticleSystem* Particles(engine::GameObject& object, glm::vec4 color, float size,
                                  float speed, int burst, bool looping, float rate = 0.0f) {
    return builder::Puff(object, kPuff, color, size, speed, burst, looping, rate);
}

engine::GameObject* HitBox(engine::Engine& engine, engine::GameObject* hero, const char* name,
                           std::string_view tag, glm::vec3 position, glm::vec3 size) {
    return builder::HitBox(engine, hero, name, tag, position, size, GameTags::HeroLayer);
}

engine::GameObject* MakeSpinnerTemplate(engine::Engine& engine, const char* name, glm::vec4 color) {
    engine::GameObject* spinner = engine.CreateTemplate(name);
    spinner->SetTag(std::string(GameTags::Spinner));
    auto* disc = spinner->AddComponent<engine::MeshRenderer>();
    disc->meshName = "Cylinder";
    disc->material.color = color;
    // The vec3 conversion drops the opacity, leaving a glow at 90% of the disc's colour.
    disc->material.emission = glm::vec3(color) * 0.9f;
    spinner->transform().localScale = {0.7f, 0.08f, 0.7f};
    // 0.28 m across the disc: the three of a throw fly 0.7 m apart without touching.
    spinner->AddComponent<engine::SphereCollider>()->radius = 0.4f;
    auto* body = spinner->AddComponent<engine::Rigidbody>();
    body->mass = 0.1f;
    // Without gravity a thrown spinner does not drop on its way.
    body->useGravity = false;
    spinner->AddComponent<SpinnerScript>();  // gone 3 s after the throw, 0.5 s after a hit
    engine::GameObject* trail = engine.CreateTemplate("Trail", spinner);
    // No burst, only 40 particles a second; with lives of 0.35 to 0.7 s, some 14 to 28 are alive
    // at a time.
    Particles(*trail, color, 0.35f, 0.5f, 0, true, 40.0f);
    return spinner;
}

engine::GameObject* MakeGroundBreakTemplate(engine::Engine& engine) {
    engine::GameObject* crack = engine.CreateTemplate("GroundBreak");
    crack->SetTag(std::string(GameTags::Punch));
    auto* ring = crack->AddComponent<engine::MeshRenderer>();
    ring->meshName = "Cylinder";
    ring->material.color = Rgb(70, 60, 50);
    crack->transform().localScale = {3.0f, 0.02f, 3.0f};
    auto* zone = crack->AddComponent<engine::SphereCollider>();
    zone->isTrigger = true;
    zone->radius = 0.5f;
    // Thirty particles at once, starting at 3 to 6 in speed and 0.54 to 0.9 in size by the shares
    // in kPuff.
    Particles(*crack, Rgb(190, 170, 140), 0.9f, 6.0f, 30, false);
    return crack;
}

/// The hero's body: the rig with the parts of the skin's model.
void BuildBody(engine::Engine& engine, engine::GameObject* hero, int skin, float skinWidth) {
    builder::BuildRigBody(engine, hero, "characters/Hero" + std::to_string(skin) + ".glb",
                          skinWidth);
}

// Creates the numbered effects in three kinds: number 2 is the beam, the other self-ending ones
// are blasts, and the rest are only looping particles and a light that run until something
// switches them off.
void BuildEffects(engine::Engine& engine, engine::GameObject* hero, PlayerScript& script) {
    const glm::vec4 beam = Rgb(120, 230, 255);
    const glm::vec4 fire = Rgb(255, 150, 40);
    for (int number = 1; number <= PlayerScript::kEffectCount; ++number) {
        engine::GameObject* effect =
            Child(engine, hero, ("Effect" + std::to_string(number)).c_str(), {0.0f, 1.75f, 1.1f});
        // Even numbers take the blue beam colour, odd ones the orange fire colour.
        const bool cool = number % 2 == 0;
        const glm::vec4 color = cool ? beam : fire;
        // Effects the hero never switches off end by themselves.
        const bool selfOff =
            number == 1 || number == 2 || number == 4 || number == 7 || number == 8 || number == 14;
        if (number == 2) {
            // The fire button's beam: a ray ahead of the hero for 1.5 s. It starts at the chest,
            // inside the hero's own capsule (which it ignores), so that an enemy at the hero's
            // fist does not hold its start inside its body, where the ray would miss it.
            effect->transform().localPosition = {0.0f, 1.75f, 0.4f};
            auto* ray = effect->AddComponent<MagicRayEffect>();
            ray->distance = 30.0f;
            ray->deactivateAfter = 1.5f;
            auto* line = effect->AddComponent<engine::LineRenderer>();
            line->startWidth = 0.6f;
            line->endWidth = 0.35f;
            line->startColor = Rgb(140, 215, 255, 0.95f);
            line->endColor = Rgb(40, 120, 255, 0.55f);
            line->blend =
                engine::BlendMode::Alpha;  // added light washes out to white on bright streets
            // The impact puff is a child of the beam, so it goes dark with it, and it has its own
            // switch, which starts off.
            engine::GameObject* impact = Child(engine, effect, "Impact", {0, 0, 0});
            Particles(*impact, beam, 0.8f, 5.0f, 0, true, 60.0f);
            ray->impact = impact;
            impact->SetActive(false);
        } else if (selfOff) {
            // A shock burst around the hero: it blasts what it touches and ends by itself.
            auto* blast = effect->AddComponent<MagicSwapEffect>();
            blast->deactivateAfter = 1.2f;
            auto* zone = effect->AddComponent<engine::SphereCollider>();
            zone->isTrigger = true;
            zone->radius = 2.5f;
            auto* body = effect->AddComponent<engine::Rigidbody>();
            // Kinematic and without gravity, so the blast zone stays with the hero instead of
            // falling away.
            body->isKinematic = true;
            body->useGravity = false;
        }
        // Self-ending effects fire 40 particles once; the longest lives 0.7 s, so all have faded
        // before the blast's 1.2 s or the beam's 1.5 s is up. The others loop and add 30 a second.
        Particles(*effect, color, 0.7f, 7.0f, 40, !selfOff, selfOff ? 0.0f : 30.0f);
        Glow(*effect, color, 4.0f, 8.0f);
        effect->SetActive(false);
        // Names count from 1 but the array from 0: Effect7 is stored at index 6.
        script.Effect[number - 1] = effect;
    }
}

engine::GameObject* BuildHero(engine::Engine& engine, int skin,
                              const std::array<engine::GameObject*, 4>& templates) {
    engine::GameObject* hero = engine.CreateGameObject("Hero" + std::to_string(skin));
    hero->SetActive(false);  // the level's GameScene wakes the hero of the saved skin
    hero->SetTag(std::string(GameTags::Player));
    hero->layer = GameTags::HeroLayer;
    auto* mover = hero->AddComponent<engine::CharacterController>();
    mover->height = 2.6f;
    mover->radius = 0.6f;
    // Half the height, so the capsule's bottom lies at the hero's origin and the feet stand at
    // local height 0.
    mover->center = {0.0f, 1.3f, 0.0f};
    // Comes after the mover is added because the body is lowered by that mover's skin width.
    BuildBody(engine, hero, skin, mover->skinWidth);
    auto* shadow = hero->AddComponent<engine::BlobShadowCaster>();
    shadow->radius = 1.0f;
    shadow->opacity = 0.55f;
    shadow->fadeHeight = 14.0f;  // still a hint of where a flying hero would land
    hero->AddComponent<engine::Animator>()->controller = kController;

    auto* controller = hero->AddComponent<RunPlayerController>();
    controller->UseJumpCurve(kJumpCurve);
    auto* script = hero->AddComponent<PlayerScript>();
    script->punch =
        HitBox(engine, hero, "PunchBox", GameTags::HPunch, {0.0f, 1.6f, 1.1f}, {1.2f, 1.0f, 1.4f});
    // The kick box sits lower than the punch box, 0.9 against 1.6, and reaches a little further
    // forward.
    script->kick =
        HitBox(engine, hero, "KickBox", GameTags::HKick, {0.0f, 0.9f, 1.2f}, {1.2f, 1.0f, 1.6f});
    const std::array<float, 3> sides = {-0.7f, 0.0f, 0.7f};
    // Pointers to the script's own fields let the loop below fill them in order, left to right.
    std::array<engine::Ref<engine::GameObject>*, 3> shooters = {
        &script->spinnerShooter, &script->spinnerShooter2, &script->spinnerShooter3};
    for (int k = 0; k < 3; ++k)
        *shooters[k] = Child(engine, hero, ("SpinnerShooter" + std::to_string(k + 1)).c_str(),
                             {sides[k], 1.7f, 1.4f});
    // Templates are matched by position: three spinners first, then the ground crack. Reordering
    // the array in BuildHeroes would swap them silently.
    script->spinner = templates[0];
    script->spinner2 = templates[1];
    script->spinner3 = templates[2];
    script->groundBreak = templates[3];
    std::array<engine::Ref<engine::ParticleSystem>*, 3> dust = {&script->par1, &script->par2,
                                                                &script->par3};
    // Two puffs of dust at the feet and a burst of sparks where the fist lands.
    for (int k = 0; k < 3; ++k) {
        const bool sparks = k == 2;
        engine::GameObject* puff =
            Child(engine, hero, ("Dust" + std::to_string(k + 1)).c_str(),
                  sparks ? glm::vec3(0.5f, 1.7f, 1.5f) : glm::vec3(sides[k] * 0.6f, 0.1f, 0.3f));
        engine::ParticleSystem* particles =
            sparks ? Particles(*puff, Rgb(255, 150, 30), 0.3f, 6.0f, 14, false)
                   : Particles(*puff, Rgb(200, 185, 160, 0.8f), 0.8f, 3.0f, 12, false);
        // Keeps the puffs from going off when the hero is woken; they wait for an explicit play.
        particles->playOnAwake = false;
        // Overrides the additive blend that kPuff brings, so dust covers what is behind it instead
        // of brightening it. Sparks stay additive.
        if (!sparks) particles->settings().blend = engine::BlendMode::Alpha;
        *dust[k] = particles;
    }
    BuildEffects(engine, hero, *script);
    return hero;
}

}  // namespace

std::vector<engine::Ref<engine::GameObject>> BuildHeroes(engine::Engine& engine, int skins) {
    // Registered first, since the templates and heroes below are given these tags.
    GameTags::Register(engine.tags());
    const std::array<engine::GameObject*, 4> templates = {
        MakeSpinnerTemplate(engine, "Spinner", Rgb(120, 240, 255)),
        MakeSpinnerTemplate(engine, "Spinner2", Rgb(255, 230, 90)),
        MakeSpinnerTemplate(engine, "Spinner3", Rgb(255, 120, 200)),
        MakeGroundBreakTemplate(engine)};
    std::vector<engine::Ref<engine::GameObject>> heroes;
    // Skins count from 0, so 3 gives Hero0 to Hero2, each with the model file of the same number.
    // A count of 0 returns an empty list, though the templates are still made.
    for (int skin = 0; skin < skins; ++skin)
        heroes.emplace_back(BuildHero(engine, skin, templates));
    return heroes;
}

engine::GameObject* BuildCameraRig(engine::Engine& engine) {
    engine::GameObject* root = engine.CreateGameObject("CameraRig");
    engine::GameObject* pivot = engine.CreateGameObject("Pivot", root);
    pivot->transform().localPosition = {0.0f, 2.0f, 0.0f};
    engine::GameObject* camera = engine.CreateGameObject("Main Camera", pivot);
    camera->SetTag("MainCamera");
    // The pivot already stands 2 above the root, so that much is taken off to put the camera at
    // kCameraHeight. Change both values together.
    camera->transform().localPosition = {0.0f, kCameraHeight - 2.0f, -kCameraDistance};
    // This fixed 14 degrees adds to the pivot's tilt, which is the only one CameraHandle writes:
    // with its default limit of 35 the view ranges from -21 to 49.
    camera->transform().SetLocalEulerAngles({14.0f, 0.0f, 0.0f});
    auto* lens = camera->AddComponent<engine::Camera>();
    lens->fieldOfView = 55.0f;
    // The handle belongs on the root because it moves and turns its own object; the tilt goes to
    // the pivot assigned next.
    auto* handle = root->AddComponent<CameraHandle>();
    handle->Pivot = pivot;
    return root;
}

}  // namespace hero
