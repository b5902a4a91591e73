#pragma once
// A template (a spawnable entity with its children and components), kept parsed in memory.
#include <memory>
#include <string>

#include "platform/core/content_error.h"
#include "platform/core/field_codec_fwd.h"

namespace platform {

struct TemplateAsset;  // template_asset_data.h

// A field that names a template file, e.g. "templates/hero.json".
class TemplateRef {
  public:
    TemplateRef() = default;
    explicit TemplateRef(std::shared_ptr<const TemplateAsset> asset) : asset_(std::move(asset)) {}
    const TemplateAsset* get() const { return asset_.get(); }
    explicit operator bool() const { return asset_ != nullptr; }
    const std::string& path() const;

  private:
    std::shared_ptr<const TemplateAsset> asset_;
};

// Reads a template through the world's content (cached).
TemplateRef loadTemplate(class World& world, const std::string& path,
                         const ContentLocation& where = {});

template <>
struct FieldCodec<TemplateRef> {
    static const char* typeName() { return "template"; }
    static void load(const nlohmann::json& v, TemplateRef& out, LoadContext& ctx);
    static nlohmann::json save(const TemplateRef& t);
};

}  // namespace platform
