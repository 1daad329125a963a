/*
 * Builds and runs the sales search: the kind in the filter picks the WHERE clause, the company
 * limit and the order, and the parameters are then bound by that same kind before the query opens.
 * The caller is expected to ask first whether the kind's key is filled in, because an empty number
 * would go on to the integer conversion. Two further checks tell why a sale cannot be reopened;
 * they answer with the message to show, or with an empty string when nothing stands in the way.
 */
#include "backoffice/sales/cons_vendas.h"

#include "backoffice/base/empresas_usuario.h"
#include "backoffice/sales/nomes.h"

#include <platform/db/lookup.h>
#include <platform/db/transaction.h>
#include <platform/sys/error.h>
#include <platform/sys/format.h>
#include <platform/util/text.h>

#include <cmath>

namespace backoffice::sales {

namespace {

// The trailing space matters, since the WHERE of the chosen kind is appended straight after it.
constexpr const char* kConsVendas =
    "SELECT V.*, C.NOME_CLI, T.NOME_TPV, CV.NOME_CON, U.NOME_USU, VD.NOME_VEND, "
    "CAST(V.DATA_HORA_VEN AS TIME) AS HORA FROM VENDAS V INNER JOIN CLIENTE C ON C.COD_CLI = V.COD_CLI "
    "INNER JOIN TIPO_VENDA T ON T.COD_TPV = V.COD_TPV INNER JOIN CONVENIO CV ON CV.COD_CON = C.COD_CON "
    "INNER JOIN USUARIO U ON U.COD_USU = V.COD_USU INNER JOIN VENDEDOR VD ON VD.COD_VEND = V.COD_VEND ";

}  // namespace

std::string ConsVendasSemChave(const FiltroConsVendas& f) {
    const bool vazio = Trim(f.numero).empty();
    switch (f.modo) {
        case ModoConsVendas::Codigo: return vazio ? "Digite o código da Venda" : "";
        case ModoConsVendas::Cliente: return Trim(f.codCli).empty() ? "Digite o Código do Cliente" : "";
        case ModoConsVendas::Coo: return vazio ? "Digite o COO do Cupom" : "";
        case ModoConsVendas::Ccf: return vazio ? "Digite o CCF do Cupom" : "";
        case ModoConsVendas::NotaFiscal: return vazio ? "Digite o Número da Nota Fiscal" : "";
        case ModoConsVendas::Data: return "";
    }
    return "";
}

void AbreConsVendas(db::Query& q, const FiltroConsVendas& f) {
    std::string sql = kConsVendas;
    // This flag decides both the company condition in the SQL and, further down, which parameter
    // is bound (EMP or the user's). Both places must go on testing the same flag, or a parameter
    // would be set that the statement does not have.
    const bool empresa = f.modo != ModoConsVendas::Codigo && !f.todasEmpresas;
    const bool periodo = f.modo == ModoConsVendas::Data || f.modo == ModoConsVendas::Cliente;
    switch (f.modo) {
        case ModoConsVendas::Codigo: sql += "WHERE V.COD_VEN = :NUMERO"; break;
        case ModoConsVendas::Data: sql += "WHERE V.DATA_VEN BETWEEN :INI AND :FIM"; break;
        case ModoConsVendas::Cliente: sql += "WHERE V.DATA_VEN BETWEEN :INI AND :FIM AND V.COD_CLI = :CLI"; break;
        case ModoConsVendas::Coo: sql += "WHERE V.CUPOM_FISCAL_VEN = :NUMERO"; break;
        case ModoConsVendas::Ccf: sql += "WHERE V.R04_CCF = :CCF"; break;
        case ModoConsVendas::NotaFiscal: sql += "WHERE V.NUMERO_NOTA_FISCAL = :NUMERO"; break;
    }
    // The period by date opens on its last sale: fetched latest first down the
    // date index, only the page shown is read before the grid shows it, the rest
    // as it scrolls back. The company (one per order) is filtered as the index is
    // walked: matched through an index it would have every sale of the company
    // read first.
    const bool doFim = f.modo == ModoConsVendas::Data;
    if (empresa) sql += doFim ? " AND V.COD_EMP + 0 = :EMP" : " AND V.COD_EMP = :EMP";
    else sql += " AND " + EmpresasDoUsuario(doFim ? "V.COD_EMP + 0" : "V.COD_EMP");
    if (doFim) sql += empresa ? " ORDER BY V.DATA_VEN DESC, V.COD_EMP DESC, V.COD_VEN DESC"
                              : " ORDER BY V.DATA_VEN DESC, V.COD_VEN DESC";
    else if (periodo) sql += " ORDER BY V.DATA_VEN, V.COD_VEN";
    q.Close();
    q.SetFromEnd(doFim);
    // The same kind of search again runs the statement already prepared.
    if (q.SQL() != sql || !q.Prepared()) q.SetSQL(sql);
    const std::string numero = Trim(f.numero);
    switch (f.modo) {
        case ModoConsVendas::Codigo:
        case ModoConsVendas::Coo:
        case ModoConsVendas::NotaFiscal: q.ParamByName("NUMERO").SetAsInteger(sys::StrToInt(numero)); break;
        case ModoConsVendas::Ccf: q.ParamByName("CCF").SetAsInteger(sys::StrToInt(numero)); break;
        // The fall through is wanted: the customer search has INI and FIM in its SQL as well, so
        // it binds CLI and then the two dates.
        case ModoConsVendas::Cliente: q.ParamByName("CLI").SetAsInteger(sys::StrToInt(Trim(f.codCli))); [[fallthrough]];
        case ModoConsVendas::Data:
            q.ParamByName("INI").SetAsDate(f.inicio);
            q.ParamByName("FIM").SetAsDate(f.fim);
            break;
    }
    if (empresa) q.ParamByName("EMP").SetAsInteger(f.codEmp);
    else q.ParamByName(kParamUsuarioEmpresas).SetAsInteger(f.codUsu);
    q.Open();
    if (doFim) q.Last();
}

// The coupon is tested first, so a sale with both documents gives the coupon message unless
// excluirVendas is set. With coo 120, codNf 7 and excluirVendas true, the first test lets it pass
// and the second still returns kVendaComNota. Values of zero or less count as no document.
std::string RecusaAlterarVenda(int coo, int codNf, int numeroNf, bool excluirVendas) {
    if (coo >= 1 && !excluirVendas) return kVendaComCupom;
    if (codNf >= 1 || numeroNf >= 1) return kVendaComNota;
    return "";
}

std::string VendaDeOutraEmpresa(int codEmp, int codEmpVenda) {
    if (codEmp == codEmpVenda) return "";
    return "Você está logado na empresa " + std::to_string(codEmp) + "\rEsta Venda pertence à empresa " +
           std::to_string(codEmpVenda);
}

}  // namespace backoffice::sales
