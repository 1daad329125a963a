// The tax-service simulator answers each request as the services do: one
// table of requests, sent through the component or raw, each with the
// official code (and its text from the official list) it must get back.
#include <fiscal/nfe/webservices/orvinfe.h>

#include <fiscal/dfe/fusohorario.h>
#include <fiscal/dfe/testing/simuladorsefaz.h>

#include <platform/cert/tests/testpki.h>
#include <platform/net/dfessl.h>
#include <platform/sys/paths.h>
#include <platform/util/validators.h>

#include <common/testing/cst_ipi.h>
#include <fiscal/dfe/tests/xmllint.h>

#include "../nfexmlwriter_docs.h"
#include "../schemafolder.h"
#include "no_simulador.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <regex>
#include <tuple>

namespace fiscal::nfe {
namespace {

using dfe::testing::SimuladorSefaz;
using platform::cert::testing::TestPki;

// Namespace of the NF-e messages themselves. The nfeDadosMsg wrapper around them has another one,
// which ends in the name of the service and is written by Envelope.
constexpr const char* kNs = "http://www.portalfiscal.inf.br/nfe";

// The official list of codes and texts, "\u00e7" escapes decoded.
std::map<int, std::string> TextosOficiais() {
  // Stays empty when MV_SHARED_DATA is not set or the file cannot be read; SetUp takes an empty
  // map as the reason to skip the test.
  std::map<int, std::string> t;
  const char* dados = std::getenv("MV_SHARED_DATA");
  if (!dados) return t;
  std::ifstream in(std::string(dados) + "/sefaz/cstat.json", std::ios::binary);
  const std::string json{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  // Takes a "cod" of digits followed directly by its "msg". The second group accepts a backslash
  // with whatever follows it, so an escaped quote inside a message does not end the match early.
  const std::regex re("\"cod\":\\s*\"([0-9]+)\",\\s*\"msg\":\\s*\"((?:[^\"\\\\]|\\\\.)*)\"");
  for (auto it = std::sregex_iterator(json.begin(), json.end(), re); it != std::sregex_iterator(); ++it) {
    const std::string m = (*it)[2];
    std::string s;
    for (std::size_t i = 0; i < m.size(); ++i) {
      if (m[i] == '\\' && i + 5 < m.size() && m[i + 1] == 'u') {
        const unsigned c = std::stoul(m.substr(i + 2, 4), nullptr, 16);
        if (c < 0x80) s += static_cast<char>(c);
        else if (c < 0x800) s += {static_cast<char>(0xC0 | (c >> 6)), static_cast<char>(0x80 | (c & 0x3F))};
        else s += {static_cast<char>(0xE0 | (c >> 12)), static_cast<char>(0x80 | ((c >> 6) & 0x3F)), static_cast<char>(0x80 | (c & 0x3F))};
        // Five here and one from the loop's own step pass the six characters of the escape.
        i += 5;
      } else if (m[i] == '\\' && i + 1 < m.size()) {
        // For the other escapes the backslash is dropped and the next character kept, so \"
        // becomes a plain quote.
        s += m[++i];
      } else {
        s += m[i];
      }
    }
    // One entry carries the portal's hint ("No passo 1, mude ...") before the rule's own text.
    if (s.rfind("No passo ", 0) == 0) s.erase(0, s.rfind('"') + 1);
    // emplace does not overwrite, so when a code is listed twice the first text stays.
    t.emplace(std::stoi((*it)[1]), s);
  }
  return t;
}

// The part of a text before its first "[...]" placeholder, without the "Rejeição: " heading.
std::string SemDetalhe(std::string s) {
  // The answers' texts are Latin-1 by their schema: the list's curly quotes are plain ones there.
  for (const char* aspas : {"\u201c", "\u201d"})
    for (std::size_t i; (i = s.find(aspas)) != std::string::npos;) s.replace(i, 3, "\"");
  // The official text has a placeholder where the answer has real data, so both are cut at the
  // bracket before they are compared. "Rejeição: Duplicidade de NF-e [nRec: 1]" loses the bracket,
  // then the heading, then the space left at the end, and gives "Duplicidade de NF-e". Without a
  // bracket find gives npos and the whole text is kept.
  s = s.substr(0, s.find('['));
  if (s.rfind("Rejeição: ", 0) == 0) s.erase(0, std::string("Rejeição: ").size());
  while (!s.empty() && s.back() == ' ') s.pop_back();
  return s;
}

// Text between the first `a` and the next `b` after it. The result is empty when either mark is
// absent and also when nothing stands between them, so callers that depend on the value assert
// that it is not empty.
std::string Entre(const std::string& s, const std::string& a, const std::string& b) {
  const std::size_t i = s.find(a);
  if (i == std::string::npos) return {};
  const std::size_t j = s.find(b, i + a.size());
  return j == std::string::npos ? std::string() : s.substr(i + a.size(), j - i - a.size());
}

// An XML declaration may stand only at the very start of a document. Signed texts lose theirs
// here, or the envelope they are put into would not be well formed.
std::string SemDeclaracao(std::string xml) {
  if (xml.rfind("<?xml", 0) == 0) xml.erase(0, xml.find("?>") + 2);
  return xml;
}

// `operacao` sets just the namespace of nfeDadosMsg; the service that receives the request is
// chosen by the path given to Postar, and the two have to agree. `msg` must come without a
// declaration of its own. The third argument exists for the case that declares another encoding.
std::string Envelope(const std::string& operacao, const std::string& msg, const std::string& declaracao =
                                                                              "<?xml version=\"1.0\" encoding=\"UTF-8\"?>") {
  return declaracao + "<soap12:Envelope xmlns:soap12=\"http://www.w3.org/2003/05/soap-envelope\"><soap12:Body>"
         "<nfeDadosMsg xmlns=\"http://www.portalfiscal.inf.br/nfe/wsdl/" + operacao + "\">" + msg +
         "</nfeDadosMsg></soap12:Body></soap12:Envelope>";
}

// Check digit of keys: weights 2 to 9 run from the last digit to the first and start again at 2.
// For "35" the sum is 5 x 2 + 3 x 3 = 19, 19 mod 11 is 8 and the digit is 3. Remainders 0 and 1
// would give 11 and 10, which are not digits, so they give 0. The text must hold digits only.
int Modulo11(const std::string& d) {
  int soma = 0, peso = 2;
  for (auto it = d.rbegin(); it != d.rend(); ++it) {
    soma += (*it - '0') * peso;
    peso = peso == 9 ? 2 : peso + 1;
  }
  return soma % 11 < 2 ? 0 : 11 - soma % 11;
}

// The last cStat and xMotivo of an answer: the document's or the event's when it has one.
std::pair<int, std::string> Resultado(const std::string& resposta) {
  // A batch answer has the batch's own cStat first and the document's after it, hence the search
  // from the end. The lengths 7 and 9 are those of "<cStat>" and "<xMotivo>", and stoi stops by
  // itself at the next tag.
  const std::size_t c = resposta.rfind("<cStat>"), m = resposta.rfind("<xMotivo>");
  // Without both elements the code is 0, which no case expects, and the start of the answer takes
  // the place of the text so that the failed check prints it.
  if (c == std::string::npos || m == std::string::npos) return {0, resposta.substr(0, 300)};
  return {std::stoi(resposta.substr(c + 7)), resposta.substr(m + 9, resposta.find("</xMotivo>", m) - m - 9)};
}

// The answer element inside the envelope ("<retEnviNFe ...>...</retEnviNFe>").
std::string Retorno(const std::string& resposta) {
  // The first element whose name begins with "ret" is taken as the root, so that element must have
  // no namespace prefix.
  const std::size_t i = resposta.find("<ret");
  if (i == std::string::npos) return {};
  const std::string raiz = resposta.substr(i + 1, resposta.find_first_of(" >", i) - i - 1);
  // Searches for the complete closing tag from the end, so that the children stay inside the
  // result. The 3 added below counts the "</" and the ">" around the name: for retEnviNFe, 10 + 3
  // characters from f.
  const std::size_t f = resposta.rfind("</" + raiz + ">");
  return f == std::string::npos ? std::string() : resposta.substr(i, f + raiz.size() + 3 - i);
}

// Empty when the answer is valid against the official schema of its kind (xmllint).
std::string ValidarRetorno(const std::string& resposta) {
  // Chooses the schema by the name of the root element. A new kind of answer needs its entry here;
  // until it has one the result is a message, not an empty string, and the check fails.
  static const std::map<std::string, std::string> kSchemas{
      {"retConsStatServ", "retConsStatServ_v4.00.xsd"}, {"retEnviNFe", "retEnviNFe_v4.00.xsd"},
      {"retConsReciNFe", "retConsReciNFe_v4.00.xsd"},   {"retConsSitNFe", "retConsSitNFe_v4.00.xsd"},
      {"retInutNFe", "retInutNFe_v4.00.xsd"},           {"retEnvEvento", "retEnvEvento_v1.00.xsd"},
      {"retConsCad", "retConsCad_v2.00.xsd"},           {"retDistDFeInt", "retDistDFeInt_v1.01.xsd"}};
  const std::string ret = Retorno(resposta);
  const std::string raiz = ret.substr(1, ret.find_first_of(" >") - 1);
  auto it = kSchemas.find(raiz);
  if (it == kSchemas.end()) return "no schema for the answer '" + raiz + "'";
  const std::string r = dfe::testing::ValidarComXmllint(ret, it->second);
  // A result that begins with "skip:" means that the validation was not done, and it counts as no
  // error.
  return r.rfind("skip:", 0) == 0 ? std::string() : r;
}

// Gives each test its own simulator, component and folder, so the documents that one test
// authorises are unknown to the next. Inside a test they are shared: Documento, Reassinar, Evento
// and Inutilizacao sign through `nfe`, and Postar sends to `sim` through the same SSL object
// unless it is given another.
class RegrasSimulador : public ::testing::Test {
 protected:
  void SetUp() override {
    // Both skips come before the simulator is made: it needs the schema folder, and the
    // comparisons need the official texts. Without either of them the test is skipped, not failed.
    pasta = testing::NewestSchemaFolder();
    if (pasta.empty()) GTEST_SKIP() << "NF-e schema package not found under $MV_SHARED_DATA/schemas/nfe";
    textos = TextosOficiais();
    if (textos.empty()) GTEST_SKIP() << "official code list not found under $MV_SHARED_DATA/sefaz";
    // Saved here because Documento replaces the configured zone, which is shared by the whole
    // process; TearDown puts this one back for the tests that run later.
    fuso = dfe::FusoHorarioConfigurado();
    sim = std::make_unique<SimuladorSefaz>(pasta + "/");
    testing::LigaAoSimulador(nfe, pasta, dir.Path(), *sim, 5000, "SP");
  }
  void TearDown() override { dfe::ConfigurarFusoHorario(fuso); }

  // A signed NF-e of this number (issued now unless the change says otherwise), as the component writes it.
  std::string Documento(int nNF, const std::function<void(TNFe&)>& mudar = {}) {
    // The component's list is emptied first, so it holds just the document being made. One call
    // replaces the document of the call before it, and only the returned text remains.
    nfe.NotasFiscais.Clear();
    NotaFiscal& n = nfe.NotasFiscais.Add();
    testing::makeNFeSimples01(n.NFe);
    testing::emitidaAgora(n.NFe);
    n.NFe.Ide.nNF = nNF;
    // Runs after the sample data, the issue time and the number are set, so a case can override
    // each of them; it runs before GerarXML, so the change is part of what is signed.
    if (mudar) mudar(n.NFe);
    // Set before the XML is generated, since the dates in it are written with the offset of the
    // configured zone.
    dfe::ConfigurarFusoHorario(nfe.Configuracoes().WebServices().TimeZoneConf);
    n.GerarXML();
    return SemDeclaracao(n.XMLAssinado());
  }
  // The document signed again after a change of its text.
  std::string Reassinar(std::string xml) {
    // Removes the old signature, closing tag of 12 characters included, and signs what is left. A
    // case calls this last, after its changes of text: a change made later breaks the signature,
    // and the answer is then about that (297) and not about the rule the case is for.
    const std::size_t a = xml.find("<Signature"), b = xml.find("</Signature>");
    if (a != std::string::npos) xml.erase(a, b + 12 - a);
    return SemDeclaracao(nfe.SSL().Assinar(xml, "NFe", "infNFe"));
  }
  // A new key for the document: the 43 digits changed by `mudar`, its check digit computed.
  static std::string Rechavear(std::string xml, const std::function<void(std::string&)>& mudar) {
    // `mudar` must keep the 43 digits at 43. The check digit is computed again, so the new key is
    // sound and a case can reach a rule other than the one about the check digit.
    const std::string antiga = Entre(xml, "Id=\"NFe", "\"");
    std::string nova = antiga.substr(0, 43);
    mudar(nova);
    nova += std::to_string(Modulo11(nova));
    // The first occurrence of the old key is the one in the Id.
    xml.replace(xml.find(antiga), 44, nova);
    // Replaces seven characters: "<cDV>", its one digit and the "<" that follows. Fields such as
    // cUF or CNPJ are not touched, so the caller changes them as well, and signs again afterwards.
    xml.replace(xml.find("<cDV>"), 7, "<cDV>" + nova.substr(43) + "<");
    return xml;
  }
  // Changes the first occurrence only. EXPECT and not ASSERT, because ASSERT returns without a
  // value and cannot be used in a function that returns a string; when the text is not found the
  // failure is recorded and the input comes back unchanged.
  static std::string Trocar(std::string xml, const std::string& de, const std::string& para) {
    const std::size_t i = xml.find(de);
    EXPECT_NE(i, std::string::npos) << de;
    if (i != std::string::npos) xml.replace(i, de.size(), para);
    return xml;
  }
  // indSinc 1 asks for the result in the same answer, which is why the cases can read a document's
  // cStat and nProt straight from it. `extra` goes after the document, outside what is signed.
  static std::string Lote(const std::string& nfe, const std::string& extra = {}) {
    return "<enviNFe xmlns=\"" + std::string(kNs) + "\" versao=\"4.00\"><idLote>1</idLote><indSinc>1</indSinc>" + nfe +
           extra + "</enviNFe>";
  }
  // A batch of one signed event by the company, for state 35 in homologation. The Id repeats the
  // type, the key and the sequence, so all of these come from the same arguments.
  std::string Evento(const std::string& chave, const std::string& tipo, int seq, const std::string& dhEvento,
                     const std::string& detalhe) {
    // Two digits and the final zero. Sequence 1 is "01" in the Id but plain 1 in nSeqEvento.
    char s[3];
    std::snprintf(s, sizeof s, "%02d", seq);
    const std::string ev = "<evento xmlns=\"" + std::string(kNs) + "\" versao=\"1.00\"><infEvento Id=\"ID" + tipo + chave + s +
                           "\"><cOrgao>35</cOrgao><tpAmb>2</tpAmb><CNPJ>11222333000181</CNPJ><chNFe>" + chave +
                           "</chNFe><dhEvento>" + dhEvento + "</dhEvento><tpEvento>" + tipo + "</tpEvento><nSeqEvento>" +
                           std::to_string(seq) + "</nSeqEvento><verEvento>1.00</verEvento><detEvento versao=\"1.00\">" +
                           detalhe + "</detEvento></infEvento></evento>";
    return Envelope("NFeRecepcaoEvento4", "<envEvento xmlns=\"" + std::string(kNs) + "\" versao=\"1.00\"><idLote>1</idLote>" +
                                              SemDeclaracao(nfe.SSL().Assinar(ev, "evento", "infEvento")) + "</envEvento>");
  }
  // The number makes one correction differ from another. The conditions of use are a text the
  // schema fixes word for word, so they cannot be shortened or reworded.
  static std::string CCe(int n) {
    return "<descEvento>Carta de Correcao</descEvento><xCorrecao>Correcao numero " + std::to_string(n) +
           " do endereco de entrega</xCorrecao><xCondUso>A Carta de Correcao e disciplinada pelo paragrafo 1o-A do art. 7o "
           "do Convenio S/N, de 15 de dezembro de 1970 e pode ser utilizada para regularizacao de erro ocorrido na emissao "
           "de documento fiscal, desde que o erro nao esteja relacionado com: I - as variaveis que determinam o valor do "
           "imposto tais como: base de calculo, aliquota, diferenca de preco, quantidade, valor da operacao ou da "
           "prestacao; II - a correcao de dados cadastrais que implique mudanca do remetente ou do destinatario; III - a "
           "data de emissao ou de saida.</xCondUso>";
  }
  // The Id joins state 35, the two-digit year, the CNPJ, model 55, series 001 and both numbers
  // with nine digits: year 26 from 500 to 510 ends in 000000500000000510. The elements hold the
  // same values without the zeros, so a change to one must be made to the other. The result has no
  // envelope yet.
  std::string Inutilizacao(const std::string& ano, int ini, int fim) {
    char id[64];
    std::snprintf(id, sizeof id, "ID35%s1122233300018155001%09d%09d", ano.c_str(), ini, fim);
    const std::string x = "<inutNFe xmlns=\"" + std::string(kNs) + "\" versao=\"4.00\"><infInut Id=\"" + id +
                          "\"><tpAmb>2</tpAmb><xServ>INUTILIZAR</xServ><cUF>35</cUF><ano>" + ano +
                          "</ano><CNPJ>11222333000181</CNPJ><mod>55</mod><serie>1</serie><nNFIni>" + std::to_string(ini) +
                          "</nNFIni><nNFFin>" + std::to_string(fim) +
                          "</nNFFin><xJust>Numeracao pulada por falha do sistema</xJust></infInut></inutNFe>";
    return SemDeclaracao(nfe.SSL().Assinar(x, "inutNFe", "infInut"));
  }
  // Days may be negative or fractional: 2 is the day after tomorrow, -1 yesterday at this time.
  // The clock and the written offset are both those of state 35, whatever the zone of the machine.
  std::string DataHora(double diasDeAgora) {
    return dfe::DataHoraComFuso(testing::agoraNoEstado(35) + diasDeAgora, 35);
  }
  // Posted as it is to a path of the simulator, with the company's certificate.
  std::string Postar(const std::string& caminho, const std::string& corpo, int& http,
                     platform::net::TDFeSSL* ssl = nullptr) {
    // With `ssl` null the company's certificate is used; cases about another company pass their
    // own connection.
    platform::net::TDFeSSL& s = ssl ? *ssl : nfe.SSL();
    const std::string r = s.Enviar(corpo, sim->URL() + caminho, "", "", "", false);
    // Read only after Enviar has returned. If it throws, `http` keeps the value it had before the
    // call.
    http = s.HTTPResultCode();
    return r;
  }

  std::string pasta;
  std::map<int, std::string> textos;
  dfe::TTimeZoneConf fuso;
  // Declared before the simulator, so it is destroyed after it, and the folder still exists while
  // a simulator that stores its state there is being closed.
  platform::sys::TempFolder dir{"regras-simulador"};
  // A pointer, so that a test can stop the simulator and start another in its place.
  std::unique_ptr<SimuladorSefaz> sim;
  TOrviNFe nfe;
};

// The cases run from top to bottom against one simulator and depend on one another: the second
// sends the first document again, and the cancellations need a document authorised before them. A
// new case must go where the state it needs exists, and should use a document number of its own.
TEST_F(RegrasSimulador, EachRequestGetsTheOfficialAnswer) {
  const std::string aut = "/ws/SP/H/NFeAutorizacao4", evento = "/ws/SP/H/NFeRecepcaoEvento4",
                    sit = "/ws/SP/H/NFeConsultaProtocolo4", inut = "/ws/SP/H/NFeInutilizacao4",
                    status = "/ws/SP/H/NFeStatusServico4";
  auto autorizacao = [&](const std::string& nfeXml) { return Envelope("NFeAutorizacao4", Lote(nfeXml)); };
  auto env = [&](const std::string& op, const std::string& msg) { return Envelope(op, msg); };

  // The documents the later requests refer to.
  const std::string primeira = Documento(1);
  // The 44 digits after "NFe" in the Id are the access key.
  const std::string chave1 = Entre(primeira, "Id=\"NFe", "\"");
  const std::string cancelada = Documento(2);
  const std::string chave2 = Entre(cancelada, "Id=\"NFe", "\"");
  // Filled by the case that authorises document 2 and read by later ones through a reference, so
  // it is still empty while the table is being built.
  std::string nProt2;
  const std::string otherCnpj = "33000167000101";
  // Trusts the same CA but shows the certificate of the other company, for the case where the
  // issuer is not the holder of the certificate.
  platform::net::TDFeSSL outra;
  outra.SetArquivoCA(TestPki::shared().caCert.string());
  outra.SetArquivoPFX(TestPki::shared().other.p12.string());
  outra.SetSenha(TestPki::shared().password);

  // What a case expects: an answer with a code and HTTP 200, a SOAP fault, a 404, or a connection
  // refused before there is an answer. `esperado` is read only for the first kind.
  enum Tipo { cStat, falhaSoap, http404, recusado };
  struct Caso {
    const char* nome;
    std::function<std::string(int& http)> enviar;
    Tipo tipo;
    int esperado = 0;
  };
  // The body is built when the case runs, not when the table is made. It has to be: bodies use
  // nProt2, the clock and the component's single document, and they must see those as the cases
  // before them left them.
  auto post = [&](const std::string& caminho, std::function<std::string()> corpo) {
    return [this, caminho, corpo](int& http) { return Postar(caminho, corpo(), http); };
  };
  const std::vector<Caso> casos{
      // Answers that were already right.
      {"new NF-e", post(aut, [&] { return autorizacao(primeira); }), cStat, 100},
      {"same key again", post(aut, [&] { return autorizacao(primeira); }), cStat, 204},
      {"signed value changed", post(aut, [&] { return autorizacao(Trocar(Documento(3), "<vNF>", "<vNF>1")); }), cStat, 297},
      {"natOp missing", post(aut, [&] {
         // Cuts natOp with its closing tag of 8 characters and signs again, so the signature is
         // right and only the schema is broken: 225, not 297.
         std::string x = Documento(4);
         x.erase(x.find("<natOp>"), x.find("</natOp>") + 8 - x.find("<natOp>"));
         return autorizacao(Reassinar(x));
       }), cStat, 225},
      {"second document to cancel", [&](int& http) {
         const std::string r = Postar(aut, autorizacao(cancelada), http);
         // Keeps the protocol that the cancellations of this document need.
         nProt2 = Entre(r, "<nProt>", "</nProt>");
         return r;
       }, cStat, 100},
      {"cancellation of another protocol", post(evento, [&] {
         // The protocol is not the one given to document 2, so the cancellation is refused and the
         // document stays authorised for the later cases.
         return Evento(chave2, "110111", 1, DataHora(0), "<descEvento>Cancelamento</descEvento><nProt>135999999999999</nProt>"
                                                           "<xJust>Cancelamento por erro de digitacao</xJust>");
       }), cStat, 222},
      {"key never authorised", post(sit, [&] {
         // The first 25 digits run from the state to the series, the next 9 are the number, here
         // 999, and the last 9 are the emission type and the code. With its check digit computed
         // again the key is well formed but unknown: 217 and not 236.
         std::string k = chave1.substr(0, 25) + "000000999" + chave1.substr(34, 9);
         k += std::to_string(Modulo11(k));
         return env("NFeConsultaProtocolo4", "<consSitNFe xmlns=\"" + std::string(kNs) + "\" versao=\"4.00\"><tpAmb>2</tpAmb>"
                    "<xServ>CONSULTAR</xServ><chNFe>" + k + "</chNFe></consSitNFe>");
       }), cStat, 217},
      {"voiding a range", post(inut, [&] { return env("NFeInutilizacao4", Inutilizacao("26", 500, 510)); }), cStat, 102},
      {"same voiding range", post(inut, [&] { return env("NFeInutilizacao4", Inutilizacao("26", 500, 510)); }), cStat, 256},
      {"no client certificate", [&](int& http) {
         // Has the CA but no certificate of its own. The exception raised is the expected result;
         // if the call returns, the text "answered" makes the check fail.
         platform::net::TDFeSSL anonimo;
         anonimo.SetArquivoCA(TestPki::shared().caCert.string());
         try {
           anonimo.Enviar(env("NFeStatusServico4", "<consStatServ/>"), sim->URL() + status, "", "", "", false);
         } catch (const std::exception& e) {
           http = 0;
           return std::string("refused: ") + e.what();
         }
         http = anonimo.HTTPResultCode();
         return std::string("answered");
       }, recusado},
      {"not XML", post(status, [] { return std::string("isto nao e XML"); }), falhaSoap},
      {"SOAP 1.1 envelope", post(status, [] {
         // The namespace is that of SOAP 1.1, while the services expect the 1.2 envelope.
         return std::string("<s:Envelope xmlns:s=\"http://schemas.xmlsoap.org/soap/envelope/\"><s:Body/></s:Envelope>");
       }), falhaSoap},
      {"no Body", post(status, [] {
         return std::string("<s:Envelope xmlns:s=\"http://www.w3.org/2003/05/soap-envelope\"><s:Header/></s:Envelope>");
       }), falhaSoap},
      {"empty Body", post(status, [] {
         return std::string("<s:Envelope xmlns:s=\"http://www.w3.org/2003/05/soap-envelope\"><s:Body/></s:Envelope>");
       }), falhaSoap},
      {"cut envelope", post(status, [&] {
         // Half of a good envelope, so its elements are left open.
         const std::string e = env("NFeStatusServico4", "<consStatServ/>");
         return e.substr(0, e.size() / 2);
       }), falhaSoap},
      {"DOCTYPE with an entity", post(status, [] {
         return std::string("<!DOCTYPE x [<!ENTITY e \"x\">]><s:Envelope xmlns:s=\"http://www.w3.org/2003/05/soap-envelope\">"
                            "<s:Body>&e;</s:Body></s:Envelope>");
       }), falhaSoap},
      {"64 MB comment", post(status, [&] {
         return "<!--" + std::string(64u << 20, 'x') + "-->" + env("NFeStatusServico4", "<consStatServ/>");
       }), falhaSoap},
      {"100,000 nested elements", post(status, [&] {
         std::string a, b;
         // Builds the opening and closing tags together, so the XML is well formed and its depth
         // is the only thing wrong.
         for (int i = 0; i < 100000; ++i) a += "<a>", b += "</a>";
         return env("NFeStatusServico4", a + b);
       }), falhaSoap},
      {"a message of no service", post(status, [&] { return env("NFeStatusServico4", "<outraCoisa/>"); }), falhaSoap},

      // Answers the services give and the simulator did not.
      {"same series and number with another cNF", post(aut, [&] {
         // Another cNF gives another key, so this is not the 204 of a key sent twice; the CNPJ,
         // series and number are those of document 1, already authorised: 539.
         return autorizacao(Documento(1, [](TNFe& n) { n.Ide.cNF = 87654321; }));
       }), cStat, 539},
      {"key with a wrong check digit", post(aut, [&] {
         std::string x = Documento(5);
         const std::string k = Entre(x, "Id=\"NFe", "\"");
         // The next digit, with 9 going to 0, is sure to differ from the right one: 7 gives 8. It
         // goes both into the Id and into cDV, so the two agree and the check digit itself is what
         // gets refused.
         const std::string dv = std::to_string((k[43] - '0' + 1) % 10);
         x = Trocar(x, "Id=\"NFe" + k, "Id=\"NFe" + k.substr(0, 43) + dv);
         x = Trocar(x, "<cDV>" + k.substr(43), "<cDV>" + dv);
         return autorizacao(Reassinar(x));
       }), cStat, 236},
      {"Id not the document's fields", post(aut, [&] {
         // Only the field changes and the key in the Id keeps the old code, so the key no longer
         // matches the fields it is made of.
         return autorizacao(Reassinar(Trocar(Documento(6), "<cNF>12345678</cNF>", "<cNF>12345679</cNF>")));
       }), cStat, 502},
      {"dhEmi 90 days old", post(aut, [&] {
         // Dates count in days, so 90 here is ninety days back; the case below adds two days in
         // the same way.
         return autorizacao(Documento(7, [](TNFe& n) { n.Ide.dEmi -= 90; }));
       }), cStat, 228},
      {"dhEmi 2 days ahead", post(aut, [&] {
         return autorizacao(Documento(8, [](TNFe& n) { n.Ide.dEmi += 2; }));
       }), cStat, 703},
      {"emitter not the certificate's", [&](int& http) {
         // The document is in order and signed by the company; only the connection belongs to the
         // other one.
         return Postar(aut, autorizacao(Documento(9)), http, &outra);
       }, cStat, 213},
      {"emitter CNPJ with a wrong check digit", post(aut, [&] {
         std::string x = Trocar(Documento(10), "<emit><CNPJ>11222333000181", "<emit><CNPJ>11222333000182");
         // Digits 6 to 19 of the key are the CNPJ. The key gets the wrong CNPJ too, so that Id and
         // fields still agree and the answer is 207 and not 502.
         return autorizacao(Reassinar(Rechavear(x, [](std::string& k) { k.replace(6, 14, "11222333000182"); })));
       }), cStat, 207},
      {"cUF 41 at the SP service", post(aut, [&] {
         std::string x = Trocar(Documento(11), "<cUF>35</cUF>", "<cUF>41</cUF>");
         // The first two digits of the key are the state; they follow the field for the same
         // reason.
         return autorizacao(Reassinar(Rechavear(x, [](std::string& k) { k.replace(0, 2, "41"); })));
       }), cStat, 226},
      {"production document to homologation", post(aut, [&] {
         return autorizacao(Reassinar(Trocar(Documento(12), "<tpAmb>2</tpAmb>", "<tpAmb>1</tpAmb>")));
       }), cStat, 252},
      {"document root with a namespace prefix", post(aut, [&] {
         std::string x = Documento(13);
         // The default namespace stays declared beside the prefix, so just the root changes its
         // form and the children keep their namespace.
         x = Trocar(x, "<NFe xmlns=\"" + std::string(kNs) + "\">", "<nfe:NFe xmlns:nfe=\"" + std::string(kNs) + "\" xmlns=\"" + kNs + "\">");
         return autorizacao(Trocar(x, "</NFe>", "</nfe:NFe>"));
       }), cStat, 404},
      {"encoding ISO-8859-1", post(aut, [&] {
         // Only the declaration names the other encoding; the message in the envelope is an
         // ordinary one.
         return Envelope("NFeAutorizacao4", Lote(Documento(14)), "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>");
       }), cStat, 402},
      {"batch over 500 KB", post(aut, [&] {
         // 600 x 1024 is 614,400 spaces, more than 500 KB whichever way the limit is counted. They
         // sit in a comment after the document, so its signature still holds.
         return Envelope("NFeAutorizacao4", Lote(Documento(15), "<!--" + std::string(600 * 1024, ' ') + "-->"));
       }), cStat, 214},
      {"status asked with cUF 41 at SP", post(status, [&] {
         return env("NFeStatusServico4", "<consStatServ xmlns=\"" + std::string(kNs) + "\" versao=\"4.00\"><tpAmb>2</tpAmb>"
                    "<cUF>41</cUF><xServ>STATUS</xServ></consStatServ>");
       }), cStat, 410},
      {"consult of a key with a wrong check digit", post(sit, [&] {
         const std::string k = chave1.substr(0, 43) + std::to_string((chave1[43] - '0' + 1) % 10);
         return env("NFeConsultaProtocolo4", "<consSitNFe xmlns=\"" + std::string(kNs) + "\" versao=\"4.00\"><tpAmb>2</tpAmb>"
                    "<xServ>CONSULTAR</xServ><chNFe>" + k + "</chNFe></consSitNFe>");
       }), cStat, 236},
      {"CC-e dated two days ahead", post(evento, [&] { return Evento(chave1, "110110", 1, DataHora(2), CCe(1)); }), cStat, 578},
      {"CC-e dated before dhEmi", post(evento, [&] { return Evento(chave1, "110110", 1, DataHora(-1), CCe(1)); }), cStat, 577},
      {"CC-e number 21", post(evento, [&] { return Evento(chave1, "110110", 21, DataHora(0), CCe(21)); }), cStat, 594},
      {"cancellation with a 5-character justification", post(evento, [&] {
         // The protocol is the right one and "Erro!" has five characters, less than the schema
         // accepts, so the refusal is 215. The document is still not cancelled after this case.
         return Evento(chave2, "110111", 1, DataHora(0),
                       "<descEvento>Cancelamento</descEvento><nProt>" + nProt2 + "</nProt><xJust>Erro!</xJust>");
       }), cStat, 215},
      {"CC-e of a cancelled NF-e", [&](int& http) {
         // The first request cancels document 2 for good, which the check after the loop relies
         // on. Only the answer to the correction that follows is returned, and `http` is the one
         // of that second request.
         Postar(evento, Evento(chave2, "110111", 1, DataHora(0), "<descEvento>Cancelamento</descEvento><nProt>" + nProt2 +
                                                                    "</nProt><xJust>Cancelamento por erro de digitacao</xJust>"), http);
         return Postar(evento, Evento(chave2, "110110", 1, DataHora(0), CCe(1)), http);
       }, cStat, 580},
      {"voiding for year 99", post(inut, [&] { return env("NFeInutilizacao4", Inutilizacao("99", 600, 610)); }), cStat, 453},
      {"voiding a range holding an authorised number", post(inut, [&] {
         // The range from 1 to 1 is the number of the first document, already authorised.
         return env("NFeInutilizacao4", Inutilizacao("26", 1, 1));
       }), cStat, 241},
      {"20 MB of another element before the message", post(aut, [&] {
         // 20 x 1,048,576 characters in an element that is not the message, with a good batch
         // after it.
         return "<s:Envelope xmlns:s=\"http://www.w3.org/2003/05/soap-envelope\"><s:Body><lixo>" + std::string(20u << 20, 'x') +
                "</lixo><nfeDadosMsg xmlns=\"http://www.portalfiscal.inf.br/nfe/wsdl/NFeAutorizacao4\">" + Lote(primeira) +
                "</nfeDadosMsg></s:Body></s:Envelope>";
       }), falhaSoap},
      {"a path no service has", post("/ws/SP/H/NFeQualquerCoisa", [&] { return autorizacao(Documento(16)); }), http404},
  };
  // A case added or removed has to change this number, so none can drop out of the table
  // unnoticed.
  ASSERT_EQ(casos.size(), 42u);  // the 40 requests, and the two documents the later ones refer to
  (void)otherCnpj;
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    // A value no answer has, so a request that ends without setting it cannot pass as HTTP 200.
    int http = -1;
    std::string resposta;
    try {
      resposta = c.enviar(http);
    } catch (const std::exception& e) {
      ADD_FAILURE() << "raised: " << e.what();
      // An exception fails this case only; the rest of the table still runs, though later cases
      // may lack the state this one should have left.
      continue;
    }
    switch (c.tipo) {
      case cStat: {
        // A refusal by a tax rule is still a complete answer: HTTP 200 with the code inside.
        EXPECT_EQ(http, 200) << resposta.substr(0, 300);
        const auto [codigo, texto] = Resultado(resposta);
        EXPECT_EQ(codigo, c.esperado) << texto;
        // Ends the test when the official list lacks the code. Going on would let the operator[]
        // below insert an empty text and compare against that.
        ASSERT_TRUE(textos.count(c.esperado));
        // Both texts are reduced, since the answer has real data where the list has a placeholder.
        EXPECT_EQ(SemDetalhe(texto), SemDetalhe(textos[c.esperado]));
        EXPECT_EQ(ValidarRetorno(resposta), "");
        break;
      }
      case falhaSoap:
        EXPECT_NE(http, 200);
        // Looks for the end of the tag name, so it does not matter which prefix the fault is
        // written with.
        EXPECT_NE(resposta.find(":Fault>"), std::string::npos) << resposta.substr(0, 300);
        break;
      case http404:
        EXPECT_EQ(http, 404);
        break;
      case recusado:
        EXPECT_EQ(resposta.rfind("refused", 0), 0u) << resposta;
        break;
    }
  }
  // Checks the state left behind as well as the answers: the cancellation took effect and the
  // document refused for its date was not kept. The key can be made again because it holds only
  // the year and month of the issue date, not its time.
  EXPECT_TRUE(sim->Cancelada(chave2));
  EXPECT_FALSE(sim->Autorizada(Entre(Documento(7, [](TNFe& n) { n.Ide.dEmi -= 90; }), "Id=\"NFe", "\"")));
}

// A change the store cannot keep is not made: the answer is 999 and the key stays unknown.
TEST_F(RegrasSimulador, AnAuthorisationTheStoreCannotKeepIsNotMade) {
  const std::string estado = dir.Path() + "estado";
  // From here on the simulator keeps its state in this folder, so an authorisation includes a
  // write to disk.
  sim->GuardarEm(estado);
  std::filesystem::create_directories(estado + "/nfe.txt.tmp");  // the durable write cannot happen
  const std::string doc = Documento(40);
  const std::string chave = Entre(doc, "Id=\"NFe", "\"");
  int http = 0;
  const std::string lote = Envelope("NFeAutorizacao4", Lote(doc));
  auto [codigo, texto] = Resultado(Postar("/ws/SP/H/NFeAutorizacao4", lote, http));
  EXPECT_EQ(codigo, 999) << texto;
  EXPECT_EQ(texto.rfind("Rejeição: Erro não catalogado", 0), 0u) << texto;
  // An answer of 999 is not enough: the key must not be known either, or a repeated request would
  // be refused as a duplicate.
  EXPECT_FALSE(sim->Autorizada(chave));
  std::filesystem::remove_all(estado + "/nfe.txt.tmp");
  // The very same batch, sent again once the obstacle is gone. A 100 shows that the failed attempt
  // left nothing behind, as otherwise the answer would be 204.
  std::tie(codigo, texto) = Resultado(Postar("/ws/SP/H/NFeAutorizacao4", lote, http));
  EXPECT_EQ(codigo, 100) << texto;
  // A second simulator on the same folder knows the key only from the stored state, so this proves
  // that the write took place.
  SimuladorSefaz outro(pasta + "/");
  outro.GuardarEm(estado);
  EXPECT_TRUE(outro.Autorizada(chave));
}

// The kinds of answer the table above does not reach, each valid against its schema.
TEST_F(RegrasSimulador, EveryKindOfAnswerIsValidAgainstItsSchema) {
  int http = 0;
  // Sends, checks HTTP and schema, and returns the answer, because later steps take the receipt
  // and the protocol from it.
  auto valida = [&](const char* nome, const std::string& caminho, const std::string& corpo) {
    SCOPED_TRACE(nome);
    const std::string r = Postar(caminho, corpo, http);
    EXPECT_EQ(http, 200);
    EXPECT_EQ(ValidarRetorno(r), "") << r.substr(0, 400);
    return r;
  };
  const std::string ns = kNs;
  valida("status", "/ws/SP/H/NFeStatusServico4", Envelope("NFeStatusServico4", "<consStatServ xmlns=\"" + ns +
         "\" versao=\"4.00\"><tpAmb>2</tpAmb><cUF>35</cUF><xServ>STATUS</xServ></consStatServ>"));
  const std::string doc = Documento(30);
  const std::string chave = Entre(doc, "Id=\"NFe", "\"");
  std::string lote = Lote(doc);
  // Turns the batch into an asynchronous one; "<indSinc>1" has 10 characters. The answer then has
  // a receipt number in place of the result, and the result is asked for with that number.
  lote.replace(lote.find("<indSinc>1"), 10, "<indSinc>0");
  const std::string recibo = valida("batch received", "/ws/SP/H/NFeAutorizacao4", Envelope("NFeAutorizacao4", lote));
  const std::string nRec = Entre(recibo, "<nRec>", "</nRec>");
  // ASSERT, since without the receipt the query, the cancellation and the situation that follow
  // would have nothing to refer to.
  ASSERT_FALSE(nRec.empty()) << recibo;
  const std::string reciboConsulta = "<consReciNFe xmlns=\"" + ns + "\" versao=\"4.00\"><tpAmb>2</tpAmb><nRec>" + nRec + "</nRec></consReciNFe>";
  const std::string processado = valida("batch processed", "/ws/SP/H/NFeRetAutorizacao4", Envelope("NFeRetAutorizacao4", reciboConsulta));
  EXPECT_NE(processado.find("<cStat>100</cStat>"), std::string::npos);
  // The protocol comes from the processed batch and not from the first answer, which had only the
  // receipt.
  const std::string nProt = Entre(processado, "<nProt>", "</nProt>");
  valida("situation authorised", "/ws/SP/H/NFeConsultaProtocolo4", Envelope("NFeConsultaProtocolo4", "<consSitNFe xmlns=\"" + ns +
         "\" versao=\"4.00\"><tpAmb>2</tpAmb><xServ>CONSULTAR</xServ><chNFe>" + chave + "</chNFe></consSitNFe>"));
  valida("event registered", "/ws/SP/H/NFeRecepcaoEvento4",
         Evento(chave, "110111", 1, DataHora(0), "<descEvento>Cancelamento</descEvento><nProt>" + nProt +
                                                 "</nProt><xJust>Cancelamento por erro de digitacao</xJust>"));
  // The same query as before the event. The answer now has to be 101, so it follows the registered
  // cancellation.
  const std::string cancelada = valida("situation cancelled", "/ws/SP/H/NFeConsultaProtocolo4",
         Envelope("NFeConsultaProtocolo4", "<consSitNFe xmlns=\"" + ns + "\" versao=\"4.00\"><tpAmb>2</tpAmb><xServ>CONSULTAR"
                  "</xServ><chNFe>" + chave + "</chNFe></consSitNFe>"));
  EXPECT_NE(cancelada.find("<cStat>101</cStat>"), std::string::npos);
  valida("registry", "/ws/SP/H/CadConsultaCadastro4", Envelope("CadConsultaCadastro4", "<ConsCad xmlns=\"" + ns +
         "\" versao=\"2.00\"><infCons><xServ>CONS-CAD</xServ><UF>SP</UF><CNPJ>11222333000181</CNPJ></infCons></ConsCad>"));
  // The same query without xServ. The refusal must itself be valid against the schema of the
  // answer.
  valida("registry refused", "/ws/SP/H/CadConsultaCadastro4", Envelope("CadConsultaCadastro4", "<ConsCad xmlns=\"" + ns +
         "\" versao=\"2.00\"><infCons><UF>SP</UF><CNPJ>11222333000181</CNPJ></infCons></ConsCad>"));
  // Written out in full because this service has one more element, nfeDistDFeInteresse, around
  // nfeDadosMsg, which Envelope does not write.
  valida("distribution", "/ws/AN/H/NFeDistribuicaoDFe",
         "<?xml version=\"1.0\" encoding=\"UTF-8\"?><soap12:Envelope xmlns:soap12=\"http://www.w3.org/2003/05/soap-envelope\">"
         "<soap12:Body><nfeDistDFeInteresse xmlns=\"http://www.portalfiscal.inf.br/nfe/wsdl/NFeDistribuicaoDFe\"><nfeDadosMsg>"
         "<distDFeInt xmlns=\"" + ns + "\" versao=\"1.01\"><tpAmb>2</tpAmb><cUFAutor>35</cUFAutor><CNPJ>11222333000181</CNPJ>"
         "<distNSU><ultNSU>000000000000000</ultNSU></distNSU></distDFeInt></nfeDadosMsg></nfeDistDFeInteresse></soap12:Body>"
         "</soap12:Envelope>");
  // The times are the real time on the answering state's clock.
  const std::string manaus = Postar("/ws/AM/H/NFeStatusServico4", Envelope("NFeStatusServico4", "<consStatServ xmlns=\"" + ns +
                                    "\" versao=\"4.00\"><tpAmb>2</tpAmb><cUF>13</cUF><xServ>STATUS</xServ></consStatServ>"), http);
  EXPECT_NE(manaus.find("<cUF>13</cUF>"), std::string::npos) << manaus;
  const std::string dh = Entre(manaus, "<dhRecbto>", "</dhRecbto>");
  // 25 characters: 19 for the date and time and 6 for the offset. The fixed positions read below
  // depend on this length, so the test stops here when it differs.
  ASSERT_EQ(dh.size(), 25u) << manaus;
  EXPECT_EQ(dh.substr(19), "-04:00");
  // A date counts in days and the offset in minutes, hence the division by 1440. On a machine at
  // -03:00 the offset is -180 and 0.125 of a day is added to reach UTC.
  const double agoraUTC = platform::sys::Now() - platform::sys::LocalUtcOffsetMinutes(platform::sys::Now()) / 1440.0;
  const platform::sys::TDateTime lido =
      platform::sys::EncodeDateTime(std::stoi(dh.substr(0, 4)), std::stoi(dh.substr(5, 2)), std::stoi(dh.substr(8, 2)),
                                    std::stoi(dh.substr(11, 2)), std::stoi(dh.substr(14, 2)), std::stoi(dh.substr(17, 2)));
  // Four hours bring the Manaus time to UTC: 10:00 there is 14:00 UTC. The difference is turned
  // into seconds and may be up to 120 either way.
  EXPECT_NEAR((lido + 4 / 24.0 - agoraUTC) * 86400.0, 0, 120);
}

// Every rule of the simulator's tables has a case here, and each case gets the
// rule's code and official text in an answer valid against its schema.
TEST_F(RegrasSimulador, EachRuleOfTheTablesHasItsCase) {
  using dfe::testing::Regra;
  // The rules come from the simulator's own tables and the cases from a map with the rule's name
  // as key, so the two have to match in both directions. One simulator serves the whole test, and
  // cases refer to documents 1 and 2 and to the voided range made below.
  const std::string ns = kNs;
  const std::string aut = "/ws/SP/H/NFeAutorizacao4", evento = "/ws/SP/H/NFeRecepcaoEvento4",
                    epec = "/ws/AN/H/NFeRecepcaoEvento4", inut = "/ws/SP/H/NFeInutilizacao4",
                    cad = "/ws/SP/H/CadConsultaCadastro4", dist = "/ws/AN/H/NFeDistribuicaoDFe";
  const std::string csc = "CSCDOSIMULADOR0000000000000000000001";
  // The simulator and the component need the same id and the same code, since the hash in an
  // NFC-e's QR code is computed with it on one side and checked on the other.
  sim->SetCSC("1", csc);
  TGeralConfNFe& g = nfe.Configuracoes().Geral();
  g.SetIdCSC("1");
  g.SetCSC(csc);
  g.VersaoQRCode = veqr200;
  // The two digits after "20" in the current date: 2026-05-10 gives 26. Taken from the clock so
  // that the voidings are of the current year whenever the test runs.
  const std::string ano = Entre(DataHora(0), "20", "-").substr(0, 2);
  auto autorizacao = [&](const std::string& x) { return Envelope("NFeAutorizacao4", Lote(x)); };
  auto nfce = [&](int nNF, const std::function<void(TNFe&)>& mudar = {}) {
    // Makes the sample a model 65 document; the case's own change comes last, so it can also undo
    // what is set here.
    return Documento(nNF, [&](TNFe& n) {
      n.Ide.modelo = 65;
      n.Ide.indPres = pcPresencial;
      n.Ide.tpImp = tiNFCe;
      if (mudar) mudar(n);
    });
  };
  // A signed event of the company's, its fields given.
  struct Ev {
    // The cases fill these by position, as in {chave1, "110110", "35", "1"}, so changing their
    // order changes what the cases mean without an error from the compiler. `dh`, `detalhe` and
    // `id` left empty are filled in by `ev`.
    std::string chave, tipo = "110110", cOrgao = "35", tpAmb = "2", cnpj = "11222333000181", dh{}, detalhe{}, id{};
    int seq = 1;
  };
  // Takes a copy and completes it: current time, the text of a correction letter, and an Id made
  // from the other fields. An event of another type must therefore bring its own detail, and only
  // a case that wants an Id at odds with the fields gives one.
  auto ev = [&](Ev e) {
    char s2[3];
    std::snprintf(s2, sizeof s2, "%02d", e.seq);
    if (e.dh.empty()) e.dh = DataHora(0);
    if (e.detalhe.empty()) e.detalhe = CCe(e.seq);
    if (e.id.empty()) e.id = "ID" + e.tipo + e.chave + s2;
    const std::string x = "<evento xmlns=\"" + ns + "\" versao=\"1.00\"><infEvento Id=\"" + e.id + "\"><cOrgao>" + e.cOrgao +
                          "</cOrgao><tpAmb>" + e.tpAmb + "</tpAmb><CNPJ>" + e.cnpj + "</CNPJ><chNFe>" + e.chave +
                          "</chNFe><dhEvento>" + e.dh + "</dhEvento><tpEvento>" + e.tipo + "</tpEvento><nSeqEvento>" +
                          std::to_string(e.seq) + "</nSeqEvento><verEvento>1.00</verEvento><detEvento versao=\"1.00\">" +
                          e.detalhe + "</detEvento></infEvento></evento>";
    return Envelope("NFeRecepcaoEvento4", "<envEvento xmlns=\"" + ns + "\" versao=\"1.00\"><idLote>1</idLote>" +
                                              SemDeclaracao(nfe.SSL().Assinar(x, "evento", "infEvento")) + "</envEvento>");
  };
  auto cancelamento = [](const std::string& nProt) {
    return "<descEvento>Cancelamento</descEvento><nProt>" + nProt + "</nProt><xJust>Cancelamento por erro de digitacao</xJust>";
  };
  auto detEPEC = [&](const std::string& cOrgaoAutor) {
    return "<descEvento>EPEC</descEvento><cOrgaoAutor>" + cOrgaoAutor + "</cOrgaoAutor><tpAutor>1</tpAutor><verAplic>1.0"
           "</verAplic><dhEmi>" + DataHora(0) + "</dhEmi><tpNF>1</tpNF><IE>110042490114</IE><dest><UF>PR</UF><CNPJ>"
           "33000167000101</CNPJ><vNF>307.20</vNF><vICMS>9.00</vICMS><vST>7.20</vST></dest>";
  };
  // A key of the company's with its emission type and number changed.
  auto chaveCom = [](const std::string& base, char tpEmis, int nNF) {
    // The parts are 25 digits from the state to the series, 9 of the number, 1 of the emission
    // type and 8 of the code. With '4' and 706 the middle becomes 0000007064, and the check digit
    // is computed over the new 43 digits.
    char n[16];
    std::snprintf(n, sizeof n, "%09d", nNF);
    std::string k = base.substr(0, 25) + n + tpEmis + base.substr(35, 8);
    return k + std::to_string(Modulo11(k));
  };
  auto inutilizacao = [&](const std::string& a, int ini, int fim, const std::string& tpAmb = "2", const std::string& cUF = "35",
                          const std::string& cnpj = "11222333000181") {
    char id[64];
    // The Id is built from the same arguments as the fields, so a wrong state, CNPJ or year still
    // agrees with it and is refused for itself. Unlike the fixture's Inutilizacao, this one
    // returns the complete envelope.
    std::snprintf(id, sizeof id, "ID%s%s%s55001%09d%09d", cUF.c_str(), a.c_str(), cnpj.c_str(), ini, fim);
    const std::string x = "<inutNFe xmlns=\"" + ns + "\" versao=\"4.00\"><infInut Id=\"" + id + "\"><tpAmb>" + tpAmb +
                          "</tpAmb><xServ>INUTILIZAR</xServ><cUF>" + cUF + "</cUF><ano>" + a + "</ano><CNPJ>" + cnpj +
                          "</CNPJ><mod>55</mod><serie>1</serie><nNFIni>" + std::to_string(ini) + "</nNFIni><nNFFin>" +
                          std::to_string(fim) + "</nNFFin><xJust>Numeracao pulada por falha do sistema</xJust></infInut></inutNFe>";
    return Envelope("NFeInutilizacao4", SemDeclaracao(nfe.SSL().Assinar(x, "inutNFe", "infInut")));
  };
  // `campo` is the name of the element that identifies the taxpayer: CNPJ, CPF or IE.
  auto cadastro = [&](const std::string& uf, const std::string& campo, const std::string& valor) {
    return Envelope("CadConsultaCadastro4", "<ConsCad xmlns=\"" + ns + "\" versao=\"2.00\"><infCons><xServ>CONS-CAD</xServ>"
                    "<UF>" + uf + "</UF><" + campo + ">" + valor + "</" + campo + "></infCons></ConsCad>");
  };
  auto distribuicao = [&](const std::string& campo, const std::string& valor, const std::string& ult = "000000000000000",
                          const std::string& tpAmb = "2") {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?><soap12:Envelope xmlns:soap12=\"http://www.w3.org/2003/05/soap-envelope\">"
           "<soap12:Body><nfeDistDFeInteresse xmlns=\"http://www.portalfiscal.inf.br/nfe/wsdl/NFeDistribuicaoDFe\"><nfeDadosMsg>"
           "<distDFeInt xmlns=\"" + ns + "\" versao=\"1.01\"><tpAmb>" + tpAmb + "</tpAmb><cUFAutor>35</cUFAutor><" + campo + ">" +
           valor + "</" + campo + "><distNSU><ultNSU>" + ult + "</ultNSU></distNSU></distDFeInt></nfeDadosMsg></nfeDistDFeInteresse>"
           "</soap12:Body></soap12:Envelope>";
  };
  platform::net::TDFeSSL outra;
  outra.SetArquivoCA(TestPki::shared().caCert.string());
  outra.SetArquivoPFX(TestPki::shared().other.p12.string());
  outra.SetSenha(TestPki::shared().password);
  // A valid São Paulo registration no document carries.
  std::string outraIE;
  // Tries the last four digits in order and stops at the first number that ValidaIE accepts and
  // that is not the issuer's own. It has to be valid, or the query would be refused for its check
  // digit and not because no document names it.
  for (int i = 0; i < 10000 && outraIE.empty(); ++i) {
    char c[24];
    std::snprintf(c, sizeof c, "11004249%04d", i);
    if (platform::util::ValidaIE(c, "SP") && std::string(c) != "110042490114") outraIE = c;
  }

  // The documents the later cases refer to.
  int http = 0;
  const std::string base = Documento(1);
  const std::string chave1 = Entre(base, "Id=\"NFe", "\"");
  const std::string r1 = Postar(aut, autorizacao(base), http);
  // The cases below cannot mean anything without this state, so each step is asserted: document 1
  // authorised, document 2 authorised and then cancelled, numbers 700 to 710 voided.
  ASSERT_NE(r1.find("<cStat>100</cStat>"), std::string::npos) << r1;
  const std::string doc2 = Documento(2);
  const std::string chave2 = Entre(doc2, "Id=\"NFe", "\"");
  const std::string nProt2 = Entre(Postar(aut, autorizacao(doc2), http), "<nProt>", "</nProt>");
  ASSERT_FALSE(nProt2.empty());
  ASSERT_NE(Postar(evento, ev({chave2, "110111", "35", "2", "11222333000181", "", cancelamento(nProt2)}), http).find("<cStat>135<"),
            std::string::npos);
  ASSERT_NE(Postar(inut, inutilizacao(ano, 700, 710), http).find("<cStat>102<"), std::string::npos);

  using Envio = std::function<std::string()>;
  // The function is copied into the sender because `x` is gone when `a` returns; `http` is held by
  // reference because it must receive the status when the sender runs later.
  auto a = [&](std::function<std::string()> x) -> Envio { return [=, &http, this] { return Postar(aut, autorizacao(x()), http); }; };
  auto mudado = [&](int n, std::function<void(TNFe&)> m) { return a([=, this] { return Documento(n, m); }); };
  auto para = [&](const std::string& caminho, std::function<std::string()> corpo) -> Envio {
    return [=, &http, this] { return Postar(caminho, corpo(), http); };
  };
  const std::string homologacao = "<xNome>NF-E EMITIDA EM AMBIENTE DE HOMOLOGACAO - SEM VALOR FISCAL</xNome>";
  // Each key is a rule's name, letter for letter. The order here has no effect: the cases run in
  // the order of the simulator's tables.
  std::map<std::string, Envio> casos{
      {"production document to homologation", a([&] { return Reassinar(Trocar(Documento(10), "<tpAmb>2</tpAmb>", "<tpAmb>1</tpAmb>")); })},
      {"cUF of another authority", a([&] {
         std::string x = Trocar(Documento(11), "<cUF>35</cUF>", "<cUF>41</cUF>");
         return Reassinar(Rechavear(x, [](std::string& k) { k.replace(0, 2, "41"); }));
       })},
      {"Id not the document's fields", a([&] { return Reassinar(Trocar(Documento(12), "<cNF>12345678</cNF>", "<cNF>12345679</cNF>")); })},
      {"key with a wrong check digit", a([&] {
         std::string x = Documento(13);
         const std::string k = Entre(x, "Id=\"NFe", "\"");
         // The digit is changed in the Id and in cDV alike, so the key still agrees with its
         // fields and only the check digit is wrong.
         const std::string dv = std::to_string((k[43] - '0' + 1) % 10);
         x = Trocar(Trocar(x, "Id=\"NFe" + k, "Id=\"NFe" + k.substr(0, 43) + dv), "<cDV>" + k.substr(43), "<cDV>" + dv);
         return Reassinar(x);
       })},
      {"emitter CNPJ with a wrong check digit", a([&] {
         std::string x = Trocar(Documento(14), "<emit><CNPJ>11222333000181", "<emit><CNPJ>11222333000182");
         return Reassinar(Rechavear(x, [](std::string& k) { k.replace(6, 14, "11222333000182"); }));
       })},
      {"emitter not the certificate's", [&] { return Postar(aut, autorizacao(Documento(15)), http, &outra); }},
      {"dhEmi 2 days ahead", mudado(16, [](TNFe& n) { n.Ide.dEmi += 2; })},
      {"dhEmi 90 days old", mudado(17, [](TNFe& n) { n.Ide.dEmi -= 90; })},
      {"NFC-e issued 10 minutes ago", a([&] { return nfce(18, [](TNFe& n) { n.Ide.dEmi -= 10.0 / 1440; }); })},
      {"issuer IE with a wrong check digit", mudado(19, [](TNFe& n) { n.Emit.IE = "110042490115"; })},
      {"recipient CNPJ with a wrong check digit", mudado(20, [](TNFe& n) { n.Dest.CNPJCPF = "33000167000102"; })},
      {"recipient CPF with a wrong check digit", mudado(21, [](TNFe& n) { n.Dest.CNPJCPF = "12345678900"; })},
      {"recipient IE with a wrong check digit", mudado(22, [](TNFe& n) {
         // A taxpayer recipient who is not a final consumer, so that an IE is in place and its
         // check digit is the one thing wrong.
         n.Dest.indIEDest = inContribuinte;
         n.Dest.IE = "1010101055";
         n.Ide.indFinal = cfNao;
       })},
      {"taxpayer recipient without IE", mudado(223, [](TNFe& n) {
         n.Dest.indIEDest = inContribuinte;
         n.Dest.IE = "";
         n.Ide.indFinal = cfNao;
       })},
      {"non-contributor recipient not a final consumer", mudado(224, [](TNFe& n) {
         // No IE and not a taxpayer, which is in order; being no final consumer as well is what
         // the rule refuses.
         n.Dest.indIEDest = inNaoContribuinte;
         n.Dest.IE = "";
         n.Ide.indFinal = cfNao;
       })},
      {"cMunFG not in the IBGE list", mudado(23, [](TNFe& n) { n.Ide.cMunFG = 3550309; })},
      {"cMunFG of another state", mudado(24, [](TNFe& n) { n.Ide.cMunFG = 4106902; })},
      {"issuer municipality not in the IBGE list", mudado(25, [](TNFe& n) { n.Emit.EnderEmit.cMun = 3550309; })},
      {"issuer municipality of another state", mudado(26, [](TNFe& n) { n.Emit.EnderEmit.cMun = 4106902; })},
      {"recipient municipality not in the IBGE list", mudado(27, [](TNFe& n) { n.Dest.EnderDest.cMun = 4106903; })},
      {"recipient municipality of another state", mudado(28, [](TNFe& n) { n.Dest.EnderDest.cMun = 3550308; })},
      {"homologation recipient with a real name",
       a([&] { return Reassinar(Trocar(Documento(29), homologacao, "<xNome>CLIENTE COMPRADOR SA</xNome>")); })},
      {"normal emission with a contingency justification", mudado(30, [](TNFe& n) {
         n.Ide.dhCont = n.Ide.dEmi;
         n.Ide.xJust = "Falha de comunicacao com a SEFAZ";
       })},
      {"contingency without its justification", mudado(31, [](TNFe& n) { n.Ide.tpEmis = dfe::teSVCAN; })},
      {"contingency entered in the future", mudado(32, [](TNFe& n) {
         n.Ide.tpEmis = dfe::teSVCAN;
         // One day after the issue date. The justification is given, so the refusal is about the
         // date alone.
         n.Ide.dhCont = n.Ide.dEmi + 1;
         n.Ide.xJust = "Falha de comunicacao com a SEFAZ";
       })},
      {"prior-issue document without its EPEC", mudado(33, [](TNFe& n) {
         // Date and justification are both in order; what is lacking is the EPEC registered before
         // the document. APriorIssueIsRegisteredAndItsDocumentAuthorised follows the same path
         // with it.
         n.Ide.tpEmis = dfe::teDPEC;
         n.Ide.dhCont = n.Ide.dEmi;
         n.Ide.xJust = "Falha de comunicacao com a SEFAZ";
       })},
      {"number already voided", a([&] { return Documento(705); })},
      {"vProd not qCom times vUnCom", mudado(56, [](TNFe& n) {
         // 2 × 25,00 declared 50,02, the totals made to agree with it.
         n.Det[0].Prod.vProd = Currency::FromString("50.02");
         // Two cents take the item outside the tolerance of one. The totals and the payment rise
         // by the same amount, so they still agree with the item and only the product is wrong.
         n.Total.ICMSTot.vProd += Currency::FromString("0.02");
         n.Total.ICMSTot.vNF += Currency::FromString("0.02");
         n.pag[0].vPag += Currency::FromString("0.02");
       })},
      {"vBC not the items' sum", mudado(34, [](TNFe& n) { n.Total.ICMSTot.vBC += Currency(1); })},
      {"vICMS not the items' sum", mudado(35, [](TNFe& n) { n.Total.ICMSTot.vICMS += Currency(1); })},
      {"vICMSDeson not the items' sum", mudado(36, [](TNFe& n) { n.Total.ICMSTot.vICMSDeson = Currency(1); })},
      {"vBCST not the items' sum", mudado(37, [](TNFe& n) { n.Total.ICMSTot.vBCST += Currency(1); })},
      {"vST not the items' sum", mudado(38, [](TNFe& n) { n.Total.ICMSTot.vST += Currency(1); })},
      {"vFCP not the items' sum", mudado(39, [](TNFe& n) { n.Total.ICMSTot.vFCP = Currency(1); })},
      {"vProd not the items' sum", mudado(40, [](TNFe& n) { n.Total.ICMSTot.vProd += Currency(1); })},
      {"vFrete not the items' sum", mudado(41, [](TNFe& n) { n.Total.ICMSTot.vFrete = Currency(1); })},
      {"vSeg not the items' sum", mudado(42, [](TNFe& n) { n.Total.ICMSTot.vSeg = Currency(1); })},
      {"vDesc not the items' sum", mudado(43, [](TNFe& n) { n.Total.ICMSTot.vDesc = Currency(1); })},
      {"vII not the items' sum", mudado(44, [](TNFe& n) { n.Total.ICMSTot.vII = Currency(1); })},
      {"vIPI not the items' sum", mudado(45, [](TNFe& n) { n.Total.ICMSTot.vIPI = Currency(1); })},
      {"vPIS not the items' sum", mudado(46, [](TNFe& n) { n.Total.ICMSTot.vPIS = Currency(1); })},
      {"vCOFINS not the items' sum", mudado(47, [](TNFe& n) { n.Total.ICMSTot.vCOFINS = Currency(1); })},
      {"vOutro not the items' sum", mudado(48, [](TNFe& n) { n.Total.ICMSTot.vOutro = Currency(1); })},
      {"vNF not what makes it up", mudado(49, [](TNFe& n) { n.Total.ICMSTot.vNF += Currency(1); })},
      {"duplicatas numbered out of sequence", mudado(55, [](TNFe& n) {
         // Stored instalments 2 and 3 sent as they are stored.
         for (const char* d : {"2", "3"}) {
           auto& dup = n.Cobr.Dup.New();
           dup.nDup = d;
           // Count() already includes the instalment just added, so the due dates grow by 30 days
           // and only the numbering is out of order.
           dup.dVenc = n.Ide.dEmi + 30 * n.Cobr.Dup.Count();
           dup.vDup = Currency(1);
         }
       })},
      {"NFC-e payments not the total", a([&] { return nfce(50, [](TNFe& n) { n.pag[0].vPag = Currency(300); }); })},
      {"NFC-e without a QR code", a([&] {
         std::string x = nfce(51);
         // Cuts the group with its closing tag of 13 characters. It lies outside infNFe, the
         // signed element, so there is no need to sign again.
         const std::size_t i = x.find("<infNFeSupl>"), f = x.find("</infNFeSupl>");
         return x.erase(i, f + 13 - i);
       })},
      {"QR code of another key", a([&] {
         std::string x = nfce(52);
         const std::string k = Entre(x, "Id=\"NFe", "\"");
         const std::size_t q = x.find("p=" + k);
         // Past "p=" and the first 25 digits of the key come the 9 of the number. Only the QR
         // code's copy of the key changes; the document's own stays.
         return x.replace(q + 2 + 25, 9, "000000999");
       })},
      {"QR code with an unknown CSC id", a([&] {
         // The component writes this one document with id "2", which the simulator was not given.
         // The id goes back to "1" at once because the later cases use the same component.
         nfe.Configuracoes().Geral().SetIdCSC("2");
         std::string x = nfce(53);
         nfe.Configuracoes().Geral().SetIdCSC("1");
         return x;
       })},
      {"QR code hashed with another CSC", a([&] {
         // The id is the known one and only the secret differs, so the QR code looks right but its
         // hash does not. The shared code is put back before the return.
         nfe.Configuracoes().Geral().SetCSC("OUTROCSC000000000000000000000000002");
         std::string x = nfce(54);
         nfe.Configuracoes().Geral().SetCSC(csc);
         return x;
       })},

      {"event signed value changed", para(evento, [&] { return Trocar(ev({chave1}), "Correcao numero 1", "Correcao numero 9"); })},
      {"event of the production environment", para(evento, [&] { return ev({chave1, "110110", "35", "1"}); })},
      {"event Id not its fields", para(evento, [&] {
         Ev e{chave1};
         // The sequence in the Id says 02 while the event's own is 1.
         e.id = "ID110110" + chave1 + "02";
         return ev(e);
       })},
      {"event key with a wrong check digit",
       para(evento, [&] { return ev({chave1.substr(0, 43) + std::to_string((chave1[43] - '0' + 1) % 10)}); })},
      {"event author CNPJ with a wrong check digit", para(evento, [&] { return ev({chave1, "110110", "35", "2", "11222333000182"}); })},
      {"event of another state's body", para(evento, [&] { return ev({chave1, "110110", "41"}); })},
      {"event by another company", para(evento, [&] { return ev({chave1, "110110", "35", "2", "33000167000101"}); })},
      {"EPEC of a key of normal emission",
       para(epec, [&] { return ev({chaveCom(chave1, '1', 900), "110140", "91", "2", "11222333000181", "", detEPEC("35")}); })},
      {"EPEC of a voided number",
       para(epec, [&] { return ev({chaveCom(chave1, '4', 706), "110140", "91", "2", "11222333000181", "", detEPEC("35")}); })},
      {"EPEC of a number already authorised",
       para(epec, [&] { return ev({chaveCom(chave1, '4', 1), "110140", "91", "2", "11222333000181", "", detEPEC("35")}); })},
      {"event of a key never authorised", para(evento, [&] { return ev({chaveCom(chave1, '1', 999)}); })},
      {"CC-e of a cancelled NF-e", para(evento, [&] { return ev({chave2}); })},
      {"CC-e dated two days ahead", para(evento, [&] { return ev({chave1, "110110", "35", "2", "11222333000181", DataHora(2)}); })},
      {"CC-e dated before dhEmi", para(evento, [&] { return ev({chave1, "110110", "35", "2", "11222333000181", DataHora(-1)}); })},
      {"CC-e number 21", para(evento, [&] {
         // `ev` makes the Id and the text from the same sequence, so 21 is consistent everywhere
         // and only the limit on corrections is passed.
         Ev e{chave1};
         e.seq = 21;
         return ev(e);
       })},
      {"event registered twice", [&] {
         // Only the second answer is judged. The first request makes sure that the event is there,
         // whatever the cases before this one have sent.
         Postar(evento, ev({chave1}), http);
         return Postar(evento, ev({chave1}), http);
       }},
      {"cancellation of another protocol",
       para(evento, [&] { return ev({chave1, "110111", "35", "2", "11222333000181", "", cancelamento("135999999999999")}); })},
      {"cancellation after the deadline", [&] {
         const std::string d = Documento(60);
         const std::string k = Entre(d, "Id=\"NFe", "\"");
         const std::string p = Entre(Postar(aut, autorizacao(d), http), "<nProt>", "</nProt>");
         // Eight days in seconds, 691,200, so the document authorised a moment ago is past its
         // deadline. It goes back to 0 before the return, or the later cases would meet a
         // simulator eight days ahead.
         sim->SetAdiantamento(8 * 86400);
         const std::string r = Postar(evento, ev({k, "110111", "35", "2", "11222333000181", "", cancelamento(p)}), http);
         sim->SetAdiantamento(0);
         return r;
       }},

      {"voiding signed value changed", para(inut, [&] { return Trocar(inutilizacao(ano, 800, 801), "falha do sistema", "falha do sistemX"); })},
      {"voiding of the production environment", para(inut, [&] { return inutilizacao(ano, 802, 803, "1"); })},
      {"voiding for another state", para(inut, [&] { return inutilizacao(ano, 804, 805, "2", "41"); })},
      {"voiding CNPJ with a wrong check digit", para(inut, [&] { return inutilizacao(ano, 806, 807, "2", "35", "11222333000182"); })},
      {"voiding by another company", [&] { return Postar(inut, inutilizacao(ano, 808, 809), http, &outra); }},
      {"voiding for year 99", para(inut, [&] { return inutilizacao("99", 810, 811); })},
      {"voiding for year 05", para(inut, [&] { return inutilizacao("05", 812, 813); })},
      {"voiding a range that ends before it starts", para(inut, [&] { return inutilizacao(ano, 815, 814); })},
      {"same voiding range", para(inut, [&] { return inutilizacao(ano, 709, 720); })},
      {"voiding a range holding an authorised number", para(inut, [&] { return inutilizacao(ano, 1, 3); })},

      {"registry query of another state", para(cad, [&] { return cadastro("PR", "CNPJ", "11222333000181"); })},
      {"registry CNPJ with a wrong check digit", para(cad, [&] { return cadastro("SP", "CNPJ", "11222333000182"); })},
      {"registry CPF with a wrong check digit", para(cad, [&] { return cadastro("SP", "CPF", "12345678900"); })},
      {"registry IE with a wrong check digit", para(cad, [&] { return cadastro("SP", "IE", "110042490115"); })},
      {"registry CNPJ no document names", para(cad, [&] { return cadastro("SP", "CNPJ", "60701190000104"); })},
      {"registry IE no document names", para(cad, [&] { return cadastro("SP", "IE", outraIE); })},
      {"registry CPF no document names", para(cad, [&] { return cadastro("SP", "CPF", "12345678909"); })},

      {"distribution of the production environment",
       para(dist, [&] { return distribuicao("CNPJ", "11222333000181", "000000000000000", "1"); })},
      {"distribution CNPJ with a wrong check digit", para(dist, [&] { return distribuicao("CNPJ", "11222333000182"); })},
      {"distribution CPF with a wrong check digit", para(dist, [&] { return distribuicao("CPF", "12345678900"); })},
      {"distribution for another company", para(dist, [&] { return distribuicao("CNPJ", "33000167000101"); })},
      {"distribution from an NSU beyond the last", para(dist, [&] { return distribuicao("CNPJ", "11222333000181", "000000000000009"); })},
  };

  std::size_t regras = 0;
  // Takes each table in turn, whatever its type, as long as its rows have nome, cStat and texto.
  auto conferir = [&](const auto& tabela) {
    for (const auto& r : tabela) {
      ++regras;
      SCOPED_TRACE(std::string(r.nome) + " (" + std::to_string(r.cStat) + ")");
      // A case is used up by its rule, so a name found in two rows would have no case for the
      // second.
      auto c = casos.find(r.nome);
      if (c == casos.end()) {
        ADD_FAILURE() << "no case for the rule";
        continue;
      }
      std::string resposta;
      try {
        resposta = c->second();
      } catch (const std::exception& e) {
        ADD_FAILURE() << "raised: " << e.what();
        continue;
      }
      // What is left in the map after the five tables is a case that no rule asked for, and it is
      // reported at the end. A case that raised is not removed, so it shows up there too.
      casos.erase(c);
      // `http` is the status of the last request the case sent, when it sends more than one.
      EXPECT_EQ(http, 200) << resposta.substr(0, 300);
      const auto [codigo, texto] = Resultado(resposta);
      EXPECT_EQ(codigo, r.cStat) << texto;
      // The rule's own text must come back unchanged; the line below compares that text with the
      // official list, and only when the list has the code.
      EXPECT_EQ(texto, r.texto);
      if (textos.count(r.cStat)) { EXPECT_EQ(SemDetalhe(r.texto), SemDetalhe(textos[r.cStat])); }
      // The answer to an EPEC has the same root element as other events but a schema of its own,
      // so the root's name cannot choose it; cOrgaoAutor tells the two apart.
      const bool retEPEC = resposta.find("<cOrgaoAutor>") != std::string::npos;
      std::string v = retEPEC ? dfe::testing::ValidarComXmllint(Retorno(resposta), "retEnvEPEC_v1.00.xsd") : ValidarRetorno(resposta);
      if (v.rfind("skip:", 0) == 0) v.clear();
      EXPECT_EQ(v, "");
    }
  };
  conferir(dfe::testing::RegrasAutorizacao());
  conferir(dfe::testing::RegrasEvento());
  conferir(dfe::testing::RegrasInutilizacao());
  conferir(dfe::testing::RegrasCadastro());
  conferir(dfe::testing::RegrasDistribuicao());
  for (const auto& [nome, envio] : casos) ADD_FAILURE() << "a case of no rule: " << nome;
  std::printf("simulator rules: %zu\n", regras);
}

// The goods of an item are its quantity times its unit price within one cent either way.
TEST(RegraProduto, ValorDoProdutoComATolerancia) {
  // 2 x 25.00 is 50.00, so 49.99 and 50.01 pass and 49.98 and 50.02 do not. 1.2340 x 10.5550 is
  // 13.02487: 13.02 is less than a cent away, 13.04 is 0.01513 away. The values go in as text,
  // with the decimals a document would have.
  struct Caso {
    const char *qCom, *vUnCom, *vProd;
    bool aceito;
  } casos[] = {
      {"2.0000", "25.0000000000", "50.00", true},   {"2.0000", "25.0000000000", "50.01", true},
      {"2.0000", "25.0000000000", "49.99", true},   {"2.0000", "25.0000000000", "50.02", false},
      {"2.0000", "25.0000000000", "49.98", false},  {"1.2340", "10.5550000000", "13.02", true},  // 13.02487
      {"1.2340", "10.5550000000", "13.04", false},  {"0.0010", "0.0010000000", "0.00", true},
      {"3", "3.333", "10.00", true},                {"1000.0000", "0.0123456789", "12.35", true},
  };
  for (const auto& c : casos)
    EXPECT_EQ(dfe::testing::ProdutoConfere(c.qCom, c.vUnCom, c.vProd), c.aceito)
        << c.qCom << " x " << c.vUnCom << " = " << c.vProd;
}

// The items' IPI is what their IPITrib groups declare: an item under a CST without IPI (IPINT)
// holds none, so a total that counts its value is refused (538); the same value under a taxed
// CST is authorised.
TEST_F(RegrasSimulador, AnItemUnderACstWithoutIpiAddsNoIpiToTheItems) {
  int nNF = 900;
  for (const auto& [codigo, tributado] : ::common::testing::kCstsIpi) {
    SCOPED_TRACE(codigo);
    bool lido = false;
    const TpcnCstIpi cst = StrToCstIpi(lido, codigo);
    ASSERT_TRUE(lido);
    // A new number for each CST, or the second authorisation would be refused because of the first
    // and not because of its IPI.
    const std::string doc = Documento(++nNF, [cst](TNFe& n) {
      // 2 x 25,00 with IPI 10 %, counted in the totals and the payment.
      TIPI& ipi = n.Det[0].Imposto.IPI;
      ipi.CST = cst;
      ipi.vBC = Currency::FromString("50");
      ipi.pIPI = Currency::FromString("10");
      ipi.vIPI = Currency::FromString("5");
      // The total and the payment include the 5.00 for every CST. Under a taxed one the item
      // declares it too and the sums agree; under the others the items add up to 0 against a total
      // of 5.00.
      n.Total.ICMSTot.vIPI = ipi.vIPI;
      n.Total.ICMSTot.vNF += ipi.vIPI;
      n.pag[0].vPag += ipi.vIPI;
    });
    // The document must not contain the group of the other kind, which shows that the value was
    // really left out, or kept, in the XML that is sent.
    EXPECT_EQ(doc.find(tributado ? "<IPINT>" : "<IPITrib>"), std::string::npos);
    int http = 0;
    const auto [codigo, texto] =
        Resultado(Postar("/ws/SP/H/NFeAutorizacao4", Envelope("NFeAutorizacao4", Lote(doc)), http));
    EXPECT_EQ(codigo, tributado ? 100 : 538) << texto;
  }
}

// A registered EPEC is answered 136 in the prior-issue layout, and the document it announces is then authorised.
TEST_F(RegrasSimulador, APriorIssueIsRegisteredAndItsDocumentAuthorised) {
  int http = 0;
  const std::string doc = Documento(70, [](TNFe& n) {
    // The document is made first because the event needs its key, but it is sent last. Prior issue
    // also asks for the moment and the reason of the contingency.
    n.Ide.tpEmis = dfe::teDPEC;
    n.Ide.dhCont = n.Ide.dEmi;
    n.Ide.xJust = "Falha de comunicacao com a SEFAZ autorizadora";
  });
  const std::string chave = Entre(doc, "Id=\"NFe", "\"");
  // dhEmi is copied from the document and not read from the clock again, so the event and the
  // document tell the same time.
  const std::string det = "<descEvento>EPEC</descEvento><cOrgaoAutor>35</cOrgaoAutor><tpAutor>1</tpAutor><verAplic>1.0"
                          "</verAplic><dhEmi>" + Entre(doc, "<dhEmi>", "</dhEmi>") + "</dhEmi><tpNF>1</tpNF><IE>110042490114"
                          "</IE><dest><UF>PR</UF><CNPJ>33000167000101</CNPJ><vNF>307.20</vNF><vICMS>9.00</vICMS><vST>7.20"
                          "</vST></dest>";
  const std::string ev = "<evento xmlns=\"" + std::string(kNs) + "\" versao=\"1.00\"><infEvento Id=\"ID110140" + chave +
                         "01\"><cOrgao>91</cOrgao><tpAmb>2</tpAmb><CNPJ>11222333000181</CNPJ><chNFe>" + chave +
                         "</chNFe><dhEvento>" + DataHora(0) + "</dhEvento><tpEvento>110140</tpEvento><nSeqEvento>1</nSeqEvento>"
                         "<verEvento>1.00</verEvento><detEvento versao=\"1.00\">" + det + "</detEvento></infEvento></evento>";
  const std::string r = Postar("/ws/AN/H/NFeRecepcaoEvento4",
                               Envelope("NFeRecepcaoEvento4", "<envEvento xmlns=\"" + std::string(kNs) + "\" versao=\"1.00\">"
                                        "<idLote>1</idLote>" + SemDeclaracao(nfe.SSL().Assinar(ev, "evento", "infEvento")) +
                                        "</envEvento>"), http);
  EXPECT_EQ(Resultado(r).first, 136) << r.substr(0, 600);
  // ValidarRetorno would choose the schema of ordinary events by the root's name, so the one for
  // EPEC is named here.
  const std::string v = dfe::testing::ValidarComXmllint(Retorno(r), "retEnvEPEC_v1.00.xsd");
  EXPECT_TRUE(v.empty() || v.rfind("skip:", 0) == 0) << v;
  // The same kind of document is refused in the rules test when no event came before it, so this
  // 100 depends on the registration above.
  const std::string a = Postar("/ws/SP/H/NFeAutorizacao4", Envelope("NFeAutorizacao4", Lote(doc)), http);
  EXPECT_EQ(Resultado(a).first, 100) << a.substr(0, 600);
}

// After a restart the protocol query lists the events of the document, as before it.
TEST_F(RegrasSimulador, EventsAreListedInTheQueryAfterARestart) {
  int http = 0;
  // Replaces the simulator of SetUp with one that stores its state from the first document on. The
  // component then takes its table of services from the new one.
  sim = std::make_unique<SimuladorSefaz>(pasta + "/");
  sim->GuardarEm(dir.Path());
  nfe.Configuracoes().WebServices().Params = sim->TabelaServicos();
  const std::string doc = Documento(80);
  const std::string chave = Entre(doc, "Id=\"NFe", "\"");
  const std::string nProt = Entre(Postar("/ws/SP/H/NFeAutorizacao4", Envelope("NFeAutorizacao4", Lote(doc)), http), "<nProt>", "</nProt>");
  ASSERT_FALSE(nProt.empty());
  // The event has to be registered, 135, before the query can list it; ASSERT stops the test if it
  // is not.
  ASSERT_EQ(Resultado(Postar("/ws/SP/H/NFeRecepcaoEvento4", Evento(chave, "110111", 1, DataHora(0),
            "<descEvento>Cancelamento</descEvento><nProt>" + nProt + "</nProt><xJust>Cancelamento por erro de digitacao</xJust>"),
            http)).first, 135);
  const std::string consulta = Envelope("NFeConsultaProtocolo4", "<consSitNFe xmlns=\"" + std::string(kNs) + "\" versao=\"4.00\">"
                                        "<tpAmb>2</tpAmb><xServ>CONSULTAR</xServ><chNFe>" + chave + "</chNFe></consSitNFe>");
  // The same query and the same checks run twice, with a restart between them, so both rounds must
  // show the cancellation and its event. A restart also follows the second round, with no effect
  // on the checks.
  for (int vez = 0; vez < 2; ++vez) {
    SCOPED_TRACE(vez ? "after the restart" : "before the restart");
    const std::string r = Postar("/ws/SP/H/NFeConsultaProtocolo4", consulta, http);
    EXPECT_NE(r.find("<cStat>101</cStat>"), std::string::npos) << r.substr(0, 400);
    EXPECT_NE(r.find("<procEventoNFe"), std::string::npos) << r.substr(0, 400);
    EXPECT_NE(r.find("<tpEvento>110111</tpEvento>"), std::string::npos);
    EXPECT_EQ(ValidarRetorno(r), "");
    // The old simulator is closed before the new one is made. A plain assignment would build the
    // new one first, and both would have the same folder for a moment.
    sim.reset();
    sim = std::make_unique<SimuladorSefaz>(pasta + "/");
    sim->GuardarEm(dir.Path());
    nfe.Configuracoes().WebServices().Params = sim->TabelaServicos();
    nfe.CarregarIniServicos(false);
  }
}

}  // namespace
}  // namespace fiscal::nfe
