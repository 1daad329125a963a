// A product sold with its IMEI on a fresh demo station: Ctrl+M, the code, the
// IMEI typed in its window; the item reaches the coupon and the printer's state,
// and the sale closes in cash with its NFC-e.

#include "scenario/harness.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace scenario {
namespace {

// Steps the tree cannot pass yet, each with what was seen; none at present.
const std::map<std::string, std::string> kAindaNaoImei = {};

TEST_F(ShopDay, VendaComIMEISaiComNFCe) {
    Station& st = *station_;
    Steps steps(kAindaNaoImei, {&pdv});
    const std::string antes = Sql(st, "SELECT COALESCE(MAX(COD_VEN), 0) FROM VENDAS").at(0).at(0);

    steps.Run("imei: Ctrl+M, a água e o IMEI na sua janela", [&] {
        AbreOCaixa(st, pdv);
        pdv->Keys("{Ctrl+M}");
        Espera(*pdv, R"(opValeok)", "the IMEI mark on");
        pdv->Keys(std::string(kAgua) + "{Enter}");
        Espera(*pdv, R"(\| TfrmIMEI[^\n]*\[active\])", "the IMEI window");
        pdv->Keys("356938035643809{Enter}");
        const std::string m = Junta(Mensagens(*pdv, "EdtTotalVenda: 2,00", "the water on the coupon"));
        Expect(m.empty(), "the item sold with no message: " + m);
        EsperaSumir(*pdv, R"(opValeok)", "the IMEI mark off after the item");
        pdv->Shot("imei-01-item");
    });
    steps.Run("imei: a venda fecha em dinheiro com a NFC-e", [&] {
        FechaEmDinheiro(*pdv);
        const Rows v = Sql(st, "SELECT FIRST 1 COALESCE(NFCE_NUM, 0), COALESCE(TRIM(NFCE_PROTOCOLO), ''), "
                               "COALESCE(CANCELADA_VEN, 0) FROM VENDAS WHERE TOTAL_VEN = 2 AND COD_VEN > " + antes +
                               " ORDER BY COD_VEN");
        Expect(!v.empty() && v[0][0] != "0" && !v[0][1].empty() && v[0][2] == "0",
               "the IMEI sale recorded with its authorised NFC-e");
    });
    steps.Run("imei: o programa termina", [&] { Expect(pdv->Stop(), "the point of sale ends"); });
}

}  // namespace
}  // namespace scenario
