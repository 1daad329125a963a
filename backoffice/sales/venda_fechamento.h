#pragma once
// The back-office sale closing without windows: the payment forms a
// customer may use, the coverage and card checks, the sale discount and its
// forms rule, and the recording: receivables from the final split, the
// sale's totals, its payment rows and the "TR" change row in one transaction.
#include "backoffice/sales/venda.h"

#include <platform/db/database.h>
#include <platform/db/query.h>

#include <string>
#include <vector>

namespace backoffice::sales {

struct FormaFechamento {
    int codigo = 0;
    std::string descricao;
    Currency valor;
    std::string tipo;              // trimmed: "DN", "CA", "CV", "TI", "PR", "CH", "BO"
    std::string concederDesconto;  // "S" grants the sale discount
    bool operator==(const FormaFechamento&) const = default;
};

// A form is offered to a customer of that credit type: cash, cards, "CV" and
// tickets always; "PR", "CH" and "BO" for the same credit type; "PC" both
// "PR" and "CH".
bool FormaOferecida(const std::string& tipoForma, const std::string& tipoCredito);
// Why the sale's default form is not offered to the customer (a term sale to a
// customer whose credit type does not allow it), "" when it is offered or none.
std::string MotivoFormaNaoOferecida(const std::vector<FormaFechamento>& todas, const std::string& tipoCredito,
                                    int formaPadrao);
// The list as loaded: the offered forms, the whole total on the default form.
std::vector<FormaFechamento> ListaDeFormas(const std::vector<FormaFechamento>& todas, const std::string& tipoCredito,
                                           int formaPadrao, Currency total);
// The positive amounts, walked in list order, reach the amount due and no
// later row has an amount.
bool CobreOValor(const std::vector<FormaFechamento>& formas, Currency devido);
Currency TotalDoTipo(const std::vector<FormaFechamento>& formas, const std::string& tipo);
Currency TotalPago(const std::vector<FormaFechamento>& formas);
// subtotal × percentage / 100 on two decimals.
Currency DescontoDaVenda(Currency subtotal, Currency percentual);
// With a form that grants the discount, the others leave the list and the
// default form takes the net total; false (the list untouched) when none grants.
bool SoFormasComDesconto(std::vector<FormaFechamento>& formas, int formaPadrao, Currency liquido);

// The messages of the checks, refused before anything is written.
inline constexpr const char* kVerifiqueFormas = "Verifique as formas de pagamento";
inline constexpr const char* kVerifiqueCartoes = "Verifique o total dos cartões";

struct DadosFechamento {
    int codVen = 0, codCli = 0, codTpv = 0;
    TDateTime data = 0;
    Currency subtotal, desconto, liquido, troco;
    std::vector<FormaFechamento> formas;
};

class FechamentoService {
public:
    FechamentoService(platform::db::Database& db, int codEmp, int codCaixa);

    std::vector<FormaFechamento> Formas();  // every form but "TR", by CODIGO
    std::string TipoCredito(int codCli);
    int FormaDoTipo(const std::string& tipo);  // the first form of the type, 0 when none
    bool LancaChequeCaixa();                   // PARAMETROS.LANCAR_CHEQUE_CAIXA = "S"

    // Records the closing ("M002" "I"): the sale's receivables rewritten from
    // its "PR" amount and the sale type's plan, DESCONTO_VEN, TOTAL_VEN,
    // DINHEIRO_VEN, TROCO_VEN, the payment rows above zero and the change row,
    // all in one transaction; recording again leaves one set. Refused
    // (nothing written) when the coverage or card check fails or when an
    // instalment of the sale was received meanwhile.
    void Grava(const DadosFechamento& d);

    // The sale's receivables for the grid, by COD_CTR, SEQUENCIA_CTR, PARCELA_CTR.
    void AbreParcelas(platform::db::Query& q, int codVen);
    // The receivables brought back to the "PR" amount: a surplus off the last
    // row, a shortfall onto the first (the second when the first is paid).
    void EquilibraParcelas(int codVen, Currency totalPrazo);
    // One receivable deleted and the rest balanced, in one transaction.
    void ExcluiParcela(int codCtr, int seq, int codVen, Currency totalPrazo);

private:
    platform::db::Database& db_;
    int codEmp_, codCaixa_;
};

}  // namespace backoffice::sales
