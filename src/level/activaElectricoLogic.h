#pragma once
// An electric switch the robot's shots light, once: its wires light up piece by piece and it
// starts the scripted actions of its list.
#include <vector>

#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/render/sprite.h"

namespace platform {
class Animator;
class AudioSource;
class SpriteRenderer;
}  // namespace platform

namespace quimby {

class activeMe;

class activaElectricoLogic : public platform::Component {
  public:
    static constexpr const char* kActivado = "activadoActivadorElectrico";
    static constexpr double kWiresDelay = 0.2;    // from the shot to the lit wires, game time
    static constexpr double kActionsDelay = 0.3;  // from the shot to the actions

    // Content.
    std::vector<platform::Sprite> spritesActivos;  // 0 the lit straight wire, 1 the lit curve
    std::vector<platform::Ref<platform::SpriteRenderer>> lineasRectas;
    std::vector<platform::Ref<platform::SpriteRenderer>> lineasCurvas;
    std::vector<platform::Ref<activeMe>> activa;

    // State.
    platform::Ref<platform::Animator> anim;
    platform::Ref<platform::AudioSource> audio;
    bool activado = false;

    void start() override;
    void onTriggerEnter(platform::Collider& other) override;

    void activaLineas();
    void activaTodasAnims();
};

}  // namespace quimby
