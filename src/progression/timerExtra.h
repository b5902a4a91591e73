#pragma once
// The chronometer's companion display: the limit of the best tier still within reach, with
// that tier's clock icon, dropping to the next tier (a sound and a pulse) as each limit
// passes. The "max" limit is offered only on a level that already holds "platino" or "max".
#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/render/sprite.h"

namespace platform {
class Animator;
class AudioSource;
class Image;
class Text;
}  // namespace platform

namespace quimby {

class gameMANAGEMENT;
class timerClock;
class Watermelon;

class timerExtra : public platform::Component {
  public:
    // Content.
    platform::Ref<platform::Image> reloj;  // the tier clock icon
    platform::Sprite nulo;                 // every limit has passed
    platform::Sprite bronce;
    platform::Sprite plata;
    platform::Sprite oro;
    platform::Sprite platino;
    platform::Sprite max;
    platform::Ref<platform::Text> tiempo;  // the limit shown

    // State.
    platform::Ref<timerClock> clock;  // on the same entity
    platform::Ref<gameMANAGEMENT> gameManagement;
    platform::Ref<quimby::Watermelon> watermelon;
    bool platineado = false;  // the level holds a gem, so the max limit is offered
    platform::Ref<platform::AudioSource> audio;
    platform::Ref<platform::Animator> anim;
    // The drops alternate between the two, so each passing of a limit sounds once.
    bool puedesDarle = false;
    bool puedesDarle2 = false;

    void awake() override;
    void update() override;

  private:
    void show(float limit, const platform::Sprite& icon);
    void drop();
};

}  // namespace quimby
