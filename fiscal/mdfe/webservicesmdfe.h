#pragma once
// The MDF-e services: status, the synchronous reception (one manifest,
// gzip + Base64, at most 2 MB of request data), receipt polling and query,
// situation, events, not-closed query, distribution and a generic call.
// TWebServices::Envia sends the component's list.

#include <fiscal/dfe/consrecidfe.h>
#include <fiscal/dfe/dfeservico.h>
#include <fiscal/dfe/dfewebservice.h>
#include <fiscal/dfe/distdfeint.h>
#include <fiscal/mdfe/conversaomdfe.h>
#include <fiscal/mdfe/eventomdfe.h>
#include <fiscal/mdfe/retornosmdfe.h>

#include <platform/util/text.h>

#include <memory>
#include <string>
#include <vector>

namespace fiscal::mdfe {

class TOrviMDFe;
class TManifestos;
class TConfiguracoesMDFe;

inline constexpr std::size_t kTamanhoMaximoDadosRecepcao = 2097152;

class TMDFeWebService : public dfe::TDFeServico {
 public:
  explicit TMDFeWebService(TOrviMDFe& owner);
  void Clear() override;
  TStatusOrviMDFe Status = stMDFeIdle;
  TLayOutMDFe Layout = LayMDFeStatusServico;

 protected:
  void PrepararServico() override;
  void DefinirURL() override;
  void FinalizarServico() override;
  std::string GerarVersaoDadosSoap() override;
  // Service namespace = namespace URI + "/wsdl/" + nome; action = that + operacao.
  void ServicoEAcao(const char* nome, const char* operacao);
  // The fixed settings a service's Clear sets: status, layout, request and answer file names.
  void Fixar(TStatusOrviMDFe status, TLayOutMDFe layout, const char* arqEnv, const char* arqResp);
  // Layout version of the first manifest, else the configured one.
  TVersaoMDFe VersaoDosManifestos(TManifestos& manifestos) const;
  // Address by the first manifest's state (its environment must be the
  // configured one), or by the configured state for an empty list.
  void DefinirURLDosManifestos(TManifestos& manifestos, TVersaoMDFe versaoDF, TLayOutMDFe layout, int& cUF,
                               dfe::TOrviTipoAmbiente& tpAmb);
  TOrviMDFe& MDFeOwner() const { return mdfe_; }
  TConfiguracoesMDFe& Conf() const;

 private:
  TOrviMDFe& mdfe_;
};

class TMDFeStatusServico : public dfe::TDFeStatusServico<TMDFeWebService> {
 public:
  explicit TMDFeStatusServico(TOrviMDFe& owner);
  void Clear() override;
  dfe::TOrviTipoAmbiente tpAmb = dfe::taHomologacao;

 protected:
  void DefinirServicoEAction() override;
  void DefinirDadosMsg() override;
  bool TratarResposta() override;
  std::string GerarMsgLog() override;
};

class TMDFeRecepcao : public TMDFeWebService {
 public:
  TMDFeRecepcao(TOrviMDFe& owner, TManifestos& manifestos);
  void Clear() override;
  std::string Lote;
  bool Sincrono = true;
  std::string Recibo, versao, verAplic, xMotivo, Protocolo, MsgUnZip;
  dfe::TOrviTipoAmbiente TpAmb = dfe::taHomologacao;
  int cStat = 0, cUF = 0, TMed = 0;
  platform::sys::TDateTime dhRecbto = 0;

 protected:
  void PrepararServico() override;
  void DefinirServicoEAction() override;
  void DefinirURL() override;
  void DefinirDadosMsg() override;
  void SalvarEnvio() override;
  bool TratarResposta() override;
  std::string GerarMsgLog() override;
  std::string GerarPrefixoArquivo() override;

 private:
  TManifestos& manifestos_;
  TVersaoMDFe versaoDF_ = ve300;
  std::string chMDFe_;
};

// Request of the situation query of one manifest.
struct TConsSitMDFe {
  dfe::TOrviTipoAmbiente tpAmb = dfe::taHomologacao;
  std::string chMDFe, Versao;
  std::string GerarXML() const;
};

// Request of the manifests not yet closed of one issuer.
struct TConsMDFeNaoEnc {
  dfe::TOrviTipoAmbiente tpAmb = dfe::taHomologacao;
  std::string CNPJCPF, Versao;
  std::string GerarXML() const;
};

// Situation query by access key; the matching manifest of the list takes the protocol.
class TMDFeConsulta : public TMDFeWebService {
 public:
  TMDFeConsulta(TOrviMDFe& owner, TManifestos& manifestos);
  void Clear() override;
  const std::string& MDFeChave() const { return chave_; }
  // Only the digits are kept; an invalid key raises "Chave \"<value>\" inválida.".
  void SetMDFeChave(const std::string& chave);
  bool ExtrairEventos = false;
  std::string Protocolo, XMotivo, versao, verAplic, RetMDFeDFe;
  platform::sys::TDateTime DhRecbto = 0;
  dfe::TOrviTipoAmbiente TpAmb = dfe::taHomologacao;
  int cStat = 0, cUF = 0;
  TProcInfraSA procInfraSA;
  dfe::TProcDFe protMDFe{"3.00", std::string("xmlns=\"") + kNamespaceMDFe + "\"", "mdfeProc", "MDFe"};
  TRetEventoMDFeCollection procEventoMDFe;

 protected:
  void DefinirServicoEAction() override;
  void DefinirURL() override;
  void DefinirDadosMsg() override;
  bool TratarResposta() override;
  std::string GerarMsgLog() override;
  std::string GerarUFSoap() override;
  std::string GerarPrefixoArquivo() override { return platform::util::Trim(chave_); }

 private:
  // Each procEventoMDFe of the text saved in the event folder of its type,
  // author and date (with SalvarEvento).
  void SalvarEventos(std::string texto);
  TManifestos& manifestos_;
  std::string chave_;
};

class TMDFeConsultaMDFeNaoEnc : public TMDFeWebService {
 public:
  explicit TMDFeConsultaMDFeNaoEnc(TOrviMDFe& owner);
  void Clear() override;
  std::string CNPJCPF;
  std::string versao, verAplic, xMotivo;
  dfe::TOrviTipoAmbiente tpAmb = dfe::taHomologacao;
  int cStat = 0, cUF = 0;
  TRetInfMDFeCollection InfMDFe;

 protected:
  void DefinirServicoEAction() override;
  void DefinirURL() override;
  void DefinirDadosMsg() override;
  bool TratarResposta() override;
  std::string GerarMsgLog() override;
  std::string GerarMsgErro(const std::exception&) override;
};

// Sends the first event of the caller's request, signed and checked against
// the event and detail schemas; an accepted event is kept as procEventoMDFe.
class TMDFeEnvEvento : public TMDFeWebService {
 public:
  TMDFeEnvEvento(TOrviMDFe& owner, TEventoMDFe& evento);
  void Clear() override;
  std::int64_t idLote = 0;
  int cStat = 0;
  std::string xMotivo;
  dfe::TOrviTipoAmbiente TpAmb = dfe::taHomologacao;
  TRetEventoMDFe& EventoRetorno() { return *retorno_; }

 protected:
  void DefinirServicoEAction() override;
  void DefinirURL() override;
  void DefinirDadosMsg() override;
  bool TratarResposta() override;
  std::string GerarMsgLog() override;
  std::string GerarPrefixoArquivo() override { return std::to_string(idLote); }

 private:
  TEventoMDFe& evento_;
  std::unique_ptr<TRetEventoMDFe> retorno_;
};

// Polls a receipt until the batch is processed (at most Tentativas + 1
// queries); the protocols found are written into the matching manifests.
class TMDFeRetRecepcao : public TMDFeWebService {
 public:
  TMDFeRetRecepcao(TOrviMDFe& owner, TManifestos& manifestos);
  ~TMDFeRetRecepcao() override;
  void Clear() override;
  bool Executar() override;
  std::string Recibo, Protocolo, ChaveMDFe, versao, verAplic, xMotivo, xMsg;
  dfe::TOrviTipoAmbiente TpAmb = dfe::taHomologacao;
  int cStat = 0, cUF = 0, cMsg = 0;
  dfe::TRetConsReciDFe& MDFeRetorno() { return *retorno_; }
  // What a reception left, for the caller of a send.
  void AssumirRecepcao(const TMDFeRecepcao& r);

 protected:
  void PrepararServico() override;
  void DefinirServicoEAction() override;
  void DefinirURL() override;
  void DefinirDadosMsg() override;
  bool TratarResposta() override;
  void FinalizarServico() override {}
  std::string GerarMsgLog() override;
  std::string GerarPrefixoArquivo() override { return platform::util::Trim(Recibo); }

 private:
  bool TratarRespostaFinal();
  TManifestos& manifestos_;
  TVersaoMDFe versaoDF_ = ve300;
  std::unique_ptr<dfe::TRetConsReciDFe> retorno_;
};

// One query of a receipt; the manifests are not touched.
class TMDFeRecibo : public TMDFeWebService {
 public:
  TMDFeRecibo(TOrviMDFe& owner, TManifestos& manifestos);
  ~TMDFeRecibo() override;
  void Clear() override;
  std::string Recibo, versao, verAplic, xMotivo, xMsg;
  dfe::TOrviTipoAmbiente TpAmb = dfe::taHomologacao;
  int cStat = 0, cUF = 0, cMsg = 0;
  dfe::TRetConsReciDFe& MDFeRetorno() { return *retorno_; }

 protected:
  void PrepararServico() override;
  void DefinirServicoEAction() override;
  void DefinirURL() override;
  void DefinirDadosMsg() override;
  bool TratarResposta() override;
  std::string GerarMsgLog() override;

 private:
  TManifestos& manifestos_;
  TVersaoMDFe versaoDF_ = ve300;
  std::unique_ptr<dfe::TRetConsReciDFe> retorno_;
};

// The national distribution of MDF-e documents and events of interest;
// processed manifests and events are saved under the download folders.
class TDistribuicaoDFe : public TMDFeWebService {
 public:
  explicit TDistribuicaoDFe(TOrviMDFe& owner);
  ~TDistribuicaoDFe() override;
  void Clear() override;
  std::string CNPJCPF, ultNSU, NSU, chMDFe;
  const std::string& NomeArq() const { return nomeArq_; }
  const std::vector<std::string>& ListaArqs() const { return listaArqs_; }
  dfe::TRetDistDFeInt& retDistDFeInt() { return *ret_; }

 protected:
  void DefinirServicoEAction() override;
  void DefinirURL() override;
  void DefinirDadosMsg() override;
  bool TratarResposta() override;
  std::string GerarMsgLog() override;
  std::string GerarMsgErro(const std::exception&) override;

 private:
  std::unique_ptr<dfe::TRetDistDFeInt> ret_;
  std::string nomeArq_;
  std::vector<std::string> listaArqs_;
};

class TMDFeEnvioWebService : public dfe::TDFeEnvioWebService<TMDFeWebService> {
 public:
  explicit TMDFeEnvioWebService(TOrviMDFe& owner);
  void Clear() override;
};

class TWebServices {
 public:
  explicit TWebServices(TOrviMDFe& owner);
  TOrviMDFe& OrviMDFe() const { return owner_; }
  TMDFeStatusServico StatusServico;
  TMDFeRecepcao Enviar;
  TMDFeRetRecepcao Retorno;
  TMDFeRecibo Recibo;
  TMDFeConsulta Consulta;
  TMDFeEnvEvento EnvEvento;
  TMDFeConsultaMDFeNaoEnc ConsMDFeNaoEnc;
  TDistribuicaoDFe DistribuicaoDFe;
  TMDFeEnvioWebService EnvioWebService;
  // The reception is synchronous whatever ASincrono says; a receipt is polled
  // only when the reception left one with 103 (batch received), never an empty one.
  bool Envia(const std::string& lote, bool sincrono);

 private:
  TOrviMDFe& owner_;
};

}  // namespace fiscal::mdfe
