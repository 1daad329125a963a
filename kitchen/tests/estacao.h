/*
 * A test fills the tables, writes the settings with Configura and calls Executa, which runs the
 * program in this same process on the same database file. A polling timer finds the first titled
 * window, hands it to the test's callback and then ends the run, so checks on a live window belong
 * in that callback. The test and the program use separate connections and meet through committed
 * data, which is why the helpers here commit before the other side has to read.
 */
#pragma once
// A kitchen station for the tests: the test database with a restaurant's
// open orders, the settings beside the program, and the program run through
// its real start-up.
#include "kitchen/programa.h"

#include <db/create_database.h>
#include <db/testing/temp_database.h>

#include <platform/db/lookup.h>
#include <platform/db/query.h>
#include <platform/db/transaction.h>
#include <platform/sys/datetime.h>
#include <platform/sys/ini.h>
#include <platform/sys/paths.h>
#include <platform/ui/application.h>
#include <platform/ui/extctrls.h>
#include <platform/ui/testing/uitest.h>

#include <QApplication>
#include <QWidget>

#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

namespace kitchen::testing {

namespace ui = platform::ui;

// The members are protected so that the test bodies, which become subclasses, can call them
// directly.
class Estacao : public ui::testing::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        ::setenv("MV_HOME", pasta_.Path().c_str(), 1);
    }
    // The variable belongs to the whole process, so it is removed again for the tests that follow.
    void TearDown() override {
        ::unsetenv("MV_HOME");
        UiTest::TearDown();
    }
    // The station's kitchen settings on the test database.
    void Configura(int local, const std::vector<std::pair<std::string, std::string>>& outras = {}) {
        ::db::RunDemoScripts(tdb_.Db(), {"demo/0082_cozinha.sql"});
        platform::sys::TIniFile ini(pasta_.File("ConfigCopa_Cozinha.ini"));
        ini.WriteString("DADOS", "BASEDADOS", tdb_.Path());
        ini.WriteString("DADOS", "SERVIDOR", "");
        ini.WriteInteger("CONFIG", "LOCAL_IMPRESSAO", local);
        // Written last, so a pair in outras with the key LOCAL_IMPRESSAO would replace the local
        // given.
        for (const auto& [k, v] : outras) ini.WriteString("CONFIG", k, v);
    }
    // Orders 12 (account 100: two lines here, one for the bar) and 13
    // (account 101), one order not sent, one line delivered, and company
    // 2's line with the same account code and order.
    void Pedidos() {
        Exec("INSERT INTO PRODUTO (COD_PRO, NOME_PRO, TEMPO_PREPARO) VALUES (901, 'X-BURGUER', '00:15:00')");
        Exec("INSERT INTO PRODUTO (COD_PRO, NOME_PRO, TEMPO_PREPARO) VALUES (902, 'SUCO', '00:05:00')");
        // No TEMPO_PREPARO, so this product has a null preparation time.
        Exec("INSERT INTO PRODUTO (COD_PRO, NOME_PRO) VALUES (903, 'CAIPIRINHA')");
        Exec("INSERT INTO REST_LOCAIS_IMP (COD_EMP, COD, DESCRICAO, UTILIZA_MONITOR) VALUES (1, 2, 'COPA', 'SIM')");
        Exec("INSERT INTO PRODUTO_REST_IMP (COD_EMP, COD_PRO, COD_LOCAL) VALUES (1, 901, 1)");
        Exec("INSERT INTO PRODUTO_REST_IMP (COD_EMP, COD_PRO, COD_LOCAL) VALUES (1, 902, 1)");
        Exec("INSERT INTO PRODUTO_REST_IMP (COD_EMP, COD_PRO, COD_LOCAL) VALUES (1, 903, 2)");
        // Company 2 ties the same product to the same location number, so only a filter on COD_EMP
        // keeps its line apart.
        Exec("INSERT INTO PRODUTO_REST_IMP (COD_EMP, COD_PRO, COD_LOCAL) VALUES (2, 901, 1)");
        Exec("INSERT INTO VENDEDOR (COD_VEND, NOME_VEND) VALUES (31, 'ANA')");
        Exec("INSERT INTO MESAS_ADICIONAIS (COD, COD_EMP, DESCRICAO) VALUES (7, 1, '007')");
        // The same table code with another text: a lookup that forgot the company would bring up
        // E2-07.
        Exec("INSERT INTO MESAS_ADICIONAIS (COD, COD_EMP, DESCRICAO) VALUES (7, 2, 'E2-07')");
        for (int conta : {100, 101, 102}) Exec("INSERT INTO CONTA_CLIENTE (CODIGO, CONTA, COD_EMP) VALUES (" + std::to_string(conta) + ", 7, 1)");
        LinhasDosPedidos();
    }
    // The order lines of the orders above.
    void LinhasDosPedidos() {
        // Of these seven lines a grid of company 1 and location 1 shows three: 100/1, 100/2 and
        // 101/1. Each of the others fails one condition: 100/3 the location, 100/4 not delivered,
        // 102/1 the order sent, and the last one the company.
        Linha(1, 100, 1, 901, 12, 1, "SEM CEBOLA");
        Linha(1, 100, 2, 902, 12, 1, "");
        Linha(1, 100, 3, 903, 12, 1, "");
        Linha(1, 100, 4, 901, 12, 1, "", true);
        Linha(1, 101, 1, 901, 13, 1, "");
        Linha(1, 102, 1, 901, 14, 0, "");
        Linha(2, 100, 1, 901, 12, 1, "");
    }
    void Linha(int emp, int codigo, int ordem, int produto, int pedido, int fechado, const std::string& obs,
               bool entregue = false) {
        platform::db::Query q(tdb_.Db());
        q.SetSQL(
            "INSERT INTO COZINHA (COD_EMP, CODIGO, ORDEM, COD_PRO, COD_VEND, QUANT, CANCELADO, OBSERVACAO, PEDIDO_NUMERO,"
            " PEDIDO_DATA_HORA, PEDIDO_FECHADO, PEDIDO_MESA, COZINHA, COPA, HORA_PEDIDO, HORA_ENTREGUE, IMPRESSO)"
            " VALUES (:E, :C, :O, :P, 31, 2, 0, :OBS, :N, CURRENT_TIMESTAMP, :F, '007', 'S', 'S', CURRENT_TIME, :H, 'N')");
        q.ParamByName("E").SetAsInteger(emp);
        q.ParamByName("C").SetAsInteger(codigo);
        q.ParamByName("O").SetAsInteger(ordem);
        q.ParamByName("P").SetAsInteger(produto);
        q.ParamByName("OBS").SetAsString(obs);
        q.ParamByName("N").SetAsInteger(pedido);
        q.ParamByName("F").SetAsInteger(fechado);
        // A null HORA_ENTREGUE is what makes the line open; a delivered one gets the present time
        // of day.
        if (entregue)
            q.ParamByName("H").SetAsDateTime(platform::sys::Time());
        else
            q.ParamByName("H").Clear();
        q.ExecSQL();
        Confirma();
    }
    void Exec(const std::string& sql) {
        platform::db::Query q(tdb_.Db());
        q.SetSQL(sql);
        q.ExecSQL();
        Confirma();
    }
    std::string Valor(const std::string& sql) {
        // Ends the transaction in progress, so the query starts a new one and sees what the
        // program has committed meanwhile.
        Confirma();
        return platform::db::QueryString(tdb_.Db(), sql);
    }
    // Today's order key of an order number.
    static std::string Chave(int pedido) {
        // Eight digits of the date, then the number without padding: order 12 gives the date
        // followed by "12".
        return platform::sys::FormatDateTime("yyyymmdd", platform::sys::Date()) + std::to_string(pedido);
    }
    // Runs the program; `principal` gets its main window once it shows.
    int Executa(std::vector<std::string> args, std::function<void(ui::Form&)> principal = {}) {
        // The previous run ended with Terminate; without this reset a second run in the same test
        // would stop at once.
        ui::detail::ResetTerminated();
        ProcessEvents();  // the last run's quit, still queued, would end this one at once
        Confirma();
        ui::Timer espia(nullptr);
        espia.SetInterval(50);
        espia.OnTimer = [&](ui::Component&) {
            for (QWidget* w : QApplication::topLevelWidgets())
                if (w->isVisible() && !w->windowTitle().isEmpty()) {
                    // Switched off before the callback, which may open a modal window: events go
                    // on there, and the next tick would enter this function again.
                    espia.SetEnabled(false);
                    janela_ = w->windowTitle().toStdString();
                    // A window that is not a ui::Form, or a run without a callback, still leaves
                    // its caption in janela_ and ends the program.
                    if (auto* f = dynamic_cast<ui::Form*>(ui::ControlOf(w)); f && principal) principal(*f);
                    ui::Application::Terminate();
                    return;
                }
        };
        espia.SetEnabled(true);
        // By convention argv[0] is the program's name, so the switches start at 1. args is a copy
        // that lives until the run returns, which keeps the pointers taken from it valid.
        args.insert(args.begin(), "MVVuzuDedovuv");
        std::vector<char*> argv;
        for (auto& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        return kitchen::RunMVVuzuDedovuv(static_cast<int>(args.size()), argv.data());
    }
    void Confirma() {
        auto& t = tdb_.Db().DefaultTransaction();
        if (t.InTransaction()) t.Commit();
    }
    platform::sys::TempFolder pasta_{"cozinha-estacao"};
    ::db::testing::TempDatabase tdb_;
    std::string janela_;  // the caption of the window shown
};

}  // namespace kitchen::testing
