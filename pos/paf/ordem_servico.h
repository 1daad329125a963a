#pragma once
// The service-order DAV without its window: the header through
// SP_INSERT_ORDEM_SERVICO, its lines each with their seller, the closing with
// the 48-column management report, joining another open order, and the
// consult's searches.
#include "pos/core/impressora.h"
#include "pos/paf/dav.h"

#include <platform/sys/datetime.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace pos::paf {

// Joins the open order numbered `sequenciaOutra` of this company into order
// `codigo`: its lines (cancelled ones included) continue this order's
// numbering, its history and its number go to this order's
// ORDEM_SERVICO_ANTERIOR and it is marked FLAG_TRANSFERIDA 1, all in one
// unit of work. "" when done, else the message ("OS não encontrada" ...).
std::string JuntaOrdemServico(ContextoJanelas& dm, int codigo, std::int64_t sequenciaOutra);

struct TCabecalhoOS {
    int CodCli = 0, CodTpv = 0, CodMarca = 0, CodModelo = 0;
    std::optional<int> AnoFabricacao;
    std::string Placa, Renavam, NumeroSerie;
    platform::sys::TDateTime Data = 0;
};
struct TItemOS : TItemDAV {
    int CodPro = 0, CodVend = 0;
    std::string Nome, Vendedor;
    bool Servico = false, Promocao = false;
};
struct TTotaisOS {
    Currency Produtos, Servicos, Desconto;
    Currency Total() const { return Produtos + Servicos - Desconto; }
};
// The print's header lines, from the title to the item heads.
struct TDadosImpressaoOS {
    std::string Sequencia, Cliente, CnpjCliente, Forma, Marca, Modelo, Ano, Placa, Renavam;
    std::vector<std::int64_t> Anteriores;
};
std::vector<std::string> LinhasOrdemServicoECF(const TDadosImpressaoOS& d, const std::vector<TItemDAV>& itens);

class TOrdemServicoDAV {
public:
    explicit TOrdemServicoDAV(ContextoJanelas& dm) : dm_(dm) {}
    // A new open order of this company and register; raises "Erro ao Gravar a OS".
    int Abre(const TCabecalhoOS& c);
    int Codigo() const { return codigo_; }
    std::int64_t Sequencia() const { return sequencia_; }
    // Ready for the next order.
    void Limpa() {
        codigo_ = 0;
        sequencia_ = 0;
    }
    // ordem 0 inserts the next line; "" when saved, else the message.
    std::string GravaItem(int ordem, int codPro, int codVend, Currency quant, Currency valor, Currency desconto,
                          bool promocao);
    // A new line's product: its name and price (the term price on a term
    // sale type when it has one, the regular one otherwise) and whether it is
    // on promotion; "" when found, else the message.
    std::string PrecoProduto(int codPro, int codTpv, std::string& nome, Currency& valor, bool& promocao);
    // Any line may be cancelled, the last one too.
    std::string CancelaItem(int ordem);
    // The lines whose product has a type and whose seller exists.
    std::vector<TItemOS> Itens();
    static TTotaisOS Totais(const std::vector<TItemOS>& itens);
    std::string Junta(const std::string& numero);
    // F5: printed (with a printer) and TOTAL, COO (null without a print) and
    // the register written; raises "Ordem de Serviço sem itens" below a
    // positive total.
    Currency Fecha(TFiscalECF* ecf);

private:
    ContextoJanelas& dm_;
    int codigo_ = 0;
    std::int64_t sequencia_ = 0;
};

struct TLinhaConsOS {
    int Codigo = 0;
    std::int64_t Sequencia = 0;
    bool Transferida = false;
    platform::sys::TDateTime Abertura = 0;
    Currency Total;
    std::string Cliente, TipoVenda;
    int COOVenda = 0;
};
// Search kinds: 0 by DAV number, 1 by opening date, 2 by closing date.
std::vector<TLinhaConsOS> ConsultaOrdensServico(ContextoJanelas& dm, int tipo, std::int64_t sequencia,
                                                platform::sys::TDateTime inicio, platform::sys::TDateTime fim);

}  // namespace pos::paf
