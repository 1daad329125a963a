#pragma once
// "DAV [Orçamento]": the budget's header (customer, seller, sale type), its
// items, F9 joining another open budget and F5 closing it (printed as a DAV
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

// On the DAV entry base as the pre-sale: the header on Panel3, saved on
// leaving its sale type; the lines on Panel4.
class TFrmDavOrcamento : public TFrmEntradaDAV {
public:
    TFrmDavOrcamento(platform::ui::Component* owner, ContextoJanelas& dm, TFiscalECF* ecf);
    common::TEdit *EdtCod, *EdtTotalBR, *EdtTotalProd, *EdtDescPerc, *EdtSeqOrcamento;
    platform::ui::Label *EdtTotalBruto, *EdtTotalDesc, *EdtTotalLiq;
    platform::ui::Button* BotaoAlterar;
    // Beside each code: its lookup, as F2 there.
    platform::ui::SpeedButton *BtnConsCli, *BtnConsVend, *BtnConsTPV, *BtnConsPro;
    // F9: another open budget joined into this one by its number.
    platform::ui::Panel* PanelJuntarOrcamento = nullptr;
    bool Aberto() const { return aberta_; }
    Currency cTotalOrcamento;

    // The header's codes checked, then saved: a new budget, or the change
    // BtnAlterar opened. False (told) when refused.
    bool BtnGravarClick() override;
    // The saved header opened again for a change.
    void BtnAlterarClick() override;
    // Leaving the product code: looked up and priced by the header's sale type.
    bool EdtCodProExit();
    // The line typed (or the one taken from the grid) saved.
    bool GravaItem() override;
    // "&Cancelar": the grid's current line, once confirmed; the last valid line stays.
    bool CancelaItem();
    // "OK" of the join panel; true when the other budget's lines came in.
    bool BtnOKClick() override;
    // F5: printed (with a printer) and recorded; the form ready for the next.
    bool BtnFecharClick() override;
    void LimpaNovoOrcamento();

private:
    int Codigo() const override { return orcamento_.Codigo(); }
    void LimpaItens() override;
    void Consulta() override;
    std::vector<std::vector<std::string>> LinhasDeTexto() override;
    void ItensLidos() override;
    void LinhaEscolhida(int linha) override;  // the line to edit
    // The join panel takes input with the lines only.
    void AbrePaineis(bool cabecalho, bool itens) override;
    // The header's fields take F2 first; Esc leaves unless a budget is open.
    void TeclaDaJanela(platform::ui::Word& key, platform::ui::ShiftState shift) override;
    // The header's code `e`, checked on leaving while the header is editable; `botao` its lookup.
    std::unique_ptr<common::CampoCodigo> CampoDoCabecalho(common::TEdit* e, common::TEdit* nome,
                                                          common::DefinicaoCampoCodigo d,
                                                          platform::ui::SpeedButton* botao);
    // The sale type found on leaving: the header saved once all three codes are there.
    void EdtCodTPVExit();
    // The line's totals from the quantity, the price and the discount.
    void CalculaLinha();
    // The quantity typed, to the register's decimals; false when it is no number.
    bool Quantidade(Currency& q) const;
    // `q` as the quantity edit shows it.
    std::string TextoQuantidade(Currency q) const;
    bool ToolbarFocado() const;
    paf::TOrcamentoDAV orcamento_;
    paf::TProdutoOrcamento produto_;  // the last product looked up
    std::vector<paf::TItemOrcamento> itens_;  // the lines last read
    std::unique_ptr<common::CampoCodigo> campoCli_, campoVend_, campoTpv_;
    std::string erroLeitura_;  // a header's read the database refused, told as the save's error
    bool gravando_ = false;
    bool tpvAchado_ = false;  // the sale type's check on leaving found it
    bool novoCabecalho_ = true;  // the next header save inserts (else updates)
    int tipoVenda_ = 0;          // the saved header's: what its lines are priced by
    int editando_ = 0;  // the ORDEM of the line taken from the grid, 0 for a new one
    int casasQuant_ = 3;  // the register's quantity decimals (2 or 3)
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
