/*
 * Converts between enumeration values and the codes or names used for them in text. Most
 * conversions go through fixed tables paired by position or indexed by the enumerator. Event codes
 * are read back differently: a converter is registered per document kind, and StrToTpEventoDFe
 * picks it by name from a registry shared by the whole process and guarded by a mutex. A kind must
 * therefore be registered before its codes can be read.
 */
#include "pcnconversao.h"

#include "exceptions.h"
#include "lookup.h"

#include <cstring>
#include <mutex>
#include <vector>

namespace fiscal::dfe {


namespace {

// Changes only a to z, whatever the locale, and leaves the bytes of UTF-8 letters alone.
std::string AsciiUpper(std::string_view s) {
  std::string r(s);
  for (char& c : r)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return r;
}

// Paired by position with kTipoEmissaoCod, so an entry added to one list needs its partner at the
// same place in the other.
constexpr std::initializer_list<TOrviTipoEmissao> kTipoEmissao = {
    teNormal, teContingencia, teSCAN, teDPEC, teFSDA, teSVCAN, teSVCRS, teSVCSP, teOffLine};
constexpr std::initializer_list<const char*> kTipoEmissaoCod = {"1", "2", "3", "4", "5",
                                                                 "6", "7", "8", "9"};

constexpr const char* kSchemaNames[] = {
    "schresNFe",  "schresEvento",      "schprocNFe", "schprocEventoNFe", "schresCTe",
    "schprocCTe", "schprocCTeOS",      "schprocEventoCTe", "schresMDFe", "schprocMDFe",
    "schprocEventoMDFe", "schresBPe",  "schprocBPe", "schprocEventoBPe", "schprocGTVe",
    "schprocCTeSimp"};

// Indexed by the TOrviTipoEvento value. Some codes stand at more than one index ("110112" does),
// so a code alone does not identify an event; the document kind is needed too.
constexpr const char* kTipoEventoCod[] = {
    "-99999", "110110", "110111", "210200", "210210", "210220", "210240", "110112", "110113",
    "110114", "110160", "310620", "510620", "110140", "610600", "610501", "610550", "610601",
    "610611", "990900", "111500", "111501", "111502", "111503", "411500", "411501", "411502",
    "411503", "610500", "990910", "000000", "610610", "610110", "110170", "310610", "110115",
    "310611", "610614", "610510", "610514", "610554", "610615", "790700", "240130", "240131",
    "240140", "240150", "240160", "240170", "440130", "440140", "440150", "440160", "110112",
    "110116", "110180", "110181", "110115", "240140", "240150", "240170", "110116", "110117",
    "310112", "110130", "110131", "110150", "610130", "610131", "110117", "110118", "610111",
    "110190", "110191", "110192", "110193", "110750", "110751", "510630", "110001", "112110",
    "112120", "112130", "112140", "211110", "211120", "211124", "211128", "211130", "211140",
    "211150", "212110", "212120", "112150", "110300", "110301"};
// These catch an entry missing or left over when an enumeration grows, but not two entries in the
// wrong order.
static_assert(std::size(kTipoEventoCod) == teCancVinculoPgto + 1);
static_assert(std::size(kSchemaNames) == schprocCTeSimp + 1);

struct Registry {
  std::mutex lock;
  std::vector<TStrToTpEventoDFe> entries;
};

Registry& TheRegistry() {
  // Built on first use, so a registration made during static initialisation in another source file
  // finds it ready.
  static Registry r;
  return r;
}

}  // namespace

std::string TipoEmissaoToStr(TOrviTipoEmissao v) {
  return LookupTextByValue(v, kTipoEmissao, kTipoEmissaoCod);
}
TOrviTipoEmissao StrToTipoEmissao(bool& ok, std::string_view s) {
  return LookupValueByText(ok, s, kTipoEmissaoCod, kTipoEmissao);
}

TModal StrToModal(bool& ok, std::string_view s) {
  return LookupValueByText(ok, s, {"01", "02", "03", "04", "05", "06"},
                           {mdRodoviario, mdAereo, mdAquaviario, mdFerroviario, mdDutoviario,
                            mdMultimodal});
}

TSituacaoDFe StrToSituacaoDFe(bool& ok, std::string_view s) {
  return LookupValueByText(ok, s, {"1", "2", "3", "4"},
                           {snAutorizado, snDenegado, snCancelado, snEncerrado});
}

std::string SchemaDFeToName(TSchemaDFe v) {
  return static_cast<std::size_t>(v) < std::size(kSchemaNames) ? kSchemaNames[v] : "";
}

TSchemaDFe StrToSchemaDFe(std::string_view s) {
  // "resNFe_v1.01.xsd" is cut to "resNFe", becomes "schresNFe" and matches the first entry. A name
  // that matches none raises.
  std::string name(s.substr(0, s.find('_')));
  if (name.compare(0, 3, "sch") != 0) name = "sch" + name;
  for (std::size_t i = 0; i < std::size(kSchemaNames); ++i)
    if (detail::SameTextIgnoringCase(name, kSchemaNames[i])) return static_cast<TSchemaDFe>(i);
  throw EOrviException("\"" + name + "\" não é um valor TSchemaDFe válido.");
}

std::string TipoEventoToStr(TOrviTipoEvento v) {
  return static_cast<std::size_t>(v) < std::size(kTipoEventoCod) ? kTipoEventoCod[v] : "";
}

// The first converter registered for a kind stays; a later one under the same name, in any case of
// letters, is ignored.
void RegisterStrToTpEventoDFe(TStrToTpEvento converter, std::string_view dfe) {
  std::string name = AsciiUpper(dfe);
  Registry& r = TheRegistry();
  std::lock_guard guard(r.lock);
  for (const auto& e : r.entries)
    if (e.NomeDFe == name) return;
  r.entries.push_back({converter, name});
}

TOrviTipoEvento StrToTpEventoDFe(bool& ok, std::string_view code, std::string_view dfe) {
  std::string name = AsciiUpper(dfe);
  ok = false;
  TStrToTpEvento converter = nullptr;
  {
    Registry& r = TheRegistry();
    std::lock_guard guard(r.lock);
    for (const auto& e : r.entries)
      if (e.NomeDFe == name) converter = e.StrToTpEventoMethod;
  }
  // Called after the lock is released, so a converter may use the registry itself without
  // deadlock. For an unregistered kind ok stays false.
  return converter ? converter(ok, code) : teNaoMapeado;
}

}  // namespace fiscal::dfe
