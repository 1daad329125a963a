// A room closing on a fresh demo station in HOTEL mode, through the real
// point of sale: a discount typed in the closing stays on the stay when the
// window is left with the Esc key and comes back at the next closing; the
// button "[ESC] Sair" puts it back to zero.

#include "scenario/harness.h"

#include <gtest/gtest.h>

#include <map>
#include <regex>
#include <string>

namespace scenario {
namespace {

// Steps the tree cannot pass yet, each with what was seen; none at present.
const std::map<std::string, std::string> kAindaNaoHotelDesconto = {};

const char* kQuartos = R"(\| TFrmMesas[^\n]*\[active\])";
const char* kFechamento = R"(\| TfrmFechamentoHotel[^\n]*\[active\])";

TEST_F(ShopDay, HotelDescontoDoFechamentoEscESair) {
    Station& st = *station_;
    Steps steps(kAindaNaoHotelDesconto, {&pdv});
    std::string conta;
    auto desconto = [&] { return Sql(st, "SELECT CAST(COALESCE(DESCONTO, 0) * 100 AS INTEGER) FROM CONTA_CLIENTE WHERE CODIGO = " + conta); };

    steps.Run("hotel-desconto: a loja em modo hotel", [&] {
        Excecao(st, "hotel-modo",
                "UPDATE PARAMETROS SET REST_TIPO = 'HOTEL', REST_LIMITECONSUMO = 'N', REST_HORA_ENTRA = '00:00', "
                "REST_HORA_SAI = '23:59' WHERE COD_EMP = 1");
    });
    steps.Run("hotel-desconto: um hóspede sem reserva no quarto 101", [&] {
        AbreAtendimento(st, pdv, "Atendimento Quartos");
        std::string t;
        pdv->Click("EdtMesa");
        pdv->Keys("101{Enter}");
        Mensagens(*pdv, R"(\| TfrmVerificaQuarto[^\n]*\[active\])", "the check-in window");
        pdv->Keys("{F5}");  // no reservation listed: a guest without one
        Mensagens(*pdv, R"(\| TfrmDadosHospedesAcompanhates[^\n]*\[active\])", "the guests window");
        pdv->Keys("{Esc}");
        if (pdv->Wait("Iniciar o Atendimento do Quarto\\?", 3000, &t)) pdv->Click("Não");
        Espera(*pdv, R"(EdtCodigo: \d+)", "the room's account");
        std::smatch c;
        const std::string tela = pdv->Text();
        if (std::regex_search(tela, c, std::regex(R"(EdtCodigo: (\d+))"))) conta = c[1];
        Expect(!conta.empty(), "the account's code");
    });
    steps.Run("hotel-desconto: desconto digitado e a tecla Esc o mantém", [&] {
        pdv->Click("EdtMesa");
        pdv->Keys("{F5}");
        Mensagens(*pdv, kFechamento, "the room closing");
        pdv->Click("edtDesconto");
        pdv->Keys("{Home}{Shift+End}15{Enter}");
        Espera(*pdv, R"(edtDesconto: 15,00)", "the discount typed");
        pdv->Keys("{Esc}");
        Mensagens(*pdv, kQuartos, "the rooms screen again");
        const Rows d = desconto();
        Expect(!d.empty() && d[0][0] == "1500", "the discount kept on the stay: " + (d.empty() ? std::string("?") : d[0][0]));
    });
    steps.Run("hotel-desconto: o próximo fechamento o mostra e [ESC] Sair o zera", [&] {
        pdv->Click("EdtMesa");
        pdv->Keys("{F5}");
        Mensagens(*pdv, kFechamento, "the room closing");
        Espera(*pdv, R"(edtDesconto: 15,00)", "the stored discount shown");
        pdv->Shot("hotel-desconto-01-fechamento");
        pdv->Click("btnSair");
        Mensagens(*pdv, kQuartos, "the rooms screen again");
        const Rows d = desconto();
        Expect(!d.empty() && d[0][0] == "0", "the discount cleared: " + (d.empty() ? std::string("?") : d[0][0]));
        pdv->Stop();
    });
}

}  // namespace
}  // namespace scenario
