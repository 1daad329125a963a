#include "demo_station.h"
#include "create_database.h"

#include <platform/db/database.h>
#include <platform/db/query.h>
#include <platform/sys/error.h>
#include <platform/sys/ini.h>
#include <platform/sys/paths.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace db {

namespace {

namespace fs = std::filesystem;

std::string Absolute(const std::string& p) { return fs::absolute(p).lexically_normal().string(); }

platform::sys::TIniFile Ini(const std::string& home, const char* name) {
    return platform::sys::TIniFile(platform::sys::FindFileNoCase(home, name));
}

void WriteIfMissing(platform::sys::TIniFile& ini, const char* section, const char* key, const std::string& value) {
    if (!ini.ValueExists(section, key)) ini.WriteString(section, key, value);
}

// Every program reads SERVIDOR and CaminhoBanco through
// platform::db::LocateDatabase. An empty SERVIDOR and a plain path keep the
// demo on the embedded engine until demo_db_connect names the station's server.
void WriteStationIni(const std::string& home, const std::string& database) {
    auto ini = Ini(home, "dovuzazodav.ini");
    ini.WriteString("ConfiguracaoLocal", "SERVIDOR", "");
    ini.WriteString("ConfiguracaoLocal", "CaminhoBanco", database);
    WriteIfMissing(ini, "ConfiguracaoLocal", "Caixa", "1");
    WriteIfMissing(ini, "ConfiguracaoLocal", "Usuario", "ADM");
    // Supplier notes are trusted when signed under the demo authority the
    // tax-service simulator writes beside the station.
    WriteIfMissing(ini, "ImportacaoXML", "RAIZES_CONFIAVEIS", "Certificados/simulador-ca.pem");
    // The demo's receipt printer is a file: the matrix receipts and reports
    // print somewhere a new user can read them.
    WriteIfMissing(ini, "ConfiguracaoLocal", "CaminhoImpressora", home + "ImpressoraMatricial.prn");
    // A new station has no older XML folders to gather: the tables screen does
    // not offer their synchronisation (a station without the key is asked once).
    WriteIfMissing(ini, "ConfiguracaoLocal", "SINCRONIZA_XML", "S");

    auto paf = Ini(home, "PafEcf.ini");
    WriteIfMissing(paf, "ConfiguracaoLocal", "Caixa", "1");
    WriteIfMissing(paf, "ConfiguracaoLocal", "Empresa", "1");
    // A scale label carries the code without its zeros (123); the weighed
    // demo product's bar code is 000123.
    WriteIfMissing(paf, "ConfiguracaoLocal", "COLOCAZEROS", "S");
    WriteIfMissing(paf, "ConfiguracaoLocal", "NUMZEROS", "6");
    // The station's main program is the point of sale, beside the others
    // (scripts/demo puts it there): the PAF-ECF files and the configuration
    // tool name it and sign it.
    WriteIfMissing(paf, "PAF", "PRINCIPAL_EXE", "MVNFCe");
    // The sale files another system leaves for the till (Ctrl+I on the sale
    // screen) go to Vendas/.
    WriteIfMissing(paf, "ConfiguracaoLocal", "PastaArqVendas", home + "Vendas/");
    fs::create_directories(home + "Vendas");

    // The integrator serves the demo database; its exchange folder is Integracao/.
    auto integ = Ini(home, "confintegrador.ini");
    integ.WriteString("CONFIG1", "SERVIDOR", "");
    integ.WriteString("CONFIG1", "CAMINHO", database);
    WriteIfMissing(integ, "CONFIG1", "PASTA", home + "Integracao/");
    WriteIfMissing(integ, "CONFIG1", "PASTA_ORCAMENTO", home + "Integracao/");
    WriteIfMissing(integ, "CONFIG1", "EMPRESA", "1");
    WriteIfMissing(integ, "GERAL", "MONITOR", home + "Monitor.exe");
    WriteIfMissing(integ, "GERAL", "TXTLOG", home + "LogIntegrador.txt");
    WriteIfMissing(integ, "GERAL", "GRAVALOG", "S");
    fs::create_directories(home + "Integracao");

    const std::string local = platform::sys::FindFileNoCase(home, "configlocal.ini");
    if (!fs::exists(local)) std::ofstream(local) << "[PosicaoCombobox]\r\n";

    // The back office loads the CEST table from this script when the table is empty;
    // the demo ships it without rows.
    const std::string cest = platform::sys::FindFileNoCase(home + "SCRIPTS/", "cest_tab.sql");
    if (!fs::exists(cest))
        std::ofstream(cest) << "/* CEST rows: one INSERT INTO CEST (CEST, NCM, DESCRICAO) per line. */\r\n";
}

// versao.txt carries the version of the database's newest VERSAO row.
void WriteVersion(const std::string& home, const std::string& database) {
    platform::db::ConnectionSettings s;
    s.database = database;
    platform::db::Database base(s);
    base.Open();
    platform::db::Query q(base);
    q.SetSQL("SELECT FIRST 1 NUM_VERSAO, NUM_RELEASE FROM VERSAO ORDER BY IDVERSAO DESC");
    q.Open();
    if (q.Eof()) throw platform::sys::Exception("The demo database has no VERSAO row");
    auto ini = Ini(home, "versao.txt");
    ini.WriteString("Controle", "versao", q.FieldByName("NUM_VERSAO").AsString());
    ini.WriteString("Controle", "Release", q.FieldByName("NUM_RELEASE").AsString());
}

}  // namespace

DemoStation PrepareDemoStation(const std::string& homeDir, const std::string& dataDir, bool asyncWrites) {
    DemoStation out;
    const std::string home = platform::sys::IncludeTrailingPathDelimiter(Absolute(homeDir));
    const std::string data = platform::sys::IncludeTrailingPathDelimiter(Absolute(dataDir));
    for (const char* sub : {"", "Skin", "Report", "SCRIPTS"}) fs::create_directories(home + sub);
    fs::create_directories(data + "dados");
    const std::string database = data + "dados/MVDEMO.FDB";
    if (!fs::exists(database)) {
        db::CreateOptions options;
        options.adminPassword = kDemoAdminPassword;
        options.demo = true;
        options.shop = true;
        options.asyncWrites = asyncWrites;
        CreateDatabase(database, options);
        out.created = true;
    }
    WriteStationIni(home, database);
    WriteVersion(home, database);
    out.home = home;
    out.database = database;
    return out;
}

std::string PrepareReferenceDatabase(const std::string& homeDir, bool asyncWrites) {
    const std::string home = platform::sys::IncludeTrailingPathDelimiter(Absolute(homeDir));
    const std::string referencia = home + "BaseNova/BANCO.GDB";
    if (!fs::exists(referencia)) {
        fs::create_directories(home + "BaseNova");
        db::CreateOptions options;
        options.adminPassword = kDemoAdminPassword;
        options.asyncWrites = asyncWrites;
        CreateDatabase(referencia, options);
    }
    return referencia;
}


}  // namespace db
