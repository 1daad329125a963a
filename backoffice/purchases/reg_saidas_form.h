#pragma once
// TFrmRegSaidas: the exits-book register (M036; a record typed by hand, or
// one another form made, shown with Tag 1) with its CFOP/rate lines and the
// balance rule; TFrmConsRegSaidas, its consult.
#include <backoffice/purchases/livro_saidas.h>

#include <common/register_forms.h>
#include <platform/db/query.h>
#include <platform/db/transaction.h>
#include <platform/ui/dbctrls.h>
#include <platform/ui/grids.h>

#include <functional>
#include <memory>

namespace backoffice::purchases {

namespace ui = platform::ui;

class TFrmRegSaidas : public common::TFrmCadastroNovo {
public:
    TFrmRegSaidas(ui::Component* owner, platform::db::Database& db, int codEmp);
    ~TFrmRegSaidas() override;

    ui::Panel *PanelCab, *PanelItens;
    common::TEdit *EdtCod, *EdtNFInicial, *EdtNFFinal, *EdtCodModelo, *EdtNomeModelo, *EdtSerie, *EdtCNPJ, *EdtNome,
        *EdtInscricao, *EdtUF, *EdtCFOP, *EdtNomeCFOP;
    common::TMaskEdit* EdtData;
    common::TCurrencyEdit *EdtTotalNF, *EdtValorContabil, *EdtBaseCalculo, *EdtAliquota, *EdtICMS, *EdtIsentas,
        *EdtOutras, *EdtBaseRetido, *EdtICMSRetido;
    common::TComboBox *ComboEmitente, *ComboSituacao;
    ui::Button *BtnGrava, *BtnExclui;
    ui::DBGrid* DBGrid1;

    void FormShow();
    void Mostra(const RegistroSaidas& r);
    void BuscaItens();
    bool BtnGravarClick() override;
    void BtnNovoClick() override;
    void BtnAlterarClick() override;
    void BtnCancelarClick() override;
    void BtnExcluirClick() override;
    void BtnConsultarClick() override;
    void Botoes(char acao) override;
    void EdtCNPJExit();
    void EdtCFOPExit();
    void BtnGravaClick();
    void BtnExcluiClick();
    bool Equilibrado() const { return equilibrado_; }
    platform::db::Query& Itens() { return *itens_; }

private:
    int Codigo() const;
    bool BarraTemFoco() const { return fechando_ || ToolBar1->Focused(); }
    platform::db::Database& db_;
    int codEmp_;
    std::unique_ptr<platform::db::Transaction> t_;
    std::unique_ptr<platform::db::Query> itens_;
    bool inserindo_ = false, fechando_ = false, equilibrado_ = true;
    int ordemEdit_ = 0;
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
