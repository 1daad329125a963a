// The NF-e program's accounting console: its rules as tables, the logic
// against the accounting library's simulator (integrations "1", "2" and off),
// the window offscreen and the console reached through the program's start.
#include <nfeprogram/dm.h>
#include <nfeprogram/forms.h>
#include <nfeprogram/ger_onvio_form.h>
#include <nfeprogram/ger_onvio_nfe.h>
#include <nfeprogram/nfe_config.h>
#include <nfeprogram/startup.h>

#include <common/contabil.h>
#include <common/em_construcao.h>
#include <common/login_form.h>
#include <common/senhas_tecnico.h>
#include <db/demo_station.h>
#include <db/testing/temp_database.h>
#include <platform/db/lookup.h>
#include <platform/db/query.h>
#include <common/testing/simulador_contabil.h>
#include <platform/lib/library.h>
#include <platform/sys/datetime.h>
#include <platform/sys/ini.h>
#include <platform/sys/paths.h>
#include <platform/ui/application.h>
#include <platform/ui/testing/uitest.h>

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace {

namespace fs = std::filesystem;
namespace sys = platform::sys;
namespace pdb = platform::db;
namespace ui = platform::ui;
namespace contabil = ::common::contabil;
using contabil::TipoRegistroContabil;

// The rows fix the precedence of the flags: with all three set to "S" the note is CANCELADO,
// voided comes before transmitted, and " S" counts as "S" after trimming. INDEFINIDO shares the
// letter "I" with INUTILIZADO, so the letter alone cannot tell them apart; the kind can.
TEST(RegrasGerOnvio, StatusKindAndLetterOfARow) {
    struct Caso {
        const char *cancelado, *inutilizado, *transmitida, *status;
        TipoRegistroContabil tipo;
        const char* letra;
    } casos[] = {
        {"S", "S", "S", "CANCELADO", TipoRegistroContabil::Cancelado, "C"},
        {"", "S", "S", "INUTILIZADO", TipoRegistroContabil::Inutilizado, "I"},
        {"N", "N", "S", "ENVIADO", TipoRegistroContabil::Autorizado, "A"},
        {"", "", " S", "ENVIADO", TipoRegistroContabil::Autorizado, "A"},
        {"N", "", "N", "INDEFINIDO", TipoRegistroContabil::Nenhum, "I"},
        {"", "", "", "INDEFINIDO", TipoRegistroContabil::Nenhum, "I"},
    };
    // The status text of the first function is the input of the other two, so the three form a
    // chain and a changed status word breaks the kind and the letter as well.
    for (const auto& c : casos) {
        const std::string s = nfeprogram::StatusGerOnvio(c.cancelado, c.inutilizado, c.transmitida);
        EXPECT_EQ(s, c.status) << c.cancelado << c.inutilizado << c.transmitida;
        EXPECT_EQ(nfeprogram::TipoGerOnvio(s), c.tipo) << s;
        EXPECT_EQ(nfeprogram::LetraOnvioGerOnvio(s), c.letra) << s;
    }
}

TEST(RegrasGerOnvio, FileNamesPerKindInTheCurrentOrThePreviousYear) {
    sys::TempFolder p{"ger-onvio-pastas"};
    // The year is passed in, which keeps the result independent of the clock. The folders end in a
    // slash because the year is appended directly to them.
    const nfeprogram::PastasGerOnvio pastas{p.Path() + "Aut/", p.Path() + "Eve/", p.Path() + "Inu/", 2026};
    const std::string k = "35260511222333000181550010000001231000012310";
    auto a = nfeprogram::ArquivosGerOnvio(pastas, " " + k + " ");
    // No file exists yet and a path still comes back: the result names where a file should be, and
    // whoever uses it has to check that it is there. The spaces around the key are trimmed.
    EXPECT_EQ(a.Autorizada, p.Path() + "Aut/2026/" + k + "-nfe.xml");
    EXPECT_EQ(a.Evento, p.Path() + "Eve/2026/110111" + k + "01-procEventoNFe.xml");
    EXPECT_EQ(a.Inutilizada, p.Path() + "Inu/2026/" + k + "-procInutNFe.xml");
    // Only the year before has the file: that one; both: the current year's.
    fs::create_directories(p.Path() + "Aut/2025");
    std::ofstream(p.Path() + "Aut/2025/" + k + "-nfe.xml") << "x";
    EXPECT_EQ(nfeprogram::ArquivosGerOnvio(pastas, k).Autorizada, p.Path() + "Aut/2025/" + k + "-nfe.xml");
    fs::create_directories(p.Path() + "Aut/2026");
    std::ofstream(p.Path() + "Aut/2026/" + k + "-nfe.xml") << "x";
    EXPECT_EQ(nfeprogram::ArquivosGerOnvio(pastas, k).Autorizada, p.Path() + "Aut/2026/" + k + "-nfe.xml");
    // Two years back is not looked at.
    fs::create_directories(p.Path() + "Inu/2024");
    // A voiding goes by a 41-digit identifier instead of the 44-digit key, hence the shortened
    // text. The 2024 file must not be picked, so the answer falls back to the 2026 path although
    // nothing is stored there.
    std::ofstream(p.Path() + "Inu/2024/" + k.substr(0, 41) + "-procInutNFe.xml") << "x";
    EXPECT_EQ(nfeprogram::ArquivosGerOnvio(pastas, k.substr(0, 41)).Inutilizada,
              p.Path() + "Inu/2026/" + k.substr(0, 41) + "-procInutNFe.xml");
    // Letters: the current year only, the sequence in two digits.
    EXPECT_EQ(nfeprogram::ArquivoCartaGerOnvio(pastas, k, 3), p.Path() + "Eve/2026/110110" + k + "03-procEventoNFe.xml");
}

TEST(RegrasGerOnvio, OnvioFileFromTheFolderSettingOrTheProgramFolder) {
    const sys::TDateTime emissao = sys::EncodeDate(2026, 3, 9);
    struct Caso {
        const char *parametro, *letra, *esperado;
    } casos[] = {
        {"/xml/aut", "A", "/xml/aut/NFe/202603/NFe/K-nfe.xml"},
        {"/xml/can/", "C", "/xml/can/NFe/202603/NFe/K-nfe.xml"},
        {"", "A", "/mv/XMLs/NFE/Transmitidas/NFe/202603/NFe/K-nfe.xml"},
        {"  ", "C", "/mv/XMLs/NFE/Canceladas/NFe/202603/NFe/K-nfe.xml"},
        {"", "I", "/mv/XMLs/NFE/Inutilizadas/NFe/202603/NFe/K-nfe.xml"},
        {"/xml/aut", "X", ""},
    };
    for (const auto& c : casos)
        EXPECT_EQ(nfeprogram::CaminhoXmlOnvioGerOnvio(c.parametro, "/mv/", c.letra, " K ", emissao), c.esperado)
            << c.parametro << " " << c.letra;
}

// ---- Against the accounting library's simulator

using common::testing::SimuladorContabil;

// The keys carry the issuer's digits 11222333000181 and the note number, 101 here and 102 in the
// next one, so they agree with the arguments the tests look for in the simulator's recorded calls.
const std::string kAut = "35250311222333000181550010000001011000010118";
const std::string kCan = "35250311222333000181550010000001021000010229";
// Shorter than an access key because it holds the year without the month and ends in the first and
// last voided numbers, both 103 here.
const std::string kInu = "35251122233300018155001000000103000000103";  // 41 digits
// Belongs to company 2 and must stay out of the lists, which are filtered by the current company.
const std::string kOutra = "35250333000167000101550010000006011000060119";

// A company with one note of each state and its files, the simulator behind the library.
struct Estacao {
    // The order matters: the settings file must hold the database path before dm_ reads it and
    // connects, and the company must be chosen before ConfiguraNFe can set its folders, which the
    // files below are written into. The function returns void because ASSERT_ macros need that; a
    // failed one leaves it early, and googletest then skips the test body.
    void Prepara() {
        auto ini = sys::TIniFile(pasta_.File("dovuzazodav.ini"));
        ini.WriteString("ConfiguracaoLocal", "CaminhoBanco", tdb_.Path());
        ini.WriteString("ConfiguracaoLocal", "Caixa", "1");
        ini.WriteString("MVNFe", "PastaRaiz", raiz_.Path());
        // The tests set this value again after each Limpa, and a new test that clears the
        // simulator should do the same.
        sim_.Define("PASTA", pasta_.Path());
        dm_.LeConfiguracaoEConecta();
        // No login runs here, so the session's user is filled in by hand. The audit of a refused
        // password is later searched for this name.
        dm_.sessao.CodUsu = 1;
        dm_.sessao.NomeUsu = "ADM";
        ASSERT_TRUE(dm_.DefineEmpresa(1));
        dm_.AposEntrada();
        nfeprogram::ConfiguraNFe(dm_);  // the company's folders, as the company choice sets them
        // With an empty folder, Arquivo would build relative paths and write into the working
        // directory.
        ASSERT_FALSE(dm_.sessao.PastaAutorizadasNFe.empty());
        // Company 1: authorised, cancelled, voided, never sent, already registered; company 2: one of its own.
        Nota(101, 1, "'N', 'N', 'S'", kAut, "'PROT101'", "NULL");
        Nota(102, 1, "'S', 'N', 'S'", kCan, "'PROT102'", "NULL");
        Nota(103, 1, "'N', 'S', 'N'", kInu, "NULL", "NULL");
        Nota(104, 1, "'N', 'N', 'N'", "", "NULL", "NULL");
        // The first 40 digits of kAut plus "0055" make another 44-digit key. This note has no
        // file, which does no harm as long as its id 777 keeps send-all away from it.
        Nota(105, 1, "'N', 'N', 'S'", kAut.substr(0, 40) + "0055", "'PROT105'", "'777'");
        Nota(601, 2, "'N', 'N', 'S'", kOutra, "'PROT601'", "NULL");
        // The files go under the session's current year although the notes are dated 2025, because
        // the search for them starts from the program's year and not from the issue date.
        const int ano = dm_.sessao.AnoAtual;
        Arquivo(dm_.sessao.PastaAutorizadasNFe, ano, kAut + "-nfe.xml");
        Arquivo(dm_.sessao.PastaAutorizadasNFe, ano, kCan + "-nfe.xml");
        Arquivo(dm_.sessao.PastaEventosNFe, ano, "110111" + kCan + "01-procEventoNFe.xml");
        Arquivo(dm_.sessao.PastaInutilizadasNFe, ano - 1, kInu + "-procInutNFe.xml");  // last year's folder
        // The count of password attempts lives outside the fixture, so it is cleared before and
        // after each test to keep one test's refusals out of the next.
        common::ZeraTentativasSenha();
    }
    // Commits at once, so that the change can be seen from other transactions, such as one the
    // console opens for itself.
    void Sql(const std::string& sql) {
        pdb::Query q(tdb_.Db());
        q.SetSQL(sql);
        q.ExecSQL();
        tdb_.Db().DefaultTransaction().Commit();
    }
    // flags, protocolo and id are pasted in as SQL text and bring their own quotes, or NULL; only
    // chave is quoted here, with empty turned into NULL. The flags stand in the order cancelled,
    // voided, transmitted. Each note gets validation, cancellation and voiding times whatever its
    // state, so a state can only come from the flags.
    void Nota(int cod, int emp, const std::string& flags, const std::string& chave, const std::string& protocolo,
              const std::string& id) {
        Sql("INSERT INTO NOTA_FISCAL (COD_NF, COD_EMP, NUMERO_NOTA_NF, SERIE_NOTA, CODIFICACAO_FISCAL, DATA_EMISSAO_NF, "
            "HORA_SAIDA_NF, VALOR_TOTAL_PROD_NF, STATUS_CANCELADO, STATUS_INUTILIZADO, STATUS_TRANSMITIDA, "
            "CHAVE_ACESSO_NFE, PROTOCOLO_NFE, ID_INTEG_ONVIO, DATAVALIDACAO, DATACANCELAMENTO, DATAINUTILIZACAO) "
            "VALUES (" + std::to_string(cod) + ", " + std::to_string(emp) + ", " + std::to_string(cod) +
            ", '1', '55', '2025-03-10', '10:00:00', 1234.5, " + flags + ", " +
            (chave.empty() ? "NULL" : "'" + chave + "'") + ", " + protocolo + ", " + id +
            ", '2025-03-10 10:01:00', '2025-03-11 09:00:00', '2025-03-12 08:00:00')");
    }
    // pasta must end in a slash, since the year follows it directly. The content is a bare
    // placeholder element, as the tests only look at names and presence.
    std::string Arquivo(const std::string& pasta, int ano, const std::string& nome) {
        const std::string dir = pasta + std::to_string(ano) + "/";
        fs::create_directories(dir);
        std::ofstream(dir + nome) << "<xml/>";
        return dir + nome;
    }
    // Returns "<null>" both for a note without an id and for a note that does not exist, which
    // keeps NULL distinct from an empty text.
    std::string Id(int cod) {
        const auto v = pdb::QueryValue(tdb_.Db(), "SELECT ID_INTEG_ONVIO FROM NOTA_FISCAL WHERE COD_NF = :C", {{"C", cod}});
        return v && !v->IsNull() ? v->AsString() : "<null>";
    }
    // Stores a token together with the type, because the maker's API needs one; the recorded
    // AddOrUpdateNota calls are searched for it. The file is narrowed to its owner, and a later
    // test checks that saving the settings keeps it so.
    void Tipo(const std::string& tipo) {
        sys::TIniFile(pasta_.File("QUORVELA_01.ini")).WriteString("GERAL", "TIPO", tipo);
        sys::TIniFile(pasta_.File("QUORVELA_01.ini")).WriteString("DRAVELIN", "TOKEN", "TOKEN-A");
        ::chmod(pasta_.File("QUORVELA_01.ini").c_str(), 0600);
    }
    // Rows are looked up by note code before each action, because a send reloads the list and an
    // index kept from earlier could point elsewhere. A note outside the list gives -1, which is no
    // valid row, so ask only for notes of company 1 on the filtered day.
    int Linha(nfeprogram::TGerOnvioNFe& g, int cod) {
        for (std::size_t i = 0; i < g.Linhas.size(); ++i)
            if (g.Linhas[i].COD_NF == cod) return static_cast<int>(i);
        return -1;
    }

    SimuladorContabil sim_;
    db::testing::TempDatabase tdb_;
    // Declared before dm_, whose initializer takes this path: members are built in the order of
    // declaration and destroyed in reverse, so the folders also outlive the data module.
    sys::TempFolder pasta_{"ger-onvio"}, raiz_{"ger-onvio-raiz"};
    nfeprogram::TDM dm_{pasta_.Path()};
    contabil::TQuorvela lib_;
    // The issue date Nota writes, so filtering from this day to this day finds all the notes of
    // the company.
    const sys::TDateTime dia_ = sys::EncodeDate(2025, 3, 10);
};

class Console : public ::testing::Test, protected Estacao {
protected:
    void SetUp() override { Prepara(); }
    void TearDown() override { common::ZeraTentativasSenha(); }
};

TEST_F(Console, ListsTheCurrentCompanysNotesWithTheirStates) {
    nfeprogram::TGerOnvioNFe g(dm_, lib_);
    g.Filtra(dia_, dia_);
    std::vector<std::string> vistos;
    for (const auto& l : g.Linhas) vistos.push_back(std::to_string(l.COD_NF) + " " + l.STATUS);
    // The highest code comes first, so row 0 is note 105 and row 4 is note 101. Note 601 has the
    // same date but belongs to company 2 and is missing.
    EXPECT_EQ(vistos, (std::vector<std::string>{"105 ENVIADO", "104 INDEFINIDO", "103 INUTILIZADO", "102 CANCELADO",
                                                "101 ENVIADO"}));
    EXPECT_EQ(g.Linhas[4].TOTAL.ToDouble(), 1234.5);
    EXPECT_EQ(g.Linhas[0].ID_INTEG_ONVIO, "777");
    g.Filtra(dia_ + 1, dia_ + 2);
    EXPECT_TRUE(g.Linhas.empty());
}

// Tipo is not called, so there is no settings file. The choice then reads as Dravelin, yet this
// default does not count as configured: the actions are refused, and the empty record of calls
// shows that the refusal comes before the library is reached.
TEST_F(Console, WithoutSettingsEveryServerActionAsksForTheConfiguration) {
    nfeprogram::TGerOnvioNFe g(dm_, lib_);
    g.Filtra(dia_, dia_);
    g.CarregaIni();
    EXPECT_EQ(g.escolha, contabil::TConsoleContabil::Escolha::Dravelin);
    EXPECT_EQ(g.ReenviaXml(0), contabil::kNaoConfigurado);
    EXPECT_EQ(g.ConsultaNota(0), contabil::kNaoConfigurado);
    EXPECT_EQ(g.PodeEnviarTodos(), contabil::kNaoConfigurado);
    EXPECT_EQ(sim_.Chamadas(), "");
}

TEST_F(Console, ALetterSentLastYearGoesFromLastYearsFolder) {
    Tipo("1");
    Sql("INSERT INTO NOTA_FISCAL_CCE (COD, COD_NF, SEQ, CHAVE, DATA, CORRECAO, STATUS_TRANSMITIDA, DATA_AUT, HORA_AUT) "
        "VALUES (1, 101, 2, '" + kAut + "', '2025-12-30', 'ONDE SE LE CAIXA LEIA-SE FARDO', 'A', '2025-12-30', "
        "'11:12:13')");
    // The event file exists only under last year, and its "02" is the letter's sequence from the
    // row above. The test reads the recorded call instead of the returned text, since the path
    // handed to the library is what matters here.
    Arquivo(dm_.sessao.PastaEventosNFe, dm_.sessao.AnoAtual - 1, "110110" + kAut + "02-procEventoNFe.xml");
    nfeprogram::TGerOnvioNFe g(dm_, lib_);
    g.Filtra(dia_, dia_);
    g.ReenviaXml(Linha(g, 101));
    const std::string c = sim_.Chamadas();
    EXPECT_NE(c.find("AddCceMV|01|001|#" + kAut + "|"), std::string::npos) << c;
    EXPECT_NE(c.find(std::to_string(dm_.sessao.AnoAtual - 1) + "/110110" + kAut + "02-procEventoNFe.xml"),
              std::string::npos)
        << c;
}

TEST_F(Console, MakersApiRegistersEachKindWithItsFilesAndLetters) {
    Tipo("1");
    // An accepted letter of the authorised note, its event file in the current year.
    Sql("INSERT INTO NOTA_FISCAL_CCE (COD, COD_NF, SEQ, CHAVE, DATA, CORRECAO, STATUS_TRANSMITIDA, DATA_AUT, HORA_AUT) "
        "VALUES (1, 101, 1, '" + kAut + "', '2025-03-10', 'ONDE SE LE CAIXA LEIA-SE FARDO', 'A', '2025-03-10', "
        "'11:12:13')");
    Arquivo(dm_.sessao.PastaEventosNFe, dm_.sessao.AnoAtual, "110110" + kAut + "01-procEventoNFe.xml");
    nfeprogram::TGerOnvioNFe g(dm_, lib_);
    g.Filtra(dia_, dia_);

    EXPECT_EQ(g.ReenviaXml(Linha(g, 101)), "Nota reenviada ao servidor, id: 5000");
    EXPECT_EQ(Id(101), "5000");
    std::string c = sim_.Chamadas();
    EXPECT_NE(c.find("ValidaGeraTokenIni|01"), std::string::npos) << c;
    // The digit after the issuer's number is the kind: 0 for authorised here, 1 for the
    // cancellation and 2 for the voiding further down. The note number and the model 55 follow it.
    EXPECT_NE(c.find("AddOrUpdateNota|TOKEN-A|#" + kAut + "|001|11222333000181|0|101|55|"), std::string::npos) << c;
    EXPECT_NE(c.find(kAut + "-nfe.xml"), std::string::npos) << c;
    EXPECT_NE(c.find("AddCceMV|01|001|#" + kAut + "|"), std::string::npos) << c;
    // Date and time are two columns and reach the library as one text: 2025-03-10 and 11:12:13
    // become "10/03/2025 11:12:13", followed by the letter's sequence 1 and its text.
    EXPECT_NE(c.find("|10/03/2025 11:12:13|1|ONDE SE LE CAIXA LEIA-SE FARDO|"), std::string::npos) << c;
    EXPECT_NE(c.find("110110" + kAut + "01-procEventoNFe.xml"), std::string::npos) << c;

    // Cancelled: the authorised note and its cancellation; the second id is kept.
    sim_.Limpa();
    sim_.Define("PASTA", pasta_.Path());
    EXPECT_EQ(g.ReenviaXml(Linha(g, 102)), "Nota reenviada ao servidor, id: 5001");
    EXPECT_EQ(Id(102), "5001");
    c = sim_.Chamadas();
    // One resend of a cancelled note makes two calls with the same key, first looked for as kind 0
    // and then as kind 1. The searches prove that both were made, not their order.
    EXPECT_NE(c.find("|#" + kCan + "|001|11222333000181|0|102|55|"), std::string::npos) << c;
    EXPECT_NE(c.find("|#" + kCan + "|001|11222333000181|1|102|55|"), std::string::npos) << c;
    EXPECT_NE(c.find("110111" + kCan + "01-procEventoNFe.xml"), std::string::npos) << c;

    // Voided: found by the voiding identifier, in last year's folder.
    EXPECT_EQ(g.ReenviaXml(Linha(g, 103)), "Nota reenviada ao servidor, id: 5002");
    c = sim_.Chamadas();
    EXPECT_NE(c.find("|#" + kInu + "|001|11222333000181|2|103|55|"), std::string::npos) << c;
    EXPECT_NE(c.find(std::to_string(dm_.sessao.AnoAtual - 1) + "/" + kInu + "-procInutNFe.xml"), std::string::npos)
        << c;

    // A note never sent has no kind: nothing goes, the error has no text.
    EXPECT_EQ(g.ReenviaXml(Linha(g, 104)), "Erro ao gravar nota no servidor, erro: ");
    // An error text of the library is never stored as the id.
    sim_.Define("ERRO", "Token expirado");
    EXPECT_EQ(g.ReenviaXml(Linha(g, 101)), "Erro ao gravar nota no servidor, erro: Token expirado");
    // The id of the earlier successful send has to survive a failed one, otherwise send-all would
    // take the note for unsent.
    EXPECT_EQ(Id(101), "5000");
    // The error setting stays in force until it is emptied, and would spoil the calls below.
    sim_.Define("ERRO", "");

    // Consult by key.
    sim_.Define("NOTA_" + kAut, "5000");
    EXPECT_EQ(g.ConsultaNota(Linha(g, 101)), "Nota encontrada no servidor contábil, id: 5000");
    EXPECT_EQ(g.ConsultaNota(Linha(g, 102)), "Nota não encontrada no servidor contábil ! Nao encontrada");

    // A token the library renewed while answering "Valido" is the one used.
    sim_.Limpa();
    sim_.Define("PASTA", pasta_.Path());
    sim_.Define("TOKEN_VALIDO", "R");
    sim_.Define("TOKEN_NOVO", "TOKEN-R");
    EXPECT_EQ(g.ReenviaXml(Linha(g, 101)), "Nota reenviada ao servidor, id: 5000");
    c = sim_.Chamadas();
    EXPECT_NE(c.find("AddOrUpdateNota|TOKEN-R|#" + kAut + "|"), std::string::npos) << c;
    EXPECT_EQ(c.find("AddOrUpdateNota|TOKEN-A|"), std::string::npos) << c;
}

TEST_F(Console, MakersApiMissingFilesEndTheResend) {
    Tipo("1");
    nfeprogram::TGerOnvioNFe g(dm_, lib_);
    g.Filtra(dia_, dia_);
    const int ano = dm_.sessao.AnoAtual;
    // Files are removed step by step to show the order of the checks. Without the event file the
    // cancellation's message appears; once the authorised file is gone too, its own message wins,
    // so that one is checked first.
    fs::remove(dm_.sessao.PastaEventosNFe + std::to_string(ano) + "/110111" + kCan + "01-procEventoNFe.xml");
    EXPECT_EQ(g.ReenviaXml(Linha(g, 102)), "Erro: XML da NF-e cancelada não encontrado!");
    EXPECT_EQ(Id(102), "<null>");
    fs::remove(dm_.sessao.PastaAutorizadasNFe + std::to_string(ano) + "/" + kCan + "-nfe.xml");
    EXPECT_EQ(g.ReenviaXml(Linha(g, 102)), "Erro: XML Completo da NF-e cancelada não encontrado!");
    fs::remove(dm_.sessao.PastaAutorizadasNFe + std::to_string(ano) + "/" + kAut + "-nfe.xml");
    EXPECT_EQ(g.ReenviaXml(Linha(g, 101)), "Erro: XML da NF-e transmitida não encontrado!");
    fs::remove(dm_.sessao.PastaInutilizadasNFe + std::to_string(ano - 1) + "/" + kInu + "-procInutNFe.xml");
    EXPECT_EQ(g.ReenviaXml(Linha(g, 103)), "Erro: XML da NF-e inutilizada não encontrado!");
    // Rules out a cancellation call for note 102. Whether its authorised half was sent before the
    // missing event file was noticed is left open.
    EXPECT_EQ(sim_.Chamadas().find("|1|102|55|"), std::string::npos);
}

TEST_F(Console, SendAllRegistersRowsWithoutIdBehindTheTechnicianPassword) {
    Tipo("1");
    nfeprogram::TGerOnvioNFe g(dm_, lib_);
    g.Filtra(dia_, dia_);
    EXPECT_EQ(g.PodeEnviarTodos(), "");
    // Hashed settings: the typed text upper-cased; a refusal audited without it.
    EXPECT_TRUE(g.ConfereSenhaEnviaTodos("pliv"));
    EXPECT_FALSE(g.ConfereSenhaEnviaTodos("segredo-errado"));
    // LIST joins the audit rows into one text, so a single search covers them all, both for the
    // expected refusal and for the absence of the typed text.
    const auto log = pdb::QueryValue(tdb_.Db(), "SELECT LIST(ACAO || ' ' || OBS, '|') FROM LOGS WHERE TABELA = "
                                                "'SENHAS_TECNICO' AND MODULO = 'MVNFe'");
    ASSERT_TRUE(log && !log->IsNull());
    EXPECT_NE(log->AsString().find("SENHA TECNICO RECUSADA Usuario ADM em Enviar todos"), std::string::npos);
    EXPECT_EQ(log->AsString().find("segredo"), std::string::npos);
    // The refusal just above was counted, so the count is cleared to let the next refusal come
    // from the empty table alone.
    common::ZeraTentativasSenha();
    // No password stored: every text is refused.
    Sql("DELETE FROM SENHAS_TECNICO");
    EXPECT_FALSE(g.ConfereSenhaEnviaTodos("PLIV"));

    // 105 has an id and is passed over; 104 (never sent) sends nothing and is named.
    EXPECT_EQ(g.EnviaTodos(), "Os registros foram enviados para o Servidor contábil!\r\nNão enviados: 104");
    for (int cod : {101, 102, 103}) EXPECT_NE(Id(cod), "<null>") << cod;
    EXPECT_EQ(Id(104), "<null>");
    EXPECT_EQ(Id(105), "777");
    EXPECT_EQ(sim_.Chamadas().find("|105|55|"), std::string::npos);
    // Nothing new: no row is sent twice, and nothing is reported as sent.
    sim_.Limpa();
    sim_.Define("PASTA", pasta_.Path());
    // Note 104 still has no id and is tried again, but without a single success the answer is this
    // message and not the list of unsent notes.
    EXPECT_EQ(g.EnviaTodos(), "Nenhum registro foi enviado! ");
    EXPECT_EQ(sim_.Chamadas().find("AddOrUpdateNota"), std::string::npos);
}

TEST_F(Console, OnvioUploadsTheKindsFileAndConsultsById) {
    Tipo("2");
    Sql("UPDATE PARAMETROS SET PASTA_TRANSMITIDAS_DANFE = '" + raiz_.Path() + "onvio/aut', PASTA_CANCELADAS_DANFE = '" +
        raiz_.Path() + "onvio/can' WHERE COD_EMP = 1");
    const std::string aut = raiz_.Path() + "onvio/aut/NFe/202503/NFe/" + kAut + "-nfe.xml";
    fs::create_directories(fs::path(aut).parent_path());
    std::ofstream(aut) << "<xml/>";
    nfeprogram::TGerOnvioNFe g(dm_, lib_);
    int perguntas = 0;
    bool sim = true;
    // Stands in for the question shown to the user. It counts how often it is asked and answers
    // with sim, which the test changes between the calls.
    g.ConfirmaOnvio = [&] {
        ++perguntas;
        return sim;
    };
    g.Filtra(dia_, dia_);
    EXPECT_EQ(g.CaminhoXmlOnvio(kAut, "A", dia_), aut);
    EXPECT_EQ(g.CaminhoXmlOnvio(kCan, "C", dia_), raiz_.Path() + "onvio/can/NFe/202503/NFe/" + kCan + "-nfe.xml");
    // No folder was set for voided notes, so this path falls back to the program folder, while the
    // two above come from PARAMETROS. The issue date gives 202503 in all three.
    EXPECT_EQ(g.CaminhoXmlOnvio(kInu, "I", dia_),
              pasta_.Path() + "XMLs/NFE/Inutilizadas/NFe/202503/NFe/" + kInu + "-nfe.xml");

    EXPECT_EQ(g.ConsultaNota(Linha(g, 101)), "Nota não enviada para ONVIO.");
    // An empty text is returned both for a successful upload and for a "no" to the question
    // further down, so success has to be read from the stored id.
    EXPECT_EQ(g.ReenviaXml(Linha(g, 101)), "");
    EXPECT_EQ(Id(101), "5000");
    EXPECT_NE(sim_.Chamadas().find("EnviaXmlTidHTTP|01|" + aut), std::string::npos) << sim_.Chamadas();
    EXPECT_EQ(g.Linhas[static_cast<std::size_t>(Linha(g, 101))].ID_INTEG_ONVIO, "5000");  // the list reloaded
    EXPECT_EQ(g.ConsultaNota(Linha(g, 101)), "Documento 5000 integrado");
    // The cancelled note goes with "C": its file is not there.
    EXPECT_EQ(g.ReenviaXml(Linha(g, 102)), "Não encontrado arquivo XML.");
    // "No" sends nothing.
    sim = false;
    EXPECT_EQ(g.ReenviaXml(Linha(g, 101)), "");
    sim = true;
    sim_.Define("ONVIO_FORA", "S");
    EXPECT_EQ(g.ReenviaXml(Linha(g, 101)), "Enontrado problema de comunicação.");
    EXPECT_EQ(Id(101), "5000");
    // Four resends, four questions: sent, file missing, answered "no" and server away. The missing
    // file was counted too, so the question comes before the search for the file, and consulting
    // asks nothing.
    EXPECT_EQ(perguntas, 4);
    // Send-all: files missing everywhere else; nothing was sent, and it says so.
    EXPECT_EQ(g.EnviaTodos(), "Nenhum registro foi enviado! ");
}

TEST_F(Console, SwitchedOffAndConfiguration) {
    Tipo("0");
    nfeprogram::TGerOnvioNFe g(dm_, lib_);
    g.Filtra(dia_, dia_);
    g.CarregaIni();
    EXPECT_EQ(g.escolha, contabil::TConsoleContabil::Escolha::Desativar);
    EXPECT_EQ(g.ConsultaNota(0), contabil::kNaoConfigurado);
    // Another value reads as off; reading changes nothing in the file.
    Tipo("7");
    g.CarregaIni();
    EXPECT_EQ(g.escolha, contabil::TConsoleContabil::Escolha::Desativar);
    // The type is still the unknown "7" in the file: treating it as off happens while reading and
    // is not written back.
    EXPECT_EQ(contabil::LeConfigContabil(pasta_.Path(), 1).TipoContabil, "7");
    // "Configurações": the maker's API through the library, then off again.
    g.escolha = contabil::TConsoleContabil::Escolha::Dravelin;
    g.Configura();
    EXPECT_NE(sim_.Chamadas().find("ConfiguraApiDrv|01"), std::string::npos);
    EXPECT_EQ(g.escolha, contabil::TConsoleContabil::Escolha::Dravelin);
    g.escolha = contabil::TConsoleContabil::Escolha::Onvio;
    g.Configura();
    // This search cannot be met by the earlier ConfiguraApiDrv call, because here the bar follows
    // "Configura" directly.
    EXPECT_NE(sim_.Chamadas().find("Configura|01"), std::string::npos);
    EXPECT_EQ(g.escolha, contabil::TConsoleContabil::Escolha::Onvio);
    g.escolha = contabil::TConsoleContabil::Escolha::Desativar;
    g.Configura();
    EXPECT_EQ(contabil::LeConfigContabil(pasta_.Path(), 1).TipoContabil, "0");
    // The mask 077 covers the rights of group and others, so this demands that saving the settings
    // left the file to its owner alone.
    EXPECT_EQ(fs::status(pasta_.File("QUORVELA_01.ini")).permissions() & fs::perms(077), fs::perms::none);
}

// ---- The window

class Janela : public ui::testing::UiTest, protected Estacao {
protected:
    // UiTest's own setup has to be called explicitly, since this override replaces it, and it runs
    // before anything of the program is built. TearDown ends with the base class for the same
    // reason.
    void SetUp() override {
        UiTest::SetUp();
        Prepara();
    }
    void TearDown() override {
        common::ZeraTentativasSenha();
        UiTest::TearDown();
    }
    // Pictures go to the folder named in the environment variable, or to the working directory
    // when it is not set.
    std::string Png(const std::string& name) {
        const char* dir = std::getenv("MV_UI_PNG_DIR");
        return std::string(dir ? dir : ".") + "/" + name;
    }
};

TEST_F(Janela, OffDisablesTheGroupsAndFilteringLeavesTheSharedConnectionAlone) {
    Tipo("7");  // anything but "1" and "2" is off
    nfeprogram::TFrmGerOnvio f(nullptr, dm_);
    f.Show();
    ProcessEvents();
    EXPECT_EQ(f.Caption(), "Consulta Contábil");
    EXPECT_TRUE(f.rdNaoIntegrar->Checked());
    EXPECT_EQ(contabil::LeConfigContabil(pasta_.Path(), 1).TipoContabil, "7");  // showing it wrote nothing
    EXPECT_FALSE(f.GbPeriodo->Enabled());
    EXPECT_FALSE(f.GbConsulta->Enabled());
    EXPECT_EQ(f.GbPeriodo->Caption(), "Consulta de lançamentos por período / DESATIVADO");
    EXPECT_EQ(f.GbConsulta->Caption(), "Servidor de integração / DESATIVADO");
    EXPECT_EQ(f.dtinicial->Date(), sys::Date());
    SavePng(f, Png("nfeprogram_ger_onvio_desativado.png"));
    // Choosing the maker's API and "Configurações" turns it on.
    f.RdApiDravelin->SetChecked(true);
    // Selecting the API only changes the choice on screen; this click saves it and enables the
    // groups again.
    f.BtnConfig->Click();
    EXPECT_TRUE(f.GbConsulta->Enabled());
    EXPECT_EQ(f.GbConsulta->Caption(), "Servidor de integração");
    EXPECT_EQ(f.GbPeriodo->Caption(), "Consulta de lançamentos por período");
    // Written again after the settings step, so the resend below has a known token whatever that
    // step left in the file.
    sys::TIniFile(pasta_.File("QUORVELA_01.ini")).WriteString("DRAVELIN", "TOKEN", "TOKEN-A");
    // A list another form keeps open on the shared connection survives "Filtrar".
    pdb::Query aberta(dm_.IBDatabase());
    aberta.SetSQL("SELECT COD_NF FROM NOTA_FISCAL ORDER BY COD_NF");
    aberta.Open();
    f.dtinicial->SetDate(dia_);
    f.dtfinal->SetDate(dia_);
    f.BtnOk->Click();
    EXPECT_TRUE(aberta.Active());
    EXPECT_FALSE(aberta.Eof());
    aberta.Close();
    // Five notes and the heading in row 0. Cells takes the column first, so row 1 is note 105 and
    // row 5 is note 101, the opposite end of the descending list.
    ASSERT_EQ(f.DBGridOnvio->RowCount(), 6);
    EXPECT_EQ(f.DBGridOnvio->Cells(0, 0), "Status");
    EXPECT_EQ(f.DBGridOnvio->Cells(0, 1), "ENVIADO");
    // The amount 1234.5 is shown with a point for thousands, a decimal comma and two places.
    EXPECT_EQ(f.DBGridOnvio->Cells(4, 5), "1.234,50");
    EXPECT_EQ(f.DBGridOnvio->Cells(8, 5), "101");
    // Re-send of the selected row.
    f.DBGridOnvio->SetRow(5);
    f.BtnReenviarXml->Click();
    EXPECT_EQ(Messages().Last().text, "Nota reenviada ao servidor, id: 5000");
    EXPECT_EQ(Id(101), "5000");
    EXPECT_EQ(f.DBGridOnvio->Cells(7, 5), "5000");
    // The send-all's password: a wrong one sends nothing.
    f.PedeSenha = [](std::string& s) {
        s = "errada";
        return true;
    };
    f.Button2->Click();
    EXPECT_EQ(Messages().Last().text, "Senha inválida!");
    EXPECT_EQ(Id(102), "<null>");
    f.PedeSenha = [](std::string& s) {
        s = "twemo_571";
        return true;
    };
    f.Button2->Click();
    // Notes 102 and 103 are sent now; 101 already got its id from the single resend and 105 had
    // one from the start, so 104 is the only one left to name.
    EXPECT_EQ(Messages().Last().text, "Os registros foram enviados para o Servidor contábil!\r\nNão enviados: 104");
    EXPECT_NE(Id(102), "<null>");
    const std::string png = Png("nfeprogram_ger_onvio.png");
    SavePng(f, png);
    // A rough check that a real picture was saved; file_size throws when the file does not exist.
    EXPECT_GT(fs::file_size(png), 3000u);
    // "Desativar" chosen by the user switches off at once.
    f.rdNaoIntegrar->SetChecked(true);
    EXPECT_EQ(contabil::LeConfigContabil(pasta_.Path(), 1).TipoContabil, "0");
    EXPECT_FALSE(f.GbConsulta->Enabled());
    f.Close();
}

// ---- Through the program's start

class Partida : public ui::testing::UiTest {
protected:
    // The two variables are set before the station is prepared and before the start runs, so both
    // work in the same temporary folders. TearDown removes them because the environment belongs to
    // the whole process and would reach later tests.
    void SetUp() override {
        UiTest::SetUp();
        ::setenv("MV_HOME", home_.Path().c_str(), 1);
        ::setenv("MV_DATA", data_.Path().c_str(), 1);
        station_ = db::PrepareDemoStation(home_.Path(), data_.Path());
    }
    void TearDown() override {
        ::unsetenv("MV_HOME");
        ::unsetenv("MV_DATA");
        UiTest::TearDown();
    }
    sys::TempFolder home_{"nfe-onvio-home"}, data_{"nfe-onvio-data"};
    db::DemoStation station_;
};

TEST_F(Partida, TheStartCreatesTheHiddenConsoleAndTheManagersButtonShowsOne) {
    bool visto = false;
    // Each handler is registered before the step that opens its form, because a modal form holds
    // up the caller until it closes. So they are nested in the order of the start: login, company
    // choice, the manager, and last the console.
    OnNextModal([&](ui::Form& f) {
        // A cast to a reference throws when another form turns up, so a changed order of dialogs
        // is noticed here.
        auto& login = dynamic_cast<common::TFrmLogin&>(f);
        login.Edtsenha->SetText(db::kDemoAdminPassword);
        OnNextModal([&](ui::Form& c) {
            OnNextModal([&](ui::Form& gerenciador) {
                // The hidden instance of the start.
                nfeprogram::TFrmGerOnvio* oculto = nfeprogram::FrmGerOnvio();
                ASSERT_NE(oculto, nullptr);
                EXPECT_FALSE(oculto->Showing());
                // "Gerenciador Contábil" of the manager: a console of its own, modal.
                OnNextModal([&](ui::Form& console) {
                    auto& g = dynamic_cast<nfeprogram::TFrmGerOnvio&>(console);
                    EXPECT_NE(&g, oculto);
                    EXPECT_EQ(g.Caption(), "Consulta Contábil");
                    EXPECT_TRUE(g.RdApiDravelin->Checked());  // no settings file on the station
                    EXPECT_EQ(g.dtfinal->Date(), sys::Date());
                    g.BtnConsultaNota->Click();
                    EXPECT_EQ(Messages().Last().text, contabil::kNaoConfigurado);
                    visto = true;
                    console.Close();
                });
                // Returns only once the console's handler has closed the window, so the checks
                // inside are done before the manager and the menu are closed. Those two closings
                // let RunMVNFe come to its end.
                nfeprogram::MostraGerOnvio(*nfeprogram::DM());
                gerenciador.Close();
                nfeprogram::FrmNovoMenu()->Close();
            });
            dynamic_cast<nfeprogram::TFrmSelEmp&>(c).BtnOk->Click();
        });
        login.BtnOKClick();
    });
    std::vector<std::string> args{"MVNFe"};
    // Built like the arguments of main: writable text and a closing null pointer. args owns the
    // characters and has to live until RunMVNFe returns.
    std::vector<char*> argv{args[0].data(), nullptr};
    EXPECT_EQ(nfeprogram::RunMVNFe(1, argv.data()), 0);
    // The checks in the handlers count only if the handlers ran; this flag, set in the innermost
    // one, proves that the whole chain was reached.
    EXPECT_TRUE(visto);
    EXPECT_EQ(nfeprogram::FrmGerOnvio(), nullptr);  // released with the program
}

}  // namespace
