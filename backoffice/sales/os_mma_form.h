#pragma once
// The workshop and laundry service orders "Ordem de Serviço" (TFrmMMA_OS,
// menu "M301"): the company's orders with the search and colour legend, the
// order on five pages, its items, history and closing page; the opening and
// return panels; and the previous-items viewer TfrmMMA_ITENS. The SQL is
// os_mma.h's. On the master/detail base with its own toolbar: the lines and
// the history are the base's, read together for the order shown.
#include "backoffice/sales/deleta_os.h"
#include "backoffice/sales/lista_propria.h"
#include "backoffice/sales/os_mma.h"
#include "backoffice/sales/ui.h"

#include <common/campo_codigo.h>
#include <common/interposer.h>
#include <common/master_detail_form.h>

#include <platform/db/query.h>
#include <platform/db/transaction.h>
#include <platform/ui/dbctrls.h>
#include <platform/ui/edits.h>
#include <platform/ui/extctrls.h>
#include <platform/ui/menus.h>
#include <platform/ui/stdctrls.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace backoffice::sales {

// What the orders open of other modules; the program sets these.
struct GanchosOS {
    std::function<ui::Form*(int tag)> consultaProduto;  // "FrmConsProd" under the Tag (33)
    std::function<void()> cadastroProduto;
};
GanchosOS& GanchosDaOS();

class TfrmMMA_ITENS : public common::TForm, private ListaPropria {
public:
    TfrmMMA_ITENS(ui::Component* owner, platform::db::Database& db, OrdemServicoService& os, int codOS);
    ~TfrmMMA_ITENS() override;
    ui::DBGrid* DBGridItens;

private:
};

class TFrmMMA_OS : public common::TFrmMestreDetalhe {
public:
    TFrmMMA_OS(ui::Component* owner, platform::db::Database& db, ContextoOS ctx);
    ~TFrmMMA_OS() override;

    // Toolbar (the window's own: the base's tool buttons stay unbuilt).
    ui::Button *BtnNovo, *BtnEditar, *BtnExcluir, *BtnSalvar, *BtnCancelar, *BtnImprimir, *BtnConfig;
    ui::PageControl* PgPrincipal;
    ui::TabSheet *TabConsulta, *TabManutencao;
    // "Consulta".
    common::TEdit* EdtBusca;
    ui::DBGrid* DBGridOS;
    ui::PopupMenu* PopupOS;
    ui::MenuItem *MnRetorno, *MnEventos, *MnAutorizada, *MnNaoAutorizada, *MnCancelar;
    ui::Panel *PnlLegenda, *PnlLegenda2;
    // "Manutenção".
    ui::PageControl* PgManutencao;
    ui::TabSheet *TabOS, *TabDefeito, *TabItens, *TabHistorico, *TabFechamento;
    common::TEdit *EdtCodigo, *EdtCodCli, *EdtNomeCli, *EdtTelefone, *EdtCodResp, *EdtNomeResp, *EdtCodRetorno;
    common::TComboBox* CbStatus;
    common::TMaskEdit *EdtDataOrcamento, *EdtDataEntrega;
    ui::Label *LblDataOrcamento, *LblCodRetorno, *LblDefeito;
    ui::RadioGroup* RgRetorno;
    ui::GroupBox *GrpAparelho, *GrpVeiculo;
    common::TEdit *EdtApModelo, *EdtApMarca, *EdtApSerie, *EdtCarModelo, *EdtCarMarca, *EdtCarPlaca, *EdtCarAno;
    common::TMemo *MemoDefeito, *MemoObs;
    // "Itens / Serviços".
    common::TEdit *EdtCodPro, *EdtDescricao, *EdtUnid;
    common::TCurrencyEdit *EdtValorUnid, *EdtQuant, *EdtDescItem, *EdtTotalLinha;
    ui::CheckBox* ChkCobrar;
    ui::Button *BtnConsPro, *BtnCadPro, *BtnAdicionarItem, *BtnExcluirItem, *BtnItensAnteriores;
    ui::DBGrid* DBGridItens;
    // "Histórico interno".
    ui::DateTimePicker* EdtDataEvento;
    common::TEdit* EdtEvento;
    ui::Button *BtnAddEvento, *BtnExcluirEvento;
    ui::DBGrid* DBGridHistorico;
    // "Fechamento".
    common::TCurrencyEdit *EdtTotalProd, *EdtDescontoOS, *EdtSubTotal, *EdtTotalServ;
    ui::Button *BtnCalcular, *BtnEntregarPronto, *BtnEntregarSemCons, *BtnExportar;
    // The opening and return panels.
    ui::Panel *PnlAbertura, *PnlRetorno;
    common::TEdit *EdtAbCodCli, *EdtAbNomeCli, *EdtAbCodVend, *EdtAbNomeVend, *EdtRetCodVend, *EdtRetNomeVend;
    ui::Button *BtnAbConsCli, *BtnAbConsVend, *BtnAbConfirmar, *BtnAbCancelar, *BtnRetConsVend, *BtnRetConfirmar,
        *BtnRetCancelar;

    void FormShow();
    void Recarrega();                 // the list with the current search
    void EdtBuscaEnter();             // Enter in the search box
    void TituloClicado(int coluna);   // a title of the list: the search column
    void BtnNovoClick() override;
    void BtnEditarClick();
    void BtnExcluirClick() override;
    void BtnSalvarClick();
    void BtnCancelarClick() override;
    void BtnAbConfirmarClick();
    void BtnAbCancelarClick();
    void MnRetornoClick();
    void BtnRetConfirmarClick();
    void CbStatusChange();
    void MnCancelarClick();
    void MnAutorizadaClick(bool autorizada);
    void BtnEntregarSemConsClick();
    void BtnEntregarProntoClick();   // the closing (os_fechamento_form.h)
    void BtnExportarClick();         // the export to a sale
    void BtnConfigClick();           // the settings
    void BtnImprimirClick();         // the printouts (os_impressao.h)
    void BtnAdicionarItemClick();
    void BtnExcluirItemClick();
    void BtnGravaClick() override { BtnAdicionarItemClick(); }
    void BtnExcluiClick() override { BtnExcluirItemClick(); }
    void BtnCalcularClick();
    void BtnItensAnterioresClick();
    void BtnAddEventoClick();
    void BtnExcluirEventoClick();
    void EdtCodProExit();
    void RecalculaLinha();

    // State.
    const std::string& ColunaBusca() const { return colunaBusca_; }
    bool Editando() const { return editando_; }
    int Atual() const;  // the current order's number, 0 when none
    const std::vector<std::string>& HistoricoPendente() const { return historico_; }
    OrdemServicoService& Logica() { return os_; }
    platform::db::Query& Lista() { return lista_; }
    platform::db::Query& Historico() { return AoLado(0); }

private:
    int Codigo() const override { return atual_.cod; }
    // Saves the order typed, its pending history with it; false after the message.
    bool GravaCabecalho() override;
    void ExcluiCabecalho() override { os_.Exclui(Atual()); }
    // The pages and the toolbar follow the order's own flow.
    void AbrePaineis(bool, bool) override {}
    void AjustaModo();
    void Botoes();
    void MostraAtual();
    void CarregaDetalhes();
    bool EntraEmEdicao();
    void AbriuOrdem(int cod);
    void AbreDoPainel(ui::Panel* painel, const std::function<int()>& abre);
    void SaiDaEdicao();
    void HabilitaCampos(bool on);
    OrdemMMA LeCampos() const;
    void Posiciona(int cod);
    void ResetaLinha();
    void ItensMudaram(int cod);
    void MostraPainel(ui::Panel* p, bool on);
    bool PedeSenha(const std::string& cabecalho);
    void Mostra(const std::exception& e);
    bool Pergunta(const std::string& titulo, const std::string& prompt, std::string& resposta);

    ContextoOS ctx_;
    OrdemServicoService os_;
    platform::db::Transaction tr_;
    platform::db::Query lista_;
    ui::DataSource* dsLista_;
    common::CampoCodigo *cliente_ = nullptr, *abCliente_ = nullptr, *abVendedor_ = nullptr, *retVendedor_ = nullptr,
                        *produto_ = nullptr;
    std::unique_ptr<ui::DataLink> seguidor_;
    std::string colunaBusca_ = "COD";
    bool editando_ = false, mudandoStatus_ = false;
    int novaOrdem_ = 0;
    std::string telefoneAbertura_;
    std::string statusAnterior_;
    OrdemMMA atual_;
    std::vector<std::string> historico_;
};

}  // namespace backoffice::sales
