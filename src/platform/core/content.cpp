/*
 * Maps content-relative names to files below one root folder and keeps what it has parsed. Paths
 * given by content go through resolve, document caches the parsed JSON by name, and the build
 * table and layer names are loaded from such documents on first use. Problems are thrown as
 * ContentError with the location the caller passed in.
 */
#include "platform/core/content.h"

#include <nlohmann/json.hpp>

#include <fstream>
#include <sstream>

namespace platform {

namespace fs = std::filesystem;

Content::Content(fs::path root) {
    std::error_code ec;
    // The root is made absolute with links resolved, because resolve compares it element by
    // element with paths treated the same way.
    root_ = fs::weakly_canonical(fs::absolute(root), ec);
    if (ec || !fs::is_directory(root_))
        throw ContentError("content folder '" + root.string() + "' does not exist");
}

// Gives a full path without checking that the file exists; document and exists do that.
fs::path Content::resolve(std::string_view relative, const ContentLocation& where) const {
    fs::path rel(relative);
    if (relative.empty()) throwContentError(where, "empty content path");
    if (rel.is_absolute())
        throwContentError(where, "content path '" + std::string(relative) +
                                     "' must be relative to the content folder");
    // Any ".." element is refused, even in "a/../b.json", which would stay inside the folder.
    for (const auto& part : rel)
        if (part == "..")
            throwContentError(
                where, "content path '" + std::string(relative) + "' leaves the content folder");
    std::error_code ec;
    // Follows links in the part of the path that exists, so a link pointing elsewhere shows its
    // real target to the check below. The weak form also accepts a file that is not there.
    fs::path full = fs::weakly_canonical(root_ / rel, ec);
    if (ec) throwContentError(where, "cannot resolve content path '" + std::string(relative) + "'");
    // Compares whole path elements, not characters: with root /data/content, the path
    // /data/content2/a differs at "content2" and is refused, though the root is a prefix of its
    // text.
    auto [rootEnd, fullIt] = std::mismatch(root_.begin(), root_.end(), full.begin(), full.end());
    if (rootEnd != root_.end())
        throwContentError(where,
                          "content path '" + std::string(relative) + "' leaves the content folder");
    return full;
}

// A path that resolve refuses counts as not existing, and so does a folder.
bool Content::exists(std::string_view relative) const {
    try {
        return fs::is_regular_file(resolve(relative));
    } catch (const ContentError&) {
        return false;
    }
}

nlohmann::json Content::readJsonFile(const fs::path& path, const std::string& shownName) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw ContentError(shownName + ": cannot open file");
    std::stringstream buffer;
    buffer << in.rdbuf();
    if (in.bad()) throw ContentError(shownName + ": cannot read file");
    try {
        return nlohmann::json::parse(buffer.str());
    } catch (const nlohmann::json::exception& e) {  // a syntax error, or a number like 1e999
        throw ContentError(shownName + ": malformed JSON: " + e.what());
    }
}

// The cache key is the text as given, so two spellings of one path are parsed separately. A
// failure throws before anything is stored, and a later call tries again. The caller shares
// ownership with the cache.
std::shared_ptr<const nlohmann::json> Content::document(std::string_view relative,
                                                        const ContentLocation& where) {
    if (auto it = documents_.find(relative); it != documents_.end()) return it->second;
    fs::path full = resolve(relative, where);
    if (fs::is_directory(full))
        throwContentError(where, "'" + std::string(relative) + "' is a folder, not a file");
    if (!fs::is_regular_file(full))
        throwContentError(where, "content file '" + std::string(relative) + "' does not exist");
    auto doc = std::make_shared<const nlohmann::json>(readJsonFile(full, std::string(relative)));
    documents_.emplace(std::string(relative), doc);
    return doc;
}

// The position of a row is its build index, so each row has to add exactly one entry. Without
// build.json the table is empty, and the file is not looked for again.
const std::vector<BuildEntry>& Content::buildTable() {
    if (buildLoaded_) return build_;
    buildLoaded_ = true;
    const std::string file = "build.json";
    if (!exists(file)) return build_;
    auto doc = document(file);
    ContentLocation where{file, "", "", "scenes"};
    if (!doc->is_object() || !doc->contains("scenes") || !(*doc)["scenes"].is_array())
        throwContentError(where, "expected an object with a \"scenes\" array");
    for (const auto& s : (*doc)["scenes"]) {
        if (!s.is_object() || !s.contains("name") || !s["name"].is_string())
            throwContentError(where, "every scene needs a \"name\" and a \"file\" string");
        if (s.contains("reserved")) {
            // Each earlier row added one entry, so build_.size() is the index of the row being
            // read: after two rows the message says "scenes[2]".
            ContentLocation at{file, "", "", "scenes[" + std::to_string(build_.size()) + "]"};
            // The key must hold true when present; "reserved": false is refused too.
            if (s["reserved"] != true || s.contains("file"))
                throwContentError(at,
                                  "a reserved row is {\"name\": ..., \"reserved\": true}, "
                                  "with no file");
            build_.push_back(BuildEntry{s["name"].get<std::string>(), "", true});
            continue;
        }
        if (!s.contains("file") || !s["file"].is_string())
            throwContentError(where, "every scene needs a \"name\" and a \"file\" string");
        BuildEntry entry{s["name"].get<std::string>(), s["file"].get<std::string>()};
        // A folder here would only show when the scene is loaded, long after start.
        ContentLocation at{file, "", "", "scenes[" + std::to_string(build_.size()) + "].file"};
        std::error_code ec;
        // An empty name is left out because root_ joined with it is the content folder itself. A
        // file that does not exist passes here and is not reported by this function.
        if (!entry.file.empty() && fs::path(entry.file).is_relative() &&
            fs::is_directory(root_ / entry.file, ec))
            throwContentError(at, "'" + entry.file + "' is a folder; name the scene's file");
        build_.push_back(std::move(entry));
    }
    return build_;
}

// With duplicate names the first loadable row wins.
int Content::buildIndexOf(std::string_view sceneName) {
    const auto& table = buildTable();
    for (std::size_t i = 0; i < table.size(); ++i)
        if (table[i].name == sceneName && !table[i].reserved) return static_cast<int>(i);
    return -1;
}

void Content::loadLayers() {
    if (layersLoaded_) return;
    layersLoaded_ = true;
    // The single "Default" layer stands only while there is no layers.json; a file replaces the
    // list completely.
    layers_ = {"Default"};
    const std::string file = "layers.json";
    if (!exists(file)) return;
    layersDoc_ = document(file);
    const nlohmann::json& doc = *layersDoc_;
    ContentLocation where{file, "", "", "layers"};
    if (!doc.is_object() || !doc.contains("layers") || !doc["layers"].is_array())
        throwContentError(where, "expected an object with a \"layers\" array of names");
    layers_.clear();
    for (const auto& l : doc["layers"]) {
        if (!l.is_string()) throwContentError(where, "layer names must be strings");
        layers_.push_back(l.get<std::string>());
    }
    // A valid list therefore gives layer indexes from 0 to 31.
    if (layers_.empty() || layers_.size() > 32)
        throwContentError(where, "between 1 and 32 layers are allowed");
}

const std::vector<std::string>& Content::layerNames() {
    loadLayers();
    return layers_;
}

const nlohmann::json& Content::layersDocument() {
    // A JSON null returned when there is no layers.json, static so that the reference stays valid.
    static const nlohmann::json none;
    loadLayers();
    return layersDoc_ ? *layersDoc_ : none;
}

// An unknown name throws instead of giving -1 as buildIndexOf does; a repeated name gives its
// lowest index.
int Content::layerIndex(std::string_view name, const ContentLocation& where) {
    const auto& names = layerNames();
    for (std::size_t i = 0; i < names.size(); ++i)
        if (names[i] == name) return static_cast<int>(i);
    throwContentError(where, "unknown layer '" + std::string(name) + "'");
}

}  // namespace platform
