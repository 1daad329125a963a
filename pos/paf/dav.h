#pragma once
// The budget DAV without its window: the header through SP_INSERT_ORCAMENTO
// (nulls draw its code and DAV number), its items, the closing with the
// total, and the 48-column print as a management report.
#include "pos/core/impressora.h"

#include <string>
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
