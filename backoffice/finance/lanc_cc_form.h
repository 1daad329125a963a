#pragma once
// The bank posting form TFrmLancCC ("M016") with its apportionment panel,
// and its lookup TFrmConsLanCC. The work is ContasCorrenteService's.
#include "backoffice/finance/bancos_form.h"
#include <common/lookup_form.h>
#include <common/master_detail_form.h>

namespace backoffice::finance {

// The posting is the header, its cost-centre shares the lines.
class TFrmLancCC : public common::TFrmMestreDetalhe {
public:
    // `codUsu`: whose companies "Todas as Empresas" lists.
    TFrmLancCC(ui::Component* owner, platform::db::Database& db, int codEmp, int codUsu = 0);
    ~TFrmLancCC() override;

    bool& inserindo;
    common::TEdit* EdtCodigo;
    common::TMaskEdit *EdtData, *EdtVencimento, *EdtCentro;
    common::TComboBox* ComboDC;
    common::ControlesCodigo Conta, TipoDoc;
    common::TEdit *EdtDocumento, *EdtNumCheque, *EdtHistorico, *EdtDescCentro;
    common::TCurrencyEdit *EdtValor, *EdtValorCentro, *EdtTotalCentro;
    ui::Panel* PnlRateio;
    ui::Button *BtnGravaCentro, *BtnExcluiCentro;
    ui::SpeedButton *BtnConsCentro, *BtnAddCentro;  // out of the tab order, as the keys F2 and F3
    ui::DBGrid* DBGridCentros;

    void BtnExcluirClick() override;
    void BtnConsultarClick() override;
    void Botoes(char acao) override;
    bool EdtCentroExit();
    void BtnGravaCentroClick();
    void BtnExcluiCentroClick();
    void BuscaCentros() { BuscaItens(); }
    // The located posting in the viewing state (the lookup's choice).
    void Mostra(const LinhaExtrato& l);
    int CentroEscolhido() const { return codCentro_; }
    bool TotalDifere() const { return totalDifere_; }

private:
    int Codigo() const override;
    void MostraGravado() override {}
    void PreparaInclusao() override;
    void PreparaAlteracao() override;
    bool GravaCabecalho() override;
    void AposGravar() override;
    void ExcluiCabecalho() override;
    void ItensLidos() override;
    ContasCorrenteService servico_;
    int codEmp_, codUsu_;
    int codCentro_ = 0;
    bool totalDifere_ = false;
    std::unique_ptr<common::CampoCodigo> centro_;
};

class TFrmConsLanCC : public common::TFrmConsNovo {
public:
    TFrmConsLanCC(ui::Component* owner, platform::db::Database& db, int codEmp, TFrmLancCC* destino, int codUsu = 0);
    ~TFrmConsLanCC() override;
    ui::GroupBox* GrpPeriodo;
    ui::DateTimePicker *EdtDataIni, *EdtDataFin;
    common::ControlesCodigo Conta;
    ui::Label* LblCons;
    ui::CheckBox* CheckEmp;
    ui::Button*& BtnOk = BtnOK;
    ui::DBGrid*& DBGrid1 = DBGrid;
    void FormShow() override;
    void ComboConsChange();
    void BtnOkClick();
    void BtnLocalizarClick();

private:
    ContasCorrenteService servico_;
    TFrmLancCC* destino_;

    std::vector<LinhaExtrato> achados_;
    platform::db::MemDataSet linhas_;
    ui::DataSource* ds_;
};

}  // namespace backoffice::finance
