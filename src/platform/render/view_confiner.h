#pragma once
// Keeps a camera's view (an axis-aligned rectangle) inside a bounds polygon. The centres the
// view may take are the polygon minus, for every edge, the area where the rectangle would cross
// it; a centre outside that set moves to its nearest point. When the view is wider or taller
// than the polygon it is centred on that axis.
#include <vector>

#include "platform/core/math.h"

namespace platform {

class ViewConfiner {
  public:
    // The centre nearest to `center` whose view of half size `half` lies inside `polygon`
    // (world units, at least 3 points, either winding). Returns `center` for fewer points.
    Vec2 confine(const std::vector<Vec2>& polygon, Vec2 center, Vec2 half);

  private:
    void prepare(const std::vector<Vec2>& polygon, Vec2 half);
    bool allowed(Vec2 p) const;

    std::vector<Vec2> polygon_;
    Vec2 half_{-1, -1};
    Vec2 effectiveHalf_;
    Vec2 min_, max_;
    std::vector<std::vector<Vec2>> swept_;  // convex areas (counter-clockwise) a centre must avoid
    std::vector<Vec2> corners_;             // allowed corner points of the centre area
};

bool pointInPolygon(const std::vector<Vec2>& polygon, Vec2 p);

}  // namespace platform
