/*
 * Picks one camera from a list in a single pass, skipping those not active and enabled, and
 * returns null when none remains.
 */
#include "platform/render/camera_choice.h"

#include "platform/core/entity.h"
#include "platform/render/camera.h"
#include "platform/render/virtual_camera.h"

namespace platform {

Camera* chooseMainCamera(const std::vector<Camera*>& cameras) {
    Camera* first = nullptr;
    for (Camera* c : cameras) {
        if (!c->isActiveAndEnabled()) continue;
        if (c->entity().compareTag("MainCamera")) return c;
        // Kept only as a fallback, since a tagged camera may still follow.
        if (!first) first = c;
    }
    return first;
}

VirtualCamera* chooseLiveVirtualCamera(const std::vector<VirtualCamera*>& cameras) {
    VirtualCamera* best = nullptr;
    for (VirtualCamera* v : cameras) {
        if (!v->isActiveAndEnabled()) continue;
        // Both comparisons are strict, so on a full tie the earlier entry stays.
        if (!best || v->priority > best->priority ||
            (v->priority == best->priority && v->activation() > best->activation()))
            best = v;
    }
    return best;
}

}  // namespace platform
