#pragma once
// The MDF-e services of the sending road: service status and the
// synchronous reception (one manifest, gzip + Base64, at most 2 MB of
// request data). TWebServices::Envia sends the component's list.

#include <fiscal/dfe/dfewebservice.h>
#include <fiscal/mdfe/conversaomdfe.h>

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
  TMDFeRetorno Retorno;
  // The reception is synchronous whatever ASincrono says, so no receipt is polled.
  bool Envia(const std::string& lote, bool sincrono);

 private:
  TOrviMDFe& owner_;
};

}  // namespace fiscal::mdfe
