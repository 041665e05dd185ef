#pragma once

#include <string>
#include <vector>

#include "engine/base/Ref.h"

// A table read from a CSV file. Rows end at a carriage return (a line feed right after it is
// dropped; a bare line feed is an ordinary character); empty rows are skipped. Cells are split
// at commas; a cell that starts with a double quote runs to the next double quote, which may
// enclose commas, and the character after the closing quote counts as the separator. Cells are
// kept untrimmed. Row 0 names the columns.
class CSVParse : public eng::Ref {
public:
    // The parsed table (autoreleased), or null with a log line when the file cannot be read.
    static CSVParse* create(const std::string& path);

    // Number of rows, the header row included.
    size_t getRows() const { return rows_.size(); }
    // The cell of `row` in the first column named `column` (exact match), or "" when the row,
    // the column or the cell is missing.
    const std::string& getDatas(size_t row, const std::string& column) const;

private:
    CSVParse() = default;

    std::vector<std::vector<std::string>> rows_;
};
