/*
 * Once, at start, reads the colour-safe setting and, if it is on, creates a child entity that
 * draws the colour's pattern over the block's own sprite. A block without a sprite renderer gets
 * no mark.
 */
#include "level/cambiante.h"

#include "menus/settingsSystem.h"
#include "platform/core/registry.h"
#include "platform/core/world.h"
#include "platform/render/sprite_renderer.h"

namespace quimby {

QUIMBY_COMPONENT(cambiante, t) {
    QUIMBY_FIELDS(t, colorCambiante);
}

void cambiante::start() {
    const SettingsSystem* settings = SettingsSystem::find(world());
    if (!settings || !settings->settings().colourSafe) return;
    const auto* block = getComponent<platform::SpriteRenderer>();
    if (!block) return;
    platform::Entity* mark = world().createEntity(kMarkName, &entity());
    auto* renderer = mark->addComponent<platform::SpriteRenderer>();
    renderer->sprite = platform::loadSprite(
        world().content(), colorCambiante == Tipo::Verde ? kGreenMark : kPurpleMark);
    renderer->size = block->size;
    renderer->drawMode = block->drawMode;
    renderer->sortingLayer = block->sortingLayer;
    // Same layer, one order higher, so the mark draws in front: a block at order 4 gets its mark
    // at 5.
    renderer->orderInLayer = block->orderInLayer + 1;
}

}  // namespace quimby
