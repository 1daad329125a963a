#pragma once
// TOrviXmlReader: base of the DOM readers of fiscal documents. It keeps the
// XML text and the parsed document (platform/xml, which refuses any DOCTYPE,
// so no entity is ever expanded) and offers the two value reads every DOM
// reader uses: one node's content by field type, and a party's CNPJ or CPF.

#include "conversao.h"
#include "valor.h"

#include <platform/xml/document.h>

#include <cstdint>
#include <iosfwd>
#include <string>

namespace fiscal::dfe {

// Content of the node (its whole text, trimmed; no node reads as empty) by
// field type: texts as they are; tcInt/tcInt64 the digits alone (0 when
// none); dates and date-times year-month-day ("-" or "/"), with "T" or a
// blank and hh:mm[:ss], fraction and UTC offset ignored (the clock time as
// written); a year 0000 reads 0; tcDatVcto day-month-year, tcDatUSA
// month-day-year; tcHor/tcHorCFe hh:mm:ss; decimals by the lenient reading
// (every "." and "," a separator, the last one the decimal point, 0 when
// unreadable); tcBool/tcBoolStr "1" or "true". Empty content gives 0, false
// or the empty text. A malformed date or time raises EOrviException; a type
// outside the enumeration raises "Node <name> com conteúdo inválido. ...".
TOrviValor ObterConteudo(const platform::xml::Node& node, TOrviTipoCampo tipo);
// Shorthands of ObterConteudo for the answer readers: the text (tcStr), the
// whole number (tcInt64), the date-time (tcDatHor) and the date (tcDat).
std::string ObterTexto(const platform::xml::Node& node);
std::int64_t ObterInteiro(const platform::xml::Node& node);
double ObterDataHora(const platform::xml::Node& node);
double ObterData(const platform::xml::Node& node);
// Text of the child CNPJ, or of the child CPF when that is blank.
std::string ObterCNPJCPF(const platform::xml::Node& node);

class TOrviXmlReader {
 public:
  TOrviXmlReader() = default;
  virtual ~TOrviXmlReader() = default;
  TOrviXmlReader(const TOrviXmlReader&) = delete;
  TOrviXmlReader& operator=(const TOrviXmlReader&) = delete;

  std::string Arquivo;  // the XML text to read
  const platform::xml::Document& Document() const { return FDocument; }

  // As TLeitor's: the file's text by its byte-order mark, as UTF-8; the
  // declaration's encoding then names UTF-8.
  bool CarregarArquivo(const std::string& caminhoArquivo);
  // The rest of the stream, bytes as they are.
  bool CarregarArquivo(std::istream& stream);

  virtual bool LerXml() = 0;

 protected:
  // Drops the earlier tree and parses Arquivo; parse errors raise
  // platform::xml::XmlError with the parser's message.
  void Parse();
  platform::xml::Document FDocument;
};

}  // namespace fiscal::dfe
