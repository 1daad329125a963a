// Country codes, hashCSRT, signature-template and text XML helpers, and the
// municipality list of the DF-e utilities.
#include "dfeutil.h"

#include "exceptions.h"

#include <platform/cert/crypto.h>
#include <platform/sys/encoding.h>
#include <fiscal/lookups/ibge.h>

#include <platform/sys/paths.h>
#include <platform/util/text.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <mutex>
#include <unordered_map>
#include <vector>

namespace fiscal::dfe {

namespace {

// Codes are held as plain ints, so 132 stands for the text "0132"; writing it here as 0132 would
// make it an octal literal, 90. The list is not sorted, which is why ValidarCodigoPais scans it
// from the start.
constexpr int kPaises[] = {
    9946, 132, 7560, 175, 230, 370, 400, 418, 434, 477, 531, 590, 639, 647, 655, 698, 728, 736,
    779, 809, 9950, 817, 833, 850, 876, 884, 2291, 906, 973, 990, 981, 1015, 1058, 1082, 1112,
    310, 1155, 1198, 1279, 1457, 1414, 1490, 1511, 1546, 1376, 1538, 7889, 1589, 1600, 1635,
    5118, 7412, 1651, 1694, 1732, 1775, 8885, 1830, 1872, 1902, 1937, 1961, 1988, 1953, 1996,
    2003, 2321, 7838, 2356, 2402, 6874, 2445, 2399, 2437, 2470, 2461, 2453, 2496, 2518, 7544,
    2534, 2550, 2593, 8702, 2674, 2712, 1619, 2755, 2810, 2852, 2895, 2917, 2933, 2976, 3018,
    3050, 3093, 3131, 3174, 1504, 3379, 3255, 3298, 3344, 3310, 3417, 3450, 3514, 3557, 3573,
    3611, 3654, 3727, 3697, 3751, 3794, 3832, 3867, 3913, 3999, 1508, 3964, 4030, 4111, 4200,
    4235, 4260, 4278, 4316, 4340, 4383, 4405, 4421, 4456, 4472, 4499, 4502, 4525, 4553, 4588,
    4618, 4642, 4677, 3595, 4723, 4740, 4766, 4774, 4855, 4880, 4885, 4936, 930, 4995, 4901,
    5053, 4944, 4952, 4979, 4985, 5010, 5070, 5088, 5177, 5215, 5258, 5282, 5312, 5355, 5380,
    5428, 5487, 5568, 9970, 5665, 5738, 5754, 5780, 5800, 5452, 5762, 5860, 5894, 5932, 5991,
    6033, 6114, 6076, 9903, 6238, 6254, 6289, 6408, 6475, 6602, 6700, 6750, 6769, 6858, 6781,
    6777, 6904, 6912, 6971, 7102, 7153, 6955, 6980, 6998, 699, 7005, 7200, 7056, 7285, 7358,
    7370, 7315, 7447, 7480, 7501, 7595, 7600, 7641, 7676, 7706, 7722, 7765, 7803, 7919, 7820,
    7951, 8001, 8109, 8052, 8150, 8206, 8230, 8249, 8273, 8281, 8311, 8338, 8451, 8478, 5517,
    8486, 8508, 8583, 8630, 8664, 8737, 8907, 6653, 8958};

}  // namespace

// Returns 1 for a listed code, 0 for an unlisted one whose check digit fits, and -1 otherwise. For
// 1236 the sum is 1*4 + 2*3 + 3*2 = 16, 16 % 11 = 5 and 11 - 5 = 6, the last digit, so the result
// is 0. A negative code is handled as 0000, which also gives 0.
int ValidarCodigoPais(int codigo) {
  char buf[16];
  // Padding to at least four characters keeps size() - 4 from wrapping below zero, and replacing
  // negatives keeps a minus sign out of the digit arithmetic.
  std::snprintf(buf, sizeof buf, "%04d", codigo < 0 ? 0 : codigo);
  std::string text(buf);
  text = text.substr(text.size() - 4);
  int four = std::stoi(text);
  // The list has to be asked before the check digit: 1504 is listed, yet its computed digit is 3
  // and not 4, so the arithmetic alone would refuse it.
  if (std::find(std::begin(kPaises), std::end(kPaises), four) != std::end(kPaises)) return 1;
  int sum = (text[0] - '0') * 4 + (text[1] - '0') * 3 + (text[2] - '0') * 2;
  int r = sum % 11;
  // Remainders 0 and 1 would give 11 and 10, which do not fit in one digit, so both become 0.
  int digit = r < 2 ? 0 : 11 - r;
  return digit == text[3] - '0' ? 0 : -1;
}

// The CSRT comes first and the key second; the other order gives another hash. The joined text is
// turned into CP1252 before hashing, so an accented character counts as one byte and not as its
// UTF-8 pair.
std::string CalcularHashCSRT(std::string_view csrt, std::string_view chave) {
  std::string data = platform::sys::Utf8ToCp1252(std::string(csrt) + std::string(chave));
  return platform::cert::digestBase64(data, platform::cert::HashAlgorithm::Sha1);
}

bool XmlEstaAssinado(std::string_view xml) {
  // "<signature" in any case, found in place (no lower-cased copy of the whole message).
  constexpr std::string_view alvo = "<signature";
  // The length test keeps xml[p + i] inside the text, since fewer characters than the target
  // cannot match.
  for (std::size_t p = xml.find('<'); p != std::string_view::npos && xml.size() - p >= alvo.size();
       p = xml.find('<', p + 1)) {
    // Starts at 1 because find already matched the '<'. Only the XML side is lower-cased, so the
    // target must stay in lower case.
    std::size_t i = 1;
    while (i < alvo.size() && std::tolower(static_cast<unsigned char>(xml[p + i])) == alvo[i]) ++i;
    if (i == alvo.size()) return true;
  }
  return false;
}

// Gives the quoted value of the attribute ("Id" when none is named), or an empty string when the
// tag or the attribute is absent; a missing quote raises instead. For tag infNFe, the text <infNFe
// Id="NFe35"> yields NFe35, without the '#' that MontarSignatureVazia adds.
std::string ExtrairURI(std::string_view xml, std::string_view tag, std::string_view atributo) {
  std::string attr = atributo.empty() ? std::string("Id") : std::string(atributo);
  std::size_t start = 0;
  if (!tag.empty()) {
    start = xml.find("<" + std::string(tag));
    if (start == std::string_view::npos) return {};
  }
  std::size_t p = xml.find(attr + "=", start);
  if (p == std::string_view::npos) return {};
  std::size_t q1 = xml.find('"', p);
  if (q1 == std::string_view::npos) throw EOrviDFeException("Não encontrei inicio do URI: aspas inicial");
  std::size_t q2 = xml.find('"', q1 + 1);
  if (q2 == std::string_view::npos) throw EOrviDFeException("Não encontrei inicio do URI: aspas final");
  return std::string(xml.substr(q1 + 1, q2 - q1 - 1));
}

// Builds the signature with empty digest, signature value and certificate elements. The two Attr
// parameters are pasted right behind an attribute or element name, so a non-empty one must bring
// its own leading space.
std::string MontarSignatureVazia(std::string_view uri, bool incluirX509,
                                 std::string_view namespaceAttr, bool c14nExclusiva,
                                 std::string_view idSignatureValueAttr, TDigestDFe digest) {
  const char* c14n = c14nExclusiva ? "http://www.w3.org/2001/10/xml-exc-c14n#"
                                   : "http://www.w3.org/TR/2001/REC-xml-c14n-20010315";
  // SHA-1 is the starting choice; a digest other than Sha256 or Sha512 keeps it. Signature and
  // digest methods change together.
  const char* sigMethod = "http://www.w3.org/2000/09/xmldsig#rsa-sha1";
  const char* digMethod = "http://www.w3.org/2000/09/xmldsig#sha1";
  if (digest == TDigestDFe::Sha256) {
    sigMethod = "http://www.w3.org/2001/04/xmldsig-more#rsa-sha256";
    digMethod = "http://www.w3.org/2001/04/xmlenc#sha256";
  } else if (digest == TDigestDFe::Sha512) {
    sigMethod = "http://www.w3.org/2001/04/xmldsig-more#rsa-sha512";
    digMethod = "http://www.w3.org/2001/04/xmlenc#sha512";
  }
  // In XML Signature an empty URI refers to the whole document, so no '#' may be added then.
  std::string ref = uri.empty() ? std::string() : "#" + std::string(uri);
  std::string s = "<Signature xmlns=\"http://www.w3.org/2000/09/xmldsig#\"" + std::string(namespaceAttr) + ">";
  s += "<SignedInfo><CanonicalizationMethod Algorithm=\"" + std::string(c14n) + "\"/>";
  s += "<SignatureMethod Algorithm=\"" + std::string(sigMethod) + "\"/>";
  s += "<Reference URI=\"" + ref + "\"><Transforms>";
  // This transform leaves the Signature element out of the digest; without it, filling in the
  // values would change the very content that was hashed.
  s += "<Transform Algorithm=\"http://www.w3.org/2000/09/xmldsig#enveloped-signature\"/>";
  s += "<Transform Algorithm=\"" + std::string(c14n) + "\"/></Transforms>";
  s += "<DigestMethod Algorithm=\"" + std::string(digMethod) + "\"/><DigestValue></DigestValue>";
  s += "</Reference></SignedInfo>";
  s += "<SignatureValue" + std::string(idSignatureValueAttr) + "></SignatureValue>";
  s += incluirX509 ? "<KeyInfo><X509Data><X509Certificate></X509Certificate></X509Data></KeyInfo>"
                   : "<KeyInfo></KeyInfo>";
  return s + "</Signature>";
}

// Returns the first element of that exact name, with ns added when its start tag declares no
// namespace. With tag NFe and ns "u", <NFe Id="1">x</NFe> becomes <NFe xmlns="u" Id="1">x</NFe>.
// The result is empty when the element or its closing tag is not found.
std::string ExtrairGrupoComNamespace(std::string_view xml, std::string_view tag,
                                     std::string_view ns) {
  const std::string open = "<" + std::string(tag);
  const std::string close = "</" + std::string(tag) + ">";
  std::string result;
  for (std::size_t p = xml.find(open); p != std::string_view::npos; p = xml.find(open, p + 1)) {
    // Rejects longer names that merely begin with the tag, such as <NFeProc when looking for NFe.
    char next = p + open.size() < xml.size() ? xml[p + open.size()] : '\0';
    if (next != ' ' && next != '>' && next != '/') continue;
    std::size_t gt = xml.find('>', p);
    std::size_t end = xml.find(close, p);
    if (gt == std::string_view::npos || end == std::string_view::npos) break;
    std::string_view startTag = xml.substr(p, gt - p);
    if (startTag.find(" xmlns") != std::string_view::npos) {
      result = std::string(xml.substr(p, end + close.size() - p));
    } else {
      std::string_view content = xml.substr(gt + 1, end - gt - 1);
      result = open + " xmlns=\"" + std::string(ns) + "\"" + std::string(startTag.substr(open.size())) +
               ">" + std::string(content) + close;
    }
    break;
  }
  if (result.empty()) return {};
  // The source's own declaration is put back in front, so the extracted text keeps stating its
  // encoding.
  std::size_t d1 = xml.find("<?"), d2 = xml.find("?>");
  if (d1 != std::string_view::npos && d2 != std::string_view::npos && d2 > d1)
    result = std::string(xml.substr(d1, d2 + 2 - d1)) + result;
  return result;
}

// --- municipalities ---

namespace {

// One shared lookup per cache folder, made on first use and kept until the
// program ends; names are compared without regard to case and accents.
struct IBGECompartilhado {
  // Guards the map, the URL and the lookups themselves, whose Cidades list holds the result of a
  // search.
  std::mutex mutex;
  std::unordered_map<std::string, std::unique_ptr<lookups::TOrviIBGE>> porPasta;
  // Kept for lookups created later; while empty, a new one keeps its own default URL.
  std::string urlBase;
};

IBGECompartilhado& Compartilhado() {
  static IBGECompartilhado c;
  return c;
}

// The caller must already hold the mutex. It is not recursive, so locking it here as well would
// break both callers.
lookups::TOrviIBGE& ObterIBGE(std::string_view pasta) {
  IBGECompartilhado& c = Compartilhado();
  // The trailing delimiter is part of the key, so a folder given with or without it reaches the
  // same lookup.
  const std::string dir = platform::sys::IncludeTrailingPathDelimiter(
      pasta.empty() ? platform::sys::ProgramFolder() : std::string(pasta));
  auto& ibge = c.porPasta[dir];
  if (!ibge) {
    ibge = std::make_unique<lookups::TOrviIBGE>();
    ibge->SetCacheArquivo(dir + "OrviIBGE.txt");
    ibge->SetIgnorarCaixaEAcentos(true);
    if (!c.urlBase.empty()) ibge->URLBase = c.urlBase;
  }
  return *ibge;
}

}  // namespace

void DefinirURLBaseIBGE(const std::string& url) {
  IBGECompartilhado& c = Compartilhado();
  std::lock_guard<std::mutex> lock(c.mutex);
  c.urlBase = url;
  for (auto& [pasta, ibge] : c.porPasta) ibge->URLBase = url;
}

// Returns 0 both when nothing matches and when the lookup fails. The lock lasts until Cidades[0]
// has been read, because another thread's search uses the same object.
int ObterCodigoMunicipio(std::string_view municipio, std::string_view uf, std::string_view pasta) {
  std::lock_guard<std::mutex> lock(Compartilhado().mutex);
  try {
    lookups::TOrviIBGE& ibge = ObterIBGE(pasta);
    if (ibge.BuscarPorNome(std::string(municipio), std::string(uf), false) > 0) return ibge.Cidades[0].CodMunicipio;
  } catch (const std::exception&) {
  }
  return 0;
}

// Both outputs are emptied first, so an unknown code or a silenced failure leaves no earlier
// values. levantar concerns exceptions only; a code that is not found never raises.
void ObterMunicipioPeloCodigo(int codigo, std::string& uf, std::string_view pasta,
                              std::string& municipio, bool levantar) {
  uf.clear();
  municipio.clear();
  // The first two of the seven digits are the state: 3550308 / 100000 = 35. A bad state ends here
  // without a lookup.
  if (!ValidarCodigoUF(codigo / 100000)) return;
  std::lock_guard<std::mutex> lock(Compartilhado().mutex);
  try {
    lookups::TOrviIBGE& ibge = ObterIBGE(pasta);
    if (ibge.BuscarPorCodigo(codigo) > 0) {
      uf = ibge.Cidades[0].UF;
      municipio = ibge.Cidades[0].Municipio;
    }
  } catch (const std::exception& e) {
    if (levantar) throw EOrviDFeException(e.what());
  }
}

// " isento " becomes "ISENTO", while "12.345-6" becomes "123456".
std::string IEDoDocumento(std::string_view ie) {
  const std::string t = platform::util::UpperCase(platform::util::Trim(ie));
  return t == "ISENTO" ? t : platform::util::OnlyNumbers(t);
}

}  // namespace fiscal::dfe
