// The virtual ECF's operations on its memory: state machine, coupon,
// non-fiscal receipts, reports, readings, tables and readers. Every check
// raises before anything changes; the steps after it run protected.
#include <cmath>

#include <platform/sys/datetime.h>
#include <platform/sys/format.h>
#include <platform/util/text.h>

#include "devices/ecf/emulated/ecfvirtual.h"

namespace devices::ecf {

namespace sys = platform::sys;
namespace util = platform::util;
using sys::Currency;

namespace {

std::string Zeros(int n, int digitos) {
  std::string s = std::to_string(n);
  return s.size() >= static_cast<std::size_t>(digitos) ? s : std::string(digitos - s.size(), '0') + s;
}
double Round2(double v) { return sys::RoundABNT(v, 2); }
double Piso(double v) { return v < 0 ? 0 : v; }
std::string Item3(int n) { return Zeros(n, 3); }
bool Eh(TOrviECFEstado e, std::initializer_list<TOrviECFEstado> lista) {
  for (TOrviECFEstado x : lista)
    if (e == x) return true;
  return false;
}
std::string CRLF(const std::string& s) {
  std::string r;
  for (std::size_t i = 0; i < s.size(); ++i) {
    if (s[i] == '\n' && (i == 0 || s[i - 1] != '\r')) r += '\r';
    r += s[i];
  }
  return r;
}

}  // namespace

template <class F>
void TOrviECFVirtualClass::Protegido(F&& passos) {
  try {
    passos();
  } catch (...) {
    // The first error is the one the caller must see.
    try {
      LeArqINI();
    } catch (...) {
    }
    throw;
  }
}

std::string TOrviECFVirtualClass::Log(const std::string& nome) {
  GravaLog(ComandoLOG.empty() ? nome : ComandoLOG);
  return nome;
}

char TOrviECFVirtualClass::TipoDaAliquota(int aliqPos) {
  if (aliqPos < 0 || aliqPos >= Aliquotas().Count()) return 'T';
  return Aliquotas()[aliqPos]->Tipo() == 'S' ? 'S' : 'T';
}

void TOrviECFVirtualClass::SetEstadoECFVirtual(TOrviECFEstado novoEstado) {
  GravaLog(std::string("SetEstadoECFVirtual: ") + NomeEstado(novoEstado));
  TOrviECFEstado pedido = novoEstado;
  if (QuandoMudarEstado) QuandoMudarEstado(estado_, novoEstado);
  if (novoEstado != pedido) GravaLog(std::string("         Modificado: ") + NomeEstado(novoEstado));
  estado_ = novoEstado;
}

void TOrviECFVirtualClass::EnviaConsumidor() { Consumidor().SetEnviado(true); }

void TOrviECFVirtualClass::AbreDia() {
  GravaLog("AbreDia");
  dia_ = sys::Now();
  cooInicial_ = numCOO_;
}

void TOrviECFVirtualClass::AbreDocumento() {
  GravaLog("AbreDocumento");
  if (sys::Now() < dia_)
    throw EOrviECFErro("Erro ! A Data: " + sys::DateToStr(dia_, Formato) + "\u201a maior do que a Data atual: " +
                       sys::DateToStr(sys::Date(), Formato));
  Protegido([&] {
    ++numCOO_;
    cooFinal_ = numCOO_;
    AbreDocumentoVirtual();
    GravaArqINI();
  });
}

TOrviECFEstado TOrviECFVirtualClass::GetEstado() {
  if (!Ativo()) return TOrviECFEstado::estNaoInicializada;
  TOrviECFEstado lido = estado_;
  if (estado_ >= TOrviECFEstado::estLivre && sys::Date() > sys::DateOf(dia_)) {
    if (estado_ == TOrviECFEstado::estLivre)
      SetEstadoECFVirtual(TOrviECFEstado::estRequerZ);
    else if (estado_ == TOrviECFEstado::estBloqueada)
      SetEstadoECFVirtual(TOrviECFEstado::estRequerX);
  }
  if (Eh(estado_, {TOrviECFEstado::estNaoInicializada, TOrviECFEstado::estDesconhecido}))
    estado_ = TOrviECFEstado::estLivre;
  GetEstadoVirtual();
  if (estado_ != lido) GravaArqINI();
  GravaLog(std::string("GetEstado ") + NomeEstado(estado_));
  return estado_;
}

// ---- readers -------------------------------------------------------------------

namespace {
template <class T>
T Lido(TOrviECFClass& ecf, const std::string& rotulo, T valor, const std::string& texto) {
  ecf.GravaLog(rotulo + texto);
  return valor;
}
}  // namespace

#define LE_TEXTO(nome, rotulo, expr)                   \
  std::string TOrviECFVirtualClass::nome() {           \
    std::string v = (expr);                            \
    return Lido(*this, rotulo, v, v);                  \
  }
#define LE_VALOR(nome, rotulo, expr)                             \
  double TOrviECFVirtualClass::nome() {                          \
    double v = Round2(expr);                                     \
    return Lido(*this, rotulo, v, sys::FloatToStr(v, Formato));  \
  }

TDateTime TOrviECFVirtualClass::GetDataHora() {
  TDateTime d = sys::Now();
  return Lido(*this, "GetDataHora: ", d, sys::DateTimeToStr(d, Formato));
}
TDateTime TOrviECFVirtualClass::GetDataHoraSB() {
  TDateTime d = sys::EncodeDateTime(2013, 12, 30, 11, 12, 0);
  return Lido(*this, "GetDataHoraSB: ", d, sys::DateTimeToStr(d, Formato));
}
TDateTime TOrviECFVirtualClass::GetDataMovimento() {
  return Lido(*this, "GetDataMovimento: ", dia_, sys::DateTimeToStr(dia_, Formato));
}
LE_TEXTO(GetNumCupom, "GetNumCupom: ", Zeros(numCOO_, 6))
LE_TEXTO(GetNumECF, "GetNumECF: ", Zeros(NumECF(), 3))
LE_TEXTO(GetNumCRO, "GetNumCRO: ", Zeros(NumCRO(), 3))
LE_TEXTO(GetNumCCF, "GetNumCCF: ", Zeros(numCCF_, 6))
LE_TEXTO(GetNumGNF, "GetNumGNF: ", Zeros(numGNF_, 6))
LE_TEXTO(GetNumGRG, "GetNumGRG: ", Zeros(numGRG_, 6))
LE_TEXTO(GetNumCDC, "GetNumCDC: ", Zeros(numCDC_, 6))
LE_TEXTO(GetNumCRZ, "GetNumCRZ: ", Zeros(reducoesZ_, 6))
LE_TEXTO(GetNumCFC, "GetNumCFC: ", Zeros(cuponsCancelados_ + cuponsCanceladosEmAberto_, 6))
LE_TEXTO(GetNumGNFC, "GetNumGNFC: ", Zeros(cnfCancelados_, 6))
LE_TEXTO(GetNumCOOInicial, "GetNumCOOInicial: ", Zeros(cooInicial_, 6))
LE_TEXTO(GetNumSerie, "GetNumSerie: ", NumSerie())
LE_TEXTO(GetCNPJ, "GetCNPJ: ", CNPJ)
LE_TEXTO(GetIE, "GetIE: ", IE)
LE_TEXTO(GetIM, "GetIM: ", IM)
LE_TEXTO(GetPAF, "GetPAF: ", paf_)
LE_TEXTO(GetNumVersao, "GetNumVersao: ", "0.9.0a")
LE_TEXTO(GetNumReducoesZRestantes, "GetNumReducoesZRestantes: ", "9999")
LE_TEXTO(GetUsuarioAtual, "GetUsuarioAtual: ", "0001")
LE_TEXTO(GetSubModeloECF, "GetSubModeloECF: ", "Virtual")
LE_VALOR(GetSubtotal, "GetSubTotal: ", Cupom().SubTotal().ToDouble())
LE_VALOR(GetTotalPago, "GetTotalPago: ", Cupom().TotalPago.ToDouble())
LE_VALOR(GetGrandeTotal, "GetGrandeTotal: ", grandeTotal_)
LE_VALOR(GetVendaBruta, "GetVendaBruta: ", vendaBruta_)
LE_VALOR(GetTotalDescontos, "GetTotalDescontos: ", totalDescontosICMS_)
LE_VALOR(GetTotalAcrescimos, "GetTotalAcrescimos: ", totalAcrescimosICMS_)
LE_VALOR(GetTotalDescontosISSQN, "GetTotalDescontosISSQN: ", totalDescontosISSQN_)
LE_VALOR(GetTotalAcrescimosISSQN, "GetTotalAcrescimosISSQN: ", totalAcrescimosISSQN_)
LE_VALOR(GetTotalCancelamentos, "GetTotalCancelamentos: ", cuponsCanceladosTotalICMS_)
LE_VALOR(GetTotalCancelamentosISSQN, "GetTotalCancelamentosISSQN: ", cuponsCanceladosTotalISSQN_)
LE_VALOR(GetTotalCancelamentosEmAberto, "GetTotalCancelamentosEmAberto: ", cuponsCanceladosEmAbertoTotalICMS_)
LE_VALOR(GetTotalCancelamentosEmAbertoISSQN, "GetTotalCancelamentosEmAbertoISSQN: ",
         cuponsCanceladosEmAbertoTotalISSQN_)
LE_VALOR(GetTotalCancelamentosOPNF, "GetTotalCancelamentosOPNF: ", cnfCanceladosTotal_)
#define LE_ALIQ(nome, rotulo, pos) \
  LE_VALOR(nome, rotulo, Aliquotas().Count() > (pos) ? Aliquotas()[pos]->Total : 0.0)
LE_ALIQ(GetTotalSubstituicaoTributaria, "GetTotalSubstituicaoTributaria: ", 0)
LE_ALIQ(GetTotalIsencao, "GetTotalIsencao: ", 1)
LE_ALIQ(GetTotalNaoTributado, "GetTotalNaoTributado: ", 2)
LE_ALIQ(GetTotalSubstituicaoTributariaISSQN, "GetTotalSubstituicaoTributariaISSQN: ", 3)
LE_ALIQ(GetTotalIsencaoISSQN, "GetTotalIsencaoISSQN: ", 4)
LE_ALIQ(GetTotalNaoTributadoISSQN, "GetTotalNaoTributadoISSQN: ", 5)
#undef LE_ALIQ
#undef LE_VALOR
#undef LE_TEXTO

int TOrviECFVirtualClass::GetNumUltItem() {
  int n = Cupom().Itens.Count();
  return Lido(*this, "GetNumUltimoItem: ", n, std::to_string(n));
}
bool TOrviECFVirtualClass::GetHorarioVerao() { return Lido(*this, "GetHorarioVerao: ", verao_, verao_ ? "-1" : "0"); }
bool TOrviECFVirtualClass::GetArredonda() {
  return Lido(*this, "GetArredonda: ", ArredondaItemMFD, ArredondaItemMFD ? "-1" : "0");
}

// ---- tables ----------------------------------------------------------------------

void TOrviECFVirtualClass::CarregaAliquotas() {
  GravaLog("CarregaAliquotas");
  LeArqINI();
}
void TOrviECFVirtualClass::LerTotaisAliquota() {
  GravaLog("LerTotaisAliquota");
  CarregaAliquotas();
}
void TOrviECFVirtualClass::CarregaFormasPagamento() {
  GravaLog("CarregaFormasPagamento");
  LeArqINI();
}
void TOrviECFVirtualClass::LerTotaisFormaPagamento() {
  GravaLog("LerTotaisFormaPagamento");
  CarregaFormasPagamento();
}
void TOrviECFVirtualClass::CarregaRelatoriosGerenciais() {
  GravaLog("CarregaRelatoriosGerenciais");
  LeArqINI();
}
void TOrviECFVirtualClass::LerTotaisRelatoriosGerenciais() {
  GravaLog("LerTotaisRelatoriosGerenciais");
  CarregaRelatoriosGerenciais();
}
void TOrviECFVirtualClass::CarregaComprovantesNaoFiscais() {
  GravaLog("CarregaComprovantesNaoFiscais");
  LeArqINI();
}
void TOrviECFVirtualClass::LerTotaisComprovanteNaoFiscal() {
  GravaLog("LerTotaisComprovanteNaoFiscal");
  CarregaComprovantesNaoFiscais();
}

TOrviECFAliquota* TOrviECFVirtualClass::AchaICMSAliquota(std::string& aliquotaICMS) {
  GravaLog("AchaICMSAliquota: " + aliquotaICMS);
  return TOrviECFClass::AchaICMSAliquota(aliquotaICMS);
}

void TOrviECFVirtualClass::ProgramaAliquota(double aliquota, char tipo, const std::string&) {
  Log("ProgramaAliquota");
  if (tipo >= 'a' && tipo <= 'z') tipo = static_cast<char>(tipo - 'a' + 'A');
  for (const auto& a : Aliquotas())
    if (std::fabs(a->Aliquota - aliquota) < 0.000001 && a->Tipo() == tipo) return;
  Protegido([&] {
    auto a = std::make_unique<TOrviECFAliquota>();
    a->Indice = Zeros(Aliquotas().Count() + 1, 2);
    a->Aliquota = aliquota;
    a->SetTipo(tipo);
    Aliquotas().Add(std::move(a));
    GravaArqINI();
  });
}

namespace {
template <class L>
bool TemDescricao(const L& lista, const std::string& descricao) {
  for (const auto& r : lista)
    if (util::UpperCase(util::Trim(r->Descricao)) == util::UpperCase(descricao)) return true;
  return false;
}
}  // namespace

void TOrviECFVirtualClass::ProgramaFormaPagamento(std::string& descricao, bool permiteVinculado, const std::string&) {
  Log("ProgramaFormaPagamento");
  descricao = util::Copy(util::Trim(descricao), 1, 20);
  if (TemDescricao(FormasPagamento(), descricao)) return;
  Protegido([&] {
    TOrviECFFormaPagamento* f = FormasPagamento().New();
    f->Indice = Zeros(FormasPagamento().Count() - 1, 2);
    f->Descricao = descricao;
    f->PermiteVinculado = permiteVinculado;
    GravaArqINI();
  });
}

void TOrviECFVirtualClass::ProgramaRelatorioGerencial(std::string& descricao, const std::string&) {
  Log("ProgramaRelatorioGerencial");
  descricao = util::Copy(util::Trim(descricao), 1, 20);
  if (TemDescricao(RelatoriosGerenciais(), descricao)) return;
  Protegido([&] {
    TOrviECFRelatorioGerencial* r = RelatoriosGerenciais().New();
    r->Indice = Zeros(RelatoriosGerenciais().Count(), 2);
    r->Descricao = descricao;
    GravaArqINI();
  });
}

void TOrviECFVirtualClass::ProgramaComprovanteNaoFiscal(std::string& descricao, const std::string& tipo,
                                                        const std::string&) {
  Log("ProgramaComprovanteNaoFiscal");
  descricao = util::Copy(util::Trim(descricao), 1, 20);
  std::string t = util::UpperCase(tipo);
  if (t.empty()) t = "V";
  if (TemDescricao(ComprovantesNaoFiscais(), descricao)) return;
  Protegido([&] {
    TOrviECFComprovanteNaoFiscal* c = ComprovantesNaoFiscais().New();
    c->Indice = Zeros(ComprovantesNaoFiscais().Count(), 2);
    c->Descricao = descricao;
    c->PermiteVinculado = t == "V";
    GravaArqINI();
  });
}

// ---- coupon ------------------------------------------------------------------------

void TOrviECFVirtualClass::AbreCupom() {
  Log("AbreCupom");
  TestaPodeAbrirCupom();
  Protegido([&] {
    Cupom().Clear();
    SetEstadoECFVirtual(TOrviECFEstado::estVenda);
    ++numCCF_;
    EnviaConsumidor();
    AbreDocumento();
  });
}

void TOrviECFVirtualClass::VendeItem(const std::string& codigo, const std::string& descricao,
                                     const std::string& aliquotaECF, double qtd, double valorUnitario,
                                     double valorDescontoAcrescimo, const std::string& unidade,
                                     const std::string& tipoDescontoAcrescimo, const std::string& descontoAcrescimo,
                                     int codDepartamento) {
  Log("VendeItem");
  if (estado_ != TOrviECFEstado::estVenda) throw EOrviECFErro("O Estado nao é \"VENDA\" Cupom não Aberto");
  if (qtd <= 0 || valorUnitario <= 0 || descricao.empty() || codigo.empty())
    throw EOrviECFErro("Erro. Parâmetros inválidos.");
  TOrviECFAliquota* aliq = AchaICMSIndice(aliquotaECF);
  if (!aliq) throw EOrviECFErro("Aliquota " + aliquotaECF + " Inválida");
  Protegido([&] {
    TOrviECFVirtualClassItemCupom* item =
        Cupom().VendeItem(codigo, descricao, qtd, valorUnitario, unidade, codDepartamento, *aliq);
    grandeTotal_ += item->TotalBruto();
    vendaBruta_ += item->TotalBruto();
    aliq->Total += item->TotalLiquido();
    VendeItemVirtual(*item);
    if (valorDescontoAcrescimo <= 0)
      GravaArqINI();
    else
      DescontoAcrescimoItemAnterior(valorDescontoAcrescimo, descontoAcrescimo, tipoDescontoAcrescimo, 0);
  });
}

void TOrviECFVirtualClass::VerificaNumItem(int& numItem) const {
  if (cupom_->Itens.empty()) throw EOrviECFErro("Nenhum Item foi vendido ainda");
  cupom_->VerificaFaixaItem(numItem);
}

void TOrviECFVirtualClass::DescontoAcrescimoItemAnterior(double valorDescontoAcrescimo,
                                                         const std::string& descontoAcrescimo,
                                                         const std::string& tipoDescontoAcrescimo, int numItem) {
  Log("DescontoAcrescimoItemAnterior");
  if (estado_ != TOrviECFEstado::estVenda) throw EOrviECFErro("O Estado nao é \"VENDA\"");
  if (numItem == 0) numItem = Cupom().Itens.Count();
  VerificaNumItem(numItem);
  TOrviECFVirtualClassItemCupom& item = *Cupom().Itens[numItem - 1];
  if (item.DescAcres > 0) throw EOrviECFErro("Item (" + Item3(numItem) + ") já recebeu Acréscimo.");
  if (item.DescAcres < 0) throw EOrviECFErro("Item (" + Item3(numItem) + ") já recebeu Desconto.");
  bool desconto = descontoAcrescimo == "D";
  std::string tipoDesc = desconto ? "DESCONTO" : "ACRESCIMO";
  double valor, percentual;
  if (tipoDescontoAcrescimo == "%") {
    percentual = valorDescontoAcrescimo;
    valor = RoundECF(valorDescontoAcrescimo / 100 * item.TotalBruto());
  } else {
    valor = RoundECF(valorDescontoAcrescimo);
    percentual = Round2(valorDescontoAcrescimo / item.TotalBruto() * 100);
  }
  if (percentual >= 100) throw EOrviECFErro(tipoDesc + " maior do que 99,99%");
  if (desconto) valor = -valor;
  if (tipoDescontoAcrescimo != "%") percentual = 0;
  Protegido([&] {
    Cupom().DescAcresItem(item, valor);
    char tipo = TipoDaAliquota(item.AliqPos);
    if (valor >= 0) {
      Acrescimos(tipo) += valor;
      grandeTotal_ += valor;
      vendaBruta_ += valor;
    } else {
      Descontos(tipo) = Piso(Descontos(tipo) - valor);
    }
    TOrviECFAliquota& aliq = *Aliquotas()[item.AliqPos];
    aliq.Total = std::max(aliq.Total + valor, 0.0);
    DescontoAcrescimoItemAnteriorVirtual(item, percentual);
    GravaArqINI();
  });
}

void TOrviECFVirtualClass::CancelaDescontoAcrescimoItem(int numItem, const std::string& tipoAcrescimoDesconto) {
  Log("CancelaDescontoAcrescimoItem");
  if (estado_ != TOrviECFEstado::estVenda) throw EOrviECFErro("O Estado nao é \"VENDA\"");
  if (numItem == 0) numItem = Cupom().Itens.Count();
  VerificaNumItem(numItem);
  TOrviECFVirtualClassItemCupom& item = *Cupom().Itens[numItem - 1];
  if (item.DescAcres == 0) throw EOrviECFErro("Item (" + Item3(numItem) + ") não possui Desconto ou Acréscimo.");
  Protegido([&] {
    double valor = item.DescAcres;
    Cupom().CancelaDescAcresItem(item);
    char tipo = TipoDaAliquota(item.AliqPos);
    if (valor < 0) {
      Descontos(tipo) = Piso(Descontos(tipo) + valor);
    } else {
      Acrescimos(tipo) -= valor;
      grandeTotal_ -= valor;
      vendaBruta_ -= valor;
    }
    TOrviECFAliquota& aliq = *Aliquotas()[item.AliqPos];
    aliq.Total = std::max(aliq.Total - valor, 0.0);
    CancelaDescontoAcrescimoItemVirtual(item, tipoAcrescimoDesconto);
    GravaArqINI();
  });
}

void TOrviECFVirtualClass::CancelaItemVendido(int numItem) {
  Log("CancelaItemVendido");
  if (estado_ != TOrviECFEstado::estVenda) throw EOrviECFErro("O Estado nao é \"VENDA\"");
  VerificaNumItem(numItem);
  TOrviECFVirtualClassItemCupom& item = *Cupom().Itens[numItem - 1];
  if (item.Qtd == 0) throw EOrviECFErro("Item (" + Item3(numItem) + ") já foi cancelado.");
  Protegido([&] {
    CancelaItemVendidoVirtual(numItem);
    double descAcres = item.DescAcres;
    double liquido = item.TotalLiquido();
    double cancelado = descAcres > 0 ? liquido : item.TotalBruto();
    Cupom().CancelaItem(numItem);
    char tipo = TipoDaAliquota(item.AliqPos);
    (tipo == 'S' ? cuponsCanceladosEmAbertoTotalISSQN_ : cuponsCanceladosEmAbertoTotalICMS_) += cancelado;
    if (descAcres < 0) Descontos(tipo) = Piso(Descontos(tipo) + descAcres);
    if (descAcres > 0) Acrescimos(tipo) = Piso(Acrescimos(tipo) - descAcres);
    TOrviECFAliquota& aliq = *Aliquotas()[item.AliqPos];
    aliq.Total = std::max(aliq.Total - liquido, 0.0);
    GravaArqINI();
  });
}

void TOrviECFVirtualClass::SubtotalizaCupom(double descontoAcrescimo, const std::string& mensagemRodape) {
  Log("SubtotalizaCupom");
  if (!Eh(estado_, {TOrviECFEstado::estVenda, TOrviECFEstado::estNaoFiscal}))
    throw EOrviECFErro("O Estado nao é \"VENDA\" Cupom não Aberto");
  if (GetSubtotal() <= 0) throw EOrviECFErro("Nenhum Item foi vendido ainda");
  Protegido([&] {
    TOrviECFVirtualClassCupom& c = Cupom();
    c.SetDescAcresSubtotal(Currency::FromDouble(descontoAcrescimo));
    SetEstadoECFVirtual(TOrviECFEstado::estPagamento);
    double icms = c.DescAcresSubtotalICMS.ToDouble(), issqn = c.DescAcresSubtotalISSQN.ToDouble();
    if (descontoAcrescimo < 0) {
      totalDescontosICMS_ += std::fabs(icms);
      totalDescontosISSQN_ += std::fabs(issqn);
    } else {
      totalAcrescimosICMS_ += icms;
      totalAcrescimosISSQN_ += issqn;
      vendaBruta_ += descontoAcrescimo;
      grandeTotal_ += descontoAcrescimo;
    }
    if (!c.Aliquotas.empty()) {
      for (const auto& item : c.Itens) {
        TOrviECFAliquota& a = *Aliquotas()[item->AliqPos];
        a.Total = Piso(a.Total - item->TotalLiquido());
      }
      for (const auto& row : c.Aliquotas) {
        TOrviECFAliquota& a = *Aliquotas()[row->AliqPos];
        a.Total = Piso(a.Total + row->TotalLiquido());
      }
    }
    SubtotalizaCupomVirtual(mensagemRodape);
    GravaArqINI();
  });
}

void TOrviECFVirtualClass::EfetuaPagamento(const std::string& codFormaPagto, double valor,
                                           const std::string& observacao, bool, int) {
  Log("EfetuaPagamento");
  if (estado_ != TOrviECFEstado::estPagamento) throw EOrviECFErro("O Estado nao é \"PAGAMENTO\"");
  if (GetSubtotal() <= GetTotalPago()) throw EOrviECFErro("Total pago já foi atingido Cupom deve ser encerrado");
  TOrviECFFormaPagamento* fpg = AchaFPGIndice(codFormaPagto);
  if (!fpg) throw EOrviECFErro("Forma de Pagamento " + codFormaPagto + " Inválida");
  int pos = sys::StrToIntDef(fpg->Indice, 0);
  if (pos <= 0)
    throw EOrviECFErro("Forma de Pagamento " + fpg->Indice + "-" + fpg->Descricao +
                       " não pode ser usada para Pagamentos");
  Protegido([&] {
    TOrviECFVirtualClassCupom& c = Cupom();
    c.EfetuaPagamento(pos, valor, observacao);
    TOrviECFVirtualClassPagamentoCupom& pagamento = *c.Pagamentos[c.Pagamentos.Count() - 1];
    fpg->Total = Round2(fpg->Total + pagamento.ValorPago);
    if (c.TotalPago >= c.SubTotal()) {
      double troco = Round2((c.TotalPago - c.SubTotal()).ToDouble());
      if (troco > 0) {
        TOrviECFFormaPagamento& fTroco = *FormasPagamento()[0];
        fTroco.Total = Round2(fTroco.Total + troco);
        c.EfetuaPagamento(0, -troco, "TROCO");
      }
    }
    EfetuaPagamentoVirtual(pagamento);
    GravaArqINI();
  });
}

void TOrviECFVirtualClass::FechaCupom(const std::string& observacao, int indiceBMP) {
  Log("FechaCupom");
  if (estado_ != TOrviECFEstado::estPagamento)
    throw EOrviECFErro("O Estado nao é \"PAGAMENTO\", não houve SubTotal");
  if (GetSubtotal() - GetTotalPago() > 0.001) throw EOrviECFErro("Total Pago é inferior ao Total do Cupom");
  std::string obs = CRLF(observacao);
  Protegido([&] {
    EnviaConsumidor();
    FechaCupomVirtual(obs, indiceBMP);
    SetEstadoECFVirtual(TOrviECFEstado::estLivre);
    GravaArqINI();
  });
}

void TOrviECFVirtualClass::VerificaPodeCancelarCupom(int) {
  GravaLog("VerificaPodeCancelarCupom");
  const TOrviECFVirtualClassCupom& c = Cupom();
  if (c.Itens.empty() && estado_ != TOrviECFEstado::estVenda && c.CNF.empty() &&
      estado_ != TOrviECFEstado::estNaoFiscal)
    throw EOrviECFErro("Último Documento não é Cupom");
}

void TOrviECFVirtualClass::CancelaCupom(int numCOOCancelar) {
  Log("CancelaCupom");
  if (numCOOCancelar == 0) numCOOCancelar = numCOO_;
  TOrviECFVirtualClassCupom& c = Cupom();
  if (QuandoCancelarCupom) {
    bool permite = true;
    QuandoCancelarCupom(numCOOCancelar, c, permite);
    if (!permite) throw EOrviECFErro("Cancelamento não permitido pela aplicação");
  } else {
    VerificaPodeCancelarCupom(numCOOCancelar);
  }
  bool naoFiscal = !c.CNF.empty();
  bool aberto = Eh(estado_, {TOrviECFEstado::estVenda, TOrviECFEstado::estPagamento, TOrviECFEstado::estNaoFiscal});
  Protegido([&] {
    if (!aberto) ++numCOO_;
    int coo = numCOO_;
    CancelaCupomVirtual();
    if (numCOO_ != coo) aberto = false;
    BaixaCupom(c, aberto, naoFiscal);
    c.Clear();
    SetEstadoECFVirtual(TOrviECFEstado::estLivre);
    GravaArqINI();
  });
}

void TOrviECFVirtualClass::CancelaCupomEmitido(TOrviECFVirtualClassCupom& cupom) {
  Log("CancelaCupomEmitido");
  Protegido([&] {
    BaixaCupom(cupom, false, false);
    GravaArqINI();
  });
}

void TOrviECFVirtualClass::BaixaCupom(const TOrviECFVirtualClassCupom& c, bool aberto, bool naoFiscal) {
  double sICMS = c.SubtotalICMS.ToDouble(), sISSQN = c.SubtotalISSQN.ToDouble();
  double dICMS = c.DescAcresSubtotalICMS.ToDouble(), dISSQN = c.DescAcresSubtotalISSQN.ToDouble();
  if (c.DescAcresSubtotal() < Currency()) {
    totalDescontosICMS_ = Piso(totalDescontosICMS_ - std::fabs(dICMS));
    totalDescontosISSQN_ = Piso(totalDescontosISSQN_ - std::fabs(dISSQN));
    sICMS += std::fabs(dICMS);
    sISSQN += std::fabs(dISSQN);
  } else {
    totalAcrescimosICMS_ = Piso(totalAcrescimosICMS_ - dICMS);
    totalAcrescimosISSQN_ = Piso(totalAcrescimosISSQN_ - dISSQN);
  }
  auto baixa = [&](int aliqPos, double valor) {
    if (aliqPos < 0 || aliqPos >= Aliquotas().Count()) return;
    TOrviECFAliquota& a = *Aliquotas()[aliqPos];
    a.Total = Piso(Round2(a.Total - valor));
  };
  for (const auto& row : c.Aliquotas) baixa(row->AliqPos, row->TotalLiquido());
  for (const auto& item : c.Itens) {
    if (item->Qtd <= 0) continue;
    if (c.Aliquotas.empty()) baixa(item->AliqPos, item->TotalLiquido());
    char tipo = TipoDaAliquota(item->AliqPos);
    if (item->DescAcres < 0) {
      Descontos(tipo) = Piso(Descontos(tipo) + item->DescAcres);
      (tipo == 'S' ? sISSQN : sICMS) += std::fabs(item->DescAcres);
    } else if (item->DescAcres > 0) {
      Acrescimos(tipo) = Piso(Acrescimos(tipo) - item->DescAcres);
    }
  }
  if (naoFiscal) {
    ++cnfCancelados_;
    cnfCanceladosTotal_ += sICMS + sISSQN;
  } else if (aberto) {
    ++cuponsCanceladosEmAberto_;
    cuponsCanceladosEmAbertoTotalICMS_ += sICMS;
    cuponsCanceladosEmAbertoTotalISSQN_ += sISSQN;
  } else {
    ++cuponsCancelados_;
    cuponsCanceladosTotalICMS_ += sICMS;
    cuponsCanceladosTotalISSQN_ += sISSQN;
  }
  for (const auto& p : c.Pagamentos)
    if (p->PosFPG >= 0 && p->PosFPG < FormasPagamento().Count()) {
      TOrviECFFormaPagamento& f = *FormasPagamento()[p->PosFPG];
      f.Total = Piso(Round2(f.Total - p->ValorPago));
    }
  for (const auto& l : c.CNF)
    if (l->PosCNF >= 0 && l->PosCNF < ComprovantesNaoFiscais().Count()) {
      TOrviECFComprovanteNaoFiscal& t = *ComprovantesNaoFiscais()[l->PosCNF];
      t.Total = Piso(Round2(t.Total - l->Valor));
    }
}

// ---- non-fiscal --------------------------------------------------------------------

void TOrviECFVirtualClass::AbreNaoFiscal(const std::string& cpfCnpj, const std::string& nome,
                                         const std::string& endereco) {
  Log("AbreNaoFiscal");
  TestaPodeAbrirCupom();
  Protegido([&] {
    Cupom().Clear();
    SetEstadoECFVirtual(TOrviECFEstado::estNaoFiscal);
    AbreNaoFiscalVirtual(cpfCnpj, nome, endereco);
    AbreDocumento();
  });
}

void TOrviECFVirtualClass::RegistraItemNaoFiscal(const std::string& codCNF, double valor, const std::string& obs) {
  Log("RegistraItemNaoFiscal");
  if (estado_ != TOrviECFEstado::estNaoFiscal) throw EOrviECFErro("Comprovante Não Fiscal não foi aberto");
  if (valor <= 0) throw EOrviECFErro("Valor deve ser maior que Zero");
  TOrviECFComprovanteNaoFiscal* cnf = AchaCNFIndice(codCNF);
  if (!cnf) throw EOrviECFErro("Comprovante Não Fiscal " + codCNF + " Inválido");
  int pos = 0;
  while (ComprovantesNaoFiscais()[pos] != cnf) ++pos;
  Protegido([&] {
    TOrviECFVirtualClassCNFCupom* linha = Cupom().RegistraCNF(pos, valor, obs);
    cnf->Total = Round2(cnf->Total + valor);
    RegistraItemNaoFiscalVirtual(*linha);
    GravaArqINI();
  });
}

void TOrviECFVirtualClass::CancelaItemNaoFiscal(int item) {
  Log("CancelaItemNaoFiscal");
  TOrviECFVirtualClassCupom& c = Cupom();
  if (item < 1 || item > c.CNF.Count()) throw EOrviECFErro("Item (" + Item3(item) + ") fora da Faixa.");
  Protegido([&] {
    CancelaItemVendidoVirtual(item);
    TOrviECFVirtualClassCNFCupom& linha = *c.CNF[item - 1];
    double v = linha.Valor;
    c.SubtotalICMS -= Currency::FromDouble(v);
    linha.Valor = 0;
    cnfCanceladosTotal_ += v;
    if (linha.PosCNF >= 0 && linha.PosCNF < ComprovantesNaoFiscais().Count()) {
      TOrviECFComprovanteNaoFiscal& t = *ComprovantesNaoFiscais()[linha.PosCNF];
      t.Total = Round2(t.Total - v);
    }
    GravaArqINI();
  });
}

void TOrviECFVirtualClass::FechaNaoFiscal(const std::string& observacao, int indiceBMP) {
  Log("FechaNaoFiscal");
  std::string obs = CRLF(observacao);
  Protegido([&] {
    EnviaConsumidor();
    FechaCupomVirtual(obs, indiceBMP);
    SetEstadoECFVirtual(TOrviECFEstado::estLivre);
    GravaArqINI();
  });
}

void TOrviECFVirtualClass::Sangria(double valor, const std::string& obs, const std::string& descricaoCNF,
                                   const std::string&, int indiceBMP) {
  Log("Sangria");
  TOrviECFComprovanteNaoFiscal* cnf = AchaCNFDescricao(descricaoCNF, true, true);
  if (!cnf)
    throw EOrviECFErro("Não existe nenhum Comprovante Não Fiscal cadastrado como: \"" + descricaoCNF + "\" ");
  std::string indice = cnf->Indice;
  AbreNaoFiscal("", "", "");
  try {
    RegistraItemNaoFiscal(indice, valor, "");
    FechaNaoFiscal(obs, indiceBMP);
  } catch (...) {
    try {
      CancelaNaoFiscal();
    } catch (...) {
    }
    throw;
  }
}

// ---- readings and reports ------------------------------------------------------------

void TOrviECFVirtualClass::AbreRelatorioGerencial(int indice) {
  Log("AbreRelatorioGerencial");
  if (!Eh(estado_, {TOrviECFEstado::estLivre, TOrviECFEstado::estRequerZ, TOrviECFEstado::estRequerX}))
    throw EOrviECFErro("O Estado não é \"LIVRE\"");
  if (indice < 1) indice = 1;
  std::string ind = Zeros(indice, 2);
  TOrviECFRelatorioGerencial* rg = AchaRGIndice(ind);
  if (!rg) throw EOrviECFErro("Relatório Gerencial " + ind + " Inválido");
  ++numGNF_;
  ++numGRG_;
  ++numCER_;
  ++rg->Contador;
  Protegido([&] {
    Cupom().Clear();
    SetEstadoECFVirtual(TOrviECFEstado::estRelatorio);
    AbreRelatorioGerencialVirtual(indice);
    AbreDocumento();
    GravaArqINI();
  });
}

void TOrviECFVirtualClass::LinhaRelatorioGerencial(const std::string& linha, int) {
  GravaLog(ComandoLOG.empty() ? "LinhaRelatorioGerencial( " + linha + " )" : ComandoLOG);
}
void TOrviECFVirtualClass::LinhaCupomVinculado(const std::string& linha) { LinhaRelatorioGerencial(linha, 0); }
void TOrviECFVirtualClass::CortaPapel(bool) { Log("CortaPapel"); }

void TOrviECFVirtualClass::AbreCupomVinculado(const std::string& coo, const std::string& codFormaPagto,
                                              const std::string& codComprovanteNaoFiscal, double valor) {
  Log("AbreCupomVinculado");
  if (coo.empty()) throw EOrviECFErro("COO inválido");
  if (estado_ != TOrviECFEstado::estLivre) throw EOrviECFErro("O Estado não é \"LIVRE\"");
  TOrviECFVirtualClassCupom& c = Cupom();
  if (c.Pagamentos.empty()) throw EOrviECFErro("Ultimo Documento não é Cupom");
  std::string cooFmt = util::Trim(coo);
  cooFmt = cooFmt.size() >= 6 ? cooFmt.substr(0, 6) : std::string(6 - cooFmt.size(), '0') + cooFmt;
  TOrviECFFormaPagamento* fpg = AchaFPGIndice(codFormaPagto);
  if (!fpg) throw EOrviECFErro("Posição de Pagamento: " + codFormaPagto + " inválida");
  if (!fpg->PermiteVinculado)
    throw EOrviECFErro("Forma de Pagamento: " + fpg->Indice + "-" + fpg->Descricao + " não permite Vinculado");
  bool usada = false;
  for (const auto& p : c.Pagamentos)
    if (p->PosFPG >= 0 && p->PosFPG < FormasPagamento().Count() && FormasPagamento()[p->PosFPG]->Indice == fpg->Indice)
      usada = true;
  if (!usada)
    throw EOrviECFErro("Forma de Pagamento: " + fpg->Descricao + " não foi utilizada no Cupom anterior");
  ++numGNF_;
  ++numCDC_;
  Protegido([&] {
    double subtotal = GetSubtotal();
    SetEstadoECFVirtual(TOrviECFEstado::estRelatorio);
    AbreCupomVinculadoVirtual(cooFmt, *fpg, valor, subtotal, codComprovanteNaoFiscal);
    AbreDocumento();
  });
}

void TOrviECFVirtualClass::FechaRelatorio() {
  GravaLog("FechaRelatorio");
  if (estado_ != TOrviECFEstado::estRelatorio) return;
  Protegido([&] {
    SetEstadoECFVirtual(TOrviECFEstado::estLivre);
    FechaRelatorioVirtual();
    GravaArqINI();
  });
}

void TOrviECFVirtualClass::LeituraX() {
  Log("LeituraX");
  TOrviECFEstado s = GetEstado();
  if (s != TOrviECFEstado::estRequerX) TestaPodeAbrirCupom();
  Protegido([&] {
    Cupom().Clear();
    ++leiturasX_;
    SetEstadoECFVirtual(TOrviECFEstado::estLivre);
    if (s == TOrviECFEstado::estRequerZ || s == TOrviECFEstado::estRequerX) AbreDia();
    LeituraXVirtual();
    AbreDocumento();
  });
}

void TOrviECFVirtualClass::ReducaoZ(TDateTime dataHora) {
  Log("ReducaoZ");
  TOrviECFEstado s = GetEstado();
  if (s == TOrviECFEstado::estBloqueada) throw EOrviECFErro("Dia já foi fechado. Redução Z já emitida");
  if (s != TOrviECFEstado::estLivre && s != TOrviECFEstado::estRequerZ)
    throw EOrviECFErro("O Estado não é \"LIVRE\" Cancele o último Documento");
  Protegido([&] {
    Cupom().Clear();
    ++reducoesZ_;
    ReducaoZVirtual(dataHora);
    if (estado_ == TOrviECFEstado::estRequerZ) {
      SetEstadoECFVirtual(TOrviECFEstado::estLivre);
      dia_ = sys::Now();
    } else {
      SetEstadoECFVirtual(TOrviECFEstado::estBloqueada);
    }
    numCER_ = 0;
    vendaBruta_ = 0;
    totalDescontosICMS_ = totalAcrescimosICMS_ = totalDescontosISSQN_ = totalAcrescimosISSQN_ = 0;
    cnfCancelados_ = 0;
    cnfCanceladosTotal_ = 0;
    cuponsCancelados_ = 0;
    cuponsCanceladosTotalICMS_ = cuponsCanceladosTotalISSQN_ = 0;
    cuponsCanceladosEmAberto_ = 0;
    cuponsCanceladosEmAbertoTotalICMS_ = cuponsCanceladosEmAbertoTotalISSQN_ = 0;
    for (const auto& a : Aliquotas()) a->Total = 0;
    for (const auto& f : FormasPagamento()) f->Total = 0;
    for (const auto& t : ComprovantesNaoFiscais()) {
      t->Total = 0;
      t->Contador = 0;
    }
    for (const auto& r : RelatoriosGerenciais()) r->Contador = 0;
    AbreDia();
    AbreDocumento();
  });
}

// ---- other operations -------------------------------------------------------------------

void TOrviECFVirtualClass::MudaHorarioVerao() {
  GravaLog("MudaHorarioVerao");
  verao_ = !verao_;
  try {
    GravaArqINI();
  } catch (...) {
    verao_ = !verao_;
    throw;
  }
}

void TOrviECFVirtualClass::MudaHorarioVerao(bool eHorarioVerao) {
  if (eHorarioVerao != GetHorarioVerao()) MudaHorarioVerao();
}

void TOrviECFVirtualClass::IdentificaOperador(const std::string& nome) { Operador = nome; }

void TOrviECFVirtualClass::IdentificaPAF(const std::string& nomeVersao, const std::string& md5) {
  paf_ = nomeVersao;
  if (!md5.empty()) paf_ += (paf_.empty() ? "" : "|") + md5;
}

std::string TOrviECFVirtualClass::TraduzirTag(const std::string& tag) { return tag; }

std::string TOrviECFVirtualClass::TraduzirTagBloco(const std::string& tag, const std::string& conteudo) {
  return tag + conteudo + TraduzirTag("</" + tag.substr(tag.empty() ? 0 : 1));
}

}  // namespace devices::ecf
