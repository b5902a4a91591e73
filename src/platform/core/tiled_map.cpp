/*
 * Converts a parsed Tiled map into a scene document whose entities come from its tile layers and
 * objects. readTiledMap checks the header, gathers the tiles of all tilesets into one table, then
 * walks the layers recursively and adds entities in document order. A MapContext goes along
 * through the helpers with the file name for errors, the tile size for unit conversion and the
 * running layer offset. Tile cells are returned beside the document, and tiledMapToScene puts them
 * into it for callers that want a single JSON value.
 */
#include "platform/core/tiled_map.h"

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <vector>

#include "platform/core/content_error.h"
#include "platform/core/field_codec.h"
#include "platform/core/registry.h"
#include "platform/core/tilemap.h"

namespace platform {

namespace {

namespace fs = std::filesystem;

// State shared by the helpers of one conversion. The lookup is held by reference, so the context
// must not outlive the caller's function object.
struct MapContext {
    std::string file;
    const DocumentLookup& lookup;
    int tileWidth = 1;
    int tileHeight = 1;
    // Map height in tiles; it turns Tiled's downward y axis into an upward one.
    int rows = 0;
    // Tiled's layer offsets (pixels, y down), summed through the groups around the layer.
    double offsetX = 0;
    double offsetY = 0;

    [[noreturn]] void fail(const std::string& entity, const std::string& problem) const {
        throwContentError(ContentLocation{file, entity, "", ""}, problem);
    }
    [[noreturn]] void fail(const std::string& entity, const std::string& field,
                           const std::string& problem) const {
        throwContentError(ContentLocation{file, entity, "", field}, problem);
    }
    // Tiled paths are relative to the file that names them; ours are relative to the content.
    std::string contentPath(const std::string& relativeTo, const std::string& path,
                            const std::string& entity) const {
        // From "maps/level1.json", "../templates/hero.json" becomes "templates/hero.json", while
        // "../../x.json" keeps a leading ".." and is refused. The empty test must come first,
        // because the last test dereferences begin().
        fs::path joined = (fs::path(relativeTo).parent_path() / path).lexically_normal();
        if (joined.empty() || joined.is_absolute() || *joined.begin() == "..")
            fail(entity, "path '" + path + "' leaves the content folder");
        return joined.generic_string();
    }
    // Pixels become tile units: with 16-pixel tiles and no offset, x 40 gives 2.5.
    float worldX(double px) const { return static_cast<float>((px + offsetX) / tileWidth); }
    // In a map of 10 rows with 16-pixel tiles, y 32 gives 10 - 2 = 8.
    float worldY(double py) const { return static_cast<float>(rows - (py + offsetY) / tileHeight); }
};

// Sizes and ids stay far from the int limits, so the sums and products below cannot overflow.
constexpr long long kLargestWhole = 1000000000;

int requireInt(const nlohmann::json& j, const char* key, const MapContext& m,
               const std::string& entity) {
    // The contains test must precede the j[key] reads: on a const json, operator[] with a missing
    // key is undefined.
    if (!j.is_object() || !j.contains(key) || !j[key].is_number_integer())
        m.fail(entity, std::string("missing whole number \"") + key + "\"");
    // Compared in the signedness the number is stored with. Read as signed, 18446744073709551615
    // would turn into -1 and pass the range test.
    if (j[key].is_number_unsigned()
            ? j[key].get<unsigned long long>() > static_cast<unsigned long long>(kLargestWhole)
            : j[key].get<long long>() < -kLargestWhole || j[key].get<long long>() > kLargestWhole)
        m.fail(entity, std::string("\"") + key + "\" is out of range");
    return j[key].get<int>();
}

// The typed forms of json::value(): a field of the wrong type is a content error, not a crash.
std::string optionalText(const nlohmann::json& j, const char* key, const std::string& fallback,
                         const MapContext& m, const std::string& entity) {
    // contains() is false for anything but an object, so without this test a malformed parent
    // would pass as a missing key and yield the fallback.
    if (!j.is_object()) m.fail(entity, std::string("expected an object holding \"") + key + "\"");
    if (!j.contains(key)) return fallback;
    if (!j[key].is_string()) m.fail(entity, std::string("\"") + key + "\" must be a string");
    return j[key].get<std::string>();
}

double optionalNumber(const nlohmann::json& j, const char* key, const MapContext& m,
                      const std::string& entity) {
    if (!j.is_object()) m.fail(entity, std::string("expected an object holding \"") + key + "\"");
    if (!j.contains(key)) return 0.0;
    if (!j[key].is_number()) m.fail(entity, std::string("\"") + key + "\" must be a number");
    return j[key].get<double>();
}

const nlohmann::json& optionalArray(const nlohmann::json& j, const char* key, const MapContext& m,
                                    const std::string& entity) {
    // Static, because a reference to it is returned. In the other case the result points into j,
    // which the caller must keep alive.
    static const nlohmann::json empty = nlohmann::json::array();
    if (!j.is_object()) m.fail(entity, std::string("expected an object holding \"") + key + "\"");
    if (!j.contains(key)) return empty;
    if (!j[key].is_array()) m.fail(entity, std::string("\"") + key + "\" must be an array");
    return j[key];
}

// Tiled writes colours as #AARRGGBB or #RRGGBB; ours are #RRGGBBAA.
std::string convertColor(const std::string& tiled) {
    // "#80FF0000" becomes "#FF000080": the alpha pair moves from the front to the end. Text of any
    // other shape is passed on unchanged.
    if (tiled.size() == 9 && tiled[0] == '#') return "#" + tiled.substr(3) + tiled.substr(1, 2);
    return tiled;
}

// Converts one custom property by its declared type, taking a missing type as string and a missing
// value as null. Values that fit none of the special cases are returned as they are.
nlohmann::json propertyValue(const nlohmann::json& p, const MapContext& m,
                             const std::string& entity) {
    std::string type = optionalText(p, "type", "string", m, entity);
    // Both branches yield a temporary, whose life this reference extends, so v is a copy that
    // lasts to the end of the function.
    const nlohmann::json& v = p.contains("value") ? p["value"] : nlohmann::json();
    if (type == "color" && v.is_string()) return convertColor(v.get<std::string>());
    // Matches the ids that objectEntity hands out: a reference to object 7 becomes "obj7". Tiled
    // writes 0 for no object, which becomes null.
    if (type == "object")
        return v.is_number_integer() && v.get<int>() != 0
                   ? nlohmann::json("obj" + std::to_string(v.get<int>()))
                   : nlohmann::json();
    // The path is resolved against the map's own folder; an empty one means no file and becomes
    // null.
    if (type == "file" && v.is_string())
        return v.get<std::string>().empty()
                   ? nlohmann::json()
                   : nlohmann::json(m.contentPath(m.file, v.get<std::string>(), entity));
    if (type == "string" && v.is_string()) {
        // Vectors, arrays and objects are written as JSON text in string properties.
        const std::string& s = v.get_ref<const std::string&>();
        // The first character alone decides: "[1, 2]" becomes an array, and ordinary text that
        // begins with a bracket is an error unless it parses.
        if (!s.empty() && (s[0] == '[' || s[0] == '{')) {
            try {
                return nlohmann::json::parse(s);
            } catch (const nlohmann::json::exception&) {  // a syntax error, or a number like 1e999
                m.fail(entity, "property '" + optionalText(p, "name", "", m, entity) +
                                   "' holds malformed JSON");
            }
        }
    }
    return v;
}

// Tile ids above this are not ids a tileset hands out (Tiled's own maps stay far below).
constexpr int kLargestTileId = 100000;
// Caps the recursion through nested groups, so a very deep document gives a content error instead
// of using up the stack.
constexpr int kMaxGroupDepth = 64;

// The sprite of every global tile id ("" where the tile has no image), and which ids exist.
struct TileTable {
    // The index is the global tile id itself, so unused ids need an entry too.
    nlohmann::json sprites = nlohmann::json::array();
    // Tells a tile without an image from an id that no tileset has; both have "" in sprites.
    std::vector<bool> known;
};

// An external tileset (.tsj) read through the lookup; the map itself or any other kind of
// document is refused, since its "tiles" would silently be none.
nlohmann::json externalTileset(const std::string& setFile, const MapContext& m) {
    if (!m.lookup)
        m.fail("tilesets", "source", "external tileset '" + setFile + "' cannot be read here");
    if (setFile == m.file)
        m.fail("tilesets", "source",
               "the tileset's source is this map itself; name a tileset file (.tsj)");
    std::shared_ptr<const nlohmann::json> found;
    try {
        // A null result means the document was not found; a malformed one arrives as an exception.
        found = m.lookup(setFile);
    } catch (const ContentError& e) {  // malformed: say which map names it, and where
        m.fail("tilesets", "source", e.what());
    }
    if (!found) m.fail("tilesets", "source", "external tileset '" + setFile + "' is not found");
    if (!found->is_object() || !found->contains("type") || (*found)["type"] != "tileset")
        m.fail("tilesets", "source",
               "'" + setFile + "' is not a Tiled tileset (expected \"type\": \"tileset\")");
    return *found;
}

// Merges all tilesets into one table. A tile's global id is its set's firstgid plus its local id,
// so firstgid 5 and id 2 give 7, and the ids skipped on the way are filled with "".
TileTable tilesetSprites(const nlohmann::json& map, const MapContext& m) {
    TileTable table;
    nlohmann::json& sprites = table.sprites;
    for (const auto& ts : optionalArray(map, "tilesets", m, "tilesets")) {
        int first = requireInt(ts, "firstgid", m, "tilesets");
        nlohmann::json set = ts;
        // Image paths are relative to the file that holds the tileset, so this changes to the
        // external file when there is one.
        std::string setFile = m.file;
        if (ts.contains("source")) {
            setFile =
                m.contentPath(m.file, optionalText(ts, "source", "", m, "tilesets"), "tilesets");
            set = externalTileset(setFile, m);
        }
        if (set.contains("image"))
            m.fail("tilesets", "tileset '" + optionalText(set, "name", "", m, "tilesets") +
                                   "' is one image; use a collection of images (one SVG per tile)");
        for (const auto& tile : optionalArray(set, "tiles", m, "tilesets")) {
            int gid = first + requireInt(tile, "id", m, "tilesets");
            // Two requireInt values add up to at most 2000000000, which fits an int. This limit
            // then bounds how far the tables below can grow.
            if (gid < 0 || gid > kLargestTileId) m.fail("tilesets", "tile id out of range");
            while (static_cast<int>(sprites.size()) <= gid) sprites.push_back("");
            if (table.known.size() <= static_cast<std::size_t>(gid))
                table.known.resize(static_cast<std::size_t>(gid) + 1);
            table.known[static_cast<std::size_t>(gid)] = true;
            if (tile.contains("image"))
                sprites[static_cast<std::size_t>(gid)] = m.contentPath(
                    setFile, optionalText(tile, "image", "", m, "tilesets"), "tilesets");
        }
    }
    return table;
}

// Every cell is empty (0) or a tile of one of the tilesets, flip flags aside: a tile the
// tilesets do not have would be an invisible cell that still collides.
void checkCells(const nlohmann::json& data, int columns, const TileTable& tiles,
                const std::string& layer, const MapContext& m) {
    for (std::size_t i = 0; i < data.size(); ++i) {
        const nlohmann::json& cell = data[i];
        auto where = [&] {
            // At least 1, so the divisions below are defined. With 10 columns, cell 23 is reported
            // as column 3, row 2.
            std::size_t w = static_cast<std::size_t>(std::max(columns, 1));
            return "cell " + std::to_string(i) + " (column " + std::to_string(i % w) + ", row " +
                   std::to_string(i / w) + ")";
        };
        // The 32-bit ceiling leaves room for the flip flags in the top bits and guarantees that
        // layerCells can read the value as a signed 64-bit number.
        if (!cell.is_number_integer() ||
            (cell.is_number_unsigned() ? cell.get<unsigned long long>() > 0xFFFFFFFFull
                                       : cell.get<long long>() < 0))
            m.fail(layer, "data", where() + " must be a tile id, a whole number from 0");
        // The mask removes the flip flags, so a mirrored tile is looked up under its plain id.
        std::uint64_t gid = cell.get<std::uint64_t>() & Tilemap::kGidMask;
        if (gid != 0 && (gid >= tiles.known.size() || !tiles.known[gid]))
            m.fail(layer, "data",
                   where() + " holds tile id " + std::to_string(gid) +
                       ", which no tileset of the map has");
    }
}

// Returns the first string property with this name. One whose value has another type is passed
// over, so it can end in the fallback rather than an error.
std::string layerProperty(const nlohmann::json& layer, const std::string& name,
                          const std::string& fallback, const MapContext& m,
                          const std::string& entity) {
    for (const auto& p : optionalArray(layer, "properties", m, entity))
        if (optionalText(p, "name", "", m, entity) == name && p.contains("value") &&
            p["value"].is_string())
            return p["value"].get<std::string>();
    return fallback;
}

// The cells as Tiled writes them: global tile ids, flip flags in the top bits (checkCells has
// made sure each is a whole number that fits).
std::vector<std::int64_t> layerCells(const nlohmann::json& data) {
    // 64-bit, because a flagged id such as 2147483649 (0x80000001) does not fit an int.
    std::vector<std::int64_t> cells(data.size());
    for (std::size_t i = 0; i < cells.size(); ++i) cells[i] = data[i].get<std::int64_t>();
    return cells;
}

// Builds one entity for a tile layer from its size, tiles and custom properties. The cells are
// checked here but left out of the result; readTiledMap carries them separately.
nlohmann::json tileLayer(const nlohmann::json& layer, const TileTable& tiles, int order,
                         const MapContext& m) {
    std::string name = optionalText(layer, "name", "tiles", m, "layers");
    int w = requireInt(layer, "width", m, name), h = requireInt(layer, "height", m, name);
    if (w < 0 || h < 0) m.fail(name, "\"width\" and \"height\" must not be negative");
    if (!layer.contains("data") || !layer["data"].is_array())
        m.fail(name,
               "tile layers must be stored as a JSON array (CSV or base64 without compression is "
               "not read)");
    const auto& data = layer["data"];
    // Multiplied as size_t, since two sizes that are each in range can overflow an int.
    if (data.size() != static_cast<std::size_t>(w) * static_cast<std::size_t>(h))
        m.fail(name, "tile data holds " + std::to_string(data.size()) + " cells, expected " +
                         std::to_string(static_cast<std::size_t>(w) * static_cast<std::size_t>(h)));
    checkCells(data, w, tiles, name, m);
    std::string collision = layerProperty(layer, "collision", "solid", m, name);
    if (collision != "solid" && collision != "oneway" && collision != "none")
        m.fail(name, "property 'collision' must be solid, oneway or none");
    nlohmann::json tilemap = {
        {"type", "Tilemap"},
        {"columns", w},
        {"rows", h},
        {"tileset", tiles.sprites},
        {"collision", collision},
        {"order", order},
        {"sortingLayer", layerProperty(layer, "sortingLayer", "Default", m, name)}};
    // The Tilemap must stay the first component, because tiledMapToScene writes the cells into
    // components[0].
    nlohmann::json components = nlohmann::json::array({tilemap});
    // The renderer and collider are added only when their types are registered, so the scene does
    // not name a component this program lacks.
    auto& registry = ComponentRegistry::instance();
    if (registry.find("TilemapRenderer")) components.push_back({{"type", "TilemapRenderer"}});
    if (collision != "none" && registry.find("TilemapCollider"))
        components.push_back({{"type", "TilemapCollider"}});
    // worldY(0) is the layer's top edge, and taking off h rows gives its bottom edge. A 10-row
    // layer without offset in a 10-row map lands at y 0.
    nlohmann::json entity = {
        {"name", name}, {"position", {m.worldX(0), m.worldY(0) - h}}, {"components", components}};
    if (layer.contains("visible") && layer["visible"].is_boolean() && !layer["visible"].get<bool>())
        entity["active"] = false;
    std::string layerName = layerProperty(layer, "layer", "", m, name);
    if (!layerName.empty()) entity["layer"] = layerName;
    return entity;
}

// Looks at the template's own components, not those of its children. Without a lookup, or when the
// template is not found, the answer is false, and objectEntity then leaves out the size or points
// taken from the drawn shape.
bool templateHasComponent(const std::string& templatePath, const std::string& type,
                          const MapContext& m) {
    if (!m.lookup) return false;
    auto doc = m.lookup(templatePath);
    if (!doc || !doc->is_object() || !doc->contains("components")) return false;
    for (const auto& c : (*doc)["components"])
        if (c.is_object() && c.contains("type") && c["type"] == type) return true;
    return false;
}

// Turns one map object into an entity: custom properties become entity keys or component
// overrides, and the drawn shape gives the position and, where the template has a fitting
// collider, its size or points.
nlohmann::json objectEntity(const nlohmann::json& obj, const MapContext& m) {
    int id = requireInt(obj, "id", m, "object");
    std::string name = optionalText(obj, "name", "", m, "object " + std::to_string(id));
    // Gives errors something to name when the object itself has no name.
    std::string label = name.empty() ? "object " + std::to_string(id) : name;
    // "type" wins over "class", and a "template" property below replaces either one. A template
    // property that is not a string clears the path.
    std::string templatePath =
        optionalText(obj, "type", optionalText(obj, "class", "", m, label), m, label);
    nlohmann::json entity = {{"id", "obj" + std::to_string(id)}};
    nlohmann::json overrides = nlohmann::json::object();
    for (const auto& p : optionalArray(obj, "properties", m, label)) {
        std::string key = optionalText(p, "name", "", m, label);
        nlohmann::json value = propertyValue(p, m, label);
        if (key == "template") {
            templatePath = value.is_string() ? value.get<std::string>() : "";
        } else if (key == "tag" || key == "layer" || key == "active" || key == "rotation" ||
                   key == "scale") {
            entity[key] = value;
        } else if (std::size_t dot = key.rfind('.'); dot != std::string::npos && dot > 0) {
            // Split at the last dot, so "Game.Hero.speed" sets field "speed" of component
            // "Game.Hero". The dot > 0 test refuses a name with nothing before the dot.
            overrides[key.substr(0, dot)][key.substr(dot + 1)] = value;
        } else {
            m.fail(label, "property '" + key +
                              "' must be named Component.field (or template, tag, layer, active)");
        }
    }
    double x = optionalNumber(obj, "x", m, label), y = optionalNumber(obj, "y", m, label);
    double w = optionalNumber(obj, "width", m, label), h = optionalNumber(obj, "height", m, label);
    bool isTileObject = obj.contains("gid");
    // Tiled anchors tile objects at their bottom edge and other objects at their top. With y 64
    // and height 32 the centre is at 48 for a tile object and at 80 for a rectangle.
    double cy = isTileObject ? y - h / 2 : y + h / 2;
    // These keep their own origin instead of the centre of a box, since polygon points are given
    // relative to that origin.
    bool isShape = obj.contains("polygon") || obj.contains("point") || obj.contains("polyline");
    Vec2 position =
        isShape ? Vec2{m.worldX(x), m.worldY(y)} : Vec2{m.worldX(x + w / 2), m.worldY(cy)};
    entity["position"] = {position.x, position.y};
    if (!name.empty()) entity["name"] = name;
    if (!templatePath.empty()) {
        entity["template"] = templatePath;
        // In tile units: a 48 by 32 pixel object on 16-pixel tiles is 3 by 2.
        Vec2 size{static_cast<float>(w / m.tileWidth), static_cast<float>(h / m.tileHeight)};
        // A size set by a property on the object is kept; the drawn size fills in when there is
        // none.
        if (!isShape && w > 0 && h > 0 && templateHasComponent(templatePath, "BoxCollider", m) &&
            !(overrides.contains("BoxCollider") && overrides["BoxCollider"].contains("size")))
            overrides["BoxCollider"]["size"] = {size.x, size.y};
        // Points are relative to the object, so y is negated but not shifted by the map height:
        // (16, 32) on 16-pixel tiles becomes (1, -2). They replace any points given as a property.
        if (obj.contains("polygon") && templateHasComponent(templatePath, "PolygonCollider", m)) {
            nlohmann::json points = nlohmann::json::array();
            for (const auto& p : optionalArray(obj, "polygon", m, label))
                points.push_back({optionalNumber(p, "x", m, label) / m.tileWidth,
                                  -optionalNumber(p, "y", m, label) / m.tileHeight});
            overrides["PolygonCollider"]["points"] = points;
        }
        if (!overrides.empty()) entity["overrides"] = overrides;
    } else if (!overrides.empty()) {
        m.fail(label,
               "component properties need a template (set the object's class to a template path)");
    } else if (name.empty()) {
        // Reached by nameless objects without a template; a nameless object with one leaves the
        // name out.
        entity["name"] = label;
    }
    // Comes after the properties, so a hidden object ends up inactive even if it has an "active"
    // property set to true.
    if (obj.contains("visible") && obj["visible"].is_boolean() && !obj["visible"].get<bool>())
        entity["active"] = false;
    return entity;
}

}  // namespace

TiledScene readTiledMap(const nlohmann::json& map, const std::string& file,
                        const DocumentLookup& lookup) {
    MapContext m{file, lookup};
    if (!map.is_object() || !map.contains("type") || map["type"] != "map")
        m.fail("", "not a Tiled map (expected \"type\": \"map\")");
    if (optionalText(map, "orientation", "orthogonal", m, "") != "orthogonal")
        m.fail("", "only orthogonal maps are supported");
    // Tested before map.value() below, which throws the JSON library's own type error when the
    // stored value is not a boolean.
    if (map.contains("infinite") && !map["infinite"].is_boolean())
        m.fail("", "\"infinite\" must be true or false");
    if (map.value("infinite", false))
        m.fail("", "infinite maps are not supported; give the map a fixed size");
    m.tileWidth = requireInt(map, "tilewidth", m, "");
    m.tileHeight = requireInt(map, "tileheight", m, "");
    m.rows = requireInt(map, "height", m, "");
    // The coordinate conversions divide by these, so zero has to be refused before any layer is
    // read.
    if (m.tileWidth <= 0 || m.tileHeight <= 0) m.fail("", "tile sizes must be positive");
    if (m.rows < 0) m.fail("", "\"height\" must not be negative");
    if (!map.contains("layers") || !map["layers"].is_array())
        m.fail("", "the map has no \"layers\" array");

    // Has to precede the layers, whose cells are checked against this table.
    TileTable tiles = tilesetSprites(map, m);
    TiledScene tiled;
    nlohmann::json entities = nlohmann::json::array();
    // Counts tile layers alone, across all groups, so a later tile layer gets a higher order than
    // an earlier one.
    int order = 0;
    int groupDepth = 0;
    // A std::function rather than a plain lambda, because it calls itself for groups.
    std::function<void(const nlohmann::json&)> addLayers = [&](const nlohmann::json& layers) {
        for (const auto& layer : layers) {
            std::string type = optionalText(layer, "type", "", m, "layers");
            std::string name = optionalText(layer, "name", "", m, "layers");
            const double offsetX = optionalNumber(layer, "offsetx", m, name);
            const double offsetY = optionalNumber(layer, "offsety", m, name);
            // Added before the layer's content is converted and taken off afterwards, so children
            // inherit it and siblings do not. A layer at 8 inside a group at 16 is placed at 24.
            m.offsetX += offsetX;
            m.offsetY += offsetY;
            if (type == "tilelayer") {
                // The entity must be added before its cells are recorded, as its index is taken
                // from the list's new size.
                entities.push_back(tileLayer(layer, tiles, order++, m));
                // tileLayer checked the cells; they go beside the document.
                tiled.layers.push_back({entities.size() - 1, layerCells(layer["data"])});
            } else if (type == "objectgroup") {
                for (const auto& obj : optionalArray(layer, "objects", m, name))
                    entities.push_back(objectEntity(obj, m));
            } else if (type == "group") {
                // Each group is a level of recursion; real maps nest a few.
                if (++groupDepth > kMaxGroupDepth)
                    m.fail(name, "layers",
                           "groups nest more than " + std::to_string(kMaxGroupDepth) + " deep");
                addLayers(optionalArray(layer, "layers", m, name));
                --groupDepth;
            } else if (type != "imagelayer") {
                // Image layers are skipped without an entity; a type not handled here is an error,
                // so its content is not lost silently.
                m.fail(name, "unknown layer type '" + type + "'");
            }
            m.offsetX -= offsetX;
            m.offsetY -= offsetY;
        }
    };
    addLayers(map["layers"]);
    tiled.scene = {{"entities", std::move(entities)}};
    return tiled;
}

nlohmann::json tiledMapToScene(const nlohmann::json& map, const std::string& file,
                               const DocumentLookup& lookup) {
    TiledScene tiled = readTiledMap(map, file, lookup);
    for (const TiledLayerCells& layer : tiled.layers) {
        // The stored index is a position in "entities", so that array must still be in the order
        // readTiledMap built.
        tiled.scene["entities"][layer.entity]["components"][0]["tiles"] = layer.tiles;
    }
    // The move is explicit because a member of a local is not moved by a plain return, and the
    // scene would be copied.
    return std::move(tiled.scene);
}

}  // namespace platform
