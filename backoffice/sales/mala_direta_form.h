/*
 * Declares the forms and the two context structs that feed them. The control pointers are set by
 * the constructors, while queries, transactions and services are held by value or by unique_ptr,
 * so their order of declaration decides how they are built and destroyed. Customer and supplier
 * lookups come in as functions, which keeps these forms from depending on the forms behind them.
 * TFrmMalaDireta passes its context and its due period on to TFrmMalaSel.
 */
#pragma once
// The mailing windows: TFrmCadCarta ("Cadastro de Cartas", menu R135, rights
// of R131), its lookup TFrmConsCartas, TFrmMalaDireta ("Mala Direta", R136)
// with the list TFrmMalaSel and the letter report, and TFrmRelEnvelope
// ("Impressão Envelope", R028).
#include "backoffice/sales/mala_direta.h"
#include "backoffice/sales/ui.h"

#include <common/campo_codigo.h>
#include <common/interposer.h>
#include <common/table_register_forms.h>
#include <platform/db/memdataset.h>
#include <platform/db/query.h>
#include <platform/db/transaction.h>
#include <platform/ui/dbctrls.h>
#include <platform/ui/edits.h>
#include <platform/ui/extctrls.h>

#include <backoffice/reports/relatorio.h>

#include <functional>
#include <memory>
#include <string>

namespace backoffice::sales {

// Extends the general table register with the line-end conversion of the letter: LeValores adds
// the CRs and Preenche takes them out.
class TFrmCadCarta : public common::TFrmCadastroTabela {
public:
    TFrmCadCarta(ui::Component* owner, platform::db::Database& db);
    common::TEdit* EdtNome;
    common::TMemo* MemoConteudo;
    common::Valores LeValores() const override;
    void Preenche(const common::Valores& v) override;

protected:
    common::TFrmConsTabela* CriaConsulta() override;
};

// The letter lookup ("Consulta de Cartas"): Tag 0 the register, 1 the list.
common::TFrmConsTabela* CriaTFrmConsCartas(ui::Component* o, platform::db::Database& db);

// What the mailing windows need of the program.
struct ContextoMalaDireta {
    // Both go to MalaDireta, where they settle whose selection is worked on and for which company.
    int codUsu = 1, codEmp = 1;
    // May be empty; the list then offers no customer lookup.
    std::function<ui::Form*(int tag)> consultaCliente;  // the customer lookup under a Tag
};

class TFrmMalaDireta : public common::TForm {
public:
    TFrmMalaDireta(ui::Component* owner, platform::db::Database& db, reports::ContextoRelatorio rel,
                   ContextoMalaDireta ctx);
    ui::PageControl* PageControl1;
    ui::TabSheet *TabCobranca, *TabAniversario;
    ui::DateTimePicker *EdtDataIni, *EdtDataFin, *EdtAniverIni, *EdtAniverFin;
    ui::RadioGroup* RdgAniversario;
    ui::CheckBox* CheckEmp;
    ui::Button *BtnSeleciona, *BtnSair;

    void FormShow();
    void BtnSelecionaClick();
    PeriodoCobranca Cobranca() const;
    MalaDireta& Mala() { return mala_; }

private:
    platform::db::Database& db_;
    reports::ContextoRelatorio rel_;
    ContextoMalaDireta ctx_;
    // Built from the codes in ctx_, so it has to stay declared after it: members are initialised
    // in the order of declaration.
    MalaDireta mala_;
};

// Shows and edits a stored selection under a due period that is fixed at construction; later
// changes to the pickers do not reach it.
class TFrmMalaSel : public common::TForm {
public:
    TFrmMalaSel(ui::Component* owner, platform::db::Database& db, reports::ContextoRelatorio rel,
                ContextoMalaDireta ctx, PeriodoCobranca cobranca);
    ~TFrmMalaSel() override;

    ui::DBGrid* DBGrid1;
    ui::RadioGroup* RdgOrdem;
    ui::CheckBox* CheckParcelas;
    ui::Button *BtnIncluir, *BtnExcluir, *BtnLimpar, *BtnVisualizar, *BtnSair;
    ui::Panel* PnlIncluir;
    common::TAlignedit* EdtCodCli;
    common::TEdit* EdtNomeCli;
    ui::Button *BtnOK, *BtnVolta;
    common::TAlignedit* EdtCodCarta;
    common::TEdit* EdtNomeCarta;

    void FormShow();
    void Recarrega();
    void BtnIncluirClick();
    void BtnOKClick();
    void BtnVoltaClick();
    void BtnExcluirClick();
    void BtnLimparClick();
    void BtnVisualizarClick();
    platform::db::Query& Dados() { return q_; }
    platform::db::MemDataSet& Parcelas() { return parcelas_; }

private:
    bool Tenta(const std::function<void()>& f);
    platform::db::Database& db_;
    reports::ContextoRelatorio rel_;
    ContextoMalaDireta ctx_;
    PeriodoCobranca cobranca_;
    MalaDireta mala_;
    // Declared before q_, which is built on it, and therefore destroyed after it.
    platform::db::Transaction tr_;
    platform::db::Query q_;
    // Holds rows only during a preview: BtnVisualizarClick fills it and closes it again.
    platform::db::MemDataSet parcelas_;
    ui::DataSource* ds_;
    std::unique_ptr<common::CampoCodigo> campoCli_, campoCarta_;
    // Set on the way out, so that the code fields stop checking what was typed.
    bool fechando_ = false;
};

struct ContextoEnvelope {
    std::string porta;  // [ConfiguracaoLocal] CaminhoImpressora
    // Either may be empty, and the lookup for that type then gives no form.
    std::function<ui::Form*(int tag)> consultaCliente, consultaFornecedor;
};

// The code only fills the address fields; printing reads the fields themselves.
class TFrmRelEnvelope : public common::TForm {
public:
    TFrmRelEnvelope(ui::Component* owner, platform::db::Database& db, ContextoEnvelope ctx);
    common::TComboBox* ComboTipo;
    ui::GroupBox *GrpCodigo, *GrpDados;
    common::TAlignedit* EdtCod;
    common::TEdit* EdtNome;
    ui::Button *BtnConsulta, *BtnOk, *BtnImprimir, *BtnSair;
    common::TEdit *EdtNomeDest, *EdtEndereco, *EdtBairro, *EdtCidade, *EdtContato;
    common::TMaskEdit* EdtCep;

    bool Fornecedor() const;
    void ComboTipoChange();
    void BtnOkClick();
    void BtnImprimirClick();

private:
    platform::db::Database& db_;
    ContextoEnvelope ctx_;
    std::unique_ptr<common::CampoCodigo> campo_;
    bool fechando_ = false;
};

}  // namespace backoffice::sales
