/*
 * Turns registered markers and one ground picture into icons on each LateUpdate and paints them as
 * clipped quads from a renderer overlay pass. Icons are kept in minimap units, where the visible
 * square runs from -1 to 1 on both axes with +Y up; view supplies the mapping from the world and
 * ScreenArea the square in pixels. BuildIcons writes icons_ and ground_ and Draw only reads them,
 * so a changed marker shows after the next LateUpdate. OnEnable links the map to markers, ground
 * and pass, and OnDisable undoes those links.
 */
#include "engine/effects/Minimap.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/core/Engine.h"
#include "engine/effects/MinimapGround.h"
#include "engine/effects/MinimapMarker.h"
#include "engine/render/Renderer.h"

namespace engine {

void Minimap::VisitFields(FieldVisitor& v) {
    v.Field("target", target);
    v.Field("height", height);
    v.Field("minHeight", minHeight);
    v.Field("maxHeight", maxHeight);
    v.Field("fieldOfView", fieldOfView);
    v.Field("rotateWithTarget", rotateWithTarget);
    int cornerNumber = static_cast<int>(corner);
    v.Field("corner", cornerNumber);
    // The number may come from data, so it is clamped to the four corners before it becomes an
    // enum value.
    corner = static_cast<MinimapCorner>(std::clamp(cornerNumber, 0, 3));
    v.Field("sizeFraction", sizeFraction);
    v.Field("marginFraction", marginFraction);
    v.Field("backgroundColor", backgroundColor);
    v.Field("borderColor", borderColor);
    v.Field("borderPixels", borderPixels);
    v.Field("outlineColor", outlineColor);
    v.Field("outlinePixels", outlinePixels);
}

void Minimap::SetHeight(float metres) {
    // std::clamp needs its upper bound to be no lower than its lower one. With minHeight 20 and
    // maxHeight 10 the range shrinks to 20 alone.
    height = std::clamp(metres, minHeight, std::max(minHeight, maxHeight));
    Settings& settings = engine().settings();
    settings.SetFloat(kHeightKey, height);
    settings.Save();
}

void Minimap::Start() {
    Settings& settings = engine().settings();
    // A stored height wins over the field's value but is still held to the current limits. With
    // nothing stored, SetHeight clamps the field's value and saves it.
    if (settings.HasKey(kHeightKey))
        height = std::clamp(settings.GetFloat(kHeightKey, height), minHeight,
                            std::max(minHeight, maxHeight));
    else
        SetHeight(height);
}

MinimapView Minimap::view() const {
    // Without a target the map centres on its own object.
    const GameObject& centre = target ? *target : gameObject();
    const glm::vec3 position = centre.transform().position();
    MinimapView mapping;
    mapping.center = {position.x, position.z};
    mapping.headingDegrees = rotateWithTarget ? YawOf(centre.transform().forward()) : 0.0f;
    mapping.halfExtent = MinimapView::HalfExtentFor(height, fieldOfView);
    return mapping;
}

Rect Minimap::ScreenArea(glm::ivec2 framebufferSize) const {
    const glm::vec2 screen(framebufferSize);
    // Sized from the shorter side, so a portrait screen gets the same map as a landscape one.
    const float shorter = std::min(screen.x, screen.y);
    // On a 1920 x 1080 screen a sizeFraction of 0.25 and a marginFraction of 0.02 give a side of
    // 270 and a margin of 21.6 pixels, so a map in the top right corner starts at (1628.4, 21.6).
    const float side = sizeFraction * shorter;
    const float margin = marginFraction * shorter;
    const bool left = corner == MinimapCorner::TopLeft || corner == MinimapCorner::BottomLeft;
    const bool top = corner == MinimapCorner::TopLeft || corner == MinimapCorner::TopRight;
    return {left ? margin : screen.x - margin - side, top ? margin : screen.y - margin - side, side,
            side};
}

void Minimap::Draw(DrawList2D& layer, glm::ivec2 framebufferSize) const {
    const Rect area = ScreenArea(framebufferSize);
    if (area.width <= 0.0f) return;
    Quad2D border;
    // The border is a larger filled square; the background drawn next covers its middle and leaves
    // a frame borderPixels wide.
    border.rect = {area.x - borderPixels, area.y - borderPixels, area.width + 2.0f * borderPixels,
                   area.height + 2.0f * borderPixels};
    border.color = borderColor;
    layer.Add(border);
    Quad2D background;
    background.rect = area;
    background.color = backgroundColor;
    layer.Add(background);

    const glm::vec2 middle(area.x + area.width * 0.5f, area.y + area.height * 0.5f);
    // One minimap unit is half the side, so -1 and 1 fall on the edges. The Y coordinate is
    // negated below because screen pixels count downwards.
    const float pixelsPerUnit = area.width * 0.5f;
    const MinimapGround* picture = registry_.ground.get();
    if (ground_ && picture && picture->ready()) {
        const glm::vec2 centre =
            middle + glm::vec2(ground_->position.x, -ground_->position.y) * pixelsPerUnit;
        const glm::vec2 size = ground_->size * pixelsPerUnit;
        Quad2D quad;
        // Centring the rectangle on the local origin makes the rotation turn it about its middle;
        // the transform then carries it to its place.
        quad.rect = {-size.x * 0.5f, -size.y * 0.5f, size.x, size.y};
        quad.transform = MakeTransform2D(centre, ground_->rotation);
        quad.color = ground_->color;
        quad.image = picture->picture;
        // The picture may reach beyond the map, and the clip cuts it off at the edge of the
        // square.
        quad.clip = area;
        layer.Add(quad);
    }
    const auto add = [&](const MinimapIcon& icon, float grow, glm::vec4 color) {
        const glm::vec2 centre =
            middle + glm::vec2(icon.position.x, -icon.position.y) * pixelsPerUnit;
        // The growth is added on both sides, so an outline of 2 pixels makes the quad 4 pixels
        // wider and higher.
        const glm::vec2 size = icon.size * pixelsPerUnit + glm::vec2(2.0f * grow);
        Quad2D quad;
        quad.rect = {-size.x * 0.5f, -size.y * 0.5f, size.x, size.y};
        quad.transform = MakeTransform2D(centre, icon.rotation);
        quad.color = color;
        quad.clip = area;
        layer.Add(quad);
    };
    // A marker's icons (the hero's body and pointer) share one outline: all of its
    // outlines go under all of its icons.
    for (size_t first = 0; first < icons_.size();) {
        // The group ends where the marker changes. This relies on BuildIcons adding all icons of
        // one marker next to each other.
        size_t end = first + 1;
        while (end < icons_.size() && icons_[end].marker == icons_[first].marker) ++end;
        // The outline's alpha is multiplied by the icon's, so a fading marker takes its outline
        // with it.
        if (outlinePixels > 0.0f)
            for (size_t i = first; i < end; ++i)
                add(icons_[i], outlinePixels,
                    {glm::vec3(outlineColor), outlineColor.a * icons_[i].color.a});
        for (size_t i = first; i < end; ++i) add(icons_[i], 0.0f, icons_[i].color);
        first = end;
    }
}

// Destroyed markers can stay in the registry until the next clean-up, so only live references are
// counted.
size_t Minimap::markerCount() const {
    return static_cast<size_t>(
        std::count_if(registry_.markers.begin(), registry_.markers.end(),
                      [](const Ref<MinimapMarker>& marker) { return marker != nullptr; }));
}

void Minimap::OnEnable() {
    // Only the first enabled ground found is taken, since the map shows one picture.
    for (MinimapGround* ground : engine().FindObjectsOfType<MinimapGround>())
        if (ground->IsActiveAndEnabled()) {
            ShowGround(*ground);
            break;
        }
    // Picks up markers that were enabled before this map. Those already tied to a map or in the
    // Gone phase are passed over.
    for (MinimapMarker* marker : engine().FindObjectsOfType<MinimapMarker>())
        if (marker->IsActiveAndEnabled() && marker->life_.phase != MinimapMarker::Phase::Gone &&
            !marker->life_.map)
            Register(*marker);
    if (auto* renderer = engine().Service<Renderer>()) {
        // The pass holds a Ref instead of a bare this and looks it up on each call, so it draws
        // nothing once the map is destroyed.
        const Ref<Minimap> self(this);
        registry_.overlayPass = renderer->AddOverlayPass([self, renderer](DrawList2D& layer) {
            if (Minimap* map = self.get()) map->Draw(layer, renderer->framebufferSize());
        });
    }
}

void Minimap::OnDisable() {
    for (const Ref<MinimapMarker>& marker : registry_.markers)
        if (marker && marker->life_.map == this) marker->life_.map = nullptr;
    registry_.markers.clear();
    registry_.ground = nullptr;
    icons_.clear();
    ground_.reset();
    // Zero means no pass was added. The renderer is looked up again because it may no longer be
    // there, and the number is reset either way.
    if (registry_.overlayPass != 0) {
        if (auto* renderer = engine().Service<Renderer>())
            renderer->RemoveOverlayPass(registry_.overlayPass);
        registry_.overlayPass = 0;
    }
}

void Minimap::LateUpdate() {
    BuildIcons();
}

void Minimap::Register(MinimapMarker& marker) {
    // The back link is set before the search for duplicates, so registering a known marker again
    // renews its link without listing it twice.
    marker.life_.map = Ref<Minimap>(this);
    for (const Ref<MinimapMarker>& known : registry_.markers)
        if (known == &marker) return;
    registry_.markers.push_back(Ref<MinimapMarker>(&marker));
}

void Minimap::Unregister(const MinimapMarker& marker) {
    // References to destroyed markers are swept out in the same go.
    std::erase_if(registry_.markers, [&marker](const Ref<MinimapMarker>& known) {
        return known == nullptr || known.get() == &marker;
    });
}

void Minimap::ShowGround(MinimapGround& ground) {
    // The first ground stays until it is forgotten or destroyed, or the map is disabled; later
    // ones do not replace it.
    if (!registry_.ground) registry_.ground = Ref<MinimapGround>(&ground);
}

void Minimap::ForgetGround(const MinimapGround& ground) {
    // A ground that is not the one on show must not clear the picture.
    if (registry_.ground.get() == &ground) registry_.ground = nullptr;
}

void Minimap::BuildIcons() {
    icons_.clear();
    ground_.reset();
    // Dead references go first because the sort and the loop below use the raw pointers without
    // checking them.
    std::erase_if(registry_.markers,
                  [](const Ref<MinimapMarker>& marker) { return marker == nullptr; });
    std::vector<MinimapMarker*> ordered;
    for (const Ref<MinimapMarker>& marker : registry_.markers) ordered.push_back(marker.get());
    // Higher drawOrder comes later and so lands on top; the stable sort keeps markers of equal
    // order in the order they registered, which stops them from swapping places between frames.
    std::stable_sort(
        ordered.begin(), ordered.end(),
        [](const MinimapMarker* a, const MinimapMarker* b) { return a->drawOrder < b->drawOrder; });

    const MinimapView mapping = view();
    // The picture's size is divided by halfExtent, so a view without extent gets no ground.
    if (const MinimapGround* ground = registry_.ground.get();
        ground && ground->ready() && mapping.halfExtent > 0.0f) {
        // The picture's rectangle faces world +Z, as a footprint of yaw 0 would.
        const glm::vec2 middle = (ground->worldMin + ground->worldMax) * 0.5f;
        ground_ = MinimapIcon{mapping.ToMinimap({middle.x, 0.0f, middle.y}),
                              (ground->worldMax - ground->worldMin) / mapping.halfExtent,
                              mapping.ScreenRotation(0.0f),
                              ground->tint,
                              {}};
    }
    for (MinimapMarker* marker : ordered) {
        const Transform& where = marker->transform();
        glm::vec2 position = mapping.ToMinimap(where.position());
        const float yaw = YawOf(where.forward());
        glm::vec4 color = marker->color;
        color.a *= marker->opacity();
        const Ref<MinimapMarker> owner(marker);
        // The larger of the two distances is the right measure for a square view: a centre is
        // inside while it is at most 1.
        const float reach = std::max(std::abs(position.x), std::abs(position.y));

        if (marker->worldSize.x > 0.0f && marker->worldSize.y > 0.0f) {
            const glm::vec2 size = marker->worldSize / mapping.halfExtent;
            // Half the diagonal covers the footprint at any rotation. A size of (0.6, 0.8) has a
            // half diagonal of 0.5, so it is kept at a reach of 1.4 and dropped at 1.6.
            if (reach - glm::length(size) * 0.5f > 1.0f) continue;  // wholly out of view
            icons_.push_back({position, size, mapping.ScreenRotation(yaw), color, owner});
            continue;
        }

        const float half = marker->iconSize * 0.5f;
        // The limit leaves room for half the icon: an iconSize of 0.1 gives 0.95, so an unrotated
        // icon at the border still fits. Without clamping the same icon is dropped once its reach
        // passes 1.05.
        if (marker->clampToBorder)
            position = ClampToSquare(position, 1.0f - half);
        else if (reach - half > 1.0f)
            continue;
        const float rotation = marker->rotateWithObject ? mapping.ScreenRotation(yaw) : 0.0f;
        icons_.push_back({position, glm::vec2(marker->iconSize), rotation, color, owner});
        if (marker->rotateWithObject) {
            // A small diamond just ahead of the icon shows the facing.
            const glm::vec2 ahead(std::sin(rotation), std::cos(rotation));
            // At rotation 0 ahead is (0, 1), straight up. An iconSize of 0.1 puts the diamond's
            // centre 0.075 ahead with sides of 0.05; turned by 45 degrees it spans about 0.04 to
            // 0.11, so its rear tip overlaps the icon's front edge at 0.05.
            icons_.push_back({position + ahead * (marker->iconSize * 0.75f),
                              glm::vec2(marker->iconSize * 0.5f),
                              rotation + std::numbers::pi_v<float> * 0.25f, color, owner});
        }
    }
}

}  // namespace engine
