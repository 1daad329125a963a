#pragma once
// What the receivables windows open of other areas, set by the program.
#include "backoffice/finance/janelas.h"
#include "backoffice/finance/receber.h"

#include <boleto/boleto.h>
#include <common/campo_codigo.h>
#include <common/saida_matricial_form.h>
#include <platform/ui/form.h>

#include <functional>
#include <optional>
#include <string>

namespace backoffice::finance {

struct GanchosReceber {
    // F2 / the button on the customer code: the customer lookup in the mode
    // of the opener (Tag 7 on the receipt screen, 4 on the hand entry); it
    // hands the row back through "FrmConsCli". Empty: no lookup.
    std::function<ui::Form*()> consultaCliente;
    std::function<void(int codCli)> fichaCliente;    // "&Ficha": the customer register showing one customer
    std::function<void()> novoCliente;               // F3 on the hand entry's customer code
    std::function<void()> lancaCheque;               // the cheque entry for a new cheque
    // "&Alterar Situação Cliente": the release prompt, the question and the change under the customer
    // register's right; the new BLOQUEADO_CLI, or nullopt when nothing changed.
    std::function<std::optional<std::string>(int codCli)> alteraSituacao;
    // "Imprimir Boletos": loads the issuer into the program's boleto component (false: its message
    // was shown), lets `preenche` add the titles ("" or the refusal) and prints them.
    std::function<void(int cedente, const std::function<std::string(boleto::TOrviBoleto&)>& preenche)> imprimeBoletos;
    // After a hand entry saved while the company keeps accounting entries (LANC_CONTABIL "S"):
    // the entry screen of that receivable, modal. Empty: nothing follows the save.
    std::function<void(int codCtr, int sequencia, TDateTime emissao, Currency total)> lancamentoContabil;
};
GanchosReceber& Ganchos();

// A customer code with its name from the customer table; F2 the program's
// customer lookup, which hands back under `tag`.
common::DefinicaoCampoCodigo DefinicaoClienteReceber(platform::db::Database& db, int tag);

// The matrix printouts' way out (preview or port) lives below the programs.
using common::SaidaMatriz;

}  // namespace backoffice::finance
