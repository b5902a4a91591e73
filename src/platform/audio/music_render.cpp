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

std::size_t heldSamples(const MusicDefinition& music, const MusicNote& n) {
    return music.instruments[n.instrument].hold ? toSamples(n.length * music.stepSeconds()) : 0;
}

// The instrument at the note's pitch, held for as long as the note is written.
SoundDefinition noteSound(const MusicDefinition& music, const MusicNote& n) {
    const MusicInstrument& instrument = music.instruments[n.instrument];
    SoundDefinition sound = instrument.sound;
    sound.frequency = std::clamp(n.frequency, 10.0, 20000.0);
    if (instrument.hold)
        sound.sustain = std::max(
            0.0, static_cast<double>(heldSamples(music, n)) / kAudioSampleRate - sound.attack);
    return sound;
}

std::size_t noteStart(const MusicDefinition& music, std::size_t entry, const MusicNote& n) {
    return toSamples(music.entryStart(entry) + n.start * music.stepSeconds());
}

// Tunes repeat the same notes over and over; each distinct note is synthesized once.
class NoteCache {
  public:
    explicit NoteCache(const MusicDefinition& music) : music_(music) {}

    const std::vector<float>& note(const MusicNote& n) {
        Key key{n.instrument, n.frequency, heldSamples(music_, n)};
        auto it = notes_.find(key);
        if (it != notes_.end()) return it->second;
        return notes_.emplace(key, renderSound(noteSound(music_, n)).samples).first->second;
    }

  private:
    using Key = std::tuple<std::size_t, double, std::size_t>;
    const MusicDefinition& music_;
    std::map<Key, std::vector<float>> notes_;
};

// Where the parts of the clip lie. The looped part (the body) is heard again and again, so
// nothing of the intro may ring in it: the notes still ringing at the loop point are heard on
// the first pass only. The clip therefore plays the body's first `overhang` samples twice, the
// first time with the intro's tails over them, and loops back to just after that first time.
struct Layout {
    std::size_t song = 0;       // the song as written
    std::size_t loopPoint = 0;  // where the body starts in the song
    std::size_t overhang = 0;   // how far past the loop point the intro still rings
};

Layout layout(const MusicDefinition& music) {
    Layout l;
    l.song = toSamples(music.duration());
    l.loopPoint = std::min(toSamples(music.entryStart(music.loopEntry)), l.song);
    if (l.loopPoint == l.song) return l;  // no body: tails past the end are dropped
    for (std::size_t entry = 0; entry < music.loopEntry; ++entry) {
        for (const MusicNote& n : music.patterns[music.order[entry]].notes) {
            const std::size_t at = noteStart(music, entry, n);
            const SoundDefinition sound = noteSound(music, n);
            // The envelope's length first: the exact one (a pitch falling past its floor
            // ends early) only for the few notes that may reach the loop point.
            const auto longest =
                static_cast<std::size_t>(std::ceil(sound.length() * kAudioSampleRate));
            if (at + longest <= l.loopPoint) continue;
            const std::size_t end = at + soundLength(sound);
            if (end > l.loopPoint) l.overhang = std::max(l.overhang, end - l.loopPoint);
        }
    }
    return l;
}

}  // namespace

std::size_t musicLength(const MusicDefinition& music) {
    const Layout l = layout(music);
    return l.song + l.overhang;
}

std::size_t musicLoopStart(const MusicDefinition& music) {
    const Layout l = layout(music);
    return l.loopPoint + l.overhang;
}

AudioClip renderMusic(const MusicDefinition& music, std::string name) {
    AudioClip clip;
    clip.name = std::move(name);
    const Layout l = layout(music);
    const std::size_t body = l.song - l.loopPoint;
    clip.loopStart = l.loopPoint + l.overhang;
    std::vector<float> mix(l.song + l.overhang, 0.0f);
    // One pass of the body; the tails of its last notes wrap to its start, so the loop joins
    // without a seam.
    std::vector<float> loop(body, 0.0f);

    NoteCache cache(music);
    for (std::size_t entry = 0; entry < music.order.size(); ++entry) {
        const bool intro = entry < music.loopEntry;
        for (const MusicNote& n : music.patterns[music.order[entry]].notes) {
            const std::vector<float>& samples = cache.note(n);
            const std::size_t at = noteStart(music, entry, n);
            if (intro) {
                const std::size_t inside =
                    at < mix.size() ? std::min(samples.size(), mix.size() - at) : 0;
                for (std::size_t i = 0; i < inside; ++i) mix[at + i] += samples[i];
            } else if (body > 0) {
                for (std::size_t i = 0; i < samples.size(); ++i)
                    loop[(at - l.loopPoint + i) % body] += samples[i];
            }
        }
    }
    for (std::size_t i = 0; i < body + l.overhang; ++i) mix[l.loopPoint + i] += loop[i % body];
    // The voices may add up past full scale: rounded off, not cut flat.
    for (float& s : mix) s = softClip(s * static_cast<float>(music.volume));
    clip.samples = std::move(mix);
    return clip;
}

}  // namespace platform
