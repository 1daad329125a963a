#pragma once
// The summary-map reports without windows: the official map of a day laid
// out at the lines and columns of the pre-printed form (136 columns, 88
// lines, 17 cpi), the period's totals per ICMS group of the maps or of the
// model-1 invoices by CFOP, and the detailed map of one cash register.
#include <backoffice/reports/relatorio.h>

#include <common/matriz.h>
#include <platform/db/database.h>
#include <platform/sys/datetime.h>

#include <string>
#include <vector>

namespace backoffice::fiscal {

// One text of the official map: a number printed in "#,##0.00" ends at the
// column + 7 (the mask's width), as the matrix engine prints values.
struct CelulaMapaOficial {
    int linha = 0, coluna = 0;
    std::string texto;
    bool valor = false;
    bool operator==(const CelulaMapaOficial&) const = default;
};

struct OpcoesMapaOficial {
    platform::sys::TDateTime dia = 0;
    std::string numero, responsavel, funcao;  // as typed
};

// The official map of the day: the heading (number padded to 6 at line 2,
// column 79; the day at line 4), one block per map by CHECKOUT from line 9
// (taxed groups one per line from the map line; exempt and ST on the map
// line, not taxed and discounts on the line below; one line left empty
// before the next map, also after a map without taxed groups, so its second
// line never meets the next map), the totals at line 76 and the signature
// at lines 80 and 82. Read in one read-only transaction.
std::vector<CelulaMapaOficial> MontaMapaOficial(platform::db::Database& banco, int codEmp, const OpcoesMapaOficial& o);

// The page the matrix printer takes (140 columns wide, 17 cpi, 88 lines).
common::TMatriz PaginaMapaOficial(const std::vector<CelulaMapaOficial>& celulas);

// "Mapa Resumo" (0) or "Nota Fiscal" (1): query, title and template.
struct RelResumoMapa {
    reports::ConsultaRelatorio consulta{""};
    std::string titulo, modelo;
};
RelResumoMapa MontaRelResumoMapa(int forma, int codEmp, platform::sys::TDateTime inicio, platform::sys::TDateTime fim);

// The detailed map of a cash register (the code itself, any size).
RelResumoMapa MontaRelMapaDetalhado(int caixa, int codEmp, platform::sys::TDateTime inicio,
                                    platform::sys::TDateTime fim);

// The company's cash registers for the detailed map's combo: the code and
// its text, the code padded with "0" to two digits, "-" and DESC_CAI.
struct CaixaDoMapa {
    int codigo = 0;
    std::string texto;
};
std::vector<CaixaDoMapa> CaixasDoMapa(platform::db::Database& banco, int codEmp);

}  // namespace backoffice::fiscal
