/*
 * Builds and searches the report model: adds bands and texts, sets up pages, parses colours and
 * keeps datasets and variables by name. Names pass through lowerAscii both when stored and when
 * looked up, so the two sides must keep using the same function. A lookup that finds nothing
 * returns null or a default Value, while a bad colour throws ReportError.
 */
#include "model.h"

#include <cctype>
#include <cstdlib>

namespace platform::report {

std::string lowerAscii(std::string s) {
    // tolower is undefined for negative values, hence the cast: the bytes of accented UTF-8
    // letters are negative where char is signed.
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

Color Color::parse(const std::string& textIn) {
    const std::string text = lowerAscii(textIn);
    if (text == "black") return black();
    if (text == "white") return white();
    if (text == "none" || text == "transparent") return none();
    if (text == "red") return {255, 0, 0, 255};
    if (text == "gray" || text == "grey") return {128, 128, 128, 255};
    if (text == "silver") return {192, 192, 192, 255};
    const bool hex = text.size() > 1 && text[0] == '#' &&
                     text.find_first_not_of("0123456789abcdef", 1) == std::string::npos;
    if (!hex || (text.size() != 7 && text.size() != 9)) throw ReportError("Cor inválida \"" + textIn + "\".");
    // The digits are read as one number and each cast keeps its low 8 bits: "#80FF0000" gives a
    // 128, r 255, g 0, b 0. Without the two alpha digits the colour is opaque.
    const unsigned long v = std::strtoul(text.c_str() + 1, nullptr, 16);
    Color c;
    c.a = text.size() == 9 ? static_cast<uint8_t>(v >> 24) : 255;
    c.r = static_cast<uint8_t>(v >> 16);
    c.g = static_cast<uint8_t>(v >> 8);
    c.b = static_cast<uint8_t>(v);
    return c;
}

PageSetup PageSetup::a4Portrait() { return PageSetup{}; }

PageSetup PageSetup::a4Landscape() {
    PageSetup p;
    p.width = 297;
    p.height = 210;
    return p;
}

PageSetup PageSetup::roll(double widthMm, double marginMm) {
    PageSetup p;
    p.width = widthMm;
    // Height 0 is what makes isRoll() true.
    p.height = 0;
    p.margins = {marginMm, marginMm, marginMm, marginMm};
    return p;
}

TextObject& Band::addText(double x, double y, double w, double h, std::string text) {
    TextObject& t = add<TextObject>(x, y, w, h);
    t.text = std::move(text);
    return t;
}

Band& Report::addBand(BandKind kind, double height) {
    // The vector holds pointers, so the returned reference stays valid when more bands are added.
    bands.push_back(std::make_unique<Band>(kind));
    bands.back()->height = height;
    return *bands.back();
}

void Report::bindDataSet(const std::string& name, db::DataSet& dataSet) { dataSets_[lowerAscii(name)] = &dataSet; }

db::DataSet* Report::dataSet(const std::string& name) const {
    const auto it = dataSets_.find(lowerAscii(name));
    return it == dataSets_.end() ? nullptr : it->second;
}

void Report::setVariable(const std::string& name, Value value) { variables_[lowerAscii(name)] = std::move(value); }

bool Report::hasVariable(const std::string& name) const { return variables_.count(lowerAscii(name)) > 0; }

Value Report::variable(const std::string& name) const {
    const auto it = variables_.find(lowerAscii(name));
    // An unset name and one set to a default Value look alike here; hasVariable tells them apart.
    return it == variables_.end() ? Value() : it->second;
}

// Searches band by band and returns the first match, so a duplicate name in a later band is not
// reached.
ReportObject* Report::findObject(const std::string& name) const {
    const std::string key = lowerAscii(name);
    for (const auto& band : bands)
        for (const auto& obj : band->objects)
            if (lowerAscii(obj->name) == key) return obj.get();
    return nullptr;
}

Band* Report::findBand(const std::string& name) const {
    const std::string key = lowerAscii(name);
    for (const auto& band : bands)
        if (lowerAscii(band->name) == key) return band.get();
    return nullptr;
}

}  // namespace platform::report
