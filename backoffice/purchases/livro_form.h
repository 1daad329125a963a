#pragma once
// TFrmRegEntradas: the entries-book register (a record typed by hand, or
// one a purchase made, shown with Tag 1) and its CFOP/rate lines;
// TFrmConsRegEntradas, its consult by period and CNPJ.
#include "backoffice/purchases/livro.h"

#include "backoffice/purchases/livro_fiscal_form.h"

#include <common/lookup_form.h>
#include <common/master_detail_form.h>
#include <platform/db/query.h>
#include <platform/ui/dbctrls.h>
#include <platform/ui/edits.h>

#include <functional>
#include <memory>
#include <optional>

namespace backoffice::purchases {

namespace ui = platform::ui;

class TFrmRegEntradas : public detail::TFrmLivroFiscal {
public:
    // `passosDaBase` false: the NF-e program's form, whose tool buttons skip
    // the base form's colour reset and required-field step.
    TFrmRegEntradas(ui::Component* owner, platform::db::Database& db, int codEmp, bool passosDaBase = true);

    common::TEdit *EdtNumNF, *EdtCodModelo, *EdtNomeModelo, *EdtSerie, *EdtSubSerie, *EdtCodFor, *EdtNomeFor,
        *EdtCNPJ, *EdtInscricao, *EdtUF;
    common::TCurrencyEdit *EdtTotalNF, *EdtBase;
    common::TComboBox* ComboFrete;
    ui::Label* LblFrete;

    // Shows a record (Tag 1): the header filled from it, then its lines.
    void Mostra(const RegistroLivro& r);
    // Opens TFrmConsRegEntradas with Tag 0.
    void BtnConsultarClick() override;
    void EdtCodModeloExit();
    void EdtCNPJExit();
    void BtnGravaClick() override;
    // The consult opened by "Consultar" goes here instead of a modal window (tests).
    std::function<void(class TFrmConsRegEntradas&)> aoConsultar;

private:
    void PreparaInclusao() override;
    bool ConfereCabecalho() override;
    bool GravaCabecalho() override;
    void ExcluiCabecalho() override;
    RegistroLivro DaTela() const;
    void MostraFrete();
    int codEmp_;
    LivroEntradasService servico_;
    std::optional<FornecedorLivro> fornecedor_;
    common::CampoCodigo *modelo_, *cnpj_;
};

class TFrmConsRegEntradas : public common::TFrmConsNovo {
public:
    // `registro`: the register that opened it (Tag 0), which shows the chosen record.
    TFrmConsRegEntradas(ui::Component* owner, platform::db::Database& db, int codEmp, TFrmRegEntradas* registro);
    ~TFrmConsRegEntradas() override;

    ui::DateTimePicker *EdtDataIni, *EdtDataFin;
    common::TEdit* EdtCNPJ;
    ui::Button*& BtnOk = BtnOK;
    ui::DBGrid*& DBGrid1 = DBGrid;

    void FormShow() override;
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
