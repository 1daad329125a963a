/*
 * Works out the invoice's figures from values handed in, keeping no state besides two constants
 * and a fixed list of type names. A product look-up picks a tax profile, reads the product through
 * that profile's column names, then copies the result into the item with AplicaPerfil.
 * RecalculaLinha settles one line's gross, net and discount, and TotalizaItens adds up lines
 * already settled, so it has to run after them. The invoice total and the fiscal-book lines start
 * from tax values the shared invoice arithmetic has computed before.
 */
#include <nfeprogram/nota_fiscal_calculo.h>

namespace nfeprogram {

namespace {
const Currency kZero;
const Currency kCem(100);
// Half-even rounding to cents: 0.125 gives 0.12 and 0.135 gives 0.14.
Currency Centavos(Currency v) { return v.RoundHalfEven(2); }
}  // namespace

const std::vector<std::string>& TiposNotaFiscal() {
    // A text's position is the type number the rest of the code compares, so the order is fixed;
    // positions 5 to 7 are the entries.
    static const std::vector<std::string> tipos{"VENDAS",          "VENDAS COM CUPOM", "TRANSFERÊNCIA",
                                                "DEVOLUÇÃO SAIDA", "OUTRAS SAIDAS",    "ENTRADAS",
                                                "ESTORNO",         "DEVOLUÇÃO ENTRADA"};
    return tipos;
}

bool MostraReferencias(int tipo) { return tipo == 1 || tipo == 3 || tipo == 6 || tipo == 7; }

PerfilTributario EscolhePerfil(bool mesmoEstado, bool contribuinte) {
    if (mesmoEstado) return contribuinte ? PerfilTributario::ContribuinteEstado : PerfilTributario::ConsumidorEstado;
    return contribuinte ? PerfilTributario::ContribuinteFora : PerfilTributario::ConsumidorFora;
}

ColunasPerfil ColunasDoPerfil(PerfilTributario perfil) {
    switch (perfil) {
        case PerfilTributario::ContribuinteEstado:
            return {"ICMS_CONT_EST", "CST_CONT_EST", "IPI_CONT_EST", "RED_CONT_EST", "CFOP_VENDAS_CONT_EST"};
        case PerfilTributario::ConsumidorEstado:
            return {"ICMS_CF_EST", "CST_CF_EST", "IPI_CF_EST", "RED_CF_EST", "CFOP_VENDAS_CF_EST"};
        case PerfilTributario::ContribuinteFora:
            return {"ICMS_CONT_FORA", "CST_CONT_FORA", "IPI_CONT_FORA", "RED_CONT_FORA", "CFOP_VENDAS_CONT_FORA"};
        // Leaves the switch for the return below, which also answers a value outside the enum.
        case PerfilTributario::ConsumidorFora:
            break;
    }
    return {"ICMS_CF_FORA", "CST_CF_FORA", "IPI_CF_FORA", "RED_CF_FORA", "CFOP_VENDAS_CF_FORA"};
}

void AplicaPerfil(ItemNotaFiscal& item, PerfilTributario perfil, const ProdutoPerfil& p, int tipoNota,
                  bool copiaNfce, const std::string& cfopCupom) {
    item.codGrp = p.codGrp;
    item.cst = p.cst;
    item.aliqIpi = p.aliqIpi;
    item.reducao = p.reducao;
    // Items copied from point-of-sale sales keep the CFOP they came with, unless the state's row
    // further down replaces it.
    if (!copiaNfce) {
        if (tipoNota == kTipoVendas) {
            item.cfop = p.cfopVendas;
        } else if (tipoNota == kTipoVendasCupom) {
            item.cfop = cfopCupom;
        } else if (perfil != PerfilTributario::ContribuinteEstado) {
            // The remaining types drop the CFOP the item held; only an in-state taxpayer's item
            // keeps it.
            item.cfop.clear();
            item.nomeCfop.clear();
        }
    }
    switch (perfil) {
        case PerfilTributario::ConsumidorEstado:
            item.st = false;
            item.vrAgregado = kZero;
            break;
        case PerfilTributario::ContribuinteEstado:
            item.st = p.stContEst;
            item.vrAgregado = p.stContEst ? p.vrAgregContEst : kZero;
            break;
        case PerfilTributario::ConsumidorFora:
            break;  // the editor's flag and margin stay
        case PerfilTributario::ContribuinteFora:
            if (!p.temAliquotaEstado) {
                item.st = false;
                item.vrAgregado = kZero;
            } else {
                // The recipient state's row wins over the product's own columns: CFOP and CST are
                // written a second time here, so this has to stay after both were set above.
                item.st = true;
                item.vrAgregado = p.vrAgregadoEstado;
                item.cfop = p.cfopEstado;
                item.cst = p.cstEstado;
                item.aliqEstDestino = p.aliquotaEstado;
            }
            break;
    }
}

// Gross first, then the checks, then the net by mode. For 2 × 50.00, Percentual with 10 gives net
// 90.00 and discount 10.00; Valor with a discount of 25.00 gives net 75.00 and 25 percent.
// Quantidade takes the discount as an amount.
void RecalculaLinha(ItemNotaFiscal& item, ModoLinha modo) {
    item.total = item.quant * item.unit;
    item.liquido = item.total;
    // Total and net already hold the gross at this point, so clearing both discounts before the
    // throw leaves a consistent line without discount.
    auto recusa = [&](const char* msg, ErroLinhaNota::Campo campo) {
        item.desconto = kZero;
        item.percDesc = kZero;
        throw ErroLinhaNota(msg, campo);
    };
    if (item.percDesc >= kCem)
        recusa("O Desconto não pode ser maior ou igual ao total do item!", ErroLinhaNota::Campo::Percentual);
    if (item.percDesc < kZero) recusa("O Desconto não pode ser negativo!", ErroLinhaNota::Campo::Percentual);
    if (item.desconto < kZero) recusa("O Desconto não pode ser inferior a 0", ErroLinhaNota::Campo::Desconto);
    if (item.liquido > kZero && item.desconto > item.liquido)
        recusa("O Desconto não pode ser superior ao valor liquido da NF-e", ErroLinhaNota::Campo::Desconto);
    const Currency base = item.unit * item.quant;
    if (modo == ModoLinha::Percentual) {
        if (item.percDesc > kZero) item.liquido = item.total - item.total * item.percDesc / kCem;
    } else if (item.desconto > kZero) {
        if (modo == ModoLinha::Valor && base > kZero) item.percDesc = Centavos(item.desconto) * kCem / base;
        item.liquido = item.liquido - item.desconto;
    }
    // The net is rounded first and the discount derived from it, so both add up to the gross in
    // cents: 3 × 3.333 at 10 percent is 9.999, the net 8.9991 becomes 9.00 and the discount 0.999
    // becomes 1.00.
    item.liquido = Centavos(item.liquido);
    item.desconto = Centavos(item.total - item.liquido);
    // Fills in the percent when only an amount was given; the test on base avoids a division by
    // zero.
    if (item.desconto > kZero && item.percDesc == kZero && base > kZero)
        item.percDesc = Centavos(item.desconto) * kCem / base;
}

TotaisItensNota TotalizaItens(const std::vector<ItemNotaFiscal>& itens) {
    TotaisItensNota t;
    for (const auto& i : itens) {
        if (i.deletado) continue;
        t.totalBruto += i.total;
        t.valorDesc += i.desconto;
        t.totalLiquido += i.liquido;
    }
    // The percent is that of the whole invoice, not an average of the lines: gross 200.00 and net
    // 180.00 give 10.
    if (t.valorDesc > kZero && t.totalBruto > kZero)
        t.percDesc = (t.totalBruto - t.totalLiquido) / t.totalBruto * kCem;
    return t;
}

common::notas::RegraCalculo RegraNotaFiscal() {
    common::notas::RegraCalculo r;
    r.leitura = common::notas::LeituraReducaoIcms::PercentualReducao;
    r.stSobreBaseIcms = true;
    r.pisCofinsSobreBruto = true;
    return r;
}

Currency TotalNotaFiscal(const common::notas::TotaisNota& t, Currency desconto, Currency frete, Currency seguro,
                         Currency outras) {
    return t.totalProdutos + t.ipi + t.valorSub - desconto + frete + seguro + outras;
}

std::vector<common::notas::LinhaLivroNota> LinhasLivroNotaFiscal(int tipo,
                                                                const std::vector<common::notas::ItemCalculo>& itens,
                                                                const std::vector<common::notas::ValoresItem>& valores,
                                                                const std::string& cfopCupom) {
    if (!NotaDeEntrada(tipo) && tipo == kTipoVendasCupom) {
        common::notas::LinhaLivroNota l;
        l.ordem = 1;
        l.cfop = cfopCupom;
        return {l};
    }
    // An exit's lines are its items' whole operations (what its C190s declare), so they add up
    // to the invoice's total; an entry's lines the items' values.
    if (NotaDeEntrada(tipo)) return common::notas::LinhasLivro(itens, valores, kZero, common::notas::ValoresIcmsLivro::Somados);
    return common::notas::LinhasLivroDaNota(itens, valores, common::notas::ValoresIcmsLivro::Somados);
}

// Built from the internal code, not from the invoice's number.
std::string DocumentoReceber(int codNf) { return "NF " + std::to_string(codNf); }

}  // namespace nfeprogram
