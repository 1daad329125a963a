/*
 * Reads fiscal messages into plain structs and holds the tables of rules by which they are
 * refused. LerNota, LerEvento and LerInutilizacao turn XML text into text fields, with amounts in
 * cents for a document and a signature verdict for events and voidings. Each Regras function
 * returns a static table whose entries pair a rejection code and message with a predicate that is
 * true when the message must be refused. The predicates see only the parsed struct and a
 * Circunstancias, which brings the clock, the environment, the certificate's CNPJ and lookups into
 * what is already registered.
 */
#include "regrassimulador.h"

#include <fiscal/dfe/testing/textoxml.h>

#include <fiscal/dfe/dfeutil.h>

#include <platform/cert/crypto.h>
#include <platform/cert/xmlsign.h>
#include <platform/util/text.h>
#include <platform/util/validators.h>
#include <platform/xml/document.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <ctime>
#include <stdexcept>

namespace fiscal::dfe::testing {

namespace {

using detail::Campo;
using detail::Elemento;
using detail::Entre;
using platform::xml::Node;

constexpr long long kMinuto = 60, kHora = 3600, kDia = 24 * kHora;
// The rule for code 598 compares the recipient's name with this text character by character, so
// case, accents and spacing all count.
constexpr const char* kHomologacao = "NF-E EMITIDA EM AMBIENTE DE HOMOLOGACAO - SEM VALOR FISCAL";

// Pads on the left and does not cut: Zeros("7", 3) gives "007", while "1234" stays as it is. The
// key and the lookups need these fixed widths.
std::string Zeros(const std::string& s, std::size_t n) { return s.size() >= n ? s : std::string(n - s.size(), '0') + s; }

// An absent parent, an absent child and an empty child all give an empty text, so callers can ask
// for fields of optional groups without testing each level first.
std::string Filho(const Node& n, const char* nome) {
  if (!n) return {};
  const Node f = n.child(nome);
  return f ? f.text() : std::string();
}

// The first element child (the ICMS00, PISAliq ... of a tax group).
Node PrimeiroFilho(const Node& n) {
  if (!n) return {};
  // Nodes without a local name are passed over, so that the white space between two tags is not
  // taken for the tax group.
  for (Node c = n.firstChild(); c; c = c.nextSibling())
    if (!c.localName().empty()) return c;
  return {};
}

// An empty or malformed date gives false, and the date rules join this result with &&, so such a
// date does not trigger them.
bool DataHora(const std::string& s, long long& utc) { return !s.empty() && LerDataHora(s, utc); }

int Ano(long long utc, int fusoMin) {
  // Moving the instant by the offset and then reading it as UTC gives the local calendar year.
  // With -180 minutes, 01:00 UTC on 1 January 2025 becomes 22:00 on 31 December 2024, and the
  // result is 2024.
  const std::time_t t = static_cast<std::time_t>(utc + fusoMin * 60LL);
  std::tm g{};
  gmtime_r(&t, &g);
  return g.tm_year + 1900;
}

// A municipality of the IBGE list (or abroad) and of the state.
bool MunicipioExiste(const std::string& c) {
  // The length and digit tests come first because std::stoll throws on text that does not start
  // with a number.
  return c.size() == 7 && SoDigitos(c) && platform::util::ValidaCodigoMunicipio(std::stoll(c));
}
bool MunicipioDaUF(const std::string& c, const std::string& uf) {
  // 9999999 is the code for a place abroad, so it agrees with the pseudo-state EX and with no real
  // one. Otherwise the first two digits are the state's code: 3550308 starts with 35 and belongs
  // to SP.
  if (c == "9999999") return uf == "EX";
  return c.size() == 7 && platform::util::CodigoUF(uf) == std::stoi(c.substr(0, 2));
}

// An empty registration and "ISENTO" pass here. Where one is required, the rule says so itself, as
// those for codes 209 and 232 do.
bool IEValida(const std::string& ie, const std::string& uf) {
  return ie.empty() || ie == "ISENTO" || platform::util::ValidaIE(ie, uf);
}

long long Soma(const NotaLida& n, const char* tag) {
  auto it = n.somas.find(tag);
  // A tag that was not summed counts as zero, just as a missing total does in Total, so a tax
  // absent from both the items and the totals agrees.
  return it == n.somas.end() ? 0 : it->second;
}
long long Total(const NotaLida& n, const char* tag) {
  auto it = n.totais.find(tag);
  return it == n.totais.end() ? 0 : it->second;
}
// The comparison is exact. Both sides are whole cents, so no rounding tolerance is needed for
// adding up the items.
bool TotalDifere(const NotaLida& n, const char* tag) { return Soma(n, tag) != Total(n, tag); }

// The parameters of a 2.00 QR code ("chave|2|tpAmb|...|idCSC|hash"), empty when it is of another form.
std::vector<std::string> ParametrosQR(const std::string& qr) {
  // What follows "p=" up to the next "&" is split at each bar, and empty parts are kept so that
  // positions hold. "p=KEY|2|2|1|HASH" gives five parts, of which the last two are the CSC id and
  // the hash.
  const std::size_t p = qr.find("p=");
  if (p == std::string::npos) return {};
  std::vector<std::string> partes;
  std::string resto = qr.substr(p + 2);
  resto = resto.substr(0, resto.find('&'));
  for (std::size_t i = 0;;) {
    const std::size_t j = resto.find('|', i);
    partes.push_back(resto.substr(i, j == std::string::npos ? std::string::npos : j - i));
    if (j == std::string::npos) break;
    i = j + 1;
  }
  // The result is either empty or has at least five parts. The QR rules rely on this when they
  // count back from the end, and they treat an empty result as a code they do not judge.
  return partes.size() >= 5 && partes[1] == "2" ? partes : std::vector<std::string>{};
}

// The key a QR code carries: the 2.00/3.00 forms' first parameter, or 1.00's chNFe.
std::string ChaveDoQR(const std::string& qr) {
  const std::size_t c = qr.find("chNFe=");
  // The six skipped characters are "chNFe=", and 44 is the length of an access key.
  if (c != std::string::npos) return qr.substr(c + 6, 44);
  const std::size_t p = qr.find("p=");
  // With "p=" at 10 and the first bar at 56, the key starts at 12 and runs for 56 - 10 - 2 = 44
  // characters. Without a bar the length becomes huge, and substr stops at the end of the text.
  return p == std::string::npos ? std::string() : qr.substr(p + 2, qr.find('|', p) - p - 2);
}

std::string SemZerosEsquerda(std::string s) {
  // At least one character is kept: "000001" becomes "1" and "000" becomes "0". An empty text
  // stays empty, because the second operand is then 0 and nothing is erased.
  s.erase(0, std::min(s.find_first_not_of('0'), s.size() ? s.size() - 1 : 0));
  return s;
}

// Unlike the CPF test below, this one does not demand digits only. Which characters a CNPJ may
// hold is left to ValidaCNPJ.
bool CNPJValido(const std::string& c) { return c.size() == 14 && platform::util::ValidaCNPJ(c); }
bool CPFValido(const std::string& c) { return c.size() == 11 && SoDigitos(c) && platform::util::ValidaCPF(c); }

bool Nfce(const NotaLida& n) { return n.mod == "65"; }

// The billing rules hold for normal and complementary documents only.
bool RegrasDeCobranca(const NotaLida& n) { return !Nfce(n) && (n.finNFe.empty() || n.finNFe == "1" || n.finNFe == "2"); }

// The instalments numbered "001", "002", ... in document order.
bool DuplicatasEmSequencia(const NotaLida& n) {
  // The width counts as well as the value: the second instalment must read "002", and "2" or "02"
  // breaks the sequence. A document without instalments passes.
  for (std::size_t i = 0; i < n.nDups.size(); ++i)
    if (n.nDups[i] != Zeros(std::to_string(i + 1), 3)) return false;
  return true;
}

}  // namespace

bool SoDigitos(const std::string& s) {
  // Empty text is refused so that a true result means there is a number to convert. The parameter
  // is unsigned char because std::isdigit is undefined for negative values, which accented bytes
  // can have as plain char.
  return !s.empty() && std::all_of(s.begin(), s.end(), [](unsigned char c) { return std::isdigit(c); });
}

bool ChaveValida(const std::string& chave) {
  int digito = -1;
  // The check digit is calculated from the first 43 digits and compared with the 44th. The length
  // and digit tests stand first so that the cut and the subtraction work on a well-formed key.
  return chave.size() == 44 && SoDigitos(chave) && CalcularDigitoChaveAcesso(chave.substr(0, 43), digito) &&
         digito == chave[43] - '0';
}

bool LerDataHora(const std::string& s, long long& utc) {
  int a, m, d, h, mi, se, fh, fm;
  char sinal;
  // Only the full form with an offset is accepted, such as "2024-05-10T14:30:00-03:00", which has
  // 25 characters. A "Z" suffix or fractions of a second give false, and utc is then left
  // untouched.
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
  // The offset is subtracted to reach UTC. For 14:30 at -03:00, fuso is -(3 * 60) * 60 = -10800
  // seconds, and taking it away from 14:30 read as UTC gives 17:30.
  const long long fuso = (fh * 60 + fm) * 60LL * (sinal == '-' ? -1 : 1);
  utc = static_cast<long long>(timegm(&t)) - fuso;
  return true;
}

namespace {

// A non-negative decimal text of the layout as an integer in units of 10^-casas; false when
// it is not one or has more decimals.
bool Decimal(const std::string& t, int casas, __int128& v) {
  const std::size_t p = t.find('.');
  const std::string inteiro = t.substr(0, p), dec = p == std::string::npos ? std::string() : t.substr(p + 1);
  if (inteiro.empty() || !SoDigitos(inteiro) || (!dec.empty() && !SoDigitos(dec)) || dec.size() > static_cast<std::size_t>(casas) ||
      inteiro.size() > 15)
    return false;
  v = 0;
  // The decimals are filled up with zeros to the wanted scale before the digits are gathered.
  // "2.5" with four places becomes the digits "25000", which is 2.5 in units of 10^-4.
  for (char c : inteiro + dec + std::string(static_cast<std::size_t>(casas) - dec.size(), '0')) v = v * 10 + (c - '0');
  return true;
}

}  // namespace

bool ProdutoConfere(const std::string& qCom, const std::string& vUnCom, const std::string& vProd) {
  // Integers are used because the check sits on an exact one-cent limit, which binary fractions
  // could miss. The scales of qCom and vUnCom add up in the product: 4 + 10 = 14.
  __int128 q = 0, u = 0, v = 0;
  // qCom has up to 4 decimals, vUnCom up to 10, vProd 2: all compared at 14.
  if (!Decimal(qCom, 4, q) || !Decimal(vUnCom, 10, u) || !Decimal(vProd, 2, v)) return true;  // the schema's to refuse
  // 10^12 serves twice: it raises vProd from 2 to 14 decimals, and it is itself one cent at that
  // scale.
  __int128 centavo = 1;
  for (int i = 0; i < 12; ++i) centavo *= 10;
  __int128 d = q * u - v * centavo;
  if (d < 0) d = -d;
  // A difference of exactly one cent still passes. For 3.0000 × 0.3333333333 against 1.00, the
  // product is 99999999990000 and vProd is 100000000000000; they are 10000 apart, far below the
  // limit.
  return d <= centavo;
}

// Absent fields arrive as empty text and count as zero, which lets LerNota add optional taxes
// without testing for them.
long long Centavos(const std::string& valor) {
  if (valor.empty()) return 0;
  const std::size_t p = valor.find('.');
  const std::string inteiro = valor.substr(0, p);
  std::string dec = p == std::string::npos ? std::string() : valor.substr(p + 1);
  // Padding and cutting leave exactly two decimals: "12.5" gives "50" and so 1250 cents. Further
  // decimals are dropped, not rounded, so "1.999" gives 199.
  dec = (dec + "00").substr(0, 2);
  return std::stoll(inteiro.empty() ? "0" : inteiro) * 100 + std::stoll(dec);
}

std::string HashQRCode(const std::string& parametros, const std::string& csc) {
  // The CSC follows the parameters directly, with no bar between them. The hexadecimal text is put
  // in upper case, so a caller comparing it must do the same with the hash it received.
  return platform::util::UpperCase(platform::cert::digestHex(parametros + csc, platform::cert::HashAlgorithm::Sha1));
}

// Reads the document from the root element, whose direct child must be infNFe; without that group
// it throws. Other groups may be missing and leave their fields as the struct initialises them, or
// empty. Nothing is judged here: the values go to RegrasAutorizacao as they came, and the
// signature is not checked.
NotaLida LerNota(const std::string& nfe) {
  const platform::xml::Document doc = platform::xml::Document::parse(nfe);
  const Node inf = doc.root().child("infNFe");
  if (!inf) throw std::runtime_error("sem infNFe");
  NotaLida n;
  n.chave = inf.attributeOr("Id");
  // The Id attribute is the key behind the letters "NFe". They are removed only at the start, so
  // an Id without them is kept whole and compared as it stands.
  if (n.chave.rfind("NFe", 0) == 0) n.chave.erase(0, 3);
  const Node ide = inf.child("ide");
  // Each pair ties a field of n to the tag of the same name in ide, so a new plain field of that
  // group needs only one more pair.
  for (auto [campo, nome] : {std::pair{&n.cUF, "cUF"}, {&n.mod, "mod"}, {&n.serie, "serie"}, {&n.nNF, "nNF"},
                             {&n.tpEmis, "tpEmis"}, {&n.tpAmb, "tpAmb"}, {&n.dhEmi, "dhEmi"}, {&n.dhCont, "dhCont"},
                             {&n.xJust, "xJust"}, {&n.cMunFG, "cMunFG"}, {&n.cNF, "cNF"}, {&n.cDV, "cDV"}})
    *campo = Filho(ide, nome);
  const Node emit = inf.child("emit");
  n.emitCNPJ = Filho(emit, "CNPJ");
  n.emitIE = Filho(emit, "IE");
  n.emitNome = Filho(emit, "xNome");
  n.tpNF = Filho(ide, "tpNF");
  n.indFinal = Filho(ide, "indFinal");
  n.idDest = Filho(ide, "idDest");
  n.finNFe = Filho(ide, "finNFe");
  n.emitUF = Filho(emit.child("enderEmit"), "UF");
  n.emitCMun = Filho(emit.child("enderEmit"), "cMun");
  if (const Node dest = inf.child("dest")) {
    // Recorded apart from the fields because a recipient without data differs from no recipient:
    // the rule on a taxpayer without IE must not fire when the group is absent.
    n.temDest = true;
    n.destCNPJ = Filho(dest, "CNPJ");
    n.destCPF = Filho(dest, "CPF");
    n.destIE = Filho(dest, "IE");
    n.destIndIEDest = Filho(dest, "indIEDest");
    n.destNome = Filho(dest, "xNome");
    if (const Node end = dest.child("enderDest")) {
      n.destUF = Filho(end, "UF");
      n.destCMun = Filho(end, "cMun");
    }
  }
  // Sums are kept under the tag of the matching total, not the item's own, so that TotalDifere can
  // look up both sides by one name.
  auto soma = [&](const char* tag, const std::string& v) { n.somas[tag] += Centavos(v); };
  for (Node det = inf.child("det"); det; det = det.nextSibling()) {
    // nextSibling walks over all the nodes that follow the first det, totals and payments
    // included, so the other elements have to be skipped.
    if (det.localName() != "det") continue;
    const Node prod = det.child("prod"), imp = det.child("imposto");
    // An item with indTot 0 does not count in the document's vProd: with items of 10.00 and 3.00,
    // the second marked 0, the sum is 1000 cents. It still enters produtos below, so its own
    // multiplication is checked.
    if (Filho(prod, "indTot") != "0") soma("vProd", Filho(prod, "vProd"));
    n.produtos.push_back({Filho(prod, "qCom"), Filho(prod, "vUnCom"), Filho(prod, "vProd")});
    for (const char* t : {"vFrete", "vSeg", "vDesc", "vOutro"}) soma(t, Filho(prod, t));
    // The ICMS group holds one child whose name changes with the tax situation. Taking whichever
    // child comes first avoids a list of all those names.
    const Node icms = PrimeiroFilho(imp ? imp.child("ICMS") : Node());
    // The first name of each pair is the tag in the totals and the second the tag in the item.
    // They differ only for vST, which the items call vICMSST.
    for (auto [tag, campo] : {std::pair{"vBC", "vBC"}, {"vICMS", "vICMS"}, {"vICMSDeson", "vICMSDeson"},
                              {"vBCST", "vBCST"}, {"vST", "vICMSST"}, {"vFCP", "vFCP"}, {"vFCPST", "vFCPST"},
                              {"vFCPSTRet", "vFCPSTRet"}})
      soma(tag, Filho(icms, campo));
    if (imp) {
      soma("vII", Filho(imp.child("II"), "vII"));
      // The tax amount lies one level further down, in IPITrib. An IPI group without it, or no IPI
      // at all, adds zero.
      soma("vIPI", Filho(imp.child("IPI") ? imp.child("IPI").child("IPITrib") : Node(), "vIPI"));
      // PIS and COFINS of the items under ISSQN are totalled with the services.
      if (!imp.child("ISSQN")) {
        soma("vPIS", Filho(PrimeiroFilho(imp.child("PIS")), "vPIS"));
        soma("vCOFINS", Filho(PrimeiroFilho(imp.child("COFINS")), "vCOFINS"));
      }
    }
    // The returned IPI stands beside imposto in the item, not inside it, so it is read even when
    // imp is empty.
    if (const Node dev = det.child("impostoDevol")) soma("vIPIDevol", Filho(dev.child("IPI"), "vIPIDevol"));
  }
  const Node total = inf.child("total");
  // Every element of ICMSTot is stored under its own name. A rule on another total therefore needs
  // no change here, only a matching sum over the items.
  if (const Node t = total ? total.child("ICMSTot") : Node())
    for (Node c = t.firstChild(); c; c = c.nextSibling())
      if (!c.localName().empty()) n.totais[c.localName()] = Centavos(c.text());
  // The services have a total group of their own. It is kept outside the totais map and joined
  // only in the calculation of vNF.
  if (const Node iss = total ? total.child("ISSQNtot") : Node()) n.vServ = Centavos(Filho(iss, "vServ"));
  if (const Node pag = inf.child("pag")) {
    n.vTroco = Centavos(Filho(pag, "vTroco"));
    for (Node d = pag.child("detPag"); d; d = d.nextSibling()) {
      if (d.localName() != "detPag") continue;
      // A document may be paid in several ways, so the amounts are added. The change is kept apart
      // and is subtracted by the NFC-e rule, not here.
      n.somaPagamentos += Centavos(Filho(d, "vPag"));
      // One payment of a kind other than 90 is enough to clear the flag, and a later 90 does not
      // set it again.
      if (Filho(d, "tPag") != "90") n.semPagamento = false;
    }
  }
  // The numbers are gathered in document order, which DuplicatasEmSequencia depends on; sorting
  // them would hide the error it looks for.
  if (const Node cobr = inf.child("cobr"))
    for (Node d = cobr.child("dup"); d; d = d.nextSibling())
      if (d.localName() == "dup") n.nDups.push_back(Filho(d, "nDup"));
  // This group is a sibling of infNFe under the root, so it is sought from the root and not from
  // inf.
  if (const Node supl = doc.root().child("infNFeSupl")) {
    n.temSupl = true;
    // White space around the text must go, since the last parameter is the hash and a trailing
    // line break would make it differ.
    n.qrCode = platform::util::Trim(Filho(supl, "qrCode"));
  }
  return n;
}

// Works on the text with Entre, Elemento and Campo instead of a parsed tree, and keeps the message
// itself in texto. It does not set documento: the caller has to attach the registered document
// before RegrasEvento is applied, because without one any event but an EPEC is refused with 217.
EventoLido LerEvento(const std::string& evento) {
  EventoLido e;
  e.texto = evento;
  e.id = Entre(evento, "Id=\"", "\"");
  const std::string inf = Elemento(evento, "infEvento");
  // The header ends where the detail starts, so that a CNPJ or CPF inside the detail, such as a
  // recipient's, is not read as the event author's. Without a detEvento the whole element is the
  // header.
  const std::string cabecalho = inf.substr(0, inf.find("<detEvento"));
  e.cOrgao = Campo(cabecalho, "cOrgao");
  e.tpAmb = Campo(cabecalho, "tpAmb");
  e.cnpj = Campo(cabecalho, "CNPJ");
  e.cpf = Campo(cabecalho, "CPF");
  e.chave = Campo(cabecalho, "chNFe");
  e.dhEvento = Campo(cabecalho, "dhEvento");
  e.tpEvento = Campo(cabecalho, "tpEvento");
  e.nSeq = Campo(cabecalho, "nSeqEvento");
  const std::string det = Elemento(evento, "detEvento");
  e.nProt = Campo(det, "nProt");
  // Present in an EPEC, where the rule for code 455 compares it, instead of cOrgao, with the state
  // in the key.
  e.cOrgaoAutor = Campo(det, "cOrgaoAutor");
  platform::cert::VerifyOptions o;
  o.element = "infEvento";
  // The text is verified as received, since a changed byte in the signed element changes its
  // digest. Only the verdict is kept, and the rule for code 297 turns a false one into a refusal.
  e.assinaturaValida = platform::cert::verifyXml(evento, o).valid;
  return e;
}

InutilizacaoLida LerInutilizacao(const std::string& msg) {
  // Follows the same path as LerEvento, with infInut as the signed element. The year, series and
  // numbers remain text here and are converted or padded by the predicates of RegrasInutilizacao.
  InutilizacaoLida i;
  i.id = Entre(msg, "Id=\"", "\"");
  for (auto [campo, nome] : {std::pair{&i.tpAmb, "tpAmb"}, {&i.cUF, "cUF"}, {&i.ano, "ano"}, {&i.cnpj, "CNPJ"},
                             {&i.mod, "mod"}, {&i.serie, "serie"}, {&i.nNFIni, "nNFIni"}, {&i.nNFFin, "nNFFin"}})
    *campo = Campo(msg, nome);
  platform::cert::VerifyOptions o;
  o.element = "infInut";
  i.assinaturaValida = platform::cert::verifyXml(msg, o).valid;
  return i;
}

// The table is built on the first call and shared by later ones, so its predicates must not keep
// state. An entry gives a short name for the case, the rejection code, the message, the condition
// in words and the predicate. The rules are independent: each looks at the document by itself and
// does not know whether another has already fired.
const std::vector<Regra<NotaLida>>& RegrasAutorizacao() {
  using N = NotaLida;
  using C = Circunstancias;
  static const std::vector<Regra<N>> regras{
      {"production document to homologation", 252, "Rejeição: Ambiente informado diverge do Ambiente de recebimento",
       "tpAmb differs from the service's environment", [](const N& n, const C& c) { return n.tpAmb != c.tpAmb; }},
      {"cUF of another authority", 226, "Rejeição: Código da UF do Emitente diverge da UF autorizadora",
       "cUF is not a state the authority serves", [](const N& n, const C& c) { return !SoDigitos(n.cUF) || !c.atende(std::stoi(n.cUF)); }},
      {"Id not the document's fields", 502,
       "Rejeição: Erro na Chave de Acesso - Campo Id não corresponde à concatenação dos campos correspondentes",
       "the key is not cUF, AAMM of dhEmi, CNPJ, mod, serie, nNF, tpEmis, cNF and cDV",
       [](const N& n, const C&) {
         // Year and month come from the date as written, without conversion to UTC:
         // "2024-05-10T..." gives "24" + "05" = "2405". The length test keeps substr within the
         // text, and a shorter date leaves a key that cannot match.
         const std::string aamm = n.dhEmi.size() >= 7 ? n.dhEmi.substr(2, 2) + n.dhEmi.substr(5, 2) : std::string();
         // The padded parts add up to the 44 digits of a key: 2 + 4 + 14 + 2 + 3 + 9 + 1 + 8 + 1.
         // The positions that RegrasEvento cuts out of a key follow from this order.
         return n.chave != n.cUF + aamm + Zeros(n.emitCNPJ, 14) + n.mod + Zeros(n.serie, 3) + Zeros(n.nNF, 9) + n.tpEmis +
                               Zeros(n.cNF, 8) + n.cDV;
       }},
      {"key with a wrong check digit", 236, "Rejeição: Chave de Acesso com dígito verificador inválido",
       "the key's check digit is wrong", [](const N& n, const C&) { return !ChaveValida(n.chave); }},
      {"emitter CNPJ with a wrong check digit", 207, "Rejeição: CNPJ do emitente inválido",
       "the issuer's CNPJ check digits are wrong", [](const N& n, const C&) { return !n.emitCNPJ.empty() && !CNPJValido(n.emitCNPJ); }},
      {"emitter not the certificate's", 213, "Rejeição: CNPJ-Base do Emitente difere do CNPJ-Base do Certificado Digital",
       "the issuer's CNPJ base is not the certificate's",
       [](const N& n, const C& c) {
         // The first eight characters identify the company and the rest the branch, so a
         // certificate of the head office serves for a branch too. Without a known certificate
         // CNPJ the rule does not apply.
         return !n.emitCNPJ.empty() && !c.cnpjCertificado.empty() && n.emitCNPJ.substr(0, 8) != c.cnpjCertificado.substr(0, 8);
       }},
      {"dhEmi 2 days ahead", 703, "Rejeição: Data-Hora de Emissão posterior ao horário de recebimento",
       "dhEmi more than 5 minutes after receipt",
       [](const N& n, const C& c) {
         long long e = 0;
         // The five minutes allow for clocks that disagree. A document dated exactly 300 seconds
         // ahead passes and one dated 301 seconds ahead is refused.
         return DataHora(n.dhEmi, e) && e > c.agora + 5 * kMinuto;
       }},
      {"dhEmi 90 days old", 228, "Rejeição: Data de Emissão muito atrasada", "dhEmi more than 30 days before receipt",
       [](const N& n, const C& c) {
         long long e = 0;
         // The limit is 30 * 86400 = 2592000 seconds before receipt, and a document exactly that
         // old still passes.
         return DataHora(n.dhEmi, e) && e < c.agora - 30 * kDia;
       }},
      {"NFC-e issued 10 minutes ago", 704, "Rejeição: NFC-e com Data-Hora de emissão atrasada",
       "an NFC-e of normal emission more than 5 minutes before receipt",
       [](const N& n, const C& c) {
         long long e = 0;
         // Restricted to normal emission because an NFC-e issued in contingency is sent later by
         // design.
         return Nfce(n) && n.tpEmis == "1" && DataHora(n.dhEmi, e) && e < c.agora - 5 * kMinuto;
       }},
      {"issuer IE with a wrong check digit", 209, "Rejeição: IE do emitente inválida",
       "the issuer's state registration fails its state's check",
       [](const N& n, const C&) { return n.emitIE.empty() || n.emitIE == "ISENTO" || !IEValida(n.emitIE, n.emitUF); }},
      {"recipient CNPJ with a wrong check digit", 208, "Rejeição: CNPJ do destinatário inválido",
       "the recipient's CNPJ check digits are wrong", [](const N& n, const C&) { return !n.destCNPJ.empty() && !CNPJValido(n.destCNPJ); }},
      {"recipient CPF with a wrong check digit", 237, "Rejeição: CPF do destinatário inválido",
       "the recipient's CPF check digits are wrong", [](const N& n, const C&) { return !n.destCPF.empty() && !CPFValido(n.destCPF); }},
      {"recipient IE with a wrong check digit", 210, "Rejeição: IE do destinatário inválida",
       "the recipient's state registration fails its state's check",
       [](const N& n, const C&) { return n.temDest && !n.destUF.empty() && n.destUF != "EX" && !IEValida(n.destIE, n.destUF); }},
      {"taxpayer recipient without IE", 232, "Rejeição: IE do destinatário não informada",
       "indIEDest 1 (a taxpayer) with no IE",
       [](const N& n, const C&) { return n.temDest && n.destIndIEDest == "1" && n.destIE.empty(); }},
      {"non-contributor recipient not a final consumer", 696,
       "Rejeição: Operacao com nao contribuinte deve indicar operacao com consumidor final",
       "indIEDest 9 with indFinal 0, outside an operation abroad (idDest 3)",
       [](const N& n, const C&) { return n.temDest && n.destIndIEDest == "9" && n.indFinal == "0" && n.idDest != "3"; }},
      {"cMunFG not in the IBGE list", 270, "Rejeição: Código Município do Fato Gerador: dígito inválido",
       "cMunFG is no municipality of the IBGE list", [](const N& n, const C&) { return !MunicipioExiste(n.cMunFG); }},
      {"cMunFG of another state", 271, "Rejeição: Código Município do Fato Gerador: difere da UF do emitente",
       "cMunFG's state is not cUF", [](const N& n, const C&) { return n.cMunFG.substr(0, 2) != n.cUF; }},
      {"issuer municipality not in the IBGE list", 272, "Rejeição: Código Município do Emitente: dígito inválido",
       "the issuer's cMun is no municipality of the IBGE list", [](const N& n, const C&) { return !MunicipioExiste(n.emitCMun); }},
      {"issuer municipality of another state", 273, "Rejeição: Código Município do Emitente: difere da UF do emitente",
       "the issuer's cMun is not of its UF", [](const N& n, const C&) { return !MunicipioDaUF(n.emitCMun, n.emitUF); }},
      {"recipient municipality not in the IBGE list", 274, "Rejeição: Código Município do Destinatário: dígito inválido",
       "the recipient's cMun is no municipality of the IBGE list",
       [](const N& n, const C&) { return !n.destCMun.empty() && !MunicipioExiste(n.destCMun); }},
      {"recipient municipality of another state", 275, "Rejeição: Código Município do Destinatário: difere da UF do Destinatário",
       "the recipient's cMun is not of its UF",
       [](const N& n, const C&) { return !n.destCMun.empty() && !MunicipioDaUF(n.destCMun, n.destUF); }},
      {"homologation recipient with a real name", 598,
       "Rejeição: NF-e emitida em ambiente de homologação com Razão Social do destinatário diferente de NF-E EMITIDA EM "
       "AMBIENTE DE HOMOLOGACAO - SEM VALOR FISCAL",
       "in homologation the recipient's xNome is not the homologation text",
       [](const N& n, const C&) { return n.tpAmb == "2" && !n.destNome.empty() && n.destNome != kHomologacao; }},
      {"normal emission with a contingency justification", 556,
       "Rejeição: Justificativa de entrada em contingência não deve ser informada para tipo de emissão normal",
       "tpEmis 1 with dhCont or xJust", [](const N& n, const C&) { return n.tpEmis == "1" && (!n.dhCont.empty() || !n.xJust.empty()); }},
      {"contingency without its justification", 557, "Rejeição: A Justificativa de entrada em contingência deve ser informada.",
       "tpEmis other than 1 without dhCont and xJust",
       [](const N& n, const C&) { return n.tpEmis != "1" && (n.dhCont.empty() || n.xJust.empty()); }},
      {"contingency entered in the future", 558, "Rejeição: Data de entrada em contingência posterior a data de recebimento.",
       "dhCont more than 5 minutes after receipt",
       [](const N& n, const C& c) {
         long long e = 0;
         // In normal emission dhCont is empty, DataHora gives false and the rule stays silent.
         return DataHora(n.dhCont, e) && e > c.agora + 5 * kMinuto;
       }},
      {"prior-issue document without its EPEC", 468, "Rejeição: NF-e com Tipo Emissão = 4, sem EPEC correspondente",
       "tpEmis 4 with no EPEC registered for the key",
       [](const N& n, const C& c) { return n.tpEmis == "4" && !(c.temEPEC && c.temEPEC(n.chave)); }},
      {"number already voided", 206, "Rejeição: NF-e já está inutilizada na Base de dados da SEFAZ",
       "the issuer's model, series and number were voided",
       [](const N& n, const C& c) {
         // The lookup is optional and is tested before the call. The digit test protects the
         // conversion of nNF, and the series is padded to three digits, the same form it has
         // inside a key.
         return c.inutilizado && SoDigitos(n.nNF) && c.inutilizado(n.emitCNPJ, n.mod, Zeros(n.serie, 3), std::stoll(n.nNF));
       }},
      {"vProd not qCom times vUnCom", 629,
       "Rejeição: Valor do Produto difere do produto Valor Unitário de Comercialização e Quantidade Comercial",
       "an item's vProd is more than one cent away from qCom × vUnCom",
       [](const N& n, const C&) {
         // One wrong item refuses the document. Items whose numbers cannot be read count as right,
         // since ProdutoConfere returns true for them.
         return std::any_of(n.produtos.begin(), n.produtos.end(),
                            [](const NotaLida::Produto& p) { return !ProdutoConfere(p.qCom, p.vUnCom, p.vProd); });
       }},
      {"vBC not the items' sum", 531, "Rejeição: Total da BC ICMS difere do somatório dos itens", "ICMSTot/vBC differs from the items'",
       [](const N& n, const C&) { return TotalDifere(n, "vBC"); }},
      {"vICMS not the items' sum", 532, "Rejeição: Total do ICMS difere do somatório dos itens", "ICMSTot/vICMS differs from the items'",
       [](const N& n, const C&) { return TotalDifere(n, "vICMS"); }},
      {"vICMSDeson not the items' sum", 795, "Rejeição: Total do ICMS desonerado difere do somatório dos itens",
       "ICMSTot/vICMSDeson differs from the items'", [](const N& n, const C&) { return TotalDifere(n, "vICMSDeson"); }},
      {"vBCST not the items' sum", 533, "Rejeição: Total da BC ICMS-ST difere do somatório dos itens",
       "ICMSTot/vBCST differs from the items'", [](const N& n, const C&) { return TotalDifere(n, "vBCST"); }},
      {"vST not the items' sum", 534, "Rejeição: Total do ICMS-ST difere do somatório dos itens",
       "ICMSTot/vST differs from the items' vICMSST", [](const N& n, const C&) { return TotalDifere(n, "vST"); }},
      {"vFCP not the items' sum", 861, "Rejeição: Total do FCP difere do somatório dos itens",
       "ICMSTot/vFCP differs from the items'", [](const N& n, const C&) { return TotalDifere(n, "vFCP"); }},
      {"vProd not the items' sum", 564, "Rejeição: Total do Produto / Serviço difere do somatório dos itens",
       "ICMSTot/vProd differs from the items' that count in the total", [](const N& n, const C&) { return TotalDifere(n, "vProd"); }},
      {"vFrete not the items' sum", 535, "Rejeição: Total do Frete difere do somatório dos itens",
       "ICMSTot/vFrete differs from the items'", [](const N& n, const C&) { return TotalDifere(n, "vFrete"); }},
      {"vSeg not the items' sum", 536, "Rejeição: Total do Seguro difere do somatório dos itens",
       "ICMSTot/vSeg differs from the items'", [](const N& n, const C&) { return TotalDifere(n, "vSeg"); }},
      {"vDesc not the items' sum", 537, "Rejeição: Total do Desconto difere do somatório dos itens",
       "ICMSTot/vDesc differs from the items'", [](const N& n, const C&) { return TotalDifere(n, "vDesc"); }},
      {"vII not the items' sum", 601, "Rejeição: Total do II difere do somatório dos itens",
       "ICMSTot/vII differs from the items'", [](const N& n, const C&) { return TotalDifere(n, "vII"); }},
      {"vIPI not the items' sum", 538, "Rejeição: Total do IPI difere do somatório dos itens",
       "ICMSTot/vIPI differs from the items'", [](const N& n, const C&) { return TotalDifere(n, "vIPI"); }},
      {"vPIS not the items' sum", 602, "Rejeição: Total do PIS difere do somatório dos itens sujeitos ao ICMS",
       "ICMSTot/vPIS differs from the items' not under ISSQN", [](const N& n, const C&) { return TotalDifere(n, "vPIS"); }},
      {"vCOFINS not the items' sum", 603, "Rejeição: Total do COFINS difere do somatório dos itens sujeitos ao ICMS",
       "ICMSTot/vCOFINS differs from the items' not under ISSQN", [](const N& n, const C&) { return TotalDifere(n, "vCOFINS"); }},
      {"vOutro not the items' sum", 604, "Rejeição: Total do vOutro difere do somatório dos itens",
       "ICMSTot/vOutro differs from the items'", [](const N& n, const C&) { return TotalDifere(n, "vOutro"); }},
      {"vNF not what makes it up", 610, "Rejeição: Total da NF difere do somatório dos Valores compõe o valor Total da NF.",
       "vNF is not vProd - vDesc - vICMSDeson + vST + vFCPST + vFrete + vSeg + vOutro + vII + vIPI + vIPIDevol + vServ",
       [](const N& n, const C&) {
         // The declared totals are used, not the items' sums, so an error in a single total is
         // also reported by its own rule. With vProd 100.00, vDesc 10.00, vFrete 5.00 and vIPI
         // 2.50, the result is 10000 - 1000 + 500 + 250 = 9750 cents. Totals that are missing
         // count as zero.
         const long long vNF = Total(n, "vProd") - Total(n, "vDesc") - Total(n, "vICMSDeson") + Total(n, "vST") +
                               Total(n, "vFCPST") + Total(n, "vFrete") + Total(n, "vSeg") + Total(n, "vOutro") + Total(n, "vII") +
                               Total(n, "vIPI") + Total(n, "vIPIDevol") + n.vServ;
         return vNF != Total(n, "vNF");
       }},
      {"duplicatas numbered out of sequence", 852,
       "Rejeição: Número da parcela deve ter 3 algarismos, sequenciais e consecutivos, a partir de 001",
       "the instalments' nDup are not \"001\", \"002\", ... in document order",
       [](const N& n, const C&) { return RegrasDeCobranca(n) && !DuplicatasEmSequencia(n); }},
      {"NFC-e payments not the total", 767, "Rejeição: NFC-e com somatório dos pagamentos diferente do total da Nota Fiscal",
       "an NFC-e whose payments less change are not vNF",
       [](const N& n, const C&) { return Nfce(n) && n.somaPagamentos - n.vTroco != Total(n, "vNF"); }},
      {"NFC-e without a QR code", 394, "Nota Fiscal sem a informação do QR-Code", "an NFC-e without infNFeSupl/qrCode",
       [](const N& n, const C&) { return Nfce(n) && n.qrCode.empty(); }},
      {"QR code of another key", 397, "Parâmetro do QR-Code divergente da Nota Fiscal (chAcesso)",
       "the QR code's key is not the document's", [](const N& n, const C&) { return Nfce(n) && ChaveDoQR(n.qrCode) != n.chave; }},
      {"QR code with an unknown CSC id", 462, "Código Identificador do CSC no QR-Code não cadastrado na SEFAZ",
       "the QR code's CSC id is none the company has",
       [](const N& n, const C& c) {
         const std::vector<std::string> p = ParametrosQR(n.qrCode);
         // The CSC id is the last part but one. Leading zeros are removed before the search, so
         // "000001" and "1" name the same code, and the keys of c.csc must be held without them.
         // The test for an empty p has to precede the index.
         return Nfce(n) && !c.csc.empty() && !p.empty() && !c.csc.count(SemZerosEsquerda(p[p.size() - 2]));
       }},
      {"QR code hashed with another CSC", 464, "Código de Hash no QR-Code difere do calculado",
       "the QR code's hash is not SHA-1 of its parameters and the company's CSC",
       [](const N& n, const C& c) {
         const std::vector<std::string> p = ParametrosQR(n.qrCode);
         if (!Nfce(n) || c.csc.empty() || p.empty()) return false;
         auto csc = c.csc.find(SemZerosEsquerda(p[p.size() - 2]));
         // An id that is not registered is already refused with 462, and there is no CSC to
         // calculate a hash with.
         if (csc == c.csc.end()) return false;
         std::string parametros;
         // Joins all the parts but the hash with bars, none after the last. Of five parts, the
         // indexes 0 to 3 are used and a bar follows 0, 1 and 2, giving "KEY|2|2|1". The id goes
         // in as it was written, zeros included, because that is the text that was hashed.
         for (std::size_t i = 0; i + 1 < p.size(); ++i) parametros += p[i] + (i + 2 < p.size() ? "|" : "");
         // Both sides are in upper case, so a hash sent in lower case is accepted.
         return HashQRCode(parametros, csc->second) != platform::util::UpperCase(p.back());
       }},
  };
  return regras;
}

const std::vector<Regra<EventoLido>>& RegrasEvento() {
  using E = EventoLido;
  using C = Circunstancias;
  // These two helpers are locals while the table is static, so the predicates capture them by
  // value. A capture by reference would dangle once the first call returned.
  auto doEmissor = [](const E& e) { return e.tpEvento == "110110" || e.tpEvento == "110111" || e.tpEvento == "110140"; };
  auto epec = [](const E& e) { return e.tpEvento == "110140"; };
  // Predicates that read the registered document test documento first, because it is empty for an
  // unknown key. They then return false and leave that case to the rule for code 217.
  static const std::vector<Regra<E>> regras{
      {"event signed value changed", 297, "Rejeição: Assinatura difere do calculado", "the signature does not verify",
       [](const E& e, const C&) { return !e.assinaturaValida; }},
      {"event of the production environment", 252, "Rejeição: Ambiente informado diverge do Ambiente de recebimento",
       "tpAmb differs from the service's", [](const E& e, const C& c) { return e.tpAmb != c.tpAmb; }},
      {"event Id not its fields", 572,
       "Rejeição: Erro Atributo ID do evento não corresponde a concatenação dos campos (\"ID\" + tpEvento + chNFe + nSeqEvento)",
       "Id is not \"ID\" + tpEvento + chNFe + nSeqEvento in two digits",
       [](const E& e, const C&) { return e.id != "ID" + e.tpEvento + e.chave + Zeros(e.nSeq, 2); }},
      {"event key with a wrong check digit", 236, "Rejeição: Chave de Acesso com dígito verificador inválido",
       "the key's check digit is wrong", [](const E& e, const C&) { return !ChaveValida(e.chave); }},
      {"event author CNPJ with a wrong check digit", 489, "Rejeição: CNPJ informado inválido (DV ou zeros)",
       "the author's CNPJ check digits are wrong", [](const E& e, const C&) { return !e.cnpj.empty() && !CNPJValido(e.cnpj); }},
      {"event of another state's body", 455, "Rejeição: Órgão Autor do evento diferente da UF da Chave de Acesso",
       "cOrgao (cOrgaoAutor of an EPEC) is not the key's state",
       [epec](const E& e, const C&) { return (epec(e) ? e.cOrgaoAutor : e.cOrgao) != e.chave.substr(0, 2); }},
      {"event by another company", 574, "Rejeição: O autor do evento diverge do emissor da NF-e",
       "the author of an issuer's event is not the key's issuer",
       [doEmissor](const E& e, const C&) { return doEmissor(e) && e.cnpj != e.chave.substr(6, 14); }},
      {"EPEC of a key of normal emission", 484,
       "Rejeição: Chave de Acesso com tipo de emissão diferente de 4 (posição 35 da Chave de Acesso)",
       "an EPEC whose key's emission type is not 4", [epec](const E& e, const C&) { return epec(e) && e.chave[34] != '4'; }},
      {"EPEC of a voided number", 662, "Rejeição: Numeração do EPEC está inutilizada na Base de Dados da SEFAZ",
       "an EPEC of a number voided",
       [epec](const E& e, const C& c) {
         // Counting from zero, a key holds the CNPJ at 6, the model at 20, the series at 22, the
         // number at 25 and the emission type at 34. The test for an EPEC comes first, so other
         // events do not reach the lookup.
         return epec(e) && c.inutilizado(e.chave.substr(6, 14), e.chave.substr(20, 2), e.chave.substr(22, 3),
                                         std::stoll(e.chave.substr(25, 9)));
       }},
      {"EPEC of a number already authorised", 661, "Rejeição: NF-e já existente para o número do EPEC informado",
       "an EPEC of a number already authorised",
       [epec](const E& e, const C& c) {
         // Cuts the key as the rule above does but asks another question: whether a document was
         // already authorised under that number, not whether the number was voided.
         return epec(e) && c.mesmoNumero(e.chave.substr(6, 14), e.chave.substr(20, 2), e.chave.substr(22, 3),
                                         std::stoll(e.chave.substr(25, 9)));
       }},
      {"event of a key never authorised", 217, "Rejeição: NF-e não consta na base de dados da SEFAZ",
       "an event other than EPEC of a key not authorised", [epec](const E& e, const C&) { return !epec(e) && !e.documento; }},
      {"CC-e of a cancelled NF-e", 580, "Rejeição: O evento exige uma NF-e autorizada", "a correction letter of a cancelled document",
       [](const E& e, const C&) { return e.tpEvento == "110110" && e.documento && e.documento->cancelado; }},
      {"CC-e dated two days ahead", 578, "Rejeição: A data do evento não pode ser maior que a data do processamento",
       "dhEvento more than 5 minutes after receipt",
       [](const E& e, const C& c) {
         long long d = 0;
         // Applies to events of every type, although the case is named after a correction letter.
         // The tolerance is the same five minutes as for dhEmi.
         return DataHora(e.dhEvento, d) && d > c.agora + 5 * kMinuto;
       }},
      {"CC-e dated before dhEmi", 577, "Rejeição: A data do evento não pode ser menor que a data de emissão da NF-e",
       "dhEvento before the document's dhEmi",
       [](const E& e, const C&) {
         long long d = 0, emi = 0;
         // Both dates are compared in UTC, so an event and a document written with different
         // offsets are still put in the right order. Equal instants pass.
         return e.documento && DataHora(e.dhEvento, d) && DataHora(e.documento->dhEmi, emi) && d < emi;
       }},
      {"CC-e number 21", 594, "Rejeição: O número de sequencia do evento informado é maior que o permitido",
       "a correction letter numbered over 20", [](const E& e, const C&) { return e.tpEvento == "110110" && std::stoi(e.nSeq) > 20; }},
      {"event registered twice", 573, "Rejeição: Duplicidade de Evento",
       "the same type and sequence for the key, or a second cancellation",
       [](const E& e, const C& c) {
         // A second cancellation is a duplicate whatever its sequence number. For the rest, the
         // identity is key, type and sequence joined, with nSeq as it came and without padding;
         // whoever registers events must build the same text.
         return (e.tpEvento == "110111" && e.documento && e.documento->cancelado) || c.eventoRegistrado(e.chave + e.tpEvento + e.nSeq);
       }},
      {"cancellation of another protocol", 222, "Rejeição: Protocolo de Autorização de Uso difere do cadastrado",
       "a cancellation naming another protocol",
       [](const E& e, const C&) { return e.tpEvento == "110111" && e.documento && e.nProt != e.documento->nProt; }},
      {"cancellation after the deadline", 501, "Rejeição: Pedido de Cancelamento intempestivo (NF-e autorizada a mais de 7 dias)",
       "a cancellation more than 7 days (an NFC-e: 24 hours) after authorisation",
       [](const E& e, const C& c) {
         long long aut = 0;
         if (e.tpEvento != "110111" || !e.documento || !DataHora(e.documento->dhRecbto, aut)) return false;
         // The time runs from the authorisation to the receipt of the request, not to the dhEvento
         // the sender wrote. An NFC-e, model 65 in the key, has 86400 seconds and other models
         // 604800; the exact limit still passes.
         return c.agora - aut > (e.chave.substr(20, 2) == "65" ? kDia : 7 * kDia);
       }},
  };
  return regras;
}

const std::vector<Regra<InutilizacaoLida>>& RegrasInutilizacao() {
  using I = InutilizacaoLida;
  using C = Circunstancias;
  // The predicates convert cUF, the year and the numbers directly, so these fields must already
  // hold digits. Years are compared by their last two digits, the current one taken at UTC-3: in
  // 2024 the limit is 24, so "25" is refused and "24" passes. At the lower end "05" is refused and
  // "06" passes.
  static const std::vector<Regra<I>> regras{
      {"voiding signed value changed", 297, "Rejeição: Assinatura difere do calculado", "the signature does not verify",
       [](const I& i, const C&) { return !i.assinaturaValida; }},
      {"voiding of the production environment", 252, "Rejeição: Ambiente informado diverge do Ambiente de recebimento",
       "tpAmb differs from the service's", [](const I& i, const C& c) { return i.tpAmb != c.tpAmb; }},
      {"voiding for another state", 226, "Rejeição: Código da UF do Emitente diverge da UF autorizadora",
       "cUF is not a state the authority serves", [](const I& i, const C& c) { return !c.atende(std::stoi(i.cUF)); }},
      {"voiding CNPJ with a wrong check digit", 207, "Rejeição: CNPJ do emitente inválido", "the CNPJ's check digits are wrong",
       [](const I& i, const C&) { return !CNPJValido(i.cnpj); }},
      {"voiding by another company", 213, "Rejeição: CNPJ-Base do Emitente difere do CNPJ-Base do Certificado Digital",
       "the CNPJ base is not the certificate's",
       [](const I& i, const C& c) { return !c.cnpjCertificado.empty() && i.cnpj.substr(0, 8) != c.cnpjCertificado.substr(0, 8); }},
      {"voiding for year 99", 453, "Rejeição: Ano de inutilização não pode ser superior ao Ano atual",
       "the year (two digits of this century) is after this one",
       [](const I& i, const C& c) { return std::stoi(i.ano) > Ano(c.agora, -180) % 100; }},
      {"voiding for year 05", 454, "Rejeição: Ano de inutilização não pode ser inferior a 2006", "the year is before 2006",
       [](const I& i, const C&) { return std::stoi(i.ano) < 6; }},
      {"voiding a range that ends before it starts", 224, "Rejeição: A faixa inicial é maior que a faixa final",
       "nNFIni after nNFFin", [](const I& i, const C&) { return std::stoll(i.nNFIni) > std::stoll(i.nNFFin); }},
      {"same voiding range", 256, "Rejeição: Uma NF-e da faixa já está inutilizada na Base de dados da SEFAZ",
       "a number of the range already voided",
       [](const I& i, const C& c) {
         // Catches both the same request sent again, known by its Id, and a different request
         // whose range touches a voided number. The series is padded as in the authorisation
         // rules, so that all the lookups see one form.
         return c.faixaPedida(i.id) || c.faixaInutilizada(i.cnpj, i.mod, Zeros(i.serie, 3), std::stoll(i.nNFIni), std::stoll(i.nNFFin));
       }},
      {"voiding a range holding an authorised number", 241, "Rejeição: Um número da faixa já foi utilizado",
       "a number of the range authorised",
       [](const I& i, const C& c) {
         // Asks about authorised numbers, whereas the rule above asks about voided ones. One used
         // number inside the range refuses the whole request.
         return c.numeroUsado(i.cnpj, i.mod, Zeros(i.serie, 3), std::stoll(i.nNFIni), std::stoll(i.nNFFin));
       }},
  };
  return regras;
}

const std::vector<Regra<ConsultaCadastroLida>>& RegrasCadastro() {
  using Q = ConsultaCadastroLida;
  using C = Circunstancias;
  // A query may name a CNPJ, a CPF or an IE, and each rule passes when its own field is empty. A
  // document is checked in two steps, first its check digits and then whether the state knows it.
  // The IE goes straight to ValidaIE, without the exception for "ISENTO" that IEValida makes. An
  // empty ufServico turns off the comparison of states.
  static const std::vector<Regra<Q>> regras{
      {"registry query of another state", 265, "Rejeição: Sigla da UF da consulta difere da UF do Web Service",
       "UF is not the answering state's", [](const Q& q, const C& c) { return !c.ufServico.empty() && q.uf != c.ufServico; }},
      {"registry CNPJ with a wrong check digit", 258, "Rejeição: CNPJ da consulta inválido", "the CNPJ's check digits are wrong",
       [](const Q& q, const C&) { return !q.cnpj.empty() && !CNPJValido(q.cnpj); }},
      {"registry CPF with a wrong check digit", 263, "Rejeição: CPF da consulta inválido", "the CPF's check digits are wrong",
       [](const Q& q, const C&) { return !q.cpf.empty() && !CPFValido(q.cpf); }},
      {"registry IE with a wrong check digit", 260, "Rejeição: IE da consulta inválida", "the IE fails the state's check",
       [](const Q& q, const C&) { return !q.ie.empty() && !platform::util::ValidaIE(q.ie, q.uf); }},
      {"registry CNPJ no document names", 259, "Rejeição: CNPJ da consulta não cadastrado como contribuinte na UF",
       "a CNPJ of no party of the documents held in that state",
       [](const Q& q, const C& c) { return !q.cnpj.empty() && !c.contribuinte("CNPJ", q.cnpj, q.uf); }},
      {"registry IE no document names", 261, "Rejeição: IE da consulta não cadastrada como contribuinte na UF",
       "an IE of no party of the documents held in that state",
       [](const Q& q, const C& c) { return !q.ie.empty() && !c.contribuinte("IE", q.ie, q.uf); }},
      {"registry CPF no document names", 264, "Rejeição: CPF da consulta não cadastrado como contribuinte na UF",
       "a CPF of no party of the documents held in that state",
       [](const Q& q, const C& c) { return !q.cpf.empty() && !c.contribuinte("CPF", q.cpf, q.uf); }},
  };
  return regras;
}

const std::vector<Regra<DistribuicaoLida>>& RegrasDistribuicao() {
  using D = DistribuicaoLida;
  using C = Circunstancias;
  // The rules on the CNPJ and the CPF pass when the field is empty, as a request identifies itself
  // by one of them. The company comparison uses the first eight characters, so a branch may ask
  // with the certificate of another branch.
  static const std::vector<Regra<D>> regras{
      {"distribution of the production environment", 252, "Rejeição: Ambiente informado diverge do Ambiente de recebimento",
       "tpAmb differs from the service's", [](const D& d, const C& c) { return d.tpAmb != c.tpAmb; }},
      {"distribution CNPJ with a wrong check digit", 489, "Rejeição: CNPJ informado inválido (DV ou zeros)",
       "the CNPJ's check digits are wrong", [](const D& d, const C&) { return !d.cnpj.empty() && !CNPJValido(d.cnpj); }},
      {"distribution CPF with a wrong check digit", 490, "Rejeição: CPF informado inválido (DV ou zeros)",
       "the CPF's check digits are wrong", [](const D& d, const C&) { return !d.cpf.empty() && !CPFValido(d.cpf); }},
      {"distribution for another company", 593, "Rejeição: CNPJ-Base consultado difere do CNPJ-Base do Certificado Digital",
       "the CNPJ base asked about is not the certificate's",
       [](const D& d, const C& c) { return !d.cnpj.empty() && !c.cnpjCertificado.empty() && d.cnpj.substr(0, 8) != c.cnpjCertificado.substr(0, 8); }},
      {"distribution from an NSU beyond the last", 589, "Rejeição: Número do NSU informado superior ao maior NSU da base de dados da SEFAZ",
       "ultNSU or NSU after the highest NSU",
       [](const D& d, const C& c) {
         // ultNSU is preferred and nsu is used only when it is empty, so one rule covers both ways
         // of asking.
         const std::string& n = !d.ultNSU.empty() ? d.ultNSU : d.nsu;
         // Text that is empty or not numeric does not trigger the rule. Leading zeros do not
         // matter: with a highest NSU of 150, "000000000000150" passes and "000000000000151" is
         // refused.
         return SoDigitos(n) && std::stoll(n) > c.maiorNSU;
       }},
  };
  return regras;
}

}  // namespace fiscal::dfe::testing
