#pragma once
// The CliSiTef library: its binding by name (status texts, pin-pad entry
// formats) and the parser of the fields it returns into the response.
#include <cstdint>
#include <memory>
#include <string>

#include <platform/lib/library.h>

#include "devices/tef/tefresp.h"

namespace devices::tef {

// Response of the CliSiTef client: lines keyed by the library's field code.
class TOrviTEFDRespCliSiTef : public TOrviTEFDResp {
public:
    bool TransacaoAprovada() const override { return Sucesso; }
    void ConteudoToProperty() override;
};

// Table I: the text of an initialisation status (empty: success).
std::string TraduzirErroInicializacaoCliSiTef(int sts);
// Table T: the text of a function status (empty for 0).
std::string TraduzirErroTransacaoCliSiTef(int sts);

class TOrviTEFCliSiTefAPI {
public:
    static constexpr const char* kBiblioteca = "CliSiTef32I.dll";
    TOrviTEFCliSiTefAPI();
    ~TOrviTEFCliSiTefAPI();
    TOrviTEFCliSiTefAPI(const TOrviTEFCliSiTefAPI&) = delete;
    TOrviTEFCliSiTefAPI& operator=(const TOrviTEFCliSiTefAPI&) = delete;

    bool Inicializada() const { return fCarregada; }
    // True loads the library and binds its functions; false releases them.
    void SetInicializada(bool v);
    const std::string& PathDLL() const { return fPathDLL; }
    void SetPathDLL(const std::string& v);
    // PathDLL (with its delimiter) + "CliSiTef32I.dll".
    std::string NomeArquivo() const;

    int ConfiguraIntSiTefInterativo(const std::string& enderecoIP, const std::string& codigoLoja,
                                    const std::string& numeroTerminal, short configuraResultado,
                                    const std::string& parametrosAdicionais);
    int IniciaFuncaoSiTefInterativo(int modalidade, const std::string& valor, const std::string& numeroCupomFiscal,
                                    const std::string& dataFiscal, const std::string& horario,
                                    const std::string& operador, const std::string& paramAdic);
    // 'buffer' is the answer going in and the step's data coming out; at most
    // tamMaxBuffer - 1 bytes travel either way.
    int ContinuaFuncaoSiTefInterativo(int& proximoComando, int& tipoCampo, short& tamanhoMinimo,
                                      short& tamanhoMaximo, std::string& buffer, int tamMaxBuffer,
                                      int continuaNavegacao);
    void FinalizaFuncaoSiTefInterativo(short confirma, const std::string& cupomFiscal, const std::string& dataFiscal,
                                       const std::string& horaFiscal, const std::string& paramAdic);
    int EscreveMensagemPinPad(const std::string& mensagem);
    int DefineMensagemPermanentePinPad(const std::string& mensagem);
    int ObtemQuantidadeTransacoesPendentes(TDateTime data, const std::string& cupomFiscal);
    int ObtemVersao(std::string& versaoCliSiTef, std::string& versaoCliSiTefI);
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
    void Garantir() {
        if (!fCarregada) Carregar();
    }

    struct TFuncoes;
    std::unique_ptr<TFuncoes> f;
    std::unique_ptr<platform::lib::TOrviLibrary> fLib;
    bool fCarregada = false;
    std::string fPathDLL;
};

}  // namespace devices::tef
