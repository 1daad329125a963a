#pragma once
// The PIS/COFINS, ICMS-group and beverage tax reports: their queries,
// titles and templates, the assessment's arithmetic and the group shares.
// The forms are in rel_pis_cofins_form.h.
#include <backoffice/reports/relatorio.h>
#include <platform/db/database.h>
#include <platform/db/transaction.h>
#include <platform/sys/currency.h>
#include <platform/sys/datetime.h>

#include <string>

namespace backoffice::fiscal {

using platform::sys::Currency;

struct PeriodoFiscal {
    platform::sys::TDateTime inicio = 0, fim = 0;
    int codEmp = 0;
    int codUsu = 0;  // "Todas as Empresas" reads this user's companies
};

struct RelFiscal {
    reports::ConsultaRelatorio consulta{""};
    std::string titulo, modelo;
    std::string origem;  // the line under the title ("" for none)
};

// PIS/COFINS-exempt sales: `notaFiscal` the invoices' items (else the
// point-of-sale sales'), `porSecao` summed per section (else per product).
RelFiscal MontaRelIsentasVendas(const PeriodoFiscal& p, bool notaFiscal, bool porSecao);
// PIS/COFINS-exempt purchases; per section only items of CFOPs that go to
// the rates summary.
RelFiscal MontaRelIsentasEntradas(const PeriodoFiscal& p, bool porSecao);
// The assessment's row: SP_REL_PIS_COFINS of the period and company.
RelFiscal MontaApuracaoPisCofins(const PeriodoFiscal& p);
// Sales per product ICMS group; every company when `todasEmpresas`.
RelFiscal MontaRelVendasGrupoICMS(const PeriodoFiscal& p, bool todasEmpresas);
// SP_REL_BEBIDAS_FUMO with the unit price (0 without value or quantity).
RelFiscal MontaRelBebidasFumo(const PeriodoFiscal& p);

// `valor` × `aliquota` / 100 on four decimals, halves away from zero.
Currency PercentualDe(Currency valor, Currency aliquota);

struct ValoresPisCofins {
    Currency isentasEntradas, isentasVendas, tributadaEntradas, tributadaVendas, tributadoFrete;
};
struct ApuracaoPisCofins {
    Currency pisEntradas, cofinsEntradas, pisFrete, cofinsFrete, pisVendas, cofinsVendas;
    Currency pisResultado, cofinsResultado;  // sales less purchases and freight: may be negative
};
ApuracaoPisCofins CalculaApuracaoPisCofins(const ValoresPisCofins& v, Currency aliqPis, Currency aliqCofins);
// "R$ " and the amount with two decimals and thousands separators.
std::string ValorApuracao(Currency v);

struct AliquotasPisCofins {
    Currency pis, cofins;
};
// ALIQUOTA_PIS and ALIQUOTA_COFINS of the company's PARAMETROS row (0 when
// missing), read in `tr`.
AliquotasPisCofins LeAliquotasPisCofins(platform::db::Transaction& tr, int codEmp);

}  // namespace backoffice::fiscal
