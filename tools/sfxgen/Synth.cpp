/*
 * Turns numbers into audio: generators make one sample per call, envelopes and filters shape it,
 * and Track mixes finished buffers at sample offsets. Oscillators, noise and filters carry state
 * from call to call, so a voice needs its own instances, called once per sample in order. The
 * envelopes and Glide depend only on the time passed in and can be evaluated at any point.
 * Normalize and FadeEdges work in place on a whole buffer.
 */
#include "Synth.h"

#include <algorithm>
#include <cmath>

namespace sfx {

double NoteHz(double midiNote) {
    return 440.0 * std::pow(2.0, (midiNote - 69.0) / 12.0);
}

// The sequence depends only on the state, so a seed repeats its noise exactly. A state of zero
// would stay zero and return -1 forever.
float Noise::Next() {
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return static_cast<float>(state_ / 4294967295.0 * 2.0 - 1.0);
}

namespace {

// PolyBLEP: removes the step discontinuity's aliasing around phase 0.
double PolyBlep(double phase, double increment) {
    // Nonzero only within one increment of the wrap. It runs from 0 up to 1 before the wrap and
    // from -1 back to 0 after it, so subtracting it pulls a saw's jump through zero.
    if (phase < increment) {
        const double t = phase / increment;
        return t + t - t * t - 1.0;
    }
    if (phase > 1.0 - increment) {
        const double t = (phase - 1.0) / increment;
        return t * t + t + t + 1.0;
    }
    return 0.0;
}

}  // namespace

double Oscillator::Advance(double hz) {
    // The clamp stops at half the sample rate, so one subtraction is enough to wrap the phase; a
    // negative pitch freezes it. Each waveform call advances, so two calls per sample would double
    // the pitch.
    const double increment = std::clamp(hz / kRate, 0.0, 0.5);
    phase_ += increment;
    if (phase_ >= 1.0) phase_ -= 1.0;
    return increment;
}

float Oscillator::Sine(double hz) {
    Advance(hz);
    return static_cast<float>(std::sin(2.0 * kPi * phase_));
}

float Oscillator::Triangle(double hz) {
    Advance(hz);
    return static_cast<float>(phase_ < 0.5 ? 4.0 * phase_ - 1.0 : 3.0 - 4.0 * phase_);
}

float Oscillator::Saw(double hz) {
    const double increment = Advance(hz);
    return static_cast<float>(2.0 * phase_ - 1.0 - PolyBlep(phase_, increment));
}

float Oscillator::Pulse(double hz, double duty) {
    const double increment = Advance(hz);
    double value = phase_ < duty ? 1.0 : -1.0;
    value += PolyBlep(phase_, increment);
    // Moves the falling edge to phase 0 for PolyBlep: with duty 0.3, phase 0.1 becomes 0.8.
    double shifted = phase_ - duty;
    if (shifted < 0.0) shifted += 1.0;
    value -= PolyBlep(shifted, increment);
    return static_cast<float>(value);
}

// `hold` counts from the start of the note and includes attack and decay. The release is a
// straight line from the level reached at `hold`, so even a note let go during its attack does not
// jump.
float Adsr(double t, double attack, double decay, double sustain, double hold, double release) {
    auto level = [&](double at) {
        if (at < attack) return at / attack;
        return sustain + (1.0 - sustain) * std::exp(-(at - attack) / decay);
    };
    if (t < 0.0) return 0.0f;
    if (t < hold) return static_cast<float>(level(t));
    const double fade = 1.0 - (t - hold) / release;
    return fade <= 0.0 ? 0.0f : static_cast<float>(level(hold) * fade);
}

// Negative times give silence, which lets callers delay a layer by subtracting from t.
float Percussive(double t, double attack, double tau) {
    if (t < 0.0) return 0.0f;
    if (t < attack) return static_cast<float>(t / attack);
    return static_cast<float>(std::exp(-(t - attack) / tau));
}

double Glide(double t, double from, double to, double tau) {
    return to + (from - to) * std::exp(-t / tau);
}

float OnePoleLowpass::Process(float x, double cutoffHz) {
    const double a = 1.0 - std::exp(-2.0 * kPi * std::clamp(cutoffHz, 1.0, kRate * 0.49) / kRate);
    state_ += static_cast<float>(a) * (x - state_);
    return state_;
}

StateVariableFilter::Outputs StateVariableFilter::Process(float x, double cutoffHz,
                                                          double resonance) {
    // The tangent grows without bound towards half the sample rate, so the cutoff is kept below
    // it.
    const double g = std::tan(kPi * std::clamp(cutoffHz, 10.0, kRate * 0.45) / kRate);
    const double k = 1.0 / std::max(resonance, 0.1);
    const double a1 = 1.0 / (1.0 + g * (g + k));
    const double a2 = g * a1;
    const double a3 = g * a2;
    const double v3 = x - ic2_;
    const double v1 = a1 * ic1_ + a2 * v3;
    const double v2 = ic2_ + a2 * ic1_ + a3 * v3;
    ic1_ = static_cast<float>(2.0 * v1 - ic1_);
    ic2_ = static_cast<float>(2.0 * v2 - ic2_);
    return {static_cast<float>(v2), static_cast<float>(v1), static_cast<float>(x - k * v1 - v2)};
}

// Dividing by tanh(drive) maps an input of 1 to 1 at each drive setting; drive must not be zero.
float Saturate(float x, float drive) {
    return std::tanh(x * drive) / std::tanh(drive);
}

// A looping track keeps its length and wraps: on 100 samples, a 10-sample note at 95 puts its last
// five at 0 to 4. `start` must not be negative.
void Track::Add(int start, const Samples& note, float gain) {
    const size_t length = samples_.size();
    if (!loops_ && start + note.size() > length) samples_.resize(start + note.size(), 0.0f);
    for (size_t i = 0; i < note.size(); ++i) {
        const size_t at =
            loops_ ? (static_cast<size_t>(start) + i) % length : static_cast<size_t>(start) + i;
        samples_[at] += note[i] * gain;
    }
}

void Track::Mix(const Track& other, float gain) {
    for (size_t i = 0; i < samples_.size() && i < other.samples_.size(); ++i)
        samples_[i] += other.samples_[i] * gain;
}

void Track::Echo(int delay, float feedback, float wet) {
    const size_t length = samples_.size();
    const Samples dry = samples_;
    Samples echoes(length, 0.0f);
    // echoes[n] = feedback * (dry + echoes)[n - delay]; around a loop the start
    // depends on the end, so a second pass settles it.
    const int passes = loops_ ? 2 : 1;
    for (int pass = 0; pass < passes; ++pass) {
        for (size_t n = 0; n < length; ++n) {
            // Adding the length first keeps the unsigned index from underflowing: with length 10
            // and delay 3, n = 1 reads 8.
            const size_t from = (n + length - static_cast<size_t>(delay) % length) % length;
            const bool before = n < static_cast<size_t>(delay);
            if (before && !loops_) continue;
            echoes[n] = feedback * (dry[from] + echoes[from]);
        }
    }
    for (size_t n = 0; n < length; ++n) samples_[n] = dry[n] + wet * echoes[n];
}

void Normalize(Samples& samples, float peak) {
    float loudest = 0.0f;
    for (float s : samples) loudest = std::max(loudest, std::abs(s));
    // Silence has no peak to scale and would divide by zero.
    if (loudest <= 0.0f) return;
    for (float& s : samples) s *= peak / loudest;
}

void FadeEdges(Samples& samples, double fadeIn, double fadeOut) {
    const size_t in = std::min(samples.size(), static_cast<size_t>(ToSamples(fadeIn)));
    const size_t out = std::min(samples.size(), static_cast<size_t>(ToSamples(fadeOut)));
    for (size_t i = 0; i < in; ++i) samples[i] *= static_cast<float>(i) / in;
    for (size_t i = 0; i < out; ++i) samples[samples.size() - 1 - i] *= static_cast<float>(i) / out;
}

}  // namespace sfx
