// The receipt screen by its keys on a fresh demo station: the demo's overdue
// customer typed and Enter (the list searched, the focus on it), Enter from
// field to field through the dates and boxes to "&OK", the interest of a
// later date, then the code left unchanged: the date back to today and its
// totals with it. A receipt date that cannot be read is refused at the
// settlement's OK and nothing is received.

#include "scenario/harness.h"

#include <platform/sys/datetime.h>

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace scenario {
namespace {

// Steps the tree cannot pass yet, each with what was seen; none at present.
const std::map<std::string, std::string> kAindaNaoRecebimentoTeclas = {};

std::string Dia(int mais, const char* formato) {
    return platform::sys::FormatDateTime(formato, platform::sys::IncDay(platform::sys::Date(), mais));
}

TEST_F(ShopDay, RetaguardaRecebimentoPeloTeclado) {
    Station& st = *station_;
    Steps steps(kAindaNaoRecebimentoTeclas, {&ret});
    const std::string abertas = "SELECT COUNT(*) FROM CONTAS_RECEBER WHERE COD_CLI = 53 AND DTPAGTO_CTR IS NULL";
    steps.Run("recebimento: entrar", [&] { EntraNaRetaguarda(st, ret); });
    steps.Run("recebimento: o cliente, Enter de campo em campo, os juros de outra data", [&] {
        ret->Click("Financeiro > Contas a Receber > Recebimento");
        Espera(*ret, R"(\| TFrmContasRecRec[^\n]*\[active\])", "the receipt screen");
        Digita(*ret, "EdtCodCli", "53{Enter}");
        Espera(*ret, R"(DBGridARec header: [^\n]*\[focus\])", "her list searched, the focus on it");
        Espera(*ret, R"(LblValorLiquido: 305,00)", "today's totals");
        ret->Click("EdtDataJuros");
        ret->Keys("{Home}" + Dia(29, "ddmmyyyy") + "{Enter}");
        Espera(*ret, R"(CheckBox CheckEmp: [^\n]*\[focus\])", "Enter from the date to the box");
        ret->Keys("{Enter}");
        Espera(*ret, R"(CheckBox chkCalcJuros: [^\n]*\[focus\])", "Enter to the next box");
        ret->Keys("{Enter}");
        Espera(*ret, R"(Button BtnOk: OK \[focus\])", "Enter to OK");
        ret->Keys("{Enter}");
        Espera(*ret, R"(LblValorLiquido: 311,00)", "the totals 29 days on (11,00 of interest)");
        ret->Shot("recebimento-teclas-juros");
    });
    steps.Run("recebimento: o código deixado sem mudar, a data e os totais de hoje", [&] {
        ret->Click("EdtCodCli");
        ret->Keys("{Tab}");
        Espera(*ret, "EdtDataJuros: " + Re(Dia(0, "dd/mm/yyyy")), "the interest date back to today");
        Espera(*ret, R"(LblValorLiquido: 305,00)", "and today's totals with it");
    });
    steps.Run("recebimento: a data do recebimento que não se lê", [&] {
        ret->Click("DBGridARec");
        ret->Keys("{Home}");
        ret->Click("BtnSel");
        ret->Click("BtnRec");
        Espera(*ret, R"(\| TFrmRecebimento [^\n]*\[active\])", "the settlement");
        Digita(*ret, "EdtData", "31022027");
        ret->Click("BtnOk");
        const std::string m = Junta(MensagensCom(*ret, "Data Inválida"));
        Expect(m.find("Confirma o Recebimento?") == std::string::npos, "not asked to confirm:\n" + m);
        Espera(*ret, R"(\| TFrmRecebimento [^\n]*\[active\])", "the settlement still open");
        Expect(Sql(st, abertas)[0][0] == "3", "nothing received");
        ret->Keys("{Esc}");
        MensagensAteSumir(*ret, R"(\| TFrmRecebimento)", "the settlement");
        ret->Keys("{Esc}");
        MensagensAteSumir(*ret, R"(\| TFrmContasRecRec)", "the receipt screen");
    });
    if (ret) ret->Stop();
}

}  // namespace
}  // namespace scenario
