#pragma once
// The invoice text export of the invoice report: one "|" line of 38 fields
// per invoice of the period and one of 28 fields per item, into
// "Notas_dd_mm_yyyy.txt" and "Itens_dd_mm_yyyy.txt" of a configured folder.
#include <platform/db/database.h>
#include <platform/db/query.h>
#include <platform/sys/datetime.h>

#include <optional>
#include <string>
#include <vector>

namespace backoffice::fiscal {

struct OpcoesExportNF {
    platform::sys::TDateTime inicio = 0, fim = 0;
    int codEmp = 0;
    bool porTransportadora = false;  // "Agrupar por Transportadora": carrier by carrier
    std::string pasta;               // where both files go (created when missing)
    platform::sys::TDateTime hoje = 0;  // the date in the file names
    // The NF-e program's older lines: the invoice up to field 35
    // (JUSTIFICATIVA_CANCEL_INUTIL), the item up to field 24 (FRETE).
    bool programaNFe = false;
};

struct ArquivosExportNF {
    std::string notas, itens;  // the paths written
    int quantNotas = 0, quantItens = 0;
};

// The export folder: [Exportacao] PastaNotas of configlocal.ini in the
// program folder, "C:\" by default, mapped under the data folder.
std::string PastaExportacaoNF();

// The invoice line (38 fields) of the current row of a query over every
// NOTA_FISCAL column, and the item line (28 fields) of one over every
// ITENS_NOTA_FISCAL column. Null gives an empty field, amounts their
// shortest text with ",", dates dd/mm/yyyy, times hh:mm:ss; texts lose "|",
// their pad blanks and line breaks (each CR or LF becomes one blank).
// `programaNFe`: the NF-e program's shorter lines (35 and 24 fields).
std::string LinhaExportNota(const platform::db::Query& q, bool programaNFe = false);
std::string LinhaExportItemNota(const platform::db::Query& q, bool programaNFe = false);

// Every invoice of the period and company (cancelled ones too) with its
// items, in one read-only transaction of its own; both files are put in
// place only when both were written. nullopt when the period has no invoice
// (no file written). Write failures raise.
std::optional<ArquivosExportNF> ExportaNotasTxt(platform::db::Database& db, const OpcoesExportNF& o);

}  // namespace backoffice::fiscal
