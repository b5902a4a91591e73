// The names the traps and breakable things give animators, against the controllers their
// shipped templates name: a renamed trigger or state in a controller file would leave the
// object silently still.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "level/trapAnimation.h"
#include "platform/animation/animation_set.h"
#include "platform/core/content.h"
#include "shipped_content.h"

namespace {

namespace names = quimby::trapAnimation;
using platform::ParameterType;

using testsupport::controllerOf;

// One animator in one template, with the names the code uses on it. An empty list means there is
// nothing of that kind to check.
struct Expected {
    const char* templatePath;
    // A template may hold several animators, as trap_platform.json does, so the entity is named
    // too.
    const char* entity;
    std::vector<const char*> triggers;
    std::vector<const char*> states;
};

// Follows the same path as the shipped data: from the template to the controller file named by the
// entity, and from there to its parameters and states.
TEST(TrapAnimationNames, TheShippedControllersDeclareWhatTheCodeUses) {
    const std::vector<Expected> cases = {
        {"templates/level/trap_platform.json", "TrapPlatform", {}, {names::trap::kGoTrampa}},
        {"templates/level/trap_platform.json", "Humo", {}, {names::trap::kTrampaHumo}},
        {"templates/level/crumble_block.json",
         "CrumbleBlock",
         {names::crumble::kPlayer, names::crumble::kExploto, names::crumble::kVuelve},
         {}},
        {"templates/level/tnt_crate.json", "TntCrate", {names::tnt::kGo}, {}},
        {"templates/level/dynamite.json",
         "Dynamite",
         {names::dynamite::kTaken, names::dynamite::kGo, names::dynamite::kRespawn},
         {}},
    };
    platform::Content content(testsupport::shippedContentRoot());
    for (const Expected& c : cases) {
        SCOPED_TRACE(std::string(c.templatePath) + " " + c.entity);
        const std::string path =
            controllerOf(testsupport::readShippedJson(c.templatePath), c.entity);
        // Stops before loading, so a missing entity or animator is reported as such and not as a
        // failed load.
        ASSERT_FALSE(path.empty()) << "no animator found";
        platform::AnimationSet set;
        ASSERT_NO_THROW(set = platform::loadAnimationSet(content, path));
        ASSERT_TRUE(set);
        for (const char* trigger : c.triggers) {
            // A negative index means the name was not found, so it must be ruled out before it is
            // used to index the parameters.
            const int index = set.controller->findParameter(trigger);
            ASSERT_GE(index, 0) << "no parameter '" << trigger << "'";
            // The name alone is not enough: a parameter of another type with the same name would
            // also be found.
            EXPECT_EQ(set.controller->parameters[static_cast<std::size_t>(index)].type,
                      ParameterType::Trigger)
                << trigger;
        }
        for (const char* state : c.states)
            EXPECT_GE(set.controller->findState(state), 0) << "no state '" << state << "'";
    }
}

}  // namespace
