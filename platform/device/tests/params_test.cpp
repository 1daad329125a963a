/*
 * Checks how a device's settings become text and are read back, how port names are mapped and
 * classified, and how a device behaves when its port is mapped, missing, owned by a library or not
 * open. The device tests go through the shared PortMap() and the register of simulated peers, so a
 * test that adds an entry takes it out again before it ends; otherwise it would change the result
 * of tests that run later in the same process.
 */
#include <gtest/gtest.h>

#include <platform/device/device.h>
#include <platform/device/fileport.h>
#include <platform/device/simpeer.h>

namespace platform::device {
namespace {

struct ParamsCase {
    // Becomes the suffix of the test's name, so it may hold only letters and digits, without
    // blanks or punctuation.
    const char* name;
    TDeviceParams params;
};

class ParamsRoundTrip : public ::testing::TestWithParam<ParamsCase> {};

TEST_P(ParamsRoundTrip, TextGivesBackEverySetting) {
    TOrviDevice written;
    const TDeviceParams& p = GetParam().params;
    written.SetBaud(p.Baud);
    written.SetData(p.Data);
    written.SetParity(p.Parity);
    written.SetStop(p.Stop);
    written.SetHandShake(p.HandShake);
    written.SetDeadLockTimeOut(p.DeadLockTimeOut);

    TOrviDevice read;
    // The second device learns the settings from the text alone, so a setting missing from the
    // text shows up as a default below.
    read.SetParamsString(written.ParamsString());
    EXPECT_EQ(read.Baud(), p.Baud);
    EXPECT_EQ(read.Data(), p.Data);
    EXPECT_EQ(read.Parity(), p.Parity);
    EXPECT_EQ(read.Stop(), p.Stop);
    EXPECT_EQ(read.HandShake(), p.HandShake);
    EXPECT_EQ(read.DeadLockTimeOut(), p.DeadLockTimeOut);
    EXPECT_EQ(read.ParamsString(), written.ParamsString());
}

INSTANTIATE_TEST_SUITE_P(
    Settings, ParamsRoundTrip,
    ::testing::Values(
        ParamsCase{"Defaults", {}},
        ParamsCase{"OddSevenTwoXon", {115200, 7, TParity::pOdd, TStopBits::s2, THandShake::hsXON_XOFF, 1000}},
        ParamsCase{"EvenRtsCts", {38400, 8, TParity::pEven, TStopBits::s1eMeio, THandShake::hsRTS_CTS, 0}},
        ParamsCase{"MarkDtrDsr", {2400, 5, TParity::pMark, TStopBits::s1, THandShake::hsDTR_DSR, 250}},
        ParamsCase{"SpaceSix", {4800, 6, TParity::pSpace, TStopBits::s2, THandShake::hsNenhum, 60000}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ParamsString, DefaultsAreNineSixHundredEightNOne) {
    TOrviDevice device;
    EXPECT_EQ(device.ParamsString(), "BAUD=9600 DATA=8 PARITY=N STOP=1 HANDSHAKE=NENHUM DEADLOCK=5000");
    // TimeOut is not part of the text, so its default is checked separately.
    EXPECT_EQ(device.TimeOut(), 3);
}

TEST(ParamsString, KeysInAnyCaseAndOrderKeepTheRest) {
    TOrviDevice device;
    // Lower case, reversed order and a double blank are all accepted; the four settings not named
    // keep their defaults.
    device.SetParamsString("parity=e  baud=19200");
    EXPECT_EQ(device.ParamsString(), "BAUD=19200 DATA=8 PARITY=E STOP=1 HANDSHAKE=NENHUM DEADLOCK=5000");
}

TEST(ParamsString, BadPairIsNamedAndNothingIsApplied) {
    const char* bad[] = {"BAUD=9601", "DATA=9", "PARITY=X", "STOP=3", "HANDSHAKE=SIM", "SPEED=9600", "BAUD"};
    for (const char* pair : bad) {
        TOrviDevice device;
        // The valid BAUD=19200 stands before the bad pair. A baud still at 9600 afterwards shows
        // that the whole text is checked before anything is applied.
        std::string text = std::string("BAUD=19200 ") + pair;
        try {
            device.SetParamsString(text);
            ADD_FAILURE() << pair;
        } catch (const EOrviDevice& e) {
            // The message must quote the pair as it was written, including a key without a value.
            EXPECT_NE(std::string(e.what()).find(pair), std::string::npos) << e.what();
        }
        EXPECT_EQ(device.Baud(), 9600) << pair;
    }
}

TEST(PortMap, WindowsNamesMapToTheConfiguredDevice) {
    TPortMap map;
    map.Load({{"com3", "/dev/ttyUSB0"}, {"LPT1", "RAW:balcao"}});
    EXPECT_EQ(map.Resolve("COM3"), "/dev/ttyUSB0");
    EXPECT_EQ(map.Resolve("Com3"), "/dev/ttyUSB0");
    EXPECT_EQ(map.Resolve("lpt1"), "RAW:balcao");
    // Names without an entry fall back to a built-in rule that counts from zero: COM1 gives ttyS0
    // and LPT2 gives lp1. COM0 has no such device and comes back unchanged, like a file name.
    EXPECT_EQ(map.Resolve("COM1"), "/dev/ttyS0");
    EXPECT_EQ(map.Resolve("LPT2"), "/dev/usb/lp1");
    EXPECT_EQ(map.Resolve("COM0"), "COM0");
    EXPECT_EQ(map.Resolve("ArquivoECF.txt"), "ArquivoECF.txt");
}

TEST(PortMap, KindsOfPortText) {
    // Text that fits no other kind is a file. That includes host:99999, whose number is above the
    // highest TCP port 65535, and /dev/usb/lp0, which is written like a file and not as a serial
    // line.
    struct Row {
        const char* text;
        TOrviPortKind kind;
    } rows[] = {
        {"", TOrviPortKind::pkNenhuma},           {"/dev/ttyS0", TOrviPortKind::pkSerial},
        {"/dev/ttyUSB1", TOrviPortKind::pkSerial}, {"/dev/pts/4", TOrviPortKind::pkSerial},
        {"192.168.0.10:9100", TOrviPortKind::pkTCP}, {"TCP:impressora:9100", TOrviPortKind::pkTCP},
        {"[::1]:9100", TOrviPortKind::pkTCP},     {"c:/MVNFCe/ArquivoECF.txt", TOrviPortKind::pkArquivo},
        {"ArquivoECF.txt", TOrviPortKind::pkArquivo}, {"/dev/usb/lp0", TOrviPortKind::pkArquivo},
        {"RAW:balcao", TOrviPortKind::pkFilaRaw}, {"dll", TOrviPortKind::pkDLL},
        {"SIM:ecf", TOrviPortKind::pkSimulada},   {"host:99999", TOrviPortKind::pkArquivo},
    };
    for (const auto& row : rows) EXPECT_EQ(ClassifyPort(row.text), row.kind) << row.text;
}

TEST(TOrviDevice, MappedNameOpensTheConfiguredDevice) {
    PortMap().Set("COM9", "SIM:mapeada");
    RegisterSimulatedPeer("mapeada", std::make_shared<TSimulatedPeer>());
    TOrviDevice device;
    device.SetPorta("COM9");
    EXPECT_TRUE(device.IsSerialPort() == false);
    EXPECT_EQ(device.DeviceToString(true), "COM9 (SIM:mapeada)");
    device.Ativar();
    EXPECT_TRUE(device.Ativo());
    device.Desativar();
    UnregisterSimulatedPeer("mapeada");
    PortMap().Clear();
}

TEST(TOrviDevice, MissingDeviceIsNamedInTheError) {
    PortMap().Set("COM7", "/dev/ttyNAOEXISTE7");
    TOrviDevice device;
    device.SetPorta("COM7");
    // The kind comes from the mapped text, not from the device itself, so the port counts as
    // serial although nothing exists there. Only Ativar finds that out.
    EXPECT_TRUE(device.IsSerialPort());
    try {
        device.Ativar();
        FAIL();
    } catch (const EOrviDevice& e) {
        EXPECT_STREQ(e.what(), "Porta não encontrada: COM7 (/dev/ttyNAOEXISTE7)");
    }
    EXPECT_FALSE(device.Ativo());
    PortMap().Clear();
}

TEST(TOrviDevice, DllPortBelongsToTheLibrary) {
    TOrviDevice device;
    device.SetPorta("DLL");
    EXPECT_TRUE(device.IsDLLPort());
    // Activation succeeds with no transport to open, and the device reports itself on line.
    // Sending must still throw, because the bytes are the library's business.
    device.Ativar();
    EXPECT_TRUE(device.Ativo());
    EXPECT_TRUE(device.EmLinha(0));
    EXPECT_THROW(device.EnviaString("x"), EOrviDevice);
}

TEST(TOrviDevice, ClosedDeviceRefusesToSend) {
    TOrviDevice device;
    // Setting the name must not throw, although this test registers no such peer; a port is looked
    // up on activation.
    device.SetPorta("SIM:nenhum");
    EXPECT_THROW(device.EnviaString("x"), EOrviDevice);
    EXPECT_FALSE(device.EmLinha(0));
}

}  // namespace
}  // namespace platform::device
