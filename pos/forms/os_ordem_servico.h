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
    TFrmDAVOrdemServico(platform::ui::Component* owner, ContextoJanelas& dm, TFiscalECF* ecf);
    platform::ui::Panel* PanelJuntarOS;
    common::TMaskEdit* EdtPlaca;
    common::TEdit *EdtCodMarca, *EdtNomeMarca, *EdtCodModelo, *EdtNomeModelo, *EdtRenavam,
        *EdtAnoFabricacao, *EdtNumeroFab, *EdtNumeroOS;
    platform::ui::Label *EdtTotalProdutos, *EdtTotalServicos, *EdtDesconto, *EdtTotal;

    bool bOSAberta() const { return aberta_; }
    bool BtnGravarClick() override;
    bool GravaItem() override;
    // The selected line cancelled (asked first); false when refused.
    bool CancelaItem();
    bool BtnOKClick() override;
    bool BtnFecharClick() override;
    void LimpaNovaOS();
    Currency cTotalOS;

private:
    bool ConfereCliente();
    // A header code named in `tabela`'s `campo`, refused with `erro`.
    common::CampoCodigo* CampoDescricao(common::TEdit* codigo, common::TEdit* nome, const char* tabela,
                                        const char* campo, const char* erro, common::DefinicaoCampoCodigo d);
    void LimpaItens() override;
    void Consulta() override;
    int Codigo() const override { return os_.Codigo(); }
    std::vector<std::vector<std::string>> LinhasDeTexto() override;
    void ItensLidos() override;
    void LinhaEscolhida(int linha) override;  // the line to edit
    paf::TOrdemServicoDAV os_;
    std::vector<paf::TItemOS> itens_;
    int clientePadrao_ = 0, atrasoMaximo_ = 0, editando_ = 0;
    bool promocao_ = false;
    common::CampoCodigo *campoTpv_ = nullptr, *campoMarca_ = nullptr, *campoModelo_ = nullptr;
};

class TFrmConsOrdemServico : public TFrmConsDAV {
public:
    TFrmConsOrdemServico(platform::ui::Component* owner, ContextoJanelas& dm);
    void ComboConsChange() override;
    void BtnOkClick() override;
};

}  // namespace pos
