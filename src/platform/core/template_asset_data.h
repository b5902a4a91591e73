#pragma once
// The parsed content of a template; only the code that builds entities from it needs this.
#include <string>

#include <nlohmann/json.hpp>

namespace platform {

struct TemplateAsset {
    std::string path;  // content-relative
    nlohmann::json root;
};

}  // namespace platform
