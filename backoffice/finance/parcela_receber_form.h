#pragma once
// The changes to one instalment: the return TFrmCTRDevolucao, the receipt
// cancellation TFrmCancelaRecebimento, TFrmAlteraParcela and the charge
// type TFrmTrocaCobranca.
#include "backoffice/finance/janelas.h"
#include "backoffice/finance/receber.h"

#include <common/campo_codigo.h>
#include <common/interposer.h>
#include <platform/ui/stdctrls.h>

#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace backoffice::finance {

// "Devolução": the return on one open instalment (from "&Devolução").
class TFrmCTRDevolucao : public common::TForm {
public:
    TFrmCTRDevolucao(ui::Component* owner, platform::db::Database& db, int codigo, int sequencia, Currency valor,
                     Currency devolucao);
    common::TEdit *EdtCodigo, *EdtSeq;
    common::TCurrencyEdit *EdtValor, *EdtDevolucao;
    ui::Button *BtnOk, *BtnCancelar;
    void BtnOkClick();

private:
    platform::db::Database& db_;
    int codigo_, sequencia_;
};

// "Cancelamento de Recebimento": the receivable lookup's cancellation mode
// fills it with the chosen received row.
class TFrmCancelaRecebimento : public common::TForm {
public:
    TFrmCancelaRecebimento(ui::Component* owner, platform::db::Database& db);
    common::TEdit *EdtCod, *EdtSeq, *EdtEmissao, *EdtVencimento, *EdtRecebimento, *EdtDocumento, *EdtCodCli,
        *EdtNomeCli, *EdtTipoRec;
    common::TCurrencyEdit *EdtValorBruto, *EdtValorRecebido;
    ui::Button *BtnOk, *BtnSair;
    void BtnOkClick();
    std::function<void()> aoTerminar;  // the lookup's search again

private:
    platform::db::Database& db_;
};

// "Alterar Parcelas": Tag 0 the sale closing's mode (with the payment date),
// Tag 1 the duplicates form's.
class TFrmAlteraParcela : public common::TForm {
public:
    TFrmAlteraParcela(ui::Component* owner, platform::db::Database& db);
    common::TEdit *EdtCodigo, *EdtSeq, *EdtParcela;
    common::TMaskEdit *EdtEmissao, *EdtVenc, *EdtPagto;
    common::TCurrencyEdit* EdtValor;
    ui::Button *BtnOk, *BtnSair;
    void FormShow();
    void BtnOkClick();
    std::function<void()> aoTerminar;  // the caller's reload

private:
    platform::db::Database& db_;
    Currency original_;
};

// "Troca Tipo de Cobrança" of the rows chosen in the receivable lookup.
class TFrmTrocaCobranca : public common::TForm {
public:
    TFrmTrocaCobranca(ui::Component* owner, platform::db::Database& db, std::vector<std::pair<int, int>> parcelas);
    ~TFrmTrocaCobranca() override;
    common::TEdit *EdtCodCob, *EdtNomeCob;
    ui::SpeedButton* BtnConsCob;
    ui::Button *BtnOk, *BtnCancela;
    void BtnOkClick();
    std::function<void()> aoTerminar;  // the lookup's search again

private:
    platform::db::Database& db_;
    std::vector<std::pair<int, int>> parcelas_;
    std::unique_ptr<common::CampoCodigo> campoCob_;
};

}  // namespace backoffice::finance
