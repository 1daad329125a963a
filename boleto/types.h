#pragma once
// Enumerations, value types and the exception of the boleto component.
// Ordinals follow the published order of each enumeration (the printer and the
// bank layouts rely on them).
#include <string>

#include <platform/sys/currency.h>
#include <platform/sys/datetime.h>
#include <platform/sys/error.h>

#include "boleto/tipoocorrencia.h"

namespace boleto {

using platform::sys::Currency;
using platform::sys::TDateTime;

// Failure of the component, the layout base class and the title and payee writes.
class EOrviBoleto : public platform::sys::Exception {
public:
    using platform::sys::Exception::Exception;
};

enum TOrviResponEmissao { tbCliEmite, tbBancoEmite, tbBancoReemite, tbBancoNaoReemite, tbBancoPreEmite };
enum TOrviCaracTitulo {
    tcSimples, tcVinculada, tcCaucionada, tcDescontada, tcVendor, tcDireta,
    tcSimplesRapComReg, tcCaucionadaRapComReg, tcDiretaEspecial
};
enum TOrviPessoa { pFisica, pJuridica, pOutras, pNenhum };
enum TOrviBolLayOut {
    lPadrao, lCarne, lFatura, lPadraoEntrega, lReciboTopo, lPadraoEntrega2,
    lFaturaDetal, lTermica80mm, lPadraoPIX, lPrestaServicos, lCarneA5
};
enum TOrviAceiteTitulo { atSim, atNao };
enum TOrviTipoDiasIntrucao { diCorridos, diUteis };
enum TOrviTipoImpressao { tipCarne, tipNormal };
enum TOrviTipoCarteira { tctSimples, tctRegistrada, tctEletronica };
enum TOrviCarteiraEnvio { tceCedente, tceBanco, tceBancoEmail };
enum TOrviCodigoDesconto { cdSemDesconto, cdValorFixo, cdPercentual };
enum TOrviCodigoJuros { cjValorDia, cjTaxaMensal, cjIsento, cjValorMensal, cjTaxaDiaria };
enum TOrviCodigoMulta { cmValorFixo, cmPercentual, cmIsento };
enum TOrviCodigoNegativacao {
    cnNenhum, cnProtestarCorrido, cnProtestarUteis, cnNaoProtestar, cnNegativar,
    cnNaoNegativar, cnCancelamento, cnNegativarUteis
};
enum TOperacao {
    tpInclui, tpAltera, tpBaixa, tpConsulta, tpConsultaDetalhe, tpPIXCriar,
    tpPIXCancelar, tpPIXConsultar, tpCancelar, tpTicket
};
enum TTipo_Pagamento {
    tpAceita_Qualquer_Valor, tpAceita_Valores_entre_Minimo_Maximo,
    tpNao_Aceita_Valor_Divergente, tpSomente_Valor_Minimo
};
enum TOrviIndicadorSituacaoBoleto { isbNenhum, isbAberto, isbBaixado, isbCancelado };
enum TOrviIndicadorBoletoVencido { ibvNenhum, ibvNao, ibvSim };
enum TTipoAmbienteWS { tawsProducao, tawsHomologacao, tawsSandBox };
enum TOrviTipoDesconto {
    tdNaoConcederDesconto, tdValorFixoAteDataInformada, tdPercentualAteDataInformada,
    tdValorAntecipacaoDiaCorrido, tdValorAntecipacaoDiaUtil,
    tdPercentualSobreValorNominalDiaCorrido, tdPercentualSobreValorNominalDiaUtil,
    tdCancelamentoDesconto
};
enum TOrviLayoutRemessa { c400, c240 };
enum TOrviIdentDistribuicao { tbBancoDistribui, tbClienteDistribui };
enum TOrviComplementoOcorrenciaOutrosDados {
    TCompDesconto, TCompJurosDia, TCompDescontoDiasAntecipacao, TCompDataLimiteDesconto,
    TCompCancelaProtestoAutomatico, TCompCarteiraCobranca, TCompCancelaNegativacaoAutomatica
};
enum TOrviIntegradoraBoleto { tibNenhum, tibKobana };
enum TOrviBoletoFCFiltro { fiNenhum, fiPDF, fiHTML, fiJPG };
enum TOrviPIXTipoChave { tchNenhuma, tchEmail, tchCPF, tchCNPJ, tchCelular, tchAleatoria };

// The layout kinds; the selector creates one layout class per kind.
enum TOrviTipoCobranca {
    cobNenhum, cobBancoDoBrasil, cobSantander, cobCaixaEconomica, cobCaixaSicob, cobBradesco,
    cobItau, cobBancoMercantil, cobSicred, cobBancoob, cobBanrisul, cobBanestes, cobHSBC,
    cobBancoDoNordeste, cobBRB, cobBicBanco, cobBradescoSICOOB, cobBancoSafra, cobSafraBradesco,
    cobBancoCECRED, cobBancoDaAmazonia, cobBancoDoBrasilSICOOB, cobUniprime, cobUnicredRS,
    cobBanese, cobCrediSIS, cobUnicredES, cobBancoCresolSCRS, cobCitiBank, cobBancoABCBrasil,
    cobDaycoval, cobUniprimeNortePR, cobBancoPine, cobBancoPineBradesco, cobUnicredSC,
    cobBancoAlfa, cobBancoDoBrasilAPI, cobBancoDoBrasilWS, cobBancoCresol, cobMoneyPlus,
    cobBancoC6, cobBancoRendimento, cobBancoInter, cobBancoSofisaSantander, cobBS2,
    cobPenseBankAPI, cobBTGPactual, cobBancoOriginal, cobBancoVotorantim, cobBancoPefisa,
    cobBancoFibra, cobBancoSofisaItau, cobBancoIndustrialBrasil, cobBancoAthenaBradesco,
    cobBancoQITechSCD, cobBancoUY3, cobBancoBocomBBM, cobBancoSicoob, cobBancoSisprime,
    cobBancoAilos, cobBancoCora, cobBancoSulcredi, cobBancoCredisan, cobBancoSofisa,
    cobBancoVortx, cobBancoAsaas
};
inline constexpr int kTipoCobrancaCount = 66;

}  // namespace boleto
