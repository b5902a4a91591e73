#include "core/gameMANAGEMENT.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "core/playerData.h"
#include "core/saveManager.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/clip_codec.h"
#include "platform/core/application.h"
#include "platform/core/content_error.h"
#include "platform/core/log.h"
#include "platform/core/ref_codec.h"
#include "platform/core/registry.h"
#include "platform/core/world.h"
#include "platform/input/input_system.h"
#include "platform/services/games_service_system.h"
#include "platform/storage/preference_store.h"
#include "platform/text/language.h"

namespace quimby {
platform::Ref<gameMANAGEMENT> gameMANAGEMENT::Instancia;

namespace {

constexpr const char* kTimerKey = "saveTimerActivado";
constexpr const char* kNoTier = "nada";

std::int32_t countTrue(const std::vector<bool>& values) {
    return static_cast<std::int32_t>(std::count(values.begin(), values.end(), true));
}

std::int32_t languageIndex(platform::Language language) {
    switch (language) {
        case platform::Language::Spanish:
            return 1;
        case platform::Language::French:
            return 2;
        case platform::Language::Italian:
            return 3;
        case platform::Language::German:
            return 4;
        case platform::Language::Portuguese:
            return 5;
        default:
            return 0;
    }
}

// The other components index the progress arrays by level, totem and rare-thing number up to
// the lengths the start scene gives. A save from before the content gained a slot is shorter:
// what it holds is kept and the new slots start as the content has them. A longer array is
// kept whole, so nothing the player won is dropped by the next save.
template <typename T>
std::vector<T> withContentSlots(std::vector<T> stored, const std::vector<T>& content) {
    if (stored.size() < content.size())
        stored.insert(stored.end(), content.begin() + static_cast<long>(stored.size()),
                      content.end());
    return stored;
}

// A saved value as the manager keeps it; arrays get the content's slots they are missing.
template <typename T>
T fromRecord(const T& stored, const T&) {
    return stored;
}

template <typename T>
std::vector<T> fromRecord(const std::vector<T>& stored, const std::vector<T>& content) {
    return withContentSlots(stored, content);
}

std::vector<std::string> fromRecord(const SavedTiers& stored, const SavedTiers& content) {
    // A missing tier reads as no tier, the value every level starts from.
    std::vector<std::string> gems;
    for (const auto& gem : withContentSlots(stored, content)) gems.push_back(gem.value_or(kNoTier));
    return gems;
}

template <typename T>
const T& toRecord(const T& value) {
    return value;
}

SavedTiers toRecord(const std::vector<std::string>& tiers) {
    return SavedTiers(tiers.begin(), tiers.end());
}

}  // namespace

// ---------------------------------------------------------------- creation

void gameMANAGEMENT::awake() {
    checkMusicTable();
    contentValues_ = toPlayerData();

    // 1. One manager per run; a later one only lives to the end of this frame.
    if (!Instancia) {
        Instancia = this;
        world().keepAcrossLoads(entity().root());
    } else if (Instancia.get() != this) {
        world().destroy(&entity());
    }

    // 2. Preferences never outlive a start of the game.
    platform::preferences().clearAll();

    // 3. The music follows every scene load.
    platform::Ref<gameMANAGEMENT> self(this);
    world().addSceneLoadedHandler(*this, [self](const platform::SceneInfo& scene) {
        if (self) self->cambiarAudio(scene);
    });

    // 4. The cursor stays hidden for the whole run.
    platform::application().cursorVisible = false;

    // 5. The sign-in answer arrives in a later frame.
    if (platform::GamesService* service = platform::gamesService(world())) service->activate(true);
    SignIn();

    // 6. to 8. Settings always come from the save; progress only outside the demo.
    if (std::optional<playerData> record = readSaveAtCreation()) {
        takeSaved(*record, {SavedKind::Setting});
        if (!demoMode) takeSaved(*record, {SavedKind::Progress, SavedKind::Personal});
    }
    showSavingOffNotice();

    // 9. Until a first level is finished the game speaks the device's language.
    if (currentWatermelons == 0) idioma = languageIndex(platform::deviceLanguage());

    // 10. Shown by the menus from the first frame on.
    porcentaje = computePorcentaje();
}

void gameMANAGEMENT::checkMusicTable() const {
    // Build index n plays entry n - 1, and the bonus levels play 28 to 32.
    std::size_t needed = kMusicClipsNeeded;
    if (world().hasContent()) {
        std::size_t scenes = world().content().buildTable().size();
        if (scenes > 1) needed = std::max(needed, scenes - 1);
    }
    std::string problem;
    if (audioChoose.size() < needed) {
        problem = "holds " + std::to_string(audioChoose.size()) +
                  " music clips, the scenes need at least " + std::to_string(needed);
    } else {
        for (std::size_t i = 0; i < needed && problem.empty(); ++i)
            if (!audioChoose[i])
                problem =
                    "entry " + std::to_string(i) + " has no clip; every scene's entry needs one";
    }
    if (problem.empty()) return;
    platform::ContentLocation where;
    where.file = world().activeScene().file;
    where.entity = entity().name();
    where.component = "gameMANAGEMENT";
    where.field = "audioChoose";
    platform::throwContentError(where, problem);
}

void gameMANAGEMENT::start() {
    platform::application().targetFrameRate = 60;
    platform::application().qualityLevel = 0;
}

void gameMANAGEMENT::update() {
    const platform::InputSystem* found = platform::InputSystem::find(world());
    if (!found) return;  // no devices to tell apart
    const platform::InputSystem& input = *found;
    // A control held down counts, not only one that went down in this frame: a touch while
    // the pad is held does not hand the hero to the touch controls. On desktop a key counts
    // as a gamepad control and a mouse click as a touch.
    bool padUsed = (input.gamepadPresent() && input.gamepadAnyControlPressed()) ||
                   input.keyboardAnyKeyPressed();
    if (padUsed) {
        gamepadConnected = true;
        return;
    }
    if (input.touchscreenPresent() &&
        (input.primaryTouchPressedThisFrame() || input.mouseClickedThisFrame()))
        gamepadConnected = false;
}

// ---------------------------------------------------------------- progress

std::int32_t gameMANAGEMENT::computePorcentaje() const {
    return (currentWatermelons + currentMedals + currentGems + currentTotems) * 100 / 13;
}

void gameMANAGEMENT::actualizarStats() {
    porcentaje = computePorcentaje();
    currentWatermelons = countTrue(watermelon);
    currentMedals = countTrue(medals);
    currentGems =
        static_cast<std::int32_t>(std::count_if(gems.begin(), gems.end(), [](const std::string& g) {
            return g == "platino" || g == "max";
        }));
    currentTotems = countTrue(totems);
}

std::optional<playerData> gameMANAGEMENT::readSaveAtCreation() {
    saveManager::LoadResult loaded = saveManager::ReadPlayerData();
    // No file yet, or a damaged one moved aside: the content's values become the save. A file
    // that could not be read is left alone and the run plays on without saving.
    if (loaded.outcome == saveManager::LoadOutcome::Missing ||
        loaded.outcome == saveManager::LoadOutcome::Damaged) {
        if (saveManager::SavePlayerData(toPlayerData())) loaded = saveManager::ReadPlayerData();
    }
    return loaded.record;
}

void gameMANAGEMENT::takeSaved(const playerData& record, std::initializer_list<SavedKind> kinds) {
    auto wanted = [&](SavedKind kind) {
        return std::find(kinds.begin(), kinds.end(), kind) != kinds.end();
    };
#define QUIMBY_TAKE_SAVED_FIELD(type, field, initial, kind) \
    if (wanted(SavedKind::kind)) field = fromRecord(record.field, contentValues_.field);
    QUIMBY_PLAYER_DATA_FIELDS(QUIMBY_TAKE_SAVED_FIELD)
#undef QUIMBY_TAKE_SAVED_FIELD
}

void gameMANAGEMENT::showSavingOffNotice() {
    std::optional<std::string> notice = saveManager::takeSavingOffNotice();
    if (!notice) return;
    if (auto* services = world().system<platform::GamesServiceSystem>())
        services->toast().pushNotice(services->text("notice.savingOff", "Saving is off"),
                                     *notice);  // logs it too
    else
        platform::logLine("Saving is off: " + *notice);
}

playerData gameMANAGEMENT::toPlayerData() const {
    playerData data;
#define QUIMBY_STORE_SAVED_FIELD(type, field, initial, kind) data.field = toRecord(field);
    QUIMBY_PLAYER_DATA_FIELDS(QUIMBY_STORE_SAVED_FIELD)
#undef QUIMBY_STORE_SAVED_FIELD
    return data;
}

void gameMANAGEMENT::GuardarDatos() {
    saveManager::SavePlayerData(toPlayerData());
    showSavingOffNotice();
}

void gameMANAGEMENT::CargarDatos() {
    saveManager::LoadResult loaded = saveManager::ReadPlayerData();
    // The damaged file is set aside; the values in play become the save in its place.
    if (loaded.outcome == saveManager::LoadOutcome::Damaged)
        saveManager::SavePlayerData(toPlayerData());
    showSavingOffNotice();
    if (!loaded.record) {
        if (loaded.outcome == saveManager::LoadOutcome::Missing)
            platform::logLine("CargarDatos: there is no save file to load");
        return;
    }
    takeSaved(*loaded.record, {SavedKind::Progress});
    world().loadScene(0);
    menuLoader = 0;
}

bool gameMANAGEMENT::cargarTimerActivado() {
    return platform::preferences().getInt(kTimerKey, 0) == 1;
}

void gameMANAGEMENT::animRegreso() {
    animVolver = true;
}

// ---------------------------------------------------------------- music

void gameMANAGEMENT::cambiarAudio(const platform::SceneInfo& scene) {
    platform::AudioSource* source = audioGame.get();
    if (!source) return;
    auto entry = [this, &scene](int index) -> platform::ClipPtr {
        if (index >= 0 && static_cast<std::size_t>(index) < audioChoose.size())
            return audioChoose[index];
        platform::logLine("cambiarAudio: scene '" + scene.name + "' needs music clip " +
                          std::to_string(index) + " but audioChoose holds " +
                          std::to_string(audioChoose.size()));
        return nullptr;
    };
    auto switchTo = [source](const platform::ClipPtr& clip) {
        if (!clip || source->clip == clip) return;
        source->clip = clip;
        source->pitch = 1;
        source->play();
    };

    int index = scene.buildIndex;
    if (index == 0) {
        source->pitch = 1;
        source->stop();
    } else if (index == 1) {
        switchTo(entry(0));
    } else if (index >= 2) {
        switchTo(entry(index - 1));
        if (index == kSilentScene) source->stop();
    }

    for (int bonus = 1; bonus <= kBonusLevels; ++bonus) {
        if (scene.name != "bonus_" + std::to_string(bonus)) continue;
        platform::ClipPtr clip = entry(kFirstBonusClip + bonus - 1);
        if (clip && source->clip != clip) {
            // That character hears the bonus music backwards; the pitch stays as it is otherwise.
            if (characterNumber == 4) source->pitch = -1;
            source->clip = clip;
            source->play();
        }
    }
    if (scene.name == "animacionIntro") switchTo(entry(kIntroClip));
    // The boss level's planned place (build index 39) plays the boss tune by the index rule;
    // by its name it plays it from wherever it sits while the table is still growing.
    if (scene.name == "nivel_25") switchTo(entry(kBossClip));
    if (scene.name == "animacionOutro") {
        source->stop();
        platform::logLine("llego hasta aqui");
    }
}

// ---------------------------------------------------------------- games service

void gameMANAGEMENT::SignIn() {
    platform::GamesService* service = platform::gamesService(world());
    if (!service) {
        platform::logLine("Games service: not available in this run");
        return;
    }
    platform::Ref<gameMANAGEMENT> self(this);
    service->authenticate([self](platform::SignInStatus status) {
        if (self) self->ProcessAuthentication(status);
    });
}

void gameMANAGEMENT::ProcessAuthentication(platform::SignInStatus status) {
    if (status == platform::SignInStatus::Success) {
        estoyConectado = true;
        return;
    }
    platform::logLine("Fallo al iniciar sesión: " +
                      std::string(platform::signInStatusName(status)));
    if (platform::Entity* indicator = indicadorConectado.get()) indicator->setActive(false);
    estoyConectado = false;
}

void gameMANAGEMENT::sumaPlatino() {
    if (!estoyConectado) return;
    if (platinumBusy_) {
        ++platinumWaiting_;
        return;
    }
    runPlatinumUpdate();
}

void gameMANAGEMENT::runPlatinumUpdate() {
    platform::GamesService* service = platform::gamesService(world());
    if (!service) return;
    platinumBusy_ = true;
    platform::Ref<gameMANAGEMENT> self(this);
    service->loadAchievements([self](std::optional<std::vector<platform::AchievementInfo>> list) {
        if (self) self->platinumListLoaded(list);
    });
}

void gameMANAGEMENT::platinumListLoaded(
    const std::optional<std::vector<platform::AchievementInfo>>& list) {
    if (!list) {
        platform::logLine("Error cargando logros");
        platinumUpdateFinished();
        return;
    }
    platform::GamesService* service = platform::gamesService(world());
    if (!service) {
        platinumUpdateFinished();
        return;
    }
    const std::string platinumId = service->achievementId("achPlatinum");
    int total = 0;
    int completed = 0;
    for (const platform::AchievementInfo& a : *list) {
        if (a.id == platinumId) continue;
        ++total;
        if (a.completed) ++completed;
    }
    bool incrementSent = false;
    for (const platform::AchievementInfo& a : *list) {
        if (a.id != platinumId) continue;
        // 32-bit float arithmetic; nearbyint rounds halves to the even neighbour.
        float granted = static_cast<float>(a.percentCompleted) / 100.0f * static_cast<float>(total);
        int expected = static_cast<int>(std::nearbyint(granted));
        int steps = completed - expected;
        if (steps > 0) {
            incrementSent = true;
            platform::Ref<gameMANAGEMENT> self(this);
            service->incrementAchievement(platinumId, steps, [self](bool ok) {
                platform::logLine(std::string("Platino actualizado: ") + (ok ? "True" : "False"));
                if (self) self->platinumUpdateFinished();
            });
        }
        break;
    }
    platform::logLine("Logros: " + std::to_string(completed) + "/" + std::to_string(total));
    if (!incrementSent) platinumUpdateFinished();
}

void gameMANAGEMENT::platinumUpdateFinished() {
    platinumBusy_ = false;
    if (platinumWaiting_ == 0) return;
    --platinumWaiting_;
    runPlatinumUpdate();
}

QUIMBY_COMPONENT(gameMANAGEMENT, t) {
    t.executionOrder(gameMANAGEMENT::kExecutionOrder);
#define QUIMBY_REGISTER_SAVED_FIELD(type, field, initial, kind) QUIMBY_FIELDS(t, field);
    QUIMBY_PLAYER_DATA_FIELDS(QUIMBY_REGISTER_SAVED_FIELD)
#undef QUIMBY_REGISTER_SAVED_FIELD
    QUIMBY_FIELDS(t, muertes, porcentaje, demoMode, Character, menuLoader, dondeAndo, botonVuelvo,
                  animVolver, selectedButton, activaIntro, activadoCirculo, reiniciaMando,
                  revisaSkinSandias, revisaSkinMedallas, revisaSkinTiempo, revisaSkinTotems,
                  novedadSkin, gamepadConnected, audioGame, audioChoose, indicadorConectado,
                  estoyConectado);
    QUIMBY_OPS(t, GuardarDatos, CargarDatos, actualizarStats, cargarTimerActivado, animRegreso,
               SignIn, sumaPlatino);
}

}  // namespace quimby
