#pragma once
// Says what kind of bonus level this is. One kind switches off the hero's automatic jumps; the
// jump clock copies the flag at its own start, so this component starts first.
#include <utility>

#include "platform/core/component.h"
#include "platform/core/field_codec_fwd.h"
#include "platform/core/frame_order.h"

namespace quimby {

enum class tipoBonus {
    ninguno = 0,     // the hero keeps jumping on the beat
    saltoBlock = 1,  // no beat jumps in this level
};

class bonusManager : public platform::Component {
  public:
    // Runs start() before the jump clock (order 0) in the level's first frame.
    static constexpr int kExecutionOrder = platform::frame_order::kBonusManager;

    tipoBonus TipoBonus = tipoBonus::ninguno;  // content
    bool saltoBloqueado = false;               // the jump rhythm must not jump here

    void start() override;
};

}  // namespace quimby

template <>
struct platform::EnumNames<quimby::tipoBonus> {
    static constexpr std::pair<const char*, quimby::tipoBonus> entries[] = {
        {"ninguno", quimby::tipoBonus::ninguno},
        {"saltoBlock", quimby::tipoBonus::saltoBlock},
    };
};
