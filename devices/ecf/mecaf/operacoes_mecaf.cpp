// The Mecaf driver's operations: text commands, registers read with "34M" + number, the
// dialects A and B of the firmware.
#include <platform/sys/currency.h>
#include <platform/sys/datetime.h>
#include <platform/sys/format.h>
#include <platform/util/text.h>

#include <chrono>
#include <cmath>
#include <thread>

#include "devices/ecf/mecaf/mecaf.h"
#include "devices/ecf/util/texto.h"

namespace devices::ecf {

namespace sys = platform::sys;
namespace txt = platform::util;
using E = TOrviECFEstado;

namespace {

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

double Cents(const std::string& s) {
  const std::string t = txt::Trim(s);
  return SoDigitos(t) ? sys::RoundABNT(std::stod(t) / 100.0, 2) : 0;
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

std::string SemBarras(std::string s) {
  std::erase(s, '/');
  return s;
}

std::vector<std::string> SemNulos(std::string r) {
  for (char& c : r)
    if (c == '\0') c = ' ';
  std::vector<std::string> v;
  for (const std::string& l : txt::SplitLines(r)) v.push_back(l);
  return v;
}

int Dias(TDateTime a, TDateTime b) { return static_cast<int>(std::fabs(std::floor(b) - std::floor(a))); }

}  // namespace

double TOrviECFMecaf::Valor(int registro, std::size_t pos, std::size_t n) {
  return Cents(Copia(Registro(registro), pos, n));
}

// ---- readers ----

TDateTime TOrviECFMecaf::GetDataHora() {
  const std::string r = Envia("33");
  TDateTime t = DataDDMMYY(SemBarras(Copia(r, 6, 8)));
  if (t == 0) return 0;
  return t + (Inteiro(Copia(r, 15, 2)) * 3600 + Inteiro(Copia(r, 18, 2)) * 60 + Inteiro(Copia(r, 21, 2))) / 86400.0;
}

std::string TOrviECFMecaf::GetNumCupom() { return Z(6, Inteiro(Copia(Registro(41), 6, 6))); }

std::string TOrviECFMecaf::GetNumECF() {
  if (fsNumECF.empty()) fsNumECF = Z(4, Inteiro(Copia(Registro(48), 6, 6)));
  return fsNumECF;
}

std::string TOrviECFMecaf::GetNumSerie() { return Copia(Registro(49), 6, 10); }
double TOrviECFMecaf::GetSubtotal() { return Valor(96); }

double TOrviECFMecaf::GetTotalPago() {
  try {
    const std::string r = Registro(97);
    if (r.empty()) return 0;
    const double saldo = Cents(Copia(r, 6, 15));
    const double sub = GetSubtotal();
    return sys::RoundABNT(r.back() == '-' ? sub - saldo : sub + saldo, 2);
  } catch (const EOrviECFErro&) {
    return 0;
  }
}

std::string TOrviECFMecaf::GetCNPJ() {
  if (fsCNPJ.empty()) {
    const std::string r = Registro(88);
    fsCNPJ = Copia(r, 6, 18);
    fsIE = Copia(r, 24, 15);
  }
  return fsCNPJ;
}

std::string TOrviECFMecaf::GetIE() {
  GetCNPJ();
  return fsIE;
}

TDateTime TOrviECFMecaf::GetDataMovimento() {
  const std::string r = Registro(83);
  return DataDDMMYY(SemBarras(Copia(r, 6, 8)));
}

double TOrviECFMecaf::GetGrandeTotal() { return Valor(39, 6, 19); }

std::string TOrviECFMecaf::GetNumCRO() {
  if (fsNumCRO.empty()) fsNumCRO = Z(4, Inteiro(Copia(Registro(43), 6, 4)));
  return fsNumCRO;
}

std::string TOrviECFMecaf::GetNumCCF() { return Copia(Registro(82), 6, 6); }
std::string TOrviECFMecaf::GetNumGNF() { return Z(4, Inteiro(Copia(Envia("31"), 352, 4))); }
std::string TOrviECFMecaf::GetNumCRZ() { return Copia(Registro(42), 6, 4); }
double TOrviECFMecaf::GetVendaBruta() { return Valor(40, 6, 19); }
double TOrviECFMecaf::GetTotalAcrescimos() { return Valor(37); }
double TOrviECFMecaf::GetTotalCancelamentos() { return Valor(38); }
double TOrviECFMecaf::GetTotalDescontos() { return Valor(36); }
double TOrviECFMecaf::GetTotalSubstituicaoTributaria() { return Valor(34); }
double TOrviECFMecaf::GetTotalNaoTributado() { return Valor(33); }
double TOrviECFMecaf::GetTotalIsencao() { return Valor(32); }
double TOrviECFMecaf::GetTotalAcrescimosISSQN() { return Valor(87, 21); }
double TOrviECFMecaf::GetTotalCancelamentosISSQN() { return Valor(87, 36); }
double TOrviECFMecaf::GetTotalDescontosISSQN() { return Valor(87, 6); }
std::string TOrviECFMecaf::GetNumCOOInicial() { return Copia(Registro(82), 12, 6); }

// ---- tables ----

void TOrviECFMecaf::CarregaAliquotas() {
  try {
    const std::string m = Registro(86);
    const int altos = ByteHex(m, 8), baixos = ByteHex(m, 10);
    const std::string r = Envia("30");
    TOrviECFClass::CarregaAliquotas();
    TOrviECFAliquotas& lista = Aliquotas();
    for (int i = 0; i < 16; ++i) {
      const double aliquota = sys::RoundABNT(Inteiro(Copia(r, 6 + 4 * static_cast<std::size_t>(i), 4)) / 100.0, 2);
      if (aliquota <= 0) continue;
      auto a = std::make_unique<TOrviECFAliquota>();
      a->Indice = "T" + Z(2, i);
      a->Aliquota = aliquota;
      const bool iss = i >= 8 ? (altos >> (i - 8)) & 1 : (baixos >> i) & 1;
      if (iss) a->SetTipo('S');
      lista.Add(std::move(a));
    }
  } catch (...) {
    DescartaTabela(TOrviECFTabela::Aliquotas);
    throw;
  }
}

void TOrviECFMecaf::LerTotaisAliquota() {
  TOrviECFAliquotas& lista = Aliquotas();
  for (const auto& a : lista) {
    const std::string n = Copia(a->Indice, 2, 2);
    if (!SoDigitos(n)) continue;
    const std::string r = Registro(std::stoi(n));
    if (!r.empty()) a->Total = Cents(Copia(r, 6, 15));
  }
}

TOrviECFAliquota* TOrviECFMecaf::AchaICMSAliquota(std::string& texto) {
  if (texto.starts_with("TT")) texto.erase(0, 1);
  const char c = texto.empty() ? ' ' : texto[0];
  if (c == 'F' || c == 'I' || c == 'N') {
    texto = std::string(1, c) + "00";
    return nullptr;
  }
  if (c == 'T') {
    std::string n = texto.substr(1, 2);
    texto = "TT" + std::string(n.size() < 2 ? 2 - n.size() : 0, '0') + n;
  }
  return TOrviECFClass::AchaICMSAliquota(texto);
}

void TOrviECFMecaf::ProgramaAliquota(double aliquota, char tipo, const std::string& posicao) {
  const std::string taxa = Z(4, Redondo(aliquota * 100));
  tipo = static_cast<char>(std::toupper(static_cast<unsigned char>(tipo)));
  const std::string flag = tipo == 'S' ? "001" : "000";
  Aliquotas();
  long long pos = Inteiro(posicao);
  if (pos <= 0 || pos > 15) {
    pos = 1;
    while (pos <= 15 && Aliquotas().AchaICMSIndice("T" + Z(2, pos))) ++pos;
    if (pos > 15) throw EOrviECFErro("Não há espaço para programar novas Aliquotas");
  }
  Envia("46" + Z(2, pos) + taxa + flag);
  auto a = std::make_unique<TOrviECFAliquota>();
  a->Indice = "T" + Z(2, pos);
  a->Aliquota = aliquota;
  if (tipo == 'S') a->SetTipo('S');
  Aliquotas().Add(std::move(a));
}

void TOrviECFMecaf::CarregaFormasPagamento() {
  try {
    TOrviECFClass::CarregaFormasPagamento();
    TOrviECFFormasPagamento& lista = FormasPagamento();
    for (int i = 0; i <= 15; ++i) {
      const std::string r = Registro(50 + i);
      const std::string d = txt::Trim(DecodificarPaginaDeCodigoECF(Copia(r, 6, 16)));
      if (d.empty()) continue;
      TOrviECFFormaPagamento* f = lista.New();
      f->Indice = Z(2, i);
      f->Descricao = d;
      f->Total = Cents(Copia(r, 22, 15));
    }
  } catch (...) {
    DescartaTabela(TOrviECFTabela::FormasPagamento);
    throw;
  }
}

void TOrviECFMecaf::ProgramaFormaPagamento(std::string& descricao, bool, const std::string& posicao) {
  descricao = R(descricao, 16);
  FormasPagamento();
  long long pos = Inteiro(posicao);
  if (pos <= 0 || pos > 15) {
    pos = 0;
    while (pos <= 15 && AchaFPGIndice(Z(2, pos))) ++pos;
    if (pos > 15) throw EOrviECFErro("Não há espaço para programar novas Formas de Pagamento");
  }
  Envia("29" + Z(2, pos) + descricao);
  TOrviECFFormaPagamento* f = FormasPagamento().New();
  f->Indice = Z(2, pos);
  f->Descricao = descricao;
}

void TOrviECFMecaf::CarregaComprovantesNaoFiscais() {
  try {
    TOrviECFClass::CarregaComprovantesNaoFiscais();
    TOrviECFComprovantesNaoFiscais& lista = ComprovantesNaoFiscais();
    for (int i = 16; i <= 31; ++i) {
      const std::string r = Registro(50 + i);
      const std::string d = txt::Trim(DecodificarPaginaDeCodigoECF(Copia(r, 6, 16)));
      if (d.empty()) continue;
      TOrviECFComprovanteNaoFiscal* c = lista.New();
      c->Indice = Z(2, i);
      c->Descricao = d;
      c->Total = Cents(Copia(r, 22, 15));
    }
  } catch (...) {
    DescartaTabela(TOrviECFTabela::ComprovantesNaoFiscais);
    throw;
  }
}

void TOrviECFMecaf::ProgramaComprovanteNaoFiscal(std::string& descricao, const std::string&,
                                                 const std::string& posicao) {
  descricao = R(descricao, 16);
  ComprovantesNaoFiscais();
  long long pos = Inteiro(posicao);
  if (pos < 16 || pos >= 32) {
    pos = 16;
    while (pos < 32 && AchaCNFIndice(Z(2, pos))) ++pos;
    if (pos >= 32) throw EOrviECFErro("Não há espaço para programar novos Comprovantes não Fiscais");
  }
  Envia("29" + Z(2, pos) + descricao);
  TOrviECFComprovanteNaoFiscal* c = ComprovantesNaoFiscais().New();
  c->Indice = Z(2, pos);
  c->Descricao = descricao;
}

// ---- coupon ----

void TOrviECFMecaf::AbreCupom() {
  ZeraUltimaMsgPoucoPapel();
  TOrviECFConsumidor& c = Consumidor();
  const std::string doc = txt::Trim(c.Documento());
  const bool envia = !VersaoDialetoB() && !doc.empty();
  Envia("10" + (envia ? R(doc, 28) : std::string()), 8);
  c.SetEnviado(envia && txt::Trim(c.Nome()).empty() && txt::Trim(c.Endereco()).empty());
}

void TOrviECFMecaf::VendeItem(const std::string& codigo, const std::string& descricao, const std::string& aliquotaECF,
                              double qtd, double valorUnitario, double valorDescontoAcrescimo,
                              const std::string& unidade, const std::string& tipoDescontoAcrescimo,
                              const std::string& descontoAcrescimo, int) {
  if (qtd > 9999) throw EOrviECFCMDInvalido("Quantidade deve ser inferior a 9999.");
  if (valorDescontoAcrescimo > 0 && descontoAcrescimo == "A")
    throw EOrviECFCMDInvalido("ECF " + ModeloStr() + " não permite Acréscimo por Item");
  std::string flag, quantidade, preco;
  if (VersaoDialetoB()) {
    quantidade = Z(6, Redondo(qtd * 1000));
    flag = DescricaoGrande ? "" : "-";
    preco = Z(11, Redondo(valorUnitario * 100));
  } else {
    quantidade = Z(7, Redondo(qtd * 1000));
    const bool tres = valorUnitario != sys::RoundABNT(valorUnitario, 2);
    flag = tres ? "H" : "G";
    preco = Z(11, Redondo(valorUnitario * (tres ? 1000 : 100)));
  }
  const std::string desconto = tipoDescontoAcrescimo == "%" ? "%" + Z(4, Redondo(valorDescontoAcrescimo * 100))
                                                            : "&" + Z(15, Redondo(valorDescontoAcrescimo * 100));
  std::string d = Dobra(txt::LeftStr(txt::TrimRight(descricao), 190));
  int linhas = 0;
  const std::size_t n = txt::Length(d);
  if (n <= 20 || !DescricaoGrande) {
    d = R(d, 20);
  } else if (n <= 38) {
    d = R(d, 38);
    linhas = 1;
  } else {
    linhas = static_cast<int>((n + 37) / 38);
    d = R(d, 38 * static_cast<std::size_t>(linhas));
  }
  Envia("11" + flag + quantidade + preco + aliquotaECF + desconto + R(unidade, 2) + R(codigo, 13) +
            std::to_string(linhas) + d,
        2);
}

void TOrviECFMecaf::SubtotalizaCupom(double descontoAcrescimo, const std::string&) {
  Envia("06" + std::string(descontoAcrescimo > 0 ? "@" : "") + "&" + Z(15, Redondo(std::fabs(descontoAcrescimo) * 100)),
        2);
  fsVinculado = false;
}

void TOrviECFMecaf::EfetuaPagamento(const std::string& codFormaPagto, double valor, const std::string& observacao,
                                    bool imprimeVinculado, int) {
  if (imprimeVinculado) {
    if (fsVinculado)
      throw EOrviECFErro("Já existe Forma de Pagamento com \ncomprovante NAO fiscal vinculado pendente. \nImpressora: " +
                         ModeloStr() + " aceita apenas um \nComprovante não Fiscal Viculado por Cupom.");
    fsVinculado = true;
  }
  std::string obs = VersaoDialetoB() ? "" : Dobra(observacao);
  std::string marca;
  const std::size_t n = txt::Length(obs);
  if (n > 41) {
    marca = "4";
    obs = R(obs, 80);
  } else if (n >= 2) {
    marca = "2";
    obs = R(obs, 40);
  }
  Envia("07" + codFormaPagto + Z(15, Redondo(valor * 100)) + marca + obs, 5);
  // A payment past the subtotal is ended by a zero payment in cash.
  const std::string saldo = Registro(97);
  const double sub = GetSubtotal();
  const double pago = saldo.empty() ? 0
                                    : sys::RoundABNT(saldo.back() == '-' ? sub - Cents(Copia(saldo, 6, 15))
                                                                         : sub + Cents(Copia(saldo, 6, 15)),
                                                     2);
  if (pago > sub) {
    TOrviECFFormaPagamento* f = AchaFPGDescricao("Dinheiro", false, true);
    Envia("07" + (f ? f->Indice : std::string("00")) + std::string(15, '0'), 5);
  }
}

void TOrviECFMecaf::FechaCupom(const std::string& observacao, int) {
  std::vector<std::string> linhas = QuebraLinhas(Dobra(observacao), Colunas());
  if (linhas.empty()) linhas.push_back("");
  if (linhas.size() > 8) linhas.resize(8);
  std::string t;
  int lf = 0;
  for (const std::string& l : linhas) {
    t += R(l, static_cast<std::size_t>(Colunas())) + "\n";
    ++lf;
  }
  Envia("08S" + Z(3, static_cast<long long>(t.size())) + t, 7 + lf);
  fsVinculado = false;
}

void TOrviECFMecaf::CancelaCupom(int) {
  try {
    Executa(TOrviECFOperacao::CancelaCupom);
  } catch (const EOrviECFErro& e) {
    if (std::string(e.what()).find("51") == std::string::npos) throw;
    // Nothing sold yet: one item of a cent makes a coupon that can be cancelled.
    VendeItem("00000", "CUPOM SERA CANCELADO", "NN", 1, 0.01, 0, "", "%", "D", -1);
    Executa(TOrviECFOperacao::CancelaCupom);
  }
  FechaRelatorio();
}

void TOrviECFMecaf::AbreNaoFiscal(const std::string&, const std::string&, const std::string&) { Envia("22", 10); }

void TOrviECFMecaf::RegistraItemNaoFiscal(const std::string& codCNF, double valor, const std::string& obs) {
  Envia("23" + codCNF + Z(15, Redondo(valor * 100)) + "&" + std::string(15, '0'), 5);
  if (!txt::Trim(obs).empty()) LinhaRelatorioGerencial(txt::LeftStr(obs, 2 * static_cast<std::size_t>(Colunas())), 0);
}

void TOrviECFMecaf::FechaNaoFiscal(const std::string&, int) { Envia("21", 12); }
void TOrviECFMecaf::CancelaNaoFiscal() { Envia("25", 10); }

// ---- reports, readings, the rest ----

void TOrviECFMecaf::AbreGaveta() {
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  // Sent as is: the code-page conversion would turn the control byte into a blank.
  EnviaComando("240\x14P");
}

void TOrviECFMecaf::LeituraX() {
  // The reading answers only once printed (40 s): a dead line is told first by the
  // status request, which the printer answers at once, within the port's time-out.
  Executa(TOrviECFOperacao::Estado);
  Executa(TOrviECFOperacao::LeituraX);
}
void TOrviECFMecaf::AbreRelatorioGerencial(int) { Envia("151", 40); }

void TOrviECFMecaf::LinhaRelatorioGerencial(const std::string& linha, int) {
  ImprimirLinhaALinha(CodificarPaginaDeCodigoECF(Dobra(linha)), "260");
}

void TOrviECFMecaf::AbreCupomVinculado(const std::string&, const std::string&, const std::string&, double) {
  Envia("20", 8);
}

void TOrviECFMecaf::FechaRelatorio() {
  if (ByteHex(Registro(84), 6) & 7) Envia("21", 12);
}

void TOrviECFMecaf::ImprimeCheque(const std::string&, double valor, const std::string& favorecido,
                                  const std::string& cidade, TDateTime data, const std::string& observacao) {
  Envia("011");
  Envia("02" + std::string("$KH\n$\n$$($$K") + Z(15, Redondo(valor * 100)) + R(favorecido, 80) + R(cidade, 20) + "1" +
            sys::FormatDateTime("ddmmyy", data) + Dobra(txt::LeftStr(observacao, 160)),
        10);
}

void TOrviECFMecaf::CancelaImpressaoCheque() { Envia("04"); }

void TOrviECFMecaf::MudaHorarioVerao(bool entrando) { Envia(std::string("27") + (entrando ? "+" : "-"), 3); }

void TOrviECFMecaf::MudaArredondamento(bool arredondar) { Envia(std::string("50") + (arredondar ? "1" : "0")); }

void TOrviECFMecaf::LeituraMemoriaFiscal(TDateTime dataInicial, TDateTime dataFinal, bool) {
  Envia("17" + sys::FormatDateTime("ddmmyy", dataInicial) + sys::FormatDateTime("ddmmyy", dataFinal),
        Dias(dataInicial, dataFinal) + 400);
}

void TOrviECFMecaf::LeituraMemoriaFiscal(int reducaoInicial, int reducaoFinal, bool) {
  Envia("18" + Z(4, reducaoInicial) + Z(4, reducaoFinal), reducaoFinal - reducaoInicial + 400);
}

void TOrviECFMecaf::LeituraMemoriaFiscalSerial(TDateTime dataInicial, TDateTime dataFinal,
                                               std::vector<std::string>& linhas, bool) {
  linhas = SemNulos(Envia("36" + sys::FormatDateTime("ddmmyy", dataInicial) + sys::FormatDateTime("ddmmyy", dataFinal),
                          Dias(dataInicial, dataFinal) + 60));
}

void TOrviECFMecaf::LeituraMemoriaFiscalSerial(int reducaoInicial, int reducaoFinal, std::vector<std::string>& linhas,
                                               bool) {
  linhas = SemNulos(Envia("37" + Z(4, reducaoInicial) + Z(4, reducaoFinal), reducaoFinal - reducaoInicial + 60));
}

}  // namespace devices::ecf
