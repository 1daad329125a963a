// The shell's password change on a temporary database: each answer leaves
// no transaction open, and the new password is stored as a salted hash.
#include <common/shell_steps.h>

#include <db/testing/temp_database.h>
#include <platform/db/query.h>
#include <platform/db/transaction.h>

#include <gtest/gtest.h>

namespace {

using Foco = common::ResultadoSenha::Foco;

class PasswordChange : public db::testing::DatabaseTest {
protected:
    // The opener captures the fixture, so it must not outlive the test.
    common::DatabaseOpener Banco() {
        return [this]() -> platform::db::Database& { return db(); };
    }
    std::string Guardada() {
        platform::db::Query q(db());
        q.SetSQL("SELECT SENHA_USU FROM USUARIO WHERE NOME_USU = 'ADM'");
        q.Open();
        std::string s = q.Fields(0).AsString();
        q.Close();
        // Ends the transaction the query began, so the next ChangePassword call starts with none
        // open.
        db().DefaultTransaction().Commit();
        return s;
    }
};

TEST_F(PasswordChange, EveryAnswerEndsItsTransaction) {
    // The successful row must stay last: it replaces the password, after which 1234 is no longer
    // the current one and antes no longer matches what is stored. The blanks in it show that the
    // user name and both passwords are trimmed.
    const struct {
        const char *usuario, *atual, *nova, *repeticao, *mensagem;
        Foco foco;
        bool gravou;
    } casos[] = {
        {" ", "1234", "n", "n", "Digite o Nome do Usuário", Foco::Usuario, false},
        {"ADM", "1234", "n", "", "Digite a Nova Senha", Foco::NovaSenha, false},
        {"ADM", "1234", "nova", "outra", "Nova Senha não Confere", Foco::NovaSenha, false},
        {"FULANO", "1234", "n", "n", "Usuário não Cadastrado", Foco::Usuario, false},
        {"ADM", "errada", "n", "n", "Senha atual não confere", Foco::SenhaAtual, false},
        {" ADM ", " 1234 ", " nova ", "nova", "Senha Atualizada com sucesso", Foco::Nenhum, true},
    };
    // The stored text before the loop; each refused row must leave it as it was.
    const std::string antes = Guardada();
    for (const auto& c : casos) {
        SCOPED_TRACE(c.mensagem);
        const auto r = common::ChangePassword(Banco(), c.usuario, c.atual, c.nova, c.repeticao);
        EXPECT_EQ(r.mensagem, c.mensagem);
        EXPECT_EQ(r.foco, c.foco);
        EXPECT_EQ(r.gravou, c.gravou);
        // Checked before Guardada is called, because its own commit would hide a transaction left
        // open by ChangePassword.
        EXPECT_FALSE(db().DefaultTransaction().InTransaction());
        EXPECT_EQ(Guardada() != antes, c.gravou);
    }
    const std::string depois = Guardada();
    EXPECT_EQ(depois.rfind("pbkdf2-sha256$", 0), 0u);
    EXPECT_EQ(depois.find("nova"), std::string::npos);
    common::SignedUser u;
    EXPECT_EQ(common::SignIn(Banco(), "ADM", "nova", u), common::SignInResult::Ok);  // the trimmed text
    // The old password has to stop working, and a failed sign-in must also leave no transaction
    // open.
    EXPECT_EQ(common::SignIn(Banco(), "ADM", "1234", u), common::SignInResult::WrongPassword);
    EXPECT_FALSE(db().DefaultTransaction().InTransaction());
}

}  // namespace
