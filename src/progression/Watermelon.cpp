/*
 * Ends a level when the player's collider enters the goal's trigger. start() gathers the manager,
 * medal, clock and menu; the trigger handler then writes what was won into the shared game
 * manager, tells the clock, hides the goal and prepares the return to the main menu. Grading the
 * run is a separate step, cronoTimer, which reads the result held by the clock, and
 * CargarSiguienteEscena leaves the level. The handler's order matters, because what is new must be
 * decided before exportarDatos marks it as held.
 */
#include "progression/Watermelon.h"

#include "core/gameMANAGEMENT.h"
#include "menus/gameMenuManagement.h"
#include "platform/animation/animator.h"
#include "platform/audio/audio_source.h"
#include "platform/core/log.h"
#include "platform/core/registry.h"
#include "platform/core/world.h"
#include "platform/physics/box_collider.h"
#include "platform/render/sprite_renderer.h"
#include "player/PlayerMovement.h"
#include "progression/Medal.h"
#include "progression/goalAnimation.h"
#include "progression/progressSlots.h"
#include "progression/timeTiers.h"
#include "progression/timerClock.h"

namespace quimby {

namespace {
constexpr double kRootLinger = 1.0;  // the goal's root outlives the touch by this, game time
constexpr int kMainMenuScene = 1;
}  // namespace

QUIMBY_COMPONENT(Watermelon, t) {
    QUIMBY_FIELDS(t, numNivel, waterMenuLoader, numTotem, Padre, particulas, transition1, luz,
                  cogido, sonido, coll, spriteMelon, medal, timerclock, gameManagement, gameMenu,
                  player);
    QUIMBY_OPS(t, cronoTimer, exportarDatos, CargarSiguienteEscena);
}

std::string Watermelon::owner() const {
    return "Watermelon on '" + entity().name() + "'";
}

void Watermelon::start() {
    // Game time must be running here, since kRootLinger is counted in it.
    world().time().timeScale = 1;
    cogido = false;
    sonido = getComponent<platform::AudioSource>();
    coll = getComponent<platform::BoxCollider>();
    spriteMelon = getComponent<platform::SpriteRenderer>();
    medal = world().findFirst<Medal>();
    timerclock = world().findFirst<timerClock>();
    gameManagement = gameMANAGEMENT::Instancia;
    if (!gameManagement) gameManagement = world().findFirst<gameMANAGEMENT>();
    if (gameManagement) {
        gameManagement->botonVuelvo = numNivel + 1;
    } else {
        platform::logLine(owner() + ": no game manager, the goal records nothing");
    }
    gameMenu = world().findFirst<gameMenuManagement>();
    // A level scene brings its medal and chronometer; without them the goal still finishes
    // the level, with no medal carried and no time graded.
    if (!medal) platform::logLine(owner() + ": the scene has no Medal");
    if (!timerclock) platform::logLine(owner() + ": the scene has no timerClock");
}

bool Watermelon::carriesMedal() const {
    return medal && medal->cogido;
}

// Without a manager the touch returns before anything changes, so the goal stays visible and its
// collider stays on. Every other reference is tested where it is used and skipped when empty.
void Watermelon::onTriggerEnter(platform::Collider& other) {
    if (!other.entity().compareTag("Player")) return;
    if (!gameManagement) return;
    gameMANAGEMENT& gm = *gameManagement;

    if (gameMenu) gameMenu->despiertaResultados();
    player = world().findFirst<PlayerMovement>();
    if (player && player->pocketCanvas) player->pocketCanvas->setActive(false);
    if (carriesMedal()) medal->obtenido();
    // The skin checks look only at what this touch wins for the first time.
    if (!progress::held(gm.watermelon, numNivel)) gm.revisaSkinSandias = true;
    if (!progress::held(gm.medals, numNivel) && carriesMedal()) gm.revisaSkinMedallas = true;
    gm.muertes = 0;
    gm.menuLoader = waterMenuLoader;
    if (timerclock) timerclock->metaDetectada = true;
    if (luz) luz->setActive(false);
    if (transition1) transition1->setTrigger(goalAnimation::transition::kStart);
    // Stays below the two skin checks: it marks the slots as held, so an earlier call would make
    // both checks find nothing new.
    exportarDatos();

    cogido = true;
    if (sonido) sonido->play();
    // The collider and sprite go off at once because the root stays for kRootLinger; with the
    // collider left on, another touch in that second could run this handler again.
    if (coll) coll->setEnabled(false);
    if (spriteMelon) spriteMelon->setEnabled(false);
    if (Padre) world().destroy(Padre.get(), kRootLinger);
    if (particulas) world().destroy(particulas.get());
    gm.animVolver = true;
    gm.selectedButton = true;
    // A level without a world page leaves dondeAndo as it was.
    if (auto page = progress::worldPageOfLevel(numNivel)) gm.dondeAndo = *page;
}

void Watermelon::exportarDatos() {
    if (!gameManagement) return;
    gameMANAGEMENT& gm = *gameManagement;
    // The medal counts only here, when it reaches the goal with the hero.
    if (carriesMedal()) progress::markHeld(gm.medals, numNivel, "medals", owner());
    progress::markHeld(gm.watermelon, numNivel, "watermelon", owner());
    // Comes last so that the stats are refreshed from slots that already include this run.
    gm.actualizarStats();
}

void Watermelon::cronoTimer() {
    if (!gameManagement || !timerclock) return;
    gameMANAGEMENT& gm = *gameManagement;
    // Both lists are indexed with the same slot, so both sizes are checked first. With 25 entries
    // in each, level 24 passes and level 25 is logged and dropped.
    if (numNivel < 0 || static_cast<std::size_t>(numNivel) >= gm.gems.size() ||
        static_cast<std::size_t>(numNivel) >= gm.gemsTime.size()) {
        platform::logLine(owner() + ": the game manager has no tier or time slot " +
                          std::to_string(numNivel) + ", the run's time is not recorded");
        return;
    }
    const auto slot = static_cast<std::size_t>(numNivel);
    std::string& g = gm.gems[slot];
    const std::string& r = timerclock->recordCheck;
    using namespace tiers;
    // Tiers only rise, and "max" comes only on top of a "platino" already held: the first run
    // under the max limit earns "platino".
    if (g != kMax) {
        // With "plata" held, a kMax run skips this line and gets kPlatino below; a second kMax run
        // turns kPlatino into kMax here, and the g != kMax test then keeps the next step from
        // lowering it.
        if (r == kMax && g == kPlatino) g = kMax;
        if ((r == kMax || r == kPlatino) && g != kMax) {
            g = kPlatino;
            gm.revisaSkinTiempo = true;
        }
        // Each lower tier is tested against the better ones, so a slot at kOro ignores a kPlata
        // run. A recordCheck that names no tier leaves the slot unchanged.
        if (g != kPlatino && r == kOro) g = kOro;
        if (g != kOro && g != kPlatino && r == kPlata) g = kPlata;
        if (g != kPlata && g != kOro && g != kPlatino && r == kBronce) g = kBronce;
    }
    float& best = gm.gemsTime[slot];
    // Outside the tier test, so a slot already at kMax can still improve its time. Only a strictly
    // lower time replaces the old one.
    if (best > timerclock->tiempoFinal) best = timerclock->tiempoFinal;
}

void Watermelon::CargarSiguienteEscena() {
    // Pending sequences and invokes are dropped first so that none of this component's own runs on
    // during the scene change.
    stopAllSequences();
    cancelAllInvokes();
    world().loadScene(kMainMenuScene);
}

}  // namespace quimby
