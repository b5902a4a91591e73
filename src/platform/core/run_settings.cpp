/*
 * Holds the one process-wide settings object, created with defaults on first use.
 */
#include "platform/core/run_settings.h"

namespace platform {

RunSettings& runSettings() {
    static RunSettings settings;
    return settings;
}

}  // namespace platform
