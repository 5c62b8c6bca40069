#pragma once
// The building blocks of our sound effects and music: oscillators, noise,
// envelopes, filters and a track to mix notes into. Everything is
// deterministic (seeded noise, no clocks), so the tool writes the same files
// on every run.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace sfx {

/// Sample rate of every sound we make, Hz.
constexpr int kRate = 22050;
constexpr double kPi = 3.14159265358979323846;

using Samples = std::vector<float>;

/// Seconds to samples at kRate.
inline int ToSamples(double seconds) {
    return static_cast<int>(seconds * kRate + 0.5);
}
/// Frequency of a MIDI note number (69 = A4 = 440 Hz).
double NoteHz(double midiNote);

/// Seeded white noise (xorshift32).
class Noise {
public:
    explicit Noise(uint32_t seed) : state_(seed ? seed : 1u) {}
    /// -1..1
    float Next();

private:
    uint32_t state_;
};

/// A phase-accumulating oscillator; the frequency may change every sample
/// (sweeps, vibrato). Saw and square are band-limited (PolyBLEP) so high
/// notes do not alias at 22 kHz.
class Oscillator {
public:
    float Sine(double hz);
    float Triangle(double hz);
    float Saw(double hz);
    /// `duty` 0..1: the fraction of the period spent high (0.5 = square).
    float Pulse(double hz, double duty = 0.5);

private:
    double Advance(double hz);  // returns the phase increment
    double phase_ = 0.0;        // 0..1
};

/// Linear attack, exponential-ish decay to `sustain`, linear release after `hold` seconds.
/// All times in seconds; returns 0..1 for time `t` since the note began.
float Adsr(double t, double attack, double decay, double sustain, double hold, double release);
/// exp(-t / tau) after a linear attack of `attack` seconds.
float Percussive(double t, double attack, double tau);
/// Exponential glide from `from` to `to` with time constant `tau` seconds.
double Glide(double t, double from, double to, double tau);

/// One-pole low-pass (6 dB/octave).
class OnePoleLowpass {
public:
    float Process(float x, double cutoffHz);

private:
    float state_ = 0.0f;
};

/// State-variable filter (trapezoidal, stable under fast cutoff changes).
class StateVariableFilter {
public:
    struct Outputs {
        float lowpass, bandpass, highpass;
    };
    /// `resonance` Q, about 0.5 (soft) .. 10 (ringing).
    Outputs Process(float x, double cutoffHz, double resonance);

private:
    float ic1_ = 0.0f, ic2_ = 0.0f;
};

/// Soft saturation: near-linear for small signals, rounds off peaks towards ±1.
float Saturate(float x, float drive);

/// A buffer that notes are added into. A looping track wraps what runs past
/// its end back onto its beginning, so tails cross the loop point seamlessly.
class Track {
public:
    Track(int length, bool loops) : samples_(static_cast<size_t>(length), 0.0f), loops_(loops) {}
    /// Adds `note` starting at sample `start` (grows a one-shot track as needed).
    void Add(int start, const Samples& note, float gain = 1.0f);
    /// Adds another track of the same length, sample by sample, times `gain`.
    void Mix(const Track& other, float gain = 1.0f);
    /// A feedback echo (`delay` in samples), computed around the loop for looping tracks.
    void Echo(int delay, float feedback, float wet);
    /// Multiplies each sample by gain(index).
    template <class GainFn>
    void Shape(GainFn gain) {
        for (size_t i = 0; i < samples_.size(); ++i) samples_[i] *= gain(static_cast<int>(i));
    }
    Samples& samples() { return samples_; }
    const Samples& samples() const { return samples_; }

private:
    Samples samples_;
    bool loops_;
};

/// Scales so the loudest sample reaches `peak` (0..1).
void Normalize(Samples& samples, float peak);
/// Short linear fades at both ends (seconds), so one-shots start and stop without clicks.
void FadeEdges(Samples& samples, double fadeIn, double fadeOut);

}  // namespace sfx
