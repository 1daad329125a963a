// The PAF-ECF footer of a fiscal coupon.
#include <cmath>
#include <cstdio>

#include <platform/sys/datetime.h>
#include <platform/sys/format.h>
#include <platform/util/text.h>

#include "devices/ecf/component/ecf.h"

namespace devices::ecf {

namespace sys = platform::sys;
namespace util = platform::util;

namespace {

// Uses default format settings and not the component's Formato, so changing Formato does not alter
// the footer.
std::string Br(const char* mascara, double v) { return sys::FormatFloat(mascara, v, sys::FormatSettings{}); }

// Pads but does not cut: 7 with three digits gives "007", while 12345 stays whole.
std::string Zeros(long long v, int digitos) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%0*lld", digitos, v);
  return buf;
}

// Whole cents, dropping any fraction. Rounding to nine decimals first matters because 19.99 * 100
// comes out just under 1999 in binary and would otherwise truncate to 1998.
long long CentavosTruncados(double v) { return static_cast<long long>(std::trunc(sys::SimpleRoundTo(v * 100, -9))); }

// The footer text a station configures, with its %f / %n / %g marks filled by the
// amounts; the text is never handed to the C formatter, and a mark without an
// amount, or an unknown one, is refused.
std::string FormataValores(const std::string& texto, const std::vector<double>& valores) {
  std::string out;
  std::size_t proximo = 0;
  for (std::size_t i = 0; i < texto.size(); ++i) {
    if (texto[i] != '%') {
      out += texto[i];
      continue;
    }
    // A doubled percent sign prints one and uses up no amount.
    if (i + 1 < texto.size() && texto[i + 1] == '%') {
      out += '%';
      ++i;
      continue;
    }
    std::size_t j = i + 1;
    bool esquerda = j < texto.size() && texto[j] == '-';
    if (esquerda) ++j;
    // Without a precision, two decimals are used; a point with no digits after it means none.
    int largura = 0, casas = 2;
    while (j < texto.size() && std::isdigit(static_cast<unsigned char>(texto[j]))) largura = largura * 10 + (texto[j++] - '0');
    if (j < texto.size() && texto[j] == '.') {
      casas = 0;
      ++j;
      while (j < texto.size() && std::isdigit(static_cast<unsigned char>(texto[j]))) casas = casas * 10 + (texto[j++] - '0');
    }
    // A mark cut off by the end of the text gives '\0' here and is refused like an unknown letter.
    char tipo = j < texto.size() ? static_cast<char>(std::tolower(static_cast<unsigned char>(texto[j]))) : '\0';
    if ((tipo != 'f' && tipo != 'n' && tipo != 'g') || proximo >= valores.size())
      throw EOrviECFErro("Formato inválido no texto do rodapé: \"" + texto + "\"");
    // Only 'n' asks for thousands grouping; 'f' and 'g' give the same result. "%8.2f" with 12.5
    // uses the mask "0.00" and puts three spaces before the five characters.
    std::string mascara = std::string(tipo == 'n' ? ",0" : "0") + (casas > 0 ? "." + std::string(static_cast<std::size_t>(casas), '0') : "");
    std::string v = Br(mascara.c_str(), valores[proximo++]);
    std::size_t n = util::Length(v);
    if (static_cast<std::size_t>(largura) > n)
      v = esquerda ? v + std::string(static_cast<std::size_t>(largura) - n, ' ') : std::string(static_cast<std::size_t>(largura) - n, ' ') + v;
    out += v;
    // Leaves i on the type letter, and the loop's increment then moves past it.
    i = j;
  }
  return out;
}

// A zero total gives 0 per cent instead of a division by zero.
double Percentual(double parte, double total) { return total != 0 ? parte / total * 100 : 0; }

}  // namespace

// Builds the footer in a fixed order: digest, document references, fuel, restaurant, state
// programme, taxes and plate. It also empties the fuel list, so a second call without new entries
// has no fuel lines.
std::string TOrviECF::GetRodapePaf() {
  TOrviECFRodape& r = ecf_->InfoRodapeCupom();
  auto separador = [this](const std::string& t) { return QuebraLinhaRodape ? "\r\n" + t : t; };
  std::string R;
  std::string md5 = util::Trim(r.MD5());
  if (!md5.empty()) {
    R = "MD-5:" + md5;
    TOrviECFConsumidor& c = ecf_->Consumidor();
    // The "NL" mark needs the note to be active and a consumer with a document who was already
    // sent to the printer.
    if (r.NotaLegalDF.Imprimir && c.Enviado() && !c.Documento().empty()) R += "\"NL\"";
  }
  const std::pair<const char*, std::string> refs[] = {{"PV", util::Trim(r.PreVenda)},
                                                      {"DAV", util::Trim(r.Dav)},
                                                      {"Fórmula manipulada conf. DAV nº : ", util::Trim(r.DavFarm)},
                                                      {"DAV-OS", util::Trim(r.DavOs)},
                                                      {"NF:", util::Trim(r.NF)}};
  for (const auto& [rotulo, valor] : refs)
    if (!valor.empty()) R += separador(rotulo + valor);
  // Each step trims what is there and adds one feed and the next section. An empty section leaves
  // only a trailing feed, which the next trim removes, so no blank lines build up.
  R = util::Trim(R) + "\n" + util::Trim(LinhasRodapeAbastecimentos());
  R = util::Trim(R) + "\n" + util::Trim(LinhasRodapeRestaurante());
  R = util::Trim(R) + "\n" + util::Trim(LinhasRodapeProgramas());
  R = util::Trim(R) + "\n" + util::Trim(LinhasRodapeImposto());
  if (!util::Trim(r.Placa).empty()) R += "\nPlaca: " + util::Trim(r.Placa);
  R = util::Trim(R);
  // Must come after LinhasRodapeAbastecimentos has read the list. Clearing it keeps these
  // fuellings off the next coupon.
  r.PostoCombustivel.Clear();
  r.PostoCombustivel.Imprimir = false;
  return R;
}

std::string TOrviECF::LinhasRodapeAbastecimentos() {
  TORVIRodapeAbastecimentos& lista = ecf_->InfoRodapeCupom().PostoCombustivel;
  if (!lista.Imprimir || lista.empty()) return "";
  std::string t;
  for (const auto& a : lista) {
    t += "\n#CF:B" + Zeros(a->Bico, 2) + " EI" + Br("0000000.000", a->EI) + " EF" + Br("0000000.000", a->EF) + " V" +
         Br("0.000", a->Volume);
    // Automatico wins if both flags are set, and with neither no letter is added.
    if (a->Automatico)
      t += "A";
    else if (a->Manual)
      t += "M";
  }
  return t;
}

std::string TOrviECF::LinhasRodapeRestaurante() {
  const TOrviECFRodapeRestaurante& r = ecf_->InfoRodapeCupom().Restaurante;
  if (!r.Imprimir) return "";
  std::string nome = r.ContaCliente ? "Conta de Cliente" : "Mesa";
  // A COO below 1 means no conference receipt was issued, and the line says so instead of giving
  // its numbers.
  if (r.COO < 1) return "\n" + nome + " " + r.Mesa + " – SEM EMISSÃO DE CONFERÊNCIA DE " + util::UpperCase(nome);
  std::string t = "\nECF:" + Zeros(r.ECF, 3) + " - Conf. de " + nome;
  if (r.CER > 0) t += " - CER:" + Zeros(r.CER, 4);
  return t + " – COO:" + Zeros(r.COO, 6);
}

// The first active programme wins, in the order tested, so at most one appears in the footer.
std::string TOrviECF::LinhasRodapeProgramas() {
  const TOrviECFRodape& r = ecf_->InfoRodapeCupom();
  // Text that is not a number becomes 0, which still fills the fixed width of its field with
  // zeros.
  auto inteiro = [](const std::string& s) { return sys::StrToInt64Def(util::Trim(s), 0); };
  if (r.CupomMania)
    return "\nCUPOM MANIA, CONCORRA A PRÊMIOS\nENVIE SMS P/ 6789: " + util::LeftStr(util::OnlyNumbers(ecf_->GetIE()), 8) +
           sys::FormatDateTime("ddmmyy", ecf_->GetDataHora()) + Zeros(inteiro(ecf_->GetNumCupom()), 6) +
           Zeros(inteiro(ecf_->GetNumECF()), 3) +
           "\nPROCON: Av. Rio Branco, 25 - Centro–RJ. Tel: 151\nALERJ - Rua da Alfandega, 8 - Tel. 0800 2827060";
  // The subtotal is given in whole cents without a separator, so 19.99 prints as 1999.
  if (r.MinasLegal)
    return "\nMINAS LEGAL: " + util::OnlyNumbers(ecf_->GetCNPJ()) + " " +
           sys::FormatDateTime("ddmmyyyy", ecf_->GetDataHora()) + " " + std::to_string(CentavosTruncados(ecf_->GetSubtotal()));
  if (r.ParaibaLegal)
    return "\nPARAÍBA LEGAL – RECEITA CIDADÃ\nTORPEDO PREMIADO:\n" + util::OnlyNumbers(ecf_->GetIE()) + " " +
           sys::FormatDateTime("ddmmyyyy", ecf_->GetDataHora()) + " " + ecf_->GetNumCupom() + " " +
           std::to_string(CentavosTruncados(ecf_->GetSubtotal()));
  if (r.NotaLegalDF.Imprimir) {
    std::string t;
    if (r.NotaLegalDF.ProgramaDeCredito)
      t = "\nESTABELECIMENTO INCLUÍDO NO PROGRAMA DE\nCONCESSÃO DE CRÉDITOS - LEI Nº 4.159/2008.";
    return t + "\n<n>NOTA LEGAL:</n> ICMS = " + Br(",#0.00", r.NotaLegalDF.ValorICMS) + " ISS = " +
           Br(",#0.00", r.NotaLegalDF.ValorISS);
  }
  return "";
}

// A single overall amount takes precedence over the amounts by level of government. With none
// above zero the section is empty and the subtotal is not read.
std::string TOrviECF::LinhasRodapeImposto() {
  const TOrviECFRodapeImposto& i = ecf_->InfoRodapeCupom().Imposto;
  double F = i.ValorAproximadoFederal, E = i.ValorAproximadoEstadual, M = i.ValorAproximadoMunicipal;
  std::string fonte = util::Trim(i.Fonte), chave = util::Trim(i.Chave);
  if (i.ValorAproximado > 0) {
    double S = ecf_->GetSubtotal(), P = Percentual(i.ValorAproximado, S);
    // The configured text gets two amounts, in this order: the value and its percentage of the
    // subtotal. A third mark is refused.
    if (!i.Texto.empty()) return FormataValores(i.Texto, {i.ValorAproximado, P});
    return "Val.Aprox.Impostos R$" + Br(",#0.00", i.ValorAproximado) + Br("(,#0.00%)", P) +
           (fonte.empty() ? "" : " Fonte:" + fonte);
  }
  if (F <= 0 && E <= 0 && M <= 0) return "";
  double S = ecf_->GetSubtotal();
  // Here six amounts are on offer, each value followed by its percentage: federal, state,
  // municipal. Marks take them in that order, and a text with fewer marks simply leaves the rest
  // unused.
  if (!i.Texto.empty())
    return FormataValores(i.Texto, {F, Percentual(F, S), E, Percentual(E, S), M, Percentual(M, S)});
  std::string fimFonte = (fonte.empty() ? "" : "\nFonte:" + fonte) + " " + chave;
  if (!i.ModoCompacto) {
    // The federal line is printed even when zero, while the state and municipal lines need a
    // positive amount.
    std::string t = "Você pagou aproximadamente:\nR$ " + Br(",#0.00", F) + " de tributos federais";
    if (E > 0) t += "\nR$ " + Br(",#0.00", E) + " de tributos estaduais";
    if (M > 0) t += "\nR$ " + Br(",#0.00", M) + " de tributos municipais";
    // What is left for the goods: a subtotal of 100 with taxes of 10, 5 and 2 shows 83.
    t += "\nR$ " + Br(",#0.00", S - (M + (F + E))) + " pelos produtos/serviços";
    if (!fonte.empty()) t += "\nFonte:" + fonte;
    return t + " " + chave;
  }
  // With all three levels the labels are shortened to fit; otherwise they are written out and
  // levels without an amount are skipped.
  if (E > 0 && M > 0)
    return "Trib aprox R$:" + Br(",#0.00", F) + " Fed, " + Br(",#0.00", E) + " Est e " + Br(",#0.00", M) + " Mun" +
           fimFonte;
  std::string t = "Trib aprox R$:" + Br(",#0.00", F) + " Federal";
  if (E > 0) t += ", " + Br(",#0.00", E) + " Estadual";
  if (M > 0) t += ", " + Br(",#0.00", M) + " Municipal";
  return t + fimFonte;
}

}  // namespace devices::ecf
