#pragma once
// A wave running along a text (titles). Each frame every character is put back at its rest
// position and raised by amplitude * sin(t * speed + frequency * i), t on the real clock so it
// also waves while the game is paused; so the wave never builds up, and a new text (another
// language) waves around its own layout.
#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/ref.h"

namespace platform {
class TextBase;
}  // namespace platform

namespace quimby {

class textoMeneo : public platform::Component {
  public:
    // Content.
    float amplitude = 5;  // units of the widget (points)
    float frequency = 2;  // radians between neighbouring characters
    float speed = 2;      // radians per second

    // State.
    std::string lastText;
    // The rest positions, one array per mesh of the widget. Our text widgets draw one mesh of
    // one quad per visible character; a quad's top-left stands for its four corners, which
    // always move together.
    std::vector<std::vector<platform::Vec2>> originalVertices;

    void start() override;
    // After the frame's updates, so a text changed in this frame waves in it.
    void lateUpdate() override;

    // Takes the rest positions again from a fresh layout of the widget's text.
    void RefreshOriginalVertices();
    void lateStart() { RefreshOriginalVertices(); }

    // How far up character `index` is at real time `t`.
    float offsetAt(double t, int index) const;

  private:
    platform::Ref<platform::TextBase> widget_;
};

}  // namespace quimby
