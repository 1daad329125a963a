// Boleto remittances on a database made from db/: file names and issuer lines,
// numbering by PEGA_REMESSA, a boleto in one remittance at a time, and a
// generation that writes the CNAB file and marks everything, or nothing.
#include <backoffice/finance/remessa.h>

#include <boleto/print/boletofcfr.h>
#include <common/register_forms.h>
#include "backoffice/finance/tests/cobranca_sql.h"

#include <db/testing/temp_database.h>
#include <platform/db/lookup.h>
#include <platform/db/query.h>
#include <platform/db/transaction.h>
#include <platform/sys/datetime.h>
#include <platform/sys/paths.h>

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

#include <sys/wait.h>
#include <unistd.h>

namespace {

namespace f = backoffice::finance;
namespace pdb = platform::db;
namespace sys = platform::sys;
using sys::EncodeDate;

// Follows boleto remittances from their numbering to the file for the bank. In the Remessas tests
// Nova draws a number from the issuer, Acrescenta ties boletos to the remittance, and Gera writes
// the file and marks remittance and boletos in one go; until then Retira and Exclui can undo the
// grouping. Several tests make one of these steps fail and then check that database and folder are
// as they were before. The last group runs this same program again as a child process, kills it at
// a chosen step of Gera, and repeats the generation from the parent on the same database.
TEST(RegrasRemessa, FileNamesLettersAndIssuerLines) {
    // The name is built from the remittance number 15, the company's letter G (7 is the seventh
    // letter) and the date as day, month and two-digit year: 05, 03, 24.
    EXPECT_EQ(f::NomeArquivoRemessa(15, 7, EncodeDate(2024, 3, 5), "rem"), "15G050324.rem");
    // Letters follow the alphabet up to V for company 22, then skip W and Y: 23 takes X and 24
    // takes Z. No company outside 1 to 24 has a letter, and without one no file name can be
    // formed.
    const std::pair<int, char> letras[] = {{1, 'A'}, {22, 'V'}, {23, 'X'}, {24, 'Z'}};
    for (auto [emp, letra] : letras) EXPECT_EQ(f::LetraDaEmpresa(emp), letra) << emp;
    for (int emp : {0, 25, 99}) {
        EXPECT_FALSE(f::LetraDaEmpresa(emp)) << emp;
        EXPECT_THROW(f::NomeArquivoRemessa(1, emp, EncodeDate(2024, 3, 5), "rem"), f::ErroFinanceiro) << emp;
    }
    // The company is padded to three digits, but a longer number such as 1234 is kept whole.
    EXPECT_EQ(f::LinhaCedente(7, "123456", "LOJA"), "007 - 123456.LOJA");
    EXPECT_EQ(f::LinhaCedente(1234, "9", "X"), "1234 - 9.X");
}

// The Bradesco payee the issuer's settings would load.
void CedenteBradesco(boleto::TOrviBoleto& b, boleto::TOrviLayoutRemessa layout) {
    // Kept outside the fixture because the killed-process tests, which have no fixture, need the
    // same issuer. The layout passed in decides whether the file has lines of 400 or 240
    // characters.
    b.Banco().SetTipoCobranca(boleto::cobBradesco);
    auto& c = b.Cedente();
    c.Nome = "LOJA";
    c.SetCNPJCPF("11.222.333/0001-81");
    c.SetAgencia("1234");
    c.AgenciaDigito = "5";
    c.SetConta("98765");
    c.ContaDigito = "4";
    c.CodigoCedente = "4567";
    b.LayoutRemessa = layout;
}

// Everything belongs to company 7. SetUp creates issuers 1 and 2, with boletos 1 to 3 for the
// first and boleto 4 for the second, and the tests use these codes as fixed numbers.
class Remessas : public ::testing::Test {
protected:
    void SetUp() override {
        // A right is denied when the two parts joined together equal `negado`, for example
        // "C1027I". An empty `negado` allows everything. The callback reads the field at each
        // check, so a test can switch it on and off.
        common::DefineVerificaAcesso([this](std::string_view c, std::string_view t) {
            return negado.empty() || negado != std::string(c) + std::string(t);
        });
        Sql("INSERT INTO CLIENTE (COD_CLI, NOME_CLI, FJ_CLI, CNPJ_CLI, ENDRES_CLI, NUMRES_CLI, BAIRES_CLI, CIDRES_CLI,"
            " ESTRES_CLI, CEPRES_CLI) VALUES (20, 'CLIENTE UM', 'F', '390.533.447-05', 'RUA A', '10', 'CENTRO',"
            " 'SAO PAULO', 'SP', '01001-000')");
        // Both issuers start with the same counters: the last remittance was 14, so the next one
        // is 15, and nosso número stands at 100, so the first boleto carries 101.
        for (int ced : {1, 2})
            Sql("INSERT INTO BOLETOS_SACADO (COD, COD_EMP, BANCO, CODIGO_CEDENTE, SACADO_NOME, NOSSO_NUMERO,"
                " NUMERO_REMESSA, TIPO_REMESSA, CARTEIRA) VALUES (:C, 7, 237, '4567', 'LOJA', 100, 14, 1, '09')",
                {{"C", ced}});
        // The order matters. The codes are not in the INSERT but given out by the database, so a
        // boleto added earlier would shift those the tests rely on.
        for (int i = 0; i < 3; ++i) Boleto(1);
        Boleto(2);
    }
    void TearDown() override { common::DefineVerificaAcesso({}); }
    void Sql(const std::string& sql, const pdb::Binds& b = {}) { backoffice::finance::testing::ExecutaSql(tdb.Db(), sql, b); }
    void Boleto(int cedente) {
        // 'RR' is the status of a boleto still waiting to be sent; generating its remittance turns
        // it into 'BR'.
        Sql("INSERT INTO BOLETOS (COD_EMP, COD_CEDENTE, COD_CTR, COD_CLI, DATA_DOCUMENTO, VENCIMENTO, NUMERO_DOC,"
            " ESPECIE_DOC, ACEITE, DATA_PROCESSAMENTO, CARTEIRA, VALOR_DOCUMENTO, STATUS)"
            " VALUES (7, :CED, 1, 20, '2024-03-01', '2024-04-01', 'NF-1', 'DM', 'N', '2024-03-01', '09', 150.5, 'RR')",
            {{"CED", cedente}});
    }
    std::int64_t Int(const std::string& sql, const pdb::Binds& b = {}) { return pdb::QueryInt(tdb.Db(), sql, b); }
    std::string Str(const std::string& sql, const pdb::Binds& b = {}) { return pdb::QueryString(tdb.Db(), sql, b); }
    std::vector<int> Codigos(const std::vector<f::BoletoDaRemessa>& v) {
        std::vector<int> r;
        for (const auto& b : v) r.push_back(b.cod);
        return r;
    }
    void Cedente(boleto::TOrviBoleto& b, boleto::TOrviLayoutRemessa layout) { CedenteBradesco(b, layout); }
    std::vector<std::string> Linhas(const std::string& caminho) { return f::testing::LinhasDoArquivo(caminho); }
    std::string negado;
    db::testing::TempDatabase tdb;
    // Built from the database above, so it has to stay declared after it: members are initialised
    // in the order of their declaration.
    f::RemessasService rem{tdb.Db(), 7};
    sys::TempFolder pasta{"mvrem"};
};

TEST_F(Remessas, NewRemittancesAreNumberedByTheIssuerAndRefusalsWriteNothing) {
    const auto a = rem.Nova(1);
    const auto b = rem.Nova(1);
    EXPECT_EQ(a.cod, 1);
    EXPECT_EQ(b.cod, 2);
    EXPECT_EQ(a.numero, 15);
    EXPECT_EQ(b.numero, 16);
    EXPECT_EQ(a.status, "ABERTA");
    EXPECT_EQ(Int("SELECT NUMERO_REMESSA FROM BOLETOS_SACADO WHERE COD = 1"), 16);
    // Each issuer has its own counter. Two remittances for issuer 1 leave issuer 2 at 14.
    EXPECT_EQ(Int("SELECT NUMERO_REMESSA FROM BOLETOS_SACADO WHERE COD = 2"), 14);
    ASSERT_EQ(rem.Lista(1, sys::Date(), sys::Date()).size(), 2u);
    EXPECT_TRUE(rem.Lista(1, sys::IncDay(sys::Date(), 1), sys::IncDay(sys::Date(), 2)).empty());
    EXPECT_TRUE(rem.Lista(2, sys::Date(), sys::Date()).empty());

    // Takes away the right that Nova needs, to show that the refusal comes before a number is
    // drawn.
    negado = "C1027I";
    EXPECT_THROW(rem.Nova(1), f::SemPermissao);
    negado.clear();
    // Another company's issuer, or none: nothing made, no number drawn.
    f::RemessasService outra{tdb.Db(), 8};
    try {
        outra.Nova(1);
        ADD_FAILURE() << "another company's issuer";
    } catch (const f::ErroFinanceiro& e) {
        EXPECT_STREQ(e.what(), "Erro ao cadastrar remessa");
    }
    EXPECT_THROW(rem.Nova(99), f::ErroFinanceiro);
    // After three refused calls there are still two remittances and the counter is still 16, so a
    // failed Nova leaves no gap in the numbering.
    EXPECT_EQ(Int("SELECT COUNT(*) FROM REMESSAS"), 2);
    EXPECT_EQ(Int("SELECT NUMERO_REMESSA FROM BOLETOS_SACADO WHERE COD = 1"), 16);
}

TEST_F(Remessas, ABoletoJoinsOneRemittanceAtATime) {
    const auto a = rem.Nova(1), b = rem.Nova(1);
    const auto cand = Codigos(rem.Candidatos(a.cod));
    ASSERT_EQ(cand, (std::vector<int>{1, 2, 3}));  // the issuer's own only
    rem.Acrescenta(a.cod, {1, 2});
    EXPECT_EQ(Codigos(rem.Candidatos(b.cod)), (std::vector<int>{3}));
    // A boleto the other remittance took refuses the whole addition.
    try {
        // Boleto 3 is free and comes first in the list. The checks below show that it was not left
        // in the remittance when boleto 2 was refused.
        rem.Acrescenta(b.cod, {3, 2});
        ADD_FAILURE() << "boleto 2 is in remittance 1";
    } catch (const f::ErroFinanceiro& e) {
        EXPECT_STREQ(e.what(), f::kBoletoEmOutraRemessa);
    }
    EXPECT_TRUE(rem.Boletos(b.cod).empty());
    // The column is NULL for a boleto in no remittance, and the helper returns that as an empty
    // string.
    EXPECT_TRUE(Str("SELECT REMESSA FROM BOLETOS WHERE COD = 3").empty());
    // Another issuer's boleto cannot be slipped in either.
    EXPECT_THROW(rem.Acrescenta(b.cod, {4}), f::ErroFinanceiro);

    const auto linhas = rem.Boletos(a.cod);
    ASSERT_EQ(linhas.size(), 2u);
    EXPECT_EQ(linhas[0].cliente, "CLIENTE UM");
    EXPECT_EQ(linhas[0].nossoNumero, "101");
    // Retira takes the code of the link between boleto and remittance, not the code of the boleto.
    rem.Retira(a.cod, {linhas[0].codLink});
    EXPECT_EQ(Codigos(rem.Boletos(a.cod)), (std::vector<int>{2}));
    // Boleto 1 is offered to the other remittance as soon as it has been taken out of this one.
    EXPECT_EQ(Codigos(rem.Candidatos(b.cod)), (std::vector<int>{1, 3}));

    // Deleting an open remittance frees its boletos.
    negado = "C1027E";
    EXPECT_THROW(rem.Exclui(a.cod), f::SemPermissao);
    negado.clear();
    rem.Exclui(a.cod);
    EXPECT_FALSE(rem.Le(a.cod));
    EXPECT_EQ(Int("SELECT COUNT(*) FROM REMESSAS_BOLETOS"), 0);
    EXPECT_EQ(Codigos(rem.Candidatos(b.cod)), (std::vector<int>{1, 2, 3}));
}

TEST_F(Remessas, GeneratingWritesTheNamedFileInEitherLayoutAndMarksItsBoletos) {
    struct Caso {
        boleto::TOrviLayoutRemessa layout;
        std::size_t largura;
    };
    for (auto [layout, largura] : {Caso{boleto::c400, 400}, Caso{boleto::c240, 240}}) {
        SCOPED_TRACE(largura);
        // Both layouts use boletos 1 and 3, and the first pass marks them as sent. They must be
        // put back before the second pass can add them.
        Sql("UPDATE BOLETOS SET REMESSA = NULL, STATUS = 'RR'");
        const auto r = rem.Nova(1);
        // A fixed date makes the file name predictable, and shows that the name follows the
        // remittance's own date rather than the day of generation.
        Sql("UPDATE REMESSAS SET DATA_REMESSA = '2024-03-05' WHERE COD = :C", {{"C", r.cod}});
        rem.Acrescenta(r.cod, {1, 3});
        boleto::TOrviBoleto b;
        Cedente(b, layout);
        const std::string nome = rem.Gera(r.cod, 1, b, pasta.Path(), "rem");
        // Each issuer has its own folder, named after its code in three digits. The remittance
        // number differs between the two passes, 15 and then 16, so their files do not collide.
        EXPECT_EQ(nome, pasta.Path() + "Cedente001/" + std::to_string(r.numero) + "G050324.rem");
        const auto linhas = Linhas(nome);
        // In the 400 layout the four lines are a header, one line for each of the two boletos and
        // a trailer. The 240 layout needs more, hence a minimum only.
        ASSERT_GE(linhas.size(), 4u);
        for (const auto& l : linhas) EXPECT_EQ(l.size(), largura);
        // The file is first written under a temporary name, which must not remain once the
        // generation has succeeded.
        EXPECT_FALSE(sys::FileExists(nome + ".tmp"));
        const auto m = rem.Le(r.cod);
        EXPECT_EQ(m->status, "GERADA");
        ASSERT_TRUE(m->enviada);
        EXPECT_EQ(*m->enviada, sys::Date());
        EXPECT_EQ(Int("SELECT COUNT(*) FROM BOLETOS WHERE REMESSA = :R AND STATUS = 'BR'", {{"R", r.cod}}), 2);
        // Boleto 2 belongs to the same issuer but is not in the remittance, so the marking must
        // pass it by.
        EXPECT_TRUE(Str("SELECT STATUS FROM BOLETOS WHERE COD = 2") == "RR");

        // Frozen once sent: no boleto in or out, no deletion; a new generation rewrites the same name.
        EXPECT_THROW(rem.Acrescenta(r.cod, {2}), f::ErroFinanceiro);
        EXPECT_THROW(rem.Retira(r.cod, {1}), f::ErroFinanceiro);
        try {
            rem.Exclui(r.cod);
            ADD_FAILURE() << "a sent remittance";
        } catch (const f::ErroFinanceiro& e) {
            EXPECT_STREQ(e.what(), f::kNaoExcluiEnviada);
        }
        boleto::TOrviBoleto b2;
        Cedente(b2, layout);
        // Generating again is allowed for a sent remittance and must give the same path, since
        // neither its number nor its date has changed.
        EXPECT_EQ(rem.Gera(r.cod, 1, b2, pasta.Path(), "rem"), nome);
    }
}

TEST_F(Remessas, AFailedGenerationLeavesTheRemittanceOpenAndNoFile) {
    // It has a number but no boletos, so Gera has nothing to send and must leave it open.
    const auto vazia = rem.Nova(1);
    boleto::TOrviBoleto b;
    Cedente(b, boleto::c400);
    try {
        rem.Gera(vazia.cod, 1, b, pasta.Path(), "rem");
        ADD_FAILURE() << "an empty remittance";
    } catch (const f::ErroFinanceiro& e) {
        EXPECT_STREQ(e.what(), f::kRemessaSemBoletos);
    }
    EXPECT_EQ(rem.Le(vazia.cod)->status, "ABERTA");

    // A title the bank's layout refuses (a nosso número too long): nothing marked, nothing written.
    const auto r = rem.Nova(1);
    rem.Acrescenta(r.cod, {1, 2});
    Sql("UPDATE BOLETOS SET NOSSO_NUMERO = '123456789012345' WHERE COD = 2");
    EXPECT_ANY_THROW(rem.Gera(r.cod, 1, b, pasta.Path(), "rem"));
    EXPECT_EQ(rem.Le(r.cod)->status, "ABERTA");
    EXPECT_FALSE(rem.Le(r.cod)->enviada);
    // Boleto 1 of the same remittance is in order, and yet it may not be marked either: a
    // generation counts for all of its boletos or for none.
    EXPECT_EQ(Int("SELECT COUNT(*) FROM BOLETOS WHERE STATUS = 'BR'"), 0);
    EXPECT_FALSE(sys::FileExists(pasta.Path() + "Cedente001/" + f::NomeArquivoRemessa(r.numero, 7, sys::Date(), "rem")));

    // A company without a file letter is refused before anything.
    Sql("UPDATE BOLETOS SET NOSSO_NUMERO = '102' WHERE COD = 2");
    // Remittance and issuer move to company 25 together, so that its service finds both and the
    // only obstacle left is the missing letter. The nosso número was put right above for the same
    // reason.
    Sql("UPDATE REMESSAS SET COD_EMP = 25");
    Sql("UPDATE BOLETOS_SACADO SET COD_EMP = 25");
    f::RemessasService emp25{tdb.Db(), 25};
    try {
        emp25.Gera(r.cod, 1, b, pasta.Path(), "rem");
        ADD_FAILURE() << "company 25";
    } catch (const f::ErroFinanceiro& e) {
        EXPECT_NE(std::string(e.what()).find("25"), std::string::npos) << e.what();
    }
    EXPECT_EQ(emp25.Le(r.cod)->status, "ABERTA");
}

// A commit that fails after the file was put in place leaves the folder as it
// was: no file for a remittance never generated, the previous file back for one
// generated again.
TEST_F(Remessas, AFailedCommitPutsThePreviousFileBack) {
    const auto r = rem.Nova(1);
    rem.Acrescenta(r.cod, {1});
    // Nova dates the remittance today, so the expected name can be worked out before any file
    // exists.
    const std::string arquivo = pasta.Path() + "Cedente001/" + f::NomeArquivoRemessa(r.numero, 7, sys::Date(), "rem");
    // The number 999 is the mark by which the trigger below recognises this boleto.
    Sql("UPDATE BOLETOS SET NOSSO_NUMERO = '999' WHERE COD = 1");
    Sql("CREATE EXCEPTION E_COMMIT 'commit recusado'");
    // Firebird runs this trigger at every commit, but it refuses only when boleto 999 is already
    // marked 'BR', which happens only inside Gera. The test's own statements, which commit too, go
    // through.
    Sql("CREATE TRIGGER RECUSA_COMMIT ON TRANSACTION COMMIT AS BEGIN "
        "IF (EXISTS (SELECT 1 FROM BOLETOS WHERE NOSSO_NUMERO = '999' AND STATUS = 'BR')) THEN EXCEPTION E_COMMIT; END");
    boleto::TOrviBoleto b;
    Cedente(b, boleto::c400);
    // The refusal comes from the commit, after the file was put in place.
    auto recusa = [&] {
        // Returns the error text instead of checking it here, since both halves of the test run
        // the same generation and then look at different things. If nothing is thrown, the text
        // contains no "commit recusado" and the check fails.
        try {
            rem.Gera(r.cod, 1, b, pasta.Path(), "rem");
        } catch (const std::exception& e) {
            return std::string(e.what());
        }
        return std::string("(no error)");
    };
    EXPECT_NE(recusa().find("commit recusado"), std::string::npos);
    EXPECT_FALSE(sys::FileExists(arquivo));
    EXPECT_EQ(rem.Le(r.cod)->status, "ABERTA");

    // Generated before (its file with the bank): the previous file back.
    Sql("UPDATE REMESSAS SET STATUS = 'GERADA', DATA_ENVIADA = CURRENT_DATE WHERE COD = :C", {{"C", r.cod}});
    {
        // The unnamed stream is closed at the end of this statement, so the content is on disk
        // before Gera runs. Opening it depends on the folder that the first attempt created, as a
        // stream does not create folders.
        std::ofstream(arquivo, std::ios::binary) << "ANTERIOR";
    }
    EXPECT_NE(recusa().find("commit recusado"), std::string::npos);
    std::ifstream in(arquivo, std::ios::binary);
    std::string s{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    // Gera had already put its new file in this place when the commit failed, so finding the old
    // content means that it was brought back.
    EXPECT_EQ(s, "ANTERIOR");
}

// The installation's boleto template (the issuers' "Boleto Normal") prints the
// titles a remittance carries.
TEST_F(Remessas, TheBoletoTemplatePrintsTheRemittancesTitles) {
    boleto::TOrviBoleto b;
    Cedente(b, boleto::c400);
    const auto r = rem.Nova(1);
    rem.Acrescenta(r.cod, {1, 2});
    // One title is added to the list for every boleto of the remittance, and the template prints
    // from that list.
    for (const auto& bol : rem.Boletos(r.cod)) f::PreencheTituloRemessa(bol, b.CriarTituloNaLista());
    boleto::TOrviBoletoFCFR fc;
    // The printer receives a pointer, so `b` has to live longer than `fc`; declaring it first
    // ensures that.
    fc.SetOrviBoleto(&b);
    fc.FastReportFile = std::string(MV_FONTES) + "/Report/BoletoFR.fr3";
    fc.SetDirLogo(pasta.Path());
    fc.SetNomeArquivo(pasta.Path() + "boletos");
    const std::string pdf = fc.GerarPDF();
    EXPECT_TRUE(sys::FileExists(pdf)) << pdf;
    if (const char* dir = std::getenv("MV_UI_PNG_DIR"))
        std::filesystem::copy_file(pdf, std::string(dir) + "/BoletoFR.pdf", std::filesystem::copy_options::overwrite_existing);
}

}  // namespace

namespace {

std::string Conteudo(const std::string& caminho) {
    // Reads the bytes unchanged, line endings included, so that two states of a file can be
    // compared exactly. A file that can't be opened gives an empty string.
    std::ifstream in(caminho, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Two issuers' remittance 15 of the same day: each in its own folder, both kept; a third one of the
// same number (the issuer's counter moved back) is refused before it writes over the first.
TEST_F(Remessas, RemittancesOfTwoIssuersOnOneDayNeverShareOrOverwriteAFile) {
    const auto r1 = rem.Nova(1), r2 = rem.Nova(2);
    // Both counters started at 14, so both remittances are number 15. The test makes sense only if
    // the numbers are equal, so it stops here when they are not.
    ASSERT_EQ(r1.numero, r2.numero);
    rem.Acrescenta(r1.cod, {1});
    rem.Acrescenta(r2.cod, {4});
    boleto::TOrviBoleto b1, b2;
    Cedente(b1, boleto::c400);
    Cedente(b2, boleto::c240);
    const std::string a1 = rem.Gera(r1.cod, 1, b1, pasta.Path(), "rem");
    const std::string a2 = rem.Gera(r2.cod, 2, b2, pasta.Path(), "rem");
    EXPECT_NE(a1, a2);
    EXPECT_EQ(Linhas(a1)[0].size(), 400u);
    EXPECT_EQ(Linhas(a2)[0].size(), 240u);
    const std::string primeiro = Conteudo(a1);

    // Moving the counter back makes the next remittance number 15 again, with the same issuer and
    // the same day, and so with the same file name as the first.
    Sql("UPDATE BOLETOS_SACADO SET NUMERO_REMESSA = 14 WHERE COD = 1");
    const auto r3 = rem.Nova(1);
    ASSERT_EQ(r3.numero, r1.numero);
    rem.Acrescenta(r3.cod, {2});
    boleto::TOrviBoleto b3;
    Cedente(b3, boleto::c400);
    try {
        rem.Gera(r3.cod, 1, b3, pasta.Path(), "rem");
        ADD_FAILURE() << "written over remittance " << r1.cod;
    } catch (const f::ErroFinanceiro& e) {
        // The message carries the full path of the file that is in the way, and states that
        // nothing was written.
        EXPECT_EQ(std::string(e.what()), "Já existe o arquivo " + a1 + ", de outra remessa: nada foi gravado");
    }
    EXPECT_EQ(Conteudo(a1), primeiro);
    EXPECT_EQ(rem.Le(r3.cod)->status, "ABERTA");
    EXPECT_EQ(Str("SELECT STATUS FROM BOLETOS WHERE COD = 2"), "RR");
    // The first remittance's own file is still written again when asked.
    boleto::TOrviBoleto b4;
    Cedente(b4, boleto::c400);
    // The file exists here as well, but it belongs to this very remittance. What counts is
    // therefore whose file it is, not whether there is one.
    EXPECT_EQ(rem.Gera(r1.cod, 1, b4, pasta.Path(), "rem"), a1);
}

// Paid before it was ever sent: not offered, not taken, not written. Registered and paid at the
// counter since: offered for its write-off, written with the layout's write-off code, then done.
TEST_F(Remessas, APaidBoletoIsNeverRegisteredAndARegisteredOneGetsItsWriteOff) {
    // The fixture gives all boletos the same receivable. Here each gets its own, 11 to 13 for
    // boletos 1 to 3, so that they can be paid one at a time.
    for (int i : {1, 2, 3}) {
        Sql("UPDATE BOLETOS SET COD_CTR = :C WHERE COD = :B", {{"C", 10 + i}, {"B", i}});
        Sql("INSERT INTO CONTAS_RECEBER (COD_CTR, SEQUENCIA_CTR, COD_EMP, DATA_CTR, COD_CLI, VENCTO_CTR, VALOR_CTR, "
            "COD_COB, PARCELA_CTR, DEVOLUCAO_CTR, CODIGO_CLASSIFICACAO) VALUES (:C, 1, 7, '2024-03-01', 20, "
            "'2024-04-01', 150.5, 1, 1, 0, 1)",
            {{"C", 10 + i}});
    }
    // Marks a receivable as paid in full today or, with `pago` false, takes the payment back.
    auto recebe = [&](int ctr, bool pago) {
        Sql(pago ? "UPDATE CONTAS_RECEBER SET DTPAGTO_CTR = CURRENT_DATE, VLRPAGO_CTR = 150.5 WHERE COD_CTR = :C"
                 : "UPDATE CONTAS_RECEBER SET DTPAGTO_CTR = NULL, VLRPAGO_CTR = NULL WHERE COD_CTR = :C",
            {{"C", ctr}});
    };
    // Boleto 3 registered, then paid at the counter; boleto 1 paid at the counter before any remittance.
    const auto r0 = rem.Nova(1);
    rem.Acrescenta(r0.cod, {3});
    boleto::TOrviBoleto b0;
    Cedente(b0, boleto::c400);
    rem.Gera(r0.cod, 1, b0, pasta.Path(), "rem");
    // Boleto 3 has already gone to the bank at this point and boleto 1 never has. The same kind of
    // payment must therefore lead to opposite results for the two.
    recebe(13, true);
    recebe(11, true);

    const auto r = rem.Nova(1);
    const auto cand = rem.Candidatos(r.cod);
    // Boleto 1 is left out because it was paid without ever being registered. Boleto 3 comes back
    // although it was sent before, this time as a write-off.
    ASSERT_EQ(Codigos(cand), (std::vector<int>{2, 3}));
    EXPECT_FALSE(cand[0].baixa);
    EXPECT_TRUE(cand[1].baixa);
    EXPECT_EQ(cand[1].ocorrencia, f::kOcorrenciaBaixar);
    try {
        rem.Acrescenta(r.cod, {1});
        ADD_FAILURE() << "a paid boleto taken";
    } catch (const f::ErroFinanceiro& e) {
        EXPECT_EQ(std::string(e.what()), "O boleto de nosso número 101 já foi pago e nunca foi registrado: não vai para o banco");
    }
    rem.Acrescenta(r.cod, {2, 3});
    // The status changes to 'BX' when the boleto joins the remittance, before any file is
    // generated.
    EXPECT_EQ(Str("SELECT STATUS FROM BOLETOS WHERE COD = 3"), "BX");

    // Boleto 2 paid at the counter after it joined: the file is refused, naming it.
    recebe(12, true);
    boleto::TOrviBoleto b;
    Cedente(b, boleto::c400);
    try {
        // Having been accepted by Acrescenta is not enough: Gera looks at the payment again, and
        // this message asks for the boleto to be taken out of the remittance.
        rem.Gera(r.cod, 1, b, pasta.Path(), "rem");
        ADD_FAILURE() << "a paid boleto registered";
    } catch (const f::ErroFinanceiro& e) {
        EXPECT_EQ(std::string(e.what()), "O boleto de nosso número 102 já foi pago e nunca foi registrado: retire-o da remessa");
    }
    EXPECT_EQ(rem.Le(r.cod)->status, "ABERTA");
    // With the payment taken back, the same remittance can be generated without having to be put
    // together again.
    recebe(12, false);
    const auto linhas = Linhas(rem.Gera(r.cod, 1, b, pasta.Path(), "rem"));
    ASSERT_EQ(linhas.size(), 4u);
    // Offset 108 counts from zero, so these are columns 109 and 110 of the line, which hold the
    // occurrence code: 01 registers the boleto and 02 writes it off.
    EXPECT_EQ(linhas[1].substr(108, 2), "01") << "boleto 2 registered";
    EXPECT_EQ(linhas[2].substr(108, 2), "02") << "boleto 3 written off";
    EXPECT_EQ(Str("SELECT STATUS FROM BOLETOS WHERE COD = 3"), "BX");
    // Boletos 2 and 3 have now been sent with what they needed, and boleto 1 stays excluded, so a
    // further remittance has nothing to offer.
    EXPECT_EQ(Codigos(rem.Candidatos(rem.Nova(1).cod)), std::vector<int>{}) << "nothing offered twice";
}

// A boleto with a fine and interest carries real dates for them (the day after the due date where
// the boleto sets none): no layout writes 30/12/1899 for them.
TEST_F(Remessas, AFineAndInterestRunFromTheDayAfterTheDueDate) {
    f::BoletoDaRemessa bol;
    bol.vencimento = EncodeDate(2024, 4, 1);
    bol.nossoNumero = "101";
    bol.carteira = "09";
    bol.valorDocumento = sys::Currency::FromString("150,50");
    bol.porcentualMulta = 2;
    bol.valorMoraJuros = 0.35;
    boleto::TOrviBoleto b;
    Cedente(b, boleto::c400);
    auto& t = b.CriarTituloNaLista();
    f::PreencheTituloRemessa(bol, t);
    // The due date is 1 April and the boleto sets no dates of its own, so both the fine and the
    // interest start on 2 April.
    EXPECT_EQ(t.DataMulta, EncodeDate(2024, 4, 2));
    EXPECT_EQ(t.DataMoraJuros, EncodeDate(2024, 4, 2));
    bol.dataMoraJuros = EncodeDate(2024, 4, 5);
    bol.porcentualMulta = 0;
    bol.valorMoraJuros = 0;
    // The same title is filled a second time. Its fine date, 2 April until now, must go back to 0
    // because there is no fine any more, while the interest date given by the boleto is taken as
    // it is.
    f::PreencheTituloRemessa(bol, t);
    EXPECT_EQ(t.DataMoraJuros, EncodeDate(2024, 4, 5));
    EXPECT_EQ(t.DataMulta, 0);

    Sql("UPDATE BOLETOS SET PORCENTUAL_MULTA = 2, VALOR_MORA_JURUS = 0.35, DATA_MORA_JUROS = NULL");
    for (auto layout : {boleto::c400, boleto::c240}) {
        Sql("UPDATE BOLETOS SET REMESSA = NULL, STATUS = 'RR'");
        const auto r = rem.Nova(1);
        rem.Acrescenta(r.cod, {1});
        boleto::TOrviBoleto g;
        Cedente(g, layout);
        const std::string arquivo = Conteudo(rem.Gera(r.cod, 1, g, pasta.Path(), "rem"));
        // A date of zero is 30/12/1899 in this date type. The file is searched for it with a
        // four-digit year here and with a two-digit year below.
        EXPECT_EQ(arquivo.find("30121899"), std::string::npos) << layout;
        EXPECT_EQ(arquivo.find("301299"), std::string::npos) << layout;
    }
}

}  // namespace

// A generation killed (SIGKILL) at each of its steps, then "Gerar" again in a new process on the
// real database file: the remittance is never left stuck, its file is whole and written once more
// under its own name, no half-written copy stays beside it, and no number is issued twice.
namespace {

// A variable that is not set and one that is empty both give an empty string.
std::string Ambiente(const char* nome) {
    const char* v = std::getenv(nome);
    return v ? v : "";
}

// The child: MV_REMESSA_BANCO, MV_REMESSA_PASTA, MV_REMESSA_COD and MV_REMESSA_PASSO (the step it
// dies at).
TEST(GeracaoInterrompida, Filho) {
    // In an ordinary run of all tests the variable is missing and this test is skipped. It does
    // its work only when GeraNoFilho starts the program with the variables set.
    if (Ambiente("MV_REMESSA_BANCO").empty()) GTEST_SKIP() << "run by GeracaoInterrompida.EmCadaPasso";
    platform::db::ConnectionSettings s;
    s.database = Ambiente("MV_REMESSA_BANCO");
    pdb::Database db(s);
    db.Open();
    f::RemessasService rem(db, 7);
    const int passo = std::stoi(Ambiente("MV_REMESSA_PASSO"));
    // Gera calls this at each of its steps. SIGKILL can't be caught, so no destructor, rollback or
    // clean-up runs, just as when the machine goes down at that moment.
    rem.AoPasso = [passo](f::PassoGeracao p) {
        if (static_cast<int>(p) == passo) ::kill(::getpid(), SIGKILL);
    };
    boleto::TOrviBoleto b;
    CedenteBradesco(b, boleto::c400);
    rem.Gera(std::stoi(Ambiente("MV_REMESSA_COD")), 1, b, Ambiente("MV_REMESSA_PASTA"), "rem");
}

// Runs the child; true when it was killed.
bool GeraNoFilho(const std::string& banco, const std::string& pasta, int cod, int passo) {
    // On Linux this link leads to the running program, so the child is the same test binary.
    const std::string programa = std::filesystem::read_symlink("/proc/self/exe").string();
    std::vector<std::string> ambiente{"MV_REMESSA_BANCO=" + banco, "MV_REMESSA_PASTA=" + pasta,
                                      "MV_REMESSA_COD=" + std::to_string(cod),
                                      "MV_REMESSA_PASSO=" + std::to_string(passo)};
    // Inherited variables are copied except those starting with MV_REMESSA_, so the values set
    // above can't appear twice. The call to rfind with position 0 tests whether the name begins
    // with that prefix.
    for (char** e = environ; *e; ++e)
        if (std::string(*e).rfind("MV_REMESSA_", 0) != 0) ambiente.emplace_back(*e);
    // The pointers refer to the strings in `ambiente`, so they are collected only after the last
    // string was added: a growing vector moves its strings. The list must end with a null pointer.
    std::vector<char*> envp;
    for (std::string& e : ambiente) envp.push_back(e.data());
    envp.push_back(nullptr);
    std::string filtro = "--gtest_filter=GeracaoInterrompida.Filho";
    char* argv[] = {const_cast<char*>(programa.c_str()), filtro.data(), nullptr};
    // Writes out the parent's buffered output first, so that it appears before the child's.
    std::fflush(nullptr);
    // The child does nothing but replace itself with the new program. Should that fail, it leaves
    // through _exit, which skips the exit handlers copied from the parent, and the status 127 is
    // reported below.
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::execve(programa.c_str(), argv, envp.data());
        ::_exit(127);
    }
    int estado = 0;
    ::waitpid(pid, &estado, 0);
    // Only a death by SIGKILL counts as reaching the step. A normal exit means that the step never
    // came, and the caller reports the false; any other ending is also reported here.
    if (WIFSIGNALED(estado) && WTERMSIG(estado) == SIGKILL) return true;
    EXPECT_TRUE(WIFEXITED(estado) && WEXITSTATUS(estado) == 0) << "child at step " << passo << " ended with " << estado;
    return false;
}

TEST(GeracaoInterrompida, EmCadaPasso) {
    common::DefineVerificaAcesso([](std::string_view, std::string_view) { return true; });
    // There is no fixture to clean up after this test, so a destructor resets the access check,
    // even when a failed ASSERT leaves the test early.
    struct Repoe {
        ~Repoe() { common::DefineVerificaAcesso({}); }
    } repoe;
    db::testing::TempDatabase tdb;
    sys::TempFolder pasta{"mvrem-kill"};
    const std::string folder = pasta.Path() + "Cedente001/";
    // Opens a new connection for each piece of work and closes it afterwards, so what one piece
    // leaves behind is seen by the next only through the database. A failed ASSERT within `faz`
    // ends just that piece, and the loop goes on to the next step.
    auto com = [&](auto&& faz) {
        pdb::Database db(tdb.Settings());
        db.Open();
        faz(db);
        db.Close();
    };
    // Counts the steps from the last enumerator, so Confirmada has to stay last and the values
    // must run from 0 without gaps.
    constexpr int kPassos = static_cast<int>(f::PassoGeracao::Confirmada) + 1;
    std::vector<int> remessas;
    com([&](pdb::Database& db) {
        auto sql = [&](const std::string& s, const pdb::Binds& b = {}) { f::testing::ExecutaSql(db, s, b); };
        sql("INSERT INTO CLIENTE (COD_CLI, NOME_CLI, FJ_CLI, CNPJ_CLI, ENDRES_CLI, NUMRES_CLI, BAIRES_CLI, CIDRES_CLI,"
            " ESTRES_CLI, CEPRES_CLI) VALUES (20, 'CLIENTE UM', 'F', '390.533.447-05', 'RUA A', '10', 'CENTRO',"
            " 'SAO PAULO', 'SP', '01001-000')");
        sql("INSERT INTO BOLETOS_SACADO (COD, COD_EMP, BANCO, CODIGO_CEDENTE, SACADO_NOME, NOSSO_NUMERO,"
            " NUMERO_REMESSA, TIPO_REMESSA, CARTEIRA) VALUES (1, 7, 237, '4567', 'LOJA', 100, 14, 1, '09')");
        f::RemessasService rem(db, 7);
        // One remittance of two boletos for each step.
        for (int p = 0; p < kPassos; ++p) {
            for (int i = 0; i < 2; ++i)
                sql("INSERT INTO BOLETOS (COD_EMP, COD_CEDENTE, COD_CTR, COD_CLI, DATA_DOCUMENTO, VENCIMENTO, NUMERO_DOC,"
                    " ESPECIE_DOC, ACEITE, DATA_PROCESSAMENTO, CARTEIRA, VALOR_DOCUMENTO, STATUS) VALUES (7, 1, 1, 20,"
                    " '2024-03-01', '2024-04-01', 'NF-1', 'DM', 'N', '2024-03-01', '09', 150.5, 'RR')");
            const auto r = rem.Nova(1);
            // Boletos are numbered from 1 in the order of insertion, two for each step: step 0 has
            // 1 and 2, step 3 has 7 and 8.
            rem.Acrescenta(r.cod, {2 * p + 1, 2 * p + 2});
            remessas.push_back(r.cod);
        }
    });
    int presas = 0;
    for (int p = 0; p < kPassos; ++p) {
        SCOPED_TRACE("killed at step " + std::to_string(p));
        EXPECT_TRUE(GeraNoFilho(tdb.Path(), pasta.Path(), remessas[p], p));
        com([&](pdb::Database& db) {
            f::RemessasService rem(db, 7);
            const auto antes = rem.Le(remessas[p]);
            ASSERT_TRUE(antes);
            // Killed before its commit it is still open; once committed it is generated.
            EXPECT_EQ(antes->status, p == kPassos - 1 ? "GERADA" : "ABERTA");
            // The name is worked out from the number and date stored before the second generation,
            // so a remittance that was renumbered or dated anew would be noticed.
            const std::string nome = folder + f::NomeArquivoRemessa(antes->numero, 7, antes->data, "rem");
            boleto::TOrviBoleto b;
            CedenteBradesco(b, boleto::c400);
            std::string caminho;
            try {
                // After the last step the remittance is already generated, so this also covers
                // writing a finished remittance once more.
                caminho = rem.Gera(remessas[p], 1, b, pasta.Path(), "rem");
            } catch (const std::exception& e) {
                ++presas;
                ADD_FAILURE() << "Gerar again: " << e.what();
                return;
            }
            EXPECT_EQ(caminho, nome);
            const auto linhas = f::testing::LinhasDoArquivo(caminho);
            ASSERT_EQ(linhas.size(), 4u);
            for (const auto& l : linhas) EXPECT_EQ(l.size(), 400u);
            // Columns 111 to 117 of the header hold the remittance number, padded with zeros to
            // seven digits: 15 becomes 0000015.
            EXPECT_EQ(linhas[0].substr(110, 7), std::string(7 - std::to_string(antes->numero).size(), '0') +
                                                     std::to_string(antes->numero));
            EXPECT_EQ(rem.Le(remessas[p])->status, "GERADA");
            EXPECT_EQ(pdb::QueryInt(db, "SELECT COUNT(*) FROM BOLETOS WHERE REMESSA = :R AND STATUS = 'BR'",
                                    {{"R", remessas[p]}}),
                      2);
        });
        // The folder also holds the files of the earlier steps, which all end in .rem. A temporary
        // copy ends in .tmp and would show up here.
        for (const auto& e : std::filesystem::directory_iterator(folder))
            EXPECT_EQ(e.path().extension(), ".rem") << "left beside: " << e.path().filename();
    }
    EXPECT_EQ(presas, 0) << "remittances left stuck";
    com([&](pdb::Database& db) {
        // The inner query lists each number used by more than one remittance of issuer 1, so a
        // count of zero means that no number was repeated.
        EXPECT_EQ(pdb::QueryInt(db, "SELECT COUNT(*) FROM (SELECT NUMER_REMESSA FROM REMESSAS WHERE COD_CEDENTE = 1"
                                    " GROUP BY 1 HAVING COUNT(*) > 1)"),
                  0)
            << "a remittance number issued twice";
        EXPECT_EQ(pdb::QueryInt(db, "SELECT COUNT(*) FROM REMESSAS WHERE STATUS <> 'GERADA'"), 0);
    });
}

}  // namespace
