#pragma once
// TFrmConsVendas without its window: the sales without NFC-e, their
// conversion to an NFC-e, their cancellation (the sale screen's, with the
// supervisor) and the reprint of the receipt.
#include "pos/core/sessao.h"
#include "pos/sale/fiscal.h"

#include <functional>
#include <string>
#include <vector>

namespace pos::gerenciador {

class TConsVendas {
public:
    TConsVendas(TDM& dm, TFiscalECF& ecf, TProcedimentosFiscais& fiscal) : dm_(dm), ecf_(ecf), fiscal_(fiscal) {}

    struct Linha {
        int COD_VEN = 0, COD_EMP = 0, CANCELADA_VEN = 0, CODCONTA = 0;
        std::string NOME_CLI, NOME_TPV, NOME_VEND, NOME_CON, NOME_USU, CONSIGNADA, HORA, OBS;
        Currency TOTAL_VEN;
        platform::sys::TDateTime DATA_VEN = 0;
    };

    // "CÓDIGO", "DATA", "CLIENTE", "COO", "CCF", "NOTA FISCAL".
    std::string ComboCons = "DATA";
    std::string EdtCodigo, EdtCodCli;
    platform::sys::TDateTime EdtDataIni = 0, EdtDataFin = 0;
    bool CheckEmp = false;

    // The search; "" or the message for an empty key.
    std::string BtnOKClick();
    std::vector<Linha> Linhas;
    int Atual = 0;
    // The three buttons under the grid.
    bool BotoesHabilitados() const;

    // "Transformar em NFCe".
    void btnTransformarNFCeClick();
    // "Cancelar Venda" after its question, with the reason typed: "" when
    // cancelled, else the message. The supervisor is asked through
    // `Supervisor` unless the signed-in user is one.
    std::string btnCancelarClick(const std::string& motivo);
    std::function<TAuthUser()> Supervisor;
    // "Imprimir Espelho": the receipt, or the hotel closing of the account.
    std::function<void(int codVenda)> ImprimirCupom;
    std::function<void(int conta)> ImprimeFechamentoHotel;
    void btnImprimirClick();

private:
    TDM& dm_;
    TFiscalECF& ecf_;
    TProcedimentosFiscais& fiscal_;
};

}  // namespace pos::gerenciador
