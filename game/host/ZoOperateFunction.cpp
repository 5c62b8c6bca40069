/*
 * Opens panels for operate events and serves the default pictures by index. Awake only sizes the
 * picture list; CustomizeImg does each lookup on demand.
 */
#include "game/host/ZoOperateFunction.h"

#include "engine/core/Engine.h"
#include "engine/ui/UiSystem.h"
#include "game/host/ZoOperate.h"

void ZoOperateFunction::AcceptOperate(const std::string& type) {
    engine::Log::Info("接收到类型" + type + ",请求显示");
    engine::GameObject* panel = nullptr;
    if (type == ZoOperate::LBR) {
        engine::Log::Info("福袋雨事件处理");
        if (LBR) panel = engine().Instantiate(*LBR, &gameObject(), false);
    } else if (type == ZoOperate::RP) {
        engine::Log::Info("随机道具事件处理");
        if (RP) panel = engine().Instantiate(*RP, &gameObject(), false);
    }
    // An unknown type or an unset template leaves `panel` null, and nothing opens.
    if (panel) panel->SetActive(true);
}

// The pictures are large (a screen's background each) and most runs need one or
// none of them, so waking up only makes room for them.
void ZoOperateFunction::Awake() {
    // Without names the list stays untouched, so pictures put there directly are served as they
    // are.
    if (customizeImgNames.empty()) return;
    if (!engine::ui::Find(engine())) {
        engine::Log::Warn("ZoOperateFunction: no UI, default pictures not loaded");
        return;
    }
    customizeImgArr.assign(customizeImgNames.size(), nullptr);
    pictureToLoad_.assign(customizeImgNames.size(), true);
}

SpriteRef ZoOperateFunction::CustomizeImg(int index) {
    if (index < 1 || index > CustomizeImgCount()) return nullptr;
    // Indexes start at 1: index 3 reads entry 2.
    const size_t at = static_cast<size_t>(index - 1);
    if (at < pictureToLoad_.size() && pictureToLoad_[at]) {
        // Cleared before the lookup, so each name is tried once; after a failed try the entry
        // stays null and later requests return null without searching again.
        pictureToLoad_[at] = false;
        if (engine::ui::UiSystem* ui = engine::ui::Find(engine()))
            customizeImgArr[at] = ui->sprites().Find(customizeImgNames[at]);
    }
    return customizeImgArr[at];
}

void ZoOperateFunction::VisitFields(engine::FieldVisitor& visitor) {
    visitor.Field("customizeImgNames", customizeImgNames);
    visitor.Field("LBR", LBR);
    visitor.Field("RP", RP);
}
