/*
 * Finds the hero by name, then each frame compares his x with the eye's and picks one of three
 * sprites; height plays no part. Until a hero is found the sprite stays as it is.
 */
#include "level/eyeFollow.h"

#include "platform/core/registry.h"
#include "platform/core/sequence.h"
#include "platform/core/world.h"
#include "platform/render/sprite_renderer.h"

namespace quimby {

namespace {
constexpr std::size_t kFront = 0;
constexpr std::size_t kLeft = 1;
constexpr std::size_t kRight = 2;

platform::Sequence startAfterAFrame(eyeFollow* eye) {
    co_await platform::nextFrame();
    eye->LateStart();
}
}  // namespace

QUIMBY_COMPONENT(eyeFollow, t) {
    QUIMBY_FIELDS(t, movimientos, player, renderer);
    QUIMBY_OPS(t, LateStart);
}

std::size_t eyeFollow::spriteFor(float eye, float hero) {
    // Exactly one unit still looks ahead: for an eye at 5, a hero at 4 gives front, at 3.9 left
    // and at 6.1 right.
    if (eye > hero + kDeadZone) return kLeft;
    if (eye < hero - kDeadZone) return kRight;
    return kFront;
}

void eyeFollow::start() {
    renderer = getComponent<platform::SpriteRenderer>();
    startSequence(startAfterAFrame(this));
}

void eyeFollow::LateStart() {
    // Replaces whatever update found earlier; if this name finds nothing, update goes on searching
    // for the plain one.
    player = world().findByName(kSpawnedHeroName);
}

void eyeFollow::update() {
    if (!player) {
        player = world().findByName(kHeroName);
        return;
    }
    const std::size_t index = spriteFor(entity().position().x, player->position().x);
    if (renderer && index < movimientos.size()) renderer->sprite = movimientos[index];
}

}  // namespace quimby
