#include "dadosrz.h"

#include <cmath>
#include <cstdio>

#include <platform/sys/format.h>
#include <platform/util/text.h>

namespace devices::ecf {

namespace sys = platform::sys;

void TOrviECFDadosRZ::SetDataDoMovimento(TDateTime v) { dataDoMovimento_ = std::floor(v); }

void TOrviECFDadosRZ::Clear() {
  todas_.Clear();
  icms_.clear();
  issqn_.clear();
  cnf_.Clear();
  rg_.Clear();
  fpg_.Clear();
  for (int* c : {&COO, &CRO, &CRZ, &CCF, &CFD, &CDC, &CCDC, &GNF, &GRG, &GNFC, &CFC, &NCN}) *c = -1;
  for (double* v : {&ValorGrandeTotal, &ValorVendaBruta, &VendaLiquida, &CancelamentoICMS, &DescontoICMS,
                    &AcrescimoICMS, &SubstituicaoTributariaICMS, &IsentoICMS, &NaoTributadoICMS, &CancelamentoISSQN,
                    &DescontoISSQN, &AcrescimoISSQN, &SubstituicaoTributariaISSQN, &IsentoISSQN, &NaoTributadoISSQN,
                    &CancelamentoOPNF, &DescontoOPNF, &AcrescimoOPNF, &TotalOperacaoNaoFiscal, &TotalICMS,
                    &TotalISSQN, &TotalTroco})
    *v = -1;
  DataDaImpressora = DataHoraEmissao = dataDoMovimento_ = 0;
  NumeroDeSerie.clear();
  NumeroDeSerieMFD.clear();
  NumeroDoECF.clear();
  NumeroDaLoja.clear();
  NumeroCOOInicial.clear();
}

void TOrviECFDadosRZ::AdicionaAliquota(std::unique_ptr<TOrviECFAliquota> aliquota) {
  TOrviECFAliquota* a = aliquota.get();
  todas_.Add(std::move(aliquota));
  auto& vista = a->Tipo() == 'S' ? issqn_ : icms_;
  vista.push_back(a);
  a->Sequencia = static_cast<std::uint8_t>(vista.size());
}

void TOrviECFDadosRZ::CalculaValoresVirtuais() {
  if (TotalOperacaoNaoFiscal < 0 && !cnf_.empty()) {
    TotalOperacaoNaoFiscal = 0;
    for (const auto& c : cnf_) TotalOperacaoNaoFiscal += c->Total;
  }
  auto soma = [](const std::vector<TOrviECFAliquota*>& v, double& total) {
    if (total >= 0 || v.empty()) return;
    total = 0;
    for (const auto* a : v) total += a->Total;
  };
  soma(icms_, TotalICMS);
  soma(issqn_, TotalISSQN);
  if (ValorVendaBruta < 0) {
    double s = 0;
    for (double v : {IsentoICMS, NaoTributadoICMS, SubstituicaoTributariaICMS, DescontoICMS, CancelamentoICMS,
                     IsentoISSQN, NaoTributadoISSQN, SubstituicaoTributariaISSQN, DescontoISSQN, CancelamentoISSQN})
      if (v > -1) s += v;
    for (const auto& a : todas_) s += a->Total;
    if (s > 0) ValorVendaBruta = s;
  }
  if (VendaLiquida < 0 && ValorVendaBruta > -1) {
    VendaLiquida = ValorVendaBruta;
    for (double v : {CancelamentoICMS, DescontoICMS, TotalISSQN, CancelamentoISSQN, DescontoISSQN,
                     SubstituicaoTributariaISSQN, NaoTributadoISSQN, IsentoISSQN})
      if (v > -1) VendaLiquida -= v;
  }
}

namespace {

class Texto {
 public:
  explicit Texto(const FormatSettings& fs) : fs_(fs) {}
  void Linha(const std::string& s) { t_ += s + "\r\n"; }
  void Data(const char* chave, TDateTime v, const char* mascara) {
    if (v > 0) Linha(std::string(chave) + " = " + sys::FormatDateTime(mascara, v, fs_));
  }
  void Txt(const char* chave, const std::string& v) {
    if (!v.empty()) Linha(std::string(chave) + " = " + v);
  }
  void Cont(const char* chave, int v) {
    if (v < 0) return;
    char buf[32];
    std::snprintf(buf, sizeof buf, "%06d", v);
    Linha(std::string(chave) + " = " + buf);
  }
  void Valor(const std::string& chave, double v) {
    if (v > -1) Linha(chave + " = " + Num(v));
  }
  std::string Num(double v) const { return sys::FormatFloat("0.00", v, fs_); }
  const std::string& Str() const { return t_; }

 private:
  const FormatSettings& fs_;
  std::string t_;
};

std::string Indice2(const std::string& indice) { return platform::util::PadRight(indice, 2); }

std::string Conta4(int v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%04d", v);
  return buf;
}

}  // namespace

std::string TOrviECFDadosRZ::MontaDadosReducaoZ(const FormatSettings& fs) const {
  Texto t(fs);
  t.Linha("[ECF]");
  t.Data("DataECF", DataDaImpressora, "dd/mm/yy");
  t.Data("DataMovimento", dataDoMovimento_, "dd/mm/yy");
  t.Data("DataHoraEmissao", DataHoraEmissao, "dd/mm/yy hh:nn:ss");
  t.Txt("NumSerie", NumeroDeSerie);
  t.Txt("NumSerieMFD", NumeroDeSerieMFD);
  t.Txt("NumECF", NumeroDoECF);
  t.Txt("NumLoja", NumeroDaLoja);
  t.Txt("NumCOOInicial", NumeroCOOInicial);
  t.Cont("NumCOO", COO);
  t.Cont("NumCRZ", CRZ);
  t.Cont("NumCRO", CRO);
  t.Cont("NumGNF", GNF);
  t.Cont("NumCCF", CCF);
  t.Cont("NumCFD", CFD);
  t.Cont("NumCDC", CDC);
  t.Cont("NumGRG", GRG);
  t.Cont("NumNFC", GNFC);
  t.Cont("NumGNFC", GNFC);
  t.Cont("NumCFC", CFC);
  t.Cont("NumNCN", NCN);
  t.Cont("NumCCDC", CCDC);

  t.Linha("");
  t.Linha("[Totalizadores]");
  t.Valor("VendaBruta", ValorVendaBruta);
  t.Valor("VendaLiquida", VendaLiquida);
  t.Valor("GrandeTotal", ValorGrandeTotal);
  t.Valor("TotalDescontos", DescontoICMS);
  t.Valor("TotalCancelamentos", CancelamentoICMS);
  t.Valor("TotalAcrescimos", AcrescimoICMS);
  t.Valor("TotalDescontosISSQN", DescontoISSQN);
  t.Valor("TotalCancelamentosISSQN", CancelamentoISSQN);
  t.Valor("TotalAcrescimosISSQN", AcrescimoISSQN);
  t.Valor("TotalNaoFiscal", TotalOperacaoNaoFiscal);
  t.Valor("TotalDescontosOPNF", DescontoOPNF);
  t.Valor("TotalCancelamentosOPNF", CancelamentoOPNF);
  t.Valor("TotalAcrescimosOPNF", AcrescimoOPNF);
  t.Valor("TotalTroco", TotalTroco);

  if (!todas_.empty()) {
    t.Linha("");
    t.Linha("[Aliquotas]");
    int pos = 0;
    for (const auto& a : todas_) {
      char chave[32];
      std::snprintf(chave, sizeof chave, "%02d%c%04lld", ++pos, a->Tipo(), std::llround(a->Aliquota * 100));
      t.Linha(std::string(chave) + " = " + t.Num(a->Total));
    }
  }

  t.Linha("");
  t.Linha("[OutrasICMS]");
  t.Valor("TotalICMS", TotalICMS);
  t.Valor("TotalISSQN", TotalISSQN);
  t.Valor("TotalSubstituicaoTributaria", SubstituicaoTributariaICMS);
  t.Valor("TotalNaoTributado", NaoTributadoICMS);
  t.Valor("TotalIsencao", IsentoICMS);
  t.Valor("TotalSubstituicaoTributariaISSQN", SubstituicaoTributariaISSQN);
  t.Valor("TotalNaoTributadoISSQN", NaoTributadoISSQN);
  t.Valor("TotalIsencaoISSQN", IsentoISSQN);

  if (!cnf_.empty()) {
    t.Linha("");
    t.Linha("[NaoFiscais]");
    for (const auto& c : cnf_) t.Linha(Indice2(c->Indice) + "_" + c->Descricao + " = " + t.Num(c->Total));
    for (const auto& c : cnf_) t.Linha("CON_" + c->Descricao + " = " + Conta4(c->Contador));
  }
  t.Linha("");
  if (!rg_.empty()) {
    t.Linha("");
    t.Linha("[RelatoriosGerenciais]");
    for (const auto& r : rg_) t.Linha(Indice2(r->Indice) + "_" + r->Descricao + " = " + Conta4(r->Contador));
  }
  if (!fpg_.empty()) {
    t.Linha("");
    t.Linha("[MeiosDePagamento]");
    for (const auto& f : fpg_) t.Linha(Indice2(f->Indice) + "_" + f->Descricao + " = " + t.Num(f->Total));
  }
  return t.Str();
}

}  // namespace devices::ecf
