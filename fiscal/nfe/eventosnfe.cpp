/*
 * Translates NF-e event codes, schemas, services and a few small enumerations to and from their
 * texts. Most conversions search two parallel lists, where entry i of one belongs to entry i of
 * the other; the schema of a layout and the name of a schema are read instead from arrays indexed
 * by the enumerator's number. The tables are constant, so the conversions share no changing state.
 * The one call with a lasting purpose is RegisterNFeEventConverter, which offers the event
 * conversion to the common DFe code under the key "NFe".
 */
#include "eventosnfe.h"

#include <fiscal/dfe/lookup.h>

#include <iterator>

namespace fiscal::nfe {

using dfe::LookupTextByValue;
using dfe::LookupValueByText;

namespace {

// Paired by position with kEvento below: "110111" is the third entry here and teCancelamento the
// third there. Both lists hold 51 entries, and a code inserted in one without its partner at the
// same place in the other shifts every later pair.
constexpr std::initializer_list<const char*> kEventoCod = {
    "-99999", "110110", "110111", "110112", "110140", "111500", "111501", "111502", "111503",
    "210200", "210210", "210220", "210240", "610600", "610614", "790700", "990900", "990910",
    "110180", "610554", "610510", "610615", "610610", "110130", "110131", "110150", "610130",
    "610131", "610601", "110192", "110193", "610514", "610500", "110750", "110751", "510630",
    "110001", "112110", "112120", "112130", "112140", "211110", "211120", "211124", "211128",
    "211130", "211140", "211150", "212110", "212120", "112150"};
constexpr std::initializer_list<TOrviTipoEvento> kEvento = {
    teNaoMapeado, teCCe, teCancelamento, teCancSubst, teEPECNFe, tePedProrrog1, tePedProrrog2,
    teCanPedProrrog1, teCanPedProrrog2, teManifDestConfirmacao, teManifDestCiencia,
    teManifDestDesconhecimento, teManifDestOperNaoRealizada, teRegistroCTe, teMDFeAutorizadoComCTe,
    teAverbacaoExportacao, teVistoriaSuframa, teConfInternalizacao, teComprEntrega,
    teRegPasAutMDFeComCte, teRegPasNfeProMDFe, teCancelamentoMDFeAutComCTe, teMDFeAutorizado,
    teComprEntregaNFe, teCancComprEntregaNFe, teAtorInteressadoNFe, teComprEntregaCTe,
    teCancComprEntregaCTe, teCTeCancelado, teInsucessoEntregaNFe, teCancInsucessoEntregaNFe,
    teRegPasNfeProMDFeCte, teRegistroPassagemNFe, teConcFinanceira, teCancConcFinanceira,
    teRegistroPassagemMDFe, teCancGenerico, tePagIntegLibCredPresAdq, teImporALCZFM,
    tePerecPerdaRouboFurtoTranspContratFornec, teFornecNaoRealizPagAntec, teSolicApropCredPres,
    teDestItemConsPessoal, tePerecPerdaRouboFurtoTranspContratAqu,
    teAceiteDebitoApuracaoNotaCredito, teImobilizacaoItem, teSolicApropCredCombustivel,
    teSolicApropCredBensServicos, teManifPedTransfCredIBSSucessao,
    teManifPedTransfCredCBSSucessao, teAtualizacaoDataPrevisaoEntrega};

// Paired by position with kSchemaEventoStem, so schcancNFe, third here, belongs to "e110111". The
// order follows neither kEventoCod nor the numbers throughout; what counts is that both lists
// change together.
constexpr std::initializer_list<TSchemaNFe> kSchemaEvento = {
    schCancGenerico, schEnvCCe, schcancNFe, schCancSubst, schEnvEPEC, schPedProrrog1,
    schPedProrrog2, schCanPedProrrog1, schCanPedProrrog2, schManifDestConfirmacao,
    schManifDestCiencia, schManifDestDesconhecimento, schManifDestOperNaoRealizada,
    schCompEntrega, schCancCompEntrega, schAtorInteressadoNFe, schInsucessoEntregaNFe,
    schCancInsucessoEntregaNFe, schConcFinanceira, schCancConcFinanceira,
    schPagIntegLibCredPresAdq, schImporALCZFM, schPerecPerdaRouboFurtoTranspContratFornec,
    schFornecNaoRealizPagAntec, schSolicApropCredPres, schDestItemConsPessoal,
    schPerecPerdaRouboFurtoTranspContratAqu, schAceiteDebitoApuracaoNotaCredito,
    schImobilizacaoItem, schSolicApropCredCombustivel, schSolicApropCredBensServicos,
    schManifPedTransfCredIBSSucessao, schManifPedTransfCredCBSSucessao,
    schAtualizacaoDataPrevisaoEntrega};
constexpr std::initializer_list<const char*> kSchemaEventoStem = {
    "e110001", "e110110", "e110111", "e110112", "e110140", "e111500", "e111501", "e111502",
    "e111503", "e210200", "e210210", "e210220", "e210240", "e110130", "e110131", "e110150",
    "e110192", "e110193", "e110750", "e110751", "e112110", "e112120", "e112130", "e112140",
    "e211110", "e211120", "e211124", "e211128", "e211130", "e211140", "e211150", "e212110",
    "e212120", "e112150"};

constexpr std::initializer_list<TLayOut> kLayOut = {
    LayNfeRecepcao, LayNfeRetRecepcao, LayNfeCancelamento, LayNfeInutilizacao, LayNfeConsulta,
    LayNfeStatusServico, LayNfeCadastro, LayNFeCCe, LayNFeEvento, LayNFeEventoAN,
    LayNFeConsNFeDest, LayNFeDownloadNFe, LayNfeAutorizacao, LayNfeRetAutorizacao,
    LayAdministrarCSCNFCe, LayDistDFeInt, LayNFCeEPEC, LayNFeURLQRCode, LayURLConsultaNFe,
    LayURLConsultaNFCe};
// Paired with kLayOut. LayNFeCCe, LayNFeEvento and LayNFeEventoAN share "RecepcaoEvento", so the
// way back from that name to a layout cannot tell the three apart.
constexpr std::initializer_list<const char*> kServico = {
    "NfeRecepcao", "NfeRetRecepcao", "NfeCancelamento", "NfeInutilizacao",
    "NfeConsultaProtocolo", "NfeStatusServico", "NfeConsultaCadastro", "RecepcaoEvento",
    "RecepcaoEvento", "RecepcaoEvento", "NfeConsultaDest", "NfeDownloadNF", "NfeAutorizacao",
    "NfeRetAutorizacao", "AdministrarCSCNFCe", "NFeDistribuicaoDFe", "EventoEPEC", "", "", ""};
// Indexed by the TLayOut number, not searched, so it must follow the order of the enumeration
// itself. The closing URL layouts have no schema and hold schErro.
constexpr TSchemaNFe kLayOutSchema[] = {
    schNfe, schconsReciNFe, schcancNFe, schInutNFe, schconsSitNFe, schconsStatServ, schconsCad,
    schenvEvento, schenvEvento, schenvEvento, schconsNFeDest, schdownloadNFe, schNfe,
    schretEnviNFe, schadmCscNFCe, schdistDFeInt, scheventoEPEC, schErro, schErro, schErro};
// Fails the build if the table and the enumeration up to LayURLConsultaNFCe differ in length; a
// swapped pair would still pass.
static_assert(std::size(kLayOutSchema) == LayURLConsultaNFCe + 1);

// Indexed by the TSchemaNFe number. These are schema names, not the event stems above: the
// substitution cancellation is "CancSubst" here and "e110112" there.
constexpr const char* kSchemaNFeNome[] = {
    "Erro", "Nfe", "cancNFe", "InutNFe", "EnvCCe", "EnvEventoCancNFe", "EnvConfRecebto",
    "EnvEPEC", "consReciNFe", "consSitNFe", "consStatServ", "consCad", "envEvento",
    "consNFeDest", "downloadNFe", "retEnviNFe", "admCscNFCe", "distDFeInt", "eventoEPEC",
    "CancSubst", "PedProrrog1", "PedProrrog2", "CanPedProrrog1", "CanPedProrrog2",
    "ManifDestConfirmacao", "ManifDestCiencia", "ManifDestDesconhecimento",
    "ManifDestOperNaoRealizada", "CompEntrega", "CancCompEntrega", "AtorInteressadoNFe",
    "InsucessoEntregaNFe", "CancInsucessoEntregaNFe", "ConcFinanceira", "CancConcFinanceira",
    "CancGenerico", "PagIntegLibCredPresAdq", "ImporALCZFM",
    "PerecPerdaRouboFurtoTranspContratFornec", "FornecNaoRealizPagAntec", "SolicApropCredPres",
    "DestItemConsPessoal", "PerecPerdaRouboFurtoTranspContratAqu",
    "AceiteDebitoApuracaoNotaCredito", "ImobilizacaoItem", "SolicApropCredCombustivel",
    "SolicApropCredBensServicos", "ManifPedTransfCredIBSSucessao",
    "ManifPedTransfCredCBSSucessao", "AtualizacaoDataPrevisaoEntrega"};
static_assert(std::size(kSchemaNFeNome) == schAtualizacaoDataPrevisaoEntrega + 1);

// The codes have gaps, with no 4 or 7, so they are paired instead of indexed. Order is free as
// long as both lists agree: taEmpresaSucessora comes last in one and its "8" last in the other.
constexpr std::initializer_list<TpcnTipoAutor> kAutor = {
    taEmpresaEmitente, taEmpresaDestinataria, taEmpresa, taFisco, taRFB, taOutros, taEmpresaSucessora};
constexpr std::initializer_list<const char*> kAutorCod = {"1", "2", "3", "5", "6", "9", "8"};

}  // namespace

// The unmapped event has a pair of its own, "-99999" with teNaoMapeado, so that text is found like
// any other code.
TOrviTipoEvento StrToTpEventoNFe(bool& ok, std::string_view code) {
  return LookupValueByText(ok, code, kEventoCod, kEvento);
}

// Registration happens when this is called, not when the program loads, so it has to run before
// common code asks for the "NFe" converter. It passes a plain function pointer, so the signature
// of StrToTpEventoNFe must stay the one the registration accepts.
void RegisterNFeEventConverter() { RegisterStrToTpEventoDFe(&StrToTpEventoNFe, "NFe"); }

// Takes the schema, not the event, despite its name. Schemas that do not belong to an event, such
// as schNfe, have no entry in the searched list.
std::string TipoEventoToNomeSchema(TSchemaNFe v) {
  return LookupTextByValue(v, kSchemaEvento, kSchemaEventoStem);
}

// Compares the whole code with each stem minus its leading "e": "110111" matches "e110111", while
// "110180" is a known event code but has no stem and gives false. An empty code gives false too.
// substr(1) throws on an empty text, so no stem may be empty.
bool EventoTemSchemaDetalhe(std::string_view codigo) {
  for (const char* stem : kSchemaEventoStem)
    if (!codigo.empty() && std::string_view(stem).substr(1) == codigo) return true;
  return false;
}

std::string TipoAutorToStr(TpcnTipoAutor v) { return LookupTextByValue(v, kAutor, kAutorCod); }
TpcnTipoAutor StrToTipoAutor(bool& ok, std::string_view s) { return LookupValueByText(ok, s, kAutorCod, kAutor); }
// The pairs are written out again, with the two lists swapped, in StrToAutorizacao. A new value
// has to be added to both functions at the same position, as with the two conversion pairs that
// follow.
std::string AutorizacaoToStr(TAutorizacao v) {
  return LookupTextByValue(v, {taNaoPermite, taPermite, taNaoInformar}, {"0", "1", ""});
}
TAutorizacao StrToAutorizacao(bool& ok, std::string_view s) {
  return LookupValueByText(ok, s, {"0", "1", ""}, {taNaoPermite, taPermite, taNaoInformar});
}
std::string tpMotivoToStr(TtpMotivo v) {
  return LookupTextByValue(v, {tmNaoEncontrado, tmRecusa, tmInexistente, tmOutro}, {"1", "2", "3", "4"});
}
TtpMotivo StrTotpMotivo(bool& ok, std::string_view s) {
  return LookupValueByText(ok, s, {"1", "2", "3", "4"}, {tmNaoEncontrado, tmRecusa, tmInexistente, tmOutro});
}
std::string IndOperacaoToStr(TpcnIndOperacao v) {
  return LookupTextByValue(v, {ioConsultaCSC, ioNovoCSC, ioRevogaCSC}, {"1", "2", "3"});
}
TpcnIndOperacao StrToIndOperacao(bool& ok, std::string_view s) {
  return LookupValueByText(ok, s, {"1", "2", "3"}, {ioConsultaCSC, ioNovoCSC, ioRevogaCSC});
}

std::string LayOutToServico(TLayOut v) { return LookupTextByValue(v, kLayOut, kServico); }
TLayOut ServicoToLayOut(bool& ok, std::string_view s) { return LookupValueByText(ok, s, kServico, kLayOut); }
// An enumerator beyond the table gives schErro, the same answer as for the URL layouts, so a
// caller cannot tell the two cases apart.
TSchemaNFe LayOutToSchema(TLayOut v) {
  return static_cast<std::size_t>(v) < std::size(kLayOutSchema) ? kLayOutSchema[v] : schErro;
}
// The size check comes before the read, so a number cast from outside the enumeration never
// indexes past the array.
std::string SchemaNFeToStr(TSchemaNFe v) {
  return static_cast<std::size_t>(v) < std::size(kSchemaNFeNome) ? kSchemaNFeNome[v] : "";
}

}  // namespace fiscal::nfe
