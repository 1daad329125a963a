/*
 * Two checks for tests to run on a connection that is already open: one verifies a user's password
 * against the stored hash, the other writes a timestamp and reads typed values back. Both commit
 * the connection's default transaction when they run to their end, so the caller should have no
 * work pending there that it means to roll back. The second needs the demo rows of company 1.
 */
#pragma once
// What the programs' start and sign-in read, checked on any connection.

#include <platform/db/database.h>
#include <platform/db/query.h>
#include <platform/db/transaction.h>
#include <platform/util/password.h>

#include <gtest/gtest.h>

#include <string>

namespace db::testing {

// The login's lookup: the user by name (a parameter), then its stored hash.
inline bool SignIn(platform::db::Database& base, const std::string& user, const std::string& password) {
    platform::db::Query q(base);
    q.SetSQL("SELECT COD_USU, SENHA_USU FROM USUARIO WHERE NOME_USU = :NOME");
    q.ParamByName("NOME").SetAsString(user);
    q.Open();
    // An unknown user gives no row; the && then keeps the field from being read, and the caller
    // gets the same false as for a wrong password.
    const bool ok = !q.Eof() && platform::util::VerifyPassword(password, q.FieldByName("SENHA_USU").AsString());
    q.Close();
    base.DefaultTransaction().Commit();
    return ok;
}

// A typed round trip on the demo rows: NUMERIC(18,4), NULL, timestamp, blob
// text and accented text.
inline void ExpectDemoValues(platform::db::Database& base) {
    using platform::sys::Currency;
    // The update has a transaction of its own, apart from the default one that the query below
    // reads in.
    platform::db::Transaction t(base);
    platform::db::TransactionScope scope(t);
    platform::db::Query u(base, t);
    u.SetSQL("UPDATE CAIXA SET R01_DATAHORA_SB = :DH WHERE COD_CAI = 1 AND COD_EMP = :EMP");
    u.ParamByName("DH").SetAsDateTime(platform::sys::EncodeDateTime(2026, 12, 19, 23, 59, 58, 500));
    u.ParamByName("EMP").SetAsInteger(1);
    u.ExecSQL();
    EXPECT_EQ(u.RowsAffected(), 1);
    // Must come before the read: another transaction sees the new timestamp only once it is
    // committed.
    scope.Commit();

    platform::db::Query q(base);
    q.SetSQL("SELECT P.QUANT_MAXIMA_VENDAS, P.VALOR_MAXIMO_VENDAS, P.SENHA_SMTP, P.MENSAGEM_EMAIL_DANFE,"
             " E.RAZAO_EMP, C.R01_DATAHORA_SB FROM PARAMETROS P"
             " JOIN EMPRESA E ON E.COD_EMP = P.COD_EMP"
             " JOIN CAIXA C ON C.COD_EMP = P.COD_EMP WHERE P.COD_EMP = :CODEMP");
    q.ParamByName("CODEMP").SetAsInteger(1);
    q.Open();
    // Fatal, since the checks below need a row. It returns from this function only, and gtest
    // allows it here because the function returns void.
    ASSERT_FALSE(q.Eof());
    // The raw value counts ten-thousandths: 9999999 is 999.9999.
    EXPECT_EQ(q.FieldByName("QUANT_MAXIMA_VENDAS").AsCurrency(), Currency::FromRaw(9999999));
    EXPECT_EQ(q.FieldByName("VALOR_MAXIMO_VENDAS").AsString(), "99999,9999");
    EXPECT_TRUE(q.FieldByName("SENHA_SMTP").IsNull());
    EXPECT_EQ(q.FieldByName("MENSAGEM_EMAIL_DANFE").AsString(),
              "Segue em anexo a nota fiscal eletrônica.\nAtenciosamente, Mercado Demonstração.");
    EXPECT_EQ(q.FieldByName("RAZAO_EMP").AsString(), "MERCADO DEMONSTRAÇÃO LTDA");
    EXPECT_EQ(platform::sys::FormatDateTime("dd/mm/yyyy hh:nn:ss.zzz", q.FieldByName("R01_DATAHORA_SB").AsDateTime()),
              "19/12/2026 23:59:58.500");
    q.Close();
    base.DefaultTransaction().Commit();
}

}  // namespace db::testing
