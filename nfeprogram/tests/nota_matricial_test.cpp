// The invoice on pre-printed forms: the page grids of the four layouts
// against character-grid golden files (MV_UPDATE_GOLDEN=1 writes them again),
// the invoice read from a database, and the print through the program's own
// start-up (the invoice form's context) to a port file and the preview.
#include <nfeprogram/dm.h>
#include <nfeprogram/nota_fiscal_form.h>
#include <nfeprogram/nota_matricial.h>
#include <nfeprogram/startup.h>

#include <common/dialog.h>
#include <common/entrada_token.h>
#include <db/demo_station.h>
#include <db/testing/temp_database.h>
#include <platform/db/lookup.h>
#include <platform/db/query.h>
#include <platform/sys/datetime.h>
#include <platform/sys/ini.h>
#include <platform/sys/paths.h>
#include <platform/ui/application.h>
#include <platform/ui/stdctrls.h>
#include <platform/ui/testing/uitest.h>

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include "nfeprogram/tests/golden.h"
#include "programa_nfe_test.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>

namespace {

namespace fs = std::filesystem;
namespace pdb = platform::db;
namespace sys = platform::sys;
namespace ui = platform::ui;
using nfeprogram::DadosNotaMatricial;
using nfeprogram::testing::ExecutaSql;

// Opened in binary so that the printer bytes and line ends come back untouched. A file that can't
// be opened gives an empty string, so callers comparing with real content fail instead of
// throwing.
std::string Le(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// The one invoice behind the layout cases, its item count chosen by the caller. The header amounts
// are fixed and are not sums of the items: 1000 of products + 15.50 freight + 12.34 IPI = 1027.84,
// whatever `itens` is. Tests that look for 1.027,84 therefore check that the header total is
// printed.
DadosNotaMatricial Nota(int itens) {
    DadosNotaMatricial n;
    n.tipoNota = 1;
    n.numero = 123;
    n.emissao = sys::EncodeDate(2026, 12, 28);
    n.saida = sys::EncodeDate(2026, 12, 29);
    n.horaSaida = sys::EncodeTime(14, 30, 5, 0);
    n.temEmissao = n.temSaida = n.temHora = true;
    // The accents are deliberate: layout 4 is expected to print this name as MERCEARIA SAO JOAO,
    // so a changed name must keep some accent for that check to mean anything.
    n.destinatario = {7, "MERCEARIA SÃO JOÃO", "12.345.678/0001-90", "RUA DAS FLORES, 100", "CENTRO", "01001-000",
                      "SAO PAULO", "(11) 3333-4444", "SP", "110.042.490.114"};
    n.transportadora = nfeprogram::TransportadoraNotaMatricial{
        "TRANSPORTES RAPIDO", "ABC1D23", "SP", "33.000.167/0001-01", "RUA A, 1", "CAMPINAS", "SP", "244.111.222.333"};
    n.freteConta = "1";
    n.quantidade = 3;
    n.especie = "CAIXA";
    n.marca = "MV";
    n.numeracao = "1A3";
    n.pesoBruto = 1234.5;
    n.pesoLiquido = 1200;
    // Two lines parted by CR LF, which must land on two rows of the page. Layout 4 also moves its
    // instalments according to this text, so its number of lines matters to the row numbers
    // checked below.
    n.informacoes = "PEDIDO 55\r\nENTREGAR PELA MANHA";
    n.baseIcms = 1000;
    n.icms = 180;
    n.totalProdutos = 1000;
    n.frete = 15.5;
    n.ipi = 12.34;
    n.total = 1027.84;
    n.cfops = {{5102, "VENDA DE MERCADORIA ADQUIRIDA"}, {5405, "VENDA COM ST"}};
    for (int i = 1; i <= itens; ++i) {
        nfeprogram::ItemNotaMatricial it;
        // Item i gets the code 100 + i and the quantity i, so a row on the page tells which item
        // it came from: 128 is item 28.
        it.codPro = std::to_string(100 + i);
        // Longer than the 56 characters the item row keeps: for item 1 the cut falls inside the
        // last word, leaving "DA DESCR".
        it.nomePro = "PRODUTO " + std::to_string(i) + " COM UM NOME BEM COMPRIDO PARA O CORTE DA DESCRICAO";
        // Odd items take 5102 and even ones 5405, the same two codes as in `cfops` above.
        it.cfop = i % 2 ? 5102 : 5405;
        it.classificacao = "A";
        it.cst = "000";
        it.unidade = "UN";
        it.quant = i;
        it.unit = 1234.5;
        it.aliq = 17.5;
        it.aliqIpi = 5;
        n.itens.push_back(it);
    }
    return n;
}

// The page as text with the styles marked, one golden file a case.
void ComparaGolden(const std::string& nome, const std::string& atual) {
    // An empty folder must stop here, or the golden path would become a bare file name relative to
    // the working directory. The assertion returns from this helper alone, so the caller's loop
    // still goes on to its next case.
    const fs::path pasta = nfeprogram::testing::PastaGolden();
    ASSERT_FALSE(pasta.empty()) << "MV_SOURCE_DIR not set";
    nfeprogram::testing::ComparaGolden(pasta / ("matricial_" + nome + ".txt"), atual, nome);
}

// The value of an environment variable for one scope, the old one back after.
class Ambiente {
public:
    // The old value is copied into a string before the change, because the pointer from getenv may
    // stop being valid after setenv. A null `valor` removes the variable. The name is kept as a
    // pointer, so it has to outlive the object; the callers pass literals.
    Ambiente(const char* nome, const char* valor) : nome_(nome) {
        if (const char* v = std::getenv(nome)) antes_ = v;
        if (valor) ::setenv(nome, valor, 1);
        else ::unsetenv(nome);
    }
    // Puts the old value back, or removes the variable if it wasn't set before. Objects in nested
    // scopes undo themselves in reverse order, which brings back the outermost value last.
    ~Ambiente() {
        if (antes_) ::setenv(nome_, antes_->c_str(), 1);
        else ::unsetenv(nome_);
    }

private:
    const char* nome_;
    // Empty optional means the variable was not set, which is different from being set to an empty
    // text.
    std::optional<std::string> antes_;
};

// Checks the comparison helper itself, since the layout cases lean on it: a missing file must
// fail, the value 1 writes it, and afterwards a differing text must fail again. The order matters,
// because the last two comparisons use the file written in the third block.
TEST(NotaMatricial, AMissingGoldenFileFailsUnlessAskedToWriteIt) {
    sys::TempFolder pasta{"nfe-golden"};
    // The folder "sub" does not exist yet, so writing the file has to create it too.
    const fs::path arquivo = fs::path(pasta.Path()) / "sub" / "caso.txt";
    {
        Ambiente sem("MV_UPDATE_GOLDEN", nullptr);
        // Passes when the statement raises exactly one non-fatal failure whose message holds the
        // given text; that expected failure is not counted against this test.
        EXPECT_NONFATAL_FAILURE(nfeprogram::testing::ComparaGolden(arquivo, "ABC\n", "caso"), "golden file missing");
        // A failed comparison must not leave a file behind, or the next run would pass against
        // unchecked text.
        EXPECT_FALSE(fs::exists(arquivo));
    }
    {
        Ambiente outro("MV_UPDATE_GOLDEN", "0");  // only 1 writes
        EXPECT_NONFATAL_FAILURE(nfeprogram::testing::ComparaGolden(arquivo, "ABC\n", "caso"), "golden file missing");
    }
    {
        Ambiente atualiza("MV_UPDATE_GOLDEN", "1");
        nfeprogram::testing::ComparaGolden(arquivo, "ABC\n", "caso");  // written, and the case passes
        EXPECT_EQ(Le(arquivo.string()), "ABC\n");
    }
    // Back to plain comparing, even if the whole test program was started with the variable set to
    // 1; otherwise the ABD case would rewrite the file instead of failing.
    Ambiente sem("MV_UPDATE_GOLDEN", nullptr);
    nfeprogram::testing::ComparaGolden(arquivo, "ABC\n", "caso");
    // The failure message must contain the actual text, so that a broken layout can be seen in the
    // test output.
    EXPECT_NONFATAL_FAILURE(nfeprogram::testing::ComparaGolden(arquivo, "ABD\n", "caso"), "ABD");
}

// Cuts the text at the form feeds. It starts with one page, so a text without a feed counts as 1,
// one feed gives 2, and a feed at the very end would add an empty page and upset the page counts.
std::vector<std::string> Paginas(const std::string& texto) {
    std::vector<std::string> r(1);
    for (char c : texto) {
        if (c == '\f') r.emplace_back();
        else r.back().push_back(c);
    }
    return r;
}

// Row `linha` (from 1) of a page of Texto().
std::string Linha(const std::string& pagina, int linha) {
    // Reads `linha` rows and keeps the last one read, without its line end: 4 reads four rows and
    // returns the fourth. Callers then cut by columns counted from 0, and a row shorter than the
    // start column makes substr throw, which fails the test.
    std::istringstream in(pagina);
    std::string l;
    for (int i = 0; i < linha && std::getline(in, l); ++i) {}
    return l;
}

// Builds each case from the same invoice, lets `ajuste` change what the case is about, and
// compares the styled text with the golden file named after it.
TEST(NotaMatricial, LayoutsAgainstTheirGoldenGrids) {
    // The 27 and 28 item cases sit on both sides of the page limit of layout 1: 27 items still fit
    // on one page and one more opens a second.
    struct Caso {
        const char* nome;
        int layout, itens;
        int paginas;
        std::function<void(DadosNotaMatricial&)> ajuste;
    } casos[] = {
        {"layout1_27_itens", 1, 27, 1, [](DadosNotaMatricial&) {}},
        {"layout1_28_itens", 1, 28, 2, [](DadosNotaMatricial&) {}},
        {"layout2_regime0_desconto_entrada", 2, 3, 1,
         [](DadosNotaMatricial& n) {
             n.tipoEmp = 0;
             n.desconto = 10;
             n.tipoNota = 5;
         }},
        {"layout3", 3, 2, 1, [](DadosNotaMatricial&) {}},
        {"layout4_parcelas", 4, 25, 2,
         [](DadosNotaMatricial& n) {
             n.parcelas = {{sys::EncodeDate(2027, 1, 28), 513.92}, {sys::EncodeDate(2027, 2, 28), 1513.92}};
         }},
        {"layout4_sem_informacoes", 4, 1, 1,
         [](DadosNotaMatricial& n) {
             // Nothing in the information, no carrier and a single instalment: the blocks that can
             // be left out are missing together.
             n.informacoes.clear();
             n.transportadora.reset();
             n.parcelas = {{sys::EncodeDate(2027, 1, 28), 10}};
         }},
    };
    for (const auto& c : casos) {
        // A fresh invoice for each case, so that no adjustment leaks into the next one.
        DadosNotaMatricial n = Nota(c.itens);
        c.ajuste(n);
        const auto m = nfeprogram::MontaNotaMatricial(c.layout, n);
        ASSERT_TRUE(m) << c.nome;
        // The page count is checked apart from the golden file, because a run that rewrites the
        // files would accept any number of pages.
        EXPECT_EQ(Paginas(m->Texto()).size(), static_cast<std::size_t>(c.paginas)) << c.nome;
        ComparaGolden(c.nome, m->TextoComEstilos());
    }
    // Layouts run from 1 to 4; the numbers just outside give an empty result, which the caller has
    // to test before using it.
    EXPECT_FALSE(nfeprogram::MontaNotaMatricial(0, Nota(1)));
    EXPECT_FALSE(nfeprogram::MontaNotaMatricial(5, Nota(1)));
}

TEST(NotaMatricial, PagesNumbersBoxesAndTheEdgeCases) {
    // Layout 1: 28 items on two pages numbered /1 and /2, the boxes filled on the last only.
    const auto duas = Paginas(nfeprogram::MontaNotaMatricial(1, Nota(28))->Texto());
    // A fatal check, since the lines below index the second page.
    ASSERT_EQ(duas.size(), 2u);
    // Taking the rest of the row from column 121 also proves that nothing is printed after the
    // number.
    EXPECT_EQ(Linha(duas[0], 4).substr(121), "000123/1");
    EXPECT_EQ(Linha(duas[0], 83).substr(118), "000123/1");
    EXPECT_EQ(Linha(duas[1], 4).substr(121), "000123/2");
    // The first page fills the amount boxes with asterisks, and the total appears on the second
    // page.
    EXPECT_NE(Linha(duas[0], 54).find("*************"), std::string::npos);
    EXPECT_EQ(Linha(duas[1], 54).find("*"), std::string::npos);
    // The amount is right-aligned in 12 columns: four blanks and the eight characters of 1.027,84.
    EXPECT_EQ(Linha(duas[1], 57).substr(113), "    1.027,84");
    // Items start at row 24 and page 1 holds 27 of them, codes 101 to 127, so the first row of
    // page 2 must be 128.
    EXPECT_EQ(Linha(duas[1], 24).substr(0, 3), "128") << "page 2 goes on from item 28";
    EXPECT_EQ(Linha(duas[0], 71), "") << "the information on the last page only";
    EXPECT_EQ(Linha(duas[1], 71), "PEDIDO 55");
    const auto uma = Paginas(nfeprogram::MontaNotaMatricial(1, Nota(27))->Texto());
    ASSERT_EQ(uma.size(), 1u);
    // With a single page the number carries no /1 suffix.
    EXPECT_EQ(Linha(uma[0], 4).substr(121), "000123");
    EXPECT_EQ(Linha(uma[0], 4).substr(89, 2), "XX") << "an exit type marks the exit box";
    // Item row: code, 56 characters of the name, CFOP, CST, unit, amounts and the rate cut to 17.
    const std::string item = Linha(uma[0], 24);
    EXPECT_EQ(item.substr(0, 3), "101");
    EXPECT_EQ(item.substr(8, 56), std::string("PRODUTO 1 COM UM NOME BEM COMPRIDO PARA O CORTE DA DESCR"));
    EXPECT_EQ(item.substr(66, 4), "5102");
    EXPECT_EQ(item.substr(83, 8), "    1,00");
    // 1.234,50 fills its 8 columns completely, so this also guards the column's width.
    EXPECT_EQ(item.substr(100, 8), "1.234,50");
    // The rate is 17.5: cutting gives 17, where rounding would print 18.
    EXPECT_EQ(item.substr(131), "17");
    EXPECT_EQ(Linha(uma[0], 10).substr(47, 9), "5102/5405");

    // Layout 2, regime 0: XXXXXXXX in the ICMS boxes; a discount of 10 under "Desconto"; an entry type.
    DadosNotaMatricial n = Nota(3);
    n.tipoEmp = 0;
    n.desconto = 10;
    n.tipoNota = 5;
    // Three items fit on one page here, so rows can be counted on the whole text without splitting
    // it.
    const std::string dois = nfeprogram::MontaNotaMatricial(2, n)->Texto();
    EXPECT_EQ(Linha(dois, 54).substr(10, 8), "XXXXXXXX");
    EXPECT_EQ(Linha(dois, 54).substr(37, 8), "XXXXXXXX");
    EXPECT_EQ(Linha(dois, 31).substr(14, 8), "Desconto");
    // The discount is stored as a positive 10 and printed with a minus sign. It takes the row
    // right after the items: these start at row 28 in this layout, three of them fill 28 to 30,
    // and the discount comes at 31.
    EXPECT_EQ(Linha(dois, 31).substr(117), "  -10,00");
    EXPECT_EQ(Linha(dois, 3).substr(103, 2), "XX");
    EXPECT_EQ(Linha(dois, 28).substr(135), "5") << "the IPI rate in layout 2";
    // Changing the regime alone brings the ICMS base back into the same box, which shows that the
    // X marks depend on `tipoEmp`.
    n.tipoEmp = 1;
    EXPECT_EQ(Linha(nfeprogram::MontaNotaMatricial(2, n)->Texto(), 54).substr(10, 12), "    1.000,00");

    // Layout 4: the code before the name; no instalments, no "Vencimento"; with them, after the information.
    DadosNotaMatricial q = Nota(1);
    const std::string sem = nfeprogram::MontaNotaMatricial(4, q)->Texto();
    // The accented letters become plain ones of one byte, so the 20 columns compared here are also
    // 20 characters.
    EXPECT_EQ(Linha(sem, 14).substr(0, 20), "7-MERCEARIA SAO JOAO");
    EXPECT_EQ(sem.find("Vencimento"), std::string::npos);
    q.parcelas = {{sys::EncodeDate(2027, 1, 28), 1513.92}};
    const std::string com = nfeprogram::MontaNotaMatricial(4, q)->Texto();
    EXPECT_EQ(Linha(com, 70), " Vencimento");
    EXPECT_EQ(Linha(com, 71), " 28/01/2027   1.513,92");
    q.informacoes.clear();
    // The heading moves up from row 70 to row 69 once the two information lines are gone.
    EXPECT_EQ(Linha(nfeprogram::MontaNotaMatricial(4, q)->Texto(), 69), " Vencimento") << "row 69 when none";

    // The form's bytes: 8 lines per inch and 88 lines a page before the text.
    const std::string bytes = nfeprogram::MontaNotaMatricial(1, Nota(1))->EscP();
    // Reset, 10 characters per inch, condensed, 1/8 inch line spacing and the page length in
    // lines; 88 lines at 8 per inch make an 11 inch page. The literal is split before "0" and "C"
    // because both are hexadecimal digits and would otherwise be read as part of the \x1b escape.
    EXPECT_EQ(bytes.substr(0, 10), std::string("\x1b@\x1bP\x0f\x1b" "0\x1b" "C") + char(88));
}

// Each test gets its own temporary database, so the fixed codes such as 9001 can't clash between
// tests.
class NotaMatricialBanco : public ::testing::Test {
protected:
    void Sql(const std::string& sql) { nfeprogram::testing::ExecutaSql(tdb_.Db(), sql); }
    // Seeds one invoice with its supplier, customer, carrier, products and CFOPs, the referred
    // records first. The tests rely on its numbers: products 60 less a discount of 10 make the
    // total of 50.
    void Semeia() {
        Sql("INSERT INTO FORNECEDOR (COD_FOR, RAZAO_FOR, CNPJ_FOR, END_FOR, NUM_FOR, BAI_FOR, CEP_FOR, CID_FOR, TEL_FOR, "
            "EST_FOR, INSC_FOR) VALUES (9001, 'DISTRIBUIDORA NORTE', '11.111.111/0001-11', 'AV BRASIL', '500', "
            "'JARDIM', '13000-000', 'CAMPINAS', '(19)3222-1111', 'SP', '244.000.111.222')");
        Sql("INSERT INTO CLIENTE (COD_CLI, NOME_CLI, CNPJ_CLI, ENDRES_CLI, NUMRES_CLI, BAIRES_CLI, CEPRES_CLI, "
            "CIDRES_CLI, TELRES_CLI, ESTRES_CLI, INSC_ESTADUAL) VALUES (9001, 'PADARIA SOL', '22.222.222/0001-22', "
            "'RUA B', '12', 'VILA', '01002-000', 'SAO PAULO', '(11)2222-3333', 'SP', 'ISENTO')");
        Sql("INSERT INTO TRANSPORTADORA (COD_TRA, NOME_TRA, END_TRA, CID_TRA, EST_TRA, CNPJ_TRA, INSC_TRA, PLACA_TRA, "
            "UF_PLACA_TRA) VALUES (9001, 'TRANSPORTES RAPIDO', 'RUA A, 1', 'SAO PAULO', 'SP', '33.000.167/0001-01', "
            "'110.042.490.114', 'ABC1D23', 'SP')");
        Sql("INSERT INTO PRODUTO (COD_PRO, NOME_PRO) VALUES (9001, 'ARROZ TIPO 1 5KG')");
        Sql("INSERT INTO PRODUTO (COD_PRO, NOME_PRO) VALUES (9002, 'FEIJAO CARIOCA 1KG')");
        // Updates or inserts, so that it works whether or not the database already has this CFOP,
        // and fixes the name the test expects.
        Sql("UPDATE OR INSERT INTO CFOP (COD_CFO, NOME_CFO) VALUES (5102, 'VENDA DE MERCADORIA') MATCHING (COD_CFO)");
        Sql("UPDATE OR INSERT INTO CFOP (COD_CFO, NOME_CFO) VALUES (5405, 'VENDA COM ST') MATCHING (COD_CFO)");
        // The customer code is 0 and a supplier is given, which makes the supplier the recipient.
        // The line break in the information is built from character codes, as the reader must
        // split on it.
        Sql("INSERT INTO NOTA_FISCAL (COD_NF, COD_EMP, TIPO_NOTA_FISCAL, NUMERO_NOTA_NF, SERIE_NOTA, COD_CLI, COD_FOR, "
            "COD_TRA, DATA_EMISSAO_NF, DATA_SAIDA_NF, HORA_SAIDA_NF, FRETE_CONTA_NF, QUANTIDADE_NF, ESPECIE_NF, "
            "PESO_BRUTO_NF, INF_COMPL_NF, VALOR_TOTAL_PROD_NF, VALOR_TOTAL_NF, DESCONTO_NF, NOTA_IMPRESSA) VALUES "
            "(9001, 1, 1, 123, '1', 0, 9001, 9001, '2026-12-28', '2026-12-29', '14:30:00', '1', 2, 'CAIXA', 10.5, "
            "'LINHA 1' || ASCII_CHAR(13) || ASCII_CHAR(10) || 'LINHA 2', 60, 50, 10, 'N')");
        // The item with ORDEM 2 is inserted before the one with ORDEM 1, so a reader that relied
        // on insertion order would show up.
        Sql("INSERT INTO ITENS_NOTA_FISCAL (COD_NF, ORDEM, COD_EMP, COD_PRO, COD_CFO, CST, UNIDADE, QUANT, UNIT, ALIQ) "
            "VALUES (9001, 2, 1, 9002, 5102, '000', 'UN', 2, 10, 17.5)");
        Sql("INSERT INTO ITENS_NOTA_FISCAL (COD_NF, ORDEM, COD_EMP, COD_PRO, COD_CFO, CST, UNIDADE, QUANT, UNIT, ALIQ) "
            "VALUES (9001, 1, 1, 9001, 5405, '060', 'PC', 1, 40, 0)");
    }
    db::testing::TempDatabase tdb_;
};

// The IPI rate printed is the item's only under a taxed CST IPI: the item's, else its product's.
TEST_F(NotaMatricialBanco, AnItemWithoutIpiPrintsNoIpiRate) {
    Semeia();
    // Both items carry a rate of 10, so a 0 read back can come from the CST rule alone.
    Sql("UPDATE ITENS_NOTA_FISCAL SET ALIQ_IPI = 10 WHERE COD_NF = 9001");
    // The values are pieces of SQL, with their own quotes, so that NULL can be written as a
    // keyword. Item '50' with product '53' gives 10, because the item's own code wins; item NULL
    // with product '53' gives 0, because the product's code steps in; with both NULL the rate
    // stays.
    struct Caso {
        const char *item, *produto;
        double impresso;
    } casos[] = {{"'53'", "NULL", 0}, {"'50'", "'53'", 10}, {"NULL", "'53'", 0}, {"''", "'55'", 0},
                 {"NULL", "'99'", 10}, {"NULL", "NULL", 10}};
    for (const Caso& c : casos) {
        Sql(std::string("UPDATE ITENS_NOTA_FISCAL SET CST_IPI = ") + c.item + " WHERE COD_NF = 9001 AND ORDEM = 1");
        Sql(std::string("UPDATE PRODUTO SET CST_IPI = ") + c.produto + " WHERE COD_PRO = 9001");
        const DadosNotaMatricial n = nfeprogram::LeNotaMatricial(tdb_.Db(), 9001, 1, {});
        ASSERT_EQ(n.itens.size(), 2u);
        // Index 0 is the item with ORDEM 1, which has product 9001: the two records changed above.
        EXPECT_DOUBLE_EQ(n.itens[0].aliqIpi, c.impresso) << "item " << c.item << ", product " << c.produto;
    }
}

TEST_F(NotaMatricialBanco, TheInvoiceItsRecipientCarrierCfopsAndInstalmentsAreRead) {
    Semeia();
    // Collects the reader's warnings, so that a complete invoice can be shown to raise none.
    std::vector<std::string> avisos;
    auto aviso = [&](const std::string& m) { avisos.push_back(m); };
    DadosNotaMatricial n = nfeprogram::LeNotaMatricial(tdb_.Db(), 9001, 1, aviso);
    EXPECT_TRUE(avisos.empty());
    EXPECT_EQ(n.numero, 123);
    // COD_CLI 0: the supplier is printed.
    EXPECT_EQ(n.destinatario.nome, "DISTRIBUIDORA NORTE");
    // Street and number come from two columns and are joined with a comma.
    EXPECT_EQ(n.destinatario.endereco, "AV BRASIL, 500");
    EXPECT_EQ(n.destinatario.inscricao, "244.000.111.222");
    ASSERT_TRUE(n.transportadora);
    EXPECT_EQ(n.transportadora->placa, "ABC1D23");
    ASSERT_EQ(n.itens.size(), 2u);
    EXPECT_EQ(n.itens[0].nomePro, "ARROZ TIPO 1 5KG") << "by ORDEM";
    // 2 units at 10 each.
    EXPECT_DOUBLE_EQ(n.itens[1].Total(), 20);
    ASSERT_EQ(n.cfops.size(), 2u);
    // The codes come out in ascending order, not in that of the items: the first item by ORDEM has
    // 5405.
    EXPECT_EQ(n.cfops[0].codigo, 5102);
    EXPECT_EQ(n.cfops[0].nome, "VENDA DE MERCADORIA");
    // No sale points to this invoice yet, so there are no instalments to read.
    EXPECT_TRUE(n.parcelas.empty());
    const std::string pagina = nfeprogram::MontaNotaMatricial(1, n)->Texto();
    // The name takes 19 columns and 28 blanks bring the codes to column 47, where the layout test
    // also finds them. Just the first CFOP's name is printed, while both codes are.
    EXPECT_EQ(Linha(pagina, 10), "VENDA DE MERCADORIA" + std::string(28, ' ') + "5102/5405");
    EXPECT_EQ(Linha(pagina, 20).substr(124), "14:30:00");
    EXPECT_EQ(Linha(pagina, 25).substr(131), "17");
    // Two items fill rows 24 and 25, so the discount follows at 26.
    EXPECT_EQ(Linha(pagina, 26).substr(120), "  -10,00");
    EXPECT_EQ(Linha(pagina, 72), "LINHA 2");

    // A customer; the instalments of the sale behind the invoice, by due date.
    Sql("UPDATE NOTA_FISCAL SET COD_CLI = 9001, COD_TRA = 99999 WHERE COD_NF = 9001");
    // The link the instalments depend on: the receivables carry the sale's code, and the sale
    // carries the invoice's.
    Sql("INSERT INTO VENDAS (COD_VEN, COD_EMP, COD_NF) VALUES (9001, 1, 9001)");
    // The later due date is inserted first, so the order checked below has to come from the dates.
    // Each text loses its closing parenthesis and the remaining columns, equal for both rows, are
    // appended.
    for (const char* p : {"(9101, 2, '2027-02-28', 30)", "(9101, 1, '2027-01-28', 20)"})
        Sql(std::string("INSERT INTO CONTAS_RECEBER (COD_CTR, SEQUENCIA_CTR, VENCTO_CTR, VALOR_CTR, COD_EMP, DATA_CTR, "
                        "COD_CLI, COD_COB, PARCELA_CTR, COD_VENDA, CODIGO_CLASSIFICACAO) VALUES ") +
            std::string(p, std::strlen(p) - 1) + ", 1, '2026-12-28', 9001, 1, 1, 9001, 1)");
    n = nfeprogram::LeNotaMatricial(tdb_.Db(), 9001, 1, aviso);
    EXPECT_EQ(n.destinatario.nome, "PADARIA SOL");
    EXPECT_EQ(n.destinatario.endereco, "RUA B, 12");
    EXPECT_EQ(n.destinatario.codigo, 9001);
    // The carrier code was set to 99999, which has no record; the invoice is still read.
    EXPECT_FALSE(n.transportadora) << "a missing carrier leaves its block empty";
    ASSERT_EQ(n.parcelas.size(), 2u);
    EXPECT_EQ(sys::DateToStr(n.parcelas[0].vencimento), "28/01/2027");
    EXPECT_DOUBLE_EQ(n.parcelas[1].valor, 30);
    // Unlike a missing carrier, a missing invoice is an error and throws.
    EXPECT_THROW(nfeprogram::LeNotaMatricial(tdb_.Db(), 424242, 1, aviso), std::exception);

    // The mark and the company's layout.
    nfeprogram::MarcaNotaImpressa(tdb_.Db(), 9001);
    EXPECT_EQ(pdb::QueryString(tdb_.Db(), "SELECT NOTA_IMPRESSA FROM NOTA_FISCAL WHERE COD_NF = 9001"), "S");
    Sql("UPDATE PARAMETROS SET INDICE_NOTA_FISCAL = 3 WHERE COD_EMP = 1");
    EXPECT_EQ(nfeprogram::LayoutNotaMatricial(tdb_.Db(), 1), 3);
}

// Through the program's real start-up: the invoice form's context prints.
class NotaMatricialPrograma : public nfeprogram::testing::ProgramaNFeTest {};

// The steps run inside the invoice form's handler, because the data module and its database exist
// while the program runs. Four prints follow one another, and what they leave in the port file and
// in the printed mark is checked after each.
TEST_F(NotaMatricialPrograma, TheInvoiceFormsContextMarksAndPrintsOrPreviews) {
    // An ordinary file takes the place of the printer port, so the bytes sent can be read back.
    const std::string porta = home_.File("lpt1.prn");
    // The settings file in the home folder the program was pointed to. The test changes it while
    // the program runs, and the next print must follow the new values.
    sys::TIniFile ini(home_.File("dovuzazodav.ini"));
    const std::string token = common::CriaTokenEntrada(home_.Path(), "ADM");
    bool visto = false;
    // Registered before the program starts, since the run returns once the form is closed.
    OnNextModal([&](ui::Form& f) {
        ASSERT_NE(dynamic_cast<nfeprogram::TFrmNotaFiscal*>(&f), nullptr);
        visto = true;
        nfeprogram::TDM& dm = *nfeprogram::DM();
        pdb::Database& banco = dm.IBDatabase();
        ExecutaSql(banco, "INSERT INTO NOTA_FISCAL (COD_NF, COD_EMP, TIPO_NOTA_FISCAL, NUMERO_NOTA_NF, COD_CLI, "
                   "DATA_EMISSAO_NF, VALOR_TOTAL_NF, NOTA_IMPRESSA) VALUES (9001, 1, 1, 123, 0, '2026-12-28', 50, 'N')");
        ExecutaSql(banco, "UPDATE PARAMETROS SET INDICE_NOTA_FISCAL = 1 WHERE COD_EMP = 1");
        const nfeprogram::ContextoNotaFiscal ctx = nfeprogram::ContextoNotaDoPrograma(dm);
        ASSERT_TRUE(ctx.imprimeNotaMatricial);

        // Straight to the port.
        ini.WriteString("ConfiguracaoLocal", "visualizarrelatorios", "0");
        ini.WriteString("ConfiguracaoLocal", "CaminhoImpressora", porta);
        ctx.imprimeNotaMatricial(9001);
        EXPECT_EQ(pdb::QueryString(banco, "SELECT NOTA_IMPRESSA FROM NOTA_FISCAL WHERE COD_NF = 9001"), "S");
        // The expected bytes are built from the same database record, so this checks the path to
        // the port; the layout itself is left to the golden files.
        const auto esperado = nfeprogram::MontaNotaMatricial(1, nfeprogram::LeNotaMatricial(banco, 9001, 1, {}));
        EXPECT_EQ(Le(porta), esperado->EscP());

        // The preview first; its "&Imprimir" prints.
        fs::remove(porta);
        ini.WriteString("ConfiguracaoLocal", "visualizarrelatorios", "1");
        // The handler has to be in place before the print call below, which opens the preview as a
        // modal window.
        OnNextModal([&](ui::Form& p) {
            EXPECT_EQ(p.Name(), "FrmPreviaMatricial");
            EXPECT_EQ(p.Caption(), "Nota Fiscal");
            SavePng(p, Png("nota_matricial_previa.png"));
            // The button is found by its component name. Returning right after the click skips the
            // failure and the Close() kept for a preview without it.
            for (std::size_t i = 0; i < p.ComponentCount(); ++i)
                if (p.Components(i)->Name() == "BtnImprimir")
                    return dynamic_cast<ui::Button&>(*p.Components(i)).Click();
            ADD_FAILURE() << "the preview has no BtnImprimir";
            p.Close();
        });
        ctx.imprimeNotaMatricial(9001);
        // The file was removed before this print, so these bytes can't be left over from the first
        // one.
        EXPECT_EQ(Le(porta), esperado->EscP());
        // Closed without printing: nothing sent, the invoice stays marked.
        fs::remove(porta);
        // The mark is set back to N, or the S checked below would already be there from the
        // earlier prints.
        ExecutaSql(banco, "UPDATE NOTA_FISCAL SET NOTA_IMPRESSA = 'N' WHERE COD_NF = 9001");
        OnNextModal([&](ui::Form& p) {
            for (std::size_t i = 0; i < p.ComponentCount(); ++i)
                if (p.Components(i)->Name() == "BtnFechar") return dynamic_cast<ui::Button&>(*p.Components(i)).Click();
            ADD_FAILURE() << "the preview has no BtnFechar";
            p.Close();
        });
        ctx.imprimeNotaMatricial(9001);
        EXPECT_FALSE(fs::exists(porta));
        // The mark does not depend on the preview's outcome: closing it without printing leaves S
        // just the same.
        EXPECT_EQ(pdb::QueryString(banco, "SELECT NOTA_IMPRESSA FROM NOTA_FISCAL WHERE COD_NF = 9001"), "S");

        // A layout outside 1 to 4 marks the invoice and prints nothing.
        fs::remove(porta);
        // Reset again, so that the S below belongs to this call.
        ExecutaSql(banco, "UPDATE NOTA_FISCAL SET NOTA_IMPRESSA = 'N' WHERE COD_NF = 9001");
        ExecutaSql(banco, "UPDATE PARAMETROS SET INDICE_NOTA_FISCAL = 0 WHERE COD_EMP = 1");
        ctx.imprimeNotaMatricial(9001);
        EXPECT_EQ(pdb::QueryString(banco, "SELECT NOTA_IMPRESSA FROM NOTA_FISCAL WHERE COD_NF = 9001"), "S");
        EXPECT_FALSE(fs::exists(porta));
        f.Close();
    });
    // User, token and company, the arguments that open the invoice form directly.
    EXPECT_EQ(Roda({"ADM", token, "1"}), 0);
    // Guards against a run that ends well without ever showing the form, where none of the checks
    // inside would have run.
    EXPECT_TRUE(visto);
}

}  // namespace
