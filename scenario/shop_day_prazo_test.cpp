// A sale on term of the back office received in the receipt screen, through
// the real program on a fresh demo station driven by its automation agent:
// the sale to the demo's term customer under the 30-day sale type leaves one
// open instalment, which the receipt screen lists and receives in cash.

#include "scenario/harness.h"
#include "scenario/passos_retaguarda.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <regex>
#include <string>

namespace scenario {
namespace {

// Steps the tree cannot pass yet, each with what was seen; none at present.
const std::map<std::string, std::string> kAindaNaoPrazo = {};

TEST_F(ShopDay, RetaguardaVendaAPrazoRecebida) {
    Station& st = *station_;
    Steps steps(kAindaNaoPrazo, {&ret});
    // The demo's term customer and the 30-day sale type, read before the program holds the database.
    const Rows cli = Sql(st, "SELECT FIRST 1 COD_CLI FROM CLIENTE WHERE TIPO_CREDITO_CLI = 'PR' AND BLOQUEADO_CLI = 'N' "
                             "AND NOME_CLI = 'MARIA APARECIDA DOS SANTOS'");
    const Rows tpv = Sql(st, "SELECT FIRST 1 COD_TPV FROM TIPO_VENDA WHERE QTDPARCELAS_TPV = 1 ORDER BY COD_TPV");
    const std::string cliente = cli.empty() ? "" : cli[0][0], tipo = tpv.empty() ? "" : tpv[0][0];
    std::string venda;

    steps.Run("prazo: entrar", [&] {
        Expect(!cliente.empty() && !tipo.empty(), "the demo's term customer and 30-day sale type");
        EntraNaRetaguarda(st, ret);
    });
    steps.Run("prazo: venda fechada em uma parcela", [&] {
        AbreVendaDaRetaguarda(*ret);
        Digita(*ret, "EdtCodcli", cliente + "{Tab}");
        Espera(*ret, R"(\| TFrmSitCli [^\n]*\[active\])", "the customer's situation");
        ret->Click("BtnOk");
        EsperaSumir(*ret, R"(\| TFrmSitCli)", "the customer's situation");
        Espera(*ret, R"(EdtNomecli: MARIA APARECIDA DOS SANTOS)", "the customer's name");
        Digita(*ret, "EdtCodTPV", tipo + "{Tab}");
        Espera(*ret, R"(EdtNomeTPV: A PRAZO 30 DIAS)", "the sale type's name");
        Digita(*ret, "EdtCodVend", "1{Tab}");
        Espera(*ret, R"(EdtNomeVend: CAIXA)", "the seller's name");
        ret->Click("BtnGravar");
        Espera(*ret, R"(EdtCod: \d+)", "the sale's code");
        std::smatch m;
        const std::string t = ret->Text();
        if (std::regex_search(t, m, std::regex(R"(EdtCod: (\d+))"))) venda = m[1];
        Digita(*ret, "EdtCodPro", "2704{Tab}");
        Espera(*ret, R"(EdtNomePro: AGUA MINERAL)", "the product's name");
        Digita(*ret, "EdtQuant", "5{Tab}");
        ret->Click("BtnGrava");
        Espera(*ret, R"(EdtTotalLiquido: \d+,\d\d)", "the sale's net total");
        ret->Keys("{F12}");
        Espera(*ret, R"(\| TFrmFechaVenda [^\n]*\[active\])", "the sale closing");
        Espera(*ret, R"(DBGridFormas \[\d+\]: A PRAZO \| 11,00)", "the whole amount on the instalment form");
        ret->Click("BtnOk");
        const std::string msg = Junta(MensagensCom(*ret, "Venda atualizada com sucesso."));
        Expect(msg.find("Venda atualizada com sucesso.") != std::string::npos, "the payment recorded:\n" + msg);
        Espera(*ret, R"(DBGridParcelasCTR \[0\*?\]: 1 \| [^\n]*\| 11,00 \|)", "its one instalment");
        ret->Shot("prazo-01-parcela");
        SaiDaVendaDaRetaguarda(*ret);
    });
    steps.Run("prazo: a parcela recebida na tela de recebimento", [&] {
        ret->Click("Financeiro > Contas a Receber > Recebimento");
        Espera(*ret, R"(\| TFrmContasRecRec[^\n]*\[active\])", "the receipt screen");
        // Chosen from the customer look-up, as a cashier who does not know her code does.
        ret->Click("BtnConsCli");
        Espera(*ret, R"(\| TFrmConsCli[^\n]*\[active\])", "the customer look-up");
        Digita(*ret, "EdtCons", "MARIA APARECIDA");
        ret->Click("BtnOk");
        Espera(*ret, R"(DBGrid1 \[0\*?\]: [^\n]*MARIA APARECIDA DOS SANTOS)", "her row in the look-up");
        ret->Click("BtnLocalizar");
        EsperaSumir(*ret, R"(\| TFrmConsCli)", "the customer look-up");
        Espera(*ret, "EdtCodCli: " + cliente + "\\b", "her code");
        Espera(*ret, R"(DBGridARec \[0\*?\]: )", "her open instalment");
        // Her limit of 1.000,00 less the 11,00 open, and her situation, as when her code is typed.
        Espera(*ret, R"(LblSaldoAtual: 989,00)", "her balance against her limit");
        Espera(*ret, R"(LblSituacao: PENDENTE)", "her situation");
        ret->Click("DBGridARec");
        ret->Keys("{Home}");
        ret->Click("BtnSel");
        ret->Click("BtnRec");
        Espera(*ret, R"(\| TFrmRecebimento [^\n]*\[active\])", "the receipt of the instalment");
        ret->Shot("prazo-02-recebimento");
        ret->Click("BtnOk");
        const std::string msg = Junta(MensagensAteSumir(*ret, R"(\| TFrmRecebimento)", "the receipt of the instalment"));
        Expect(msg.find("Confirma o Recebimento?") != std::string::npos && msg.find("rro") == std::string::npos,
               "the receipt confirmed:\n" + msg);
        ret->Click("BtnSair");
        EsperaSumir(*ret, R"(\| TFrmContasRecRec)", "the receipt screen");
    });
    steps.Run("prazo: a parcela da venda paga no banco", [&] {
        Expect(ret->Stop(), "the back office ended on SIGTERM");
        const Rows r = Sql(st, "SELECT COUNT(*), SUM(CASE WHEN DTPAGTO_CTR IS NOT NULL AND VLRPAGO_CTR > 0 THEN 1 ELSE 0 END) "
                               "FROM CONTAS_RECEBER WHERE COD_VENDA = :V", {{"V", venda}});
        Expect(!r.empty() && r[0][0] == "1" && r[0][1] == "1", "the sale's one instalment, received");
    });
    if (ret) ret->Stop();
}

}  // namespace
}  // namespace scenario
