#pragma once
// A trail behind a moving entity: points dropped while `emitting`, each living `time`
// seconds, drawn as a strip that narrows from `width` to `endWidth` and fades from `color`
// to `endColor`.
#include <vector>

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/render/render_listed.h"
#include "platform/render/sorting_layer.h"

namespace platform {

class TrailRenderer : public RenderListed<TrailRenderer> {
  public:
    float time = 0.5f;
    float width = 0.2f;
    float endWidth = 0;
    Color color;
    Color endColor{1, 1, 1, 0};
    bool emitting = true;
    float minVertexDistance = 0.05f;
    SortingLayer sortingLayer;
    int orderInLayer = 0;

    struct Point {
        Vec2 position;
        float age = 0;
    };

    void setEmitting(bool on) { emitting = on; }
    void clear() { points_.clear(); }
    const std::vector<Point>& points() const { return points_; }

    // Ages the points and drops a new one when emitting (the render system calls it).
    void simulate(float dt);

  private:
    std::vector<Point> points_;
};

}  // namespace platform
