#include "backoffice/fiscal/cancela_nf.h"

#include <backoffice/base/liga.h>
#include <common/register_forms.h>
#include <common/table_register.h>
#include <platform/db/lookup.h>
#include <platform/db/query.h>
#include <platform/db/transaction.h>
#include <platform/sys/format.h>
#include <platform/sys/log.h>
#include <platform/sys/paths.h>
#include <platform/util/text.h>

#include <cctype>
#include <climits>

namespace backoffice::fiscal {

namespace db = platform::db;
using platform::util::Trim;

namespace {

NotaParaCancelar DaLinha(const db::Row& q) {
    NotaParaCancelar n;
    n.codNf = q["COD_NF"].AsInteger();
    n.numero = q["NUMERO_NOTA_NF"].AsInteger();
    n.emissao = q["DATA_EMISSAO_NF"].AsDateTime();
    n.saida = q["DATA_SAIDA_NF"].AsDateTime();
    n.total = q["VALOR_TOTAL_NF"].AsCurrency();
    n.nome = q["RAZAO_FOR"].IsNull() ? q["NOME_CLI"].AsString() : q["RAZAO_FOR"].AsString();
    n.codVenda = q["COD_VENDA"].AsInteger();
    n.codOutraEntrada = q["CODIGO_OUTRA_ENTRADA"].AsInteger();
    n.codOutraSaida = q["CODIGO_OUTRA_SAIDA"].AsInteger();
    n.protocoloNFe = Trim(q["PROTOCOLO_NFE"].AsString());
    n.canceladaNaSefaz = Trim(q["STATUS_CANCELADO"].AsString()) == "S";
    return n;
}

constexpr const char* kSelectNota =
    "SELECT N.COD_NF, N.NUMERO_NOTA_NF, N.DATA_EMISSAO_NF, N.DATA_SAIDA_NF, N.VALOR_TOTAL_NF, N.CANCELADA_NF,"
    " C.NOME_CLI, N.COD_VENDA, N.CODIGO_OUTRA_ENTRADA, N.CODIGO_OUTRA_SAIDA, F.RAZAO_FOR, N.PROTOCOLO_NFE,"
    " N.STATUS_CANCELADO"
    " FROM NOTA_FISCAL N LEFT OUTER JOIN CLIENTE C ON (N.COD_CLI = C.COD_CLI)"
    " LEFT OUTER JOIN FORNECEDOR F ON (N.COD_FOR = F.COD_FOR)";

// Runs a statement of the cancellation with its one code; the rows it touched.
int Executa(db::Transaction& t, const std::string& sql, int codigo) {
    return static_cast<int>(db::Execute(t, sql, {{"COD", codigo}}));
}

// The rows a delete is about to remove, one log line each, then the delete.
int ExcluiRegistrando(db::Database& banco, db::Transaction& t, const std::string& log, const std::string& origem,
                      const char* tabela, const char* coluna, int codigo) {
    db::Query q(banco, t);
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

std::optional<int> NumeroDaNota(const std::string& texto) {
    const std::string t = Trim(texto);
    if (t.empty() || t.size() > 10) return std::nullopt;
    long long n = 0;
    for (char c : t) {
        if (!std::isdigit(static_cast<unsigned char>(c))) return std::nullopt;
        n = n * 10 + (c - '0');
    }
    if (n <= 0 || n > INT_MAX) return std::nullopt;
    return static_cast<int>(n);
}

std::optional<NotaParaCancelar> BuscaNotaParaCancelar(db::Database& banco, int numero, int codEmp) {
    db::Transaction t(banco, db::Isolation::ReadOnlyCommitted);
    db::TransactionScope escopo(t);
    const auto q = db::QueryRow(
        t, std::string(kSelectNota) + " WHERE N.NUMERO_NOTA_NF = :NUM AND N.COD_EMP = :CODEMP ORDER BY N.COD_NF",
        {{"NUM", numero}, {"CODEMP", codEmp}});
    std::optional<NotaParaCancelar> r;
    if (q && Trim((*q)["CANCELADA_NF"].AsString()) == "N") r = DaLinha(*q);
    escopo.Commit();
    return r;
}

CancelamentoNF CancelaNotaFiscal(db::Database& banco, int codNf, int codEmp, const std::string& arquivoLog) {
    if (!common::Acesso(kAcessoCancelamentoNF, "A")) throw ErroCancelamentoNF(common::kSemPermissao);
    CancelamentoNF r;
    db::Transaction t(banco);
    try {
        db::TransactionScope escopo(t);
        const auto lida = db::QueryRow(t, std::string(kSelectNota) + " WHERE N.COD_NF = :COD AND N.COD_EMP = :CODEMP",
                                       {{"COD", codNf}, {"CODEMP", codEmp}});
        if (!lida || Trim((*lida)["CANCELADA_NF"].AsString()) != "N") throw ErroCancelamentoNF(kMsgNFNaoEncontrada);
        const NotaParaCancelar n = DaLinha(*lida);
        if (n.AutorizadaNaSefaz()) throw ErroCancelamentoNF(kMsgNFeAutorizada + n.protocoloNFe);
        const std::string origem = "Cancelamento da NF " + std::to_string(n.numero) + " (COD_NF " +
                                   std::to_string(n.codNf) + ", empresa " + std::to_string(codEmp) + ")";
        // The mark is set only while the row is still open and unsent, and locks
        // it for the rest of the unit of work against another station.
        if (Executa(t,
                    "UPDATE NOTA_FISCAL SET CANCELADA_NF = 'S' WHERE COD_NF = :COD AND CANCELADA_NF = 'N'"
                    " AND (PROTOCOLO_NFE IS NULL OR TRIM(PROTOCOLO_NFE) = '' OR STATUS_CANCELADO = 'S')",
                    n.codNf) != 1)
            throw ErroCancelamentoNF(kMsgNFNaoEncontrada);
        if (n.codVenda > 0) {
            Executa(t, "UPDATE VENDAS SET CANCELADA_VEN = 1  WHERE COD_VEN = :COD", n.codVenda);
            Executa(t, "UPDATE ITENS_VENDA SET VENDA_CANCELADA = 1  WHERE COD_VEN = :COD", n.codVenda);
            r.receberExcluidas =
                ExcluiRegistrando(banco, t, arquivoLog, origem, "CONTAS_RECEBER", "COD_VENDA", n.codVenda);
            r.cartaoExcluidas =
                ExcluiRegistrando(banco, t, arquivoLog, origem, "CONTAS_RECEBER_ADM_CARTAO", "COD_VEN", n.codVenda);
        }
        // The note's own receivables (its billing) go with it: a cancelled note leaves nothing owed.
        r.receberExcluidas += ExcluiRegistrando(banco, t, arquivoLog, origem, "CONTAS_RECEBER", "COD_NF", n.codNf);
        if (n.codOutraEntrada > 0) {
            Executa(t, "UPDATE OUTRAS_ENTRADAS SET CANCELADA = 1  WHERE COD_OUTRA = :COD", n.codOutraEntrada);
            Executa(t, "UPDATE ITENS_OUTRAS_ENTRADAS SET CANCELADO = 1  WHERE COD_OUTRA = :COD",
                    n.codOutraEntrada);
        }
        if (n.codOutraSaida > 0) {
            Executa(t, "UPDATE OUTRAS_SAIDAS SET CANCELADA = 1  WHERE COD_OUTRA = :COD", n.codOutraSaida);
            Executa(t, "UPDATE ITENS_OUTRAS_SAIDAS SET CANCELADO = 1  WHERE COD_OUTRA = :COD", n.codOutraSaida);
        }
        r.livroSaidas =
            Executa(t, "UPDATE REGISTRO_LIVRO_SAIDAS SET SITUACAO = 'S' WHERE CODIGO_SAIDA = :COD", n.codNf);
        r.livroEntradas = Executa(
            t, "UPDATE REGISTRO_LIVRO_ENTRADAS SET SITUACAO = 'S' WHERE CODIGO_NOTA_FISCAL = :COD", n.codNf);
        escopo.Commit();
    } catch (const ErroCancelamentoNF&) {
        throw;
    } catch (const std::exception&) {
        throw ErroCancelamentoNF(kMsgErroCancelamentoNF);
    }
    return r;
}

std::string ArquivoLogCancelamento() { return platform::sys::ProgramFolder() + "logCancelamentoNF.txt"; }

}  // namespace backoffice::fiscal
