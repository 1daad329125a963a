#pragma once
// The cheque lookups and report without windows: the register's lookup by
// six kinds with its totals per state (TFrmConsCheque), the cheques open,
// returned, paid or deposited in a period (TFrmConsCheques), and the report's
// query, title and template (TFrmRelCheque).
#include "backoffice/finance/mensagens.h"
#include "backoffice/finance/cheques.h"
#include "backoffice/finance/deposito.h"

#include <string>
#include <vector>

namespace backoffice::finance {

// The state of a listed cheque by the register's rule.
EstadoCheque EstadoDoChequeListado(const ChequeDeposito& c);

struct TotaisConsCheque {
    Currency aDepositar, depositados, devolvidos, pagos;
    Currency Total() const { return aDepositar + depositados + devolvidos + pagos; }
};
TotaisConsCheque TotalizaCheques(const std::vector<ChequeDeposito>& cheques);

// The lookup's kinds, in the order of its combo.
enum class BuscaCheque { Codigo, Cliente, Banco, Emissao, Vencimento, NumCheque };
struct FiltroConsCheque {
    BuscaCheque tipo = BuscaCheque::Codigo;
    std::string texto;  // code or cheque number as typed
    int codigo = 0;     // customer or bank
    TDateTime inicio = 0, fim = 0;
    bool todasEmpresas = false;
};

// The consult's and the report's kinds; Todos only in the report.
enum class SituacaoCheques { EmAberto, Devolvidos, Pagos, Depositados, Todos };
struct FiltroCheques {
    SituacaoCheques tipo = SituacaoCheques::EmAberto;
    TDateTime inicio = 0, fim = 0;
    bool todasEmpresas = false;
    int codCli = 0;  // 0: every customer; else the customer's or issuer's
};

// "Relatório de Cheques em Aberto no Período: 01/03/2026 à 31/03/2026", or
// for Todos "Relatório de Cheques do Cliente: " + "Todos" or the name trimmed.
std::string TituloRelCheque(const FiltroCheques& f, const std::string& nomeCliente);
// One line a cheque for EmAberto; the deposit and return dates on a second
// line for the others.
std::string ModeloRelCheque(SituacaoCheques tipo);

class ConsultaChequesService {
public:
    // `codUsu`: whose companies "Todas as Empresas" reads.
    ConsultaChequesService(platform::db::Database& db, int codEmp, int codUsu = 0)
        : db_(db), codEmp_(codEmp), codUsu_(codUsu) {}
    // A code that is no number, an empty customer or bank: nothing found.
    std::vector<ChequeDeposito> Busca(const FiltroConsCheque& f);
    // An inverted period throws ErroFinanceiro(kDataFinalMenor) (Todos has none).
    std::vector<ChequeDeposito> Lista(const FiltroCheques& f);

private:
    platform::db::Database& db_;
    int codEmp_, codUsu_;
};

}  // namespace backoffice::finance
