// A payment form's bank account typed on the register's second page: the
// back office's "Formas de Pagamentos" opened from its menu, the form's own
// fields on "Formas Pagamento", Ctrl+Tab to "Contas Corrente", the
// receivables' account typed and checked, F6, and the row in the database
// with that account.

#include "scenario/harness.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace scenario {
namespace {

const std::map<std::string, std::string> kAindaNaoFormasPagamento = {};

TEST_F(ShopDay, RetaguardaFormaDePagamentoComContaNaSegundaAba) {
    Station& st = *station_;
    Steps steps(kAindaNaoFormasPagamento);
    std::unique_ptr<Program> ret;
    steps.SetContext([&] { return !ret ? std::string("(not started)") : ret->Running() ? ret->Text() : ret->Ending(); });

    steps.Run("forma de pagamento: a forma na primeira aba", [&] {
        EntraNaRetaguarda(st, ret);
        ret->Click("Cadastros > Formas de Pagamentos");
        Espera(*ret, R"(\| TFrmCadFormaPagamento[^\n]*\[active\])", "the payment-form register");
        Espera(*ret, R"(EdtDescricao[^\n]*\[focus\])", "the description focused on the first page");
        // Tab into the type list (a click would open its drop-down).
        Digita(*ret, "EdtDescricao", "PIX CENARIO{Tab}");
        ret->Keys("{Home}{Down}{Down}{Down}{Down}{Down}{Down}{Down}{Down}{Down}{Down}{Down}");
        Espera(*ret, "ComboTipo: PIX", "the PIX type chosen");
    });
    steps.Run("forma de pagamento: Ctrl+Tab e a conta do contas a receber", [&] {
        ret->Keys("{Ctrl+Tab}");
        Espera(*ret, R"(EdtConta1[^\n]*\[focus\])", "the receivables' account, focused on the second page");
        ret->Keys("1{Tab}");
        Espera(*ret, "EdtNomeConta1: BANCO DA PRAÇA - CONTA MOVIMENTO", "the account's name");
        ret->Shot("forma-01-contas");
        ret->Keys("{F6}");
        std::string m = Junta(MensagensAgora(*ret));
        Expect(m.empty(), "the payment form saved:\n" + m);
        Espera(*ret, R"(codigo: \d+)", "the payment form's code");
        ret->Keys("{Esc}");
        EsperaSumir(*ret, R"(\| TFrmCadFormaPagamento)", "the payment-form register");
        Expect(ret->Stop(), "the back office ended on SIGTERM");
    });
    steps.Run("forma de pagamento: a conta no banco", [&] {
        if (ret && ret->Running()) ret->Stop();
        const Rows f = Sql(st, "SELECT TIPO, CODIGO_CONTA_CTR, CODIGO_CONTA_VENDAS FROM FORMAS_PAGAMENTO "
                               "WHERE DESCRICAO = 'PIX CENARIO'");
        Expect(f.size() == 1, "one row PIX CENARIO, " + std::to_string(f.size()) + " found");
        Expect(f[0][0] == "PI" && f[0][1] == "1" && f[0][2].empty(),
               "type PI, receivables' account 1, no sales account: " + f[0][0] + "/" + f[0][1] + "/" + f[0][2]);
    });
    if (ret) ret->Stop();
}

}  // namespace
}  // namespace scenario
