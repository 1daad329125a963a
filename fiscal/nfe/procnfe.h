#pragma once
// Authorisation protocol of a document (protNFe values) and the writer of
// the distribution document nfeProc: the signed NFe followed by its
// protNFe, from two texts or from the NF-e file and a receipt answer, a
// situation answer or the protocol values.

#include "tipos.h"

#include <fiscal/dfe/gerador.h>

#include <memory>

namespace fiscal::nfe {

// The text writer a TProcNFe owns: a copy of the record gets a writer of
// its own, and assigning one record to another keeps each writer.
class TGeradorProprio {
 public:
  TGeradorProprio() : g_(std::make_unique<dfe::TGerador>()) {}
  TGeradorProprio(const TGeradorProprio&) : TGeradorProprio() {}
  TGeradorProprio& operator=(const TGeradorProprio&) { return *this; }
  dfe::TGerador& operator*() const { return *g_; }

 private:
  std::unique_ptr<dfe::TGerador> g_;
};

struct TProcNFe : TOrviGroup<TProcNFe> {
  std::string PathNFe;
  std::string PathRetConsReciNFe;
  std::string PathRetConsSitNFe;
  TOrviTipoAmbiente tpAmb = taProducao;
  std::string verAplic;
  std::string chNFe;
  TDateTime dhRecbto = 0;
  TOffsetUTC dhRecbtoOffset;  // offset dhRecbto was read with
  std::string nProt;  // empty while the document has no protocol
  std::string digVal;
  int cStat = 0;
  std::string xMotivo;
  std::string Versao;
  std::string Id;  // infProt's Id attribute, when the service gave one
  int cMsg = 0;
  std::string xMsg;  // cMsg and xMsg are written when xMsg is not empty
  std::string XML_NFe;
  std::string XML_prot;

  // Receives the nfeProc text (ArquivoFormatoXML) and the alerts.
  dfe::TGerador& Gerador() const { return *FGerador; }
  // Builds nfeProc from XML_NFe and XML_prot, collecting them first from the
  // file sources when both are empty. Missing files and values are alerts
  // XR01, XR04 and XR06 (the result is then false and the text unchanged).
  bool GerarXML();

 private:
  void ColetarDosArquivos();
  TGeradorProprio FGerador;
};

}  // namespace fiscal::nfe
