#pragma once
// "Ordem de Serviço": the service order's header (object, customer, sale
// type), its lines each with their seller, F9 joining another open order and
// F5 closing it (printed as a DAV on the fiscal printer when there is one);
// "Consulta de Ordem de Serviço": the company's orders by number, opening or
// closing date. Over pos/paf's TOrdemServicoDAV.
#include "pos/core/impressora.h"
#include "pos/paf/ordem_servico.h"

#include <common/interposer.h>

#include <platform/ui/edits.h>
#include <platform/ui/extctrls.h>
#include <platform/ui/grids.h>
#include <platform/ui/stdctrls.h>

namespace pos {

class TFrmDAVOrdemServico : public common::TForm {
public:
    TFrmDAVOrdemServico(platform::ui::Component* owner, TDM& dm, TFiscalECF* ecf);
    platform::ui::Panel *Panel3, *Panel4, *PanelJuntarOS;
    common::TEdit *EdtData, *EdtPlaca, *EdtCodMarca, *EdtNomeMarca, *EdtCodModelo, *EdtNomeModelo, *EdtRenavam,
        *EdtAnoFabricacao, *EdtNumeroFab, *EdtCodcli, *EdtNomecli, *EdtCodTPV, *EdtNomeTPV, *EdtSequencia;
    common::TEdit *EdtCodPro, *EdtNomePro, *EdtCodVend, *EdtNomeVend, *EdtQuant, *EdtValorUnit, *EdtDescVr,
        *EdtNumeroOS;
    platform::ui::Label *EdtTotalProdutos, *EdtTotalServicos, *EdtDesconto, *EdtTotal;
    platform::ui::Button *BtnGravar, *BtnFechar, *BtnSair, *BtnGrava, *BtnCancelar, *BtnOK;
    platform::ui::StringGrid* DBGrid1;
    platform::ui::StatusBar* StatusBar1;

    bool bOSAberta() const { return aberta_; }
    bool BtnGravarClick();
    bool BtnGravaClick();
    bool BtnCancelarClick();
    void DBGrid1DblClick();
    void MostraJuntar();
    bool BtnOKClick();
    bool BtnFecharClick();
    void BuscaItens();
    void LimpaNovaOS();
    Currency cTotalOS;

private:
    bool ConfereCliente();
    bool conferindoCliente_ = false;
    bool ConfereDescricao(common::TEdit* codigo, common::TEdit* nome, const char* tabela, const char* campo,
                          const char* erro);
    void LimpaItens();
    TDM& dm_;
    TFiscalECF* ecf_;
    paf::TOrdemServicoDAV os_;
    std::vector<paf::TItemOS> itens_;
    int clientePadrao_ = 0, atrasoMaximo_ = 0, editando_ = 0;
    bool aberta_ = false, promocao_ = false;
};

class TFrmConsOrdemServico : public common::TForm {
public:
    TFrmConsOrdemServico(platform::ui::Component* owner, TDM& dm);
    common::TComboBox* ComboCons;
    platform::ui::GroupBox* GB2;
    common::TEdit* EdtCons;
    platform::ui::DateTimePicker *EdtDataIni, *EdtDataFin;
    platform::ui::Label* LblA;
    platform::ui::Button *BtnOk, *BtnSair;
    platform::ui::StringGrid* DBGrid1;
    void ComboConsChange();
    void BtnOkClick();

private:
    TDM& dm_;
};

}  // namespace pos
