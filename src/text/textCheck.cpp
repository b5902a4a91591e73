/*
 * Collects the problems of the localised texts as lines of plain text and returns them, so an
 * empty list means none was found. The tables are compared with the English one first, then with
 * the keys that the content files name, and last the scenes are built in a world of their own and
 * each keyed text is applied and measured in the ten languages. The same scene world serves a
 * second listing, of texts that show letters but have no key. The world, the tables and the result
 * list are shared by reference, so they must outlive the measuring object.
 */
#include "text/textCheck.h"

#include <SDL2/SDL_ttf.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <set>

#include <nlohmann/json.hpp>

#include "platform/core/application.h"
#include "platform/core/content.h"
#include "platform/core/run_settings.h"
#include "platform/core/world.h"
#include "platform/text/rich_text.h"
#include "platform/text/utf8.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_rect.h"
#include "platform/ui/ui_system.h"
#include "text/lenguageXtension.h"
#include "text/textTables.h"

namespace quimby {

namespace {
constexpr float kSlack = 0.5f;  // points a measure may pass its box by (rounding)
constexpr platform::Vec2 kReferenceScreen{1280, 720};
constexpr const char* kKeyField = "lenguageXtension.clave";

// The index is not checked here, so callers pass 0 to kLanguages - 1; 3 gives "it".
std::string code(int language) {
    return std::string(TextTables::kCodes[language]);
}

// Rounds to whole points for messages, so a small excess can print as equal numbers: 201.4 in a
// box of 200.6 reads as 201 in 201.
std::string format(float v) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.0f", v);
    return buffer;
}

// Keys named anywhere in the content: a "clave" member (a component or an override) or a
// Tiled property that sets lenguageXtension.clave.
void collectKeys(const nlohmann::json& node, std::set<std::string>& keys) {
    if (node.is_object()) {
        // The member is matched by name at any depth, whatever object holds it. A value that is
        // not a string adds no key but is still searched below.
        if (auto it = node.find("clave"); it != node.end() && it->is_string())
            keys.insert(it->get<std::string>());
        if (auto name = node.find("name"); name != node.end() && name->is_string()) {
            const std::string& n = name->get_ref<const std::string&>();
            auto value = node.find("value");
            // Only the end of the name has to match, so an object path may stand before the
            // component's name. The key is then in the sibling "value", not in the property
            // itself.
            if (n.size() >= std::string(kKeyField).size() && n.ends_with(kKeyField) &&
                value != node.end() && value->is_string())
                keys.insert(value->get<std::string>());
        }
        for (const auto& [_, child] : node.items()) collectKeys(child, keys);
    } else if (node.is_array()) {
        for (const auto& child : node) collectKeys(child, keys);
    }
}

// Reads the .json and .tmj files at any depth under the content folder. The set keeps a key once
// however many texts name it.
std::set<std::string> usedKeys(const std::filesystem::path& content) {
    std::set<std::string> keys;
    for (const auto& file : std::filesystem::recursive_directory_iterator(content)) {
        const auto ext = file.path().extension();
        if (!file.is_regular_file() || (ext != ".json" && ext != ".tmj")) continue;
        // Without this skip a table could count as a user of keys. Only the name of the file's
        // direct folder is compared.
        if (file.path().parent_path().filename() == "lang") continue;  // the tables themselves
        std::ifstream in(file.path());
        // With exceptions off, a file that does not parse gives a discarded value and adds no
        // keys, instead of ending the check.
        nlohmann::json doc = nlohmann::json::parse(in, nullptr, false);
        if (!doc.is_discarded()) collectKeys(doc, keys);
    }
    // An empty key means the text has none, so it must not count as a used one.
    keys.erase("");
    return keys;
}

// Keys the code names rather than a text of the content: one title and description for each
// achievement of the catalog, shown by the games service's toast.
std::set<std::string> achievementKeys(const std::filesystem::path& content) {
    std::set<std::string> keys;
    // A missing file also ends as a discarded value, which is not an object, so the result is then
    // an empty set.
    std::ifstream in(content / "achievements.json");
    const nlohmann::json doc = nlohmann::json::parse(in, nullptr, false);
    if (doc.is_object() && doc.contains("achievements") && doc["achievements"].is_array())
        for (const auto& a : doc["achievements"])
            if (a.is_object() && a.contains("setting") && a["setting"].is_string()) {
                // A setting "first" gives "achievement.first.title" and
                // "achievement.first.description".
                const std::string setting = a["setting"].get<std::string>();
                keys.insert("achievement." + setting + ".title");
                keys.insert("achievement." + setting + ".description");
            }
    return keys;
}

// Names from the root down, such as "Canvas/Panel/Title", so that a message tells apart entities
// that share a name.
std::string pathOf(const platform::Entity& e) {
    std::string path = e.name();
    for (const platform::Entity* p = e.parent(); p; p = p->parent()) path = p->name() + "/" + path;
    return path;
}

// The characters of the shown text that the font lacks, as a short list.
std::string missingGlyphs(const std::string& shown, TTF_Font* font) {
    std::string missing;
    for (const platform::CodePoint& c : platform::decodeUtf8(shown)) {
        // Characters that are not visible, such as a line break, need no glyph and would otherwise
        // be reported as lacking one.
        if (!platform::isVisibleCharacter(c.value)) continue;
        if (TTF_GlyphIsProvided32(font, static_cast<Uint32>(c.value))) continue;
        // The separator goes in before each character but the first. A character that occurs twice
        // in the text is listed twice.
        if (!missing.empty()) missing += ' ';
        platform::appendUtf8(missing, c.value);
    }
    return missing;
}

// Measures the keyed texts of one scene after another in the same world, adding its findings to
// the caller's list. It holds references and owns nothing.
class SceneMeasure {
  public:
    SceneMeasure(platform::World& world, const TextTables& tables, std::vector<std::string>& out)
        : world_(world), tables_(tables), out_(out) {}

    void measure(const std::string& scene) {
        world_.loadSceneNow(scene);
        for (lenguageXtension* x : world_.findAll<lenguageXtension>(true)) {
            if (x->clave.key.empty()) continue;
            // The order matters: the texts and sizes must be filled and the widget's own size,
            // font and style recorded before the language loop, because applying a language
            // changes the widget and the later ones need the original values back.
            x->rellenar(tables_);
            x->tomarTexto();
            // A key without a widget has nothing to measure.
            if (!x->texto) continue;
            for (int language = 0; language < TextTables::kLanguages; ++language)
                measureOne(scene, *x, language);
        }
    }

  private:
    // Changes the live widget and then asks it for its size, so the language must be applied and
    // the line breaks settled before the font, the glyphs or the measures are looked at. The
    // widget stays in that language until the next call.
    void measureOne(const std::string& scene, lenguageXtension& x, int language) {
        platform::TextBase& widget = *x.texto;
        x.aplicar(language);
        // A bubble shows its line with the breaks; screen texts are flattened.
        if (x.dialogando) {
            // The search is for the two characters backslash and n. Each pass turns one pair into
            // a single line break, so the loop ends when none is left.
            std::string broken = widget.text;
            for (auto at = broken.find("\\n"); at != std::string::npos; at = broken.find("\\n"))
                broken.replace(at, 2, "\n");
            widget.text = broken;
        } else {
            x.aplanar();
        }
        const std::string where = scene + ": " + pathOf(x.entity()) + ": text '" + x.clave.key +
                                  "' in " + code(language) + ": ";
        // Asked for with the widget's values as they are now, since the font, the size and the
        // bold style can differ between languages.
        TTF_Font* font = platform::UiSystem::of(world_).fonts().font(widget.font, widget.fontSize,
                                                                     widget.bold, widget.italic);
        // Without a font neither glyphs nor sizes can be judged, so the other tests are skipped
        // for this language alone.
        if (!font) {
            out_.push_back(where + "font '" + widget.font + "' cannot be opened");
            return;
        }
        // Tags are markup and are not drawn, so their characters must not be looked up in the
        // font.
        const std::string missing = missingGlyphs(platform::stripTags(widget.text), font);
        if (!missing.empty())
            out_.push_back(where + "font '" + widget.font + "' has no glyph for " + missing);

        // Measured even when glyphs are missing, so one text can give two messages for a language.
        const float width = widget.renderedWidth();
        const float height = widget.renderedHeight();
        // This kind has a box, so both sides count. With a box 300 wide, a width of 300.4 passes
        // and 300.6 is reported.
        if (auto* text = dynamic_cast<platform::Text*>(&widget)) {
            const platform::Vec2 box = platform::layoutOf(x.entity()).local.size();
            if (width > box.x + kSlack || height > box.y + kSlack)
                out_.push_back(where + "does not fit its box: " + format(width) + " x " +
                               format(height) + " points at size " + format(widget.fontSize) +
                               " in " + format(box.x) + " x " + format(box.y) +
                               (text->wrap ? " (wrapped)" : ""));
        } else if (auto* world = dynamic_cast<platform::WorldText*>(&widget)) {
            // This kind is held to its wrap width alone; a width of 0 sets no limit, and the
            // height is not tested.
            if (world->wrapWidth > 0 && width > world->wrapWidth + kSlack)
                out_.push_back(where + "does not fit its width: " + format(width) +
                               " points at size " + format(widget.fontSize) + " for " +
                               format(world->wrapWidth));
        }
    }

    platform::World& world_;
    const TextTables& tables_;
    std::vector<std::string>& out_;
};

// Letters, not only digits, signs and times.
bool showsLetters(const std::string& text) {
    // Tags go first, so "<b>12:30</b>" shows no letters. Everything from 0xC0 (the letter À) up
    // counts, which takes in accented capitals, Cyrillic, Chinese, Japanese and Korean.
    for (const platform::CodePoint& c : platform::decodeUtf8(platform::stripTags(text)))
        if ((c.value >= 'A' && c.value <= 'Z') || (c.value >= 'a' && c.value <= 'z') ||
            c.value >= 0xC0)
            return true;
    return false;
}

// A world with the game's systems over the content, in which the scenes are built as a
// headless run builds them, over a data folder of its own (the start scene writes a save).
struct SceneWorld {
    // Members are destroyed in reverse order, so this one has to stay declared before the world
    // that writes into the folder.
    struct Folder {  // removed once the world is gone
        std::filesystem::path path;
        ~Folder() {
            // The error code form does not throw for a folder that is absent or cannot be removed,
            // which matters inside a destructor.
            std::error_code ignored;
            std::filesystem::remove_all(path, ignored);
        }
    };

    // The settings are copied before the body overwrites them. The process id keeps two runs at
    // the same time in separate folders, but within one process only one of these may exist at a
    // time, as the folder and the global settings are shared.
    explicit SceneWorld(const TextCheckOptions& options)
        : saved(platform::runSettings()),
          data{std::filesystem::temp_directory_path() /
               ("textcheck-" + std::to_string(::getpid()))},
          content(std::make_shared<platform::Content>(options.content)),
          world(content) {
        // A reference to the global settings, filled before installSystems because the installers
        // receive them.
        platform::RunSettings& settings = platform::runSettings();
        settings.headless = true;
        settings.contentDir = options.content.string();
        settings.dataDir = data.path.string();
        platform::installSystems(world, settings);
        // Set before a scene is loaded, so that boxes are laid out for this screen and results do
        // not depend on the machine.
        platform::UiSystem::of(world).setScreenSize(kReferenceScreen);
        names = options.scenes;
        // With no scenes asked for, the build table's entries are taken except the reserved ones.
        if (names.empty())
            for (const platform::BuildEntry& entry : content->buildTable())
                if (!entry.reserved) names.push_back(entry.name);
    }
    ~SceneWorld() { platform::runSettings() = saved; }
    // A copy would put the settings back and remove the folder a second time.
    SceneWorld(const SceneWorld&) = delete;
    SceneWorld& operator=(const SceneWorld&) = delete;

    platform::RunSettings saved;  // the run's own settings, put back at the end
    Folder data;
    std::shared_ptr<platform::Content> content;
    platform::World world;
    std::vector<std::string> names;
};
}  // namespace

// Messages come out in the order of the steps: tables, line counts, keys, scenes. A table that
// cannot be loaded throws before a world is made.
std::vector<std::string> checkTexts(const TextCheckOptions& options) {
    std::vector<std::string> out;
    const TextTables tables = TextTables::load(options.content / TextTables::kFolder);
    const std::vector<std::string> english = tables.keys(0);
    for (int language = 1; language < TextTables::kLanguages; ++language) {
        // Looked up with find, since shown would fall back on English and hide the gap.
        for (const std::string& key : english)
            if (!tables.find(language, key))
                out.push_back(tables.file(language) + ": text '" + key + "' is missing in " +
                              code(language));
        // The opposite direction: a key that only the translation has.
        for (const std::string& key : tables.keys(language))
            if (!tables.has(key))
                out.push_back(tables.file(language) + ": text '" + key + "' in " + code(language) +
                              " is not in the English table");
    }
    // A text of several lines keeps its count of lines in every language: the credits roll
    // is timed for its length.
    for (const std::string& key : english) {
        // Counts real line breaks plus one, so "a\nb\nc" has 3 lines. A missing entry gives 0,
        // which tells it apart from an empty text, counted as 1.
        const auto lines = [&](int language) {
            const TextEntry* entry = tables.find(language, key);
            return entry ? std::count(entry->text.begin(), entry->text.end(), '\n') + 1 : 0;
        };
        const auto wanted = lines(0);
        // A text of one line in English may have any number of lines in a translation.
        if (wanted < 2) continue;
        for (int language = 1; language < TextTables::kLanguages; ++language)
            if (const auto got = lines(language); got != 0 && got != wanted)
                out.push_back(tables.file(language) + ": text '" + key + "' in " + code(language) +
                              " has " + std::to_string(got) + " lines, English has " +
                              std::to_string(wanted));
    }
    std::set<std::string> used = usedKeys(options.content);
    const std::set<std::string> achievements = achievementKeys(options.content);
    for (const std::string& key : achievements)
        if (!tables.has(key))
            out.push_back(tables.file(0) + ": text '" + key + "' of an achievement is missing");
    // Joined to the used keys so that the next loop does not list achievement texts as unused.
    used.insert(achievements.begin(), achievements.end());
    used.insert("notice.savingOff");  // the toast's notice when the save cannot be written
    // English alone is enough here: keys that only a translation has were reported above.
    for (const std::string& key : english)
        if (!used.count(key))
            out.push_back(tables.file(0) + ": text '" + key + "' is named by no text");

    SceneWorld scenes(options);
    SceneMeasure measure(scenes.world, tables, out);
    for (const std::string& scene : scenes.names) measure.measure(scene);
    return out;
}

// Works on the texts as the loaded scene leaves them, with no language applied by this code. Each
// widget gives its own line, even when two show the same words.
std::vector<std::string> untranslatedTexts(const TextCheckOptions& options) {
    std::vector<std::string> out;
    SceneWorld scenes(options);
    for (const std::string& scene : scenes.names) {
        scenes.world.loadSceneNow(scene);
        for (platform::TextBase* text : scenes.world.findAll<platform::TextBase>(true)) {
            // A widget counts as named in two ways: its own entity carries a key, or a component
            // on some other entity points to it and has one.
            const auto* x = text->getComponent<lenguageXtension>();
            bool named = x && !x->clave.key.empty();
            // A talker names its bubble's text from its root.
            for (lenguageXtension* other : scenes.world.findAll<lenguageXtension>(true))
                named = named || (other->texto.get() == text && !other->clave.key.empty());
            if (!named && showsLetters(text->text))
                out.push_back(scene + ": " + pathOf(text->entity()) + ": '" + text->text + "'");
        }
    }
    return out;
}

}  // namespace quimby
