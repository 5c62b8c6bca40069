#pragma once
// engine/effects: what game code includes. The special-attack effects, the
// minimap with its markers, screen lines and the debug view.
#include "engine/effects/DebugDraw.h"
#include "engine/effects/Minimap.h"
#include "engine/effects/MinimapGround.h"
#include "engine/effects/MinimapMarker.h"
#include "engine/effects/MinimapView.h"
#include "engine/effects/ModelSwapEffect.h"
#include "engine/effects/MovingEffect.h"
#include "engine/effects/RayEffect.h"
#include "engine/effects/ScreenLines.h"
