#pragma once
// What a widget does when it is clicked or changed: a list of calls, each an operation called
// by name on a target entity (every component of it that has the operation) or on one
// component, or a field set by name. In content:
//   {"target": "menu", "operation": "LoadAMenu", "argument": 2}
//   {"target": "musicSource", "field": "AudioSource.volume"}
// Without "argument" a call passes the widget's own value (a slider's float, a toggle's bool;
// nothing for a button).
#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/entity.h"
#include "platform/core/field_codec_fwd.h"
#include "platform/core/operation_argument.h"

namespace platform {

struct UiCall {
    Ref<Entity> target;
    Ref<Component> component;  // set when the target id named a component
    std::string operation;     // the operation to call, or
    std::string field;         // "Type.field" to set
    bool hasArgument = false;
    OperationArgument argument;
    bool componentTarget = false;  // the call goes to `component` alone
};

// Runs the calls in order. `value` is passed to calls without their own argument. Problems
// (a destroyed target, an operation or field that is gone) are logged naming `source`.
void invokeCalls(const std::vector<UiCall>& calls, const OperationArgument& value,
                 const Component& source, const char* listName);

// Builds a call in code (tests, game code).
UiCall operationCall(Entity& target, std::string operation);
UiCall operationCall(Entity& target, std::string operation, OperationArgument argument);

template <>
struct FieldCodec<UiCall> {
    static const char* typeName() { return "widget call"; }
    static void load(const nlohmann::json& v, UiCall& out, LoadContext& ctx);
    static nlohmann::json save(const UiCall& call);
};

}  // namespace platform
