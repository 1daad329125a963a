#pragma once
// The point of sale's key tables: the demo station made by its own tools, the
// program started by RunMVNFCe (ADM signed in), its main window shown as after
// leaving the sale screen with F1, and each window opened by its opener there
// (a menu row, the main window's hook, another window's key).
#include "pos/forms/abertura_caixa.h"
#include "pos/forms/cad_rapido.h"
#include "pos/forms/caixa_valores_forms.h"
#include "pos/forms/configurador.h"
#include "pos/forms/mesas.h"
#include "pos/forms/login_form.h"
#include "pos/sale/venda.h"
#include "pos/startup.h"

#include <common/dialog.h>

#include <fiscal/nfe/tests/schemafolder.h>

#include <platform/db/lookup.h>
#include <platform/db/query.h>
#include <platform/db/transaction.h>
#include <platform/net/tests/free_port.h>
#include <platform/sys/paths.h>
#include <platform/ui/application.h>
#include <platform/ui/automation.h>
#include <platform/ui/menus.h>
#include <platform/ui/testing/uitest.h>

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace pos::testing {

namespace ui = platform::ui;
using ui::testing::AbreJanela;
using ui::testing::Efeito;
using ui::testing::LinhaTecla;

class TeclasPDV : public ui::testing::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        setenv("MV_HOME", home.Path().c_str(), 1);
        setenv("MV_DATA", dados.Path().c_str(), 1);
        for (const std::string& cmd : {std::string("'") + MV_DEMO_STATION_EXE + "' --home '" + home.Path() +
                                           "' --data '" + dados.Path() + "' --escrita assincrona",
                                       std::string("'") + MV_DEMO_PDV_EXE + "' --home '" + home.Path() + "'"})
            ASSERT_EQ(std::system((cmd + " > /dev/null").c_str()), 0) << cmd;
    }
    void TearDown() override {
        if (simulador_ > 0) {
            ::kill(simulador_, SIGTERM);
            ::waitpid(simulador_, nullptr, 0);
            simulador_ = -1;
        }
        Venda() = EstadoVenda{};
        unsetenv("MV_HOME");
        unsetenv("MV_DATA");
        UiTest::TearDown();
    }

    // The program on the station: `corpo` runs with its objects once ADM is
    // signed in and the main window is shown; then the program ends.
    // `antes`: statements on the station's database before the program starts
    // (what the start-up reads once: the register's TEF, its emission).
    void NoPrograma(const std::function<void(Programa&)>& corpo, const std::vector<std::string>& antes = {}) {
        if (!antes.empty()) {
            platform::db::Database db(Conexao(home.Path()));
            db.Open();
            {
                platform::db::TransactionScope scope(db.DefaultTransaction());
                platform::db::Query q(db);
                for (const std::string& c : antes) {
                    q.SetSQL(c);
                    q.ExecSQL();
                }
                scope.Commit();
            }
            db.Close();
        }
        OnNextModal([](ui::Form& f) {
            auto& login = dynamic_cast<TFrmSenha&>(f);
            login.Edtusu->SetText("ADM");
            login.Edtsenha->SetText("1234");
            login.BtnOKClick();
        });
        char nome[] = "MVNFCe";
        char* argv[] = {nome, nullptr};
        bool rodou = false;
        const int rc = RunMVNFCe(1, argv, [&](Programa& p) {
            rodou = true;
            programa_ = &p;
            TFrmPadraoPafECf& m = *p.FrmPadraoPafECf;
            // Shown as the start-up shows it; its entry (the sale screen) is not
            // taken, as when the cashier came back with F1.
            m.Show();
            m.tmEntrada->SetEnabled(false);
            ProcessEvents();
            corpo(p);
            programa_ = nullptr;
            // The program's loop then ends at once.
            m.tmEntrada->OnTimer = [&m](ui::Component&) {
                m.tmEntrada->SetEnabled(false);
                m.Close();
            };
            m.tmEntrada->SetEnabled(true);
        });
        EXPECT_TRUE(rodou) << "the program did not start";
        EXPECT_EQ(rc, 0);
    }
    Programa& P() { return *programa_; }

    // The tax-service simulator beside the station, as scripts/demo sets it
    // up: started before the program, which reads its settings at start-up.
    // Skips the test without the NF-e schema package; stopped by TearDown.
    void IniciaSefaz() {
        const std::string schemas = fiscal::nfe::testing::NewestSchemaFolder();
        if (schemas.empty()) GTEST_SKIP() << "NF-e schema package not found under $MV_SHARED_DATA/schemas/nfe";
        const std::string porta = std::to_string(platform::net::testing::FreeLoopbackPort());
        int saida[2];
        ASSERT_EQ(::pipe(saida), 0);
        simulador_ = ::fork();
        ASSERT_GE(simulador_, 0);
        if (simulador_ == 0) {
            ::dup2(saida[1], 1);
            ::close(saida[0]);
            ::execl(MV_SIMULADOR_SEFAZ_EXE, MV_SIMULADOR_SEFAZ_EXE, "--home", home.Path().c_str(), "--schemas",
                    schemas.c_str(), "--porta", porta.c_str(), static_cast<char*>(nullptr));
            ::_exit(127);
        }
        ::close(saida[1]);
        std::string lido;
        char buf[256];
        for (ssize_t n; lido.find("pronto em") == std::string::npos && (n = ::read(saida[0], buf, sizeof buf)) > 0;)
            lido.append(buf, static_cast<std::size_t>(n));
        ::close(saida[0]);
        ASSERT_NE(lido.find("pronto em"), std::string::npos) << "the simulator did not start: " << lido;
    }

    // Statements in the data module's own transaction, committed (and so
    // seen by the windows' next reads there).
    void Sql(const std::vector<std::string>& comandos) {
        auto& db = programa_->DM->IBDatabaseServer();
        platform::db::TransactionScope scope(db.DefaultTransaction());
        platform::db::Query q(db);
        for (const std::string& c : comandos) {
            q.SetSQL(c);
            q.ExecSQL();
        }
        scope.Commit();
    }
    std::string Um(const std::string& sql) {
        auto& db = programa_->DM->IBDatabaseServer();
        platform::db::Transaction tr(db);
        return platform::db::QueryString(platform::db::Scoped{tr}, sql);
    }

    // The menu row named `nome` under any of the main window's pop-ups.
    static ui::MenuItem& Item(TFrmPadraoPafECf& m, const std::string& nome) {
        for (ui::PopupMenu* p : {m.PopLeiturasECF, m.popMovimentos, m.PopConsultas, m.PopProcessos, m.PopOpcoes})
            if (ui::MenuItem* i = Achado(p->Items(), nome)) return *i;
        throw std::runtime_error(nome + " is no menu row of the main window");
    }
    // A modal window the action opens (the first modal form it shows).
    AbreJanela Modal(std::function<void()> acao) {
        return [this, acao](const std::function<void(ui::Form&)>& naJanela) {
            OnNextModal([naJanela](ui::Form& f) { naJanela(f); });
            acao();
        };
    }
    // The fiscal menu's button pressed by Enter opens its window.
    AbreJanela PeloMenuFiscal(const char* botao) {
        return PelaTecla(Modal([this] { programa_->FrmPadraoPafECf->F000->Click(); }), botao, "{Enter}");
    }
    AbreJanela PeloMenu(const std::string& item) {
        return Modal([this, item] { Item(*programa_->FrmPadraoPafECf, item).Click(); });
    }
    // A window another window's key opens: `abre` opens the opener, whose
    // `teclas` (with the focus on `foco`) open the window itself.
    // `desfaz` undoes on the opener what must be undone before it closes.
    AbreJanela PelaTecla(AbreJanela abre, std::string foco, std::string teclas,
                         std::function<void(ui::Form&)> antes = {}, std::function<void(ui::Form&)> desfaz = {}) {
        return [this, abre, foco, teclas, antes, desfaz](const std::function<void(ui::Form&)>& naJanela) {
            abre([&](ui::Form& opener) {
                if (antes) antes(opener);
                if (!foco.empty()) {
                    ui::Control* c = ui::testing::ControleDe(opener, foco);
                    if (!c) {
                        ADD_FAILURE() << opener.Name() << " has no control " << foco;
                        return;
                    }
                    Focus(*c);
                }
                const std::size_t fila = ModaisNaFila();
                bool abriu = false;
                OnNextModal([naJanela, &abriu](ui::Form& f) {
                    abriu = true;
                    // What the window's show posted (the checkout's editor on its row) comes before the keys.
                    ProcessEvents();
                    naJanela(f);
                });
                std::string why;
                if (!ui::automation::SendKeys(teclas, &why)) ADD_FAILURE() << teclas << ": " << why;
                ProcessEvents();
                if (!abriu) {
                    DescartaModaisAlem(fila);
                    ADD_FAILURE() << opener.Name() << ": " << teclas << " opened no window";
                }
                if (desfaz && opener.Showing()) desfaz(opener);
                Fecha(opener);
            });
        };
    }

    // The sign-in as the start-up makes it.
    // It closes only on a sign-in (or the program's end): a row that left it
    // open signs ADM in.
    AbreJanela Login() {
        return [this](const std::function<void(ui::Form&)>& naJanela) {
            OnNextModal([naJanela](ui::Form& f) {
                naJanela(f);
                auto& l = dynamic_cast<TFrmSenha&>(f);
                if (!l.Showing() || ui::Application::Terminated()) return;
                l.Edtusu->SetText("ADM");
                l.Edtsenha->SetText("1234");
                l.BtnOKClick();
            });
            TFrmSenha f(nullptr, *P().DM);
            f.ShowModal();
        };
    }
    // The register opened for the day through its own window.
    void AbreODia() {
        OnNextModal([this](ui::Form& f) {
            auto& a = dynamic_cast<TFrmAberturaCaixa&>(f);
            a.EdtSuprimento->SetValue(100);
            Focus(*a.BtnOk);
            OnNextModal([](ui::Form& d) { dynamic_cast<common::TfrmDialog&>(d).SimClick(); });
            PressKey(ui::VK_RETURN);
        });
        Item(*programa_->FrmPadraoPafECf, "L001").Click();
    }
    // The main window shown again after a window that closed it with the
    // program's end (the sale screen left without F1).
    void VoltaAoMenu() {
        TFrmPadraoPafECf& m = *programa_->FrmPadraoPafECf;
        if (m.Showing()) return;
        m.Show();
        m.tmEntrada->SetEnabled(false);
        ProcessEvents();
    }

    // An opener left open after the window it opened: closed as RodaTabela
    // closes a row's window, what its closing asks answered by default.
    void Fecha(ui::Form& f) { CloseLeftOpen(f); }

    // A row's `antes`: the answer to the suite's message window its keys
    // raise, its text kept in `visto`.
    std::function<void(ui::Form&)> Responde(std::shared_ptr<std::string> visto, bool sim) {
        return [this, visto, sim](ui::Form&) {
            OnNextModal([visto, sim](ui::Form& f) {
                *visto = TextoDe(f);
                auto* d = dynamic_cast<common::TfrmDialog*>(&f);
                if (d && sim) d->SimClick();
                else if (d) d->NaoClick();
                else f.Close();
            });
        };
    }
    // A message window's text with "\r" for its line breaks, as the program
    // writes it; another window as "(caption | name)".
    static std::string TextoDe(ui::Form& f) {
        auto* d = dynamic_cast<common::TfrmDialog*>(&f);
        if (!d) return "(" + f.Caption() + " | " + f.Name() + ")";
        std::string t = d->Men->Caption();
        std::replace(t.begin(), t.end(), '\n', '\r');
        return t;
    }
    // A row's `antes`: the next `n` modal windows its keys show, each kept in
    // `vistos` (TextoDe) and answered by `resposta` (by default Sim / OK, or
    // closed); the steps left are dropped by the row's `confere` through
    // DescartaModaisAlem.
    std::function<void(ui::Form&)> Registra(std::shared_ptr<std::vector<std::string>> vistos, int n,
                                            std::function<void(ui::Form&)> resposta = {}) {
        return [this, vistos, n, resposta](ui::Form&) {
            vistos->clear();
            for (int i = 0; i < n; ++i)
                OnNextModal([vistos, resposta](ui::Form& f) {
                    vistos->push_back(TextoDe(f));
                    if (resposta) resposta(f);
                    else if (auto* d = dynamic_cast<common::TfrmDialog*>(&f)) d->SimClick();
                    else f.SetModalResult(ui::mrCancel);
                });
        };
    }

    // A row whose keys show the suite's own message window (common's dialog)
    // with exactly `texto`; `sim` answers it Sim/OK, else Não.
    LinhaTecla Dialogo(std::string janela, std::string foco, std::string teclas, std::string texto, bool sim = true) {
        auto visto = std::make_shared<std::string>();
        auto fila = std::make_shared<std::size_t>();
        LinhaTecla l{std::move(janela), std::move(foco), std::move(teclas), Efeito::Confere, texto};
        l.antes = [this, visto, fila, sim](ui::Form&) {
            visto->clear();
            *fila = ModaisNaFila();
            OnNextModal([visto, sim](ui::Form& f) {
                *visto = TextoDe(f);
                auto* d = dynamic_cast<common::TfrmDialog*>(&f);
                if (d && sim) d->SimClick();
                else if (d) d->NaoClick();
                else f.Close();
            });
        };
        l.confere = [this, visto, fila, texto](ui::Form&) {
            DescartaModaisAlem(*fila);
            return *visto == texto ? std::string() : "the dialog \"" + texto + "\" (shown: \"" + *visto + "\")";
        };
        return l;
    }

    // The configurator (the main window's options) signed in with the admin
    // password and connected to this machine's database, its first company chosen.
    static void ConfiguradorConectado(ui::Form& f) {
        auto& c = dynamic_cast<TfrmPrincipal&>(f);
        c.edtSenha->SetText("1234");
        c.sSpeedButton1->Click();
        c.edtNomeServidor->SetText(".");
        c.btnConectar->Click();
        c.edtEmpresa->SetItemIndex(0);
    }

    // Delivery slot 61 opened by its number on the tables screen; its first
    // opening (`primeira`, then cleared) asks its customer, the chooser's
    // first, and its observations, given as `obs`.
    void AbreDelivery61(ui::Form& f, bool& primeira, const std::string& obs = "") {
        auto& m = dynamic_cast<TFrmMesas&>(f);
        if (primeira) {
            primeira = false;
            OnNextModal([](ui::Form& c) {
                auto& l = dynamic_cast<TfrmLimite&>(c);
                l.QClientes->SetRow(1);
                l.btnConfirmarClick();
            });
            OnNextModal([obs](ui::Form& d) {
                dynamic_cast<TfrmEntradaValoresDiversos&>(d).edtMemo->SetText(obs);
                dynamic_cast<TfrmEntradaValoresDiversos&>(d).btnConfirma->Click();
            });
        }
        m.EdtMesa->SetFocus();
        Messages().Answer(ui::IDYES);  // "Iniciar o Atendimento do Delivery?"
        EXPECT_TRUE(ui::automation::SendKeys("61{Enter}"));
        ProcessEvents();
        Messages().ClearAnswers();
        EXPECT_GT(m.CodContaAtual, 0) << "slot 61 not opened";
    }

    platform::sys::TempFolder home{"pos-teclas"}, dados{"pos-teclas-dados"};

private:
    static ui::MenuItem* Achado(ui::MenuItem& pai, const std::string& nome) {
        for (int i = 0; i < pai.Count(); ++i) {
            if (pai.Items(i).Name() == nome) return &pai.Items(i);
            if (ui::MenuItem* f = Achado(pai.Items(i), nome)) return f;
        }
        return nullptr;
    }
    Programa* programa_ = nullptr;
    pid_t simulador_ = -1;
};

}  // namespace pos::testing
