#pragma once
// Other entries (TFrmOutrasEntradas, M014) and other exits
// (TFrmOutrasSaidas, M013): header, lines and "Finalizar", which hands the
// movement to the invoice data form; and their consults
// (TFrmConsOutrasEntradas, TFrmConsOutrasSaidas). One implementation per
// pair, the side given by the origin.
#include <backoffice/purchases/nota_forms.h>
#include <backoffice/purchases/form_helpers.h>
#include <backoffice/purchases/outros_movimentos.h>

#include <common/campo_codigo.h>
#include <common/lookup_form.h>
#include <common/master_detail_form.h>
#include <common/register_forms.h>
#include <platform/db/query.h>
#include <platform/db/transaction.h>
#include <platform/ui/dbctrls.h>
#include <platform/ui/grids.h>

#include <functional>
#include <memory>

namespace backoffice::purchases {

namespace ui = platform::ui;

class TFrmOutroMovimento : public common::TFrmMestreDetalhe {
public:
    TFrmOutroMovimento(ui::Component* owner, platform::db::Database& db, ContextoNota ctx, OrigemNota origem);
    ~TFrmOutroMovimento() override;

    ui::ToolButton* BtnFinaliza;
    common::TEdit *EdtCodigo, *EdtCodParte, *EdtNomeParte, *EdtCodTipo, *EdtNomeTipo;
    common::TMaskEdit* EdtData;
    common::TCurrencyEdit* EdtTotal;
    common::TEdit *EdtCodPro, *EdtNomePro, *EdtCodGRP, *EdtNomeGRP, *EdtCST;
    common::TCurrencyEdit *EdtQuant, *EdtValorUnit, *EdtTotalProd, *EdtAliqICMS, *EdtBCR, *EdtAliqIPI, *EdtEstoque;

    void BtnConsultarClick() override;
    void EdtCodParteExit();
    void EdtCodTipoExit();
    void EdtCodProExit();
    void EdtCodGRPExit();
    void BtnGravaClick() override;
    void BtnFinalizaClick();
    // A recorded movement handed over by the consult (Tag 1).
    void Mostra(const LinhaConsultaOutro& l);
    bool Aberta() const { return aberta_; }

private:
    bool Entrada() const { return origem_ == OrigemNota::OutraEntrada; }
    int Codigo() const override;
    void AoMostrar() override { fechando_ = false; }
    bool AntesDeNovo() override;
    void PreparaInclusao() override;
    // The header altered alone: its lines wait (an empty product would keep the focus).
    void PreparaAlteracao() override {
        AbrePaineis(true, false);
        detail::Foca(EdtData);
    }
    bool GravaCabecalho() override;
    void AposGravar() override { detail::Foca(EdtCodPro); }
    bool AntesDeCancelar() override;
    void ExcluiCabecalho() override;
    void AposExcluir() override { aberta_ = false; }
    void ItensLidos() override;
    void LeTipo();
    void LimpaLinha();
    bool BarraTemFoco() const { return fechando_ || Cancelando() || voltando_ || ToolBar1->Focused(); }
    void Volta(platform::ui::Control* c);
    common::DefinicaoCampoCodigo DefCampo(const char* consulta, const char* classe, int tag, const char* cadastro);
    bool voltando_ = false;
    ContextoNota ctx_;
    OrigemNota origem_;
    TipoOutro tipo_;
    bool aberta_ = false, fechando_ = false, dentroEstado_ = true, negativo_ = false;
    std::optional<ProdutoOutro> produtoLido_;
    Currency estoqueLido_;
    common::CampoCodigo *campoParte_ = nullptr, *campoTipo_ = nullptr, *campoProduto_ = nullptr,
                        *campoGrupo_ = nullptr;
};

class TFrmOutrasEntradas : public TFrmOutroMovimento {
public:
    TFrmOutrasEntradas(ui::Component* owner, platform::db::Database& db, ContextoNota ctx)
        : TFrmOutroMovimento(owner, db, std::move(ctx), OrigemNota::OutraEntrada) {}
};
class TFrmOutrasSaidas : public TFrmOutroMovimento {
public:
    TFrmOutrasSaidas(ui::Component* owner, platform::db::Database& db, ContextoNota ctx)
        : TFrmOutroMovimento(owner, db, std::move(ctx), OrigemNota::OutraSaida) {}
};

// On the lookup base with its own layout: the rows in a string grid under
// a row of titles.
class TFrmConsOutros : public common::TFrmConsNovo {
public:
    // `escolhe` receives the chosen row (Localizar or a double click).
    // `codUsu`: whose companies "Todas as Empresas" lists.
    TFrmConsOutros(ui::Component* owner, platform::db::Database& db, int codEmp, OrigemNota origem,
                   std::function<void(const LinhaConsultaOutro&)> escolhe, int codUsu = 0);

    ui::GroupBox *GB2, *GB3, *GB4;
    common::TMaskEdit *EdtDataIni, *EdtDataFin;
    common::TEdit *EdtCod, *EdtCodParte, *EdtNomeParte, *EdtCodTipo, *EdtNomeTipo;
    ui::CheckBox *CheckTodos, *CheckEmp;
    ui::Button*& BtnOk = BtnOK;
    ui::StringGrid* Grid;
    // Opens a lookup by class, modally (the program's registry): F2 in the
    // party (supplier Tag 14, customer 16) and in the type (5, exits 4).
    std::function<void(const std::string& classe, int tag)> AbreForm;

    void AplicaTipo();
    void BtnOkClick();
    void BtnLocalizarClick();
    const std::vector<LinhaConsultaOutro>& Linhas() const { return linhas_; }

private:
    platform::db::Database& db_;
    int codEmp_, codUsu_;
    OrigemNota origem_;
    std::function<void(const LinhaConsultaOutro&)> escolhe_;
    std::vector<LinhaConsultaOutro> linhas_;
    std::unique_ptr<common::CampoCodigo> campoParte_, campoTipo_;
};

class TFrmConsOutrasEntradas : public TFrmConsOutros {
public:
    TFrmConsOutrasEntradas(ui::Component* owner, platform::db::Database& db, int codEmp,
                           std::function<void(const LinhaConsultaOutro&)> escolhe, int codUsu = 0)
        : TFrmConsOutros(owner, db, codEmp, OrigemNota::OutraEntrada, std::move(escolhe), codUsu) {}
};
class TFrmConsOutrasSaidas : public TFrmConsOutros {
public:
    TFrmConsOutrasSaidas(ui::Component* owner, platform::db::Database& db, int codEmp,
                         std::function<void(const LinhaConsultaOutro&)> escolhe, int codUsu = 0)
        : TFrmConsOutros(owner, db, codEmp, OrigemNota::OutraSaida, std::move(escolhe), codUsu) {}
};

}  // namespace backoffice::purchases
