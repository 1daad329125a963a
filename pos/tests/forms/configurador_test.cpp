// The station configurator through the program's start: a station folder
// without config_paf.mvpdv, a database made from db/ named as the server's,
// the printer catalogue and the non-fiscal printer writing to ArquivoECF.txt.
#include "pos/config/configurador.h"
#include "pos/demo_aux.h"
#include "pos/forms/main_form.h"
#include "pos/forms/configurador.h"
#include "pos/startup.h"

#include <common/dialog.h>
#include <db/demo_station.h>
#include <db/testing/temp_database.h>
#include <fiscal/paf/chaves.h>
#include <fiscal/paf/ead.h>

#include <platform/db/lookup.h>
#include <platform/db/query.h>
#include <platform/db/transaction.h>
#include <platform/sys/ini.h>
#include <platform/sys/paths.h>
#include <platform/ui/testing/uitest.h>

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cstdlib>
#include <fstream>
#include <vector>

namespace pos {
namespace {

namespace sys = platform::sys;
namespace ui = platform::ui;

// An unset or empty MV_POS_PNG_DIR falls back to `pasta`. The delimiter is added only to the
// variable's value, so `pasta.Path()` has to end in one already for the picture to land inside the
// folder.
std::string Png(const sys::TempFolder& pasta, const std::string& nome) {
    const char* dir = std::getenv("MV_POS_PNG_DIR");
    return (dir && *dir ? sys::IncludeTrailingPathDelimiter(dir) : pasta.Path()) + nome;
}

// The database and the two folders are members, so they exist before SetUp writes into them and
// are still there when TearDown unsets the variables that point at them.
class ConfiguradorPartida : public ui::testing::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        // RunMVNFCe gets nothing but a program name in argv, so the folders reach it through the
        // environment. The last argument, 1, replaces a value the shell may already have set.
        setenv("MV_HOME", home.Path().c_str(), 1);
        setenv("MV_DATA", dados.Path().c_str(), 1);
        sqlite3* s = nullptr;
        ASSERT_EQ(sqlite3_open(home.File("dadosconfig.s3db").c_str(), &s), SQLITE_OK);
        // sqlite3_exec runs the statements in turn and stops at the first that fails, so one check
        // covers them all. The single brand row is what the test later counts in edtMarcas.
        ASSERT_EQ(sqlite3_exec(s,
                               "create table impressoras (codigo integer, marca text);"
                               "create table impressoras_modelo (codigo integer, codigo_impressora integer, modelo text, "
                               "nacional text);"
                               "create table cniee (marca text, modelo text, versao text, tipo text, marcadesc text, "
                               "modelodesc text, versaosb text);"
                               "insert into impressoras values (1, 'NAO FISCAL');"
                               "insert into impressoras_modelo values (1, 1, 'GENERICA', 'N');",
                               nullptr, nullptr, nullptr),
                  SQLITE_OK);
        sqlite3_close(s);
        fiscal::paf::TOrviPAFChaves chaves;
        chaves.ChaveAAC = "ChaveDoConfiguradorTeste";
        fiscal::paf::TOrviEAD ead;
        std::string publica;
        // Fills in the private key held by `chaves`, so it must come before GravarChavesPAF writes
        // that structure to the file.
        ead.GerarChaves(publica, chaves.ChavePrivadaPadrao);
        fiscal::paf::GravarChavesPAF(chaves, home.File("paf_chaves.ini"));
        std::ofstream(home.File("MVPDV.exe"), std::ios::binary) << "programa";
        // Each temporary TIniFile adds one key to the same PafEcf.ini. The database path given
        // here is the one expected back at the end, in CaminhoBanco.
        sys::TIniFile(home.File("PafEcf.ini")).WriteString("CONFIGURADOR", "BANCO_SERVIDOR", tdb.Path());
        sys::TIniFile(home.File("PafEcf.ini")).WriteString("SOFTWARE_HOUSE", "RAZAO_SOCIAL", "SOFTWARE DE TESTE");
        sys::TIniFile(home.File("PafEcf.ini")).WriteString("SOFTWARE_HOUSE", "CNPJ", "11222333000181");
        config::GravaSenhaAdmin(home.Path(), 1, "admin-teste");
    }
    // Environment variables belong to the whole process: left set, they would send later tests to
    // this test's folders.
    void TearDown() override {
        unsetenv("MV_HOME");
        unsetenv("MV_DATA");
        UiTest::TearDown();
    }
    // The Scoped temporary lives until the return expression ends, so each call has its own scope
    // on the default transaction. Values come back as text, which is why numbers are compared with
    // strings such as "3".
    std::string Um(const std::string& sql) {
        return platform::db::QueryString(platform::db::Scoped{tdb.Db().DefaultTransaction()}, sql);
    }
    db::testing::TempDatabase tdb;
    sys::TempFolder home{"cfg-home"}, dados{"cfg-dados"};
};

TEST_F(ConfiguradorPartida, SemArquivoAuxiliarOsPassosConfiguramAEstacao) {
    // An ASSERT inside the modal's handler returns from that lambda only, not from the test. This
    // flag is set on the handler's last line, so it tells whether every step was reached.
    bool percorreu = false;
    std::vector<std::string> caixas;
    // Answers one message box with yes and records it as "message|caption". Call it before the
    // click that opens the box, once per box; a window of another type makes the cast throw.
    const auto caixa = [&] {
        OnNextModal([&](ui::Form& m) {
            auto& d = dynamic_cast<common::TfrmDialog&>(m);
            caixas.push_back(d.Men->Caption() + "|" + d.Caption());
            d.SimClick();
        });
    };
    // Registered before RunMVNFCe is called, because the configurator is shown modally inside that
    // call and the steps can run only from here.
    OnNextModal([&](ui::Form& f) {
        auto& c = dynamic_cast<TfrmPrincipal&>(f);
        // A failed step must not leave the modal loop running.
        struct Fecha {
            ui::Form& f;
            // Runs on every way out of the handler, an ASSERT's early return included. The Visible
            // test skips a form that has already closed.
            ~Fecha() {
                if (f.Visible()) f.Close();
            }
        } fecha{f};
        EXPECT_EQ(c.Caption(), "Configurador MVPDV");
        EXPECT_EQ(c.Paginas->ActivePage(), c.Default);
        SavePng(c, Png(home, "configurador_inicio.png"));

        c.edtSenha->SetText("errada");
        caixa();
        c.sSpeedButton1->Click();
        ASSERT_EQ(caixas.size(), 1u);
        EXPECT_EQ(caixas[0], "Senha de Admin incorreta|MVPDV Configurador");
        EXPECT_EQ(c.Paginas->ActivePage(), c.Default);

        c.edtSenha->SetText("admin-teste");
        c.sSpeedButton1->Click();
        ASSERT_EQ(c.Paginas->ActivePage(), c.ConfigServidor);
        ASSERT_EQ(c.edtMarcas->Items().Count(), 1);
        EXPECT_EQ(c.edtMarcas->Items()[0], "NAO FISCAL");
        // `rfind` with position 0 can match only at the start, so this checks the prefix and
        // leaves whatever follows it uncompared.
        EXPECT_EQ(c.lblComputador->Caption().rfind("Configurando PC :  ", 0), 0u);

        // The "." leaves no host name in the saved path: CaminhoBanco is later read as ":"
        // followed by the database's path.
        c.edtNomeServidor->SetText(".");
        c.btnConectar->Click();
        ASSERT_TRUE(c.pnlEmpresa->Visible());
        EXPECT_FALSE(c.btnConectar->Enabled());
        ASSERT_GE(c.edtEmpresa->Items().Count(), 1);
        // The queries at the end look for COD_EMP = 1, so the first company listed has to be
        // number 1.
        c.edtEmpresa->SetItemIndex(0);
        Focus(*c.edtNumCaixa);
        // Typed key by key into the focused edit, so that its filter sees each character: the "x"
        // is dropped and "7" stays.
        Type("7x");
        EXPECT_EQ(c.edtNumCaixa->Text(), "7");

        std::string nfce;
        // This handler and the next both serve the one click on btnGravaCaixa. They must be in
        // place first, as the click does not return while a modal window is open.
        OnNextModal([&](ui::Form& n) {
            nfce = n.Caption();
            n.Close();
        });
        caixa();  // the non-fiscal printer's legal warning, accepted
        c.btnGravaCaixa->Click();
        EXPECT_EQ(nfce, "Configuração NFCe");
        ASSERT_EQ(c.Paginas->ActivePage(), c.Adicionais);

        c.chkTruncar->SetChecked(true);
        // Index 1 is stored as 3 in CAIXA.CASAS_DECIMAIS, and the box ticked above as "S" in
        // TRUNCAR_CAI; both are checked after the run.
        c.rgCasasQuatidade->SetItemIndex(1);
        caixa();
        c.sSpeedButton4->Click();
        // Three boxes by now: the wrong password, the printer's warning and the saved file. The
        // count is asserted before index 2 is read.
        ASSERT_EQ(caixas.size(), 3u);
        EXPECT_EQ(caixas[2], "Arquivo Gravado com Sucesso em:\nMVPDvGen.txt|MVPDV Configurador");
        percorreu = true;
    });
    char nome[] = "MVNFCe";
    char* argv[] = {nome, nullptr};
    EXPECT_EQ(RunMVNFCe(1, argv), 0);
    // The checks below read what the steps wrote, so the test stops here if they were cut short.
    ASSERT_TRUE(percorreu);
    EXPECT_TRUE(sys::FileExists(home.File("config_paf.mvpdv")));
    EXPECT_TRUE(sys::FileExists(home.File("MVPDvGen.txt")));
    // The register typed as 7 is named with its number padded to three digits.
    EXPECT_EQ(Um("SELECT DESC_CAI FROM CAIXA WHERE COD_EMP = 1 AND COD_CAI = 7"), "CAIXA 007");
    EXPECT_EQ(Um("SELECT CASAS_DECIMAIS FROM CAIXA WHERE COD_EMP = 1 AND COD_CAI = 7"), "3");
    EXPECT_EQ(Um("SELECT TRUNCAR_CAI FROM CAIXA WHERE COD_EMP = 1 AND COD_CAI = 7"), "S");
    EXPECT_EQ(Um("SELECT COUNT(*) FROM INDICE_ECF WHERE COD_EMP = 1 AND COD_CAI = 7"), "16");
    EXPECT_EQ(sys::TIniFile(home.File("dovuzazodav.ini")).ReadString("ConfiguracaoLocal", "CaminhoBanco"),
              ":" + tdb.Path());
    EXPECT_EQ(sys::TIniFile(home.File("PafEcf.ini")).ReadString("ConfiguracaoLocal", "Caixa"), "7");
}

// On the demo station the main form's options open the configurator, which
// its set-up made usable: the catalogue, the password and the local database.
class ConfiguradorNaEstacaoDemo : public ui::testing::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        setenv("MV_HOME", home.Path().c_str(), 1);
        setenv("MV_DATA", dados.Path().c_str(), 1);
    }
    void TearDown() override {
        unsetenv("MV_HOME");
        unsetenv("MV_DATA");
        UiTest::TearDown();
    }
    sys::TempFolder home{"cfg-demo-home"}, dados{"cfg-demo-dados"};
};

TEST_F(ConfiguradorNaEstacaoDemo, OpcoesDoMenuPrincipalAbremOConfigurador) {
    // The station is prepared before `dm` connects, since Conexao is given the same folder.
    db::PrepareDemoStation(home.Path(), dados.Path());
    PreparaArquivoAuxiliarDemo(home.Path());
    PreparaConfiguradorDemo(home.Path());
    // ADM signed in: the row asks its right before the configurator's own password.
    TDM dm;
    dm.Conecta(Conexao(home.Path()));
    dm.sessao.CodEmp = 1;
    dm.sessao.CodUsu = 1;
    TFrmPadraoPafECf principal;
    // Only the data module is handed over; the path from the menu to the configurator has to work
    // with the other two null.
    principal.Liga(&dm, nullptr, nullptr);
    bool aberto = false;
    OnNextModal([&](ui::Form& f) {
        auto& c = dynamic_cast<TfrmPrincipal&>(f);
        // Same guard as in the first test: without it a failed ASSERT would leave the form open
        // and the click on CFG1 waiting.
        struct Fecha {
            ui::Form& f;
            ~Fecha() {
                if (f.Visible()) f.Close();
            }
        } fecha{f};
        // This password comes from the demo's set-up, not from the fixture, so changing it there
        // fails the page check below.
        c.edtSenha->SetText("1234");
        c.sSpeedButton1->Click();
        ASSERT_EQ(c.Paginas->ActivePage(), c.ConfigServidor);
        EXPECT_EQ(c.edtMarcas->Items()[0], "NAO FISCAL");
        c.edtNomeServidor->SetText(".");
        c.btnConectar->Click();
        ASSERT_TRUE(c.pnlEmpresa->Visible());
        EXPECT_GE(c.edtEmpresa->Items().Count(), 1);
        aberto = true;
    });
    principal.CFG1->Click();
    // If no window opened, the handler and all its checks would be skipped without a failure; this
    // catches that.
    EXPECT_TRUE(aberto);
    EXPECT_EQ(principal.CFG1->Caption(), "Configurador da Estação");
}

}  // namespace
}  // namespace pos
