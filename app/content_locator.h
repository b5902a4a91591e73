#pragma once
#include <string>

namespace quimby {

// The content folder: --content, else $QUIMBY_CONTENT_DIR, else the folder installed beside
// the executable, else the source tree's content/ (for builds run from the source tree).
std::string locateContent(const std::string& fromCommandLine, const char* argv0);

}  // namespace quimby
