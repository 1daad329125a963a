#include "common/cancela_nota.h"

#include <platform/db/lookup.h>
#include <platform/db/query.h>
#include <platform/sys/log.h>
#include <platform/util/text.h>

namespace common {

namespace db = platform::db;
using platform::util::Trim;

namespace {

int Executa(db::Transaction& t, const std::string& sql, int codigo) {
    return static_cast<int>(db::Execute(t, sql, {{"COD", codigo}}));
}

// The rows a delete is about to remove, one log line each, then the delete.
int ExcluiRegistrando(db::Transaction& t, const std::string& log, const std::string& origem, const char* tabela,
                      const char* coluna, int codigo) {
    db::Query q(t.Owner(), t);
    q.SetSQL(std::string("SELECT * FROM ") + tabela + " WHERE " + coluna + " = :COD");
    q.ParamByName("COD").SetAsInteger(codigo);
    q.Open();
    for (; !q.Eof(); q.Next()) {
        std::string linha = origem + ": excluindo " + tabela + ":";
        for (std::size_t i = 0; i < q.FieldCount(); ++i) {
            auto& f = q.Fields(i);
            linha += " " + f.FieldName() + "=" + (f.IsNull() ? std::string("<null>") : Trim(f.AsString()));
        }
        platform::sys::AppendLog(log, linha);
    }
    q.Close();
    return Executa(t, std::string("DELETE FROM ") + tabela + " WHERE " + coluna + " = :COD", codigo);
}

}  // namespace

RegistrosCancelados CancelaRegistrosDaNota(db::Transaction& t, int codNf, const std::string& arquivoLog,
                                           const std::string& origem) {
    RegistrosCancelados r;
    if (Executa(t,
                "UPDATE NOTA_FISCAL SET CANCELADA_NF = 'S' WHERE COD_NF = :COD AND COALESCE(CANCELADA_NF, 'N') = 'N'"
                " AND (PROTOCOLO_NFE IS NULL OR TRIM(PROTOCOLO_NFE) = '' OR STATUS_CANCELADO = 'S')",
                codNf) != 1)
        return r;
    r.marcada = true;
    const auto n = db::QueryRow(t, "SELECT COD_VENDA, CODIGO_OUTRA_ENTRADA, CODIGO_OUTRA_SAIDA FROM NOTA_FISCAL WHERE COD_NF = :COD",
                                {{"COD", codNf}});
    const int codVenda = (*n)["COD_VENDA"].AsInteger();
    const int codOutraEntrada = (*n)["CODIGO_OUTRA_ENTRADA"].AsInteger();
    const int codOutraSaida = (*n)["CODIGO_OUTRA_SAIDA"].AsInteger();
    if (codVenda > 0) {
        Executa(t, "UPDATE VENDAS SET CANCELADA_VEN = 1  WHERE COD_VEN = :COD", codVenda);
        Executa(t, "UPDATE ITENS_VENDA SET VENDA_CANCELADA = 1  WHERE COD_VEN = :COD", codVenda);
        r.receberExcluidas = ExcluiRegistrando(t, arquivoLog, origem, "CONTAS_RECEBER", "COD_VENDA", codVenda);
        r.cartaoExcluidas = ExcluiRegistrando(t, arquivoLog, origem, "CONTAS_RECEBER_ADM_CARTAO", "COD_VEN", codVenda);
    }
    // The note's own receivables (its billing) go with it: a cancelled note leaves nothing owed.
    r.receberExcluidas += ExcluiRegistrando(t, arquivoLog, origem, "CONTAS_RECEBER", "COD_NF", codNf);
    if (codOutraEntrada > 0) {
        Executa(t, "UPDATE OUTRAS_ENTRADAS SET CANCELADA = 1  WHERE COD_OUTRA = :COD", codOutraEntrada);
        Executa(t, "UPDATE ITENS_OUTRAS_ENTRADAS SET CANCELADO = 1  WHERE COD_OUTRA = :COD", codOutraEntrada);
    }
    if (codOutraSaida > 0) {
        Executa(t, "UPDATE OUTRAS_SAIDAS SET CANCELADA = 1  WHERE COD_OUTRA = :COD", codOutraSaida);
        Executa(t, "UPDATE ITENS_OUTRAS_SAIDAS SET CANCELADO = 1  WHERE COD_OUTRA = :COD", codOutraSaida);
    }
    r.livroSaidas = Executa(t, "UPDATE REGISTRO_LIVRO_SAIDAS SET SITUACAO = 'S' WHERE CODIGO_SAIDA = :COD", codNf);
    r.livroEntradas = Executa(t, "UPDATE REGISTRO_LIVRO_ENTRADAS SET SITUACAO = 'S' WHERE CODIGO_NOTA_FISCAL = :COD", codNf);
    return r;
}

}  // namespace common
