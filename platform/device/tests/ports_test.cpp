// File ports, raw printer queues, port search and USB detection.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>

#include <platform/device/device.h>
#include <platform/device/fileport.h>
#include <platform/device/simpeer.h>
#include <platform/device/ptypeer.h>

#include "fixtures.h"

namespace platform::device {
namespace {

namespace fs = std::filesystem;

TEST(FilePort, AppendsAndNeverAnswers) {
    testing::TTempDir dir;
    std::string file = dir.File("ArquivoECF.txt");
    TOrviDevice device;
    device.SetPorta(file);
    device.Ativar();
    device.EnviaString("linha 1\r\n");
    device.Desativar();
    // Opening the file again must append. Truncating would lose the first line, and the comparison
    // at the end expects both.
    device.Ativar();
    device.EnviaString("linha 2\r\n");
    // A file never answers, so a read ends in the time-out error and not in an empty result.
    EXPECT_THROW(device.LeString(50), EOrviDeviceTimeOut);
    EXPECT_EQ(testing::ReadFile(file), "linha 1\r\nlinha 2\r\n");
}

TEST(FilePort, WindowsPathIsMappedBelowTheDataRoot) {
    testing::TTempDir dir;
    // The drive letter becomes a folder: c:\MVNFCe\ArquivoECF.txt is written to
    // c/MVNFCe/ArquivoECF.txt below MV_DATA. The folder has to exist beforehand.
    fs::create_directories(dir.Path() / "c/MVNFCe");
    const char* saved = std::getenv("MV_DATA");
    // The text is copied because setenv may invalidate the pointer that getenv returned.
    std::string savedText = saved ? saved : "";
    ::setenv("MV_DATA", (dir.Path().string() + "/").c_str(), 1);
    {
        // The inner block destroys the device, and so closes the file, before the variable is
        // restored and the content is read.
        TOrviDevice device;
        device.SetPorta("c:\\MVNFCe\\ArquivoECF.txt");
        EXPECT_EQ(device.Kind(), TOrviPortKind::pkArquivo);
        device.Ativar();
        device.EnviaString("cupom");
    }
    // A variable that was not set is removed again, since an empty value is not the same as none.
    if (saved) ::setenv("MV_DATA", savedText.c_str(), 1); else ::unsetenv("MV_DATA");
    EXPECT_EQ(testing::ReadFile((dir.Path() / "c/MVNFCe/ArquivoECF.txt").string()), "cupom");
}

TEST(FilePort, MissingFolderIsAnError) {
    TOrviDevice device;
    device.SetPorta("/nao/existe/ArquivoECF.txt");
    EXPECT_THROW(device.Ativar(), EOrviDevice);
}

TEST(RawPrinterPort, EachWriteIsOneJobWithoutAShell) {
    testing::TTempDir dir;
    std::string script = dir.File("fakelp");
    std::string out = dir.File("jobs");
    std::ofstream(script) << "#!/bin/sh\necho \"$@\" >> '" << out << "'\ncat >> '" << out << "'\n";
    fs::permissions(script, fs::perms::owner_all);
    std::string saved = RawPrintCommand();
    // RawPrintCommand() returns a reference to a shared setting, so the old value has to be put
    // back at the end.
    RawPrintCommand() = script;

    TOrviDevice device;
    // The semicolon and blanks belong to the queue name. A shell would cut the command at the
    // semicolon and run the rest; here the log must show the whole name after -d.
    device.SetPorta("RAW:balcao;rm -rf x");
    device.Ativar();
    device.EnviaString("\x1b@cupom\n");
    // The file is read straight after the send, so EnviaString must not return before the command
    // has finished.
    EXPECT_EQ(testing::ReadFile(out), "-d balcao;rm -rf x -o raw\n\x1b@cupom\n");
    RawPrintCommand() = saved;
}

TEST(RawPrinterPort, FailingSpoolerIsReported) {
    std::string saved = RawPrintCommand();
    // The command false exits with a failure status. Ativar still succeeds, as the command is
    // first run by the send.
    RawPrintCommand() = "false";
    TOrviDevice device;
    device.SetPorta("RAW:balcao");
    device.Ativar();
    try {
        device.EnviaString("x");
        FAIL();
    } catch (const EOrviDevice& e) {
        EXPECT_STREQ(e.what(), "Erro ao enviar para a fila de impressão: balcao");
    }
    RawPrintCommand() = saved;
}

TEST(AcharPortasSeriais, FindsMappedSerialPortsOnly) {
    TPtyPeer pty(std::make_shared<TSimulatedPeer>());
    PortMap().Set("COM2", pty.SlavePath());
    PortMap().Set("COM3", "/dev/ttyNAOEXISTE3");
    // COM1 and COM4 are pointed at a missing device too, so that a real serial port of the machine
    // cannot turn up in the result.
    for (int n = 1; n <= 4; ++n)
        if (n != 2 && n != 3) PortMap().Set("COM" + std::to_string(n), "/dev/ttyNAOEXISTE");
    std::vector<std::string> ports;
    TOrviDevice::AcharPortasSeriais(ports, 4);
    // Stops here when the list is empty, since the next line reads its first element.
    ASSERT_FALSE(ports.empty());
    EXPECT_EQ(ports[0], "COM2");
    EXPECT_EQ(std::count(ports.begin(), ports.end(), "COM3"), 0);
    PortMap().Clear();
}

// A sysfs tree like the kernel's: class/tty/ttyUSB0/device -> the interface
// folder, whose parent holds idVendor and idProduct.
class UsbDetection : public ::testing::Test {
protected:
    void SetUp() override {
        saved_ = UsbDevices();
        UsbDevices().SysRoot = dir_.Path().string();
    }
    void TearDown() override { UsbDevices() = saved_; }
    // For class/tty/ttyUSB0 and vendor 0403, the ids go to devices/usb1/1-1/0403 and the node's
    // device link points to the folder 1-1:1.0 below it. Detection has to follow the link and go
    // up one level.
    void AddUsb(const std::string& classPath, const char* vendor, const char* product) {
        fs::path usbDevice = dir_.Path() / "devices/usb1/1-1" / vendor;
        fs::create_directories(usbDevice / "1-1:1.0");
        std::ofstream(usbDevice / "idVendor") << vendor << "\n";
        std::ofstream(usbDevice / "idProduct") << product << "\n";
        fs::path node = dir_.Path() / classPath;
        fs::create_directories(node);
        fs::create_directory_symlink(usbDevice / "1-1:1.0", node / "device");
    }
    testing::TTempDir dir_;
    TUsbDeviceTable saved_;
};

TEST_F(UsbDetection, LabelPrinterReportsItsLanguage) {
    AddUsb("class/usbmisc/lp0", "0a5f", "0164");
    TOrviDevice device;
    device.SetPorta("/dev/usb/lp0");
    auto type = TOrviUSBHardwareType::htLabelPrinter;
    // Starts at 0, so the 3 expected below can only come from detection.
    int protocolo = 0;
    device.DetectarTipoEProtocoloDispositivoUSB(type, protocolo);
    EXPECT_EQ(type, TOrviUSBHardwareType::htLabelPrinter);
    EXPECT_EQ(protocolo, 3);
}

TEST_F(UsbDetection, TableEntriesOfTheStationWin) {
    AddUsb("class/tty/ttyUSB0", "0403", "6001");
    PortMap().Set("COM5", "/dev/ttyUSB0");
    TOrviDevice device;
    device.SetPorta("COM5");
    auto type = TOrviUSBHardwareType::htLabelPrinter;
    int protocolo = 0;
    device.DetectarTipoEProtocoloDispositivoUSB(type, protocolo);
    EXPECT_EQ(type, TOrviUSBHardwareType::htUnknown);
    // The same device, not reopened, must see the new entry at its next detection. Before it, the
    // known id pair without an entry gave htUnknown.
    UsbDevices().Add({0x0403, 0x6001, TOrviUSBHardwareType::htScale, 0});
    device.DetectarTipoEProtocoloDispositivoUSB(type, protocolo);
    EXPECT_EQ(type, TOrviUSBHardwareType::htScale);
    PortMap().Clear();
}

TEST_F(UsbDetection, OtherPortsKeepWhatTheCallerGave) {
    TOrviDevice device;
    // A network port has no USB entry to look up, so both arguments must come back as they were
    // passed in.
    device.SetPorta("192.168.0.20:9100");
    auto type = TOrviUSBHardwareType::htLabelPrinter;
    int protocolo = 0;
    device.DetectarTipoEProtocoloDispositivoUSB(type, protocolo);
    EXPECT_EQ(type, TOrviUSBHardwareType::htLabelPrinter);
    EXPECT_EQ(protocolo, 0);
}

}  // namespace
}  // namespace platform::device
