// The NF-e program's scale load files: the line layouts as a table, the files
// of both makers byte for byte from a database, and TFrmGeraBalanca opened by
// name through the program's real start-up.
#include <nfeprogram/dm.h>
#include <nfeprogram/forms.h>
#include <nfeprogram/gera_balanca.h>
#include <nfeprogram/gera_balanca_form.h>
#include <nfeprogram/nota_fiscal_form.h>
#include <nfeprogram/startup.h>

#include <common/dialog.h>
#include <common/entrada_token.h>
#include <db/demo_station.h>
#include <db/testing/temp_database.h>
#include <platform/db/query.h>
#include <platform/sys/ini.h>
#include <platform/sys/paths.h>
#include <platform/ui/application.h>
#include <platform/ui/testing/uitest.h>

#include <gtest/gtest.h>

#include "programa_nfe_test.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

namespace fs = std::filesystem;
namespace pdb = platform::db;
namespace sys = platform::sys;
namespace ui = platform::ui;
using nfeprogram::ProdutoBalancaNFe;

// Reads in binary so that the "\r\n" endings and single-byte accents reach the comparison
// unchanged. A file that is absent or cannot be opened gives an empty string and no exception, so
// the mismatch shows up as missing text.
std::string Le(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// Base product for the line tests: they take a copy and change just the fields under test.
// Promotion and bar code keep their defaults, so the price written is 39.90 and the identifier
// comes from product code 25.
ProdutoBalancaNFe QueijoMinas() {
    ProdutoBalancaNFe p;
    p.codPro = 25;
    p.tipo = "P";
    p.codSetor = 3;
    p.nomeSetor = "FRIOS";
    p.descricao = "QUEIJO MINAS";
    p.valor = 39.90;
    p.validade = 7;
    p.tecla = 12;
    p.receita = 5;
    p.ingredientes = "LEITE, SAL E COALHO";
    return p;
}

// Six digits of identifier, the type letter, 22 columns of description (12 characters and 10
// blanks), the price in cents over seven digits (39.90 gives 0003990) and three digits of
// validity.
const std::string kQueijoFilizola = "000025PQUEIJO MINAS          0003990007";
// Sector 3 as 03, then 01; 0 for type P; identifier; price in cents over six digits, one fewer
// than for Filizola; validity; 25 columns of description; 275 blanks. That is 4 + 1 + 6 + 6 + 3 +
// 25 + 275 = 320 characters.
const std::string kQueijoToledo =
    "0301" "0" "000025" "003990" "007" "QUEIJO MINAS             " + std::string(275, ' ');

TEST(GeraBalancaNFe, LinesOfBothMakers) {
    const ProdutoBalancaNFe q = QueijoMinas();
    // With false the identifier is the product code, zero-padded to six digits. The line functions
    // receive it ready-made, so one value serves all four layouts.
    const std::string id = nfeprogram::IdentificadorBalancaNFe(q, false);
    EXPECT_EQ(id, "000025");
    EXPECT_EQ(nfeprogram::LinhaCadTxt(q, id), kQueijoFilizola);
    EXPECT_EQ(nfeprogram::LinhaTxItens(q, id), kQueijoToledo);
    EXPECT_EQ(nfeprogram::LinhaTxItens(q, id).size(), 320u);
    // Sector name padded to 12 columns, the identifier, then seven characters ending in shortcut
    // key 12.
    EXPECT_EQ(nfeprogram::LinhaSetorTxt(q, id), "FRIOS       0000250000012");
    // Recipe 5 takes six digits here, and the ingredients run at their own length, closed by @
    // instead of padding.
    EXPECT_EQ(nfeprogram::LinhaRecAss(q, id), "FRIOS       000025000005LEITE, SAL E COALHO@");

    // Each case alters the base cheese through ajuste and lists what both makers' lines must then
    // hold. A promotion of 35.5 replaces 39.90 and gives 3550 cents; a validity that is not set is
    // written as 000, not as blanks.
    struct Caso {
        const char* nome;
        std::function<void(ProdutoBalancaNFe&)> ajuste;
        std::string cad, toledo;  // the line's fields after the identifier
    } casos[] = {
        {"promotion above 0", [](ProdutoBalancaNFe& p) { p.promocao = 35.5; }, "PQUEIJO MINAS          0003550007",
         "003550007"},
        {"thousands", [](ProdutoBalancaNFe& p) { p.valor = 1234.56; }, "PQUEIJO MINAS          0123456007",
         "123456007"},
        {"no price", [](ProdutoBalancaNFe& p) { p.valor = 0; }, "PQUEIJO MINAS          0000000007", "000000007"},
        {"no validity", [](ProdutoBalancaNFe& p) { p.validade.reset(); }, "PQUEIJO MINAS          0003990000",
         "003990000"},
        {"unit, long description cut",
         [](ProdutoBalancaNFe& p) {
             p.tipo = "U";
             p.descricao = "REQUEIJÃO CREMOSO DE CORTE 500G";
         },
         "UREQUEIJÃO CREMOSO DE C0003990007", "003990007"},
    };
    for (const auto& c : casos) {
        ProdutoBalancaNFe p = QueijoMinas();
        c.ajuste(p);
        EXPECT_EQ(nfeprogram::LinhaCadTxt(p, id).substr(6), c.cad) << c.nome;
        EXPECT_EQ(nfeprogram::LinhaTxItens(p, id).substr(11, 9), c.toledo) << c.nome;
    }
    ProdutoBalancaNFe u = QueijoMinas();
    u.tipo = "U";
    u.descricao = "REQUEIJÃO CREMOSO DE CORTE 500G";
    EXPECT_EQ(nfeprogram::LinhaTxItens(u, id).substr(4, 1), "1");
    // The description starts at 11 + 9 = 20. It is 25 characters long but 26 bytes, since Ã takes
    // two in UTF-8, so the cut must count characters and not bytes.
    EXPECT_EQ(nfeprogram::LinhaTxItens(u, id).substr(20, 26), "REQUEIJÃO CREMOSO DE CORT") << "25 characters";
    // By bar code; a longer one is written whole.
    u.codigoBarra = "2025";
    EXPECT_EQ(nfeprogram::IdentificadorBalancaNFe(u, true), "002025");
    u.codigoBarra = "7891234567895";
    EXPECT_EQ(nfeprogram::IdentificadorBalancaNFe(u, true), "7891234567895");
}

class GeraBalancaBanco : public ::testing::Test {
protected:
    void Sql(const std::string& sql) { nfeprogram::testing::ExecutaSql(tdb_.Db(), sql); }
    // Seeds two products that must be written and two that must not. Product 25 fills every field;
    // product 26 leaves validity, shortcut key and recipe null, to show how the files write
    // missing values.
    void Semeia() {
        // Load type 0 makes the files identify products by code; the test later sets 1 to switch
        // to bar codes.
        Sql("UPDATE OR INSERT INTO EMPRESA (COD_EMP, RAZAO_EMP, TIPO_CARGA_BALANCA) VALUES (1, 'MERCADO', 0) "
            "MATCHING (COD_EMP)");
        Sql("INSERT INTO SETOR_BALANCA (COD_SET, NOME_SET) VALUES (3, 'FRIOS')");
        Sql("INSERT INTO SETOR_BALANCA (COD_SET, NOME_SET) VALUES (4, 'PADARIA')");
        Sql("INSERT INTO RECEITAS (COD_RECEITA, INGREDIENTES) VALUES (5, 'LEITE, SAL E COALHO')");
        Sql("INSERT INTO PRODUTO (COD_PRO, DESC_CUPOM, PRODUTO_PESADO_PRO, COD_SETOR, VALOR_PRO, PROMOCAO_PRO, "
            "DIAS_VALIDADE_PRO, TECLA_ATALHO_PRO, INDICE_RECEITA_PRO, CODIGO_BARRA_PRO) VALUES "
            "(25, 'QUEIJO MINAS', 'P', 3, 39.90, 0, 7, 12, 5, '7891234567895')");
        // The promotion of 0.50 is above zero, so it wins over the price of 0.75 and 50 cents are
        // expected.
        Sql("INSERT INTO PRODUTO (COD_PRO, DESC_CUPOM, PRODUTO_PESADO_PRO, COD_SETOR, VALOR_PRO, PROMOCAO_PRO, "
            "CODIGO_BARRA_PRO) VALUES (26, 'PÃO FRANCÊS', 'U', 4, 0.75, 0.5, '26')");
        // No sector, not sold by the scale: left out.
        Sql("INSERT INTO PRODUTO (COD_PRO, DESC_CUPOM, PRODUTO_PESADO_PRO, COD_SETOR, VALOR_PRO) VALUES "
            "(27, 'SEM SETOR', 'P', 99, 1)");
        // Sector 3 exists, so only the type N can keep this product out.
        Sql("INSERT INTO PRODUTO (COD_PRO, DESC_CUPOM, PRODUTO_PESADO_PRO, COD_SETOR, VALOR_PRO) VALUES "
            "(28, 'LATA', 'N', 3, 1)");
    }
    // Runs the generator for company 1 into the shared temporary folder and returns the paths
    // written. Notices go to avisos when given and are dropped otherwise.
    std::vector<std::string> Gera(nfeprogram::MarcaBalancaNFe marca, std::vector<std::string>* avisos = nullptr) {
        return nfeprogram::GeraArquivosBalancaNFe(tdb_.Db(), 1, marca, dir_.Path(), [&](const std::string& m) {
            if (avisos) avisos->push_back(m);
        });
    }
    db::testing::TempDatabase tdb_{false};
    sys::TempFolder dir_{"balanca"};
};

// The steps share one database and one folder, so their order counts: the empty case must run
// before Semeia, and each later load overwrites the files of the one before.
TEST_F(GeraBalancaBanco, FilesOfBothMakersByteForByte) {
    // No product of the scales: no file.
    EXPECT_TRUE(Gera(nfeprogram::MarcaBalancaNFe::Filizola).empty());
    EXPECT_TRUE(fs::is_empty(dir_.Path()));
    Semeia();
    { std::ofstream(dir_.File("cadtxt.txt")) << "an older load that is replaced\r\n"; }
    EXPECT_EQ(Gera(nfeprogram::MarcaBalancaNFe::Filizola).size(), 3u);
    // In Windows-1252 each accented letter is one byte, so the name is 11 bytes long: 11 blanks
    // fill Filizola's 22 columns and 14 fill Toledo's 25.
    const std::string pao = std::string("P\xc3O FRANC") + "\xca" + "S";  // Windows-1252
    EXPECT_EQ(Le(dir_.File("cadtxt.txt")),
              kQueijoFilizola + "\r\n" + "000026U" + pao + std::string(11, ' ') + "0000050000\r\n");
    EXPECT_EQ(Le(dir_.File("setortxt.txt")), "FRIOS       0000250000012\r\nPADARIA     0000260000000\r\n");
    EXPECT_EQ(Le(dir_.File("rec_ass.txt")), "FRIOS       000025000005LEITE, SAL E COALHO@\r\n")
        << "only the product with ingredients";
    EXPECT_EQ(Gera(nfeprogram::MarcaBalancaNFe::Toledo), std::vector<std::string>{dir_.File("txitens.txt")});
    EXPECT_EQ(Le(dir_.File("txitens.txt")), kQueijoToledo + "\r\n" + "0401" "1" "000026" "000050" "000" + pao +
                                                std::string(14 + 275, ' ') + "\r\n");

    // By bar code: Filizola warns of the long one and writes it whole.
    Sql("UPDATE EMPRESA SET TIPO_CARGA_BALANCA = 1 WHERE COD_EMP = 1");
    std::vector<std::string> avisos;
    // Only product 25 draws a notice: its 13 digits exceed six, while the bar code 26 pads to
    // 000026 and leaves that product's lines as they were.
    Gera(nfeprogram::MarcaBalancaNFe::Filizola, &avisos);
    EXPECT_EQ(avisos, std::vector<std::string>{"Verifique o Código de Barras do produto 25"});
    EXPECT_EQ(Le(dir_.File("cadtxt.txt")).substr(0, 14), "7891234567895P");
    EXPECT_EQ(Le(dir_.File("setortxt.txt")), "FRIOS       78912345678950000012\r\nPADARIA     0000260000000\r\n");

    // A folder that is not there, or none.
    EXPECT_THROW(nfeprogram::GeraArquivosBalancaNFe(tdb_.Db(), 1, nfeprogram::MarcaBalancaNFe::Toledo,
                                                    dir_.File("nao/existe"), {}),
                 std::exception);
    // A folder name made of blanks counts as none.
    EXPECT_THROW(nfeprogram::GeraArquivosBalancaNFe(tdb_.Db(), 1, nfeprogram::MarcaBalancaNFe::Toledo, "  ", {}),
                 std::exception);
}

// Opened by name through the program's real start-up on the demo station.
class GeraBalancaPrograma : public nfeprogram::testing::ProgramaNFeTest {
protected:
    sys::TempFolder saida_{"balanca"};
};

TEST_F(GeraBalancaPrograma, TheFormWritesTheChosenMakersFilesAndKeepsTheFolder) {
    // Written before the program starts, because the form is expected to open with this folder
    // already filled in.
    sys::TIniFile(home_.File("dovuzazodav.ini")).WriteString("configuracaolocal", "caminhobalanca", saida_.Path());
    const std::string token = common::CriaTokenEntrada(home_.Path(), "ADM");
    std::vector<std::string> avisos;
    // Registered before Roda, since the body runs inside it, once the note form opens as a modal.
    // The form under test is then created and driven from there.
    OnNextModal([&](ui::Form& nota) {
        ASSERT_NE(dynamic_cast<nfeprogram::TFrmNotaFiscal*>(&nota), nullptr);
        pdb::Database& banco = nfeprogram::DM()->IBDatabase();
        using nfeprogram::testing::ExecutaSql;
        ExecutaSql(banco, "UPDATE EMPRESA SET TIPO_CARGA_BALANCA = 0 WHERE COD_EMP = 1");
        ExecutaSql(banco, "UPDATE OR INSERT INTO SETOR_BALANCA (COD_SET, NOME_SET) VALUES (3, 'FRIOS') MATCHING (COD_SET)");
        ExecutaSql(banco, "UPDATE OR INSERT INTO PRODUTO (COD_PRO, DESC_CUPOM, PRODUTO_PESADO_PRO, COD_SETOR, VALOR_PRO, "
                          "DIAS_VALIDADE_PRO) VALUES (9025, 'QUEIJO MINAS', 'P', 3, 39.90, 7) MATCHING (COD_PRO)");
        ASSERT_TRUE(nfeprogram::FormNFeRegistrado("TFrmGeraBalanca"));
        auto* f = dynamic_cast<nfeprogram::TFrmGeraBalanca*>(
            nfeprogram::CriaFormNFe("TFrmGeraBalanca", "Gera Arquivos Balança", 0));
        ASSERT_NE(f, nullptr);
        f->Show();
        ProcessEvents();
        EXPECT_EQ(f->Caption(), "Gera Arquivos Balança");
        EXPECT_EQ(f->ComboBalanca->Text(), "FILIZOLA");
        EXPECT_EQ(f->DirBalanca->Text(), saida_.Path());
        EXPECT_TRUE(f->ImageFilizola->Visible());
        f->ComboBalanca->SetItemIndex(1);
        // The test calls the change handler itself after setting the index; the maker's picture is
        // checked after that call.
        f->ComboBalancaChange();
        EXPECT_TRUE(f->ImageToledo->Visible());
        EXPECT_FALSE(f->ImageFilizola->Visible());
        SavePng(*f, Png("gera_balanca.png"));
        // The handler must be in place before BtnOK is clicked, because the closing dialog is
        // modal and would otherwise have nobody to answer it.
        OnNextModal([&](ui::Form& d) {
            auto& dlg = dynamic_cast<common::TfrmDialog&>(d);
            avisos.push_back(dlg.Men->Caption());
            dlg.Sim->Click();
        });
        f->BtnOK->Click();
        const std::string itens = Le(saida_.File("txitens.txt"));
        // Searched for rather than compared whole, as the demo station may hold other products for
        // the scale. The 12-character name needs 13 blanks to reach 25 columns.
        EXPECT_NE(itens.find(std::string("03") + "01" + "0" + "009025" + "003990" + "007" + "QUEIJO MINAS" +
                             std::string(13 + 275, ' ') + "\r\n"),
                  std::string::npos);
        EXPECT_FALSE(fs::exists(saida_.File("cadtxt.txt")));
        // Escape closes; the folder goes back to the INI file.
        f->DirBalanca->SetText(saida_.File("outra"));
        Focus(*f->DirBalanca);
        PressKey(ui::VK_ESCAPE);
        ProcessEvents();
        // A fresh TIniFile reads back what the form stored. The folder "outra" was never created,
        // so the path is kept as typed.
        EXPECT_EQ(sys::TIniFile(home_.File("dovuzazodav.ini")).ReadString("configuracaolocal", "caminhobalanca"),
                  saida_.File("outra"));
        nota.Close();
    });
    EXPECT_EQ(Roda({"ADM", token, "1"}), 0);
    // Checked after the run has ended: exactly one dialog was shown, the one that reports the end
    // of the load.
    EXPECT_EQ(avisos, std::vector<std::string>{"processo concluido"});
}

}  // namespace
