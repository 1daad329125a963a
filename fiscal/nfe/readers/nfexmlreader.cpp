// Frame of the NF-e reader: root, protocol, infNFe and the groups beside it.
#include "nfexmlreader.h"

#include "campos.h"

#include <fiscal/dfe/exceptions.h>
#include <fiscal/dfe/pcnconversao.h>
#include <fiscal/dfe/xmlbase.h>
#include <platform/util/text.h>

#include <algorithm>
#include <charconv>
#include <memory>

namespace fiscal::nfe {

using namespace detail;
using dfe::EOrviException;

namespace {

// Turns the versao attribute into a number, taking comma or point as separator: "4,00" becomes
// "4.00" and then 4.0. The whole trimmed text has to be consumed, so "4.00a" raises, as do empty
// text, an exponent form and values outside 0 up to but not including 100. Writing the range test
// as a negated "and" also rejects NaN, for which both comparisons are false.
double VersaoNumero(std::string text) {
  text = platform::util::Trim(text);
  std::replace(text.begin(), text.end(), ',', '.');
  // from_chars does not follow the process locale, which a Qt program sets.
  double v = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v, std::chars_format::fixed);
  if (text.empty() || ec != std::errc() || end != text.data() + text.size() || !(v >= 0 && v < 100))
    throw EOrviException("'" + text + "' is not a valid floating point value");
  return v;
}

}  // namespace

// True when the document's layout is at least versao. The small tolerance absorbs binary rounding
// of decimal versions. With Versao 3.1, Desde(3.0) holds and Desde(4.0) does not. It reads
// infNFe.Versao, so LerXml has to store that before any group reader runs.
bool TNFeXmlReader::Desde(double versao) const { return NFe->infNFe.Versao >= versao - 1e-9; }
bool TNFeXmlReader::Antes(double versao) const { return !Desde(versao); }

// The null, empty and size checks come before anything in the model is touched, so a refusal there
// leaves an earlier XMLOriginal and Lido in place.
bool TNFeXmlReader::LerXml() {
  if (NFe == nullptr) throw EOrviException("Destino não informado, informe a classe [TNFe] de destino.");
  if (Arquivo.empty()) throw EOrviException("Arquivo xml da Nfe não carregado.");
  if (Arquivo.size() > kTamanhoMaximoXmlNFe)
    throw EOrviException("Arquivo xml da NF-e maior que o permitido (" +
                         std::to_string(kTamanhoMaximoXmlNFe / (1024 * 1024)) + " MB).");
  // Both are dropped before parsing, so a read that fails halfway cannot leave an old text or
  // snapshot beside partly new data.
  NFe->XMLOriginal.clear();
  NFe->Lido.reset();
  Parse();
  Node root = FDocument.root();
  Node nfe = root;
  if (root.localName() == "nfeProc" || root.localName() == "procNFe") {
    // The protocol is read before the note is looked for, so a processed document without an NFe
    // child still delivers its protocol. That case returns true with Lido and XMLOriginal left
    // empty.
    LerProtNFe(root.child("protNFe"));
    nfe = root.child("NFe");
    if (nfe.isNull()) return true;
  }
  Node infNFe = nfe.child("infNFe");
  // A root of some other name also ends here, since it is treated as the NFe element and has no
  // infNFe child.
  if (infNFe.isNull()) throw EOrviException("Arquivo xml incorreto.");
  if (!infNFe.hasAttribute("Id")) throw EOrviException("Não encontrei o atributo: Id");
  NFe->infNFe.ID = infNFe.attributeOr("Id");
  if (!infNFe.hasAttribute("versao")) throw EOrviException("Não encontrei o atributo: versao");
  NFe->infNFe.Versao = VersaoNumero(infNFe.attributeOr("versao"));
  // Counted before LerInfNFe so that no item is built for an oversized note; exactly 990 items
  // pass.
  if (infNFe.childrenNamed("det").size() > kMaximoItensNFe)
    throw EOrviException("A NF-e tem mais de " + std::to_string(kMaximoItensNFe) +
                         " itens, o máximo que o leiaute permite.");
  LerInfNFe(infNFe);
  LerInfNFeSupl(nfe.child("infNFeSupl"));
  LerInfPAA(nfe.child("infPAA"));
  dfe::LerSignature(nfe.child("Signature"), NFe->signature);
  // The writer compares against this copy to tell whether the text still holds.
  NFe->Lido = std::make_shared<const TNFe>(*NFe);
  // Stored after the snapshot, so the copy in Lido has an empty XMLOriginal and does not hold the
  // text a second time.
  NFe->XMLOriginal = Arquivo;
  return true;
}

// Hands each child group to its reader, null when absent; the readers decide what absence means.
// autXML and det append one entry per element, so reading twice into the same model adds to the
// lists. LerCobrPag receives infNFe itself rather than one child group.
void TNFeXmlReader::LerInfNFe(const Node& infNFe) {
  LerIde(infNFe.child("ide"));
  LerEmit(infNFe.child("emit"));
  LerAvulsa(infNFe.child("avulsa"));
  LerDest(infNFe.child("dest"));
  LerLocal(infNFe.child("retirada"), NFe->Retirada);
  LerLocal(infNFe.child("entrega"), NFe->Entrega);
  for (const Node& a : infNFe.childrenNamed("autXML")) LerAutXML(a);
  for (const Node& d : infNFe.childrenNamed("det")) LerDet(d);
  LerTotal(infNFe.child("total"));
  LerTransp(infNFe.child("transp"));
  LerCobrPag(infNFe);
  LerInfIntermed(infNFe.child("infIntermed"));
  LerInfAdic(infNFe.child("infAdic"));
  LerExporta(infNFe.child("exporta"));
  LerCompra(infNFe.child("compra"));
  LerCana(infNFe.child("cana"));
  LerInfRespTec(infNFe.child("infRespTec"));
  LerAgropecuario(infNFe.child("agropecuario"));
}

// A missing protNFe arrives as a null node, whose infProt child is null too, so the existing
// protocol values stay.
void TNFeXmlReader::LerProtNFe(const Node& protNFe) {
  Node g = protNFe.child("infProt");
  if (g.isNull()) return;
  TProcNFe& p = NFe->procNFe;
  p.Id = g.attributeOr("Id");
  p.tpAmb = Tabela(dfe::StrToTipoAmbiente, g, "tpAmb");
  p.verAplic = Texto(g, "verAplic");
  p.chNFe = Texto(g, "chNFe");
  p.dhRecbto = DataHora(g, "dhRecbto");
  // The same text is parsed a second time for its offset, because the TDateTime stored in dhRecbto
  // has no place for it.
  p.dhRecbtoOffset = Offset(g, "dhRecbto");
  p.nProt = Texto(g, "nProt");
  p.digVal = Texto(g, "digVal");
  p.cStat = Inteiro(g, "cStat");
  p.xMotivo = Texto(g, "xMotivo");
  p.cMsg = Inteiro(g, "cMsg");
  p.xMsg = Texto(g, "xMsg");
}

void TNFeXmlReader::LerAgropecuario(const Node& g) {
  if (g.isNull()) return;
  for (const Node& d : g.childrenNamed("defensivo")) {
    auto& item = NFe->agropecuario.defensivo.New();
    item.nReceituario = Texto(d, "nReceituario");
    item.CPFRespTec = Texto(d, "CPFRespTec");
  }
  Node guia = g.child("guiaTransito");
  if (guia.isNull()) return;
  TguiaTransito& t = NFe->agropecuario.guiaTransito;
  t.UFGuia = Texto(guia, "UFGuia");
  t.serieGuia = Texto(guia, "serieGuia");
  t.tpGuia = StrTotpGuia(Texto(guia, "tpGuia"));
  // Passing through an integer normalises the number: "00123" becomes "123", and an absent nGuia
  // becomes "0" rather than empty text.
  t.nGuia = std::to_string(Inteiro(guia, "nGuia"));
}

void TNFeXmlReader::LerInfNFeSupl(const Node& g) {
  if (g.isNull()) return;
  std::string qr = Texto(g, "qrCode");
  // Strips CDATA markers that are still literal characters in the text. Each marker is searched
  // for separately and its first occurrence erased; a text without them is unchanged.
  for (const char* marker : {"<![CDATA[", "]]>"}) {
    std::size_t p = qr.find(marker);
    if (p != std::string::npos) qr.erase(p, std::string_view(marker).size());
  }
  NFe->infNFeSupl.qrCode = qr;
  NFe->infNFeSupl.urlChave = Texto(g, "urlChave");
}

// Each missing level ends the read but keeps what was already stored: without PAASignature just
// CNPJPAA is written, and without RSAKeyValue the SignatureValue is kept as well.
void TNFeXmlReader::LerInfPAA(const Node& g) {
  if (g.isNull()) return;
  NFe->infPAA.CNPJPAA = Texto(g, "CNPJPAA");
  Node sig = g.child("PAASignature");
  if (sig.isNull()) return;
  NFe->infPAA.SignatureValue = Texto(sig, "SignatureValue");
  Node rsa = sig.child("RSAKeyValue");
  if (rsa.isNull()) return;
  NFe->infPAA.Modulus = Texto(rsa, "Modulus");
  NFe->infPAA.Exponent = Texto(rsa, "Exponent");
}

}  // namespace fiscal::nfe
