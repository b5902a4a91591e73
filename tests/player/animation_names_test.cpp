// The names the hero's code gives animators against the controllers the game ships. An
// animator ignores a parameter or state its set does not declare, so a renamed state in a
// controller file (or a typo in the code) leaves an indicator or a look silently stuck; only
// reading the shipped files catches it. The controllers are found the way the game finds
// them: from the hero's template and the level interface templates.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/animation/animation_set.h"
#include "platform/core/content.h"
#include "player/heroAnimation.h"
#include "player/playerCustom.h"
#include "shipped_content.h"

namespace {

namespace names = quimby::heroAnimation;
using platform::ParameterType;

// The array under `key`, or an empty one; a reference into the template, never a copy.
const nlohmann::json& listed(const nlohmann::json& entity, const char* key) {
    static const nlohmann::json kNone = nlohmann::json::array();
    const auto it = entity.find(key);
    return it != entity.end() && it->is_array() ? *it : kNone;
}

// The entity of that name in a template tree (the root included), or null.
const nlohmann::json* findEntity(const nlohmann::json& entity, const std::string& name) {
    if (entity.value("name", "") == name) return &entity;
    for (const auto& child : listed(entity, "children"))
        if (const nlohmann::json* found = findEntity(child, name)) return found;
    return nullptr;
}

const nlohmann::json* findComponent(const nlohmann::json& entity, const std::string& type) {
    for (const auto& component : listed(entity, "components"))
        if (component.value("type", "") == type) return &component;
    return nullptr;
}

// What the code asks of one animation set.
struct Uses {
    std::vector<std::pair<const char*, ParameterType>> parameters;
    std::vector<const char*> states;
};

Uses bodyUses(const char* formState) {
    return {{{names::body::kWalking, ParameterType::Bool},
             {names::body::kJumping, ParameterType::Bool},
             {names::body::kFalling, ParameterType::Bool},
             {names::body::kFlying, ParameterType::Bool},
             {names::body::kDeath, ParameterType::Bool},
             {names::body::kJump, ParameterType::Trigger}},
            {names::body::kPupaMetal, formState}};
}

// The glider form has no dash (its frame skips the dash test) but a jump of its own.
const Uses kWalkingForm = bodyUses(names::body::kDash);
const Uses kGliderForm = bodyUses(names::body::kFlyJumpMetal);

void expectDeclares(const std::string& path, const Uses& uses) {
    SCOPED_TRACE(path);
    platform::Content content(testsupport::shippedContentRoot());
    platform::AnimationSet set;
    ASSERT_NO_THROW(set = platform::loadAnimationSet(content, path));
    ASSERT_TRUE(set);
    const platform::AnimatorController& controller = *set.controller;
    for (const auto& [name, type] : uses.parameters) {
        const int index = controller.findParameter(name);
        if (index < 0) {
            ADD_FAILURE() << "no parameter '" << name << "'";
            continue;
        }
        EXPECT_EQ(controller.parameters[static_cast<std::size_t>(index)].type, type)
            << "parameter '" << name << "' is a "
            << platform::parameterTypeName(
                   controller.parameters[static_cast<std::size_t>(index)].type)
            << ", the code wants a " << platform::parameterTypeName(type);
    }
    for (const char* state : uses.states)
        EXPECT_GE(controller.findState(state), 0) << "no state '" << state << "'";
}

TEST(HeroAnimationNames, TheHeroLooksDeclareWhatTheControllerPlays) {
    const nlohmann::json hero = testsupport::readShippedJson("templates/hero.json");
    const nlohmann::json* animator = findComponent(hero, "Animator");
    ASSERT_NE(animator, nullptr);
    expectDeclares(animator->at("controller").get<std::string>(), kWalkingForm);

    // Every skin and the robot walk and dash; the robot glider flies and jumps instead.
    const nlohmann::json* custom = findComponent(hero, "playerCustom");
    ASSERT_NE(custom, nullptr);
    const auto& sets = custom->at("controllers");
    ASSERT_GT(sets.size(), static_cast<std::size_t>(quimby::playerCustom::kRobotGliderSet));
    for (std::size_t i = 0; i < sets.size(); ++i) {
        SCOPED_TRACE("playerCustom.controllers[" + std::to_string(i) + "]");
        const bool glider = i == static_cast<std::size_t>(quimby::playerCustom::kRobotGliderSet);
        expectDeclares(sets[i].get<std::string>(), glider ? kGliderForm : kWalkingForm);
    }
}

// The level interface the hero links by entity name, and the screens his death drives.
TEST(HeroAnimationNames, TheLevelInterfaceDeclaresWhatTheHeroPlays) {
    struct Case {
        const char* templatePath;
        const char* entity;
        Uses uses;
    };
    const Case cases[] = {
        {"templates/ui/flight_indicators.json",
         "FlightTime",
         {{{names::flightTime::kFalltime, ParameterType::Bool},
           {names::flightTime::kEmpty, ParameterType::Trigger}},
          {names::flightTime::kFalling}}},
        {"templates/ui/flight_indicators.json",
         "DashReady",
         {{},
          {names::dashReady::kIdleDash, names::dashReady::kDashAcabado,
           names::dashReady::kIdleApareceDash}}},
        {"templates/ui/pocket_canvas.json",
         "BotonY",
         {{}, {names::actionButton::kBotonYViene, names::actionButton::kBotonYSeVa}}},
        {"templates/ui/death_transition.json",
         "TransMuerte",
         {{{names::deathTransition::kStart, ParameterType::Trigger},
           {names::deathTransition::kEnd, ParameterType::Trigger}},
          {}}},
        {"templates/ui/death_counter.json",
         "Contador",
         {{{names::deathCount::kMuero, ParameterType::Trigger}}, {}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.templatePath) + " '" + c.entity + "'");
        const nlohmann::json root = testsupport::readShippedJson(c.templatePath);
        const nlohmann::json* entity = findEntity(root, c.entity);
        ASSERT_NE(entity, nullptr);
        const nlohmann::json* animator = findComponent(*entity, "Animator");
        ASSERT_NE(animator, nullptr);
        expectDeclares(animator->at("controller").get<std::string>(), c.uses);
    }
}

}  // namespace
