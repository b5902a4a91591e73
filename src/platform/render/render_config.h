#pragma once
// Drawing settings that come with the content (content/rendering.json, optional): pixels per
// world unit of sprites that do not give their own, and the sorting layers in drawing order,
// some of which are drawn after the light map so that lights never darken them.
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace platform {

class Content;

struct RenderConfig {
    static constexpr const char* kFile = "rendering.json";

    float pixelsPerUnit = 100;
    std::vector<std::string> sortingLayers{"Background", "Default", "Foreground", "UI"};
    std::vector<std::string> unlitLayers{"UI"};

    // Index in drawing order; -1 when the name is not a sorting layer.
    int sortingLayerIndex(std::string_view name) const;
    int defaultLayerIndex() const { return sortingLayerIndex("Default"); }
    bool layerUnlit(int index) const;
    std::string layerList() const;

    // Throws ContentError naming `file` when the document is malformed.
    static RenderConfig fromJson(const nlohmann::json& doc, const std::string& file);
};

// The content's settings, read once; the defaults above when there is no content or no file.
const RenderConfig& renderConfig(Content* content);

}  // namespace platform
