#include "platform/audio/clip_cache.h"

#include <filesystem>

#include "platform/audio/audio_error.h"
#include "platform/audio/clip_worker.h"
#include "platform/audio/definition_text.h"
#include "platform/audio/music_render.h"
#include "platform/audio/sound_synth.h"
#include "platform/audio/tune_cache.h"

namespace platform {
namespace {

// "sounds/../sounds/jump.sfx" and "sounds/jump.sfx" are the same clip.
std::string cacheKey(const std::string& path) {
    return std::filesystem::path(path).lexically_normal().generic_string();
}

}  // namespace

ClipPtr loadClipFile(const std::string& path, const std::string& shownName) {
    const std::string& name = shownName.empty() ? path : shownName;
    std::string extension = std::filesystem::path(path).extension().string();
    if (extension != ".sfx" && extension != ".music")
        throw AudioError(name, 0, "not a sound (.sfx) or music (.music) file");
    std::string text;
    try {
        text = readDefinitionFile(path);
    } catch (const AudioError& e) {
        throw AudioError(name, 0, e.problem());
    }
    if (extension == ".sfx") {
        // Checked now; made on the clip worker from now on, ahead of any tune: a few
        // milliseconds, so it is there by the time the game plays it.
        SoundDefinition sound = parseSoundDefinition(text, name);
        auto job = std::make_shared<ClipJob>();
        job->length = soundLength(sound);
        job->first = true;
        job->make = [sound, name](const AudioClip& self) {
            self.samples = renderSound(sound, name).samples;
        };
        auto clip = std::make_shared<AudioClip>();
        clip->name = name;
        clip->job = std::move(job);
        ClipWorker::instance().request(clip);
        return clip;
    }
    // Parsed now, so that a bad tune is a load error; made on the clip worker when first
    // played, from the disk cache when it holds this very tune.
    MusicDefinition music = parseMusicDefinition(text, name);
    auto job = std::make_shared<ClipJob>();
    job->length = musicLength(music);
    job->make = [music = std::move(music), name,
                 entry = tuneCacheEntry(tuneCacheFolder(), text)](const AudioClip& self) {
        const std::size_t length = musicLength(music), loopStart = musicLoopStart(music);
        if (readCachedTune(entry, length, loopStart, self.samples)) {
            self.loopStart = loopStart;
            return;
        }
        AudioClip made = renderMusic(music, name);
        countSynthesizedTune();
        writeCachedTune(entry, made.loopStart, made.samples);
        self.samples = std::move(made.samples);
        self.loopStart = made.loopStart;
    };
    auto clip = std::make_shared<AudioClip>();
    clip->name = name;
    clip->job = std::move(job);
    return clip;
}

ClipPtr ClipCache::get(const std::string& path, const std::string& shownName) {
    std::string key = cacheKey(path);
    if (auto it = clips_.find(key); it != clips_.end()) return it->second;
    ClipPtr clip = loadClipFile(path, shownName);
    clips_.emplace(std::move(key), clip);
    return clip;
}

bool ClipCache::contains(const std::string& path) const {
    return clips_.count(cacheKey(path)) > 0;
}

}  // namespace platform
