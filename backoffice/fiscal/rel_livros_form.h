#pragma once
// The fiscal-book report forms: TFrmRelRegEntradas (R024), TFrmRelRegSaidas
// (R025), TFrmRelApuracaoICMS (R015) on the period reports' form, and
// TFrmConsNFCFOP (C229), the invoices by CFOP in a grid with its print.
#include <backoffice/fiscal/rel_livros.h>
#include <backoffice/reports/selecao.h>

#include <common/interposer.h>
#include <common/lookup_form.h>
#include <platform/db/query.h>
#include <platform/ui/dbctrls.h>
#include <platform/ui/extctrls.h>

#include <optional>

namespace backoffice::fiscal {

namespace ui = platform::ui;

namespace detail {

// A period report with its radio group of shapes (none when `opcoes` is empty).
class TFrmRelLivro : public reports::TFrmSelecaoRelatorio {
public:
    ~TFrmRelLivro() override;
    ui::RadioGroup* Rdg = nullptr;
    void FormShow();
    void Executa(reports::SaidaRelatorio saida) override;

protected:
    TFrmRelLivro(ui::Component* owner, platform::db::Database& db, reports::ContextoRelatorio ctx, int codEmp,
                 const char* nome, const char* caption, std::initializer_list<const char*> opcoes);
    virtual RelLivroFiscal Monta(int forma, platform::sys::TDateTime inicio, platform::sys::TDateTime fim) const = 0;
    int codEmp_;

private:
    platform::db::Query q_;
};

}  // namespace detail

class TFrmRelRegEntradas : public detail::TFrmRelLivro {
public:
    TFrmRelRegEntradas(ui::Component* owner, platform::db::Database& db, reports::ContextoRelatorio ctx, int codEmp);

protected:
    RelLivroFiscal Monta(int forma, platform::sys::TDateTime inicio, platform::sys::TDateTime fim) const override;
};

class TFrmRelRegSaidas : public detail::TFrmRelLivro {
public:
    TFrmRelRegSaidas(ui::Component* owner, platform::db::Database& db, reports::ContextoRelatorio ctx, int codEmp);

protected:
    RelLivroFiscal Monta(int forma, platform::sys::TDateTime inicio, platform::sys::TDateTime fim) const override;
};

class TFrmRelApuracaoICMS : public detail::TFrmRelLivro {
public:
    TFrmRelApuracaoICMS(ui::Component* owner, platform::db::Database& db, reports::ContextoRelatorio ctx, int codEmp);

protected:
    RelLivroFiscal Monta(int forma, platform::sys::TDateTime inicio, platform::sys::TDateTime fim) const override;
};

// On the lookup base with its own layout: the period searched by "&OK".
class TFrmConsNFCFOP : public common::TFrmConsNovo {
public:
    TFrmConsNFCFOP(ui::Component* owner, platform::db::Database& db, reports::ContextoRelatorio ctx, int codEmp);
    ~TFrmConsNFCFOP() override;

    ui::GroupBox* GrpPeriodo;
    ui::DateTimePicker *EdtDataIni, *EdtDataFin;
    ui::Button* BtnImp;
    ui::DBGrid*& DBGrid1 = DBGrid;

    void FormShow() override;
    void BtnOKClick();
    // Previews the rows the last "&OK" brought (none before the first).
    void BtnImpClick();
    platform::db::Query& Consulta() { return q_; }

private:
    reports::ContextoRelatorio ctx_;
    int codEmp_;
    platform::db::Query q_;
    std::optional<RelLivroFiscal> ultima_;
};

}  // namespace backoffice::fiscal
