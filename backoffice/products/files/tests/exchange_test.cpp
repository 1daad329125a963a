/*
 * Moves product data from one temporary database to another through the exchange file and checks
 * that nothing changes on the way. TABELAS_CAMPOS, filled by Catalogue, tells which columns
 * travel, so it has to be filled before any export or import. The second test feeds a handmade
 * file and looks at the problems the import returns.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "backoffice/products/files/exchange.h"
#include "db/testing/temp_database.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "platform/sys/paths.h"

namespace backoffice::products::files {
namespace {

std::string ReadFile(const std::string& path) {
    // Read as bytes, so that line ends and the single-byte accents can be compared exactly.
    std::ifstream in(path, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

void Sql(platform::db::Database& db, const std::vector<std::string>& statements) {
    platform::db::Transaction tr(db);
    tr.StartTransaction();
    for (const auto& s : statements) {
        platform::db::Query q(db, tr);
        q.SetSQL(s);
        q.ExecSQL();
    }
    // One commit after the last statement makes all the rows visible together.
    tr.Commit();
}

// The catalogue as a shop fills it, with a column the table lacks and a
// table the exchange does not move.
void Catalogue(platform::db::Database& db) {
    const char* rows[][3] = {
        {"LABORATORIO", "COD_LAB", "I"}, {"LABORATORIO", "NOME_LAB", "S"}, {"SECAO", "COD_SEC", "I"},
        {"SECAO", "NOME_SEC", "S"},       {"CFOP", "COD_CFO", "I"},         {"CFOP", "NOME_CFO", "S"},
        {"GRUPO_ICMS", "COD_GRP", "I"},   {"GRUPO_ICMS", "NOME_GRP", "S"},  {"GRUPO_ICMS", "ICMS_SERVICO_GRP", "S"},
        {"GRUPO_ICMS", "ALIQUOTA_GRP", "N"}, {"PRODUTO", "COD_PRO", "I"},   {"PRODUTO", "NOME_PRO", "S"},
        {"PRODUTO", "VALOR_PRO", "N"},    {"PRODUTO", "CODIGO_BARRA_PRO", "S"}, {"PRODUTO", "NAO_EXISTE", "S"}, {"PRODUTO", "DATA_VALIDADE", "D"},
        {"CODIGO_BARRA", "CODIGO_BARRA", "S"}, {"CODIGO_BARRA", "COD_PRO", "I"}, {"USUARIOS", "COD_USU", "I"}};
    std::vector<std::string> s;
    // The codes run from 1 in the order of the array, and the fields of an exported line stand in
    // that same order: code, name, price, bar code and expiry date for PRODUTO.
    int codigo = 1;
    for (const auto& r : rows)
        s.push_back("INSERT INTO TABELAS_CAMPOS VALUES (" + std::to_string(codigo++) + ", '" + r[0] + "', '" + r[1] +
                    "', '" + r[2] + "')");
    Sql(db, s);
}

TEST(ExchangeFile, SixTablesWrittenAndReadBackGiveTheSameRows) {
    db::testing::TempDatabase origem(false), destino(false);
    platform::sys::TempFolder dir("mvexchange");
    Catalogue(origem.Db());
    // The target has the same catalogue, so its own export can be compared with the first file
    // byte by byte.
    Catalogue(destino.Db());
    // The values are the awkward ones for a text file: a semicolon, quotes, a line break, nulls,
    // decimals and a date.
    Sql(origem.Db(), {"INSERT INTO LABORATORIO (COD_LAB, NOME_LAB) VALUES (71, 'Fábrica; Sul')",
                      "INSERT INTO SECAO (COD_SEC, NOME_SEC) VALUES (72, 'Bebidas \"geladas\"')",
                      "INSERT INTO CFOP (COD_CFO, NOME_CFO) VALUES (7102, 'Venda' || ASCII_CHAR(13) || ASCII_CHAR(10) || 'interna')",
                      "INSERT INTO GRUPO_ICMS (COD_GRP, NOME_GRP, ICMS_SERVICO_GRP, ALIQUOTA_GRP) VALUES (73, 'T18', 'N', 18)",
                      "INSERT INTO PRODUTO (COD_PRO, NOME_PRO, VALOR_PRO) VALUES (74, NULL, 12.5)",
                      "INSERT INTO PRODUTO (COD_PRO, NOME_PRO, VALOR_PRO, CODIGO_BARRA_PRO) VALUES (75, 'ARROZ', 3.99, '789')",
                      "UPDATE PRODUTO SET DATA_VALIDADE = '2026-12-31' WHERE COD_PRO = 75",
                      "INSERT INTO CODIGO_BARRA (CODIGO_BARRA, COD_PRO) VALUES ('0789', 75)"});

    const std::string a = dir.File("produto_a.txt"), b = dir.File("produto_b.txt");
    std::vector<std::string> seen;
    ExportExchangeFile(origem.Db(), a, [&](const std::string& t, const std::string&) {
        if (seen.empty() || seen.back() != t) seen.push_back(t);
    });
    const std::string file = ReadFile(a);
    // The accented letter is the single byte E1. The literal is split after it because the "b"
    // that follows would be read as another hexadecimal digit.
    EXPECT_NE(file.find("LABORATORIO;71;\"F\xe1" "brica; Sul\";\r\n"), std::string::npos);
    // A null is written as the word null. The line has five fields for six catalogued columns,
    // since NAO_EXISTE is left out.
    EXPECT_NE(file.find("PRODUTO;74;null;12,50;null;null;\r\n"), std::string::npos);
    EXPECT_NE(file.find("PRODUTO;75;ARROZ;3,99;789;31/12/2026;\r\n"), std::string::npos);
    // The line break inside the name has become one space, which keeps the record on one line.
    EXPECT_NE(file.find("CFOP;7102;Venda interna;\r\n"), std::string::npos);
    EXPECT_EQ(file.find("USUARIOS"), std::string::npos);

    // An empty result means that no line was refused.
    EXPECT_TRUE(ImportExchangeFile(destino.Db(), a).empty());
    ExportExchangeFile(destino.Db(), b);
    EXPECT_EQ(ReadFile(b), file);
    // Read again, every row exists: the inserts fail and the updates set them.
    EXPECT_TRUE(ImportExchangeFile(destino.Db(), a).empty());
    ExportExchangeFile(destino.Db(), b);
    EXPECT_EQ(ReadFile(b), file);
}

TEST(ExchangeFile, LinesOfOtherTablesAreReportedWithTheirNumber) {
    db::testing::TempDatabase tdb(false);
    platform::sys::TempFolder dir("mvexchange");
    Catalogue(tdb.Db());
    const std::string path = dir.File("produto.txt");
    std::ofstream(path, std::ios::binary) << "SECAO;5;Frios;\r\nUSUARIOS;1;\r\nSECAO;x;y;\r\n";
    const auto problems = ImportExchangeFile(tdb.Db(), path);
    ASSERT_EQ(problems.size(), 2u);
    EXPECT_EQ(problems[0].Linha, 2);
    EXPECT_EQ(problems[1].Linha, 3);
    // rfind at position 0 tests only the beginning of the message, which leaves the rest of its
    // text free.
    EXPECT_EQ(problems[1].Mensagem.rfind("Erro ao atualizar SECAO", 0), 0u);
}

}  // namespace
}  // namespace backoffice::products::files
