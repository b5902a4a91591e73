// The wardrobe of the main menu: each slot locked or unlocked by what wins its skin, the mark of
// the skin worn, the carousel, the Skins button's way up to the world shown and its new-skin
// marker, and the skin news the menu shows a second after it opens.
#include <string>
#include <vector>

#include "menu_buttons_fixture.h"

#include "platform/animation/animator.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"
#include "progression/characterLogic.h"
#include "progression/skinNews.h"
#include "progression/skinTable.h"
#include "progression/wardrobeChoose.h"
#include "progression/wardrobeLogic.h"

namespace menutest {
namespace {

using nlohmann::json;

// One wardrobe slot with its locked and unlocked looks and its mark.
json slot(const std::string& name, const char* selector, int count, int character) {
    // The ids are made from the slot's name, so several slots can share a scene without their
    // looks and marks getting crossed: "Own" gives OwnL, OwnU and OwnE. The name is pasted into
    // the JSON as it stands, so it must hold no quotes or backslashes.
    return json::parse(R"({"name": ")" + name + R"(", "components": [{"type": "characterLogic",
        "selectedCollector": ")" +
                       selector + R"(", "numCollectable": )" + std::to_string(count) +
                       R"(, "numeroCharacter": )" + std::to_string(character) + R"(,
        "lockedGO": ")" +
                       name + R"(L", "unlockedGO": ")" + name + R"(U", "equipado": ")" + name +
                       R"(E"}],
      "children": [{"name": "Locked", "id": ")" +
                       name + R"(L"},
                   {"name": "Unlocked", "id": ")" +
                       name + R"(U"},
                   {"name": "Worn", "id": ")" +
                       name + R"(E"}]})");
}

// The menu pieces with their animators running.
class WardrobeTest : public MenuButtonsTest {
  protected:
    // The base SetUp has to run first because it creates the world that the system is added to.
    // Tests that call SetUp again for each case get the animators through this override as well.
    void SetUp() override {
        MenuButtonsTest::SetUp();
        world->addSystem<platform::AnimatorSystem>();
    }
};

TEST_F(WardrobeTest, ASlotIsUnlockedByTheCountOrTheRareThingOfItsSkin) {
    struct Case {
        const char* selector;
        int numCollectable;
        int held;  // of that kind (rare things: 1 when rare thing numCollectable is held)
        bool unlocked;
    };
    // The count is a threshold, not an exact match: 10 watermelons are enough with 10 or 25 held
    // but not with 9, and a slot that asks for 0 is open with nothing. For cosaRara the number is
    // an index into the rare things instead, so 1 means that very thing must be held.
    const Case cases[] = {
        {"watermelon", 10, 10, true}, {"watermelon", 10, 9, false}, {"watermelon", 10, 25, true},
        {"medals", 2, 2, true},       {"medals", 2, 1, false},      {"gems", 3, 3, true},
        {"gems", 25, 24, false},      {"totems", 1, 1, true},       {"totems", 5, 4, false},
        {"cosaRara", 1, 1, true},     {"cosaRara", 1, 0, false},    {"watermelon", 0, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.selector) + " " + std::to_string(c.numCollectable) + " with " +
                     std::to_string(c.held));
        SetUp();
        const std::string kind = c.selector;
        if (kind == "watermelon") manager->currentWatermelons = c.held;
        if (kind == "medals") manager->currentMedals = c.held;
        if (kind == "gems") manager->currentGems = c.held;
        if (kind == "totems") manager->currentTotems = c.held;
        // The index must be 1 or 2 here: the vector has three slots, and slot 0 is overwritten
        // with true just below, which would hide a case that used it.
        if (kind == "cosaRara") {
            manager->cosasRaras.assign(3, false);
            manager->cosasRaras[c.numCollectable] = c.held == 1;
            manager->cosasRaras[0] = true;  // another rare thing unlocks nothing here
        }
        open(slot("Slot", c.selector, c.numCollectable, 3));
        EXPECT_EQ(active("Slot/Unlocked"), c.unlocked);
        EXPECT_EQ(active("Slot/Locked"), !c.unlocked);
        TearDown();
    }
}

// The scene starts one watermelon short, at 9 of 10. Reaching 10 while it is open must not unlock
// the slot, so the count has to be right before the wardrobe is loaded.
TEST_F(WardrobeTest, TheLockIsDecidedOnceWhenTheWardrobeStarts) {
    manager->currentWatermelons = 9;
    open(slot("Slot", "watermelon", 10, 2));
    manager->currentWatermelons = 10;
    frames(3);
    EXPECT_FALSE(active("Slot/Unlocked"));
}

TEST_F(WardrobeTest, OnlyTheSlotOfTheCharacterWornIsMarked) {
    json slots = json::array();
    for (int n = 0; n < 4; ++n)
        slots.push_back(slot("Slot" + std::to_string(n), "watermelon", 0, n));
    // No slot has character 7, so that round checks that all four marks stay off. Every slot asks
    // for 0 watermelons, which keeps locking out of this test.
    for (int worn : {0, 2, 3, 7}) {
        SCOPED_TRACE(worn);
        SetUp();
        manager->characterNumber = worn;
        open(slots);
        for (int n = 0; n < 4; ++n)
            EXPECT_EQ(active("Slot" + std::to_string(n) + "/Worn"), n == worn) << n;
        TearDown();
    }
}

// Unlike the lock, the mark is kept up to date while the menu is open. Nature asks for 5
// watermelons and none are given, so the mark goes by the character number alone and not by
// whether the slot is unlocked.
TEST_F(WardrobeTest, TheMarkFollowsAChangeOfSkin) {
    json slots = json::array();
    slots.push_back(slot("Own", "watermelon", 0, 0));
    slots.push_back(slot("Nature", "watermelon", 5, 1));
    open(slots);
    EXPECT_TRUE(active("Own/Worn"));
    manager->characterNumber = 1;  // what the menu's changeCharacter(1) writes
    frames();
    EXPECT_FALSE(active("Own/Worn"));
    EXPECT_TRUE(active("Nature/Worn"));
}

// The carousel of the shipped wardrobe turns round its three shelves.
TEST_F(WardrobeTest, TheCarouselArrowsTurnRoundTheShelves) {
    open(json::parse(R"({"name": "Armario", "components": [
        {"type": "Animator", "controller": "menu/wardrobe/wardrobe.controller.json"},
        {"type": "wardrobeLogic"}],
      "children": [{"name": "Estante_0"}, {"name": "Estante_1"}, {"name": "Estante_2"}]})"));
    auto* carousel = entity("Armario")->getComponent<quimby::wardrobeLogic>();
    // Gives the index of the one shelf showing, -1 when none is, and 99 when more than one is, so
    // a carousel that leaves two shelves on fails the comparison instead of passing on the first.
    auto shelf = [&] {
        int shown = -1;
        for (int k = 0; k < 3; ++k)
            if (active("Armario/Estante_" + std::to_string(k))) shown = shown == -1 ? k : 99;
        return shown;
    };
    EXPECT_EQ(shelf(), 0);
    struct Step {
        bool right;
        int shelf;
    };
    // Three steps right go 0, 1, 2 and back to 0, then three left go 0, 2, 1, 0, so the wrap is
    // crossed once in each direction. Each step starts from where the last one ended, so their
    // order matters.
    for (const Step s : {Step{true, 1}, Step{true, 2}, Step{true, 0}, Step{false, 2},
                         Step{false, 1}, Step{false, 0}}) {
        if (s.right)
            carousel->derecha();
        else
            carousel->izq();
        frames(2);
        EXPECT_EQ(shelf(), s.shelf) << (s.right ? "right" : "left");
    }
}

TEST_F(WardrobeTest, UpFromTheSkinsButtonGoesToTheWorldTheSliderShows) {
    json scene = json::array();
    scene.push_back(json::parse(R"({"name": "Slider", "id": "slider", "components": [
        {"type": "Animator", "controller": "ui/menu/animations/world_slider.controller.json"}]})"));
    json worlds = json::array();
    // The same "world" plus number serves as entity name, id and, further down, the slider state
    // to play, so the three must stay alike. The worlds array keeps them in order from 1 to 6.
    for (int w = 1; w <= 6; ++w) {
        const std::string id = "world" + std::to_string(w);
        scene.push_back(json::parse(R"({"name": ")" + id + R"(", "id": ")" + id +
                                    R"(", "components": [{"type": "Button"}]})"));
        worlds.push_back(id);
    }
    // selectOnDown is preset to world6 so that the test can tell whether the component changes
    // more than the way up.
    json skins = json::parse(R"({"name": "Skins", "components": [{"type": "Button",
        "navigation": "explicit", "selectOnDown": "world6"}, {"type": "wardrobeChoose",
        "sliderAnimator": "slider"}]})");
    // Index 1 is the wardrobeChoose component in the literal above; putting another component
    // before it would send the buttons to the wrong place.
    skins["components"][1]["botones"] = worlds;
    scene.push_back(skins);
    open(scene);
    auto* slider = entity("Slider")->getComponent<platform::Animator>();
    auto* button = entity("Skins")->getComponent<platform::Button>();
    // The worlds are taken out of order, forwards and then back, so a target that only ever moves
    // on would fail.
    for (int w : {3, 6, 1}) {
        slider->play("world" + std::to_string(w));
        frames();
        EXPECT_EQ(button->selectOnUp.get(), entity("world" + std::to_string(w))) << w;
        EXPECT_EQ(button->selectOnDown.get(), entity("world6")) << "the rest stays";
    }
}

// The marker follows novedadSkin both ways while the menu stays open. The Text is not disabled in
// the scene, so the first check shows that the component hides it when there is no news.
TEST_F(WardrobeTest, TheNewSkinMarkerShowsWhileASkinIsUnseen) {
    open(json::parse(R"({"name": "Nuevo", "components": [{"type": "Text", "text": "New!"},
        {"type": "newSkinLogic"}]})"));
    EXPECT_FALSE(enabled("Nuevo", "Text"));
    manager->novedadSkin = true;
    frames();
    EXPECT_TRUE(enabled("Nuevo", "Text"));
    manager->novedadSkin = false;  // the menu's noNewSkin
    frames();
    EXPECT_FALSE(enabled("Nuevo", "Text"));
}

// The skin news, as shipped: its panel plays "desbloquea", its note "goNote".
class NewsTest : public WardrobeTest {
  protected:
    // notesElement is written into components[2], the skinNews entry, so the order of the
    // components in the literal matters. The note's Animator is reached through the id "note",
    // while the tests find it by the path Noticia/Nota.
    void openNews(bool notesElement) {
        json news = json::parse(R"({"name": "Noticia", "components": [
            {"type": "Animator", "controller": "menu/wardrobe/news.controller.json"},
            {"type": "AudioSource", "playOnAwake": false},
            {"type": "skinNews", "animNoticia": "note",
             "clipsAudio": ["menu/wardrobe/drop.sfx", "menu/wardrobe/news.sfx"]}],
          "children": [{"name": "Panel"}, {"name": "Nota", "id": "note", "components": [
            {"type": "Animator", "controller": "menu/wardrobe/note.controller.json"}],
            "children": [{"name": "Sandia"}]}]})");
        news["components"][2]["notesElement"] = notesElement;
        open(news);
    }
    bool state(const std::string& path, const char* name) {
        return entity(path)->getComponent<platform::Animator>()->isInState(name);
    }
};

TEST_F(NewsTest, ASecondAfterTheMenuOpensTheNewsTellsWhatTheLastLevelUnlocked) {
    struct Case {
        const char* what;
        bool sandias, medallas, tiempo, totems;
        int watermelons, medals, gems;
        int porcentaje;
        bool notesElement;
        bool news, note;
    };
    // A row's counts matter only together with its flag: 5 watermelons give news when sandias is
    // set and nothing in the last row, where no flag is. The note comes with watermelon news
    // alone, and notesElement silences both. A totem brings no news at 38 but does at 100. The
    // medal and gem counts here are not the steps of the skin table, so the two tests cannot be
    // derived from each other.
    const Case cases[] = {
        {"the 5th watermelon", true, false, false, false, 5, 0, 0, 38, false, true, true},
        {"the 6th watermelon", true, false, false, false, 6, 0, 0, 46, false, false, false},
        {"the 25th watermelon", true, false, false, false, 25, 0, 0, 99, false, true, true},
        {"the 5th, no note here", true, false, false, false, 5, 0, 0, 38, true, false, false},
        {"the first medal", false, true, false, false, 3, 1, 0, 30, false, true, false},
        {"the second medal", false, true, false, false, 3, 2, 0, 38, false, false, false},
        {"the second gem", false, false, true, false, 3, 1, 2, 46, false, true, false},
        {"the third gem", false, false, true, false, 3, 1, 3, 53, false, false, false},
        {"a totem", false, false, false, true, 3, 1, 1, 38, false, false, false},
        {"anything at 100", false, false, false, true, 8, 4, 1, 100, false, true, false},
        {"nothing won", false, false, false, false, 5, 1, 2, 61, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        // Flags and totals are set before the scene opens, as the end of a level would have left
        // them for the menu.
        manager->revisaSkinSandias = c.sandias;
        manager->revisaSkinMedallas = c.medallas;
        manager->revisaSkinTiempo = c.tiempo;
        manager->revisaSkinTotems = c.totems;
        manager->currentWatermelons = c.watermelons;
        manager->currentMedals = c.medals;
        manager->currentGems = c.gems;
        manager->porcentaje = c.porcentaje;
        openNews(c.notesElement);
        // open has already run one frame, so this makes 51 frames of 1/60 s, about 0.85 s, which
        // is still short of the second.
        frames(50);
        EXPECT_TRUE(state("Noticia", "oculta")) << "not before a second";
        EXPECT_EQ(manager->revisaSkinSandias, c.sandias) << "not consumed before a second";
        // Now 66 frames have run, about 1.1 s, so the news has come but its states have had little
        // time to move on. Much longer waits could miss them.
        frames(15);
        EXPECT_EQ(state("Noticia", "desbloquea"), c.news);
        EXPECT_EQ(state("Noticia/Nota", "goNote"), c.note);
        EXPECT_FALSE(manager->revisaSkinSandias || manager->revisaSkinMedallas ||
                     manager->revisaSkinTiempo || manager->revisaSkinTotems)
            << "every flag is consumed";
        TearDown();
    }
}

// Needs no world or manager, as it only calls the table's own functions. Each kind owns a run of
// skins in a row, and the place of a count among its steps picks the skin within that run.
TEST(SkinTable, EveryCountOfEachKindAnnouncesOnlyAtItsSteps) {
    using quimby::skins::Kind;
    struct Row {
        Kind kind;
        std::vector<int> steps;  // the counts that announce, for skins first .. first + n - 1
        int first;
    };
    // The runs follow on without gaps: 0 to 4, 5 to 9, 10 to 14, then 15 and 16 for the totems.
    const Row rows[] = {{Kind::Watermelons, {5, 10, 15, 20, 25}, 0},
                        {Kind::Medals, {2, 6, 11, 19, 25}, 5},
                        {Kind::Gems, {3, 8, 15, 20, 25}, 10},
                        {Kind::Totems, {1, 5}, 15}};
    for (const Row& row : rows) {
        // Goes from 0 to one past the highest step, so the counts between steps and beyond the
        // last are checked to announce nothing. For gems, 8 is the second step and gives 10 + 1 =
        // 11, while 9 gives -1.
        for (int count = 0; count <= 26; ++count) {
            int expected = -1;
            for (std::size_t k = 0; k < row.steps.size(); ++k)
                if (row.steps[k] == count) expected = row.first + static_cast<int>(k);
            EXPECT_EQ(quimby::skins::skinAtCount(row.kind, count).value_or(-1), expected)
                << static_cast<int>(row.kind) << " at " << count;
        }
    }
    for (int thing = 0; thing < 3; ++thing)
        EXPECT_FALSE(quimby::skins::skinAtCount(Kind::RareThing, thing)) << "no count wins those";
    // Wrapping the expected title in std::string compares the characters, not pointers, and the
    // line break inside the title is part of the match.
    EXPECT_EQ(quimby::skins::kTable[quimby::skins::kFirstRareSkin + 1].title,
              std::string("Mole \n Quimby"));
}

}  // namespace
}  // namespace menutest
