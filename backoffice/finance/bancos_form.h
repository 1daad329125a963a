#pragma once
// The bank-account windows: the account register TFrmCadConta, its lookup
// TFrmConsConta (every account field's F2, by the caller's Tag), the
// statement TFrmExtratoCC with its reconciliation and the balances
// TFrmSaldoCC. The work is ContasCorrenteService's.
#include "backoffice/finance/contas_corrente.h"
#include "backoffice/finance/registros_form.h"

#include <common/campo_codigo.h>
#include <common/interposer.h>
#include <common/table_register_forms.h>

#include <platform/db/memdataset.h>
#include <platform/ui/dbctrls.h>
#include <platform/ui/edits.h>
#include <platform/ui/extctrls.h>

#include <memory>

namespace backoffice::finance {

// The account register's definition ("C236"): the name required ("Digite o
// Nome da Conta"), "Erro ao Gravar a Conta", refused while postings or
// payment forms name the account.
common::DefinicaoCadastro ContaCorrente();
// The account lookup's definition: "FrmConsConta", Tags 0 to 16.
common::DefinicaoConsulta ConsConta();
common::TFrmConsTabela* CriaTFrmConsConta(ui::Component* owner, platform::db::Database& db);

class TFrmCadConta : public common::TFrmCadastroTabela {
public:
    TFrmCadConta(ui::Component* owner, platform::db::Database& db);
    common::TEdit* EdtNome;

protected:
    common::TFrmConsTabela* CriaConsulta() override;
};

// An account code with its name and lookup button in `grupo`: "Erro ao
// buscar a Conta" when it names none.
void LigaContaCorrente(common::ControlesCodigo& c, platform::db::Database& db, ui::Component* dono, int tag,
                       std::function<bool()> semVerificar);

class TFrmExtratoCC : public common::TForm {
public:
    TFrmExtratoCC(ui::Component* owner, platform::db::Database& db, int codEmp);
    ~TFrmExtratoCC() override;

    common::ControlesCodigo Conta;
    ui::GroupBox* GrpPeriodo;
    ui::DateTimePicker *EdtDataIni, *EdtDataFin;
    ui::CheckBox* CheckEmp;
    ui::Button *BtnOk, *BtnSair;
    ui::DBGrid* DBGrid1;
    ui::Label *LSaldoAnterior, *LSaldoAnteriorConc, *LSaldoAtual, *LSaldoAtualConc, *LCreditos, *LDebitos;
    ui::StatusBar* StatusBar1;

    void FormShow();
    void BtnOkClick();
    void DBGrid1DblClick();
    platform::db::MemDataSet& Linhas() { return linhas_; }
    bool ModoConciliacao() const { return modo_; }

private:
    ContasCorrenteService servico_;
    platform::db::MemDataSet linhas_;
    ui::DataSource* ds_;
    bool modo_ = false;
    int lembrado_ = 0;
};

class TFrmSaldoCC : public common::TForm {
public:
    TFrmSaldoCC(ui::Component* owner, platform::db::Database& db);
    ~TFrmSaldoCC() override;
    ui::DBGrid* DBGrid1;
    ui::Button* BtnSair;
    void FormShow();

private:
    ContasCorrenteService servico_;
    platform::db::MemDataSet saldos_;
    ui::DataSource* ds_;
};

// The consult menu's Tag 3 of the account lookup opens the register on the row.
void RegistraReceptoresBancos(common::Banco banco);

}  // namespace backoffice::finance
