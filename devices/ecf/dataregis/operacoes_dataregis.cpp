// The DataRegis driver's operations: one or a few commands each, fields cut from the data
// by position (from 1); the firmware families 03, 04, 05/06 and older differ in command
// names and layouts. The open coupon's figures are kept here and in the state file.
#include <platform/sys/currency.h>
#include <platform/sys/datetime.h>
#include <platform/sys/error.h>
#include <platform/sys/format.h>
#include <platform/sys/paths.h>
#include <platform/sys/ini.h>
#include <platform/util/text.h>

#include <cmath>
#include <filesystem>
#include <fstream>

#include "devices/ecf/dataregis/dataregis.h"
#include "devices/ecf/util/texto.h"

namespace devices::ecf {

// Turns fiscal-printer operations into commands and cuts the replies, by position, into rate,
// payment, receipt and unit tables. Raw command letters go through Envia, and named commands with
// values go through Comando. A sale runs VendeItem, SubtotalizaCupom, EfetuaPagamento, FechaCupom,
// in that order, and shares the item records, pending discount, paid total and accumulated total,
// which are also written to the state file. The discount given at the subtotal is only stored; it
// reaches the printer with the next payment. Cancelling and the reports clear these figures once
// their commands have gone through.
extern const char* const kModelosChequeDataRegis;

namespace sys = platform::sys;
namespace txt = platform::util;
using E = TOrviECFEstado;

namespace {

// Counts from 1 and yields an empty string for position 0 or past the end, where substr alone
// would throw. Copia("ABCDE", 2, 3) is "BCD"; Copia("ABC", 5, 2) is "".
std::string Copia(const std::string& s, std::size_t pos, std::size_t n) {
  return pos >= 1 && pos - 1 < s.size() ? s.substr(pos - 1, n) : std::string();
}

// Empty text counts as not numeric, which keeps it away from stod and stoi in the two readers
// below.
bool SoDigitos(const std::string& s) {
  if (s.empty()) return false;
  for (char c : s)
    if (c < '0' || c > '9') return false;
  return true;
}

// Blank text, signs, decimal points or stray letters give 0 instead of an exception, so a damaged
// field reads as zero.
double Numero(const std::string& s) {
  const std::string t = txt::Trim(s);
  return SoDigitos(t) ? std::stod(t) : 0.0;
}

// Nine digits is the longest run that is certain to fit a 32-bit int; longer numbers give 0.
int Inteiro(const std::string& s) {
  const std::string t = txt::Trim(s);
  return SoDigitos(t) && t.size() <= 9 ? std::stoi(t) : 0;
}

// Amounts arrive as whole cents without a separator: "00000000012345" becomes 123.45.
double Cents(const std::string& s) { return sys::RoundABNT(Numero(s) / 100.0, 2); }

// Drops the sign and pads with zeros, but does not cut: Z(3, 7) is "007" and Z(2, 123) stays
// "123", so callers must keep values within their field width.
std::string Z(int n, long long v) {
  std::string d = std::to_string(v < 0 ? -v : v);
  return d.size() < static_cast<std::size_t>(n) ? std::string(n - d.size(), '0') + d : d;
}

// Rounds before the cast because binary products fall just short: 1.15 * 100 is
// 114.99999999999999, which a bare cast would turn into 114.
long long Redondo(double v) { return static_cast<long long>(sys::RoundABNT(v, 0)); }

// Gives exactly n characters, cutting or padding with blanks, as fixed-position fields need. L0
// below only pads and leaves longer text whole.
std::string R(const std::string& s, std::size_t n) { return txt::PadRight(txt::LeftStr(s, n), n); }

std::string L0(const std::string& s, std::size_t n) { return s.size() < n ? std::string(n - s.size(), '0') + s : s; }

std::string Chave(std::size_t i) { return Z(3, static_cast<long long>(i)); }

}  // namespace

// The embedded text is split once, on the first call, and blank lines are dropped. The returned
// reference stays valid for the rest of the program.
const std::vector<std::string>& ModelosChequeDataRegis() {
  static const std::vector<std::string> t = [] {
    std::vector<std::string> v;
    for (const std::string& l : txt::SplitLines(kModelosChequeDataRegis))
      if (!l.empty()) v.push_back(l);
    return v;
  }();
  return t;
}

// For raw command strings. The waiting flag has to be set before the command is sent, and a
// timeout of 0 selects the overload that takes none.
std::string TOrviECFDataRegis::Envia(const std::string& cmd, int timeOut, bool aguarda) {
  if (aguarda) AguardaImpressao = true;
  const std::string c = CodificarPaginaDeCodigoECF(cmd);
  return timeOut > 0 ? EnviaComando(c, timeOut) : EnviaComando(c);
}

// A named command of the description, its texts in the printer's code page; with `aguarda`
// its printing is awaited.
std::string TOrviECFDataRegis::Comando(const std::string& nome, TOrviECFValores valores, int timeOut, bool aguarda) {
  // The values were passed by value, so this conversion does not touch the caller's map. Only
  // texts are converted; numbers and dates pass through unchanged.
  for (auto& [chave, v] : valores)
    if (auto* t = std::get_if<std::string>(&v)) *t = CodificarPaginaDeCodigoECF(*t);
  if (aguarda) AguardaImpressao = true;
  return Executa(nome, valores, timeOut);
}

// A command of the description whose printing is awaited.
void TOrviECFDataRegis::Imprime(TOrviECFOperacao op) {
  AguardaImpressao = true;
  Executa(op);
}

// ---- readers the driver keeps ----

std::string TOrviECFDataRegis::GetNumSerie() {
  fsNumSerie = TOrviECFProtocoloClass::GetNumSerie();
  return fsNumSerie;
}

double TOrviECFDataRegis::GetSubtotal() {
  const std::string r = Envia("C");
  try {
    // The reply is a state letter followed by 14 digits of cents. The pending discount is added
    // because the printer has not been told of it yet: "S" plus 1000 cents, a discount of -1.00
    // and nothing paid gives 9.00.
    const double v = Numero(Copia(r, 2, 14)) / 100.0 + fsDescontoAcrescimo;
    const char c = r.empty() ? ' ' : r[0];
    // With "S" the figure is added to what was paid, with "T" it is taken from it. Another letter,
    // or an empty reply, ends in 0.
    if (c == 'S') return sys::RoundABNT(GetTotalPago() + v, 2);
    if (c == 'T') return sys::RoundABNT(GetTotalPago() - v, 2);
  } catch (const std::exception&) {
  }
  return 0;
}

namespace {
double TotalDoIndice(TOrviECFAliquotas& lista, const std::string& indice) {
  // The index is empty when the loaded table had no row with that letter; the total is then 0.
  if (indice.empty()) return 0;
  TOrviECFAliquota* a = lista.AchaICMSIndice(indice);
  return a ? a->Total : 0;
}
}  // namespace

double TOrviECFDataRegis::GetTotalSubstituicaoTributaria() {
  // Must come first: it reloads the table and also sets the index read on the next line.
  LerTotaisAliquota();
  return TotalDoIndice(Aliquotas(), fsIndFF);
}

double TOrviECFDataRegis::GetTotalNaoTributado() {
  LerTotaisAliquota();
  return TotalDoIndice(Aliquotas(), fsIndNN);
}

double TOrviECFDataRegis::GetTotalIsencao() {
  LerTotaisAliquota();
  return TotalDoIndice(Aliquotas(), fsIndII);
}

int TOrviECFDataRegis::GetOperador() {
  const std::string comando = Versao03() || Versao04() ? "Totais0304" : "Identificacao";
  Executa(comando);
  return sys::StrToInt(txt::Trim(Campo(comando, "operador")));
}

void TOrviECFDataRegis::SetOperador(long long codigo) {
  const bool curto = Versao03() || Versao04();
  // Families 03 and 04 accept at most six digits; for the others only negative codes are refused
  // here.
  if (codigo < 0 || (curto && codigo > 999999)) throw EOrviECFErro("Valor Inválido para o Operador");
  Comando("Operador", {{"codigo", static_cast<double>(codigo)}});
}

void TOrviECFDataRegis::IdentificaOperador(const std::string& nome) {
  const std::string d = txt::OnlyNumbers(nome);
  // Eighteen digits always fit a long long, so stoll cannot overflow. Text without digits, or with
  // more than 18, is ignored silently.
  if (!d.empty() && d.size() <= 18) SetOperador(std::stoll(d));
}

// ---- tables ----

void TOrviECFDataRegis::CarregaAliquotas() {
  try {
    TOrviECFClass::CarregaAliquotas();
    TOrviECFAliquotas& lista = Aliquotas();
    // Cleared so that an index from an earlier load does not survive when the printer no longer
    // reports that letter.
    fsIndFF.clear();
    fsIndNN.clear();
    fsIndII.clear();
    auto nova = [&](const std::string& indice, char letra, double aliquota, double total) {
      letra = static_cast<char>(std::toupper(static_cast<unsigned char>(letra)));
      if (letra == 'F') fsIndFF = indice;
      if (letra == 'I') fsIndII = indice;
      if (letra == 'N') fsIndNN = indice;
      auto a = std::make_unique<TOrviECFAliquota>();
      a->Indice = indice;
      a->SetTipo(letra == 'F' || letra == 'I' || letra == 'N' ? 'T' : letra);
      a->Aliquota = aliquota;
      a->Total = total;
      lista.Add(std::move(a));
    };
    if (Versao03() || Versao04()) {
      // The reply holds a two-digit count, then five characters per rate: a letter and four digits
      // in hundredths of a percent. "02T1800F0000" gives index 00 at 18.00% and index 01 as F.
      // Totals stay 0 until LerTotaisAliquota fills them.
      const std::string r = Envia("Q");
      const int n = Inteiro(Copia(r, 1, 2));
      for (int i = 0; i < n; ++i) {
        const std::string e = Copia(r, 3 + 5 * i, 5);
        nova(Z(2, i), e.empty() ? ' ' : e[0], Numero(e.substr(std::min<std::size_t>(1, e.size()))) / 100.0, 0);
      }
    } else {
      std::string r = Envia("p");
      // The last 14 characters are not part of any rate and would otherwise be read as digits of
      // the last entry.
      r = r.size() > 14 ? r.substr(0, r.size() - 14) : std::string();
      for (int n = 0; !r.empty(); ++n) {
        // An entry runs from its letter to the next one, so its length may vary. The search starts
        // at 1 to step over the entry's own letter.
        std::size_t fim = 1;
        while (fim < r.size() && !std::isalpha(static_cast<unsigned char>(r[fim]))) ++fim;
        std::string e = r.substr(0, fim);
        r.erase(0, fim);
        // Padding guarantees that the cuts below stay inside the string; substr(5, 14) would throw
        // on an entry shorter than five characters.
        if (e.size() < 33) e += std::string(33 - e.size(), '0');
        nova(Z(2, n), e[0], sys::RoundABNT(Numero(e.substr(1, 4)) / 100.0, 2), Cents(e.substr(5, 14)));
      }
    }
  } catch (...) {
    // Drops the half-filled table before passing the error on.
    DescartaTabela(TOrviECFTabela::Aliquotas);
    throw;
  }
}

void TOrviECFDataRegis::LerTotaisAliquota() {
  CarregaAliquotas();
  // The other families already received their totals with the "p" reply in CarregaAliquotas.
  if (!(Versao03() || Versao04())) return;
  std::string r = Envia("GSN");
  // Skips the 229 characters ahead of the rate records. Each record is 33 long with its total at 6
  // to 19, and they are matched to the table purely by order, so the table must keep the printer's
  // order.
  r.erase(0, std::min<std::size_t>(229, r.size()));
  for (const auto& a : Aliquotas()) {
    a->Total = Cents(Copia(r, 6, 14));
    r.erase(0, std::min<std::size_t>(33, r.size()));
  }
}

TOrviECFAliquota* TOrviECFDataRegis::AchaICMSAliquota(std::string& texto) {
  const char c = texto.empty() ? ' ' : static_cast<char>(std::toupper(static_cast<unsigned char>(texto[0])));
  if (c == 'F' || c == 'I' || c == 'N') {
    Aliquotas();  // the indices of F, I and N come with the table
    const std::string& indice = c == 'F' ? fsIndFF : c == 'I' ? fsIndII : fsIndNN;
    if (!indice.empty()) {
      TOrviECFAliquota* a = Aliquotas().AchaICMSIndice(indice);
      if (a) {
        texto = indice;
        return a;
      }
    }
  } else if (c == 'S' || c == 'T') {
    texto = "T" + L0(texto.substr(1, 2), 2);
  }
  return TOrviECFClass::AchaICMSAliquota(texto);
}

void TOrviECFDataRegis::CarregaFormasPagamento() {
  try {
    TOrviECFClass::CarregaFormasPagamento();
    TOrviECFFormasPagamento& lista = FormasPagamento();
    // Line feeds must go before any cutting, since one of them would shift every later position.
    auto semLF = [](std::string s) {
      std::erase(s, '\n');
      return s;
    };
    if (Versao03() || Versao04()) {
      const std::string r = semLF(Envia("f"));
      // 32 slots of 30 characters: slot 1 starts at 1, slot 2 at 31.
      for (int i = 1; i <= 32; ++i) {
        const std::string slot = txt::Trim(Copia(r, 30 * i - 29, 30));
        if (slot.empty()) continue;
        TOrviECFFormaPagamento* f = lista.New();
        // Taken from the slot and not from the list size, so gaps are kept: slot 3 is "02" even
        // when slot 2 is empty.
        f->Indice = Z(2, i - 1);
        f->Descricao = DecodificarPaginaDeCodigoECF(Copia(slot, 3, 14));
        f->Total = Cents(Copia(slot, 18, 14));
        f->PermiteVinculado = true;
      }
    } else {
      // Records of 29 characters: 14 of description, a T when a linked receipt is allowed, and 14
      // digits of cents.
      std::string r = semLF(Envia("L"));
      for (int n = 0; !r.empty(); ++n) {
        const std::string e = r.substr(0, 29);
        r.erase(0, std::min<std::size_t>(29, r.size()));
        TOrviECFFormaPagamento* f = lista.New();
        f->Indice = Z(2, n);
        f->Descricao = txt::Trim(DecodificarPaginaDeCodigoECF(Copia(e, 1, 14)));
        f->PermiteVinculado = Copia(e, 15, 1) == "T";
        f->Total = Cents(Copia(e, 16, 14));
      }
    }
  } catch (...) {
    DescartaTabela(TOrviECFTabela::FormasPagamento);
    throw;
  }
}

void TOrviECFDataRegis::ProgramaFormaPagamento(std::string& descricao, bool permiteVinculado, const std::string&) {
  // A description already in the table is refused before anything is sent.
  if (AchaFPGDescricao(descricao, true, true, false)) throw EOrviECFErro("Forma de Pagamento já cadastrada");
  descricao = R(txt::Trim(descricao), 14);
  Comando("ProgramaForma", {{"vinculado", permiteVinculado ? 1.0 : 0.0}, {"descricao", descricao}});
  TOrviECFFormasPagamento& lista = FormasPagamento();
  // Counted before New() enlarges the list, because indices start at 00: with three forms present
  // the new one is "03".
  const int n = lista.Count();
  TOrviECFFormaPagamento* f = lista.New();
  f->Indice = Z(2, n);
  f->Descricao = txt::Trim(descricao);
  f->PermiteVinculado = permiteVinculado;
}

void TOrviECFDataRegis::CarregaComprovantesNaoFiscais() {
  try {
    TOrviECFClass::CarregaComprovantesNaoFiscais();
    // For families 03 and 04 nothing is read beyond the base call.
    if (Versao03() || Versao04()) return;
    TOrviECFComprovantesNaoFiscais& lista = ComprovantesNaoFiscais();
    std::string r = Envia("q", 5);
    // Records of 24 characters, the first 20 being the description, numbered from 01.
    for (int n = 1; !r.empty(); ++n) {
      TOrviECFComprovanteNaoFiscal* c = lista.New();
      c->Indice = Z(2, n);
      c->Descricao = txt::Trim(DecodificarPaginaDeCodigoECF(Copia(r, 1, 20)));
      r.erase(0, std::min<std::size_t>(24, r.size()));
    }
    r = Envia("W", 5);
    // The second list is numbered from 90, the range RegistraItemNaoFiscal accepts. Its records
    // have 30 characters: 12 of description, then 14 digits of cents.
    for (int n = 90; !r.empty(); ++n) {
      TOrviECFComprovanteNaoFiscal* c = lista.New();
      c->Indice = std::to_string(n);
      c->Descricao = txt::Trim(DecodificarPaginaDeCodigoECF(Copia(r, 1, 12)));
      c->Total = Cents(Copia(r, 13, 14));
      r.erase(0, std::min<std::size_t>(30, r.size()));
    }
  } catch (...) {
    DescartaTabela(TOrviECFTabela::ComprovantesNaoFiscais);
    throw;
  }
}

void TOrviECFDataRegis::ProgramaComprovanteNaoFiscal(std::string& descricao, const std::string&, const std::string&) {
  descricao = R(descricao, 20);
  Comando("ProgramaComprovante", {{"descricao", descricao}});
  // The new receipt gets its index from the reload, not from a local guess.
  CarregaComprovantesNaoFiscais();
}

void TOrviECFDataRegis::CarregaUnidadesMedida() {
  TOrviECFClass::CarregaUnidadesMedida();
  if (!Versao0506()) return;
  std::string r = Envia("m", 5);
  TOrviECFUnidadesMedida& lista = UnidadesMedida();
  while (!r.empty()) {
    TOrviECFUnidadeMedida* u = lista.New();
    // The index comes from the record itself, two digits ahead of the two-letter unit, so it need
    // not be sequential.
    u->Indice = Z(2, Inteiro(Copia(r, 1, 2)));
    u->Descricao = txt::Trim(Copia(r, 3, 2));
    r.erase(0, std::min<std::size_t>(4, r.size()));
  }
}

void TOrviECFDataRegis::ProgramaUnidadeMedida(std::string& descricao) {
  if (!Versao0506()) return;
  descricao = R(descricao, 2);
  if (AchaUMDDescricao(descricao)) return;
  Comando("ProgramaUnidade", {{"descricao", descricao}});
  CarregaUnidadesMedida();
}

// ---- coupon ----

void TOrviECFDataRegis::LimpaCupom(bool total) {
  // The accumulated total is cleared only on request; FechaCupom leaves it alone, while cancelling
  // and the reports reset it.
  fsItensCupom.clear();
  fsDescontoAcrescimo = 0;
  fsTotalPago = 0;
  if (total) fsTotalAcumulado = 0;
  GravaArqINI();
}

void TOrviECFDataRegis::AbreCupom() {
  // Sends no opening command. With the printer idle, it only clears figures left from an earlier
  // coupon.
  if (GetEstado() == E::estLivre) FechaCupom("", 0);
}

void TOrviECFDataRegis::VendeItem(const std::string& codigo, const std::string& descricao, const std::string& aliquotaECF,
                                  double qtd, double valorUnitario, double valorDescontoAcrescimo,
                                  const std::string& unidade, const std::string& tipoDescontoAcrescimo,
                                  const std::string& descontoAcrescimo, int) {
  if (qtd > 999.999) throw EOrviECFCMDInvalido("Quantidade deve ser inferior a 9999.");
  const std::string un = R(unidade, 2);
  std::string cod = codigo;
  if (txt::Trim(codigo).size() < 6) cod = L0(codigo, 6);
  // The item text carries code, sequence number and description, as in "000123 001 CAFE".
  std::string item = cod + " " + Z(3, static_cast<long long>(fsItensCupom.size()) + 1) + " " + txt::Trim(descricao);
  // The field has only two widths: 76 when long descriptions are enabled and the text needs it,
  // otherwise 36 with the excess cut.
  item = R(item, DescricaoGrande && txt::Length(item) > 36 ? 76 : 36);
  // Six digits in thousandths: 1.5 becomes "001500".
  const std::string quantidade = Z(6, Redondo(qtd * 1000));
  // The discount travels as a percentage in hundredths. 10% is "1000", and so is 2.00 off 4 x
  // 5.00, since 2 / 20 * 10000 = 1000. A zero item value would divide by zero, so it sends "0000".
  const std::string desconto =
      tipoDescontoAcrescimo == "%"
          ? Z(4, Redondo(valorDescontoAcrescimo * 100))
          : Z(4, valorUnitario * qtd == 0 ? 0 : Redondo(valorDescontoAcrescimo / (valorUnitario * qtd) * 10000));
  // A price that changes when rounded to two places is sent in thousandths, with its own command
  // letters: 2.345 gives "000002345", 2.50 gives "000000250".
  const bool tresCasas = valorUnitario != sys::RoundABNT(valorUnitario, 2);
  const bool acrescimo = descontoAcrescimo == "A";
  const std::string letra = tresCasas ? (acrescimo ? "w" : "a") : (acrescimo ? "v" : "A");
  const std::string preco = Z(9, Redondo(valorUnitario * (tresCasas ? 1000 : 100)));
  // Kept without the command letter and the trailing "A", because CancelaItemVendido sends this
  // same record again behind its own letter.
  std::string registro = item + aliquotaECF + quantidade + preco + desconto;
  std::string comando = letra + registro + (tresCasas ? "A" : "");
  if (Versao0506()) {
    TOrviECFUnidadeMedida* u = AchaUMDDescricao(un);
    // An unknown unit falls back to "UN"; if that is missing too, the sale stops before anything
    // is sent or recorded.
    if (!u) u = AchaUMDDescricao("UN");
    if (!u) throw EOrviECFErro("Unidade de Medida não cadastrada");
    comando += u->Indice;
    registro += u->Indice;
  }
  const bool primeiro = fsItensCupom.empty();
  if (primeiro)
    Envia(comando, 10, true);
  else
    Envia(comando);
  fsDescontoAcrescimo = 0;
  fsTotalPago = 0;
  fsItensCupom.push_back(registro);
  // Two-decimal prices are truncated to cents: 0.335 x 1.99 = 0.66665 counts as 0.66. Rounding to
  // nine places first removes binary noise, so 114.99999999999999 cents is 115 and not 114.
  // Three-decimal prices are rounded.
  const double total = tresCasas ? sys::RoundABNT(qtd * valorUnitario, 2)
                                 : std::trunc(sys::SimpleRoundTo(qtd * valorUnitario * 100.0, -9)) / 100.0;
  fsTotalAcumulado = sys::RoundABNT(fsTotalAcumulado + total, 2);
  // The first item saves the whole state; later ones write just the new total and their own
  // record, keyed from zero, so the second item is "001".
  if (primeiro) {
    GravaArqINI();
  } else {
    sys::TIniFile ini(ArqINI());
    ini.WriteFloat("Variaveis", "TotalAcumulado", fsTotalAcumulado);
    ini.WriteString("Itens", Chave(fsItensCupom.size() - 1), registro);
  }
}

void TOrviECFDataRegis::EnviaMensagemRodape(const std::string& mensagem) {
  if (txt::Trim(mensagem).empty()) return;
  std::vector<std::string> linhas = QuebraLinhas(mensagem, 40);
  std::string t;
  // The command takes six lines of 41 characters, "S" plus text or "N" plus blanks. Lines after
  // the sixth are dropped.
  for (std::size_t i = 0; i < 6; ++i) t += i < linhas.size() ? "S" + R(linhas[i], 40) : "N" + std::string(40, ' ');
  Comando("Rodape", {{"linhas", t}});
}

void TOrviECFDataRegis::SubtotalizaCupom(double descontoAcrescimo, const std::string& mensagemRodape) {
  // Once something has been paid, the coupon can no longer be subtotalled.
  if (fsTotalPago != 0) throw EOrviECFErro("SubTotalizaCupom já efetuado");
  EnviaMensagemRodape(mensagemRodape);
  fsDescontoAcrescimo = descontoAcrescimo;
  fsTotalPago = 0;
  GravaArqINI();
}

void TOrviECFDataRegis::EfetuaPagamento(const std::string& codFormaPagto, double valor, const std::string& observacao,
                                        bool, int) {
  const std::string obs = R(observacao, 18);  // sent by families 03/04 only
  // A pending discount goes out with this payment as an absolute value plus a letter: A when
  // positive, D when negative.
  if (fsDescontoAcrescimo != 0)
    Comando("PagamentoComDesconto",
            {{"formaPagamento", codFormaPagto},
             {"observacao", obs},
             {"valor", valor},
             {"desconto", sys::RoundABNT(std::fabs(fsDescontoAcrescimo), 4)},
             {"sinal", std::string(fsDescontoAcrescimo > 0 ? "A" : "D")}},
            0, true);
  else
    Comando("Pagamento", {{"formaPagamento", codFormaPagto}, {"observacao", obs}, {"valor", valor}}, 0, true);
  fsTotalAcumulado = 0;
  // The paid total is measured against the value before the discount: items of 20.00, discount
  // -2.00 and 18.00 paid give 18 + 2 = 20.00.
  fsTotalPago = valor - fsDescontoAcrescimo + fsTotalPago;
  // Cleared so that a second payment does not send the same discount again.
  fsDescontoAcrescimo = 0;
  GravaArqINI();
}

// Sends nothing to the printer; closing only resets and saves the local figures.
void TOrviECFDataRegis::FechaCupom(const std::string&, int) { LimpaCupom(false); }

void TOrviECFDataRegis::CancelaCupom(int) {
  const E e = GetEstado();
  bool cancela = true;
  if (e == E::estVenda) {
    // Read before SubtotalizaCupom, which sets the pending discount to 0 and would change the
    // result. An open sale is first paid in full with form "00"; if the subtotal is 0, no cancel
    // command follows.
    const double s = GetSubtotal();
    SubtotalizaCupom(0, "");
    EfetuaPagamento("00", s, "", false, 0);
    cancela = s != 0;
  } else if (e == E::estPagamento) {
    EfetuaPagamento("00", GetSubtotal(), "", false, 0);
  }
  if (cancela) Imprime(TOrviECFOperacao::CancelaCupom);
  LimpaCupom(true);
}

void TOrviECFDataRegis::CancelaItemVendido(int numItem) {
  // Item numbers start at 1, the vector at 0.
  if (numItem < 1 || numItem > static_cast<int>(fsItensCupom.size()))
    throw EOrviECFErro("Item (" + Z(3, numItem) + ") não encontrado");
  // The record stays in the list, so later items keep their numbers. The total is then taken from
  // the printer instead of being recalculated.
  Envia("b" + fsItensCupom[static_cast<std::size_t>(numItem - 1)]);
  fsTotalAcumulado = GetSubtotal();
}

void TOrviECFDataRegis::NaoFiscalCompleto(const std::string& codCNF, double valor, const std::string& codFormaPagto,
                                          const std::string& obs, int) {
  // The steps depend on this order: the subtotal throws once a payment is registered, and opening
  // is what resets the paid total.
  AbreNaoFiscal("", "", "");
  RegistraItemNaoFiscal(codCNF, valor, obs);
  SubtotalizaNaoFiscal(0, "");
  EfetuaPagamentoNaoFiscal(codFormaPagto, valor, "", false);
  FechaNaoFiscal("", 0);
}

void TOrviECFDataRegis::AbreNaoFiscal(const std::string&, const std::string&, const std::string&) {
  // Clears a discount left from a coupon, which would otherwise enter the paid total of this
  // receipt. No command is sent.
  fsDescontoAcrescimo = 0;
  fsTotalPago = 0;
}

void TOrviECFDataRegis::RegistraItemNaoFiscal(const std::string& codCNF, double valor, const std::string& obs) {
  std::string o = txt::Trim(obs);
  // A blank note prints as a line of 36 underscores.
  if (o.empty()) o = std::string(36, '_');
  o = R(o, txt::Length(o) > 36 ? 76 : 36);
  const int cod = Inteiro(codCNF);
  // A code that is not numeric reads as 0 and is refused here as well.
  if (cod < 90 || cod > 99) throw EOrviECFErro("CodCnf fora da faixa permitida de 90 a 99");
  Comando("ItemNaoFiscal", {{"observacao", o}, {"comprovante", codCNF}, {"valor", valor}}, 0, true);
}

void TOrviECFDataRegis::SubtotalizaNaoFiscal(double, const std::string& mensagemRodape) {
  EnviaMensagemRodape(mensagemRodape);
  if (fsTotalPago != 0) throw EOrviECFErro("SubTotalizaCupom já efetuado");
  fsTotalPago = 0;
}

void TOrviECFDataRegis::EfetuaPagamentoNaoFiscal(const std::string& codFormaPagto, double valor,
                                                 const std::string& observacao, bool) {
  Comando("Pagamento", {{"formaPagamento", codFormaPagto}, {"observacao", R(observacao, 18)}, {"valor", valor}}, 0,
          true);
  fsTotalAcumulado = 0;
  fsTotalPago = valor - fsDescontoAcrescimo + fsTotalPago;
  fsDescontoAcrescimo = 0;
}

void TOrviECFDataRegis::FechaNaoFiscal(const std::string& observacao, int) { EnviaMensagemRodape(observacao); }


// ---- reports, readings, the rest ----

void TOrviECFDataRegis::LeituraX() {
  Imprime(TOrviECFOperacao::LeituraX);
  // Reached only when the report command did not throw, so a failed report keeps the coupon's
  // figures. ReducaoZ follows the same order.
  LimpaCupom(true);
}

void TOrviECFDataRegis::ReducaoZ(TDateTime) {
  Imprime(TOrviECFOperacao::ReducaoZ);
  LimpaCupom(true);
}

void TOrviECFDataRegis::LinhaRelatorioGerencial(const std::string& linha, int) {
  // The text is converted here because it does not pass through Comando, which would do it.
  // LinhaCupomVinculado does the same.
  ImprimirLinhaALinha(CodificarPaginaDeCodigoECF(linha), CorpoDe("LinhaRelatorio"));
}

void TOrviECFDataRegis::AbreCupomVinculado(const std::string&, const std::string& codFormaPagto,
                                           const std::string& codComprovanteNaoFiscal, double) {
  // Checked first so that an unknown payment form stops the receipt before the command; an empty
  // receipt code is sent as "00".
  if (!AchaFPGIndice(codFormaPagto))
    throw EOrviECFErro("Forma de Pagamento: " + codFormaPagto + " não foi cadastrada.");
  Comando("AbreVinculado",
          {{"formaPagamento", codFormaPagto},
           {"comprovante", codComprovanteNaoFiscal.empty() ? std::string("00") : codComprovanteNaoFiscal}},
          0, true);
}

void TOrviECFDataRegis::LinhaCupomVinculado(const std::string& linha) {
  ImprimirLinhaALinha(CodificarPaginaDeCodigoECF(linha), CorpoDe("LinhaVinculado"));
}

void TOrviECFDataRegis::FechaRelatorio() {
  if (GetEstado() != E::estRelatorio) return;
  try {
    // If the first closing command is refused, the variant with another letter is tried; an error
    // from that one reaches the caller.
    Comando("FechaRelatorio", {}, 0, true);
  } catch (const EOrviECFErro&) {
    Comando("FechaRelatorioOutraLetra", {}, 0, true);
  }
}

void TOrviECFDataRegis::SetArqPrgBcoTXT(const std::string& v) {
  fsArqPrgBcoTXT = v;
  CarregaModelosCheque();
}

void TOrviECFDataRegis::CarregaModelosCheque() {
  fsModelosCheque.clear();
  fsModelosCheque = LeModelosCheque(fsArqPrgBcoTXT, "prgbco.txt", ModelosChequeDataRegis());
}

const std::vector<std::string>& TOrviECFDataRegis::ModelosCheque() {
  // Loaded on first use; a list that is still empty is loaded again on the next call.
  if (fsModelosCheque.empty()) CarregaModelosCheque();
  return fsModelosCheque;
}

std::string TOrviECFDataRegis::AchaModeloBanco(const std::string& banco) {
  // Bank "1" is looked up as "001" against the first three characters of each line. The first
  // match supplies the model from positions 28 to 47.
  const std::string b = L0(txt::Trim(banco), 3);
  for (const std::string& l : ModelosCheque())
    if (l.substr(0, 3) == b) return Copia(l, 28, 20);
  return "";
}

void TOrviECFDataRegis::ImprimeCheque(const std::string& banco, double valor, const std::string& favorecido,
                                      const std::string& cidade, TDateTime data, const std::string&) {
  const std::string modelo = AchaModeloBanco(banco);
  if (modelo.empty()) throw EOrviECFErro("Modelo de cheque do Banco: " + banco + " não encontrado");
  Comando("Cheque",
          {{"modelo", modelo}, {"valor", std::fabs(valor)}, {"favorecido", favorecido}, {"cidade", cidade}, {"data", data}},
          0, true);
}

void TOrviECFDataRegis::MudaHorarioVerao() {
  const TDateTime agora = GetDataHora();
  // Time of day as a fraction: 18:00 is 0.75.
  const double t = agora - std::floor(agora);
  if (GetHorarioVerao()) {
    // Leaving is accepted from 23:00 (about 0.958) until midnight; 22:30 (0.9375) is refused.
    if (t < 23.0 / 24.0)
      throw sys::Exception("Não é possível retornar do horário de verão.\rAguarde ate as 00:00 para poder alterar.");
    Comando("SaiHorarioVerao", {}, 0, true);
  } else {
    // Entering is refused after midnight and before 01:00, such as 00:30 (about 0.021). Exactly
    // 00:00 passes, since t is then 0.
    if (t > 0 && t < 1.0 / 24.0)
      throw sys::Exception("Não é possível mudar para o horário de verão.\rAguarde ate a hora 01:00 para poder alterar");
    Comando("EntraHorarioVerao", {}, 0, true);
  }
}

void TOrviECFDataRegis::MudaHorarioVerao(bool entrando) {
  // The version without arguments is a toggle, so calling it when the printer is already in the
  // wanted state would reverse it.
  if (entrando != GetHorarioVerao()) MudaHorarioVerao();
}

}  // namespace devices::ecf
