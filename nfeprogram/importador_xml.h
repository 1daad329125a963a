#pragma once
// The NF-e program's supplier XML import: the importer shell with
// "Importação Direta" only, opening the program's older TImportXML (no
// entry type; the rate and CFOP of the line in view checked and
// registered; the note's own taxes on the purchase lines).
#include <backoffice/purchases/importxml_form.h>
#include <backoffice/purchases/portal_form.h>

#include <string>

namespace nfeprogram {

// An input box: `pergunta` above an edit holding `resposta`; false on Cancel.
bool CaixaDeTexto(const std::string& titulo, const std::string& pergunta, std::string& resposta);

backoffice::purchases::ContextoImportacao ContextoImportacaoNFe(int codEmp);

// The window of `arquivo`, shown (not modal); null while another is open.
backoffice::purchases::TImportXML* AbreImportXML(platform::db::Database& db, int codEmp, const std::string& arquivo);
// The shell (the open one when there is one).
backoffice::purchases::TPrincipalXML* AbreImportadorXML(platform::db::Database& db, int codEmp);

}  // namespace nfeprogram
