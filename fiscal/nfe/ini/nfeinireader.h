#pragma once
// Reader of the NF-e INI form: fills a document from INI text or an INI file.

#include <fiscal/nfe/nfe.h>

#include <string_view>

namespace fiscal::nfe {

class TNFeIniReader {
 public:
  // Bound to the document, which it does not own.
  explicit TNFeIniReader(TNFe* AOwner) : NFe(AOwner) {}

  TNFe* NFe;
  TpcnVersaoDF VersaoDF = ve400;  // its text is the default of infNFe's versao
  int Ambiente = 2;               // tpAmb code when the text has none
  int tpEmis = 1;                 // tpEmis code when the text has none

  // Reads the INI given as text (it holds "[", "]" and "=") or as a file
  // name. The text is read into a fresh document that replaces the bound one
  // only when the whole text was read: a failure raises and leaves the bound
  // document as it was, and reading the same text twice gives the same
  // document, not doubled lists. Returns true; failures are exceptions:
  // "String INI informada não é válida.", "Arquivo: <name> não encontrado.",
  // a strict code's "Valor string inválido para ...", a malformed date and
  // the integers the form requires (nAdicao, ISSQN's cMunFG, dia).
  bool LerIni(std::string_view AIniString);
};

}  // namespace fiscal::nfe
