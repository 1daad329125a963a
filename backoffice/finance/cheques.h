#pragma once
// The cheques received, without windows: the state a cheque's dates give it,
// the register's save (a new key through GravaComProximoCodigo), its update
// and its delete, which a cheque already deposited, returned or passed on
// refuses. Rights under "M003".
#include "backoffice/finance/mensagens.h"
#include <platform/db/database.h>
#include <platform/sys/currency.h>
#include <platform/sys/datetime.h>

#include <optional>
#include <string>

namespace backoffice::finance {

struct Cheque {
    int codigo = 0;  // COD_CHE; 0 while new
    int codCli = 0, codEmitente = 0, codBanco = 0;
    std::string agencia, conta, numero, obs, destino;
    platform::sys::TDateTime emissao = 0, vencto = 0;
    platform::sys::Currency valor;
    std::optional<int> codConta;
    std::optional<platform::sys::TDateTime> priDep, priDev, segDep, segDev, pagtoDev;
};

// The state from the dates, in the order of tests every list totals by.
enum class EstadoCheque { Aberto, Depositado, Devolvido, Pago };
EstadoCheque EstadoDoCheque(const Cheque& c);

struct ResultadoCheque {
    bool ok = false;
    std::string mensagem;
};

class Cheques {
public:
    Cheques(platform::db::Database& db, int codEmp, int codCaixa, int codUsu);
    // The customer or issuer: name and credit type (trimmed); nullopt when none. Throws on a database error.
    std::optional<std::pair<std::string, std::string>> Cliente(int codCli);
    // "I" (a new key, shown in c.codigo) or "A"; "Erro ao Gravar o Cheque" on any failure.
    ResultadoCheque Grava(Cheque& c, bool inserindo);
    // "E"; refused for a cheque with any deposit, return, payment or transfer recorded.
    ResultadoCheque Exclui(int codigo);
    std::optional<Cheque> Le(int codigo);

private:
    platform::db::Database& db_;
    int codEmp_, codCaixa_, codUsu_;
};

}  // namespace backoffice::finance
