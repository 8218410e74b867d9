#pragma once
// Screen-space drawing requests of the UI toolkit, consumed by the renderer.
// Coordinates are in screen pixels, origin top-left, y down; the UI converts from
// its canvas space before it records a command. Commands draw in order.
#include <string>
#include <vector>

#include "platform/core/Math.h"

namespace horda {

enum class TextAlign { TopLeft, Top, TopRight, Left, Center, Right, BottomLeft, Bottom, BottomRight };

struct DrawRect {
    float x = 0, y = 0, w = 0, h = 0;  // pixels, top-left origin
};

struct DrawCommand2D {
    enum class Kind { Rect, RoundedRect, Image, Text } kind = Kind::Rect;
    DrawRect rect;
    Color color;
    float corner_radius = 0;  // RoundedRect
    std::string texture;      // Image: asset path relative to assets/ (e.g. "textures/scope.png")
    std::string text;         // Text: UTF-8
    float font_size = 24;     // Text: pixel height
    TextAlign align = TextAlign::Center;
    DrawRect clip;  // empty (w == 0) means no clipping
};

class DrawList2D {
public:
    void clear() { commands_.clear(); }
    void add(const DrawCommand2D& c) { commands_.push_back(c); }
    const std::vector<DrawCommand2D>& commands() const { return commands_; }

private:
    std::vector<DrawCommand2D> commands_;
};

}  // namespace horda
