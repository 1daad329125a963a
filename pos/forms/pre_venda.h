#pragma once
// "Pré_Venda": the pre-sale's header (customer, seller, sale type), its
// items, F9 joining another open pre-sale and F5 its closing
// ("Fechamento de Pre_Venda"); "Consulta de Pré-Venda": the company's
// pre-sales and the cancel of an open one through its registration on the
// fiscal printer. Over pos/paf's TPreVenda.
#include "pos/forms/dav_janela.h"
#include "pos/paf/prevenda.h"

namespace pos {

class TFrmPreVenda : public TFrmEntradaDAV {
public:
    TFrmPreVenda(platform::ui::Component* owner, ContextoJanelas& dm, TFiscalECF* ecf);
    platform::ui::Panel* PanelJuntarPreVenda;
    common::TEdit *EdtCod, *EdtTotalBR, *EdtTotalProd, *EdtSenhaPreVenda;
    platform::ui::Label *EdtTotalBruto, *EdtTotalDesc, *EdtTotalLiq;
    platform::ui::Button* BotaoAlterar;
    platform::ui::Memo* MemoCupom;  // the printer's trace of a join

    bool bPreVendaAberta() const { return aberta_; }
    // The header's codes checked, then saved (a new one or the change).
    bool BtnGravarClick() override;
    void BtnAlterarClick() override;
    // Leaving the product code: looked up and priced.
    bool EdtCodProExit();
    bool GravaItem() override;
    // The selected line cancelled (asked first); false when refused.
    bool CancelaItem();
    // F9's OK joins.
    bool BtnOKClick() override;
    // F5: the closing form.
    bool BtnFecharClick() override;
    void BtnSairClick();
    void LimpaNovaPreVenda();
    Currency cTotalPreVenda;

private:
    void LimpaItens() override;
    void Consulta() override;
    int Codigo() const override { return pre_.Codigo(); }
    std::vector<std::vector<std::string>> LinhasDeTexto() override;
    void ItensLidos() override;
    void LinhaEscolhida(int linha) override;  // the line to edit
    paf::TPreVenda pre_;
    paf::TParametrosPreVenda parametros_;
    paf::TProdutoPreVenda produto_;
    std::vector<paf::TItemPreVenda> itens_;
    int editando_ = 0;  // the ORDEM of the line being edited, 0 for a new one
    common::CampoCodigo *campoVend_ = nullptr, *campoTpv_ = nullptr;
};

class TFrmFechaPreVenda : public common::TForm {
public:
    TFrmFechaPreVenda(platform::ui::Component* owner, ContextoJanelas& dm, int codPre, Currency total);
    common::TEdit *EdtSubTotal, *EdtDescPerc, *EdtDescValor, *EdtTotalLiquido, *EdtSenha;
    platform::ui::Memo* MemoOBS;
    platform::ui::Button *BtnOK, *BtnSair;
    bool EdtDescPercExit();
    bool EdtDescValorExit();
    // True when the pre-sale was closed (the form closes).
    bool BtnOKClick();
    Currency cDescontoFechamento;

private:
    ContextoJanelas& dm_;
    int codPre_;
    Currency total_;
};

class TFrmConsPreVenda : public TFrmConsDAV {
public:
    TFrmConsPreVenda(platform::ui::Component* owner, ContextoJanelas& dm, TFiscalECF* ecf);
    platform::ui::Button* BotaoCancelar;
    platform::ui::Memo* MemoCupom;
    void ComboConsChange() override;
    void BtnOkClick() override;
    // The selected open pre-sale cancelled through its registration on the printer.
    void BtnCancelarClick() override;
    int CodigoAtual() const;

private:
    TFiscalECF* ecf_;
    std::vector<paf::TLinhaConsPreVenda> linhas_;
};

}  // namespace pos
