/*
 * Computes world poses from local ones and maintains the parent and child links. Only local values
 * are authoritative: world getters combine them up the parent chain, and world setters convert
 * back into the parent's space before storing. Matrices are cached per transform and checked by
 * stamps, so a change in a parent reaches its descendants at their next query. Re-parenting
 * updates both sides of the link and then the owner's active state.
 */
#include "Transform.h"

#include <algorithm>
#include <cstring>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtx/euler_angles.hpp>
#include <glm/gtx/matrix_decompose.hpp>

#include "Engine.h"
#include "GameObject.h"

namespace engine {

namespace {
constexpr glm::vec3 kForward{0.0f, 0.0f, 1.0f};
constexpr glm::vec3 kRight{1.0f, 0.0f, 0.0f};
constexpr glm::vec3 kUp{0.0f, 1.0f, 0.0f};
// Stamps of world-matrix rebuilds, never reused (objects live on the main thread only).
uint64_t g_lastStamp = 0;
}  // namespace

glm::quat Transform::EulerToQuat(const glm::vec3& degrees) {
    const glm::vec3 r = glm::radians(degrees);
    // Quaternion products apply from right to left: Z, then X, then Y. A Y angle of 90 turns +Z to
    // +X.
    return glm::angleAxis(r.y, kUp) * glm::angleAxis(r.x, kRight) * glm::angleAxis(r.z, kForward);
}

glm::vec3 Transform::QuatToEuler(const glm::quat& rotation) {
    float y = 0.0f, x = 0.0f, z = 0.0f;
    // Extracts in the same Y, X, Z order that EulerToQuat multiplies. Several angle triples can
    // describe one rotation, so the result may differ from the angles once set; -90 comes back as
    // 270.
    glm::extractEulerAngleYXZ(glm::mat4_cast(rotation), y, x, z);
    glm::vec3 degrees = glm::degrees(glm::vec3(x, y, z));
    for (int i = 0; i < 3; ++i)
        if (degrees[i] < 0.0f) degrees[i] += 360.0f;  // 0..360 like the editors show
    return degrees;
}

glm::vec3 Transform::localEulerAngles() const {
    return QuatToEuler(localRotation);
}
void Transform::SetLocalEulerAngles(const glm::vec3& degrees) {
    localRotation = EulerToQuat(degrees);
}

glm::mat4 Transform::LocalMatrix() const {
    glm::mat4 m = glm::translate(glm::mat4(1.0f), localPosition);
    m *= glm::mat4_cast(localRotation);
    return glm::scale(m, localScale);
}

const glm::mat4x3& Transform::WorldMatrix() const {
    const Transform* parent = parent_ ? &parent_->transform() : nullptr;
    const glm::mat4x3* parentMatrix = parent ? &parent->WorldMatrix() : nullptr;
    // Read after the parent's WorldMatrix call, which may rebuild and take a new stamp. An earlier
    // read could still match the cached stamp and return a stale matrix.
    const uint64_t parentStamp = parent ? parent->cache_.stamp : 0;
    // Bit for bit: a value written again unchanged keeps the matrix, any other write rebuilds it.
    const bool same = cache_.stamp != 0 && cache_.parentStamp == parentStamp &&
                      std::memcmp(&cache_.position, &localPosition, sizeof localPosition) == 0 &&
                      std::memcmp(&cache_.rotation, &localRotation, sizeof localRotation) == 0 &&
                      std::memcmp(&cache_.scale, &localScale, sizeof localScale) == 0;
    if (same) return cache_.matrix;
    const glm::mat4x3 local(LocalMatrix());
    if (parentMatrix) {
        // The parent's matrix times this one, with the row left out of both (0, 0, 0, 1).
        const glm::mat4x3& p = *parentMatrix;
        // Columns 0 to 2 are directions and column 3 is the translation, so only that one adds the
        // parent's own translation. A child at x = 1 under a parent at x = 10 with scale 2 lands
        // at 2 * 1 + 10 = 12.
        for (int column = 0; column < 4; ++column) {
            const glm::vec3& l = local[column];
            glm::vec3 sum = p[0] * l.x + p[1] * l.y + p[2] * l.z;
            if (column == 3) sum += p[3];
            cache_.matrix[column] = sum;
        }
    } else {
        cache_.matrix = local;
    }
    cache_.position = localPosition;
    cache_.rotation = localRotation;
    cache_.scale = localScale;
    cache_.parentStamp = parentStamp;
    // The new stamp is what makes children rebuild when they are next asked.
    cache_.stamp = ++g_lastStamp;
    return cache_.matrix;
}

glm::mat4 Transform::WorldToLocal() const {
    // A full inverse is needed because scaled and rotated parents can shear the matrix. No scale
    // in the chain may be zero.
    return glm::inverse(LocalToWorld());
}

glm::vec3 Transform::position() const {
    return parent_ ? glm::vec3(parent_->transform().LocalToWorld() * glm::vec4(localPosition, 1.0f))
                   : localPosition;
}

void Transform::SetPosition(const glm::vec3& world) {
    localPosition =
        parent_ ? glm::vec3(parent_->transform().WorldToLocal() * glm::vec4(world, 1.0f)) : world;
}

glm::quat Transform::rotation() const {
    return parent_ ? parent_->transform().rotation() * localRotation : localRotation;
}

void Transform::SetRotation(const glm::quat& world) {
    // World rotation is parent * local, so the parent's inverse goes on the left. Normalizing
    // keeps rounding errors from building up.
    localRotation =
        glm::normalize(parent_ ? glm::inverse(parent_->transform().rotation()) * world : world);
}

glm::vec3 Transform::eulerAngles() const {
    return QuatToEuler(rotation());
}
void Transform::SetEulerAngles(const glm::vec3& degrees) {
    SetRotation(EulerToQuat(degrees));
}

glm::vec3 Transform::lossyScale() const {
    // Multiplies axis by axis and ignores rotations between the levels, so it is exact only when
    // the axes line up.
    return parent_ ? parent_->transform().lossyScale() * localScale : localScale;
}

glm::vec3 Transform::forward() const {
    return rotation() * kForward;
}
glm::vec3 Transform::right() const {
    return rotation() * kRight;
}
glm::vec3 Transform::up() const {
    return rotation() * kUp;
}

void Transform::SetForward(const glm::vec3& direction) {
    if (glm::length(direction) < 1e-6f) return;
    const glm::vec3 dir = glm::normalize(direction);
    // Within about 2.6 degrees of vertical, +Y is nearly parallel to the direction and gives no
    // stable sideways axis, so +Z serves as up.
    const glm::vec3 up = std::abs(glm::dot(dir, kUp)) > 0.999f ? kForward : kUp;
    SetRotation(glm::quatLookAtLH(dir, up));
}

glm::vec3 Transform::TransformPoint(const glm::vec3& local) const {
    return glm::vec3(LocalToWorld() * glm::vec4(local, 1.0f));
}
glm::vec3 Transform::TransformDirection(const glm::vec3& local) const {
    return rotation() * local;
}
glm::vec3 Transform::InverseTransformPoint(const glm::vec3& world) const {
    return glm::vec3(WorldToLocal() * glm::vec4(world, 1.0f));
}
glm::vec3 Transform::InverseTransformDirection(const glm::vec3& world) const {
    return glm::inverse(rotation()) * world;
}

void Transform::Translate(const glm::vec3& offset, Space space) {
    // A Self offset is rotated but not scaled: one unit forward is one world unit at any scale.
    SetPosition(position() + (space == Space::Self ? TransformDirection(offset) : offset));
}

void Transform::Rotate(const glm::vec3& eulerDegrees, Space space) {
    const glm::quat delta = EulerToQuat(eulerDegrees);
    // Multiplying on the right turns about the object's own axes; on the left, about the world's.
    if (space == Space::Self)
        localRotation = glm::normalize(localRotation * delta);
    else
        SetRotation(delta * rotation());
}

void Transform::RotateAround(const glm::vec3& point, const glm::vec3& axis, float degrees) {
    const glm::quat delta = glm::angleAxis(glm::radians(degrees), glm::normalize(axis));
    // The offset from the point is turned and added back: (0, 0, 1) turned 90 degrees about +Y
    // through the origin becomes (1, 0, 0). The axis must not be zero, as it is normalized.
    SetPosition(point + delta * (position() - point));
    SetRotation(delta * rotation());
}

void Transform::LookAt(const glm::vec3& worldTarget, const glm::vec3& worldUp) {
    const glm::vec3 direction = worldTarget - position();
    // A target at the object's own position gives no direction, so the rotation stays.
    if (glm::length(direction) < 1e-6f) return;
    const glm::vec3 dir = glm::normalize(direction);
    const glm::vec3 up =
        std::abs(glm::dot(dir, glm::normalize(worldUp))) > 0.999f ? kForward : worldUp;
    SetRotation(glm::quatLookAtLH(dir, up));
}

GameObject* Transform::GetChild(size_t index) const {
    return index < children_.size() ? children_[index] : nullptr;
}

GameObject* Transform::Find(std::string_view path) const {
    const size_t slash = path.find('/');
    const std::string_view head = path.substr(0, slash);
    for (GameObject* child : children_) {
        if (child->name != head) continue;
        if (slash == std::string_view::npos) return child;
        // A failed branch does not end the search: if the first child "a" has no "b", the path
        // "a/b" goes on to the next child named "a".
        if (GameObject* found = child->transform().Find(path.substr(slash + 1))) return found;
    }
    return nullptr;
}

int Transform::GetSiblingIndex() const {
    if (!parent_) return 0;
    const auto& siblings = parent_->transform().children_;
    return static_cast<int>(std::find(siblings.begin(), siblings.end(), &owner_) -
                            siblings.begin());
}

void Transform::SetSiblingIndex(int index) {
    if (!parent_) return;
    auto& siblings = parent_->transform().children_;
    // Relies on the owner being in its parent's list whenever parent_ is set. The index counts
    // places after the removal: in A, B, C, moving A to 1 gives B, A, C.
    siblings.erase(std::find(siblings.begin(), siblings.end(), &owner_));
    index = std::clamp(index, 0, static_cast<int>(siblings.size()));
    siblings.insert(siblings.begin() + index, &owner_);
}

void Transform::SetAsLastSibling() {
    // Far beyond any real list; the clamp turns it into the end.
    SetSiblingIndex(1 << 30);
}
void Transform::SetAsFirstSibling() {
    SetSiblingIndex(0);
}

bool Transform::IsChildOf(const GameObject& ancestor) const {
    // Starts at the owner, so an object counts as its own child. SetParent relies on this to
    // refuse an object as its own parent.
    for (const GameObject* at = &owner_; at; at = at->transform().parent())
        if (at == &ancestor) return true;
    return false;
}

GameObject* Transform::root() const {
    GameObject* at = &owner_;
    while (at->transform().parent()) at = at->transform().parent();
    return at;
}

// Local values stay as they are, so the world pose can jump; SetParent restores it when asked.
void Transform::DetachFromParent() {
    if (!parent_) return;
    auto& siblings = parent_->transform().children_;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), &owner_), siblings.end());
    parent_ = nullptr;
    cache_.stamp = 0;
    owner_.RefreshActiveInHierarchy();
}

void Transform::SetParent(GameObject* newParent, bool worldPositionStays) {
    if (newParent == parent_) return;
    if (newParent && newParent->transform().IsChildOf(owner_)) return;  // would make a cycle
    // The active state and world pose are read before detaching, while they still reflect the old
    // parent.
    const bool wasActive = owner_.activeInHierarchy();
    const glm::vec3 worldPosition = position();
    const glm::quat worldRotation = rotation();
    const glm::vec3 worldScale = lossyScale();
    DetachFromParent();
    parent_ = newParent;
    cache_.stamp = 0;
    if (newParent) newParent->transform().children_.push_back(&owner_);
    // Runs after parent_ is set, because the world setters convert through the new parent.
    if (worldPositionStays) {
        SetPosition(worldPosition);
        SetRotation(worldRotation);
        const glm::vec3 parentScale = parent_ ? parent_->transform().lossyScale() : glm::vec3(1.0f);
        // The floor of 1e-6 avoids dividing by zero and the sign is put back afterwards: world
        // scale 6 under a parent scale of -2 gives -3.
        localScale =
            worldScale / glm::max(glm::abs(parentScale), glm::vec3(1e-6f)) * glm::sign(parentScale);
    }
    owner_.RefreshActiveInHierarchy();
    if (owner_.inWorld()) owner_.engine().OnActiveChanged(owner_, wasActive);
}

}  // namespace engine
