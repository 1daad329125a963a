#pragma once
// What the payment receipts print, without windows: the page receipt's
// variables (one instalment or several) and the NF-e program's matrix
// receipt on the page grid.
#include <common/matriz.h>
#include <platform/sys/currency.h>
#include <platform/sys/datetime.h>

#include <optional>
#include <string>
#include <vector>

namespace backoffice::finance {

// A row of the received list as the receipts read it.
struct ParcelaRecebida {
    int codigo = 0, sequencia = 0;
    platform::sys::TDateTime vencto = 0;
    platform::sys::Currency valor, acrescimoRecebido, pago;
};
// A row of the customer's open instalments.
struct ParcelaPendente {
    int codigo = 0, sequencia = 0;
    platform::sys::TDateTime vencto = 0;
    platform::sys::Currency valor, devolucao;
};

// "000042/1": the code left-padded to 6, "/", the sequence.
std::string NumeroParcela(int codigo, int sequencia);

struct ReciboPagina {
    std::string modelo;  // "recibo_contas.fr3" (one code) or "recibo_contas_mod2.fr3"
    std::string numero, valor, valorExtenso;
};
// One code: the current row; several: every row whose code is in the list,
// their numbers joined by "; " and their amounts summed. An empty code list
// takes the codes of every row. nullopt when no row is listed.
std::optional<ReciboPagina> MontaReciboPagina(const std::vector<ParcelaRecebida>& recebidas, std::vector<int> codigos,
                                              std::size_t atual);

struct ReciboMatriz {
    bool bobina = false;  // TAMANHO_COMPROVANTE "B": 55 columns at 17 cpi, else 80 at 10
    platform::sys::TDateTime data = 0;
    std::string cliente;  // the customer-name field
    std::vector<ParcelaRecebida> recebidas;
    std::vector<ParcelaPendente> pendentes;  // printed when IMPRIMIR_PARCELAS_PENDENTES is "S"
    int linhasFinal = 0;
};
common::TMatriz MontaReciboMatriz(const ReciboMatriz& r);

}  // namespace backoffice::finance
