#pragma once
// TFrmRegEntradas: the entries-book register (a record typed by hand, or
// one a purchase made, shown with Tag 1) and its CFOP/rate lines;
// TFrmConsRegEntradas, its consult by period and CNPJ.
#include "backoffice/purchases/livro.h"

#include <common/register_forms.h>
#include <platform/db/query.h>
#include <platform/db/transaction.h>
#include <platform/ui/dbctrls.h>
#include <platform/ui/edits.h>

#include <functional>
#include <memory>

namespace backoffice::purchases {

namespace ui = platform::ui;

class TFrmRegEntradas : public common::TFrmCadastroNovo {
public:
    // `passosDaBase` false: the NF-e program's form, whose tool buttons skip
    // the base form's colour reset and required-field step.
    TFrmRegEntradas(ui::Component* owner, platform::db::Database& db, int codEmp, bool passosDaBase = true);
    ~TFrmRegEntradas() override;

    ui::Panel *PanelCab, *PanelItens;
    common::TEdit *EdtCod, *EdtNumNF, *EdtCodModelo, *EdtNomeModelo, *EdtSerie, *EdtSubSerie, *EdtCodFor, *EdtNomeFor,
        *EdtCNPJ, *EdtInscricao, *EdtUF, *EdtCFOP, *EdtNomeCFOP;
    common::TMaskEdit* EdtData;
    common::TCurrencyEdit *EdtTotalNF, *EdtValorContabil, *EdtBase, *EdtAliquota, *EdtICMS, *EdtIsentas, *EdtOutras,
        *EdtICMSRetido, *EdtBaseRetido;
    common::TComboBox *ComboEmitente, *ComboSituacao, *ComboFrete;
    ui::Label* LblFrete;
    ui::Button *BtnGrava, *BtnExclui;
    ui::DBGrid* DBGrid1;

    void FormShow();
    // Shows a record (Tag 1): the header filled from it, then its lines.
    void Mostra(const RegistroLivro& r);
    void BuscaItens();
    bool BtnGravarClick() override;
    void BtnNovoClick() override;
    void BtnAlterarClick() override;
    void BtnCancelarClick() override;
    void BtnExcluirClick() override;
    // Opens TFrmConsRegEntradas with Tag 0.
    void BtnConsultarClick() override;
    // The toolbar only: the inputs follow their panels.
    void Botoes(char acao) override;
    void EdtCFOPExit();
    void EdtCodModeloExit();
    void EdtCNPJExit();
    void BtnGravaClick();
    void BtnExcluiClick();
    platform::db::Query& Itens() { return *itens_; }
    // The consult opened by "Consultar" goes here instead of a modal window (tests).
    std::function<void(class TFrmConsRegEntradas&)> aoConsultar;

private:
    RegistroLivro DaTela() const;
    bool BarraTemFoco() const { return fechando_ || ToolBar1->Focused(); }
    platform::db::Database& db_;
    int codEmp_;
    LivroEntradasService servico_;
    std::unique_ptr<platform::db::Transaction> t_;
    std::unique_ptr<platform::db::Query> itens_;
    bool passosDaBase_;
    bool inserindo_ = false, fechando_ = false;
    int ordemEdit_ = 0;
};

class TFrmConsRegEntradas : public common::TForm {
public:
    // `registro`: the register that opened it (Tag 0), which shows the chosen record.
    TFrmConsRegEntradas(ui::Component* owner, platform::db::Database& db, int codEmp, TFrmRegEntradas* registro);
    ~TFrmConsRegEntradas() override;

    ui::DateTimePicker *EdtDataIni, *EdtDataFin;
    common::TEdit* EdtCNPJ;
    ui::Button *BtnOk, *BtnLocalizar;
    ui::DBGrid* DBGrid1;

    void FormShow();
    void BtnOkClick();
    void BtnLocalizarClick();
    platform::db::Query& Dados() { return q_; }

private:
    platform::db::Database& db_;
    int codEmp_;
    TFrmRegEntradas* registro_;
    platform::db::Query q_;
};

}  // namespace backoffice::purchases
