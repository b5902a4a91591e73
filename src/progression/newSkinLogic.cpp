/*
 * Copies the manager's novedadSkin flag to the text and its effect on every update, so the marker
 * follows the flag without being told of a change.
 */
#include "progression/newSkinLogic.h"

#include "core/gameMANAGEMENT.h"
#include "platform/core/entity.h"
#include "platform/core/ref_codec.h"
#include "platform/core/registry.h"
#include "platform/ui/text.h"

namespace quimby {

QUIMBY_COMPONENT(newSkinLogic, t) {
    QUIMBY_FIELDS(t, gameManagement, texto, meneo);
}

namespace {
constexpr const char* kWavyText = "textoMeneo";
}  // namespace

void newSkinLogic::awake() {
    gameManagement = gameMANAGEMENT::Instancia;
    texto = getComponent<platform::Text>();
    meneo = entity().getComponentByTypeName(kWavyText);
    show();
}

void newSkinLogic::update() {
    // The manager may appear after awake has run, so the lookup is repeated until it succeeds.
    if (!gameManagement) gameManagement = gameMANAGEMENT::Instancia;
    show();
}

void newSkinLogic::show() {
    const bool news = gameManagement && gameManagement->novedadSkin;
    if (texto) texto->setEnabled(news);
    if (meneo) meneo->setEnabled(news);
}

}  // namespace quimby
