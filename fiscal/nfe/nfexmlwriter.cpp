// Frame of the NF-e writer: access key and Id, the roots, infNFe with its
// groups in layout order, infNFeSupl, the signature and the protocol.
#include "nfexmlwriter.h"

#include "nfexmlwriter_detail.h"

#include <fiscal/dfe/dfeutil.h>
#include <fiscal/dfe/pcnconversao.h>

namespace fiscal::nfe {

using namespace detail;
using dfe::TOrviValor;

// Called from this constructor's body, where virtual calls already reach this class's CriarOpcoes;
// from the base constructor they would not.
TNFeXmlWriter::TNFeXmlWriter(TNFe& nfe) : NFe(nfe) { RecriarOpcoes(); }

// Opcoes() casts the stored options to TNFeXmlWriterOptions without a check, so the object made
// here must be of that type.
std::unique_ptr<dfe::TOrviXmlWriterOptions> TNFeXmlWriter::CriarOpcoes() {
  return std::make_unique<TNFeXmlWriterOptions>();
}

std::string TNFeXmlWriter::ObterNomeArquivo() { return Digits(NFe.infNFe.ID) + "-nfe.xml"; }

namespace {

// The NFe element of a document text, from its start tag to its end tag, or
// empty when there is no unprefixed one.
std::string_view ElementoNFe(std::string_view xml) {
  // The character after "<NFe" must end the tag name, so a longer name that merely starts with NFe
  // is skipped. When no match is left, start is npos.
  std::size_t start = 0;
  while ((start = xml.find("<NFe", start)) != std::string_view::npos) {
    char next = start + 4 < xml.size() ? xml[start + 4] : '\0';
    if (next == '>' || next == ' ' || next == '\t' || next == '\r' || next == '\n') break;
    start += 4;
  }
  // The last end tag is taken, and 6 is the length of "</NFe>", so the slice includes it.
  std::size_t end = xml.rfind("</NFe>");
  if (start == std::string_view::npos || end == std::string_view::npos || end < start) return {};
  return xml.substr(start, end + 6 - start);
}

// URI is left out because GerarXml rewrites it; a difference there does not mean the document was
// signed again.
bool MesmaAssinatura(const TSignature& a, const TSignature& b) {
  return a.DigestValue == b.DigestValue && a.SignatureValue == b.SignatureValue &&
         a.X509Certificate == b.X509Certificate;
}

// One of the two values is enough here, while GerarXml asks for the certificate too before it
// calls a signature complete.
bool Assinada(const TSignature& s) { return !s.DigestValue.empty() || !s.SignatureValue.empty(); }

}  // namespace

// Depends on the two texts ManterAssinaturaLida left during the last GerarXml: the whole original
// wins, then the original NFe element spliced into the new document, and with both empty the new
// document goes out as built.
std::string TNFeXmlWriter::Xml() const {
  if (!FpXmlOriginal.empty()) return FpXmlOriginal;
  std::string xml = const_cast<TNFeXmlWriter*>(this)->Document().toString();
  if (FpNFeOriginal.empty()) return xml;
  // Only the protocol is new: the signed element goes out as it was read,
  // inside the default namespace the distribution document declares.
  std::string_view escrito = ElementoNFe(xml);
  if (escrito.empty()) return xml;
  // escrito is a view into xml, so the pointer difference is its offset. It is not valid after the
  // replace.
  std::size_t at = static_cast<std::size_t>(escrito.data() - xml.data());
  return xml.replace(at, escrito.size(), FpNFeOriginal);
}

// Works on a copy because GerarXml writes into its document; neither the caller's document nor
// Lido may change through a comparison.
std::string TNFeXmlWriter::Conteudo(const TNFe& nfe, bool comProtocolo) const {
  TNFe copia = nfe;
  // With these two empty, ManterAssinaturaLida returns at once in the inner writer. Otherwise it
  // would call Conteudo again without end, or Xml would give back the old text instead of the
  // current content.
  copia.XMLOriginal.clear();
  copia.Lido.reset();
  copia.signature.Clear();
  // An empty nProt is enough to drop the protocol, since GerarXml writes nfeProc and protNFe only
  // when it is filled.
  if (!comProtocolo) copia.procNFe.nProt.clear();
  TNFeXmlWriter w(copia);
  // The CSRT hash is part of infRespTec, so both compared texts are written with the same code.
  // The other options stay at their defaults, so changing them does not count as a change of
  // content.
  w.IdCSRT = IdCSRT;
  w.CSRT = CSRT;
  w.Opcoes().GerarTagAssinatura = dfe::taNunca;
  w.GerarXml();
  return w.Xml();
}

// Compares the document with Lido twice, first with the protocol and then without. A document that
// only received a new nProt fails the first comparison and passes the second, so its NFe element
// is kept. Both kept texts are cleared first, or a later run could give back a stale one.
bool TNFeXmlWriter::ManterAssinaturaLida() {
  FpXmlOriginal.clear();
  FpNFeOriginal.clear();
  if (NFe.XMLOriginal.empty() || !NFe.Lido) return true;
  const TNFe& lido = *NFe.Lido;
  // Signed again since it was read: the new signature is the model's own.
  if (!MesmaAssinatura(NFe.signature, lido.signature)) return true;
  if (Conteudo(NFe, true) == Conteudo(lido, true)) {
    FpXmlOriginal = NFe.XMLOriginal;
    return true;
  }
  // The element read goes under the new protocol only where this writer's own
  // NFe element can be found to take its place (no prefix).
  if (PrefixoPadrao.empty() && Conteudo(NFe, false) == Conteudo(lido, false)) {
    FpNFeOriginal = std::string(ElementoNFe(NFe.XMLOriginal));
    // When the element could not be cut out, an unsigned document can still be written anew, as no
    // signature is lost.
    if (!FpNFeOriginal.empty() || !Assinada(lido.signature)) return true;
  }
  // Neither signature nor protocol existed, so nothing is dropped and no alert is due.
  if (!Assinada(lido.signature) && lido.procNFe.nProt.empty()) return true;
  Alerta("A01", "infNFe", "Documento lido",
         "Conteúdo alterado após a leitura: gerado sem a assinatura e sem o protocolo até ser assinado de novo");
  return false;
}

Node TNFeXmlWriter::Campo(dfe::TOrviTipoCampo tipo, std::string_view id, std::string_view tag,
                          int min, int max, int occ, const TOrviValor& valor,
                          std::string_view descricao, bool parseTexto) {
  return AdicionarCampo(tipo, id, tag, min, max, occ, valor, descricao, parseTexto);
}

void TNFeXmlWriter::Alerta(std::string_view id, std::string_view tag, std::string_view descricao,
                           std::string_view msg) {
  AdicionarAlerta(id, tag, descricao, msg);
}

void TNFeXmlWriter::AppendAll(Node& parent, const std::vector<Node>& nodes) {
  for (const Node& n : nodes) parent.appendChild(n);
}

// Only reports the excess; callers still write the entries beyond the maximum.
void TNFeXmlWriter::AlertaOcorrencias(std::string_view id, std::string_view tag,
                                      std::string_view descricao, int maximo) {
  Alerta(id, tag, descricao,
         "Número de ocorrências maior que o máximo permitido - Máximo " + std::to_string(maximo));
}

// Both the entity and the operation type must be set; one alone does not count.
bool TNFeXmlWriter::CompraGovernamental() const {
  return NFe.Ide.gCompraGov.tpEnteGov != tcgNenhum && NFe.Ide.gCompraGov.tpOperGov != togNenhum;
}

bool TNFeXmlWriter::GerarXml() {
  // Results of an earlier run on the same writer must not leak into this one.
  FpGerarGrupoIBSCBSTot = false;
  FpGerarGrupoISTot = false;
  ListaDeAlertas().clear();

  TIde& ide = NFe.Ide;
  // The CNPJ of Avulsa, when filled, takes the issuer's place in the access key.
  std::string documento = Blank(NFe.Avulsa.CNPJ) ? NFe.Emit.CNPJCPF : NFe.Avulsa.CNPJ;
  // The leading "0" keeps std::stoi from throwing on an empty text: "" gives 0 and "1" gives "01",
  // that is 1.
  int tpEmis = std::stoi("0" + dfe::TipoEmissaoToStr(ide.tpEmis));
  FpChaveNFe = dfe::GerarChaveAcesso(ide.cUF, ide.dEmi, documento, ide.serie, ide.nNF, tpEmis,
                                     ide.cNF, ide.modelo);
  NFe.infNFe.ID = "NFe" + FpChaveNFe;
  ide.cDV = dfe::ExtrairDigitoChaveAcesso(FpChaveNFe);
  // Stored before the comparison below, so the copies made there start from the code this key
  // already holds.
  ide.cNF = dfe::ExtrairCodigoChaveAcesso(FpChaveNFe);

  // Must follow the clearing of the alerts, or its alert A01 would be lost.
  const bool assinaturaLida = ManterAssinaturaLida();

  Document().clear();
  Node nfe = CriarElemento("NFe", kNamespaceNFe);
  const bool distribuicao = !NFe.procNFe.nProt.empty() && assinaturaLida;
  // Node is a handle: without a protocol, root and nfe are the same element; with one, nfe becomes
  // a child of nfeProc and what is appended to it later still lands inside.
  Node root = nfe;
  if (distribuicao) {
    root = CriarElemento("nfeProc", kNamespaceNFe);
    root.setAttribute("versao", VersaoTexto(NFe.infNFe.Versao));
  }
  Document().setRoot(root);
  if (distribuicao) root.appendChild(nfe);

  nfe.appendChild(GerarGrupoInfNFe());

  if (!NFe.infNFeSupl.qrCode.empty()) {
    std::string qr = NFe.infNFeSupl.qrCode;
    // Version-2 codes carry "?p=" and go as plain text; older ones as CDATA.
    if (qr.find("?p=") == std::string::npos) qr = "<![CDATA[" + qr + "]]>";
    Node supl = nfe.addChild("infNFeSupl");
    supl.appendChild(Campo(dfe::tcStr, "ZX02", "qrCode", 60, 1000, 1, qr,
                           "Texto com o QR-Code impresso no DANFE NFC-e.", false));
    if (Desde(4.00))
      supl.appendChild(Campo(dfe::tcStr, "ZX03", "urlChave", 21, 85, 1, NFe.infNFeSupl.urlChave,
                             "URL de consulta por chave de acesso a ser impressa no DANFE NFC-e", false));
  }

  const TSignature& s = NFe.signature;
  const auto opcao = Opcoes().GerarTagAssinatura;
  bool todos = !s.DigestValue.empty() && !s.SignatureValue.empty() && !s.X509Certificate.empty();
  bool nenhum = s.DigestValue.empty() && s.SignatureValue.empty() && s.X509Certificate.empty();
  if (assinaturaLida && (opcao == dfe::taSempre || (opcao == dfe::taSomenteSeAssinada && todos) ||
                         (opcao == dfe::taSomenteParaNaoAssinada && nenhum))) {
    // Digits drops the "NFe" prefix of the ID, so it is put back here and the reference matches
    // the Id attribute of infNFe.
    NFe.signature.URI = "#NFe" + Digits(NFe.infNFe.ID);
    nfe.appendChild(GerarSignature(NFe.signature));
  }

  // Comes last so that protNFe follows NFe inside nfeProc.
  if (distribuicao) root.appendChild(GerarGrupoProtNFe());
  return false;
}

// The order of the calls is the order of the elements in the XML. Optional group routines return
// an empty Node when they have nothing to write, which is why many are appended without a test.
Node TNFeXmlWriter::GerarGrupoInfNFe() {
  Node inf = CriarElemento("infNFe");
  inf.setAttribute("Id", NFe.infNFe.ID);
  inf.setAttribute("versao", VersaoTexto(NFe.infNFe.Versao));
  inf.appendChild(GerarGrupoIde());
  inf.appendChild(GerarGrupoEmit());
  if (!Blank(NFe.Avulsa.CNPJ)) inf.appendChild(GerarGrupoAvulsa());
  const TDest& d = NFe.Dest;
  // For model 65 the recipient appears only when identified by a document or located abroad; other
  // models get the group even when it is blank.
  if (!d.CNPJCPF.empty() || !d.idEstrangeiro.empty() || d.EnderDest.UF == "EX" || NFe.Ide.modelo != 65)
    inf.appendChild(GerarGrupoDest());
  if (!Blank(NFe.Retirada.xLgr)) inf.appendChild(GerarGrupoRetirada());
  if (!Blank(NFe.Entrega.xLgr)) inf.appendChild(GerarGrupoEntrega());
  AppendAll(inf, GerarGrupoAutXML());
  AppendAll(inf, GerarGrupoDet());
  inf.appendChild(GerarGrupoTotal());
  inf.appendChild(GerarGrupoTransp());
  inf.appendChild(GerarGrupoCobr());
  // In version 3.10, for example, model 65 gets its payments and model 55 does not.
  if (Desde(4.00) || (Desde(3.00) && NFe.Ide.modelo != 55)) AppendAll(inf, GerarGrupoPag());
  inf.appendChild(GerarGrupoInfIntermed());
  inf.appendChild(GerarGrupoInfAdic());
  inf.appendChild(GerarGrupoExporta());
  inf.appendChild(GerarGrupoCompra());
  inf.appendChild(GerarGrupoCana());
  if (Desde(4.00)) inf.appendChild(GerarGrupoInfRespTec());
  inf.appendChild(GerarGrupoAgropecuario());
  return inf;
}

}  // namespace fiscal::nfe
