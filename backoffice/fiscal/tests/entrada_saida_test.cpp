// The entries and exits register of February 2024 on fixture rows: the kind
// filter and the template's variables in a table, the datasets and totals
// for each choice of kinds (an NFC-e listed under its key's month, a
// cancelled keyless invoice only in the total with the cancelled), and the
// form with and without its template.
#include <backoffice/fiscal/entrada_saida.h>
#include <backoffice/fiscal/entrada_saida_form.h>

#include "fiscal_fixture.h"

#include <common/dialog.h>
#include <platform/sys/datetime.h>

#include <filesystem>

namespace {

using namespace backoffice::fiscal;

// Checks the kind filter and the template's variables without a database. The filter begins with
// AND, so it fits only behind an existing condition, and it is empty when no kind narrows the
// list.
TEST(EntradaSaidaEspecies, FilterAndVariables) {
    // Spaces and commas in the expected texts are compared exactly. The quotes' filter compares
    // only the first seven characters of TIPO, so it takes both ESPELHO PDV and ESPELHO
    // FATURAMENTO.
    struct { bool nfce, nf, orc; const char *filtro, *documento, *legenda; } casos[] = {
        {false, false, false, "", "Todos", "E (Orçamento),  F (NFCe),  N (NFe)"},
        {false, true, false, " AND ( (TIPO = 'NFE'))", " Nota Fiscal", "  N (NFe)"},
        {true, true, false, " AND ( (TIPO = 'NFCE') OR  (TIPO = 'NFE'))", "NFCE, Nota Fiscal", "F (NFCe),  N (NFe)"},
        {false, false, true, " AND ( (SUBSTRING(TIPO FROM 1 for 7)= 'ESPELHO'))", " Orçamento", "  E (Orçamento)"},
        {true, true, true, "", "Todos", "E (Orçamento),  F (NFCe),  N (NFe)"},  // all three read as none
    };
    for (const auto& c : casos) {
        OpcoesEntradaSaida o;
        o.nfce = c.nfce;
        o.notaFiscal = c.nf;
        o.orcamento = c.orc;
        // Normalised first, as in Le, because the filter and the variables are both expected from
        // the normalised choice.
        o = NormalizaEspecies(o);
        EXPECT_EQ(FiltroEspecies(o), c.filtro);
        const auto v = VariaveisEntradaSaidaDe(o);
        EXPECT_EQ(v.documento, c.documento);
        EXPECT_EQ(v.legenda, c.legenda);
    }
}

// Rows around February 2024 for company 12, each there to be taken or left out for one reason.
// Their amounts differ enough that a wrong total points to the row behind it.
class EntradaSaida : public backoffice::fiscal::testing::RelatorioFiscal {
protected:
    EntradaSaida() : RelatorioFiscal({}) {}
    void SetUp() override {
        RelatorioFiscal::SetUp();
        // Sales 1 and 2 have neither number nor key, so they are listed by their own date as
        // quotes, E-1 and E-2.
        venda(1, "2024-02-10", "30", 0, "NULL", "NULL");
        venda(2, "2024-02-11", "7", 1, "NULL", "NULL");
        venda(3, "2024-01-31", "40", 0, "55", Chave("2402"));  // the key's month counts
        // Dated in February but with a March key, so F-56 must not appear.
        venda(4, "2024-02-29", "60", 0, "56", Chave("2403"));
        venda(5, "2024-02-12", "5", 1, "57", Chave("2402"));
        venda(6, "2024-02-12", "9", 0, "58", Chave("2302"));    // February of another year
        // Another company's sale inside the month; its 1000 would stand out in any total.
        Sql("INSERT INTO VENDAS (COD_VEN, COD_EMP, DATA_VEN, TOTAL_VEN, CANCELADA_VEN) VALUES (7, 13, '2024-02-10', 1000, 0)");
        // Invoices 1 and 2 cover both forms of a missing key, NULL and the empty string. Total and
        // goods' value differ on invoices 1 and 3 (100 and 90, 200 and 180) to show which of them
        // each dataset uses.
        nota(1, 10, "NULL", "100", "90", "'S'");
        nota(2, 11, "''", "50", "50", "'N'");
        nota(3, 12, Chave("2402"), "200", "180", "'N'");
        Sql("INSERT INTO ENTRADAS (COD_ENT, COD_EMP, DATAENT_ENT, TOTAL_ENT, SERIE_ENT) VALUES (1, 12, '2024-02-03', 70, '1')");
        // Dated in January with a February key: entries too go by the key's month.
        Sql("INSERT INTO ENTRADAS (COD_ENT, COD_EMP, DATAENT_ENT, TOTAL_ENT, SERIE_ENT, CHAVE_NFE) VALUES (2, 12,"
            " '2024-01-30', 80, '2', " + Chave("2402") + ")");
    }
    // Returns a quoted SQL literal of 44 digits, with the year and month in the third to sixth.
    // The other digits are the same for every row, so the numbers listed cannot come from the key.
    static std::string Chave(const char* aamm) {
        return std::string("'35") + aamm + "11222333000181650010000000551000000011'";
    }
    // The number and the key go into the SQL as written, so callers pass NULL bare and a key
    // already quoted.
    void venda(int cod, const char* data, const char* total, int canc, const char* nfce, const std::string& chave) {
        Sql("INSERT INTO VENDAS (COD_VEN, COD_EMP, DATA_VEN, TOTAL_VEN, CANCELADA_VEN, NFCE_NUM, NFCE_SERIE, CHAVE_NFCE,"
            " SERIE_NOTA_FISCAL) VALUES (" + std::to_string(cod) + ", 12, '" + data + "', " + total + ", " +
            std::to_string(canc) + ", " + nfce + ", 1, " + chave + ", 'D')");
    }
    void nota(int cod, int numero, const std::string& chave, const char* total, const char* prod, const char* canc) {
        Sql("INSERT INTO NOTA_FISCAL (COD_NF, COD_EMP, NUMERO_NOTA_NF, SERIE_NOTA, DATA_EMISSAO_NF, CHAVE_ACESSO_NFE,"
            " VALOR_TOTAL_NF, VALOR_TOTAL_PROD_NF, CANCELADA_NF) VALUES (" + std::to_string(cod) + ", 12, " +
            std::to_string(numero) + ", '1', '2024-02-15', " + chave + ", " + total + ", " + prod + ", " + canc + ")");
    }
    struct Lido {
        std::vector<std::string> documentos, totais;
    };
    // Opens both datasets for February 2024 and returns their rows as text in the order read, so
    // the tests check the order as well.
    Lido Le(bool nfce, bool nf, bool orc, const char* documento = "SAIDA") {
        OpcoesEntradaSaida o;
        o.mes = 2;
        o.ano = 2024;
        o.nfce = nfce;
        o.notaFiscal = nf;
        o.orcamento = orc;
        o.codEmp = 12;
        o.documento = documento;
        platform::db::Query d(tdb.Db()), t(tdb.Db());
        AbreEntradaSaida(d, t, NormalizaEspecies(o));
        Lido l;
        for (; !d.Eof(); d.Next())
            l.documentos.push_back(d.FieldByName("TIPO").AsString() + " " + d.FieldByName("TP_NUMERO").AsString() +
                                   " " + d.FieldByName("TOTAL").AsCurrency().ToString());
        for (; !t.Eof(); t.Next())
            l.totais.push_back(t.FieldByName("DESCRICAO").AsString() + "=" +
                               t.FieldByName("VLR_TOTAL").AsCurrency().ToString());
        d.Close();
        t.Close();
        // Ends the transaction of the reads once both queries are closed, so the next call does
        // not run inside it.
        tdb.Db().DefaultTransaction().Commit();
        return l;
    }
};

TEST_F(EntradaSaida, TheDatasetsOfOneMonthForEachChoice) {
    // as shown: NFC-e and NF-e, the quotes and keyless invoices left out
    auto l = Le(true, true, false);
    // F-57 is cancelled and still listed; cancelling only changes the totals.
    EXPECT_EQ(l.documentos, (std::vector<std::string>{"NFCE F-55 40", "NFCE F-57 5", "NFE N-12 200"}));
    // The list shows an invoice's total, but the totals add its goods' value: 40 + 180 = 220, and
    // the cancelled 5 makes 225.
    EXPECT_EQ(l.totais, (std::vector<std::string>{"Total nao canceladas=220", "Total incluindo canceladas=225"}));
    // only "Nota Fiscal": the NF-e alone
    l = Le(false, true, false);
    EXPECT_EQ(l.documentos, (std::vector<std::string>{"NFE N-12 200"}));
    // only "Orçamento": the quotes and the keyless invoices, the cancelled one counted only with the cancelled
    l = Le(false, false, true);
    EXPECT_EQ(l.documentos, (std::vector<std::string>{"ESPELHO FATURAMENTO E-10 100", "ESPELHO FATURAMENTO E-11 50",
                                                      "ESPELHO PDV E-1 30", "ESPELHO PDV E-2 7"}));
    // 30 + 50 = 80; the cancelled sale's 7 and the cancelled invoice's goods, 90, make 177.
    EXPECT_EQ(l.totais, (std::vector<std::string>{"Total nao canceladas=80", "Total incluindo canceladas=177"}));
    // all three: every kind
    l = Le(true, true, true);
    EXPECT_EQ(l.documentos.size(), 7u);
    // 30 + 40 + 50 + 180 = 300, and the cancelled 7 + 5 + 90 bring it to 402.
    EXPECT_EQ(l.totais, (std::vector<std::string>{"Total nao canceladas=300", "Total incluindo canceladas=402"}));
    // the entries' side (not offered on screen)
    l = Le(false, false, false, "ENTRADA");
    // With no kind chosen nothing is filtered, so the entry with a key and the one without both
    // come.
    EXPECT_EQ(l.documentos, (std::vector<std::string>{"ESPELHO E-1 70", "NFE N-2 80"}));
    EXPECT_EQ(l.totais, (std::vector<std::string>{"Total=150"}));
}

TEST_F(EntradaSaida, TheFormWithoutAndWithItsTemplate) {
    TFrmRelEntradaSaida f(nullptr, tdb.Db(), Ctx(), 12);
    f.Show();
    EXPECT_TRUE(f.chkNF->Checked());
    EXPECT_TRUE(f.chkNFCE->Checked());
    EXPECT_FALSE(f.chkEspelhoNFCE->Checked());
    EXPECT_EQ(f.cbMes->Items().Count(), 12);
    EXPECT_EQ(f.cbAno->Items()[0], "2015");
    EXPECT_EQ(f.cbAno->Items()[f.cbAno->Items().Count() - 1], "2500");
    std::vector<std::string> caixas;
    // Set before the click, because the box is modal and the click does not return until it is
    // closed.
    OnNextModal([&](platform::ui::Form& m) {
        caixas.push_back(static_cast<common::TfrmDialog&>(m).Men->Caption());
        m.Close();
    });
    f.BtnVis->Click();
    ASSERT_EQ(caixas.size(), 1u);
    EXPECT_EQ(caixas[0], "Arquivo Entrada_Saida.fr3 não encontrado!");
    EXPECT_FALSE(platform::sys::FileExists(home.File("rel.pdf")));

    // Only the printed text needs the tool, so the checks without the template have already run.
    if (SemPdfToText()) GTEST_SKIP() << "pdftotext is not installed";
    // The same open form is used again: the template is looked for at each click, not just when
    // the form is created.
    std::filesystem::copy_file(std::string(std::getenv("MV_SOURCE_DIR")) + "/Report/Entrada_Saida.fr3",
                               home.File("Report/Entrada_Saida.fr3"));
    f.cbMes->SetItemIndex(1);
    // The years run from 2015, so 2024 is at index 9.
    f.cbAno->SetItemIndex(2024 - 2015);
    f.chkEspelhoNFCE->SetChecked(true);
    f.BtnVis->Click();
    EXPECT_FALSE(f.chkNF->Checked());
    EXPECT_FALSE(f.chkNFCE->Checked());
    EXPECT_FALSE(f.chkEspelhoNFCE->Checked());
    const std::string t = Pdf();
    for (const char* s : {"MERCADO DEMONSTRAÇÃO LTDA", "FEVEREIRO / 2024", "Documentos: Todos", "F-55", "E-10", "N-12",
                          "TOTAIS", "Total nao canceladas", "300,00", "402,00", "Página : 1"})
        EXPECT_NE(t.find(s), std::string::npos) << s << "\n" << t;
    EXPECT_EQ(t.find("F-56"), std::string::npos) << t;
    // The form must not leave its reading transaction open after the report.
    EXPECT_FALSE(tdb.Db().DefaultTransaction().InTransaction());
}

}  // namespace
