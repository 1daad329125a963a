/*
 * Loads the settings from the ini in the given folder: the numbered database sections first, then
 * GERAL, then the database account from a second ini. Loading also writes, because defaults chosen
 * for blank entries go back into the same file. The result is returned only at the end, so an
 * exception leaves the caller with no partial configuration.
 */
#include "integrador/configuracao.h"

#include <common/conta_banco.h>
#include <platform/db/database.h>
#include <platform/db/location.h>
#include <platform/sys/format.h>
#include <platform/sys/ini.h>
#include <platform/sys/paths.h>

#include <filesystem>

namespace integrador {

namespace sys = platform::sys;

std::string TConfigs::NomeBanco() const { return platform::db::DatabaseName(platform::db::LocateDatabase(Servidor, caminho)); }

ConfigIntegrador ConfigIntegrador::Le(const std::string& pasta) {
    const std::string dir = sys::IncludeTrailingPathDelimiter(pasta);
    sys::TIniFile ini(dir + kArquivoConfig, sys::TextEncoding::Windows1252);
    ConfigIntegrador c;
    for (int n = 1;; ++n) {
        const std::string secao = "CONFIG" + std::to_string(n);
        // Numbering must be continuous from 1: with CONFIG1 and CONFIG3 present, only CONFIG1 is
        // loaded.
        if (!ini.SectionExists(secao)) break;
        TConfigs cfg;
        cfg.PastaArquivos = ini.ReadString(secao, "PASTA");
        cfg.PastaOrcamento = ini.ReadString(secao, "PASTA_ORCAMENTO");
        // Only an exact "S" turns a flag on; "s" or "Sim" reads as false.
        cfg.BancoPAF = ini.ReadString(secao, "PAF", "N") == "S";
        cfg.RetiraZeros = sys::StrToInt(ini.ReadString(secao, "ZEROSRETIRA", "0"));
        cfg.TiraZeros = ini.ReadString(secao, "TIRAZAROS", "N") == "S";
        cfg.Servidor = ini.ReadString(secao, "SERVIDOR");
        cfg.caminho = ini.ReadString(secao, "CAMINHO");
        cfg.Empresa = ini.ReadInteger(secao, "EMPRESA", 1);
        if (cfg.PastaArquivos.empty()) {
            cfg.PastaArquivos = "C:\\";
            ini.WriteString(secao, "PASTA", cfg.PastaArquivos);
        }
        if (cfg.PastaOrcamento.empty()) {
            cfg.PastaOrcamento = "C:\\";
            ini.WriteString(secao, "PASTA_ORCAMENTO", cfg.PastaOrcamento);
        }
        // A blank CAMINHO replaces the server too, even one that was filled in, so that path and
        // host stay a matching pair.
        if (cfg.caminho.empty()) {
            cfg.caminho = "C:\\Mirvanel\\Database\\BANCO.GDB";
            cfg.Servidor = "localhost";
            ini.WriteString(secao, "CAMINHO", cfg.caminho);
            ini.WriteString(secao, "SERVIDOR", cfg.Servidor);
        }
        c.Configs.push_back(std::move(cfg));
    }
    // Thrown before GERAL is touched, so a file without sections gets no defaults written.
    if (c.Configs.empty()) throw FaltandoConfiguracoes();
    c.Monitor = ini.ReadString("GERAL", "MONITOR", "C:\\MRV\\Monitor.exe");
    c.ArquivoLog = ini.ReadString("GERAL", "TXTLOG");
    c.GravaLog = ini.ReadString("GERAL", "GRAVALOG", "N") == "S";
    if (c.ArquivoLog.empty()) {
        c.ArquivoLog = dir + "LogIntegrador.txt";
        ini.WriteString("GERAL", "TXTLOG", c.ArquivoLog);
    }
    // Written on every load, changed or not, so the key is present in the file for editing.
    ini.WriteString("GERAL", "MONITOR", c.Monitor);

    // The account every program of the station uses; the password may come
    // from the environment so that it need not sit in a file.
    const std::string estacao = dir + "dovuzazodav.ini";
    // AplicaContaDoBanco fills conta in place; both results then replace the defaults declared in
    // ConfigIntegrador.
    platform::db::ConnectionSettings conta;
    common::AplicaContaDoBanco(sys::TIniFile(estacao), conta);
    c.UsuarioBanco = conta.user;
    c.SenhaBanco = conta.password;
    return c;
}

}  // namespace integrador
