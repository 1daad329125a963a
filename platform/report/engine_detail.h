/*
 * Holds the data that the compile step builds and the layout passes use. Expressions are evaluated
 * against the Engine itself, which answers as their EvalContext from the state kept here. Several
 * maps use addresses of bands, objects and expression nodes as keys, so those must stay in place
 * while the engine runs.
 */
#pragma once
// The engine's working state (internal to engine.cpp and bandlayout.cpp).
#include <limits>
#include <map>
#include <optional>
#include <set>
#include <unordered_map>

#include "engine.h"
#include "expression.h"

namespace platform::report::detail {

// Running total of one aggregate node. The count is of rows for COUNT and of non-null values for
// the other kinds, and a count of 0 marks min and max as not yet set.
struct Accumulator {
    AggregateKind kind = AggregateKind::Sum;
    std::string dataSet;    // lower-case name of the dataset whose rows it counts
    // The band the aggregate stands in; its group or page decides when the total restarts.
    const Band* scope = nullptr;
    ExprPtr arg;
    double sum = 0, min = 0, max = 0;
    long long count = 0;
    void reset() { sum = min = max = 0, count = 0; }
};

// A master band with the groups around it and the details under it. The pointers refer to bands
// owned by the report.
struct Section {
    Band* master = nullptr;
    std::vector<Band*> headers;  // outermost first
    std::vector<Band*> footers;  // parallel to headers; may be null
    std::vector<Band*> details;
};

// An object's parsed template, together with the source and literal flag it came from, so that a
// change made by a hook can be noticed by comparing.
struct CompiledObject {
    TextTemplate text;       // text, bar code data, picture source
    bool hasText = false;
    std::string source;      // what text was parsed from
    bool literal = false;
};

// Runs one report once. It keeps references to the report and the measurer, which must both
// outlive it.
class Engine : public EvalContext {
public:
    Engine(Report& report, const TextMeasurer& m, const PrepareOptions& o);
    PreparedReport run();

    // EvalContext
    Value field(const std::string& dataSet, const std::string& field) const override;
    Value variable(const std::string& name) const override;
    Value builtin(Builtin b) const override;
    Value aggregate(const ExprNode& node) const override;

private:
    Report& report_;
    const TextMeasurer& measurer_;
    double now_;

    // compiled once
    std::unordered_map<const ReportObject*, CompiledObject> compiled_;
    std::unordered_map<const ReportObject*, CompiledObject> changed_;  // latest text a hook gave
    std::unordered_map<const Band*, ExprPtr> conditions_;
    // Position in accumulators_ for each aggregate node.
    std::unordered_map<const ExprNode*, size_t> aggregateIndex_;
    std::vector<Accumulator> accumulators_;
    // Fields read by expressions, by lower-case dataset name; takeSnapshot copies these.
    std::map<std::string, std::set<std::string>> referencedFields_;
    bool usesTotalPages_ = false;
    Band *title_ = nullptr, *pageHeader_ = nullptr, *columnHeader_ = nullptr, *summary_ = nullptr,
         *pageFooter_ = nullptr;
    std::vector<Section> sections_;

    // per pass
    PreparedReport out_;
    // Stays 0 during the first pass.
    int totalPages_ = 0;
    // Where the next band starts, measured from the top of the page with the margin included.
    double y_ = 0;
    // False while a page holds just its repeated headers; page breaks depend on it.
    bool pageHasContent_ = false;
    long long line_ = 0;
    // last row of a finished group, by dataset: what its footers see
    std::map<std::string, std::map<std::string, Value>> snapshot_;

    void compile();
    void compileBand(Band& band);
    void compileObject(const Band& band, ReportObject& obj);
    const CompiledObject& compiledFor(const Band& band, ReportObject& obj);
    void checkFixedContent(const ReportObject& obj, const CompiledObject& c, const std::string& where);
    void registerAggregate(const Band& band, const ExprNode& n, const std::string& where);
    void registerExpression(const Band& band, const ExprPtr& expr, const std::string& where);
    void buildSections();
    void checkMasterFields(const Band& master, const Band& detail) const;
    db::DataSet& boundDataSet(const std::string& name, const std::string& where) const;

    void pass();
    void newPage();
    void finishPage();
    double bottomLimit() const;
    void placeBand(Band& band);
    void runSection(const Section& s);
    void printRow(const Section& s, long long line);
    void printDetails(const Section& s);
    void closeGroups(const Section& s, size_t fromLevel);
    void openGroups(const Section& s, size_t fromLevel);
    std::vector<Band*> openHeaders_;  // the headers of the groups now open, outermost first
    void resetScope(const Band* band);
    void accumulate(const std::string& dataSet, bool pageScope);
    std::map<std::string, Value> takeSnapshot(const std::string& dataSet) const;

    // bandlayout.cpp
    double layoutBand(Band& band, std::vector<PreparedItem>& items);
    PreparedItem layoutText(const TextObject& t, const CompiledObject& c);
    std::optional<PreparedItem> layoutPicture(const PictureObject& p, const CompiledObject& c);
    std::optional<PreparedItem> layoutBarcode(const BarcodeObject& b, const CompiledObject& c);
    std::map<std::string, std::shared_ptr<const QImage>> imageCache_;
};

}  // namespace platform::report::detail
