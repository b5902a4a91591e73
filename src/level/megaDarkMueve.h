#pragma once
// A wall of darkness that sweeps along the level to the right: at velocidad while the hero is
// inside it, then slower or faster depending on which side of it he left.
#include "platform/core/component.h"
#include "platform/core/ref.h"

namespace quimby {

class gameMANAGEMENT;

class megaDarkMueve : public platform::Component {
  public:
    static constexpr int kMusicClip = 22;  // the chase tune in the game manager's music table

    float velocidad = 5;       // while the hero is inside
    float velocidadLejos = 8;  // after he left it ahead of its left edge
    float velocidadCerca = 3;  // after he left it behind its left edge
    float velocidadActual = 0;
    bool frena = false;         // stop for good at posicionFrenada
    float posicionFrenada = 0;  // local x or y
    bool meta = false;          // stopped for good
    bool mundo4 = false;        // switch the music the first time the hero enters
    bool meActive = false;      // the music has been switched
    platform::Ref<gameMANAGEMENT> gameManagement;

    void start() override;
    void update() override;
    void onTriggerEnter(platform::Collider& other) override;
    void onTriggerStay(platform::Collider& other) override;
    void onTriggerExit(platform::Collider& other) override;

  private:
    void switchMusic();
};

}  // namespace quimby
