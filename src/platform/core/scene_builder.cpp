/*
 * Turns scene documents, Tiled maps and templates into entities and components of a world. A
 * Builder walks the JSON recursively: each entity is either built plainly or instantiated from a
 * template, whose root takes the same path before the instance's own keys are laid over it. Field
 * loaders may queue references to ids, which are resolved after the whole tree exists and before
 * the world's build bracket closes. The shared LoadContext carries the current id scope and the
 * location used in error messages, so code that enters a template must swap both and put them
 * back.
 */
#include "platform/core/scene_builder.h"

#include <set>

#include "platform/core/field_codec.h"
#include "platform/core/registry.h"
#include "platform/core/template_asset_data.h"
#include "platform/core/tiled_map.h"
#include "platform/core/tilemap.h"
#include "platform/core/world.h"

namespace platform {

namespace {

// A key outside this set is an error, so a misspelt key is reported rather than ignored.
const std::set<std::string> kEntityKeys = {
    "id",    "name",       "tag",      "layer",    "active",    "position", "rotation",
    "scale", "components", "children", "template", "overrides", "comment"};
// These are handled by addComponents itself; other keys of a component are taken as field names.
const std::set<std::string> kComponentKeys = {"type", "id", "enabled", "comment"};

// Each level of children (a template's own included) is a level of recursion here and in the
// hierarchy's walks, so the depth is bounded well below what a stack holds; real content
// nests a handful deep.
constexpr int kMaxEntityDepth = 64;
// Stops a template that contains itself, directly or through others, which would otherwise recurse
// without end.
constexpr int kMaxTemplateDepth = 16;

// Serves a single build: the depth counters go back down only on a normal return, so after an
// exception the builder must be dropped.
class Builder {
  public:
    Builder(World& world, const std::string& file) : world_(world), ctx_(world, file) {}

    // In creation order: an entity's own components come before its children's, and a template's
    // before those its instance adds.
    std::vector<Component*> created;

    // The entities at the top of the scene, in the document's order.
    std::vector<Entity*> buildScene(const nlohmann::json& doc) {
        // Checked before beginBuild, so a failure here has no build to close.
        if (!doc.is_object() || !doc.contains("entities") || !doc["entities"].is_array())
            ctx_.fail("a scene file holds an object with an \"entities\" array");
        std::vector<Entity*> roots;
        world_.beginBuild();
        try {
            for (const auto& e : doc["entities"]) roots.push_back(buildEntity(e, nullptr));
            // Resolving waits until the loop is done, so an entity may refer to one that stands
            // later in the array. It also stays inside the try, because an id that cannot be
            // resolved must still close the build.
            ctx_.resolveAll();
        } catch (...) {
            world_.endBuild();
            throw;
        }
        world_.endBuild();
        return roots;
    }

    Entity* buildInstance(const TemplateAsset& prefab, Vec2 position, Entity* parent) {
        world_.beginBuild();
        Entity* root = nullptr;
        try {
            // A minimal instance with no name, overrides or children, so spawning at run time
            // follows the same path as a template used in a scene.
            nlohmann::json instance = {{"template", prefab.path}};
            root = instantiate(prefab.path, instance, parent);
            ctx_.resolveAll();
        } catch (...) {
            world_.endBuild();
            throw;
        }
        world_.endBuild();
        // Set after the template's own keys were applied, so it replaces a position given by the
        // template's root.
        root->setPosition(position);
        return root;
    }

  private:
    Entity* buildEntity(const nlohmann::json& json, Entity* parent) {
        LocationScope entityScope(ctx_.where, &ContentLocation::entity);
        if (!json.is_object()) ctx_.fail("an entity must be a JSON object");
        // Level 64 is accepted and level 65 fails. An entity that uses a template takes two
        // levels, one for the instance and one for the template's root, which comes through here
        // again.
        if (++entityDepth_ > kMaxEntityDepth) {
            ContentLocation at = ctx_.where;
            at.field = "children";
            throwContentError(
                at, "children nest more than " + std::to_string(kMaxEntityDepth) + " deep");
        }
        Entity* entity = json.contains("template")
                             ? instantiate(readString(json, "template"), json, parent)
                             : buildPlain(json, parent);
        --entityDepth_;
        return entity;
    }

    Entity* buildPlain(const nlohmann::json& json, Entity* parent) {
        std::string name = json.contains("name") ? readString(json, "name") : std::string("Entity");
        // Set before the key check so that its error names this entity.
        ctx_.where.entity = name;
        for (const auto& [key, value] : json.items())
            if (!kEntityKeys.count(key) || key == "overrides")
                ctx_.fail("unknown entity key '" + key + "'");
        Entity* entity = world_.createEntity(name, parent);
        // The id is registered before components and children, so a duplicate further down is
        // reported at the later use.
        registerId(json, entity);
        applyEntityKeys(*entity, json);
        addComponents(*entity, json);
        addChildren(*entity, json);
        return entity;
    }

    // Builds the template's root as an ordinary entity, then applies the instance on top of it.
    // What the instance leaves out keeps the template's value: an instance with only "position"
    // keeps the template's scale and tag.
    Entity* instantiate(const std::string& path, const nlohmann::json& instance, Entity* parent) {
        // A copy, so that a failure to load the template points at the instance and its "template"
        // key.
        ContentLocation at = ctx_.where;
        if (instance.contains("name")) at.entity = readString(instance, "name");
        at.field = "template";
        TemplateRef prefab = loadTemplate(world_, path, at);
        if (++templateDepth_ > kMaxTemplateDepth)
            ctx_.fail("templates nest more than " + std::to_string(kMaxTemplateDepth) +
                      " deep (a template that contains itself?)");
        // The template's own ids live in a scope of their own; overrides resolve outside it.
        auto outer = ctx_.scope;
        ContentLocation outerWhere = ctx_.where;
        // With a new scope per instance, two instances of one template can hold the same ids
        // without counting as duplicates.
        ctx_.scope = std::make_shared<IdScope>();
        ctx_.scope->outer = outer;
        // Errors inside the template are reported against the template's path, not the file that
        // uses it.
        ctx_.where = ContentLocation{path, "", "", ""};
        Entity* root = buildEntity(prefab.get()->root, parent);
        // Scope and location go back before any instance key is read, since those keys belong to
        // the surrounding file.
        ctx_.scope = outer;
        ctx_.where = outerWhere;
        ctx_.where.entity = instance.contains("name") ? readString(instance, "name") : root->name();
        for (const auto& [key, value] : instance.items())
            if (!kEntityKeys.count(key)) ctx_.fail("unknown entity key '" + key + "'");
        // The root can have two ids: the template's in the inner scope and the instance's in the
        // outer one.
        registerId(instance, root);
        applyEntityKeys(*root, instance);
        // Overrides run before the instance's own components and children are added, so they can
        // address only what the template supplied.
        if (instance.contains("overrides")) applyOverrides(*root, instance["overrides"]);
        addComponents(*root, instance);
        addChildren(*root, instance);
        --templateDepth_;
        return root;
    }

    void applyOverrides(Entity& root, const nlohmann::json& overrides) {
        if (!overrides.is_object())
            ctx_.fail("\"overrides\" must map \"Type\" or \"Child/Path/Type\" to fields");
        for (const auto& [key, fields] : overrides.items()) {
            // The last slash splits the key: "Arm/Hand/Sprite" means component Sprite on child
            // Arm/Hand, while plain "Sprite" means the root.
            std::size_t slash = key.rfind('/');
            std::string path = slash == std::string::npos ? "" : key.substr(0, slash);
            std::string type = slash == std::string::npos ? key : key.substr(slash + 1);
            Entity* target = path.empty() ? &root : root.findChild(path);
            if (!target)
                ctx_.fail("override '" + key + "': the template has no child '" + path + "'");
            Component* component = target->getComponentByTypeName(type);
            if (!component)
                ctx_.fail("override '" + key + "': '" + target->name() + "' has no component " +
                          type);
            if (!fields.is_object())
                ctx_.fail("override '" + key + "' must be an object of fields");
            LocationScope entityScope(ctx_.where, &ContentLocation::entity, target->name());
            // No reserved set is passed, so "enabled" or "id" in an override is looked up as a
            // field and fails unless the type registers one by that name.
            loadFields(*component, fields, nullptr);
        }
    }

    void registerId(const nlohmann::json& json, Entity* entity) {
        if (!json.contains("id")) return;
        std::string id = readString(json, "id");
        // Entities and components share one set of ids per scope, because a reference gives only
        // an id and may lead to either.
        if (ctx_.scope->entities.count(id) || ctx_.scope->components.count(id))
            ctx_.fail("duplicate id '" + id + "'");
        ctx_.scope->entities[id] = entity;
    }

    // Touches only the keys that are present, which lets an instance call it a second time on a
    // root the template has already set up.
    void applyEntityKeys(Entity& e, const nlohmann::json& json) {
        if (json.contains("name")) e.setName(readString(json, "name"));
        if (json.contains("tag")) e.setTag(readString(json, "tag"));
        if (json.contains("layer")) {
            std::string layer = readString(json, "layer");
            // Layer names are defined by the content. In a world without content only "Default" is
            // accepted, and the entity's layer is left as it is.
            if (world_.hasContent()) {
                ContentLocation at = ctx_.where;
                at.field = "layer";
                e.setLayer(world_.content().layerIndex(layer, at));
            } else if (layer != "Default") {
                ctx_.fail("unknown layer '" + layer + "'");
            }
        }
        if (json.contains("position")) e.setLocalPosition(readVec(json, "position"));
        if (json.contains("scale")) e.setLocalScale(readVec(json, "scale"));
        if (json.contains("rotation")) {
            if (!json["rotation"].is_number())
                ctx_.fail("\"rotation\" must be a number of degrees");
            e.setLocalRotation(json["rotation"].get<float>());
        }
        if (json.contains("active")) {
            if (!json["active"].is_boolean()) ctx_.fail("\"active\" must be true or false");
            e.setActive(json["active"].get<bool>());
        }
    }

    void addComponents(Entity& e, const nlohmann::json& json) {
        if (!json.contains("components")) return;
        if (!json["components"].is_array()) ctx_.fail("\"components\" must be an array");
        for (const auto& c : json["components"]) {
            if (!c.is_object() || !c.contains("type") || !c["type"].is_string())
                ctx_.fail("every component needs a \"type\" string");
            std::string type = c["type"].get<std::string>();
            // Puts the type into the error location, which is why the message for an unknown type
            // need not repeat it.
            LocationScope componentScope(ctx_.where, &ContentLocation::component, type);
            Component* component = e.addComponentByTypeName(type);
            if (!component) ctx_.fail("unknown component type");
            created.push_back(component);
            if (c.contains("id")) {
                std::string id = readString(c, "id");
                if (ctx_.scope->entities.count(id) || ctx_.scope->components.count(id))
                    ctx_.fail("duplicate id '" + id + "'");
                ctx_.scope->components[id] = component;
            }
            if (c.contains("enabled")) {
                if (!c["enabled"].is_boolean()) ctx_.fail("\"enabled\" must be true or false");
                component->setEnabled(c["enabled"].get<bool>());
            }
            loadFields(*component, c, &kComponentKeys);
        }
    }

    // Loads every member of `fields` except the reserved keys (type, id, enabled, comment).
    void loadFields(Component& component, const nlohmann::json& fields,
                    const std::set<std::string>* reserved) {
        const TypeInfo* type = component.typeInfo();
        LocationScope componentScope(ctx_.where, &ContentLocation::component, component.typeName());
        for (const auto& [key, value] : fields.items()) {
            if (key == "comment" || (reserved && reserved->count(key))) continue;
            // Fields are matched by their registered name; a miss lists the type's known fields to
            // help correct the content.
            const FieldInfo* field = type->field(key);
            if (!field) {
                std::string known;
                for (const auto& f : type->fields) known += (known.empty() ? "" : ", ") + f.name;
                ContentLocation at = ctx_.where;
                at.field = key;
                throwContentError(at, "unknown field (fields of " + type->name + ": " +
                                          (known.empty() ? "none" : known) + ")");
            }
            // A reference field only queues its lookup here and keeps a pointer to the member, so
            // the component must stay in place until resolveAll.
            field->load(component, value, ctx_);
        }
    }

    void addChildren(Entity& e, const nlohmann::json& json) {
        if (!json.contains("children")) return;
        if (!json["children"].is_array()) ctx_.fail("\"children\" must be an array");
        // Goes back through buildEntity, so a child may itself use a template and counts towards
        // the depth limit.
        for (const auto& child : json["children"]) buildEntity(child, &e);
    }

    // The caller must have checked that the key exists: indexing a const JSON object with a
    // missing key is undefined behaviour.
    std::string readString(const nlohmann::json& json, const char* key) {
        if (!json[key].is_string()) ctx_.fail(std::string("\"") + key + "\" must be a string");
        return json[key].get<std::string>();
    }

    Vec2 readVec(const nlohmann::json& json, const char* key) {
        Vec2 v;
        // Lets an error from the vector codec name the key, such as "position" or "scale".
        LocationScope fieldScope(ctx_.where, &ContentLocation::field, key);
        FieldCodec<Vec2>::load(json[key], v, ctx_);
        return v;
    }

    World& world_;
    LoadContext ctx_;
    int entityDepth_ = 0;
    int templateDepth_ = 0;
};

bool isTiledMap(const std::string& file) {
    // The match is case-sensitive and needs something before the extension, so a file named just
    // ".tmj" is not a map.
    return file.size() > 4 && file.substr(file.size() - 4) == ".tmj";
}

}  // namespace

std::vector<Component*> buildSceneDocument(World& world, const nlohmann::json& document,
                                           const std::string& file) {
    Builder builder(world, file);
    if (isTiledMap(file)) {
        // A missing file is the converter's to name, with the map and the field naming it.
        DocumentLookup lookup = [&world](const std::string& path) {
            return world.content().exists(path) ? world.content().document(path)
                                                : std::shared_ptr<const nlohmann::json>();
        };
        // The map is first converted to an ordinary scene document plus separate tile data;
        // without content the converter gets an empty lookup.
        TiledScene tiled =
            readTiledMap(document, file, world.hasContent() ? lookup : DocumentLookup{});
        // Each layer's entity number indexes this list, so it relies on buildScene returning the
        // roots in document order.
        std::vector<Entity*> roots = builder.buildScene(tiled.scene);
        // The tiles go straight into the layers' Tilemaps, before anything wakes up.
        for (TiledLayerCells& layer : tiled.layers)
            roots[layer.entity]->getComponent<Tilemap>()->tiles = std::move(layer.tiles);
    } else {
        builder.buildScene(document);
    }
    return builder.created;
}

Entity* buildTemplateInstance(World& world, const TemplateAsset& prefab, Vec2 position,
                              Entity* parent, std::vector<Component*>& created) {
    Builder builder(world, prefab.path);
    Entity* root = builder.buildInstance(prefab, position, parent);
    // Replaces the caller's list rather than adding to it, and leaves it untouched if the build
    // throws.
    created = builder.created;
    return root;
}

}  // namespace platform
