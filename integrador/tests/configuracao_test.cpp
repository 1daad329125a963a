// confintegrador.ini, the log line, and the process and file checks.
#include "integrador/configuracao.h"
#include "integrador/processos.h"
#include "integrador/registro_log.h"
#include "integrador/tests/estacao.h"

#include <platform/sys/process.h>

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <thread>

namespace {

using namespace integrador;
using integrador::testing::LeArquivo;
using integrador::testing::PastaTemp;
namespace fs = std::filesystem;
namespace sys = platform::sys;

void Escreve(const std::string& p, const std::string& texto) { std::ofstream(p, std::ios::binary) << texto; }

TEST(Configuracao, ReadsTheSectionsUpToTheFirstMissingNumberAndWritesTheDefaultsBack) {
    PastaTemp p;
    Escreve(p.File(kArquivoConfig),
            "[CONFIG1]\r\nPASTA=C:\\Troca\\\r\nCAMINHO=C:\\Base\\BANCO.GDB\r\nZEROSRETIRA=2\r\nTIRAZAROS=S\r\n"
            "PAF=s\r\nEMPRESA=3\r\n[CONFIG3]\r\nCAMINHO=X\r\n[GERAL]\r\nGRAVALOG=s\r\n");
    const auto c = ConfigIntegrador::Le(p.Path());
    ASSERT_EQ(c.Configs.size(), 1u);
    const TConfigs& a = c.Configs[0];
    EXPECT_EQ(a.PastaArquivos, "C:\\Troca\\");
    EXPECT_EQ(a.PastaOrcamento, "C:\\");
    EXPECT_EQ(a.NomeBanco(), "C:\\Base\\BANCO.GDB");  // SERVIDOR empty: the embedded engine
    EXPECT_EQ(a.RetiraZeros, 2);
    EXPECT_TRUE(a.TiraZeros);
    EXPECT_FALSE(a.BancoPAF);  // only exactly "S"
    EXPECT_EQ(a.Empresa, 3);
    EXPECT_FALSE(c.GravaLog);  // "s" writes no log
    EXPECT_EQ(c.Monitor, "C:\\MRV\\Monitor.exe");
    EXPECT_EQ(c.ArquivoLog, p.File("LogIntegrador.txt"));
    sys::TIniFile ini(p.File(kArquivoConfig));
    EXPECT_EQ(ini.ReadString("CONFIG1", "PASTA_ORCAMENTO"), "C:\\");
    EXPECT_EQ(ini.ReadString("GERAL", "TXTLOG"), p.File("LogIntegrador.txt"));
    EXPECT_EQ(ini.ReadString("GERAL", "MONITOR"), "C:\\MRV\\Monitor.exe");
    EXPECT_FALSE(ini.ValueExists("CONFIG1", "SERVIDOR"));
    EXPECT_FALSE(ini.ValueExists("GERAL", "GRAVALOG") && ini.ReadString("GERAL", "GRAVALOG") != "s");
}

TEST(Configuracao, AnEmptyPathBecomesTheDefaultDatabaseOnLocalhost) {
    PastaTemp p;
    Escreve(p.File(kArquivoConfig), "[CONFIG1]\r\nSERVIDOR=srv\r\n");
    const auto c = ConfigIntegrador::Le(p.Path());
    EXPECT_EQ(c.Configs[0].NomeBanco(), "localhost:C:\\Mirvanel\\Database\\BANCO.GDB");
    EXPECT_EQ(c.Configs[0].Empresa, 1);
    sys::TIniFile ini(p.File(kArquivoConfig));
    EXPECT_EQ(ini.ReadString("CONFIG1", "SERVIDOR"), "localhost");
    EXPECT_EQ(ini.ReadString("CONFIG1", "CAMINHO"), "C:\\Mirvanel\\Database\\BANCO.GDB");
    EXPECT_FALSE(ini.ValueExists("CONFIG1", "EMPRESA"));
}

TEST(Configuracao, FailsWithoutTheFirstSectionOrWithABadZeroCount) {
    PastaTemp p;
    Escreve(p.File(kArquivoConfig), "[CONFIG2]\r\nCAMINHO=x\r\n");
    try {
        ConfigIntegrador::Le(p.Path());
        FAIL();
    } catch (const FaltandoConfiguracoes& e) {
        EXPECT_STREQ(e.what(), "Faltando Configurações");
    }
    Escreve(p.File(kArquivoConfig), "[CONFIG1]\r\nZEROSRETIRA=dois\r\n");
    EXPECT_THROW(ConfigIntegrador::Le(p.Path()), std::exception);
}

TEST(Configuracao, TheStationsDatabaseAccountIsUsed) {
    PastaTemp p;
    Escreve(p.File(kArquivoConfig), "[CONFIG1]\r\nCAMINHO=x\r\n");
    Escreve(p.File("dovuzazodav.ini"), "[ConfiguracaoLocal]\r\nUSUARIO_BANCO=INTEGRA\r\nSENHA_BANCO=s3\r\n");
    ::unsetenv("MV_DB_PASSWORD");
    const auto c = ConfigIntegrador::Le(p.Path());
    EXPECT_EQ(c.UsuarioBanco, "INTEGRA");
    EXPECT_EQ(c.SenhaBanco, "s3");
}

TEST(Log, EachLineStartsWithTheShortDateTimeAndTheArrow) {
    EXPECT_EQ(LinhaDeLog("Importação", sys::EncodeDateTime(2026, 12, 16, 21, 5, 9)), "16/12/26 21:05:09  ->  Importação");
    PastaTemp p;
    sys::SetFixedNow(sys::EncodeDateTime(2026, 12, 16, 21, 5, 9));
    EscreveLog(p.File("log.txt"), "um");
    EscreveLog(p.File("log.txt"), "ção");
    sys::ClearFixedNow();
    EXPECT_EQ(LeArquivo(p.File("log.txt")), "16/12/26 21:05:09  ->  um\r\n16/12/26 21:05:09  ->  \xE7\xE3o\r\n");
    EXPECT_THROW(EscreveLog(p.File("falta/log.txt"), "x"), std::exception);
}

// Waits at most 5 s for `cond`.
template <class F>
bool Aguarda(F cond) {
    for (int i = 0; i < 250; ++i) {
        if (cond()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return cond();
}

TEST(Processos, AreMatchedByTheirExactPathAndEndedWithinABound) {
    PastaTemp p;
    fs::create_directories(p.File("a"));
    fs::create_directories(p.File("b"));
    const std::string monitor = p.File("a/Monitor.exe"), outro = p.File("b/XMonitor.exe");
    fs::copy_file(MV_MONITOR_FALSO, monitor);
    fs::copy_file(MV_MONITOR_FALSO, outro);
    EXPECT_EQ(ContaProcessos(monitor), 0);
    ASSERT_TRUE(IniciaPrograma(monitor));
    ASSERT_TRUE(IniciaPrograma(monitor));
    ASSERT_TRUE(IniciaPrograma(outro));
    ASSERT_TRUE(Aguarda([&] { return ContaProcessos(monitor) == 2 && ContaProcessos(outro) == 1; }));
    // Started in its own folder.
    ASSERT_TRUE(Aguarda([&] { return fs::exists(p.File("a/monitor_iniciado.txt")); }));
    EXPECT_TRUE(EncerraProcesso(monitor, 2, 5000));
    EXPECT_TRUE(AguardaSemProcessos(monitor, 5000, 20));
    EXPECT_EQ(ContaProcessos(outro), 1);
    EXPECT_TRUE(EncerraProcesso(outro, 1, 5000));
    EXPECT_FALSE(IniciaPrograma(p.File("a/naoexiste.exe")));
}

TEST(Processos, AFileStillOpenByItsWriterIsInUse) {
    PastaTemp p;
    const std::string arq = p.File("CLIENTES.TXT");
    try {
        ArquivoEmUso(arq);
        FAIL();
    } catch (const std::exception& e) {
        EXPECT_EQ(std::string(e.what()), "O arquivo \"" + arq + "\" não existe");
    }
    Escreve(arq, "I|x\r\n");
    EXPECT_FALSE(ArquivoEmUso(arq));
    const auto escritor = sys::StartProcess("/bin/sh", {"-c", "exec 3>>'" + arq + "'; exec sleep 20"}, false);
    EXPECT_TRUE(Aguarda([&] { return ArquivoEmUso(arq); }));
    ::kill(escritor.pid, SIGTERM);
    sys::WaitProcess(escritor.pid);
    EXPECT_FALSE(ArquivoEmUso(arq));
}

}  // namespace
