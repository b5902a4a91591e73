// The names the in-game menu and the result screen give animators, against the controllers
// the game ships with them. An animator ignores a parameter or state its set does not declare,
// so a renamed state in a controller file (or a typo in the code) would leave a slot or the
// menu silently still; only reading the shipped files catches it. The controllers are found
// the way the game finds them: by the animators the menu's template and the test ground name.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "menus/menuAnimation.h"
#include "platform/animation/animation_set.h"
#include "platform/core/content.h"
#include "progression/resultAnimation.h"
#include "shipped_content.h"

namespace {

using platform::ParameterType;

// The controller of the component with that id anywhere in a template tree, or "".
std::string controllerOf(const nlohmann::json& entity, const std::string& id) {
    for (const auto& c : entity.value("components", nlohmann::json::array()))
        if (c.value("id", "") == id) return c.value("controller", "");
    for (const auto& child : entity.value("children", nlohmann::json::array()))
        if (std::string found = controllerOf(child, id); !found.empty()) return found;
    return "";
}

struct Uses {
    const char* animator;  // the component id in the template
    std::vector<const char*> triggers;
    std::vector<const char*> states;
};

void expectDeclares(const std::string& path, const Uses& uses) {
    SCOPED_TRACE(path);
    platform::Content content(testsupport::shippedContentRoot());
    platform::AnimationSet set;
    ASSERT_NO_THROW(set = platform::loadAnimationSet(content, path));
    ASSERT_TRUE(set);
    const platform::AnimatorController& controller = *set.controller;
    for (const char* name : uses.triggers) {
        const int index = controller.findParameter(name);
        ASSERT_GE(index, 0) << "no parameter '" << name << "'";
        EXPECT_EQ(controller.parameters[static_cast<std::size_t>(index)].type,
                  ParameterType::Trigger)
            << "'" << name << "' is not a trigger";
    }
    for (const char* state : uses.states)
        EXPECT_GE(controller.findState(state), 0) << "no state '" << state << "'";
}

TEST(MenuAnimationNames, TheInGameMenuAndItsResultScreenDeclareWhatTheCodePlays) {
    namespace menu = quimby::menuAnimation;
    namespace result = quimby::resultAnimation;
    const Uses uses[] = {
        {"menuAnim", {menu::pauseMenu::kIn, menu::pauseMenu::kOut}, {}},
        {"trans", {menu::transition::kStart}, {}},
        {"transExtra", {menu::transition::kStart}, {}},
        {"sandiaAnim", {}, {result::sandia::kCompleted, result::sandia::kGo}},
        {"medallaAnim", {}, {result::medalla::kCompleted, result::medalla::kGo}},
        {"totemAnim", {}, {result::totem::kCompleted, result::totem::kIdle}},
        {"cronoAnim",
         {},
         {result::crono::kIdleDesact, result::crono::kTiempea, result::crono::kFinalActualiza}},
        {"starAnim", {}, {result::star::kGo, result::star::kIdleIn}},
        {"worldAnim", {}, {result::banner::kNewWorld}},
        {"skinAnim", {}, {result::banner::kNewSkin}},
    };
    const nlohmann::json root = testsupport::readShippedJson("templates/ui/pause_menu.json");
    for (const Uses& u : uses) {
        SCOPED_TRACE(u.animator);
        const std::string controller = controllerOf(root, u.animator);
        ASSERT_FALSE(controller.empty()) << "no animator '" << u.animator << "'";
        expectDeclares(controller, u);
    }
}

TEST(MenuAnimationNames, TheOpeningCircleAndTheDeathCoverDeclareTheirTriggers) {
    namespace menu = quimby::menuAnimation;
    const nlohmann::json ground = testsupport::readShippedJson("scenes/flow_test.json");
    std::string circle;
    for (const auto& e : ground.at("entities"))
        for (const auto& c : e.value("components", nlohmann::json::array()))
            if (c.value("type", "") == "Animator" && e.value("name", "") == "Apertura")
                circle = c.value("controller", "");
    ASSERT_FALSE(circle.empty());
    expectDeclares(circle, {"circle", {menu::circle::kDale}, {}});
    // animacionCierra sets Start on the death cover.
    const nlohmann::json cover = testsupport::readShippedJson("templates/ui/death_transition.json");
    for (const auto& c : cover.at("components"))
        if (c.value("type", "") == "Animator")
            expectDeclares(c.value("controller", ""),
                           {"death cover", {menu::transition::kStart}, {}});
}

}  // namespace
