#pragma once
// The finance registers without windows: charge types, receivable and
// payable classifications, document types, banks, card administrators and
// their brands, cost centres and payment forms, their lookups, and the rules
// the forms and the sale closing share (brand terms, cost-centre codes,
// the default chart and its seeding, the one cash and change form).
#include "backoffice/finance/mensagens.h"
#include <common/cadastro_tipo_venda.h>
#include <common/table_register.h>

#include <platform/db/database.h>
#include <platform/db/query.h>

#include <optional>
#include <string>
#include <vector>

namespace backoffice::finance {

common::DefinicaoCadastro TipoCobranca();
using common::vendas::ClassifContasReceber;
common::DefinicaoCadastro TipoDocumento();
common::DefinicaoCadastro ClassifContasPagar();
common::DefinicaoCadastro Banco();
common::DefinicaoCadastro AdministradoraCartao();
common::DefinicaoCadastro CentroCusto();
common::DefinicaoCadastro FormaPagamento();

common::DefinicaoConsulta ConsTipoCobranca();
using common::vendas::ConsClassifContasReceber;
common::DefinicaoConsulta ConsTipoDoc();
common::DefinicaoConsulta ConsClassifContasPagar();
common::DefinicaoConsulta ConsBanco();
common::DefinicaoConsulta ConsAdmCartaoCredito();
common::DefinicaoConsulta ConsBandeiraCartao();
common::DefinicaoConsulta ConsFormasPagamento();

// ---- banks ----

// The thirteen boleto positions; an empty one is stored as 0.
const std::vector<std::string>& PosicoesBoleto();
void ZeraPosicoesVazias(common::Valores& v);

// ---- card brands ----

struct Termos {
    double taxa = 0;
    int dias = 0;
};
// "C" takes the credit fee and days; any other kind ("D", "A") the debit ones.
Termos TermosBandeira(const std::string& tipo, double taxaCredito, int diasCredito, double taxaDebito,
                      int diasDebito);
// The kind as the register and the card-receivable lookup show it ("AMBOS"
// for "A") and as the brand lookup shows it ("CRÉDITO/DÉBITO").
std::string TextoTipoCartao(const std::string& tipo);
std::string TextoTipoCartaoConsulta(const std::string& tipo);

struct Bandeira {
    int codigo = 0;  // 0: a new brand
    int administradora = 0;
    std::string descricao;
    bool ativo = true;
    std::string tipo = "C";
    double taxaCredito = 0, taxaDebito = 0;
    std::string diasCredito, diasDebito;  // as typed; empty is 0
    std::string codigoTef;
};
struct ResultadoBandeira {
    bool ok = false;
    int codigo = 0;
    std::string mensagem;
};
// A new brand takes the highest code of the whole table + 1 (retried above
// a clash); the kind's other fee and days are stored as 0. One commit or a
// rollback with "Erro ao Gravar a Bandeira".
ResultadoBandeira GravaBandeira(platform::db::Database& db, Bandeira b);
// Refused ("Registro em uso: não pode ser excluído.") while card
// receivables name the brand; "Erro ao excluir a bandeira" on a failure.
ResultadoBandeira ExcluiBandeira(platform::db::Database& db, int codigo);
std::vector<Bandeira> BandeirasDe(platform::db::Database& db, int administradora);

// ---- cost centres ----

bool ContaValida(const std::string& digitos);

struct LinhaCentroCusto {
    std::string conta, descricao;
    char receitaDespesa;
    int debCred;
    char operacional;
};
// The default chart: 111 rows, all analytic.
const std::vector<LinhaCentroCusto>& PlanoPadrao();
// Adds the rows of the default chart whose CONTA is missing, in one
// transaction, with codes above the table's highest; no DDL. Another
// station seeding at the same moment makes one of the two retry after the
// other's commit and find nothing missing. Returns the rows added.
int SemeiaCentrosCusto(platform::db::Database& db);

// ---- payment forms ----

// The type list of the register, in order: caption and TIPO.
const std::vector<std::pair<std::string, std::string>>& TiposFormaPagamento();
// The payment-form register: the empty description, a second cash ("DN")
// or change ("TR") form, a form without a type; the price table -1 when
// none was chosen. The shown code travels in the values under CODIGO.
class RegistroFormaPagamento : public common::RegistroCadastro {
public:
    explicit RegistroFormaPagamento(platform::db::Database& db);
    common::Resultado Verifica(const common::Valores& v) const override;
    // The code of the first row of the type; 0 when none (or the read fails).
    int FormaCadastrada(const std::string& tipo) const;
};
void AjustaFormaPagamento(common::Valores& v);

}  // namespace backoffice::finance

namespace backoffice::finance {
// The brand list of an administrator, with the kind's text (TIPO).
void AbreBandeiras(platform::db::Query& q, int administradora);
}  // namespace backoffice::finance

namespace backoffice::finance {
// A cost centre by its chart code (digits, bound as a parameter) or by its
// internal code; nullopt when none.
struct CentroCustoAchado {
    int codigo = 0;
    std::string conta, descricao, tipo;
};
std::optional<CentroCustoAchado> CentroCustoPorConta(platform::db::Database& db, const std::string& conta);
std::optional<CentroCustoAchado> CentroCustoPorCodigo(platform::db::Database& db, int codigo);

// The six account groups of a payment form: account column, cost-centre
// column ("" for the payables posting), the account lookup's and the
// cost-centre lookup's Tags (0 none).
struct GrupoConta {
    const char* secao;
    const char* grupo;
    const char* conta;
    const char* centro;
    int tagConta, tagCentro;
};
const std::vector<GrupoConta>& GruposContaForma();
}  // namespace backoffice::finance

namespace backoffice::finance {
// The cost-centre lookup: kinds 0 "CÓDIGO", 1 "NÚMERO DA CONTA", 2 "NOME
// DA CONTA"; an empty text lists all by code or by number. Tags 8, 12 and
// 13 list only the level-3 centres. Every Tag but 0 refuses a synthetic
// centre with "Conta Sintética" and the lookup stays open.
common::DefinicaoConsulta ConsCentroCusto();
bool SoNivel3(int tag);
void PesquisaCentroCusto(platform::db::Query& q, int tipo, const std::string& texto, bool soNivel3);
std::optional<common::Recusa> RegraCentroCusto(int tag, const common::Escolha& e);
}  // namespace backoffice::finance
