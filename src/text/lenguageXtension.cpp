/*
 * Gives a text widget its words, font, size and weight for the language chosen in the game
 * manager. awake fills the per-language fields, from the text tables when a key is set or else
 * from the widget's own text. start records the widget's original look and applies the current
 * language, and update applies it again when idioma no longer matches the manager's. A linked
 * dialogue receives the same line for typing. Unless conSaltos is set, line breaks are then
 * flattened to spaces, always after the dialogue has taken its copy.
 */
#include "text/lenguageXtension.h"

#include <nlohmann/json.hpp>

#include "core/gameMANAGEMENT.h"
#include "platform/core/field_codec.h"
#include "platform/core/load_context.h"
#include "platform/core/registry.h"
#include "platform/core/world.h"
#include "platform/text/language.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_system.h"
#include "text/dialogoLogic.h"
#include "text/textTables.h"

namespace platform {

// Checks a key while the content loads, so a misspelt one is reported there instead of showing up
// later as a missing text.
template <>
struct FieldCodec<quimby::TextKey> {
    static const char* typeName() { return "text key"; }
    static void load(const nlohmann::json& v, quimby::TextKey& out, LoadContext& ctx) {
        if (!v.is_string()) ctx.fail("expected a text key string, found " + describeJsonType(v));
        std::string key = v.get<std::string>();
        // An empty key is accepted and means that the text uses no table.
        if (!key.empty()) {
            auto tables = quimby::TextTables::of(ctx.world().content());
            if (!tables->has(key))
                ctx.fail("unknown text key '" + key + "' (not in " + tables->file(0) + ")");
        }
        out.key = std::move(key);
    }
    static nlohmann::json save(const quimby::TextKey& v) { return v.key; }
};

}  // namespace platform

namespace quimby {

// aplicar casts the index straight to the platform's enum and picks the font by comparing it with
// kFirstAsian, so a reordered enum has to stop the build.
static_assert(static_cast<int>(platform::Language::Russian) == lenguageXtension::kFirstAsian &&
                  static_cast<int>(platform::Language::Korean) == lenguageXtension::kLanguages - 1,
              "language indexes follow the platform's Language order");

QUIMBY_COMPONENT(lenguageXtension, t) {
    QUIMBY_FIELDS(t, clave, texto, idioma);
    QUIMBY_FIELDS(t, Ingles, Espanol, Frances, Italiano, Aleman, Portugues, Ruso, Chino, Japones,
                  Coreano);
    // A size of 0 is valid and stands for the widget's original size, as aplicar reads it.
    QUIMBY_FIELDS(t, tamanoIngles, tamanoEspanol, tamanoFrances, tamanoItaliano, tamanoAleman,
                  tamanoPortugues, tamanoRuso, tamanoChino, tamanoJapones, tamanoCoreano)
        .range(0.f, 1000.f);
    QUIMBY_FIELDS(t, gameManagement, tamanoOriginal, letraNormal, letraAsiatica, dialogando,
                  dialogo, conSaltos);
}

// The array order is the language index, so 2 gives Frances and 6 gives Ruso. Any index outside
// the range gives null, which callers must rule out before they dereference it.
std::string* lenguageXtension::textoDe(int language) {
    std::string* fields[kLanguages] = {&Ingles,    &Espanol, &Frances, &Italiano, &Aleman,
                                       &Portugues, &Ruso,    &Chino,   &Japones,  &Coreano};
    return language >= 0 && language < kLanguages ? fields[language] : nullptr;
}

float* lenguageXtension::tamanoDe(int language) {
    // Same order as in textoDe, so that one index picks a text and its matching size.
    float* fields[kLanguages] = {&tamanoIngles,  &tamanoEspanol,   &tamanoFrances, &tamanoItaliano,
                                 &tamanoAleman,  &tamanoPortugues, &tamanoRuso,    &tamanoChino,
                                 &tamanoJapones, &tamanoCoreano};
    return language >= 0 && language < kLanguages ? fields[language] : nullptr;
}

void lenguageXtension::rellenar(const TextTables& tables) {
    if (clave.key.empty()) return;
    for (int language = 0; language < kLanguages; ++language) {
        const TextEntry* entry = tables.shown(language, clave.key);
        // A language without an entry keeps the text and size the content gave it.
        if (!entry) continue;
        *textoDe(language) = entry->text;
        *tamanoDe(language) = entry->size;
    }
}

void lenguageXtension::tomarTexto() {
    // A widget named in the content is kept: a bubble's text sits on an entity that is
    // inactive until the bubble opens, so its line is set from an entity that is always there.
    if (!texto) {
        if (dialogando)
            texto = getComponent<platform::WorldText>();
        else
            texto = getComponent<platform::Text>();
    }
    platform::TextBase* widget = texto.get();
    if (!widget) return;
    // Taken before aplicar first changes the widget, since these are the values it falls back to.
    tamanoOriginal = widget->fontSize;
    letraNormal = widget->font;
    negritaOriginal_ = widget->bold;
}

void lenguageXtension::aplicar(int language) {
    platform::TextBase* widget = texto.get();
    // An index out of range leaves the widget as it is and keeps the dereferences below valid.
    if (!widget || language < 0 || language >= kLanguages) return;
    widget->text = *textoDe(language);
    const bool asian = language >= kFirstAsian;
    // Russian is the first index on the Asian side, so it takes letraAsiatica and bold as well.
    widget->font = asian ? letraAsiatica : letraNormal;
    // Han characters are drawn in the shapes of the language they are read in (the language
    // indexes follow the platform's Language order).
    if (asian)
        platform::UiSystem::of(world()).fonts().setCjkLanguage(
            static_cast<platform::Language>(language));
    // A title the content made bold stays bold in the normal font.
    widget->bold = asian || negritaOriginal_;
    const float size = *tamanoDe(language);
    // With an original size of 36, a language size of 0 gives 36 and one of 30 gives 30.
    widget->fontSize = size == 0 ? tamanoOriginal : size;
}

// Handles both the written-out "\n", two characters that become one space, and real line breaks:
// "ONE\nTWO" becomes "ONE TWO" either way. A carriage return followed by a line feed leaves two
// spaces.
std::string lenguageXtension::aplanado(std::string text) {
    for (std::size_t at = text.find("\\n"); at != std::string::npos; at = text.find("\\n", at))
        text.replace(at, 2, " ");
    for (char& c : text)
        if (c == '\n' || c == '\r') c = ' ';
    return text;
}

void lenguageXtension::aplanar() {
    if (conSaltos) return;
    if (platform::TextBase* widget = texto.get()) widget->text = aplanado(widget->text);
}

void lenguageXtension::awake() {
    // Fills only the fields; the widget itself is not changed until start.
    if (!clave.key.empty()) {
        rellenar(*TextTables::of(world().content()));
        return;
    }
    // A text that names no key and was given no texts keeps its own text in every language
    // (a template's text that only some instances key).
    for (int language = 0; language < kLanguages; ++language)
        if (!textoDe(language)->empty()) return;
    platform::TextBase* widget = texto.get();
    if (!widget)
        widget = dialogando ? static_cast<platform::TextBase*>(getComponent<platform::WorldText>())
                            : getComponent<platform::Text>();
    if (!widget) return;
    // With the same words in every language, aplicar can write whichever index is chosen without
    // emptying the widget.
    for (int language = 0; language < kLanguages; ++language) *textoDe(language) = widget->text;
}

void lenguageXtension::start() {
    gameManagement = gameMANAGEMENT::Instancia;
    tomarTexto();
    if (gameManagement) aplicar(gameManagement->idioma);
    // The dialogue takes its line before aplanar runs, because its typing turns a written-out "\n"
    // into a line break that flattening would have removed.
    if (dialogo && texto) dialogo->textoCompleto = texto->text;
    aplanar();
}

void lenguageXtension::update() {
    // Covers a manager that did not exist yet at start; until one appears the text stays as it is.
    if (!gameManagement) gameManagement = gameMANAGEMENT::Instancia;
    if (!gameManagement) return;
    const int wanted = gameManagement->idioma;
    // The widget is rewritten only on a change of language, so text set by other code is not
    // overwritten on every frame.
    if (wanted == idioma) return;
    aplicar(wanted);
    if (dialogo && texto && dialogo->textoCompleto != texto->text)
        dialogo->textoCompleto = texto->text;
    idioma = wanted;
    // aplicar has just written the text with its breaks, so it needs flattening again.
    aplanar();
}

}  // namespace quimby
