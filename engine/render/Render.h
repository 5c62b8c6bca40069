#pragma once
// engine/render: what game code includes. The component layer (cameras,
// lights, mesh renderers, particle systems, line renderers, blob shadows),
// the render service and the plain data it draws (meshes, primitives,
// materials, textures, glTF models, the 2D layer and text).
#include "engine/render/BlobShadowCaster.h"
#include "engine/render/Camera.h"
#include "engine/render/GltfModel.h"
#include "engine/render/Light.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Primitives.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
