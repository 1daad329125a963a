#pragma once
// The cheque register "Lançamento de Cheques" (TFrmCadCheque) over cheques.h.
#include "backoffice/finance/janelas.h"
#include "backoffice/finance/cheques.h"
#include "backoffice/finance/comum_pagar_registro.h"

#include <common/campo_codigo.h>
#include <common/interposer.h>
#include <common/register_forms.h>

#include <platform/ui/extctrls.h>
#include <platform/ui/stdctrls.h>

#include <memory>

namespace backoffice::finance {

class TFrmCadCheque : public TFrmLancamentoRegistro {
public:
    TFrmCadCheque(ui::Component* owner, platform::db::Database& db, int codEmp, int codCaixa, int codUsu);
    ~TFrmCadCheque() override;

    common::TAlignedit* cod_che;
    common::TEdit *EdtCodCliente, *EdtNomeCliente, *EdtCodEmitente, *EdtNomeEmitente, *EdtCodBanco, *EdtNomeBanco,
        *EdtAgencia, *EdtConta, *EdtNumero, *EdtObs, *EdtCodConta, *EdtNomeConta, *EdtDestino;
    common::TMaskEdit *EdtDataEmi, *EdtDataVenc, *EdtPriDep, *EdtPriDev, *EdtSegDep, *EdtSegDev, *EdtPagtoDev;
    common::TCurrencyEdit* EdtValor;
    ui::GroupBox* GroupDeposito;

    void BtnAlterarClick() override;
    bool BtnGravarClick() override;
    void BtnExcluirClick() override;
    // The cheque lookup TFrmConsCheque (Tag 0); the chosen cheque shown saved.
    void BtnConsultarClick() override;
    void Botoes(char acao) override;
    // A chosen cheque shown saved (Tag 1), as the cheque lookup hands it.
    void Mostra(const Cheque& c);
    Cheques& Servico() { return servico_; }

private:
    void Novo(bool abrindo) override;
    Cheque Le() const;
    std::unique_ptr<common::CampoCodigo> Cliente(common::TEdit& codigo, common::TEdit& nome, ui::SpeedButton* b, int tag);

    Cheques servico_;
    platform::db::Database& db_;
    int codEmp_;
    std::unique_ptr<common::CampoCodigo> campoCli_, campoEmi_, campoBanco_, campoConta_;
};

}  // namespace backoffice::finance
