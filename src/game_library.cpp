// Anchor of the game library: the components live in the subsystem folders beside it.
namespace quimby {
const char* gameLibraryName() {
    return "quimby-game";
}
}  // namespace quimby
