#pragma once
// The pre-sale without its windows: header, items, closing, joining, the
// consult's searches and the registration on the fiscal printer by which a
// pre-sale that is not sold is cancelled.
#include "pos/core/contexto_janelas.h"
#include "pos/core/impressora.h"

#include <platform/sys/datetime.h>

#include <cstdint>
#include <string>
#include <vector>

namespace pos::paf {

// Closes the open pre-sale `codPre` of this company: "" when done, else the
// message ("Digite a Senha", "Tem pré-venda aberta com a mesma senha", ...).
// The password check and the update are one unit of work, so two open
// pre-sales never share a password.
std::string FechaPreVenda(ContextoJanelas& dm, int codPre, Currency subtotal, Currency desconto, const std::string& senha,
                          const std::string& observacao);

// The PAF sequence shown: left-padded with "0" to 10.
std::string NumeroPreVenda(std::int64_t sequencia);

struct TItemPreVenda {
    int Ordem = 0, CodPro = 0;
    std::string Nome, Unidade;
    Currency Quant, Valor, Desconto;
    bool Promocao = false, Cancelado = false;
    // QUANT x VALOR - DESCONTO, four places half to even.
    Currency Total() const;
};

// The product as the entry form prices it: the term price for a term sale
// type, else the full price with the promotion given as a per-unit discount.
struct TProdutoPreVenda {
    int CodPro = 0;
    std::string Nome;
    Currency Valor, DescontoPromocao;
    bool Promocao = false;
};

// The parameters the entry form reads at its show.
struct TParametrosPreVenda {
    int ClientePadrao = 0, AtrasoMaximo = 0;
    bool EstoqueNegativo = false;
};
TParametrosPreVenda ParametrosPreVenda(ContextoJanelas& dm);
// The same, raising when the database refuses.
TParametrosPreVenda ParametrosDAV(platform::db::Database& db, int codEmp);
// The pre-sale's observation ("" when none); raises when the database refuses.
std::string ObservacaoPreVenda(platform::db::Database& db, int codPre, int codEmp);

class TPreVenda {
public:
    explicit TPreVenda(ContextoJanelas& dm) : dm_(dm) {}
    // Loads an existing pre-sale of this company (for tests and reopening).
    void Carrega(int codPre, std::int64_t sequencia) {
        codPre_ = codPre;
        sequencia_ = sequencia;
    }
    int Codigo() const { return codPre_; }
    std::int64_t Sequencia() const { return sequencia_; }
    // The header: a new one through SP_INSERT_PREVENDA, else the codes
    // changed. Raises with "Erro ao Gravar a Pré-venda" / "... Pré_venda".
    void GravaCabecalho(int codCli, int codVend, int codTpv, platform::sys::TDateTime data);
    // By code or barcode; "" when accepted, else the message.
    std::string BuscaProduto(const std::string& digitado, int codTpv, TProdutoPreVenda& p);
    // Inserts (ordem 0: the next one) or updates the line; the stock checked
    // unless negative stock is allowed. "" when saved, else the message.
    std::string GravaItem(int ordem, const TProdutoPreVenda& p, Currency quant, Currency valor, Currency descontoLinha,
                          bool estoqueNegativo);
    // The last counted line cannot be cancelled. "" when cancelled.
    std::string CancelaItem(int ordem);
    std::vector<TItemPreVenda> Itens();
    // The total of the counted lines (gross less their discounts).
    Currency Total();
    // Joins the open pre-sale of this company with closing password
    // `senha`. With a printer the source is first registered and cancelled
    // on it; the copy of its lines (cancelled ones included) and its state 2
    // are one unit of work. "" when joined or when no such pre-sale (nothing
    // changed), else the message.
    std::string Junta(const std::string& senha, TFiscalECF* ecf, std::vector<std::string>* cupom = nullptr);
    // Leaving: a header without a total is deleted. False when that failed.
    bool ExcluiSeVazia();

private:
    ContextoJanelas& dm_;
    int codPre_ = 0;
    std::int64_t sequencia_ = 0;
};

// A row of the consult.
struct TLinhaConsPreVenda {
    int CodPre = 0, Status = 0;
    std::int64_t Sequencia = 0;
    platform::sys::TDateTime Data = 0;
    std::string Cliente, Vendedor, TipoVenda;
    Currency Total;
};
// "ABERTA", "FECHADA", "CANCELADA".
std::string TextoStatusPreVenda(int status);
// Search kinds of the consult: 0 by PAF sequence, 1 by date, 2 the open ones.
std::vector<TLinhaConsPreVenda> ConsultaPreVendas(ContextoJanelas& dm, int tipo, std::int64_t sequencia,
                                                  platform::sys::TDateTime inicio, platform::sys::TDateTime fim);

// Registers the open pre-sale `codPre` of this company on the printer (a
// cancelled sale row, its items, the cancelled ones cancelled, paid in cash,
// closed) and cancels the coupon; then marks the pre-sale cancelled.
// `cupom` gets the screen lines, "     Cancelamento do Item: n" after a
// cancelled item. 0 when done; non-zero (told) stops and leaves it open.
int RegistraPreVendaECF(ContextoJanelas& dm, TFiscalECF& ecf, int codPre, std::vector<std::string>* cupom = nullptr);
// The consult's cancel: an open pre-sale registered and cancelled; "" when
// done, else the message ("Pre-Venda Fechada,   não pode ser Cancelada" ...).
std::string CancelaPreVendaConsulta(ContextoJanelas& dm, TFiscalECF& ecf, int codPre, std::vector<std::string>* cupom = nullptr);

}  // namespace pos::paf
