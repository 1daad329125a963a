/*
 * Parses report texts with bracketed expressions and renders them against a small in-memory
 * context that stands in for a running report. The context answers what an expression asks for:
 * fields, variables, page numbers and aggregates. Further tests need no context, since they look
 * at the parse alone: the errors it raises and the tree it builds for an aggregate.
 */
#include <gtest/gtest.h>

#include <map>

#include <platform/report/expression.h>

using namespace platform::report;

namespace {

// Fields and variables from maps, aggregates as a fixed 10.
class MapContext : public EvalContext {
public:
    std::map<std::string, Value> fields, variables;
    // Builds an upper-case key, so "[q.nome]" finds "Q.NOME"; entries must therefore be stored in
    // upper case. An unknown field throws std::out_of_range from at().
    Value field(const std::string& ds, const std::string& f) const override {
        std::string key = ds + "." + f;
        for (char& c : key) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        return fields.at(key);
    }
    Value variable(const std::string& name) const override { return variables.at(name); }
    // Whatever is not Page yields 7, which is how "[PAGE] de [TOTALPAGES]" becomes "3 de 7".
    Value builtin(Builtin b) const override { return b == Builtin::Page ? Value(3) : Value(7); }
    // The node is ignored, so SUM(Q.PRECO) prints 10,00 although the field holds 12.5: these cases
    // check that aggregates reach the context, not how they add up.
    Value aggregate(const ExprNode&) const override { return Value(10); }
};

struct Case {
    const char* text;
    const char* expected;
};

class Texts : public ::testing::TestWithParam<Case> {
protected:
    MapContext ctx;
    void SetUp() override {
        ctx.fields["Q.NOME"] = Value("Seção Norte");
        ctx.fields["Q.PRECO"] = Value(12.5);
        ctx.fields["Q.QTD"] = Value(3);
        ctx.fields["Q.VAZIO"] = Value();
        ctx.variables["EMPRESA"] = Value("Loja Modelo");
    }
};

TEST_P(Texts, RenderWithTheirExpressions) {
    EXPECT_EQ(TextTemplate::parse(GetParam().text).render(ctx, ""), GetParam().expected) << GetParam().text;
}

// With PRECO 12.5 and QTD 3, the product 37.5 prints as "37,50" through the mask after the bar. A
// bar outside the brackets is plain text, "[[" prints one bracket, and a "]" inside quotes does
// not close the expression. Division by zero prints nothing instead of failing.
INSTANTIATE_TEST_SUITE_P(Expressions, Texts, ::testing::Values(
    Case{"Nome: [Q.NOME]", "Nome: Seção Norte"},
    Case{"[q.nome]", "Seção Norte"},
    Case{"Página [PAGE] de [TOTALPAGES]", "Página 3 de 7"},
    Case{"[Q.PRECO * Q.QTD|,0.00]", "37,50"},
    Case{"[(Q.PRECO + 1) * 2]", "27"},
    Case{"[-Q.QTD]", "-3"},
    Case{"[EMPRESA + ' - ' + Q.NOME]", "Loja Modelo - Seção Norte"},
    Case{"[IIF(Q.QTD > 2, 'muitos', 'poucos')]", "muitos"},
    Case{"[IIF(Q.NOME = 'x', 1, 0)]", "0"},
    Case{"[UPPER(EMPRESA)]", "LOJA MODELO"},
    Case{"[TRIM('  a  ')]", "a"},
    Case{"[FORMAT(',0.000', Q.PRECO)]", "12,500"},
    Case{"[SUM(Q.PRECO)|,0.00]", "10,00"},
    Case{"[Q.VAZIO]|", "|"},
    Case{"[Q.PRECO / 0]", ""},
    Case{"Relatorio [[Giro dos Produtos]", "Relatorio [Giro dos Produtos]"},
    Case{"[' a ]b ']", " a ]b "},
    Case{"sem expressões", "sem expressões"}));

TEST(Expressions, FormatOfTheObjectAppliesToEverySegment) {
    MapContext ctx;
    ctx.fields["Q.PRECO"] = Value(1234.5);
    EXPECT_EQ(TextTemplate::parse("Total [Q.PRECO]").render(ctx, ",0.00"), "Total 1.234,50");
    // A mask inside the brackets wins over the object's: 1234.5 with "0" rounds to "1235", without
    // separator or decimals.
    EXPECT_EQ(TextTemplate::parse("[Q.PRECO|0]").render(ctx, ",0.00"), "1235");
}

TEST(Expressions, BrokenTextsFailNamingTheText) {
    // Each text has to fail in parse() itself, before any field or variable is looked up.
    for (const char* bad : {"[Q.]", "[SUM(]", "[1 +]", "[FOO(1)]", "[Q.NOME", "['aberto]", "[)]"}) {
        try {
            TextTemplate::parse(bad);
            ADD_FAILURE() << bad << " was accepted";
        } catch (const ExpressionError& e) {
            EXPECT_NE(std::string(e.what()).find("Express"), std::string::npos) << e.what();
        }
    }
}

TEST(Expressions, AggregatesKeepTheirDataSet) {
    const ExprPtr sum = parseExpression("SUM(ITENS.VALOR * ITENS.QTD)");
    ASSERT_EQ(sum->type, ExprNode::Type::Aggregate);
    EXPECT_EQ(sum->aggregate, AggregateKind::Sum);
    const ExprPtr count = parseExpression("COUNT(ITENS)");
    EXPECT_EQ(count->aggregate, AggregateKind::Count);
    EXPECT_EQ(count->dataSet, "ITENS");
}

}  // namespace
