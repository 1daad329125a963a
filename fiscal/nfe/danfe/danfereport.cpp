/*
 * Builds the texts and amounts printed on a DANFE and links a printer to the NF-e component it
 * reads. The free functions format document numbers, postcodes, phones, dates and the contingency
 * key without keeping state. The base report's helpers turn item fields into cell text or values
 * under its public option flags, and its print calls throw until a concrete printer overrides
 * them. setOrviNFe has to run before GetSeparadorPathPDF can pick a document, because that path
 * depends on the linked component and on the print index set by the printer.
 */
#include "danfereport.h"
#include "orvinfedanfe.h"

#include <fiscal/dfe/dfeutil.h>
#include <fiscal/dfe/pcnconversao.h>
#include <platform/report/format.h>
#include <platform/sys/datetime.h>
#include <platform/util/text.h>

#include <cctype>
#include <cmath>
#include <typeinfo>

namespace fiscal::nfe::danfe {

using platform::util::OnlyNumbers;
using platform::util::Trim;

// --- shared texts ---

std::string Trocar(const std::string& s, const std::string& de, const std::string& para) {
  // An empty search text matches at every position without advancing inicio, so the loop below
  // would never end.
  if (de.empty()) return s;
  std::string r;
  size_t inicio = 0;
  // The search resumes after the match in the source text, so inserted text is never scanned
  // again: replacing "a" with "aa" terminates.
  for (size_t at; (at = s.find(de, inicio)) != std::string::npos; inicio = at + de.size())
    r.append(s, inicio, at - inicio).append(para);
  return r.append(s, inicio, std::string::npos);
}

std::string TrocarSemCaixa(const std::string& s, const std::string& de, const std::string& para) {
  if (de.empty()) return s;
  auto baixa = [](std::string t) {
    for (char& c : t) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return t;
  };
  // Lowering works byte by byte and keeps the length, so positions found in sb are valid in s. The
  // copied pieces come from s and keep their original case.
  const std::string sb = baixa(s), db = baixa(de);
  std::string r;
  size_t inicio = 0;
  for (size_t at; (at = sb.find(db, inicio)) != std::string::npos; inicio = at + de.size())
    r.append(s, inicio, at - inicio).append(para);
  return r.append(s, inicio, std::string::npos);
}

// The choice rests on length alone, so the mask is applied only to bare numbers. A CNPJ that
// already has its punctuation has 18 characters and comes back unchanged.
std::string FormatarCNPJouCPF(const std::string& doc) {
  if (doc.size() == 14) return platform::report::applyTextMask(doc, "99.999.999/9999-99");
  if (doc.size() == 11) return platform::report::applyTextMask(doc, "999.999.999-99");
  return doc;
}

// Up to five digits are taken as the prefix of a postcode, and six or seven as a full one that
// lost its leading zeros. So 1310 becomes "01310" and then "01310-000", while 1310100 becomes
// "01310-100". Zero and negative values give "00000-000".
std::string FormatarCEP(int cep) {
  std::string d = std::to_string(cep < 0 ? 0 : cep);
  if (d.size() < 5) d.insert(0, 5 - d.size(), '0');
  if (d.size() == 5) d.append(3, '0');
  else if (d.size() < 8) d.insert(0, 8 - d.size(), '0');
  return d.substr(0, 5) + "-" + d.substr(5, 3);
}

// Lengths of 10 and 11 carry a two-digit area code: "1133334444" gives "(11)3333-4444". For any
// other length the text returns exactly as received, punctuation included, rather than reduced to
// digits.
std::string FormatarFone(const std::string& fone) {
  const std::string d = OnlyNumbers(fone);
  switch (d.size()) {
    case 8: return d.substr(0, 4) + "-" + d.substr(4);
    case 9: return d.substr(0, 5) + "-" + d.substr(5);
    case 10: return "(" + d.substr(0, 2) + ")" + d.substr(2, 4) + "-" + d.substr(6);
    case 11: return "(" + d.substr(0, 2) + ")" + d.substr(2, 5) + "-" + d.substr(7);
    default: return fone;
  }
}

// Reads the input as UTF-8 and folds the accented Latin-1 letters to their base letter, so names
// can be compared or printed in a plain character set.
std::string TextoSimples(const std::string& s) {
  std::string r;
  for (size_t i = 0; i < s.size();) {
    const unsigned char c = static_cast<unsigned char>(s[i]);
    char32_t cp = c;
    size_t n = 1;
    // A two-byte sequence is decoded to its code point: "ç" is C3 A7, giving (3 << 6) | 0x27 =
    // 0xE7, which maps to C below. Three- and four-byte sequences get a value outside every range
    // tested, so each turns into a single blank.
    if (c >= 0xC0 && c < 0xE0 && i + 1 < s.size()) cp = ((c & 0x1Fu) << 6) | (s[i + 1] & 0x3Fu), n = 2;
    else if (c >= 0xE0 && c < 0xF0) cp = 0x10000, n = 3;
    else if (c >= 0xF0) cp = 0x10000, n = 4;
    i += n;
    if (cp < 128) {
      // Other ASCII characters are dropped without leaving a blank, so "S. Paulo" becomes "S
      // PAULO".
      if (cp == ' ' || cp == '\'' || cp == '-' || std::isalnum(static_cast<int>(cp)))
        r += static_cast<char>(std::toupper(static_cast<int>(cp)));
      continue;
    }
    auto em = [&](char32_t a, char32_t b) { return cp >= a && cp <= b; };
    if (em(0xC0, 0xC5) || em(0xE0, 0xE5)) r += 'A';
    else if (cp == 0xC7 || cp == 0xE7) r += 'C';
    else if (em(0xC8, 0xCB) || em(0xE8, 0xEB)) r += 'E';
    else if (em(0xCC, 0xCF) || em(0xEC, 0xEF)) r += 'I';
    else if (cp == 0xD1 || cp == 0xF1) r += 'N';
    else if (em(0xD2, 0xD6) || em(0xF2, 0xF6)) r += 'O';
    else if (em(0xD9, 0xDC) || em(0xF9, 0xFC)) r += 'U';
    else if (cp == 0xDD || cp == 0xFD || cp == 0xFF) r += 'Y';
    else r += ' ';
  }
  return r;
}

std::string FormatarData(platform::sys::TDateTime d) { return platform::sys::FormatDateTime("dd/mm/yyyy", d); }
std::string FormatarDataHora(platform::sys::TDateTime d) {
  return platform::sys::FormatDateTime("dd/mm/yyyy hh:nn:ss", d);
}
std::string ChaveDoId(const std::string& id) { return OnlyNumbers(id); }
// The limit itself is excluded: 4.0 against 4.0 is false. The small margin keeps a version that is
// a rounding error under the limit from counting as below it.
bool VersaoAte(double versao, double limite) { return versao < limite - 1e-9; }

// Each field is padded to a fixed width because readers find the fields by position: 2 + 1 + 14 +
// 14 + 1 + 1 + 2 = 35 digits, and the check digit makes 36. A CPF gets three zeros on the left to
// fill the 14 places.
std::string ChaveContingenciaNFe(const TNFe& nfe) {
  std::string doc = OnlyNumbers(nfe.Emit.CNPJCPF);
  if (doc.size() < 14) doc.insert(0, 14 - doc.size(), '0');
  // Rounding to whole cents is needed because the product may land just under the integer. 1234.56
  // becomes 123456 and then "00000000123456".
  std::string valor = std::to_string(std::llround(nfe.Total.ICMSTot.vNF.ToDouble() * 100));
  if (valor.size() < 14) valor.insert(0, 14 - valor.size(), '0');
  std::string uf = std::to_string(nfe.Ide.cUF);
  if (uf.size() < 2) uf.insert(0, 2 - uf.size(), '0');
  std::string chave = uf + TipoEmissaoToStr(nfe.Ide.tpEmis) + doc.substr(0, 14) +
                      valor.substr(valor.size() - 14) +
                      (nfe.Total.ICMSTot.vICMS.ToDouble() > 0 ? "1" : "2") +
                      (nfe.Total.ICMSTot.vST.ToDouble() > 0 ? "1" : "2") +
                      platform::sys::FormatDateTime("dd", nfe.Ide.dEmi);
  // Modulo 11 with weights 2 to 9 running from the rightmost digit and starting again at 2. The
  // arithmetic takes each character as a digit, so every part of the key has to be numeric.
  int soma = 0, peso = 2;
  for (auto it = chave.rbegin(); it != chave.rend(); ++it) {
    soma += (*it - '0') * peso;
    peso = peso == 9 ? 2 : peso + 1;
  }
  const int resto = soma % 11;
  // Remainders 0 and 1 would give 11 and 10, which do not fit one digit, so both yield 0. A sum of
  // 136 leaves 4 and gives 7.
  return chave + std::to_string(resto < 2 ? 0 : 11 - resto);
}

std::string TOrviNFeDANFELink::GerarChaveContingencia(const TNFe& nfe) const {
  return ChaveContingenciaNFe(nfe);
}

// --- TOrviDFeDANFeReport ---

TOrviDFeDANFeReport::TOrviDFeDANFeReport() = default;

// The component's pointer is cleared only while it still names this printer, so one that has since
// taken its place stays linked. The component is dereferenced here, so it must either outlive the
// printer or unlink itself first.
TOrviDFeDANFeReport::~TOrviDFeDANFeReport() {
  if (orviNFe_ && orviNFe_->DANFE == this) orviNFe_->DANFE = nullptr;
}

void TOrviDFeDANFeReport::setOrviNFe(TOrviNFeDANFELink* nfe) {
  if (nfe == orviNFe_) return;
  // The old component is released before the pointer is overwritten; afterwards it could no longer
  // be reached and would keep pointing at this printer.
  if (orviNFe_ && orviNFe_->DANFE) orviNFe_->DANFE = nullptr;
  orviNFe_ = nfe;
  if (orviNFe_) orviNFe_->DANFE = this;
}

// NomeClasse is virtual, so the message names the concrete printer that lacks the operation.
void TOrviDFeDANFeReport::NaoImplementado(const std::string& operacao) const {
  throw EOrviNFeException(operacao + " não implementado em: " + NomeClasse());
}

// These defaults throw instead of doing nothing, so a printer that supports only some outputs
// fails visibly on the rest.
void TOrviDFeDANFeReport::ImprimirDANFE(const TNFe*) { NaoImplementado("ImprimirDANFE"); }
// Printing goes through the virtual ImprimirDANFE, so a concrete printer has only to look at
// Cancelada. The flag is cleared on the failure path too; otherwise the next ordinary print would
// come out as cancelled.
void TOrviDFeDANFeReport::ImprimirDANFECancelado(const TNFe* nfe) {
  Cancelada = true;
  try {
    ImprimirDANFE(nfe);
  } catch (...) {
    Cancelada = false;
    throw;
  }
  Cancelada = false;
}
void TOrviDFeDANFeReport::ImprimirDANFEResumido(const TNFe*) { NaoImplementado("ImprimirDANFEResumido"); }
void TOrviDFeDANFeReport::ImprimirDANFEPDF(const TNFe*) { NaoImplementado("ImprimirDANFEPDF"); }
void TOrviDFeDANFeReport::ImprimirDANFEPDF(std::ostream&, const TNFe*) { NaoImplementado("ImprimirDANFEPDF"); }
void TOrviDFeDANFeReport::ImprimirDANFEResumidoPDF(const TNFe*) { NaoImplementado("ImprimirDANFEResumidoPDF"); }
void TOrviDFeDANFeReport::ImprimirDANFEResumidoPDF(std::ostream&, const TNFe*) {
  NaoImplementado("ImprimirDANFEResumidoPDF");
}
void TOrviDFeDANFeReport::ImprimirEVENTO(const TNFe*) { NaoImplementado("ImprimirEVENTO"); }
void TOrviDFeDANFeReport::ImprimirEVENTOPDF(const TNFe*) { NaoImplementado("ImprimirEVENTOPDF"); }
void TOrviDFeDANFeReport::ImprimirEVENTOPDF(std::ostream&, const TNFe*) { NaoImplementado("ImprimirEVENTOPDF"); }
void TOrviDFeDANFeReport::ImprimirINUTILIZACAO(const TNFe*) { NaoImplementado("ImprimirINUTILIZACAO"); }
void TOrviDFeDANFeReport::ImprimirINUTILIZACAOPDF(const TNFe*) { NaoImplementado("ImprimirINUTILIZACAOPDF"); }
void TOrviDFeDANFeReport::ImprimirINUTILIZACAOPDF(std::ostream&, const TNFe*) {
  NaoImplementado("ImprimirINUTILIZACAOPDF");
}
void TOrviDFeDANFeReport::ImprimirCupomVerde(const std::string&, const std::string&) {
  NaoImplementado("ImprimirCupomVerde");
}

std::string TOrviDFeDANFeReport::CaractereQuebraDeLinha() const {
  return orviNFe_ ? orviNFe_->QuebradeLinha() : std::string("|");
}

std::string TOrviDFeDANFeReport::SeparadorDetalhamentos() const {
  return QuebraLinhaEmDetalhamentos ? "\r\n" : " - ";
}

// "SEM GTIN" is the text an NF-e carries for a product without a barcode, so it counts as no code
// and the seller's own code is used.
std::string TOrviDFeDANFeReport::ManterCodigo(const std::string& cEAN, const std::string& cProd) const {
  const std::string ean = Trim(cEAN);
  if (ImprimeCodigoEan && !ean.empty() && ean != "SEM GTIN") return ean;
  return Trim(cProd);
}

std::string TOrviDFeDANFeReport::ManterNomeImpresso(const std::string& xNome, const std::string& xFant) const {
  return ImprimeNomeFantasia && !xFant.empty() ? xFant : xNome;
}

// Commercial and taxable values share one cell on two lines, as in "CX" over "UN".
// ManterQuantidades and ManterValoresUnitarios stack theirs the same way, which keeps the three
// columns aligned when all the taxable values are present.
std::string TOrviDFeDANFeReport::ManterUnidades(const std::string& uCom, const std::string& uTrib) const {
  std::string r = Trim(uCom);
  if (!Trim(uTrib).empty()) r += "\r\n" + Trim(uTrib);
  return r;
}

std::string TOrviDFeDANFeReport::ManterQuantidades(double qCom, double qTrib) const {
  std::string r = FormatarQuantidade(qCom);
  if (qTrib > 0) r += "\r\n" + FormatarQuantidade(qTrib);
  return r;
}

std::string TOrviDFeDANFeReport::ManterValoresUnitarios(double vUnCom, double vUnTrib) const {
  std::string r = FormatarValorUnitario(vUnCom);
  if (vUnTrib > 0) r += "\r\n" + FormatarValorUnitario(vUnTrib);
  return r;
}

// The label starts with a blank so the result can be appended directly to other text; an empty
// document adds nothing.
std::string TOrviDFeDANFeReport::TrataDocumento(const std::string& doc) const {
  if (doc.empty()) return {};
  return (doc.size() == 14 ? " CNPJ: " : " CPF: ") + FormatarCNPJouCPF(doc);
}

double TOrviDFeDANFeReport::ManterVprod(double vProd, double vDesc) const {
  return ImprimeTotalLiquido ? vProd - vDesc : vProd;
}

double TOrviDFeDANFeReport::ManterdvTotTrib(double vTotTrib) const { return ExibeTotalTributosItem ? vTotTrib : 0; }

// Simples Nacional issuers print the CSOSN, and the other two regimes tested print the CST. The
// four CST codes listed take precedence over the regime, so they print as CST for a Simples issuer
// as well.
std::string TOrviDFeDANFeReport::ManterCst(TpcnCRT crt, TCSOSNIcms csosn, TCSTIcms cst) const {
  if (crt == crtSimplesExcessoReceita || crt == crtRegimeNormal || cst == cst02 || cst == cst15 ||
      cst == cst53 || cst == cst61)
    return CSTIcmsToStr(cst);
  return CSOSNIcmsToStr(csosn);
}

// item is zero-based, and an index outside the list yields 0. With the exemption option on, a
// discount of 10 and exempted ICMS of 5 give 15.
double TOrviDFeDANFeReport::CalcularValorDescontoItem(const TNFe& nfe, int item) const {
  if (item < 0 || item >= nfe.Det.Count()) return 0;
  const auto& d = nfe.Det[item];
  double v = d.Prod.vDesc.ToDouble();
  if (ExibeICMSDesoneradoComoDesconto) v += d.Imposto.ICMS.vICMSDeson.ToDouble();
  return v;
}

// Reads the document totals instead of adding up the items, but follows the same option as
// CalcularValorDescontoItem so both show discounts on the same basis.
double TOrviDFeDANFeReport::CalcularValorDescontoTotal(const TNFe& nfe) const {
  double v = nfe.Total.ICMSTot.vDesc.ToDouble();
  if (ExibeICMSDesoneradoComoDesconto) v += nfe.Total.ICMSTot.vICMSDeson.ToDouble();
  return v;
}

double TOrviDFeDANFeReport::CalcularValorLiquidoItem(const TNFe& nfe, int item,
                                                      TConjunto<TValorLiquido> partes) const {
  if (item < 0 || item >= nfe.Det.Count()) return 0;
  const auto& p = nfe.Det[item].Prod;
  double v = p.vProd.ToDouble();
  // Going through the item discount method makes the net value follow the exempted ICMS option as
  // well.
  if (partes.Contem(TVLDesconto)) v -= CalcularValorDescontoItem(nfe, item);
  if (partes.Contem(TVLOutros)) v += p.vOutro.ToDouble();
  if (partes.Contem(TVLFrete) || partes.Contem(TVLSeguros)) v += p.vFrete.ToDouble() + p.vSeg.ToDouble();
  return v;
}

// With every part included, a product of 100 with discount 10, other costs 5, freight 8 and
// insurance 2 nets 105.
double TOrviDFeDANFeReport::CalcularValorLiquidoItem(const TNFe& nfe, int item) const {
  return CalcularValorLiquidoItem(nfe, item, {TVLFrete, TVLDesconto, TVLOutros, TVLSeguros});
}

// Without a component or documents there is no issuer or date to build a path from, so the folder
// comes back unchanged.
std::string TOrviDFeDANFeReport::GetSeparadorPathPDF(const std::string& pasta) {
  if (!orviNFe_ || orviNFe_->NotasFiscaisCount() == 0) return pasta;
  int indice = FIndexImpressaoIndividual;
  const std::string classe = orviNFe_->DANFE ? orviNFe_->DANFE->NomeClasse() : std::string();
  // Printers with these two class names count documents from 1, the others from 0. Here an index
  // of 3 selects document 2, and an unset 0 is raised to 1 and stored, which selects the first
  // document.
  if (classe == "TOrviNFeDANFEFR" || classe == "TOrviNFeDANFCEFR") {
    if (FIndexImpressaoIndividual < 1) FIndexImpressaoIndividual = 1;
    indice = FIndexImpressaoIndividual - 1;
  }
  // An index past the list (a caller's slip) keeps the folder as given.
  if (indice < 0 || indice >= orviNFe_->NotasFiscaisCount()) return pasta;
  const TNFe& nfe = orviNFe_->NotaFiscal(indice);
  // The dated folder follows either the issue date or the day of printing, so with the latter a
  // reprint can land in a different folder.
  const auto data = orviNFe_->EmissaoPathNFe() ? nfe.Ide.dEmi : platform::sys::Now();
  std::string literal;
  if (orviNFe_->AdicionarLiteral())
    literal = nfe.Ide.modelo == 55 ? "NFe" : nfe.Ide.modelo == 65 ? "NFCe" : orviNFe_->GetNomeModeloDFe();
  return orviNFe_->GetPath(pasta, literal, nfe.Emit.CNPJCPF, nfe.Emit.IE, data);
}

// The helpers are virtual, so a derived printer's own product details are picked up here. No
// separator is added between the three parts.
std::string TOrviDFeDANFeReport::ManterXProd(const TNFe& nfe, int item) const {
  if (item < 0 || item >= nfe.Det.Count()) return {};
  return nfe.Det[item].Prod.xProd + ManterinfAdProd(nfe, item) + ManterXPedNItemPed(nfe, item);
}

// --- TOrviNFeDANFEClass ---

TOrviNFeDANFEClass::TOrviNFeDANFEClass() = default;

// Leaving the custom mode discards its percentage, so coming back to it starts from 0.
void TOrviNFeDANFEClass::setTributosPercentual(TpcnPercentualTributos v) {
  tributosPercentual_ = v;
  if (v != ptPersonalizado) tributosPersonalizado_ = 0;
}

// The mode must be set to ptPersonalizado before this call; under any other mode the value is
// dropped and 0 is stored.
void TOrviNFeDANFEClass::setTributosPercentualPersonalizado(double v) {
  tributosPersonalizado_ = tributosPercentual_ == ptPersonalizado ? v : 0;
}

// In percentage mode the discount is measured against the gross price: 5 on 2 units at 10 gives
// 25. The checks also prevent a division by zero.
double TOrviNFeDANFEClass::ManterVDesc(double vDesc, double vUnCom, double qCom) const {
  if (!ImprimeDescPorPercentual) return vDesc;
  if (vDesc > 0 && vUnCom > 0 && qCom > 0) return vDesc * 100 / (vUnCom * qCom);
  return 0;
}

// Taxes of 30 on products worth 200 give 15. The custom mode ignores all three arguments and
// returns the stored percentage.
double TOrviNFeDANFEClass::ManterVTribPerc(double vTotTrib, double vProd, double vNF) const {
  switch (tributosPercentual_) {
    case ptValorProdutos: return vProd > 0 ? vTotTrib * 100 / vProd : 0;
    case ptValorNF: return vNF > 0 ? vTotTrib * 100 / vNF : 0;
    case ptPersonalizado: return tributosPersonalizado_;
  }
  return 0;
}

// With idaiComValor the column appears only for a positive amount. A setting outside the three
// cases behaves like idaiSempre.
bool TOrviNFeDANFEClass::ManterColunaDesconto(double valor) const {
  switch (ImprimeDescAcrescItem) {
    case idaiNunca: return false;
    case idaiComValor: return valor > 0;
    case idaiSempre: return true;
  }
  return true;
}

}  // namespace fiscal::nfe::danfe
