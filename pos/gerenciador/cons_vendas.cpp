/*
 * Searches the sales that have no NFC-e number and acts on the selected one: converts it, cancels
 * it or prints it. BtnOKClick fills Linhas and sets Atual, and the button handlers work on that
 * row after asking BotoesHabilitados. Conversion and a successful cancellation run the search
 * again, so the list follows the database and the selection is set anew. Cancelling also borrows
 * the sale state returned by Venda(), which must hold no open sale at that moment.
 */
#include "pos/gerenciador/cons_vendas.h"

#include "pos/contabil/contabil.h"
#include "pos/core/consulta.h"

#include "pos/sale/vendas_caixa.h"

#include <platform/db/query.h>
#include <platform/db/transaction.h>
#include <platform/util/text.h>

namespace pos::gerenciador {

// Each search kind supplies its WHERE, its order and the name of its one numeric parameter;
// `param` stays empty for "DATA", which uses only the period. An empty key returns its message
// before Linhas is touched, so the previous result stays on show.
std::string TConsVendas::BtnOKClick() {
    const std::string k = util::Trim(ComboCons == "CLIENTE" ? EdtCodCli : EdtCodigo);
    std::string where, ordem;
    std::string param;
    // Without CheckEmp the search is held to the signed-in company. The "CÓDIGO" branch does not
    // append this filter, so it finds a sale of any company.
    const std::string empresa = CheckEmp ? "" : " AND V.COD_EMP = :CODEMP";
    if (ComboCons == "CÓDIGO") {
        if (k.empty()) return "Digite o código da Venda";
        where = " WHERE V.COD_VEN = :CODVEN";
        param = "CODVEN";
    } else if (ComboCons == "DATA") {
        where = " WHERE V.DATA_VEN BETWEEN :DATAINI AND :DATAFIN" + empresa;
        ordem = " ORDER BY V.DATA_VEN, V.COD_VEN";
    } else if (ComboCons == "CLIENTE") {
        if (k.empty()) return "Digite o Código do Cliente";
        where = " WHERE V.DATA_VEN BETWEEN :DATAINI AND :DATAFIN AND V.COD_CLI = :CODCLI" + empresa;
        ordem = " ORDER BY V.DATA_VEN, V.COD_VEN";
        param = "CODCLI";
    } else if (ComboCons == "COO") {
        if (k.empty()) return "Digite o COO do Cupom";
        where = " WHERE V.CUPOM_FISCAL_VEN = :CUPOM" + empresa;
        param = "CUPOM";
    } else if (ComboCons == "CCF") {
        if (k.empty()) return "Digite o CCF do Cupom";
        where = " WHERE V.R04_CCF = :CCF" + empresa;
        param = "CCF";
    } else {
        if (k.empty()) return "Digite o Número da Nota Fiscal";
        where = " WHERE V.NUMERO_NOTA_FISCAL = :NF" + empresa;
        param = "NF";
    }
    Linhas.clear();
    Atual = 0;
    // stoi below throws on text that is no number or is too large, so such a key stops here: the
    // list is already empty and no message is given.
    if (!param.empty() && !contabil::NumeroCurto(k)) return "";
    // The agreement and the account are optional for a sale: a customer
    // without an agreement must still be listed. A coupon number is the
    // station's and each company has its own station 1: the account is the
    // one closed with it on the sale's station of the sale's company.
    TransactionScope scope(dm_.IBTransaction());
    Query q(dm_.IBDatabaseServer());
    // Each `where` begins with WHERE, which lets the NFCE_NUM condition follow with AND. FIRST 1
    // keeps the account subquery to a single row, as more than one would make the statement fail.
    q.SetSQL("SELECT V.*, C.NOME_CLI, T.NOME_TPV, VD.NOME_VEND, CAST(V.DATA_HORA_VEN AS TIME) AS HORA, CO.NOME_CON, "
             "U.NOME_USU, (SELECT FIRST 1 CC.CODIGO FROM CONTA_CLIENTE CC WHERE CC.COO_VENDA = V.CUPOM_FISCAL_VEN "
             "AND CC.COD_CAI = V.COD_CAI AND CC.COD_EMP = V.COD_EMP) AS CODCONTA FROM VENDAS V INNER JOIN CLIENTE C ON C.COD_CLI = V.COD_CLI INNER JOIN TIPO_VENDA T ON "
             "T.COD_TPV = V.COD_TPV LEFT JOIN VENDEDOR VD ON VD.COD_VEND = V.COD_VEND LEFT JOIN CONVENIO CO ON "
             "CO.COD_CON = C.COD_CON LEFT JOIN USUARIO U ON U.COD_USU = V.COD_USU" +
             where + " AND NFCE_NUM IS NULL" + ordem);
    // Bound under the same conditions that put :CODEMP into the text.
    if (!empresa.empty() && ComboCons != "CÓDIGO") q.ParamByName("CODEMP").SetAsInteger(dm_.sessao.CodEmp);
    if (ComboCons == "DATA" || ComboCons == "CLIENTE") {
        q.ParamByName("DATAINI").SetAsDate(EdtDataIni);
        q.ParamByName("DATAFIN").SetAsDate(EdtDataFin);
    }
    if (!param.empty()) q.ParamByName(param).SetAsInteger(std::stoi(k));
    q.Open();
    for (; !q.Eof(); q.Next()) {
        Linha l;
        l.COD_VEN = q.FieldByName("COD_VEN").AsInteger();
        l.COD_EMP = q.FieldByName("COD_EMP").AsInteger();
        l.CANCELADA_VEN = q.FieldByName("CANCELADA_VEN").AsInteger();
        l.CODCONTA = q.FieldByName("CODCONTA").AsInteger();
        l.NOME_CLI = q.FieldByName("NOME_CLI").AsString();
        l.NOME_TPV = q.FieldByName("NOME_TPV").AsString();
        l.NOME_VEND = q.FieldByName("NOME_VEND").AsString();
        l.NOME_CON = q.FieldByName("NOME_CON").AsString();
        l.NOME_USU = q.FieldByName("NOME_USU").AsString();
        l.CONSIGNADA = q.FieldByName("CONSIGNADA").AsString();
        l.HORA = q.FieldByName("HORA").AsString();
        l.OBS = q.FieldByName("OBS").AsString();
        l.TOTAL_VEN = q.FieldByName("TOTAL_VEN").AsCurrency();
        l.DATA_VEN = q.FieldByName("DATA_VEN").IsNull() ? 0 : q.FieldByName("DATA_VEN").AsDateTime();
        Linhas.push_back(std::move(l));
    }
    q.Close();
    scope.Commit();
    // The period is listed oldest first, so the newest sale is selected: with 5 rows Atual becomes
    // 4. The other searches stay on row 0.
    if (ComboCons == "DATA" && !Linhas.empty()) Atual = static_cast<int>(Linhas.size()) - 1;
    return "";
}

// Atual is 0 for an empty list too, so the upper bound is what turns the buttons off there. A row
// with CANCELADA_VEN 1 can be neither converted, cancelled nor printed.
bool TConsVendas::BotoesHabilitados() const {
    return Atual >= 0 && Atual < static_cast<int>(Linhas.size()) &&
           Linhas[static_cast<std::size_t>(Atual)].CANCELADA_VEN != 1;
}

void TConsVendas::btnTransformarNFCeClick() {
    if (!BotoesHabilitados()) return;
    fiscal_.EmiteNFCe(true, Linhas[static_cast<std::size_t>(Atual)].COD_VEN, true, nullptr, true);
    // The search takes only rows whose NFCE_NUM is null, so a sale that has received its number
    // drops out of the list.
    BtnOKClick();
}

// The checks run from cheap to costly, and the supervisor is asked last, when nothing else stands
// in the way. A call without a usable row returns "" and does nothing.
std::string TConsVendas::btnCancelarClick(const std::string& motivoDigitado) {
    if (!BotoesHabilitados()) return "";
    const std::string motivo = util::UpperCase(motivoDigitado);
    if (util::Trim(motivo).empty()) return "É obrigatório inforar um motivo para o cancelamento";
    const Linha l = Linhas[static_cast<std::size_t>(Atual)];
    // Only a sale of the signed-in company is cancelled here.
    if (l.COD_EMP != dm_.sessao.CodEmp) return "Venda de outra empresa não pode ser cancelada";
    EstadoVenda& v = Venda();
    if (v.CodVenda != 0) return "Venda Aberta";
    // The sale screen's cancellation with the supervisor: items, stock,
    // payments and receivables, and the reason, in one transaction.
    TAuthUser a;
    if (UsuarioSupervisor(dm_, dm_.sessao.CodUsu)) {
        a = {true, dm_.sessao.NomeUsu, dm_.sessao.CodUsu};
    } else if (Supervisor) {
        a = Supervisor();
    }
    if (!a.AUTORIZADO) return "Cancelamento não autorizado";
    TVendasCaixa tela(dm_, ecf_, fiscal_);
    // The screen's refusal (a receivable already received) is what this form shows.
    std::string recusa;
    tela.Mensagem = [&recusa](const std::string& m) { recusa = m; };
    // CancelaVenda receives no sale code, so the sale is placed in the shared state for the call.
    // Both fields are cleared whether it succeeds or not; a CodVenda left behind would make the
    // next cancellation answer "Venda Aberta".
    v.CodVenda = l.COD_VEN;
    v.TotalVenda = l.TOTAL_VEN;
    const bool ok = tela.CancelaVenda(a, motivo);
    v.CodVenda = 0;
    v.TotalVenda = Currency();
    if (!ok) return recusa.empty() ? "Erro ao Cancelar a Venda" : recusa;
    BtnOKClick();
    return "";
}

// With REST_TIPO "HOTEL" and account 12 the closing of account 12 is printed; with CODCONTA 0, or
// any other type, the receipt is. The hotel branch returns even when its callback is unset, and
// does not fall back to the receipt.
void TConsVendas::btnImprimirClick() {
    if (!BotoesHabilitados()) return;
    const Linha& l = Linhas[static_cast<std::size_t>(Atual)];
    if (util::Trim(dm_.sessao.REST_TIPO) == "HOTEL" && l.CODCONTA != 0) {
        if (ImprimeFechamentoHotel) ImprimeFechamentoHotel(l.CODCONTA);
        return;
    }
    if (ImprimirCupom) ImprimirCupom(l.COD_VEN);
}

}  // namespace pos::gerenciador
