/*
 * Groups the settings of a slot tooltip, with the enums they choose from, as plain values.
 * Placement is held per axis as an option, a named alignment and a number; the texts are a list
 * whose entries carry their own font, colour and placement. A default object has the tooltip
 * switched off.
 */
#pragma once

#include "platform/core/Math.h"
#include "platform/render/Color.h"
#include "platform/ui/Image.h"

#include <string>
#include <vector>

enum class AligmentOption { preDefined = 0, percentage = 1, pixel = 2 };
enum class XAligment { left = 0, center = 1, right = 2 };
enum class YAligment { up = 0, center = 1, down = 2 };
enum class AutoRealignOptions { snapToSide = 0, switchSide = 1 };

// Tooltip settings an item asset carries for the inventory package's slot
// tooltip. Data only: no window of the game shows a package tooltip.
struct ToolTipInfo {
    struct TooltipText {
        std::string text;
        int alignOptions = 0;
        int fontStyles = 0;
        std::string font;
        int fontSize = 0;
        Engine::Color color;
        AligmentOption aligmentOption = AligmentOption::preDefined;
        XAligment pivot = XAligment::left;
        // One number for two units; aligmentOption tells whether it is a percentage or pixels.
        float pixelOrPercentage = 0;
    };

    bool useTooltip = false;
    bool usePrefab = false;
    std::string tooltipPrefab;
    Engine::Sprite sprite;
    AligmentOption xAligmentOption = AligmentOption::preDefined;
    XAligment xAlign = XAligment::left;
    float xPixelOrPercentage = 0;
    AligmentOption yAligmentOption = AligmentOption::preDefined;
    YAligment yAlign = YAligment::up;
    float yPixelOrPercentage = 0;
    bool autoReAlign = false;
    // Holds snapToSide even while autoReAlign is false, so its value alone does not mean
    // realignment is on.
    AutoRealignOptions autoRealignOptions = AutoRealignOptions::snapToSide;
    Engine::Vector2 snapMargin, snapTo;
    Engine::Color backgroudColor;
    Engine::Vector2 size, padding, margin;
    float maxWidth = 0;
    std::vector<TooltipText> texts;
};
