#pragma once
// Marks a block as one of the changing set's colours; the blocks' parents do the switching.
#include <utility>

#include "platform/core/component.h"
#include "platform/core/field_codec_fwd.h"

namespace quimby {

enum class Tipo { Verde = 0, Morado = 1 };

class cambiante : public platform::Component {
  public:
    Tipo colorCambiante = Tipo::Verde;
};

}  // namespace quimby

template <>
struct platform::EnumNames<quimby::Tipo> {
    static constexpr std::pair<const char*, quimby::Tipo> entries[] = {
        {"Verde", quimby::Tipo::Verde}, {"Morado", quimby::Tipo::Morado}};
};
