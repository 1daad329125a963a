#pragma once
// The duplicate's page as both duplicates print it (a sale's instalment and a
// card instalment): the one layout on the matrix page and the amount in words
// broken over its two lines.
#include <common/matriz.h>
#include <platform/sys/currency.h>
#include <platform/sys/datetime.h>

#include <cstddef>
#include <string>
#include <utility>

namespace backoffice::finance {

inline constexpr std::size_t kLarguraExtenso = 73;

// The amount in words on lines 26 and 27: whole on the first when it fits in
// `largura`, else cut after the last blank within the first `largura`
// (no blank there: cut at `largura`).
std::pair<std::string, std::string> QuebraExtenso(const std::string& texto, std::size_t largura = kLarguraExtenso);

// One duplicate page; `referencia` and `valorTopo` are what line 13 shows at
// columns 45 and 25 (the sale's reference and total, or the single
// receivable's document and value).
struct PaginaDuplicata {
    platform::sys::TDateTime emissao = 0, vencto = 0;
    platform::sys::Currency valorTopo, valor;
    std::string referencia;
    int numero = 0, codCli = 0;
    std::string nome, endereco, bairro, cidade, cep, uf, cnpj, ie, fj;
};

// The page written on the current page of `m`.
void ImprimeDuplicata(common::TMatriz& m, const PaginaDuplicata& p);

}  // namespace backoffice::finance
