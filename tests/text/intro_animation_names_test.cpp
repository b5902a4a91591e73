// The names the intro's components give animators, against the controllers the game ships
// with them: the credits' Start on the directors of the intro and the outro, and the panel
// entrance on the main menu's title page. An animator ignores a name its set does not declare,
// so only reading the shipped files catches a rename.
#include <gtest/gtest.h>

#include <string>

#include <nlohmann/json.hpp>

#include "platform/animation/animation_set.h"
#include "platform/core/content.h"
#include "shipped_content.h"
#include "text/introAnimation.h"

namespace {

// The controller of the first entity named `entity` among a scene's root entities and below.
std::string controllerIn(const std::string& scene, const std::string& entity) {
    const nlohmann::json doc = testsupport::readShippedJson(scene);
    for (const auto& root : doc.value("entities", nlohmann::json::array()))
        if (std::string found = testsupport::controllerOf(root, entity); !found.empty())
            return found;
    return "";
}

struct Uses {
    const char* scene;
    const char* entity;
    const char* trigger;  // or null
    const char* state;    // or null
};

TEST(IntroAnimationNames, TheShippedSetsDeclareWhatTheCodePlays) {
    namespace names = quimby::introAnimation;
    const Uses uses[] = {
        {"scenes/animacionIntro.json", "Intro", names::transition::kStart, nullptr},
        {"scenes/animacionOutro.json", "Final", names::transition::kStart, nullptr},
        {"scenes/menu.json", "Pagina0", nullptr, names::panel::kEntrance},
    };
    platform::Content content(testsupport::shippedContentRoot());
    for (const Uses& use : uses) {
        SCOPED_TRACE(std::string(use.scene) + " " + use.entity);
        const std::string path = controllerIn(use.scene, use.entity);
        ASSERT_FALSE(path.empty()) << "no animator";
        const platform::AnimationSet set = platform::loadAnimationSet(content, path);
        ASSERT_TRUE(set);
        if (use.trigger) {
            const int index = set.controller->findParameter(use.trigger);
            ASSERT_GE(index, 0) << "no parameter '" << use.trigger << "'";
            EXPECT_EQ(set.controller->parameters[static_cast<std::size_t>(index)].type,
                      platform::ParameterType::Trigger);
        }
        if (use.state) {
            EXPECT_GE(set.controller->findState(use.state), 0) << use.state;
        }
    }
}

}  // namespace
