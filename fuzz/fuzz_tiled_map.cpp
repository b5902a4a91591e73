// Feeds arbitrary JSON to the Tiled map converter, with a content lookup that finds nothing.
// A map must either be refused with a ContentError or become a scene with an entity list.
#include <cstdint>
#include <cstdlib>

#include <nlohmann/json.hpp>

#include "platform/core/content_error.h"
#include "platform/core/tiled_map.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // Text that is not JSON never reaches the converter: the content loader refuses it first.
    const nlohmann::json map = nlohmann::json::parse(data, data + size, nullptr, false);
    if (map.is_discarded()) return 0;
    const platform::DocumentLookup nothing = [](const std::string&) {
        return std::shared_ptr<const nlohmann::json>();
    };
    try {
        const nlohmann::json scene = platform::tiledMapToScene(map, "levels/fuzz.tmj", nothing);
        if (!scene.is_object() || !scene.contains("entities") || !scene["entities"].is_array())
            std::abort();
        (void)scene.dump();  // the scene builder reads it back as text-safe JSON
    } catch (const platform::ContentError&) {
    }
    return 0;
}
