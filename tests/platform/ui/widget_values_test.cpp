/*
 * Checks that sliders and toggles report their value changes, and that calls written in scene
 * content either reach a component or stop the load. The value tests build widgets in code, hook
 * the recorder to them and, where calls matter, compare the whole ordered list, so an extra call
 * fails as well as a missing one. The content tests patch one call into a small menu document and
 * load it into a fresh world for each row.
 */
#include <gtest/gtest.h>

#include "platform/core/content_error.h"
#include "platform/ui/button.h"
#include "platform/ui/slider.h"
#include "platform/ui/toggle.h"
#include "ui_test_support.h"

using namespace platform;
using uitest::makeScene;

TEST(SliderValue, EveryChangeCallsBackWithTheNewValue) {
    auto s = makeScene();
    Slider* slider = s.widget("Volume", {0, 0}, {400, 40})->addComponent<Slider>();
    slider->maxValue = 10;
    slider->onValueChanged.push_back(operationCall(s.recorder->entity(), "number"));
    s.step();
    slider->setValue(2.5f);
    slider->setValue(2.5f);  // no change, no call
    slider->setValue(40);    // clamped
    // The silent 3 leaves no entry, so the expected list goes from 10 straight to 4.
    slider->setValueWithoutNotify(3);
    slider->value = 4;  // written straight into the field: told at the next frame
    s.step();
    slider->wholeNumbers = true;
    // With wholeNumbers set, 6.4 is reported as 6.
    slider->setValue(6.4f);
    EXPECT_EQ(s.recorder->calls,
              (std::vector<std::string>{"number:2.5", "number:10", "number:4", "number:6"}));
}

TEST(SliderValue, FollowsThePointerAlongItsRect) {
    auto s = makeScene();
    // 400 wide at the centre: pixels 440..840.
    Slider* slider = s.widget("Volume", {0, 0}, {400, 40})->addComponent<Slider>();
    s.step();
    // Pixel 540 lies 100 into a rect 400 wide, and 100 / 400 is the expected 0.25.
    s.pointer({540, 360}, true);
    s.step();
    EXPECT_NEAR(slider->value, 0.25f, 1e-4f);
    // The finger stays down from the step before, so this is a drag; 1200 is beyond the right edge
    // at 840 and the value stops at 1.
    s.pointer({1200, 360}, true);  // dragged past the end
    s.step();
    EXPECT_NEAR(slider->value, 1, 1e-4f);
    s.pointer({1200, 360}, false);
    s.step();
}

TEST(ToggleValue, SubmitClickAndFieldChangesCallBackWithTheBool) {
    auto s = makeScene();
    Toggle* toggle = s.widget("Fullscreen", {0, 0})->addComponent<Toggle>();
    Entity* check = s.world->createEntity("Check", &toggle->entity());
    toggle->graphic = check;
    toggle->onValueChanged.push_back(operationCall(s.recorder->entity(), "flag"));
    // A key carries no position, so the toggle must be the selected widget for Return to reach it.
    s.events->firstSelected = &toggle->entity();
    s.step();
    s.tapKey("Return");  // off
    EXPECT_FALSE(check->activeSelf());
    // {640, 360} is the middle of the 1280x720 screen, where the toggle sits.
    s.pointer({640, 360}, true);
    s.pointer({640, 360}, false);
    s.step(2);  // on (a tap within one frame lifts in the next)
    toggle->setIsOnWithoutNotify(false);
    // The last reported value was already true, yet this write is reported again: it counts as a
    // change from the silent false just before it.
    toggle->isOn = true;  // straight into the field
    s.step();
    EXPECT_TRUE(check->activeSelf());
    EXPECT_EQ(s.recorder->calls,
              (std::vector<std::string>{"flag:false", "flag:true", "flag:true"}));
}

namespace {

nlohmann::json menuScene(const nlohmann::json& call) {
    auto doc = nlohmann::json::parse(R"({"entities": [
      {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
        {"name": "Play", "components": [{"type": "UiRect"}, {"type": "Image"}, {"type": "Button"}]}]},
      {"id": "rec", "name": "Recorder", "components": [{"id": "recc", "type": "CallRecorder"}]}
    ]})");
    // The path 0, 0, 2 is the Canvas, its child Play and that child's third component, the Button,
    // so the order in the text above matters.
    doc["entities"][0]["children"][0]["components"][2]["onClick"] = nlohmann::json::array({call});
    return doc;
}

}  // namespace

TEST(WidgetCalls, ContentCallsReachOperationsAndFieldsByName) {
    const std::pair<nlohmann::json, std::string> cases[] = {
        {{{"target", "rec"}, {"operation", "hit"}}, "hit"},
        {{{"target", "recc"}, {"operation", "number"}, {"argument", 3}}, "number:3"},
        {{{"target", "rec"}, {"operation", "flag"}, {"argument", true}}, "flag:true"},
    };
    // The target may be the entity id "rec" or the component id "recc"; both must end at the same
    // recorder.
    for (const auto& [call, expected] : cases) {
        SCOPED_TRACE(call.dump());
        World world;
        world.loadSceneDocument(menuScene(call), {"menu", -1, "scenes/menu.json"});
        world.step(1.0 / 60);
        world.findFirst<Button>()->click();
        EXPECT_EQ(world.findFirst<uitest::CallRecorder>()->calls,
                  std::vector<std::string>{expected});
    }
}

TEST(WidgetCalls, BadCallsStopTheSceneNamingTheProblem) {
    const std::pair<nlohmann::json, std::string> cases[] = {
        {{{"target", "rec"}, {"operation", "jump"}}, "no operation 'jump'"},
        {{{"target", "nobody"}, {"operation", "hit"}}, "nobody"},
        {{{"target", "rec"}, {"operation", "hit"}, {"field", "A.b"}}, "exactly one"},
        {{{"target", "rec"}, {"field", "CallRecorder.speed"}}, "no field 'speed'"},
        {{{"target", "rec"}, {"operation", "hit"}, {"colour", 1}}, "unknown key 'colour'"},
    };
    for (const auto& [call, expected] : cases) {
        SCOPED_TRACE(call.dump());
        World world;
        try {
            world.loadSceneDocument(menuScene(call), {"menu", -1, "scenes/menu.json"});
            // A load that succeeds is the failure here, since the checks on the message run only
            // in the catch.
            ADD_FAILURE() << "loaded";
        } catch (const ContentError& e) {
            std::string m = e.what();
            EXPECT_NE(m.find(expected), std::string::npos) << m;
            EXPECT_NE(m.find("onClick"), std::string::npos) << m;
            EXPECT_NE(m.find("Play"), std::string::npos) << m;
        }
    }
}
