#pragma once
// Expressions inside report texts: "[Q.NOME]", "[SUM(ITENS.TOTAL)]",
// "Página [PAGE] de [TOTALPAGES]", "[DATE|dd/mm/yyyy]".
//
// Grammar (names are case-insensitive):
//   expr    := compare
//   compare := sum (("=" | "<>" | "<" | ">" | "<=" | ">=") sum)?
//   sum     := product (("+" | "-") product)*      "+" joins texts
//   product := unary (("*" | "/") unary)*
//   unary   := "-" unary | primary
//   primary := number | 'text' | "(" expr ")" | DataSet "." Field
//            | Variable | PAGE | TOTALPAGES | LINE | DATE | TIME | NOW
//            | SUM(expr) | AVG(expr) | MIN(expr) | MAX(expr) | COUNT(DataSet)
//            | IIF(expr, expr, expr) | UPPER(expr) | TRIM(expr)
//            | FORMAT('mask', expr)
// A text segment "[expr|mask]" formats the value with mask; "[[" is a
// literal "[".
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "value.h"

namespace platform::report {

enum class Builtin { Page, TotalPages, Line, Date, Time, Now };
enum class AggregateKind { Sum, Count, Avg, Min, Max };

struct ExprNode;
using ExprPtr = std::shared_ptr<const ExprNode>;

struct ExprNode {
    enum class Type { Literal, Field, Variable, Builtin, Aggregate, Unary, Binary, Call };
    Type type = Type::Literal;
    Value literal;
    std::string dataSet, field, name;  // Field: dataSet/field; Variable and Call: name
    Builtin builtin = Builtin::Page;
    AggregateKind aggregate = AggregateKind::Sum;
    std::string op;        // Unary / Binary operator
    std::vector<ExprPtr> args;
};

// What an expression reads while it is evaluated.
class EvalContext {
public:
    virtual ~EvalContext() = default;
    virtual Value field(const std::string& dataSet, const std::string& field) const = 0;
    virtual Value variable(const std::string& name) const = 0;
    virtual Value builtin(Builtin b) const = 0;
    virtual Value aggregate(const ExprNode& node) const = 0;
};

// A parse failure; the message names the text and the position.
class ExpressionError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

ExprPtr parseExpression(const std::string& text);
Value evaluate(const ExprNode& node, const EvalContext& ctx);

// Calls f for every node of the tree, parents first.
template <class F>
void visitNodes(const ExprPtr& node, F&& f) {
    if (!node) return;
    f(*node);
    for (const ExprPtr& a : node->args) visitNodes(a, f);
}

// A text with embedded expressions, split once and evaluated many times.
struct TextTemplate {
    struct Segment {
        std::string literal;
        ExprPtr expr;        // null for a literal segment
        std::string format;  // "|mask" of the segment; empty: the object's
    };
    std::vector<Segment> segments;

    static TextTemplate parse(const std::string& text);
    static TextTemplate literalText(const std::string& text);
    std::string render(const EvalContext& ctx, const std::string& defaultFormat) const;
    // The value of a text that is one expression alone (for bar codes and pictures).
    bool isSingleExpression() const { return segments.size() == 1 && segments[0].expr; }
};

}  // namespace platform::report
