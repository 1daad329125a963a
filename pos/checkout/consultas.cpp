/*
 * Searches customers, lists payment forms with their price tables, and totals and prints the
 * payment means by day. Pesquisa turns Tag into a credit filter, builds one SQL text with the
 * typed value as a parameter and leaves the rows in Linhas; PodeEscolher then judges a single row
 * by the flag read there. Pesquisa, FormasTabelaPreco and ImprimeMeiosPagamento catch exceptions,
 * show a message through Aviso when it is set and return false, while TotaisMeiosPagamento lets
 * them pass to its caller.
 */
#include "pos/checkout/consultas.h"

#include "pos/sale/venda.h"
#include "pos/core/consulta.h"

#include <platform/db/query.h>
#include <platform/db/transaction.h>
#include <platform/sys/datetime.h>
#include <platform/sys/format.h>
#include <platform/util/text.h>

namespace pos::checkout {

// An empty list and nullopt differ: the empty list puts no restriction on the credit kind, while
// nullopt makes Pesquisa return false before any query. A new Tag needs a case here before it can
// search.
std::optional<std::vector<std::string>> TiposCreditoConsulta(int tag) {
    switch (tag) {
    case 0: return std::vector<std::string>{"PR", "PC", "DN"};
    case 3:
    case 4:
    case 5: return std::vector<std::string>{"CH", "PC"};
    case 1:
    case 6:
    case 7:
    case 8:
    case 9:
    case 140: return std::vector<std::string>{};
    default: return std::nullopt;
    }
}

bool TConsCli::Pesquisa(const std::string& combo, const std::string& texto) {
    const auto tipos = TiposCreditoConsulta(Tag);
    if (!tipos) return false;
    const std::string t = util::Trim(texto);
    std::string filtro, ordem;
    // A blank code adds no filter, so every active customer of the allowed credit kinds is listed.
    if (combo == "Código") {
        if (!t.empty()) filtro = " AND C.COD_CLI = :TEXTO";
        ordem = " ORDER BY C.COD_CLI";
    } else if (combo == "CPF/CNPJ") {
        // Refused before Linhas is cleared, so the rows of the previous search stay in place.
        if (t.empty()) {
            if (dm_.Aviso) dm_.Aviso("Digite o CNPJ/CPF", "MVPDV - Aviso", "INFO");
            return false;
        }
        filtro = " AND C.CNPJ_CLI = :TEXTO";
    } else {
        filtro = " AND C.NOME_CLI STARTING WITH :TEXTO";
        ordem = " ORDER BY C.NOME_CLI";
    }
    std::string credito;
    // Tag 3 gives " AND C.TIPO_CREDITO_CLI IN ('CH', 'PC')"; an empty list adds no condition. Only
    // the fixed kinds from TiposCreditoConsulta are joined into the SQL, not the typed text.
    for (const std::string& k : *tipos) credito += (credito.empty() ? "'" : ", '") + k + "'";
    if (!credito.empty()) credito = " AND C.TIPO_CREDITO_CLI IN (" + credito + ")";
    Linhas.clear();
    try {
        TransactionScope scope(dm_.IBTransaction());
        Query q(dm_.IBDatabaseServer());
        q.SetSQL("SELECT C.BLOQUEADO_CLI, C.NOME_CLI, C.CNPJ_CLI, C.ENDRES_CLI, C.BAIRES_CLI, C.COD_CON, C.TELRES_CLI, "
                 "V.NOME_CON, C.COD_CLI, C.OBS_VENDA, C.LIMITE_CLI, C.TIPO_CREDITO_CLI, C.ATIVO_CLI, C.DOC_CLI, "
                 "C.LIMITE_CHEQUE FROM CLIENTE C LEFT JOIN CONVENIO V ON V.COD_CON = C.COD_CON WHERE C.ATIVO_CLI = 'S'" +
                 credito + filtro + ordem);
        // TEXTO exists in the SQL only when a filter was added, so it is bound under the same
        // condition.
        if (!filtro.empty()) {
            // A code that is not a whole number is looked up as -1 instead of raising an error.
            if (combo == "Código") q.ParamByName("TEXTO").SetAsInteger(sys::StrToIntDef(t, -1));
            else q.ParamByName("TEXTO").SetAsString(t);
        }
        q.Open();
        for (; !q.Eof(); q.Next()) {
            TClienteConsulta c;
            c.Bloqueado = util::Trim(q.FieldByName("BLOQUEADO_CLI").AsString()) == "S";
            c.NOME_CLI = q.FieldByName("NOME_CLI").AsString();
            c.CNPJ_CLI = q.FieldByName("CNPJ_CLI").AsString();
            c.ENDRES_CLI = q.FieldByName("ENDRES_CLI").AsString();
            c.BAIRES_CLI = q.FieldByName("BAIRES_CLI").AsString();
            c.NOME_CON = q.FieldByName("NOME_CON").AsString();
            c.COD_CLI = q.FieldByName("COD_CLI").AsInteger();
            c.OBS_VENDA = q.FieldByName("OBS_VENDA").AsString();
            c.LIMITE_CLI = q.FieldByName("LIMITE_CLI").AsCurrency();
            c.TIPO_CREDITO_CLI = util::Trim(q.FieldByName("TIPO_CREDITO_CLI").AsString());
            c.DOC_CLI = q.FieldByName("DOC_CLI").AsString();
            c.LIMITE_CHEQUE = q.FieldByName("LIMITE_CHEQUE").AsCurrency();
            Linhas.push_back(c);
        }
        q.Close();
        scope.Commit();
    } catch (const std::exception& e) {
        // Rows read before the failure remain in Linhas, so a false result says nothing about its
        // content.
        if (dm_.Aviso) dm_.Aviso(e.what(), "MVPDV - Erro", "ERRO");
        return false;
    }
    return true;
}

bool TConsCli::PodeEscolher(const TClienteConsulta& c) {
    if (!c.Bloqueado) return true;
    if (dm_.Aviso) dm_.Aviso("Cliente Bloqueado \nVerifique com a Gerência", "MVPDV - Aviso", "INFO");
    return false;
}

bool FormasTabelaPreco(ContextoJanelas& dm, std::vector<TFormaTabela>& formas) {
    formas.clear();
    try {
        TransactionScope scope(dm.IBTransaction());
        Query q(dm.IBDatabaseServer());
        q.SetSQL("SELECT CODIGO, DESCRICAO, TABELA_PRECO FROM FORMAS_PAGAMENTO WHERE TIPO <> 'TR' AND TIPO <> 'TV' "
                 "ORDER BY CODIGO");
        q.Open();
        for (; !q.Eof(); q.Next()) {
            TFormaTabela f;
            // Fields are read by position, so the SELECT list must keep its order.
            f.CODIGO = q.Fields(0).AsInteger();
            f.DESCRICAO = q.Fields(1).AsString();
            // NULL counts as table 0 and gets the "A VISTA" label; values other than 0 and 1 get
            // an empty one.
            f.TABELA_PRECO = q.Fields(2).IsNull() ? 0 : q.Fields(2).AsInteger();
            f.CALC_TABELA = f.TABELA_PRECO == 0 ? "TABELA - A VISTA" : f.TABELA_PRECO == 1 ? "TABELA - A PRAZO" : "";
            formas.push_back(f);
        }
        q.Close();
        scope.Commit();
        return true;
    } catch (const std::exception&) {
        if (dm.Aviso) dm.Aviso("Erro ao buscar as formas de pagamento", "MVPDV - Erro", "ERRO");
        return false;
    }
}

bool EscolheTabelaPreco(ContextoJanelas& dm, const TFormaTabela& forma) {
    // The table goes to the data module and the form to the current sale; both are set whatever
    // the result.
    dm.TabelaPrecoPrazo = forma.TABELA_PRECO;
    Venda().CodFormaPagamento = forma.CODIGO;
    return forma.TABELA_PRECO == 1;
}

// The means this station's printer took: each company numbers its own
// registers, so the register alone would take another company's.
void TotaisMeiosPagamento(ContextoJanelas& dm, sys::TDateTime inicio, sys::TDateTime fim,
                          devices::ecf::TOrviECFFormasPagamento& lista) {
    // Payments of 10.00 and 5.00 with the same date, means and document type come back as one row
    // of 15.00. The list is not cleared first, so rows are added to what it already holds.
    for (const auto& m : db::QueryRows(db::Scoped{dm.IBTransaction()},
                                       "SELECT DATA, MEIO_PAGAMENTO, TIPO_DOCUMENTO, SUM(VALOR_PAGO) FROM MEIOS_PAGAMENTOS_ECF WHERE DATA "
                                       "BETWEEN :INICIO AND :FIM AND COD_EMP = :CODEMP AND COD_CAI = :CODCAI "
                                       "GROUP BY DATA, MEIO_PAGAMENTO, TIPO_DOCUMENTO ORDER BY DATA, MEIO_PAGAMENTO, "
                                       "TIPO_DOCUMENTO",
                                       {{"INICIO", db::Value::Date(inicio)}, {"FIM", db::Value::Date(fim)},
                                        {"CODEMP", dm.sessao.CodEmp}, {"CODCAI", dm.sessao.CodCaixa}})) {
        auto* f = lista.New();
        f->Data = m.At(0).AsDateTime();
        f->Descricao = m.At(1).AsString();
        f->TipoDoc = m.At(2).AsString();
        f->Total = m.At(3).AsFloat();
    }
}

bool ImprimeMeiosPagamento(ContextoJanelas& dm, TFiscalECF& ecf, sys::TDateTime inicio, sys::TDateTime fim) {
    // Without a printer the result is false with no message, and the query does not run.
    if (ecf.SemImpressora()) return false;
    try {
        devices::ecf::TOrviECFFormasPagamento lista;
        // The totals are read in full before the printer is called, so a failed query prints
        // nothing.
        TotaisMeiosPagamento(dm, inicio, fim, lista);
        ecf.ECF().PafMF_RelMeiosPagamento(lista, "PERIODO DE " + sys::FormatDateTime("dd/mm/yyyy", inicio) + " A " +
                                                     sys::FormatDateTime("dd/mm/yyyy", fim));
        return true;
    } catch (const std::exception& e) {
        if (dm.Aviso) dm.Aviso(e.what(), "MVPDV - Erro", "ERRO");
        return false;
    }
}

}  // namespace pos::checkout
