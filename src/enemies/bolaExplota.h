#pragma once
// A burst: from its place it fires 2 to 4 shots (chosen at random at its start) at the hero,
// one every `cooldown` seconds, the first `cooldown` seconds after its start; then it rests.
#include <cstdint>

#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/core/template_asset.h"

namespace quimby {

class PlayerMovement;

class bolaExplota : public platform::Component {
  public:
    static constexpr int kFewestShots = 2;
    static constexpr int kMostShots = 4;

    platform::TemplateRef disparoGo;
    float fuerzaDisparo = 7;
    float cooldown = 0.5f;

    float cooldownReal = 0;
    platform::Ref<PlayerMovement> player;
    std::int32_t disparos = 0;
    std::int32_t disparosRandom = 0;

    void start() override;
    void update() override;

  private:
    void shoot();
};

}  // namespace quimby
