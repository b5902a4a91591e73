#pragma once
// Marks a block as one of the changing set's colours; the blocks' parents do the switching.
// With the player's colour-safe switch on, each colour also wears its own mark (a ring on the
// green blocks, a cross on the purple ones), so the two sets differ by shape as well.
#include <utility>

#include "platform/core/component.h"
#include "platform/core/field_codec_fwd.h"

namespace quimby {

enum class Tipo { Verde = 0, Morado = 1 };

class cambiante : public platform::Component {
  public:
    static constexpr const char* kGreenMark = "level/hazards/pattern_green.svg";
    static constexpr const char* kPurpleMark = "level/hazards/pattern_purple.svg";
    static constexpr const char* kMarkName = "ColourSafeMark";

    Tipo colorCambiante = Tipo::Verde;

    void start() override;
};

}  // namespace quimby

template <>
struct platform::EnumNames<quimby::Tipo> {
    static constexpr std::pair<const char*, quimby::Tipo> entries[] = {
        {"Verde", quimby::Tipo::Verde}, {"Morado", quimby::Tipo::Morado}};
};
