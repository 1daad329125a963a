#pragma once
// "Ordem de Serviço": the service order's header (object, customer, sale
// type), its lines each with their seller, F9 joining another open order and
// F5 closing it (printed as a DAV on the fiscal printer when there is one);
// "Consulta de Ordem de Serviço": the company's orders by number, opening or
// closing date. Over pos/paf's TOrdemServicoDAV.
#include "pos/forms/dav_janela.h"
#include "pos/paf/ordem_servico.h"

namespace pos {

class TFrmDAVOrdemServico : public TFrmEntradaDAV {
public:
    TFrmDAVOrdemServico(platform::ui::Component* owner, TDM& dm, TFiscalECF* ecf);
    platform::ui::Panel* PanelJuntarOS;
    common::TEdit *EdtPlaca, *EdtCodMarca, *EdtNomeMarca, *EdtCodModelo, *EdtNomeModelo, *EdtRenavam,
        *EdtAnoFabricacao, *EdtNumeroFab, *EdtNumeroOS;
    platform::ui::Label *EdtTotalProdutos, *EdtTotalServicos, *EdtDesconto, *EdtTotal;

    bool bOSAberta() const { return aberta_; }
    bool BtnGravarClick();
    bool BtnGravaClick();
    bool BtnCancelarClick();
    void DBGrid1DblClick() override;
    bool BtnOKClick() override;
    bool BtnFecharClick();
    void BuscaItens();
    void LimpaNovaOS();
    Currency cTotalOS;

private:
    bool ConfereCliente();
    bool ConfereDescricao(common::TEdit* codigo, common::TEdit* nome, const char* tabela, const char* campo,
                          const char* erro);
    void LimpaItens();
    void Consulta();  // F2 in the focused code
    paf::TOrdemServicoDAV os_;
    std::vector<paf::TItemOS> itens_;
    int clientePadrao_ = 0, atrasoMaximo_ = 0, editando_ = 0;
    bool promocao_ = false;
};

class TFrmConsOrdemServico : public TFrmConsDAV {
public:
    TFrmConsOrdemServico(platform::ui::Component* owner, TDM& dm);
    void ComboConsChange() override;
    void BtnOkClick() override;
};

}  // namespace pos
