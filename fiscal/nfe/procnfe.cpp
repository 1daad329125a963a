/*
 * Joins an NF-e and its protocol into one nfeProc document. GerarXML is the entry point: it works
 * on the texts in XML_NFe and XML_prot and, when both are empty, first has ColetarDosArquivos fill
 * them from files or from the object's own protocol fields. Problems travel through the
 * generator's alert list, which GerarXML clears at the start and reads again before building.
 */
#include "procnfe.h"

#include "nfexmlwriter.h"

#include <fiscal/dfe/fusohorario.h>
#include <fiscal/dfe/leitor.h>
#include <fiscal/dfe/procdfe.h>
#include <platform/util/text.h>

#include <charconv>
#include <filesystem>

namespace fiscal::nfe {

namespace {

constexpr const char* kArquivoNaoEncontrado = "Arquivo não encontrado";
constexpr const char* kNenhumValor = "Nenhum valor informado";

bool Existe(const std::string& caminho) {
  // The error_code overload keeps a failing lookup from throwing; it counts as not found, as does
  // a directory.
  std::error_code ec;
  return !caminho.empty() && std::filesystem::is_regular_file(caminho, ec);
}

// The layout version as a number ("10.00" is above "3.10"); 0 when not one.
double VersaoNumero(std::string_view v) {
  // Trimmed first because from_chars does not skip leading spaces. It also ignores the locale, so
  // the point is read as the decimal mark even where a comma is usual.
  std::string t = platform::util::Trim(v);
  double d = 0;
  auto [p, ec] = std::from_chars(t.data(), t.data() + t.size(), d);
  return ec == std::errc() ? d : 0;
}

}  // namespace

void TProcNFe::ColetarDosArquivos() {
  dfe::TGerador& g = Gerador();
  bool lido = false;
  std::string protocolo;

  std::string nfe;
  if (Existe(PathNFe)) nfe = dfe::CarregarTextoArquivo(PathNFe);
  else g.wAlerta("XR04", "NFE", "NFE", kArquivoNaoEncontrado);

  // Replaces any key set beforehand. The NFe prefix is part of the search text, so chNFe holds the
  // key without it.
  chNFe = dfe::TextoEntre(nfe, "Id=\"NFe", "\"");
  if (platform::util::Trim(chNFe).empty()) g.wAlerta("XR01", "ID/NFE", "Numero da chave da NFe", kNenhumValor);

  // With no reply file named, the protocol is built further down from the object's own fields,
  // provided a key or a protocol number is at hand.
  if (PathRetConsReciNFe.empty() && PathRetConsSitNFe.empty()) {
    if (!chNFe.empty() || !nProt.empty()) lido = true;
    else g.wAlerta("XR06", "RECIBO/SITUAÇÃO", "RECIBO/SITUAÇÃO", kArquivoNaoEncontrado);
  }

  if (!PathRetConsReciNFe.empty() && PathRetConsSitNFe.empty()) {
    if (!Existe(PathRetConsReciNFe)) {
      g.wAlerta("XR06", "PROTOCOLO", "PROTOCOLO", kArquivoNaoEncontrado);
    } else {
      dfe::TLeitor leitor;
      leitor.CarregarArquivo(PathRetConsReciNFe);
      // Occurrences are counted from 1, and an empty extract marks the end of the list.
      for (int i = 1;; ++i) {
        std::string prot = leitor.rExtrai(1, "protNFe", "", i);
        if (prot.empty()) break;
        const std::string ch = leitor.rCampo(dfe::tcStr, "chNFe").ToText();
        const std::string np = leitor.rCampo(dfe::tcStr, "nProt").ToText();
        if (ch == chNFe) nProt = np;
        if (!platform::util::Trim(nProt).empty()) {
          // Adds the identifier only when the reply lacks one: for protocol 123, infProt gains
          // Id="ID123".
          if (prot.find("infProt Id") == std::string::npos)
            prot = platform::util::StringReplace(prot, "<infProt>", "<infProt Id=\"ID" + np + "\">",
                                                 platform::util::rfReplaceAll);
          protocolo = prot;
          // Entries passed over earlier in this loop each left an alert, which would make GerarXML
          // report failure.
          g.ListaDeAlertas.clear();
          break;
        }
        g.wAlerta("XR01", "PROTOCOLO/NFe", "Numero do protocolo", kNenhumValor);
      }
    }
  }

  if (PathRetConsReciNFe.empty() && !PathRetConsSitNFe.empty()) {
    if (!Existe(PathRetConsSitNFe))
      g.wAlerta("XR06", "SITUAÇÃO", "SITUAÇÃO", kArquivoNaoEncontrado);
    else
      protocolo = dfe::MontarProtocoloSituacao(dfe::CarregarTextoArquivo(PathRetConsSitNFe), "NFe", Versao);
  }

  if (lido) {
    dfe::TCamposProtocolo c;
    c.tpAmb = tpAmb;
    c.verAplic = verAplic;
    c.chave = chNFe;
    // In this format nn stands for minutes, since mm is the month.
    c.dhRecbto = platform::sys::FormatDateTime("yyyy-mm-dd\"T\"hh:nn:ss", dhRecbto);
    // Layouts from 3.10 carry the UTC offset in the timestamp. The small margin keeps rounding
    // from pushing 3.10 below the limit.
    if (VersaoNumero(Versao) >= 3.10 - 1e-9)
      c.dhRecbto += dfe::FormatarOffset(dfe::OffsetConfiguradoMinutos(dfe::UFDoProtocolo(verAplic, chNFe), dhRecbto));
    c.nProt = nProt;
    c.digVal = digVal;
    c.cStat = cStat;
    c.xMotivo = xMotivo;
    c.cMsg = cMsg;
    c.xMsg = xMsg;
    // The prefix is added only if missing: "123" becomes "ID123", while "ID123" stays as it is.
    protocolo = dfe::MontarProtocolo("NFe", Versao, nProt.find("ID") != std::string::npos ? nProt : "ID" + nProt, c);
  }
  XML_NFe = nfe;
  XML_prot = protocolo;
}

bool TProcNFe::GerarXML() {
  dfe::TGerador& g = Gerador();
  g.ListaDeAlertas.clear();
  if (XML_NFe.empty() && XML_prot.empty()) ColetarDosArquivos();
  // An alert ends the call with false before ArquivoFormatoXML is cleared, so earlier output
  // survives.
  if (!g.ListaDeAlertas.empty() || XML_NFe.empty() || XML_prot.empty()) return g.ListaDeAlertas.empty();

  std::size_t a = XML_NFe.find("<NFe xmlns");
  std::size_t b = a == std::string::npos ? a : XML_NFe.find("</NFe>", a);
  // The 6 is the length of the closing NFe tag: with a = 38 and b = 5000, 4968 characters are
  // taken. Cutting from the NFe element drops any XML declaration before it, which may appear only
  // at the start of a document.
  const std::string nfe = b == std::string::npos ? std::string() : XML_NFe.substr(a, b + 6 - a);
  g.ArquivoFormatoXML.clear();
  g.wTexto("<?xml version=\"1.0\" encoding=\"UTF-8\"?>");
  g.wGrupo("nfeProc versao=\"" + Versao + "\" xmlns=\"" + kNamespaceNFe + "\"");
  g.wTexto(nfe);
  g.wTexto(XML_prot);
  g.wGrupo("/nfeProc");
  return true;
}

}  // namespace fiscal::nfe
