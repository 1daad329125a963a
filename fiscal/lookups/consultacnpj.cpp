#include "consultacnpj.h"

#include <platform/sys/encoding.h>
#include <platform/sys/format.h>
#include <platform/sys/paths.h>
#include <platform/util/text.h>
#include <platform/util/validators.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cctype>
#include <cstdio>

namespace fiscal::lookups {

namespace {

using json = nlohmann::ordered_json;
using platform::util::Trim;

const json& M(const json& o, const char* chave) {
  static const json nulo;
  return o.is_object() && o.contains(chave) ? o[chave] : nulo;
}

std::string T(const json& v) {
  if (v.is_string()) return v.get<std::string>();
  if (v.is_number_integer()) return std::to_string(v.get<long long>());
  if (v.is_number()) {
    char b[64];
    std::snprintf(b, sizeof b, "%.15g", v.get<double>());
    return b;
  }
  return {};
}
std::string T(const json& o, const char* chave) { return T(M(o, chave)); }

double N(const json& v) {
  if (v.is_number()) return v.get<double>();
  if (v.is_string()) try {
      return std::stod(v.get<std::string>());
    } catch (const std::exception&) {
    }
  return 0;
}

bool B(const json& v) { return v.is_boolean() ? v.get<bool>() : false; }

std::string Juntar(const std::string& a, const std::string& b) { return a + " " + b; }

std::string OitoDigitos(const json& v) {
  std::string d = platform::util::OnlyNumbers(T(v));
  return d.empty() || d.size() >= 8 ? d : std::string(8 - d.size(), '0') + d;
}

TDateTime Data(const json& v, bool diaMesAno) { return detail::DataDaResposta(T(v), diaMesAno); }

std::string Motivo(int status) {
  switch (status) {
    case 200: return "OK";
    case 201: return "Created";
    case 204: return "No Content";
    case 301: return "Moved Permanently";
    case 302: return "Found";
    case 400: return "Bad Request";
    case 401: return "Unauthorized";
    case 403: return "Forbidden";
    case 404: return "Not Found";
    case 429: return "Too Many Requests";
    case 500: return "Internal Server Error";
    case 502: return "Bad Gateway";
    case 503: return "Service Unavailable";
    case 504: return "Gateway Timeout";
    default: return "HTTP " + std::to_string(status);
  }
}

EOrviConsultaCNPJWSException Erro(int status, const std::string& detalhe) {
  return EOrviConsultaCNPJWSException("Erro:" + std::to_string(status) + " - " + detalhe);
}

// The keys BrasilAPI and Minha Receita share (both mirror the federal open data).
void MapearDadosAbertos(const json& o, TOrviConsultaCNPJWSResposta& r) {
  r.RazaoSocial = T(o, "razao_social");
  r.CNPJ = T(o, "cnpj");
  r.Fantasia = T(o, "nome_fantasia");
  r.Abertura = Data(M(o, "data_inicio_atividade"), false);
  r.Porte = T(o, "porte");
  r.NaturezaJuridica = T(o, "codigo_natureza_juridica");
  r.CNAE1 = Juntar(T(o, "cnae_fiscal"), T(o, "cnae_fiscal_descricao"));
  r.CNAE2.clear();
  if (M(o, "cnaes_secundarios").is_array())
    for (const json& c : o["cnaes_secundarios"]) r.CNAE2.push_back(Juntar(T(c, "codigo"), T(c, "descricao")));
  r.EmpresaTipo = T(o, "descricao_identificador_matriz_filial");
  r.Endereco = Trim(Juntar(T(o, "descricao_tipo_de_logradouro"), T(o, "logradouro")));
  r.Numero = T(o, "numero");
  r.Complemento = T(o, "complemento");
  r.CEP = OitoDigitos(M(o, "cep"));
  r.Bairro = T(o, "bairro");
  r.Cidade = T(o, "municipio");
  r.CodigoIBGE = T(o, "codigo_municipio_ibge");
  r.UF = T(o, "uf");
  r.Situacao = T(o, "descricao_situacao_cadastral");
  r.SituacaoEspecial = T(o, "situacao_especial");
  r.DataSituacao = Data(M(o, "data_situacao_cadastral"), false);
  r.DataSituacaoEspecial = Data(M(o, "data_situacao_especial"), false);
  r.EndEletronico = T(o, "email");
  r.Telefone = T(o, "ddd_telefone_1");
  r.MotivoSituacaoCad = T(o, "descricao_motivo_situacao_cadastral");
  r.CapitalSocial = N(M(o, "capital_social"));
  r.Simples = B(M(o, "opcao_pelo_simples"));
  r.DataOpcaoSimples = Data(M(o, "data_opcao_pelo_simples"), false);
  r.DataExclusaoSimples = Data(M(o, "data_exclusao_do_simples"), false);
  r.Mei = B(M(o, "opcao_pelo_mei"));
  r.DataOpcaoMei = Data(M(o, "data_opcao_pelo_mei"), false);
  r.DataExclusaoMei = Data(M(o, "data_exclusao_do_mei"), false);
}

// BrasilAPI and Minha Receita: one object, mapped when the status is 200.
bool ExecutarDadosAbertos(TOrviConsultaCNPJWS& p, const std::string& url) {
  std::string corpo;
  const int status = p.SendHttp("GET", url, corpo);
  const json lista = json::parse("[" + p.Resposta.ResultString + "]");
  bool mapeado = false;
  for (const json& o : lista) {
    if (status == 200) {
      MapearDadosAbertos(o, p.Resposta);
      mapeado = true;
    } else if (!Trim(T(o, "message")).empty()) {
      throw Erro(status, T(o, "message"));
    }
  }
  if (status >= 300) throw Erro(status, p.ResultString);
  return mapeado;
}

}  // namespace

namespace detail {
TDateTime DataDaResposta(const std::string& texto, bool diaMesAno) {
  const std::string t = Trim(texto);
  if (t.empty() || t == "0") return 0;
  std::vector<int> partes;
  std::string atual;
  for (char c : t.substr(0, t.find_first_of("T "))) {
    if (c == '.' || c == '-' || c == '/') {
      partes.push_back(atual.empty() ? -1 : std::atoi(atual.c_str()));
      atual.clear();
    } else if (std::isdigit(static_cast<unsigned char>(c))) {
      atual += c;
    } else {
      return 0;
    }
  }
  partes.push_back(atual.empty() ? -1 : std::atoi(atual.c_str()));
  if (partes.size() != 3) return 0;
  const int d = diaMesAno ? partes[0] : partes[2], m = partes[1], a = diaMesAno ? partes[2] : partes[0];
  TDateTime r = 0;
  return platform::sys::TryEncodeDate(a, m, d, r) ? r : 0;
}
}  // namespace detail

// --- provider base ---

TOrviConsultaCNPJWS::TOrviConsultaCNPJWS(std::string cnpj, std::string usuario, std::string senha,
                                         int defasagemMaxima)
    : CNPJ(std::move(cnpj)), Usuario(std::move(usuario)), Senha(std::move(senha)), DefasagemMaxima(defasagemMaxima) {}

bool TOrviConsultaCNPJWS::Executar() {
  if (Trim(CNPJ).empty()) throw EOrviConsultaCNPJWSException("CNPJ não informado");
  if (!platform::util::ValidaCNPJ(CNPJ)) throw EOrviConsultaCNPJWSException("CNPJ inválido: " + CNPJ);
  return false;
}

std::string TOrviConsultaCNPJWS::CNPJDaURL() const {
  std::string r;
  for (char c : CNPJ)
    if (std::isalnum(static_cast<unsigned char>(c))) r += c;
  return r;
}

TOrviConsultaCNPJWS& TOrviConsultaCNPJWS::AddHeaderParam(const std::string& nome, const std::string& valor) {
  headers_.emplace_back(nome, valor);
  return *this;
}

int TOrviConsultaCNPJWS::SendHttp(const std::string& metodo, const std::string& url, std::string& retorno) {
  retorno.clear();
  platform::net::HttpSettings s = HTTP;
  s.proxy = {ProxyHost, ProxyPort, ProxyUser, ProxyPass};
  if (s.minimumTls < platform::net::TlsVersion::Tls1_2) s.minimumTls = platform::net::TlsVersion::Tls1_2;
  platform::net::HttpClient cliente(s);
  std::vector<std::string> cabecalhos{"Accept: application/json"};
  for (const auto& [nome, valor] : headers_) cabecalhos.push_back(nome + ": " + valor);
  if (metodo != "GET") throw EOrviConsultaCNPJWSException("Método HTTP não suportado: " + metodo);
  platform::net::HttpResponse r = cliente.get(url, cabecalhos);
  if (!r.ok())
    throw platform::net::NetError(r.errorText.empty() ? "Falha na consulta: " + url : r.errorText, r.httpCode,
                                  r.internalErrorCode, r.body);
  retorno = r.body;
  ResultString = platform::util::DecodeHtmlEntities(Motivo(r.httpCode));
  if (r.httpCode >= 300 && !r.errorText.empty()) ResultString += " " + r.errorText;
  Resposta.ResultString = platform::sys::IsValidUtf8(r.body) ? r.body : platform::sys::Cp1252ToUtf8(r.body);
  Resposta.ResultCode = r.httpCode;
  return r.httpCode;
}

// --- providers ---

bool TOrviConsultaCNPJWSReceitaWS::Executar() {
  TOrviConsultaCNPJWS::Executar();
  std::string url = URLs.ReceitaWS + "/v1/cnpj/" + CNPJDaURL();
  ClearHeaderParams();
  if (!Usuario.empty()) {
    AddHeaderParam("Authorization", "Bearer " + Usuario);
    url += "/days/" + std::to_string(DefasagemMaxima);
  }
  std::string corpo;
  const int status = SendHttp("GET", url, corpo);
  const json lista = json::parse("[" + Resposta.ResultString + "]");
  bool algum = false;
  for (const json& o : lista) {
    algum = true;
    const std::string situacao = T(o, "status");
    if (situacao != "OK") {
      const std::string msg = Trim(T(o, "message"));
      throw Erro(status, !msg.empty() ? T(o, "message") : "Status [" + situacao + "]");
    }
    TOrviConsultaCNPJWSResposta& r = Resposta;
    r.RazaoSocial = T(o, "nome");
    r.CNPJ = T(o, "cnpj");
    r.Fantasia = T(o, "fantasia");
    r.Abertura = Data(M(o, "abertura"), true);
    r.Porte = T(o, "porte");
    r.NaturezaJuridica = T(o, "natureza_juridica");
    const json& principal = M(o, "atividade_principal");
    if (principal.is_array() && !principal.empty())
      r.CNAE1 = Juntar(T(principal[0], "code"), T(principal[0], "text"));
    r.CNAE2.clear();
    if (M(o, "atividades_secundarias").is_array())
      for (const json& c : o["atividades_secundarias"]) r.CNAE2.push_back(Juntar(T(c, "code"), T(c, "text")));
    r.EmpresaTipo = T(o, "tipo");
    r.Endereco = T(o, "logradouro");
    r.Numero = T(o, "numero");
    r.Complemento = T(o, "complemento");
    r.CEP = platform::util::OnlyNumbers(T(o, "cep"));
    r.Bairro = T(o, "bairro");
    r.Cidade = T(o, "municipio");
    r.UF = T(o, "uf");
    r.Situacao = T(o, "situacao");
    r.SituacaoEspecial = T(o, "situacao_especial");
    r.DataSituacao = Data(M(o, "data_situacao"), true);
    r.DataSituacaoEspecial = Data(M(o, "data_situacao_especial"), true);
    r.EndEletronico = T(o, "email");
    r.Telefone = T(o, "telefone");
    r.EFR = T(o, "efr");
    r.MotivoSituacaoCad = T(o, "motivo_situacao");
    r.CapitalSocial = N(M(o, "capital_social"));
    r.Simples = B(M(M(o, "simples"), "optante"));
    r.DataOpcaoSimples = Data(M(M(o, "simples"), "data_opcao"), true);
    r.DataExclusaoSimples = Data(M(M(o, "simples"), "data_exclusao"), true);
    r.Mei = B(M(M(o, "simei"), "optante"));
    r.DataOpcaoMei = Data(M(M(o, "simei"), "data_opcao"), true);
    r.DataExclusaoMei = Data(M(M(o, "simei"), "data_exclusao"), true);
  }
  if (status >= 300) throw Erro(status, ResultString);
  return algum;
}

bool TOrviConsultaCNPJWSBrasilAPI::Executar() {
  TOrviConsultaCNPJWS::Executar();
  return ExecutarDadosAbertos(*this, URLs.BrasilAPI + "/api/cnpj/v1/" + CNPJDaURL());
}

bool TOrviConsultaCNPJWSMinhaReceita::Executar() {
  TOrviConsultaCNPJWS::Executar();
  return ExecutarDadosAbertos(*this, URLs.MinhaReceita + "/" + CNPJDaURL());
}

bool TOrviConsultaCNPJWSCNPJWS::Executar() {
  TOrviConsultaCNPJWS::Executar();
  ClearHeaderParams();
  std::string url;
  if (!Usuario.empty()) {
    AddHeaderParam("x_api_token", Usuario);
    url = URLs.CNPJWSComercial + "/cnpj/" + CNPJDaURL();
  } else {
    url = URLs.CNPJWSPublica + "/cnpj/" + CNPJDaURL();
  }
  std::string corpo;
  const int status = SendHttp("GET", url, corpo);
  const json o = json::parse(Resposta.ResultString);
  const std::string situacao = T(o, "status");
  if (!situacao.empty() || status >= 299) {
    if (!Trim(T(o, "titulo")).empty() || status >= 300)
      throw EOrviConsultaCNPJWSException("Erro: " + situacao + " - " + T(o, "detalhes") + "Código:" +
                                         std::to_string(status) + " - " + ResultString);
    return false;
  }
  TOrviConsultaCNPJWSResposta& r = Resposta;
  const json& est = M(o, "estabelecimento");
  r.RazaoSocial = T(o, "razao_social");
  r.CNPJ = T(est, "cnpj");
  r.Fantasia = T(est, "nome_fantasia");
  r.Abertura = Data(M(est, "data_inicio_atividade"), false);
  r.Porte = T(M(o, "porte"), "descricao");
  r.NaturezaJuridica = T(M(o, "natureza_juridica"), "descricao");
  r.CNAE1 = Juntar(T(M(est, "atividade_principal"), "id"), T(M(est, "atividade_principal"), "descricao"));
  r.CNAE2.clear();
  if (M(est, "atividades_secundarias").is_array())
    for (const json& c : est["atividades_secundarias"]) r.CNAE2.push_back(Juntar(T(c, "id"), T(c, "descricao")));
  r.EmpresaTipo = T(est, "tipo");
  // The street type goes in front unless the street already begins with it.
  const std::string tipo = Trim(T(est, "tipo_logradouro"));
  const std::string rua = T(est, "logradouro");
  r.Endereco = rua;
  if (!tipo.empty() &&
      platform::util::UpperCase(rua.substr(0, tipo.size())) != platform::util::UpperCase(tipo))
    r.Endereco = tipo + " " + rua;
  r.Numero = T(est, "numero");
  r.Complemento = T(est, "complemento");
  r.CEP = platform::util::OnlyNumbers(T(est, "cep"));
  r.Bairro = T(est, "bairro");
  r.Cidade = T(M(est, "cidade"), "nome");
  r.CodigoIBGE = T(M(est, "cidade"), "ibge_id");
  const std::string uf = T(M(est, "estado"), "sigla");
  r.UF = uf;
  r.Situacao = T(est, "situacao_cadastral");
  r.SituacaoEspecial = T(est, "situacao_especial");
  r.DataSituacao = Data(M(est, "data_situacao"), false);
  r.DataSituacaoEspecial = Data(M(est, "data_situacao_especial"), false);
  r.EndEletronico = T(est, "email");
  r.Telefone = T(est, "ddd1") + T(est, "telefone1");
  const json& motivo = M(o, "motivo_situacao_cadastral");
  r.MotivoSituacaoCad = motivo.is_object() ? Juntar(T(motivo, "id"), T(motivo, "descricao")) : std::string();
  std::string capital = T(o, "capital_social");
  std::replace(capital.begin(), capital.end(), '.', ',');
  double valor = 0;
  r.CapitalSocial = platform::sys::TryStrToFloat(capital, valor) ? valor : 0;
  const json& simples = M(o, "simples");
  r.Simples = T(simples, "simples") == "Sim";
  r.DataOpcaoSimples = Data(M(simples, "data_opcao_simples"), false);
  r.DataExclusaoSimples = Data(M(simples, "data_exclusao_simples"), false);
  r.Mei = T(simples, "mei") == "Sim";
  r.DataOpcaoMei = Data(M(simples, "data_opcao_mei"), false);
  r.DataExclusaoMei = Data(M(simples, "data_exclusao_mei"), false);
  r.InscricaoEstadual.clear();
  if (M(est, "inscricoes_estaduais").is_array())
    for (const json& ie : est["inscricoes_estaduais"])
      if (B(M(ie, "ativo")) && T(M(ie, "estado"), "sigla") == uf) r.InscricaoEstadual = T(ie, "inscricao_estadual");
  return true;
}

// --- component ---

std::string TOrviConsultaCNPJ::IniServicos() const {
  return iniServicos_.empty() ? platform::sys::ProgramFolder() + "OrviConsultaCNPJServicos.ini" : iniServicos_;
}

bool TOrviConsultaCNPJ::Consulta(const std::string& cnpj, const std::string&, bool) {
  if (Trim(cnpj).empty()) throw EOrviConsultaCNPJException("CNPJ não informado");
  if (!platform::util::ValidaCNPJ(cnpj)) throw EOrviConsultaCNPJException("CNPJ inválido: " + cnpj);
  std::unique_ptr<TOrviConsultaCNPJWS> p;
  switch (Provedor) {
    case cwsNenhum: return false;
    case cwsBrasilAPI: p = std::make_unique<TOrviConsultaCNPJWSBrasilAPI>(cnpj, "", "", 0); break;
    case cwsMinhaReceita: p = std::make_unique<TOrviConsultaCNPJWSMinhaReceita>(cnpj, "", "", 0); break;
    case cwsReceitaWS: p = std::make_unique<TOrviConsultaCNPJWSReceitaWS>(cnpj, Usuario, Senha, DefasagemMaximo); break;
    case cwsCNPJWS: p = std::make_unique<TOrviConsultaCNPJWSCNPJWS>(cnpj, Usuario, Senha, 0); break;
  }
  p->ProxyHost = ProxyHost;
  p->ProxyPort = ProxyPort;
  p->ProxyUser = ProxyUser;
  p->ProxyPass = ProxyPass;
  p->URLs = URLs;
  p->HTTP = HTTP;
  const bool resultado = p->Executar();
  static_cast<TOrviConsultaCNPJWSResposta&>(*this) = p->Resposta;
  return resultado;
}

void TOrviConsultaCNPJ::Captcha(std::string&) {
  if (Provedor == cwsNenhum) throw EOrviConsultaCNPJException("Utilize comunicação via WebServices.");
}

void TOrviConsultaCNPJ::Clear() {
  NaturezaJuridica.clear();
  EmpresaTipo.clear();
  Abertura = 0;
  RazaoSocial.clear();
  Fantasia.clear();
  Porte.clear();
  CNAE1.clear();
  CNAE2.clear();
  Endereco.clear();
  Numero.clear();
  Complemento.clear();
  CEP.clear();
  Bairro.clear();
  Cidade.clear();
  UF.clear();
  Situacao.clear();
  SituacaoEspecial.clear();
  CNPJ.clear();
  DataSituacao = 0;
  DataSituacaoEspecial = 0;
  EndEletronico.clear();
  Telefone.clear();
  EFR.clear();
  MotivoSituacaoCad.clear();
  CodigoIBGE.clear();
  InscricaoEstadual.clear();
}

}  // namespace fiscal::lookups
