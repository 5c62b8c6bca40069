#pragma once
// A component that writes every callback it receives into a shared journal,
// so tests can check the order the engine calls things in.
#include <string>
#include <vector>

#include "engine/core/Engine.h"

namespace test {

struct Journal {
    std::vector<std::string> entries;
    void Add(const std::string& who, const char* what) { entries.push_back(who + "." + what); }
    int Count(const std::string& entry) const {
        int n = 0;
        for (const auto& e : entries) n += (e == entry);
        return n;
    }
    void Clear() { entries.clear(); }
};

class Recorder : public engine::Component {
    ENGINE_COMPONENT(Recorder)
    Recorder(Journal* journal, std::string id) : journal_(journal), id_(std::move(id)) {}
    /// Fixed steps depend on frame lengths; most tests leave them out of the journal.
    bool recordFixedUpdate = false;

protected:
    void Awake() override { journal_->Add(id_, "Awake"); }
    void OnEnable() override { journal_->Add(id_, "OnEnable"); }
    void Start() override { journal_->Add(id_, "Start"); }
    void Update() override { journal_->Add(id_, "Update"); }
    void LateUpdate() override { journal_->Add(id_, "LateUpdate"); }
    void FixedUpdate() override {
        if (recordFixedUpdate) journal_->Add(id_, "FixedUpdate");
    }
    void OnDisable() override { journal_->Add(id_, "OnDisable"); }
    void OnDestroy() override { journal_->Add(id_, "OnDestroy"); }

private:
    Journal* journal_;
    std::string id_;
};

}  // namespace test
