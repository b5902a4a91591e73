/*
 * Draws the visit's deaths as a number and a skull, and hands out the rewards for 99 deaths. The
 * count is read from gameManagement->muertes each time and never kept here. start finds the
 * manager and the result screen, draws both parts and then checks the rewards; actualizaMuerte
 * only redraws and plays the animation, so a 99th death is rewarded at the next start. The result
 * screen is written through registered field names, without its class being known here.
 */
#include "player/deathCounter.h"

#include <nlohmann/json.hpp>
#include <string>

#include "core/gameMANAGEMENT.h"
#include "platform/animation/animator.h"
#include "platform/audio/audio_source.h"
#include "platform/core/load_context.h"
#include "platform/core/log.h"
#include "platform/core/ref_codec.h"
#include "platform/core/registry.h"
#include "platform/core/world.h"
#include "platform/services/games_service.h"
#include "platform/services/games_service_system.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "player/heroAnimation.h"

namespace quimby {

namespace {
constexpr int kFirstStageDeaths = 5;
constexpr int kLastStageFloor = 40;
constexpr int kFirstNativeStage = 3;  // the larger skulls bring their own size
constexpr int kRareStage = 5;
}  // namespace

QUIMBY_COMPONENT(deathCounter, t) {
    QUIMBY_FIELDS(t, gameManagement, resultado, contadorMuertes, calavera, calaveraSprites, anim,
                  aud);
    QUIMBY_OPS(t, actualizaMuerte);
}

// The rare test comes first because 99 also passes the test for stage 4. From 10 on the tens digit
// is the stage, capped at 40: 9 gives 0, 10 gives 1, 39 gives 3, 40 and 98 give 4, 99 gives 5.
int deathCounter::skullStage(int deaths) {
    if (deaths >= kRareDeaths) return kRareStage;
    if (deaths < kFirstStageDeaths) return -1;
    if (deaths < 10) return 0;
    if (deaths >= kLastStageFloor) return 4;
    return deaths / 10;
}

void deathCounter::start() {
    gameManagement = gameMANAGEMENT::Instancia;
    if (!gameManagement) gameManagement = world().findFirst<gameMANAGEMENT>();
    // Has to be found before showSkull and rareThing run, since both write to it and an empty link
    // drops the value without a log.
    resultado = world().findFirstByTypeName("resultMenu");
    aud = getComponent<platform::AudioSource>();
    anim = getComponent<platform::Animator>();
    if (!gameManagement) {
        platform::logLine("deathCounter on '" + entity().name() +
                          "': no game manager, nothing to show");
        return;
    }
    // A short list is reported but not fatal: showSkull checks the index and leaves the picture
    // alone for a missing stage.
    if (calaveraSprites.size() < static_cast<std::size_t>(kSkullStages))
        platform::logLine("deathCounter on '" + entity().name() + "': calaveraSprites holds " +
                          std::to_string(calaveraSprites.size()) + " sprites, 6 needed");
    showCount();
    const int deaths = gameManagement->muertes;
    showSkull(deaths);
    if (deaths >= kRareDeaths) rareThing();
    // Equality, not at least: at 100 deaths the rewards are still checked but the sound stays
    // silent.
    if (deaths == kRareDeaths && aud) aud->play();
}

void deathCounter::actualizaMuerte() {
    if (!gameManagement) return;
    showCount();
    if (anim) anim->setTrigger(heroAnimation::deathCount::kMuero);
    showSkull(gameManagement->muertes);
}

// Reads gameManagement unchecked, so callers must have tested it first, as start and
// actualizaMuerte do.
void deathCounter::showCount() {
    if (contadorMuertes) contadorMuertes->text = std::to_string(gameManagement->muertes);
}

void deathCounter::showSkull(int deaths) {
    const int stage = skullStage(deaths);
    if (stage < 0 || !calavera) return;
    if (static_cast<std::size_t>(stage) < calaveraSprites.size())
        calavera->sprite = calaveraSprites[static_cast<std::size_t>(stage)];
    // Stages 3 to 5, that is from 30 deaths on, take the sprite's own size; smaller stages keep
    // the size the image has.
    if (stage >= kFirstNativeStage) calavera->setNativeSize();
    if (stage == kRareStage) setResultField("numSkinSecreta", 1);
}

// 99 deaths in one visit: the achievement at every attempt from then on, the rare thing once.
void deathCounter::rareThing() {
    gameMANAGEMENT& gm = *gameManagement;
    if (gm.estoyConectado) {
        if (platform::GamesService* service = platform::gamesService(world())) {
            const std::string& id = service->achievementId("achDeaths99");
            if (!id.empty()) service->reportProgress(id, 100.0);
        }
        // Runs for a connected player even when no games service or achievement id is found.
        gm.sumaPlatino();
    }
    if (gm.cosasRaras.empty()) {
        platform::logLine(
            "deathCounter on '" + entity().name() +
            "': the game manager's cosasRaras is empty, the rare thing is not stored");
        return;
    }
    // The first entry is the record that the rare thing was given. It is set before the stats
    // update and the save, so later starts stop here.
    if (gm.cosasRaras[0]) return;
    setResultField("daleSkinRara", true);
    gm.cosasRaras[0] = true;
    gm.actualizarStats();
    gm.GuardarDatos();
}

namespace {
// Writes a field of a component whose class is unknown here: the type info finds the field by name
// and its loader converts the JSON value. A renamed field ends in a log line, not a build error.
void loadField(platform::Component* target, const char* field, const nlohmann::json& value,
               const std::string& owner) {
    if (!target) return;
    const platform::TypeInfo* type = target->typeInfo();
    const platform::FieldInfo* info = type ? type->field(field) : nullptr;
    if (!info) {
        platform::logLine("deathCounter on '" + owner + "': the result screen has no field " +
                          field);
        return;
    }
    platform::LoadContext ctx(target->world(), "deathCounter");
    info->load(*target, value, ctx);
}
}  // namespace

// The two overloads keep the JSON type apart: true travels as a boolean and 1 as a number.
void deathCounter::setResultField(const char* field, bool value) {
    loadField(resultado.get(), field, value, entity().name());
}

void deathCounter::setResultField(const char* field, int value) {
    loadField(resultado.get(), field, value, entity().name());
}

}  // namespace quimby
