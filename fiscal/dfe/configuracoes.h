#pragma once
// The configuration of a DF-e component (NF-e, NFC-e, MDF-e): general XML
// and SSL choices, web-service environment and retry timing, certificate,
// folders and the technical responsible, saved to and read from an INI file.
// Settings with rules are reached through getters and setters (several push
// their value at once into the owner's SSL object); plain ones are fields.
//
// Secrets (certificate password, proxy password, CSC, CSRT) are written to
// the INI sealed with AES-256-GCM under a key kept outside the INI: the
// `ChaveCryptINI` setting when the program sets one, else the installation's
// key file (`ArquivoChaveCrypt`, created owner-only on first use). The PFX
// bytes are never written, and the INI is kept owner-only. Values written by
// the older XOR scramble are still read once and rewritten sealed.

#include "conversao.h"
#include "fusohorario.h"

#include <platform/net/dfessl.h>
#include <platform/sys/datetime.h>
#include <platform/sys/ini.h>

#include <memory>
#include <string>
#include <vector>

namespace fiscal::dfe {

class TOrviDFe;
class TConfiguracoes;

using platform::net::TSSLType;
using platform::sys::TIniFile;

enum TSSLLib : uint8_t { libNone, libOpenSSL, libCapicom, libCapicomDelphiSoap, libWinCrypt, libCustom };
enum TSSLCryptLib : uint8_t { cryNone, cryOpenSSL, cryCapicom, cryWinCrypt, cryCNGCrypt };
enum TSSLHttpLib : uint8_t { httpNone, httpWinINet, httpWinHttp, httpOpenSSL, httpIndy };
enum TSSLXmlSignLib : uint8_t { xsNone, xsXmlSec, xsMsXml, xsMsXmlCapicom, xsLibXml2 };
enum TTagOrdenacaoPath : uint8_t { opNenhum, opCNPJ, opModelo, opData, opLiteral, opIE };

// Display name of an ordering item in a settings editor.
std::string OrdenacaoPathToDisplay(TTagOrdenacaoPath v);

class TGeralConf {
 public:
  explicit TGeralConf(TConfiguracoes* owner) : fpConfiguracoes(owner) {}
  virtual ~TGeralConf() = default;
  TGeralConf(const TGeralConf&) = delete;
  TGeralConf& operator=(const TGeralConf&) = delete;

  // Copies the base fields (not IdentarXML).
  virtual void Assign(const TGeralConf& src);
  virtual void GravarIni(TIniFile& ini) const;
  virtual void LerIni(const TIniFile& ini);

  TSSLLib SSLLib() const { return sslLib_; }
  void SetSSLLib(TSSLLib v);
  TSSLCryptLib SSLCryptLib() const { return sslCryptLib_; }
  void SetSSLCryptLib(TSSLCryptLib v);
  TSSLHttpLib SSLHttpLib() const { return sslHttpLib_; }
  void SetSSLHttpLib(TSSLHttpLib v);
  TSSLXmlSignLib SSLXmlSignLib() const { return sslXmlSignLib_; }
  void SetSSLXmlSignLib(TSSLXmlSignLib v);

  TOrviTipoEmissao FormaEmissao = teNormal;
  // tpEmis code of FormaEmissao as a number (1 for teNormal).
  int FormaEmissaoCodigo() const;

  bool Salvar = true;  // save request and answer XML
  bool ExibirErroSchema = true;
  // The stored layout, or the default when it holds no placeholder.
  std::string FormatoAlerta() const;
  void SetFormatoAlerta(std::string v) { formatoAlerta_ = std::move(v); }
  bool RetirarAcentos = true;
  bool RetirarEspacos = true;
  bool IdentarXML = false;
  bool ValidarDigest = true;

  static constexpr const char* kFormatoAlertaPadrao = "TAG:%TAGNIVEL% ID:%ID%/%TAG%(%DESCRICAO%) - %MSG%.";

 protected:
  TConfiguracoes* fpConfiguracoes;

 private:
  void RecalcularSSLLib();
  TSSLLib sslLib_ = libNone;
  TSSLCryptLib sslCryptLib_ = cryNone;
  TSSLHttpLib sslHttpLib_ = httpNone;
  TSSLXmlSignLib sslXmlSignLib_ = xsNone;
  bool suspenderRecalculo_ = false;
  std::string formatoAlerta_ = kFormatoAlertaPadrao;
};

class TWebServicesConf {
 public:
  explicit TWebServicesConf(TConfiguracoes* owner) : fpConfiguracoes(owner) {}
  virtual ~TWebServicesConf() = default;
  TWebServicesConf(const TWebServicesConf&) = delete;
  TWebServicesConf& operator=(const TWebServicesConf&) = delete;

  virtual void Assign(const TWebServicesConf& src);
  virtual void GravarIni(TIniFile& ini) const;
  virtual void LerIni(const TIniFile& ini, bool validarAmbiente);

  // Name of the built-in service table and stem of its default file name.
  std::string ResourceName = "OrviServicos";
  bool Visualizar = false;  // show call log lines in a message box

  const std::string& UF() const { return uf_; }
  int UFCodigo() const { return ufCodigo_; }
  // One of the 27 states, compared exactly; anything else changes nothing.
  void SetUF(const std::string& uf);

  TOrviTipoAmbiente Ambiente = taHomologacao;
  int AmbienteCodigo() const { return Ambiente == taProducao ? 1 : 2; }

  const std::string& ProxyHost() const { return proxyHost_; }
  const std::string& ProxyPort() const { return proxyPort_; }
  const std::string& ProxyUser() const { return proxyUser_; }
  const std::string& ProxyPass() const { return proxyPass_; }
  void SetProxyHost(const std::string& v);
  void SetProxyPort(const std::string& v);
  void SetProxyUser(const std::string& v);
  void SetProxyPass(const std::string& v);

  unsigned AguardarConsultaRet = 0;  // ms
  int Tentativas() const { return tentativas_; }
  void SetTentativas(int v) { tentativas_ = v < 1 ? 5 : v; }  // below 1 becomes 5
  unsigned IntervaloTentativas() const { return intervaloTentativas_; }
  void SetIntervaloTentativas(unsigned v) { intervaloTentativas_ = v <= 1000 ? 1000 : v; }
  bool AjustaAguardaConsultaRet = false;
  bool Salvar = false;  // save the SOAP envelopes

  // The service-table text (one line per entry).
  std::vector<std::string> Params;
  // Fills Params from the service-table file (IniServicos) when it exists,
  // else from the built-in table named ResourceName.
  virtual void LerParams();

  int TimeOut() const { return timeOut_; }
  void SetTimeOut(int ms);
  bool TimeOutPorThread() const { return timeOutPorThread_; }
  void SetTimeOutPorThread(bool v);
  std::string QuebradeLinha = "|";
  TTimeZoneConf TimeZoneConf;

  TSSLType SSLType() const { return sslType_; }
  // Versions below TLS 1.2 (and SSH) are refused with EOrviDFeException.
  void SetSSLType(TSSLType v);

 protected:
  virtual std::vector<std::string> LerParamsDoArquivo(const std::string& arquivo);
  virtual std::vector<std::string> LerParamsDoRecurso();
  TConfiguracoes* fpConfiguracoes;

 private:
  std::string uf_ = "SP";
  int ufCodigo_ = 35;
  std::string proxyHost_, proxyPort_, proxyUser_, proxyPass_;
  int tentativas_ = 5;
  unsigned intervaloTentativas_ = 1000;
  int timeOut_ = 5000;
  bool timeOutPorThread_ = false;
  TSSLType sslType_ = TSSLType::LT_TLSv1_2;
};

class TCertificadosConf {
 public:
  explicit TCertificadosConf(TConfiguracoes* owner) : fpConfiguracoes(owner) {}
  virtual ~TCertificadosConf() = default;
  TCertificadosConf(const TCertificadosConf&) = delete;
  TCertificadosConf& operator=(const TCertificadosConf&) = delete;

  virtual void Assign(const TCertificadosConf& src);
  virtual void GravarIni(TIniFile& ini) const;
  virtual void LerIni(const TIniFile& ini);

  const std::string& URLPFX() const { return urlPFX_; }
  void SetURLPFX(const std::string& v);
  const std::string& ArquivoPFX() const { return arquivoPFX_; }
  void SetArquivoPFX(const std::string& v);
  const std::string& DadosPFX() const { return dadosPFX_; }
  void SetDadosPFX(const std::string& v);
  const std::string& NumeroSerie() const { return numeroSerie_; }
  // Stored without blanks, upper-cased.
  void SetNumeroSerie(const std::string& v);
  // The password is kept scrambled in memory with a key of the time it was set.
  std::string Senha() const;
  void SetSenha(const std::string& v);
  bool VerificarValidade = true;
  // True when a certificate is named (serial number, PFX data or file).
  bool Configurado() const { return !numeroSerie_.empty() || !dadosPFX_.empty() || !arquivoPFX_.empty(); }

 protected:
  TConfiguracoes* fpConfiguracoes;

 private:
  std::string urlPFX_, arquivoPFX_, dadosPFX_, numeroSerie_;
  std::string fSenha_;  // scrambled
  std::string fK_;      // 9-digit time-of-day key
};

struct TDownloadConf {
  std::string PathDownload;
  bool SepararPorNome = false;
};

class TArquivosConf {
 public:
  explicit TArquivosConf(TConfiguracoes* owner) : fpConfiguracoes(owner) {}
  virtual ~TArquivosConf() = default;
  TArquivosConf(const TArquivosConf&) = delete;
  TArquivosConf& operator=(const TArquivosConf&) = delete;

  // Copies the base fields (not SepararPorAno).
  virtual void Assign(const TArquivosConf& src);
  virtual void GravarIni(TIniFile& ini) const;
  virtual void LerIni(const TIniFile& ini);

  // Default: program folder + "Docs"; returned trimmed with a trailing "/".
  std::string PathSalvar() const;
  void SetPathSalvar(const std::string& v) { pathSalvar_ = v; }
  // Default: program folder + "Schemas"; returned trimmed with a trailing "/".
  std::string PathSchemas() const;
  void SetPathSchemas(const std::string& v) { pathSchemas_ = v; }
  // Default: program folder + ResourceName + ".ini".
  std::string IniServicos() const;
  void SetIniServicos(const std::string& v) { iniServicos_ = v; }

  bool Salvar = true;
  bool AdicionarLiteral = false;
  bool SepararPorCNPJ = false;
  bool SepararPorIE = false;
  bool SepararPorModelo = false;
  bool SepararPorAno = false;
  bool SepararPorMes() const { return separarPorMes_; }
  void SetSepararPorMes(bool v);   // off switches SepararPorDia off
  bool SepararPorDia() const { return separarPorDia_; }
  void SetSepararPorDia(bool v);   // on switches SepararPorMes on
  // Filled once from the flags when empty (see GetPath).
  std::vector<TTagOrdenacaoPath> OrdenacaoPath;
  TDownloadConf DownloadDFe;

  // Folder for a saved document (created when missing): APath or PathSalvar,
  // then one sub-folder per ordering item.
  std::string GetPath(const std::string& aPath, const std::string& aLiteral, const std::string& cnpj = {},
                      const std::string& ie = {}, platform::sys::TDateTime data = 0,
                      const std::string& modeloDescr = {});
  std::string GetPathDownload(const std::string& xNome = {}, const std::string& cnpj = {},
                              const std::string& ie = {}, platform::sys::TDateTime data = 0);
  std::string GetPathDownloadEvento(TOrviTipoEvento tipoEvento, const std::string& xNome = {},
                                    const std::string& cnpj = {}, const std::string& ie = {},
                                    platform::sys::TDateTime data = 0);

 protected:
  // dir plus the event type's literal folder when AdicionarLiteral (created).
  std::string AdicionarLiteralEvento(std::string dir, TOrviTipoEvento tipoEvento) const;
  std::string BaseDownload(const std::string& xNome);
  TConfiguracoes* fpConfiguracoes;

 private:
  mutable std::string pathSalvar_, pathSchemas_, iniServicos_;
  bool separarPorMes_ = false, separarPorDia_ = false;
};

class TRespTecConf {
 public:
  explicit TRespTecConf(TConfiguracoes* owner) : fpConfiguracoes(owner) {}
  virtual ~TRespTecConf() = default;
  TRespTecConf(const TRespTecConf&) = delete;
  TRespTecConf& operator=(const TRespTecConf&) = delete;

  virtual void Assign(const TRespTecConf& src);
  virtual void GravarIni(TIniFile& ini) const;
  virtual void LerIni(const TIniFile& ini);

  int IdCSRT = 0;
  std::string CSRT;

 protected:
  TConfiguracoes* fpConfiguracoes;
};

class TConfiguracoes {
 public:
  // owner may be null (then no setter reaches an SSL object).
  explicit TConfiguracoes(TOrviDFe* owner = nullptr);
  TConfiguracoes(TOrviDFe* owner, std::string sessaoIni);
  virtual ~TConfiguracoes();
  TConfiguracoes(const TConfiguracoes&) = delete;
  TConfiguracoes& operator=(const TConfiguracoes&) = delete;

  // Derived constructors call this to create their own sub-settings (the
  // factories are virtual, which a base constructor cannot reach).
  void CriarSubConfiguracoes();

  TGeralConf& Geral() const { return *fpGeral; }
  TWebServicesConf& WebServices() const { return *fpWebServices; }
  TCertificadosConf& Certificados() const { return *fpCertificados; }
  TArquivosConf& Arquivos() const { return *fpArquivos; }
  TRespTecConf& RespTec() const { return *fpRespTec; }
  TOrviDFe* Owner() const { return owner_; }

  // Section of the model's own keys; empty in the base.
  const std::string& SessaoIni() const { return fpSessaoIni; }

  // Key material of the secrets in the INI (a setting of the program);
  // empty = the installation's key file.
  std::string ChaveCryptINI;
  // The installation's key file; empty = DataRoot() + "dfe-ini.key".
  std::string ArquivoChaveCrypt;

  virtual void Assign(const TConfiguracoes& src);
  // Writes every setting; the file is made owner-only.
  virtual void GravarIni(TIniFile& ini) const;
  // Reads every setting (a missing key keeps the current value); rewrites
  // secrets found in the older scrambled form.
  virtual void LerIni(TIniFile& ini, bool validarAmbiente = false);
  // Loads the text of the file into WebServices().Params.
  void LerParams(const std::string& nomeArqParams);

  // --- secrets in the INI (used by the sub-settings) ---
  void GravarSegredo(TIniFile& ini, const std::string& secao, const std::string& chave,
                     const std::string& valor) const;
  // How a value of the older scramble reads when ChaveCryptINI is empty:
  // Base64-decoded and unscrambled with *chaveLegado, or decoded only
  // (bytes), or as it stands. A missing key gives `atual`.
  std::string LerSegredo(const TIniFile& ini, const std::string& secao, const std::string& chave,
                         const std::string& atual, const std::string* chaveLegado, bool bytes) const;

 protected:
  virtual std::unique_ptr<TGeralConf> CriarGeralConf();
  virtual std::unique_ptr<TWebServicesConf> CriarWebServicesConf();
  virtual std::unique_ptr<TCertificadosConf> CriarCertificadosConf();
  virtual std::unique_ptr<TArquivosConf> CriarArquivosConf();
  virtual std::unique_ptr<TRespTecConf> CriarRespTecConf();

  std::unique_ptr<TGeralConf> fpGeral;
  std::unique_ptr<TWebServicesConf> fpWebServices;
  std::unique_ptr<TCertificadosConf> fpCertificados;
  std::unique_ptr<TArquivosConf> fpArquivos;
  std::unique_ptr<TRespTecConf> fpRespTec;
  std::string fpSessaoIni;

 private:
  std::string ChaveSegredos() const;
  TOrviDFe* owner_;
  // Secrets read in the older form, rewritten after LerIni.
  struct Legado {
    std::string secao, chave, valor;
  };
  mutable std::vector<Legado> legados_;
};

namespace detail {
// The older scramble: byte-wise XOR with the key repeated, a byte equal to
// its key byte left unchanged (the same routine unscrambles).
std::string StrCrypt(const std::string& texto, const std::string& chave);
}  // namespace detail

}  // namespace fiscal::dfe
