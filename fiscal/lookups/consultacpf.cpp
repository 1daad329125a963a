#include "consultacpf.h"

#include "corpo.h"

#include <platform/sys/encoding.h>
#include <platform/sys/paths.h>
#include <platform/util/text.h>
#include <platform/util/validators.h>

#include <cstdio>
#include <fstream>
#include <iterator>

namespace fiscal::lookups {

namespace {

using platform::util::Trim;

constexpr const char* kServicos =
    "; Endereços da consulta pública da situação cadastral do CPF\n"
    "[ENDERECOS]\n"
    "CAPTCH=https://servicos.receita.fazenda.gov.br/Servicos/CPF/ConsultaSituacao/ConsultaPublicaSonoro.asp\n"
    "POST=https://servicos.receita.fazenda.gov.br/Servicos/CPF/ConsultaSituacao/ConsultaPublicaExibir.asp\n";

std::string SemMarcacao(const std::string& html) {
  std::string r;
  bool dentro = false;
  for (char c : html) {
    if (c == '<') dentro = true;
    else if (c == '>' && dentro) dentro = false;
    else if (!dentro) r += c;
  }
  return r;
}

std::string ReplaceAll(std::string s, const std::string& de, const std::string& para) {
  for (std::size_t p = s.find(de); p != std::string::npos; p = s.find(de, p + para.size())) s.replace(p, de.size(), para);
  return s;
}

}  // namespace

namespace detail {
std::string CodificarFormulario(const std::string& valor) {
  static constexpr char hex[] = "0123456789ABCDEF";
  std::string r;
  for (unsigned char c : valor) {
    if (std::isalnum(c) || c == '-' || c == '_' || c == '.' || c == '~') r += static_cast<char>(c);
    else if (c == ' ') r += '+';
    else {
      r += '%';
      r += hex[c >> 4];
      r += hex[c & 15];
    }
  }
  return r;
}
}  // namespace detail

TOrviConsultaCPF::TOrviConsultaCPF() {
  // The page was pinned to TLS 1.0; no older protocol than 1.2 is offered.
  HTTP.minimumTls = platform::net::TlsVersion::Tls1_2;
  const std::string arquivo = platform::sys::FindFileNoCase(platform::sys::ProgramFolder(), "OrviConsultaCPFServicos.ini");
  std::ifstream in(arquivo, std::ios::binary);
  if (in) {
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    Servicos = platform::util::SplitLines(platform::sys::DecodeText(bytes, platform::sys::TextEncoding::Utf8));
  } else {
    Servicos = platform::util::SplitLines(kServicos);
  }
}

std::string TOrviConsultaCPF::IniServicos() const {
  return iniServicos_.empty() ? platform::sys::ProgramFolder() + "OrviConsultaCPFServicos.ini" : iniServicos_;
}

std::string TOrviConsultaCPF::Servico(const std::string& nome) const {
  for (const std::string& l : Servicos) {
    const std::size_t eq = l.find('=');
    if (eq != std::string::npos && platform::util::UpperCase(Trim(l.substr(0, eq))) == platform::util::UpperCase(nome))
      return Trim(l.substr(eq + 1));
  }
  return {};
}

void TOrviConsultaCPF::Captcha(std::string&) {
  throw EOrviConsultaCPFException(
      "Informamos que o suporte ao Componente OrviConsultaCPF foi descontinuado devido ao encerramento do suporte a "
      "URL da Receita Federal do Brasil. No momento, este componente não é funcional. Qualquer atualização ou novo "
      "suporte será notificado no fórum. Estamos à disposição para esclarecer eventuais dúvidas.");
}

bool TOrviConsultaCPF::Consulta(const std::string& cpf, const std::string& dataNasc, const std::string& captcha,
                                bool removerEspacosDuplos) {
  if (Trim(cpf).empty()) throw EOrviConsultaCPFException("CPF não informado");
  if (!platform::util::ValidaCPF(cpf)) throw EOrviConsultaCPFException("CPF inválido: " + cpf);
  using detail::CodificarFormulario;
  const std::string corpo = "TxtCPF=" + CodificarFormulario(cpf) + "&txtDataNascimento=" +
                            CodificarFormulario(dataNasc) + "&" + CampoTokenCaptcha + "=" +
                            CodificarFormulario(tokenCaptcha_) + "&" + CampoTextoCaptcha + "=" +
                            CodificarFormulario(Trim(captcha)) + "&Enviar=Consultar";
  platform::net::HttpClient cliente(HTTP);
  platform::net::SoapRequest pedido;
  pedido.url = Servico("POST");
  pedido.body = corpo;
  pedido.mimeType = "application/x-www-form-urlencoded";
  platform::net::HttpResponse r = cliente.post(pedido);
  if (!r.ok())
    throw platform::net::NetError(r.errorText.empty() ? "Falha na consulta do CPF" : r.errorText, r.httpCode,
                                  r.internalErrorCode, r.body);
  const std::string pagina = detail::TextoDaResposta(r);

  static const std::pair<const char*, const char*> kErros[] = {
      {"Os caracteres da imagem não foram preenchidos corretamente",
       "Os caracteres da imagem não foram preenchidos corretamente."},
      {"O número do CPF não é válido. Verifique se o mesmo foi digitado corretamente.",
       "O número do CPF não é válido. Verifique se o mesmo foi digitado corretamente."},
      {"Não existe no Cadastro de Pessoas Jurídicas o número de CPF informado. Verifique se o mesmo foi digitado "
       "corretamente.",
       "Não existe no Cadastro de Pessoas Jurídicas o número de CPF informado. Verifique se o mesmo foi digitado "
       "corretamente."},
      {"a. No momento não podemos atender a sua solicitação. Por favor tente mais tarde.",
       "Erro no site da receita federal. Tente mais tarde."}};
  for (const auto& [texto, mensagem] : kErros)
    if (pagina.find(texto) != std::string::npos) throw EOrviConsultaCPFException(mensagem);

  std::vector<std::string> linhas;
  for (const std::string& l : platform::util::SplitLines(platform::util::DecodeHtmlEntities(SemMarcacao(pagina))))
    if (!Trim(l).empty()) linhas.push_back(l);
  auto campo = [&](const std::string& rotulo) -> std::string {
    for (const std::string& l : linhas)
      if (l.find(rotulo) != std::string::npos) return Trim(ReplaceAll(l, rotulo, " "));
    return {};
  };
  CPF = campo("No do CPF:");
  nome_ = campo("Nome:");
  if (nome_.empty()) nome_ = campo("Nome Civil:");
  DataNascimento = campo("Data de Nascimento:");
  situacao_ = campo("Situação Cadastral:");
  DataInscricao = campo("Data da Inscrição:");
  emissao_ = campo("Comprovante emitido às:");
  controle_ = campo("Código de controle do comprovante:");
  digito_ = campo("Digito Verificador:");
  if (Trim(nome_).empty()) {
    const std::string rotulo = "Data de nascimento informada";
    for (const std::string& l : linhas)
      if (l.find(rotulo) != std::string::npos && Trim(l).size() > rotulo.size())
        throw EOrviConsultaCPFException("Data de nascimento divergente da base da Receita Federal.");
    throw EOrviConsultaCPFException("Não foi possível obter os dados.");
  }
  if (removerEspacosDuplos) nome_ = platform::util::ReplaceRepeatedBlanks(Trim(nome_));
  return true;
}

}  // namespace fiscal::lookups
