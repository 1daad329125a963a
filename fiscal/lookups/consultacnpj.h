#pragma once
// Company data by CNPJ from one of four public JSON lookup services
// (BrasilAPI, ReceitaWS, CNPJWS, Minha Receita), each a provider class that
// sends one GET and maps the answer onto the common record. The default
// provider is none: a lookup then answers false and sends nothing. The
// services' base addresses are settings; TLS 1.2 or later, server verified.

#include <platform/net/http.h>
#include <platform/sys/datetime.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace fiscal::lookups {

using platform::sys::TDateTime;

class EOrviConsultaCNPJException : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};
class EOrviConsultaCNPJWSException : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

enum TOrviCNPJProvedorWS : uint8_t { cwsNenhum, cwsBrasilAPI, cwsReceitaWS, cwsCNPJWS, cwsMinhaReceita };

struct TOrviConsultaCNPJWSResposta {
  std::string NaturezaJuridica;
  std::string EmpresaTipo;
  TDateTime Abertura = 0;
  std::string RazaoSocial, Fantasia, Porte, CNAE1;
  std::vector<std::string> CNAE2;
  std::string Endereco, Numero, Complemento, CEP, Bairro, Cidade, UF, Situacao, SituacaoEspecial, CNPJ;
  TDateTime DataSituacao = 0, DataSituacaoEspecial = 0;
  std::string EndEletronico, Telefone, EFR, MotivoSituacaoCad, CodigoIBGE, InscricaoEstadual;
  double CapitalSocial = 0;
  bool Simples = false;
  TDateTime DataOpcaoSimples = 0, DataExclusaoSimples = 0;
  bool Mei = false;
  TDateTime DataOpcaoMei = 0, DataExclusaoMei = 0;
  std::string ResultString;  // the answer body as text
  int ResultCode = 0;        // the HTTP status
};

// Base addresses of the services.
struct TOrviConsultaCNPJURLs {
  std::string BrasilAPI = "https://brasilapi.com.br";
  std::string ReceitaWS = "https://receitaws.com.br";
  std::string CNPJWSComercial = "https://comercial.cnpj.ws";
  std::string CNPJWSPublica = "https://publica.cnpj.ws";
  std::string MinhaReceita = "https://minhareceita.org";
};

class TOrviConsultaCNPJWS {
 public:
  TOrviConsultaCNPJWS(std::string cnpj, std::string usuario, std::string senha, int defasagemMaxima);
  virtual ~TOrviConsultaCNPJWS() = default;

  std::string CNPJ, Usuario, Senha;
  TOrviConsultaCNPJWSResposta Resposta;
  int DefasagemMaxima = 0;
  std::string ProxyHost, ProxyPort, ProxyUser, ProxyPass;
  std::string ResultString;  // the HTTP status text of the last request
  TOrviConsultaCNPJURLs URLs;
  platform::net::HttpSettings HTTP;  // time-out, trust store (TLS 1.2 or later)

  // Checks the CNPJ (EOrviConsultaCNPJWSException) and answers false; the
  // providers run it first.
  virtual bool Executar();
  // One exchange: the status, the body as 8-bit text in `retorno`.
  int SendHttp(const std::string& metodo, const std::string& url, std::string& retorno);
  TOrviConsultaCNPJWS& AddHeaderParam(const std::string& nome, const std::string& valor);
  void ClearHeaderParams() { headers_.clear(); }

 protected:
  // The letters and digits of CNPJ.
  std::string CNPJDaURL() const;

 private:
  std::vector<std::pair<std::string, std::string>> headers_;
};

class TOrviConsultaCNPJWSReceitaWS : public TOrviConsultaCNPJWS {
 public:
  using TOrviConsultaCNPJWS::TOrviConsultaCNPJWS;
  bool Executar() override;
};
class TOrviConsultaCNPJWSBrasilAPI : public TOrviConsultaCNPJWS {
 public:
  using TOrviConsultaCNPJWS::TOrviConsultaCNPJWS;
  bool Executar() override;
};
class TOrviConsultaCNPJWSCNPJWS : public TOrviConsultaCNPJWS {
 public:
  using TOrviConsultaCNPJWS::TOrviConsultaCNPJWS;
  bool Executar() override;
};
class TOrviConsultaCNPJWSMinhaReceita : public TOrviConsultaCNPJWS {
 public:
  using TOrviConsultaCNPJWS::TOrviConsultaCNPJWS;
  bool Executar() override;
};

class TOrviConsultaCNPJ : public TOrviConsultaCNPJWSResposta {
 public:
  TOrviCNPJProvedorWS Provedor = cwsNenhum;
  std::string Usuario, Senha;
  int DefasagemMaximo = 999;
  std::string ProxyHost, ProxyPort, ProxyUser, ProxyPass;
  TOrviConsultaCNPJURLs URLs;
  platform::net::HttpSettings HTTP;
  // Kept for the settings; no lookup reads them.
  bool PesquisarIBGE = false;
  std::function<void(const std::string&)> OnSolicitarCaptcha;
  std::string IniServicos() const;
  void SetIniServicos(const std::string& v) { iniServicos_ = v; }

  const std::string& HTTPResponse() const { return ResultString; }
  int HTTPResultCode() const { return ResultCode; }
  const std::string& IBGE_Municipio() const { return CodigoIBGE; }
  std::string IBGE_UF() const { return CodigoIBGE.substr(0, 2); }

  // False (nothing sent) without a provider. The provider's answer is copied
  // in when it returns; a lookup that raises leaves the fields as they were.
  bool Consulta(const std::string& cnpj, const std::string& captcha = {}, bool removerEspacosDuplos = false);
  // Raises "Utilize comunicação via WebServices." without a provider.
  void Captcha(std::string& stream);
  void Clear();

 private:
  std::string iniServicos_;
};

namespace detail {
// Date of an answer: empty or "0" is none; "." "-" "/" separators;
// day/month/year or year/month/day; unreadable is none.
TDateTime DataDaResposta(const std::string& texto, bool diaMesAno);
}  // namespace detail

}  // namespace fiscal::lookups
