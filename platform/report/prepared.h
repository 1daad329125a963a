#pragma once
// A prepared report: the pages the engine laid out, with every object at
// its place on the page (millimetres from the page's top-left corner) and
// every text already evaluated and broken into lines. Renderers (render.h,
// textoutput.h) draw it without looking at the data again.
#include <memory>
#include <string>
#include <vector>

#include <QImage>

#include "model.h"

namespace platform::report {

// The modules of a bar code: rows x columns, true = dark.
struct BarcodeMatrix {
    int rows = 0, columns = 0;
    std::vector<bool> modules;
    std::string humanText;  // the text zint prints under linear codes
    bool isMatrix = false;  // two-dimensional (QR): square modules
    bool at(int r, int c) const { return modules[static_cast<size_t>(r) * columns + c]; }
};

struct PreparedItem {
    ObjectKind kind = ObjectKind::Text;
    std::string name;
    double x = 0, y = 0, width = 0, height = 0;

    // Text
    std::vector<std::string> lines;
    Font font;
    HAlign hAlign = HAlign::Left;
    VAlign vAlign = VAlign::Top;
    double padding = 0;
    double lineHeight = 0;
    Frame frame;
    Color fill = Color::none();

    // Line and box
    double lineWidth = 0.2;
    Color color;

    // Picture
    std::shared_ptr<const QImage> image;
    PictureMode pictureMode = PictureMode::KeepAspect;
    bool center = true;

    // Bar code
    std::shared_ptr<const BarcodeMatrix> barcode;
    bool showText = false;
    int quietZone = 0;
};

struct PreparedPage {
    double width = 0, height = 0;
    std::vector<PreparedItem> items;
};

struct PreparedReport {
    std::string title;
    Margins margins;
    std::vector<PreparedPage> pages;
};

}  // namespace platform::report
