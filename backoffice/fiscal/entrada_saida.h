#pragma once
// The entries and exits register of one month (TFrmRelEntradaSaida): the
// documents of the month as dataset "VENDAS" (quotes, NFC-e, invoices
// without key, NF-e and purchases) and their totals as "FORMAS", printed
// through the installation's template Report/Entrada_Saida.fr3.
#include <platform/db/query.h>

#include <string>

namespace backoffice::fiscal {

struct OpcoesEntradaSaida {
    int mes = 1;     // 1 to 12
    int ano = 2024;  // four digits
    bool nfce = false, notaFiscal = false, orcamento = false;  // the kinds ticked
    int codEmp = 0;
    std::string documento = "SAIDA";  // the hidden choice: only exits are offered
};

// All three kinds ticked reads as none ticked: every kind is listed.
OpcoesEntradaSaida NormalizaEspecies(OpcoesEntradaSaida o);
// " AND (" the ticked kinds (NFCe, Nota Fiscal, Orçamento) joined by " OR "
// ")"; empty with none.
std::string FiltroEspecies(const OpcoesEntradaSaida& o);

// The variables DOCUMENTO and LEGENDA of the template.
struct VariaveisEntradaSaida {
    std::string documento, legenda;
};
VariaveisEntradaSaida VariaveisEntradaSaidaDe(const OpcoesEntradaSaida& o);

extern const char* const kMesesEntradaSaida[12];

// Sets both queries' text and parameters and opens them, in the queries'
// transaction: the documents of the month (dates by month and year, keys by
// their month and year digits) and the totals "Total nao canceladas",
// "Total incluindo canceladas" and "Total" (entries), descending.
void AbreEntradaSaida(platform::db::Query& documentos, platform::db::Query& totais, const OpcoesEntradaSaida& o);

}  // namespace backoffice::fiscal
