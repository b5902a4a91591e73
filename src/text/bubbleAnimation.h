#pragma once
// The animation states the speech bubbles' controllers must have.
namespace quimby::bubbleAnimation {
inline constexpr const char* kMini = "miniBocadillo";                  // small bubble pops up
inline constexpr const char* kMiniVuelve = "miniBocadilloVuelve";      // small bubble closes
inline constexpr const char* kGrande = "animBocadilloGrande";          // large bubble opens
inline constexpr const char* kGrandeVuelve = "bocadilloGrandeVuelve";  // large bubble closes
}  // namespace quimby::bubbleAnimation
