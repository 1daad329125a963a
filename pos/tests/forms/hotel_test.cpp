// The hotel windows offscreen from the table screen in HOTEL mode, on a
// database made from db/: the check-in takes up a reservation and shows the
// guests, a cancelled check-in opens nothing, and the stays of a customer.
#include "pos/forms/cad_rapido.h"
#include "pos/forms/delivery.h"
#include "pos/forms/historico_transf.h"
#include "pos/forms/hotel.h"
#include "pos/forms/cons_mesas.h"
#include "pos/forms/transf_mesa.h"
#include "pos/forms/fecha_venda.h"
#include "pos/forms/mesas.h"
#include "pos/forms/modulos.h"
#include "pos/forms/vendas_caixa.h"
#include "pos/checkout/demo_fechamento.h"
#include "pos/sale/demo_venda.h"
#include "pos/mesas/demo_mesas.h"
#include "pos/sale/venda.h"

#include <common/dialog.h>
#include <db/create_database.h>
#include <db/testing/temp_database.h>
#include <platform/db/lookup.h>
#include <platform/db/query.h>
#include <platform/db/transaction.h>
#include <platform/report/prepared.h>
#include <platform/report/preview/previewform.h>
#include <platform/report/textoutput.h>
#include <platform/sys/datetime.h>
#include <platform/sys/paths.h>
#include <platform/ui/testing/uitest.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <tuple>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>

namespace pos {
namespace {

namespace ui = platform::ui;
namespace sys = platform::sys;
namespace pdb = platform::db;

// The fixture gives the tests a private database, a temporary program folder and a data module in
// HOTEL mode. A typical test prepares rows through the service or Sql, queues answers for the
// modal windows with OnNextModal, drives the table screen by keyboard and then reads the database
// back. The answers are queued before the key that opens the windows, because a modal window holds
// the calling code until it closes.
class JanelasHotel : public ui::testing::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        const char* fonte = std::getenv("MV_SOURCE_DIR");
        // GTEST_SKIP returns from SetUp here and the test body is not run. TearDown still runs, so
        // it must not count on the connection or the demo rows made further down.
        if (!fonte) GTEST_SKIP() << "MV_SOURCE_DIR is not set";
        // The stream is a temporary, closed at the end of the statement, so the text is on disk
        // before CarregaConfiguracao reads the folder below.
        std::ofstream(pasta.File("PafEcf.ini")) << "[ConfiguracaoLocal]\nEmpresa=1\nCaixa=1\n";
        // The XML copy offered at the first start is its own test's.
        std::ofstream(pasta.File("dovuzazodav.ini")) << "[ConfiguracaoLocal]\nSINCRONIZA_XML=S\n";
        // The folder has to exist first: copy_file does not create the directories of its target.
        std::filesystem::create_directories(pasta.File("Report"));
        // The templates are copied, not used in place, so a test can delete one from its own
        // folder and leave the source tree as it was.
        for (const char* r : {"VuzuDedovuv.rpt", "RelReservas.rpt", "FechamentoHotel.rpt"})
            std::filesystem::copy_file(std::filesystem::path(fonte) / "Report" / r, pasta.File(std::string("Report/") + r));
        // The folder, the configuration and the connection come in this order, and the demo
        // scripts after them. The session then says company 1, station 1 and user 1, the same
        // three codes the tests hand to the services they build themselves.
        dm.Pasta = pasta.Path();
        dm.config = CarregaConfiguracao(pasta.Path());
        dm.Conecta(tdb.Settings());
        dm.sessao = {};
        dm.sessao.CodEmp = dm.sessao.CodCaixa = dm.sessao.CodUsu = 1;
        // The data module's own messages are swallowed. Those of the windows are collected
        // separately, by Prepara or by the test.
        dm.Aviso = [](const std::string&, const std::string&, const std::string&) {};
        ::db::RunDemoScripts(tdb.Db(), {"demo/0010_cfop.sql", "demo/0011_secoes_fabricantes.sql", "demo/0012_tipos_es.sql",
                                        "demo/0013_fornecedores_clientes.sql", "demo/0014_venda.sql", "demo/0020_produtos.sql",
                                        "demo/0055_mesas.sql"});
        mesas::GravaDadosDemoMesas(tdb.Db());
        // HOTEL mode is the default of the fixture. A test that needs tables or other hours
        // updates PARAMETROS again before it builds the table screen.
        Sql("UPDATE PARAMETROS SET REST_TIPO = 'HOTEL', REST_HORA_SAI = '12:00' WHERE COD_EMP = 1");
        // This type makes product 2703 a choice in the room product list of the hotel
        // configuration. Product 2704, the one room 101 carries in the demo data, is left without
        // it on purpose of the contrast checked there.
        Sql("UPDATE PRODUTO SET TIPO_PRODUCAO = 'Q' WHERE COD_PRO = 2703");
        rel.dm = &dm;
        // Venda() is state shared by the whole process, so it is emptied here and again in
        // TearDown; otherwise a sale left by one test would show in the next.
        Venda() = EstadoVenda{};
    }
    void TearDown() override {
        Venda() = EstadoVenda{};
        UiTest::TearDown();
    }
    // Runs one statement in a transaction of its own and commits it, so the windows and services
    // that read through other transactions can see the change at once.
    void Sql(const std::string& sql) {
        pdb::Transaction tr(tdb.Db());
        pdb::TransactionScope s(tr);
        pdb::Query q(tdb.Db(), tr);
        q.SetSQL(sql);
        q.ExecSQL();
        s.Commit();
    }
    // The fallback is -1, so a query that gives no value is not mistaken for the 0 that several
    // checks expect.
    std::int64_t Int(const std::string& sql) { return pdb::QueryInt(tdb.Db(), sql, {}, -1); }
    // Replaces the screen's dialogs: the text of a warning goes to avisos and a question is
    // answered yes. Without this a warning would open a modal window that no handler was queued
    // for.
    void Prepara(TFrmMesas& f) {
        f.Aviso = [this](const std::string& t, const std::string&, const std::string&) { avisos.push_back(t); };
        f.Pergunta = [](const std::string&, const std::string&) { return true; };
    }
    // Books room 101 for two adults and one child with an advance of 40,00 and returns the
    // reservation's code. The stay began 0.1 day ago, which is 2 hours 24 minutes, so it is
    // already due for check-in; with diasAte 1 it ends tomorrow at 12:00, the 0.5 being half a
    // day.
    int Reserva(const char* nome, int diasAte) {
        mesas::TServicoMesas s(tdb.Db(), {1, 1, 1});
        mesas::TServicoMesas::Reserva r;
        r.quarto = 101;
        r.nome = nome;
        r.entrada = sys::Now() - 0.1;
        r.saida = sys::Date() + diasAte + 0.5;
        r.adultos = 2;
        r.criancas = 1;
        r.adiantamento = Currency::FromString("40");
        return s.Reserva_(r);
    }

    // The order of these members matters: ecf is built from dm and componente, so both stand
    // before it, and C++ destroys members in reverse, which takes ecf down first.
    db::testing::TempDatabase tdb;
    sys::TempFolder pasta{"pos-janelas-hotel"};
    TDM dm;
    devices::ecf::TOrviECF componente;
    TFiscalECF ecf{dm, componente};
    TDMRelatorios rel;
    // Warning texts in the order they came. Tests end by expecting it empty, or look for the one
    // warning they provoke.
    std::vector<std::string> avisos;
};

// Typing the room number opens two windows one after the other, the availability check and then
// the guests. The two handlers are queued in that order, and the account's rows are checked once
// both have closed.
TEST_F(JanelasHotel, CheckInDaReservaEHospedesDaEstadia) {
    const int reserva = Reserva("ANA", 1);
    TFrmMesas f(nullptr, dm, ecf, &rel);
    Prepara(f);
    f.Show();
    ProcessEvents();
    std::vector<std::string> perguntas;
    bool confirma = false;
    OnNextModal([&](ui::Form& form) {
        // The cast to a reference throws std::bad_cast when another window came up, so a wrong
        // order of windows shows as a failure at this spot.
        auto& v = dynamic_cast<TfrmVerificaQuarto&>(form);
        EXPECT_EQ(v.Caption(), "Verifica Disponibilidade");
        EXPECT_EQ(v.Quarto, "000101");
        // Two rows are the header and one reservation. An ASSERT inside a handler leaves the
        // handler only, not the whole test, which is why results are checked again after the key
        // press.
        ASSERT_EQ(v.grdReservas->RowCount(), 2);
        EXPECT_EQ(v.grdReservas->Cells(1, 1), "ANA");
        // The answer is read from confirma at each call, so the same window can be refused first
        // and accepted later. The two clicks account for the two questions counted further down.
        v.Pergunta = [&](const std::string& t, const std::string&) {
            perguntas.push_back(t);
            return confirma;
        };
        v.btnConfirmaClick();  // refused: the window stays
        EXPECT_EQ(v.ModalResult(), ui::mrNone);
        confirma = true;
        v.btnConfirmaClick();
    });
    OnNextModal([&](ui::Form& form) {
        auto& h = dynamic_cast<TfrmDadosHospedesAcompanhates&>(form);
        // The numbers come from the reservation, which sets two adults and one child and leaves
        // the babies out, hence the 0.
        EXPECT_EQ(h.edtAdultos->Text(), "2");
        EXPECT_EQ(h.edtCriancas->Text(), "1");
        EXPECT_EQ(h.edtBebes->Text(), "0");
        h.memoAcompanhantes->SetText("MARIA");
        h.btnGravaReserva->Click();
    });
    Focus(*f.EdtMesa);
    Type("101");
    PressKey(ui::VK_RETURN);
    ProcessEvents();
    ASSERT_EQ(perguntas.size(), 2u);
    EXPECT_EQ(perguntas[0], "Tem certeza que deseja dar baixa na reserva de  \nANA");
    ASSERT_GT(f.CodContaAtual, 0);
    const std::string conta = std::to_string(f.CodContaAtual);
    // Status 1 marks the reservation as taken up; it was 0 while booked.
    EXPECT_EQ(Int("SELECT STATUS FROM HOTEL_RESERVAS WHERE COD_RESERVA = " + std::to_string(reserva)), 1);
    // The advance paid at the booking must move to the new account, under this fixed description.
    EXPECT_EQ(pdb::QueryString(tdb.Db(), "SELECT DESCRICAO FROM ADIANTAMENTO_CONTA_CLIENTE WHERE CODIGO = " + conta),
              "ADIANTAMENTO RESERVA");
    EXPECT_EQ(pdb::QueryString(tdb.Db(), "SELECT HOTEL_ACOMPANHANTES FROM CONTA_CLIENTE WHERE CODIGO = " + conta), "MARIA");
    // Both days are taken by the database, so the end of a month needs no care: on the 31st both
    // sides give 1.
    EXPECT_EQ(Int("SELECT EXTRACT(DAY FROM DT_PREV_SAIDA) FROM CONTA_CLIENTE WHERE CODIGO = " + conta),
              Int("SELECT EXTRACT(DAY FROM CURRENT_DATE + 1) FROM RDB$DATABASE"));
    f.Hide();
}

// A reservation without a name (the hotel's own system may write one so) is asked
// after the guest the room's account carries: the question never names no one.
TEST_F(JanelasHotel, CheckInDeReservaSemNomeNomeiaOHospede) {
    Sql("INSERT INTO CLIENTE (COD_CLI, NOME_CLI, CNPJ_CLI, ATIVO_CLI) VALUES (777, 'ANA HOSPEDE', '529.982.247-25', 'S')");
    // The reservation has an empty name, the case the question has to find a substitute for.
    Reserva("", 1);
    mesas::TServicoHotel hotel(tdb.Db(), {1, 1, 1});
    // Opens the window once and returns the text it asked. It answers no and then cancels, so the
    // reservation stays open and the helper can be called a second time on the same data.
    const auto pergunta = [&] {
        std::string vista;
        OnNextModal([&](ui::Form& form) {
            auto& v = dynamic_cast<TfrmVerificaQuarto&>(form);
            v.Pergunta = [&](const std::string& t, const std::string&) {
                vista = t;
                return false;
            };
            v.btnConfirmaClick();
            v.btnCancelaClick();
        });
        // The call blocks until the handler has cancelled the window, so vista is filled when it
        // returns.
        TfrmVerificaQuarto::VerificaQuarto(hotel, "12:00", "101");
        return vista;
    };
    // No account on the room yet: the reservation is the room's.
    EXPECT_EQ(pergunta(), "Tem certeza que deseja dar baixa na reserva de  \nQUARTO 000101");
    // An account for customer 777 now stands on the room. Nothing else changed, so the different
    // name in the second question can come from that account alone.
    mesas::TServicoMesas(tdb.Db(), {1, 1, 1}).AbreConta(101, 777, Currency(), sys::Date() + 1, "N");
    EXPECT_EQ(pergunta(), "Tem certeza que deseja dar baixa na reserva de  \nANA HOSPEDE");
}

// Cancelling must leave no trace: no current account on the screen and no row in the table. The
// count covers the whole table, so it also relies on the demo data opening no account.
TEST_F(JanelasHotel, CheckInCanceladoNaoAbreOQuarto) {
    TFrmMesas f(nullptr, dm, ecf, &rel);
    Prepara(f);
    f.Show();
    ProcessEvents();
    OnNextModal([&](ui::Form& form) {
        auto& v = dynamic_cast<TfrmVerificaQuarto&>(form);
        EXPECT_EQ(v.grdReservas->RowCount(), 1);  // no reservation: OK would open for a walk-in guest
        v.btnCancela->Click();
    });
    Focus(*f.EdtMesa);
    Type("101");
    PressKey(ui::VK_RETURN);
    ProcessEvents();
    EXPECT_EQ(f.CodContaAtual, 0);
    EXPECT_EQ(Int("SELECT COUNT(*) FROM CONTA_CLIENTE"), 0);
    f.Hide();
}

// Two stays of the same customer in the same room, one closed and one open, let the listing prove
// that it leaves the open one out.
TEST_F(JanelasHotel, EstadiasDoClienteSoAsFechadas) {
    mesas::TServicoMesas s(tdb.Db(), {1, 1, 1});
    const int fechada = s.AbreConta(101, 1, {}, std::nullopt, "N");
    // The stay is closed directly in the table, with a total and a day count of its own, so the
    // figures in the grid can be known without running the closing.
    Sql("UPDATE CONTA_CLIENTE SET STATUS = 1, TOTAL = 250, DIARIAS_CALC = 2 WHERE CODIGO = " + std::to_string(fechada));
    s.AbreConta(101, 1, {}, std::nullopt, "N");
    mesas::TServicoHotel h(tdb.Db(), {1, 1, 1});
    OnNextModal([&](ui::Form& form) {
        auto& e = dynamic_cast<TfrmConsEstadiasCliente&>(form);
        EXPECT_EQ(e.Caption(), "Estadias do Cliente");
        int a = 0, m = 0, d = 0;
        sys::DecodeDate(e.edtDataIni->Date(), a, m, d);
        // The start date proposed is 1 January: month 1 and day 1 give 1 * 100 + 1 = 101. That
        // this equals the room number is chance.
        EXPECT_EQ(m * 100 + d, 101);
        // The header and the closed stay. The second account, still open, would make it three.
        ASSERT_EQ(e.grdEstadias->RowCount(), 2);
        EXPECT_EQ(e.grdEstadias->Cells(0, 1), "000101");
        EXPECT_EQ(e.grdEstadias->Cells(5, 1), "250,00");
        EXPECT_EQ(e.grdEstadias->Cells(6, 1), "2");
        e.Close();
    });
    TfrmConsEstadiasCliente::ShowEstadias(h, 1);
}

// Every text of a prepared report, in page order.
std::string TextoDoRelatorio(const platform::report::PreparedReport& p) {
    std::string t;
    // Each text line ends with a newline, so a search for a label and its value matches only when
    // both stand on the same printed line.
    for (const auto& pg : p.pages)
        for (const auto& it : pg.items)
            for (const auto& l : it.lines) t += l + "\n";
    return t;
}

// With the customer step on, the reservation's check-in keeps the guest chosen
// with the room: the closing report names the customer and its CPF from its register.
TEST_F(JanelasHotel, CheckInComClienteLevaOCpfAoFechamento) {
    // This parameter puts the customer window between the availability check and the guests. Three
    // handlers are therefore queued below, in the order the windows open.
    Sql("UPDATE PARAMETROS SET REST_LIMITECONSUMO = 'S' WHERE COD_EMP = 1");
    Sql("INSERT INTO CLIENTE (COD_CLI, NOME_CLI, CNPJ_CLI, ATIVO_CLI) VALUES (777, 'ANA HOSPEDE', '529.982.247-25', 'S')");
    // The reservation carries a name but no customer code, so the customer's document can reach
    // the report only through the customer picked in the second window.
    Reserva("ANA", 1);
    TFrmMesas f(nullptr, dm, ecf, &rel);
    Prepara(f);
    f.Show();
    ProcessEvents();
    OnNextModal([](ui::Form& form) {
        auto& v = dynamic_cast<TfrmVerificaQuarto&>(form);
        v.Pergunta = [](const std::string&, const std::string&) { return true; };
        v.btnConfirmaClick();
    });
    int escolhido = 0;
    OnNextModal([&](ui::Form& form) {
        auto& l = dynamic_cast<TfrmLimite&>(form);
        // The find field takes the name and Enter moves the list to that customer. ClienteAtual is
        // read before confirming, since the window cannot be asked after it has closed.
        Focus(*l.edtLozaliza);
        Type("ANA HOSPEDE");
        PressKey(ui::VK_RETURN);
        escolhido = l.ClienteAtual();
        l.btnConfirmarClick();
    });
    OnNextModal([](ui::Form& form) { dynamic_cast<TfrmDadosHospedesAcompanhates&>(form).btnGravaReserva->Click(); });
    Focus(*f.EdtMesa);
    Type("101");
    PressKey(ui::VK_RETURN);
    ProcessEvents();
    ASSERT_GT(f.CodContaAtual, 0);
    EXPECT_EQ(escolhido, 777);
    EXPECT_EQ(Int("SELECT COD_CLI FROM CONTA_CLIENTE WHERE CODIGO = " + std::to_string(f.CodContaAtual)), 777);
    TDMHotel hotel(dm);
    std::vector<std::string> relatorios;
    // Replacing Visualiza keeps the preview window from opening and hands over the prepared
    // report, whose text is all that the checks need.
    hotel.Visualiza = [&](const platform::report::PreparedReport& p) { relatorios.push_back(TextoDoRelatorio(p)); };
    hotel.ImprimeFechamentoHotel(f.CodContaAtual);
    ASSERT_EQ(relatorios.size(), 1u);
    // Label and value are searched as one text, so a name printed elsewhere in the report would
    // not satisfy the check.
    EXPECT_NE(relatorios[0].find("Nome.......: ANA HOSPEDE"), std::string::npos) << relatorios[0];
    EXPECT_NE(relatorios[0].find("CNPJ/CPF...: 529.982.247-25"), std::string::npos) << relatorios[0];
    f.Hide();
}

// One visit to the reservations window books room 101, finds it taken, cancels it and prints the
// list. The steps build on each other inside a single handler, and the database and the report
// text are checked after the window closes.
TEST_F(JanelasHotel, ReservasPeloCtrlRReservaListaCancelaEImprime) {
    TFrmMesas f(nullptr, dm, ecf, &rel);
    Prepara(f);
    f.Show();
    ProcessEvents();
    std::string relatorio;
    OnNextModal([&](ui::Form& form) {
        auto& r = dynamic_cast<TfrmReservas&>(form);
        EXPECT_EQ(r.Caption(), "Reservas");
        EXPECT_EQ(r.cxPageControl1->ActivePageIndex(), 0);
        // Only the header: nothing is booked yet, so there is nothing to cancel and the button
        // below is off.
        EXPECT_EQ(r.cxReservas->RowCount(), 1);
        EXPECT_FALSE(r.btnCancela->Enabled());
        // A new reservation: tomorrow 14:00 to the day after, room 101 free.
        r.cxPageControl1->SetActivePageIndex(1);
        ProcessEvents();
        r.edtEntrada->SetDate(sys::Date() + 1);
        r.edtHoraEntrada->SetTime(sys::EncodeTime(14, 0, 0));
        // The stay runs from day +1 at 14:00 to day +3 at 12:00. The later check for days +2 to +4
        // overlaps it, which is what makes the room disappear from the list.
        r.edtSaida->SetDate(sys::Date() + 3);
        r.edtHoraSaida->SetTime(sys::EncodeTime(12, 0, 0));
        r.btnVerifica->Click();
        // The search starts at 1 because row 0 is the header, and for the same reason 0 can stand
        // for a room that is not listed.
        auto linhaDoQuarto = [&r] {
            for (int i = 1; i < r.grdQuartos->RowCount(); ++i)
                if (r.grdQuartos->Cells(0, i) == "000101") return i;
            return 0;
        };
        const int linha = linhaDoQuarto();
        ASSERT_GT(linha, 0);
        // The second column names the product that bills the room. It is read from the database,
        // so the check does not depend on the demo text.
        EXPECT_EQ(r.grdQuartos->Cells(1, linha), pdb::QueryString(tdb.Db(), "SELECT NOME_PRO FROM PRODUTO WHERE COD_PRO = 2704"));
        // Choosing the row is what selects the room, as the label shows; the booking below takes
        // this choice.
        r.grdQuartos->SetRow(linha);
        EXPECT_EQ(r.lblQuarto->Caption(), "Quarto Selecionado: 000101");
        // The count includes the header. Comparing with one less later on proves that only the
        // booked room dropped out, whatever number of rooms the demo data has.
        const int livres = r.grdQuartos->RowCount();
        // Typed in small letters on purpose: the list and the table are expected to hold the name
        // in capitals.
        r.edtNome->SetText("joao");
        r.edtAdultos->SetText("2");
        r.edtAdiantamento->SetText("50,00");
        // This window keeps its own message function, so a real dialog opens on saving. Its
        // handler has to be queued inside the outer one, just before the click.
        OnNextModal([&](ui::Form& aviso) {
            EXPECT_EQ(aviso.Caption(), "Reservas");
            EXPECT_EQ(dynamic_cast<common::TfrmDialog&>(aviso).Men->Caption(), "Reserva Gravada com sucesso!");
            aviso.Close();
        });
        r.btnGravaReserva->Click();
        // Booked: the room is no longer free over the same days.
        r.edtEntrada->SetDate(sys::Date() + 2);
        r.edtSaida->SetDate(sys::Date() + 4);
        r.btnVerifica->Click();
        // One row fewer than before, and the next check makes sure that the missing one is room
        // 101.
        EXPECT_EQ(r.grdQuartos->RowCount(), livres - 1);
        EXPECT_EQ(linhaDoQuarto(), 0);
        // The list: the booked reservation, cancelled after the question.
        r.cxPageControl1->SetActivePageIndex(0);
        ProcessEvents();
        // The list was empty when the window opened; coming back to its page shows the booking,
        // one row under the header.
        ASSERT_EQ(r.cxReservas->RowCount(), 2);
        EXPECT_EQ(r.cxReservas->Cells(2, 1), "000101");
        EXPECT_EQ(r.cxReservas->Cells(3, 1), "JOAO");
        EXPECT_EQ(r.cxReservas->Cells(10, 1), "50,00");
        EXPECT_EQ(r.cxReservas->Cells(11, 1), "RESERVADO");
        EXPECT_TRUE(r.btnCancela->Enabled());
        // The question is answered here and its texts are checked on the spot. Without a
        // replacement it would wait for somebody to answer.
        r.Pergunta = [](const std::string& t, const std::string& titulo) {
            EXPECT_EQ(t, "Tem certeza que deseja cancelar a reserva de \nJOAO?");
            EXPECT_EQ(titulo, "Cancelamento de reserva");
            return true;
        };
        r.btnCancela->Click();
        EXPECT_EQ(r.cxReservas->RowCount(), 1);  // only the booked ones
        // With the filter off the cancelled reservation shows again, which proves that cancelling
        // changes its state and keeps the row. It cannot be cancelled twice, so the button is off.
        r.cxCheckReservados->SetChecked(false);
        ASSERT_EQ(r.cxReservas->RowCount(), 2);
        EXPECT_EQ(r.cxReservas->Cells(11, 1), "CANCELADA");
        EXPECT_FALSE(r.btnCancela->Enabled());
        // The list report, previewed in a window of its own.
        OnNextModal([&](ui::Form& previa) {
            auto* p = dynamic_cast<platform::report::PreviewForm*>(&previa);
            ASSERT_NE(p, nullptr);
            previa.Close();
        });
        // The function in place is copied into padrao before the new one is assigned. The wrapper
        // keeps the text and then calls the copy, so the real preview still opens; calling
        // r.Visualiza from inside would call the wrapper itself without end.
        r.Visualiza = [&, padrao = r.Visualiza](const platform::report::PreparedReport& p) {
            relatorio = TextoDoRelatorio(p);
            padrao(p);
        };
        r.cxButton1->Click();
        // Esc closes the reservations window, and only then does the Ctrl+R key press below
        // return.
        PressKey(ui::VK_ESCAPE);
    });
    Focus(*f.EdtMesa);
    PressKey('R', ui::ssCtrl);
    ProcessEvents();
    // The text after << is evaluated only when the check fails, that is when avisos holds
    // something, so front() is not called on an empty list.
    EXPECT_TRUE(avisos.empty()) << avisos.front();
    // Status 2 is the cancelled state. The row is found by the name in capitals and by the room's
    // number.
    EXPECT_EQ(Int("SELECT COUNT(*) FROM HOTEL_RESERVAS WHERE STATUS = 2 AND NOME_RESERVA = 'JOAO' AND COD = 101"), 1);
    EXPECT_NE(relatorio.find("Relatório de Reservas"), std::string::npos) << relatorio;
    EXPECT_NE(relatorio.find("JOAO"), std::string::npos) << relatorio;
    EXPECT_NE(relatorio.find("CANCELADA"), std::string::npos) << relatorio;
    f.Hide();
}

// The same choices are made twice in the configuration window, left by the cancel button the first
// time and by the confirm button the second. The same queries then tell that the choices alone
// write nothing.
TEST_F(JanelasHotel, ConfiguracaoPeloCtrlQGravaHorasEQuartoOuCancela) {
    // A minibar of company 1 for the second list to offer; its code 7 is looked for after
    // confirming.
    Sql("INSERT INTO FRIGOBAR (IDFRIGOBAR, COD_EMP, DESCRICAO) VALUES (7, 1, 'FRIGOBAR LUXO')");
    TFrmMesas f(nullptr, dm, ecf, &rel);
    Prepara(f);
    f.Show();
    ProcessEvents();
    // Looks the room up by its number, as its place in the grid is not fixed. Row 0 is the header,
    // so 0 means not found.
    auto linhaDoQuarto = [](TfrmConfigHotel& c) {
        for (int i = 1; i < c.grdQuartos->RowCount(); ++i)
            if (c.grdQuartos->Cells(0, i) == "000101") return i;
        return 0;
    };
    // Chosen as the user does: the room's row, then each list with the keyboard.
    auto escolhe = [&](TfrmConfigHotel& c) {
        // An ASSERT here ends this helper only. The handler goes on to its button, so the window
        // still closes when the room is not listed.
        const int linha = linhaDoQuarto(c);
        ASSERT_GT(linha, 0);
        c.grdQuartos->SetRow(linha);
        EXPECT_EQ(c.cbProduto->Text(), "");  // AGUA MINERAL is no room product
        Focus(*c.cbProduto);
        // The first press of the down key picks the product typed as a room product in SetUp. The
        // grid is expected to follow each choice at once, before anything is saved.
        PressKey(ui::VK_DOWN);
        EXPECT_EQ(c.cbProduto->Text(), "QUEIJO MUSSARELA KG");
        Focus(*c.cbFrigobar);
        PressKey(ui::VK_DOWN);
        EXPECT_EQ(c.grdQuartos->Cells(1, linha), "QUEIJO MUSSARELA KG");
        EXPECT_EQ(c.grdQuartos->Cells(2, linha), "FRIGOBAR LUXO");
        c.edtHoraEntra->SetTime(sys::EncodeTime(13, 30, 0));
    };
    // Cancelled: nothing written.
    OnNextModal([&](ui::Form& form) {
        auto& c = dynamic_cast<TfrmConfigHotel&>(form);
        EXPECT_EQ(c.Caption(), "Configuração Hotel");
        EXPECT_EQ(sys::FormatDateTime("hh:nn", c.edtHoraSai->Time()), "12:00");
        escolhe(c);
        // This button cancels, although the row and the hour have already changed on the screen.
        c.cxButton1->Click();
    });
    Focus(*f.EdtMesa);
    PressKey('Q', ui::ssCtrl);
    // Room 101 still has the product of the demo data, no room has a restocking time, and the
    // screen still holds the old entry hour.
    EXPECT_EQ(Int("SELECT COD_PRO FROM MESAS_ADICIONAIS WHERE COD = 101"), 2704);
    EXPECT_EQ(Int("SELECT COUNT(*) FROM MESAS_ADICIONAIS WHERE DATA_HORA_ABASTECIMENTO IS NOT NULL"), 0);
    EXPECT_EQ(f.Parametros.horaEntra, "14:00");
    // Confirmed: the hours and the changed room only, and the screen reads them again.
    OnNextModal([&](ui::Form& form) {
        auto& c = dynamic_cast<TfrmConfigHotel&>(form);
        escolhe(c);
        // This button confirms. The hours, the product and the minibar are then written together
        // with a restocking time.
        c.cxButton2->Click();
    });
    Focus(*f.EdtMesa);
    PressKey('Q', ui::ssCtrl);
    EXPECT_EQ(Int("SELECT COD_PRO FROM MESAS_ADICIONAIS WHERE COD = 101"), 2703);
    EXPECT_EQ(Int("SELECT IDFRIGOBAR FROM MESAS_ADICIONAIS WHERE COD = 101"), 7);
    // The time is set for one room only, so the rooms that were not touched in the grid were not
    // rewritten.
    EXPECT_EQ(Int("SELECT COUNT(*) FROM MESAS_ADICIONAIS WHERE DATA_HORA_ABASTECIMENTO IS NOT NULL"), 1);
    // The database gives the time with seconds, so only the first five characters, hours and
    // minutes, are compared.
    EXPECT_EQ(pdb::QueryString(tdb.Db(), "SELECT REST_HORA_ENTRA FROM PARAMETROS WHERE COD_EMP = 1").substr(0, 5), "13:30");
    EXPECT_EQ(f.Parametros.horaEntra, "13:30");
    EXPECT_TRUE(avisos.empty()) << avisos.front();
    f.Hide();
}

// The room closing from the conference (F5) of a room in HOTEL mode: entered
// two days ago at 15:00, check-in 14:00 and check-out 23:59, so two daily
// rates of 100,00; a 39,90 consumption and a 50,00 advance.
TEST_F(JanelasHotel, FechamentoDoQuartoPelaConferenciaEOSeuRelatorio) {
    // Entry at 15:00 is after 14:00 and leaving before 23:59 is not late, so no extra rate is due
    // at nearly whatever hour the test runs.
    Sql("UPDATE PARAMETROS SET REST_HORA_ENTRA = '14:00', REST_HORA_SAI = '23:59' WHERE COD_EMP = 1");
    TDMHotel hotel(dm);
    // The table screen finds the hotel module through this shared pointer, so the closing's report
    // goes to the Visualiza set below.
    DMHotel() = &hotel;
    std::vector<std::string> relatorios;
    hotel.Visualiza = [&](const platform::report::PreparedReport& p) { relatorios.push_back(TextoDoRelatorio(p)); };
    TFrmMesas f(nullptr, dm, ecf, &rel);
    Prepara(f);
    std::vector<int> vendas;
    // Records the tag with which the sales window would be opened. An empty list later means that
    // the closing was left without going on to the receipt.
    f.AbreVendas = [&](int tag) { vendas.push_back(tag); };
    f.Show();
    ProcessEvents();
    // There is no reservation, so confirming checks in a walk-in guest. The guests window that
    // follows is simply closed.
    OnNextModal([](ui::Form& form) { dynamic_cast<TfrmVerificaQuarto&>(form).btnConfirma->Click(); });
    OnNextModal([](ui::Form& form) { form.Close(); });
    Focus(*f.EdtMesa);
    Type("101");
    PressKey(ui::VK_RETURN);
    ProcessEvents();
    const int conta = f.CodContaAtual;
    ASSERT_GT(conta, 0);
    const std::string c = std::to_string(conta);
    // The account was opened just now, so it is moved back two days and given a rate of 100,00.
    // This has to happen before the closing window opens, since that window works out its days
    // from the stored account.
    Sql("UPDATE CONTA_CLIENTE SET DATA_ABERTURA = CURRENT_DATE - 2, HORA_ABERTURA = '15:00', VALOR_DIARIA = 100 WHERE CODIGO = " + c);
    mesas::Pedido pedido;
    f.Servico.LancaItem(conta, {2703, 1, Currency::FromString("1"), Currency::FromString("39,90"), ""}, pedido);
    f.Servico.InsereAdiantamento(conta, "sinal", "DINHEIRO", Currency::FromString("50"));
    // The item and the advance were written through the service and not by the screen, so the
    // screen has to read the account again.
    f.BuscaItens();

    // Left with the Esc key: the discount typed stays on the account, and nothing follows.
    OnNextModal([&](ui::Form& form) {
        auto& h = dynamic_cast<TfrmFechamentoHotel&>(form);
        EXPECT_EQ(h.Caption(), "Fechamento do Quarto de Hotel");
        EXPECT_EQ(h.btnFinalizar->Caption(), "[F6]\nFinalizar");
        EXPECT_EQ(h.Dias, 2);
        Focus(*h.edtDesconto);
        h.edtDesconto->SetText("10,00");
        // Enter in the discount field stores the value at once, as the query inside the handler
        // shows. It is therefore still there after Esc.
        PressKey(ui::VK_RETURN);
        EXPECT_EQ(Int("SELECT CAST(DESCONTO AS INTEGER) FROM CONTA_CLIENTE WHERE CODIGO = " + c), 10);
        // The focus is moved off the discount first, so Esc is pressed in a field whose value was
        // not touched.
        Focus(*h.edtCortesia);
        PressKey(ui::VK_ESCAPE);
    });
    Focus(*f.EdtMesa);
    PressKey(ui::VK_F5);
    EXPECT_EQ(Int("SELECT CAST(DESCONTO AS INTEGER) FROM CONTA_CLIENTE WHERE CODIGO = " + c), 10);
    EXPECT_TRUE(vendas.empty());
    // The next closing shows it; "[ESC] Sair" clears it, and nothing follows.
    std::string descontoMostrado;
    OnNextModal([&](ui::Form& form) {
        auto& h = dynamic_cast<TfrmFechamentoHotel&>(form);
        descontoMostrado = h.edtDesconto->Text();
        EXPECT_EQ(h.btnSair->Caption(), "[ESC]\nSair");
        // The button and the Esc key do not do the same here: the key kept the stored discount,
        // the button sets it back to zero.
        h.btnSair->Click();
    });
    Focus(*f.EdtMesa);
    PressKey(ui::VK_F5);
    EXPECT_EQ(descontoMostrado, "10,00");
    EXPECT_EQ(Int("SELECT CAST(DESCONTO AS INTEGER) FROM CONTA_CLIENTE WHERE CODIGO = " + c), 0);
    EXPECT_TRUE(vendas.empty());
    // Leaving without finalizing must not hand a daily total to the screen.
    EXPECT_EQ(f.vTotalDiaria, Currency());
    // The day counts cannot be stored while another station holds the
    // account: not told (finalizing writes them again), the window goes on.
    {
        // A second connection plays the other station. It has its own transaction, so its
        // uncommitted update blocks the account's row for the program.
        pdb::Database outra(tdb.Settings());
        outra.Open();
        pdb::Transaction tr(outra);
        pdb::Query q(outra, tr);
        // The column is set to its own value: no data changes, but the row counts as updated and
        // stays locked until the transaction ends.
        q.SetSQL("UPDATE CONTA_CLIENTE SET DELIVERY_OBS = DELIVERY_OBS WHERE CODIGO = " + c);
        tr.StartTransaction();
        q.ExecSQL();
        std::vector<std::string> erros;
        OnNextModal([&](ui::Form& form) {
            auto& h = dynamic_cast<TfrmFechamentoHotel&>(form);
            // Collects the errors the window would show. The day counts fail to be stored when the
            // courtesy changes, and the list has to stay empty all the same while the label still
            // follows the new count.
            h.Aviso = [&](const std::string& t, const std::string&, const std::string&) { erros.push_back(t); };
            h.edtCortesia->SetText("1");
            EXPECT_EQ(h.lblDiariasCobradas->Caption(), "Diárias Cobradas: 1");
            Focus(*h.edtCortesia);
            PressKey(ui::VK_ESCAPE);
        });
        Focus(*f.EdtMesa);
        PressKey(ui::VK_F5);
        EXPECT_TRUE(erros.empty()) << erros.front();
        // The lock has to go before the next closing, which stores the day counts and finalizes on
        // the same row.
        tr.Rollback();
    }
    {
        // What the user was not told is expected in the log instead, with the room's number. The
        // file is looked up without regard to case.
        std::ifstream log(sys::FindFileNoCase(pasta.Path(), "logPDV.txt"));
        // The extra parentheses around the first iterator make this a variable; without them C++
        // would read the line as the declaration of a function.
        const std::string texto((std::istreambuf_iterator<char>(log)), std::istreambuf_iterator<char>());
        EXPECT_NE(texto.find("Fechamento do quarto 000101: diárias não gravadas"), std::string::npos) << texto;
    }

    // One courtesy day and a discount of 10,00, previewed and finalized.
    OnNextModal([&](ui::Form& form) {
        auto& h = dynamic_cast<TfrmFechamentoHotel&>(form);
        EXPECT_EQ(h.lblQuarto->Caption().substr(0, 13), "Quarto 000101");
        // Two days less one of courtesy leave one rate of 100,00. The discount of 10,00 is taken
        // from the rates, giving 90,00, while the subtotal shows 100,00 + 39,90 = 139,90 before
        // it. What is left to pay is 139,90 - 10,00 - 50,00 = 79,90.
        h.edtCortesia->SetText("1");
        h.edtDesconto->SetText("10,00");
        // Called directly because SetText does not press Enter, the key that made the discount
        // count in the earlier closing.
        h.Atualizadesconto();
        EXPECT_EQ(h.lblConsumo->Caption(), "Consumo: R$ 39,90");
        EXPECT_EQ(h.lblDiariasCobradas->Caption(), "Diárias Cobradas: 1");
        EXPECT_EQ(h.lblTotalDiarias->Caption(), "Total Diárias: R$ 90,00");
        EXPECT_EQ(h.lblSubtotal->Caption(), "Subtotal: R$ 139,90");
        EXPECT_EQ(h.lblAdiantamento->Caption(), "(-)Adiant.: R$ 50,00");
        EXPECT_EQ(h.lblTotalPagar->Caption(), "Total à Pagar: R$ 79,90");
        // More courtesy than days: all of them, nothing charged.
        h.edtCortesia->SetText("9");
        // Nine is cut to the two days of the stay, so the charged days stop at zero and do not
        // turn negative.
        EXPECT_EQ(h.DiariasCortesia, 2);
        EXPECT_EQ(h.lblDiariasCobradas->Caption(), "Diárias Cobradas: 0");
        h.edtCortesia->SetText("1");
        // Two columns in one number: 1 courtesy day * 10 + 2 days = 12. The day count stored is
        // the length of the stay, not the number of days charged.
        EXPECT_EQ(Int("SELECT DIARIAS_CORTESIA * 10 + DIARIAS_CALC FROM CONTA_CLIENTE WHERE CODIGO = " + c), 12);
        Focus(*h.edtCortesia);
        // F5 inside the closing previews the report and F6 finalizes it. The preview accounts for
        // the single report counted after the window closes.
        PressKey(ui::VK_F5);
        PressKey(ui::VK_F6);
    });
    Focus(*f.EdtMesa);
    PressKey(ui::VK_F5);
    ProcessEvents();
    ASSERT_EQ(relatorios.size(), 1u);
    EXPECT_EQ(vendas, std::vector<int>{1});  // the receipt follows
    // The screen receives the rates after courtesy and discount, 100,00 - 10,00.
    EXPECT_EQ(f.vTotalDiaria, Currency::FromString("90"));
    // Four columns joined into one text, so a single comparison covers them. The amounts come with
    // a decimal point here because the database writes them, not the program.
    EXPECT_EQ(pdb::QueryString(tdb.Db(), "SELECT DESCONTO || ' ' || DIARIAS_CORTESIA || ' ' || DIARIAS_CALC || ' ' || TOTAL_DIARIA "
                                         "FROM CONTA_CLIENTE WHERE CODIGO = " + c),
              "10.00 1 2 90.00");
    // Finalizing adds the daily rate to the account as an item of the room's product, one day at
    // the discounted total. This is the line that the sale will carry.
    EXPECT_EQ(pdb::QueryString(tdb.Db(), "SELECT CAST(QUANT AS INTEGER) || ' ' || TOTAL_DIARIA FROM ITENS_CONTA_CLIENTE WHERE CODIGO = " + c +
                                         " AND COD_PRO = 2704"),
              "1 90.00");

    // The window's preview and the reprint of the stored closing: the same
    // template, the same figures.
    hotel.ImprimeFechamentoHotel(conta);
    ASSERT_EQ(relatorios.size(), 2u);
    // Both reports are held to the same list of texts, and the failure message prints the whole
    // report along with the text that was missing.
    for (const auto& t : relatorios) {
        for (const char* linha : {"FECHAMENTO DO QUARTO 000101", "Diária.....: AGUA MINERAL 500ML", "Valor......: 100,00",
                                  "Horário....: Dás 14:00 até 23:59", "QUEIJO MUSSARELA", "39,90", "TOTAL CONSUMO.:",
                                  "ENT. ANT..: NÃO", "S. DEPOIS.: NÃO", "TOTAL À PAGAR:", "79,90", "50,00", "10,00"})
            EXPECT_NE(t.find(linha), std::string::npos) << linha << "\n" << t;
    }
    EXPECT_NE(relatorios[0].find("139,90"), std::string::npos);  // the window's subtotal before the discount
    EXPECT_NE(relatorios[1].find("129,90"), std::string::npos);  // the reprint's, after it
    EXPECT_NE(relatorios[1].find(pdb::QueryString(tdb.Db(), "SELECT FANTASIA_EMP FROM EMPRESA WHERE COD_EMP = 1")), std::string::npos);

    // Removed last, since the two reports above need the template. A missing file has to end in a
    // readable error and not in an empty print.
    std::filesystem::remove(pasta.File("Report/FechamentoHotel.rpt"));
    try {
        hotel.ImprimeFechamentoHotel(conta);
        ADD_FAILURE() << "printed without its template";
    } catch (const mesas::ErroMesas& e) {
        EXPECT_STREQ(e.what(), "Arquivo FechamentoHotel.rpt não encontrado!");
    }
    EXPECT_TRUE(avisos.empty()) << avisos.front();
    f.Hide();
}

// The transfer history through the transfer window's "Histórico" (F8 of the
// table screen, MESA mode): a whole account and a later single item moved
// from table 1 to table 2 are listed, with every item moved into table 2.
TEST_F(JanelasHotel, HistoricoDeTransferenciasPeloBotaoDaTransferencia) {
    // The change is made before the screen is built, so the screen starts with tables in place of
    // rooms.
    Sql("UPDATE PARAMETROS SET REST_TIPO = 'MESA' WHERE COD_EMP = 1");
    mesas::TServicoMesas s(tdb.Db(), {1, 1, 1});
    const int origem = s.AbreConta(1, 1, {}, std::nullopt, "N");
    mesas::Pedido pedido;
    s.LancaItem(origem, {2703, 1, Currency::FromString("2"), Currency::FromString("10"), ""}, pedido);
    s.LancaItem(origem, {2704, 1, Currency::FromString("1"), Currency::FromString("2"), ""}, pedido);
    // The second item is cancelled before the transfer. It moves with the rest and must be listed
    // as cancelled.
    s.CancelaItem(origem, 2);
    // An empty list of items moves the whole account; the call returns the account at the
    // destination.
    const int destino = s.TransfereItens(origem, "2", {});
    // The origin takes a new item after having been emptied, so its numbering starts at 1 again.
    // Moving it by number then counts as a partial transfer.
    const int depois = s.LancaItem(origem, {2703, 1, Currency::FromString("1"), Currency::FromString("5"), ""}, pedido);
    s.TransfereItens(origem, "2", {depois});
    TFrmMesas f(nullptr, dm, ecf, &rel);
    Prepara(f);
    f.Show();
    ProcessEvents();
    OnNextModal([&](ui::Form& form) {
        auto& t = dynamic_cast<TFrmTransfMesa&>(form);
        // Queued inside the outer handler because the history opens from a button of the transfer
        // window, while that one is still open.
        OnNextModal([&](ui::Form& h) {
            auto& c = dynamic_cast<TFrmConsTransferencia&>(h);
            EXPECT_EQ(c.Caption(), "Consulta de Transferências");
            EXPECT_EQ(c.DBGrid1->Cells(1, 0), "MESA ORI");
            EXPECT_EQ(c.DBGrid1->Cells(3, 0), "MESA DEST");
            EXPECT_EQ(c.DBGrid1->RowCount(), 1);  // nothing until asked
            c.btnConsultar->Click();
            ASSERT_EQ(c.DBGrid1->RowCount(), 3);  // one line per kind
            EXPECT_EQ(c.DBGrid1->Cells(0, 1), sys::FormatDateTime("dd/mm/yyyy", sys::Date()));
            EXPECT_EQ(c.DBGrid1->Cells(1, 1), "000001");
            EXPECT_EQ(c.DBGrid1->Cells(3, 1), "000002");
            // Compared as sets, since the check does not fix which of the two transfers is listed
            // first.
            EXPECT_EQ(std::set<std::string>({c.DBGrid1->Cells(5, 1), c.DBGrid1->Cells(5, 2)}),
                      std::set<std::string>({"COMPLETO", "PARCIAL"}));
            EXPECT_EQ(c.DBGrid1->Cells(6, 1), pdb::QueryString(tdb.Db(), "SELECT DESC_CAI FROM CAIXA WHERE COD_CAI = 1"));
            EXPECT_EQ(c.DBGrid1->Cells(7, 1), pdb::QueryString(tdb.Db(), "SELECT NOME_USU FROM USUARIO WHERE COD_USU = 1"));
            // Every item moved into the destination, whichever line is chosen.
            ASSERT_EQ(c.grdItens->RowCount(), 4);
            // By their number on the origin: the later item was its first.
            EXPECT_EQ(c.grdItens->Cells(0, 1) + c.grdItens->Cells(0, 2) + c.grdItens->Cells(0, 3), "112");
            EXPECT_EQ(c.grdItens->Cells(5, 3), "CANCELADO");
            EXPECT_EQ(std::set<std::string>({c.grdItens->Cells(6, 1), c.grdItens->Cells(6, 2)}), std::set<std::string>({"20,00", "5,00"}));
            // The cancelled item of 2,00 is part of this total, unlike in the delivery consult,
            // where a cancelled item is left out.
            EXPECT_EQ(c.edtTotalItens->Text(), "27,00");  // 2 x 10 + 1 x 2 + 1 x 5, as moved
            // Choosing the other transfer must leave the item list as it is, because the list
            // belongs to the destination and not to the chosen line.
            c.DBGrid1->SetRow(2);
            EXPECT_EQ(c.grdItens->RowCount(), 4);
            // Another day: nothing, and no items.
            c.edtDataIni->SetDate(sys::Date() - 3);
            c.edtDataFim->SetDate(sys::Date() - 2);
            c.btnConsultar->Click();
            EXPECT_EQ(c.DBGrid1->RowCount(), 1);
            EXPECT_EQ(c.grdItens->RowCount(), 1);
            Focus(*c.btnConsultar);
            PressKey(ui::VK_ESCAPE);
        });
        // The click returns once the history has closed, so the transfer window is closed only
        // after the inner handler is done.
        t.btnConsultar->Click();
        t.Close();
    });
    Focus(*f.EdtMesa);
    PressKey(ui::VK_F8);
    ProcessEvents();
    EXPECT_GT(destino, 0);
    EXPECT_TRUE(avisos.empty()) << avisos.front();
    f.Hide();
}

// The customer and limit of an open table (F12 with REST_LIMITECONSUMO "S"):
// a new customer through the quick register (its document checked, the
// company's town proposed), then a change that keeps the customer's block
// and registration date.
TEST_F(JanelasHotel, ClienteELimitePeloF12ComCadastroRapido) {
    // The default limit is set to NULL so that the window falls back on its own 200,00, which is
    // checked below.
    Sql("UPDATE PARAMETROS SET REST_TIPO = 'MESA', REST_LIMITECONSUMO = 'S', REST_CONSUMOPADRAO = NULL WHERE COD_EMP = 1");
    // A document is required and its digits are checked, and the company's town is what the
    // register proposes for a new customer.
    Sql("UPDATE EMPRESA SET CADASTRAR_CLIENTE_SEM_CPF = 'N', VALIDA_CPFCNPJ = 'S', CID_EMP = 'CAMPINAS', EST_EMP = 'SP', "
        "CEP_EMP = '13010000', CODIGO_MUNICIPIO = '3509502' WHERE COD_EMP = 1");
    TFrmMesas f(nullptr, dm, ecf, &rel);
    Prepara(f);
    f.Show();
    ProcessEvents();
    // With the limit on, opening the table asks its customer and limit first.
    OnNextModal([](ui::Form& form) {
        auto& l = dynamic_cast<TfrmLimite&>(form);
        // The window is confirmed with the customer it stands on, and only the limit is set. The
        // account opened here is the one changed twice below.
        l.edtValor->SetText("150,00");
        l.btnConfirmarClick();
    });
    Focus(*f.EdtMesa);
    Type("1");
    PressKey(ui::VK_RETURN);
    ProcessEvents();
    const int conta = f.CodContaAtual;
    ASSERT_GT(conta, 0);
    EXPECT_EQ(Int("SELECT CAST(LIMITE_CONSUMO AS INTEGER) FROM CONTA_CLIENTE WHERE CODIGO = " + std::to_string(conta)), 150);
    std::vector<std::string> mensagens;
    int novo = 0;
    OnNextModal([&](ui::Form& form) {
        auto& l = dynamic_cast<TfrmLimite&>(form);
        EXPECT_EQ(l.Caption(), "Controle de Cliente e Limite");
        EXPECT_EQ(l.lblValor->Caption(), "(F3)Limite :");
        EXPECT_EQ(l.edtValor->Text(), "200,00");  // no default limit set
        // The limit is locked until F3 is pressed, as the later check on the same field shows.
        EXPECT_TRUE(l.edtValor->ReadOnly());
        EXPECT_GT(l.QClientes->RowCount(), 1);
        // The register is created inside the customer window, so the test reaches it through this
        // hook, which swaps its messages for a list before the handler works with it.
        l.ConfiguraCadastro = [&](TfrmEditaCliente& e) {
            e.Aviso = [&](const std::string& t, const std::string& titulo, const std::string&) { mensagens.push_back(titulo + ": " + t); };
        };
        OnNextModal([&](ui::Form& cad) {
            auto& e = dynamic_cast<TfrmEditaCliente&>(cad);
            EXPECT_EQ(e.Caption(), "Novo Cliente");
            EXPECT_EQ(e.cbMunicipio->Text(), "CAMPINAS / SP - 3509502");
            e.edtNome->SetText("MARIA RAPIDA");
            e.edtTelefone->SetText("1932221111");
            // One document per refusal: 3 digits are reported as a short CPF, 13 digits as a short
            // CNPJ, and 11111111112 has the right length but wrong check digits, as nine ones call
            // for 11 at the end. The window stays open after each.
            for (const char* doc : {"123", "1234567890123", "11111111112"}) {
                e.dbedtCNPJ_CLI->SetText(doc);
                e.btnConfirmar->Click();
                EXPECT_EQ(e.ModalResult(), ui::mrNone);
            }
            e.dbedtCNPJ_CLI->SetText("52998224725");
            // Leaving the field accepts the valid number and writes it with its dots and dash, the
            // form in which it is stored.
            EXPECT_TRUE(e.dbedtCNPJ_CLIExit());
            EXPECT_EQ(e.dbedtCNPJ_CLI->Text(), "529.982.247-25");
            e.btnConfirmar->Click();
            // Taken while the register is still open; the list behind it must then stand on this
            // same customer.
            novo = e.CodigoGravado;
        });
        Focus(*l.edtLozaliza);
        PressKey(ui::VK_F2);
        EXPECT_EQ(l.ClienteAtual(), novo);  // the list stands on the new customer
        PressKey(ui::VK_F3);
        EXPECT_FALSE(l.edtValor->ReadOnly());
        l.edtValor->SetText("150,00");
        // F5 confirms the window, so both the new customer and the limit of 150,00 go to the
        // account already open.
        PressKey(ui::VK_F5);
    });
    Focus(*f.EdtCodGarcon);
    PressKey(ui::VK_F12);
    ProcessEvents();
    ASSERT_EQ(mensagens.size(), 3u);
    EXPECT_EQ(mensagens[0], "Validação CPF/CNPJ: CPF Inválido! Deve possuir 11 dígitos.");
    EXPECT_EQ(mensagens[1], "Validação CPF/CNPJ: CNPJ Inválido! Deve possuir 14 dígitos.");
    EXPECT_EQ(mensagens[2], "Validação CPF/CNPJ: CPF Inválido! Verifique os números digitados.");
    ASSERT_GT(novo, 0);
    const std::string cli = std::to_string(novo);
    // In SQL, joining text with a NULL gives NULL, so a column left empty would fail the whole
    // comparison and not just its own part.
    EXPECT_EQ(pdb::QueryString(tdb.Db(), "SELECT CNPJ_CLI || '|' || CIDRES_CLI || '|' || ESTRES_CLI || '|' || FJ_CLI || '|' || "
                                         "BLOQUEADO_CLI || '|' || CODIGO_IBGE FROM CLIENTE WHERE COD_CLI = " + cli),
              "529.982.247-25|CAMPINAS|SP|F|N|3509502");
    EXPECT_EQ(Int("SELECT COD_CLI FROM CONTA_CLIENTE WHERE CODIGO = " + std::to_string(conta)), novo);
    EXPECT_EQ(Int("SELECT CAST(LIMITE_CONSUMO AS INTEGER) FROM CONTA_CLIENTE WHERE CODIGO = " + std::to_string(conta)), 150);
    EXPECT_EQ(f.ValorLimite, Currency::FromString("150"));

    // A change (F7) writes only what the register edits; Esc leaves the account as it was.
    Sql("UPDATE CLIENTE SET BLOQUEADO_CLI = 'S', DATACADASTRO_CLI = '2020-01-02' WHERE COD_CLI = " + cli);
    OnNextModal([&](ui::Form& form) {
        auto& l = dynamic_cast<TfrmLimite&>(form);
        // The start of the name is enough to find the customer. The header and a single match are
        // expected, so F7 cannot edit somebody else.
        l.edtLozaliza->SetText("MARIA RAP");
        l.Localiza();
        ASSERT_EQ(l.QClientes->RowCount(), 2);
        OnNextModal([&](ui::Form& cad) {
            auto& e = dynamic_cast<TfrmEditaCliente&>(cad);
            EXPECT_EQ(e.edtNome->Text(), "MARIA RAPIDA");
            e.edtTelefone->SetText("1932229999");
            e.btnConfirmar->Click();
        });
        Focus(*l.edtLozaliza);
        PressKey(ui::VK_F7);
        // Esc leaves the customer window without confirming. The telephone was already saved by
        // the register, while the account keeps its limit.
        PressKey(ui::VK_ESCAPE);
    });
    Focus(*f.EdtCodGarcon);
    PressKey(ui::VK_F12);
    ProcessEvents();
    EXPECT_EQ(pdb::QueryString(tdb.Db(), "SELECT TELRES_CLI || '|' || BLOQUEADO_CLI || '|' || EXTRACT(YEAR FROM DATACADASTRO_CLI) "
                                         "FROM CLIENTE WHERE COD_CLI = " + cli),
              "1932229999|S|2020");
    EXPECT_EQ(Int("SELECT CAST(LIMITE_CONSUMO AS INTEGER) FROM CONTA_CLIENTE WHERE CODIGO = " + std::to_string(conta)), 150);
    EXPECT_TRUE(avisos.empty()) << avisos.front();
    f.Hide();
}

// The account consults by the keyboard, once their open accounts are listed:
// F3 empties the find field and focuses it, Enter there lists the last state
// again by the text typed, Esc closes.
TEST_F(JanelasHotel, ConsultasDeContasEDeliveryPeloTeclado) {
    Sql("UPDATE PARAMETROS SET REST_TIPO = 'MESA', DELIVERY = 'S' WHERE COD_EMP = 1");
    mesas::TServicoMesas s(tdb.Db(), {1, 1, 1});
    // Numbers 201 to 203 are created as delivery places; the tables already exist in the demo
    // data.
    s.CriaMesas(201, 203, true);
    const int cli = 1;
    Sql("UPDATE CLIENTE SET NOME_CLI = 'ZEZINHO TECLADO' WHERE COD_CLI = 1");
    // Each entry gives the number, whether the account is the customer's, the delivery flag and
    // whether it is closed. The table and delivery groups repeat the same three cases, so one
    // helper can check both windows.
    for (const auto& [conta, doCliente, delivery, fechada] :
         {std::tuple{1, true, "N", false}, {2, false, "N", false}, {3, true, "N", true}, {201, true, "S", false},
          {202, false, "S", false}, {203, true, "S", true}}) {
        // An account without the customer gets nullopt; it is the one that the search by name has
        // to drop.
        const int codigo = s.AbreConta(conta, doCliente ? std::optional<int>(cli) : std::nullopt, {}, std::nullopt, delivery);
        if (fechada)
            Sql("UPDATE CONTA_CLIENTE SET STATUS = 1, DATA_FECHAMENTO = CURRENT_DATE, HORA_FECHAMENTO = CURRENT_TIME "
                "WHERE CODIGO = " + std::to_string(codigo));
    }
    // Of each kind two open accounts, one of them the customer's, and a
    // closed one of his, which only another state than "&Abertas" lists.
    auto peloTeclado = [](auto& c, int colunaCliente) {
        // The helper takes the window as auto because the two classes share these member names,
        // and the column of the customer's name is passed in since it differs. The windows are
        // shown without being modal, so the keys are pressed from here.
        c.Show();
        ProcessEvents();
        EXPECT_TRUE(c.BtnAbertas->Focused());
        c.BtnAbertas->Click();
        EXPECT_EQ(c.DBGrid1->RowCount(), 3);
        // A text that matches nobody, so that F3 can be seen to empty the field.
        c.edtLozaliza->SetText("XYZ");
        PressKey(ui::VK_F3);
        EXPECT_EQ(c.edtLozaliza->Text(), "");
        EXPECT_TRUE(c.edtLozaliza->Focused());
        c.edtLozaliza->SetText("ZEZ");
        PressKey(ui::VK_RETURN);
        ProcessEvents();
        // The header and the customer's open account. His closed one would be a third row, so this
        // also proves that Enter kept the last state asked for.
        ASSERT_EQ(c.DBGrid1->RowCount(), 2);
        EXPECT_EQ(c.DBGrid1->Cells(colunaCliente, 1), "ZEZINHO TECLADO");
        PressKey(ui::VK_ESCAPE);
        ProcessEvents();
        EXPECT_FALSE(c.Showing());
    };
    {
        // Adds the window's name to a failure message, as both runs fail on the same lines of the
        // helper.
        SCOPED_TRACE("mesas");
        TFrmConsMesasAbertas c(nullptr, s, mesas::Modo::Mesa);
        peloTeclado(c, 1);
    }
    {
        SCOPED_TRACE("delivery");
        TFrmConsDelivery d(nullptr, s, &rel);
        peloTeclado(d, 2);
    }
}

// The delivery consult (F7 on the table screen's delivery grid): orders by
// state, their items, and the address ticket of an open one.
TEST_F(JanelasHotel, ConsultaDeDeliveryPeloF7EEnderecoDaEntrega) {
    Sql("UPDATE PARAMETROS SET REST_TIPO = 'MESA', DELIVERY = 'S' WHERE COD_EMP = 1");
    mesas::TServicoMesas s(tdb.Db(), {1, 1, 1});
    s.CriaMesas(201, 203, true);
    mesas::TServicoMesas::ClienteRapido c;
    c.nome = "ZEZINHO ENTREGA";
    c.cnpj = "529.982.247-25";
    c.endereco = "RUA DAS ACACIAS AMARELAS DO JARDIM BOTANICO";  // 43 characters: two lines
    c.numero = "12";
    c.bairro = "CENTRO";
    c.telefone = "1932221111";
    c.celular = "19999990000";
    c.ibge = 3509502;
    const int cli = s.GravaClienteRapido(c);
    const int aberta = s.AbreConta(201, cli, {}, std::nullopt, "S");
    mesas::Pedido pedido;
    s.LancaItem(aberta, {2703, 1, Currency::FromString("2"), Currency::FromString("10"), ""}, pedido);
    const int cancelado = s.LancaItem(aberta, {2704, 1, Currency::FromString("1"), Currency::FromString("5"), ""}, pedido);
    // The cancelled item stays on the order, so the grid and the total can be checked for
    // different treatment of it.
    s.CancelaItem(aberta, cancelado);
    const int fechada = s.AbreConta(202, cli, {}, std::nullopt, "S");
    Sql("UPDATE CONTA_CLIENTE SET STATUS = 1, DATA_FECHAMENTO = CURRENT_DATE, HORA_FECHAMENTO = CURRENT_TIME, TOTAL = 30 WHERE CODIGO = " +
        std::to_string(fechada));
    // This order has no customer, which matters twice: the address ticket has nothing to print,
    // and the search by name must leave it out.
    const int saiu = s.AbreConta(203, std::nullopt, {}, std::nullopt, "S");
    s.SaiuParaEntrega(saiu);
    const int mesa = s.AbreConta(1, cli, {}, std::nullopt, "N");  // not a delivery: never listed
    // Another company's delivery order: never listed here either.
    Sql("INSERT INTO CONTA_CLIENTE (CODIGO, CONTA, COD_EMP, STATUS, DELIVERY, DATA_ABERTURA, HORA_ABERTURA) "
        "VALUES (99999, 201, 2, 0, 'S', CURRENT_DATE, CURRENT_TIME)");

    TFrmMesas f(nullptr, dm, ecf, &rel);
    Prepara(f);
    f.Show();
    ProcessEvents();
    std::vector<std::string> mensagens;
    OnNextModal([&](ui::Form& form) {
        auto& d = dynamic_cast<TFrmConsDelivery&>(form);
        EXPECT_EQ(d.Caption(), "Consulta de Delivery");
        // The window's messages are collected apart from the screen's. Of the three print requests
        // below, only the one for the closed order is expected to add one.
        d.Aviso = [&](const std::string& t, const std::string&, const std::string&) { mensagens.push_back(t); };
        // Puts the listed orders into one text, each as its code, a colon, its state and a space,
        // so one comparison checks content, order and number of rows.
        auto pedidos = [&d] {
            std::string r;
            for (int i = 1; i < d.DBGrid1->RowCount(); ++i) r += d.DBGrid1->Cells(0, i) + ":" + d.DBGrid1->Cells(8, i) + " ";
            return r;
        };
        d.BtnAbertas->Click();
        EXPECT_EQ(pedidos(), std::to_string(aberta) + ":ABERTA ");
        EXPECT_EQ(d.DBGrid1->Cells(1, 1), "201");
        EXPECT_EQ(d.DBGrid1->Cells(2, 1), "ZEZINHO ENTREGA");
        // The header and both items: the cancelled one is listed but not added, so the total is 2
        // x 10 = 20,00 without its 5,00.
        ASSERT_EQ(d.grdItens->RowCount(), 3);
        EXPECT_EQ(d.grdItens->Cells(7, 2), "CANCELADO");
        EXPECT_EQ(d.edtTotalItens->Text(), "20,00");
        d.BtnTodas->Click();
        EXPECT_EQ(pedidos(), std::to_string(aberta) + ":ABERTA " + std::to_string(fechada) + ":FECHADA " + std::to_string(saiu) +
                                 ":EM ENTREGA ");
        d.BtnEmEntrega->Click();
        EXPECT_EQ(pedidos(), std::to_string(saiu) + ":EM ENTREGA ");
        d.menuImpCliente->Click();  // no customer: nothing printed
        d.BtnFechadas->Click();
        EXPECT_EQ(pedidos(), std::to_string(fechada) + ":FECHADA ");
        EXPECT_EQ(d.edtTotal->Text(), "30,00");
        d.menuImpCliente->Click();
        // Set while the closed orders are shown; it takes effect with the next state button. It is
        // emptied again before the open order is looked up for printing.
        d.edtLozaliza->SetText("ZEZ");
        d.BtnTodas->Click();
        EXPECT_EQ(d.DBGrid1->RowCount(), 3);  // the two orders with that customer
        d.edtLozaliza->SetText("");
        d.BtnAbertas->Click();
        // This is the last print request, and the only one that produces a ticket, so the last
        // print held by rel is this order's.
        d.menuImpCliente->Click();
        Focus(*d.edtLozaliza);
        PressKey(ui::VK_ESCAPE);
    });
    Focus(*f.MostraDelivery);
    PressKey(ui::VK_F7);
    ProcessEvents();
    EXPECT_EQ(mensagens, std::vector<std::string>{"Pedido já fechado ou cancelado!"});
    // Lines of the ticket are cut at 40 columns: the ten of the address label leave 30 for the
    // street. Its 43 characters split into 30 and 13, and the rest goes on the next line, indented
    // by ten, followed by the number.
    const std::vector<std::string> esperado = {
        "          INFORMAÇÕES DA ENTREGA          ",
        std::string(40, ' '),
        "Pedido: " + std::to_string(aberta) + "     Delivery: 201",
        "Data: " + sys::FormatDateTime("dd/mm/yyyy", sys::Date()) + " Hora:" +
            pdb::QueryString(tdb.Db(), "SELECT SUBSTRING(CAST(HORA_ABERTURA AS VARCHAR(20)) FROM 1 FOR 8) FROM CONTA_CLIENTE WHERE CODIGO = " +
                                           std::to_string(aberta)),
        std::string(40, '-'),
        "Cliente: ZEZINHO ENTREGA",
        "Endereço: RUA DAS ACACIAS AMARELAS DO JA",
        "          RDIM BOTANICO, 12",
        "Bairro: CENTRO",
        "Cidade: CAMPINAS - SP",
        "Telefone: 1932221111",
        "Celular: 19999990000"};
    // The whole ticket is compared, so a missing or additional line fails as well as a wrong text.
    EXPECT_EQ(rel.Ultimo(), esperado);
    EXPECT_GT(mesa, 0);
    f.Hide();
}

// In HOTEL mode the room's availability comes first: cancelled, no chooser;
// confirmed, the chooser asks the daily rate, the reservation's when handed over.
TEST_F(JanelasHotel, ClienteDoQuartoPedeADisponibilidadeAntes) {
    mesas::TServicoMesas s(tdb.Db(), {1, 1, 1});
    OnNextModal([](ui::Form& form) { dynamic_cast<TfrmVerificaQuarto&>(form).btnCancela->Click(); });
    // The function is called without the table screen. The handler cancels the availability
    // window; since no second handler is queued, a customer window opening here would go
    // unanswered.
    auto r = SelecionaClienteLimite(s, mesas::Modo::Hotel, "12:00", "101", Currency::FromString("80"));
    EXPECT_FALSE(r.Confirmado);
    EXPECT_EQ(r.Cliente, 0);
    // The rate agreed in the reservation, which must win over the 80,00 passed as the usual rate.
    Currency reservada = Currency::FromString("95");
    OnNextModal([](ui::Form& form) { dynamic_cast<TfrmVerificaQuarto&>(form).btnConfirma->Click(); });
    OnNextModal([](ui::Form& form) {
        auto& l = dynamic_cast<TfrmLimite&>(form);
        EXPECT_EQ(l.lblValor->Caption(), "(F3)Diária :");
        EXPECT_EQ(l.edtValor->Text(), "95,00");
        l.btnConfirmar->Click();
    });
    // The last argument goes in and comes out: its value is proposed as the rate and then set to
    // zero, so the next guest is not offered the same reservation's rate.
    r = SelecionaClienteLimite(s, mesas::Modo::Hotel, "12:00", "101", Currency::FromString("80"), &reservada);
    EXPECT_TRUE(r.Confirmado);
    EXPECT_EQ(r.Valor, Currency::FromString("95"));
    EXPECT_EQ(reservada, Currency());  // used once
    // Dates are compared as one number, so 1 March 2024 would be 20240301. This leaves out the
    // time of day that the expected exit may carry. Without a reservation the exit is tomorrow.
    int a = 0, m = 0, d = 0, a2 = 0, m2 = 0, d2 = 0;
    sys::DecodeDate(r.PrevSaida, a, m, d);
    sys::DecodeDate(sys::Date() + 1, a2, m2, d2);
    EXPECT_EQ(a * 10000 + m * 100 + d, a2 * 10000 + m2 * 100 + d2);
}

// F7's consult of a hotel: the closed room's closing reprinted from the
// list's pop-up item or "Imprimir"; an open room is refused. A user outside
// a super group does not see what the stays were worth.
TEST_F(JanelasHotel, ConsultaReimprimeOFechamentoSoDoQuartoFechado) {
    TDMHotel hotel(dm);
    // The consult prints through this shared pointer. It points to a local object, so it is set
    // back to null at the end of the test, before that object is destroyed.
    DMHotel() = &hotel;
    std::vector<std::string> relatorios;
    hotel.Visualiza = [&](const platform::report::PreparedReport& p) { relatorios.push_back(TextoDoRelatorio(p)); };
    mesas::TServicoMesas s(tdb.Db(), {1, 1, 1});
    const int fechada = s.AbreConta(101, 1, {}, std::nullopt, "N");
    Sql("UPDATE CONTA_CLIENTE SET STATUS = 1, TOTAL = 250, TOTAL_DIARIA = 200, DIARIAS_CALC = 2, DATA_FECHAMENTO = CURRENT_DATE, "
        "HORA_FECHAMENTO = CURRENT_TIME WHERE CODIGO = " + std::to_string(fechada));
    s.AbreConta(101, 1, {}, std::nullopt, "N");
    // Takes the super group from user 1, the user of the session, so that the label with the total
    // is hidden.
    Sql("UPDATE GRUPO_USUARIO SET SUPER_GRUPO = 'N' WHERE COD_GRUPO = (SELECT COD_GRUPO FROM USUARIO WHERE COD_USU = 1)");
    TFrmConsMesasAbertas c(nullptr, s, mesas::Modo::Hotel);
    c.Show();
    ProcessEvents();
    EXPECT_EQ(c.Caption(), "Consulta de quartos abertos");
    EXPECT_FALSE(c.lblTotal->Visible());
    // Both are dereferenced below, so a missing one has to end the test here.
    ASSERT_TRUE(c.I1 && c.btnImprimir);
    EXPECT_EQ(c.I1->Caption(), "Imprimir 2º Via do Fechamento");
    // State 0 lists the open accounts and state 1 the closed ones. The button follows the state,
    // while the pop-up item stays clickable and has to refuse by itself.
    c.BtnAbertasClick(0);
    EXPECT_FALSE(c.btnImprimir->Enabled());
    ASSERT_EQ(c.DBGrid1->RowCount(), 2);
    // The refusal is a real dialog, so a handler has to close it; the report list must still be
    // empty afterwards.
    OnNextModal([](ui::Form& f) {
        auto& d = dynamic_cast<common::TfrmDialog&>(f);
        EXPECT_EQ(d.Men->Caption(), "Impressão da 2º via apenas para os quartos que foram fechados!");
        d.Close();
    });
    c.I1->Click();
    EXPECT_TRUE(relatorios.empty());
    c.BtnAbertasClick(1);
    EXPECT_TRUE(c.btnImprimir->Enabled());
    ASSERT_EQ(c.DBGrid1->RowCount(), 2);
    EXPECT_EQ(c.lblValorDiaria->Caption(), "Valor Diária: 200,00");
    c.btnImprimir->Click();
    ASSERT_EQ(relatorios.size(), 1u);
    EXPECT_NE(relatorios[0].find("000101"), std::string::npos) << relatorios[0];
    c.Close();
    DMHotel() = nullptr;
}

// A stay reserved with its own rate and an advance, checked in at the table
// screen, charged at the minibar, closed with a discount and sold: the sale
// carries the daily rate and the minibar, the checkout takes the advance and
// the discount, and what is left to pay is the closing's "Total à Pagar".
TEST_F(JanelasHotel, EstadiaReservadaFechadaEVendidaPorInteiro) {
    // The sale and checkout need demo data of their own on top of what SetUp loads.
    GravaDadosDemoVenda(tdb.Db());
    checkout::GravaDadosDemoFechamento(tdb.Db());
    mesas::TServicoMesas s(tdb.Db(), {1, 1, 1});
    mesas::TServicoMesas::Reserva r;
    r.quarto = 101;
    r.nome = "ANA";
    r.entrada = sys::Now() - 0.1;
    r.saida = sys::Date() + 1.5;
    r.adultos = 1;
    r.adiantamento = Currency::FromString("50");
    // The reservation's own rate. It must reach the sale in place of the price of the room's
    // product.
    r.valorQuarto = Currency::FromString("150");
    s.Reserva_(r);
    TDMHotel hotel(dm);
    DMHotel() = &hotel;
    std::string relatorio;
    hotel.Visualiza = [&](const platform::report::PreparedReport& p) { relatorio = TextoDoRelatorio(p); };
    TFrmMesas f(nullptr, dm, ecf, &rel);
    Prepara(f);
    fiscal::nfe::TOrviNFe nfce;
    // Built from dm, ecf and nfce, so nfce is declared before it and outlives it.
    TProcedimentosFiscais fiscal{dm, ecf, nfce};
    // Filled inside the sales and checkout windows, which are gone by the time the checks at the
    // end run.
    Currency vendido, desconto, pago, falta;
    std::string cupom;
    // Here the sales window is really opened, as finalizing the closing would do. The account is
    // linked before the window is shown with the tag, and the totals are read after its events
    // have run.
    f.AbreVendas = [&](int t) {
        TFrmVendasCaixa v(nullptr, dm, ecf, fiscal);
        // Answers that the cash register is open, so the sale can start without the opening
        // procedure.
        v.Venda_.AbrirCaixaSeFechado = [] { return true; };
        v.Aviso = [this](const std::string& x) { avisos.push_back(x); };
        LigaContaDaMesa(v.Venda_, dm);
        v.SetTag(t);
        v.Show();
        ProcessEvents();
        vendido = Venda().TotalVenda;
        cupom = v.MemoItens->Text();
        // The checkout as F5 opens it.
        OnNextModal([&](ui::Form& form) {
            auto& c = dynamic_cast<fechamento::TFrmFechaVenda&>(form);
            // Discount and payment are read as the checkout opens, before anything is typed, so
            // they can only have come from the room's closing.
            desconto = Venda().DescontoVenda;
            pago = Venda().TotalPagoVenda;
            falta = c.Fechamento.FaltaExibida();
            // With this callback cleared, closing the checkout does not cancel the sale from
            // within. The test cancels it itself once the checkout has returned.
            c.Fechamento.CancelaTudo = nullptr;
            form.Close();
        });
        Focus(*v.EdtCodBarra);
        PressKey(ui::VK_F5);
        ProcessEvents();
        v.Venda_.CancelaTudo(false);
        v.Hide();
    };
    f.Show();
    ProcessEvents();
    // Check-in of the reservation, the guests window closed as it is.
    OnNextModal([](ui::Form& form) {
        auto& v = dynamic_cast<TfrmVerificaQuarto&>(form);
        // Taking up a reservation asks for a confirmation in the window's own Pergunta, which
        // Prepara does not replace, as it covers the table screen only.
        v.Pergunta = [](const std::string&, const std::string&) { return true; };
        v.btnConfirma->Click();
    });
    OnNextModal([](ui::Form& form) { form.Close(); });
    Focus(*f.EdtMesa);
    Type("101");
    PressKey(ui::VK_RETURN);
    ProcessEvents();
    const int conta = f.CodContaAtual;
    ASSERT_GT(conta, 0);
    mesas::Pedido pedido;
    // Two units at 4,99 make the 9,98 of consumption. The screen reads the account again
    // afterwards because the service wrote it.
    f.Servico.LancaItem(conta, {2702, 1, Currency::FromString("2"), Currency::FromString("4,99"), ""}, pedido);
    f.BuscaItens();
    std::string totalPagar;
    OnNextModal([&](ui::Form& form) {
        auto& h = dynamic_cast<TfrmFechamentoHotel&>(form);
        // One day at 150,00 plus 9,98 is 159,98, the amount sold. Less the discount of 10,00 and
        // the advance of 50,00 it leaves 99,98, which the closing, the report and the checkout
        // must all show.
        h.edtDesconto->SetText("10,00");
        h.Atualizadesconto();
        totalPagar = h.lblTotalPagar->Caption();
        Focus(*h.edtCortesia);
        // F5 previews the closing and F6 finalizes it, which leads to the sales window above.
        PressKey(ui::VK_F5);
        PressKey(ui::VK_F6);
    });
    Focus(*f.EdtMesa);
    PressKey(ui::VK_F5);
    ProcessEvents();
    EXPECT_EQ(totalPagar, "Total à Pagar: R$ 99,98");
    // One date: no extra rate for an early entry or a late exit, printed so.
    for (const char* linha : {"ENT. ANT..: NÃO", "S. DEPOIS.: NÃO", "99,98"})
        EXPECT_NE(relatorio.find(linha), std::string::npos) << linha << "\n" << relatorio;
    EXPECT_EQ(vendido, Currency::FromString("159,98")) << cupom;
    EXPECT_NE(cupom.find("150,00"), std::string::npos) << cupom;
    EXPECT_EQ(desconto, Currency::FromString("10"));
    EXPECT_EQ(pago, Currency::FromString("50"));
    EXPECT_EQ(falta, Currency::FromString("99,98"));
    EXPECT_EQ(Venda().DescontoHotel, Currency());  // handed once
    EXPECT_TRUE(avisos.empty()) << avisos.front();
    f.Hide();
    DMHotel() = nullptr;
}

// A room without a daily-rate product could not be billed: it is refused at
// the booking (service and window, with the reason), at the check-in of a
// walk-in guest or of a reservation without its own product, and at the
// closing of a stay opened before; a personalised product makes it billable.
TEST_F(JanelasHotel, QuartoSemProdutoDeDiariaRecusadoComOMotivo) {
    // Takes away the product that bills the daily rate, the condition under which the booking, the
    // check-in and the closing are refused below.
    Sql("UPDATE MESAS_ADICIONAIS SET COD_PRO = NULL WHERE COD = 101");
    // The reason is built by the same function the program uses, so the test checks that the
    // reason reaches the user and not how it is worded.
    const std::string motivo = mesas::ErroQuartoSemDiaria("000101");
    mesas::TServicoMesas s(tdb.Db(), {1, 1, 1});
    mesas::TServicoMesas::Reserva r;
    r.quarto = 101;
    r.nome = "SEM PRODUTO";
    r.entrada = sys::Date() + 5;
    r.saida = sys::Date() + 6;
    // The try block is used in place of EXPECT_THROW because the text of the error is compared
    // too.
    try {
        s.Reserva_(r);
        ADD_FAILURE() << "booked a room that cannot be billed";
    } catch (const mesas::ErroMesas& e) {
        EXPECT_EQ(e.what(), motivo);
    }
    // The same reservation with a product of its own is accepted. It starts in five days, so it
    // does not show up in the check-in window further down.
    r.codProd = 2703;
    EXPECT_GT(s.Reserva_(r), 0);
    // A reservation without a product made before: its check-in is refused.
    Sql("INSERT INTO HOTEL_RESERVAS (COD_EMP, COD, DESCRICAO, NOME_RESERVA, COD_USU, DT_ENTRADA, DT_SAIDA, STATUS) "
        "VALUES (1, 101, '000101', 'ANTIGA', 1, CURRENT_TIMESTAMP - 1, CURRENT_TIMESTAMP + 1, 0)");
    const int antiga = static_cast<int>(Int("SELECT COD_RESERVA FROM HOTEL_RESERVAS WHERE NOME_RESERVA = 'ANTIGA'"));
    EXPECT_THROW(s.CheckIn(antiga), mesas::ErroMesas);
    // A refused check-in must leave the reservation booked.
    EXPECT_EQ(Int("SELECT STATUS FROM HOTEL_RESERVAS WHERE COD_RESERVA = " + std::to_string(antiga)), 0);

    TFrmMesas f(nullptr, dm, ecf, &rel);
    Prepara(f);
    f.Show();
    ProcessEvents();
    // The check-in window: neither the old reservation nor a walk-in guest.
    std::vector<std::string> recusas;
    OnNextModal([&](ui::Form& form) {
        auto& v = dynamic_cast<TfrmVerificaQuarto&>(form);
        v.Aviso = [&](const std::string& t, const std::string&, const std::string&) { recusas.push_back(t); };
        ASSERT_EQ(v.grdReservas->RowCount(), 2);
        v.btnConfirmaClick();
        EXPECT_EQ(v.ModalResult(), ui::mrNone);
        // The filter empties the list, which turns the next confirmation into the check-in of a
        // walk-in guest. The first one was for the old reservation, so both ways are refused with
        // the same reason.
        v.edtLocaliza->SetText("NINGUEM");  // no reservation listed: a walk-in guest
        v.btnConfirmaClick();
        EXPECT_EQ(v.ModalResult(), ui::mrNone);
        v.btnCancela->Click();
    });
    Focus(*f.EdtMesa);
    Type("101");
    PressKey(ui::VK_RETURN);
    ProcessEvents();
    EXPECT_EQ(recusas, (std::vector<std::string>{motivo, motivo}));
    EXPECT_EQ(Int("SELECT COUNT(*) FROM CONTA_CLIENTE"), 0);

    // The reservations window gives the reason with its message.
    std::vector<std::string> avisosR;
    OnNextModal([&](ui::Form& form) {
        auto& w = dynamic_cast<TfrmReservas&>(form);
        w.Aviso = [&](const std::string& t, const std::string&, const std::string&) { avisosR.push_back(t); };
        w.cxPageControl1->SetActivePageIndex(1);
        ProcessEvents();
        // Days +10 to +11 are clear of the booking made above for days +5 to +6, so the room is
        // listed as free and the refusal can only be about its product.
        w.edtEntrada->SetDate(sys::Date() + 10);
        w.edtSaida->SetDate(sys::Date() + 11);
        w.btnVerifica->Click();
        // The room is chosen by its number; the label checked next proves that it was found and
        // selected.
        for (int i = 1; i < w.grdQuartos->RowCount(); ++i)
            if (w.grdQuartos->Cells(0, i) == "000101") w.grdQuartos->SetRow(i);
        ASSERT_EQ(w.lblQuarto->Caption(), "Quarto Selecionado: 000101");
        w.edtNome->SetText("NOVA");
        w.btnGravaReserva->Click();
        PressKey(ui::VK_ESCAPE);
    });
    Focus(*f.EdtMesa);
    PressKey('R', ui::ssCtrl);
    ProcessEvents();
    // The reason stands on a second line under the general message, and no row was stored.
    EXPECT_EQ(avisosR, std::vector<std::string>{"Houve um erro ao gravar reserva!\n" + motivo});
    EXPECT_EQ(Int("SELECT COUNT(*) FROM HOTEL_RESERVAS WHERE NOME_RESERVA = 'NOVA'"), 0);

    // A stay opened before is not finalized: its rates would not be sold.
    const int conta = s.AbreConta(101, std::nullopt, {}, std::nullopt, "N");
    // The account has a rate but the room still has no product to sell it under, the case the
    // closing has to catch.
    Sql("UPDATE CONTA_CLIENTE SET VALOR_DIARIA = 150 WHERE CODIGO = " + std::to_string(conta));
    std::vector<int> vendas;
    f.AbreVendas = [&](int t) { vendas.push_back(t); };
    Focus(*f.EdtMesa);
    Type("101");
    PressKey(ui::VK_RETURN);
    ProcessEvents();
    // The room already has an open account, so typing its number goes straight to it and no
    // availability window is expected.
    ASSERT_EQ(f.CodContaAtual, conta);
    std::vector<std::string> erros;
    OnNextModal([&](ui::Form& form) {
        auto& h = dynamic_cast<TfrmFechamentoHotel&>(form);
        h.Aviso = [&](const std::string& t, const std::string&, const std::string&) { erros.push_back(t); };
        // Finalizing is refused and the window stays open, so it has to be left by the exit
        // button. The account must end up without a daily-rate item and no sale may follow.
        h.btnFinalizarClick();
        EXPECT_EQ(h.ModalResult(), ui::mrNone);
        h.btnSairClick();
    });
    Focus(*f.EdtMesa);
    PressKey(ui::VK_F5);
    ProcessEvents();
    EXPECT_EQ(erros, std::vector<std::string>{"Erro ao finalizar o fechamento: " + motivo});
    EXPECT_TRUE(vendas.empty());
    EXPECT_EQ(Int("SELECT COUNT(*) FROM ITENS_CONTA_CLIENTE WHERE CODIGO = " + std::to_string(conta)), 0);
    f.Hide();
}

// "Verificar Disponibilidade" keeps the room the user chose, and
// "Confirmar Reserva" books that room; a chosen room no longer free leaves
// none chosen, and confirming then is refused instead of booking another.
TEST_F(JanelasHotel, ReservaGravaOQuartoEscolhidoMesmoAposVerificar) {
    mesas::TServicoMesas s(tdb.Db(), {1, 1, 1});
    s.CriaMesas(102, 102, false);
    // Without a product the new room could not be booked, as a room needs something to bill its
    // daily rate.
    Sql("UPDATE MESAS_ADICIONAIS SET COD_PRO = 2704 WHERE COD = 102");
    TFrmMesas f(nullptr, dm, ecf, &rel);
    Prepara(f);
    f.Show();
    ProcessEvents();
    std::vector<std::string> avisosR;
    OnNextModal([&](ui::Form& form) {
        auto& w = dynamic_cast<TfrmReservas&>(form);
        w.Aviso = [&](const std::string& t, const std::string&, const std::string&) { avisosR.push_back(t); };
        w.cxPageControl1->SetActivePageIndex(1);
        ProcessEvents();
        // Gives the row of a room or 0 when it is not listed. It is called anew each time, because
        // checking the availability can move a room to another row.
        auto linha = [&w](const char* q) {
            for (int i = 1; i < w.grdQuartos->RowCount(); ++i)
                if (w.grdQuartos->Cells(0, i) == q) return i;
            return 0;
        };
        // Room 102 must not be in the first row. Otherwise a window that falls back to the first
        // room after checking would pass this test by chance.
        ASSERT_GT(linha("000102"), 1);
        w.edtEntrada->SetDate(sys::Date() + 10);
        w.edtSaida->SetDate(sys::Date() + 12);
        w.grdQuartos->SetRow(linha("000102"));
        // Checking fills the list again for the new days. The chosen room has to be selected again
        // by its number, which the row and the label confirm.
        w.btnVerifica->Click();
        EXPECT_EQ(w.grdQuartos->Row(), linha("000102"));
        EXPECT_EQ(w.lblQuarto->Caption(), "Quarto Selecionado: 000102");
        w.edtNome->SetText("ESCOLHIDO");
        w.btnGravaReserva->Click();
        // Now 102 is booked on those days: chosen again, then checked, it is gone.
        w.edtEntrada->SetDate(sys::Date() + 10);
        w.edtSaida->SetDate(sys::Date() + 12);
        w.btnVerifica->Click();
        EXPECT_EQ(linha("000102"), 0);
        // Days +20 to +21 are free, so room 102 is listed and can be chosen again.
        w.edtEntrada->SetDate(sys::Date() + 20);
        w.edtSaida->SetDate(sys::Date() + 21);
        w.btnVerifica->Click();
        w.grdQuartos->SetRow(linha("000102"));
        // Days +11 to +13 overlap the booking of days +10 to +12. The chosen room drops out, the
        // label is left without a number, and no other room takes its place.
        w.edtEntrada->SetDate(sys::Date() + 11);
        w.edtSaida->SetDate(sys::Date() + 13);
        w.btnVerifica->Click();
        EXPECT_EQ(w.lblQuarto->Caption(), "Quarto Selecionado: ");
        w.edtNome->SetText("OUTRO");
        // Confirming with no room chosen has to be refused. Room 101 is free on these days, so
        // booking it by mistake would be possible, and the later count proves that it did not
        // happen.
        w.btnGravaReserva->Click();
        PressKey(ui::VK_ESCAPE);
    });
    Focus(*f.EdtMesa);
    PressKey('R', ui::ssCtrl);
    ProcessEvents();
    EXPECT_EQ(pdb::QueryString(tdb.Db(), "SELECT DESCRICAO FROM HOTEL_RESERVAS WHERE NOME_RESERVA = 'ESCOLHIDO'"), "000102");
    EXPECT_EQ(Int("SELECT COUNT(*) FROM HOTEL_RESERVAS WHERE NOME_RESERVA = 'OUTRO'"), 0);
    // Messages in the order of the steps: the booking, the chosen room lost on checking, the
    // confirmation without a room. The check right after the booking adds none, although room 102
    // is missing from that list too.
    EXPECT_EQ(avisosR, (std::vector<std::string>{"Reserva Gravada com sucesso!",
                                                 "O quarto escolhido não está disponível no período: escolha outro quarto.",
                                                 "Nenhum quarto selecionado: escolha o quarto da reserva."}));
    f.Hide();
}

// Enter moves between the transfer window's fields, as through the rest of the program.
TEST_F(JanelasHotel, EnterPassaDeCampoNaTransferencia) {
    mesas::TServicoMesas s(tdb.Db(), {1, 1, 1});
    // The window is opened on its own, without the table screen, and shown without being modal, so
    // the keys can be pressed from the test itself.
    TFrmTransfMesa t(nullptr, s, mesas::Modo::Hotel);
    t.Aviso = [this](const std::string& x, const std::string&, const std::string&) { avisos.push_back(x); };
    t.Show();
    ProcessEvents();
    ASSERT_TRUE(t.EdtOrigem->Focused());
    Type("101");
    PressKey(ui::VK_RETURN);
    ProcessEvents();
    EXPECT_TRUE(t.EdtDestino->Focused());
    Type("102");
    PressKey(ui::VK_RETURN);
    ProcessEvents();
    // From the last field Enter moves on to the OK button and stops there. Both numbers are still
    // in their fields afterwards.
    EXPECT_FALSE(t.EdtDestino->Focused());
    EXPECT_TRUE(t.BtnOK->Focused());
    EXPECT_EQ(t.EdtOrigem->Text(), "101");
    EXPECT_EQ(t.EdtDestino->Text(), "102");
    t.Hide();
}

// The grid's pop-up "Ver hóspedes" (hotel mode only): another room than the
// one shown is asked first and opened, then its guests are shown.
TEST_F(JanelasHotel, VerHospedesSelecionaOQuartoEMostraOsHospedes) {
    mesas::TServicoMesas s(tdb.Db(), {1, 1, 1});
    const int conta = s.AbreConta(101, std::nullopt, Currency(), std::nullopt, "N", Currency());
    TFrmMesas f(nullptr, dm, ecf, &rel);
    Prepara(f);
    std::vector<std::string> perguntas;
    // Set after Prepara, which would otherwise put back the answer that keeps no record of the
    // questions.
    f.Pergunta = [&](const std::string& t, const std::string&) {
        perguntas.push_back(t);
        return true;
    };
    f.Show();
    ProcessEvents();
    EXPECT_TRUE(f.VerHospedes->Visible());
    int linha = 0;
    // The number is searched with its brackets, so that a room such as 1101 would not be taken for
    // 101. Row 0 is the header, and 0 means not found.
    for (int i = 1; i < f.MostraMesas->RowCount(); ++i)
        if (f.MostraMesas->Cells(0, i).find("[101]") != std::string::npos) linha = i;
    ASSERT_GT(linha, 0);
    // This only moves the grid's selection. The room's account is not open yet, which is why the
    // menu item has to ask first.
    f.MostraMesas->SetRow(linha);
    int hospedesDe = 0;
    OnNextModal([&](ui::Form& form) {
        // The account is noted before the window closes, to prove that the guests shown are those
        // of the room just opened.
        hospedesDe = dynamic_cast<TfrmDadosHospedesAcompanhates&>(form).CodigoConta;
        form.Close();
    });
    f.VerHospedes->Click();
    ProcessEvents();
    EXPECT_EQ(perguntas, std::vector<std::string>{"Deseja selecionar o quarto?"});
    EXPECT_EQ(f.CodContaAtual, conta);
    EXPECT_EQ(hospedesDe, conta);
    f.Hide();
}

// F6 on a room runs its conference, which starts with the room closing: left
// without finalizing, nothing is received; without the receipt right nothing opens.
TEST_F(JanelasHotel, F6NoQuartoPassaPeloFechamento) {
    TFrmMesas f(nullptr, dm, ecf, &rel);
    Prepara(f);
    std::vector<int> vendas;
    f.AbreVendas = [&](int tag) { vendas.push_back(tag); };
    f.Show();
    ProcessEvents();
    OnNextModal([](ui::Form& form) { dynamic_cast<TfrmVerificaQuarto&>(form).btnConfirma->Click(); });
    OnNextModal([](ui::Form& form) { form.Close(); });
    Focus(*f.EdtMesa);
    Type("101");
    PressKey(ui::VK_RETURN);
    ProcessEvents();
    ASSERT_GT(f.CodContaAtual, 0);
    mesas::Pedido pedido;
    f.Servico.LancaItem(f.CodContaAtual, {2703, 1, Currency::FromString("1"), Currency::FromString("39,90"), ""}, pedido);
    f.BuscaItens();
    bool fechamento = false;
    OnNextModal([&](ui::Form& form) {
        // The cast to a pointer gives null for another kind of window, so a wrong window shows as
        // false below and is still closed.
        fechamento = dynamic_cast<TfrmFechamentoHotel*>(&form) != nullptr;
        form.Close();
    });
    Focus(*f.EdtMesa);
    PressKey(ui::VK_F6);
    ProcessEvents();
    EXPECT_TRUE(fechamento);
    // Closing the window without finalizing ends the conference too, so the receipt is not opened.
    EXPECT_TRUE(vendas.empty());

    // Takes the right to receive from the operator. No handler is queued for the next F6, since no
    // window is expected to open.
    f.vOperadorCaixa = "N";
    avisos.clear();
    Focus(*f.EdtMesa);
    PressKey(ui::VK_F6);
    ProcessEvents();
    ASSERT_EQ(avisos.size(), 1u);
    // With 0 as the start position rfind matches only at the beginning of the text, so the warning
    // may go on after this sentence.
    EXPECT_EQ(avisos[0].rfind("Você não tem permissão para realizar recebimento.", 0), 0u) << avisos[0];
    EXPECT_TRUE(vendas.empty());
    f.Hide();
}

}  // namespace
}  // namespace pos
