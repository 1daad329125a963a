// The point of sale's door, walked through the program as the demo station
// runs it: every menu row, key, button and hook that opens a function's form,
// with a group that has no grant, then with one right, then as the demo's
// ADM. What opens is counted by route: nothing without its right.
#include "pos/core/direitos.h"
#include "pos/forms/abertura_caixa.h"
#include "pos/forms/login_form.h"
#include "pos/forms/main_form.h"
#include "pos/forms/vendas_caixa.h"
#include "pos/sale/venda.h"
#include "pos/startup.h"

#include <common/dialog.h>
#include <common/table_register.h>

#include <platform/db/lookup.h>
#include <platform/db/query.h>
#include <platform/db/transaction.h>
#include <platform/sys/paths.h>
#include <platform/ui/stdctrls.h>
#include <platform/ui/testing/uitest.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <iostream>
#include <map>
#include <set>

namespace pos {
namespace {

namespace sys = platform::sys;
namespace ui = platform::ui;

class DireitosPDV : public ui::testing::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        setenv("MV_HOME", home.Path().c_str(), 1);
        setenv("MV_DATA", dados.Path().c_str(), 1);
        // Made afresh for each test, never recovered: without forced writes.
        for (const std::string& cmd : {std::string("'") + MV_DEMO_STATION_EXE + "' --home '" + home.Path() +
                                           "' --data '" + dados.Path() + "' --escrita assincrona",
                                       std::string("'") + MV_DEMO_PDV_EXE + "' --home '" + home.Path() + "'"})
            ASSERT_EQ(std::system((cmd + " > /dev/null").c_str()), 0) << cmd;
    }
    void TearDown() override {
        gerenciador::Ambiente() = {};
        unsetenv("MV_HOME");
        unsetenv("MV_DATA");
        UiTest::TearDown();
    }
    static void Executa(Programa& p, const std::string& sql) {
        platform::db::Transaction tr(p.DM->IBDatabaseServer());
        platform::db::TransactionScope scope(tr);
        platform::db::Query q(p.DM->IBDatabaseServer(), tr);
        q.SetSQL(sql);
        q.ExecSQL();
        scope.Commit();
    }
    sys::TempFolder home{"pos-direitos"}, dados{"pos-direitos-dados"};
};

struct Rota {
    std::string via, nome;
    std::string codigo;  // the function's code; "" = open by rule
    std::function<void()> abre;
    bool clicaComoADM = true;  // false: the route's client waits on an outside program; its door is asked alone
};

TEST_F(DireitosPDV, EveryRouteOpensOnlyWhatTheGroupWasGranted) {
    OnNextModal([](ui::Form& f) {
        auto& login = dynamic_cast<TFrmSenha&>(f);
        login.Edtusu->SetText("ADM");
        login.Edtsenha->SetText("1234");
        login.BtnOKClick();
    });
    bool walked = false;
    // The modal hook's state outlives the start-up's step: the program's own entry comes after it.
    std::vector<std::string> abertos;
    bool fim = false;
    std::function<void(TFrmVendasCaixa&)> naTelaDeVendas;
    char nome[] = "MVNFCe";
    char* argv[] = {nome, nullptr};
    const int rc = RunMVNFCe(1, argv, [&](Programa& p) {
        TFrmPadraoPafECf& principal = *p.FrmPadraoPafECf;
        // Every code the routes name is shipped, once.
        for (const FuncaoPDV& f : FuncoesPDV())
            EXPECT_EQ(platform::db::QueryInt(p.DM->IBDatabaseServer(),
                                             std::string("SELECT COUNT(*) FROM FUNCOES WHERE ITEM_MENU = '") + f.codigo + "'"),
                      1)
                << f.codigo;
        // A cashier's group with no grant; the register prints tickets and imports sale files.
        Executa(p, "INSERT INTO GRUPO_USUARIO (COD_GRUPO, NOME_GRUPO, SUPER_GRUPO) VALUES (2, 'CAIXAS', 'N')");
        Executa(p, "INSERT INTO USUARIO (COD_USU, NOME_USU, COD_GRUPO, OPERADOR_CAIXA) VALUES (2, 'CAIXA', 2, 'S')");
        Executa(p, "UPDATE CAIXA SET IMPRIME_FICHA = 'S' WHERE COD_CAI = 1 AND COD_EMP = 1");
        p.DM->config.PastaArqVendas = home.Path();
        // The day opened by ADM, as the demo does.
        OnNextModal([](ui::Form& f) {
            auto& a = dynamic_cast<TFrmAberturaCaixa&>(f);
            a.EdtSuprimento->SetValue(100);
            a.BtnOkClick();
        });
        OnNextModal([](ui::Form& f) { dynamic_cast<common::TfrmDialog&>(f).SimClick(); });
        principal.L001->Click();
        ASSERT_TRUE(p.DM->VerificaCaixaAberto());

        // From here every modal window is counted and closed; message boxes are answered Yes.
        Messages().onUnanswered = [](const ui::MessageRequest& r) { return r.DefaultButton(); };
        ui::Application::SetModalHook([&](ui::Form& f) {
            if (auto* d = dynamic_cast<common::TfrmDialog*>(&f)) {
                d->SimClick();
                return;
            }
            if (auto* v = dynamic_cast<TFrmVendasCaixa*>(&f)) {
                if (fim) {
                    v->Close();  // leaving with Tag 0 ends the program
                    return;
                }
                if (naTelaDeVendas) {
                    auto passo = std::move(naTelaDeVendas);
                    naTelaDeVendas = nullptr;
                    passo(*v);
                    v->SetTag(4);
                    v->Close();
                    return;
                }
                v->SetTag(4);  // back to the main form, not the end
            }
            abertos.push_back(f.Caption());
            f.SetModalResult(ui::mrCancel);
        });

        const auto chave = [](ui::Word k, ui::ShiftState s = {}) { return [k, s] { PressKey(k, s); }; };
        std::vector<Rota> rotas;
        // Every row of the main form's menus, by name.
        const std::set<std::string> semForm = {"AtualizaEstoque2", "SelCli"};  // a question, a setting
        std::map<std::string, std::string> codigoDaLinha = {
            {"L001", direito::kAberturaCaixa}, {"L002", direito::kLeituraX}, {"L003", direito::kLMFReducao},
            {"L004", direito::kLMFPeriodo}, {"L013", direito::kSangria}, {"L014", direito::kSuprimento},
            {"L006", direito::kCancelaCupom}, {"L007", direito::kReducaoZ}, {"RelatrioporUsurio1", direito::kRelUsuario},
            {"AdministraoTEF1", direito::kAdmTEF}, {"L009", direito::kHorarioVerao}, {"L011", direito::kAliquota},
            {"ProgramarRelatriogerencial1", direito::kRelGerencial}, {"M001", direito::kVendas}, {"A1", direito::kMesas},
            {"SelfService1", direito::kSelfService}, {"M003", direito::kPEDLancamento},
            {"M004", direito::kPEDCancelamento}, {"G1", direito::kGerenciadorNFCe}, {"M006", direito::kPreVenda},
            {"M007", direito::kConsPreVenda}, {"M009", direito::kOrdemServico}, {"M010", direito::kConsOrdemServico},
            {"M012", direito::kOrcamento}, {"M013", direito::kConsOrcamento}, {"C001", direito::kResumoVendas},
            {"C1", direito::kConsVendas}, {"PRO2", direito::kFrigobar}, {"C2", direito::kCertificado},
            {"CFG1", direito::kConfigurador}};
        std::function<void(ui::MenuItem&)> linhas = [&](ui::MenuItem& pai) {
            for (int i = 0; i < pai.Count(); ++i) {
                ui::MenuItem& it = pai.Items(i);
                if (it.Count() > 0) {
                    linhas(it);
                    continue;
                }
                if (semForm.count(it.Name())) continue;
                ui::MenuItem* item = &it;
                const auto c = codigoDaLinha.find(it.Name());
                EXPECT_NE(c, codigoDaLinha.end()) << "a row without its code: " << it.Name();
                if (c == codigoDaLinha.end()) continue;
                rotas.push_back({"menu", it.Name(), c->second, [item] { item->Click(); }, it.Name() != "AdministraoTEF1"});
            }
        };
        for (ui::PopupMenu* m : {principal.PopLeiturasECF, principal.popMovimentos, principal.PopConsultas,
                                 principal.PopProcessos, principal.PopOpcoes})
            linhas(m->Items());
        // The main form's keys and buttons, and the hooks the start-up sets.
        rotas.push_back({"key", "Ctrl+F (main form)", direito::kAdmTEF,
                         [&principal] {
                             ui::Word k = 'F';
                             principal.OnKeyDown(principal, k, ui::ShiftState{ui::ssCtrl});
                         },
                         false});
        rotas.push_back({"button", "F000", "", [&principal] { principal.F000->Click(); }});
        rotas.push_back({"hook", "AbreAberturaCaixa", direito::kAberturaCaixa, [&principal] { principal.AbreAberturaCaixa(); }});
        rotas.push_back({"hook", "AbreVendas", direito::kVendas, [&principal] { principal.AbreVendas(); }});
        rotas.push_back({"hook", "AbreMesas", direito::kMesas, [&principal] { principal.AbreMesas(); }});
        rotas.push_back({"hook", "AbreSelfService", direito::kSelfService, [&principal] { principal.AbreSelfService(); }});
        rotas.push_back({"hook", "EntradaDoCaixa", direito::kVendas, [&principal] { principal.EntradaDoCaixa(); }});
        const std::size_t doPrincipal = rotas.size();
        // The sale screen's keys and its DAV button, with no sale, then with a sale of two items.
        TFrmVendasCaixa* tela = nullptr;
        rotas.push_back({"key", "Ctrl+D", direito::kConsOrcamento, chave('D', ui::ssCtrl)});
        rotas.push_back({"button", "imgF3 > IMPRIMIR DAV", direito::kConsOrcamento, [&tela] {
                             tela->imgF3->Click();
                             tela->StringGrid->SetRow(2);
                             Focus(*tela->StringGrid);
                             PressKey(ui::VK_RETURN);
                         }});
        rotas.push_back({"key", "Ctrl+I", direito::kImportaVenda, chave('I', ui::ssCtrl)});
        rotas.push_back({"key", "Ctrl+R", direito::kReimprimeFicha, chave('R', ui::ssCtrl)});
        rotas.push_back({"key", "Alt+H", direito::kConsCheque, chave('H', ui::ssAlt)});
        const std::size_t semVenda = rotas.size();
        rotas.push_back({"key", "F5", direito::kFechaVenda, chave(ui::VK_F5)});
        rotas.push_back({"key", "Ctrl+F", direito::kFechaVenda, chave('F', ui::ssCtrl)});
        rotas.push_back({"key", "F9", direito::kCancelaItem, chave(ui::VK_F9)});
        EXPECT_EQ(doPrincipal, 7u + codigoDaLinha.size());

        struct Fase {
            const char* nome;
            int usuario;
            const char* concedido;  // "" none, "*" all (ADM's super group)
        };
        // What a route opened and whether the door refused it, by phase and route kind.
        struct Contagem {
            int rotas = 0, semDireito = 0, comDireito = 0, livres = 0;
        };
        std::map<std::string, Contagem> contagem;
        const auto anda = [&](const Fase& fase, std::size_t de, std::size_t ate) {
            for (std::size_t i = de; i < ate; ++i) {
                const Rota& r = rotas[i];
                SCOPED_TRACE(std::string(fase.nome) + ": " + r.via + " " + r.nome);
                const bool todos = std::string(fase.concedido) == "*";
                const bool tem = r.codigo.empty() || todos || r.codigo == fase.concedido;
                Contagem& c = contagem[r.via];
                ++c.rotas;
                if (!r.clicaComoADM && todos) {
                    EXPECT_TRUE(PodeAbrirNoPDV(*p.DM, r.codigo));
                    continue;
                }
                Messages().Clear();
                abertos.clear();
                if (tela) Focus(*tela->EdtCodBarra);
                r.abre();
                ProcessEvents();
                int recusas = 0;
                for (const auto& m : Messages().Shown()) recusas += m.text == common::kSemPermissao;
                const int n = static_cast<int>(abertos.size());
                (r.codigo.empty() ? c.livres : tem ? c.comDireito : c.semDireito) += n;
                if (!tem) {
                    EXPECT_EQ(n, 0) << (abertos.empty() ? "" : abertos.front());
                    EXPECT_EQ(recusas, 1);
                } else {
                    EXPECT_EQ(recusas, 0);
                    if (!todos || r.codigo.empty()) {
                        EXPECT_EQ(n, 1);
                    }
                    // The demo's ADM reaches every form (a Z without movement only says so).
                    if (todos && r.nome != "L007") {
                        EXPECT_GE(n, 1);
                    }
                }
            }
        };
        const auto relata = [&](const Fase& fase) {
            for (const auto& [via, c] : contagem) {
                std::cout << "[" << fase.nome << "] " << via << ": " << c.rotas << " routes, " << c.semDireito
                          << " form(s) opened without their right, " << c.comDireito << " with it";
                if (c.livres) std::cout << ", " << c.livres << " open to all (the fiscal menu)";
                std::cout << "\n";
                EXPECT_EQ(c.semDireito, 0) << fase.nome << " " << via;
            }
            contagem.clear();
        };
        const std::vector<Fase> fases = {
            {"no grant", 2, ""}, {"one right", 2, direito::kConsOrcamento}, {"ADM", 1, "*"}};
        std::cout << rotas.size() << " routes walked per group\n";
        for (const Fase& fase : fases) {
            if (std::string(fase.concedido) == direito::kConsOrcamento)
                Executa(p, std::string("INSERT INTO FUNCOES_GRUPO_USUARIO (COD_FUNCAO, COD_GRUPO, INSERIR, ALTERAR, EXCLUIR)"
                                       " SELECT COD_FUNCAO, 2, 'N', 'N', 'N' FROM FUNCOES WHERE ITEM_MENU = '") +
                               direito::kConsOrcamento + "'");
            p.DM->sessao.CodUsu = fase.usuario;
            anda(fase, 0, doPrincipal);
            // The sale screen opened by ADM, its keys walked as the phase's user.
            p.DM->sessao.CodUsu = 1;
            bool viuTela = false;
            naTelaDeVendas = [&](TFrmVendasCaixa& v) {
                viuTela = true;
                tela = &v;
                p.DM->sessao.CodUsu = fase.usuario;
                anda(fase, doPrincipal, semVenda);
                for (int i = 0; i < 2; ++i) {
                    Focus(*v.EdtCodBarra);
                    v.EdtCodBarra->SetText("7896006711117");
                    PressKey(ui::VK_RETURN);
                }
                EXPECT_GT(Venda().CodVenda, 0);
                anda(fase, semVenda, rotas.size());
                p.DM->sessao.CodUsu = 1;
                EXPECT_TRUE(v.Venda_.CancelaTudo(false));
                tela = nullptr;
            };
            principal.M001->Click();
            EXPECT_TRUE(viuTela) << fase.nome;
            relata(fase);
        }
        walked = true;
        fim = true;
        p.DM->sessao.CodUsu = 1;
        // Then the program's own entry opens the sale screen, whose leaving ends it.
    });
    EXPECT_EQ(rc, 0);
    EXPECT_TRUE(walked);
}

}  // namespace
}  // namespace pos
