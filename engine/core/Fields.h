#pragma once
// FieldVisitor: a component's list of named fields, written once in
// VisitFields and used by layout/scene loaders (bind by name) and by
// Instantiate (remap references into the copied hierarchy).
#include <cstddef>
#include <functional>
#include <glm/glm.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "Object.h"

namespace engine {

/// A list of handles seen through a type-erased window.
class RefListView {
public:
    virtual ~RefListView() = default;
    virtual size_t Size() const = 0;
    virtual void Resize(size_t count) = 0;
    virtual RefBase& At(size_t index) = 0;
};

class FieldVisitor {
public:
    virtual ~FieldVisitor() = default;
    virtual void Field(std::string_view name, bool& value) = 0;
    virtual void Field(std::string_view name, int& value) = 0;
    virtual void Field(std::string_view name, float& value) = 0;
    virtual void Field(std::string_view name, std::string& value) = 0;
    virtual void Field(std::string_view name, glm::vec2& value) = 0;
    virtual void Field(std::string_view name, glm::vec3& value) = 0;
    virtual void Field(std::string_view name, glm::vec4& value) = 0;  // colours: r, g, b, a in 0..1
    virtual void Field(std::string_view name, RefBase& value) = 0;
    virtual void Field(std::string_view name, RefListView& values) = 0;
    virtual void Field(std::string_view name, std::vector<int>& values) = 0;
    virtual void Field(std::string_view name, std::vector<float>& values) = 0;
    virtual void Field(std::string_view name, std::vector<std::string>& values) = 0;

    /// Convenience for std::vector<Ref<T>> fields.
    template <class T>
    void Field(std::string_view name, std::vector<Ref<T>>& list) {
        class View final : public RefListView {
        public:
            explicit View(std::vector<Ref<T>>& l) : list_(l) {}
            size_t Size() const override { return list_.size(); }
            void Resize(size_t count) override { list_.resize(count); }
            RefBase& At(size_t index) override { return list_[index]; }

        private:
            std::vector<Ref<T>>& list_;
        };
        View view(list);
        Field(name, static_cast<RefListView&>(view));
    }
};

/// A visitor that ignores every kind except handles; derive and override what you need.
class RefFieldVisitor : public FieldVisitor {
public:
    void Field(std::string_view, bool&) override {}
    void Field(std::string_view, int&) override {}
    void Field(std::string_view, float&) override {}
    void Field(std::string_view, std::string&) override {}
    void Field(std::string_view, glm::vec2&) override {}
    void Field(std::string_view, glm::vec3&) override {}
    void Field(std::string_view, glm::vec4&) override {}
    void Field(std::string_view, std::vector<int>&) override {}
    void Field(std::string_view, std::vector<float>&) override {}
    void Field(std::string_view, std::vector<std::string>&) override {}
    using FieldVisitor::Field;
};

}  // namespace engine
