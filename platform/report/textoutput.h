#pragma once
// Text output for matrix and receipt printers: the report laid out on a
// grid of fixed character cells, columns wide, one text line per cell row.
// Texts and horizontal lines (as "-") are printed; pictures, boxes and bar
// codes are not (a receipt printer's own commands print those).
#include <string>

#include "engine.h"

namespace platform::report {

struct TextOutputOptions {
    int columns = 48;                // 48 for an 80 mm roll, 32 for 58 mm, 80 or 132 for matrix paper
    double lineHeight = 25.4 / 6;    // mm per text line (6 lines per inch)
    std::string lineEnd = "\n";
    bool formFeed = true;            // "\f" between the pages of a cut-sheet report
};

// Lays the report out in cells and writes the text (UTF-8; the caller
// converts it to the printer's code page).
std::string renderText(Report& report, const TextOutputOptions& options = {}, const PrepareOptions& prepare = {});

// Writes an already prepared report (prepared with a CellTextMeasurer of the same grid).
std::string renderText(const PreparedReport& prepared, const TextOutputOptions& options);

}  // namespace platform::report
