// A card sale that does not go through the card client, on a fresh demo
// station whose register has card payments on, through the real point of
// sale: a water paid on CARTAO CREDITO is authorised by the tax-service
// simulator (its NFC-e numbered) and its coupon closed, so the X reading
// counts it as sold, also after the next sale opened its own coupon.

#include "scenario/harness.h"

#include <gtest/gtest.h>

#include <map>
#include <regex>
#include <string>

namespace scenario {
namespace {

// Steps the tree cannot pass yet, each with what was seen; none at present.
const std::map<std::string, std::string> kAindaNaoCartaoSemTef = {};

const char* kPrincipal = R"(\| TFrmPadraoPafECf[^\n]*\[active\])";
const char* kVendas = R"(\| TFrmVendasCaixa[^\n]*\[active\])";

// The amount at the right of the reading's line that begins so.
std::string NaLeitura(const std::string& text, const std::string& inicio) {
    std::smatch m;
    return std::regex_search(text, m, std::regex(Re(inicio) + " *([\\d.]+,\\d\\d)")) ? m[1].str() : std::string();
}

TEST_F(ShopDay, VendaNoCartaoSemTEFComNFCeELeituraX) {
    Station& st = *station_;
    Steps steps(kAindaNaoCartaoSemTef, {&pdv});
    const Rows tef = Sql(st, "SELECT TEF_CAI FROM CAIXA WHERE COD_CAI = 1 AND COD_EMP = 1");
    ASSERT_EQ(tef.at(0).at(0), "S") << "the demo's register has card payments on";
    const std::string antes = Sql(st, "SELECT COALESCE(MAX(COD_VEN), 0) FROM VENDAS").at(0).at(0);
    std::string venda;

    steps.Run("cartao: o caixa aberto e uma água no cupom", [&] {
        AbreOCaixa(st, pdv);
        pdv->Keys(std::string(kAgua) + "{Enter}");
        Espera(*pdv, "EdtTotalVenda: 2,00", "the water on the coupon");
    });
    steps.Run("cartao: pago no CARTAO CREDITO, a venda fecha", [&] {
        pdv->Keys("{F5}");
        Espera(*pdv, kCheckout, "the checkout");
        const std::regex linha("DBGridFormas \\[\\d+\\*\\]: CARTAO CREDITO");
        for (int i = 0; i < 12; ++i) pdv->Keys("{Up}");
        for (int i = 0; i < 20 && !std::regex_search(pdv->Text(), linha); ++i) pdv->Keys("{Down}");
        Expect(std::regex_search(pdv->Text(), linha), "the CARTAO CREDITO row in the grid:\n" + pdv->Text());
        pdv->Keys("2,00{Enter}");
        Espera(*pdv, "edtTotVenda: 0,00", "nothing left to pay (Falta Pag.)");
        pdv->Shot("cartao-01-checkout");
        pdv->Keys("{F5}");
        const std::string m = Junta(Mensagens(*pdv, std::string(kVendas) + "[\\s\\S]*EdtTotalVenda: 0,00",
                                              "the sale screen back, empty", 180000));
        Expect(m.find("CRT") == std::string::npos, "no card-client transaction for a card without it:\n" + m);
        pdv->Shot("cartao-02-apos-venda");
    });
    steps.Run("cartao: a NFC-e autorizada e o pagamento no cartão", [&] {
        const Rows v = Sql(st,
                           "SELECT FIRST 1 COD_VEN, COALESCE(NFCE_NUM, 0), COALESCE(TRIM(NFCE_PROTOCOLO), ''), "
                           "COALESCE(CANCELADA_VEN, 0) FROM VENDAS WHERE TOTAL_VEN = 2 AND COD_VEN > " + antes +
                           " ORDER BY COD_VEN");
        Expect(!v.empty(), "the card sale recorded");
        venda = v[0][0];
        Expect(v[0][1] != "0", "NFCE_NUM of sale " + venda + " set");
        Expect(!v[0][2].empty(), "the NFC-e of sale " + venda + " authorised (its protocol)");
        Expect(v[0][3] == "0", "sale " + venda + " not cancelled");
        const Rows p = Sql(st,
                           "SELECT LIST(F.DESCRICAO || '=' || CAST(P.VALOR AS NUMERIC(18,2)), ';') FROM "
                           "VENDAS_FORMAS_PAGAMENTO P JOIN FORMAS_PAGAMENTO F ON F.CODIGO = P.COD_FORMA WHERE "
                           "P.VALOR > 0 AND P.COD_VENDA = " + venda);
        Expect(p.at(0).at(0) == "CARTAO CREDITO=2.00", "the sale paid on the card: " + p.at(0).at(0));
    });
    steps.Run("cartao: a próxima venda e a leitura X contam a venda como vendida", [&] {
        VendeEmDinheiro(*pdv, kAgua);
        pdv->Keys("{F1}");
        Espera(*pdv, kPrincipal, "the main window");
        const std::string x = LeituraX(*pdv, "cartao-03-leitura-x");
        Expect(NaLeitura(x, "Cancelamentos:") == "0,00", "no coupon cancelled:\n" + x);
        Expect(NaLeitura(x, "Venda Líquida:") == "4,00", "both sales sold:\n" + x);
        const Rows n = Sql(st, "SELECT COUNT(*) FROM VENDAS WHERE TOTAL_VEN = 2 AND COALESCE(NFCE_NUM, 0) > 0 AND "
                               "COALESCE(CANCELADA_VEN, 0) = 0 AND COD_VEN > " + antes);
        Expect(n.at(0).at(0) == "2", "two sales with their NFC-e: " + n.at(0).at(0));
    });
    steps.Run("cartao: o programa termina", [&] { Expect(pdv->Stop(), "the point of sale ends"); });
}

}  // namespace
}  // namespace scenario
