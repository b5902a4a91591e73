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

}  // namespace testsupport
