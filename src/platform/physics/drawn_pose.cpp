#include "platform/physics/drawn_pose.h"

#include <algorithm>
#include <cmath>

#include "platform/core/entity.h"
#include "platform/core/time.h"
#include "platform/physics/box2d_convert.h"
#include "platform/physics/rigidbody.h"

namespace platform {

float stepBlend(const Time& time) {
    // The fixed clock runs one step per physics step, so what the game clock has run past it
    // is the time still waiting for the next step.
    double left = (time.gameTime() - time.fixedTime()) / Time::kFixedStep;
    return static_cast<float>(std::clamp(left, 0.0, 1.0));
}

Transform2D drawnTransform(const Entity& entity) {
    Transform2D pose = entity.worldTransform();
    for (const Entity* e = &entity; e; e = e->parent()) {
        const Rigidbody2D* body = e->getComponent<Rigidbody2D>();
        if (!body || !body->isActiveAndEnabled()) continue;
        if (e == &entity) return body->drawnTransform();
        // Carried rigidly by the body: turned about it by its drawn turn and moved with it.
        Transform2D simulated = e->worldTransform();
        Transform2D drawn = body->drawnTransform();
        float turn = drawn.rotation - simulated.rotation;
        Vec2 arm = pose.position - simulated.position;
        if (turn != 0) {
            float c = std::cos(turn * kDegToRad), s = std::sin(turn * kDegToRad);
            arm = {arm.x * c - arm.y * s, arm.x * s + arm.y * c};
        }
        pose.position = drawn.position + arm;
        pose.rotation += turn;
        return pose;
    }
    return pose;
}

}  // namespace platform
