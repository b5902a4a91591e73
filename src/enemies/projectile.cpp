/*
 * Stateless helpers for things that fly: the caller owns the hero reference and the `thrown` flag,
 * and throwStep updates both through references.
 */
#include "enemies/projectile.h"

#include <cmath>

#include "platform/audio/audio_source.h"
#include "platform/core/world.h"
#include "platform/physics/rigidbody.h"
#include "player/PlayerMovement.h"

namespace quimby::projectile {

void throwStep(platform::Component& self, platform::Ref<PlayerMovement>& player, bool automatic,
               bool& thrown, float force, platform::Rigidbody2D* body) {
    if (!player && automatic) player = self.world().findFirst<PlayerMovement>();
    // The flag goes up even without a body, so the throw is spent either way. A force of 300 with
    // the hero facing left gives (-300, 0). Without a hero a thrown thing waits, while an
    // automatic one is still pushed down.
    if (player && !thrown && !automatic) {
        if (body) body->addForce({player->miraDerecha ? force : -force, 0});
        thrown = true;
    } else if (automatic) {
        if (body) body->addForce({0, -force});
    }
}

void launchTowards(platform::Entity& copy, platform::Vec2 from, platform::Vec2 to, float force) {
    auto* body = copy.getComponent<platform::Rigidbody2D>();
    const platform::Vec2 d{to.x - from.x, to.y - from.y};
    const float length = std::sqrt(d.x * d.x + d.y * d.y);
    if (!body || length < kSameSpot) return;
    // Dividing by the length makes the push independent of distance: from (0, 0) to (3, 4) with
    // force 10 the length is 5 and the impulse is (6, 8).
    body->addImpulse({d.x / length * force, d.y / length * force});
}

void playClip(platform::AudioSource* source, const std::vector<platform::ClipPtr>& clips,
              std::size_t index) {
    if (source && index < clips.size() && clips[index]) source->playOneShot(clips[index]);
}

}  // namespace quimby::projectile
