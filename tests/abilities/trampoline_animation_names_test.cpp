// The names the trampoline's code gives its animator against the controllers its shipped
// templates name: a parameter the set does not declare would leave the pad still.
#include <gtest/gtest.h>

#include <string>

#include <nlohmann/json.hpp>

#include "abilities/trampolineAnimation.h"
#include "platform/animation/animation_set.h"
#include "platform/core/content.h"
#include "shipped_content.h"

namespace {

std::string animatorController(const nlohmann::json& entity) {
    for (const auto& c : entity.value("components", nlohmann::json::array()))
        if (c.value("type", "") == "Animator") return c.value("controller", "");
    return {};
}

TEST(TrampolineAnimationNames, EveryTrampolineDeclaresItsBounceTrigger) {
    for (const char* path :
         {"templates/level/trampoline.json", "templates/abilities/trampoline_pushable.json"}) {
        SCOPED_TRACE(path);
        const std::string controller = animatorController(testsupport::readShippedJson(path));
        ASSERT_FALSE(controller.empty()) << "no animator on the trampoline itself";
        platform::Content content(testsupport::shippedContentRoot());
        platform::AnimationSet set = platform::loadAnimationSet(content, controller);
        ASSERT_TRUE(set);
        const int index = set.controller->findParameter(quimby::trampolineAnimation::kActiva);
        ASSERT_GE(index, 0);
        EXPECT_EQ(set.controller->parameters[static_cast<std::size_t>(index)].type,
                  platform::ParameterType::Trigger);
    }
}

}  // namespace
