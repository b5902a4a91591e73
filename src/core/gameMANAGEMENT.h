#pragma once
// The one component that lives for the whole run: progress, lifetime counters, settings, the
// hand-over flags between a level and the main menu, the music player, the gamepad flag and the
// games-service sign-in. Other components read and write its fields directly.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/playerData.h"
#include "platform/audio/audio_clip.h"
#include "platform/core/component.h"
#include "platform/core/frame_order.h"
#include "platform/core/ref.h"
#include "platform/core/scene_info.h"
#include "platform/core/template_asset.h"
#include "platform/services/games_service.h"
#include "platform/services/sign_in_status.h"

namespace platform {
class AudioSource;
class Entity;
}  // namespace platform

namespace quimby {

class gameMANAGEMENT : public platform::Component {
  public:
    // Creation runs before every other component of the start scene.
    static constexpr int kExecutionOrder = platform::frame_order::kGameManager;

    // Music table entries used by cambiarAudio: the intro, the bonus levels, the silent scene,
    // and the witch's tune, which her level also finds by its name (see cambiarAudio).
    static constexpr int kIntroClip = 1;
    static constexpr int kBossClip = 38;
    static constexpr int kFirstBonusClip = 28;
    static constexpr int kBonusLevels = 5;
    static constexpr int kSilentScene = 18;
    // audioChoose must hold at least this many clips (the highest index used is 32).
    static constexpr int kMusicClipsNeeded = kFirstBonusClip + kBonusLevels;

    // The surviving manager; empty until the first one is created. It reads empty again
    // once that manager is destroyed (the end of a run or a test's world).
    static platform::Ref<gameMANAGEMENT> Instancia;

    // The 20 saved fields (progress and settings), declared by the save record's own list.
#define QUIMBY_DECLARE_SAVED_FIELD(type, name, initial, kind) ManagerField<type> name = initial;
    QUIMBY_PLAYER_DATA_FIELDS(QUIMBY_DECLARE_SAVED_FIELD)
#undef QUIMBY_DECLARE_SAVED_FIELD

    // Per-level and content fields.
    std::int32_t muertes = 0;
    std::int32_t porcentaje = 0;
    bool demoMode = false;            // content
    platform::TemplateRef Character;  // content: the hero

    // Hand-over between a level and the main menu.
    std::int32_t menuLoader = 0;
    std::int32_t dondeAndo = 0;
    std::int32_t botonVuelvo = 0;
    bool animVolver = false;
    bool selectedButton = true;
    bool activaIntro = true;
    bool activadoCirculo = false;
    bool reiniciaMando = false;

    // Skin news.
    bool revisaSkinSandias = false;
    bool revisaSkinMedallas = false;
    bool revisaSkinTiempo = false;
    bool revisaSkinTotems = false;
    bool novedadSkin = false;

    // Devices, music and games service.
    bool gamepadConnected = false;
    platform::Ref<platform::AudioSource> audioGame;      // content
    std::vector<platform::ClipPtr> audioChoose;          // content, at least 33 clips
    platform::Ref<platform::Entity> indicadorConectado;  // content
    bool estoyConectado = false;

    // Creation steps, the first-frame settings and the per-frame device detection.
    void awake() override;
    void start() override;
    void update() override;

    // Writes the save file from the manager's fields.
    void GuardarDatos();
    // Takes the progress back from the save file, reloads the start scene, clears menuLoader.
    void CargarDatos();
    // True when the preference store holds 1 under "saveTimerActivado".
    bool cargarTimerActivado();
    // Recomputes porcentaje (from the counts as they stand), then the counts.
    void actualizarStats();
    // The scene-loaded handler: switches the music for the scene.
    void cambiarAudio(const platform::SceneInfo& scene);
    void animRegreso();
    void SignIn();
    void ProcessAuthentication(platform::SignInStatus status);
    // Brings the platinum achievement's steps up to the other completed achievements.
    void sumaPlatino();
    // sumaPlatino's handler of the loaded achievement list (nothing when the load failed).
    void platinumListLoaded(const std::optional<std::vector<platform::AchievementInfo>>& list);

    // The save record of the manager's 20 saved fields.
    playerData toPlayerData() const;
    // (currentWatermelons + currentMedals + currentGems + currentTotems) * 100 / 13.
    std::int32_t computePorcentaje() const;

  private:
    // One platinum update at a time: a request made while one is loading or incrementing
    // waits, and runs once that one has finished, so a step is never asked for twice.
    void runPlatinumUpdate();
    void platinumUpdateFinished();
    void checkMusicTable() const;
    // Steps 6 to 8 of the creation: the record to take values from, written first when missing.
    std::optional<playerData> readSaveAtCreation();
    // Takes the saved fields of the given kinds back from a record. Arrays shorter than the
    // content's keep their entries and get the content's for the rest.
    void takeSaved(const playerData& record, std::initializer_list<SavedKind> kinds);
    // Tells the player, once a run, that progress is not being saved (toast and log).
    void showSavingOffNotice();

    playerData contentValues_;  // the start scene's values, before the save is taken
    bool platinumBusy_ = false;
    int platinumWaiting_ = 0;  // requests made while one was running
};

}  // namespace quimby
