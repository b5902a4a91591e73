/*
 * Builds the text of content errors and throws them.
 */
#include "platform/core/content_error.h"

namespace platform {

// Empty parts are skipped: file "layers.json" with field "layers" gives "layers.json: field
// 'layers': " and the problem.
std::string ContentLocation::describe(const std::string& problem) const {
    std::string text = file.empty() ? std::string("content") : file;
    if (!entity.empty()) text += ": entity '" + entity + "'";
    if (!component.empty()) text += ": component '" + component + "'";
    if (!field.empty()) text += ": field '" + field + "'";
    return text + ": " + problem;
}

void throwContentError(const ContentLocation& where, const std::string& problem) {
    throw ContentError(where.describe(problem));
}

}  // namespace platform
