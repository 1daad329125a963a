#pragma once
// Shared enumerations of the fiscal-printer component and its drivers.
#include <set>
#include <string>

#include <platform/sys/datetime.h>

#include "fiscal/paf/cat52.h"

namespace devices::ecf {

enum class TOrviECFTipoBilhete {
  tbRodIntermun, tbFerIntermun, tbAquIntermun, tbRodInterest, tbFerInterest, tbAquInterest, tbRodInternac,
  tbFerInternac, tbAquInternac
};
enum class TOrviECFTipoDocumento {
  docRZ, docLX, docCF, docCFBP, docCupomAdicional, docCFCancelamento, docCCD, docAdicionalCCD, docSegViaCCD,
  docReimpressaoCCD, docEstornoCCD, docCNF, docCNFCancelamento, docSangria, docSuprimento, docEstornoPagto, docRG,
  docLMF, docTodos, docNenhum
};
using TOrviECFTipoDocumentoSet = std::set<TOrviECFTipoDocumento>;
enum class TOrviECFFinalizaArqMFD { finMF, finMFD, finTDM, finRZ, finRFD, finNFP, finNFPTDM, finSintegra, finSPED };
enum class TOrviECFTipoContador { tpcCOO, tpcCRZ };
enum class TOrviECFTipoDownloadMFD { tdmfdTotal, tdmfdData, tdmfdCOO };
enum class TOrviAlinhamento { alDireita, alEsquerda, alCentro };

// The full fiscal data of an item (VendeItemEx).
struct TOrviECFItemEx {
  std::string Codigo, Descricao, AliquotaICMS;
  double Qtd = 0, ValorUnitario = 0, ValorDescontoAcrescimo = 0;
  std::string Unidade, TipoDescontoAcrescimo, DescontoAcrescimo;
  int CodDepartamento = 0;
  std::string EAN13;
  int CasasDecimaisQtde = 0, CasasDecimaisValor = 0;
  char ArredondaTrunca = 'A';
  std::string NCM, CFOP, InformacaoAdicional;
  double TotalDosTributos = 0;
  int OrigemProduto = 0;
  std::string CST_ICMS;
  int ModalidadeBCICMS = 0;
  double PercentualReducaoBCICMS = 0;
  std::string CSOSN;
  double ValorBaseCalculoSN = 0, ValorICMSRetidoSN = 0, AliquotaCalculoCreditoSN = 0, ValorCreditoICMSSN = 0;
  std::string ItemListaServico, CodigoISS, NaturezaOperacaoISS;
  int IndicadorIncentivoFiscalISS = 0;
  std::string CodigoIBGE;
  int ModalidadeBCICMSST = 0;
  double PercentualMargemICMSST = 0, PercentualReducaoBCICMSST = 0, ValorReducaoBCICMSST = 0, AliquotaICMSST = 0,
         ValorICMSST = 0, ValorICMSDesonerado = 0;
  int MotivoDesoneracaoICMS = 0;
  std::string CST_PIS;
  double BaseCalculoPIS = 0, AliquotaPIS = 0, ValorPIS = 0, QuantidadeVendidaPIS = 0, ValorAliquotaPIS = 0;
  std::string CST_COFINS;
  double BaseCalculoCOFINS = 0, AliquotaCOFINS = 0, ValorCOFINS = 0, QuantidadeVendidaCOFINS = 0,
         ValorAliquotaCOFINS = 0;
  std::string CEST;
};

// The name of one day's CAT52 or RFD file (the journal names its files the same way).
using fiscal::paf::NomeArqCAT52;

}  // namespace devices::ecf
