// The Yanco driver's operations: text commands, registers "34" + three digits in cents.
#include <platform/sys/currency.h>
#include <platform/sys/datetime.h>
#include <platform/sys/format.h>
#include <platform/util/text.h>

#include <chrono>
#include <cmath>
#include <thread>

#include "devices/ecf/yanco/yanco.h"

namespace devices::ecf {

namespace sys = platform::sys;
namespace txt = platform::util;
using E = TOrviECFEstado;

namespace {

char Car(const std::string& s, std::size_t pos) { return pos >= 1 && pos <= s.size() ? s[pos - 1] : ' '; }

std::string Copia(const std::string& s, std::size_t pos, std::size_t n) {
  return pos >= 1 && pos - 1 < s.size() ? s.substr(pos - 1, n) : std::string();
}

bool SoDigitos(const std::string& s) {
  if (s.empty()) return false;
  for (char c : s)
    if (c < '0' || c > '9') return false;
  return true;
}

long long Inteiro(const std::string& s) {
  const std::string t = txt::Trim(s);
  return SoDigitos(t) && t.size() <= 18 ? std::stoll(t) : 0;
}

std::string Z(int k, long long v) {
  std::string d = std::to_string(v < 0 ? -v : v);
  if (d.size() < static_cast<std::size_t>(k)) return std::string(k - d.size(), '0') + d;
  return d.substr(0, static_cast<std::size_t>(k));
}

long long Redondo(double v) { return static_cast<long long>(sys::RoundABNT(v, 0)); }

std::string R(const std::string& s, std::size_t n) { return txt::PadRight(txt::LeftStr(s, n), n); }

TDateTime DataDDMMYY(const std::string& d) {
  if (d.size() < 6 || !SoDigitos(d.substr(0, 6))) return 0;
  const int yy = std::stoi(d.substr(4, 2));
  TDateTime t = 0;
  sys::TryEncodeDate(yy < 50 ? 2000 + yy : 1900 + yy, std::stoi(d.substr(2, 2)), std::stoi(d.substr(0, 2)), t);
  return t;
}

}  // namespace

std::string TOrviECFYanco::Envia(const std::string& cmd, int timeOut) {
  const std::string c = CodificarPaginaDeCodigoECF(cmd);
  return timeOut > 0 ? EnviaComando(c, timeOut) : EnviaComando(c);
}

std::string TOrviECFYanco::RegistroTexto(int n) { return Envia("34" + Z(3, n)); }

double TOrviECFYanco::Registro(int n) { return sys::RoundABNT(Inteiro(RegistroTexto(n)) / 100.0, 2); }

std::string TOrviECFYanco::Operador13() { return R(Operador, 13); }

// ---- readers ----

TDateTime TOrviECFYanco::GetDataHora() {
  const std::string d = RegistroTexto(71);
  const std::size_t barra = d.find('/');
  const std::size_t inicio = barra == std::string::npos || barra < 3 ? 0 : barra - 2;
  TDateTime t = DataDDMMYY(txt::StringReplace(d.substr(inicio, 8), "/", "", txt::rfReplaceAll));
  const std::string h = RegistroTexto(70);
  const std::size_t p = h.find(':');
  if (p != std::string::npos) t += (Inteiro(h.substr(0, p)) * 60 + Inteiro(h.substr(p + 1, 2))) / 1440.0;
  return t;
}

std::string TOrviECFYanco::GetNumCupom() { return RegistroTexto(77); }

std::string TOrviECFYanco::GetNumECF() {
  if (fsNumECF.empty()) fsNumECF = RegistroTexto(76);
  return fsNumECF;
}

std::string TOrviECFYanco::GetNumSerie() { return Copia(Envia("2D0"), 8, 10); }

std::string TOrviECFYanco::GetNumVersao() {
  if (fsNumVersao.empty()) fsNumVersao = Copia(Envia("2D0"), 18, 2);
  return fsNumVersao;
}

double TOrviECFYanco::GetSubtotal() { return Registro(72); }
std::string TOrviECFYanco::GetCNPJ() { return txt::Trim(txt::Copy(txt::Trim(RegistroTexto(73)), 3, 1000)); }
std::string TOrviECFYanco::GetIE() { return txt::Trim(txt::Copy(txt::Trim(RegistroTexto(74)), 3, 1000)); }

TDateTime TOrviECFYanco::GetDataMovimento() { return DataDDMMYY(Copia(EnviaComando("25"), 45, 6)); }

double TOrviECFYanco::GetGrandeTotal() { return Registro(1); }

std::string TOrviECFYanco::GetNumCRO() {
  if (fsNumCRO.empty()) fsNumCRO = Copia(Envia("2E"), 750, 4);
  return fsNumCRO;
}

std::string TOrviECFYanco::GetNumCRZ() {
  if (fsNumCRZ.empty()) fsNumCRZ = Copia(Envia("2E"), 755, 4);
  return fsNumCRZ;
}

double TOrviECFYanco::GetVendaBruta() { return Registro(3); }
double TOrviECFYanco::GetTotalAcrescimos() { return sys::RoundABNT(Registro(4) + Registro(5), 2); }

double TOrviECFYanco::GetTotalCancelamentos() {
  return sys::RoundABNT(Inteiro(txt::Copy(RegistroTexto(8), 4, 1000)) / 100.0, 2);
}

double TOrviECFYanco::GetTotalDescontos() { return sys::RoundABNT(Registro(6) + Registro(7), 2); }
double TOrviECFYanco::GetTotalSubstituicaoTributaria() { return Registro(67); }
double TOrviECFYanco::GetTotalNaoTributado() { return Registro(69); }
double TOrviECFYanco::GetTotalIsencao() { return Registro(68); }

bool TOrviECFYanco::GetHorarioVerao() {
  const std::string r = RegistroTexto(70);
  return !r.empty() && r.back() == 'V';
}

// ---- tables ----

void TOrviECFYanco::CarregaAliquotas() {
  try {
    const std::string r = Copia(Envia("2E"), 1, 80);
    TOrviECFClass::CarregaAliquotas();
    TOrviECFAliquotas& lista = Aliquotas();
    for (int i = 1; i <= 13; ++i) {
      const double a = Inteiro(Copia(r, 5 * static_cast<std::size_t>(i) - 3, 4)) / 100.0;
      if (a <= 0) continue;
      auto al = std::make_unique<TOrviECFAliquota>();
      al->Indice = Z(2, i);
      al->Aliquota = a;
      lista.Add(std::move(al));
    }
  } catch (...) {
    DescartaTabela(TOrviECFTabela::Aliquotas);
    throw;
  }
}

void TOrviECFYanco::LerTotaisAliquota() {
  int k = 0;
  for (const auto& a : Aliquotas()) a->Total = Registro(54 + k++);
}

TOrviECFAliquota* TOrviECFYanco::AchaICMSAliquota(std::string& texto) {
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
    const std::string r = Envia("2E");
    TOrviECFClass::CarregaFormasPagamento();
    TOrviECFFormasPagamento& lista = FormasPagamento();
    for (int i = 1; i <= 30; ++i) {
      const std::string d = txt::Trim(Copia(r, 97 + 15 * static_cast<std::size_t>(i) - 14, 15));
      if (d.empty() || d == "---") continue;
      TOrviECFFormaPagamento* f = lista.New();
      f->Indice = Z(2, i);
      f->Descricao = DecodificarPaginaDeCodigoECF(d);
    }
  } catch (...) {
    DescartaTabela(TOrviECFTabela::FormasPagamento);
    throw;
  }
}

// ---- coupon ----

void TOrviECFYanco::AbreCupom() {
  Envia("130", 40);
  fsNumItem = 1;
  fsEmVenda = true;
}

void TOrviECFYanco::VendeItem(const std::string& codigo, const std::string& descricao, const std::string& aliquotaECF,
                              double qtd, double valorUnitario, double valorDescontoAcrescimo, const std::string&,
                              const std::string& tipoDescontoAcrescimo, const std::string& descontoAcrescimo, int) {
  if (qtd > 9999) throw EOrviECFCMDInvalido("Quantidade deve ser inferior a 9999.");
  if (!fsEmVenda) fsNumItem = 1;
  const std::string desc = R(Z(3, fsNumItem) + " " + txt::LeftStr(descricao, 26), 30);
  Envia("14" + R(codigo, 13) + desc + Z(9, Redondo(valorUnitario * 1000)) + Z(7, Redondo(qtd * 1000)) +
            Z(12, Redondo(valorUnitario * qtd * 1000)) + aliquotaECF + "0",
        12);
  ++fsNumItem;
  fsEmVenda = true;
  if (valorDescontoAcrescimo > 0) {
    const bool desconto = descontoAcrescimo == "D";
    if (tipoDescontoAcrescimo == "%")
      Envia("18" + std::string(12, '0') + Z(4, Redondo(valorDescontoAcrescimo * 100)) + (desconto ? "1" : "3"));
    else
      Envia("18" + Z(12, Redondo(valorDescontoAcrescimo * 1000)) + "0000" + (desconto ? "0" : "2"));
  }
}

void TOrviECFYanco::SubtotalizaCupom(double descontoAcrescimo, const std::string&) {
  if (fsEmPagamento) return;
  if (descontoAcrescimo != 0)
    Envia("1B" + Z(13, Redondo(std::fabs(descontoAcrescimo) * 1000)) + "0000" + (descontoAcrescimo < 0 ? "0" : "2"));
  fsEmPagamento = true;
  GravaTotalPago(0);
}

void TOrviECFYanco::EfetuaPagamento(const std::string& codFormaPagto, double valor, const std::string&, bool, int) {
  Envia("15" + codFormaPagto + Z(13, Redondo(valor * 1000)), 10);
  GravaTotalPago(valor);
  fsEmPagamento = true;
}

void TOrviECFYanco::FechaCupom(const std::string& observacao, int) {
  std::string obs = observacao;
  std::erase(obs, '\n');
  Envia("1600" + R(obs, 168), 40);
  fsEmVenda = false;
  fsEmPagamento = false;
  GravaTotalPago(0);
  Device()->Limpar();
}

void TOrviECFYanco::CancelaCupom(int) {
  Envia(Car(EnviaComando("25"), 11) == '1' ? "1E" : "1D", 40);
  fsEmVenda = GetEstado() == E::estVenda;
  if (GetSubtotal() > 0) fsEmPagamento = true;
  if (!fsEmPagamento) GravaTotalPago(0);
}

void TOrviECFYanco::CancelaItemVendido(int numItem) { Envia("35" + Z(3, numItem) + std::string(20, ' ')); }

// ---- reports, readings, the rest ----

void TOrviECFYanco::AbreGaveta() {
  Envia("26");
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
}

void TOrviECFYanco::LeituraX() {
  if (Car(EnviaComando("25"), 3) == '3')
    Envia("121", 40);
  else
    Envia("241" + Operador13(), 40);
}

void TOrviECFYanco::ReducaoZ(TDateTime) { Envia("221" + Operador13(), 40); }

void TOrviECFYanco::AbreRelatorioGerencial(int) {
  if (Car(EnviaComando("25"), 3) == '3')
    Envia("120", 40);
  else
    Envia("240" + std::string(13, ' '), 40);
}

void TOrviECFYanco::LinhaRelatorioGerencial(const std::string& linha, int) { Envia("2A0" + R(linha, 46)); }

void TOrviECFYanco::AbreCupomVinculado(const std::string&, const std::string& codFormaPagto, const std::string&,
                                       double) {
  if (!AchaFPGIndice(codFormaPagto))
    throw EOrviECFErro("Forma de Pagamento: " + codFormaPagto + " não foi cadastrada.");
  Envia("132", 40);
}

void TOrviECFYanco::LinhaCupomVinculado(const std::string& linha) { Envia("2B0" + R(linha, 46)); }

void TOrviECFYanco::FechaRelatorio() {
  if (Car(EnviaComando("25"), 11) == '2')
    Envia("1600" + std::string(168, ' '), 40);
  else
    Envia("2C", 40);
}

void TOrviECFYanco::MudaHorarioVerao() { Envia(GetHorarioVerao() ? "080" : "081"); }

void TOrviECFYanco::MudaHorarioVerao(bool entrando) {
  if (entrando != GetHorarioVerao()) MudaHorarioVerao();
}

void TOrviECFYanco::LeituraMemoriaFiscal(TDateTime dataInicial, TDateTime dataFinal, bool) {
  const int dias = static_cast<int>(std::fabs(std::floor(dataFinal) - std::floor(dataInicial)));
  Envia("28" + sys::FormatDateTime("ddmmyy", dataInicial) + sys::FormatDateTime("ddmmyy", dataFinal) + "00000000" + "0",
        dias + 10);
}

void TOrviECFYanco::LeituraMemoriaFiscal(int reducaoInicial, int reducaoFinal, bool) {
  Envia("28000000000000" + Z(4, reducaoInicial) + Z(4, reducaoFinal) + "1", reducaoFinal - reducaoInicial + 10);
}

void TOrviECFYanco::LeituraMemoriaFiscalSerial(int reducaoInicial, int reducaoFinal, std::vector<std::string>& linhas,
                                               bool) {
  linhas.clear();
  const std::string r = Envia("2F", TimeOut() + (reducaoFinal - reducaoInicial) / 5);
  for (const std::string& l : txt::SplitLines(r)) linhas.push_back(l);
}

void TOrviECFYanco::IdentificaOperador(const std::string& nome) { Envia("11" + R(nome, 13)); }

}  // namespace devices::ecf
