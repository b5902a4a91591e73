/*
 * Keeps sound sources in a reusable slot table and turns their playing voices into stereo blocks.
 * Calls that name a source take the lock and look the handle up with find(); a stale handle makes
 * them do nothing or return an empty value. mixChunk() sums the voices into one mono buffer,
 * renderChunk() applies the master volume and the limiter, and the mix functions copy each mono
 * value to both channels. advance() moves the same voices on without sound. Clips that are not
 * ready go to the clip worker after the lock is released.
 */
#include "platform/audio/mixer.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/clip_worker.h"

namespace platform {
namespace {

// Also the size of scratch_, so longer requests are rendered in pieces: 1200 frames go as 512, 512
// and 176.
constexpr std::size_t kChunkFrames = 512;

float clampVolume(float v, float max) {
    if (!(v > 0)) return 0;  // also catches NaN
    return std::min(v, max);
}

}  // namespace

// The limiter is built from sampleRate_, not from the argument, so it sees the replaced rate too;
// this relies on sampleRate_ being declared before limiter_.
Mixer::Mixer(int sampleRate)
    : sampleRate_(sampleRate > 0 ? sampleRate : kAudioSampleRate), limiter_(sampleRate_) {
    scratch_.resize(kChunkFrames);
}

SourceId Mixer::createSource() {
    Guard guard(lock_);
    std::uint32_t index;
    if (!freeSlots_.empty()) {
        index = freeSlots_.back();
        freeSlots_.pop_back();
    } else {
        index = static_cast<std::uint32_t>(sources_.size());
        // Growing the table can move every Source, so a pointer from find() must not be kept
        // beyond the lock.
        sources_.emplace_back();
    }
    Source& s = sources_[index];
    // The generation outlives the reset: it is what tells the new handle from handles to the
    // slot's earlier sources.
    std::uint32_t generation = s.generation;
    s = Source{};
    s.generation = generation;
    s.alive = true;
    return SourceId{index, generation};
}

void Mixer::destroySource(SourceId id) {
    Guard guard(lock_);
    Source* s = find(id);
    if (!s) return;
    std::uint32_t next = s->generation + 1;
    *s = Source{};
    // Slot 3 at generation 1 goes to 2, so the old handle {3, 1} no longer matches. On wrap-around
    // 0 is skipped, because it means "no source".
    s->generation = next == 0 ? 1 : next;
    freeSlots_.push_back(id.index);
}

bool Mixer::exists(SourceId id) const {
    Guard guard(lock_);
    return find(id) != nullptr;
}

std::size_t Mixer::sourceCount() const {
    Guard guard(lock_);
    // A slot is either alive or listed once in freeSlots_, so the difference is the number of live
    // sources.
    return sources_.size() - freeSlots_.size();
}

// Expects the lock to be held. A default SourceId finds nothing, since slot generations start at 1
// and skip 0.
Mixer::Source* Mixer::find(SourceId id) {
    if (id.index >= sources_.size()) return nullptr;
    Source& s = sources_[id.index];
    return s.alive && s.generation == id.generation ? &s : nullptr;
}

const Mixer::Source* Mixer::find(SourceId id) const {
    return const_cast<Mixer*>(this)->find(id);
}

void Mixer::setClip(SourceId id, ClipPtr clip) {
    Guard guard(lock_);
    if (Source* s = find(id)) {
        s->clip = std::move(clip);
        // Playing and the main voice are cleared together: code that sees playing set dereferences
        // main.clip without a check.
        s->playing = false;
        s->main = Voice{};
    }
}

ClipPtr Mixer::clip(SourceId id) const {
    Guard guard(lock_);
    const Source* s = find(id);
    return s ? s->clip : nullptr;
}

void Mixer::setVolume(SourceId id, float volume) {
    Guard guard(lock_);
    if (Source* s = find(id)) s->volume = clampVolume(volume, 1);
}

float Mixer::volume(SourceId id) const {
    Guard guard(lock_);
    const Source* s = find(id);
    return s ? s->volume : 0;
}

// The new pitch also affects voices already playing, because stepOf() reads it again for every
// chunk. NaN is handled apart since clamp would let it through.
void Mixer::setPitch(SourceId id, float pitch) {
    Guard guard(lock_);
    if (Source* s = find(id))
        s->pitch = std::isnan(pitch) ? 0 : std::clamp(pitch, -kMaxPitch, kMaxPitch);
}

float Mixer::pitch(SourceId id) const {
    Guard guard(lock_);
    const Source* s = find(id);
    return s ? s->pitch : 0;
}

void Mixer::setLoop(SourceId id, bool loop) {
    Guard guard(lock_);
    if (Source* s = find(id)) s->loop = loop;
}

bool Mixer::loop(SourceId id) const {
    Guard guard(lock_);
    const Source* s = find(id);
    return s && s->loop;
}

// Clip samples to move per output frame: pitch 2 with a 22050 Hz clip on a 44100 Hz mixer gives 1.
// A negative pitch gives a negative step.
double Mixer::stepOf(const Source& s, const AudioClip& clip) const {
    return static_cast<double>(s.pitch) * clip.sampleRate / sampleRate_;
}

void Mixer::play(SourceId id) {
    ClipPtr toMake;
    {
        Guard guard(lock_);
        Source* s = find(id);
        // Having no samples counts as empty only once the clip is ready; before that they may
        // still be on their way.
        if (!s || !s->clip || (s->clip->ready() && s->clip->samples.empty())) return;
        s->main = Voice::starting(s->clip, 1, s->pitch);
        s->playing = true;
        if (s->main.waiting) toMake = s->clip;
    }
    // A tune not made yet plays once the worker is done with it, without holding this frame.
    if (toMake) ClipWorker::instance().request(toMake);
}

void Mixer::stop(SourceId id) {
    Guard guard(lock_);
    if (Source* s = find(id)) {
        s->playing = false;
        s->main = Voice{};
        s->oneShots.clear();
    }
}

void Mixer::playOneShot(SourceId id, ClipPtr clip, float volumeScale) {
    if (!clip || (clip->ready() && clip->samples.empty())) return;
    {
        Guard guard(lock_);
        Source* s = find(id);
        if (!s) return;
        // New one-shots are appended, so the front is the oldest; the 33rd pushes it out.
        if (s->oneShots.size() >= kMaxOneShots) s->oneShots.erase(s->oneShots.begin());
        s->oneShots.push_back(Voice::starting(clip, clampVolume(volumeScale, 10), s->pitch));
    }
    if (!clip->ready()) ClipWorker::instance().request(clip);
}

bool Mixer::isPlaying(SourceId id) const {
    Guard guard(lock_);
    const Source* s = find(id);
    return s && (s->playing || !s->oneShots.empty());
}

bool Mixer::isClipPlaying(SourceId id) const {
    Guard guard(lock_);
    const Source* s = find(id);
    return s && s->playing;
}

std::size_t Mixer::oneShotCount(SourceId id) const {
    Guard guard(lock_);
    const Source* s = find(id);
    return s ? s->oneShots.size() : 0;
}

double Mixer::position(SourceId id) const {
    Guard guard(lock_);
    const Source* s = find(id);
    if (!s || !s->playing) return 0;
    // While waiting there is no real position yet, so the kept start is reported, with a negative
    // one shown as 0.
    if (s->main.waiting) return std::max(s->main.startAt, 0.0);
    return s->main.position / s->main.clip->sampleRate;
}

void Mixer::setPosition(SourceId id, double seconds) {
    Guard guard(lock_);
    Source* s = find(id);
    if (!s || !s->playing || !std::isfinite(seconds)) return;
    const AudioClip& clip = *s->main.clip;
    if (s->main.waiting) {  // kept for when it starts
        s->main.startAt = std::clamp(seconds, 0.0, clip.duration());
        return;
    }
    // The position counts clip samples, and the last valid one is size - 1: for 1000 samples a
    // seek past the end lands on 999.
    double last = static_cast<double>(clip.samples.size() - 1);
    s->main.position = std::clamp(seconds * clip.sampleRate, 0.0, last);
}

void Mixer::setMasterVolume(float volume) {
    Guard guard(lock_);
    master_ = clampVolume(volume, 1);
}

float Mixer::masterVolume() const {
    Guard guard(lock_);
    return master_;
}

void Mixer::waitForClips() {
    std::vector<ClipPtr> waiting;
    {
        Guard guard(lock_);
        for (const Source& s : sources_) {
            if (!s.alive) continue;
            if (s.playing && s.main.waiting) waiting.push_back(s.main.clip);
            for (const Voice& v : s.oneShots)
                if (v.waiting) waiting.push_back(v.clip);
        }
    }
    // Waiting happens outside the lock, on copied pointers that keep the clips alive, so an audio
    // thread can go on mixing meanwhile.
    for (const ClipPtr& clip : waiting) ClipWorker::instance().wait(clip);
}

void Mixer::advance(double seconds) {
    Guard guard(lock_);
    if (!(seconds > 0) || !std::isfinite(seconds)) return;
    // The fraction is carried over so that short steps do not lose time: 0.0001 s at 44100 Hz is
    // 4.41 frames, and ten such calls move 44 frames, not 40.
    pendingFrames_ += seconds * sampleRate_;
    double whole = std::floor(pendingFrames_);
    pendingFrames_ -= whole;
    std::size_t frames = static_cast<std::size_t>(whole);
    if (frames == 0) return;
    for (Source& s : sources_) {
        if (!s.alive) continue;
        if (s.playing && !s.main.advance(frames, stepOf(s, *s.main.clip), s.loop)) {
            s.playing = false;
            s.main = Voice{};
        }
        std::erase_if(s.oneShots,
                      [&](Voice& v) { return !v.advance(frames, stepOf(s, *v.clip), false); });
    }
}

void Mixer::mixChunk(float* mono, std::size_t frames) {
    // Voices add to the buffer, so it must start at zero; scratch_ still holds the previous chunk.
    std::fill(mono, mono + frames, 0.0f);
    for (Source& s : sources_) {
        if (!s.alive) continue;
        if (s.playing && !s.main.mix(mono, frames, stepOf(s, *s.main.clip), s.loop, s.volume)) {
            s.playing = false;
            s.main = Voice{};
        }
        std::erase_if(s.oneShots, [&](Voice& v) {
            return !v.mix(mono, frames, stepOf(s, *v.clip), false, s.volume);
        });
    }
}

void Mixer::renderChunk(float* mono, std::size_t frames) {
    mixChunk(mono, frames);
    // The master volume comes before the limiter, so turning it down also reduces how much is
    // limited.
    for (std::size_t i = 0; i < frames; ++i) mono[i] *= master_;
    limiter_.process(mono, frames);
}

// Takes no lock itself: the device's thread or mix() already holds it, and it protects scratch_
// and the limiter's state as well as the sources.
void Mixer::mixFromDevice(float* out, std::size_t frames) {
    float* mono = scratch_.data();
    while (frames > 0) {
        std::size_t n = std::min(frames, kChunkFrames);
        renderChunk(mono, n);
        for (std::size_t i = 0; i < n; ++i) {
            out[2 * i] = mono[i];
            out[2 * i + 1] = mono[i];
        }
        out += 2 * n;
        frames -= n;
    }
}

void Mixer::mix(float* out, std::size_t frames) {
    Guard guard(lock_);
    mixFromDevice(out, frames);
}

void Mixer::mix(std::int16_t* out, std::size_t frames) {
    Guard guard(lock_);
    float* mono = scratch_.data();
    while (frames > 0) {
        std::size_t n = std::min(frames, kChunkFrames);
        renderChunk(mono, n);
        for (std::size_t i = 0; i < n; ++i) {
            // The limiter's ceiling of 0.98 keeps this within 16 bits: 0.98 * 32767 rounds to
            // 32112.
            auto sample = static_cast<std::int16_t>(std::lrint(mono[i] * 32767.0f));
            out[2 * i] = sample;
            out[2 * i + 1] = sample;
        }
        out += 2 * n;
        frames -= n;
    }
}

}  // namespace platform
