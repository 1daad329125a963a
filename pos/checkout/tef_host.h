#pragma once
// The checkout's side of the card-payment component: the handlers that show
// its messages, drive the fiscal printer for it and keep the payments made in
// step with what the printer received. The window supplies the boxes and the
// message and waiting windows through the hooks.
#include "pos/checkout/fechamento.h"

#include <devices/tef/tefd.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace pos::checkout {

// The printer-state letter answered for ineEstadoECF.
std::string LetraEstadoECF(devices::ecf::TOrviECFEstado estado);

// What the component is told the coupon still owes (ineSubTotal).
// TrocoDinheiro: the change the cash tendered gives back (what the other
// forms pay beyond their part), which the card does not have to cover.
struct TSubTotalTEF {
    Currency TotalVenda, DescontoVenda, TotalPagoVenda, TrocoCartao, TrocoDinheiro;
    bool EmPagamento = false;
    Currency SubtotalECF, TotalPagoECF;
};
Currency SubTotalTEF(const TSubTotalTEF& s);

// The edit the field dialog shows; Senha is free text typed hidden.
enum class TCampoTEF { Numero, Texto, MesAno, Senha };
// The edit for the second client's mask: ".##" numeric, "MM/yy" month/year.
TCampoTEF CampoDaMascara(const std::string& mascara);
// The edit for a PayGo Web field: hidden when the library asks it hidden
// (the passwords), else numeric or free text by its input kinds.
TCampoTEF CampoPayGoWeb(bool ocultar, int tiposEntradaPermitidos);
// The month/year typed: "" when its month is 1 to 12, else the refusal
// ("Data Inválida! ", or the conversion error of a month that is no number).
std::string VerificaMesAno(const std::string& texto);

// The V&SPague program's address from the station's PafEcf.ini in `pasta`
// ([ConfiguracaoLocal] VESPAGUE_ENDERECO, VESPAGUE_PORTA; localhost:60906
// when absent) and its overall answer limit (VESPAGUE_ESPERA_MAXIMA seconds, 300).
void ConfiguraEnderecoVeSPague(const std::string& pasta, devices::tef::TOrviTEFD& tef);

// The component's identification sent to the payment programs: the
// station's PafEcf.ini in `pasta` ([ConfiguracaoLocal] TEF_APLICACAO,
// TEF_SOFTWAREHOUSE, TEF_RAZAOSOCIAL), each absent one from the PAF
// identification's program name and developer; the version is "1.0".
void ConfiguraIdentificacaoTEF(const std::string& pasta, const std::string& aplicacao,
                               const std::string& desenvolvedor, devices::tef::TOrviTEFD& tef);

// The station's component as the checkout keeps it: the backup copies in
// "C:\PAF_ECF\TEFBck" and the identification above, from the printer's
// auxiliary file when there is one. The TEF administration keeps it the same,
// so either finds the transactions the other left pending.
void ConfiguraComponenteTEF(const std::string& pasta, TFiscalECF* ecf, devices::tef::TOrviTEFD& tef);

// The sub-message under the operator's and customer's texts: "Tecle Esc Para
// Cancelar" when a library or socket program (CliSiTef, V&SPague) asks to
// insert the card, the component's keyboard lock then released; else "".
std::string SubMensagemInsira(devices::tef::TOrviTEFD& tef, const std::string& operador, const std::string& cliente);

class TTEFHost {
public:
    TTEFHost(ContextoJanelas& dm, TFiscalECF& ecf, TFechaVenda& fechamento, devices::tef::TOrviTEFD& tef);

    // Binds the component's events to the handlers below.
    void Liga();

    void AguardaResp(const std::string& arquivo, int segundos, bool& interromper);
    void ExibeMsg(devices::tef::TOrviTEFDOperacaoMensagem op, const std::string& mensagem, int& modalResult);
    void BloqueiaMouseTeclado(bool bloqueia, bool& tratado);
    void ComandaECF(devices::tef::TOrviTEFDOperacaoECF op, devices::tef::TOrviTEFDResp& resp, int& retorno);
    void ComandaECFAbreVinculado(const std::string& coo, const std::string& indice, double valor, int& retorno);
    void ComandaECFImprimeVia(devices::tef::TOrviTEFDTipoRelatorio tipo, int via,
                              const std::vector<std::string>& imagem, int& retorno);
    void ComandaECFPagamento(const std::string& indice, double valor, int& retorno);
    void ComandaECFSubtotaliza(double descAcre, int& retorno);
    void InfoECF(devices::tef::TOrviTEFDInfoECF op, std::string& retorno);
    void AntesFinalizarRequisicao(devices::tef::TOrviTEFDReq& req);
    void AntesCancelarTransacao(devices::tef::TOrviTEFDResp& resp);
    void DepoisConfirmarTransacoes(devices::tef::TOrviTEFDRespostasPendentes& lista);
    void DepoisCancelarTransacoes(devices::tef::TOrviTEFDRespostasPendentes& lista);
    // The payment programs' menu and field requests.
    void CliSiTefExibeMenu(const std::string& titulo, const std::vector<std::string>& opcoes, int& itemSelecionado,
                           bool& voltarMenu);
    void VeSPagueExibeMenu(const std::string& titulo, const std::vector<std::string>& opcoes,
                           const std::vector<std::string>& memo, int& itemSelecionado);
    void CliSiTefObtemCampo(const std::string& titulo, int tamanhoMinimo, int tamanhoMaximo, int tipoCampo,
                            int operacao, std::string& resposta, bool& digitado, bool& voltarMenu);
    void VeSPagueObtemCampo(const std::string& titulo, const std::string& mascara, int tipo, std::string& resposta,
                            bool& digitado);

    // The operator asked to interrupt the wait (the checkout's "Cancelar").
    bool fCancelado = false;
    // A payment program is being waited for: the window's events run meanwhile
    // (Pausa), and Esc then interrupts the wait instead of reaching the window.
    bool EmEspera = false;
    // The component's sleep during its waits (the window's Dormir).
    void Dorme(int ms);
    // A key pressed while the window's events run: true when it was the
    // interruption of a wait (Esc, 27).
    bool TeclaNaEspera(int tecla);
    // The checkout's "Cancelar" (bCancelarResp): shown while an answer is awaited.
    bool CancelarRespVisivel = false;
    bool TecladoBloqueado = false;
    // The message window shows a text (the operator's or the customer's).
    bool MensagemVisivel() const { return !operador_.empty() || !cliente_.empty(); }

    // The message box: texto, yes/no question; answers mrOK, mrYes or mrNo.
    std::function<int(const std::string& texto, bool simNao)> Caixa;
    // The message window (operator and customer texts; both empty closes it)
    // and the waiting window (empty text closes it).
    std::function<void(const std::string& operador, const std::string& cliente, const std::string& sub)> Mensagens;
    std::function<void(const std::string& texto)> Aguardando;
    // The "Cancelar" button shown or hidden.
    std::function<void(bool visivel)> MostraCancelar;
    // The receipt printer (the report module's line printer).
    std::function<void(const std::vector<std::string>& linhas)> ImprimeLinhas;
    std::function<void(int ms)> Pausa;
    // The menu window: the chosen index on OK, false on cancel.
    std::function<bool(const std::string& titulo, const std::vector<std::string>& opcoes,
                       const std::vector<std::string>& memo, int& item)>
        Menu;
    // The field window: the typed text on OK, false on cancel; at most
    // `tamanhoMaximo` characters typed (0: no limit).
    std::function<bool(const std::string& titulo, TCampoTEF campo, std::string& resposta, int tamanhoMaximo)> Campo;

private:
    devices::ecf::TOrviECF& Impressora() { return ecf_.ECF(); }
    TPagamentoEfetuado* PagamentoDoIndice(const std::string& indice);
    std::string TextoResposta(const char* rotulo, devices::tef::TOrviTEFDResp& r);
    void CancelarResp(bool visivel);
    // The message window's texts (both empty: closed).
    void MostraMensagens(const std::string& operador, const std::string& cliente, const std::string& sub);

    ContextoJanelas& dm_;
    TFiscalECF& ecf_;
    TFechaVenda& fv_;
    devices::tef::TOrviTEFD& tef_;
    // The coupon of a station without a fiscal printer, as its state letters tell it;
    // the state belongs to sale vendaDoCupom_ and starts afresh with the next sale.
    void CupomDaVenda();
    bool subtotalizado_ = false, cupomFechado_ = false, avisouSemComprovante_ = false;
    int vendaDoCupom_ = 0;
    std::string operador_, cliente_;
};

}  // namespace pos::checkout
