#pragma once
// EmiteNFe, first half: the NF-e (model 55, layout 4.00) of one NOTA_FISCAL
// row filled into the data module's NF-e component from the invoice, its
// items, the company, the recipient, the carrier, the referenced keys and
// the instalments. The rules are plain functions, tested by themselves.
#include "nfeprogram/dm.h"

#include <fiscal/dfe/conversao.h>
#include <fiscal/nfe/regras_nota.h>

#include <platform/sys/currency.h>
#include <platform/sys/datetime.h>

#include <string>
#include <vector>

namespace nfeprogram {

using platform::sys::Currency;

struct PartilhaICMS {
    Currency AliqInterestadual, AliqInternaDestino, PercDestino, PercOrigem;
};

// The destination's share of the interstate difference by year: 40 up to
// 2016, 60 in 2017, 80 in 2018, 100 from 2019.
Currency PercDestinoDoAno(int ano);

// ICMS_INTER's interstate rate (origin to destination) and the destination's
// internal rate, 0 when missing, and the shares of `ano`.
PartilhaICMS CalculaPartilhaICMS(platform::db::Database& db, const std::string& ufOrigem,
                                 const std::string& ufDestino, int ano);

// cNF: the digits of series and number followed by their modulus-11 digit
// (series 1, number 123 gives 11231). Raises when it passes eight digits.
int CodigoNumericoNFe(int serie, int numero);

// cEAN/cEANTrib: a valid EAN-13 as it is; any other non-empty code with the
// EAN-13 digit of it (left-padded to 12) appended, then left-padded with
// zeros to 13 or cut to its first 13; "" for none.
std::string CEANDoProduto(const std::string& codigoBarra);

// The texts of infCpl joined with ";": a text holding ";" or a double quote
// goes in double quotes, its quotes doubled.
std::string JuntaTextos(const std::vector<std::string>& textos);

// %m of the texts: "R$ 1.234,56".
std::string Moeda(Currency v);

// The recipient's state registration and indicator, and indFinal after them:
// the rule the back office's NF-e keeps too.
using ::fiscal::nfe::InscricaoDestino;
using ::fiscal::nfe::InscricaoDoDestinatario;

// The payment of an invoice's instalment rows.
struct Cobranca {
    bool aPrazo = false;      // indPag 1
    bool fatura = false;      // a fat group, no dup
    std::size_t duplicatas = 0;  // dup groups: all rows, or the one due later
};
Cobranca CobrancaDasParcelas(const std::vector<platform::sys::TDateTime>& vencimentos, platform::sys::TDateTime hoje);

// The building half of EmiteNFe: the component set up for the current
// company, one new document filled from invoice `codNf`. Read errors of the
// CFOP list, company, recipient or carrier are reported through dm.Aviso and
// the document is built on; a number that does not convert raises, with
// nothing written to the database.
void MontaNFe(TDM& dm, int codNf);

}  // namespace nfeprogram
