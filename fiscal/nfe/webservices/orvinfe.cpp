/*
 * Carries NF-e and NFC-e documents through their life: loading or building, writing the XML,
 * signing, validating, sending, and merging the returned protocol into the document and its file.
 * TOrviNFe holds the configuration, the document list and the services; the services refer back to
 * it and find the documents they update by key. A service supplies the address, action, message
 * and reading of the answer, and its Executar runs them. Documents are signed and validated before
 * sending, and an asynchronous batch goes on from Enviar to Retorno with the receipt number.
 * Failures surface as exceptions carrying the service's message.
 */
#include "orvinfe.h"

#include <platform/cert/xmlsign.h>

#include <fiscal/dfe/consstatserv.h>
#include <fiscal/dfe/dfeutil.h>
#include <fiscal/dfe/distdfeint.h>
#include <fiscal/dfe/fusohorario.h>
#include <fiscal/dfe/gzip.h>
#include <fiscal/dfe/leitor.h>
#include <fiscal/nfe/nfeschema.h>
#include <fiscal/nfe/nfexmlwriter.h>
#include <fiscal/nfe/procnfe.h>
#include <fiscal/nfe/ini/nfeinireader.h>
#include <fiscal/nfe/ini/nfeiniwriter.h>
#include <fiscal/nfe/json/nfejsonreader.h>
#include <fiscal/nfe/json/nfejsonwriter.h>
#include <fiscal/nfe/readers/nfexmlreader.h>
#include <fiscal/nfe/events/eventoschema.h>
#include <fiscal/nfe/webservices/conssit.h>

#include <platform/cert/crypto.h>
#include <platform/sys/datetime.h>
#include <platform/sys/encoding.h>
#include <platform/sys/paths.h>
#include <platform/util/text.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>

namespace fiscal::nfe {

namespace {

using platform::util::Trim;

std::string NsAtributo() { return "xmlns=\"" + std::string(kNamespaceNFe) + "\""; }

using dfe::DataHoraLog;
using dfe::TextoVersao;

// Writes an amount with two decimals, rounding halves away from zero. The raw value counts
// ten-thousandths: 12345 gives 123 cents and "1.23", 12350 gives "1.24" and -12350 gives "-1.24".
// The sign is taken off first, so negative amounts round like positive ones and -0.50 does not
// lose its minus in the division.
std::string Valor2(platform::sys::Currency c) {
  long long raw = c.Raw();
  const bool neg = raw < 0;
  long long centavos = ((neg ? -raw : raw) + 50) / 100;
  char b[40];
  std::snprintf(b, sizeof b, "%s%lld.%02lld", neg ? "-" : "", centavos / 100, centavos % 100);
  return b;
}

}  // namespace

// --- NotaFiscal ---

NotaFiscal::NotaFiscal(TOrviNFe& owner) : owner_(owner) {
  // The settings are copied once, when the document is added; changing the configuration later
  // does not reach documents already in the list. LoteDe compares the environment of the first
  // document with the configured one before a batch goes out.
  const TConfiguracoesNFe& c = owner.Configuracoes();
  NFe.Ide.tpNF = tnSaida;
  NFe.Ide.indPag = ipVista;
  NFe.Ide.verProc = "OrviNFe";
  NFe.Emit.EnderEmit.nro = "SEM NUMERO";
  NFe.Ide.modelo = c.Geral().ModeloDFCodigo();
  NFe.infNFe.Versao = VersaoDFToDbl(c.Geral().VersaoDF);
  NFe.Ide.tpAmb = c.WebServices().Ambiente;
  NFe.Ide.tpEmis = c.Geral().FormaEmissao;
  if (owner.DANFE()) NFe.Ide.tpImp = owner.DANFE()->TipoDANFE();
}

// The digits of the Id serve as the document's identity: answers from the services are matched to
// loaded documents by this text.
std::string NotaFiscal::NumID() const { return platform::util::OnlyNumbers(NFe.infNFe.ID); }

// The one place where the two texts change together. Any new text also replaces or drops the
// signed one, so a signed text that belongs to an earlier state cannot be sent by mistake. A blank
// text empties both.
void NotaFiscal::SetXMLOriginal(const std::string& xml) {
  xmlOriginal_ = Trim(xml).empty() ? std::string() : dfe::ConverteXMLtoUTF8(xml);
  if (dfe::XmlEstaAssinado(xmlOriginal_))
    xmlAssinado_ = xmlOriginal_;
  else
    xmlAssinado_.clear();
}

// Signs on demand and so can throw whatever Assinar throws. The reference points at the member,
// whose content changes with the next SetXMLOriginal.
const std::string& NotaFiscal::XMLAssinado() {
  if (xmlAssinado_.empty()) Assinar();
  return xmlAssinado_;
}

bool NotaFiscal::Confirmada() const { return TOrviNFe::CstatConfirmada(NFe.procNFe.cStat); }
bool NotaFiscal::Processada() const { return TOrviNFe::CstatProcessado(NFe.procNFe.cStat); }

// Turns the model into text with the settings in force at this moment, so a changed configuration
// takes effect with the next call. The result goes through SetXMLOriginal, which also settles
// whether a signed text exists afterwards.
std::string NotaFiscal::GerarXML() {
  const TConfiguracoesNFe& c = owner_.Configuracoes();
  // The text read stays with the model: the writer hands an unchanged signed
  // document back as it was, and writes a changed one unsigned with an alert.
  TNFeXmlWriter w(NFe);
  TNFeXmlWriterOptions& o = w.Opcoes();
  o.FormatoAlerta = c.Geral().FormatoAlerta();
  o.RetirarAcentos = c.Geral().RetirarAcentos;
  o.RetirarEspacos = c.Geral().RetirarEspacos;
  o.IdentarXML = c.Geral().IdentarXML;
  o.QuebraLinha = c.WebServices().QuebradeLinha;
  o.NormatizarMunicipios = c.Arquivos().NormatizarMunicipios;
  o.PathArquivoMunicipios = c.Arquivos().PathArquivoMunicipios;
  o.CamposFatObrigatorios = c.Geral().CamposFatObrigatorios;
  o.ForcarGerarTagRejeicao938 = c.Geral().ForcarGerarTagRejeicao938;
  o.ForcarGerarTagRejeicao906 = c.Geral().ForcarGerarTagRejeicao906;
  w.IdCSRT = c.RespTec().IdCSRT;
  w.CSRT = c.RespTec().CSRT;
  // The time zone setting has to be in place before the writer turns dates into text.
  dfe::ConfigurarFusoHorario(c.WebServices().TimeZoneConf);
  // Remembered because the writer may give the document a new Id; the comparison below tells a
  // renumbered document from an unchanged one.
  const std::string idAntes = NFe.infNFe.ID;
  w.GerarXml();
  SetXMLOriginal(w.Xml());
  // A renumbered document keeps its folder and takes the name of its new key.
  if (!NomeArq.empty() && NFe.infNFe.ID != idAntes)
    NomeArq = CalcularNomeArquivoCompleto({}, platform::sys::ExtractFilePath(NomeArq));
  // The writer's alerts are joined with line breaks and kept for the message of Validar.
  alertas_.clear();
  for (const std::string& a : w.ListaDeAlertas()) alertas_ += (alertas_.empty() ? "" : "\r\n") + a;
  return xmlOriginal_;
}

// Leaves xmlAssinado_ filled or throws. A missing or already signed text is written anew from the
// model, which is how changes made since the signing are noticed: the writer returns an unsigned
// text for them. An unsigned text is signed as it stands, so after changing the model call
// GerarXML first.
void NotaFiscal::Assinar() {
  if (xmlOriginal_.empty() || dfe::XmlEstaAssinado(xmlOriginal_)) GerarXML();
  // A signature that still holds for the text (a document signed elsewhere and
  // not changed) is kept: what is sent is what its signer kept.
  if (dfe::XmlEstaAssinado(xmlOriginal_)) {
    // The check covers the infNFe element, the same one that is signed below.
    platform::cert::VerifyOptions o;
    o.element = "infNFe";
    if (platform::cert::verifyXml(xmlOriginal_, o).valid) {
      xmlAssinado_ = xmlOriginal_;
      return;
    }
    // A signature that no longer holds is never sent: signed again below.
    const std::size_t a = xmlOriginal_.find("<Signature"), b = xmlOriginal_.find("</Signature>");
    // The signature is cut out of a copy, up to and including its closing tag of 12 characters.
    // SetXMLOriginal then finds no signature and empties the signed text as well.
    if (a != std::string::npos && b != std::string::npos) SetXMLOriginal(std::string(xmlOriginal_).erase(a, b + 12 - a));
  }
  // The certificate is checked against the issuer before signing and only when the component asks
  // for it. The error is thrown again with the context the user needs.
  if (owner_.VerificarCNPJCertificadoAoAssinar) try {
      owner_.SSL().ValidarCNPJCertificado(NFe.Emit.CNPJCPF);
    } catch (const std::exception& e) {
      throw EOrviNFeException(std::string("Erro ao assinar: ") + e.what());
    }
  std::string assinado;
  try {
    assinado = owner_.SSL().Assinar(xmlOriginal_, "NFe", "infNFe");
  } catch (const std::exception& e) {
    throw EOrviNFeException(std::string("Falha ao assinar Nota Fiscal Eletrônica ") + NumID() + "\r\n" + e.what());
  }
  // Storing the signed text as the original also makes it the signed text, which AdicionarQRCode
  // relies on further down.
  SetXMLOriginal(assinado);
  // The signature values are read back from the signed text into the model. The digest is compared
  // with the one in the returned protocol and enters the QR code of an offline document, so this
  // has to come before AdicionarQRCode.
  dfe::TLeitor l;
  l.Arquivo = assinado;
  l.Grupo = assinado;
  NFe.signature.DigestValue = l.rCampo(dfe::tcStr, "DigestValue").ToText();
  NFe.signature.SignatureValue = l.rCampo(dfe::tcStr, "SignatureValue").ToText();
  NFe.signature.X509Certificate = l.rCampo(dfe::tcStr, "X509Certificate").ToText();
  NFe.signature.URI = "#" + NFe.infNFe.ID;
  if (NFe.Ide.modelo == 65) AdicionarQRCode();
}

void NotaFiscal::AdicionarQRCode() {
  // Needs a signed document, since the address may contain the digest value.
  NFe.infNFeSupl.qrCode = owner_.GetURLQRCode(NFe);
  // The consult address is a group of layout 4.00 on.
  const bool comUrlChave = NFe.infNFe.Versao >= 4.0 - 1e-9;
  if (comUrlChave)
    NFe.infNFeSupl.urlChave = owner_.GetURLConsultaNFCe(NFe.Ide.cUF, NFe.Ide.tpAmb, NFe.infNFe.Versao);
  // infNFeSupl lies outside the signed infNFe, before the Signature.
  const std::string& qr = NFe.infNFeSupl.qrCode;
  // An address with "?p=" goes out as escaped text. A version 1 address, which joins its
  // parameters with ampersands, is wrapped in CDATA instead.
  const std::string texto = qr.find("?p=") == std::string::npos ? "<![CDATA[" + qr + "]]>" : platform::xml::escapeText(qr);
  const std::string supl = "<infNFeSupl><qrCode>" + texto + "</qrCode>" +
                           (comUrlChave ? "<urlChave>" + platform::xml::escapeText(NFe.infNFeSupl.urlChave) + "</urlChave>"
                                        : std::string()) +
                           "</infNFeSupl>";
  // An existing group is replaced, its closing tag of 13 characters included, so signing again
  // does not leave two groups. Otherwise the group goes right before the signature; a text without
  // one is left as it was.
  std::string x = xmlOriginal_;
  const std::size_t antigo = x.find("<infNFeSupl"), fimAntigo = x.find("</infNFeSupl>");
  if (antigo != std::string::npos && fimAntigo != std::string::npos) {
    x.replace(antigo, fimAntigo + 13 - antigo, supl);
  } else {
    const std::size_t s = x.find("<Signature");
    if (s == std::string::npos) return;
    x.insert(s, supl);
  }
  // Going through the setter brings the signed text along with the original.
  SetXMLOriginal(x);
}

// Checks the signed text when there is one, else the plain one. Returns quietly for a valid
// document; everything else ends in an exception.
void NotaFiscal::Validar() {
  const std::string& xml = xmlAssinado_.empty() ? xmlOriginal_ : xmlAssinado_;
  std::string msg;
  if (xml.find("<NFe") == std::string::npos) {
    msg = "NFe não encontrada no XML";
  } else {
    const auto r = ValidarSchemaNFe(xml, owner_.Configuracoes().Arquivos().PathSchemas());
    if (r.valid) return;
    msg = r.message();
  }
  // Both messages are stored before the throw, so the caller can still get the complete one when
  // the configuration lets the exception carry just the short form with the alerts.
  erroValidacao_ = "Falha na validação dos dados da nota: " + std::to_string(NFe.Ide.nNF) + "\r\n" + alertas_;
  erroValidacaoCompleto_ = erroValidacao_ + "\r\n" + msg;
  throw EOrviNFeException(owner_.Configuracoes().Geral().ExibirErroSchema ? erroValidacaoCompleto_ : erroValidacao_);
}

bool NotaFiscal::LerXML(const std::string& xml) {
  // The text is stored first because the reader works on the stored form, already converted to
  // UTF-8. A signed document thereby keeps its signed text as read.
  SetXMLOriginal(xml);
  TNFeXmlReader r(&NFe);
  r.Arquivo = xmlOriginal_;
  return r.LerXml();
}

// The layout version, environment and emission form are handed to the reader from the
// configuration. The XML is written at once, so the document has a text as soon as it is loaded.
// Trouble shows as an exception, since the result is true on every normal return.
bool NotaFiscal::LerArqIni(const std::string& ini) {
  TNFeIniReader r(&NFe);
  r.VersaoDF = owner_.Configuracoes().Geral().VersaoDF;
  r.Ambiente = std::atoi(dfe::TipoAmbienteToCodigo(owner_.Configuracoes().WebServices().Ambiente).c_str());
  r.tpEmis = owner_.Configuracoes().Geral().FormaEmissaoCodigo();
  r.LerIni(ini);
  GerarXML();
  return true;
}

std::string NotaFiscal::GerarNFeIni() { return TNFeIniWriter(&NFe).GravarIni(); }

bool NotaFiscal::LerJSON(const std::string& json) {
  TNFeJSONReader(&NFe).LerJSON(json);
  GerarXML();
  return true;
}

std::string NotaFiscal::GerarJSON() { return TNFeJSONWriter(&NFe).GerarJSON(); }

// Each part left empty is derived. The name becomes the key's digits and "-nfe.xml", which needs a
// document with an Id. The folder comes from the configuration, dated by the emission date or by
// today according to EmissaoPathNFe.
std::string NotaFiscal::CalcularNomeArquivoCompleto(const std::string& nome, const std::string& pasta) {
  std::string n = nome;
  if (n.empty()) {
    if (NumID().empty()) throw EOrviNFeException("ID Inválido. Impossível Salvar XML");
    n = NumID() + "-nfe.xml";
  }
  std::string p = pasta;
  if (p.empty()) {
    TArquivosConfNFe& a = owner_.Configuracoes().Arquivos();
    p = a.GetPathNFe(a.EmissaoPathNFe ? NFe.Ide.dEmi : platform::sys::Now(), NFe.Emit.CNPJCPF, NFe.Emit.IE,
                     NFe.Ide.modelo);
  }
  return platform::sys::IncludeTrailingPathDelimiter(p) + n;
}

// NomeArq is set before the write, so it names the intended file even when the result is false. A
// document without text is written out from the model first.
bool NotaFiscal::GravarXML(const std::string& nome, const std::string& pasta, const std::string& mesmoQue) {
  if (xmlOriginal_.empty()) GerarXML();
  NomeArq = CalcularNomeArquivoCompleto(nome, pasta);
  return owner_.Gravar(NomeArq, xmlOriginal_, {}, true, true, mesmoQue);
}

bool NotaFiscal::GravarTXT(const std::string& nome, const std::string& pasta) {
  // NomeArq keeps the name with its XML extension; just the file written here ends in ".txt".
  NomeArq = CalcularNomeArquivoCompleto(nome, pasta);
  return owner_.Gravar(platform::sys::ChangeFileExt(NomeArq, ".txt"), GerarTXT());
}

// --- TNotasFiscais ---

NotaFiscal& TNotasFiscais::Add() {
  // Documents are held by pointer, so a reference returned here stays valid while the list grows
  // and ends when its document is removed.
  items_.push_back(std::make_unique<NotaFiscal>(owner_));
  return *items_.back();
}

void TNotasFiscais::Assinar() {
  for (auto& n : items_) n->Assinar();
}

void TNotasFiscais::Validar() {
  for (auto& n : items_) n->Validar();
}

void TNotasFiscais::GerarNFe() {
  for (auto& n : items_) n->GerarXML();
}

// A path ending in a delimiter gives a folder and no name, and each document is then named after
// its key. With a file name in it, that one name is used for every document. Saving stops at the
// first document that fails.
bool TNotasFiscais::GravarXML(const std::string& pathNomeArquivo) {
  const std::string nome = platform::sys::ExtractFileName(pathNomeArquivo);
  const std::string pasta = platform::sys::ExtractFilePath(pathNomeArquivo);
  bool ok = true;
  for (auto& n : items_) {
    if (!ok) break;
    ok = n->GravarXML(nome, pasta);
  }
  return ok;
}

bool TNotasFiscais::GravarTXT(const std::string& pathNomeArquivo) {
  if (items_.empty()) return false;
  // One heading line with the number of documents precedes the lines of the documents themselves.
  std::string texto = "NOTA FISCAL|" + std::to_string(items_.size()) + "\r\n";
  for (const auto& n : items_) {
    std::size_t inicio = 0;
    const std::string t = n->GerarTXT();
    while (inicio < t.size()) {
      // Lines end at a line feed; a carriage return before it is dropped and blank lines are left
      // out. "A\r\n\r\nB\n" becomes "A\r\nB\r\n", so the file has uniform line ends whatever the
      // writer used.
      std::size_t fim = t.find('\n', inicio);
      if (fim == std::string::npos) fim = t.size();
      std::string linha = t.substr(inicio, fim - inicio);
      if (!linha.empty() && linha.back() == '\r') linha.pop_back();
      if (!linha.empty()) texto += linha + "\r\n";
      inicio = fim + 1;
    }
  }
  std::string arquivo = pathNomeArquivo;
  if (arquivo.empty()) {  // the save folder is made when missing, as for the XML files
    const std::string pasta = platform::sys::IncludeTrailingPathDelimiter(owner_.Configuracoes().Arquivos().PathSalvar());
    if (!platform::sys::DirectoryExists(pasta)) platform::sys::ForceDirectories(pasta);
    arquivo = pasta + "NFe.TXT";
  }
  // Opened as binary so the line ends built above reach the file unchanged.
  std::ofstream out(arquivo, std::ios::binary | std::ios::trunc);
  out << texto;
  // Flushed before the test, so an error while emptying the buffer is still reported.
  out.flush();
  if (!out) throw EOrviNFeException("Não foi possível gravar o arquivo: " + arquivo);
  return true;
}

bool TNotasFiscais::LoadFromString(const std::string& texto, bool gerarXml) {
  // The model holds UTF-8: a text in another encoding (bytes that are not
  // UTF-8) is read as single-byte text, a byte-order mark is dropped.
  std::string_view bytes = texto;
  if (bytes.substr(0, 3) == "\xEF\xBB\xBF") bytes.remove_prefix(3);
  std::string resto = Trim(platform::sys::DecodeText(bytes, platform::sys::TextEncoding::Utf8));
  // Each pass cuts one document off the front part of the text and goes on with the rest, so the
  // remaining text shrinks until no closing NFe tag is left.
  while (resto.find("</NFe>") != std::string::npos) {
    std::string peca;
    // The wrapper decides where a document ends: nfeProc is looked for first, then procNFe, and
    // without either the bare NFe element is taken. The piece keeps its wrapper, so the reader
    // also sees the protocol inside.
    std::size_t fimProc = resto.find("</nfeProc>");
    std::string abreProc = "<nfeProc", fechaProc = "</nfeProc>";
    if (fimProc == std::string::npos) {
      fimProc = resto.find("</procNFe>");
      abreProc = "<procNFe";
      fechaProc = "</procNFe>";
    }
    std::size_t inicio, fim;
    if (fimProc != std::string::npos) {
      inicio = resto.find(abreProc);
      fim = fimProc + fechaProc.size();
    } else {
      inicio = resto.find("<NFe");
      fim = resto.find("</NFe>") + 6;
    }
    // A closing tag without its opening tag before it ends the loading; the documents loaded so
    // far stay in the list.
    if (inicio == std::string::npos || inicio > fim) break;
    peca = resto.substr(inicio, fim - inicio);
    resto = Trim(resto.substr(fim));
    CarregarNova([&](NotaFiscal& n) {
      n.LerXML(peca);
      if (gerarXml) n.GerarXML();
    });
  }
  // Documents that were in the list before the call count as well.
  return Count() > 0;
}

// Adds a document, lets the given function fill it and takes it out again if that throws; the
// exception goes on to the caller. Documents added by earlier calls are not affected, so a text
// with several pieces keeps those read before the failing one.
bool TNotasFiscais::CarregarNova(const std::function<void(NotaFiscal&)>& ler) {
  NotaFiscal& n = Add();
  try {
    ler(n);
  } catch (...) {
    // A half-read document is never left in the list to be signed and sent.
    items_.pop_back();
    throw;
  }
  return Count() > 0;
}

bool TNotasFiscais::LoadFromIni(const std::string& ini) {
  return CarregarNova([&](NotaFiscal& n) { n.LerArqIni(ini); });
}

bool TNotasFiscais::LoadFromJSON(const std::string& json) {
  return CarregarNova([&](NotaFiscal& n) { n.LerJSON(json); });
}

// The INI and JSON exports cover the first document of the list; an empty list gives an empty
// text.
std::string TNotasFiscais::GerarIni() { return Count() == 0 ? std::string() : (*this)[0].GerarNFeIni(); }
std::string TNotasFiscais::GerarJSON() { return Count() == 0 ? std::string() : (*this)[0].GerarJSON(); }

bool TNotasFiscais::LoadFromFile(const std::string& arquivo, bool gerarXml) {
  // Only the documents added by this call get the file's name. Several documents from one file
  // share it, and services that update a document write back to that name while the file exists.
  const int antes = Count();
  const bool r = LoadFromString(dfe::CarregarTextoArquivo(arquivo), gerarXml);
  for (int i = antes; i < Count(); ++i) (*this)[i].NomeArq = arquivo;
  return r;
}

// --- service base ---

TNFeWebService::TNFeWebService(TOrviNFe& owner) : TDFeServico(owner), nfe_(owner) {}

TConfiguracoesNFe& TNFeWebService::Conf() const { return nfe_.Configuracoes(); }

// Puts the component into the service's status. Layouts above 3.10 are sent with an empty header
// element; the old value is saved so FinalizarServico can restore it, which makes the two calls a
// pair.
void TNFeWebService::PrepararServico() {
  TDFeWebService::PrepararServico();
  oldHeader_ = FPHeaderElement;
  if (Conf().Geral().VersaoDF > ve310) FPHeaderElement.clear();
  nfe_.SetStatus(Status);
}

void TNFeWebService::FinalizarServico() {
  FPHeaderElement = oldHeader_;
  nfe_.SetStatus(stIdle);
}

void TNFeWebService::DefinirParametrosIntegrador() {
  TDFeWebService::DefinirParametrosIntegrador();
  if (dfe::TIntegradorDFe* i = nfe_.Integrador())
    i->NomeComponente = platform::util::UpperCase(ModeloDFToPrefixo(Conf().Geral().ModeloDF()));
}

void TNFeWebService::EnviarDados() {
  if (Conf().Geral().ModeloDF() != moNFe) return TDFeWebService::EnviarDados();
  // An NF-e never travels through the Integrador: the link is set aside for the send.
  dfe::TIntegradorDFe* integrador = nfe_.Integrador();
  nfe_.SetIntegrador(nullptr);
  // The link is put back on both ways out. Without the catch a failed send would leave the
  // component without its Integrador for the documents that follow.
  try {
    TDFeWebService::EnviarDados();
  } catch (...) {
    nfe_.SetIntegrador(integrador);
    throw;
  }
  nfe_.SetIntegrador(integrador);
}

// Does nothing when no Integrador is linked. Pass false for versaoConfigurada when the configured
// version is not to be set, as the batch service does because it takes the version from the
// document.
void TNFeWebService::MetodoIntegrador(const char* metodo, bool versaoConfigurada) {
  dfe::TIntegradorDFe* i = nfe_.Integrador();
  if (!i) return;
  if (versaoConfigurada) i->SetParametro("versaoDados", VersaoDFToStr(Conf().Geral().VersaoDF));
  i->SetNomeMetodo(metodo, Conf().WebServices().Ambiente == dfe::taHomologacao);
}

// Describes one document to the Integrador: its own layout version, the key's digits, the emission
// moment and the total. 5 March 2024 at 14:30:09 is sent as "20240305143009", and the total with a
// point and two decimals.
void TNFeWebService::ParametrosDocumentoIntegrador(const TNFe& d) {
  dfe::TIntegradorDFe* i = nfe_.Integrador();
  if (!i) return;
  i->SetParametro("versaoDados", TextoVersao(d.infNFe.Versao));
  i->SetParametro("NumeroNFCe", platform::util::OnlyNumbers(d.infNFe.ID));
  i->SetParametro("DataHoraNFCeGerado", platform::sys::FormatDateTime("yyyymmddhhnnss", d.Ide.dEmi));
  i->SetParametro("ValorNFCe", Valor2(d.Total.ICMSTot.vNF));
}

// The default lookup, by the service's layout. Everything is emptied first, so nothing from an
// earlier run can pass for an entry of the table. The version found becomes a text such as "4.00",
// which later steps compare as text.
void TNFeWebService::DefinirURL() {
  FPVersaoServico.clear();
  FPURL.clear();
  FPServico.clear();
  FPSoapAction.clear();
  double versao = 0;
  nfe_.LerServicoDeParams(Layout, versao, FPURL, FPServico, FPSoapAction);
  FPVersaoServico = TextoVersao(versao);
}

std::string TNFeWebService::GerarVersaoDadosSoap() {
  // Looks the version up itself when DefinirURL has left none.
  if (FPVersaoServico.empty()) FPVersaoServico = nfe_.LerVersaoDeParams(Layout);
  return "<versaoDados>" + FPVersaoServico + "</versaoDados>";
}

// Fills just what the table left empty, so an entry of the table has precedence. The action is
// built on the service, which therefore has to be settled first.
void TNFeWebService::ServicoEAcao4(const char* operacao, const char* metodo) {
  if (FPServico.empty()) FPServico = GerarURLWSDL() + operacao;
  if (FPSoapAction.empty()) FPSoapAction = FPServico + "/" + metodo;
}

// Chooses between three generations of the batch services: the old layout, authorisation before
// 4.00, and 4.00. The first two use one address for service and action. The versions are compared
// as text, which works while they have one digit before the point, as in "3.10" and "4.00".
void TNFeWebService::ServicoDoLote(TLayOut antigo, const char* nomeAntigo, const char* nomeAutorizacao,
                                   const char* operacao4, const char* metodo4) {
  if (Layout == antigo) {
    FPServico = GerarURLWSDL() + nomeAntigo;
    FPSoapAction = FPServico;
  } else if (FPVersaoServico < "4.00") {
    FPServico = GerarURLWSDL() + nomeAutorizacao;
    FPSoapAction = FPServico;
  } else {
    ServicoEAcao4(operacao4, metodo4);
  }
}

// --- status ---

TNFeStatusServico::TNFeStatusServico(TOrviNFe& owner) : TDFeStatusServico(owner) {
  Status = stNFeStatusServico;
  Layout = LayNfeStatusServico;
  FPArqEnv = "ped-sta";
  FPArqResp = "sta";
}

void TNFeStatusServico::DefinirServicoEAction() {
  // Marks a request that can be repeated without changing anything at the service. The query
  // services set it; sending, voiding, events and the CSC service do not.
  FPIdempotente = true;
  const TConfiguracoesNFe& c = Conf();
  if (c.Geral().VersaoDF >= ve400) {
    // State 29 has its own service name for the NF-e in layout 3.10, and just in normal emission;
    // in contingency the common name below is used.
    ServicoEAcao4("NFeStatusServico4", "nfeStatusServicoNF");
  } else if (c.WebServices().UFCodigo() == 29 && c.Geral().ModeloDF() == moNFe && c.Geral().VersaoDF == ve310 &&
             c.Geral().FormaEmissao == dfe::teNormal) {
    FPServico = GerarURLWSDL() + "NfeStatusServico";
    FPSoapAction = FPServico + "/NfeStatusServicoNF";
  } else {
    FPServico = GerarURLWSDL() + "NfeStatusServico2";
    FPSoapAction = FPServico;
  }
}

void TNFeStatusServico::DefinirParametrosIntegrador() {
  TNFeWebService::DefinirParametrosIntegrador();
  MetodoIntegrador("NfeStatusServico2Soap12");
}

void TNFeStatusServico::DefinirDadosMsg() {
  dfe::TConsStatServ c(FPVersaoServico, NsAtributo(), "", true);
  c.tpAmb = Conf().WebServices().Ambiente;
  c.cUF = Conf().WebServices().UFCodigo();
  FPDadosMsg = c.GerarXML();
}

// Dates count days, so a difference times 1440 is in minutes: an answer of 15:00 against 14:00 at
// the station is 60 minutes off and becomes 14:00. The correction comes before ConcluirStatus so
// the final status already has the corrected time.
bool TNFeStatusServico::TratarResposta() {
  LerStatus({"nfeStatusServicoNF2Result", "nfeStatusServicoNFResult", "nfeResultMsg"}, "", TpAmb);
  // The SVRS services have answered an hour ahead outside summer time: such an
  // answer more than 50 minutes off the station's clock is taken an hour back.
  if (platform::util::LowerCase(FPURL).find("svrs.rs.gov.br") != std::string::npos && dhRecbto != 0 &&
      std::abs(dhRecbto - NFeOwner().AgoraEstacao()) * 1440 > 50 &&
      !dfe::HorarioVeraoUF(Conf().WebServices().UFCodigo(), dhRecbto))
    dhRecbto -= 60.0 / 1440;
  return ConcluirStatus();
}

std::string TNFeStatusServico::GerarMsgLog() {
  return "Versão Layout: " + versao + " \r\nAmbiente: " + dfe::TipoAmbienteToCodigo(TpAmb) +
         "\r\nVersão Aplicativo: " + verAplic + " \r\nStatus Código: " + std::to_string(cStat) +
         "\r\nStatus Descrição: " + xMotivo + "\r\nUF: " + dfe::CodigoUFToUF(cUF) + "\r\nRecebimento: " +
         DataHoraLog(dhRecbto) + "\r\nTempo Médio: " + std::to_string(TMed) + "\r\nRetorno: " +
         DataHoraLog(dhRetorno) + "\r\nObservação: " + xObs + "\r\n";
}

// --- writing a protocol into its document ---

namespace {

// A protocol in one form, whether it came with a synchronous answer or from a receipt query. It is
// filled by position in TNFeRecepcao and TNFeRetRecepcao, so moving or adding a field means
// changing both lists.
struct ProtocoloLido {
  dfe::TOrviTipoAmbiente tpAmb = dfe::taProducao;
  std::string verAplic, chave, nProt, digVal, xMotivo, xMsg, xml;
  platform::sys::TDateTime dhRecbto = 0;
  int cStat = 0, cMsg = 0;
};

// Writes a protocol into the model, joins it to the signed text and saves the result. A protocol
// whose status is not a processed one still updates the model, but the text stays without the
// nfeProc wrapper.
void EscreverProtocolo(TOrviNFe& nfe, NotaFiscal& doc, const ProtocoloLido& p, const std::string& versaoServico) {
  const TConfiguracoesNFe& c = nfe.Configuracoes();
  // Stops a protocol that belongs to another text before anything in the document is changed. A
  // protocol without a digest skips the comparison.
  if (c.Geral().ValidarDigest && !p.digVal.empty() && p.digVal != doc.NFe.signature.DigestValue)
    throw EOrviNFeException("DigestValue do documento " + p.chave + " não confere.");
  TProcNFe& proc = doc.NFe.procNFe;
  proc.tpAmb = p.tpAmb;
  proc.verAplic = p.verAplic;
  proc.chNFe = p.chave;
  proc.dhRecbto = p.dhRecbto;
  proc.nProt = p.nProt;
  proc.digVal = p.digVal;
  proc.cStat = p.cStat;
  proc.xMotivo = p.xMotivo;
  proc.cMsg = p.cMsg;
  proc.xMsg = p.xMsg;
  proc.XML_prot = p.xml;
  const bool processada = TOrviNFe::CstatProcessado(p.cStat);
  if (processada) {
    TProcNFe gerar;
    // The XML declaration is removed because the NFe becomes an element inside nfeProc, where a
    // declaration is not allowed.
    std::string assinado = doc.XMLAssinado();
    const std::size_t decl = assinado.find("?>");
    if (assinado.rfind("<?xml", 0) == 0 && decl != std::string::npos) assinado = assinado.substr(decl + 2);
    gerar.XML_NFe = assinado;
    gerar.XML_prot = p.xml;
    gerar.Versao = versaoServico;
    gerar.GerarXML();
    // From here on the document's text is the nfeProc form. A later send still works, because the
    // batch takes just the NFe element out of it.
    doc.SetXMLOriginal(gerar.Gerador().ArquivoFormatoXML);
  }
  const TArquivosConfNFe& a = c.Arquivos();
  if (a.Salvar && (!a.SalvarApenasNFeProcessadas || processada)) {
    // The name it was saved under and the documents' folder: one file, written and forced once.
    std::vector<std::string> nomes;
    // A document loaded from a file of another name is written to that file, if it still exists,
    // and to its regular place. When both are the same path it is listed once.
    if (!doc.NomeArq.empty() && platform::sys::FileExists(doc.NomeArq)) nomes.push_back(doc.NomeArq);
    const std::string completo = doc.CalcularNomeArquivoCompleto();
    if (doc.NomeArq != completo) nomes.push_back(completo);
    if (!nomes.empty()) {
      if (doc.XMLOriginal().empty()) doc.GerarXML();
      // Flushed while the answer's copy is written; in place before the service returns.
      nfe.GravarComNomesAoLado(nomes, doc.XMLOriginal(), true);
      // The regular place becomes the document's name from now on, also for a document that came
      // from elsewhere.
      doc.NomeArq = completo;
    }
  }
}

// Finds a loaded document by key, ignoring anything but digits, so "NFe" in front of the key does
// not matter. Returns null when it is not loaded; callers then leave the list alone. The pointer
// is good until the document is removed.
NotaFiscal* DocumentoDaChave(TOrviNFe& nfe, const std::string& chave) {
  const std::string k = platform::util::OnlyNumbers(chave);
  for (int i = 0; i < nfe.NotasFiscais.Count(); ++i)
    if (nfe.NotasFiscais[i].NumID() == k) return &nfe.NotasFiscais[i];
  return nullptr;
}

}  // namespace

// --- authorisation ---

TNFeRecepcao::TNFeRecepcao(TOrviNFe& owner) : TNFeWebService(owner) {
  Status = stNFeRecepcao;
  Layout = LayNfeRecepcao;
  FPArqEnv = "env-lot";
  FPArqResp = "rec";
}

// Empties what an answer fills in. The inputs Lote, Sincrono and Zipado are left as the caller set
// them.
void TNFeRecepcao::Clear() {
  TNFeWebService::Clear();
  Recibo.clear();
  versao.clear();
  verAplic.clear();
  xMotivo.clear();
  Protocolo.clear();
  chNFe_.clear();
  cStat = cUF = TMed = 0;
  dhRecbto = 0;
}

// The size limits are checked before the base call, so a refused batch does not change the
// component's status. Sincrono is switched on here for NFC-e whatever the caller asked for, and
// Envia reads it back afterwards.
void TNFeRecepcao::PrepararServico() {
  const int n = NFeOwner().NotasFiscais.Count();
  if (Conf().Geral().ModeloDF() == moNFCe) {
    Sincrono = true;
    if (n > 1)
      throw EOrviNFeException("ERRO: Conjunto de NFC-e transmitidas (máximo de 1 NFC-e) excedido. Quantidade atual: " +
                              std::to_string(n));
  } else if (n > 50) {
    throw EOrviNFeException("ERRO: Conjunto de NF-e transmitidas (máximo de 50 NF-e) excedido. Quantidade atual: " +
                            std::to_string(n));
  }
  TNFeWebService::PrepararServico();
}

namespace {
// The model prefix, state key and version of a batch: its first document's, else the configuration's.
void LoteDe(TOrviNFe& nfe, std::string& prefixo, std::string& uf, double& versao, TpcnModeloDF& modelo, int& cUF) {
  const TConfiguracoesNFe& c = nfe.Configuracoes();
  modelo = c.Geral().ModeloDF();
  cUF = c.WebServices().UFCodigo();
  versao = VersaoDFToDbl(c.Geral().VersaoDF);
  if (nfe.NotasFiscais.Count() > 0) {
    const TNFe& d = nfe.NotasFiscais[0].NFe;
    modelo = d.Ide.modelo == 65 ? moNFCe : moNFe;
    cUF = d.Ide.cUF;
    if (d.infNFe.Versao > 0) versao = d.infNFe.Versao;
    // Only the first document is compared, as it stands for the batch in this function.
    if (d.Ide.tpAmb != c.WebServices().Ambiente)
      throw EOrviNFeException(
          "Ambiente do XML (tpAmb) é diferente do configurado no Componente (Configuracoes.WebServices.Ambiente)");
  }
  prefixo = ModeloDFToPrefixo(modelo);
  const auto forma = c.Geral().FormaEmissao;
  // In contingency the two SVC services take the place of the state in the table lookup.
  uf = forma == dfe::teSVCAN ? "SVC-AN" : forma == dfe::teSVCRS ? "SVC-RS" : dfe::CodigoUFToUF(cUF);
}
}  // namespace

void TNFeRecepcao::DefinirURL() { DefinirURLDoLote(LayNfeAutorizacao, LayNfeRecepcao, TpAmb); }

// Shared by sending and receipt query, so both derive the service generation from the same
// document data. It also sets the caller's TpAmb, which the receipt query later writes into its
// message.
void TNFeWebService::DefinirURLDoLote(TLayOut autorizacao, TLayOut antigo, dfe::TOrviTipoAmbiente& tpAmb) {
  std::string prefixo, uf;
  double versao = 0;
  TpcnModeloDF modelo;
  int cUFLote = 0;
  LoteDe(nfe_, prefixo, uf, versao, modelo, cUFLote);
  tpAmb = Conf().WebServices().Ambiente;
  FPVersaoServico.clear();
  FPURL.clear();
  bool ok = false;
  Layout = nfe_.EhAutorizacao(DblToVersaoDF(ok, versao), modelo, cUFLote) ? autorizacao : antigo;
  LerEnderecoDaTabela(prefixo, uf, tpAmb, LayOutToServico(Layout), versao, true);
}

void TNFeRecepcao::DefinirServicoEAction() {
  ServicoDoLote(LayNfeRecepcao, "NfeRecepcao2", "NfeAutorizacao", "NFeAutorizacao4", "nfeAutorizacaoLote");
  // A compressed batch has its own action and body element. Before 4.00 the action ends in
  // "NfeAutorizacaoLoteZip", from 4.00 on in "nfeAutorizacaoLoteZIP". The body element is set in
  // both branches because the service object is used again for later batches.
  if (Zipado) {
    FPSoapAction += FPVersaoServico < "4.00" ? "LoteZip" : "ZIP";
    FPBodyElement = "nfeDadosMsgZip";
  } else {
    FPBodyElement = "nfeDadosMsg";
  }
}

void TNFeRecepcao::DefinirParametrosIntegrador() {
  TNFeWebService::DefinirParametrosIntegrador();
  if (NFeOwner().NotasFiscais.Count() > 0) ParametrosDocumentoIntegrador(NFeOwner().NotasFiscais[0].NFe);
  MetodoIntegrador("NfeAutorizacaoLote12", false);
}

void TNFeRecepcao::DefinirDadosMsg() {
  // The synchronous flag is written for the newer layouts only. FPVersaoServico is a text, so
  // "3.10" passes this comparison and "3.00" does not.
  const bool indSinc = Layout == LayNfeAutorizacao || Conf().Geral().ModeloDF() == moNFCe || FPVersaoServico > "3.00";
  std::string notas;
  for (int i = 0; i < NFeOwner().NotasFiscais.Count(); ++i) {
    // Asking for the signed text signs a document that is not signed yet. Cutting from the opening
    // NFe tag to the closing one drops the XML declaration and an nfeProc wrapper, so a document
    // that already has a protocol can be sent again.
    const std::string& x = NFeOwner().NotasFiscais[i].XMLAssinado();
    const std::size_t a = x.find("<NFe"), b = x.find("</NFe>", a == std::string::npos ? 0 : a);
    if (a != std::string::npos && b != std::string::npos) notas += x.substr(a, b + 6 - a);
  }
  FPDadosMsg = "<enviNFe " + NsAtributo() + " versao=\"" + FPVersaoServico + "\"><idLote>" +
               platform::xml::escapeText(Trim(Lote)) + "</idLote>" +
               (indSinc ? std::string("<indSinc>") + (Sincrono ? "1" : "0") + "</indSinc>" : std::string()) + notas +
               "</enviNFe>";
  if (Zipado)
    // The batch is compressed as the UTF-8 bytes its declaration names.
    FPDadosMsg = platform::cert::base64Encode(
        dfe::CompactarGzip("<?xml version=\"1.0\" encoding=\"UTF-8\"?>" + FPDadosMsg));
  // Measured on the message as it will travel, so for a compressed batch on its Base64 text.
  // 512000 is 500 times 1024; a message of 600000 bytes is reported as 585 Kbytes.
  if (FPDadosMsg.size() > 512000)
    throw EOrviNFeException("Tamanho do XML de Dados superior a 500 Kbytes. Tamanho atual: " +
                            std::to_string(FPDadosMsg.size() / 1024) + " Kbytes");
  // A receipt from an earlier batch would otherwise end up in the file names of this one.
  Recibo.clear();
}

// Reads one of two answers. An asynchronous one brings a receipt to ask with later; a synchronous
// one already brings the protocol, which is written into its document here. A false result makes
// Envia raise the message.
bool TNFeRecepcao::TratarResposta() {
  ExtrairRetorno({"nfeAutorizacaoLoteResult", "nfeAutorizacaoResult", "nfeAutorizacaoLoteZipResult", "nfeResultMsg",
                  "nfeResultMsgZip", "nfeRecepcaoLote2Result"});
  VerificarSemResposta();
  bool ok = false;
  const TpcnVersaoDF versaoLote = DblToVersaoDF(ok, std::atof(FPVersaoServico.c_str()));
  // Success here means status 103 with the receipt; the protocols come later through
  // TNFeRetRecepcao, whose first wait can be shortened by TMed.
  if ((Conf().Geral().ModeloDF() == moNFe && versaoLote < ve310) || !Sincrono) {
    dfe::TretEnvDFe r;
    r.XmlRetorno = FPRetWS;
    r.LerXml();
    dfe::CopiarCabecalho(r, versao, TpAmb, verAplic, cStat, xMotivo, cUF);
    dhRecbto = r.infRec().dhRecbto;
    TMed = r.infRec().tMed;
    Recibo = r.infRec().nRec;
    FPMsg = xMotivo;
    return cStat == 103;
  }
  // The synchronous answer has the same inner fields as a protocol query, so its root is renamed
  // and the reader of that query does the work. The second name is tried when the first is not in
  // the text.
  std::string texto = dfe::SubstituirSemCaixa(FPRetWS, "retEnviNFe", "retConsSitNFe");
  if (texto == FPRetWS) texto = dfe::SubstituirSemCaixa(FPRetWS, "retConsReciNFe", "retConsSitNFe");
  TRetConsSitNFe r(FPVersaoServico);
  r.XmlRetorno = texto;
  r.LerXml();
  versao = r.versao;
  TpAmb = r.tpAmb;
  verAplic = r.verAplic;
  dhRecbto = r.dhRecbto;
  cUF = r.cUF;
  Recibo = r.nRec;
  const dfe::TProcDFe& p = r.protNFe();
  chNFe_ = p.chDFe;
  // The protocol's status and reason come before those of the batch: a batch status 104 with
  // protocol status 100 gives 100, while a batch refused without a protocol keeps its own code.
  cStat = p.cStat > 0 ? p.cStat : r.cStat;
  xMotivo = !p.xMotivo.empty() ? p.xMotivo : r.xMotivo;
  FPMsg = xMotivo;
  // Both levels must agree: the batch has status 104 and the document's own protocol a processed
  // one. Otherwise the document is left unchanged.
  if (r.cStat != 104 || !TOrviNFe::CstatProcessado(p.cStat)) return false;
  Protocolo = p.nProt;
  // A protocol whose document is no longer loaded is still a success; there is just nothing to
  // update.
  if (NotaFiscal* doc = DocumentoDaChave(NFeOwner(), p.chDFe)) {
    ProtocoloLido lido{r.tpAmb, r.verAplic, p.chDFe, p.nProt, p.digVal, p.xMotivo, p.xMsg, r.XMLprotNFe,
                       p.dhRecbto, p.cStat, p.cMsg};
    EscreverProtocolo(NFeOwner(), *doc, lido, FPVersaoServico);
  }
  return true;
}

// Also picks the ending for the saved answer. A synchronous answer already holds the protocol, so
// it is filed as "pro-rec" under its receipt or, without one, as "pro-lot" under the batch number.
std::string TNFeRecepcao::GerarPrefixoArquivo() {
  if (!Sincrono) return Trim(Lote);
  if (!Recibo.empty()) {
    FPArqResp = "pro-rec";
    return Recibo;
  }
  FPArqResp = "pro-lot";
  return Trim(Lote);
}

std::string TNFeRecepcao::GerarMsgLog() {
  std::string s = "Versão Layout: " + versao + " \r\nAmbiente: " + dfe::TipoAmbienteToCodigo(TpAmb) +
                  " \r\nVersão Aplicativo: " + verAplic + " \r\nStatus Código: " + std::to_string(cStat) +
                  " \r\nStatus Descrição: " + xMotivo + " \r\nUF: " + dfe::CodigoUFToUF(cUF) + " \r\n";
  if (Sincrono) return s + "dhRecbto: " + DataHoraLog(dhRecbto) + " \r\nchNFe: " + chNFe_ + " \r\n";
  return s + "Recibo: " + Recibo + " \r\nRecebimento: " + DataHoraLog(dhRecbto) + " \r\nTempo Médio: " +
         std::to_string(TMed) + " \r\n";
}

// --- receipt query ---

TNFeRetRecepcao::TNFeRetRecepcao(TOrviNFe& owner)
    : TNFeWebService(owner), retorno_(std::make_unique<dfe::TRetConsReciDFe>("NFe")) {
  Status = stNFeRetRecepcao;
  Layout = LayNfeRetRecepcao;
  FPArqEnv = "ped-rec";
  FPArqResp = "pro-rec";
}

void TNFeRetRecepcao::Clear() {
  // What the previous answer wrote into the documents is undone first.
  for (const auto& p : retorno_->ProtDFe)
    for (int i = 0; i < NFeOwner().NotasFiscais.Count(); ++i) {
      NotaFiscal& n = NFeOwner().NotasFiscais[i];
      // Only documents named in the previous answer are reset. This undoes the fields of the
      // model; a text that was already stored with its protocol stays.
      if (n.NumID() != platform::util::OnlyNumbers(p.chDFe)) continue;
      TProcNFe& proc = n.NFe.procNFe;
      proc.verAplic.clear();
      proc.chNFe.clear();
      proc.dhRecbto = 0;
      proc.nProt.clear();
      proc.digVal.clear();
      proc.xMotivo.clear();
      proc.xMsg.clear();
      proc.cStat = proc.cMsg = 0;
    }
  // Comes last because the keys in the old answer are what found the documents above. The receipt
  // number, an input, is kept.
  LimparRetorno();
}

void TNFeRetRecepcao::LimparRetorno() {
  TNFeWebService::Clear();
  retorno_ = std::make_unique<dfe::TRetConsReciDFe>("NFe");
  versao.clear();
  verAplic.clear();
  xMotivo.clear();
  xMsg.clear();
  cStat = cUF = cMsg = 0;
}

void TNFeRetRecepcao::DefinirURL() { DefinirURLDoLote(LayNfeRetAutorizacao, LayNfeRetRecepcao, TpAmb); }

void TNFeRetRecepcao::DefinirServicoEAction() {
  FPIdempotente = true;
  ServicoDoLote(LayNfeRetRecepcao, "NfeRetRecepcao2", "NfeRetAutorizacao", "NFeRetAutorizacao4",
                "nfeRetAutorizacaoLote");
}

void TNFeRetRecepcao::DefinirParametrosIntegrador() {
  TNFeWebService::DefinirParametrosIntegrador();
  MetodoIntegrador("NfeRetAutorizacaoLote12");
}

void TNFeRetRecepcao::DefinirDadosMsg() {
  dfe::TConsReciDFe c(FPVersaoServico, NsAtributo(), "NFe");
  AjustarOpcoesGerador(c.Gerador.Opcoes);
  // TpAmb was set by DefinirURL, so the address has to be determined before the message is
  // written.
  c.tpAmb = TpAmb;
  c.nRec = Recibo;
  c.GerarXML();
  FPDadosMsg = c.Gerador.ArquivoFormatoXML;
}

// True means that the batch is still being processed, not that it succeeded. Executar in this
// class takes the result as the sign to ask again and judges success by cStat.
bool TNFeRetRecepcao::TratarResposta() {
  LerRetorno();
  return cStat == 105;
}

void TNFeRetRecepcao::LerRetorno() {
  ExtrairRetorno({"nfeRetAutorizacaoResult", "nfeRetAutorizacaoLoteResult", "nfeResultMsg", "nfeRetRecepcao2Result"});
  VerificarSemResposta();
  retorno_->Leitor.Arquivo = FPRetWS;
  retorno_->LerXML();
  dfe::CopiarCabecalho(*retorno_, versao, TpAmb, verAplic, cStat, xMotivo, cUF);
  cMsg = retorno_->cMsg;
  xMsg = retorno_->xMsg;
  FPMsg = xMotivo;
}

// The base call reports idle, and putting the status back reports it once more, so OnStatusChange
// sees a short idle phase between two queries.
void TNFeRetRecepcao::FinalizarServico() {
  // The status stays until the whole query with its waits ends.
  const TStatusOrviNFe s = NFeOwner().Status();
  TNFeWebService::FinalizarServico();
  NFeOwner().SetStatus(s);
}

// Waits, asks, and asks again while the batch is in processing and time is left, then writes the
// protocols into their documents. Returns true when the registration finds a confirmed document.
bool TNFeRetRecepcao::Executar() {
  NFeOwner().SetStatus(stNFeRetRecepcao);
  // The destructor sets the component to idle on every way out, exceptions included.
  struct Idle {
    TOrviNFe& n;
    ~Idle() { n.SetStatus(stIdle); }
  } idle{NFeOwner()};
  const dfe::TWebServicesConf& ws = Conf().WebServices();
  // At least one second passes between two queries, however small the configured interval is.
  const unsigned intervalo = std::max(ws.IntervaloTentativas(), 1000u);
  // The service says how long it takes: asking sooner only gets 105, waiting
  // longer keeps the shop (and the authorised file) waiting for nothing.
  const unsigned primeira = TMedRecibo < 0 ? ws.AguardarConsultaRet
                                           : std::min(ws.AguardarConsultaRet, static_cast<unsigned>(TMedRecibo) * 1000u);
  // The limit adds up pauses, not the time the queries take. With a wait of 5000, three attempts
  // and an interval of 1000 it is 8000: a service that names 2 seconds is asked first after 2000
  // and then up to six more times. Negative attempts count as none, and the wide type keeps the
  // product from overflowing.
  const unsigned long long prazo =
      static_cast<unsigned long long>(ws.AguardarConsultaRet) + static_cast<unsigned long long>(std::max(ws.Tentativas(), 0)) * intervalo;
  NFeOwner().Pausar(primeira);
  unsigned long long esperado = primeira;
  bool emProcessamento = TDFeWebService::Executar();
  while (emProcessamento && esperado + intervalo <= prazo) {
    NFeOwner().Pausar(intervalo);
    esperado += intervalo;
    emProcessamento = TDFeWebService::Executar();
  }
  // Any status other than 104, including one still in processing when the time is up, leaves the
  // documents as they are.
  if (cStat != 104) return false;
  // The protocols' documents are in place before the query counts as done.
  bool registrados = false;
  // File writes started for the first documents may still be pending when a later protocol throws,
  // for example over a digest. They are concluded on this path too before the exception goes on.
  try {
    registrados = RegistrarProtocolos();
  } catch (...) {
    NFeOwner().ConcluirGravacoes(false);
    throw;
  }
  NFeOwner().ConcluirGravacoes();
  return registrados;
}

// Writes each protocol into the document with its key; protocols of documents that are not loaded
// are passed over. The summary works on the documents' new statuses, so it has to follow the loop.
bool TNFeRetRecepcao::RegistrarProtocolos() {
  dfe::TProtDFeCollection& prots = retorno_->ProtDFe;
  if (prots.Count() > 0) FPMsg = xMotivo = prots[0].xMotivo;
  for (const auto& p : prots)
    if (NotaFiscal* doc = DocumentoDaChave(NFeOwner(), p.chDFe)) {
      ProtocoloLido lido{p.tpAmb, p.verAplic, p.chDFe, p.nProt, p.digVal, p.xMotivo, p.xMsg, p.XMLprotDFe,
                         p.dhRecbto, p.cStat, p.cMsg};
      EscreverProtocolo(NFeOwner(), *doc, lido, FPVersaoServico);
    }
  const bool algumaConfirmada = dfe::ResumirConfirmacoes(
      NFeOwner().NotasFiscais, "Nota(s) não confirmadas:\r\n", [](const NotaFiscal& n) { return n.Confirmada(); },
      [](const NotaFiscal& n) { return n.NFe.Ide.nNF; }, FPMsg);
  // The first protocol now replaces the batch's result, so cStat changes from 104 to the
  // document's own code. Executar has already tested for 104 by then.
  if (prots.Count() > 0) {
    ChaveNFe = prots[0].chDFe;
    Protocolo = prots[0].nProt;
    cStat = prots[0].cStat;
  }
  return algumaConfirmada;
}

std::string TNFeRetRecepcao::GerarMsgLog() {
  return "Versão Layout: " + versao + " \r\nAmbiente: " + dfe::TipoAmbienteToCodigo(TpAmb) +
         " \r\nVersão Aplicativo: " + verAplic + " \r\nRecibo: " + Recibo + " \r\nStatus Código: " +
         std::to_string(cStat) + " \r\nStatus Descrição: " + xMotivo + " \r\nUF: " + dfe::CodigoUFToUF(cUF) +
         " \r\ncMsg: " + std::to_string(cMsg) + " \r\nxMsg: " + xMsg + " \r\n";
}

TNFeRecibo::TNFeRecibo(TOrviNFe& owner) : TNFeRetRecepcao(owner) { Status = stNFeRecibo; }

// Here true means that the batch has been processed, unlike the class it derives from, where true
// means that it is still in progress.
bool TNFeRecibo::TratarResposta() {
  LerRetorno();
  return cStat == 104;
}

std::string TNFeRecibo::GerarMsgLog() {
  return "Versão Layout: " + versao + " \r\nAmbiente: " + dfe::TipoAmbienteToCodigo(TpAmb) +
         " \r\nVersão Aplicativo: " + verAplic + " \r\nRecibo: " + Recibo + " \r\nStatus Código: " +
         std::to_string(cStat) + " \r\nStatus Descrição: " + xMotivo + " \r\nUF: " + dfe::CodigoUFToUF(cUF) +
         " \r\n";
}

// --- protocol query ---

TNFeConsulta::TNFeConsulta(TOrviNFe& owner) : TNFeWebService(owner) {
  Status = stNFeConsulta;
  Layout = LayNfeConsulta;
  FPArqEnv = "ped-sit";
  FPArqResp = "sit";
}

std::string TNFeConsulta::Trim(const std::string& s) { return platform::util::Trim(s); }

// Accepts a key with other characters around it and stores the digits. A key that fails the check
// throws and leaves the earlier one in place.
void TNFeConsulta::SetNFeChave(const std::string& v) {
  if (v == chave_) return;
  const std::string d = platform::util::OnlyNumbers(v);
  if (!dfe::ValidarChave(d)) throw EOrviNFeException("Chave \"" + v + "\" inválida.");
  chave_ = d;
}

// Empties everything an answer fills in, but not the key, which is the input of the next query.
void TNFeConsulta::Clear() {
  TNFeWebService::Clear();
  LimparCabecalho(versao, TpAmb, verAplic, cStat, XMotivo, cUF);
  Protocolo.clear();
  RetNFeDFe.clear();
  digVal.clear();
  DhRecbto = 0;
  protNFe.Clear();
  retCancNFe = TRetCancNFe();
  procEventoNFe.Clear();
}

// The key itself says where to ask: its first two digits are the state and the digits at positions
// 20 and 21 the model. A key that starts with "35" and has "65" there goes to the NFCe entry of
// state 35, even when the component is configured for NF-e. cUF set here is used again for the
// service name.
void TNFeConsulta::DefinirURL() {
  FPVersaoServico.clear();
  FPURL.clear();
  const std::string mod = chave_.size() == 44 ? chave_.substr(20, 2) : std::string();
  const std::string prefixo = mod == "65" ? "NFCe" : mod == "55" ? "NFe" : NFeOwner().GetNomeModeloDFe();
  cUF = std::atoi(chave_.substr(0, 2).c_str());
  TpAmb = NFeOwner().NotasFiscais.Count() > 0 ? NFeOwner().NotasFiscais[0].NFe.Ide.tpAmb : Conf().WebServices().Ambiente;
  const auto forma = Conf().Geral().FormaEmissao;
  const std::string uf = forma == dfe::teSVCAN ? "SVC-AN" : forma == dfe::teSVCRS ? "SVC-RS" : dfe::CodigoUFToUF(cUF);
  double versao = VersaoDFToDbl(Conf().Geral().VersaoDF);
  LerEnderecoDaTabela(prefixo, uf, TpAmb, "NfeConsultaProtocolo", versao, true);
}

void TNFeConsulta::DefinirServicoEAction() {
  FPIdempotente = true;
  const std::string prefixo = GerarURLWSDL();
  if (Conf().Geral().VersaoDF < ve400) {
    const bool ba = cUF == 29 && Conf().Geral().ModeloDF() == moNFe && Conf().Geral().VersaoDF == ve310 &&
                    Conf().Geral().FormaEmissao == dfe::teNormal;
    FPServico = prefixo + (ba ? "NfeConsulta" : "NfeConsulta2");
    FPSoapAction = FPServico;
  } else {
    ServicoEAcao4("NFeConsultaProtocolo4", "nfeConsultaNF");
  }
}

void TNFeConsulta::DefinirParametrosIntegrador() {
  TNFeWebService::DefinirParametrosIntegrador();
  MetodoIntegrador("NfeConsulta2Soap12");
}

void TNFeConsulta::DefinirDadosMsg() {
  TConsSitNFe c;
  c.tpAmb = TpAmb;
  c.chNFe = chave_;
  c.Versao = FPVersaoServico;
  FPDadosMsg = c.GerarXML();
}

// Takes the answer into the service's fields, then updates the loaded document with this key, its
// files and the combined text in RetNFeDFe. Returns false for a status that is neither processed
// nor cancelled, and true when the document is simply not loaded.
bool TNFeConsulta::TratarResposta() {
  TRetConsSitNFe r(FPVersaoServico);
  LerResposta({"NfeConsultaNF2Result", "NfeConsultaNFResult", "nfeResultMsg"}, r);
  dfe::CopiarCabecalho(r, versao, TpAmb, verAplic, cStat, XMotivo, cUF);
  FPMsg = XMotivo;
  bool cancelamento = false;
  // With a cancellation, Protocolo and DhRecbto are those of the cancellation, not of the
  // authorisation.
  if (r.retCancNFe().cStat > 0) {
    cancelamento = true;
    retCancNFe = r.retCancNFe();
    Protocolo = r.retCancNFe().nProt;
    DhRecbto = r.retCancNFe().dhRecbto;
  }
  const dfe::TProcDFe& prot = r.protNFe();
  digVal = prot.digVal;
  protNFe.PathNFe = prot.PathDFe;
  protNFe.PathRetConsReciNFe = prot.PathRetConsReciDFe;
  protNFe.PathRetConsSitNFe = prot.PathRetConsSitDFe;
  protNFe.tpAmb = prot.tpAmb;
  protNFe.verAplic = prot.verAplic;
  protNFe.chNFe = prot.chDFe;
  protNFe.dhRecbto = prot.dhRecbto;
  protNFe.nProt = prot.nProt;
  protNFe.digVal = prot.digVal;
  protNFe.cStat = prot.cStat;
  protNFe.xMotivo = prot.xMotivo;
  protNFe.cMsg = prot.cMsg;
  protNFe.xMsg = prot.xMsg;
  protNFe.Versao = versao;
  if (auto* eventos = r.procEventoNFe())
    for (const auto& e : *eventos) procEventoNFe.New().RetEventoNFe = e.RetEventoNFe;
  // Cancellations made as events are looked for after the old form, so they replace its protocol
  // and date; among several events the last one in the answer stays.
  if (auto* eventos = r.procEventoNFe())
    for (const auto& e : *eventos)
      for (const auto& re : e.RetEventoNFe.retEvento) {
        const TRetInfEvento& ri = re.RetInfEvento;
        if (ri.tpEvento == dfe::teCancelamento || ri.tpEvento == dfe::teCancSubst) {
          cancelamento = true;
          Protocolo = ri.nProt;
          DhRecbto = ri.dhRegEvento;
          FPMsg = ri.xMotivo;
        }
      }
  // The authorisation protocol becomes the result just when no cancellation was found above.
  // EnviarEvento reads Protocolo to fill in the protocol number of a cancellation.
  if (!cancelamento && !prot.nProt.empty()) {
    Protocolo = prot.nProt;
    DhRecbto = prot.dhRecbto;
    FPMsg = prot.xMotivo;
  }
  const bool cancelada = TOrviNFe::CstatCancelada(cStat);
  if (!TOrviNFe::CstatProcessado(cStat) && !cancelada) return false;

  // The events are cut from the answer as text rather than written anew, so their signed content
  // stays as received. If the closing tag is missing, the large count that results takes the rest
  // of the text.
  const std::size_t inicioEventos = FPRetWS.find("<procEventoNFe");
  const std::string parteEventos =
      inicioEventos == std::string::npos
          ? std::string()
          : FPRetWS.substr(inicioEventos, FPRetWS.find("</retConsSitNFe") - inicioEventos);
  // The version comes from the first versao attribute in that part, whose opening text is 8
  // characters long, and serves for all the events extracted.
  const std::string versaoEventos = parteEventos.empty() ? std::string() : [&] {
    const std::size_t v = parteEventos.find("versao=\"");
    return v == std::string::npos ? std::string() : parteEventos.substr(v + 8, parteEventos.find('"', v + 8) - v - 8);
  }();

  NotaFiscal* doc = DocumentoDaChave(NFeOwner(), chave_);
  if (!doc) {
    // With an empty list there is no document to update, but the events can still be saved when
    // both the caller and the configuration ask for it.
    if (NFeOwner().NotasFiscais.Count() == 0 && ExtrairEventos && Conf().Arquivos().SalvarEvento && !parteEventos.empty())
      SalvarEventosExtraidos(parteEventos, versaoEventos);
    return true;
  }
  const bool atualizarCancelado = Conf().Geral().AtualizarXMLCancelado;
  // Decides whether the document and its files are rewritten. For a cancelled document with
  // AtualizarXMLCancelado off this first gives false, but a protocol with a processed status turns
  // it back to true, and the branch for the authorisation protocol is then taken.
  bool atualizar = !r.XMLprotNFe.empty() && !(cancelada && !atualizarCancelado);
  if (!atualizar && TOrviNFe::CstatProcessado(prot.cStat)) atualizar = true;
  // Compared without regard to case and just when both digests are known. The exception comes
  // before the document is changed.
  if (Conf().Geral().ValidarDigest && !prot.digVal.empty() && !doc->NFe.signature.DigestValue.empty() &&
      platform::util::UpperCase(prot.digVal) != platform::util::UpperCase(doc->NFe.signature.DigestValue))
    throw EOrviNFeException("DigestValue do documento " + chave_ + " não confere.");
  TProcNFe& proc = doc->NFe.procNFe;
  proc.cStat = cStat;
  if (atualizar) {
    // Here the cancellation data takes the place of the protocol in the model, and the text is
    // produced by the document's writer.
    if (cancelada && atualizarCancelado) {
      proc.tpAmb = TpAmb;
      proc.verAplic = verAplic;
      proc.chNFe = chave_;
      proc.xMotivo = XMotivo;
      proc.dhRecbto = DhRecbto;
      proc.nProt = Protocolo;
      proc.digVal = prot.digVal;
      proc.Versao = versao;
      doc->GerarXML();
    } else {
      proc.tpAmb = prot.tpAmb;
      proc.verAplic = prot.verAplic;
      proc.chNFe = prot.chDFe;
      proc.dhRecbto = prot.dhRecbto;
      proc.nProt = prot.nProt;
      proc.digVal = prot.digVal;
      // A cancelled document keeps its cancelled status under the authorisation protocol.
      proc.cStat = cancelada ? cStat : prot.cStat;
      proc.xMotivo = prot.xMotivo;
      proc.cMsg = prot.cMsg;
      proc.xMsg = prot.xMsg;
      proc.Versao = versao;
      // The protocol is joined to the text as it was read or signed, not to a text written from
      // the model, so the signature keeps matching. An XML declaration is dropped first.
      std::string nfe = doc->XMLOriginal();
      const std::size_t d = nfe.find("?>");
      if (nfe.rfind("<?xml", 0) == 0 && d != std::string::npos) nfe = nfe.substr(d + 2);
      // A document already in nfeProc form gives its NFe element.
      const std::size_t a = nfe.find("<NFe"), b = nfe.find("</NFe>");
      if (a != std::string::npos && b != std::string::npos) nfe = nfe.substr(a, b + 6 - a);
      std::string protXml = r.XMLprotNFe;
      std::replace(protXml.begin(), protXml.end(), '\'', '"');
      TProcNFe novo;
      novo.XML_NFe = nfe;
      novo.XML_prot = protXml;
      // An answer without a version falls back to the version the service was called with.
      novo.Versao = versao.empty() ? FPVersaoServico : versao;
      AjustarOpcoesGerador(novo.Gerador().Opcoes);
      // If the joined text cannot be produced, the document keeps the one it had.
      if (novo.GerarXML()) doc->SetXMLOriginal(novo.Gerador().ArquivoFormatoXML);
    }
  }
  RetNFeDFe.clear();
  if (!parteEventos.empty()) {
    // The combined text nests the document and its events under one root. The content of an
    // nfeProc wrapper is taken without the wrapper itself, because procNFe replaces it; a text
    // that has no wrapper goes in whole.
    std::string conteudo = doc->XMLOriginal();
    const std::size_t a = conteudo.find("<nfeProc"), ab = a == std::string::npos ? a : conteudo.find('>', a);
    const std::size_t b = conteudo.rfind("</nfeProc>");
    if (ab != std::string::npos && b != std::string::npos) conteudo = conteudo.substr(ab + 1, b - ab - 1);
    RetNFeDFe = "<?xml version=\"1.0\" encoding=\"UTF-8\"?><NFeDFe><procNFe versao=\"" + versao + "\">" + conteudo +
                "</procNFe>" + parteEventos + "</NFeDFe>";
  }
  TArquivosConfNFe& a = Conf().Arquivos();
  if (a.Salvar && atualizar) {
    const std::string pasta = a.GetPathNFe(a.EmissaoPathNFe ? doc->NFe.Ide.dEmi : platform::sys::Now(),
                                           doc->NFe.Emit.CNPJCPF, doc->NFe.Emit.IE, doc->NFe.Ide.modelo);
    if (!RetNFeDFe.empty())
      NFeOwner().Gravar(platform::sys::IncludeTrailingPathDelimiter(pasta) + chave_ + "-NFeDFe.xml", RetNFeDFe, {}, true);
    // An existing file under the document's name is refreshed where it lies. When that is not the
    // regular place, GravarXML writes a second file there and makes it the document's name.
    if (!doc->NomeArq.empty() && platform::sys::FileExists(doc->NomeArq))
      NFeOwner().Gravar(doc->NomeArq, doc->XMLOriginal(), {}, true);
    if (doc->NomeArq != doc->CalcularNomeArquivoCompleto()) doc->GravarXML();
    if (ExtrairEventos && !parteEventos.empty()) SalvarEventosExtraidos(parteEventos, versaoEventos);
  }
  return true;
}

// Splits the text at the procEventoNFe elements, gives each a wrapper with the given version and
// the namespace, and saves it under a name of its own. An element without its end stops the loop.
void TNFeConsulta::SalvarEventosExtraidos(const std::string& parte, const std::string& versaoEventos) {
  for (std::size_t i = parte.find("<procEventoNFe"); i != std::string::npos; i = parte.find("<procEventoNFe", i + 1)) {
    const std::size_t abre = parte.find('>', i), fim = parte.find("</procEventoNFe>", i);
    if (abre == std::string::npos || fim == std::string::npos) break;
    const std::string conteudo = parte.substr(abre + 1, fim - abre - 1);
    const std::string elemento = "<procEventoNFe versao=\"" + versaoEventos + "\" " + NsAtributo() + ">" + conteudo +
                                 "</procEventoNFe>";
    std::string prefixo;
    const std::size_t id = conteudo.find("Id=");
    // Only digits from the answer make a file name (event code, key and sequence).
    if (id != std::string::npos && conteudo.size() > id + 6) {
      // Skips the six characters from the attribute name to the letters ID and takes the 52 digits
      // behind them: 6 for the event code, 44 for the key and 2 for the sequence.
      const std::string candidato = conteudo.substr(id + 6, 52);
      if (candidato.size() == 52 && candidato.find_first_not_of("0123456789") == std::string::npos) prefixo = candidato;
    }
    // Without a usable Id the current time, to the second, makes the name.
    if (prefixo.empty()) prefixo = platform::sys::FormatDateTime("yyyymmddhhnnss", platform::sys::Now());
    // Returns the text of the first element with this plain tag, or an empty text when it is
    // missing or not closed. The 2 stands for the angle brackets of the opening tag.
    auto campo = [&](const std::string& tag) {
      const std::size_t p = conteudo.find("<" + tag + ">");
      if (p == std::string::npos) return std::string();
      const std::size_t q = conteudo.find("</" + tag + ">", p);
      return q == std::string::npos ? std::string() : conteudo.substr(p + tag.size() + 2, q - p - tag.size() - 2);
    };
    bool ok = false;
    const dfe::TOrviTipoEvento tipo = StrToTpEventoNFe(ok, campo("tpEvento"));
    const std::string dh = campo("dhEvento");
    platform::sys::TDateTime data = 0;
    // From "2024-03-05T10:00:00-03:00" the year is taken at position 0, the month at 5 and the day
    // at 8. A shorter text leaves the date at 0, which is also the default of GetPathEvento.
    if (dh.size() >= 10)
      platform::sys::TryEncodeDate(std::atoi(dh.substr(0, 4).c_str()), std::atoi(dh.substr(5, 2).c_str()),
                                   std::atoi(dh.substr(8, 2).c_str()), data);
    // The author of an event may be a person, so the CPF stands in when there is no CNPJ.
    const std::string autor = campo("CNPJ").empty() ? campo("CPF") : campo("CNPJ");
    const std::string pasta = Conf().Arquivos().GetPathEvento(tipo, autor, {}, data);
    if (Conf().Arquivos().SalvarEvento)
      NFeOwner().Gravar(platform::sys::IncludeTrailingPathDelimiter(pasta) + prefixo + "-procEventoNFe.xml", elemento, {},
                        true);
  }
}

std::string TNFeConsulta::GerarMsgLog() {
  return "Versão Layout: " + versao + " \r\nIdentificador: " + chave_ + " \r\nAmbiente: " +
         dfe::TipoAmbienteToCodigo(TpAmb) + " \r\nVersão Aplicativo: " + verAplic + " \r\nStatus Código: " +
         std::to_string(cStat) + " \r\nStatus Descrição: " + XMotivo + " \r\nUF: " + dfe::CodigoUFToUF(cUF) +
         " \r\nChave Acesso: " + chave_ + " \r\nRecebimento: " + DataHoraLog(DhRecbto) + " \r\nProtocolo: " +
         Protocolo + " \r\nDigest Value: " + digVal + " \r\n";
}

// --- CSC administration ---

TAdministrarCSCNFCe::TAdministrarCSCNFCe(TOrviNFe& owner)
    : TNFeWebService(owner), ret_(std::make_unique<TRetAdmCSCNFCe>()) {
  Status = stAdmCSCNFCe;
  Layout = LayAdministrarCSCNFCe;
  FPArqEnv = "ped-csc";
  FPArqResp = "csc";
}

void TAdministrarCSCNFCe::Clear() {
  TNFeWebService::Clear();
  ret_ = std::make_unique<TRetAdmCSCNFCe>();
}

void TAdministrarCSCNFCe::PrepararServico() {
  // The base call comes first because it empties the header element for layouts above 3.10. It
  // also saves the value that FinalizarServico restores.
  TNFeWebService::PrepararServico();
  FPHeaderElement = "nfeCabecMsg";  // for every layout version
}

void TAdministrarCSCNFCe::DefinirServicoEAction() {
  FPServico = GerarURLWSDL() + "CscNFCe";
  FPSoapAction = FPServico + "/admCscNFCe";
}

void TAdministrarCSCNFCe::DefinirDadosMsg() {
  TAdmCSCNFCe a;
  a.Versao = FPVersaoServico;
  a.tpAmb = Conf().WebServices().Ambiente;
  a.indOP = indOP;
  a.raizCNPJ = RaizCNPJ;
  a.idCsc = idCsc;
  a.codigoCsc = codigoCsc;
  FPDadosMsg = a.GerarXML();
}

bool TAdministrarCSCNFCe::TratarResposta() {
  LerResposta({"admCscNFCeResult", "nfeResultMsg"}, *ret_);
  FPMsg = ret_->xMotivo;
  // Codes 150 to 153 count as success; with any other code AdministrarCSC raises the reason given
  // in the answer.
  const int c = ret_->cStat;
  return c == 150 || c == 151 || c == 152 || c == 153;
}

std::string TAdministrarCSCNFCe::GerarMsgLog() {
  return "Versão Layout: " + ret_->versao + " \r\nAmbiente: " + dfe::TipoAmbienteToCodigo(ret_->tpAmb) +
         " \r\nStatus Código: " + std::to_string(ret_->cStat) + " \r\nStatus Descrição: " + ret_->xMotivo + " \r\n";
}

std::string TAdministrarCSCNFCe::GerarMsgErro(const std::exception&) {
  return dfe::MsgInoperante("WebService Administrar CSC da NFC-e:");
}

// --- distribution ---

TDistribuicaoDFe::TDistribuicaoDFe(TOrviNFe& owner)
    : TNFeWebService(owner), ret_(std::make_unique<dfe::TRetDistDFeInt>(&owner, "NFe")) {
  Status = stDistDFeInt;
  Layout = LayDistDFeInt;
  FPArqEnv = "con-dist-dfe";
  FPArqResp = "dist-dfe";
}

TDistribuicaoDFe::~TDistribuicaoDFe() = default;

void TDistribuicaoDFe::Clear() {
  TNFeWebService::Clear();
  // Set after the base reset, so the element names of this service stand whatever that reset
  // leaves behind.
  FPBodyElement = "nfeDistDFeInteresse";
  FPHeaderElement.clear();
  ret_ = std::make_unique<dfe::TRetDistDFeInt>(&NFeOwner(), "NFe");
  listaArqs_.clear();
}

void TDistribuicaoDFe::DefinirURL() {
  FPVersaoServico.clear();
  FPURL.clear();
  // The model in the key chooses the table section; without a full key the configured model does.
  // The address is looked up under "AN" and not under a state.
  const std::string k = platform::util::OnlyNumbers(chNFe);
  const std::string mod = k.size() == 44 ? k.substr(20, 2) : std::string();
  const std::string prefixo = mod == "65" ? "NFCe" : mod == "55" ? "NFe" : NFeOwner().GetNomeModeloDFe();
  double versao = VersaoDFToDbl(Conf().Geral().VersaoDF);
  LerEnderecoDaTabela(prefixo, "AN", Conf().WebServices().Ambiente, "NFeDistribuicaoDFe", versao, true);
}

void TDistribuicaoDFe::DefinirServicoEAction() {
  FPIdempotente = true;
  FPServico = GerarURLWSDL() + "NFeDistribuicaoDFe";
  FPSoapAction = FPServico + "/nfeDistDFeInteresse";
}

void TDistribuicaoDFe::DefinirDadosMsg() {
  dfe::TDistDFeInt d(FPVersaoServico, NsAtributo(), "nfeDadosMsg", "consChNFe", "chNFe", true);
  d.tpAmb = Conf().WebServices().Ambiente;
  d.cUFAutor = cUFAutor;
  d.CNPJCPF = CNPJCPF;
  d.ultNSU = Trim(ultNSU);
  d.NSU = Trim(NSU);
  d.Chave = Trim(chNFe);
  FPDadosMsg = d.GerarXML();
}

void TDistribuicaoDFe::SalvarEnvio() {
  // The message itself (distDFeInt), as the other services save theirs; the
  // nfeDadosMsg wrapper belongs to the envelope.
  const std::string todo = FPDadosMsg;
  const std::size_t i = todo.find("<distDFeInt"), f = todo.rfind("</distDFeInt>");
  if (i != std::string::npos && f != std::string::npos) FPDadosMsg = todo.substr(i, f + 13 - i);
  TNFeWebService::SalvarEnvio();
  FPDadosMsg = todo;
}

// Gives every usable document and event of the answer its place on disk and records it. The paths
// go into the list whether or not the files are saved, so the caller can see where each would
// belong.
bool TDistribuicaoDFe::TratarResposta() {
  LerResposta({"nfeDistDFeInteresseResult", "nfeResultMsg"}, *ret_);
  TArquivosConfNFe& a = Conf().Arquivos();
  for (auto& item : ret_->docZip) {
    const bool documento = item.schema == dfe::schresNFe || item.schema == dfe::schprocNFe;
    const bool evento = item.schema == dfe::schresEvento || item.schema == dfe::schprocEventoNFe;
    // Entries without text or name, and schemas other than the two document and two event kinds,
    // are passed over and get no path.
    if (item.XML.empty() || item.NomeArq.empty() || (!documento && !evento)) continue;
    // The download folder dates a file by the document only when asked to; else by the day it came.
    platform::sys::TDateTime data = platform::sys::Now();
    if (a.EmissaoPathNFe) {
      // The first date that is set wins: the document's emission, then the event summary, then the
      // full event.
      data = item.resDFe.dhEmi != 0 ? item.resDFe.dhEmi
             : item.resEvento.dhEvento != 0 ? item.resEvento.dhEvento
                                            : item.procEvento.dhEvento;
    }
    const std::string pasta =
        documento ? a.GetPathDownload(item.resDFe.xNome, item.resDFe.CNPJCPF, item.resDFe.IE, data)
        : item.schema == dfe::schresEvento
            ? a.GetPathDownloadEvento(item.resEvento.tpEvento, item.resDFe.xNome, item.resEvento.CNPJCPF,
                                      item.resDFe.IE, data)
            : a.GetPathDownloadEvento(item.procEvento.tpEvento, item.resDFe.xNome, item.procEvento.CNPJ,
                                      item.resDFe.IE, data);
    // The reader's file name is kept and moved into the chosen folder, so NomeArq is a full path
    // from here on.
    item.NomeArq = platform::sys::IncludeTrailingPathDelimiter(pasta) + platform::sys::ExtractFileName(item.NomeArq);
    nomeArq_ = item.NomeArq;
    listaArqs_.push_back(item.NomeArq);
    // Events need SalvarEvento in addition to the general setting; documents need just the general
    // one.
    if (a.Salvar && (!evento || a.SalvarEvento)) NFeOwner().Gravar(item.NomeArq, item.XML, {}, true);
  }
  FPMsg = ret_->xMotivo;
  // 137 and 138 are the two codes taken as success; DistribuicaoDFe raises the message for the
  // others.
  return ret_->cStat == 137 || ret_->cStat == 138;
}

std::string TDistribuicaoDFe::GerarMsgLog() { return dfe::LogDistribuicao(*ret_); }

std::string TDistribuicaoDFe::GerarMsgErro(const std::exception&) {
  return dfe::MsgInoperante("WebService Distribuição de DFe:");
}

// --- generic sender ---

TNFeEnvioWebService::TNFeEnvioWebService(TOrviNFe& owner) : TDFeEnvioWebService(owner) { Status = stEnvioWebService; }

// --- voiding ---

TNFeInutilizacao::TNFeInutilizacao(TOrviNFe& owner) : TNFeWebService(owner) {
  Status = stNFeInutilizacao;
  Layout = LayNfeInutilizacao;
  FPArqEnv = "ped-inu";
  FPArqResp = "inu";
}

// The length is taken after trimming, so blanks at the ends do not help to reach 15.
void TNFeInutilizacao::SetJustificativa(const std::string& v) {
  const std::string t = Trim(v);
  if (t.empty()) GerarException("Informar uma Justificativa para Inutilização de numeração da Nota Fiscal Eletronica");
  else if (platform::util::Length(t) < 15)
    GerarException(
        "A Justificativa para Inutilização de numeração da Nota Fiscal Eletronica deve ter no minimo 15 caracteres");
  justificativa_ = t;
}

void TNFeInutilizacao::Clear() {
  TNFeWebService::Clear();
  LimparCabecalho(versao, TpAmb, verAplic, cStat, xMotivo, cUF);
  Protocolo.clear();
  xmlProc_.clear();
  dhRecbto = 0;
}

void TNFeInutilizacao::DefinirURL() {
  FPVersaoServico.clear();
  FPURL.clear();
  // Checked before the lookup because the model selects the table section.
  if (Modelo != 55 && Modelo != 65) throw EOrviNFeException("Modelo Inválido: " + std::to_string(Modelo));
  double versao = VersaoDFToDbl(Conf().Geral().VersaoDF);
  LerEnderecoDaTabela(Modelo == 65 ? "NFCe" : "NFe", Conf().WebServices().UF(), Conf().WebServices().Ambiente,
                      "NfeInutilizacao", versao, true);
}

void TNFeInutilizacao::DefinirServicoEAction() {
  const std::string prefixo = GerarURLWSDL();
  if (Conf().Geral().VersaoDF == ve400) {
    ServicoEAcao4("NFeInutilizacao4", "nfeInutilizacaoNF");
  } else if (Conf().WebServices().UFCodigo() == 29 && Modelo == 55 && Conf().Geral().VersaoDF == ve310 &&
             Conf().Geral().FormaEmissao == dfe::teNormal) {
    // In this case a service name from the table is kept and the action is built on it, whereas
    // the branch below sets both itself.
    if (FPServico.empty()) FPServico = prefixo + "NfeInutilizacao";
    FPSoapAction = FPServico + "/NfeInutilizacao";
  } else {
    FPServico = prefixo + "NfeInutilizacao2";
    FPSoapAction = FPServico;
  }
}

void TNFeInutilizacao::DefinirParametrosIntegrador() {
  TNFeWebService::DefinirParametrosIntegrador();
  MetodoIntegrador("NfeInutilizacao2Soap12");
}

// Builds the request in a local object and signs its infInut element. GerarXML shortens the year
// in that object, so Ano keeps the caller's form.
void TNFeInutilizacao::DefinirDadosMsg() {
  TinutNFe i;
  i.tpAmb = Conf().WebServices().Ambiente;
  i.cUF = Conf().WebServices().UFCodigo();
  i.ano = Ano;
  i.CNPJ = CNPJ;
  i.modelo = Modelo;
  i.serie = Serie;
  i.nNFIni = NumeroInicial;
  i.nNFFin = NumeroFinal;
  i.xJust = justificativa_;
  i.Versao = FPVersaoServico;
  AssinarXML(dfe::ConverteXMLtoUTF8(i.GerarXML()), "inutNFe", "infInut",
             "Falha ao assinar Inutilização Nota Fiscal Eletrônica ");
  // The Id exists only after the request has been written. The file names of this service are made
  // from it, so they depend on this step.
  ID = i.ID;
}

bool TNFeInutilizacao::TratarResposta() {
  TRetInutNFe r;
  LerResposta({"nfeInutilizacaoNF2Result", "nfeInutilizacaoNFResult", "nfeResultMsg"}, r);
  dfe::CopiarCabecalho(r, versao, TpAmb, verAplic, cStat, xMotivo, cUF);
  dhRecbto = r.dhRecbto;
  Protocolo = r.nProt;
  FPMsg = xMotivo;
  // Both codes produce the combined file of request and answer, but only 102 counts as success.
  // With 563 the file is still made and Inutiliza raises the message afterwards.
  if (cStat == 102 || cStat == 563) {
    // The request loses its XML declaration because it becomes an element of the combined text.
    std::string pedido = FPDadosMsg;
    const std::size_t decl = pedido.find("?>");
    if (pedido.rfind("<?xml", 0) == 0 && decl != std::string::npos) pedido = pedido.substr(decl + 2);
    xmlProc_ = "<?xml version=\"1.0\" encoding=\"UTF-8\"?><ProcInutNFe versao=\"" + FPVersaoServico + "\" " +
               NsAtributo() + ">" + pedido + FPRetWS + "</ProcInutNFe>";
    TArquivosConfNFe& a = Conf().Arquivos();
    // The CNPJ takes part in the folder only when folders are separated by it.
    const std::string pasta = a.GetPathInu(a.SepararPorCNPJ ? CNPJ : std::string(), {}, Modelo);
    NomeArquivo = platform::sys::IncludeTrailingPathDelimiter(pasta) + GerarPrefixoArquivo() + "-procInutNFe.xml";
    if (a.Salvar) NFeOwner().Gravar(NomeArquivo, xmlProc_, {}, true);
  }
  return cStat == 102;
}

std::string TNFeInutilizacao::GerarPrefixoArquivo() { return Trim(platform::util::OnlyNumbers(ID)); }

std::string TNFeInutilizacao::GerarMsgLog() {
  return "Versão Layout: " + versao + " \r\nAmbiente: " + dfe::TipoAmbienteToCodigo(TpAmb) +
         " \r\nVersão Aplicativo: " + verAplic + " \r\nStatus Código: " + std::to_string(cStat) +
         " \r\nStatus Descrição: " + xMotivo + " \r\nUF: " + dfe::CodigoUFToUF(cUF) + " \r\nRecebimento: " +
         DataHoraLog(dhRecbto) + " \r\n";
}

// --- registry ---

TNFeConsultaCadastro::TNFeConsultaCadastro(TOrviNFe& owner)
    : TNFeWebService(owner), ret_(std::make_unique<TRetConsCad>()) {
  Status = stNFeCadastro;
  Layout = LayNfeCadastro;
  FPArqEnv = "ped-cad";
  FPArqResp = "cad";
}

// IE, CNPJ and CPF exclude one another: setting one to a value empties the other two, so the last
// one given is the one queried. Setting an empty text clears just that one, which lets a caller
// reset a field without losing the others.
void TNFeConsultaCadastro::SetIE(const std::string& v) {
  ie_ = v;
  if (!v.empty()) cnpj_.clear(), cpf_.clear();
}
void TNFeConsultaCadastro::SetCNPJ(const std::string& v) {
  cnpj_ = v;
  if (!v.empty()) ie_.clear(), cpf_.clear();
}
void TNFeConsultaCadastro::SetCPF(const std::string& v) {
  cpf_ = v;
  if (!v.empty()) ie_.clear(), cnpj_.clear();
}

void TNFeConsultaCadastro::Clear() {
  TNFeWebService::Clear();
  versao.clear();
  verAplic.clear();
  xMotivo.clear();
  cStat = 0;
  DhCons = 0;
  // Until an answer arrives the state code is the configured one. The identifiers and UF are
  // inputs and are kept.
  cUF = Conf().WebServices().UFCodigo();
  ret_ = std::make_unique<TRetConsCad>();
}

void TNFeConsultaCadastro::PrepararServico() {
  TNFeWebService::PrepararServico();
  oldBody_ = FPBodyElement;
  // For MT above 3.10 the body element is named after the method, and DefinirDadosMsg adds the
  // nfeDadosMsg element itself. The condition stands in both methods and has to stay the same in
  // both, or the message would be wrapped twice or not at all.
  if (Conf().Geral().VersaoDF > ve310 && platform::util::UpperCase(UF) == "MT") FPBodyElement = "consultaCadastro";
}

void TNFeConsultaCadastro::FinalizarServico() {
  // The base class restores its header element first, then the body element saved by this class is
  // put back for the next query.
  TNFeWebService::FinalizarServico();
  FPBodyElement = oldBody_;
}

void TNFeConsultaCadastro::DefinirURL() {
  FPVersaoServico.clear();
  FPURL.clear();
  // An empty UF takes the configured state and keeps it, so later queries on this object ask there
  // too until the caller sets another.
  if (UF.empty()) UF = Conf().WebServices().UF();
  double versao = VersaoDFToDbl(Conf().Geral().VersaoDF);
  LerEnderecoDaTabela(NFeOwner().GetNomeModeloDFe(), UF, Conf().WebServices().Ambiente, "NfeConsultaCadastro", versao,
                      true);
}

void TNFeConsultaCadastro::DefinirServicoEAction() {
  FPIdempotente = true;
  const std::string prefixo = GerarURLWSDL();
  if (Conf().Geral().VersaoDF < ve400) {
    FPServico = prefixo + "CadConsultaCadastro2";
    FPSoapAction = FPServico;
  } else {
    ServicoEAcao4("CadConsultaCadastro4", "consultaCadastro");
  }
}

std::string TNFeConsultaCadastro::GerarUFSoap() {
  // This is the code of the state being asked, which may differ from the configured one.
  return "<cUF>" + std::to_string(dfe::UFToCodigoUF(platform::util::UpperCase(UF))) + "</cUF>";
}

void TNFeConsultaCadastro::DefinirParametrosIntegrador() {
  TNFeWebService::DefinirParametrosIntegrador();
  MetodoIntegrador("CadConsultaCadastro2Soap12");
}

void TNFeConsultaCadastro::DefinirDadosMsg() {
  TConsCad c;
  c.UF = UF;
  c.IE = ie_;
  c.CNPJ = cnpj_;
  c.CPF = cpf_;
  c.Versao = FPVersaoServico;
  FPDadosMsg = c.GerarXML();
  if (Conf().Geral().VersaoDF > ve310 && platform::util::UpperCase(UF) == "MT")
    FPDadosMsg = "<nfeDadosMsg>" + FPDadosMsg + "</nfeDadosMsg>";
}

bool TNFeConsultaCadastro::TratarResposta() {
  ExtrairRetorno({"consultaCadastroResult", "consultaCadastro2Result", "nfeResultMsg", "consultaCadastro4Result"});
  VerificarSemResposta();
  ret_->XmlRetorno = FPRetWS;
  ret_->LerXML();
  versao = ret_->versao;
  verAplic = ret_->verAplic;
  cStat = ret_->cStat;
  xMotivo = ret_->xMotivo;
  DhCons = ret_->dhCons;
  cUF = ret_->cUF;
  FPMsg = xMotivo;
  // 111 and 112 are the codes taken as an answered query.
  return cStat == 111 || cStat == 112;
}

std::string TNFeConsultaCadastro::GerarMsgLog() {
  return "Versão Layout: " + versao + " \r\nVersão Aplicativo: " + verAplic + " \r\nStatus Código: " +
         std::to_string(cStat) + " \r\nStatus Descrição: " + xMotivo + " \r\nUF: " + dfe::CodigoUFToUF(cUF) +
         " \r\nConsulta: " + DataHoraLog(DhCons) + " \r\n";
}

// --- events ---

TNFeEnvEvento::TNFeEnvEvento(TOrviNFe& owner, TEventoNFe& evento)
    : TNFeWebService(owner), evento_(evento), retorno_(std::make_unique<TRetEventoNFe>()) {
  Status = stNFeEvento;
  Layout = LayNFeEvento;
  FPArqEnv = "ped-eve";
  FPArqResp = "eve";
}

void TNFeEnvEvento::Clear() {
  TNFeWebService::Clear();
  cStat = 0;
  xMotivo.clear();
  CNPJ_.clear();
  TpAmb = Conf().WebServices().Ambiente;
  retorno_ = std::make_unique<TRetEventoNFe>();
}

// The first event of the batch decides the address for the whole batch: environment, model and
// state come from it and its key. Without events the configured values are used.
void TNFeEnvEvento::DefinirURL() {
  Layout = LayNFeEvento;
  double versao = VersaoDFToDbl(Conf().Geral().VersaoDF);
  std::string prefixo = NFeOwner().GetNomeModeloDFe(), uf = Conf().WebServices().UF();
  if (evento_.Evento.Count() > 0) {
    const TInfEvento& e = evento_.Evento[0].InfEvento;
    CNPJ_ = e.CNPJ;
    IE_ = e.detEvento.IE;
    TpAmb = e.tpAmb;
    const std::string chave = platform::util::OnlyNumbers(e.chNFe);
    const std::string mod = chave.size() == 44 ? chave.substr(20, 2) : std::string();
    prefixo = mod == "65" ? "NFCe" : mod == "55" ? "NFe" : prefixo;
    const auto forma = Conf().Geral().FormaEmissao;
    uf = forma == dfe::teSVCAN ? "SVC-AN"
         : forma == dfe::teSVCRS ? "SVC-RS"
                                 : dfe::CodigoUFToUF(std::atoi(chave.substr(0, 2).c_str()));
    // Correction letters, cancellations and the prorogation requests go to the document's own
    // state or its contingency service. The remaining types go to "AN", except for the groups sent
    // to "SVRS" further in; for NFC-e the two events on financial conciliation stay with the
    // state. EPEC for NFC-e in state 35 has a layout of its own.
    const auto t = e.tpEvento;
    if (t == dfe::teEPECNFe && Conf().WebServices().UFCodigo() == 35 && Conf().Geral().ModeloDF() == moNFCe) {
      Layout = LayNFCeEPEC;
    } else if (t != dfe::teCCe && t != dfe::teCancelamento && t != dfe::tePedProrrog1 && t != dfe::tePedProrrog2 &&
               t != dfe::teCanPedProrrog1 && t != dfe::teCanPedProrrog2 && t != dfe::teCancSubst) {
      Layout = LayNFeEventoAN;
      uf = "AN";
      if (t == dfe::teInsucessoEntregaNFe || t == dfe::teCancInsucessoEntregaNFe) {
        Layout = LayNFeEvento;
        uf = "SVRS";
      } else if (t == dfe::teConcFinanceira || t == dfe::teCancConcFinanceira) {
        Layout = LayNFeEvento;
        uf = Conf().Geral().ModeloDF() == moNFCe ? dfe::CodigoUFToUF(std::atoi(chave.substr(0, 2).c_str())) : "SVRS";
      } else if (t >= dfe::teCancGenerico && t <= dfe::teAtualizacaoDataPrevisaoEntrega) {
        // The test above is a range over the enumeration, so a new event type placed between its
        // two ends also takes this route.
        Layout = LayNFeEvento;
        uf = "SVRS";
      }
    }
  }
  LerEnderecoDaTabela(prefixo, uf, TpAmb, LayOutToServico(Layout), versao, true);
}

void TNFeEnvEvento::DefinirServicoEAction() {
  const std::string prefixo = GerarURLWSDL();
  if (Conf().Geral().VersaoDF < ve400) {
    FPServico = prefixo + "RecepcaoEvento";
    FPSoapAction = FPServico;
  } else {
    ServicoEAcao4("NFeRecepcaoEvento4", "nfeRecepcaoEvento");
  }
}

void TNFeEnvEvento::DefinirParametrosIntegrador() {
  TNFeWebService::DefinirParametrosIntegrador();
  if (evento_.Evento.Count() > 0 && evento_.Evento[0].InfEvento.tpEvento == dfe::teCancelamento &&
      NFeOwner().NotasFiscais.Count() > 0)
    ParametrosDocumentoIntegrador(NFeOwner().NotasFiscais[0].NFe);
  MetodoIntegrador("RecepcaoEvento", false);
}

// Writes the batch from a copy of the events, signs the events one by one, joins them again under
// the same heading and validates the result. Nothing is sent when a check fails, since the
// exception leaves before that.
void TNFeEnvEvento::DefinirDadosMsg() {
  TEventoNFe lote;
  dfe::CopiarEventos(evento_, lote, idLote, FPVersaoServico, TpAmb);
  AjustarOpcoesWriter(lote.Opcoes());
  lote.GerarXml();
  const std::string& escrito = lote.XmlEnvio;
  const std::size_t primeiro = escrito.find("<evento ");
  if (primeiro == std::string::npos) throw EOrviNFeException("Falha na validação da Mensagem do Evento: lote vazio");
  // The text before the first event, less any declaration, is the heading that the signed events
  // are put behind.
  std::string cabecalho = escrito.substr(0, primeiro);
  const std::size_t decl = cabecalho.find("?>");
  if (cabecalho.rfind("<?xml", 0) == 0 && decl != std::string::npos) cabecalho = cabecalho.substr(decl + 2);
  std::string corpo = escrito.substr(primeiro);
  const std::size_t fim = corpo.rfind("</envEvento>");
  // The closing tag is cut off here and added again once the events are signed.
  if (fim != std::string::npos) corpo.erase(fim);
  std::string assinados;
  for (std::size_t i = 0; i < corpo.size();) {
    std::size_t f = corpo.find("</evento>", i);
    if (f == std::string::npos) break;
    // The 9 is the length of the closing tag. Every piece is one complete evento element.
    std::string peca = corpo.substr(i, f + 9 - i);
    i = f + 9;
    // Each event is signed in the namespace it travels in.
    const std::size_t gt = peca.find('>');
    // Position 7 is right behind the tag name, so the namespace becomes the first attribute. A
    // namespace found past the opening tag belongs to an inner element and does not count.
    if (peca.find("xmlns=") == std::string::npos || peca.find("xmlns=") > gt) peca.insert(7, " " + NsAtributo());
    try {
      std::string s = NFeOwner().SSL().Assinar(peca, "evento", "infEvento");
      // The signer's result may begin with a declaration, which cannot stand inside the batch.
      const std::size_t d = s.find("?>");
      if (s.rfind("<?xml", 0) == 0 && d != std::string::npos) s = s.substr(d + 2);
      assinados += s;
    } catch (const std::exception& e) {
      GerarException(std::string("Falha ao assinar o Envio de Evento \r\n") + e.what());
    }
  }
  FPDadosMsg = cabecalho + assinados + "</envEvento>";
  FPMsg.clear();
  // Three checks in order: the message around the events, whether a schema for the event's detail
  // is known at all, and the event data itself. The different messages tell the user which one
  // failed.
  const auto v = ValidarSchemaEventosPorParte(FPDadosMsg, Conf().Arquivos().PathSchemas());
  if (!v.mensagem.valid) throw EOrviNFeException("Falha na validação da Mensagem do Evento: " + v.mensagem.message());
  if (v.semSchemaDetalhe)
    throw EOrviNFeException("Falha na validação da Mensagem do Evento: Schema do Evento não foi definido");
  if (!v.dados.valid) throw EOrviNFeException("Falha na validação dos dados do Evento: " + v.dados.message());
  // The Ids made while writing the copy are handed back to the caller's events. TratarResposta
  // finds each event in the request by this Id.
  for (int i = 0; i < evento_.Evento.Count() && i < lote.Evento.Count(); ++i)
    evento_.Evento[i].InfEvento.id = lote.Evento[i].InfEvento.id;
}

// Hands the result of each event back to the caller's list and builds the stored form of those
// that were registered. True says that the batch was accepted; whether the single events were is
// for EnviarEvento to check.
bool TNFeEnvEvento::TratarResposta() {
  evento_.idLote = idLote;
  LerResposta({"nfeRecepcaoEventoResult", "nfeRecepcaoEventoNFResult", "nfeResultMsg"}, *retorno_);
  cStat = retorno_->cStat;
  xMotivo = retorno_->xMotivo;
  TpAmb = retorno_->tpAmb;
  FPMsg = xMotivo;
  // With any other batch status the answers to single events are not looked at.
  if (cStat != 128) return false;
  const std::string versao = NFeOwner().LerVersaoDeParams(LayNFeEvento);
  for (TInfEventoCollectionItem& item : evento_.Evento) {
    const TInfEvento& inf = item.InfEvento;
    // Matched by key, type and sequence: two letters of one key each get their own answer.
    TRetInfEvento* ret = nullptr;
    // A sequence of 0 in the answer is accepted too, so an answer that gives none can still be
    // matched by key and type.
    for (auto& r : retorno_->retEvento) {
      TRetInfEvento& ri = r.RetInfEvento;
      if (platform::util::OnlyNumbers(ri.chNFe) == platform::util::OnlyNumbers(inf.chNFe) && ri.tpEvento == inf.tpEvento &&
          (ri.nSeqEvento == inf.nSeqEvento || ri.nSeqEvento == 0)) {
        ret = &ri;
        break;
      }
    }
    if (!ret) continue;
    item.RetInfEvento.tpAmb = ret->tpAmb;
    item.RetInfEvento.nProt = ret->nProt;
    item.RetInfEvento.dhRegEvento = ret->dhRegEvento;
    item.RetInfEvento.cStat = ret->cStat;
    item.RetInfEvento.xMotivo = ret->xMotivo;
    // Any other code ends the work on this event: its status and reason are kept, but no stored
    // form is built.
    if (ret->cStat != 135 && ret->cStat != 136 && ret->cStat != 155) continue;
    // The event's own signed part of the request, and this answer's part.
    const std::string idAttr = "Id=\"" + inf.id + "\"";
    // From the Id the search goes back to the start of infEvento and on to the end of the evento
    // element, so the part includes the signature that follows infEvento.
    const std::size_t p = FPDadosMsg.find(idAttr);
    const std::size_t ini = p == std::string::npos ? p : FPDadosMsg.rfind("<infEvento", p);
    const std::size_t fimEv = p == std::string::npos ? p : FPDadosMsg.find("</evento>", p);
    std::string parteEvento = ini == std::string::npos || fimEv == std::string::npos
                                  ? std::string()
                                  : FPDadosMsg.substr(ini, fimEv - ini);
    std::string parteRet;
    const std::string chave = platform::util::OnlyNumbers(inf.chNFe);
    // Looks in the raw answer for the block with this key and event type and takes its infEvento,
    // closing tag of 12 characters included. The text is used as received.
    for (std::size_t q = FPRetWS.find("<retEvento"); q != std::string::npos; q = FPRetWS.find("<retEvento", q + 1)) {
      const std::size_t f = FPRetWS.find("</retEvento>", q);
      if (f == std::string::npos) break;
      const std::string bloco = FPRetWS.substr(q, f - q);
      if (bloco.find(chave) != std::string::npos && bloco.find("<tpEvento>" + inf.TipoEvento() + "<") != std::string::npos) {
        const std::size_t a = bloco.find("<infEvento");
        const std::size_t b = bloco.rfind("</infEvento>");
        if (a != std::string::npos && b != std::string::npos) parteRet = bloco.substr(a, b + 12 - a);
        break;
      }
    }
    const std::string proc = "<?xml version=\"1.0\" encoding=\"UTF-8\"?><procEventoNFe versao=\"" + versao + "\" " +
                             NsAtributo() + "><evento versao=\"" + versao + "\">" + parteEvento + "</evento><retEvento versao=\"" +
                             versao + "\">" + parteRet + "</retEvento></procEventoNFe>";
    // Both the answer object and the caller's event get the text, so it is at hand whether or not
    // a file is written.
    ret->XML = item.RetInfEvento.XML = proc;
    if (Conf().Arquivos().SalvarEvento) {
      const std::string pasta = Conf().Arquivos().GetPathEvento(evento_.Evento[0].InfEvento.tpEvento, inf.CNPJ,
                                                               inf.detEvento.IE);
      const std::string nome = platform::sys::IncludeTrailingPathDelimiter(pasta) +
                               platform::util::OnlyNumbers(inf.id) + "-procEventoNFe.xml";
      NFeOwner().Gravar(nome, proc, {}, true);
      ret->NomeArquivo = item.RetInfEvento.NomeArquivo = nome;
    }
  }
  return true;
}

std::string TNFeEnvEvento::GerarMsgLog() {
  std::string s = "Versão Layout: " + retorno_->versao + " \r\nAmbiente: " + dfe::TipoAmbienteToCodigo(retorno_->tpAmb) +
                  " \r\nVersão Aplicativo: " + retorno_->verAplic + " \r\nStatus Código: " + std::to_string(cStat) +
                  " \r\nStatus Descrição: " + xMotivo + " \r\n";
  if (retorno_->retEvento.Count() > 0)
    s += "Recebimento: " + DataHoraLog(retorno_->retEvento[0].RetInfEvento.dhRegEvento) + " \r\n";
  return s;
}

// --- service set ---

TWebServices::TWebServices(TOrviNFe& owner)
    : StatusServico(owner), Enviar(owner), Retorno(owner), Recibo(owner), Consulta(owner), Inutilizacao(owner), ConsultaCadastro(owner),
      EnvEvento(owner, owner.EventoNFe), AdministrarCSCNFCe(owner),
      DistribuicaoDFe(owner), EnvioWebService(owner), owner_(owner) {}

void TWebServices::Inutiliza(const std::string& cnpj, const std::string& justificativa, int ano, int modelo, int serie,
                             int numeroInicial, int numeroFinal) {
  // Accepts a CNPJ or a CPF with or without punctuation; the check and the request work on the
  // digits.
  const std::string d = platform::util::OnlyNumbers(cnpj);
  if (!dfe::ValidarCNPJouCPF(d)) throw EOrviNFeException("CNPJ: " + d + ", inválido.");
  Inutilizacao.CNPJ = d;
  Inutilizacao.Modelo = modelo;
  Inutilizacao.Serie = serie;
  Inutilizacao.Ano = ano;
  Inutilizacao.NumeroInicial = numeroInicial;
  Inutilizacao.NumeroFinal = numeroFinal;
  // Goes through the setter, which refuses a short justification before anything is sent.
  Inutilizacao.SetJustificativa(justificativa);
  if (!Inutilizacao.Executar()) owner_.GerarException(Inutilizacao.Msg());
}

bool TWebServices::Envia(const std::string& lote, bool sincrono, bool zipado) {
  // Both services are cleared before the inputs are set. Clearing Retorno also removes from the
  // documents the protocol fields that its last answer wrote.
  Enviar.Clear();
  Retorno.Clear();
  Enviar.Lote = lote;
  Enviar.Sincrono = sincrono;
  Enviar.Zipado = zipado;
  if (!Enviar.Executar()) owner_.GerarException(Enviar.Msg());
  // Read from the service instead of the parameter, because PrepararServico turns it on for NFC-e.
  // A synchronous answer has already been written into its document, so no query follows.
  if (Enviar.Sincrono && (Enviar.Recibo.empty() || Enviar.cStat != 103)) return true;
  // The receipt is what the query asks with, and the time the service announced can shorten its
  // first wait.
  Retorno.Recibo = Enviar.Recibo;
  Retorno.TMedRecibo = Enviar.TMed;
  if (!Retorno.Executar()) owner_.GerarException(Retorno.Msg());
  return true;
}

// --- component ---

TOrviNFe::TOrviNFe() : NotasFiscais(*this) {
  // The configuration is made before the services, which are given the component in their
  // constructors.
  CriarConfiguracoesESSL();
  WebServices = std::make_unique<TWebServices>(*this);
}

// Drops the link so the printer does not keep a pointer to a component that is gone.
TOrviNFe::~TOrviNFe() { SetDANFE(nullptr); }

std::unique_ptr<dfe::TConfiguracoes> TOrviNFe::CriarConfiguracoes() {
  return std::make_unique<TConfiguracoesNFe>(this);
}

void TOrviNFe::SetStatus(TStatusOrviNFe s) {
  // A status set twice calls the handler once, so it reacts to changes only.
  if (s == status_) return;
  status_ = s;
  if (OnStatusChange) OnStatusChange();
}

std::string TOrviNFe::GetNomeModeloDFe() const { return ModeloDFToPrefixo(Configuracoes().Geral().ModeloDF()); }

std::string TOrviNFe::GetNameSpaceURI() const { return kNamespaceNFe; }

std::string TOrviNFe::ObterSchemaDoServico(const std::string& nomeServico) const {
  bool ok = false;
  const TLayOut l = ServicoToLayOut(ok, nomeServico);
  // An unknown service name gives an empty text instead of an error.
  return ok ? SchemaNFeToStr(LayOutToSchema(l)) : std::string();
}

// Decides which generation of batch service applies: none of the versions before 3.10 use
// authorisation, and in 3.10 the NFC-e of state 13 does not either.
bool TOrviNFe::EhAutorizacao(TpcnVersaoDF versao, TpcnModeloDF modelo, int ufCodigo) const {
  if (versao < ve310) return false;
  if (versao == ve310 && modelo == moNFCe && ufCodigo == 13) return false;
  return true;
}

void TOrviNFe::LerServicoDeParams(TLayOut layout, double& versao, std::string& url, std::string& servico,
                                  std::string& soapAction) {
  const TConfiguracoesNFe& c = Configuracoes();
  const auto forma = c.Geral().FormaEmissao;
  const std::string uf = forma == dfe::teSVCAN ? "SVC-AN" : forma == dfe::teSVCRS ? "SVC-RS" : c.WebServices().UF();
  // The version goes in as the configured one; the names are emptied so the table's entries do not
  // mix with those of an earlier lookup.
  versao = VersaoDFToDbl(c.Geral().VersaoDF);
  url.clear();
  servico.clear();
  soapAction.clear();
  TOrviDFe::LerServicoDeParams(GetNomeModeloDFe(), uf, c.WebServices().Ambiente, LayOutToServico(layout), versao, url,
                               servico, soapAction);
}

std::string TOrviNFe::LerVersaoDeParams(TLayOut layout) {
  const TConfiguracoesNFe& c = Configuracoes();
  return TextoVersao(TOrviDFe::LerVersaoDeParams(GetNomeModeloDFe(), c.WebServices().UF(), c.WebServices().Ambiente,
                                             LayOutToServico(layout), VersaoDFToDbl(c.Geral().VersaoDF)));
}

// --- QR code ---

namespace {

// Two digits per byte of the single-byte form, so an accented letter counts once: "A" gives 41.
// The unsigned type matters, because a byte above 127 held in a signed char would give a negative
// index.
std::string Hex(const std::string& texto, bool minusculas) {
  static constexpr char maiusc[] = "0123456789ABCDEF", minusc[] = "0123456789abcdef";
  const char* h = minusculas ? minusc : maiusc;
  std::string r;
  for (unsigned char c : platform::sys::Utf8ToCp1252(texto)) {
    r += h[c >> 4];
    r += h[c & 15];
  }
  return r;
}

std::string Sha1Hex(const std::string& texto) {
  return platform::util::UpperCase(
      platform::cert::digestHex(platform::sys::Utf8ToCp1252(texto), platform::cert::HashAlgorithm::Sha1));
}

// The number under which the QR code addresses are looked up; everything below version 2 uses 1.0.
double NumeroVersaoQR(TpcnVersaoQrCode v) { return v == veqr300 ? 3.0 : v == veqr200 ? 2.0 : 1.0; }

}  // namespace

// Layouts other than 4.00 have veqr000, which takes the version 1 form. In 4.00 a setting other
// than version 2 or 3 counts as version 1.
TpcnVersaoQrCode TOrviNFe::AjustarVersaoQRCode(TpcnVersaoQrCode versaoQRCode, TpcnVersaoDF versaoXML) const {
  if (versaoXML != ve400) return veqr000;
  return versaoQRCode == veqr200 || versaoQRCode == veqr300 ? versaoQRCode : veqr100;
}

std::string TOrviNFe::GetURLConsultaNFCe(int cUF, dfe::TOrviTipoAmbiente tipoAmbiente, double versao) {
  bool ok = false;
  const TpcnVersaoQrCode v = AjustarVersaoQRCode(Configuracoes().Geral().VersaoQRCode, DblToVersaoDF(ok, versao));
  return LerURLDeParams("NFCe", dfe::CodigoUFToUF(cUF), tipoAmbiente, "URL-ConsultaNFCe", NumeroVersaoQR(v));
}

namespace {

// What versions 1 and 2 take from a document or from its parts.
struct PartesQRCode {
  std::string base, chave, amb, dest, dhEmi, vNF, vICMS, digVal;
  platform::sys::TDateTime dEmi = 0;
  int cUF = 0;
  // These three states get the hexadecimal parts in lower case, the others in upper case.
  bool Minusculas() const { return cUF == 35 || cUF == 41 || cUF == 50; }
  // The digit at position 34 of the key is the emission form; 9 marks a document issued offline. A
  // key of another length counts as online.
  bool Offline() const { return chave.size() == 44 && chave[34] == '9'; }
};

// The token id; no substitute code is made up: the QR code needs the company's CSC.
int IdTokenCSC(const TGeralConfNFe& g) {
  if (Trim(g.CSC()).empty() || std::atoi(g.IdCSC().c_str()) == 0)
    throw EOrviNFeException("QR Code da NFC-e: informe o IdCSC e o CSC (Configuracoes.Geral.IdCSC e CSC)");
  return std::atoi(g.IdCSC().c_str());
}

// The parameters appear in the address and, with the token id and the CSC behind them, in the
// hash. The CSC itself is not part of the address. The token id is written with six digits, so id
// 1 becomes "000001".
std::string QRCodeV1(const PartesQRCode& q, const TGeralConfNFe& g) {
  char token[16];
  std::snprintf(token, sizeof token, "%06d", IdTokenCSC(g));
  const bool m = q.Minusculas();
  const std::string p = "chNFe=" + q.chave + "&nVersao=100&tpAmb=" + q.amb + (q.dest.empty() ? "" : "&cDest=" + q.dest) +
                        "&dhEmi=" + Hex(q.dhEmi, m) + "&vNF=" + q.vNF + "&vICMS=" + q.vICMS + "&digVal=" +
                        Hex(q.digVal, m) + "&cIdToken=";
  return q.base + (q.base.find('?') == std::string::npos ? "?" : "&") + p + token + "&cHashQRCode=" +
         Sha1Hex(p + token + g.CSC());
}

// For an online document the text is the key, the version digit, the environment, the token id and
// the hash, so id "000001" in environment 1 gives the key followed by "|2|1|1|" and the hash. An
// offline one adds the day, the total and the digest before the token. The token id goes without
// leading zeros, and the CSC follows it directly in the hashed text.
std::string QRCodeV2(const PartesQRCode& q, const TGeralConfNFe& g, const char* digitoVersao) {
  const std::string token = std::to_string(IdTokenCSC(g));
  std::string p = q.chave + "|" + digitoVersao + "|" + q.amb + "|";
  if (q.Offline())
    p += platform::sys::FormatDateTime("dd", q.dEmi) + "|" + q.vNF + "|" + Hex(q.digVal, q.Minusculas()) + "|";
  return q.base + (q.base.find("?p=") == std::string::npos ? "?p=" : "") + p + token + "|" +
         Sha1Hex(p + token + g.CSC());
}

}  // namespace

// Collects the values from a document and builds the address for the version in force. The digest
// comes from the signature, so the document must be signed first.
std::string TOrviNFe::GetURLQRCode(const TNFe& nfe) {
  const TGeralConfNFe& g = Configuracoes().Geral();
  bool ok = false;
  const TpcnVersaoQrCode v = AjustarVersaoQRCode(g.VersaoQRCode, DblToVersaoDF(ok, nfe.infNFe.Versao));
  PartesQRCode q;
  q.base = LerURLDeParams("NFCe", dfe::CodigoUFToUF(nfe.Ide.cUF), nfe.Ide.tpAmb, "URL-QRCode", NumeroVersaoQR(v));
  q.cUF = nfe.Ide.cUF;
  q.chave = platform::util::OnlyNumbers(nfe.infNFe.ID);
  q.amb = dfe::TipoAmbienteToCodigo(nfe.Ide.tpAmb);
  q.vNF = Valor2(nfe.Total.ICMSTot.vNF);
  q.vICMS = Valor2(nfe.Total.ICMSTot.vICMS);
  q.digVal = nfe.signature.DigestValue;
  q.dEmi = nfe.Ide.dEmi;

  if (v == veqr300) {
    // Version 3 works without the token id and the CSC. An online document needs just three parts;
    // an offline one adds the day, the total and the recipient, and then a value calculated
    // through SSL over the whole text up to that point.
    std::string p = q.chave + "|3|" + q.amb;
    if (q.Offline()) {
      const std::string doc = platform::util::OnlyNumbers(nfe.Dest.CNPJCPF);
      // Stays empty when the document names no recipient; 1 stands for a 14-digit CNPJ and 2 for
      // an 11-digit CPF.
      std::string tipo;
      if (!nfe.Dest.idEstrangeiro.empty()) tipo = "3";
      if (doc.size() == 11) tipo = "2";
      if (doc.size() == 14) tipo = "1";
      const std::string dest = !nfe.Dest.idEstrangeiro.empty() ? nfe.Dest.idEstrangeiro : Trim(doc);
      p += "|" + platform::sys::FormatDateTime("dd", q.dEmi) + "|" + q.vNF + "|" + tipo + "|" + dest;
      p += "|" + SSL().CalcHash(platform::sys::Utf8ToCp1252(p), platform::net::TSSLDgst::dgstSHA1,
                                platform::net::TSSLHashOutput::outBase64, true);
    }
    return q.base + (q.base.find("?p=") == std::string::npos ? "?p=" : "") + p;
  }
  if (v == veqr200) return QRCodeV2(q, g, "2");
  // From here on the version is 1. The recipient is left out of the address when there is none.
  q.dest = !nfe.Dest.idEstrangeiro.empty() ? nfe.Dest.idEstrangeiro
                                           : Trim(platform::util::OnlyNumbers(nfe.Dest.CNPJCPF));
  q.dhEmi = dfe::DataHoraComFuso(nfe.Ide.dEmi, nfe.Ide.cUF);
  return QRCodeV1(q, g);
}

// Builds the address from single values, for callers that have no document at hand. Amounts, date
// and key are brought into the same form as in the other overload.
std::string TOrviNFe::GetURLQRCode(int cUF, dfe::TOrviTipoAmbiente tipoAmbiente, const std::string& chaveNFe,
                                   const std::string& destinatario, platform::sys::TDateTime dataHoraEmissao,
                                   platform::sys::Currency valorTotalNF, platform::sys::Currency valorTotalICMS,
                                   const std::string& digestValue, double versao) {
  const TGeralConfNFe& g = Configuracoes().Geral();
  bool ok = false;
  const TpcnVersaoQrCode v = AjustarVersaoQRCode(g.VersaoQRCode, DblToVersaoDF(ok, versao));
  PartesQRCode q;
  q.base = LerURLDeParams("NFCe", dfe::CodigoUFToUF(cUF), tipoAmbiente, "URL-QRCode", NumeroVersaoQR(v));
  q.cUF = cUF;
  q.chave = platform::util::OnlyNumbers(chaveNFe);
  q.amb = dfe::TipoAmbienteToCodigo(tipoAmbiente);
  q.dest = Trim(destinatario);
  q.dhEmi = dfe::DataHoraComFuso(dataHoraEmissao, cUF);
  q.vNF = Valor2(valorTotalNF);
  q.vICMS = Valor2(valorTotalICMS);
  q.digVal = digestValue;
  q.dEmi = dataHoraEmissao;
  // Relies on the order of the enumeration, where veqr000 and veqr100 come before veqr200.
  if (v < veqr200) return QRCodeV1(q, g);
  return QRCodeV2(q, g, v == veqr300 ? "3" : "2");
}

bool TOrviNFe::AdministrarCSC(const std::string& raizCNPJ, TpcnIndOperacao indOP, int idCSC,
                              const std::string& codigoCSC) {
  TAdministrarCSCNFCe& a = WebServices->AdministrarCSCNFCe;
  a.RaizCNPJ = raizCNPJ;
  a.indOP = indOP;
  a.idCsc = idCSC;
  a.codigoCsc = codigoCSC;
  // A false result becomes an exception with the service's message; the details of the answer stay
  // in the service object.
  const bool r = a.Executar();
  if (!r) GerarException(a.Msg());
  return r;
}

bool TOrviNFe::DistribuicaoDFe(int cUFAutor, const std::string& cnpjcpf, const std::string& ultNSU,
                               const std::string& nsu, const std::string& chNFe) {
  TDistribuicaoDFe& d = WebServices->DistribuicaoDFe;
  d.cUFAutor = cUFAutor;
  d.CNPJCPF = cnpjcpf;
  d.ultNSU = ultNSU;
  d.NSU = nsu;
  d.chNFe = chNFe;
  const bool r = d.Executar();
  if (!r) GerarException(d.Msg());
  return r;
}

// With a key the loaded documents are dropped first, so the answer updates none. Without one every
// loaded document is queried and updated in turn, and the service keeps the answer of the last.
// True says that the queries ran; the outcome is in the service's cStat.
bool TOrviNFe::Consultar(const std::string& chave, bool extrairEventos) {
  if (NotasFiscais.Count() == 0 && chave.empty())
    GerarException("ERRO: Nenhuma Nota Fiscal Eletrônica ou Chave Informada!");
  TNFeConsulta& c = WebServices->Consulta;
  if (!chave.empty()) {
    NotasFiscais.Clear();
    c.SetNFeChave(chave);
    c.ExtrairEventos = extrairEventos;
    c.Executar();
    return true;
  }
  for (int i = 0; i < NotasFiscais.Count(); ++i) {
    c.SetNFeChave(NotasFiscais[i].NumID());
    c.ExtrairEventos = extrairEventos;
    c.Executar();
  }
  return true;
}

// Completes the events from the loaded documents, sends them and checks the outcome of each. Up to
// 20 events make a batch.
bool TOrviNFe::EnviarEvento(std::int64_t idLote) {
  const int n = EventoNFe.Evento.Count();
  if (n <= 0) GerarException("ERRO: Nenhum Evento adicionado ao Lote");
  if (n > 20)
    GerarException("ERRO: Conjunto de Eventos transmitidos (máximo de 20) excedido. Quantidade atual: " +
                   std::to_string(n));
  WebServices->EnvEvento.idLote = idLote;
  for (TInfEventoCollectionItem& item : EventoNFe.Evento) {
    TInfEvento& e = item.InfEvento;
    // A missing sequence becomes 1, and the environment is overwritten with the configured one
    // whatever the event said.
    if (e.nSeqEvento == 0) e.nSeqEvento = 1;
    e.tpAmb = Configuracoes().WebServices().Ambiente;
    if (NotasFiscais.Count() == 0) continue;
    // An event without a key is taken to be for the first loaded document and gets its key below;
    // one with a key must find its document in the list. With an empty list the events go out as
    // the caller filled them.
    NotaFiscal* doc = &NotasFiscais[0];
    const std::string chave = platform::util::OnlyNumbers(e.chNFe);
    if (!chave.empty()) {
      doc = nullptr;
      for (int i = 0; i < NotasFiscais.Count() && !doc; ++i)
        if (NotasFiscais[i].NumID() == chave) doc = &NotasFiscais[i];
      if (!doc) GerarException("Não existe NFe com a chave [" + chave + "] carregada");
      if (!doc) continue;
    }
    if (Trim(e.CNPJ).empty()) e.CNPJ = doc->NFe.Emit.CNPJCPF;
    if (chave.empty()) e.chNFe = doc->NumID();
    // A cancellation has to name the authorisation protocol. It is taken from the event, then from
    // the document, and as a last resort asked from the service, which also updates the loaded
    // document.
    if ((e.tpEvento == dfe::teCancelamento || e.tpEvento == dfe::teCancSubst) && e.detEvento.nProt.empty()) {
      e.detEvento.nProt = doc->NFe.procNFe.nProt;
      if (e.detEvento.nProt.empty()) {
        TNFeConsulta& c = WebServices->Consulta;
        c.SetNFeChave(e.chNFe);
        if (!c.Executar()) GerarException(c.Msg());
        e.detEvento.nProt = c.Protocolo;
      }
    }
  }
  if (!WebServices->EnvEvento.Executar()) GerarException(WebServices->EnvEvento.Msg());
  // The batch can be accepted while one of its events is refused. That gives false without an
  // exception, and the reason is in the event's RetInfEvento.
  for (const TInfEventoCollectionItem& item : EventoNFe.Evento) {
    const int c = item.RetInfEvento.cStat;
    if (c != 135 && c != 136 && c != 155) return false;
  }
  return true;
}

bool TOrviNFe::Inutilizar(const std::string& cnpj, const std::string& justificativa, int ano, int serie,
                          int numeroInicial, int numeroFinal) {
  // The model is the configured one. A refusal arrives as an exception from Inutiliza, so a normal
  // return means success.
  WebServices->Inutiliza(cnpj, justificativa, ano, Configuracoes().Geral().ModeloDFCodigo(), serie, numeroInicial,
                         numeroFinal);
  return true;
}

// Runs the whole path for the loaded documents: sign, validate, send, fetch the protocols and
// print. Signing comes before validation because the schema check works on the signed text, and
// one document that fails either step stops the batch before anything is sent.
bool TOrviNFe::Enviar(const std::string& lote, bool imprimir, bool sincrono, bool zipado) {
  // Envia clears both services again; doing it here as well keeps old results from showing when
  // signing or validation throws.
  WebServices->Enviar.Clear();
  WebServices->Retorno.Clear();
  if (NotasFiscais.Count() <= 0) GerarException("ERRO: Nenhuma NF-e adicionada ao Lote");
  if (NotasFiscais.Count() > 50)
    GerarException("ERRO: Conjunto de NF-e transmitidas (máximo de 50 NF-e) excedido. Quantidade atual: " +
                   std::to_string(NotasFiscais.Count()));
  NotasFiscais.Assinar();
  NotasFiscais.Validar();
  const bool r = WebServices->Envia(lote, sincrono, zipado);
  // Documents that were not confirmed are not printed, and without a linked printer nothing is.
  if (imprimir && danfe_)
    for (int i = 0; i < NotasFiscais.Count(); ++i)
      if (NotasFiscais[i].Confirmada()) NotasFiscais[i].Imprimir();
  return r;
}

}  // namespace fiscal::nfe
