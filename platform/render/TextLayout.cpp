/*
 * Splits text into lines, counts UTF-8 code points and estimates a text's size without a font.
 * EstimateSize takes its width from the longest line SplitLines and CodePointCount report, and its
 * height from EstimateMetrics times the number of lines. Nothing is kept between calls.
 */
#include "platform/render/TextLayout.h"

#include <algorithm>
#include <cmath>

namespace Engine::TextLayout {

// The views point into the caller's text, so its storage must outlive them. Empty text gives no
// lines, but a trailing newline gives a last, empty one.
std::vector<std::string_view> SplitLines(std::string_view text) {
    std::vector<std::string_view> lines;
    if (text.empty()) return lines;
    std::size_t start = 0;
    while (true) {
        std::size_t nl = text.find('\n', start);
        std::string_view line = text.substr(start, nl == std::string_view::npos ? std::string_view::npos : nl - start);
        if (line.ends_with('\r')) line.remove_suffix(1);
        lines.push_back(line);
        if (nl == std::string_view::npos) break;
        start = nl + 1;
    }
    return lines;
}

int CodePointCount(std::string_view text) {
    int count = 0;
    for (std::size_t i = 0; i < text.size(); ++count) {
        auto lead = static_cast<unsigned char>(text[i]);
        std::size_t len = lead < 0x80           ? 1
                          : (lead >> 5) == 0x6  ? 2
                          : (lead >> 4) == 0xE  ? 3
                          : (lead >> 3) == 0x1E ? 4
                                                : 1;
        std::size_t j = i + 1;
        while (j < i + len && j < text.size() && (static_cast<unsigned char>(text[j]) & 0xC0) == 0x80) ++j;
        // A sequence short of continuation bytes advances by its lead byte alone, so no later
        // character is swallowed.
        i = (j == i + len) ? j : i + 1;
    }
    return count;
}

namespace {

// NaN fails the first comparison and becomes 0, like negative and huge sizes.
float UsableSize(float pixelSize) { return pixelSize > 0.f && pixelSize < 100000.f ? pixelSize : 0.f; }

}  // namespace

FontMetrics EstimateMetrics(float pixelSize) {
    float s = UsableSize(pixelSize);
    return {std::ceil(0.95f * s), std::ceil(0.25f * s), std::ceil(1.2f * s)};
}

SizeF EstimateSize(std::string_view text, float pixelSize) {
    std::vector<std::string_view> lines = SplitLines(text);
    float width = 0.f;
    for (std::string_view line : lines) {
        // At 20 px a code point is 11 px wide, so "1000" gives 44.
        width = std::max(width, std::ceil(0.55f * UsableSize(pixelSize) * static_cast<float>(CodePointCount(line))));
    }
    return {width, EstimateMetrics(pixelSize).lineHeight * static_cast<float>(lines.size())};
}

}  // namespace Engine::TextLayout
