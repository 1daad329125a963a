// A hotel stay on a fresh demo station in HOTEL mode, through the real
// point of sale: a reservation with its own rate and an advance, the check-in
// at the table screen, a minibar item, the room closing and its sale, which
// asks for what the closing shows (the daily rate and the minibar, less the
// advance) and is paid in full.

#include "scenario/harness.h"

#include <platform/util/text.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <regex>
#include <string>

namespace scenario {
namespace {

// Steps the tree cannot pass yet, each with what was seen; none at present.
const std::map<std::string, std::string> kAindaNaoHotel = {};

const char* kTelaQuartos = R"(\| TFrmMesas[^\n]*\[active\])";

// What the control of that name shows in the screen text.
std::string Mostrado(const std::string& text, const std::string& controle) {
    std::smatch m;
    return std::regex_search(text, m, std::regex("\\n  [^\\n:]* " + Re(controle) + ": ([^\\n]*?)( \\[focus\\])?\\n"))
               ? m[1].str()
               : std::string();
}

// Answers the message boxes until the window named by the regex is on top.
void AteAJanela(Program& pdv, const std::string& janela, const std::string& what, std::vector<std::string>& vistas) {
    for (auto& m : Mensagens(pdv, janela, what)) vistas.push_back(std::move(m));
}

TEST_F(ShopDay, HotelEstadiaCobradaPorInteiro) {
    Station& st = *station_;
    Steps steps(kAindaNaoHotel, {&pdv});
    const std::string minibar = "2702";
    double precoMinibar = 0;

    steps.Run("hotel: a loja em modo hotel e a reserva do quarto 101", [&] {
        Excecao(st, "hotel-modo",
                "UPDATE PARAMETROS SET REST_TIPO = 'HOTEL', REST_LIMITECONSUMO = 'N', REST_HORA_ENTRA = '00:00', "
                "REST_HORA_SAI = '23:59' WHERE COD_EMP = 1");
        Excecao(st, "hotel-reserva",
                "INSERT INTO HOTEL_RESERVAS (COD_EMP, COD, DESCRICAO, NOME_RESERVA, COD_USU, NUMERO_ADULTOS, NUMERO_CRIANCAS, "
                "NUMERO_BEBES, OBS, DT_ENTRADA, DT_SAIDA, STATUS, ADIANTAMENTO, VALOR_QUARTO) VALUES (1, 101, '000101', "
                "'HOSPEDE CENARIO', 1, 1, 0, 0, '', CURRENT_TIMESTAMP - 0.1, CURRENT_TIMESTAMP + 1, 0, 50, 150)");
        Expect(Sql(st, "SELECT COUNT(*) FROM HOTEL_RESERVAS WHERE NOME_RESERVA = 'HOSPEDE CENARIO'")[0][0] == "1",
               "the reservation written");
    });
    steps.Run("hotel: entrar e abrir o caixa", [&] {
        EntraNoPdv(st, pdv);
        std::vector<std::string> vistas;
        RespondeAberturaDoCaixa(*pdv, "Sim", 15000);
        ConfirmaAberturaDoCaixa(*pdv);
    });
    std::string conta;
    steps.Run("hotel: check-in da reserva no quarto 101", [&] {
        std::string t;
        // The start may go on to the sale screen; the rooms are on the main window's menu.
        Espera(*pdv, R"(\| TFrmVendasCaixa[^\n]*\[active\]|\| TFrmPadraoPafECf[^\n]*\[active\])", "the sale screen or the main window");
        if (pdv->Wait(R"(\| TFrmVendasCaixa[^\n]*\[active\])", 0, &t)) pdv->Keys("{F1}");
        Espera(*pdv, R"(\| TFrmPadraoPafECf[^\n]*\[active\])", "the main window");
        PeloMenuMovimentos(*pdv, "Atendimento Quartos", kTelaQuartos, "the rooms screen");
        pdv->Click("EdtMesa");
        pdv->Keys("101{Enter}");
        std::vector<std::string> vistas;
        AteAJanela(*pdv, R"(\| TfrmVerificaQuarto[^\n]*\[active\])", "the check-in window", vistas);
        Espera(*pdv, "HOSPEDE CENARIO", "the reservation listed");
        pdv->Shot("hotel-01-checkin");
        pdv->Keys("{F5}");
        AteAJanela(*pdv, R"(\| TfrmDadosHospedesAcompanhates[^\n]*\[active\])", "the guests window", vistas);
        pdv->Keys("{Esc}");
        // The opening question may come a second time (the table screen's own fault): not again.
        if (pdv->Wait("Iniciar o Atendimento do Quarto\\?", 3000, &t)) pdv->Click("Não");
        Espera(*pdv, R"(EdtCodigo: \d+)", "the room's account");
        conta = Mostrado(pdv->Text(), "EdtCodigo");
        Expect(Junta(vistas).find("dar baixa na reserva") != std::string::npos, "the reservation taken up:\n" + Junta(vistas));
        Espera(*pdv, "edtAdiantamento: 50,00", "the reservation's advance on the account");
    });
    steps.Run("hotel: um item do frigobar", [&] {
        pdv->Click("EdtCodPro");
        pdv->Keys(minibar + "{Enter}");
        Espera(*pdv, R"(EdtNomePro: \S)", "the product's name");
        pdv->Keys("{Enter}");
        // The price the account took (the promotion when the product has one).
        Espera(*pdv, R"(EdtTotal: [1-9][\d.]*,\d\d)", "the account's total");
        std::string total = Mostrado(pdv->Text(), "EdtTotal");
        total.erase(std::remove(total.begin(), total.end(), '.'), total.end());
        std::replace(total.begin(), total.end(), ',', '.');
        precoMinibar = Db(total);
    });
    std::string aPagar;
    steps.Run("hotel: fechamento do quarto e a venda do que ele mostra", [&] {
        pdv->Click("EdtMesa");
        pdv->Keys("{F5}");
        std::vector<std::string> vistas;
        AteAJanela(*pdv, R"(\| TfrmFechamentoHotel[^\n]*\[active\])", "the room closing", vistas);
        Espera(*pdv, R"(Total à Pagar: R\$ [\d.]+,\d\d)", "the amount to pay");
        aPagar = Valor(150 + precoMinibar - 50);
        Expect(pdv->Text().find("Total à Pagar: R$ " + aPagar) != std::string::npos, "one daily rate and the minibar less the advance");
        pdv->Shot("hotel-02-fechamento");
        pdv->Keys("{F6}");
        AteAJanela(*pdv, R"(\| TFrmVendasCaixa[^\n]*\[active\])", "the sale screen with the room", vistas);
        Espera(*pdv, "EdtTotalVenda: " + Re(Valor(150 + precoMinibar)), "the daily rate and the minibar on the coupon");
        pdv->Shot("hotel-03-venda");
        pdv->Keys("{F5}");
        Espera(*pdv, R"(\| TFrmFechaVenda[^\n]*\[active\])", "the checkout");
        Espera(*pdv, "edtTotVenda: " + Re(aPagar), "the checkout asking what the closing showed");
        pdv->Shot("hotel-04-checkout");
    });
    steps.Run("hotel: pago em dinheiro, a nota e a conta do quarto fechadas", [&] {
        pdv->Keys("{Enter}");
        Espera(*pdv, "edtTotVenda: 0,00", "nothing left to pay");
        pdv->Keys("{F5}");
        std::vector<std::string> vistas;
        const auto fim = std::chrono::steady_clock::now() + std::chrono::milliseconds(180000);
        std::string t;
        const std::string fechada = R"(\| TFrmVendasCaixa[^\n]*\[active\]|\| TFrmMesas[^\n]*\[active\])";
        const std::string troco = R"(\| TfrmTroco[^\n]*\[active\])";
        for (;;) {
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(fim - std::chrono::steady_clock::now()).count();
            for (auto& m : Mensagens(*pdv, fechada + "|" + troco, "the sale closed", static_cast<int>(std::max<long long>(left, 1))))
                vistas.push_back(std::move(m));
            if (!pdv->Wait(troco, 0, &t)) break;
            pdv->Keys("{Enter}");
            EsperaSumir(*pdv, troco, "the change window");
        }
        pdv->Stop();
        const Rows v = Sql(st, "SELECT FIRST 1 TOTAL_VEN FROM VENDAS WHERE COD_CONTA = " + conta + " ORDER BY COD_VEN DESC");
        Expect(!v.empty(), "the room's sale");
        Expect(std::fabs(Db(v[0][0]) - (150 + precoMinibar)) < 0.005, "the sale's total " + v[0][0]);
        const Rows c = Sql(st, "SELECT STATUS FROM CONTA_CLIENTE WHERE CODIGO = " + conta);
        Expect(!c.empty() && c[0][0] != "0", "the room's account closed");
        // The daily rate under the room's own product, the advance a payment of its own beside the cash paid now.
        const Rows venda = Sql(st, "SELECT FIRST 1 COD_VEN FROM VENDAS WHERE COD_CONTA = " + conta + " ORDER BY COD_VEN DESC");
        const Rows diaria = Sql(st, "SELECT P.NOME_PRO, P.TIPO_PRODUCAO FROM ITENS_VENDA I JOIN PRODUTO P ON P.COD_PRO = "
                                    "I.COD_PRO WHERE I.VALOR = 150 AND I.COD_VEN = " + venda.at(0).at(0));
        Expect(diaria.size() == 1 && diaria[0][1] == "Q", "the daily rate sold as the room's product: " +
                                                                 (diaria.empty() ? std::string("(none)") : diaria[0][0]));
        const Rows pagos = Sql(st, "SELECT LIST(CAST(P.VALOR AS NUMERIC(18,2)), ';') FROM (SELECT * FROM VENDAS_FORMAS_PAGAMENTO "
                                   "ORDER BY VALOR) P JOIN FORMAS_PAGAMENTO F ON F.CODIGO = P.COD_FORMA WHERE F.TIPO = 'DN' "
                                   "AND P.COD_VENDA = " + venda.at(0).at(0));
        Expect(pagos.at(0).at(0) == "50.00;" + platform::util::StringReplace(aPagar, ",", ".", platform::util::rfReplaceAll),
               "the advance and the cash paid now, each its own row: " + pagos.at(0).at(0));
    });
}

}  // namespace
}  // namespace scenario
