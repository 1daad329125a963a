// The back-office sale closing: the payment rules as tables, the recording
// on a database made from db/ (instalments and down payment, one set after
// recording twice, nothing changed when a step fails, the instalment balance)
// and the window offscreen from the sale entry's finalisation.
#include <backoffice/sales/venda_fechamento.h>
#include <backoffice/sales/venda_fechamento_form.h>
#include <backoffice/sales/venda_form.h>

#include <platform/sys/datetime.h>
#include <platform/sys/format.h>

#include "venda_fixture.h"

namespace {

namespace v = backoffice::sales;
namespace ui = platform::ui;
namespace pdb = platform::db;
using platform::sys::Currency;
using venda_teste::BaseVenda;

// Amounts are written with a decimal comma, as in "66,67"; parsing text keeps binary floating
// point out of the expected values.
Currency C(const char* s) { return Currency::FromString(s); }

// The description is built from the type, which is why the refusal texts below read "FORMA PR
// (PR)". The discount flag defaults to "N", so a form grants a discount only where a test passes
// "S".
v::FormaFechamento F(int codigo, const char* tipo, const char* valor, const char* desconto = "N") {
    return {codigo, std::string("FORMA ") + tipo, C(valor), tipo, desconto};
}

// A term sale to a customer whose credit type does not allow the term form is refused with its reason.
TEST(FechamentoRegras, ATermFormNotOfferedSaysWhy) {
    // The second argument is the customer's credit type and the third the sale's default form.
    // Form 4 is of type PR, which neither an empty credit type nor CH opens, and the message names
    // the empty one as "nenhum".
    const std::vector<v::FormaFechamento> todas = {F(1, "DN", "0"), F(4, "PR", "0")};
    EXPECT_EQ(v::MotivoFormaNaoOferecida(todas, "", 4),
              "A forma FORMA PR (PR) não é oferecida a este cliente: o tipo de crédito do cliente é nenhum. Informe o "
              "tipo de crédito no cadastro do cliente.");
    EXPECT_EQ(v::MotivoFormaNaoOferecida(todas, "CH", 4),
              "A forma FORMA PR (PR) não é oferecida a este cliente: o tipo de crédito do cliente é CH. Informe o "
              "tipo de crédito no cadastro do cliente.");
    // An empty result means there is nothing to explain: PR and PC both open form 4, form 1 is
    // cash and needs no credit type, and code 0 matches no form in the list.
    for (auto [credito, padrao] : {std::pair{"PR", 4}, std::pair{"PC", 4}, std::pair{"", 1}, std::pair{"", 0}})
        EXPECT_EQ(v::MotivoFormaNaoOferecida(todas, credito, padrao), "") << credito << "/" << padrao;
}

TEST(FechamentoRegras, FormsOfferedCoverageAndDiscount) {
    struct Oferta {
        const char *forma, *credito;
        bool oferecida;
    };
    // DN, CA and TI are offered without any credit type. PR and CH need their own type or PC,
    // which opens both of them but not BO; BO needs BO itself.
    for (const auto& o : std::vector<Oferta>{{"DN", "", true},  {"CA", "", true},   {"TI", "", true},
                                             {"PR", "", false}, {"CH", "", false},  {"PR", "PR", true},
                                             {"CH", "PR", false}, {"PR", "PC", true}, {"CH", "PC", true},
                                             {"BO", "PC", false}, {"BO", "BO", true}})
        EXPECT_EQ(v::FormaOferecida(o.forma, o.credito), o.oferecida) << o.forma << "/" << o.credito;
    struct Cobertura {
        std::vector<const char*> valores;
        const char* devido;
        bool cobre;
    };
    // Reaching the total is not enough: once the forms so far cover the amount due, a later form
    // may not carry a value. 50 + 60 against 50 is refused because the first 50 already covers it,
    // while a single 60 passes, since the excess is change. 40 + 0 falls short.
    for (const auto& c : std::vector<Cobertura>{{{"50", "60"}, "50", false},
                                                {{"30", "20"}, "50", true},
                                                {{"40", "0"}, "50", false},
                                                {{"0", "50"}, "50", true},
                                                {{"60", "0"}, "50", true}}) {
        std::vector<v::FormaFechamento> l;
        // Codes follow the position in the list, 1 and then 2, so the forms of a case stay
        // distinct.
        for (const char* x : c.valores) l.push_back(F(static_cast<int>(l.size()) + 1, "DN", x));
        EXPECT_EQ(v::CobreOValor(l, C(c.devido)), c.cobre) << c.valores[0] << " " << c.valores[1];
    }
    EXPECT_EQ(v::DescontoDaVenda(C("250"), C("10")), C("25"));
    // The list as loaded: only what the customer may use, the total on the default form.
    const auto l = v::ListaDeFormas({F(1, "DN", "0"), F(2, "PR", "0"), F(3, "CA", "0")}, "", 1, C("80"));
    // PR drops out because the credit type is empty, leaving cash and card. The size is asserted
    // first because the next lines index both entries.
    ASSERT_EQ(l.size(), 2u);
    EXPECT_EQ(l[0].valor, C("80"));
    EXPECT_EQ(l[1].valor, C("0"));
    // The discount keeps the forms that grant it, or none.
    std::vector<v::FormaFechamento> d{F(1, "DN", "80", "S"), F(3, "CA", "0", "N")};
    // The list is changed in place: the card form goes because its flag is "N", and the default
    // form takes the discounted 72 in place of its 80.
    EXPECT_TRUE(v::SoFormasComDesconto(d, 1, C("72")));
    ASSERT_EQ(d.size(), 1u);
    EXPECT_EQ(d[0].valor, C("72"));
    std::vector<v::FormaFechamento> n{F(3, "CA", "0", "N")};
    // When no form grants the discount the call returns false and leaves the list alone, so the
    // caller still has forms to show.
    EXPECT_FALSE(v::SoFormasComDesconto(n, 1, C("72")));
    EXPECT_EQ(n.size(), 1u);
}

// Holds the data and helpers only and does not derive from a gtest class. The service tests add
// ::testing::Test and the window tests add UiTest, so neither ends up with two test bases.
class FechamentoBase : public BaseVenda {
protected:
    FechamentoBase() : BaseVenda({"demo/0068_venda_retaguarda.sql"}) {
        // Codes 2 and 3 must agree with the code and type pairs the tests pass, F(2, "PR") and
        // F(3, "CA"), because F does not read this table.
        Sql("INSERT INTO FORMAS_PAGAMENTO (CODIGO, DESCRICAO, TIPO, CONCEDER_DESCONTO) VALUES (2, 'PROMISSORIA', 'PR', 'N')");
        Sql("INSERT INTO FORMAS_PAGAMENTO (CODIGO, DESCRICAO, TIPO, CONCEDER_DESCONTO) VALUES (3, 'CARTAO', 'CA', 'N')");
        // Plan 3 has three instalments, the first 30 days after the sale and the others 30 days
        // apart, with no down payment.
        Sql("INSERT INTO TIPO_VENDA (COD_TPV, NOME_TPV, TABELA_PRECO_TPV, QTDPARCELAS_TPV, DIASPRIPARC_TPV, "
            "DIASENTREPARC_TPV, POSSUI_ENTRADA, PERC_ENTRADA, CODIGO_CLASSIFICACAO) VALUES (3, 'TRES VEZES', 'P', 3, 30, "
            "30, 'N', NULL, 1)");
        // Plan 4 spaces its instalments like plan 3 but takes 10 percent down first, so 100
        // becomes 10 plus three times 30, four rows in all.
        Sql("INSERT INTO TIPO_VENDA (COD_TPV, NOME_TPV, TABELA_PRECO_TPV, QTDPARCELAS_TPV, DIASPRIPARC_TPV, "
            "DIASENTREPARC_TPV, POSSUI_ENTRADA, PERC_ENTRADA, CODIGO_CLASSIFICACAO) VALUES (4, 'ENTRADA + 3', 'P', 3, "
            "30, 30, 'S', 10, 1)");
        // Lets customer 1 use the PR form; the closing window lists it only for a credit type that
        // allows it.
        Sql("UPDATE CLIENTE SET TIPO_CREDITO_CLI = 'PR' WHERE COD_CLI = 1");
    }
    // "PARC VALOR VENCTO PAGO" of each receivable of the sale.
    std::vector<std::string> Parcelas(int cod) {
        std::vector<std::string> r;
        pdb::Query q(tdb.Db());
        // The order by instalment number lets the tests compare the whole list with fixed text.
        q.SetSQL("SELECT PARCELA_CTR, VALOR_CTR, VENCTO_CTR, VLRPAGO_CTR FROM CONTAS_RECEBER WHERE COD_VENDA = :V "
                 "ORDER BY PARCELA_CTR");
        q.ParamByName("V").SetAsInteger(cod);
        q.Open();
        for (; !q.Eof(); q.Next())
            r.push_back(q.FieldByName("PARCELA_CTR").AsString() + " " +
                        platform::sys::FormatCurr("0.00", q.FieldByName("VALOR_CTR").AsCurrency()) + " " +
                        platform::sys::FormatDateTime("dd/mm", q.FieldByName("VENCTO_CTR").AsDateTime()) + " " +
                        platform::sys::FormatCurr("0.00", q.FieldByName("VLRPAGO_CTR").AsCurrency()));
        // Ends the transaction the read ran in, so it is not left open while the service records
        // the next change.
        tdb.Db().DefaultTransaction().Commit();
        return r;
    }
    // Opens a sale with a header and no items; the amounts to close come from Dados. The date must
    // be the one Dados uses, since the expected due dates are counted from it.
    int NovaVenda(int codTpv) {
        v::VendaService s(tdb.Db(), 1, 1, 1);
        v::CabecalhoVenda c;
        c.data = platform::sys::EncodeDate(2027, 3, 1);
        c.codCli = 1;
        c.codTpv = codTpv;
        c.codVend = 1;
        return s.AbreVenda(c, platform::sys::Now());
    }
    // Subtotal and net are equal, so these closings carry no discount. The change is what the
    // forms add up to less the net: 20 + 90 against 100 gives 10.
    v::DadosFechamento Dados(int cod, int codTpv, std::vector<v::FormaFechamento> formas, const char* liquido) {
        v::DadosFechamento d;
        d.codVen = cod;
        d.codCli = 1;
        d.codTpv = codTpv;
        d.data = platform::sys::EncodeDate(2027, 3, 1);
        d.subtotal = d.liquido = C(liquido);
        // The forms are moved first, so the total on the next line has to be read from d.formas
        // and not from the emptied parameter.
        d.formas = std::move(formas);
        d.troco = v::TotalPago(d.formas) - d.liquido;
        return d;
    }
};

class FechamentoServico : public FechamentoBase, public ::testing::Test {};

TEST_F(FechamentoServico, InstalmentsOfThePlanAndTheDownPayment) {
    v::FechamentoService s(tdb.Db(), 1, 1);
    const int a = NovaVenda(3);
    s.Grava(Dados(a, 3, {F(1, "DN", "0"), F(2, "PR", "200")}, "200"));
    // 200 / 3 rounds to 66,67, and three of those make 200,01, so the extra cent comes off the
    // last row. Counting 30 days at a time from 1 March gives 31/03, 30/04 and 30/05. The cash
    // form at zero adds no row.
    EXPECT_EQ(Parcelas(a), (std::vector<std::string>{"1 66,67 31/03 0,00", "2 66,67 30/04 0,00", "3 66,66 30/05 0,00"}));
    const int b = NovaVenda(4);
    s.Grava(Dados(b, 4, {F(2, "PR", "100")}, "100"));
    // The down payment is row 1, due on the day of the sale and already paid in full; the
    // remaining 90 is split over rows 2 to 4.
    EXPECT_EQ(Parcelas(b), (std::vector<std::string>{"1 10,00 01/03 10,00", "2 30,00 31/03 0,00", "3 30,00 30/04 0,00",
                                                     "4 30,00 30/05 0,00"}));
    // Cash and instalments together keep the instalments of the instalment part.
    const int c = NovaVenda(3);
    s.Grava(Dados(c, 3, {F(1, "DN", "40"), F(2, "PR", "60")}, "100"));
    EXPECT_EQ(Parcelas(c).size(), 3u);
    // Summed in cents so that Int can read it: only the 60 on the PR form becomes receivables, not
    // the 40 in cash.
    EXPECT_EQ(Int("SELECT CAST(SUM(VALOR_CTR) * 100 AS INTEGER) FROM CONTAS_RECEBER WHERE COD_VENDA = " +
                  std::to_string(c)),
              6000);
    // Cash only: no receivable.
    const int d = NovaVenda(1);
    s.Grava(Dados(d, 1, {F(1, "DN", "50")}, "50"));
    EXPECT_TRUE(Parcelas(d).empty());
}

TEST_F(FechamentoServico, RecordingTwiceLeavesOneSetAndAFailureLeavesTheSaleAsItWas) {
    v::FechamentoService s(tdb.Db(), 1, 1);
    const int cod = NovaVenda(3);
    const auto c = std::to_string(cod);
    auto dados = Dados(cod, 3, {F(1, "DN", "20"), F(2, "PR", "90")}, "100");
    EXPECT_EQ(dados.troco, C("10"));
    s.Grava(dados);
    s.Grava(dados);
    EXPECT_EQ(Parcelas(cod).size(), 3u);
    // Three rows for two forms: cash, instalments and the change, which is kept as a row of its
    // own under form 68.
    EXPECT_EQ(Int("SELECT COUNT(*) FROM VENDAS_FORMAS_PAGAMENTO WHERE COD_VENDA = " + c), 3);
    EXPECT_EQ(Int("SELECT CAST(VALOR * 100 AS INTEGER) FROM VENDAS_FORMAS_PAGAMENTO WHERE COD_FORMA = 68 AND COD_VENDA = " + c),
              1000);
    // The sale keeps the net of 100, not the 110 handed over; the 10 of difference is stored as
    // change.
    EXPECT_EQ(Int("SELECT CAST(TOTAL_VEN * 100 AS INTEGER) FROM VENDAS WHERE COD_VEN = " + c), 10000);
    EXPECT_EQ(Int("SELECT CAST(TROCO_VEN * 100 AS INTEGER) FROM VENDAS WHERE COD_VEN = " + c), 1000);
    // The checks refuse before anything is written.
    EXPECT_THROW(s.Grava(Dados(cod, 3, {F(1, "DN", "50"), F(2, "PR", "60")}, "50")), std::runtime_error);
    try {
        // A card cannot pay more than the net and give change, so 120 against 100 is refused with
        // its own message. ADD_FAILURE makes the test fail if nothing is thrown.
        s.Grava(Dados(cod, 3, {F(3, "CA", "120")}, "100"));
        ADD_FAILURE();
    } catch (const std::exception& e) {
        EXPECT_STREQ(e.what(), "Verifique o total dos cartões");
    }
    // No change form: the last step fails, receivables, totals and rows stay as they were.
    Sql("DELETE FROM FORMAS_PAGAMENTO WHERE TIPO = 'TR'");
    // There is no change to give here, 300 against 300, yet the missing form still makes the
    // recording fail. Had any step stayed, the rows would show three times 100 or a total of 300.
    EXPECT_ANY_THROW(s.Grava(Dados(cod, 3, {F(2, "PR", "300")}, "300")));
    EXPECT_EQ(Parcelas(cod), (std::vector<std::string>{"1 30,00 31/03 0,00", "2 30,00 30/04 0,00", "3 30,00 30/05 0,00"}));
    EXPECT_EQ(Int("SELECT CAST(TOTAL_VEN * 100 AS INTEGER) FROM VENDAS WHERE COD_VEN = " + c), 10000);
    EXPECT_EQ(Int("SELECT COUNT(*) FROM VENDAS_FORMAS_PAGAMENTO WHERE COD_VENDA = " + c), 3);
}

TEST_F(FechamentoServico, ADeletedInstalmentMovesOntoTheFirstUnpaidRow) {
    v::FechamentoService s(tdb.Db(), 1, 1);
    const int cod = NovaVenda(3);
    s.Grava(Dados(cod, 3, {F(2, "PR", "90")}, "90"));
    const int segunda = static_cast<int>(
        Int("SELECT COD_CTR FROM CONTAS_RECEBER WHERE PARCELA_CTR = 2 AND COD_VENDA = " + std::to_string(cod)));
    // The last argument is the amount the rows must still add up to. Rows 1 and 3 hold 60 of the
    // 90, so the missing 30 goes onto row 1; the numbers are not closed up, and row 3 stays 3.
    s.ExcluiParcela(segunda, 1, cod, C("90"));
    EXPECT_EQ(Parcelas(cod), (std::vector<std::string>{"1 60,00 31/03 0,00", "3 30,00 30/05 0,00"}));
    // With the down payment paid, a shortfall goes to the second row.
    const int e = NovaVenda(4);
    s.Grava(Dados(e, 4, {F(2, "PR", "100")}, "100"));
    const int ultima = static_cast<int>(
        Int("SELECT COD_CTR FROM CONTAS_RECEBER WHERE PARCELA_CTR = 4 AND COD_VENDA = " + std::to_string(e)));
    // Here the amount includes the down payment: 10 + 30 + 30 leaves 30 missing, and row 1 is
    // paid, so row 2 rises to 60.
    s.ExcluiParcela(ultima, 1, e, C("100"));
    EXPECT_EQ(Parcelas(e), (std::vector<std::string>{"1 10,00 01/03 10,00", "2 60,00 31/03 0,00", "3 30,00 30/04 0,00"}));
    // A split without an instalment amount, or a gap larger than the last row, never turns a row negative.
    s.EquilibraParcelas(cod, C("0"));
    // The rows add up to 90, which is 70 above the 20 asked for, while the last row holds only 30,
    // so nothing is changed.
    s.EquilibraParcelas(cod, C("20"));
    EXPECT_EQ(Parcelas(cod), (std::vector<std::string>{"1 60,00 31/03 0,00", "3 30,00 30/05 0,00"}));
}

// ---- the window -----------------------------------------------------------------

class FechamentoJanela : public venda_teste::JanelaVenda<FechamentoBase> {};

TEST_F(FechamentoJanela, TheFinalisationClosesANormalSaleWithItsPaymentsAndChange) {
    v::TFrmVenda f(nullptr, tdb.Db(), {1, 1, 1});
    f.SetTag(0);
    f.Show();
    f.EdtCodcli->SetText("1");
    // The exit handlers are called directly after the text is set. Sale type 3 is the
    // three-instalment plan, which the closing window later builds its rows from.
    f.EdtCodcliExit();
    f.EdtCodTPV->SetText("3");
    f.EdtCodTPVExit();
    f.EdtCodVend->SetText("1");
    f.EdtCodVendExit();
    // BtnGravar saves the header and gives the sale its code; BtnGrava, further down, records an
    // item on that sale, so the header has to come first.
    ASSERT_TRUE(f.BtnGravarClick());
    const int cod = std::atoi(f.EdtCod->Text().c_str());
    f.EdtCodPro->SetText("2701");
    f.EdtCodProExit();
    f.EdtQuant->SetValue(2);
    // Typed after EdtCodProExit, which fills in the product's own price and would overwrite it. 2
    // x 50 gives the 100 to be closed.
    f.EdtValorUnit->SetValue(50);
    f.BtnGrava->Click();
    ASSERT_EQ(f.EdtTotalLiquido->Value(), 100);
    bool visto = false;
    // Registered before the finalisation, because the closing window is modal: this body runs
    // while BtnFinalizaClick is still waiting. The flag proves that it ran, as its checks would
    // otherwise be skipped unnoticed.
    OnNextModal([&](ui::Form& m) {
        auto& c = static_cast<v::TFrmFechaVenda&>(m);
        visto = true;
        EXPECT_EQ(c.Caption(), "Fechamento da Venda");
        EXPECT_EQ(c.EdtSubTotal->Value(), 100);
        // A term sale type: the whole amount on the instalment form.
        ASSERT_EQ(c.Formas().size(), 3u);
        EXPECT_EQ(c.DBGridFormas->Cells(0, 1), "PROMISSORIA");
        EXPECT_EQ(c.DBGridFormas->Cells(1, 1), "100,00");
        // Cash typed over the amount as well: refused.
        c.DefineValor(0, C("100"));
        EXPECT_EQ(c.EdtTroco->Value(), 100);
        c.BtnOkClick();
        EXPECT_EQ(Messages().Last().text, "Verifique as formas de pagamento");
        EXPECT_EQ(Int("SELECT COUNT(*) FROM VENDAS_FORMAS_PAGAMENTO WHERE COD_VENDA = " + std::to_string(cod)), 0);
        // 30,00 in cash and 70,00 in instalments.
        c.DefineValor(0, C("30"));
        c.DefineValor(1, C("70"));
        EXPECT_EQ(c.EdtTroco->Value(), 0);
        // The receipt question after the recording: not printed here.
        Messages().Answer(ui::IDOK);
        // The answers are queued in the order the messages appear, OK for the success notice and
        // No for the receipt, and must be in place before the click.
        Messages().Answer(ui::IDNO);
        c.BtnOkClick();
        ASSERT_GE(Messages().Shown().size(), 2u);
        EXPECT_EQ(Messages().Shown()[Messages().Shown().size() - 2].text, "Venda atualizada com sucesso.");
        EXPECT_EQ(Messages().Last().text, "Deseja imprimir comprovante não fiscal?");
        EXPECT_TRUE(c.BtnGeraNF->Enabled());
        EXPECT_EQ(c.DBGridParcelasCTR->RowCount(), 3);
        // 70 / 3 rounds to 23,33, three of which make 69,99. The missing cent goes onto the first
        // row, whereas an extra cent comes off the last.
        EXPECT_EQ(c.DBGridParcelasCTR->CellText(2, 0), "23,34");
        // Deleting the second instalment: its value moves onto the first.
        c.Parcelas().Next();
        Messages().Answer(ui::IDYES);
        c.BtnExcluirParcelaClick();
        EXPECT_EQ(c.DBGridParcelasCTR->RowCount(), 2);
        EXPECT_EQ(c.DBGridParcelasCTR->CellText(2, 0), "46,67");
        // Ends the modal window so that BtnFinalizaClick can return.
        m.Close();
    });
    f.BtnFinalizaClick();
    EXPECT_TRUE(visto);
    EXPECT_FALSE(f.VendaAberta);
    EXPECT_EQ(Int("SELECT COUNT(*) FROM VENDAS_FORMAS_PAGAMENTO WHERE COD_VENDA = " + std::to_string(cod)), 3);
    // The two rows left, 46,67 and 23,33, still add up to the 70,00 put on instalments.
    EXPECT_EQ(Int("SELECT CAST(SUM(VALOR_CTR) * 100 AS INTEGER) FROM CONTAS_RECEBER WHERE COD_VENDA = " +
                  std::to_string(cod)),
              7000);
}

}  // namespace
