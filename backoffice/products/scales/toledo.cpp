// Toledo text layout and the MGV family (MGV5 version 1, MGV5, MGV6, MGV7,
// Triunfo with the newer nutrition table).
#include "backoffice/products/scales/fields.h"
#include "backoffice/products/scales/layouts.h"

namespace backoffice::products::scales {

namespace {

// The switch has no default, and a value outside the four cases falls through to a blank, so the
// column is still one character wide and the fields after it do not shift.
std::string TipoVenda(TOrviCargaBalTipoVenda t) {
    switch (t) {
        case tpvPeso: return "0";
        case tpvUnidade: return "1";
        case tpvEAN13: return "2";
        case tpvEAN13Und: return "5";
    }
    return " ";
}

std::string Digit1(std::int64_t v) { return FieldT(std::to_string(v), 1); }
std::string Code2(int ordinal) { return FieldZ(ordinal, 2); }

// Adding a model here has three effects: real extra codes in the product line, a heading in the
// keyboard list and the two lists of extra texts. Tara keeps its own list of models.
bool Familia6(TOrviCargaBalModelo m) {
    return m == modToledoMGV6 || m == modToledoMGV7 || m == modTriunfoRdc429;
}

// Fields are found by position, so order and widths are the format. All MGV models share the start
// up to the description; what follows depends on the model.
std::string ProdutoMGV(TOrviCargaBalModelo m, const TOrviCargaBalItem& it, std::int32_t infoCode) {
    std::string r = FieldZ(it.Setor.Codigo, 2) + TipoVenda(it.Tipo) + FieldZ(it.Codigo, 6) +
                    FieldD(it.ValorVenda, 6, 2) + FieldZ(it.Validade, 3) + FieldT(it.Descricao, 50);
    if (m == modToledoMGV5Ver1) {
        // The product's own code stands where the other models put infoCode. The two agree, since
        // GerarMGV passes it.Codigo as infoCode for this model.
        r += FieldZ(it.Codigo, 6) + "000" + FieldZ(it.Nutricional.Codigo, 4) + Digit1(it.ImpValidade) +
             Digit1(it.ImpEmbalagem) + FieldZ(it.CodigoFornecedor, 4) + FieldX(it.Lote, 12) +
             std::string(11, '0') + "0" + "00";
        return r;
    }
    // Models outside the family get "0000" for both extra codes, which keeps the later columns in
    // place and matches GerarMGV, which writes no extra texts for them.
    const bool extras = Familia6(m);
    // infoCode ties this line to its InfoExtra line and is 0 when the recipe is too short to have
    // one.
    r += FieldZ(infoCode, 6) + "0000" + FieldZ(it.Nutricional.Codigo, 6) + Digit1(it.ImpValidade) +
         Digit1(it.ImpEmbalagem) + FieldZ(it.CodigoFornecedor, 4) + FieldX(it.Lote, 12) + std::string(11, '0') +
         "0" + "0000" + FieldZ(it.CodigoTara, 4) + FieldZ(it.CodigoFracionador, 4) +
         (extras ? FieldZ(it.CodigoExtra1, 4) : "0000") + (extras ? FieldZ(it.CodigoExtra2, 4) : "0000") +
         FieldZ(it.CodigoConservacao, 4) + FieldX(it.EAN13Fornecedor, 12);
    return r;
}

std::string Nutricao(TOrviCargaBalModelo m, const TOrviCargaBalNutricional& n) {
    // UndPorcao and PartDecimal are written as plain numbers without padding, so they fill one
    // column only while their values stay between 0 and 9. MedCaseira goes through Code2 for its
    // two columns.
    std::string r = "N" + FieldZ(n.Codigo, 6) + "0" + FieldZ(n.Qtd, 3) + std::to_string(n.UndPorcao) +
                    FieldZ(n.PartInteira, 2) + std::to_string(n.PartDecimal) + Code2(n.MedCaseira) +
                    FieldZ(n.ValorEnergetico, 4) + FieldD(n.Carboidrato, 4, 1) + FieldD(n.Proteina, 3, 1) +
                    FieldD(n.GorduraTotal, 3, 1) + FieldD(n.GorduraSaturada, 3, 1) +
                    FieldD(n.GorduraTrans, 3, 1) + FieldD(n.Fibra, 3, 1) + FieldD(n.Sodio, 5, 1);
    // The other models end here; only these two carry the second nutrition block, after a "|" that
    // MGV7 precedes with four zeros.
    if (m != modToledoMGV7 && m != modTriunfoRdc429) return r;
    r += m == modToledoMGV7 ? "0000|" : "|";
    r += std::string(n.QtdeAutomaticaPorcao429 ? "1" : "0") + FieldZ(n.QtdePorcEmb429, 3) +
         FieldZ(n.QtdePorcao429, 3) + std::to_string(n.UndPorcao429) + FieldZ(n.PartIntMedidaCaseira429, 2) +
         std::to_string(n.PartDecMedidaCaseira429) + Code2(n.MedCaseira429) + FieldZ(n.ValorEnergetico429, 4) +
         FieldD(n.Carboidrato429, 4, 1) + FieldD(n.AcucaresTotais429, 3, 1) +
         FieldD(n.AcucaresAdicionados429, 3, 1) + FieldD(n.Proteinas429, 3, 1) +
         FieldD(n.GordurasTotais429, 3, 1) + FieldD(n.GordurasSaturadas429, 3, 1) +
         FieldD(n.GordurasTrans429, 3, 1) + FieldD(n.FibraAlimentar429, 3, 1) + FieldD(n.Sodio429, 5, 1) +
         FieldZ(n.AltoAcucar429, 1) + FieldZ(n.AltoGordura429, 1) + FieldZ(n.AltoSodio429, 1) +
         FieldD(n.Lactose429, 5, 1) + FieldD(n.Galactose429, 5, 1);
    if (m == modTriunfoRdc429) return r;
    r += FieldZ(n.ImprimeLactoseGalactose, 1);
    // The extended amounts come last, so leaving them out shortens the line without moving any
    // other column.
    if (n.ImprimeCamposEstendido)
        r += FieldD(n.AcucaresAdicionadosEstendido429, 5, 1) + FieldD(n.AcucaresTotaisEstendido429, 5, 1) +
             FieldD(n.GordurasTotaisEstendido429, 5, 1) + FieldD(n.ProteinasEstendido429, 5, 1);
    return r;
}

std::string Tara(TOrviCargaBalModelo m, const TOrviCargaBalTaras& t) {
    // modTriunfoRdc429 belongs to Familia6 but takes the short form below, so Familia6 cannot
    // replace this test.
    if (m == modToledoMGV6 || m == modToledoMGV7)
        return "N" + FieldZ(t.Codigo, 4) + FieldZ(t.TipoTara, 1) + FieldD(t.Valor, 6, 3) +
               (t.TipoTara == 1 ? FieldD(t.ValorMaximoTara, 6, 3) : "000000") + FieldT(t.Descricao, 20);
    return FieldZ(t.Codigo, 4) + FieldD(t.Valor, 6, 3) + FieldT(t.Descricao, 20);
}

// Also writes the Conservacao records, so a change of layout here reaches both lists.
std::string Bloco3(const TOrviCargaBalFracionador& b) {
    return FieldZ(b.Codigo, 4) + FieldT(b.Observacao, 100) + FieldT(b.Descricao1, 56) + FieldT(b.Descricao2, 56) +
           FieldT(b.Descricao3, 56);
}

// Serves Extra1 and Extra2 alike; GerarMGV sends each to its own list.
std::string Extra(const TOrviCargaBalExtra1& b) {
    return FieldZ(b.Codigo, 4) + FieldT(b.Observacao, 100) + FieldT(b.Linha1, 56) + FieldT(b.Linha2, 56) +
           FieldT(b.Linha3, 56) + FieldT(b.Linha4, 56) + FieldT(b.Linha5, 56);
}

// The code is a parameter and not x.Codigo, because MGV5 version 1 numbers these lines by product
// and leaves x.Codigo untouched.
std::string InfoExtra(std::int32_t code, const TOrviCargaBalInformacaoExtra& x) {
    return FieldZ(code, 6) + FieldT(x.Observacao, 100) + FieldT(x.Receita, 840);
}

}  // namespace

// Settles the recipe's code and stores it in the item. A recipe under three characters gets 0,
// even if it had a code; otherwise a code already set is kept, and 0 becomes the product's code.
// Product 123 with a full recipe and code 0 gets 123, while product 4567 with the recipe "ok" gets
// 0. A second call gives the same answer.
std::int32_t CodigoInfoExtra(TOrviCargaBalItem& item) {
    auto& x = item.InformacaoExtra;
    if (CharCount(x.Receita) < 3)
        x.Codigo = 0;
    else if (x.Codigo == 0)
        x.Codigo = item.Codigo;
    return x.Codigo;
}

// Each product is one self-contained line with the recipe text inside it, so no linked lists are
// written and the items stay unchanged.
void GerarToledo(TOrviCargaBalItens& itens, Listas& l, const Passo& passo) {
    for (int i = 0; i < itens.Count(); ++i) {
        const auto& it = itens[i];
        l.At(kProdutos).Add(FieldZ(it.Setor.Codigo, 2) + FieldZ(it.ModeloEtiqueta, 2) + TipoVenda(it.Tipo) +
                            FieldZ(it.Codigo, 6) + FieldD(it.ValorVenda, 6, 2) + FieldZ(it.Validade, 3) +
                            FieldT(it.Descricao, 50) + FieldT(it.InformacaoExtra.Receita, 250));
        // Progress is reported after the item's lines are added, with the index counted from 0.
        passo(i);
    }
}

// One pass writes each product's line and the records it refers to. Those records go in through
// AddUnique because products share them: both fixture products carry sector 3. The items are not
// const, since CodigoInfoExtra may write to them.
void GerarMGV(TOrviCargaBalModelo m, TOrviCargaBalItens& itens, Listas& l, const Passo& passo) {
    const bool ver1 = m == modToledoMGV5Ver1;
    for (int i = 0; i < itens.Count(); ++i) {
        auto& it = itens[i];
        // Worked out once before any line is added, so that the product line and the recipe line
        // carry the same number.
        const std::int32_t infoCode = ver1 ? it.Codigo : CodigoInfoExtra(it);
        l.At(kProdutos).Add(ProdutoMGV(m, it, infoCode));
        if (!ver1 && it.Teclado.Tecla > 0) {
            // The heading is asked for with every product that has a key, because the keyboard
            // number is known only from the product.
            if (Familia6(m))
                l.At(kTeclado).AddHeadUnique("OBS" + FieldZ(it.Teclado.Codigo_Teclado, 2) +
                                             FieldT("TECLADO " + std::to_string(it.Teclado.Codigo_Teclado), 100));
            l.At(kTeclado).Add(FieldZ(it.Teclado.Codigo_Teclado, 2) + FieldZ(it.Teclado.Pagina_Teclado, 1) +
                               FieldZ(it.Teclado.Tecla, 2) + FieldZ(it.Codigo, 6) + "0" +
                               FieldT(it.Descricao, 24) + std::string(255, ' '));
        }
        // The same limit as in CodigoInfoExtra, and the two must change together: otherwise a
        // product could point to a recipe that was not written, or a recipe could go out under
        // code 0.
        if (CharCount(it.InformacaoExtra.Receita) > 2)
            l.At(kInfoExtra).AddUnique(InfoExtra(infoCode, it.InformacaoExtra));
        // Here and below, a code of 0 means that the product has no such record.
        if (it.Nutricional.Codigo > 0) l.At(kNutricional).AddUnique(Nutricao(m, it.Nutricional));
        if (it.Tara.Codigo > 0) l.At(kTaras).AddUnique(Tara(m, it.Tara));
        if (it.Fornecedor.Codigo > 0) {
            const auto& f = it.Fornecedor;
            l.At(kFornecedores).AddUnique(FieldZ(f.Codigo, 4) + FieldT(f.Observacao, 100) +
                                          FieldT(f.Descricao1, 56) + FieldT(f.Descricao2, 56) +
                                          FieldT(f.Descricao3, 56) + FieldT(f.Descricao4, 56) +
                                          FieldT(f.Descricao5, 56));
        }
        if (it.Fracionador.Codigo > 0) l.At(kFracionadores).AddUnique(Bloco3(it.Fracionador));
        if (it.Conservacao.Codigo > 0) l.At(kConservacao).AddUnique(Bloco3(it.Conservacao));
        if (Familia6(m)) {
            if (it.Extra1.Codigo > 0) l.At(kExtra1).AddUnique(Extra(it.Extra1));
            if (it.Extra2.Codigo > 0) l.At(kExtra2).AddUnique(Extra(it.Extra2));
        }
        if (it.Setor.Codigo > 0)
            l.At(kSetores).AddUnique(FieldZ(it.Setor.Codigo, 2) + FieldT(it.Setor.Descricao, 40));
        passo(i);
    }
}

std::string EncurtarNome(const std::string& nome, std::size_t max) {
    if (CharCount(nome) <= max) return nome;
    std::string cut = FirstChars(nome, max);
    // Drops the last word of the cut text, even one that ends exactly at the limit. The fixture's
    // 48-character name cut to 40 ends in "Albuquerque Paz", and the result is "Ana Maria Souza
    // Ferreira Albuquerque", 36 characters. Without a blank the plain cut stays.
    const auto blank = cut.rfind(' ');
    if (blank != std::string::npos) cut.resize(blank);
    return cut;
}

std::string RegistroOperador(TOrviCargaBalModelo m, const TOrviCargaBalOperador& op) {
    // Only the first word of the short name is written: "Ana Maria" gives "Ana". A name without a
    // blank is used whole.
    const auto blank = op.Nome.find(' ');
    const std::string nome = blank == std::string::npos ? op.Nome : op.Nome.substr(0, blank);
    std::string r = FieldX(op.Codigo, 3) + FieldT(nome, 12) + op.Tipo + op.Bloqueado + FieldX(op.Senha, 4) +
                    op.Logoff + FieldX(op.MinutosLogoff, 3) + FieldT(EncurtarNome(op.NomeCompleto, 40), 40);
    // The bar code is appended at the end, so the columns shared with the other models keep their
    // places.
    if (m == modToledoMGV7) r += FieldT(op.CodigoBarras, 40);
    return r;
}

}  // namespace backoffice::products::scales
