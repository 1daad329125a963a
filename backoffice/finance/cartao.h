#pragma once
// Card receivables without windows (CONTAS_RECEBER_ADM_CARTAO): the split of
// a sale's card amount, the receipt's totals and spreading, the duplicate's
// instalment field and words, as plain functions; CartaoReceber over the
// database: the hand entry (SP_INSERT_CTR_ADM, "M023"), the card data of a
// sale, the receipt with its bank postings ("M024"), the lookups and the
// duplicates' numbering (SP_DUPLICATA_CARTAO). Rights are asked here; every
// write is one transaction.
#include "backoffice/finance/mensagens.h"
#include "backoffice/finance/pagina_duplicata.h"
#include "backoffice/finance/receber.h"

#include <common/matriz.h>
#include <platform/db/database.h>
#include <platform/sys/currency.h>
#include <platform/sys/datetime.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace backoffice::finance {

// ---- rules ----

struct ParcelaCartao {
    int numero = 0;
    Currency valor;
    TDateTime vencimento = 0;
};
// `valor` in `n` equal shares rounded to cents; a positive remainder goes to
// the first share, a negative one to the last (as the sale-type split), so
// the shares add up to the amount. Share k falls due on `data` + k × `dias`.
// No shares for n <= 0.
std::vector<ParcelaCartao> DivideCartao(Currency valor, int n, TDateTime data, int dias);

// VALOR − VALOR × TAXA / 100, the fee's part rounded to four decimals (ties even).
Currency ParteDaTaxa(Currency valor, Currency taxa);
Currency LiquidoCartao(Currency valor, Currency taxa);

struct LinhaCartao {
    int codigo = 0, bandeira = 0, parcela = 0, codCli = 0, caixa = 0, empresa = 0, venda = 0, duplicata = 0;
    TDateTime emissao = 0, vencimento = 0, pagamento = 0;  // pagamento 0: open
    Currency valor, taxa, liquido, acrescimo, desconto, valorPago;
    std::string documento, nomeBandeira, administradora, tipoCartao, nomeCli, tipoVenda;
};

struct TotaisCartao {
    Currency bruto, taxa, acrescimo, desconto, liquido;
};
// "Total Bruto", "Vl. Ref.Taxa" (each term rounded before adding),
// "Acréscimo", "Desconto", "Total Líquido" (gross minus the fees).
TotaisCartao SomaTotaisCartao(const std::vector<LinhaCartao>& linhas);

struct BaixaParcelaCartao {
    Currency acrescimo, desconto, recebido;  // four decimals
};
// The addition and discount of a receipt spread over the instalments in
// proportion to their net values. A gross of 0 spreads nothing (each
// instalment receives its net value).
std::vector<BaixaParcelaCartao> RateiaBaixaCartao(const std::vector<Currency>& liquidos, Currency bruto,
                                                 Currency acrescimo, Currency desconto);

// "CF 4521-2/3-C": the document, the instalment of n, "-C".
std::string ParcelaDuplicataCartao(const std::string& documento, int parcela, int n);

// ---- the database ----

struct BandeiraAchada {
    int codigo = 0, administradora = 0, dias = 0;
    std::string descricao, tipo;  // tipo: "C", "D", "A"
    double taxa = 0;               // by the brand terms rule
};

struct LancamentoCartao {
    int codigo = 0;  // 0 while new
    TDateTime emissao = 0, vencimento = 0;
    std::string documento;
    Currency valor, taxa;
    int bandeira = 0, codCli = 0, parcela = 0, venda = 0;  // venda 0: none
};

// What the card data form reads of its sale.
struct VendaCartao {
    int codigo = 0, codCli = 0;
    TDateTime data = 0;
};

struct BaixaCartao {
    TDateTime data = 0;
    Currency bruto, acrescimo, desconto;
    int codConta = 0;         // 0: no bank posting
    int codCentroCusto = 0;   // with an account
};

// The lookup's search: 0 "DATA EMISSÃO", 1 "DATA VENCIMENTO", 2 "CÓDIGO",
// 3 "BANDEIRA", 4 "CLIENTE".
struct FiltroConsCartao {
    int tipo = 0, codigo = 0, bandeira = 0, administradora = 0, codCli = 0;
    TDateTime inicio = 0, fim = 0;
    bool todasEmpresas = true;
};

// The duplicate's sale and its instalments with the customer's address.
struct VendaDuplicataCartao {
    int codigo = 0, codCli = 0, cupom = 0, notaFiscal = 0;
    TDateTime data = 0;
    Currency total;
    std::string nomeCli;
};
struct ParcelaDuplicataLinha {
    LinhaCartao linha;
    std::string endereco, bairro, cidade, cep, estado, cnpj, inscricao, fj;
};

// One duplicate on the 36 × 140 matrix page: `n` the sale's card
// instalments, `numero` the duplicate number it was given.
void MontaDuplicataCartao(common::TMatriz& m, const VendaDuplicataCartao& venda, const ParcelaDuplicataLinha& p,
                          int n, int numero);

class CartaoReceber {
public:
    // `codUsu`: whose companies a list of "Todas as Empresas" reads.
    CartaoReceber(platform::db::Database& db, int codEmp, int codCaixa, int codUsu = 0);
    int Usuario() const { return codUsu_; }

    // A brand by code with its terms; `soAtivas` refuses an inactive one.
    // nullopt when none; throws when the database refuses.
    std::optional<BandeiraAchada> Bandeira(int codigo, bool soAtivas);
    std::optional<std::string> NomeCliente(int codCli);
    std::optional<std::string> NomeAdministradora(int codigo);

    // The hand entry: "I" (SP_INSERT_CTR_ADM, the code back in l.codigo)
    // or "A" (an open instalment's brand, document, dates, value, fee and
    // customer; its instalment and sale stay).
    ResultadoReceber GravaLancamento(LancamentoCartao& l, bool inserindo);
    ResultadoReceber ExcluiLancamento(int codigo);  // "E"; open only

    // The card data of a sale: `n` instalments of an active brand in one
    // transaction ("M023" "I"): all are written or none.
    ResultadoReceber GravaParcelasDaVenda(const VendaCartao& venda, int codBandeira, Currency valor, int n);
    std::vector<LinhaCartao> ParcelasDaVenda(int codVen);
    ResultadoReceber ExcluiParcela(int codigo);  // "M023" "E"; open only
    // Dates and value of an open instalment, under the caller's access code ("A").
    ResultadoReceber AlteraParcela(int codigo, TDateTime emissao, TDateTime vencimento, Currency valor,
                                   const char* acesso);

    // The administrator's open (or received) instalments.
    std::vector<LinhaCartao> ParcelasDaAdministradora(int administradora, bool recebidas, bool todasEmpresas);
    // The receipt ("M024" "I"): the instalments, their postings and
    // cost-centre shares in one transaction; an instalment received
    // meanwhile at another station refuses the whole receipt.
    ResultadoReceber Baixa(const std::vector<LinhaCartao>& selecionadas, const BaixaCartao& b);

    std::vector<LinhaCartao> Consulta(const FiltroConsCartao& f);
    // The statement: tipo 0 "A Receber" (due in the period, open), 1
    // "Recebidas" (received in the period), 2 "Todas" (emitted in it).
    std::vector<LinhaCartao> Extrato(int administradora, int tipo, TDateTime inicio, TDateTime fim,
                                     bool todasEmpresas);

    std::optional<VendaDuplicataCartao> VendaDuplicata(int codVen);
    std::vector<ParcelaDuplicataLinha> ParcelasDuplicata(int codVen);
    ResultadoReceber GravaDocumento(int codigo, const std::string& documento);  // "Duplicata1" "A"
    // The instalment's duplicate number: the one it has, else a new one
    // through SP_DUPLICATA_CARTAO, committed ("Duplicata1" "I"). Throws
    // (ErroFinanceiro with the message shown) when none could be had.
    int NumeroDuplicata(int codigo);

    platform::db::Database& Banco() { return db_; }
    int Empresa() const { return codEmp_; }

private:
    std::vector<LinhaCartao> Lista(const std::string& filtro, const std::string& ordem,
                                   const std::vector<std::pair<std::string, platform::db::Value>>& binds);
    platform::db::Database& db_;
    int codEmp_, codCaixa_, codUsu_;
};

}  // namespace backoffice::finance
