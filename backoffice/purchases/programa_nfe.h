#pragma once
// The purchase windows as the NF-e program shows them (the program shares
// the back office's forms): the supplier XML import with "Importação Direta"
// only, opening the older TImportXML (no entry type; the rate and CFOP of the
// line in view checked and registered; the note's own taxes on the purchase
// lines), and the entries book without the base register form's colour
// reset and required-field step.
#include "backoffice/purchases/importxml_form.h"
#include "backoffice/purchases/livro_form.h"
#include "backoffice/purchases/portal_form.h"

#include <string>

namespace backoffice::purchases::programa_nfe {

// An input box: `pergunta` above an edit holding `resposta`; false on Cancel.
bool CaixaDeTexto(const std::string& titulo, const std::string& pergunta, std::string& resposta);

ContextoImportacao ContextoImportacaoNFe(int codEmp);

// The window of `arquivo`, shown (not modal); null while another is open.
TImportXML* AbreImportXML(platform::db::Database& db, int codEmp, const std::string& arquivo);
// The shell (the open one when there is one).
TPrincipalXML* AbreImportadorXML(platform::db::Database& db, int codEmp);

// The register shown (not modal) with Tag 0; it frees itself when closed.
TFrmRegEntradas* AbreRegEntradas(platform::db::Database& db, int codEmp);

}  // namespace backoffice::purchases::programa_nfe
