/*
 * Measures text in millimetres and breaks it into lines that fit a width. breakLines() knows only
 * the TextMeasurer interface, so the same breaking serves Qt fonts and fixed-width cells. The Qt
 * measurer works against one in-memory image of set resolution, not a screen or printer, and
 * caches the metrics of each font.
 */
#include "measure.h"

#include <QFontMetricsF>
#include <QImage>

#include <map>

#include "qtsupport.h"

namespace platform::report {

namespace {

const QImage& measureDevice() {
    detail::ensureApplication();
    static QImage device = [] {
        QImage img(1, 1, QImage::Format_ARGB32);
        // Qt wants dots per metre, and an inch is 0.0254 m. Adding 0.5 rounds to nearest: 600 dpi
        // would give 23622.
        const int dpm = static_cast<int>(detail::kMeasureDpi / 0.0254 + 0.5);
        img.setDotsPerMeterX(dpm);
        img.setDotsPerMeterY(dpm);
        return img;
    }();
    return device;
}

constexpr double kPxToMm = 25.4 / detail::kMeasureDpi;

// Byte length of the UTF-8 sequence that starts with c.
size_t seqLength(unsigned char c) {
    // The high bits of the first byte tell the length. A byte that cannot start a sequence counts
    // as 1, so loops stepping by this result always advance.
    if (c < 0x80) return 1;
    if ((c >> 5) == 0x6) return 2;
    if ((c >> 4) == 0xE) return 3;
    if ((c >> 3) == 0x1E) return 4;
    return 1;
}

std::vector<std::string> paragraphs(const std::string& text) {
    // Starts with one empty paragraph, so an empty text gives one and a final line break adds an
    // empty one. "\r\n" counts as a single break.
    std::vector<std::string> out(1);
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r' || text[i] == '\n') {
            if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
            out.emplace_back();
        } else {
            out.back() += text[i];
        }
    }
    return out;
}

// Cuts a word that alone is wider than the line into pieces that fit.
void cutWord(const std::string& word, double width, const Font& font, const TextMeasurer& m,
             std::vector<std::string>& out, std::string& current) {
    for (size_t i = 0; i < word.size();) {
        const size_t n = seqLength(static_cast<unsigned char>(word[i]));
        const std::string next = current + word.substr(i, n);
        // A piece takes at least one character even if that alone is too wide; otherwise empty
        // lines would be pushed. The last piece stays in current, so the next words can continue
        // on its line.
        if (!current.empty() && m.width(font, next) > width) {
            out.push_back(current);
            current = word.substr(i, n);
        } else {
            current = next;
        }
        i += n;
    }
}

}  // namespace

// The key holds what changes the metrics; colour does not, and is left out. References returned by
// of() stay valid as fonts are added, because std::map does not move its elements.
struct QtTextMeasurer::Cache {
    std::map<std::string, QFontMetricsF> metrics;
    const QFontMetricsF& of(const Font& f) {
        const std::string key = f.family + "|" + std::to_string(f.size) + (f.bold ? "b" : "") + (f.italic ? "i" : "") +
                                (f.underline ? "u" : "");
        auto it = metrics.find(key);
        if (it == metrics.end()) it = metrics.emplace(key, QFontMetricsF(detail::toQFont(f), &measureDevice())).first;
        return it->second;
    }
};

QtTextMeasurer::QtTextMeasurer() : cache_(std::make_unique<Cache>()) {}
// Defined here because unique_ptr needs the complete Cache type to destroy it.
QtTextMeasurer::~QtTextMeasurer() = default;

double QtTextMeasurer::lineHeight(const Font& font) const { return cache_->of(font).height() * kPxToMm; }

double QtTextMeasurer::width(const Font& font, const std::string& utf8) const {
    return cache_->of(font).horizontalAdvance(detail::qs(utf8)) * kPxToMm;
}

// Counts code points, not bytes: "ção" has 5 bytes and gives 3.
size_t utf8Length(const std::string& s) {
    size_t n = 0;
    for (size_t i = 0; i < s.size(); i += seqLength(static_cast<unsigned char>(s[i]))) ++n;
    return n;
}

double CellTextMeasurer::width(const Font&, const std::string& utf8) const {
    return static_cast<double>(utf8Length(utf8)) * cellW_;
}

std::vector<std::string> breakLines(const std::string& text, double width, bool wrap, const Font& font,
                                    const TextMeasurer& m) {
    std::vector<std::string> out;
    // The small margin keeps rounding from breaking a text exactly as wide as its column.
    const double limit = width + 1e-6;
    for (const std::string& para : paragraphs(text)) {
        // A paragraph that fits is kept untouched, with its blanks.
        if (!wrap || m.width(font, para) <= limit) {
            out.push_back(para);
            continue;
        }
        std::string current;
        size_t i = 0;
        while (i < para.size()) {
            const size_t space = para.find(' ', i);
            const std::string word = para.substr(i, space == std::string::npos ? std::string::npos : space - i);
            i = space == std::string::npos ? para.size() : space + 1;
            // With one-unit cells and width 10, "ABC DEFGH IJK" gives "ABC DEFGH" (9), as adding "
            // IJK" would make 13, and then "IJK".
            const std::string candidate = current.empty() ? word : current + " " + word;
            if (m.width(font, candidate) <= limit) {
                current = candidate;
                continue;
            }
            if (!current.empty()) out.push_back(current);
            current.clear();
            if (m.width(font, word) <= limit) current = word;
            else cutWord(word, limit, font, m, out, current);
        }
        // Closes the paragraph with whatever is left in current.
        out.push_back(current);
    }
    return out;
}

}  // namespace platform::report
