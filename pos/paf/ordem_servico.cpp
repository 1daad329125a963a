#include "pos/paf/ordem_servico.h"

#include <platform/db/query.h>
#include <platform/db/transaction.h>

#include <vector>

namespace pos::paf {

using platform::db::Query;
using platform::db::TransactionScope;

std::string JuntaOrdemServico(TDM& dm, int codigo, std::int64_t sequenciaOutra) {
    try {
        TransactionScope scope(dm.IBTransaction());
        Query q(dm.IBDatabaseServer());
        q.SetSQL("SELECT CODIGO FROM ORDEM_SERVICO WHERE SEQUENCIA_DAV = :SEQ AND DATA_FECHAMENTO IS NULL AND "
                 "COALESCE(FLAG_TRANSFERIDA, 0) = 0 AND COD_EMP = :EMP AND CODIGO <> :COD");
        q.ParamByName("SEQ").SetAsInt64(sequenciaOutra);
        q.ParamByName("EMP").SetAsInteger(dm.sessao.CodEmp);
        q.ParamByName("COD").SetAsInteger(codigo);
        q.Open();
        const int outra = q.Eof() ? 0 : q.FieldByName("CODIGO").AsInteger();
        q.Close();
        if (outra < 1) return "OS não encontrada";

        q.SetSQL("SELECT COALESCE(MAX(ORDEM), 0) FROM ITENS_ORDEM_SERVICO WHERE CODIGO = :C");
        q.ParamByName("C").SetAsInteger(codigo);
        q.Open();
        int proxima = q.Fields(0).AsInteger() + 1;
        q.Close();
        q.SetSQL("INSERT INTO ITENS_ORDEM_SERVICO (CODIGO, ORDEM, COD_PRO, DESCONTO, COD_EMP, COD_VEND, QUANT, VALOR, "
                 "PRODUTO_PROMOCAO, CANCELADO) SELECT :DESTINO, :ORDEM, COD_PRO, DESCONTO, :EMP, COD_VEND, QUANT, "
                 "VALOR, PRODUTO_PROMOCAO, CANCELADO FROM ITENS_ORDEM_SERVICO WHERE CODIGO = :OUTRA AND ORDEM = :O");
        Query linhas(dm.IBDatabaseServer());
        linhas.SetSQL("SELECT ORDEM FROM ITENS_ORDEM_SERVICO WHERE CODIGO = :C ORDER BY ORDEM");
        linhas.ParamByName("C").SetAsInteger(outra);
        linhas.Open();
        std::vector<int> ordens;
        for (; !linhas.Eof(); linhas.Next()) ordens.push_back(linhas.FieldByName("ORDEM").AsInteger());
        linhas.Close();
        for (int o : ordens) {
            q.ParamByName("DESTINO").SetAsInteger(codigo);
            q.ParamByName("ORDEM").SetAsInteger(proxima++);
            q.ParamByName("EMP").SetAsInteger(dm.sessao.CodEmp);
            q.ParamByName("OUTRA").SetAsInteger(outra);
            q.ParamByName("O").SetAsInteger(o);
            q.ExecSQL();
        }
        // The other order's history, then its own number.
        q.SetSQL("INSERT INTO ORDEM_SERVICO_ANTERIOR (CODIGO, SEQUENCIA_DAV) SELECT :DESTINO, A.SEQUENCIA_DAV FROM "
                 "ORDEM_SERVICO_ANTERIOR A WHERE A.CODIGO = :OUTRA AND NOT EXISTS (SELECT 1 FROM "
                 "ORDEM_SERVICO_ANTERIOR B WHERE B.CODIGO = :DESTINO2 AND B.SEQUENCIA_DAV = A.SEQUENCIA_DAV)");
        q.ParamByName("DESTINO").SetAsInteger(codigo);
        q.ParamByName("OUTRA").SetAsInteger(outra);
        q.ParamByName("DESTINO2").SetAsInteger(codigo);
        q.ExecSQL();
        q.SetSQL("UPDATE OR INSERT INTO ORDEM_SERVICO_ANTERIOR (CODIGO, SEQUENCIA_DAV) VALUES (:COD, :SEQ) MATCHING "
                 "(CODIGO, SEQUENCIA_DAV)");
        q.ParamByName("COD").SetAsInteger(codigo);
        q.ParamByName("SEQ").SetAsInt64(sequenciaOutra);
        q.ExecSQL();
        q.SetSQL("UPDATE ORDEM_SERVICO SET FLAG_TRANSFERIDA = 1 WHERE CODIGO = :COD");
        q.ParamByName("COD").SetAsInteger(outra);
        q.ExecSQL();
        scope.Commit();
    } catch (const std::exception&) {
        return "Erro ao juntar a OS";
    }
    return "";
}

}  // namespace pos::paf
