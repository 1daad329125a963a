#pragma once
// The customer lookup of the point of sale (its Tag says which customers it
// searches and where the choice goes), the price-table choice and the
// payment-means report, without their windows.
#include "pos/core/impressora.h"

#include <optional>
#include <string>
#include <vector>

namespace pos::checkout {

// The credit kinds the lookup searches for the opener's Tag; nothing for a
// Tag outside the contract (no search runs).
std::optional<std::vector<std::string>> TiposCreditoConsulta(int tag);

struct TClienteConsulta {
    int COD_CLI = 0;
    std::string NOME_CLI, CNPJ_CLI, ENDRES_CLI, BAIRES_CLI, NOME_CON, OBS_VENDA, TIPO_CREDITO_CLI, DOC_CLI;
    bool Bloqueado = false;
    Currency LIMITE_CLI, LIMITE_CHEQUE;
};

class TConsCli {
public:
    explicit TConsCli(ContextoJanelas& dm) : dm_(dm) {}
    int Tag = 0;
    // ComboCons: "Código", "Nome" or "CPF/CNPJ"; the text goes as a parameter.
    // False when no search ran ("Digite o CNPJ/CPF", or a Tag outside the contract).
    bool Pesquisa(const std::string& combo, const std::string& texto);
    std::vector<TClienteConsulta> Linhas;
    // A blocked customer cannot be chosen ("Cliente Bloqueado " + line break + "Verifique com a Gerência").
    bool PodeEscolher(const TClienteConsulta& c);

private:
    ContextoJanelas& dm_;
};

// A payment form of the price-table choice.
struct TFormaTabela {
    int CODIGO = 0, TABELA_PRECO = 0;
    std::string DESCRICAO, CALC_TABELA;
};
// Every form but "TR" and "TV", by code; false with the message shown on error.
bool FormasTabelaPreco(ContextoJanelas& dm, std::vector<TFormaTabela>& formas);
// Enter on a row: the sale's form and price table; true when the customer
// window must open (credit table).
bool EscolheTabelaPreco(ContextoJanelas& dm, const TFormaTabela& forma);

// The "Meios de Pagamento" report: the day totals of MEIOS_PAGAMENTOS_ECF
// printed by the fiscal printer. Nothing happens without one. False when it
// was not printed (the message shown).
bool ImprimeMeiosPagamento(ContextoJanelas& dm, TFiscalECF& ecf, platform::sys::TDateTime inicio, platform::sys::TDateTime fim);
// The totals themselves, per date, means and document type.
void TotaisMeiosPagamento(ContextoJanelas& dm, platform::sys::TDateTime inicio, platform::sys::TDateTime fim,
                          devices::ecf::TOrviECFFormasPagamento& lista);

}  // namespace pos::checkout
