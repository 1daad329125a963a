// The boleto return import on a database made from db/ and real files: the
// payee check by digits, the match within the issuer and company by nosso
// número as a number, the settled titles recorded in one unit, and the file
// moved to `backups` under a name of its own.
#include <backoffice/finance/retorno.h>

#include "backoffice/finance/tests/cobranca_sql.h"

#include <db/testing/temp_database.h>
#include <platform/db/lookup.h>
#include <platform/db/query.h>
#include <platform/db/transaction.h>
#include <platform/sys/datetime.h>
#include <platform/sys/paths.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace {

namespace f = backoffice::finance;
namespace pdb = platform::db;
namespace sys = platform::sys;
using sys::EncodeDate;

// A line of `largura` blanks written at 1-based columns.
struct Linha {
    explicit Linha(std::size_t largura) : s(largura, ' ') {}
    Linha& at(std::size_t col, const std::string& v) {
        s.replace(col - 1, v.size(), v);
        return *this;
    }
    std::string s;
};

// A Bradesco CNAB 400 return: one detail per (nosso número, occurrence code); of
// Banco do Nordeste (its number at 63-69 too) for `banco` "004"; `conta` the
// agency and account the details carry at 26-36.
std::string Retorno400(const std::string& cnpj, const std::vector<std::pair<std::string, std::string>>& titulos,
                       const std::string& banco = "237", const std::string& conta = "") {
    std::string r = Linha(400).at(1, "02RETORNO01COBRANCA").at(27, "00000000000000004567").at(47, "LOJA")
                        .at(77, banco).at(95, "160127").at(395, "000001").s + "\r\n";
    int seq = 2;
    for (const auto& [nosso, ocorrencia] : titulos) {
        std::string n = std::string(11 - nosso.size(), '0') + nosso;
        std::string sq = std::to_string(seq++);
        sq.insert(0, 6 - sq.size(), '0');
        r += Linha(400).at(1, "102").at(4, cnpj).at(26, conta).at(63, banco == "004" ? n.substr(4) : "")
                 .at(71, n).at(107, "09").at(109, ocorrencia + "160127")
                 .at(117, "NF-1").at(147, "150127").at(153, "0000000015000").at(296, "170127")
                 .at(254, "0000000014950").at(395, sq).s + "\r\n";
    }
    std::string sq = std::to_string(seq);
    sq.insert(0, 6 - sq.size(), '0');
    return r + Linha(400).at(1, "9").at(395, sq).s + "\r\n";
}

TEST(RegrasRetorno, DigitsNumbersAndBackupNames) {
    EXPECT_EQ(f::SoDigitos("11.222.333/0001-81"), "11222333000181");
    const std::pair<const char*, std::optional<long long>> casos[] = {
        {"00123", 123}, {"123", 123}, {" 0000000042 ", 42}, {"0", 0}, {"12A", std::nullopt}, {"", std::nullopt},
        {"0000000000000000000000012", 12}};
    for (auto [texto, valor] : casos) EXPECT_EQ(f::NossoNumeroInteiro(texto), valor) << texto;
    EXPECT_EQ(f::NomeBackupRetorno(EncodeDate(2024, 3, 5) + sys::EncodeTime(14, 7, 9, 0)), "Importado050324140709.ret");
    EXPECT_EQ(f::MensagemOutroCedente("99.888.777/0001-66", "11222333000181"),
              "Arquivo retorno não é do cedente selecionado!\nCnpj retorno : 99.888.777/0001-66\n"
              "Cnpj Cedente : 11222333000181");
}

TEST(RegrasRetorno, TheMoveNeverOverwritesAnEarlierCopy) {
    sys::TempFolder pasta{"mvret"};
    const auto agora = EncodeDate(2024, 3, 5) + sys::EncodeTime(14, 7, 9, 0);
    std::vector<std::string> destinos;
    for (const char* conteudo : {"PRIMEIRO", "SEGUNDO"}) {
        std::ofstream(pasta.File("r.ret"), std::ios::binary) << conteudo;
        destinos.push_back(f::MoveParaBackups(pasta.File("r.ret"), agora));
        EXPECT_FALSE(sys::FileExists(pasta.File("r.ret")));
    }
    EXPECT_EQ(destinos[0], pasta.Path() + "backups/Importado050324140709.ret");
    EXPECT_EQ(destinos[1], pasta.Path() + "backups/Importado050324140709_2.ret");
    std::ifstream in(destinos[0]);
    std::string s;
    in >> s;
    EXPECT_EQ(s, "PRIMEIRO");
    // Nothing to read: refused, nothing made.
    EXPECT_THROW(f::MoveParaBackups(pasta.File("none.ret"), agora), f::ErroFinanceiro);
}

class Retorno : public ::testing::Test {
protected:
    void SetUp() override {
        Sql("INSERT INTO CLIENTE (COD_CLI, NOME_CLI) VALUES (20, 'CLIENTE UM')");
        // Issuers 2 and 3 on another carteira of the account: numbers of their own, the same ones too.
        for (auto [ced, emp, carteira] : {std::tuple{1, 7, "09"}, std::tuple{2, 7, "06"}, std::tuple{3, 8, "06"}})
            Sql("INSERT INTO BOLETOS_SACADO (COD, COD_EMP, BANCO, CODIGO_CEDENTE, SACADO_NOME, SACADO_CNPJ, AGENCIA,"
                " CONTA, NOSSO_NUMERO, TIPO_REMESSA, CARTEIRA) VALUES (:C, :E, 237, '4567', 'LOJA', '11222333000181',"
                " '1234', '98765', 0, 1, :K)",
                {{"C", ced}, {"E", emp}, {"K", carteira}});
        // Boleto 1 "123" of issuer 1; the same number at issuer 2 and at company 8 must stay untouched.
        // Boleto 5 "12" is what a cut last digit would name.
        for (auto [ced, emp, nosso] : {std::tuple{1, 7, "123"}, std::tuple{2, 7, "123"}, std::tuple{3, 8, "0123"},
                                       std::tuple{1, 7, "124"}, std::tuple{1, 7, "12"}})
            Sql("INSERT INTO BOLETOS (COD_EMP, COD_CEDENTE, COD_CLI, NOSSO_NUMERO, VALOR_DOCUMENTO, STATUS)"
                " VALUES (:E, :C, 20, :N, 150, 'BR')",
                {{"E", emp}, {"C", ced}, {"N", nosso}});
    }
    void Sql(const std::string& sql, const pdb::Binds& b = {}) { backoffice::finance::testing::ExecutaSql(tdb.Db(), sql, b); }
    std::string Arquivo(const std::string& conteudo) {
        const std::string p = pasta.File("CB160100.RET");
        std::ofstream(p, std::ios::binary) << conteudo;
        return p;
    }
    // As the data module loads the issuer: nosso números of 10 for printing.
    // Issuers 1 and 2 made one account by `mesmaConta`: a line of number 123, which both issued,
    // settles neither, read as each of `lidoComo`; the line of number 124 (issuer 1's alone) settles.
    void DoisCedentesNumaConta(const std::string& mesmaConta, std::initializer_list<int> lidoComo);
    void Parcelas100();
    void Cedente(boleto::TOrviBoleto& b) {
        b.Banco().SetTipoCobranca(boleto::cobBradesco);
        b.Banco().SetTamanhoMaximoNossoNum(10);
        b.Cedente().SetCNPJCPF("11222333000181");
        b.Cedente().SetAgencia("1234");
        b.Cedente().SetConta("98765");
        b.Cedente().CodigoCedente = "4567";
        b.LayoutRemessa = boleto::c400;
    }
    std::string Str(const std::string& sql) { return pdb::QueryString(tdb.Db(), sql); }
    db::testing::TempDatabase tdb;
    f::RetornoService ret{tdb.Db(), 7};
    sys::TempFolder pasta{"mvret"};
};

TEST_F(Retorno, AFileOfAnotherPayeeIsRefusedBeforeAnythingIsListed) {
    boleto::TOrviBoleto b;
    Cedente(b);
    const auto arq = Arquivo(Retorno400("99888777000166", {{"123", "06"}}));
    try {
        ret.Le(1, b, arq);
        ADD_FAILURE() << "another payee";
    } catch (const f::RetornoDeOutroCedente& e) {
        EXPECT_EQ(std::string(e.what()).rfind("Arquivo retorno não é do cedente selecionado!\nCnpj retorno : ", 0), 0u)
            << e.what();
        EXPECT_NE(std::string(e.what()).find("\nCnpj Cedente : 11222333000181"), std::string::npos);
    }
    EXPECT_EQ(b.ListadeBoletos().Count(), 0);
    EXPECT_TRUE(sys::FileExists(arq));
}

TEST_F(Retorno, SettledTitlesUpdateTheIssuersBoletosAndTheFileMovesToBackups) {
    boleto::TOrviBoleto b;
    Cedente(b);
    // "00123" settled, "124" only registered, "999" settled but unknown.
    const auto arq = Arquivo(Retorno400("11222333000181", {{"00123", "06"}, {"124", "02"}, {"999", "06"}}));
    const auto titulos = ret.Le(1, b, arq);
    ASSERT_EQ(titulos.size(), 3u);
    EXPECT_TRUE(titulos[0].encontrado);
    EXPECT_TRUE(titulos[0].liquidado);
    EXPECT_EQ(titulos[0].valorRecebido, platform::sys::Currency::FromString("149,50"));
    EXPECT_TRUE(titulos[1].encontrado);
    EXPECT_FALSE(titulos[1].liquidado);
    EXPECT_FALSE(titulos[2].encontrado);
    EXPECT_FALSE(titulos[0].ocorrencia.empty());

    EXPECT_EQ(ret.Importa(1, b, arq), 1);
    EXPECT_EQ(b.Banco().TamanhoMaximoNossoNum(), 10);  // the issuer's width back after the read
    EXPECT_EQ(Str("SELECT VALOR_RECEBIDO FROM BOLETOS WHERE COD = 1"), "149,5");
    EXPECT_EQ(Str("SELECT DATA_PAGAMENTO FROM BOLETOS WHERE COD = 1").substr(0, 10), "16/01/2027");
    for (int cod : {2, 3, 4, 5})
        EXPECT_EQ(pdb::QueryInt(tdb.Db(), "SELECT COUNT(*) FROM BOLETOS WHERE COD = :C AND VALOR_RECEBIDO IS NULL",
                                {{"C", cod}}),
                  1)
            << cod;
    EXPECT_FALSE(sys::FileExists(arq));
    int copias = 0;
    for (const auto& e : std::filesystem::directory_iterator(pasta.Path() + "backups")) {
        const auto nome = e.path().filename().string();
        EXPECT_EQ(nome.rfind("Importado", 0), 0u) << nome;
        EXPECT_EQ(nome.size(), std::string("Importado050324140709.ret").size()) << nome;
        ++copias;
    }
    EXPECT_EQ(copias, 1);
}

// One detail the bank's reader cannot read (a blank occurrence code): the
// other titles are listed and imported, the line is named with its reason.
TEST_F(Retorno, ABadDetailIsNamedAndTheOtherTitlesImported) {
    boleto::TOrviBoleto b;
    Cedente(b);
    // The file is Banco do Nordeste's (its header carries the agency and account): so must the issuer be.
    b.Banco().SetTipoCobranca(boleto::cobBancoDoNordeste);
    std::string r = Retorno400("11222333000181", {{"123", "06"}, {"124", "  "}, {"999", "06"}}, "004");
    r.replace(26, 14, "12340000987650");
    const auto arq = Arquivo(r);
    const auto titulos = ret.Le(1, b, arq);
    ASSERT_EQ(titulos.size(), 2u);
    EXPECT_TRUE(titulos[0].encontrado);
    EXPECT_FALSE(titulos[1].encontrado);
    ASSERT_EQ(b.LinhasNaoLidas().size(), 1u);
    EXPECT_EQ(b.LinhasNaoLidas()[0].linha, 3);
    EXPECT_NE(b.LinhasNaoLidas()[0].motivo.find("código de ocorrência"), std::string::npos) << b.LinhasNaoLidas()[0].motivo;
    EXPECT_EQ(ret.Importa(1, b, arq), 1);
    EXPECT_EQ(Str("SELECT VALOR_RECEBIDO FROM BOLETOS WHERE COD = 1"), "149,5");
    // Not wholly read: the file stays where the user sees it, not filed under backups.
    EXPECT_TRUE(sys::FileExists(arq));
    EXPECT_FALSE(sys::DirectoryExists(pasta.Path() + "backups"));
}

// The payee's CNPJ with wrong check digits: named, and the file is the issuer's by its
// agency and account; another account is another payee's file.
TEST_F(Retorno, AHeaderCnpjWithWrongDigitsIsMatchedByAgencyAndAccount) {
    boleto::TOrviBoleto b;
    Cedente(b);
    const auto arq = Arquivo(Retorno400("11222333000182", {{"123", "06"}}, "237", "12340098765"));
    const auto titulos = ret.Le(1, b, arq);
    ASSERT_EQ(titulos.size(), 1u);
    ASSERT_EQ(b.LinhasNaoLidas().size(), 1u);
    EXPECT_EQ(b.LinhasNaoLidas()[0].linha, 2);
    EXPECT_EQ(b.LinhasNaoLidas()[0].motivo, "CNPJ inválido: 11222333000182");

    const std::string outra = Retorno400("11222333000182", {{"123", "06"}}, "237", "12340011111");
    boleto::TOrviBoleto b2;
    Cedente(b2);
    EXPECT_THROW(ret.Le(1, b2, Arquivo(outra)), f::RetornoDeOutroCedente);
    EXPECT_EQ(b2.ListadeBoletos().Count(), 0);
}

TEST_F(Retorno, ADatabaseFailureRecordsNoPaymentAndLeavesTheFile) {
    boleto::TOrviBoleto b;
    Cedente(b);
    const auto arq = Arquivo(Retorno400("11222333000181", {{"123", "06"}, {"124", "06"}}));
    ASSERT_EQ(ret.Le(1, b, arq).size(), 2u);
    // The second update fails: the first must not stay.
    Sql("CREATE EXCEPTION E_TESTE 'recusado'");
    Sql("CREATE TRIGGER BOLETOS_TESTE FOR BOLETOS BEFORE UPDATE AS BEGIN IF (NEW.NOSSO_NUMERO = '124') THEN "
        "EXCEPTION E_TESTE; END");
    EXPECT_THROW(ret.Importa(1, b, arq), std::exception);
    EXPECT_EQ(pdb::QueryInt(tdb.Db(), "SELECT COUNT(*) FROM BOLETOS WHERE VALOR_RECEBIDO IS NOT NULL"), 0);
    EXPECT_TRUE(sys::FileExists(arq));
}

TEST_F(Retorno, AFailedMoveKeepsTheRecordedPaymentsAndTheFile) {
    boleto::TOrviBoleto b;
    Cedente(b);
    const auto arq = Arquivo(Retorno400("11222333000181", {{"123", "06"}}));
    ASSERT_EQ(ret.Le(1, b, arq).size(), 1u);
    std::ofstream(pasta.File("backups")) << "not a folder";
    EXPECT_THROW(ret.Importa(1, b, arq), f::RetornoNaoMovido);
    EXPECT_EQ(pdb::QueryInt(tdb.Db(), "SELECT COUNT(*) FROM BOLETOS WHERE COD = 1 AND VALOR_RECEBIDO IS NOT NULL"), 1);
    EXPECT_TRUE(sys::FileExists(arq));
}

}  // namespace

// A liquidation settles the instalment its boleto belongs to in the same unit as the boleto:
// one paid in full with the interest the bank reports, one paid in part leaving its rest open as
// the receipt screen does; the list says beforehand what the import settles, and a second import
// of the same file settles nothing again.
TEST_F(Retorno, ALiquidationSettlesItsInstalmentInFullOrInPart) {
    Sql("INSERT INTO FORMAS_PAGAMENTO (CODIGO, DESCRICAO, TIPO) VALUES (77, 'BOLETO', 'BO')");
    for (auto [cod, boleto] : {std::pair{501, 1}, std::pair{502, 4}})
        Sql("INSERT INTO CONTAS_RECEBER (COD_CTR, SEQUENCIA_CTR, COD_EMP, DATA_CTR, COD_CLI, VENCTO_CTR, VALOR_CTR, "
            "NUMDOCUMENTO_CTR, COD_COB, PARCELA_CTR, DEVOLUCAO_CTR, CODIGO_CLASSIFICACAO, COD_BOLETO) VALUES (:C, 1, 7, "
            "'2026-12-01', 20, '2027-01-15', 150, 'NF-1', 1, 1, 0, 1, :B)",
            {{"C", cod}, {"B", boleto}});
    Sql("UPDATE BOLETOS SET COD_CTR = 501 WHERE COD = 1");
    Sql("UPDATE BOLETOS SET COD_CTR = 502 WHERE COD = 4");
    // "123": 152,00 paid with 2,00 of interest and fine; "124": 100,00 paid, nothing else.
    std::string r = Retorno400("11222333000181", {{"123", "06"}, {"124", "06"}});
    r.replace(400 + 2 + 253, 13, "0000000015200");
    r.replace(400 + 2 + 266, 13, "0000000000200");
    r.replace(2 * 402 + 253, 13, "0000000010000");
    const auto arq = Arquivo(r);
    boleto::TOrviBoleto b;
    Cedente(b);
    const auto titulos = ret.Le(1, b, arq);
    ASSERT_EQ(titulos.size(), 2u);
    EXPECT_EQ(titulos[0].baixa, "Parcela 501/1 baixada");
    EXPECT_EQ(titulos[1].baixa, "Parcela 502/1 baixada em parte, pendente R$ 50,00");
    EXPECT_EQ(pdb::QueryInt(tdb.Db(), "SELECT COUNT(*) FROM CONTAS_RECEBER WHERE DTPAGTO_CTR IS NOT NULL"), 0)
        << "reading settles nothing";

    std::vector<std::string> baixas;
    EXPECT_EQ(ret.Importa(1, b, arq, &baixas), 2);
    EXPECT_EQ(baixas, (std::vector<std::string>{"Parcela 501/1 baixada",
                                                "Parcela 502/1 baixada em parte, pendente R$ 50,00"}));
    auto linha = [&](int cod, int seq) {
        return Str("SELECT DTPAGTO_CTR || '|' || VLRPAGO_CTR || '|' || ACRESCIMO_RECEBIDO_CTR || '|' || "
                   "DESCONTO_CONCEDIDO_CTR || '|' || CODIGO_FORMA_PAGAMENTO FROM CONTAS_RECEBER WHERE COD_CTR = " +
                   std::to_string(cod) + " AND SEQUENCIA_CTR = " + std::to_string(seq));
    };
    EXPECT_EQ(linha(501, 1), "2027-01-16|152.00|2.00|0.00|77");
    EXPECT_EQ(linha(502, 1), "2027-01-16|100.00|0.00|0.00|77");
    // The rest of 502 is a new open sequence of the same instalment, issued today and due in 30 days.
    EXPECT_EQ(Str("SELECT VALOR_CTR || '|' || PARCELA_CTR || '|' || NUMDOCUMENTO_CTR || '|' || (VENCTO_CTR - DATA_CTR) "
                  "|| '|' || (DATA_CTR - CURRENT_DATE) FROM CONTAS_RECEBER WHERE COD_CTR = 502 AND SEQUENCIA_CTR = 2 "
                  "AND DTPAGTO_CTR IS NULL"),
              "50.00|1|NF-1|30|0");
    EXPECT_EQ(pdb::QueryInt(tdb.Db(), "SELECT COUNT(*) FROM CONTAS_RECEBER"), 3);

    // The same file again (a copy kept by the user): boletos already paid settle nothing more.
    const auto outra = Arquivo(r);
    boleto::TOrviBoleto b2;
    Cedente(b2);
    const auto denovo = ret.Le(1, b2, outra);
    EXPECT_EQ(denovo[0].baixa, "Boleto já baixado");
    EXPECT_EQ(ret.Importa(1, b2, outra), 0);
    EXPECT_EQ(pdb::QueryInt(tdb.Db(), "SELECT COUNT(*) FROM CONTAS_RECEBER WHERE DTPAGTO_CTR IS NULL"), 1);
}

// A file of the shop's other bank, or of another account at the same bank, carries the shop's one
// CNPJ: refused whole, naming what differs, nothing listed or settled, and the issuer loaded in the
// component stays the issuer's for the next file.
TEST_F(Retorno, AnotherBanksOrAccountsFileIsRefusedWholeNamingWhatDiffers) {
    Sql("UPDATE BOLETOS_SACADO SET CODIGO_CEDENTE = '9999' WHERE COD = 2");
    const std::string arquivo = Retorno400("11222333000181", {{"123", "06"}});
    const struct {
        int cedente;
        boleto::TOrviTipoCobranca banco;
        const char* diferenca;
    } casos[] = {
        {1, boleto::cobBancoDoBrasil, "Banco do arquivo: 237 - Banco do cedente: 001"},
        {2, boleto::cobBradesco, "Convênio do arquivo: 4567 - Convênio do cedente: 9999"},
    };
    for (const auto& c : casos) {
        boleto::TOrviBoleto b;
        Cedente(b);
        b.Banco().SetTipoCobranca(c.banco);
        b.Cedente().CodigoCedente = c.cedente == 2 ? "9999" : "4567";
        const auto arq = Arquivo(arquivo);
        try {
            ret.Le(c.cedente, b, arq);
            ADD_FAILURE() << c.diferenca;
        } catch (const f::RetornoDeOutroCedente& e) {
            EXPECT_EQ(std::string(e.what()), std::string("Arquivo retorno não é do cedente selecionado!\n") + c.diferenca);
        }
        EXPECT_EQ(b.ListadeBoletos().Count(), 0);
        EXPECT_EQ(b.Banco().TipoCobranca(), c.banco) << c.diferenca;
        EXPECT_EQ(b.Cedente().CNPJCPF(), "11.222.333/0001-81");
        EXPECT_EQ(b.Cedente().CodigoCedente, c.cedente == 2 ? "9999" : "4567");
        EXPECT_TRUE(sys::FileExists(arq));
    }
    EXPECT_EQ(pdb::QueryInt(tdb.Db(), "SELECT COUNT(*) FROM BOLETOS WHERE VALOR_RECEBIDO IS NOT NULL"), 0);
}

// Liquidations the back office refuses, each named and settling nothing: no real occurrence date
// (zeros, a letter), nothing paid, a number two open boletos carry; the good line beside them settles.
TEST_F(Retorno, ALiquidationWithoutDateOrPaymentOrWithTwoOpenBoletosSettlesNothing) {
    Sql("INSERT INTO BOLETOS (COD_EMP, COD_CEDENTE, COD_CLI, NOSSO_NUMERO, VALOR_DOCUMENTO, STATUS)"
        " VALUES (7, 1, 20, '0000124', 150, 'BR')");
    for (auto [cod, boleto] : {std::pair{601, 1}, std::pair{602, 4}, std::pair{603, 5}, std::pair{604, 6}})
        Sql("INSERT INTO CONTAS_RECEBER (COD_CTR, SEQUENCIA_CTR, COD_EMP, DATA_CTR, COD_CLI, VENCTO_CTR, VALOR_CTR, "
            "COD_COB, PARCELA_CTR, DEVOLUCAO_CTR, CODIGO_CLASSIFICACAO, COD_BOLETO) VALUES (:C, 1, 7, "
            "'2026-12-01', 20, '2027-01-15', 150, 1, 1, 0, 1, :B)",
            {{"C", cod}, {"B", boleto}});
    for (auto [cod, boleto] : {std::pair{601, 1}, std::pair{602, 4}, std::pair{603, 5}, std::pair{604, 6}})
        Sql("UPDATE BOLETOS SET COD_CTR = :C WHERE COD = :B", {{"C", cod}, {"B", boleto}});
    Sql("INSERT INTO BOLETOS (COD_EMP, COD_CEDENTE, COD_CLI, NOSSO_NUMERO, VALOR_DOCUMENTO, STATUS)"
        " VALUES (7, 1, 20, '77', 150, 'BR')");
    // Details: "123" good; "124" matches boletos 4 and 6; "12" with a date of zeros; "77" with a
    // date holding a letter; "99" (unknown) aside. "12" again with nothing paid is line 7.
    std::string r = Retorno400("11222333000181", {{"123", "06"}, {"124", "06"}, {"12", "06"}, {"77", "06"}, {"12", "06"}});
    auto campo = [&](int detalhe, std::size_t col, const std::string& v) { r.replace(detalhe * 402 + col - 1, v.size(), v); };
    campo(3, 111, "000000");
    campo(4, 111, "3X0127");
    campo(5, 254, "0000000000000");
    const auto arq = Arquivo(r);
    boleto::TOrviBoleto b;
    Cedente(b);
    const auto titulos = ret.Le(1, b, arq);
    std::vector<std::string> nomeados;
    for (const auto& l : b.LinhasNaoLidas()) nomeados.push_back("Linha " + std::to_string(l.linha) + ": " + l.motivo);
    for (const auto& t : titulos) {
        if (!t.recusa.empty()) nomeados.push_back(t.recusa);
        if (t.nossoNumero.find("123") == std::string::npos) { EXPECT_EQ(t.baixa, "") << t.nossoNumero; }
    }
    EXPECT_EQ(nomeados.size(), 4u) << ::testing::PrintToString(nomeados);
    auto nomeado = [&](const std::string& texto) {
        for (const auto& n : nomeados)
            if (n.find(texto) != std::string::npos) return true;
        return false;
    };
    EXPECT_TRUE(nomeado("corresponde a 2 boletos em aberto")) << ::testing::PrintToString(nomeados);
    // Nothing paid: refused by the back office, or already by the component's reader (its line left out).
    EXPECT_TRUE(nomeado("valor pago inválido") || nomeado("valor pago em branco ou zero"))
        << ::testing::PrintToString(nomeados);

    std::vector<std::string> baixas;
    EXPECT_EQ(ret.Importa(1, b, arq, &baixas), 1);
    EXPECT_EQ(baixas, std::vector<std::string>{"Parcela 601/1 baixada em parte, pendente R$ 0,50"});
    EXPECT_EQ(pdb::QueryInt(tdb.Db(), "SELECT COUNT(*) FROM BOLETOS WHERE DATA_PAGAMENTO IS NOT NULL"), 1);
    EXPECT_EQ(pdb::QueryInt(tdb.Db(), "SELECT COUNT(*) FROM BOLETOS WHERE DATA_PAGAMENTO < '1900-01-01'"), 0);
    EXPECT_EQ(pdb::QueryInt(tdb.Db(), "SELECT COUNT(*) FROM CONTAS_RECEBER WHERE DTPAGTO_CTR IS NOT NULL"), 1);
    EXPECT_EQ(pdb::QueryInt(tdb.Db(), "SELECT COUNT(*) FROM CONTAS_RECEBER"), 5) << "the good line's rest only";
}

// Two issuers on one account and carteira (saved before the register refused the second) both
// issued number 123: the bank paid one title of that number, and nothing says whose. The line
// settles neither, under either issuer, and is named; a number only one of them issued settles.
TEST_F(Retorno, ALineMatchingBoletosOfTwoIssuersOnOneAccountSettlesNone) {
    DoisCedentesNumaConta("UPDATE BOLETOS_SACADO SET CARTEIRA = '009' WHERE COD = 2", {1, 2});
}

// Bradesco's bar code carries no payee code: two issuers differing only in it are on one account,
// and a line matching both settles neither.
TEST_F(Retorno, ALineMatchingTwoIssuersDifferingOnlyInAFieldTheBarCodeDoesNotCarrySettlesNone) {
    // The file names payee code 4567: issuer 1's (issuer 2's own would be refused as another payee's).
    DoisCedentesNumaConta("UPDATE BOLETOS_SACADO SET CARTEIRA = '009', CODIGO_CEDENTE = '9999' WHERE COD = 2", {1});
}

void Retorno::DoisCedentesNumaConta(const std::string& mesmaConta, std::initializer_list<int> lidoComo) {
    Sql(mesmaConta);
    for (auto [cod, boleto] : {std::pair{801, 1}, std::pair{802, 2}, std::pair{803, 4}}) {
        Sql("INSERT INTO CONTAS_RECEBER (COD_CTR, SEQUENCIA_CTR, COD_EMP, DATA_CTR, COD_CLI, VENCTO_CTR, VALOR_CTR, "
            "COD_COB, PARCELA_CTR, DEVOLUCAO_CTR, CODIGO_CLASSIFICACAO, COD_BOLETO) VALUES (:C, 1, 7, '2026-12-01', 20, "
            "'2027-01-15', 150, 1, 1, 0, 1, :B)",
            {{"C", cod}, {"B", boleto}});
        Sql("UPDATE BOLETOS SET COD_CTR = :C WHERE COD = :B", {{"C", cod}, {"B", boleto}});
    }
    const std::string conteudo = Retorno400("11222333000181", {{"123", "06"}, {"124", "06"}});
    for (int cedente : lidoComo) {
        SCOPED_TRACE(cedente);
        boleto::TOrviBoleto b;
        Cedente(b);
        const auto arq = Arquivo(conteudo);
        const auto titulos = ret.Le(cedente, b, arq);
        ASSERT_EQ(titulos.size(), 2u);
        EXPECT_NE(titulos[0].recusa.find("123: corresponde a boletos de 2 cedentes da mesma conta (001, 002), nenhum foi "
                                         "baixado"),
                  std::string::npos)
            << titulos[0].recusa;
        EXPECT_EQ(titulos[0].baixa, "");
        ret.Importa(cedente, b, arq);
    }
    EXPECT_EQ(Str("SELECT LIST(COD) FROM (SELECT COD FROM BOLETOS WHERE DATA_PAGAMENTO IS NOT NULL ORDER BY COD)"), "4");
    EXPECT_EQ(Str("SELECT LIST(COD_CTR) FROM CONTAS_RECEBER WHERE DTPAGTO_CTR IS NOT NULL"), "803");
}

// A liquidation paying far more than the open instalment (37,20) and the interest the line itself
// declares, beyond a cent, is a damaged amount: named, settling nothing, the customer's received
// total unchanged. The instalment's value decides, not the title's value the line carries (150,00).
TEST_F(Retorno, APaidAmountAboveTheInstalmentAndItsDeclaredAdditionsSettlesNothing) {
    Sql("INSERT INTO BOLETOS (COD_EMP, COD_CEDENTE, COD_CLI, NOSSO_NUMERO, VALOR_DOCUMENTO, STATUS)"
        " VALUES (7, 1, 20, '77', 37.20, 'BR')");
    for (auto [cod, boleto] : {std::pair{701, 1}, std::pair{702, 4}, std::pair{703, 5}, std::pair{704, 6}}) {
        Sql("INSERT INTO CONTAS_RECEBER (COD_CTR, SEQUENCIA_CTR, COD_EMP, DATA_CTR, COD_CLI, VENCTO_CTR, VALOR_CTR, "
            "COD_COB, PARCELA_CTR, DEVOLUCAO_CTR, CODIGO_CLASSIFICACAO, COD_BOLETO) VALUES (:C, 1, 7, '2026-12-01', 20, "
            "'2027-01-15', 37.20, 1, 1, 0, 1, :B)",
            {{"C", cod}, {"B", boleto}});
        Sql("UPDATE BOLETOS SET COD_CTR = :C WHERE COD = :B", {{"C", cod}, {"B", boleto}});
    }
    const struct {
        const char *nosso, *pago, *juros;
        const char* recusa;  // "" settles
    } casos[] = {
        {"123", "3500000000000", "0000000000000", "valor pago R$ 35.000.000.000,00 acima do devido R$ 37,20"},
        {"124", "0000000003920", "0000000000200", ""},
        {"12", "0000000003721", "0000000000000", ""},
        {"77", "0000000003722", "0000000000000", "valor pago R$ 37,22 acima do devido R$ 37,20"},
    };
    std::vector<std::pair<std::string, std::string>> linhas;
    for (const auto& c : casos) linhas.emplace_back(c.nosso, "06");
    std::string r = Retorno400("11222333000181", linhas);
    for (std::size_t i = 0; i < std::size(casos); ++i) {
        r.replace((i + 1) * 402 + 253, 13, casos[i].pago);
        r.replace((i + 1) * 402 + 266, 13, casos[i].juros);
    }
    const auto arq = Arquivo(r);
    boleto::TOrviBoleto b;
    Cedente(b);
    const auto titulos = ret.Le(1, b, arq);
    // Named by the back office, or already by the component's reader (its line then left out).
    for (std::size_t i = 0; i < std::size(casos); ++i) {
        SCOPED_TRACE(casos[i].nosso);
        const f::TituloRetorno* t = nullptr;
        for (const auto& x : titulos)
            if (f::NossoNumeroInteiro(x.nossoNumero) == f::NossoNumeroInteiro(casos[i].nosso)) t = &x;
        bool naoLida = false;
        for (const auto& l : b.LinhasNaoLidas()) naoLida = naoLida || l.linha == static_cast<int>(i) + 2;
        if (!*casos[i].recusa) {
            ASSERT_TRUE(t);
            EXPECT_EQ(t->recusa, "");
        } else if (t) {
            EXPECT_NE(t->recusa.find(casos[i].recusa), std::string::npos) << t->recusa;
            EXPECT_EQ(t->baixa, "");
        } else {
            EXPECT_TRUE(naoLida) << "neither listed nor named";
        }
    }
    EXPECT_EQ(ret.Importa(1, b, arq), 2);
    EXPECT_EQ(Str("SELECT LIST(COD_CTR) FROM (SELECT COD_CTR FROM CONTAS_RECEBER WHERE DTPAGTO_CTR IS NOT NULL "
                  "ORDER BY COD_CTR)"),
              "702,703");
    // The customer's "Total Recebido": the two good lines only.
    EXPECT_EQ(Str("SELECT SUM(VLRPAGO_CTR) FROM CONTAS_RECEBER WHERE COD_CLI = 20"), "76,41");
    EXPECT_EQ(Str("SELECT LIST(COD) FROM (SELECT COD FROM BOLETOS WHERE DATA_PAGAMENTO IS NOT NULL ORDER BY COD)"), "4,5");
}

// The instalments 901.. of boletos 1 ("123") and 4 ("124"), of 100,00 each.
void Retorno::Parcelas100() {
    for (auto [cod, boleto] : {std::pair{901, 1}, std::pair{902, 4}}) {
        Sql("INSERT INTO CONTAS_RECEBER (COD_CTR, SEQUENCIA_CTR, COD_EMP, DATA_CTR, COD_CLI, VENCTO_CTR, VALOR_CTR, "
            "COD_COB, PARCELA_CTR, DEVOLUCAO_CTR, CODIGO_CLASSIFICACAO, COD_BOLETO) VALUES (:C, 1, 7, '2026-12-01', 20, "
            "'2027-01-15', 100, 1, 1, 0, 1, :B)",
            {{"C", cod}, {"B", boleto}});
        Sql("UPDATE BOLETOS SET COD_CTR = :C, VALOR_DOCUMENTO = 100 WHERE COD = :B", {{"C", cod}, {"B", boleto}});
    }
}

// A nosso número with a letter or a blank among its digits ("000000000A1" for
// instalment 1, "00000000 02", "000000001A3" read as 13 or 123 before): its line
// is named, nothing of it is listed or settled, and the file stays where it was.
TEST_F(Retorno, ANossoNumeroWithALetterOrABlankSettlesNothing) {
    Parcelas100();
    for (const char* nosso : {"00000000A23", "0000000012A", "00000000 23", "000000001A3"}) {
        SCOPED_TRACE(nosso);
        std::string r = Retorno400("11222333000181", {{"123", "06"}, {"124", "06"}});
        r.replace(402 + 70, 11, nosso);
        r.replace(402 + 253, 13, "0000000010000");
        r.replace(2 * 402 + 253, 13, "0000000010000");
        const auto arq = Arquivo(r);
        boleto::TOrviBoleto b;
        Cedente(b);
        const auto titulos = ret.Le(1, b, arq);
        ASSERT_EQ(titulos.size(), 1u);
        EXPECT_EQ(f::NossoNumeroInteiro(titulos[0].nossoNumero), 124);
        ASSERT_EQ(b.LinhasNaoLidas().size(), 1u);
        EXPECT_EQ(b.LinhasNaoLidas()[0].linha, 2);
        EXPECT_NE(b.LinhasNaoLidas()[0].motivo.find("nosso número (colunas 71-81) \"" + std::string(nosso) + "\" não é numérico"),
                  std::string::npos)
            << b.LinhasNaoLidas()[0].motivo;
        EXPECT_EQ(ret.Importa(1, b, arq), 1);
        EXPECT_TRUE(sys::FileExists(arq)) << "not wholly read: kept in the returns folder";
        EXPECT_EQ(Str("SELECT LIST(COD_CTR) FROM CONTAS_RECEBER WHERE DTPAGTO_CTR IS NOT NULL"), "902");
        EXPECT_EQ(pdb::QueryInt(tdb.Db(), "SELECT COUNT(*) FROM BOLETOS WHERE DATA_PAGAMENTO IS NOT NULL AND COD <> 4"), 0);
        Sql("UPDATE CONTAS_RECEBER SET DTPAGTO_CTR = NULL, VLRPAGO_CTR = NULL WHERE COD_CTR = 902");
        Sql("DELETE FROM CONTAS_RECEBER WHERE COD_CTR = 902 AND SEQUENCIA_CTR > 1");
        Sql("UPDATE BOLETOS SET DATA_PAGAMENTO = NULL, VALOR_RECEBIDO = NULL");
    }
}

// A payment dated before its title was issued (the boleto's document date, else
// its instalment's), or years from the file's own date (16/12/2016 in a file of
// 16/01/2027): named with its line, settling nothing; the file stays.
TEST_F(Retorno, APaymentDatedBeforeItsTitleOrFarFromItsFileSettlesNothing) {
    Parcelas100();
    Sql("UPDATE BOLETOS SET DATA_DOCUMENTO = '2027-01-12' WHERE COD = 1");
    Sql("UPDATE CONTAS_RECEBER SET DATA_CTR = '2027-01-13' WHERE COD_CTR = 902");
    // "123" paid on 10/01, "124" credited on 11/01, "12" paid in 2016.
    std::string r = Retorno400("11222333000181", {{"123", "06"}, {"124", "06"}, {"12", "06"}});
    r.replace(402 + 110, 6, "100127");
    r.replace(2 * 402 + 110, 6, "140127");
    r.replace(2 * 402 + 295, 6, "110127");
    r.replace(3 * 402 + 110, 6, "161216");
    r.replace(3 * 402 + 295, 6, "171216");
    const auto arq = Arquivo(r);
    boleto::TOrviBoleto b;
    Cedente(b);
    const auto titulos = ret.Le(1, b, arq);
    ASSERT_EQ(titulos.size(), 2u);
    EXPECT_EQ(f::LinhaDaRecusa(titulos[0]),
              "Linha 2: Nosso número 00000000123: data da ocorrência 10/01/2027 anterior à emissão do título em 12/01/2027, "
              "nenhum boleto foi baixado");
    EXPECT_EQ(f::LinhaDaRecusa(titulos[1]),
              "Linha 3: Nosso número 00000000124: data do crédito 11/01/2027 anterior à emissão do título em 13/01/2027, "
              "nenhum boleto foi baixado");
    for (const auto& t : titulos) EXPECT_EQ(t.baixa, "") << t.nossoNumero;
    ASSERT_EQ(b.LinhasNaoLidas().size(), 1u);
    EXPECT_EQ(b.LinhasNaoLidas()[0].linha, 4);
    EXPECT_NE(b.LinhasNaoLidas()[0].motivo.find("16/12/2016 numa liquidação, mais de 366 dias antes da data do arquivo 16/01/2027"),
              std::string::npos)
        << b.LinhasNaoLidas()[0].motivo;
    std::vector<std::pair<int, std::string>> recusas;
    EXPECT_EQ(ret.Importa(1, b, arq, nullptr, &recusas), 0);
    ASSERT_EQ(recusas.size(), 2u);
    EXPECT_EQ(recusas[0].first, 2);
    EXPECT_EQ(recusas[1].first, 3);
    EXPECT_EQ(pdb::QueryInt(tdb.Db(), "SELECT COUNT(*) FROM CONTAS_RECEBER WHERE DTPAGTO_CTR IS NOT NULL"), 0);
    EXPECT_EQ(pdb::QueryInt(tdb.Db(), "SELECT COUNT(*) FROM BOLETOS WHERE DATA_PAGAMENTO IS NOT NULL"), 0);
    EXPECT_TRUE(sys::FileExists(arq));
}

// The same title paid twice in one file (100,00 and 90,00): the list says the first
// line settles the instalment and the second nothing, naming it; the import
// settles 100,00 once, names the second line and keeps the file. A number paid
// once beside it settles as ever; the same file again settles nothing more.
TEST_F(Retorno, TheSameTitlePaidTwiceInOneFileNamesItsSecondLineAndKeepsTheFile) {
    Parcelas100();
    std::string r = Retorno400("11222333000181", {{"123", "06"}, {"123", "06"}, {"124", "06"}});
    r.replace(402 + 253, 13, "0000000010000");
    r.replace(2 * 402 + 253, 13, "0000000009000");
    r.replace(3 * 402 + 253, 13, "0000000010000");
    const auto arq = Arquivo(r);
    boleto::TOrviBoleto b;
    Cedente(b);
    const auto titulos = ret.Le(1, b, arq);
    ASSERT_EQ(titulos.size(), 3u);
    EXPECT_EQ(titulos[0].linha, 2);
    EXPECT_EQ(titulos[0].baixa, "Parcela 901/1 baixada");
    EXPECT_EQ(titulos[0].recusa, "");
    EXPECT_EQ(titulos[1].baixa, "") << "the preview says the second line settles nothing";
    EXPECT_EQ(f::LinhaDaRecusa(titulos[1]),
              "Linha 3: Nosso número 00000000123: pago outra vez no mesmo arquivo (a linha 2 baixa o título), o pagamento "
              "de R$ 90,00 desta linha não baixa nada");
    EXPECT_EQ(titulos[2].baixa, "Parcela 902/1 baixada");
    EXPECT_TRUE(b.LinhasNaoLidas().empty());

    std::vector<std::string> baixas;
    std::vector<std::pair<int, std::string>> recusas;
    EXPECT_EQ(ret.Importa(1, b, arq, &baixas, &recusas), 2);
    EXPECT_EQ(baixas, (std::vector<std::string>{"Parcela 901/1 baixada", "Parcela 902/1 baixada"}));
    ASSERT_EQ(recusas.size(), 1u);
    EXPECT_EQ(recusas[0], (std::pair<int, std::string>{3, f::LinhaDaRecusa(titulos[1])}));
    EXPECT_EQ(Str("SELECT VLRPAGO_CTR FROM CONTAS_RECEBER WHERE COD_CTR = 901"), "100");
    EXPECT_EQ(Str("SELECT VALOR_RECEBIDO FROM BOLETOS WHERE COD = 1"), "100");
    EXPECT_EQ(pdb::QueryInt(tdb.Db(), "SELECT COUNT(*) FROM CONTAS_RECEBER WHERE COD_CTR = 901"), 1) << "no rest made of it";
    EXPECT_TRUE(sys::FileExists(arq)) << "a line that settled nothing keeps the file in the returns folder";
    EXPECT_FALSE(sys::DirectoryExists(pasta.Path() + "backups"));

    boleto::TOrviBoleto b2;
    Cedente(b2);
    const auto denovo = ret.Le(1, b2, arq);
    ASSERT_EQ(denovo.size(), 3u);
    EXPECT_EQ(denovo[0].baixa, "Boleto já baixado");
    EXPECT_EQ(ret.Importa(1, b2, arq), 0);
    EXPECT_EQ(Str("SELECT SUM(VLRPAGO_CTR) FROM CONTAS_RECEBER"), "200");
}
