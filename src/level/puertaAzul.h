#pragma once
// The blue door: a sign counts the enemies still alive in its list and the door opens a
// second after the last one dies. Each change of the count shows the changing picture (entry
// 7 of numerosCartel) for a second before the new number.
#include <cstdint>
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

class muerteEnemigo;
class sierraGiratoria;

class puertaAzul : public platform::Component {
  public:
    static constexpr int kChangingPicture = 7;
    static constexpr double kSignDelay = 1.0;  // from a change to the new number, game time
    static constexpr double kOpenDelay = 1.0;  // from the count reaching 0 to the opening

    // Content.
    platform::Ref<platform::SpriteRenderer> spriteCartel;
    std::vector<platform::Sprite> numerosCartel;  // entry n for a count of n, 7 while changing
    std::vector<platform::Ref<sierraGiratoria>> enemigos;      // counted while vivo
    std::vector<platform::Ref<muerteEnemigo>> enemigosRocket;  // counted while not muerto
    platform::Ref<platform::AudioSource> audioContador;

    // State.
    platform::Ref<platform::Animator> animPuerta;
    platform::Ref<platform::AudioSource> audio;
    std::int32_t numeroEnemigos = 0;     // the count shown
    std::int32_t numEnemigosOculto = 0;  // the count just taken
    bool sierras = false;                // counting enemigos rather than enemigosRocket
    bool abierto = false;                // the opening is scheduled

    void start() override;
    void update() override;

    void cambiaCartel();
    void abrirPuerta();

  private:
    void showSign(int index);
    void recount();
};

}  // namespace quimby
