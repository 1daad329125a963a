#include "textoutput.h"

#include <cmath>

namespace platform::report {

namespace {

// Code points of a UTF-8 text, each kept as its bytes.
std::vector<std::string> glyphs(const std::string& s) {
    std::vector<std::string> out;
    for (size_t i = 0; i < s.size();) {
        const unsigned char c = static_cast<unsigned char>(s[i]);
        const size_t n = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 1;
        out.push_back(s.substr(i, n));
        i += n;
    }
    return out;
}

class Grid {
public:
    explicit Grid(int columns) : columns_(columns) {}
    void put(int row, int col, const std::vector<std::string>& text) {
        if (row < 0) return;
        if (static_cast<int>(rows_.size()) <= row) rows_.resize(row + 1, std::vector<std::string>(columns_, " "));
        for (size_t i = 0; i < text.size(); ++i) {
            const int c = col + static_cast<int>(i);
            if (c >= 0 && c < columns_) rows_[row][c] = text[i];
        }
    }
    std::string text(const std::string& lineEnd) const {
        std::string out;
        for (const auto& row : rows_) {
            std::string line;
            for (const auto& g : row) line += g;
            line.erase(line.find_last_not_of(' ') + 1);
            out += line + lineEnd;
        }
        return out;
    }

private:
    int columns_;
    std::vector<std::vector<std::string>> rows_;
};

void putText(Grid& grid, const PreparedItem& it, int row, int col, int width) {
    for (size_t i = 0; i < it.lines.size(); ++i) {
        std::vector<std::string> g = glyphs(it.lines[i]);
        if (static_cast<int>(g.size()) > width) g.resize(std::max(0, width));
        const int free = width - static_cast<int>(g.size());
        int offset = 0;
        if (it.hAlign == HAlign::Right) offset = free;
        if (it.hAlign == HAlign::Center) offset = free / 2;
        grid.put(row + static_cast<int>(i), col + offset, g);
    }
}

}  // namespace

std::string renderText(const PreparedReport& prepared, const TextOutputOptions& o) {
    std::string out;
    for (size_t p = 0; p < prepared.pages.size(); ++p) {
        const PreparedPage& page = prepared.pages[p];
        const Margins& m = prepared.margins;
        const double cellW = (page.width - m.left - m.right) / o.columns;
        Grid grid(o.columns);
        for (const PreparedItem& it : page.items) {
            const int row = static_cast<int>(std::lround((it.y - m.top) / o.lineHeight));
            const int col = static_cast<int>(std::lround((it.x - m.left) / cellW));
            const int width = static_cast<int>(std::lround(it.width / cellW));
            if (it.kind == ObjectKind::Text) putText(grid, it, row, col, width);
            if (it.kind == ObjectKind::Line && std::fabs(it.height) < 1e-6)
                grid.put(row, col, std::vector<std::string>(std::max(0, width), "-"));
        }
        out += grid.text(o.lineEnd);
        if (o.formFeed && p + 1 < prepared.pages.size()) out += "\f";
    }
    return out;
}

std::string renderText(Report& report, const TextOutputOptions& o, const PrepareOptions& prepareOptions) {
    const Margins& m = report.page.margins;
    const CellTextMeasurer cells((report.page.width - m.left - m.right) / o.columns, o.lineHeight);
    return renderText(prepare(report, cells, prepareOptions), o);
}

}  // namespace platform::report
