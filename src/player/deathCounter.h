#pragma once
// The level's death counter display: shows the visit's death count with a skull that grows,
// and at 99 deaths in one visit unlocks the first rare thing and its achievement.
#include <vector>

#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/render/sprite.h"

namespace platform {
class Animator;
class AudioSource;
class Text;
class Image;
}  // namespace platform

namespace quimby {

class gameMANAGEMENT;

class deathCounter : public platform::Component {
  public:
    static constexpr int kSkullStages = 6;
    static constexpr int kRareDeaths = 99;

    platform::Ref<gameMANAGEMENT> gameManagement;
    // The level's result screen (`resultMenu`), reached through its registered fields
    // `numSkinSecreta` and `daleSkinRara`; found at start.
    platform::Ref<platform::Component> resultado;
    platform::Ref<platform::Text> contadorMuertes;
    platform::Ref<platform::Image> calavera;
    std::vector<platform::Sprite> calaveraSprites;  // skull stages 0 to 5
    platform::Ref<platform::Animator> anim;
    platform::Ref<platform::AudioSource> aud;

    // Refreshes the display after a death.
    void actualizaMuerte();

    void start() override;

    // The skull stage for a death count: -1 below 5 (the content's picture stays), 0 to 4 by
    // tens from 5, and 5 from 99 on.
    static int skullStage(int deaths);

  private:
    void showCount();
    void showSkull(int deaths);
    void setResultField(const char* field, bool value);
    void setResultField(const char* field, int value);
    void rareThing();
};

}  // namespace quimby
