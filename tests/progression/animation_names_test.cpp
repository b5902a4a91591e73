// The names the goal's code gives animators against the controllers the shipped templates
// name. An animator ignores a parameter its set does not declare, so a renamed parameter in a
// controller file would leave the medal or the tier clock silently still.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/animation/animation_set.h"
#include "platform/core/content.h"
#include "progression/goalAnimation.h"
#include "shipped_content.h"

namespace {

namespace names = quimby::goalAnimation;
using platform::ParameterType;

using testsupport::controllerOf;

void expectParameters(const std::string& path,
                      const std::vector<std::pair<const char*, ParameterType>>& parameters) {
    SCOPED_TRACE(path);
    ASSERT_FALSE(path.empty()) << "no animator found";
    platform::Content content(testsupport::shippedContentRoot());
    platform::AnimationSet set;
    ASSERT_NO_THROW(set = platform::loadAnimationSet(content, path));
    ASSERT_TRUE(set);
    for (const auto& [name, type] : parameters) {
        const int index = set.controller->findParameter(name);
        ASSERT_GE(index, 0) << "no parameter '" << name << "'";
        EXPECT_EQ(set.controller->parameters[static_cast<std::size_t>(index)].type, type) << name;
    }
}

TEST(GoalAnimationNames, TheShippedControllersDeclareWhatTheCodeSets) {
    expectParameters(
        controllerOf(testsupport::readShippedJson("templates/progression/medal.json"), "Medalla"),
        {{names::medal::kCogido, ParameterType::Bool},
         {names::medal::kAcaboCoger, ParameterType::Trigger}});
    expectParameters(
        controllerOf(testsupport::readShippedJson("templates/progression/chronometer.json"),
                     "Cronometro"),
        {{names::tierClock::kVe, ParameterType::Trigger}});
    // The test ground's goal uses the death screen's transition as the level's.
    expectParameters(
        controllerOf(testsupport::readShippedJson("templates/ui/death_transition.json"),
                     "TransMuerte"),
        {{names::transition::kStart, ParameterType::Trigger}});
}

}  // namespace
