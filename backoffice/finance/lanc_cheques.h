#pragma once
// The cheques taken in a sale's payment, without windows: each one a CHEQUE
// of the sale's customer (customer and issuer) tied to the sale by
// COD_VENDA, listed by the sale and deleted while still in hand.
#include "backoffice/finance/mensagens.h"
#include "backoffice/finance/deposito.h"

#include <string>
#include <vector>

namespace backoffice::finance {

// What the sale closing hands over: the sale and its customer.
struct VendaDosCheques {
    int codVenda = 0, codCli = 0;
    std::string nomeCli;
};

struct ChequeDaVenda {
    int codBanco = 0;
    std::string agencia, conta, numero, emitente, obs;
    TDateTime emissao = 0, vencto = 0;
    Currency valor;
};

struct ChequeListadoVenda {
    int codigo = 0, codBanco = 0;
    std::string banco, agencia, conta, numero, emitente, cliente;
    TDateTime emissao = 0, vencto = 0;
    Currency valor;
};

class ChequesDaVendaService {
public:
    ChequesDaVendaService(platform::db::Database& db, int codEmp, int codUsu, VendaDosCheques venda)
        : db_(db), codEmp_(codEmp), codUsu_(codUsu), venda_(std::move(venda)) {}
    // The sale's cheques by code.
    std::vector<ChequeListadoVenda> Lista();
    std::optional<std::string> NomeBanco(int codBanco);
    // A new key (GNT_COD_CHEQUE above the highest); a missing bank, date or
    // amount, or a bank not registered, throws ErroFinanceiro(kErroGravaChequeVenda)
    // with nothing written. Returns the code.
    int Grava(const ChequeDaVenda& c);
    // Only a cheque of this sale still in hand; otherwise kErroExcluiChequeVenda.
    void Exclui(int codigo);
    const VendaDosCheques& Venda() const { return venda_; }

private:
    platform::db::Database& db_;
    int codEmp_, codUsu_;
    VendaDosCheques venda_;
};

}  // namespace backoffice::finance
