#pragma once
// PED sales on paper notes without their windows: the entry screen
// (TFrmVendasPED), its closing (TFrmFechaVendaPED) and the consult that
// cancels such notes (TFrmConsVendasPED).
#include "pos/core/dm.h"
#include "pos/sale/fiscal.h"

#include <platform/sys/currency.h>

#include <functional>
#include <string>
#include <vector>

namespace pos::gerenciador {

using platform::sys::Currency;

// A payment row of the closing (CDSFormas).
struct FormaPED {
    int CODIGO = 0;
    std::string DESCRICAO, USA_TEF, ABRE_GAVETA, INDICE, TIPO, DESCRICAO_ECF, CONCEDER_DESCONTO;
    Currency VALOR;
};

// The rows in order: valid when the running sum of the positive values
// reaches `aPagar` and no row after the one that reached it holds a
// positive value.
bool PagamentoPEDValido(const std::vector<FormaPED>& formas, Currency aPagar);
// The discount of a percentage over the items outside promotion (2 decimals).
Currency DescontoPercentualPED(Currency foraPromocao, Currency percentual);
// The sum of VALOR of the rows of a kind.
Currency TotalizaFormasPagamento(const std::vector<FormaPED>& formas, const std::string& tipo);

class TVendasPED {
public:
    TVendasPED(TDM& dm, TProcedimentosFiscais& fiscal) : dm_(dm), fiscal_(fiscal) {}

    // Header.
    platform::sys::TDateTime EdtData = 0;
    int EdtCodcli = 0, EdtCodVend = 0, EdtCodTPV = 0;
    std::string EdtNomecli, EdtNumero, EdtModelo = "02", EdtSerie = "D";
    int EdtCodigo = 0;  // the sale once saved

    void LimpaNovaVenda();
    // FormCreate: the quantity's decimals of the station's register, as the
    // sale screen takes them (2, else 3).
    void LeCasasDecimais();
    int CasasQuant = 3;
    // The quantity as the edit takes it (rounded to those decimals) and shows it.
    Currency Quantidade(const std::string& texto) const;
    std::string TextoQuantidade(Currency q) const;
    // FormShow: the company's default cash-sale customer and maximum delay in days.
    void LeParametros();
    int ClientePadrao = 0, AtrasoMaximo = 0;
    // The exits of the header's codes: "" when accepted, else the message.
    std::string EdtCodcliExit();
    // What the customer's exit found: a row that is not inactive, and whether it is blocked.
    bool ClienteAtivo = false, ClienteBloqueado = false;
    // The customer's situation is shown: found, not inactive (blocked or not), not the default customer.
    bool MostraSituacao() const;
    // The largest delay the situation left over the maximum needs a release; never for a blocked one.
    bool AtrasoExcedido(int dias) const;
    // The supervisor's release of that customer; "" when given, else the message.
    std::string LiberaAtraso(const std::string& usuario, const std::string& senha);
    std::string EdtCodVendExit();
    std::string EdtCodTPVExit();
    std::string EdtNomeVend, EdtNomeTPV;
    // The product typed (code or barcode): "" and the offered price, else the message.
    struct Produto {
        int COD_PRO = 0;
        std::string NOME_PRO;
        Currency Valor;
        bool Promocao = false;
    };
    std::string EdtCodProExit(const std::string& texto, Produto& p);
    // "" when saved, else the message.
    std::string BtnGravarClick();
    // The item of the screen; "" when recorded.
    std::string BtnGravaClick(int codPro, Currency quant, Currency valorUnit, Currency descontoVr, bool promocao);
    std::string BtnCancelarClick(int ordem, bool confirmado);
    void BuscaItens();
    Currency EdtTotalBruto, EdtTotalDesc, EdtTotalLiq;
    int ProximaOrdem = 0;
    // The sale's lines as BuscaItens read them, cancelled ones included, in order.
    struct Item {
        int ORDEM = 0, COD_PRO = 0;
        Currency QUANT, VALOR, DESCONTO;
        bool CANCELADO = false;
        Currency Total() const { return QUANT * VALOR - DESCONTO; }
    };
    std::vector<Item> Itens;

private:
    TDM& dm_;
    TProcedimentosFiscais& fiscal_;
};

class TFechaVendaPED {
public:
    TFechaVendaPED(TDM& dm, TProcedimentosFiscais& fiscal, TVendasPED& tela) : dm_(dm), fiscal_(fiscal), tela_(tela) {}

    std::vector<FormaPED> CDSFormas;
    Currency AValor, Desconto, Promocao, ForaPromocao, EdtTroco;
    // DESCONTO_MAXIMO_VENDA (a percentage) and VALOR_MAXIMO_VENDAS (the most a row takes).
    Currency DescontoMaximo, ValorMaximo;
    // PanelDesconto enabled, and a supervisor's release of the discount given.
    bool DescontoHabilitado = true, DescontoLiberado = false;
    std::string Mensagem;

    // FormShow: the maximum discount percentage.
    void FormShow();
    // F3: the maximum percentage applies (other items and the maximum above 0).
    bool DescontoMaximoAplicavel() const;
    // F4: the supervisor's release of a discount (his sign-in and right); true
    // when given, the panel then enabled; else Mensagem tells why.
    bool LiberaDesconto(const std::string& usuario, const std::string& senha);
    // Leaving the discount edits for another control withdraws the release.
    void RetiraLiberacao();
    // A row's value as the grid takes it: above ValorMaximo it is refused (false).
    bool ValorAceito(Currency valor) const;

    // The offered payment forms (cash starts with the amount due).
    void FormasPagamento();
    void FormasComDesconto();
    // Exit of the two discount edits.
    void DescontoPorValor(Currency valor);
    void DescontoPorPercentual(Currency percentual);
    void CalculaTroco();
    // "&OK": true when the sale was recorded (payment rows and change row).
    bool BtnOkClick();
    // The cheques of the sale's "CH" rows (their total) when LANCAR_CHEQUE_CAIXA is "S".
    std::function<void(Currency total)> LancaCheques;
    // The instalments of the "PR" rows (their total): true when confirmed.
    // Unset, a sale with instalments is not recorded.
    std::function<bool(Currency total)> LancaParcelas;
    // The card receivables of the "CA" rows (their total).
    std::function<void(Currency total)> DadosAdm;
    // Set by "&OK", cleared while instalments wait for their confirmation.
    bool PagamentoConfirmado = false;

private:
    void AtualizaVenda();
    TDM& dm_;
    TProcedimentosFiscais& fiscal_;
    TVendasPED& tela_;
};

// The consult of PED notes and their cancellation.
class TConsVendasPED {
public:
    TConsVendasPED(TDM& dm, TProcedimentosFiscais& fiscal) : dm_(dm), fiscal_(fiscal) {}
    struct Linha {
        int COD_VEN = 0, NUMERO_NOTA_FISCAL = 0, CANCELADA_VEN = 0;
        std::string SERIE_NOTA_FISCAL, CODIFICACAO_FISCAL, NOME_CLI;
        Currency TOTAL_VEN;
    };
    // "CÓDIGO", "PERÍODO", "NÚMERO DA NOTA FISCAL"; "" or the message.
    std::string Busca(const std::string& tipo, const std::string& chave, platform::sys::TDateTime ini,
                      platform::sys::TDateTime fim);
    // The note and its items; "" or the message.
    std::string Cancela(int linha, bool confirmado);
    std::vector<Linha> Linhas;

private:
    TDM& dm_;
    TProcedimentosFiscais& fiscal_;
    std::string tipo_, chave_;
    platform::sys::TDateTime ini_ = 0, fim_ = 0;
};

}  // namespace pos::gerenciador
