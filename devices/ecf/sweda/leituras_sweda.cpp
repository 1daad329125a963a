// The Sweda readings and tables: every value is a slice of a "27x" (".+C"), "29x" (".+T"),
// "28" or "23" answer at a fixed place.
#include <platform/sys/currency.h>
#include <platform/sys/datetime.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <thread>

#include "devices/ecf/sweda/sweda.h"
#include "devices/ecf/sweda/sweda_texto.h"

namespace devices::ecf {

namespace sys = platform::sys;
using V = TOrviECFSwedaVersao;
using sweda::Apara;
using sweda::Car;
using sweda::Copia;
using sweda::Numero;

namespace {

// The width is a minimum: 7 at width 4 gives "0007", while 12345 stays five characters long and
// would shift whatever follows it in a command.
std::string Zeros(long long n, int largura) {
  char b[32];
  std::snprintf(b, sizeof b, "%0*lld", largura, n);
  return b;
}
double Dinheiro(const std::string& campo) { return Numero(campo) / 100.0; }
// Dividing cents by 100 gives a binary fraction, so the value is rounded to two places before it
// is stored as a total.
double Arredondado(const std::string& campo) { return sys::SimpleRoundTo(Dinheiro(campo), -2); }
double Positivo(double v) { return v > 0 ? v : 0; }
// Cuts or pads to exactly n bytes. The "38N" and "39" tables have no separators, so one entry of
// another length would displace those after it.
std::string Preenche(const std::string& s, std::size_t n) {
  std::string r = s.substr(0, std::min(s.size(), n));
  r.resize(n, ' ');
  return r;
}
// Trims the right side only. In a payment entry the first character is the flag, and trimming a
// blank one on the left would pull the description into its place.
std::string AparaDireita(std::string s) {
  while (!s.empty() && (s.back() == ' ' || s.back() == '\r' || s.back() == '\n' || s.back() == '\t')) s.pop_back();
  return s;
}
// A number field of digits only; -1 when it is not one.
int Inteiro(const std::string& texto) {
  // Nine digits at most keep n within an int. Signs, inner blanks and empty fields give -1, so
  // callers can tell a bad field from a real zero.
  const std::string t = Apara(texto);
  if (t.empty() || t.size() > 9) return -1;
  int n = 0;
  for (char c : t) {
    if (c < '0' || c > '9') return -1;
    n = n * 10 + (c - '0');
  }
  return n;
}
// Two-digit years: below 50 in this century (the platform's window).
TDateTime Data(const std::string& dd, const std::string& mm, const std::string& aa, const std::string& hh = "00",
               const std::string& nn = "00") {
  // Returns 0 as "no date" for a bad field. Year 49 becomes 2049 and year 50 becomes 1950. A day
  // the calendar lacks, such as 31/02, passes the range test and is caught from EncodeDateTime.
  const int d = Inteiro(dd), m = Inteiro(mm), a = Inteiro(aa), h = Inteiro(hh), n = Inteiro(nn);
  if (d < 1 || m < 1 || a < 0 || h < 0 || n < 0) return 0;
  try {
    return sys::EncodeDateTime(a < 50 ? 2000 + a : 1900 + a, m, d, h, n, 0);
  } catch (const std::exception&) {
    return 0;
  }
}

}  // namespace

// Joins slices of several answers into one text, so that an entry can be found by multiplication.
// Positions count from 1 and both ends are included: 8 to 56 is 49 characters. On a wrong prefix
// the chain stops with false, but texto keeps the slices already added; callers that ignore the
// result work with that shorter text.
bool TOrviECFSweda::Cadeia(std::initializer_list<Elo> elos, const char* prefixo, std::string& texto) {
  for (const Elo& e : elos) {
    const std::string r = EnviaComando(e.cmd);
    if (!r.starts_with(prefixo)) return false;
    texto += Copia(r, e.de, e.ate - e.de + 1);
  }
  return true;
}

// ---- counters and identification

std::string TOrviECFSweda::GetNumReducoesZRestantes() {
  // The remainder of a fixed 3693 after the current CRZ: with CRZ 0693 the result is "3000".
  return Zeros(3693 - static_cast<long long>(Numero(GetNumCRZ())), 4);
}

// Asks for the five user blocks and keeps the last one whose CNPJ is not blank; there is no early
// exit, because a later block replaces an earlier one. Returns the requested field of that block,
// or empty text when no block has a CNPJ.
std::string TOrviECFSweda::BlocoUsuario(const char* campo, std::string* usuario) {
  std::string bloco, codigo;
  for (const char* c : {"29H", "29I", "29J", "29K", "29L"}) {
    const std::string r = EnviaComando(c);
    if (Apara(CampoDe(c, "CNPJ", r)).empty()) continue;
    bloco = r;
    codigo = c;
    if (usuario) {
      // The letters H to L become users 0001 to 0005, so 'K' gives "0004". Another letter gives
      // empty text.
      const char letra = Car(CampoDe(c, "usuario", r), 1);
      *usuario = letra >= 'H' && letra <= 'L' ? Zeros(letra - 'H' + 1, 4) : "";
    }
  }
  return bloco.empty() ? "" : CampoDe(codigo, campo, bloco);
}

std::string TOrviECFSweda::GetCNPJ() { return BlocoUsuario("CNPJ"); }
std::string TOrviECFSweda::GetIE() { return BlocoUsuario("IE"); }
std::string TOrviECFSweda::GetIM() { return BlocoUsuario("IM"); }

std::string TOrviECFSweda::GetUsuarioAtual() {
  std::string usuario;
  // Called for its second argument; the returned CNPJ is not used. With no filled block, usuario
  // stays empty.
  BlocoUsuario("CNPJ", &usuario);
  return usuario;
}

std::string TOrviECFSweda::GetCliche() {
  std::string c;
  std::string r = EnviaComando("291");
  if (r.starts_with(".+T")) c += CampoDe("291", "linha1", r) + "\r\n" + CampoDe("291", "linha2", r) + "\r\n";
  r = EnviaComando("292");
  if (r.starts_with(".+T")) c += CampoDe("292", "linha3", r) + "\r\n" + CampoDe("292", "linha4", r) + "\r\n";
  return c + CampoDe("293", "linha5", EnviaComando("293"));
}

// An answer without ".+0" counts as no item and gives 0. With that prefix, three characters that
// are not a number raise an error instead of passing for zero.
int TOrviECFSweda::GetNumUltItem() {
  const std::string r = EnviaComando("28");
  if (!r.starts_with(".+0")) return 0;
  const int n = Inteiro(Copia(r, 7, 3));
  if (n < 0) throw EOrviECFErro("'" + Copia(r, 7, 3) + "' is not a valid integer value");
  return n;
}

// ---- totals

double TOrviECFSweda::GetTotalPago() {
  // A value of zero or more in fsTotalPago is used as it stands; a negative one means the printer
  // has to be asked.
  if (fsTotalPago >= 0) return fsTotalPago;
  const std::string r = LeRegistrador("28");
  // The state letter sits at position 7 up to swdA and at 10 in later versions. Anything but P, in
  // either case, means nothing has been paid yet.
  const char letra = Car(r, GetVersaoSweda() <= V::swdA ? 7 : 10);
  if (letra != 'P' && letra != 'p') return 0;
  auto dinheiro = [&](const char* campo) { return Dinheiro(CampoDe("28", campo, r)); };
  // Paid is subtotal less balance: 50.00 less 20.00 gives 30.00. A balance above the subtotal
  // would turn negative and is reported as 0.
  return Positivo(sys::SimpleRoundTo(dinheiro("subtotal") - dinheiro("saldo"), -2));
}

// ---- dates and flags

TDateTime TOrviECFSweda::GetDataHoraSB() {
  const std::string r = EnviaComando("29H");
  if (r.find('H') == std::string::npos) return 0;
  // Ten digits in the order day, month, year, hour, minute start here. With MFD they fill
  // positions 71 to 80, otherwise 67 to 76.
  const int b = MFD() ? 71 : 67;
  return Data(Copia(r, b, 2), Copia(r, b + 2, 2), Copia(r, b + 4, 2), Copia(r, b + 6, 2), Copia(r, b + 8, 2));
}

TDateTime TOrviECFSweda::GetDataMovimento() {
  const std::string r = LeRegistrador("271");
  // Without an answer the current day stands in; trunc drops the time of day, which is the
  // fraction of a TDateTime.
  if (r.empty()) return std::trunc(sys::Now());
  return Data(CampoDe("271", "diaMovimento", r), CampoDe("271", "mesMovimento", r), CampoDe("271", "anoMovimento", r));
}

bool TOrviECFSweda::GetGavetaAberta() {
  // The result is dropped on purpose: the version query has to run before fsModeloSweda is read on
  // the next line.
  GetVersaoSweda();
  return Executa(fsModeloSweda == 'B' ? "EstadoGavetaB" : "EstadoGaveta").starts_with(".+G000");
}

bool TOrviECFSweda::GetPoucoPapel() {
  // Must come before the base call, which then runs with no remembered sequence.
  fsOldSeq.clear();
  return TOrviECFProtocoloClass::GetPoucoPapel();
}

// ---- tax rates

void TOrviECFSweda::CarregaAliquotas() {
  try {
    TOrviECFClass::CarregaAliquotas();
    TOrviECFAliquotas& lista = Aliquotas();
    std::string t;
    // Later versions send 7-character entries, earlier ones 16. Either way the three slices hold
    // 4, 7 and 4 entries, 15 in all.
    const bool curta = GetVersaoSweda() > V::swdA;
    if (curta)
      Cadeia({{"293", 49, 76}, {"294", 8, 56}, {"295", 8, 35}}, ".+T", t);
    else
      Cadeia({{"293", 49, 112}, {"294", 8, 119}, {"295", 8, 71}}, ".+T", t);
    const int tam = curta ? 7 : 16;
    for (int i = 1; i <= 15; ++i) {
      // With short entries, i = 5 starts at position 29, the first entry taken from "294". Text
      // missing after a broken chain gives an empty slice, which the test below skips.
      const std::string e = Copia(t, tam * (i - 1) + 1, tam);
      const char letra = Car(e, 1);
      if (Inteiro(Copia(e, 2, 2)) <= 0 || (letra != 'T' && letra != 'S')) continue;
      auto a = std::make_unique<TOrviECFAliquota>();
      a->Indice = Copia(e, 1, 3);
      // The four rate digits are hundredths of a percent: "1800" becomes 18.00. They start at
      // position 4 in a short entry and at 9 in a long one.
      a->Aliquota = Numero(curta ? Copia(e, 4, 4) : Copia(e, 9, 4)) / 100.0;
      if (letra == 'S') a->SetTipo('S');
      lista.Add(std::move(a));
    }
  } catch (...) {
    // A half-filled table must not pass for a loaded one, so it is discarded before the error goes
    // on to the caller.
    DescartaTabela(TOrviECFTabela::Aliquotas);
    throw;
  }
}

void TOrviECFSweda::LerTotaisAliquota() {
  TOrviECFAliquotas& lista = Aliquotas();
  if (GetVersaoSweda() <= V::swdA) return;
  std::string t;
  // Each total takes 15 characters, the amount being the last 12. The slices hold 1, 7 and 7
  // totals, matching the 15 rate slots.
  const struct {
    const char* cmd;
    int de, ate;
  } partes[] = {{"273", 94, 108}, {"274", 8, 112}, {"275", 8, 112}};
  for (const auto& p : partes) {
    const std::string r = EnviaComando(p.cmd);
    if (r.starts_with(".+C")) t += Copia(r, p.de, p.ate - p.de + 1);
  }
  for (int k = 0; k < lista.Count(); ++k) lista[k]->Total = Arredondado(Copia(Copia(t, 15 * k + 1, 15), 4, 12));
}

// Rewrites the caller's text into the printer's code as well as searching. "T05" and "TT05" both
// end as "TT05": the doubled letter is removed first and then put back. The SF, SN and SI tests
// must precede the single S, or "SF" would become the rate code "TSF ".
TOrviECFAliquota* TOrviECFSweda::AchaICMSAliquota(std::string& aliquotaICMS) {
  std::string& s = aliquotaICMS;
  const std::string dois = sweda::Maiusculas(s.substr(0, std::min<std::size_t>(2, s.size())));
  if (dois.size() == 2 && std::string("TT,SS").find(dois) != std::string::npos) s = Apara(Copia(s, 2, 5));
  const std::string u = sweda::Maiusculas(s);
  std::string codigo;
  if (u.starts_with("SF"))
    codigo = "FS1";
  else if (u.starts_with("SN"))
    codigo = "NS1";
  else if (u.starts_with("SI"))
    codigo = "IS1";
  else if (!u.empty() && u[0] == 'F')
    codigo = "F  ";
  else if (!u.empty() && u[0] == 'I')
    codigo = "I  ";
  else if (!u.empty() && u[0] == 'N')
    codigo = "N  ";
  else if (!u.empty() && u[0] == 'S')
    s = "TS" + Preenche(Copia(s, 2, 2), 2);
  else if (!u.empty() && u[0] == 'T')
    s = "TT" + Preenche(Copia(s, 2, 2), 2);
  // Fixed codes have no table entry, so null here does not mean failure; the caller finds the code
  // in the rewritten text.
  if (!codigo.empty()) {
    s = codigo;
    return nullptr;
  }
  return TOrviECFClass::AchaICMSAliquota(s);
}

void TOrviECFSweda::ProgramaAliquota(double aliquota, char tipo, const std::string& posicao) {
  // Rounding matters: 0.29 * 100 falls just under 29 in binary, and truncation would send "0028"
  // instead of "0029".
  const std::string taxa = Zeros(std::llround(aliquota * 100), 4);
  const char t = tipo >= 'a' && tipo <= 'z' ? static_cast<char>(tipo - 'a' + 'A') : tipo;
  CarregaAliquotas();
  int n = Inteiro(posicao);
  if (n < 1 || n > 15) {
    // T and S rates share one numbering, so a number is free only if neither letter uses it. The
    // loop runs past 15 so that a full table leaves n above 15.
    for (n = 1; n <= 16; ++n)
      if (!AchaICMSIndice("T" + Zeros(n, 2)) && !AchaICMSIndice("S" + Zeros(n, 2))) break;
    if (n > 15) throw EOrviECFErro("Não há espaço para programar novas Aliquotas");
  }
  const char letra = t == 'S' ? 'S' : 'T';
  // Rate 18 of type T in slot 3 is sent as "33T031800". The local entry is added after the
  // command, so an exception from it leaves the list unchanged.
  EnviaComando(std::string("33") + letra + Zeros(n, 2) + taxa);
  auto a = std::make_unique<TOrviECFAliquota>();
  a->Indice = letra + Zeros(n, 2);
  a->Aliquota = aliquota;
  a->SetTipo(letra);
  Aliquotas().Add(std::move(a));
}

// ---- payment forms

void TOrviECFSweda::CarregaFormasPagamento() {
  try {
    const V v = GetVersaoSweda();
    std::string t;
    if (v >= V::swdD) {
      // Entries are one flag and 15 characters of description; the slices hold 3, 7, 6 and 4 of
      // them, 20 in all.
      Cadeia({{"295", 36, 83}, {"296", 8, 119}, {"29Q", 8, 103}, {"29R", 8, 71}}, ".+T", t);
    } else {
      // Up to C the linked-receipt flags lie apart from the descriptions.
      auto sinal = [](const std::string& r, int pos) {
        // An answer too short to contain the flag counts as 'S', so the form accepts a linked
        // receipt.
        const char c = Car(r, pos);
        return static_cast<std::size_t>(pos) <= r.size() ? c : 'S';
      };
      // The separate flags and descriptions are rebuilt into the same 16-character entries as
      // above, so one loop reads both layouts.
      std::string r = EnviaComando("295");
      if (r.starts_with(".+T")) {
        const int f = v <= V::swdA ? 72 : 36;
        for (int k = 0; k < 3; ++k) t += std::string(1, sinal(r, 81 + k)) + Preenche(Copia(r, f + 15 * k, 15), 15);
        r = EnviaComando("296");
        if (r.starts_with(".+T"))
          for (int k = 0; k < 7; ++k) t += std::string(1, sinal(r, 113 + k)) + Preenche(Copia(r, 8 + 15 * k, 15), 15);
      }
    }
    TOrviECFClass::CarregaFormasPagamento();
    TOrviECFFormasPagamento& lista = FormasPagamento();
    for (int i = 1; i <= 20; ++i) {
      const std::string e = AparaDireita(Copia(t, 16 * i - 15, 16));
      const std::string descricao = Copia(e, 2, 15);
      // Forms are taken as contiguous: the first blank description ends the table.
      if (descricao.empty()) break;
      TOrviECFFormaPagamento* f = lista.New();
      f->Indice = Zeros(i, 2);
      f->Descricao = descricao;
      f->PermiteVinculado = Car(e, 1) != 'N';
    }
  } catch (...) {
    DescartaTabela(TOrviECFTabela::FormasPagamento);
    throw;
  }
}

void TOrviECFSweda::LerTotaisFormaPagamento() {
  if (GetVersaoSweda() <= V::swdA) return;
  TOrviECFFormasPagamento& lista = FormasPagamento();
  std::string t;
  std::string r = EnviaComando("276");
  if (r.starts_with(".+C")) t += Copia(r, 8, 112);
  r = EnviaComando("277");
  if (r.starts_with(".+C")) t += Copia(r, 8, 48);
  if (GetVersaoSweda() == V::swdST) {
    r = EnviaComando("27L");
    // These ten totals come as 12 digits; four zeros in front bring them to the 16-character entry
    // that the final loop slices.
    if (r.starts_with(".+C"))
      for (int k = 0; k < 10; ++k) t += "0000" + Copia(r, 8 + 12 * k, 12);
  }
  for (int k = 0; k < lista.Count(); ++k) lista[k]->Total = Arredondado(Copia(Copia(t, 16 * k + 1, 16), 5, 12));
}

void TOrviECFSweda::ProgramaFormaPagamento(std::string& descricao, bool permiteVinculado, const std::string& posicao) {
  const V v = GetVersaoSweda();
  // Versions below swdD do not get the choice: the flag is forced on, both in the command and in
  // the local entry.
  if (v < V::swdD) permiteVinculado = true;
  const bool comSinal = v >= V::swdC;
  const std::string nova = (comSinal ? std::string(permiteVinculado ? "S" : "N") : "") + Preenche(descricao, 15);
  std::string tabela;
  int p = 0;
  // Below swdST the command carries the whole table, so the current one is loaded and rebuilt with
  // the new entry inside; from swdST on, the new entry goes alone.
  if (v < V::swdST) {
    CarregaFormasPagamento();
    for (const auto& f : FormasPagamento())
      tabela += (comSinal ? std::string(f->PermiteVinculado ? "S" : "N") : "") + Preenche(f->Descricao, 15);
    p = Inteiro(posicao);
    if (p < 1 || p > 10) p = 0;
    // With flags, position 3 gives offset 32, and the entries from there on move one place down.
    // For p = 0 the product is negative and wraps to a huge number, hence the separate test for
    // zero.
    const std::size_t lugar = static_cast<std::size_t>((comSinal ? 16 : 15) * (p - 1));
    if (p == 0 || lugar >= tabela.size())
      tabela += nova;
    else
      tabela.insert(lugar, nova);
    // Both limits equal ten entries, of 16 or 15 characters.
    if (tabela.size() > (comSinal ? 160u : 150u))
      throw EOrviECFErro("Não há espaço para programar novas Formas de Pagamento");
  } else {
    tabela = nova;
  }
  EnviaComando("39" + tabela);
  // The printer numbers its table; a reload gives its own numbering.
  TOrviECFFormasPagamento& lista = FormasPagamento();
  TOrviECFFormaPagamento* f = lista.New();
  // The count already includes the entry just created, so without a position it takes the last
  // number.
  f->Indice = Zeros(p > 0 ? p : lista.Count(), 2);
  f->Descricao = descricao;
  f->PermiteVinculado = permiteVinculado;
}

// ---- gerencial reports

void TOrviECFSweda::CarregaRelatoriosGerenciais() {
  try {
    TOrviECFClass::CarregaRelatoriosGerenciais();
    TOrviECFRelatoriosGerenciais& lista = RelatoriosGerenciais();
    if (!MFD()) return;
    std::string nomes, contadores;
    // The counters continue the chain of the names.
    if (Cadeia({{"29M", 8, 127}, {"29N", 8, 127}, {"29O", 8, 127}, {"29P", 8, 97}}, ".+T", nomes))
      Cadeia({{"27K", 8, 127}}, ".+C", contadores);
    for (int i = 1; i <= 30; ++i) {
      const std::string nome = Apara(Copia(nomes, 15 * (i - 1) + 1, 15));
      // Blank slots, and those with 0xFF as second character, are skipped without ending the loop,
      // so later reports keep their slot number as Indice.
      if (nome.empty() || Car(nome, 2) == '\xFF') continue;
      TOrviECFRelatorioGerencial* rg = lista.New();
      rg->Indice = Zeros(i, 2);
      rg->Descricao = nome;
      rg->Contador = static_cast<int>(Numero(Copia(contadores, 4 * (i - 1) + 1, 4)));
    }
  } catch (...) {
    DescartaTabela(TOrviECFTabela::RelatoriosGerenciais);
    throw;
  }
}

void TOrviECFSweda::ProgramaRelatorioGerencial(std::string& descricao, const std::string& posicao) {
  CarregaRelatoriosGerenciais();
  descricao = Apara(descricao);
  int n = Inteiro(posicao);
  if (!MFD()) throw EOrviECFErro("Impressoras sem MFD não suportam Programação de Relatórios Gerenciais");
  if (AchaRGDescricao(descricao, true, true))
    throw EOrviECFErro("Relatório Gerencial (" + descricao + ") já existe.");
  if (n < 2 || n > 30) {
    // Slot 1 is never offered. The search serves to prove there is room: n is not part of the
    // command, and the reload at the end brings the resulting table.
    for (n = 2; n <= 30; ++n)
      if (!AchaRGIndice(Zeros(n, 2))) break;
    if (n > 30) throw EOrviECFErro("Não há espaço para programar novos RGs");
  }
  Executa("ProgramaRelatorio", {{"descricao", descricao}});
  CarregaRelatoriosGerenciais();
}

// ---- non-fiscal receipts

void TOrviECFSweda::CarregaComprovantesNaoFiscais() {
  std::string t;
  bool inteira;
  if (GetVersaoSweda() > V::swdA)
    inteira = Cadeia({{"297", 8, 127}, {"298", 8, 127}, {"299", 8, 127}, {"29A", 8, 127}, {"29B", 8, 127},
                      {"29C", 8, 127}, {"29D", 8, 67}},
                     ".+T", t);
  else
    inteira = Cadeia({{"297", 8, 127}, {"298", 8, 127}, {"299", 8, 67}}, ".+T", t);
  // A broken chain leaves the table as it was.
  if (!inteira) return;
  TOrviECFClass::CarregaComprovantesNaoFiscais();
  TOrviECFComprovantesNaoFiscais& lista = ComprovantesNaoFiscais();
  for (int i = 1; i <= 50; ++i) {
    const std::string nome = Apara(Copia(t, 15 * i - 14, 15));
    if (nome.empty()) continue;
    TOrviECFComprovanteNaoFiscal* c = lista.New();
    // The first two slots are named by letter and numbering starts at the third: i = 3 gives "01"
    // and i = 50 gives "48".
    c->Indice = i == 1 ? "A " : i == 2 ? "B " : Zeros(i - 2, 2);
    c->Descricao = nome;
  }
}

void TOrviECFSweda::LerTotaisComprovanteNaoFiscal() {
  if (GetVersaoSweda() <= V::swdA) return;
  TOrviECFComprovantesNaoFiscais& lista = ComprovantesNaoFiscais();
  std::string t;
  // Entries are a 4-digit counter and a 12-digit amount. The slices hold 2 entries, then 7 from
  // each of six answers, then 6: 50 in all.
  const struct {
    const char* cmd;
    int de, ate;
  } partes[] = {{"277", 88, 119}, {"278", 8, 119}, {"279", 8, 119}, {"27A", 8, 119},
                {"27B", 8, 119},  {"27C", 8, 119}, {"27D", 8, 119}, {"27E", 8, 103}};
  for (const auto& p : partes) {
    const std::string r = EnviaComando(p.cmd);
    if (r.starts_with(".+C")) t += Copia(r, p.de, p.ate - p.de + 1);
  }
  // The first two list entries have no total here. For k = 2 the slice starts at 16 * 2 - 31 = 1,
  // the first entry of the text.
  for (int k = 2; k < lista.Count(); ++k) {
    const std::string e = Copia(t, 16 * k - 31, 16);
    lista[k]->Contador = static_cast<int>(Numero(Copia(e, 1, 4)));
    lista[k]->Total = Arredondado(Copia(e, 5, 12));
  }
}

TOrviECFComprovanteNaoFiscal* TOrviECFSweda::AchaCNFDescricao(const std::string& descricao, bool buscaExata,
                                                               bool ignorarCase) {
  TOrviECFComprovantesNaoFiscais& lista = ComprovantesNaoFiscais();
  std::string d = Apara(descricao);
  if (ignorarCase) d = sweda::Maiusculas(d);
  for (const auto& c : lista) {
    const std::string t = ignorarCase ? sweda::Maiusculas(c->Descricao) : c->Descricao;
    // Sweda descriptions may start with their sign.
    const std::size_t p = t.find(d);
    // Position 0 is a plain match and 1 leaves room for the sign: "SANGRIA" finds "+SANGRIA". An
    // exact search also requires the text to end there. The first match in list order wins.
    if (p == std::string::npos || p > 1) continue;
    if (buscaExata && t.substr(p) != d) continue;
    return c.get();
  }
  return nullptr;
}

void TOrviECFSweda::ProgramaComprovanteNaoFiscal(std::string& descricao, const std::string& tipo,
                                                 const std::string& posicao) {
  std::string t = Apara(tipo);
  if (t.empty()) t = "+";
  if (t != "&" && t != "+" && t != "-")
    throw EOrviECFErro(
        "Os Tipos válidos para Sweda são:\r\n&  Criaçao de um novo Grupo (Titulo)\r\n+  Entrada de Recursos\r\n-  "
        "Saida de Recursos\r\n\r\nDentro de um Grupo (titulo) deve ter\r\napenas legendas de mesmo sinal");
  TOrviECFComprovantesNaoFiscais& lista = ComprovantesNaoFiscais();
  std::string tabela;
  int p = 0;
  if (GetVersaoSweda() <= V::swdD) {
    // Up to swdD the whole table is sent again. It starts at i = 2, leaving out the first two
    // entries of the list.
    for (int i = 2; i < lista.Count(); ++i) tabela += Preenche(lista[i]->Descricao, 15);
    p = Inteiro(posicao);
    if (p < 1 || p > 50) p = 0;
  }
  // The sign takes one of the 15 characters, so a description longer than 14 is cut in the
  // command.
  const std::string nova = Preenche(t + descricao, 15);
  const std::size_t lugar = static_cast<std::size_t>(15 * (p - 1));
  if (p > 0 && lugar < tabela.size())
    tabela.insert(lugar, nova);
  else
    tabela += nova;
  // 750 characters are 50 entries of 15.
  if (tabela.size() > 750) throw EOrviECFErro("Não há espaço para programar novos Comprovantes não Fiscais");
  EnviaComando("38N" + tabela);
  TOrviECFComprovanteNaoFiscal* c = ComprovantesNaoFiscais().New();
  c->Indice = p > 0 ? Zeros(p, 2) : "00";
  // The local entry holds the description without its sign; AchaCNFDescricao finds it either way.
  // Without a position its Indice is "00".
  c->Descricao = descricao;
}

}  // namespace devices::ecf
