/*
 * Reads and writes the sales regions and the municipalities tied to them. Saving or deleting a
 * region checks the user's right first and raises when it is refused, before the database is
 * touched. Single statements go through Executa, while a new region needs a transaction shared
 * with the helper that gives it its code. ListaRegioes copies its rows out and closes, whereas
 * AbreCidades leaves the caller's query open for display.
 */
#include "backoffice/sales/regioes.h"

#include "backoffice/sales/execucao.h"
#include "backoffice/sales/nomes.h"
#include "backoffice/sales/vendedores.h"

#include <common/data_helpers.h>
#include <common/register_forms.h>
#include <common/table_register.h>

#include <platform/db/lookup.h>
#include <platform/db/transaction.h>
#include <platform/util/text.h>

#include <stdexcept>

namespace backoffice::sales {

namespace {
void Direito(const char* tipo) {
    if (!common::Acesso(kAcessoRegiao, tipo)) throw std::runtime_error(common::kSemPermissao);
}
void Executa(pdb::Database& db, const std::string& sql, const pdb::Binds& binds) { ExecutaSozinho(db, sql, binds); }
}  // namespace

std::vector<Regiao> ListaRegioes(pdb::Database& db, std::optional<int> codigo) {
    std::vector<Regiao> r;
    // The rows are copied into r before the commit, so the result does not depend on this
    // transaction; an unknown code gives an empty list.
    pdb::Transaction tr(db);
    pdb::TransactionScope scope(tr);
    pdb::Query q(db, tr);
    q.SetSQL(codigo ? "SELECT COD, DESCRICAO FROM REGIAO WHERE COD = :COD" : "SELECT COD, DESCRICAO FROM REGIAO ORDER BY COD");
    if (codigo) q.ParamByName("COD").SetAsInteger(*codigo);
    for (q.Open(); !q.Eof(); q.Next()) r.push_back({q.Fields(0).AsInteger(), q.Fields(1).AsString()});
    q.Close();
    scope.Commit();
    return r;
}

int GravaRegiao(pdb::Database& db, bool inserindo, const std::string& descricao, int codigo) {
    Direito(inserindo ? "I" : "A");
    if (!inserindo) {
        Executa(db, "UPDATE REGIAO SET DESCRICAO = :D WHERE COD = :COD", {{"D", Trim(descricao)}, {"COD", codigo}});
        return codigo;
    }
    pdb::Transaction tr(db);
    pdb::Query q(db, tr), cod(db);
    // The lambda receives the code to try and inserts with it; q runs on tr, the same transaction
    // the helper is given.
    return common::GravaComProximoCodigo("REGIAO", "COD", cod, tr, [&](int c) {
        q.SetSQL("INSERT INTO REGIAO (COD, DESCRICAO) VALUES (:COD, :D)");
        q.ParamByName("COD").SetAsInteger(c);
        q.ParamByName("D").SetAsString(Trim(descricao));
        q.ExecSQL();
    });
}

void ExcluiRegiao(pdb::Database& db, int codigo) {
    Direito("E");
    // A region its sellers still name is kept.
    if (pdb::QueryExists(db, "SELECT FIRST 1 1 FROM VENDEDOR WHERE COD_REGIAO = :COD", {{"COD", codigo}}))
        throw std::runtime_error(common::kEmUso);
    // The municipalities go with it (the key's cascade).
    Executa(db, "DELETE FROM REGIAO WHERE COD = :COD", {{"COD", codigo}});
}

void AbreCidades(pdb::Query& q, int regiao) {
    auto& tr = q.GetTransaction();
    // Showing another region finds the transaction of the previous one still open; it has to end
    // before StartTransaction, and the fresh one can see cities saved since.
    if (tr.InTransaction()) tr.Commit();
    tr.StartTransaction();
    AbreCom(q, "SELECT COD_REGIAO, COD_MUNICIPIO, DESCRICAO FROM REGIAO_CIDADES WHERE COD_REGIAO = :R "
               "ORDER BY DESCRICAO",
               {{"R", regiao}});
}

// MATCHING on the pair turns a repeated municipality into an update, so the last description given
// wins.
void AdicionaCidade(pdb::Database& db, int regiao, int municipio, const std::string& descricao) {
    Executa(db, "UPDATE OR INSERT INTO REGIAO_CIDADES (COD_REGIAO, COD_MUNICIPIO, DESCRICAO) VALUES (:R, :M, :D) "
                "MATCHING (COD_REGIAO, COD_MUNICIPIO)",
            {{"R", regiao}, {"M", municipio}, {"D", descricao}});
}

void ExcluiCidade(pdb::Database& db, int regiao, int municipio) {
    Executa(db, "DELETE FROM REGIAO_CIDADES WHERE COD_REGIAO = :R AND COD_MUNICIPIO = :M", {{"R", regiao}, {"M", municipio}});
}

}  // namespace backoffice::sales
