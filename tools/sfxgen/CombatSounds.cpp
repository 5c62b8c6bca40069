// Fight sounds: punches, an enemy's death, the hero's energy beam and a gunshot.
#include <algorithm>
#include <cmath>

#include "Sounds.h"

namespace sfx {
namespace {

// Settings for one thud. After one tau a layer has decayed to about 37 percent, so `seconds`
// should span several of them or the closing fade cuts into audible sound.
struct ThudSpec {
    double startHz, endHz, sweepTau;  // the body's pitch drop
    double bodyTau;                   // how long the body rings, s
    double slapCutoff, slapTau;       // the noisy skin-on-skin layer
    float slapLevel;
    float drive;  // saturation: more is crunchier
    double seconds;
    uint32_t seed;
};

// Renders a pitched body, a higher knock and filtered noise sample by sample, and saturates their
// sum so they distort together as one hit. Generators and filter are created anew on each call, so
// equal specs give identical samples.
Samples Thud(const ThudSpec& spec) {
    Samples out(static_cast<size_t>(ToSamples(spec.seconds)));
    Oscillator body, knock;
    Noise noise(spec.seed);
    StateVariableFilter slap;
    for (size_t i = 0; i < out.size(); ++i) {
        const double t = static_cast<double>(i) / kRate;
        // For the enemy punch, 160 Hz falls to about 97 Hz after 0.03 s and settles towards 60.
        const double hz = Glide(t, spec.startHz, spec.endHz, spec.sweepTau);
        // The knock an octave and a half up is what small phone speakers can play.
        const float low =
            0.8f * body.Sine(hz) * Percussive(t, 0.001, spec.bodyTau) +
            0.5f * knock.Triangle(hz * 2.5) * Percussive(t, 0.001, spec.bodyTau * 0.4);
        const float hit = slap.Process(noise.Next(), spec.slapCutoff, 0.8).lowpass *
                          Percussive(t, 0.0005, spec.slapTau);
        out[i] = Saturate(low + spec.slapLevel * hit, spec.drive);
    }
    FadeEdges(out, 0.0, 0.03);
    // Saturation can overshoot 1 slightly, so the peak is set after it.
    Normalize(out, 0.9f);
    return out;
}

}  // namespace

Samples MakeEnemyPunch() {
    return Thud({.startHz = 160,
                 .endHz = 60,
                 .sweepTau = 0.03,
                 .bodyTau = 0.05,
                 .slapCutoff = 2600,
                 .slapTau = 0.02,
                 .slapLevel = 1.6f,
                 .drive = 1.6f,
                 .seconds = 0.3,
                 .seed = 21});
}

Samples MakePlayerPunch() {
    return Thud({.startHz = 120,
                 .endHz = 42,
                 .sweepTau = 0.05,
                 .bodyTau = 0.09,
                 .slapCutoff = 1800,
                 .slapTau = 0.035,
                 .slapLevel = 2.0f,
                 .drive = 2.6f,
                 .seconds = 0.45,
                 .seed = 22});
}

// Mixes a groan and two falls on a track that does not loop. The second fall ends at about 1.42 s,
// past the 1.4 s asked for, and Track::Add lengthens the track to keep its tail.
Samples MakeEnemyDie() {
    Track track(ToSamples(1.4), false);
    // The groan: a buzzing voice falling in pitch through "oh"-like formants.
    Samples groan(static_cast<size_t>(ToSamples(0.9)));
    Oscillator voice;
    Noise breath(31);
    StateVariableFilter formant1, formant2, formant3;
    for (size_t i = 0; i < groan.size(); ++i) {
        const double t = static_cast<double>(i) / kRate;
        const double p = t / 0.9;
        // Wobbles the pitch by at most 1.6 percent: 1 from a 23 Hz sine, 0.6 from noise. Noise is
        // drawn twice per sample, here and for the source, so dropping either draw changes the
        // whole sequence.
        const double jitter = 1.0 + 0.01 * std::sin(2.0 * kPi * 23.0 * t) + 0.006 * breath.Next();
        const double hz = (175.0 - 80.0 * p) * jitter;
        const float source = voice.Saw(hz) + 0.15f * breath.Next();
        const float vowel = 1.0f * formant1.Process(source, 520.0 - 120.0 * p, 6.0).bandpass +
                            0.6f * formant2.Process(source, 880.0 - 150.0 * p, 7.0).bandpass +
                            0.25f * formant3.Process(source, 2400.0, 8.0).bandpass;
        // The release starts at 0.75 s and lasts 0.15 s, reaching zero as the 0.9 s buffer ends,
        // so the groan stops without a click.
        groan[i] = vowel * Adsr(t, 0.06, 0.3, 0.8, 0.75, 0.15);
    }
    track.Add(0, groan, 0.9f);
    // The body hits the ground, then settles with a smaller bump.
    const ThudSpec fall{.startHz = 95,
                        .endHz = 38,
                        .sweepTau = 0.06,
                        .bodyTau = 0.14,
                        .slapCutoff = 900,
                        .slapTau = 0.05,
                        .slapLevel = 1.2f,
                        .drive = 1.8f,
                        .seconds = 0.4,
                        .seed = 32};
    track.Add(ToSamples(0.82), Thud(fall), 0.9f);
    track.Add(ToSamples(1.02), Thud(fall), 0.35f);
    Samples out = track.samples();
    FadeEdges(out, 0.0, 0.05);
    Normalize(out, 0.85f);
    return out;
}

Samples MakePlayerMagic() {
    const double seconds = 1.3;
    Samples out(static_cast<size_t>(ToSamples(seconds)));
    Noise noise(41);
    StateVariableFilter whoosh, beamFilter;
    Oscillator beam, beamFifth, modulator, tremolo;
    for (size_t i = 0; i < out.size(); ++i) {
        const double t = static_cast<double>(i) / kRate;
        // A rush of air that sweeps up as the energy gathers.
        const double sweep = 300.0 + 3200.0 * std::min(1.0, t / 0.45);
        const float air =
            whoosh.Process(noise.Next(), sweep, 2.0).bandpass * Adsr(t, 0.25, 0.3, 0.3, 0.5, 0.6);
        // The beam: an FM buzz rising to a steady hum with a fast shimmer.
        const double rise = Glide(t - 0.2, 180.0, 620.0, 0.12);
        // Before 0.2 s the glide's exponent is positive and would extrapolate to about -1700 Hz at
        // t = 0, so the pitch is held at 180 Hz until the rise starts.
        const double hz = t < 0.2 ? 180.0 : rise;
        const double fm = 1.0 + 0.08 * modulator.Sine(hz * 0.5);
        const float shimmer = 0.75f + 0.25f * tremolo.Sine(32.0);
        const float raw = 0.6f * beam.Saw(hz * fm) + 0.4f * beamFifth.Pulse(hz * 1.5, 0.3);
        // The envelope starts 0.15 s late so the air comes first; its release ends at 0.15 + 0.85
        // + 0.3 = 1.3 s, exactly the buffer's length.
        const float zap = beamFilter.Process(raw, 2600.0, 1.5).lowpass * shimmer *
                          Adsr(t - 0.15, 0.08, 0.3, 0.7, 0.85, 0.3);
        out[i] = 0.9f * air + 0.55f * zap;
    }
    FadeEdges(out, 0.01, 0.05);
    Normalize(out, 0.85f);
    return out;
}

Samples MakeShoot() {
    Samples out(static_cast<size_t>(ToSamples(0.55)));
    Noise noise(51);
    StateVariableFilter crackFilter, bodyFilter, tailFilter;
    Oscillator thump;
    for (size_t i = 0; i < out.size(); ++i) {
        const double t = static_cast<double>(i) / kRate;
        // One noise value feeds all three filters, so the layers are bands of the same burst.
        const float n = noise.Next();
        const float crack =
            crackFilter.Process(n, 3500.0, 0.7).highpass * Percussive(t, 0.0003, 0.012);
        const float body = bodyFilter.Process(n, 1400.0, 1.0).lowpass * Percussive(t, 0.0005, 0.06);
        const float low = thump.Sine(Glide(t, 140.0, 50.0, 0.02)) * Percussive(t, 0.001, 0.05);
        // Silent for 0.03 s and at its peak at 0.05 s, once the crack has died down. About 4
        // percent is left when the buffer ends, so the closing fade is needed.
        const float tail =
            tailFilter.Process(n, 700.0, 0.8).lowpass * Percussive(t - 0.03, 0.02, 0.16);
        out[i] = Saturate(1.4f * crack + 1.6f * body + 0.9f * low + 0.9f * tail, 2.2f);
    }
    FadeEdges(out, 0.0, 0.06);
    Normalize(out, 0.92f);
    return out;
}

}  // namespace sfx
