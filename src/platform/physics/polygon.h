#pragma once
// A simple polygon (convex or not, either winding) given by its corner points, as polygon
// colliders and camera bounds hold it. Content writes it as an array of [x, y] points.
#include <string>
#include <vector>

#include "platform/core/field_codec_fwd.h"
#include "platform/core/math.h"

namespace platform {

struct Polygon {
    static constexpr std::size_t kMaxPoints = 256;

    std::vector<Vec2> points;

    Polygon() = default;
    Polygon(std::initializer_list<Vec2> p) : points(p) {}
    explicit Polygon(std::vector<Vec2> p) : points(std::move(p)) {}
    bool empty() const { return points.empty(); }
    bool operator==(const Polygon&) const = default;
};

// Why these points do not make a usable polygon ("" when they do). No points at all is usable
// (an empty shape).
std::string polygonProblem(const std::vector<Vec2>& points);
// Positive for counter-clockwise points.
float signedArea(const std::vector<Vec2>& points);
// Splits a usable polygon into convex counter-clockwise pieces of at most maxVertices corners
// each (ear clipping, then merging neighbours while they stay convex).
std::vector<std::vector<Vec2>> convexPieces(const std::vector<Vec2>& points,
                                            std::size_t maxVertices = 8);

template <>
struct FieldCodec<Polygon> {
    static const char* typeName() { return "polygon"; }
    static void load(const nlohmann::json& v, Polygon& out, LoadContext& ctx);
    static nlohmann::json save(const Polygon& p);
};

}  // namespace platform
