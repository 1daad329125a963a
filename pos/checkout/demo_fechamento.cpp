/*
 * Fills the payment forms and their register indexes from one fixed list, for register 1 of
 * company 1. Each entry writes its form row and then the index row with the same code, through one
 * reused query. Both tables share a single transaction, committed after the last entry.
 */
#include "pos/checkout/demo_fechamento.h"

#include <platform/db/query.h>
#include <platform/db/transaction.h>

#include <string>

namespace pos::checkout {

namespace {

// The rows of kFormas are filled by position, so the field order must match them; tef, gaveta and
// desconto go to USA_TEF, ABRE_GAVETA and CONCEDER_DESCONTO.
struct Forma {
    int codigo;
    const char *descricao, *tipo, *tef, *gaveta, *desconto;
};

// Merged rows, so a station that has its own forms keeps them.
const Forma kFormas[] = {
    {1, "DINHEIRO", "DN", "N", "S", "S"},
    {2, "CARTAO CREDITO", "CA", "N", "N", "S"},
    {3, "CARTAO DEBITO", "CA", "N", "N", "S"},
    {4, "PIX", "PI", "N", "N", "S"},
    {5, "CHEQUE", "CH", "N", "S", "S"},
    {6, "CONSULTA CHEQUE", "CC", "S", "N", "S"},
    {7, "A PRAZO", "PR", "N", "N", "N"},
    {8, "BOLETO", "BO", "N", "N", "N"},
    {9, "TICKET", "TI", "N", "N", "S"},
    {10, "CONVENIO", "CV", "N", "N", "S"},
    {11, "CARTAO TEF", "CA", "S", "N", "S"},
    {12, "CARTAO TEF DEBITO", "CA", "S", "N", "S"},
    {20, "TROCO", "TR", "N", "N", "N"},
    {21, "CONTRA VALE", "TV", "N", "N", "N"},
};

}  // namespace

void GravaDadosDemoFechamento(platform::db::Database& db) {
    platform::db::TransactionScope scope(db.DefaultTransaction());
    platform::db::Query q(db);
    for (const Forma& f : kFormas) {
        // MATCHING on the code makes a second run update the same rows instead of adding
        // duplicates.
        q.SetSQL("UPDATE OR INSERT INTO FORMAS_PAGAMENTO (CODIGO, DESCRICAO, TIPO, USA_TEF, ABRE_GAVETA, "
                 "CONCEDER_DESCONTO, USAR_PAF_ECF) VALUES (:C, :D, :T, :TEF, :G, :DESC, 'S') MATCHING (CODIGO)");
        q.ParamByName("C").SetAsInteger(f.codigo);
        q.ParamByName("D").SetAsString(f.descricao);
        q.ParamByName("T").SetAsString(f.tipo);
        q.ParamByName("TEF").SetAsString(f.tef);
        q.ParamByName("G").SetAsString(f.gaveta);
        q.ParamByName("DESC").SetAsString(f.desconto);
        q.ExecSQL();
        // One-digit codes get a leading zero: 7 becomes "07", while 11 stays "11".
        const std::string indice = (f.codigo < 10 ? "0" : "") + std::to_string(f.codigo);
        q.SetSQL("UPDATE OR INSERT INTO INDICE_FORMA_PAGAMENTO (COD_CAIXA, COD_EMP, COD_FORMA, INDICE, DESCRICAO_ECF) "
                 "VALUES (1, 1, :C, :I, :D) MATCHING (COD_CAIXA, COD_EMP, COD_FORMA)");
        q.ParamByName("C").SetAsInteger(f.codigo);
        q.ParamByName("I").SetAsString(indice);
        q.ParamByName("D").SetAsString(f.descricao);
        q.ExecSQL();
    }
    // An exception in the loop skips this commit and reaches the caller, since nothing here
    // catches it.
    scope.Commit();
}

}  // namespace pos::checkout
