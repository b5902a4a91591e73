#pragma once
// The result screen's achievement check, at the end of every step of its tally: each
// collection achievement that holds is reported complete (again, if it was before), each
// followed by the platinum update. Nothing at all unless signed in to the games service.
#include <string>
#include <vector>

namespace platform {
class World;
}  // namespace platform

namespace quimby {

class gameMANAGEMENT;

namespace logros {

// The settings names of the achievements that hold for these counts, in reporting order.
std::vector<std::string> cumplidos(const gameMANAGEMENT& gm);

// Reports them through the world's games service.
void revisaLogros(platform::World& world, gameMANAGEMENT& gm);

}  // namespace logros
}  // namespace quimby
