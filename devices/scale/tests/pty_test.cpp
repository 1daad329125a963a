// The component on a pseudo-terminal with a simulated scale on the other end.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <platform/device/ptypeer.h>

#include <devices/scale/drivers/drivers.h>

namespace devices::scale {
namespace {

using M = TOrviBALModelo;
using platform::device::TPtyPeer;
using platform::device::TSimulatedPeer;
// These are strings rather than chars so that + builds a frame: with a char, STX + "01234" would
// be pointer arithmetic on the literal.
const std::string STX = "\x02", ETX = "\x03", CR = "\r", ENQ = "\x05";

// Members are destroyed in reverse order of declaration: bal_ goes first, then the terminal whose
// path it was given, then the peer. Keep bal_ last so that the component never outlives its port.
class ScaleOnPty : public ::testing::Test {
protected:
    // Only configures the component; activation is left to the test or to LePeso. It has to run
    // before Ativar, since an active component refuses a different model.
    void Open(M modelo) {
        bal_.SetModelo(modelo);
        pty_ = std::make_unique<TPtyPeer>(peer_);
        bal_.SetPorta(pty_->SlavePath());
    }
    // Shared with the TPtyPeer made in Open, so a test can go on scripting and querying the peer
    // while the terminal uses it.
    std::shared_ptr<TSimulatedPeer> peer_ = std::make_shared<TSimulatedPeer>();
    std::unique_ptr<TPtyPeer> pty_;
    TOrviBAL bal_;
};

// One row of the protocol table. The name becomes part of the test's name, so GoogleTest needs it
// to be unique and made of letters, digits or underscores.
struct Exchange {
    const char* name;
    M modelo;
    std::string request;  // empty: the scale sends by itself
    // When empty, the peer stays silent and the row checks the timeout result.
    std::string answer;
    // A weight, or a negative code: -1 in the rows whose readings disagree, -9 where the answer is
    // missing or too short.
    double expected;
};

// Scaling belongs to the model, not to the frame: the same STX 01234 ETX is 1.234 on Filizola and
// 12.34 on Digitron. Toledo9091 reads 001500 as 1500, while Precision reads the same digits as
// 1.5. The Generica row sets no positions and expects 0.
std::vector<Exchange> Exchanges() {
    // Puts the same weight in the first and last fields with a zero middle field, so a row varies
    // only in peso.
    auto lucas = [](const char* peso) {
        return STX + "N    " + peso + " kg L    0.000 kg T    " + peso + " kg B " + CR;
    };
    // Three LucasTec rows use these frames to pin down the stability rule. 1, 2, 2, 2 gives 2, so
    // the first frame may differ; 2, 2, 2.1, 2 gives -1; and three equal frames give -9, because a
    // fourth is still awaited.
    const std::string f1 = lucas("1.000"), f2 = lucas("2.000"), f21 = lucas("2.100");
    return {
        {"Generica", M::balNenhum, ENQ, "X001234Y", 0},
        {"Filizola", M::balFilizola, ENQ, STX + "01234" + ETX, 1.234},
        {"Toledo", M::balToledo, ENQ, STX + "  1,500" + ETX, 1.5},
        {"Toledo2090", M::balToledo2090, ENQ, "X\r\n" + STX + "Ax 0001500" + "00000", 1.5},
        {"Toledo2180", M::balToledo2180, ENQ, "`01,500\r`01,500\r`01,500\r`01,500\r`01,500\r", 1.5},
        {"Urano", M::balUrano, ENQ, "T:01,234kg-PESO", 1.234},
        {"LucasTec", M::balLucasTec, ENQ, f1 + f2 + f2 + f2, 2},
        {"LucasTecInstavel", M::balLucasTec, ENQ, f2 + f2 + f21 + f2, -1},
        {"LucasTecFaltaQuadro", M::balLucasTec, ENQ, f2 + f2 + f2, -9},
        {"Magna", M::balMagna, "P", "\tP 01,500 kg\r", 1.5},
        {"Digitron", M::balDigitron, ENQ, STX + "01234" + ETX, 12.34},
        {"Magellan", M::balMagellan, "W", STX + "1.234" + ETX, 1.234},
        {"UranoPOP", M::balUranoPOP, ENQ, "PESO L: 01,234kg", 1.234},
        {"Lider", M::balLider, "", "\x01  1.234E" + STX, 1.234},
        {"Rinnert", M::balRinnert, ENQ, "+0001,50" + ETX, 1.5},
        {"Muller", M::balMuller, ENQ, "+001,50" + ETX, 1.5},
        {"Saturno", M::balSaturno, ENQ, "\xB1\xB2\xB3\xB4", 1234},
        {"AFTS", M::balAFTS, ENQ, "X432,100", 1.234},
        {"Libratek", M::balLibratek, "", "ST,GS,0001.5000", 1.5},
        {"Micheletti", M::balMicheletti, ENQ, "ABC 01,500", 1.5},
        {"Alfa", M::balAlfa, ENQ, "ABCD01,500", 1.5},
        {"Toledo9091", M::balToledo9091_8530_8540, ENQ, STX + "AB 001500", 1500},
        {"WT1000", M::balWeightechWT1000, ENQ, "0" + std::string(17, 'x') + "001,500", 1.5},
        {"Marel", M::balMarelCG62XL, ENQ, STX + std::string(13, 'x') + "  1,500  ", 1.5},
        {"WT3000ABS", M::balWeightechWT3000_ABS, ENQ, "0xxxxxx001,500xx", 1.5},
        {"Toledo2090N", M::balToledo2090N, ENQ, STX + "a b001500000000" + ETX, 1.5},
        {"ToledoBCS21", M::balToledoBCS21, ENQ, STX + "S+ 01,500" + CR, 1.5},
        {"Precision", M::balPrecision, "", STX + "x001500" + CR, 1.5},
        {"DigitronUL", M::balDigitron_UL, ENQ, "D01234", 12.34},
        {"LibratekWT3000IR", M::balLibratekWT3000IR, ENQ, "ST,GS,+0001.500", 1.5},
        {"ToledoTi420", M::balToledoTi420, ENQ, "`02,000\r`01,500\r`01,500\r`01,500\r`01,500\r", 1.5},
        {"WT27R", M::balWeightechWT27R_ETH, ENQ, "ABCDEFGH 001500", 1.5},
        {"Capital", M::balCapital, ENQ, "E01,50X\r", 1.5},
        {"Marte", M::balMarte, ENQ + "D05", "X001234Y", 0},
        {"Lenke", M::balLenkeLK2500, "", STX + "001,500ST" + CR, 1.5},
        {"TRUTest", M::balWeighTRUTest, "{RW}", "[1.5]", 1.5},
        {"UranoUDC", M::balUranoUDC, "\x04", "T:01,234kg-PESO", 1.234},
        {"Siciliano", M::balSiciliano, ENQ, STX + "abc 01,500xyz" + ETX, 1.5},
        {"Trentin", M::balTrentin, ENQ, STX + "x0001500" + CR, 1.5},
        {"WT3000IRABS", M::balWeightechWT3000IR_ABS, ENQ, "ST,GS,+0001.500  kg", 1.5},
        {"Ramuza", M::balRamuza, ENQ, STX + "1,500kg" + CR, 1.5},
        {"ToledoInstavelAteOPrazo", M::balToledo2180, ENQ, "`01,000\r`01,000\r`01,500\r`01,000\r`01,000\r", -1},
        {"DigitronSemResposta", M::balDigitron, ENQ, "", -9},
    };
}

class Protocol : public ScaleOnPty, public ::testing::WithParamInterface<Exchange> {};

// Runs a full LePeso on an inactive component, so each row also covers opening and closing the
// port.
TEST_P(Protocol, RequestsAndReadsAWeight) {
    const Exchange& x = GetParam();
    Open(x.modelo);
    // A scale that sends by itself has no request to trigger its answer, so the answer is put off
    // instead. The delay must stay below the 500 passed to LePeso, or the reading would time out.
    if (x.request.empty())
        peer_->Delay(300);
    else
        peer_->Expect(x.request);
    if (!x.answer.empty()) peer_->Answer(x.answer);
    double weight = bal_.LePeso(500);
    EXPECT_DOUBLE_EQ(weight, x.expected) << bal_.ModeloStr() << " " << bal_.UltimaResposta();
    // The stored weight takes the error codes too, so a failed reading replaces the previous
    // weight with -1 or -9.
    EXPECT_DOUBLE_EQ(bal_.UltimoPesoLido(), x.expected);
    EXPECT_TRUE(peer_->Mismatches().empty());
    // Only the start of the received bytes is compared, so this check accepts a component that
    // sends more after its first request.
    if (!x.request.empty()) {
        EXPECT_EQ(peer_->Received().substr(0, x.request.size()), x.request);
    }
    EXPECT_FALSE(bal_.Ativo());
}

// The lambda replaces GoogleTest's numeric suffix, giving names such as
// Balancas/Protocol.RequestsAndReadsAWeight/Filizola.
INSTANTIATE_TEST_SUITE_P(Balancas, Protocol, ::testing::ValuesIn(Exchanges()),
                         [](const auto& info) { return std::string(info.param.name); });

// Counterpart of the last check in Protocol: LePeso restores the state it found, so a port that
// was already open stays open. The event must fire exactly once and carry the raw frame, control
// bytes included.
TEST_F(ScaleOnPty, LePesoLeavesAnActiveComponentActive) {
    Open(M::balDigitron);
    bal_.Ativar();
    peer_->Expect(ENQ).Answer(STX + "01234" + ETX);
    std::vector<double> fired;
    bal_.OnLePeso = [&](double peso, const std::string& resposta) {
        fired.push_back(peso);
        EXPECT_EQ(resposta, STX + "01234" + ETX);
    };
    EXPECT_DOUBLE_EQ(bal_.LePeso(400), 12.34);
    EXPECT_TRUE(bal_.Ativo());
    EXPECT_TRUE(bal_.Device().Ativo());
    // ASSERT stops the test here, because fired[0] below would be out of range on an empty vector.
    ASSERT_EQ(fired.size(), 1u);
    EXPECT_DOUBLE_EQ(fired[0], 12.34);
}

// LePeso has to activate the component for a moment although monitoring is on. Afterwards the
// setting must survive, but no timer may be left running on a closed port.
TEST_F(ScaleOnPty, LePesoOnAnInactiveMonitoringComponent) {
    Open(M::balDigitron);
    bal_.SetMonitorarBalanca(true);
    peer_->Expect(ENQ).Answer(STX + "01234" + ETX);
    EXPECT_DOUBLE_EQ(bal_.LePeso(400), 12.34);
    EXPECT_FALSE(bal_.Ativo());
    EXPECT_FALSE(bal_.Device().Ativo());
    EXPECT_TRUE(bal_.MonitorarBalanca());
    EXPECT_FALSE(bal_.TimerAtivo());
    // Monitoring is not set again here, so a running timer proves that LePeso kept the setting.
    bal_.Ativar();
    EXPECT_TRUE(bal_.TimerAtivo());
}

// Positions 1 to 5 span the whole "IIIII" answer. The responder gives it to whatever is asked, so
// the test need not know how many times the component asks before time runs out.
TEST_F(ScaleOnPty, GenericUnstableUntilTheDeadline) {
    Open(M::balNenhum);
    bal_.SetPosIni(1);
    bal_.SetPosFim(5);
    peer_->SetResponder([](std::string_view) { return std::string("IIIII"); });
    auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(bal_.LePeso(300), -1);
    // An unstable reading must not end the call early: -1 is returned only once the full 300 ms
    // have passed.
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(300));
}

// The answer comes early in the 600 ms, yet the call must last almost to the end, so a negative
// reading does not finish it. The 590 leaves 10 ms of tolerance.
TEST_F(ScaleOnPty, LibratekNegativeKeepsReadingUntilTheDeadline) {
    Open(M::balLibratek);
    std::vector<std::string> lines;
    // The bool is left untouched, so the handler only records the lines and does not claim them as
    // handled.
    bal_.SetOnGravarLog([&](const std::string& line, bool&) { lines.push_back(line); });
    peer_->Delay(100).Answer("OL,GS,-0001.5000");
    auto start = std::chrono::steady_clock::now();
    bal_.LePeso(600);
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(590));
    ASSERT_GE(lines.size(), 3u);
    // The logged answer has a decimal comma and three decimals: -0001.5000 becomes -0001,500.
    EXPECT_EQ(lines[2], "              UltimoPesoLido: -2 , Resposta: -0001,500");
}

// The price travels as six digits in hundredths: 12,34 becomes 001234 and 0,5 becomes 000050. ACK
// (0x06) makes the call return true and NAK (0x15) false. The script holds two exchanges, so the
// third call meets silence, which also counts as false.
TEST_F(ScaleOnPty, ToledoSendsThePricePerKilogram) {
    Open(M::balToledo);
    peer_->Expect(STX + "001234" + ETX).Answer("\x06").Expect(STX + "000050" + ETX).Answer("\x15");
    EXPECT_TRUE(bal_.EnviarPrecoKg(platform::sys::Currency::FromString("12,34"), 300));
    EXPECT_FALSE(bal_.EnviarPrecoKg(platform::sys::Currency::FromString("0,5"), 300));
    EXPECT_FALSE(bal_.Ativo());
    EXPECT_FALSE(bal_.EnviarPrecoKg(platform::sys::Currency::FromString("1"), 200));  // no answer
}

// The script expects one letter per call, in call order. Switching tare on and off both send T,
// and both display calls send L, so the bytes alone do not tell on from off.
TEST_F(ScaleOnPty, SelfCheckoutCommands) {
    Open(M::balRamuza);
    peer_->Expect("TTZLL");
    bal_.Ativar();
    // The cast to a reference throws std::bad_cast if the model's class is not a self-checkout
    // one, so it needs a model such as Ramuza.
    auto& sc = dynamic_cast<TOrviBALSelfCheckout&>(bal_.BAL());
    sc.AtivarTara();
    sc.DesativarTara();
    sc.ZerarDispositivo();
    sc.LigarDisplay();
    sc.DesligarDisplay();
    // No answer marks the end of the commands, so the peer is polled for up to 100 times 5 ms
    // before the check.
    for (int i = 0; i < 100 && !peer_->ScriptDone(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    EXPECT_TRUE(peer_->ScriptDone());
}

TEST_F(ScaleOnPty, PriceOnAScaleWithoutItRaisesAndRestores) {
    Open(M::balFilizola);
    try {
        bal_.EnviarPrecoKg(platform::sys::Currency(10), 100);
        // Reached only if nothing was thrown. FAIL records the failure and returns from the test;
        // it throws nothing for the catch to swallow.
        FAIL();
    } catch (const platform::sys::Exception& e) {
        EXPECT_EQ(e.Message(), "Modelo Filizola não possui essa funcionalidade");
    }
    // The component must be inactive again even though the call ended in an exception.
    EXPECT_FALSE(bal_.Ativo());
}

TEST_F(ScaleOnPty, ModelCannotChangeWhileActive) {
    Open(M::balFilizola);
    bal_.Ativar();
    // Setting the current model again is accepted while active; only a real change is refused.
    EXPECT_NO_THROW(bal_.SetModelo(M::balFilizola));
    try {
        bal_.SetModelo(M::balToledo);
        FAIL();
    } catch (const platform::sys::Exception& e) {
        EXPECT_EQ(e.Message(), "Não é possível mudar o Modelo com OrviBAL Ativo");
    }
    EXPECT_EQ(bal_.ModeloStr(), "Filizola");
}

// The test calls TimerLePeso itself instead of waiting for the timer, so the interval of 150 only
// has to show up in OnTimerChange.
TEST_F(ScaleOnPty, MonitoringTickReadsWhatTheScaleSent) {
    Open(M::balDigitron);
    std::vector<std::pair<bool, int>> timer;
    bal_.OnTimerChange = [&](bool on, int ms) { timer.emplace_back(on, ms); };
    bal_.SetIntervalo(150);
    bal_.SetMonitorarBalanca(true);
    EXPECT_TRUE(timer.empty());  // inactive: no timer
    bal_.Ativar();
    ASSERT_FALSE(timer.empty());
    EXPECT_EQ(timer.back(), std::make_pair(true, 150));
    double got = 0;
    bal_.OnLePeso = [&](double peso, const std::string&) { got = peso; };
    peer_->Answer(STX + "00500" + ETX);
    // Waits until the frame has reached the port, for at most half a second, so that the tick has
    // something to read.
    for (int i = 0; i < 100 && bal_.Device().BytesParaLer() == 0; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    bal_.TimerLePeso();
    EXPECT_DOUBLE_EQ(got, 5);
    EXPECT_TRUE(bal_.TimerAtivo());
    bal_.Desativar();
    EXPECT_FALSE(bal_.TimerAtivo());
}

TEST_F(ScaleOnPty, LogFileGetsTheExchange) {
    // The process id keeps test runs in parallel from sharing a log file.
    auto log = std::filesystem::temp_directory_path() / ("mvscale-" + std::to_string(::getpid()) + ".log");
    std::filesystem::remove(log);
    Open(M::balDigitron);
    bal_.SetArqLOG(log.string());
    peer_->Expect(ENQ).Answer(STX + "01234" + ETX);
    bal_.LePeso(300);
    std::ifstream in(log, std::ios::binary);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::filesystem::remove(log);
    EXPECT_NE(text.find("ATIVAR - "), std::string::npos);
    EXPECT_NE(text.find(" - Modelo: Digitron - Porta: " + pty_->SlavePath()), std::string::npos);
    EXPECT_NE(text.find(" TX -> \x05\r\n"), std::string::npos);
    // The literal is split after \x02 because a hex escape takes every hex digit that follows and
    // would swallow 01234.
    EXPECT_NE(text.find("              UltimoPesoLido: 12,34 - Resposta: \x02" "01234\x03"), std::string::npos);
}

// Setting tratado to true tells the component that the line is dealt with, so it must not go on to
// the file.
TEST_F(ScaleOnPty, HandledLogLinesSkipTheFile) {
    Open(M::balDigitron);
    std::vector<std::string> lines;
    bal_.SetArqLOG("/nonexistent-dir/never.log");  // would fail; must not matter
    bal_.SetOnGravarLog([&](const std::string& line, bool& tratado) {
        lines.push_back(line);
        tratado = true;
    });
    peer_->Expect(ENQ).Answer(STX + "01234" + ETX);
    bal_.LePeso(300);
    ASSERT_GE(lines.size(), 4u);
    EXPECT_EQ(lines.back(), std::string("              UltimoPesoLido: 12,34 - Resposta: ") + STX + "01234" + ETX);
}

}  // namespace
}  // namespace devices::scale
