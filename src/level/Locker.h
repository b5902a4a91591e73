#pragma once
// A barrier held shut by locks. When its key is taken the locks play their opening, the
// explosion sounds 0.6 s later and the barrier goes half a second after that.
#include <vector>

#include "platform/core/component.h"
#include "platform/core/ref.h"

namespace platform {
class Animator;
class AudioSource;
}  // namespace platform

namespace quimby {

class Key;

class Locker : public platform::Component {
  public:
    static constexpr double kLocksOpen = 0.6;       // from the key's taking to the explosion
    static constexpr double kBarrierLinger = 0.5;   // from the explosion to the barrier's end
    static constexpr const char* kAbrir = "abrir";  // the locks' animation flag

    // Content.
    std::vector<platform::Ref<platform::Animator>> cerradura;  // the locks
    platform::Ref<Key> key;
    // Best on an entity of its own that outlives the barrier; the barrier's own otherwise.
    platform::Ref<platform::AudioSource> explosion;

    // State.
    bool explosionReproducida = false;  // the opening has begun

    void start() override;
    void update() override;

    // Called 0.6 s after the key was taken.
    void AbrirCerraduras();
};

}  // namespace quimby
