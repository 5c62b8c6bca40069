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
    if (panel) panel->SetActive(true);
}

void ZoOperateFunction::Awake() {
    if (customizeImgNames.empty()) return;
    engine::ui::UiSystem* ui = engine::ui::Find(engine());
    if (!ui) {
        engine::Log::Warn("ZoOperateFunction: no UI, default pictures not loaded");
        return;
    }
    customizeImgArr.clear();
    for (const std::string& name : customizeImgNames)
        customizeImgArr.push_back(ui->sprites().Find(name));
}

void ZoOperateFunction::VisitFields(engine::FieldVisitor& visitor) {
    visitor.Field("customizeImgNames", customizeImgNames);
    visitor.Field("LBR", LBR);
    visitor.Field("RP", RP);
}
