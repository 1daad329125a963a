// The invoice report and the invoice text export on a database made from
// db/: the lines of both files field by field, the carrier order, the empty
// period, and the report read back from its PDF (invoices cancelled at
// SEFAZ left out of the list and the total, CANCELADA_NF alone kept).
#include <backoffice/fiscal/export_nf.h>
#include <backoffice/fiscal/rel_nf_form.h>

#include "fiscal_fixture.h"

#include <platform/db/query.h>
#include <platform/sys/datetime.h>
#include <platform/ui/messages.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

using namespace backoffice::fiscal;
using platform::sys::EncodeDate;

// Splits a line at its bars. The result starts with one empty field, so n bars give n + 1 fields:
// "a||b" gives three, a bar at the end adds an empty last field, and an empty line still counts as
// one. The field counts in the tests rely on this.
std::vector<std::string> Campos(const std::string& l) {
    std::vector<std::string> r(1);
    for (char c : l)
        if (c == '|') r.emplace_back();
        else r.back() += c;
    return r;
}

// Binary mode keeps the CR LF pairs as written, which the tests check. A file that cannot be
// opened reads as an empty string.
std::string LeArquivo(const std::string& p) {
    std::ifstream f(p, std::ios::binary);
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
}

// Five invoices of company 12, one for each case: plain, cancelled in the book, cancelled at
// SEFAZ, outside the month, and with an unregistered carrier. Their numbers do not follow their
// codes, so an order by code cannot pass for one by number.
class RelNF : public backoffice::fiscal::testing::RelatorioFiscal {
protected:
    RelNF() : RelatorioFiscal({"RelNF.rpt"}) {}
    void SetUp() override {
        RelatorioFiscal::SetUp();
        // Inserted in reverse order of code and name, so the carrier order seen in the tests has
        // to come from sorting and not from insertion.
        Sql("INSERT INTO TRANSPORTADORA (COD_TRA, NOME_TRA) VALUES (2, 'RODOVIARIO BETA')");
        Sql("INSERT INTO TRANSPORTADORA (COD_TRA, NOME_TRA) VALUES (1, 'TRANSPORTES ALFA')");
        // The customer and the supplier share code 7; the name printed therefore tells which of
        // the two tables was read.
        Sql("INSERT INTO CLIENTE (COD_CLI, NOME_CLI) VALUES (7, 'JOSE DA SILVA')");
        Sql("INSERT INTO FORNECEDOR (COD_FOR, RAZAO_FOR) VALUES (7, 'DISTRIBUIDORA SETE LTDA')");
        nota(1, 103, 2, "2024-02-10", "100.50", "NULL", "'N'", "7", "NULL");
        nota(2, 101, 1, "2024-02-11", "200.00", "NULL", "'S'", "NULL", "7");  // cancelled in the book only
        nota(3, 102, 2, "2024-02-12", "999.99", "'S'", "'S'", "7", "NULL");    // cancelled at SEFAZ
        nota(4, 104, 1, "2024-03-01", "50.00", "NULL", "'N'", "7", "NULL");    // next month
        nota(5, 100, 9, "2024-02-13", "10.00", "NULL", "'N'", "7", "NULL");    // carrier not registered
        // Gives invoice 1 the characters that would break a line of the export. CR and LF become
        // one blank apiece and the bar is dropped, so the text must come out as "linha 1  linha2"
        // with two blanks, and 'A|B' as "AB".
        Sql("UPDATE NOTA_FISCAL SET INF_COMPL_NF = 'linha 1' || ASCII_CHAR(13) || ASCII_CHAR(10) || 'linha|2',"
            " HORA_SAIDA_NF = '14:05:09', DATA_SAIDA_NF = '2024-02-10', DESCONTO_NF = 1234.5, SERIE_NOTA = '1',"
            " CODIFICACAO_FISCAL = '5', CHAVE_ACESSO_NFE = NULL, NUMERO_NF = 'A|B' WHERE COD_NF = 1");
        Sql("INSERT INTO ITENS_NOTA_FISCAL (COD_NF, ORDEM, COD_PRO, CST, ALIQ, QUANT, UNIT, FRETE, CST_PIS,"
            " ALIQ_PIS, UNIDADE) VALUES (1, 1, 55, '00', 18, 2.5, 40.2, 0.125, '01', 1.65, 'UN')");
        // This item leaves most columns null; its line must have the full number of fields all the
        // same.
        Sql("INSERT INTO ITENS_NOTA_FISCAL (COD_NF, ORDEM, COD_PRO, QUANT) VALUES (1, 2, 56, 1)");
        Sql("INSERT INTO ITENS_NOTA_FISCAL (COD_NF, ORDEM, COD_PRO, QUANT) VALUES (3, 1, 57, 1)");
    }
    // The arguments from total onward go into the SQL as they stand, so the caller writes the
    // quotes itself: "'S'" for a value, "NULL" for none. The date is the exception and is quoted
    // here. The total also serves as the products' total.
    void nota(int cod, int numero, int tra, const char* data, const char* total, const char* statusCanc,
              const char* canc, const char* cli, const char* forn) {
        Sql("INSERT INTO NOTA_FISCAL (COD_NF, COD_EMP, NUMERO_NOTA_NF, COD_TRA, DATA_EMISSAO_NF, VALOR_TOTAL_NF,"
            " VALOR_TOTAL_PROD_NF, STATUS_CANCELADO, CANCELADA_NF, COD_CLI, COD_FOR, QUANTIDADE_NF) VALUES (" +
            std::to_string(cod) + ", 12, " + std::to_string(numero) + ", " + std::to_string(tra) + ", '" + data +
            "', " + total + ", " + total + ", " + statusCanc + ", " + canc + ", " + cli + ", " + forn + ", 3)");
    }
    OpcoesExportNF Export(bool porTransp = false) {
        OpcoesExportNF o;
        o.inicio = EncodeDate(2024, 2, 1);
        o.fim = EncodeDate(2024, 2, 29);
        o.codEmp = 12;
        o.porTransportadora = porTransp;
        o.pasta = dados.File("export");
        // The day is fixed because it goes into the file names: 5 March 2024 gives
        // Notas_05_03_2024.txt.
        o.hoje = EncodeDate(2024, 3, 5);
        return o;
    }
};

TEST_F(RelNF, TheExportLinesFieldByField) {
    const auto a = ExportaNotasTxt(tdb.Db(), Export());
    ASSERT_TRUE(a);
    EXPECT_EQ(a->notas, dados.File("export/") + "Notas_05_03_2024.txt");
    EXPECT_EQ(a->itens, dados.File("export/") + "Itens_05_03_2024.txt");
    const std::string notas = LeArquivo(a->notas), itens = LeArquivo(a->itens);
    // every line CR LF ended, the last one too; one line per invoice and item
    ASSERT_EQ(notas.substr(notas.size() - 2), "\r\n");
    std::vector<std::string> ln, li;
    // Reads each line straight into a newly added element. The read that fails at the end has
    // already added one, and the pop_back after the loop removes it; without that the line counts
    // below would be one too high.
    for (std::istringstream s(notas); std::getline(s, ln.emplace_back());) {}
    ln.pop_back();
    for (std::istringstream s(itens); std::getline(s, li.emplace_back());) {}
    li.pop_back();
    ASSERT_EQ(ln.size(), 4u);  // the cancelled ones too, in invoice-number order
    ASSERT_EQ(li.size(), 3u);
    for (auto& l : ln) {
        ASSERT_EQ(l.back(), '\r');
        // getline took the LF but left the CR, which would otherwise remain stuck to the last
        // field, the one compared as n[37].
        l.pop_back();
        EXPECT_EQ(Campos(l).size(), 38u) << l;
    }
    for (auto& l : li) {
        l.pop_back();
        EXPECT_EQ(Campos(l).size(), 28u) << l;
    }
    std::vector<std::string> numeros;
    for (const auto& l : ln) numeros.push_back(Campos(l)[1]);
    // In order of code this would be 103, 101, 102, 100. Number 104 is missing because it was
    // issued in March.
    EXPECT_EQ(numeros, (std::vector<std::string>{"100", "101", "102", "103"}));
    // The highest number, 103, is invoice 1, the one whose columns SetUp filled in. Decimals come
    // out with a comma and without trailing zeros: 100.50 as "100,5".
    const auto n = Campos(ln[3]);
    EXPECT_EQ(n[0], "1");
    EXPECT_EQ(n[2], "10/02/2024");
    EXPECT_EQ(n[3], "10/02/2024");
    EXPECT_EQ(n[4], "14:05:09");
    EXPECT_EQ(n[6], "");  // null
    EXPECT_EQ(n[15], "100,5");
    EXPECT_EQ(n[16], "AB");  // "|" stripped
    EXPECT_EQ(n[17], "N");
    EXPECT_EQ(n[19], "7");
    EXPECT_EQ(n[21], "1234,5");
    EXPECT_EQ(n[24], "1");
    EXPECT_EQ(n[26], "5");  // the pad blank of CHAR(2) dropped
    EXPECT_EQ(n[37], "linha 1  linha2");
    // items follow their invoices' order (invoice 3, number 102, first)
    EXPECT_EQ(Campos(li[0])[1], "3");
    // Field 0 is the item's order and field 1 its invoice. The two items of invoice 1 may come in
    // either order, so the one with order 1 is looked up.
    const auto i = Campos(Campos(li[1])[0] == "1" ? li[1] : li[2]);
    EXPECT_EQ(i[0], "1");
    EXPECT_EQ(i[1], "1");
    EXPECT_EQ(i[2], "00");
    EXPECT_EQ(i[3], "18");
    EXPECT_EQ(i[5], "2,5");
    EXPECT_EQ(i[11], "UN");
    EXPECT_EQ(i[20], "40,2");
    EXPECT_EQ(i[23], "0,125");
    EXPECT_EQ(i[24], "01");
    EXPECT_EQ(i[25], "1,65");
}

TEST_F(RelNF, ByCarrierTheEmptyPeriodAndTheFolderSetting) {
    const auto a = ExportaNotasTxt(tdb.Db(), Export(true));
    ASSERT_TRUE(a);
    std::vector<std::string> ordem;
    std::istringstream s(LeArquivo(a->notas));
    // Carrier, then number. Lines still end in CR here, which does no harm because neither field
    // is the last one. Carrier 9 is exported although it is not registered.
    for (std::string l; std::getline(s, l);) ordem.push_back(Campos(l)[5] + "/" + Campos(l)[1]);
    EXPECT_EQ(ordem, (std::vector<std::string>{"1/101", "2/102", "2/103", "9/100"}));
    // an invoice without items gives no item line
    EXPECT_EQ(a->quantItens, 3);

    // A period without invoices must return nothing and must not leave an empty folder behind.
    auto o = Export();
    o.pasta = dados.File("vazio");
    o.inicio = o.fim = EncodeDate(2024, 1, 1);
    EXPECT_FALSE(ExportaNotasTxt(tdb.Db(), o));
    EXPECT_FALSE(platform::sys::DirectoryExists(dados.File("vazio")));

    // the folder: "C:\" by default, under the data folder; else the setting
    EXPECT_EQ(PastaExportacaoNF(), platform::sys::MapWindowsPath("C:\\"));
    // The stream is a temporary, closed at the end of this statement, so the setting is on disk
    // before the next call reads it. The drive letter becomes a lower-case folder under the data
    // folder, and a final slash is added.
    std::ofstream(home.File("configlocal.ini")) << "[Exportacao]\nPastaNotas=D:\\Contabil\n";
    EXPECT_EQ(PastaExportacaoNF(), dados.Path() + "d/Contabil/");
}

// The report leaves out two invoices that the export keeps: 102, cancelled at SEFAZ, and 100,
// whose carrier is unknown. Invoice 101, cancelled in the book alone, stays in both.
TEST_F(RelNF, TheFormListsWhatSefazDidNotCancelAndExports) {
    if (SemPdfToText()) GTEST_SKIP() << "pdftotext is not installed";
    TFrmRelNF f(nullptr, tdb.Db(), Ctx(), 12);
    f.PastaExportacao = dados.File("form");
    f.Show();
    f.EdtDataIni->SetDate(EncodeDate(2024, 2, 1));
    f.EdtDataFin->SetDate(EncodeDate(2024, 2, 29));
    f.BtnVis->Click();
    std::string t = Pdf();
    EXPECT_NE(t.find("Relatório das Notas Fiscais no Período: 01/02/2024 a 29/02/2024"), std::string::npos) << t;
    EXPECT_NE(t.find("MERCADO DEMONSTRAÇÃO LTDA"), std::string::npos);
    EXPECT_NE(t.find("JOSE DA SILVA"), std::string::npos);
    EXPECT_NE(t.find("DISTRIBUIDORA SETE LTDA"), std::string::npos);  // no customer: the supplier
    EXPECT_EQ(t.find("999,99"), std::string::npos) << t;
    EXPECT_NE(t.find("300,50"), std::string::npos) << t;  // 100.50 + 200.00 (carrier 9 unknown: not listed)
    // A plain substring search: any amount ending in "10,00" would match it, which matters when
    // fixture values are changed.
    EXPECT_EQ(t.find("10,00"), std::string::npos) << t;
    EXPECT_LT(t.find("101"), t.find("103"));
    f.CheckTransp->SetChecked(true);
    f.BtnImp->Click();
    EXPECT_EQ(saida, backoffice::reports::SaidaRelatorio::Imprimir);
    t = Pdf();
    EXPECT_LT(t.find("TRANSPORTES ALFA"), t.find("RODOVIARIO BETA")) << t;

    f.BitBtn1->Click();
    // The form names the files by the current day, so the expected names are built from today's
    // date, unlike the fixed day of the export tests. The lines of the message are parted by a
    // bare CR.
    EXPECT_EQ(Messages().Last().text, "Arquivos gerados :\r" + dados.File("form/") + "Notas_" +
                                          platform::sys::FormatDateTime("dd_mm_yyyy", platform::sys::Date()) +
                                          ".txt\r" + dados.File("form/") + "Itens_" +
                                          platform::sys::FormatDateTime("dd_mm_yyyy", platform::sys::Date()) + ".txt");
    EXPECT_TRUE(f.BitBtn1->Enabled());
    f.EdtDataIni->SetDate(EncodeDate(2023, 1, 1));
    f.EdtDataFin->SetDate(EncodeDate(2023, 1, 31));
    f.BitBtn1->Click();
    EXPECT_EQ(Messages().Last().text, "Nehuma nota neste periodo!");
}

TEST_F(RelNF, TheNfeProgramsOlderLinesAndList) {
    auto o = Export();
    // With this flag the lines are shorter: 35 fields instead of 38 for an invoice, and 24 instead
    // of 28 for an item.
    o.programaNFe = true;
    const auto a = ExportaNotasTxt(tdb.Db(), o);
    ASSERT_TRUE(a);
    std::istringstream n(LeArquivo(a->notas)), i(LeArquivo(a->itens));
    for (std::string l; std::getline(n, l);) EXPECT_EQ(Campos(l).size(), 35u) << l;
    for (std::string l; std::getline(i, l);) EXPECT_EQ(Campos(l).size(), 24u) << l;

    // The skip stands after the export checks, so these still run on a machine without pdftotext.
    if (SemPdfToText()) GTEST_SKIP() << "pdftotext is not installed";
    // The flag makes the form use another template, which the fixture's constructor does not list.
    std::filesystem::copy_file(std::string(std::getenv("MV_SOURCE_DIR")) + "/Report/RelNFProgramaNFe.rpt",
                               home.File("Report/RelNFProgramaNFe.rpt"));
    TFrmRelNF f(nullptr, tdb.Db(), Ctx(), 12);
    f.ProgramaNFe = true;
    f.Show();
    f.EdtDataIni->SetDate(EncodeDate(2024, 2, 1));
    f.EdtDataFin->SetDate(EncodeDate(2024, 2, 29));
    f.BtnVis->Click();
    const std::string t = Pdf();
    EXPECT_NE(t.find("Frete"), std::string::npos) << t;
    EXPECT_NE(t.find("102"), std::string::npos) << t;  // cancelled at SEFAZ, listed here
    EXPECT_EQ(t.find("Total das Notas"), std::string::npos) << t;
    EXPECT_EQ(t.find("100,50"), std::string::npos) << t;
}

}  // namespace
