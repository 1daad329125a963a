#pragma once
// The stock adjustment with its lookup, the transfer, the production record
// and the stock recalculation. The documents stand on the master/detail
// form; the forms only wire controls to movimentos.h / recalculo.h.
#include "backoffice/stock/movimentos.h"

#include <common/campo_codigo.h>
#include <common/master_detail_form.h>
#include <common/register_forms.h>

#include <platform/db/query.h>
#include <platform/ui/dbctrls.h>
#include <platform/ui/dialogs.h>
#include <platform/ui/edits.h>
#include <platform/ui/extctrls.h>
#include <platform/ui/stdctrls.h>

#include <functional>
#include <memory>
#include <optional>

namespace backoffice::stock {

namespace ui = platform::ui;

// The signed-in user and company the movement forms work for.
struct ContextoMovimento {
    int codEmp = 0;
    int codUsu = 0;
};

class TFrmConsAcertoEstoque;

class TFrmAcertoEstoque : public common::TFrmMestreDetalhe {
public:
    TFrmAcertoEstoque(ui::Component* owner, platform::db::Database& db, ContextoMovimento ctx);
    ~TFrmAcertoEstoque() override;

    common::TAlignedit* cod_ace;
    ui::DateTimePicker* EdtData;
    common::TEdit *EdtCodMot, *EdtNomeMot, *EdtCodLocal, *EdtNomeLocal;
    common::TMemo* MemoOBS;
    common::TEdit *EdtCodPro, *EdtNomePro;
    common::TCurrencyEdit *EdtEstoque, *EdtQuant, *QuantEnt;
    common::TMaskEdit* EdtDataValidade;
    ui::CheckBox* CheckFator;
    ui::Button *BtnGrava, *BtnExclui, *BtnColetor;
    ui::ProgressBar* ProgressBar1;
    ui::OpenDialog* OpenDialog1;

    void BtnConsultarClick() override;
    void EdtCodProExit();
    void EdtCodMotExit();
    void EdtCodLocalExit();
    void BtnGravaClick();
    void BtnExcluiClick();
    void BtnColetorClick();
    void LimpaItens();
    // A saved adjustment handed over by the lookup.
    void Preenche(const CabecalhoAcerto& c);

    AcertoEstoque& Logica() { return acerto_; }

private:
    int Codigo() const override;
    void MostraGravado() override;
    void PreparaInclusao() override;
    void PreparaAlteracao() override;
    bool GravaCabecalho() override;
    void AposGravar() override;
    void ExcluiCabecalho() override;
    void LinhasAbertas(bool on);
    ContextoMovimento ctx_;
    AcertoEstoque acerto_;
    platform::db::Transaction trConsulta_;
    std::optional<ProdutoDigitado> produto_;
    common::CampoCodigo *motivo_, *local_, *produtoCampo_;
};

// Search kinds: 0 "CÓDIGO", 1 "DATA".
class TFrmConsAcertoEstoque : public common::TForm {
public:
    TFrmConsAcertoEstoque(ui::Component* owner, platform::db::Database& db, ContextoMovimento ctx);
    ~TFrmConsAcertoEstoque() override;

    common::TComboBox* ComboCons;
    common::TEdit* EdtCodigo;
    ui::DateTimePicker *DtIni, *DtFin;
    ui::CheckBox* CheckTodas;
    ui::Button *BtnOK, *BtnSair, *BtnLocalizar;
    ui::DBGrid* DBGrid1;

    // Tag 0: the adjustment form that opened the lookup; Tag 1 creates one.
    TFrmAcertoEstoque* origem = nullptr;
    std::function<TFrmAcertoEstoque*()> criaAcerto;

    void FormShow();
    void ComboConsChange();
    void BtnOKClick();
    void BtnLocalizarClick();
    platform::db::Query& Resultado() { return q_; }

private:
    platform::db::Database& db_;
    ContextoMovimento ctx_;
    platform::db::Transaction tr_;
    platform::db::Query q_;
    ui::DataSource* ds_;
};

class TFrmRecEstoque : public common::TForm {
public:
    TFrmRecEstoque(ui::Component* owner, platform::db::Database& db, ContextoMovimento ctx);
    ~TFrmRecEstoque() override;

    common::TEdit *EdtCodLocal, *EdtNomeLocal, *EdtCodSetor, *EdtNomeSetor;
    ui::Button *BtnOK, *BtnSair;
    ui::StatusBar* StatusBar1;

    void EdtCodLocalExit();
    void EdtCodSetorExit();
    void BtnOKClick();

private:
    platform::db::Database& db_;
    ContextoMovimento ctx_;
    std::unique_ptr<common::CampoCodigo> local_, setor_;
};

// Transfers between locations; rights under "M014". No altering, no lookup:
// a transfer is created, filled and deleted while the form is open.
class TFrmTransfLocaisEstoque : public common::TFrmMestreDetalhe {
public:
    TFrmTransfLocaisEstoque(ui::Component* owner, platform::db::Database& db, ContextoMovimento ctx);
    ~TFrmTransfLocaisEstoque() override;

    common::TAlignedit* EdtCodigo;
    common::TEdit *EdtData, *EdtCodOrigem, *EdtNomeOrigem, *EdtCodDestino, *EdtNomeDestino;
    common::TEdit *EdtCodPro, *EdtNomePro;
    common::TCurrencyEdit *EdtQuant, *EdtEstoqueOrigem, *EdtEstoqueDestino;
    ui::Button *BtnGrava, *BtnExclui;

    void EdtCodProExit();
    void BtnGravaClick();
    void BtnExcluiClick();
    void LimpaItens();
    void BuscaLocaisDefault();

private:
    int Codigo() const override;
    bool AntesDeNovo() override;
    void PreparaInclusao() override;
    bool GravaCabecalho() override;
    void AposGravar() override;
    void ExcluiCabecalho() override;
    ContextoMovimento ctx_;
    TransferenciaLocais transf_;
    platform::db::Transaction trConsulta_;
    int codPro_ = 0;
    common::CampoCodigo *origem_, *destino_, *produto_;
};

// Production records; rights under "M012", as the adjustment's. Alterar
// changes only the date of a saved record.
class TFrmRegistroProducao : public common::TFrmMestreDetalhe {
public:
    TFrmRegistroProducao(ui::Component* owner, platform::db::Database& db, ContextoMovimento ctx);
    ~TFrmRegistroProducao() override;

    common::TAlignedit* EdtCodigo;
    ui::DateTimePicker* EdtData;
    common::TEdit *EdtCodLocal, *EdtNomeLocal, *EdtCodPro, *EdtNomePro;
    common::TCurrencyEdit* EdtQuant;
    ui::Button *BtnGrava, *BtnExclui;

    void EdtCodProExit();
    void BtnGravaClick();
    void BtnExcluiClick();
    void LimpaItens();
    void BtnConsultarClick() override;
    // A record chosen in the lookup: shown saved, with its lines.
    void Preenche(int codigo, platform::sys::TDateTime data, int local, const std::string& descricaoLocal);

private:
    int Codigo() const override;
    void PreparaInclusao() override;
    void PreparaAlteracao() override;
    bool GravaCabecalho() override;
    void AposGravar() override;
    void ExcluiCabecalho() override;
    ContextoMovimento ctx_;
    RegistroProducao producao_;
    platform::db::Transaction trConsulta_;
    int codPro_ = 0;
    common::CampoCodigo *local_, *produto_;
};

// The keys of the lookups: Enter moves to the next control, Esc presses `sair`.
void TeclasDeConsulta(common::TForm& f, ui::Button& sair);

// The production records of a period, of the company or of every company;
// "&Localizar" or a double click hands the row to the production form that
// opened it (Tag 0), refusing another company's.
class TFrmConsRegistroProducao : public common::TForm {
public:
    TFrmConsRegistroProducao(ui::Component* owner, platform::db::Database& db, ContextoMovimento ctx);
    ~TFrmConsRegistroProducao() override;
    ui::DateTimePicker *DtIni, *DtFin;
    ui::CheckBox* CheckTodas;
    ui::Button *BtnOK, *BtnSair, *BtnLocalizar;
    ui::DBGrid* DBGrid1;
    TFrmRegistroProducao* origem = nullptr;
    void BtnOKClick();
    void BtnLocalizarClick();
    platform::db::Query& Resultado() { return q_; }

private:
    platform::db::Database& db_;
    ContextoMovimento ctx_;
    platform::db::Query q_;
    ui::DataSource* ds_;
};

// The access code whose "A" right the recalculation asks.
inline constexpr const char* kFuncaoRecalculo = "P001";

}  // namespace backoffice::stock
