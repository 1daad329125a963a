// A bank posting shared out to a cost centre at the back office: the cost
// centres' register opened once (it lays down the default chart), then the
// posting saved with F6 and its whole value put on one centre, and both rows
// in the database as the statement and the cash-flow reports read them.

#include "scenario/harness.h"
#include "scenario/passos_retaguarda.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace scenario {
namespace {

const std::map<std::string, std::string> kAindaNaoCentroCusto = {};

TEST_F(ShopDay, RetaguardaLancamentoComCentroDeCusto) {
    Station& st = *station_;
    Steps steps(kAindaNaoCentroCusto, {&ret});

    steps.Run("centro de custo: entrada e o plano de centros", [&] {
        EntraNaRetaguarda(st, ret);
        ret->Click("Cadastros > Conta Corrente > Centro de Custo");
        Espera(*ret, R"(\| TFrmCadCentroCusto[^\n]*\[active\])", "the cost centres' register");
        std::string m = Junta(MensagensAgora(*ret));
        Expect(m.find("rro") == std::string::npos, "the default chart laid down:\n" + m);
        ret->Keys("{Esc}");
        EsperaSumir(*ret, R"(\| TFrmCadCentroCusto)", "the cost centres' register");
    });
    steps.Run("centro de custo: o lançamento e o seu rateio", [&] {
        LancaNaContaCorrente(*ret, "250,00", "APLICACAO CENARIO");
        Digita(*ret, "EdtCentro", "801002{Tab}");
        Espera(*ret, "EdtDescCentro: APLICACOES FINANCEIRAS", "the cost centre's name");
        Digita(*ret, "EdtValorCentro", "250,00{Tab}");
        ret->Click("BtnGravaCentro");
        const std::string m = Junta(MensagensAgora(*ret));
        Expect(m.find("rro") == std::string::npos, "the share saved:\n" + m);
        Espera(*ret, R"(DBGridCentros \[0\*?\]: [^\n]*250,00)", "the share in the posting's grid");
        ret->Shot("centro-01-rateio");
        ret->Keys("{Esc}");
        EsperaSumir(*ret, R"(\| TFrmLancCC)", "the bank posting form");
        Expect(ret->Stop(), "the back office ended on SIGTERM");
    });
    steps.Run("centro de custo: o lançamento e a parte do centro no banco", [&] {
        if (ret && ret->Running()) ret->Stop();
        const Rows l = Sql(st, "SELECT FIRST 1 COD_LAN, VALOR_LAN, COD_CONTA FROM LANCAMENTOS_CONTAS_CORRENTE "
                               "WHERE HISTORICO_LAN = 'APLICACAO CENARIO' ORDER BY COD_LAN DESC");
        Expect(l.size() == 1 && Valor(Db(l[0][1])) == "250,00" && l[0][2] == "1", "the posting on account 1");
        const Rows c = Sql(st, "SELECT TRIM(C.CONTA), R.VALOR FROM LANCAMENTOS_CENTRO_CUSTO R JOIN CENTRO_CUSTO C "
                               "ON C.CODIGO = R.COD_CENTRO_CUSTO WHERE R.COD_LAN = :L", {{"L", l[0][0]}});
        Expect(c.size() == 1, "one share of the posting, " + std::to_string(c.size()) + " found");
        Expect(c[0][0] == "801002" && Valor(Db(c[0][1])) == "250,00", "the whole value on 801002: " + c[0][0]);
    });
    if (ret) ret->Stop();
}

}  // namespace
}  // namespace scenario
