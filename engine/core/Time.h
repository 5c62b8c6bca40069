#pragma once
// Time: the shared clock of a run. Engine::RunFrame advances it; tests drive
// it with exact frame lengths.
namespace engine {

struct Time {
    /// Multiplies game time; 0 pauses game time (fixed steps, scaled waits, scaled tweens).
    float timeScale = 1.0f;
    /// Scaled seconds of this frame (inside a fixed step: fixedDeltaTime).
    float deltaTime = 0.0f;
    /// Real seconds of this frame.
    float unscaledDeltaTime = 0.0f;
    /// Scaled seconds per physics step; usually 0.02.
    float fixedDeltaTime = 0.02f;
    /// Longest scaled time one frame may feed the fixed steps (avoids a spiral after a stall).
    float maximumDeltaTime = 0.3333f;
    /// Scaled seconds since start.
    double time = 0.0;
    /// Real seconds since start, advanced per frame.
    double unscaledTime = 0.0;
    /// Real seconds since start (same source as unscaledTime in this engine).
    double realtimeSinceStartup = 0.0;
    /// Scaled time of the last fixed step.
    double fixedTime = 0.0;
    /// Frames run so far (the first frame is 1 while it runs).
    long frameCount = 0;
    /// True while fixed steps run.
    bool inFixedStep = false;
};

}  // namespace engine
