#pragma once
// The bank posting form TFrmLancCC ("M016") with its apportionment panel,
// and its lookup TFrmConsLanCC. The work is ContasCorrenteService's.
#include "backoffice/finance/bancos_form.h"
#include "backoffice/finance/comum_pagar_registro.h"

#include <common/register_forms.h>

namespace backoffice::finance {

class TFrmLancCC : public TFrmLancamentoRegistro {
public:
    TFrmLancCC(ui::Component* owner, platform::db::Database& db, int codEmp);
    ~TFrmLancCC() override;

    common::TEdit* EdtCodigo;
    common::TMaskEdit *EdtData, *EdtVencimento, *EdtCentro;
    common::TComboBox* ComboDC;
    common::ControlesCodigo Conta, TipoDoc;
    common::TEdit *EdtDocumento, *EdtNumCheque, *EdtHistorico, *EdtDescCentro;
    common::TCurrencyEdit *EdtValor, *EdtValorCentro, *EdtTotalCentro;
    ui::Panel* PnlRateio;
    ui::Button *BtnGravaCentro, *BtnExcluiCentro;
    ui::DBGrid* DBGridCentros;

    void FormShow();
    bool BtnGravarClick() override;
    void BtnExcluirClick() override;
    void BtnConsultarClick() override;
    void Botoes(char acao) override;
    bool EdtCentroExit();
    void BtnGravaCentroClick();
    void BtnExcluiCentroClick();
    void BuscaCentros();
    // The located posting in the viewing state (the lookup's choice).
    void Mostra(const LinhaExtrato& l);
    int CentroEscolhido() const { return centro_; }
    bool TotalDifere() const { return totalDifere_; }

private:
    void PreparaNovo() override;
    ui::Control* PrimeiroCampo() override { return EdtData; }
    ContasCorrenteService servico_;
    platform::db::Database& db_;
    int codEmp_;
    platform::db::MemDataSet centros_;
    ui::DataSource* ds_;
    int centro_ = 0;
    bool totalDifere_ = false;
};

class TFrmConsLanCC : public common::TForm {
public:
    TFrmConsLanCC(ui::Component* owner, platform::db::Database& db, int codEmp, TFrmLancCC* destino);
    ~TFrmConsLanCC() override;
    common::TComboBox* ComboCons;
    ui::GroupBox* GrpPeriodo;
    ui::DateTimePicker *EdtDataIni, *EdtDataFin;
    common::ControlesCodigo Conta;
    ui::Label* LblCons;
    common::TEdit* EdtCons;
    ui::CheckBox* CheckEmp;
    ui::Button *BtnOk, *BtnLocalizar, *BtnSair;
    ui::DBGrid* DBGrid1;
    void FormShow();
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
