/*
 * Reads a report template, a text with a keyword and its name=value attributes on each line, into
 * a Report. Parser cuts a line up with tokenize, then apply passes the attributes to the code for
 * that keyword. That code removes what it uses from the map, and whatever is left over is an
 * error, so misspelt names do not pass unnoticed. Lines build on earlier ones: a band line opens
 * the band that later object lines are added to. loadTemplate finds and reads a file,
 * parseTemplate takes the text directly.
 */
#include "template.h"

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include <platform/sys/paths.h>

#include "fonts.h"

namespace platform::report {

namespace {

using Attributes = std::map<std::string, std::string>;

// One line cut up: keyword and attribute names in lower case, values as written.
struct Line {
    int number = 0;
    std::string keyword;
    Attributes attrs;
};

// Good for one text: parse moves the finished report out, and the line count and current band
// carry on from line to line.
class Parser {
public:
    Parser(std::string source, std::string baseFolder) : source_(std::move(source)), base_(std::move(baseFolder)) {}
    Report parse(std::string_view text);

private:
    // source_ serves error messages; base_ is the folder for relative picture names, and when
    // empty they stay as written.
    std::string source_, base_;
    Report report_;
    // The band opened last, which belongs to report_; null until the first band line.
    Band* band_ = nullptr;
    // 1-based, counting blank and comment lines too, so that it matches an editor.
    int lineNo_ = 0;

    [[noreturn]] void fail(const std::string& what) const {
        throw ReportError("Modelo de relatório \"" + source_ + "\", linha " + std::to_string(lineNo_) + ": " + what);
    }
    Line tokenize(const std::string& text);
    void apply(Line& l);
    void applyPage(Attributes& a);
    void applyBand(Attributes& a);
    void applyObject(const std::string& keyword, Attributes& a);
    void applyCommon(ReportObject& o, Attributes& a);
    void applyText(TextObject& t, Attributes& a);
    void applyPicture(PictureObject& p, Attributes& a);
    void applyBarcode(BarcodeObject& b, Attributes& a);
    void applyFont(Font& f, Attributes& a);

    // Removing the entry is what lets checkEmpty find unknown names. def stands in for a missing
    // attribute, not for an empty one: size="" yields an empty text.
    std::string take(Attributes& a, const std::string& key, const std::string& def = {}) {
        const auto it = a.find(key);
        if (it == a.end()) return def;
        std::string v = it->second;
        a.erase(it);
        return v;
    }
    // Missing and empty both give def. The number must use up the whole value, so 12mm is refused
    // rather than read as 12.
    double number(Attributes& a, const std::string& key, double def) {
        const std::string v = take(a, key);
        if (v.empty()) return def;
        try {
            size_t used = 0;
            const double n = detail::readNumber(v, used);
            if (used == 0 || used != v.size()) throw std::invalid_argument(v);
            return n;
        } catch (const std::exception&) {
            fail("valor numérico inválido em " + key + "=\"" + v + "\".");
        }
    }
    // Missing or empty gives def; a word outside the English and Portuguese ones below is an
    // error.
    bool flag(Attributes& a, const std::string& key, bool def) {
        const std::string v = lowerAscii(take(a, key));
        if (v.empty()) return def;
        if (v == "yes" || v == "true" || v == "1" || v == "s" || v == "sim") return true;
        if (v == "no" || v == "false" || v == "0" || v == "n" || v == "nao" || v == "não") return false;
        fail("valor lógico inválido em " + key + "=\"" + v + "\".");
    }
    Color color(Attributes& a, const std::string& key, Color def) {
        const std::string v = take(a, key);
        if (v.empty()) return def;
        try {
            return Color::parse(v);
        } catch (const ReportError& e) {
            // Passed on through fail so that the message gains the template's name and line.
            fail(e.what());
        }
    }
    // The option words must be given in lower case, because the value is lowered before it is
    // compared. Missing or empty gives def.
    template <class E>
    E choice(Attributes& a, const std::string& key, E def, std::initializer_list<std::pair<const char*, E>> options) {
        const std::string v = lowerAscii(take(a, key));
        if (v.empty()) return def;
        for (const auto& [word, value] : options)
            if (v == word) return value;
        fail("valor inválido em " + key + "=\"" + v + "\".");
    }
    void checkEmpty(const Attributes& a) const {
        if (!a.empty()) fail("atributo desconhecido \"" + a.begin()->first + "\".");
    }
};

// Scans once from left to right. The line text X=10 text="a \"b\"" gives the keyword text, x as 10
// and text as a "b". The = must touch both name and value: x = 10 fails, because a blank follows
// x.
Line Parser::tokenize(const std::string& text) {
    Line l;
    l.number = lineNo_;
    size_t i = 0;
    auto skip = [&] {
        while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
    };
    skip();
    while (i < text.size() && text[i] != ' ' && text[i] != '\t') l.keyword += text[i++];
    l.keyword = lowerAscii(l.keyword);
    for (skip(); i < text.size(); skip()) {
        std::string key;
        while (i < text.size() && text[i] != '=' && text[i] != ' ' && text[i] != '\t') key += text[i++];
        if (i >= text.size() || text[i] != '=') fail("esperado nome=valor em \"" + key + "\".");
        ++i;
        std::string value;
        if (i < text.size() && text[i] == '"') {
            for (++i;; ++i) {
                if (i >= text.size()) fail("texto sem aspas de fechamento.");
                if (text[i] == '"') break;
                // A backslash turns n, r and t into newline, return and tab, and any other
                // character into itself, which covers quotes and the backslash. A literal
                // backslash has to be doubled: "C:\temp" would contain a tab.
                if (text[i] == '\\' && i + 1 < text.size()) {
                    const char e = text[++i];
                    value += e == 'n' ? '\n' : e == 'r' ? '\r' : e == 't' ? '\t' : e;
                } else {
                    value += text[i];
                }
            }
            ++i;
        } else {
            while (i < text.size() && text[i] != ' ' && text[i] != '\t') value += text[i++];
        }
        key = lowerAscii(key);
        // Checked after lowering, so X=1 x=2 counts as a repeat.
        if (l.attrs.count(key)) fail("atributo repetido \"" + key + "\".");
        l.attrs[key] = value;
    }
    return l;
}

// Accepts both \r\n and \n line ends. A # makes a comment when it is the first visible character;
// further on it belongs to the value. A value cannot run over a line end and uses \n inside quotes
// instead.
Report Parser::parse(std::string_view text) {
    std::istringstream in{std::string(text)};
    std::string raw;
    while (std::getline(in, raw)) {
        ++lineNo_;
        if (!raw.empty() && raw.back() == '\r') raw.pop_back();
        const size_t start = raw.find_first_not_of(" \t");
        if (start == std::string::npos || raw[start] == '#') continue;
        Line l = tokenize(raw);
        apply(l);
    }
    return std::move(report_);
}

// The object keywords listed here must match the branches of applyObject. checkEmpty comes last,
// once the attributes in use have been taken.
void Parser::apply(Line& l) {
    Attributes& a = l.attrs;
    if (l.keyword == "report") {
        report_.title = take(a, "title");
    } else if (l.keyword == "page") {
        applyPage(a);
    } else if (l.keyword == "variable") {
        const std::string name = take(a, "name");
        if (name.empty()) fail("variável sem nome.");
        report_.setVariable(name, Value(take(a, "value")));
    } else if (l.keyword == "band") {
        applyBand(a);
    } else if (l.keyword == "text" || l.keyword == "line" || l.keyword == "box" || l.keyword == "picture" ||
               l.keyword == "barcode") {
        if (!band_) fail("objeto fora de uma banda.");
        applyObject(l.keyword, a);
    } else {
        fail("palavra desconhecida \"" + l.keyword + "\".");
    }
    checkEmpty(a);
}

// The order counts: preset, orientation, then explicit sizes. size=a4 orientation=landscape turns
// 210 x 297 into 297 x 210, and adding width=200 gives 200 x 210. Explicit sizes are thus not
// swapped; custom starts from the page as it stands.
void Parser::applyPage(Attributes& a) {
    const std::string size = lowerAscii(take(a, "size", "a4"));
    PageSetup& p = report_.page;
    if (size == "a4") p = PageSetup::a4Portrait();
    else if (size == "roll80") p = PageSetup::roll(80);
    else if (size == "roll58") p = PageSetup::roll(58);
    else if (size != "custom") fail("tamanho de página desconhecido \"" + size + "\".");
    if (choice(a, "orientation", false, {{"portrait", false}, {"landscape", true}})) std::swap(p.width, p.height);
    p.width = number(a, "width", p.width);
    p.height = number(a, "height", p.height);
    const std::string m = take(a, "margins");
    if (!m.empty()) {
        double v[4];
        char sep;
        std::istringstream ms(m);
        if (!(ms >> v[0])) fail("margens inválidas \"" + m + "\".");
        // n counts the measures read: 10 sets all four sides, 10,15,10,20 sets left, top, right
        // and bottom, and 10,15 stops at n = 2 and is refused.
        int n = 1;
        while (n < 4 && ms >> sep >> v[n]) ++n;
        if (n == 1) v[1] = v[2] = v[3] = v[0];
        else if (n != 4) fail("margens: uma ou quatro medidas (esquerda,topo,direita,base).");
        p.margins = {v[0], v[1], v[2], v[3]};
    }
}

void Parser::applyBand(Attributes& a) {
    const BandKind kind = choice(a, "kind", BandKind::MasterData,
                                 {{"title", BandKind::Title}, {"pageheader", BandKind::PageHeader},
                                  {"columnheader", BandKind::ColumnHeader}, {"masterdata", BandKind::MasterData},
                                  {"detaildata", BandKind::DetailData}, {"groupheader", BandKind::GroupHeader},
                                  {"groupfooter", BandKind::GroupFooter}, {"summary", BandKind::Summary},
                                  {"pagefooter", BandKind::PageFooter}});
    // From here on object lines go to this band, until the next band line.
    band_ = &report_.addBand(kind, 5);
    band_->name = take(a, "name");
    band_->height = number(a, "height", 5);
    band_->canGrow = flag(a, "grow", false);
    band_->startNewPage = flag(a, "newpage", false);
    band_->reprint = flag(a, "reprint", false);
    band_->visible = flag(a, "visible", true);
    band_->dataSet = take(a, "dataset");
    band_->masterFields = take(a, "master");
    band_->detailFields = take(a, "detail");
    band_->condition = take(a, "condition");
    band_->group = take(a, "group");
}

// The size is read from w and h, which leaves width free for the stroke of lines and boxes.
void Parser::applyCommon(ReportObject& o, Attributes& a) {
    o.name = take(a, "name");
    o.x = number(a, "x", 0);
    o.y = number(a, "y", 0);
    o.width = number(a, "w", 0);
    o.height = number(a, "h", 0);
    o.visible = flag(a, "visible", true);
    o.stretchToBand = flag(a, "stretch", false);
}

// Family, size and colour keep the object's own defaults when missing; bold, italic and underline
// fall back to false.
void Parser::applyFont(Font& f, Attributes& a) {
    f.family = take(a, "font", f.family);
    try {
        // Called for its exception alone: an unknown family is reported with its line now, not
        // later when the text is drawn.
        printFamily(f.family);
    } catch (const ReportError& e) {
        fail(e.what());
    }
    f.size = number(a, "size", f.size);
    f.bold = flag(a, "bold", false);
    f.italic = flag(a, "italic", false);
    f.underline = flag(a, "underline", false);
    f.color = color(a, "color", f.color);
}

void Parser::applyText(TextObject& t, Attributes& a) {
    t.text = take(a, "text");
    t.literal = flag(a, "literal", false);
    t.format = take(a, "format");
    applyFont(t.font, a);
    t.hAlign = choice(a, "align", HAlign::Left, {{"left", HAlign::Left}, {"center", HAlign::Center}, {"right", HAlign::Right}});
    t.vAlign = choice(a, "valign", VAlign::Top, {{"top", VAlign::Top}, {"center", VAlign::Center}, {"bottom", VAlign::Bottom}});
    t.wordWrap = flag(a, "wrap", true);
    t.canGrow = flag(a, "grow", false);
    t.padding = number(a, "padding", t.padding);
    t.fill = color(a, "fill", Color::none());
    // A comma list such as left,bottom. Blanks are not trimmed, so "left, bottom" is refused; none
    // and empty parts add nothing.
    const std::string frame = lowerAscii(take(a, "frame"));
    std::istringstream fs(frame);
    for (std::string side; std::getline(fs, side, ',');) {
        if (side == "all") t.frame.setAll(true);
        else if (side == "left") t.frame.left = true;
        else if (side == "top") t.frame.top = true;
        else if (side == "right") t.frame.right = true;
        else if (side == "bottom") t.frame.bottom = true;
        else if (side != "none" && !side.empty()) fail("lado de moldura desconhecido \"" + side + "\".");
    }
    t.frame.width = number(a, "framewidth", t.frame.width);
    t.frame.color = color(a, "framecolor", t.frame.color);
}

// Objects join the band with zero geometry, then applyCommon sets it. A bad attribute throws out
// of parse, so a half-filled object reaches no caller. The last branch takes barcode untested,
// relying on apply to let through known keywords alone.
void Parser::applyObject(const std::string& keyword, Attributes& a) {
    if (keyword == "text") {
        auto& t = band_->add<TextObject>(0, 0, 0, 0);
        applyCommon(t, a);
        applyText(t, a);
    } else if (keyword == "line") {
        auto& l = band_->add<LineObject>(0, 0, 0, 0);
        applyCommon(l, a);
        l.lineWidth = number(a, "width", l.lineWidth);
        l.color = color(a, "color", l.color);
    } else if (keyword == "box") {
        auto& b = band_->add<BoxObject>(0, 0, 0, 0);
        applyCommon(b, a);
        b.lineWidth = number(a, "width", b.lineWidth);
        b.lineColor = color(a, "color", b.lineColor);
        b.fill = color(a, "fill", b.fill);
    } else if (keyword == "picture") {
        applyPicture(band_->add<PictureObject>(0, 0, 0, 0), a);
    } else {
        applyBarcode(band_->add<BarcodeObject>(0, 0, 0, 0), a);
    }
}

void Parser::applyPicture(PictureObject& p, Attributes& a) {
    applyCommon(p, a);
    // The name stays as written when it contains [, is absolute, or no base folder was given.
    p.source = take(a, "source");
    // A relative file name is the template's neighbour.
    if (!p.source.empty() && p.source.find('[') == std::string::npos && !base_.empty() &&
        std::filesystem::path(p.source).is_relative())
        p.source = platform::sys::FindFileNoCase(base_, p.source);
    p.mode = choice(a, "mode", PictureMode::KeepAspect,
                    {{"stretch", PictureMode::Stretch}, {"keepaspect", PictureMode::KeepAspect}, {"normal", PictureMode::Normal}});
    p.center = flag(a, "center", true);
}

void Parser::applyBarcode(BarcodeObject& b, Attributes& a) {
    applyCommon(b, a);
    b.type = choice(a, "type", BarcodeType::Code128,
                    {{"code128", BarcodeType::Code128}, {"i2of5", BarcodeType::Interleaved2of5},
                     {"ean13", BarcodeType::Ean13}, {"qr", BarcodeType::QrCode}});
    b.data = take(a, "data");
    // On a barcode, text is a yes or no for the caption; the content comes from data.
    b.showText = flag(a, "text", false);
    b.quietZone = static_cast<int>(number(a, "quiet", b.quietZone));
    b.qrLevel = choice(a, "level", 2, {{"l", 1}, {"m", 2}, {"q", 3}, {"h", 4}});
    applyFont(b.font, a);
}

// Puts the name in place of the first %s; a message without one comes back unchanged. Being a
// plain replacement, not printf, it leaves other percent signs alone.
std::string replaceName(std::string message, const std::string& name) {
    const size_t at = message.find("%s");
    if (at != std::string::npos) message.replace(at, 2, name);
    return message;
}

}  // namespace

std::string reportFolder() {
    return platform::sys::IncludeTrailingPathDelimiter(
        platform::sys::FindFileNoCase(platform::sys::ProgramFolder(), "Report"));
}

// A bare name such as sales.txt is looked up in reportFolder, models/sales.txt in models/. Missing
// and unreadable files both throw missingMessage with the name as asked for; syntax errors come
// from Parser with their line.
Report loadTemplate(const std::string& fileName, const std::string& missingMessage) {
    const std::filesystem::path given(fileName);
    const std::string folder = given.has_parent_path() ? given.parent_path().string() + "/" : reportFolder();
    const std::string path =
        given.filename().empty() ? fileName : platform::sys::FindFileNoCase(folder, given.filename().string());
    std::error_code ec;
    if (fileName.empty() || !std::filesystem::is_regular_file(path, ec))
        throw ReportError(replaceName(missingMessage, fileName));
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    // Tests in, not text: copying an empty file sets failbit on text, yet an empty template is
    // accepted and gives a report without bands.
    if (!in.good() && !in.eof()) throw ReportError(replaceName(missingMessage, fileName));
    // Relative pictures are sought beside the file actually found, while messages show the name
    // asked for.
    return Parser(fileName, platform::sys::ExtractFilePath(path)).parse(text.str());
}

Report parseTemplate(std::string_view text, const std::string& sourceName, const std::string& baseFolder) {
    return Parser(sourceName, baseFolder).parse(text);
}

}  // namespace platform::report
