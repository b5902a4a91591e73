#pragma once
// A crumbling block: the hero's touch sets it shaking, it crumbles `delay` s later and grows
// back `tardoEnRegresar` s after that. Its animations switch its collider; this drives their
// triggers and timings. A touch during a cycle is ignored.
#include "platform/audio/audio_clip.h"
#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/core/sequence.h"

namespace platform {
class Animator;
class AudioSource;
class Collider;
class ParticleSystem;
}  // namespace platform

namespace quimby {

class bloqueRompible : public platform::Component {
  public:
    // Content.
    platform::Ref<platform::ParticleSystem> particulas;       // dust while it shakes
    platform::Ref<platform::ParticleSystem> particulaspetan;  // burst when it crumbles
    platform::ClipPtr apoyo;                                  // the hero touches it
    platform::ClipPtr romper;                                 // it crumbles
    platform::ClipPtr volver;                                 // it comes back
    float delay = 2;                                          // touch to crumble, seconds
    int tardoEnRegresar = 2;                                  // crumble to return, seconds

    // State.
    platform::Ref<platform::Animator> anim;
    platform::Ref<platform::AudioSource> audio;
    bool activado = false;  // a crumble cycle is running

    // Called by the block's animations.
    void particulillas();
    void particulillasRomper();

    void start() override;
    void onTriggerEnter(platform::Collider& other) override;

  private:
    platform::Sequence AccionConRetraso();
    platform::Sequence reaparece();
    void playClip(const platform::ClipPtr& clip);
};

}  // namespace quimby
