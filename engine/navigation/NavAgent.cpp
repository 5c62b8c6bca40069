/*
 * Walks one agent along the corners of a planned path. SetDestination fills path_ and restarts
 * nextCorner_; Step then advances that index, blends the direction to the corner with Avoidance,
 * ramps the speed and hands the displacement to MoveWithin, which may shorten or bend it. The
 * velocity is measured afterwards from the ground really covered, so an agent held by a wall loses
 * its speed. While hasPath_ is true, path_ must hold at least one corner, because the corners are
 * read without a check.
 */
#include "NavAgent.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "NavigationWorld.h"

namespace engine {

namespace {

constexpr float kArrived = 1e-3f;    // metres: close enough to count as there
constexpr float kSeparation = 1.5f;  // weight of the push away from close agents
constexpr float kSidestep = 1.0f;    // weight of the step aside from an agent ahead
constexpr float kComfort = 1.5f;     // agents start pushing apart at this × their radii
constexpr float kLookAhead = 1.0f;   // seconds of travel checked for agents ahead
constexpr float kAnyCost = std::numeric_limits<float>::max();

float LengthOf(glm::vec2 v) {
    return std::sqrt(glm::dot(v, v));
}

// Takes the shorter way round. From 350 to 10 the fmod sees 200, so delta is 20; with maxStep 5
// the result is 355. A target in -180..180 and a current in 0..360 keep the first sum from going
// negative.
float TurnTowards(float current, float target, float maxStep) {
    float delta = std::fmod(target - current + 540.0f, 360.0f) - 180.0f;
    delta = std::clamp(delta, -maxStep, maxStep);
    return std::fmod(current + delta + 360.0f, 360.0f);
}

}  // namespace

bool NavAgent::SetDestination(NavigationWorld& world, glm::vec2 destination) {
    const NavGrid& grid = world.grid();
    // A small move of the target only shifts the last corner. planned_ stays as it is on this
    // shortcut, so many small moves add up until they reach a cell and cause a full search.
    if (hasPath_ && path_.complete && path_.corners.size() >= 2 &&
        LengthOf(destination - planned_) < grid.cellSize()) {
        const std::optional<glm::vec2> end =
            grid.NearestWalkable(destination, settings.areaMask, grid.cellSize());
        // Only the leg into the final corner changes, so it alone is tested again; nextCorner_
        // stays valid because the number of corners is the same.
        const glm::vec2 legStart = path_.corners[path_.corners.size() - 2];
        if (end && grid.SegmentWalkable(legStart, *end, settings.areaMask, kAnyCost)) {
            path_.corners.back() = *end;
            destination_ = *end;
            return true;
        }
    }
    planned_ = destination;
    hasPath_ = world.FindPath(position, destination, settings.areaMask, path_);
    nextCorner_ = 0;
    destination_ = hasPath_ ? path_.corners.back() : position;
    return hasPath_;
}

// Leaves velocity alone, so later Steps slow the agent down at its acceleration instead of
// stopping it dead.
void NavAgent::ResetPath() {
    hasPath_ = false;
    path_.corners.clear();
    nextCorner_ = 0;
}

void NavAgent::Warp(glm::vec2 point) {
    position = point;
    velocity = glm::vec2(0.0f);
    ResetPath();
}

// Adds the straight line to the next corner and the legs after it; corners already passed do not
// count.
float NavAgent::remainingDistance() const {
    if (!hasPath_) return 0.0f;
    float remaining = LengthOf(path_.corners[nextCorner_] - position);
    for (size_t i = nextCorner_ + 1; i < path_.corners.size(); ++i)
        remaining += LengthOf(path_.corners[i] - path_.corners[i - 1]);
    return remaining;
}

// Returns a steering offset in units of top speed, which Step multiplies by maxSpeed. heading must
// have length 1, since the dot products with it are read as metres.
glm::vec2 NavAgent::Avoidance(glm::vec2 heading, const NavigationWorld& world) const {
    const glm::vec2 right(heading.y, -heading.x);
    glm::vec2 steer(0.0f);
    for (const NavAgent* other : world.agents()) {
        if (other == this) continue;
        const glm::vec2 offset = other->position - position;
        const float distance = LengthOf(offset);
        const float contact = settings.radius + other->settings.radius;
        const float comfort = contact * kComfort;
        // The offset has no usable direction here, and dividing by distance could divide by zero.
        if (distance < 1e-4f) {
            steer += right * kSeparation;  // standing on each other: any way out
            continue;
        }
        const glm::vec2 toward = offset / distance;
        // The push grows as the gap closes: with two radii of 0.5, comfort is 1.5, and at 0.75
        // metres the push is 0.5 * 1.5 = 0.75.
        if (distance < comfort) steer -= toward * ((comfort - distance) / comfort) * kSeparation;

        // Someone ahead on a collision course: step away from their side (to the
        // right when dead ahead); both walkers of a head-on pair thus part ways.
        const float ahead = glm::dot(offset, heading);
        // At speed 3.5 with a contact distance of 1 this is 4.5 metres; someone 2.25 metres ahead
        // then gives half of the full sidestep.
        const float lookAhead = std::max(settings.speed, 1.0f) * kLookAhead + contact;
        const float lateral = glm::dot(offset, right);
        const bool closing = glm::dot(velocity - other->velocity, toward) > 0.0f;
        if (ahead > 0.0f && ahead < lookAhead && std::abs(lateral) < contact && closing) {
            const float side = lateral > 0.0f ? -1.0f : 1.0f;
            steer += right * side * (1.0f - ahead / lookAhead) * kSidestep;
        }
    }
    return steer;
}

void NavAgent::MoveWithin(const NavGrid& grid, glm::vec2 step) {
    const float length = LengthOf(step);
    // Pieces of at most half a cell keep a long step from jumping over a whole blocked cell. With
    // 1 metre cells, a step of 1.2 becomes three pieces of 0.4.
    const int pieces = std::max(1, static_cast<int>(std::ceil(length / (grid.cellSize() * 0.5f))));
    const glm::vec2 piece = step / static_cast<float>(pieces);
    for (int i = 0; i < pieces; ++i) {
        // If the whole piece is blocked, its x part is tried alone, then its z part, which lets
        // the agent slide along a wall. When both fail, the rest of the step is dropped.
        const glm::vec2 target = position + piece;
        // An agent standing off its areas may walk anywhere, so it can get back on them.
        if (!grid.WalkableAt(position, settings.areaMask) ||
            grid.WalkableAt(target, settings.areaMask))
            position = target;
        else if (grid.WalkableAt(glm::vec2(target.x, position.y), settings.areaMask))
            position.x = target.x;
        else if (grid.WalkableAt(glm::vec2(position.x, target.y), settings.areaMask))
            position.y = target.y;
        else
            return;
    }
}

void NavAgent::Step(float deltaSeconds, const NavigationWorld& world) {
    // Also protects the division by deltaSeconds that yields the velocity.
    if (deltaSeconds <= 0.0f) return;
    const float maxSpeed = std::max(settings.speed, 0.0f);
    const float speedChange = std::max(settings.acceleration, 0.0f) * deltaSeconds;

    glm::vec2 desired(0.0f);
    float remaining = 0.0f;
    const bool following = hasPath_ && !isStopped;
    if (following) {
        // A corner counts as reached within one step's travel, or 0.1 metres if that is more, so a
        // fast agent does not overshoot it and turn back. The last corner is never skipped.
        const float reach = std::max(0.1f, maxSpeed * deltaSeconds);
        while (nextCorner_ + 1 < path_.corners.size() &&
               LengthOf(path_.corners[nextCorner_] - position) <= reach)
            ++nextCorner_;
        remaining = remainingDistance();
        const glm::vec2 toCorner = path_.corners[nextCorner_] - position;
        const float toCornerLength = LengthOf(toCorner);
        const float left = remaining - settings.stoppingDistance;
        if (left > kArrived && toCornerLength > 1e-5f) {
            float wanted = maxSpeed;
            // The highest speed from which the agent can still stop within left: acceleration 8
            // and 0.25 metres give sqrt(4) = 2 metres per second.
            if (settings.autoBraking)
                wanted = std::min(wanted,
                                  std::sqrt(2.0f * std::max(settings.acceleration, 0.0f) * left));
            desired = toCorner / toCornerLength * wanted;
            desired += Avoidance(toCorner / toCornerLength, world) * maxSpeed;
            const float desiredLength = LengthOf(desired);
            if (desiredLength > maxSpeed) desired *= maxSpeed / desiredLength;
        }
    }

    const float currentSpeed = LengthOf(velocity);
    const float wantedSpeed = LengthOf(desired);
    // Only the size of the velocity is ramped; its direction follows desired at once. With nothing
    // desired, the old direction is kept and the agent brakes in a straight line.
    const float newSpeed =
        currentSpeed + std::clamp(wantedSpeed - currentSpeed, -speedChange, speedChange);
    glm::vec2 direction(0.0f);
    if (wantedSpeed > 1e-6f)
        direction = desired / wantedSpeed;
    else if (currentSpeed > 1e-6f)
        direction = velocity / currentSpeed;
    glm::vec2 step = direction * newSpeed * deltaSeconds;

    // Never run past the stopping point of the last leg.
    if (following && nextCorner_ + 1 == path_.corners.size()) {
        // Without autoBraking this cap is what ends the walk at the stopping distance. Once inside
        // that distance it is 0, and the agent halts at once.
        const float allowed = std::max(0.0f, remaining - settings.stoppingDistance);
        const float stepLength = LengthOf(step);
        if (stepLength > allowed) step *= allowed / stepLength;
    }

    const glm::vec2 before = position;
    MoveWithin(world.grid(), step);
    velocity = (position - before) / deltaSeconds;

    // Below this speed the direction is too unsteady to face. x comes first in atan2 because yaw 0
    // is +Z, so a velocity of (1, 0) gives 90.
    if (LengthOf(velocity) > 0.05f) {
        const float facing = glm::degrees(std::atan2(velocity.x, velocity.y));
        yawDegrees = TurnTowards(yawDegrees, facing, settings.angularSpeed * deltaSeconds);
    }
}

}  // namespace engine
