// The hero's 23 animation sets: the base look, the twenty skins, the robot and the glider.
// Every set must load and every frame it shows must resolve, or the hero vanishes mid-level
// in that skin only, which no other test would notice.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/animation/animation_set.h"
#include "platform/core/content.h"
#include "platform/render/sprite.h"

namespace {

constexpr int kSkins = 20;

std::string contentRoot() {
    return std::string(QUIMBY_SOURCE_DIR) + "/content";
}

// The sets playerCustom indexes by characterNumber (0..20), then the robot (21) and glider (22).
std::vector<std::string> expectedControllers() {
    std::vector<std::string> paths{"hero/animations/hero.controller.json"};
    for (int n = 1; n <= kSkins; ++n) {
        char folder[32];
        std::snprintf(folder, sizeof folder, "hero/skins/%02d", n);
        paths.push_back(std::string(folder) + "/hero.controller.json");
    }
    paths.push_back("hero/animations/robot.controller.json");
    paths.push_back("hero/animations/robot_glider.controller.json");
    return paths;
}

std::string readFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

std::vector<std::string> stateNames(const platform::AnimatorController& c) {
    std::vector<std::string> names;
    for (const auto& s : c.states) names.push_back(s.name);
    return names;
}

// The first frame of the idle state: what the wardrobe and the gallery show of a look.
std::string idleFrame(const platform::AnimatorController& c) {
    int idle = c.findState("idle");
    if (idle < 0 || c.states[idle].clip->spriteTracks.empty()) return {};
    return c.states[idle].clip->spriteTracks[0].keys.front().value;
}

TEST(HeroLooks, EverySetLoadsAndEveryFrameResolves) {
    platform::Content content(contentRoot());
    const auto paths = expectedControllers();
    const auto base = platform::loadAnimationSet(content, paths[0]);
    for (std::size_t i = 0; i < paths.size(); ++i) {
        SCOPED_TRACE("set " + std::to_string(i) + ": " + paths[i]);
        platform::AnimationSet set;
        ASSERT_NO_THROW(set = platform::loadAnimationSet(content, paths[i]));
        ASSERT_TRUE(set);
        // A skin plays the base look's states, so the hero's code drives every skin alike.
        if (i >= 1 && i <= kSkins) {
            EXPECT_EQ(stateNames(*set.controller), stateNames(*base.controller));
            EXPECT_EQ(set.controller->transitions.size(), base.controller->transitions.size());
        }
        for (const auto& state : set.controller->states)
            for (const auto& track : state.clip->spriteTracks)
                for (const auto& key : track.keys)
                    EXPECT_NO_THROW(platform::loadSprite(content, key.value))
                        << "state '" << state.name << "' frame '" << key.value << "'";
    }
}

TEST(HeroLooks, EverySkinLooksDifferent) {
    platform::Content content(contentRoot());
    const auto paths = expectedControllers();
    std::set<std::string> seen;
    for (int i = 0; i <= kSkins; ++i) {
        SCOPED_TRACE(paths[i]);
        auto set = platform::loadAnimationSet(content, paths[i]);
        std::string frame = idleFrame(*set.controller);
        ASSERT_FALSE(frame.empty()) << "no idle frame";
        std::string svg = readFile(content.resolve(frame));
        EXPECT_TRUE(seen.insert(svg).second)
            << "the idle frame '" << frame << "' repeats an earlier look";
        // The base suit colour left in a skin means the recolouring missed a shape.
        if (i > 0) {
            EXPECT_EQ(svg.find("#3f8fd8"), std::string::npos) << frame;
        }
    }
}

TEST(HeroLooks, HeroTemplateListsEverySet) {
    auto hero = platform::Content::readJsonFile(contentRoot() + "/templates/hero.json",
                                                "templates/hero.json");
    const nlohmann::json* controllers = nullptr;
    for (const auto& component : hero.at("components"))
        if (component.value("type", "") == "playerCustom")
            controllers = &component.at("controllers");
    ASSERT_NE(controllers, nullptr) << "templates/hero.json has no playerCustom";
    EXPECT_EQ(controllers->get<std::vector<std::string>>(), expectedControllers())
        << "print the list with: tools/make_skins.py --controllers";
}

}  // namespace
