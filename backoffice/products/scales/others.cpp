// Filizola, Urano (two text layouts and URF32) and Ramuza layouts.
#include <algorithm>
#include <cstdio>

#include "backoffice/products/scales/fields.h"
#include "backoffice/products/scales/layouts.h"
#include "platform/sys/encoding.h"
#include "platform/sys/format.h"

namespace backoffice::products::scales {

namespace {

// Only weight and unit have codes in these layouts; the others are left
// blank so the record keeps its length.
std::string TipoVenda(TOrviCargaBalTipoVenda t, const char* peso, const char* unidade) {
    if (t == tpvPeso) return peso;
    if (t == tpvUnidade) return unidade;
    return " ";
}

// Numbers the scale formats write "with the number settings" use fixed
// Brazilian settings, never the host's.
platform::sys::FormatSettings Settings(char decimal) {
    // The thousand separator is whichever of the two signs the decimal did not take. Only the
    // grouped price of GerarUranoURF32 shows it, as the pattern in UranoPreco has no grouping.
    platform::sys::FormatSettings fs;
    fs.DecimalSeparator = decimal;
    fs.ThousandSeparator = decimal == ',' ? '.' : ',';
    return fs;
}

// Six integer digits, the model's separator and two decimals. The value is rounded here, unlike in
// FieldD: 12.349 gives 000012,35 while FieldD(v, 6, 2) gives 001234.
std::string UranoPreco(TOrviCargaBalModelo m, Currency v) {
    return platform::sys::FormatCurr("000000.00", v.RoundTo(2), Settings(m == modUranoS ? '.' : ','));
}

}  // namespace

// Joins kind, 0x02, body, checksum and 0x03. The checksum is the plain sum of the characters, with
// kind and 0x02 counted in on request: the body "zz" alone is 2 * 122 = 244, written 00f4 in lower
// case.
std::string UranoFrame(char kind, const std::string& body, bool sumKindAndStx, bool upper) {
    std::string frame;
    frame += kind;
    frame += '\x02';
    frame += body;
    unsigned long sum = 0;
    // Code points are added, not bytes, so "é" adds 0xE9 once instead of the two bytes of its
    // UTF-8 form.
    for (char32_t c : platform::sys::Utf8ToCodePoints(sumKindAndStx ? frame : body)) sum += c;
    char hex[24];
    // The 4 is a minimum width: a sum above FFFF takes a fifth digit and makes the frame one
    // character longer.
    std::snprintf(hex, sizeof hex, upper ? "%04lX" : "%04lx", sum);
    frame += hex;
    frame += '\x03';
    return frame;
}

void GerarFilizola(TOrviCargaBalItens& itens, Listas& l, const Passo& passo) {
    for (int i = 0; i < itens.Count(); ++i) {
        auto& it = itens[i];
        // CodigoInfoExtra takes the item by non-const reference, so this loop cannot bind it as
        // const like the others in this file.
        const std::int32_t infoCode = CodigoInfoExtra(it);
        l.At(kProdutos).Add(FieldZ(it.Codigo, 6) + TipoVenda(it.Tipo, "P", "U") + FieldT(it.Descricao, 22) +
                            FieldD(it.ValorVenda, 7, 2) + FieldZ(it.Validade, 3) + std::string(126, ' ') +
                            FieldD(it.Tara.Valor, 4, 3));
        // Either a sector name or a key is enough. The four digits are the product's place in the
        // whole list, so products without a record leave gaps in the numbering.
        if (!it.Setor.Descricao.empty() || it.Teclado.Tecla > 0)
            l.At(kSetores).Add(FieldT(it.Setor.Descricao, 12) + FieldZ(it.Codigo, 6) + FieldZ(i + 1, 4) +
                               FieldZ(it.Teclado.Tecla, 3));
        const auto& n = it.Nutricional;
        if (!n.Descricao.empty()) {
            l.At(kNutricional).Add(FieldZ(it.Codigo, 6) + FieldT(n.Descricao, 35) + FieldZ(n.ValorEnergetico, 5) +
                                   "0000" + FieldD(n.Carboidrato, 5, 1) + "0000" + FieldD(n.Proteina, 5, 1) +
                                   "0000" + FieldD(n.GorduraTotal, 5, 1) + "0000" +
                                   FieldD(n.GorduraSaturada, 5, 1) + "0000" + FieldD(n.GorduraTrans, 5, 1) +
                                   "0000" + FieldD(n.Fibra, 5, 1) + "0000" + "*****" + "****" + "*****" +
                                   "****" + FieldD(n.Sodio, 5, 1) + "0000");
        }
        // Counted in characters, so "pão" passes with three. Both codes are part of the record, so
        // AddUnique drops a repeat only when codes and text are all the same.
        if (CharCount(it.InformacaoExtra.Receita) > 2)
            l.At(kInfoExtra).AddUnique(std::string(12, ' ') + FieldZ(it.Codigo, 6) + FieldZ(infoCode, 6) +
                                       FieldT(it.InformacaoExtra.Receita, 840) + "@");
        passo(i);
    }
}

void GerarUrano(TOrviCargaBalModelo m, TOrviCargaBalItens& itens, Listas& l, const Passo& passo) {
    const bool s = m == modUranoS;
    for (int i = 0; i < itens.Count(); ++i) {
        const auto& it = itens[i];
        const std::string tipo = TipoVenda(it.Tipo, "P", "U");
        const std::string preco = UranoPreco(m, it.ValorVenda);
        // These 40 characters are the whole body of the modUrano product record and open the
        // nutrition and recipe records of both models.
        const std::string comum =
            FieldZ(it.Codigo, 5) + tipo + FieldT(it.Descricao, 20) + preco + FieldZ(it.Validade, 4) + "D";
        if (s)
            l.At(kProdutos).Add(UranoFrame('\x10', FieldZ(it.Codigo, 6) + tipo + FieldT(it.Descricao, 30) + preco +
                                                        FieldZ(it.Validade, 4) + "D0000" + std::string(28, ' '),
                                           false, false));
        else
            l.At(kProdutos).Add(UranoFrame('\x0a', comum, true, true));
        if (it.Nutricional.Qtd > 0) l.At(kProdutos).Add(UranoFrame('\x0b', comum + std::string(209, ' '), true, true));
        // The 209 blanks stand in the 0x0B record when there is a portion and otherwise inside
        // this one, so the body has 40 + 615 or 40 + 209 + 615 characters.
        if (!it.InformacaoExtra.Receita.empty())
            l.At(kProdutos).Add(UranoFrame('\x0c',
                                           comum + (it.Nutricional.Qtd < 1 ? std::string(209, ' ') : "") +
                                               FieldT(it.InformacaoExtra.Receita, 615),
                                           true, true));
        passo(i);
    }
}

void GerarUranoURF32(TOrviCargaBalItens& itens, Listas& l, const Passo& passo) {
    for (int i = 0; i < itens.Count(); ++i) {
        const auto& it = itens[i];
        std::string preco = platform::sys::FormatCurr("###,###,##0.00", it.ValorVenda.RoundTo(2), Settings(','));
        // The subtraction is unsigned; without min a price longer than nine characters would wrap
        // it to a huge fill.
        preco = FirstChars(std::string(9 - std::min<std::size_t>(9, CharCount(preco)), ' ') + preco, 9);
        // Turns the grouping sign into a comma as well: 1234.50 is formatted as 1.234,50 and
        // written as 1,234,50.
        std::replace(preco.begin(), preco.end(), '.', ',');
        l.At(kProdutos).Add(FieldB(it.Codigo, 6) + "*" + TipoVenda(it.Tipo, "0", "6") + FieldT(it.Descricao, 20) +
                            preco + FieldB(it.Validade, 5) + (it.TipoValidade == tpvMeses ? "M" : "D"));
        const auto& n = it.Nutricional;
        // Written for each product, with or without a portion; only the link in kProdNutri depends
        // on Qtd.
        l.At(kNutricional).Add(FieldB(it.Codigo, 5) + FieldZ(n.Qtd, 6) + FieldZ(n.ValorEnergetico, 5) +
                               FieldD(n.Carboidrato, 6, 1) + FieldD(n.Proteina, 6, 1) + FieldD(n.GorduraTotal, 6, 1) +
                               FieldD(n.GorduraSaturada, 6, 1) + FieldD(n.GorduraTrans, 6, 1) +
                               FieldD(n.Fibra, 6, 1) + FieldD(n.Sodio, 5, 2));
        const std::string link = FieldB(it.Codigo, 6) + FieldB(it.Codigo, 5);
        if (n.Qtd > 0) l.At(kProdNutri).Add(link);
        // The length test comes first so that a short text never enters the list. The link follows
        // only a record that was really added, which keeps one link to each recipe record.
        if (CharCount(it.InformacaoExtra.Receita) > 2 &&
            l.At(kInfoExtra).AddUnique(FieldZ(it.Codigo, 4) + " " + FieldT(it.InformacaoExtra.Receita, 254)))
            l.At(kProdReceita).Add(link);
        passo(i);
    }
}

void GerarRamuza(TOrviCargaBalItens& itens, Listas& l, const Passo& passo) {
    for (int i = 0; i < itens.Count(); ++i) {
        const auto& it = itens[i];
        const auto& n = it.Nutricional;
        std::string r = FieldZ(i + 1, 4) + "A" + "0" + FieldZ(it.Codigo, 6) + FieldD(it.ValorVenda, 6, 2) +
                        TipoVenda(it.Tipo, "0", "1") + FieldZ(it.Validade, 3) + std::string(13, '0') +
                        FieldD(it.Tara.Valor, 5, 4) + FieldZ(it.ModeloEtiqueta, 2) + "01" + FieldZ(n.Qtd, 5) +
                        FieldZ(n.ValorEnergetico, 3);
        // The order fixes the group numbers: the first entry becomes 02 and the last 08.
        const Currency nutrientes[] = {n.Carboidrato, n.Proteina, n.GorduraTotal, n.GorduraSaturada,
                                       n.GorduraTrans, n.Fibra, n.Sodio};
        int grupo = 2;
        for (Currency v : nutrientes) r += FieldZ(grupo++, 2) + FieldZ(n.Qtd, 5) + FieldD(v, 3, 2);
        // Four groups of ten zeros follow the seven filled ones, which brings the record to its
        // fixed 192 characters.
        for (int k = 0; k < 4; ++k) r += "00" "00000" "000";
        r += "##" + FieldT(it.Descricao, 24) + "####";
        l.At(kProdutos).Add(r);
        passo(i);
    }
}

}  // namespace backoffice::products::scales
