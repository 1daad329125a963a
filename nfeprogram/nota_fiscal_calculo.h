#pragma once
// The rules of the NF-e program's invoice form without windows or database:
// the tax profile a product's columns are read from, the item line with its
// discount, the invoice totals row, the item taxes, the instalments and the
// fiscal-book lines. The item taxes, instalments and book lines are the
// invoice arithmetic both programs share (common/nota_calculo.h).
#include <common/nota_calculo.h>

#include <platform/sys/currency.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace nfeprogram {

using platform::sys::Currency;

// Invoice types of `ComboTipo`; the index is TIPO_NOTA_FISCAL.
inline constexpr int kTipoVendas = 0;
inline constexpr int kTipoVendasCupom = 1;
inline constexpr int kPrimeiroTipoEntrada = 5;
const std::vector<std::string>& TiposNotaFiscal();
inline bool NotaDeEntrada(int tipo) { return tipo >= kPrimeiroTipoEntrada; }
// Types whose referenced-documents group shows when chosen.
bool MostraReferencias(int tipo);

// Where the product's tax columns come from.
enum class PerfilTributario { ContribuinteEstado, ConsumidorEstado, ContribuinteFora, ConsumidorFora };
PerfilTributario EscolhePerfil(bool mesmoEstado, bool contribuinte);

// PRODUTO column names of a profile (fixed texts, never typed input).
struct ColunasPerfil {
    const char* grupo;
    const char* cst;
    const char* ipi;
    const char* reducao;
    const char* cfopVendas;
};
ColunasPerfil ColunasDoPerfil(PerfilTributario perfil);

// One item of the invoice as the form keeps it (`itens2`/`itenstemp`).
struct ItemNotaFiscal {
    int ordem = 0;
    int codPro = 0;
    std::string nomeProduto;
    Currency quant;
    Currency unit;
    std::string unidade;
    Currency total;  // quantity × unit price
    int codGrp = 0;
    std::string nomeGrp;
    std::string cfop;
    std::string nomeCfop;
    std::string cst;
    std::string classificacaoFiscal;
    Currency aliqIcms;
    Currency reducao;
    Currency aliqIpi;
    bool st = false;
    Currency vrAgregado;
    Currency aliqEstDestino;
    Currency aliqPis;
    Currency aliqCofins;
    std::string cstPis, cstCofins, cstIpi, csosn;
    Currency percDesc;
    Currency desconto;
    Currency liquido;  // edtVTtotal
    bool deletado = false;
};

// What the product query gave for the chosen profile.
struct ProdutoPerfil {
    int codGrp = 0;
    std::string cst;
    Currency aliqIpi;
    Currency reducao;
    std::string cfopVendas;
    bool stContEst = false;     // ST_CONT_EST trimmed is "S"
    Currency vrAgregContEst;
    // The ALIQUOTA_PRODUTO_ESTADO row of the recipient's state, when read.
    bool temAliquotaEstado = false;
    Currency aliquotaEstado;
    std::string cfopEstado;
    Currency vrAgregadoEstado;
    std::string cstEstado;
};

// Steps 5 and 6 of the product look-up on the item: profile fields, CFOP by
// invoice type (unless made from point-of-sale sales) and tax substitution.
void AplicaPerfil(ItemNotaFiscal& item, PerfilTributario perfil, const ProdutoPerfil& p, int tipoNota,
                  bool copiaNfce, const std::string& cfopCupom);

// A refused line: the message and the edit that takes the focus.
struct ErroLinhaNota : std::runtime_error {
    enum class Campo { Percentual, Desconto };
    ErroLinhaNota(const std::string& m, Campo c) : std::runtime_error(m), campo(c) {}
    Campo campo;
};

enum class ModoLinha { Quantidade, Percentual, Valor };
// Recomputes gross, net, discount and percent. Throws ErroLinhaNota (the
// item's discount and percent zeroed first) on a refused discount.
void RecalculaLinha(ItemNotaFiscal& item, ModoLinha modo);

// The totals row `nota`.
struct TotaisItensNota {
    Currency totalBruto, percDesc, valorDesc, totalLiquido;
};
TotaisItensNota TotalizaItens(const std::vector<ItemNotaFiscal>& itens);

// The rule of the item taxes of this program: base reduction as a percent,
// substitution on the ICMS base, PIS/COFINS on the gross value, freight
// shared as value × freight / products. Discounts reduce no base.
common::notas::RegraCalculo RegraNotaFiscal();

// Invoice total: products + IPI + ST − discount + freight + insurance + other.
Currency TotalNotaFiscal(const common::notas::TotaisNota& t, Currency desconto, Currency frete, Currency seguro,
                         Currency outras);

// The book lines of an invoice: type 1 a single zero line on the coupon
// CFOP; exits with each item's whole operation (goods − its discount + its
// shares of freight, insurance and other expenses + ST + IPI), entries with
// the items' values. `valores` carry each item's own discount.
std::vector<common::notas::LinhaLivroNota> LinhasLivroNotaFiscal(int tipo,
                                                                const std::vector<common::notas::ItemCalculo>& itens,
                                                                const std::vector<common::notas::ValoresItem>& valores,
                                                                const std::string& cfopCupom);

// "NF " + the invoice code: the document of its receivables.
std::string DocumentoReceber(int codNf);

}  // namespace nfeprogram
