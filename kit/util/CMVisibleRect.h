#pragma once

#include "engine/base/Geometry.h"

namespace eng {
class Node;
}

// Edge anchoring of an adapted position, one code per axis: left and right for x, top and
// bottom for y. Any other code leaves the axis unanchored.
enum BorderType : int {
    kBorderNone = 1,
    kBorderLeft = 2,
    kBorderRight = 4,
    kBorderTop = 8,
    kBorderBottom = 16,
};

// Places points of the portrait design in the visible area, which covers the design on both
// axes. Unanchored points keep their place relative to the centre; a point anchored to an
// edge keeps its design distance from that visible edge.
class CMVisibleRect {
public:
    // Sets the design size, here and as the engine view's design resolution.
    static void setupVisibleRect(float designWidth, float designHeight);

    static eng::Rect getVisibleRect();
    static eng::Size getVisibleSize();
    static eng::Vec2 getVisibleOrigin();
    static const eng::Size& getDesignSize();
    static eng::Vec2 getDesignCenter();
    // Half the difference between visible and design size.
    static eng::Vec2 getDesignOffset();
    // Design units per frame pixel: one over the view's scale.
    static float getRealDesignScale();

    static eng::Vec2 getPositionAdapted(const eng::Vec2& designPoint, int borderX = kBorderNone,
                                        int borderY = kBorderNone);
    // The rectangle's origin is adapted like a position; its size stays.
    static eng::Rect getRectAdapted(const eng::Rect& designRect, int borderX = kBorderNone,
                                    int borderY = kBorderNone);
    // Edge positioning: an axis anchored to an edge takes its coordinate as the distance from that
    // edge (0 with the top border is on the top edge); an unanchored axis adapts like a design point.
    static void setPosition(eng::Node* node, float x, float y, int borderX = kBorderNone,
                            int borderY = kBorderNone);
    static void setPositionAdapted(eng::Node* node, const eng::Vec2& designPoint, int borderX = kBorderNone,
                                   int borderY = kBorderNone);
};
