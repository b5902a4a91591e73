// The names the set pieces give animators, against the controllers their shipped templates
// name: a renamed trigger, flag or state in a controller file would leave the object still.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "level/Pidgeon.h"
#include "level/cristalProtector.h"
#include "level/estructuraLogic.h"
#include "level/runeThings.h"
#include "level/secretLevelTeleporter.h"
#include "platform/animation/animation_set.h"
#include "platform/core/content.h"
#include "shipped_content.h"

namespace {

using platform::ParameterType;

// Searches depth first, the entity before its children, and returns the controller path of the
// first Animator on an entity of that name. A match without an Animator doesn't end the search;
// its children are still tried. An empty result means nothing was found.
std::string controllerOf(const nlohmann::json& entity, const std::string& name) {
    if (entity.value("name", "") == name)
        for (const auto& c : entity.value("components", nlohmann::json::array()))
            if (c.value("type", "") == "Animator") return c.value("controller", "");
    for (const auto& child : entity.value("children", nlohmann::json::array())) {
        std::string found = controllerOf(child, name);
        if (!found.empty()) return found;
    }
    return {};
}

struct Parameter {
    const char* name;
    ParameterType type;
};

// One template to check: the entity in it that carries the Animator, and the names its controller
// must declare. An empty list means nothing of that kind is checked.
struct Expected {
    const char* templatePath;
    const char* entity;
    std::vector<Parameter> parameters;
    std::vector<const char*> states;
};

// For each case the path is read from the template's JSON, the controller is loaded from it, and
// the names are looked up there. The expected names come from the classes' own constants, so a
// change on either side alone shows up here. A failed ASSERT ends the whole test, leaving later
// cases unchecked, while a failed EXPECT lets the loop go on.
TEST(SetPieceAnimationNames, TheShippedControllersDeclareWhatTheCodeUses) {
    const std::vector<Expected> cases = {
        {"templates/level/pidgeon.json",
         "Pidgeon",
         {{quimby::Pidgeon::kFlyTrigger, ParameterType::Trigger}},
         {}},
        {"templates/level/rune.json",
         "Rune",
         {{quimby::runeThings::kGlowFlag, ParameterType::Bool}},
         {}},
        {"templates/level/secret_teleporter.json",
         "Transicion",
         {{quimby::secretLevelTeleporter::kStartTrigger, ParameterType::Trigger}},
         {}},
        {"templates/level/crystal_protector.json",
         "CrystalProtector",
         {},
         {quimby::cristalProtector::kBreakState}},
        {"templates/level/arena_structure.json",
         "ArenaStructure",
         {},
         {quimby::estructuraLogic::kVanishState}},
    };
    platform::Content content(testsupport::shippedContentRoot());
    for (const Expected& c : cases) {
        SCOPED_TRACE(std::string(c.templatePath) + " " + c.entity);
        const std::string path =
            controllerOf(testsupport::readShippedJson(c.templatePath), c.entity);
        ASSERT_FALSE(path.empty()) << "no animator found";
        platform::AnimationSet set;
        ASSERT_NO_THROW(set = platform::loadAnimationSet(content, path));
        ASSERT_TRUE(set);
        for (const Parameter& p : c.parameters) {
            const int index = set.controller->findParameter(p.name);
            // Must stop here on a missing name: a negative index cast to size_t would become huge
            // and read far outside the parameters.
            ASSERT_GE(index, 0) << "no parameter '" << p.name << "'";
            // The name alone isn't enough, as a flag declared where a trigger is expected would
            // still be found by name.
            EXPECT_EQ(set.controller->parameters[static_cast<std::size_t>(index)].type, p.type)
                << p.name;
        }
        for (const char* state : c.states)
            EXPECT_GE(set.controller->findState(state), 0) << "no state '" << state << "'";
    }
}

}  // namespace
