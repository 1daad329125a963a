#pragma once
// The budget DAV without its window: the header through SP_INSERT_ORCAMENTO
// (nulls draw its code and DAV number), its items, the closing with the
// total, and the 48-column print as a management report.
#include "pos/core/contexto_janelas.h"
#include "pos/core/impressora.h"
#include "pos/paf/leitura.h"

#include <platform/db/lookup.h>
#include <platform/db/query.h>
#include <platform/util/text.h>

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace pos::paf {

struct TCabecalhoDAV {
    std::string Sequencia, Vendedor, Cliente, CnpjCliente, Forma;
};
struct TItemDAV {
    int Ordem = 0;
    std::string Descricao;
    Currency Quantidade, Valor, Desconto;
    bool Cancelado = false;
    int CodPro = 0;  // the product, for a line loaded back to be changed
    // The line's value: quantity x unit price (to four decimals) less the discount.
    Currency Total() const { return (Quantidade * Valor).RoundHalfEven(4) - Desconto; }
};
// A budget's line as its window lists it: the product's name and sale unit too.
struct TItemOrcamento : TItemDAV {
    std::string Nome, Unidade;
    bool Promocao = false;
};

// The DAV number shown: left-padded with "0" to 10 (a longer one whole).
std::string NumeroDAVOrcamento(std::int64_t sequencia);
// The item lines of a 48-column DAV, then 48 "-", the "TOTAL: " line and " ".
std::vector<std::string> LinhasItensDAV(const std::vector<TItemDAV>& itens);
// The foot of every DAV print, from " " to "----É VEDADA A AUTENTICAÇÃO DESTE DOCUMENTO----".
std::vector<std::string> RodapeDAV();
// The budget's lines on a 48-column printer, from the title to
// "----É VEDADA A AUTENTICAÇÃO DESTE DOCUMENTO----".
std::vector<std::string> LinhasOrcamentoECF(const TCabecalhoDAV& c, const std::vector<TItemDAV>& itens);

// What the DAV services share (budget, service order, pre-sale), each in
// the caller's unit of work.
// The printer's number of what it just opened; 0 when it gave none.
int COOAberto(TFiscalECF& ecf);
// The DAV's management report under the index of `relatorio` ("ORCAMENTO",
// "OS"): opened, its lines, closed; its COO.
int ImprimeRelatorioDAV(ContextoJanelas& dm, TFiscalECF& ecf, const char* relatorio, const std::vector<std::string>& linhas);
// :COO bound, null when 0.
void LigaCOO(platform::db::Query& q, int coo);
// The closing of the DAV `codigo` of `tabela` (a name of ours): TOTAL, COO
// (null when 0) and the register.
void GravaFechamentoDAV(ContextoJanelas& dm, platform::db::Query& q, const std::string& tabela, Currency total, int coo,
                        int codigo);
// A new open budget of this company and register through SP_INSERT_ORCAMENTO
// (nulls draw its code and DAV number), in q's transaction; its code and number.
std::pair<int, std::int64_t> InsereOrcamento(ContextoJanelas& dm, platform::db::Query& q, platform::sys::TDateTime data, int codCli,
                                             int codTpv, int codVend);
// The order after the last line: `sql` selects the highest ORDEM of the document :C.
int UltimaOrdem(platform::db::Query& q, const std::string& sql, int codigo);
// The code `sql` selects first (its binds by name), in q's unit of work; 0 when none.
int CodigoDAV(platform::db::Query& q, const std::string& sql, const platform::db::Binds& binds);
// The lines of another document joined: `ordens` lists the ORDEMs of :C to
// take, `copia` copies one (:DESTINO, :ORDEM, :EMP, :ORIGEM, :O) after the
// last line `ultima` finds in the destination.
struct JuncaoDAV {
    const char *ultima, *ordens, *copia;
};
void CopiaLinhasDAV(ContextoJanelas& dm, platform::db::Query& q, const JuncaoDAV& j, int destino, int origem);
// A line's update (:C the document, :ORDEM the line) that must touch exactly one row.
void AlteraLinhaDAV(platform::db::Query& q, const std::string& sql, int codigo, int ordem);
// A line saved in one unit of work of the server transaction: a new one
// (`ordem` 0) by `insere` after the last one `proxima` selects for :C, else
// `altera`; `binds` their values with the line's order added under `nomeOrdem`.
// "" when exactly one row was written, else "Erro ao Gravar o Item".
struct GravacaoLinhaDAV {
    const char *proxima, *insere, *altera, *nomeOrdem;
};
std::string GravaLinhaDAV(ContextoJanelas& dm, const GravacaoLinhaDAV& g, int codigo, int ordem,
                          platform::db::Binds binds);
// A line cancelled by `sql` (as AlteraLinhaDAV's) in one unit of work of the
// server transaction, after `recusa` (its message; "" goes on) read in it:
// "" when done, else the message ("Erro ao verificar se pode cancelar o item"
// when `recusa` fails, "Erro ao Cancelar o Item" on another failure).
std::string CancelaLinhaDAV(ContextoJanelas& dm, const std::string& sql, int codigo, int ordem,
                            const std::function<std::string(platform::db::Query&)>& recusa = {});
// What a pre-sale's and a service order's line read alike: ORDEM, COD_PRO,
// CANCELADO 1 and PRODUTO_PROMOCAO "S".
template <class T>
void LeLinhaDAV(platform::db::Query& q, T& i) {
    i.Ordem = q.FieldByName("ORDEM").AsInteger();
    i.CodPro = q.FieldByName("COD_PRO").AsInteger();
    i.Cancelado = !q.FieldByName("CANCELADO").IsNull() && q.FieldByName("CANCELADO").AsInteger() == 1;
    i.Promocao = !q.FieldByName("PRODUTO_PROMOCAO").IsNull() &&
                 platform::util::Trim(q.FieldByName("PRODUTO_PROMOCAO").AsString()) == "S";
}
// A consult of this company's documents: the select with the condition of
// the search kind `tipo` (0 to 2; :CODEMP, and :SEQ the number and :DATAINI /
// :DATAFIN the period where it names them), read in one unit of work of `tr`,
// one call a row.
void ConsultaDAV(ContextoJanelas& dm, platform::db::Transaction& tr, const std::string& select,
                 const std::array<const char*, 3>& condicoes, int tipo, std::int64_t sequencia,
                 platform::sys::TDateTime inicio, platform::sys::TDateTime fim,
                 const std::function<void(platform::db::Query&)>& linha);
// The lines of the document :COD (none for 0) in one read of the server
// transaction, each read alike and then by `resto`.
template <class T, class Dm, class F>
std::vector<T> LeLinhasDAV(Dm& dm, const char* sql, int codigo, F&& resto) {
    std::vector<T> r;
    if (codigo == 0) return r;
    leitura::Le(
        dm, sql, [codigo](platform::db::Query& q) { q.ParamByName("COD").SetAsInteger(codigo); },
        [&](platform::db::Query& q) {
            T i;
            LeLinhaDAV(q, i);
            resto(q, i);
            r.push_back(i);
        });
    return r;
}

// A DAV window's customer and seller as stored (texts trimmed).
struct TClienteDAV {
    bool Achou = false;
    std::string Nome, Ativo, Bloqueado;
};
TClienteDAV LeClienteDAV(platform::db::Database& db, int codCli);
struct TVendedorDAV {
    bool Achou = false;
    std::string Nome, Ativo;
};
TVendedorDAV LeVendedorDAV(platform::db::Database& db, int codVend);

// The budget window's reads: whether a code names a row of the header's
// registers (0 names none), and the company's open budgets, one call a row.
enum class CadastroDAV { Cliente, Vendedor, TipoVenda };
bool ExisteCadastro(ContextoJanelas& dm, CadastroDAV cadastro, int codigo);
// The trimmed name of that row (NOME_CLI, NOME_VEND, NOME_TPV); none when there is none.
std::optional<std::string> NomeCadastro(ContextoJanelas& dm, CadastroDAV cadastro, int codigo);
// The product typed in a budget, by its barcode (first) or its code, priced
// by the sale type `codTpv`: on a term one the term price (the regular one
// when it has none) and no promotion mark, else the regular price, marked
// when on promotion. "" when found; else "Produto não Cadastrado" (nothing
// typed, not a code, the database refused), "Produto nao Cadastrado ou
// Desativado" or "Produto sem valor".
struct TProdutoOrcamento {
    int CodPro = 0;
    std::string Nome;
    Currency Valor;
    bool Promocao = false;
};
std::string ProdutoOrcamento(ContextoJanelas& dm, const std::string& digitado, int codTpv, TProdutoOrcamento& p);
struct TOrcamentoAberto {
    int Codigo = 0;
    std::int64_t Sequencia = 0;
    platform::sys::TDateTime Data = 0;
    std::string Cliente;
    Currency Total;
};
void OrcamentosAbertos(ContextoJanelas& dm, const std::function<void(const TOrcamentoAberto&)>& linha);

// A row of the budget consult.
struct TLinhaConsOrcamento {
    int Codigo = 0, Status = 0, COOVenda = 0;
    std::int64_t Sequencia = 0;
    platform::sys::TDateTime Data = 0;
    std::string Cliente, TipoVenda, Vendedor;
    Currency Total;
};
// "ABERTO", "FECHADO", "IMPRESSO" (0, 1, 3); "" otherwise.
std::string TextoStatusOrcamento(int status);
// Search kinds of the consult: 0 by DAV number, 1 by date, 2 the open ones.
std::vector<TLinhaConsOrcamento> ConsultaOrcamentos(ContextoJanelas& dm, int tipo, std::int64_t sequencia,
                                                    platform::sys::TDateTime inicio, platform::sys::TDateTime fim);

// The consult's fiscal print of an open budget of this company as the
// printer's DAV report; then STATUS 3, its COO (null when none), the
// register and STATUS_ALTERADO 0. False when there is no such budget or
// printer; a printer error closes the report, marks nothing and raises.
bool ImprimeDAVFiscal(ContextoJanelas& dm, TFiscalECF& ecf, int codigo);

inline constexpr const char* kUltimaLinhaOrcamento =
    "Não pode cancelar todos os itens, \ro orçamento sera cancelado no fechamento do dia.";

class TOrcamentoDAV {
public:
    explicit TOrcamentoDAV(ContextoJanelas& dm) : dm_(dm) {}
    // A new open budget of this company and register; its code.
    int Abre(int codCli, int codVend, int codTpv, platform::sys::TDateTime data);
    int Codigo() const { return codigo_; }
    std::int64_t Sequencia() const { return sequencia_; }
    // Another budget next: none open.
    void Limpa() { codigo_ = 0, sequencia_ = 0; }
    // The next line (order after the last, cancelled ones included).
    int InsereItem(int codPro, Currency quantidade, Currency valor, Currency desconto, bool promocao);
    // Line `ordem` written again with what the window edited: "" when
    // done, else "Erro ao Gravar o Item".
    std::string AlteraItem(int ordem, int codPro, Currency quantidade, Currency valor, Currency desconto,
                           bool promocao);
    // Joins the open budget numbered `sequenciaOutra` of this company: its
    // valid lines continue this budget's numbering and its header goes with
    // its items, in one unit of work. "" when done, else the message.
    std::string Junta(std::int64_t sequenciaOutra);
    // Cancels line `ordem`; the last valid line stays ("Não pode cancelar todos
    // os itens, ..."): the budget is cancelled at the day's closing instead.
    // "" when done, else the message.
    std::string CancelaItem(int ordem);
    // The header's customer, seller and sale type changed; "" when done,
    // else "Erro ao Gravar o Orçamento".
    std::string AlteraCabecalho(int codCli, int codVend, int codTpv);
    // The budget's lines, cancelled ones included, in order.
    std::vector<TItemOrcamento> Linhas();
    std::vector<TItemDAV> Itens();
    // Prints on the printer (when there is one) and writes TOTAL, COO (null
    // without a print) and the register; the total of the valid lines.
    Currency Fecha(TFiscalECF* ecf);

private:
    ContextoJanelas& dm_;
    int codigo_ = 0;
    std::int64_t sequencia_ = 0;
};

}  // namespace pos::paf
