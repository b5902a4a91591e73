#include "platform/audio/music_render.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <tuple>

#include "platform/audio/limiter.h"
#include "platform/audio/sound_synth.h"

namespace platform {
namespace {

std::size_t toSamples(double seconds) {
    return static_cast<std::size_t>(std::llround(seconds * kAudioSampleRate));
}

// Tunes repeat the same notes over and over; each distinct note is synthesized once.
class NoteCache {
  public:
    explicit NoteCache(const MusicDefinition& music) : music_(music) {}

    const std::vector<float>& note(const MusicNote& n) {
        const MusicInstrument& instrument = music_.instruments[n.instrument];
        std::size_t held = instrument.hold ? toSamples(n.length * music_.stepSeconds()) : 0;
        Key key{n.instrument, n.frequency, held};
        auto it = notes_.find(key);
        if (it != notes_.end()) return it->second;
        SoundDefinition sound = instrument.sound;
        sound.frequency = std::clamp(n.frequency, 10.0, 20000.0);
        if (instrument.hold)
            sound.sustain =
                std::max(0.0, static_cast<double>(held) / kAudioSampleRate - sound.attack);
        return notes_.emplace(key, renderSound(sound).samples).first->second;
    }

  private:
    using Key = std::tuple<std::size_t, double, std::size_t>;
    const MusicDefinition& music_;
    std::map<Key, std::vector<float>> notes_;
};

}  // namespace

std::size_t musicLength(const MusicDefinition& music) {
    return toSamples(music.duration());
}

std::size_t musicLoopStart(const MusicDefinition& music) {
    return std::min(toSamples(music.entryStart(music.loopEntry)), musicLength(music));
}

AudioClip renderMusic(const MusicDefinition& music, std::string name) {
    AudioClip clip;
    clip.name = std::move(name);
    const std::size_t total = musicLength(music);
    clip.loopStart = musicLoopStart(music);
    const std::size_t loopLength = total - clip.loopStart;
    std::vector<float> mix(total, 0.0f);

    NoteCache cache(music);
    for (std::size_t entry = 0; entry < music.order.size(); ++entry) {
        const double entryStart = music.entryStart(entry);
        for (const MusicNote& n : music.patterns[music.order[entry]].notes) {
            const std::vector<float>& samples = cache.note(n);
            std::size_t at = toSamples(entryStart + n.start * music.stepSeconds());
            // The part inside the song is a plain add; a tail past the end wraps.
            std::size_t inside = at < total ? std::min(samples.size(), total - at) : 0;
            for (std::size_t i = 0; i < inside; ++i) mix[at + i] += samples[i];
            if (loopLength == 0) continue;
            for (std::size_t i = inside; i < samples.size(); ++i)
                mix[clip.loopStart + (at + i - total) % loopLength] += samples[i];
        }
    }
    // The voices may add up past full scale: rounded off, not cut flat.
    for (float& s : mix) s = softClip(s * static_cast<float>(music.volume));
    clip.samples = std::move(mix);
    return clip;
}

}  // namespace platform
