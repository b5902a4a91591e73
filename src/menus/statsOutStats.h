#pragma once
// The collection counters: the four totals, which count up with a sound for what the last level
// won. They consume the manager's skin-check flags, one row of flags a frame, and show each
// total just won one lower until the counters' animation raises it.
#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/core/sequence.h"

namespace platform {
class Animator;
class AudioSource;
class Text;
}  // namespace platform

namespace quimby {

class gameMANAGEMENT;

class statsOutStats : public platform::Component {
  public:
    static constexpr int kSandias = 0;
    static constexpr int kMedallas = 1;
    static constexpr int kGemas = 2;
    static constexpr int kTotems = 3;

    // Content.
    std::vector<platform::Ref<platform::Text>> textos;  // watermelons, medals, gems, totems

    // State.
    platform::Ref<gameMANAGEMENT> gameManagement;
    platform::Ref<platform::Animator> animTotal;  // on this entity
    platform::Ref<platform::AudioSource> audio;   // on this entity

    void awake() override;
    void start() override;
    void update() override;

    // The per-frame check of the flags.
    void actualizaStats();
    // Animation events: one total in full, with the sound.
    void actualizaSandiaF();
    void actualizaMedallaF();
    void actualizaTimerF();
    void actualizaTotemF();

  private:
    platform::Sequence encuentra();
    void findManager();
    int total(int counter) const;
    void write(int counter, bool lowered);
    void full(int counter);
};

}  // namespace quimby
