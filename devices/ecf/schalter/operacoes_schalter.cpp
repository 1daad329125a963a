// The Schalter driver's operations: one command each, answers read by position (from 1, the
// leading ESC included); current firmware (above 3) and old firmware differ in some commands.
#include <platform/sys/currency.h>
#include "devices/ecf/util/pausa.h"
#include <platform/sys/datetime.h>
#include <platform/sys/format.h>
#include <platform/util/text.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <thread>

#include "devices/ecf/schalter/schalter.h"
#include "devices/ecf/util/texto.h"

namespace devices::ecf {

namespace sys = platform::sys;
namespace txt = platform::util;
using E = TOrviECFEstado;

namespace {

// An empty string is not a number here, so callers can pass an accepted text to stoi or stoll
// without meeting an empty argument. Signs, blanks and decimal marks are refused too.
bool SoDigitos(const std::string& s) {
  if (s.empty()) return false;
  for (char c : s)
    if (c < '0' || c > '9') return false;
  return true;
}

// Anything but 1 to 18 digits after trimming gives 0 instead of an exception. The limit of 18
// keeps stoll inside the range of long long.
long long Inteiro(const std::string& s) {
  const std::string t = txt::Trim(s);
  return SoDigitos(t) && t.size() <= 18 ? std::stoll(t) : 0;
}

// An amount field: the points dropped, the rest read with "," or "." as the decimal mark.
double Valor(const std::string& s) {
  // The points go first because they are thousands marks in the printer's amounts: "1.234,56"
  // becomes "1234,56". A field that is no number gives 0.
  std::string t = txt::Trim(s);
  std::erase(t, '.');
  return sys::StrToFloatDef(t, 0);
}

// k digits: zero-filled on the left, a longer number cut to its first k characters.
std::string Z(int k, long long v) {
  // The sign is dropped, so a negative number is written as its absolute value. Z(2, 7) gives
  // "07".
  std::string d = std::to_string(v < 0 ? -v : v);
  if (d.size() < static_cast<std::size_t>(k)) return std::string(k - d.size(), '0') + d;
  return d.substr(0, static_cast<std::size_t>(k));
}

// Amounts travel as whole hundredths. Rounding comes before the cast because 0.29 * 100 lands just
// below 29 in binary, and the cast alone would give 28.
long long Centavos(double v) { return static_cast<long long>(sys::RoundABNT(v * 100, 0)); }

// Exactly n characters, cut or blank-filled on the right. Command fields have no separators, so a
// text of another length would shift every field after it.
std::string R(const std::string& s, std::size_t n) { return txt::PadRight(txt::LeftStr(s, n), n); }

// Two-digit years turn at 50: 49 is 2049 and 50 is 1950. The result starts at 0, which
// GetDataMovimento takes as "no valid date".
TDateTime Data(int dia, int mes, int aa) {
  TDateTime t = 0;
  sys::TryEncodeDate(aa < 50 ? 2000 + aa : 1900 + aa, mes, dia, t);
  return t;
}

void Dorme(int ms) { Pausa(ms); }

// The consumer's document: a CNPJ (longer than 11) in the first field, else a CPF in the second.
TOrviECFValores Documento(const std::string& doc) {
  // Both fields are named in either case, because the command holds one place of 18 and another of
  // 11 and the unused one still has to be filled.
  const bool cnpj = doc.size() > 11;
  return {{"cnpj", cnpj ? R(doc, 18) : std::string()}, {"cpf", cnpj ? std::string() : R(doc, 11)}};
}

}  // namespace

// Fecha, CancelaVenda and CancelaCupom are sent directly by name, so width and code page are
// applied here. The readings and reports get the same treatment from their entries in the action
// table. The width is set before the conversion.
std::string TOrviECFSchalter::Operador8() { return Texto(R(Operador, 8)); }

// The texts inside a command go in the printer's code page; the command bytes around them
// (0xD0, 0xE1 ...) are no text and are never converted.
std::string TOrviECFSchalter::Texto(const std::string& t) { return CodificarPaginaDeCodigoECF(t); }

// Read once and kept. The row asked for is the current user's, whose number is the raw byte in the
// short status: byte 0x03 asks for row "03". The cast through unsigned char matters, as a byte
// above 127 could otherwise turn negative and Z would drop its sign.
const std::string& TOrviECFSchalter::DadosUsuario() {
  if (fsDadosUsuario.empty()) {
    const int usuario = static_cast<unsigned char>(Letra(Consulta("StatusCurto"), "StatusCurto", "usuario"));
    fsDadosUsuario = Consulta("DadosUsuario", Z(2, usuario));
  }
  return fsDadosUsuario;
}

// One X-reading serves many readers, so it is kept until an operation that changes the totals
// clears it. The reference points at the kept text itself: do not hold it across a command that
// clears it. New operations that move the printer's counters or totals must clear fsDadosLeituraX
// as well.
const std::string& TOrviECFSchalter::DadosLeituraX() {
  if (fsDadosLeituraX.empty()) fsDadosLeituraX = Consulta("DadosLeituraX");
  return fsDadosLeituraX;
}

// ---- readers ----

std::string TOrviECFSchalter::LeOrigem(const TOrviECFLeitor& l) {
  // Readers of these two long answers go through the kept copies, so reading several fields costs
  // one query. The other readers take the base class's path. A reader that names no field gets the
  // whole answer.
  if (l.Comando != "DadosUsuario" && l.Comando != "DadosLeituraX") return TOrviECFProtocoloClass::LeOrigem(l);
  const std::string& r = l.Comando == "DadosUsuario" ? DadosUsuario() : DadosLeituraX();
  return l.Campo.empty() ? r : Campo(r, l.Comando, l.Campo);
}

// The status is asked up to three times. The third EOrviECFErro goes on to the caller, while
// exceptions of other types leave at once.
std::string TOrviECFSchalter::GetNumCupom() {
  std::string r;
  for (int i = 1;; ++i) {
    try {
      r = Consulta("StatusLongo");
      break;
    } catch (const EOrviECFErro&) {
      if (i >= 3) throw;
    }
  }
  long long coo = Inteiro(Campo(r, "StatusLongo", "coo"));
  // With document letter '2' and no sale open, the counter is one ahead of the number reported:
  // 000124 gives "000123". The state is looked at only for that letter.
  if (Letra(r, "StatusLongo", "documento") == '2' && GetEstado() != E::estVenda) --coo;
  return Z(6, coo);
}

// The X-reading's date has day, month and two-digit year at offsets 0, 3 and 6: "25/12/24" gives
// 25 December 2024. The characters between them are not checked. If the reading fails or holds no
// valid date, the printer's clock is used, and floor removes the time of day.
TDateTime TOrviECFSchalter::GetDataMovimento() {
  try {
    const std::string d = Campo(DadosLeituraX(), "DadosLeituraX", "data");
    if (d.size() == 8 && SoDigitos(d.substr(0, 2)) && SoDigitos(d.substr(3, 2)) && SoDigitos(d.substr(6, 2))) {
      const TDateTime t =
          Data(std::stoi(d.substr(0, 2)), std::stoi(d.substr(3, 2)), std::stoi(d.substr(6, 2)));
      if (t != 0) return t;
    }
  } catch (const std::exception&) {
  }
  return std::floor(GetDataHora());
}

std::string TOrviECFSchalter::GetNumCRZ() {
  try {
    // The X-reading's counter is one above the number returned: "0124" gives "0123". If the
    // reading cannot be obtained, the answer is "0000" and no exception reaches the caller.
    return Z(4, Inteiro(Campo(DadosLeituraX(), "DadosLeituraX", "crz")) - 1);
  } catch (const std::exception&) {
    return "0000";
  }
}

void TOrviECFSchalter::Esquece(const std::string& nome) {
  // The X-reading kept by this class has to be dropped along with whatever the base class keeps
  // under the same name. StatusAguardado lists it as stale.
  if (nome == "DadosLeituraX") fsDadosLeituraX.clear();
  TOrviECFProtocoloClass::Esquece(nome);
}

// ---- tables ----

void TOrviECFSchalter::CarregaAliquotas() {
  // A failure in any row gives up the whole table and passes the exception on, so a half-read list
  // is not left to pass for a complete one. The other two tables are loaded under the same rule.
  try {
    TOrviECFClass::CarregaAliquotas();
    TOrviECFAliquotas& lista = Aliquotas();
    for (int i = 0; i <= 15; ++i) {
      const std::string r = Consulta("Aliquota", Z(2, i));
      // This field does not go through Valor, which drops points and would turn a rate of "18.00"
      // into 1800.
      const double aliquota = sys::StrToFloatDef(txt::Trim(Campo(r, "Aliquota", "aliquota")), 0);
      // Rows without a positive rate are left out of the list, and ProgramaAliquota later counts
      // them as free.
      if (aliquota <= 0) continue;
      auto a = std::make_unique<TOrviECFAliquota>();
      // The index is the printer's row, not the place in the list: after skipped rows the two
      // differ.
      a->Indice = Z(2, i);
      a->Aliquota = aliquota;
      a->Total = Valor(Campo(r, "Aliquota", "total"));
      if (Letra(r, "Aliquota", "tipo") == 'S') a->SetTipo('S');
      lista.Add(std::move(a));
    }
  } catch (...) {
    DescartaTabela(TOrviECFTabela::Aliquotas);
    throw;
  }
}

TOrviECFAliquota* TOrviECFSchalter::AchaICMSAliquota(std::string& texto) {
  const char c = texto.empty() ? ' ' : texto[0];
  const bool v3 = Versao() >= 3;
  if (c == 'F') {
    texto = v3 ? "16" : "12";
    return nullptr;
  }
  if (c == 'I') {
    texto = v3 ? "17" : "13";
    return nullptr;
  }
  if (c == 'N') {
    texto = v3 ? "18" : "14";
    return nullptr;
  }
  if (c == 'T') {
    // The number after T is brought to two digits before the lookup: "T5" becomes "T05". A lone
    // "T" becomes "T00".
    std::string n = texto.substr(1, 2);
    texto = "T" + std::string(n.size() < 2 ? 2 - n.size() : 0, '0') + n;
  }
  return TOrviECFClass::AchaICMSAliquota(texto);
}

void TOrviECFSchalter::ProgramaAliquota(double aliquota, char tipo, const std::string& posicao) {
  tipo = static_cast<char>(std::toupper(static_cast<unsigned char>(tipo)));
  const char letra = tipo == 'S' ? 'S' : 'T';
  // The table is read again first, so the search for a free row works on what the printer holds
  // now.
  CarregaAliquotas();
  const std::string p = txt::Trim(posicao);
  long long pos = SoDigitos(p) ? Inteiro(p) : -1;
  // A blank, non-numeric or out-of-range position means "first free row". A valid position is used
  // as given, even if that row is already taken.
  if (pos < 0 || pos > 15) {
    pos = 0;
    while (pos <= 15 && Aliquotas().AchaICMSIndice(Z(2, pos))) ++pos;
    if (pos > 15) throw EOrviECFErro("Não há espaço para programar novas Aliquotas");
  }
  // The rate goes in hundredths of a percent, in four digits: 18 is sent as 1800. The list gets
  // its new entry only after this command succeeds.
  Executa("ProgramaAliquota", {{"indice", Z(2, pos)}, {"tipo", std::string(1, letra)}, {"taxa", static_cast<double>(Centavos(aliquota))}});
  auto a = std::make_unique<TOrviECFAliquota>();
  a->Indice = Z(2, pos);
  a->Aliquota = aliquota;
  a->SetTipo(letra);
  Aliquotas().Add(std::move(a));
}

void TOrviECFSchalter::CarregaFormasPagamento() {
  try {
    TOrviECFClass::CarregaFormasPagamento();
    TOrviECFFormasPagamento& lista = FormasPagamento();
    // This firmware is not queried for methods: the list is the single fixed entry "Dinheiro" at
    // index "00", without linked receipts.
    if (Versao() <= 3) {
      TOrviECFFormaPagamento* f = lista.New();
      f->Indice = "00";
      f->Descricao = "Dinheiro";
      f->PermiteVinculado = false;
      return;
    }
    for (int i = 0; i <= 19; ++i) {
      const std::string r = Consulta("FormaPagamento", Z(2, i));
      const std::string d = txt::Trim(DecodificarPaginaDeCodigoECF(Campo(r, "FormaPagamento", "descricao")));
      // Inactive and blank rows are skipped, which leaves gaps in the indices. The description is
      // decoded from the printer's code page before it is trimmed and tested.
      if (Letra(r, "FormaPagamento", "ativa") != 'S' || d.empty()) continue;
      TOrviECFFormaPagamento* f = lista.New();
      f->Indice = Z(2, i);
      f->Descricao = d;
      f->PermiteVinculado = Letra(r, "FormaPagamento", "vinculado") == 'S';
      f->Total = Valor(Campo(r, "FormaPagamento", "total"));
    }
  } catch (...) {
    DescartaTabela(TOrviECFTabela::FormasPagamento);
    throw;
  }
}

void TOrviECFSchalter::ProgramaFormaPagamento(std::string& descricao, bool permiteVinculado, const std::string& posicao) {
  // The caller's string is changed too: it comes back cut or blank-filled to 20 characters.
  descricao = R(descricao, 20);
  FormasPagamento();
  const std::string p = txt::Trim(posicao);
  long long pos = SoDigitos(p) ? Inteiro(p) : -1;
  if (pos < 0 || pos > 19) {
    pos = 0;
    while (pos <= 19 && AchaFPGIndice(Z(2, pos))) ++pos;
    if (pos > 19) throw EOrviECFErro("Não há espaço para programar novas Formas de Pagamento");
  }
  Executa("ProgramaFormaPagamento", {{"indice", Z(2, pos)}, {"descricao", Texto(descricao)}});
  // The method must be in the list before the link is made, because ProgramaComprovanteNaoFiscal
  // looks it up by index and throws if it is absent. It starts without permission for linked
  // receipts and gains it only after that call returns. If the link is refused, the method stays
  // programmed without it.
  TOrviECFFormaPagamento* f = FormasPagamento().New();
  f->Indice = Z(2, pos);
  f->Descricao = descricao;
  f->PermiteVinculado = false;
  if (permiteVinculado) {
    // A copy is passed because the called method rewrites its description argument.
    std::string d = descricao;
    ProgramaComprovanteNaoFiscal(d, "V" + Z(2, pos), "");
    f = AchaFPGIndice(Z(2, pos));
    if (f) f->PermiteVinculado = true;
  }
}

void TOrviECFSchalter::CarregaComprovantesNaoFiscais() {
  try {
    TOrviECFClass::CarregaComprovantesNaoFiscais();
    TOrviECFComprovantesNaoFiscais& lista = ComprovantesNaoFiscais();
    for (int i = 0; i <= 19; ++i) {
      const std::string r = Consulta("Comprovante", Z(2, i));
      const std::string d = txt::Trim(DecodificarPaginaDeCodigoECF(Campo(r, "Comprovante", "descricao")));
      if (Letra(r, "Comprovante", "ativo") != 'S' || d.empty()) continue;
      TOrviECFComprovanteNaoFiscal* c = lista.New();
      c->Indice = Z(2, i);
      c->Descricao = d;
      c->PermiteVinculado = Letra(r, "Comprovante", "vinculado") == 'S';
      c->FormaPagamento = Campo(r, "Comprovante", "formaPagamento");
      c->Contador = static_cast<int>(Inteiro(Campo(r, "Comprovante", "contador")));
      c->Total = Valor(Campo(r, "Comprovante", "total"));
    }
  } catch (...) {
    DescartaTabela(TOrviECFTabela::ComprovantesNaoFiscais);
    throw;
  }
}

// The type takes four forms. Empty stands for "DAC"; a bare number is the index of the payment
// method to link; "V" with digits, such as "V01", means the same; other letters are taken as
// flags. Linking needs the method to exist already, except for index 99, which is not looked up.
void TOrviECFSchalter::ProgramaComprovanteNaoFiscal(std::string& descricao, const std::string& tipoIn,
                                                    const std::string& posicao) {
  std::string tipo = txt::UpperCase(tipoIn);
  descricao = R(descricao, 20);
  int indice = -1;
  if (tipo.empty()) {
    tipo = "DAC";
  } else if (SoDigitos(txt::Trim(tipo))) {
    indice = static_cast<int>(Inteiro(tipo));
  } else if (tipo.find('V') != std::string::npos) {
    // A "V" at the end of the text leaves an empty string here, which SoDigitos refuses, so stoi
    // below is reached only with one or two digits.
    const std::string n = tipo.substr(tipo.find('V') + 1, 2);
    if (!SoDigitos(n))
      throw EOrviECFErro("A impressora " + ModeloStr() + " necessita como \r\nparâmetro o Indice de uma Forma de "
                         "Pagamento para permitir \r\no Vinculado.\r\n\r\nExperimente passar para o parametro Tipo "
                         "\r\no valor \"V01\" onde 01 é o indice da Forma de Pagamento a \r\nser usada para o Vinculo.");
    indice = std::stoi(n);
  }
  TOrviECFFormaPagamento* fpg = nullptr;
  if (indice >= 0) {
    // A given index replaces all other letters: the receipt gets the linked flag alone.
    tipo = "V";
    if (indice != 99) {
      fpg = AchaFPGIndice(Z(2, indice));
      if (!fpg) throw EOrviECFErro("Forma de Pagamento: " + Z(2, indice) + " não encontrada.");
    }
  }
  std::string flags;
  // One answer for each letter in this fixed order: "DAC" gives "SSSNN" and "V" gives "NNNNS". The
  // fifth place is read back below to set PermiteVinculado.
  for (char l : std::string("DACPV")) flags += tipo.find(l) != std::string::npos ? "S" : "N";
  ComprovantesNaoFiscais();
  const std::string p = txt::Trim(posicao);
  long long pos = SoDigitos(p) ? Inteiro(p) : -1;
  if (pos < 0 || pos > 19) {
    pos = 0;
    while (pos <= 19 && AchaCNFIndice(Z(2, pos))) ++pos;
    if (pos >= 20) throw EOrviECFErro("Não há espaço para programar novos Comprovantes não Fiscais");
  }
  // Only a link to a real method from index 1 up is confirmed by the user. Index 0, index 99 and
  // no index at all go on without a question. This stands before the command, so a refusal leaves
  // the printer's table unchanged.
  if (indice > 0 && indice != 99) {
    const std::string msg =
        "Atenção. Você irá criar um vinculo entre:\r\nForma de Pagamento: " + (fpg ? fpg->Descricao : "") +
        " e o \r\nComprovante não Fiscal: " + descricao +
        "\r\n\r\nDessa maneira, toda vez que a Forma de Pagamento for utilizada, será OBRIGATÓRIA a emissao de um "
        "Comprovante Não Fiscal Vinculado. (Consulte o manual da " +
        ModeloStr() + ")\r\n\r\nContinua com a operação ?";
    // Without a message service there is nobody to confirm: the link is not made.
    if (!Mensagens || !Mensagens->Pergunta(msg))
      throw EOrviECFErro("Programaçao de Comprovante não Fiscal cancelada");
  }
  const std::string ind = indice < 0 ? "-1" : Z(2, indice);
  Executa("ProgramaComprovante",
          {{"indice", Z(2, pos)}, {"descricao", Texto(descricao)}, {"flags", flags}, {"formaPagamento", ind}});
  TOrviECFComprovanteNaoFiscal* c = ComprovantesNaoFiscais().New();
  c->Indice = Z(2, pos);
  c->Descricao = descricao;
  c->PermiteVinculado = flags[4] == 'S';
  c->FormaPagamento = ind;
}

// ---- coupon ----

void TOrviECFSchalter::AbreCupom() {
  ZeraUltimaMsgPoucoPapel();
  TOrviECFConsumidor& c = Consumidor();
  const std::string doc = txt::Trim(c.Documento());
  Executa("Abre");
  fsTotalPago = 0;
  fsEmPagamento = false;
  if (Versao() > 3) {
    bool aceito = false;
    if (!doc.empty()) {
      // The consumer is tried with a timeout of 1, and the usual one is put back on both ways out.
      // Without that, later commands would inherit the short wait.
      const int antes = TimeOut();
      try {
        SetTimeOut(1);
        Executa("Consumidor", Documento(doc));
        SetTimeOut(antes);
        aceito = true;
      } catch (const std::exception&) {
        SetTimeOut(antes);
        // The printer may still be busy with the refused command: wait until it answers again,
        // no longer than a command's answer is awaited (a dead printer must not hang the station).
        const auto limite = std::chrono::steady_clock::now() + std::chrono::seconds(std::max(antes, 1));
        // Before the limit, a failed status only leads to another try after 200 ms. At the limit,
        // a printer that still fails passes its exception out of AbreCupom, while one that answers
        // with an unknown state just ends the wait.
        for (;;) {
          try {
            if (!GetNumCupom().empty() && GetEstado() != E::estDesconhecido) break;
          } catch (const std::exception&) {
            if (std::chrono::steady_clock::now() >= limite) throw;
          }
          if (std::chrono::steady_clock::now() >= limite) break;
          Dorme(200);
        }
      }
    }
    // A refused consumer is left unsent, so the coupon's footer still names it.
    c.SetEnviado(aceito && txt::Trim(c.Nome()).empty() && txt::Trim(c.Endereco()).empty());
  } else if (Versao() > 2.04) {
    // Firmware above 2.04 and up to 3 gets the column headings as two text lines, each fitted to
    // the paper's width.
    Executa("Linha", {{"texto", R("Item  Codigo      Descricao", static_cast<std::size_t>(Colunas()))}});
    Executa("Linha", {{"texto", R("                    Qtd            Preco", static_cast<std::size_t>(Colunas()))}});
  }
  fsDadosLeituraX.clear();
}

void TOrviECFSchalter::VendeItem(const std::string& codigo, const std::string& descricao, const std::string& aliquotaECF,
                                 double qtd, double valorUnitario, double valorDescontoAcrescimo,
                                 const std::string& unidade, const std::string& tipoDescontoAcrescimo,
                                 const std::string& descontoAcrescimo, int) {
  // Both refusals come before any command, so a rejected item leaves the coupon and the payment
  // totals untouched.
  if (qtd > 99999) throw EOrviECFCMDInvalido("Quantidade deve ser inferior a 99999.");
  if (valorDescontoAcrescimo > 0 && descontoAcrescimo == "A")
    throw EOrviECFCMDInvalido("ECF " + ModeloStr() + " não permite Acréscimo por Item");
  if (Versao() > 3) {
    std::string q = sys::FloatToStr(qtd);
    const char sep = sys::DefaultFormatSettings().DecimalSeparator;
    // The field holds 7 characters including the mark, so the decimals are what the whole part
    // leaves: 12.34567 has its mark at offset 2, which leaves 4 places and gives 12.3457.
    if (q.size() > 7) {
      const std::size_t p = q.find(sep);
      const int casas = p == std::string::npos ? 0 : std::max(0, 7 - static_cast<int>(p + 1));
      q = sys::FloatToStr(sys::RoundABNT(qtd, casas));
    }
    // The text follows the process's decimal separator, but the printer is sent a comma. Zeros
    // then fill it on the left: 1.5 becomes "00001,5".
    for (char& ch : q)
      if (ch == sep) ch = ',';
    if (q.size() < 7) q = std::string(7 - q.size(), '0') + q;
    const std::string pu = sys::FloatToStr(valorUnitario);
    const std::size_t pv = pu.find(sep);
    // The price is sent as a whole number with its count of decimals beside it: 1.999 goes as 3
    // and 1999, 2.5 as 2 and 250. Both must come from the same casas, or the printer would read
    // another price.
    const int casas = pv != std::string::npos && pu.size() - pv - 1 >= 3 ? 3 : 2;
    Executa("VendeItem", {{"codigo", Texto(R(codigo, 13))},
                          {"descricao", Texto(R(descricao, 62))},
                          {"quantidade", q},
                          {"unidade", R(unidade, 2)},
                          {"casas", static_cast<double>(casas)},
                          {"preco", sys::RoundABNT(valorUnitario * std::pow(10.0, casas), 0)},
                          {"aliquota", aliquotaECF}});
  } else {
    // Right-aligns within n characters and leaves a longer text uncut.
    auto direita = [](const std::string& s, std::size_t n) {
      return s.size() >= n ? s : std::string(n - s.size(), ' ') + s;
    };
    // The older command also carries the item's total, worked out here in hundredths: 3 at 2.50 is
    // sent as 750.
    Executa("VendeItemAntigo", {{"codigo", Texto(R(codigo, 10))},
                                {"descricao", Texto(R(descricao, 48))},
                                {"quantidade", direita(sys::FormatFloat("##,##0.00", qtd), 9)},
                                {"preco", direita(sys::FormatFloat("###,##0.00", valorUnitario), 10)},
                                {"total", static_cast<double>(Centavos(qtd * valorUnitario))},
                                {"aliquota", aliquotaECF}});
  }
  fsTotalPago = 0;
  fsEmPagamento = false;
  fsDadosLeituraX.clear();
  if (valorDescontoAcrescimo > 0) {
    // The percentage formula already yields hundredths, as dividing by 100 and multiplying by 100
    // cancel out: 5% on 2 items at 10.00 is 10 * 2 * 5 = 100, that is 1.00. The discount command
    // names no item, so it has to follow the sale directly.
    const long long v = tipoDescontoAcrescimo == "%"
                            ? static_cast<long long>(sys::RoundABNT(valorUnitario * qtd * valorDescontoAcrescimo, 0))
                            : Centavos(valorDescontoAcrescimo);
    Executa("DescontoItem", {{"valor", static_cast<double>(v)}});
  }
}

void TOrviECFSchalter::SubtotalizaCupom(double descontoAcrescimo, const std::string& mensagem) {
  // The base class runs the table's steps: the subtotal, then a discount or surcharge if there is
  // one. The payment state changes only if that succeeds.
  TOrviECFProtocoloClass::SubtotalizaCupom(descontoAcrescimo, mensagem);
  fsTotalPago = 0;
  fsEmPagamento = true;
}

void TOrviECFSchalter::EfetuaPagamento(const std::string& codFormaPagto, double valor, const std::string& observacao,
                                       bool, int) {
  const bool atual = Versao() > 3;
  const std::string obs = atual ? txt::LeftStr(observacao, 48) : observacao;
  // The first value tells current firmware whether a text line follows. When it is 1, the
  // LinhaImpressa below must be sent, so both conditions have to stay in step. Older firmware's
  // command has no place for the note.
  Executa("Pagamento", {{"observacao", obs.empty() ? 0.0 : 1.0},
                        {"formaPagamento", codFormaPagto},
                        {"valor", static_cast<double>(Centavos(valor))}});
  // Added only after the printer accepts the payment. CancelaCupom subtracts this sum to find what
  // is still owed.
  fsTotalPago += valor;
  fsEmPagamento = true;
  fsDadosLeituraX.clear();
  if (atual && !obs.empty()) Executa("LinhaImpressa", {{"texto", Texto(R(obs, static_cast<std::size_t>(Colunas())))}});
}

void TOrviECFSchalter::FechaCupom(const std::string& observacao, int) {
  std::vector<std::string> linhas = QuebraLinhas(observacao, Colunas());
  // At most 8 lines of the message are printed, and the rest is dropped. They go before Fecha,
  // while the coupon is still open.
  if (linhas.size() > 8) linhas.resize(8);
  if (!txt::Trim(observacao).empty())
    for (const std::string& l : linhas) ImprimirLinhaALinha(CodificarPaginaDeCodigoECF(l), "n");
  Executa("Fecha", {{"operador", Operador8()}});
  fsTotalPago = 0;
  fsEmPagamento = false;
  PulaLinhas(0);
}

// What is sent depends on the state. An open sale is cancelled directly. A coupon in payment is
// first paid off and closed, then cancelled like a finished one. In any other state the cancel
// command goes at once.
void TOrviECFSchalter::CancelaCupom(int) {
  const E e = GetEstado();
  if (e == E::estVenda) {
    Executa("CancelaVenda", {{"operador", Operador8()}});
  } else {
    if (e == E::estPagamento) {
      const double sub = GetSubtotal();
      // Only the remainder is paid: with a subtotal of 50.00 and 20.00 already paid, 30.00 is
      // sent. Cash is preferred, then the first method listed. A failure here is swallowed so that
      // closing is still attempted.
      if (sub > 0 && sub > fsTotalPago) {
        try {
          TOrviECFFormaPagamento* f = AchaFPGDescricao("DINHEIRO", false, true);
          if (!f && FormasPagamento().Count() > 0) f = FormasPagamento()[0];
          if (f) EfetuaPagamento(f->Indice, sys::RoundABNT(sub - fsTotalPago, 2), "CUPOM SERA CANCELADO", false, 0);
        } catch (const std::exception&) {
        }
      }
      // The 15 given here takes the place of the 10 set for Fecha in the command table.
      Executa("Fecha", {{"operador", Operador8()}}, 15);
    }
    Executa("CancelaCupom", {{"operador", Operador8()}});
  }
  fsDadosLeituraX.clear();
  fsEmPagamento = false;
  fsTotalPago = 0;
  PulaLinhas(0);
  // The action table sends this close only if the status letter is Z, z or |.
  FechaRelatorio();
}


void TOrviECFSchalter::AbreNaoFiscal(const std::string& cpfCnpj, const std::string&, const std::string&) {
  ZeraUltimaMsgPoucoPapel();
  // The receipt is opened by two commands in this order, and the consumer follows. Unlike in
  // AbreCupom, a refused consumer is not absorbed here: the exception reaches the caller.
  Executa("Abre");
  Executa("AbreNaoFiscal");
  const std::string doc = txt::Trim(cpfCnpj);
  if (!doc.empty()) {
    fsTotalPago = 0;
    fsEmPagamento = false;
    Executa("ConsumidorNaoFiscal", Documento(doc));
  }
}

// ---- reports, readings, the rest ----


void TOrviECFSchalter::LeituraXSerial(std::vector<std::string>& linhas) {
  linhas.clear();
  // No separate command is sent for this: the lines are the X-reading's answer split up, possibly
  // the one already kept.
  for (const std::string& l : txt::SplitLines(DadosLeituraX())) linhas.push_back(l);
}

void TOrviECFSchalter::ReducaoZ(TDateTime dataHora) {
  TOrviECFProtocoloClass::ReducaoZ(dataHora);
  fsDadosLeituraX.clear();
  // Pending linked receipts are cancelled only after the Z has succeeded; if it throws, they are
  // left as they are.
  CancelaVinculadosPendentes();
}

void TOrviECFSchalter::LinhaRelatorioGerencial(const std::string& linha, int) {
  ImprimirLinhaALinha(CodificarPaginaDeCodigoECF(linha), "n");
}

void TOrviECFSchalter::AbreCupomVinculado(const std::string& coo, const std::string& codFormaPagto,
                                          const std::string& codComprovanteNaoFiscal, double valor) {
  TOrviECFFormaPagamento* fpg = AchaFPGIndice(codFormaPagto);
  if (!fpg) throw EOrviECFErro("Forma de Pagamento: " + codFormaPagto + " não foi cadastrada.");
  TOrviECFComprovanteNaoFiscal* cnf = nullptr;
  // A given receipt code must exist in the table. An empty one picks the receipt tied to the
  // payment method. All these checks come before Abre, so a wrong code prints nothing.
  if (!codComprovanteNaoFiscal.empty()) {
    cnf = AchaCNFIndice(codComprovanteNaoFiscal);
    if (!cnf) throw EOrviECFErro("Comprovante NÃO Fiscal: " + codComprovanteNaoFiscal + " não cadastrado.");
  } else {
    cnf = AchaCNFFormaPagamento(fpg->Indice);
    if (!cnf)
      throw EOrviECFErro("Não existe nenhum Comprovante NÃO Fiscal  associado a Forma de Pagamento: " + fpg->Indice);
  }
  if (!cnf->PermiteVinculado)
    throw EOrviECFErro("O Comprovante não Fiscal: " + cnf->Descricao + " não permite Cupom NÃO Fiscal Vinculado");
  Executa("Abre");
  // The printer gets the receipt's index, not the payment method's, which serves only for the
  // lookups above. A coupon number that is not numeric is sent as 0.
  Executa("AbreVinculado", {{"coo", static_cast<double>(Inteiro(coo))},
                            {"comprovante", cnf->Indice},
                            {"valor", static_cast<double>(Centavos(valor))}});
  fsDadosLeituraX.clear();
}

void TOrviECFSchalter::CorrigeEstadoErro(bool reducao) {
  // A failure to cancel the pending links is swallowed so that the base class's correction still
  // runs.
  try {
    CancelaVinculadosPendentes();
  } catch (const std::exception&) {
  }
  TOrviECFClass::CorrigeEstadoErro(reducao);
}

void TOrviECFSchalter::CancelaVinculadosPendentes() {
  if (Versao() > 3) {
    for (int i = 0; i <= 29; ++i) {
      const std::string r = Consulta("VinculadoPendente", Z(2, i));
      if (Letra(r, "VinculadoPendente", "pendente") != 'S') continue;
      // The second amount is used only when the first reads as zero.
      double v = Valor(Campo(r, "VinculadoPendente", "valor"));
      if (v == 0) v = Valor(Campo(r, "VinculadoPendente", "valor2"));
      // Each pending link is settled by issuing its linked receipt with one line of text and
      // cancelling it right after, before the next row is asked. The receipt code is left empty,
      // as the row gives only the payment method.
      CupomVinculado(Campo(r, "VinculadoPendente", "coo"), Campo(r, "VinculadoPendente", "formaPagamento"), "", v,
                     {"** CANCELANDO VINCULO PENDENTE **"}, 1);
      CancelaCupom(0);
    }
  }
  fsDadosLeituraX.clear();
}

}  // namespace devices::ecf
