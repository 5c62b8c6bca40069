/*
 * Drives the hero's animator from the stick and turns animation events, timed calls and physics
 * callbacks into strikes, throws, effects and damage. An attack method usually only starts an
 * animation; the clip's events come back as messages by name through ReceiveMessage and do the
 * actual work. LateUpdate stores the stick in h and v, and Update reads them for the idle dance.
 * currentState is written from outside by the animator's state hook. Every source of damage ends
 * in Damage(), which closes open strikes, lowers health and leads to Die().
 */
#include "game/gameplay/hero/PlayerScript.h"

#include "engine/core/Engine.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "game/framework/BKMusic.h"
#include "game/framework/UIManager.h"
#include "game/gameplay/hero/GamePanel.h"
#include "game/gameplay/hero/GameTags.h"
#include "game/gameplay/hero/RunPlayerController.h"

namespace {
// The order matters: entry i is the field name of Effect[i], so "Effect1" fills index 0.
const std::array<const char*, PlayerScript::kEffectCount> kEffectNames = {
    "Effect1", "Effect2",  "Effect3",  "Effect4",  "Effect5",  "Effect6",  "Effect7", "Effect8",
    "Effect9", "Effect10", "Effect11", "Effect12", "Effect13", "Effect14", "Effect15"};
}

// These strings are the names by which messages reach the methods. Renaming a method is harmless
// while its string stays; changing a string breaks the clip events that send it.
const engine::MethodTable<PlayerScript>& PlayerScript::Methods() {
    // Built once on the first call and shared by all heroes; the instance is passed in with each
    // call.
    static const engine::MethodTable<PlayerScript> table = {
        {"Throw", &PlayerScript::Throw},
        {"CollisionOn", &PlayerScript::CollisionOn},
        {"CollisionOff", &PlayerScript::CollisionOff},
        {"CollisionOnK", &PlayerScript::CollisionOnK},
        {"CollisionOffK", &PlayerScript::CollisionOffK},
        {"particlePlay", &PlayerScript::particlePlay},
        {"particlePlay2", &PlayerScript::particlePlay2},
        {"ground", &PlayerScript::ground},
        {"waitG", &PlayerScript::waitG},
        {"PlayAnim6", &PlayerScript::PlayAnim6},
    };
    return table;
}

bool PlayerScript::ReceiveMessage(std::string_view method, const std::string& argument) {
    return Methods().Call(*this, method, argument);
}

void PlayerScript::VisitFields(engine::FieldVisitor& visitor) {
    visitor.Field("groundBreak", groundBreak);
    visitor.Field("startingHealth", startingHealth);
    visitor.Field("amount", amount);
    visitor.Field("par1", par1);
    visitor.Field("par2", par2);
    visitor.Field("par3", par3);
    visitor.Field("punch", punch);
    visitor.Field("kick", kick);
    visitor.Field("idleTime", idleTime);
    visitor.Field("spinner", spinner);
    visitor.Field("spinner2", spinner2);
    visitor.Field("spinner3", spinner3);
    visitor.Field("spinnerShooter", spinnerShooter);
    visitor.Field("spinnerShooter2", spinnerShooter2);
    visitor.Field("spinnerShooter3", spinnerShooter3);
    visitor.Field("shootSpeed", shootSpeed);
    visitor.Field("spinnerNumber", spinnerNumber);
    for (int i = 0; i < kEffectCount; ++i) visitor.Field(kEffectNames[i], Effect[i]);
}

engine::GameObject* PlayerScript::EffectObject(int number) const {
    // Effect numbers start at 1: 1 gives Effect[0] and 15 gives Effect[14]. Attack number 16 is
    // not an effect number and would give null here.
    if (number < 1 || number > kEffectCount) return nullptr;
    return Effect[number - 1].get();
}

void PlayerScript::Awake() {
    // Replaces the default of 100, so a hero whose startingHealth is 150 begins with 150.
    currentHealth = startingHealth;
}

void PlayerScript::Start() {
    // Without a bar moveBar stays empty, and LateUpdate then reads the stick as centred.
    if (engine::GameObject* bar = engine().FindWithTag(GameTags::MoveBar))
        moveBar = bar->GetComponent<engine::ui::Joystick>();
    anim = gameObject().GetComponentInChildren<engine::Animator>();
}

GamePanel* PlayerScript::Hud() const {
    // Null when the panel is absent or of another class, so callers test the result each time.
    return dynamic_cast<GamePanel*>(UIManager::Instance().FindPanel("GamePanel"));
}

// ---- Movement half ----------------------------------------------------------------

void PlayerScript::Update() {
    if (currentState == HulkAnimationStates::Idle) {
        // idleTime scales the wait: at 1.0 the dance starts after 7 s of Idle, at 2.0 after 3.5 s.
        timer += idleTime * engine().time().deltaTime;
        if (timer > 7.0f && anim) anim->SetBool("Dance", true);
        // h and v still hold what the last LateUpdate stored, so this sees the stick one frame
        // late.
        if (h > 0.0f || v > 0.0f) {
            timer = 0.0f;
            if (anim) anim->SetBool("Dance", false);
        }
    }
    if (currentState == HulkAnimationStates::Punch || currentState == HulkAnimationStates::Kick ||
        currentState == HulkAnimationStates::Jump || currentState == HulkAnimationStates::Gothit) {
        timer = 0.0f;
        if (anim) anim->SetBool("Dance", false);
    }
}

void PlayerScript::LateUpdate() {
    // Following the animator lets a window end when the strike is interrupted and its closing
    // event does not come. It has to stay above the return for a missing animator.
    punchWindow_.Follow(punch.get(), anim.get());
    kickWindow_.Follow(kick.get(), anim.get());
    h = moveBar ? moveBar->horizontal() : 0.0f;
    v = moveBar ? moveBar->vertical() : 0.0f;
    // The ground flag comes from the shared instance, not from a component on this object. With no
    // instance the hero counts as airborne.
    RunPlayerController* controller = RunPlayerController::instance.get();
    const bool grounded = controller && controller->PlayerOnTheGrounded;
    GamePanel* hud = Hud();
    const bool flying = hud && hud->flying;
    if (!anim) return;
    // Forward or backward input wins over turning: v = 0.5 with h = 1 sets Run and clears both
    // turns.
    if (grounded && v != 0.0f) {
        anim->SetBool("Run", true);
        anim->SetBool("TurnRight", false);
        anim->SetBool("TurnLeft", false);
    }
    if (grounded && v == 0.0f && h == 0.0f) {
        anim->SetBool("Run", false);
        anim->SetBool("TurnRight", false);
        anim->SetBool("TurnLeft", false);
    }
    if (grounded && v == 0.0f && h > 0.0f) anim->SetBool("TurnRight", true);
    if (grounded && v == 0.0f && h < 0.0f) anim->SetBool("TurnLeft", true);
    // Being off the ground is what brings up the fly button. While flying, neither this block nor
    // the next one runs, so Jump and the button keep their last state.
    if (!grounded && !flying) {
        anim->SetBool("Jump", true);
        if (hud && hud->flyBtn) hud->flyBtn->gameObject().SetActive(true);
    }
    if (grounded && !flying) {
        anim->SetBool("Jump", false);
        if (hud && hud->flyBtn) hud->flyBtn->gameObject().SetActive(false);
    }
}

void PlayerScript::Jump() {
    if (anim) anim->SetBool("Jump", true);
}

void PlayerScript::animate() {
    // The exact float test works because a throw takes off 1.0: a whole number such as 15 reaches
    // exactly 0.
    if (spinnerNumber != 0.0f && anim) anim->SetTrigger("Throw");
}

void PlayerScript::Throw() {
    // Counted per throw, not per spinner: 15 allows 15 throws, up to 45 spinners.
    spinnerNumber -= 1.0f;
    const std::array<
        std::pair<const engine::Ref<engine::GameObject>*, const engine::Ref<engine::GameObject>*>,
        3>
        pairs = {{{&spinner, &spinnerShooter},
                  {&spinner2, &spinnerShooter2},
                  {&spinner3, &spinnerShooter3}}};
    const glm::quat rotation = transform().rotation();
    const glm::vec3 forward = transform().forward();
    for (const auto& [templ, shooter] : pairs) {
        // A missing template or launch point drops only its own spinner; the others still fly.
        if (!*templ || !*shooter) continue;
        // Only the position comes from the launch point. Rotation and force come from the hero, so
        // the three spinners fly parallel.
        engine::GameObject* copy =
            engine().Instantiate(**templ, (*shooter)->transform().position(), rotation);
        if (auto* body = copy->GetComponent<engine::Rigidbody>())
            body->AddForce(forward * shootSpeed);
    }
}

// ---- Combat half ------------------------------------------------------------------

void PlayerScript::Punch() {
    if (anim) anim->SetTrigger("Punch");
}

void PlayerScript::Kick() {
    if (anim) anim->SetTrigger("Kick");
}

void PlayerScript::SetEffect(int number, bool active) {
    // A number out of range or an unset effect is ignored, so an attack still plays its animation
    // without it.
    if (engine::GameObject* effect = EffectObject(number)) effect->SetActive(active);
}

// Looks the attack up, refuses it while its guard effect is on, plays its state and then switches
// effects at once or after a delay. For i = 5, effect 8 is the guard: "Attack5" starts, PlayAnim5
// switches effect 8 on 1 s later, and from then on attack 5 is refused until that effect is off.
void PlayerScript::MajicEffect1(int i) {
    struct Attack {
        int number;
        // Number of the effect that blocks the attack while it is on; it often differs from the
        // attack's own number.
        int guard;
        const char* state;
    };
    static constexpr std::array<Attack, 13> kAttacks = {{{1, 1, "Attack1"},
                                                         {2, 2, "Attack2"},
                                                         {3, 3, "Attack3"},
                                                         {4, 4, "Attack4"},
                                                         {5, 8, "Attack5"},
                                                         {6, 4, "Attack6"},
                                                         {7, 13, "Attack7"},
                                                         {8, 14, "Attack8"},
                                                         {9, 15, "Attack9"},
                                                         {10, 10, "Attack10"},
                                                         {11, 11, "Attack11"},
                                                         {12, 12, "Attack12"},
                                                         {16, 7, "Attack6"}}};
    const Attack* attack = nullptr;
    // Searched by number and not by index, since the numbers jump from 12 to 16.
    for (const Attack& candidate : kAttacks)
        if (candidate.number == i) attack = &candidate;
    if (!attack) return;
    // This comes before Play, so a refused attack neither restarts the animation nor schedules a
    // call. A guard that is not set blocks nothing.
    if (engine::GameObject* guard = EffectObject(attack->guard); guard && guard->activeSelf())
        return;
    if (anim) anim->Play(attack->state);
    switch (i) {
        case 1:
            Invoke([this] { PlayAnim1(); }, 0.5f);
            break;
        case 2:
            Invoke([this] { PlayAnim2(); }, 0.5f);
            break;
        case 3:
            Invoke([this] { PlayAnim3(); }, 0.1f);
            break;
        case 4:
            Invoke([this] { PlayAnim4(); }, 1.2f);
            break;
        case 5:
            Invoke([this] { PlayAnim5(); }, 1.0f);
            break;
        case 6:
            SetEffect(4, true);
            break;
        case 7:
            SetEffect(13, true);
            // Effect 13 is also this attack's guard, so the attack becomes available again when it
            // goes off after 4.5 s.
            Invoke([this] { TurnOffAnim7(); }, 4.5f);
            break;
        case 8:
            Invoke([this] { PlayAnim8(); }, 1.15f);
            break;
        case 9:
            Invoke([this] { PlayAnim9(); }, 1.3f);
            break;
        case 10:
        case 11:
        case 12:
            SetEffect(1, true);
            break;
        case 16:
            SetEffect(7, true);
            Invoke([this] { PlayAnim16(); }, 0.5f);
            break;
        default:
            break;
    }
}

void PlayerScript::PlayAnim1() {
    SetEffect(1, true);
}
void PlayerScript::PlayAnim2() {
    SetEffect(2, true);
}
void PlayerScript::PlayAnim3() {
    SetEffect(12, true);
    // Counted from here: the effect comes on 0.1 s after the attack starts and goes off at 2.9 s.
    Invoke([this] { TurnOffAnim3(); }, 2.8f);
}
void PlayerScript::PlayAnim4() {
    SetEffect(10, true);
    // On at 1.2 s and off at 2.7 s after the attack starts.
    Invoke([this] { TurnOffAnim4(); }, 1.5f);
}
void PlayerScript::PlayAnim5() {
    SetEffect(8, true);
}
// Also reachable by message name, so a clip can switch effect 4 on without going through
// MajicEffect1.
void PlayerScript::PlayAnim6() {
    SetEffect(4, true);
}
void PlayerScript::PlayAnim8() {
    SetEffect(14, true);
}
void PlayerScript::PlayAnim9() {
    SetEffect(15, true);
    // On at 1.3 s and off at 6.3 s after the attack starts; effect 15 is the guard, so attack 9 is
    // refused in between.
    Invoke([this] { TurnOffAnim9(); }, 5.0f);
}
void PlayerScript::PlayAnim16() {
    SetEffect(7, true);
}
// Effects 10, 12, 13 and 15 are the ones this class switches off itself. Another effect used as a
// guard blocks its attack until something else switches it off.
void PlayerScript::TurnOffAnim3() {
    SetEffect(12, false);
}
void PlayerScript::TurnOffAnim4() {
    SetEffect(10, false);
}
void PlayerScript::TurnOffAnim7() {
    SetEffect(13, false);
}
void PlayerScript::TurnOffAnim9() {
    SetEffect(15, false);
}

void PlayerScript::CollisionOn() {
    // The clip's event can still arrive after a hit has taken the last health, hence the check.
    // Closing has no such condition.
    if (currentHealth > 0) punchWindow_.Open(punch.get(), anim.get());
}
void PlayerScript::CollisionOff() {
    punchWindow_.Close(punch.get());
}
void PlayerScript::CollisionOnK() {
    if (currentHealth > 0) kickWindow_.Open(kick.get(), anim.get());
}
void PlayerScript::CollisionOffK() {
    kickWindow_.Close(kick.get());
}

void PlayerScript::CloseStrikes() {
    // Callers do not know which strike is running, so both windows are closed.
    punchWindow_.Close(punch.get());
    kickWindow_.Close(kick.get());
}

void PlayerScript::OnDisable() {
    // A disabled component gets no LateUpdate, so nothing would follow the windows any more and an
    // open hit box could stay on.
    CloseStrikes();
}

void PlayerScript::particlePlay() {
    // Loops over pointers to avoid copying the references; an emitter that is not set is skipped.
    for (const auto* dust : {&par1, &par2, &par3})
        if (*dust) (*dust)->Play();
}

void PlayerScript::particlePlay2() {
    // A second message name for the same dust.
    particlePlay();
}

void PlayerScript::ground() {
    if (!groundBreak) return;
    // The quaternion is the identity (w comes first), so the crack ignores which way the hero
    // faces.
    engine::GameObject* crack = engine().Instantiate(*groundBreak, transform().position(),
                                                     glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    // Only the copy is destroyed; the template stays for the next call.
    engine().Destroy(crack, 5.0f);
}

void PlayerScript::waitG() {
    // Acts on the groundBreak object itself, not on the copies made by ground().
    if (groundBreak) groundBreak->SetActive(false);
}

// ---- Damage -------------------------------------------------------------------------

void PlayerScript::OnTriggerEnter(engine::Collider& other) {
    const engine::GameObject& object = other.gameObject();
    // The tag alone decides, so other triggers entering the hero cost nothing.
    if (object.CompareTag(GameTags::EPunch) || object.CompareTag(GameTags::EKick)) Damage(amount);
}

void PlayerScript::OnCollisionEnter(const engine::Collision& collision) {
    // Bullets arrive as collisions and not as triggers, so they need this second callback.
    if (collision.gameObject().CompareTag(GameTags::Bullet)) Damage(amount);
}

void PlayerScript::takeDamage(int damage, glm::vec3 /*hitpoint*/) {
    Damage(damage);
}

void PlayerScript::Damage(int damage) {
    CloseStrikes();  // the hit reaction cuts a strike short, before its closing event
    if (anim) anim->Play("Hitimpact");
    // Health may go below zero: 3 minus 5 gives -2, which is passed to the bar and still meets the
    // test for death. From 100, hits of 5 bring death on the 20th.
    currentHealth -= damage;
    if (BKMusic* music = BKMusic::Instance()) music->PlaySound("Sounds/EnemyPunch");
    if (GamePanel* hud = Hud(); hud && hud->heathBar)
        hud->heathBar->SetValue(static_cast<float>(currentHealth));
    // Hits on a fallen hero pass through here too, so Die() has to cope with being called again.
    if (currentHealth <= 0) Die();
}

void PlayerScript::Die() {
    if (anim) anim->SetBool("Death", true);
    engine::Log::Info("游戏失败");
    UIManager& panels = UIManager::Instance();
    BasePanel* lost = panels.GetPanel("LostPanel");
    BasePanel* win = panels.GetPanel("WinPanel");
    // Keeps a repeated call from showing the loss panel twice, and a late hit from covering a win.
    // Either panel may be null, so each is tested first.
    const bool showing =
        (lost && lost->gameObject().activeSelf()) || (win && win->gameObject().activeSelf());
    if (!showing) panels.ShowPanel("LostPanel");
}
