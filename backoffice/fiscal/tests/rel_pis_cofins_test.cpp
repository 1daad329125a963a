// The PIS/COFINS, ICMS-group and beverage reports on fixture rows of a
// database made from db/: the assessment's arithmetic (a negative result),
// the two procedures, the group shares (a negative group, every company),
// the exempt reports by origin and option, read back from their PDFs.
#include <backoffice/fiscal/rel_pis_cofins.h>
#include <backoffice/fiscal/rel_pis_cofins_form.h>

#include "fiscal_fixture.h"

#include <platform/db/lookup.h>
#include <platform/sys/datetime.h>
#include <platform/sys/format.h>
#include <platform/ui/messages.h>

namespace {

using namespace backoffice::fiscal;
using platform::sys::EncodeDate;

// Amounts in these tests are written with a decimal comma, as FromString reads them; the SQL rows
// further down use a point.
Currency C(const char* s) { return Currency::FromString(s); }

TEST(ApuracaoPisCofinsCalculo, PercentsOnFourDecimalsAndANegativeResult) {
    // The rows show the rounding to four decimals. 333,33 at 7,6 % is 25,33308 and goes up to
    // 25,3331; 0,01 at 0,65 % is 0,000065 and still gives 0,0001, while at 0,4 % it is 0,00004 and
    // vanishes.
    struct { const char *valor, *aliq, *esperado; } casos[] = {
        {"1000", "1,65", "16,5"}, {"333,33", "7,6", "25,3331"}, {"0,01", "0,65", "0,0001"},
        {"0,01", "0,4", "0"},     {"-100", "1,65", "-1,65"},    {"12345678,99", "7,6", "938271,6032"},
    };
    for (const auto& c : casos) EXPECT_EQ(PercentualDe(C(c.valor), C(c.aliq)).ToString(), c.esperado) << c.valor;

    // Purchases and freight are both deducted from the sales: 16,5 - 13,2 - 4,95 = -1,65 for PIS
    // and 76 - 60,8 - 22,8 = -7,6 for COFINS. The result must stay negative and not be cut off at
    // zero.
    ValoresPisCofins v;
    v.tributadaEntradas = C("800");
    v.tributadoFrete = C("300");
    v.tributadaVendas = C("1000");
    const auto a = CalculaApuracaoPisCofins(v, C("1,65"), C("7,6"));
    EXPECT_EQ(a.pisVendas, C("16,5"));
    EXPECT_EQ(a.pisEntradas, C("13,2"));
    EXPECT_EQ(a.pisFrete, C("4,95"));
    EXPECT_EQ(a.pisResultado, C("-1,65"));
    EXPECT_EQ(a.cofinsResultado, C("-7,6"));
    // The sign goes after the currency mark, and the four decimals are brought down to two for
    // display.
    EXPECT_EQ(ValorApuracao(a.pisResultado), "R$ -1,65");
    EXPECT_EQ(ValorApuracao(C("1234567,891")), "R$ 1.234.567,89");
    EXPECT_EQ(ValorApuracao(Currency()), "R$ 0,00");
}

// One set of rows for company 12 in February 2024, shared by the tests below. Most expected
// figures are sums over several rows, so changing a value in SetUp usually touches more than one
// test.
class RelPisCofins : public backoffice::fiscal::testing::RelatorioFiscal {
protected:
    RelPisCofins()
        : RelatorioFiscal({"RelIsentasPisCofinsProduto.rpt", "RelIsentasPisCofinsSecao.rpt", "RelApuracaoPisCofins.rpt",
                           "RelVendasGrupoICMS.rpt", "RelBebidasFumo.rpt"}) {}
    void SetUp() override {
        RelatorioFiscal::SetUp();
        // The flag on the section, not on the product, decides what the beverage report lists;
        // section 2 is there to be left out.
        Sql("INSERT INTO SECAO (COD_SEC, NOME_SEC, BEBIDAS_FUMO_SEC) VALUES (1, 'BEBIDAS', 'S')");
        Sql("INSERT INTO SECAO (COD_SEC, NOME_SEC, BEBIDAS_FUMO_SEC) VALUES (2, 'HORTIFRUTI', 'N')");
        Sql("INSERT INTO GRUPO_ICMS (COD_GRP, NOME_GRP, ICMS_SERVICO_GRP, ALIQUOTA_GRP) VALUES (1, 'TRIBUTADO 18', 'I', 18)");
        Sql("INSERT INTO GRUPO_ICMS (COD_GRP, NOME_GRP, ICMS_SERVICO_GRP, ALIQUOTA_GRP) VALUES (2, 'ISENTO', 'I', 0)");
        Sql("INSERT INTO GRUPO_ICMS (COD_GRP, NOME_GRP, ICMS_SERVICO_GRP, ALIQUOTA_GRP) VALUES (3, 'DEVOLVIDO', 'I', 0)");
        // Lettuce and tomato are exempt and share group 2. The wine is alone in group 3, so its
        // one negative sale makes the whole group negative.
        produto(10, "CERVEJA LATA", 1, "N", 1);
        produto(11, "ALFACE", 2, "S", 2);
        produto(12, "TOMATE", 2, "S", 2);
        produto(13, "VINHO BRINDE", 1, "N", 3);
        // The last column sets 1910 apart from the other two: the purchases by section count just
        // the CFOPs marked 'S', while the purchases by product take in 1910 as well.
        Sql("INSERT INTO CFOP (COD_CFO, NOME_CFO, SAIR_REL_RESUMO_ALIQ) VALUES (5102, 'VENDA', 'S')");
        Sql("INSERT INTO CFOP (COD_CFO, NOME_CFO, SAIR_REL_RESUMO_ALIQ) VALUES (1102, 'COMPRA', 'S')");
        Sql("INSERT INTO CFOP (COD_CFO, NOME_CFO, SAIR_REL_RESUMO_ALIQ) VALUES (1910, 'BONIFICACAO', 'N')");
        // sale 1: 100 of goods with 10 of sale discount (the items bear 10 % of it)
        venda(1, 12, "2024-02-05", "90", "10");
        item(1, 1, 10, "2", "30", "0", 0, 0);   // 60 -> 54
        item(1, 2, 11, "1", "40", "0", 0, 0);   // 40 -> 36
        // Its 99 is an amount found nowhere else, so the tests can search for it to prove that a
        // cancelled item is left out.
        item(1, 3, 12, "1", "99", "0", 1, 0);   // cancelled item
        // The cancellation is marked on the item, in the last argument; nothing in the sale's own
        // row tells it.
        venda(2, 12, "2024-02-06", "50", "0");
        item(2, 1, 12, "5", "10", "0", 0, 1);   // cancelled sale
        venda(3, 7, "2024-02-06", "20", "0");   // another company
        item(3, 1, 11, "2", "10", "0", 0, 0);
        venda(4, 12, "2024-02-07", "1", "0");
        item(4, 1, 13, "1", "-5", "0", 0, 0);   // a group whose total is negative
        // A quantity of zero, so that a unit price worked out by division meets a zero row.
        item(4, 2, 13, "0", "0", "0", 0, 0);
        // purchases: 500 exempt (300 of a bonus CFOP), 800 taxed, 300 freight
        Sql("INSERT INTO ENTRADAS (COD_ENT, COD_EMP, DATAENT_ENT, TOTAL_ENT, FRETE_ENT) VALUES (1, 12, '2024-02-03', 1300, 300)");
        // The three items add up to the purchase's 1300; the freight of 300 is a separate column
        // and is assessed on its own.
        Sql("INSERT INTO ITENS_ENTRADA (COD_ENT, ORDEM, COD_EMP, COD_PRO, VALOR_TOTAL, COD_CFOP) VALUES (1, 1, 12, 11, 200, 1102)");
        Sql("INSERT INTO ITENS_ENTRADA (COD_ENT, ORDEM, COD_EMP, COD_PRO, VALOR_TOTAL, COD_CFOP) VALUES (1, 2, 12, 12, 300, 1910)");
        Sql("INSERT INTO ITENS_ENTRADA (COD_ENT, ORDEM, COD_EMP, COD_PRO, VALOR_TOTAL, COD_CFOP) VALUES (1, 3, 12, 10, 800, 1102)");
        // an invoice of 95 after a discount of 5: its exempt item bears 5 %
        Sql("INSERT INTO NOTA_FISCAL (COD_NF, COD_EMP, DATA_EMISSAO_NF, CANCELADA_NF, VALOR_TOTAL_NF, DESCONTO_NF)"
            " VALUES (1, 12, '2024-02-08', 'N', 95, 5)");
        // Exempt: 4 x 20 = 80, less its 5 % of the discount, gives the 76,00 expected from the
        // invoices. The taxed item beside it must not be counted.
        Sql("INSERT INTO ITENS_NOTA_FISCAL (COD_NF, ORDEM, COD_PRO, COD_CFO, QUANT, UNIT) VALUES (1, 1, 11, 5102, 4, 20)");
        Sql("INSERT INTO ITENS_NOTA_FISCAL (COD_NF, ORDEM, COD_PRO, COD_CFO, QUANT, UNIT) VALUES (1, 2, 10, 5102, 1, 20)");
        Sql("INSERT INTO NOTA_FISCAL (COD_NF, COD_EMP, DATA_EMISSAO_NF, CANCELADA_NF, VALOR_TOTAL_NF, DESCONTO_NF)"
            " VALUES (2, 12, '2024-02-08', 'S', 1000, 0)");
        // An exempt item of 1000 on a cancelled invoice; the reports must not show it.
        Sql("INSERT INTO ITENS_NOTA_FISCAL (COD_NF, ORDEM, COD_PRO, COD_CFO, QUANT, UNIT) VALUES (2, 1, 11, 5102, 1, 1000)");
    }
    // isento is 'S' or 'N', and grp is the code of a GRUPO_ICMS row, so the groups have to match
    // those inserted in SetUp.
    void produto(int cod, const char* nome, int sec, const char* isento, int grp) {
        Sql("INSERT INTO PRODUTO (COD_PRO, NOME_PRO, COD_SEC, ISENTO_PIS_COFINS_PRO, ICMS_CF_EST) VALUES (" +
            std::to_string(cod) + ", '" + nome + "', " + std::to_string(sec) + ", '" + isento + "', " +
            std::to_string(grp) + ")");
    }
    void venda(int cod, int emp, const char* data, const char* total, const char* desc) {
        Sql("INSERT INTO VENDAS (COD_VEN, COD_EMP, DATA_VEN, TOTAL_VEN, DESCONTO_VEN) VALUES (" + std::to_string(cod) +
            ", " + std::to_string(emp) + ", '" + data + "', " + total + ", " + desc + ")");
    }
    // canc drops a single item and vendaCanc marks the item as part of a cancelled sale; either is
    // enough to keep it out of the reports. The amounts are text placed in the SQL unquoted, with
    // a decimal point.
    void item(int ven, int ordem, int pro, const char* quant, const char* valor, const char* desc, int canc,
              int vendaCanc) {
        Sql("INSERT INTO ITENS_VENDA (COD_VEN, ORDEM, COD_PRO, QUANT, VALOR, DESCONTO, CANCELADO, VENDA_CANCELADA)"
            " VALUES (" + std::to_string(ven) + ", " + std::to_string(ordem) + ", " + std::to_string(pro) + ", " +
            quant + ", " + valor + ", " + desc + ", " + std::to_string(canc) + ", " + std::to_string(vendaCanc) + ")");
    }
    // Adds the parameter row of company 12, in which just the two rates matter here; the other
    // columns get fixed fillers. SetUp does not call it, because one test needs the company to
    // have no such row.
    void Parametros(const char* pis, const char* cofins) {
        Sql(std::string("INSERT INTO PARAMETROS (COD_EMP, CLIENTE_PADRAO_VENDA, TIPO_VENDA_PADRAO_VENDA, CODIGO_COBRANCA,"
                        " DIAS_CARENCIA, DIAS_NEGATIVACAO, ATRASO_MAXIMO, LINHAS_FINAL, NUMERO_VIAS_COMPROVANTE,"
                        " DATA_INICIO_ESTOQUE, CODIGO_LOCAL_ESTOQUE_VENDAS, DEFAULT_LOCAL_ORIGEM, DEFAULT_LOCAL_DESTINO,"
                        " COD_DOC, ALIQUOTA_PIS, ALIQUOTA_COFINS) VALUES (12, 1, 1, 1, 0, 0, 0, 0, 1, '2024-01-01', 1,"
                        " 1, 1, 1, ") + pis + ", " + cofins + ")");
    }
    // Shows the form before setting the dates, so that anything the form fills in on show cannot
    // replace them. Since it calls Show, a test that wants a second report from the same form
    // clicks BtnVis itself and calls Pdf.
    template <class F>
    std::string Roda(F& f) {
        f.Show();
        f.EdtDataIni->SetDate(EncodeDate(2024, 2, 1));
        f.EdtDataFin->SetDate(EncodeDate(2024, 2, 29));
        f.BtnVis->Click();
        return Pdf();
    }
};

TEST_F(RelPisCofins, TheProceduresOnFixtureRows) {
    const auto r = platform::db::QueryRow(tdb.Db(), "SELECT * FROM SP_REL_PIS_COFINS('2024-02-01', '2024-02-29', 12)");
    ASSERT_TRUE(r);
    EXPECT_EQ((*r)["ISENTAS_ENTRADAS"].AsCurrency(), C("500"));
    EXPECT_EQ((*r)["TRIBUTADA_ENTRADAS"].AsCurrency(), C("800"));
    EXPECT_EQ((*r)["TRIBUTADO_FRETE"].AsCurrency(), C("300"));
    // Just the lettuce of sale 1, 40 less 10 %. The tomatoes were cancelled, once as an item and
    // once with their sale, and sale 3 belongs to company 7.
    EXPECT_EQ((*r)["ISENTAS_VENDAS"].AsCurrency(), C("36"));
    EXPECT_EQ((*r)["TRIBUTADA_VENDAS"].AsCurrency(), C("49"));  // 54 and the -5 of sale 4
    // a period without anything gives one row of zeros
    const auto z = platform::db::QueryRow(tdb.Db(), "SELECT * FROM SP_REL_PIS_COFINS('2023-01-01', '2023-01-31', 12)");
    ASSERT_TRUE(z);
    EXPECT_EQ((*z)["TRIBUTADA_VENDAS"].AsCurrency(), Currency());

    platform::db::Query q(tdb.Db());
    // Takes the text of the report's own query and sets its three parameters by hand, so that the
    // rows can be compared exactly, without a PDF in between.
    q.SetSQL(MontaRelBebidasFumo({EncodeDate(2024, 2, 1), EncodeDate(2024, 2, 29), 12}).consulta.Sql());
    q.ParamByName("CODEMP").SetAsInteger(12);
    q.ParamByName("DATAINI").SetAsDate(EncodeDate(2024, 2, 1));
    q.ParamByName("DATAFIN").SetAsDate(EncodeDate(2024, 2, 29));
    std::vector<std::string> linhas;
    for (q.Open(); !q.Eof(); q.Next())
        linhas.push_back(q.FieldByName("CODPRO").AsString() + " " + q.FieldByName("NOMEPRO").AsString() + " " +
                         q.FieldByName("QUANT").AsCurrency().ToString() + " " +
                         q.FieldByName("VALOR").AsCurrency().ToString() + " " +
                         platform::sys::FloatToStr(q.FieldByName("UNITARIO").AsFloat()));
    q.Close();
    // The unit price is the discounted value over the quantity: 54 / 2 = 27. For the wine, whose
    // value is negative, it is 0 and not -5.
    EXPECT_EQ(linhas, (std::vector<std::string>{"10 CERVEJA LATA 2 54 27", "13 VINHO BRINDE 1 -5 0"}));
}

TEST_F(RelPisCofins, TheAssessmentPrintsANegativeResult) {
    if (SemPdfToText()) GTEST_SKIP() << "pdftotext is not installed";
    // The form looks up the rates itself, so the row has to exist before Roda shows it.
    Parametros("1.65", "7.6");
    TFrmApuracaoPisCofins f(nullptr, tdb.Db(), Ctx(), 12);
    const std::string t = Roda(f);
    EXPECT_EQ(f.Aliquotas.pis, C("1,65"));
    EXPECT_NE(t.find("Apuração do PIS/COFINS no período: 01/02/2024 a 29/02/2024"), std::string::npos) << t;
    // PIS on sales is 49 x 1,65 % = 0,8085, printed as 0,81. The results are -17,3415 and -79,876
    // before they are rounded for print. The exempt 500 and 36 are listed but bear no tax.
    for (const char* s : {"ENTRADAS", "FRETES", "SAÍDAS", "RESULTADO", "R$ 500,00", "R$ 800,00", "R$ 300,00",
                          "R$ 36,00", "R$ 49,00", "R$ 13,20", "R$ 4,95", "R$ 0,81",
                          // 0.8085 - 13.2 - 4.95 and 3.724 - 60.8 - 22.8
                          "R$ -17,34", "R$ -79,88"})
        EXPECT_NE(t.find(s), std::string::npos) << s << "\n" << t;
}

// A missing parameter row is not an error: the rates stay at zero and the report is printed all
// the same.
TEST_F(RelPisCofins, WithoutTheCompanysParametersTheRatesAreZero) {
    if (SemPdfToText()) GTEST_SKIP() << "pdftotext is not installed";
    TFrmApuracaoPisCofins f(nullptr, tdb.Db(), Ctx(), 12);
    const std::string t = Roda(f);
    EXPECT_EQ(f.Aliquotas.pis, Currency());
    EXPECT_NE(t.find("R$ 0,00"), std::string::npos) << t;
}

TEST_F(RelPisCofins, RatesThatCannotBeReadAreZeroWithTheFormsMessage) {
    // A connection to a file that does not exist: the read fails.
    platform::db::ConnectionSettings cs = tdb.Settings();
    cs.database = dados.File("nada.fdb");
    platform::db::Database sem(cs);
    // Declared after the database and before the form, so that on leaving the test the form goes
    // first, then the transaction, then the database they both use.
    platform::db::Transaction tr(sem);
    TFrmApuracaoPisCofins f(nullptr, sem, {tr, "MERCADO DEMONSTRAÇÃO LTDA"}, 12);
    f.Show();
    EXPECT_EQ(Messages().Last().text, "Erro ao buscar os parametros");
    EXPECT_EQ(f.Aliquotas.pis, Currency());
    EXPECT_EQ(f.Aliquotas.cofins, Currency());
    // The failed read must not leave the form's transaction open.
    EXPECT_FALSE(tr.InTransaction());
    f.Close();
}

// The base of the shares is the net total of 85, with the negative group deducted. The positive
// shares therefore add up to more than 100 %: 63,53 + 42,35 = 105,88. The negative group shows
// 0,00 % and not -5,88 %, though its value is still printed as -5,00.
TEST_F(RelPisCofins, GroupSharesOnTheGrandTotalWithTheNegativeGroup) {
    if (SemPdfToText()) GTEST_SKIP() << "pdftotext is not installed";
    TFrmRelVendasGrupoICMS f(nullptr, tdb.Db(), Ctx(), 12);
    std::string t = Roda(f);
    // 54 + 36 - 5 = 85: 63,53 % and 42,35 %, the negative group 0,00 %
    EXPECT_NE(t.find("Relatório do Resumo das Vendas por Grupo de ICMS no Período: 01/02/2024 a 29/02/2024"),
              std::string::npos)
        << t;
    for (const char* s : {"63,53%", "42,35%", "0,00%", "85,00", "-5,00"})
        EXPECT_NE(t.find(s), std::string::npos) << s << "\n" << t;
    // every company of the user: the 20 of company 7 in the exempt group
    Sql("INSERT INTO EMPRESA_USUARIO (COD_USU, COD_EMP) SELECT 1, E.COD FROM (SELECT 7 COD FROM RDB$DATABASE UNION ALL"
        " SELECT 12 FROM RDB$DATABASE) E WHERE NOT EXISTS (SELECT 1 FROM EMPRESA_USUARIO U WHERE U.COD_USU = 1 AND"
        " U.COD_EMP = E.COD)");
    // With the box ticked the total goes from 85 to 105.
    f.CheckEmp->SetChecked(true);
    f.BtnVis->Click();
    t = Pdf();
    EXPECT_NE(t.find("105,00"), std::string::npos) << t;
    EXPECT_NE(t.find("MERCADO DEMONSTRAÇÃO LTDA"), std::string::npos);
}

TEST_F(RelPisCofins, ExemptSalesByOriginAndOption) {
    if (SemPdfToText()) GTEST_SKIP() << "pdftotext is not installed";
    TFrmRelPisCofins f(nullptr, tdb.Db(), Ctx(), 12);
    std::string t = Roda(f);  // on show: the sales, by section
    EXPECT_NE(t.find("Relatório de Produtos Isentos Pis/Cofins no Período: 01/02/2024 a 29/02/2024"), std::string::npos)
        << t;
    EXPECT_NE(t.find("Origem dos dados: Itens da Vendas"), std::string::npos) << t;
    EXPECT_NE(t.find("HORTIFRUTI"), std::string::npos);
    EXPECT_NE(t.find("36,00"), std::string::npos) << t;
    EXPECT_EQ(t.find("99,00"), std::string::npos) << t;
    // Index 1 takes the invoices instead of the sales, and option 0 lists by product instead of by
    // section. The two layouts have their own titles, "Pis/Cofins" by section and "Pis Cofins" by
    // product, so the searched texts differ on purpose.
    f.ComboOrigem->SetItemIndex(1);
    f.Rdg->SetItemIndex(0);
    f.BtnVis->Click();
    t = Pdf();
    EXPECT_NE(t.find("Relatório de Produtos Isentos Pis Cofins no Período: "), std::string::npos) << t;
    EXPECT_NE(t.find("Origem dos dados: Itens das Notas Fiscais de Saida"), std::string::npos) << t;
    EXPECT_NE(t.find("ALFACE"), std::string::npos);
    EXPECT_NE(t.find("76,00"), std::string::npos) << t;  // 80 less 5 % of it; the cancelled invoice left out
    EXPECT_NE(t.find("Total Geral:"), std::string::npos);
    EXPECT_EQ(t.find("1.000,00"), std::string::npos) << t;
}

TEST_F(RelPisCofins, ExemptPurchasesPerSectionOnlyOfTheSummarysCfops) {
    if (SemPdfToText()) GTEST_SKIP() << "pdftotext is not installed";
    TFrmIsentasPisEntradas f(nullptr, tdb.Db(), Ctx(), 12);
    // The form opens on the listing by section. There the 300 bought under CFOP 1910 is left out,
    // so 200,00 must appear and 500,00 must not.
    std::string t = Roda(f);
    EXPECT_NE(t.find("Rel.Produtos Isentos Pis/Cofins (Entradas) no Período: 01/02/2024 a 29/02/2024"),
              std::string::npos)
        << t;
    EXPECT_NE(t.find("Origem dos Dados:"), std::string::npos);
    EXPECT_NE(t.find("200,00"), std::string::npos) << t;
    EXPECT_EQ(t.find("500,00"), std::string::npos) << t;
    // By product, the tomatoes of CFOP 1910 come in and the total rises to 200 + 300.
    f.Rdg->SetItemIndex(0);
    f.BtnVis->Click();
    t = Pdf();
    EXPECT_NE(t.find("Rel.de Produtos Isentos Pis/Cofins (Entradas) no Período: "), std::string::npos) << t;
    EXPECT_NE(t.find("TOMATE"), std::string::npos);
    EXPECT_NE(t.find("500,00"), std::string::npos) << t;  // every CFOP by product
}

TEST_F(RelPisCofins, BeveragesWithTheirUnitPrice) {
    if (SemPdfToText()) GTEST_SKIP() << "pdftotext is not installed";
    TFrmRelBebidasFumo f(nullptr, tdb.Db(), Ctx(), 12);
    const std::string t = Roda(f);
    EXPECT_NE(t.find("Relatório de Vendas de Bebidas Alcoólicas e Fumo no período: 01/02/2024 a 29/02/2024"),
              std::string::npos)
        << t;
    // Quantities print with three decimals and amounts with two. The 49,00 is the report's total,
    // 54 less the 5 of the wine.
    for (const char* s : {"CERVEJA LATA", "2,000", "27,00", "54,00", "VINHO BRINDE", "49,00"})
        EXPECT_NE(t.find(s), std::string::npos) << s << "\n" << t;
    // Lettuce was sold in the period too, but its section is not marked for this report.
    EXPECT_EQ(t.find("ALFACE"), std::string::npos);
}

}  // namespace
