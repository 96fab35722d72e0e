/*
 * Computes every sound as arithmetic on a float buffer. The public functions hand Make a length
 * and a fill function; Make returns a deferred clip at once, and the drawing and levelling wait
 * until the clip's samples are first asked for. The fill functions build on Noise, Envelope,
 * Triangle and AddNote and keep their running state in locals, so together with the fixed noise
 * seed no clip depends on what was drawn before it.
 */
#include "engine/Audio/SynthClips.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <vector>

namespace Engine {

namespace {

constexpr double kTau = 2.0 * std::numbers::pi;
constexpr double kRate = SynthClips::kRate;

// A xorshift generator: a nonzero state never becomes zero, while a zero state would stay zero for
// good, so the seed must not be 0. Dividing the 32-bit state by 2^31 and subtracting 1 maps it to
// -1..1.
struct Noise {
    uint32_t state = 0x9e3779b9u;
    float Next() {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        return static_cast<float>(state) / 2147483648.f - 1.f;
    }
};

std::vector<float> Buffer(double seconds) { return std::vector<float>(static_cast<size_t>(seconds * kRate), 0.f); }

// Attack-decay envelope: rises over attack seconds, then falls exponentially with the decay rate.
double Envelope(double t, double attack, double decay) {
    if (t < 0) return 0;
    // A zero attack starts at full level and avoids the division. With attack 0.005 and decay 10,
    // t = 0.0025 gives 0.5, t = 0.005 gives 1, and t = 0.105 gives exp(-1), about 0.37.
    double rise = attack > 0 ? std::min(1.0, t / attack) : 1.0;
    return rise * std::exp(-decay * std::max(0.0, t - attack));
}

// Phase counts cycles, not radians: 0 gives 1, 0.25 gives 0 and 0.5 gives -1. Taking off the floor
// lets callers pass a phase that keeps growing.
double Triangle(double phase) {
    double p = phase - std::floor(phase);
    return 4.0 * std::abs(p - 0.5) - 1.0;
}

// A tone added in place: sine plus a little triangle for body, enveloped to silence at its end.
void AddNote(std::vector<float>& out, double start, double seconds, double hz, double gain, double decay) {
    auto first = static_cast<size_t>(start * kRate);
    auto count = static_cast<size_t>(seconds * kRate);
    // The second bound cuts off a note that would run past the end of the clip.
    for (size_t i = 0; i < count && first + i < out.size(); ++i) {
        double t = static_cast<double>(i) / kRate;
        double tail = std::min(1.0, (seconds - t) / 0.02);  // fade the last 20 ms so notes never click
        double env = Envelope(t, 0.005, decay) * std::max(0.0, tail);
        double v = 0.8 * std::sin(kTau * hz * t) + 0.2 * Triangle(hz * t);
        out[first + i] += static_cast<float>(gain * env * v);
    }
}

// A clip of the given length whose samples are drawn by fill, then kept below full scale, when
// they are first used.
std::shared_ptr<AudioClip> Make(std::string name, double seconds, void (*fill)(std::vector<float>&)) {
    // Truncated exactly as in Buffer. The two counts must agree, because AudioClip keeps its
    // silence when the maker returns a different size.
    const int frames = static_cast<int>(static_cast<size_t>(seconds * kRate));
    return AudioClip::Deferred(std::move(name), frames, SynthClips::kRate, [seconds, fill] {
        auto samples = Buffer(seconds);
        fill(samples);
        float peak = 0.f;
        for (float s : samples) peak = std::max(peak, std::abs(s));
        // Overlapping notes can add up past 1, and the clip would then clamp the tops flat.
        // Scaling the whole buffer keeps the shape: a peak of 1.9 halves every sample. Quieter
        // clips are left as they are.
        if (peak > 0.95f)
            for (float& s : samples) s *= 0.95f / peak;
        return samples;
    });
}

}  // namespace

std::shared_ptr<AudioClip> SynthClips::Click(std::string name) {
    // Make takes a plain function pointer, so a fill lambda cannot capture anything; its state has
    // to live inside it.
    return Make(std::move(name), 0.03, [](std::vector<float>& out) {
        Noise noise;
        for (size_t i = 0; i < out.size(); ++i) {
            double t = static_cast<double>(i) / kRate;
            // By the end of the 30 ms this has fallen to about 0.005, so the click needs no
            // separate fade.
            double env = Envelope(t, 0.0005, 180.0);
            out[i] = static_cast<float>(env * (0.6 * std::sin(kTau * 2200.0 * t) + 0.3 * noise.Next()));
        }
    });
}

std::shared_ptr<AudioClip> SynthClips::Pop(std::string name) {
    return Make(std::move(name), 0.11, [](std::vector<float>& out) {
        double phase = 0;
        for (size_t i = 0; i < out.size(); ++i) {
            double t = static_cast<double>(i) / kRate;
            double hz = 250.0 + 650.0 * std::exp(-t * 40.0);  // the quick downward chirp of a bubble
            // Summing the phase sample by sample keeps the wave continuous while hz falls from 900
            // towards 250; at 25 ms it is about 489.
            phase += hz / kRate;
            out[i] = static_cast<float>(0.9 * Envelope(t, 0.002, 35.0) * std::sin(kTau * phase));
        }
    });
}

std::shared_ptr<AudioClip> SynthClips::Shot(std::string name) {
    return Make(std::move(name), 0.16, [](std::vector<float>& out) {
        Noise noise;
        double phase = 0, low = 0;
        for (size_t i = 0; i < out.size(); ++i) {
            double t = static_cast<double>(i) / kRate;
            double hz = 180.0 + 1400.0 * std::exp(-t * 30.0);
            phase += hz / kRate;
            // Each step moves low a quarter of the way to the new noise value: from 0, two values
            // of 1 give 0.25 and then 0.4375. It must carry over between samples to filter at all.
            low += 0.25 * (noise.Next() - low);  // one-pole low-pass: a duller crack
            double body = 0.55 * Triangle(phase) * Envelope(t, 0.001, 22.0);
            double crack = 0.7 * low * Envelope(t, 0.0005, 45.0);
            out[i] = static_cast<float>(body + crack);
        }
    });
}

std::shared_ptr<AudioClip> SynthClips::Coin(std::string name) {
    return Make(std::move(name), 0.4, [](std::vector<float>& out) {
        AddNote(out, 0.0, 0.08, 987.77, 0.6, 10.0);   // B5
        // Starts 10 ms before the first note ends, so the two overlap, and stops at 0.4 s with the
        // clip.
        AddNote(out, 0.07, 0.33, 1318.51, 0.6, 9.0);  // E6
    });
}

std::shared_ptr<AudioClip> SynthClips::Whoosh(std::string name) {
    return Make(std::move(name), 0.45, [](std::vector<float>& out) {
        Noise noise;
        double low = 0;
        for (size_t i = 0; i < out.size(); ++i) {
            double u = static_cast<double>(i) / static_cast<double>(out.size());
            // The filter step runs from 0.02 at the ends to 0.27 halfway, where the bell also
            // peaks. At a sixth of the way sin is 0.5, giving a step of 0.145 and a squared bell
            // of 0.25.
            double cutoff = 0.02 + 0.25 * std::sin(std::numbers::pi * u);  // opens and closes with the sweep
            low += cutoff * (noise.Next() - low);
            double bell = std::sin(std::numbers::pi * u);
            out[i] = static_cast<float>(1.6 * low * bell * bell);
        }
    });
}

std::shared_ptr<AudioClip> SynthClips::Fanfare(std::string name) {
    return Make(std::move(name), 1.25, [](std::vector<float>& out) {
        const double notes[] = {523.25, 659.25, 783.99};  // C5 E5 G5, then C6 held
        // Notes start every 0.13 s but last 0.16 s, so each runs 30 ms into the next. The closing
        // chord follows at 3 * 0.13 = 0.39 s and ends at 1.24 s, just inside the clip.
        for (int i = 0; i < 3; ++i) AddNote(out, 0.13 * i, 0.16, notes[i], 0.5, 6.0);
        AddNote(out, 0.39, 0.85, 1046.5, 0.55, 2.5);
        AddNote(out, 0.39, 0.85, 783.99, 0.3, 2.5);
        AddNote(out, 0.39, 0.85, 523.25, 0.3, 2.5);
    });
}

std::shared_ptr<AudioClip> SynthClips::FailSting(std::string name) {
    return Make(std::move(name), 1.3, [](std::vector<float>& out) {
        const double notes[] = {392.0, 369.99, 349.23};  // G4 F#4 F4, then a long E4
        for (int i = 0; i < 3; ++i) AddNote(out, 0.22 * i, 0.24, notes[i], 0.5, 4.0);
        auto first = static_cast<size_t>(0.66 * kRate);
        // Written out here because AddNote holds a fixed pitch. Samples are added, not assigned,
        // since the third short note lasts until 0.68 s and overlaps this one by 20 ms.
        for (size_t i = first; i < out.size(); ++i) {
            double t = static_cast<double>(i - first) / kRate;
            // The phase below is hz * t, not a running sum as in Pop, so the wobble in pitch
            // widens as t grows.
            double hz = 329.63 * (1.0 + 0.01 * std::sin(kTau * 5.5 * t));  // sagging vibrato
            // Fades the last 50 ms: with 25 ms left the factor is 0.5.
            double tail = std::min(1.0, (static_cast<double>(out.size() - i) / kRate) / 0.05);
            out[i] += static_cast<float>(0.5 * Envelope(t, 0.01, 2.2) * tail * std::sin(kTau * hz * t));
        }
    });
}

std::shared_ptr<AudioClip> SynthClips::MusicLoop(std::string name) {
    // 120 bpm, four bars of Am F C G; every note ends inside the loop, so the wrap is seamless.
    constexpr double beat = 0.5;
    // Sixteen beats of 0.5 s make 8 s. The lambda can use beat without capturing it only because
    // beat is constexpr.
    return Make(std::move(name), 16 * beat, [](std::vector<float>& out) {
        const double roots[] = {110.0, 87.31, 130.81, 98.0};
        const double chords[4][3] = {{220.0, 261.63, 329.63}, {174.61, 220.0, 261.63}, {261.63, 329.63, 392.0}, {196.0, 246.94, 293.66}};
        for (int bar = 0; bar < 4; ++bar) {
            double barStart = bar * 4 * beat;
            for (int b = 0; b < 4; ++b) AddNote(out, barStart + b * beat, beat * 0.9, roots[bar], 0.45, 3.0);
            // A bar lasts 2 s and its chord 1.96 s, so the last chord ends at 7.96 s, before the
            // wrap.
            for (double hz : chords[bar]) AddNote(out, barStart, 4 * beat * 0.98, hz, 0.12, 0.6);
            // Eighth notes 0.25 s apart and 0.2 s long step through the chord as 0, 1, 2, 0, 1, 2,
            // 0, 1; doubling the frequency puts them an octave above it.
            for (int e = 0; e < 8; ++e) AddNote(out, barStart + e * beat / 2, beat / 2 * 0.8, chords[bar][e % 3] * 2, 0.08, 9.0);
        }
        // One generator serves all 32 hits, so each 40 ms burst gets different noise while the
        // loop as a whole stays repeatable.
        Noise noise;
        for (int hat = 0; hat < 32; ++hat) {
            auto first = static_cast<size_t>(hat * beat / 2 * kRate);
            for (size_t i = 0; i < static_cast<size_t>(0.04 * kRate) && first + i < out.size(); ++i) {
                double t = static_cast<double>(i) / kRate;
                out[first + i] += static_cast<float>(0.05 * Envelope(t, 0.0005, 120.0) * noise.Next());
            }
        }
    });
}

}  // namespace Engine
