#pragma once
// The point of sale's fiscal-printer facade: each wrapper runs one printer
// operation for the station's ModeloECF, skips it when there is no fiscal
// printer (99), shows the printer's refusal and answers an error flag
// (0 success). Callers write to the database only after success.
#include "pos/core/dm.h"

#include <devices/ecf/component/ecf.h>

#include <string>

namespace pos {

class TFiscalECF {
public:
    TFiscalECF(TDM& dm, devices::ecf::TOrviECF& ecf) : dm_(dm), ecf_(ecf) {}

    devices::ecf::TOrviECF& ECF() { return ecf_; }
    bool SemImpressora() const { return dm_.sessao.ModeloECF >= 99; }

    int LeituraXECF();
    int SuprimentoECF(platform::sys::Currency valor);
    int SangriaECF(platform::sys::Currency valor);
    int ReducaoZECF();
    int AbreCupomECF(const std::string& cidadeUf, const std::string& nome, const std::string& cnpj);
    int VendeItemECF(const std::string& codigo, const std::string& descricao, const std::string& aliquota,
                     double quantidade, double valorUnitario, double desconto, const std::string& unidade);
    int CancelaItemECF(int item);
    int SubtotalizaCupomECF(double descontoAcrescimo);
    int EfetuaFormaPagamentoECF(const std::string& indice, double valor);
    int FechaCupomFiscal(const std::string& observacao);
    int CancelaCupomECF();
    int RelatorioGerencialECF(const std::vector<std::string>& linhas, int indice);
    // The X reading of the day, the change fund as a supply (recorded in
    // SUPRIMENTOS_ECF) when above zero. False when the printer is not active
    // or the reading fails.
    bool AberturaDoDiaECF(platform::sys::Currency suprimento);
    // Records a supply done on the printer.
    void GravaSuprimentoECF(platform::sys::Currency valor);

    // Data of the printer; 0 / "" when there is none or it does not answer.
    int NumeroCupomECF();
    std::string DataMovimentoECF();          // "ddmmyy"
    platform::sys::TDateTime DataHoraECF();  // the station's clock when the printer answers nothing
    devices::ecf::TOrviECFEstado EstadoECF();

private:
    template <class F> int Executa(F&& f);
    TDM& dm_;
    devices::ecf::TOrviECF& ecf_;
};

}  // namespace pos
