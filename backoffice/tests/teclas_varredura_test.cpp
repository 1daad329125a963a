// The rules many windows share, pressed on every window the menus open, each
// opened by its menu item: Esc closes (or cancels); Enter in a field moves
// on and on a focused "Sair" presses it; the register toolbar's keys; the
// lookups' F2 back to the search; an impossible date left in a date field
// when Esc closes the window ends nothing. A window whose own keys differ is
// listed with what they are.
#include "backoffice/tests/estacao_teclas.h"

#include <common/data_digitada.h>
#include <common/lookup_form.h>
#include <common/register_forms.h>
#include <common/table_register.h>
#include <platform/ui/automation.h>
#include <platform/ui/edits.h>

#include <QApplication>
#include <QPointer>
#include <QWidget>

#include <map>
#include <set>

namespace {

using namespace backoffice;
using namespace backoffice::testing;
namespace ui = platform::ui;
namespace aut = platform::ui::automation;

// Windows whose Esc does not close them, with what their keys are.
const std::map<std::string, const char*> kEscNaoFecha = {
    {"C1023", "Cadastro Mensagens Caixa: its keys are none, the add and delete buttons act"},
    {"R999", "Resumo estoque consignado: a list with no keys of its own"},
    {"LanamentoFluxodecaixa1", "Lançamento Fluxo de Caixa: the posting names no keys (its consult's Esc closes)"},
    {"AbreCaixa1", "Abertura e fechamento do caixa: no keys but its value dialog's Enter"},
    {"M300", "Resumo Financeiro: its grids' context menu acts, no keys"},
    {"B1", "Backup XML: its two buttons act, no keys"},
    {"C227", "Consulta de Acréscimos: \"&Ok\" searches, \"&Sair\" closes, no keys"},
    {"R144", "Vendas por Grupo de ICMS: closed only through \"&Sair\" and the close box"},
    {"C1028", "Gera Comissões de Vendedores: its Part names no keys (Esc is issue 142's, built with that item)"},
    {"C2", "Configurador Postos: its Part names no keys"},
    {"R140", "Giro dos Produtos: Esc and Enter are left to the focused control"},
};

// Windows whose Enter on a focused button does not press it, with what it does.
const std::map<std::string, const char*> kEnterNoBotao = {
};

// Consults made on the lookup base that are not lookups of the base consult form.
const std::map<std::string, const char*> kSemF2NaLista = {
    {"C201", "Consulta das Entradas: a small read-only form, Enter moves on and Esc is \"&Sair\""},
    {"OrcamentosEmitidos1", "Consulta de Orçamento: Esc closes, Enter moves on"},
    {"OSEmitdas1", "Consulta de Ordem de Serviço: Esc closes, Enter moves on"},
    {"PreVendasEmitidas1", "Consulta de Pré-Venda: Esc closes, Enter moves on"},
};

// Consults of registers whose choice opens no register, with what it does.
const std::map<std::string, const char*> kConsultaSemCadastro = {
};

// Registers on the base whose toolbar keys are their own, with what they are.
const std::map<std::string, const char*> kBarraPropria = {
    {"M002", "Vendas: its key handler replaces the base's, the toolbar's F2 and F5 to F9 are not active"},
};

// Windows that open a lookup as they become active, before any key: their
// rules are pressed in their own tables.
const std::set<std::string> kConsultaAoAbrir = {"ComissesdeVendedores1"};

// Windows where Enter in the field the window starts on does not move on,
// with what their keys are.
const std::map<std::string, const char*> kEnterNaoAvanca = {
    {"C050", "Exportar VCard: its Part names no keys"},
    {"R114", "Produtos Vendidos: Enter is left to the focused control"},
    {"R140", "Giro dos Produtos: Enter is left to the focused control"},
    {"R022", "Margem de Lucro: Enter is left to the focused control"},
    {"R113", "Abaixo do Mínimo: Enter is left to the focused control"},
    {"R019", "Relatório de Produtos: Enter is left to the focused control"},
    {"C232", "Extrato de Estoque: Enter is left to the focused control"},
    {"C1023", "Cadastro Mensagens Caixa: no keys"},
    {"C1032", "Frigobar: Enter in the filter clicks \"Filtrar\" (the grid register's base)"},
    {"M001", "Entradas: the empty type left is refused, \"Tipo não Cadastrado\""},
    {"M017", "Recebimento de Convênio: only Esc (Enter moves on in its two reports)"},
    {"LanamentoFluxodecaixa1", "Lançamento Fluxo de Caixa: no keys"},
    {"AbreCaixa1", "Abertura e fechamento do caixa: no keys"},
    {"C1027", "Gerenciamento de Remessas: no keys"},
    {"M039", "Cancelamento de Baixa [Vale]: an empty voucher code keeps the focus"},
    {"B1", "Backup XML: no keys"},
    {"C202", "Produtos por Entrada: the empty product left is looked up and refused"},
    {"C204", "Vendas/Caixa: only \"&Sair\" and Esc"},
    {"C205", "Produtos por Venda: the empty product left is looked up and refused"},
    {"C227", "Consulta de Acréscimos: no keys"},
    {"C216", "Consulta de Outras Saídas: only Esc"},
    {"C217", "Consulta de Outras Entradas: only Esc"},
    {"C231", "Consulta de Repasse: only Esc"},
    {"C232", "Extrato de Estoque: the empty product left is looked up and refused"},
    {"C219", "Cheques em Aberto [Contas Corrente]: only Esc"},
    {"C221", "Extrato Contas Corrente: only \"&Sair\" and Esc"},
    {"R145", "Isentos Pis/Cofins nas Entradas: only Esc (Enter moves on in the PIS/COFINS sales report alone)"},
    {"R144", "Vendas por Grupo de ICMS: no keys"},
    {"R142", "Vendas Bebidas e Fumo: only Esc"},
    {"R143", "Relatório das Notas Fiscais: only Esc and \"&Sair\""},
    {"R105", "Fechamento Convênio: the empty agreement left says \"Digite o código do convênio\""},
    {"R128", "Contas a Receber por Emissão: only Esc"},
    {"R111", "Relatorio do Inventário: only Esc"},
    {"R300", "Relatório Fluxo de Caixa: no keys"},
    {"R029", "Prazo Médio de Vendas: no keys but its buttons"},
    {"R030", "Atraso Médio de Recebimento: no keys but its buttons"},
    {"ApuracaoPisCofins1", "Apuração Pis/Cofins: only Esc"},
    {"P008", "Atualizar Promoções: only Esc"},
    {"P002", "Gera Arquivos Balança: only Esc"},
    {"P004", "Exportar/Importar Produto: only Esc"},
    {"P006", "Desativar Produtos: only Esc"},
    {"P009", "Gerar Inventário: only Esc"},
    {"C1028", "Gera Comissões de Vendedores: no keys"},
    {"P011", "Gera Reg.Saídas Mod.2: only Esc and \"&Sair\""},
    {"GerarLivroSaidasMapaResumo1", "Gerar Livro Saídas Mapa Resumo: only Esc and \"&Sair\""},
    {"P003", "Gera Sintegra: only Esc"},
    {"B004", "Definição de Acesso: the empty group left is refused, \"Grupo de Usuário não Cadastrado\""},
    {"B005", "Configurações: only Esc; its code fields take Enter as a key"},
    {"C2", "Configurador Postos: no keys"},
};

class TeclasVarredura : public EstacaoTeclas {
protected:
    // Every row of the menu that opens a window, in menu order.
    static std::vector<const LinhaMenu*> Janelas() {
        std::vector<const LinhaMenu*> r;
        for (const auto& l : LinhasMenu())
            if (l.acao == Acao::Form && !l.oculto && !kConsultaAoAbrir.count(l.item)) r.push_back(&l);
        return r;
    }
    // The window of a row, given to `passo`, then closed if still open.
    void NaJanela(const LinhaMenu& l, const std::function<void(Form&)>& passo) {
        SCOPED_TRACE(Janela(l));
        bool aberta = false;
        DoMenu(l.item)([&](Form& f) {
            aberta = true;
            QPointer<QWidget> viva(f.Widget());
            ProcessEvents();
            if (!viva) return;  // left without the lookup it asks first, it closed
            passo(f);
            if (viva) Fecha(f);
        });
        if (!aberta) ADD_FAILURE() << l.item << " " << l.classe << ": the window did not open";
        ProcessEvents();
    }
    static std::string Janela(const LinhaMenu& l) { return std::string(l.item) + " " + l.classe; }
    // A control the user types in.
    static bool Campo(ui::Control* c) {
        return dynamic_cast<ui::CustomEdit*>(c) || dynamic_cast<ui::ComboBox*>(c) ||
               dynamic_cast<ui::DateTimePicker*>(c) || dynamic_cast<ui::CheckBox*>(c);
    }
    static bool Memo(ui::Control* c) { return dynamic_cast<ui::Memo*>(c) != nullptr; }
    // The field a user starts in: where the window put the focus, else the
    // first field in tab order that takes it.
    static ui::Control* Inicio(Form& f) {
        ui::Control* a = f.ActiveControl();
        if (Campo(a) && !Memo(a)) return a;
        for (ui::Control* c : f.TabList())
            if (Campo(c) && !Memo(c) && c->CanFocus() && c->TabStop()) return c;
        return nullptr;
    }
};

// Esc closes every window the menus open (a dialog's Esc cancels it).
TEST_F(TeclasVarredura, EscFecha) {
    for (const LinhaMenu* l : Janelas()) {
        if (kEscNaoFecha.count(l->item)) continue;
        NaJanela(*l, [&](Form& f) { RodaLinha(f, {Janela(*l), "", "{Esc}", Efeito::Fecha, ""}); });
    }
}

// Enter in the field a window starts in moves the focus to another control of
// the window, with no box.
TEST_F(TeclasVarredura, EnterAvanca) {
    for (const LinhaMenu* l : Janelas()) {
        if (kEnterNaoAvanca.count(l->item)) continue;
        NaJanela(*l, [&](Form& f) {
            ui::Control* inicio = Inicio(f);
            if (!inicio) return;  // a list or a report of buttons: no field to move on from
            if (!inicio->Focused()) Focus(*inicio);
            const auto caixas = Messages().Shown().size();
            RodaLinha(f, {Janela(*l), "", "{Enter}", Efeito::Confere, "", {}, 0, {},
                          [inicio, caixas, this](Form& janela) -> std::string {
                              if (Messages().Shown().size() > caixas) return "a box: " + Messages().Last().text;
                              ui::Control* agora = janela.ActiveControl();
                              if (!agora) return "no focus in the window";
                              if (agora == inicio) return "the focus stayed on " + inicio->Name();
                              return {};
                          }});
        });
    }
}

// The register toolbar's keys on every register of the base: F7 cancels, F2
// then opens its lookup, F5 a new record, F6 with Gravar off does nothing.
TEST_F(TeclasVarredura, BarraDoCadastro) {
    auto estado = [](bool novo, bool gravar) {
        return [novo, gravar](Form& f) -> std::string {
            auto* c = dynamic_cast<common::TFrmCadastroNovo*>(&f);
            if (c->BtnNovo->Enabled() != novo) return novo ? "Novo off" : "Novo on";
            if (c->BtnGravar->Enabled() != gravar) return gravar ? "Gravar off" : "Gravar on";
            return {};
        };
    };
    for (const LinhaMenu* l : Janelas()) {
        if (kBarraPropria.count(l->item)) continue;
        NaJanela(*l, [&](Form& f) {
            auto* c = dynamic_cast<common::TFrmCadastroNovo*>(&f);
            if (!c || !c->BtnNovo || !c->BtnNovo->Visible()) return;
            // On a form opened empty (no right to insert) F6 saves nothing.
            if (!c->BtnNovo->Enabled()) return;
            RodaLinha(f, {Janela(*l), "", "{F6}", Efeito::Confere, "", {}, 0, {}, estado(true, false)});
        });
        for (auto [teclas, novo, gravar] : {std::tuple{"{F7}", true, false}, std::tuple{"{F7}{F6}", true, false},
                                            std::tuple{"{F7}{F5}", false, true}})
            NaJanela(*l, [&](Form& f) {
                auto* c = dynamic_cast<common::TFrmCadastroNovo*>(&f);
                if (!c || !c->BtnNovo || !c->BtnNovo->Visible()) return;
                RodaLinha(f, {Janela(*l), "", teclas, Efeito::Confere, "", {}, 0, {}, estado(novo, gravar)});
            });
        NaJanela(*l, [&](Form& f) {
            auto* c = dynamic_cast<common::TFrmCadastroNovo*>(&f);
            if (!c || !c->BtnNovo || !c->BtnNovo->Visible() || !c->BtnConsultar->Visible()) return;
            RodaLinha(f, {Janela(*l), "", "{F7}{F2}", Efeito::Abre, "."});
        });
    }
}

// Enter on a focused "Sair" presses it: the window closes.
TEST_F(TeclasVarredura, EnterNoSair) {
    for (const LinhaMenu* l : Janelas()) {
        if (kEnterNaoAvanca.count(l->item) || kEnterNoBotao.count(l->item)) continue;
        NaJanela(*l, [&](Form& f) {
            ui::Button* sair = nullptr;
            for (ui::Control* c : f.TabList())
                if (auto* b = dynamic_cast<ui::Button*>(c); b && b->CanFocus()) {
                    std::string t;
                    for (char ch : b->Caption())
                        if (ch != '&') t += ch;
                    if (t == "Sair") sair = b;
                }
            if (!sair) return;
            Focus(*sair);
            RodaLinha(f, {Janela(*l), "", "{Enter}", Efeito::Fecha, ""});
        });
    }
}

// The lookups: F2 in their list goes back to the search text.
TEST_F(TeclasVarredura, F2NaListaDaConsulta) {
    for (const LinhaMenu* l : Janelas())
        if (!kSemF2NaLista.count(l->item)) NaJanela(*l, [&](Form& f) {
            auto* c = dynamic_cast<common::TFrmConsNovo*>(&f);
            if (!c || !c->DBGrid || !c->EdtCons || !c->DBGrid->CanFocus() || !c->EdtCons->CanFocus()) return;
            Focus(*c->DBGrid);
            RodaLinha(f, {Janela(*l), "", "{F2}", Efeito::Confere, "", {}, 0, {}, [c](Form&) {
                              return c->EdtCons->Focused() ? std::string() : "the focus not on EdtCons";
                          }});
        });
}

// The consults of "Consultas > Cadastro": the row chosen (a double click
// after "OK") opens its register showing it (a consult of an empty table has
// nothing to choose).
TEST_F(TeclasVarredura, ConsultaDoMenuAbreOCadastro) {
    for (const LinhaMenu* l : Janelas()) {
        if (std::string(l->cabecalho) != "P00" || std::string(l->caminho).rfind("Cadastro > ", 0) != 0 ||
            kConsultaSemCadastro.count(l->item))
            continue;
        NaJanela(*l, [&](Form& f) {
            ui::Control* grade = nullptr;
            for (ui::Control* c : f.TabList()) {
                if (auto* b = dynamic_cast<ui::Button*>(c); b && b->CanFocus()) {
                    std::string t;
                    for (char ch : b->Caption())
                        if (ch != '&') t += ch;
                    if (t == "OK" || t == "Ok") b->Click();
                }
                if (!grade && c->CanFocus() && (dynamic_cast<ui::DBGrid*>(c) || dynamic_cast<ui::StringGrid*>(c))) grade = c;
            }
            ProcessEvents();
            if (!grade) {
                ADD_FAILURE() << Janela(*l) << ": no list";
                return;
            }
            const auto* db = dynamic_cast<ui::DBGrid*>(grade);
            const auto* sg = dynamic_cast<ui::StringGrid*>(grade);
            if ((db && db->RowCount() == 0) || (sg && sg->RowCount() <= 1)) return;
            RodaLinha(f, {Janela(*l), "", "", Efeito::Abre, "^Cadastro", {}, 0, {}, {}, "2x " + grade->Name()});
        });
    }
}

// An impossible date typed in each date field, the window then closed (Esc,
// or the close box where Esc does not close it), each box running the events
// as a box's own loop does: the window closes or stays with its message, the
// program goes on.
TEST_F(TeclasVarredura, DataImpossivelAoFechar) {
    Messages().onUnanswered = [](const ui::MessageRequest& r) {
        ProcessEvents();
        return r.DefaultButton();
    };
    for (const LinhaMenu* l : Janelas()) {
        std::size_t datas = 0;
        NaJanela(*l, [&](Form& f) {
            for (ui::Control* c : f.TabList())
                if (auto* m = dynamic_cast<ui::MaskEdit*>(c); m && m->CanFocus() && common::MascaraDeData(m->EditMask()))
                    ++datas;
        });
        for (std::size_t i = 0; i < datas; ++i)
            NaJanela(*l, [&](Form& f) {
                std::vector<ui::MaskEdit*> campos;
                for (ui::Control* c : f.TabList())
                    if (auto* m = dynamic_cast<ui::MaskEdit*>(c); m && m->CanFocus() && common::MascaraDeData(m->EditMask()))
                        campos.push_back(m);
                if (i >= campos.size()) return;
                Focus(*campos[i]);
                aut::SendKeys("{Home}31022027");
                QPointer<QWidget> viva(f.Widget());
                if (kEscNaoFecha.count(l->item)) CloseBox(f);
                else aut::SendKeys("{Esc}");
                ProcessEvents();
                if (viva && f.Showing()) {  // stayed with its message: the date corrected, it closes
                    campos[i]->SetText("");
                    Fecha(f);
                }
            });
    }
    // The program is still there: a window opens from its menu.
    bool aberta = false;
    DoMenu("C031")([&](Form& f) {
        aberta = f.Showing();
        Fecha(f);
    });
    EXPECT_TRUE(aberta);
}

}  // namespace

namespace {

// Every receiver of a lookup's choice the program registers, handed the
// code 1 (a row most demo tables have) and a code no row has (a row deleted
// between the search and the choice): whatever it opens is shown, none is
// made and left hidden.
TEST_F(TeclasVarredura, EscolhaSemLinhaNaoDeixaJanelaOculta) {
    std::size_t receptores = 0;
    for (const std::string& nome : common::NomesComReceptores())
        for (int tag : common::ReceptoresDe(nome).Tags())
            for (const char* codigo : {"1", "987654321"}) {
                const common::Receptor* r = common::ReceptoresDe(nome).Busca(tag);
                if (!r) continue;
                const common::Receptor receptor = *r;
                ++receptores;
                std::set<QWidget*> antes;
                for (QWidget* w : QApplication::topLevelWidgets()) antes.insert(w);
                OnNextModal([](Form& m) { m.SetModalResult(ui::mrCancel); });
                common::Escolha e;
                e.codigo = codigo;
                e.nome = "NINGUEM";
                receptor(e);
                ProcessEvents();
                DropModalSteps();
                std::vector<QPointer<QWidget>> novas;
                for (QWidget* w : QApplication::topLevelWidgets())
                    if (!antes.count(w)) novas.emplace_back(w);
                // (closing one may free another)
                for (const QPointer<QWidget>& w : novas) {
                    if (!w) continue;
                    auto* f = dynamic_cast<Form*>(ui::ControlOf(w));
                    if (!f || f->Widget() != w.data()) continue;
                    if (w->isVisible()) Fecha(*f);
                    else
                        ADD_FAILURE() << nome << " Tag " << tag << ", code " << codigo << ": \"" << f->Caption()
                                      << "\" made and never shown";
                }
                ProcessEvents();
            }
    EXPECT_GT(receptores, 20u) << "the program's receivers";
}

}  // namespace
