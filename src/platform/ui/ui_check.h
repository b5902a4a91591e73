#pragma once
// Bad widget settings found when a widget is made: a content error naming the scene file, the
// entity, the component and the field, so the run stops with a clear message.
#include <string>

namespace platform {

class Component;

[[noreturn]] void failField(const Component& component, const char* field,
                            const std::string& problem);

}  // namespace platform
