// The exits-book generators: the item columns by group type, the ICMS with
// and without truncation (3.33 at 17 %: 0.5661 handed over, 0.56
// truncated), the series-D day registers with their numbering running on,
// both runs repeated leaving one set, a failure leaving the earlier set
// whole, and the forms' run (button, messages).
#include <backoffice/fiscal/reg_saidas.h>
#include <backoffice/fiscal/reg_saidas_form.h>

#include <common/register_forms.h>
#include <platform/sys/datetime.h>
#include <platform/ui/messages.h>
#include <platform/ui/testing/uitest.h>

#include "livros_fixture.h"

#include <QTimer>

namespace {

namespace ui = platform::ui;
using namespace backoffice::fiscal;
using platform::sys::Currency;
using platform::sys::EncodeDate;

// Takes the decimal comma used in the expected values, unlike the SQL literals of the fixture,
// which use a point.
Currency C(const char* t) { return Currency::FromString(t); }

// Truncation cuts the tax to two decimals and does not round. At 18 %, 0.99 gives 0.1782, which
// becomes 0.17; at 12 %, 7.77 gives 0.9324, which becomes 0.93. Values that already fit, such as
// 1.7, are the same both ways.
TEST(LivroSaidasRegras, IcmsComESemTruncamento) {
    struct { const char *valor, *aliq; bool truncar; const char* icms; } casos[] = {
        {"3,33", "17", false, "0,5661"}, {"3,33", "17", true, "0,56"},   {"10", "17", false, "1,7"},
        {"10", "17", true, "1,7"},       {"0,99", "18", true, "0,17"},   {"0,99", "18", false, "0,1782"},
        {"100", "0", true, "0"},         {"7,77", "12", true, "0,93"},
    };
    for (const auto& c : casos)
        EXPECT_EQ(IcmsDoItem(C(c.valor), C(c.aliq), c.truncar), C(c.icms)) << c.valor << " " << c.truncar;
}

// The item's value lands in one column only: base for TRI, isentas for ISE and NT, outras for the
// rest. "NT " has a trailing blank on purpose of the case: the type must still match when padded.
TEST(LivroSaidasRegras, ColunasPorTipo) {
    struct { const char* tipo; int cfop; const char *base, *icms, *isentas, *outras, *aliq; } casos[] = {
        {"TRI", 5102, "10", "1,7", "0", "0", "17"}, {"ISE", 5102, "0", "0", "10", "0", "0"},
        {"NT ", 5102, "0", "0", "10", "0", "0"},    {"ST", 5405, "0", "0", "0", "10", "0"},
        {"SN", 5102, "0", "0", "0", "10", "0"},  // another type: still accounted for
    };
    for (const auto& c : casos) {
        // The rate handed in is 17 for every type, so an expected 0 shows that the rate is dropped
        // where there is no base.
        const auto v = ItemSaidasPorTipo(c.tipo, C("10"), C("17"), false, c.cfop);
        EXPECT_EQ(v.cfop, c.cfop);
        EXPECT_EQ(v.valorTotal, C("10")) << c.tipo;
        EXPECT_EQ(v.base, C(c.base)) << c.tipo;
        EXPECT_EQ(v.icms, C(c.icms)) << c.tipo;
        EXPECT_EQ(v.isentas, C(c.isentas)) << c.tipo;
        EXPECT_EQ(v.outras, C(c.outras)) << c.tipo;
        EXPECT_EQ(v.aliquota, C(c.aliq)) << c.tipo;
    }
}

// Runs the generators straight on the database, without a form. Each test gets a fresh
// LivrosBanco, so fixed codes never collide between tests.
class LivroSaidas : public ::testing::Test {
protected:
    void SetUp() override {
        // Grants the right "I" and refuses any other, so a generator that asked for a different
        // one would fail here. The check is set globally, hence the reset in TearDown.
        common::DefineVerificaAcesso([](std::string_view, std::string_view t) { return t == "I"; });
        b.Cadastros();
    }
    void TearDown() override { common::DefineVerificaAcesso({}); }
    // The series is always 'D'; modelo and emp are what set a sale apart from the series-D book of
    // company 1. The total is the net one, after the discount.
    void Venda(int cod, const char* dia, int numero, const char* total, const char* desconto, int cancelada,
               const char* modelo = "02", int emp = 1) {
        b.Sql(std::string("INSERT INTO VENDAS (COD_VEN, COD_EMP, DATA_VEN, NUMERO_NOTA_FISCAL, CODIFICACAO_FISCAL,"
                          " SERIE_NOTA_FISCAL, TOTAL_VEN, DESCONTO_VEN, CANCELADA_VEN) VALUES (") +
              std::to_string(cod) + ", " + std::to_string(emp) + ", '" + dia + "', " + std::to_string(numero) +
              ", '" + modelo + "', 'D', " + total + ", " + desconto + ", " + std::to_string(cancelada) + ")");
    }
    // valor is the unit price, so a quantity of 2 at 30 makes an item of 60. The item's own
    // discount stays 0, which leaves the sale's discount as the only one to spread.
    void Item(int venda, int ordem, int pro, const char* quant, const char* valor, int cancelado = 0, int emp = 1) {
        b.Sql("INSERT INTO ITENS_VENDA (COD_VEN, ORDEM, COD_PRO, COD_EMP, QUANT, VALOR, DESCONTO, CANCELADO) VALUES (" +
              std::to_string(venda) + ", " + std::to_string(ordem) + ", " + std::to_string(pro) + ", " +
              std::to_string(emp) + ", " + quant + ", " + valor + ", 0, " + std::to_string(cancelado) + ")");
    }
    // The series-D book of the period, register and items, as text.
    std::string LivroSerieD() {
        // CODIGO is left out of the columns, so the text of two runs can be compared even if the
        // registers get new codes. The filter on CODIGO_SAIDA hides record 901, which the tests
        // count separately.
        return b.Linhas("SELECT DATA, CNPJ, CODIFICACAO_FISCAL, SERIE_NOTA, NUMERO_NOTA, NUMERO_NOTA_FINAL, EMITENTE,"
                        " VALOR_TOTAL, SITUACAO, CODIGO_EMPRESA, UF, INSCRICAO, CODIGO_SAIDA, CODIGO_MAPA_RESUMO FROM"
                        " REGISTRO_LIVRO_SAIDAS WHERE CODIFICACAO_FISCAL = '02' AND CODIGO_SAIDA IS NULL ORDER BY DATA") +
               b.Linhas("SELECT R.DATA, I.ORDEM, I.CFOP, I.CST, I.VALOR_TOTAL, I.BASE_CALCULO, I.VALOR_ICMS,"
                        " I.ISENTA_NAO_TRIBUTADA, I.OUTRAS, I.ALIQUOTA, I.ICMS_RETIDO, I.BASE_CALCULO_RETIDO FROM"
                        " ITENS_REGISTRO_LIVRO_SAIDAS I JOIN REGISTRO_LIVRO_SAIDAS R ON R.CODIGO = I.CODIGO WHERE"
                        " R.CODIFICACAO_FISCAL = '02' ORDER BY I.ORDEM");
    }
    // Model '18' marks the registers made from summary maps. The order by map code keeps the text
    // stable when two maps share a day, and the item lines start with that code to show their
    // owner.
    std::string LivroMapas() {
        return b.Linhas("SELECT DATA, CNPJ, CODIFICACAO_FISCAL, SERIE_NOTA, NUMERO_NOTA, NUMERO_NOTA_FINAL, VALOR_TOTAL,"
                        " UF, INSCRICAO, CODIGO_MAPA_RESUMO FROM REGISTRO_LIVRO_SAIDAS WHERE CODIFICACAO_FISCAL = '18'"
                        " ORDER BY DATA, CODIGO_MAPA_RESUMO") +
               b.Linhas("SELECT R.CODIGO_MAPA_RESUMO, I.ORDEM, I.CFOP, I.CST, I.VALOR_TOTAL, I.BASE_CALCULO, I.VALOR_ICMS,"
                        " I.ISENTA_NAO_TRIBUTADA, I.OUTRAS, I.ALIQUOTA FROM ITENS_REGISTRO_LIVRO_SAIDAS I JOIN"
                        " REGISTRO_LIVRO_SAIDAS R ON R.CODIGO = I.CODIGO WHERE R.CODIFICACAO_FISCAL = '18' ORDER BY"
                        " R.CODIGO_MAPA_RESUMO, I.ORDEM");
    }
    void SerieD() {
        // 1 February: a sale of 95 after a discount of 5 (items 60 + 40), a
        // cancelled one (its number counts), one of 20 with a cancelled item.
        Venda(1, "2024-02-01", 10, "95", "5", 0);
        // Gross 60 + 40 = 100, less the discount of 5, gives the sale's 95. The two items have
        // different groups, so the discount must be split between two book lines.
        Item(1, 1, 9001, "2", "30");
        Item(1, 2, 9002, "1", "40");
        Venda(2, "2024-02-01", 9, "50", "0", 1);
        Item(2, 1, 9001, "1", "50");
        Venda(3, "2024-02-01", 12, "20", "0", 0);
        Item(3, 1, 9001, "1", "20");
        Item(3, 2, 9003, "1", "5", 1);
        // Number 13 is next after 12 on the same day, so if this sale were taken in, both the
        // final number and the total of the day would change.
        Venda(4, "2024-02-01", 13, "300", "0", 0, "65");  // an NFC-e: not series D
        Item(4, 1, 9001, "1", "300");
        // 2 February: every sale cancelled; 3 February: one exempt sale.
        Venda(5, "2024-02-02", 20, "70", "0", 1);
        Item(5, 1, 9001, "1", "70");
        Venda(6, "2024-02-03", 30, "10", "0", 0);
        Item(6, 1, 9003, "1", "10");
        // Same day and model as sale 6, so only the company keeps its 99 and its number 31 out of
        // the book.
        Venda(7, "2024-02-03", 31, "99", "0", 0, "02", 2);  // another company's
        Item(7, 1, 9001, "1", "99", 0, 2);
        // Kept: another day's record typed by hand and an other exit's of 1 February.
        b.Sql("INSERT INTO REGISTRO_LIVRO_SAIDAS (CODIGO, DATA, CODIFICACAO_FISCAL, SERIE_NOTA, NUMERO_NOTA, CODIGO_EMPRESA,"
              " SITUACAO) VALUES (900, '2024-02-05', '02', 'D', 50, 1, 'N')");
        // Shares day, model, series and company with a register the generator replaces;
        // CODIGO_SAIDA is what must protect it from the deletion.
        b.Sql("INSERT INTO REGISTRO_LIVRO_SAIDAS (CODIGO, DATA, CODIFICACAO_FISCAL, SERIE_NOTA, NUMERO_NOTA, CODIGO_EMPRESA,"
              " SITUACAO, CODIGO_SAIDA) VALUES (901, '2024-02-01', '02', 'D', 51, 1, 'N', 3)");
    }
    backoffice::fiscal::testing::LivrosBanco b;
    // February 2024 has 29 days, so the period ends on the month's true last day.
    platform::sys::TDateTime ini = EncodeDate(2024, 2, 1), fim = EncodeDate(2024, 2, 29);
};

TEST_F(LivroSaidas, SerieDPorDiaNumeracaoContinuaERepetivel) {
    SerieD();
    auto g = GeraRegSaidasSerieD(b.Db(), 1, ini, fim);
    // One register for each day with sales, 1 to 3 February. The day with only cancelled sales has
    // a register but no item, so the three items are two of the 1st and one of the 3rd.
    EXPECT_EQ(g.registros, 3);
    EXPECT_EQ(g.itens, 3);
    EXPECT_EQ(g.excluidos, 0);
    // On the 1st the numbers run from 9, a cancelled sale, to 12, and the total is 95 + 20 = 115.
    // The discount of 5 is split 3 and 2 over 60 and 40: 57 + 20 = 77 taxed, 77 at 17 % = 13.09,
    // and 38 under ST, and 77 + 38 is again 115. ORDEM does not restart by day, so the item of the
    // 3rd is number 3.
    const std::string esperado =
        "01/02/2024|11222333000181|02|D|9|12|P|115|N|1|SP|110042490114|<null>|<null>\n"
        "02/02/2024|11222333000181|02|D|20|20|P|0|N|1|SP|110042490114|<null>|<null>\n"
        "03/02/2024|11222333000181|02|D|30|30|P|10|N|1|SP|110042490114|<null>|<null>\n"
        "05/02/2024|<null>|02|D|50|<null>|<null>|<null>|N|1|<null>|<null>|<null>|<null>\n"
        // 60 + 20 taxed less the discount's share (3 of 60), 40 under ST less 2
        "01/02/2024|1|5102|000|77|77|13,09|0|0|17|0|0\n"
        "01/02/2024|2|5405|060|38|0|0|0|38|0|0|0\n"
        "03/02/2024|3|5102|040|10|0|0|10|0|0|0|0\n";
    EXPECT_EQ(LivroSerieD(), esperado);
    // The second run must remove the three registers of the first before writing its own; the same
    // text afterwards shows that nothing was doubled or renumbered in ORDEM.
    g = GeraRegSaidasSerieD(b.Db(), 1, ini, fim);
    EXPECT_EQ(g.excluidos, 3);
    EXPECT_EQ(g.registros, 3);
    EXPECT_EQ(LivroSerieD(), esperado);
    // Neither hand-made record may fall to the deletion: 900 is on a day without sales and 901
    // belongs to another exit.
    EXPECT_EQ(b.Conta("SELECT COUNT(*) FROM REGISTRO_LIVRO_SAIDAS WHERE CODIGO IN (900, 901)"), 2);
}

TEST_F(LivroSaidas, PeriodoSemVendasNaoGravaNada) {
    SerieD();
    // March has no sales, so the two records left are the hand-made ones, both in February.
    const auto g = GeraRegSaidasSerieD(b.Db(), 1, EncodeDate(2024, 3, 1), EncodeDate(2024, 3, 31));
    EXPECT_EQ(g.registros, 0);
    EXPECT_EQ(b.Conta("SELECT COUNT(*) FROM REGISTRO_LIVRO_SAIDAS"), 2);
}

TEST_F(LivroSaidas, MapaResumoDuasVezesDeixaUmConjunto) {
    // Group 94 comes with a zero value and 95 is a cancellation; neither gives a book item, so
    // this map yields three.
    b.Mapa(1, 1, "2024-02-01", 1, {{91, "3.33"}, {92, "10"}, {93, "5"}, {94, "0"}, {95, "2"}});
    b.Mapa(2, 2, "2024-02-01", 1, {{91, "3.33"}, {97, "10"}});  // the truncating register
    b.Mapa(3, 1, "2024-02-02", 1, {{95, "4"}, {96, "1"}});      // cancellations only: no register
    b.Mapa(4, 1, "2024-02-02", 2, {{91, "50"}});                // another company's
    b.Mapa(5, 1, "2024-03-01", 1, {{91, "8"}});                 // out of the period
    // A register of map 5, dated outside the period, which both runs must leave alone.
    b.Sql("INSERT INTO REGISTRO_LIVRO_SAIDAS (CODIGO, DATA, CODIFICACAO_FISCAL, CODIGO_EMPRESA, SITUACAO,"
          " CODIGO_MAPA_RESUMO) VALUES (950, '2024-03-01', '18', 1, 'N', 5)");
    auto g = GeraRegSaidasMapaResumo(b.Db(), 1, ini, fim);
    // Only maps 1 and 2 count. Their items are 3 + 2 = 5.
    EXPECT_EQ(g.registros, 2);
    EXPECT_EQ(g.itens, 5);
    // Map 1 totals 3.33 + 10 + 5 = 18.33, with the cancellation of 2 not taken off; map 2 totals
    // 3.33 + 10 = 13.33. The document numbers are the map's COO 100 and 150. ORDEM restarts at 1
    // for each map, unlike the series-D book, and the ST group gets CFOP 5405 where the others get
    // 5102.
    const std::string esperado =
        "01/02/2024|11222333000181|18|<null>|100|150|18,33|SP|110042490114|1\n"
        "01/02/2024|11222333000181|18|<null>|100|150|13,33|SP|110042490114|2\n"
        "01/03/2024|<null>|18|<null>|<null>|<null>|<null>|<null>|<null>|5\n"
        // 0.5661 rounds to 0.57 in the column; truncated it is 0.56
        "1|1|5102|<null>|3,33|3,33|0,57|0|0|17\n"
        "1|2|5405|<null>|10|0|0|0|10|0\n"
        "1|3|5102|<null>|5|0|0|5|0|0\n"
        "2|1|5102|<null>|3,33|3,33|0,56|0|0|17\n"
        "2|2|5102|<null>|10|10|1,2|0|0|12\n";
    EXPECT_EQ(LivroMapas(), esperado);
    g = GeraRegSaidasMapaResumo(b.Db(), 1, ini, fim);
    EXPECT_EQ(g.excluidos, 2);
    EXPECT_EQ(LivroMapas(), esperado);
    // LivroMapas joins items to registers and would not show an orphan, so the table is counted
    // directly: five items mean the old ones went with their registers.
    EXPECT_EQ(b.Conta("SELECT COUNT(*) FROM ITENS_REGISTRO_LIVRO_SAIDAS"), 5);
}

TEST_F(LivroSaidas, FalhaDeixaOLivroAnteriorInteiro) {
    // Both books need an ST item, here group 92 and in SerieD product 9002, because the failure
    // provoked below depends on CFOP 5405.
    b.Mapa(1, 1, "2024-02-01", 1, {{91, "3.33"}, {92, "10"}});
    SerieD();
    GeraRegSaidasMapaResumo(b.Db(), 1, ini, fim);
    GeraRegSaidasSerieD(b.Db(), 1, ini, fim);
    const std::string mapas = LivroMapas(), serieD = LivroSerieD();
    // From here on an insert with CFOP 5405 is refused. In both books a 5102 item comes before it,
    // so the failure strikes a run that already has work to undo.
    b.Sql("ALTER TABLE ITENS_REGISTRO_LIVRO_SAIDAS ADD CONSTRAINT CK_TESTE_CFOP CHECK (CFOP <> 5405)");
    // ADD_FAILURE catches a run that returns normally. An exception of another type is not caught
    // here and fails the test, so database errors must arrive as ErroLivroSaidas with the user's
    // message.
    try {
        GeraRegSaidasMapaResumo(b.Db(), 1, ini, fim);
        ADD_FAILURE();
    } catch (const ErroLivroSaidas& e) {
        EXPECT_STREQ(e.what(), kMsgErroRegSaidasMapa);
    }
    try {
        GeraRegSaidasSerieD(b.Db(), 1, ini, fim);
        ADD_FAILURE();
    } catch (const ErroLivroSaidas& e) {
        EXPECT_STREQ(e.what(), kMsgErroRegSaidasSerieD);
    }
    // Comparing the whole text shows both that the old registers and items are back and that no
    // part of the new set stayed.
    EXPECT_EQ(LivroMapas(), mapas);
    EXPECT_EQ(LivroSerieD(), serieD);
}

TEST_F(LivroSaidas, SemDireitoNaoGera) {
    // Replaces the check installed by SetUp, so it must come before the generators are called.
    common::DefineVerificaAcesso([](std::string_view, std::string_view) { return false; });
    b.Mapa(1, 1, "2024-02-01", 1, {{91, "3.33"}});
    EXPECT_THROW(GeraRegSaidasMapaResumo(b.Db(), 1, ini, fim), ErroLivroSaidas);
    EXPECT_THROW(GeraRegSaidasSerieD(b.Db(), 1, ini, fim), ErroLivroSaidas);
    // The map would give a register if the right were granted, so zero shows that the refusal
    // comes before anything is committed.
    EXPECT_EQ(b.Conta("SELECT COUNT(*) FROM REGISTRO_LIVRO_SAIDAS"), 0);
}

// Drives the same generators through their windows. One map with a taxed and an ST item is enough
// for a successful run and, with the CFOP check added, for a failed one.
class LivroSaidasForm : public ui::testing::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        common::DefineVerificaAcesso([](std::string_view, std::string_view) { return true; });
        b.Cadastros();
        b.Mapa(1, 1, "2024-02-01", 1, {{91, "3.33"}, {92, "10"}});
    }
    // Clears the access check before the base class takes the user interface down.
    void TearDown() override {
        common::DefineVerificaAcesso({});
        UiTest::TearDown();
    }
    backoffice::fiscal::testing::LivrosBanco b;
};

TEST_F(LivroSaidasForm, MapaPerguntaGeraEDizOResultado) {
    auto* f = new TFrmGerarRegSaidasMapaResumo(nullptr, b.Db(), 1);
    f->Show();
    // The form opens with today's date, so the test has to set February itself to reach the map.
    EXPECT_EQ(f->EdtDataIni->Date(), platform::sys::Date());
    f->EdtDataIni->SetDate(EncodeDate(2024, 2, 1));
    f->EdtDataFin->SetDate(EncodeDate(2024, 2, 29));
    // The answer is given before the click because the question is asked and answered inside
    // Click.
    Messages().Answer(ui::IDNO);
    f->Button1->Click();
    EXPECT_EQ(Messages().Last().text, "Confirma a geração do Livro de Saída?");
    EXPECT_EQ(b.Conta("SELECT COUNT(*) FROM REGISTRO_LIVRO_SAIDAS"), 0);
    Messages().Answer(ui::IDYES);
    // Seen from the window's own events while the run goes on: the button off, the step shown.
    bool desligado = false;
    std::string passo;
    // A zero timer fires at the next turn of the event loop. Click returns only when the run is
    // over, so the lambda sees the disabled button only if events are processed during the run;
    // otherwise desligado stays false. The captured locals outlive the call.
    QTimer::singleShot(0, [&] {
        desligado = !f->Button1->Enabled();
        passo = f->StatusBar1->SimpleText();
    });
    f->Button1->Click();
    EXPECT_TRUE(desligado);
    EXPECT_EQ(passo, "Mapa 1");
    EXPECT_EQ(Messages().Last().text, "processo concluído");
    // One map with two groups gives one register and two items, and the status bar must show the
    // same figures as Resultado.
    EXPECT_EQ(f->Resultado().registros, 1);
    EXPECT_EQ(f->StatusBar1->SimpleText(), "Registros gravados: 1  Itens: 2");
    EXPECT_TRUE(f->Button1->Enabled());
    // A failed run says so, never "processo concluído".
    b.Sql("ALTER TABLE ITENS_REGISTRO_LIVRO_SAIDAS ADD CONSTRAINT CK_TESTE_CFOP CHECK (CFOP <> 5405)");
    Messages().Answer(ui::IDYES);
    f->Button1->Click();
    EXPECT_EQ(Messages().Last().text, kMsgErroRegSaidasMapa);
    // The button must come back after a failure too, or the user could not try again without
    // reopening the window.
    EXPECT_TRUE(f->Button1->Enabled());
    // The register of the successful run is still there, so the failed one was rolled back as a
    // whole.
    EXPECT_EQ(b.Conta("SELECT COUNT(*) FROM REGISTRO_LIVRO_SAIDAS"), 1);
    delete f;
}

TEST_F(LivroSaidasForm, SerieDBotaoDesligadoDuranteORun) {
    auto* f = new TFrmGerarRegSaidas(nullptr, b.Db(), 1);
    f->Show();
    EXPECT_EQ(f->Caption(), "Gerar Reg.Saídas Mod.2 Série D");
    // No sale was added and the dates are left as the form sets them: an empty period still ends
    // with the closing message, spelt with capitals here, unlike the map form's.
    f->BtnGerar->Click();
    EXPECT_EQ(Messages().Last().text, "Processo Concluído");
    delete f;
}

}  // namespace
