#pragma once
// Clips by file path: each sound (.sfx) or tune (.music) file is read and synthesized the
// first time it is asked for and shared afterwards.
#include <cstddef>
#include <string>
#include <unordered_map>

#include "platform/audio/audio_clip.h"

namespace platform {

// Reads and checks one file, by its extension, and leaves its synthesis to the clip worker (a
// sound at once, a tune when first played). Throws AudioError (file, line, problem).
// `shownName` names the clip and the file in messages (a content-relative path, say);
// empty means the path itself.
ClipPtr loadClipFile(const std::string& path, const std::string& shownName = {});

class ClipCache {
  public:
    // The clip of the file; throws AudioError when the file is missing or bad (and keeps
    // nothing, so a fixed file loads on the next try).
    ClipPtr get(const std::string& path, const std::string& shownName = {});

    bool contains(const std::string& path) const;
    std::size_t size() const { return clips_.size(); }
    void clear() { clips_.clear(); }

  private:
    std::unordered_map<std::string, ClipPtr> clips_;
};

}  // namespace platform
