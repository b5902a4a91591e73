#pragma once
// The opening story. While its animation plays, the main menu is loaded in the background and
// held back; the animation's last frame (dalePaso) lets it in, so the menu follows the story
// without a loading pause.
#include <memory>

#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/core/sequence.h"

namespace platform {
class AudioSource;
class SceneLoadOperation;
}  // namespace platform

namespace quimby {

class doTheIntro : public platform::Component {
  public:
    static constexpr int kMenuScene = 1;

    // Content.
    platform::Ref<platform::AudioSource> audio;  // optional: what Sonido plays

    // State.
    std::shared_ptr<platform::SceneLoadOperation> asyncLoad;  // the held load of the menu
    bool paso = false;                                        // the story has reached its end

    void start() override;

    // Called by the intro animation.
    void dalePaso();
    void Sonido();

  private:
    platform::Sequence loadMenu();
};

}  // namespace quimby
