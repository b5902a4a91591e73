#pragma once
// The catalogue of every registered component for content authors: fields with their types and
// ranges, and the operations animations and buttons may call.
#include <iosfwd>

namespace platform {

// Plain text, one component a block, sorted by name.
void printComponentCatalogue(std::ostream& out);
// The same as one JSON document: {"components": [{"name", "executionOrder", "fields": [{"name",
// "type", "range"?}], "operations": [{"name", "argument"?}]}]}.
void printComponentCatalogueJson(std::ostream& out);

}  // namespace platform
