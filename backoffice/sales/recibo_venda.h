#pragma once
// The prints of a back-office sale without windows: the 55- and 80-column
// non-fiscal receipts as matrix pages, the values the order and A4 templates
// receive, and the reads they need (company, customer, the print query of the
// items, the booklet's receivables).
#include "backoffice/sales/venda_fechamento.h"

#include <common/matriz.h>

#include <platform/db/database.h>
#include <platform/db/query.h>
#include <platform/db/transaction.h>

#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace backoffice::sales {

// Missing data stops a print with its message.
struct ErroReciboVenda : std::runtime_error {
    using std::runtime_error::runtime_error;
};
inline constexpr const char* kErroEmpresaRecibo = "Erro ao buscar dados da empresa";
inline constexpr const char* kErroClienteRecibo = "Erro ao buscar dados do cliente";
inline constexpr const char* kErroItensRecibo = "Erro ao buscar itens da venda";
inline constexpr const char* kSemParcelasRecibo = "Venda ainda não gerou parcelas!";

struct EmpresaRecibo {
    std::string razao, endereco, numero, cep, cidade, estado, telefone;
    std::string logo;  // CAMINHO_LOGOMARCA_DANFE of the company's settings
};

struct ClienteRecibo {
    std::string nome, endereco, numero, cep, cidade, estado;
};

struct ItemRecibo {
    Currency quant, valor, desconto;
    std::string descCupom, unidade;
    Currency Total() const { return TotalDoItem(quant, valor, desconto); }  // CALC_TOTAL
};

// What a receipt prints besides the reads: the sale entry's code, seller and
// observation, the closing's sale discount, change and payment list.
struct ReciboVenda {
    EmpresaRecibo empresa;
    ClienteRecibo cliente;
    std::vector<ItemRecibo> itens;
    int codVen = 0;
    TDateTime agora = 0;
    std::string vendedor, obs;
    Currency desconto, troco;
    std::vector<FormaFechamento> formas;
};

// Σ CALC_TOTAL: the items net of their own discounts.
Currency TotalGeralRecibo(const std::vector<ItemRecibo>& itens);
common::TMatriz ReciboVenda55(const ReciboVenda& r);
common::TMatriz ReciboVenda80(const ReciboVenda& r);
// The 80-column receipt's observation: characters 1-66, 67-146, 147-226 and
// 227-256 (as the printer shows them).
std::vector<std::string> PartesObservacao(const std::string& obs);

// The template variables with their masks: razao_emp ... obs, total_geral,
// desconto, valor_pagar (always total_geral − desconto) and troco, as the
// plain texts the templates print.
struct ValoresModelo {
    Currency desconto, troco;
};
std::vector<std::pair<std::string, std::string>> VariaveisModeloVenda(const EmpresaRecibo& e, const ClienteRecibo& c,
                                                                      Currency totalGeral, const std::string& obs,
                                                                      ValoresModelo v);

class ReciboVendaService {
public:
    ReciboVendaService(platform::db::Database& db, int codEmp);

    // Each raises ErroReciboVenda with its message when the row is missing.
    EmpresaRecibo Empresa();
    ClienteRecibo Cliente(int codCli);
    // The print query (items with product, its tax columns and the unit,
    // CALC_TOTAL) of the sale, open in `tr`; raises when it has no row.
    void AbreItens(platform::db::Query& q, int codVen);
    std::vector<ItemRecibo> Itens(int codVen);
    // The booklet: the sale's receivables with NOME_CLI and PAGO ("PAGO"
    // once paid), open in `q`'s
    // transaction; false (the query closed) when there is none.
    bool AbreParcelas(platform::db::Query& q, int codVen);

private:
    platform::db::Database& db_;
    int codEmp_;
};

}  // namespace backoffice::sales
