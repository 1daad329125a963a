#pragma once
// Field reads shared by the NF-e reader's source files: each reads the named
// child of a group (absent child: the empty value of the conversion).

#include <fiscal/dfe/xmlreader.h>
#include <fiscal/nfe/tipos.h>

#include <platform/xml/document.h>

#include <string>
#include <string_view>

namespace fiscal::nfe::detail {

using platform::xml::Node;

std::string Texto(const Node& g, std::string_view tag);
int Inteiro(const Node& g, std::string_view tag);
// Decimal rounded to the four places of Currency.
Currency Moeda(const Node& g, std::string_view tag);
double Real(const Node& g, std::string_view tag);
TDateTime Data(const Node& g, std::string_view tag);
TDateTime DataHora(const Node& g, std::string_view tag);
TDateTime Hora(const Node& g, std::string_view tag);
// The UTC offset the child's date-time carries; empty when it has none.
TOffsetUTC Offset(const Node& g, std::string_view tag);
// The CNPJ child, else the CPF child.
std::string CNPJCPF(const Node& g);
// The party-name decoding: "&amp;" first, then the other listed entities,
// in order; nothing else changes.
std::string DecodificarNome(std::string_view s);
// The year and month of the layout ("2026-01") as the first day of the
// month; anything else raises EOrviException.
TDateTime Competencia(const Node& g, std::string_view tag);

// Table conversion of the child's text (paired lists never raise).
template <class Conv>
auto Tabela(Conv conv, const Node& g, std::string_view tag) {
  bool ok = false;
  return conv(ok, Texto(g, tag));
}

}  // namespace fiscal::nfe::detail
