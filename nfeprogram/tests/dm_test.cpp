// The NF-e program's data module and NF-e set-up on a database made from
// db/, with the station's INI files in a temporary program folder.
#include <nfeprogram/dm.h>
#include <nfeprogram/entrada.h>
#include <nfeprogram/limpa_nfe.h>
#include <nfeprogram/nfe_config.h>

#include <db/testing/temp_database.h>
#include <platform/db/lookup.h>
#include <platform/db/query.h>
#include <platform/db/transaction.h>
#include <platform/sys/ini.h>
#include <platform/sys/paths.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <thread>

namespace {

namespace sys = platform::sys;
namespace pdb = platform::db;
using nfeprogram::TDM;

// gtest builds a new fixture object for each test, so every test starts with its own database,
// program folder and data folder. A TDM holds a callback into the fixture, so it must not outlive
// the test body that made it.
class DM : public ::testing::Test {
protected:
    void SetUp() override {
        ::setenv("MV_DATA", dados_.Path().c_str(), 1);
        // With a blank server the path alone becomes the database name, as the table for NomeBanco
        // below shows.
        Ini("dovuzazodav.ini").WriteString("ConfiguracaoLocal", "SERVIDOR", "");
        Ini("dovuzazodav.ini").WriteString("ConfiguracaoLocal", "CaminhoBanco", tdb_.Path());
        // The start needs a number here; text in this key makes LeConfiguracaoEConecta throw.
        Ini("dovuzazodav.ini").WriteString("ConfiguracaoLocal", "Caixa", "1");
    }
    // The variable belongs to the whole process. Left set, it would point later tests at a folder
    // that is removed together with this fixture.
    void TearDown() override { ::unsetenv("MV_DATA"); }
    sys::TIniFile Ini(const char* nome) { return sys::TIniFile(pasta_.File(nome)); }
    void Executa(const std::string& sql) {
        pdb::Query q(tdb_.Db());
        q.SetSQL(sql);
        q.ExecSQL();
        // The data module works over a connection of its own, so rows prepared here are visible to
        // it only once they are committed.
        tdb_.Db().DefaultTransaction().Commit();
    }
    // The data module as the start-up leaves it after the sign-in of ADM in company 1.
    std::unique_ptr<TDM> Entra(int usuario = 1) {
        auto dm = std::make_unique<TDM>(pasta_.Path());
        // Set before connecting, so that notices raised during the start are collected too.
        // Modules made in the same test share one list.
        dm->Aviso = [this](const std::string& m) { avisos_.push_back(m); };
        dm->LeConfiguracaoEConecta();
        // The user is placed in the session directly, without a password; the password check has
        // its own test.
        dm->sessao.CodUsu = usuario;
        // ASSERT_TRUE cannot be used in a function that returns a value, so a refused company is
        // recorded as a failure and the module is still returned.
        EXPECT_TRUE(dm->DefineEmpresa(1));
        return dm;
    }

    db::testing::TempDatabase tdb_;
    sys::TempFolder pasta_{"nfe-home"}, dados_{"nfe-dados"};
    std::vector<std::string> avisos_;
};

// Both parts are trimmed, and a blank server adds no prefix. A single letter before the colon
// counts as a drive, so "srv" is still put in front of "C:\". A longer prefix counts as a host
// already present and is kept, even when it differs from the server: "srv" with
// "outro/3051:/dados/loja.fdb" leaves the path as it is.
TEST(NomeBanco, ServerAndPathJoinedOnceWhateverTheToolWrote) {
    struct Caso {
        const char *servidor, *caminho, *esperado;
    } casos[] = {
        {"", "/dados/loja.fdb", "/dados/loja.fdb"},
        {"  ", " /dados/loja.fdb ", "/dados/loja.fdb"},
        {"srv", "/dados/loja.fdb", "srv:/dados/loja.fdb"},
        {" srv ", "C:\\Dados\\LOJA.FDB", "srv:C:\\Dados\\LOJA.FDB"},
        // The configuration tool writes the host into the path as well.
        {"srv", "srv:C:\\Dados\\LOJA.FDB", "srv:C:\\Dados\\LOJA.FDB"},
        {"srv", "outro/3051:/dados/loja.fdb", "outro/3051:/dados/loja.fdb"},
    };
    for (const auto& c : casos) EXPECT_EQ(nfeprogram::NomeBanco(c.servidor, c.caminho), c.esperado) << c.caminho;
}

TEST_F(DM, CreationReadsTheStationFilesAndConnects) {
    // Only "1" turns the calculation on. An absent key or another text such as "X" counts as off
    // and is also written back as "0", so after a start the file holds a valid value.
    struct Caso {
        const char* ativar;  // nullptr: key absent
        const char* escrito;
        bool reforma;
    } casos[] = {{nullptr, "0", false}, {"1", "1", true}, {"0", "0", false}, {"X", "0", false}};
    for (const auto& c : casos) {
        // The cases share one INI file and each start writes to it, so each case must set or
        // delete the key itself, not rely on what the previous one left.
        if (c.ativar) Ini("dovuzazodav.ini").WriteString("REFORMA_FISCAL", "ATIVARCALCULO", c.ativar);
        else Ini("dovuzazodav.ini").DeleteKey("REFORMA_FISCAL", "ATIVARCALCULO");
        TDM dm(pasta_.Path());
        dm.LeConfiguracaoEConecta();
        EXPECT_TRUE(dm.Conectado());
        EXPECT_EQ(Ini("dovuzazodav.ini").ReadString("REFORMA_FISCAL", "ATIVARCALCULO"), c.escrito);
        EXPECT_EQ(dm.sessao.ReformaFiscalAtiva, c.reforma);
        EXPECT_EQ(dm.sessao.CodCaixa, 1);
        EXPECT_GE(dm.sessao.AnoAtual, 2024);
        EXPECT_EQ(dm.NFe().Danfe.Sistema, "Desenvolvido por Dravelin");
    }
}

// The printers' margins are ten times the file's values: 0.51 in the file is 5.1 on the DANFE. On
// the first start the file does not exist yet; it is created from the DANFE's defaults, while
// danferl keeps its own left margin of 7, not the 6 that the file's 0.6 would give.
TEST_F(DM, MarginsFileWrittenWithTheDanfeDefaultsTheBandDanfeKeepsItsOwn) {
    {
        // The inner block ends the first module before the file is examined and changed, as
        // closing the program would.
        TDM dm(pasta_.Path());
        dm.LeConfiguracaoEConecta();
        EXPECT_DOUBLE_EQ(dm.MargensDanfeRL.Esquerda, 0.7);
        EXPECT_DOUBLE_EQ(dm.NFe().danferl.MargemEsquerda, 7);
        EXPECT_DOUBLE_EQ(dm.NFe().Danfe.MargemDireita, 5.1);
    }
    auto m = Ini("ConfigImpressao.ini");
    EXPECT_DOUBLE_EQ(m.ReadFloat("MARGENS", "MargemInferior"), 0.8);
    EXPECT_DOUBLE_EQ(m.ReadFloat("MARGENS", "MargemSuperior"), 0.8);
    EXPECT_DOUBLE_EQ(m.ReadFloat("MARGENS", "MargemEsquerda"), 0.6);
    EXPECT_DOUBLE_EQ(m.ReadFloat("MARGENS", "MargemDireita"), 0.51);
    // From the next start on both printers take the file's values.
    m.WriteFloat("MARGENS", "MargemEsquerda", 1.2);
    // The file now exists, so it rules both printers: 1.2 gives a left margin of 12 on each, and
    // danferl takes the right margin of 5.1 from the 0.51 written by the first start.
    TDM dm(pasta_.Path());
    dm.LeConfiguracaoEConecta();
    EXPECT_DOUBLE_EQ(dm.NFe().Danfe.MargemEsquerda, 12);
    EXPECT_DOUBLE_EQ(dm.NFe().danferl.MargemEsquerda, 12);
    EXPECT_DOUBLE_EQ(dm.NFe().danferl.MargemDireita, 5.1);
}

TEST_F(DM, CashRegisterThatIsNoNumberEndsTheStart) {
    Ini("dovuzazodav.ini").WriteString("ConfiguracaoLocal", "Caixa", "um");
    // Building the module reads nothing that can fail here; the error is expected from the reading
    // step alone, and its type is left open.
    TDM dm(pasta_.Path());
    EXPECT_ANY_THROW(dm.LeConfiguracaoEConecta());
}

TEST_F(DM, PafFileDigestOnlyBesideTheOlderPointOfSale) {
    // The temporary stream is destroyed at the end of the statement, which flushes and closes the
    // file before the module looks for it.
    std::ofstream(pasta_.File("MVPDvGen.txt")) << "MVPDV.exe\n";
    {
        TDM dm(pasta_.Path());
        dm.LeConfiguracaoEConecta();
        EXPECT_EQ(dm.sessao.Md5ArquivosPAF, "");
    }
    std::ofstream(pasta_.File("MVPDV.exe")) << "x";
    TDM dm(pasta_.Path());
    dm.LeConfiguracaoEConecta();
    // An MD5 digest written in hexadecimal has 32 characters. The value itself is not compared.
    EXPECT_EQ(dm.sessao.Md5ArquivosPAF.size(), 32u);
}

TEST_F(DM, RightsOfASuperGroupAndOfAGroupGrantedPerKind) {
    Executa("INSERT INTO GRUPO_USUARIO (COD_GRUPO, NOME_GRUPO, SUPER_GRUPO) VALUES (7, 'CAIXAS', 'N')");
    Executa("INSERT INTO USUARIO (COD_USU, NOME_USU, COD_GRUPO) VALUES (70, 'ANA', 7)");
    Executa("INSERT INTO FUNCOES (COD_FUNCAO, NOME_FUNCAO, ITEM_MENU) VALUES (9901, 'Nota', 'C998')");
    // The three flags cover the three outcomes: 'S' grants, 'N' denies, and NULL must deny as
    // well.
    Executa("INSERT INTO FUNCOES_GRUPO_USUARIO (COD_GRUPO, COD_FUNCAO, INSERIR, ALTERAR, EXCLUIR) "
            "VALUES (7, 9901, 'S', 'N', NULL)");
    auto adm = Entra(1);
    auto ana = Entra(70);
    // For ANA, "C" needs no flag of its own: the group's row for the function is enough, so C998
    // passes and C999, which has no row, fails. An unknown kind such as "X" is denied. ADM passes
    // every case, even the unknown kind and the code without a row.
    struct Caso {
        const char *codigo, *tipo;
        bool adm, ana;
    } casos[] = {
        {"C998", "I", true, true}, {"C998", "C", true, true},  {"C998", "A", true, false},
        {"C998", "E", true, false}, {"C998", "X", true, false}, {"C999", "C", true, false},
    };
    for (const auto& c : casos) {
        EXPECT_EQ(adm->Acesso(c.codigo, c.tipo), c.adm) << c.codigo << c.tipo;
        EXPECT_EQ(ana->Acesso(c.codigo, c.tipo), c.ana) << c.codigo << c.tipo;
    }
}

TEST_F(DM, StatusMarksOnlyTheListedColumns) {
    Executa("INSERT INTO NOTA_FISCAL (COD_NF, COD_EMP, NUMERO_NOTA_NF, SERIE_NOTA, CODIFICACAO_FISCAL, "
            "JUSTIFICATIVA_CANCEL_INUTIL) VALUES (501, 1, 10, '1', '55', 'antes')");
    auto dm = Entra();
    // Reads through the fixture's connection, not the module's, so the checks pass only if
    // AtualizaStatusNfe has committed by the time it returns.
    auto linha = [&] {
        return pdb::QueryRow(tdb_.Db(),
                             "SELECT STATUS_CANCELADO, STATUS_EMAIL, JUSTIFICATIVA_CANCEL_INUTIL FROM NOTA_FISCAL "
                             "WHERE COD_NF = 501");
    };
    // The text NULL, with or without spaces around it, means no justification: the flag becomes
    // "S" and the earlier justification "antes" stays.
    EXPECT_TRUE(dm->AtualizaStatusNfe(501, "STATUS_EMAIL", " NULL "));
    EXPECT_EQ((*linha())["STATUS_EMAIL"].AsString(), "S");
    EXPECT_EQ((*linha())["JUSTIFICATIVA_CANCEL_INUTIL"].AsString(), "antes");
    EXPECT_TRUE(dm->AtualizaStatusNfe(501, "STATUS_CANCELADO", "cliente desistiu da compra"));
    EXPECT_EQ((*linha())["STATUS_CANCELADO"].AsString(), "S");
    EXPECT_EQ((*linha())["JUSTIFICATIVA_CANCEL_INUTIL"].AsString(), "cliente desistiu da compra");
    EXPECT_TRUE(avisos_.empty());
    // The column must match a listed name exactly. CHAVE2 is a real column of the table and is
    // still refused, as is a text that carries more than one assignment.
    for (const char* coluna : {"STATUS_INUTILIZADO", "CHAVE2", "STATUS_EMAIL = 'S', CHAVE2"}) {
        EXPECT_FALSE(dm->AtualizaStatusNfe(501, coluna, "NULL"));
    }
    // A refusal does not throw: each of the three calls returns false and gives one notice.
    EXPECT_EQ(avisos_, std::vector<std::string>(3, "erro atualizando status da NFe"));
}

TEST_F(DM, MissingDateColumnsAddedOnceAndOnlyFromTheList) {
    // Puts the database in the state of one created before the column existed.
    Executa("ALTER TABLE NOTA_FISCAL DROP DATAINUTILIZACAO");
    auto dm = Entra();
    // The result is 1 when the column was added and 0 when it was already there. The second call
    // returning 0 also shows that the mixed-case name is matched with the upper-case one the
    // database stores.
    EXPECT_EQ(dm->CriarCampoSenaoExistir("NOTA_FISCAL", "DataInutilizacao", "TIMESTAMP"), 1);
    EXPECT_EQ(dm->CriarCampoSenaoExistir("NOTA_FISCAL", "DataInutilizacao", "TIMESTAMP"), 0);
    EXPECT_EQ(dm->CriarCampoSenaoExistir("NOTA_FISCAL", "DATAVALIDACAO", "TIMESTAMP"), 0);
    // Table and column are checked as a pair: an unlisted column of NOTA_FISCAL is refused, and so
    // is a listed column on another table.
    EXPECT_THROW(dm->CriarCampoSenaoExistir("NOTA_FISCAL", "X INTEGER; DROP TABLE EMPRESA", "INTEGER"),
                 std::invalid_argument);
    EXPECT_THROW(dm->CriarCampoSenaoExistir("EMPRESA", "DATAVALIDACAO", "TIMESTAMP"), std::invalid_argument);
    // The start-up's own pass on a database that has them: nothing to run.
    dm->AposEntrada();
    EXPECT_TRUE(avisos_.empty());
}

TEST_F(DM, OneValueLookupsBindTheirValuesAndCheckTheirNames) {
    auto dm = Entra();
    // Column names are accepted in either case. A missing row is no error: the integer lookups
    // give 0.
    EXPECT_EQ(dm->RetornaStringTabela("razao_emp", "EMPRESA", "COD_EMP", 1), "MERCADO DEMONSTRAÇÃO LTDA");
    EXPECT_EQ(dm->RetornaStringTabela("RAZAO_EMP", "EMPRESA", "COD_EMP", 999), "");
    EXPECT_EQ(dm->RetornaIntegerTabela("TIPO_EMP", "EMPRESA", "COD_EMP", 999), 0);
    EXPECT_THROW(dm->RetornaStringTabela("RAZAO_EMP FROM EMPRESA --", "EMPRESA", "COD_EMP", 1),
                 std::invalid_argument);
    // A well-formed name that is no column of the table is refused with the same exception as a
    // malformed one, so callers need to handle just one type.
    EXPECT_THROW(dm->RetornaStringTabela("NAO_EXISTE", "EMPRESA", "COD_EMP", 1), std::invalid_argument);
    EXPECT_EQ(dm->CodigoBarraProduto("nenhum"), 0);
    EXPECT_EQ(dm->BuscaFormaPagamento("ZZ"), 0);
}

TEST_F(DM, NextNumberIsReservedSoTwoStationsNeverShareOne) {
    Executa("INSERT INTO NOTA_FISCAL (COD_NF, COD_EMP, NUMERO_NOTA_NF, SERIE_NOTA, CODIFICACAO_FISCAL) "
            "VALUES (601, 1, 41, '1', '55')");
    // Numbering runs per series. If series 2 were counted, the first number below would be 91 and
    // not 42.
    Executa("INSERT INTO NOTA_FISCAL (COD_NF, COD_EMP, NUMERO_NOTA_NF, SERIE_NOTA, CODIFICACAO_FISCAL) "
            "VALUES (602, 1, 90, '2', '55')");
    auto dm = Entra();
    EXPECT_EQ(dm->PrxcodNFe(1), 42);
    EXPECT_EQ(dm->PrxcodNFe(1), 43);  // taken, even before an invoice holds it
    EXPECT_EQ(dm->PrxcodNFe(5), 1);   // a company without NF-e
    {
        // Taken in the invoice's own unit of work, a rollback gives it back.
        pdb::Transaction t(dm->IBDatabase());
        t.StartTransaction();
        EXPECT_EQ(dm->PrxcodNFe(t, 1), 44);
        t.Rollback();
    }
    // The rollback returned 44, so it is handed out again. Without a caller's transaction the
    // reservation stands by itself, which is why 42 was not repeated above.
    EXPECT_EQ(dm->PrxcodNFe(1), 44);
    // Eight stations at once, each with its own connection.
    std::vector<int> numeros(8 * 5);
    std::vector<std::thread> estacoes;
    for (int e = 0; e < 8; ++e) {
        // The station number is captured by value because the loop changes it while the threads
        // run. The rest is captured by reference, which holds since all threads are joined before
        // those objects go away.
        estacoes.emplace_back([&, e] {
            TDM outra(pasta_.Path());
            outra.LeConfiguracaoEConecta();
            for (int i = 0; i < 5; ++i) numeros[e * 5 + i] = outra.PrxcodNFe(1);
        });
    }
    for (auto& t : estacoes) t.join();
    std::sort(numeros.begin(), numeros.end());
    // After sorting, equal numbers would be neighbours, so finding no such pair means all 40
    // differ. With 45 first and 84 last, 40 distinct numbers also leave no gap.
    EXPECT_EQ(std::adjacent_find(numeros.begin(), numeros.end()), numeros.end());
    EXPECT_EQ(numeros.front(), 45);
    EXPECT_EQ(numeros.back(), 84);
}

TEST_F(DM, TechnicalResponsibleBesideTheProgramWrittenBackWithDefaults) {
    // The default lies in the station's file; the first load copies it to PafEcf.ini, where later
    // loads read it.
    Ini("dovuzazodav.ini").WriteString("RESPONSAVEL_TECNICO_PADRAO", "CNPJ", "11222333000181");
    auto dm = Entra();
    dm->CarregaDadosResponsavelTecnico();
    auto paf = Ini("PafEcf.ini");
    EXPECT_EQ(paf.ReadString("REPONSAVEL_TECNICO", "ATIVAR"), "S");
    EXPECT_EQ(paf.ReadString("REPONSAVEL_TECNICO", "CNPJ"), "11222333000181");
    EXPECT_TRUE(dm->ResponsavelTecnico.Ativar);
    paf.WriteString("REPONSAVEL_TECNICO", "ATIVAR", "s");
    paf.WriteString("REPONSAVEL_TECNICO", "NOME_CONTATO", "Maria");
    dm->CarregaDadosResponsavelTecnico();
    // The comparison is case-sensitive: "s" counts as off and is written back as "N", while the
    // contact name from the same section is still taken.
    EXPECT_FALSE(dm->ResponsavelTecnico.Ativar);  // only "S" turns it on
    EXPECT_EQ(dm->ResponsavelTecnico.NomeContato, "Maria");
    EXPECT_EQ(paf.ReadString("REPONSAVEL_TECNICO", "ATIVAR"), "N");
    EXPECT_FALSE(sys::FileExists("PafEcf.ini")) << "the working folder is not the program's";
}

// The line ending, LF or CRLF, is not part of the password. A longer text that begins with the
// right password is refused, and so is input that ends before any line.
TEST_F(DM, PasswordOnStandardInputCheckedAgainstTheSaltedHash) {
    struct Caso {
        const char *entrada, *mensagem;
    } casos[] = {{"1234\n", ""}, {"1234\r\n", ""}, {"12345\n", "Senha Inválida"}, {"", "Senha Inválida"}};
    for (const auto& c : casos) {
        // Stands in for standard input, which the function receives as a stream.
        std::istringstream senha(c.entrada);
        nfeprogram::SessaoNFe s;
        EXPECT_EQ(nfeprogram::AbreSemSenha(tdb_.Db(), pasta_.Path(), "ADM", "-", "1", s, senha), c.mensagem)
            << c.entrada;
        // An empty message means success. On a refusal the session must keep user 0, so that
        // nobody counts as signed in.
        EXPECT_EQ(s.CodUsu, *c.mensagem ? 0 : 1);
    }
}

// ---- The NF-e set-up of the current company

class Configura : public DM {
protected:
    // The text goes into the statement as it is, so the caller puts the quotes around string
    // values.
    void Parametros(const std::string& sets) { Executa("UPDATE PARAMETROS SET " + sets + " WHERE COD_EMP = 1"); }
};

TEST_F(Configura, EmissionFormAndEnvironmentFromTheCompanysParameters) {
    namespace dfe = ::fiscal::dfe;
    // Forms 0, 2 and 6 all lead to contingency; 1 is normal and 5 is FS-DA. Production needs a
    // capital "P", with trailing spaces ignored; a lower-case "p" or another value falls to
    // homologation, so a doubtful setting does not issue real invoices.
    struct Caso {
        const char* forma;
        const char* ambiente;
        dfe::TOrviTipoEmissao esperada;
        dfe::TOrviTipoAmbiente ambienteEsperado;
    } casos[] = {
        {"2", "P", dfe::teContingencia, dfe::taProducao}, {"0", "", dfe::teContingencia, dfe::taHomologacao},
        {"6", "H", dfe::teContingencia, dfe::taHomologacao}, {"5", "P ", dfe::teFSDA, dfe::taProducao},
        {"1", "p", dfe::teNormal, dfe::taHomologacao},
    };
    auto dm = Entra();
    for (const auto& c : casos) {
        Parametros(std::string("FORMA_EMISSAO_DANFE = ") + c.forma + ", AMBIENTE_DANFE = '" + c.ambiente + "'");
        // One module serves all cases, so the set-up must read the parameters again at each call
        // and replace what the previous case configured.
        EXPECT_TRUE(nfeprogram::ConfiguraNFe(*dm));
        const auto& conf = dm->NFe().OrviNFe1.Configuracoes();
        EXPECT_EQ(conf.Geral().FormaEmissao, c.esperada) << c.forma;
        EXPECT_EQ(conf.WebServices().Ambiente, c.ambienteEsperado) << c.ambiente;
    }
}

TEST_F(Configura, FoldersFromTheCnpjDigitsPdfFolderFromTheStoredText) {
    Executa("UPDATE EMPRESA SET CNPJ_EMP = '11.222.333/0001-81', EST_EMP = 'SP' WHERE COD_EMP = 1");
    Parametros("TIPO_IMPRESSAO_DANFE = 'R'");
    auto dm = Entra();
    // The checks below depend on a finished set-up, so the test stops here if it fails.
    ASSERT_TRUE(nfeprogram::ConfiguraNFe(*dm));
    const std::string raiz = dados_.Path() + "c/Mirvanel/";
    const auto& s = dm->sessao;
    EXPECT_EQ(s.PastaAutorizadasNFe, raiz + "XML/11222333000181/NFe/Autorizadas/");
    EXPECT_EQ(s.PastaEventosNFe, raiz + "XML/11222333000181/NFe/Eventos/");
    EXPECT_EQ(s.PastaInutilizadasNFe, raiz + "XML/11222333000181/NFe/Inutilizadas/");
    // The PDF folder keeps the CNPJ's punctuation, but its slash becomes an underscore; otherwise
    // it would split the name into two folder levels.
    EXPECT_EQ(s.PastaPDF, raiz + "PDF/11.222.333_0001-81/NFe");
    for (const auto& p : {s.PastaAutorizadasNFe, s.PastaEventosNFe, s.PastaInutilizadasNFe, s.PastaPDF})
        EXPECT_TRUE(sys::DirectoryExists(p)) << p;
    auto& c = dm->NFe().OrviNFe1.Configuracoes();
    EXPECT_EQ(c.Arquivos().PathNFe, s.PastaAutorizadasNFe);
    EXPECT_EQ(c.WebServices().UF(), "SP");
    EXPECT_EQ(s.UFEmp, "SP");
    EXPECT_EQ(c.Geral().ModeloDFCodigo(), 55);
    EXPECT_EQ(dm->NFe().Danfe.TipoDANFE(), ::fiscal::dfe::tiRetrato);
    // The schemas belong to the program folder, unlike the XML and PDF folders, which lie under
    // MV_DATA.
    EXPECT_EQ(c.Arquivos().PathSchemas(), pasta_.Path() + "Schemas/ve400/");
    // A state that is none of the 27 keeps the previous one.
    Executa("UPDATE EMPRESA SET EST_EMP = 'XX' WHERE COD_EMP = 1");
    // Run on the same module, whose component still holds SP from the first pass; that is the
    // value the unknown state must not overwrite.
    ASSERT_TRUE(nfeprogram::ConfiguraNFe(*dm));
    EXPECT_EQ(c.WebServices().UF(), "SP");
}

TEST_F(Configura, CompanyWithoutParametersStopsTheSetUpSilently) {
    Executa("DELETE FROM PARAMETROS WHERE COD_EMP = 1");
    // Choosing the company succeeds without a parameters row; only the set-up depends on it.
    auto dm = Entra();
    EXPECT_FALSE(nfeprogram::ConfiguraNFe(*dm));
    EXPECT_TRUE(avisos_.empty());
}

TEST(StatusNfe, TheComponentsStepsAsTheWindowShowsThem) {
    namespace nfe = ::fiscal::nfe;
    EXPECT_EQ(nfeprogram::TextoStatusNfe(nfe::stNFeRecepcao), "Enviando dados da NFe...");
    EXPECT_EQ(nfeprogram::TextoStatusNfe(nfe::stNFeCCe), "Enviando Carta de Correção...");
    EXPECT_EQ(nfeprogram::TextoStatusNfe(nfe::stNFeInutilizacao), "Enviando pedido de Inutilização...");
    // Idle has no text to show.
    EXPECT_EQ(nfeprogram::TextoStatusNfe(nfe::stIdle), "");
}

}  // namespace

TEST_F(DM, ResetClearsTheSendingStateWithAnAuditRowAndRefusesAnAuthorisedNote) {
    // Note 601 has sending flags but no protocol, so it can be reset. Note 602 has an access key
    // and a protocol, which make it authorised.
    Executa("INSERT INTO NOTA_FISCAL (COD_NF, COD_EMP, NUMERO_NOTA_NF, SERIE_NOTA, CODIFICACAO_FISCAL, STATUS_TRANSMITIDA, "
            "STATUS_RETORNO, STATUS_CANCELADO, CHAVE2) VALUES (601, 1, 11, '1', '55', 'S', 'S', 'S', "
            "'NFe35261200000000000191550010000000111000000110')");
    Executa("INSERT INTO NOTA_FISCAL (COD_NF, COD_EMP, NUMERO_NOTA_NF, SERIE_NOTA, CODIFICACAO_FISCAL, "
            "CHAVE_ACESSO_NFE, PROTOCOLO_NFE) VALUES (602, 1, 12, '1', '55', "
            "'35261200000000000191550010000000121000000120', '135260000000001')");
    nfeprogram::LimpaNFe(tdb_.Db(), 1, 601, 1, "RESETAR NFE");
    const auto r = pdb::QueryRow(tdb_.Db(), "SELECT STATUS_TRANSMITIDA, STATUS_RETORNO, STATUS_CANCELADO, CHAVE2 "
                                            "FROM NOTA_FISCAL WHERE COD_NF = 601");
    EXPECT_TRUE((*r)["STATUS_TRANSMITIDA"].IsNull());
    EXPECT_TRUE((*r)["CHAVE2"].IsNull());
    EXPECT_EQ((*r)["STATUS_CANCELADO"].AsString(), "S");  // cancellation is not the reset's
    // The audit row keeps the values from before the reset, with NULL columns as nothing after the
    // "=", so what was cleared can still be looked up. STATUS_CANCELADO is not in the list because
    // the reset leaves it alone.
    EXPECT_EQ(pdb::QueryString(tdb_.Db(), "SELECT OBS FROM LOGS WHERE ACAO = 'RESET NFE: RESETAR NFE'"),
              "COD_NF=601; PROTOCOLO_NFE=; CHAVE_ACESSO_NFE=; STATUS_TRANSMITIDA=S; STATUS_RETORNO=S; STATUS_EMAIL=; "
              "CHAVE2=NFe35261200000000000191550010000000111000000110");
    // A try block instead of EXPECT_THROW, because the message is compared too. ADD_FAILURE
    // catches the case where nothing is thrown.
    try {
        nfeprogram::LimpaNFe(tdb_.Db(), 1, 602, 1, "RESETAR NFE");
        ADD_FAILURE() << "an authorised note was reset";
    } catch (const nfeprogram::ErroLimpaNFe& e) {
        EXPECT_STREQ(e.what(), nfeprogram::kNFeAutorizadaNaoReseta);
    }
    EXPECT_EQ(pdb::QueryString(tdb_.Db(), "SELECT PROTOCOLO_NFE FROM NOTA_FISCAL WHERE COD_NF = 602"), "135260000000001");
    // The single row is that of note 601: a refused reset leaves no audit row.
    EXPECT_EQ(pdb::QueryInt(tdb_.Db(), "SELECT COUNT(*) FROM LOGS WHERE TABELA = 'NOTA_FISCAL'"), 1);
    // Note 601 belongs to company 1, so asking for it under company 2 is refused.
    EXPECT_THROW(nfeprogram::LimpaNFe(tdb_.Db(), 2, 601, 1, "RESETAR NFE"), nfeprogram::ErroLimpaNFe);
}
