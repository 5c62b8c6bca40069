/*
 * Queues a 3D view for the renderer as one draw list item holding screen bounds, view name and
 * clip.
 */
#include "ModelView.h"

namespace engine::ui {

void ModelView::Draw(DrawContext& context) const {
    // A group opacity of 0.6 times a colour alpha of 0.8 is 0.48, below the default 0.5.
    if (view.empty() || DrawColor(context.groupAlpha).a < showFromAlpha) return;
    const Rect& local = context.frame.rect;
    ModelView2D item;
    item.rect = TransformBounds(context.frame.toScreen, local);
    item.view = view;
    item.clip = context.clip;
    if (item.rect.width <= 0.0f || item.rect.height <= 0.0f) return;
    context.list.Add(std::move(item));
}

void ModelView::VisitFields(FieldVisitor& fields) {
    Graphic::VisitFields(fields);
    fields.Field("view", view);
    fields.Field("showFromAlpha", showFromAlpha);
}

}  // namespace engine::ui
