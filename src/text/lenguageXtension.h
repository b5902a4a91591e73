#pragma once
// A text shown in the player's language. It holds the text in all ten languages with a font
// size for each, and keeps the text widget on its entity in step with the game manager's
// idioma: a change shows on the next frame. Russian, Chinese, Japanese and Korean take the
// Asian font in bold; the other six take the widget's own font and style back. Screen texts are
// shown on one logical line (the widget wraps them) unless they keep their breaks (`conSaltos`);
// a dialogue bubble it feeds gets the text with its line breaks.
//
// In content a text names its key (`clave`) in the text tables (text/lang/<code>.json); the
// ten texts and sizes are filled from them when the entity is created. A text without a key
// or texts keeps its widget's own text in every language.
#include <cstdint>
#include <string>

#include "platform/core/component.h"
#include "platform/core/field_codec_fwd.h"
#include "platform/core/ref.h"

namespace platform {
class TextBase;
}

namespace quimby {

class dialogoLogic;
class gameMANAGEMENT;
class TextTables;

// The key of a text in the text tables; loading checks that the tables have it.
struct TextKey {
    std::string key;
};

class lenguageXtension : public platform::Component {
  public:
    static constexpr int kFirstAsian = 6;  // Russian and after use the Asian font
    static constexpr int kLanguages = 10;

    TextKey clave;
    platform::Ref<platform::TextBase> texto;
    std::int32_t idioma = 0;
    std::string Ingles, Espanol, Frances, Italiano, Aleman, Portugues, Ruso, Chino, Japones,
        Coreano;
    float tamanoIngles = 0, tamanoEspanol = 0, tamanoFrances = 0, tamanoItaliano = 0,
          tamanoAleman = 0, tamanoPortugues = 0, tamanoRuso = 0, tamanoChino = 0, tamanoJapones = 0,
          tamanoCoreano = 0;
    platform::Ref<gameMANAGEMENT> gameManagement;
    float tamanoOriginal = 0;
    std::string letraNormal;
    std::string letraAsiatica = "cjk";
    bool dialogando = false;
    platform::Ref<dialogoLogic> dialogo;
    // A screen text that keeps its line breaks (the credits roll, written line by line).
    bool conSaltos = false;

    // The text and size fields of a language index (null outside 0..9).
    std::string* textoDe(int language);
    float* tamanoDe(int language);
    // Fills the ten texts and sizes from the tables' entries of `clave` (nothing without one).
    void rellenar(const TextTables& tables);
    // Takes the entity's text widget as `texto` (unless the content named one) and records its
    // size, font and style, as at start.
    void tomarTexto();
    // Steps 1 to 3 of applying a language to the widget (nothing outside 0..9).
    void aplicar(int language);
    // Line breaks (typed or written as backslash-n) become spaces in the widget's text, unless
    // the text keeps them.
    void aplanar();
    static std::string aplanado(std::string text);

    void awake() override;
    void start() override;
    void update() override;

  private:
    bool negritaOriginal_ = false;  // the widget's own style, kept for the normal font
};

}  // namespace quimby
