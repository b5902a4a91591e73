#pragma once
// One slot of the wardrobe: the skin shows locked or unlocked by what its announcement counts
// (a number of watermelons, medals, gems or totems, or a rare thing), decided once when the
// menu starts; its mark shows while the hero wears this slot's character number.
#include <cstdint>
#include <utility>

#include "platform/core/component.h"
#include "platform/core/field_codec_fwd.h"
#include "platform/core/ref.h"

namespace platform {
class Entity;
}  // namespace platform

namespace quimby {

class gameMANAGEMENT;
class statsManager;

enum class collectableSelector { watermelon = 0, medals = 1, gems = 2, totems = 3, cosaRara = 4 };

}  // namespace quimby

template <>
struct platform::EnumNames<quimby::collectableSelector> {
    static constexpr std::pair<const char*, quimby::collectableSelector> entries[] = {
        {"watermelon", quimby::collectableSelector::watermelon},
        {"medals", quimby::collectableSelector::medals},
        {"gems", quimby::collectableSelector::gems},
        {"totems", quimby::collectableSelector::totems},
        {"cosaRara", quimby::collectableSelector::cosaRara}};
};

namespace quimby {

class characterLogic : public platform::Component {
  public:
    // Content.
    collectableSelector selectedCollector = collectableSelector::watermelon;
    std::int32_t numCollectable = 0;  // the count needed, or the rare thing's index
    platform::Ref<platform::Entity> lockedGO;
    platform::Ref<platform::Entity> unlockedGO;
    std::int32_t numeroCharacter = 0;  // the character number this slot's skin is worn under
    platform::Ref<platform::Entity> equipado;

    // State.
    bool triggered = false;  // unlocked
    platform::Ref<gameMANAGEMENT> gameManagement;
    platform::Ref<statsManager> stats;

    void start() override;
    void update() override;
};

}  // namespace quimby
