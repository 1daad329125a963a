// Lays out the objects of one band: evaluates texts, breaks them into lines,
// loads pictures, encodes bar codes, and finds how tall the band becomes.
#include <algorithm>
#include <filesystem>

#include "barcode.h"
#include "engine_detail.h"

namespace platform::report::detail {

namespace {

PreparedItem baseItem(const ReportObject& obj) {
    PreparedItem it;
    it.kind = obj.kind();
    it.name = obj.name;
    it.x = obj.x;
    it.y = obj.y;
    it.width = obj.width;
    it.height = obj.height;
    return it;
}

// The vertical extent an object had in the design, kept because the item's own height may already
// have grown.
struct Span {
    double top, bottom;
};

// Objects that lie below a text that grew (and across from it) move down by
// its growth, and so do the objects below those: a memo of many lines pushes
// the lines and rules under it instead of printing over them.
void shiftBelowGrown(std::vector<PreparedItem>& items, const std::vector<Span>& designed) {
    // Absorbs rounding, so that an object starting exactly where another ends counts as below it.
    constexpr double eps = 1e-6;
    std::vector<size_t> order(items.size());
    for (size_t i = 0; i < order.size(); ++i) order[i] = i;
    // Going from top to bottom means the shift of everything above an object is final before it is
    // used.
    std::stable_sort(order.begin(), order.end(),
                     [&](size_t a, size_t b) { return designed[a].top < designed[b].top; });
    std::vector<double> shift(items.size(), 0.0);
    for (size_t k = 0; k < order.size(); ++k) {
        const size_t i = order[k];
        const PreparedItem& it = items[i];
        for (size_t m = 0; m < k; ++m) {
            const size_t j = order[m];
            const PreparedItem& above = items[j];
            // What an object passes on is its own shift plus its growth. A text designed from 10
            // to 15 that became 12 high pushes by 7, so a rule at 15 goes to 22, and the rule
            // hands the same 7 to what lies under it.
            const double push = shift[j] + (above.height - (designed[j].bottom - designed[j].top));
            if (push <= eps || designed[i].top < designed[j].bottom - eps) continue;
            // Only objects that share some horizontal extent push each other. The largest push
            // counts, not the sum, since each one already includes the shifts above it.
            if (it.x < above.x + above.width - eps && above.x < it.x + it.width - eps)
                shift[i] = std::max(shift[i], push);
        }
    }
    for (size_t i = 0; i < items.size(); ++i) items[i].y += shift[i];
}

}  // namespace

// Expects items to be empty on entry, because designed is filled from index 0 and the two are
// matched by index. The steps depend on their order: lay out, shift, find the height, then
// stretch.
double Engine::layoutBand(Band& band, std::vector<PreparedItem>& items) {
    double height = band.height;
    std::vector<std::pair<size_t, const ReportObject*>> stretched;
    std::vector<Span> designed;  // each item's top and bottom as designed
    for (auto& owned : band.objects) {
        ReportObject& obj = *owned;
        // Runs before visible is read, so the callback can still hide or change the object for
        // this printing.
        if (report_.beforeObjectPrint) report_.beforeObjectPrint(obj);
        if (!obj.visible) continue;
        const CompiledObject& c = compiledFor(band, obj);
        std::optional<PreparedItem> item;
        switch (obj.kind()) {
        case ObjectKind::Text: item = layoutText(static_cast<const TextObject&>(obj), c); break;
        case ObjectKind::Picture: item = layoutPicture(static_cast<const PictureObject&>(obj), c); break;
        case ObjectKind::Barcode: item = layoutBarcode(static_cast<const BarcodeObject&>(obj), c); break;
        case ObjectKind::Line: {
            const auto& l = static_cast<const LineObject&>(obj);
            item = baseItem(obj);
            item->lineWidth = l.lineWidth;
            item->color = l.color;
            break;
        }
        case ObjectKind::Box: {
            const auto& b = static_cast<const BoxObject&>(obj);
            item = baseItem(obj);
            item->lineWidth = b.lineWidth;
            item->color = b.lineColor;
            item->fill = b.fill;
            break;
        }
        }
        // An object without content leaves neither item nor span, so it takes no part in the
        // shifting or in the band's height.
        if (!item) continue;
        // items.size() is the index the item is about to get. An index is kept, not a pointer,
        // because push_back may move the items.
        if (obj.stretchToBand) stretched.emplace_back(items.size(), &obj);
        items.push_back(std::move(*item));
        designed.push_back({obj.y, obj.y + obj.height});
    }
    shiftBelowGrown(items, designed);
    // Uses the shifted positions: in a band designed 20 high, an item moved to 22 with height 5
    // makes it 27. Without canGrow the designed height stands, even if items reach beyond it.
    if (band.canGrow)
        for (const PreparedItem& it : items) height = std::max(height, it.y + it.height);
    // Comes last because it needs the final band height. An item pushed past a fixed height gets 0
    // rather than a negative height.
    for (const auto& [index, obj] : stretched) items[index].height = std::max(0.0, height - items[index].y);
    return height;
}

PreparedItem Engine::layoutText(const TextObject& t, const CompiledObject& c) {
    PreparedItem it = baseItem(t);
    it.font = t.font;
    it.hAlign = t.hAlign;
    it.vAlign = t.vAlign;
    it.frame = t.frame;
    it.fill = t.fill;
    // A measurer that works in cells gets no padding; elsewhere the padding counts on both sides,
    // in the width and in the height.
    it.padding = measurer_.cells() ? 0 : t.padding;
    const std::string text = c.text.render(*this, t.format);
    it.lines = breakLines(text, t.width - 2 * it.padding, t.wordWrap, t.font, measurer_);
    it.lineHeight = measurer_.lineHeight(t.font);
    if (t.canGrow) {
        const double needed = static_cast<double>(it.lines.size()) * it.lineHeight + 2 * it.padding;
        // Grows but never shrinks: three lines of 4 with padding 1 need 14, so a text designed 10
        // high becomes 14 and one designed 20 high stays 20.
        it.height = std::max(t.height, needed);
    }
    return it;
}

std::optional<PreparedItem> Engine::layoutPicture(const PictureObject& p, const CompiledObject& c) {
    std::shared_ptr<const QImage> image;
    // Embedded bytes take precedence. If they cannot be decoded the picture is left out, without
    // trying the text source.
    if (!p.bytes.empty()) {
        auto img = std::make_shared<QImage>();
        img->loadFromData(p.bytes.data(), static_cast<int>(p.bytes.size()));
        if (!img->isNull()) image = img;
    } else if (c.hasText) {
        const bool fromExpression = !c.text.segments.empty() && c.text.segments[0].expr;
        const std::string source = c.text.render(*this, {});
        if (source.empty()) return std::nullopt;
        // Keyed by the whole source string, be it a name or raw bytes. Failed decodes are stored
        // as null too, so a bad picture repeated on many bands is tried once.
        auto cached = imageCache_.find(source);
        if (cached != imageCache_.end()) {
            image = cached->second;
        } else {
            auto img = std::make_shared<QImage>();
            std::error_code ec;
            // A file name, or (from a field or variable) the picture's own bytes.
            if (source.size() < 4096 && std::filesystem::is_regular_file(source, ec))
                img->load(QString::fromStdString(source));
            else if (fromExpression)
                img->loadFromData(reinterpret_cast<const uchar*>(source.data()), static_cast<int>(source.size()));
            else
                throw ReportError("Relatório \"" + report_.title + "\": imagem \"" + source + "\" não encontrada" +
                                  (p.name.empty() ? std::string(".") : " (objeto \"" + p.name + "\")."));
            if (!img->isNull()) image = img;
            imageCache_[source] = image;
        }
    }
    if (!image) return std::nullopt;
    PreparedItem it = baseItem(p);
    it.image = image;
    it.pictureMode = p.mode;
    it.center = p.center;
    return it;
}

std::optional<PreparedItem> Engine::layoutBarcode(const BarcodeObject& b, const CompiledObject& c) {
    const std::string data = c.text.render(*this, {});
    // An empty value means no bar code here, whereas encodeBarcode would raise an error for it.
    if (data.empty()) return std::nullopt;
    PreparedItem it = baseItem(b);
    // The encoder does not know the object, so its name is added to the message here.
    try {
        it.barcode = encodeBarcode(b.type, data, b.qrLevel);
    } catch (const ReportError& e) {
        throw ReportError(std::string(e.what()) + (b.name.empty() ? "" : " (objeto \"" + b.name + "\")"));
    }
    it.showText = b.showText && !it.barcode->isMatrix;
    it.quietZone = b.quietZone;
    it.font = b.font;
    it.color = b.color;
    return it;
}

}  // namespace platform::report::detail
