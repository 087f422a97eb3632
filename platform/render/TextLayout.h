#pragma once

#include "platform/render/RectF.h"

#include <string_view>
#include <vector>

namespace Engine {

struct FontMetrics {
    float ascent = 0.f;      // baseline below the line's top
    float descent = 0.f;     // below the baseline, positive
    float lineHeight = 0.f;  // distance between consecutive lines' tops
};

// Text helpers shared by the backends: lines split at "\n" (a "\r" before it
// dropped), UTF-8 code point counts, and the fixed-width estimate used when no
// font can be drawn (0.55 em per code point, 1.2 em per line).
namespace TextLayout {

std::vector<std::string_view> SplitLines(std::string_view text);
// Code points in UTF-8 text; a malformed byte counts as one.
int CodePointCount(std::string_view text);
FontMetrics EstimateMetrics(float pixelSize);
SizeF EstimateSize(std::string_view text, float pixelSize);

}  // namespace TextLayout
}  // namespace Engine
