#pragma once
// TFrmRegSaidas: the exits-book register (M036; a record typed by hand, or
// one another form made, shown with Tag 1) with its CFOP/rate lines and the
// balance rule; TFrmConsRegSaidas, its consult.
#include <backoffice/purchases/livro_saidas.h>

#include <common/master_detail_form.h>
#include <platform/db/query.h>
#include <platform/ui/dbctrls.h>
#include <platform/ui/grids.h>

#include <functional>
#include <memory>
#include <optional>

namespace backoffice::purchases {

namespace ui = platform::ui;

class TFrmRegSaidas : public common::TFrmMestreDetalhe {
public:
    TFrmRegSaidas(ui::Component* owner, platform::db::Database& db, int codEmp);
    ~TFrmRegSaidas() override;

    common::TEdit *EdtCod, *EdtNFInicial, *EdtNFFinal, *EdtCodModelo, *EdtNomeModelo, *EdtSerie, *EdtCNPJ, *EdtNome,
        *EdtInscricao, *EdtUF, *EdtCFOP, *EdtNomeCFOP;
    common::TMaskEdit* EdtData;
    common::TCurrencyEdit *EdtTotalNF, *EdtValorContabil, *EdtBaseCalculo, *EdtAliquota, *EdtICMS, *EdtIsentas,
        *EdtOutras, *EdtBaseRetido, *EdtICMSRetido;
    common::TComboBox *ComboEmitente, *ComboSituacao;
    ui::Button *BtnGrava, *BtnExclui;

    void Mostra(const RegistroSaidas& r);
    void BtnConsultarClick() override;
    void EdtCNPJExit();
    void EdtCFOPExit();
    void BtnGravaClick();
    void BtnExcluiClick();
    bool Equilibrado() const { return equilibrado_; }

private:
    int Codigo() const override;
    void AoMostrar() override { fechando_ = false; }
    bool AntesDeNovo() override;
    void PreparaInclusao() override;
    void PreparaAlteracao() override;
    bool GravaCabecalho() override;
    void AposGravar() override;
    void ExcluiCabecalho() override;
    void AposExcluir() override { equilibrado_ = true; }
    void ItensLidos() override;
    bool BarraTemFoco() const { return fechando_ || ToolBar1->Focused(); }
    int codEmp_;
    bool fechando_ = false, equilibrado_ = true;
    int ordemEdit_ = 0;
    std::optional<ParteLivro> parte_;
    common::CampoCodigo *cnpj_, *modelo_, *cfop_;
};

class TFrmConsRegSaidas : public common::TForm {
public:
    TFrmConsRegSaidas(ui::Component* owner, platform::db::Database& db, int codEmp,
                      std::function<void(const RegistroSaidas&)> escolhe);
    common::TMaskEdit *EdtDataIni, *EdtDataFin;
    common::TEdit* EdtCNPJ;
    ui::Button *BtnOk, *BtnLocalizar, *BtnSair;
    ui::StringGrid* Grid;
    void BtnOkClick();
    void BtnLocalizarClick();
    const std::vector<RegistroSaidas>& Linhas() const { return linhas_; }

private:
    platform::db::Database& db_;
    int codEmp_;
    std::function<void(const RegistroSaidas&)> escolhe_;
    std::vector<RegistroSaidas> linhas_;
};

}  // namespace backoffice::purchases
