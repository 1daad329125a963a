#pragma once
// NF-e event codes, event fields, SEFAZ services and schema names.

#include <fiscal/dfe/pcnconversao.h>

#include <cstdint>
#include <string>
#include <string_view>

namespace fiscal::nfe {

using namespace fiscal::dfe;

enum TpcnTipoAutor : uint8_t {
  taEmpresaEmitente, taEmpresaDestinataria, taEmpresa, taFisco, taRFB, taOutros, taEmpresaSucessora
};
enum TAutorizacao : uint8_t { taNaoPermite, taPermite, taNaoInformar };
enum TtpMotivo : uint8_t { tmNaoEncontrado, tmRecusa, tmInexistente, tmOutro };
enum TpcnIndOperacao : uint8_t { ioConsultaCSC, ioNovoCSC, ioRevogaCSC };

enum TLayOut : uint8_t {
  LayNfeRecepcao, LayNfeRetRecepcao, LayNfeCancelamento, LayNfeInutilizacao, LayNfeConsulta,
  LayNfeStatusServico, LayNfeCadastro, LayNFeCCe, LayNFeEvento, LayNFeEventoAN,
  LayNFeConsNFeDest, LayNFeDownloadNFe, LayNfeAutorizacao, LayNfeRetAutorizacao,
  LayAdministrarCSCNFCe, LayDistDFeInt, LayNFCeEPEC, LayNFeURLQRCode, LayURLConsultaNFe,
  LayURLConsultaNFCe
};

enum TSchemaNFe : uint8_t {
  schErro, schNfe, schcancNFe, schInutNFe, schEnvCCe, schEnvEventoCancNFe, schEnvConfRecebto,
  schEnvEPEC, schconsReciNFe, schconsSitNFe, schconsStatServ, schconsCad, schenvEvento,
  schconsNFeDest, schdownloadNFe, schretEnviNFe, schadmCscNFCe, schdistDFeInt, scheventoEPEC,
  schCancSubst, schPedProrrog1, schPedProrrog2, schCanPedProrrog1, schCanPedProrrog2,
  schManifDestConfirmacao, schManifDestCiencia, schManifDestDesconhecimento,
  schManifDestOperNaoRealizada, schCompEntrega, schCancCompEntrega, schAtorInteressadoNFe,
  schInsucessoEntregaNFe, schCancInsucessoEntregaNFe, schConcFinanceira, schCancConcFinanceira,
  schCancGenerico, schPagIntegLibCredPresAdq, schImporALCZFM,
  schPerecPerdaRouboFurtoTranspContratFornec, schFornecNaoRealizPagAntec, schSolicApropCredPres,
  schDestItemConsPessoal, schPerecPerdaRouboFurtoTranspContratAqu,
  schAceiteDebitoApuracaoNotaCredito, schImobilizacaoItem, schSolicApropCredCombustivel,
  schSolicApropCredBensServicos, schManifPedTransfCredIBSSucessao,
  schManifPedTransfCredCBSSucessao, schAtualizacaoDataPrevisaoEntrega
};

enum TStatusOrviNFe : uint8_t {
  stIdle, stNFeStatusServico, stNFeRecepcao, stNFeRetRecepcao, stNFeConsulta, stNFeCancelamento,
  stNFeInutilizacao, stNFeRecibo, stNFeCadastro, stNFeEmail, stNFeCCe, stNFeEvento,
  stConsNFeDest, stDownloadNFe, stAdmCSCNFCe, stDistDFeInt, stEnvioWebService
};

// NF-e event code to event type; teNaoMapeado with ok false for a code that is
// not an NF-e event. Shaped to be registered as the "NFe" converter.
TOrviTipoEvento StrToTpEventoNFe(bool& ok, std::string_view code);
// Registers StrToTpEventoNFe under "NFe" (a second call changes nothing).
void RegisterNFeEventConverter();

// Stem of the event schema file ("e110111"); empty for non-event kinds.
std::string TipoEventoToNomeSchema(TSchemaNFe v);
// True when the event code ("110111") has a detail schema of its own.
bool EventoTemSchemaDetalhe(std::string_view codigo);

std::string TipoAutorToStr(TpcnTipoAutor v);
TpcnTipoAutor StrToTipoAutor(bool& ok, std::string_view s);
std::string AutorizacaoToStr(TAutorizacao v);
TAutorizacao StrToAutorizacao(bool& ok, std::string_view s);
std::string tpMotivoToStr(TtpMotivo v);
TtpMotivo StrTotpMotivo(bool& ok, std::string_view s);
std::string IndOperacaoToStr(TpcnIndOperacao v);
TpcnIndOperacao StrToIndOperacao(bool& ok, std::string_view s);

std::string LayOutToServico(TLayOut v);
// "RecepcaoEvento" gives LayNFeEventoAN, the last service of that name.
TLayOut ServicoToLayOut(bool& ok, std::string_view s);
TSchemaNFe LayOutToSchema(TLayOut v);
// Name of the value without its "sch" ("Nfe", "consReciNFe").
std::string SchemaNFeToStr(TSchemaNFe v);

namespace detail {
// Registers the NF-e converter as soon as any unit that reads events is loaded.
inline const bool kNFeEventConverterRegistered = (RegisterNFeEventConverter(), true);
}  // namespace detail

}  // namespace fiscal::nfe
