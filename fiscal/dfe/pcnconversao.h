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

namespace fiscal::dfe {

// Paired-list forms of the shared enumerations, as the MDF-e stack and the
// DF-e service messages use them (same codes as conversao.h, but a miss gives
// ok false and the first listed value instead of raising).
std::string TipoAmbienteToStr(TOrviTipoAmbiente v);
TOrviTipoAmbiente StrToTipoAmbiente(bool& ok, std::string_view s);
std::string TipoImpressaoToStr(TOrviTipoImpressao v);
TOrviTipoImpressao StrToTipoImpressao(bool& ok, std::string_view s);
std::string ProcessoEmissaoToStr(TOrviProcessoEmissao v);
TOrviProcessoEmissao StrToProcessoEmissao(bool& ok, std::string_view s);
std::string OrigemMercadoriaToStr(TOrigemMercadoria v);
TOrigemMercadoria StrToOrigemMercadoria(bool& ok, std::string_view s);
std::string CSOSNIcmsToStr(TCSOSNIcms v);
TCSOSNIcms StrToCSOSNIcms(bool& ok, std::string_view s);
// cst01 .. cst74 (ordinals 25 to 32) have no code here: written empty, never read.
std::string CSTIcmsToStr(TCSTIcms v);
TCSTIcms StrToCSTIcms(bool& ok, std::string_view s);
std::string CSTPisToStr(TCSTPis v);
TCSTPis StrToCSTPis(bool& ok, std::string_view s);
std::string CSTCofinsToStr(TCSTCofins v);
TCSTCofins StrToCSTCofins(bool& ok, std::string_view s);
std::string IndicadorExToStr(TIndicadorEx v);
TIndicadorEx StrToIndicadorEx(bool& ok, std::string_view s);
std::string TipoNFeToStr(TTipoNFe v);
TTipoNFe StrToTipoNFe(bool& ok, std::string_view s);
// The table starts with RTISSNenhum "0", so a miss gives RTISSNenhum.
std::string RegTribISSQNToStr(TRegTribISSQN v);
TRegTribISSQN StrToRegTribISSQN(bool& ok, std::string_view s);
std::string indIEDestToStr(TindIEDest v);
TindIEDest StrToindIEDest(bool& ok, std::string_view s);
std::string indIncentivoToStr(TindIncentivo v);
TindIncentivo StrToindIncentivo(bool& ok, std::string_view s);
std::string tpIntegraToStr(TtpIntegra v);
TtpIntegra StrTotpIntegra(bool& ok, std::string_view s);

// Readable name of the event type (folder of saved events); empty for the
// eleven types without one.
std::string TipoEventoToLiteral(TOrviTipoEvento v);

// IBGE code to state ("SP" for 35), empty when unknown; state to code,
// compared exactly, -1 when unknown.
std::string CodigoUFToUF(int codigo);
int UFToCodigoUF(std::string_view uf);

}  // namespace fiscal::dfe
