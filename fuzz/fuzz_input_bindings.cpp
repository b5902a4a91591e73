// Feeds arbitrary JSON to the input bindings reader (input.json). Either refuses it with a
// ContentError or reads it into actions.
#include <cstdint>
#include <cstdlib>

#include <nlohmann/json.hpp>

#include "platform/core/content_error.h"
#include "platform/input/input_config.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // Text that is not JSON never reaches the reader: the content loader refuses it first.
    const nlohmann::json document = nlohmann::json::parse(data, data + size, nullptr, false);
    if (document.is_discarded()) return 0;
    try {
        for (const auto& action : platform::parseInputActions(document, "input.json"))
            if (!action) std::abort();
    } catch (const platform::ContentError&) {
    }
    return 0;
}
