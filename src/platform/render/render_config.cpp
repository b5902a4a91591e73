/*
 * Reads and checks the drawing settings and answers questions about sorting layers. A layer's
 * position in sortingLayers is its drawing order, and unlitLayers refers to the same layers by
 * name. fromJson starts from the built-in defaults, replaces only the keys the document gives, and
 * then checks the two lists against each other. renderConfig puts this behind the content's cache,
 * so callers can ask for the settings on every frame.
 */
#include "platform/render/render_config.h"

#include <algorithm>

#include "platform/core/content.h"

namespace platform {

// Names must match exactly, case included. With the default list, "Default" gives 1 and "default"
// gives -1.
int RenderConfig::sortingLayerIndex(std::string_view name) const {
    for (std::size_t i = 0; i < sortingLayers.size(); ++i)
        if (sortingLayers[i] == name) return static_cast<int>(i);
    return -1;
}

// An index out of range counts as lit, so the -1 of an unknown name can be passed straight in.
bool RenderConfig::layerUnlit(int index) const {
    if (index < 0 || index >= static_cast<int>(sortingLayers.size())) return false;
    const std::string& name = sortingLayers[static_cast<std::size_t>(index)];
    return std::find(unlitLayers.begin(), unlitLayers.end(), name) != unlitLayers.end();
}

// For error messages: the default list becomes "Background, Default, Foreground, UI".
std::string RenderConfig::layerList() const {
    std::string s;
    for (const auto& l : sortingLayers) s += (s.empty() ? "" : ", ") + l;
    return s;
}

namespace {

// The key must be present, because looking up a missing key in a const JSON object is undefined;
// fromJson tests for it first. The order of the names is kept, since for sorting layers it is the
// drawing order.
std::vector<std::string> readNames(const nlohmann::json& doc, const char* key,
                                   const std::string& file) {
    const auto& v = doc[key];
    if (!v.is_array() || v.empty())
        throwContentError({file, "", "", key}, "expected a non-empty array of names");
    std::vector<std::string> names;
    for (const auto& n : v) {
        if (!n.is_string() || n.get<std::string>().empty())
            throwContentError({file, "", "", key}, "every entry must be a non-empty string");
        if (std::find(names.begin(), names.end(), n.get<std::string>()) != names.end())
            throwContentError({file, "", "", key},
                              "'" + n.get<std::string>() + "' is listed twice");
        names.push_back(n.get<std::string>());
    }
    return names;
}

}  // namespace

RenderConfig RenderConfig::fromJson(const nlohmann::json& doc, const std::string& file) {
    RenderConfig c;
    if (!doc.is_object()) throwContentError({file, "", "", ""}, "expected a JSON object");
    // Unknown keys are refused so that a misspelt setting is reported instead of silently leaving
    // the default. "comment" is let through and ignored.
    for (const auto& [key, value] : doc.items())
        if (key != "pixelsPerUnit" && key != "sortingLayers" && key != "unlitLayers" &&
            key != "comment")
            throwContentError({file, "", "", key},
                              "unknown key (known: pixelsPerUnit, sortingLayers, unlitLayers)");
    if (doc.contains("pixelsPerUnit")) {
        const auto& p = doc["pixelsPerUnit"];
        if (!p.is_number() || p.get<double>() <= 0)
            throwContentError({file, "", "", "pixelsPerUnit"}, "expected a number above 0");
        c.pixelsPerUnit = p.get<float>();
    }
    if (doc.contains("sortingLayers")) c.sortingLayers = readNames(doc, "sortingLayers", file);
    if (doc.contains("unlitLayers")) {
        // An empty array is allowed here and means that lights affect every layer; readNames would
        // reject it.
        c.unlitLayers = doc["unlitLayers"].is_array() && doc["unlitLayers"].empty()
                            ? std::vector<std::string>{}
                            : readNames(doc, "unlitLayers", file);
    }
    if (c.sortingLayerIndex("Default") < 0)
        throwContentError({file, "", "", "sortingLayers"}, "the list must include \"Default\"");
    // This looks at the final lists, defaults included, so it runs after both keys are read. A
    // document that lists only "Default" and "Front" and gives no unlitLayers is refused, because
    // "UI" is still in the default unlit list.
    for (const auto& u : c.unlitLayers)
        if (c.sortingLayerIndex(u) < 0)
            throwContentError({file, "", "", "unlitLayers"},
                              "'" + u + "' is not a sorting layer (" + c.layerList() + ")");
    return c;
}

const RenderConfig& renderConfig(Content* content) {
    static const RenderConfig defaults;
    if (!content) return defaults;
    // The function passed to cached builds the settings: plain defaults when the file does not
    // exist, otherwise the parsed document. A malformed document makes fromJson throw out of it.
    auto config = content->cached<RenderConfig>(RenderConfig::kFile, [content] {
        if (!content->exists(RenderConfig::kFile)) return std::make_shared<RenderConfig>();
        return std::make_shared<RenderConfig>(
            RenderConfig::fromJson(*content->document(RenderConfig::kFile), RenderConfig::kFile));
    });
    return *config;
}

}  // namespace platform
