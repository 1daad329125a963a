// The kitchen monitor's keys, pressed: the order grid and the touch board
// opened by the program's own start-up, each row a key or a tap and what the
// window does with it, the question asked and the lines it stamps.
#include "kitchen/principal.h"
#include "kitchen/tests/estacao.h"
#include "kitchen/touch.h"

#include <common/testing/caixa_dialogo.h>

#include <platform/ui/application.h>
#include <platform/ui/dbctrls.h>
#include <platform/ui/extctrls.h>
#include <platform/ui/menus.h>
#include <platform/ui/stdctrls.h>
#include <platform/ui/tray.h>

namespace {

namespace ui = platform::ui;
using ui::testing::Efeito;
using ui::testing::LinhaTecla;

class TeclasCozinha : public kitchen::testing::Estacao {
protected:
    void SetUp() override {
        Estacao::SetUp();
        CaixasDoPrograma([this](ui::Form& f, int r) { return common::testing::CaixaDoDialogo(f, r, &titulos_); });
        Pedidos();
    }
    // The open lines back as the fixture made them, for each row.
    void Reinicia() {
        Exec("DELETE FROM COZINHA");
        LinhasDosPedidos();
    }
    // The window as the program opens it, afresh for each row.
    ui::testing::AbreJanela Grade(const std::vector<std::pair<std::string, std::string>>& config = {}) {
        return [this, config](const std::function<void(ui::Form&)>& naJanela) {
            Reinicia();
            auto c = config;
            c.emplace_back("IMPRIMIR", "N");
            Configura(1, c);
            EXPECT_EQ(Executa({}, [&](ui::Form& f) {
                          auto& g = dynamic_cast<kitchen::TfrmPrincipal&>(f);
                          g.tmrImpressao->SetEnabled(false);  // the tickets are not these rows' business
                          naJanela(f);
                      }),
                      0);
        };
    }
    ui::testing::AbreJanela Quadro() {
        return [this](const std::function<void(ui::Form&)>& naJanela) {
            Reinicia();
            Configura(1, {{"IMPRIMIR", "N"}});
            EXPECT_EQ(Executa({"TOUCH"}, [&](ui::Form& f) {
                          auto& t = dynamic_cast<kitchen::TfrmTouch&>(f);
                          t.tmrImpressao->SetEnabled(false);
                          ASSERT_TRUE(WaitUntil([&t] { return t.ListaPedidos && t.ListaPedidos->Count() == 2; }, 10000));
                          naJanela(f);
                      }),
                      0);
        };
    }
    static kitchen::TfrmPrincipal& G(ui::Form& f) { return dynamic_cast<kitchen::TfrmPrincipal&>(f); }
    // Only the grid's row `r` selected, and current.
    static std::function<void(ui::Form&)> Seleciona(int r) {
        return [r](ui::Form& f) {
            auto* g = G(f).dbgrdPedidos;
            g->ClearSelection();
            G(f).QPedidos.SetRecNo(static_cast<std::size_t>(r) + 1);
            g->ToggleRow(r);
        };
    }
    std::string Marcadas(const std::string& coluna) {
        return Valor("SELECT COALESCE(LIST(COD_EMP || '/' || CODIGO || '/' || ORDEM, ','), '') FROM (SELECT * FROM COZINHA WHERE " +
                     coluna + " IS NOT NULL ORDER BY COD_EMP, CODIGO, ORDEM)");
    }
    static std::string Igual(const std::string& visto, const std::string& esperado, const std::string& oque) {
        return visto == esperado ? std::string() : oque + " \"" + visto + "\", not \"" + esperado + "\"";
    }
    // The window's own close seen (hiding is no close): closing the main window ends the program.
    std::function<void(ui::Form&)> VeFechar() {
        return [this](ui::Form& f) {
            fechou_ = false;
            auto antes = f.OnClose;
            f.OnClose = [this, antes](ui::Component& c, ui::CloseAction& a) {
                if (antes) antes(c, a);
                fechou_ = true;
            };
        };
    }
    std::function<std::string(ui::Form&)> Encerrou() {
        return [this](ui::Form&) { return fechou_ ? "" : "the window only hidden: the program still running"; };
    }
    bool fechou_ = false;
    std::vector<std::string> titulos_;
};

// Order grid: the rows sit newest order first (0: order 13's line, 1 and 2: order 12's lines 1 and 2).
TEST_F(TeclasCozinha, OrderGrid) {
    RodaTabela(
        {
            // F5: the selected line ready, the grid refreshed with the selection kept.
            {"grade", "dbgrdPedidos", "{F5}", Efeito::Confere, "", {}, 0, Seleciona(1),
             [this](ui::Form& f) {
                 auto* g = G(f).dbgrdPedidos;
                 std::string e = Igual(Marcadas("HORA_PRONTO"), "1/100/1", "ready lines");
                 if (e.empty()) e = Igual(g->CellText(5, 1), "PRONTO", "its status");
                 if (e.empty() && !(g->RowSelected(1) && g->SelectedRows().size() == 1)) e = "the selection not kept";
                 return e;
             }},
            // F6: the selected line delivered; it leaves the grid.
            {"grade", "dbgrdPedidos", "{F6}", Efeito::Confere, "", {}, 0, Seleciona(2),
             [this](ui::Form& f) {
                 std::string e = Igual(Marcadas("HORA_ENTREGUE"), "1/100/2,1/100/4", "delivered lines");
                 if (e.empty() && G(f).dbgrdPedidos->RowCount() != 2) e = "the delivered line still in the grid";
                 return e;
             }},
            // F5 with no line selected stamps nothing.
            {"grade", "dbgrdPedidos", "{F5}", Efeito::Confere, "", {}, 0,
             [](ui::Form& f) { G(f).dbgrdPedidos->ClearSelection(); },
             [this](ui::Form&) { return Igual(Marcadas("HORA_PRONTO"), "", "ready lines"); }},
            // The arrow keys: the row they reach becomes selected.
            {"grade", "dbgrdPedidos", "{Down}", Efeito::Confere, "", {}, 0, Seleciona(0),
             [](ui::Form& f) { return G(f).dbgrdPedidos->RowSelected(1) ? "" : "row 1 not selected by Down"; }},
            {"grade", "dbgrdPedidos", "{Up}", Efeito::Confere, "", {}, 0,
             [](ui::Form& f) {
                 Seleciona(2)(f);
                 G(f).dbgrdPedidos->ClearSelection();
             },
             [](ui::Form& f) { return G(f).dbgrdPedidos->RowSelected(1) ? "" : "row 1 not selected by Up"; }},
            {"grade", "dbgrdPedidos", "{Right}", Efeito::Confere, "", {}, 0,
             [](ui::Form& f) {
                 Seleciona(1)(f);
                 G(f).dbgrdPedidos->ClearSelection();
             },
             [](ui::Form& f) { return G(f).dbgrdPedidos->RowSelected(1) ? "" : "the current row not selected by Right"; }},
            {"grade", "dbgrdPedidos", "{Left}", Efeito::Confere, "", {}, 0,
             [](ui::Form& f) {
                 Seleciona(1)(f);
                 G(f).dbgrdPedidos->ClearSelection();
             },
             [](ui::Form& f) { return G(f).dbgrdPedidos->RowSelected(1) ? "" : "the current row not selected by Left"; }},
            // The exit picture is there to be seen, with its hint.
            {"grade", "", "", Efeito::Confere, "", {}, 0, {},
             [](ui::Form& f) {
                 auto* i = G(f).Image3;
                 if (i->Empty() || i->PictureWidth() <= 0) return std::string("the exit picture shows nothing");
                 return i->Hint() == "Sair do Sistema" ? std::string() : "hint \"" + i->Hint() + "\"";
             }},
            // The grid's pop-up "Marcar Todos" selects every row.
            {"grade", "dbgrdPedidos", "", Efeito::Confere, "", {}, 0, Seleciona(0),
             [](ui::Form& f) {
                 return G(f).dbgrdPedidos->SelectedRows().size() == 3 ? "" : "not every row selected";
             },
             "dir dbgrdPedidos ; Marcar Todos"},
            // Esc closes the window, which ends the program.
            {"grade", "dbgrdPedidos", "{Esc}", Efeito::Fecha, "", {}, 0, VeFechar(), Encerrou()},
            // The exit picture hides the window into the notification area; a desktop
            // without one could never show it again, so there it ends the program.
            {"grade", "", "", Efeito::Fecha, "", {}, 0, VeFechar(),
             [this](ui::Form& f) {
                 if (!ui::TrayIcon::Available()) return Encerrou()(f);
                 return fechou_ ? std::string("the program ended") : std::string();
             },
             "Image3"},
            // The icon's menu (no icon to click offscreen; its items are the window's): "Mostrar" shows the
            // hidden window, "Sair" ends the program.
            {"grade", "", "", Efeito::Confere, "", {}, 0, [](ui::Form& f) { f.Hide(); },
             [](ui::Form& f) { return f.Showing() ? "" : "the window not shown"; }, [](ui::Form& f) { G(f).M2->Click(); }},
            {"grade", "", "", Efeito::Confere, "", {}, 0, {},
             [](ui::Form& f) {
                 if (G(f).pmTray->Items().Count() != 3 || G(f).S1->Caption() != "Sair") return "the menu is not Mostrar / - / Sair";
                 return ui::Application::Terminated() ? "" : "the program not ended";
             },
             [](ui::Form& f) { G(f).S1->Click(); }},
        },
        Grade());
}

// With MENS_CONFIRMACAO=S, F5 and F6 ask first, naming the current line; "Não" stamps nothing.
TEST_F(TeclasCozinha, OrderGridAsksFirst) {
    RodaTabela(
        {
            {"grade", "dbgrdPedidos", "{F5}", Efeito::Mensagem,
             "Tem certeza que deseja Marcar como Pronto: \n007 / 901 - X-BURGUER", {}, ui::IDYES, Seleciona(1),
             [this](ui::Form&) {
                 std::string e = Igual(Marcadas("HORA_PRONTO"), "1/100/1", "ready lines");
                 if (e.empty()) e = Igual(titulos_.empty() ? "" : titulos_.back(), "Modulo COZINHA", "the title");
                 return e;
             }},
            {"grade", "dbgrdPedidos", "{F6}", Efeito::Mensagem,
             "Tem certeza que deseja Marcar como Entregue: \n007 / 902 - SUCO", {}, ui::IDNO, Seleciona(2),
             [this](ui::Form& f) {
                 std::string e = Igual(Marcadas("HORA_ENTREGUE"), "1/100/4", "delivered lines");
                 if (e.empty() && G(f).dbgrdPedidos->RowCount() != 3) e = "the grid lost a line";
                 return e;
             }},
        },
        Grade({{"MENS_CONFIRMACAO", "S"}}));
}

// Touch board: order 12 (lines 1 and 2; line 3 is the bar's, shown too) and 13.
TEST_F(TeclasCozinha, TouchBoard) {
    const auto quadro = [](ui::Form& f) -> kitchen::TfrmTouch& { return dynamic_cast<kitchen::TfrmTouch&>(f); };
    // The next polling cycles show the tap's change (the tap itself does not refresh the board).
    const auto depois = [this, quadro](ui::Form& f, const std::function<bool(kitchen::TfrmTouch&)>& visto) {
        auto& t = quadro(f);
        return WaitUntil([&] { return visto(t); }, 5000);
    };
    RodaTabela(
        {
            // The header: every line of the order delivered; its panel goes at the next cycle.
            {"quadro", "", "", Efeito::Mensagem,
             "Tem certeza que deseja marcar como Entregue :\nGarçom : ANA\nPedido : 12\nMesa : 7", {}, ui::IDYES, {},
             [this, depois](ui::Form& f) {
                 std::string e = Igual(Marcadas("HORA_ENTREGUE"), "1/100/1,1/100/2,1/100/3,1/100/4", "delivered lines");
                 if (e.empty() && titulos_.back() != "Controle de Pedidos") e = "title " + titulos_.back();
                 if (e.empty() && !depois(f, [](kitchen::TfrmTouch& t) { return !t.ListaPedidos->LocalizaPedido(12); }))
                     e = "order 12 still on the board";
                 return e;
             },
             "Pedido12Cabecalho"},
            // The footer calls the waiter: the order's lines ready, the panel green at the next cycle.
            {"quadro", "", "", Efeito::Mensagem, "Chamar Garçon :\nGarçom : ANA\nPedido : 13\nMesa : 7", {}, ui::IDYES, {},
             [this, depois](ui::Form& f) {
                 std::string e = Igual(Marcadas("HORA_PRONTO"), "1/101/1", "ready lines");
                 if (e.empty() && !depois(f, [](kitchen::TfrmTouch& t) {
                         auto* p = t.ListaPedidos->LocalizaPedido(13);
                         return p && p->StatusPedido() == kitchen::TStatusPedidos::spPronto;
                     }))
                     e = "order 13 not shown ready";
                 return e;
             },
             "Pedido13Rodape"},
            // An item in time: ready.
            {"quadro", "", "", Efeito::Mensagem,
             "Tem certeza que deseja marcar como Pronto :\nGarçom : ANA\nPedido : 12\nMesa : 7\nOrdem : 2\nDescricao : SUCO",
             {}, ui::IDYES, {},
             [this](ui::Form&) { return Igual(Marcadas("HORA_PRONTO"), "1/100/2", "ready lines"); }, "Pedido12Item2"},
            // An item already ready: delivered.
            {"quadro", "", "", Efeito::Mensagem,
             "Tem certeza que deseja marcar como Entregue :\nGarçom : ANA\nPedido : 12\nMesa : 7\nOrdem : 1\nDescricao : X-BURGUER",
             {}, ui::IDYES,
             [this, depois](ui::Form& f) {
                 Exec("UPDATE COZINHA SET HORA_PRONTO = CURRENT_TIME WHERE COD_EMP = 1 AND CODIGO = 100 AND ORDEM = 1");
                 depois(f, [](kitchen::TfrmTouch& t) {
                     auto* p = t.ListaPedidos->LocalizaPedido(12);
                     auto* i = p ? p->BuscaItem(901, 1) : nullptr;
                     return i && i->Status() == kitchen::TStatusPedidos::spPronto;
                 });
             },
             [this](ui::Form&) { return Igual(Marcadas("HORA_ENTREGUE"), "1/100/1,1/100/4", "delivered lines"); },
             "Pedido12Item1"},
            // "Não" changes nothing.
            {"quadro", "", "", Efeito::Confere, "", {}, ui::IDNO, {},
             [this](ui::Form&) { return Igual(Marcadas("HORA_ENTREGUE"), "1/100/4", "delivered lines"); }, "Pedido12Cabecalho"},
            // Esc closes the board, which ends the program.
            {"quadro", "", "{Esc}", Efeito::Fecha, "", {}, 0, VeFechar(), Encerrou()},
        },
        Quadro());
}

}  // namespace
