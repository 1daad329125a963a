#pragma once
// The end of a service order without windows: the delivery with payment
// (the down payment and instalments as receivables tied by COD_OS_MMA, the
// status and history, all in one transaction, checked before anything is
// written), the export to a sale (one transaction) and the order settings.
#include "backoffice/sales/os_mma.h"
#include "backoffice/sales/registros.h"

#include <string>
#include <vector>

namespace backoffice::sales {

inline constexpr const char* kOSEntradaMaior = "Entrada não pode ser maior que o valor total!";
inline constexpr const char* kOSSemParcelas = "Informe o número de parcelas!";

struct PedidoFechamentoOS {
    Currency total, entrada;
    int parcelas = 0, dias = 0;
};

// The receivables of a closing, checked: a down payment above the amount
// (kOSEntradaMaior), a rest with no instalments (kOSSemParcelas) and
// negative values are refused. Paid in full: one paid row of the whole
// amount; else the paid down payment numbered 1 (when above zero) and the
// rest in instalments due every `dias` days, the cent left on the first.
std::vector<Parcela> ParcelasDoFechamentoOS(const PedidoFechamentoOS& p, TDateTime hoje);
// The change of the cash given ("R$ 0.00").
std::string ReaisOS(Currency v);

struct ConfigOS {
    std::string termoEntrada, termoSaida;
};

class FechamentoOSService {
public:
    FechamentoOSService(platform::db::Database& db, ContextoOS ctx);

    // Delivers an order in "PRONTO" ("A"): its receivables from the order's
    // SUB_TOTAL, "ENTREGUE PRONTO" with today's date and the history line,
    // one transaction. An order with receivables already, or without a
    // customer, is refused.
    void Fecha(int codOS, const PedidoFechamentoOS& p);
    // Exports an order in "PRONTO FINALIZAR" ("A") to a sale through
    // SP_INICIA_VENDA with every line, the order then "EXPORTADO", in one
    // transaction; 0 (nothing done) for any other status. A failure raises
    // ErroOS("Erro ao exportar venda\r" + cause) with nothing written.
    int ExportaParaVenda(int codOS);

    ConfigOS LeConfig();
    void GravaConfig(const ConfigOS& c);  // ("A"); the first row made when the table is empty

private:
    void Pede(const char* tipo);
    platform::db::Database& db_;
    ContextoOS ctx_;
};

}  // namespace backoffice::sales
