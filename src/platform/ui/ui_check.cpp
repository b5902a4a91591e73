/*
 * Builds a content location from the active scene's file and the component's entity and type, then
 * throws the problem with it.
 */
#include "platform/ui/ui_check.h"

#include "platform/core/content_error.h"
#include "platform/core/world.h"

namespace platform {

void failField(const Component& component, const char* field, const std::string& problem) {
    const std::string& file = component.world().activeScene().file;
    ContentLocation where{file, component.entity().name(), component.typeName(), field};
    throwContentError(where, problem);
}

}  // namespace platform
