#pragma once
// A vole that hides in the ground while the hero is in its area and comes out again about
// 1 s after he has left, always facing him. Heroes wearing character 19 are ignored.
#include <vector>

#include "platform/audio/audio_clip.h"
#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/core/sequence.h"

namespace platform {
class Animator;
class AudioSource;
class Collider;
class Entity;
class SpriteRenderer;
}  // namespace platform

namespace quimby {

class gameMANAGEMENT;

class topilloMove : public platform::Component {
  public:
    static constexpr float kComeOutDelay = 1;  // seconds after the hero left
    static constexpr int kIgnoredCharacter = 19;

    // Content.
    platform::Ref<platform::SpriteRenderer> renderer;
    std::vector<platform::ClipPtr> clip;  // 0 = hides, 1 = comes out
    bool flipTurns = false;               // mirrors the facing rule

    // State.
    platform::Ref<platform::Entity> player;
    platform::Ref<platform::Animator> anim;
    platform::Ref<platform::AudioSource> audio;
    platform::Ref<gameMANAGEMENT> gameManagement;
    float tiempito = 0;
    bool estaDentro = false;
    bool puedesDarle = false;

    void LateStart();
    void DoActionLeft();
    void DoActionRight();

    void start() override;
    void update() override;
    void onTriggerEnter(platform::Collider& other) override;
    void onTriggerExit(platform::Collider& other) override;

  private:
    platform::Sequence startUp();
    bool ignoresHero() const;
    void playClip(int index);
};

}  // namespace quimby
