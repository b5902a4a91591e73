/*
 * Breaks a block when breaksOn() accepts the tag of what hit it. Contacts arrive through
 * onTriggerEnter(), which adds the hero's cabezaTocha and impactoTocho flags, or through
 * shotOnPiece() for hits on the separate piece, objeto; ofPiece() finds the block that owns such a
 * piece. Both routes end in romper(), which takes away collider and piece and starts the effects.
 */
#include "level/rompibleLogic.h"

#include "platform/audio/audio_source.h"
#include "platform/core/registry.h"
#include "platform/core/world.h"
#include "platform/physics/box_collider.h"
#include "platform/render/particle_system.h"
#include "player/PlayerMovement.h"

namespace quimby {

QUIMBY_COMPONENT(rompibleLogic, t) {
    QUIMBY_FIELDS(t, particulas, objeto, golpeableHaciaArriba, golpeableHaciaAbajo, disparable,
                  player, collider, sonido);
    QUIMBY_OPS(t, romper);
}

void rompibleLogic::start() {
    player = world().findFirst<PlayerMovement>();
    collider = getComponent<platform::BoxCollider>();
    sonido = getComponent<platform::AudioSource>();
}

bool rompibleLogic::breaksOn(const std::string& tag, bool cabezaTocha, bool impactoTocho) const {
    if (tag == "Player" &&
        ((golpeableHaciaArriba && cabezaTocha) || (golpeableHaciaAbajo && impactoTocho)))
        return true;
    // Depends on none of the block's settings, unlike the other two tags.
    if (tag == "Death") return true;
    return disparable && tag == "disparo";
}

void rompibleLogic::onTriggerEnter(platform::Collider& other) {
    if (!player) player = world().findFirst<PlayerMovement>();
    const bool cabeza = player && player->cabezaTocha;
    const bool impacto = player && player->impactoTocho;
    if (breaksOn(other.entity().tag(), cabeza, impacto)) romper();
}

rompibleLogic* rompibleLogic::ofPiece(platform::Entity& piece) {
    // The block may sit on the piece itself or on its direct parent; higher ancestors are not
    // searched.
    for (platform::Entity* e : {&piece, piece.parent()})
        if (e)
            for (rompibleLogic* block : e->getComponents<rompibleLogic>())
                if (block->objeto.get() == &piece) return block;
    return nullptr;
}

void rompibleLogic::shotOnPiece(const std::string& tag) {
    // The collider decides when there is one, otherwise the piece's active flag; romper() turns
    // both off, so a further shot does not start the effects again.
    const bool whole = collider ? collider->enabled() : objeto && objeto->activeSelf();
    if (whole && breaksOn(tag, false, false)) romper();
}

void rompibleLogic::romper() {
    if (collider) collider->setEnabled(false);
    if (objeto) objeto->setActive(false);
    if (particulas) particulas->play();
    if (sonido) sonido->play();
}

}  // namespace quimby
