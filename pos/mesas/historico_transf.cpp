/*
 * Reads back the transfers logged in TRANSFERENCIA_ITENS and writes nothing. Transferencias folds
 * the log's rows, one per moved item, into one line per group of moves; the codigoDestino of such
 * a line is what ItensTransferidos takes to show the items that entered that account. Both queries
 * are tied to the company in ctx_, and both fill their vector inside the callback that Linhas runs
 * for the rows.
 */
#include "pos/mesas/historico_transf.h"
#include "pos/mesas/sql.h"

#include <platform/db/database.h>
#include <platform/db/lookup.h>
#include <platform/db/query.h>
#include <platform/db/transaction.h>
#include <platform/util/text.h>

#include <cmath>

namespace pos::mesas {

using namespace sql;

namespace {

}  // namespace

// The GROUP BY turns the item rows of a move into one line: three items moved on one day by one
// user, at one register, from table 5 to the same account of table 8 give a single line.
// MIN(T.HORA) then sorts the lines of a day and origin by their first item.
std::vector<TServicoHistoricoTransf::LinhaTransferencia> TServicoHistoricoTransf::Transferencias(TDateTime de, TDateTime ate) {
    std::vector<LinhaTransferencia> r;
    // The period is bound as whole days, so an hour inside de or ate does not cut off moves of the
    // first or last day.
    Linhas(db_,
       "SELECT T.DATA, T.CONTA_ORIGEM, T.CONTA_DESTINO, T.CODIGO_DESTINO, T.TIPO_TRANSF, MO.DESCRICAO AS MESA_ORIGEM, "
       "MD.DESCRICAO AS MESA_DESTINO, CLO.NOME_CLI AS CLIENTE_ORIGEM, CLD.NOME_CLI AS CLIENTE_DESTINO, CX.DESC_CAI, U.NOME_USU "
       "FROM TRANSFERENCIA_ITENS T "
       "LEFT JOIN MESAS_ADICIONAIS MO ON MO.COD = T.CONTA_ORIGEM AND MO.COD_EMP = T.COD_EMP "
       "LEFT JOIN MESAS_ADICIONAIS MD ON MD.COD = T.CONTA_DESTINO AND MD.COD_EMP = T.COD_EMP "
       "LEFT JOIN CONTA_CLIENTE CO ON CO.CODIGO = T.CODIGO_ORIGEM LEFT JOIN CLIENTE CLO ON CLO.COD_CLI = CO.COD_CLI "
       "LEFT JOIN CONTA_CLIENTE CD ON CD.CODIGO = T.CODIGO_DESTINO LEFT JOIN CLIENTE CLD ON CLD.COD_CLI = CD.COD_CLI "
       "LEFT JOIN CAIXA CX ON CX.COD_CAI = T.COD_CAI LEFT JOIN USUARIO U ON U.COD_USU = T.USU_TRANSF "
       "WHERE T.COD_EMP = :EMP AND T.DATA BETWEEN :DATAINI AND :DATAFIM "
       "GROUP BY T.CONTA_ORIGEM, T.CONTA_DESTINO, T.DATA, T.TIPO_TRANSF, CLO.NOME_CLI, CLD.NOME_CLI, T.CODIGO_DESTINO, "
       "CX.DESC_CAI, U.NOME_USU, MO.DESCRICAO, MD.DESCRICAO "
       "ORDER BY T.DATA, T.CONTA_ORIGEM, MIN(T.HORA)",
       {{"EMP", ctx_.CodEmp}, {"DATAINI", db::Value::Date(std::floor(de))}, {"DATAFIM", db::Value::Date(std::floor(ate))}},
       [&](db::Query& q) {
           LinhaTransferencia l;
           l.data = q.FieldByName("DATA").AsDateTime();
           l.contaOrigem = In(q, "CONTA_ORIGEM");
           l.contaDestino = In(q, "CONTA_DESTINO");
           l.codigoDestino = In(q, "CODIGO_DESTINO");
           l.tipo = Tx(q, "TIPO_TRANSF");
           l.mesaOrigem = Tx(q, "MESA_ORIGEM");
           l.mesaDestino = Tx(q, "MESA_DESTINO");
           l.clienteOrigem = Tx(q, "CLIENTE_ORIGEM");
           l.clienteDestino = Tx(q, "CLIENTE_DESTINO");
           l.caixa = Tx(q, "DESC_CAI");
           l.usuario = Tx(q, "NOME_USU");
           r.push_back(std::move(l));
       });
    return r;
}

// Selects by destination account, not by move: items that came in over several transfers and from
// several tables arrive in one list. ORDEM is the number the item had on its origin, so it can
// repeat here; DATA and HORA then settle the order.
std::vector<TServicoHistoricoTransf::ItemTransferido> TServicoHistoricoTransf::ItensTransferidos(int codigoDestino) {
    std::vector<ItemTransferido> r;
    Linhas(db_,
       "SELECT T.ORDEM, T.COD_PRO, P.DESC_CUPOM, T.VALOR, T.QUANTIDADE, T.CANCELADO FROM TRANSFERENCIA_ITENS T "
       "LEFT JOIN PRODUTO P ON P.COD_PRO = T.COD_PRO WHERE T.CODIGO_DESTINO = :COD AND T.COD_EMP = :EMP ORDER BY T.ORDEM, T.DATA, T.HORA",
       {{"COD", codigoDestino}, {"EMP", ctx_.CodEmp}}, [&](db::Query& q) {
           ItemTransferido i;
           i.ordem = In(q, "ORDEM");
           i.codPro = In(q, "COD_PRO");
           i.descricao = Tx(q, "DESC_CUPOM");
           i.valor = Cu(q, "VALOR");
           i.quantidade = Cu(q, "QUANTIDADE");
           i.cancelado = In(q, "CANCELADO") == 1;
           r.push_back(std::move(i));
       });
    return r;
}

}  // namespace pos::mesas
