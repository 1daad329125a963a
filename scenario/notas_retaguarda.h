#pragma once
// Steps of the back office's invoices and purchases and of the NF-e program,
// shared by the flows that issue, cancel and declare notes.

#include "scenario/harness.h"

#include <memory>
#include <string>
#include <vector>

namespace scenario {

// MVNFe signed in on the demo company, past its manager, in a new invoice.
void AteANotaNoMVNFe(Program& nfe);

// The bar code of the demo's product 2701 (the notes' product), "" when absent.
std::string BarrasDaNota(const Station& st);
// The digits of the demo company's CNPJ, "" when absent.
std::string CnpjDaDemo(const Station& st);

// The authorised NF-e folder of the company (CNPJ digits) for this year.
std::string PastaAutorizadas(const Station& st, const std::string& cnpj);

// Closes the windows named (each by Esc) as they come up in front, in any order, for a while.
void FechaJanelas(Program& p, const std::vector<std::string>& classes, int ms = 8000);

// "Gerar Sintegra" ticked in the settings (the demo leaves it off): finished notes
// and purchases then write their book records.
void LigaGerarSintegra(Program& ret);

// From the main window, the purchase entry (Controle de Estoque › Entradas) with
// its header typed: entry type, supplier (its name looked up), model 55, the
// number, series 1 and both totals; the boxes the typing left.
std::string DigitaCabecalhoDaCompra(Program& ret, const std::string& tipo, const std::string& fornecedor,
                                    const std::string& numero, const std::string& total);
// The purchase's header saved, with no error among `antes` and the boxes the save left.
void GravaCabecalhoDaCompra(Program& ret, const std::string& antes = {});
// In the purchase's item, its product typed: group 1, CST 000, the quantity and
// the unit value typed; the boxes the typing left.
std::string DigitaItemDaCompra(Program& ret, const std::string& quantidade, const std::string& valor);
// The purchase's item saved with no error.
void GravaItemDaCompra(Program& ret);

// A purchase of ten units of product 2701 at 19,50 from supplier 1 (model 55,
// series 1, the number given) entered and finished; its book record and payables closed.
void LancaCompra(Program& ret, const std::string& numero);

// From the back office's main window, the issue window (Controle de Estoque ›
// Nota Fiscal › Emissão) with customer, sale type and carrier 1 typed, each name
// looked up on leaving its field, and the header saved.
void CabecalhoDaNota(Program& ret, const std::string& cliente, const std::string& tipoVenda);
// In the issue window, `quantidade` of the product of that code posted as an item (with
// `ipi` typed into its "IPI(%)" when given).
void ItemDaNota(Program& ret, const std::string& produto, const std::string& quantidade, const std::string& ipi = {});
// The note finished and "Enviar NF-e" clicked, its question answered.
void FinalizaEEnvia(Program& ret);

// An invoice typed in the back office's issue window and finished: customer,
// sale type, carrier and three of the product; with `livro` its exits-book
// record shown is closed; with `fatura` the sale type's instalments are made;
// `desconto` and `outras`, when given, typed on the "Totais" page before the finishing;
// `ipi` the item's IPI rate.
void DigitaNota(Program& ret, const std::string& cliente, const std::string& tipoVenda, const std::string& barras,
                bool livro = false, bool fatura = true, const std::string& desconto = {},
                const std::string& outras = {}, const std::string& ipi = {});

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
