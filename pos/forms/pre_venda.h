#pragma once
// "Pré_Venda": the pre-sale's header (customer, seller, sale type), its
// items, F9 joining another open pre-sale and F5 its closing
// ("Fechamento de Pre_Venda"); "Consulta de Pré-Venda": the company's
// pre-sales and the cancel of an open one through its registration on the
// fiscal printer. Over pos/paf's TPreVenda.
#include "pos/core/impressora.h"
#include "pos/paf/prevenda.h"

#include <common/interposer.h>

#include <platform/ui/edits.h>
#include <platform/ui/extctrls.h>
#include <platform/ui/grids.h>
#include <platform/ui/stdctrls.h>

#include <memory>

namespace pos {

class TFrmPreVenda : public common::TForm {
public:
    TFrmPreVenda(platform::ui::Component* owner, TDM& dm, TFiscalECF* ecf);
    platform::ui::Panel *Panel3, *Panel4, *PanelJuntarPreVenda;
    common::TEdit *EdtData, *EdtCodcli, *EdtNomecli, *EdtCodVend, *EdtNomeVend, *EdtCodTPV, *EdtNomeTPV, *EdtCod,
        *EdtSequencia;
    common::TEdit *EdtCodPro, *EdtNomePro, *EdtQuant, *EdtValorUnit, *EdtTotalBR, *EdtDescVr, *EdtTotalProd,
        *EdtSenhaPreVenda;
    platform::ui::Label *EdtTotalBruto, *EdtTotalDesc, *EdtTotalLiq;
    platform::ui::Button *BtnGravar, *BtnAlterar, *BtnFechar, *BtnSair, *BtnGrava, *BtnCancelar, *BtnOK;
    platform::ui::StringGrid* DBGrid1;
    platform::ui::Memo* MemoCupom;  // the printer's trace of a join
    platform::ui::StatusBar* StatusBar1;

    bool bPreVendaAberta() const { return aberta_; }
    // The header's codes checked, then saved (a new one or the change).
    bool BtnGravarClick();
    void BtnAlterarClick();
    // Leaving the product code: looked up and priced.
    bool EdtCodProExit();
    bool BtnGravaClick();
    bool BtnCancelarClick();
    void DBGrid1DblClick();
    // F9 shows the join panel; its OK joins.
    void MostraJuntar();
    bool BtnOKClick();
    // F5: the closing form.
    void BtnFecharClick();
    void BtnSairClick();
    void BuscaItens();
    void LimpaNovaPreVenda();
    Currency cTotalPreVenda;

private:
    bool ConfereCliente();
    bool conferindoCliente_ = false;
    bool ConfereVendedor();
    bool ConfereTipoVenda();
    void LimpaItens();
    TDM& dm_;
    TFiscalECF* ecf_;
    paf::TPreVenda pre_;
    paf::TParametrosPreVenda parametros_;
    paf::TProdutoPreVenda produto_;
    std::vector<paf::TItemPreVenda> itens_;
    bool aberta_ = false;
    int editando_ = 0;  // the ORDEM of the line being edited, 0 for a new one
};

class TFrmFechaPreVenda : public common::TForm {
public:
    TFrmFechaPreVenda(platform::ui::Component* owner, TDM& dm, int codPre, Currency total);
    common::TEdit *EdtSubTotal, *EdtDescPerc, *EdtDescValor, *EdtTotalLiquido, *EdtSenha;
    platform::ui::Memo* MemoOBS;
    platform::ui::Button *BtnOK, *BtnSair;
    bool EdtDescPercExit();
    bool EdtDescValorExit();
    // True when the pre-sale was closed (the form closes).
    bool BtnOKClick();
    Currency cDescontoFechamento;

private:
    TDM& dm_;
    int codPre_;
    Currency total_;
};

class TFrmConsPreVenda : public common::TForm {
public:
    TFrmConsPreVenda(platform::ui::Component* owner, TDM& dm, TFiscalECF* ecf);
    common::TComboBox* ComboCons;
    platform::ui::GroupBox* GB2;
    common::TEdit* EdtCons;
    platform::ui::DateTimePicker *EdtDataIni, *EdtDataFin;
    platform::ui::Label* LblA;
    platform::ui::Button *BtnOk, *BtnSair, *BtnCancelar;
    platform::ui::StringGrid* DBGrid1;
    platform::ui::Memo* MemoCupom;
    void ComboConsChange();
    void BtnOkClick();
    void BtnCancelarClick();
    int CodigoAtual() const;

private:
    TDM& dm_;
    TFiscalECF* ecf_;
    std::vector<paf::TLinhaConsPreVenda> linhas_;
};

}  // namespace pos
