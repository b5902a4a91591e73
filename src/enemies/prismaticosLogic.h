#pragma once
// A binoculars post: standing at it, the hero may look (the interact action, or the on-screen
// robot button) and the camera's bounds widen to `polygonNuevo` until he looks again or walks
// away. Requests closer than 1 s apart are ignored; nothing happens while the game is paused.
#include <string>
#include <vector>

#include "platform/audio/audio_clip.h"
#include "platform/core/component.h"
#include "platform/core/ref.h"

namespace platform {
class Animator;
class AudioSource;
class CameraConfiner;
class Collider;
class PolygonCollider;
}  // namespace platform

namespace quimby {

class PlayerMovement;

class prismaticosLogic : public platform::Component {
  public:
    static constexpr float kCooldown = 1;       // seconds between accepted requests
    static constexpr double kGlassDelay = 0.2;  // the glass transition before the switch

    // Content.
    platform::Ref<platform::CameraConfiner> confiner;
    platform::Ref<platform::PolygonCollider> polygonNuevo;
    std::string ver = "Interactuar";      // the input action for looking
    std::vector<platform::ClipPtr> clip;  // 0 start looking, 1 stop, 2 hero arrives, 3 leaves
    platform::Ref<platform::Animator> animExclamacion;
    platform::Ref<platform::Animator> transicion;

    // State.
    platform::Ref<platform::PolygonCollider> polygonOriginal;
    platform::Ref<platform::Animator> anim;
    platform::Ref<platform::AudioSource> audio;
    bool enRango = false;
    bool mirando = false;
    float cooldown = kCooldown;
    bool llaveCooldown = false;
    platform::Ref<PlayerMovement> player;

    void mirar();
    void dejarDeMirar();

    void start() override;
    void update() override;
    void onTriggerEnter(platform::Collider& other) override;
    void onTriggerExit(platform::Collider& other) override;
    void onDestroy() override;

  private:
    bool lookRequested();
    void heroToPost();
    void setBounds(platform::PolygonCollider* shape);
    void playClip(int index);
};

}  // namespace quimby
