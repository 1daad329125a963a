#pragma once
// TFrmMesas: the table screen ("Atendimento [Mesas]") over pos/mesas'
// TServicoMesas, in the mode of PARAMETROS.REST_TIPO (tables, order pads or
// rooms). The tables grid is kept current by TAtualizaMesas, a worker with a
// connection of its own whose results reach the grid in the window thread.
#include "pos/core/contexto_janelas.h"
#include "pos/core/impressora.h"
#include "pos/core/sessao.h"
#include "pos/mesas/atualiza.h"
#include "pos/mesas/mesas.h"
#include "pos/mesas/selecao.h"
#include "pos/sale/vendas_caixa.h"

#include <common/interposer.h>
#include <platform/ui/extctrls.h>
#include <platform/ui/grids.h>
#include <platform/ui/menus.h>
#include <platform/ui/stdctrls.h>
#include <platform/ui/thread.h>

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>

namespace pos {

class TDMRelatorios;
class TFrmMesas;

// The refresh thread: a pass every 500 ms while the screen is active, the
// grids updated in place in the window thread; a failed pass is logged and
// retried later (back-off), never shown in a box.
class TAtualizaMesas {
public:
    TAtualizaMesas(TFrmMesas& form, platform::db::ConnectionSettings conexao, mesas::Contexto ctx);
    ~TAtualizaMesas();  // stops and waits
    void Terminate();
    // One pass now, in the calling (window) thread: tests and the first show.
    void PassagemAgora();

private:
    void Executa(platform::ui::WorkerThread& t);
    TFrmMesas& form_;
    mesas::TModeloMesas modelo_;
    std::unique_ptr<platform::ui::WorkerThread> thread_;
};

class TFrmMesas : public common::TForm {
public:
    TFrmMesas(platform::ui::Component* owner, ContextoJanelas& dm, TFiscalECF& ecf, TDMRelatorios* relatorios);
    ~TFrmMesas() override;

    // State of the screen.
    std::string TipoBar, vDescricao, vOperadorCaixa;
    mesas::Modo Modo = mesas::Modo::Mesa;
    bool pDelivery = false, fLimiteConsumo = false, PressF4 = false, PressF9 = false;
    int iedtMesa = 0, CodContaAtual = 0, ProximaOrdem = 1, iCodigoCliente = 0;
    mesas::Pedido Pedido;
    Currency TaxaEntrega, ValorLimite, vDescontoHotel, vTotalDiaria, AdiantamentoReserva, DiariaReservada;
    // The legend filter, read by the refresh thread under its lock.
    void SetFiltro(mesas::Filtro f);
    mesas::Filtro Filtro() const;
    bool RefreshAtivo() const { return ativo_; }

    // Controls (names are the screen's own).
    common::TEdit *EdtMesa, *edtNumMesa, *EdtCodigo, *EdtCodGarcon, *EdtNomeGarcon, *EdtCodPro, *EdtNomePro, *EdtQuant,
        *EdtValor, *EdtTotalItem, *edtObs, *EdtTotal, *edtAdiantamento, *edtSubTotal, *edtLimiteRes;
    platform::ui::Label *LData, *LHora, *lblDataPedido, *Caixa, *lblHora, *lblCliente, *lblMesaBloqueada, *lblTitulo, *lblDelivery;
    // The legend ("Todos", "Livre", "Aberto (Ocupado)", "Em Limpeza"/"Em Entrega"): a click filters the grids.
    platform::ui::Label* lblLegenda[4] = {};
    platform::ui::Label *lblF4, *lblF5, *lblF6, *lblF7, *lblF8, *lblEsc, *lblF1, *lblF10;
    platform::ui::StringGrid *MostraMesas, *MostraDelivery, *DBGrid1;
    platform::ui::Panel *panel2, *panelGarcon, *PanelAjuda;
    platform::ui::PopupMenu* PopupMesas;
    platform::ui::MenuItem* VerHospedes;  // hotel mode only
    platform::ui::Memo* MemoAjuda;
    platform::ui::Timer *tmHora, *tmInicio;

    // The screen's operations.
    void FormShow();
    void LimpaTudo();
    void EdtMesaExit();
    void EdtCodProExit();
    void EdtCodGarconExit();
    void BtnGravarClick();
    void BuscaItens();
    void BuscaAdiantamentos();
    void GeraComissao(bool forcar);
    void BtnConferenciaClick();
    // F6 checks the receipt right; the label goes through the same check.
    void BtnRecebimentoClick();
    // The start checks (a one-shot timer after the first show): the PIX form
    // in the printer state file, then an account sale left open on this
    // register, finished in the sale screen.
    void VerificacoesIniciais();
    void VerificaVendaAberta();
    // Ctrl+E on a delivery slot's account: out for delivery, then its ticket.
    void SaiuParaEntrega();
    // Ctrl+O and Ctrl+F12 on a delivery account: its observations, the customer's fee.
    void ObservacoesEntrega();
    void AlteraTaxaEntrega();
    // The account's customer: the delivery fee reloaded and the customer line shown.
    void DefineCliente(int codigo);
    // TaxaEntrega of a delivery slot's account (the customer's, else the
    // company's, else 0; 0 elsewhere) and the customer line that shows it.
    void LeTaxaEntrega();
    // The delivery ticket of the open account (after the question), framed
    // by Report/TituloRodape35.rpt or 40 by the receipt width.
    void ImprimeDelivery();
    // A double click in the items: TfrmDetalhesItemMesa of the current item.
    void MostraDetalhesItem();
    // F3: the partial closing of the chosen items (the sale screen with Tag 3).
    void AbreTelaItens();
    void lblCancelamentoClick();
    void CancelaItemAtual();
    void CriaMesas();
    // F7: the accounts consult.
    void AbreConsulta();
    // Ctrl+A: the advances of the open account, then reloaded.
    void AbreAdiantamentos();
    // HOTEL mode: Ctrl+R reservations, Ctrl+Q settings, Ctrl+O the guests of
    // the open stay (also shown after a check-in).
    void AbreHotel(char tecla);
    // F12 (with the limit step): the customer and limit of the open account.
    void AlteraClienteLimite();
    // F8: the transfer window, then the destination opened here.
    void AbreTransferencia();
    // Hotel pop-up "Ver hóspedes": the grid's room (asked when another is shown), then its guests.
    void VerHospedesClick();
    void BloqueiaMesa();
    // Ctrl+D: the selected tables, or with `delivery` the selected delivery slots.
    void ExcluiMesas(bool delivery = false);
    // A letter in the product field: the quick-key group's products posted.
    void LancaGrupoTeclas(char tecla);
    void JuntaMesas();
    void SeparaMesas();
    void DesmembraMesas();
    bool bMesaBloqueada();
    // The grids from a refresh pass (window thread).
    void AtualizaGrades(const mesas::TModeloMesas::Resultado& r);
    TAtualizaMesas* Atualizador() { return thAtualizaMesas.get(); }

    // Dialogs, replaceable by tests.
    std::function<void(const std::string& texto, const std::string& titulo, const std::string& icone)> Aviso;
    std::function<bool(const std::string& texto, const std::string& titulo)> Pergunta;
    std::function<std::optional<std::string>(const std::string& titulo, const std::string& prompt, const std::string& padrao)>
        PedeTexto;
    std::function<TAuthUser(const std::string& titulo)> Supervisor;
    // TfrmQuantidadePreco ("Informar Valores") for a "[DIVERSOS]" or
    // zero-priced product: true on OK with the quantity and value typed.
    std::function<bool(Currency& quantidade, Currency& valor)> InformaValores;
    // Where the refresh thread's failures go (the data module's log).
    std::function<void(const std::string&)> LogAtualizacao;
    // The scale form of a weighed product (TfrmBalanca).
    std::function<LeituraBalanca()> LeBalanca;
    // TfrmGrupoTeclas of a letter: true on OK with the products chosen.
    std::function<bool(char tecla, std::vector<TProdutos>& produtos)> EscolheGrupo;
    // The sale screen with the account handed over in Venda() (Tag 1: the
    // whole account); the start-up sets it.
    std::function<void(int tag)> AbreVendas;
    // The receipt's check that the register is open, or opened now (the main
    // form's); none: not checked. The start-up sets it.
    std::function<bool()> AbrirCaixaSeFechado;
    // The start's question on synchronising the issued XML files, and the data
    // module's check of NFC-e left unauthorised (start, after a sale or a receipt);
    // set by the program's opening of the screen.
    std::function<void()> SincronizaXML, VerificaNFCePendente;
    // Lets tests answer the transfer window's dialogs.
    std::function<void(class TFrmTransfMesa&)> ConfiguraTransferencia;
    std::function<void(class TfrmAdiantamentosMesa&)> ConfiguraAdiantamentos;
    std::function<void(class TFrmConsMesasAbertas&)> ConfiguraConsulta;
    std::function<void(class TfrmSelecionaItens&)> ConfiguraSelecao;
    // The items chosen with F3 while the sale screen sells them (Tag 3).
    std::shared_ptr<mesas::TListaItens> SelecaoAtual() const { return selecao_; }

    mesas::TServicoMesas Servico;
    mesas::Parametros Parametros;

private:
    void Mostra(const std::string& texto, const std::string& titulo = "", const std::string& icone = "INFO");
    void AplicaPalavras();
    void AjudaDoModo();
    void LimpaCamposItem();
    void HabilitaConta(bool sim);
    void FechaPedidoAberto(bool porLimpaTudo);
    std::vector<int> MesasSelecionadas(bool delivery = false);
    void AtualizaGrade(platform::ui::StringGrid& g, const std::vector<mesas::EntradaGrade>& linhas, bool delivery);
    std::optional<std::string> TextoMesa(const std::string& legenda);

    ContextoJanelas& dm_;
    TFiscalECF& ecf_;
    TDMRelatorios* rel_;
    std::vector<mesas::ItemConta> itens_;
    mutable std::mutex filtroMutex_;
    mesas::Filtro filtro_ = mesas::Filtro::Todos;
    std::atomic<bool> ativo_{false};
    bool limpando_ = false, abrindoQuarto_ = false, abrindoMesa_ = false;
    // Accounts whose order closing failed: closed again at the next clearing.
    std::set<int> pedidosPendentes_;
    std::unique_ptr<TAtualizaMesas> thAtualizaMesas;
    std::shared_ptr<mesas::TListaItens> selecao_;
    bool mesaDelivery_ = false;  // the shown table is a delivery slot
    std::string nomeCliente_;    // NOME_CLI of iCodigoCliente
    std::vector<int> estadosMesas_;  // the state of each row of the tables grid
    int valoresInformados_ = 0;  // the product whose quantity and value were typed
    int pesoLido_ = 0;           // the product whose quantity came from a label or the scale
    // The receipt right (USUARIO.OPERADOR_CAIXA), told when missing.
    bool PodeReceber();
};

// The sale screen's account hooks: the account's valid items go into the
// sale at their account values (Tag 1), and a paid sale closes the account
// and delivers its kitchen lines; a cancelled sale leaves the account open.
// With `selecao` (Tag 3) the chosen items are sold with their chosen
// quantities and, once paid, leave the account (an item cancelled on the
// sale or never sold stays).
void LigaContaDaMesa(TVendasCaixa& vendas, ContextoJanelas& dm, std::shared_ptr<mesas::TListaItens> selecao = nullptr);

// Opens the table screen modally on the station's objects; `abreVendas`
// gets the Tag and, for Tag 3, the chosen items.
void AbreTelaMesas(ContextoJanelas& dm, TFiscalECF& ecf, TDMRelatorios* rel,
                   const std::function<void(int tag, std::shared_ptr<mesas::TListaItens> selecao)>& abreVendas,
                   std::function<bool()> abrirCaixaSeFechado = {});

}  // namespace pos
