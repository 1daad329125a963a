#pragma once
// Customer credit at checkout: instalment plans, late interest, the
// customer situation and the cheque balance.
#include <platform/sys/currency.h>

#include <string>
#include <vector>

namespace pos::checkout {

using platform::sys::Currency;

// The plan of a sale type (TIPO_VENDA).
struct TPlanoVenda {
    int QTDPARCELAS_TPV = 0, DIASPRIPARC_TPV = 0, DIASENTREPARC_TPV = 0;
    std::string POSSUI_ENTRADA;  // "S" when the plan has an entry
    Currency PERC_ENTRADA;
};

// One CONTAS_RECEBER row to write; the due date is today + Dias.
struct TParcelaGerada {
    int PARCELA_CTR = 0;
    int Dias = 0;
    Currency VALOR_CTR;
    bool Entrada = false;  // paid at once
    bool operator==(const TParcelaGerada&) const = default;
};

// The instalments of `valor`. `comEntrada` is the checkout's use (an entry
// may be taken); the rows add up to `valor` exactly.
std::vector<TParcelaGerada> GeraParcelas(const TPlanoVenda& plano, Currency valor, bool comEntrada);

// What an open receivable counts in the debt: simple daily interest from the
// due date once the grace days are over.
Currency ValorComJuros(Currency valor, int diasAtraso, int diasCarencia, Currency jurosMensal);

struct TReceberAberto {
    Currency VALOR_BRUTO;
    int DIAS_ATRASO = 0, DIAS_CARENCIA = 0;
    Currency TAXA_JUROS;
};

struct TSituacao {
    std::string LSit;  // "OK", "PENDENTE", "ATRASADO", "NEGATIVADO", "BLOQUEADO"
    bool Vermelho = false;
    Currency Divida, Saldo;
    int DiasAtraso = 0;
};

// The credit situation of a customer (TFrmSitCli).
TSituacao SituacaoCliente(bool bloqueado, Currency limite, const std::vector<TReceberAberto>& abertos,
                          int diasNegativacao);

// Cheque balance: limit less the cheques owed and the returned ones.
inline Currency SaldoCheques(Currency limite, Currency emAberto, Currency devolvidos) {
    return limite - emAberto - devolvidos;
}

// The label of a customer credit kind.
std::string DescricaoTipoCredito(const std::string& tipo);

}  // namespace pos::checkout
