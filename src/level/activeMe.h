#pragma once
// The level's general-purpose trigger: the hero entering its area starts a held animation,
// swaps between two camera set-ups and switches an entity off (at every entry). Its animations
// call back for a sound, a light change, a camera shake and the removal of an entity. The
// electric switch starts it through activeMeAction too.
#include "platform/core/component.h"
#include "platform/core/ref.h"

namespace platform {
class Animator;
class AudioSource;
class CameraNoise;
class Collider;
class Light2D;
}  // namespace platform

namespace quimby {

class activeMe : public platform::Component {
  public:
    static constexpr float kShakeFrequency = 3;

    // Content.
    bool reversible = false;  // the animator runs from the start; activeMeAction does nothing
    bool animar = true;       // activeMeAction starts the animator
    bool sonar = false;       // playSonido plays the sound
    bool triggerea = false;   // the hero entering runs activeMeAction
    platform::Ref<platform::Light2D> luzGlobal;
    float parametroLuz = 0;  // the intensity cambiarLuz sets
    platform::Ref<platform::Entity> camaraVieja;
    platform::Ref<platform::Entity> camaraNueva;
    bool camaraTrigger = false;                      // the hero entering swaps to camaraNueva
    platform::Ref<platform::Entity> desactivable;    // switched off when the hero enters
    platform::Ref<platform::Entity> destruyeObjeto;  // removed by destruyeObjetoAction
    float shakeDuration = 0.3f;
    float shakeIntensity = 1;

    // State.
    platform::Ref<platform::AudioSource> audio;
    platform::Ref<platform::Animator> anim;
    platform::Ref<platform::CameraNoise> noise;

    void activeMeAction();
    void cambiaCamara();
    // Animation calls.
    void playSonido();
    void cambiarLuz();
    void destruyeObjetoAction();
    void playMeneo();

    void start() override;
    void onTriggerEnter(platform::Collider& other) override;
};

}  // namespace quimby
