/*
 * Builds the request of the DF-e distribution service and reads its answer. LerXml takes the
 * general fields and then, for each docZip, decodes and unzips the content, has
 * LerDocumentoDecodificado fill the item, and derives the file name and folder from what was
 * filled, so that order matters. The root element's name decides which record is filled, while the
 * schema attribute decides how the file is named. Errors while reading end up in MsgErro with a
 * false result.
 */
#include "distdfeint.h"

#include "configuracoes.h"
#include "exceptions.h"
#include "gzip.h"
#include "nomearquivo.h"
#include "orvidfe.h"
#include "pcnconversao.h"
#include "retcampos.h"
#include "xmlbase.h"

#include <platform/cert/crypto.h>
#include <platform/util/text.h>
#include <platform/xml/document.h>

#include <cctype>
#include <charconv>
#include <cstdio>
#include <exception>

namespace fiscal::dfe {

using namespace campos;
using platform::xml::Node;

// --- request ---

TDistDFeInt::TDistDFeInt(std::string aVersao, std::string aNameSpace, std::string aTagGrupoMsg,
                         std::string aTagconsChDFe, std::string aTagchDFe, bool aGerarcUFAutor)
    : FVersao(std::move(aVersao)),
      FNameSpace(std::move(aNameSpace)),
      FtagGrupoMsg(std::move(aTagGrupoMsg)),
      FtagconsChDFe(std::move(aTagconsChDFe)),
      FtagchDFe(std::move(aTagchDFe)),
      FGerarcUFAutor(aGerarcUFAutor) {}

namespace {

// NSUs are 15-digit numbers: read in 64 bits, 0 when the text is not one.
std::string NSU15(const std::string& texto) {
  // The whole trimmed text must be consumed, so "12a" becomes zero and not 12. " 123 " gives
  // 000000000000123; a number of 16 significant digits gives fifteen zeros rather than a shortened
  // value.
  const std::string t = platform::util::Trim(texto);
  std::uint64_t n = 0;
  auto [p, ec] = std::from_chars(t.data(), t.data() + t.size(), n);
  if (t.empty() || ec != std::errc() || p != t.data() + t.size() || n > 999999999999999ull) n = 0;
  return platform::util::PadLeft(std::to_string(n), 15, '0');
}

// Does not escape the content, so free text has to be escaped by the caller, as GerarXML does with
// Chave.
std::string Elemento(const std::string& tag, const std::string& conteudo) {
  return "<" + tag + ">" + conteudo + "</" + tag + ">";
}

}  // namespace

// Length alone separates the two documents once punctuation is dropped: up to 11 characters is a
// CPF, more is a CNPJ. 12.345.678/0001-95 leaves 14 characters and goes out as CNPJ, while
// 1234567890 goes out as CPF 01234567890. Letters are kept, so an alphanumeric CNPJ survives.
std::string TDistDFeInt::GerarXML() const {
  std::string doc;
  for (char c : platform::util::Trim(CNPJCPF))
    if (std::isalnum(static_cast<unsigned char>(c))) doc += c;
  const std::size_t n = doc.size();
  std::string parte;
  if (n >= 1 && n <= 11)
    parte = Elemento("CPF", platform::util::PadLeft(doc, 11, '0'));
  else if (n > 0)
    parte = Elemento("CNPJ", n > 14 ? doc.substr(0, 14) : platform::util::PadLeft(doc, 14, '0'));
  else
    parte = "<CPF></CPF>";

  std::string consulta;
  // Exactly one query group is written, and NSU wins over Chave. With both empty the request
  // continues from ultNSU, and an empty ultNSU is sent as fifteen zeros.
  if (!NSU.empty())
    consulta = Elemento("consNSU", Elemento("NSU", NSU15(NSU)));
  else if (!Chave.empty())
    consulta = Elemento(FtagconsChDFe, Elemento(FtagchDFe, platform::xml::escapeText(Chave)));
  else
    consulta = Elemento("distNSU", Elemento("ultNSU", NSU15(ultNSU)));

  // FNameSpace goes in as a complete attribute, not as a bare URI. The state of the author appears
  // only if the constructor flag allows it and the code is positive.
  std::string xml = "<distDFeInt " + FNameSpace + " versao=\"" + FVersao + "\">" +
                    Elemento("tpAmb", TipoAmbienteToCodigo(tpAmb)) +
                    (FGerarcUFAutor && cUFAutor > 0 ? Elemento("cUFAutor", std::to_string(cUFAutor)) : "") +
                    parte + consulta + "</distDFeInt>";
  return FtagGrupoMsg.empty() ? xml : Elemento(FtagGrupoMsg, xml);
}

// --- docZip ---

namespace detail {

// A Base64 failure is replaced by a message that names the docZip, while errors from unzipping
// pass through unchanged. The limit is handed on to DescompactarGzip.
std::string DescompactarDocZip(const std::string& base64, std::size_t limite) {
  std::string compactado;
  try {
    compactado = platform::cert::base64Decode(platform::util::Trim(base64));
  } catch (const std::exception&) {
    throw EOrviDFeException("Conteúdo do docZip não está em Base64");
  }
  return DescompactarGzip(compactado, limite);
}

}  // namespace detail

// --- answer ---

TRetDistDFeInt::TRetDistDFeInt(TOrviDFe* aOwner, std::string aTpDFe)
    : FOwner(aOwner), FtpDFe(std::move(aTpDFe)) {}

namespace {

// Only "2" means homologação; a missing or unknown value is read as production.
TOrviTipoAmbiente Ambiente(const Node& g) { return Texto(g, "tpAmb") == "2" ? taHomologacao : taProducao; }

TTipoNFe TipoNF(const Node& g) { return Texto(g, "tpNF") == "1" ? tnSaida : tnEntrada; }

// Codes other than 2, 3 and 4, including an absent one, count as authorised.
TSituacaoDFe Situacao(const std::string& s) {
  if (s == "2") return snDenegado;
  if (s == "3") return snCancelado;
  if (s == "4") return snEncerrado;
  return snAutorizado;
}

// Adds a UTF-8 declaration only when the serialised text has none, since a second one would make
// the XML malformed.
std::string Declarado(const Node& root) {
  std::string xml = root.toString();
  if (xml.rfind("<?", 0) == 0 && xml.find("?>") != std::string::npos) return xml;
  return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>" + xml;
}

}  // namespace

// Chooses the record by root name, built from FtpDFe: with "NFe", resNFe is a summary, nfeProc a
// full document and procEventoNFe an event. An unknown root raises nothing and leaves the item's
// records as they were.
void TRetDistDFeInt::LerDocumentoDecodificado(TdocZipCollectionItem& item, const std::string& bytes) {
  // Overwritten for each document, so after LerXml has read a batch this holds the last document
  // and not the answer.
  XML = bytes;
  platform::xml::Document doc = platform::xml::Document::parse(bytes);
  Node root = doc.root();
  const std::string nome = root.localName();
  const std::string K = FtpDFe, k = platform::util::LowerCase(FtpDFe);
  bool ok = false;
  auto tipoEvento = [&](const Node& g) { return StrToTpEventoDFe(ok, Texto(g, "tpEvento"), K); };

  if (nome == "res" + K) {
    item.XML = Declarado(root);
    TresDFe& r = item.resDFe;
    r.chDFe = Texto(root, "ch" + K);
    r.CNPJCPF = ObterCNPJCPFTag(root);
    r.xNome = Texto(root, "xNome");
    r.IE = Texto(root, "IE");
    r.dhEmi = Data(root, "dhEmi");
    r.tpNF = TipoNF(root);
    r.vNF = Moeda(root, "vNF");
    r.digVal = Texto(root, "digVal");
    r.dhRecbto = Data(root, "dhRecbto");
    r.nProt = Texto(root, "nProt");
    r.cSitDFe = Situacao(Texto(root, "cSit" + K));
  } else if (nome == "resEvento") {
    item.XML = Declarado(root);
    TresEvento& r = item.resEvento;
    r.chDFe = Texto(root, "ch" + K);
    r.CNPJCPF = ObterCNPJCPFTag(root);
    r.cOrgao = Inteiro(root, "cOrgao");
    r.dhEvento = Data(root, "dhEvento");
    r.tpEvento = tipoEvento(root);
    r.nSeqEvento = static_cast<std::uint8_t>(Inteiro(root, "nSeqEvento"));
    r.xEvento = Texto(root, "xEvento");
    r.dhRecbto = Data(root, "dhRecbto");
    r.nProt = Texto(root, "nProt");
  } else if (nome == k + "Proc" || nome == k + "OSProc" || nome == k + "SimpProc" || nome == "GTVeProc") {
    item.XML = Declarado(root);
    Node documento = root.child(K);
    // A CT-e process may wrap one of two other document elements, tried only when the plain one is
    // absent.
    if (documento.isNull() && K == "CTe") documento = root.child("CTeOS");
    if (documento.isNull() && K == "CTe") documento = root.child("CTeSimp");
    // The CT-e layout spells this element infCte, so joining "inf" and "CTe" would not find it.
    Node inf = documento.child(K == "CTe" ? "infCte" : "inf" + K);
    TresDFe& r = item.resDFe;
    if (!documento.isNull() && !inf.isNull()) {
      const std::string id = ObterConteudoAtributo(inf, "Id");
      // The Id is a prefix plus the 44-digit key: "NFe" and 44 digits make 47 characters, of which
      // the last 44 are kept. A shorter Id is taken whole.
      r.chDFe = id.size() > 44 ? id.substr(id.size() - 44) : id;
      Node ide = inf.child("ide");
      r.dhEmi = Data(ide, "dhEmi");
      // Zero means that no date and time was found; the date-only dEmi is then used instead.
      if (r.dhEmi == 0) r.dhEmi = Real(ide, "dEmi", tcDat);
      r.tpNF = TipoNF(ide);
      Node emit = inf.child("emit");
      r.CNPJCPF = ObterCNPJCPFTag(emit);
      r.xNome = Texto(emit, "xNome");
      r.IE = Texto(emit, "IE");
      // The total sits in a different place per document type, ICMSTot or vPrest; both are tried
      // and land in the same field.
      Node tot = inf.child("total").child("ICMSTot");
      if (!tot.isNull()) r.vNF = Moeda(tot, "vNF");
      Node prest = inf.child("vPrest");
      if (!prest.isNull()) r.vNF = Moeda(prest, "vTPrest");
    }
    Node prot = root.child("prot" + K).child("infProt");
    if (!prot.isNull()) {
      r.digVal = Texto(prot, "digVal");
      r.dhRecbto = Data(prot, "dhRecbto");
      r.nProt = Texto(prot, "nProt");
      switch (Inteiro(prot, "cStat")) {
        case 100: r.cSitDFe = snAutorizado; break;
        case 101: r.cSitDFe = snCancelado; break;
        case 110: r.cSitDFe = snDenegado; break;
        case 132: r.cSitDFe = snEncerrado; break;
        // Other status codes leave the situation as it already was.
        default: break;
      }
    }
  } else if (nome == "procEvento" + K) {
    Node evento = root.child("evento");
    // The event element is named either plainly or with the document type appended, as in
    // eventoCTe; the return element below has the same two forms.
    if (evento.isNull()) evento = root.child("evento" + K);
    TprocEvento& p = item.procEvento;
    Node inf = evento.child("infEvento");
    if (!evento.isNull()) {
      item.XML = Declarado(root);
      p.Id = ObterConteudoAtributo(inf, "Id");
      p.tpAmb = Ambiente(inf);
      p.CNPJ = ObterCNPJCPFTag(inf);
      p.chDFe = Texto(inf, "ch" + K);
      p.dhEvento = Data(inf, "dhEvento");
      p.tpEvento = tipoEvento(inf);
      p.nSeqEvento = Inteiro(inf, "nSeqEvento");
      p.verEvento = Texto(inf, "verEvento");
    }
    // The published layouts keep detEvento inside infEvento.
    Node det = root.child("detEvento");
    if (det.isNull()) det = inf.child("detEvento");
    if (!det.isNull()) {
      TprocEvento_DetEvento& d = p.detEvento;
      d.versao = ObterConteudoAtributo(det, "versao");
      d.nProt = Texto(det, "nProt");
      d.xJust = Texto(det, "xJust");
      d.xCorrecao = Texto(det, "xCorrecao");
      d.descEvento = Texto(det, "descEvento");
      d.tpAutor = Inteiro(det, "tpAutor");
      d.verAplic = Texto(det, "verAplic");
      Node cte = det.child("CTe");
      // Steps into an inner element of the same name when there is one, so nested and flat layouts
      // are both read; emit is handled likewise.
      if (!cte.child("CTe").isNull()) cte = cte.child("CTe");
      d.CTe.chCTe = Texto(cte, "chCTe");
      d.CTe.modal = StrToModal(ok, Texto(cte, "modal"));
      d.CTe.dhEmi = Data(cte, "dhEmi");
      d.CTe.nProt = Texto(cte, "nProt");
      d.CTe.dhRecbto = Data(cte, "dhRecbto");
      Node emit = det.child("emit");
      if (!emit.child("emit").isNull()) emit = emit.child("emit");
      d.emit.CNPJ = Texto(emit, "CNPJ");
      d.emit.IE = Texto(emit, "IE");
      d.emit.xNome = Texto(emit, "xNome");
      // Emptied first, so that reading into the same item again does not add the entries twice.
      d.itensAverbados.Clear();
      for (const Node& i : det.childrenNamed("itensAverbados")) {
        TitensAverbadosCollectionItem& a = d.itensAverbados.New();
        a.dhEmbarque = Data(i, "dhEmbarque");
        a.dhAverbacao = Data(i, "dhAverbacao");
        a.nDue = Texto(i, "nDue");
        a.nItem = Inteiro(i, "nItem");
        a.nItemDue = Inteiro(i, "nItemDue");
        a.qItem = Real(i, "qItem", tcDe4);
        a.motAlteracao = Inteiro(i, "motAlteracao");
      }
    }
    // Tries both names and skips the one that is absent. If both were present, the second would
    // overwrite the first.
    for (const Node& ret : {root.child("retEvento"), root.child("retEvento" + K)}) {
      Node ri = ret.child("infEvento");
      if (ri.isNull()) continue;
      TprocEvento_RetInfEvento& r = p.RetinfEvento;
      r.Id = ObterConteudoAtributo(ri, "Id");
      r.tpAmb = Ambiente(ri);
      r.verAplic = Texto(ri, "verAplic");
      r.cOrgao = Inteiro(ri, "cOrgao");
      r.cStat = Inteiro(ri, "cStat");
      r.xMotivo = Texto(ri, "xMotivo");
      r.chDFe = Texto(ri, "ch" + K);
      r.tpEvento = tipoEvento(ri);
      r.xEvento = Texto(ri, "xEvento");
      r.nSeqEvento = Inteiro(ri, "nSeqEvento");
      r.CNPJDest = Texto(ri, "CNPJDest");
      r.dhRegEvento = Data(ri, "dhRegEvento");
      r.nProt = Texto(ri, "nProt");
    }
  }
}

// Reads fields that LerDocumentoDecodificado must have filled before. Without an owner, or for a
// schema not listed, the folder is empty and LerXml keeps the bare file name.
std::string TRetDistDFeInt::GerarPathDistribuicao(const TdocZipCollectionItem& item) {
  if (!FOwner) return {};
  TArquivosConf& arquivos = FOwner->Configuracoes().Arquivos();
  switch (item.schema) {
    case schresNFe: case schprocNFe: case schprocCTe: case schprocCTeOS: case schprocMDFe:
    case schprocGTVe: case schprocCTeSimp:
      return arquivos.GetPathDownload(item.resDFe.xNome, item.resDFe.CNPJCPF, item.resDFe.IE, item.resDFe.dhEmi);
    case schresEvento:
      // A summary takes code, document and date from resEvento, and the full event below takes
      // them from procEvento.
      return arquivos.GetPathDownloadEvento(item.resEvento.tpEvento, item.resDFe.xNome, item.resEvento.CNPJCPF,
                                           item.resDFe.IE, item.resEvento.dhEvento);
    case schprocEventoNFe: case schprocEventoCTe: case schprocEventoMDFe:
      return arquivos.GetPathDownloadEvento(item.procEvento.tpEvento, item.resDFe.xNome, item.procEvento.CNPJ,
                                           item.resDFe.IE, item.procEvento.dhEvento);
    default:
      return {};
  }
}

// Returns an empty name for a schema not listed.
std::string TRetDistDFeInt::GerarNomeArquivo(const TdocZipCollectionItem& item) const {
  using platform::util::OnlyNumbers;
  // A key from the peer names a file only when it is a 44-digit key.
  auto chave = [&](const std::string& sufixo) {
    return ChaveParaNomeArquivo(item.resDFe.chDFe, "no docZip de NSU " + item.NSU) + sufixo;
  };
  switch (item.schema) {
    case schresNFe: return chave("-resNFe.xml");
    case schresEvento: {
      char seq[8];
      // Two digits at least, so sequence 1 is "01"; the largest 8-bit value, 255, still fits the
      // buffer.
      std::snprintf(seq, sizeof seq, "%02u", static_cast<unsigned>(item.resEvento.nSeqEvento));
      // Code, key and sequence are joined and reduced to digits, so no path separator from the
      // answer can reach the name. Event 110111 with sequence 1 gives 110111, the key, then 01
      // before the suffix.
      return OnlyNumbers(TipoEventoToStr(item.resEvento.tpEvento) + item.resEvento.chDFe + seq) +
             "-resEventoNFe.xml";
    }
    case schprocNFe: return chave("-nfe.xml");
    case schprocEventoNFe: return OnlyNumbers(item.procEvento.Id) + "-procEventoNFe.xml";
    case schprocCTe: case schprocCTeOS: case schprocGTVe: case schprocCTeSimp: return chave("-cte.xml");
    case schprocEventoCTe: return OnlyNumbers(item.procEvento.Id) + "-procEventoCTe.xml";
    case schprocMDFe: return chave("-mdfe.xml");
    case schprocEventoMDFe: return OnlyNumbers(item.procEvento.Id) + "-procEventoMDFe.xml";
    default: return {};
  }
}

// False with an empty MsgErro means there was nothing to read; false with text means that reading
// failed. True says only that the answer was read: cStat tells what the service decided, and there
// may be no documents at all.
bool TRetDistDFeInt::LerXml() {
  MsgErro.clear();
  if (XmlRetorno.empty()) return false;
  try {
    XML = XmlRetorno;
    platform::xml::Document doc = platform::xml::Document::parse(XmlRetorno);
    Node root = doc.root();
    if (root.isNull()) return true;
    versao = ObterConteudoAtributo(root, "versao");
    tpAmb = Ambiente(root);
    verAplic = Texto(root, "verAplic");
    cStat = Inteiro(root, "cStat");
    xMotivo = Texto(root, "xMotivo");
    dhResp = Data(root, "dhResp");
    ultNSU = Texto(root, "ultNSU");
    maxNSU = Texto(root, "maxNSU");

    Node lote = root.child("loteDistDFeInt");
    if (lote.isNull()) return true;
    // Keeps a second read from appending to the documents of the first.
    docZip.Clear();
    for (const Node& z : lote.childrenNamed("docZip")) {
      TdocZipCollectionItem& item = docZip.New();
      item.NSU = ObterConteudoAtributo(z, "NSU");
      item.schema = StrToSchemaDFe(ObterConteudoAtributo(z, "schema"));
      item.InfZip = z.text();
      // Must come before the two calls below, which take the key, names and dates from the item.
      // An exception here ends the whole loop: items already read stay in docZip, along with the
      // one being filled, and the result is false.
      LerDocumentoDecodificado(item, detail::DescompactarDocZip(item.InfZip, kTamanhoMaximoDocumento));
      const std::string nome = GerarNomeArquivo(item);
      const std::string pasta = GerarPathDistribuicao(item);
      // Testing for an empty folder first also keeps pasta.back() below from being called on an
      // empty string. The separator is added only when the folder lacks it.
      if (pasta.empty() || nome.empty()) item.NomeArq = nome;
      else item.NomeArq = pasta + (pasta.back() == '/' ? "" : "/") + nome;
    }
    return true;
  } catch (const std::exception& e) {
    MsgErro = e.what();
    return false;
  }
}

}  // namespace fiscal::dfe
