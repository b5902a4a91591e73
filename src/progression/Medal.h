#pragma once
// The level's medal. Touched, it follows the hero (its root moves, faster the farther he is)
// until the goal counts it; it is worth nothing unless it reaches the goal with him.
#include <string>
#include <vector>

#include "platform/audio/audio_clip.h"
#include "platform/core/component.h"
#include "platform/core/ref.h"

namespace platform {
class Animator;
class AudioSource;
class BoxCollider;
class ParticleSystem;
class SpriteRenderer;
}  // namespace platform

namespace quimby {

class gameMANAGEMENT;
class Watermelon;

class Medal : public platform::Component {
  public:
    // How close the medal keeps to the hero while carried: it closes in from beyond kFollowGap
    // and steps away inside kPersonalSpace.
    static constexpr float kFollowGap = 1.5f;
    static constexpr float kPersonalSpace = 0.2f;
    static constexpr float kTopSpeedFactor = 10;  // the follow speed far from the hero

    // Content.
    platform::Ref<platform::Entity> Padre;                 // the root that moves and goes
    std::vector<platform::ClipPtr> sonidos;                // 0 picked up, 1 obtained at the goal
    platform::Ref<platform::Animator> animator;            // own entity's, taken at start
    platform::Ref<platform::ParticleSystem> partiCogidas;  // plays while carried
    platform::Ref<platform::Animator> paraPadre;           // optional carrier
    platform::Ref<platform::SpriteRenderer> paraPadreSprite;
    float speed = 1;  // units per second

    // State.
    platform::Ref<gameMANAGEMENT> gameManagement;
    platform::Ref<quimby::Watermelon> watermelon;
    bool cogido = false;  // the hero carries it
    platform::Ref<platform::AudioSource> sonido;
    platform::Ref<platform::BoxCollider> coll;
    platform::Ref<platform::SpriteRenderer> spriteMedalla;
    platform::Ref<platform::ParticleSystem> particulas;  // the burst at the goal
    platform::Ref<platform::Entity> target;

    // Counted at the goal (the watermelon, the witch's end).
    void obtenido();

    void awake() override;
    void start() override;
    void update() override;
    void onTriggerEnter(platform::Collider& other) override;

  private:
    // The level's medals slot is already set: this medal was won before.
    bool ownedBefore() const;
    void playClip(std::size_t index);
    void follow();
};

}  // namespace quimby
