/*
 * Each frame copies the colour pair, green or purple, of the block set that bloquesCambiantes
 * reports as standing onto the light and the entity's own sprite.
 */
#include "level/luzCambiante.h"

#include "level/bloquesCambiantes.h"
#include "platform/core/registry.h"
#include "platform/core/world.h"
#include "platform/render/light.h"
#include "platform/render/sprite_renderer.h"

namespace quimby {

namespace {
constexpr platform::Color kVerdeSprite{176 / 255.f, 219 / 255.f, 0, 1};
constexpr platform::Color kVerdeLuz{0, 1, 10 / 255.f, 1};
constexpr platform::Color kMoradoSprite{188 / 255.f, 98 / 255.f, 1, 1};
constexpr platform::Color kMoradoLuz{1 / 3.f, 0, 1, 1};
}  // namespace

QUIMBY_COMPONENT(luzCambiante, t) {
    QUIMBY_FIELDS(t, luz, cambiante);
}

void luzCambiante::start() {
    cambiante = world().findFirst<bloquesCambiantes>();
}

void luzCambiante::update() {
    // The search is made only at start; if it found nothing, the colours stay as they were.
    if (!cambiante) return;
    const platform::Color* sprite = nullptr;
    const platform::Color* light = nullptr;
    // verde is tested first, so it wins if both flags are set; with neither set the last colours
    // stay.
    if (cambiante->verde) {
        sprite = &kVerdeSprite;
        light = &kVerdeLuz;
    } else if (cambiante->morado) {
        sprite = &kMoradoSprite;
        light = &kMoradoLuz;
    } else {
        return;
    }
    if (auto* renderer = getComponent<platform::SpriteRenderer>()) renderer->color = *sprite;
    if (luz) luz->color = *light;
}

}  // namespace quimby
