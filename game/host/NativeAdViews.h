#pragma once
// The native ad views in a run: the component classes ADCanvasInfo and
// ADCanvasIconInfo for the layout loader, and the resource "Prefabs/AdCanvas"
// (the layout "UI/AdCanvas") that the receiver instantiates on ADDetailsShow.
// The icon view's layout is "UI/AdIconCanvas", placed by the scene that shows it.
namespace engine {
class Engine;
}

void RegisterNativeAdViews(engine::Engine& engine);
