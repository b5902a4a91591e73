/*
 * Picks the content folder: the caller's argument or the environment variable is returned as
 * given, without a look inside, while guessed places must hold a build.json.
 */
#include "content_locator.h"

#include <cstdlib>
#include <filesystem>

namespace quimby {

namespace fs = std::filesystem;

std::string locateContent(const std::string& fromCommandLine, const char* argv0) {
    if (!fromCommandLine.empty()) return fromCommandLine;
    if (const char* env = std::getenv("QUIMBY_CONTENT_DIR"); env && *env) return env;
    std::error_code ec;
    fs::path exe = fs::canonical("/proc/self/exe", ec);
    // With neither /proc nor argv0, dir stays empty and the candidates become relative.
    if (ec && argv0) exe = fs::absolute(argv0, ec);
    fs::path dir = exe.parent_path();
    for (const fs::path& candidate : {dir / "content", dir / "../share/quimby/content",
                                      dir / "../../content", fs::path("content")})
        if (fs::is_regular_file(candidate / "build.json", ec))
            return fs::weakly_canonical(candidate, ec).string();
    return "content";
}

}  // namespace quimby
