/*
 * Declares the register and its consult, which are joined only by the `escolhe` callback that
 * carries the chosen record back.
 */
#pragma once
// TFrmRegSaidas: the exits-book register (M036; a record typed by hand, or
// one another form made, shown with Tag 1) with its CFOP/rate lines and the
// balance rule; TFrmConsRegSaidas, its consult.
#include <backoffice/purchases/livro_saidas.h>

#include <backoffice/purchases/livro_fiscal_form.h>
#include <common/lookup_form.h>
#include <common/master_detail_form.h>
#include <platform/db/query.h>
#include <platform/ui/dbctrls.h>
#include <platform/ui/grids.h>

#include <functional>
#include <memory>
#include <optional>

namespace backoffice::purchases {

namespace ui = platform::ui;

class TFrmRegSaidas : public detail::TFrmLivroFiscal {
public:
    TFrmRegSaidas(ui::Component* owner, platform::db::Database& db, int codEmp);

    common::TEdit *EdtNFInicial, *EdtNFFinal, *EdtCodModelo, *EdtNomeModelo, *EdtSerie, *EdtCNPJ, *EdtNome,
        *EdtInscricao, *EdtUF;
    common::TCurrencyEdit *EdtTotalNF, *EdtBaseCalculo;

    void Mostra(const RegistroSaidas& r);
    void BtnConsultarClick() override;
    void EdtCNPJExit();
    void BtnGravaClick() override;
    // Reflects the last check against the database, not unsaved typing.
    bool Equilibrado() const { return equilibrado_; }

private:
    bool AntesDeNovo() override;
    bool ConfereCabecalho() override;
    bool GravaCabecalho() override;
    void ExcluiCabecalho() override;
    // Once the record is gone nothing is left to balance; a flag still false would keep blocking
    // the form.
    void AposExcluir() override { equilibrado_ = true; }
    void ItensLidos() override;
    bool PodeFechar() override;
    int codEmp_;
    // Starts true so that a form with no record can be closed.
    bool equilibrado_ = true;
    // Result of the latest CNPJ search, shared by the search and found callbacks of cnpj_.
    std::optional<ParteLivro> parte_;
    // Set in the constructor from references the base's helpers return; not deleted here.
    common::CampoCodigo *cnpj_, *modelo_;
};

class TFrmConsRegSaidas : public common::TFrmConsNovo {
public:
    TFrmConsRegSaidas(ui::Component* owner, platform::db::Database& db, int codEmp,
                      std::function<void(const RegistroSaidas&)> escolhe);
    common::TMaskEdit *EdtDataIni, *EdtDataFin;
    common::TEdit* EdtCNPJ;
    // Another name for the base's BtnOK, not a second button: assigning one sets the other.
    ui::Button*& BtnOk = BtnOK;
    ui::StringGrid* Grid;
    void BtnOkClick();
    void BtnLocalizarClick();
    const std::vector<RegistroSaidas>& Linhas() const { return linhas_; }

private:
    platform::db::Database& db_;
    int codEmp_;
    std::function<void(const RegistroSaidas&)> escolhe_;
    // The records behind the grid, in row order; each search replaces them.
    std::vector<RegistroSaidas> linhas_;
};

}  // namespace backoffice::purchases
