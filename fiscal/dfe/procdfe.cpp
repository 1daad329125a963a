#include "procdfe.h"

#include "exceptions.h"
#include "fusohorario.h"
#include "leitor.h"
#include "pcnconversao.h"

#include <platform/util/text.h>
#include <platform/xml/document.h>

#include <cctype>
#include <filesystem>

namespace fiscal::dfe {

namespace {

constexpr const char* kArquivoNaoEncontrado = "Arquivo não encontrado";
constexpr const char* kNenhumValor = "Nenhum valor informado";

std::string Elemento(std::string_view tag, std::string_view conteudo) {
  return "<" + std::string(tag) + ">" + std::string(conteudo) + "</" + std::string(tag) + ">";
}

// Start tag, the text up to the next end tag, end tag: an element missing
// from the source is written empty.
std::string Copiar(std::string_view fonte, std::string_view tag) {
  const std::string t(tag);
  return Elemento(tag, TextoEntre(fonte, "<" + t + ">", "</" + t + ">"));
}

std::string CarregarExistente(const std::string& caminho) {
  std::error_code ec;
  if (caminho.empty() || !std::filesystem::is_regular_file(caminho, ec))
    throw EOrviException(kArquivoNaoEncontrado);
  return CarregarTextoArquivo(caminho);
}

}  // namespace

TProcDFe::TProcDFe(std::string aVersao, std::string aNameSpace, std::string aTagGrupo,
                   std::string aTagDFe)
    : FpVersao(std::move(aVersao)),
      FpNameSpace(std::move(aNameSpace)),
      FptagGrupo(std::move(aTagGrupo)),
      FptagDFe(std::move(aTagDFe)) {}

void TProcDFe::Assign(const TProcDFe& s) {
  PathDFe = s.PathDFe;
  PathRetConsReciDFe = s.PathRetConsReciDFe;
  PathRetConsSitDFe = s.PathRetConsSitDFe;
  Id = s.Id;
  tpAmb = s.tpAmb;
  verAplic = s.verAplic;
  chDFe = s.chDFe;
  dhRecbto = s.dhRecbto;
  nProt = s.nProt;
  digVal = s.digVal;
  cStat = s.cStat;
  xMotivo = s.xMotivo;
  cMsg = s.cMsg;
  xMsg = s.xMsg;
  XML_DFe = s.XML_DFe;
  XML_prot = s.XML_prot;
}

std::string TProcDFe::ProtocoloDoRecibo(const std::string& texto) {
  try {
    platform::xml::Document doc = platform::xml::Document::parse(texto);
    platform::xml::Node prot = doc.root().findFirst("prot" + FptagDFe);
    if (prot.isNull()) return {};
    platform::xml::Node inf = prot.child("infProt");
    if (platform::util::Trim(inf.child("ch" + FptagDFe).text()) == chDFe)
      nProt = platform::util::Trim(inf.child("nProt").text());
    if (nProt.empty()) throw EOrviException(kNenhumValor);
    std::string xml = prot.toString();
    return platform::util::StringReplace(xml, "<infProt>", "<infProt Id=\"ID" + nProt + "\">",
                                         platform::util::rfReplaceAll);
  } catch (const platform::xml::XmlError&) {
    return {};
  }
}

std::string TextoEntre(std::string_view texto, std::string_view inicio, std::string_view fim) {
  std::size_t a = texto.find(inicio);
  if (a == std::string_view::npos) return {};
  a += inicio.size();
  std::size_t b = texto.find(fim, a);
  if (b == std::string_view::npos) return {};
  return std::string(texto.substr(a, b - a));
}

std::string MontarProtocoloSituacao(std::string_view texto, std::string_view tagDFe,
                                    std::string_view versao) {
  const std::string cStatTexto = platform::util::Trim(TextoEntre(texto, "<cStat>", "</cStat>"));
  const bool cancelado = cStatTexto == "101" || cStatTexto == "151" || cStatTexto == "155";
  const std::string parte = cancelado ? TextoEntre(texto, "<infCanc", "</infCanc>") : TextoEntre(texto, "<infProt", "</infProt>");
  const std::string tag(tagDFe), ch = "ch" + tag;
  return "<prot" + tag + " versao=\"" + std::string(versao) + "\"><infProt Id=\"ID" +
         TextoEntre(parte, "<nProt>", "</nProt>") + "\">" + Copiar(texto, "tpAmb") + Copiar(texto, "verAplic") +
         Copiar(texto, ch) + Copiar(parte, "dhRecbto") + Copiar(parte, "nProt") + Copiar(texto, "digVal") +
         Copiar(texto, "cStat") + Copiar(texto, "xMotivo") + Copiar(texto, "cMsg") + Copiar(texto, "xMsg") +
         "</infProt></prot" + tag + ">";
}

std::string MontarProtocolo(std::string_view tagDFe, std::string_view versao, std::string_view id,
                            const TCamposProtocolo& c) {
  using platform::xml::escapeAttribute;
  using platform::xml::escapeText;
  const std::string tag(tagDFe);
  return "<prot" + tag + " versao=\"" + escapeAttribute(versao) + "\"><infProt Id=\"" + escapeAttribute(id) +
         "\">" + Elemento("tpAmb", TipoAmbienteToStr(c.tpAmb)) + Elemento("verAplic", escapeText(c.verAplic)) +
         Elemento("ch" + tag, escapeText(c.chave)) + Elemento("dhRecbto", escapeText(c.dhRecbto)) +
         Elemento("nProt", escapeText(c.nProt)) + Elemento("digVal", escapeText(c.digVal)) +
         Elemento("cStat", std::to_string(c.cStat)) + Elemento("xMotivo", escapeText(c.xMotivo)) +
         Elemento("cMsg", std::to_string(c.cMsg)) + Elemento("xMsg", escapeText(c.xMsg)) + "</infProt></prot" +
         tag + ">";
}

int UFDoProtocolo(std::string_view verAplic, std::string_view chave) {
  if (verAplic.substr(0, 2) == "SV") {
    if (chave.size() < 2 || !std::isdigit(static_cast<unsigned char>(chave[0])) ||
        !std::isdigit(static_cast<unsigned char>(chave[1])))
      return 0;
    return (chave[0] - '0') * 10 + (chave[1] - '0');
  }
  return UFToCodigoUF(verAplic.substr(0, 2));
}

std::string TProcDFe::ProtocoloDosCampos() const {
  TCamposProtocolo c;
  c.tpAmb = tpAmb;
  c.verAplic = verAplic;
  c.chave = chDFe;
  c.dhRecbto = DataHoraComFuso(dhRecbto, UFDoProtocolo(verAplic, chDFe));
  c.nProt = nProt;
  c.digVal = digVal;
  c.cStat = cStat;
  c.xMotivo = xMotivo;
  c.cMsg = cMsg;
  c.xMsg = xMsg;
  return MontarProtocolo(FptagDFe, FpVersao, "ID" + nProt, c);
}

void TProcDFe::MontarDosArquivos() {
  nProt = platform::util::OnlyNumbers(nProt);
  const std::string documento = CarregarExistente(PathDFe);
  chDFe = TextoEntre(documento, "Id=\"" + FptagDFe, "\"");
  if (platform::util::Trim(chDFe).empty())
    throw EOrviException("Numero da chave da DFe: " + std::string(kNenhumValor));

  std::string protocolo;
  if (!PathRetConsReciDFe.empty())
    protocolo = ProtocoloDoRecibo(CarregarExistente(PathRetConsReciDFe));
  else if (!PathRetConsSitDFe.empty())
    protocolo = MontarProtocoloSituacao(CarregarExistente(PathRetConsSitDFe), FptagDFe, FpVersao);
  else
    protocolo = ProtocoloDosCampos();
  XML_DFe = documento;
  XML_prot = protocolo;
}

std::string TProcDFe::GerarXML() {
  if (XML_DFe.empty() && XML_prot.empty()) MontarDosArquivos();
  if (XML_DFe.empty() || XML_prot.empty()) return {};
  const std::string inicio = "<" + FptagDFe + " xmlns";
  const std::string fim = "</" + FptagDFe + ">";
  std::size_t a = XML_DFe.find(inicio);
  if (a == std::string::npos) return {};
  std::size_t b = XML_DFe.find(fim, a);
  if (b == std::string::npos) return {};
  return "<" + FptagGrupo + " " + FpNameSpace + " versao=\"" + FpVersao + "\">" +
         XML_DFe.substr(a, b + fim.size() - a) + XML_prot + "</" + FptagGrupo + ">";
}

}  // namespace fiscal::dfe
