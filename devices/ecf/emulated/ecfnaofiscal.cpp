#include "devices/ecf/emulated/ecfnaofiscal.h"
#include "devices/ecf/emulated/ecfnaofiscal_estado.h"

#include <algorithm>
#include <chrono>
#include <cctype>
#include <cmath>
#include <fstream>
#include <thread>

#include <platform/device/device.h>
#include <platform/device/deviceerror.h>
#include <platform/sys/currency.h>
#include <platform/sys/encoding.h>
#include <platform/sys/format.h>
#include <platform/sys/ini.h>
#include <platform/sys/paths.h>
#include <platform/util/text.h>

#include "devices/ecf/component/bobina.h"
#include "devices/ecf/driver/erros.h"
#include "devices/ecf/util/texto.h"

namespace devices::ecf {

namespace sys = platform::sys;
namespace util = platform::util;
namespace dev = platform::device;
using E = TOrviECFEstado;
using detail::ComandoDoINI;
using detail::Zeros;


namespace {

double R2(double v) { return sys::RoundABNT(v, 2); }


// A port that ran out a write's wait is tried again without waiting: a write it
// still takes nothing of fails at once.
constexpr int kTentativaPortaParadaMs = 0;

}  // namespace

TOrviECFNaoFiscal::TOrviECFNaoFiscal(platform::device::TOrviDevice* device)
    : TOrviECFSemMemoriaFiscal<TOrviECFClass>(device), dia_(sys::Now()) {
  modeloStr_ = "NaoFiscal";
  ArredondaItemMFD = true;
  if (device) device->SetHandShake(platform::device::THandShake::hsRTS_CTS);
  cabecalho_ = {"Nome da Empresa", "Nome da Rua , 1234  -  Bairro", "Cidade  -  UF  -  99999-999",
                "CNPJ: 01.234.567/0001-22    IE: 012.345.678.90"};
  cabecalhoItem_ = {"ITEM   CODIGO             DESCRICAO", ".             QTDxUNITARIO   Aliq    VALOR (R$)",
                    std::string(static_cast<std::size_t>(Colunas()), '-')};
  GuardaCopia();
}

TOrviECFNaoFiscal::~TOrviECFNaoFiscal() {
  try {
    Desativar();
  } catch (...) {
  }
}

std::string TOrviECFNaoFiscal::NomeArqINI() const {
  if (!nomeArqINI_.empty()) return nomeArqINI_;
  if (!arqINI_.empty()) return arqINI_;
  return sys::IncludeTrailingPathDelimiter(sys::ProgramFolder()) + "OrviECF" + (numECF_.empty() ? "001" : numECF_) +
         ".INI";
}

void TOrviECFNaoFiscal::SetNomeArqINI(const std::string& nome) {
  nomeArqINI_ = nome;
  GavetaCmd.clear();
  CortaPapelCompletoCmd.clear();
  CortaPapelParcialCmd.clear();
  numSerie_.clear();
  numECF_.clear();
}

std::string TOrviECFNaoFiscal::ArqBuf() const {
  std::string ini = NomeArqINI();
  std::size_t barra = ini.find_last_of('/');
  std::size_t ponto = ini.find_last_of('.');
  if (ponto != std::string::npos && (barra == std::string::npos || ponto > barra)) ini.resize(ponto);
  return ini + ".BUF";
}

// ---- layout ----

std::string TOrviECFNaoFiscal::LinhaCentralizada(const std::string& texto, int largura, char preenche) {
  const auto w = static_cast<std::size_t>(largura);
  if (texto.size() >= w) return texto.substr(0, w);
  std::string r = std::string((w - texto.size()) / 2, preenche) + texto;
  return r + std::string(w - r.size(), preenche);
}

std::string TOrviECFNaoFiscal::LinhaEsquerda(const std::string& texto, int largura) {
  const auto w = static_cast<std::size_t>(largura);
  if (texto.size() >= w) return texto.substr(0, w);
  return texto + std::string(w - texto.size(), ' ');
}

std::string TOrviECFNaoFiscal::LinhaJustificada(const std::string& texto, int largura) {
  const auto w = static_cast<std::size_t>(largura);
  std::string t = texto.substr(0, std::min(texto.size(), w));
  std::size_t k = static_cast<std::size_t>(std::count(t.begin(), t.end(), '|'));
  if (k == 0) return LinhaEsquerda(t, largura);
  t = util::Trim(t);
  k = static_cast<std::size_t>(std::count(t.begin(), t.end(), '|'));
  if (k == 0) return LinhaEsquerda(t, largura);
  const std::size_t semSeparador = t.size() - k;
  const std::size_t resto = w > semSeparador ? w - semSeparador : 0;
  std::string r;
  std::size_t n = 0;
  for (char c : t) {
    if (c != '|') {
      r += c;
      continue;
    }
    ++n;
    // The last (resto mod k) separators take one blank more.
    r += std::string(resto / k + (n > k - resto % k ? 1 : 0), ' ');
  }
  return r;
}

int TOrviECFNaoFiscal::ColunasExpandidas() const {
  if (CmdImpExpandidoUmaLinha.empty()) return Colunas();
  return static_cast<int>(std::nearbyint(Colunas() / 2.0));
}

std::string TOrviECFNaoFiscal::LinhaExpandida(const std::string& conteudo) const {
  return CmdImpExpandidoUmaLinha + conteudo + CmdImpFimExpandido;
}

std::string TOrviECFNaoFiscal::Valor(const char* mascara, double v) const { return sys::FormatFloat(mascara, v, Formato); }

// ---- readers ----

std::string TOrviECFNaoFiscal::GetNumCupom() { return Zeros(numCupom_, 6); }
std::string TOrviECFNaoFiscal::GetNumCCF() { return Zeros(numCCF_, 6); }
std::string TOrviECFNaoFiscal::GetNumGNF() { return Zeros(numGNF_, 6); }
std::string TOrviECFNaoFiscal::GetNumGRG() { return Zeros(numGRG_, 6); }
std::string TOrviECFNaoFiscal::GetNumCDC() { return Zeros(numCDC_, 6); }
std::string TOrviECFNaoFiscal::GetNumCRO() { return Zeros(cro_, 3); }
double TOrviECFNaoFiscal::GetSubtotal() { return R2(subTotal_); }
double TOrviECFNaoFiscal::GetTotalPago() { return R2(totalPago_); }
double TOrviECFNaoFiscal::GetGrandeTotal() { return R2(grandeTotal_); }
double TOrviECFNaoFiscal::GetVendaBruta() { return R2(vendaBruta_); }
double TOrviECFNaoFiscal::GetTotalSubstituicaoTributaria() { return aliquotas_.size() > 0 ? R2(aliquotas_[0].TotalDia) : 0; }
double TOrviECFNaoFiscal::GetTotalNaoTributado() { return aliquotas_.size() > 1 ? R2(aliquotas_[1].TotalDia) : 0; }
double TOrviECFNaoFiscal::GetTotalIsencao() { return aliquotas_.size() > 2 ? R2(aliquotas_[2].TotalDia) : 0; }
TDateTime TOrviECFNaoFiscal::GetDataHoraSB() { return sys::EncodeDateTime(2004, 7, 19, 8, 7, 0, 0); }

std::string TOrviECFNaoFiscal::GetCliche() {
  std::string r;
  for (const auto& l : cabecalho_) r += LinhaCentralizada(l, Colunas()) + "\r\n";
  return r;
}

TOrviECFEstado TOrviECFNaoFiscal::GetEstado() {
  const E antes = estado_;
  if (estado_ >= E::estLivre && sys::DateOf(sys::Now()) > sys::DateOf(dia_)) {
    if (estado_ != E::estBloqueada && estado_ != E::estRequerX) estado_ = E::estRequerZ;
    if (estado_ == E::estBloqueada) estado_ = E::estRequerX;
  }
  if (estado_ == E::estNaoInicializada || estado_ == E::estDesconhecido) estado_ = E::estLivre;
  if (estado_ != antes && Ativo()) SalvaEstado();
  return estado_;
}

// ---- snapshot ----

void TOrviECFNaoFiscal::GuardaCopia() {
  copia_ = Copia{verao_,      dia_,       estado_,     reducoesZ_, leiturasX_,   cuponsCancelados_,
                 cuponsCanceladosTotal_, cooInicial_, cooFinal_,  numCupom_,   numGNF_,      numGRG_,
                 numCDC_,     numCER_,    numCCF_,     grandeTotal_, vendaBruta_, subTotal_,
                 totalPago_,  aliquotas_, formas_,     comprovantes_, itens_,     pagamentos_};
}

void TOrviECFNaoFiscal::RestauraCopia() {
  verao_ = copia_.verao, dia_ = copia_.dia, estado_ = copia_.estado, reducoesZ_ = copia_.reducoesZ;
  leiturasX_ = copia_.leiturasX, cuponsCancelados_ = copia_.cuponsCancelados;
  cuponsCanceladosTotal_ = copia_.cuponsCanceladosTotal, cooInicial_ = copia_.cooInicial, cooFinal_ = copia_.cooFinal;
  numCupom_ = copia_.numCupom, numGNF_ = copia_.numGNF, numGRG_ = copia_.numGRG, numCDC_ = copia_.numCDC;
  numCER_ = copia_.numCER, numCCF_ = copia_.numCCF, grandeTotal_ = copia_.grandeTotal, vendaBruta_ = copia_.vendaBruta;
  subTotal_ = copia_.subTotal, totalPago_ = copia_.totalPago, aliquotas_ = copia_.aliquotas, formas_ = copia_.formas;
  comprovantes_ = copia_.comprovantes, itens_ = copia_.itens, pagamentos_ = copia_.pagamentos;
  itensCount_ = -1;
}

// ---- state file ----

void TOrviECFNaoFiscal::AvisoLegal() {
  const std::string texto =
      "Este Emulador destina-se EXCLUSIVAMENTE para auxiliar no desenvolvimento de aplicativos para as impressoras "
      "fiscais. \r\n\r\nUsar o emulador para fins comerciais sem a devida impressão do Cupom Fiscal ou Nota Fiscal "
      "pode caracterizar crime de Sonegação Fiscal.\r\n\r\nContinua com o uso do Emulador ?";
  // Without a message service nobody can accept the warning.
  if (!Mensagens || !Mensagens->Pergunta(texto)) throw EOrviECFErro("Uso indevido do emulador");
}

// ---- print buffer ----

void TOrviECFNaoFiscal::AbreBuffer() {
  buffer_.clear();
  std::ifstream in(ArqBuf(), std::ios::binary);
  if (!in) {
    ZeraBuffer();
    return;
  }
  std::string l;
  while (std::getline(in, l)) {
    if (!l.empty() && l.back() == '\r') l.pop_back();
    buffer_.push_back(l);
  }
}

void TOrviECFNaoFiscal::ZeraBuffer() {
  buffer_.clear();
  std::ofstream out(ArqBuf(), std::ios::binary | std::ios::trunc);
  if (!out) throw EOrviECFErro("Erro ao gravar o arquivo " + ArqBuf());
}

void TOrviECFNaoFiscal::GravaBuffer() {
  std::ofstream out(ArqBuf(), std::ios::binary | std::ios::trunc);
  for (const auto& l : buffer_) out << l << "\r\n";
  out.flush();
  if (!out) throw EOrviECFErro("Erro ao gravar o arquivo " + ArqBuf());
}

void TOrviECFNaoFiscal::ImprimeBuffer() {
  // The lines are safe in the recovery file before any goes out.
  GravaBuffer();
  for (const auto& l : buffer_) EnviaTexto(l + "\r\n");
  ZeraBuffer();
}

void TOrviECFNaoFiscal::ImprimeLista(const std::vector<std::string>& lista) {
  const bool antes = AguardandoResposta();
  SetAguardandoResposta(true);
  try {
    for (const auto& l : lista) EnviaTexto(l + "\r\n");
  } catch (...) {
    SetAguardandoResposta(antes);
    throw;
  }
  SetAguardandoResposta(antes);
}

void TOrviECFNaoFiscal::EnviaTexto(const std::string& texto) {
  const bool antes = AguardandoResposta();
  SetAguardandoResposta(true);
  try {
    dev::TOrviDevice* d = Device();
    const int espera = d->DeadLockTimeOut();
    if (parada_) d->SetDeadLockTimeOut(std::min(espera, kTentativaPortaParadaMs));
    try {
      d->EnviaString(sys::IsValidUtf8(texto) ? sys::Utf8ToCp1252(texto) : texto);
    } catch (const dev::EOrviDevice&) {
      d->SetDeadLockTimeOut(espera);
      parada_ = true;
      throw;
    }
    d->SetDeadLockTimeOut(espera);
    parada_ = false;
    const auto limite = std::chrono::steady_clock::now() + std::chrono::seconds(EsperaEmLinha);
    while (!Device()->EmLinha(0)) {
      if (std::chrono::steady_clock::now() >= limite)
        throw EOrviECFTimeOut("Impressora " + ModeloStr() + " não está respondendo");
      std::this_thread::sleep_for(std::chrono::milliseconds(std::max(IntervaloAposComando, 1)));
    }
  } catch (...) {
    SetAguardandoResposta(antes);
    throw;
  }
  SetAguardandoResposta(antes);
}

std::string TOrviECFNaoFiscal::EnviaComando_ECF(const std::string& cmd) {
  const std::string texto = AjustaLinhas(cmd, Colunas());
  EnviaTexto(texto);
  ComandoEnviado = texto;
  RespostaComando = texto;
  return texto;
}

// ---- blocks ----

void TOrviECFNaoFiscal::InsereCabecalho(std::vector<std::string>& lista) {
  std::vector<std::string> topo;
  for (std::size_t i = 0; i < cabecalho_.size(); ++i)
    topo.push_back((i == 0 ? CmdImpCondensado : "") + LinhaCentralizada(cabecalho_[i], Colunas()));
  const TDateTime agora = sys::Now();
  topo.push_back(LinhaJustificada(sys::DateToStr(agora, Formato) + " " + sys::TimeToStr(agora, Formato) +
                                      (verao_ ? "V" : " ") + "|COO:" + Zeros(numCupom_, 6),
                                  Colunas()));
  lista.insert(lista.begin(), topo.begin(), topo.end());
}

void TOrviECFNaoFiscal::Rodape() {
  const int w = Colunas();
  buffer_.push_back(std::string(static_cast<std::size_t>(w), '-'));
  buffer_.push_back(LinhaJustificada(
      "N.Serie " + LinhaEsquerda(numSerie_, 21) + "|Maq " + LinhaEsquerda(numECF_, 3) + "|v" + GetNumVersao(), w));
  buffer_.push_back(LinhaJustificada("Oper. " + LinhaEsquerda(Operador, 15) + "|" +
                                         sys::FormatDateTime("dd/mm/yy hh:nn:ss", sys::Now(), Formato) +
                                         (verao_ ? "V" : " "),
                                     w));
  buffer_.push_back(LinhaCentralizada("** N A O   E   C U P O M   F I S C A L **", w));
  buffer_.push_back(std::string(static_cast<std::size_t>(w), '='));
  for (int i = 0; i < LinhasEntreCupons; ++i) buffer_.emplace_back();
}

void TOrviECFNaoFiscal::CabecalhoItens() {
  buffer_.push_back(LinhaCentralizada("COMPROVANTE  * NAO FISCAL *", Colunas()));
  buffer_.insert(buffer_.end(), cabecalhoItem_.begin(), cabecalhoItem_.end());
}

void TOrviECFNaoFiscal::AdicionaPedacos(const std::string& texto) {
  const auto w = static_cast<std::size_t>(Colunas());
  for (std::size_t i = 0; i < texto.size(); i += w) buffer_.push_back(texto.substr(i, w));
}

double TOrviECFNaoFiscal::TotalItem(const TOrviECFNaoFiscalItemCupom& item) const {
  return ArredondaItemMFD ? sys::RoundABNT(item.Qtd * item.ValorUnit, 2) : sys::TruncTo(item.Qtd * item.ValorUnit, 2);
}

int TOrviECFNaoFiscal::AchaFPG(const std::string& indice) const {
  for (std::size_t i = 0; i < formas_.size(); ++i)
    if (formas_[i].Indice == indice) return static_cast<int>(i);
  return -1;
}

void TOrviECFNaoFiscal::IniciaDocumento(bool abreDia) {
  const TDateTime agora = sys::Now();
  if (sys::DateOf(agora) < sys::DateOf(dia_))
    throw EOrviECFErro("Erro ! A Data da Impressora: " + sys::DateToStr(dia_, Formato) +
                       "\u201a maior do que a Data atual: " + sys::DateToStr(agora, Formato));
  if (!Device()->EmLinha(1)) throw EOrviECFErro("Impressora: " + ModeloStr() + " não está pronta.");
  ++numCupom_;
  cooFinal_ = numCupom_;
  if (abreDia) {
    dia_ = agora;
    cooInicial_ = numCupom_;
  }
  std::vector<std::string> cabecalho;
  InsereCabecalho(cabecalho);
  ImprimeLista(cabecalho);
  try {
    GravaBuffer();
    SalvaEstado();
    ImprimeBuffer();
  } catch (...) {
    try {
      ZeraBuffer();
    } catch (...) {
    }
    throw;
  }
}

// ---- activation ----

void TOrviECFNaoFiscal::Ativar() {
  if (Ativo()) return;
  TOrviECFClass::Ativar();
  numSerie_.clear();
  numECF_.clear();
  try {
    cro_ = 1;
    identificaConsumidorRodape_ = true;
    if (!nomeArqINI_.empty()) {
      arqINI_ = nomeArqINI_;
    } else {
      numECF_ = Zeros(Device()->Tag < 2 ? 1 : Device()->Tag, 3);
      arqINI_ = sys::IncludeTrailingPathDelimiter(sys::ProgramFolder()) + "OrviECF" + numECF_ + ".INI";
    }
    CarregaEstado();
    if (Device()->IsSerialPort()) Device()->Limpar();
    if (!Device()->EmLinha(1)) throw EOrviECFErro("Impressora: " + ModeloStr() + " não está pronta.");
    AbreBuffer();
    EnviaTexto(CmdImpZera + CmdImpCondensado);
    if (!buffer_.empty()) ImprimeBuffer();
  } catch (...) {
    Desativar();
    throw;
  }
}

void TOrviECFNaoFiscal::Desativar() {
  if (!Ativo()) return;
  TOrviECFClass::Desativar();
}

// ---- tables ----

void TOrviECFNaoFiscal::CarregaAliquotas() {
  TOrviECFClass::CarregaAliquotas();
  for (std::size_t i = 0; i < aliquotas_.size(); ++i) {
    auto* a = Aliquotas().New();
    a->Indice = Zeros(static_cast<int>(i) + 1, 2);
    a->Aliquota = aliquotas_[i].Aliquota;
    a->Total = aliquotas_[i].TotalDia;
    a->SetTipo(aliquotas_[i].Iss ? 'S' : 'T');
  }
}

void TOrviECFNaoFiscal::CarregaFormasPagamento() {
  TOrviECFClass::CarregaFormasPagamento();
  for (const auto& f : formas_) {
    auto* a = FormasPagamento().New();
    a->Indice = f.Indice;
    a->Descricao = f.Descricao;
    a->Total = f.TotalDia;
    a->PermiteVinculado = true;
  }
}

void TOrviECFNaoFiscal::CarregaComprovantesNaoFiscais() {
  TOrviECFClass::CarregaComprovantesNaoFiscais();
  for (const auto& c : comprovantes_) {
    auto* a = ComprovantesNaoFiscais().New();
    a->Indice = c.Indice;
    a->Descricao = c.Descricao;
    a->Total = c.TotalDia;
    a->PermiteVinculado = true;
  }
}

void TOrviECFNaoFiscal::CarregaRelatoriosGerenciais() {
  TOrviECFClass::CarregaRelatoriosGerenciais();
  TOrviECFRelatorioGerencial* r = RelatoriosGerenciais().New();
  r->Indice = "01";
  r->Descricao = "RELATORIO GERAL";
  r->Contador = numCER_;
}

void TOrviECFNaoFiscal::ProgramaAliquota(double aliquota, char tipo, const std::string& /*posicao*/) {
  for (const auto& a : aliquotas_)
    if (a.Aliquota == aliquota && a.Iss == (tipo == 'S')) return;
  tipo = static_cast<char>(std::toupper(static_cast<unsigned char>(tipo)));
  GuardaCopia();
  try {
    aliquotas_.push_back({aliquota, tipo == 'S', 0, sys::FloatToStr(aliquota, Formato)});
    SalvaEstado();
  } catch (...) {
    RestauraCopia();
    return;
  }
  CarregaAliquotas();
}

// ---- coupon ----

void TOrviECFNaoFiscal::AbreCupom() {
  TestaPodeAbrirCupom();
  ZeraBuffer();
  const int w = Colunas();
  if (!Consumidor().Documento().empty()) {
    buffer_.push_back(std::string(static_cast<std::size_t>(w), '-'));
    buffer_.push_back(LinhaEsquerda("CPF/CNPJ consumidor: " + Consumidor().Documento(), w));
    if (!Consumidor().Nome().empty()) buffer_.push_back(LinhaEsquerda("Nome: " + Consumidor().Nome(), w));
    if (!Consumidor().Endereco().empty()) buffer_.push_back(LinhaEsquerda("Endereco: " + Consumidor().Endereco(), w));
    buffer_.push_back(std::string(static_cast<std::size_t>(w), '-'));
  }
  CabecalhoItens();
  GuardaCopia();
  itens_.clear();
  pagamentos_.clear();
  cnfs_.clear();
  subTotal_ = 0;
  totalPago_ = 0;
  estado_ = E::estVenda;
  ++numCCF_;
  try {
    IniciaDocumento(false);
  } catch (...) {
    RestauraCopia();
    throw;
  }
  Consumidor().SetEnviado(true);
}

void TOrviECFNaoFiscal::VendeItem(const std::string& codigo, const std::string& descricao,
                                  const std::string& aliquotaECF, double qtd, double valorUnitario,
                                  double valorDescontoAcrescimo, const std::string& unidade,
                                  const std::string& tipoDescontoAcrescimo, const std::string& descontoAcrescimo,
                                  int /*codDepartamento*/) {
  if (estado_ != E::estVenda) throw EOrviECFErro("O Estado da Impressora nao é \"VENDA\" Cupom não Aberto");
  if (qtd <= 0 || valorUnitario <= 0 || descricao.empty() || codigo.empty())
    throw EOrviECFErro("Erro. Parâmetros inválidos.");
  int p = -1;
  if (!sys::TryStrToInt(util::Trim(aliquotaECF), p) || p < 1 || p > static_cast<int>(aliquotas_.size()))
    throw EOrviECFErro("Aliquota " + aliquotaECF + " Inválida");
  --p;
  const auto& aliq = aliquotas_[static_cast<std::size_t>(p)];
  const std::string aliqTexto =
      LinhaCentralizada(p < 3 ? aliq.Descricao : std::string(aliq.Iss ? "S" : "T") + Valor("#0.00", aliq.Aliquota) + "%", 7);
  const bool qtdDecimais = std::fabs(qtd - std::trunc(qtd)) > 1e-9;
  const std::string qtdTexto = Valor(qtdDecimais ? "###0.000" : "#######0", qtd);
  const bool tresCasas = std::fabs(valorUnitario * 100 - std::round(valorUnitario * 100)) > 1e-6;
  const std::string unitTexto = Valor(tresCasas ? "####0.000" : "#####0.00", valorUnitario);
  TOrviECFNaoFiscalItemCupom item{codigo, descricao, qtd, valorUnitario, p, 0, 0};
  const double total = TotalItem(item);

  double percentual = 0, valorDA = 0;
  const bool desconto = util::UpperCase(descontoAcrescimo) == "D";
  const std::string palavra = desconto ? "DESCONTO" : "ACRESCIMO";
  if (valorDescontoAcrescimo > 0) {
    if (tipoDescontoAcrescimo == "%") {
      percentual = valorDescontoAcrescimo;
      valorDA = sys::RoundABNT(total * valorDescontoAcrescimo / 100, 3);
    } else {
      valorDA = valorDescontoAcrescimo;
      percentual = sys::RoundABNT(valorDescontoAcrescimo / total * 100, 2);
    }
    if (desconto) percentual = -percentual, valorDA = -valorDA;
    if (std::fabs(percentual) >= 100) throw EOrviECFErro(palavra + " maior do que 99,99%");
  }

  ZeraBuffer();
  std::string linha = mascaraItem_;
  auto preenche = [&](char letra, bool direita, const std::string& texto) {
    linha = TOrviECFBobina::PreencheMascaraItem(linha, mascaraItem_, letra, direita, texto);
  };
  preenche('I', false, Zeros(static_cast<int>(itens_.size()) + 1, 3));
  preenche('C', false, codigo);
  preenche('D', false, descricao);
  preenche('Q', false, qtdTexto);
  preenche('U', false, unidade);
  preenche('V', false, unitTexto);
  preenche('A', false, aliqTexto);
  preenche('T', true, Valor("###,##0.00", total));
  AdicionaPedacos(util::Trim(linha));
  const double liquido = R2(total + valorDA);
  if (valorDescontoAcrescimo > 0)
    buffer_.push_back(LinhaJustificada("|" + palavra + "|" + Valor("#0.00", percentual) + "%|R$ " +
                                           Valor("##,##0.00", valorDA) + "|" + Valor("###,##0.00", liquido),
                                       Colunas()));

  // The coupon holds the item before its lines go out, so what a kill leaves
  // in the recovery file is an item the coupon has. Only what the item changes
  // is kept for the undo: a copy of the whole coupon would grow with it.
  double& totalAliquota = aliquotas_[static_cast<std::size_t>(p)].TotalDia;
  const double antesGT = grandeTotal_, antesVB = vendaBruta_, antesAliq = totalAliquota, antesSub = subTotal_;
  auto desfaz = [&] {
    if (static_cast<int>(itens_.size()) == itensCount_) itensCount_ = -1;
    itens_.pop_back();
    grandeTotal_ = antesGT, vendaBruta_ = antesVB, totalAliquota = antesAliq, subTotal_ = antesSub;
  };
  item.BaseICMS = liquido;
  item.Desconto = valorDA;
  itens_.push_back(item);
  grandeTotal_ = R2(grandeTotal_ + qtd * valorUnitario);
  vendaBruta_ = R2(vendaBruta_ + qtd * valorUnitario);
  totalAliquota = R2(totalAliquota + liquido);
  subTotal_ = R2(subTotal_ + liquido);
  try {
    SalvaEstado();
  } catch (...) {
    desfaz();
    itensCount_ = -1;
    buffer_.clear();
    throw;
  }
  try {
    ImprimeBuffer();
  } catch (...) {
    // The printer refused the item: it is not sold, and its lines are dropped,
    // not printed at the next activation outside the coupon the operator sees.
    try {
      ZeraBuffer();
    } catch (...) {
    }
    desfaz();
    try {
      SalvaEstado();
    } catch (...) {
    }
    throw;
  }
}

void TOrviECFNaoFiscal::SubtotalizaCupom(double descontoAcrescimo, const std::string& /*mensagemRodape*/) {
  if (estado_ != E::estVenda && estado_ != E::estNaoFiscal)
    throw EOrviECFErro("O Estado da Impressora nao é \"VENDA\" Cupom não Aberto");
  const double subtotal = GetSubtotal();
  if (subtotal <= 0) throw EOrviECFErro("Nenhum Item foi vendido ainda");
  ZeraBuffer();
  double r = 0;
  if (descontoAcrescimo != 0) {
    buffer_.push_back(LinhaJustificada("SUBTOTAL   R$|" + Valor("#,###,##0.00", subtotal), Colunas()));
    buffer_.push_back(LinhaJustificada(std::string(descontoAcrescimo < 0 ? "Desconto " : "Acrescimo") + "  R$|" +
                                           Valor("#,###,##0.00", descontoAcrescimo),
                                       Colunas()));
    r = std::fabs(descontoAcrescimo) / subtotal;
  }
  buffer_.push_back(LinhaExpandida(
      LinhaJustificada("TOTAL  R$|" + Valor("#,###,##0.00", subtotal + descontoAcrescimo), ColunasExpandidas())));
  ImprimeBuffer();
  GuardaCopia();
  try {
    if (r != 0) {
      for (auto& it : itens_) {
        double s = r * it.Qtd * it.ValorUnit;
        if (descontoAcrescimo < 0) s = -s;
        it.BaseICMS = R2(it.BaseICMS + s);
        auto& a = aliquotas_[static_cast<std::size_t>(it.PosAliq)];
        a.TotalDia = R2(a.TotalDia + s);
      }
      itensCount_ = -1;
    }
    subTotal_ = R2(subtotal + descontoAcrescimo);
    estado_ = E::estPagamento;
    totalPago_ = 0;
    SalvaEstado();
  } catch (...) {
    RestauraCopia();
    throw;
  }
}

void TOrviECFNaoFiscal::EfetuaPagamento(const std::string& codFormaPagto, double valor, const std::string& observacao,
                                        bool /*imprimeVinculado*/, int /*codMeioPagamento*/) {
  if (estado_ != E::estPagamento) throw EOrviECFErro("O Estado da Impressora nao é \"PAGAMENTO\"");
  if (GetSubtotal() <= GetTotalPago())
    throw EOrviECFErro("Total pago já foi atingido Cupom deve ser encerrado");
  const int pos = AchaFPG(codFormaPagto);
  if (pos < 0) throw EOrviECFErro("Forma de Pagamento " + codFormaPagto + " Inválida");
  ZeraBuffer();
  buffer_.push_back(LinhaJustificada(formas_[static_cast<std::size_t>(pos)].Descricao + "|" +
                                         Valor("#,###,##0.00", valor),
                                     Colunas()));
  AdicionaPedacos(observacao);
  const double soma = R2(valor + totalPago_);
  double troco = 0;
  if (soma >= GetSubtotal()) {
    if (!pagamentos_.empty()) buffer_.push_back(LinhaJustificada("SOMA  R$|" + Valor("#,###,##0.00", soma), Colunas()));
    if (soma > GetSubtotal()) {
      troco = R2(soma - GetSubtotal());
      buffer_.push_back(LinhaExpandida(
          LinhaJustificada("TROCO  R$|" + Valor("#,###,##0.00", troco), ColunasExpandidas())));
    }
  }
  ImprimeBuffer();
  GuardaCopia();
  try {
    totalPago_ = soma;
    auto& f = formas_[static_cast<std::size_t>(pos)];
    f.TotalDia = R2(f.TotalDia + valor);
    pagamentos_.push_back({pos, valor});
    if (troco > 0) {
      formas_[0].TotalDia = R2(formas_[0].TotalDia - troco);
      pagamentos_.push_back({0, -troco});
    }
    SalvaEstado();
  } catch (...) {
    RestauraCopia();
    throw;
  }
}

void TOrviECFNaoFiscal::FechaCupom(const std::string& observacao, int /*indiceBMP*/) {
  if (estado_ != E::estPagamento)
    throw EOrviECFErro("O Estado da Impressora nao é \"PAGAMENTO\"Não houve SubTotal");
  if (GetSubtotal() > GetTotalPago()) throw EOrviECFErro("Total Pago é inferior ao Total do Cupom");
  std::string obs;
  for (std::size_t i = 0; i < observacao.size(); ++i) {
    if (observacao[i] == '\n' && (i == 0 || observacao[i - 1] != '\r')) obs += '\r';
    obs += observacao[i];
  }
  buffer_.push_back(obs);
  Rodape();
  ImprimeBuffer();
  Consumidor().SetEnviado(true);
  const E estadoAntes = estado_;
  const double subAntes = subTotal_, pagoAntes = totalPago_;
  estado_ = E::estLivre;
  totalPago_ = 0;
  try {
    SalvaEstado();
  } catch (...) {
    estado_ = estadoAntes, subTotal_ = subAntes, totalPago_ = pagoAntes;
    throw;
  }
}

void TOrviECFNaoFiscal::AbreGaveta() {
  if (GavetaCmd.empty()) {
    sys::TIniFile ini(NomeArqINI());
    GavetaCmd = ComandoDoINI(ini.ReadString("Impressora", "Comando_Abrir_Gaveta", "#27,#118,#150"));
  }
  EnviaTexto(GavetaCmd);
}

void TOrviECFNaoFiscal::CortaPapel(bool corteParcial) {
  if (CortaPapelCompletoCmd.empty() || CortaPapelParcialCmd.empty()) {
    sys::TIniFile ini(NomeArqINI());
    CortaPapelCompletoCmd = ComandoDoINI(ini.ReadString("Impressora", "Comando_Corta_Papel_Completo", "#27,#119"));
    CortaPapelParcialCmd = ComandoDoINI(ini.ReadString("Impressora", "Comando_Corta_Papel_Parcial", "#27,#109"));
  }
  EnviaTexto(corteParcial ? CortaPapelParcialCmd : CortaPapelCompletoCmd);
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
}

}  // namespace devices::ecf

namespace devices::ecf {

// Lists emptied, a new state, then the document's first lines go out.
void TOrviECFNaoFiscal::AbreDocumento(E novo, bool abreDia) {
  itens_.clear();
  pagamentos_.clear();
  cnfs_.clear();
  subTotal_ = 0;
  totalPago_ = 0;
  estado_ = novo;
  try {
    IniciaDocumento(abreDia);
  } catch (...) {
    RestauraCopia();
    throw;
  }
}

void TOrviECFNaoFiscal::CancelaItemVendido(int numItem) {
  if (estado_ != E::estVenda) throw EOrviECFErro("O Estado da Impressora nao é \"VENDA\"");
  if (itens_.empty()) throw EOrviECFErro("Nenhum Item foi vendido ainda");
  const std::string nnn = Zeros(numItem, 3);
  if (numItem < 1 || numItem > static_cast<int>(itens_.size()))
    throw EOrviECFErro("Item (" + nnn + ") fora da Faixa.");
  auto& item = itens_[static_cast<std::size_t>(numItem - 1)];
  if (item.Qtd == 0) throw EOrviECFErro("Item (" + nnn + ") já foi cancelado.");
  ZeraBuffer();
  buffer_.push_back("CANCELADO ITEM: " + nnn);
  ImprimeBuffer();
  GuardaCopia();
  try {
    subTotal_ = R2(subTotal_ - (TotalItem(item) + item.Desconto));
    item.Qtd = 0;
    auto& a = aliquotas_[static_cast<std::size_t>(item.PosAliq)];
    a.TotalDia = std::max(R2(a.TotalDia - item.BaseICMS), 0.0);
    item.BaseICMS = 0;
    itensCount_ = -1;
    SalvaEstado();
  } catch (...) {
    RestauraCopia();
    throw;
  }
}

void TOrviECFNaoFiscal::AbreRelatorioGerencial(int /*indice*/) {
  if (estado_ != E::estLivre && estado_ != E::estRequerZ && estado_ != E::estRequerX)
    throw EOrviECFErro("O Estado da Impressora não é \"LIVRE\"");
  ++numGNF_, ++numGRG_, ++numCER_;
  ZeraBuffer();
  const int w = Colunas();
  buffer_.push_back(LinhaCentralizada("GNF:" + Zeros(numGNF_, 6) + std::string(9, ' ') + "GRG:" + Zeros(numGRG_, 6), w));
  buffer_.push_back(std::string(static_cast<std::size_t>(w), '-'));
  buffer_.push_back(LinhaCentralizada("NAO E DOCUMENTO FISCAL", w));
  buffer_.push_back(LinhaExpandida(LinhaCentralizada("RELATORIO GERENCIAL", ColunasExpandidas())));
  buffer_.emplace_back();
  GuardaCopia();
  AbreDocumento(E::estRelatorio, false);
}

void TOrviECFNaoFiscal::LinhaRelatorioGerencial(const std::string& linha, int /*indiceBMP*/) {
  std::string texto = AjustaLinhas(linha, Colunas()), r;
  for (std::size_t i = 0; i < texto.size(); ++i) {
    if (texto[i] == '\n' && (i == 0 || texto[i - 1] != '\r')) r += '\r';
    r += texto[i];
  }
  EnviaTexto(r);
}

void TOrviECFNaoFiscal::FechaRelatorio() {
  if (estado_ != E::estRelatorio) return;
  ZeraBuffer();
  Rodape();
  ImprimeBuffer();
  estado_ = E::estLivre;
  try {
    SalvaEstado();
  } catch (...) {
    estado_ = E::estRelatorio;
    throw;
  }
}

void TOrviECFNaoFiscal::MontaRelatorioLeitura() {
  const int w = Colunas();
  auto j = [&](const std::string& t) { buffer_.push_back(LinhaJustificada(t, w)); };
  auto titulo = [&](const std::string& t) { buffer_.push_back(LinhaCentralizada(t, w, '-')); };
  auto v = [&](double x) { return Valor("###,###,##0.00", x); };
  double totalAliquotas = 0;
  for (const auto& a : aliquotas_) totalAliquotas += a.TotalDia;
  buffer_.push_back(std::string(static_cast<std::size_t>(w), '-'));
  titulo(" Contadores ");
  j("Reducoes Z:|" + Zeros(reducoesZ_, 4));
  j("Leitura  X:|" + Zeros(leiturasX_, 6));
  j("Cancelamentos de Cupom:|" + Zeros(cuponsCancelados_, 6));
  j("COO do Primeiro Cupom:|" + Zeros(cooInicial_, 6));
  j("COO do Ultimo Cupom:|" + Zeros(cooFinal_, 6));
  titulo(" Totalizadores ");
  j("Totalizador Geral:|" + v(grandeTotal_));
  j("Venda Bruta Diaria:|" + v(totalAliquotas));
  titulo("Total Vendido por Aliquota");
  auto dia = [&](std::size_t i) { return i < aliquotas_.size() ? aliquotas_[i].TotalDia : 0.0; };
  j("Substituicao Tributaria (FF)|" + v(dia(0)));
  j("Isencao (II)|" + v(dia(2)));
  j("Nao Incidencia (NN)|" + v(dia(1)));
  for (std::size_t i = 3; i < aliquotas_.size(); ++i)
    j(Zeros(static_cast<int>(i) + 1, 2) + "|" + (aliquotas_[i].Iss ? "S" : "T") +
      Valor("#0.00", aliquotas_[i].Aliquota) + "%|" + v(aliquotas_[i].TotalDia));
  j("Total Cancelado R$|" + v(cuponsCanceladosTotal_));
  j("T O T A L   R$|" + v(totalAliquotas));
  titulo(" Relatorio Gerencial ");
  j(" Relatorio Geral:|" + Zeros(numCER_, 6));
  titulo("Formas de Pagamento");
  for (const auto& f : formas_) j(f.Indice + "  " + LinhaEsquerda(f.Descricao, 20) + "|" + v(f.TotalDia));
  titulo("Comprovantes nao Fiscal");
  for (const auto& c : comprovantes_) j(c.Indice + "  " + LinhaEsquerda(c.Descricao, 20) + "|" + v(c.TotalDia));
  Rodape();
}

void TOrviECFNaoFiscal::LeituraX() {
  if (estado_ != E::estRequerX) TestaPodeAbrirCupom();
  ZeraBuffer();
  buffer_.push_back(LinhaExpandida(LinhaCentralizada("LEITURA X", ColunasExpandidas())));
  MontaRelatorioLeitura();
  GuardaCopia();
  const E s = GetEstado();
  ++leiturasX_;
  AbreDocumento(E::estLivre, s == E::estRequerZ || s == E::estRequerX);
}

void TOrviECFNaoFiscal::ReducaoZ(TDateTime /*dataHora*/) {
  if (estado_ == E::estBloqueada) throw EOrviECFErro("Dia já foi fechado. Redução Z já emitida");
  if (estado_ != E::estLivre && estado_ != E::estRequerZ)
    throw EOrviECFErro("O Estado da Impressora não é \"LIVRE\" Cancele o último Documento");
  ZeraBuffer();
  buffer_.push_back(LinhaExpandida(LinhaCentralizada("REDUCAO Z", ColunasExpandidas())));
  MontaRelatorioLeitura();
  GuardaCopia();
  ++reducoesZ_;
  const E novo = estado_ == E::estRequerZ ? E::estLivre : E::estBloqueada;
  if (estado_ == E::estRequerZ) dia_ = sys::Now();
  cuponsCancelados_ = 0;
  cuponsCanceladosTotal_ = 0;
  vendaBruta_ = 0;
  numCER_ = 0;
  for (auto& a : aliquotas_) a.TotalDia = 0;
  for (auto& f : formas_) f.TotalDia = 0;
  for (auto& c : comprovantes_) c.TotalDia = 0;
  AbreDocumento(novo, true);
}

}  // namespace devices::ecf

namespace devices::ecf {

int TOrviECFNaoFiscal::AchaCNF(const std::string& indice) const {
  for (std::size_t i = 0; i < comprovantes_.size(); ++i)
    if (comprovantes_[i].Indice == indice) return static_cast<int>(i);
  return -1;
}

TOrviECFAliquota* TOrviECFNaoFiscal::AchaICMSAliquota(std::string& aliquotaICMS) {
  const std::string t = util::UpperCase(util::Trim(aliquotaICMS));
  if (!t.empty() && (t[0] == 'F' || t[0] == 'I' || t[0] == 'N')) {
    aliquotaICMS = t[0] == 'F' ? "01" : t[0] == 'I' ? "03" : "02";
    return nullptr;
  }
  if (!t.empty() && t[0] == 'T') aliquotaICMS = "T" + util::PadLeft(t.substr(1, 2), 2, '0');
  return TOrviECFClass::AchaICMSAliquota(aliquotaICMS);
}

TOrviECFFormaPagamento* TOrviECFNaoFiscal::AchaFPGDescricao(const std::string& descricao, bool buscaExata,
                                                            bool ignorarCase, bool ignorarAcentos) {
  if (auto* f = TOrviECFClass::AchaFPGDescricao(descricao, buscaExata, ignorarCase, ignorarAcentos)) return f;
  std::string d = descricao;
  ProgramaFormaPagamento(d, true, "");
  return TOrviECFClass::AchaFPGDescricao(descricao, buscaExata, ignorarCase, ignorarAcentos);
}

TOrviECFComprovanteNaoFiscal* TOrviECFNaoFiscal::AchaCNFDescricao(const std::string& descricao, bool buscaExata,
                                                                  bool ignorarCase) {
  if (auto* c = TOrviECFClass::AchaCNFDescricao(descricao, buscaExata, ignorarCase)) return c;
  std::string d = descricao;
  ProgramaComprovanteNaoFiscal(d, "V", "");
  return TOrviECFClass::AchaCNFDescricao(descricao, buscaExata, ignorarCase);
}

void TOrviECFNaoFiscal::ProgramaFormaPagamento(std::string& descricao, bool /*permiteVinculado*/,
                                               const std::string& /*posicao*/) {
  const std::string chave = util::UpperCase(util::Trim(descricao));
  for (const auto& f : formas_)
    if (util::UpperCase(util::Trim(f.Descricao)) == chave) return;
  descricao = LinhaEsquerda(descricao, 20);
  GuardaCopia();
  try {
    formas_.push_back({Zeros(static_cast<int>(formas_.size()) + 1, 2), descricao, 0});
    SalvaEstado();
  } catch (...) {
    RestauraCopia();
    return;
  }
  CarregaFormasPagamento();
}

void TOrviECFNaoFiscal::ProgramaComprovanteNaoFiscal(std::string& descricao, const std::string& /*tipo*/,
                                                     const std::string& /*posicao*/) {
  const std::string chave = util::UpperCase(util::Trim(descricao));
  for (const auto& c : comprovantes_)
    if (util::UpperCase(util::Trim(c.Descricao)) == chave) return;
  descricao = LinhaEsquerda(descricao, 20);
  GuardaCopia();
  try {
    comprovantes_.push_back({Zeros(static_cast<int>(comprovantes_.size()) + 1, 2), descricao, 0});
    SalvaEstado();
  } catch (...) {
    RestauraCopia();
    return;
  }
  CarregaComprovantesNaoFiscais();
}

void TOrviECFNaoFiscal::CancelaCupom(int /*numCOOCancelar*/) {
  if (itens_.empty() && estado_ != E::estVenda && cnfs_.empty() && estado_ != E::estNaoFiscal)
    throw EOrviECFErro("Último Documento não é Cupom");
  const int w = Colunas();
  const double subtotal = GetSubtotal();
  ZeraBuffer();
  buffer_.push_back(LinhaExpandida(LinhaCentralizada("*** CUPOM CANCELADO ***", ColunasExpandidas())));
  GuardaCopia();
  try {
    if (estado_ == E::estVenda) {
      buffer_.insert(buffer_.begin(), LinhaExpandida(LinhaJustificada(
                                          "TOTAL  R$|" + Valor("#,###,##0.00", subtotal), ColunasExpandidas())));
      Rodape();
    } else if (estado_ == E::estPagamento || estado_ == E::estNaoFiscal) {
      Rodape();
    } else {
      // The coupon was closed: the cancellation is a document of its own.
      ++numCupom_;
      InsereCabecalho(buffer_);
      buffer_.push_back(LinhaJustificada("COO do Cupom Cancelado:|" + Zeros(numCupom_ - 1, 6), w));
      buffer_.push_back(LinhaJustificada("Valor da Operacao  R$:|" + Valor("#,###,##0.00", subtotal), w));
      buffer_.insert(buffer_.end(), {"", "Nome do Consumidor:", "", "Telefone do Cosumidor:", ""});
      Rodape();
    }
    ++cuponsCancelados_;
    cuponsCanceladosTotal_ = R2(cuponsCanceladosTotal_ + subtotal);
    for (const auto& it : itens_) {
      auto& a = aliquotas_[static_cast<std::size_t>(it.PosAliq)];
      a.TotalDia = R2(a.TotalDia - it.BaseICMS);
    }
    for (const auto& p : pagamentos_) {
      auto& f = formas_[static_cast<std::size_t>(p.PosFPG)];
      f.TotalDia = R2(f.TotalDia - p.ValorPago);
    }
    for (const auto& c : cnfs_) {
      auto& t = comprovantes_[static_cast<std::size_t>(c.PosCNF)];
      t.TotalDia = R2(t.TotalDia - c.Valor);
    }
    itens_.clear();
    pagamentos_.clear();
    cnfs_.clear();
    estado_ = E::estLivre;
    subTotal_ = 0;
    GravaBuffer();
    SalvaEstado();
    ImprimeBuffer();
  } catch (...) {
    RestauraCopia();
    try {
      ZeraBuffer();
    } catch (...) {
    }
    throw;
  }
}

void TOrviECFNaoFiscal::AbreNaoFiscal(const std::string& cpfCnpj, const std::string& nome,
                                      const std::string& endereco) {
  TestaPodeAbrirCupom();
  ZeraBuffer();
  const int w = Colunas();
  const std::string doc = util::Trim(cpfCnpj);
  if (!doc.empty()) {
    buffer_.push_back(std::string(static_cast<std::size_t>(w), '-'));
    buffer_.push_back(LinhaEsquerda("CPF/CNPJ Consumidor: " + doc, w));
    if (!nome.empty()) buffer_.push_back(LinhaEsquerda("Nome: " + nome, w));
    if (!endereco.empty()) buffer_.push_back(LinhaEsquerda("Endereco: " + endereco, w));
    buffer_.push_back(std::string(static_cast<std::size_t>(w), '-'));
  }
  GuardaCopia();
  AbreDocumento(E::estNaoFiscal, false);
}

void TOrviECFNaoFiscal::RegistraItemNaoFiscal(const std::string& codCNF, double valor, const std::string& obs) {
  if (estado_ != E::estNaoFiscal) throw EOrviECFErro("Comprovante Não Fiscal não foi aberto");
  if (valor <= 0) throw EOrviECFErro("Erro. Parâmetros inválidos.");
  const int pos = AchaCNF(codCNF);
  if (pos < 0) throw EOrviECFErro("Comprovante Não Fiscal " + codCNF + " Inválido");
  ZeraBuffer();
  auto& tipo = comprovantes_[static_cast<std::size_t>(pos)];
  buffer_.push_back(LinhaJustificada(Zeros(static_cast<int>(cnfs_.size()) + 1, 3) + "|" + tipo.Descricao + "|" +
                                         Valor("#,###,##0.00", valor),
                                     Colunas()));
  AdicionaPedacos(obs);
  ImprimeBuffer();
  GuardaCopia();
  const auto cnfsAntes = cnfs_;
  try {
    subTotal_ = R2(subTotal_ + valor);
    tipo.TotalDia = R2(tipo.TotalDia + valor);
    cnfs_.push_back({pos, valor});
    SalvaEstado();
  } catch (...) {
    RestauraCopia();
    cnfs_ = cnfsAntes;
    throw;
  }
}

void TOrviECFNaoFiscal::AbreCupomVinculado(const std::string& coo, const std::string& codFormaPagto,
                                           const std::string& /*codComprovanteNaoFiscal*/, double valor) {
  if (util::Trim(coo).empty()) throw EOrviECFErro("COO inválido");
  if (estado_ != E::estLivre) throw EOrviECFErro("O Estado da Impressora não é \"LIVRE\"");
  if (pagamentos_.empty()) throw EOrviECFErro("Ultimo Documento não é Cupom");
  std::string c = util::Trim(coo);
  c = c.size() >= 6 ? c.substr(0, 6) : util::PadLeft(c, 6, '0');
  const int pos = AchaFPG(codFormaPagto);
  if (pos < 0) throw EOrviECFErro("Posição de Pagamento: " + codFormaPagto + " inválida");
  bool usada = false;
  for (const auto& p : pagamentos_) usada = usada || p.PosFPG == pos;
  const auto& forma = formas_[static_cast<std::size_t>(pos)];
  if (!usada)
    throw EOrviECFErro("Forma de Pagamento: " + forma.Descricao + " não foi utilizada no Cupom anterior");
  ++numGNF_, ++numCDC_;
  ZeraBuffer();
  const int w = Colunas();
  buffer_.push_back(LinhaCentralizada("GNF:" + Zeros(numGNF_, 6) + std::string(9, ' ') + "CDC:" + Zeros(numCDC_, 6), w));
  buffer_.emplace_back();
  buffer_.push_back(LinhaCentralizada("COMPROVANTE NAO FISCAL VINCULADO", w));
  buffer_.emplace_back();
  buffer_.push_back(LinhaJustificada("COO do documento de compra:|" + c, w));
  buffer_.push_back(LinhaJustificada("VALOR TOTAL DA COMPRA   R$:|" + Valor("##,###,##0.00", subTotal_), w));
  buffer_.push_back(LinhaJustificada(LinhaEsquerda(forma.Descricao, 23) + " R$:|" + Valor("##,###,##0.00", valor), w));
  buffer_.emplace_back();
  GuardaCopia();
  AbreDocumento(E::estRelatorio, false);
}

void TOrviECFNaoFiscal::MudaHorarioVerao() {
  verao_ = !verao_;
  try {
    SalvaEstado();
  } catch (...) {
    verao_ = !verao_;
    throw;
  }
}

void TOrviECFNaoFiscal::MudaHorarioVerao(bool horarioVerao) {
  if (horarioVerao != GetHorarioVerao()) MudaHorarioVerao();
}

}  // namespace devices::ecf
