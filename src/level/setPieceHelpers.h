#pragma once
// Small lookups the scripted set pieces share: the follow camera's noise, the game manager, a
// clip of a list played on a source, and the games-service report with its platinum update.
#include <cstddef>
#include <string>
#include <vector>

#include "platform/audio/audio_clip.h"
#include "platform/core/ref.h"

namespace platform {
class AudioSource;
class CameraNoise;
class Collider;
class World;
}  // namespace platform

namespace quimby {

class gameMANAGEMENT;

namespace setpieces {

// The noise settings of the scene's follow camera; empty when the scene has none.
platform::Ref<platform::CameraNoise> followCameraNoise(platform::World& world);
// The surviving game manager, or the scene's own when none survives.
platform::Ref<gameMANAGEMENT> findGameManager(platform::World& world);
// True for the hero's body.
bool isHero(const platform::Collider& other);
// Plays clips[index] as a one-shot on the source; nothing when either is missing.
void playClip(platform::AudioSource* source, const std::vector<platform::ClipPtr>& clips,
              std::size_t index);
// Reports an achievement complete when signed in, then runs the manager's platinum update.
void reportAchievement(platform::World& world, gameMANAGEMENT* manager, const std::string& setting);

}  // namespace setpieces
}  // namespace quimby
