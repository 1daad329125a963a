#pragma once
// A second company on the demo database, set up as the first: its own CNPJ
// (a branch of the first, so the test certificate signs for both),
// its own register 1 (the registers are numbered per company), parameters,
// printer and payment indexes and stock. Rows are copied column by column,
// so columns added later come along.
#include <platform/db/database.h>
#include <platform/db/query.h>
#include <platform/db/transaction.h>

#include <string>
#include <vector>

namespace pos::testing {

inline constexpr const char* kCnpjSegundaEmpresa = "11222333000262";

// Copies the rows of `tabela` with COD_EMP = `de` (and `condicao`, when given) as company `para`, with
// `trocas` (column, SQL value) in place; a column the table lacks is passed over.
inline void CopiaLinhasDaEmpresa(platform::db::Transaction& t, const std::string& tabela, int de, int para,
                                 const std::vector<std::pair<std::string, std::string>>& trocas = {},
                                 const std::string& condicao = "") {
    platform::db::Query q(t.Owner(), t);
    q.SetSQL("SELECT TRIM(F.RDB$FIELD_NAME) FROM RDB$RELATION_FIELDS F JOIN RDB$FIELDS D ON D.RDB$FIELD_NAME = "
             "F.RDB$FIELD_SOURCE WHERE F.RDB$RELATION_NAME = :T AND D.RDB$COMPUTED_BLR IS NULL ORDER BY "
             "F.RDB$FIELD_POSITION");
    q.ParamByName("T").SetAsString(tabela);
    q.Open();
    std::string colunas, valores;
    for (; !q.Eof(); q.Next()) {
        const std::string c = q.Fields(0).AsString();
        std::string v = c == "COD_EMP" ? std::to_string(para) : c;
        for (const auto& [coluna, valor] : trocas)
            if (coluna == c) v = valor;
        colunas += (colunas.empty() ? "" : ", ") + c;
        valores += (valores.empty() ? "" : ", ") + v;
    }
    q.Close();
    q.SetSQL("INSERT INTO " + tabela + " (" + colunas + ") SELECT " + valores + " FROM " + tabela +
             " WHERE COD_EMP = " + std::to_string(de) + (condicao.empty() ? "" : " AND " + condicao));
    q.ExecSQL();
}

inline void GravaSegundaEmpresa(platform::db::Database& db) {
    platform::db::TransactionScope scope(db.DefaultTransaction());
    platform::db::Transaction& t = db.DefaultTransaction();
    CopiaLinhasDaEmpresa(t, "EMPRESA", 1, 2,
                         {{"CNPJ_EMP", std::string("'") + kCnpjSegundaEmpresa + "'"}, {"RAZAO_EMP", "'SEGUNDA LOJA LTDA'"}});
    for (const char* tabela : {"PARAMETROS", "CAIXA", "INDICE_ECF", "INDICE_FORMA_PAGAMENTO", "ESTOQUE"})
        CopiaLinhasDaEmpresa(t, tabela, 1, 2);
    scope.Commit();
}

}  // namespace pos::testing
