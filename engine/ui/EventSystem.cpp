/*
 * Finds what lies under a screen point and which input module is current. RaycastAll gathers
 * elements canvas by canvas, filters them by group, clip, graphic and shape, then sorts them
 * topmost first. AddModule and RemoveModule keep a list whose order decides the current module;
 * input() and IsPointerOverGameObject ask that module, and fall back to the engine's input or
 * false when there is none.
 */
#include "EventSystem.h"

#include <algorithm>

#include "Canvas.h"
#include "Graphic.h"
#include "GraphicRaycaster.h"
#include "InputModule.h"
#include "UiSystem.h"
#include "internal/CanvasWalker.h"

namespace engine::ui {

EventSystem::EventSystem(UiSystem& ui) : ui_(ui) {}
EventSystem::~EventSystem() = default;

std::vector<RaycastResult> EventSystem::RaycastAll(glm::vec2 screenPoint) const {
    struct Hit {
        RaycastResult result;
        size_t canvasIndex;
    };
    std::vector<Hit> hits;
    const std::vector<Canvas*> canvases = ui_.canvases();
    for (size_t index = 0; index < canvases.size(); ++index) {
        const Canvas& canvas = *canvases[index];
        const auto* raycaster = canvas.gameObject().GetComponent<GraphicRaycaster>();
        if (!raycaster || !raycaster->enabled()) continue;
        WalkCanvas(canvas, [&](const ElementVisit& visit) {
            if (!visit.groups.blocksRaycasts) return;
            if (visit.clip && !visit.clip->Contains(screenPoint)) return;
            bool target = false;
            for (const Graphic* graphic : visit.object.GetComponents<Graphic>())
                target = target || (graphic->enabled() && graphic->raycastTarget);
            if (!target) return;
            // The point is taken into the element's own space, so a rotated element is tested by
            // its true shape; one without an inverse, such as at zero scale, cannot be hit.
            Transform2D toLocal;
            if (!InvertTransform2D(visit.frame.toScreen, toLocal)) return;
            if (!visit.frame.rect.Contains(TransformPoint2D(toLocal, screenPoint))) return;
            RaycastResult result;
            result.gameObject = &visit.object;
            result.canvasObject = &canvas.gameObject();
            result.sortOrder = canvas.sortOrder;
            result.depth = visit.depth;
            result.screenPosition = screenPoint;
            hits.push_back({result, index});
        });
    }
    // Canvas index outranks depth: canvas 0 depth 9, canvas 1 depth 2 and canvas 1 depth 5 come
    // out as 1/5, 1/2, 0/9.
    std::stable_sort(hits.begin(), hits.end(), [](const Hit& a, const Hit& b) {
        if (a.canvasIndex != b.canvasIndex) return a.canvasIndex > b.canvasIndex;
        return a.result.depth > b.result.depth;
    });
    std::vector<RaycastResult> results;
    results.reserve(hits.size());
    for (Hit& hit : hits) results.push_back(std::move(hit.result));
    return results;
}

void EventSystem::RaycastAll(const PointerEventData& eventData,
                             std::vector<RaycastResult>& results) const {
    results = RaycastAll(eventData.position);
}

InputModule* EventSystem::currentInputModule() const {
    // Searches from the newest and passes over refs that have gone empty.
    for (auto it = modules_.rbegin(); it != modules_.rend(); ++it)
        if (InputModule* module = it->get()) return module;
    return nullptr;
}

InputReader EventSystem::input() const {
    if (const InputModule* module = currentInputModule()) return module->input();
    return InputReader(defaultSource_, engineInput());
}

const InputState& EventSystem::engineInput() const {
    return ui_.input();
}

bool EventSystem::IsPointerOverGameObject(int pointerId) const {
    const InputModule* module = currentInputModule();
    return module && module->IsPointerOverGameObject(pointerId);
}

void EventSystem::AddModule(InputModule& module) {
    // Removing first prevents a double entry and moves a module enabled again to the end, where it
    // becomes current.
    RemoveModule(module);
    modules_.emplace_back(&module);
}

void EventSystem::RemoveModule(InputModule& module) {
    std::erase_if(modules_, [&](const Ref<InputModule>& m) { return !m || m.get() == &module; });
}

}  // namespace engine::ui
