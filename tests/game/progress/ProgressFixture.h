/*
 * Gives each test a fresh engine whose saves stay in memory and whose time moves only when the
 * test moves it, with separate access to live and saved settings.
 */
#pragma once
// An engine run with in-memory settings and a hand-driven wall clock.
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Engine.h"
#include "game/progress/BrawnManager.h"
#include "game/progress/WallClock.h"

class ProgressFixture : public ::testing::Test {
protected:
    ProgressFixture() {
        engine::Log::SetStderrEnabled(false);
        auto storage = std::make_unique<engine::MemorySettingsStorage>();
        // Taken before the move: engine_ owns the storage afterwards, and this pointer is valid
        // only as long as engine_ keeps it.
        storage_ = storage.get();
        engine_.SetSettingsStorage(std::move(storage));
        WallClock::Install(engine_, clock_);
    }

    BrawnManager& store() { return BrawnManager::Instance(); }
    engine::Settings& settings() { return engine_.settings(); }
    /// What a fresh process would read: the last saved document.
    engine::Settings Saved() const {
        auto copy = std::make_unique<engine::MemorySettingsStorage>();
        // Copies the saved text, so unsaved changes in settings() do not appear.
        copy->document = storage_->document;
        return engine::Settings(std::move(copy));
    }

    engine::Engine engine_;
    engine::MemorySettingsStorage* storage_ = nullptr;
    std::shared_ptr<ManualWallClock> clock_ =
        std::make_shared<ManualWallClock>(LocalDateTime{2024, 5, 1, 12, 0, 0});
};
