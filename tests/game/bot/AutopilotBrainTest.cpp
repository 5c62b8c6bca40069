// The autopilot's decisions on their own: which target, when to fly, when to
// fire or throw, and the frame-by-frame play (strike rhythm, waiting at a
// mission point, flight to a roof, getting unstuck), from made-up views.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/gameplay/missions/AutopilotBrain.h"
#include "game/gameplay/missions/AutopilotFingers.h"

namespace {

using Kind = AutopilotTarget::Kind;

// A view of a hero with both ranged attacks ready and clear sight to every point; each test then
// takes away what it is about. Directions on the ground are vec2 with y standing for world z, so
// the default forward {0, 1} faces +z.
AutopilotView HeroAt(glm::vec3 hero, glm::vec2 forward = {0.0f, 1.0f}) {
    AutopilotView view;
    view.hero = hero;
    view.heroForward = forward;
    view.canThrow = true;
    view.canFire = true;
    view.clearLine = [](glm::vec3) { return true; };
    return view;
}

// Stands in for the navigation: the next corner is the goal itself, the way is complete and its
// length is zero. A test in which the length matters has to set it, as the flight table does.
AutopilotRoute Straight(glm::vec3 goal) {
    return {{goal.x, goal.z}, true, 0.0f};
}

// The step of the made-up clock. The brain reads time only from the view, so a loop has to write
// view.time before each Think. Half of this step is the slack in the interval checks, which
// absorbs float rounding.
constexpr float kFrame = 1.0f / 60.0f;

}  // namespace

TEST(AutopilotBrain, TargetIsTheNearestEnemyUnlessAWaitingWaveComesFirst) {
    struct Case {
        const char* name;
        std::vector<glm::vec3> enemies;
        std::vector<AutopilotMissionPoint> points;
        // No value means that no target is expected, and then `at` is not compared.
        std::optional<Kind> kind;
        glm::vec3 at;
    };
    // Distance is measured in three dimensions: the enemy at {0, 12, 4} is 4 m away on the ground
    // but about 12.6 m in all, so the one at 9 m wins. Two rules override plain distance. A lone
    // remaining enemy at 5 m yields to an unreleased point at 40 m, and a brute at 12 m yields to
    // a street enemy at 30 m but not to one at 60 m.
    const Case cases[] = {
        {"nothing left", {}, {}, std::nullopt, {}},
        {"nearest enemy", {{0, 0, 20}, {5, 0, 3}, {-9, 0, 0}}, {}, Kind::Enemy, {5, 0, 3}},
        {"a roof counts its height", {{0, 12, 4}, {0, 0, 9}}, {}, Kind::Enemy, {0, 0, 9}},
        {"a nearer waiting point",
         {{0, 0, 20}, {0, 0, 30}},
         {{{4, 0, 0}, false}},
         Kind::MissionPoint,
         {4, 0, 0}},
        {"a farther point waits",
         {{0, 0, 5}, {0, 0, 30}},
         {{{40, 0, 0}, false}},
         Kind::Enemy,
         {0, 0, 5}},
        {"the last enemy waits for the waves",
         {{0, 0, 5}},
         {{{40, 0, 0}, false}},
         Kind::MissionPoint,
         {40, 0, 0}},
        {"released points are done", {{0, 0, 20}}, {{{4, 0, 0}, true}}, Kind::Enemy, {0, 0, 20}},
        {"only points left",
         {},
         {{{4, 0, 0}, true}, {{-8, 0, 0}, false}},
         Kind::MissionPoint,
         {-8, 0, 0}},
        // The first enemy of these is a brute.
        {"a street enemy before a nearer brute",
         {{0, 0, 12}, {0, 0, 30}},
         {},
         Kind::Enemy,
         {0, 0, 30}},
        {"a brute at the hero's side first", {{0, 0, 5}, {0, 0, 9}}, {}, Kind::Enemy, {0, 0, 5}},
        {"a brute before a street enemy far away",
         {{0, 0, 12}, {0, 0, 60}},
         {},
         Kind::Enemy,
         {0, 0, 12}},
    };
    for (const Case& c : cases) {
        AutopilotView view = HeroAt({0, 0, 0});
        for (glm::vec3 e : c.enemies) view.enemies.push_back({e});
        // The case name is also data here: a row with "brute" in its name gets its first enemy
        // marked beam-proof. Renaming a row can therefore change what it tests, and such a row
        // needs at least one enemy for front().
        if (std::string(c.name).find("brute") != std::string::npos)
            view.enemies.front().beamProof = true;
        view.missionPoints = c.points;
        const std::optional<AutopilotTarget> target = AutopilotBrain::NearestTarget(view);
        // Whether there is a target is settled before either optional is read. With both empty,
        // the row is done.
        ASSERT_EQ(target.has_value(), c.kind.has_value()) << c.name;
        if (!target) continue;
        EXPECT_EQ(target->kind, *c.kind) << c.name;
        // Exact float equality is right here, as the brain is expected to hand back the position
        // from the view unchanged.
        EXPECT_EQ(target->position, c.at) << c.name;
    }
}

TEST(AutopilotBrain, FliesToWhatStandsWellAboveOrBelowOrOffTheRoutes) {
    struct Case {
        const char* name;
        glm::vec3 hero, target;
        bool routeComplete;
        bool flies;
        // Last and defaulted, so that rows which leave it out mean an enemy.
        bool point = false;  // the target is a mission point
    };
    // A height difference of 1.4 m is still walked and 12 m is flown, up or down. An incomplete
    // route calls for flight at any height. Distance alone counts just for mission points: 40 m is
    // walked and 150 m flown, while an enemy at 150 m is walked to.
    const Case cases[] = {
        {"same street", {0, 0, 0}, {10, 0, 10}, true, false},
        {"a kerb or a car roof", {0, 0, 0}, {3, 1.4f, 0}, true, false},
        {"a roof", {0, 0, 0}, {3, 12.0f, 0}, true, true},
        {"down from a roof", {0, 12.0f, 0}, {20, 0, 0}, true, true},
        {"no way on foot", {0, 0, 0}, {30, 0, 0}, false, true},
        {"an enemy far across the city is walked to", {0, 0, 0}, {150, 0, 0}, true, false},
        {"a mission point near enough to walk", {0, 0, 0}, {40, 0, 0}, true, false, true},
        {"a mission point far across the city", {0, 0, 0}, {150, 0, 0}, true, true, true},
    };
    for (const Case& c : cases) {
        const AutopilotTarget target{c.point ? Kind::MissionPoint : Kind::Enemy, c.target};
        AutopilotRoute route = Straight(c.target);
        // Straight gives a length of zero, which would make even the 150 m point look near. The
        // direct distance takes its place.
        route.length = glm::length(c.target - c.hero);
        route.complete = c.routeComplete;
        EXPECT_EQ(AutopilotBrain::NeedsFlight(HeroAt(c.hero), target, route), c.flies) << c.name;
    }
}

TEST(AutopilotBrain, FiresIntoACloseCrowdOrAtOneEnemyInReachStraightAhead) {
    struct Case {
        const char* name;
        std::vector<glm::vec3> enemies;  // the first is the target
        bool targetBeamProof;
        glm::vec2 forward;
        bool buttonShown, clear;
        bool fires;
    };
    // Three enemies at about 3, 5.4 and 6.7 m, with the target straight ahead. That is enough for
    // a beam even when the target itself is a brute; with only two, a brute target gets none.
    const std::vector<glm::vec3> crowd = {{0, 0, 3}, {2, 0, 5}, {-3, 0, 6}};
    // A single enemy has to be nearly dead ahead: {2, 0, 10} is about 11 degrees off and is
    // refused. The reach ends between 20 and 30 m by these rows, and the later test that fires at
    // 25 m narrows it further.
    const Case cases[] = {
        {"three close ahead", crowd, false, {0, 1}, true, true, true},
        {"a crowd around a brute", crowd, true, {0, 1}, true, true, true},
        {"a brute and one more", {{0, 0, 3}, {2, 0, 5}}, true, {0, 1}, true, true, false},
        {"one far ahead in sight", {{0, 0, 20}}, false, {0, 1}, true, true, true},
        {"one behind a car", {{0, 0, 20}}, false, {0, 1}, true, false, false},
        {"one out of reach", {{0, 0, 30}}, false, {0, 1}, true, true, false},
        {"one a little off", {{2, 0, 10}}, false, {0, 1}, true, true, false},
        {"facing away", crowd, false, {0, -1}, true, true, false},
        {"button hidden (flying)", crowd, false, {0, 1}, false, true, false},
        {"the target on a roof",
         {{0, 9, 6}, {2, 0, 5}, {-3, 0, 6}},
         false,
         {0, 1},
         true,
         true,
         false},
    };
    for (const Case& c : cases) {
        AutopilotView view = HeroAt({0, 0, 0}, c.forward);
        view.canFire = c.buttonShown;
        // A local copy, because a lambda can't capture the member c.clear by name. Capturing the
        // value also keeps the callback independent of the loop variable.
        const bool clear = c.clear;
        view.clearLine = [clear](glm::vec3) { return clear; };
        for (glm::vec3 e : c.enemies) view.enemies.push_back({e});
        // The target is built by hand, so this tests the firing rule apart from the choice of
        // target. Beam-proof is set on the target alone; the enemies in the view stay unmarked.
        const AutopilotTarget target{Kind::Enemy, c.enemies.front(), c.targetBeamProof};
        EXPECT_EQ(AutopilotBrain::ShouldFire(view, target), c.fires) << c.name;
    }
}

TEST(AutopilotBrain, ThrowsSpinnersAtMiddleRangeStraightAheadInClearSight) {
    struct Case {
        const char* name;
        glm::vec3 enemy;
        bool spinnersLeft, clear;
        bool throws;
    };
    // The range has both a near and a far end: 10 m is thrown at, 3 m and 40 m are not. {4, 0, 10}
    // is about 22 degrees off the forward direction, and 8 m of height rules out a throw that
    // would otherwise be in range.
    const Case cases[] = {
        {"ten metres ahead", {0, 0, 10}, true, true, true},
        {"in reach of a fist", {0, 0, 3}, true, true, false},
        {"too far", {0, 0, 40}, true, true, false},
        {"off to the side", {4, 0, 10}, true, true, false},
        {"behind a car", {0, 0, 10}, true, false, false},
        {"none left", {0, 0, 10}, false, true, false},
        {"up on a roof", {0, 8, 10}, true, true, false},
    };
    for (const Case& c : cases) {
        AutopilotView view = HeroAt({0, 0, 0});
        view.canThrow = c.spinnersLeft;
        const bool clear = c.clear;
        view.clearLine = [clear](glm::vec3) { return clear; };
        view.enemies.push_back({c.enemy});
        EXPECT_EQ(AutopilotBrain::ShouldThrow(view, {Kind::Enemy, c.enemy}), c.throws) << c.name;
    }
}

TEST(AutopilotBrain, FiresTheBeamAtRangeAndThrowsSpinnersOnlyWhileItIsBusy) {
    // One brain for the whole run, since it remembers when it last fired; a new one each frame
    // would fire every time.
    AutopilotBrain brain;
    std::vector<float> fires, throws;
    glm::vec3 hero{0, 0, 0};
    // 200 frames cover about 3.3 seconds, which has to hold at least two beams and the spinners
    // between them.
    for (int frame = 0; frame < 200; ++frame) {
        AutopilotView view = HeroAt(hero);
        view.time = frame * kFrame;
        view.enemies.push_back({{0, 0, 25}});  // an enemy the beam does not take down
        const AutopilotCommand c = brain.Think(view, Straight);
        // Closes the loop between command and view: the push moves the hero at 5 m/s, so the range
        // shrinks from 25 m as it would in play. move.y goes into world z.
        hero += glm::vec3(c.move.x, 0, c.move.y) * 5.0f * kFrame;  // the hero walks as pushed
        EXPECT_FALSE(c.fire && c.throwSpinners);
        if (c.fire) fires.push_back(view.time);
        if (c.throwSpinners) throws.push_back(view.time);
    }
    ASSERT_GE(fires.size(), 2u);
    // Frame 0 has time exactly zero, so the exact comparison holds if the first Think fires.
    EXPECT_EQ(fires[0], 0.0f) << "the beam first";
    EXPECT_GE(fires[1] - fires[0], AutopilotBrain::kFireEvery - 0.5f * kFrame);
    ASSERT_FALSE(throws.empty());
    for (float t : throws) {
        // Finds the latest beam strictly before this throw. The times in `fires` ascend, so the
        // last match wins, and -1 stays if there was none. A beam in the same frame as a throw is
        // already ruled out in the loop above.
        float lastFire = -1.0f;
        for (float f : fires)
            if (f < t) lastFire = f;
        ASSERT_GE(lastFire, 0.0f) << "no spinner before the beam";
        EXPECT_LT(t - lastFire, AutopilotBrain::kFireEvery) << "spinners while it is busy";
    }
}

TEST(AutopilotBrain, StrikesInTurnNoFasterThanAStrikeLands) {
    AutopilotBrain brain;
    std::vector<std::pair<float, std::string>> strikes;
    for (int frame = 0; frame < 180; ++frame) {
        AutopilotView view = HeroAt({0, 0, 0});
        // Without this the beam would be used on the enemy and the fists would stay idle.
        view.canFire = false;
        view.time = frame * kFrame;
        // About 1.5 m away and 11 degrees to the side: within reach of a strike, but not perfectly
        // lined up.
        view.enemies.push_back({{0.3f, 0, 1.5f}});
        const AutopilotCommand c = brain.Think(view, Straight);
        EXPECT_FALSE(c.punch && c.kick);
        if (c.punch) strikes.emplace_back(view.time, "punch");
        if (c.kick) strikes.emplace_back(view.time, "kick");
        // Not compared with zero, so a slight push that only turns the hero toward the enemy is
        // allowed. A walking push has length 1.
        EXPECT_LT(glm::length(c.move), 0.2f) << "stays put to strike";
    }
    // Also keeps the loop below from passing on an empty list. Four strikes in three seconds need
    // an interval of just under one second or less.
    ASSERT_GE(strikes.size(), 4u);  // three seconds
    for (size_t i = 1; i < strikes.size(); ++i) {
        EXPECT_GE(strikes[i].first - strikes[i - 1].first,
                  AutopilotBrain::kStrikeEvery - 0.5f * kFrame);
        EXPECT_NE(strikes[i].second, strikes[i - 1].second) << "punch and kick take turns";
    }
}

TEST(AutopilotBrain, TurnsToAnEnemyBehindBeforeStriking) {
    AutopilotBrain brain;
    AutopilotView view = HeroAt({0, 0, 0}, {0, 1});
    // Within reach by distance, but exactly opposite to the forward direction, so only the facing
    // can hold the strike back.
    view.enemies.push_back({{0, 0, -1.5f}});
    const AutopilotCommand c = brain.Think(view, Straight);
    EXPECT_FALSE(c.punch || c.kick);
    EXPECT_LT(c.move.y, 0.0f) << "pushes toward it, which turns the hero";
}

TEST(AutopilotBrain, FollowsTheRouteNotTheStraightLine) {
    AutopilotBrain brain;
    AutopilotView view = HeroAt({0, 0, 0});
    view.enemies.push_back({{0, 0, 30}});
    const AutopilotCommand c = brain.Think(view, [](glm::vec3) {
        // The corner lies along +x while the enemy lies along +z, so the two directions can't be
        // confused: a full push to the corner is {1, 0}, one straight at the enemy would be {0,
        // 1}. The length of 45 m is the way around, against 30 m direct.
        return AutopilotRoute{{10.0f, 0.0f}, true, 45.0f};  // around a building on the right
    });
    EXPECT_NEAR(c.move.x, 1.0f, 1e-5f);
    EXPECT_NEAR(c.move.y, 0.0f, 1e-5f);
}

TEST(AutopilotBrain, WaitsInAMissionPointForItsWaveThenMovesOn) {
    AutopilotBrain brain;
    const glm::vec3 point{0, 0, 0};
    // Half a metre from the point, so the hero is already there and the wait runs from the first
    // Think.
    AutopilotView view = HeroAt({0.5f, 0, 0});
    view.missionPoints.push_back({point, false});
    view.enemies.push_back({{0, 0, 25}});
    view.enemies.push_back({{0, 0, -30}});
    float t = 0.0f;
    // Ends half a second before kReleaseWait, so the brain can't give the point up by itself
    // during the loop.
    for (; t < AutopilotBrain::kReleaseWait - 0.5f; t += kFrame) {
        view.time = t;
        brain.Think(view, Straight);
        ASSERT_TRUE(brain.target());
        ASSERT_EQ(brain.target()->kind, Kind::MissionPoint) << "still waiting at " << t;
    }
    // The wave is out: the nearest enemy is next.
    view.missionPoints[0].released = true;
    // Still short of kReleaseWait, since the loop overshoots its end by less than one frame. The
    // change of target below therefore comes from the release and not from the timeout.
    view.time = t;
    brain.Think(view, Straight);
    ASSERT_TRUE(brain.target());
    EXPECT_EQ(brain.target()->kind, Kind::Enemy);
    EXPECT_EQ(brain.target()->position, glm::vec3(0, 0, 25));
}

TEST(AutopilotBrain, APointThatNeverLetsItsWaveOutIsLeftAfterTheWait) {
    AutopilotBrain brain;
    AutopilotView view = HeroAt({0, 0, 0});
    // Stays unreleased throughout, so only the timeout can turn the brain away. It also has to
    // overrule the preference for points that applies when one enemy is left, as is the case here.
    view.missionPoints.push_back({{0, 0, 0.5f}, false});
    view.enemies.push_back({{0, 0, 25}});
    for (float t = 0.0f; t < AutopilotBrain::kReleaseWait + 0.5f; t += kFrame) {
        view.time = t;
        brain.Think(view, Straight);
    }
    ASSERT_TRUE(brain.target());
    EXPECT_EQ(brain.target()->kind, Kind::Enemy);
}

TEST(AutopilotBrain, FliesUpOntoARoofAndSinksBesideTheEnemy) {
    // The same brain and view go through four stages: on the ground, airborne, flying low, and
    // above the roof. Each Think builds on what the brain decided before, so the stages can't be
    // reordered or run alone.
    AutopilotBrain brain;
    const glm::vec3 enemy{0, 12, 20};
    AutopilotView view = HeroAt({0, 0, 0});
    view.enemies.push_back({enemy});

    const AutopilotCommand start = brain.Think(view, Straight);
    EXPECT_TRUE(brain.wantsFlight());
    EXPECT_TRUE(start.jump) << "airborne first: the fly button shows only in the air";

    view.time = 0.3f;
    // What the jump leads to: off the ground, with the fly button now on screen. Only then is the
    // press on it expected.
    view.grounded = false;
    view.hero.y = 2.0f;
    view.flyButtonShown = true;
    EXPECT_TRUE(brain.Think(view, Straight).fly);

    view.time = 0.5f;
    view.flying = true;
    // 2 m against an enemy standing at 12 m, so the hero has to gain height before it can cross
    // the roof's edge.
    view.flyHeight = 2.0f;
    const AutopilotCommand climb = brain.Think(view, Straight);
    EXPECT_TRUE(climb.rise) << "up to above the roof";
    EXPECT_FALSE(climb.sink);
    EXPECT_GT(climb.move.y, 0.0f) << "and on toward it";

    view.time = 3.0f;
    // 3 m above the enemy's level and 1.6 m short of it along z, so that sinking ends next to the
    // enemy and not on its head.
    view.hero = {0, 15, 18.4f};  // above the roof, beside the enemy
    view.flyHeight = 15.0f;
    const AutopilotCommand land = brain.Think(view, Straight);
    EXPECT_TRUE(land.sink) << "sinking onto the roof ends the flight";
    EXPECT_FALSE(land.rise);
}

TEST(AutopilotBrain, LandsBesideAnEnemyNotOnIt) {
    struct Case {
        const char* name;
        glm::vec3 hero;
        bool sinks;
    };
    const glm::vec3 enemy{0, 0, 20};
    const Case cases[] = {
        // Flying at the height it crosses at, three metres above the enemy.
        {"over its head", {0, 3, 20}, false},
        {"just short of its head", {0, 3, 19.5f}, false},
        {"at the landing gap", {0, 3, 20 - AutopilotBrain::kLandingGap}, true},
    };
    for (const Case& c : cases) {
        // A new brain for each row, so no landing decision carries over from the row before.
        AutopilotBrain brain;
        AutopilotView view = HeroAt(c.hero);
        view.flying = true;
        view.grounded = false;
        view.flyHeight = c.hero.y;
        // Marked beam-proof, so the hero has to come down and fight it at close range.
        view.enemies.push_back({enemy, true});
        const AutopilotCommand command = brain.Think(view, Straight);
        EXPECT_EQ(command.sink, c.sinks) << c.name;
        // Once sinking is right, the direction of the push no longer matters to this test.
        if (c.sinks) continue;
        EXPECT_GT(glm::length(command.move), 0.1f) << c.name << ": moves off it first";
        // From z = 19.5 a positive push would carry the hero across the enemy at 20. Zero is
        // accepted, so moving off sideways would pass too.
        EXPECT_LE(command.move.y, 0.0f) << c.name << ": not on over it";
    }
}

TEST(AutopilotBrain, AHeroThatMakesNoHeadwayTakesOff) {
    AutopilotBrain brain;
    AutopilotView view = HeroAt({0, 0, 0});
    view.enemies.push_back({{0, 0, 20}});
    bool jumped = false;
    float t = 0.0f;
    // Stops at the first jump, but t is advanced once more before the condition is tested, so
    // afterwards it lies one frame past the jump.
    for (; t < AutopilotBrain::kStuckTime + 1.0f && !jumped; t += kFrame) {
        view.time = t;
        // Moves at 1 m/s for 0.3 seconds, then stays at 0.3 m whatever the brain pushes. The stuck
        // timer thus has to notice missing progress and not a missing push.
        view.hero.z = std::min(t, 0.3f);  // walks into a car and stays there
        jumped = brain.Think(view, Straight).jump;
    }
    EXPECT_TRUE(jumped);
    EXPECT_GT(t, AutopilotBrain::kStuckTime) << "not before it has pushed for a while";
}

TEST(AutopilotBrain, WithNothingLeftItStandsStillAndComesDown) {
    AutopilotBrain brain;
    AutopilotView view = HeroAt({0, 10, 0});
    // The view has neither enemies nor points. Flying at 10 m, the hero has to be brought down
    // even though there is no target to land beside.
    view.flying = true;
    const AutopilotCommand c = brain.Think(view, Straight);
    EXPECT_EQ(c.move, glm::vec2(0.0f));
    EXPECT_TRUE(c.sink);
    EXPECT_FALSE(c.punch || c.kick || c.fire || c.throwSpinners || c.jump);
}

TEST(AutopilotBrain, BeamsAStreetEnemyFromWhereItStandsAndClosesInOnABrute) {
    struct Case {
        const char* name;
        glm::vec3 enemy;
        bool brute;
        glm::vec2 forward;
        bool fires, strikes;
        // The length of the move, which has three stages for a brute: 1 at 6 m, 0.6 at 3 m and 0
        // at 2 m, where the punch starts. The 0.05 is a nudge that turns the hero without walking
        // it.
        float push;   // the stick's push: 0 still, 1 walking
        float along;  // its direction against the way to the enemy: 1 toward, -1 away
    };
    // Street enemies are beamed from a distance: at 12 m the hero stands still, at 24 m it fires
    // while walking on. {3, 0, 12} is about 14 degrees off, so it turns first. At 1.2 m the beam
    // still goes before the fists. A brute gets no beam at any distance and is closed in on.
    const Case cases[] = {
        {"in the stand-off, lined up: fire and keep still",
         {0, 0, 12},
         false,
         {0, 1},
         true,
         false,
         0.0f,
         0.0f},
        {"in the stand-off, a little off: turn to it",
         {3, 0, 12},
         false,
         {0, 1},
         false,
         false,
         0.05f,
         1.0f},
        {"farther than the stand-off: walk on", {0, 0, 24}, false, {0, 1}, true, false, 1.0f, 1.0f},
        {"at its fist, lined up: fire and strike",
         {0, 0, 1.2f},
         false,
         {0, 1},
         true,
         false,
         0.0f,
         0.0f},
        {"a brute ahead: walk to it", {0, 0, 6}, true, {0, 1}, false, false, 1.0f, 1.0f},
        {"a brute nearly in reach: close in", {0, 0, 3}, true, {0, 1}, false, false, 0.6f, 1.0f},
        {"a brute in reach: punch", {0, 0, 2}, true, {0, 1}, false, true, 0.0f, 0.0f},
    };
    for (const Case& c : cases) {
        // New for each row, so the first Think has no earlier beam or strike to wait for.
        AutopilotBrain brain;
        AutopilotView view = HeroAt({0, 0, 0}, c.forward);
        view.enemies.push_back({c.enemy, c.brute});
        const AutopilotCommand command = brain.Think(view, Straight);
        EXPECT_EQ(command.fire, c.fires) << c.name;
        EXPECT_EQ(command.punch || command.kick, c.strikes) << c.name;
        EXPECT_NEAR(glm::length(command.move), c.push, 0.001f) << c.name;
        // Rows with a push of zero have no direction, and normalizing a zero vector would give no
        // usable number. The limit of 0.7 allows about 45 degrees to either side.
        if (c.along != 0.0f) {
            const glm::vec2 to = glm::normalize(glm::vec2(c.enemy.x, c.enemy.z));
            EXPECT_GT(glm::dot(glm::normalize(command.move), to) * c.along, 0.7f) << c.name;
        }
    }
}

TEST(AutopilotBrain, PunchesABruteQuickerThanItsPunchLands) {
    AutopilotBrain brain;
    std::vector<float> punches;
    for (int frame = 0; frame < 180; ++frame) {
        AutopilotView view = HeroAt({0, 0, 0});
        view.time = frame * kFrame;
        // At 2 m a brute is within punching reach, and the beam stays available in the view. That
        // it isn't used comes from the beam-proof flag alone.
        view.enemies.push_back({{0, 0, 2}, true});
        const AutopilotCommand c = brain.Think(view, Straight);
        EXPECT_FALSE(c.kick) << "punches only: the kick's box opens later";
        EXPECT_FALSE(c.fire) << "the beam does not take a brute down";
        if (c.punch) punches.push_back(view.time);
    }
    ASSERT_GE(punches.size(), 5u);
    for (size_t i = 1; i < punches.size(); ++i) {
        // The interval is held from both sides: no shorter than the brain's own rhythm, and short
        // enough that each new punch comes before the brute's can land.
        EXPECT_GE(punches[i] - punches[i - 1], AutopilotBrain::kBruteStrikeEvery - 0.5f * kFrame);
        EXPECT_LT(punches[i] - punches[i - 1], 0.52f) << "a brute's punch lands 0.52 s after a hit";
    }
}

TEST(AutopilotBrain, WaitsForAWaveAStandOffBackOnItsWayIn) {
    AutopilotBrain brain;
    const glm::vec3 point{0, 0, 0};
    AutopilotView view = HeroAt({0, 0, -30});
    view.missionPoints.push_back({point, false});
    // More than 140 m from the point, so it doesn't draw the brain away during the approach.
    view.enemies.push_back({{100, 0, 100}});
    // Walk in along -z.
    for (float z = -30.0f; z <= 0.0f; z += 0.5f) {
        view.hero = {0, 0, z};
        view.time += 0.1f;
        brain.Think(view, Straight);
    }
    ASSERT_TRUE(brain.target());
    ASSERT_EQ(brain.target()->kind, Kind::MissionPoint);
    // While waiting, the target keeps the kind MissionPoint but its position is moved back from
    // the point. The limits around kWaveStandOff are wider than the half metre between the hero's
    // recorded positions.
    const float back = glm::length(brain.target()->position - point);
    EXPECT_GE(back, AutopilotBrain::kWaveStandOff - 0.6f);
    EXPECT_LT(back, AutopilotBrain::kWaveStandOff + 1.0f);
    EXPECT_LT(brain.target()->position.z, 0.0f) << "on the way the hero came";
    view.time += 0.1f;
    const AutopilotCommand c = brain.Think(view, Straight);
    EXPECT_LT(c.move.y, -0.5f) << "walks back out";
}

TEST(AutopilotFingers, AGentlePushGoesPastTheStickDeadZone) {
    struct Case {
        const char* name;
        glm::vec2 value;
        float deadZone;
        glm::vec2 pressed;
    };
    // The smallest push that a stick with a dead zone of 0.1 is given.
    const float least = 0.1f + AutopilotFingers::kPastDeadZone;
    // Only the length changes, never the direction: {0.03, 0.04} has length 0.05 and direction
    // {0.6, 0.8}, and is stretched to `least`. The brain's turning nudge of 0.05 is of this size
    // and would be lost in the dead zone otherwise. A zero push has no direction to stretch.
    const Case cases[] = {
        {"no push stays none", {0, 0}, 0.1f, {0, 0}},
        {"a gentle push is made just enough", {0.03f, 0.04f}, 0.1f, {0.6f * least, 0.8f * least}},
        {"a firm push is left alone", {0.6f, 0}, 0.1f, {0.6f, 0}},
        {"no dead zone", {0.02f, 0}, 0.0f, {AutopilotFingers::kPastDeadZone, 0}},
    };
    for (const Case& c : cases) {
        const glm::vec2 pressed = AutopilotFingers::PastDeadZone(c.value, c.deadZone);
        EXPECT_NEAR(pressed.x, c.pressed.x, 1e-5f) << c.name;
        EXPECT_NEAR(pressed.y, c.pressed.y, 1e-5f) << c.name;
    }
}

TEST(AutopilotFingers, StickValueWalksTheWorldDirectionSeenFromTheRig) {
    struct Case {
        const char* name;
        glm::vec2 move, right, forward;
        glm::vec2 stick;
    };
    // The stick's x is the part of the move along the rig's right, its y the part along the rig's
    // forward. For a rig turned to +x, a move of {1, 0} gives 0 and 1, so the stick goes straight
    // up. {3, 4} has length 5 and is shortened to {0.6, 0.8}, while shorter pushes keep their
    // strength.
    const Case cases[] = {
        {"rig looks along +z", {0, 1}, {1, 0}, {0, 1}, {0, 1}},
        {"rig turned right 90 degrees", {1, 0}, {0, -1}, {1, 0}, {0, 1}},
        {"rig turned around", {0, 1}, {-1, 0}, {0, -1}, {0, -1}},
        {"half a push to the side", {0.5f, 0}, {1, 0}, {0, 1}, {0.5f, 0}},
        {"never past full deflection", {3, 4}, {1, 0}, {0, 1}, {0.6f, 0.8f}},
    };
    for (const Case& c : cases) {
        const glm::vec2 stick = AutopilotFingers::StickValue(c.move, c.right, c.forward);
        EXPECT_NEAR(stick.x, c.stick.x, 1e-5f) << c.name;
        EXPECT_NEAR(stick.y, c.stick.y, 1e-5f) << c.name;
    }
}

TEST(AutopilotFingers, LookValueTurnsTheCameraTowardTheHeading) {
    struct Case {
        const char* name;
        glm::vec2 heading, rigForward;
        float look;
    };
    // Positive turns right. Small angles give zero: {0.2, 1} is about 11 degrees off. Beyond that
    // the value grows with the angle and is capped at 1, so 30 degrees give 30 / 45 = 0.667 and
    // almost straight behind gives 1. To the right of +x is -z, hence the negative y in that row.
    const Case cases[] = {
        {"ahead", {0, 1}, {0, 1}, 0.0f},
        {"a little off: left alone", {0.2f, 1}, {0, 1}, 0.0f},
        {"to the right", {1, 0}, {0, 1}, 1.0f},
        {"to the left", {-1, 0}, {0, 1}, -1.0f},
        {"behind, a little to the right", {0.1f, -1}, {0, 1}, 1.0f},
        {"thirty degrees right of a rig looking along +x",
         {0.8660254f, -0.5f},
         {1, 0},
         30.0f / 45.0f},
        {"no heading", {0, 0}, {0, 1}, 0.0f},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(AutopilotFingers::LookValue(c.heading, c.rigForward), c.look, 1e-4f) << c.name;
}
