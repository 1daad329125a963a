/*
 * Exercises the sign-in that needs no typed password: CriaTokenEntrada leaves a token file for one
 * user in a folder, and AbreSemSenha trades it for a filled SessaoNFe or returns the message of
 * the refusal. An empty message means success. Either way the token file is gone afterwards. The
 * fixture is built anew for each test, so database, folder and session start fresh.
 */
#include <nfeprogram/entrada.h>

#include <common/entrada_token.h>
#include <db/testing/temp_database.h>
#include <platform/db/query.h>
#include <platform/db/transaction.h>
#include <platform/sys/ini.h>
#include <platform/sys/paths.h>

#include <gtest/gtest.h>

namespace {

namespace sys = platform::sys;
using nfeprogram::AbreSemSenha;
using nfeprogram::SessaoNFe;

class Entrada : public ::testing::Test {
protected:
    void SetUp() override {
        platform::db::Query q(tdb_.Db());
        // Company 2 has to exist, so that choosing it is refused because of the user's rights and
        // not because the row is missing.
        q.SetSQL("INSERT INTO EMPRESA (COD_EMP, RAZAO_EMP, CNPJ_EMP, TIPO_EMP) VALUES (2, 'OUTRA LOJA', '1', 0)");
        q.ExecSQL();
        tdb_.Db().DefaultTransaction().Commit();
    }
    std::string Token(const std::string& usuario = "ADM") { return common::CriaTokenEntrada(pasta_.Path(), usuario); }
    db::testing::TempDatabase tdb_;
    sys::TempFolder pasta_;
    SessaoNFe s_;
};

TEST_F(Entrada, TokenOfThePointOfSaleSignsInOnceForOneOfTheUsersCompanies) {
    const std::string token = Token();
    // The company arrives as text and is read as a number: "01" opens company 1.
    EXPECT_EQ(AbreSemSenha(tdb_.Db(), pasta_.Path(), "ADM", token, "01", s_), "");
    EXPECT_EQ(s_.CodUsu, 1);
    EXPECT_EQ(s_.CodEmp, 1);
    EXPECT_FALSE(s_.NomeEmp.empty());
    EXPECT_EQ(s_.CnpjEmpNumeros.find_first_not_of("0123456789"), std::string::npos);
    EXPECT_FALSE(sys::FileExists(token));
    EXPECT_EQ(sys::TIniFile(pasta_.File("dovuzazodav.ini")).ReadString("ConfiguracaoLocal", "Usuario"), "ADM");
    // The same token again, or a password typed in its place, is refused.
    SessaoNFe outra;
    EXPECT_EQ(AbreSemSenha(tdb_.Db(), pasta_.Path(), "ADM", token, "1", outra), "Senha Inválida");
    EXPECT_EQ(outra.CodUsu, 0);
}

TEST_F(Entrada, RefusalsSpendTheToken) {
    struct Caso {
        std::string usuario, tokenDe, empresa, mensagem;
    };
    // In the second row the token belongs to ANA while ADM signs in; "1A" shows that a number
    // followed by other text is refused too.
    for (const Caso& c : std::vector<Caso>{{"NINGUEM", "NINGUEM", "1", "Usuário não Cadastrado"},
                                           {"ADM", "ANA", "1", "Senha Inválida"},
                                           {"ADM", "ADM", "2", "Erro ao Selecionar o Usuário"},
                                           {"ADM", "ADM", "1A", "Erro ao Selecionar o Usuário"},
                                           {"ADM", "ADM", "", "Erro ao Selecionar o Usuário"}}) {
        const std::string token = Token(c.tokenDe);
        EXPECT_EQ(AbreSemSenha(tdb_.Db(), pasta_.Path(), c.usuario, token, c.empresa, s_), c.mensagem) << c.empresa;
        EXPECT_FALSE(sys::FileExists(token));
        // s_ is shared by the five rows, so a refusal that filled it would show here.
        EXPECT_EQ(s_.CodUsu, 0);
    }
    EXPECT_FALSE(sys::FileExists(pasta_.File("dovuzazodav.ini")));
}

}  // namespace
