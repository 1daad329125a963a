#pragma once
// The MDF-e services of the sending road: service status and the
// synchronous reception (one manifest, gzip + Base64, at most 2 MB of
// request data). TWebServices::Envia sends the component's list.

#include <fiscal/dfe/dfewebservice.h>
#include <fiscal/mdfe/conversaomdfe.h>
#include <fiscal/mdfe/eventomdfe.h>
#include <fiscal/mdfe/retornosmdfe.h>

#include <platform/util/text.h>

#include <memory>
#include <string>

namespace fiscal::mdfe {

class TOrviMDFe;
class TManifestos;
class TConfiguracoesMDFe;

inline constexpr std::size_t kTamanhoMaximoDadosRecepcao = 2097152;

class TMDFeWebService : public dfe::TDFeWebService {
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
  // RetWS: the trimmed content of the first of these elements found in RetornoWS.
  void ExtrairRetorno(std::initializer_list<const char*> elementos);
  TOrviMDFe& MDFeOwner() const { return mdfe_; }
  TConfiguracoesMDFe& Conf() const;

 private:
  TOrviMDFe& mdfe_;
};

class TMDFeStatusServico : public TMDFeWebService {
 public:
  explicit TMDFeStatusServico(TOrviMDFe& owner);
  void Clear() override;
  std::string versao, verAplic, xMotivo, xObs;
  dfe::TOrviTipoAmbiente tpAmb = dfe::taHomologacao;
  int cStat = 0, cUF = 0, TMed = 0;
  platform::sys::TDateTime dhRecbto = 0, dhRetorno = 0;

 protected:
  void DefinirServicoEAction() override;
  void DefinirDadosMsg() override;
  bool TratarResposta() override;
  std::string GerarMsgLog() override;
  std::string GerarMsgErro(const std::exception&) override;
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

 protected:
  void DefinirServicoEAction() override;
  void DefinirURL() override;
  void DefinirDadosMsg() override;
  bool TratarResposta() override;
  std::string GerarMsgLog() override;
  std::string GerarUFSoap() override;
  std::string GerarPrefixoArquivo() override { return platform::util::Trim(chave_); }

 private:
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

// What the reception left for the caller after a send.
struct TMDFeRetorno {
  dfe::TOrviTipoAmbiente TpAmb = dfe::taHomologacao;
  std::string verAplic, xMotivo, Msg, Recibo, Protocolo;
  int cStat = 0, cUF = 0;
};

class TWebServices {
 public:
  explicit TWebServices(TOrviMDFe& owner);
  TOrviMDFe& OrviMDFe() const { return owner_; }
  TMDFeStatusServico StatusServico;
  TMDFeRecepcao Enviar;
  TMDFeConsulta Consulta;
  TMDFeEnvEvento EnvEvento;
  TMDFeConsultaMDFeNaoEnc ConsMDFeNaoEnc;
  TMDFeRetorno Retorno;
  // The reception is synchronous whatever ASincrono says, so no receipt is polled.
  bool Envia(const std::string& lote, bool sincrono);

 private:
  TOrviMDFe& owner_;
};

}  // namespace fiscal::mdfe
