#include "pos/core/impressora.h"

#include <platform/db/query.h>
#include <platform/sys/format.h>

namespace pos {

namespace sys = platform::sys;
using platform::db::Query;
using platform::db::TransactionScope;

template <class F> int TFiscalECF::Executa(F&& f) {
    if (SemImpressora()) return 0;
    try {
        f(ecf_.ECF());
        return 0;
    } catch (const std::exception& e) {
        if (dm_.Aviso) dm_.Aviso(e.what(), "MVPDV - Impressora", "ERRO");
        return 1;
    }
}

int TFiscalECF::LeituraXECF() {
    return Executa([](auto& d) { d.LeituraX(); });
}
int TFiscalECF::SuprimentoECF(sys::Currency valor) {
    return Executa([&](auto& d) { d.Suprimento(valor.ToDouble(), "", "SUPRIMENTO", "DINHEIRO", 0); });
}
int TFiscalECF::SangriaECF(sys::Currency valor) {
    return Executa([&](auto& d) { d.Sangria(valor.ToDouble(), "", "SANGRIA", "DINHEIRO", 0); });
}
int TFiscalECF::ReducaoZECF() {
    return Executa([](auto& d) { d.ReducaoZ(sys::Now()); });
}
int TFiscalECF::AbreCupomECF(const std::string&, const std::string&, const std::string&) {
    return Executa([](auto& d) { d.AbreCupom(); });
}
int TFiscalECF::VendeItemECF(const std::string& codigo, const std::string& descricao, const std::string& aliquota,
                             double quantidade, double valorUnitario, double desconto, const std::string& unidade) {
    return Executa([&](auto& d) {
        d.VendeItem(codigo, descricao, aliquota, quantidade, valorUnitario, desconto, unidade, "$", "D", -1);
    });
}
int TFiscalECF::CancelaItemECF(int item) {
    return Executa([&](auto& d) { d.CancelaItemVendido(item); });
}
int TFiscalECF::SubtotalizaCupomECF(double v) {
    return Executa([&](auto& d) { d.SubtotalizaCupom(v, ""); });
}
int TFiscalECF::EfetuaFormaPagamentoECF(const std::string& indice, double valor) {
    return Executa([&](auto& d) { d.EfetuaPagamento(indice, valor, "", false, 0); });
}
int TFiscalECF::FechaCupomFiscal(const std::string& obs) {
    return Executa([&](auto& d) { d.FechaCupom(obs, 0); });
}
int TFiscalECF::CancelaCupomECF() {
    return Executa([](auto& d) { d.CancelaCupom(0); });
}
int TFiscalECF::RelatorioGerencialECF(const std::vector<std::string>& linhas, int indice) {
    return Executa([&](auto& d) { d.ListaRelatorioGerencial(linhas, 1, indice); });
}

bool TFiscalECF::AberturaDoDiaECF(sys::Currency suprimento) {
    if (!ecf_.Ativo()) return false;
    if (LeituraXECF() != 0) return false;
    if (suprimento > sys::Currency(0)) {
        if (SuprimentoECF(suprimento) != 0) return false;
        GravaSuprimentoECF(suprimento);
    }
    return true;
}

void TFiscalECF::GravaSuprimentoECF(sys::Currency valor) {
    auto& db = dm_.IBDatabaseServer();
    TransactionScope scope(dm_.IBTransaction());
    Query q(db);
    q.SetSQL("INSERT INTO SUPRIMENTOS_ECF (CODIGO, DATA_HORA, COO, COD_CAI, COD_EMP, VALOR, FORMA_PAGAMENTO, COD_USU) "
             "VALUES (GEN_ID(GNT_COD_SUPRIMENTOS_ECF, 1), :DH, :COO, :CODCAI, :CODEMP, :VALOR, 'DINHEIRO', :CODUSU)");
    q.ParamByName("DH").SetAsDateTime(DataHoraECF());
    q.ParamByName("COO").SetAsInteger(NumeroCupomECF());
    q.ParamByName("CODCAI").SetAsInteger(dm_.sessao.CodCaixa);
    q.ParamByName("CODEMP").SetAsInteger(dm_.sessao.CodEmp);
    q.ParamByName("VALOR").SetAsCurrency(valor);
    q.ParamByName("CODUSU").SetAsInteger(dm_.sessao.CodUsu);
    dm_.EXECUTA_QUERY(q, "QInsert");
    scope.Commit();
}

int TFiscalECF::NumeroCupomECF() {
    if (SemImpressora()) return 0;
    try {
        return sys::StrToIntDef(ecf_.ECF().GetNumCupom(), 0);
    } catch (const std::exception&) {
        return 0;
    }
}

std::string TFiscalECF::DataMovimentoECF() {
    if (SemImpressora()) return "";
    try {
        const sys::TDateTime d = ecf_.ECF().GetDataMovimento();
        return d <= 0 ? "000000" : sys::FormatDateTime("ddmmyy", d);
    } catch (const std::exception&) {
        return "000000";
    }
}

sys::TDateTime TFiscalECF::DataHoraECF() {
    if (SemImpressora()) return sys::Now();
    try {
        const sys::TDateTime d = ecf_.ECF().GetDataHora();
        return d > 0 ? d : sys::Now();
    } catch (const std::exception&) {
        return sys::Now();
    }
}

devices::ecf::TOrviECFEstado TFiscalECF::EstadoECF() {
    try {
        return ecf_.Estado();
    } catch (const std::exception&) {
        return devices::ecf::TOrviECFEstado::estDesconhecido;
    }
}

}  // namespace pos
