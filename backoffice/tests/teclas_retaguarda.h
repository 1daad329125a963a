#pragma once
// The back office's key tables: one demo station for the test program, signed in
// through the program's own start-up (login, company choice, main window,
// the objects the start-up keeps), and the ways a window is opened there: a
// menu item clicked, or another window's step.
#include <backoffice/company_form.h>
#include <backoffice/dm.h>
#include <backoffice/login_form.h>
#include <backoffice/main_form.h>
#include <backoffice/menu_registry.h>
#include <backoffice/nfe_setup.h>
#include <backoffice/sales/deleta_os.h>
#include <backoffice/startup.h>
#include <backoffice/status_nfe_form.h>

#include <common/register_forms.h>
#include <db/demo_station.h>
#include <platform/db/query.h>
#include <platform/sys/paths.h>
#include <platform/ui/automation.h>
#include <platform/ui/messages.h>
#include <platform/ui/testing/uitest.h>

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QPointer>
#include <QWidget>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace backoffice::testing {

namespace ui = platform::ui;
using platform::ui::testing::AbreJanela;
using platform::ui::testing::ControleDe;
using platform::ui::testing::Efeito;
using platform::ui::testing::LinhaTecla;

class TeclasRetaguarda : public platform::ui::testing::UiTest {
protected:
    struct Estacao {
        platform::sys::TempFolder home{"mvteclashome"}, data{"mvteclasdata"};
        db::DemoStation station;
        std::filesystem::path anterior;
        std::unique_ptr<TFrmMenu> menu;
        std::unique_ptr<TDM> dm;
        std::unique_ptr<TDMFiscal> fiscal;
        std::unique_ptr<ObjetosDaPartida> objetos;
        bool entrou = false;
    };
    static inline std::unique_ptr<Estacao> estacao_;

public:
    // The one station of the test program, let go before the engine ends.
    static void Libera() {
        if (!estacao_) return;
        sales::PromptDeExclusao() = {};
        common::DefineVerificaAcesso({});
        estacao_->objetos.reset();
        SetFrmMenu(nullptr);
        SetDMFiscal(nullptr);
        SetDM(nullptr);
        estacao_->fiscal.reset();
        estacao_->dm.reset();
        estacao_->menu.reset();
        if (!estacao_->anterior.empty()) std::filesystem::current_path(estacao_->anterior);
        for (const char* v : {"MV_HOME", "MV_DATA", "MV_SECRETS_KEY"}) ::unsetenv(v);
        estacao_.reset();
    }

protected:
    void SetUp() override {
        UiTest::SetUp();
        if (!estacao_) Prepara();
        ASSERT_TRUE(estacao_->entrou) << "the start-up's sign-in failed in an earlier test";
        common::DefineVerificaAcesso([](std::string_view f, std::string_view t) { return Dm().Acesso(f, t); });
    }
    void TearDown() override {
        DefineAoAbrirForm({});
        ProcessEvents();
        UiTest::TearDown();
    }

    static TDM& Dm() { return *estacao_->dm; }
    static TFrmMenu& Menu() { return *estacao_->menu; }
    static std::string Home() { return estacao_->home.Path(); }

    // The first column of the first row ("<none>" without rows, "<null>").
    static std::string Um(const std::string& sql) {
        auto& t = Dm().IBDatabase().DefaultTransaction();
        if (t.InTransaction()) t.Commit();
        platform::db::Query q(Dm().IBDatabase());
        q.SetSQL(sql);
        q.Open();
        std::string v = q.Eof() ? "<none>" : (q.Fields(0).IsNull() ? "<null>" : q.Fields(0).AsString());
        q.Close();
        t.Commit();
        return v;
    }
    static void Sql(const std::string& sql) {
        auto& t = Dm().IBDatabase().DefaultTransaction();
        if (t.InTransaction()) t.Commit();
        platform::db::Query q(Dm().IBDatabase());
        q.SetSQL(sql);
        q.ExecSQL();
        t.Commit();
    }

    // The window of a menu item, opened by clicking the item on the main
    // window (modal rows run `naJanela` inside their modal loop).
    AbreJanela PeloMenu(const std::string& item) {
        return [this, item](const std::function<void(ui::Form&)>& naJanela) {
            const LinhaMenu* l = LinhaDoItem(item);
            ASSERT_NE(l, nullptr) << "no menu row " << item;
            ui::MenuItem* mi = Menu().Item(item);
            ASSERT_NE(mi, nullptr) << "no menu item " << item;
            Abrindo(naJanela, l->modo == Modo::Modal, [mi] { mi->Click(); });
        };
    }

    // A window another window opens: `abre` opens the opener, `passo` is the
    // opener's step (a button, a key) that opens the window wanted.
    AbreJanela DeDentro(AbreJanela abre, std::function<void(ui::Form&)> passo, bool modal) {
        return [this, abre = std::move(abre), passo = std::move(passo), modal](
                   const std::function<void(ui::Form&)>& naJanela) {
            abre([&](ui::Form& opener) { Abrindo(naJanela, modal, [&] { passo(opener); }); });
        };
    }

    // Runs `naJanela` on the window the action opens: a modal one in its
    // loop, a modeless one once shown (the newest top-level window).
    void Abrindo(const std::function<void(ui::Form&)>& naJanela, bool modal, const std::function<void()>& acao) {
        if (modal) {
            OnNextModal([naJanela](ui::Form& f) { naJanela(f); });
            acao();
            return;
        }
        std::vector<ui::Form*> abertos;
        DefineAoAbrirForm([&](ui::Form& f, const AberturaForm&) { abertos.push_back(&f); });
        const auto antes = Visiveis();
        acao();
        ProcessEvents();
        DefineAoAbrirForm({});
        ui::Form* f = nullptr;
        for (ui::Form* a : abertos)
            if (a->Showing()) f = a;
        if (!f)
            for (QWidget* w : QApplication::topLevelWidgets())
                if (w->isVisible() && !antes.count(w))
                    if (auto* form = dynamic_cast<ui::Form*>(ui::ControlOf(w)); form && form->Widget() == w) f = form;
        if (!f) {
            ADD_FAILURE() << "no window opened";
            return;
        }
        QPointer<QWidget> viva(f->Widget());
        // The window that opened is the one in use.
        f->Widget()->activateWindow();
        QApplication::setActiveWindow(f->Widget());
        ProcessEvents();
        naJanela(*f);
        ProcessEvents();
        // A window that refused to close (a movement left open) goes, so the
        // next row starts on a window of its own.
        if (viva && f->Showing()) {
            f->Hide();
            delete f;
            ProcessEvents();
        }
    }

    // Fields typed as a user types them (what they held replaced).
    static std::function<void(ui::Form&)> Digita(std::vector<std::pair<const char*, std::string>> campos,
                                                 std::function<void(ui::Form&)> depois = {}) {
        return [campos, depois](ui::Form& f) {
            for (const auto& [nome, texto] : campos) {
                ui::Control* c = ControleDe(f, nome);
                if (!c || !c->CanFocus()) {
                    ADD_FAILURE() << f.Caption() << ": " << nome << (c ? " cannot take the focus" : " is no control");
                    return;
                }
                Focus(*c);
                ui::automation::SendKeys("{Ctrl+A}" + texto);
            }
            if (depois) depois(f);
        };
    }
    static std::function<void(ui::Form&)> Tecla(ui::Word k) {
        return [k](ui::Form&) { PressKey(k); };
    }
    static void Clica(const std::string& nome) {
        std::string why;
        if (!ui::automation::Click(nome, &why)) ADD_FAILURE() << "click " << nome << ": " << why;
    }
    static std::function<void(ui::Form&)> E(std::function<void(ui::Form&)> a, std::function<void(ui::Form&)> b) {
        return [a, b](ui::Form& f) {
            a(f);
            b(f);
        };
    }
    // A list item chosen as the user picks it (the item current, then the list's
    // "activated"): the first whose text begins with `prefixo`, or equals it when `inteiro`.
    static void EscolheItem(ui::Form& f, const char* nome, const std::string& prefixo, bool inteiro = false) {
        auto* c = ControleDe(f, nome);
        auto* q = c ? qobject_cast<QComboBox*>(c->Widget()) : nullptr;
        if (!q) {
            ADD_FAILURE() << f.Caption() << ": no list " << nome;
            return;
        }
        const QString p = QString::fromStdString(prefixo);
        for (int i = 0; i < q->count(); ++i)
            if (inteiro ? q->itemText(i).compare(p, Qt::CaseInsensitive) == 0
                        : q->itemText(i).startsWith(p, Qt::CaseInsensitive)) {
                q->setCurrentIndex(i);
                Q_EMIT q->activated(i);
                ProcessEvents();
                return;
            }
        ADD_FAILURE() << f.Caption() << ": " << nome << " has no item " << prefixo;
    }
    // A lookup's search kind picked from its list.
    static void EscolheTipo(ui::Form& m, const std::string& tipo) { EscolheItem(m, "ComboCons", tipo, true); }
    // The lookup the next keys open: its search kind, `busca` typed, "OK", the
    // first row chosen ("Localizar"); a lookup still open afterwards is cancelled.
    void ProximaConsulta(std::string busca = "", std::string tipo = "", std::string botao = "Localizar") {
        OnNextModal([busca, tipo, botao](ui::Form& m) {
            if (!tipo.empty()) EscolheTipo(m, tipo);
            if (!busca.empty())
                if (ui::Control* e = ControleDe(m, "EdtCons"); e && e->CanFocus()) {
                    Focus(*e);
                    ui::automation::SendKeys("{Ctrl+A}" + busca);
                }
            Clica("OK");
            Clica(botao);
            ProcessEvents();
            if (m.Showing() && m.ModalResult() == ui::mrNone) m.SetModalResult(ui::mrCancel);
        });
    }
    std::function<void(ui::Form&)> Escolhe(std::string busca = "", std::string tipo = "",
                                           std::string botao = "Localizar") {
        return [this, busca, tipo, botao](ui::Form&) { ProximaConsulta(busca, tipo, botao); };
    }
    // The Tag and caption of the next modal window, which is then cancelled.
    std::function<void(ui::Form&)> AnotaModal(int& tag, std::string& caption) {
        return [this, &tag, &caption](ui::Form&) {
            OnNextModal([&tag, &caption](ui::Form& m) {
                tag = m.Tag();
                caption = m.Caption();
                m.SetModalResult(ui::mrCancel);
            });
        };
    }

    // A control's text as the screen shows it.
    static std::string Texto(ui::Form& f, const std::string& controle) {
        ui::Control* c = ControleDe(f, controle);
        return c ? ui::automation::WidgetText(c->Widget()) : "<no control " + controle + ">";
    }

private:
    static std::set<QWidget*> Visiveis() {
        std::set<QWidget*> r;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->isVisible()) r.insert(w);
        return r;
    }

    // The station scripts/demo makes and the program's start-up on it, as
    // RunMirvanel does it: main window, data module, login and company
    // choice, the objects kept alive, the deletion prompt.
    void Prepara() {
        estacao_ = std::make_unique<Estacao>();
        auto& e = *estacao_;
        ::setenv("MV_HOME", e.home.Path().c_str(), 1);
        ::setenv("MV_DATA", e.data.Path().c_str(), 1);
        ::setenv("MV_SECRETS_KEY", (e.data.Path() + "segredos.key").c_str(), 1);
        e.station = db::PrepareDemoStation(e.home.Path(), e.data.Path(), /*asyncWrites=*/true);
        if (const char* fonte = std::getenv("MV_SOURCE_DIR"))
            for (const auto& f : std::filesystem::directory_iterator(std::filesystem::path(fonte) / "Report"))
                if (f.is_regular_file())
                    std::filesystem::copy_file(f.path(), std::filesystem::path(e.home.Path()) / "Report" / f.path().filename(),
                                               std::filesystem::copy_options::overwrite_existing);
        e.anterior = std::filesystem::current_path();
        std::filesystem::current_path(e.home.Path());
        RegistraFormsBackoffice();
        e.menu = std::make_unique<TFrmMenu>();
        e.dm = std::make_unique<TDM>();
        e.fiscal = std::make_unique<TDMFiscal>(*e.dm);
        LigaJanelasFiscais(*e.fiscal);
        SetFrmMenu(e.menu.get());
        SetDM(e.dm.get());
        e.dm->Aviso = [](const std::string& m) { ui::ShowMessage(m); };
        SetDMFiscal(e.fiscal.get());
        common::DefineVerificaAcesso([](std::string_view f, std::string_view t) { return Dm().Acesso(f, t); });
        OnNextModal([&](ui::Form& m) {
            auto& login = dynamic_cast<TFrmSenha&>(m);
            Focus(*login.Edtsenha);
            Type(db::kDemoAdminPassword);
            OnNextModal([&](ui::Form& c) { dynamic_cast<TFrmSelEmp&>(c).BtnOk->Click(); });
            PressKey(ui::VK_RETURN);
        });
        if (CriaDataModule(*e.dm) != Partida::Ok || e.dm->sessao.CodEmp != 1) {
            ADD_FAILURE() << "the start-up's sign-in and company choice";
            return;
        }
        e.objetos = std::make_unique<ObjetosDaPartida>(CriaObjetosDaPartida());
        sales::PromptDeExclusao() = [] { return estacao_->objetos ? estacao_->objetos->frmDeletaOS.get() : nullptr; };
        e.menu->Show();
        ProcessEvents();
        e.entrou = true;
    }
};

// Every suite of the program works on the same station (the data folder is
// read once per process); it goes when the tests end.
class AmbienteTeclas : public ::testing::Environment {
public:
    void TearDown() override { TeclasRetaguarda::Libera(); }
};
inline ::testing::Environment* const kAmbienteTeclas = ::testing::AddGlobalTestEnvironment(new AmbienteTeclas);

}  // namespace backoffice::testing
