#pragma once
// 2D lights composited as a light map over the lit sorting layers. The global light sets the
// ambient level (colour times intensity; without one the scene is fully lit); point lights add
// a soft disc that is full inside innerRadius and fades to nothing at outerRadius.
#include <utility>
#include "platform/core/component.h"
#include "platform/core/field_codec_fwd.h"
#include "platform/core/math.h"
#include "platform/render/render_listed.h"

namespace platform {

enum class LightType { Global, Point };

template <>
struct EnumNames<LightType> {
    static constexpr std::pair<const char*, LightType> entries[] = {{"Global", LightType::Global},
                                                                    {"Point", LightType::Point}};
};

class Light2D : public RenderListed<Light2D> {
  public:
    LightType lightType = LightType::Point;  // "lightType" in content: "type" names the component
    float intensity = 1;
    float outerRadius = 3;
    float innerRadius = 0;
    Color color;

    bool isGlobal() const { return lightType == LightType::Global; }
};

}  // namespace platform
