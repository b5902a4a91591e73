/*
 * Looks up members by name with a linear scan and names a value's declared type from its variant
 * index.
 */
#include "platform/storage/nrbf_object.h"

namespace platform::nrbf {

const Member* ClassObject::find(std::string_view name) const {
    for (const Member& m : members)
        if (m.name == name) return &m;
    return nullptr;
}

std::string_view typeName(const Value& value) {
    static constexpr std::string_view kNames[] = {"Int32",   "Single",   "Boolean", "Boolean[]",
                                                  "Int32[]", "Single[]", "String[]"};
    // Adding an alternative to Value without a name here stops the build; a changed order does
    // not.
    static_assert(std::size(kNames) == std::variant_size_v<Value>);
    return kNames[value.index()];
}

}  // namespace platform::nrbf
