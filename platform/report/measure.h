#pragma once
// How the engine measures text while it lays pages out. Qt fonts for pages
// that are drawn (PDF, PNG, printers); fixed character cells for the text
// output of matrix and receipt printers.
#include <memory>
#include <string>
#include <vector>

#include "model.h"

namespace platform::report {

class TextMeasurer {
public:
    virtual ~TextMeasurer() = default;
    virtual double lineHeight(const Font& font) const = 0;        // mm
    virtual double width(const Font& font, const std::string& utf8) const = 0;  // mm
    virtual bool cells() const { return false; }  // fixed cells: no padding
};

// Measures with the fonts Qt finds (fontconfig); sizes do not depend on the
// output device since hinting is off in layout and rendering alike.
class QtTextMeasurer : public TextMeasurer {
public:
    QtTextMeasurer();
    ~QtTextMeasurer() override;
    double lineHeight(const Font& font) const override;
    double width(const Font& font, const std::string& utf8) const override;

private:
    struct Cache;
    std::unique_ptr<Cache> cache_;  // font metrics by font, built on first use
};

class CellTextMeasurer : public TextMeasurer {
public:
    CellTextMeasurer(double cellWidthMm, double cellHeightMm) : cellW_(cellWidthMm), cellH_(cellHeightMm) {}
    double lineHeight(const Font&) const override { return cellH_; }
    double width(const Font&, const std::string& utf8) const override;
    bool cells() const override { return true; }

private:
    double cellW_, cellH_;
};

size_t utf8Length(const std::string& s);

// Breaks a text into the lines that fit in width (mm): at "\r\n", "\r" and
// "\n" always, and between words when wrap is on; a word wider than the
// line is cut.
std::vector<std::string> breakLines(const std::string& text, double width, bool wrap,
                                    const Font& font, const TextMeasurer& m);

}  // namespace platform::report
