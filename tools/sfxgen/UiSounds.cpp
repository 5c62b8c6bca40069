// Interface sounds: the button blip, the win fanfare, the loss phrase and the
// coin pop of the lucky bag.
#include <cmath>

#include "Sounds.h"

namespace sfx {
namespace {

/// A brass-like note: detuned saws through a low-pass that opens on the
/// attack ("blat") and a little delayed vibrato.
Samples BrassNote(double midi, double seconds, double release, float brightness) {
    Samples out(static_cast<size_t>(ToSamples(seconds + release)));
    Oscillator a, b, sub;
    StateVariableFilter filter;
    for (size_t i = 0; i < out.size(); ++i) {
        const double t = static_cast<double>(i) / kRate;
        const double vibrato =
            t > 0.18 ? 0.12 * std::sin(2.0 * kPi * 5.5 * t) * std::min(1.0, (t - 0.18) * 4.0) : 0.0;
        const double hz = NoteHz(midi + vibrato);
        const float env = Adsr(t, 0.02, 0.12, 0.75, seconds, release);
        const double cutoff =
            500.0 + brightness * 3500.0 * Percussive(t, 0.03, 0.25) + brightness * 900.0;
        const float raw =
            0.5f * a.Saw(hz) + 0.5f * b.Saw(hz * 1.004) + 0.3f * sub.Pulse(hz * 0.5, 0.5);
        out[i] = env * filter.Process(raw, cutoff, 0.9).lowpass;
    }
    return out;
}

/// A mellow, muted "wah": the filter opens and closes once over the note.
Samples WahNote(double midi, double seconds, double sagSemitones, double vibratoDepth) {
    Samples out(static_cast<size_t>(ToSamples(seconds + 0.08)));
    Oscillator osc, sub;
    StateVariableFilter filter;
    for (size_t i = 0; i < out.size(); ++i) {
        const double t = static_cast<double>(i) / kRate;
        const double progress = t / seconds;
        const double pitch = midi - sagSemitones * progress * progress +
                             vibratoDepth * std::sin(2.0 * kPi * 4.5 * t);
        const double hz = NoteHz(pitch);
        const double wah = std::sin(kPi * std::min(1.0, progress * 1.6));
        const double cutoff = 350.0 + 1400.0 * wah;
        const float raw = 0.7f * osc.Saw(hz) + 0.3f * sub.Sine(hz * 0.5);
        out[i] = Adsr(t, 0.03, 0.2, 0.85, seconds, 0.08) * filter.Process(raw, cutoff, 2.5).lowpass;
    }
    return out;
}

}  // namespace

Samples MakeButton() {
    Samples out(static_cast<size_t>(ToSamples(0.09)));
    Oscillator tone, edge;
    Noise noise(7);
    StateVariableFilter click;
    for (size_t i = 0; i < out.size(); ++i) {
        const double t = static_cast<double>(i) / kRate;
        const double hz = Glide(t, 1500.0, 950.0, 0.02);
        const float body = 0.8f * tone.Sine(hz) + 0.2f * edge.Pulse(hz, 0.5);
        const float tick =
            click.Process(noise.Next(), 4000.0, 0.7).highpass * Percussive(t, 0.0005, 0.003);
        out[i] = body * Percussive(t, 0.002, 0.022) + 0.6f * tick;
    }
    FadeEdges(out, 0.0, 0.01);
    Normalize(out, 0.8f);
    return out;
}

Samples MakeWin() {
    // G4 C5 E5 G5 rising, then a held C major chord with C6 on top.
    const double step = 0.11;
    Track track(ToSamples(2.3), false);
    const double run[] = {67, 72, 76, 79};
    for (int i = 0; i < 4; ++i)
        track.Add(ToSamples(i * step), BrassNote(run[i], step * 0.9, 0.05, 0.8f), 0.7f);
    const double chordStart = 4 * step;
    for (double note : {60.0, 64.0, 67.0, 72.0})
        track.Add(ToSamples(chordStart), BrassNote(note, 1.2, 0.45, 0.6f), 0.35f);
    track.Add(ToSamples(chordStart), BrassNote(84, 1.2, 0.45, 0.9f), 0.55f);
    // A sparkle of quick high triangles over the chord.
    Oscillator sparkle;
    Samples shimmer(static_cast<size_t>(ToSamples(0.6)));
    const double sparkleNotes[] = {96, 100, 103, 108};
    for (size_t i = 0; i < shimmer.size(); ++i) {
        const double t = static_cast<double>(i) / kRate;
        const int which = std::min(3, static_cast<int>(t / 0.08));
        shimmer[i] = 0.15f * sparkle.Triangle(NoteHz(sparkleNotes[which])) *
                     Percussive(std::fmod(t, 0.08), 0.002, 0.05);
    }
    track.Add(ToSamples(chordStart + 0.05), shimmer);
    Samples out = track.samples();
    for (float& s : out) s = Saturate(s, 1.2f);
    FadeEdges(out, 0.0, 0.05);
    Normalize(out, 0.85f);
    return out;
}

Samples MakeLost() {
    // G4, F#4, F4 and a long E4 that sags and wobbles.
    Track track(ToSamples(2.6), false);
    const double notes[] = {67, 66, 65};
    for (int i = 0; i < 3; ++i)
        track.Add(ToSamples(i * 0.42), WahNote(notes[i] - 12, 0.36, 0.15, 0.0));
    track.Add(ToSamples(3 * 0.42), WahNote(64 - 12, 1.25, 0.8, 0.35));
    Samples out = track.samples();
    FadeEdges(out, 0.0, 0.08);
    Normalize(out, 0.8f);
    return out;
}

Samples MakeFdBtn() {
    Track track(ToSamples(0.5), false);
    // The bag pops: a fast falling sine with a noisy edge.
    Samples pop(static_cast<size_t>(ToSamples(0.06)));
    Oscillator popTone;
    Noise noise(11);
    OnePoleLowpass soften;
    for (size_t i = 0; i < pop.size(); ++i) {
        const double t = static_cast<double>(i) / kRate;
        const float env = Percussive(t, 0.001, 0.015);
        pop[i] = env * (0.8f * popTone.Sine(Glide(t, 900.0, 250.0, 0.01)) +
                        0.4f * soften.Process(noise.Next(), 3000.0));
    }
    track.Add(0, pop);
    // Then the coin: B5 then E6 on a bright square.
    auto chime = [](double midi, double seconds) {
        Samples note(static_cast<size_t>(ToSamples(seconds)));
        Oscillator osc, shine;
        for (size_t i = 0; i < note.size(); ++i) {
            const double t = static_cast<double>(i) / kRate;
            note[i] = Percussive(t, 0.002, seconds * 0.4) *
                      (0.6f * osc.Pulse(NoteHz(midi), 0.5) + 0.3f * shine.Sine(NoteHz(midi + 12)));
        }
        return note;
    };
    track.Add(ToSamples(0.05), chime(83, 0.07), 0.5f);
    track.Add(ToSamples(0.11), chime(88, 0.36), 0.5f);
    Samples out = track.samples();
    FadeEdges(out, 0.0, 0.02);
    Normalize(out, 0.8f);
    return out;
}

}  // namespace sfx
