/*
 * Ties the UI to an engine run: it registers canvases, sizes their content and rebuilds the draw
 * list in the render phase. Canvases are filtered and sorted afresh on each request, so changes to
 * activity or sort order need no notification. Install makes the system reachable as a service and
 * lets resources be built from layouts.
 */
#include "UiSystem.h"

#include <algorithm>

#include "Canvas.h"
#include "ContentSizeFitter.h"
#include "EventSystem.h"
#include "Graphic.h"
#include "Mask.h"
#include "engine/core/Log.h"
#include "internal/CanvasWalker.h"

namespace engine::ui {

// EventSystem receives *this while the members declared after eventSystem_ do not exist yet, so
// its constructor must not use them.
UiSystem::UiSystem(Engine& engine)
    : engine_(engine),
      eventSystem_(std::make_shared<EventSystem>(*this)),
      measurer_(std::make_shared<ApproximateTextMeasurer>()) {
    sprites_.AddBuiltIns();
    sprites_.SetContentReader(
        [&engine](std::string_view path) { return engine.resources().ReadContentFile(path); });
    renderSystem_ = engine_.AddSystem(FramePhase::Render, system_order::kUiDrawList,
                                      [this] { BuildDrawList(); });
}

void UiSystem::SetTextVariantPicker(TextVariantPicker picker) {
    // An empty picker is replaced here because PickText calls picker_ without checking it.
    picker_ = picker ? std::move(picker) : TextVariantPicker(PickFirstVariant);
}

std::string UiSystem::PickText(const TextVariants& variants) const {
    std::string chosen, problem;
    if (picker_(variants, chosen, problem)) return chosen;
    return variants.empty() ? std::string() : variants.front().text;
}

UiSystem::~UiSystem() {
    // The render callback captures this, so it must be removed before the object goes away.
    engine_.RemoveSystem(renderSystem_);
}

void UiSystem::SetTextMeasurer(std::shared_ptr<const TextMeasurer> measurer) {
    measurer_ = measurer ? std::move(measurer) : std::make_shared<ApproximateTextMeasurer>();
}

std::vector<Canvas*> UiSystem::canvases() const {
    std::vector<Canvas*> active;
    for (const CanvasEntry& entry : canvases_) {
        Canvas* canvas = entry.canvas.get();
        if (canvas && canvas->IsActiveAndEnabled() && canvas->IsRootCanvas())
            active.push_back(canvas);
    }
    // The sort must be stable: canvases with equal sortOrder keep the order in which they were
    // registered.
    std::stable_sort(active.begin(), active.end(),
                     [](const Canvas* a, const Canvas* b) { return a->sortOrder < b->sortOrder; });
    return active;
}

void UiSystem::RegisterCanvas(Canvas& canvas) {
    for (const CanvasEntry& entry : canvases_)
        if (entry.canvas.get() == &canvas) return;
    canvases_.push_back({Ref<Canvas>(&canvas), nextSerial_++});
}

void UiSystem::UnregisterCanvas(Canvas& canvas) {
    // Also clears out entries whose canvas no longer exists.
    std::erase_if(canvases_,
                  [&](const CanvasEntry& e) { return !e.canvas || e.canvas.get() == &canvas; });
}

void UiSystem::RefreshLayout() {
    std::vector<ContentSizeFitter*> fitters;
    for (Canvas* canvas : canvases())
        WalkCanvas(*canvas, [&](const ElementVisit& visit) {
            for (ContentSizeFitter* fitter : visit.object.GetComponents<ContentSizeFitter>())
                if (fitter->enabled()) fitters.push_back(fitter);
        });
    // Applied only after all the walks, so no element is resized while frames are still being
    // computed.
    for (ContentSizeFitter* fitter : fitters) fitter->Apply();  // parents first
}

void UiSystem::BuildDrawList() {
    // Must come first, since the frames passed to Draw depend on the sizes set here.
    RefreshLayout();
    drawList_.Clear();
    for (Canvas* canvas : canvases()) {
        WalkCanvas(*canvas, [&](const ElementVisit& visit) {
            if (const Mask* mask = visit.object.GetComponent<Mask>();
                mask && mask->enabled() && !mask->showMaskGraphic)
                return;
            for (const Graphic* graphic : visit.object.GetComponents<Graphic>()) {
                if (!graphic->enabled()) continue;
                DrawContext context{drawList_, visit.frame, visit.groups.alpha, visit.clip, *this};
                graphic->Draw(context);
            }
        });
    }
    drawListReady_.Invoke(drawList_);
}

// The returned reference outlives the local pointer because the engine holds the system as a
// service.
UiSystem& Install(Engine& engine) {
    if (UiSystem* existing = engine.Service<UiSystem>()) return *existing;
    auto ui = std::make_shared<UiSystem>(engine);
    engine.Provide<UiSystem>(ui);
    engine.Provide<EventSystem>(ui->sharedEventSystem());
    engine.resources().AddTemplateProvider(
        [](Engine& owner, const std::string& path) -> GameObject* {
            UiSystem* system = owner.Service<UiSystem>();
            // Returning nullptr declines paths that do not belong to a layout.
            if (!system || LayoutLoader::FileForResource(path).empty()) return nullptr;
            LayoutResult built = system->layouts().BuildResource(path);
            if (!built.ok() && !built.error.empty()) Log::Error(built.error);
            return built.root;
        });
    return *ui;
}

UiSystem* Find(Engine& engine) {
    return engine.Service<UiSystem>();
}

}  // namespace engine::ui
