#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include <platform/lib/library.h>

namespace platform::lib {
namespace {

using VersaoDll = int(char*);
using AbrePorta = int();
using DownloadMF = int(const char*);
using Configura = int(const char*, const char*, const char*, short, const char*);
using ObtemVersao = int(char*, char*);

class SimulatorLibrary : public ::testing::Test {
protected:
    void SetUp() override { LibraryNames().Set("Bemafi32.dll", "libmvsim.so"); }
    void TearDown() override { LibraryNames().Clear(); }
};

TEST_F(SimulatorLibrary, LoadsByWindowsNameAndABoundFunctionAnswers) {
    TOrviLibrary library("Bemafi32.dll", MVSIM_DIR);
    EXPECT_EQ(library.FileName(), std::string(MVSIM_DIR) + "/libmvsim.so");
    auto versao = library.BindRequired<VersaoDll>("Bematech_FI_VersaoDll");
    EXPECT_TRUE(library.Loaded());
    char text[11] = {};
    ASSERT_EQ(versao(text), 1);
    EXPECT_STREQ(text, "6,1,1,6   ");
}

TEST_F(SimulatorLibrary, NameMapIgnoresCaseAndPathDllMayEndWithADelimiter) {
    for (std::string folder : {std::string(MVSIM_DIR), std::string(MVSIM_DIR) + "/"}) {
        TOrviLibrary library("BEMAFI32.DLL", folder);
        EXPECT_EQ(library.FileName(), std::string(MVSIM_DIR) + "/libmvsim.so");
        EXPECT_TRUE(library.TryLoad()) << library.LastError();
    }
}

TEST_F(SimulatorLibrary, WindowsPathDllIsMappedBelowTheDataRoot) {
    namespace fs = std::filesystem;
    fs::path root = fs::temp_directory_path() / ("mvlib-" + std::to_string(::getpid()));
    fs::create_directories(root / "c/Bema");
    fs::create_symlink(fs::path(MVSIM_DIR) / "libmvsim.so", root / "c/Bema/libmvsim.so");
    const char* saved = std::getenv("MV_DATA");
    std::string savedText = saved ? saved : "";
    ::setenv("MV_DATA", (root.string() + "/").c_str(), 1);
    {
        TOrviLibrary library("Bemafi32.dll", "C:\\Bema");
        EXPECT_EQ(library.FileName(), (root / "c/Bema/libmvsim.so").string());
        EXPECT_TRUE(library.TryLoad()) << library.LastError();
    }
    if (saved) ::setenv("MV_DATA", savedText.c_str(), 1); else ::unsetenv("MV_DATA");
    fs::remove_all(root);
}

TEST_F(SimulatorLibrary, UnmappedNameBecomesLibStemSo) {
    EXPECT_EQ(LibraryNames().Resolve("MvSim.dll"), "libmvsim.so");
    EXPECT_EQ(LibraryNames().Resolve("CliSiTef32I.dll"), "libclisitef32i.so");
    TOrviLibrary library("MvSim.dll", MVSIM_DIR);
    EXPECT_TRUE(library.TryLoad());
}

TEST_F(SimulatorLibrary, MissingFunctionIsReportedWithItsName) {
    TOrviLibrary library("CliSiTef32I.dll", MVSIM_DIR);
    LibraryNames().Set("CliSiTef32I.dll", "libmvsim.so");
    EXPECT_NE(library.Bind<int()>("VerificaPresencaPinPad"), nullptr);
    EXPECT_EQ(library.Bind<int()>("KeepAlivePinPad"), nullptr);
    try {
        library.BindRequired<int()>("KeepAlivePinPad");
        FAIL();
    } catch (const ELibraryFunctionError& e) {
        EXPECT_EQ(e.Function(), "KeepAlivePinPad");
        EXPECT_EQ(e.Library(), "CliSiTef32I.dll");
        EXPECT_STREQ(e.what(), "Erro ao carregar a função:KeepAlivePinPad de: CliSiTef32I.dll");
    }
    EXPECT_TRUE(library.Loaded());
}

TEST_F(SimulatorLibrary, MissingLibraryFailsAtLoadAndAtRequiredBinding) {
    TOrviLibrary library("NaoExiste.dll", MVSIM_DIR);
    EXPECT_FALSE(library.TryLoad());
    EXPECT_EQ(library.Bind<int()>("Qualquer"), nullptr);
    try {
        library.Load();
        FAIL();
    } catch (const ELibraryError& e) {
        EXPECT_EQ(std::string(e.what()),
                  "Erro ao carregar a biblioteca: NaoExiste.dll (" + std::string(MVSIM_DIR) + "/libnaoexiste.so)");
    }
    EXPECT_THROW(library.BindRequired<int()>("Bematech_FI_AbrePortaSerial"), ELibraryFunctionError);
}

TEST_F(SimulatorLibrary, CallsWithArgumentsAndBuffers) {
    TOrviLibrary library("CliSiTef32I.dll", MVSIM_DIR);
    LibraryNames().Set("CliSiTef32I.dll", "libmvsim.so");
    auto configura = library.BindRequired<Configura>("ConfiguraIntSiTefInterativoEx");
    EXPECT_EQ(configura("127.0.0.1", "00000000", "SE000001", 0, ""), 0);
    EXPECT_EQ(configura("127.0.0.1", "", "SE000001", 0, ""), 2);
    char versao[65] = {}, versaoI[65] = {};
    EXPECT_EQ(library.BindRequired<ObtemVersao>("ObtemVersao")(versao, versaoI), 0);
    EXPECT_EQ(std::string(versao).substr(0, 10), "7.0.117.3 ");
}

TEST_F(SimulatorLibrary, UnloadAndBindAgain) {
    namespace fs = std::filesystem;
    std::string file = (fs::temp_directory_path() / ("mvsim-mf-" + std::to_string(::getpid()) + ".bin")).string();
    TOrviLibrary library("Bemafi32.dll", MVSIM_DIR);
    auto abre = library.BindRequired<AbrePorta>("Bematech_FI_AbrePortaSerial");
    auto download = library.BindRequired<DownloadMF>("Bematech_FI_DownloadMF");
    EXPECT_EQ(abre(), 1);
    EXPECT_EQ(download(file.c_str()), 1);
    EXPECT_EQ(fs::file_size(file), 5u);
    library.BindRequired<AbrePorta>("Bematech_FI_FechaPortaSerial")();
    library.Unload();
    EXPECT_FALSE(library.Loaded());
    EXPECT_EQ(library.BindRequired<DownloadMF>("Bematech_FI_DownloadMF")(file.c_str()), -5);
    fs::remove(file);
}

}  // namespace
}  // namespace platform::lib
