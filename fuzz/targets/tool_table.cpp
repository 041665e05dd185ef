// CSV files and the tool tables read from them: every row read, and the page form's strip built.
#include "engine/scene/Scene.h"
#include "fuzz/FuzzSupport.h"
#include "fuzz/FuzzTarget.h"
#include "kit/tools/ToolPageControl.h"
#include "kit/tools/ToolTableReader.h"
#include "kit/util/CSVParse.h"

LUMARELLE_FUZZ_TARGET(tool_table) {
    fuzz::prepare();
    const std::string path = fuzz::writeInput(data, size, "table.csv");
    if (const CSVParse* table = CSVParse::create(path)) {
        for (size_t row = 1; row < table->getRows(); ++row) ToolTableReader::readRow(*table, row);
    }
    if (ToolPageControl* strip = ToolTableReader::loadPageTools(path, 120, 10, nullptr)) {
        fuzz::scene().addChild(strip);
        fuzz::runFrames(1);
        strip->removeFromParent();
    }
    fuzz::runFrames(1);
    fuzz::forgetCachesNowAndThen();
}
