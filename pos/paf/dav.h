#pragma once
// The budget DAV without its window: the header through SP_INSERT_ORCAMENTO
// (nulls draw its code and DAV number), its items, the closing with the
// total, and the 48-column print as a management report.
#include "pos/core/impressora.h"

#include <platform/db/query.h>

#include <cstdint>
#include <functional>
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
    // The line's value: quantity x unit price less the discount.
    Currency Total() const { return (Quantidade * Valor).RoundHalfEven(2) - Desconto; }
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
int ImprimeRelatorioDAV(TDM& dm, TFiscalECF& ecf, const char* relatorio, const std::vector<std::string>& linhas);
// :COO bound, null when 0.
void LigaCOO(platform::db::Query& q, int coo);
// The closing of the DAV `codigo` of `tabela` (a name of ours): TOTAL, COO
// (null when 0) and the register.
void GravaFechamentoDAV(TDM& dm, platform::db::Query& q, const std::string& tabela, Currency total, int coo,
                        int codigo);
// A new open budget of this company and register through SP_INSERT_ORCAMENTO
// (nulls draw its code and DAV number), in q's transaction; its code and number.
std::pair<int, std::int64_t> InsereOrcamento(TDM& dm, platform::db::Query& q, platform::sys::TDateTime data, int codCli,
                                             int codTpv, int codVend);
// The order after the last line: `sql` selects the highest ORDEM of the document :C.
int UltimaOrdem(platform::db::Query& q, const std::string& sql, int codigo);
// The lines of another document joined: `ordens` lists the ORDEMs of :C to
// take, `copia` copies one (:DESTINO, :ORDEM, :EMP, :ORIGEM, :O) after the
// last line `ultima` finds in the destination.
struct JuncaoDAV {
    const char *ultima, *ordens, *copia;
};
void CopiaLinhasDAV(TDM& dm, platform::db::Query& q, const JuncaoDAV& j, int destino, int origem);
// A line's update (:C the document, :ORDEM the line) that must touch exactly one row.
void AlteraLinhaDAV(platform::db::Query& q, const std::string& sql, int codigo, int ordem);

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

// The budget window's reads: whether :C names a row of `sql` (a code of ours),
// the product typed as its barcode or code (the barcode first) with its price
// (the term price on a term sale type, when it has one) and promotion, false
// when there is none; and the company's open budgets, one call a row.
bool ExisteCadastro(TDM& dm, const std::string& sql, int codigo);
bool ProdutoOrcamento(TDM& dm, const std::string& digitado, int codigo, int codTpv, int& codPro, Currency& valor,
                      bool& promocao);
struct TOrcamentoAberto {
    int Codigo = 0;
    std::int64_t Sequencia = 0;
    platform::sys::TDateTime Data = 0;
    std::string Cliente;
    Currency Total;
};
void OrcamentosAbertos(TDM& dm, const std::function<void(const TOrcamentoAberto&)>& linha);

// The consult's fiscal print of an open budget of this company as the
// printer's DAV report; then STATUS 3, its COO (null when none), the
// register and STATUS_ALTERADO 0. False when there is no such budget or
// printer; a printer error closes the report, marks nothing and raises.
bool ImprimeDAVFiscal(TDM& dm, TFiscalECF& ecf, int codigo);

class TOrcamentoDAV {
public:
    explicit TOrcamentoDAV(TDM& dm) : dm_(dm) {}
    // A new open budget of this company and register; its code.
    int Abre(int codCli, int codVend, int codTpv, platform::sys::TDateTime data);
    int Codigo() const { return codigo_; }
    std::int64_t Sequencia() const { return sequencia_; }
    // The next line (order after the last, cancelled ones included).
    int InsereItem(int codPro, Currency quantidade, Currency valor, Currency desconto, bool promocao);
    // Joins the open budget numbered `sequenciaOutra` of this company: its
    // valid lines continue this budget's numbering and its header goes with
    // its items, in one unit of work. "" when done, else the message.
    std::string Junta(std::int64_t sequenciaOutra);
    // The budget's lines, cancelled ones included, in order.
    std::vector<TItemDAV> Itens();
    // Prints on the printer (when there is one) and writes TOTAL, COO (null
    // without a print) and the register; the total of the valid lines.
    Currency Fecha(TFiscalECF* ecf);

private:
    TDM& dm_;
    int codigo_ = 0;
    std::int64_t sequencia_ = 0;
};

}  // namespace pos::paf
