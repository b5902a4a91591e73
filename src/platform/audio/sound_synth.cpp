#include "platform/audio/sound_synth.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>

namespace platform {
namespace {

// The oscillator and filters run faster than the output and are averaged down, which keeps
// square and saw waves from aliasing into harsh whistles at high pitches.
constexpr int kOversample = 8;
constexpr double kPi = 3.14159265358979323846;

class NoiseSource {
  public:
    explicit NoiseSource(std::uint32_t seed) : state_(seed * 2654435761u + 0x9e3779b9u) {
        if (state_ == 0) state_ = 1;
    }
    // -1..1, xorshift32: tiny, fast and the same on every machine.
    float next() {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        return static_cast<float>(state_ >> 8) / 8388608.0f - 1.0f;
    }

  private:
    std::uint32_t state_;
};

double envelopeAt(const SoundDefinition& s, double t) {
    if (t < s.attack) return t / s.attack;
    t -= s.attack;
    if (t < s.sustain) return 1 + s.punch * (1 - t / s.sustain);
    t -= s.sustain;
    if (t < s.decay) return 1 - t / s.decay;
    return 0;
}

template <Waveform W>
double waveAt(double phase, double duty, const std::array<float, 32>& noise) {
    if constexpr (W == Waveform::Square) return phase < duty ? 1.0 : -1.0;
    if constexpr (W == Waveform::Saw) return 1 - 2 * phase;
    if constexpr (W == Waveform::Sine) return std::sin(2 * kPi * phase);
    if constexpr (W == Waveform::Triangle) return 4 * std::abs(phase - 0.5) - 1;
    if constexpr (W == Waveform::Noise) return noise[static_cast<std::size_t>(phase * 32) & 31];
}

// Oscillator and filter state carried from one output sample to the next.
struct Voicing {
    NoiseSource rng;
    std::array<float, 32> noise{};
    double phase = 0;
    double low = 0, band = 0;        // low-pass (state-variable filter)
    double highOut = 0, highIn = 0;  // high-pass (one pole)
};

// The settings of one output sample, which change too slowly to recompute when oversampling.
struct SampleSettings {
    double phaseStep;
    double duty;
    double lowF;  // 0: low-pass off
    double lowQ;
    double highA;  // 0: high-pass off
};

// One output sample: the average of kOversample oscillator steps through the filters. The
// wave is a template argument so that the inner loop does not switch on it.
template <Waveform W>
double oversample(Voicing& v, const SampleSettings& p) {
    double sum = 0;
    for (int k = 0; k < kOversample; ++k) {
        v.phase += p.phaseStep;
        if (v.phase >= 1) {
            v.phase -= std::floor(v.phase);
            if constexpr (W == Waveform::Noise)
                for (float& n : v.noise) n = v.rng.next();
        }
        double x = waveAt<W>(v.phase, p.duty, v.noise);
        if (p.lowF > 0) {
            v.low += p.lowF * v.band;
            double high = x - v.low - p.lowQ * v.band;
            v.band += p.lowF * high;
            x = v.low;
        }
        if (p.highA > 0) {
            v.highOut = p.highA * (v.highOut + x - v.highIn);
            v.highIn = x;
            x = v.highOut;
        }
        sum += x;
    }
    return sum / kOversample;
}

using OversampleFn = double (*)(Voicing&, const SampleSettings&);

OversampleFn oversampleFor(Waveform wave) {
    switch (wave) {
        case Waveform::Square:
            return &oversample<Waveform::Square>;
        case Waveform::Saw:
            return &oversample<Waveform::Saw>;
        case Waveform::Sine:
            return &oversample<Waveform::Sine>;
        case Waveform::Triangle:
            return &oversample<Waveform::Triangle>;
        case Waveform::Noise:
            return &oversample<Waveform::Noise>;
    }
    return &oversample<Waveform::Square>;
}

}  // namespace

std::size_t soundLength(const SoundDefinition& s) {
    const std::size_t count = static_cast<std::size_t>(std::ceil(s.length() * kAudioSampleRate));
    const bool slides = s.slide != 0 || s.deltaSlide != 0;
    if (!(s.minFrequency > 0)) return count;
    // The pitch as renderSound works it out, up to the vibrato and arpeggio, which come after
    // its test.
    for (std::size_t i = 0; i < count; ++i) {
        const double t = static_cast<double>(i) / kAudioSampleRate;
        const double tr = s.repeat > 0 ? std::fmod(t, s.repeat) : t;
        double freq = s.frequency;
        if (slides)
            freq *= std::exp2(std::clamp(s.slide * tr + 0.5 * s.deltaSlide * tr * tr, -64.0, 64.0));
        if (freq < s.minFrequency) return i;
    }
    return count;
}

AudioClip renderSound(const SoundDefinition& s, std::string name) {
    AudioClip clip;
    clip.name = std::move(name);
    const std::size_t count = static_cast<std::size_t>(std::ceil(s.length() * kAudioSampleRate));
    clip.samples.assign(count, 0.0f);

    const double rate = static_cast<double>(kAudioSampleRate) * kOversample;
    const OversampleFn step = oversampleFor(s.wave);
    Voicing v{NoiseSource(s.seed)};
    for (float& n : v.noise) n = v.rng.next();
    std::size_t end = count;

    // Transcendentals per output sample only for what actually moves.
    const bool slides = s.slide != 0 || s.deltaSlide != 0;
    const double arpeggioFactor = std::exp2(s.arpeggio / 12);
    auto lowCoefficient = [&](double t) {
        double cutoff = std::clamp(s.lowpass * std::exp2(s.lowpassSweep * t), 10.0, 20000.0);
        return 2 * std::sin(kPi * cutoff / rate);
    };
    auto highCoefficient = [&](double t) {
        double cutoff = std::clamp(s.highpass * std::exp2(s.highpassSweep * t), 10.0, 20000.0);
        double rc = 1 / (2 * kPi * cutoff);
        return rc / (rc + 1 / rate);
    };
    SampleSettings p{};
    p.lowQ = 2 - 1.9 * s.lowpassResonance;
    if (s.lowpass > 0) p.lowF = lowCoefficient(0);
    if (s.highpass > 0) p.highA = highCoefficient(0);

    for (std::size_t i = 0; i < count; ++i) {
        const double t = static_cast<double>(i) / kAudioSampleRate;
        const double tr = s.repeat > 0 ? std::fmod(t, s.repeat) : t;
        double freq = s.frequency;
        // Far past hearing either way (the pitch is clamped below), but kept finite so that
        // vibrato cannot turn an overflowed pitch into NaN.
        if (slides)
            freq *= std::exp2(std::clamp(s.slide * tr + 0.5 * s.deltaSlide * tr * tr, -64.0, 64.0));
        if (s.minFrequency > 0 && freq < s.minFrequency) {
            end = i;
            break;
        }
        if (s.arpeggio != 0 && tr >= s.arpeggioTime) freq *= arpeggioFactor;
        if (s.vibratoDepth > 0) freq *= 1 + s.vibratoDepth * std::sin(2 * kPi * s.vibratoSpeed * t);
        p.phaseStep = std::clamp(freq, 1.0, 20000.0) / rate;
        p.duty = std::clamp(s.duty + s.dutySweep * tr, 0.01, 0.99);
        if (s.lowpass > 0 && s.lowpassSweep != 0) p.lowF = lowCoefficient(t);
        if (s.highpass > 0 && s.highpassSweep != 0) p.highA = highCoefficient(t);
        double out = step(v, p) * envelopeAt(s, t) * s.volume;
        clip.samples[i] = static_cast<float>(std::clamp(out, -1.0, 1.0));
    }
    clip.samples.resize(end);
    return clip;
}

}  // namespace platform
