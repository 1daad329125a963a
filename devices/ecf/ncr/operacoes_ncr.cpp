// The NCR driver's operations: each one or more numbered commands whose answer fields are
// read by position.
#include <platform/sys/currency.h>
#include <platform/sys/datetime.h>
#include <platform/sys/format.h>
#include <platform/util/text.h>

#include <chrono>
#include <cmath>
#include <functional>
#include <thread>

#include "devices/ecf/ncr/ncr.h"
#include "devices/ecf/util/texto.h"

namespace devices::ecf {

namespace sys = platform::sys;
namespace txt = platform::util;
using E = TOrviECFEstado;

namespace {

// Numbers go out in their shortest form with the process's decimal separator.
std::string Num(double v) { return sys::FloatToStr(v); }

// The first n characters (the texts are cut before they reach the printer's code page).
std::string Primeiros(const std::string& s, std::size_t n) { return txt::LeftStr(s, n); }

bool SoDigitos(const std::string& s) {
  if (s.empty()) return false;
  for (char c : s)
    if (c < '0' || c > '9') return false;
  return true;
}

// An unreadable number reads as 0.
double Numero(const std::string& s) {
  const std::string t = txt::Trim(s);
  return SoDigitos(t) ? std::stod(t) : 0.0;
}

int Inteiro(const std::string& s) {
  const std::string t = txt::Trim(s);
  if (!SoDigitos(t) || t.size() > 9) return 0;
  return std::stoi(t);
}

// DDMMYY with the two-digit-year window of the runtime (below 50: this century).
TDateTime Data(const std::string& ddmmyy) {
  if (ddmmyy.size() < 6 || !SoDigitos(ddmmyy.substr(0, 6))) return 0;
  const int yy = std::stoi(ddmmyy.substr(4, 2));
  try {
    return sys::EncodeDate(yy < 50 ? 2000 + yy : 1900 + yy, std::stoi(ddmmyy.substr(2, 2)), std::stoi(ddmmyy.substr(0, 2)));
  } catch (const std::exception&) {
    return 0;
  }
}

bool Contem012015(const std::exception& e) { return std::string(e.what()).find("012/015") != std::string::npos; }

}  // namespace

double TOrviECFNCR::TotalItem(double qtd, double valorUnitario) {
  // Rounded to 9 places first, so that 1,15 x 100 (just below 115 in binary) stays 115,00.
  return std::trunc(sys::SimpleRoundTo(qtd * valorUnitario * 100.0, -9)) / 100.0;
}

double TOrviECFNCR::Valor(std::size_t i) const { return sys::RoundABNT(Numero(Campo(i)) / 100.0, 2); }

// ---- readers ----

TDateTime TOrviECFNCR::GetDataHora() {
  Envia("12");
  const std::string d = Campo(0), h = Campo(1);
  fsHorarioVerao = Campo(2);
  TDateTime r = Data(d);
  if (h.size() >= 6 && SoDigitos(h.substr(0, 6)))
    r += (std::stoi(h.substr(0, 2)) * 3600 + std::stoi(h.substr(2, 2)) * 60 + std::stoi(h.substr(4, 2))) / 86400.0;
  return r;
}

std::string TOrviECFNCR::GetNumCupom() {
  Envia("220", {"02"});
  return Campo(0);
}

std::string TOrviECFNCR::GetNumECF() {
  Envia("7");
  return Campo(0);
}

std::string TOrviECFNCR::GetNumLoja() {
  if (fsNumLoja.empty()) {
    Envia("3", {"0"});
    fsNumLoja = Campo(0);
    fsCNPJ = Campo(1);
    fsIE = Campo(2);
  }
  return fsNumLoja;
}

std::string TOrviECFNCR::GetNumSerie() {
  Envia("1");
  return Campo(0);
}

std::string TOrviECFNCR::GetNumVersao() {
  Envia("189", {"0"});
  return Campo(0) + "." + Campo(1) + "." + Campo(2);
}

double TOrviECFNCR::GetSubtotal() {
  try {
    Envia("70", {"95"});
    return Valor(0);
  } catch (const EOrviECFErro& e) {
    if (Contem012015(e)) return 0;
    throw;
  }
}

double TOrviECFNCR::GetTotalPago() {
  try {
    Envia("70", {"98"});
    return Valor(0);
  } catch (const EOrviECFErro& e) {
    if (Contem012015(e)) return 0;
    throw;
  }
}

std::string TOrviECFNCR::GetCNPJ() {
  if (fsCNPJ.empty()) GetNumLoja();
  return fsCNPJ;
}

std::string TOrviECFNCR::GetIE() {
  if (fsIE.empty()) GetNumLoja();
  return fsIE;
}

TDateTime TOrviECFNCR::GetDataMovimento() {
  Envia("65");
  const std::string d = Campo(1);
  return d == "000000" ? 0 : Data(d);
}

double TOrviECFNCR::GetGrandeTotal() {
  Envia("69", {"10"});
  return Valor(0);
}

std::string TOrviECFNCR::GetNumCRO() {
  Envia("220", {"01"});
  return Campo(0);
}

std::string TOrviECFNCR::GetNumCCF() {
  Envia("220", {"05"});
  return Campo(0);
}

std::string TOrviECFNCR::GetNumCRZ() {
  Envia("220", {"03"});
  return Campo(0);
}

double TOrviECFNCR::GetVendaBruta() {
  Envia("71", {"10"});
  const double v = Valor(0);
  return std::fabs(GetGrandeTotal() - v);
}

double TOrviECFNCR::GetTotalAcrescimos() {
  Envia("69", {"08"});
  return Valor(0);
}

double TOrviECFNCR::GetTotalCancelamentos() {
  Envia("69", {"09"});
  return Valor(0);
}

double TOrviECFNCR::GetTotalDescontos() {
  Envia("69", {"07"});
  return Valor(0);
}

double TOrviECFNCR::GetTotalSubstituicaoTributaria() {
  Envia("69", {"02"});
  return Valor(0);
}

double TOrviECFNCR::GetTotalNaoTributado() {
  Envia("69", {"03"});
  return Valor(0);
}

double TOrviECFNCR::GetTotalIsencao() {
  Envia("69", {"01"});
  return Valor(0);
}

std::string TOrviECFNCR::GetNumCOOInicial() {
  Envia("221", {"02"});
  return Campo(0);
}

TOrviECFEstado TOrviECFNCR::GetEstado() {
  if (!Ativo()) {
    estado_ = E::estNaoInicializada;
    return estado_;
  }
  E e = E::estDesconhecido;
  Envia("65");
  const std::string dia = Campo(0), data = Campo(1);
  if (dia == "9") e = E::estRequerZ;
  if (e == E::estDesconhecido && dia == "1" && data == "000000") {
    Envia("60");
    const std::string ultimo = Campo(1);
    // The day may be worked until 02:00 of the day after its movement date.
    const TDateTime limite = ultimo == "000000" ? 0 : Data(ultimo) + 1 + 2.0 / 24.0;
    e = GetDataHora() > limite ? E::estRequerX : E::estBloqueada;
  }
  if (e == E::estDesconhecido) {
    Envia("64");
    const std::string doc = Campo(0), fase = Campo(1);
    if (doc == "15")
      e = E::estLivre;
    else if (fase >= "04")
      e = E::estPagamento;
    else if (doc == "04")
      e = E::estVenda;
    else if (doc == "14")
      e = E::estRelatorio;
    else if (doc == "07" || doc == "09")
      e = E::estNaoFiscal;
  }
  estado_ = e;
  return e;
}

bool TOrviECFNCR::GetGavetaAberta() {
  Envia("67");
  return Campo(0) == "1";
}

bool TOrviECFNCR::GetPoucoPapel() {
  Envia("66");
  return Campo(0) == "1";
}

bool TOrviECFNCR::GetHorarioVerao() {
  if (fsHorarioVerao.empty()) GetDataHora();
  return fsHorarioVerao == "1";
}

bool TOrviECFNCR::GetChequePronto() {
  Envia("66");
  return Campo(2) == "1";
}

// ---- tables ----

void TOrviECFNCR::CarregaAliquotas() {
  TOrviECFClass::CarregaAliquotas();
  TOrviECFAliquotas& lista = Aliquotas();
  Envia("160", {"1"});
  const int n = Inteiro(Campo(0));
  for (int i = 1; i <= n; ++i) {
    const std::string indice = (i < 10 ? "0" : "") + std::to_string(i);
    Envia("161", {"1", indice});
    const double aliquota = sys::RoundABNT(Numero(Campo(0)) / 100.0, 2);
    Envia("72", {"1", Num(aliquota)});
    auto a = std::make_unique<TOrviECFAliquota>();
    a->Indice = indice;
    a->SetTipo('T');
    a->Aliquota = aliquota;
    a->Total = Numero(Campo(1));
    lista.Add(std::move(a));
  }
}

void TOrviECFNCR::ProgramaAliquota(double aliquota, char tipo, const std::string&) {
  Envia("100", {tipo == 'T' || tipo == 't' ? "1" : "0", Num(aliquota)});
  CarregaAliquotas();
}

void TOrviECFNCR::CarregaFormasPagamento() {
  try {
    TOrviECFClass::CarregaFormasPagamento();
    TOrviECFFormasPagamento& lista = FormasPagamento();
    Envia("167");
    const int n = Inteiro(Campo(0));
    Envia("168");
    for (int i = 0; i < n; ++i) {
      Envia("169");
      const std::string indice = Campo(0);
      Envia("166", {indice});
      TOrviECFFormaPagamento* f = lista.New();
      f->Indice = indice;
      f->PermiteVinculado = Campo(0) == "1";
      f->Descricao = DecodificarPaginaDeCodigoECF(Campo(1));
    }
  } catch (...) {
    DescartaTabela(TOrviECFTabela::FormasPagamento);
    throw;
  }
}

void TOrviECFNCR::LerTotaisFormaPagamento() {
  std::vector<TOrviECFFormaPagamento*> v;
  for (const auto& p : FormasPagamento()) v.push_back(p.get());
  for (TOrviECFFormaPagamento* f : v) {
    Envia("74", {f->Indice});
    f->Total = Valor(0);
  }
}

namespace {
// The first candidate that is no index of the list. The printer gives its indices in
// 2-character fields ("02"), so they are compared as numbers.
template <class Lista>
int PosicaoLivre(const Lista& lista, int de, int ate) {
  for (int p = de; p <= ate; ++p) {
    bool usada = false;
    for (const auto& item : lista)
      if (Inteiro(item->Indice) == p) usada = true;
    if (!usada) return p;
  }
  return 0;
}
}  // namespace

void TOrviECFNCR::ProgramaFormaPagamento(std::string& descricao, bool permiteVinculado, const std::string& posicao) {
  int pos = Inteiro(posicao);
  if (pos < 1 || pos > 20) pos = PosicaoLivre(FormasPagamento(), 2, 20);
  if (pos == 0) throw EOrviECFErro("Não há espaço para programar novas Formas de Pagamento");
  const std::string desc = Primeiros(descricao, 15);
  Envia("109", {std::to_string(pos), permiteVinculado ? "1" : "0", desc});
  if (TabelaCarregada(TOrviECFTabela::FormasPagamento)) {
    TOrviECFFormaPagamento* f = FormasPagamento().New();
    f->Indice = std::to_string(pos);
    f->Descricao = desc;
    f->PermiteVinculado = permiteVinculado;
  }
}

void TOrviECFNCR::CarregaComprovantesNaoFiscais() {
  try {
    TOrviECFClass::CarregaComprovantesNaoFiscais();
    TOrviECFComprovantesNaoFiscais& lista = ComprovantesNaoFiscais();
    Envia("163");
    const int n = Inteiro(Campo(0));
    Envia("164");
    for (int i = 0; i < n; ++i) {
      Envia("165");
      const std::string indice = Campo(0);
      Envia("162", {indice});
      TOrviECFComprovanteNaoFiscal* c = lista.New();
      c->Indice = indice;
      c->Descricao = DecodificarPaginaDeCodigoECF(Campo(0));
    }
  } catch (...) {
    DescartaTabela(TOrviECFTabela::ComprovantesNaoFiscais);
    throw;
  }
}

void TOrviECFNCR::LerTotaisComprovanteNaoFiscal() {
  std::vector<TOrviECFComprovanteNaoFiscal*> v;
  for (const auto& p : ComprovantesNaoFiscais()) v.push_back(p.get());
  for (TOrviECFComprovanteNaoFiscal* c : v) {
    Envia("76", {c->Indice});
    c->Contador = Inteiro(Campo(0));
    c->Total = Valor(1);
  }
}

void TOrviECFNCR::ProgramaComprovanteNaoFiscal(std::string& descricao, const std::string&, const std::string&) {
  const int pos = PosicaoLivre(ComprovantesNaoFiscais(), 1, 20);
  if (pos == 0) throw EOrviECFErro("Não há espaço para programar novos Comprovantes não Fiscais");
  Envia("104", {std::to_string(pos), descricao});
  CarregaComprovantesNaoFiscais();
}

// ---- coupon ----

void TOrviECFNCR::AbreCupom() { Envia("21", {"4"}); }

void TOrviECFNCR::VendeItem(const std::string& codigo, const std::string& descricao, const std::string& aliquotaECF,
                            double qtd, double valorUnitario, double valorDescontoAcrescimo,
                            const std::string& unidade, const std::string& tipoDescontoAcrescimo,
                            const std::string& descontoAcrescimo, int) {
  const double total = TotalItem(qtd, valorUnitario);
  std::string tipo, taxa;
  const std::string a = txt::Trim(aliquotaECF);
  if (SoDigitos(a)) {
    const int n = Inteiro(a);
    TOrviECFAliquotas& lista = Aliquotas();
    if (n < 1 || n > lista.Count())
      throw EOrviECFCMDInvalido("Alíquota " + a + " não programada na Impressora " + ModeloStr());
    tipo = "1";
    taxa = sys::FormatFloat("###,##0.00", lista[n - 1]->Aliquota);
  } else {
    // The component hands the non-taxed totalizers over as "F1", "N1", "I1".
    const char c = a.empty() ? ' ' : a[0];
    tipo = c == 'F' ? "3" : c == 'N' ? "4" : "2";
    taxa = sys::FormatFloat("0.00", 0.0);
  }
  Envia("30", {Primeiros(codigo, 14), Primeiros(descricao, 233), Num(qtd), Primeiros(unidade, 3), Num(valorUnitario),
               Num(total), tipo, taxa});
  if (valorDescontoAcrescimo > 0) {
    double valor = valorDescontoAcrescimo;
    if (tipoDescontoAcrescimo == "%") valor = sys::RoundABNT(valorDescontoAcrescimo / 100.0 * total, 2);
    Envia(descontoAcrescimo == "D" ? "31" : "33", {"0", Num(valor)});
  }
}

void TOrviECFNCR::SubtotalizaCupom(double descontoAcrescimo, const std::string&) {
  if (descontoAcrescimo != 0) Envia(descontoAcrescimo < 0 ? "38" : "40", {Num(std::fabs(descontoAcrescimo))});
  Envia("36");
}

void TOrviECFNCR::EfetuaPagamento(const std::string& codFormaPagto, double valor, const std::string& observacao, bool,
                                  int) {
  Envia("42", {codFormaPagto, "1", Num(valor), observacao});
}

void TOrviECFNCR::FechaCupom(const std::string& observacao, int) {
  TOrviECFConsumidor& c = Consumidor();
  if (c.Atribuido() && !c.Enviado())
    Envia("207", {Primeiros(c.Documento(), 20), Primeiros(c.Nome(), 30), Primeiros(c.Endereco(), 40),
                  txt::Copy(c.Endereco(), 41, 39)});
  if (!txt::Trim(observacao).empty()) {
    const std::vector<std::string> linhas = QuebraLinhas(observacao, 42);
    std::vector<std::string> params;
    for (std::size_t i = 0; i < linhas.size() && i < 2; ++i) params.push_back(linhas[i]);
    Envia("233", params);
  }
  Envia("22");
}

std::string TOrviECFNCR::BuscaSequenciaPagamento(const std::string& codFormaPagto) {
  Envia("224");
  const int n = Inteiro(Campo(codFormaPagto.empty() ? 0 : 2));
  for (int i = 1; i <= n; ++i) {
    Envia("225", {std::to_string(i)});
    if (codFormaPagto.empty() ? Campo(2) == "2" : Campo(3) == codFormaPagto) return Campo(0);
  }
  return "";
}

void TOrviECFNCR::CancelaCupom(int) {
  Envia("68");
  if (Campo(0) == "0") throw EOrviECFErro("Não existe documento para ser cancelado.");
  const std::string seq = BuscaSequenciaPagamento("");
  if (!seq.empty()) {
    Envia("211", {seq, "1", "0"});
    Envia("22");
  }
  Envia("37");
}

void TOrviECFNCR::CancelaItemVendido(int numItem) { Envia("35", {std::to_string(numItem)}); }

void TOrviECFNCR::AbreNaoFiscal(const std::string& cpfCnpj, const std::string&, const std::string&) {
  if (!txt::Trim(cpfCnpj).empty()) Consumidor().AtribuiConsumidor(cpfCnpj, "", "");
  Envia("21", {"07"});
}

void TOrviECFNCR::RegistraItemNaoFiscal(const std::string& codCNF, double valor, const std::string&) {
  Envia("201", {codCNF, "", Num(valor)});
}

void TOrviECFNCR::NaoFiscalCompleto(const std::string& codCNF, double valor, const std::string& codFormaPagto,
                                    const std::string& obs, int) {
  // Through the component, so that its events, log and files see every step.
  TOrviECFComponente* c = ComponenteECFDoDriver();
  auto tenta = [](const std::function<void()>& f) {
    try {
      f();
    } catch (const std::exception&) {
    }
  };
  if (c)
    c->AbreNaoFiscal("", "", "");
  else
    AbreNaoFiscal("", "", "");
  try {
    if (c) {
      c->RegistraItemNaoFiscal(codCNF, valor, "");
      tenta([&] { c->SubtotalizaNaoFiscal(0, ""); });
      tenta([&] { c->EfetuaPagamentoNaoFiscal(codFormaPagto, valor, "", false); });
      c->FechaNaoFiscal(obs, 0);
    } else {
      RegistraItemNaoFiscal(codCNF, valor, "");
      tenta([&] { SubtotalizaNaoFiscal(0, ""); });
      tenta([&] { EfetuaPagamentoNaoFiscal(codFormaPagto, valor, "", false); });
      FechaNaoFiscal(obs, 0);
    }
  } catch (...) {
    tenta([&] { c ? c->CancelaNaoFiscal() : CancelaNaoFiscal(); });
    throw;
  }
}

// ---- reports, readings, the rest ----

void TOrviECFNCR::AbreGaveta() { EnviaNomeado("AbreGaveta"); }

void TOrviECFNCR::LeituraX() {
  EnviaNomeado(estado_ == E::estRequerX ? "LeituraXAbreDia" : "LeituraX", TempoInicioMsg + 2);
}

void TOrviECFNCR::ReducaoZ(TDateTime) { EnviaNomeado("ReducaoZ", TempoInicioMsg + 2); }

void TOrviECFNCR::AbreRelatorioGerencial(int) { EnviaNomeado("AbreRelatorio"); }

void TOrviECFNCR::LinhaRelatorioGerencial(const std::string& linha, int) {
  for (const std::string& l : QuebraLinhas(linha, Colunas())) Envia("204", {l});
}

void TOrviECFNCR::AbreCupomVinculado(const std::string&, const std::string& codFormaPagto, const std::string&,
                                     double) {
  const std::string seq = BuscaSequenciaPagamento(codFormaPagto);
  if (seq.empty()) throw EOrviECFErro("Não registrado nenhum pagamento para comprovante vinculado.");
  Envia("210", {seq, "1", "0"});
}

void TOrviECFNCR::FechaRelatorio() {
  try {
    FechaCupom("", 0);
  } catch (const EOrviECFErro& e) {
    if (!Contem012015(e)) throw;
  }
}

void TOrviECFNCR::PulaLinhas(int numLinhas) {
  Envia("205", {std::to_string(numLinhas == 0 ? LinhasEntreCupons : numLinhas)});
}

void TOrviECFNCR::LeituraMemoriaFiscal(TDateTime dataInicial, TDateTime dataFinal, bool simplificada) {
  Envia(simplificada ? "23" : "25", {sys::FormatDateTime("ddmmyy", dataInicial), sys::FormatDateTime("ddmmyy", dataFinal)});
}

void TOrviECFNCR::LeituraMemoriaFiscal(int reducaoInicial, int reducaoFinal, bool simplificada) {
  Envia(simplificada ? "24" : "26", {std::to_string(reducaoInicial), std::to_string(reducaoFinal)});
}

void TOrviECFNCR::ImprimeCheque(const std::string&, double valor, const std::string& favorecido,
                                const std::string& cidade, TDateTime, const std::string& observacao) {
  if (!fsImprimeCheque) return;
  Envia("232", {Num(valor), Primeiros(favorecido, 40), Primeiros(cidade, 30), observacao});
}

std::string TOrviECFNCR::LeituraCMC7() {
  if (!fsLeituraCMC7) return "";
  Envia("216", {"0", ""});
  // The answer's layout is not in the width table: its whole data block is the one field.
  const std::string& r = fsNCRResposta.Resposta();
  if (r.size() < 6) throw EOrviECFErro("Resposta da Impressora " + ModeloStr() + " à leitura do CMC7 sem dados");
  const std::size_t l = static_cast<unsigned char>(r[3]) + 256u * static_cast<unsigned char>(r[4]);
  return r.substr(5, std::min(l, r.size() - 6));
}

void TOrviECFNCR::MudaHorarioVerao(bool entrando) {
  EnviaNomeado(entrando ? "EntraHorarioVerao" : "SaiHorarioVerao");
  fsHorarioVerao.clear();
}

void TOrviECFNCR::CorrigeEstadoErro(bool reducao) {
  TOrviECFClass::CorrigeEstadoErro(reducao);
  if (GetEstado() != E::estLivre) {
    try {
      Envia("20");
    } catch (const std::exception&) {
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
  }
}

}  // namespace devices::ecf
