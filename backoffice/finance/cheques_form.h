#pragma once
// The cheque register "Lançamento de Cheques" (TFrmCadCheque): the register
// engine's cycle over the cheque service of cheques.h.
#include "backoffice/finance/janelas.h"
#include "backoffice/finance/cheques.h"

#include <common/campo_codigo.h>
#include <common/interposer.h>
#include <common/table_register_forms.h>

#include <platform/ui/extctrls.h>
#include <platform/ui/stdctrls.h>

#include <memory>

namespace backoffice::finance {

class TFrmCadCheque : public common::TFrmCadastroTabela {
public:
    TFrmCadCheque(ui::Component* owner, platform::db::Database& db, int codEmp, int codCaixa, int codUsu);
    ~TFrmCadCheque() override;

    common::TAlignedit*& cod_che = codigo;
    common::TEdit *EdtCodCliente, *EdtNomeCliente, *EdtCodEmitente, *EdtNomeEmitente, *EdtCodBanco, *EdtNomeBanco,
        *EdtAgencia, *EdtConta, *EdtNumero, *EdtObs, *EdtCodConta, *EdtNomeConta, *EdtDestino;
    common::TMaskEdit *EdtDataEmi, *EdtDataVenc, *EdtPriDep, *EdtPriDev, *EdtSegDep, *EdtSegDev, *EdtPagtoDev;
    common::TCurrencyEdit* EdtValor;
    ui::GroupBox* GroupDeposito;
    // Beside the customer, issuer and bank codes: their register, as F3.
    ui::SpeedButton *BtnCadCliente = nullptr, *BtnCadEmitente = nullptr, *BtnCadBanco = nullptr;

    // The cheque lookup TFrmConsCheque (Tag 0); the chosen cheque shown saved.
    void BtnConsultarClick() override;
    void Botoes(char acao) override;
    // The dates as typed (their literals and blanks as spaces).
    common::Valores LeValores() const override;
    // The names of the customer, issuer, bank and account beside their codes.
    void Preenche(const common::Valores& v) override;

protected:
    // Answered No, the form is cleared all the same, as it always was.
    bool ConfirmaExclusao() override;

private:
    std::unique_ptr<common::CampoCodigo> Cliente(common::TEdit& codigo, common::TEdit& nome, ui::SpeedButton* b, int tag);


    platform::db::Database& db_;
    int codEmp_, codUsu_;
    std::unique_ptr<common::CampoCodigo> campoCli_, campoEmi_, campoBanco_, campoConta_;
};

}  // namespace backoffice::finance
