#pragma once
// Steps through the back office's sale, receivables, bank-return and tax-file
// windows that several shop-day flows take the same way.

#include "scenario/harness.h"

#include <platform/sys/datetime.h>

#include <cstddef>
#include <initializer_list>
#include <string>
#include <utility>

namespace scenario {

// From the main window, the sale entry (Controle de Estoque › Vendas) in front.
void AbreVendaDaRetaguarda(Program& ret);
// In the sale entry, its customer typed: the sale type `tipo` (its name shown
// matching `nomeTipo`) and the demo's seller 1, the header saved, `quantidade`
// of the water (2704) posted; the net total shown matches `total`.
void ItemDaVendaDaRetaguarda(Program& ret, const std::string& tipo, const std::string& nomeTipo,
                             const std::string& quantidade, const std::string& total);
// The sale's closing (F12, its subtotal matching `subtotal` when given) confirmed
// with OK: "Venda atualizada com sucesso." answered, the boxes' texts.
std::string FechaVendaDaRetaguarda(Program& ret, const std::string& subtotal = {});
// The sale's closing and then its entry left (Esc, "Sair").
void SaiDaVendaDaRetaguarda(Program& ret);
// A sale to the consumer (customer 1, sale type 1 "A VISTA") of `quantidade`
// waters, its net total `total` (a regex), closed in cash and left.
std::string VendaAVistaNaRetaguarda(Program& ret, const std::string& quantidade, const std::string& total);

// From the main window, the receivables posting (Financeiro › Contas a Receber ›
// Lançamento) with the demo's customer 3, classification 2 and collection type 1
// typed (their names shown matching `classificacao` and `cobranca`), then the
// document, amount and due date; F6 saves it: the boxes it left, the code shown.
std::string LancaContaAReceber(Program& ret, const std::string& documento, const std::string& valor,
                               const std::string& vencimento, const std::string& classificacao = R"(\S)",
                               const std::string& cobranca = R"(\S)");
// The receivables posting left ("Sair").
void SaiDoLancamentoAReceber(Program& ret);

// From the main window, the bank posting form (Financeiro › Contas Corrente):
// its date when given, the demo's account 1, document type 1 (a deposit), the
// value and the history typed; F6 saves it with no box and shows its code.
void LancaNaContaCorrente(Program& ret, const std::string& valor, const std::string& historico,
                          const std::string& data = {});

// The fields put over the line `l` at their columns (counted from 1).
std::string Poe(std::string l, std::initializer_list<std::pair<std::size_t, std::string>> campos);
// A line of a bank's 400-column return file: the fields at their columns, blanks between, CR LF.
std::string Linha400(std::initializer_list<std::pair<std::size_t, std::string>> campos);

// From the main window, the remittance manager (Financeiro › Boletos).
void AbreGerenciadorDeRemessas(Program& ret);
// In the remittance manager, the return import with the file `arquivo` chosen by
// its name in the returns folder's list (whatever else lies there) and opened.
void AbreRetorno(Program& ret, const std::string& arquivo);
// The return import closed (Esc).
void FechaRetorno(Program& ret);

// From the main window, the Sintegra form (Utilitários › Gera Sintegra) with
// the boxes of records 60, 61, 70 and 74 clicked.
void AbreSintegraComOsRegistros(Program& ret);
// In a tax file's window (fields Data_INI and Data_Fim), the period typed and its run started.
void GeraNoPeriodo(Program& ret, platform::sys::TDateTime ini, platform::sys::TDateTime fim);
// From the main window, the EFD ICMS/IPI window (Arquivos Digitais) and its run
// for the period started; the window stays in front.
void GeraSpedFiscal(Program& ret, platform::sys::TDateTime ini, platform::sys::TDateTime fim);

}  // namespace scenario
