#pragma once
// TVendasCaixa: what the sale screen does, without its window. It keeps the
// item fields and the screen's texts (coupon memo, captions, edits); the
// window (TFrmVendasCaixa) shows them and answers the dialogs through the
// hooks below.
#include "pos/core/sessao.h"
#include "pos/sale/fiscal.h"
#include "pos/sale/regras.h"

#include <platform/db/query.h>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace pos {

// A product of a quick-key group handed to the sale.
struct TProdutos {
    int CodigoProduto = 0;
    double Quantidade = 0;
    Currency Valor;
    int CodICMS = 0;
    std::string Unidade, DescCupom, codigoBarras;
};

// The slots of a quick-key group (TfrmGrupoTeclas without its window).
class TGrupoTeclas {
public:
    struct Slot {
        bool visivel = false, marcado = false;
        std::string descricao;
        int codPro = 0;
        double quantidade = 1;
    };
    TGrupoTeclas(ContextoJanelas& dm, char tecla, bool semQuantidade) : dm_(dm), Tecla(tecla), semQuantidade_(semQuantidade) {}
    void MostraBotoes();
    enum class Resultado { Nada, OK, Cancel };
    // A key of the form (a digit, the group's letter, Esc, Enter); while a
    // quantity is typed (Foco) digits and Backspace go to it.
    Resultado Tecla_(char tecla);
    // A slot's check box clicked with the mouse: ticked, it takes its quantity
    // (without quantities it is only ticked; the letter confirms).
    void Clique(int slot);
    std::vector<TProdutos> GeraClasse();
    // Keys without quantity: a digit sells its slot at once, and no quantity is shown.
    bool SemQuantidade() const { return semQuantidade_; }

    ContextoJanelas& dm_;
    char Tecla;
    bool Foco = false;
    int SlotEmEdicao = -1;
    std::string Caption, Status, QuantidadeDigitada;
    // The quantity's text is selected (just ticked): typing replaces it, Enter keeps it.
    bool QuantidadeSelecionada = false;
    Slot Slots[10];
    std::vector<TProdutos> Produtos;

private:
    void EditaQuantidade(int slot);
    bool semQuantidade_;
};

// The weighing of TfrmBalanca: what was read and whether it failed.
struct LeituraBalanca {
    Currency Quant;
    bool ErroBalanca = true;
};

class TVendasCaixa {
public:
    TVendasCaixa(ContextoJanelas& dm, TFiscalECF& ecf, TProcedimentosFiscais& fiscal) : dm_(dm), ecf_(ecf), fiscal_(fiscal) {}
    TProcedimentosFiscais& Fiscal() { return fiscal_; }

    // Start-up of the screen (FormCreate + FormShow without the pictures).
    void Inicia();
    void BuscaParametros();
    void BuscaPadroes();
    void BuscaVendaAberta();
    // False: the sale is open.
    bool AbreVenda();
    void LimpaNovaVenda(const std::string& nrovenda);
    // The sale's delivery fee (TaxaEntrega) sold on the fiscal printer as the
    // item "TX" "TAXA ENTREGA" (II, 1 UN), once per coupon, so the coupon
    // comes to what the sale charges; nothing without a printer, where the
    // checkout adds the fee to the items.
    void InsereTaxaEntregaCupom();
    void LimpaDadosCliente();
    void LimpaProduto();
    void IniciaPagamentos() { Venda().PagamentosEfetuados.clear(); }

    // Enter in EdtCodBarra with its text.
    void EntraCodigo(const std::string& texto);
    void InsereItensGrupo(const std::vector<TProdutos>& produtos);
    // The item fields set by a loaded document go straight to the tax index.
    void BuscaIndice();
    // After the seller choice: a seller above 0 becomes the sale's and the "Atendido" line.
    void TrocaVendedor(int codigo);
    // A loaded document's item (the item fields set by the caller): its
    // order in the sale, 0 when it was not sold.
    int VendeItemDocumento();
    // An item of a pre-sale, budget, service order or account at the
    // document's values; `promocaoPorUnidade` is the product's promotional
    // reduction a unit that `desconto` holds (a pre-sale's), not an
    // operator's discount.
    struct ItemDocumento {
        int codPro = 0, codIcms = 0, vendedor = 0;
        std::string barras, descricao, unidade;
        Currency valor, quant, desconto, promocaoPorUnidade;
        bool promocao = false, cancelado = false, semEstoque = false;
    };
    // A document's items into the open sale, whole or not at all: on the
    // first item refused the sale is undone (the coupon and the sale row
    // cancelled, the document left open as it was), "`documento`: the
    // reason..." shown and false returned. The document's codes on the
    // sale state are cleared first, so nothing marks it sold. `ordens`, when
    // given, gets each item's order in the sale.
    bool VendeItensDocumento(const std::vector<ItemDocumento>& itens, const std::string& documento,
                             std::vector<int>* ordens = nullptr);

    // F9: the refusal text, or nothing when the item-cancel form may open.
    std::optional<std::string> VerificaCancelaItem();
    // The item-cancel form's Enter: true when the item was cancelled.
    // `autentica` asks the supervisor once the item is known to be cancellable.
    bool CancelaItem(const std::string& numero, const std::function<TAuthUser()>& autentica);
    // F10 / checkout: the whole sale; `autorizacao` is the supervisor's answer
    // when PedirSenha, else the signed-in user cancels.
    bool CancelaTudo(bool pedirSenha, const TAuthUser& autorizacao = {});
    // The sale of CodVenda, of the signed-in company, in one transaction: the
    // row and its items marked, the stock back, the payment rows, instalments,
    // cheques and card instalments gone; `motivo` (already in capitals) goes to
    // OBS when given.
    bool CancelaVenda(const TAuthUser& autorizacao, const std::optional<std::string>& motivo = {});

    // The screen's displays.
    std::vector<std::string> MemoItens;
    std::string PanelNomeProduto, Info1, info2, info3, Atendido, Titulo, EdtCodBarra;
    Currency EdtQuant = Currency::FromRaw(Currency::kScale), EdtDescontoItem, EdtValorUnitario, EdtTotalItem;
    bool EdtCodBarraHabilitado = true;
    // The picture of the last item whose CAMINHO_FOTO_PRO names a file that exists.
    std::string FotoProduto;
    Currency EdtTotalVenda;
    int CasasDecimais = 3;
    std::string RotuloProduto = "MVNFCe";
    std::string TelefoneSuporte;

    // Item fields.
    int iCodProduto = 0, iCodGrupo = 0, iOrdemItens = 0, iCodVendedor = 0;
    std::string sCodigoBarra, sDescricao, sUnidade, sIndice, sTipoDesc;
    Currency cUnitario, cQuantidade, cQuantEmbalagem, cDesconto, cDescontoPromocao, cTotalItem;
    bool bPromocao = false;
    int iTamCodBalanca = 0, iTipoBalanca = 0;
    Currency cQuantMaxima;
    bool bIniciarFormas = false, bConsultarProduto = false, SaidasEstoqueNegativo = false;
    bool InfoCliente = false;
    // A quick sale was asked for (Ctrl+F, F3); F5 and the quick sale's run clear it.
    bool bVendaRapida = false;
    int Tag = 0;

    // The manager's messages (MENSAGENS, read by Inicia): RolaRecado moves the
    // shown one's first character to its end (every 300 ms), TrocaRecado goes
    // on to the next row (every minute; the last stays one turn more, then
    // the first comes back). Both leave the text in Venda().RecadoAtual.
    std::vector<std::string> Mensagens;
    void RolaRecado();
    void TrocaRecado();

    // Dialogs of the window.
    enum class TipoPQ { tPQ, tP, tQ, tR };
    // TfrmQuantidadePreco: true on OK with the values typed.
    std::function<bool(TipoPQ, Currency& quantidade, Currency& valor)> QuantidadePreco;
    std::function<LeituraBalanca()> Balanca;
    // TFrmSenhaLiberaVenda with its Tag; true when released.
    std::function<bool(int tag)> LiberaVenda;
    // TFrmProdutoNaoCadastrado, with the code that matched nothing.
    std::function<void(const std::string& codigo)> ProdutoNaoCadastrado;
    std::function<void(const std::string&)> Mensagem;
    // The cash register is open, or was opened now (AbrirCaixaSeFecado).
    std::function<bool()> AbrirCaixaSeFechado = [] { return true; };
    // TFrmDadosClienteECF: the consumer of the coupon.
    std::function<void()> DadosClienteECF;

    // IMEI mode (Ctrl+M): the next item asks its IMEI (TfrmIMEI), which the
    // printer receives after the description; LimpaProduto turns it off.
    bool ProdutoComIMei() const { return fProdutocomIMEI_; }
    void SetProdutoComIMei(bool v) { fProdutocomIMEI_ = v; }
    std::string IMEIPRod;
    // TfrmIMEI: true with the IMEI typed, false on Cancelar.
    std::function<bool(std::string& imei)> InformaIMEI;
    // The description the printer receives for the current item.
    std::string DescricaoImpressora() const;

    // No pre-sale, budget, service order or sale open.
    bool SemDocumento() const;
    // Alt+P (counter program) and Alt+N (NF-e program): the program of the
    // station's folder started with the user's name, a one-time sign-in
    // token file in place of the password, and the company. False with a
    // document open (nothing started).
    bool IniciaPrograma(const std::string& arquivo);
    // Starts a program without waiting; the default spawns it and never raises.
    std::function<void(const std::string& exe, const std::vector<std::string>& args)> Executar;
    // Ctrl+R: the refusal text, or nothing when the ticket reprint may open.
    std::optional<std::string> VerificaReimpressaoFicha();

    // The tables form's account paths (Tag 1: receive CodContaCliente; Tag 3:
    // sell the selected items), answered by the documents' loading.
    std::function<void(int codConta)> VendeItensContaCliente;
    std::function<void()> VendeItensSelecaoContaCliente;
    // The receipt without consumption of an account (TDMRelatorios); the
    // screen then asks to be closed (FecharTela).
    std::function<void(int codConta)> ImprimirSemConsumo;
    // A cancelled sale's pre-sale status (2) and account (Tag 1).
    std::function<void(int codPreVenda, int status)> AtualizaPreVenda;
    // The paid sale's budget (its status) and service order (TDocumentosVenda).
    std::function<void(int status)> AtualizaOrcamento;
    std::function<void()> AtualizaOrdemServico;
    std::function<void(int codConta)> AtualizaContaCliente;
    // Tag 3: an item cancelled on the sale (its order), and the paid sale
    // taking the sold quantities out of the account.
    std::function<void(int ordem)> ItemCancelado;
    std::function<void()> AtualizaItensSelecionados;
    std::string lblTaxaEntrega;
    bool FecharTela = false;
    // A grand total that failed its check at the showing: the program ends.
    bool EncerrarPrograma = false;
    // The loading window's text at each step of the start-up.
    std::function<void(const std::string& texto)> Carregando;

    ContextoJanelas& DM() { return dm_; }

private:
    void BuscaProduto(const std::string& codigo, const std::optional<venda::EtiquetaBalanca>& etq);
    // The product or packaging of the code (else of the label's code): the query
    // left open on its row, or null. Runs in the read-only transaction, which
    // the caller has started.
    platform::db::Query* ProcuraProduto(const std::string& codigo, const std::optional<venda::EtiquetaBalanca>& etq,
                                        bool& deEtiqueta);
    void NaoCadastrado(const std::string& codigo);
    void LimpaDesconto();
    // The quantity / price form and the discount's checks: false when refused.
    bool PreparaItem();
    int RegistraProduto();
    void GravaProduto();
    void ImprimeNoMemo();
    void EscreveCabecalho();
    // The coupon left open on the printer by a sale the database holds as closed:
    // closed as that sale. False when the coupon is no such sale's.
    bool FechaCupomDeVendaFechada();
    Currency SubTotal();
    void Mostra(const std::string& t);
    void Erro(const std::string& t);  // the error box titled "MVPDV - Erro"

    ContextoJanelas& dm_;
    TFiscalECF& ecf_;
    TProcedimentosFiscais& fiscal_;
    // Net total of the coupon kept by the screen for a station without a printer.
    bool fProdutocomIMEI_ = false;
    std::size_t recado_ = 0;
    bool fimRecados_ = false;
    // Each item's lookups, prepared once for the screen.
    std::unique_ptr<platform::db::Query> qProduto_, qEmbalagem_, qIndice_;
    // The printer index of the group the product lookup read with the product (its
    // group; the index, none when not registered), used once by BuscaIndice.
    std::optional<std::pair<int, std::optional<std::string>>> indiceDoProduto_;
    // The read-only transaction of an item's look-ups, left open; the look-ups closed at the end.
    class LeituraDoItem {
    public:
        explicit LeituraDoItem(TVendasCaixa& tela);
        ~LeituraDoItem();
        LeituraDoItem(const LeituraDoItem&) = delete;
        LeituraDoItem& operator=(const LeituraDoItem&) = delete;

    private:
        TVendasCaixa& tela_;
    };
    Currency subtotalLocal_;
    std::map<int, Currency> liquidoItens_;
};

}  // namespace pos
