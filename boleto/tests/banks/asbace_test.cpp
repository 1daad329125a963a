// The shared ASBACE key of the state banks, through Banestes's layout (the
// one the printer asks for the "Asbace" field) and on its own.
#include <string>

#include <gtest/gtest.h>

#include "boleto/banks/asbace/asbace.h"
#include "boleto/banks/banestes/bancobanestes.h"
#include "harness.h"

namespace boleto {
namespace {

using namespace banks_testing;

TEST(Asbace, KeysWorkedOutByHand) {
    struct Caso {
        const char* base;
        const char* chave;
    };
    const Caso casos[] = {
        // No retry: modulo 10 gives 2, modulo 11 remainder 9 gives 2.
        {"12345678" "00001234567" "4" "021", "1234567800001234567402122"},
        // First remainder 1: the first digit 9 becomes 0 and the second is 6.
        {"10000260" "00001234567" "4" "021", "1000026000001234567402106"},
        // First remainder 1: the first digit 1 becomes 2 and the second is 8.
        {"10000003" "00001234567" "4" "021", "1000000300001234567402128"},
    };
    for (const Caso& c : casos) EXPECT_EQ(asbace::Chave(c.base), c.chave) << c.base;
    EXPECT_THROW(asbace::Chave("123"), EOrviBoleto);
    EXPECT_THROW(asbace::Chave("1234567800001234567A021"), EOrviBoleto);
    EXPECT_EQ(asbace::Agrupada("1234567800001234567402122"), "1234 5678 0000 1234 5674 0212 2");
}

TEST(Asbace, BanestesKeyAndItsGroupedForm) {
    RelogioFixo relogio;
    TOrviBoleto b;
    b.Banco().SetTipoCobranca(cobBanestes);
    b.Cedente().SetConta("1234567");
    TOrviTitulo& t = b.CriarTituloNaLista();
    t.SetNossoNumero("10000260");
    auto& layout = dynamic_cast<TOrviBancoBanestes&>(b.Banco().BancoClass());
    EXPECT_EQ(layout.CalcularCampoASBACE(t), "1000026000001234567402106");
    EXPECT_EQ(layout.ASBACE(), "1000 0260 0000 1234 5674 0210 6");
    b.Cedente().Modalidade = "2";
    EXPECT_EQ(layout.CalcularCampoASBACE(t).substr(19, 4), "2021");
}

}  // namespace
}  // namespace boleto
