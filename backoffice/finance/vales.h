#pragma once
// Staff vouchers without windows: the register's table (VALES_FUNCIONARIO,
// "M031"), the lookup by employee and state, the settlement of several open
// vouchers in one transaction ("I" of "M038"), its cancellation ("I" of
// "M039") and the voucher receipt's variables (Report/vale.rpt).
#include "backoffice/finance/mensagens.h"
#include "backoffice/finance/contas_corrente.h"

#include <common/table_register.h>

#include <platform/db/database.h>
#include <platform/report/model.h>

#include <optional>
#include <string>
#include <vector>

namespace backoffice::finance {

// The register: code from the next free one, employee, date, amount, who authorised it.
common::DefinicaoCadastro Vales();

struct ValeFuncionario {
    int codigo = 0, codFun = 0;
    TDateTime data = 0;
    std::optional<TDateTime> pagamento;
    Currency valor;
    std::string funcionario, autorizado;
};

// The lookup's states: 0 "Em Abertos", 1 "Pagos", 2 "Todos".
struct FiltroVales {
    int codFun = 0;  // 0: every employee
    int estado = 2;
};

class ValesService {
public:
    explicit ValesService(platform::db::Database& db) : db_(db) {}
    std::optional<std::string> NomeFuncionario(int codFun);
    // By date ("C" of M031).
    std::vector<ValeFuncionario> Lista(const FiltroVales& f);
    // Every selected voucher settled today, or none: a voucher another
    // station settled meanwhile refuses the whole settlement
    // ("Erro ao baixar os vales"; "I" of M038 first).
    void Baixa(const std::vector<int>& codigos, TDateTime data);
    // A settled voucher ("C" of M039); nullopt when it is open or missing.
    std::optional<ValeFuncionario> BuscaPago(int codigo);
    // Open again ("I" of M039); refused when it is no longer settled.
    void CancelaBaixa(int codigo);

private:
    platform::db::Database& db_;
};

// The receipt's six variables.
struct ReciboVale {
    std::string empresa, valor, funcionario, local, dataExtenso, valorExtenso;
};
ReciboVale MontaReciboVale(platform::db::Database& db, int codEmp, Currency valor, const std::string& funcionario,
                           TDateTime agora);
// Report/vale.rpt with them; missing: "Arquivo vale.rpt não encontrado".
platform::report::Report PreparaReciboVale(const ReciboVale& r);

}  // namespace backoffice::finance
