#pragma once
// The card data of a payment: the POS terminal's brand and authorisation, the
// card brands' lookup and the card receivable.
#include "pos/checkout/cartao.h"

#include <common/campo_codigo.h>
#include <common/interposer.h>
#include <common/lookup_form.h>
#include <platform/ui/edits.h>
#include <platform/ui/extctrls.h>
#include <platform/ui/grids.h>
#include <platform/ui/stdctrls.h>

namespace pos::fechamento {

class TfrmDadosPOS : public common::TForm {
public:
    explicit TfrmDadosPOS(platform::ui::Component* owner);
    platform::ui::ComboBox* cbBandeira;
    platform::ui::Edit* edtCodigo;
    platform::ui::Label *lblForma, *lblValor;
    platform::ui::Button* Sim;
    // The brand code and authorisation code; "99" and "" when closed.
    static void ShowDadosCartaoPOS(platform::ui::Component* owner, std::string& bandeira, std::string& codigo,
                                   double valor, const std::string& forma);
};

// "Consulta Bandeiras de Cartão": F2 in the card form's brand code. Inactive
// brands are listed in red and refused; the choice goes to the receiver of
// "FrmConsAdmCartaoCredito" (the brand field) through `Adm`. Its own layout
// over the lookup base (the base's BtnLocalizar and rows from the service).
class TFrmConsAdmCartaoCredito : public common::TFrmConsNovo {
public:
    TFrmConsAdmCartaoCredito(platform::ui::Component* owner, checkout::TDadosAdm& adm);
    platform::ui::ComboBox* ComboCons;
    platform::ui::Edit* EdtCons;
    platform::ui::StringGrid* Grid;
    std::vector<checkout::TBandeira> Linhas;
    void Pesquisa();
    void Escolhe();

private:
    checkout::TDadosAdm& adm_;
};

class TFrmDadosAdm : public common::TForm {
public:
    TFrmDadosAdm(platform::ui::Component* owner, ContextoJanelas& dm, Currency valor);
    checkout::TDadosAdm Adm;
    platform::ui::Edit *EdtCodBandeira, *EdtNomeBandeira, *EdtTipo, *EdtParcelamento, *EdtCodCli, *EdtNomeCLi;
    platform::ui::CurrencyEdit* EdtValor;
    platform::ui::Button *BtnOk, *BtnSair, *BtnExclui;
    // The instalments already recorded for the sale.
    platform::ui::StringGrid* GridParcelas;
    bool Ok();
    // "&Exclui": the grid's instalment once confirmed; the fields cleared, the grid reloaded.
    void Exclui();
    void Recarrega();

private:
    void Limpa();
    std::unique_ptr<common::CampoCodigo> campoBandeira_, campoCli_;
    std::vector<checkout::TDadosAdm::TParcelaCartao> parcelas_;
};

}  // namespace pos::fechamento
