#pragma once
// "DAV [Orçamento]": the budget's header (customer, seller, sale type), its
// items by product code and quantity, and F5 closing it (printed as a DAV
// on the fiscal printer when there is one). Over pos/paf's TOrcamentoDAV.
#include "pos/core/impressora.h"
#include "pos/forms/dav_janela.h"
#include "pos/paf/dav.h"

#include <common/campo_codigo.h>
#include <common/interposer.h>
#include <common/lookup_form.h>
#include <common/master_detail_form.h>

#include <platform/ui/extctrls.h>
#include <platform/ui/grids.h>
#include <platform/ui/stdctrls.h>

#include <memory>

namespace pos {

// On the master/detail base with the window's own buttons and keys: the
// lines as text rows in Grade.
class TFrmDavOrcamento : public common::TFrmMestreDetalhe {
public:
    TFrmDavOrcamento(platform::ui::Component* owner, ContextoJanelas& dm, TFiscalECF* ecf);
    common::TEdit *EdtCodCli, *EdtNomecli, *EdtCodVend, *EdtNomeVend, *EdtCodTpv, *EdtNomeTPV, *EdtCodPro,
        *EdtNomePro, *EdtQuant, *EdtDescPerc, *EdtDescVr;
    platform::ui::Label *EdtSequencia, *LblTotal;
    platform::ui::Button *BtnGravar, *BtnInserir, *BtnFechar, *BtnCancelar;
    platform::ui::StringGrid* Grade;
    platform::ui::StatusBar* StatusBar1;
    // F9: another open budget joined into this one by its number.
    platform::ui::Panel* PanelJuntarOrcamento;
    common::TEdit* EdtSeqOrcamento;
    platform::ui::Button* BtnOK;
    void MostraJuntar();
    // "&Cancelar": the grid's current line, once confirmed; the last valid line stays.
    bool CancelaItem();
    // "OK" of the join panel; true when the other budget's lines came in.
    bool JuntaOrcamento();

    // The header: a new open budget. False (told) when a code is missing.
    bool GravaCabecalho() override;
    // One item of the code and quantity typed, priced by the budget's sale
    // type; false (told) when refused.
    bool InsereItem();
    // A double click on a valid line: its product, quantity, price and
    // discount into the edits; the next save writes that line again.
    void EditaItem();
    void BtnGravaClick() override { InsereItem(); }
    // F5: printed (with a printer) and recorded; the form ready for the next.
    bool FechaOrcamento();
    bool Aberto() const { return orcamento_ != nullptr; }

private:
    int Codigo() const override { return orcamento_ ? orcamento_->Codigo() : 0; }
    void ExcluiCabecalho() override {}
    std::vector<std::vector<std::string>> LinhasDeTexto() override;
    void ItensLidos() override;
    void FechaDocumento() override { FechaOrcamento(); }
    // F10 the fiscal menu while none is open, F2 left to the seller's and the
    // sale type's lookups (the product's in its code), F9 the join panel,
    // Ctrl+P the price look-up, ESC hides the join panel or leaves unless a
    // budget is open.
    void TeclaDaJanela(platform::ui::Word& key, platform::ui::ShiftState shift) override;
    // The header's code `e` of `cadastro`, refused with `mensagem` when saved.
    std::unique_ptr<common::CampoCodigo> CampoDoCabecalho(common::TEdit* e, common::TEdit* nome,
                                                          common::DefinicaoCampoCodigo d);
    ContextoJanelas& dm_;
    TFiscalECF* ecf_;
    std::unique_ptr<paf::TOrcamentoDAV> orcamento_;
    int tipoVenda_ = 0;  // the header's: what its lines are priced by
    std::vector<paf::TItemDAV> itens_;  // the lines last read
    std::unique_ptr<common::CampoCodigo> campoCli_, campoVend_, campoTpv_;
    std::string erroLeitura_;
    bool gravando_ = false;
    int ordemEditada_ = 0;   // the line a double click took into the edits; 0 inserts  // a header's read the database refused, told as the save's error
};

// "Consulta de Orçamento": budgets by number, date or the open ones;
// "Imprimir DAV" prints an open one on the fiscal printer as its DAV and
// marks it printed (the A5 report with the first switch on, or on a station
// without a fiscal printer).
class TFrmConsOrcamento : public TFrmConsDAV {
public:
    TFrmConsOrcamento(platform::ui::Component* owner, ContextoJanelas& dm, TFiscalECF* ecf);
    platform::ui::StringGrid* Grade = nullptr;
    platform::ui::Button* Button1 = nullptr;
    void ComboConsChange() override;
    void BtnOkClick() override;
    void Button1Click();
    int CodigoAtual() const;

private:
    TFiscalECF* ecf_;
    std::vector<paf::TLinhaConsOrcamento> linhas_;
};

}  // namespace pos
