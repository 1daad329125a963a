/*
 * Works out instalments, late interest and the customer's situation from its arguments alone, with
 * no database access. SituacaoCliente adds up the debt through ValorComJuros; GeraParcelas stands
 * apart and gives due dates as day offsets.
 */
#include "pos/checkout/credito.h"

#include <algorithm>

namespace pos::checkout {

std::vector<TParcelaGerada> GeraParcelas(const TPlanoVenda& plano, Currency valor, bool comEntrada) {
    std::vector<TParcelaGerada> r;
    const Currency cem(100);
    Currency entrada;
    const bool temEntrada = comEntrada && plano.PERC_ENTRADA < cem && plano.POSSUI_ENTRADA == "S";
    if (temEntrada) {
        entrada = (valor * plano.PERC_ENTRADA / 100).RoundTo(2);
        r.push_back({1, 0, entrada, true});
    }
    int n = plano.QTDPARCELAS_TPV;
    // A 100% entry makes no entry row: the whole value becomes one instalment, due after
    // DIASPRIPARC_TPV days.
    if (comEntrada && plano.PERC_ENTRADA == cem) n = 1;
    Currency soma;
    for (int k = 1; k <= n; ++k) {
        TParcelaGerada p;
        p.Dias = plano.DIASPRIPARC_TPV + plano.DIASENTREPARC_TPV * (k - 1);
        p.VALOR_CTR = ((valor - entrada) / n).RoundTo(2);
        soma += p.VALOR_CTR;
        // The last instalment takes the rounding difference: 100.00 in 3 gives 33.33, 33.33 and
        // 33.34.
        if (k == n) p.VALOR_CTR += valor - (soma.RoundTo(2) + entrada);
        p.PARCELA_CTR = temEntrada ? k + 1 : k;
        r.push_back(p);
    }
    return r;
}

Currency ValorComJuros(Currency valor, int diasAtraso, int diasCarencia, Currency jurosMensal) {
    if (diasAtraso <= diasCarencia) return valor;
    // Interest covers all late days, grace included: 100.00 at 3% a month, 10 days late with 5 of
    // grace, gives 101.00.
    return Currency::FromDouble(valor.ToDouble() * (1.0 + jurosMensal.ToDouble() / 100.0 / 30.0 * diasAtraso));
}

TSituacao SituacaoCliente(bool bloqueado, Currency limite, const std::vector<TReceberAberto>& abertos,
                          int diasNegativacao) {
    TSituacao s;
    s.LSit = bloqueado ? "BLOQUEADO" : "OK";
    s.Vermelho = bloqueado;
    for (const auto& a : abertos) {
        s.Divida += ValorComJuros(a.VALOR_BRUTO, a.DIAS_ATRASO, a.DIAS_CARENCIA, a.TAXA_JUROS);
        s.DiasAtraso = std::max(s.DiasAtraso, a.DIAS_ATRASO);
    }
    s.Saldo = limite - s.Divida;
    // Debt and balance are already filled, so a blocked customer keeps both figures.
    if (bloqueado) return s;
    // The order matters, as each later test overwrites a milder label.
    if (!abertos.empty()) s.LSit = "PENDENTE";
    if (s.DiasAtraso > 0) s.LSit = "ATRASADO";
    if (s.DiasAtraso > diasNegativacao) {
        s.LSit = "NEGATIVADO";
        s.Vermelho = true;
    }
    return s;
}

std::string DescricaoTipoCredito(const std::string& tipo) {
    if (tipo == "PR") return "PROMISSÓRIA";
    if (tipo == "CH") return "CHEQUE";
    if (tipo == "CC") return "CONTAS CORRENTE";
    return "PROMISSÓRIA/CHEQUE";
}

}  // namespace pos::checkout
