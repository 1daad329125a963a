// The table service's rules as tables of cases.
#include "pos/mesas/regras.h"

#include <gtest/gtest.h>

namespace pos::mesas {
namespace {

namespace sys = platform::sys;

Currency C(const char* s) { return Currency::FromString(s); }

TEST(RegrasMesas, DesmembramentoNumeraPelaGeracao) {
    // A split puts the generation digit 2 before the number, padded to at least three digits: 15
    // gives 2015 and 0 gives 2000. From 2 to 8 the digit goes up by one, and after 9 there is no
    // further split. 1999 starts with 1, which is no generation, so the 2 goes before the whole
    // number.
    const struct {
        int codigo;
        std::optional<int> nova;
    } casos[] = {{15, 2015}, {2015, 3015}, {4015, 5015}, {8015, 9015}, {9015, std::nullopt}, {1999, 21999}, {0, 2000}};
    for (const auto& c : casos) EXPECT_EQ(NumeroDesmembrado(c.codigo), c.nova) << c.codigo;
    // Gives the number without its generation digit, so a split table is ordered with the one it
    // came from.
    EXPECT_EQ(OrdemDaMesa(3015), 15);
    EXPECT_EQ(OrdemDaMesa(15), 15);
    EXPECT_EQ(OrdemDaMesa(9001), std::nullopt);
}

TEST(RegrasMesas, DiariasPelosHorariosDaEmpresa) {
    // The base is the number of nights. An entry before 14:00 adds a day and so does a departure
    // after 12:00: from the 10th at 9 to the 12th at 13 is 2 + 1 + 1 = 4.
    const auto checkIn = sys::EncodeTime(14, 0, 0), checkOut = sys::EncodeTime(12, 0, 0);
    const struct {
        int d0, h0, d1, h1, dias;
        const char *antes, *depois;
    } casos[] = {
        {10, 15, 12, 11, 2, "NÃO", "NÃO"},
        {10, 9, 12, 11, 3, "SIM", "NÃO"},
        {10, 15, 12, 13, 3, "NÃO", "SIM"},
        {10, 9, 12, 13, 4, "SIM", "SIM"},
        {10, 9, 10, 23, 1, "", ""},  // same day: one, whatever the hours
        {10, 15, 11, 11, 1, "NÃO", "NÃO"},
    };
    for (const auto& c : casos) {
        const auto d = CalculaDiarias(sys::EncodeDateTime(2026, 3, c.d0, c.h0, 0, 0), sys::EncodeDateTime(2026, 3, c.d1, c.h1, 0, 0),
                                      checkIn, checkOut);
        EXPECT_EQ(d.dias, c.dias) << c.d0 << " " << c.h0 << " -> " << c.d1 << " " << c.h1;
        EXPECT_EQ(d.entradaAntes, c.antes);
        EXPECT_EQ(d.saidaDepois, c.depois);
    }
}

TEST(RegrasMesas, FechamentoDoQuartoCortesiaEDesconto) {
    // 3 days at 100,00, consumption 50,00, advance 30,00, discount 20,00.
    const struct {
        int cortesia;
        const char *desconto, *pagar;
        int cobradas;
    } casos[] = {
        {0, "20", "300", 3}, {1, "20", "200", 2}, {3, "20", "20", 0},  // no daily total: no discount
        {5, "0", "20", 0},                                            // courtesy beyond the days counts as all of them
        {-2, "0", "320", 3},                                          // and below zero as none
    };
    for (const auto& c : casos) {
        const auto f = CalculaFechamento(3, c.cortesia, C("100"), C("50"), C("30"), C(c.desconto));
        EXPECT_EQ(f.diariasCobradas, c.cobradas) << c.cortesia;
        EXPECT_EQ(f.totalPagar, C(c.pagar)) << c.cortesia;
    }
}

TEST(RegrasMesas, ReservaQueSobrepoeOPeriodoBloqueia) {
    auto d = [](int dia) { return sys::EncodeDateTime(2026, 3, dia, 12, 0, 0); };
    // Two periods conflict when each starts before the other ends. Both comparisons are strict,
    // which is why the last two cases, touching at one end, are free.
    const struct {
        int entrada, saida;
        bool conflita;
    } casos[] = {
        {12, 14, true},   // inside the wanted 10..20
        {8, 12, true},    // over the entry
        {18, 22, true},   // over the exit
        {5, 25, true},    // around it
        {5, 10, false},   // leaves as the guest arrives
        {20, 25, false},  // arrives as the guest leaves
    };
    for (const auto& c : casos) EXPECT_EQ(ReservaConflita(d(c.entrada), d(c.saida), d(10), d(20)), c.conflita) << c.entrada;
}

TEST(RegrasMesas, SelfServiceECooDaConferencia) {
    // The third decimal is kept: 0,450 x 39,90 is 17,955 and is not rounded to cents here.
    EXPECT_EQ(TotalItem(C("0,450"), C("39,90")), C("17,955"));
    // Goes back from the given number by the second argument less one: 120 - 2 + 1 = 119, and 120
    // - 1 + 1 = 120.
    EXPECT_EQ(CooConferencia(120, 2), 119);
    EXPECT_EQ(CooConferencia(120, 1), 120);
    EXPECT_EQ(QuantidadeRestante(C("3"), C("1")), C("2"));
    EXPECT_EQ(QuantidadeRestante(C("3"), C("3")), Currency());
}

TEST(RegrasMesas, PalavrasDoModo) {
    EXPECT_EQ(ModoDe("HOTEL"), Modo::Hotel);
    EXPECT_EQ(ModoDe("COMANDA"), Modo::Comanda);
    EXPECT_EQ(ModoDe(""), Modo::Mesa);
    // The management-report index is asked with the upper-case kind.
    EXPECT_EQ(TipoRelatorio(Modo::Mesa), "MESA");
    EXPECT_EQ(TipoRelatorio(Modo::Hotel), "QUARTO");
    // Only the word is replaced: the line break stays and the plural s is kept.
    EXPECT_EQ(TrocaPalavras("F7\r\nConsulta Mesas", Modo::Comanda), "F7\r\nConsulta Comandas");
    // The word is found in capitals too, but the replacement keeps its own spelling.
    EXPECT_EQ(TrocaPalavras("Transf. de MESA - Garçon", Modo::Hotel), "Transf. de Quarto - Atendente");
    EXPECT_EQ(Artigo(Modo::Hotel, false), "do Quarto");
    EXPECT_EQ(Artigo(Modo::Mesa, true), "do Delivery");
    EXPECT_EQ(DescricaoMesa("15"), "000015");
    // A description must be a number; it is padded to six digits or refused.
    EXPECT_EQ(DescricaoMesa("1A"), std::nullopt);
    EXPECT_EQ(Legenda("000015", Modo::Mesa, ""), "15");
    EXPECT_EQ(Legenda("000101", Modo::Hotel, "SUITE"), "[101]\nSUITE");
    // Undoes Legenda: the number is taken back out of the brackets, without the name on the second
    // line.
    EXPECT_EQ(NumeroDaLegenda("[101]\nSUITE"), "101");
    EXPECT_EQ(IconeMesa(false, 0, Modo::Comanda), 5);
    EXPECT_EQ(IconeMesa(false, 4, Modo::Hotel), 10);
    EXPECT_EQ(IconeMesa(true, 0, Modo::Mesa), 3);
    // A state without an icon gives no value, not a default icon.
    EXPECT_EQ(IconeMesa(false, 7, Modo::Mesa), std::nullopt);
    EXPECT_EQ(IconeDelivery(false, 5), 2);
}

// The account shared by the layout tests: 20 that counts, a cancelled line of 5, a line of
// quantity zero that came from another table, and an advance of 5. The long name and the long
// note, with a line break in it, force the layout to cut or wrap.
DadosConferencia Conta() {
    DadosConferencia d;
    d.mesa = "000015";
    d.dataAbertura = "28/12/2026";
    d.horaAbertura = "12:30:00";
    LinhaItem a;
    a.ordem = 1;
    a.descricao = "REFRIGERANTE LATA 350ML COM UM NOME BEM COMPRIDO DEMAIS";
    a.quantidade = C("2");
    a.valor = C("10");
    a.observacao = "SEM GELO\nCOM LIMÃO E UMA OBSERVAÇÃO COMPRIDA QUE PASSA DA LARGURA";
    a.notaProduto = "GELADO";
    LinhaItem b;
    b.ordem = 2;
    b.descricao = "PORÇÃO";
    b.quantidade = C("1");
    b.valor = C("5");
    b.cancelado = true;
    // Copied from the cancelled line, so the flag has to be cleared again. Quantity 0 keeps the
    // totals at 20 while the line still shows its table of origin.
    LinhaItem t = b;
    t.ordem = 3;
    t.cancelado = false;
    t.quantidade = C("0");
    t.mesaOrigem = "000007";
    d.itens = {a, b, t};
    d.adiantamentos = {{"SINAL", C("5"), 1, ""}};
    return d;
}

// Compares whole lines, blanks included, so a hit also proves the alignment of the columns.
bool Contem(const std::vector<std::string>& l, const std::string& s) {
    for (const auto& x : l)
        if (x == s) return true;
    return false;
}
// For lines whose end depends on the paper width: rfind with position 0 can match only at the
// start.
bool ComecaCom(const std::vector<std::string>& l, const std::string& s) {
    for (const auto& x : l)
        if (x.rfind(s, 0) == 0) return true;
    return false;
}

TEST(RegrasMesas, ConferenciaTotaisELarguras) {
    const auto l = LinhasConferencia(Conta());
    EXPECT_EQ(l.front(), "          CONFERÊNCIA DE Mesa           ");
    EXPECT_TRUE(Contem(l, "                        TOTAL:     20,00"));
    EXPECT_TRUE(Contem(l, "                ADIANTAMENTOS:      5,00"));
    EXPECT_TRUE(Contem(l, "                  FALTA PAGAR:     15,00"));
    // A cancelled item is printed and then taken off again with a negative line, so the printed
    // lines still add up to the total.
    EXPECT_TRUE(Contem(l, "                     CANCELADO     -5,00"));
    EXPECT_TRUE(Contem(l, "    Transf. da Mesa: 000007"));
    EXPECT_TRUE(Contem(l, "SINAL                            R$ 5,00"));
    // The long texts in Conta() would break this limit if they were printed uncut.
    for (const auto& x : l) EXPECT_LE(Largura(x), 40u) << "[" << x << "]";
    const auto t = TotaisDaConta(Conta());
    EXPECT_EQ(t.total, C("20"));
    EXPECT_EQ(t.faltaPagar, C("15"));
}

TEST(RegrasMesas, EntregaCabeNoPapelEstreitoETroco) {
    DadosEntrega e;
    e.pedido = 12;
    e.slot = "000501";
    e.cliente = "JOSÉ DA SILVA";
    e.endereco = "RUA DAS FLORES DO CAMPO VERDE, 1234 APTO 5";  // 42: two lines
    e.observacoes = "PORTÃO AZUL";
    e.obsMinusculas = true;
    // Every paper width with and without a margin. The margin takes up columns of the same paper,
    // so it must not push a line past the width.
    for (int colunas : {35, 40})
        for (int margem : {0, 2}) {
            auto d = Conta();
            d.taxaEntrega = C("3");
            const auto l = LinhasEntrega(d, e, colunas, margem);
            for (const auto& x : l) EXPECT_LE(Largura(x), static_cast<std::size_t>(colunas)) << colunas << " [" << x << "]";
            // The text starts one column after the margin, so even margin 0 has a blank in front.
            const std::string m(margem + 1, ' ');
            EXPECT_TRUE(ComecaCom(l, m + "Endereço: RUA DAS FLORES")) << colunas;
            // The rest of the address goes on an indented line of its own, without repeating the
            // label.
            EXPECT_TRUE(Contem(l, m + "           1234 APTO 5")) << colunas;
            // CONFERENCIA_OBS: the observation's start in lower case (cut to the paper), on 40 columns only.
            EXPECT_EQ(ComecaCom(l, m + "    OBS: sem gelo com limão e uma ob"), colunas == 40) << colunas;
        }
    auto d = Conta();
    // The advance of 30 exceeds the total of 20, with no delivery charge set on this copy, so the
    // difference is printed as 10,00 of change.
    d.adiantamentos = {{"PAGO", C("30"), 1, ""}};
    const auto l = LinhasEntrega(d, e, 40, 0);
    EXPECT_TRUE(Contem(l, "                        TROCO:     10,00"));
}

}  // namespace
}  // namespace pos::mesas
