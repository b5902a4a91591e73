#pragma once
// Shows the name of the game manager's language, in that language, in the Text on its entity
// (the options' language arrows step it).
#include <string_view>

#include "platform/core/component.h"

namespace quimby {

class LanguageName : public platform::Component {
  public:
    // The name of language index `idioma` (0..9), written in that language.
    static std::string_view nameOf(int idioma);

    void update() override;

  private:
    int shown_ = -1;
};

}  // namespace quimby
