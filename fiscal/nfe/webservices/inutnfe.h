#pragma once
// The voiding of a range of skipped NF-e numbers: the request inutNFe (also
// read back from a stored request or procInutNFe) and the answer retInutNFe.
// Every value put into the request is escaped, so no text can change it.

#include <fiscal/dfe/conversao.h>
#include <fiscal/dfe/signature.h>

#include <platform/sys/datetime.h>

#include <string>

namespace fiscal::nfe {

using dfe::TOrviTipoAmbiente;

class TRetInutNFe {
 public:
  std::string versao;
  std::string Id;
  TOrviTipoAmbiente tpAmb = dfe::taProducao;
  std::string verAplic;
  int cStat = 0;
  std::string xMotivo;
  std::string xJust;
  int cUF = 0;
  int ano = 0;
  std::string CNPJ;  // or the CPF
  int Modelo = 0;
  int Serie = 0;
  int nNFIni = 0;
  int nNFFin = 0;
  platform::sys::TDateTime dhRecbto = 0;
  std::string nProt;
  std::string XmlRetorno;  // the answer (or a procInutNFe) to read

  bool LerXml();
};

class TinutNFe {
 public:
  TOrviTipoAmbiente tpAmb = dfe::taProducao;
  int cUF = 0;
  int ano = 0;       // four or two digits
  std::string CNPJ;  // may hold a CPF
  int modelo = 0;
  int serie = 0;
  int nNFIni = 0;
  int nNFFin = 0;
  std::string xJust;
  std::string ID;    // Id of infInut, set by GerarXML
  std::string Versao;
  TRetInutNFe RetInutNFe;
  dfe::TSignature signature;
  std::string XML;   // the text read by LerXMLFromString

  // The request; sets ID and turns a four-digit ano into two digits.
  std::string GerarXML();
  // The digits of ID + "-ped-inu.xml".
  std::string ObterNomeArquivo() const;
  bool LerXML(const std::string& caminhoArquivo);
  // A stored request or procInutNFe (request and answer).
  bool LerXMLFromString(const std::string& axml);
};

}  // namespace fiscal::nfe
