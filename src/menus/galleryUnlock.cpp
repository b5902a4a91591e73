/*
 * Lists the gallery scenes of the build table at start, gives each a button slot, and shows the
 * panel on a two-key press. update drives it: it opens through Abrir and closes through Cerrar,
 * which share the list of page entities hidden meanwhile. The buttons' numbers index the same
 * scene list that start filled, so slot order and list order must stay equal.
 */
#include "menus/galleryUnlock.h"

#include <SDL2/SDL_keyboard.h>

#include "menus/menuManager.h"
#include "platform/core/content.h"
#include "platform/core/entity.h"
#include "platform/core/log.h"
#include "platform/core/ref_codec.h"
#include "platform/core/registry.h"
#include "platform/core/world.h"
#include "platform/input/input_system.h"
#include "platform/ui/text.h"

namespace quimby {

QUIMBY_COMPONENT(galleryUnlock, t) {
    QUIMBY_FIELDS(t, manager, panel, botones, teclaMantener, teclaPulsar, prefijo, Cancel);
    QUIMBY_FIELDS(t, galerias, abierto);
    QUIMBY_OPS(t, Abrir, Cerrar, EmpezarGaleria);
}

namespace {
// SDL turns a name it does not know into its unknown scancode, so a misspelt key name gives no
// error here.
bool held(const platform::InputSystem& input, const std::string& key) {
    return input.devices().key(SDL_GetScancodeFromName(key.c_str()));
}
}  // namespace

// Searching backwards from position 0 can match only at the very beginning, so "gallery_a" is
// listed and "old_gallery_a" is not. Reserved build entries are left out too.
void galleryUnlock::start() {
    galerias.clear();
    if (world().hasContent())
        for (const platform::BuildEntry& entry : world().content().buildTable())
            if (entry.name.rfind(prefijo, 0) == 0 && !entry.reserved)
                galerias.push_back(entry.name);
    if (galerias.size() > botones.size())
        platform::logLine("galleryUnlock: " + std::to_string(galerias.size()) +
                          " galleries and only " + std::to_string(botones.size()) +
                          " buttons; the last ones are left out");
    for (std::size_t i = 0; i < botones.size(); ++i) {
        platform::Entity* slot = botones[i].get();
        if (!slot) continue;
        const bool used = i < galerias.size();
        // Slots beyond the list are switched off: with 3 galleries and 5 slots, slots 3 and 4
        // disappear.
        slot->setActive(used);
        if (!used) continue;
        if (platform::Entity* label = slot->findChild("Label"))
            if (auto* text = label->getComponent<platform::Text>()) text->text = galerias[i];
    }
    // Cut only after the log line, which needs the full number. From here on every listed gallery
    // has a slot, even if that slot's reference is empty.
    if (galerias.size() > botones.size()) galerias.resize(botones.size());
    if (panel) panel->setActive(false);
}

void galleryUnlock::update() {
    platform::InputSystem* input = platform::InputSystem::find(world());
    if (!input) return;
    // The press counts on its way down, with the other key already held.
    const bool pressed = held(*input, teclaPulsar);
    if (pressed && !pressedBefore_ && held(*input, teclaMantener) && !abierto) Abrir();
    // Kept up to date while the panel is open as well, so a key still down when it closes does not
    // open it again.
    pressedBefore_ = pressed;
    if (abierto)
        if (platform::InputAction* back = input->findAction(Cancel))
            if (back->wasPerformedThisFrame()) Cerrar();
}

void galleryUnlock::Abrir() {
    // Without a panel nothing may be hidden, or the title page would go blank with nothing in its
    // place.
    if (abierto || !panel) return;
    abierto = true;
    hidden_.clear();
    // The title page's other entities go while the panel shows, so the selection stays on it.
    if (platform::Entity* page = entity().parent())
        for (platform::Entity* child : page->children())
            if (child != &entity() && child->activeSelf()) {
                // Only children that were active are remembered, so Cerrar does not reveal
                // something the page itself had hidden.
                hidden_.emplace_back(child);
                child->setActive(false);
            }
    panel->setActive(true);
    if (manager && !botones.empty() && !galerias.empty()) manager->selectButton(botones[0].get());
}

void galleryUnlock::Cerrar() {
    if (!abierto) return;
    abierto = false;
    if (panel) panel->setActive(false);
    // An entity may have gone while the panel was open, so each reference is tested before use.
    for (const platform::Ref<platform::Entity>& e : hidden_)
        if (e) e->setActive(true);
    hidden_.clear();
    // The button selected before is in the panel just hidden, so the selection goes back to the
    // menu's first button.
    if (manager && !manager->menuButton.empty())
        manager->selectButton(manager->menuButton[0].get());
}

// Counts from 0 in the order of the list: with 3 galleries, 0 to 2 start a scene and 3 is only
// logged.
void galleryUnlock::EmpezarGaleria(int numGaleria) {
    if (numGaleria < 0 || numGaleria >= static_cast<int>(galerias.size())) {
        platform::logLine("galleryUnlock: no gallery " + std::to_string(numGaleria));
        return;
    }
    if (!manager) {
        platform::logLine("galleryUnlock on '" + entity().name() + "': no menu to start from");
        return;
    }
    manager->EmpezarNivel(galerias[static_cast<std::size_t>(numGaleria)]);
}

}  // namespace quimby
