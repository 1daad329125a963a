// Paired-list conversions of the enumerations shared by every DF-e kind.
#include "pcnconversao.h"

#include "lookup.h"

#include <iterator>

namespace fiscal::dfe {

namespace {

template <class E>
using List = std::initializer_list<E>;
using Codes = std::initializer_list<const char*>;

constexpr List<TOrigemMercadoria> kOrigem = {
    oeNacional, oeEstrangeiraImportacaoDireta, oeEstrangeiraAdquiridaBrasil,
    oeNacionalConteudoImportacaoSuperior40, oeNacionalProcessosBasicos,
    oeNacionalConteudoImportacaoInferiorIgual40, oeEstrangeiraImportacaoDiretaSemSimilar,
    oeEstrangeiraAdquiridaBrasilSemSimilar, oeNacionalConteudoImportacaoSuperior70,
    oeReservadoParaUsoFuturo, oeVazio};
constexpr Codes kOrigemCod = {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9", ""};
constexpr List<TCSOSNIcms> kCSOSN = {csosnVazio, csosn101, csosn102, csosn103, csosn201, csosn202,
                                     csosn203,   csosn300, csosn400, csosn500, csosn900};
constexpr Codes kCSOSNCod = {"", "101", "102", "103", "201", "202", "203", "300", "400", "500", "900"};
constexpr List<TCSTIcms> kCST = {cstVazio, cst00, cst10, cst20, cst30, cst40, cst41, cst45,
                                 cst50, cst51, cst60, cst70, cst80, cst81, cst90, cstICMSOutraUF,
                                 cstICMSSN, cstPart10, cstPart90, cstRep41, cstRep60, cst02, cst15,
                                 cst53, cst61, cstPart20};
constexpr Codes kCSTEscrito = {"", "00", "10", "20", "30", "40", "41", "45", "50", "51", "60", "70", "80",
                               "81", "90", "90", "SN", "10", "90", "41", "60", "02", "15", "53", "61", "20"};
constexpr Codes kCSTLido = {"",   "00", "10", "20", "30", "40", "41", "45", "50",
                            "51", "60", "70", "80", "81", "90", "91", "SN", "10part",
                            "90part", "41rep", "60rep", "02", "15", "53", "61", "20part"};
constexpr List<TCSTPis> kPis = {pis01, pis02, pis03, pis04, pis05, pis06, pis07, pis08, pis09,
                                pis49, pis50, pis51, pis52, pis53, pis54, pis55, pis56, pis60,
                                pis61, pis62, pis63, pis64, pis65, pis66, pis67, pis70, pis71,
                                pis72, pis73, pis74, pis75, pis98, pis99};
constexpr List<TCSTCofins> kCofins = {cof01, cof02, cof03, cof04, cof05, cof06, cof07, cof08, cof09,
                                      cof49, cof50, cof51, cof52, cof53, cof54, cof55, cof56, cof60,
                                      cof61, cof62, cof63, cof64, cof65, cof66, cof67, cof70, cof71,
                                      cof72, cof73, cof74, cof75, cof98, cof99};
constexpr Codes kPisCofinsCod = {"01", "02", "03", "04", "05", "06", "07", "08", "09", "49", "50",
                                 "51", "52", "53", "54", "55", "56", "60", "61", "62", "63", "64",
                                 "65", "66", "67", "70", "71", "72", "73", "74", "75", "98", "99"};
constexpr List<TRegTribISSQN> kRegTrib = {RTISSNenhum, RTISSMicroempresaMunicipal, RTISSEstimativa,
                                          RTISSSociedadeProfissionais, RTISSCooperativa, RTISSMEI,
                                          RTISSMEEPP};
constexpr Codes kRegTribCod = {"0", "1", "2", "3", "4", "5", "6"};

// Literals of the event types by ordinal; empty where the type has none.
constexpr const char* kLiteral[] = {
    "NaoMapeado", "CCe", "Cancelamento", "ManifDestConfirmacao", "ManifDestCiencia",
    "ManifDestDesconhecimento", "ManifDestOperNaoRealizada", "Encerramento", "EPEC",
    "InclusaoCondutor", "MultiModal", "RegistroPassagem", "RegistroPassagemBRId", "EPECNFe",
    "RegistroCTe", "RegistroPassagemNFeCancelado", "RegistroPassagemNFeRFID", "CTeCancelado",
    "MDFeCancelado", "VistoriaSuframa", "PedProrrog1", "PedProrrog2", "CanPedProrrog1",
    "CanPedProrrog2", "EventoFiscoPP1", "EventoFiscoPP2", "EventoFiscoCPP1", "EventoFiscoCPP2",
    "RegistroPassagemNFe", "ConfInternalizacao", "CTeAutorizado", "MDFeAutorizado",
    "PrestDesacordo", "GTV", "MDFeAutorizado2", "NaoEmbarque", "MDFeCancelado2",
    "MDFeAutorizadoComCTe", "RegPasNfeProMDFe", "RegPasNfeProMDFeCte", "RegPasAutMDFeComCte",
    "CancelamentoMDFeAutComCTe", "AverbacaoExportacao", "AutCteComplementar",
    "CancCteComplementar", "CTeSubstituicao", "CTeAnulacao", "LiberacaoEPEC",
    "LiberacaoPrazoCanc", "AutorizadoRedespacho", "AutorizadoRedespIntermed",
    "AutorizadoSubcontratacao", "AutorizadoServMultimodal", "CancelamentoPorSubstituicao",
    "AlteracaoPoltrona", "", "", "", "", "", "", "", "ExcessoBagagem", "EncerramentoFisco",
    "ComprEntregaNFe", "CancComprEntregaNFe", "AtorInteressadoNFe", "ComprEntregaCTe",
    "CancComprEntregaCTe", "", "", "CancPrestDesacordo", "InsucessoEntregaCTe",
    "CancInsucessoEntregaCTe", "", "", "ConcFinanceira", "CancConcFinanceira",
    "RegistroPassagemMDFe", "CancGenerico", "PagIntegLibCredPresAdq", "ImporALCZFM",
    "PerecPerdaRouboFurtoTranspContratFornec", "FornecNaoRealizPagAntec", "SolicApropCredPres",
    "DestItemConsPessoal", "PerecPerdaRouboFurtoTranspContratAqu",
    "AceiteDebitoApuracaoNotaCredito", "ImobilizacaoItem", "SolicApropCredCombustivel",
    "SolicApropCredBensServicos", "ManifPedTransfCredIBSSucessao", "ManifPedTransfCredCBSSucessao",
    "AtualizacaoDataPrevisaoEntrega", "VinculoPagamento", "CancVinculoPgto"};
static_assert(std::size(kLiteral) == teCancVinculoPgto + 1);

struct UF {
  const char* sigla;
  int codigo;
};
constexpr UF kUF[] = {{"AC", 12}, {"AL", 27}, {"AP", 16}, {"AM", 13}, {"BA", 29}, {"CE", 23},
                      {"DF", 53}, {"ES", 32}, {"GO", 52}, {"MA", 21}, {"MT", 51}, {"MS", 50},
                      {"MG", 31}, {"PA", 15}, {"PB", 25}, {"PR", 41}, {"PE", 26}, {"PI", 22},
                      {"RJ", 33}, {"RN", 24}, {"RS", 43}, {"RO", 11}, {"RR", 14}, {"SC", 42},
                      {"SP", 35}, {"SE", 28}, {"TO", 17}};

}  // namespace

std::string TipoAmbienteToStr(TOrviTipoAmbiente v) {
  return LookupTextByValue(v, {taProducao, taHomologacao}, {"1", "2"});
}
TOrviTipoAmbiente StrToTipoAmbiente(bool& ok, std::string_view s) {
  return LookupValueByText(ok, s, {"1", "2"}, {taProducao, taHomologacao});
}
std::string TipoImpressaoToStr(TOrviTipoImpressao v) {
  return LookupTextByValue(v, {tiSemGeracao, tiRetrato, tiPaisagem, tiSimplificado, tiNFCe, tiMsgEletronica},
                           {"0", "1", "2", "3", "4", "5"});
}
TOrviTipoImpressao StrToTipoImpressao(bool& ok, std::string_view s) {
  return LookupValueByText(ok, s, {"0", "1", "2", "3", "4", "5"},
                           {tiSemGeracao, tiRetrato, tiPaisagem, tiSimplificado, tiNFCe, tiMsgEletronica});
}
std::string ProcessoEmissaoToStr(TOrviProcessoEmissao v) {
  return LookupTextByValue(v, {peAplicativoContribuinte, peAvulsaFisco, peAvulsaContribuinte,
                               peContribuinteAplicativoFisco, peProvedorAssinaturaAutorizacao},
                           {"0", "1", "2", "3", "4"});
}
TOrviProcessoEmissao StrToProcessoEmissao(bool& ok, std::string_view s) {
  return LookupValueByText(ok, s, {"0", "1", "2", "3", "4"},
                           {peAplicativoContribuinte, peAvulsaFisco, peAvulsaContribuinte,
                            peContribuinteAplicativoFisco, peProvedorAssinaturaAutorizacao});
}
std::string OrigemMercadoriaToStr(TOrigemMercadoria v) { return LookupTextByValue(v, kOrigem, kOrigemCod); }
TOrigemMercadoria StrToOrigemMercadoria(bool& ok, std::string_view s) {
  return LookupValueByText(ok, s, kOrigemCod, kOrigem);
}
std::string CSOSNIcmsToStr(TCSOSNIcms v) { return LookupTextByValue(v, kCSOSN, kCSOSNCod); }
TCSOSNIcms StrToCSOSNIcms(bool& ok, std::string_view s) { return LookupValueByText(ok, s, kCSOSNCod, kCSOSN); }
std::string CSTIcmsToStr(TCSTIcms v) { return LookupTextByValue(v, kCST, kCSTEscrito); }
TCSTIcms StrToCSTIcms(bool& ok, std::string_view s) { return LookupValueByText(ok, s, kCSTLido, kCST); }
std::string CSTPisToStr(TCSTPis v) { return LookupTextByValue(v, kPis, kPisCofinsCod); }
TCSTPis StrToCSTPis(bool& ok, std::string_view s) { return LookupValueByText(ok, s, kPisCofinsCod, kPis); }
std::string CSTCofinsToStr(TCSTCofins v) { return LookupTextByValue(v, kCofins, kPisCofinsCod); }
TCSTCofins StrToCSTCofins(bool& ok, std::string_view s) { return LookupValueByText(ok, s, kPisCofinsCod, kCofins); }
std::string IndicadorExToStr(TIndicadorEx v) {
  return LookupTextByValue(v, {tieNenhum, tieSim, tieNao}, {"", "1", "0"});
}
TIndicadorEx StrToIndicadorEx(bool& ok, std::string_view s) {
  return LookupValueByText(ok, s, {"", "1", "0"}, {tieNenhum, tieSim, tieNao});
}
std::string TipoNFeToStr(TTipoNFe v) { return LookupTextByValue(v, {tnEntrada, tnSaida}, {"0", "1"}); }
TTipoNFe StrToTipoNFe(bool& ok, std::string_view s) {
  return LookupValueByText(ok, s, {"0", "1"}, {tnEntrada, tnSaida});
}
std::string RegTribISSQNToStr(TRegTribISSQN v) { return LookupTextByValue(v, kRegTrib, kRegTribCod); }
TRegTribISSQN StrToRegTribISSQN(bool& ok, std::string_view s) {
  return LookupValueByText(ok, s, kRegTribCod, kRegTrib);
}
std::string indIEDestToStr(TindIEDest v) {
  return LookupTextByValue(v, {inContribuinte, inIsento, inNaoContribuinte}, {"1", "2", "9"});
}
TindIEDest StrToindIEDest(bool& ok, std::string_view s) {
  return LookupValueByText(ok, s, {"1", "2", "9"}, {inContribuinte, inIsento, inNaoContribuinte});
}
std::string indIncentivoToStr(TindIncentivo v) { return LookupTextByValue(v, {iiSim, iiNao}, {"1", "2"}); }
TindIncentivo StrToindIncentivo(bool& ok, std::string_view s) {
  return LookupValueByText(ok, s, {"1", "2"}, {iiSim, iiNao});
}
std::string tpIntegraToStr(TtpIntegra v) {
  return LookupTextByValue(v, {tiNaoInformado, tiPagIntegrado, tiPagNaoIntegrado}, {"", "1", "2"});
}
TtpIntegra StrTotpIntegra(bool& ok, std::string_view s) {
  return LookupValueByText(ok, s, {"", "1", "2"}, {tiNaoInformado, tiPagIntegrado, tiPagNaoIntegrado});
}

std::string TipoEventoToLiteral(TOrviTipoEvento v) {
  return static_cast<std::size_t>(v) < std::size(kLiteral) ? kLiteral[v] : "";
}

std::string CodigoUFToUF(int codigo) {
  for (const UF& u : kUF)
    if (u.codigo == codigo) return u.sigla;
  return "";
}

int UFToCodigoUF(std::string_view uf) {
  for (const UF& u : kUF)
    if (uf == u.sigla) return u.codigo;
  return -1;
}

}  // namespace fiscal::dfe
