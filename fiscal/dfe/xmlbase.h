#pragma once
// Helpers shared by the fiscal XML writers and readers: the content
// treatment of element texts, typed reading of elements and attributes,
// reading a signature back, and small text checks.

#include "conversao.h"
#include "signature.h"
#include "valor.h"

#include <platform/xml/document.h>

#include <string>
#include <string_view>

namespace fiscal::dfe {

// Accents removed (other characters outside printable ASCII but LF, CR and
// backspace become blanks) when removeAccents; runs of blanks collapsed when
// removeBlanks; CR LF and lone CR turned into LF and LF into lineBreak when
// replaceLineBreaks and the text is not blank; then trimmed.
std::string TratarConteudoXml(bool removeBlanks, std::string_view content, bool removeAccents,
                              bool replaceLineBreaks, std::string_view lineBreak);
// The same, with the markup characters escaped (& < > " ') for writers that
// build XML as text.
std::string TratarTextoGerador(bool removeBlanks, std::string_view content, bool removeAccents,
                               bool replaceLineBreaks, std::string_view lineBreak);

// Trimmed text of the attribute; empty when absent.
std::string ObterConteudoAtributo(const platform::xml::Node& element, std::string_view name);
// Trimmed content of the element read by field type: tcStr/tcEsp text;
// tcInt/tcInt64 the digits alone as a number (0 when empty or unreadable);
// tcDe1..tcDe10 a real where every "." and "," is a separator and only the
// last counts (0 when unreadable); tcHor a time from hh:mm[:ss]; tcDat and
// tcDatHor a date(-time) read year, month, day (0 when empty). Other types
// give the text. A null element reads as empty.
TOrviValor ObterConteudoTag(const platform::xml::Node& element, TOrviTipoCampo tipo);
// Text of the CNPJ child, else of the CPF child.
std::string ObterCNPJCPFTag(const platform::xml::Node& element);
// Fills URI, DigestValue, SignatureValue and X509Certificate from a Signature
// element (namespaces ignored); missing parts read as empty. A null element
// leaves the record as it was.
void LerSignature(const platform::xml::Node& signature, TSignature& out);

bool CNPJValido(std::string_view cnpj);
bool CPFValido(std::string_view cpf);
// Not empty and every character a decimal digit.
bool SomenteNumeros(std::string_view s);
// 1-based position of sub in s at or after start (exact comparison), 0 when none.
std::size_t PosicaoAPartirDe(std::string_view sub, std::string_view s, std::size_t start);

}  // namespace fiscal::dfe
