#pragma once
// The checkout of the point of sale without its window: the payment grid of
// the open sale, discounts, totals and change, the confirmation that pays and
// closes the coupon (and issues its NFC-e), the sale's payment rows and the
// quick sale. The window (pos/forms/fecha_venda.h) shows this state and
// supplies the dialogs through the hooks.
#include "pos/checkout/pagamento.h"
#include "pos/core/impressora.h"
#include "pos/sale/fiscal.h"
#include "pos/sale/venda.h"

#include <platform/sys/datetime.h>

#include <functional>
#include <string>
#include <vector>

namespace devices::tef {
class TOrviTEFD;
}

namespace pos::checkout {

// The per-sale step trace: "log/venda<code>.txt" of the program folder, kept
// only when a folder "log" is there. The whole text is written at the end of
// every stage.
class TLogVenda {
public:
    void Inicia(const std::string& pasta, int codVenda);
    void Linha(const std::string& texto) { linhas_.push_back(texto); }
    // Start line of a stage (with the time); restarts the stage clock.
    void Etapa(const std::string& inicio);
    // End line, elapsed time, an empty line, then the file.
    void FimEtapa(const std::string& fim);
    void Salva();
    const std::vector<std::string>& Linhas() const { return linhas_; }
    // Clock of the trace (tests fix it).
    std::function<platform::sys::TDateTime()> Agora = [] { return platform::sys::Now(); };

private:
    std::vector<std::string> linhas_;
    std::string arquivo_;
    platform::sys::TDateTime inicio_ = 0;
};

// The promissory note of the part paid in instalments (40 columns).
struct TPromissoria {
    Currency Valor, Entrada, Parcelado, DebitoAnterior;
    int CodUsu = 0, CodCliente = 0, Coo = 0;
    std::string Nome, Documento;
    platform::sys::TDateTime Agora = 0;
};
// `parcelas`: the lines of the open instalments, three per instalment.
std::vector<std::string> TextoPromissoria(const TPromissoria& p, const std::vector<std::string>& parcelas);
// The exchange voucher: two copies in one job.
std::vector<std::string> LinhasContraVale(int coo, Currency valor, int codUsu, const std::string& nomeUsuario);

// How a confirmation ended.
enum class TFimConfirmacao {
    Ignorada,   // a quick sale runs, nothing done
    Grade,      // back to the grid for corrections (OK enabled again)
    Fechada,    // the sale is closed, the checkout closes
    SemVenda,   // no sale open: the checkout closes without change
    Cancelada,  // the sale was cancelled, the checkout closes
};

class TFechaVenda {
public:
    TFechaVenda(ContextoJanelas& dm, TFiscalECF& ecf, TProcedimentosFiscais& fiscal);

    // The grid, one row per payment form of this register that the
    // customer's credit kind allows.
    std::vector<TFormaGrade> Grade;
    std::string TipoCreditoCliente;
    // The default form starts with the amount due as a proposal: OK takes it
    // as it stands, a value typed in another row replaces it (the row goes
    // back to 0). The row's index while it stands, else kSemSugestao.
    static constexpr std::size_t kSemSugestao = static_cast<std::size_t>(-1);
    std::size_t LinhaSugerida = kSemSugestao;
    // "Falta Pag.": the amount still owed by what the cashier took (a
    // proposal not yet taken counts for nothing).
    Currency FaltaExibida() const;
    // The proposal taken as it stands (Enter on its row), or given up (the
    // row back to 0, as before a split of what is owed).
    void TomaSugestao() { LinhaSugerida = kSemSugestao; }
    void DescartaSugestao();

    // Unit values of the checkout.
    Currency TotalInformado, TrocoCartao, TotalPromocao, TotalForaPromocao, TrocoJanela;
    // The change the cash tendered gives back, fixed when a confirmation has
    // checked the amounts: the card-payment host leaves it out of what the
    // cards must cover.
    Currency TrocoDinheiro;
    Currency FaltaPagar, Troco;  // edtTotVenda and EdtTroco
    bool DescontoAutorizado = false, PagamentoConfirmado = false, MostrarTroco = false;
    bool TEFPendente = false, Ativa = false, OkHabilitado = true;
    int QtdCartoesTEF = 0, CodFormaCartao1 = 0;
    Currency ValorCartao1, ValorCartao2, ValorChequeTEF;
    std::string IndiceCartao1, DescricaoCartao1, IndiceCartao2, IndiceChequeTEF;
    // Discount edits (percentage and value) and whether they are enabled.
    Currency EdtPercentualDesconto, EdtValorDesconto;
    bool DescontosHabilitados = false;
    // The change goes as an exchange voucher (F9).
    bool opVale = false;
    // The quick sale was asked for (the sale screen's bVendaRapida).
    bool bVendaRapida = false;
    // The sale screen's Tag (1 table account, 3 items of an account).
    int TagVendas = 0;
    // Room-account discount of the tables screen.
    Currency vDescontoFechaHotel;
    // The PAF identification allows change on a card.
    bool TrocoEmCartao = false;
    // The card-payment component of a register with TEF; null without.
    devices::tef::TOrviTEFD* TEF = nullptr;

    // The sale's delivery fee (VENDAS.TAXA_ENTREGA, read when the checkout opens, whatever the
    // document): asked, stored and paid; the NFC-e declares it as other expenses.
    Currency TaxaEntrega;
    // What the sale comes to: TotalVenda (the items) + TaxaEntrega, the fee already in
    // TotalVenda when the printer's coupon holds it (EstadoVenda::TaxaNoCupom).
    Currency TotalDaVenda() const;
    // What the grid's rows must cover: TotalDaVenda - DescontoVenda - the
    // payments the grid does not show (advances, approved cards).
    Currency Devido() const;
    // Paid beside the grid: TotalPagoVenda less what the grid's rows made.
    Currency PagoForaDaGrade() const;
    // What the printer already has of a grid row (its payments sent there).
    Currency NaImpressora(const TFormaGrade& linha) const;
    // "Pago": what was paid beside the grid and what its rows hold (a proposal
    // not yet taken counts for nothing).
    Currency PagoExibido() const;

    // FormCreate / FormShow / FormClose. Fecha is false when the close is refused.
    // False when the checkout cannot open (the advances of the account
    // could not be read; the message was shown).
    bool Cria();
    void Mostra();
    bool Fecha();

    void FormasPagamento();
    void FormasComDesconto();
    Currency TotalizaFormasPagamento(const std::string& tipo);
    void CalcTrocoTemp();
    void CalculaTroco() { CalcTrocoTemp(); }
    void ZeraFormas();
    int TotalizaCupom();
    // A typed grid value; a negative one is refused (the old value stays).
    bool DefineValor(std::size_t linha, Currency valor);
    // F6: the rest of the amount into the row (a standing proposal in
    // another row gives way first).
    void Restante(std::size_t linha);
    // Leaving the discount edits; false when the value was refused.
    bool DescontoPercentual(Currency percentual, bool focoNoValor = false);
    bool DescontoValor(Currency valor, bool focoNoPercentual = false);
    // F3: the maximum discount; F4: the supervisor's.
    void DescontoMaximo();
    void DescontoF4();
    // The advances of a table account, once per sale. False when they
    // could not be read (the payment then goes on without them).
    bool FazPagamentosAdiantamentos();

    // The confirmation (OK, F5, Page Down) and the quick sale.
    TFimConfirmacao BtnOkClick();
    TFimConfirmacao FechaVendaRapida();

    int EfetuaPagamentos();
    // False when the printer refused a payment (the rows paid so far stay "S").
    bool FazPagamentosVirtuais();
    int FechaCupom();
    void AtualizarDadosTEF();
    // Sale totals and payment rows; false when the rows were not written.
    bool AtualizaVenda();
    // The sale row's totals and consumer and its payment rows as the closing records them.
    TFechamentoVenda FechamentoDaVenda();
    void ProcessaVendaTxt();
    void DeleteParcelas();
    void AbreGavetaFormas();
    // Ctrl+G: the cash drawer, whatever the grid holds.
    void AbreGaveta() { ecf_.AbreGavetaECF(); }
    // The change given on a card (TROCO_CARTAO_H2); false when not written.
    bool GravaTrocoCartaoH2(Currency valor);
    std::vector<std::string> LinhasPromissoria(Currency valor);
    // The promissory note of the instalments and the exchange voucher of the
    // change, on the receipt printer (ImprimeLinhas); the note answers 0.
    int ImprimePromissoria(Currency valor);
    void ImprimeContraVale(Currency valor);
    bool EfetuaTEFCartao(const std::string& indice, const std::string& documento, Currency valor);

    // Payment in another currency (MOEDAS, read whole) and split payment:
    // the money is recorded as cash in reais on the first "DN" form.
    struct TMoeda {
        std::string DESCRICAO, FATOR;
        Currency COTACAO;
    };
    std::vector<TMoeda> Moedas();
    Currency FaltaEmMoeda(const TMoeda& m) const { return ConverteParaMoeda(FaltaPagar, m.FATOR, m.COTACAO); }
    void PagaEmMoeda(const TMoeda& m, Currency valorMoeda);
    void PagaEmDinheiro(Currency valor);

    // The payments made on the coupon (PagamentosEfetuados). One made from a
    // grid row (`daGrade`) joins only a payment of its row not yet sent.
    int RegistraPagamentoEfetuado(int coo, int ccf, Currency valor, const std::string& indice,
                                  const std::string& descricao, const std::string& saiuEcf, int codForma,
                                  const std::string& bandeira, const std::string& autorizacao, bool daGrade = false);
    // The grid rows' payments not sent yet are dropped: the rows stay, and the
    // next confirmation makes them again from what they then hold.
    void DescartaPendentesDaGrade();
    Currency TotalPagoECF();

    // Dialogs and the sale screen, set by the window.
    std::function<void()> LancaCheques;                 // cheques of the sale (Tag 0)
    std::function<bool()> DadosCliente;                 // instalments; false when cancelled
    std::function<bool(const std::string& descricao, Currency valor, std::string& bandeira, std::string& aut)>
        DadosPOS;                                       // card data of a POS payment
    std::function<void(Currency valor)> DadosAdm;       // card form of a register without TEF
    std::function<bool(const std::string& caption)> AutenticaSupervisor;
    std::function<void(const std::string& nroVenda)> LimpaNovaVenda;
    std::function<void()> CancelaTudo;                  // the whole sale, without a password
    std::function<void(int codVenda, int tag)> ImprimirCupom;
    std::function<void(int codVenda, int tipo)> ImprimeFicha;
    std::function<void(const std::vector<std::string>&)> ImprimeLinhas;  // the receipt printer
    std::function<void()> LimpaTudoMesas;
    // The source document of the sale once it is sold ("PREVENDA",
    // "ORCAMENTO", "OS", "CONTA", "ITENS").
    std::function<void(const std::string& documento)> AtualizaDocumento;
    // The room-account discount typed at checkout, written to the account (hotel mode).
    void AtualizaDescontoHotel(Currency desconto);
    std::function<void(int ms)> Pausa;

    TLogVenda Log;

private:
    void Mensagem(const std::string& texto, const std::string& titulo = "MVPDV - Aviso",
                  const std::string& tipo = "INFO");
    bool Pergunta(const std::string& texto, const std::string& titulo);
    TFimConfirmacao VoltaGrade();
    void LinhasDaGrade(bool& coberto, bool& linhaExtra, bool& linhaTEF, Currency& somaGrade);
    void RefazGrade();
    // A row of that kind paid through the card client (USA_TEF "S" with a value).
    bool LinhaTEFComValor(const std::string& tipo) const;
    bool ClientePadrao() const;
    bool Pago(const TPagamentoEfetuado& p) const;
    std::string CabecalhoLog(const std::string& primeira);
    bool PagaNaImpressora();
    int FimDaVenda(bool rapida);
    // What is left to pay goes to the fiscal printer in an order it takes, or
    // the mix is refused before anything reaches it (the message shown).
    bool OrdemAceitaNaImpressora();
    bool Dinheiro(int codForma) const;

    ContextoJanelas& dm_;
    TFiscalECF& ecf_;
    TProcedimentosFiscais& fiscal_;
    Currency valorParcelado_;
    // The coupon is closed; a new OK only writes what is left.
    bool cupomFechado_ = false;
    // Payments this attempt marked as paid.
    std::vector<std::string> marcados_;
};

}  // namespace pos::checkout
