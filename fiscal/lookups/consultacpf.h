#pragma once
// The CPF situation of the federal registry's public page: a form post that
// needs a captcha token. The captcha step is discontinued (Captcha always
// raises its notice), so a lookup cannot be completed; Consulta still reads
// a result page. Form values are URL-encoded; TLS 1.2 or later.

#include <platform/net/http.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace fiscal::lookups {

class EOrviConsultaCPFException : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class TOrviConsultaCPF {
 public:
  TOrviConsultaCPF();

  std::string CPF, DataNascimento, DataInscricao;
  const std::string& Nome() const { return nome_; }
  const std::string& Situacao() const { return situacao_; }
  const std::string& DigitoVerificador() const { return digito_; }
  const std::string& Emissao() const { return emissao_; }
  const std::string& CodCtrlControle() const { return controle_; }
  std::string IniServicos() const;
  void SetIniServicos(const std::string& v) { iniServicos_ = v; }

  // The service table (name=value lines, "CAPTCH" and "POST"), loaded at creation.
  std::vector<std::string> Servicos;
  // Field names of the captcha token and text the page expects.
  std::string CampoTokenCaptcha = "txtToken_captcha_serpro_gov_br";
  std::string CampoTextoCaptcha = "txtTexto_captcha_serpro_gov_br";
  platform::net::HttpSettings HTTP;

  // Always raises the discontinuation notice; the stream is untouched.
  void Captcha(std::string& stream);
  bool Consulta(const std::string& cpf, const std::string& dataNasc, const std::string& captcha,
                bool removerEspacosDuplos = false);
  // The value of a name across the whole table (the section is ignored).
  std::string Servico(const std::string& nome) const;

 private:
  std::string nome_, situacao_, digito_, emissao_, controle_;
  std::string tokenCaptcha_;  // Captcha fails before setting it
  std::string iniServicos_;
};

namespace detail {
// application/x-www-form-urlencoded form of a value.
std::string CodificarFormulario(const std::string& valor);
}  // namespace detail

}  // namespace fiscal::lookups
