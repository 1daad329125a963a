#pragma once
// "Consulta de Nota Fiscal" (TFrmConsNotaFiscal): the current company's
// invoices by code, issue period, customer, number or cancellation, with the
// total of those not cancelled and the items of one. "Localizar" hands the
// chosen invoice over by Tag: 0 loads it into the open invoice form, 1 into
// a new invoice form, 2 puts its access key into the open form's references
// box. The SQL is cons_nota_fiscal.h's.
#include "nfeprogram/cons_nota_fiscal.h"

#include <common/campo_codigo.h>
#include <common/interposer.h>

#include <platform/db/database.h>
#include <platform/db/query.h>
#include <platform/db/transaction.h>
#include <platform/ui/dbctrls.h>
#include <platform/ui/edits.h>
#include <platform/ui/extctrls.h>
#include <platform/ui/stdctrls.h>

#include <functional>
#include <memory>
#include <string>

namespace nfeprogram {

class TFrmNotaFiscal;

struct ContextoConsNotaFiscal {
    int codEmp = 0;
    std::string pastaIni;  // where dovuzazodav.ini is ([PosicaoCombobox])
    // Tags 0 and 1: the chosen invoice's code to the invoice form.
    std::function<void(int codNf)> localizaNota;
    // Tag 2: the chosen invoice's access key to the invoice form's edtRefChave.
    std::function<void(const std::string& chave)> chaveReferencia;
    // The program's forms by class, shown modally (the customer consult, Tag 19).
    std::function<void(const std::string& classe, int tag)> abreForm;
};

class TFrmConsNotaFiscal : public common::TForm {
public:
    TFrmConsNotaFiscal(platform::ui::Component* owner, platform::db::Database& db, ContextoConsNotaFiscal ctx);
    ~TFrmConsNotaFiscal() override;

    common::TComboBox* ComboCons;
    platform::ui::GroupBox *GB2, *GB3;
    platform::ui::DateTimePicker *EdtDataIni, *EdtDataFin;
    common::TEdit *EdtNum, *EdtCodCli, *EdtNomeCli;
    platform::ui::Button* BtnConsCli;
    platform::ui::DBGrid *DBGrid1, *DBGridItens;
    platform::ui::Panel* ShapeCancelada;
    platform::ui::Label* LblCancelada;
    common::TCurrencyEdit* EdtTotal;
    platform::ui::Button *BtnOk, *BtnLocalizar, *BtnItens, *BtnSair;

    void FormShow();
    void ComboConsChange();
    void BtnOkClick();
    void BtnLocalizarClick();
    void BtnItensClick();
    void FechaItens();

    ContextoConsNotaFiscal& Contexto() { return ctx_; }
    platform::db::Query& Notas() { return QConsNF; }
    platform::db::Query& Itens() { return QItens; }

private:
    ModoConsNotaFiscal Modo() const;
    void Aviso(const std::string& texto);
    void FormClose();

    platform::db::Database& db_;
    ContextoConsNotaFiscal ctx_;
    platform::db::Transaction IBTRNF, aux_;
    platform::db::Query QConsNF, QItens;
    platform::ui::DataSource *dsNotas_ = nullptr, *dsItens_ = nullptr;
    std::unique_ptr<common::CampoCodigo> cliente_;
};

// The consult over an open invoice form (Tag 0: the choice loads there; Tag
// 2: its key goes to edtRefChave), created by class through the program's
// registry and shown modally: the invoice form's abreConsultaNota.
void AbreConsNotaFiscalSobre(TFrmNotaFiscal& nota, int tag);

}  // namespace nfeprogram
