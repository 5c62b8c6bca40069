#pragma once
// Walks a canvas's elements in drawing order with what drawing and hit tests
// need: the frame, the combined opacity groups and the clip of the masks above.
#include <functional>
#include <optional>

#include "engine/core/GameObject.h"
#include "engine/draw2d/Transform2D.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

class Canvas;

struct ElementVisit {
    GameObject& object;
    const ElementFrame& frame;
    GroupState groups;         // the element's own groups included
    std::optional<Rect> clip;  // screen pixels, from masks above the element
    int depth;                 // 0, 1, 2, ... in drawing order within the canvas
};

/// Visits the canvas object and every active descendant, parents before
/// children, siblings in order; inactive subtrees are skipped.
void WalkCanvas(const Canvas& canvas, const std::function<void(const ElementVisit&)>& visit);

}  // namespace engine::ui
