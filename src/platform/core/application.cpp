/*
 * Holds the one Application object and the list of system installers. Modules register first;
 * installSystems then runs what is registered by that moment on the given world, so later
 * registrations miss that world.
 */
#include "platform/core/application.h"

#include <algorithm>

namespace platform {

namespace {
struct Installer {
    std::string name;
    int order;
    SystemInstaller install;
};
// A function-local static is built on first use, so registering during static initialisation works
// in whatever order source files are initialised.
std::vector<Installer>& installers() {
    static std::vector<Installer> list;
    return list;
}
}  // namespace

Application& application() {
    static Application app;
    return app;
}

bool registerSystemInstaller(const char* name, int order, SystemInstaller installer) {
    installers().push_back({name, order, std::move(installer)});
    return true;
}

void installSystems(World& world, const RunSettings& settings) {
    // Sorts a copy, so installedSystemNames keeps registration order; equal orders also run in
    // registration order.
    auto list = installers();
    std::stable_sort(list.begin(), list.end(),
                     [](const Installer& a, const Installer& b) { return a.order < b.order; });
    for (const auto& i : list) i.install(world, settings);
}

std::vector<std::string> installedSystemNames() {
    std::vector<std::string> names;
    for (const auto& i : installers()) names.push_back(i.name);
    return names;
}

}  // namespace platform
