#pragma once

#include "kit/tools/Tool.h"
#include "kit/tools/ToolPageControl.h"

// Where a tool stands on a strip: its page and its index within the page, both from 1, as the
// scenes name their tools; (0, 0) for a tool that is not on the strip.
struct ToolSlot {
    long page = 0;
    long index = 0;

    bool operator==(const ToolSlot&) const = default;

    static ToolSlot of(const ToolPageControl* strip, const Tool* tool) {
        if (!strip || !tool) return {};
        for (long page = 1; page <= strip->getPageCount(); ++page) {
            for (long index = 1; const Tool* there = strip->getTool(page, index); ++index) {
                if (there == tool) return {page, index};
            }
        }
        return {};
    }
};

// Whether `tool` is the tool at (page, index) of `strip`; never for a null tool.
inline bool isToolAt(const ToolPageControl* strip, const Tool* tool, long page, long index) {
    return strip && tool && strip->getTool(page, index) == tool;
}
