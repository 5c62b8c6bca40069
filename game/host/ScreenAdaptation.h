#pragma once
// The arithmetic of screen adaptation: how canvases and the orthographic main
// camera follow a screen whose aspect differs from the layouts' reference.

/// Width-or-height match for the canvas scalers: 0 (fit the width) when the
/// screen is narrower than the reference (aspect = width / height), else 1 (fit the height).
inline float CanvasMatchFor(float screenAspect, float referenceAspect) {
    return screenAspect < referenceAspect ? 0.0f : 1.0f;
}

/// Orthographic size (world units) that shows the reference width on a narrower
/// screen; never smaller than `captured`, the size the scene was made with.
inline float AdaptedOrthographicSize(float referenceAspect, float screenAspect, float captured) {
    const float candidate = referenceAspect * captured / screenAspect;
    return candidate > captured ? candidate : captured;
}
