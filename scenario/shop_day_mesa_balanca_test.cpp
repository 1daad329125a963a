// The table screen on a fresh demo station: its first start offers to copy
// the NFC-e XML the station lacks, and a price label of the checkout scale
// typed in the product field posts the weight the price stands for.

#include "scenario/harness.h"

#include <gtest/gtest.h>

#include <map>
#include <regex>
#include <string>

namespace scenario {
namespace {

// Steps the tree cannot pass yet, each with what was seen; none at present.
const std::map<std::string, std::string> kAindaNaoMesaBalanca = {};

TEST_F(ShopDay, MesaComEtiquetaDeBalanca) {
    Station& st = *station_;
    Steps steps(kAindaNaoMesaBalanca, {&pdv});
    // The demo reads price labels with a five-digit product code; the can of soda's price.
    const Rows balanca = Sql(st, "SELECT TAMANHO_CODIGO_BALANCA, PRECO_PESO_BALANCA FROM PARAMETROS WHERE COD_EMP = 1");
    ASSERT_EQ(balanca.size(), 1u);
    ASSERT_EQ(balanca[0][0], "5") << "the demo's label code length";
    ASSERT_EQ(balanca[0][1], "0") << "the demo's labels carry the price";
    // 2 + product 02702 + 0 + price 011,97 (three cans at 3,99) + check digit.
    const std::string etiqueta = Ean13("202702001197");
    std::string conta;

    steps.Run("mesa: a tela de mesas pelo menu", [&] {
        AbreAtendimento(st, pdv, "Atendimento Mesas");
    });
    steps.Run("mesa: etiqueta de preço no produto dá a quantidade", [&] {
        pdv->Click("EdtMesa");
        pdv->Keys("2{Enter}");
        const std::string m = Junta(Mensagens(*pdv, R"(EdtCodigo: \d+)", "the table's account"));
        Expect(m.find("Iniciar o Atendimento da Mesa?") != std::string::npos, "the question to open table 2:\n" + m);
        std::smatch c;
        const std::string tela = pdv->Text();
        if (std::regex_search(tela, c, std::regex(R"(EdtCodigo: (\d+))"))) conta = c[1];
        Expect(!conta.empty(), "the account's code");
        pdv->Click("EdtCodPro");
        pdv->Keys(etiqueta + "{Enter}");
        Espera(*pdv, "EdtNomePro: REFRIGERANTE COLA LATA 350ML", "the label's product");
        Espera(*pdv, "EdtQuant: 3,000", "the quantity the label's price stands for");
        pdv->Keys("{Enter}");
        Espera(*pdv, R"(EdtTotal: 11,97)", "the account's total");
        const Rows item = Sql(st, "SELECT COD_PRO, QUANT, VALOR FROM ITENS_CONTA_CLIENTE WHERE CODIGO = " + conta);
        Expect(item.size() == 1 && item[0][0] == "2702" && Db(item[0][1]) == 3 && Db(item[0][2]) == 3.99,
               "one item of three cans at 3,99");
        pdv->Shot("mesa-balanca-01");
        pdv->Keys("{F4}");
        const std::string erros = Junta(Mensagens(*pdv, R"(EdtCodigo:\s*(\[focus\])?\n)", "the screen cleared by F4"));
        Expect(erros.empty(), "the order closed without a message:\n" + erros);
    });
}

}  // namespace
}  // namespace scenario
