/*
 * Builds a complete shop station in two temporary folders and runs the program's own start-up
 * against it, so that tests can work with the real forms and database. SetUp prepares the folders,
 * the environment and the data modules. Entra then answers the sign-in dialogs and creates the
 * objects that need a signed-in user, so a test calls it before opening forms. IniciaSimulador is
 * a separate step for tests that need the tax service. The program reaches the data modules
 * through global pointers, which TearDown clears before it destroys what they point to.
 */
#pragma once
// The shop-day fixture: the station scripts/demo makes (MvDemoStation's
// database and INI files), the objects RunMirvanel makes before the login,
// and the tax-service simulator the demo starts beside the station.
#include <backoffice/company_form.h>
#include <backoffice/dm.h>
#include <backoffice/login_form.h>
#include <backoffice/menu_registry.h>
#include <backoffice/nfe_setup.h>
#include <backoffice/products/produto_regras.h>
#include <backoffice/session.h>
#include <backoffice/startup.h>

#include <common/register_forms.h>
#include <db/demo_station.h>
#include <fiscal/nfe/tests/schemafolder.h>
#include <platform/db/query.h>
#include <platform/sys/currency.h>
#include <platform/sys/datetime.h>
#include <platform/sys/paths.h>
#include <platform/ui/messages.h>
#include <platform/ui/testing/uitest.h>
#include <platform/net/tests/free_port.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <csignal>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

// POSIX leaves this declaration to the program. It is handed to posix_spawn so that the simulator
// inherits the MV_ variables set in SetUp.
extern char** environ;

namespace backoffice::testing {

// The keys a test needs to find the saved purchase again; codEnt stays 0 until the header is
// inserted.
struct Compra {
    int codEnt = 0, local = 0, cfop = 0;
};
// In dia_loja_compra.cpp: the purchase entry's header and one item, as the form saves them.
Compra CompraDoFornecedor(platform::db::Database& banco, int codPro, int quant, platform::sys::Currency unit);

namespace fs = std::filesystem;
namespace pr = backoffice::products;
using platform::sys::Currency;

inline Currency C(const char* s) { return Currency::FromString(s); }

class DiaDaLoja : public platform::ui::testing::UiTest {
protected:
    // The order matters: the environment and the station come first, then the working folder, then
    // the data modules. File names are appended straight to Path(), which therefore has to end in
    // a separator.
    void SetUp() override {
        UiTest::SetUp();
        ::setenv("MV_HOME", home_.Path().c_str(), 1);
        ::setenv("MV_DATA", data_.Path().c_str(), 1);
        ::setenv("MV_SECRETS_KEY", (data_.Path() + "segredos.key").c_str(), 1);
        station_ = db::PrepareDemoStation(home_.Path(), data_.Path());
        // scripts/demo copies the report templates into the station.
        if (const char* fonte = std::getenv("MV_SOURCE_DIR"))
            for (const auto& e : fs::directory_iterator(fs::path(fonte) / "Report"))
                if (e.path().extension() == ".rpt")
                    fs::copy_file(e.path(), fs::path(home_.Path()) / "Report" / e.path().filename(),
                                  fs::copy_options::overwrite_existing);
        // scripts/demo starts the programs in the station's folder.
        anterior_ = fs::current_path();
        fs::current_path(home_.Path());
        // What RunMirvanel makes before the login.
        backoffice::RegistraFormsBackoffice();
        dm_ = std::make_unique<backoffice::TDM>();
        backoffice::SetDM(dm_.get());
        dm_->Aviso = [](const std::string& m) { platform::ui::ShowMessage(m); };
        // Built on *dm_, so it must be created after dm_ and destroyed before it.
        fiscal_ = std::make_unique<backoffice::TDMFiscal>(*dm_);
        backoffice::SetDMFiscal(fiscal_.get());
        // The callback captures this fixture, so TearDown replaces it with an empty one before dm_
        // goes away.
        common::DefineVerificaAcesso([this](std::string_view f, std::string_view t) { return dm_->Acesso(f, t); });
    }
    // Undoes SetUp in reverse: dependent objects go before dm_, and each global pointer is cleared
    // before its object is freed.
    void TearDown() override {
        objetos_.reset();
        common::DefineVerificaAcesso({});
        backoffice::SetDMFiscal(nullptr);
        fiscal_.reset();
        backoffice::SetDM(nullptr);
        dm_.reset();
        // waitpid reaps the child and holds the test until the simulator has really ended, so it
        // no longer uses the folders when they are destroyed. The check also matters because kill
        // with pid 0 would signal the test's own process group.
        if (simulador_ > 0) {
            ::kill(simulador_, SIGTERM);
            int st = 0;
            ::waitpid(simulador_, &st, 0);
        }
        for (const char* v : {"MV_HOME", "MV_DATA", "MV_SECRETS_KEY"}) ::unsetenv(v);
        if (!anterior_.empty()) fs::current_path(anterior_);
        UiTest::TearDown();
    }
    // The simulator as scripts/demo starts it; false without the schema package.
    bool IniciaSimulador() {
        const std::string schemas = ::fiscal::nfe::testing::NewestSchemaFolder();
        // A missing schema package records no test failure, so the caller can tell it from a
        // failed start and skip.
        if (schemas.empty()) return false;
        const std::string exe = MV_SIMULADOR_SEFAZ_EXE, home = home_.Path();
        const std::string log = home + "simulador.log";
        posix_spawn_file_actions_t acoes;
        posix_spawn_file_actions_init(&acoes);
        // File actions run in the order they are added: standard output is opened on the log
        // first, then standard error is duplicated from it.
        posix_spawn_file_actions_addopen(&acoes, 1, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        posix_spawn_file_actions_adddup2(&acoes, 1, 2);
        std::vector<std::string> args = {exe, "--home", home, "--schemas", schemas, "--porta",
                                         std::to_string(platform::net::testing::FreeLoopbackPort())};
        // These pointers refer to the strings in args, so args must not change or go out of scope
        // before the spawn. The closing null marks the end of the list.
        std::vector<char*> argv;
        for (auto& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        const int rc = posix_spawn(&simulador_, exe.c_str(), &acoes, nullptr, argv.data(), environ);
        posix_spawn_file_actions_destroy(&acoes);
        if (rc != 0) {
            // The pid is unspecified after a failed spawn; 0 keeps TearDown from signalling an
            // unrelated process.
            simulador_ = 0;
            ADD_FAILURE() << "the simulator did not start";
            return false;
        }
        // The configuration file serves as the ready signal, polled for at most 200 x 50 ms = 10
        // seconds.
        for (int i = 0; i < 200 && !fs::exists(home + "NFeConfig.ini"); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        EXPECT_TRUE(fs::exists(home + "NFeConfig.ini")) << "the simulator wrote no NFeConfig.ini; see " << log;
        return fs::exists(home + "NFeConfig.ini");
    }
    // The start-up's sign-in as a user answers it: ADM's password in the
    // login, Entrar in the company choice (which sets up the NF-e component).
    void Entra() {
        // Each handler must be registered before the action that opens its dialog: this one before
        // CriaDataModule, the company choice before Return is pressed. Both run inside that call,
        // so capturing by reference holds.
        OnNextModal([&](platform::ui::Form& m) {
            auto& login = dynamic_cast<backoffice::TFrmSenha&>(m);
            EXPECT_EQ(login.Edtusu->Text(), "ADM");
            Focus(*login.Edtsenha);
            Type(db::kDemoAdminPassword);
            OnNextModal([&](platform::ui::Form& c) {
                auto& escolha = dynamic_cast<backoffice::TFrmSelEmp&>(c);
                EXPECT_EQ(escolha.DBGrid1->CellText(0, 0), "MERCADO DEMONSTRAÇÃO LTDA");
                escolha.BtnOk->Click();
            });
            PressKey(platform::ui::VK_RETURN);
        });
        // ASSERT only leaves this function, so callers wrap Entra in ASSERT_NO_FATAL_FAILURE to
        // stop the test too.
        ASSERT_EQ(backoffice::CriaDataModule(*dm_), backoffice::Partida::Ok) << "step: sign-in and company choice";
        ASSERT_EQ(dm_->sessao.CodEmp, 1);
        objetos_ = std::make_unique<backoffice::ObjetosDaPartida>(backoffice::CriaObjetosDaPartida());
    }
    std::string Um(const std::string& sql) {
        auto& t = dm_->IBDatabase().DefaultTransaction();
        if (t.InTransaction()) t.Commit();
        platform::db::Query q(dm_->IBDatabase());
        q.SetSQL(sql);
        q.Open();
        std::string v = q.Eof() ? "<none>" : (q.Fields(0).IsNull() ? "<null>" : q.Fields(0).AsString());
        q.Close();
        t.Commit();
        return v;
    }
    std::string Estoque(int codPro) {
        return Um("SELECT SUM(ESTOQUE) FROM ESTOQUE WHERE COD_EMP = 1 AND COD_PRO = " + std::to_string(codPro));
    }
    // The values the product register's fields hold for a new product once
    // the user typed name, prices and the codes the demo's registers offer.
    common::Valores NovoProduto() {
        // Values are text as typed, hence the decimal comma in "18,90". The tax codes come from
        // company 1's parameters through Um, which commits the open transaction.
        common::Valores v;
        v["NOME_PRO"] = v["DESC_CUPOM"] = "CAFE TORRADO E MOIDO 500G";
        v["VALOR_PRO"] = "18,90";
        v["PRECO_CUSTO"] = "11,00";
        v["CODIGO_BARRA_PRO"] = "7891234567895";
        v["COD_SEC"] = v["COD_LAB"] = v["CODIGO_SETOR_ESTOQUE"] = "1";
        v["CODIGO_UNIDADE_ENTRADA"] = v["CODIGO_UNIDADE_SAIDA"] = "1";
        v["QUANT_UNIDADE_ENTRADA"] = "1";
        v["ICMS_CONT_EST"] = v["ICMS_CF_EST"] = v["ICMS_CONT_FORA"] = v["ICMS_CF_FORA"] =
            Um("SELECT PADROES_ICMS_D FROM PARAMETROS WHERE COD_EMP = 1");
        v["CFOP_VENDAS_CONT_EST"] = v["CFOP_VENDAS_CF_EST"] = Um("SELECT PADROES_CFOP_D FROM PARAMETROS WHERE COD_EMP = 1");
        v["CFOP_VENDAS_CONT_FORA"] = v["CFOP_VENDAS_CF_FORA"] =
            Um("SELECT PADROES_CFOP_F FROM PARAMETROS WHERE COD_EMP = 1");
        v["CST_CONT_EST"] = v["CST_CF_EST"] = v["CST_CONT_FORA"] = v["CST_CF_FORA"] = "000";
        v["CSOSN"] = "102";
        v["ORIG"] = "0";
        v["COD_NCM"] = "09012100";
        v["ATIVO_PRO"] = v["CONTROLA_ESTOQUE_PRO"] = "S";
        v["PRODUTO_PESADO_PRO"] = "N";
        // A date mask with no digits typed, meaning no expiry date.
        v["DATA_VALIDADE"] = "  /  /    ";
        return v;
    }

    // Members are destroyed in reverse order, so the folders declared first outlive the data
    // modules that use them.
    platform::sys::TempFolder home_{"mvdiahome"}, data_{"mvdiadata"};
    db::DemoStation station_;
    std::unique_ptr<backoffice::TDM> dm_;
    std::unique_ptr<backoffice::TDMFiscal> fiscal_;
    std::unique_ptr<backoffice::ObjetosDaPartida> objetos_;
    // 0 means that no simulator is running.
    pid_t simulador_ = 0;
    // Stays empty until SetUp has saved the folder, and TearDown then leaves the working folder
    // alone.
    fs::path anterior_;
};

}  // namespace backoffice::testing
