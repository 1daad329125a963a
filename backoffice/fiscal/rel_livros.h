#pragma once
// The fiscal-book reports without windows: the entries book (detailed, by
// CFOP, by invoice), the exits book (detailed, by CFOP; normal documents
// only), the ICMS assessment of SP_APURACAO_ICMS and the invoices' totals by
// CFOP. Each gives its query (values as parameters), title and template.
#include <backoffice/reports/relatorio.h>

#include <platform/sys/datetime.h>

#include <string>

namespace backoffice::fiscal {

struct RelLivroFiscal {
    reports::ConsultaRelatorio consulta{""};
    std::string titulo, modelo;
};

// Rdg: 0 "Detalhado", 1 "Res. p/CFOP", 2 "Res. p/NF" (registers of a known supplier only).
RelLivroFiscal MontaRelRegEntradas(int forma, int codEmp, platform::sys::TDateTime inicio,
                                   platform::sys::TDateTime fim);
// Rdg: 0 "Detalhado", 1 "Resumido"; registers with SITUACAO "N" only.
RelLivroFiscal MontaRelRegSaidas(int forma, int codEmp, platform::sys::TDateTime inicio, platform::sys::TDateTime fim);
// SP_APURACAO_ICMS ordered by TIPO and CFOP, one group per TIPO.
RelLivroFiscal MontaRelApuracaoIcms(int codEmp, platform::sys::TDateTime inicio, platform::sys::TDateTime fim);
// The period's invoices by item CFOP: each invoice's total counted once per
// CFOP it has items of, however many such items (COD_CFO, NOME_CFO, TOTAL).
RelLivroFiscal MontaConsNFCfop(int codEmp, platform::sys::TDateTime inicio, platform::sys::TDateTime fim);

}  // namespace backoffice::fiscal
