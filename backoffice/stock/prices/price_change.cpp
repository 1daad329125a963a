/*
 * Holds the cost and the three price lines while they are edited and keeps price, markup, margin
 * and profit in step. Whichever figure was typed, the price is settled first and SaiPreco derives
 * the rest from it. Gravar then writes the cost and the prices as they stand in the model.
 */
#include "backoffice/stock/prices/price_change.h"

#include "backoffice/stock/prices/transacao.h"

namespace backoffice::stock::prices {

void TAltPrecoModel::Abrir() {
    SaiPreco(lnVenda);
    SaiPreco(lnProgramado);
    SaiPreco(lnPromocao);
}

void TAltPrecoModel::SaiPreco(Linha l) {
    if (Custo <= Currency()) {
        // The cost is shared by the three lines, so without one none of them can show a figure.
        for (int i = 0; i < 3; ++i) Markup[i] = MargemReal[i] = Lucro[i] = std::nullopt;
        return;
    }
    if (auto line = ComputeLine(Custo, Preco[l])) {
        Markup[l] = line->Markup;
        MargemReal[l] = line->MargemReal;
        Lucro[l] = line->Lucro;
    }
}

void TAltPrecoModel::SaiMarkup(Linha l, Currency markup) {
    if (Preco[l] <= Currency()) {
        Markup[l] = Lucro[l] = std::nullopt;
        return;
    }
    // The dereference holds because PriceFromMarkup is empty just for a cost of 0 or less, which
    // was tested. With a cost of 10, a markup of 50 gives a price of 15, and SaiPreco then sets
    // the margin to 33.3333.
    if (Custo > Currency() && markup > Currency()) Preco[l] = *PriceFromMarkup(Custo, markup);
    SaiPreco(l);
}

std::optional<std::string> TAltPrecoModel::SaiMargemReal(Linha l, Currency margem) {
    if (Preco[l] <= Currency()) {
        MargemReal[l] = Lucro[l] = std::nullopt;
        return std::nullopt;
    }
    if (Custo > Currency() && margem > Currency()) {
        // With a cost of 10, a margin of 20 gives a price of 12.50, hence a markup of 25 and a
        // profit of 2.50.
        const auto preco = PriceFromRealMargin(Custo, margem);
        if (!preco) {
            SaiPreco(l);  // the margin shown goes back to the price's own
            return kMsgMargem100;
        }
        Preco[l] = *preco;
    }
    SaiPreco(l);
    return std::nullopt;
}

std::optional<std::string> TAltPrecoModel::Gravar(platform::db::Database& db, int codPro) const {
    return GravaEmTransacao(
        db,
        [&](platform::db::Query& q) {
            q.SetSQL("UPDATE PRODUTO SET VALOR_PRO = :VALOR, PROMOCAO_PRO = :PROMO, PRECO_PROGRAMADO = :PROG, "
                     "PRECO_CUSTO = :CUSTO WHERE COD_PRO = :COD");
            q.ParamByName("VALOR").SetAsCurrency(Preco[lnVenda]);
            q.ParamByName("PROMO").SetAsCurrency(Preco[lnPromocao]);
            q.ParamByName("PROG").SetAsCurrency(Preco[lnProgramado]);
            q.ParamByName("CUSTO").SetAsCurrency(Custo);
            q.ParamByName("COD").SetAsInteger(codPro);
            q.ExecSQL();
        },
        "Erro ao Atualizar o Preço do Produto");
}

}  // namespace backoffice::stock::prices
