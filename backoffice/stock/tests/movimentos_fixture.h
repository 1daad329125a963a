/*
 * Seeds an empty temporary database with a small set of stock records and offers tests short
 * helpers to change it and read it back as text. Seeding is a free function over a database, so a
 * fixture with its own database can use it too, while MovimentosTest runs it in SetUp. Commands go
 * through the database's default transaction and are committed batch by batch, so a later read
 * sees them.
 */
#pragma once
// A demo database with stock locations 1 (sales) and 2, sector 1 starting
// 2026-02-01, reasons 1 "E" and 2 "S", and products:
//   1 plain, 2 composed of 0,5 of 3, 3 component, 4 not stock-controlled,
//   5 of sector 2, 6 with barcode 7891234567895, cost 3,25 and entry factor 12.
#include <db/testing/temp_database.h>

#include <platform/db/lookup.h>
#include <platform/db/query.h>
#include <platform/db/transaction.h>
#include <platform/sys/currency.h>

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

namespace backoffice::stock::testing {

// Commit comes after the loop, so a command that throws leaves the whole batch uncommitted by this
// function.
inline void Executa(platform::db::Database& db, std::initializer_list<std::string> comandos) {
    platform::db::TransactionScope scope(db.DefaultTransaction());
    for (const auto& c : comandos) {
        platform::db::Query q(db);
        q.SetSQL(c);
        q.ExecSQL();
    }
    scope.Commit();
}

// The locations, sectors, reasons and products described above.
inline void SemeiaCadastros(platform::db::Database& db) {
    auto Sql = [&db](std::initializer_list<std::string> c) { Executa(db, c); };
    // Sector 3 has no start date on purpose: the recalculation test needs a sector that is turned
    // down for that reason.
    Sql({"INSERT INTO LOCAIS_ESTOQUE (CODIGO, DESCRICAO) VALUES (1, 'LOJA')",
         "INSERT INTO LOCAIS_ESTOQUE (CODIGO, DESCRICAO) VALUES (2, 'DEPOSITO')",
         "INSERT INTO SETORES_ESTOQUE (CODIGO, DESCRICAO, COD_USU, DATA_INICIO_ESTOQUE) VALUES (1, 'GERAL', 1, '2026-02-01')",
         "INSERT INTO SETORES_ESTOQUE (CODIGO, DESCRICAO, COD_USU, DATA_INICIO_ESTOQUE) VALUES (2, 'OUTRO', 1, '2026-02-01')",
         "INSERT INTO SETORES_ESTOQUE (CODIGO, DESCRICAO, COD_USU) VALUES (3, 'SEM DATA', 1)",
         "INSERT INTO MOTIVO_ACERTO (COD_MOT, NOME_MOT, ENTSAI_MOT) VALUES (1, 'CONTAGEM', 'E')",
         "INSERT INTO MOTIVO_ACERTO (COD_MOT, NOME_MOT, ENTSAI_MOT) VALUES (2, 'QUEBRA', 'S')"});
    // Each tuple is product code, sector and stock-control flag; only 4 carries "N" and only 5
    // sits in sector 2.
    for (auto [cod, setor, controla] : {std::tuple{1, 1, "S"}, {2, 1, "S"}, {3, 1, "S"}, {4, 1, "N"}, {5, 2, "S"},
                                        {6, 1, "S"}})
        Sql({"INSERT INTO PRODUTO (COD_PRO, NOME_PRO, CODIGO_SETOR_ESTOQUE, CONTROLA_ESTOQUE_PRO) VALUES (" +
             std::to_string(cod) + ", 'PRODUTO " + std::to_string(cod) + "', " + std::to_string(setor) + ", '" +
             controla + "')"});
    // Product 1 gets a barcode with leading zeros, so looking up a code and looking up a barcode
    // can be told apart.
    Sql({"UPDATE PRODUTO SET CODIGO_BARRA_PRO = '7891234567895', PRECO_CUSTO = 3.25, QUANT_UNIDADE_ENTRADA = 12"
         " WHERE COD_PRO = 6",
         "UPDATE PRODUTO SET CODIGO_BARRA_PRO = '00000012' WHERE COD_PRO = 1"});
    // Producing 4 of product 2 therefore uses 4 x 0.5 = 2 of product 3.
    Sql({"INSERT INTO PRODUTOS_COMPOSICAO (COD_PRO, COD_PRO_COMPOSICAO, QUANT) VALUES (2, 3, 0.5)"});
}

class MovimentosTest : public ::testing::Test {
protected:
    void SetUp() override { SemeiaCadastros(tdb.Db()); }

    platform::db::Database& Db() { return tdb.Db(); }

    void Sql(std::initializer_list<std::string> comandos) { Executa(tdb.Db(), comandos); }

    std::string Um(const std::string& sql) {
        return platform::db::QueryString(platform::db::Scoped{tdb.Db().DefaultTransaction()}, sql);
    }

    // "product:location=stock" of company 1, ordered, zeros left out.
    std::string Estoques() {
        // Stock of 5 for product 1 at location 1 and -2 for product 3 at location 2 reads
        // "1:1=5.000 3:2=-2.000"; with no stock other than zero the result is empty.
        platform::db::TransactionScope scope(tdb.Db().DefaultTransaction());
        platform::db::Query q(tdb.Db());
        q.SetSQL("SELECT COD_PRO || ':' || CODIGO_LOCAL_ESTOQUE || '=' || CAST(ESTOQUE AS VARCHAR(24)) FROM ESTOQUE"
                 " WHERE COD_EMP = 1 AND ESTOQUE <> 0 ORDER BY COD_PRO, CODIGO_LOCAL_ESTOQUE");
        q.Open();
        std::string r;
        for (; !q.Eof(); q.Next()) r += (r.empty() ? "" : " ") + q.Fields(0).AsString();
        q.Close();
        scope.Commit();
        return r;
    }

    // Amounts are built from text, so an expected value does not pass through binary floating
    // point.
    static platform::sys::Currency Q(const char* s) { return platform::sys::Currency::FromString(s); }

    db::testing::TempDatabase tdb;
};

}  // namespace backoffice::stock::testing
