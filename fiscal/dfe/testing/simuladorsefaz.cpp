#include "simuladorsefaz.h"

#include <fiscal/dfe/testing/estadosimulador.h>
#include <fiscal/dfe/testing/textoxml.h>

#include <fiscal/dfe/gzip.h>

#include <platform/cert/crypto.h>
#include <platform/cert/xmlsign.h>
#include <platform/xml/document.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <fstream>
#include <functional>
#include <stdexcept>

namespace fiscal::dfe::testing {

namespace {

using platform::net::testing::ReceivedRequest;
using platform::net::testing::SoapRule;

constexpr const char* kNs = "http://www.portalfiscal.inf.br/nfe";
constexpr const char* kWsdl = "http://www.portalfiscal.inf.br/nfe/wsdl/";
constexpr const char* kSoap = "http://www.w3.org/2003/05/soap-envelope";
constexpr std::size_t kLimiteMensagem = 500 * 1024;       // 214 above it
constexpr std::size_t kLimiteRequisicao = 4 * 1024 * 1024;  // refused before reading the envelope
constexpr long long kDia = 24 * 3600;

// The official texts of the codes this simulator answers.
const std::map<int, std::string>& Textos() {
  static const std::map<int, std::string> t{
      {100, "Autorizado o uso da NF-e"},
      {101, "Cancelamento de NF-e homologado"},
      {102, "Inutilização de número homologado"},
      {103, "Lote recebido com sucesso"},
      {104, "Lote processado"},
      {105, "Lote em processamento"},
      {106, "Lote não localizado"},
      {107, "Serviço em Operação"},
      {128, "Lote de Evento Processado"},
      {135, "Evento registrado e vinculado a NF-e"},
      {207, "Rejeição: CNPJ do emitente inválido"},
      {213, "Rejeição: CNPJ-Base do Emitente difere do CNPJ-Base do Certificado Digital"},
      {214, "Rejeição: Tamanho da mensagem excedeu o limite estabelecido"},
      {215, "Rejeição: Falha no schema XML"},
      {217, "Rejeição: NF-e não consta na base de dados da SEFAZ"},
      {222, "Rejeição: Protocolo de Autorização de Uso difere do cadastrado"},
      {225, "Rejeição: Falha no Schema XML do lote de NFe"},
      {226, "Rejeição: Código da UF do Emitente diverge da UF autorizadora"},
      {228, "Rejeição: Data de Emissão muito atrasada"},
      {236, "Rejeição: Chave de Acesso com dígito verificador inválido"},
      {241, "Rejeição: Um número da faixa já foi utilizado"},
      {252, "Rejeição: Ambiente informado diverge do Ambiente de recebimento"},
      {256, "Rejeição: Uma NF-e da faixa já está inutilizada na Base de dados da SEFAZ"},
      {297, "Rejeição: Assinatura difere do calculado"},
      {402, "Rejeição: XML da área de dados com codificação diferente de UTF-8"},
      {404, "Rejeição: Uso de prefixo de namespace não permitido"},
      {410, "Rejeição: UF informada no campo cUF não é atendida pelo Web Service"},
      {453, "Rejeição: Ano de inutilização não pode ser superior ao Ano atual"},
      {502, "Rejeição: Erro na Chave de Acesso - Campo Id não corresponde à concatenação dos campos correspondentes"},
      {573, "Rejeição: Duplicidade de Evento"},
      {577, "Rejeição: A data do evento não pode ser menor que a data de emissão da NF-e"},
      {578, "Rejeição: A data do evento não pode ser maior que a data do processamento"},
      {580, "Rejeição: O evento exige uma NF-e autorizada"},
      {594, "Rejeição: O número de sequencia do evento informado é maior que o permitido"},
      {703, "Rejeição: Data-Hora de Emissão posterior ao horário de recebimento"},
      {764, "Rejeição: Solicitada resposta síncrona para Lote com mais de uma NF-e (indSinc=1)"},
      {999, "Rejeição: Erro não catalogado (estado do simulador não gravado)"},
  };
  return t;
}

const std::string& Texto(int cStat) { return Textos().at(cStat); }

// The authorities, their state code (0 for the shared ones) and clock offset in minutes.
struct Autoridade {
  const char* sigla;
  int cUF;
  int fuso;
};
constexpr Autoridade kAutoridades[] = {
    {"AC", 12, -300}, {"AL", 27, -180}, {"AM", 13, -240}, {"AP", 16, -180}, {"BA", 29, -180}, {"CE", 23, -180},
    {"DF", 53, -180}, {"ES", 32, -180}, {"GO", 52, -180}, {"MA", 21, -180}, {"MG", 31, -180}, {"MS", 50, -240},
    {"MT", 51, -240}, {"PA", 15, -180}, {"PB", 25, -180}, {"PE", 26, -180}, {"PI", 22, -180}, {"PR", 41, -180},
    {"RJ", 33, -180}, {"RN", 24, -180}, {"RO", 11, -240}, {"RR", 14, -240}, {"RS", 43, -180}, {"SC", 42, -180},
    {"SE", 28, -180}, {"SP", 35, -180}, {"TO", 17, -180}, {"SVRS", 0, -180}, {"SVAN", 0, -180},
    {"SVC-AN", 0, -180}, {"SVC-RS", 0, -180}, {"AN", 91, -180}};

const Autoridade* AutoridadePorSigla(const std::string& sigla) {
  for (const Autoridade& a : kAutoridades)
    if (sigla == a.sigla) return &a;
  return nullptr;
}

// Who authorises a state's documents of a model (the states with no service of their own use SVRS or SVAN).
std::string Autorizador(const std::string& modelo, const std::string& uf) {
  static const std::set<std::string> proprias55{"AM", "BA", "GO", "MG", "MS", "MT", "PE", "PR", "RS", "SP"};
  static const std::set<std::string> proprias65{"AM", "GO", "MG", "MS", "MT", "PR", "RS", "SP"};
  const Autoridade* a = AutoridadePorSigla(uf);
  if (!a || !a->cUF || a->cUF == 91) return uf;
  if (modelo == "NFe") return proprias55.count(uf) ? uf : uf == "MA" ? "SVAN" : "SVRS";
  return proprias65.count(uf) ? uf : "SVRS";
}

// Whether an authority takes documents of this state.
bool Atende(const Autoridade& a, int cUF) {
  if (a.cUF && a.cUF != 91) return a.cUF == cUF;
  const std::string s = a.sigla;
  for (const Autoridade& e : kAutoridades)
    if (e.cUF == cUF && e.cUF != 91) {
      if (s == "SVRS") return Autorizador("NFe", e.sigla) == "SVRS" || Autorizador("NFCe", e.sigla) == "SVRS";
      if (s == "SVAN") return Autorizador("NFe", e.sigla) == "SVAN";
      return true;  // the contingency and national services take every state
    }
  return false;
}

// Each service: the operation of its path, its message and its result element.
struct Servico {
  const char* chave;     // key of the service table
  const char* operacao;  // last part of the path and of the WSDL namespace
  const char* metodo;
  const char* raiz;      // its message
};
constexpr Servico kServicos[] = {
    {"NfeStatusServico_4.00", "NFeStatusServico4", "nfeStatusServicoNF", "consStatServ"},
    {"NfeAutorizacao_4.00", "NFeAutorizacao4", "nfeAutorizacaoLote", "enviNFe"},
    {"NfeRetAutorizacao_4.00", "NFeRetAutorizacao4", "nfeRetAutorizacaoLote", "consReciNFe"},
    {"NfeConsultaProtocolo_4.00", "NFeConsultaProtocolo4", "nfeConsultaNF", "consSitNFe"},
    {"NfeInutilizacao_4.00", "NFeInutilizacao4", "nfeInutilizacaoNF", "inutNFe"},
    {"RecepcaoEvento_1.00", "NFeRecepcaoEvento4", "nfeRecepcaoEvento", "envEvento"},
    {"EventoEPEC_1.00", "NFeRecepcaoEvento4", "nfeRecepcaoEvento", "envEvento"},
    {"NfeConsultaCadastro_2.00", "CadConsultaCadastro4", "consultaCadastro", "ConsCad"},
    {"NFeDistribuicaoDFe_1.01", "NFeDistribuicaoDFe", "nfeDistDFeInteresse", "distDFeInt"},
    {"AdministrarCSCNFCe_1.00", "CscNFCe", "admCscNFCe", "admCscNFCe"}};

const Servico* ServicoPorOperacao(const std::string& operacao) {
  for (const Servico& s : kServicos)
    if (operacao == s.operacao) return &s;
  return nullptr;
}

platform::net::testing::SoapTestServer::Options Opcoes(int porta) {
  platform::net::testing::SoapTestServer::Options o;
  o.tls = true;
  o.requireClientCert = true;
  o.port = porta;
  o.keptRequests = 1000;  // a long-running demo must not keep every request it ever got
  return o;
}

using detail::Campo;
using detail::Elemento;
using detail::Entre;

std::string ComNamespace(const std::string& elemento, std::size_t tamanhoTag) {
  return detail::ComNamespace(elemento, tamanhoTag, kNs);
}

std::string FalhaSoap(const std::string& texto) {
  return "<?xml version=\"1.0\" encoding=\"utf-8\"?><soap:Envelope xmlns:soap=\"" + std::string(kSoap) +
         "\"><soap:Body><soap:Fault><soap:Code><soap:Value>soap:Sender</soap:Value></soap:Code><soap:Reason>"
         "<soap:Text xml:lang=\"pt\">" + platform::xml::escapeText(texto) +
         "</soap:Text></soap:Reason></soap:Fault></soap:Body></soap:Envelope>";
}

// The answer in a SOAP 1.2 envelope, in the result element of the service.
std::string Envelope(const std::string& operacao, const std::string& ret) {
  return "<?xml version=\"1.0\" encoding=\"utf-8\"?><soap:Envelope xmlns:soap=\"" + std::string(kSoap) + "\" "
         "xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" xmlns:xsd=\"http://www.w3.org/2001/XMLSchema\">"
         "<soap:Body><nfeResultMsg xmlns=\"" + std::string(kWsdl) + operacao + "\">" + ret +
         "</nfeResultMsg></soap:Body></soap:Envelope>";
}

std::string Ret(const std::string& raiz, const std::string& versao, const std::string& corpo) {
  return "<" + raiz + " versao=\"" + versao + "\" xmlns=\"" + kNs + "\">" + corpo + "</" + raiz + ">";
}

long long AgoraUTC() {
  return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
}

// "YYYY-MM-DDThh:mm:ss-03:00" of a UTC instant at an offset.
std::string DataHora(long long utc, int fuso) {
  const std::time_t t = static_cast<std::time_t>(utc + fuso * 60LL);
  std::tm g{};
  gmtime_r(&t, &g);
  char b[64];
  const int f = fuso < 0 ? -fuso : fuso;
  std::snprintf(b, sizeof b, "%04d-%02d-%02dT%02d:%02d:%02d%c%02d:%02d", g.tm_year + 1900, g.tm_mon + 1, g.tm_mday,
                g.tm_hour, g.tm_min, g.tm_sec, fuso < 0 ? '-' : '+', f / 60, f % 60);
  return b;
}

// The UTC instant of a date-time with its offset; false when it is not one.
bool LerDataHora(const std::string& s, long long& utc) {
  int a, m, d, h, mi, se, fh, fm;
  char sinal;
  if (s.size() != 25 || std::sscanf(s.c_str(), "%4d-%2d-%2dT%2d:%2d:%2d%c%2d:%2d", &a, &m, &d, &h, &mi, &se, &sinal, &fh,
                                    &fm) != 9 || (sinal != '-' && sinal != '+'))
    return false;
  std::tm t{};
  t.tm_year = a - 1900;
  t.tm_mon = m - 1;
  t.tm_mday = d;
  t.tm_hour = h;
  t.tm_min = mi;
  t.tm_sec = se;
  const long long fuso = (fh * 60 + fm) * 60LL * (sinal == '-' ? -1 : 1);
  utc = static_cast<long long>(timegm(&t)) - fuso;
  return true;
}

bool SoDigitos(const std::string& s) {
  return !s.empty() && std::all_of(s.begin(), s.end(), [](unsigned char c) { return std::isdigit(c); });
}

// Modulus 11 with weights 2 to 9 from the right, as the access key and the CNPJ use it.
int Modulo11(const std::string& digitos) {
  int soma = 0, peso = 2;
  for (auto it = digitos.rbegin(); it != digitos.rend(); ++it) {
    soma += (*it - '0') * peso;
    peso = peso == 9 ? 2 : peso + 1;
  }
  const int resto = soma % 11;
  return resto < 2 ? 0 : 11 - resto;
}

bool ChaveValida(const std::string& chave) {
  return chave.size() == 44 && SoDigitos(chave) && Modulo11(chave.substr(0, 43)) == chave[43] - '0';
}

bool CNPJValido(const std::string& cnpj) {
  if (cnpj.size() != 14 || !SoDigitos(cnpj) || cnpj.find_first_not_of(cnpj[0]) == std::string::npos) return false;
  auto dv = [](const std::string& base) {
    int soma = 0, peso = 2;
    for (auto it = base.rbegin(); it != base.rend(); ++it) {
      soma += (*it - '0') * peso;
      peso = peso == 9 ? 2 : peso + 1;
    }
    const int r = soma % 11;
    return r < 2 ? 0 : 11 - r;
  };
  return dv(cnpj.substr(0, 12)) == cnpj[12] - '0' && dv(cnpj.substr(0, 13)) == cnpj[13] - '0';
}

// The CNPJ of the client certificate's subject ("CN=NAME:11222333000181"), empty when it carries none.
std::string CNPJCertificado(const std::string& sujeito) {
  const std::size_t cn = sujeito.find("CN=");
  if (cn == std::string::npos) return {};
  const std::string nome = sujeito.substr(cn + 3, sujeito.find('/', cn) - cn - 3);
  const std::size_t p = nome.rfind(':');
  const std::string doc = p == std::string::npos ? std::string() : nome.substr(p + 1);
  return doc.size() == 14 && SoDigitos(doc) ? doc : std::string();
}

std::string ProtNFe(const std::string& tpAmb, const std::string& chave, const std::string& dh, const std::string& nProt,
                    const std::string& digVal, int cStat, const std::string& xMotivo) {
  std::string p = "<protNFe versao=\"4.00\"><infProt><tpAmb>" + tpAmb + "</tpAmb><verAplic>SIMULADOR-1.0</verAplic><chNFe>" +
                  chave + "</chNFe><dhRecbto>" + dh + "</dhRecbto>";
  if (!nProt.empty()) p += "<nProt>" + nProt + "</nProt>";
  if (!digVal.empty()) p += "<digVal>" + digVal + "</digVal>";
  return p + "<cStat>" + std::to_string(cStat) + "</cStat><xMotivo>" + platform::xml::escapeText(xMotivo) +
         "</xMotivo></infProt></protNFe>";
}

// A message's element names carry no prefix (the services refuse "<nfe:NFe>").
bool TemPrefixo(const std::string& msg) {
  for (std::size_t i = msg.find('<'); i != std::string::npos; i = msg.find('<', i + 1)) {
    std::size_t j = i + 1;
    if (j < msg.size() && msg[j] == '/') ++j;
    if (j >= msg.size() || !(std::isalpha(static_cast<unsigned char>(msg[j])) || msg[j] == '_')) continue;
    while (j < msg.size() && !std::isspace(static_cast<unsigned char>(msg[j])) && msg[j] != '>' && msg[j] != '/' &&
           msg[j] != ':')
      ++j;
    if (j < msg.size() && msg[j] == ':') return true;
  }
  return false;
}

// The encoding of a text's XML declaration, lower case; empty when it names none.
std::string Codificacao(const std::string& texto) {
  if (texto.rfind("<?xml", 0) != 0) return {};
  const std::string decl = texto.substr(0, texto.find("?>"));
  std::size_t i = decl.find("encoding");
  if (i == std::string::npos) return {};
  i = decl.find_first_of("\"'", i);
  if (i == std::string::npos) return {};
  const std::size_t f = decl.find(decl[i], i + 1);
  std::string e = decl.substr(i + 1, f == std::string::npos ? std::string::npos : f - i - 1);
  std::transform(e.begin(), e.end(), e.begin(), [](unsigned char c) { return std::tolower(c); });
  return e;
}

}  // namespace

struct SimuladorSefaz::Pedido {
  const Autoridade* autoridade = nullptr;
  std::string tpAmbServico;  // "1" production, "2" homologation: the path's
  std::string msg;
  int previa = 0;  // a code of the envelope checks (402, 214, 404), answered before the schema
  std::string cnpjCertificado;
  long long agora = 0;  // UTC seconds
  std::string Agora() const { return DataHora(agora, autoridade->fuso); }
  // The answering state's code: its own, or for a shared service the state asked about.
  std::string CUF(const std::string& pedido) const {
    if (autoridade->cUF && autoridade->cUF != 91) return std::to_string(autoridade->cUF);
    return SoDigitos(pedido) && pedido.size() == 2 ? pedido : "43";
  }
};

SimuladorSefaz::SimuladorSefaz(std::string pastaSchemas, int porta)
    : pastaSchemas_(std::move(pastaSchemas)), schemas_(pastaSchemas_), servidor_(Opcoes(porta)) {
  SoapRule fora;
  fora.when = [this] { return fora_.load(); };
  fora.dropConnection = true;
  servidor_.addRule(fora);
  SoapRule lento;
  lento.when = [this] { return lento_.load(); };
  lento.delayMs = 3000;
  lento.responder = [this](const ReceivedRequest& r, int& status) { return Responder(r, status); };
  servidor_.addRule(lento);
  SoapRule normal;
  normal.responder = [this](const ReceivedRequest& r, int& status) { return Responder(r, status); };
  servidor_.addRule(normal);
}

void SimuladorSefaz::HabilitarMDFe(const std::string& pastaSchemasMDFe) {
  mdfe_ = std::make_unique<ServicosMDFe>(pastaSchemasMDFe);
  if (!pastaEstado_.empty()) mdfe_->GuardarEm(pastaEstado_ + "/mdfe.txt");
}

namespace {
constexpr std::size_t kCamposProtocolo = 7;
}

void SimuladorSefaz::GuardarEm(const std::string& pasta) {
  const std::vector<Registro> registros = LerRegistros(pasta + "/nfe.txt");
  std::lock_guard lock(mutex_);
  auto protocolo = [](const Registro& r, std::size_t i) {
    Protocolo p;
    p.chave = r.at(i);
    p.nProt = r.at(i + 1);
    p.digVal = r.at(i + 2);
    p.dhRecbto = r.at(i + 3);
    p.cStat = std::stoi(r.at(i + 4));
    p.xMotivo = r.at(i + 5);
    p.dhEmi = r.at(i + 6);
    return p;
  };
  try {
    for (const Registro& r : registros) {
      const std::string& tipo = r.at(0);
      if (tipo == "seq") sequencia_ = std::stoll(r.at(1));
      else if (tipo == "aut") autorizadas_[r.at(1)] = protocolo(r, 1);
      else if (tipo == "canc") canceladas_.insert(r.at(1));
      else if (tipo == "ev") eventos_.insert(r.at(1));
      else if (tipo == "inut") inutilizadas_.insert(r.at(1));
      else if (tipo == "lote") {
        Lote& l = lotes_[r.at(1)];
        l.emProcessamento = std::stoi(r.at(2));
        for (std::size_t i = 3; i + kCamposProtocolo <= r.size(); i += kCamposProtocolo)
          l.protocolos.push_back(protocolo(r, i));
      } else throw std::runtime_error(tipo);
    }
  } catch (const std::exception&) {
    throw std::runtime_error("estado do simulador danificado: " + pasta + "/nfe.txt");
  }
  pastaEstado_ = pasta;
  if (mdfe_) mdfe_->GuardarEm(pasta + "/mdfe.txt");
}

bool SimuladorSefaz::Persistir() {
  if (pastaEstado_.empty()) return true;
  auto protocolo = [](Registro& r, const Protocolo& p) {
    r.insert(r.end(), {p.chave, p.nProt, p.digVal, p.dhRecbto, std::to_string(p.cStat), p.xMotivo, p.dhEmi});
  };
  std::vector<Registro> registros{{"seq", std::to_string(sequencia_)}};
  for (const auto& [chave, p] : autorizadas_) {
    Registro r{"aut"};
    protocolo(r, p);
    registros.push_back(std::move(r));
  }
  for (const std::string& c : canceladas_) registros.push_back({"canc", c});
  for (const std::string& e : eventos_) registros.push_back({"ev", e});
  for (const std::string& i : inutilizadas_) registros.push_back({"inut", i});
  for (const auto& [nRec, l] : lotes_) {
    Registro r{"lote", nRec, std::to_string(l.emProcessamento)};
    for (const Protocolo& p : l.protocolos) protocolo(r, p);
    registros.push_back(std::move(r));
  }
  try {
    GravarRegistros(pastaEstado_ + "/nfe.txt", registros);
    return true;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "MvSimuladorSefaz: %s\n", e.what());
    return false;
  }
}

std::string SimuladorSefaz::URL() const { return servidor_.url(""); }

std::vector<std::string> SimuladorSefaz::TabelaServicos() const {
  static const char* kUFs[] = {"AC", "AL", "AM", "AP", "BA", "CE", "DF", "ES", "GO", "MA", "MG", "MS", "MT", "PA",
                               "PB", "PE", "PI", "PR", "RJ", "RN", "RO", "RR", "RS", "SC", "SE", "SP", "TO",
                               "SVAN", "SVRS", "SVC-AN", "SVC-RS", "AN"};
  const std::string base = URL();
  std::vector<std::string> t{"; Serviços apontados para o simulador da SEFAZ"};
  for (const char* modelo : {"NFe", "NFCe"})
    for (const char* uf : kUFs)
      for (const char* amb : {"P", "H"}) {
        t.push_back(std::string("[") + modelo + "_" + uf + "_" + amb + "]");
        t.push_back("WSDL=WSDL_SIMULADOR");
        t.push_back("SoapAction=SOAP_SIMULADOR");
        const std::string autorizador = Autorizador(modelo, uf);
        for (const Servico& s : kServicos) {
          // The distribution and the prior-issue events are national services.
          const bool nacional = std::string(s.operacao) == "NFeDistribuicaoDFe" || std::string(s.chave) == "EventoEPEC_1.00";
          t.push_back(std::string(s.chave) + "=" + base + "/ws/" + (nacional ? "AN" : autorizador) + "/" + amb + "/" +
                      s.operacao);
        }
        if (std::string(modelo) == "NFCe") {
          t.push_back("URL-QRCode=" + base + "/nfce/qrcode");
          t.push_back("URL-ConsultaNFCe=" + base + "/nfce/consulta");
        }
      }
  t.push_back("[WSDL_SIMULADOR]");
  for (const Servico& s : kServicos) t.push_back(std::string(s.chave) + "=" + kWsdl + s.operacao);
  t.push_back("[SOAP_SIMULADOR]");
  for (const Servico& s : kServicos) t.push_back(std::string(s.chave) + "=" + kWsdl + s.operacao + "/" + s.metodo);
  return t;
}

int SimuladorSefaz::Pedidos(const std::string& raiz) const {
  std::lock_guard lock(mutex_);
  auto it = pedidos_.find(raiz);
  return it == pedidos_.end() ? 0 : it->second;
}

bool SimuladorSefaz::Autorizada(const std::string& chave) const {
  std::lock_guard lock(mutex_);
  return autorizadas_.count(chave) > 0;
}

bool SimuladorSefaz::Cancelada(const std::string& chave) const {
  std::lock_guard lock(mutex_);
  return canceladas_.count(chave) > 0;
}

std::string SimuladorSefaz::NovoProtocolo() {
  char b[32];
  std::snprintf(b, sizeof b, "1352%011lld", ++sequencia_);
  return b;
}

std::string SimuladorSefaz::Validar(const std::string& msg, const std::string& schema) {
  std::lock_guard lock(mutexSchemas_);
  platform::xml::ValidationResult r = schemas_.validate(msg, schema);
  return r.valid ? std::string() : r.message();
}

std::string SimuladorSefaz::Responder(const ReceivedRequest& r, int& status) {
  status = 200;
  const std::string caminho = r.path.substr(0, r.path.find('?'));
  if (mdfe_ && caminho.rfind("/mdfe/", 0) == 0) return mdfe_->Responder(r, status);
  // "/ws/<authority>/<P|H>/<operation>": anything else is no service of this host.
  const Autoridade* autoridade = nullptr;
  const Servico* servico = nullptr;
  std::string amb;
  if (caminho.rfind("/ws/", 0) == 0) {
    const std::string resto = caminho.substr(4);
    const std::size_t a = resto.find('/'), b = a == std::string::npos ? a : resto.find('/', a + 1);
    if (b != std::string::npos && resto.find('/', b + 1) == std::string::npos) {
      autoridade = AutoridadePorSigla(resto.substr(0, a));
      amb = resto.substr(a + 1, b - a - 1);
      servico = ServicoPorOperacao(resto.substr(b + 1));
    }
  }
  if (!autoridade || !servico || (amb != "P" && amb != "H") || r.method != "POST") {
    status = 404;
    return "Not Found";
  }
  auto falha = [&](const std::string& texto) {
    status = 500;
    return FalhaSoap(texto);
  };
  if (r.body.size() > kLimiteRequisicao) return falha("Requisição maior que o limite do serviço");

  Pedido p;
  p.autoridade = autoridade;
  p.tpAmbServico = amb == "P" ? "1" : "2";
  p.cnpjCertificado = CNPJCertificado(r.clientSubject);
  p.agora = AgoraUTC();
  std::string codificacao = Codificacao(r.body);
  // The envelope must be SOAP 1.2 with the service's data element as the body's first child.
  try {
    platform::xml::Document env = platform::xml::Document::parse(r.body);
    platform::xml::Node raiz = env.root();
    platform::xml::Node corpo = raiz.child("Body", kSoap);
    if (raiz.localName() != "Envelope" || raiz.namespaceUri() != kSoap || !corpo)
      throw std::runtime_error("não é um envelope SOAP 1.2");
    platform::xml::Node dados = corpo.firstChild();
    while (dados && dados.name().empty()) dados = dados.nextSibling();
    const std::string elemento = dados ? dados.localName() : std::string();
    if (elemento != "nfeDadosMsg" && elemento != "nfeDadosMsgZip" && elemento != "nfeDistDFeInteresse" &&
        elemento != "admCscNFCe")
      return falha("Mensagem desconhecida: " + elemento);
    if (elemento == "nfeDadosMsgZip") {
      p.msg = DescompactarGzip(platform::cert::base64Decode(dados.text()), 16u << 20);
      // A packed batch starts with its own declaration; the message is what follows it.
      if (const std::string c = Codificacao(p.msg); !c.empty()) codificacao = c;
      if (p.msg.rfind("<?xml", 0) == 0) p.msg.erase(0, p.msg.find("?>") + 2);
    } else {
      platform::xml::Node m = dados.firstChild();
      while (m && m.localName().empty()) m = m.nextSibling();
      // The distribution and the CSC wrap their message once more.
      if (m && m.localName() == "nfeDadosMsg") {
        m = m.firstChild();
        while (m && m.localName().empty()) m = m.nextSibling();
      }
      if (!m) return falha("Mensagem vazia");
      p.msg = m.toString();
    }
  } catch (const std::exception& e) {
    return falha(std::string("Envelope inválido: ") + e.what());
  }
  const std::size_t fimNome = p.msg.find_first_of(" >/");
  std::string raiz = p.msg.size() > 1 && fimNome != std::string::npos ? p.msg.substr(1, fimNome - 1) : std::string();
  const std::size_t doisPontos = raiz.find(':');
  if (doisPontos != std::string::npos) raiz.erase(0, doisPontos + 1);
  if (raiz != servico->raiz) return falha("Mensagem desconhecida para o serviço " + std::string(servico->operacao) + ": " + raiz);
  {
    std::lock_guard lock(mutex_);
    ++pedidos_[raiz];
  }
  if (!codificacao.empty() && codificacao != "utf-8") p.previa = 402;
  else if (p.msg.size() > kLimiteMensagem) p.previa = 214;
  else if (TemPrefixo(p.msg)) p.previa = 404;

  const std::string operacao = servico->operacao;
  if (raiz == "consStatServ") return Envelope(operacao, Status(p));
  if (raiz == "enviNFe") return Envelope(operacao, Autorizacao(p));
  if (raiz == "consReciNFe") return Envelope(operacao, Recibo(p));
  if (raiz == "consSitNFe") return Envelope(operacao, Situacao(p));
  if (raiz == "inutNFe") return Envelope(operacao, Inutilizacao(p));
  if (raiz == "envEvento") return Envelope(operacao, Evento(p));
  if (raiz == "ConsCad") return Envelope(operacao, Cadastro(p));
  if (raiz == "distDFeInt")
    return "<?xml version=\"1.0\" encoding=\"utf-8\"?><soap:Envelope xmlns:soap=\"" + std::string(kSoap) + "\">"
           "<soap:Body><nfeDistDFeInteresseResponse xmlns=\"" + std::string(kWsdl) + "NFeDistribuicaoDFe\"><nfeDistDFeInteresseResult>" +
           Distribuicao(p) + "</nfeDistDFeInteresseResult></nfeDistDFeInteresseResponse></soap:Body></soap:Envelope>";
  return "<?xml version=\"1.0\" encoding=\"utf-8\"?><soap:Envelope xmlns:soap=\"" + std::string(kSoap) + "\">"
         "<soap:Body><admCscNFCeResult xmlns=\"" + std::string(kWsdl) + "CscNFCe\">" + Csc(p) +
         "</admCscNFCeResult></soap:Body></soap:Envelope>";
}

std::string SimuladorSefaz::Status(const Pedido& p) {
  const std::string& msg = p.msg;
  const std::string cUF = p.CUF(Campo(msg, "cUF"));
  auto resposta = [&](int cStat, const std::string& extra = {}) {
    return Ret("retConsStatServ", "4.00", "<tpAmb>" + p.tpAmbServico + "</tpAmb><verAplic>SIMULADOR-1.0</verAplic><cStat>" +
                                              std::to_string(cStat) + "</cStat><xMotivo>" + Texto(cStat) + "</xMotivo><cUF>" +
                                              cUF + "</cUF><dhRecbto>" + p.Agora() + "</dhRecbto>" + extra);
  };
  if (p.previa) return resposta(p.previa);
  if (!Validar(msg, "consStatServ_v4.00.xsd").empty()) return resposta(215);
  if (Campo(msg, "tpAmb") != p.tpAmbServico) return resposta(252);
  if (!Atende(*p.autoridade, std::stoi(Campo(msg, "cUF")))) return resposta(410);
  return resposta(107, "<tMed>1</tMed>");
}

// The business rules of one document, in the service's order; 0 when it passes them all.
namespace {

struct Documento {
  std::string chave, cUF, dhEmi, mod, serie, nNF, tpEmis, cNF, cDV, cnpj, tpAmb;
};

Documento LerDocumento(const std::string& nfe) {
  Documento d;
  d.chave = Entre(nfe, "Id=\"NFe", "\"");
  const std::string ide = Elemento(nfe, "ide");
  d.cUF = Campo(ide, "cUF");
  d.dhEmi = Campo(ide, "dhEmi");
  d.mod = Campo(ide, "mod");
  d.serie = Campo(ide, "serie");
  d.nNF = Campo(ide, "nNF");
  d.tpEmis = Campo(ide, "tpEmis");
  d.cNF = Campo(ide, "cNF");
  d.cDV = Campo(ide, "cDV");
  d.tpAmb = Campo(ide, "tpAmb");
  d.cnpj = Campo(Elemento(nfe, "emit"), "CNPJ");
  return d;
}

std::string Zeros(const std::string& s, std::size_t n) { return s.size() >= n ? s : std::string(n - s.size(), '0') + s; }

struct RegraDocumento {
  int cStat;
  std::function<bool(const Documento&, const std::string& tpAmbServico, const Autoridade&, const std::string& cnpjCert,
                     long long agora)>
      falha;
};

const std::vector<RegraDocumento>& RegrasDocumento() {
  static const std::vector<RegraDocumento> regras{
      {252, [](const Documento& d, const std::string& amb, auto&, auto&, long long) { return d.tpAmb != amb; }},
      {226, [](const Documento& d, auto&, const Autoridade& a, auto&, long long) { return !Atende(a, std::stoi(d.cUF)); }},
      {502,
       [](const Documento& d, auto&, auto&, auto&, long long) {
         // The key is the document's fields: cUF, AAMM of dhEmi, CNPJ, mod, serie, nNF, tpEmis, cNF and cDV.
         const std::string aamm = d.dhEmi.size() >= 7 ? d.dhEmi.substr(2, 2) + d.dhEmi.substr(5, 2) : std::string();
         return d.chave != d.cUF + aamm + Zeros(d.cnpj, 14) + d.mod + Zeros(d.serie, 3) + Zeros(d.nNF, 9) + d.tpEmis +
                               Zeros(d.cNF, 8) + d.cDV;
       }},
      {236, [](const Documento& d, auto&, auto&, auto&, long long) { return !ChaveValida(d.chave); }},
      {207, [](const Documento& d, auto&, auto&, auto&, long long) { return !d.cnpj.empty() && !CNPJValido(d.cnpj); }},
      {213,
       [](const Documento& d, auto&, auto&, const std::string& cert, long long) {
         return !d.cnpj.empty() && !cert.empty() && d.cnpj.substr(0, 8) != cert.substr(0, 8);
       }},
      {703,
       [](const Documento& d, auto&, auto&, auto&, long long agora) {
         long long emi = 0;
         return LerDataHora(d.dhEmi, emi) && emi > agora + 5 * 60;
       }},
      {228,
       [](const Documento& d, auto&, auto&, auto&, long long agora) {
         long long emi = 0;
         return LerDataHora(d.dhEmi, emi) && emi < agora - 30 * kDia;
       }},
  };
  return regras;
}

}  // namespace

SimuladorSefaz::Protocolo SimuladorSefaz::Autorizar(const Pedido& ped, const std::string& nfe, const std::string& nRec) {
  const Documento d = LerDocumento(nfe);
  Protocolo p;
  p.chave = d.chave;
  p.dhEmi = d.dhEmi;
  p.dhRecbto = ped.Agora();
  platform::cert::VerifyOptions o;
  o.element = "infNFe";
  if (!platform::cert::verifyXml(nfe, o).valid) {
    p.cStat = 297;
    p.xMotivo = Texto(297);
    return p;
  }
  for (const RegraDocumento& r : RegrasDocumento())
    if (r.falha(d, ped.tpAmbServico, *ped.autoridade, ped.cnpjCertificado, ped.agora)) {
      p.cStat = r.cStat;
      p.xMotivo = Texto(r.cStat);
      return p;
    }
  std::lock_guard lock(mutex_);
  auto it = autorizadas_.find(p.chave);
  if (it != autorizadas_.end()) {
    p.cStat = 204;
    p.xMotivo = "Rejeição: Duplicidade de NF-e [nProt:" + it->second.nProt + "][dhAut:" + it->second.dhRecbto + "]";
    return p;
  }
  // The same issuer, model, series and number under another key (another cNF).
  for (const auto& [chave, a] : autorizadas_)
    if (chave.compare(6, 28, p.chave, 6, 28) == 0) {
      p.cStat = 539;
      p.xMotivo = "Duplicidade de NF-e com diferença na Chave de Acesso [chNFe: " + chave + "][nRec:" + nRec + "]";
      return p;
    }
  p.nProt = NovoProtocolo();
  p.digVal = Campo(nfe, "DigestValue");
  p.cStat = 100;
  p.xMotivo = Texto(100);
  autorizadas_[p.chave] = p;
  if (!Persistir()) {
    autorizadas_.erase(p.chave);
    p.nProt.clear();
    p.digVal.clear();
    p.cStat = 999;
    p.xMotivo = Texto(999);
  }
  return p;
}

std::string SimuladorSefaz::Autorizacao(const Pedido& ped) {
  const std::string& msg = ped.msg;
  const std::string tpAmb = ped.tpAmbServico;
  const std::string cUF = ped.CUF(Campo(Elemento(msg, "ide"), "cUF"));
  auto cabecalho = [&](int cStat) {
    return "<tpAmb>" + tpAmb + "</tpAmb><verAplic>SIMULADOR-1.0</verAplic><cStat>" + std::to_string(cStat) +
           "</cStat><xMotivo>" + Texto(cStat) + "</xMotivo><cUF>" + cUF + "</cUF><dhRecbto>" + ped.Agora() + "</dhRecbto>";
  };
  if (ped.previa) return Ret("retEnviNFe", "4.00", cabecalho(ped.previa));
  if (!Validar(msg, "enviNFe_v4.00.xsd").empty()) return Ret("retEnviNFe", "4.00", cabecalho(225));
  const bool sincrono = Campo(msg, "indSinc") == "1";
  if (sincrono && msg.find("<NFe", msg.find("</NFe>")) != std::string::npos) return Ret("retEnviNFe", "4.00", cabecalho(764));
  std::string nRec;
  {
    std::lock_guard lock(mutex_);
    char b[32];
    std::snprintf(b, sizeof b, "%s%013lld", cUF.c_str(), ++sequencia_);
    nRec = b;
  }
  std::vector<Protocolo> protocolos;
  for (std::size_t i = msg.find("<NFe"); i != std::string::npos; i = msg.find("<NFe", i + 1)) {
    std::size_t fim = msg.find("</NFe>", i);
    if (fim == std::string::npos) break;
    protocolos.push_back(Autorizar(ped, ComNamespace(msg.substr(i, fim + 6 - i), 3), nRec));
    i = fim;
  }
  if (sincrono) {
    std::string r = cabecalho(104);
    for (const Protocolo& p : protocolos) r += ProtNFe(tpAmb, p.chave, p.dhRecbto, p.nProt, p.digVal, p.cStat, p.xMotivo);
    return Ret("retEnviNFe", "4.00", r);
  }
  std::lock_guard lock(mutex_);
  lotes_[nRec] = {protocolos, emProcessamento_.load()};
  if (!Persistir()) {
    lotes_.erase(nRec);
    return Ret("retEnviNFe", "4.00", cabecalho(999));
  }
  return Ret("retEnviNFe", "4.00", cabecalho(103) + "<infRec><nRec>" + nRec + "</nRec><tMed>1</tMed></infRec>");
}

std::string SimuladorSefaz::Recibo(const Pedido& ped) {
  const std::string& msg = ped.msg;
  const std::string tpAmb = ped.tpAmbServico, nRec = Campo(msg, "nRec");
  const std::string cUF = ped.CUF(nRec.substr(0, std::min<std::size_t>(2, nRec.size())));
  auto cabecalho = [&](int cStat) {
    return "<tpAmb>" + tpAmb + "</tpAmb><verAplic>SIMULADOR-1.0</verAplic><nRec>" + nRec + "</nRec><cStat>" +
           std::to_string(cStat) + "</cStat><xMotivo>" + Texto(cStat) + "</xMotivo><cUF>" + cUF + "</cUF><dhRecbto>" +
           ped.Agora() + "</dhRecbto>";
  };
  if (ped.previa) return Ret("retConsReciNFe", "4.00", cabecalho(ped.previa));
  if (!Validar(msg, "consReciNFe_v4.00.xsd").empty()) return Ret("retConsReciNFe", "4.00", cabecalho(215));
  if (Campo(msg, "tpAmb") != tpAmb) return Ret("retConsReciNFe", "4.00", cabecalho(252));
  std::lock_guard lock(mutex_);
  auto it = lotes_.find(nRec);
  if (it == lotes_.end()) return Ret("retConsReciNFe", "4.00", cabecalho(106));
  if (it->second.emProcessamento > 0) {
    --it->second.emProcessamento;  // not worth a write: a restart only answers 105 once more
    return Ret("retConsReciNFe", "4.00", cabecalho(105));
  }
  std::string r = cabecalho(104);
  for (const Protocolo& p : it->second.protocolos)
    r += ProtNFe(tpAmb, p.chave, p.dhRecbto, p.nProt, p.digVal, p.cStat, p.xMotivo);
  return Ret("retConsReciNFe", "4.00", r);
}

std::string SimuladorSefaz::Situacao(const Pedido& ped) {
  const std::string& msg = ped.msg;
  const std::string tpAmb = ped.tpAmbServico, chave = Campo(msg, "chNFe");
  const std::string cUF = ped.CUF(chave.substr(0, std::min<std::size_t>(2, chave.size())));
  auto cabecalho = [&](int cStat) {
    return "<tpAmb>" + tpAmb + "</tpAmb><verAplic>SIMULADOR-1.0</verAplic><cStat>" + std::to_string(cStat) +
           "</cStat><xMotivo>" + Texto(cStat) + "</xMotivo><cUF>" + cUF + "</cUF><dhRecbto>" + ped.Agora() +
           "</dhRecbto><chNFe>" + platform::xml::escapeText(chave) + "</chNFe>";
  };
  if (ped.previa) return Ret("retConsSitNFe", "4.00", cabecalho(ped.previa));
  if (!Validar(msg, "consSitNFe_v4.00.xsd").empty()) return Ret("retConsSitNFe", "4.00", cabecalho(215));
  if (Campo(msg, "tpAmb") != tpAmb) return Ret("retConsSitNFe", "4.00", cabecalho(252));
  if (!ChaveValida(chave)) return Ret("retConsSitNFe", "4.00", cabecalho(236));
  for (int n = consultasForcadas_.load(); n > 0;)
    if (consultasForcadas_.compare_exchange_weak(n, n - 1)) return Ret("retConsSitNFe", "4.00", cabecalho(respostaConsulta_));
  std::lock_guard lock(mutex_);
  auto it = autorizadas_.find(chave);
  if (it == autorizadas_.end()) return Ret("retConsSitNFe", "4.00", cabecalho(217));
  const Protocolo& p = it->second;
  const bool cancelada = canceladas_.count(chave) > 0;
  return Ret("retConsSitNFe", "4.00",
             cabecalho(cancelada ? 101 : 100) + ProtNFe(tpAmb, p.chave, p.dhRecbto, p.nProt, p.digVal, 100, Texto(100)));
}

std::string SimuladorSefaz::Inutilizacao(const Pedido& ped) {
  const std::string& msg = ped.msg;
  const std::string tpAmb = ped.tpAmbServico;
  const std::string id = Entre(msg, "Id=\"", "\"");
  const std::string cUF = ped.CUF(Campo(msg, "cUF"));
  auto resposta = [&](int cStat, const std::string& nProt) {
    std::string r = "<infInut><tpAmb>" + tpAmb + "</tpAmb><verAplic>SIMULADOR-1.0</verAplic><cStat>" +
                    std::to_string(cStat) + "</cStat><xMotivo>" + Texto(cStat) + "</xMotivo><cUF>" + cUF + "</cUF>";
    if (cStat == 102)
      r += "<ano>" + Campo(msg, "ano") + "</ano><CNPJ>" + Campo(msg, "CNPJ") + "</CNPJ><mod>" + Campo(msg, "mod") +
           "</mod><serie>" + Campo(msg, "serie") + "</serie><nNFIni>" + Campo(msg, "nNFIni") + "</nNFIni><nNFFin>" +
           Campo(msg, "nNFFin") + "</nNFFin>";
    r += "<dhRecbto>" + ped.Agora() + "</dhRecbto>";  // the schema wants it on a refusal too
    if (cStat == 102) r += "<nProt>" + nProt + "</nProt>";
    return Ret("retInutNFe", "4.00", r + "</infInut>");
  };
  if (ped.previa) return resposta(ped.previa, "");
  if (!Validar(msg, "inutNFe_v4.00.xsd").empty()) return resposta(215, "");
  platform::cert::VerifyOptions o;
  o.element = "infInut";
  if (!platform::cert::verifyXml(msg, o).valid) return resposta(297, "");
  if (Campo(msg, "tpAmb") != tpAmb) return resposta(252, "");
  if (!Atende(*ped.autoridade, std::stoi(Campo(msg, "cUF")))) return resposta(226, "");
  const std::string cnpj = Campo(msg, "CNPJ");
  if (!CNPJValido(cnpj)) return resposta(207, "");
  if (!ped.cnpjCertificado.empty() && cnpj.substr(0, 8) != ped.cnpjCertificado.substr(0, 8)) return resposta(213, "");
  {
    // The year is two digits of this century: "99" is 2099.
    const std::time_t t = static_cast<std::time_t>(ped.agora + ped.autoridade->fuso * 60LL);
    std::tm g{};
    gmtime_r(&t, &g);
    if (std::stoi(Campo(msg, "ano")) > (g.tm_year + 1900) % 100) return resposta(453, "");
  }
  const std::string mod = Campo(msg, "mod"), serie = Zeros(Campo(msg, "serie"), 3);
  const long long ini = std::stoll(Campo(msg, "nNFIni")), fim = std::stoll(Campo(msg, "nNFFin"));
  std::lock_guard lock(mutex_);
  if (inutilizadas_.count(id)) return resposta(256, "");
  for (const auto& [chave, a] : autorizadas_) {
    if (chave.compare(6, 14, cnpj) != 0 || chave.compare(20, 2, mod) != 0 || chave.compare(22, 3, serie) != 0) continue;
    const long long n = std::stoll(chave.substr(25, 9));
    if (n >= ini && n <= fim) return resposta(241, "");
  }
  inutilizadas_.insert(id);
  const std::string nProt = NovoProtocolo();
  if (!Persistir()) {
    inutilizadas_.erase(id);
    return resposta(999, "");
  }
  return resposta(102, nProt);
}

std::string SimuladorSefaz::Evento(const Pedido& ped) {
  const std::string& msg = ped.msg;
  const std::string tpAmb = ped.tpAmbServico;
  const std::string primeiraChave = Campo(msg, "chNFe");
  const std::string cOrgaoLote = ped.autoridade->cUF ? std::to_string(ped.autoridade->cUF)
                                                     : ped.CUF(primeiraChave.substr(0, std::min<std::size_t>(2, primeiraChave.size())));
  auto cabecalho = [&](int cStat) {
    return "<idLote>" + Campo(msg, "idLote") + "</idLote><tpAmb>" + tpAmb + "</tpAmb><verAplic>SIMULADOR-1.0</verAplic>"
           "<cOrgao>" + cOrgaoLote + "</cOrgao><cStat>" + std::to_string(cStat) + "</cStat><xMotivo>" + Texto(cStat) +
           "</xMotivo>";
  };
  if (ped.previa) return Ret("retEnvEvento", "1.00", cabecalho(ped.previa));
  if (!Validar(msg, "envEvento_v1.00.xsd").empty()) return Ret("retEnvEvento", "1.00", cabecalho(215));
  // Each event's detail against the schema of its type.
  for (std::size_t i = msg.find("<evento"); i != std::string::npos; i = msg.find("<evento", i + 1)) {
    const std::size_t fim = msg.find("</evento>", i);
    if (fim == std::string::npos) break;
    const std::string evento = msg.substr(i, fim - i);
    const std::string esquema = "e" + Campo(evento, "tpEvento") + "_v" + Entre(evento, "<detEvento versao=\"", "\"") + ".xsd";
    const std::string det = Elemento(evento, "detEvento");
    if (SoDigitos(Campo(evento, "tpEvento")) && !det.empty() &&
        std::ifstream(pastaSchemas_ + esquema).good() && !Validar(ComNamespace(det, 9), esquema).empty())
      return Ret("retEnvEvento", "1.00", cabecalho(215));
    i = fim;
  }
  std::string r = cabecalho(128);
  for (std::size_t i = msg.find("<evento"); i != std::string::npos; i = msg.find("<evento", i + 1)) {
    std::size_t fim = msg.find("</evento>", i);
    if (fim == std::string::npos) break;
    const std::string evento = ComNamespace(msg.substr(i, fim + 9 - i), 6);
    i = fim;
    const std::string chave = Campo(evento, "chNFe"), tipo = Campo(evento, "tpEvento"), seq = Campo(evento, "nSeqEvento");
    const std::string cOrgao = Campo(evento, "cOrgao");
    int cStat = 135;
    std::string nProt;
    platform::cert::VerifyOptions o;
    o.element = "infEvento";
    long long dhEvento = 0, dhEmi = 0;
    const bool temData = LerDataHora(Campo(evento, "dhEvento"), dhEvento);
    const bool cce = tipo == "110110", cancelamento = tipo == "110111";
    if (!platform::cert::verifyXml(evento, o).valid) {
      cStat = 297;
    } else if (Campo(evento, "tpAmb") != tpAmb) {
      cStat = 252;
    } else if (!ChaveValida(chave)) {
      cStat = 236;
    } else {
      std::lock_guard lock(mutex_);
      auto a = autorizadas_.find(chave);
      if (a == autorizadas_.end()) {
        cStat = 217;
      } else if (cce && canceladas_.count(chave)) {
        cStat = 580;
      } else if (temData && dhEvento > ped.agora + 5 * 60) {
        cStat = 578;
      } else if (temData && LerDataHora(a->second.dhEmi, dhEmi) && dhEvento < dhEmi) {
        cStat = 577;
      } else if (cce && std::stoi(seq) > 20) {
        cStat = 594;
      } else if ((cancelamento && canceladas_.count(chave)) || eventos_.count(chave + tipo + seq)) {
        cStat = 573;
      } else if (cancelamento && Campo(evento, "nProt") != a->second.nProt) {
        cStat = 222;
      } else {
        const bool novoCancelamento = cancelamento && canceladas_.insert(chave).second;
        eventos_.insert(chave + tipo + seq);
        nProt = NovoProtocolo();
        if (!Persistir()) {
          if (novoCancelamento) canceladas_.erase(chave);
          eventos_.erase(chave + tipo + seq);
          nProt.clear();
          cStat = 999;
        }
      }
    }
    r += "<retEvento versao=\"1.00\"><infEvento><tpAmb>" + tpAmb + "</tpAmb><verAplic>SIMULADOR-1.0</verAplic>"
         "<cOrgao>" + (cOrgao.empty() ? cOrgaoLote : cOrgao) + "</cOrgao><cStat>" + std::to_string(cStat) + "</cStat><xMotivo>" +
         Texto(cStat) + "</xMotivo><chNFe>" + chave + "</chNFe><tpEvento>" + tipo + "</tpEvento><nSeqEvento>" + seq +
         "</nSeqEvento><dhRegEvento>" + ped.Agora() + "</dhRegEvento>" +
         (nProt.empty() ? std::string() : "<nProt>" + nProt + "</nProt>") + "</infEvento></retEvento>";
  }
  return Ret("retEnvEvento", "1.00", r);
}

std::string SimuladorSefaz::Cadastro(const Pedido& ped) {
  const std::string& msg = ped.msg;
  const std::string uf = Campo(msg, "UF"), cnpj = Campo(msg, "CNPJ"), ie = Campo(msg, "IE");
  auto recusa = [&](int cStat) {
    // The schema wants the party asked about even on a refusal: the request's, else the certificate's.
    const std::string cpf = Campo(msg, "CPF");
    std::string quem = SoDigitos(ie) ? "<IE>" + ie + "</IE>" : SoDigitos(cnpj) && cnpj.size() == 14 ? "<CNPJ>" + cnpj + "</CNPJ>"
                       : SoDigitos(cpf) && cpf.size() == 11 ? "<CPF>" + cpf + "</CPF>"
                                                             : "<CNPJ>" + (ped.cnpjCertificado.empty() ? std::string(14, '0')
                                                                                                       : ped.cnpjCertificado) + "</CNPJ>";
    return Ret("retConsCad", "2.00", "<infCons><verAplic>SIMULADOR-1.0</verAplic><cStat>" + std::to_string(cStat) +
                                         "</cStat><xMotivo>" + Texto(cStat) + "</xMotivo><UF>" +
                                         (AutoridadePorSigla(uf) && uf.size() == 2 ? uf : std::string("SP")) + "</UF>" + quem +
                                         "<dhCons>" + ped.Agora() + "</dhCons><cUF>" + ped.CUF("35") + "</cUF></infCons>");
  };
  if (ped.previa) return recusa(ped.previa);
  if (!Validar(msg, "consCad_v2.00.xsd").empty()) return recusa(215);
  return Ret("retConsCad", "2.00",
             "<infCons><verAplic>SIMULADOR-1.0</verAplic><cStat>111</cStat><xMotivo>Consulta cadastro com uma "
             "ocorrência</xMotivo><UF>" + uf + "</UF>" + (ie.empty() ? "<CNPJ>" + cnpj + "</CNPJ>" : "<IE>" + ie + "</IE>") +
             "<dhCons>" + ped.Agora() + "</dhCons><cUF>" + ped.CUF("35") + "</cUF><infCad><IE>" + (ie.empty() ? "110042490114" : ie) +
             "</IE><CNPJ>" + (cnpj.empty() ? "11222333000181" : cnpj) + "</CNPJ><UF>" + uf +
             "</UF><cSit>1</cSit><indCredNFe>1</indCredNFe><indCredCTe>4</indCredCTe><xNome>EMPRESA TESTE LTDA</xNome>"
             "</infCad></infCons>");
}

std::string SimuladorSefaz::Distribuicao(const Pedido& ped) {
  // Every document authorised here, as its summary (resNFe), numbered by NSU.
  std::string docs;
  int nsu = 0;
  {
    std::lock_guard lock(mutex_);
    for (const auto& [chave, p] : autorizadas_) {
      const std::string res = "<resNFe versao=\"1.01\" xmlns=\"" + std::string(kNs) + "\"><chNFe>" + chave + "</chNFe><CNPJ>" +
                              chave.substr(6, 14) + "</CNPJ><xNome>EMPRESA TESTE LTDA</xNome><IE>110042490114</IE><dhEmi>" +
                              (p.dhEmi.empty() ? p.dhRecbto : p.dhEmi) + "</dhEmi><tpNF>1</tpNF><vNF>10.00</vNF><digVal>" +
                              p.digVal + "</digVal><dhRecbto>" + p.dhRecbto + "</dhRecbto><nProt>" + p.nProt +
                              "</nProt><cSitNFe>" + (canceladas_.count(chave) ? "3" : "1") + "</cSitNFe></resNFe>";
      char n[32];
      std::snprintf(n, sizeof n, "%015d", ++nsu);
      docs += std::string("<docZip NSU=\"") + n + "\" schema=\"resNFe_v1.01.xsd\">" +
              platform::cert::base64Encode(CompactarGzip(res)) + "</docZip>";
    }
  }
  char ult[32];
  std::snprintf(ult, sizeof ult, "%015d", nsu);
  const std::string corpo = "<tpAmb>" + ped.tpAmbServico + "</tpAmb><verAplic>SIMULADOR-1.0</verAplic><cStat>" +
                            (nsu ? "138</cStat><xMotivo>Documento(s) localizado(s)" : "137</cStat><xMotivo>Nenhum documento localizado") +
                            "</xMotivo><dhResp>" + ped.Agora() + "</dhResp><ultNSU>" + ult + "</ultNSU><maxNSU>" + ult +
                            "</maxNSU>" + (docs.empty() ? std::string() : "<loteDistDFeInt>" + docs + "</loteDistDFeInt>");
  return Ret("retDistDFeInt", "1.01", corpo);
}

std::string SimuladorSefaz::Csc(const Pedido& ped) {
  // The codes of a query; a new code on request (the CSC schema is not in the package).
  const std::string op = Campo(ped.msg, "indOp");
  const std::string dados = op == "3" ? std::string() : "<dadosCsc><idCsc>000001</idCsc><codigoCsc>CSCSIMULADOR00000001</codigoCsc></dadosCsc>";
  return Ret("retAdmCscNFCe", "1.00", "<tpAmb>" + ped.tpAmbServico + "</tpAmb><indOp>" + platform::xml::escapeText(op) +
                                          "</indOp><cStat>" + (op == "1" ? "150" : op == "2" ? "151" : "152") +
                                          "</cStat><xMotivo>Processado</xMotivo>" + dados);
}

}  // namespace fiscal::dfe::testing
