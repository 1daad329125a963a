// The Cappta client binds its library of nine functions and refuses
// transactions plainly.
#include <platform/lib/library.h>

#include "devices/tef/tests/tef_teste.h"

namespace devices::tef {
namespace {

namespace lib = platform::lib;

class CapptaTeste : public teste::TEFTeste {
protected:
    void SetUp() override {
        TEFTeste::SetUp();
        Preparar(tef);
    }
    void TearDown() override {
        lib::LibraryNames().Clear();
        TEFTeste::TearDown();
    }
    TOrviTEFD tef;
};

TEST_F(CapptaTeste, BindsItsFunctionsAndRefusesTransactions) {
    TOrviTEFDCappta& c = tef.TEFCappta();
    // Never loaded: de-initialising is harmless.
    tef.DesInicializar(gpCappta);
    EXPECT_EQ(c.FuncoesCarregadas(), 0);
    // Without the library the first function is named.
    try {
        tef.Inicializar(gpCappta);
        FAIL();
    } catch (const EOrviTEFDErro& e) {
        EXPECT_EQ(std::string(e.what()), "Erro ao carregar a função:AutenticarPdv de: Cappta.Gp.Api.Com.dll");
    }
    EXPECT_FALSE(tef.Inicializado(gpCappta));

    lib::LibraryNames().Set("Cappta.Gp.Api.Com.dll", "libcappta.so");
    c.PathDLL = MV_SIM_LIB_DIR;
    tef.Inicializar(gpCappta);
    tef.Inicializar(gpCappta);
    EXPECT_TRUE(tef.Inicializado(gpCappta));
    EXPECT_EQ(c.FuncoesCarregadas(), TOrviTEFDCappta::kFuncoes);
    EXPECT_THROW(c.AtivarGP(), EOrviTEFDErro);

    // A payment is refused as not available, not sent to files that do not exist.
    host.aPagar = 10;
    try {
        tef.CRT(10, "01");
        FAIL();
    } catch (const EOrviTEFDErro& e) {
        EXPECT_EQ(std::string(e.what()), "Transações TEF pelo Gerenciador Padrão Cappta não disponíveis nesta instalação");
    }
    EXPECT_TRUE(tef.RespostasPendentes().Vazia());
    tef.DesInicializar(gpCappta);
    EXPECT_EQ(c.FuncoesCarregadas(), 0);
}

}  // namespace
}  // namespace devices::tef
