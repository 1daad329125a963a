#pragma once
// The receivables reports without windows: open receivables in detail with
// each one's late interest (by customer or by due date), open totals per
// customer, receivables issued and received in a period. Each is a pure
// Monta... giving the query, the title, the header lines and the template;
// the interest is the receipt screen's own rule (CalculaJuros), computed
// into a memory copy of the rows.
#include "backoffice/finance/mensagens.h"
#include "backoffice/finance/contas_corrente.h"

#include <backoffice/reports/relatorio.h>

#include <platform/db/database.h>
#include <platform/db/memdataset.h>
#include <platform/db/query.h>

#include <string>
#include <utility>
#include <vector>

namespace backoffice::finance {

// Codes of the filter boxes: 0 is "all".
struct FiltrosRelReceber {
    int codCon = 0, codCob = 0, codCli = 0, codClassif = 0, codVend = 0, codCai = 0;
    std::string nomeConvenio, nomeClassif, nomeVendedor;
};

struct RelReceber {
    reports::ConsultaRelatorio consulta{""};
    std::string titulo, modelo;
    std::string linhaConvenio, linhaClassif, linhaVendedor;  // the header lines
};

// TFrmRelCTR: opcao 0 "Período Vencimento", 1 "Por Dias", 2 "Contábil";
// ordem 0 "Cliente", 1 "Vencimento", 2 "Cidade".
struct OpcoesRelCTR {
    int opcao = 0, dias = 0, ordem = 0;
    TDateTime inicio = 0, fim = 0, hoje = 0;
    FiltrosRelReceber filtros;
    bool todasEmpresas = true;
    int codEmp = 0;
    int codUsu = 0;  // "Todas as Empresas" reads this user's companies
};
RelReceber MontaRelCTR(const OpcoesRelCTR& o);
// The rows of an open query with DIAS (today − due date), JUROS and VALOR_LIQ.
void CopiaComJuros(platform::db::Query& q, platform::db::MemDataSet& m, TDateTime hoje);

// TFrmRelAReceberRes: opcao 0 "Por Período", 1 "Por Dias"; ordem 0 "Alfabética", 1 "Código".
struct OpcoesRelAReceberRes {
    int opcao = 0, dias = 0, ordem = 0;
    TDateTime inicio = 0, fim = 0, hoje = 0;
    bool todasEmpresas = true;
    int codEmp = 0;
    int codUsu = 0;  // "Todas as Empresas" reads this user's companies
};
RelReceber MontaRelAReceberRes(const OpcoesRelAReceberRes& o);

// TFrmRelCTREmitidas: ordem 0 "Alfabética", 1 "Código".
struct OpcoesRelCTREmitidas {
    int ordem = 0;
    TDateTime inicio = 0, fim = 0;
    bool todasEmpresas = false;
    int codEmp = 0;
    int codUsu = 0;  // "Todas as Empresas" reads this user's companies
};
RelReceber MontaRelCTREmitidas(const OpcoesRelCTREmitidas& o);

// TFrmRelRecebimento: tipo 0 "Detalhada", 1 "Resumida"; ordem 0 "Alfabética",
// 1 "Data Pagamento" (detailed) or "Código" (summary).
struct OpcoesRelRecebimento {
    int tipo = 1, ordem = 0;
    TDateTime inicio = 0, fim = 0;
    FiltrosRelReceber filtros;  // codCon and codCai
    bool todasEmpresas = true;
    int codEmp = 0;
    int codUsu = 0;  // "Todas as Empresas" reads this user's companies
};
RelReceber MontaRelRecebimento(const OpcoesRelRecebimento& o);

// The register box's lines: "TODOS", then "COD_CAI-DESC_CAI" by code; and
// the register of a chosen line (0 for "TODOS"): the number before the "-".
std::vector<std::string> LinhasCaixaRelRecebimento(platform::db::Database& db);
int CaixaDaLinha(const std::string& linha);

// Start after end refused ("A data final não pode ser menor que a data inicial").
void ConfereDatasRelReceber(TDateTime inicio, TDateTime fim);

}  // namespace backoffice::finance
