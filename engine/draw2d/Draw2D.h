#pragma once
// engine/draw2d: the 2D vocabulary the UI and the renderer share, in one include.
#include "engine/draw2d/Alignment.h"
#include "engine/draw2d/DrawList2D.h"
#include "engine/draw2d/PixelImage.h"
#include "engine/draw2d/Rect.h"
#include "engine/draw2d/Transform2D.h"
#include "engine/draw2d/Utf8.h"
