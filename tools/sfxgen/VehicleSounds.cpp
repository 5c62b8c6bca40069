// The car start of the garage: starter motor cranking, the engine catching,
// one rev and settling to idle.
#include <algorithm>
#include <cmath>

#include "Sounds.h"

namespace sfx {
namespace {

constexpr double kCrankEnd = 0.95;  // s: the engine catches here

/// Engine firing rate (Hz) over time after it catches: quick rev, fall to idle.
double FiringRate(double t) {
    const double since = t - kCrankEnd;
    if (since < 0.0) return 0.0;
    const double rev =
        75.0 * (1.0 - std::exp(-since / 0.15)) * std::exp(-std::max(0.0, since - 0.35) / 0.35);
    return 22.0 + rev;
}

}  // namespace

Samples MakeCarStart() {
    const double seconds = 3.2;
    Samples out(static_cast<size_t>(ToSamples(seconds)));
    Noise noise(61);
    Oscillator starter, rumble, crank;
    StateVariableFilter starterFilter, chugFilter, exhaust, body, dcBlock;
    double firingPhase = 0.0;
    float pulse = 0.0f;  // the decaying kick of the last cylinder firing
    for (size_t i = 0; i < out.size(); ++i) {
        const double t = static_cast<double>(i) / kRate;
        const float n = noise.Next();
        float sample = 0.0f;
        if (t < kCrankEnd + 0.1) {
            // The starter: a whining motor, chugging at each compression stroke.
            const float compression = 0.5f + 0.5f * crank.Sine(7.5);
            const float whine =
                starterFilter.Process(starter.Pulse(95.0 + 10.0 * compression, 0.3), 900.0, 1.2)
                    .lowpass;
            const float chug =
                chugFilter.Process(n, 350.0, 1.5).lowpass * compression * compression;
            const float fade =
                t < kCrankEnd ? 1.0f : static_cast<float>(1.0 - (t - kCrankEnd) / 0.1);
            sample +=
                fade * Adsr(t, 0.04, 0.2, 0.9, kCrankEnd, 0.05) * (0.35f * whine + 1.4f * chug);
        }
        const double rate = FiringRate(t);
        if (rate > 0.0) {
            // Each firing is a burst of noise through the exhaust's resonance.
            firingPhase += rate / kRate;
            if (firingPhase >= 1.0) {
                firingPhase -= 1.0;
                pulse = 1.0f;
            }
            pulse *= static_cast<float>(std::exp(-1.0 / (0.012 * kRate)));
            const double resonance = 90.0 + 2.2 * rate;
            const float bang = exhaust.Process(pulse * (0.6f + 0.4f * n), resonance, 3.0).lowpass;
            const float growl = body.Process(rumble.Saw(rate), 250.0 + 3.0 * rate, 0.8).lowpass;
            const float level = Adsr(t - kCrankEnd, 0.02, 0.5, 0.7, seconds - kCrankEnd - 0.5, 0.5);
            sample += level * (2.2f * bang + 0.35f * growl);
        }
        // The firing pulses push one way only; take out the offset they build up.
        out[i] = Saturate(dcBlock.Process(sample, 35.0, 0.7).highpass, 1.5f);
    }
    FadeEdges(out, 0.01, 0.3);
    Normalize(out, 0.85f);
    return out;
}

}  // namespace sfx
