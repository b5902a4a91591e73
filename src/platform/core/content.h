#pragma once
// The content folder: safe path resolution, parsed JSON documents, the build index table,
// the layer names and a cache for the assets of every module.
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <utility>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "platform/core/content_error.h"

namespace platform {

struct BuildEntry {
    std::string name;
    std::string file;
    // A row kept for a scene still to be made: it holds its build index (and so its music)
    // and cannot be loaded; looking its name up finds nothing.
    bool reserved = false;
};

class Content {
  public:
    explicit Content(std::filesystem::path root);

    const std::filesystem::path& root() const { return root_; }

    // A content-relative path as a real path. Absolute paths, ".." and links that leave the
    // content folder are content errors.
    std::filesystem::path resolve(std::string_view relative,
                                  const ContentLocation& where = {}) const;
    bool exists(std::string_view relative) const;
    // A parsed JSON (or Tiled .tmj) document, read once and kept.
    std::shared_ptr<const nlohmann::json> document(std::string_view relative,
                                                   const ContentLocation& where = {});
    // A JSON file anywhere (a file named on the command line).
    static nlohmann::json readJsonFile(const std::filesystem::path& path,
                                       const std::string& shownName);

    // content/build.json: scene names and files by build index, reserved rows included.
    const std::vector<BuildEntry>& buildTable();
    // The build index of a scene that can be loaded; -1 for an unknown name or a reserved row.
    int buildIndexOf(std::string_view sceneName);
    // content/layers.json "layers": layer names by index ("Default" is 0).
    int layerIndex(std::string_view name, const ContentLocation& where = {});
    const std::vector<std::string>& layerNames();
    const nlohmann::json& layersDocument();

    // Cache for other modules' assets, keyed by type and path.
    template <class A>
    std::shared_ptr<A> cached(const std::string& key,
                              const std::function<std::shared_ptr<A>()>& make) {
        auto k = std::make_pair(std::type_index(typeid(A)), key);
        if (auto it = assets_.find(k); it != assets_.end())
            return std::static_pointer_cast<A>(std::const_pointer_cast<void>(it->second));
        std::shared_ptr<A> made = make();
        assets_[k] = made;
        return made;
    }

  private:
    void loadLayers();

    std::filesystem::path root_;
    std::map<std::string, std::shared_ptr<const nlohmann::json>, std::less<>> documents_;
    std::vector<BuildEntry> build_;
    bool buildLoaded_ = false;
    std::vector<std::string> layers_;
    std::shared_ptr<const nlohmann::json> layersDoc_;  // null while there is no layers.json
    bool layersLoaded_ = false;
    std::map<std::pair<std::type_index, std::string>, std::shared_ptr<const void>> assets_;
};

}  // namespace platform
