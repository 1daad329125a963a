#pragma once
// The vCard export of the active customers: the list with its optional
// filters, one 3.0 contact per customer and the file name rule. The window
// is TFrmExportCli (vcard_form.h).
#include "backoffice/sales/vcard.h"

#include <platform/db/dataset.h>
#include <platform/db/query.h>

#include <string>

namespace backoffice::sales {

inline constexpr const char* kAcessoExportCli = "C050";

struct FiltrosExportCli {
    bool telefone = false;      // "Contém Telefone/Celular"
    bool endereco = false;      // "Contém Endereço"
    bool email = false;         // "Contém Email"
    bool somenteCelular = false;  // "Somente Celular"
};

// Every column of the active customers, one fixed condition per ticked box,
// ordered by name. No typed value takes part.
std::string SqlExportCli(const FiltrosExportCli& f);
// The contact of the current customer row: the N line's first component is
// the name's last word, the second its first word; four phones (digits
// only), three addresses and one e-mail even when empty.
TvContact ContatoDoCliente(const platform::db::DataSet& cliente);
// Trimmed, and ".vcf" appended unless the name holds that text already.
std::string NomeArquivoVcf(const std::string& nome);
// Right "C" of C050, then one card of every row of `clientes` from the
// first to the file; the number of cards.
int ExportaVcard(platform::db::DataSet& clientes, const std::string& arquivo);

}  // namespace backoffice::sales
