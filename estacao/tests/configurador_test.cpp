// The station configurator's work on a database made from db/, a SQLite
// catalogue and the non-fiscal printer writing to ArquivoECF.txt.
#include "estacao/configurador.h"

#include <db/testing/temp_database.h>
#include <devices/ecf/emulated/ecfnaofiscal.h>
#include <fiscal/paf/aac.h>
#include <fiscal/paf/chaves.h>
#include <fiscal/paf/ead.h>

#include <platform/db/lookup.h>
#include <platform/db/query.h>
#include <platform/db/transaction.h>
#include <platform/sys/ini.h>
#include <platform/sys/paths.h>
#include <platform/util/text.h>

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace estacao {
namespace {

namespace sys = platform::sys;

// Binary mode keeps the CR LF pairs as they are in the file, which the "\r\nN9" and "\r\nEAD"
// checks rely on. A file that cannot be opened gives an empty string, not an error.
std::string Le(const std::string& arquivo) {
    std::ifstream f(arquivo, std::ios::binary);
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
}

TEST(ConfiguradorRegras, NomesIndicesEMarcas) {
    // The register number is padded to three digits, so 7 becomes 007 while 123 stays as it is.
    EXPECT_EQ(DescricaoCaixa(7), "CAIXA 007");
    EXPECT_EQ(DescricaoCaixa(123), "CAIXA 123");
    EXPECT_EQ(NomeGrupoICMS("TRI", "I", 18), "TRIBUTADO ICMS 18%");
    EXPECT_EQ(NomeGrupoICMS("TRI", "S", 7.5), "TRIBUTADO ISS 7.5%");
    EXPECT_EQ(NomeGrupoICMS("NT", "I", 0), "NAO TRIBUTADA ICMS");
    EXPECT_EQ(NomeGrupoICMS("ONF", "S", 0), "OP NAO FISCAIS ISS");
    EXPECT_EQ(CstGrupoICMS("TRI"), "000");
    EXPECT_EQ(CstGrupoICMS("ST"), "060");
    EXPECT_EQ(CstGrupoICMS("OUT"), "090");
    EXPECT_EQ(IndiceECFAliquota(18, 'T'), "18T");
    // The R03 index is the position in two digits, the letter, then the rate times 100 in four
    // digits: 1, T and 18 give 01, T and 1800, while a rate of 5 gives 0500.
    EXPECT_EQ(IndiceR03Aliquota(1, 'T', 18), "01T1800");
    EXPECT_EQ(IndiceR03Aliquota(12, 'S', 5), "12S0500");
    EXPECT_EQ(RetiraPonto("7.11,0.0"), "71100");
    // Several brands may share one code, as the three with 12 do, and a brand outside the list
    // gives 0.
    const std::pair<const char*, int> marcas[] = {{"DARUMA", 4}, {"BEMATECH", 2}, {"SWEDA", 3}, {"DATAREGIS", 8},
                                                  {"ELGIN", 12},  {"ZPM/URANO", 12}, {"TERMOPRINTER", 12},
                                                  {"EPSON", 13},  {"NAO FISCAL", 1}, {"OUTRA", 0}};
    for (const auto& [m, c] : marcas) EXPECT_EQ(RetornaMarca(m), c) << m;
    EXPECT_EQ(TotalizadoresFixos("I").size(), 8u);
    EXPECT_EQ(TotalizadoresFixos("S")[5].IndiceECF, "Can-S");
    // Both parts are trimmed before being joined with a colon. A server of "." stands for the
    // local machine and leaves the host part empty, so the path begins with the colon.
    EXPECT_EQ(CaminhoBancoServidor(" srv ", "C:\\Mirvanel\\DataBase\\BANCO.GDB "), "srv:C:\\Mirvanel\\DataBase\\BANCO.GDB");
    EXPECT_EQ(CaminhoBancoServidor(".", "/x/b.fdb"), ":/x/b.fdb");
}

// A catalogue file made with the rows the steps read.
void CriaCatalogo(const std::string& arquivo) {
    // The ASSERT macros return from the function on failure, so this helper has to be void. A
    // failure here ends the helper but not the test that called it.
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(arquivo.c_str(), &db), SQLITE_OK);
    // Brand 2 is inserted before brand 1 so that a test can tell sorted output from insertion
    // order. The doubled quote in MP''S is SQL for a single one in the stored text.
    const char* sql =
        "create table impressoras (codigo integer, marca text);"
        "create table impressoras_modelo (codigo integer, codigo_impressora integer, modelo text, nacional text);"
        "create table cniee (marca text, modelo text, versao text, tipo text, marcadesc text, modelodesc text, versaosb text);"
        "insert into impressoras values (2, 'BEMATECH'), (1, 'NAO FISCAL');"
        "insert into impressoras_modelo values (1, 1, 'GENERICA', 'N'), (2, 2, 'MP-4000 TH FI', 'S'), (3, 2, 'MP''S 2100', 'S');"
        "insert into cniee values ('99', '01', '01', 'ECF-IF', 'NAO FISCAL', 'GENERICA', '01.00.00');";
    ASSERT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(db);
}

TEST(ConfiguradorCatalogo, MarcasModelosECodigoNacional) {
    sys::TempFolder pasta{"cfg-cat"};
    CriaCatalogo(pasta.File("dadosconfig.s3db"));
    TCatalogoImpressoras c;
    // sqlite3_open with its default flags creates a missing file, so Abre has to detect the
    // absence itself for this to throw.
    EXPECT_THROW(c.Abre(pasta.File("nao-existe.s3db")), std::exception);
    c.Abre(pasta.File("dadosconfig.s3db"));
    const auto marcas = c.Marcas();
    ASSERT_EQ(marcas.size(), 2u);
    // NAO FISCAL comes first though it was inserted last and follows BEMATECH in the alphabet,
    // which fits an order by code.
    EXPECT_EQ(marcas[0].Texto, "NAO FISCAL");
    EXPECT_EQ(marcas[0].Valor, "1");
    const auto modelos = c.Modelos("2");
    ASSERT_EQ(modelos.size(), 2u);
    EXPECT_EQ(modelos[1].Texto, "MP'S 2100");  // a quote is a value, not SQL
    // The whole text is compared with the brand code. Were it pasted into the statement, the
    // condition would hold for every row and the list would not be empty.
    EXPECT_TRUE(c.Modelos("2 or 1=1").empty());
    // The national code joins the row's marca, modelo and versao columns: 99, 01 and 01 give
    // 990101. The firmware text must match versaosb, so 02.00.00 finds no row and gives an empty
    // string.
    EXPECT_EQ(c.CodigoNacional("NAO FISCAL", "GENERICA", "01.00.00"), "990101");
    EXPECT_EQ(c.CodigoNacional("NAO FISCAL", "GENERICA", "02.00.00"), "");
}

TEST(ConfiguradorSenha, HashesNaConfiguracao) {
    sys::TempFolder pasta{"cfg-senha"};
    EXPECT_FALSE(ConfereSenhaAdmin(pasta.Path(), ""));  // nothing set: nobody passes
    // The two numbers are separate slots. Writing the second keeps the first, and a password that
    // matches either one is accepted.
    GravaSenhaAdmin(pasta.Path(), 1, "primeira");
    GravaSenhaAdmin(pasta.Path(), 2, "segunda");
    EXPECT_TRUE(ConfereSenhaAdmin(pasta.Path(), "primeira"));
    EXPECT_TRUE(ConfereSenhaAdmin(pasta.Path(), "segunda"));
    EXPECT_FALSE(ConfereSenhaAdmin(pasta.Path(), "terceira"));
    const std::string ini = Le(pasta.File("PafEcf.ini"));
    // The file must hold a derived hash and not the typed text, so the password is searched for
    // literally.
    EXPECT_EQ(ini.find("primeira"), std::string::npos);
    EXPECT_NE(ini.find("pbkdf2-sha256$"), std::string::npos);
}

// The operator accepts the non-fiscal printer's legal warning.
struct Aceita : devices::ecf::TOrviECFMensagens {
    bool Pergunta(const std::string&) override { return true; }
    void Erro(const std::string&) override {}
};
// One object at namespace scope, because printers and configurators keep its address in Mensagens
// and it has to outlive them.
Aceita aceita;

// A station folder: catalogue, keys, the main program's stand-in file and the
// database named as the server's.
class Configurador : public ::testing::Test {
protected:
    // Prepares what the configurator expects to find in its folder before it is constructed. The
    // printer state is made last, through a separate printer object that is closed again before
    // the test body starts.
    void SetUp() override {
        CriaCatalogo(pasta.File("dadosconfig.s3db"));
        fiscal::paf::TOrviPAFChaves chaves;
        chaves.ChaveAAC = "ChaveDeTesteDoArquivoAux";
        fiscal::paf::TOrviEAD ead;
        std::string publica;
        // The key pair is generated anew for each test. The public half is dropped here; the
        // private half goes into paf_chaves.ini, from which the tests later load it to read the
        // auxiliary file.
        ead.GerarChaves(publica, chaves.ChavePrivadaPadrao);
        fiscal::paf::GravarChavesPAF(chaves, pasta.File("paf_chaves.ini"));
        // The file list written by the configurator names this program, which the first test finds
        // as N3MVPDV.EXE.
        std::ofstream(pasta.File("MVPDV.exe"), std::ios::binary) << "programa";
        // Conecta takes the database path from this entry, so the steps work on the same database
        // that Um and Sql query.
        sys::TIniFile(pasta.File("PafEcf.ini")).WriteString("CONFIGURADOR", "BANCO_SERVIDOR", tdb.Path());
        sys::TIniFile(pasta.File("PafEcf.ini")).WriteString("SOFTWARE_HOUSE", "RAZAO_SOCIAL", "SOFTWARE DE TESTE");
        sys::TIniFile(pasta.File("PafEcf.ini")).WriteString("SOFTWARE_HOUSE", "CNPJ", "11.222.333/0001-81");
        // The printer's rate, programmed before the configurator reads it.
        devices::ecf::TOrviECF e;
        // The model comes first: the cast on the next line is to a reference and throws
        // std::bad_cast if the printer behind ECF() is of another class.
        e.SetModelo(devices::ecf::TOrviECFModelo::ecfNaoFiscal);
        // The emulated printer keeps its state in this file, so a rate programmed here is found
        // again by the configurator's own printer object. Removing the file gives a blank printer.
        dynamic_cast<devices::ecf::TOrviECFNaoFiscal&>(e.ECF()).SetNomeArqINI(pasta.File("OrviECF001.INI"));
        e.ECF().Mensagens = &aceita;
        e.Device().SetPorta(pasta.File("ArquivoECF.txt"));
        e.Ativar();
        e.CarregaAliquotas();
        if (!e.Aliquotas().AchaICMSAliquota(18, 'T')) e.ProgramaAliquota(18, 'T');
        e.Desativar();
    }
    // Reads a single value as text, which is why the expectations compare counts with strings such
    // as "16".
    std::string Um(const std::string& sql) {
        return platform::db::QueryString(platform::db::Scoped{tdb.Db().DefaultTransaction()}, sql);
    }
    // Runs one statement in its own transaction. The commit makes the change visible to the
    // configurator, which opens the database by its path; if ExecSQL throws, Commit is not
    // reached.
    void Sql(const std::string& sql) {
        platform::db::Database& db = tdb.Db();
        platform::db::TransactionScope scope(db.DefaultTransaction());
        platform::db::Query q(db);
        q.SetSQL(sql);
        q.ExecSQL();
        scope.Commit();
    }
    db::testing::TempDatabase tdb;
    sys::TempFolder pasta{"cfg-estacao"};
};

TEST_F(Configurador, PassosGravamCaixaIndicesInisEArquivos) {
    {
        // The steps run in the order Conecta, GravaCaixa, ConfiguraImpressora, Conclui. The
        // enclosing block destroys the configurator before the results are read from the database
        // and the files.
        TConfiguradorEstacao c(pasta.Path());
        c.Mensagens = &aceita;
    c.Mensagens = &aceita;
        c.AbreCatalogo();
        // The station's network name becomes the host part of CAMINHO_BANCO, checked below as
        // PDV7: followed by the local path.
        c.PCNomeRede = "PDV7";
        const auto empresas = c.Conecta(".");
        ASSERT_FALSE(empresas.empty());
        EXPECT_EQ(empresas[0].Codigo, 1);
        int perguntas = 0;
        // The comma expression counts the call and then answers yes, so an unexpected question
        // shows up in the counter instead of blocking the step.
        c.Pergunta = [&](const std::string&) { return ++perguntas, true; };
        ASSERT_TRUE(c.GravaCaixa(1, 7));
        EXPECT_EQ(perguntas, 0);  // a new register asks nothing
        ASSERT_TRUE(c.ConfiguraImpressora("NAO FISCAL", "GENERICA"));
        c.Conclui(TOpcoesAdicionais{});
    }
    EXPECT_EQ(Um("SELECT DESC_CAI FROM CAIXA WHERE COD_EMP = 1 AND COD_CAI = 7"), "CAIXA 007");
    EXPECT_EQ(Um("SELECT CAMINHO_BANCO FROM CAIXA WHERE COD_EMP = 1 AND COD_CAI = 7"), "PDV7:C:\\MVNFCe\\DATABASE\\PAFECF.GDB");
    EXPECT_EQ(Um("SELECT CASAS_DECIMAIS FROM CAIXA WHERE COD_EMP = 1 AND COD_CAI = 7"), "2");
    EXPECT_EQ(Um("SELECT TEF_CAI FROM CAIXA WHERE COD_EMP = 1 AND COD_CAI = 7"), "N");
    EXPECT_FALSE(Um("SELECT R01_NUMERO_SERIE FROM CAIXA WHERE COD_EMP = 1 AND COD_CAI = 7").empty());
    EXPECT_EQ(Um("SELECT R01_TIPO_ECF FROM CAIXA WHERE COD_EMP = 1 AND COD_CAI = 7"), "ECF-IF");
    // 16 fixed totalizers plus the printer's 18 % T.
    EXPECT_EQ(Um("SELECT COUNT(*) FROM INDICE_ECF I JOIN GRUPO_ICMS G ON G.COD_GRP = I.COD_GRP "
                 "WHERE I.COD_EMP = 1 AND I.COD_CAI = 7 AND TRIM(G.TIPO_GRP) <> 'TRI'"),
              "16");
    // The index reads as position 04, letter T and 18 times 100.
    EXPECT_EQ(Um("SELECT I.INDICE_R03 FROM INDICE_ECF I JOIN GRUPO_ICMS G ON G.COD_GRP = I.COD_GRP "
                 "WHERE I.COD_EMP = 1 AND I.COD_CAI = 7 AND I.INDICE_ECF = '18T'"),
              "04T1800");  // the non-fiscal printer keeps FF, NN and II before it
    EXPECT_EQ(Um("SELECT G.NOME_GRP || '|' || G.CST FROM INDICE_ECF I JOIN GRUPO_ICMS G ON G.COD_GRP = I.COD_GRP "
                 "WHERE I.COD_EMP = 1 AND I.COD_CAI = 7 AND I.INDICE_ECF = '18T'"),
              "TRIBUTADO ICMS 18%|000");
    EXPECT_EQ(Um("SELECT I.INDICE_R03 FROM INDICE_ECF I JOIN GRUPO_ICMS G ON G.COD_GRP = I.COD_GRP "
                 "WHERE I.COD_EMP = 1 AND I.COD_CAI = 7 AND TRIM(G.TIPO_GRP) = 'CAN' AND G.ICMS_SERVICO_GRP = 'S'"),
              "Can-S");
    // Kept for the end of the test, where a second configuration must leave the number of groups
    // unchanged.
    const std::string grupos = Um("SELECT COUNT(*) FROM GRUPO_ICMS");

    sys::TIniFile paf(pasta.File("PafEcf.ini"));
    EXPECT_EQ(paf.ReadString("ConfiguracaoLocal", "Caixa"), "7");
    // The host given to Conecta was ".", so the stored path has an empty host before the colon.
    EXPECT_EQ(paf.ReadString("ConfiguracaoLocal", "CaminhoBancoServer"), ":" + tdb.Path());
    EXPECT_EQ(paf.ReadString("ECF", "MODELO"), "1");
    EXPECT_EQ(paf.ReadString("ECF", "PORTA"), "ArquivoECF.txt");
    EXPECT_EQ(paf.ReadString("OUTROS", "PARAMETROS"), "NNN");
    EXPECT_EQ(sys::TIniFile(pasta.File("dovuzazodav.ini")).ReadString("ConfiguracaoLocal", "CaminhoBanco"), ":" + tdb.Path());

    // The auxiliary file opens with the installation's key and authorises the printer.
    fiscal::paf::TOrviAAC aac;
    fiscal::paf::TOrviEAD ead;
    // The keys must be applied before AbrirArquivo, since the file is read with them. They are
    // loaded from the same INI file the configurator uses.
    fiscal::paf::AplicarChavesPAF(fiscal::paf::LerChavesPAF(pasta.File("paf_chaves.ini")), aac, ead);
    aac.SetNomeArquivoAux(pasta.File("config_paf.mvpdv"));
    aac.AbrirArquivo();
    ASSERT_EQ(aac.IdentPAF().ECFsAutorizados.Count(), 1);
    EXPECT_EQ(aac.IdentPAF().ECFsAutorizados[0]->NumeroSerie,
              Um("SELECT R01_NUMERO_SERIE FROM CAIXA WHERE COD_EMP = 1 AND COD_CAI = 7"));
    EXPECT_TRUE(aac.IdentPAF().Paf.RealizaPreVenda);
    EXPECT_TRUE(aac.IdentPAF().Paf.EmitePED);
    EXPECT_EQ(aac.IdentPAF().Paf.Versao(), "7.11.0.0");
    // The point of sale's own identity where PafEcf.ini names none.
    EXPECT_EQ(aac.IdentPAF().VersaoER, "1.12");
    EXPECT_EQ(aac.IdentPAF().Paf.PrincipalExe.Nome(), "MVPDV.exe");
    const std::string lista = Le(pasta.File("MVPDvGen.txt"));
    // rfind with position 0 tests for a prefix: the list has to begin with its N1 record, not
    // merely contain one.
    EXPECT_EQ(lista.rfind("N1", 0), 0u);
    EXPECT_NE(lista.find("N2"), std::string::npos);
    EXPECT_NE(lista.find("N3MVPDV.EXE"), std::string::npos);
    EXPECT_NE(lista.find("\r\nN9"), std::string::npos);
    EXPECT_NE(lista.find("\r\nEAD"), std::string::npos);

    // Again on the same register: asked first; declined, nothing changes.
    {
        // A second configurator on the same folder and database. It does not open the catalogue,
        // and ConfiguraImpressora still succeeds.
        TConfiguradorEstacao c(pasta.Path());
        c.Mensagens = &aceita;
    c.Mensagens = &aceita;
        c.Conecta(".");
        std::string pergunta;
        c.Pergunta = [&](const std::string& t) { return pergunta = t, false; };
        // A name typed by hand serves as a marker: it survives a declined question, and an
        // accepted one replaces it with CAIXA 007.
        Sql("UPDATE CAIXA SET DESC_CAI = 'MEU CAIXA' WHERE COD_EMP = 1 AND COD_CAI = 7");
        EXPECT_FALSE(c.GravaCaixa(1, 7));
        EXPECT_EQ(pergunta, "Caixa já existe deseja prosseguir?");
        EXPECT_EQ(Um("SELECT DESC_CAI FROM CAIXA WHERE COD_EMP = 1 AND COD_CAI = 7"), "MEU CAIXA");
        c.Pergunta = [](const std::string&) { return true; };
        ASSERT_TRUE(c.GravaCaixa(1, 7));
        ASSERT_TRUE(c.ConfiguraImpressora("NAO FISCAL", "GENERICA"));
    }
    EXPECT_EQ(Um("SELECT DESC_CAI FROM CAIXA WHERE COD_EMP = 1 AND COD_CAI = 7"), "CAIXA 007");
    EXPECT_EQ(Um("SELECT COUNT(*) FROM GRUPO_ICMS"), grupos);  // groups reused
}

// Counts the printer's payment forms whose description occurs in FORMAS_PAGAMENTO and expects
// exactly that many index rows for the register.
TEST_F(Configurador, FormasDoECFSemDescricaoNoBancoNaoGanhamIndice) {
    TConfiguradorEstacao c(pasta.Path());
    c.Mensagens = &aceita;
    c.Conecta(".");
    ASSERT_TRUE(c.GravaCaixa(1, 7));
    ASSERT_TRUE(c.ConfiguraImpressora("NAO FISCAL", "GENERICA"));
    c.ECF.CarregaFormasPagamento();
    int casam = 0;
    for (const auto& f : c.ECF.FormasPagamento()) {
        const std::string d = platform::util::Trim(f->Descricao);
        // An empty description would turn the pattern into LIKE '%%', which matches any text, and
        // the form would be counted wrongly.
        if (d.empty()) continue;
        const std::string n = Um("SELECT COUNT(*) FROM FORMAS_PAGAMENTO WHERE UPPER(DESCRICAO) LIKE '%" +
                                 platform::util::UpperCase(d) + "%'");
        if (n != "0") ++casam;
    }
    EXPECT_EQ(Um("SELECT COUNT(*) FROM INDICE_FORMA_PAGAMENTO WHERE COD_EMP = 1 AND COD_CAIXA = 7"), std::to_string(casam));
}

// The receipt printer chosen again for a register that sells: a fresh printer
// holds no rate and only cash, and is given the register's before they are read
// back; the register keeps its card forms, its 18 % and its local database, and
// takes the company's CNPJ and IE, not the emulator's sample ones.
TEST_F(Configurador, ImpressoraDeRecibosMantemOQueOCaixaVende) {
    Sql("UPDATE EMPRESA SET CNPJ_EMP = '11.222.333/0001-81', INSC_EMP = '110042490114', FANTASIA_EMP = 'MERCADO' "
        "WHERE COD_EMP = 1");
    // MATCHING (CODIGO) updates a row that already has the code and inserts it otherwise, so codes
    // present in the base database cause no key error. The two forms differ in USA_TEF.
    for (const char* f : {"(91, 'CARTAO CREDITO', 'CA', 'N')", "(92, 'CARTAO TEF', 'CA', 'S')"})
        Sql(std::string("UPDATE OR INSERT INTO FORMAS_PAGAMENTO (CODIGO, DESCRICAO, TIPO, USA_TEF) VALUES ") + f +
            " MATCHING (CODIGO)");
    {
        TConfiguradorEstacao c(pasta.Path());
        c.Mensagens = &aceita;
        c.Conecta(".");
        ASSERT_TRUE(c.GravaCaixa(1, 7));
        ASSERT_TRUE(c.ConfiguraImpressora("NAO FISCAL", "GENERICA"));
    }
    // The register's card forms and its own database, as the shop set them.
    Sql("INSERT INTO INDICE_FORMA_PAGAMENTO (COD_CAIXA, COD_EMP, COD_FORMA, INDICE, DESCRICAO_ECF) VALUES "
        "(7, 1, 91, '02', 'CARTAO CREDITO')");
    Sql("INSERT INTO INDICE_FORMA_PAGAMENTO (COD_CAIXA, COD_EMP, COD_FORMA, INDICE, DESCRICAO_ECF) VALUES "
        "(7, 1, 92, '03', 'CARTAO TEF')");
    Sql("UPDATE CAIXA SET CAMINHO_BANCO = 'CAIXA7:/dados/pafecf.fdb' WHERE COD_EMP = 1 AND COD_CAI = 7");
    auto formas = [&] {
        // The rows are sorted by index before LIST joins them, so that two readings can be
        // compared as plain text, with parts such as CARTAO CREDITO=02 and CARTAO TEF=03.
        return Um("SELECT LIST(F.DESCRICAO || '=' || I.INDICE, ';') FROM (SELECT * FROM INDICE_FORMA_PAGAMENTO "
                  "WHERE COD_EMP = 1 AND COD_CAIXA = 7 ORDER BY INDICE) I JOIN FORMAS_PAGAMENTO F ON F.CODIGO = I.COD_FORMA");
    };
    const std::string antes = formas();
    // Makes sure the card form is really there first; otherwise two empty lists would compare
    // equal at the end and prove nothing.
    ASSERT_NE(antes.find("CARTAO TEF=03"), std::string::npos) << antes;
    // A fresh receipt printer: its state file gone.
    std::filesystem::remove(pasta.File("OrviECF001.INI"));
    {
        TConfiguradorEstacao c(pasta.Path());
        c.Mensagens = &aceita;
        // A different station name, so that a rewritten CAMINHO_BANCO would begin with OUTRO and
        // the check on CAIXA7 would notice it.
        c.PCNomeRede = "OUTRO";
        c.Conecta(".");
        // The register exists by now, so GravaCaixa asks and needs a yes to go on.
        c.Pergunta = [](const std::string&) { return true; };
        ASSERT_TRUE(c.GravaCaixa(1, 7));
        ASSERT_TRUE(c.ConfiguraImpressora("NAO FISCAL", "GENERICA"));
    }
    EXPECT_EQ(formas(), antes);
    EXPECT_EQ(Um("SELECT COUNT(*) FROM INDICE_ECF WHERE COD_EMP = 1 AND COD_CAI = 7 AND INDICE_ECF = '18T'"), "1");
    EXPECT_EQ(Um("SELECT CAMINHO_BANCO FROM CAIXA WHERE COD_EMP = 1 AND COD_CAI = 7"), "CAIXA7:/dados/pafecf.fdb");
    // The stored CNPJ loses its punctuation: 11.222.333/0001-81 becomes 11222333000181.
    EXPECT_EQ(Um("SELECT R01_CNPJ_USUARIO || '|' || R01_IE_USUARIO FROM CAIXA WHERE COD_EMP = 1 AND COD_CAI = 7"),
              "11222333000181|110042490114");
}

TEST_F(Configurador, CorrigeGTAutorizaSoAImpressoraDaConfiguracao) {
    TConfiguradorEstacao c(pasta.Path());
    c.Mensagens = &aceita;
    try {
        c.CorrigeGT("7.11.0.0");
        // Reached only if CorrigeGT did not throw. FAIL records the failure and returns; it throws
        // nothing by default, so the handler below cannot hide it.
        FAIL();
    } catch (const std::exception& e) {
        EXPECT_STREQ(e.what(), "ECF não configurada");
    }
    c.Conecta(".");
    ASSERT_TRUE(c.GravaCaixa(1, 7));
    ASSERT_TRUE(c.ConfiguraImpressora("NAO FISCAL", "GENERICA"));
    c.Conclui(TOpcoesAdicionais{});
    // Another version than the one Conclui wrote, so the last check shows that the auxiliary file
    // was rewritten, while the printer count of 1 shows that no second entry was added.
    c.CorrigeGT("7.10.0.0");
    fiscal::paf::TOrviAAC aac;
    fiscal::paf::TOrviEAD ead;
    fiscal::paf::AplicarChavesPAF(fiscal::paf::LerChavesPAF(pasta.File("paf_chaves.ini")), aac, ead);
    aac.SetNomeArquivoAux(pasta.File("config_paf.mvpdv"));
    aac.AbrirArquivo();
    EXPECT_EQ(aac.IdentPAF().ECFsAutorizados.Count(), 1);
    EXPECT_EQ(aac.IdentPAF().Paf.Versao(), "7.10.0.0");
}

TEST_F(Configurador, LimpaBaseCopiaAntesEMexeSoNaEmpresa) {
    TConfiguradorEstacao c(pasta.Path());
    c.Mensagens = &aceita;
    c.Conecta(".");
    ASSERT_TRUE(c.GravaCaixa(1, 7));
    ASSERT_TRUE(c.ConfiguraImpressora("NAO FISCAL", "GENERICA"));
    // The script itself and its link to register 7 go into separate tables, because the cleaning
    // must remove the link and keep the script.
    Sql("INSERT INTO SCRIPTS_REPLICA_CAIXA (CODIGO) VALUES (1)");
    Sql("INSERT INTO SCRIPTS_CAIXAS (CODIGO_SCRIPT, COD_CAI) VALUES (1, 7)");
    const std::string copia = pasta.File("antes-de-limpar.fbk");
    c.LimpaBase(1, copia);
    EXPECT_TRUE(sys::FileExists(copia));
    EXPECT_EQ(Um("SELECT COUNT(*) FROM INDICE_ECF WHERE COD_EMP = 1"), "0");
    EXPECT_EQ(Um("SELECT COUNT(*) FROM SCRIPTS_CAIXAS"), "0");
    EXPECT_EQ(Um("SELECT COUNT(*) FROM SCRIPTS_REPLICA_CAIXA"), "1");  // shared by every company
    // Compares the remaining groups of this name with those a product still refers to in one of
    // its four tax columns. The counts agree only if unused groups are gone: with no such product
    // both are 0.
    EXPECT_EQ(Um("SELECT COUNT(*) FROM GRUPO_ICMS WHERE NOME_GRP = 'TRIBUTADO ICMS 18%'"),
              Um("SELECT COUNT(*) FROM GRUPO_ICMS G WHERE NOME_GRP = 'TRIBUTADO ICMS 18%' AND EXISTS "
                 "(SELECT 1 FROM PRODUTO P WHERE G.COD_GRP IN (P.ICMS_CONT_EST, P.ICMS_CF_EST, P.ICMS_CONT_FORA, P.ICMS_CF_FORA))"));
    EXPECT_EQ(Um("SELECT COUNT(*) FROM INDICE_ECF WHERE COD_EMP = 1 AND COD_CAI = 1"), "0");
    EXPECT_EQ(Um("SELECT COUNT(*) FROM CAIXA WHERE COD_EMP = 1"), Um("SELECT COUNT(*) FROM CAIXA"));
}

}  // namespace
}  // namespace estacao
