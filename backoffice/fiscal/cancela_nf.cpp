#include "backoffice/fiscal/cancela_nf.h"

#include <backoffice/base/liga.h>
#include <common/cancela_nota.h>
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
        const common::RegistrosCancelados c = common::CancelaRegistrosDaNota(t, n.codNf, arquivoLog, origem);
        if (!c.marcada) throw ErroCancelamentoNF(kMsgNFNaoEncontrada);
        r.receberExcluidas = c.receberExcluidas;
        r.cartaoExcluidas = c.cartaoExcluidas;
        r.recebidasMantidas = c.recebidasMantidas;
        r.livroSaidas = c.livroSaidas;
        r.livroEntradas = c.livroEntradas;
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
