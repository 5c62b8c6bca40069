// "Sounds/BGM": a cheerful electronic loop, 120 BPM, 16 bars in C major
// (C - G - Am - F), 32 seconds. Four-on-the-floor drums, an octave-pumping
// bass, off-beat chord stabs and an arpeggio, and a lead melody with an echo.
// Every part is mixed on looping tracks, so tails that run past the last bar
// land on the first one and the file loops without a seam.
#include <array>
#include <cmath>

#include "Sounds.h"

namespace sfx {
namespace {

constexpr double kStep = 0.125;  // a sixteenth at 120 BPM, seconds
constexpr int kStepsPerBar = 16;
constexpr int kBars = 16;
constexpr int kLoopSteps = kStepsPerBar * kBars;

int StepSample(int step) {
    return ToSamples(step * kStep);
}

// ---- Drums -----------------------------------------------------------------

Samples Kick() {
    Samples out(static_cast<size_t>(ToSamples(0.32)));
    Oscillator osc;
    Noise noise(71);
    for (size_t i = 0; i < out.size(); ++i) {
        const double t = static_cast<double>(i) / kRate;
        const float body = osc.Sine(Glide(t, 160.0, 48.0, 0.03)) * Percussive(t, 0.001, 0.12);
        const float click = noise.Next() * Percussive(t, 0.0002, 0.002);
        out[i] = Saturate(body + 0.3f * click, 1.5f);
    }
    return out;
}

Samples Clap() {
    Samples out(static_cast<size_t>(ToSamples(0.22)));
    Noise noise(72);
    StateVariableFilter band;
    Oscillator tone;
    for (size_t i = 0; i < out.size(); ++i) {
        const double t = static_cast<double>(i) / kRate;
        // Three quick hands, then the room.
        const double since = t < 0.03 ? std::fmod(t, 0.01) : t - 0.02;
        const float env = Percussive(since, 0.0005, t < 0.03 ? 0.004 : 0.06);
        const float body = band.Process(noise.Next(), 1600.0, 1.2).bandpass;
        out[i] = env * (1.6f * body + 0.25f * tone.Sine(200.0) * Percussive(t, 0.001, 0.03));
    }
    return out;
}

Samples Hat(double tau, uint32_t seed) {
    Samples out(static_cast<size_t>(ToSamples(tau * 6.0)));
    Noise noise(seed);
    StateVariableFilter high;
    for (size_t i = 0; i < out.size(); ++i) {
        const double t = static_cast<double>(i) / kRate;
        out[i] = high.Process(noise.Next(), 7000.0, 0.9).highpass * Percussive(t, 0.0005, tau);
    }
    return out;
}

Samples Crash() {
    Samples out(static_cast<size_t>(ToSamples(1.6)));
    Noise noise(73);
    StateVariableFilter high;
    for (size_t i = 0; i < out.size(); ++i) {
        const double t = static_cast<double>(i) / kRate;
        out[i] = high.Process(noise.Next(), 5000.0, 0.7).highpass * Percussive(t, 0.002, 0.45);
    }
    return out;
}

// ---- Pitched parts ---------------------------------------------------------

Samples Bass(double midi, double seconds) {
    Samples out(static_cast<size_t>(ToSamples(seconds + 0.03)));
    Oscillator saw, sub;
    StateVariableFilter filter;
    const double hz = NoteHz(midi);
    for (size_t i = 0; i < out.size(); ++i) {
        const double t = static_cast<double>(i) / kRate;
        const double cutoff = 250.0 + 1300.0 * Percussive(t, 0.002, 0.06);
        const float raw = 0.6f * saw.Saw(hz) + 0.5f * sub.Sine(hz * 0.5);
        out[i] = Adsr(t, 0.003, 0.1, 0.7, seconds, 0.03) * filter.Process(raw, cutoff, 1.4).lowpass;
    }
    return out;
}

Samples Stab(const std::array<int, 3>& chord, double seconds) {
    Samples out(static_cast<size_t>(ToSamples(seconds + 0.05)));
    std::array<Oscillator, 6> voices;
    StateVariableFilter filter;
    for (size_t i = 0; i < out.size(); ++i) {
        const double t = static_cast<double>(i) / kRate;
        float raw = 0.0f;
        for (size_t v = 0; v < 6; ++v) {
            const double detune = v % 2 ? 1.006 : 0.997;
            raw += voices[v].Saw(NoteHz(chord[v / 2]) * detune);
        }
        const double cutoff = 900.0 + 2200.0 * Percussive(t, 0.002, 0.05);
        out[i] = Adsr(t, 0.004, 0.08, 0.45, seconds, 0.05) *
                 filter.Process(raw / 6.0f, cutoff, 1.0).lowpass;
    }
    return out;
}

Samples Pluck(double midi) {
    Samples out(static_cast<size_t>(ToSamples(0.16)));
    Oscillator osc;
    StateVariableFilter filter;
    for (size_t i = 0; i < out.size(); ++i) {
        const double t = static_cast<double>(i) / kRate;
        const double cutoff = 1200.0 + 3000.0 * Percussive(t, 0.001, 0.03);
        out[i] = Percussive(t, 0.002, 0.05) *
                 filter.Process(osc.Pulse(NoteHz(midi), 0.25), cutoff, 1.0).lowpass;
    }
    return out;
}

Samples Lead(double midi, double seconds) {
    Samples out(static_cast<size_t>(ToSamples(seconds + 0.08)));
    Oscillator pulse, saw;
    StateVariableFilter filter;
    for (size_t i = 0; i < out.size(); ++i) {
        const double t = static_cast<double>(i) / kRate;
        const double vibrato = t > 0.15 ? 0.15 * std::sin(2.0 * kPi * 5.5 * (t - 0.15)) : 0.0;
        const double hz = NoteHz(midi + vibrato);
        const float raw = 0.6f * pulse.Pulse(hz, 0.3) + 0.4f * saw.Saw(hz * 1.003);
        const double cutoff = 1800.0 + 2000.0 * Percussive(t, 0.005, 0.12);
        out[i] =
            Adsr(t, 0.006, 0.1, 0.75, seconds, 0.07) * filter.Process(raw, cutoff, 0.9).lowpass;
    }
    return out;
}

// ---- The score -------------------------------------------------------------

struct Chord {
    int bassRoot;             // MIDI note of the bass
    std::array<int, 3> stab;  // close voicing around middle C
};

// C, G, Am, F.
constexpr std::array<Chord, 4> kProgression{{
    {48, {60, 64, 67}},
    {43, {59, 62, 67}},
    {45, {60, 64, 69}},
    {41, {60, 65, 69}},
}};

struct Note {
    int eighth;  // start within the bar, in eighths (0..7)
    int length;  // in eighths
    int midi;
};
using BarNotes = std::vector<Note>;

// Phrase A (answering the chords), phrase B (higher, longer notes), and the
// ending of the last bar that hands over to the first.
const std::array<BarNotes, 4> kPhraseA{{
    {{0, 1, 76}, {1, 1, 79}, {2, 2, 84}, {4, 1, 83}, {5, 1, 84}, {6, 2, 79}},
    {{0, 1, 74}, {1, 1, 79}, {2, 2, 83}, {4, 1, 81}, {5, 1, 79}, {6, 2, 74}},
    {{0, 1, 72}, {1, 1, 76}, {2, 2, 81}, {4, 1, 79}, {5, 1, 81}, {6, 2, 76}},
    {{0, 1, 77}, {1, 1, 81}, {2, 2, 84}, {4, 2, 81}, {6, 2, 79}},
}};
const std::array<BarNotes, 4> kPhraseB{{
    {{0, 2, 79}, {2, 1, 76}, {3, 1, 79}, {4, 3, 84}},
    {{0, 2, 83}, {2, 1, 79}, {3, 1, 83}, {4, 3, 86}},
    {{0, 2, 84}, {2, 1, 83}, {3, 1, 81}, {4, 3, 76}},
    {{0, 1, 77}, {1, 1, 79}, {2, 1, 81}, {3, 1, 84}, {4, 2, 86}, {6, 2, 88}},
}};
const BarNotes kLastBar{{0, 1, 77}, {1, 1, 81}, {2, 2, 84}, {4, 1, 81}, {5, 1, 79}, {6, 2, 76}};

/// The melody of bar `bar` (0-based): bars 0-3 have none, 4-7 phrase A,
/// 8-11 phrase B, 12-15 phrase A with the handing-over ending.
const BarNotes* MelodyOf(int bar) {
    static const BarNotes kSilence;
    if (bar < 4) return &kSilence;
    if (bar < 8) return &kPhraseA[bar % 4];
    if (bar < 12) return &kPhraseB[bar % 4];
    return bar == 15 ? &kLastBar : &kPhraseA[bar % 4];
}

/// Kick-driven ducking: every beat pulls the bass and chords down, then lets
/// them swell back ("pumping").
float Pump(int sample) {
    const double t = static_cast<double>(sample) / kRate;
    const double sinceBeat = std::fmod(t, 4 * kStep);
    return static_cast<float>(1.0 - 0.55 * std::exp(-sinceBeat / 0.08));
}

}  // namespace

Samples MakeBgm() {
    const int length = StepSample(kLoopSteps);
    Track drums(length, true), bass(length, true), chords(length, true), lead(length, true);
    const Samples kick = Kick(), clap = Clap(), closedHat = Hat(0.012, 74),
                  softHat = Hat(0.008, 75), crash = Crash();

    for (int bar = 0; bar < kBars; ++bar) {
        const int barStep = bar * kStepsPerBar;
        const Chord& chord = kProgression[bar % 4];
        for (int s = 0; s < kStepsPerBar; ++s) {
            const int at = StepSample(barStep + s);
            if (s % 4 == 0) drums.Add(at, kick, 0.75f);
            if (s == 4 || s == 12) drums.Add(at, clap, 0.45f);
            if (s % 4 == 2) drums.Add(at, closedHat, 0.22f);
            if (bar >= 4 && s % 2 == 1) drums.Add(at, softHat, 0.1f);
            if (bar == 15 && s >= 13)
                drums.Add(at, clap, 0.25f + 0.05f * (s - 13));  // fill into the loop point
            // Bass: root and its octave on the eighths.
            if (s % 2 == 0)
                bass.Add(at, Bass(chord.bassRoot + (s % 4 == 2 ? 12 : 0), 2 * kStep * 0.8), 0.42f);
            // Stabs on the off-beats.
            if (s % 4 == 2) chords.Add(at, Stab(chord.stab, kStep * 1.2), 0.4f);
            // The arpeggio opens and closes the loop.
            if (bar < 4 || bar >= 12) {
                static constexpr int kArpPattern[] = {0, 1, 2, 1};
                const int octave = (s / 4) % 2 ? 24 : 12;
                chords.Add(at, Pluck(chord.stab[static_cast<size_t>(kArpPattern[s % 4])] + octave),
                           0.14f);
            }
        }
        if (bar == 0 || bar == 4 || bar == 8 || bar == 12)
            drums.Add(StepSample(barStep), crash, 0.18f);
        for (const Note& note : *MelodyOf(bar))
            lead.Add(StepSample(barStep + 2 * note.eighth),
                     Lead(note.midi, note.length * 2 * kStep * 0.9), 0.5f);
    }

    bass.Shape(Pump);
    chords.Shape(Pump);
    lead.Echo(StepSample(3), 0.3f, 0.35f);  // a dotted-eighth echo

    Track mix(length, true);
    mix.Mix(drums);
    mix.Mix(bass);
    mix.Mix(chords);
    mix.Mix(lead);
    Samples out = mix.samples();
    for (float& s : out) s = Saturate(s, 1.1f);
    Normalize(out, 0.89f);
    return out;
}

}  // namespace sfx
