#pragma once
// An engine run with the test host and the receiver on its persistent object,
// as the game has it once the first scene is up. One run serves every input
// (building one per input would cost most of the time); Rearm() gives each
// waiting queue one request, so answers reach their callbacks.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/ui/Sprite.h"
#include "game/host/ClientIdeMessage.h"
#include "game/host/ZoOperateFunction.h"
#include "hosts/test/TestHost.h"

class ReceiverWorld {
public:
    ReceiverWorld() {
        engine::Log::SetStderrEnabled(false);
        for (const char* name : {"start", "loading", "menu"})
            pictures_.push_back(
                engine::ui::MakeSprite(name, std::make_shared<engine::PixelImage>(4, 4)));
        engine_.resources().RegisterTemplate("Prefabs/DPrivacyPolicy", [](engine::Engine& e) {
            return e.CreateTemplate("DPrivacyPolicy");
        });
        engine_.resources().RegisterTemplate("Prefabs/ZoOperate", [this](engine::Engine& e) {
            engine::GameObject* root = e.CreateTemplate("ZoOperate");
            root->AddComponent<ZoOperateFunction>()->customizeImgArr = pictures_;
            return root;
        });
        receiver_ = engine_.CreateGameObject("ClientIdeMessage")->AddComponent<ClientIdeMessage>();
        engine_.RunFrame(1.0 / 60.0);
    }

    /// The run every input of this process shares, re-armed.
    static ReceiverWorld& Shared() {
        static ReceiverWorld world;
        world.Rearm();
        return world;
    }

    void Rearm() {
        answers = 0;
        receiver_->Action = [this](bool) { ++answers; };
        receiver_->ActionBool.assign(1, [this](bool) { ++answers; });
        receiver_->ActionCh.assign(1, [this](const ChannelObj&) { ++answers; });
        receiver_->ActionIMG.assign(1, [this](const SpriteRef&) { ++answers; });
        receiver_->ActionRpkAd.assign(1, [this](const RpkADInfo&) { ++answers; });
        receiver_->ActionString = [this](const std::string&) { ++answers; };
    }

    ClientIdeMessage& receiver() { return *receiver_; }
    engine::Engine& engine() { return engine_; }
    /// Delivers through the engine's message path, as a host does, and runs the frame.
    void Deliver(const std::string& method, const std::string& argument) {
        host_->Answer(method, argument);
        engine_.RunFrame(1.0 / 60.0);
    }
    int answers = 0;

private:
    engine::Engine engine_;
    std::shared_ptr<TestHost> host_ = TestHost::Install(engine_);
    std::vector<SpriteRef> pictures_;
    ClientIdeMessage* receiver_ = nullptr;
};
