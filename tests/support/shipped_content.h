#pragma once
// The game's own content folder as shipped, for tests that check what the game ships.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

namespace testsupport {

inline std::string shippedContentRoot() {
    return std::string(QUIMBY_SOURCE_DIR) + "/content";
}

// A JSON file of the shipped content (a failed expectation and an empty object when missing).
inline nlohmann::json readShippedJson(const std::string& path) {
    std::ifstream in(shippedContentRoot() + "/" + path);
    EXPECT_TRUE(in) << "cannot open " << path;
    return in ? nlohmann::json::parse(in) : nlohmann::json::object();
}

// The controller of the Animator on the named entity of a template tree (empty when none).
inline std::string controllerOf(const nlohmann::json& entity, const std::string& name) {
    if (entity.value("name", "") == name)
        for (const auto& c : entity.value("components", nlohmann::json::array()))
            if (c.value("type", "") == "Animator") return c.value("controller", "");
    for (const auto& child : entity.value("children", nlohmann::json::array())) {
        std::string found = controllerOf(child, name);
        if (!found.empty()) return found;
    }
    return {};
}

}  // namespace testsupport
