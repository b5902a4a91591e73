// Level buttons open once the level before them is finished; arrows once their level is.
#include <vector>

#include "menu_buttons_fixture.h"

#include "platform/ui/text.h"

namespace menutest {
namespace {

using nlohmann::json;

// A level button as the menu's content has it, with its number "6", its name and padlock.
json levelButton(int numNivelAnterior, bool initialActivation) {
    // The string ids tie the pieces together: levelLocker names its button, texts and padlock by
    // ids given elsewhere in this tree, so a renamed id must change at both ends. The padlock
    // starts hidden, so a closed level passes only if it gets shown.
    return {{"name", "Level"},
            {"components",
             {{{"type", "Image"}, {"id", "plate"}},
              {{"type", "Button"}, {"id", "button"}, {"targetImage", "plate"}},
              {{"type", "levelLocker"},
               {"thisLevelButton", "button"},
               {"levelNumTMP", "number"},
               {"levelNameTMP", "name"},
               {"numNivelAnterior", numNivelAnterior},
               {"initialActivation", initialActivation},
               {"_lock", "lock"}}}},
            {"children",
             {{{"name", "Number"},
               {"components", {{{"type", "Text"}, {"id", "number"}, {"text", "6"}}}}},
              {{"name", "Name"},
               {"components", {{{"type", "Text"}, {"id", "name"}, {"text", "Cuevas"}}}}},
              {{"name", "Lock"}, {"id", "lock"}, {"active", false}}}}};
}

class LevelLockTest : public MenuButtonsTest {
  protected:
    platform::Text& text(const char* path) { return *entity(path)->getComponent<platform::Text>(); }

    // Checks the whole look at once: open and closed differ in everything but the name's wording.
    // The paths rest on the entity names that levelButton gives.
    void expectOpen(bool open) {
        const platform::Color white{1, 1, 1, 1}, black{0, 0, 0, 1};
        EXPECT_EQ(enabled("Level", "Button"), open);
        EXPECT_EQ(active("Level/Lock"), !open);
        // Closed: the name stays, in black; the number goes.
        EXPECT_EQ(text("Level/Number").text, open ? "6" : "");
        EXPECT_EQ(text("Level/Name").text, "Cuevas");
        EXPECT_TRUE(text("Level/Number").color == (open ? white : black));
        EXPECT_TRUE(text("Level/Name").color == (open ? white : black));
    }
};

TEST_F(LevelLockTest, AButtonOpensWithTheLevelBeforeItOrFromTheStart) {
    struct Case {
        const char* what;
        std::vector<int> finished;
        int numNivelAnterior;
        bool initialActivation;
        bool open;
    };
    // Levels count from 0, so 4 is the last level of world 1, and finishing {0, 1, 2, 3} still
    // leaves world 2 closed. initialActivation wins over progress: with only 7 finished and 20
    // asked for, the button is open. Level 30 must give a closed button, not a failure.
    const Case cases[] = {
        {"a fresh game opens the first level", {}, 0, true, true},
        {"a fresh game keeps the second closed", {}, 0, false, false},
        {"the level before it is finished", {0}, 0, false, true},
        {"world 2 opens with the last level of world 1", {4}, 4, false, true},
        {"world 2 stays closed before it", {0, 1, 2, 3}, 4, false, false},
        {"open from the start whatever the progress", {7}, 20, true, true},
        {"a level the game does not have", {0}, 30, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Called by hand so that each case gets a new world and manager, and no finished level
        // leaks into the next. The framework's own TearDown still runs after the last case and
        // resets an already empty world pointer, which does nothing.
        SetUp();
        // Progress goes in before the menu opens, because the button decides only at its start.
        for (int level : c.finished) finish(level);
        open({levelButton(c.numNivelAnterior, c.initialActivation)});
        expectOpen(c.open);
        TearDown();
    }
}

TEST_F(LevelLockTest, FinishingLevel4OpensWorld2TheNextTimeTheMenuOpens) {
    open({levelButton(4, false)});
    expectOpen(false);
    finish(4);  // the level is played in between
    frames(5);
    expectOpen(false);  // decided once, when the menu started
    // Loading the scene again builds a new button over the same manager, whose kept progress now
    // opens it.
    open({levelButton(4, false)});
    expectOpen(true);
}

// An arrow with its picture and backdrop, laid out the opposite way from what the case expects,
// so that every change shows.
json arrow(int numMelon, bool activoSiempre, bool withImage, bool withBackdrop, bool shownAtFirst) {
    json components = json::array();
    if (withImage) components.push_back({{"type", "Image"}, {"enabled", shownAtFirst}});
    components.push_back({{"type", "Button"}, {"enabled", shownAtFirst}});
    // A null fondo gives an arrow that knows no backdrop; the Backdrop entity is in the scene all
    // the same, so a case can check that it is left untouched.
    components.push_back({{"type", "arrowStop"},
                          {"numMelon", numMelon},
                          {"activoSiempre", activoSiempre},
                          {"fondo", withBackdrop ? json("backdrop") : json(nullptr)}});
    return json::array({{{"name", "Backdrop"}, {"id", "backdrop"}, {"active", shownAtFirst}},
                        {{"name", "Arrow"}, {"components", components}}});
}

TEST_F(LevelLockTest, AnArrowIsUsableOnceItsLevelIsFinished) {
    struct Case {
        const char* what;
        bool finished;  // level 2
        bool activoSiempre;
        bool withImage;
        bool withBackdrop;
        bool usable;
    };
    const Case cases[] = {
        {"always usable, in a fresh game", false, true, true, true, true},
        {"its level not finished", false, false, true, true, false},
        {"its level finished", true, false, true, true, true},
        {"locked without a backdrop", false, false, true, false, false},
        {"unlocked without a backdrop", true, false, true, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        if (c.finished) finish(2);
        // The pieces start as !usable, so a usable arrow must be switched on and a locked one
        // switched off. Locked without a backdrop, for example, starts all shown and must lose its
        // Button and Image.
        open(arrow(2, c.activoSiempre, c.withImage, c.withBackdrop, !c.usable));
        EXPECT_EQ(enabled("Arrow", "Button"), c.usable);
        EXPECT_EQ(enabled("Arrow", "Image"), c.usable);
        // A backdrop the arrow does not know is left alone.
        EXPECT_EQ(active("Backdrop"), c.withBackdrop ? c.usable : !c.usable);
        TearDown();
    }
}

// With level 2 unfinished, an arrow that has an Image loses its Button and backdrop; without one,
// both stay as laid out. Everything starts shown, so a switch-off would be seen.
TEST_F(LevelLockTest, ALockedArrowWithoutAPictureChangesNothing) {
    open(arrow(2, false, false, true, true));
    EXPECT_TRUE(enabled("Arrow", "Button"));
    EXPECT_TRUE(active("Backdrop"));
}

}  // namespace
}  // namespace menutest
