#pragma once
// Steps of the back office's invoices and purchases and of the NF-e program,
// shared by the flows that issue, cancel and declare notes.

#include "scenario/harness.h"

#include <memory>
#include <string>
#include <vector>

namespace scenario {

// The demo's ADM signed in, up to the company choice.
void AteAEmpresa(Program& p);

// MVNFe signed in on the demo company, past its manager, in a new invoice.
void AteANotaNoMVNFe(Program& nfe);

// The authorised NF-e folder of the company (CNPJ digits) for this year.
std::string PastaAutorizadas(const Station& st, const std::string& cnpj);

// Closes the windows named (each by Esc) as they come up in front, in any order, for a while.
void FechaJanelas(Program& p, const std::vector<std::string>& classes, int ms = 8000);

// "Gerar Sintegra" ticked in the settings (the demo leaves it off): finished notes
// and purchases then write their book records.
void LigaGerarSintegra(Program& ret);

// A purchase of ten units of product 2701 at 19,50 from supplier 1 (model 55,
// series 1, the number given) entered and finished; its book record and payables closed.
void LancaCompra(Program& ret, const std::string& numero);

// An invoice typed in the back office's issue window and finished: customer,
// sale type, carrier and three of the product; with `livro` its exits-book
// record shown is closed; with `fatura` the sale type's instalments are made;
// `desconto` and `outras`, when given, typed on the "Totais" page before the finishing.
void DigitaNota(Program& ret, const std::string& cliente, const std::string& tipoVenda, const std::string& barras,
                bool livro = false, bool fatura = true, const std::string& desconto = {},
                const std::string& outras = {});

// "Enviar NF-e" answered "Sim"; the authorised file new against `antes` once it
// is there, and the seconds from the answer to it.
std::string EnviaEEsperaAutorizada(Program& ret, const std::string& pasta, const std::vector<std::string>& antes,
                                   double& segundos);

// In MVNFe's manager: the selected row's cancellation asked, confirmed and justified.
void PedeCancelamentoNoMVNFe(Program& nfe);

// MVNFe signed in on the demo company, the note of the key cancelled at the tax
// service from its manager ("NFe cancelada" with 135 said); the program ended.
void CancelaNoMVNFe(Station& st, std::unique_ptr<Program>& nfe, const std::string& chave);

}  // namespace scenario
