// The registration of PlayerMovement: every field under its content name, and the operations
// that animations, buttons and other components call by name.
#include "core/gameMANAGEMENT.h"
#include "menus/gameMenuManagement.h"
#include "platform/animation/animator.h"
#include "platform/audio/audio_source.h"
#include "platform/core/ref_codec.h"
#include "platform/core/registry.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/camera_noise.h"
#include "platform/render/impulse_source.h"
#include "platform/render/light.h"
#include "platform/render/particle_system.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/trail_renderer.h"
#include "platform/render/virtual_camera.h"
#include "platform/ui/on_screen_stick.h"
#include "player/DashLogic.h"
#include "player/PlayerMovement.h"
#include "player/deathCounter.h"
#include "progression/totemLogic.h"

namespace quimby {

using PM = PlayerMovement;

QUIMBY_COMPONENT(PlayerMovement, t) {
    // Input and on-screen controls.
    t.field("Moverse", &PM::Moverse)
        .field("moverseVertical", &PM::moverseVertical)
        .field("Vuela", &PM::Vuela)
        .field("Impulsito", &PM::Impulsito)
        .field("dashRobotizado", &PM::dashRobotizado)
        .field("joystick", &PM::joystick)
        .field("pocketCanvas", &PM::pocketCanvas)
        .field("botonY", &PM::botonY)
        .field("botonX", &PM::botonX)
        .field("botonVueloUI", &PM::botonVueloUI)
        .field("botonDashUI", &PM::botonDashUI)
        .field("botonRobotizadoUI", &PM::botonRobotizadoUI)
        .field("controlable", &PM::controlable)
        .field("dialogando", &PM::dialogando)
        .field("prismaticos", &PM::prismaticos);
    // Motion and state.
    t.field("EstaVivo", &PM::EstaVivo)
        .field("horizontal", &PM::horizontal)
        .field("vertical", &PM::vertical)
        .field("speed", &PM::speed)
        .field("jumpingPower", &PM::jumpingPower)
        .field("velocidadY", &PM::velocidadY)
        .field("miraDerecha", &PM::miraDerecha)
        .field("isGrounded", &PM::isGrounded)
        .field("isJumping", &PM::isJumping)
        .field("groundLayer", &PM::groundLayer)
        .field("tiempoSonidoAterriza", &PM::tiempoSonidoAterriza)
        .field("windEffect", &PM::windEffect);
    // Presentation and links.
    t.field("renderPlayer", &PM::renderPlayer)
        .field("sr", &PM::sr)
        .field("anim", &PM::anim)
        .field("sonido", &PM::sonido)
        .field("rb", &PM::rb)
        .field("jump", &PM::jump)
        .field("fly", &PM::fly)
        .field("dash", &PM::dash)
        .field("dash2", &PM::dash2)
        .field("muerte", &PM::muerte)
        .field("aterrizaje", &PM::aterrizaje)
        .field("aterrizaje2", &PM::aterrizaje2)
        .field("golpeCabeza", &PM::golpeCabeza)
        .field("golpesTochos", &PM::golpesTochos)
        .field("particulasWalk", &PM::particulasWalk)
        .field("particulasAndar", &PM::particulasAndar)
        .field("particulasMuerte", &PM::particulasMuerte)
        .field("luzPlayer", &PM::luzPlayer)
        .field("playerLuce", &PM::playerLuce)
        .field("animFallTime", &PM::animFallTime)
        .field("animDasheoUI", &PM::animDasheoUI)
        .field("transition", &PM::transition)
        .field("noise", &PM::noise)
        .field("camaraVirtual", &PM::camaraVirtual)
        .field("impulseSource", &PM::impulseSource)
        .field("gameManagement", &PM::gameManagement)
        .field("menuManagement", &PM::menuManagement)
        .field("dashlogic", &PM::dashlogic)
        .field("totem", &PM::totem);
    // Dash.
    t.field("canDash", &PM::canDash)
        .field("Dashground", &PM::Dashground)
        .field("isDashing", &PM::isDashing)
        .field("dashSegundo", &PM::dashSegundo)
        .field("dashingPower", &PM::dashingPower)
        .field("dashingTime", &PM::dashingTime)
        .field("dashingCooldown", &PM::dashingCooldown)
        .field("tr", &PM::tr)
        .field("dashParticle", &PM::dashParticle)
        .field("dashParticleNormal", &PM::dashParticleNormal)
        .field("dasheoLevanta", &PM::dasheoLevanta)
        .field("flyLevanta", &PM::flyLevanta)
        .field("vuelvoPorBoton", &PM::vuelvoPorBoton);
    // Flight, glider, robot, fairy and heavy hits.
    t.field("isFlying", &PM::isFlying)
        .field("canFly", &PM::canFly)
        .field("tiempoVuelo", &PM::tiempoVuelo)
        .field("contadorVueloActivo", &PM::contadorVueloActivo)
        .field("velocidadCaida", &PM::velocidadCaida)
        .field("planeando", &PM::planeando)
        .field("saltoPlaneo", &PM::saltoPlaneo)
        .field("particulasRocket", &PM::particulasRocket)
        .field("robotizado", &PM::robotizado)
        .field("targetRobotizado", &PM::targetRobotizado)
        .field("disparoGo", &PM::disparoGo)
        .field("marcadorDisparos", &PM::marcadorDisparos)
        .field("spriteDisparos", &PM::spriteDisparos)
        .field("cooldownDisparo", &PM::cooldownDisparo)
        .field("tiempoDisparo", &PM::tiempoDisparo)
        .field("numeroDisparos", &PM::numeroDisparos)
        .field("recargaDisparo", &PM::recargaDisparo)
        .field("audioAumentoDisparo", &PM::audioAumentoDisparo)
        .field("impactoTocho", &PM::impactoTocho)
        .field("cabezaTocha", &PM::cabezaTocha)
        .field("golpeadoCabeza", &PM::golpeadoCabeza)
        .field("tengoTnt", &PM::tengoTnt)
        .field("tocoTechoTnt", &PM::tocoTechoTnt)
        .field("inmortal", &PM::inmortal)
        .field("hada", &PM::hada)
        .field("transicionando", &PM::transicionando)
        .field("hadaCogida", &PM::hadaCogida)
        .field("saltoHada", &PM::saltoHada);
    // Death.
    t.field("dCounter", &PM::dCounter);

    t.op("Flip", &PM::Flip)
        .op("CheckGroundWithRaycast", &PM::CheckGroundWithRaycast)
        .op("CreateDust", &PM::CreateDust)
        .op("quitarY", &PM::quitarY)
        .op("ponerY", &PM::ponerY)
        .op("TryDash", &PM::TryDash)
        .op("golpeTocho", &PM::golpeTocho)
        .op("Muerte", &PM::Muerte)
        .op("Reiniciar", &PM::Reiniciar);
}

}  // namespace quimby
