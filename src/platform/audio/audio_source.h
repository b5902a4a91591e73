#pragma once
// A sound source on an entity: a clip of its own with volume, pitch (negative plays it
// backwards from the end) and loop, plus one-shots that overlap on it. The fields are plain
// and take effect at the next operation or at the latest by the end of the frame. Giving the
// source another clip stops the clip it was playing.
#include "platform/audio/audio_clip.h"
#include "platform/audio/clip_codec.h"
#include "platform/audio/mixer.h"
#include "platform/core/component.h"

namespace platform {

class AudioSystem;

class AudioSource : public Component {
  public:
    ClipPtr clip;
    float volume = 1;  // 0..1
    float pitch = 1;   // playback speed; -1 plays the clip backwards
    bool loop = false;
    bool playOnAwake = true;  // plays the clip when the source is enabled

    // Plays the clip from its start (from its end at negative pitch).
    void play();
    // Stops the clip and the one-shots.
    void stop();
    // Plays a clip once over whatever the source plays, at volume * volumeScale.
    void playOneShot(const ClipPtr& oneShot, float volumeScale = 1);
    // True while the clip or a one-shot plays.
    bool isPlaying();
    // Seconds into the clip (0 when it is not playing); setting it seeks the playing clip.
    double time();
    void setTime(double seconds);
    // Its source in the sound system's mixer (invalid while disabled).
    SourceId mixerSource() const { return id_; }

    void onEnable() override;
    void onDisable() override;

  private:
    friend class AudioSystem;
    // Pushes the fields to the mixer. Without a sound system (a world made without one)
    // every operation does nothing.
    bool sync();

    AudioSystem* system_ = nullptr;
    SourceId id_;
};

}  // namespace platform
