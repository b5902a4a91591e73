#pragma once
// The level's chronometer. It runs only on a replay (the level's goal was already held when
// the level started), from the start until the goal is touched, on the game clock; then it
// grades the final time against its five limits and hands it to the watermelon's cronoTimer.
#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/ref.h"

namespace platform {
class Image;
class Text;
}  // namespace platform

namespace quimby {

class gameMANAGEMENT;
class Watermelon;

class timerClock : public platform::Component {
  public:
    static constexpr float kNotTimed = 9999;   // tiempoFinal of a run the chronometer skips
    static constexpr float kLongestRun = 999;  // seconds; a run stops counting past this
    static constexpr double kTick = 0.01;      // ActualizarCronometro's period, game time

    // Content.
    std::vector<float> records;  // the limits in seconds: bronze, silver, gold, platinum, max
    platform::Ref<platform::Text> contadorText;
    platform::Ref<platform::Entity> visibleTime;
    platform::Ref<platform::Image> fondoVisibleTime;

    // State.
    float contador = 0;      // seconds since the start, game time
    float tiempoInicio = 0;  // the game clock at the start
    float tiempoFinal = kNotTimed;
    bool metaDetectada = false;  // the goal was touched (set by the watermelon)
    bool melonCogido = false;    // the goal was held when the level started
    bool timechecked = false;
    std::string recordCheck;  // the final time's tier
    platform::Ref<gameMANAGEMENT> gameManagement;
    platform::Ref<quimby::Watermelon> watermelon;

    // The repeating tick: the running time and its display.
    void ActualizarCronometro();
    // Grades the final time and calls the watermelon back (once the goal was touched).
    void CheckTime();

    void awake() override;
    void start() override;
    void update() override;

  private:
    bool levelHeld() const;
    void checkRecords() const;
};

}  // namespace quimby
