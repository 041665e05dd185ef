#pragma once

#include <cstddef>
#include <string>

#include "engine/base/Geometry.h"
#include "kit/tools/Tool.h"
#include "kit/tools/ToolBean.h"
#include "kit/tools/ToolPageControl.h"

class CSVParse;

// One row of a tool table with every column either form has; a column the table lacks reads
// as an empty cell.
struct ToolTableRow {
    std::string tag;
    std::string defaultImg, selectImg, useImg;
    int page = 0;
    std::string defaultEffect, beforeEffect, usingEffect, afterEffect, clickEffect;
    std::string logic;
    std::string particle, boneName, soundLoop, soundClick;
    eng::Vec2 dragPoint, responsePoint, actionPoint;
    // Page form.
    std::string targetPath, brushPath;
    // Level form.
    std::string animationName, changeBoneName, level;
};

// Builds tools from the rows of a tool table (see docs/formats.md, "Tool tables").
class ToolTableReader {
public:
    static ToolTableRow readRow(const CSVParse& table, size_t row);

    // The row's tool: its pictures, text tag ("tag" when empty), points, and the tool manager's
    // indices of its effect and logic names; then registered with the manager, so its logic
    // first refreshes with an empty record and its default effect runs.
    static Tool* createTool(const ToolTableRow& row);

    // The records handed to a tool after it is placed; `model` is the scene's model armature.
    static ToolBean pageToolBean(const ToolTableRow& row, eng::Node* model);
    static MixToolBean levelToolBean(const ToolTableRow& row, eng::Node* model);

    // The page form as the scene layers load it: a strip `stripHeight` high with the tools of
    // every row on their pages, each tool handed its record. An unreadable table gives the empty
    // strip. The caller sets the page callback.
    static ToolPageControl* loadPageTools(const std::string& path, float stripHeight, float marginBottom,
                                          eng::Node* model);

    // The table at `path` (autoreleased), or null when it cannot be read (the CSV reader logs).
    // A table of a header and no rows is logged: that is how a file saved with bare line feeds
    // reads.
    static const CSVParse* openTable(const std::string& path);

    // "{x,y}" with two finite decimal numbers; anything else ("{nan,inf}" included) is (0, 0).
    static eng::Vec2 readPoint(const std::string& text);
    // Leading blanks and a sign allowed, reading stops at the first other character; 0 without a
    // number. A value beyond the int range reads as the nearest end of it.
    static int readInteger(const std::string& text);
};
