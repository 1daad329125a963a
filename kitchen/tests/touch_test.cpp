// The touch board: the polling cycle's diff with a dispatcher of the test,
// and the board through the program's start-up with its polling thread.
#include "kitchen/touch.h"
#include "kitchen/tests/estacao.h"

#include <common/dialog.h>

#include <platform/ui/extctrls.h>
#include <platform/ui/stdctrls.h>

namespace {

namespace sys = platform::sys;
namespace ui = platform::ui;
using kitchen::LinhaTouch;

LinhaTouch L(int pedido, int ordem, const std::string& produto, const std::string& mesa = "007") {
    LinhaTouch l;
    l.CODIGO = 100 + pedido;
    l.PEDIDO_NUMERO = pedido;
    l.ORDEM = ordem;
    l.COD_PRO = 900 + ordem;
    l.NOME_PRO = produto;
    l.MESA = mesa;
    l.NOME_VEND = "ANA";
    l.QUANT = 2;
    return l;
}

class Quadro : public kitchen::testing::Estacao {};

TEST_F(Quadro, TheCycleAddsUpdatesAndRemoves) {
    ui::Form board;
    kitchen::TListaPedidos lista(board, 217);
    int despachos = 0;
    const auto despacha = [&despachos](const std::function<void()>& f) {
        ++despachos;
        f();
    };
    const auto nenhumPronto = [](int) { return false; };
    kitchen::AplicaCicloTouch(lista, {L(12, 3, "SUCO"), L(1, 23, "PUDIM"), L(1, 5, "CAFE")}, despacha, nenhumPronto);
    ASSERT_EQ(lista.Count(), 2u);
    EXPECT_EQ(despachos, 6);  // order and item of each row, on the window thread
    kitchen::TPedido* p12 = lista.LocalizaPedido(12);
    ASSERT_NE(p12, nullptr);
    EXPECT_EQ(p12->Cabecalho->Caption(), "7 (12)         ");  // "7" and nine spaces
    EXPECT_EQ(p12->Itens()[0]->FLabel->Caption(), "2 X 903-SUCO");
    EXPECT_EQ(lista.LocalizaPedido(1)->Itens().size(), 2u);

    // Order 1's line 23 is gone while order 12's line 3 stays: "12"+"3" is not "1"+"23".
    despachos = 0;
    LinhaTouch suco = L(12, 3, "SUCO DE LARANJA");
    suco.OBSERVACAO = "SEM GELO";
    kitchen::AplicaCicloTouch(lista, {suco, L(1, 5, "CAFE")}, despacha, [](int codigo) { return codigo == 112; });
    ASSERT_EQ(lista.LocalizaPedido(1)->Itens().size(), 1u);
    EXPECT_EQ(lista.LocalizaPedido(1)->Itens()[0]->Ordem(), 5);
    EXPECT_EQ(despachos, 5);  // four updates and one removal
    EXPECT_EQ(p12->Itens()[0]->FLabel->Caption(), "2 X 903-SUCO DE LARANJA\n          SEM GELO");
    EXPECT_EQ(p12->StatusPedido(), kitchen::TStatusPedidos::spPronto);
    EXPECT_EQ(lista.LocalizaPedido(1)->StatusPedido(), kitchen::TStatusPedidos::spEmTempo);

    // Order 12 delivered: its panel goes; the same index is looked at again.
    kitchen::AplicaCicloTouch(lista, {L(1, 5, "CAFE")}, despacha, nenhumPronto);
    ASSERT_EQ(lista.Count(), 1u);
    EXPECT_EQ(lista.GetItem(0).NumPedido(), 1);
    kitchen::AplicaCicloTouch(lista, {}, despacha, nenhumPronto);
    EXPECT_EQ(lista.Count(), 0u);
}

TEST_F(Quadro, TimeAndColours) {
    ui::Form board;
    kitchen::TListaPedidos lista(board, 217);
    auto& p = lista.Novo();
    const double h = 1.0 / 24, m = h / 60;
    p.SetCabecalho("5", 3, 10 * h, "ANA");
    p.NovoItem().Define(1, 1, 15 * m, "X", "", 1, 0);
    p.AtualizaTempo(10 * h + 5 * m);
    EXPECT_EQ(p.CabecalhoDireita->Caption(), "+00:10:00");
    EXPECT_EQ(p.StatusPedido(), kitchen::TStatusPedidos::spEmTempo);
    p.AtualizaTempo(10 * h + 16 * m);
    EXPECT_EQ(p.CabecalhoDireita->Caption(), "-00:01:00");
    EXPECT_EQ(p.StatusPedido(), kitchen::TStatusPedidos::spAtrazado);
    EXPECT_FALSE(p.Pisca());  // the board's settings never blink
    lista.Piscar = true;
    p.AtualizaTempo(10 * h + 17 * m);
    EXPECT_TRUE(p.Pisca());
    p.PiscaPainel();
    EXPECT_EQ(p.fPanel->Color(), kitchen::AjustaLuminosidade(lista.PedidoCorAtrazo, 50));
    p.PiscaPainel();
    EXPECT_EQ(p.fPanel->Color(), lista.PedidoCorAtrazo);
    p.SetStatusPedido(kitchen::TStatusPedidos::spPronto);
    p.AtualizaTempo(10 * h + 30 * m);
    EXPECT_EQ(p.StatusPedido(), kitchen::TStatusPedidos::spPronto);  // never taken back
    EXPECT_EQ(kitchen::CondicaoFlagsTouch(false, false), "");
    EXPECT_EQ(kitchen::CondicaoFlagsTouch(true, false), " AND C.COZINHA = 'S'");
}

TEST_F(Quadro, TheBoardPollsAndTapsActOnTheCompanysOrder) {
    Pedidos();
    Configura(1, {{"IMPRIMIR", "N"}});
    EXPECT_EQ(Executa({"TOUCH"}, [this](ui::Form& f) {
                  auto* t = dynamic_cast<kitchen::TfrmTouch*>(&f);
                  ASSERT_NE(t, nullptr);
                  ASSERT_TRUE(WaitUntil([t] { return t->Ciclos() >= 1; }, 10000));
                  ASSERT_TRUE(WaitUntil([t] { return t->ListaPedidos->Count() == 2; }, 5000));
                  // Every open line of the company, whatever its location: order 12 with three lines.
                  kitchen::TPedido* p12 = t->ListaPedidos->LocalizaPedido(12);
                  ASSERT_NE(p12, nullptr);
                  EXPECT_EQ(p12->Itens().size(), 3u);
                  EXPECT_EQ(p12->Rodape->Caption(), "ANA");
                  SavePng(f, std::string(MV_KITCHEN_SHOTS) + "/quadro.png");

                  // An item tap asks, then marks that line ready in this company only.
                  std::string pergunta;
                  OnNextModal([&pergunta](ui::Form& m) {
                      auto& d = dynamic_cast<common::TfrmDialog&>(m);
                      pergunta = d.Caption() + "|" + d.Men->Caption();
                      d.Sim->Click();
                  });
                  p12->Itens()[0]->FLabel->OnClick(*p12->Itens()[0]->FLabel);
                  EXPECT_EQ(pergunta,
                            "Controle de Pedidos|Tem certeza que deseja marcar como Pronto :\nGarçom : ANA\nPedido : 12\n"
                            "Mesa : 7\nOrdem : 1\nDescricao : X-BURGUER");
                  EXPECT_EQ(Valor("SELECT LIST(COD_EMP || '/' || CODIGO || '/' || ORDEM) FROM COZINHA WHERE HORA_PRONTO IS NOT NULL"),
                            "1/100/1");
                  // The footer: every open line of order 12 of this company ready; company 2's order 12 untouched.
                  OnNextModal([](ui::Form& m) { dynamic_cast<common::TfrmDialog&>(m).Sim->Click(); });
                  p12->Rodape->OnClick(*p12->Rodape);
                  EXPECT_EQ(Valor("SELECT COUNT(*) FROM COZINHA WHERE HORA_PRONTO IS NOT NULL"), "3");
                  EXPECT_EQ(Valor("SELECT COUNT(*) FROM COZINHA WHERE HORA_PRONTO IS NOT NULL AND COD_EMP = 2"), "0");
                  // Order 13's only line ready: the next cycles show its account ready (account 100 keeps
                  // a delivered line that was never ready, so it is not).
                  kitchen::TPedido* p13 = t->ListaPedidos->LocalizaPedido(13);
                  ASSERT_NE(p13, nullptr);
                  OnNextModal([](ui::Form& m) { dynamic_cast<common::TfrmDialog&>(m).Sim->Click(); });
                  p13->Rodape->OnClick(*p13->Rodape);
                  EXPECT_TRUE(WaitUntil([p13] { return p13->StatusPedido() == kitchen::TStatusPedidos::spPronto; }, 5000));
                  EXPECT_NE(p12->StatusPedido(), kitchen::TStatusPedidos::spPronto);
                  // The ticket tick: printing off, the lines marked.
                  t->tmrImpressao->Fire();
                  EXPECT_EQ(Valor("SELECT COUNT(*) FROM COZINHA WHERE IMPRESSO = 'S' AND COD_EMP = 1"), "4");
                  EXPECT_TRUE(t->tmrImpressao->Enabled());
              }),
              0);
    EXPECT_EQ(janela_, "Controle de Pedidos");
}

}  // namespace
