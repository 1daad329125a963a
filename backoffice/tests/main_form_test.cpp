// The main window: every menu row, ribbon button and pop-up item opens its
// form class with its tag and showing mode (or the stand-in of a form not
// built yet), rights asked first refuse with the "Aviso" box, hotel items
// follow REST_TIPO, and the updater panel.
#include <backoffice/contexto_programa.h>
#include <backoffice/products/cfop_lista.h>
#include <backoffice/admin/acesso_form.h>
#include <backoffice/admin/configuracoes_form.h>
#include <backoffice/admin/admin_forms.h>
#include <backoffice/admin/empresa_forms.h>
#include <backoffice/admin/grupo_forms.h>
#include <backoffice/admin/usuario_forms.h>
#include <backoffice/admin/usuario_service.h>
#include <backoffice/company_form.h>
#include <backoffice/dm.h>
#include <backoffice/main_form.h>
#include <backoffice/menu_registry.h>
#include <backoffice/finance/contas_pagar.h>
#include <backoffice/finance/contas_corrente.h>
#include <backoffice/finance/duplicata_form.h>
#include <backoffice/finance/receber.h>
#include <backoffice/finance/receber_form.h>
#include <backoffice/sales/cons_vendas_form.h>
#include <backoffice/sales/os_mma_form.h>
#include <backoffice/sales/venda_form.h>
#include <backoffice/fiscal/efd_contrib_form.h>
#include <backoffice/startup.h>

#include <common/data_digitada.h>
#include <common/lookup_form.h>
#include <common/register_forms.h>
#include <common/table_register.h>
#include <platform/db/lookup.h>
#include <db/demo_station.h>
#include <db/testing/contagens.h>
#include <platform/cert/tests/testpki.h>
#include <platform/db/query.h>
#include <platform/net/tests/smtp_sink.h>
#include <platform/sys/ini.h>
#include <platform/sys/paths.h>
#include <platform/ui/testing/uitest.h>
#include <platform/util/text.h>

#include <QApplication>
#include <QWidget>

#include <algorithm>
#include <iostream>
#include <map>
#include <cstdlib>
#include <fstream>
#include <regex>
#include <filesystem>
#include <memory>
#include <iterator>
#include <set>
#include <sstream>

namespace {

namespace ui = platform::ui;
namespace pdb = platform::db;
using namespace backoffice;

// The ribbon buttons and pop-up items that open the stand-in, in table order (none now).
const std::vector<std::string> kSubstitutosAtalhos = {};

// The form classes of the menu that open the stand-in (not built yet; none now).
const std::vector<std::string> kSubstitutosMenu = {};

class MainWindow : public ui::testing::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        ::setenv("MV_HOME", home_.Path().c_str(), 1);
        ::setenv("MV_DATA", data_.Path().c_str(), 1);
        // Made afresh for each test, never recovered: without forced writes.
        station_ = db::PrepareDemoStation(home_.Path(), data_.Path(), /*asyncWrites=*/true);
        dm_ = std::make_unique<TDM>();
        SetDM(dm_.get());
        dm_->LeConfiguracaoEConecta();
        dm_->sessao.CodUsu = 1;
        dm_->sessao.CodEmp = 1;
        common::DefineVerificaAcesso([this](std::string_view f, std::string_view t) { return dm_->Acesso(f, t); });
        RegistraFormsBackoffice();
        DefineAoAbrirForm([this](ui::Form& f, const AberturaForm& a) {
            abertos_.push_back({&f, a});
        });
        menu_ = std::make_unique<TFrmMenu>();
        SetFrmMenu(menu_.get());
    }
    void TearDown() override {
        ProcessEvents();
        DefineAoAbrirForm({});
        common::DefineVerificaAcesso({});
        SetFrmMenu(nullptr);
        menu_.reset();
        SetDM(nullptr);
        dm_.reset();
        ::unsetenv("MV_HOME");
        ::unsetenv("MV_DATA");
        UiTest::TearDown();
    }
    void Sql(const std::string& sql) {
        platform::db::Query q(dm_->IBDatabase());
        q.SetSQL(sql);
        q.ExecSQL();
        dm_->IBDatabase().DefaultTransaction().Commit();
    }
    // A register's delete answered "no", then "yes": the question each time
    // and what `linhas` reads after it.
    void ExcluiNaoESim(common::TFrmCadastroNovo& f, const std::function<std::string()>& linhas, const char* depoisDoNao,
                       const char* depoisDoSim) {
        for (const auto& [resposta, esperado] : {std::pair{ui::IDNO, depoisDoNao}, std::pair{ui::IDYES, depoisDoSim}}) {
            Messages().Answer(resposta);
            f.BtnExcluirClick();
            EXPECT_EQ(Messages().Last().text, "Confirma a Exclusão?");
            EXPECT_EQ(linhas(), esperado);
        }
    }
    // User 2 of group 2, with no grant.
    void UsuarioSemDireitos() {
        Sql("INSERT INTO GRUPO_USUARIO (COD_GRUPO, NOME_GRUPO, SUPER_GRUPO) VALUES (2, 'CAIXAS', 'N')");
        Sql("INSERT INTO USUARIO (COD_USU, NOME_USU, COD_GRUPO) VALUES (2, 'CAIXA', 2)");
    }
    // "Vendas" (M002) opened from the shown menu.
    sales::TFrmVenda* VendaDoMenu() {
        menu_->Show();
        abertos_.clear();
        menu_->Item("M002")->Click();
        EXPECT_EQ(abertos_.size(), 1u);
        auto* f = abertos_.empty() ? nullptr : dynamic_cast<sales::TFrmVenda*>(abertos_[0].first);
        abertos_.clear();
        return f;
    }
    // What the click opened: the class (the stand-in's or the real form's), tag and mode.
    struct Aberto {
        std::string classe;
        int tag;
        Modo modo;
        bool substituto = false;  // the stand-in of a form not built yet
    };
    static std::string ClasseDe(ui::Form& f) {
        if (auto* e = dynamic_cast<TFrmEmConstrucao*>(&f)) return e->Classe();
        if (dynamic_cast<TFrmSelEmp*>(&f)) return "TFrmSelEmp";
        if (dynamic_cast<admin::TFrmSobre*>(&f)) return "TFrmSobre";
        if (dynamic_cast<admin::TfrmMensagens*>(&f)) return "TfrmMensagens";
        if (dynamic_cast<admin::TFrmAcesso*>(&f)) return "TFrmAcesso";
        if (dynamic_cast<admin::TFrmCadEmp*>(&f)) return "TFrmCadEmp";
        if (dynamic_cast<admin::TFrmConsEmp*>(&f)) return "TFrmConsEmp";
        if (dynamic_cast<admin::TFrmCadGrupoUsuario*>(&f)) return "TFrmCadGrupoUsuario";
        if (dynamic_cast<admin::TFrmCadUsu*>(&f)) return "TFrmCadUsu";
        // The code registers are named after their class.
        if (!f.Name().empty()) return "T" + f.Name();
        return "?";
    }
    // Clicks and gives what opened (a modal form is answered by closing it).
    std::vector<Aberto> Clica(const std::function<void()>& clique, bool modal) {
        abertos_.clear();
        std::vector<Aberto> vistos;
        if (modal)
            OnNextModal([&](ui::Form& f) {
                vistos.push_back({ClasseDe(f), f.Tag(), Modo::Modal, dynamic_cast<TFrmEmConstrucao*>(&f) != nullptr});
                f.Close();
            });
        clique();
        for (auto& [f, a] : abertos_)
            if (a.modo == Modo::Mostrado) {
                vistos.push_back(
                    {ClasseDe(*f), f->Tag(), Modo::Mostrado, dynamic_cast<TFrmEmConstrucao*>(f) != nullptr});
                EXPECT_TRUE(f->Showing());
                f->Close();
            }
        abertos_.clear();  // closed forms free themselves
        ProcessEvents();
        return vistos;
    }

    // Each register and document window of the menu, opened by its class and
    // put into inclusion (Novo where it has one), handed to `passo`, then closed.
    void CadaCadastroEmInclusao(
        const std::function<void(const std::string&, ui::Form*, common::TFrmCadastroNovo*)>& passo) {
        for (const std::string& classe : FormsRegistrados()) {
            AberturaForm a;
            a.classe = classe;
            a.tag = 0;
            abertos_.clear();
            AbreForm(a);
            ProcessEvents();
            auto abertos = abertos_;
            abertos_.clear();
            for (auto& [form, como] : abertos) {
                auto* cad = dynamic_cast<common::TFrmCadastroNovo*>(form);
                if (!cad || !form->Showing()) continue;
                if (cad->BtnNovo && cad->BtnNovo->Enabled() && cad->BtnNovo->Visible()) cad->BtnNovo->Click();
                ProcessEvents();
                passo(classe, form, cad);
            }
            for (auto& [form, como] : abertos)
                if (form->Showing()) form->Close();
            ProcessEvents();
        }
    }

    platform::sys::TempFolder home_{"mvmenuhome"}, data_{"mvmenudata"};
    db::DemoStation station_;
    std::unique_ptr<TDM> dm_;
    std::unique_ptr<TFrmMenu> menu_;
    std::vector<std::pair<ui::Form*, AberturaForm>> abertos_;
};

TEST_F(MainWindow, CaptionRibbonMenuBarAndStatusBar) {
    EXPECT_EQ(menu_->Caption(), "Mirvanel 0.0.0.0 -> Sistema de Automação Comercial Inteligente ");
    std::vector<std::string> paginas;
    for (int i = 0; i < menu_->AdvToolBarPager1->PageCount(); ++i)
        paginas.push_back(menu_->AdvToolBarPager1->Pages(i).Caption());
    EXPECT_EQ(paginas, (std::vector<std::string>{"  Cadastros", "  Utilitários", "     Arquivos Digitais", "Movimentos"}));
    std::vector<std::string> cabecalhos;
    for (int i = 0; i < menu_->Menu->Items().Count(); ++i) cabecalhos.push_back(menu_->Menu->Items().Items(i).Caption());
    EXPECT_EQ(cabecalhos, (std::vector<std::string>{"Cadastros", "Controle de Estoque", "Financeiro", "Contábil",
                                                    "Consultas", "Relatórios", "Utilitários", "Configurações"}));
    EXPECT_EQ(menu_->StatusBar1->PanelCount(), 8);
    EXPECT_EQ(menu_->StatusBar1->PanelHint(7), "Dê um duplo clique para atualizar o sistema.");
    EXPECT_EQ(menu_->AdvPopupMenu_ct_receber->Items().Count() + menu_->AdvPopupMenu_ct_pagar->Items().Count() +
                  menu_->AdvPopupMenu_NFe->Items().Count(),
              11);
    // The invoice and its NF-e are reached from "Controle de Estoque > Nota Fiscal > Emissão", its
    // cancellation (an unsent note, or one cancelled at SEFAZ) from "... > Cancelamento".
    EXPECT_TRUE(menu_->Item("NotaFiscal2")->Visible());
    EXPECT_TRUE(menu_->Item("M019")->Visible());
    EXPECT_TRUE(menu_->Item("M020")->Visible());
    EXPECT_FALSE(menu_->Item("GerenciadorNFe1")->Visible());
    EXPECT_FALSE(menu_->Item("AbreCaixa1")->Enabled());
    menu_->Show();
    ProcessEvents();
    EXPECT_TRUE(menu_->Item("AbreCaixa1")->Enabled());
    // Still maximised after its first showing: the whole screen, not the
    // designed 600 pixels kept by a resize to the screen's width.
    bool maximizada = false;
    QRect normal;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible() && w->windowTitle().toStdString() == menu_->Caption()) {
            maximizada = w->isMaximized();
            normal = w->normalGeometry();
        }
    EXPECT_TRUE(maximizada);
    // Unmaximised (no window manager to maximise it) it spans the screen as well.
    EXPECT_EQ(normal.width(), ui::Screen::Width());
    EXPECT_EQ(normal.height(), ui::Screen::Height());
    EXPECT_EQ(menu_->StatusBar1->PanelHint(3), menu_->StatusBar1->PanelText(3));
}

// Every row of the menu opens what it names, as it names it.
TEST_F(MainWindow, EveryMenuRowOpensItsClassWithItsTagAndMode) {
    menu_->Show();  // enables AbreCaixa1
    backoffice::products::CarregaCfop(dm_->IBDatabase(), 0);  // the CFOP register asks nothing then
    int linhas = 0;
    std::vector<std::string> substitutos;
    for (const auto& l : LinhasMenu()) {
        SCOPED_TRACE(l.item);
        ui::MenuItem* item = menu_->Item(l.item);
        ASSERT_NE(item, nullptr);
        if (l.acao != Acao::Form) continue;
        ++linhas;
        const auto vistos = Clica([&] { item->Click(); }, l.modo == Modo::Modal);
        ASSERT_EQ(vistos.size(), 1u);
        EXPECT_EQ(vistos[0].classe, l.classe);
        EXPECT_EQ(vistos[0].modo, l.modo);
        if (l.tag >= 0) {
            EXPECT_EQ(vistos[0].tag, l.tag);
        }
        if (vistos[0].substituto) substitutos.push_back(l.classe);
    }
    EXPECT_GT(linhas, 200);
    // The menu's forms not built yet, named here so that a new stand-in or a
    // form lost shows up; the README's "What it does not do yet" follows it.
    std::sort(substitutos.begin(), substitutos.end());
    substitutos.erase(std::unique(substitutos.begin(), substitutos.end()), substitutos.end());
    std::string lista;
    for (const auto& c : substitutos) lista += "\"" + c + "\",\n";
    EXPECT_EQ(substitutos, kSubstitutosMenu) << "stand-ins now:\n" << lista;
}

TEST_F(MainWindow, EveryRibbonButtonAndPopupItemActs) {
    std::vector<std::string> substitutos;
    for (const auto* tabela : {&BotoesRibbon(), &ItensPopup()}) {
        for (const auto& a : *tabela) {
            SCOPED_TRACE(a.nome);
            const bool ribbon = tabela == &BotoesRibbon();
            auto clique = [&] { ribbon ? menu_->Botao(a.nome)->Click() : menu_->ItemPopup(a.nome)->Click(); };
            ASSERT_TRUE(ribbon ? menu_->Botao(a.nome) != nullptr : menu_->ItemPopup(a.nome) != nullptr);
            if (ribbon) {
                EXPECT_EQ(menu_->Botao(a.nome)->Hint(), a.texto);
            }
            // No button names another's form.
            if (ribbon && a.alvo == std::string("TfrmMDFe")) { EXPECT_EQ(menu_->Botao(a.nome)->Hint(), "MDF-e"); }
            std::string classe = a.alvo;
            Modo modo = a.modo;
            int tag = a.tag;
            if (a.tipo == AtalhoMenu::Tipo::ComoItem) {
                const LinhaMenu* l = LinhaDoItem(a.alvo);
                ASSERT_NE(l, nullptr);
                classe = l->classe;
                modo = l->modo;
                tag = l->tag;
            }
            if (a.tipo == AtalhoMenu::Tipo::Form || a.tipo == AtalhoMenu::Tipo::ComoItem) {
                const auto vistos = Clica(clique, modo == Modo::Modal);
                ASSERT_EQ(vistos.size(), 1u);
                EXPECT_EQ(vistos[0].classe, classe);
                EXPECT_EQ(vistos[0].modo, modo);
                if (tag >= 0) {
                    EXPECT_EQ(vistos[0].tag, tag);
                }
                if (vistos[0].substituto) substitutos.push_back(a.nome);
            } else if (a.tipo == AtalhoMenu::Tipo::Nada) {
                EXPECT_TRUE(Clica(clique, false).empty());
            }
        }
    }
    // The ribbon buttons and pop-up items that open a stand-in, by name.
    std::string lista;
    for (const auto& c : substitutos) lista += "\"" + c + "\",\n";
    EXPECT_EQ(substitutos, kSubstitutosAtalhos) << "stand-ins now:\n" << lista;
}

// The forms' buttons and hooks that open a form by its class name (AbreForm,
// a module's abreForm, a code field's lookup and register, a context's
// opener), read from the sources: every class named is registered (a row's
// form or a field's lookup), so none opens the stand-in. The ones left, with the
// route that reaches them.
const std::map<std::string, std::string> kSubstitutosGanchos = {};

TEST_F(MainWindow, NoButtonOrHookOfAFormOpensAStandIn) {
    const char* fontes = std::getenv("MV_SOURCE_DIR");
    if (!fontes) GTEST_SKIP() << "MV_SOURCE_DIR is not set (CTest sets it)";
    const std::filesystem::path raiz = std::filesystem::path(fontes) / "backoffice";
    // A form class's name as a whole literal ("TFrmCadCli", "TfrmMMA_OS").
    const std::regex nome("\"(T[Ff]rm[A-Za-z0-9_]+)\"");
    std::map<std::string, std::vector<std::string>> onde;
    std::set<std::string> consultas;  // the fields' lookups no row opens
    int nomes = 0;
    for (const auto& e : std::filesystem::recursive_directory_iterator(raiz)) {
        const auto ext = e.path().extension();
        if (!e.is_regular_file() || (ext != ".cpp" && ext != ".h")) continue;
        if (e.path().string().find("/tests/") != std::string::npos) continue;
        std::ifstream in(e.path());
        const std::string texto((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        std::istringstream linhas(texto);
        std::string linha;
        for (int n = 1; std::getline(linhas, linha); ++n)
            for (std::sregex_iterator m(linha.begin(), linha.end(), nome), fim; m != fim; ++m) {
                ++nomes;
                const std::string classe = (*m)[1];
                if (ConsultaRegistrada(classe)) consultas.insert(classe);
                if (!FormRegistrado(classe) && !ConsultaRegistrada(classe))
                    onde[classe].push_back(std::filesystem::relative(e.path(), raiz).string() + ":" + std::to_string(n));
            }
    }
    EXPECT_GT(nomes, 300);
    std::string lista;
    std::vector<std::string> achados, esperados;
    for (const auto& [classe, linhas] : onde) {
        achados.push_back(classe);
        lista += classe + " at";
        for (const auto& l : linhas) lista += " " + l;
        lista += "\n";
    }
    for (const auto& [classe, rota] : kSubstitutosGanchos) esperados.push_back(classe);
    EXPECT_EQ(achados, esperados) << "named and not registered:\n" << lista;
    std::cout << achados.size() << " form class(es) named by a button or hook and not built:\n" << lista;
    // The fields' lookups open themselves, with the field's tag, through the same opener.
    EXPECT_GE(consultas.size(), 6u);
    for (const auto& classe : consultas) {
        SCOPED_TRACE(classe);
        AberturaForm a;
        a.classe = classe;
        a.modo = Modo::Modal;
        a.tag = 7;
        const auto vistos = Clica([&] { AbreForm(a); }, true);
        ASSERT_EQ(vistos.size(), 1u);
        EXPECT_FALSE(vistos[0].substituto);
        EXPECT_EQ(vistos[0].classe, classe);
        EXPECT_EQ(vistos[0].tag, 7);
    }
}

// Every lookup the menu opens, by the keyboard alone: Enter on its focused search
// or choice button presses it, and Enter in its list chooses (what the choice
// button does), whatever the window's own Enter does elsewhere.
TEST_F(MainWindow, EnterPressesTheFocusedButtonAndChoosesInTheListOfEveryLookup) {
    int vistas = 0;
    std::vector<std::string> falhas;
    for (const std::string& classe : FormsRegistrados()) {
        if (classe.rfind("TFrmCons", 0) != 0 && classe.rfind("TfrmCons", 0) != 0) continue;
        SCOPED_TRACE(classe);
        AberturaForm a;
        a.classe = classe;
        a.modo = Modo::Modal;
        a.tag = 7;
        OnNextModal([&](ui::Form& f) {
            auto* c = dynamic_cast<common::TFrmConsNovo*>(&f);
            if (!c) {
                f.Close();
                return;
            }
            ++vistas;
            auto enter = [&](ui::Control* alvo, ui::Button* botao, const char* oque) {
                if (!alvo || !botao || !alvo->CanFocus() || !botao->Visible() || !botao->Enabled()) return;
                bool apertou = false;
                auto antes = botao->OnClick;
                botao->OnClick = [&apertou](ui::Component&) { apertou = true; };
                Focus(*alvo);
                PressKey(ui::VK_RETURN);
                botao->OnClick = antes;
                if (!apertou) falhas.push_back(classe + ": " + oque);
            };
            enter(c->BtnOK, c->BtnOK, "Enter on the search button");
            enter(c->BtnLocalizar, c->BtnLocalizar, "Enter on the choice button");
            enter(c->DBGrid, c->BtnLocalizar, "Enter in the list");
            // Every other button too: a window's own search button (BtnOk, BtnPesquisar ...)
            // is not the base's member. Sair is left out: it closes the window.
            for (ui::Control* ctl : c->TabList())
                if (auto* b = dynamic_cast<ui::Button*>(ctl); b && b != c->BtnOK && b != c->BtnLocalizar &&
                                                                 b != c->BtnSair && b->Name() != "BtnSair")
                    enter(b, b, ("Enter on " + b->Name()).c_str());
            // And every list the window lays out under its own name (DBGrid1 ...).
            for (ui::Control* ctl : c->TabList())
                if (auto* g = dynamic_cast<ui::DBGrid*>(ctl); g && g != c->DBGrid)
                    enter(g, c->BtnLocalizar, ("Enter in " + g->Name()).c_str());
            f.Close();
        });
        AbreForm(a);
        ProcessEvents();
    }
    EXPECT_GE(vistas, 8);
    std::string lista;
    for (const auto& l : falhas) lista += l + "\n";
    EXPECT_TRUE(falhas.empty()) << lista;
}

// A code chosen in a window's lookup fills the window as the typed code does
// (the promotion's sale price, a customer's or supplier's data): every edit
// of the window reads the same after either way.
TEST_F(MainWindow, ACodeChosenInTheLookupFillsTheWindowAsTheTypedCode) {
    auto um = [this](const char* sql) { return std::to_string(pdb::QueryInt(dm_->IBDatabase(), sql)); };
    struct Caso {
        const char* menu;   // the menu row opening the window
        bool modal;
        const char* campo;  // the code's edit
        std::string codigo;
        const char* texto;  // searched by name in the lookup
    };
    const std::vector<Caso> casos = {
        {"C031", false, "EdtCodProd", um("SELECT COD_PRO FROM PRODUTO WHERE CODIGO_BARRA_PRO = '7896065880014'"),
         "AGUA"},
        {"M005", false, "EdtCodFor", "1", "CEREAL"},
        {"M009", true, "EdtCodCli", um("SELECT MIN(COD_CLI) FROM CLIENTE WHERE NOME_CLI LIKE 'MARIA APARECIDA%'"),
         "MARIA APARECIDA"},
    };
    // The lookup's search by name, the row of the code selected and chosen.
    auto escolhe = [](ui::Form& m, const Caso& c) {
        auto* l = dynamic_cast<common::TFrmConsNovo*>(&m);
        ASSERT_NE(l, nullptr) << m.Name();
        for (int i = 0; l->ComboCons && i < static_cast<int>(l->ComboCons->Items().Count()); ++i)
            if (l->ComboCons->Items()[i] == "NOME") {
                l->ComboCons->SetItemIndex(i);
                if (l->ComboCons->OnChange) l->ComboCons->OnChange(*l->ComboCons);
            }
        ui::Button* busca = l->BtnOK;
        ui::DBGrid* grade = l->DBGrid;
        for (ui::Control* ctl : l->TabList()) {
            if (auto* b = dynamic_cast<ui::Button*>(ctl); b && !busca && (b->Name() == "BtnOk" || b->Name() == "BtnOK"))
                busca = b;
            if (auto* g = dynamic_cast<ui::DBGrid*>(ctl); g && !grade) grade = g;
        }
        ASSERT_TRUE(busca && grade && l->BtnLocalizar) << m.Name();
        l->EdtCons->SetText(c.texto);
        busca->Click();
        int linha = -1;
        for (int r = 0; r < grade->RowCount() && linha < 0; ++r)
            for (int col = 0; col < 3; ++col)
                if (platform::util::Trim(grade->CellText(col, r)) == c.codigo) linha = r;
        ASSERT_GE(linha, 0) << m.Name() << ": no row of " << c.codigo;
        grade->SelectRow(linha);
        l->BtnLocalizar->Click();
        if (m.Visible()) m.Close();
    };
    // Every named edit's text.
    auto textos = [](ui::Form& f) {
        std::map<std::string, std::string> t;
        for (ui::Control* ctl : f.TabList())
            if (auto* e = dynamic_cast<ui::CustomEdit*>(ctl); e && !ctl->Name().empty()) t[ctl->Name()] = e->Text();
        return t;
    };
    auto campoDe = [](ui::Form& f, const std::string& nome) -> ui::Control* {
        for (ui::Control* ctl : f.TabList())
            if (ctl->Name() == nome) return ctl;
        return nullptr;
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.menu);
        std::map<std::string, std::string> digitado, escolhido;
        for (bool consulta : {false, true}) {
            auto preenche = [&](ui::Form& f) {
                ui::Control* campo = campoDe(f, c.campo);
                ASSERT_NE(campo, nullptr) << c.campo;
                Focus(*campo);
                if (consulta) {
                    // On a real display the window gets the focus back after the lookup has
                    // closed: the code is not left meanwhile. Nothing else takes the focus here.
                    std::vector<ui::Control*> parados;
                    for (ui::Control* ctl : f.TabList())
                        if (ctl != campo && ctl->Enabled() && dynamic_cast<ui::CustomEdit*>(ctl)) {
                            ctl->SetEnabled(false);
                            parados.push_back(ctl);
                        }
                    OnNextModal([&](ui::Form& m) { escolhe(m, c); });
                    PressKey(ui::VK_F2);
                    ProcessEvents();
                    escolhido = textos(f);
                    for (ui::Control* ctl : parados) ctl->SetEnabled(true);
                    f.Close();
                    return;
                }
                Type(c.codigo);
                PressKey(ui::VK_TAB);
                ProcessEvents();
                digitado = textos(f);
                f.Close();
            };
            menu_->Show();
            abertos_.clear();
            if (c.modal) OnNextModal(preenche);
            menu_->Item(c.menu)->Click();
            if (!c.modal) {
                ASSERT_EQ(abertos_.size(), 1u);
                preenche(*abertos_[0].first);
            }
            abertos_.clear();
            ProcessEvents();
        }
        EXPECT_NE(digitado[c.campo], "");
        EXPECT_EQ(escolhido, digitado);
    }
}

// A row that asks a right first, refused: the box and nothing opened.
TEST_F(MainWindow, ARefusedRightShowsTheWarningAndOpensNothing) {
    common::DefineVerificaAcesso([](std::string_view, std::string_view) { return false; });
    std::vector<std::string> comDireito;
    for (const auto& l : LinhasMenu())
        if (*l.direito) comDireito.push_back(l.item);
    EXPECT_EQ(comDireito.size(), 9u);
    for (const auto& item : comDireito) {
        SCOPED_TRACE(item);
        Messages().Answer(ui::IDOK);
        EXPECT_TRUE(Clica([&] { menu_->Item(item)->Click(); }, false).empty());
        EXPECT_EQ(Messages().Last().text, kSemPermissao);
        EXPECT_EQ(Messages().Last().title, "Aviso");
    }
    Messages().Answer(ui::IDOK);
    EXPECT_TRUE(Clica([&] { menu_->Botao("AdvGlowButton4")->Click(); }, false).empty());
    EXPECT_EQ(Messages().Last().text, kSemPermissao);
}

// A user of a group with no grant: the seed lists every function a route
// opens, and no route opens a form, whether the menu row, the ribbon button,
// the pop-up item, the shut-down backup or a direct opening; each enabled
// route shows the box. Granted, the same routes open again.
TEST_F(MainWindow, EveryRouteToAFormIsRefusedWithoutItsRight) {
    UsuarioSemDireitos();
    std::set<std::string> codigos;
    for (const auto& l : LinhasMenu())
        if (l.acao == Acao::Form) codigos.insert(l.item);
    for (const auto* t : {&BotoesRibbon(), &ItensPopup()})
        for (const auto& a : *t)
            if (a.tipo == AtalhoMenu::Tipo::Form && !CodigoDeAcesso(a.alvo).empty())
                codigos.insert(CodigoDeAcesso(a.alvo));
    for (const char* c : {"AdvGlowButton9", "btnIBPT", "AdvGlowButton13", "BotaoSped", "btnMDFe"})
        EXPECT_TRUE(codigos.count(c)) << c;  // the forms no row opens ask their button's code
    // Every one of them has its row as shipped, so it can be granted and denied.
    for (const auto& c : codigos) {
        platform::db::Query q(dm_->IBDatabase());
        q.SetSQL("SELECT COUNT(*) FROM FUNCOES WHERE ITEM_MENU = :ITEM");
        q.ParamByName("ITEM").SetAsString(c);
        q.Open();
        EXPECT_EQ(q.Fields(0).AsInteger(), 1) << c;
        q.Close();
        dm_->IBDatabase().DefaultTransaction().Commit();
    }
    dm_->sessao.CodUsu = 2;
    common::DefineVerificaAcesso([this](std::string_view f, std::string_view t) { return dm_->Acesso(f, t); });
    menu_->Show();  // trims the menu
    ProcessEvents();

    struct Rota {
        std::string nome;
        std::function<void()> clique;
        bool habilitada;
    };
    std::vector<Rota> rotas;
    for (const auto& l : LinhasMenu()) {
        if (l.acao != Acao::Form) continue;
        ui::MenuItem* item = menu_->Item(l.item);
        EXPECT_FALSE(item->Visible() && item->Enabled()) << l.item;
        rotas.push_back({std::string("menu ") + l.item, [item] { item->Click(); }, item->Enabled()});
    }
    for (const auto& a : BotoesRibbon())
        if (a.tipo == AtalhoMenu::Tipo::Form || a.tipo == AtalhoMenu::Tipo::ComoItem) {
            ui::SpeedButton* b = menu_->Botao(a.nome);
            const LinhaMenu* l = a.tipo == AtalhoMenu::Tipo::ComoItem ? LinhaDoItem(a.alvo) : nullptr;
            rotas.push_back({std::string("ribbon ") + a.nome, [b] { b->Click(); },
                             !l || menu_->Item(l->item)->Enabled()});
        }
    for (const auto& a : ItensPopup())
        if (a.tipo == AtalhoMenu::Tipo::Form || a.tipo == AtalhoMenu::Tipo::ComoItem) {
            ui::MenuItem* i = menu_->ItemPopup(a.nome);
            rotas.push_back({std::string("pop-up ") + a.nome, [i] { i->Click(); }, true});
        }
    for (const char* c : {"TfrmMMA_Backup", "TfrmAtualizaIBPT", "TfrmSpedPis", "TfrmSpedFiscal", "TfrmMDFe"}) {
        AberturaForm direta;
        direta.classe = c;
        rotas.push_back({std::string("direct ") + c, [direta] { AbreForm(direta); }, true});
    }
    rotas.push_back({"shut-down backup", [this] {
                         OnNextModal([](ui::Form& f) { dynamic_cast<admin::TfEncerraSistema&>(f).sBitBtn1->Click(); });
                         EXPECT_TRUE(menu_->PodeFechar());
                     },
                     true});
    EXPECT_GT(rotas.size(), 230u);
    for (const auto& r : rotas) {
        SCOPED_TRACE(r.nome);
        Messages().Clear();
        if (r.habilitada) Messages().Answer(ui::IDOK);
        EXPECT_TRUE(Clica(r.clique, false).empty());  // a modal form opened fails the test too
        if (r.habilitada) {
            EXPECT_EQ(Messages().Shown().size(), 1u);
            if (Messages().Shown().empty()) continue;
            EXPECT_EQ(Messages().Last().text, kSemPermissao);
            EXPECT_EQ(Messages().Last().title, "Aviso");
        } else {
            EXPECT_TRUE(Messages().Shown().empty());
        }
    }

    // Granted (a grant row with every flag "N" still opens): the row, its
    // ribbon button and the backup button open again. (The Sintegra form asks
    // no right of its own when it shows, unlike the customer register's "I".)
    Sql("INSERT INTO FUNCOES_GRUPO_USUARIO (COD_FUNCAO, COD_GRUPO, INSERIR, ALTERAR, EXCLUIR)"
        " SELECT COD_FUNCAO, 2, 'N', 'N', 'N' FROM FUNCOES WHERE ITEM_MENU IN ('P003', 'AdvGlowButton9')");
    Messages().Clear();
    for (auto clique : std::vector<std::function<void()>>{[this] { menu_->Item("P003")->Click(); },
                                                          [this] { menu_->Botao("AdvGlowButton10")->Click(); }}) {
        const auto vistos = Clica(clique, false);
        ASSERT_EQ(vistos.size(), 1u);
        EXPECT_EQ(vistos[0].classe, "TFrmSintegra");
    }
    const auto backup = Clica([this] { menu_->Botao("AdvGlowButton9")->Click(); }, false);
    ASSERT_EQ(backup.size(), 1u);
    EXPECT_EQ(backup[0].classe, "TfrmMMA_Backup");
    EXPECT_TRUE(Messages().Shown().empty());
}

// The walk of every route with a group that has no grant and then one that
// has one right (the customer register, C009): the menu rows, ribbon buttons
// and pop-up items, every coded form as another form's hook opens it (no
// code of its own named), the lookups' receivers that open a register on the
// choice, the receivables' hooks and the company register's EFD button.
// What opens is counted by route: nothing without its right, and the
// granted register from every route that leads to it. The services that move
// money or issue a note refuse too, whatever window called them.
TEST_F(MainWindow, EveryRouteOpensOnlyWhatTheGroupWasGranted) {
    UsuarioSemDireitos();
    dm_->sessao.CodUsu = 2;
    common::DefineVerificaAcesso([this](std::string_view f, std::string_view t) { return dm_->Acesso(f, t); });
    struct Rota {
        std::string via, nome;
        std::function<void()> clique;
        bool doRegistro;  // leads to the customer register (C009)
    };
    // Forms shown since `antes`, closed and counted (the direct openings of hooks).
    const auto novos = [](const std::set<QWidget*>& antes) {
        int n = 0;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->isVisible() && !antes.count(w)) {
                ++n;
                w->close();
            }
        return n;
    };
    for (const bool comDireito : {false, true}) {
        SCOPED_TRACE(comDireito ? "one right" : "no grant");
        if (comDireito)
            Sql("INSERT INTO FUNCOES_GRUPO_USUARIO (COD_FUNCAO, COD_GRUPO, INSERIR, ALTERAR, EXCLUIR)"
                " SELECT COD_FUNCAO, 2, 'N', 'N', 'N' FROM FUNCOES WHERE ITEM_MENU = 'C009'");
        menu_ = std::make_unique<TFrmMenu>();
        SetFrmMenu(menu_.get());
        menu_->Show();  // trims the menu
        ProcessEvents();
        std::vector<Rota> rotas;
        int vistas = 0, linhas = 0;
        for (const auto& l : LinhasMenu())
            if (l.acao == Acao::Form) {
                ui::MenuItem* item = menu_->Item(l.item);
                ++linhas;
                vistas += item->Visible();
                rotas.push_back({"menu", l.item, [item] { item->Click(); }, std::string(l.item) == "C009"});
            }
        std::cout << (comDireito ? "[one right] " : "[no grant] ") << vistas << " of " << linhas
                  << " menu rows that open forms shown\n";
        EXPECT_EQ(vistas, comDireito ? 1 : 0);
        for (const auto& a : BotoesRibbon())
            if (a.tipo == AtalhoMenu::Tipo::Form || a.tipo == AtalhoMenu::Tipo::ComoItem) {
                ui::SpeedButton* b = menu_->Botao(a.nome);
                rotas.push_back({"ribbon", a.nome, [b] { b->Click(); }, std::string(a.alvo) == "C009"});
            }
        for (const auto& a : ItensPopup())
            if (a.tipo == AtalhoMenu::Tipo::Form || a.tipo == AtalhoMenu::Tipo::ComoItem) {
                ui::MenuItem* i = menu_->ItemPopup(a.nome);
                rotas.push_back({"pop-up", a.nome, [i] { i->Click(); }, false});
            }
        for (const auto& classe : FormsRegistrados())
            if (!CodigoDeAcesso(classe, 0).empty()) {
                AberturaForm gancho;
                gancho.classe = classe;
                gancho.tag = 0;
                rotas.push_back({"hook", classe, [gancho] { AbreForm(gancho); }, classe == "TFrmCadCli"});
            }
        for (const auto& [lookup, tag] : std::vector<std::pair<const char*, int>>{
                 {"FrmConsCli", 9}, {"FrmConsCli", 46}, {"FrmConsClassifCliente", 3}, {"FrmConsTipoES", 1},
                 {"FrmConsCaixa", 1}, {"FrmConsTipoVenda", 2}, {"FrmConsConvenio", 1}, {"FrmConsTipoCobranca", 1},
                 {"FrmConsBanco", 3}, {"FrmConsConta", 3}, {"frmConsSacado", 0}, {"FrmConsSetor", 1},
                 {"FrmConsFor", 5}, {"FrmConsLab", 3}, {"FrmConsFunc", 1}, {"FrmConsMotivo", 1}, {"FrmConsGRP", 3},
                 {"FrmConsSecao", 3}}) {
            const common::Receptor* r = common::ReceptoresDe(lookup).Busca(tag);
            ASSERT_NE(r, nullptr) << lookup << " " << tag;
            rotas.push_back({"receiver", std::string(lookup) + "/" + std::to_string(tag),
                             [r] { (*r)(common::Escolha{"1", "UM", {}}); },
                             std::string(lookup) == "FrmConsCli" && tag == 9});
        }
        rotas.push_back({"hook", "fichaCliente", [] { finance::Ganchos().fichaCliente(1); }, true});
        rotas.push_back({"hook", "lancaCheque", [] { finance::Ganchos().lancaCheque(); }, false});
        rotas.push_back({"hook", "BConfigEFD",
                         [] {
                             auto* empresa = new admin::TFrmCadEmp(nullptr, ContextoDoPrograma());
                             empresa->cod_emp->SetText("1");
                             empresa->BConfigEFD->Click();
                             delete empresa;
                         },
                         false});

        std::map<std::string, int> semDireito, abertos;
        for (const auto& r : rotas) {
            SCOPED_TRACE(r.via + " " + r.nome);
            std::set<QWidget*> antes;
            for (QWidget* w : QApplication::topLevelWidgets())
                if (w->isVisible()) antes.insert(w);
            Messages().Clear();
            Messages().Answer(ui::IDOK);  // the refusal's box, when the route is enabled
            const int n = static_cast<int>(Clica(r.clique, false).size());
            ProcessEvents();
            const int total = n + novos(antes);
            ProcessEvents();
            const bool devia = comDireito && r.doRegistro;
            if (!devia) semDireito[r.via] += total;
            else abertos[r.via] += total;
            EXPECT_EQ(total, devia ? 1 : 0);
        }
        for (const auto& [via, n] : semDireito) {
            std::cout << (comDireito ? "[one right] " : "[no grant] ") << via << ": " << n
                      << " form(s) opened without their right\n";
            EXPECT_EQ(n, 0) << via;
        }
        if (comDireito) {
            for (const char* via : {"menu", "ribbon", "hook", "receiver"}) EXPECT_GE(abertos[via], 1) << via;
        }
    }

    // The services ask their right themselves: nothing paid, settled or sent.
    Messages().Clear();
    finance::Pagamento pago;
    pago.data = platform::sys::Date();
    pago.codFormaPagamento = 1;
    EXPECT_THROW(finance::ContasPagarService(dm_->IBDatabase(), 1).Paga({{900, 1}}, pago), finance::SemPermissao);
    EXPECT_EQ(platform::db::QueryInt(dm_->IBDatabase(), "SELECT COUNT(*) FROM CONTAS_PAGAR"
                                                        " WHERE COD_CPT = 900 AND SEQUENCIA_CTP = 1 AND DTPAGTO_CTP IS NULL"),
              1);  // the demo's open payable stays open
    finance::PedidoBaixa baixa;
    baixa.linhas.resize(1);
    baixa.linhas[0].codigo = 1;
    baixa.data = platform::sys::Date();
    const auto r = finance::Recebimento(dm_->IBDatabase(), 1, 1).Baixa(baixa);
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.mensagem, common::kSemPermissao);
}

// The key route: with the sale entry granted and not the customer register,
// F3 on the sale's customer code opens nothing (the box); granted the
// register too, the same key opens it.
TEST_F(MainWindow, AKeyOpensARegisterOnlyWithItsRight) {
    UsuarioSemDireitos();
    const auto concede = [this](const char* item) {
        Sql(std::string("INSERT INTO FUNCOES_GRUPO_USUARIO (COD_FUNCAO, COD_GRUPO, INSERIR, ALTERAR, EXCLUIR)"
                        " SELECT COD_FUNCAO, 2, 'S', 'S', 'S' FROM FUNCOES WHERE ITEM_MENU = '") + item + "'");
    };
    concede("M002");
    dm_->sessao.CodUsu = 2;
    auto* venda = VendaDoMenu();
    ASSERT_NE(venda, nullptr);
    Messages().Clear();
    Messages().Answer(ui::IDOK);
    Focus(*venda->EdtCodcli);
    PressKey(ui::VK_F3);  // a modal register here would fail the test
    ProcessEvents();
    ASSERT_FALSE(Messages().Shown().empty());
    EXPECT_EQ(Messages().Last().text, kSemPermissao);
    concede("C009");
    std::string aberto;
    OnNextModal([&](ui::Form& m) {
        aberto = ClasseDe(m);
        m.Close();
    });
    Focus(*venda->EdtCodcli);
    PressKey(ui::VK_F3);
    ProcessEvents();
    EXPECT_EQ(aberto, "TFrmCadCli");
    venda->Close();
}

// Asking the right to open a form leaves what the default transaction holds
// pending: a rollback after the opening still undoes it.
TEST_F(MainWindow, OpeningAFormCommitsNothingPending) {
    platform::db::Query q(dm_->IBDatabase());
    dm_->IBDatabase().DefaultTransaction().EnsureActive();
    q.SetSQL("INSERT INTO GRUPO_USUARIO (COD_GRUPO, NOME_GRUPO, SUPER_GRUPO) VALUES (9, 'PENDENTE', 'N')");
    q.ExecSQL();
    // The Sintegra form: its showing reads the company's validator in a transaction of its own.
    const auto vistos = Clica([this] { menu_->Item("P003")->Click(); }, false);
    ASSERT_EQ(vistos.size(), 1u);
    dm_->IBDatabase().DefaultTransaction().Rollback();
    EXPECT_EQ(dm_->RetornaStringTabela("NOME_GRUPO", "GRUPO_USUARIO", "COD_GRUPO", 9), "");
}

TEST_F(MainWindow, EveryRegisteredFormIsReachedByARow) {
    std::set<std::string> alcancadas;
    for (const auto& l : LinhasMenu()) alcancadas.insert(l.classe);
    for (const auto* t : {&BotoesRibbon(), &ItensPopup()})
        for (const auto& a : *t)
            if (a.tipo == AtalhoMenu::Tipo::Form) alcancadas.insert(a.alvo);
    ASSERT_FALSE(FormsRegistrados().empty());
    for (const auto& classe : FormsRegistrados()) EXPECT_TRUE(alcancadas.count(classe)) << classe;
}

TEST_F(MainWindow, HotelItemsFollowRestTipoAtEachOpening) {
    Sql("UPDATE PARAMETROS SET REST_TIPO = 'MESA' WHERE COD_EMP = 1");
    menu_->C00Click();
    menu_->R00Click();
    EXPECT_FALSE(menu_->Item("C1032")->Visible());
    EXPECT_FALSE(menu_->Item("menuHotel")->Visible());
    Sql("UPDATE PARAMETROS SET REST_TIPO = 'HOTEL' WHERE COD_EMP = 1");
    menu_->C00Click();
    EXPECT_TRUE(menu_->Item("C1032")->Visible());
    EXPECT_FALSE(menu_->Item("menuHotel")->Visible());  // only at its own heading's opening
    menu_->R00Click();
    EXPECT_TRUE(menu_->Item("menuHotel")->Visible());
}

TEST_F(MainWindow, TheTestCompanyOpensItsRegisterAtTheFirstShowing) {
    Sql("UPDATE EMPRESA SET RAZAO_EMP = 'EMPRESA TESTE', CNPJ_EMP = '11222333000181', CID_EMP = 'VITORIA'");
    std::string classe;
    int tag = -1;
    std::string nome;
    int codEfd = 0, versaoEfd = -1;
    bool existeEfd = false;
    OnNextModal([&](ui::Form& f) {
        classe = ClasseDe(f);
        tag = f.Tag();
        auto& cad = dynamic_cast<admin::TFrmCadEmp&>(f);
        nome = cad.EdtNome->Text() + "|" + cad.EdtCNPJ->Text() + "|" + cad.EdtCid->Text();
        EXPECT_TRUE(cad.BConfigEFD->Enabled());  // altering
        // Its EFD Contribuições settings open for the company shown, with the demo's row.
        OnNextModal([&](ui::Form& c) {
            auto& efd = dynamic_cast<backoffice::fiscal::TfrmConfigurarPisCofins&>(c);
            codEfd = efd.CODEMP;
            existeEfd = efd.Existe;
            versaoEfd = efd.Versao->ItemIndex();
            efd.Close();
        });
        cad.BConfigEFD->Click();
        f.Close();
    });
    menu_->Show();
    EXPECT_EQ(codEfd, 1);
    EXPECT_TRUE(existeEfd);
    EXPECT_EQ(versaoEfd, 3);
    EXPECT_EQ(classe, "TFrmCadEmp");
    EXPECT_EQ(tag, 1);
    // The rest of the row is filled; the name and CNPJ are left for the shop to type.
    EXPECT_EQ(nome, "||VITORIA");
}

// The company register: a new company opens on "ES"; the EFD version and a
// numeric activity indicator are needed; the postal code keeps its dash and
// the CNPJ its digits; a picture whose file is gone shows none.
TEST_F(MainWindow, CompanyRegisterSavesByItsRules) {
    auto* cad = new admin::TFrmCadEmp(nullptr, ContextoDoPrograma());
    cad->Show();
    EXPECT_EQ(cad->ComboEst->Text(), "ES");
    cad->EdtNome->SetText("LOJA NOVA");
    cad->EdtCNPJ->SetText("11.222.333/0001-81");
    cad->EdtTipoAtividadeEFD->SetText("1");
    Messages().Answer(ui::IDOK);
    EXPECT_FALSE(cad->BtnGravarClick());
    EXPECT_EQ(Messages().Last().text, "Selecione a versão do EFD - Fiscal");
    cad->edtVersaoEFD->SetItemIndex(0);
    cad->EdtTipoAtividadeEFD->SetText("");
    Messages().Answer(ui::IDOK);
    EXPECT_FALSE(cad->BtnGravarClick());
    EXPECT_EQ(Messages().Last().text, "Erro ao Gravar a Empresa");
    EXPECT_EQ(cad->EdtNome->Text(), "LOJA NOVA");  // what was typed stays
    cad->EdtTipoAtividadeEFD->SetText("1");
    ASSERT_TRUE(cad->BtnGravarClick());
    EXPECT_EQ(cad->cod_emp->Text(), "2");
    const auto linha = admin::EmpresaService(dm_->IBDatabase()).Carrega(2);
    EXPECT_EQ(linha.at("RAZAO_EMP").AsString(), "LOJA NOVA");
    EXPECT_EQ(linha.at("CNPJ_EMP").AsString(), "11222333000181");
    EXPECT_EQ(linha.at("CEP_EMP").AsString(), cad->EdtCep->Text());
    EXPECT_NE(linha.at("CEP_EMP").AsString().find('-'), std::string::npos);
    EXPECT_EQ(linha.at("EST_EMP").AsString(), "ES");
    EXPECT_TRUE(linha.at("FANTASIA_EMP").IsNull());
    EXPECT_TRUE(linha.at("CAMINHO_FOTO_EMP").IsNull());
    cad->Close();
    ProcessEvents();

    Sql("UPDATE EMPRESA SET CAMINHO_FOTO_EMP = '/nao/existe/logo.png' WHERE COD_EMP = 2");
    auto* outro = new admin::TFrmCadEmp(nullptr, ContextoDoPrograma());
    outro->Preenche(2);
    EXPECT_EQ(outro->Tag(), 1);
    EXPECT_EQ(outro->EdtNome->Text(), "LOJA NOVA");
    EXPECT_FALSE(outro->Image->Visible());
    outro->Close();
    ProcessEvents();
}

// A company registered through its window gets its settings row with a new
// station's defaults: its receivables are listed for a user tied to it and
// its first settings save needs nothing typed.
TEST_F(MainWindow, ACompanyRegisteredGetsItsSettingsAndItsReceivablesAreListed) {
    auto* cad = new admin::TFrmCadEmp(nullptr, ContextoDoPrograma());
    cad->Show();
    cad->EdtNome->SetText("LOJA DOIS");
    cad->EdtCNPJ->SetText("11.222.333/0001-81");
    cad->EdtTipoAtividadeEFD->SetText("1");
    cad->edtVersaoEFD->SetItemIndex(0);
    ASSERT_TRUE(cad->BtnGravarClick());
    const int emp = std::stoi(cad->cod_emp->Text());
    cad->Close();
    ProcessEvents();
    auto um = [this, emp](const std::string& coluna) {
        return platform::db::QueryString(dm_->IBDatabase(),
                                         "SELECT " + coluna + " FROM PARAMETROS WHERE COD_EMP = " + std::to_string(emp));
    };
    EXPECT_EQ(um("COUNT(*)"), "1");
    EXPECT_EQ(um("AMBIENTE_DANFE"), "H");
    EXPECT_EQ(um("ESTADO_NFE"), "ES");
    EXPECT_EQ(um("NUMERO_INICIAL_NOTA_FISCAL"), "1");
    EXPECT_EQ(um("COALESCE(CODIFICACAO_FISCAL, '')"), "55");  // the notes' model, as a new station's
    EXPECT_EQ(um("COALESCE(CAMINHO_CERTIFICADO, '')"), "");
    // Its authorised notes print with the station's DANFE template, as the demo company's.
    EXPECT_EQ(um("COALESCE(CAMINHO_RELATORIO_DANFE, '')"), "DANFE.rpt");
    EXPECT_EQ(um("CAMINHO_RELATORIO_DANFE"),
              platform::db::QueryString(dm_->IBDatabase(), "SELECT CAMINHO_RELATORIO_DANFE FROM PARAMETROS WHERE COD_EMP = 1"));

    Sql("INSERT INTO EMPRESA_USUARIO (COD_USU, COD_EMP) VALUES (1, " + std::to_string(emp) + ")");
    Sql("INSERT INTO CONTAS_RECEBER (COD_CTR, SEQUENCIA_CTR, COD_EMP, DATA_CTR, COD_CLI, VENCTO_CTR, VALOR_CTR, "
        "NUMDOCUMENTO_CTR, COD_COB, CAIXA_EMISSAO_CTR, PARCELA_CTR, CODIGO_CLASSIFICACAO) SELECT 990001, 1, " +
        std::to_string(emp) + ", CURRENT_DATE, (SELECT MIN(COD_CLI) FROM CLIENTE), CURRENT_DATE + 30, 500, 'EMP2', 1, "
        "1, 1, (SELECT MIN(CODIGO) FROM CLASSIFICACAO_CONTAS_RECEBER) FROM RDB$DATABASE");
    backoffice::finance::Recebimento rec(dm_->IBDatabase(), emp, 1, 1);
    backoffice::finance::FiltroAReceber filtro;
    filtro.documento = "EMP2";
    filtro.codUsu = 1;
    platform::db::MemDataSet lista;
    platform::db::Transaction tr(dm_->IBDatabase());
    EXPECT_EQ(rec.BuscaAReceber(tr, lista, filtro).size(), 1u);
    tr.Commit();

    // Its settings saved as they come.
    dm_->sessao.CodEmp = emp;
    auto* conf = new admin::TFrmConfiguracoes(nullptr, ContextoDoPrograma());
    conf->Show();
    EXPECT_TRUE(conf->existia);
    EXPECT_TRUE(conf->btnOKClick()) << (Messages().Shown().empty() ? "" : Messages().Last().text);
    ProcessEvents();
}

// The company altered: each input to its column by its own rule, back to
// the inputs, then deleted after the question.
TEST_F(MainWindow, CompanyRegisterAltersByColumnRulesAndDeletes) {
    auto* cad = new admin::TFrmCadEmp(nullptr, ContextoDoPrograma());
    cad->Show();
    cad->EdtNome->SetText("LOJA DOIS");
    cad->edtVersaoEFD->SetItemIndex(0);
    cad->EdtTipoAtividadeEFD->SetText("0");
    ASSERT_TRUE(cad->BtnGravarClick());
    ASSERT_EQ(cad->cod_emp->Text(), "2");
    cad->Paginas->SetActivePageIndex(2);
    cad->BtnAlterarClick();
    EXPECT_EQ(cad->Paginas->ActivePageIndex(), 0);
    struct Caso {
        std::function<void()> poe;
        const char* coluna;
        const char* gravado;  // "<null>" for NULL
    };
    const Caso casos[] = {
        {[&] { cad->EdtFant->SetText("  LOJA "); }, "FANTASIA_EMP", "  LOJA "},
        {[&] { cad->EdtEnd->SetText(""); }, "END_EMP", "<null>"},
        {[&] { cad->ComboEst->SetItemIndex(-1); }, "EST_EMP", "<null>"},
        {[&] { cad->EdtFax->SetText("27-3333"); }, "FAX_EMP", "273333"},
        {[&] { cad->EdtInscMunicipal->SetText(" 123 "); }, "INSCRICAO_MUNICIPAL", "123"},
        {[&] { cad->CheckCPF->SetChecked(true); }, "CADASTRAR_CLIENTE_SEM_CPF", "S"},
        {[&] { cad->ComboTipoEmp->SetItemIndex(-1); }, "TIPO_EMP", "-1"},
        {[&] { cad->ComboTipoCarga->SetItemIndex(1); }, "TIPO_CARGA_BALANCA", "1"},
        {[&] { cad->edtVersaoEFD->SetItemIndex(2); }, "VERSAO_EFD", "2"},
        {[&] { cad->EdtTipoAtividadeEFD->SetText("1"); }, "TIPO_ATIVIDADE_EFD", "1"},
        {[&] { cad->EdtNomeContador->SetText(" JOSE "); }, "NOME_CONTADOR", "JOSE"},
        {[] {}, "CEP_CONTADOR", "-"},
        {[&] { cad->EdtCPFContador->SetText("123.456.789-09"); }, "CPF_CONTADOR", "12345678909"},
        {[] {}, "CNPJ_CONTADOR", ""},
    };
    for (const auto& c : casos) c.poe();
    ASSERT_TRUE(cad->BtnGravarClick()) << Messages().Last().text;
    for (const auto& c : casos) {
        SCOPED_TRACE(c.coluna);
        auto v = platform::db::QueryValue(dm_->IBDatabase(),
                                          std::string("SELECT ") + c.coluna + " FROM EMPRESA WHERE COD_EMP = 2");
        EXPECT_EQ(v && !v->IsNull() ? v->AsString() : "<null>", c.gravado);
    }
    auto* outro = new admin::TFrmCadEmp(nullptr, ContextoDoPrograma());
    outro->Preenche(2);
    EXPECT_EQ(outro->EdtFant->Text(), "  LOJA ");
    EXPECT_EQ(outro->ComboTipoEmp->ItemIndex(), -1);
    EXPECT_EQ(outro->ComboTipoCarga->ItemIndex(), 1);
    EXPECT_EQ(outro->edtVersaoEFD->ItemIndex(), 2);
    EXPECT_EQ(outro->ComboEst->ItemIndex(), -1);
    EXPECT_TRUE(outro->CheckCPF->Checked());
    outro->Close();
    ProcessEvents();

    auto empresas = [&] { return platform::db::QueryString(dm_->IBDatabase(), "SELECT COUNT(*) FROM EMPRESA WHERE COD_EMP = 2"); };
    ExcluiNaoESim(*cad, empresas, "1", "0");
    EXPECT_EQ(cad->EdtNome->Text(), "");
    cad->Close();
    ProcessEvents();
}

// The company consult of the menu (tag 1) opens the register on the row chosen.
TEST_F(MainWindow, CompanyLookupOpensTheRegisterOnTheChoice) {
    auto* consulta = new admin::TFrmConsEmp(nullptr, ContextoDoPrograma());
    consulta->SetTag(1);
    consulta->Show();
    consulta->ComboCons->SetItemIndex(2);
    consulta->ComboConsChange();
    consulta->EdtCons->SetText("");
    consulta->BtnOKClick();
    ASSERT_EQ(consulta->DBGrid->RowCount(), 1);
    EXPECT_EQ(consulta->DBGrid->ColumnTitle(1), "RAZÃO SOCIAL");
    consulta->BtnLocalizarClick();
    ProcessEvents();
    admin::TFrmCadEmp* aberto = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* f = dynamic_cast<admin::TFrmCadEmp*>(ui::ControlOf(w)); f && f->Showing()) aberto = f;
    ASSERT_NE(aberto, nullptr);
    EXPECT_EQ(aberto->EdtNome->Text(), "MERCADO DEMONSTRAÇÃO LTDA");
    aberto->Close();
    ProcessEvents();
}

TEST_F(MainWindow, OnlyTheUpdaterPanelActsOnADoubleClick) {
    menu_->Show();
    for (int p = 0; p < 7; ++p) menu_->StatusBar1->DoublePanelClick(p);  // nothing, no message
    Messages().Answer(ui::IDOK);
    menu_->StatusBar1->DoublePanelClick(7);
    EXPECT_EQ(Messages().Last().text, "Brandal_Updater não encontrado em " + ui::Application::ExeFolder());
    EXPECT_TRUE(menu_->Showing());
}

// The shut-down question: the close box and "Cancelar" keep the program,
// "Fechar sem Backup" closes, "Fazer Backup" runs the backup form first.
TEST_F(MainWindow, ClosingAsksWhatToDo) {
    menu_->Show();
    OnNextModal([&](ui::Form& f) {
        auto& q = dynamic_cast<admin::TfEncerraSistema&>(f);
        EXPECT_EQ(q.Caption(), "Encerrar o Sistema");
        EXPECT_EQ(q.vretorno, 3);
        CloseBox(q);
    });
    menu_->Close();
    EXPECT_TRUE(menu_->Showing());
    OnNextModal([&](ui::Form& f) { dynamic_cast<admin::TfEncerraSistema&>(f).sBitBtn3->Click(); });
    menu_->Close();
    EXPECT_TRUE(menu_->Showing());
    int tagBackup = -1;
    std::string classeBackup;
    OnNextModal([&](ui::Form& f) {
        OnNextModal([&](ui::Form& b) {
            tagBackup = b.Tag();
            classeBackup = ClasseDe(b);
            b.Close();
        });
        dynamic_cast<admin::TfEncerraSistema&>(f).sBitBtn1->Click();
    });
    menu_->Close();
    EXPECT_EQ(classeBackup, "TfrmMMA_Backup");
    EXPECT_EQ(tagBackup, 1);
    EXPECT_FALSE(menu_->Showing());
    menu_->Show();
    OnNextModal([&](ui::Form& f) { dynamic_cast<admin::TfEncerraSistema&>(f).sBitBtn2->Click(); });
    menu_->Close();
    EXPECT_FALSE(menu_->Showing());
}

// A receivable of 150.50 due yesterday: the timer's check slides the notice
// up; once the summary was opened from it, no further notice in this run.
TEST_F(MainWindow, OverdueNoticeSlidesUpAndOpensTheSummaryOnce) {
    Sql("DELETE FROM CONTAS_RECEBER");  // the demo's overdue customer
    menu_->Show();
    EXPECT_EQ(menu_->Aviso(), nullptr);  // nothing overdue at the showing
    Sql("INSERT INTO CONTAS_PAGAR (COD_CPT, SEQUENCIA_CTP, COD_EMP, VALOR_CTP, DTVENCTO_CTP) "
        "VALUES (1, 1, 1, 99, CURRENT_DATE - 3)");
    Sql("INSERT INTO CONTAS_RECEBER (COD_CTR, SEQUENCIA_CTR, COD_EMP, DATA_CTR, COD_CLI, VENCTO_CTR, VALOR_CTR,"
        " COD_COB, PARCELA_CTR, CODIGO_CLASSIFICACAO) VALUES (1, 1, 1, CURRENT_DATE - 30, 1, CURRENT_DATE - 1, 150.50, 1, 1, 1)");
    Sql("INSERT INTO CONTAS_RECEBER (COD_CTR, SEQUENCIA_CTR, COD_EMP, DATA_CTR, COD_CLI, VENCTO_CTR, VALOR_CTR,"
        " COD_COB, PARCELA_CTR, CODIGO_CLASSIFICACAO) VALUES (2, 1, 1, CURRENT_DATE, 1, CURRENT_DATE + 1, 70, 1, 1, 1)");
    Fire(*menu_->ResumoFinaceiro);
    admin::TPopup* aviso = menu_->Aviso();
    ASSERT_NE(aviso, nullptr);
    EXPECT_EQ(aviso->Titulo, "Dravelin Financeiro");
    EXPECT_EQ(aviso->Mensagen, "Você tem contas a receber \rTotal: R$ 150,50\rClique aqui");  // receivables only
    EXPECT_EQ(aviso->Tit->Caption(), "Dravelin Financeiro");
    EXPECT_TRUE(aviso->Financeiro);
    const int topo = ui::Screen::Height() - aviso->Height();
    EXPECT_EQ(aviso->Top(), ui::Screen::Height());
    for (int i = 0; i < 100 && menu_->Tempo()->Enabled(); ++i) Fire(*menu_->Tempo());
    EXPECT_LE(aviso->Top(), topo);
    EXPECT_GT(aviso->Top(), topo - 4);
    OnNextModal([&](ui::Form& f) {
        EXPECT_EQ(ClasseDe(f), "TfrmResumo");
        f.Close();
    });
    aviso->Men->Click();
    EXPECT_TRUE(menu_->AbertoResumo);
    ProcessEvents();
    EXPECT_EQ(menu_->Aviso(), nullptr);
    Fire(*menu_->ResumoFinaceiro);
    EXPECT_EQ(menu_->Aviso(), nullptr);
}

// The reminder's timer does not raise its notice over another open window
// (it would take that window's focus); back on the menu it does.
TEST_F(MainWindow, TheReminderWaitsWhileAnotherWindowIsInUse) {
    common::DefineVerificaAcesso([](std::string_view, std::string_view) { return true; });
    menu_->Show();
    ProcessEvents();
    if (menu_->Aviso()) {
        menu_->Aviso()->Close();
        ProcessEvents();
    }
    ASSERT_EQ(menu_->Aviso(), nullptr);
    ui::Form outra(nullptr);
    auto* edt = new ui::Edit(&outra);
    edt->SetParent(&outra);
    outra.Show();
    Focus(*edt);
    Fire(*menu_->ResumoFinaceiro);
    EXPECT_EQ(menu_->Aviso(), nullptr);
    EXPECT_TRUE(edt->Focused());
    outra.Close();
    menu_->Widget()->activateWindow();
    QApplication::setActiveWindow(menu_->Widget());
    ProcessEvents();
    Fire(*menu_->ResumoFinaceiro);
    EXPECT_NE(menu_->Aviso(), nullptr);
}

TEST_F(MainWindow, NoNoticeWithoutTheRightAndPayablesOnlyWhenNoReceivables) {
    Sql("DELETE FROM CONTAS_RECEBER");  // the demo's overdue customer
    Sql("INSERT INTO CONTAS_PAGAR (COD_CPT, SEQUENCIA_CTP, COD_EMP, VALOR_CTP, DTVENCTO_CTP) "
        "VALUES (1, 1, 1, 1234.5, CURRENT_DATE)");
    common::DefineVerificaAcesso([](std::string_view f, std::string_view) { return f != "M300"; });
    menu_->Show();
    Fire(*menu_->ResumoFinaceiro);
    EXPECT_EQ(menu_->Aviso(), nullptr);
    common::DefineVerificaAcesso([](std::string_view, std::string_view) { return true; });
    Fire(*menu_->ResumoFinaceiro);
    ASSERT_NE(menu_->Aviso(), nullptr);
    EXPECT_EQ(menu_->Aviso()->Mensagen, "Você tem contas a pagar \rTotal: R$ 1234,50\rClique aqui");
    menu_->Aviso()->Image2->Click();  // closes without the summary
    ProcessEvents();
    EXPECT_EQ(menu_->Aviso(), nullptr);
    EXPECT_FALSE(menu_->AbertoResumo);
}

// Granting functions one after another, the flags by TIPO_MENU, revoking,
// and a super group that cannot be loaded.
TEST_F(MainWindow, AccessRightsOfAGroup) {
    Sql("INSERT INTO GRUPO_USUARIO (COD_GRUPO, NOME_GRUPO, SUPER_GRUPO) VALUES (2, 'CAIXAS', 'N')");
    Sql("DELETE FROM FUNCOES");  // only the three functions below, not the shipped ones
    Sql("INSERT INTO FUNCOES (COD_FUNCAO, NOME_FUNCAO, TIPO_MENU, ITEM_MENU) VALUES (1, 'CLIENTES', 'S', 'C009')");
    Sql("INSERT INTO FUNCOES (COD_FUNCAO, NOME_FUNCAO, TIPO_MENU, ITEM_MENU) VALUES (2, 'EMPRESA', 'N', 'C1')");
    Sql("INSERT INTO FUNCOES (COD_FUNCAO, NOME_FUNCAO, TIPO_MENU, ITEM_MENU) VALUES (3, 'VENDAS', 'S', 'M002')");
    auto* f = new admin::TFrmAcesso(nullptr, ContextoDoPrograma());
    f->Show();
    EXPECT_FALSE(f->BtnGrava->Enabled());
    EXPECT_FALSE(f->BtnExcluir->Enabled());

    // A code not registered: the message and the focus back.
    f->Cod_grupo->SetText("77");
    Messages().Answer(ui::IDOK);
    f->Cod_grupoExit();
    EXPECT_EQ(Messages().Last().text, "Grupo de Usuário não Cadastrado");
    f->Cod_grupo->SetText("1");
    f->Cod_grupoExit();
    EXPECT_EQ(f->EdtNomeGrupo->Text(), "ADMINISTRADORES");
    Messages().Answer(ui::IDOK);
    f->BtnOKClick();
    EXPECT_EQ(Messages().Last().text, "Este Grupo de Usuário é Super Grupo, tem acesso total ao sistema");
    EXPECT_FALSE(f->BtnGrava->Enabled());

    f->Cod_grupo->SetText("2");
    f->Cod_grupoExit();
    f->BtnOKClick();
    ASSERT_EQ(f->GridDisp->RowCount(), 3);
    EXPECT_EQ(f->GridUtil->RowCount(), 0);
    EXPECT_TRUE(f->GB1->Enabled());  // CLIENTES: TIPO_MENU "S", flags chosen
    f->CheckExcluir->SetChecked(false);
    f->BtnGravaClick();
    // Back on the function after the one granted.
    EXPECT_EQ(f->QFuncoesDisp.FieldByName("NOME_FUNCAO").AsString(), "EMPRESA");
    EXPECT_FALSE(f->GB1->Enabled());  // not "S": all three, boxes stay checked
    EXPECT_TRUE(f->CheckExcluir->Checked());
    f->BtnGravaClick();
    EXPECT_EQ(f->QFuncoesDisp.FieldByName("NOME_FUNCAO").AsString(), "VENDAS");
    f->BtnGravaClick();
    EXPECT_EQ(f->GridDisp->RowCount(), 0);
    EXPECT_FALSE(f->BtnGrava->Enabled());
    ASSERT_EQ(f->GridUtil->RowCount(), 3);
    EXPECT_EQ(f->GridUtil->CellText(1, 0) + f->GridUtil->CellText(2, 0) + f->GridUtil->CellText(3, 0) +
                  f->GridUtil->CellText(4, 0),
              "CLIENTESSSN");
    EXPECT_EQ(f->GridUtil->CellText(1, 1) + f->GridUtil->CellText(4, 1), "EMPRESAS");
    // Revoking each grant brings the function back to the available list.
    for (int i = 0; i < 3; ++i) f->BtnExcluirClick();
    EXPECT_EQ(f->GridUtil->RowCount(), 0);
    EXPECT_FALSE(f->BtnExcluir->Enabled());
    EXPECT_EQ(f->GridDisp->RowCount(), 3);
    f->Close();
    ProcessEvents();
}

// "Definição de Acesso" open with its group field empty, "Gerais" opened and
// cancelled over it, the rights form closed, the menu clicked: no refusal of
// the empty group on the way (its focus left for another window), no crash.
TEST_F(MainWindow, RightsFormLeftForTheSettingsAndClosed) {
    menu_->Show();
    abertos_.clear();
    menu_->Item("B004")->Click();
    ASSERT_EQ(abertos_.size(), 1u);
    auto* acesso = dynamic_cast<admin::TFrmAcesso*>(abertos_[0].first);
    ASSERT_NE(acesso, nullptr);
    Focus(*acesso->Cod_grupo);
    bool gerais = false;
    OnNextModal([&](ui::Form& m) {
        gerais = true;
        m.Close();
    });
    menu_->Item("B005")->Click();
    ProcessEvents();
    EXPECT_TRUE(gerais);
    EXPECT_TRUE(Messages().Shown().empty());
    Focus(*acesso->Cod_grupo);
    CloseBox(*acesso);
    ProcessEvents();
    for (const auto& m : Messages().Shown()) ADD_FAILURE() << m.text;
    abertos_.clear();
    menu_->Item("B004")->Click();  // the menu again, a fresh rights form
    ASSERT_EQ(abertos_.size(), 1u);
    abertos_[0].first->Close();
    ProcessEvents();
}

// A group saved under the next code, found by the lookup, altered; the
// lookup from the rights form puts the chosen code into its field.
TEST_F(MainWindow, UserGroupRegisterAndLookup) {
    auto* cad = new admin::TFrmCadGrupoUsuario(nullptr, ContextoDoPrograma());
    cad->Show();
    EXPECT_TRUE(cad->EdtNome->Focused());
    Messages().Answer(ui::IDOK);
    EXPECT_FALSE(cad->BtnGravarClick());
    EXPECT_EQ(Messages().Last().text, "Digite o Nome do Grupo");
    cad->EdtNome->SetText("GERENTES");
    cad->CheckGrupo->SetChecked(true);
    ASSERT_TRUE(cad->BtnGravarClick());
    EXPECT_EQ(cad->cod_grupo->Text(), "2");
    OnNextModal([&](ui::Form& f) {
        auto& c = dynamic_cast<admin::TFrmConsGrupoUsuario&>(f);
        c.EdtCons->SetText("GER");
        c.BtnOKClick();
        ASSERT_EQ(c.DBGrid->RowCount(), 1);
        EXPECT_EQ(c.DBGrid->CellText(2, 0), "S");
        c.BtnLocalizarClick();
    });
    cad->BtnConsultarClick();
    EXPECT_EQ(cad->Tag(), 1);
    EXPECT_EQ(cad->EdtNome->Text(), "GERENTES");
    EXPECT_TRUE(cad->CheckGrupo->Checked());
    cad->BtnAlterarClick();
    cad->CheckGrupo->SetChecked(false);
    ASSERT_TRUE(cad->BtnGravarClick());
    cad->Close();
    ProcessEvents();

    auto* acesso = new admin::TFrmAcesso(nullptr, ContextoDoPrograma());
    acesso->Show();
    OnNextModal([&](ui::Form& f) {
        auto& c = dynamic_cast<admin::TFrmConsGrupoUsuario&>(f);
        EXPECT_EQ(c.Tag(), 2);
        c.EdtCons->SetText("GERENTES");
        c.BtnOKClick();
        c.BtnLocalizarClick();
    });
    Focus(*acesso->Cod_grupo);
    PressKey(ui::VK_F2);
    EXPECT_EQ(acesso->Cod_grupo->Text(), "2");
    acesso->Cod_grupoExit();
    EXPECT_EQ(acesso->EdtNomeGrupo->Text(), "GERENTES");
    acesso->BtnOKClick();
    EXPECT_TRUE(acesso->BtnGrava->Enabled() || acesso->GridDisp->RowCount() == 0);
    acesso->Close();
    ProcessEvents();
}

TEST_F(MainWindow, UserRegisterSavesLinksCompaniesAndSendsTheTestMail) {
    using platform::net::testing::SmtpSink;
    SmtpSink::Options o;
    o.offerStartTls = true;
    o.requireTls = true;
    o.user = "maria@loja.example";
    o.password = "m@il Pass";
    SmtpSink sink(o);
    platform::sys::TIniFile(home_.Path() + "dovuzazodav.ini")
        .WriteString("ConfiguracaoLocal", "CA_EMAIL", platform::cert::testing::TestPki::shared().caCert.string());

    auto* cad = new admin::TFrmCadUsu(nullptr, ContextoDoPrograma());
    cad->Show();
    EXPECT_TRUE(cad->EdtNome->Focused());
    EXPECT_TRUE(cad->PnlUsuario->Enabled());
    EXPECT_FALSE(cad->PnlEmpresas->Enabled());
    EXPECT_EQ(cad->EdtNome->MaxLength(), 10);
    EXPECT_EQ(cad->EdtSenha->MaxLength(), 6);
    Messages().Answer(ui::IDOK);
    EXPECT_FALSE(cad->BtnGravarClick());
    EXPECT_EQ(Messages().Last().text, "Digite o Nome do Usuário");

    cad->EdtNome->SetText("MARIA");
    cad->EdtSenha->SetText("abc123");
    OnNextModal([&](ui::Form& f) {
        auto& c = dynamic_cast<admin::TFrmConsGrupoUsuario&>(f);
        EXPECT_EQ(c.Tag(), 1);
        c.ComboCons->SetItemIndex(2);
        c.EdtCons->SetText("1");
        c.BtnOKClick();
        c.BtnLocalizarClick();
    });
    cad->BtnConsGrupo->Click();
    EXPECT_EQ(cad->Cod_grupo->Text(), "1");
    EXPECT_FALSE(cad->EdtNomeGrupo->Text().empty());
    cad->edtPorta->SetText("2525");
    cad->rgSSL->SetItemIndex(3);
    cad->edtEmail->SetText("maria@loja.example");
    cad->edtEmailExit();
    EXPECT_EQ(cad->edtPorta->Text(), "587") << "leaving the address resets the port";
    EXPECT_EQ(cad->rgSSL->ItemIndex(), 0);
    cad->edtSMTP->SetText("127.0.0.1");
    cad->edtPorta->SetText(std::to_string(sink.port()));
    cad->edtSenhaEmail->SetText("m@il Pass");
    cad->edtEmailRetorno->SetText("dono@loja.example");
    ASSERT_TRUE(cad->BtnGravarClick());
    const std::string codigo = cad->cod_usu->Text();
    EXPECT_NE(codigo, "");
    EXPECT_FALSE(cad->PnlUsuario->Enabled());
    EXPECT_TRUE(cad->PnlEmpresas->Enabled());
    EXPECT_TRUE(cad->cod_emp->Focused());

    // A company linked twice: the message, one link.
    cad->cod_emp->SetText("1");
    cad->BtnGravaClick();
    EXPECT_EQ(cad->GridEmpresas->RowCount(), 1);
    EXPECT_EQ(cad->cod_emp->Text(), "");
    Messages().Answer(ui::IDOK);
    cad->cod_emp->SetText("1");
    cad->BtnGravaClick();
    EXPECT_EQ(Messages().Last().text, "erro ao gravar a empresa/usuário\rVerifique se já foi gravado");
    EXPECT_EQ(cad->GridEmpresas->RowCount(), 1);
    EXPECT_EQ(cad->GridEmpresas->CellText(0, 0), "1");

    // The test mail reaches the server over TLS; success is told as such.
    cad->btnTesteClick();
    EXPECT_EQ(Messages().Last().text, "Mensagem enviada com sucesso!");
    EXPECT_EQ(Messages().Last().title, "SMS Enviado!");
    EXPECT_EQ(Messages().Last().Icon(), ui::MsgIcon::Information);
    ASSERT_EQ(sink.mails().size(), 1u);
    EXPECT_TRUE(sink.mails()[0].overTls);
    EXPECT_EQ(sink.mails()[0].rcptTo, std::vector<std::string>{"dono@loja.example"});
    // An address without "@" stops at the first check, with no connection.
    cad->edtEmail->SetText("semarroba");
    cad->btnTesteClick();
    EXPECT_EQ(Messages().Last().text, "Campo Email não pode ser vazio!");
    EXPECT_EQ(Messages().Last().title, "ATENÇÃO");
    EXPECT_TRUE(cad->edtEmail->Focused());
    EXPECT_EQ(sink.mails().size(), 1u);

    cad->Close();
    ProcessEvents();
}

// A user saved, altered and deleted after the question; a save the
// database refuses is told in a warning and the user's data stay typed.
TEST_F(MainWindow, UserRegisterAltersAndDeletes) {
    auto* cad = new admin::TFrmCadUsu(nullptr, ContextoDoPrograma());
    cad->Show();
    cad->EdtNome->SetText("PEDRO");
    cad->Cod_grupo->SetText("1");
    ASSERT_TRUE(cad->BtnGravarClick());
    const std::string codigo = cad->cod_usu->Text();
    auto usuarios = [&] {
        return platform::db::QueryString(dm_->IBDatabase(), "SELECT COUNT(*) || ':' || COALESCE(MAX(NOME_USU), '') FROM USUARIO WHERE COD_USU = " + codigo);
    };
    // Altered from the mail page: the user's page comes back with the name.
    cad->Paginas->SetActivePageIndex(1);
    cad->BtnAlterarClick();
    EXPECT_EQ(cad->Paginas->ActivePageIndex(), 0);
    EXPECT_TRUE(cad->PnlUsuario->Enabled());
    EXPECT_TRUE(cad->EdtNome->Focused());
    // Its companies at once, before any save: typed into the company, not the name.
    ASSERT_TRUE(cad->PnlEmpresas->Enabled());
    Focus(*cad->cod_emp);
    Type("1");
    cad->BtnGravaClick();
    EXPECT_EQ(cad->GridEmpresas->RowCount(), 1);
    EXPECT_EQ(cad->EdtNome->Text(), "PEDRO");
    EXPECT_EQ(platform::db::QueryInt(dm_->IBDatabase(), "SELECT COUNT(*) FROM EMPRESA_USUARIO WHERE COD_EMP = 1 AND COD_USU = " + codigo), 1);
    cad->Cod_grupo->SetText("X");
    Messages().Answer(ui::IDOK);
    EXPECT_FALSE(cad->BtnGravarClick());
    EXPECT_EQ(Messages().Last().title, "Aviso");
    EXPECT_EQ(Messages().Last().Icon(), ui::MsgIcon::Warning);
    EXPECT_EQ(Messages().Last().text.rfind("Erro ao Gravar o Usuário: ", 0), 0u) << Messages().Last().text;
    EXPECT_TRUE(cad->PnlUsuario->Enabled());
    EXPECT_TRUE(cad->BtnGravar->Enabled());
    cad->Cod_grupo->SetText("1");
    cad->EdtNome->SetText("PEDRO2");
    ASSERT_TRUE(cad->BtnGravarClick());
    EXPECT_EQ(cad->Paginas->ActivePageIndex(), 0);
    EXPECT_EQ(usuarios(), "1:PEDRO2");

    ExcluiNaoESim(*cad, usuarios, "1:PEDRO2", "0:");
    EXPECT_EQ(cad->cod_usu->Text(), "");
    EXPECT_FALSE(cad->PnlUsuario->Enabled());
    EXPECT_FALSE(cad->PnlEmpresas->Enabled());
    cad->Close();
    ProcessEvents();
}

// The user lookup opened from the register (tag 0) fills the register with
// the chosen user; F2 on the group and company codes opens their lookups,
// each filling its own field.
TEST_F(MainWindow, UserLookupFillsTheRegisterAndF2OpensTheCodeFieldsLookups) {
    ::setenv("MV_SECRETS_KEY", (data_.Path() + "segredos.key").c_str(), 1);
    admin::UsuarioService servico(dm_->IBDatabase());
    admin::DadosUsuario u;
    u.nome = "JOAO";
    u.senhaLogin = "x1";
    u.grupo = 1;
    u.smtp = "smtp.loja.example";
    u.porta = "465";
    u.email = "joao@loja.example";
    u.senhaEmail = "seg redo";
    u.conexaoSegura = 0;
    u.protocoloSsl = 2;
    servico.Grava(u);
    ASSERT_EQ(servico.VinculaEmpresa(u.codigo, 1), "");

    auto* cad = new admin::TFrmCadUsu(nullptr, ContextoDoPrograma());
    cad->Show();
    OnNextModal([&](ui::Form& f) {
        auto& c = dynamic_cast<admin::TFrmConsUsu&>(f);
        EXPECT_EQ(c.Tag(), 0);
        EXPECT_EQ(c.Cadastro, cad);
        // Each search kind finds the user: key word, name, code.
        for (int i = 0; i < 3; ++i) {
            c.ComboCons->SetItemIndex(i);
            c.EdtCons->SetText(i == 2 ? std::to_string(u.codigo) : "JOAO");
            c.BtnOKClick();
            EXPECT_EQ(c.QUsu.RecordCount(), 1u) << i;
        }
        c.BtnLocalizarClick();
        if (c.Showing()) c.Close();
    });
    cad->BtnConsultarClick();
    EXPECT_EQ(cad->cod_usu->Text(), std::to_string(u.codigo));
    EXPECT_EQ(cad->EdtNome->Text(), "JOAO");
    EXPECT_EQ(cad->Cod_grupo->Text(), "1");
    EXPECT_FALSE(cad->EdtNomeGrupo->Text().empty());
    EXPECT_EQ(cad->edtSMTP->Text(), "smtp.loja.example");
    EXPECT_EQ(cad->edtPorta->Text(), "465");
    EXPECT_EQ(cad->edtSenhaEmail->Text(), "seg redo");
    EXPECT_EQ(cad->rgSSL->ItemIndex(), 2);
    EXPECT_EQ(cad->Tag(), 1);
    EXPECT_FALSE(cad->inserindo);
    ASSERT_EQ(cad->GridEmpresas->RowCount(), 1);
    EXPECT_EQ(cad->GridEmpresas->CellText(0, 0), "1");

    // F2 on the group code (while altering) and on the company code (after saving).
    cad->BtnAlterarClick();
    Focus(*cad->Cod_grupo);
    int tag = -1;
    OnNextModal([&](ui::Form& f) {
        auto& c = dynamic_cast<admin::TFrmConsGrupoUsuario&>(f);
        tag = c.Tag();
        c.ComboCons->SetItemIndex(2);
        c.EdtCons->SetText("1");
        c.BtnOKClick();
        c.BtnLocalizarClick();
    });
    cad->Cod_grupo->SetText("");
    PressKey(ui::VK_F2);
    EXPECT_EQ(tag, 1);
    EXPECT_EQ(cad->Cod_grupo->Text(), "1");
    ASSERT_TRUE(cad->BtnGravarClick());
    Focus(*cad->cod_emp);
    OnNextModal([&](ui::Form& f) {
        auto& c = dynamic_cast<admin::TFrmConsEmp&>(f);
        tag = c.Tag();
        c.ComboCons->SetItemIndex(2);
        c.EdtCons->SetText("1");
        c.BtnOKClick();
        c.BtnLocalizarClick();
    });
    PressKey(ui::VK_F2);
    EXPECT_EQ(tag, 2);
    EXPECT_EQ(cad->cod_emp->Text(), "1");
    EXPECT_FALSE(cad->EdtNomeEmp->Text().empty());
    cad->Close();
    ProcessEvents();
    ::unsetenv("MV_SECRETS_KEY");
}

TEST_F(MainWindow, AboutBoxShowsTheDatabaseVersionDigits) {
    Sql("INSERT INTO VERSAO (NUM_VERSAO, NUM_RELEASE) VALUES ('4', '12')");
    auto* sobre = new admin::TFrmSobre(nullptr, ContextoDoPrograma());
    sobre->Show();
    EXPECT_EQ(sobre->Lbanco->Caption(), "Versão do Banco: 4.1.2");
    EXPECT_EQ(sobre->lblRelease->Caption(), "Release do sistema: 12");
    EXPECT_EQ(sobre->LSistema->Caption(), "Versão do sistema: 4");
    sobre->Close();
    ProcessEvents();
}

TEST_F(MainWindow, CashRegisterMessagesOfTheCompany) {
    Sql("INSERT INTO MENSAGENS (COD_EMP, MENSAGEN) VALUES (2, 'OUTRA EMPRESA')");
    auto* f = new admin::TfrmMensagens(nullptr, ContextoDoPrograma());
    f->Show();
    EXPECT_EQ(f->DBGrid1->RowCount(), 0);
    EXPECT_EQ(f->DBGrid1->ColumnTitle(0), "  Código");
    f->ExcluiClick();  // empty list: nothing
    f->AdicionaClick();  // empty edit: nothing
    EXPECT_EQ(f->DBGrid1->RowCount(), 0);
    f->Edit1->SetText("Promoção de Natal");
    f->AdicionaClick();
    EXPECT_EQ(f->Edit1->Text(), "");
    ASSERT_EQ(f->DBGrid1->RowCount(), 1);
    EXPECT_EQ(f->DBGrid1->CellText(1, 0), "Promoção de Natal");
    f->ExcluiClick();
    EXPECT_EQ(f->DBGrid1->RowCount(), 0);
    f->Close();
    ProcessEvents();
    // Without the right: the box, and an empty list.
    common::DefineVerificaAcesso([](std::string_view, std::string_view) { return false; });
    Sql("INSERT INTO MENSAGENS (COD_EMP, MENSAGEN) VALUES (1, 'OCULTA')");
    Messages().Answer(ui::IDOK);
    auto* g = new admin::TfrmMensagens(nullptr, ContextoDoPrograma());
    g->Show();
    EXPECT_EQ(Messages().Last().text, kSemPermissao);
    EXPECT_EQ(g->DBGrid1->RowCount(), 0);
    g->Close();
    ProcessEvents();
}

// "Vendas" (M002) from the menu: a sale typed on the demo station and its
// finalisation handing the sale to the closing.
TEST_F(MainWindow, TheSaleEntryOpensFromTheMenuAndRecordsASale) {
    auto* f = VendaDoMenu();
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->Caption(), "Vendas");
    f->EdtCodcli->SetText("1");
    f->EdtCodcliExit();
    f->EdtCodTPV->SetText("1");
    f->EdtCodTPVExit();
    f->EdtCodVend->SetText("1");
    f->EdtCodVendExit();
    ASSERT_TRUE(f->BtnGravarClick());
    const auto cod = f->EdtCod->Text();
    f->EdtCodPro->SetText("2704");
    f->EdtCodProExit();
    f->EdtQuant->SetValue(2);
    f->BtnGrava->Click();
    EXPECT_EQ(f->EdtTotalLiquido->Value(), 4.4);
    EXPECT_EQ(dm_->RetornaStringTabela("COD_CAI", "VENDAS", "COD_VEN", std::stoi(cod)),
              std::to_string(dm_->sessao.CodCaixa));
    std::string fechamento;
    OnNextModal([&](ui::Form& m) {
        fechamento = ClasseDe(m);
        m.Close();
    });
    f->BtnFinalizaClick();
    EXPECT_EQ(fechamento, "TFrmFechaVenda");
    EXPECT_FALSE(f->VendaAberta);
    f->Close();
    ProcessEvents();
}

// "Ordem de Serviço" (the ribbon's button, M301) on the demo station: the
// first number asked once ("abc" refused), an order opened for the default
// customer and seller, a service line and the status "PRONTO" saved with its
// history line.
TEST_F(MainWindow, TheServiceOrdersOpenFromTheRibbonAndKeepAnOrder) {
    menu_->Show();
    abertos_.clear();
    menu_->Botao("AdvGlowButton4")->Click();
    ASSERT_EQ(abertos_.size(), 1u);
    auto* f = dynamic_cast<sales::TFrmMMA_OS*>(abertos_[0].first);
    ASSERT_NE(f, nullptr);
    abertos_.clear();
    EXPECT_EQ(f->Caption(), "Ordem de Serviço");
    EXPECT_EQ(f->ColunaBusca(), "COD");
    OnNextModal([](ui::Form& m) {
        EXPECT_EQ(m.Caption(), "Parametrização");
        Type("abc");
        PressKey(ui::VK_RETURN);
    });
    f->BtnNovoClick();
    EXPECT_EQ(Messages().Last().text, "Valor informado é inválido");
    EXPECT_FALSE(f->PnlAbertura->Visible());
    OnNextModal([](ui::Form&) {
        Type("100");
        PressKey(ui::VK_RETURN);
    });
    f->BtnNovoClick();
    ASSERT_TRUE(f->PnlAbertura->Visible());
    f->EdtAbCodCli->SetText("1");
    f->EdtAbCodVend->SetText("1");
    f->BtnAbConfirmarClick();
    EXPECT_FALSE(f->PnlAbertura->Visible());
    EXPECT_TRUE(f->Inserindo());
    EXPECT_EQ(f->EdtCodigo->Text(), "100");
    EXPECT_EQ(f->EdtNomeResp->Text(), "CAIXA");
    EXPECT_EQ(f->PgPrincipal->ActivePage(), f->TabManutencao);
    f->EdtCodPro->SetText("2705");
    f->EdtCodProExit();
    EXPECT_EQ(f->EdtDescricao->Text(), "MAO DE OBRA REVISAO");
    f->BtnAdicionarItemClick();
    EXPECT_EQ(f->EdtTotalServ->Value(), 120.0);
    EXPECT_EQ(f->Itens().RecordCount(), 1u);
    f->CbStatus->SetItemIndex(5);
    f->CbStatusChange();
    f->BtnSalvarClick();
    EXPECT_FALSE(f->Editando());
    EXPECT_EQ(dm_->RetornaStringTabela("STATUS", "MMA_ORDEM_SERVICO", "COD", 100), "PRONTO");
    EXPECT_EQ(dm_->RetornaStringTabela("DESCRICAO", "MMA_ORDEM_HISTORICO", "COD_OS", 100), "PRONTO");
    EXPECT_EQ(f->Lista().RecordCount(), 1u);
    EXPECT_EQ(f->DBGridOS->RowBackground(0), std::optional<ui::TColor>(0x008000));
    f->Close();
    ProcessEvents();
}

}  // namespace

// "&Vendas" (C203) from the menu: a sale found by its code opens in a new sale
// entry (Tag 1); the duplicates' sale button (M037) opens the consult under
// Tag 3 and gets the sale chosen.
TEST_F(MainWindow, TheSalesConsultHandsTheSaleToTheSaleEntryAndTheDuplicates) {
    Sql("INSERT INTO VENDAS (COD_VEN, COD_EMP, COD_CAI, DATA_VEN, DATA_HORA_VEN, COD_CLI, COD_TPV, COD_USU, COD_VEND, "
        "TOTAL_VEN, DESCONTO_VEN, CUPOM_FISCAL_VEN, CANCELADA_VEN, CONSIGNADA) VALUES (99001, 1, 1, CURRENT_DATE, "
        "CURRENT_TIMESTAMP, 1, 1, 1, 1, 10, 0, 0, 0, 'N')");
    menu_->Show();
    abertos_.clear();
    menu_->Item("C203")->Click();
    ASSERT_EQ(abertos_.size(), 1u);
    auto* c = dynamic_cast<sales::TFrmConsVendas*>(abertos_[0].first);
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->Tag(), 1);
    abertos_.clear();
    auto escolhe = [](sales::TFrmConsVendas& f) {
        f.ComboCons->SetItemIndex(0);
        f.ComboConsChange();
        f.EdtCodigo->SetText("99001");
        f.BtnOKClick();
        f.BtnLocalizarClick();
    };
    escolhe(*c);
    ASSERT_EQ(abertos_.size(), 1u);
    auto* venda = dynamic_cast<sales::TFrmVenda*>(abertos_[0].first);
    ASSERT_NE(venda, nullptr);
    EXPECT_EQ(venda->Tag(), 1);
    EXPECT_EQ(venda->EdtCod->Text(), "99001");
    EXPECT_EQ(venda->EdtNomecli->Text(), "CONSUMIDOR FINAL");
    abertos_.clear();
    venda->Close();
    ProcessEvents();
    menu_->Item("M037")->Click();
    ASSERT_EQ(abertos_.size(), 1u);
    auto* dup = dynamic_cast<finance::TFrmCTRDuplicata*>(abertos_[0].first);
    ASSERT_NE(dup, nullptr);
    abertos_.clear();
    int tag = -1;
    OnNextModal([&](ui::Form& m) {
        auto& f = dynamic_cast<sales::TFrmConsVendas&>(m);
        tag = f.Tag();
        escolhe(f);
    });
    dup->BtnConsVenda->Click();
    EXPECT_EQ(tag, 3);
    EXPECT_EQ(dup->EdtVenda->Text(), "99001");
    dup->Close();
    ProcessEvents();
}

namespace {

// ---- EFD Contribuições ----
// The ribbon's "Sped PIS/Cofins" opens the run on the data module the start-up
// made, in the folder of the [EFD] setting; a run writes the file chosen there.
TEST_F(MainWindow, SpedPisCofinsRunsOnTheStartUpsModuleInTheConfiguredFolder) {
    TDM::GravaIni("dovuzazodav.ini", "EFD", "PASTA_SPED_PIS_COFINS", "C:\\Fiscal\\EFD");
    auto objetos = CriaObjetosDaPartida();
    ASSERT_EQ(backoffice::fiscal::DMefd(), objetos.DMefd.get());
    abertos_.clear();
    menu_->Botao("AdvGlowButton13")->Click();
    ASSERT_EQ(abertos_.size(), 1u);
    auto* f = dynamic_cast<backoffice::fiscal::TfrmSpedPis*>(abertos_[0].first);
    ASSERT_NE(f, nullptr);
    abertos_.clear();
    EXPECT_TRUE(f->Showing());
    f->Data_INI->SetDate(platform::sys::EncodeDate(2000, 1, 1));
    f->Data_Fim->SetDate(platform::sys::EncodeDate(2000, 1, 31));
    OnNextFileDialog(std::nullopt);
    f->SpeedButton1->Click();
    const std::string pasta = platform::sys::DataRoot() + "c/Fiscal/EFD/";
    EXPECT_EQ(f->SalvaArquivo->FileName(), pasta + "PIS_COFINS_01012000.txt");
    EXPECT_FALSE(platform::sys::FileExists(pasta + "PIS_COFINS_01012000.txt"));
    OnNextFileDialog(data_.Path() + "efd.txt");
    OnNextModal([](ui::Form& m) { dynamic_cast<common::TfrmDialog&>(m).Sim->Click(); });
    f->SpeedButton1->Click();
    EXPECT_TRUE(platform::sys::FileExists(data_.Path() + "efd.txt"));
    EXPECT_EQ(f->ListaErro->Items()[f->ListaErro->Items().Count() - 1], "Sped gerado com sucesso!");
    // The module keeps the last run's period.
    EXPECT_EQ(objetos.DMefd->DATA_INCIO, platform::sys::EncodeDate(2000, 1, 1));
    f->Close();
    ProcessEvents();
}
// ---- end of EFD Contribuições ----

}  // namespace


// Every register and document window of the menu that saves a date: a date
// typed wrong and left by a click (no keyboard exit) is refused at the save
// with "Data Inválida"; no impossible date reaches the database.
TEST_F(MainWindow, EveryWindowRefusesAWrongDateLeftByTheMouseAtItsSave) {
    ui::Application::SetModalHook([](ui::Form& f) { f.SetModalResult(ui::mrCancel); });
    Messages().onUnanswered = [](const ui::MessageRequest&) { return ui::IDNO; };
    auto& banco = dm_->IBDatabase();
    const auto antes = db::testing::DatasImpossiveis(banco);
    int varridas = 0;
    std::vector<std::string> falhas;
    CadaCadastroEmInclusao([&](const std::string& classe, ui::Form* form, common::TFrmCadastroNovo* cad) {
        std::vector<common::TMaskEdit*> datas;
        std::vector<ui::Control*> outros;
        for (std::size_t i = 0; i < form->ComponentCount(); ++i) {
            auto* m = dynamic_cast<common::TMaskEdit*>(form->Components(i));
            if (m && common::MascaraDeData(m->EditMask()) && m->CanFocus() && !m->ReadOnly())
                datas.push_back(m);
            else if (auto* e = dynamic_cast<common::TEdit*>(form->Components(i)); e && e->CanFocus())
                outros.push_back(e);
        }
        if (datas.empty() || outros.empty()) return;
        ++varridas;
        for (auto* d : datas) {
            Focus(*d);
            d->SetText("31/02/2027");
            Focus(*outros.front());  // a click elsewhere: no keyboard exit
        }
        // A window that empties a wrong date as it is left keeps nothing to refuse.
        bool erradas = false;
        for (auto* d : datas) erradas = erradas || d->Text() == "31/02/2027";
        if (!erradas) return;
        Messages().Clear();
        const bool gravou = cad->BtnGravarClick();
        bool recusou = false;
        for (const auto& m : Messages().Shown()) recusou = recusou || m.text == "Data Inválida";
        if (gravou || !recusou) falhas.push_back(classe + (gravou ? ": saved" : ": no \"Data Inválida\""));
    });
    std::string lista;
    for (const auto& f : falhas) lista += f + "\n";
    std::cout << varridas << " windows with dates swept\n";
    EXPECT_GE(varridas, 10);
    EXPECT_TRUE(falhas.empty()) << lista;
    EXPECT_EQ(db::testing::DatasImpossiveis(banco), antes);
}

namespace {

// Every register and document window of the menu that saves an amount: each
// amount typed wrong (pasted with two commas, letters, dots out of place,
// more digits than its column keeps) and left by a click is refused at the save
// with a message naming the first wrong field, which takes the focus; no row
// of any table changes.
TEST_F(MainWindow, EveryWindowRefusesAWrongAmountLeftByTheMouseAtItsSave) {
    ui::Application::SetModalHook([](ui::Form& f) { f.SetModalResult(ui::mrCancel); });
    Messages().onUnanswered = [](const ui::MessageRequest&) { return ui::IDNO; };
    auto& banco = dm_->IBDatabase();
    const char* const errados[] = {"12,3,4", "abc", "1.2.3", "12345678901234567"};
    int varridas = 0;
    std::vector<std::string> falhas;
    CadaCadastroEmInclusao([&](const std::string& classe, ui::Form* form, common::TFrmCadastroNovo* cad) {
        std::vector<common::TCurrencyEdit*> valores;
        ui::Control* outro = nullptr;
        for (std::size_t i = 0; i < form->ComponentCount(); ++i) {
            auto* v = dynamic_cast<common::TCurrencyEdit*>(form->Components(i));
            if (v && v->CanFocus() && !v->ReadOnly()) valores.push_back(v);
            else if (auto* e = dynamic_cast<common::TEdit*>(form->Components(i)); e && e->CanFocus() && !outro)
                outro = e;
        }
        if (valores.empty() || !outro || !cad->BtnGravar || !cad->BtnGravar->Enabled()) return;
        ++varridas;
        // What the window wrote on opening is not its save's.
        const auto antes = db::testing::LinhasPorTabela(banco);
        for (const char* errado : errados) {
            for (auto* v : valores) {
                Focus(*v);
                v->SetText(errado);
                Focus(*outro);  // a click elsewhere: no keyboard exit
            }
            // Left, a wrong amount stays to be refused (a window may fill a
            // total again as another field is left, never all of them).
            bool ficou = false;
            for (auto* v : valores) ficou = ficou || v->Text() == errado;
            if (!ficou) {
                falhas.push_back(classe + " \"" + errado + "\": replaced on leaving");
                continue;
            }
            Messages().Clear();
            const bool gravou = cad->BtnGravarClick();
            auto* ativo = form->ActiveControl();
            const std::string esperado = ativo ? common::ValorInvalido(*ativo) : "";
            bool recusou = false;
            for (const auto& m : Messages().Shown()) recusou = recusou || m.text == esperado;
            const bool noCampo = std::find(valores.begin(), valores.end(), ativo) != valores.end();
            if (gravou || !recusou || !noCampo)
                falhas.push_back(classe + " \"" + errado + "\": " +
                                 (gravou ? "saved" : !noCampo ? "focus not on a wrong field" : "no message " + esperado) +
                                 " (focus " + (ativo ? ativo->Name() : "none") + ", shown \"" +
                                 (Messages().Shown().empty() ? "" : Messages().Shown().front().text) + "\")");
            for (auto* v : valores) v->SetValue(0);
        }
        for (const auto& [tabela, n] : db::testing::LinhasPorTabela(banco))
            if (n != (antes.count(tabela) ? antes.at(tabela) : 0)) falhas.push_back(classe + ": rows of " + tabela);
    });
    std::string lista;
    for (const auto& f : falhas) lista += f + "\n";
    std::cout << varridas << " windows with amounts swept\n";
    EXPECT_GE(varridas, 10);
    EXPECT_TRUE(falhas.empty()) << lista;
}

}  // namespace
