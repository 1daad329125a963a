// The Quattro driver's operations: register commands whose answers carry their fields at
// fixed positions (from 1, ".+" included), the tables, the coupon, readings and the cheque.
#include <platform/sys/currency.h>
#include <platform/sys/datetime.h>
#include <platform/sys/format.h>
#include <platform/sys/paths.h>
#include <platform/util/text.h>

#include <cmath>
#include <filesystem>
#include <fstream>

#include "devices/ecf/quattro/quattro.h"
#include "devices/ecf/util/texto.h"

namespace devices::ecf {

extern const char* const kModelosChequeQuattro;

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

double Numero(const std::string& s) {
  const std::string t = txt::Trim(s);
  return SoDigitos(t) ? std::stod(t) : 0.0;
}

long long Inteiro(const std::string& s) {
  const std::string t = txt::Trim(s);
  return SoDigitos(t) && t.size() <= 18 ? std::stoll(t) : 0;
}

double Cents(const std::string& s) { return sys::RoundABNT(Numero(s) / 100.0, 2); }

std::string Z(int n, long long v) {
  std::string d = std::to_string(v < 0 ? -v : v);
  return d.size() < static_cast<std::size_t>(n) ? std::string(n - d.size(), '0') + d : d;
}

std::string R(const std::string& s, std::size_t n) { return txt::PadRight(txt::LeftStr(s, n), n); }

std::string L0(const std::string& s, std::size_t n) { return s.size() < n ? std::string(n - s.size(), '0') + s : s; }

TDateTime DataDDMMYY(const std::string& d) {
  if (d.size() < 6 || !SoDigitos(d.substr(0, 6))) return 0;
  const int yy = std::stoi(d.substr(4, 2));
  TDateTime t = 0;
  sys::TryEncodeDate(yy < 50 ? 2000 + yy : 1900 + yy, std::stoi(d.substr(2, 2)), std::stoi(d.substr(0, 2)), t);
  return t;
}

}  // namespace

const std::vector<std::string>& ModelosChequeQuattro() {
  static const std::vector<std::string> t = [] {
    std::vector<std::string> v;
    for (const std::string& l : txt::SplitLines(kModelosChequeQuattro))
      if (!l.empty()) v.push_back(l);
    return v;
  }();
  return t;
}

std::string TOrviECFQuattro::Imprime(const std::string& nome, const TOrviECFValores& valores, int timeOut) {
  AguardaImpressao = true;
  return Comanda(nome, valores, timeOut);
}

TOrviECFValores TOrviECFQuattro::Codifica(TOrviECFValores valores) {
  for (auto& [nome, v] : valores)
    if (auto* t = std::get_if<std::string>(&v)) *t = CodificarPaginaDeCodigoECF(*t);
  return valores;
}

std::string TOrviECFQuattro::Comanda(const std::string& nome, const TOrviECFValores& valores, int timeOut) {
  return Executa(nome, Codifica(valores), timeOut);
}

std::string TOrviECFQuattro::Envia(const std::string& cmd, int timeOut, bool aguarda) {
  if (aguarda) AguardaImpressao = true;
  const std::string c = CodificarPaginaDeCodigoECF(cmd);
  return timeOut > 0 ? EnviaComando(c, timeOut) : EnviaComando(c);
}

// ---- readers: the fields are the description's registers ----

// departs: a table's records run across several registers, joined before they are cut.
bool TOrviECFQuattro::Junta(std::initializer_list<const char*> codigos, const std::string& campo, std::string& texto,
                            bool paraNaFalta) {
  bool todos = true;
  for (const char* c : codigos) {
    const std::string r = LeRegistrador(c);
    if (r.empty()) {
      todos = false;
      if (paraNaFalta) break;
      continue;
    }
    texto += CampoDe(c, campo, r);
  }
  return todos;
}

// departs: the date and time follow the "!", whose place in the answer varies.
TDateTime TOrviECFQuattro::GetDataHora() {
  const std::string r = Envia("28");
  const std::size_t p = r.find('!');
  if (p == std::string::npos) return 0;
  const std::size_t P = p + 1;  // 1-based
  TDateTime t = DataDDMMYY(Copia(r, P + 1, 6));
  return t + (Numero(Copia(r, P + 7, 2)) * 60 + Numero(Copia(r, P + 9, 2))) / 1440.0;
}

// departs: register "28"'s fields count only when a "!" stands somewhere in it (its place varies, the fields' do not).
double TOrviECFQuattro::GetSubtotal() {
  const std::string r = LeRegistrador("28");
  return r.find('!') == std::string::npos ? 0 : Cents(CampoDe("28", "subtotal", r));
}

// departs: 0 unless register 5608 says a payment is under way and 28 holds its "!"; then the subtotal
// less the amount due, held at 0.
double TOrviECFQuattro::GetTotalPago() {
  if (Registrador("5608", "pagamento").find('S') == std::string::npos) return 0;
  const std::string r = LeRegistrador("28");
  if (r.find('!') == std::string::npos) return 0;
  const double v = sys::RoundABNT(Cents(CampoDe("28", "subtotal", r)) - Cents(CampoDe("28", "aPagar", r)), 2);
  return v < 0 ? 0 : v;
}

// The current user is the last one before a block of dashes.
std::string TOrviECFQuattro::Usuario(bool cnpj) {
  std::string achado;
  for (char letra = 'A'; letra <= 'E'; ++letra) {
    const std::string codigo = std::string("29") + letra;
    const std::string r = LeRegistrador(codigo);
    if (r.empty()) continue;
    const char* const nomes[] = {cnpj ? "CNPJ1" : "IE1", cnpj ? "CNPJ2" : "IE2"};
    for (const char* nome : nomes) {
      const std::string campo = CampoDe(codigo, nome, r);
      if (!campo.empty() && campo.find_first_not_of('-') == std::string::npos) return txt::Trim(achado);
      achado = campo;
    }
  }
  return txt::Trim(achado);
}

// departs: the current user's CNPJ is the last one before a block of dashes, over registers 29A-29E.
std::string TOrviECFQuattro::GetCNPJ() { return Usuario(true); }
// departs: the current user's IE, the last one before a block of dashes, over registers 29A-29E.
std::string TOrviECFQuattro::GetIE() { return Usuario(false); }

// departs: a register that does not answer gives the station's date, not 0.
TDateTime TOrviECFQuattro::GetDataMovimento() {
  const std::string r = LeRegistrador("271");
  return r.empty() ? sys::Date() : DataDDMMYY(CampoDe("271", "dataMovimento", r));
}

// departs: the two amounts' sum is rounded to the cent by ABNT, which the readers' Soma does not do.
double TOrviECFQuattro::GetTotalCancelamentos() {
  const std::string r = LeRegistrador("271");
  return r.empty() ? 0
                   : sys::RoundABNT(Cents(CampoDe("271", "cancelamentos", r)) +
                                        Cents(CampoDe("271", "cancelamentosNaoFiscais", r)),
                                    2);
}

// departs: the item only in an answer starting ".+0" (a text that is no number raises).
int TOrviECFQuattro::GetNumUltItem() {
  const std::string r = LeRegistrador("28");
  return r.starts_with(".+0") ? sys::StrToInt(CampoDe("28", "item", r)) : 0;
}

// departs: the flag counts only when a "!" stands somewhere in register "28".
bool TOrviECFQuattro::GetHorarioVerao() {
  const std::string r = LeRegistrador("28");
  return r.find('!') != std::string::npos && CampoDe("28", "verao", r) == "S";
}

// departs: the rounding flag takes 6 s, is kept and forgotten when the rounding is changed.
bool TOrviECFQuattro::GetArredonda() {
  if (fsArredonda == ' ') {
    const std::string r = Envia("5610", 6);
    const std::string a = CampoDe("5610", "arredonda", r);
    if (r.starts_with(".+10")) fsArredonda = a.empty() ? ' ' : a[0];
  }
  return fsArredonda == 'S';
}

// ---- tables ----
// departs (the whole block): records joined from several registers, the rates' and forms'
// slots taken from their place, the rate letters rewritten for the printer.

// departs: 16-byte records joined from registers 293-295, a slot kept only with T or S and a number.
void TOrviECFQuattro::CarregaAliquotas() {
  try {
    std::string t;
    Junta({"293", "294", "295"}, "aliquotas", t, true);
    TOrviECFClass::CarregaAliquotas();
    TOrviECFAliquotas& lista = Aliquotas();
    for (int i = 1; i <= 15; ++i) {
      const std::string b = Copia(t, 16 * i - 15, 16);
      const char letra = Car(b, 1);
      if (Inteiro(Copia(b, 2, 2)) <= 0 || !SoDigitos(Copia(b, 2, 2)) || (letra != 'T' && letra != 'S')) continue;
      auto a = std::make_unique<TOrviECFAliquota>();
      a->Indice = Copia(b, 1, 3);
      a->Aliquota = Numero(Copia(b, 9, 4)) / 100.0;
      a->SetTipo(letra == 'S' ? 'S' : 'T');
      lista.Add(std::move(a));
    }
  } catch (...) {
    DescartaTabela(TOrviECFTabela::Aliquotas);
    throw;
  }
}

// departs: totals joined from registers 272-275, one per loaded rate in its order.
void TOrviECFQuattro::LerTotaisAliquota() {
  TOrviECFAliquotas& lista = Aliquotas();
  std::string t;
  Junta({"272", "273", "274", "275"}, "totaisAliquotas", t, false);
  int k = 0;
  for (const auto& a : lista) a->Total = Cents(Copia(Copia(t, 15 * k++ + 1, 15), 4, 12));
}

// departs: the rate's text is rewritten to the printer's "TT" / "TS" indexes, the non-taxed kinds padded.
TOrviECFAliquota* TOrviECFQuattro::AchaICMSAliquota(std::string& texto) {
  if (texto.starts_with("TT") || texto.starts_with("SS")) texto.erase(0, 1);
  const char c = texto.empty() ? ' ' : texto[0];
  if (c == 'F' || c == 'I' || c == 'N') {
    texto = std::string(1, c) + "  ";
    return nullptr;
  }
  if (c == 'S') texto = "TS" + L0(texto.substr(1, 2), 2);
  if (c == 'T') texto = "TT" + L0(texto.substr(1, 2), 2);
  return TOrviECFClass::AchaICMSAliquota(texto);
}

// departs: a free slot is searched among the loaded T and S indexes, and the new rate joins the table.
void TOrviECFQuattro::ProgramaAliquota(double aliquota, char tipo, const std::string& posicao) {
  tipo = static_cast<char>(std::toupper(static_cast<unsigned char>(tipo)));
  CarregaAliquotas();
  long long pos = Inteiro(posicao);
  if (pos < 1 || pos > 15) {
    pos = 1;
    while (pos <= 16 && (Aliquotas().AchaICMSIndice("T" + Z(2, pos)) || Aliquotas().AchaICMSIndice("S" + Z(2, pos))))
      ++pos;
    if (pos > 15) throw EOrviECFErro("Não há espaço para programar novas Aliquotas");
  }
  const char letra = tipo == 'S' ? 'S' : 'T';
  Comanda("ProgramaAliquota", {{"tipo", std::string(1, letra)}, {"posicao", static_cast<double>(pos)}, {"aliquota", aliquota}});
  auto a = std::make_unique<TOrviECFAliquota>();
  a->Indice = std::string(1, letra) + Z(2, pos);
  a->Aliquota = aliquota;
  a->SetTipo(letra);
  Aliquotas().Add(std::move(a));
}

// departs: 15-byte slots joined from registers 295-296, a "$" first permitting a linked receipt.
void TOrviECFQuattro::CarregaFormasPagamento() {
  try {
    std::string t;
    Junta({"295", "296"}, "formas", t, true);
    TOrviECFClass::CarregaFormasPagamento();
    TOrviECFFormasPagamento& lista = FormasPagamento();
    for (int i = 1; i <= 10; ++i) {
      const std::string d = txt::TrimRight(Copia(t, 15 * i - 14, 15));
      if (d.empty()) continue;
      TOrviECFFormaPagamento* f = lista.New();
      f->Indice = Z(2, i);
      f->Descricao = DecodificarPaginaDeCodigoECF(d);
      f->PermiteVinculado = d[0] == '$';
    }
  } catch (...) {
    DescartaTabela(TOrviECFTabela::FormasPagamento);
    throw;
  }
}

// departs: totals joined from registers 275-276, one per loaded method in its order.
void TOrviECFQuattro::LerTotaisFormaPagamento() {
  TOrviECFFormasPagamento& lista = FormasPagamento();
  std::string t;
  Junta({"275", "276"}, "totaisFormas", t, false);
  int k = 0;
  for (const auto& f : lista) f->Total = Cents(Copia(Copia(t, 16 * k++ + 1, 16), 5, 12));
}

// departs: a "$" before the name permits a linked receipt; the printer picks the slot, read back after.
void TOrviECFQuattro::ProgramaFormaPagamento(std::string& descricao, bool permiteVinculado, const std::string&) {
  if (permiteVinculado) descricao = "$" + descricao;
  descricao = R(descricao, 15);
  Comanda("ProgramaFormaPagamento", {{"descricao", descricao}});
  // The printer picks the slot, and the index is the slot: read the table again.
  CarregaFormasPagamento();
}

// departs: slots joined from registers 297-299, indexed from 11, dashes an empty slot.
void TOrviECFQuattro::CarregaComprovantesNaoFiscais() {
  try {
    TOrviECFClass::CarregaComprovantesNaoFiscais();
    TOrviECFComprovantesNaoFiscais& lista = ComprovantesNaoFiscais();
    // A register missing leaves the table empty.
    std::string t;
    if (!Junta({"297", "298", "299"}, "comprovantes", t, true)) return;
    for (int i = 1; i <= 20; ++i) {
      const std::string d = txt::Trim(Copia(t, 15 * i - 14, 15));
      if (d.empty() || d == std::string(15, '-')) continue;
      TOrviECFComprovanteNaoFiscal* c = lista.New();
      c->Indice = Z(2, i + 10);
      c->Descricao = DecodificarPaginaDeCodigoECF(d);
    }
  } catch (...) {
    DescartaTabela(TOrviECFTabela::ComprovantesNaoFiscais);
    throw;
  }
}

// departs: counters and totals joined from registers 276-279, one per loaded kind in its order.
void TOrviECFQuattro::LerTotaisComprovanteNaoFiscal() {
  TOrviECFComprovantesNaoFiscais& lista = ComprovantesNaoFiscais();
  std::string t;
  Junta({"276", "277", "278", "279"}, "totaisComprovantes", t, false);
  int k = 0;
  for (const auto& c : lista) {
    const std::string b = Copia(t, 16 * k++ + 1, 16);
    c->Contador = static_cast<int>(Inteiro(Copia(b, 1, 4)));
    c->Total = Cents(Copia(b, 5, 12));
  }
}

// departs: the kind (&, + or -) is checked and goes before the name; the printer picks the slot, read back after.
void TOrviECFQuattro::ProgramaComprovanteNaoFiscal(std::string& descricao, const std::string& tipo,
                                                   const std::string&) {
  std::string t = txt::Trim(tipo);
  if (t.empty()) t = "+";
  if (t != "&" && t != "+" && t != "-")
    throw EOrviECFErro(
        "Os Tipos válidos para Quattro são:\r\n&  Criaçao de um novo Grupo (Titulo)\r\n+  Entrada de Recursos\r\n-  "
        "Saida de Recursos");
  Comanda("ProgramaComprovante", {{"descricao", t + descricao}});
  // As for the forms: the index is the printer's slot.
  CarregaComprovantesNaoFiscais();
}

// ---- coupon ----

// departs: the document picks the command, and a consumer of a document alone is sent with it.
void TOrviECFQuattro::AbreCupom() {
  ZeraUltimaMsgPoucoPapel();
  TOrviECFConsumidor& c = Consumidor();
  const std::string& doc = c.Documento();
  if (doc.empty())
    Imprime("AbreCupom");
  else
    Imprime("AbreCupomConsumidor", {{"documento", doc}});
  fsFechando = false;
  if (!doc.empty() && c.Nome().empty() && c.Endereco().empty()) c.SetEnviado(true);
}

// departs: the printer's limits told first, the unit joined to the text, the text past 23 columns after the rate.
void TOrviECFQuattro::VendeItem(const std::string& codigo, const std::string& descricao, const std::string& aliquotaECF,
                                double qtd, double valorUnitario, double valorDescontoAcrescimo,
                                const std::string& unidade, const std::string& tipoDescontoAcrescimo,
                                const std::string& descontoAcrescimo, int) {
  // departs: the printer's limits are told before anything is sent.
  if (qtd > 9999) throw EOrviECFCMDInvalido("Quantidade deve ser inferior a 9999.");
  if (valorDescontoAcrescimo > 0 && descontoAcrescimo == "A")
    throw EOrviECFCMDInvalido("ECF " + ModeloStr() + " não permite Acréscimo por Item");
  std::string desc = descricao;
  if (!unidade.empty()) desc += " " + R(unidade, 2);
  // departs: the text past the 23 columns goes after the rate in lines of 40, at most four.
  std::string extra;
  if (DescricaoGrande) {
    extra = txt::Trim(txt::Copy(desc, 24, 100000));
    if (!extra.empty()) {
      const std::size_t linhas = std::min<std::size_t>(txt::Length(extra) / 40 + 1, 4);
      extra = R(extra, 40 * linhas);
    }
  }
  // departs: a percentage is of the item's total, rounded or cut to the cent as the printer's flag says.
  const double total = GetArredonda() ? sys::RoundABNT(qtd * valorUnitario, 2)
                                      : std::trunc(sys::SimpleRoundTo(qtd * valorUnitario * 100.0, -9)) / 100.0;
  Comanda("VendeItem", {{"codigo", codigo},
                        {"qtd", qtd},
                        {"valorUnitario", valorUnitario},
                        {"descricao", desc},
                        {"aliquota", aliquotaECF},
                        {"extra", extra}});
  fsFechando = false;
  if (valorDescontoAcrescimo > 0) {
    const double valor =
        tipoDescontoAcrescimo == "%" ? sys::RoundABNT(valorDescontoAcrescimo / 100.0 * total, 2) : valorDescontoAcrescimo;
    Comanda("DescontoItem", {{"valor", valor}});
  }
}

// departs: the sign picks the discount's or the surcharge's command.
void TOrviECFQuattro::SubtotalizaCupom(double descontoAcrescimo, const std::string&) {
  if (descontoAcrescimo < 0)
    Comanda("DescontoSubtotal", {{"valor", std::fabs(descontoAcrescimo)}});
  else if (descontoAcrescimo > 0)
    Comanda("AcrescimoSubtotal", {{"valor", descontoAcrescimo}});
  fsFechando = true;
}

// departs: the wait message shows after 5 s, a time the command table does not hold.
void TOrviECFQuattro::EfetuaPagamento(const std::string& codFormaPagto, double valor, const std::string& observacao,
                                      bool, int) {
  const TOrviECFComando& c = *Protocolo().Comando("Pagamento");
  const TOrviECFValores v = Codifica({{"formaPagamento", codFormaPagto}, {"valor", valor}, {"observacao", observacao}});
  EnviaComando(MontaCorpo(Protocolo(), c, v), c.TimeOut, 5);
  fsFechando = true;
}

// departs: up to eight lines of "0" + 40 columns; the table holds no repeated parameter.
void TOrviECFQuattro::FechaCupom(const std::string& observacao, int) {
  std::string t;
  if (!observacao.empty()) {
    std::vector<std::string> linhas = QuebraLinhas(observacao, 40);
    if (linhas.size() > 8) linhas.resize(8);
    for (const std::string& l : linhas) t += "0" + R(l, 40);
  }
  Imprime("FechaComMensagem", {{"linhas", t}});
  fsFechando = false;
}

// departs: a cancel refused in the payment pays the rest, closes and cancels again.
void TOrviECFQuattro::CancelaCupom(int) {
  const std::string r = Imprime("Cancela");
  if (!r.starts_with(".+") && GetEstado() == E::estPagamento) {
    Comanda("PagaSubtotal", {{"valor", GetSubtotal()}});
    Executa("Fecha");
    Executa("Cancela");
  }
  FechaRelatorio();
}

// departs: the coupon's payment, the closing state left as it was.
void TOrviECFQuattro::EfetuaPagamentoNaoFiscal(const std::string& codFormaPagto, double valor,
                                               const std::string& observacao, bool) {
  const bool f = fsFechando;
  EfetuaPagamento(codFormaPagto, valor, observacao, false, 0);
  fsFechando = f;
}

// ---- reports, readings, the rest ----
// The slots beyond the engine's operations each run their named command.

// departs: the reading comes in parts, each asked for with "++" (LeRelatorioSerial).
void TOrviECFQuattro::LeituraXSerial(std::vector<std::string>& linhas) { LeRelatorioSerial("13|", linhas); }

// departs: the clock is set after the Z, and its refusal does not fail the Z.
void TOrviECFQuattro::ReducaoZ(TDateTime dataHora) {
  Imprime("ReducaoZ");
  if (dataHora != 0) {
    try {
      Executa("AcertaRelogio", {{"dataHora", dataHora}});
    } catch (const std::exception&) {
    }
  }
}

// departs: one command per printed line, through the base's line printing.
void TOrviECFQuattro::LinhaRelatorioGerencial(const std::string& linha, int) {
  ImprimirLinhaALinha(CodificarPaginaDeCodigoECF(linha), "080");
}

// departs: the COO goes as the number in the text given, the printing awaited.
void TOrviECFQuattro::AbreCupomVinculado(const std::string& coo, const std::string& codFormaPagto, const std::string&,
                                         double) {
  Imprime("AbreCupomVinculado",
          {{"coo", static_cast<double>(sys::StrToInt(txt::Trim(coo)))}, {"formaPagamento", codFormaPagto}});
}

// departs: each close only when its register says that report is open.
void TOrviECFQuattro::FechaRelatorio() {
  if (Registrador("5605", "relatorio") == "S") Imprime("FechaRelatorio");
  if (Registrador("5606", "aberto") == "S") Imprime("Fecha");
}

// departs: one digit, 0 meaning the lines between coupons.
void TOrviECFQuattro::PulaLinhas(int numLinhas) {
  const int n = numLinhas == 0 ? LinhasEntreCupons : numLinhas;
  Executa("PulaLinhas", {{"linhas", static_cast<double>(std::min(std::max(n, 0), 9))}});
}

void TOrviECFQuattro::SetArqFormato_ChequeTXT(const std::string& v) {
  fsArqFormato_ChequeTXT = v;
  CarregaModelosCheque();
}

void TOrviECFQuattro::CarregaModelosCheque() {
  fsModelosCheque.clear();
  fsModelosCheque = LeModelosCheque(fsArqFormato_ChequeTXT, "Formato_cheque.txt", ModelosChequeQuattro());
}

const std::vector<std::string>& TOrviECFQuattro::ModelosCheque() {
  if (fsModelosCheque.empty()) CarregaModelosCheque();
  return fsModelosCheque;
}

std::string TOrviECFQuattro::AchaModeloBanco(const std::string& banco) {
  const std::string b = L0(txt::Trim(banco), 3);
  for (const std::string& l : ModelosCheque())
    if (l.substr(0, 3) == b) return txt::OnlyNumbers(l.substr(3));
  return "";
}

// departs: the bank's layout comes from the driver's file or its built-in rows.
void TOrviECFQuattro::ImprimeCheque(const std::string& banco, double valor, const std::string& favorecido,
                                    const std::string& cidade, TDateTime data, const std::string& observacao) {
  ModelosCheque();
  Comanda("ChequeFavorecido", {{"favorecido", favorecido}});
  Comanda("ChequeCidade", {{"cidade", cidade}});
  Comanda("ChequeData", {{"data", data}});
  Comanda("ChequeValor", {{"valor", valor}});
  Comanda("ChequeObservacao1", {{"observacao", observacao}});
  Comanda("ChequeObservacao2", {{"observacao", txt::Copy(observacao, 61, 60)}});
  Comanda("ChequeMoeda");
  Comanda("ChequeMoedas");
  const std::string t = txt::Trim(banco);
  const long long b = SoDigitos(t) ? Inteiro(t) : 1;
  Imprime("ImprimeCheque", {{"banco", static_cast<double>(b)}, {"modelo", AchaModeloBanco(Z(3, b))}});
}

// departs: the printer has no command for it; the operator is told how to free the cheque.
void TOrviECFQuattro::CancelaImpressaoCheque() {
  throw EOrviECFErro("Impressora " + ModeloStr() +
                     " não possui comando para cancelar a impressão de cheques. \r\nPor favor desligue e ligue a "
                     "impressora ou insira um documento.");
}

// departs: the rounding flag kept from the printer is forgotten once changed.
void TOrviECFQuattro::MudaArredondamento(bool arredondar) {
  Executa("Arredondamento", {{"arredondar", std::string(arredondar ? "S" : "N")}});
  fsArredonda = ' ';
}

// departs: the reading comes in parts (LeRelatorioSerial), the command ended by "|".
void TOrviECFQuattro::LeituraMemoriaFiscalSerial(TDateTime dataInicial, TDateTime dataFinal,
                                                 std::vector<std::string>& linhas, bool) {
  LeRelatorioSerial("16" + sys::FormatDateTime("ddmmyy", dataInicial) + sys::FormatDateTime("ddmmyy", dataFinal) + "|",
                    linhas);
}

// departs: the reading comes in parts (LeRelatorioSerial), the reductions as their absolute values in four digits, then "|".
void TOrviECFQuattro::LeituraMemoriaFiscalSerial(int reducaoInicial, int reducaoFinal,
                                                 std::vector<std::string>& linhas, bool) {
  LeRelatorioSerial("15" + Z(4, reducaoInicial) + Z(4, reducaoFinal) + "|", linhas);
}

}  // namespace devices::ecf
