// The scale form's reading on a pseudo-terminal with a simulated scale.
#include "pos/sale/balanca.h"

#include <platform/device/ptypeer.h>

#include <gtest/gtest.h>

#include <memory>

namespace pos {
namespace {

using devices::scale::TOrviBALModelo;

// Reads a scale through a pseudo-terminal whose far end is a simulated peer, scripted by each test
// with the request it expects and the answer it gives. A fixture test opens the port with Inicia
// and calls Ler, where true asks for another reading and false ends the reading. TickFecha then
// counts down and returns true on the third tick. Kilos, Quant and ErroBalanca hold the outcome,
// and Quant stays zero when no weight was accepted.
class Balanca : public ::testing::Test {
protected:
    void SetUp() override {
        pty = std::make_unique<platform::device::TPtyPeer>(peer);
        // The slave path exists only once the terminal has been created, so the port is set here,
        // before a test calls Inicia.
        leitura.Porta = pty->SlavePath();
    }
    std::shared_ptr<platform::device::TSimulatedPeer> peer = std::make_shared<platform::device::TSimulatedPeer>();
    std::unique_ptr<platform::device::TPtyPeer> pty;
    devices::scale::TOrviBAL bal;
    TBalancaVenda leitura{bal};
};

TEST_F(Balanca, PesoEstavelFechaEmTresSegundos) {
    ASSERT_TRUE(leitura.Inicia(static_cast<int>(TOrviBALModelo::balFilizola), 9600, 1));
    EXPECT_EQ(leitura.Kilos, "LENDO PESO...");
    // The literals are split because a hex escape takes in every hex digit that follows: joined,
    // \x02 and 01234 would be one escape. The five digits are read with three decimals, so 01234
    // is 1,234 kg.
    peer->Expect("\x05").Answer("\x02" "01234" "\x03");
    EXPECT_FALSE(leitura.Ler());
    EXPECT_EQ(leitura.Kilos, "1,234  KG");
    EXPECT_EQ(leitura.Quant, platform::sys::Currency::FromString("1,234"));
    EXPECT_FALSE(leitura.ErroBalanca);
    EXPECT_FALSE(bal.Ativo());
    EXPECT_FALSE(leitura.TickFecha());
    EXPECT_EQ(leitura.Stat, "Tecle esc para sair + 2");
    EXPECT_FALSE(leitura.TickFecha());
    EXPECT_TRUE(leitura.TickFecha());
}

TEST_F(Balanca, InstavelLeDeNovoEEscSemPesoEErro) {
    ASSERT_TRUE(leitura.Inicia(static_cast<int>(TOrviBALModelo::balToledo2180), 9600, 1));
    // One of the five readings, 1,500, differs from the others, so no weight is accepted.
    peer->Expect("\x05").Answer("`01,000\r`01,000\r`01,500\r`01,000\r`01,000\r");
    EXPECT_TRUE(leitura.Ler());  // another reading in 200 ms
    EXPECT_EQ(leitura.Kilos, "Peso Instavel");
    EXPECT_TRUE(leitura.ErroBalanca);
    EXPECT_FALSE(leitura.TickFecha());  // the close timer is not running
    leitura.Esc();
    EXPECT_TRUE(leitura.ErroBalanca);
    EXPECT_EQ(leitura.Quant, platform::sys::Currency());
}

TEST_F(Balanca, SemRespostaDesisteEFecha) {
    // A port with nothing behind it: the form gives up instead of reading for
    // ever, whether the protocol reads the silence as "no usable answer" or as no weight.
    leitura.TentativasSemResposta = 2;
    for (TOrviBALModelo modelo : {TOrviBALModelo::balFilizola, TOrviBALModelo::balNenhum}) {
        SCOPED_TRACE(static_cast<int>(modelo));
        if (bal.Ativo()) bal.Desativar();
        ASSERT_TRUE(leitura.Inicia(static_cast<int>(modelo), 9600, 1));
        // The first silence is one of the two tries and only asks again. Inicia has to restart the
        // count, or the second model would give up here.
        EXPECT_TRUE(leitura.Ler());
        EXPECT_EQ(leitura.Kilos, "LENDO PESO...");
        EXPECT_FALSE(leitura.FechaAtivo);
        EXPECT_FALSE(leitura.Ler());
        EXPECT_EQ(leitura.Kilos, "BALANCA NAO RESPONDE");
        EXPECT_TRUE(leitura.ErroBalanca);
        EXPECT_EQ(leitura.Quant, platform::sys::Currency());
        EXPECT_FALSE(bal.Ativo());
        EXPECT_FALSE(leitura.TickFecha());
        EXPECT_FALSE(leitura.TickFecha());
        EXPECT_TRUE(leitura.TickFecha());
    }
}

TEST(BalancaSemPorta, ErroBalanca) {
    devices::scale::TOrviBAL bal;
    TBalancaVenda leitura{bal};
    leitura.Porta = "/nonexistent/tty";
    leitura.Inicia(static_cast<int>(TOrviBALModelo::balFilizola), 9600, 1);
    // The failed open may show in Inicia or only in Ler, so Ler runs just when no error is set
    // yet.
    if (!leitura.ErroBalanca) leitura.Ler();
    EXPECT_EQ(leitura.Kilos, "ERRO BALANCA");
    EXPECT_TRUE(leitura.ErroBalanca);
    EXPECT_EQ(leitura.Quant, platform::sys::Currency());
    EXPECT_FALSE(leitura.TickFecha());
    EXPECT_FALSE(leitura.TickFecha());
    EXPECT_TRUE(leitura.TickFecha());
}

}  // namespace
}  // namespace pos
