#pragma once
// Receivables without windows: the hand entry of one instalment
// (LancContasReceber, "M008"), the receipt screen's reads and single-row
// changes and the settlement of selected instalments (Recebimento). Every
// write runs in one transaction of its own; rights are asked here.
#include "backoffice/finance/mensagens.h"
#include "backoffice/finance/receber_regras.h"

#include <platform/db/database.h>
#include <platform/db/lookup.h>
#include <platform/db/memdataset.h>
#include <platform/db/query.h>
#include <platform/db/transaction.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace backoffice::finance {

struct ResultadoReceber {
    bool ok = false;
    std::string mensagem;  // the refusal or the failure shown
    std::string campo;     // the control the focus goes back to ("" none)
};

// ---- the hand entry ----

struct LancamentoReceber {
    int codigo = 0;  // COD_CTR; 0 while new
    int sequencia = 1;
    TDateTime emissao = 0, vencto = 0;
    int parcela = 1;
    int codCli = 0, codCla = 0, codCob = 0;
    std::string documento, obs;
    Currency valor, devolucao;
};

struct ClienteLancamento {
    std::string nome, convenio;
};

class LancContasReceber {
public:
    LancContasReceber(platform::db::Database& db, int codEmp, int codCaixa);
    // PARAMETROS.HABILITAR_DEVOLUCAO trimmed is "S".
    bool DevolucaoHabilitada();
    // NOME_CLI with its agreement's NOME_CON; nullopt when no such customer
    // (or its agreement row is missing); throws when the database refuses.
    std::optional<ClienteLancamento> Cliente(int codCli);
    // Σ VALOR_CTR of the customer's open instalments of every company.
    Currency TotalAberto(int codCli);
    // Right "I" (new, through SP_INSERT_CONTAS_RECEBER; the code comes back
    // in `l.codigo`) or "A" (update by code and sequence).
    ResultadoReceber Grava(LancamentoReceber& l, bool inserindo);
    // Right "E"; a received instalment is not deleted.
    ResultadoReceber Exclui(int codigo, int sequencia);
    // LANC_CONTABIL of the company is "S".
    bool LancamentoContabil();
    platform::db::Database& Banco() { return db_; }
    int Empresa() const { return codEmp_; }

private:
    platform::db::Database& db_;
    int codEmp_, codCaixa_;
};

// ---- the receipt screen ----

struct ParametrosRecebimento {
    int diasNegativacao = 0;
    int linhasFinal = 0;
    std::string tamanhoComprovante;
    bool habilitarDevolucao = false, perguntaPendente = false, manterData = false, imprimeRecibo = false;
    bool imprimePendentes = false;  // IMPRIMIR_PARCELAS_PENDENTES: the receipts list the open instalments
};

struct ClienteRecebimento {
    std::string nome, tipoCredito;
    Currency limite, limiteCheque;
    bool bloqueado = false;
};

struct FiltroAReceber {
    std::optional<int> codCli;          // customer mode (the receivables consult: none is every customer)
    std::optional<std::pair<TDateTime, TDateTime>> vencimento;  // the consult's due dates
    std::optional<std::string> documento;  // document mode (trimmed)
    std::optional<int> codEmp;          // none: "Todas as Empresas", the companies of codUsu
    int codUsu = 0;                     // Recebimento's lists put their own user here
    bool calculaJuros = true;
    TDateTime dataJuros = 0;
};

struct TotaisRecebidas {
    Currency bruto, acrescimo, desconto, devolucao, recebido;
};

struct TotaisCheques {
    Currency abertos, depositadosPri, depositadosSeg, pagos, devolvidosPri, devolvidosSeg;
    int quantidade = 0;
    Currency SaldoDevedor() const { return abertos + devolvidosPri + devolvidosSeg; }
    std::string Situacao() const;  // "2ª DEVOLUÇÃO", "1ª DEVOLUÇÃO", "EM ABERTO" or "OK"
};

struct FormaRecebimento {
    int codigo = 0;
    std::string item;  // "01-DINHEIRO"
    std::string tipo;  // FORMAS_PAGAMENTO.TIPO, trimmed
};

// A selected open row as the settlement writes it.
struct LinhaRecebimento {
    int codigo = 0, sequencia = 0, codEmp = 0, codCli = 0, caixaEmissao = 0, codCob = 0, codCla = 0, parcela = 0;
    int codBoleto = 0;  // 0: none
    std::optional<int> codVenda;
    std::string documento, obs;
    TDateTime emissao = 0, vencto = 0;
    ParcelaAberta valores;
};

// The pending instalment: none, made from the settlement's values (issued
// today and due in 30 days, or with the dates of the row it continues when
// MANTER_DATA_NOTINHA is "S"), or as the "Parcela Pendente" dialog gave it.
struct Pendente {
    enum class Tipo { Nenhuma, Automatica, Informada } tipo = Tipo::Automatica;
    Currency valor;
    TDateTime emissao = 0, vencto = 0;
};

struct PedidoBaixa {
    std::vector<LinhaRecebimento> linhas;
    Currency recebido, acrescimo, desconto;
    std::optional<Currency> liquidoMostrado;
    TDateTime data = 0;  // the receipt date
    int codForma = 0;
    Pendente pendente;
};

struct ResultadoBaixa {
    bool ok = false;
    std::string mensagem;
    std::string campo;
    bool abreCheque = false;     // the payment form is a cheque form
    int codPendente = 0, seqPendente = 0;  // the pending instalment written (0: none)
    std::vector<int> codigos;    // the codes of the settled rows
};

// The open list filled as its grid reads it, and its totals read apart over
// only the columns they need, both in one snapshot transaction of their own:
// the totals are those of exactly the rows listed. A listed row gets DIAS,
// ACRESCIMO and TOTAL as it is read; the totals run CalculaJuros and
// SomadorAReceber over one aggregate of the rows alike in what their interest
// depends on (due date, value, return, the company's rate and grace days),
// so they equal SomaAReceber of BuscaAReceber's rows. The database must outlive the list left partly read.
class LeituraAReceber {
public:
    // Defines `lista`'s fields (as BuscaAReceber) and fills it on demand; its
    // listeners are told once the first row is in. The totals' read opens at
    // the first Soma, in the same snapshot.
    // `mantidas`: the window's statements of the list, kept from one search to
    // the next (made at the first): run again in this read's snapshot when
    // their text is this read's, else set to it.
    // The companies' interest settings, the classifications' descriptions and
    // one customer's list's customer are read once per search (not joined on
    // each row), and a list read to
    // its end before the first Soma has its totals from its own rows (the
    // same rows, the same figures).
    struct Mantidas {
        std::shared_ptr<platform::db::Query> lista, empresas, classes, cliente, tipos;
    };
    LeituraAReceber(platform::db::Database& db, platform::db::MemDataSet& lista, const FiltroAReceber& f, Currency limite,
                    TDateTime hoje, Mantidas* mantidas = nullptr);
    ~LeituraAReceber();
    LeituraAReceber(const LeituraAReceber&) = delete;
    LeituraAReceber& operator=(const LeituraAReceber&) = delete;
    // Adds up to `linhas` more groups of rows alike to the totals; true once every row is in.
    bool Soma(std::size_t linhas);
    bool Pronta() const { return pronta_; }
    const TotaisAReceber& Totais() const { return totais_; }  // once Pronta

    struct Base;  // the snapshot both reads share

private:
    std::shared_ptr<Base> base_;
    std::unique_ptr<platform::db::Query> soma_;  // opened at the first Soma
    std::string where_;
    platform::db::Binds binds_;
    SomadorAReceber somador_;
    Currency limite_;
    TDateTime dataJuros_;
    TotaisAReceber totais_;
    bool pronta_ = false;
};

class Recebimento {
public:
    // `codUsu`: whose companies a list without a company ("Todas as Empresas") reads.
    Recebimento(platform::db::Database& db, int codEmp, int codCaixa, int codUsu = 0);
    int Usuario() const { return codUsu_; }

    ParametrosRecebimento Parametros();  // throws: "erro ao buscar os parâmetros"
    std::optional<ClienteRecebimento> Cliente(int codCli);  // throws when the database refuses

    // The open list into `lista` (its fields are made here), each row with
    // DIAS, ACRESCIMO and TOTAL, ordered by due date, code and sequence; read
    // in `tr` (committed and restarted first), as LeituraAReceber reads it.
    // Returns the rows for the totals.
    std::vector<ParcelaAberta> BuscaAReceber(platform::db::Transaction& tr, platform::db::MemDataSet& lista,
                                             const FiltroAReceber& f);
    // The received list on `q` (opened), since `desde`.
    void BuscaRecebidas(platform::db::Query& q, int codCli, TDateTime desde, std::optional<int> codEmp);
    static TotaisRecebidas SomaRecebidas(platform::db::DataSet& q);
    // The receivables consult's received list: paid between the dates, of one customer or all.
    void BuscaRecebidasPeriodo(platform::db::Query& q, TDateTime inicio, TDateTime fim, std::optional<int> codCli,
                               std::optional<int> codEmp);
    // The current row of the open list as the settlement takes it.
    static LinhaRecebimento LinhaDe(const platform::db::DataSet& lista);

    TotaisCheques TotaisDeCheques(int codCli, std::optional<int> codEmp);  // throws
    void BuscaCheques(platform::db::Query& q, int codCli, std::optional<int> codEmp, int opcao);

    // OBS_CTR of every sequence of the code; empty text stores null.
    ResultadoReceber GravaObservacao(int codCtr, const std::string& obs);

    // Boletos of the selected rows, for the company's issuer (PARAMETROS.COD_CEDENTE), in one
    // transaction: a row that has one (read again here) gets no second. Issued "EM" with no protest
    // date for an issuer without remittance (TIPO_REMESSA 2), else "RR" protested DIAS_PROTESTO
    // days after the due date. `gerados` counts the boletos made.
    ResultadoReceber GeraBoletos(const std::vector<LinhaRecebimento>& linhas, int* gerados = nullptr);
    // The boletos of the selected rows and their links, in one transaction; one in a remittance or
    // paid refuses the whole of it, naming it.
    ResultadoReceber ExcluiBoletos(const std::vector<LinhaRecebimento>& linhas);
    // The customer's boletos with their issuer and payer, on `q` (opened).
    void BuscaBoletos(platform::db::Query& q, int codCli, std::optional<int> codEmp);

    // RAZAO_EMP, and CID_EMP " - " EST_EMP, of the signed-in company (trimmed).
    std::pair<std::string, std::string> EmpresaDoRecibo();

    // The payment forms offered (USAR_CONTAS_RECEBER "S"); throws.
    std::vector<FormaRecebimento> Formas();

    // The plan the dialog shows and the question of the pending instalment
    // depends on, after the rights: without A025 the date is today, without
    // A026 the addition is the interest and the discount 0.
    PlanoBaixa Planeja(PedidoBaixa& p);
    // The settlement and its pending instalment in one transaction: a row
    // received meanwhile (by another station) refuses the whole of it,
    // naming the instalment.
    ResultadoBaixa Baixa(PedidoBaixa p);

private:
    platform::db::Database& db_;
    int codEmp_, codCaixa_, codUsu_;
};

// ---- the receivable launch lookup (TFrmConsLancReceber) ----

struct FiltroLancamentos {
    int escolha = -1;  // -1 none, 0 emission, 1 due date, 2 code, 3 customer, 4 document number
    TDateTime inicio = 0, fim = 0;
    std::string codigo, documento;
    int codCli = 0;
    bool cancelamento = false;   // received instalments only
    std::optional<int> codEmp;   // none: every company of codUsu
    int codUsu = 0;
};
// Opens `q` on the receivables the filter names, with NOME_CLI, NOME_COB and the
// classification's DESCRICAO; a refusal ("A data final não pode ser menor que a
// data inicial", "Digite o Código do Lançamento") opens nothing and comes back.
std::optional<std::string> BuscaLancamentos(platform::db::Query& q, const FiltroLancamentos& f);
// The current row as the hand entry shows it.
LancamentoReceber LancamentoDe(const platform::db::DataSet& q);

// ---- cancellation of a receipt, returns ----

// Reopens one settled instalment and deletes the later sequences of its code
// (the pending instalments its settlement left), in one transaction, with the
// right "A" under "M010". A later sequence that holds a payment of its own
// refuses it, naming that sequence (its receipt is cancelled first).
ResultadoReceber CancelaRecebimento(platform::db::Database& db, int codigo, int sequencia);

// The value of goods returned on one open instalment, replacing an earlier
// one; above the instalment's value it is refused.
ResultadoReceber GravaDevolucao(platform::db::Database& db, int codigo, int sequencia, Currency valorParcela,
                                Currency devolucao);

// ---- instalment and charge-type changes ----

struct AlteracaoParcela {
    int codigo = 0, sequencia = 0, parcela = 0;
    TDateTime emissao = 0, vencto = 0;
    Currency valor, valorOriginal;  // the new value and the one shown when the form opened
    bool fechamentoVenda = false;   // the sale closing's mode: the payment date below applies
    std::optional<TDateTime> pagto; // filled: paid on it with the new value; empty: open
};

// The instalment's dates and value and, when the value changed, the
// difference spread over the later instalments of its sale (read again here,
// so a change made meanwhile at another station is kept), all in one
// transaction; a later instalment already received refuses the whole change.
ResultadoReceber AlteraParcela(platform::db::Database& db, const AlteracaoParcela& a);

// COD_COB of every chosen instalment (code, sequence), in one transaction.
ResultadoReceber TrocaCobranca(platform::db::Database& db, const std::string& codCob,
                               const std::vector<std::pair<int, int>>& parcelas);

}  // namespace backoffice::finance
