#pragma once
// The report model: a page set-up, bands and the objects inside them.
// Templates (template.h) and fixed layouts written in code build the same
// model; the engine (engine.h) lays it out into pages. Sizes are millimetres,
// font sizes points.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "value.h"

namespace platform::db {
class DataSet;
}

namespace platform::report {

struct Color {
    uint8_t r = 0, g = 0, b = 0, a = 255;
    static Color black() { return {}; }
    static Color white() { return {255, 255, 255, 255}; }
    static Color none() { return {0, 0, 0, 0}; }
    // "#RRGGBB", "#AARRGGBB", "black", "white", "red", "gray", "none".
    static Color parse(const std::string& text);
    bool visible() const { return a != 0; }
    bool operator==(const Color&) const = default;
};

struct Font {
    std::string family = "DejaVu Sans";
    double size = 9.0;
    bool bold = false, italic = false, underline = false;
    Color color;
};

enum class HAlign { Left, Center, Right };
enum class VAlign { Top, Center, Bottom };

struct Frame {
    bool left = false, top = false, right = false, bottom = false;
    double width = 0.2;
    Color color;
    bool any() const { return left || top || right || bottom; }
    void setAll(bool on) { left = top = right = bottom = on; }
};

struct Margins {
    double left = 10, top = 10, right = 10, bottom = 10;
};

struct PageSetup {
    double width = 210, height = 297;  // height 0: a receipt roll as long as its content
    Margins margins;
    static PageSetup a4Portrait();
    static PageSetup a4Landscape();
    // A receipt roll: 80 or 58 mm wide, any length.
    static PageSetup roll(double widthMm, double marginMm = 2);
    bool isRoll() const { return height <= 0; }
};

enum class ObjectKind { Text, Line, Box, Picture, Barcode };

class ReportObject {
public:
    virtual ~ReportObject() = default;
    ObjectKind kind() const { return kind_; }

    std::string name;
    double x = 0, y = 0, width = 0, height = 0;
    bool visible = true;
    bool stretchToBand = false;  // takes the band's final height (cell frames of a row)

protected:
    explicit ReportObject(ObjectKind k) : kind_(k) {}

private:
    ObjectKind kind_;
};

class TextObject : public ReportObject {
public:
    TextObject() : ReportObject(ObjectKind::Text) {}
    std::string text;     // may hold [expressions] (expression.h) unless literal
    bool literal = false; // the text is printed as it is, brackets included
    std::string format;   // display format of the expressions (format.h)
    Font font;
    HAlign hAlign = HAlign::Left;
    VAlign vAlign = VAlign::Top;
    bool wordWrap = true;
    bool canGrow = false;   // grows downwards to show every line
    double padding = 0.5;
    Frame frame;
    Color fill = Color::none();
};

// A straight line from (x, y) to (x + width, y + height).
class LineObject : public ReportObject {
public:
    LineObject() : ReportObject(ObjectKind::Line) {}
    double lineWidth = 0.2;
    Color color;
};

class BoxObject : public ReportObject {
public:
    BoxObject() : ReportObject(ObjectKind::Box) {}
    double lineWidth = 0.2;
    Color lineColor;
    Color fill = Color::none();
};

enum class PictureMode { Stretch, KeepAspect, Normal };

// The picture comes from bytes set in code, or from source: a file name, or
// an expression whose value is a file name or the picture's own bytes
// (a blob field, a logo kept in the database).
class PictureObject : public ReportObject {
public:
    PictureObject() : ReportObject(ObjectKind::Picture) {}
    std::string source;
    std::vector<uint8_t> bytes;
    PictureMode mode = PictureMode::KeepAspect;
    bool center = true;
};

enum class BarcodeType { Code128, Interleaved2of5, Ean13, QrCode };

class BarcodeObject : public ReportObject {
public:
    BarcodeObject() : ReportObject(ObjectKind::Barcode) {}
    BarcodeType type = BarcodeType::Code128;
    std::string data;        // may hold [expressions]
    bool showText = false;   // human-readable text under linear codes
    int quietZone = 1;       // modules of white around a QR code
    int qrLevel = 2;         // 1..4: L, M, Q, H
    Font font;               // of the human-readable text
    Color color;
};

enum class BandKind {
    Title, PageHeader, ColumnHeader, MasterData, DetailData,
    GroupHeader, GroupFooter, Summary, PageFooter
};

class Band {
public:
    explicit Band(BandKind k) : kind(k) {}
    BandKind kind;
    std::string name;
    double height = 5;
    bool canGrow = false;       // grows to its tallest growing object
    bool startNewPage = false;  // begins on a fresh page
    bool reprint = false;       // group headers: printed again at the top of each page their group continues on
    bool visible = true;
    std::string dataSet;        // data bands; a master band without one prints once
    std::string masterFields;   // detail bands: key fields of the master ("A;B")
    std::string detailFields;   // and the matching fields of the detail
    std::string condition;      // group headers: the expression that groups rows
    std::string group;          // group footers: name of their header (may be empty with one group)
    std::function<void(Band&)> beforePrint;  // may hide the band or change its objects

    std::vector<std::unique_ptr<ReportObject>> objects;

    template <class T>
    T& add(double x, double y, double w, double h) {
        auto obj = std::make_unique<T>();
        obj->x = x, obj->y = y, obj->width = w, obj->height = h;
        T& ref = *obj;
        objects.push_back(std::move(obj));
        return ref;
    }
    TextObject& addText(double x, double y, double w, double h, std::string text);
};

class Report {
public:
    Report() = default;
    Report(Report&&) = default;
    Report& operator=(Report&&) = default;

    std::string title;
    PageSetup page;
    std::vector<std::unique_ptr<Band>> bands;
    // Runs before each object of a band is printed (after the band's own hook).
    std::function<void(ReportObject&)> beforeObjectPrint;

    Band& addBand(BandKind kind, double height);

    // Datasets are bound by name and not owned; the caller keeps them open
    // (a closed one is opened by the engine). Names are case-insensitive.
    void bindDataSet(const std::string& name, db::DataSet& dataSet);
    db::DataSet* dataSet(const std::string& name) const;

    void setVariable(const std::string& name, Value value);
    bool hasVariable(const std::string& name) const;
    Value variable(const std::string& name) const;

    ReportObject* findObject(const std::string& name) const;
    Band* findBand(const std::string& name) const;

private:
    std::map<std::string, db::DataSet*> dataSets_;
    std::map<std::string, Value> variables_;
};

// Every failure of the engine, its templates and its outputs.
class ReportError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

std::string lowerAscii(std::string s);

}  // namespace platform::report
