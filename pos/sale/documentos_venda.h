#pragma once
// The documents the sale screen sells whole: a pre-sale (by its closing
// password), a budget (by its DAV number) and a service order, read from
// PRE_VENDA/ITENS_PRE_VENDA, ORCAMENTO/ITENS_ORCAMENTO and
// ORDEM_SERVICO/ITENS_ORDEM_SERVICO of the station's company; each item
// goes through the screen's own item path at the document's values, all
// of them or none, and the document's status is written once the sale is
// paid (or cancelled).
#include "pos/sale/vendas_caixa.h"

#include <platform/db/lookup.h>

#include <functional>
#include <string>

namespace pos {

class TDocumentosVenda {
public:
    TDocumentosVenda(TVendasCaixa& vendas, ContextoJanelas& dm) : v_(vendas), dm_(dm) {}
    // Sets the screen's document hooks (AtualizaPreVenda, AtualizaOrcamento,
    // AtualizaOrdemServico).
    void Liga();

    // The open document's code (0 when none); each fills the sale state
    // (customer, sale type, sequence, seller, payment form).
    int BuscaCodigoPreVenda(const std::string& senha);
    int BuscaCodigoOrcamento(long long sequencia);
    int BuscaCodigoOrdemServico(long long sequencia);
    // The open account (status 0) of a table code, its conference values set.
    int BuscaCodigoContaCliente(int conta);

    // Enter in the DAV panel: 0 pre-sale password, 1 budget number. True
    // when the document was found and its sale opened.
    bool EdtAuxVendaEnter(int tag, const std::string& texto);
    // The sale-file import's budget (its DAV number).
    bool ImprimeOrcamento(long long sequencia);
    bool VendeOrdemServico(long long sequencia);

    // The document's items, whole or none (TVendasCaixa::VendeItensDocumento).
    bool VendeItensPreVenda();
    bool VendeItensOrcamento();
    bool VendeItensOrdemServico();

    void AtualizaPreVenda(int status);
    void AtualizaOrcamento(int status);
    void AtualizaOrdemServico();

private:
    bool Vende(const std::string& sql, long long codigo, const std::string& documento, bool porVendedorDoItem,
               bool confereEstoque, bool promocaoNoDesconto);
    void MostraClienteETipo();
    int FormaPagamento(int parcelas);
    // The code (`campoCodigo`) of the document row the select finds, 0 when
    // none; a DAV's customer and sale kind go to the sale first, then what
    // `le` takes, then its payment form. `erro` is shown when the read fails.
    int BuscaDocumento(const std::string& sql, const platform::db::Binds& binds, const char* campoCodigo,
                       bool dav, const char* erro, const std::function<void(const platform::db::Row&)>& le);
    void Mostra(const std::string& t) {
        if (v_.Mensagem) v_.Mensagem(t);
    }
    TVendasCaixa& v_;
    ContextoJanelas& dm_;
};

}  // namespace pos
