#pragma once

namespace eng::ui {

// Distances of a widget's box from the edges of the layout that holds it.
struct Margin {
    float left = 0;
    float top = 0;
    float right = 0;
    float bottom = 0;

    constexpr Margin() = default;
    constexpr Margin(float l, float t, float r, float b) : left(l), top(t), right(r), bottom(b) {}
    constexpr bool operator==(const Margin& o) const {
        return left == o.left && top == o.top && right == o.right && bottom == o.bottom;
    }
    constexpr bool operator!=(const Margin& o) const { return !(*this == o); }
};

// The parent edge a widget keeps its margin from on each axis. A centred widget sits on the
// parent's middle, shifted by left minus right (or bottom minus top). NONE leaves that
// coordinate to the widget's own position.
enum class HorizontalPin { NONE, LEFT, RIGHT, CENTER };
enum class VerticalPin { NONE, TOP, BOTTOM, CENTER };

}  // namespace eng::ui
