#pragma once
// Conversions between the engine's values and Box2D's (internal to the module).
#include <box2d/box2d.h>

#include "platform/core/math.h"
#include "platform/physics/rigidbody.h"

namespace platform {

constexpr float kDegToRad = 3.14159265358979f / 180.0f;

inline b2Vec2 toB2(Vec2 v) {
    return {v.x, v.y};
}
inline Vec2 toVec(b2Vec2 v) {
    return {v.x, v.y};
}

inline b2BodyType toB2(BodyType type) {
    switch (type) {
        case BodyType::Kinematic:
            return b2_kinematicBody;
        case BodyType::Static:
            return b2_staticBody;
        case BodyType::Dynamic:
            break;
    }
    return b2_dynamicBody;
}

}  // namespace platform
