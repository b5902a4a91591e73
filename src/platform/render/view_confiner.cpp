/*
 * Finds the nearest centre at which a view rectangle fits inside a polygon. prepare slides the
 * rectangle along each polygon edge, which gives one convex hull per edge that a centre must stay
 * out of, and gathers the allowed corner points; its results are kept until the polygon or the
 * half size changes. confine returns an allowed centre unchanged, otherwise the nearest allowed
 * point it finds on the hulls' corners, crossings and outlines, and falls back to the bounding box
 * when there is none.
 */
#include "platform/render/view_confiner.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace platform {

namespace {

// Slack that lets a centre computed to lie on a hull's outline still count as outside it despite
// rounding.
constexpr float kEdgeTolerance = 1e-4f;

// Positive when b lies to the left of the line from o to a, zero when the three are in line.
float cross(Vec2 o, Vec2 a, Vec2 b) {
    return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

// Counter-clockwise hull (monotone chain).
std::vector<Vec2> convexHull(std::vector<Vec2> pts) {
    // The order by x, then y, lets the first pass build the lower chain from left to right and the
    // second the upper chain back.
    std::sort(pts.begin(), pts.end(),
              [](Vec2 a, Vec2 b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
    std::vector<Vec2> hull(2 * pts.size());
    std::size_t k = 0;
    for (const Vec2& p : pts) {
        while (k >= 2 && cross(hull[k - 2], hull[k - 1], p) <= 0) --k;
        hull[k++] = p;
    }
    // The condition decrements i before the body runs, so this starts at the last point but one;
    // the last is already on the hull. t stops the upper pass from removing points of the lower
    // chain.
    for (std::size_t i = pts.size() - 1, t = k + 1; i-- > 0;) {
        const Vec2& p = pts[i];
        while (k >= t && cross(hull[k - 2], hull[k - 1], p) <= 0) --k;
        hull[k++] = p;
    }
    // The upper chain ends on the starting point again, so that duplicate is dropped.
    hull.resize(k > 1 ? k - 1 : k);
    return hull;
}

bool strictlyInside(const std::vector<Vec2>& hull, Vec2 p) {
    for (std::size_t i = 0; i < hull.size(); ++i) {
        Vec2 a = hull[i], b = hull[(i + 1) % hull.size()];
        float len = (b - a).length();
        // cross is the distance from the edge times the edge's length, so scaling by len makes the
        // tolerance a plain distance for edges of one unit or more.
        if (cross(a, b, p) <= kEdgeTolerance * std::max(len, 1.0f)) return false;
    }
    return true;
}

Vec2 closestOnSegment(Vec2 a, Vec2 b, Vec2 p) {
    Vec2 d = b - a;
    float len2 = d.dot(d);
    // A segment of no length gives its point a instead of dividing by zero.
    float t = len2 > 0 ? std::clamp((p - a).dot(d) / len2, 0.0f, 1.0f) : 0;
    return a + d * t;
}

bool intersect(Vec2 a, Vec2 b, Vec2 c, Vec2 d, Vec2& out) {
    Vec2 r = b - a, s = d - c;
    float den = r.x * s.y - r.y * s.x;
    // Parallel segments report no crossing, even where they overlap; their end points are
    // candidates already.
    if (std::fabs(den) < 1e-9f) return false;
    Vec2 ac = c - a;
    float t = (ac.x * s.y - ac.y * s.x) / den;
    float u = (ac.x * r.y - ac.y * r.x) / den;
    if (t < 0 || t > 1 || u < 0 || u > 1) return false;
    out = a + r * t;
    return true;
}

}  // namespace

// Even-odd test: each edge crossed by a ray towards +x flips the answer. Comparing both ends with
// the same strict test counts a shared vertex once and skips level edges, so the division is never
// by zero.
bool pointInPolygon(const std::vector<Vec2>& polygon, Vec2 p) {
    bool inside = false;
    for (std::size_t i = 0, j = polygon.size() - 1; i < polygon.size(); j = i++) {
        Vec2 a = polygon[i], b = polygon[j];
        if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x)
            inside = !inside;
    }
    return inside;
}

bool ViewConfiner::allowed(Vec2 p) const {
    if (!pointInPolygon(polygon_, p)) return false;
    for (const auto& hull : swept_)
        if (strictlyInside(hull, p)) return false;
    return true;
}

void ViewConfiner::prepare(const std::vector<Vec2>& polygon, Vec2 half) {
    if (polygon == polygon_ && half == half_) return;
    polygon_ = polygon;
    half_ = half;
    min_ = max_ = polygon.front();
    for (Vec2 p : polygon) {
        min_ = {std::min(min_.x, p.x), std::min(min_.y, p.y)};
        max_ = {std::max(max_.x, p.x), std::max(max_.y, p.y)};
    }
    // A view larger than the bounds on an axis may only sit at their middle on that axis.
    Vec2 room = (max_ - min_) * 0.5f;
    // Staying just under half the bounds leaves a thin strip of allowed centres instead of none:
    // for bounds 10 wide and a half width of 8 this gives 4.9995, so the centre can move 0.0005
    // either way.
    effectiveHalf_ = {std::min(half.x, room.x * 0.9999f), std::min(half.y, room.y * 0.9999f)};
    Vec2 h = effectiveHalf_;
    swept_.clear();
    corners_.clear();
    const Vec2 offsets[4] = {{-h.x, -h.y}, {h.x, -h.y}, {h.x, h.y}, {-h.x, h.y}};
    for (std::size_t i = 0; i < polygon.size(); ++i) {
        Vec2 a = polygon[i], b = polygon[(i + 1) % polygon.size()];
        std::vector<Vec2> pts;
        for (Vec2 o : offsets) {
            pts.push_back(a + o);
            pts.push_back(b + o);
        }
        // The hull of both end points, each shifted to the view's four corners, is the set of
        // centres at which this edge would cut into the view.
        swept_.push_back(convexHull(pts));
    }
    std::vector<Vec2> candidates;
    for (const auto& hull : swept_)
        for (Vec2 v : hull) candidates.push_back(v);
    // Crossings of the swept outlines are the remaining corners; skipped for huge polygons.
    if (polygon.size() <= 64) {
        for (std::size_t i = 0; i < swept_.size(); ++i)
            for (std::size_t j = i + 1; j < swept_.size(); ++j) {
                const auto& p = swept_[i];
                const auto& q = swept_[j];
                for (std::size_t a = 0; a < p.size(); ++a)
                    for (std::size_t c = 0; c < q.size(); ++c) {
                        Vec2 x;
                        if (intersect(p[a], p[(a + 1) % p.size()], q[c], q[(c + 1) % q.size()], x))
                            candidates.push_back(x);
                    }
            }
    }
    for (Vec2 c : candidates)
        if (allowed(c)) corners_.push_back(c);
}

Vec2 ViewConfiner::confine(const std::vector<Vec2>& polygon, Vec2 center, Vec2 half) {
    if (polygon.size() < 3) return center;
    prepare(polygon, half);
    if (allowed(center)) return center;
    float best = std::numeric_limits<float>::max();
    Vec2 result = center;
    for (Vec2 c : corners_) {
        float d = (c - center).length();
        if (d < best) {
            best = d;
            result = c;
        }
    }
    struct Option {
        float distance;
        Vec2 point;
    };
    std::vector<Option> options;
    for (const auto& hull : swept_)
        for (std::size_t i = 0; i < hull.size(); ++i) {
            Vec2 p = closestOnSegment(hull[i], hull[(i + 1) % hull.size()], center);
            float d = (p - center).length();
            if (d < best) options.push_back({d, p});
        }
    // Nearest first, so the first allowed point is the answer and the costlier allowed test is
    // spared for the rest.
    std::sort(options.begin(), options.end(),
              [](const Option& a, const Option& b) { return a.distance < b.distance; });
    for (const Option& o : options)
        if (allowed(o.point)) return o.point;
    if (best < std::numeric_limits<float>::max()) return result;
    // Nothing fits (a view far larger than an odd shape): keep to the bounding box.
    Vec2 h = effectiveHalf_;
    Vec2 mid = (min_ + max_) * 0.5f;
    return {max_.x - min_.x <= 2 * h.x ? mid.x : std::clamp(center.x, min_.x + h.x, max_.x - h.x),
            max_.y - min_.y <= 2 * h.y ? mid.y : std::clamp(center.y, min_.y + h.y, max_.y - h.y)};
}

}  // namespace platform
