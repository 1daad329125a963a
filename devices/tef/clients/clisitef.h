/*
 * Drives card, cheque and administrative payments through the CliSiTef library in three layers.
 * TOrviTEFDCliSiTef takes the host's requests and owns a TOrviTEFCliSiTefAPI, which loads the
 * library and passes each call on. A transaction is a dialogue: one call configures the session,
 * one opens a function, repeated continue calls exchange data through a shared buffer, and a final
 * call confirms or undoes it. Fields that come back are written line by line into
 * TOrviTEFDRespCliSiTef and then turned into properties. Input the library asks for comes from
 * prepared answers or from the host's callbacks.
 */
#pragma once
// The CliSiTef library: its binding by name (status texts, pin-pad entry
// formats) and the parser of the fields it returns into the response.
#include <cstdint>
#include <memory>
#include <string>

#include <functional>
#include <vector>

#include <platform/lib/library.h>

#include "devices/tef/tefclass.h"
#include "devices/tef/tefresp.h"

namespace devices::tef {

// Response of the CliSiTef client: lines keyed by the library's field code.
class TOrviTEFDRespCliSiTef : public TOrviTEFDResp {
public:
    // Approval is just the inherited Sucesso flag, so it says nothing reliable until that flag has
    // been set for the current response.
    bool TransacaoAprovada() const override { return Sucesso; }
    // Works on the lines that GravaInformacao has stored, so write the fields first. Repeating
    // codes are told apart by sequence: two 141 fields stay as 141 under 1 and 141 under 2, where
    // a single key would lose the first.
    void ConteudoToProperty() override;
    // One field; 141, 142, 600-607 and 611-624 repeat under sequences 1, 2 ...
    void GravaInformacao(int identificacao, const std::string& informacao);
};

// Table I: the text of an initialisation status (empty: success).
std::string TraduzirErroInicializacaoCliSiTef(int sts);
// Table T: the text of a function status (empty for 0).
std::string TraduzirErroTransacaoCliSiTef(int sts);

// Sole owner of the loaded library and of the function pointers bound from it. The pointers are
// valid only while the library stays loaded, so both must be dropped together.
class TOrviTEFCliSiTefAPI {
public:
    // The file name is fixed; only its folder can be chosen, through PathDLL.
    static constexpr const char* kBiblioteca = "CliSiTef32I.dll";
    TOrviTEFCliSiTefAPI();
    // Must be defined where TFuncoes is complete, because destroying the unique_ptr to it needs
    // the full type. Defaulting it in this header would not compile for users of the class.
    ~TOrviTEFCliSiTefAPI();
    // Deleting the copies also suppresses moves, so the object stays put and references handed out
    // by PathDLL() or the client's API() remain valid for its lifetime.
    TOrviTEFCliSiTefAPI(const TOrviTEFCliSiTefAPI&) = delete;
    TOrviTEFCliSiTefAPI& operator=(const TOrviTEFCliSiTefAPI&) = delete;

    // Tells whether the library is loaded, not whether a session with the server has been
    // configured.
    bool Inicializada() const { return fCarregada; }
    // True loads the library and binds its functions; false releases them.
    void SetInicializada(bool v);
    const std::string& PathDLL() const { return fPathDLL; }
    void SetPathDLL(const std::string& v);
    // PathDLL (with its delimiter) + "CliSiTef32I.dll".
    std::string NomeArquivo() const;

    // Must succeed before a function is opened, since it gives the library its server, store and
    // terminal.
    int ConfiguraIntSiTefInterativo(const std::string& enderecoIP, const std::string& codigoLoja,
                                    const std::string& numeroTerminal, short configuraResultado,
                                    const std::string& parametrosAdicionais);
    // Opens the dialogue only; the transaction advances through the ContinuaFuncaoSiTefInterativo
    // calls that follow, for as long as the library's status asks for more.
    int IniciaFuncaoSiTefInterativo(int modalidade, const std::string& valor, const std::string& numeroCupomFiscal,
                                    const std::string& dataFiscal, const std::string& horario,
                                    const std::string& operador, const std::string& paramAdic);
    // 'buffer' is the answer going in and the step's data coming out; at most
    // tamMaxBuffer - 1 bytes travel either way.
    int ContinuaFuncaoSiTefInterativo(int& proximoComando, int& tipoCampo, short& tamanhoMinimo,
                                      short& tamanhoMaximo, std::string& buffer, int tamMaxBuffer,
                                      int continuaNavegacao);
    // Returns nothing, so a caller cannot learn from it whether the confirmation or undo took
    // effect.
    void FinalizaFuncaoSiTefInterativo(short confirma, const std::string& cupomFiscal, const std::string& dataFiscal,
                                       const std::string& horaFiscal, const std::string& paramAdic);
    int EscreveMensagemPinPad(const std::string& mensagem);
    int DefineMensagemPermanentePinPad(const std::string& mensagem);
    int ObtemQuantidadeTransacoesPendentes(TDateTime data, const std::string& cupomFiscal);
    int ObtemVersao(std::string& versaoCliSiTef, std::string& versaoCliSiTefI);
    // dadosRx and codigoResposta are outputs. The moment of the call arrives as agora instead of
    // being part of the host's request.
    int EnviaRecebeSiTefDireto(short redeDestino, short funcaoSiTef, short offsetCartao, const std::string& dadosTx,
                               std::string& dadosRx, short& codigoResposta, short tempoEsperaRx,
                               const std::string& cupomFiscal, bool confirmar, const std::string& operador,
                               TDateTime agora);
    int ValidaCampoCodigoEmBarras(const std::string& dados, short& tipo);
    bool VerificaPresencaPinPad();
    // Kind 1 CPF, 2 CNPJ, 3 mobile number; empty when absent or failed.
    std::string ObtemDadoPinPadDiretoEx(int tipoDocumento, const std::string& chaveAcesso,
                                        const std::string& identificador);
    std::string LeDigitoPinPad(const std::string& mensagemDisplay);
    int LeSimNaoPinPad(const std::string& mensagemDisplay);
    int ObtemInformacoesPinPad(std::string& infoPinPad);
    std::string TraduzirErroInicializacao(int sts) const { return TraduzirErroInicializacaoCliSiTef(sts); }
    std::string TraduzirErroTransacao(int sts) const { return TraduzirErroTransacaoCliSiTef(sts); }

    // The entry format of the direct read of a kind (empty for other kinds).
    static std::string FormatoEntrada(int tipoDocumento);

private:
    void Carregar();
    void Descarregar();
    // Loads on first need. Only the flag is tested, so a load that leaves it false is tried again
    // on the next call.
    void Garantir() {
        if (!fCarregada) Carregar();
    }

    // Declared but not defined here, which keeps the library's function signatures out of every
    // file that includes this header.
    struct TFuncoes;
    std::unique_ptr<TFuncoes> f;
    // Declared after f, so member destruction releases it first; nothing in TFuncoes may call into
    // the library while being destroyed.
    std::unique_ptr<platform::lib::TOrviLibrary> fLib;
    bool fCarregada = false;
    std::string fPathDLL;
};

// Unscoped, so these names land directly in devices::tef and must not clash there. The value tells
// OnObtemCampo what kind of entry is wanted.
enum TOrviTEFDCliSiTefOperacaoCampo { tcString, tcDouble, tcCMC7, tcBarCode, tcStringMask };
using TOrviTEFDCliSiTefExibeMenu = std::function<void(const std::string& titulo, const std::vector<std::string>& opcoes,
                                                      int& itemSelecionado, bool& voltarMenu)>;
using TOrviTEFDCliSiTefObtemCampo =
    std::function<void(const std::string& titulo, int tamanhoMinimo, int tamanhoMaximo, int tipoCampo,
                       TOrviTEFDCliSiTefOperacaoCampo operacao, std::string& resposta, bool& digitado,
                       bool& voltarMenu)>;

// The public fields are the host's settings; the overrides turn the generic TEF operations into
// library functions.
class TOrviTEFDCliSiTef : public TOrviTEFDClass {
public:
    explicit TOrviTEFDCliSiTef(TOrviTEFD* owner);
    ~TOrviTEFDCliSiTef() override;

    std::string EnderecoIP, CodigoLoja, NumeroTerminal, CNPJEstabelecimento, CNPJSoftwareHouse, Operador;
    int PortaPinPad = 0;
    std::vector<std::string> ParametrosAdicionais;  // name=value lines
    std::string Restricoes;
    std::string DocumentoFiscal;
    TDateTime DataHoraFiscal = 0;
    // Function number used for each operation, changeable by the host. Zero is a real value here,
    // being the default of OperacaoCRT, so it cannot serve as "not set".
    int OperacaoATV = 111, OperacaoADM = 110, OperacaoCRT = 0, OperacaoCHQ = 1, OperacaoCNC = 200, OperacaoPRE = 115;
    bool ExibirErroRetorno = false;
    // Both callbacks answer through their reference parameters. Calling an empty std::function
    // throws std::bad_function_call, so assign them before starting an operation that needs the
    // user.
    TOrviTEFDCliSiTefExibeMenu OnExibeMenu;
    TOrviTEFDCliSiTefObtemCampo OnObtemCampo;
    // Answers prepared for the library's field requests ("id=answer").
    std::vector<std::string> Respostas;
    std::string PinPadChaveAcesso, PinPadIdentificador;
    // Starts at 0, the status whose transaction text is empty, so an unused client does not read
    // as failed.
    int UltimoSTS = 0;
    // Calls made through this reference bypass the client's own wrappers and therefore their
    // logging.
    TOrviTEFCliSiTefAPI& API() { return fAPI; }
    std::string PathDLL() const { return fAPI.PathDLL(); }
    void SetPathDLL(const std::string& v) { fAPI.SetPathDLL(v); }

    void SetNumVias(int value) override { fNumVias = value; }
    void CopiarResposta(std::string& arqBackup) override;
    void ProcessarResposta() override;
    bool ProcessarRespostaPagamento(const std::string& indiceFPG_ECF, double valor) override;
    void VerificarRequisicaoIniciada() override;
    void Inicializar() override;
    void DesInicializar() override;
    void AtivarGP() override;
    // Does nothing: the library runs inside this process, so there is no separate manager program
    // to look for.
    void VerificaAtivo() override {}
    void ATV() override;
    bool ADM() override;
    // Default arguments follow the static type of the call, so keep them equal to those of the
    // base class.
    bool CRT(double valor, const std::string& indiceFPG_ECF, const std::string& documentoVinculado = "",
             int moeda = 0) override;
    bool CDP(const std::string& entidadeCliente, std::string& resposta) override;
    // Many neighbouring parameters are strings, so swapping two, such as agencia and agenciaDC,
    // still compiles; check the order at each call.
    bool CHQ(double valor, const std::string& indiceFPG_ECF, const std::string& documentoVinculado,
             const std::string& cmc7, char tipoPessoa, const std::string& documentoPessoa, TDateTime dataCheque,
             const std::string& banco, const std::string& agencia, const std::string& agenciaDC,
             const std::string& conta, const std::string& contaDC, const std::string& cheque,
             const std::string& chequeDC, const std::string& compensacao) override;
    // The overload below hides every inherited NCN, so without this forwarder NCN() would not
    // compile on this type. CNF and CNC need the same.
    void NCN() override { TOrviTEFDClass::NCN(); }
    void NCN(const std::string& rede, const std::string& nsu, const std::string& finalizacao, double valor,
             const std::string& documentoVinculado) override;
    void CNF() override { TOrviTEFDClass::CNF(); }
    void CNF(const std::string& rede, const std::string& nsu, const std::string& finalizacao,
             const std::string& documentoVinculado) override;
    bool CNC() override { return TOrviTEFDClass::CNC(); }
    bool CNC(const std::string& rede, const std::string& nsu, TDateTime dataHoraTransacao, double valor,
             const std::string& codigoAutorizacaoTransacao) override;
    bool PRE(double valor, const std::string& documentoVinculado, int moeda) override;
    void ExibirMensagemPinPad(const std::string& msgPinPad) override;
    // The host's direct calls to the library; the three that reach the network
    // or the pin pad are logged first.
    int DefineMensagemPermanentePinPad(const std::string& mensagem);
    int ObtemQuantidadeTransacoesPendentes(TDateTime data, const std::string& cupomFiscal);
    // Takes neither operator nor time, which the API method of the same name requires, so the
    // client has to supply both.
    int EnviaRecebeSiTefDireto(short redeDestino, short funcaoSiTef, short offsetCartao, const std::string& dadosTx,
                               std::string& dadosRx, short& codigoResposta, short tempoEsperaRx,
                               const std::string& cupomFiscal, bool confirmar);
    int ValidaCampoCodigoEmBarras(const std::string& dados, short& tipo);
    bool VerificaPresencaPinPad();
    std::string ObtemDadoPinPadDiretoEx(int tipoDocumento, const std::string& chaveAcesso,
                                        const std::string& identificador);
    // The caller owns the result and deletes it through the base type.
    std::unique_ptr<TOrviTEFDResp> NovaResposta() const override;
    void FinalizarTransacao(bool confirma, const std::string& documentoVinculado, const std::string& paramAdic);
    // The parameter text given to ConfiguraIntSiTefInterativoEx.
    std::string TextoParametros();
    // The answers of one dialogue the library may take (20000 bytes).
    static constexpr int kTamanhoBuffer = 20001;

private:
    // restricoes and documento are taken by value, so they can be adjusted here without touching
    // the caller's strings.
    int AbrirFuncaoSiTef(const std::string& operacao, int funcao, std::string restricoes, std::string documento,
                         double valor);
    // Has no parameters: it carries on the function already opened, so it must follow
    // AbrirFuncaoSiTef.
    int ConduzirFuncaoSiTef();
    int Executar(const std::string& operacao, int funcao, const std::string& restricoes, const std::string& documento,
                 double valor);
    void TratarErroRetorno(int sts);
    bool AutomacaoTrataSubtotal();
    // Looks up by field number in the "id=answer" form of Respostas: for field 5, a line "5=12"
    // holds the answer 12.
    std::string Resposta(int campo) const;
    void DefinirResposta(int campo, const std::string& valor);

    // Held by value, so each client has its own binding and, as the API cannot be copied, neither
    // can the client.
    TOrviTEFCliSiTefAPI fAPI;
    bool fRequisicaoIniciada = false;
    bool fReimpressao = false;
    bool fCancelamento = false;
    std::string fDocumentosProcessados;
    std::string fArqBackup;
};

}  // namespace devices::tef
