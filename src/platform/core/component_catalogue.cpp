/*
 * Walks the component registry and prints each type with its fields and operations, once as
 * indented text and once as JSON. Both functions only read the registry and take its order of
 * types as it comes, so the two outputs list components alike.
 */
#include "platform/core/component_catalogue.h"

#include <ostream>

#include "platform/core/registry.h"

namespace platform {

void printComponentCatalogue(std::ostream& out) {
    for (const TypeInfo* type : ComponentRegistry::instance().all()) {
        out << type->name;
        // Only an order other than 0 is shown, which keeps the ordinary case short.
        if (type->executionOrder != 0) out << "  (execution order " << type->executionOrder << ")";
        out << "\n";
        for (const FieldInfo& f : type->fields) {
            out << "  " << f.name << ": " << f.typeName;
            if (!f.range.empty()) out << ", " << f.range;
            out << "\n";
        }
        // An operation without an argument type prints as "name()".
        for (const OperationInfo& o : type->operations)
            out << "  " << o.name << "(" << o.argumentType << ")\n";
        out << "\n";
    }
}

void printComponentCatalogueJson(std::ostream& out) {
    nlohmann::json components = nlohmann::json::array();
    for (const TypeInfo* type : ComponentRegistry::instance().all()) {
        nlohmann::json fields = nlohmann::json::array();
        for (const FieldInfo& f : type->fields) {
            nlohmann::json field = {{"name", f.name}, {"type", f.typeName}};
            // The key is left out when there is no range, so readers must test for it; "argument"
            // below works the same way. In contrast, executionOrder is written even when it is 0.
            if (!f.range.empty()) field["range"] = f.range;
            fields.push_back(field);
        }
        nlohmann::json operations = nlohmann::json::array();
        for (const OperationInfo& o : type->operations) {
            nlohmann::json op = {{"name", o.name}};
            if (!o.argumentType.empty()) op["argument"] = o.argumentType;
            operations.push_back(op);
        }
        components.push_back({{"name", type->name},
                              {"executionOrder", type->executionOrder},
                              {"fields", fields},
                              {"operations", operations}});
    }
    // The whole document is built in memory before this one write, indented by two spaces.
    out << nlohmann::json{{"components", components}}.dump(2) << "\n";
}

}  // namespace platform
