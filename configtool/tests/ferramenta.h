#pragma once
// A configuration-tool station for the tests: the station folder as the
// installation leaves it (catalogue, keys, settings, the virtual printer), a
// database made from db/ named as the server's, and the program's own start.
#include "configtool/programa.h"

#include <common/conta_banco.h>
#include <common/dialog.h>
#include <db/testing/temp_database.h>
#include <devices/ecf/component/ecf.h>
#include <devices/ecf/emulated/ecfvirtual.h>
#include <fiscal/paf/aac.h>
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
#include <string>
#include <vector>

namespace configtool::testing {

namespace sys = platform::sys;
namespace ui = platform::ui;

inline constexpr const char* kChaveParametros = "4711";

// The point of sale's reading of [OUTROS] STRING: each character XORed with
// the key's, one equal to its key character kept.
inline std::string Descriptografa(const std::string& texto, const std::string& chave) {
    std::string r = texto;
    for (std::size_t i = 0; i < r.size(); ++i) {
        const char k = chave[i % chave.size()];
        if (r[i] != k) r[i] = static_cast<char>(r[i] ^ k);
    }
    return r;
}

// A station's folder as the installation leaves it for the tool.
inline void PreparaEstacao(const sys::TempFolder& home, const std::string& banco, std::string& publica) {
    sqlite3* s = nullptr;
    ASSERT_EQ(sqlite3_open(home.File("dadosconfig.s3db").c_str(), &s), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(s,
                           "create table impressoras (codigo integer, marca text);"
                           "create table impressoras_modelo (codigo integer, codigo_impressora integer, modelo text, "
                           "nacional text);"
                           "create table cniee (marca text, modelo text, versao text, tipo text, marcadesc text, "
                           "modelodesc text, versaosb text);"
                           "insert into impressoras values (1, 'NAO FISCAL'), (2, 'ECF VIRTUAL');"
                           "insert into impressoras_modelo values (1, 1, 'GENERICA', 'N'), (2, 2, 'ORVI VIRTUAL', 'N');",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(s);
    fiscal::paf::TOrviPAFChaves chaves;
    chaves.ChaveAAC = "ChaveDaFerramentaTeste";
    fiscal::paf::TOrviEAD ead;
    ead.GerarChaves(publica, chaves.ChavePrivadaPadrao);
    fiscal::paf::GravarChavesPAF(chaves, home.File("paf_chaves.ini"));
    std::ofstream(home.File("MVVelkasto.exe"), std::ios::binary) << "programa";
    sys::TIniFile paf(home.File("PafEcf.ini"));
    paf.WriteString("CONFIGURADOR", "BANCO_SERVIDOR", banco);
    paf.WriteString("SOFTWARE_HOUSE", "RAZAO_SOCIAL", "SOFTWARE DE TESTE");
    paf.WriteString("SOFTWARE_HOUSE", "CNPJ", "11222333000181");
    paf.WriteString("SOFTWARE_HOUSE", "LAUDO", "ABC1234");
    paf.WriteString("ConfiguracaoLocal", "ChaveQueFica", "mantida");
    sys::TIniFile(home.File("dovuzazodav.ini")).WriteString("ConfiguracaoLocal", "CHAVE_PARAMETROS", kChaveParametros);
    estacao::GravaSenhaAdmin(home.Path(), 1, "admin-teste");
    // The virtual printer of the station with 18 % ICMS and 5 % ISS programmed.
    devices::ecf::TOrviECFVirtual v;
    v.SetNomeArqINI(home.File("orviecf001.ini"));
    devices::ecf::TOrviECF e;
    e.SetECFVirtual(&v);
    e.SetModelo(devices::ecf::TOrviECFModelo::ecfECFVirtual);
    e.Device().SetPorta(home.File("ArquivoECF.txt"));
    e.Ativar();
    e.ProgramaAliquota(18, 'T');
    e.ProgramaAliquota(5, 'S');
    e.Desativar();
    e.SetECFVirtual(nullptr);
}

class Ferramenta : public ui::testing::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        setenv("MV_HOME", home.Path().c_str(), 1);
        PreparaEstacao(home, tdb.Path(), publica);
        ASSERT_FALSE(programa.Start({}));  // the program's own start: its window
        f = programa.Janela();
        ASSERT_NE(f, nullptr);
        f->Show();
    }
    void TearDown() override {
        programa.Stop();
        unsetenv("MV_HOME");
        UiTest::TearDown();
    }
    // The next message box: its text and title kept, answered yes or no.
    void Caixa(bool sim = true) {
        OnNextModal([this, sim](ui::Form& m) {
            auto& d = dynamic_cast<common::TfrmDialog&>(m);
            caixas.push_back(d.Men->Caption() + "|" + d.Caption());
            if (sim) d.SimClick();
            else d.Close();
        });
    }
    std::string Um(const std::string& sql) { return platform::db::QueryString(tdb.Db(), sql); }
    void Sql(const std::string& sql) {
        platform::db::Database& db = tdb.Db();
        platform::db::TransactionScope scope(db.DefaultTransaction());
        platform::db::Query q(db);
        q.SetSQL(sql);
        q.ExecSQL();
        scope.Commit();
    }
    // Page 0 to page 1, connected to the database.
    void Conecta() {
        f->edtSenha->SetText("admin-teste");
        f->sSpeedButton1->Click();
        ASSERT_EQ(f->Paginas->ActivePage(), f->ConfigServidor);
        f->edtNomeServidor->SetText(".");
        f->btnConectar->Click();
        ASSERT_TRUE(f->pnlEmpresa->Visible());
        ASSERT_GE(f->edtEmpresa->Items().Count(), 1);
        f->edtEmpresa->SetItemIndex(0);
    }
    // Page 1 to page 2 with register `caixa`.
    void GravaCaixa(const std::string& caixa) {
        Focus(*f->edtNumCaixa);
        Type(caixa);
        f->btnGravaCaixa->Click();
        ASSERT_EQ(f->Paginas->ActivePage(), f->SelImpressora);
    }
    void Marca(const std::string& marca) {
        for (int i = 0; i < f->edtMarcas->Items().Count(); ++i)
            if (f->edtMarcas->Items()[i] == marca) f->edtMarcas->SetItemIndex(i);
        ASSERT_EQ(f->edtMarcas->Text(), marca);
        f->edtMarcas->OnChange(*f->edtMarcas);  // what the user's pick fires
        ASSERT_GE(f->edtModelo->Items().Count(), 1);
        f->edtModelo->SetItemIndex(0);
    }
    std::string Caixa7(const std::string& coluna) {
        return Um("SELECT " + coluna + " FROM CAIXA WHERE COD_EMP = 1 AND COD_CAI = 7");
    }
    db::testing::TempDatabase tdb;
    sys::TempFolder home{"cfgtool-home"};
    std::string publica;
    Programa programa;
    TfrmPrincipal* f = nullptr;
    std::vector<std::string> caixas;
};

}  // namespace configtool::testing
