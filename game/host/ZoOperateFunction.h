#pragma once
// ZoOperateFunction: the operate-event receiver, on the object created from
// "Prefabs/ZoOperate" under ClientIdeMessage (it lives as long as the
// receiver). It also keeps the main menu's entrance flags and the default
// pictures of the custom-image requests.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "game/host/ChannelObj.h"
#include "game/host/SpriteRef.h"

class ZoOperateFunction final : public engine::Component {
    ENGINE_COMPONENT(ZoOperateFunction)

public:
    /// Entrance flags from the last channel message (replaced, not edited, by each message).
    EntranceList entranceArr = std::make_shared<std::vector<bool>>();
    /// Default pictures: entry i - 1 serves custom-image index i
    /// (1 start screen, 2 loading screen, 3 main menu). Read them through
    /// CustomizeImg: a named picture is only decoded when it is first asked for.
    std::vector<SpriteRef> customizeImgArr;
    /// Layouts name the default pictures here ("Images/StartBg.png"); each fills
    /// its entry of customizeImgArr the first time it is asked for.
    std::vector<std::string> customizeImgNames;
    engine::Ref<engine::GameObject> LBR;  // template of the lucky-bag-rain panel
    engine::Ref<engine::GameObject> RP;   // template of the random-props panel

    /// How many default pictures there are (custom-image indexes 1..count).
    int CustomizeImgCount() const { return static_cast<int>(customizeImgArr.size()); }
    /// Default picture `index` (1-based), decoded on its first request; nullptr when the
    /// index is outside 1..count or the named picture cannot be loaded.
    SpriteRef CustomizeImg(int index);

    /// Opens a new panel for "Lucky bag rain" or "Random props" (exact case) as a child.
    void AcceptOperate(const std::string& type);

    void VisitFields(engine::FieldVisitor& visitor) override;

protected:
    void Awake() override;

private:
    // Entries of customizeImgArr whose named picture is still to be looked up.
    std::vector<bool> pictureToLoad_;
};
