#pragma once
// An engine run with the test host installed, the two templates the receiver
// creates ("Prefabs/DPrivacyPolicy", "Prefabs/ZoOperate" with three default
// pictures) and helpers to create the receiver and deliver answers.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/ui/Sprite.h"
#include "game/host/ClientIdeMessage.h"
#include "game/host/ZoOperateFunction.h"
#include "hosts/test/TestHost.h"

class BridgeFixture : public ::testing::Test {
protected:
    BridgeFixture() {
        engine::Log::SetStderrEnabled(false);
        for (const char* name : {"start", "loading", "menu"})
            defaultPictures_.push_back(
                engine::ui::MakeSprite(name, std::make_shared<engine::PixelImage>(4, 4)));
        engine_.resources().RegisterTemplate("Prefabs/DPrivacyPolicy", [](engine::Engine& e) {
            return e.CreateTemplate("DPrivacyPolicy");
        });
        engine_.resources().RegisterTemplate("Prefabs/ZoOperate", [this](engine::Engine& e) {
            engine::GameObject* root = e.CreateTemplate("ZoOperate");
            root->AddComponent<ZoOperateFunction>()->customizeImgArr = defaultPictures_;
            return root;
        });
    }

    /// The receiver on its persistent object "ClientIdeMessage".
    ClientIdeMessage* CreateReceiver() {
        return engine_.CreateGameObject("ClientIdeMessage")->AddComponent<ClientIdeMessage>();
    }
    /// One frame: answers sent so far are delivered.
    void Frame() { engine_.RunFrame(1.0 / 60.0); }
    /// The host answers and the next frame delivers it.
    void Answer(const std::string& method, const std::string& argument) {
        host_->Answer(method, argument);
        Frame();
    }
    ZoOperateFunction* Operate() {
        engine::GameObject* receiver = engine_.Find("ClientIdeMessage");
        return receiver ? receiver->GetComponentInChildren<ZoOperateFunction>(true) : nullptr;
    }

    engine::Engine engine_;
    std::shared_ptr<TestHost> host_ = TestHost::Install(engine_);
    std::vector<SpriteRef> defaultPictures_;
};
