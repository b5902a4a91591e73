#pragma once
// The mixer: sound sources playing float clips into interleaved stereo output. A source has
// one clip of its own (play/stop/loop, with a position) and any number of one-shots that
// overlap on it. Pitch scales the playback speed (negative plays backwards from the end),
// with linear interpolation between samples. The sum goes through the master volume and a
// limiter (limiter.h), so the output never reaches full scale however many sounds add up.
//
// The game thread calls everything; an audio device's thread calls mixFromDevice() while it
// holds the device lock, and the mixer takes that same lock (setLock) around every other call.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/audio/audio_clip.h"
#include "platform/audio/limiter.h"
#include "platform/audio/voice.h"

namespace platform {

// A handle to a source; a destroyed source's handle is stale and every call with it is ignored.
struct SourceId {
    std::uint32_t index = 0;
    std::uint32_t generation = 0;  // 0: no source
    bool valid() const { return generation != 0; }
    bool operator==(const SourceId&) const = default;
};

class MixerLock {
  public:
    virtual ~MixerLock() = default;
    virtual void lock() = 0;
    virtual void unlock() = 0;
};

class Mixer {
  public:
    static constexpr int kChannels = 2;
    static constexpr std::size_t kMaxOneShots = 32;  // per source; the oldest gives way
    static constexpr float kMaxPitch = 1000;

    explicit Mixer(int sampleRate = kAudioSampleRate);
    Mixer(const Mixer&) = delete;
    Mixer& operator=(const Mixer&) = delete;

    int sampleRate() const { return sampleRate_; }

    SourceId createSource();
    void destroySource(SourceId id);
    bool exists(SourceId id) const;
    std::size_t sourceCount() const;

    // Changing the clip stops the source's own clip; its one-shots play on.
    void setClip(SourceId id, ClipPtr clip);
    ClipPtr clip(SourceId id) const;
    void setVolume(SourceId id, float volume);  // clamped to 0..1
    float volume(SourceId id) const;
    void setPitch(SourceId id, float pitch);  // clamped to +-kMaxPitch; 0 holds the playback
    float pitch(SourceId id) const;
    void setLoop(SourceId id, bool loop);
    bool loop(SourceId id) const;

    // Plays the source's clip from its start (from its end when the pitch is negative). A clip
    // not made yet (a tune on its first play) is handed to the clip worker, and the source
    // plays it from its start as soon as it is made; meanwhile it counts as playing, silent, at
    // 0 s (a seek is kept for the start).
    void play(SourceId id);
    // Stops the source's clip and its one-shots.
    void stop(SourceId id);
    // Plays a clip once on top of whatever the source plays, at the source's volume times
    // volumeScale (clamped to 0..10) and at the source's pitch.
    void playOneShot(SourceId id, ClipPtr clip, float volumeScale = 1);
    // True while the source's clip or any of its one-shots is playing.
    bool isPlaying(SourceId id) const;
    bool isClipPlaying(SourceId id) const;
    std::size_t oneShotCount(SourceId id) const;
    // Seconds into the source's clip (0 when it is not playing).
    double position(SourceId id) const;
    // Seeks the playing clip (clamped to the clip); ignored when the clip is not playing.
    void setPosition(SourceId id, double seconds);

    void setMasterVolume(float volume);  // clamped to 0..1
    float masterVolume() const;

    // Blocks until every clip that a playing voice waits for is made. Headless devices call
    // it before they move the mixer on, so that a tune played in one frame starts at the
    // next, however fast the clip worker is: headless runs repeat exactly.
    void waitForClips();

    // Moves every playing voice on by `seconds` without producing sound: a headless device
    // keeps the bookkeeping (what plays, where) as a real device would.
    void advance(double seconds);

    // Interleaved stereo, `frames` frames (2 * frames values).
    void mix(float* out, std::size_t frames);
    void mix(std::int16_t* out, std::size_t frames);

    // The audio device's callback: as mix(), for a caller that already holds the lock.
    void mixFromDevice(float* out, std::size_t frames);

    // The lock shared with an audio device's thread; nullptr when there is none.
    void setLock(MixerLock* lock) { lock_ = lock; }

  private:
    struct Source {
        std::uint32_t generation = 1;
        bool alive = false;
        ClipPtr clip;
        float volume = 1;
        float pitch = 1;
        bool loop = false;
        bool playing = false;
        Voice main;
        std::vector<Voice> oneShots;
    };

    class Guard {
      public:
        explicit Guard(MixerLock* lock) : lock_(lock) {
            if (lock_) lock_->lock();
        }
        ~Guard() {
            if (lock_) lock_->unlock();
        }
        Guard(const Guard&) = delete;
        Guard& operator=(const Guard&) = delete;

      private:
        MixerLock* lock_;
    };

    Source* find(SourceId id);
    const Source* find(SourceId id) const;
    double stepOf(const Source& s, const AudioClip& clip) const;
    void mixChunk(float* mono, std::size_t frames);
    // mixChunk, then the master volume and the limiter: what leaves the mixer.
    void renderChunk(float* mono, std::size_t frames);

    int sampleRate_;
    float master_ = 1;
    std::vector<Source> sources_;
    std::vector<std::uint32_t> freeSlots_;
    Limiter limiter_;  // on the summed bus, after the master volume
    std::vector<float> scratch_;
    double pendingFrames_ = 0;  // fraction of a frame not yet advanced
    MixerLock* lock_ = nullptr;
};

}  // namespace platform
