#pragma once
// AutopilotBrain: what the autopilot decides, frame by frame, from what a
// player would see on the screen. It knows nothing of the engine: the
// Autopilot component fills an AutopilotView, the brain answers with an
// AutopilotCommand (a stick direction and the HUD buttons to press), and the
// component's fingers press them.
//
// Play, in order of importance:
//  - target: the nearest living enemy, brutes after the street enemies unless one
//    is already close (twenty strikes against one beam); a mission point whose
//    wave is still waiting is walked into first when it is nearer, and always
//    before the last living enemy is beaten (that last kill ends the level, waves
//    or not). Once in a point it waits for the wave (kReleaseWait) back on its way
//    in, a stand-off from the point (the wave comes out around it);
//  - on foot: follow the route (the level's navigation grid, asked through the
//    route callback) to the target;
//  - special attack (the beam): a street enemy in clear sight within its reach
//    is fought from where the hero stands: turn to it, fire, and keep turning to
//    it while the beam is on, so that the beam sweeps onto it — one press ends a
//    street enemy that twenty strikes would. Also fired into a close crowd;
//  - spinners: thrown at an enemy in clear sight at middle range straight ahead
//    while the beam is still busy;
//  - strikes: a brute (the beam does not take it down) is closed in on and
//    punched quicker than its own punch lands; a street enemy at the hero's side
//    gets punches and kicks in turn, each given the time its hit box needs;
//  - flight: taken when the target stands well above the hero (a roof), when
//    the route cannot reach it, to a mission point far across the city, or when
//    the hero is stuck: jump, press fly,
//    rise to above the target, cross over, sink onto it (sinking onto ground is
//    how flight ends).
// Distances are metres on the ground plane (x, z) unless they say height;
// times are game seconds (scaled).
#include <functional>
#include <glm/glm.hpp>
#include <optional>
#include <vector>

struct AutopilotEnemy {
    glm::vec3 position{0.0f};
    bool beamProof = false;  // the special attack does not take it down (a brute)
};

struct AutopilotMissionPoint {
    glm::vec3 position{0.0f};
    bool released = false;  // its wave is out (or it has no wave)
};

/// The situation of one frame.
struct AutopilotView {
    float time = 0.0f;  // game seconds since the autopilot started, scaled
    glm::vec3 hero{0.0f};
    glm::vec2 heroForward{0.0f, 1.0f};  // unit ground direction the hero faces (x, z)
    bool grounded = true;
    bool flying = false;                  // the HUD is in flight mode
    bool flyButtonShown = false;          // the fly button shows (airborne, not yet flying)
    float flyHeight = 0.0f;               // the height the HUD holds while flying
    bool canThrow = false;                // spinners left and the throw button shows
    bool canFire = false;                 // the special-attack button shows
    std::vector<AutopilotEnemy> enemies;  // living ones only
    std::vector<AutopilotMissionPoint> missionPoints;
    /// Whether nothing solid stands between the hero's chest and a point.
    std::function<bool(glm::vec3)> clearLine;
};

struct AutopilotTarget {
    enum class Kind { Enemy, MissionPoint };
    Kind kind = Kind::Enemy;
    glm::vec3 position{0.0f};
    bool beamProof = false;
};

/// The walk to a goal on the navigation grid.
struct AutopilotRoute {
    glm::vec2 waypoint{0.0f};  // the next corner to walk to (x, z)
    bool complete = true;      // the grid reaches the goal
    float length = 0.0f;       // metres along the route
};

/// What the fingers do this frame.
struct AutopilotCommand {
    glm::vec2 move{0.0f};  // world ground direction (x, z), length 0..1 = stick deflection
    bool punch = false;
    bool kick = false;
    bool throwSpinners = false;
    bool fire = false;
    bool jump = false;
    bool fly = false;
    bool rise = false;  // held
    bool sink = false;  // held
};

class AutopilotBrain {
public:
    using RouteFinder = std::function<AutopilotRoute(glm::vec3 goal)>;

    // ---- Tuning ----
    static constexpr float kStrikeRange = 2.0f;    // fist reach from the hero's centre
    static constexpr float kStrikeHeight = 1.5f;   // height difference a strike still meets
    static constexpr float kStrikeFacing = 30.0f;  // degrees off the target a strike still meets
    static constexpr float kStrikeEvery = 0.65f;   // a strike's clip must reach its hit window
    static constexpr float kRoofRise = 2.5f;       // a target this much higher is flown to
    static constexpr float kFlyToPointBeyond = 60.0f;  // metres of walk to a mission point
    static constexpr float kThrowNearest = 6.0f;       // spinner range
    static constexpr float kThrowFarthest = 22.0f;
    static constexpr float kThrowFacing = 5.0f;  // degrees
    static constexpr float kThrowEvery = 1.5f;
    static constexpr float kCrowdRadius = 9.0f;    // special attack: this close ...
    static constexpr int kCrowdSize = 3;           // ... this many
    static constexpr float kFireFacing = 12.0f;    // degrees, into a crowd
    static constexpr float kBeamReach = 26.0f;     // the beam's 30 m from the hero's chest
    static constexpr float kBeamFacing = 4.0f;     // degrees, at one enemy
    static constexpr float kBeamStandOff = 18.0f;  // a street enemy this near is beamed from here
    static constexpr float kBeamNearest = 0.9f;    // the beam starts 0.4 m ahead: no nearer
    static constexpr float kAimSlack = 2.0f;       // degrees off a target left as they are
    static constexpr float kBeamAimWidth = 1.5f;   // metres off a near enemy the beam is fired
    static constexpr float kFireEvery = 2.2f;      // its wind-up and beam, then it is ready
    static constexpr int kBeamTries = 3;           // a target this many beams have not ended: fists
    static constexpr float kBruteReach = 2.2f;     // a brute strikes back from 2.3 m
    static constexpr float kBruteStrikeEvery = 0.49f;  // punches only, quicker than its punch lands
    static constexpr float kBruteClose = 8.0f;         // a brute this near is fought at once ...
    static constexpr float kBruteDetour = 40.0f;       // ... else it counts this much farther
    static constexpr float kReleaseWait = 6.0f;        // at a mission point, waiting for its wave
    static constexpr float kPointReached = 1.5f;
    static constexpr float kWaveStandOff = 14.0f;  // a wave is waited for this far from its point
    static constexpr float kStuckTime = 2.0f;      // pushing this long ...
    static constexpr float kStuckDistance = 0.6f;  // ... for less than this is stuck
    static constexpr float kFlyCeiling = 30.0f;    // the HUD holds no higher
    static constexpr float kFlyAbove = 3.0f;       // cross this high above the target
    static constexpr float kLandingGap = 3.0f;     // land this far short of an enemy (not on it)
    static constexpr float kJumpEvery = 1.5f;

    // ---- Decisions (pure) ----
    /// The target of this frame, before the waiting at a mission point.
    static std::optional<AutopilotTarget> NearestTarget(const AutopilotView& view);
    /// Living enemies within kCrowdRadius of the hero.
    static int CrowdAround(const AutopilotView& view);
    /// Degrees between the hero's facing and the direction to `point` (0..180).
    static float FacingError(const AutopilotView& view, glm::vec3 point);
    /// Whether the target is flown to rather than walked to.
    static bool NeedsFlight(const AutopilotView& view, const AutopilotTarget& target,
                            const AutopilotRoute& route);
    static bool ShouldFire(const AutopilotView& view, const AutopilotTarget& target);
    static bool ShouldThrow(const AutopilotView& view, const AutopilotTarget& target);

    // ---- One frame (keeps the timers, the waiting and the stuck watch) ----
    AutopilotCommand Think(const AutopilotView& view, const RouteFinder& route);

    /// The target of the last Think (for tools and tests).
    const std::optional<AutopilotTarget>& target() const { return target_; }
    /// Whether the last Think asked for flight.
    bool wantsFlight() const { return wantsFlight_; }

private:
    std::optional<AutopilotTarget> ChooseTarget(const AutopilotView& view);
    void WatchProgress(const AutopilotView& view, bool pushing);
    void Walk(const AutopilotView& view, const AutopilotTarget& target, const AutopilotRoute& route,
              AutopilotCommand& command);
    void Fly(const AutopilotView& view, const AutopilotTarget& target, const AutopilotRoute& route,
             AutopilotCommand& command);
    void TakeOff(const AutopilotView& view, const AutopilotTarget& target,
                 AutopilotCommand& command);
    void Fight(const AutopilotView& view, const AutopilotTarget& target, AutopilotCommand& command);
    static float StrikeReach(const AutopilotTarget& target);
    /// Whether the beam has had its chances at the current target (it still stands): fists then.
    bool BeamGivenUp() const;
    void Fire(const AutopilotView& view, AutopilotCommand& command);

    std::optional<AutopilotTarget> target_;
    bool wantsFlight_ = false;
    // The mission point the hero stands in, waiting for its wave.
    std::optional<glm::vec3> waitingAt_;
    float waitingSince_ = 0.0f;
    std::vector<glm::vec3> waitedOut_;  // points whose wait ran out
    glm::vec3 waitFrom_{0.0f};          // where the wave is waited for
    // The last place on the way to the mission point being walked to at least
    // kWaveStandOff from it.
    std::optional<glm::vec3> approachedFrom_;
    glm::vec3 approachTarget_{0.0f};
    // Timers (game seconds of the last press).
    float lastStrike_ = -1e9f;
    bool nextIsKick_ = false;
    float lastThrow_ = -1e9f;
    float lastFire_ = -1e9f;
    float lastJump_ = -1e9f;
    // Stuck watch: where the hero was when pushing toward the current target began.
    glm::vec3 progressFrom_{0.0f};
    float progressSince_ = -1.0f;  // < 0: not pushing
    bool stuck_ = false;
    bool flyHigh_ = false;  // this flight crosses at the ceiling
    // Where the current target was last frame, and the beams fired at it.
    std::optional<glm::vec3> engagedAt_;
    int beamsAtTarget_ = 0;
};
