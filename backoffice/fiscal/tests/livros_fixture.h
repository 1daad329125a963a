/*
 * Gives the fiscal-book tests a small database whose contents they know exactly. The constructor
 * adds the companies and partners, Cadastros the tax groups, products and registers, and Mapa
 * builds summary maps on top of those, so Cadastros comes before Mapa. Tests change data through
 * Sql and read it back as text through Um, Conta and Linhas. These helpers share one database and
 * its default transaction, and each of them ends with a commit.
 */
#pragma once
// A database made from db/ (without the demo rows) with the company, a
// customer and a supplier, and small helpers for the fiscal-book tests.
#include <db/testing/temp_database.h>
#include <platform/db/query.h>
#include <platform/db/transaction.h>

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <utility>

namespace backoffice::fiscal::testing {

class LivrosBanco {
public:
    // Company 1 has a punctuated CNPJ and a state registration with dots and outer blanks, while
    // company 2 has bare digits. The book tests expect 11222333000181 and 110042490114 for company
    // 1, so they also cover the stripping.
    LivrosBanco() {
        Sql("INSERT INTO EMPRESA (COD_EMP, RAZAO_EMP, EST_EMP, CNPJ_EMP, INSC_EMP) VALUES"
            " (1, 'MERCADO DEMONSTRAÇÃO LTDA', 'SP', '11.222.333/0001-81', ' 110.042.490.114 ')");
        Sql("INSERT INTO EMPRESA (COD_EMP, RAZAO_EMP, EST_EMP, CNPJ_EMP, INSC_EMP) VALUES"
            " (2, 'FILIAL', 'SP', '11222333000262', '110042490115')");
        Sql("INSERT INTO CLIENTE (COD_CLI, NOME_CLI) VALUES (7, 'CLIENTE SETE')");
        Sql("INSERT INTO FORNECEDOR (COD_FOR, RAZAO_FOR) VALUES (8, 'DISTRIBUIDORA OITO LTDA')");
    }
    // ICMS groups of each type (91 taxed at 17 %, 97 taxed at 12 %), three
    // products (taxed, ST, exempt) and two cash registers, the second truncating.
    void Cadastros() {
        // Columns are code, name, rate and type. Each type the book treats differently has a group
        // here, and the two TRI groups let one map carry two rates.
        const char* grupos[][4] = {{"91", "TRIBUTADO 17", "17", "TRI"}, {"92", "SUBSTITUICAO", "0", "ST"},
                                   {"93", "ISENTO", "0", "ISE"},        {"94", "NAO TRIBUTADO", "0", "NT"},
                                   {"95", "CANCELAMENTO", "0", "CAN"},  {"96", "DESCONTO", "0", "DES"},
                                   {"97", "TRIBUTADO 12", "12", "TRI"}};
        for (auto& g : grupos)
            Sql(std::string("INSERT INTO GRUPO_ICMS (COD_GRP, NOME_GRP, ICMS_SERVICO_GRP, ALIQUOTA_GRP, TIPO_GRP)"
                            " VALUES (") + g[0] + ", '" + g[1] + "', 'I', " + g[2] + ", '" + g[3] + "')");
        // Columns are code, sales CFOP, CST and ICMS group: 9001 points to group 91, 9002 to 92
        // and 9003 to 93, so the groups must be inserted first.
        const char* produtos[][4] = {{"9001", "5102", "000", "91"}, {"9002", "5405", "060", "92"},
                                     {"9003", "5102", "040", "93"}};
        for (auto& p : produtos)
            Sql(std::string("INSERT INTO PRODUTO (COD_PRO, NOME_PRO, CFOP_VENDAS_CF_EST, CST_CF_EST, ICMS_CF_EST)"
                            " VALUES (") + p[0] + ", 'PRODUTO " + p[0] + "', " + p[1] + ", '" + p[2] + "', " + p[3] + ")");
        Sql("INSERT INTO CAIXA (COD_CAI, COD_EMP, DESC_CAI, TRUNCAR_CAI) VALUES (1, 1, 'CAIXA UM', 'N')");
        Sql("INSERT INTO CAIXA (COD_CAI, COD_EMP, DESC_CAI, TRUNCAR_CAI) VALUES (2, 1, 'CAIXA DOIS', 'S')");
        Sql("INSERT INTO CAIXA (COD_CAI, COD_EMP, DESC_CAI, TRUNCAR_CAI) VALUES (7, 1, 'CAIXA SETE', 'N')");
    }
    // A summary map and its items ("grupo=valor").
    void Mapa(int codigo, int checkout, const std::string& data, int emp, std::initializer_list<std::pair<int, const char*>> itens,
              const char* gtInicial = "1000", const char* gtFinal = "1100", int cooFinal = 150) {
        // The GT and item values go into the SQL unquoted, so they are written with a decimal
        // point, as in "3.33", although the results read back show a comma.
        Sql("INSERT INTO MAPA_RESUMO (CODIGO, CHECKOUT, DATA, COO_INICIAL, COO_FINAL, GT_INICIAL, GT_FINAL,"
            " CONT_REDUCAO, CONT_CANCEL, COD_EMP) VALUES (" + std::to_string(codigo) + ", " + std::to_string(checkout) +
            ", '" + data + "', 100, " + std::to_string(cooFinal) + ", " + gtInicial + ", " + gtFinal + ", 42, 3, " +
            std::to_string(emp) + ")");
        // Items carry the map's own company, and each group may be given with a zero value to test
        // that case.
        for (auto& [g, v] : itens)
            Sql("INSERT INTO ITENS_MAPA_RESUMO (CODIGO, COD_GRP, VALOR, COD_EMP) VALUES (" + std::to_string(codigo) +
                ", " + std::to_string(g) + ", " + v + ", " + std::to_string(emp) + ")");
    }
    platform::db::Database& Db() { return tdb_.Db(); }
    db::testing::TempDatabase& Temp() { return tdb_; }

    // Runs one statement and commits it, so the rows are visible to any later transaction. The
    // commit is on the default transaction, which also ends whatever else a test had open there.
    void Sql(const std::string& sql) {
        platform::db::Query q(tdb_.Db());
        q.SetSQL(sql);
        q.ExecSQL();
        tdb_.Db().DefaultTransaction().Commit();
    }
    // The first column of the first row as text; "<null>" for null or no row.
    std::string Um(const std::string& sql) {
        platform::db::Query q(tdb_.Db());
        q.SetSQL(sql);
        q.Open();
        // Eof is tested first so that no field is read when the select has no row. The text is
        // copied out before the query closes.
        const std::string v = q.Eof() || q.Fields(0).IsNull() ? "<null>" : q.Fields(0).AsString();
        q.Close();
        tdb_.Db().DefaultTransaction().Commit();
        return v;
    }
    // Meant for selects that yield a number, such as COUNT(*), which gives a row even on an empty
    // table. A "<null>" from Um would make stoi throw.
    int Conta(const std::string& sql) { return std::stoi(Um(sql)); }
    // Every row of the select, columns joined by "|", rows by "\n".
    std::string Linhas(const std::string& sql) {
        platform::db::Query q(tdb_.Db());
        q.SetSQL(sql);
        q.Open();
        std::string r;
        // Each row ends in a line break, the last one too, and an empty result is an empty string.
        // Expected texts must therefore close with "\n".
        for (; !q.Eof(); q.Next()) {
            for (std::size_t i = 0; i < q.FieldCount(); ++i)
                r += (i ? "|" : "") + (q.Fields(i).IsNull() ? std::string("<null>") : q.Fields(i).AsString());
            r += "\n";
        }
        q.Close();
        tdb_.Db().DefaultTransaction().Commit();
        return r;
    }

private:
    db::testing::TempDatabase tdb_{false};
};

}  // namespace backoffice::fiscal::testing
