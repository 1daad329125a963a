// The order grid: its service on a real database and the window through
// the program's start-up.
#include "kitchen/principal.h"
#include "kitchen/tests/estacao.h"

#include <platform/report/measure.h>
#include <platform/ui/dbctrls.h>
#include <platform/ui/stdctrls.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

namespace sys = platform::sys;
namespace ui = platform::ui;
using kitchen::PedidosCozinha;

// An empty subclass, so that these tests appear under the suite name Grade.
class Grade : public kitchen::testing::Estacao {};

// The plain rules behind a grid line, checked without a database or a window.
TEST(GradeRegras, TimeLeftStatusAndLayout) {
    // Times are fractions of a day, so an hour is 1/24 and 10 * h is ten in the morning.
    const double h = 1.0 / 24, m = h / 60, s = m / 60;
    struct Caso {
        double pedido, preparo, agora;
        int cancelado;
        bool pronto;
        const char* tempo;
        const char* sinal;
        const char* status;
    };
    // The due time is the order time plus the preparation time. Ordered at 10:00 with 15 minutes,
    // it is due at 10:15: at 10:05 there are 00:10:00 left with "+", and at 10:20:03 it is
    // 00:05:03 late with "-". Due exactly now counts as "+", and a cancelled line shows CANCELADO
    // even when it is ready. In the last case 0.5 + 0.99 - 0.4 leaves 1.09 days, more than a time
    // of day can hold.
    const Caso casos[] = {
        {10 * h, 15 * m, 10 * h + 5 * m, 0, false, "00:10:00", "+", "PREPARAR"},
        {10 * h, 15 * m, 10 * h + 20 * m + 3 * s, 0, true, "00:05:03", "-", "PRONTO"},
        {10 * h, 0, 10 * h, 1, true, "00:00:00", "+", "CANCELADO"},
        // Due more than 24 hours away: 00:00:00 and no sign (green).
        {0.5, 0.99, 0.4, 0, false, "00:00:00", "", "PREPARAR"},
    };
    for (const Caso& c : casos) {
        const auto t = kitchen::CalculaLinhaCozinha(c.pedido, c.preparo, c.agora, c.cancelado, c.pronto);
        EXPECT_EQ(sys::FormatDateTime("hh:nn:ss", t.TempoRestante), c.tempo);
        EXPECT_EQ(t.FTempoRestante, c.sinal);
        EXPECT_EQ(t.STR_CANCELADO, c.status);
    }
    // 86,400 seconds is the first value past 23:59:59, so it is refused instead of wrapping to
    // zero.
    EXPECT_THROW(kitchen::SecToTime(24 * 3600), std::out_of_range);
    // The standard layout is recognised in any of these spellings, with or without the accent or
    // capitals. The other values, the empty one included, lead to the L2 file.
    const std::pair<const char*, const char*> layouts[] = {
        {"padrão", "VuzuDedovuv.fr3"}, {"PADRAO", "VuzuDedovuv.fr3"}, {"Padrao", "VuzuDedovuv.fr3"},
        {"PADRÃO", "VuzuDedovuv.fr3"}, {"L2", "VuzuDedovuvL2.fr3"}, {"", "VuzuDedovuvL2.fr3"}};
    for (const auto& [layout, arquivo] : layouts)
        EXPECT_EQ(kitchen::ArquivoLayoutCozinha("/p", layout), std::string("/p/../Report/") + arquivo) << layout;
}

// Uses the service directly, with no window. The steps build on each other: the lines stamped and
// marked early on decide what the later calls find.
TEST_F(Grade, TheServiceKeepsToItsCompanyAndLocation) {
    Pedidos();
    PedidosCozinha servico(tdb_.Db(), 1, 1);
    // One key per order of the day, this location's lines only, ascending.
    EXPECT_EQ(servico.ChavesNaoImpressas(), (std::vector<std::string>{Chave(12), Chave(13)}));
    // F5 on account 100 line 1: company 2's line of the same code stays; the bar's line 3 is not ours.
    EXPECT_EQ(servico.MarcaLinhas({{100, 1}, {100, 3}}, false, sys::Now()), 1);
    // The first count runs over all companies and the second names the line. Together they show
    // that exactly one row was stamped and that it was the right one.
    EXPECT_EQ(Valor("SELECT COUNT(*) FROM COZINHA WHERE HORA_PRONTO IS NOT NULL"), "1");
    EXPECT_EQ(Valor("SELECT COUNT(*) FROM COZINHA WHERE HORA_PRONTO IS NOT NULL AND COD_EMP = 1 AND CODIGO = 100 AND ORDEM = 1"), "1");
    // Printing order 12 marks its two lines of this location only.
    servico.MarcaImpresso({{100, 1}, {100, 2}});
    EXPECT_EQ(Valor("SELECT LIST(COD_EMP || '/' || ORDEM, ',') FROM COZINHA WHERE IMPRESSO = 'S'"), "1/1,1/2");
    EXPECT_EQ(servico.ChavesNaoImpressas(), (std::vector<std::string>{Chave(13)}));
    // Automatic delivery keeping the newest account (101): account 100's open lines here are stamped.
    EXPECT_EQ(servico.EntregaAutomatica(1, sys::Now()), 1);
    // The 1 returned above is not a count of lines: 100/1 and 100/2 are both missing from this
    // list. Account 102 has the higher code, but its order was not sent, so 101 is the one kept as
    // newest. The inner ORDER BY fixes the order in which LIST joins the rows.
    EXPECT_EQ(Valor("SELECT LIST(COD_EMP || '/' || CODIGO || '/' || ORDEM, ',') FROM (SELECT * FROM COZINHA "
                    "WHERE HORA_ENTREGUE IS NULL ORDER BY COD_EMP, CODIGO, ORDEM)"),
              "1/100/3,1/101/1,1/102/1,2/100/1");
    // With only the kept account left, a second run finds nothing to deliver.
    EXPECT_EQ(servico.EntregaAutomatica(1, sys::Now()), 0);
}

TEST_F(Grade, TheGridShowsItsLocationAndStampsOneLineEach) {
    Pedidos();
    Configura(1, {{"IMPRIMIR", "N"}});
    // The counter runs for the whole process, so the checks below compare with its value now.
    const int alertas = kitchen::AlertasTocados();
    // The callback runs while Executa is still inside the program. An ASSERT that fails leaves
    // only the callback; the run then ends as usual and the exit code is still checked.
    EXPECT_EQ(Executa({}, [this, alertas](ui::Form& f) {
                  auto* g = dynamic_cast<kitchen::TfrmPrincipal*>(&f);
                  ASSERT_NE(g, nullptr);
                  EXPECT_EQ(g->lblTitulo->Caption(), "COZINHA");
                  EXPECT_EQ(g->dbgrdPedidos->ColumnTitle(0), "COMANDA");
                  auto* grade = g->dbgrdPedidos;
                  // The rows are 101/1, then 100/1 and 100/2.
                  ASSERT_EQ(grade->RowCount(), 3);
                  // Newest order first, lines in order; the bar's, the delivered and the unsent lines are not here.
                  EXPECT_EQ(grade->CellText(0, 0), "007");
                  // CellText takes the column first and then the row, both from zero.
                  EXPECT_EQ(grade->CellText(2, 0), "X-BURGUER");
                  EXPECT_EQ(grade->CellText(2, 1), "X-BURGUER");
                  EXPECT_EQ(grade->CellText(2, 2), "SUCO");
                  EXPECT_EQ(grade->CellText(5, 0), "PREPARAR");
                  EXPECT_EQ(grade->CellColors(5, 0).background, ui::RGB(255, 159, 64));
                  EXPECT_EQ(grade->RowColor(0), ui::RGB(255, 0, 0));
                  SavePng(f, std::string(MV_KITCHEN_SHOTS) + "/grade.png");

                  // F5 on the second row alone (order 12, line 1).
                  grade->ClearSelection();
                  // ToggleRow flips a row, so the selection is cleared first to be sure that this
                  // one ends up selected, and alone.
                  grade->ToggleRow(1);
                  Focus(*grade);
                  PressKey(ui::VK_F5);
                  EXPECT_EQ(Valor("SELECT LIST(COD_EMP || '/' || CODIGO || '/' || ORDEM) FROM COZINHA WHERE HORA_PRONTO IS NOT NULL"),
                            "1/100/1");
                  // A ready line stays in the grid at the same place; only its status changes.
                  EXPECT_EQ(grade->CellText(5, 1), "PRONTO");
                  EXPECT_TRUE(grade->RowSelected(1));  // kept by (CODIGO, ORDEM)
                  EXPECT_FALSE(grade->RowSelected(0));
                  // F6 on it: delivered, it leaves the grid.
                  PressKey(ui::VK_F6);
                  // Two: the line the fixture stored as delivered and the one just stamped. The
                  // next check shows that the new one is 100/1.
                  EXPECT_EQ(Valor("SELECT COUNT(*) FROM COZINHA WHERE HORA_ENTREGUE IS NOT NULL"), "2");
                  EXPECT_EQ(Valor("SELECT COUNT(*) FROM COZINHA WHERE HORA_ENTREGUE IS NOT NULL AND CODIGO = 100 AND ORDEM = 1"), "1");
                  // What remains is 101/1 and 100/2.
                  EXPECT_EQ(grade->RowCount(), 2);
                  // F5 with nothing selected changes nothing and still refreshes.
                  grade->ClearSelection();
                  PressKey(ui::VK_F5);
                  EXPECT_EQ(Valor("SELECT COUNT(*) FROM COZINHA WHERE HORA_PRONTO IS NOT NULL"), "1");

                  // Printing off: one order per tick, alert sounded, its open lines marked without a ticket.
                  g->tmrImpressao->Fire();
                  EXPECT_EQ(kitchen::AlertasTocados(), alertas + 1);
                  EXPECT_EQ(Valor("SELECT LIST(CODIGO || '/' || ORDEM) FROM COZINHA WHERE IMPRESSO = 'S'"), "100/2");
                  // The timer has to be running again after the tick, or later orders would never
                  // be announced.
                  EXPECT_TRUE(g->tmrImpressao->Enabled());
                  // This tick takes order 13 with its one line, which brings the printed lines to
                  // 2.
                  g->tmrImpressao->Fire();
                  EXPECT_EQ(Valor("SELECT COUNT(*) FROM COZINHA WHERE IMPRESSO = 'S'"), "2");
                  g->tmrImpressao->Fire();  // nothing new: no alert
                  // Three ticks but two alerts: the last found no unprinted order.
                  EXPECT_EQ(kitchen::AlertasTocados(), alertas + 2);
              }),
              0);
    EXPECT_EQ(janela_, "Cozinha / Copa");
}

// A ticket that cannot be printed must not count as printed, and must not stop the timer.
TEST_F(Grade, AFailedTicketIsLoggedAndTriedAgain) {
    Pedidos();
    // No printer on the test machine: the print fails.
    Configura(1, {{"VISUALIZAR", "N"}, {"IMPRESSORA", "IMPRESSORA-INEXISTENTE"}});
    EXPECT_EQ(Executa({}, [this](ui::Form& f) {
                  auto* g = dynamic_cast<kitchen::TfrmPrincipal*>(&f);
                  ASSERT_NE(g, nullptr);
                  g->tmrImpressao->Fire();
                  // Nothing is marked, so the order is still among the unprinted ones at the next
                  // tick.
                  EXPECT_EQ(Valor("SELECT COUNT(*) FROM COZINHA WHERE IMPRESSO = 'S'"), "0");
                  EXPECT_TRUE(g->tmrImpressao->Enabled());
                  // The label is hidden again after the failure too, not only after a successful
                  // print.
                  EXPECT_FALSE(g->lblImprime->Visible());
              }),
              0);
    std::ifstream log(pasta_.File("LogCozinha.txt"));
    std::stringstream s;
    s << log.rdbuf();
    // Only the fixed start of the entry is compared, since the text after the colon is the error's
    // own. The order named is 12, the lowest key waiting.
    EXPECT_NE(s.str().find("Pedido " + Chave(12) + " não impresso: "), std::string::npos) << s.str();
}

TEST_F(Grade, ThePreviewMarksTheOrderPrintedFirst) {
    Pedidos();
    // VISUALIZAR set to "S" shows the ticket in a window instead of sending it to a printer.
    Configura(1, {{"VISUALIZAR", "S"}, {"LAYOUT", "L2"}});
    // The station's template, as the demo installs it.
    std::filesystem::create_directories(pasta_.File("Report"));
    std::filesystem::copy_file(std::string(MV_SOURCE_DIR) + "/Report/VuzuDedovuvL2.fr3", pasta_.File("Report/VuzuDedovuvL2.fr3"));
    EXPECT_EQ(Executa({}, [this](ui::Form& f) {
                  auto* g = dynamic_cast<kitchen::TfrmPrincipal*>(&f);
                  ASSERT_NE(g, nullptr);
                  std::string visto;
                  // Registered before the tick, because Fire does not return until the modal
                  // preview is closed, which this handler does.
                  OnNextModal([&](ui::Form& p) {
                      visto = p.Caption();
                      // Read while the preview is still open, so the marks were committed before
                      // it appeared. The two are order 12's lines here, 100/1 and 100/2.
                      EXPECT_EQ(Valor("SELECT COUNT(*) FROM COZINHA WHERE IMPRESSO = 'S'"), "2");
                      SavePng(p, std::string(MV_KITCHEN_SHOTS) + "/ticket.png");
                      p.Close();
                  });
                  g->tmrImpressao->Fire();
                  // visto is filled only by the handler, so this also fails when no preview was
                  // opened.
                  EXPECT_EQ(visto, "Pedido");
                  EXPECT_EQ(g->UltimoLayout(), "VuzuDedovuvL2.fr3");
              }),
              0);
}

// Every text of a ticket whole: its lines fit its box in height and width.
void TextosInteiros(const platform::report::PreparedReport& p, const std::string& caso) {
    // Measures the text again independently of the layout, so a line broken too late shows up as
    // too wide.
    const platform::report::QtTextMeasurer m;
    // A report without pages would pass the loops below with nothing checked.
    ASSERT_FALSE(p.pages.empty()) << caso;
    for (const auto& pg : p.pages)
        for (const auto& it : pg.items) {
            if (it.kind != platform::report::ObjectKind::Text || it.lines.empty()) continue;
            const std::string texto = it.lines.front();
            // Three lines of 4 mm need 12 mm: a box of 12 passes, one of 11.9 fails. The 0.05 only
            // absorbs rounding.
            EXPECT_LE(static_cast<double>(it.lines.size()) * it.lineHeight, it.height + 0.05)
                << caso << ": \"" << texto << "\" has " << it.lines.size() << " lines in " << it.height << " mm";
            // The padding is taken off on both sides before the width is compared.
            for (const auto& l : it.lines)
                EXPECT_LE(m.width(it.font, l), it.width - 2 * it.padding + 0.05) << caso << ": \"" << l << "\"";
            // The box itself must end inside the page, or text that fits the box would still be
            // cut at the edge.
            EXPECT_LE(it.x + it.width, pg.width + 0.05) << caso << ": \"" << texto << "\"";
        }
}

// Puts each laid out line on a line of its own. A search that ends in "\n" then proves that the
// text closes its line and was not broken.
std::string Linhas(const platform::report::PreparedReport& p) {
    std::string t;
    for (const auto& pg : p.pages)
        for (const auto& it : pg.items)
            for (const auto& l : it.lines) t += l + "\n";
    return t;
}

// The ticket of a six-digit order at a six-digit table with a long product name,
// in the two templates and the window's own: each line whole, the name wrapped.
TEST_F(Grade, TheTicketKeepsTheOrderLineAndWrapsALongName) {
    Pedidos();
    Exec("UPDATE PRODUTO SET NOME_PRO = 'REFRIGERANTE COLA LATA 350ML SEM ACUCAR GELADO' WHERE COD_PRO = 901");
    // There is no WHERE, so accounts 100 and 101 now share one order number and a single tick
    // covers their lines.
    Exec("UPDATE COZINHA SET PEDIDO_NUMERO = 123456, PEDIDO_MESA = '000007'");
    Exec("UPDATE MESAS_ADICIONAIS SET DESCRICAO = '000007' WHERE COD = 7 AND COD_EMP = 1");
    std::filesystem::create_directories(pasta_.File("Report"));
    // Both templates are installed at first; the third case takes one away again.
    for (const char* t : {"VuzuDedovuv.fr3", "VuzuDedovuvL2.fr3"})
        std::filesystem::copy_file(std::string(MV_SOURCE_DIR) + "/Report/" + t, pasta_.File(std::string("Report/") + t));
    const struct {
        const char *layout, *arquivo;
        bool proprio;  // the window's own ticket
    } casos[] = {{"Padrao", "VuzuDedovuv.fr3", false}, {"L2", "VuzuDedovuvL2.fr3", false}, {"Padrao", "", true}};
    // The third case expects an empty file name, which is what UltimoLayout gives when the window
    // draws the ticket itself.
    Configura(1, {{"VISUALIZAR", "S"}});
    for (const auto& c : casos) {
        // The same layout as in the first case, but with its template gone. This case has to stay
        // last, because the file is not put back.
        if (c.proprio) std::filesystem::remove(pasta_.File("Report/VuzuDedovuv.fr3"));
        // The run before marked the lines as printed; without this the tick would find no order
        // and lay out no ticket.
        Exec("UPDATE COZINHA SET IMPRESSO = 'N'");
        // Written before Executa, so that the new run starts with this case's layout.
        sys::TIniFile(pasta_.File("ConfigCopa_Cozinha.ini")).WriteString("CONFIG", "LAYOUT", c.layout);
        EXPECT_EQ(Executa({}, [&](ui::Form& f) {
                      auto* g = dynamic_cast<kitchen::TfrmPrincipal*>(&f);
                      ASSERT_NE(g, nullptr);
                      OnNextModal([](ui::Form& p) { p.Close(); });
                      g->tmrImpressao->Fire();
                      EXPECT_EQ(g->UltimoLayout(), c.arquivo);
                      const std::string caso = std::string(c.layout) + (c.proprio ? " (own)" : "");
                      TextosInteiros(g->UltimoTicket(), caso);
                      const std::string t = Linhas(g->UltimoTicket());
                      // Word by word, because the name may be broken at any of its spaces; what
                      // matters is that no word is lost.
                      for (const char* palavra : {"REFRIGERANTE", "COLA", "LATA", "350ML", "SEM", "ACUCAR", "GELADO"})
                          EXPECT_NE(t.find(palavra), std::string::npos) << caso << ": " << palavra << " in\n" << t;
                      // The standard layout, from the file or the window's own, gives order and
                      // table a line each. L2 puts them together, the table first and the order in
                      // brackets.
                      if (std::string(c.layout) == "Padrao") {
                          EXPECT_NE(t.find("Pedido 123456\n"), std::string::npos) << caso << ":\n" << t;
                          EXPECT_NE(t.find("Mesa 000007\n"), std::string::npos) << caso << ":\n" << t;
                      } else {
                          EXPECT_NE(t.find("000007 (123456)\n"), std::string::npos) << caso << ":\n" << t;
                      }
                  }),
                  0);
    }
}

}  // namespace

namespace {

// The same rule as in the service test, now from the settings through the timer to the grid.
TEST_F(Grade, TheAutomaticDeliveryKeepsTheNewestAccounts) {
    Pedidos();
    Configura(1, {{"IMPRIMIR", "N"}, {"LIMITE_QTDE_PEDIDO", "1"}, {"MINUTO_TEMPO_LIMITE", "5"}});
    EXPECT_EQ(Executa({}, [](ui::Form& f) {
                  auto* g = dynamic_cast<kitchen::TfrmPrincipal*>(&f);
                  ASSERT_NE(g, nullptr);
                  EXPECT_TRUE(g->tmrLimitePedido->Enabled());
                  // Five minutes in milliseconds: 5 * 60 * 1000.
                  EXPECT_EQ(g->tmrLimitePedido->Interval(), 300000);
                  ASSERT_EQ(g->dbgrdPedidos->RowCount(), 3);
                  g->tmrLimitePedido->Fire();
                  // Account 100's two lines are delivered, and the grid has refreshed itself
                  // within the tick.
                  ASSERT_EQ(g->dbgrdPedidos->RowCount(), 1);  // account 101's line
                  EXPECT_TRUE(g->Timer1->Enabled());
              }),
              0);
}

}  // namespace

namespace {

// Started minimised, the grid waits in the notification area; a desktop
// without one keeps it on the screen (hidden there, nothing could show it).
TEST_F(Grade, StartedMinimisedItHidesOnlyIntoANotificationArea) {
    Pedidos();
    Configura(1, {{"IMPRIMIR", "N"}, {"MINIMIZADO", "S"}});
    EXPECT_EQ(Executa({}, [](ui::Form& f) {
                  auto* g = dynamic_cast<kitchen::TfrmPrincipal*>(&f);
                  ASSERT_NE(g, nullptr);
                  // Fired by hand so that the test does not wait for the interval. The timer is
                  // meant to act once, so it must be off afterwards.
                  g->tmrMinimiza->Fire();
                  EXPECT_FALSE(g->tmrMinimiza->Enabled());
                  // Compared with what this desktop offers, so the test holds both with and
                  // without a notification area.
                  EXPECT_EQ(g->Showing(), !ui::TrayIcon::Available());
              }),
              0);
}

}  // namespace
