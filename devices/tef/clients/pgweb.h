/*
 * The declarations fall into three layers: numeric codes and fixed-layout records that must match
 * the library byte for byte, host types that carry the same information as ordinary strings and
 * callbacks, and one class that sits between them. The functions must be bound before the library
 * can be initialised, and initialised before a transaction can start. While a transaction runs,
 * requests arrive as TPW_GetData records, are turned into menus, fields or pin-pad operations, and
 * the answers go back as parameters. The class keeps loaded, initialised and in-transaction flags
 * that later calls depend on, so the order of calls matters. A finished transaction still has to
 * be confirmed or reversed with a PWCNF status and its five identifying strings.
 */
#pragma once
// The PayGo Web library (PGWebLib.dll): its binding by name with the data
// request record and code tables, and the transaction engine that answers the
// library's data requests through the host's menus, fields and pin-pad waits.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "devices/tef/tefarquivo.h"
#include "devices/tef/teftipos.h"

namespace devices::tef {

// ---- codes ----

namespace pgw {
// Return codes (PWRET).
constexpr int PWRET_OK = 0;
// Results other than PWRET_OK are negative, and not all of them are failures: PWRET_MOREDATA asks
// for more answers and PWRET_NOTHING reports that there is nothing to act on yet. A blanket test
// for a negative value would therefore end a transaction that is merely in progress.
constexpr int PWRET_FROMHOSTPENDTRN = -2599;
constexpr int PWRET_INVPARAM = -2499;
constexpr int PWRET_NOTINST = -2498;
constexpr int PWRET_MOREDATA = -2497;
constexpr int PWRET_NODATA = -2496;
constexpr int PWRET_DISPLAY = -2495;
constexpr int PWRET_INVCALL = -2494;
constexpr int PWRET_NOTHING = -2493;
constexpr int PWRET_BUFOVFLW = -2492;
constexpr int PWRET_CANCEL = -2491;
constexpr int PWRET_TIMEOUT = -2490;
constexpr int PWRET_PPNOTFOUND = -2489;
constexpr int PWRET_TRNNOTINIT = -2488;
constexpr int PWRET_DLLNOTINIT = -2487;
constexpr int PWRET_FALLBACK = -2486;
constexpr int PWRET_WRITERR = -2485;
constexpr int PWRET_PPCOMERR = -2484;
constexpr int PWRET_NOMANDATORY = -2483;
constexpr int PWRET_INVALIDTRN = -2482;
constexpr int PWRET_PPS_CANCEL = -2113;
constexpr int PWRET_PPS_TIMEOUT = -2112;
// Cancel and timeout each have several values in this table: -2491, -2113 and -402 for cancel,
// -2490, -2112 and -400 for timeout. A comparison with just one of them misses the others.
constexpr int PWRET_PPS_CANCEL2 = -402;
constexpr int PWRET_PPS_TIMEOUT2 = -400;

// Information codes (PWINFO) the system uses by number.
constexpr std::uint16_t PWINFO_RET = 0, PWINFO_POSID = 17, PWINFO_AUTNAME = 21, PWINFO_AUTVER = 22,
                        PWINFO_AUTDEV = 23, PWINFO_DESTTCPIP = 27, PWINFO_MERCHCNPJCPF = 28, PWINFO_AUTCAP = 36,
                        PWINFO_TOTAMNT = 37, PWINFO_CURRENCY = 38, PWINFO_CURREXP = 39, PWINFO_FISCALREF = 40,
                        PWINFO_CARDTYPE = 41, PWINFO_REQNUM = 50, PWINFO_AUTHSYST = 53, PWINFO_VIRTMERCH = 54,
                        PWINFO_AUTMERCHID = 56, PWINFO_FINTYPE = 59, PWINFO_INSTALLMENTS = 60, PWINFO_RESULTMSG = 66,
                        PWINFO_CNFREQ = 67, PWINFO_AUTLOCREF = 68, PWINFO_AUTEXTREF = 69, PWINFO_TRNORIGDATE = 87,
                        PWINFO_TRNORIGNSU = 88, PWINFO_TRNORIGAMNT = 96, PWINFO_TRNORIGAUTH = 98,
                        PWINFO_LANGUAGE = 108, PWINFO_PROCESSMSG = 111, PWINFO_TRNORIGREQNUM = 114,
                        PWINFO_TRNORIGTIME = 115, PWINFO_CNCDSPMSG = 116, PWINFO_CNCPPMSG = 117,
                        PWINFO_TRNORIGLOCREF = 120, PWINFO_CARDFULLPAN = 193, PWINFO_CARDEXPDATE = 194,
                        PWINFO_CARDPARCPAN = 200, PWINFO_BARCODENTMODE = 233, PWINFO_BARCODE = 234,
                        PWINFO_MERCHADDDATA4 = 243, PWINFO_AUTHMNGTUSER = 245, PWINFO_AUTHTECHUSER = 246,
                        PWINFO_TRNORIGAUTHCODE = 254, PWINFO_CHOLDERNAME = 7992, PWINFO_MERCHNAMEPDC = 7993,
                        PWINFO_DEFAULTCARDPARCPAN = 8002, PWINFO_AUTHPOSQRCODE = 8055, PWINFO_USINGPINPAD = 32513,
                        PWINFO_PPCOMMPORT = 32514, PWINFO_IDLEPROCTIME = 32516, PWINFO_PNDAUTHSYST = 32517,
                        PWINFO_PNDVIRTMERCH = 32518, PWINFO_PNDREQNUM = 32519, PWINFO_PNDAUTLOCREF = 32520,
                        PWINFO_PNDAUTEXTREF = 32521, PWINFO_PPINFO = 32533, PWINFO_DSPQRPREF = 32592;
constexpr std::uint16_t PWINFO_PPPPWD = 3;

// Operations (PWOPER) the client uses.
constexpr std::uint16_t PWOPER_NULL = 0, PWOPER_ADMIN = 32, PWOPER_SALE = 33, PWOPER_SALEVOID = 34,
                        PWOPER_PREPAID = 35, PWOPER_CHECKINQ = 36, PWOPER_VERSION = 252;

// Confirmation status (PWCNF).
constexpr std::uint32_t PWCNF_CNF_AUTO = 289, PWCNF_CNF_MANU_AUT = 12833, PWCNF_REV_MANU_AUT = 12849,
                        PWCNF_REV_PRN_AUT = 78129, PWCNF_REV_DISP_AUT = 143665, PWCNF_REV_COMM_AUT = 209201,
                        PWCNF_REV_ABORT = 274737, PWCNF_REV_OTHER_AUT = 471345, PWCNF_REV_PWR_AUT = 536881,
                        PWCNF_REV_FISC_AUT = 602417;

// Data-request kinds (PWDAT).
constexpr int PWDAT_MENU = 1, PWDAT_TYPED = 2, PWDAT_CARDINF = 3, PWDAT_PPENTRY = 5, PWDAT_PPENCPIN = 6,
              PWDAT_CARDOFF = 9, PWDAT_CARDONL = 10, PWDAT_PPCONF = 11, PWDAT_BARCODE = 12, PWDAT_PPREMCRD = 13,
              PWDAT_PPGENCMD = 14, PWDAT_PPDATAPOSCNF = 16, PWDAT_USERAUTH = 17, PWDAT_DSPCHECKOUT = 18,
              PWDAT_TSTKEY = 19, PWDAT_DSPQRCODE = 20;

// Validations (PWVAL) and allowed input (PWTYP).
constexpr int PWVAL_Nenhuma = 0, PWVAL_NaoVazio = 1, PWVAL_Modulo10 = 2, PWVAL_CPF_CNPJ = 3, PWVAL_MMAA = 4,
              PWVAL_DDMMAA = 5, PWVAL_DuplaDigitacao = 6;
// The input kinds combine as bits: numeric is 1 and alphabetic is 2, so alphanumeric is 1 + 2 = 3,
// and the form with special characters adds 4 to give 7. ReadOnly is 0, with no input bit set, so
// a mask test can never detect it; it needs a comparison with zero.
constexpr int PWTYP_ReadOnly = 0, PWTYP_Numerico = 1, PWTYP_Alfabetico = 2, PWTYP_AlfaNume = 3,
              PWTYP_AlfaNumEsp = 7;
}  // namespace pgw

// The code's name ("PWRET_CANCEL"), or the prefix and the decimal number.
std::string PWRETToString(int iRET);
std::string PWINFOToString(std::uint16_t iINFO);
std::string PWOPERToString(std::uint16_t iOPER);
std::string PWCNFToString(std::uint32_t iCNF);
std::string PWDATToString(int bTipoDado);
std::string PWVALToString(int bTipoVal);
std::string PWTYPToString(int bTipoDado);
std::string PWDPINToString(int iDPIN);
// Every named PWINFO code, ascending.
const std::vector<std::uint16_t>& PWINFOCodigos();
// A PWINFO value as a log may show it: card numbers as 6 + 4 digits, the
// expiry, holder and passwords as "***".
std::string MascararInfoPGWeb(std::uint16_t iINFO, const std::string& valor);

// One data request of PW_iExecTransac (12,500 bytes).
#pragma pack(push, 1)
struct TPW_GetData {
    // The library writes this record directly, so field order, widths and array sizes are a binary
    // contract. Text sits in fixed C buffers whose size includes the terminator: an 84-byte prompt
    // holds at most 83 characters.
    std::uint16_t wIdentificador;
    std::uint8_t bTipoDeDado;
    char szPrompt[84];
    // Says how many rows of the two menu tables are in use. A byte can hold up to 255 while the
    // tables have 40 rows, so 40 is the upper limit for any loop driven by this count.
    std::uint8_t bNumOpcoesMenu;
    // Text and value are parallel tables: the text in row i is what the user sees, and the value
    // in the same row is what is answered. Text row i starts at byte 88 + 41 * i and value row i
    // at 1728 + 256 * i, so row 2 starts at 170 and 2240. Sorting or filtering one table without
    // the other would pair a choice with the wrong answer.
    char vszTextoMenu[40][41];
    char vszValorMenu[40][256];
    char szMascaraDeCaptura[41];
    std::uint8_t bTiposEntradaPermitidos;
    // These two bytes limit the number of characters, while the 32-bit pair below limits the
    // numeric value. An answer of 500 has a length of 3 but a value of 500, so the two pairs are
    // separate checks.
    std::uint8_t bTamanhoMinimo;
    std::uint8_t bTamanhoMaximo;
    std::uint32_t ulValorMinimo;
    std::uint32_t ulValorMaximo;
    std::uint8_t bOcultarDadosDigitados;
    std::uint8_t bValidacaoDado;
    std::uint8_t bAceitaNulo;
    char szValorInicial[41];
    std::uint8_t bTeclasDeAtalho;
    char szMsgValidacao[84];
    char szMsgConfirmacao[84];
    char szMsgDadoMaior[84];
    char szMsgDadoMenor[84];
    std::uint8_t bCapturarDataVencCartao;
    // Two filler bytes that must stay: the expiry flag is at 12401, so they put the next 32-bit
    // field at 12404, a multiple of four.
    std::uint8_t bReservado1[2];
    std::uint32_t ulTipoEntradaCartao;
    std::uint8_t bItemInicial;
    std::uint8_t bNumeroCapturas;
    char szMsgPrevia[84];
    std::uint8_t bTipoEntradaCodigoBarras;
    std::uint8_t bOmiteMsgAlerta;
    std::uint8_t bIniciaPelaEsquerda;
    std::uint8_t bNotificarCancelamento;
    std::uint8_t bAlinhaPelaDireita;
    // Closes the record: the alignment flag is at 12498 and this byte at 12499, which gives the
    // total of 12500.
    std::uint8_t bReservado2;
};
#pragma pack(pop)
// These checks stop the build when an edit shifts the layout, instead of letting the library write
// into the wrong fields. The size alone would not reveal two swapped fields, so offsets along the
// record are pinned as well.
static_assert(sizeof(TPW_GetData) == 12500);
// The fields before the values take 2 + 1 + 84 + 1 = 88 bytes, and the menu texts add 40 * 41 =
// 1640, giving 1728.
static_assert(offsetof(TPW_GetData, vszValorMenu) == 1728);
// The value table adds 40 * 256 = 10240 bytes to 1728.
static_assert(offsetof(TPW_GetData, szMascaraDeCaptura) == 11968);
static_assert(offsetof(TPW_GetData, szValorInicial) == 12023);
// From 12023, the initial value takes 41 bytes, the shortcut flag 1 and the four 84-byte messages
// 336, which leads to 12401.
static_assert(offsetof(TPW_GetData, bCapturarDataVencCartao) == 12401);
static_assert(offsetof(TPW_GetData, ulTipoEntradaCartao) == 12404);
static_assert(offsetof(TPW_GetData, szMsgPrevia) == 12410);
static_assert(offsetof(TPW_GetData, bAlinhaPelaDireita) == 12498);

// One operation the library offers (PW_iGetOperationsEx, 65 bytes).
#pragma pack(push, 1)
struct TPW_OperationsExA {
    std::uint8_t bOperType;
    char szOperName[21];
    char szAuthSyst[21];
    char szValue[21];
    std::uint8_t fAuthPreferential;
};
#pragma pack(pop)
// One type byte, three 21-byte texts and one flag byte: 1 + 63 + 1 = 65. A different size would
// misplace every record after the first in an array.
static_assert(sizeof(TPW_OperationsExA) == 65);

// Host-side form of an offered operation, filled by ObterOperacoes. Its strings own their text, so
// a result does not depend on the lifetime of the raw record.
struct TOrviTEFPGWebOperacao {
    int TipoOperacao = 0;
    std::string Nome, Rede, Valor;
    bool RedePreferencial = false;
};

// ---- host types ----

enum TOrviTEFPGWebAPIExibicaoQRCode { qreNaoSuportado, qreAuto, qreExibirNoPinPad, qreExibirNoCheckOut };
enum TOrviTEFPGWebAPITerminalMensagem { tmTodas, tmOperador, tmCliente };
enum TOrviTEFPGWebAPIOperacaoPinPad {
    // These values count from 0 and are unrelated to the PWDAT numbers: ppRemoveCard is 11 while
    // PWDAT_PPREMCRD is 13. A request kind has to be mapped to an operation, never cast. Inserting
    // a name in the middle renumbers those after it.
    ppGetCard, ppGetPIN, ppGetData, ppGoOnChip, ppFinishChip, ppConfirmData, ppGenericCMD,
    ppDataConfirmation, ppDisplay, ppGetUserData, ppWaitEvent, ppRemoveCard, ppGetPINBlock, ppTestKey, ppLerQRCode
};

// The host's view of a typed request: PWGetDataToDefinicaoCampo builds it from the raw record,
// OnObtemCampo receives it, and ValidarRespostaCampo checks the answer against it. A
// default-constructed one is not a free-form field: its input kind 0 equals PWTYP_ReadOnly, its
// maximum length is 0 and its validation 0 equals PWVAL_Nenhuma.
struct TOrviTEFPGWebAPIDefinicaoCampo {
    std::string Titulo;
    std::string MascaraDeCaptura;
    std::uint8_t TiposEntradaPermitidos = 0;
    int TamanhoMinimo = 0;
    int TamanhoMaximo = 0;
    std::uint32_t ValorMinimo = 0;
    std::uint32_t ValorMaximo = 0;
    bool OcultarDadosDigitados = false;
    std::uint8_t ValidacaoDado = 0;
    bool AceitaNulo = false;
    std::string ValorInicial;
    bool bTeclasDeAtalho = false;
    std::string MsgValidacao, MsgConfirmacao, MsgDadoMaior, MsgDadoMenor;
    std::uint8_t TipoEntradaCodigoBarras = 0;
    bool OmiteMsgAlerta = false;
};

using TOrviTEFPGWebAPIExibeMenu = std::function<void(const std::string& titulo, const std::vector<std::string>& opcoes,
                                                     int& itemSelecionado, bool& cancelado)>;
using TOrviTEFPGWebAPIObtemCampo = std::function<void(const TOrviTEFPGWebAPIDefinicaoCampo& definicaoCampo,
                                                      std::string& resposta, bool& validado, bool& cancelado)>;
using TOrviTEFPGWebAPIExibeMensagem =
    std::function<void(const std::string& mensagem, TOrviTEFPGWebAPITerminalMensagem terminal, int milissegundos)>;
using TOrviTEFPGWebAPIAguardaPinPad = std::function<void(TOrviTEFPGWebAPIOperacaoPinPad operacao, bool& cancelar)>;
using TOrviTEFPGWebAPIExibeQRCode = std::function<void(const std::string& dados)>;
using TOrviTEFPGWebAPIAvaliarTransacaoPendente =
    std::function<void(std::uint32_t& status, const std::string& pszReqNum, const std::string& pszLocRef,
                       const std::string& pszExtRef, const std::string& pszVirtMerch, const std::string& pszAuthSyst)>;
using TOrviTEFPGWebAPIGravarLog = std::function<void(const std::string& linha, bool& tratado)>;

// The user environment the library shares with its installer: PathPGWebLib,
// PGWebLibPermiteAtualiza, PGWebLibAtualiza. The default reads the process
// environment (LerVariavelAmbiente) and writes it for this process.
class TOrviTEFPGWebAmbiente {
public:
    // Virtual because implementations are handled through this base type; replacing the
    // implementation lets the path and update settings be read and stored elsewhere than in the
    // process environment.
    virtual ~TOrviTEFPGWebAmbiente() = default;
    virtual std::string Ler(const std::string& nome) = 0;
    // False when the value could not be stored.
    virtual bool Gravar(const std::string& nome, const std::string& valor) = 0;
};
std::shared_ptr<TOrviTEFPGWebAmbiente> AmbienteProcessoPGWeb();

// ---- the library object ----

class TOrviTEFPGWebAPI {
public:
    static constexpr const char* kBiblioteca = "PGWebLib.dll";
    // Each group is padded to four digits, so comparing such versions as text gives the same order
    // as comparing them as numbers: 0082 sorts before 0100, whereas unpadded 82 would sort after
    // 100. That holds only while both sides keep the padding.
    static constexpr const char* kVersaoMinima = "0004.0000.0082.0003";
    TOrviTEFPGWebAPI();
    // The body must live where TFuncoes is fully defined, since the unique_ptr member has to
    // delete it. Defaulting the destructor here, with only the forward declaration visible, would
    // not compile.
    ~TOrviTEFPGWebAPI();
    // The object stands for one loaded library and its running transaction, so it cannot be
    // duplicated. Declaring the copy operations also suppresses the implicit moves, which means it
    // stays at one address and callbacks may hold a pointer to it while it lives.
    TOrviTEFPGWebAPI(const TOrviTEFPGWebAPI&) = delete;
    TOrviTEFPGWebAPI& operator=(const TOrviTEFPGWebAPI&) = delete;

    // ---- settings ----
    const std::string& DiretorioTrabalho() const { return fDiretorioTrabalho; }
    void SetDiretorioTrabalho(const std::string& v);
    const std::string& SoftwareHouse() const { return fSoftwareHouse; }
    void SetSoftwareHouse(const std::string& v);
    const std::string& NomeAplicacao() const { return fNomeAplicacao; }
    void SetNomeAplicacao(const std::string& v);
    const std::string& VersaoAplicacao() const { return fVersaoAplicacao; }
    void SetVersaoAplicacao(const std::string& v);
    const std::string& NomeEstabelecimento() const { return fNomeEstabelecimento; }
    void SetNomeEstabelecimento(const std::string& v);
    const std::string& CNPJEstabelecimento() const { return fCNPJEstabelecimento; }
    void SetCNPJEstabelecimento(const std::string& v);
    const std::string& PontoCaptura() const { return fPontoCaptura; }
    void SetPontoCaptura(const std::string& v);
    // Plain public members: an assignment runs no code, unlike the settings behind a Set method,
    // so nothing is checked or reacted to at that moment.
    std::string EnderecoIP, PortaTCP;
    int PortaPinPad = 0;
    // Hands out the stored object itself, so edits through the reference persist in this client.
    // Extras meant for a single transaction go through the pointer argument of IniciarTransacao
    // instead.
    TOrviTEFParametros& ParametrosAdicionais() { return fParametrosAdicionais; }
    std::int16_t Ambiente = -1;
    std::int16_t Idioma = 0;
    bool SuportaSaque = false, SuportaDesconto = false, SuportaViasDiferenciadas = true,
         ImprimeViaClienteReduzida = false, UtilizaSaldoTotalVoucher = false, RemocaoCartaoPinPad = false,
         ExibeMensagemCheckout = true;
    TOrviTEFPGWebAPIExibicaoQRCode ExibicaoQRCode = qreAuto;
    std::string MensagemPinPad;
    bool ConfirmarTransacoesPendentesNoHost = true;
    bool PerguntarCartaoDigitadoAposCancelarLeitura = false;
    bool AtualizaPGWebLibAutomaticamente = true;
    // Folder of the library; refused with "Biblioteca PGWebLib já foi inicializada" while initialised.
    const std::string& PathLib() const { return fPathLib; }
    void SetPathLib(const std::string& v);
    bool IsDebug() const { return fIsDebug; }
    void SetIsDebug(bool v);
    // Stores whatever pointer it receives, null included, and shares ownership with the caller.
    void SetAmbienteUsuario(std::shared_ptr<TOrviTEFPGWebAmbiente> ambiente) { fAmbiente = std::move(ambiente); }

    // The clock and the wait of the polling loops (the window's own, which
    // also processes its events).
    std::function<TDateTime()> Relogio;
    // As the window's wait also processes events, host code can run in the middle of a polling
    // loop and call back into this object. State read before a wait may therefore have changed
    // after it.
    std::function<void(int ms)> Dormir;

    // ---- events ----
    TOrviTEFPGWebAPIExibeMenu OnExibeMenu;
    // The handler returns nothing and reports through its references: the answer, whether it
    // already validated it, and whether the user cancelled. Calling any of these events while it
    // is empty throws std::bad_function_call, so a call needs a check first.
    TOrviTEFPGWebAPIObtemCampo OnObtemCampo;
    TOrviTEFPGWebAPIExibeMensagem OnExibeMensagem;
    // Invoked while a pin-pad operation is being waited for, so a slow handler delays the next
    // poll. The cancel reference is its means of asking for the wait to end.
    TOrviTEFPGWebAPIAguardaPinPad OnAguardaPinPad;
    TOrviTEFPGWebAPIExibeQRCode OnExibeQRCode;
    // The status is passed by reference, so the handler can replace the proposed PWCNF decision.
    // The five strings identify the pending transaction and come in the same order as in
    // FinalizarTransacao.
    TOrviTEFPGWebAPIAvaliarTransacaoPendente OnAvaliarTransacaoPendente;
    TOrviTEFPGWebAPIGravarLog OnGravarLog;

    // ---- state ----
    bool Inicializada() const { return fInicializada; }
    void SetInicializada(bool v);
    bool Carregada() const { return fCarregada; }
    bool EmTransacao() const { return fEmTransacao; }
    // Returns a reference to the object's own store, not a snapshot: a caller that needs the data
    // beyond the next transaction has to copy it.
    TOrviTEFParametros& DadosDaTransacao() { return fDadosTransacao; }
    std::string VersaoLib();
    bool EstaInstalado();
    bool TemProtecao();

    // ---- binding ----
    std::string GetVarPathPGWebLib() const { return "PathPGWebLib"; }
    std::string GetPathPGWebLib();
    bool SetPathPGWebLib(const std::string& aPathLib);
    bool GetPGWebLibAtualiza();
    bool SetPGWebLibPermiteAtualiza(bool permiteAtualizacao);
    std::string LibFullName();
    void LoadDLLFunctions();
    void UnLoadDLLFunctions();

    std::string ObterInfo(std::uint16_t iINFO);
    // Asks again through ObterInfo on each call and keeps no text of its own, so the result
    // reflects the moment of the call.
    std::string ObterUltimoRetorno() { return ObterInfo(pgw::PWINFO_RESULTMSG); }
    void AdicionarParametro(std::uint16_t iINFO, const std::string& aValor);
    void AdicionarParametro(const std::string& aKeyValueStr);
    // Settles a transaction with one of the PWCNF statuses. The five identifiers are all strings,
    // so two swapped arguments still compile and would name a different transaction; the order is
    // request number, local reference, external reference, virtual merchant, authoriser.
    void FinalizarTransacao(std::uint32_t status, const std::string& pszReqNum, const std::string& pszLocRef,
                            const std::string& pszExtRef, const std::string& pszVirtMerch,
                            const std::string& pszAuthSyst);
    int AbortarTransacao();
    int VerificarPresencaPinPad();
    void ExibirMensagemPinPad(const std::string& msgPinPad);
    std::string ObterDadoPinPad(int iMessageId, int minLen, int maxLen, int timeOutSec);
    void CarregarImagemPinPad(const std::string& pathImagem, const std::string& nomeImagem);
    void ObterListaImagensPinPad(std::vector<std::string>& lista);
    void ApagarImagemPinPad(const std::string& nomeImagem);
    void ExibirImagemPinPad(const std::string& nomeImagem, int timeOutSec, bool aguardaTecla);
    void DefinirMensagemPinPad(const std::string& aMensagem, const std::string& nomeImagem);
    // This timeout is in milliseconds, while ObterDadoPinPad and ExibirImagemPinPad take seconds:
    // half a minute is 30000 here and 30 there.
    int MenuPinPad(const std::string& titulo, const std::vector<std::string>& opcoes, int timeOutMs);
    // The operations of a kind the library offers (empty when the library has no such call).
    void ObterOperacoes(int tipoOperacao, std::vector<TOrviTEFPGWebOperacao>& operacoes);
    void DefinirAmbiente(std::int16_t ambiente);
    void GravarLog(const std::string& aString, bool traduz = false);
    // Logs and raises EOrviTEFPayGoWeb; an empty (blank) message does nothing.
    void DoException(const std::string& mensagem);

    // ---- transactions ----
    void Inicializar();
    void DesInicializar();
    // Takes a PWOPER code. The extra parameters are optional, with a null pointer meaning none,
    // and the caller keeps ownership of them.
    void IniciarTransacao(std::uint16_t iOPER, const TOrviTEFParametros* parametrosAdicionaisTransacao = nullptr);
    // Works in rounds: PW_iExecTransac either ends with a result or answers PWRET_MOREDATA with a
    // set of requests, which ObterDados has to satisfy before the next call. One operation can
    // therefore prompt the user several times.
    bool ExecutarTransacao();
    void ObterDadosDaTransacao();
    void EstornarTransacaoEmAndamento();
    // A pending transaction is described by the PWINFO_PND codes, not by those of the current one:
    // its request number is code 32519, while the current one is code 50. Mixing the two sets
    // would settle the wrong transaction.
    void TratarTransacaoPendente();
    // The capability sum sent as PWINFO_AUTCAP.
    int Capacidades() const;
    // The idle processing: the window's idle calls this on its own thread;
    // PW_iIdleProc runs when the timer set by the library's idle time is due.
    void ProcessarOcioso();
    // Milliseconds the idle timer was last armed for (0: stopped).
    int IntervaloTimerOcioso() const { return fTimerIntervalo; }
    // The library's idle time can change while it is in use, so the timer has to be armed again
    // from the new value rather than set once.
    void AjustarTempoOcioso(const std::string& valor = "");

    // ---- prompts ----
    std::string ValidarRespostaCampo(std::string& aResposta, const TOrviTEFPGWebAPIDefinicaoCampo& aDefinicaoCampo);
    static bool ValidarModulo10(const std::string& texto);
    // Static and independent of the library's state. The result owns copies of the texts, so the
    // raw record may be reused for the next round.
    static TOrviTEFPGWebAPIDefinicaoCampo PWGetDataToDefinicaoCampo(const TPW_GetData& dado);

private:
    // Only declared here, which keeps the library's function-pointer types out of every unit that
    // includes this header.
    struct TFuncoes;
    void VerificarCarregada();
    void SetEmTransacao(bool v);
    void AdicionarDadosObrigatorios();
    // Receives an array and the number of records in use. Each record takes 12,500 bytes, so ten
    // already need 125,000, which matters when deciding where the array lives.
    int ObterDados(TPW_GetData* dados, int quantidade);
    bool PreencherDadoAutomatico(const TPW_GetData& dado);
    // The position is passed separately because the record has no field for it, and the pin-pad
    // calls identify a request by its index in the array last returned.
    int ObterDadoCartao(const TPW_GetData& dado, int indice);
    int RealizarOperacaoPinPad(const TPW_GetData& dado, int indice, TOrviTEFPGWebAPIOperacaoPinPad operacao);
    // Needs only the kind of operation, not a request record, so a wait can also serve pin-pad
    // calls made outside a data request.
    int AguardarOperacaoPinPad(TOrviTEFPGWebAPIOperacaoPinPad operacao);
    void ExibirMensagem(const std::string& mensagem, TOrviTEFPGWebAPITerminalMensagem terminal, int ms);
    void ExibirQRCode(const std::string& dados);
    void ChamarOnAguardaPinPad(TOrviTEFPGWebAPIOperacaoPinPad operacao, bool& cancelar);
    void OnTimerOcioso();
    void LogPWGetData(const TPW_GetData& dado);
    int ObterDadoMenu(const TPW_GetData& dado);
    bool ObterCampo(const TPW_GetData& dado, std::string& resposta);
    int ObterDadoDigitado(const TPW_GetData& dado);
    int ObterDadoCodBarras(const TPW_GetData& dado);
    int ObterDadoCartaoDigitado(const TPW_GetData& dado);
    // False when the answer fails its validation; `mensagem` is what to show (may be empty).
    bool ValidarResposta(std::string& resposta, const TOrviTEFPGWebAPIDefinicaoCampo& campo, std::string& mensagem);
    void Aguardar(int ms);
    TDateTime Agora() const;

    std::unique_ptr<TFuncoes> f;
    std::shared_ptr<TOrviTEFPGWebAmbiente> fAmbiente;
    std::string fDiretorioTrabalho, fSoftwareHouse, fNomeAplicacao, fVersaoAplicacao, fNomeEstabelecimento,
        fCNPJEstabelecimento, fPontoCaptura, fPathLib;
    // The first holds settings that outlast a transaction, the second the data of the transaction
    // itself; clearing one must not clear the other.
    TOrviTEFParametros fParametrosAdicionais, fDadosTransacao;
    // Loaded, initialised and in transaction are successive stages, each relying on the one
    // before, so unwinding goes in the opposite order: end the transaction, then deinitialise,
    // then unload.
    bool fIsDebug = false, fInicializada = false, fCarregada = false, fEmTransacao = false, fUsouPinPad = false;
    std::string fVersaoLib, fNomeImagemNoPinPad, fUltimoQRCode;
    // This object's field being asked is hidden: its answer stays out of the log.
    bool fOcultarResposta = false;
    // A typed card number or expiry is being asked.
    bool fCampoSensivel = false;
    // Codes typed hidden in this transaction: their values stay out of the data log too.
    std::vector<std::uint16_t> fCodigosOcultos;
    // The idle time, the next due moment and the armed interval describe one timer, so a change to
    // one has to keep the others consistent.
    TDateTime fTempoOcioso = 0;
    TDateTime fProximoTick = 0;
    int fTimerIntervalo = 0;
};

}  // namespace devices::tef
