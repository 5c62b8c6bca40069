// Animation content files: clips, curves and animator controllers. A document
// is read or refused with an error; a curve that was read can be evaluated at
// any time.
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/animation/AnimationClip.h"
#include "engine/animation/AnimationCurve.h"
#include "engine/animation/AnimatorController.h"

namespace {
void Require(bool condition) {
    if (!condition) std::abort();
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const nlohmann::json document =
        nlohmann::json::parse(reinterpret_cast<const char*>(data),
                              reinterpret_cast<const char*>(data) + size, nullptr, false);
    if (document.is_discarded()) return 0;
    const float times[] = {-1.0f, 0.0f, 0.37f, 1.0f, 1e9f, std::numeric_limits<float>::infinity()};

    std::string error;
    if (auto clip = engine::AnimationClip::FromJson(document, error)) {
        Require(error.empty());
    } else {
        Require(!error.empty());
    }
    error.clear();
    if (auto curve = engine::AnimationCurve::FromJson(document, error)) {
        for (float t : times) curve->Evaluate(t);
    } else {
        Require(!error.empty());
    }
    error.clear();
    const engine::ClipResolver noFiles = [](const std::string&, std::string& why) {
        why = "no clip files here";
        return std::shared_ptr<const engine::AnimationClip>();
    };
    if (!engine::AnimatorController::FromJson(document, noFiles, error)) Require(!error.empty());
    return 0;
}
