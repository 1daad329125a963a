#pragma once
// TOrviECFDadosRZ: the counters and totals of a Z reduction, -1 while not
// read, and their INI text (sections ECF, Totalizadores, Aliquotas,
// OutrasICMS, NaoFiscais, RelatoriosGerenciais, MeiosDePagamento) that the
// point of sale stores and reads back. Numbers in the text follow one
// explicit FormatSettings (the component's), never the process locale.
#include <string>
#include <vector>

#include "devices/ecf/driver/tabelas.h"

namespace devices::ecf {

class TOrviECFDadosRZ {
 public:
  TOrviECFDadosRZ() { Clear(); }
  TOrviECFDadosRZ(const TOrviECFDadosRZ&) = delete;
  TOrviECFDadosRZ& operator=(const TOrviECFDadosRZ&) = delete;

  TDateTime DataDaImpressora = 0, DataHoraEmissao = 0;
  TDateTime DataDoMovimento() const { return dataDoMovimento_; }
  void SetDataDoMovimento(TDateTime v);  // keeps the date only
  std::string NumeroDeSerie, NumeroDeSerieMFD, NumeroDoECF, NumeroDaLoja, NumeroCOOInicial;
  int COO, CRO, CRZ, CCF, CFD, CDC, CCDC, GNF, GRG, GNFC, CFC, NCN;
  double ValorGrandeTotal, ValorVendaBruta, VendaLiquida;
  double CancelamentoICMS, DescontoICMS, AcrescimoICMS;
  double SubstituicaoTributariaICMS, IsentoICMS, NaoTributadoICMS;
  double CancelamentoISSQN, DescontoISSQN, AcrescimoISSQN, SubstituicaoTributariaISSQN, IsentoISSQN,
      NaoTributadoISSQN;
  double CancelamentoOPNF, DescontoOPNF, AcrescimoOPNF, TotalOperacaoNaoFiscal;
  double TotalICMS, TotalISSQN, TotalTroco;

  const TOrviECFAliquotas& TodasAliquotas() const { return todas_; }
  // Views on the records of TodasAliquotas.
  const std::vector<TOrviECFAliquota*>& ICMS() const { return icms_; }
  const std::vector<TOrviECFAliquota*>& ISSQN() const { return issqn_; }
  TOrviECFComprovantesNaoFiscais& TotalizadoresNaoFiscais() { return cnf_; }
  TOrviECFRelatoriosGerenciais& RelatorioGerencial() { return rg_; }
  TOrviECFFormasPagamento& MeiosDePagamento() { return fpg_; }

  void Clear();
  // Takes the rate over and numbers it by its place among the ICMS or the ISS rates.
  void AdicionaAliquota(std::unique_ptr<TOrviECFAliquota> aliquota);
  // Computes what was not read but follows from what was.
  void CalculaValoresVirtuais();
  std::string MontaDadosReducaoZ(const FormatSettings& fs = platform::sys::DefaultFormatSettings()) const;

 private:
  TDateTime dataDoMovimento_ = 0;
  TOrviECFAliquotas todas_;
  std::vector<TOrviECFAliquota*> icms_, issqn_;
  TOrviECFComprovantesNaoFiscais cnf_;
  TOrviECFRelatoriosGerenciais rg_;
  TOrviECFFormasPagamento fpg_;
};

}  // namespace devices::ecf
