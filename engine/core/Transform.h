#pragma once
// Transform: position, rotation and scale of a game object relative to its
// parent. World convention: left-handed, +X right, +Y up, +Z forward; angles
// in degrees where they appear as Euler angles (applied Z, then X, then Y).
#include <glm/glm.hpp>
#include <cstdint>
#include <glm/gtc/quaternion.hpp>
#include <string_view>
#include <vector>

namespace engine {

class GameObject;

enum class Space { Self, World };

class Transform {
public:
    explicit Transform(GameObject& owner) : owner_(owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    GameObject& gameObject() const { return owner_; }

    // Local values (relative to the parent).
    glm::vec3 localPosition{0.0f};
    glm::quat localRotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 localScale{1.0f};

    glm::vec3 localEulerAngles() const;
    void SetLocalEulerAngles(const glm::vec3& degrees);

    // World values.
    glm::vec3 position() const;
    void SetPosition(const glm::vec3& world);
    glm::quat rotation() const;
    void SetRotation(const glm::quat& world);
    glm::vec3 eulerAngles() const;
    void SetEulerAngles(const glm::vec3& degrees);
    glm::vec3 lossyScale() const;

    glm::vec3 forward() const;
    glm::vec3 right() const;
    glm::vec3 up() const;
    /// Turns the object so that forward points along `direction` (ignored when zero).
    void SetForward(const glm::vec3& direction);

    glm::mat4 LocalMatrix() const;
    /// Kept from the last call while neither the local values of this transform nor
    /// of its parents changed (the local fields may be written directly, so each call
    /// checks them up the chain instead of rebuilding every matrix).
    glm::mat4 LocalToWorld() const { return glm::mat4(WorldMatrix()); }
    glm::mat4 WorldToLocal() const;
    glm::vec3 TransformPoint(const glm::vec3& local) const;
    glm::vec3 TransformDirection(const glm::vec3& local) const;  // rotation only
    glm::vec3 InverseTransformPoint(const glm::vec3& world) const;
    glm::vec3 InverseTransformDirection(const glm::vec3& world) const;

    void Translate(const glm::vec3& offset, Space space = Space::Self);
    void Rotate(const glm::vec3& eulerDegrees, Space space = Space::Self);
    /// Turns the transform by `degrees` about the world-space `axis` through `point`:
    /// both its position and its orientation turn.
    void RotateAround(const glm::vec3& point, const glm::vec3& axis, float degrees);
    void LookAt(const glm::vec3& worldTarget, const glm::vec3& worldUp = {0.0f, 1.0f, 0.0f});

    // Hierarchy.
    GameObject* parent() const { return parent_; }
    /// Re-parents; with worldPositionStays the world pose is kept, otherwise the local one.
    void SetParent(GameObject* newParent, bool worldPositionStays = true);
    const std::vector<GameObject*>& children() const { return children_; }
    size_t childCount() const { return children_.size(); }
    GameObject* GetChild(size_t index) const;
    /// Finds a direct child by name, or a descendant by a path "a/b/c".
    GameObject* Find(std::string_view path) const;
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsLastSibling();
    void SetAsFirstSibling();
    bool IsChildOf(const GameObject& ancestor) const;
    GameObject* root() const;

    /// Euler angles (degrees, applied Z, X, Y) to a rotation and back.
    static glm::quat EulerToQuat(const glm::vec3& degrees);
    static glm::vec3 QuatToEuler(const glm::quat& rotation);

private:
    friend class GameObject;
    friend class Engine;
    void DetachFromParent();

    /// The world matrix, rebuilt only when a local value here or above changed.
    const glm::mat4x3& WorldMatrix() const;

    /// What the cached world matrix was built from. A rebuild takes a stamp no other one
    /// has had, so a child sees that its parent changed by the stamp alone; a new parent
    /// clears the stamp.
    struct WorldCache {
        uint64_t stamp = 0;  // 0: not built since the last change of parent
        uint64_t parentStamp = 0;
        glm::vec3 position{0.0f};
        glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
        glm::vec3 scale{1.0f};
        glm::mat4x3 matrix{1.0f};  // affine: the row left out is (0, 0, 0, 1)
    };

    GameObject& owner_;
    GameObject* parent_ = nullptr;
    std::vector<GameObject*> children_;
    mutable WorldCache cache_;
};

}  // namespace engine
