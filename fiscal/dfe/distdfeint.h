#pragma once
// The national DF-e distribution: the request distDFeInt (by NSU, by last
// NSU or by access key) and the answer retDistDFeInt with its docZip
// entries unpacked into summaries, full documents and full events, each
// with the folder and file name where it belongs. Written for any kind of
// DF-e: element names are formed from the kind ("NFe": chNFe, infNFe...).

#include "collection.h"
#include "conversao.h"

#include <platform/sys/currency.h>
#include <platform/sys/datetime.h>

#include <cstdint>
#include <string>

namespace fiscal::dfe {

using platform::sys::Currency;
using platform::sys::TDateTime;

class TDistDFeInt {
 public:
  TDistDFeInt(std::string aVersao, std::string aNameSpace, std::string aTagGrupoMsg,
              std::string aTagconsChDFe, std::string aTagchDFe, bool aGerarcUFAutor);

  TOrviTipoAmbiente tpAmb = taProducao;
  int cUFAutor = 0;
  std::string CNPJCPF;
  std::string ultNSU;
  std::string NSU;
  std::string Chave;

  // The request without blanks between elements. An NSU is written as 15
  // digits; a text that is not a number of at most 15 digits counts as 0.
  std::string GerarXML() const;

 private:
  std::string FVersao, FNameSpace, FtagGrupoMsg, FtagconsChDFe, FtagchDFe;
  bool FGerarcUFAutor;
};

// --- answer ---

struct TresDFe {
  std::string chDFe;
  std::string CNPJCPF;
  std::string xNome;
  std::string IE;
  TDateTime dhEmi = 0;
  TTipoNFe tpNF = tnEntrada;
  Currency vNF;
  std::string digVal;
  TDateTime dhRecbto = 0;
  std::string nProt;
  TSituacaoDFe cSitDFe = snAutorizado;
};

struct TresEvento {
  int cOrgao = 0;
  std::string CNPJCPF;
  std::string chDFe;
  TDateTime dhEvento = 0;
  TOrviTipoEvento tpEvento = teNaoMapeado;
  std::uint8_t nSeqEvento = 0;
  std::string xEvento;
  TDateTime dhRecbto = 0;
  std::string nProt;
};

struct TDetEventoCTe {
  std::string chCTe;
  TModal modal = mdRodoviario;
  TDateTime dhEmi = 0;
  std::string nProt;
  TDateTime dhRecbto = 0;
};

struct TDetEventoEmit {
  std::string CNPJ;
  std::string IE;
  std::string xNome;
};

struct TitensAverbadosCollectionItem {
  TDateTime dhEmbarque = 0;
  TDateTime dhAverbacao = 0;
  std::string nDue;
  int nItem = 0;
  int nItemDue = 0;
  double qItem = 0;
  int motAlteracao = 0;
};

struct TprocEvento_DetEvento {
  std::string versao;
  std::string descEvento;
  std::string nProt;
  std::string xJust;
  std::string xCorrecao;
  int tpAutor = 0;
  std::string verAplic;
  TDetEventoCTe CTe;
  TDetEventoEmit emit;
  TOrviCollection<TitensAverbadosCollectionItem> itensAverbados;
};

struct TprocEvento_RetInfEvento {
  std::string Id;
  TOrviTipoAmbiente tpAmb = taProducao;
  std::string verAplic;
  int cOrgao = 0;
  int cStat = 0;
  std::string xMotivo;
  std::string chDFe;
  TOrviTipoEvento tpEvento = teNaoMapeado;
  std::string xEvento;
  int nSeqEvento = 0;
  std::string CNPJDest;
  std::string emailDest;
  int cOrgaoAutor = 0;
  TDateTime dhRegEvento = 0;
  std::string nProt;
};

struct TprocEvento {
  std::string Id;
  int cOrgao = 0;
  TOrviTipoAmbiente tpAmb = taProducao;
  std::string CNPJ;
  std::string chDFe;
  TDateTime dhEvento = 0;
  TOrviTipoEvento tpEvento = teNaoMapeado;
  int nSeqEvento = 0;
  std::string verEvento;
  TprocEvento_DetEvento detEvento;
  TprocEvento_RetInfEvento RetinfEvento;
};

struct TdocZipCollectionItem {
  std::string NSU;
  TSchemaDFe schema = schresNFe;
  std::string InfZip;
  TresDFe resDFe;
  TresEvento resEvento;
  TprocEvento procEvento;
  std::string XML;
  std::string NomeArq;
};

class TOrviDFe;

class TRetDistDFeInt {
 public:
  // The owner's file settings give the folders (GetPathDownload,
  // GetPathDownloadEvento); not owned. Without an owner the entries get
  // their file names only.
  TRetDistDFeInt(TOrviDFe* aOwner, std::string aTpDFe);

  std::string versao;
  TOrviTipoAmbiente tpAmb = taProducao;
  std::string verAplic;
  int cStat = 0;
  std::string xMotivo;
  TDateTime dhResp = 0;
  std::string ultNSU;  // as received
  std::string maxNSU;  // as received
  TOrviCollection<TdocZipCollectionItem> docZip;
  std::string XML;         // the answer, then the last decoded document
  std::string XmlRetorno;  // the answer to read
  // Why the last reading answered false (empty after a good one).
  std::string MsgErro;

  // False for an empty answer or when anything fails (a malformed text, an
  // unknown schema, Base64 or gzip errors, a document above the size limit,
  // a key that is no 44-digit key); entries read before stay.
  bool LerXml();

  // Largest size a docZip may inflate to.
  static constexpr std::size_t kTamanhoMaximoDocumento = 16u * 1024 * 1024;

 private:
  void LerDocumentoDecodificado(TdocZipCollectionItem& item, const std::string& bytes);
  std::string GerarPathDistribuicao(const TdocZipCollectionItem& item);
  std::string GerarNomeArquivo(const TdocZipCollectionItem& item) const;

  TOrviDFe* FOwner;
  std::string FtpDFe;
};

namespace detail {
// Base64 text decoded and gzip (or zlib) inflated; raises EOrviDFeException
// when either fails or the result would pass `limite` bytes.
std::string DescompactarDocZip(const std::string& base64, std::size_t limite);
}  // namespace detail

}  // namespace fiscal::dfe
