/*
 * Checks how the selection moves between widgets and what submit and cancel do to it. Most tests
 * start from the same small grid of buttons with A selected, then either call the event system
 * directly or feed it keys and pad buttons, and read back the selected name, the click counts or
 * the recorder's list of calls. Because those calls and the selection build up within a scene,
 * cases that change a button each get a fresh grid.
 */
#include <gtest/gtest.h>

#include <functional>
#include <map>

#include "platform/ui/button.h"
#include "platform/ui/slider.h"
#include "ui_test_support.h"

using namespace platform;
using uitest::makeScene;
using uitest::Scene;

namespace {

// A column A, B, C (top to bottom) and D to the right of B.
struct Column {
    // The buttons live in this scene's world, and the map below holds plain pointers to them, so
    // they are good only as long as the scene is.
    Scene s = makeScene();
    std::map<std::string, Button*> buttons;

    Column() {
        const std::pair<const char*, Vec2> places[] = {
            {"A", {0, 150}}, {"B", {0, 0}}, {"C", {0, -150}}, {"D", {400, 0}}};
        for (auto [name, at] : places) {
            Button* b = s.widget(name, at)->addComponent<Button>();
            b->onClick.push_back(operationCall(s.recorder->entity(), "hit"));
            buttons[name] = b;
        }
        // Set before the first step, so that A is already selected when a test body begins.
        s.events->firstSelected = &buttons["A"]->entity();
        s.step();
    }
    // An empty selection reads as "none", so a failed comparison shows a name instead of following
    // a null pointer.
    std::string selected() const {
        Entity* e = s.events->selected();
        return e ? e->name() : "none";
    }
};

using Change = std::function<void(Button&)>;
// Hiding switches off the whole entity, while the other two leave it active and change only the
// button. Navigation has to pass over all three alike.
const std::pair<const char*, Change> kUnusable[] = {
    {"hidden", [](Button& b) { b.entity().setActive(false); }},
    {"not interactable", [](Button& b) { b.interactable = false; }},
    {"disabled", [](Button& b) { b.setEnabled(false); }},
};

}  // namespace

// Without an input system no key or pointer reaches the widgets; selection, navigation and
// submit called from code work as ever.
TEST(Navigation, WorksByCallsInAWorldWithoutInput) {
    // The second argument leaves the input system out, and the last check makes sure that nothing
    // has added one along the way.
    Scene s = makeScene({1280, 720}, false);
    Button* a = s.widget("A", {0, 150})->addComponent<Button>();
    Button* b = s.widget("B", {0, 0})->addComponent<Button>();
    b->onClick.push_back(operationCall(s.recorder->entity(), "hit"));
    s.events->firstSelected = &a->entity();
    s.step(3);
    EXPECT_EQ(s.events->selected(), &a->entity());
    EXPECT_TRUE(s.events->navigate(MoveDirection::Down));
    s.events->submit();
    EXPECT_EQ(s.recorder->calls, std::vector<std::string>{"hit"});
    EXPECT_EQ(InputSystem::find(*s.world), nullptr);
}

TEST(Navigation, FirstSelectedIsSelectedAtStart) {
    Column c;
    EXPECT_EQ(c.selected(), "A");
}

TEST(Navigation, AutomaticSkipsUnusableWidgets) {
    {
        Column c;
        EXPECT_TRUE(c.s.events->navigate(MoveDirection::Down));
        EXPECT_EQ(c.selected(), "B");
        c.s.events->navigate(MoveDirection::Right);
        EXPECT_EQ(c.selected(), "D");
        EXPECT_FALSE(c.s.events->navigate(MoveDirection::Right));  // nothing further right
        EXPECT_EQ(c.selected(), "D");
    }
    // With B out of use, D is the nearer in height, but it lies 400 units to the side. C, 300
    // units straight down from A, has to win.
    for (const auto& [name, makeUnusable] : kUnusable) {
        SCOPED_TRACE(name);
        Column c;
        makeUnusable(*c.buttons["B"]);
        c.s.events->navigate(MoveDirection::Down);
        EXPECT_EQ(c.selected(), "C");
    }
}

TEST(Navigation, ExplicitFollowsItsNeighboursPastUnusableOnes) {
    for (const auto& [name, makeUnusable] : kUnusable) {
        SCOPED_TRACE(name);
        Column c;
        for (auto* b : {c.buttons["A"], c.buttons["B"], c.buttons["C"]})
            b->navigation = NavigationMode::Explicit;
        c.buttons["A"]->selectOnDown = &c.buttons["B"]->entity();
        c.buttons["B"]->selectOnDown = &c.buttons["C"]->entity();
        // B cannot be selected, yet its own link is still followed: A leads down to B, and B leads
        // on to C.
        makeUnusable(*c.buttons["B"]);
        c.s.events->navigate(MoveDirection::Down);
        EXPECT_EQ(c.selected(), "C");
        // No neighbour on the right is set: D, right of B, is never reached from C.
        EXPECT_FALSE(c.s.events->navigate(MoveDirection::Right));
        EXPECT_EQ(c.selected(), "C");
        // Every way down unusable: the selection stays.
        c.buttons["C"]->selectOnUp = &c.buttons["B"]->entity();
        // C now leads up to B, which is unusable and has no link further up, so the search ends
        // with nothing to select and navigate returns false.
        c.buttons["B"]->selectOnUp = nullptr;
        EXPECT_FALSE(c.s.events->navigate(MoveDirection::Up));
        EXPECT_EQ(c.selected(), "C");
    }
}

TEST(Navigation, KeysAndPadMoveTheSelectionWithRepeat) {
    Column c;
    c.s.tapKey("Down");
    EXPECT_EQ(c.selected(), "B");
    c.s.input->scriptedPadButton("dpup", true);
    c.s.step();
    EXPECT_EQ(c.selected(), "A");
    // The pad is let go before the key is held, so that only one direction is active while the
    // repeat is timed.
    c.s.input->scriptedPadButton("dpup", false);
    c.s.step();

    // Held: one step at once, the next after repeatDelay (0.5 s), then every 0.1 s.
    c.s.key("Down", true);
    c.s.step();
    EXPECT_EQ(c.selected(), "B");
    // The frame of the press counts too: 1 + 27 = 28 frames of 1/60 s, still short of the delay.
    // Four more make 32, past the repeat at 0.5 s but before the next at 0.6 s, so the selection
    // moves exactly once.
    c.s.step(27);  // 0.47 s
    EXPECT_EQ(c.selected(), "B");
    c.s.step(4);  // 0.53 s
    EXPECT_EQ(c.selected(), "C");
    c.s.key("Down", false);
    c.s.step();
}

TEST(Navigation, SubmitClicksTheSelectedButtonAndCancelRunsItsCalls) {
    Column c;
    c.s.events->onCancel.push_back(operationCall(c.s.recorder->entity(), "number", 7.0f));
    c.s.tapKey("Return");
    c.s.input->scriptedPadButton("a", true);
    c.s.step();
    EXPECT_EQ(c.buttons["A"]->clickCount(), 2);
    // Return and the pad have each clicked once by now. From here on, neither letting go of the
    // pad button nor another Return may add a click, so the recorder holds two hits and then the 7
    // from cancel.
    c.buttons["A"]->interactable = false;
    c.s.input->scriptedPadButton("a", false);
    c.s.step();
    c.s.tapKey("Return");
    EXPECT_EQ(c.buttons["A"]->clickCount(), 2);
    c.s.tapKey("Escape");
    EXPECT_EQ(c.s.recorder->calls, (std::vector<std::string>{"hit", "hit", "number:7"}));
}

TEST(Navigation, ASelectedSliderTakesMovesAlongItsDirection) {
    Column c;
    Slider* slider = c.s.widget("S", {-400, 0})->addComponent<Slider>();
    slider->onValueChanged.push_back(operationCall(c.s.recorder->entity(), "number"));
    c.s.step();
    c.s.events->setSelected(&slider->entity());
    // B lies to the right of the slider, but a move along the slider's direction changes its value
    // and keeps the selection. Up is across that direction, so it navigates as usual, and A is the
    // only widget higher than the slider.
    c.s.events->navigate(MoveDirection::Right);
    c.s.events->navigate(MoveDirection::Right);
    EXPECT_EQ(c.selected(), "S");
    EXPECT_NEAR(slider->value, 0.2f, 1e-5f);
    c.s.events->navigate(MoveDirection::Up);
    EXPECT_EQ(c.selected(), "A");
}

// The scene's event system goes with its scene; the widget service must forget it, or it would
// keep handing out the destroyed one as the current event system.
TEST(Navigation, AnEventSystemGoneWithItsSceneIsNoLongerCurrent) {
    Column c;
    ASSERT_EQ(EventSystem::current(*c.s.world), c.s.events);
    // Switching the entity off and on must show at once, with no step in between. The destruction
    // further down is checked after a step.
    c.s.events->entity().setActive(false);
    EXPECT_EQ(EventSystem::current(*c.s.world), nullptr);
    EXPECT_TRUE(c.s.ui->eventSystems().empty());
    c.s.events->entity().setActive(true);
    EXPECT_EQ(EventSystem::current(*c.s.world), c.s.events);
    c.s.world->destroy(&c.s.events->entity());
    c.s.step();
    EXPECT_TRUE(c.s.ui->eventSystems().empty());
    EXPECT_EQ(EventSystem::current(*c.s.world), nullptr);
}
