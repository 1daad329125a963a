#pragma once
// The windows of the PED sales: the entry screen (TFrmVendasPED), its
// closing (TFrmFechaVendaPED) and the consult that cancels notes
// (TFrmConsVendasPED).
#include "pos/gerenciador/ped.h"

#include <common/interposer.h>
#include <common/lookup_form.h>
#include <common/master_detail_form.h>

#include <platform/ui/edits.h>
#include <platform/ui/extctrls.h>
#include <platform/ui/grids.h>
#include <platform/ui/stdctrls.h>

#include <memory>

namespace pos::gerenciador {

// On the master/detail base with the window's own buttons and keys: the
// header on Panel3, the line on Panel4, the sale's lines as text rows in
// GradeLinhas (named DBGrid1), cancelled ones in red.
class TFrmVendasPED : public common::TFrmMestreDetalhe {
public:
    explicit TFrmVendasPED(platform::ui::Component* owner = nullptr);

    platform::ui::Panel *Panel3, *Panel4;
    platform::ui::DateTimePicker* EdtData;
    platform::ui::Edit *EdtCodcli, *EdtNomecli, *EdtCodVend, *EdtNomeVend, *EdtCodTPV, *EdtNomeTPV, *EdtNumero,
        *EdtModelo, *EdtSerie, *EdtCodigo, *EdtCodPro, *EdtNomePro, *EdtQuant, *EdtValorUnit, *EdtDescVr;
    platform::ui::Label *EdtTotalBruto, *EdtTotalDesc, *EdtTotalLiq;
    // The window's own buttons (BtnGrava is the base's).
    platform::ui::Button *BotaoCancelaItem, *BotaoGravar, *BotaoAlterar, *BtnFechar, *BotaoSair;
    // The tool bar for an action letter: "N" (new, the screen cleared) and "A"
    // save on; any other saves off ("G", the header saved, keeps the screen).
    void Botoes(char acao);

    TVendasPED& Logica() { return *ped_; }
    void LimpaNovaVenda();
    // The header saved; false (told) when refused.
    bool BtnGravarClick() override;
    void BtnGravaClick() override;
    // The selected line cancelled (asked first); false when none was.
    bool CancelaItem();
    void BtnFecharClick();

private:
    int Codigo() const override { return ped_->EdtCodigo; }
    bool GravaCabecalho() override { return false; }
    void ExcluiCabecalho() override {}
    std::vector<std::vector<std::string>> LinhasDeTexto() override;
    void ItensLidos() override;  // the totals and the cancelled lines' colour
    void FechaDocumento() override { BtnFecharClick(); }
    // F2 the customer's, the seller's and the sale type's look-ups, F6 saves
    // the header, F10 the fiscal menu, ESC leaves.
    void TeclaDaJanela(platform::ui::Word& key, platform::ui::ShiftState shift) override;
    // A customer other than the default one: his situation, and the
    // supervisor's release when he is over the maximum delay.
    void ConfereSituacao();
    bool conferindoCliente_ = false;
    // A header code's refusal is taking the focus back.
    bool devolvendo_ = false;
    std::unique_ptr<TVendasPED> ped_;
    TVendasPED::Produto produto_;
};

class TFrmFechaVendaPED : public common::TForm {
public:
    TFrmFechaVendaPED(platform::ui::Component* owner, TFrmVendasPED& tela);

    platform::ui::GroupBox* PanelDesconto;
    platform::ui::Edit *EdtValorDesconto, *EdtPercentualDesconto;
    platform::ui::Label* EdtTroco;
    platform::ui::StringGrid* DBGridFormas;
    platform::ui::Button* BtnOk;
    TFechaVendaPED& Logica() { return *fecha_; }
    void LeGrade();
    void Mostra();
    void BtnOkClick();
    // F3: the maximum percentage through the percentage's exit.
    void DescontoMaximo();
    // F4: the supervisor's release; true when given (the panel open, the percentage focused).
    bool LiberaDesconto();

private:
    TFrmVendasPED& tela_;
    std::unique_ptr<TFechaVendaPED> fecha_;
};

// On the lookup base with a layout of its own: the notes found in DBGrid1
// under a row of titles, the chosen one cancelled by a double click or Enter.
class TFrmConsVendasPED : public common::TFrmConsNovo {
public:
    explicit TFrmConsVendasPED(platform::ui::Component* owner = nullptr);
    platform::ui::DateTimePicker *EdtDataInicio, *EdtDataFinal;
    platform::ui::StringGrid* DBGrid1;
    platform::ui::Button* BtnOk;
    TConsVendasPED& Logica() { return *cons_; }
    void BtnOkClick();
    void Cancela();
    void Mostra();

private:
    std::unique_ptr<TConsVendasPED> cons_;
};

}  // namespace pos::gerenciador
