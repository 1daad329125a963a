#pragma once
// The sale-file import without its window: a text file another system left
// (records V, C, P, R, H) checked against the database and recorded as a
// budget (ORCAMENTO and its items) for the sale screen to open, with the
// payment lines checkout takes. The import leaves stock alone.
#include "pos/core/dm.h"

#include <functional>
#include <string>
#include <vector>

namespace pos::paf {

using platform::sys::TDateTime;

// One record's fields: the line without its quoted letter and separator and
// its last character, without double quotes and full stops, split at ";".
std::vector<std::string> CamposRegistro(const std::string& linha);
// The payment line's Forma and Tipo of a payment word ("CARTAO" "CA" ...);
// a word naming none keeps the previous ones.
std::pair<std::string, std::string> FormaDaPalavra(const std::string& palavra,
                                                   const std::pair<std::string, std::string>& anterior);

struct TProdutoImportado {
    int Codigo = 0;
    std::string Unidade, Aliquota;
    Currency Valor, Desconto, Quantidade;
};
struct TFormaImportada {
    std::string Palavra, Forma, Tipo;
    Currency Valor;
    int TipoVenda = 0;
};
struct TParcelaImportada {
    int Parcela = 0;
    std::string Tipo;
    Currency Valor;
    TDateTime Vencimento = 0, DataPagamento = 0;
    Currency ValorPago;
    std::string Num;
};
struct TVendaImportada {
    std::string Auxiliar;
    int CodVendedor = 1;
    Currency Desconto, SegundoValor;
    bool TemCliente = false;
    int CodCliente = 0;
    std::string NomeCliente;
    std::vector<TProdutoImportado> Produtos;
    std::vector<TFormaImportada> Formas;
    std::vector<TParcelaImportada> Parcelas;
};
// The parsed file; a record with too few fields, a number or a date that
// cannot be read raise.
TVendaImportada LeArquivoVenda(const std::vector<std::string>& linhas);

class TImportaVenda {
public:
    explicit TImportaVenda(ContextoJanelas& dm);

    // The waiting files of `pasta` (*.txt), each "name ( customer  R$ total )".
    std::vector<std::string> ListaArquivos(const std::string& pasta);

    // Imports the file: the budget's code, 0 when it stopped (told through
    // Aviso; the file stays). On success the file is deleted. `comParcelas`:
    // the list import (cheques and H records become instalments). When the
    // sale screen opened the sale from the budget, the sale takes the
    // document's payment form, the payment lines, the instalments (list
    // import) and the discount.
    int Importa(const std::string& arquivo, bool comParcelas);

    // The ICMS group of a tax code ("FF", "NN", "II" or a rate), 0 when none.
    int BuscaIcms(const std::string& codigo);
    // The unit's code, the unit created when missing.
    int BuscaUnidade(const std::string& unidade);

    // What the sale screen takes.
    int CodFormaPagamento = 0;
    std::vector<TFormaImportada> ListaFormas;
    std::vector<TParcelaImportada> ListaParcelas;
    Currency DescontoImportado;
    // Opens the sale from the budget by its DAV number (the sale screen's
    // ImprimeOrcamento); true when the sale was opened with its items.
    std::function<bool(long long sequenciaDav)> ImprimeOrcamento;

private:
    void Aviso(const std::string& texto, const std::string& titulo = "MVPDV - Aviso", const std::string& tipo = "INFO");
    // The new budget's code and DAV number; code 0 when the server is not reachable.
    std::pair<int, long long> InsereOrcamento(const TVendaImportada& v);
    // What the sale just opened from the budget takes.
    void PassaParaVenda(bool comParcelas) const;
    ContextoJanelas& dm_;
};

}  // namespace pos::paf
