/*
 * A touch by an entity tagged "disparo" plays the switch's animation and sound at once and queues
 * two later steps, the wires first and the actions 0.1 s after them. activado is set on that touch
 * and not cleared here, so further shots cannot queue the steps again.
 */
#include "level/activaElectricoLogic.h"

#include "level/activeMe.h"
#include "platform/animation/animator.h"
#include "platform/audio/audio_source.h"
#include "platform/core/registry.h"
#include "platform/physics/collider.h"
#include "platform/render/sprite_renderer.h"

namespace quimby {

QUIMBY_COMPONENT(activaElectricoLogic, t) {
    QUIMBY_FIELDS(t, spritesActivos, lineasRectas, lineasCurvas, activa, anim, audio, activado);
    QUIMBY_OPS(t, activaLineas, activaTodasAnims);
}

void activaElectricoLogic::start() {
    anim = getComponent<platform::Animator>();
    audio = getComponent<platform::AudioSource>();
}

void activaElectricoLogic::onTriggerEnter(platform::Collider& other) {
    if (activado || !other.entity().compareTag("disparo")) return;
    if (anim) anim->play(kActivado);
    invoke(kWiresDelay, [this] { activaLineas(); });
    invoke(kActionsDelay, [this] { activaTodasAnims(); });
    activado = true;
    if (audio) audio->play();
}

void activaElectricoLogic::activaLineas() {
    auto light = [](std::vector<platform::Ref<platform::SpriteRenderer>>& wires,
                    const std::vector<platform::Sprite>& lit, std::size_t index) {
        // With a single sprite in the list, the straight wires light up and the curved ones keep
        // their look.
        if (index >= lit.size()) return;
        for (auto& wire : wires)
            if (wire) wire->sprite = lit[index];
    };
    light(lineasRectas, spritesActivos, 0);
    light(lineasCurvas, spritesActivos, 1);
}

void activaElectricoLogic::activaTodasAnims() {
    // An action whose activeMe is reversible, or has animar off, does nothing visible when called
    // here.
    for (auto& action : activa)
        if (action) action->activeMeAction();
}

}  // namespace quimby
