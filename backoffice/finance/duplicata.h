#pragma once
// Duplicates and carnets of receivables without windows: a sale with its
// instalments and items, the document number of an instalment, the duplicate
// numbers (SP_DUPLICATA, drawn once and kept), the duplicate pages on the
// 36 x 140 matrix grid, and the carnet's record list. Nothing is printed
// unless every page's number was drawn (never "000000").
#include "backoffice/finance/mensagens.h"
#include "backoffice/finance/contas_corrente.h"
#include "backoffice/finance/pagina_duplicata.h"

#include <common/matriz.h>
#include <platform/db/database.h>
#include <platform/db/memdataset.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace backoffice::finance {

inline constexpr int kLinhasDuplicata = 36, kColunasDuplicata = 140, kCpiDuplicata = 17;

struct VendaDuplicata {
    int cod = 0, codCli = 0, codTpv = 0, cupom = 0;
    TDateTime data = 0;
    Currency total;
    std::string cliente, tipoVenda, notaFiscal;
};

// An instalment with its customer, as the grid, the duplicate and the carnet read it.
struct ParcelaDuplicata {
    int codCtr = 0, seq = 0, parcela = 0, codCli = 0, codVenda = 0;
    std::optional<int> duplicata;
    Currency valor, totalVenda;
    std::optional<Currency> vlrPago;
    TDateTime data = 0, vencto = 0;
    std::optional<TDateTime> dtPagto;
    std::string numDocumento, classificacao, fantasiaEmp;
    std::string nome, endereco, numero, bairro, cidade, cep, uf, cnpj, doc, ie, fj;
};

struct ItemCarne {
    int codPro = 0;
    std::string nome;
    double quant = 0;
    Currency valor, totalVenda;
};

// Line 13, column 45: "NF-000123-2/3" with an invoice, "C-004521-2/3" with a
// coupon above 0, else "".
std::string ReferenciaDuplicata(const std::string& notaFiscal, int cupom, int parcela, int numeroParcelas);

PaginaDuplicata PaginaDaParcela(const ParcelaDuplicata& p, const VendaDuplicata& v, int numeroParcelas, int numero);
// The pages on the 36 x 140 grid at 17 characters per inch, one page each.
common::TMatriz MontaDuplicatas(const std::vector<PaginaDuplicata>& paginas);

// The carnet's "PARCELAS" (VIA "1ª VIA", NUMERO_PARCELAS the rows) and
// "ITENSVENDA" record lists.
void MontaParcelasCarne(const std::vector<ParcelaDuplicata>& parcelas, platform::db::MemDataSet& m);
void MontaItensCarne(const std::vector<ItemCarne>& itens, platform::db::MemDataSet& m);

class DuplicataService {
public:
    explicit DuplicataService(platform::db::Database& db) : db_(db) {}

    // None when there is no such sale; a failing read throws kErroBuscarVenda.
    std::optional<VendaDuplicata> Venda(int codVenda);
    std::vector<ParcelaDuplicata> Parcelas(int codVenda);
    std::vector<ItemCarne> Itens(int codVenda);
    // Null when the text is empty, else trimmed; kErroNumDocumento on failure.
    void GravaNumDocumento(int codCtr, int seq, const std::string& texto);
    // The instalments' duplicate numbers, the stored ones kept and the others
    // drawn by SP_DUPLICATA, all in one transaction: any failure draws none
    // and throws kErroNumeroDuplicata.
    std::vector<int> Numera(const std::vector<std::pair<int, int>>& parcelas);
    // One receivable with its customer (the single page); none when absent;
    // a failing read throws kErroBuscarLancamento.
    std::optional<ParcelaDuplicata> Lancamento(int codCtr, int seq);

private:
    platform::db::Database& db_;
};

}  // namespace backoffice::finance
