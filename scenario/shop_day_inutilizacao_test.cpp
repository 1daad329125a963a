// The voiding of an NFC-e number at the point of sale's NFC-e manager: a
// placeholder sale made for the number ("Gerar Venda pra Inutilização"),
// then its number voided at the tax-service simulator.

#include "scenario/harness.h"

#include <platform/sys/datetime.h>

#include <gtest/gtest.h>

#include <map>
#include <regex>
#include <string>

namespace scenario {
namespace {

const std::map<std::string, std::string> kAindaNaoInutilizacao = {};

const char* kGerenciador = R"(^window [^\n]*\| TfrmGerenciador[^\n]*\[active\])";

TEST_F(ShopDay, InutilizacaoDeNumero) {
    Station& st = *station_;
    Steps steps(kAindaNaoInutilizacao, {&pdv});
    // A number of the register's series that no sale of the demo has.
    const std::string serie = "1", numero = "90";
    const Rows cnpj = Sql(st, "SELECT CNPJ_EMP FROM EMPRESA WHERE COD_EMP = 1");
    Expect(Sql(st, "SELECT COUNT(*) FROM VENDAS WHERE NFCE_NUM = 90 AND NFCE_SERIE = 1")[0][0] == "0", "number 90 free");

    steps.Run("inutilização: o gerenciador de NFC-e", [&] {
        EntraNoPdv(st, pdv);
        Espera(*pdv, "Caixa ainda não foi aberto, deseja abrir o caixa\\?", "the question to open the register");
        pdv->Click("Nao");
        Espera(*pdv, R"(^window [^\n]*\| TFrmPadraoPafECf[^\n]*\[active\])", "the main window");
        PeloMenuMovimentos(*pdv, "Gerenciamento de NFCe", kGerenciador, "the NFC-e manager");
    });
    steps.Run("inutilização: venda gerada para o número", [&] {
        GeraVendaParaInutilizacao(*pdv, serie, numero);
        pdv->Shot("inutilizacao-01-venda-gerada");
    });
    steps.Run("inutilização: número inutilizado no simulador", [&] {
        pdv->Click("btnInutilizar");
        const std::string m = Junta(Mensagens(*pdv, kGerenciador, "the manager after the voiding", kJanela, "Numeração Iutilizada"));
        Expect(m.find("Erro") == std::string::npos, "the voiding accepted:\n" + m);
        pdv->Shot("inutilizacao-02-inutilizada");
        pdv->Click("Fechar o Gerenciador");
        Espera(*pdv, R"(^window [^\n]*\| TFrmPadraoPafECf[^\n]*\[active\])", "the main window again");
        Expect(pdv->Stop(), "the point of sale ends on SIGTERM");
    });
    steps.Run("inutilização: a venda marcada e a resposta guardada", [&] {
        if (pdv && pdv->Running()) pdv->Stop();
        const Rows v = Sql(st, "SELECT INUTILIZADA, TRIM(CHAVE_NFCE), DATAINUTILIZACAO FROM VENDAS "
                               "WHERE NFCE_NUM = 90 AND NFCE_SERIE = 1");
        Expect(v.size() == 1, "one sale for number 90");
        Expect(v[0][0] == "1" && !v[0][2].empty(), "the sale voided, with its time");
        // The voiding's identifier: state, year, CNPJ, model, series and the range.
        std::string digitos;
        for (char c : cnpj.empty() ? std::string() : cnpj[0][0])
            if (c >= '0' && c <= '9') digitos += c;
        // The year is the state's (São Paulo, UTC-3): still last year's at 01:30 UTC on 1 January.
        const platform::sys::TDateTime agora = platform::sys::Now();
        const int ano = platform::sys::YearOf(agora + (-180 - platform::sys::LocalUtcOffsetMinutes(agora)) / 1440.0);
        const std::string aa = std::to_string(ano % 100 / 10) + std::to_string(ano % 10);
        Expect(std::regex_match(v[0][1], std::regex("35" + aa + digitos + "65001000000090000000090")),
               "the voiding's identifier as the key, of the state's year " + aa + ": " + v[0][1]);
        Expect(!FindFiles(st.Data(), v[0][1] + R"(.*\.xml$)").empty(), "the voiding's answer file below " + st.Data());
    });
    if (pdv) pdv->Stop();
}

}  // namespace
}  // namespace scenario
