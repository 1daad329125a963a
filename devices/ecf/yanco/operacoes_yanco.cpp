// The Yanco driver's operations: the description's commands, registers "34" + three digits
// in cents.
#include <platform/sys/currency.h>
#include <platform/sys/datetime.h>
#include <platform/util/text.h>

#include <cmath>

#include "devices/ecf/yanco/yanco.h"

namespace devices::ecf {

namespace sys = platform::sys;
namespace txt = platform::util;
using E = TOrviECFEstado;

namespace {

// Empty text is not a number here, which spares the callers a conversion of nothing: std::stoi and
// std::stoll throw on it.
bool SoDigitos(const std::string& s) {
  if (s.empty()) return false;
  for (char c : s)
    if (c < '0' || c > '9') return false;
  return true;
}

// Blanks around the number are dropped; a sign, a comma, a letter or an empty text gives 0 instead
// of an exception. Eighteen digits always fit a long long, so std::stoll cannot overflow.
long long Inteiro(const std::string& s) {
  const std::string t = txt::Trim(s);
  return SoDigitos(t) && t.size() <= 18 ? std::stoll(t) : 0;
}

// Two digits, as the printer's indices are written: 3 gives "03", 13 stays "13".
std::string Z2(int v) { return v < 10 ? "0" + std::to_string(v) : std::to_string(v); }

// Two-digit years below 50 belong to 2000 and the rest to 1900: "251249" is 25/12/2049, "251250"
// is 25/12/1950. Text that is short or not all digits gives 0, the empty date.
TDateTime DataDDMMYY(const std::string& d) {
  if (d.size() < 6 || !SoDigitos(d.substr(0, 6))) return 0;
  const int yy = std::stoi(d.substr(4, 2));
  TDateTime t = 0;
  sys::TryEncodeDate(yy < 50 ? 2000 + yy : 1900 + yy, std::stoi(d.substr(2, 2)), std::stoi(d.substr(0, 2)), t);
  return t;
}

}  // namespace

// The values are taken by copy, so recoding them in place leaves the caller's texts alone; numbers
// pass unchanged.
std::string TOrviECFYanco::Envia(const std::string& comando, TOrviECFValores valores, int timeOut) {
  for (auto& [nome, v] : valores)
    if (auto* t = std::get_if<std::string>(&v)) *t = CodificarPaginaDeCodigoECF(*t);
  return Executa(comando, valores, timeOut);
}

std::string TOrviECFYanco::RegistroTexto(int n) { return Envia("Registro", {{"registro", static_cast<double>(n)}}); }

// The register's digits are cents: "12345" gives 123.45, and text that is not a plain number gives
// 0.
double TOrviECFYanco::Registro(int n) { return sys::RoundABNT(Inteiro(RegistroTexto(n)) / 100.0, 2); }

// ---- readers: the registers' texts are free-form (a date among other text, a "V" of summer time) ----

TDateTime TOrviECFYanco::GetDataHora() {
  // The first slash locates the date, which starts two characters before it: in "DATA 25/12/03"
  // the slash is at 7, so eight characters are taken from 5 and "251203" is decoded. Without a
  // slash the text is read from its start.
  const std::string d = RegistroTexto(71);
  const std::size_t barra = d.find('/');
  const std::size_t inicio = barra == std::string::npos || barra < 3 ? 0 : barra - 2;
  TDateTime t = DataDDMMYY(txt::StringReplace(d.substr(inicio, 8), "/", "", txt::rfReplaceAll));
  const std::string h = RegistroTexto(70);
  const std::size_t p = h.find(':');
  // A TDateTime counts days, so the minutes are divided by 1440: 14:30 is 870 minutes, about
  // 0.604. Without a colon the date stands alone.
  if (p != std::string::npos) t += (Inteiro(h.substr(0, p)) * 60 + Inteiro(h.substr(p + 1, 2))) / 1440.0;
  return t;
}

// The inner Trim must come first, so that starting at the third character skips exactly the label;
// the outer one drops blanks between label and number.
std::string TOrviECFYanco::GetCNPJ() { return txt::Trim(txt::Copy(txt::Trim(RegistroTexto(73)), 3, 1000)); }
std::string TOrviECFYanco::GetIE() { return txt::Trim(txt::Copy(txt::Trim(RegistroTexto(74)), 3, 1000)); }

double TOrviECFYanco::GetTotalAcrescimos() { return sys::RoundABNT(Registro(4) + Registro(5), 2); }

double TOrviECFYanco::GetTotalDescontos() { return sys::RoundABNT(Registro(6) + Registro(7), 2); }
bool TOrviECFYanco::GetHorarioVerao() {
  const std::string r = RegistroTexto(70);
  return !r.empty() && r.back() == 'V';
}

// ---- tables: one answer "2E" holds the rates, the payment methods and the counters ----

void TOrviECFYanco::CarregaAliquotas() {
  try {
    Envia("Tabelas");
    TOrviECFClass::CarregaAliquotas();
    TOrviECFAliquotas& lista = Aliquotas();
    for (int i = 1; i <= 13; ++i) {
      // The places are five characters apart from offset 1, so the third rate is at 11. "1800" is
      // 18.00%.
      const double a = Inteiro(Campo("Tabelas", "aliquota", i - 1)) / 100.0;
      if (a <= 0) continue;
      auto al = std::make_unique<TOrviECFAliquota>();
      // The index is the place in the printer's table, not in the list: with place 2 free, the
      // third rate is still "03".
      al->Indice = Z2(i);
      al->Aliquota = a;
      lista.Add(std::move(al));
    }
  } catch (...) {
    // A failure halfway drops the table, so a partly filled list is not taken for the printer's
    // rates.
    DescartaTabela(TOrviECFTabela::Aliquotas);
    throw;
  }
}

void TOrviECFYanco::LerTotaisAliquota() {
  int k = 0;
  // One command per rate; with all thirteen places filled these are registers 54 to 66, just below
  // the fixed totals at 67 to 69.
  for (const auto& a : Aliquotas()) a->Total = Registro(54 + k++);
}

// The non-taxed kinds have fixed indices 14-16 and "Tnn" is the index itself.
TOrviECFAliquota* TOrviECFYanco::AchaICMSAliquota(std::string& texto) {
  // For these letters the answer is the rewritten text and the pointer stays null, so the caller
  // must use the text. "T5" becomes "05", "T12" becomes "12". Anything else, empty text and
  // lower-case letters included, goes to the base class's search.
  const char c = texto.empty() ? ' ' : texto[0];
  if (c == 'F') texto = "14";
  else if (c == 'I') texto = "15";
  else if (c == 'N') texto = "16";
  else if (c == 'T') {
    const std::string n = texto.substr(1, 2);
    texto = std::string(n.size() < 2 ? 2 - n.size() : 0, '0') + n;
  } else {
    return TOrviECFClass::AchaICMSAliquota(texto);
  }
  return nullptr;
}

void TOrviECFYanco::CarregaFormasPagamento() {
  try {
    Envia("Tabelas");
    TOrviECFClass::CarregaFormasPagamento();
    TOrviECFFormasPagamento& lista = FormasPagamento();
    for (int i = 1; i <= 30; ++i) {
      const std::string d = Campo("Tabelas", "forma", i - 1);
      // "---" also marks a free place; skipping it leaves the later indices as they are.
      if (d.empty() || d == "---") continue;
      TOrviECFFormaPagamento* f = lista.New();
      f->Indice = Z2(i);
      f->Descricao = DecodificarPaginaDeCodigoECF(d);
    }
  } catch (...) {
    DescartaTabela(TOrviECFTabela::FormasPagamento);
    throw;
  }
}

// ---- coupon: the driver numbers the items and keeps the payment phase and amount ----

void TOrviECFYanco::AbreCupom() {
  // The command goes first: if the printer refuses it, the counter and the phase keep their
  // values.
  TOrviECFProtocoloClass::AbreCupom();
  fsNumItem = 1;
  fsEmVenda = true;
}

void TOrviECFYanco::VendeItem(const std::string& codigo, const std::string& descricao, const std::string& aliquotaECF,
                              double qtd, double valorUnitario, double valorDescontoAcrescimo, const std::string&,
                              const std::string& tipoDescontoAcrescimo, const std::string& descontoAcrescimo, int) {
  if (qtd > 9999) throw EOrviECFCMDInvalido("Quantidade deve ser inferior a 9999.");
  if (!fsEmVenda) fsNumItem = 1;
  Envia("VendeItem", {{"codigo", codigo},
                        {"item", static_cast<double>(fsNumItem)},
                        {"descricao", descricao},
                        {"valorUnitario", valorUnitario},
                        {"qtd", qtd},
                        {"total", valorUnitario * qtd},
                        {"aliquota", aliquotaECF}});
  // Counted only after the printer took the item, so a refused sale reuses its number, and before
  // the discount, whose failure does not undo the item.
  ++fsNumItem;
  fsEmVenda = true;
  if (valorDescontoAcrescimo > 0) {
    const bool desconto = descontoAcrescimo == "D";
    if (tipoDescontoAcrescimo == "%")
      Envia("DescontoItemPercentual",
              {{"percentual", valorDescontoAcrescimo}, {"tipo", std::string(desconto ? "1" : "3")}});
    else
      Envia("DescontoItemValor", {{"valor", valorDescontoAcrescimo}, {"tipo", std::string(desconto ? "0" : "2")}});
  }
}

void TOrviECFYanco::SubtotalizaCupom(double descontoAcrescimo, const std::string&) {
  // A second call must not clear payments already added up.
  if (fsEmPagamento) return;
  if (descontoAcrescimo != 0)
    Envia("DescontoSubtotal",
            {{"valor", std::fabs(descontoAcrescimo)}, {"tipo", std::string(descontoAcrescimo < 0 ? "0" : "2")}});
  fsEmPagamento = true;
  // GravaTotalPago adds its argument to the sum; 0 is the value that clears it.
  GravaTotalPago(0);
}

void TOrviECFYanco::EfetuaPagamento(const std::string& codFormaPagto, double valor, const std::string& observacao,
                                    bool imprimeVinculado, int codMeioPagamento) {
  // The form's index is digits: the code page leaves it as it is.
  TOrviECFProtocoloClass::EfetuaPagamento(codFormaPagto, valor, observacao, imprimeVinculado, codMeioPagamento);
  // After the base call, so a refused payment is not added.
  GravaTotalPago(valor);
  fsEmPagamento = true;
}

void TOrviECFYanco::FechaCupom(const std::string& observacao, int) {
  std::string obs = observacao;
  std::erase(obs, '\n');
  Envia("FechaCupom", {{"observacao", obs}});
  fsEmVenda = false;
  fsEmPagamento = false;
  GravaTotalPago(0);
  Device()->Limpar();
}

void TOrviECFYanco::CancelaCupom(int) {
  // Asks the status first, as the printer has separate commands for the two cases.
  Executa(Status("cupom") == "1" ? "CancelaCupomEmPagamento" : "CancelaCupom");
  fsEmVenda = GetEstado() == E::estVenda;
  if (GetSubtotal() > 0) fsEmPagamento = true;
  if (!fsEmPagamento) GravaTotalPago(0);
}

// ---- reports, readings, the rest ----

void TOrviECFYanco::AbreCupomVinculado(const std::string&, const std::string& codFormaPagto, const std::string&,
                                       double) {
  if (!AchaFPGIndice(codFormaPagto))
    throw EOrviECFErro("Forma de Pagamento: " + codFormaPagto + " não foi cadastrada.");
  Envia("AbreVinculado");
}

void TOrviECFYanco::MudaHorarioVerao() { Executa(GetHorarioVerao() ? "SaiHorarioVerao" : "EntraHorarioVerao"); }

void TOrviECFYanco::MudaHorarioVerao(bool entrando) {
  if (entrando != GetHorarioVerao()) MudaHorarioVerao();
}

void TOrviECFYanco::LeituraMemoriaFiscalSerial(int reducaoInicial, int reducaoFinal, std::vector<std::string>& linhas,
                                               bool) {
  linhas.clear();
  // The command carries no range; the reductions only lengthen the time-out, by whole fifths: 12
  // add 2, fewer than 5 add nothing.
  const std::string r = Envia("MemoriaFiscalSerial", {}, TimeOut() + (reducaoFinal - reducaoInicial) / 5);
  for (const std::string& l : txt::SplitLines(r)) linhas.push_back(l);
}

}  // namespace devices::ecf
