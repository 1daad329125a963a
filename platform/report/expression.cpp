/*
 * Turns the text of an expression into a tree of ExprNode and computes that tree against an
 * EvalContext. The parser has one method per precedence level, and each calls the next tighter one
 * while all advance a single shared position. evaluate() walks the finished tree and reaches
 * fields, variables, page numbers and aggregates through the context, so parsing needs no data.
 * TextTemplate splits a text into literal and expression segments once; render() then computes and
 * formats them as often as needed.
 */
#include "expression.h"

#include <algorithm>
#include <cctype>

#include "format.h"

namespace platform::report {

namespace {

// Works byte by byte, so a multi-byte UTF-8 letter is not converted as a letter. The cast to
// unsigned char is required: toupper() is undefined for negative values.
std::string upper(std::string s) {
    for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

// Keeps a reference to the text, not a copy, so the text must outlive the parser. pos_ never
// passes the end of s_, which accept() relies on: std::string::compare throws when its start is
// beyond the end.
class Parser {
public:
    explicit Parser(const std::string& text) : s_(text) {}

    // compare() stops at the first token it cannot use, so anything left over is an error: "1 2"
    // fails at position 3. A chained "a < b < c" fails here too, since compare() takes one
    // comparison.
    ExprPtr parseAll() {
        ExprPtr e = compare();
        skipSpace();
        if (pos_ < s_.size()) fail("texto inesperado");
        return e;
    }

private:
    const std::string& s_;
    size_t pos_ = 0;

    [[noreturn]] void fail(const std::string& what) const {
        throw ExpressionError("Expressão inválida \"" + s_ + "\": " + what + " na posição " +
                              std::to_string(pos_ + 1) + ".");
    }
    void skipSpace() {
        while (pos_ < s_.size() && std::isspace(static_cast<unsigned char>(s_[pos_]))) ++pos_;
    }
    // Matches a plain prefix, so a caller must try longer tokens before shorter ones. Blanks are
    // skipped even when the token does not match.
    bool accept(const std::string& tok) {
        skipSpace();
        if (s_.compare(pos_, tok.size(), tok) == 0) {
            pos_ += tok.size();
            return true;
        }
        return false;
    }
    void expect(const std::string& tok) {
        if (!accept(tok)) fail("esperado \"" + tok + "\"");
    }
    static ExprPtr binary(std::string op, ExprPtr a, ExprPtr b) {
        auto n = std::make_shared<ExprNode>();
        n->type = ExprNode::Type::Binary;
        n->op = std::move(op);
        n->args = {std::move(a), std::move(b)};
        return n;
    }

    ExprPtr compare() {
        ExprPtr left = sum();
        // The two-character operators come first: otherwise "<" would match the start of "<=" and
        // sum() would then fail on "=".
        for (const char* op : {"<>", "<=", ">=", "=", "<", ">"})
            if (accept(op)) return binary(op, left, sum());
        return left;
    }
    ExprPtr sum() {
        ExprPtr left = product();
        // Each new node takes the tree so far as its left operand, which groups from the left:
        // "10-3-2" is (10-3)-2 = 5.
        for (;;) {
            if (accept("+")) left = binary("+", left, product());
            else if (accept("-")) left = binary("-", left, product());
            else return left;
        }
    }
    ExprPtr product() {
        ExprPtr left = unary();
        for (;;) {
            if (accept("*")) left = binary("*", left, unary());
            else if (accept("/")) left = binary("/", left, unary());
            else return left;
        }
    }
    ExprPtr unary() {
        if (accept("-")) {
            auto n = std::make_shared<ExprNode>();
            n->type = ExprNode::Type::Unary;
            n->op = "-";
            // Recursion accepts repeated signs, as in "--2". The minus binds tighter than "*", so
            // "-2*3" is (-2)*3.
            n->args = {unary()};
            return n;
        }
        return primary();
    }
    std::string identifier() {
        skipSpace();
        const size_t start = pos_;
        while (pos_ < s_.size() && (std::isalnum(static_cast<unsigned char>(s_[pos_])) || s_[pos_] == '_')) ++pos_;
        if (start == pos_) fail("esperado um nome");
        return s_.substr(start, pos_ - start);
    }
    // Reads no sign, which unary() handles. The node type is not set because Literal is the
    // default of ExprNode.
    ExprPtr number() {
        const size_t start = pos_;
        while (pos_ < s_.size() && (std::isdigit(static_cast<unsigned char>(s_[pos_])) || s_[pos_] == '.')) ++pos_;
        auto n = std::make_shared<ExprNode>();
        size_t used = 0;
        const double value = detail::readNumber(s_.substr(start, pos_ - start), used);
        if (used == 0) fail("número inválido");
        n->literal = Value(value);
        return n;
    }
    ExprPtr quoted() {
        std::string text;
        // Steps over the opening quote, which primary() has already seen.
        ++pos_;
        for (;;) {
            if (pos_ >= s_.size()) fail("texto sem aspas de fechamento");
            if (s_[pos_] == '\'') {
                // A doubled quote stands for one quote in the text, so 'D''Oeste' gives D'Oeste.
                // It must be tested before a quote is taken as the closing one.
                if (pos_ + 1 < s_.size() && s_[pos_ + 1] == '\'') {
                    text += '\'';
                    pos_ += 2;
                    continue;
                }
                ++pos_;
                break;
            }
            text += s_[pos_++];
        }
        auto n = std::make_shared<ExprNode>();
        n->literal = Value(text);
        return n;
    }
    ExprPtr primary() {
        skipSpace();
        if (pos_ >= s_.size()) fail("expressão incompleta");
        if (std::isdigit(static_cast<unsigned char>(s_[pos_]))) return number();
        if (s_[pos_] == '\'') return quoted();
        if (accept("(")) {
            ExprPtr e = compare();
            expect(")");
            return e;
        }
        // A name says nothing until what follows it is read: "." makes it a data set, "(" a
        // function, anything else a built-in or a variable. Only function names are put in upper
        // case; data set and field names keep their spelling.
        const std::string name = identifier();
        if (accept(".")) {
            auto n = std::make_shared<ExprNode>();
            n->type = ExprNode::Type::Field;
            n->dataSet = name;
            n->field = identifier();
            return n;
        }
        if (accept("(")) return call(upper(name));
        return nameNode(name);
    }
    // A name that is no built-in word becomes a variable without any check, so an unknown name is
    // no parse error and is left to the context. Built-in words win over variables of the same
    // name, in any letter case.
    ExprPtr nameNode(const std::string& name) {
        static const std::pair<const char*, Builtin> builtins[] = {
            {"PAGE", Builtin::Page}, {"TOTALPAGES", Builtin::TotalPages}, {"LINE", Builtin::Line},
            {"DATE", Builtin::Date}, {"TIME", Builtin::Time}, {"NOW", Builtin::Now}};
        auto n = std::make_shared<ExprNode>();
        for (const auto& [word, b] : builtins) {
            if (upper(name) == word) {
                n->type = ExprNode::Type::Builtin;
                n->builtin = b;
                return n;
            }
        }
        n->type = ExprNode::Type::Variable;
        n->name = name;
        return n;
    }
    // Expects fn in upper case and the opening parenthesis already consumed.
    ExprPtr call(const std::string& fn) {
        static const std::pair<const char*, AggregateKind> aggregates[] = {
            {"SUM", AggregateKind::Sum}, {"COUNT", AggregateKind::Count}, {"AVG", AggregateKind::Avg},
            {"MIN", AggregateKind::Min}, {"MAX", AggregateKind::Max}};
        auto n = std::make_shared<ExprNode>();
        for (const auto& [word, kind] : aggregates) {
            if (fn != word) continue;
            n->type = ExprNode::Type::Aggregate;
            n->aggregate = kind;
            // COUNT takes the name of a data set; the other aggregates take an expression, which
            // is stored as a tree and not computed.
            if (kind == AggregateKind::Count) n->dataSet = identifier();
            else n->args = {compare()};
            expect(")");
            return n;
        }
        // The number is the exact argument count. Too few arguments fail at the expected ",", too
        // many at the expected ")". callFunction() indexes args without a check because of this.
        static const std::pair<const char*, size_t> functions[] = {
            {"IIF", 3}, {"UPPER", 1}, {"TRIM", 1}, {"FORMAT", 2}};
        const auto it = std::find_if(std::begin(functions), std::end(functions),
                                     [&](const auto& f) { return fn == f.first; });
        if (it == std::end(functions)) fail("função desconhecida " + fn);
        n->type = ExprNode::Type::Call;
        n->name = fn;
        for (size_t i = 0; i < it->second; ++i) {
            if (i > 0) expect(",");
            n->args.push_back(compare());
        }
        expect(")");
        return n;
    }
};

// Joining texts is decided before the null test, so a null beside a string does not make the whole
// result null. In every other operation a null operand gives null.
Value arithmetic(const std::string& op, const Value& a, const Value& b) {
    if (op == "+" && (a.isString() || b.isString())) return Value(a.toText() + b.toText());
    if (a.isNull() || b.isNull()) return Value();
    const double x = a.toNumber(), y = b.toNumber();
    if (op == "+") return a.isDate() ? Value::date(x + y) : Value(x + y);
    // A date less a number of days is still a date, while a date less a date is a plain number of
    // days.
    if (op == "-") return a.isDate() && !b.isDate() ? Value::date(x - y) : Value(x - y);
    if (op == "*") return Value(x * y);
    if (y == 0) return Value();  // a division by zero prints empty, as a null would
    return Value(x / y);
}

// One string operand makes it a comparison of texts, byte by byte: '10' < '9' is true because "1"
// sorts before "9".
bool comparison(const std::string& op, const Value& a, const Value& b) {
    int c;
    if (a.isString() || b.isString()) {
        const std::string x = a.toText(), y = b.toText();
        c = x < y ? -1 : (x > y ? 1 : 0);
    } else {
        const double x = a.toNumber(), y = b.toNumber();
        // The tolerance hides binary rounding, so 0.1 + 0.2 = 0.3 holds.
        c = x < y - 1e-9 ? -1 : (x > y + 1e-9 ? 1 : 0);
    }
    if (op == "=") return c == 0;
    if (op == "<>") return c != 0;
    if (op == "<") return c < 0;
    if (op == ">") return c > 0;
    if (op == "<=") return c <= 0;
    return c >= 0;
}

// A string is false only when empty or exactly "0"; "00" and a single blank are true.
bool truthy(const Value& v) {
    if (v.isString()) return !v.rawText().empty() && v.rawText() != "0";
    return v.toNumber() != 0;
}

std::string trim(const std::string& s) {
    const size_t b = s.find_first_not_of(" \t\r\n");
    if (b == std::string::npos) return {};
    // A non-blank character is known to exist here, so the second search finds one as well. For "
    // ab " the positions are 1 and 2, giving length 2.
    return s.substr(b, s.find_last_not_of(" \t\r\n") - b + 1);
}

Value callFunction(const ExprNode& n, const EvalContext& ctx) {
    // Only the chosen branch is evaluated.
    if (n.name == "IIF") return truthy(evaluate(*n.args[0], ctx)) ? evaluate(*n.args[1], ctx) : evaluate(*n.args[2], ctx);
    if (n.name == "UPPER") return Value(upper(evaluate(*n.args[0], ctx).toText()));
    if (n.name == "TRIM") return Value(trim(evaluate(*n.args[0], ctx).toText()));
    // What remains is FORMAT, whose mask is the first argument and whose value is the second.
    return Value(formatValue(evaluate(*n.args[1], ctx), evaluate(*n.args[0], ctx).toText()));
}

}  // namespace

ExprPtr parseExpression(const std::string& text) { return Parser(text).parseAll(); }

Value evaluate(const ExprNode& n, const EvalContext& ctx) {
    switch (n.type) {
    case ExprNode::Type::Literal: return n.literal;
    case ExprNode::Type::Field: return ctx.field(n.dataSet, n.field);
    case ExprNode::Type::Variable: return ctx.variable(n.name);
    case ExprNode::Type::Builtin: return ctx.builtin(n.builtin);
    // The context gets the whole node with its argument not yet computed, and decides how to
    // compute it.
    case ExprNode::Type::Aggregate: return ctx.aggregate(n);
    case ExprNode::Type::Unary: {
        const Value v = evaluate(*n.args[0], ctx);
        return v.isNull() ? v : Value(-v.toNumber());
    }
    case ExprNode::Type::Binary: {
        // Both operands are computed before the operator is looked at.
        const Value a = evaluate(*n.args[0], ctx), b = evaluate(*n.args[1], ctx);
        if (n.op == "+" || n.op == "-" || n.op == "*" || n.op == "/") return arithmetic(n.op, a, b);
        // Comparisons give 1 or 0, which truthy() reads as a condition.
        return Value(comparison(n.op, a, b) ? 1 : 0);
    }
    case ExprNode::Type::Call: return callFunction(n, ctx);
    }
    return {};
}

TextTemplate TextTemplate::literalText(const std::string& text) {
    TextTemplate t;
    t.segments.push_back({text, nullptr, {}});
    return t;
}

// "Total: [SUM(I.V)|0.00]" gives a literal segment "Total: " and an expression segment SUM(I.V)
// with the format "0.00".
TextTemplate TextTemplate::parse(const std::string& text) {
    TextTemplate t;
    std::string literal;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '[') {
            literal += text[i];
            continue;
        }
        if (i + 1 < text.size() && text[i + 1] == '[') {
            literal += '[';
            ++i;
            continue;
        }
        // Find the closing bracket, skipping quoted texts inside the expression.
        size_t j = i + 1;
        // A doubled quote flips the flag twice and so leaves it unchanged, which matches how
        // quoted() reads it.
        bool quoted = false;
        for (; j < text.size(); ++j) {
            if (text[j] == '\'') quoted = !quoted;
            else if (!quoted && text[j] == ']') break;
        }
        if (j >= text.size()) throw ExpressionError("Expressão sem \"]\" de fechamento em \"" + text + "\".");
        std::string inner = text.substr(i + 1, j - i - 1), format;
        quoted = false;
        for (size_t k = 0; k < inner.size(); ++k) {
            if (inner[k] == '\'') quoted = !quoted;
            else if (!quoted && inner[k] == '|') {
                // Only the first "|" outside quotes separates; later ones belong to the mask.
                format = inner.substr(k + 1);
                inner.resize(k);
                break;
            }
        }
        // The text before the bracket goes in first, to keep the segments in reading order.
        if (!literal.empty()) t.segments.push_back({literal, nullptr, {}});
        literal.clear();
        t.segments.push_back({{}, parseExpression(inner), format});
        // i now stands on the "]", and the loop's own step moves past it.
        i = j;
    }
    // An empty text still gets one empty literal segment, so a parsed template is never without
    // segments.
    if (!literal.empty() || t.segments.empty()) t.segments.push_back({literal, nullptr, {}});
    return t;
}

std::string TextTemplate::render(const EvalContext& ctx, const std::string& defaultFormat) const {
    std::string out;
    for (const Segment& s : segments) {
        if (!s.expr) out += s.literal;
        else out += formatValue(evaluate(*s.expr, ctx), s.format.empty() ? defaultFormat : s.format);
    }
    return out;
}

}  // namespace platform::report
