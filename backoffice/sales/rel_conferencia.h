#pragma once
// The conference report of a period's valid sales (payments with card brand
// and authorisation, the room each was closed from, advances on demand, the
// totals per sale type and per payment form) and the surcharges consult,
// without windows.
#include <backoffice/reports/relatorio.h>
#include <platform/db/query.h>
#include <platform/sys/currency.h>
#include <platform/sys/datetime.h>

namespace backoffice::sales {

inline constexpr const char* kAcessoRelConferencia = "R401";
inline constexpr const char* kAcessoConsAcrescimos = "C227";

struct OpcoesRelConferencia {
    platform::sys::TDateTime inicio = 0, fim = 0;
    int codEmp = 1;  // always the signed-in company
    int codCli = 0, caixa = 0, codTpv = 0, codUsu = 0, vendedor = 0;
    bool adiantamento = false;
};

// VENDAS (with QUARTO and COD_CONTA), Pagamentos (keyed by COD_VENDA),
// Adiantamento (keyed by CODIGO, with TEXTO), FORMAS (FORMA, TOTAL),
// FormasPagto (DESCRICAO + ":", TOTAL; "TROCO" negated) and TotAdiantamento
// (FORMASPAGTO, TOTAL; a null form counts as "DINHEIRO").
struct RelConferencia {
    reports::ConsultaRelatorio vendas{""}, pagamentos{""}, adiantamento{""}, formas{""}, formasPagto{""},
        totAdiantamento{""};
};
RelConferencia MontaRelConferencia(const OpcoesRelConferencia& o);

// The surcharges consult: the sales with ACRESCIMO_VEN above 0 in the period
// (cancelled ones too), the company's unless `codEmp` is 0, by date; and the
// sum of their surcharges over the open query.
void AbreAcrescimos(platform::db::Query& q, platform::sys::TDateTime inicio, platform::sys::TDateTime fim, int codEmp,
                    int codUsu = 0);
platform::sys::Currency TotalAcrescimos(platform::db::Query& q);

}  // namespace backoffice::sales
