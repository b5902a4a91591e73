/*
 * Makes the characters of a text widget bob on a sine wave. The rest positions are recorded at
 * start and again when the text or the number of characters' quads changes; late in each frame the
 * quads are placed at rest plus an offset. Without a widget nothing happens.
 */
#include "text/textoMeneo.h"

#include <cmath>

#include "platform/core/registry.h"
#include "platform/core/world.h"
#include "platform/ui/text.h"

namespace quimby {

QUIMBY_COMPONENT(textoMeneo, t) {
    QUIMBY_FIELDS(t, amplitude, frequency, speed);
    QUIMBY_FIELDS(t, lastText);
    QUIMBY_OPS(t, RefreshOriginalVertices, lateStart);
}

void textoMeneo::start() {
    widget_ = entity().getComponent<platform::TextBase>();
    RefreshOriginalVertices();
}

void textoMeneo::RefreshOriginalVertices() {
    originalVertices.clear();
    platform::TextBase* text = widget_.get();
    if (!text) return;
    // The quads may still hold the wave's last offsets, so the layout is forced before they are
    // read as rest positions.
    text->forceLayoutUpdate();
    std::vector<platform::Vec2>& rest = originalVertices.emplace_back();
    for (const platform::GlyphQuad& q : text->quads()) rest.push_back(q.position);
}

// The index shifts the phase, so neighbours move one after another. With amplitude 2, frequency
// 0.5 and speed 3, character 2 at time 0 gets 2 * sin(1), about 1.68.
float textoMeneo::offsetAt(double t, int index) const {
    return amplitude * static_cast<float>(std::sin(t * speed + frequency * index));
}

void textoMeneo::lateUpdate() {
    platform::TextBase* text = widget_.get();
    if (!text) return;
    // Compared as text because a change of the same length would not show in the count of quads.
    if (text->text != lastText) {
        lastText = text->text;
        RefreshOriginalVertices();
    }
    std::vector<platform::GlyphQuad>& quads = text->quads();
    // A layout changed by another field (a new size) has other characters: take them anew.
    if (originalVertices.empty() || originalVertices[0].size() != quads.size())
        RefreshOriginalVertices();
    const std::vector<platform::Vec2>& rest = originalVertices[0];
    const double t = world().time().realTime();
    for (std::size_t i = 0; i < quads.size(); ++i) {
        // Set from rest each frame, so offsets do not add up.
        quads[i].position = rest[i];
        quads[i].position.y -= offsetAt(t, quads[i].characterIndex);  // quads have y down
    }
}

}  // namespace quimby
