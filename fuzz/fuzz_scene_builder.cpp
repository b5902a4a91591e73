// Builds arbitrary JSON as a scene into a World over the shipped content, with every component
// of the game registered: a document with "type": "map" goes through the Tiled converter
// first, as a .tmj would. Unknown types, fields of the wrong type, dangling ids, templates and
// deep nesting must be refused with a ContentError; anything else that escapes, and any
// crash, is a finding. Components are built with their fields set but not awakened, as a
// scene is built whole before any of it runs.
#include <cstdint>
#include <cstdlib>
#include <memory>

#include <nlohmann/json.hpp>

#include "platform/core/content.h"
#include "platform/core/content_error.h"
#include "platform/core/log.h"
#include "platform/core/scene_builder.h"
#include "platform/core/world.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    platform::setLogEcho(false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // Text that is not JSON never reaches the builder: the content loader refuses it first.
    const nlohmann::json document = nlohmann::json::parse(data, data + size, nullptr, false);
    if (document.is_discarded()) return 0;
    // One content folder for the whole run: its caches hold only shipped files.
    static const auto content = std::make_shared<platform::Content>(QUIMBY_CONTENT_DIR);
    const bool map = document.is_object() && document.contains("type") && document["type"] == "map";
    platform::World world(content);
    try {
        platform::buildSceneDocument(world, document, map ? "levels/fuzz.tmj" : "scenes/fuzz.json");
    } catch (const platform::ContentError&) {
    }
    return 0;
}
