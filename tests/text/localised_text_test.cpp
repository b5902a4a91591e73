// Localised texts: how lenguageXtension keeps its widget in the manager's language, how the
// text tables load (and refuse bad files), and what the content check reports.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/gameMANAGEMENT.h"
#include "game_world.h"
#include "platform/core/content_error.h"
#include "platform/core/log.h"
#include "platform/core/world.h"
#include "platform/ui/canvas.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_rect.h"
#include "temp_folder.h"
#include "text/dialogoLogic.h"
#include "text/lenguageXtension.h"
#include "text/textCheck.h"
#include "text/textTables.h"

namespace {

using quimby::lenguageXtension;
using quimby::TextTables;

// Fixture with one Label that carries both a Text and a lenguageXtension. A test sets the
// manager's language or the widget's own strings, steps a frame, then reads the Text. The raw
// pointers reach into the world, so they are usable only while it lives.
class LocalisedText : public ::testing::Test {
  protected:
    void SetUp() override {
        platform::setLogEcho(false);
        // No content is given, so the strings below go straight into the widget's fields instead
        // of being looked up by key.
        world = gametest::makeGameWorld(nullptr, false);
        manager = gametest::addDormantManager(*world);
        platform::Entity* e = world->createEntity("Label");
        text = e->addComponent<platform::Text>();
        // Stands in for what a scene would have set. The test without a manager expects it to
        // survive.
        text->text = "from the content";
        text->fontSize = 24;
        x = e->addComponent<lenguageXtension>();
        x->Ingles = "Play";
        // In the source this is a backslash followed by an n, two characters and not a line break.
        // The widget is expected to show "Jugar ya".
        x->Espanol = "Jugar\\nya";
        x->Ruso = "Играть";
        // Differs from the widget's 24, so a size that was not switched, or not restored
        // afterwards, shows up.
        x->tamanoRuso = 30;
    }
    void frame() { world->step(0.02); }

    std::unique_ptr<platform::World> world;
    quimby::gameMANAGEMENT* manager = nullptr;
    platform::Text* text = nullptr;
    lenguageXtension* x = nullptr;
};

TEST_F(LocalisedText, EachLanguageGivesItsTextFontStyleAndSizeByTheNextFrame) {
    struct Step {
        int idioma;
        std::string text;
        std::string font;
        bool bold;
        float size;
    };
    // The rows run in order on one widget, so each starts from what the last one left. The third
    // proves that Russian's bold, font and 30 points are undone, and the last expects the Spanish
    // of the fourth to stay.
    const Step steps[] = {
        {0, "Play", "latin", false, 24},
        {6, "Играть", "cjk", true, 30},        // Russian: the Asian font in bold, its own size
        {0, "Play", "latin", false, 24},       // back: the widget's own font, style and size
        {1, "Jugar ya", "latin", false, 24},   // backslash-n shows as a space
        {42, "Jugar ya", "latin", false, 24},  // no such language: left as it was
    };
    // Gets the widget's start out of the way, so each row has exactly one frame after its language
    // is set.
    frame();
    for (const Step& s : steps) {
        manager->idioma = s.idioma;
        frame();
        EXPECT_EQ(text->text, s.text) << s.idioma;
        EXPECT_EQ(text->font, s.font) << s.idioma;
        EXPECT_EQ(text->bold, s.bold) << s.idioma;
        EXPECT_FLOAT_EQ(text->fontSize, s.size) << s.idioma;
    }
}

TEST_F(LocalisedText, WithoutAManagerTheWidgetKeepsWhatTheContentGaveIt) {
    // Cleared before the test's first frame, so the widget has no instance to read a language
    // from, even though SetUp made a manager.
    quimby::gameMANAGEMENT::Instancia = {};
    frame();
    // The second frame checks that a later update leaves the text alone too, not just the first.
    frame();
    EXPECT_EQ(text->text, "from the content");
    EXPECT_FLOAT_EQ(text->fontSize, 24);
}

// One component feeds two places: the dialogoLogic gets the string untouched, with its backslash
// and n, while the WorldText on the same entity gets a space there. "one\\ntwo" therefore arrives
// as it is in textoCompleto and as "one two" on screen.
TEST_F(LocalisedText, ABubbleGetsTheLineWithItsBreaksAndTheWidgetShowsSpaces) {
    platform::Entity* e = world->createEntity("Bubble");
    auto* talk = e->addComponent<quimby::dialogoLogic>();
    auto* shown = e->addComponent<platform::WorldText>();
    auto* line = e->addComponent<lenguageXtension>();
    line->dialogando = true;
    line->dialogo = talk;
    line->Ingles = "one\\ntwo";
    line->Espanol = "uno\\ndos";
    frame();
    EXPECT_EQ(talk->textoCompleto, "one\\ntwo");
    EXPECT_EQ(shown->text, "one two");
    // Both targets must follow a change of language, not just the first fill.
    manager->idioma = 1;
    frame();
    EXPECT_EQ(talk->textoCompleto, "uno\\ndos");
    EXPECT_EQ(shown->text, "uno dos");
}

// Here the strings hold real line breaks, two in a row, so the blank line between the halves has
// to survive as well.
TEST_F(LocalisedText, AScreenTextThatKeepsItsBreaksShowsThemInEveryLanguage) {
    x->conSaltos = true;
    x->Ingles = "Made by\n\nus";
    x->Espanol = "Hecho por\n\nnosotros";
    frame();
    EXPECT_EQ(text->text, "Made by\n\nus");
    manager->idioma = 1;
    frame();
    EXPECT_EQ(text->text, "Hecho por\n\nnosotros");
}

// A list is accepted both as the entry itself and as the "text" of an entry with a size.
TEST(TextTablesFiles, ATextMayBeTheListOfItsLines) {
    testsupport::TempFolder folder;
    // Each code needs its file, since a missing one stops the load. All get the same entries, so
    // the indexes 3 and 9 used below are arbitrary.
    for (auto code : TextTables::kCodes)
        folder.write(std::string(code) + ".json",
                     R"({"texts": {"roll": ["One", "", "Two"],
                                   "sized": {"text": ["A", "B"], "size": 20}}})");
    const TextTables tables = TextTables::load(folder.path());
    // Fatal on failure, because the next line dereferences the result.
    ASSERT_TRUE(tables.find(3, "roll"));
    // The items are joined with one break between neighbours: "One", "" and "Two" need two breaks,
    // and the empty item becomes a blank line.
    EXPECT_EQ(tables.find(3, "roll")->text, "One\n\nTwo");
    ASSERT_TRUE(tables.find(9, "sized"));
    EXPECT_EQ(tables.find(9, "sized")->text, "A\nB");
    EXPECT_FLOAT_EQ(tables.find(9, "sized")->size, 20);
}

// Only es.json is ever bad. The other tables are valid and empty, so the error has to come from
// that file.
TEST(TextTablesFiles, ABadTableIsRefusedNamingItsFileAndKey) {
    struct Case {
        const char* name;
        std::string document;  // es.json; empty: no file at all
        std::string message;
    };
    // Each message is searched for inside the error text, so a row can give just the part that
    // matters, such as the key.
    const Case cases[] = {
        {"no file", "", "text/lang/es.json: cannot read the text table"},
        {"not JSON", "{\"texts\": {", "text/lang/es.json: not valid JSON"},
        {"no texts object", "{\"words\": {}}", "a text table is an object with a \"texts\""},
        {"an entry of the wrong kind", "{\"texts\": {\"menu.play\": 3}}", "menu.play"},
        {"a size out of range", "{\"texts\": {\"menu.play\": {\"text\": \"a\", \"size\": -2}}}",
         "\"size\" must be a number of points from 0 to 1000"},
        {"an unknown member", "{\"texts\": {\"menu.play\": {\"text\": \"a\", \"colour\": 1}}}",
         "unknown member \"colour\""},
        {"a line that is not a string", "{\"texts\": {\"menu.play\": [\"a\", 2]}}",
         "a list of strings"},
        {"no lines at all", "{\"texts\": {\"menu.play\": {\"text\": []}}}", "menu.play"},
    };
    for (const Case& c : cases) {
        testsupport::TempFolder folder;
        for (auto code : TextTables::kCodes)
            if (code != "es") folder.write(std::string(code) + ".json", "{\"texts\": {}}");
        if (!c.document.empty()) folder.write("es.json", c.document);
        try {
            TextTables::load(folder.path());
            // Reached only when nothing was thrown. It records the failure and lets the remaining
            // rows run, whereas an exception of another type would leave the test.
            ADD_FAILURE() << c.name << ": loaded";
        } catch (const platform::ContentError& e) {
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos)
                << c.name << ": " << e.what();
            EXPECT_NE(std::string(e.what()).find("es.json"), std::string::npos) << c.name;
        }
    }
}

// A content folder of one scene with one localised text in a 200 x 40 box at size 24.
void writeContent(const testsupport::TempFolder& folder,
                  const std::vector<std::pair<std::string, nlohmann::json>>& tables) {
    for (const auto& [code, texts] : tables) {
        nlohmann::json doc = nlohmann::json::object();
        doc["texts"] = texts;
        folder.write("text/lang/" + code + ".json", doc.dump());
    }
    folder.write("build.json", R"({"scenes": [{"name": "page", "file": "scenes/page.json"}]})");
    // With wrap off a long title cannot fold onto a second line, so it has to fit the 200 width as
    // it stands.
    folder.write("scenes/page.json", R"({"entities": [{"name": "Canvas",
        "components": [{"type": "Canvas"}],
        "children": [{"name": "Title", "components": [
            {"type": "UiRect", "sizeDelta": [200, 40]},
            {"type": "Text", "text": "", "fontSize": 24, "wrap": false},
            {"type": "lenguageXtension", "clave": "title"}]}]}]})");
}

// Starts from identical tables and plants one defect per language, so each report can be traced to
// its cause.
TEST(TextCheck, ReportsMissingKeysUnusedEntriesOverflowsAndMissingGlyphs) {
    testsupport::TempFolder folder;
    std::vector<std::pair<std::string, nlohmann::json>> tables;
    for (auto code : TextTables::kCodes) {
        nlohmann::json texts = nlohmann::json::object();
        texts["title"] = "Title";
        texts["spare"] = "Spare";
        tables.emplace_back(std::string(code), texts);
    }
    // The indexes follow the order of kCodes, which filled the list. If that order changes, the
    // defects land in other languages and the expected messages no longer match.
    tables[4].second.erase("spare");                                  // de lacks a key
    tables[2].second["title"] = "Un titre beaucoup trop long ici";    // fr overflows
    // The word is short, so only the size of 200 in a box 40 high can make it overflow.
    tables[3].second["title"] = {{"text", "Titolo"}, {"size", 200}};  // it: too big a size
    // The three bytes are the UTF-8 form of U+E000. The hex escape ends at the t only because t is
    // no hex digit; a letter from a to f there would be read as part of it.
    tables[1].second["title"] = "T\xee\x80\x80tulo";                  // es: a private-use glyph
    tables[5].second["extra"] = "only here";                          // pt: not in English
    writeContent(folder, tables);
    const std::vector<std::string> problems = quimby::checkTexts({folder.path(), {}});
    struct Expected {
        const char* what;
        std::string part;
    };
    // 'spare' accounts for two reports: it is missing in one language, and no text in the scene
    // names it. The unused entry is expected once, not once per language.
    const Expected expected[] = {
        {"a missing key", "text 'spare' is missing in de"},
        {"an unused entry", "text 'spare' is named by no text"},
        {"a key only one language has", "text 'extra' in pt is not in the English table"},
        {"an overflow", "Canvas/Title: text 'title' in fr: does not fit its box"},
        {"an overflow by size", "Canvas/Title: text 'title' in it: does not fit its box"},
        {"a missing glyph", "text 'title' in es: font 'latin' has no glyph for"},
    };
    for (const Expected& e : expected) {
        bool found = false;
        for (const std::string& p : problems) found = found || p.find(e.part) != std::string::npos;
        EXPECT_TRUE(found) << e.what;
    }
    std::string all;
    for (const std::string& p : problems) all += p + "\n";
    // The loop above finds the reports that must be there; the count rejects any extra one, and
    // the joined list shows which it was.
    EXPECT_EQ(problems.size(), std::size(expected)) << all;
}

TEST(TextCheck, ReportsATextThatLosesOrGainsLines) {
    testsupport::TempFolder folder;
    std::vector<std::pair<std::string, nlohmann::json>> tables;
    for (auto code : TextTables::kCodes) {
        nlohmann::json texts = nlohmann::json::object();
        texts["title"] = nlohmann::json::array({"A", "B"});
        tables.emplace_back(std::string(code), texts);
    }
    // French joins both lines into one and Japanese, at index 8, gains a third, so both directions
    // are covered.
    tables[2].second["title"] = nlohmann::json::array({"A B"});
    tables[8].second["title"] = nlohmann::json::array({"A", "B", "C"});
    writeContent(folder, tables);
    // Replaces the scene from writeContent with a 400 x 300 box, roomy enough for three lines at
    // size 24, so no overflow report mixes with the line counts.
    folder.write("scenes/page.json", R"({"entities": [{"name": "Canvas",
        "components": [{"type": "Canvas"}],
        "children": [{"name": "Title", "components": [
            {"type": "UiRect", "sizeDelta": [400, 300]},
            {"type": "Text", "text": "", "fontSize": 24},
            {"type": "lenguageXtension", "clave": "title", "conSaltos": true}]}]}]})");
    const std::vector<std::string> problems = quimby::checkTexts({folder.path(), {}});
    std::string all;
    for (const std::string& p : problems) all += p + "\n";
    EXPECT_EQ(problems.size(), 2u) << all;
    EXPECT_NE(all.find("text 'title' in fr has 1 lines, English has 2"), std::string::npos) << all;
    EXPECT_NE(all.find("text 'title' in ja has 3 lines, English has 2"), std::string::npos) << all;
}

TEST(TextTablesFiles, ATextNamingAKeyEnglishLacksStopsTheLoadNamingWhere) {
    testsupport::TempFolder folder;
    std::vector<std::pair<std::string, nlohmann::json>> tables;
    for (auto code : TextTables::kCodes) {
        nlohmann::json texts = nlohmann::json::object();
        texts["other"] = "Other";
        tables.emplace_back(std::string(code), texts);
    }
    writeContent(folder, tables);
    // Outside the try on purpose: the tables themselves are valid, and the error is expected from
    // loading the scene.
    auto world = gametest::makeGameWorld(std::make_shared<platform::Content>(folder.path()), false);
    try {
        world->loadSceneNow("page");
        ADD_FAILURE() << "loaded";
    } catch (const platform::ContentError& e) {
        const std::string message = e.what();
        // The message must lead to the exact spot: scene file, entity, component, field and the
        // key itself.
        for (const char* part :
             {"scenes/page.json", "Title", "lenguageXtension", "clave", "unknown text key 'title'"})
            EXPECT_NE(message.find(part), std::string::npos) << part << " in " << message;
    }
}

TEST(TextCheck, ListsTheTextsWithLettersThatNameNoKey) {
    testsupport::TempFolder folder;
    std::vector<std::pair<std::string, nlohmann::json>> tables;
    for (auto code : TextTables::kCodes)
        tables.emplace_back(std::string(code), nlohmann::json::object());
    for (auto& [code, texts] : tables) texts["title"] = "Title";
    writeContent(folder, tables);
    // Four cases: Title has a key, Time has no letters, Hint has letters but no lenguageXtension,
    // and Unkeyed has the component without a key. Only the last two are to be listed.
    folder.write("scenes/page.json", R"({"entities": [{"name": "Canvas",
        "components": [{"type": "Canvas"}],
        "children": [
            {"name": "Title", "components": [{"type": "Text", "text": "x"},
                {"type": "lenguageXtension", "clave": "title"}]},
            {"name": "Time", "components": [{"type": "Text", "text": "00:00"}]},
            {"name": "Hint", "components": [{"type": "Text", "text": "<b>Press</b> E"}]},
            {"name": "Unkeyed", "components": [{"type": "Text", "text": "Über"},
                {"type": "lenguageXtension"}]}]}]})");
    const std::vector<std::string> listed = quimby::untranslatedTexts({folder.path(), {}});
    // Compares the whole list, so order counts, and the markup in the hint is reported as written.
    EXPECT_EQ(listed, (std::vector<std::string>{"page: Canvas/Hint: '<b>Press</b> E'",
                                                "page: Canvas/Unkeyed: 'Über'"}));
}

}  // namespace
