// The device on a real pseudo-terminal, opened like a serial port.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <stdlib.h>
#include <termios.h>
#include <unistd.h>

#include <platform/device/device.h>
#include <platform/device/ptypeer.h>

#include "fixtures.h"

namespace platform::device {
namespace {

using namespace std::chrono_literals;

// The device opens the slave side of a pseudo-terminal while the scripted peer works behind it.
// device_ is declared last and so is destroyed first, while the terminal it has open still exists.
class PtyDevice : public ::testing::Test {
protected:
    void SetUp() override {
        pty_ = std::make_unique<TPtyPeer>(peer_);
        device_.SetPorta(pty_->SlavePath());
        device_.SetParamsString("BAUD=9600 DATA=8 PARITY=N STOP=1");
        device_.Ativar();
    }
    std::shared_ptr<TSimulatedPeer> peer_ = std::make_shared<TSimulatedPeer>();
    std::unique_ptr<TPtyPeer> pty_;
    TOrviDevice device_;
};

TEST_F(PtyDevice, IsASerialPort) {
    EXPECT_TRUE(device_.IsSerialPort());
    EXPECT_TRUE(device_.EmLinha(1));
}

TEST_F(PtyDevice, SentBytesArriveAtThePeer) {
    // The length is given because the text holds a NUL, at which a plain literal would end.
    peer_->Expect(std::string("\x1b" "P\x00\xff", 4));
    device_.EnviaString(std::string("\x1b" "P\x00\xff", 4));
    // The bytes do not reach the peer at once, so this polls for up to 200 x 5 ms, about one
    // second.
    for (int i = 0; i < 200 && !peer_->ScriptDone(); ++i) std::this_thread::sleep_for(5ms);
    EXPECT_TRUE(peer_->ScriptDone());
    EXPECT_TRUE(peer_->Mismatches().empty());
}

TEST_F(PtyDevice, ReadReturnsWhatThePeerSentWithinTheTimeOut) {
    // The literal is split because a hex escape takes every hex digit that follows; unsplit, the
    // zeros would become part of the 02.
    peer_->Expect("\x05").Delay(50).Answer("\x02" "001234\x03");
    device_.EnviaByte(0x05);
    EXPECT_EQ(device_.LeString(200), "\x02" "001234\x03");
}

TEST_F(PtyDevice, SilentPeerRaisesTheTimeOut) {
    auto start = std::chrono::steady_clock::now();
    EXPECT_THROW(device_.LeString(200), EOrviDeviceTimeOut);
    auto took = std::chrono::steady_clock::now() - start;
    // The lower bound leaves 10 ms for rounding of the 200 ms wait; the upper one catches a wait
    // that runs on.
    EXPECT_GE(took, 190ms);
    EXPECT_LT(took, 1000ms);
}

// A read without count or terminator ends when the line goes quiet, not at
// its time-out: a pause longer than the gap splits the answer in two reads.
TEST_F(PtyDevice, ReadWithoutCountEndsWhenTheLineGoesQuiet) {
    // leituras lists what successive reads must return, in order.
    struct Caso {
        const char* params;
        int pausaMs;
        std::vector<std::string> leituras;
    };
    // The quiet gap is 20 ms at 9600 baud, so a 2 ms pause stays within one read and 400 ms splits
    // the answer. At 300 baud the gap is 134 ms and bridges the 60 ms pause.
    const Caso casos[] = {
        {"BAUD=9600 DATA=8 PARITY=N STOP=1", 2, {"ABCD"}},
        {"BAUD=9600 DATA=8 PARITY=N STOP=1", 400, {"AB", "CD"}},
        // 4 characters at 300 baud take 134 ms: a 60 ms pause is inside one answer.
        {"BAUD=300 DATA=8 PARITY=N STOP=1", 60, {"ABCD"}},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(std::string(caso.params) + " pause " + std::to_string(caso.pausaMs));
        device_.SetParamsString(caso.params);
        peer_->Expect("?").Answer("AB").Delay(caso.pausaMs).Answer("CD");
        device_.EnviaString("?");
        // The 5000 ms time-out is far longer than the pauses, so a read that waited for it would
        // join AB and CD and fail the second case.
        for (const auto& esperado : caso.leituras) EXPECT_EQ(device_.LeString(5000), esperado);
        // Nothing may be left over, or it would show up in the next case's first read.
        EXPECT_THROW(device_.LeString(50), EOrviDeviceTimeOut);
    }
}

// The gap is four character times, rounded up, and at least 20 ms. With 8N1 a character is 1 + 8 +
// 1 = 10 bits, so 300 baud gives 40 / 300 s = 133.3, hence 134 ms. With 7E2 it is 1 + 7 + 1 + 2 =
// 11 bits, so 1200 baud gives 44 / 1200 s = 36.7, hence 37 ms. At 9600 baud the 4.2 ms are raised
// to 20.
TEST(DeviceQuietGap, FewCharacterTimesAtThePortsSpeedWithAFloor) {
    struct Caso {
        const char* params;
        int gapMs;
    };
    const Caso casos[] = {
        {"BAUD=115200 DATA=8 PARITY=N STOP=1", 20},
        {"BAUD=9600 DATA=8 PARITY=N STOP=1", 20},
        {"BAUD=1200 DATA=7 PARITY=E STOP=2", 37},  // 4 x 11 bits
        {"BAUD=300 DATA=8 PARITY=N STOP=1", 134},
    };
    for (const auto& caso : casos) {
        TOrviDevice device;
        device.SetParamsString(caso.params);
        EXPECT_EQ(device.QuietGapMs(), caso.gapMs) << caso.params;
    }
}

TEST_F(PtyDevice, AnswerLaterThanTheTimeOutIsNotRead) {
    peer_->Expect("?").Delay(400).Answer("tarde");
    device_.EnviaString("?");
    EXPECT_THROW(device_.LeString(200), EOrviDeviceTimeOut);
}

TEST_F(PtyDevice, CountAndTerminatorReads) {
    peer_->Expect("?").Answer("AB\rCD\rEFG");
    device_.EnviaString("?");
    // The terminator is taken from the input but not returned. All bytes come in one answer, so
    // what a read does not use must be kept for the next: after AB and CD, LeByte gets E and the
    // counted read FG.
    EXPECT_EQ(device_.LeString(500, 0, "\r"), "AB");
    EXPECT_EQ(device_.LeString(500, 0, "\r"), "CD");
    EXPECT_EQ(device_.LeByte(500), 'E');
    EXPECT_EQ(device_.LeString(500, 2), "FG");
    EXPECT_THROW(device_.LeString(100, 1), EOrviDeviceTimeOut);
}

TEST_F(PtyDevice, LimparDropsWhatWasWaiting) {
    peer_->Expect("?").Answer("velho");
    device_.EnviaString("?");
    // Waits for all five bytes first; any that arrived after Limpar would be left to read and
    // break the checks below.
    for (int i = 0; i < 200 && device_.BytesParaLer() < 5; ++i) std::this_thread::sleep_for(5ms);
    EXPECT_EQ(device_.BytesParaLer(), 5);
    device_.Limpar();
    EXPECT_EQ(device_.BytesParaLer(), 0);
    EXPECT_THROW(device_.LeString(100), EOrviDeviceTimeOut);
}

TEST_F(PtyDevice, DroppedLineIsAnErrorNotATimeOut) {
    peer_->Expect("?").DropLine();
    device_.EnviaString("?");
    try {
        device_.LeString(1000);
        FAIL();
    } catch (const EOrviDeviceTimeOut&) {
        // The time-out has its own handler, placed first, so that it cannot pass for the expected
        // error.
        FAIL() << "a dead line must not look like a silent printer";
    } catch (const EOrviDevice& e) {
        EXPECT_NE(std::string(e.what()).find("Conexão perdida"), std::string::npos) << e.what();
    }
}

TEST_F(PtyDevice, SecondOpenOfTheSamePortIsRefused) {
    TOrviDevice other;
    other.SetPorta(pty_->SlavePath());
    // The fixture's device already holds this port, and it must stay the only one.
    EXPECT_THROW(other.Ativar(), EOrviDevice);
}

TEST_F(PtyDevice, BaudChangesOnTheOpenPort) {
    device_.SetBaud(115200);
    EXPECT_EQ(device_.Baud(), 115200);
    // An exchange after the change shows that the port went on working without being reopened.
    peer_->Expect("x").Answer("y");
    device_.EnviaString("x");
    EXPECT_EQ(device_.LeString(300), "y");
}

TEST_F(PtyDevice, TranscriptMatchesGolden) {
    TTranscriptRecorder recorder;
    // Attached after SetUp has activated the device, so the record starts with the exchange below.
    device_.SetRecorder(&recorder);
    peer_->Expect("\x1b" "P").Answer("\x06").Expect("\x05").Delay(20).Answer("\x02" "001,250\x03");
    device_.EnviaString("\x1b" "P");
    EXPECT_EQ(device_.LeString(500, 1), "\x06");
    device_.EnviaByte(0x05);
    EXPECT_EQ(device_.LeString(500, 0, "\x03"), "\x02" "001,250");
    std::string golden = testing::ReadFile(testing::GoldenPath("pty_exchange01.txt"));
    EXPECT_EQ(recorder.Text(), golden);
}

// A printer on a pseudo-terminal whose master side reads `porLeitura`
// bytes every `intervalo` (0 bytes: it never reads, a stalled port).
class ImpressoraLenta {
public:
    ImpressoraLenta(std::size_t porLeitura, std::chrono::milliseconds intervalo) {
        master_ = ::posix_openpt(O_RDWR | O_NOCTTY);
        ::grantpt(master_);
        ::unlockpt(master_);
        // ptsname returns a shared static buffer, so the name is copied at once.
        slave_ = ::ptsname(master_);
        // Raw mode keeps the terminal from echoing, translating or holding back bytes by line.
        termios t{};
        const int s = ::open(slave_.c_str(), O_RDWR | O_NOCTTY);
        ::tcgetattr(s, &t);
        ::cfmakeraw(&t);
        ::tcsetattr(s, TCSANOW, &t);
        ::close(s);
        leitor_ = std::thread([this, porLeitura, intervalo] {
            std::string buf(porLeitura, '\0');
            while (!parar_) {
                std::this_thread::sleep_for(intervalo);
                // Without reads the terminal's buffer fills up and stays full, which stalls the
                // writer.
                if (porLeitura == 0) continue;
                const ssize_t n = ::read(master_, buf.data(), buf.size());
                if (n > 0) lidos_ += static_cast<std::size_t>(n);
            }
        });
    }
    // The device must be closed before this runs: with the slave side still open and no data, the
    // thread could sit in read and join would not return. The master is closed only after the
    // join, so the thread never reads a closed descriptor.
    ~ImpressoraLenta() {
        parar_ = true;
        leitor_.join();
        ::close(master_);
    }
    const std::string& Porta() const { return slave_; }
    std::size_t Lidos() const { return lidos_; }

private:
    int master_ = -1;
    std::string slave_;
    // Shared between the test's thread and the reader, hence atomic, like the byte count.
    std::atomic<bool> parar_{false};
    std::atomic<std::size_t> lidos_{0};
    std::thread leitor_;
};

TEST(PtyImpressora, StalledPortFailsWithinThePerByteTimeOutASlowOneIsWaitedFor) {
    // A coupon well past what the terminal buffers.
    const std::string cupom(256 * 1024, 'x');
    {
        ImpressoraLenta parada(0, 20ms);
        TOrviDevice d;
        d.SetPorta(parada.Porta());
        d.SetDeadLockTimeOut(300);
        d.Ativar();
        const auto inicio = std::chrono::steady_clock::now();
        EXPECT_THROW(d.EnviaString(cupom), EOrviDevice);
        const auto levou = std::chrono::steady_clock::now() - inicio;
        // The full 300 ms must pass before the write fails, less 10 ms for rounding.
        EXPECT_GE(levou, 290ms);
        EXPECT_LT(levou, 1500ms);
        d.Desativar();
    }
    // Far longer in all than the time-out, but never 300 ms without a byte taken.
    ImpressoraLenta lenta(4096, 20ms);
    TOrviDevice d;
    d.SetPorta(lenta.Porta());
    d.SetDeadLockTimeOut(300);
    d.Ativar();
    const auto inicio = std::chrono::steady_clock::now();
    // At no more than 4096 bytes per 20 ms, 256 KiB need at least 64 reads, about 1.3 s. The write
    // outlasts the 300 ms limit several times over and still succeeds, because bytes are taken all
    // along.
    EXPECT_NO_THROW(d.EnviaString(cupom));
    EXPECT_GT(std::chrono::steady_clock::now() - inicio, 300ms);
    d.Desativar();
    std::this_thread::sleep_for(100ms);
    EXPECT_GT(lenta.Lidos(), 0u);
}

}  // namespace
}  // namespace platform::device
