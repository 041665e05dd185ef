/*
 * Turns the rows of a CSV tool table into tools and the records handed to them. loadPageTools
 * opens the table and takes each data row through readRow, createTool, the strip's addTool and
 * pageToolBean, in that order. The cell readers report no errors: a malformed number or point
 * becomes zero and loading goes on. Effect and logic names are exchanged for values from the
 * shared ToolManager, so a tool carries those instead of the names.
 */
#include "kit/tools/ToolTableReader.h"

#include <algorithm>
#include <cctype>
#include <climits>
#include <cmath>
#include <cstdlib>

#include "engine/base/Log.h"
#include "kit/tools/ToolManager.h"
#include "kit/util/CSVParse.h"

namespace {

constexpr const char* kDefaultToolTag = "tag";

// Digits, a sign, a decimal point and an exponent: what a decimal number is written with. The
// float reader would also take "nan", "inf" and hexadecimal forms, which no table means.
bool isDecimalNotation(const std::string& text) {
    // This checks characters only, so "1-2", "e" and the empty string pass here; readWholeNumber
    // turns them down afterwards.
    return text.find_first_not_of("0123456789+-.eE \t") == std::string::npos;
}

// The whole of `text`, give or take blanks around it, as a finite decimal number.
bool readWholeNumber(const std::string& text, float& value) {
    if (!isDecimalNotation(text)) return false;
    const char* begin = text.c_str();
    char* end = nullptr;
    value = std::strtof(begin, &end);
    // An empty or blank text leaves end at begin. The finite check is still needed after the
    // character test, because "1e999" uses allowed characters only and overflows to infinity.
    if (end == begin || !std::isfinite(value)) return false;
    while (*end != '\0' && std::isspace(static_cast<unsigned char>(*end))) ++end;
    // Anything but blanks after the number fails the whole text: "1-2" stops at the minus sign and
    // is refused rather than read as 1.
    return *end == '\0';
}

}  // namespace

eng::Vec2 ToolTableReader::readPoint(const std::string& text) {
    // The length test has to come first: it keeps front and back off an empty string and the
    // subtraction below from wrapping. The braces must be the outermost characters, so a blank
    // before "{" already gives (0, 0).
    if (text.size() < 2 || text.front() != '{' || text.back() != '}') return eng::Vec2::ZERO;
    const std::string inside = text.substr(1, text.size() - 2);
    const size_t comma = inside.find(',');
    // Exactly one comma is accepted; "{1,2,3}" gives (0, 0) and not its first two numbers.
    if (comma == std::string::npos || inside.find(',', comma + 1) != std::string::npos)
        return eng::Vec2::ZERO;
    float x = 0, y = 0;
    // Both halves must be readable. "{5,x}" gives (0, 0), never (5, 0).
    if (!readWholeNumber(inside.substr(0, comma), x) || !readWholeNumber(inside.substr(comma + 1), y)) {
        return eng::Vec2::ZERO;
    }
    return {x, y};
}

int ToolTableReader::readInteger(const std::string& text) {
    // strtoll saturates at its own range; a value beyond int's range stops at int's nearest end.
    const long long value = std::strtoll(text.c_str(), nullptr, 10);
    return static_cast<int>(std::clamp<long long>(value, INT_MIN, INT_MAX));
}

const CSVParse* ToolTableReader::openTable(const std::string& path) {
    const CSVParse* table = CSVParse::create(path);
    // The count includes the header, so 1 means no data rows. A wholly empty file has 0 rows and
    // is not logged here. The table is returned either way.
    if (table && table->getRows() == 1)
        eng::log(
            "ToolTableReader: \"%s\" has a header and no rows (rows end in a carriage return; a file "
            "with bare line feeds reads as the header alone)",
            path.c_str());
    return table;
}

// Cells are found by column name, so the order of columns in the file is free. Through the readers
// above, a missing column ends as an empty string, page 0 or the point (0, 0).
ToolTableRow ToolTableReader::readRow(const CSVParse& table, size_t row) {
    const auto cell = [&](const char* column) { return table.getDatas(row, column); };
    ToolTableRow r;
    r.tag = cell("tag");
    r.defaultImg = cell("defaultImg");
    r.selectImg = cell("selectImg");
    r.useImg = cell("useImg");
    r.page = readInteger(cell("page"));
    r.defaultEffect = cell("defaultEffect");
    r.beforeEffect = cell("beforeEffect");
    r.usingEffect = cell("usingEffect");
    r.afterEffect = cell("afterEffect");
    r.clickEffect = cell("clickEffect");
    r.logic = cell("logic");
    r.particle = cell("particle");
    r.boneName = cell("boneName");
    r.soundLoop = cell("soundLoop");
    r.soundClick = cell("soundClick");
    r.dragPoint = readPoint(cell("dragPoint"));
    r.responsePoint = readPoint(cell("responsePoint"));
    r.actionPoint = readPoint(cell("actionPoint"));
    r.targetPath = cell("targetPath");
    r.brushPath = cell("brushPath");
    r.animationName = cell("animationName");
    r.changeBoneName = cell("changeBoneName");
    r.level = cell("level");
    return r;
}

Tool* ToolTableReader::createTool(const ToolTableRow& row) {
    ToolManager* manager = ToolManager::getInstance();
    Tool* tool = Tool::create(row.defaultImg, row.selectImg, row.useImg);
    tool->setToolTag(row.tag.empty() ? kDefaultToolTag : row.tag);
    tool->setDragPoint(row.dragPoint);
    tool->setResponsePoint(row.responsePoint);
    tool->setActionPoint(row.actionPoint);
    // Each add call takes the name from the row and its result is stored in the matching state of
    // the tool.
    tool->setDefaultState(manager->addDefaultEffect(row.defaultEffect));
    tool->setBeforeState(manager->addBeforeEffect(row.beforeEffect));
    tool->setUsingState(manager->addUsingEffect(row.usingEffect));
    tool->setAfterState(manager->addAfterEffect(row.afterEffect));
    tool->setClickState(manager->addClickEffect(row.clickEffect));
    tool->setLogicCode(manager->addLogic(row.logic));
    // Registration comes last because it refreshes the logic and runs the default effect, which
    // need the states and logic code set above.
    manager->registerTool(tool);
    return tool;
}

namespace {

// The columns both table forms share.
void fillSharedFields(ToolBean& bean, const ToolTableRow& row, eng::Node* model) {
    // MixToolBean binds to this ToolBean reference as well, so both record builders fill the same
    // common part here.
    bean.model = model;
    bean.particle = row.particle;
    bean.boneName = row.boneName;
    bean.soundLoop = row.soundLoop;
    bean.soundClick = row.soundClick;
}

}  // namespace

ToolBean ToolTableReader::pageToolBean(const ToolTableRow& row, eng::Node* model) {
    ToolBean bean;
    fillSharedFields(bean, row, model);
    bean.targetPath = row.targetPath;
    bean.brushPath = row.brushPath;
    return bean;
}

// The level column is not copied into the record; a caller that needs it takes it from the row.
MixToolBean ToolTableReader::levelToolBean(const ToolTableRow& row, eng::Node* model) {
    MixToolBean bean;
    fillSharedFields(bean, row, model);
    bean.animationName = row.animationName;
    bean.changeBoneName = row.changeBoneName;
    return bean;
}

ToolPageControl* ToolTableReader::loadPageTools(const std::string& path, float stripHeight,
                                                float marginBottom, eng::Node* model) {
    // The strip is made before the table is opened, so that a failed read still returns a strip
    // with its height and margin set.
    ToolPageControl* strip = ToolPageControl::create(stripHeight);
    strip->setMarginBottom(marginBottom);
    const CSVParse* table = openTable(path);
    if (!table) return strip;
    // Row 0 holds the column names, so data starts at 1; with no rows or only a header the loop
    // does not run.
    for (size_t r = 1; r < table->getRows(); ++r) {
        const ToolTableRow row = readRow(*table, r);
        Tool* tool = createTool(row);
        // The table counts pages from 1 and addTool from 0. An empty or non-numeric page cell
        // reads as 0 and arrives as -1, which addTool takes as the first page.
        strip->addTool(tool, static_cast<long>(row.page) - 1);
        tool->setLogicData(pageToolBean(row, model));
    }
    return strip;
}
