/*
 * Checks polygon outlines and cuts them into convex pieces with a limited number of corners.
 * polygonProblem describes the first fault it finds, or returns an empty string; convexPieces
 * gives no pieces for a faulty or empty outline. Otherwise it turns the outline counter-clockwise,
 * clips it into triangles and merges neighbours while they stay convex. The rings in between hold
 * indices into the cleaned points, so shared edges match exactly, without comparing coordinates.
 */
#include "platform/physics/polygon.h"
#include "platform/core/field_codec.h"

#include <algorithm>
#include <cmath>
#include <map>

namespace platform {

namespace {

constexpr float kMinArea = 1e-6f;
constexpr float kSamePoint = 1e-6f;

float cross(Vec2 a, Vec2 b) {
    return a.x * b.y - a.y * b.x;
}
// Positive for a left turn at b, negative for a right turn, near zero when straight: (0,0), (1,0),
// (1,1) gives 1.
float turn(Vec2 a, Vec2 b, Vec2 c) {
    return cross(b - a, c - b);
}

// Drops repeated points (the closing point too, as some editors repeat the first one).
std::vector<Vec2> cleaned(const std::vector<Vec2>& points) {
    std::vector<Vec2> out;
    // Each point is measured against the last one kept, so a run of tiny steps still yields a
    // point once it has gone far enough.
    for (Vec2 p : points)
        if (out.empty() || (p - out.back()).length() > kSamePoint) out.push_back(p);
    while (out.size() > 1 && (out.front() - out.back()).length() <= kSamePoint) out.pop_back();
    return out;
}

// Segments cross when each has its ends strictly on opposite sides of the other. For (0,0)-(2,0)
// and (1,-1)-(1,1), d1 to d4 are -2, 2, 2, -2. Failing that, an end lying on the other segment
// counts as touching.
bool segmentsTouch(Vec2 a, Vec2 b, Vec2 c, Vec2 d) {
    float d1 = cross(b - a, c - a), d2 = cross(b - a, d - a);
    float d3 = cross(d - c, a - c), d4 = cross(d - c, b - c);
    if (((d1 > 0 && d2 < 0) || (d1 < 0 && d2 > 0)) && ((d3 > 0 && d4 < 0) || (d3 < 0 && d4 > 0)))
        return true;
    // A side near zero only puts r on the endless line through p and q; the range checks keep it
    // between them.
    auto onSegment = [](Vec2 p, Vec2 q, Vec2 r, float side) {
        return std::abs(side) <= 1e-7f && r.x >= std::min(p.x, q.x) - 1e-7f &&
               r.x <= std::max(p.x, q.x) + 1e-7f && r.y >= std::min(p.y, q.y) - 1e-7f &&
               r.y <= std::max(p.y, q.y) + 1e-7f;
    };
    return onSegment(a, b, c, d1) || onSegment(a, b, d, d2) || onSegment(c, d, a, d3) ||
           onSegment(c, d, b, d4);
}

// Expects a counter-clockwise triangle. Points on its edges or corners count as outside.
bool insideTriangle(Vec2 p, Vec2 a, Vec2 b, Vec2 c) {
    return cross(b - a, p - a) > 0 && cross(c - b, p - b) > 0 && cross(a - c, p - c) > 0;
}

// Expects a counter-clockwise ring; the small tolerance lets straight corners pass.
bool convex(const std::vector<int>& ring, const std::vector<Vec2>& pts) {
    std::size_t n = ring.size();
    for (std::size_t i = 0; i < n; ++i)
        if (turn(pts[static_cast<std::size_t>(ring[i])],
                 pts[static_cast<std::size_t>(ring[(i + 1) % n])],
                 pts[static_cast<std::size_t>(ring[(i + 2) % n])]) < -1e-7f)
            return false;
    return true;
}

// Needs a counter-clockwise outline. Every pass removes one point, so the loop ends, and n points
// give at most n - 2 triangles.
std::vector<std::vector<int>> earClip(const std::vector<Vec2>& pts) {
    std::vector<int> ring(pts.size());
    for (std::size_t i = 0; i < pts.size(); ++i) ring[i] = static_cast<int>(i);
    std::vector<std::vector<int>> triangles;
    // Wraps around the ring as it shrinks, so i + n - 1 reaches the previous point without going
    // below zero.
    auto at = [&](std::size_t i) { return pts[static_cast<std::size_t>(ring[i % ring.size()])]; };
    while (ring.size() > 3) {
        std::size_t n = ring.size();
        std::size_t chosen = n;
        for (std::size_t i = 0; i < n && chosen == n; ++i) {
            Vec2 a = at(i + n - 1), b = at(i), c = at(i + 1);
            float t = turn(a, b, c);
            if (std::abs(t) <= 1e-9f) {
                chosen = i;  // a point on a straight edge: drop it without a triangle
                break;
            }
            // The outline bends inwards here, so this corner's triangle would lie outside it.
            if (t < 0) continue;
            bool blocked = false;
            for (std::size_t k = 0; k < n && !blocked; ++k) {
                if (k == i || k == (i + 1) % n || k == (i + n - 1) % n) continue;
                blocked = insideTriangle(at(k), a, b, c);
            }
            if (!blocked) chosen = i;
        }
        if (chosen == n) chosen = 0;  // rounding left no clean ear; clip anyway rather than loop
        Vec2 a = at(chosen + n - 1), b = at(chosen), c = at(chosen + 1);
        // Tested again because the chosen corner may be straight, or the fallback one may bend
        // inwards; the point is then dropped without a triangle.
        if (turn(a, b, c) > 1e-9f)
            triangles.push_back({ring[(chosen + n - 1) % n], ring[chosen], ring[(chosen + 1) % n]});
        ring.erase(ring.begin() + static_cast<std::ptrdiff_t>(chosen));
    }
    if (ring.size() == 3 && turn(at(0), at(1), at(2)) > 1e-9f) triangles.push_back(ring);
    return triangles;
}

// Joins two rings sharing the edge u->v (in `a`) and v->u (in `b`).
std::vector<int> joined(const std::vector<int>& a, const std::vector<int>& b, int u, int v) {
    // With a = {0,1,2}, b = {0,2,3}, u = 2 and v = 0, the first loop gives 0,1,2 and the second
    // adds 3. Both rings must contain u and v.
    std::vector<int> out;
    std::size_t ia = static_cast<std::size_t>(std::find(a.begin(), a.end(), v) - a.begin());
    for (std::size_t k = 0; k < a.size(); ++k) out.push_back(a[(ia + k) % a.size()]);  // v ... u
    std::size_t ib = static_cast<std::size_t>(std::find(b.begin(), b.end(), u) - b.begin());
    for (std::size_t k = 1; k + 1 < b.size(); ++k)
        out.push_back(b[(ib + k) % b.size()]);  // after u, before v
    return out;
}

}  // namespace

// Positive for counter-clockwise outlines: the unit square gives 1, and -1 when reversed.
float signedArea(const std::vector<Vec2>& points) {
    double area = 0;
    for (std::size_t i = 0; i < points.size(); ++i) {
        Vec2 a = points[i], b = points[(i + 1) % points.size()];
        area += static_cast<double>(a.x) * b.y - static_cast<double>(b.x) * a.y;
    }
    return static_cast<float>(area * 0.5);
}

std::string polygonProblem(const std::vector<Vec2>& points) {
    if (points.empty()) return "";
    if (points.size() > Polygon::kMaxPoints)
        return "has " + std::to_string(points.size()) + " points; at most " +
               std::to_string(Polygon::kMaxPoints) + " are allowed";
    // Must come before the cleaning: distances to a NaN point compare false, so such points could
    // be dropped unnoticed.
    for (Vec2 p : points)
        if (!std::isfinite(p.x) || !std::isfinite(p.y))
            return "has a point that is not a finite number";
    std::vector<Vec2> pts = cleaned(points);
    if (pts.size() < 3) return "needs at least 3 distinct points";
    std::size_t n = pts.size();
    // Edge i runs from point i to the next. The numbers reported count cleaned points, so they can
    // differ from the caller's indices when repeats were dropped.
    for (std::size_t i = 0; i < n; ++i)
        for (std::size_t j = i + 1; j < n; ++j) {
            if (j == i + 1 || (i == 0 && j == n - 1)) continue;  // neighbours share a corner
            if (segmentsTouch(pts[i], pts[(i + 1) % n], pts[j], pts[(j + 1) % n]))
                return "has edges that cross or touch (edges " + std::to_string(i) + " and " +
                       std::to_string(j) + ")";
        }
    // After the crossing test: a figure eight has no net area, but its fault is the crossing.
    if (std::abs(signedArea(pts)) < kMinArea) return "has no area (its points lie on one line)";
    return "";
}

std::vector<std::vector<Vec2>> convexPieces(const std::vector<Vec2>& points,
                                            std::size_t maxVertices) {
    std::vector<std::vector<Vec2>> out;
    if (!polygonProblem(points).empty() || points.empty() || maxVertices < 3) return out;
    std::vector<Vec2> pts = cleaned(points);
    if (signedArea(pts) < 0) std::reverse(pts.begin(), pts.end());

    std::vector<std::vector<int>> pieces = earClip(pts);
    std::vector<bool> gone(pieces.size(), false);
    // Keys are directed edges. Neighbouring counter-clockwise pieces run along their shared edge
    // in opposite directions, so looking up {v, u} finds the piece across {u, v}; an edge of the
    // outline finds none.
    std::map<std::pair<int, int>, std::size_t> edgeOwner;
    auto index = [&](std::size_t p) {
        const auto& ring = pieces[p];
        for (std::size_t k = 0; k < ring.size(); ++k)
            edgeOwner[{ring[k], ring[(k + 1) % ring.size()]}] = p;
    };
    for (std::size_t p = 0; p < pieces.size(); ++p) index(p);
    // Repeats until a whole pass merges nothing. A square starts as triangles {3,0,1} and {1,2,3},
    // which join across edge 1-3 into {3,0,1,2}.
    for (bool merged = true; merged;) {
        merged = false;
        for (std::size_t p = 0; p < pieces.size(); ++p) {
            if (gone[p]) continue;
            for (std::size_t k = 0; k < pieces[p].size(); ++k) {
                int u = pieces[p][k], v = pieces[p][(k + 1) % pieces[p].size()];
                auto twin = edgeOwner.find({v, u});
                if (twin == edgeOwner.end() || twin->second == p || gone[twin->second]) continue;
                std::size_t q = twin->second;
                // The shared corners u and v are counted in both pieces, hence the 2: two
                // triangles make 3 + 3 - 2 = 4 corners.
                if (pieces[p].size() + pieces[q].size() - 2 > maxVertices) continue;
                std::vector<int> ring = joined(pieces[p], pieces[q], u, v);
                if (!convex(ring, pts)) continue;
                edgeOwner.erase({u, v});
                edgeOwner.erase({v, u});
                pieces[p] = std::move(ring);
                // Marked, not erased, because edgeOwner refers to pieces by position.
                gone[q] = true;
                // Hands p the edges that came from q, so later lookups find the merged piece.
                index(p);
                merged = true;
                break;
            }
        }
    }
    for (std::size_t p = 0; p < pieces.size(); ++p) {
        if (gone[p]) continue;
        std::vector<Vec2> piece;
        for (int i : pieces[p]) piece.push_back(pts[static_cast<std::size_t>(i)]);
        out.push_back(std::move(piece));
    }
    return out;
}

void FieldCodec<Polygon>::load(const nlohmann::json& v, Polygon& out, LoadContext& ctx) {
    FieldCodec<std::vector<Vec2>>::load(v, out.points, ctx);
    std::string problem = polygonProblem(out.points);
    // The problem texts are worded to follow this prefix, as in "the polygon needs at least 3
    // distinct points".
    if (!problem.empty()) ctx.fail("the polygon " + problem);
}

nlohmann::json FieldCodec<Polygon>::save(const Polygon& p) {
    return FieldCodec<std::vector<Vec2>>::save(p.points);
}

}  // namespace platform
