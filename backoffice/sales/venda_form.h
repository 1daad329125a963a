#pragma once
// The back-office sale entry "Vendas" (TFrmVenda, menu "M002"): the header
// opened through SP_INICIA_VENDA, the items with the stock check, the credit
// checks of the customer with the supervisor's release, the pre-sale pull
// (Ctrl+Z) and the finalisation. The SQL is venda.h's.
#include "backoffice/sales/ui.h"
#include "backoffice/sales/venda.h"

#include <common/campo_codigo.h>
#include <common/master_detail_form.h>

#include <platform/ui/extctrls.h>
#include <platform/ui/stdctrls.h>

#include <functional>
#include <vector>

namespace backoffice::sales {

struct ContextoVenda {
    int codEmp = 1, codUsu = 0, codCaixa = 0;
    bool excluirVendas = false;  // the station's EXCLUIRVENDAS
};

class TFrmVenda;

// What the sale entry opens of other modules; the program sets these.
struct GanchosVenda {
    std::function<ui::Form*(int tag)> consultaProduto;  // "FrmConsProd" under the Tag
    std::function<void()> cadastroProduto;
};
GanchosVenda& GanchosDaVenda();

// The least credit summary of a customer, shown on leaving the customer field.
class TFrmSitCli : public common::TForm {
public:
    TFrmSitCli(ui::Component* owner, const std::string& nome, const SituacaoVenda& s);
    ui::Label *LNome, *LSit;
    ui::Memo* Valores;
};

class TFrmVenda : public common::TFrmMestreDetalhe {
public:
    TFrmVenda(ui::Component* owner, platform::db::Database& db, ContextoVenda ctx);
    ~TFrmVenda() override;

    common::TAlignedit* EdtCod;
    common::TMaskEdit* EdtData;
    common::TEdit *EdtCodcli, *EdtNomecli, *EdtCodTPV, *EdtNomeTPV, *EdtCodVend, *EdtNomeVend, *edtobs;
    ui::Label* LConv;
    ui::Button *BtnConsCli, *BtnAddCli, *BtnConsTPV, *BtnAddTPV, *BtnConsVend, *BtnAddVend;
    common::TComboBox* OPConsignada;
    common::TCurrencyEdit *EdtTotalBruto, *EdtTotalDesconto, *EdtTotalLiquido;
    common::TEdit *EdtCodPro, *EdtNomePro;
    ui::Button *BtnConsPro, *BtnAddPro, *BtnFinaliza, *btnPedido;
    common::TCurrencyEdit *EdtQuant, *EdtValorUnit, *EdtDescPerc, *EdtDescVr, *EdtTotalProd, *EdtEstoque;
    ui::Panel* PanelAuxVenda;
    ui::Label* LabelAuxVenda;
    common::TEdit* EdtAuxVenda;

    // State other forms read while the sale is open.
    bool VendaAberta = false;
    bool AlterandoItem = false;
    int OrdemAlterada = 0;
    int CodPreVenda = 0;
    Currency CustoItem;
    bool ItemPromocao = false;
    bool TabelaAVista = false;
    bool ControlaLimite = false;
    bool VendaLiberada = false;

    VendaService& Logica() { return venda_; }
    platform::db::Database& Banco() { return db_; }
    const ContextoVenda& Contexto() const { return ctx_; }
    bool VendaVista();
    TotaisVenda Totais() const { return totais_; }
    void BtnConsultarClick() override;
    void BtnCancelarClick() override;
    void BtnGravaClick() override;
    void BtnFinalizaClick();
    void EdtCodcliExit();
    void EdtCodTPVExit();
    void EdtCodVendExit();
    void EdtCodProExit();
    void EdtQuantExit();
    void EdtValorUnitExit();
    void EdtDescPercExit();
    void EdtDescVrExit();
    void DBGrid1DblClick();
    void AbrePreVenda();             // Ctrl+Z
    void EdtAuxVendaEnter();         // Enter in the pre-sale password
    void LimpaItens() override;
    // The sale's credit releases still owed: none once each was answered.
    const std::vector<MotivoLiberacao>& LiberacoesPendentes() const { return pendentes_; }

private:
    int Codigo() const override;
    void AoMostrar() override;
    void MostraGravado() override;
    bool AntesDeNovo() override;
    void PreparaInclusao() override;
    void PreparaAlteracao() override;
    bool GravaCabecalho() override;
    void AposGravar() override;
    void ExcluiCabecalho() override;
    void AposExcluir() override;
    void ItensLidos() override;
    void Teclas(ui::Word& key, ui::ShiftState shift);
    // Asks the supervisor for each release still owed; true when none is left.
    bool PedeLiberacoes();
    void ConfereCredito(const ClienteVenda& c);
    CabecalhoVenda Cabecalho() const;
    bool NaBarra() const;

    ContextoVenda ctx_;
    VendaService venda_;
    TotaisVenda totais_;
    std::vector<MotivoLiberacao> pendentes_;
    int clienteConferido_ = 0;
    common::CampoCodigo *cliente_ = nullptr, *tipo_ = nullptr, *vendedor_ = nullptr, *produto_ = nullptr;
};

}  // namespace backoffice::sales
