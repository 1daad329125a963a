/*
 * Compiles a report's bands and objects, groups the bands into sections, then lays them out page
 * by page into a PreparedReport. Compiling comes first: it opens the datasets, checks names and
 * registers aggregates, and the later steps look these up without testing again. During a pass,
 * runSection walks a master dataset and sends group headers, rows, details and footers through
 * placeBand, which breaks pages and advances y_. Expressions read back through field, variable,
 * builtin and aggregate, so the dataset cursors, snapshot_, line_ and the accumulators must be up
 * to date before a band is laid out.
 */
#include "engine_detail.h"

#include <algorithm>
#include <cmath>
#include <ctime>

#include <filesystem>

#include "barcode.h"
#include "datasource.h"

namespace platform::report {

namespace detail {

namespace {

double systemNow() {
    const std::time_t t = std::time(nullptr);
    std::tm local{};
    localtime_r(&t, &local);
    // std::tm counts years from 1900 and months from 0, hence the two additions.
    CivilDateTime c{local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec, 0};
    return fromCivil(c);
}

std::string objectLabel(const Band& band, const ReportObject& obj) {
    if (!obj.name.empty()) return "objeto \"" + obj.name + "\"";
    return "objeto da banda \"" + (band.name.empty() ? std::string("sem nome") : band.name) + "\"";
}

// Splits at semicolons and commas, drops spaces and skips empty names: "A; B,,C" gives A, B and C.
std::vector<std::string> splitFields(const std::string& list) {
    std::vector<std::string> out;
    std::string cur;
    // The added semicolon flushes the last name, which has no separator of its own.
    for (char c : list + ";") {
        if (c == ';' || c == ',') {
            if (!cur.empty()) out.push_back(cur);
            cur.clear();
        } else if (c != ' ') {
            cur += c;
        }
    }
    return out;
}

}  // namespace

// Any negative clock in the options means the system clock. It is read once here, so both passes
// and all pages print the same time.
Engine::Engine(Report& report, const TextMeasurer& m, const PrepareOptions& o)
    : report_(report), measurer_(m), now_(o.now >= 0 ? o.now : systemNow()) {}

// The first pass runs with a total of 0 and serves to count the pages; the second lays everything
// out again with that count. Band hooks therefore run in both passes. The flag is read after the
// first pass, so a TOTALPAGES that a hook brings in during that pass also leads to the second.
PreparedReport Engine::run() {
    compile();
    buildSections();
    pass();
    if (usesTotalPages_) {
        totalPages_ = static_cast<int>(out_.pages.size());
        pass();
    }
    // Moves the pages out of the member, so an Engine is good for one run.
    return std::move(out_);
}

// Finds a bound dataset and opens it if needed; the text in where tells the user which band or
// object asked for it.
db::DataSet& Engine::boundDataSet(const std::string& name, const std::string& where) const {
    db::DataSet* ds = report_.dataSet(name);
    if (!ds)
        throw ReportError("Relatório \"" + report_.title + "\": o conjunto de dados \"" + name +
                          "\" não foi vinculado (" + where + ").");
    openIfClosed(*ds);
    return *ds;
}

void Engine::compile() {
    for (auto& band : report_.bands) compileBand(*band);
}

void Engine::compileBand(Band& band) {
    const std::string where = "banda \"" + (band.name.empty() ? std::string("sem nome") : band.name) + "\"";
    // Called for its check and for opening the dataset; later code dereferences report_.dataSet()
    // for this band without testing it.
    if (!band.dataSet.empty()) boundDataSet(band.dataSet, where);
    if (band.kind == BandKind::GroupHeader) {
        if (band.condition.empty()) throw ReportError("Relatório \"" + report_.title + "\": " + where + " sem condição de grupo.");
        try {
            // Stored by band address and looked up in runSection for each row, so the condition is
            // parsed once.
            conditions_[&band] = parseExpression(band.condition);
        } catch (const ExpressionError& e) {
            throw ReportError(std::string(e.what()) + " (" + where + ")");
        }
        registerExpression(band, conditions_[&band], where);
    }
    if (band.kind == BandKind::DetailData) {
        // Master and detail fields pair up by position, and printDetails indexes one list with the
        // other's positions, so the counts must match. Two empty lists are accepted and link
        // nothing.
        const auto m = splitFields(band.masterFields), d = splitFields(band.detailFields);
        if (band.dataSet.empty() || m.size() != d.size())
            throw ReportError("Relatório \"" + report_.title + "\": " + where +
                              " precisa de conjunto de dados e de campos mestre e detalhe em igual número.");
        // The master's fields are checked later, in buildSections, because the master band is not
        // known here.
        for (const std::string& f : d)
            if (!hasField(boundDataSet(band.dataSet, where), f))
                throw ReportError("Relatório \"" + report_.title + "\": campo \"" + band.dataSet + "." + f +
                                  "\" não existe (" + where + ").");
    }
    for (auto& obj : band.objects) compileObject(band, *obj);
}

namespace {

// What an object's expressions are written in, and whether it is taken as is.
std::string sourceOf(const ReportObject& obj, bool& literal) {
    literal = false;
    if (auto* t = dynamic_cast<const TextObject*>(&obj)) {
        literal = t->literal;
        return t->text;
    }
    if (auto* b = dynamic_cast<const BarcodeObject*>(&obj)) return b->data;
    if (auto* p = dynamic_cast<const PictureObject*>(&obj)) return p->source;
    return {};
}

// Parses an object's source into a template and adds the object's label to any expression error.
// It registers nothing, so compileObject and compiledFor can share it.
CompiledObject parseObject(const ReportObject& obj, const std::string& where) {
    CompiledObject c;
    c.source = sourceOf(obj, c.literal);
    try {
        if (obj.kind() == ObjectKind::Text || obj.kind() == ObjectKind::Barcode) {
            c.text = c.literal ? TextTemplate::literalText(c.source) : TextTemplate::parse(c.source);
            c.hasText = true;
        } else if (obj.kind() == ObjectKind::Picture) {
            // A picture source with a bracket is a template; without one it is taken whole as a
            // path, as in "logo.png".
            c.text = c.source.find('[') != std::string::npos ? TextTemplate::parse(c.source)
                                                             : TextTemplate::literalText(c.source);
            // An empty picture source counts as no text, while texts and bar codes count as having
            // text even when empty.
            c.hasText = !c.source.empty();
        }
    } catch (const ExpressionError& e) {
        throw ReportError(std::string(e.what()) + " (" + where + ")");
    }
    return c;
}

}  // namespace

void Engine::compileObject(const Band& band, ReportObject& obj) {
    const std::string where = objectLabel(band, obj);
    CompiledObject c = parseObject(obj, where);
    for (const auto& seg : c.text.segments) registerExpression(band, seg.expr, where);
    checkFixedContent(obj, c, where);
    // aggregateIndex_ is keyed by the addresses of this template's expression nodes. The tree must
    // be kept, since parsing the same text again would make nodes that aggregate() cannot find.
    compiled_[&obj] = std::move(c);
}

// A hook may change an object's text, data or picture source, or add an
// object, while the report prints: that object is parsed again and its names
// checked. Aggregates need every row from the start, so only the texts the
// report began with may hold them.
const CompiledObject& Engine::compiledFor(const Band& band, ReportObject& obj) {
    bool literal = false;
    const std::string source = sourceOf(obj, literal);
    const auto same = [&](const CompiledObject& c) { return c.source == source && c.literal == literal; };
    // The first parse is tried first and is never overwritten. When a hook puts the original text
    // back, its aggregates are found again.
    if (auto it = compiled_.find(&obj); it != compiled_.end() && same(it->second)) return it->second;
    if (auto it = changed_.find(&obj); it != changed_.end() && same(it->second)) return it->second;
    const std::string where = objectLabel(band, obj);
    CompiledObject c = parseObject(obj, where);
    for (const auto& seg : c.text.segments) {
        visitNodes(seg.expr, [&](const ExprNode& n) {
            if (n.type == ExprNode::Type::Aggregate)
                throw ReportError("Relatório \"" + report_.title + "\": agregado em texto alterado durante a impressão (" +
                                  where + ").");
        });
        registerExpression(band, seg.expr, where);
    }
    // Replaces the object's previous changed text. The returned reference holds until that object
    // is parsed again with yet another text.
    return changed_[&obj] = std::move(c);
}

// A picture file or bar code written in the template is checked before any
// row prints, so that an empty dataset does not hide the fault.
void Engine::checkFixedContent(const ReportObject& obj, const CompiledObject& c, const std::string& where) {
    // Fixed means one segment without an expression: "logo.png" is checked here, "[Q.FOTO]" has to
    // wait for a row.
    const bool fixed = c.hasText && c.text.segments.size() == 1 && !c.text.segments[0].expr;
    if (!fixed || c.text.segments[0].literal.empty()) return;
    const std::string& content = c.text.segments[0].literal;
    // A picture that carries its own bytes is not looked up on disk.
    if (obj.kind() == ObjectKind::Picture && !static_cast<const PictureObject&>(obj).bytes.size()) {
        std::error_code ec;
        // With the error code, a path that cannot be examined gives false instead of a filesystem
        // exception, and so ends in the same message.
        if (!std::filesystem::is_regular_file(content, ec))
            throw ReportError("Relatório \"" + report_.title + "\": imagem \"" + content + "\" não encontrada (" +
                              where + ").");
    }
    if (obj.kind() == ObjectKind::Barcode) {
        const auto& b = static_cast<const BarcodeObject&>(obj);
        try {
            // The matrix is dropped; the call is made for its exception, which gets the object's
            // label below.
            encodeBarcode(b.type, content, b.qrLevel);
        } catch (const ReportError& e) {
            throw ReportError(std::string(e.what()) + " (" + where + ")");
        }
    }
}

// Walks an expression once to check the names it uses and to note what the passes need: fields for
// the snapshots, a second pass for TOTALPAGES, an accumulator for each aggregate.
void Engine::registerExpression(const Band& band, const ExprPtr& expr, const std::string& where) {
    const std::string prefix = "Relatório \"" + report_.title + "\": ";
    visitNodes(expr, [&](const ExprNode& n) {
        switch (n.type) {
        case ExprNode::Type::Field:
            if (!hasField(boundDataSet(n.dataSet, where), n.field))
                throw ReportError(prefix + "campo \"" + n.dataSet + "." + n.field + "\" não existe (" + where + ").");
            // The dataset name is folded to lower case, as in the lookups; the field name stays as
            // written for fieldValue.
            referencedFields_[lowerAscii(n.dataSet)].insert(n.field);
            break;
        case ExprNode::Type::Variable:
            if (!report_.hasVariable(n.name))
                throw ReportError(prefix + "variável \"" + n.name + "\" não definida (" + where + ").");
            break;
        case ExprNode::Type::Builtin:
            if (n.builtin == Builtin::TotalPages) usesTotalPages_ = true;
            break;
        case ExprNode::Type::Aggregate: registerAggregate(band, n, where); break;
        default: break;
        }
    });
}

// Gives an aggregate node its own accumulator, so two equal SUMs in different bands keep separate
// totals. The band becomes the scope: resetScope restarts the total when that band's group or page
// begins, and a band that is never passed to it runs on through the whole pass.
void Engine::registerAggregate(const Band& band, const ExprNode& n, const std::string& where) {
    Accumulator acc;
    acc.kind = n.aggregate;
    acc.scope = &band;
    acc.arg = n.args.empty() ? nullptr : n.args[0];
    // COUNT names its dataset; the others count the rows of the first field they read.
    std::string ds = n.dataSet;
    visitNodes(acc.arg, [&](const ExprNode& f) {
        // The first field met decides whose rows count: SUM(A.X * B.Y) takes a step for each
        // printed row of A.
        if (ds.empty() && f.type == ExprNode::Type::Field) ds = f.dataSet;
    });
    if (ds.empty())
        throw ReportError("Relatório \"" + report_.title + "\": agregado sem campo de conjunto de dados (" + where + ").");
    boundDataSet(ds, where);
    acc.dataSet = lowerAscii(ds);
    // The size before the push is the index of the new entry.
    aggregateIndex_[&n] = accumulators_.size();
    accumulators_.push_back(acc);
}

// Turns the flat band list into sections, relying on its order: group headers wait for the next
// master band, and details and group footers attach to the latest one.
void Engine::buildSections() {
    std::vector<Band*> pendingHeaders;
    auto single = [&](Band*& slot, Band* b) {
        // The first band of a kind wins; later ones are left out of the layout.
        if (!slot) slot = b;
    };
    for (auto& owned : report_.bands) {
        Band* b = owned.get();
        switch (b->kind) {
        case BandKind::Title: single(title_, b); break;
        case BandKind::PageHeader: single(pageHeader_, b); break;
        case BandKind::ColumnHeader: single(columnHeader_, b); break;
        case BandKind::Summary: single(summary_, b); break;
        case BandKind::PageFooter: single(pageFooter_, b); break;
        case BandKind::GroupHeader: pendingHeaders.push_back(b); break;
        case BandKind::MasterData:
            // Footers start as one null per header, so both lists can share a level index.
            sections_.push_back({b, pendingHeaders, std::vector<Band*>(pendingHeaders.size(), nullptr), {}});
            pendingHeaders.clear();
            break;
        case BandKind::DetailData:
            if (sections_.empty()) throw ReportError("Relatório \"" + report_.title + "\": banda de detalhe sem banda mestre.");
            checkMasterFields(*sections_.back().master, *b);
            sections_.back().details.push_back(b);
            break;
        case BandKind::GroupFooter: {
            if (sections_.empty()) throw ReportError("Relatório \"" + report_.title + "\": rodapé de grupo sem grupo.");
            Section& s = sections_.back();
            size_t level = s.headers.size();
            // Searches from the innermost level outwards for a header without a footer. With two
            // headers, the first unnamed footer takes level 1 and the next level 0; a footer that
            // names its group takes the header of that name, whatever the case.
            for (size_t i = s.headers.size(); i-- > 0;) {
                const bool named = !b->group.empty();
                if (!s.footers[i] && (!named || lowerAscii(s.headers[i]->name) == lowerAscii(b->group))) {
                    level = i;
                    break;
                }
            }
            // The level still equal to the header count means no header was found.
            if (level == s.headers.size())
                throw ReportError("Relatório \"" + report_.title + "\": rodapé de grupo \"" + b->name + "\" sem cabeçalho.");
            s.footers[level] = b;
            break;
        }
        }
    }
    if (!pendingHeaders.empty())
        throw ReportError("Relatório \"" + report_.title + "\": cabeçalho de grupo sem banda mestre.");
}

// A master without a dataset has no fields, so any master field named under it is an error. The
// dereference relies on compile() having bound the dataset.
void Engine::checkMasterFields(const Band& master, const Band& detail) const {
    for (const std::string& f : splitFields(detail.masterFields)) {
        const bool ok = !master.dataSet.empty() && hasField(*report_.dataSet(master.dataSet), f);
        if (!ok)
            throw ReportError("Relatório \"" + report_.title + "\": campo mestre \"" + f +
                              "\" não existe no conjunto de dados da banda mestre (banda \"" + detail.name + "\").");
    }
}

// Lays out the whole report from a fresh state. Pages, totals, snapshots and open groups from an
// earlier pass must go first, or the second pass would add to them.
void Engine::pass() {
    out_ = PreparedReport{};
    out_.title = report_.title;
    out_.margins = report_.page.margins;
    for (auto& a : accumulators_) a.reset();
    snapshot_.clear();
    openHeaders_.clear();
    newPage();
    if (title_) placeBand(*title_);
    // newPage leaves the column header out on page one so that it can follow the title here.
    if (columnHeader_) placeBand(*columnHeader_);
    for (const Section& s : sections_) runSection(s);
    if (summary_) placeBand(*summary_);
    finishPage();
}

// Starts a page and prints what is repeated at its top. Page totals are reset before the header is
// placed, so nothing from the previous page shows in it.
void Engine::newPage() {
    const PageSetup& p = report_.page;
    // A roll's height stays 0 until finishPage knows where the content ended.
    out_.pages.push_back(PreparedPage{p.width, p.isRoll() ? 0 : p.height, {}});
    y_ = p.margins.top;
    pageHasContent_ = false;
    resetScope(pageHeader_);
    resetScope(pageFooter_);
    if (pageHeader_) placeBand(*pageHeader_);
    if (columnHeader_ && out_.pages.size() > 1) placeBand(*columnHeader_);
    // The open groups' headers that ask for it, again above what continues them.
    for (Band* h : openHeaders_)
        if (h->reprint) placeBand(*h);
    // Repeated headers do not count as content. Otherwise a band taller than the page would find
    // the new page already in use and ask for another one without end.
    pageHasContent_ = false;
}

// The lowest position a band may reach, with room kept for a visible footer: height 297, bottom
// margin 10 and footer 15 give 272. A roll has no limit.
double Engine::bottomLimit() const {
    const PageSetup& p = report_.page;
    if (p.isRoll()) return std::numeric_limits<double>::max();
    return p.height - p.margins.bottom - (pageFooter_ && pageFooter_->visible ? pageFooter_->height : 0);
}

// Adds the footer and closes the page. The footer is laid out here and not through placeBand,
// whose fit test could start another page from within this one.
void Engine::finishPage() {
    const PageSetup& p = report_.page;
    if (pageFooter_) {
        // On a sheet the footer jumps down to its reserved place; on a roll it follows the last
        // band.
        if (!p.isRoll()) y_ = bottomLimit();
        const bool keep = pageHasContent_;
        std::vector<PreparedItem> items;
        if (pageFooter_->beforePrint) pageFooter_->beforePrint(*pageFooter_);
        if (pageFooter_->visible) {
            const double h = layoutBand(*pageFooter_, items);
            for (PreparedItem& it : items) it.x += p.margins.left, it.y += y_;
            auto& page = out_.pages.back().items;
            page.insert(page.end(), items.begin(), items.end());
            y_ += h;
        }
        pageHasContent_ = keep;
    }
    if (p.isRoll()) out_.pages.back().height = y_ + p.margins.bottom;
}

// Prints one band at y_, moving to a new page first when needed. The hook runs before anything
// else, so it can hide the band or change its contents; a hidden band takes no space and causes no
// break.
void Engine::placeBand(Band& band) {
    if (band.beforePrint) band.beforePrint(band);
    if (!band.visible) return;
    const bool pageBand = &band == pageHeader_ || &band == columnHeader_;
    // The content test keeps a band that asks for a new page from leaving a blank one behind.
    if (band.startNewPage && pageHasContent_ && !pageBand && !report_.page.isRoll()) {
        finishPage();
        newPage();
    }
    std::vector<PreparedItem> items;
    double h = layoutBand(band, items);
    // The small tolerance lets a band that ends exactly on the limit stay despite rounding in the
    // summed heights. On a page without content the band is placed even if it is too tall.
    if (!pageBand && pageHasContent_ && y_ + h > bottomLimit() + 1e-6) {
        finishPage();
        newPage();
        items.clear();
        h = layoutBand(band, items);  // again: PAGE has changed
    }
    const double left = report_.page.margins.left;
    // layoutBand gives positions relative to the band; here they become page positions.
    for (PreparedItem& it : items) it.x += left, it.y += y_;
    auto& page = out_.pages.back().items;
    page.insert(page.end(), std::make_move_iterator(items.begin()), std::make_move_iterator(items.end()));
    y_ += h;
    if (!pageBand) pageHasContent_ = true;
}

// Accepts null, since a page band or a group's footer may be absent.
void Engine::resetScope(const Band* band) {
    if (!band) return;
    for (auto& a : accumulators_)
        if (a.scope == band) a.reset();
}

// Page totals count the rows their page shows, so they take a row once it
// is placed (it may have moved to the next page); the others take it before,
// so that a running total in the row's own band includes it.
void Engine::accumulate(const std::string& dataSet, bool pageScope) {
    const std::string key = lowerAscii(dataSet);
    for (auto& a : accumulators_) {
        // Each call feeds one of two groups, page-scoped or not, so printRow and printDetails must
        // call twice per row for both to see it.
        const bool onPage = a.scope && (a.scope == pageHeader_ || a.scope == pageFooter_);
        if (a.dataSet != key || onPage != pageScope) continue;
        // COUNT takes the row without evaluating an argument, which may be null.
        if (a.kind == AggregateKind::Count) {
            ++a.count;
            continue;
        }
        const Value v = evaluate(*a.arg, *this);
        // Nulls leave the count alone as well: 10, null and 20 average 30 / 2 = 15.
        if (v.isNull()) continue;
        const double x = v.toNumber();
        // The first value replaces the zero left by reset(); otherwise the minimum of 5 and 8
        // would be 0. The count must therefore go up last.
        a.min = a.count == 0 ? x : std::min(a.min, x);
        a.max = a.count == 0 ? x : std::max(a.max, x);
        a.sum += x;
        ++a.count;
    }
}

// Copies from the current row just the fields that expressions refer to, under lower-case names as
// field() looks them up.
std::map<std::string, Value> Engine::takeSnapshot(const std::string& dataSet) const {
    std::map<std::string, Value> snap;
    const auto it = referencedFields_.find(lowerAscii(dataSet));
    if (it == referencedFields_.end()) return snap;
    db::DataSet& ds = *report_.dataSet(dataSet);
    for (const std::string& f : it->second) snap[lowerAscii(f)] = fieldValue(ds, f);
    return snap;
}

// Prints one master band with its groups. A group's end shows only once the cursor stands on the
// next group's first row, so the previous row is kept in lastRow for the footers.
void Engine::runSection(const Section& s) {
    Band& master = *s.master;
    if (master.dataSet.empty()) {
        openGroups(s, 0);
        printRow(s, 1);
        closeGroups(s, 0);
        return;
    }
    db::DataSet& ds = *report_.dataSet(master.dataSet);
    // An earlier section over the same dataset leaves its last row here, which would hide the live
    // rows.
    snapshot_.erase(lowerAscii(master.dataSet));
    first(ds);
    std::vector<Value> previous;
    std::map<std::string, Value> lastRow;
    long long line = 0;
    for (; !eof(ds); next(ds)) {
        std::vector<Value> values;
        for (Band* h : s.headers) values.push_back(evaluate(*conditions_.at(h), *this));
        size_t changed = 0;
        if (line > 0) {
            while (changed < values.size() && values[changed] == previous[changed]) ++changed;
            if (changed < values.size()) {
                // Footers read the old row through the snapshot; it is removed again before the
                // new headers print, so they read the new row.
                snapshot_[lowerAscii(master.dataSet)] = lastRow;
                closeGroups(s, changed);
                snapshot_.erase(lowerAscii(master.dataSet));
            }
        }
        if (line == 0 || changed < values.size()) openGroups(s, line == 0 ? 0 : changed);
        printRow(s, ++line);
        previous = std::move(values);
        // Must be taken before next(ds) moves the cursor on.
        lastRow = takeSnapshot(master.dataSet);
    }
    // With no rows, neither headers nor footers print.
    if (line == 0) return;
    // The footers, and the summary after them, see the last row.
    snapshot_[lowerAscii(master.dataSet)] = lastRow;
    closeGroups(s, 0);
}

// Opens the groups from a level inwards. Totals of both header and footer restart here, before the
// group's first row is accumulated.
void Engine::openGroups(const Section& s, size_t fromLevel) {
    openHeaders_.resize(std::min(openHeaders_.size(), fromLevel));
    for (size_t i = fromLevel; i < s.headers.size(); ++i) {
        resetScope(s.headers[i]);
        resetScope(s.footers[i]);
        placeBand(*s.headers[i]);
        // Added after placing: if the header itself moves to a new page, newPage must not reprint
        // it as well.
        openHeaders_.push_back(s.headers[i]);
    }
}

// Prints footers from the innermost outwards. The groups stay listed as open until all are placed,
// so a footer that lands on a new page still gets the reprinted headers above it.
void Engine::closeGroups(const Section& s, size_t fromLevel) {
    for (size_t i = s.headers.size(); i-- > fromLevel;)
        if (s.footers[i]) placeBand(*s.footers[i]);
    openHeaders_.resize(std::min(openHeaders_.size(), fromLevel));
}

void Engine::printRow(const Section& s, long long line) {
    const std::string& ds = s.master->dataSet;
    if (!ds.empty()) accumulate(ds, false);
    line_ = line;
    placeBand(*s.master);
    if (!ds.empty()) accumulate(ds, true);
    printDetails(s);
}

// Reads each detail dataset from the start for every master row and skips the rows that do not
// match, so the cost grows with the product of both row counts.
void Engine::printDetails(const Section& s) {
    db::DataSet* master = s.master->dataSet.empty() ? nullptr : report_.dataSet(s.master->dataSet);
    for (Band* d : s.details) {
        db::DataSet& ds = *report_.dataSet(d->dataSet);
        snapshot_.erase(lowerAscii(d->dataSet));
        // compileBand made both lists equally long, so key[i] exists for each detail field.
        const auto mf = splitFields(d->masterFields), df = splitFields(d->detailFields);
        std::vector<Value> key;
        for (const std::string& f : mf) key.push_back(master ? fieldValue(*master, f) : Value());
        long long line = 0;
        for (first(ds); !eof(ds); next(ds)) {
            bool match = true;
            // Without detail fields nothing is compared and every row prints.
            for (size_t i = 0; i < df.size() && match; ++i) match = fieldValue(ds, df[i]) == key[i];
            if (!match) continue;
            accumulate(d->dataSet, false);
            // Lines count matching rows and start again at 1 under each master row.
            line_ = ++line;
            placeBand(*d);
            accumulate(d->dataSet, true);
        }
    }
}

// Prefers the snapshot, so that footers see a finished group's last row, and otherwise reads the
// live row. Past the end of the dataset the value is null.
Value Engine::field(const std::string& dataSet, const std::string& name) const {
    const auto snap = snapshot_.find(lowerAscii(dataSet));
    if (snap != snapshot_.end()) {
        const auto v = snap->second.find(lowerAscii(name));
        if (v != snap->second.end()) return v->second;
    }
    db::DataSet* ds = report_.dataSet(dataSet);
    if (!ds || eof(*ds)) return Value();
    return fieldValue(*ds, name);
}

Value Engine::variable(const std::string& name) const { return report_.variable(name); }

Value Engine::builtin(Builtin b) const {
    switch (b) {
    // The page being filled is the last in the list, so the page count is also its number.
    case Builtin::Page: return Value(static_cast<long long>(out_.pages.size()));
    case Builtin::TotalPages: return Value(totalPages_);
    case Builtin::Line: return Value(line_);
    // The day number's whole part is the date and its fraction the time: 45000.75 splits into
    // 45000 and 0.75.
    case Builtin::Date: return Value::date(std::floor(now_));
    case Builtin::Time: return Value::date(now_ - std::floor(now_));
    case Builtin::Now: return Value::date(now_);
    }
    return {};
}

// Reads the running state without evaluating the argument again. With no values taken, SUM, COUNT
// and AVG give 0, while MIN and MAX give null.
Value Engine::aggregate(const ExprNode& node) const {
    const Accumulator& a = accumulators_.at(aggregateIndex_.at(&node));
    switch (a.kind) {
    case AggregateKind::Sum: return Value(a.sum);
    case AggregateKind::Count: return Value(a.count);
    case AggregateKind::Avg: return a.count ? Value(a.sum / static_cast<double>(a.count)) : Value(0);
    case AggregateKind::Min: return a.count ? Value(a.min) : Value();
    case AggregateKind::Max: return a.count ? Value(a.max) : Value();
    }
    return {};
}

}  // namespace detail

PreparedReport prepare(Report& report, const TextMeasurer& measurer, const PrepareOptions& options) {
    detail::Engine engine(report, measurer, options);
    return engine.run();
}

PreparedReport prepare(Report& report, const PrepareOptions& options) {
    QtTextMeasurer measurer;
    return prepare(report, measurer, options);
}

}  // namespace platform::report
