// The registration of PlayerMovement: every field under its content name, and the operations
// that animations, buttons and other components call by name.
#include "core/gameMANAGEMENT.h"
#include "enemies/hadaBOSS.h"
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

// Registers the hero's fields and named operations, so level content and other components can
// reach them by name. Plain state and links go in without limits, while tuning numbers carry a
// range. A field's registered name is its member name, so renaming a member also changes what
// content must write. The private listener state and stored particle directions stay out.
QUIMBY_COMPONENT(PlayerMovement, t) {
    // Input and on-screen controls.
    QUIMBY_FIELDS(t, Moverse, moverseVertical, Vuela, Impulsito, dashRobotizado, joystick,
                  pocketCanvas, botonY, botonX, botonVueloUI, botonDashUI, botonRobotizadoUI,
                  controlable, dialogando, prismaticos);
    // Motion and state.
    QUIMBY_FIELDS(t, EstaVivo, horizontal, vertical, velocidadY, miraDerecha, isGrounded, isJumping,
                  groundLayer, tiempoSonidoAterriza, windEffect);
    // Tuning a level may change; nonsense is a content error.
    QUIMBY_FIELDS(t, speed).range(0.f, 100.f);
    // The fairy jump writes this straight into the upward velocity, so a negative value would push
    // the hero down.
    QUIMBY_FIELDS(t, jumpingPower).range(0.f, 200.f);
    // Presentation and links.
    QUIMBY_FIELDS(t, renderPlayer, sr, anim, sonido, rb, jump, fly, dash, dash2, muerte, aterrizaje,
                  aterrizaje2, golpeCabeza, golpesTochos, particulasWalk, particulasAndar,
                  particulasMuerte, luzPlayer, playerLuce, animFallTime, animDasheoUI, transition,
                  noise, camaraVirtual, impulseSource, gameManagement, menuManagement, dashlogic,
                  totem);
    // Dash.
    QUIMBY_FIELDS(t, dashingPower).range(0.f, 200.f);
    // `Dash` overwrites this before waiting: 0.1 for a level dash, 0.001 for a pound or up-thrust,
    // whenever a body is present.
    QUIMBY_FIELDS(t, dashingTime).range(0.f, 5.f);
    // Counted from the end of the burst, not its start: with a 0.1 second dash and a cooldown of
    // 1, `canDash` returns after about 1.1 seconds.
    QUIMBY_FIELDS(t, dashingCooldown).range(0.f, 60.f);
    QUIMBY_FIELDS(t, canDash, Dashground, isDashing, dashSegundo, tr, dashParticle,
                  dashParticleNormal, dasheoLevanta, flyLevanta, vuelvoPorBoton);
    // Flight, glider, robot, fairy and heavy hits.
    QUIMBY_FIELDS(t, tiempoVuelo).range(0.f, 60.f);
    QUIMBY_FIELDS(t, isFlying, canFly, contadorVueloActivo, velocidadCaida, planeando, saltoPlaneo,
                  particulasRocket, robotizado, targetRobotizado, disparoGo, marcadorDisparos,
                  spriteDisparos, tiempoDisparo, recargaDisparo, audioAumentoDisparo, impactoTocho,
                  cabezaTocha, golpeadoCabeza, tengoTnt, tocoTechoTnt, inmortal, hada,
                  transicionando, hadaCogida, saltoHada);
    // Death.
    QUIMBY_FIELDS(t, cooldownDisparo).range(0.f, 60.f);
    // The range is wider than the magazine; `robotShots` clamps the count to 0..3, so 10 becomes 3
    // on its first run.
    QUIMBY_FIELDS(t, numeroDisparos).range(0, 99);
    // `Muerte` looks the counter up again and replaces this link.
    QUIMBY_FIELDS(t, dCounter);

    // These operations take no arguments and return nothing. `Dash` is not among them because it
    // is a sequence that needs `startSequence`. `Muerte` keeps its own guard when called by name,
    // but `Reiniciar` reloads at once.
    QUIMBY_OPS(t, Flip, CheckGroundWithRaycast, CreateDust, quitarY, ponerY, TryDash, golpeTocho,
               Muerte, Reiniciar);
}

}  // namespace quimby
