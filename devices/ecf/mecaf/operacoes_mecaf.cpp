// The Mecaf driver's operations: the description's named commands and registers ("34M" +
// number); what stays here is what the firmware's dialects and the printer's answers decide.
#include <platform/sys/currency.h>
#include <platform/sys/datetime.h>
#include <platform/sys/format.h>
#include <platform/util/text.h>

#include <cmath>

#include "devices/ecf/mecaf/mecaf.h"
#include "devices/ecf/util/texto.h"

namespace devices::ecf {

namespace sys = platform::sys;
namespace txt = platform::util;
using E = TOrviECFEstado;

namespace {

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

}  // namespace

std::string TOrviECFMecaf::Envia(const std::string& nome, TOrviECFValores valores, int timeOut) {
  for (auto& [chave, v] : valores)
    if (auto* t = std::get_if<std::string>(&v)) *t = CodificarPaginaDeCodigoECF(*t);
  return Executa(nome, valores, timeOut);
}

double TOrviECFMecaf::Pago(const std::string& r97, double sub) {
  // departs: the balance's sign is the answer's last byte, wherever the answer ends.
  const double saldo = Cents(CampoDe("34M97", "valor", r97));
  return sys::RoundABNT(r97.back() == '-' ? sub - saldo : sub + saldo, 2);
}

// ---- readers ----

TDateTime TOrviECFMecaf::GetDataHora() {
  // departs: the time is added to the date part by part, a part missing counting as 0.
  Envia("Relogio");
  TDateTime t = DataDDMMYY(SemBarras(Campo("Relogio", "data")));
  if (t == 0) return 0;
  auto n = [this](const char* campo) { return Inteiro(Campo("Relogio", campo)); };
  return t + (n("hora") * 3600 + n("minuto") * 60 + n("segundo")) / 86400.0;
}



double TOrviECFMecaf::GetTotalPago() {
  // departs: the balance and its sign against the subtotal; a refused read is 0.
  try {
    const std::string r = LeRegistrador("34M97");
    return r.empty() ? 0 : Pago(r, GetSubtotal());
  } catch (const EOrviECFErro&) {
    return 0;
  }
}

// departs: 19 digits, beyond the 18 the reader table reads.
double TOrviECFMecaf::GetGrandeTotal() { return Cents(Registrador("34M39", "valor")); }
double TOrviECFMecaf::GetVendaBruta() { return Cents(Registrador("34M40", "valor")); }

std::string TOrviECFMecaf::GetCNPJ() {
  // departs: one read of register 88 gives both, kept for the activation.
  if (fsCNPJ.empty()) {
    const std::string r = LeRegistrador("34M88");
    fsCNPJ = CampoDe("34M88", "CNPJ", r);
    fsIE = CampoDe("34M88", "IE", r);
  }
  return fsCNPJ;
}

// departs: the IE is the second field of the one read of register 88 GetCNPJ keeps (a row would ask it again).
std::string TOrviECFMecaf::GetIE() {
  GetCNPJ();
  return fsIE;
}






// ---- tables ----

void TOrviECFMecaf::CarregaAliquotas() {
  try {
    // departs: the ISS mark of each rate is a bit of register 86, the rates another command's.
    const std::string m = LeRegistrador("34M86");
    const int altos = ByteHex(CampoDe("34M86", "issAltas", m)), baixos = ByteHex(CampoDe("34M86", "issBaixas", m));
    Envia("Aliquotas");
    TOrviECFClass::CarregaAliquotas();
    TOrviECFAliquotas& lista = Aliquotas();
    for (int i = 0; i < 16; ++i) {
      const double aliquota = sys::RoundABNT(Inteiro(Campo("Aliquotas", "aliquota", i)) / 100.0, 2);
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

// departs: each loaded rate's total is the register its index names ("34M" + nn), one read per rate.
void TOrviECFMecaf::LerTotaisAliquota() {
  TOrviECFAliquotas& lista = Aliquotas();
  for (const auto& a : lista) {
    const std::string n = a->Indice.size() > 1 ? a->Indice.substr(1, 2) : std::string();
    if (!SoDigitos(n)) continue;
    const std::string codigo = "34M" + Z(2, std::stoi(n));
    const std::string r = LeRegistrador(codigo);
    if (!r.empty()) a->Total = Cents(CampoDe(codigo, "total", r));
  }
}

// departs: the printer spells its rates "F00", "I00", "N00" and "TTnn".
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

// departs: a rate without a valid position takes the first free one from 1.
void TOrviECFMecaf::ProgramaAliquota(double aliquota, char tipo, const std::string& posicao) {
  tipo = static_cast<char>(std::toupper(static_cast<unsigned char>(tipo)));
  Aliquotas();
  long long pos = Inteiro(posicao);
  if (pos <= 0 || pos > 15) {
    pos = 1;
    while (pos <= 15 && Aliquotas().AchaICMSIndice("T" + Z(2, pos))) ++pos;
    if (pos > 15) throw EOrviECFErro("Não há espaço para programar novas Aliquotas");
  }
  Envia("ProgramaAliquota", {{"posicao", static_cast<double>(pos)},
                             {"aliquota", aliquota},
                             {"iss", std::string(tipo == 'S' ? "001" : "000")}});
  auto a = std::make_unique<TOrviECFAliquota>();
  a->Indice = "T" + Z(2, pos);
  a->Aliquota = aliquota;
  if (tipo == 'S') a->SetTipo('S');
  Aliquotas().Add(std::move(a));
}

// Payment forms are registers 50-65, non-fiscal receipts 66-81 (indices 00-15 and 16-31).
void TOrviECFMecaf::CarregaTotalizadores(int primeiro, int ultimo, bool formas) {
  for (int i = primeiro; i <= ultimo; ++i) {
    const std::string codigo = "34M" + std::to_string(50 + i);
    const std::string r = LeRegistrador(codigo);
    const std::string d = txt::Trim(DecodificarPaginaDeCodigoECF(CampoDe(codigo, "descricao", r)));
    if (d.empty()) continue;
    const double total = Cents(CampoDe(codigo, "total", r));
    if (formas) {
      TOrviECFFormaPagamento* f = FormasPagamento().New();
      f->Indice = Z(2, i);
      f->Descricao = d;
      f->Total = total;
    } else {
      TOrviECFComprovanteNaoFiscal* c = ComprovantesNaoFiscais().New();
      c->Indice = Z(2, i);
      c->Descricao = d;
      c->Total = total;
    }
  }
}

// departs: a register per form (50-65), a blank description a free place, the description in the code page.
void TOrviECFMecaf::CarregaFormasPagamento() {
  try {
    TOrviECFClass::CarregaFormasPagamento();
    CarregaTotalizadores(0, 15, true);
  } catch (...) {
    DescartaTabela(TOrviECFTabela::FormasPagamento);
    throw;
  }
}

// departs: without a valid position the first free one is taken (forms 00-15, receipts 16-31).
void TOrviECFMecaf::ProgramaFormaPagamento(std::string& descricao, bool, const std::string& posicao) {
  descricao = R(descricao, 16);
  FormasPagamento();
  long long pos = Inteiro(posicao);
  if (pos <= 0 || pos > 15) {
    pos = 0;
    while (pos <= 15 && AchaFPGIndice(Z(2, pos))) ++pos;
    if (pos > 15) throw EOrviECFErro("Não há espaço para programar novas Formas de Pagamento");
  }
  Envia("ProgramaTotalizador", {{"posicao", static_cast<double>(pos)}, {"descricao", descricao}});
  TOrviECFFormaPagamento* f = FormasPagamento().New();
  f->Indice = Z(2, pos);
  f->Descricao = descricao;
}

// departs: a register per receipt (66-81), a blank description a free place, the description in the code page.
void TOrviECFMecaf::CarregaComprovantesNaoFiscais() {
  try {
    TOrviECFClass::CarregaComprovantesNaoFiscais();
    CarregaTotalizadores(16, 31, false);
  } catch (...) {
    DescartaTabela(TOrviECFTabela::ComprovantesNaoFiscais);
    throw;
  }
}

// departs: without a valid position (16-31) the first free one is taken, and the table gains the row.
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
  Envia("ProgramaTotalizador", {{"posicao", static_cast<double>(pos)}, {"descricao", descricao}});
  TOrviECFComprovanteNaoFiscal* c = ComprovantesNaoFiscais().New();
  c->Indice = Z(2, pos);
  c->Descricao = descricao;
}

// ---- coupon ----

void TOrviECFMecaf::AbreCupom() {
  ZeraUltimaMsgPoucoPapel();
  TOrviECFConsumidor& c = Consumidor();
  const std::string doc = txt::Trim(c.Documento());
  // departs: only dialect A takes the consumer's document in the opening.
  const bool envia = !VersaoDialetoB() && !doc.empty();
  if (envia)
    Envia("AbreCupomConsumidor", {{"documento", doc}});
  else
    Envia("AbreCupom");
  c.SetEnviado(envia && txt::Trim(c.Nome()).empty() && txt::Trim(c.Endereco()).empty());
}

void TOrviECFMecaf::VendeItem(const std::string& codigo, const std::string& descricao, const std::string& aliquotaECF,
                              double qtd, double valorUnitario, double valorDescontoAcrescimo,
                              const std::string& unidade, const std::string& tipoDescontoAcrescimo,
                              const std::string& descontoAcrescimo, int) {
  if (qtd > 9999) throw EOrviECFCMDInvalido("Quantidade deve ser inferior a 9999.");
  if (valorDescontoAcrescimo > 0 && descontoAcrescimo == "A")
    throw EOrviECFCMDInvalido("ECF " + ModeloStr() + " não permite Acréscimo por Item");
  // departs: the discount's mark picks its format, "%" + percentage or "&" + amount.
  const bool percentual = tipoDescontoAcrescimo == "%";
  const std::string desconto =
      (percentual ? "%" : "&") + FormataParametro("valorDescontoAcrescimo",
                                                  Protocolo().Formatos.at(percentual ? "percentual" : "valor"),
                                                  valorDescontoAcrescimo);
  // departs: a long description goes in lines of 38, their count before them.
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
  TOrviECFValores v{{"qtd", qtd},          {"valorUnitario", valorUnitario}, {"aliquota", aliquotaECF},
                    {"desconto", desconto}, {"unidade", unidade},           {"codigo", codigo},
                    {"linhas", static_cast<double>(linhas)}, {"descricao", d}};
  // departs: the firmware's dialect picks the row, and in dialect A the price's decimals.
  if (VersaoDialetoB()) {
    v["curta"] = std::string(DescricaoGrande ? "" : "-");
    Envia("VendeItemB", v);
  } else {
    Envia(valorUnitario != sys::RoundABNT(valorUnitario, 2) ? "VendeItemMilesimos" : "VendeItem", v);
  }
}

// departs: a surcharge is marked "@" before the amount, a discount not at all; the linked-receipt rule starts over.
void TOrviECFMecaf::SubtotalizaCupom(double descontoAcrescimo, const std::string&) {
  Envia("Subtotaliza",
        {{"acrescimo", std::string(descontoAcrescimo > 0 ? "@" : "")}, {"valor", std::fabs(descontoAcrescimo)}});
  fsVinculado = false;
}

void TOrviECFMecaf::EfetuaPagamento(const std::string& codFormaPagto, double valor, const std::string& observacao,
                                    bool imprimeVinculado, int) {
  // departs: one linked receipt per coupon, a rule of the printer the driver keeps.
  if (imprimeVinculado) {
    if (fsVinculado)
      throw EOrviECFErro("Já existe Forma de Pagamento com \ncomprovante NAO fiscal vinculado pendente. \nImpressora: " +
                         ModeloStr() + " aceita apenas um \nComprovante não Fiscal Viculado por Cupom.");
    fsVinculado = true;
  }
  // departs: the observation's length picks its field, "2" + 40 characters or "4" + 80 (none in dialect B).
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
  Envia("Pagamento", {{"formaPagamento", codFormaPagto}, {"valor", valor}, {"observacao", marca + obs}});
  // departs: a payment past the subtotal is ended by a zero payment in cash.
  const std::string saldo = LeRegistrador("34M97");
  const double sub = GetSubtotal();
  const double pago = saldo.empty() ? 0 : Pago(saldo, sub);
  if (pago > sub) {
    TOrviECFFormaPagamento* f = AchaFPGDescricao("Dinheiro", false, true);
    Envia("Pagamento", {{"formaPagamento", f ? f->Indice : std::string("00")}, {"valor", 0.0}, {"observacao", std::string()}});
  }
}

void TOrviECFMecaf::FechaCupom(const std::string& observacao, int) {
  // departs: the closing text goes as up to 8 lines of the printer's width, its length before it.
  std::vector<std::string> linhas = QuebraLinhas(Dobra(observacao), Colunas());
  if (linhas.empty()) linhas.push_back("");
  if (linhas.size() > 8) linhas.resize(8);
  std::string t;
  for (const std::string& l : linhas) t += R(l, static_cast<std::size_t>(Colunas())) + "\n";
  Envia("Fecha", {{"tamanho", static_cast<double>(t.size())}, {"texto", t}}, 7 + static_cast<int>(linhas.size()));
  fsVinculado = false;
}

void TOrviECFMecaf::CancelaCupom(int) {
  try {
    Executa(TOrviECFOperacao::CancelaCupom);
  } catch (const EOrviECFErro& e) {
    if (std::string(e.what()).find("51") == std::string::npos) throw;
    // departs: nothing sold yet, one item of a cent makes a coupon that can be cancelled.
    VendeItem("00000", "CUPOM SERA CANCELADO", "NN", 1, 0.01, 0, "", "%", "D", -1);
    Executa(TOrviECFOperacao::CancelaCupom);
  }
  FechaRelatorio();
}


void TOrviECFMecaf::RegistraItemNaoFiscal(const std::string& codCNF, double valor, const std::string& obs) {
  Envia("ItemNaoFiscal", {{"indice", codCNF}, {"valor", valor}});
  // departs: the observation is printed as report lines after the item.
  if (!txt::Trim(obs).empty()) LinhaRelatorioGerencial(txt::LeftStr(obs, 2 * static_cast<std::size_t>(Colunas())), 0);
}


// ---- reports, readings, the rest ----

void TOrviECFMecaf::LinhaRelatorioGerencial(const std::string& linha, int) {
  // departs: report lines go one by one through the base's line printing, "260" before each.
  ImprimirLinhaALinha(CodificarPaginaDeCodigoECF(Dobra(linha)), "260");
}

void TOrviECFMecaf::FechaRelatorio() {
  // departs: closed only when the low three bits of register 84's hex flags say a report is open.
  if (Flags84() & 7) Envia("FechaRelatorio");
}

void TOrviECFMecaf::ImprimeCheque(const std::string&, double valor, const std::string& favorecido,
                                  const std::string& cidade, TDateTime data, const std::string& observacao) {
  // departs: the observation is cut at 160 and folded to plain letters before the code page.
  Envia("PreparaCheque");
  Envia("Cheque", {{"valor", valor},
                   {"favorecido", favorecido},
                   {"cidade", cidade},
                   {"data", data},
                   {"observacao", Dobra(txt::LeftStr(observacao, 160))}});
}

}  // namespace devices::ecf
