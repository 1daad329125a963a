/*
 * Drives a live back-office station with tables of keystroke rows. The first SetUp starts the
 * program on a demo database, and the tests after it share that one station until the global
 * environment ends it. Openers built on Por make a window appear and hand it to the row's
 * callback, whether it runs modally or is merely shown; DeOutra chains them for a window reached
 * from another. Steps act on a window, and judgements return an empty text for success or the
 * words of the failure. What one test commits to the database stays there for the next, while
 * TearDown removes the hooks that would point into a finished fixture.
 */
#include "backoffice/tests/estacao_teclas.h"

#include <backoffice/company_form.h>
#include <backoffice/login_form.h>
#include <backoffice/nfe_setup.h>
#include <backoffice/reports/relatorio.h>
#include <backoffice/sales/deleta_os.h>
#include <backoffice/startup.h>
#include <backoffice/status_nfe_form.h>

#include <common/data_digitada.h>
#include <common/register_forms.h>
#include <db/demo_station.h>
#include <platform/db/query.h>
#include <platform/sys/paths.h>
#include <platform/ui/automation.h>
#include <platform/ui/dbctrls.h>
#include <platform/ui/extctrls.h>
#include <platform/ui/grids.h>
#include <platform/ui/messages.h>
#include <platform/ui/stdctrls.h>

#include <QApplication>
#include <algorithm>
#include <QComboBox>
#include <QPointer>
#include <QRegularExpression>
#include <QWidget>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <stdexcept>

namespace backoffice::testing {

namespace fs = std::filesystem;

namespace {

// What RunMirvanel holds from its start to its end, made once for the program.
struct Programa {
    // Members are destroyed in reverse order, so the folders, declared first, outlive the station
    // and the data modules that work in them.
    platform::sys::TempFolder home{"mvteclahome"}, data{"mvtecladata"};
    db::DemoStation station;
    // Stays empty until SetUp is about to change the working directory, which tells the destructor
    // whether there is a directory to go back to.
    fs::path anterior;
    std::unique_ptr<TFrmMenu> menu;
    std::unique_ptr<TDM> dm;
    std::unique_ptr<TDMFiscal> fiscal;
    std::unique_ptr<ObjetosDaPartida> objetos;
    // Set by the last statement of SetUp. A failed ASSERT returns before it, and later tests then
    // stop at once instead of running on a half-started station.
    bool pronto = false;

    // unique_ptr::reset empties the pointer before it deletes, so Prog() is already null while
    // this body runs. The hooks that go through Prog() and the global pointers must therefore be
    // cleared before the objects behind them are destroyed. The fiscal module goes before dm
    // because it was built on it.
    ~Programa() {
        sales::PromptDeExclusao() = {};
        objetos.reset();
        common::DefineVerificaAcesso({});
        SetFrmMenu(nullptr);
        SetDMFiscal(nullptr);
        SetDM(nullptr);
        fiscal.reset();
        dm.reset();
        menu.reset();
        for (const char* v : {"MV_HOME", "MV_DATA", "MV_SECRETS_KEY"}) ::unsetenv(v);
        // Leaves the temporary home before the member destructors, which run after this body, get
        // to the folders.
        if (!anterior.empty()) fs::current_path(anterior);
    }
};

// Returns a reference to the owner itself, so SetUp can fill it and the global environment can
// empty it.
std::unique_ptr<Programa>& Prog() {
    static std::unique_ptr<Programa> p;
    return p;
}

// The program ends with the last test, while the application still lives.
class FimDoPrograma : public ::testing::Environment {
public:
    void TearDown() override { Prog().reset(); }
};
// GoogleTest owns the environment once it is registered. The variable exists so that the
// registration happens during static initialisation, before the tests run.
const auto* kFim = ::testing::AddGlobalTestEnvironment(new FimDoPrograma);

bool fechaAForca = false;  // a test whose window refuses to close by design

// A row that throws fails and leaves no window behind (a modal one would
// wait for ever); so does a modal window that refused its closing.
void Guardado(ui::Form& f, const std::function<void(ui::Form&)>& naJanela) {
    // The row may destroy the window. This pointer then turns null, and f must not be touched
    // again.
    QPointer<QWidget> viva(f.Widget());
    try {
        naJanela(f);
    } catch (const std::exception& e) {
        ADD_FAILURE() << (viva ? f.Caption() : std::string("a window")) << ": the row threw: " << e.what();
        // A modal window is released through its result, which ends its loop, while a shown one is
        // closed in the ordinary way.
        if (viva && f.Showing()) {
            if (f.Modal()) f.SetModalResult(ui::mrCancel);
            else f.Close();
        }
    }
    // A close requested by the row may still be waiting in the event queue, so it is handled
    // before the window is judged to have refused.
    QApplication::processEvents();
    if (viva && f.Showing() && f.Modal()) {
        if (!fechaAForca) ADD_FAILURE() << f.Caption() << ": the window refused to close after the row";
        // The close query is what can veto the closing, so it is removed before the result is set.
        // With fechaAForca on, the same is done without reporting a failure.
        f.OnCloseQuery = nullptr;
        f.SetModalResult(ui::mrCancel);
    }
}

// The window made the one in use, as a desktop makes a window just shown.
void Ativa(QWidget* w) {
    // While a modal window is up, no other window can be made the active one, so the call does
    // nothing.
    if (!w || !w->isVisible() || QApplication::activeModalWidget()) return;
    w->activateWindow();
    QApplication::setActiveWindow(w);
    QApplication::processEvents();
}

// Drops the mnemonic marks, so a caption "&OK" compares equal to "OK".
std::string SemE(const std::string& caption) {
    std::string t;
    for (char ch : caption)
        if (ch != '&') t += ch;
    return t;
}

// The lookup's "OK" (its search), by name or caption; "" when it has none.
std::string BotaoOk(ui::Form& m) {
    // The known names win over captions: the search through the components starts only when
    // neither name gives a visible control.
    for (const char* n : {"BtnOK", "BtnOk"})
        if (ui::Control* c = ControleDe(m, n); c && c->Visible()) return n;
    std::string achado;
    // A std::function because the lambda calls itself. It goes depth first, and the empty() test
    // in the loop condition stops the outer levels too once a name is found.
    std::function<void(ui::Component&)> busca = [&](ui::Component& k) {
        for (std::size_t i = 0; i < k.ComponentCount() && achado.empty(); ++i) {
            auto* x = k.Components(i);
            if (auto* b = dynamic_cast<ui::Button*>(x); b && b->Visible()) {
                const std::string t = SemE(b->Caption());
                if (t == "OK" || t == "Ok") achado = b->Name();
            }
            busca(*x);
        }
    };
    busca(m);
    return achado;
}

// The first list of the lookup a user sees.
std::string ListaDe(ui::Form& m) {
    std::string achada;
    // The same depth-first walk as in BotaoOk: a grid nested in an earlier component comes before
    // one that stands later at the outer level.
    std::function<void(ui::Component&)> busca = [&](ui::Component& k) {
        for (std::size_t i = 0; i < k.ComponentCount() && achada.empty(); ++i) {
            auto* x = k.Components(i);
            if ((dynamic_cast<ui::DBGrid*>(x) || dynamic_cast<ui::StringGrid*>(x)) &&
                dynamic_cast<ui::Control*>(x)->Visible())
                achada = x->Name();
            busca(*x);
        }
    };
    busca(m);
    return achada;
}

}  // namespace

// Only the first call starts the station; the later ones check that the start succeeded and set
// the rights hook again. The start follows the program's own order, since later steps use what
// earlier ones made.
void EstacaoTeclas::SetUp() {
    UiTest::SetUp();
    auto& p = Prog();
    if (p) {
        ASSERT_TRUE(p->pronto) << "the station's start-up failed in an earlier test";
        // A test may have left the rights' hook to another data module.
        common::DefineVerificaAcesso([](std::string_view f, std::string_view t) { return Prog()->dm->Acesso(f, t); });
        return;
    }
    // Stored before anything can fail, so a broken start leaves a Programa with pronto false for
    // the next test to find.
    p = std::make_unique<Programa>();
    ::setenv("MV_HOME", p->home.Path().c_str(), 1);
    ::setenv("MV_DATA", p->data.Path().c_str(), 1);
    ::setenv("MV_SECRETS_KEY", (p->data.Path() + "segredos.key").c_str(), 1);
    p->station = db::PrepareDemoStation(p->home.Path(), p->data.Path(), /*asyncWrites=*/true);
    // scripts/demo copies the report files in and starts the programs in the station's folder.
    if (const char* fonte = std::getenv("MV_SOURCE_DIR"))
        for (const auto& e : fs::directory_iterator(fs::path(fonte) / "Report"))
            if (e.is_regular_file())
                fs::copy_file(e.path(), fs::path(p->home.Path()) / "Report" / e.path().filename(),
                              fs::copy_options::overwrite_existing);
    // Recorded just before the change, so the destructor can restore it.
    p->anterior = fs::current_path();
    fs::current_path(p->home.Path());
    // Mirvanel's Start, in its order.
    p->dm = std::make_unique<TDM>();
    p->dm->LeConfiguracaoEConecta();
    RegistraFormsBackoffice();
    // Looks the data module up through Prog() at each call instead of keeping a pointer to it.
    common::DefineVerificaAcesso([](std::string_view f, std::string_view t) { return Prog()->dm->Acesso(f, t); });
    p->menu = std::make_unique<TFrmMenu>();
    p->fiscal = std::make_unique<TDMFiscal>(*p->dm);
    LigaJanelasFiscais(*p->fiscal);
    SetFrmMenu(p->menu.get());
    SetDM(p->dm.get());
    p->dm->Aviso = [](const std::string& m) { ui::ShowMessage(m); };
    SetDMFiscal(p->fiscal.get());
    // Queued before CriaDataModule, which does not return until the sign-in is over. The reference
    // casts throw std::bad_cast if a window of another type comes up.
    OnNextModal([this](ui::Form& m) {
        auto& login = dynamic_cast<TFrmSenha&>(m);
        Focus(*login.Edtsenha);
        Type(db::kDemoAdminPassword);
        // The answer to the company choice is queued before Enter is pressed, because that key
        // ends the login and the next window may follow straight away.
        OnNextModal([](ui::Form& c) { dynamic_cast<TFrmSelEmp&>(c).BtnOk->Click(); });
        PressKey(ui::VK_RETURN);
    });
    // ASSERT returns from SetUp on failure, so nothing below runs without a signed-in session on
    // company 1.
    ASSERT_EQ(CriaDataModule(*p->dm), Partida::Ok) << "the sign-in and company choice";
    ASSERT_EQ(p->dm->sessao.CodEmp, 1);
    p->objetos = std::make_unique<ObjetosDaPartida>(CriaObjetosDaPartida());
    // Gives null once the start-up objects are gone, so the prompt is never a dangling pointer.
    sales::PromptDeExclusao() = [] { return Prog()->objetos ? Prog()->objetos->frmDeletaOS.get() : nullptr; };
    p->menu->Show();
    ProcessEvents();
    // The main window's own notices (overdue accounts) are not the rows' business.
    Messages().Clear();
    p->pronto = true;
}

// Holds for the current test only, since TearDown switches it off again.
void EstacaoTeclas::FechaAForca(bool on) { fechaAForca = on; }

// Counts the rows for the line TearDown may print, then leaves the running to the base class.
void EstacaoTeclas::RodaTabela(const std::vector<LinhaTecla>& linhas, const AbreJanela& abre) {
    linhasRodadas_ += linhas.size();
    UiTest::RodaTabela(linhas, abre);
}

void EstacaoTeclas::TearDown() {
    // With the variable set, one line per test gives the rows it ran, as "[linhas] Suite.Test 12"
    // for a test of twelve rows.
    if (std::getenv("MV_TECLAS_LINHAS")) {
        const auto* t = ::testing::UnitTest::GetInstance()->current_test_info();
        std::printf("[linhas] %s.%s %zu\n", t->test_suite_name(), t->name(), linhasRodadas_);
    }
    fechaAForca = false;
    // A window a failed row left open is closed before the next test.
    ProcessEvents();
    // The menu's window is spared because the next test uses the same station.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible() && Prog() && Prog()->menu && w != Prog()->menu->Widget()) w->close();
    ProcessEvents();
    // The presentation hook set by ComRelatorios captures this fixture, so it must be gone before
    // GoogleTest deletes the fixture.
    reports::DefineApresentacao({});
    DefineAoAbrirForm({});
    UiTest::TearDown();
}

// These accessors dereference the shared station, so they may be called only after SetUp has made
// it.
TDM& EstacaoTeclas::Dm() { return *Prog()->dm; }
TFrmMenu& EstacaoTeclas::Menu() { return *Prog()->menu; }
std::string EstacaoTeclas::Home() { return Prog()->home.Path(); }

// Commits whatever the default transaction had open, so the statement starts in a new transaction,
// and commits again so that its effect is stored before the next step. Pending work is kept, not
// rolled back.
void EstacaoTeclas::Sql(const std::string& sql) {
    auto& t = Dm().IBDatabase().DefaultTransaction();
    if (t.InTransaction()) t.Commit();
    platform::db::Query q(Dm().IBDatabase());
    q.SetSQL(sql);
    q.ExecSQL();
    t.Commit();
}

std::string EstacaoTeclas::Um(const std::string& sql) {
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

// Builds an opener from a step that shows a window. A modal window is met while mostra is still
// running, through the queued modal step; another is looked for after mostra has returned. In both
// cases naJanela runs under Guardado, so an exception becomes a test failure.
AbreJanela EstacaoTeclas::Por(std::function<void()> mostra) {
    return [this, mostra](const std::function<void(ui::Form&)>& naJanela) {
        // A modal window meets the row inside its loop; a shown one once shown.
        std::vector<QPointer<QWidget>> abertas;
        std::vector<ui::Form*> forms;
        bool modal = false;
        // Captures locals by reference, so it must not outlive this call: either the modal window
        // uses it up, or DropModalSteps discards it below.
        OnNextModal([&](ui::Form& f) {
            modal = true;
            Guardado(f, naJanela);
        });
        // The two lists run in parallel. A null abertas[i] means that the window is gone and that
        // the raw pointer forms[i] must not be followed.
        DefineAoAbrirForm([&](ui::Form& f, const AberturaForm&) {
            abertas.emplace_back(f.Widget());
            forms.push_back(&f);
        });
        // The windows already visible, so that one left from before is not taken for the window
        // just opened.
        std::vector<QWidget*> antes;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->isVisible()) antes.push_back(w);
        // Returns only after a modal window has closed, and by then the row has run.
        mostra();
        DefineAoAbrirForm({});
        // The row has already had its window, and looking for another would run it twice.
        if (modal) return;
        // Nothing modal came: the step queued for it is dropped.
        DropModalSteps();
        ProcessEvents();
        // The first window the step opened that is still up; else one it showed by
        // itself (the active one, or a new top-level window).
        ui::Form* form = nullptr;
        // The recorded order decides, so a window that opened and closed again is passed over for
        // the next one still showing.
        for (std::size_t i = 0; i < forms.size() && !form; ++i)
            if (abertas[i] && forms[i]->Showing()) form = forms[i];
        // The menu is excluded because it is always there and is not what the step opened.
        if (!form)
            if (auto* f = ui::Screen::ActiveForm(); f && f != &Menu() && f->Showing()) form = f;
        if (!form)
            for (QWidget* w : QApplication::topLevelWidgets())
                if (w->isVisible() && std::find(antes.begin(), antes.end(), w) == antes.end())
                    if (auto* f = dynamic_cast<ui::Form*>(ui::ControlOf(w)); f && f->Widget() == w && f != &Menu()) form = f;
        // No window appeared: naJanela is not called and no failure is added here, so the caller
        // must notice that its row never met a window.
        if (!form) return;
        // Guardado may let the row destroy the form, and this tells whether it can still be asked
        // if it is showing.
        QPointer<QWidget> viva(form->Widget());
        Ativa(form->Widget());
        Guardado(*form, naJanela);
        ProcessEvents();
        // A window that refused to close (a movement left open) goes, so the
        // next row starts on a window of its own.
        if (viva && form->Showing()) {
            form->Hide();
            delete form;
            ProcessEvents();
        }
    };
}

// The item name is copied because the opener runs later. A failed ASSERT leaves only the inner
// step, so Por still goes on and looks for a window.
AbreJanela EstacaoTeclas::DoMenu(const std::string& item) {
    return Por([item] {
        ASSERT_NE(LinhaDoItem(item), nullptr) << "no menu row " << item;
        ui::MenuItem* m = Menu().Item(item);
        ASSERT_NE(m, nullptr) << "no menu item " << item;
        m->Click();
    });
}

AbreJanela EstacaoTeclas::DoBotao(const std::string& nome) {
    return Por([nome] {
        ui::SpeedButton* b = Menu().Botao(nome);
        ASSERT_NE(b, nullptr) << "no ribbon button " << nome;
        b->Click();
    });
}

// Two nested openers: the entry window from the menu leads to the import window, where the file
// name is typed, and its button opens the window the row receives. On the way back the import
// window closes first, then the entry.
AbreJanela EstacaoTeclas::ImportacaoPelaEntrada(std::string arquivo) {
    return DeOutra(DeOutra(DoMenu("M001"),
                           [](ui::Form&) {
                               PressKey(ui::VK_F7);
                               Clica("BtnImportarXML");
                           }),
                   [arquivo](ui::Form& shell) {
                       Focus(*ControleDe(shell, "EdtArquivo"));
                       // Ctrl+A selects what the field holds, so the typed path replaces it
                       // instead of being added to it.
                       ui::automation::SendKeys("{Ctrl+A}" + arquivo);
                       Clica("BtnImportarArquivo");
                   });
}

AbreJanela EstacaoTeclas::DoPopup(const std::string& nome) {
    return Por([nome] {
        ui::MenuItem* m = Menu().ItemPopup(nome);
        ASSERT_NE(m, nullptr) << "no pop-up item " << nome;
        m->Click();
    });
}

// Opens an owner with abre, runs passos on it to bring up a second window, and gives that second
// window to the row. Afterwards aoVoltar judges the owner, and the owner is closed.
AbreJanela EstacaoTeclas::DeOutra(AbreJanela abre, Passo passos, Juizo aoVoltar) {
    return [this, abre, passos, aoVoltar](const std::function<void(ui::Form&)>& naJanela) {
        abre([&](ui::Form& dono) {
            QPointer<QWidget> vivo(dono.Widget());
            // Holds dono by reference, which is sound because filha is run and finished inside the
            // owner's callback.
            AbreJanela filha = Por([&] { passos(dono); });
            filha(naJanela);
            ProcessEvents();
            // An owner that closed along with its child is not judged, since there is no window
            // left to ask.
            if (aoVoltar && vivo)
                if (const std::string falta = aoVoltar(dono); !falta.empty())
                    ADD_FAILURE() << dono.Caption() << ", back from the window: " << falta;
            // The opener goes too (a modal one would wait for ever); what its closing asks is not the row's.
            if (vivo) Fecha(dono);
        });
    };
}

void EstacaoTeclas::Fecha(ui::Form& f) { CloseLeftOpen(f); }

// Replaces the button's handler with a counter, so the key is tested without the button's action
// taking place. Copies of a Clique share one counter, and that is how Clicado sees the result.
EstacaoTeclas::Passo EstacaoTeclas::ContaCliques(const Clique& c) {
    return [c](ui::Form& f) {
        ui::Control* b = ControleDe(f, c.botao);
        if (!b) return;
        auto vezes = c.vezes;
        *vezes = 0;
        b->OnClick = [vezes](ui::Component&) { ++*vezes; };
    };
}

// Demands exactly one click: two also fail, with a text such as "BtnGravar pressed 2 times".
EstacaoTeclas::Juizo EstacaoTeclas::Clicado(const Clique& c) {
    return [c](ui::Form&) {
        // A mnemonic clicks as the button animates it, a moment after the key.
        WaitUntil([&] { return *c.vezes > 0; }, 1000);
        // Lets a second click still in the queue arrive before the count is read.
        ProcessEvents();
        return *c.vezes == 1 ? std::string() : c.botao + " pressed " + std::to_string(*c.vezes) + " times";
    };
}

// Makes one row per button, with a counter of its own. The pair "BtnGravar" and 'G' sends
// "{Alt+G}" with the focus on foco, and passes if that button was clicked once.
std::vector<LinhaTecla> EstacaoTeclas::Atalhos(const std::string& janela,
                                               const std::vector<std::pair<std::string, char>>& botoes,
                                               const std::string& foco) {
    std::vector<LinhaTecla> v;
    for (const auto& [b, letra] : botoes) {
        Clique c{b};
        LinhaTecla l{janela, foco, std::string("{Alt+") + letra + "}", Efeito::Confere, ""};
        l.antes = ContaCliques(c);
        l.confere = Clicado(c);
        v.push_back(std::move(l));
    }
    return v;
}

// Only queues the answer to a lookup, so it must be called before the action that opens one. When
// the lookup appears, the step sets the search type and text, presses its OK, and chooses by
// double click or by the button.
void EstacaoTeclas::ProximaConsulta(std::string busca, std::string tipo, Como como) {
    OnNextModal([this, busca, tipo, como](ui::Form& m) {
        // The number of messages before the choice, used at the end to tell a refusal with a
        // message from a choice that silently did nothing.
        const std::size_t caixas = Messages().Shown().size();
        if (!tipo.empty()) EscolheTipo(m, tipo);
        if (!busca.empty())
            if (auto* e = dynamic_cast<ui::CustomEdit*>(ControleDe(m, "EdtCons"))) {
                if (e->CanFocus()) {
                    Focus(*e);
                    ui::automation::SendKeys("{Ctrl+A}" + busca);
                } else {
                    // An edit that cannot take the focus would not receive the keys, so its text
                    // is set directly.
                    e->SetText(busca);
                }
            }
        if (const std::string ok = BotaoOk(m); !ok.empty()) Clica(ok);
        ProcessEvents();
        if (como == Como::DuploClique) {
            const std::string lista = ListaDe(m);
            if (!lista.empty()) ui::automation::Click(lista, nullptr, ui::automation::Botao::Duplo);
        } else {
            ui::Control* l = ControleDe(m, "BtnLocalizar");
            // A disabled or hidden button means there is no row to choose. The lookup is
            // cancelled, as its modal loop would otherwise go on waiting.
            if (l && (!l->Enabled() || !l->Visible())) {
                ADD_FAILURE() << m.Caption() << ": nothing to choose for \"" << busca << "\"";
                m.SetModalResult(ui::mrCancel);
                return;
            }
            Clica(l ? "BtnLocalizar" : "Localizar");
        }
        ProcessEvents();
        // A choice its receiver refused keeps the lookup with the refusal's box (the row's to judge).
        if (m.Showing() && m.ModalResult() == ui::mrNone) {
            // With 3 messages before and still 3 now, nothing explained why the lookup stayed
            // open, which is a failure. With 4, the row judges the message, and the lookup is just
            // cancelled.
            if (Messages().Shown().size() == caixas) ADD_FAILURE() << m.Caption() << ": no row chosen for \"" << busca << "\"";
            m.SetModalResult(ui::mrCancel);
        }
    });
}

// Opens nothing itself. The step after it must do that, as LinhasDoRegistro does with F2.
EstacaoTeclas::Passo EstacaoTeclas::EscolheNaConsulta(std::string busca, std::string tipo, Como como) {
    return [this, busca, tipo, como](ui::Form&) { ProximaConsulta(busca, tipo, como); };
}

// Runs a and then b on the same window; either may be empty and is then skipped.
EstacaoTeclas::Passo EstacaoTeclas::Depois(Passo a, Passo b) {
    return [a, b](ui::Form& j) {
        if (a) a(j);
        if (b) b(j);
    };
}

EstacaoTeclas::Passo EstacaoTeclas::Teclas(std::string teclas) {
    return [teclas](ui::Form& j) {
        std::string why;
        if (!ui::automation::SendKeys(teclas, &why)) ADD_FAILURE() << j.Caption() << ": " << teclas << ": " << why;
        ProcessEvents();
        // A caption's letter clicks as its button animates the press.
        if (teclas.find("{Alt+") != std::string::npos) WaitUntil([] { return false; }, 250);
    };
}

EstacaoTeclas::Passo EstacaoTeclas::Tecla(ui::Word k) {
    return [k](ui::Form&) { PressKey(k); };
}

// Types each text over the field's old content, in the given order. A missing field, or one that
// cannot take the focus, ends the step with a failure and depois is not run. Otherwise depois
// starts with the focus still on the last field.
EstacaoTeclas::Passo EstacaoTeclas::Digita(std::vector<std::pair<const char*, std::string>> campos, Passo depois) {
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

void EstacaoTeclas::Clica(const std::string& nome) {
    std::string why;
    if (!ui::automation::Click(nome, &why)) ADD_FAILURE() << "click " << nome << ": " << why;
}

// Picks the first item that matches, ignoring case: the whole text when inteiro is true, otherwise
// only its beginning, so the prefix "car" would take "Cartao".
void EstacaoTeclas::EscolheItem(ui::Form& f, const char* nome, const std::string& prefixo, bool inteiro) {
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
            // Qt emits activated only for a user's choice, not for setCurrentIndex, so it is sent
            // by hand for the handlers that wait for it.
            Q_EMIT q->activated(i);
            ProcessEvents();
            return;
        }
    ADD_FAILURE() << f.Caption() << ": " << nome << " has no item " << prefixo;
}

// Fills in the sale's header, saves it, adds one unit of product 2704 and presses F12. The default
// customer is read when this step is built, not when it runs, so the station must already be up
// and a later change to the setting is not seen.
EstacaoTeclas::Passo EstacaoTeclas::VendaAteOFechamento(std::string data) {
    const auto cli = Um("SELECT CLIENTE_PADRAO_VENDA FROM PARAMETROS WHERE COD_EMP = 1");
    std::vector<std::pair<const char*, std::string>> cabecalho{{"EdtCodcli", cli}, {"EdtCodTPV", "1"}, {"EdtCodVend", "1"}};
    // Put at the front so that the date is typed before the customer; an empty date leaves the
    // field as the window filled it.
    if (!data.empty()) cabecalho.insert(cabecalho.begin(), {"EdtData", data});
    return Depois(Digita(cabecalho,
                         [](Form&) {
                             // Digita leaves the focus on the seller's field, and Tab moves out of
                             // it before the header is saved.
                             PressKey(ui::VK_TAB);
                             Clica("BtnGravar");
                         }),
                  Digita({{"EdtCodPro", "2704"}, {"EdtQuant", "1"}}, [](Form&) {
                      Clica("BtnGrava");
                      PressKey(ui::VK_F12);
                  }));
}

EstacaoTeclas::Passo EstacaoTeclas::AlteraParcelaDaVenda(std::string venda) {
    return [venda](ui::Form& f) {
        Campo(f, "EdtVenda").SetText(venda);
        Controle(f, "BtnOk").Click();
        ProcessEvents();
        Controle(f, "BtnAlterar").Click();
    };
}

void EstacaoTeclas::EscolheTipo(ui::Form& m, const std::string& tipo) { EscolheItem(m, "ComboCons", tipo, true); }

// Queues a step that notes the tag and caption of the next modal window and cancels it. The two
// references are written only when that window comes, so the variables must outlive it.
EstacaoTeclas::Passo EstacaoTeclas::AnotaModal(int& tag, std::string& caption) {
    return [this, &tag, &caption](ui::Form&) {
        OnNextModal([&tag, &caption](ui::Form& m) {
            tag = m.Tag();
            caption = m.Caption();
            m.SetModalResult(ui::mrCancel);
        });
    };
}

// Builds the rows common to the register windows. The first four are always there; the refused
// empty save needs r.gravaVazio, and the edit and delete rows need r.comRegistro.
std::vector<LinhaTecla> EstacaoTeclas::LinhasDoRegistro(const Registro& r) {
    const std::string& J = r.janela;
    // Makes a judgement on the toolbar, where Novo and Gravar must be in opposite states. With
    // novo true, Novo must be on and Gravar off; both on gives "Novo on, Gravar on".
    auto botoes = [](bool novo) {
        return [novo](ui::Form& f) -> std::string {
            ui::Control* n = ControleDe(f, "BtnNovo");
            ui::Control* g = ControleDe(f, "BtnGravar");
            if (!n || !g) return "no toolbar";
            if (n->Enabled() != novo || g->Enabled() == novo)
                return std::string("Novo ") + (n->Enabled() ? "on" : "off") + ", Gravar " + (g->Enabled() ? "on" : "off");
            return "";
        };
    };
    std::vector<LinhaTecla> v = {
        // F7 Cancelar: back to the toolbar's first state.
        {J, "", "{F7}", Efeito::Confere, "", {}, 0, {}, botoes(true)},
        // F5 Novo: a new record, the focus on its first field.
        {J, "", "{F7}{F5}", Efeito::Foco, r.primeiro, {}, 0, {}, botoes(false)},
        // F2 Consultar (Novo enabled): the register's lookup.
        {J, "", "{F7}{F2}", Efeito::Abre, r.consulta},
        // Esc: Sair.
        {J, "", "{Esc}", Efeito::Fecha, ""},
    };
    if (!r.gravaVazio.empty())
        // F6 Gravar on the empty new record: refused.
        v.push_back({J, "", "{F7}{F5}{F6}", Efeito::Mensagem, r.gravaVazio, {}, 0, {}, botoes(false)});
    if (r.comRegistro) {
        // Brings a stored record onto the window: F7 first, then the lookup's answer is queued,
        // then F2 opens the lookup. The answer must be queued before F2, since the lookup would
        // otherwise come up with nothing to answer it.
        auto mostrado = Depois(Teclas("{F7}"), Depois(EscolheNaConsulta(r.busca), Teclas("{F2}")));
        // F8 Alterar on the record shown: editing, the focus on its first field.
        v.push_back({J, "", "{F8}", Efeito::Foco, r.primeiroAlterar.empty() ? r.primeiro : r.primeiroAlterar, {}, 0,
                     mostrado, botoes(false)});
        // F9 Excluir on the record shown: asked first (No keeps it).
        v.push_back({J, "", "{F9}", Efeito::Mensagem, r.exclusao, {}, ui::IDNO, mostrado});
    }
    return v;
}

// Builds the rows for a lookup window. The two that choose a row are added only when c gives a
// judgement or an expected result to check them by.
std::vector<LinhaTecla> EstacaoTeclas::LinhasDaConsulta(const Consulta& c) {
    const std::string& J = c.janela;
    // Fills the grid before the key is tried. It keeps its own copy of c, because the rows are run
    // after this function has returned.
    auto buscou = [c](ui::Form& f) {
        if (!c.busca.empty())
            if (auto* e = dynamic_cast<ui::CustomEdit*>(ControleDe(f, "EdtCons"))) e->SetText(c.busca);
        if (auto* ok = ControleDe(f, "BtnOK")) ok->Click();
        ProcessEvents();
    };
    std::vector<LinhaTecla> v = {
        // Esc closes.
        {J, "EdtCons", "{Esc}", Efeito::Fecha, ""},
        // F2 in the grid: back to the search text.
        {J, "", "{F2}", Efeito::Foco, "EdtCons", {}, 0, Depois(buscou, [](ui::Form& f) {
             if (auto* g = ControleDe(f, "DBGrid")) Focus(*g);
         })},
        // Enter in the search text moves on (to "OK").
        {J, "EdtCons", "{Enter}", Efeito::Foco, "BtnOK"},
    };
    if (c.escolha || !c.esperado.empty()) {
        // Enter on the grid chooses, as "Localizar".
        v.push_back({J, "DBGrid", "{Enter}", c.efeito, c.esperado, {}, 0, buscou, c.escolha});
        // A double click on the grid chooses too.
        LinhaTecla d{J, "", "", c.efeito, c.esperado, {}, 0, buscou, c.escolha};
        // The row has no keys; the double click takes their place and must have the same result as
        // Enter.
        d.mouse = DuploClique("DBGrid");
        v.push_back(std::move(d));
    }
    return v;
}

EstacaoTeclas::Passo EstacaoTeclas::DuploClique(const std::string& grade, int linha) {
    return [grade, linha](ui::Form& f) {
        auto* g = dynamic_cast<ui::DBGrid*>(ControleDe(f, grade));
        if (!g) {
            ADD_FAILURE() << f.Caption() << ": no grid " << grade;
            return;
        }
        DoubleClickRow(*g, linha);
    };
}

// Waits for another visible window whose "Caption | Name" matches the expression, then closes it
// so that it does not stay for the next row. The match is not anchored, so a part of either text
// is enough.
EstacaoTeclas::Juizo EstacaoTeclas::Abriu(std::string regex) {
    return [regex](ui::Form& dono) -> std::string {
        const QRegularExpression re(QString::fromStdString(regex));
        QWidget* achada = nullptr;
        WaitUntil([&] {
            for (QWidget* w : QApplication::topLevelWidgets()) {
                auto* f = dynamic_cast<ui::Form*>(ui::ControlOf(w));
                // Comparing the form's own widget with w makes sure the match is the window
                // itself, and dono is left out so the opener cannot match its own expression.
                if (w->isVisible() && f && f != &dono && f->Widget() == w &&
                    re.match(QString::fromStdString(f->Caption() + " | " + f->Name())).hasMatch()) {
                    achada = w;
                    return true;
                }
            }
            return false;
        }, 1000);
        if (!achada) return "a window matching /" + regex + "/";
        achada->close();
        ProcessEvents();
        return "";
    };
}

// Sets the option through the settings window, as a user would, and then reads the table to make
// sure it was stored as "S" or "N".
void EstacaoTeclas::GeraSintegra(bool on) {
    DoMenu("B005")([on](ui::Form& f) {
        auto& c = dynamic_cast<ui::CheckBox&>(Controle(f, "CheckSintegra"));
        // Climbs from the check box to the top and turns each page control on the way to the page
        // that holds it, so that it can be clicked even on nested tabs.
        for (ui::Control* p = c.Parent(); p; p = p->Parent())
            if (auto* t = dynamic_cast<ui::TabSheet*>(p))
                if (auto* pc = dynamic_cast<ui::PageControl*>(t->Parent())) pc->SetActivePage(t);
        ProcessEvents();
        // A click toggles, so it is made only when the state differs; otherwise it would undo the
        // wanted setting.
        if (c.Checked() != on) Clica("CheckSintegra");
        Clica("btnOK");
    });
    ASSERT_EQ(Um("SELECT TRIM(GERAR_SINTEGRA) FROM PARAMETROS WHERE COD_EMP = 1"), on ? "S" : "N");
}

// Takes the place of the report presentation: each report is kept as its title and its printed
// lines, with the pages run together, for Relatorio and RelatorioCom to judge. Earlier records are
// dropped, and TearDown removes the hook.
void EstacaoTeclas::ComRelatorios() {
    if (!std::getenv("MV_SOURCE_DIR")) ADD_FAILURE() << "MV_SOURCE_DIR not set (CTest sets it): no report files";
    relatorios_.clear();
    reports::DefineApresentacao(
        [this](const platform::report::PreparedReport& p, reports::SaidaRelatorio, const std::string& t) {
            Mostrado m{t, {}};
            for (const auto& pagina : p.pages)
                for (const auto& item : pagina.items) m.linhas.insert(m.linhas.end(), item.lines.begin(), item.lines.end());
            relatorios_.push_back(std::move(m));
        });
}

EstacaoTeclas::Juizo EstacaoTeclas::Relatorio(std::string titulo) { return RelatorioCom(std::move(titulo), {}); }

// Expects exactly one report since the last judgement, with a title that begins with titulo. A
// texto that is not empty must also be found inside a single printed line.
EstacaoTeclas::Juizo EstacaoTeclas::RelatorioCom(std::string titulo, std::string texto) {
    return [this, titulo, texto](ui::Form&) -> std::string {
        std::vector<Mostrado> vistos;
        // Takes the records away, so a report is judged once and does not count for the next row.
        vistos.swap(relatorios_);
        if (vistos.size() != 1) return std::to_string(vistos.size()) + " reports shown";
        // rfind from position 0 tests the beginning only: "Vendas" accepts the title "Vendas do
        // dia" but not "Total de Vendas".
        if (vistos[0].titulo.rfind(titulo, 0) != 0) return "the report \"" + vistos[0].titulo + "\"";
        if (texto.empty()) return "";
        for (const auto& l : vistos[0].linhas)
            if (l.find(texto) != std::string::npos) return "";
        return "the report \"" + vistos[0].titulo + "\" prints no \"" + texto + "\"";
    };
}

// A missing control gives a marker text instead of an exception, so a failed comparison shows
// which name was not found.
std::string EstacaoTeclas::Texto(ui::Form& f, const std::string& nome) {
    ui::Control* c = ControleDe(f, nome);
    return c ? ui::automation::WidgetText(c->Widget()) : "<no control " + nome + ">";
}

// Throws instead of returning null, as Grade and Campo do for a wrong type too. Inside a window
// opened through Por, Guardado turns the exception into a failure and closes the window.
ui::Control& EstacaoTeclas::Controle(ui::Form& f, const std::string& nome) {
    ui::Control* c = ControleDe(f, nome);
    if (!c) throw std::runtime_error("no control " + nome);
    return *c;
}

ui::DBGrid& EstacaoTeclas::Grade(ui::Form& f, const std::string& nome) {
    auto* g = dynamic_cast<ui::DBGrid*>(ControleDe(f, nome));
    if (!g) throw std::runtime_error("no grid " + nome);
    return *g;
}

ui::CustomEdit& EstacaoTeclas::Campo(ui::Form& f, const std::string& nome) {
    auto* e = dynamic_cast<ui::CustomEdit*>(ControleDe(f, nome));
    if (!e) throw std::runtime_error("no edit " + nome);
    return *e;
}

// Sets the text directly, without focus or keys, unlike Digita.
EstacaoTeclas::Passo EstacaoTeclas::Poe(std::string campo, std::string texto) {
    return [campo, texto](ui::Form& f) { Campo(f, campo).SetText(texto); };
}

}  // namespace backoffice::testing

namespace backoffice::testing {

// Builds a row that closes a window while a date field holds 31/02/2027, a day that does not
// exist, and fails if the invalid-date message appears. The starting index is shared by pointer
// because both steps run after this function has returned.
LinhaTecla EstacaoTeclas::FechaSemRecusa(const std::string& janela, const std::string& campo, const std::string& teclas) {
    auto desde = std::make_shared<std::size_t>(0);
    // The field focused first, then the wrong text put in: only the closing leaves it.
    LinhaTecla l{janela, "", teclas, Efeito::Fecha, ""};
    l.antes = [this, campo, desde](ui::Form& f) {
        Focus(Campo(f, campo));
        Campo(f, campo).SetText("31/02/2027");
        *desde = Messages().Shown().size();
    };
    l.confere = [this, desde](ui::Form&) -> std::string {
        // Looks only at messages added since the text was put in: with 2 shown before, it starts
        // at index 2.
        for (std::size_t i = *desde; i < Messages().Shown().size(); ++i)
            if (Messages().Shown()[i].text == "Data Inválida")
                return "\"Data Inválida\" after the window closed";
        return "";
    };
    return l;
}

}  // namespace backoffice::testing

namespace backoffice::testing {

// Queues the reading of the next modal dialog, so it has to run before the action that raises it.
// The text becomes the caption, ": " and the content of "Men", and the dialog is answered with OK.
std::function<void(ui::Form&)> EstacaoTeclas::LeDialogo(std::shared_ptr<std::string> texto) {
    return [this, texto](ui::Form&) {
        OnNextModal([texto](ui::Form& d) {
            *texto = d.Caption() + ": " + Texto(d, "Men");
            d.SetModalResult(ui::mrOk);
        });
    };
}

}  // namespace backoffice::testing

namespace backoffice::testing {

// Changes one setting through the settings window and confirms it. For a check box "S" means
// checked and another value means unchecked; other fields receive the text as it is.
void EstacaoTeclas::Configura(const std::string& campo, const std::string& valor) {
    DoMenu("B005")([&](ui::Form& s) {
        ui::Control& c = Controle(s, campo);
        common::MostraPaginasDe(&c);
        if (auto* m = dynamic_cast<ui::CheckBox*>(&c)) {
            // Space toggles, so it is sent only when the box is not yet in the wanted state.
            if (m->Checked() != (valor == "S")) {
                Focus(c);
                Teclas("{Space}")(s);
            }
        } else {
            Campo(s, campo).SetText(valor);
        }
        Controle(s, "btnOK").Click();
    });
}

// Registers a payment form through its window unless one with that description exists, so several
// tests on the shared database can ask for the same form without making a duplicate.
void EstacaoTeclas::FormaCadastrada(const std::string& nome, const std::string& tipo) {
    if (Um("SELECT COUNT(*) FROM FORMAS_PAGAMENTO WHERE DESCRICAO = '" + nome + "'") != "0") return;
    DoMenu("FormasdePagamentos1")([&](ui::Form& f) {
        Teclas("{F7}{F5}")(f);
        // Goes to whichever field has the focus after F5.
        Type(nome);
        auto& combo = dynamic_cast<ui::ComboBox&>(Controle(f, "ComboTipo"));
        // A tipo that matches no item leaves the selection as it was.
        for (int i = 0; i < combo.Items().Count(); ++i)
            if (combo.Items()[i] == tipo) combo.SetItemIndex(i);
        Teclas("{F6}")(f);
        f.Close();
    });
    EXPECT_EQ(Um("SELECT COUNT(*) FROM FORMAS_PAGAMENTO WHERE DESCRICAO = '" + nome + "'"), "1")
        << "the payment form " << nome << " registered";
}

// Enters a sale of 5 units of product 2704 for the customer and presses F12, so the row receives
// the window that key opens.
AbreJanela EstacaoTeclas::Fechamento(const std::string& cliente) {
    return DeOutra(DoMenu("M002"), [this, cliente](ui::Form& v) {
        // Tab after each text moves the focus out of the field before the next one is filled in.
        auto digita = [&](const char* campo, const std::string& texto) {
            Focus(Controle(v, campo));
            Type(texto);
            PressKey(ui::VK_TAB);
            ProcessEvents();
        };
        // A customer other than "1" brings up one more window, whose BtnOk is pressed. The answer
        // is queued before the code is typed because leaving the field can already open it.
        if (cliente != "1") OnNestedModal([](ui::Form& s) { Controle(s, "BtnOk").Click(); });
        digita("EdtCodcli", cliente);
        digita("EdtCodTPV", "1");
        digita("EdtCodVend", "1");
        Controle(v, "BtnGravar").Click();
        ProcessEvents();
        digita("EdtCodPro", "2704");
        digita("EdtQuant", "5");
        Controle(v, "BtnGrava").Click();
        ProcessEvents();
        Teclas("{F12}")(v);
    });
}

// Pays the whole sale with a single form in the closing window, then confirms. The row receives
// the window that the confirmation brings up, and aoVoltar judges the closing afterwards.
AbreJanela EstacaoTeclas::Pago(const std::string& cliente, const std::string& forma,
                               std::function<std::string(ui::Form&)> aoVoltar) {
    return DeOutra(
        Fechamento(cliente),
        [this, forma](ui::Form& f) {
            auto& grade = dynamic_cast<ui::StringGrid&>(Controle(f, "DBGridFormas"));
            const std::string total = Texto(f, "EdtTotalLiquido");
            Focus(grade);  // the amount editor on the first row
            for (int i = 0; i < grade.RowCount(); ++i) {
                // Only the row named forma gets the total. With three rows, a total of "50,00" and
                // forma on the second, the amounts are "0,00", "50,00" and "0,00". The loop itself
                // never changes row, so it relies on Enter to move the editor on.
                Campo(f, "EdtValorForma").SetText(grade.Cells(0, i) == forma ? total : "0,00");
                PressKey(ui::VK_RETURN);
                ProcessEvents();
            }
            // The receipt the closing offers at its end is not the row's: declined.
            Messages().onUnanswered = [antes = Messages().onUnanswered](const ui::MessageRequest& r) {
                // Only this question is declined. Others go to the handler installed before, or
                // get their default button if there was none.
                if (r.text == "Deseja imprimir comprovante não fiscal?") return ui::IDNO;
                return antes ? antes(r) : r.DefaultButton();
            };
            Messages().Clear();  // what the closing says from here on is what the flow's end reads
            Controle(f, "BtnOk").Click();
        },
        std::move(aoVoltar));
}

}  // namespace backoffice::testing
