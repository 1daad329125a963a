// The in-process simulated peer: modem lines, purge and transcripts.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include <platform/device/device.h>
#include <platform/device/fileport.h>
#include <platform/device/simpeer.h>

#include "fixtures.h"

namespace platform::device {
namespace {

using namespace std::chrono_literals;

// Registers a peer under the running test's own name, so tests do not meet each other's peers. The
// peer is scripted before the device is activated.
class SimDevice : public ::testing::Test {
protected:
    void SetUp() override {
        name_ = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        RegisterSimulatedPeer(name_, peer_);
        device_.SetPorta("SIM:" + name_);
    }
    // The device is closed before its peer leaves the register.
    void TearDown() override {
        device_.Desativar();
        UnregisterSimulatedPeer(name_);
    }
    std::string name_;
    std::shared_ptr<TSimulatedPeer> peer_ = std::make_shared<TSimulatedPeer>();
    TOrviDevice device_;
};

TEST_F(SimDevice, PeerTogglesCtsAndTheDeviceReportsIt) {
    // Steps before the first Expect apply from the start; those after it wait for the expected
    // bytes. CTS is therefore low on opening, high once the question arrives and low again 50 ms
    // later.
    peer_->SetCTS(false).Expect("?").SetCTS(true).Delay(50).SetCTS(false);
    device_.Ativar();
    EXPECT_FALSE(device_.CTS());
    device_.EnviaString("?");
    EXPECT_TRUE(device_.CTS());
    // Longer than the scripted 50 ms, so the line has dropped again.
    std::this_thread::sleep_for(80ms);
    EXPECT_FALSE(device_.CTS());
}

TEST_F(SimDevice, DeviceSetsDtrAndRtsAtThePeer) {
    device_.Ativar();
    device_.SetDTR(true);
    device_.SetRTS(true);
    EXPECT_TRUE(peer_->DTR());
    EXPECT_TRUE(peer_->RTS());
    device_.SetRTS(false);
    EXPECT_FALSE(peer_->RTS());
}

TEST_F(SimDevice, EmLinhaFollowsTheHandshakeLine) {
    peer_->SetDSR(false).Delay(100).SetDSR(true);
    device_.SetHandShake(THandShake::hsDTR_DSR);
    device_.Ativar();
    // With 0 the line is looked at once and is still low. The next call is allowed to wait and
    // sees DSR rise after 100 ms.
    EXPECT_FALSE(device_.EmLinha(0));
    EXPECT_TRUE(device_.EmLinha(2));
}

TEST_F(SimDevice, ChangingThePortOfAnActiveDeviceReopensIt) {
    auto other = std::make_shared<TSimulatedPeer>();
    other->Expect("B").Answer("ok");
    // A second name keeps the fixture's own entry in place, so both peers exist during the switch.
    RegisterSimulatedPeer(name_ + "2", other);
    device_.Ativar();
    device_.SetPorta("SIM:" + name_ + "2");
    EXPECT_TRUE(device_.Ativo());
    device_.EnviaString("B");
    EXPECT_EQ(device_.LeString(200, 2), "ok");
    // The bytes sent after the switch must not reach the first peer.
    EXPECT_TRUE(peer_->Received().empty());
    device_.Desativar();
    UnregisterSimulatedPeer(name_ + "2");
}

TEST_F(SimDevice, EmLinhaWithRtsCtsFollowsCts) {
    peer_->SetCTS(false);
    device_.SetHandShake(THandShake::hsRTS_CTS);
    device_.Ativar();
    EXPECT_FALSE(device_.EmLinha(0));
    // The new handshake counts on the open port at once. CTS is still low, but without a handshake
    // it no longer matters.
    device_.SetHandShake(THandShake::hsNenhum);
    EXPECT_TRUE(device_.EmLinha(0));
}

TEST_F(SimDevice, EmLinhaIsFalseAfterTheLineDropped) {
    peer_->Expect("?").DropLine();
    device_.Ativar();
    EXPECT_TRUE(device_.EmLinha(0));
    device_.EnviaString("?");
    EXPECT_FALSE(device_.EmLinha(0));
    // After the drop, sending must fail instead of losing the bytes silently.
    EXPECT_THROW(device_.EnviaString("!"), EOrviDevice);
}

TEST_F(SimDevice, LimparDropsInputButNotWhatIsStillOnTheWay) {
    peer_->Expect("?").Answer("velho").Delay(150).Answer("novo");
    device_.Ativar();
    device_.EnviaString("?");
    // No polling is needed, unlike on a pseudo-terminal: the in-process answer is there when
    // EnviaString returns.
    EXPECT_EQ(device_.BytesParaLer(), 5);
    device_.Limpar();
    EXPECT_EQ(device_.BytesParaLer(), 0);
    // The second answer arrives 150 ms later, after Limpar, and must be read whole. A purge that
    // also dropped scheduled bytes would end in a time-out here.
    EXPECT_EQ(device_.LeString(500, 4), "novo");
}

TEST_F(SimDevice, WrongBytesAreReported) {
    peer_->Expect("ABC");
    device_.Ativar();
    device_.EnviaString("ABD");
    // Checked with ASSERT because the next line reads the first element.
    ASSERT_EQ(peer_->Mismatches().size(), 1u);
    EXPECT_EQ(peer_->Mismatches()[0], "esperado: \"ABC\" recebido: \"ABD\"");
}

TEST_F(SimDevice, ResponderAnswersAfterTheScript) {
    // There is no script here, so whatever arrives goes to the responder: P comes back as eco:P,
    // five characters.
    peer_->SetResponder([](std::string_view in) { return "eco:" + std::string(in); });
    device_.Ativar();
    device_.EnviaString("P");
    EXPECT_EQ(device_.LeString(200, 5), "eco:P");
}

TEST_F(SimDevice, MessagePumpRunsWhileWaitingWhenAsked) {
    int pumped = 0;
    // The pump is static, so it serves all devices, and it captures a local variable. It has to be
    // removed before the test ends.
    TOrviDevice::SetMessagePump([&] { ++pumped; });
    device_.Ativar();
    EXPECT_THROW(device_.LeString(100), EOrviDeviceTimeOut);
    // A device does not pump unless ProcessaMensagens is set.
    EXPECT_EQ(pumped, 0);
    device_.ProcessaMensagens = true;
    EXPECT_THROW(device_.LeString(100), EOrviDeviceTimeOut);
    EXPECT_GT(pumped, 0);
    TOrviDevice::SetMessagePump(nullptr);
}

TEST_F(SimDevice, ScriptedExchangeMatchesGoldenTranscript) {
    TTranscriptRecorder recorder;
    peer_->SetRecorder(&recorder);
    // The second command is six bytes: 1C, R, C8, 0, 8, 2. The split after C8 keeps the digits out
    // of the hex escape. The last answer follows a 30 ms drop of CTS, so the transcript covers
    // line changes as well as data.
    peer_->SetCTS(true)
        .Expect("\x1b" "P")
        .Answer("\x06")
        .Expect(std::string("\x1c" "R\xc8" "082", 6))
        .Answer("\x06\x15")
        .SetCTS(false)
        .Delay(30)
        .SetCTS(true)
        .Answer("\x02" "OK\"1\"\x03");
    device_.Ativar();
    device_.SetDTR(true);
    device_.EnviaString("\x1b" "P");
    EXPECT_EQ(device_.LeByte(200), 0x06);
    device_.EnviaString(std::string("\x1c" "R\xc8" "082", 6));
    EXPECT_EQ(device_.LeString(200, 2), "\x06\x15");
    // The closing 03 ends the read and is left out of the result, though the peer did send it.
    EXPECT_EQ(device_.LeString(500, 0, "\x03"), "\x02" "OK\"1\"");
    std::string golden = testing::ReadFile(testing::GoldenPath("sim_exchange01.txt"));
    EXPECT_EQ(recorder.Text(), golden);

    testing::TTempDir dir;
    recorder.SaveToFile(dir.File("t.txt"));
    EXPECT_EQ(testing::ReadFile(dir.File("t.txt")), golden);
}

TEST(BytesToNotation, PrintableRunsInQuotes) {
    // Printable bytes are grouped in quotes and the others written as two hex digits. A quote
    // character is itself written as 22, so a quote in the notation always opens or closes a run.
    EXPECT_EQ(BytesToNotation(std::string("\x1c" "R\xc8" "082", 6)), "1C \"R\" C8 \"082\"");
    EXPECT_EQ(BytesToNotation("\"a\""), "22 \"a\" 22");
    EXPECT_EQ(BytesToNotation(std::string("\0", 1)), "00");
    EXPECT_EQ(BytesToNotation(""), "");
}

// Read back, the notation gives the bytes it was written from, quotes and NULs included.
TEST(BytesToNotation, ReadsBackAsTheSameBytes) {
    // The lengths are explicit so that the NUL and what follows it stay in the sample.
    for (const std::string& b : {std::string("\x1c" "R\xc8" "082", 6), std::string("\"a\""), std::string("\0\x02 x", 4),
                                 std::string()})
        EXPECT_EQ(NotationToBytes(BytesToNotation(b)), b) << BytesToNotation(b);
    // Extra blanks between the parts are skipped, so hand-written notation can be spaced freely.
    EXPECT_EQ(NotationToBytes("02 \"AB\"  03"), "\x02" "AB\x03");
}

}  // namespace
}  // namespace platform::device
