/*
 * Keeps the queued label lines in the ETIQUETA table and reads them back with their product data.
 * Add stamps a line with this station's name and Clear deletes by that same name, while Rows and
 * Delete do not look at the station. Nothing is cached between calls, so a caller has to run Rows
 * again to see a change.
 */
#include "backoffice/products/labels/queue.h"

#include "common/data_helpers.h"
#include "platform/db/lookup.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"

namespace backoffice::products::labels {

using platform::db::Query;
using platform::db::Transaction;

// An empty or all-blank text returns early, as the length below needs a last non-blank position.
// For "  AB " b is 2 and that position 3, so 2 characters are taken.
std::string TiraEspacos(const std::string& s) {
    const auto b = s.find_first_not_of(' ');
    if (b == std::string::npos) return {};
    return s.substr(b, s.find_last_not_of(' ') - b + 1);
}

int LabelQueue::Add(int codPro, int quant, const std::string& descricao) {
    Transaction tr(db_);
    Query codigo(db_, tr);
    // The helper hands the callback a code, and the insert uses the same transaction as the code
    // query, so number and line belong to one unit of work.
    return common::GravaComProximoCodigo("ETIQUETA", "COD_ETQ", codigo, tr, [&](int cod) {
        Query q(db_, tr);
        q.SetSQL("INSERT INTO ETIQUETA (COD_ETQ, COD_PRO, QUANT_ETQ, DESCRICAO, ESTACAO) "
                 "VALUES (:COD, :PRO, :QUANT, :DESCR, :ESTACAO)");
        q.ParamByName("COD").SetAsInteger(cod);
        q.ParamByName("PRO").SetAsInteger(codPro);
        q.ParamByName("QUANT").SetAsInteger(quant);
        q.ParamByName("DESCR").SetAsString(TiraEspacos(descricao));
        q.ParamByName("ESTACAO").SetAsString(estacao_);
        q.ExecSQL();
    });
}

std::vector<QueueRow> LabelQueue::Rows() {
    Transaction tr(db_);
    tr.StartTransaction();
    Query q(db_, tr);
    // The inner join leaves out a line whose product row is gone, though the line stays in the
    // table. Three of the tables have a DESCRICAO, so aliases keep the label text apart from unit
    // and sector.
    q.SetSQL("SELECT E.COD_ETQ, E.COD_PRO, E.QUANT_ETQ, E.DESCRICAO, P.VALOR_PRO, P.PROMOCAO_PRO, "
             "P.REFERENCIA_PRO, P.PRECO_PRAZO_PRO, P.VALOR_ATACADO, P.COR, P.TAMANHO, "
             "U.DESCRICAO AS UNIDADE_SAIDA, S.DESCRICAO AS DESCRICAO1 FROM ETIQUETA E "
             "JOIN PRODUTO P ON P.COD_PRO = E.COD_PRO "
             "LEFT JOIN UNIDADE_MEDIDA U ON U.CODIGO = P.CODIGO_UNIDADE_SAIDA "
             "LEFT JOIN SETORES_ESTOQUE S ON S.CODIGO = P.CODIGO_SETOR_ESTOQUE "
             "ORDER BY E.COD_ETQ");
    q.Open();
    std::vector<QueueRow> rows;
    for (; !q.Eof(); q.Next()) {
        QueueRow r;
        r.COD_ETQ = q.FieldByName("COD_ETQ").AsInteger();
        r.COD_PRO = q.FieldByName("COD_PRO").AsInteger();
        r.QUANT_ETQ = q.FieldByName("QUANT_ETQ").AsInteger();
        r.DESCRICAO = q.FieldByName("DESCRICAO").AsString();
        r.VALOR_PRO = q.FieldByName("VALOR_PRO").AsCurrency();
        r.PROMOCAO_PRO = q.FieldByName("PROMOCAO_PRO").AsCurrency();
        r.REFERENCIA_PRO = q.FieldByName("REFERENCIA_PRO").AsString();
        r.PRECO_PRAZO_PRO = q.FieldByName("PRECO_PRAZO_PRO").AsCurrency();
        r.VALOR_ATACADO = q.FieldByName("VALOR_ATACADO").AsCurrency();
        r.COR = q.FieldByName("COR").AsString();
        r.TAMANHO = q.FieldByName("TAMANHO").AsString();
        r.UNIDADE_SAIDA = q.FieldByName("UNIDADE_SAIDA").AsString();
        r.DESCRICAO1 = q.FieldByName("DESCRICAO1").AsString();
        rows.push_back(std::move(r));
    }
    q.Close();
    tr.Commit();
    return rows;
}

void LabelQueue::Delete(int codEtq) {
    platform::db::Execute(db_, "DELETE FROM ETIQUETA WHERE COD_ETQ = :COD", {{"COD", codEtq}});
}

void LabelQueue::Clear() {
    platform::db::Execute(db_, "DELETE FROM ETIQUETA WHERE ESTACAO = :ESTACAO", {{"ESTACAO", estacao_}});
}

}  // namespace backoffice::products::labels
