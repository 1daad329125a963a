#pragma once
// Paired-list DF-e conversions shared by the NF-e and MDF-e stacks, and the
// registry of event-code converters per document kind. The reverse
// conversions ignore letter case, let the last matching pair win and report
// a miss through the ok flag (returning the first listed value).

#include "conversao.h"

#include <string>
#include <string_view>

namespace fiscal::dfe {

std::string TipoEmissaoToStr(TOrviTipoEmissao v);
TOrviTipoEmissao StrToTipoEmissao(bool& ok, std::string_view s);

TModal StrToModal(bool& ok, std::string_view s);
TSituacaoDFe StrToSituacaoDFe(bool& ok, std::string_view s);

// Name of the value ("schprocNFe").
std::string SchemaDFeToName(TSchemaDFe v);
// Text before the first "_", prefixed with "sch" unless it starts with exactly
// "sch", looked up by name ignoring case; raises EOrviException
// "\"<name>\" não é um valor TSchemaDFe válido." when no value has that name.
TSchemaDFe StrToSchemaDFe(std::string_view s);

// Six-digit event code of every event type ("-99999" for teNaoMapeado).
std::string TipoEventoToStr(TOrviTipoEvento v);

// Converter of one document kind from an event code to its event type.
using TStrToTpEvento = TOrviTipoEvento (*)(bool& ok, std::string_view code);

struct TStrToTpEventoDFe {
  TStrToTpEvento StrToTpEventoMethod = nullptr;
  std::string NomeDFe;  // upper case
};

// Adds the converter under the upper-cased kind; a kind already held keeps its
// first converter. Meant for program start-up, before threads read events.
void RegisterStrToTpEventoDFe(TStrToTpEvento converter, std::string_view dfe);
// Runs the converter registered for the kind; teNaoMapeado with ok false when
// no converter is registered for it.
TOrviTipoEvento StrToTpEventoDFe(bool& ok, std::string_view code, std::string_view dfe);

}  // namespace fiscal::dfe
