#pragma once
// Which camera is shown: one rule for the drawing and for game code that needs the same
// camera (a world without a render system included).
#include <vector>

namespace platform {

class Camera;
class VirtualCamera;

// The camera that draws: the active and enabled one tagged "MainCamera", else the first one.
Camera* chooseMainCamera(const std::vector<Camera*>& cameras);
// The virtual camera that drives the main camera: the active and enabled one of highest
// priority, the one activated last on a tie. Null when there is none.
VirtualCamera* chooseLiveVirtualCamera(const std::vector<VirtualCamera*>& cameras);

}  // namespace platform
