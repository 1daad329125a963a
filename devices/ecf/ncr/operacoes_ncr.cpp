// The NCR driver's operations: each one or more numbered commands whose answer fields are
// read by position.
#include <platform/sys/currency.h>
#include "devices/ecf/util/pausa.h"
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

// departs: date and time come in two fields, and the same answer carries the summer-time flag kept for GetHorarioVerao.
TDateTime TOrviECFNCR::GetDataHora() {
  Executa("DataHora");
  const std::string d = Campo(0), h = Campo(1);
  fsHorarioVerao = Campo(2);
  TDateTime r = Data(d);
  if (h.size() >= 6 && SoDigitos(h.substr(0, 6)))
    r += (std::stoi(h.substr(0, 2)) * 3600 + std::stoi(h.substr(2, 2)) * 60 + std::stoi(h.substr(4, 2))) / 86400.0;
  return r;
}

// departs: one answer holds store, CNPJ and IE; the three readers share a single read per activation.
std::string TOrviECFNCR::GetNumLoja() {
  if (fsNumLoja.empty()) {
    Executa("Loja");
    fsNumLoja = Campo(0);
    fsCNPJ = Campo(1);
    fsIE = Campo(2);
  }
  return fsNumLoja;
}

// departs: the version is three fields joined by points.
std::string TOrviECFNCR::GetNumVersao() {
  Executa("Versao");
  return Campo(0) + "." + Campo(1) + "." + Campo(2);
}

// departs: the CNPJ is the 2nd field of command 3's answer, read once with the store and the IE and kept.
std::string TOrviECFNCR::GetCNPJ() {
  if (fsCNPJ.empty()) GetNumLoja();
  return fsCNPJ;
}

// departs: the IE is the 3rd field of command 3's answer, kept from GetNumLoja's single read.
std::string TOrviECFNCR::GetIE() {
  if (fsIE.empty()) GetNumLoja();
  return fsIE;
}

// departs: the state is a decision over up to three answers and the clock.
TOrviECFEstado TOrviECFNCR::GetEstado() {
  if (!Ativo()) {
    estado_ = E::estNaoInicializada;
    return estado_;
  }
  E e = E::estDesconhecido;
  Executa("Dia");
  const std::string dia = Campo(0), data = Campo(1);
  if (dia == "9") e = E::estRequerZ;
  if (e == E::estDesconhecido && dia == "1" && data == "000000") {
    Executa("UltimaReducao");
    const std::string ultimo = Campo(1);
    // The day may be worked until 02:00 of the day after its movement date.
    const TDateTime limite = ultimo == "000000" ? 0 : Data(ultimo) + 1 + 2.0 / 24.0;
    e = GetDataHora() > limite ? E::estRequerX : E::estBloqueada;
  }
  if (e == E::estDesconhecido) {
    Executa("Documento");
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

// departs: the flag kept from the last clock answer; the clock is read only when none is kept.
bool TOrviECFNCR::GetHorarioVerao() {
  if (fsHorarioVerao.empty()) GetDataHora();
  return fsHorarioVerao == "1";
}

// ---- tables ----

// departs: a table is walked with its count, a restart and the next index before each record.
void TOrviECFNCR::PercorreTabela(const std::string& contagem, const std::string& inicio, const std::string& proximo,
                                 const std::function<void(const std::string& indice)>& registro) {
  Executa(contagem);
  const int n = Inteiro(Campo(0));
  Executa(inicio);
  for (int i = 0; i < n; ++i) {
    Executa(proximo);
    const std::string indice = Campo(0);  // a copy: the record's command replaces the answer
    registro(indice);
  }
}

// departs: the rates are read by index, each with its total asked for by its value.
void TOrviECFNCR::CarregaAliquotas() {
  TOrviECFClass::CarregaAliquotas();
  TOrviECFAliquotas& lista = Aliquotas();
  Executa("NumAliquotas");
  const int n = Inteiro(Campo(0));
  for (int i = 1; i <= n; ++i) {
    const std::string indice = (i < 10 ? "0" : "") + std::to_string(i);
    Executa("Aliquota", {{"indice", indice}});
    const double aliquota = sys::RoundABNT(Numero(Campo(0)) / 100.0, 2);
    Executa("TotalAliquota", {{"aliquota", aliquota}});
    auto a = std::make_unique<TOrviECFAliquota>();
    a->Indice = indice;
    a->SetTipo('T');
    a->Aliquota = aliquota;
    a->Total = Numero(Campo(1));
    lista.Add(std::move(a));
  }
}

// departs: the printer picks the rate's index, so the rates are read again after programming.
void TOrviECFNCR::ProgramaAliquota(double aliquota, char tipo, const std::string&) {
  Executa("ProgramaAliquota", {{"tipo", tipo == 'T' || tipo == 't' ? "1" : "0"}, {"aliquota", aliquota}});
  CarregaAliquotas();
}

// departs: walked by count, restart and next index, then a record command per index.
void TOrviECFNCR::CarregaFormasPagamento() {
  try {
    TOrviECFClass::CarregaFormasPagamento();
    TOrviECFFormasPagamento& lista = FormasPagamento();
    PercorreTabela("NumFormasPagamento", "InicioFormasPagamento", "ProximaFormaPagamento", [&](const std::string& indice) {
      Executa("FormaPagamento", {{"indice", indice}});
      TOrviECFFormaPagamento* f = lista.New();
      f->Indice = indice;
      f->PermiteVinculado = Campo(0) == "1";
      f->Descricao = DecodificarPaginaDeCodigoECF(Campo(1));
    });
  } catch (...) {
    DescartaTabela(TOrviECFTabela::FormasPagamento);
    throw;
  }
}

// departs: one total command per loaded method, its index the parameter.
void TOrviECFNCR::LerTotaisFormaPagamento() {
  std::vector<TOrviECFFormaPagamento*> v;
  for (const auto& p : FormasPagamento()) v.push_back(p.get());
  for (TOrviECFFormaPagamento* f : v) {
    Executa("TotalFormaPagamento", {{"indice", f->Indice}});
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

// departs: a free place is searched among the indices read, and the loaded table follows the printer.
void TOrviECFNCR::ProgramaFormaPagamento(std::string& descricao, bool permiteVinculado, const std::string& posicao) {
  int pos = Inteiro(posicao);
  if (pos < 1 || pos > 20) pos = PosicaoLivre(FormasPagamento(), 2, 20);
  if (pos == 0) throw EOrviECFErro("Não há espaço para programar novas Formas de Pagamento");
  const std::string desc = FormataParametro("descricao", Protocolo().Formatos.at("FormaPagamento"), descricao);
  Executa("ProgramaFormaPagamento",
               {{"posicao", static_cast<double>(pos)}, {"vinculado", permiteVinculado ? "1" : "0"}, {"descricao", desc}});
  if (TabelaCarregada(TOrviECFTabela::FormasPagamento)) {
    TOrviECFFormaPagamento* f = FormasPagamento().New();
    f->Indice = std::to_string(pos);
    f->Descricao = desc;
    f->PermiteVinculado = permiteVinculado;
  }
}

// departs: walked as the payment methods, by count, restart and next index.
void TOrviECFNCR::CarregaComprovantesNaoFiscais() {
  try {
    TOrviECFClass::CarregaComprovantesNaoFiscais();
    TOrviECFComprovantesNaoFiscais& lista = ComprovantesNaoFiscais();
    PercorreTabela("NumComprovantes", "InicioComprovantes", "ProximoComprovante", [&](const std::string& indice) {
      Executa("Comprovante", {{"indice", indice}});
      TOrviECFComprovanteNaoFiscal* c = lista.New();
      c->Indice = indice;
      c->Descricao = DecodificarPaginaDeCodigoECF(Campo(0));
    });
  } catch (...) {
    DescartaTabela(TOrviECFTabela::ComprovantesNaoFiscais);
    throw;
  }
}

// departs: one total command per loaded receipt kind, its counter and total in two fields.
void TOrviECFNCR::LerTotaisComprovanteNaoFiscal() {
  std::vector<TOrviECFComprovanteNaoFiscal*> v;
  for (const auto& p : ComprovantesNaoFiscais()) v.push_back(p.get());
  for (TOrviECFComprovanteNaoFiscal* c : v) {
    Executa("TotalComprovante", {{"indice", c->Indice}});
    c->Contador = Inteiro(Campo(0));
    c->Total = Valor(1);
  }
}

// departs: a free place is searched among the indices read, then the table read again.
void TOrviECFNCR::ProgramaComprovanteNaoFiscal(std::string& descricao, const std::string&, const std::string&) {
  const int pos = PosicaoLivre(ComprovantesNaoFiscais(), 1, 20);
  if (pos == 0) throw EOrviECFErro("Não há espaço para programar novos Comprovantes não Fiscais");
  Executa("ProgramaComprovante", {{"posicao", static_cast<double>(pos)}, {"descricao", descricao}});
  CarregaComprovantesNaoFiscais();
}

// ---- coupon ----

// departs: the rate is sent as its type and value from the loaded table, and the total the driver computes goes along.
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
  Executa("VendeItem", {{"codigo", codigo}, {"descricao", descricao}, {"qtd", qtd}, {"unidade", unidade},
                             {"valorUnitario", valorUnitario}, {"total", total}, {"tipo", tipo}, {"taxa", taxa}});
  if (valorDescontoAcrescimo > 0) {
    double valor = valorDescontoAcrescimo;
    if (tipoDescontoAcrescimo == "%") valor = sys::RoundABNT(valorDescontoAcrescimo / 100.0 * total, 2);
    Executa(descontoAcrescimo == "D" ? "DescontoItem" : "AcrescimoItem", {{"valor", valor}});
  }
}

// departs: the sign of the amount chooses between the discount and the surcharge command.
void TOrviECFNCR::SubtotalizaCupom(double descontoAcrescimo, const std::string&) {
  if (descontoAcrescimo != 0)
    Executa(descontoAcrescimo < 0 ? "DescontoSubtotal" : "AcrescimoSubtotal", {{"valor", std::fabs(descontoAcrescimo)}});
  Executa("Subtotaliza");
}

// departs: this frame puts every parameter in the code page, and the engine's payment hands the
// observation over already encoded.
void TOrviECFNCR::EfetuaPagamento(const std::string& codFormaPagto, double valor, const std::string& observacao, bool,
                                  int) {
  Executa("Pagamento", {{"formaPagamento", codFormaPagto}, {"valor", valor}, {"observacao", observacao}});
}

// departs: the consumer and a one- or two-line observation each go as a command before the closing.
void TOrviECFNCR::FechaCupom(const std::string& observacao, int) {
  TOrviECFConsumidor& c = Consumidor();
  if (c.Atribuido() && !c.Enviado())
    Executa("Consumidor", {{"documento", c.Documento()}, {"nome", c.Nome()}, {"endereco", c.Endereco()},
                                {"endereco2", txt::Copy(c.Endereco(), 41, 39)}});
  if (!txt::Trim(observacao).empty()) {
    const std::vector<std::string> linhas = QuebraLinhas(observacao, 42);
    if (linhas.size() < 2)
      Executa("Observacao", {{"linha1", linhas.empty() ? std::string() : linhas[0]}});
    else
      Executa("Observacao2", {{"linha1", linhas[0]}, {"linha2", linhas[1]}});
  }
  Executa("FechaCupom");
}

// departs: the payments of the document are searched one by one for the method or the linked receipt.
std::string TOrviECFNCR::BuscaSequenciaPagamento(const std::string& codFormaPagto) {
  Executa("NumPagamentos");
  const int n = Inteiro(Campo(codFormaPagto.empty() ? 0 : 2));
  for (int i = 1; i <= n; ++i) {
    Executa("PagamentoDoDocumento", {{"sequencia", static_cast<double>(i)}});
    if (codFormaPagto.empty() ? Campo(2) == "2" : Campo(3) == codFormaPagto) return Campo(0);
  }
  return "";
}

// departs: a linked receipt issued is reversed and closed before the document is cancelled.
void TOrviECFNCR::CancelaCupom(int) {
  Executa("DocumentoAberto");
  if (Campo(0) == "0") throw EOrviECFErro("Não existe documento para ser cancelado.");
  const std::string seq = BuscaSequenciaPagamento("");
  if (!seq.empty()) {
    Executa("EstornaVinculado", {{"sequencia", seq}});
    Executa("FechaCupom");
  }
  Executa("CancelaCupom");
}

// departs: the consumer is kept for the closing; the printer takes it there.
void TOrviECFNCR::AbreNaoFiscal(const std::string& cpfCnpj, const std::string&, const std::string&) {
  if (!txt::Trim(cpfCnpj).empty()) Consumidor().AtribuiConsumidor(cpfCnpj, "", "");
  Executa("AbreNaoFiscal");
}

// departs: a refused subtotal or payment does not stop the receipt (the closing decides), with or without a component.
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

// departs: with no day open the X reading is the command that opens it.
void TOrviECFNCR::LeituraX() {
  Executa(estado_ == E::estRequerX ? "LeituraXAbreDia" : "LeituraX", {}, TempoInicioMsg + 2);
}

// departs: the printer may take the wait message's delay plus 2 s, a time set at run time.
void TOrviECFNCR::ReducaoZ(TDateTime) { Executa("ReducaoZ", {}, TempoInicioMsg + 2); }

// departs: the linked receipt names the payment's sequence, searched first.
void TOrviECFNCR::AbreCupomVinculado(const std::string&, const std::string& codFormaPagto, const std::string&,
                                     double) {
  const std::string seq = BuscaSequenciaPagamento(codFormaPagto);
  if (seq.empty()) throw EOrviECFErro("Não registrado nenhum pagamento para comprovante vinculado.");
  Executa("AbreVinculado", {{"sequencia", seq}});
}

// departs: a report already closed (012/015, at rest) is no error.
void TOrviECFNCR::FechaRelatorio() {
  try {
    FechaCupom("", 0);
  } catch (const EOrviECFErro& e) {
    if (!Contem012015(e)) throw;
  }
}

// departs: without the cheque option the activation read, nothing is sent.
void TOrviECFNCR::ImprimeCheque(const std::string&, double valor, const std::string& favorecido,
                                const std::string& cidade, TDateTime, const std::string& observacao) {
  if (!fsImprimeCheque) return;
  Executa("Cheque", {{"valor", valor}, {"favorecido", favorecido}, {"cidade", cidade}, {"observacao", observacao}});
}

// departs: the answer has no fixed widths; its whole data block is the one field.
std::string TOrviECFNCR::LeituraCMC7() {
  if (!fsLeituraCMC7) return "";
  Executa("LeituraCMC7", {{"complemento", ""}});
  // The answer's layout is not in the width table: its whole data block is the one field.
  const std::string& r = fsNCRResposta.Resposta();
  if (r.size() < 6) throw EOrviECFErro("Resposta da Impressora " + ModeloStr() + " à leitura do CMC7 sem dados");
  const std::size_t l = static_cast<unsigned char>(r[3]) + 256u * static_cast<unsigned char>(r[4]);
  return r.substr(5, std::min(l, r.size() - 6));
}

// departs: the summer-time flag comes with the clock's answer (GetDataHora) and is kept; a change forgets it.
void TOrviECFNCR::MudaHorarioVerao(bool entrando) {
  TOrviECFProtocoloClass::MudaHorarioVerao(entrando);
  fsHorarioVerao.clear();
}

// departs: a document left open after the base's mending is cancelled with a command of its own.
void TOrviECFNCR::CorrigeEstadoErro(bool reducao) {
  TOrviECFClass::CorrigeEstadoErro(reducao);
  if (GetEstado() != E::estLivre) {
    try {
      Executa("CancelaDocumento");
    } catch (const std::exception&) {
    }
    Pausa(500);
  }
}

}  // namespace devices::ecf
