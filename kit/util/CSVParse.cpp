/*
 * Reads a whole CSV file into rows of cells and looks cells up by column name. create cuts the
 * text with splitRows and each row with splitCells, whose two cell readers report where the next
 * cell starts. Irregular rows are not rejected; they just yield the cells they have.
 */
#include "kit/util/CSVParse.h"

#include <algorithm>

#include "engine/base/FileUtils.h"
#include "engine/base/Log.h"

namespace {

// getDatas returns a reference, so a missing cell needs a string that outlives the call.
const std::string kEmptyCell;

std::vector<std::string> splitRows(const std::string& text) {
    std::vector<std::string> rows;
    std::string current;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\r') {
            current += text[i];
            continue;
        }
        if (i + 1 < text.size() && text[i + 1] == '\n') ++i;
        // Skipped empty rows take no index, so row numbers can differ from the lines of the file.
        if (!current.empty()) rows.push_back(current);
        current.clear();
    }
    if (!current.empty()) rows.push_back(current);
    return rows;
}

// separatorFollows tells "a," from "a": in both, next is the end of the row, but the first has a
// second, empty cell.
struct Cell {
    std::string text;
    size_t next;            // where the following cell starts
    bool separatorFollows;  // a separator ended this cell, so another cell follows it
};

Cell readQuotedCell(const std::string& row, size_t start) {
    const size_t close = row.find('"', start + 1);
    // Without a closing quote, the rest of the row becomes the cell, commas included.
    if (close == std::string::npos) return {row.substr(start + 1), row.size(), false};
    const bool separatorFollows = close + 1 < row.size();
    // In "a,b",c with its quotes, the closing quote is at 4, so the next cell starts at 6, past
    // the comma.
    return {row.substr(start + 1, close - start - 1), separatorFollows ? close + 2 : row.size(),
            separatorFollows};
}

Cell readPlainCell(const std::string& row, size_t start) {
    const size_t comma = row.find(',', start);
    if (comma == std::string::npos) return {row.substr(start), row.size(), false};
    return {row.substr(start, comma - start), comma + 1, true};
}

std::vector<std::string> splitCells(const std::string& row) {
    std::vector<std::string> cells;
    size_t pos = 0;
    bool another = true;
    while (another) {
        // Reached after a separator at the very end of the row, which stands for one last empty
        // cell.
        if (pos >= row.size()) {
            cells.emplace_back();
            break;
        }
        Cell cell = row[pos] == '"' ? readQuotedCell(row, pos) : readPlainCell(row, pos);
        cells.push_back(std::move(cell.text));
        pos = cell.next;
        another = cell.separatorFollows;
    }
    return cells;
}

}  // namespace

CSVParse* CSVParse::create(const std::string& path) {
    const auto text = eng::FileUtils::getInstance().getStringFromFile(path);
    if (!text) {
        eng::logAssetNotLoaded("CSVParse", path, "no such file or unreadable");
        return nullptr;
    }
    auto* table = new CSVParse();
    for (const std::string& row : splitRows(*text)) table->rows_.push_back(splitCells(row));
    table->autorelease();
    return table;
}

const std::string& CSVParse::getDatas(size_t row, const std::string& column) const {
    if (rows_.empty() || row >= rows_.size()) return kEmptyCell;
    const auto& header = rows_.front();
    const auto found = std::find(header.begin(), header.end(), column);
    if (found == header.end()) return kEmptyCell;
    const auto index = static_cast<size_t>(found - header.begin());
    const auto& cells = rows_[row];
    // Rows are not padded to the header's length, so a short row can lack the column.
    return index < cells.size() ? cells[index] : kEmptyCell;
}
