// The virtual ECF's memory, its open document and its state file.
#include "devices/ecf/emulated/ecfvirtual.h"

#include "devices/ecf/component/ecf.h"
#include "devices/ecf/protocol/descricao.h"

#include <cmath>
#include <cstdio>
#include <fstream>
#include <sstream>

#include <platform/sys/datetime.h>
#include <platform/sys/encoding.h>
#include <platform/sys/format.h>
#include <platform/sys/paths.h>
#include <platform/util/text.h>

namespace devices::ecf {

namespace sys = platform::sys;
using sys::Currency;

double RoundECF(bool arredonda, double valor) {
  return arredonda ? sys::RoundABNT(valor, 2) : sys::TruncTo(valor, 2);
}

namespace {

std::vector<std::string> Campos(std::string_view texto) {
  std::vector<std::string> c;
  std::size_t ini = 0;
  for (std::size_t i = 0; i < texto.size(); ++i)
    if (texto[i] == '|') {
      c.emplace_back(texto.substr(ini, i - ini));
      ini = i + 1;
    }
  if (ini < texto.size()) c.emplace_back(texto.substr(ini));
  return c;
}

std::string Num(double v, const FormatSettings& fs) { return sys::FloatToStr(v, fs); }
double LeNum(const std::string& s, const FormatSettings& fs) { return sys::StrToFloatDef(s, 0, fs); }
Currency Curr(double v) { return Currency::FromDouble(v); }

std::string Chave(int i, int digitos) {
  std::string s = std::to_string(i);
  return std::string(static_cast<std::size_t>(std::max(0, digitos - static_cast<int>(s.size()))), '0') + s;
}

}  // namespace

// ---- rows --------------------------------------------------------------------

double TOrviECFVirtualClassItemCupom::TotalLiquido() const {
  double bruto = TotalBruto();
  return DescAcres != 0 ? RoundECF(Arredonda, bruto + DescAcres) : bruto;
}

namespace {

// A description printed on two lines (an IMEI below the name) is kept on one:
// the state file holds a row per line, and a row cut in two would lose the item.
std::string UmaLinha(std::string d) {
  for (std::size_t p = d.find_first_of("\r\n"); p != std::string::npos; p = d.find_first_of("\r\n", p)) {
    const std::size_t fim = d.find_first_not_of("\r\n", p);
    d.replace(p, (fim == std::string::npos ? d.size() : fim) - p, " ");
    ++p;
  }
  return d;
}

}  // namespace

std::string TOrviECFVirtualClassItemCupom::AsString(const FormatSettings& fs) const {
  return std::to_string(Sequencia) + "|" + Codigo + "|" + UmaLinha(Descricao) + "|" + Num(Qtd, fs) + "|" + Num(ValorUnit, fs) +
         "|" + Num(DescAcres, fs) + "|" + Unidade + "|" + std::to_string(CodDepartamento) + "|" +
         std::to_string(AliqPos) + "|";
}

void TOrviECFVirtualClassItemCupom::SetAsString(std::string_view texto, const FormatSettings& fs) {
  std::vector<std::string> c = Campos(texto);
  if (c.size() < 9) return;
  Sequencia = sys::StrToIntDef(c[0], 0);
  Codigo = c[1];
  Descricao = c[2];
  Qtd = LeNum(c[3], fs);
  ValorUnit = LeNum(c[4], fs);
  DescAcres = LeNum(c[5], fs);
  Unidade = c[6];
  CodDepartamento = sys::StrToIntDef(c[7], 0);
  AliqPos = sys::StrToIntDef(c[8], 0);
}

std::string TOrviECFVirtualClassPagamentoCupom::AsString(const FormatSettings& fs) const {
  return std::to_string(PosFPG) + "|" + Num(ValorPago, fs) + "|" + Observacao + "|";
}

void TOrviECFVirtualClassPagamentoCupom::SetAsString(std::string_view texto, const FormatSettings& fs) {
  std::vector<std::string> c = Campos(texto);
  if (c.size() < 3) return;
  PosFPG = sys::StrToIntDef(c[0], 0);
  ValorPago = LeNum(c[1], fs);
  Observacao = c[2];
}

std::string TOrviECFVirtualClassCNFCupom::AsString(const FormatSettings& fs) const {
  return std::to_string(Sequencia) + "|" + std::to_string(PosCNF) + "|" + Num(Valor, fs) + "|" + Observacao + "|";
}

void TOrviECFVirtualClassCNFCupom::SetAsString(std::string_view texto, const FormatSettings& fs) {
  std::vector<std::string> c = Campos(texto);
  if (c.size() < 4) return;
  Sequencia = sys::StrToIntDef(c[0], 0);
  PosCNF = sys::StrToIntDef(c[1], 0);
  Valor = LeNum(c[2], fs);
  Observacao = c[3];
}

std::string TOrviECFVirtualClassAliquotaCupom::AsString(const FormatSettings& fs) const {
  return std::to_string(AliqPos) + "|" + Num(AliqValor, fs) + "|" + Num(Total, fs) + "|" + Num(Rateio, fs) + "|" +
         std::string(1, Tipo) + "|";
}

void TOrviECFVirtualClassAliquotaCupom::SetAsString(std::string_view texto, const FormatSettings& fs) {
  std::vector<std::string> c = Campos(texto);
  if (c.size() < 4) return;
  AliqPos = sys::StrToIntDef(c[0], 0);
  AliqValor = LeNum(c[1], fs);
  Total = LeNum(c[2], fs);
  Rateio = LeNum(c[3], fs);
  Tipo = (c.size() > 4 && !c[4].empty() && (c[4][0] == 'S' || c[4][0] == 'T')) ? c[4][0] : 'T';
}

TOrviECFVirtualClassAliquotaCupom* TOrviECFVirtualClassAliquotasCupom::Find(int aPos) const {
  for (const auto& a : *this)
    if (a->AliqPos == aPos) return a.get();
  return nullptr;
}

void TOrviECFVirtualClassAliquotasCupom::Remove(const TOrviECFVirtualClassAliquotaCupom* row) {
  std::erase_if(itens_, [row](const auto& p) { return p.get() == row; });
}

// ---- the open document -------------------------------------------------------

void TOrviECFVirtualClassCupom::Clear() {
  Itens.Clear();
  Pagamentos.Clear();
  CNF.Clear();
  Aliquotas.Clear();
  TotalPago = SubtotalICMS = SubtotalISSQN = DescAcresSubtotalICMS = DescAcresSubtotalISSQN = Currency();
  ChaveDFe.clear();
}

void TOrviECFVirtualClassCupom::SomaSubtotal(char tipo, Currency valor) {
  (tipo == 'S' ? SubtotalISSQN : SubtotalICMS) += valor;
}

void TOrviECFVirtualClassCupom::SomaAliquota(int aliqPos, double aliqValor, char tipo, double valor) {
  TOrviECFVirtualClassAliquotaCupom* a = Aliquotas.Find(aliqPos);
  if (!a) {
    a = Aliquotas.New();
    a->AliqPos = aliqPos;
    a->AliqValor = aliqValor;
    a->Tipo = tipo;
  }
  a->Total += valor;
}

void TOrviECFVirtualClassCupom::SubtraiAliquota(int aliqPos, double valor) {
  TOrviECFVirtualClassAliquotaCupom* a = Aliquotas.Find(aliqPos);
  if (!a) return;
  a->Total -= valor;
  if (a->Total <= 0) Aliquotas.Remove(a);
}

TOrviECFVirtualClassItemCupom* TOrviECFVirtualClassCupom::VendeItem(const std::string& codigo,
                                                                    const std::string& descricao, double qtd,
                                                                    double valorUnit, const std::string& unidade,
                                                                    int codDepartamento,
                                                                    const TOrviECFAliquota& aliquota) {
  if (!CNF.empty()) throw EOrviECFErro("Cupom Não Fiscal já iniciado");
  if (Itens.Count() >= 999) throw EOrviECFErro("Máximo de Itens já atingido (999)");
  TOrviECFVirtualClassItemCupom* item = Itens.New();
  item->Sequencia = Itens.Count();
  item->Codigo = codigo;
  item->Descricao = descricao;
  item->Qtd = qtd;
  item->ValorUnit = valorUnit;
  item->Unidade = unidade;
  item->CodDepartamento = codDepartamento;
  item->AliqPos = aliquota.Sequencia - 1;
  item->Arredonda = ecf_.ArredondaItemMFD;
  SomaSubtotal(aliquota.Tipo(), Curr(item->TotalLiquido()));
  SomaAliquota(item->AliqPos, aliquota.Aliquota, aliquota.Tipo(), item->TotalLiquido());
  return item;
}

void TOrviECFVirtualClassCupom::VerificaFaixaItem(int numItem) const {
  if (numItem < 1 || numItem > Itens.Count())
    throw EOrviECFErro("Item (" + Chave(numItem, 3) + ") fora da Faixa.");
}

void TOrviECFVirtualClassCupom::DescAcresItem(TOrviECFVirtualClassItemCupom& item, double valor) {
  VerificaFaixaItem(item.Sequencia);
  if (item.DescAcres != 0)
    throw EOrviECFErro("Item (" + Chave(item.Sequencia, 3) + ") já recebeu Desconto ou Acrescimo.");
  item.DescAcres = ecf_.RoundECF(valor);
  if (TOrviECFVirtualClassAliquotaCupom* a = Aliquotas.Find(item.AliqPos)) {
    SomaSubtotal(a->Tipo, Curr(item.DescAcres));
    a->Total += item.DescAcres;
  }
}

void TOrviECFVirtualClassCupom::CancelaDescAcresItem(TOrviECFVirtualClassItemCupom& item) {
  if (TOrviECFVirtualClassAliquotaCupom* a = Aliquotas.Find(item.AliqPos)) {
    SomaSubtotal(a->Tipo, -Curr(item.DescAcres));
    a->Total -= item.DescAcres;
  }
  item.DescAcres = 0;
}

void TOrviECFVirtualClassCupom::CancelaItem(int numItem) {
  VerificaFaixaItem(numItem);
  TOrviECFVirtualClassItemCupom& item = *Itens[numItem - 1];
  double liquido = item.TotalLiquido();
  item.Qtd = 0;
  item.DescAcres = 0;
  // An item whose row is gone (a total rounded to 0) changes nothing.
  if (TOrviECFVirtualClassAliquotaCupom* a = Aliquotas.Find(item.AliqPos)) {
    SomaSubtotal(a->Tipo, -Curr(liquido));
    SubtraiAliquota(item.AliqPos, liquido);
  }
}

void TOrviECFVirtualClassCupom::SetDescAcresSubtotal(Currency valor) {
  if (valor == DescAcresSubtotal()) return;
  if (DescAcresSubtotal() != Currency()) throw EOrviECFErro("Desconto/Acrescimo de SubTotal já foi informado");
  if (valor == Currency() || Aliquotas.empty()) return;
  double p = sys::TruncTo(valor.ToDouble() / SubTotal().ToDouble() * 100, 2);
  Currency soma;
  for (const auto& a : Aliquotas) {
    double parte = sys::TruncTo(p / 100 * a->Total, 2);
    a->Rateio = parte;
    Currency c = Curr(parte);
    (a->Tipo == 'S' ? DescAcresSubtotalISSQN : DescAcresSubtotalICMS) += c;
    SomaSubtotal(a->Tipo, c);
    soma += c;
  }
  Currency resto = valor - soma;
  if (resto == Currency()) return;
  TOrviECFVirtualClassAliquotaCupom* maior = nullptr;
  for (const auto& a : Aliquotas)
    if (!maior || a->Total > maior->Total || (a->Total == maior->Total && a->AliqValor > maior->AliqValor))
      maior = a.get();
  maior->Rateio += resto.ToDouble();
  (maior->Tipo == 'S' ? DescAcresSubtotalISSQN : DescAcresSubtotalICMS) += resto;
  SomaSubtotal(maior->Tipo, resto);
}

void TOrviECFVirtualClassCupom::EfetuaPagamento(int posFPG, double valor, const std::string& observacao) {
  if (Pagamentos.Count() >= 999) throw EOrviECFErro("Máximo de Pagamentos já atingido (999)");
  double v = ecf_.RoundECF(valor);
  TOrviECFVirtualClassPagamentoCupom* p = Pagamentos.New();
  p->PosFPG = posFPG;
  p->ValorPago = std::fabs(v);
  p->Observacao = observacao;
  if (v > 0) TotalPago += Curr(v);
}

TOrviECFVirtualClassCNFCupom* TOrviECFVirtualClassCupom::RegistraCNF(int posCNF, double valor,
                                                                     const std::string& observacao) {
  if (!Itens.empty()) throw EOrviECFErro("Cupom de venda já iniciado");
  TOrviECFVirtualClassCNFCupom* c = CNF.New();
  c->Sequencia = CNF.Count();
  c->PosCNF = posCNF;
  c->Valor = ecf_.RoundECF(valor);
  c->Observacao = observacao;
  SubtotalICMS += Curr(c->Valor);
  return c;
}

void TOrviECFVirtualClassCupom::SaveToINI(sys::TMemIniFile& ini, const FormatSettings& fs) const {
  ini.WriteString("Variaveis", "ChaveCupom", ChaveDFe);
  ini.WriteString("Cupom", "DescontoAcrescimo", Num(DescAcresSubtotalICMS.ToDouble(), fs));
  ini.WriteString("Cupom", "DescontoAcrescimoISSQN", Num(DescAcresSubtotalISSQN.ToDouble(), fs));
  ini.WriteString("Cupom", "Subtotal", Num(SubtotalICMS.ToDouble(), fs));
  ini.WriteString("Cupom", "SubTotalISSQN", Num(SubtotalISSQN.ToDouble(), fs));
  ini.WriteString("Cupom", "TotalPago", Num(TotalPago.ToDouble(), fs));
  for (int i = 0; i < Itens.Count(); ++i) ini.WriteString("Cupom_Items", Chave(i, 3), Itens[i]->AsString(fs));
  for (int i = 0; i < Pagamentos.Count(); ++i)
    ini.WriteString("Cupom_Pagamentos", Chave(i, 3), Pagamentos[i]->AsString(fs));
  for (int i = 0; i < CNF.Count(); ++i)
    ini.WriteString("Cupom_Comprovantes_Nao_Fiscais", Chave(i, 2), CNF[i]->AsString(fs));
  for (int i = 0; i < Aliquotas.Count(); ++i)
    ini.WriteString("Cupom_Aliquotas", Chave(i, 2), Aliquotas[i]->AsString(fs));
}

void TOrviECFVirtualClassCupom::LoadFromINI(const sys::TMemIniFile& ini, const FormatSettings& fs) {
  std::string chave = ChaveDFe;
  Clear();
  ChaveDFe = ini.ReadString("Variaveis", "ChaveCupom", chave);
  DescAcresSubtotalICMS = Curr(LeNum(ini.ReadString("Cupom", "DescontoAcrescimo", "0"), fs));
  DescAcresSubtotalISSQN = Curr(LeNum(ini.ReadString("Cupom", "DescontoAcrescimoISSQN", "0"), fs));
  std::string v;
  for (int i = 0; i <= 99 && ini.TryReadString("Cupom_Aliquotas", Chave(i, 2), v); ++i)
    Aliquotas.New()->SetAsString(v, fs);
  for (int i = 0; i <= 999 && ini.TryReadString("Cupom_Items", Chave(i, 3), v); ++i) {
    TOrviECFVirtualClassItemCupom* item = Itens.New();
    item->Sequencia = Itens.Count();
    item->Arredonda = ecf_.ArredondaItemMFD;
    item->SetAsString(v, fs);
    if (item->Qtd > 0)
      if (TOrviECFVirtualClassAliquotaCupom* a = Aliquotas.Find(item->AliqPos))
        SomaSubtotal(a->Tipo, Curr(item->TotalLiquido()));
  }
  for (int i = 0; i <= 999 && ini.TryReadString("Cupom_Pagamentos", Chave(i, 3), v); ++i) {
    TOrviECFVirtualClassPagamentoCupom* p = Pagamentos.New();
    p->SetAsString(v, fs);
    if (platform::util::UpperCase(p->Observacao) != "TROCO") TotalPago += Curr(std::max(p->ValorPago, 0.0));
  }
  for (int i = 0; i <= 99 && ini.TryReadString("Cupom_Comprovantes_Nao_Fiscais", Chave(i, 2), v); ++i) {
    TOrviECFVirtualClassCNFCupom* c = CNF.New();
    c->Sequencia = CNF.Count();
    c->SetAsString(v, fs);
    SubtotalICMS += Curr(c->Valor);
  }
  SubtotalICMS += DescAcresSubtotalICMS;
  SubtotalISSQN += DescAcresSubtotalISSQN;
}

// ---- driver: memory and state file -------------------------------------------

std::string NomeArqINIPadrao(int numECF) {
  return sys::IncludeTrailingPathDelimiter(sys::ProgramFolder()) + "orviecf" + Chave(numECF, 3) + ".ini";
}

TOrviECFVirtualClass::TOrviECFVirtualClass(TOrviECFVirtual* owner)
    : TOrviECFSemMemoriaFiscal<TOrviECFClass>(nullptr),
      dia_(sys::Now()),
      owner_(owner),
      cupom_(std::make_unique<TOrviECFVirtualClassCupom>(*this)) {
  AplicaFichaModelo(FichaDoECFVirtual());
  Operador.clear();
  ArredondaItemMFD = true;
  // The tables exist from the start; reading the state file fills them.
  TOrviECFClass::CarregaAliquotas();
  TOrviECFClass::CarregaFormasPagamento();
  TOrviECFClass::CarregaRelatoriosGerenciais();
  TOrviECFClass::CarregaComprovantesNaoFiscais();
}

TOrviECFVirtualClass::~TOrviECFVirtualClass() = default;

void TOrviECFVirtualClass::SetNumECF(int v) {
  if (v != numECF_) numECF_ = std::clamp(v, 1, 999);
}
void TOrviECFVirtualClass::SetNumCRO(int v) {
  if (v != numCRO_) numCRO_ = std::clamp(v, 1, 999);
}

void TOrviECFVirtualClass::AcertaNomeArqINI() {
  if (nomeArqINI_.empty()) nomeArqINI_ = NomeArqINIPadrao(numECF_);
}

void TOrviECFVirtualClass::LeArqINI() {
  GravaLog("LeArqINI");
  AcertaNomeArqINI();
  std::vector<std::string> lista;
  bool tratado = false;
  if (QuandoLerArqINI) QuandoLerArqINI(lista, tratado);
  if (!tratado) LeArqINIVirtual(lista);
  INItoClass(lista);
}

void TOrviECFVirtualClass::GravaArqINI() {
  GravaLog("GravaArqINI");
  AcertaNomeArqINI();
  std::vector<std::string> lista;
  ClasstoINI(lista);
  bool tratado = false;
  if (QuandoGravarArqINI) QuandoGravarArqINI(lista, tratado);
  if (!tratado) GravaArqINIVirtual(lista);
}

void TOrviECFVirtualClass::LeArqINIVirtual(std::vector<std::string>& lista) {
  if (!std::ifstream(nomeArqINI_)) CriarMemoriaInicial();
  std::ifstream f(nomeArqINI_, std::ios::binary);
  if (!f) throw EOrviECFErro("Erro ao ler o arquivo: " + nomeArqINI_);
  std::stringstream ss;
  ss << f.rdbuf();
  std::string texto = ss.str();
  if (!sys::IsValidUtf8(texto)) texto = sys::Cp1252ToUtf8(texto);
  lista.clear();
  std::string linha;
  for (char c : texto) {
    if (c == '\n') {
      if (!linha.empty() && linha.back() == '\r') linha.pop_back();
      lista.push_back(linha);
      linha.clear();
    } else {
      linha += c;
    }
  }
  if (!linha.empty()) lista.push_back(linha);
}

void TOrviECFVirtualClass::GravaArqINIVirtual(const std::vector<std::string>& lista) {
  std::string texto;
  for (const std::string& l : lista) texto += l + "\r\n";
  texto = sys::Utf8ToCp1252(texto);
  // Written beside and renamed over, so a failed write leaves the last state whole.
  std::string temp = nomeArqINI_ + ".tmp";
  bool ok = false;
  if (std::FILE* f = std::fopen(temp.c_str(), "wb")) {
    ok = std::fwrite(texto.data(), 1, texto.size(), f) == texto.size();
    ok = (std::fflush(f) == 0) && ok;
    ok = (std::fclose(f) == 0) && ok;
  }
  if (!ok || std::rename(temp.c_str(), nomeArqINI_.c_str()) != 0) {
    std::remove(temp.c_str());
    throw EOrviECFErro("Erro ao gravar o arquivo: " + nomeArqINI_);
  }
}

// The numeric keys of [Variaveis], in the file's order: those before
// DiaMovimento and those after HorarioVerao.
std::vector<TOrviECFVirtualClass::CampoINI> TOrviECFVirtualClass::CamposContadores() {
  return {{"NumCupom", &numCOO_, nullptr}, {"NumGNF", &numGNF_, nullptr},         {"NumGRG", &numGRG_, nullptr},
          {"NumCDC", &numCDC_, nullptr},   {"NumCER", &numCER_, nullptr},         {"GrandeTotal", nullptr, &grandeTotal_},
          {"VendaBruta", nullptr, &vendaBruta_}, {"NumCCF", &numCCF_, nullptr}};
}

std::vector<TOrviECFVirtualClass::CampoINI> TOrviECFVirtualClass::CamposDoDia() {
  return {{"ReducoesZ", &reducoesZ_, nullptr},
          {"LeiturasX", &leiturasX_, nullptr},
          {"COOInicial", &cooInicial_, nullptr},
          {"COOFinal", &cooFinal_, nullptr},
          {"CuponsCancelados", &cuponsCancelados_, nullptr},
          {"CuponsCanceladosTotal", nullptr, &cuponsCanceladosTotalICMS_},
          {"CuponsCanceladosTotalISSQN", nullptr, &cuponsCanceladosTotalISSQN_},
          {"CNFCancelados", &cnfCancelados_, nullptr},
          {"CNFCanceladosTotal", nullptr, &cnfCanceladosTotal_},
          {"CuponsCanceladosEmAberto", &cuponsCanceladosEmAberto_, nullptr},
          {"CuponsCanceladosEmAbertoTotal", nullptr, &cuponsCanceladosEmAbertoTotalICMS_},
          {"CuponsCanceladosEmAbertoTotalISSQN", nullptr, &cuponsCanceladosEmAbertoTotalISSQN_},
          {"TotalDescontos", nullptr, &totalDescontosICMS_},
          {"TotalAcrescimos", nullptr, &totalAcrescimosICMS_},
          {"TotalDescontosISSQN", nullptr, &totalDescontosISSQN_},
          {"TotalAcrescimosISSQN", nullptr, &totalAcrescimosISSQN_}};
}

void TOrviECFVirtualClass::INItoClass(const std::vector<std::string>& lista) {
  GravaLog("INItoClass");
  sys::TMemIniFile ini(lista);
  const FormatSettings& fs = Formato;
  const char* S = "Variaveis";
  std::string v;
  int estado = static_cast<int>(estado_);
  if (ini.TryReadString(S, "Estado", v)) estado = sys::StrToIntDef(v, estado);
  if (estado >= 0 && estado <= static_cast<int>(TOrviECFEstado::estNaoFiscal))
    estado_ = static_cast<TOrviECFEstado>(estado);
  auto numeros = [&](const std::vector<CampoINI>& campos) {
    for (const CampoINI& c : campos)
      if (ini.TryReadString(S, c.chave, v)) {
        if (c.inteiro) *c.inteiro = sys::StrToIntDef(v, *c.inteiro);
        if (c.decimal) *c.decimal = sys::StrToFloatDef(v, *c.decimal, fs);
      }
  };
  numeros(CamposContadores());
  if (ini.TryReadString(S, "DiaMovimento", v)) {
    TDateTime d;
    if (sys::TryStrToDate(v, d, fs)) dia_ = d;
  }
  if (ini.TryReadString(S, "HorarioVerao", v)) verao_ = v == "1";
  numeros(CamposDoDia());
  if (ini.TryReadString(S, "Operador", v)) Operador = v;
  if (ini.TryReadString(S, "PAF", v)) paf_ = v;
  // The serial is the printer's identity (the auxiliary file authorises it):
  // kept in the state file so that it outlives the program.
  if (numSerie_.empty() && ini.TryReadString(S, "NumSerie", v)) numSerie_ = v;

  auto tabela = [&](const char* secao, auto& lista_, auto leitura) {
    for (int i = 0; i <= 99 && ini.TryReadString(secao, Chave(i, 2), v); ++i) leitura(*lista_.New(), v);
  };
  TOrviECFClass::CarregaAliquotas();
  tabela("Aliquotas", Aliquotas(), [&](TOrviECFAliquota& a, const std::string& t) { a.SetAsString(t, fs); });
  TOrviECFClass::CarregaFormasPagamento();
  tabela("Formas_Pagamento", FormasPagamento(),
         [&](TOrviECFFormaPagamento& a, const std::string& t) { a.SetAsString(t, fs); });
  TOrviECFClass::CarregaRelatoriosGerenciais();
  tabela("Relatorios_Gerenciais", RelatoriosGerenciais(),
         [&](TOrviECFRelatorioGerencial& a, const std::string& t) { a.SetAsString(t); });
  TOrviECFClass::CarregaComprovantesNaoFiscais();
  tabela("Comprovantes_nao_Fiscais", ComprovantesNaoFiscais(),
         [&](TOrviECFComprovanteNaoFiscal& a, const std::string& t) { a.SetAsString(t, fs); });
  cupom_->LoadFromINI(ini, fs);
}

void TOrviECFVirtualClass::ClasstoINI(std::vector<std::string>& lista) {
  GravaLog("ClasstoINI");
  sys::TMemIniFile ini;
  const FormatSettings& fs = Formato;
  const char* S = "Variaveis";
  auto numeros = [&](const std::vector<CampoINI>& campos) {
    for (const CampoINI& c : campos)
      ini.WriteString(S, c.chave, c.inteiro ? std::to_string(*c.inteiro) : Num(*c.decimal, fs));
  };
  ini.WriteString(S, "Estado", std::to_string(static_cast<int>(estado_)));
  numeros(CamposContadores());
  ini.WriteString(S, "DiaMovimento", sys::DateToStr(dia_, fs));
  ini.WriteString(S, "HorarioVerao", verao_ ? "1" : "0");
  numeros(CamposDoDia());
  ini.WriteString(S, "Operador", Operador);
  ini.WriteString(S, "PAF", paf_);
  // Quoted: the serial ends in a blank, which a plain INI value loses.
  if (!numSerie_.empty()) ini.WriteString(S, "NumSerie", "\"" + numSerie_ + "\"");
  cupom_->SaveToINI(ini, fs);
  for (int i = 0; i < FormasPagamento().Count(); ++i)
    ini.WriteString("Formas_Pagamento", Chave(i, 2), FormasPagamento()[i]->AsString(fs));
  for (int i = 0; i < RelatoriosGerenciais().Count(); ++i)
    ini.WriteString("Relatorios_Gerenciais", Chave(i, 2), RelatoriosGerenciais()[i]->AsString());
  for (int i = 0; i < ComprovantesNaoFiscais().Count(); ++i)
    ini.WriteString("Comprovantes_nao_Fiscais", Chave(i, 2), ComprovantesNaoFiscais()[i]->AsString(fs));
  for (int i = 0; i < Aliquotas().Count(); ++i) ini.WriteString("Aliquotas", Chave(i, 2), Aliquotas()[i]->AsString(fs));
  lista = platform::util::SplitString(ini.GetText(), "\r\n");
  std::erase_if(lista, [](const std::string& l) { return l.empty(); });
}

void TOrviECFVirtualClass::CriaAliquotasFixas() {
  TOrviECFClass::CarregaAliquotas();
  const char* indices[] = {"F1", "I1", "N1", "FS1", "IS1", "NS1"};
  for (int i = 0; i < 6; ++i) {
    TOrviECFAliquota* a = Aliquotas().New();
    a->Indice = indices[i];
    a->Aliquota = 0;
    a->SetTipo(i < 3 ? 'T' : 'S');
  }
}

void TOrviECFVirtualClass::CriaFormasPagamentoFixas() {
  TOrviECFClass::CarregaFormasPagamento();
  for (const char* d : {"TROCO", "DINHEIRO"}) {
    TOrviECFFormaPagamento* f = FormasPagamento().New();
    f->Indice = Chave(FormasPagamento().Count() - 1, 2);
    f->Descricao = d;
    f->PermiteVinculado = false;
  }
}

void TOrviECFVirtualClass::CriarMemoriaInicial() {
  GravaLog("CriarMemoriaInicial");
  if (numSerie_.empty()) numSerie_ = "ORVI01NF" + sys::FormatDateTime("ddmmyyhhnnss", sys::Now()) + " ";
  CriaAliquotasFixas();
  CriaFormasPagamentoFixas();
  TOrviECFClass::CarregaRelatoriosGerenciais();
  TOrviECFRelatorioGerencial* rg = RelatoriosGerenciais().New();
  rg->Indice = "01";
  rg->Descricao = "DIVERSOS";
  TOrviECFClass::CarregaComprovantesNaoFiscais();
  for (const char* d : {"SANGRIA", "SUPRIMENTO"}) {
    TOrviECFComprovanteNaoFiscal* c = ComprovantesNaoFiscais().New();
    c->Indice = Chave(ComprovantesNaoFiscais().Count(), 2);
    c->Descricao = d;
  }
  GravaArqINI();
}

void TOrviECFVirtualClass::AtivarVirtual() {
  mfd_ = true;
  TOrviECFAliquotas& al = Aliquotas();
  auto indice = [&](int i) { return platform::util::UpperCase(al[i]->Indice); };
  if (al.Count() < 6 || indice(3) != "FS1" || indice(4) != "IS1" || indice(5) != "NS1") {
    std::vector<TOrviECFAliquota> velhas;
    for (const auto& a : al) velhas.push_back(*a);
    CriaAliquotasFixas();
    for (std::size_t i = 0; i < 3 && i < velhas.size(); ++i) Aliquotas()[static_cast<int>(i)]->Total = velhas[i].Total;
    for (std::size_t i = 3; i < velhas.size(); ++i) {
      auto a = std::make_unique<TOrviECFAliquota>(velhas[i]);
      a->Indice = Chave(Aliquotas().Count() + 1, 2);
      Aliquotas().Add(std::move(a));
    }
    GravaArqINI();
  }
  TOrviECFFormasPagamento& fp = FormasPagamento();
  if (fp.Count() < 2 || fp[0]->Indice != "00") {
    std::vector<TOrviECFFormaPagamento> velhas;
    for (const auto& f : fp) velhas.push_back(*f);
    CriaFormasPagamentoFixas();
    if (!velhas.empty()) FormasPagamento()[1]->Total = velhas[0].Total;
    for (std::size_t i = 1; i < velhas.size(); ++i)
      FormasPagamento().Add(std::make_unique<TOrviECFFormaPagamento>(velhas[i]));
    GravaArqINI();
  }
}

void TOrviECFVirtualClass::Ativar() {
  if (Ativo()) return;
  if (owner_)
    GravaLog("\r\n" + std::string(80, '-') + "\r\nATIVAR - " + sys::FormatDateTime("dd/mm/yy hh:nn:ss:zzz", sys::Now()) +
             " - Modelo: " + ModeloStr() + "\r\n" + std::string(80, '-') + "\r\n");
  TOrviECFClass::Ativar();
  try {
    LeArqINI();
    AtivarVirtual();
  } catch (...) {
    Desativar();
    throw;
  }
}

// ---- component ---------------------------------------------------------------

TOrviECFVirtual::TOrviECFVirtual() { CreateVirtualClass(); }

TOrviECFVirtual::~TOrviECFVirtual() {
  if (!ecf_) return;
  TOrviECF* ecf = ecf_;
  // The component must not keep a driver that is going away.
  if (&ecf->ECF() == driver_.get()) {
    try {
      ecf->Desativar();
    } catch (...) {
    }
  }
  ecf_ = nullptr;
  try {
    ecf->SetECFVirtual(nullptr);
  } catch (...) {
  }
}

void TOrviECFVirtual::SetECF(TOrviECF* ecf) {
  if (ecf == ecf_) return;
  TOrviECF* antigo = ecf_;
  ecf_ = ecf;
  if (antigo && antigo->ECFVirtual() == this) antigo->SetECFVirtual(nullptr);
  if (ecf_) ecf_->SetECFVirtual(this);
}
void TOrviECFVirtual::CreateVirtualClass() { driver_ = std::make_unique<TOrviECFVirtualClass>(this); }

std::string TOrviECFVirtual::NomeArqINI() const {
  return driver_->NomeArqINI().empty() ? NomeArqINIPadrao(driver_->NumECF()) : driver_->NomeArqINI();
}

}  // namespace devices::ecf
