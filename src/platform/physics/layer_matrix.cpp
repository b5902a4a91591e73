/*
 * Builds the table of colliding layers as one 32-bit row per layer, where bit b of row a says
 * whether a and b collide. fromDocument starts from the all-ones table and clears the listed pairs
 * through setCollides.
 */
#include "platform/physics/layer_matrix.h"

#include "platform/core/content_error.h"

namespace platform {

// Writes both rows, so collides(a, b) and collides(b, a) agree whichever way round a pair is
// given.
void LayerMatrix::setCollides(int a, int b, bool collide) {
    std::size_t ia = index(a), ib = index(b);
    if (collide) {
        rows_[ia] |= 1u << ib;
        rows_[ib] |= 1u << ia;
    } else {
        rows_[ia] &= ~(1u << ib);
        rows_[ib] &= ~(1u << ia);
    }
}

LayerMatrix LayerMatrix::fromDocument(const nlohmann::json& document,
                                      const std::vector<std::string>& names) {
    LayerMatrix matrix;
    if (!document.is_object() || !document.contains("ignoreCollisions")) return matrix;
    const auto& pairs = document["ignoreCollisions"];
    ContentLocation where{"layers.json", "", "", "ignoreCollisions"};
    if (!pairs.is_array()) throwContentError(where, "expected an array of [layer, layer] pairs");
    int count = static_cast<int>(std::min<std::size_t>(names.size(), LayerMask::kMaxLayers));
    // Gives the layer's index, or -1 for the wildcard. It captures where by reference, so its
    // errors name the entry the loop below has reached.
    auto resolve = [&](const nlohmann::json& name) -> int {
        if (!name.is_string())
            throwContentError(where, "expected a layer name or \"*\", found " + name.dump());
        const std::string& s = name.get_ref<const std::string&>();
        if (s == "*") return -1;
        for (int i = 0; i < count; ++i)
            if (names[static_cast<std::size_t>(i)] == s) return i;
        throwContentError(where, "unknown layer '" + s + "' (not in \"layers\")");
    };
    for (std::size_t i = 0; i < pairs.size(); ++i) {
        where.field = "ignoreCollisions[" + std::to_string(i) + "]";
        const auto& pair = pairs[i];
        if (!pair.is_array() || pair.size() != 2)
            throwContentError(where, "expected a pair [layer, layer]");
        int a = resolve(pair[0]), b = resolve(pair[1]);
        // With Player at index 3, ["Player", "*"] gives a = 3 and b = -1: x matches only 3 and y
        // every named layer, so Player stops colliding with all of them, itself included.
        for (int x = 0; x < count; ++x)
            for (int y = 0; y < count; ++y)
                if ((a < 0 || a == x) && (b < 0 || b == y)) matrix.setCollides(x, y, false);
    }
    return matrix;
}

}  // namespace platform
