// The finance windows' shared pieces: lists filled from a column table and
// codes looked up by number.
#include <backoffice/finance/comum_pagar_form.h>

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

namespace db = platform::db;
namespace ui = backoffice::finance::form_ui;

// One row of the test's list. The rows below are brace-initialised, so the order of the members is
// the order of their values. A payment date can be absent, while an amount left out is a zero
// Currency.
struct Linha {
    int codigo = 0;
    std::string nome;
    platform::sys::Currency valor;
    platform::sys::TDateTime data = 0;
    std::optional<platform::sys::TDateTime> pagamento;
};

// One table serves both DefineLista and EncheLista, so columns and values stay in step. Most
// columns bind a member directly; PAGTO goes through a function, which turns an absent date into
// an empty Value.
const std::vector<ui::ColunaDe<Linha>>& Colunas() {
    static const std::vector<ui::ColunaDe<Linha>> c{
        {"CODIGO", &Linha::codigo}, {"NOME", &Linha::nome, 10}, {"VALOR", &Linha::valor}, ui::Data("DATA", &Linha::data),
        {"PAGTO", db::DataType::Date,
         [](const Linha& l) { return l.pagamento ? db::Value::DateTime(*l.pagamento) : db::Value(); }}};
    return c;
}

TEST(ComumForm, ListaRecebeAsLinhasNaOrdemComCamposVaziosOndeNaoHaValor) {
    db::MemDataSet m;
    ui::DefineLista(m, Colunas());
    const auto dia = platform::sys::EncodeDate(2026, 3, 14);
    // The first row's payment falls two days after dia, on 16 March; the second has neither amount
    // nor payment.
    ui::EncheLista(m, Colunas(),
                   {{7, "CAFÉ", platform::sys::Currency::FromDouble(12.5), dia, dia + 2}, {9, "PÃO", {}, dia, {}}});
    ASSERT_EQ(m.RecordCount(), 2u);
    EXPECT_EQ(m.FieldByName("CODIGO").AsInteger(), 7);  // the first row current
    EXPECT_EQ(m.FieldByName("NOME").AsString(), "CAFÉ");
    EXPECT_EQ(m.FieldByName("VALOR").AsCurrency(), platform::sys::Currency::FromDouble(12.5));
    EXPECT_EQ(m.FieldByName("PAGTO").AsDateTime(), dia + 2);
    m.Next();
    EXPECT_EQ(m.FieldByName("CODIGO").AsInteger(), 9);
    EXPECT_TRUE(m.FieldByName("PAGTO").IsNull());
    EXPECT_EQ(m.FieldByName("DATA").AsDateTime(), dia);
    // A second fill replaces the rows.
    ui::EncheLista(m, Colunas(), {{3, "LEITE", {}, dia, {}}});
    EXPECT_EQ(m.RecordCount(), 1u);
    EXPECT_EQ(m.FieldByName("CODIGO").AsInteger(), 3);
}

TEST(ComumForm, CodigoPorNumeroAchaONomeOuNada) {
    // The function given here receives a number, so turning the typed text into one is left to
    // BuscaPorNumero.
    const auto busca = ui::BuscaPorNumero([](int c) -> std::optional<std::string> {
        if (c == 42) return std::string("CONVÊNIO 42");
        return std::nullopt;
    });
    struct Caso {
        const char* texto;
        std::optional<std::string> nome;
    };
    // 42 is found, 41 is a number without a name, and "4x" and the empty text are not numbers; the
    // last three all give nothing.
    for (const Caso& c : {Caso{"42", "CONVÊNIO 42"}, Caso{"41", std::nullopt}, Caso{"4x", std::nullopt},
                          Caso{"", std::nullopt}}) {
        const auto achado = busca(c.texto);
        // Asserted, not just expected, because the block below dereferences c.nome when achado has
        // a value.
        ASSERT_EQ(achado.has_value(), c.nome.has_value()) << c.texto;
        if (achado) {
            EXPECT_EQ(achado->nome, *c.nome);
            EXPECT_EQ(achado->codigo, c.texto);
        }
    }
}

}  // namespace
