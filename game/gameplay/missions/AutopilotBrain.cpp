#include "game/gameplay/missions/AutopilotBrain.h"

#include <algorithm>
#include <cmath>

namespace {

glm::vec2 Ground(glm::vec3 point) {
    return {point.x, point.z};
}

float GroundDistance(glm::vec3 a, glm::vec3 b) {
    return glm::length(Ground(a) - Ground(b));
}

/// Unit direction from `from` to `to`, or zero when they meet.
glm::vec2 Toward(glm::vec2 from, glm::vec2 to) {
    const glm::vec2 d = to - from;
    const float length = glm::length(d);
    return length > 1e-4f ? d / length : glm::vec2(0.0f);
}

bool SamePoint(glm::vec3 a, glm::vec3 b) {
    return glm::length(a - b) < 0.5f;
}

}  // namespace

// ---- Decisions ---------------------------------------------------------------

std::optional<AutopilotTarget> AutopilotBrain::NearestTarget(const AutopilotView& view) {
    std::optional<AutopilotTarget> enemy, point;
    float enemyDistance = 0.0f, pointDistance = 0.0f;
    for (const AutopilotEnemy& e : view.enemies) {
        const float d = glm::length(e.position - view.hero);
        // A brute takes twenty strikes, a street enemy one beam: the street first,
        // unless the brute is already at the hero's side.
        const float cost = e.beamProof && d > kBruteClose ? d + kBruteDetour : d;
        if (!enemy || cost < enemyDistance) {
            enemy = AutopilotTarget{AutopilotTarget::Kind::Enemy, e.position, e.beamProof};
            enemyDistance = cost;
        }
    }
    for (const AutopilotMissionPoint& p : view.missionPoints) {
        if (p.released) continue;
        const float d = glm::length(p.position - view.hero);
        if (!point || d < pointDistance) {
            point = AutopilotTarget{AutopilotTarget::Kind::MissionPoint, p.position};
            pointDistance = d;
        }
    }
    if (!point) return enemy;
    // The last kill ends the level: let every wave out before it.
    if (!enemy || view.enemies.size() <= 1 || pointDistance < enemyDistance) return point;
    return enemy;
}

int AutopilotBrain::CrowdAround(const AutopilotView& view) {
    return static_cast<int>(
        std::count_if(view.enemies.begin(), view.enemies.end(), [&view](const AutopilotEnemy& e) {
            return GroundDistance(e.position, view.hero) <= kCrowdRadius &&
                   std::abs(e.position.y - view.hero.y) <= kStrikeHeight;
        }));
}

float AutopilotBrain::FacingError(const AutopilotView& view, glm::vec3 point) {
    const glm::vec2 to = Toward(Ground(view.hero), Ground(point));
    if (to == glm::vec2(0.0f)) return 0.0f;
    const float cosine = std::clamp(glm::dot(to, view.heroForward), -1.0f, 1.0f);
    return glm::degrees(std::acos(cosine));
}

bool AutopilotBrain::NeedsFlight(const AutopilotView& view, const AutopilotTarget& target,
                                 const AutopilotRoute& route) {
    if (std::abs(target.position.y - view.hero.y) > kRoofRise) return true;
    // A mission point far across the city is flown to: ten times the walking speed.
    if (target.kind == AutopilotTarget::Kind::MissionPoint && route.length > kFlyToPointBeyond)
        return true;
    // The grid moves a goal off a building to the street beside it; a route that
    // still falls short means ground the hero cannot walk to.
    return !route.complete;
}

bool AutopilotBrain::ShouldFire(const AutopilotView& view, const AutopilotTarget& target) {
    if (!view.canFire || target.kind != AutopilotTarget::Kind::Enemy ||
        std::abs(target.position.y - view.hero.y) > kStrikeHeight)
        return false;
    const float d = GroundDistance(target.position, view.hero);
    if (d < kBeamNearest) return false;  // the beam starts inside it
    const float error = FacingError(view, target.position);
    const bool crowd = CrowdAround(view) >= kCrowdSize && d <= kCrowdRadius && error <= kFireFacing;
    // Near, the hero keeps turning to it through the wind-up: a rougher aim will do.
    const float facing = std::max(kBeamFacing, glm::degrees(std::atan(kBeamAimWidth / d)));
    const bool single = !target.beamProof && d <= kBeamReach && error <= facing && view.clearLine &&
                        view.clearLine(target.position);
    return crowd || single;
}

bool AutopilotBrain::ShouldThrow(const AutopilotView& view, const AutopilotTarget& target) {
    if (!view.canThrow || target.kind != AutopilotTarget::Kind::Enemy) return false;
    const float d = GroundDistance(target.position, view.hero);
    return d >= kThrowNearest && d <= kThrowFarthest &&
           std::abs(target.position.y - view.hero.y) <= kStrikeHeight &&
           FacingError(view, target.position) <= kThrowFacing && view.clearLine &&
           view.clearLine(target.position);
}

// ---- One frame -------------------------------------------------------------------

std::optional<AutopilotTarget> AutopilotBrain::ChooseTarget(const AutopilotView& view) {
    if (waitingAt_) {
        const auto here = std::find_if(
            view.missionPoints.begin(), view.missionPoints.end(),
            [this](const AutopilotMissionPoint& p) { return SamePoint(p.position, *waitingAt_); });
        if (here == view.missionPoints.end() || here->released) {
            waitingAt_.reset();
        } else if (view.time - waitingSince_ > kReleaseWait) {
            waitedOut_.push_back(*waitingAt_);  // a point that never lets a wave out
            waitingAt_.reset();
        } else {
            // Its wave comes out around the point: wait for it a beam's stand-off away, on
            // the way the hero came.
            return AutopilotTarget{AutopilotTarget::Kind::MissionPoint, waitFrom_};
        }
    }
    std::optional<AutopilotTarget> target;
    if (waitedOut_.empty()) {
        target = NearestTarget(view);
    } else {
        AutopilotView seen;
        seen.hero = view.hero;
        seen.enemies = view.enemies;
        seen.missionPoints = view.missionPoints;
        for (AutopilotMissionPoint& p : seen.missionPoints)
            for (glm::vec3 out : waitedOut_)
                if (SamePoint(p.position, out)) p.released = true;
        target = NearestTarget(seen);
    }
    if (target && target->kind == AutopilotTarget::Kind::MissionPoint) {
        const float distance = GroundDistance(target->position, view.hero);
        if (distance >= kWaveStandOff || !approachedFrom_ ||
            !SamePoint(approachTarget_, target->position)) {
            approachedFrom_ = view.hero;
            approachTarget_ = target->position;
        }
        if (distance <= kPointReached && std::abs(target->position.y - view.hero.y) <= kRoofRise) {
            waitingAt_ = target->position;
            waitingSince_ = view.time;
            waitFrom_ = *approachedFrom_;
        }
    }
    return target;
}

AutopilotCommand AutopilotBrain::Think(const AutopilotView& view, const RouteFinder& route) {
    AutopilotCommand command;
    target_ = ChooseTarget(view);
    if (!target_) {
        wantsFlight_ = false;
        stuck_ = false;
        progressSince_ = -1.0f;
        command.sink = view.flying;  // nothing to do up there
        return command;
    }
    // The same enemy from frame to frame moves a little; a jump is another target.
    if (!engagedAt_ || glm::length(*engagedAt_ - target_->position) > 3.0f) beamsAtTarget_ = 0;
    engagedAt_ = target_->position;
    const AutopilotRoute way =
        route ? route(target_->position) : AutopilotRoute{Ground(target_->position), true, 0.0f};
    wantsFlight_ = stuck_ || NeedsFlight(view, *target_, way);
    if (view.flying)
        Fly(view, *target_, way, command);
    else if (wantsFlight_)
        TakeOff(view, *target_, command);
    else
        Walk(view, *target_, way, command);
    return command;
}

void AutopilotBrain::WatchProgress(const AutopilotView& view, bool pushing) {
    if (!pushing || view.flying || !view.grounded) {
        progressSince_ = -1.0f;
        return;
    }
    if (progressSince_ < 0.0f || GroundDistance(view.hero, progressFrom_) > kStuckDistance) {
        progressFrom_ = view.hero;
        progressSince_ = view.time;
        return;
    }
    if (view.time - progressSince_ > kStuckTime) {
        stuck_ = true;  // over it, then: the flight ends the stuck watch when it lands
        progressSince_ = -1.0f;
    }
}

void AutopilotBrain::Walk(const AutopilotView& view, const AutopilotTarget& target,
                          const AutopilotRoute& route, AutopilotCommand& command) {
    const float distance = GroundDistance(target.position, view.hero);
    const bool enemy = target.kind == AutopilotTarget::Kind::Enemy;
    // A street enemy in clear sight well within the beam's reach is fought from where the
    // hero stands (farther ones are walked to, the beam fired on the way when it lines up): the
    // beam takes it down from afar, and while the beam is on the hero keeps turning to it, so that
    // the beam sweeps onto it (and whoever stands in the way).
    const bool beamTarget = enemy && !target.beamProof && distance <= kBeamStandOff &&
                            std::abs(target.position.y - view.hero.y) <= kStrikeHeight &&
                            view.clearLine && view.clearLine(target.position) && !BeamGivenUp();
    if (beamTarget || (enemy && distance <= StrikeReach(target) + 1.0f)) {
        Fight(view, target, command);
        return;
    }
    const glm::vec2 hero = Ground(view.hero);
    glm::vec2 way = Toward(hero, route.waypoint);
    if (way == glm::vec2(0.0f)) way = Toward(hero, Ground(target.position));
    const bool atPoint =
        target.kind == AutopilotTarget::Kind::MissionPoint && distance <= kPointReached * 0.5f;
    command.move = atPoint ? glm::vec2(0.0f) : way;
    WatchProgress(view, !atPoint);
    const bool beamReady = view.time - lastFire_ >= kFireEvery;
    if (beamReady && ShouldFire(view, target)) {
        Fire(view, command);
        return;
    }
    if (!beamReady && ShouldThrow(view, target) && view.time - lastThrow_ >= kThrowEvery) {
        command.throwSpinners = true;
        lastThrow_ = view.time;
    }
}

bool AutopilotBrain::BeamGivenUp() const {
    return beamsAtTarget_ >= kBeamTries;
}

void AutopilotBrain::Fire(const AutopilotView& view, AutopilotCommand& command) {
    command.fire = true;
    lastFire_ = view.time;
    ++beamsAtTarget_;
}

float AutopilotBrain::StrikeReach(const AutopilotTarget& target) {
    return target.beamProof ? kBruteReach : kStrikeRange;
}

void AutopilotBrain::Fight(const AutopilotView& view, const AutopilotTarget& target,
                           AutopilotCommand& command) {
    const float distance = GroundDistance(target.position, view.hero);
    const glm::vec2 to = Toward(Ground(view.hero), Ground(target.position));
    const float error = FacingError(view, target.position);
    const float reach = StrikeReach(target);
    const bool inReach = distance <= reach;
    // A street enemy is fought with the beam from where the hero stands; a brute (or one
    // the beam failed) is closed in on.
    const bool beam = !target.beamProof && view.canFire && !BeamGivenUp();
    const bool closeIn = !beam && !inReach;
    // Close in, turn on the spot, or keep still while facing it.
    command.move = closeIn             ? to * 0.6f
                   : error > kAimSlack ? to * (error > kStrikeFacing ? 0.12f : 0.05f)
                                       : glm::vec2(0.0f);
    WatchProgress(view, closeIn);
    const bool beamReady = view.time - lastFire_ >= kFireEvery;
    if (beamReady && ShouldFire(view, target)) {
        Fire(view, command);
        lastStrike_ = view.time;  // the attack's own clip plays first
        return;
    }
    if (!beamReady && ShouldThrow(view, target) && view.time - lastThrow_ >= kThrowEvery) {
        command.throwSpinners = true;
        lastThrow_ = view.time;
        return;
    }
    if (!inReach || error > kStrikeFacing) return;
    if (target.beamProof) {
        // A brute's punch lands a little over half a second after it starts and every hit
        // starts it again: punches quicker than that keep it from ever landing one.
        if (view.time - lastStrike_ >= kBruteStrikeEvery) {
            command.punch = true;
            lastStrike_ = view.time;
        }
        return;
    }
    if (view.time - lastStrike_ >= kStrikeEvery) {
        (nextIsKick_ ? command.kick : command.punch) = true;
        nextIsKick_ = !nextIsKick_;
        lastStrike_ = view.time;
    }
}

void AutopilotBrain::TakeOff(const AutopilotView& view, const AutopilotTarget& target,
                             AutopilotCommand& command) {
    command.move = Toward(Ground(view.hero), Ground(target.position)) * 0.3f;
    if (view.grounded) {
        if (view.time - lastJump_ >= kJumpEvery) {
            command.jump = true;
            lastJump_ = view.time;
        }
    } else if (view.flyButtonShown) {
        command.fly = true;
    }
    progressSince_ = -1.0f;
}

void AutopilotBrain::Fly(const AutopilotView& view, const AutopilotTarget& target,
                         const AutopilotRoute& route, AutopilotCommand& command) {
    const glm::vec2 hero = Ground(view.hero);
    glm::vec2 spot = Ground(target.position);
    if (target.kind == AutopilotTarget::Kind::Enemy) {
        // Beside it on the hero's side (not on its head), also when the hero is over it.
        glm::vec2 side = Toward(spot, hero);
        if (side == glm::vec2(0.0f)) side = {1.0f, 0.0f};
        spot += side * kLandingGap;
    }
    const float gap = glm::length(spot - hero);
    // Straight over when nothing stands in the way, else along the streets; once
    // something stood in the way, over the top of the city until the landing.
    const bool clear = view.clearLine && view.clearLine(target.position);
    flyHigh_ = flyHigh_ || !clear;
    const float cruise =
        flyHigh_ ? kFlyCeiling : std::min(kFlyCeiling, target.position.y + kFlyAbove);
    if (gap > 2.0f) {
        command.rise = view.flyHeight < cruise - 0.3f;
        command.sink = view.flyHeight > cruise + 1.0f && !view.grounded;
        glm::vec2 way = clear ? Toward(hero, spot) : Toward(hero, route.waypoint);
        if (way == glm::vec2(0.0f)) way = Toward(hero, spot);
        // Ten times walking speed while flying: slow down on the way in.
        command.move = way * std::clamp(gap / 25.0f, 0.15f, 1.0f);
    } else {
        command.move = Toward(hero, spot) * 0.05f;
        command.sink = true;  // onto the ground beside the target: flight ends there
        stuck_ = false;
        flyHigh_ = false;
    }
}
