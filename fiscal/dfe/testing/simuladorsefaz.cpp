#include "simuladorsefaz.h"

#include <fiscal/dfe/testing/estadosimulador.h>

#include <fiscal/dfe/gzip.h>

#include <platform/cert/crypto.h>
#include <platform/cert/xmlsign.h>
#include <platform/sys/datetime.h>
#include <platform/xml/document.h>

#include <cstdio>

namespace fiscal::dfe::testing {

namespace {

using platform::net::testing::ReceivedRequest;
using platform::net::testing::SoapRule;

constexpr const char* kNs = "http://www.portalfiscal.inf.br/nfe";
constexpr const char* kWsdl = "http://www.portalfiscal.inf.br/nfe/wsdl/";

platform::net::testing::SoapTestServer::Options Opcoes(int porta) {
  platform::net::testing::SoapTestServer::Options o;
  o.tls = true;
  o.requireClientCert = true;
  o.port = porta;
  return o;
}

constexpr const char* kErroEstado = "Rejeição: Erro não catalogado (estado do simulador não gravado)";

std::string Entre(const std::string& s, const std::string& a, const std::string& b, std::size_t de = 0) {
  std::size_t i = s.find(a, de);
  if (i == std::string::npos) return {};
  i += a.size();
  std::size_t j = s.find(b, i);
  return j == std::string::npos ? std::string() : s.substr(i, j - i);
}

std::string Campo(const std::string& xml, const std::string& tag) {
  std::size_t i = xml.find("<" + tag + ">");
  if (i == std::string::npos) return {};
  return Entre(xml, "<" + tag + ">", "</" + tag + ">", i);
}

// The answer in a SOAP 1.2 envelope, in the result element of the service.
std::string Envelope(const std::string& operacao, const std::string& ret) {
  return "<?xml version=\"1.0\" encoding=\"utf-8\"?><soap:Envelope xmlns:soap=\"http://www.w3.org/2003/05/soap-envelope\" "
         "xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" xmlns:xsd=\"http://www.w3.org/2001/XMLSchema\">"
         "<soap:Body><nfeResultMsg xmlns=\"" + std::string(kWsdl) + operacao + "\">" + ret +
         "</nfeResultMsg></soap:Body></soap:Envelope>";
}

std::string Ret(const std::string& raiz, const std::string& versao, const std::string& corpo) {
  return "<" + raiz + " versao=\"" + versao + "\" xmlns=\"" + kNs + "\">" + corpo + "</" + raiz + ">";
}

std::string TpAmb(const std::string& msg) {
  const std::string t = Campo(msg, "tpAmb");
  return t.empty() ? "2" : t;
}

std::string ProtNFe(const std::string& tpAmb, const std::string& chave, const std::string& dh, const std::string& nProt,
                    const std::string& digVal, int cStat, const std::string& xMotivo) {
  std::string p = "<protNFe versao=\"4.00\"><infProt><tpAmb>" + tpAmb + "</tpAmb><verAplic>SIMULADOR-1.0</verAplic><chNFe>" +
                  chave + "</chNFe><dhRecbto>" + dh + "</dhRecbto>";
  if (!nProt.empty()) p += "<nProt>" + nProt + "</nProt>";
  if (!digVal.empty()) p += "<digVal>" + digVal + "</digVal>";
  return p + "<cStat>" + std::to_string(cStat) + "</cStat><xMotivo>" + xMotivo + "</xMotivo></infProt></protNFe>";
}

}  // namespace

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
        for (std::size_t i = 3; i + 6 <= r.size(); i += 6) l.protocolos.push_back(protocolo(r, i));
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
    r.insert(r.end(), {p.chave, p.nProt, p.digVal, p.dhRecbto, std::to_string(p.cStat), p.xMotivo});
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

std::string SimuladorSefaz::URL() const {
  std::string u = servidor_.url("");
  return u;
}

std::vector<std::string> SimuladorSefaz::TabelaServicos() const {
  struct Servico {
    const char* chave;
    const char* operacao;
    const char* metodo;
  };
  static const Servico kServicos[] = {
      {"NfeStatusServico_4.00", "NFeStatusServico4", "nfeStatusServicoNF"},
      {"NfeAutorizacao_4.00", "NFeAutorizacao4", "nfeAutorizacaoLote"},
      {"NfeRetAutorizacao_4.00", "NFeRetAutorizacao4", "nfeRetAutorizacaoLote"},
      {"NfeConsultaProtocolo_4.00", "NFeConsultaProtocolo4", "nfeConsultaNF"},
      {"NfeInutilizacao_4.00", "NFeInutilizacao4", "nfeInutilizacaoNF"},
      {"RecepcaoEvento_1.00", "NFeRecepcaoEvento4", "nfeRecepcaoEvento"},
      {"EventoEPEC_1.00", "NFeRecepcaoEvento4", "nfeRecepcaoEvento"},
      {"NfeConsultaCadastro_2.00", "CadConsultaCadastro4", "consultaCadastro"},
      {"NFeDistribuicaoDFe_1.01", "NFeDistribuicaoDFe", "nfeDistDFeInteresse"},
      {"AdministrarCSCNFCe_1.00", "CscNFCe", "admCscNFCe"}};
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
        for (const Servico& s : kServicos) t.push_back(std::string(s.chave) + "=" + base + "/ws/" + s.operacao);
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

std::string SimuladorSefaz::Agora() const {
  return platform::sys::FormatDateTime("yyyy-mm-dd\"T\"hh:nn:ss", platform::sys::Now()) + "-03:00";
}

std::string SimuladorSefaz::NovoProtocolo() {
  char b[32];
  std::snprintf(b, sizeof b, "1352%011lld", ++sequencia_);
  return b;
}

std::string SimuladorSefaz::Validar(const std::string& msg, const std::string& schema) {
  platform::xml::ValidationResult r = schemas_.validate(msg, schema);
  return r.valid ? std::string() : r.message();
}

std::string SimuladorSefaz::Responder(const ReceivedRequest& r, int& status) {
  status = 200;
  if (mdfe_ && r.body.find("mdfeDadosMsg") != std::string::npos) return mdfe_->Responder(r, status);
  // The envelope must be SOAP 1.2 with the message as the body element's child.
  std::string msg, elementoCorpo;
  try {
    platform::xml::Document env = platform::xml::Document::parse(r.body);
    platform::xml::Node raiz = env.root();
    platform::xml::Node corpo = raiz.child("Body", "http://www.w3.org/2003/05/soap-envelope");
    if (raiz.localName() != "Envelope" || raiz.namespaceUri() != "http://www.w3.org/2003/05/soap-envelope" || !corpo)
      throw std::runtime_error("not SOAP 1.2");
    platform::xml::Node dados = corpo.firstChild();
    while (dados && dados.name().empty()) dados = dados.nextSibling();
    elementoCorpo = dados.localName();
    platform::xml::Node m = dados.firstChild();
    if (elementoCorpo == "nfeDadosMsgZip") {
      msg = DescompactarGzip(platform::cert::base64Decode(dados.text()), 16u << 20);
      // A packed batch starts with its own declaration; the message is what follows it.
      if (msg.rfind("<?xml", 0) == 0) msg.erase(0, msg.find("?>") + 2);
    } else {
      while (m && m.localName().empty()) m = m.nextSibling();
      // The distribution wraps its message once more.
      if (m && m.localName() == "nfeDadosMsg") {
        m = m.firstChild();
        while (m && m.localName().empty()) m = m.nextSibling();
      }
      msg = m.toString();
    }
  } catch (const std::exception& e) {
    status = 500;
    return "<soap:Envelope xmlns:soap=\"http://www.w3.org/2003/05/soap-envelope\"><soap:Body><soap:Fault><soap:Code>"
           "<soap:Value>soap:Sender</soap:Value></soap:Code><soap:Reason><soap:Text xml:lang=\"pt\">Envelope inválido: " +
           platform::xml::escapeText(e.what()) + "</soap:Text></soap:Reason></soap:Fault></soap:Body></soap:Envelope>";
  }
  std::string raiz = msg.substr(1, msg.find_first_of(" >/") - 1);
  {
    std::lock_guard lock(mutex_);
    ++pedidos_[raiz];
  }
  if (raiz == "consStatServ") return Envelope("NFeStatusServico4", Status(msg));
  if (raiz == "enviNFe") return Envelope("NFeAutorizacao4", Autorizacao(msg, elementoCorpo));
  if (raiz == "consReciNFe") return Envelope("NFeRetAutorizacao4", Recibo(msg));
  if (raiz == "consSitNFe") return Envelope("NFeConsultaProtocolo4", Situacao(msg));
  if (raiz == "inutNFe") return Envelope("NFeInutilizacao4", Inutilizacao(msg));
  if (raiz == "envEvento") return Envelope("NFeRecepcaoEvento4", Evento(msg));
  if (raiz == "ConsCad") return Envelope("CadConsultaCadastro4", Cadastro(msg));
  if (raiz == "distDFeInt") {
    // Every document authorised here, as its summary (resNFe), numbered by NSU.
    std::string docs;
    int nsu = 0;
    {
      std::lock_guard lock(mutex_);
      for (const auto& [chave, p] : autorizadas_) {
        const std::string res = "<resNFe versao=\"1.01\" xmlns=\"" + std::string(kNs) + "\"><chNFe>" + chave +
                                "</chNFe><CNPJ>" + chave.substr(6, 14) + "</CNPJ><xNome>EMPRESA TESTE LTDA</xNome><IE>110042490114</IE>"
                                "<dhEmi>" + p.dhRecbto + "</dhEmi><tpNF>1</tpNF><vNF>10.00</vNF><digVal>" + p.digVal +
                                "</digVal><dhRecbto>" + p.dhRecbto + "</dhRecbto><nProt>" + p.nProt +
                                "</nProt><cSitNFe>1</cSitNFe></resNFe>";
        char n[32];
        std::snprintf(n, sizeof n, "%015d", ++nsu);
        docs += std::string("<docZip NSU=\"") + n + "\" schema=\"resNFe_v1.01.xsd\">" +
                platform::cert::base64Encode(CompactarGzip(res)) + "</docZip>";
      }
    }
    char ult[32];
    std::snprintf(ult, sizeof ult, "%015d", nsu);
    const std::string corpo = "<tpAmb>" + TpAmb(msg) + "</tpAmb><verAplic>SIMULADOR-1.0</verAplic><cStat>" +
                              (nsu ? "138</cStat><xMotivo>Documento(s) localizado(s)" : "137</cStat><xMotivo>Nenhum documento localizado") +
                              "</xMotivo><dhResp>" + Agora() + "</dhResp><ultNSU>" + ult + "</ultNSU><maxNSU>" + ult +
                              "</maxNSU>" + (docs.empty() ? std::string() : "<loteDistDFeInt>" + docs + "</loteDistDFeInt>");
    return "<?xml version=\"1.0\" encoding=\"utf-8\"?><soap:Envelope xmlns:soap=\"http://www.w3.org/2003/05/soap-envelope\">"
           "<soap:Body><nfeDistDFeInteresseResponse xmlns=\"" + std::string(kWsdl) + "NFeDistribuicaoDFe\"><nfeDistDFeInteresseResult>" +
           Ret("retDistDFeInt", "1.01", corpo) + "</nfeDistDFeInteresseResult></nfeDistDFeInteresseResponse></soap:Body></soap:Envelope>";
  }
  if (raiz == "admCscNFCe") {
    // The codes of a query; a new code on request (the CSC schema is not in the package).
    const std::string op = Campo(msg, "indOp");
    const std::string dados = op == "3" ? std::string() : "<dadosCsc><idCsc>000001</idCsc><codigoCsc>CSCSIMULADOR00000001</codigoCsc></dadosCsc>";
    return "<?xml version=\"1.0\" encoding=\"utf-8\"?><soap:Envelope xmlns:soap=\"http://www.w3.org/2003/05/soap-envelope\">"
           "<soap:Body><admCscNFCeResult xmlns=\"" + std::string(kWsdl) + "CscNFCe\">" +
           Ret("retAdmCscNFCe", "1.00", "<tpAmb>" + TpAmb(msg) + "</tpAmb><indOp>" + op + "</indOp><cStat>" +
               (op == "1" ? "150" : op == "2" ? "151" : "152") + "</cStat><xMotivo>Processado</xMotivo>" + dados) +
           "</admCscNFCeResult></soap:Body></soap:Envelope>";
  }
  status = 500;
  return "<erro>mensagem desconhecida: " + platform::xml::escapeText(raiz) + "</erro>";
}

std::string SimuladorSefaz::Status(const std::string& msg) {
  std::string erro = Validar(msg, "consStatServ_v4.00.xsd");
  const std::string cUF = Campo(msg, "cUF").empty() ? "35" : Campo(msg, "cUF");
  if (!erro.empty())
    return Ret("retConsStatServ", "4.00", "<tpAmb>" + TpAmb(msg) + "</tpAmb><verAplic>SIMULADOR-1.0</verAplic><cStat>215</cStat>"
               "<xMotivo>Rejeição: Falha no schema XML</xMotivo><cUF>" + cUF + "</cUF><dhRecbto>" + Agora() + "</dhRecbto>");
  return Ret("retConsStatServ", "4.00",
             "<tpAmb>" + TpAmb(msg) + "</tpAmb><verAplic>SIMULADOR-1.0</verAplic><cStat>107</cStat>"
             "<xMotivo>Serviço em Operação</xMotivo><cUF>" + cUF + "</cUF><dhRecbto>" + Agora() +
             "</dhRecbto><tMed>1</tMed>");
}

SimuladorSefaz::Protocolo SimuladorSefaz::Autorizar(const std::string& nfe) {
  Protocolo p;
  p.chave = Entre(nfe, "Id=\"NFe", "\"");
  p.dhRecbto = Agora();
  platform::cert::VerifyOptions o;
  o.element = "infNFe";
  if (!platform::cert::verifyXml(nfe, o).valid) {
    p.cStat = 297;
    p.xMotivo = "Rejeição: Assinatura difere do calculado";
    return p;
  }
  std::lock_guard lock(mutex_);
  auto it = autorizadas_.find(p.chave);
  if (it != autorizadas_.end()) {
    p.cStat = 204;
    p.xMotivo = "Rejeição: Duplicidade de NF-e [nProt:" + it->second.nProt + "][dhAut:" + it->second.dhRecbto + "]";
    return p;
  }
  p.nProt = NovoProtocolo();
  p.digVal = Campo(nfe, "DigestValue");
  p.cStat = 100;
  p.xMotivo = "Autorizado o uso da NF-e";
  autorizadas_[p.chave] = p;
  if (!Persistir()) {
    autorizadas_.erase(p.chave);
    p.nProt.clear();
    p.digVal.clear();
    p.cStat = 999;
    p.xMotivo = kErroEstado;
  }
  return p;
}

std::string SimuladorSefaz::Autorizacao(const std::string& msg, const std::string& corpo) {
  const std::string tpAmb = TpAmb(msg);
  auto cabecalho = [&](int cStat, const std::string& xMotivo) {
    return "<tpAmb>" + tpAmb + "</tpAmb><verAplic>SIMULADOR-1.0</verAplic><cStat>" + std::to_string(cStat) +
           "</cStat><xMotivo>" + xMotivo + "</xMotivo><cUF>35</cUF><dhRecbto>" + Agora() + "</dhRecbto>";
  };
  std::string erro = Validar(msg, "enviNFe_v4.00.xsd");
  if (!erro.empty()) return Ret("retEnviNFe", "4.00", cabecalho(225, "Rejeição: Falha no Schema XML do lote de NFe"));
  const bool sincrono = Campo(msg, "indSinc") == "1";
  if (sincrono && msg.find("<NFe", msg.find("</NFe>")) != std::string::npos)
    return Ret("retEnviNFe", "4.00",
               cabecalho(452, "Rejeição: Solicitada resposta síncrona para Lote com mais de uma NF-e (indSinc=1)"));
  std::vector<Protocolo> protocolos;
  for (std::size_t i = msg.find("<NFe"); i != std::string::npos; i = msg.find("<NFe", i + 1)) {
    std::size_t fim = msg.find("</NFe>", i);
    if (fim == std::string::npos) break;
    std::string nfe = msg.substr(i, fim + 6 - i);
    if (nfe.find("xmlns=") == std::string::npos || nfe.find("xmlns=") > nfe.find('>'))
      nfe.insert(4, std::string(" xmlns=\"") + kNs + "\"");
    protocolos.push_back(Autorizar(nfe));
    i = fim;
  }
  (void)corpo;
  if (sincrono) {
    std::string r = cabecalho(104, "Lote processado");
    for (const Protocolo& p : protocolos) r += ProtNFe(tpAmb, p.chave, p.dhRecbto, p.nProt, p.digVal, p.cStat, p.xMotivo);
    return Ret("retEnviNFe", "4.00", r);
  }
  std::lock_guard lock(mutex_);
  char nRec[32];
  std::snprintf(nRec, sizeof nRec, "35%013lld", ++sequencia_);
  lotes_[nRec] = {protocolos, emProcessamento_.load()};
  if (!Persistir()) {
    lotes_.erase(nRec);
    return Ret("retEnviNFe", "4.00", cabecalho(999, kErroEstado));
  }
  return Ret("retEnviNFe", "4.00",
             cabecalho(103, "Lote recebido com sucesso") + "<infRec><nRec>" + nRec + "</nRec><tMed>1</tMed></infRec>");
}

std::string SimuladorSefaz::Recibo(const std::string& msg) {
  const std::string tpAmb = TpAmb(msg), nRec = Campo(msg, "nRec");
  auto cabecalho = [&](int cStat, const std::string& xMotivo) {
    return "<tpAmb>" + tpAmb + "</tpAmb><verAplic>SIMULADOR-1.0</verAplic><nRec>" + nRec + "</nRec><cStat>" +
           std::to_string(cStat) + "</cStat><xMotivo>" + xMotivo + "</xMotivo><cUF>35</cUF><dhRecbto>" + Agora() +
           "</dhRecbto>";
  };
  if (!Validar(msg, "consReciNFe_v4.00.xsd").empty())
    return Ret("retConsReciNFe", "4.00", cabecalho(225, "Rejeição: Falha no Schema XML"));
  std::lock_guard lock(mutex_);
  auto it = lotes_.find(nRec);
  if (it == lotes_.end()) return Ret("retConsReciNFe", "4.00", cabecalho(106, "Lote não localizado"));
  if (it->second.emProcessamento > 0) {
    --it->second.emProcessamento;  // not worth a write: a restart only answers 105 once more
    return Ret("retConsReciNFe", "4.00", cabecalho(105, "Lote em processamento"));
  }
  std::string r = cabecalho(104, "Lote processado");
  for (const Protocolo& p : it->second.protocolos)
    r += ProtNFe(tpAmb, p.chave, p.dhRecbto, p.nProt, p.digVal, p.cStat, p.xMotivo);
  return Ret("retConsReciNFe", "4.00", r);
}

std::string SimuladorSefaz::Situacao(const std::string& msg) {
  const std::string tpAmb = TpAmb(msg), chave = Campo(msg, "chNFe");
  auto cabecalho = [&](int cStat, const std::string& xMotivo) {
    return "<tpAmb>" + tpAmb + "</tpAmb><verAplic>SIMULADOR-1.0</verAplic><cStat>" + std::to_string(cStat) +
           "</cStat><xMotivo>" + xMotivo + "</xMotivo><cUF>35</cUF><dhRecbto>" + Agora() + "</dhRecbto><chNFe>" +
           chave + "</chNFe>";
  };
  if (!Validar(msg, "consSitNFe_v4.00.xsd").empty())
    return Ret("retConsSitNFe", "4.00", cabecalho(215, "Rejeição: Falha no schema XML"));
  std::lock_guard lock(mutex_);
  auto it = autorizadas_.find(chave);
  if (it == autorizadas_.end())
    return Ret("retConsSitNFe", "4.00", cabecalho(217, "Rejeição: NF-e não consta na base de dados da SEFAZ"));
  const Protocolo& p = it->second;
  const bool cancelada = canceladas_.count(chave) > 0;
  return Ret("retConsSitNFe", "4.00",
             cabecalho(cancelada ? 101 : 100, cancelada ? "Cancelamento de NF-e homologado" : "Autorizado o uso da NF-e") +
                 ProtNFe(tpAmb, p.chave, p.dhRecbto, p.nProt, p.digVal, 100, "Autorizado o uso da NF-e"));
}

std::string SimuladorSefaz::Inutilizacao(const std::string& msg) {
  const std::string tpAmb = TpAmb(msg);
  std::string id = Entre(msg, "Id=\"", "\"");
  auto resposta = [&](int cStat, const std::string& xMotivo, const std::string& nProt) {
    std::string r = "<infInut><tpAmb>" + tpAmb + "</tpAmb><verAplic>SIMULADOR-1.0</verAplic><cStat>" +
                    std::to_string(cStat) + "</cStat><xMotivo>" + xMotivo + "</xMotivo><cUF>" + Campo(msg, "cUF") + "</cUF>";
    if (cStat == 102)
      r += "<ano>" + Campo(msg, "ano") + "</ano><CNPJ>" + Campo(msg, "CNPJ") + "</CNPJ><mod>" + Campo(msg, "mod") +
           "</mod><serie>" + Campo(msg, "serie") + "</serie><nNFIni>" + Campo(msg, "nNFIni") + "</nNFIni><nNFFin>" +
           Campo(msg, "nNFFin") + "</nNFFin><dhRecbto>" + Agora() + "</dhRecbto><nProt>" + nProt + "</nProt>";
    return Ret("retInutNFe", "4.00", r + "</infInut>");
  };
  if (!Validar(msg, "inutNFe_v4.00.xsd").empty()) return resposta(225, "Rejeição: Falha no Schema XML", "");
  platform::cert::VerifyOptions o;
  o.element = "infInut";
  if (!platform::cert::verifyXml(msg, o).valid) return resposta(297, "Rejeição: Assinatura difere do calculado", "");
  std::lock_guard lock(mutex_);
  if (!inutilizadas_.insert(id).second)
    return resposta(256, "Rejeição: Uma NF-e da faixa já está inutilizada na Base de dados da SEFAZ", "");
  const std::string nProt = NovoProtocolo();
  if (!Persistir()) {
    inutilizadas_.erase(id);
    return resposta(999, kErroEstado, "");
  }
  return resposta(102, "Inutilização de número homologado", nProt);
}

std::string SimuladorSefaz::Evento(const std::string& msg) {
  const std::string tpAmb = TpAmb(msg);
  auto cabecalho = [&](int cStat, const std::string& xMotivo) {
    return "<idLote>" + Campo(msg, "idLote") + "</idLote><tpAmb>" + tpAmb + "</tpAmb><verAplic>SIMULADOR-1.0</verAplic>"
           "<cOrgao>35</cOrgao><cStat>" + std::to_string(cStat) + "</cStat><xMotivo>" + xMotivo + "</xMotivo>";
  };
  if (!Validar(msg, "envEvento_v1.00.xsd").empty())
    return Ret("retEnvEvento", "1.00", cabecalho(215, "Rejeição: Falha no schema XML"));
  std::string r = cabecalho(128, "Lote de Evento Processado");
  for (std::size_t i = msg.find("<evento"); i != std::string::npos; i = msg.find("<evento", i + 1)) {
    std::size_t fim = msg.find("</evento>", i);
    if (fim == std::string::npos) break;
    std::string evento = msg.substr(i, fim + 9 - i);
    i = fim;
    if (evento.find("xmlns=") == std::string::npos || evento.find("xmlns=") > evento.find('>'))
      evento.insert(7, std::string(" xmlns=\"") + kNs + "\"");
    const std::string chave = Campo(evento, "chNFe"), tipo = Campo(evento, "tpEvento"), seq = Campo(evento, "nSeqEvento");
    int cStat = 135;
    std::string xMotivo = "Evento registrado e vinculado a NF-e", nProt;
    platform::cert::VerifyOptions o;
    o.element = "infEvento";
    if (!platform::cert::verifyXml(evento, o).valid) {
      cStat = 297;
      xMotivo = "Rejeição: Assinatura difere do calculado";
    } else {
      std::lock_guard lock(mutex_);
      if (!autorizadas_.count(chave)) {
        cStat = 217;
        xMotivo = "Rejeição: NF-e não consta na base de dados da SEFAZ";
      } else if ((tipo == "110111" && canceladas_.count(chave)) || eventos_.count(chave + tipo + seq)) {
        cStat = 573;
        xMotivo = "Rejeição: Duplicidade de Evento";
      } else if (tipo == "110111" && Campo(evento, "nProt") != autorizadas_[chave].nProt) {
        cStat = 222;
        xMotivo = "Rejeição: Protocolo de Autorização de Uso difere do cadastrado";
      } else {
        const bool novoCancelamento = tipo == "110111" && canceladas_.insert(chave).second;
        eventos_.insert(chave + tipo + seq);
        nProt = NovoProtocolo();
        if (!Persistir()) {
          if (novoCancelamento) canceladas_.erase(chave);
          eventos_.erase(chave + tipo + seq);
          nProt.clear();
          cStat = 999;
          xMotivo = kErroEstado;
        }
      }
    }
    r += "<retEvento versao=\"1.00\"><infEvento><tpAmb>" + tpAmb + "</tpAmb><verAplic>SIMULADOR-1.0</verAplic>"
         "<cOrgao>35</cOrgao><cStat>" + std::to_string(cStat) + "</cStat><xMotivo>" + xMotivo + "</xMotivo><chNFe>" +
         chave + "</chNFe><tpEvento>" + tipo + "</tpEvento><nSeqEvento>" + seq + "</nSeqEvento><dhRegEvento>" + Agora() +
         "</dhRegEvento>" + (nProt.empty() ? std::string() : "<nProt>" + nProt + "</nProt>") + "</infEvento></retEvento>";
  }
  return Ret("retEnvEvento", "1.00", r);
}

std::string SimuladorSefaz::Cadastro(const std::string& msg) {
  if (!Validar(msg, "consCad_v2.00.xsd").empty())
    return Ret("retConsCad", "2.00", "<infCons><verAplic>SIMULADOR-1.0</verAplic><cStat>215</cStat>"
               "<xMotivo>Rejeição: Falha no schema XML</xMotivo></infCons>");
  const std::string uf = Campo(msg, "UF"), cnpj = Campo(msg, "CNPJ"), ie = Campo(msg, "IE");
  return Ret("retConsCad", "2.00",
             "<infCons><verAplic>SIMULADOR-1.0</verAplic><cStat>111</cStat><xMotivo>Consulta cadastro com uma "
             "ocorrência</xMotivo><UF>" + uf + "</UF>" + (ie.empty() ? "<CNPJ>" + cnpj + "</CNPJ>" : "<IE>" + ie + "</IE>") +
             "<dhCons>" + Agora() + "</dhCons><cUF>35</cUF><infCad><IE>" + (ie.empty() ? "110042490114" : ie) + "</IE><CNPJ>" +
             (cnpj.empty() ? "11222333000181" : cnpj) + "</CNPJ><UF>" + uf + "</UF><cSit>1</cSit><indCredNFe>1</indCredNFe>"
             "<indCredCTe>4</indCredCTe><xNome>EMPRESA TESTE LTDA</xNome></infCad></infCons>");
}

}  // namespace fiscal::dfe::testing
