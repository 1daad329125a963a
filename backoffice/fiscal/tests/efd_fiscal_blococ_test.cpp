// Block C of company 12's February 2024: the NFC-e (regular, cancelled,
// without key), the invoice on term, the purchase with its items, the
// fiscal printer's day by profile, and the rows that stop the run.
#include "efd_fiscal_fixture.h"

#include <algorithm>
#include <map>

#include <backoffice/fiscal/regras_sped.h>
#include <common/nota_calculo.h>

namespace backoffice::fiscal::testing {
namespace {

using platform::sys::Currency;

TEST_F(EfdFiscal, BlockCOfTheMonthInProfileA) {
    const auto l = Linhas(Gera());
    const auto c100 = DoRegistro(l, "C100");
    ASSERT_EQ(c100.size(), 4u);
    // NFC-e 101 as its document declares it: goods 100.00 (VL_MERC), the 5.00 discount,
    // 95.00 the document's value (VL_DOC); the company is under the Simples: no ICMS.
    EXPECT_EQ(c100[0][1], "1");
    EXPECT_EQ(c100[0][2], "0");
    EXPECT_EQ(c100[0][3], "");
    EXPECT_EQ(c100[0][4], "65");
    EXPECT_EQ(c100[0][5], "00");
    EXPECT_EQ(c100[0][7], "000000101");
    EXPECT_EQ(c100[0][8], "35240211222333000181650010000001011000001012");
    EXPECT_EQ(c100[0][11], "95,00");
    EXPECT_EQ(c100[0][12], "0");
    EXPECT_EQ(c100[0][13], "5,00");
    EXPECT_EQ(c100[0][15], "100,00");
    EXPECT_EQ(c100[0][16], "9");
    EXPECT_EQ(c100[0][20], "0,00");  // VL_BC_ICMS
    EXPECT_EQ(c100[0][21], "0,00");  // VL_ICMS
    // The cancelled NFC-e: "02", its key, no values.
    EXPECT_EQ(c100[1][5], "02");
    EXPECT_EQ(c100[1][8], "35240211222333000181650010000001021000001020");
    for (std::size_t i = 11; i < c100[1].size(); ++i) EXPECT_EQ(c100[1][i], "") << "field " << i;
    // The invoice: three receivables, on term; freight "4" is none.
    EXPECT_EQ(c100[2][3], "C7");
    EXPECT_EQ(c100[2][4], "55");
    EXPECT_EQ(c100[2][7], "000000077");
    EXPECT_EQ(c100[2][12], "1");
    EXPECT_EQ(c100[2][16], "9");
    // The purchase from supplier 7, cash.
    EXPECT_EQ(c100[3][1], "0");
    EXPECT_EQ(c100[3][2], "1");
    EXPECT_EQ(c100[3][3], "F7");
    EXPECT_EQ(c100[3][7], "000004521");
    EXPECT_EQ(c100[3][12], "0");
    const auto c110 = DoRegistro(l, "C110");
    ASSERT_EQ(c110.size(), 1u);
    EXPECT_EQ(c110[0][1], "I501");
    const auto c170 = DoRegistro(l, "C170");
    ASSERT_EQ(c170.size(), 2u);
    EXPECT_EQ(c170[0][1], "001");
    EXPECT_EQ(c170[0][2], "00000012");
    EXPECT_EQ(c170[0][11], "1102");
    EXPECT_EQ(c170[1][1], "002");
    EXPECT_EQ(c170[1][2], "123456789");
    const auto c190 = DoRegistro(l, "C190");
    ASSERT_EQ(c190.size(), 3u);
    EXPECT_EQ(c190[0][1], "000");  // the NFC-e's CST "00" gets its leading zero
    EXPECT_EQ(c190[0][3], "0,00");   // no rate where the document has no ICMS
    EXPECT_EQ(c190[0][4], "95,00");  // VL_OPR: the document's value
    EXPECT_EQ(c190[0][5], "0,00");
    EXPECT_EQ(c190[0][6], "0,00");
    EXPECT_EQ(DoRegistro(l, "C400").size(), 1u);
    const auto c405 = DoRegistro(l, "C405");
    ASSERT_EQ(c405.size(), 1u);
    EXPECT_EQ(c405[0][1], "10022024");
    const auto c420 = DoRegistro(l, "C420");
    ASSERT_EQ(c420.size(), 1u);
    EXPECT_EQ(c420[0][1], "01T1800");
    EXPECT_EQ(c420[0][3], "01");
    EXPECT_EQ(c420[0][4], "TOTALIZADOR 01T1800");
    EXPECT_EQ(DoRegistro(l, "C425").size(), 0u);
    const auto c460 = DoRegistro(l, "C460");
    ASSERT_EQ(c460.size(), 1u);
    EXPECT_EQ(c460[0][3], "000000555");
    const auto c470 = DoRegistro(l, "C470");
    ASSERT_EQ(c470.size(), 1u);
    EXPECT_EQ(c470[0][1], "00000012");
    EXPECT_EQ(c470[0][5], "30,00");
    EXPECT_EQ(c470[0][6], "000");
    const auto c490 = DoRegistro(l, "C490");
    ASSERT_EQ(c490.size(), 1u);
    EXPECT_EQ(c490[0][4], "30,00");
    EXPECT_EQ(c490[0][6], "5,40");
    EXPECT_EQ(DoRegistro(l, "C495").size(), 0u);
}

// B: C425 under the taxed totalizer and no C460; C: no C170; A: C460/C470.
// A note cancelled at SEFAZ stays in the file as "02" with its key only, also once
// its cancellation's records marked it cancelled here; one cancelled here before it
// was ever sent is left out. Neither counts in the assessment.
TEST_F(EfdFiscal, ANoteCancelledAtSefazStaysDeclaredAsCancelled) {
    const std::string e110 = DoRegistro(Linhas(Gera()), "E110").at(0).at(5);
    struct Nota {
        int cod, numero;
        const char* canceladaNf;
        const char* statusCancelado;
        const char* chave;
        const char* protocolo;
    };
    for (const Nota& n : {Nota{502, 78, "S", "'S'", "'35240211222333000181550010000000781000000780'", "'135240000000002'"},
                          Nota{503, 79, "N", "'S'", "'35240211222333000181550010000000791000000791'", "'135240000000003'"},
                          Nota{504, 80, "S", "NULL", "NULL", "NULL"}}) {
        Sql("INSERT INTO NOTA_FISCAL (COD_NF, COD_EMP, COD_CLI, NUMERO_NOTA_NF, SERIE_NOTA, DATA_EMISSAO_NF,"
            " DATA_SAIDA_NF, CANCELADA_NF, STATUS_CANCELADO, CODIFICACAO_FISCAL, TIPO_NOTA_FISCAL, CHAVE_ACESSO_NFE,"
            " PROTOCOLO_NFE, VALOR_TOTAL_NF, VALOR_TOTAL_PROD_NF, BASE_CALCULO_ICMS_NF, VALOR_ICMS_NF) VALUES (" +
            std::to_string(n.cod) + ", 12, 7, " + std::to_string(n.numero) + ", '1', '2024-02-13', '2024-02-13', '" +
            n.canceladaNf + "', " + n.statusCancelado + ", '55', 1, " + n.chave + ", " + n.protocolo +
            ", 40.00, 40.00, 40.00, 7.20)");
        Sql("INSERT INTO ITENS_NOTA_FISCAL (COD_NF, ORDEM, COD_PRO, CST, COD_CFO, ALIQ, VALOR_TOTAL, BASE_CALCULO,"
            " VALOR_ICMS) VALUES (" + std::to_string(n.cod) + ", 1, 12, '000', 5102, 18, 40.00, 40.00, 7.20)");
    }
    const auto l = Linhas(Gera());
    std::map<std::string, std::vector<std::string>> porNumero;
    for (const auto& c : DoRegistro(l, "C100"))
        if (c.at(4) == "55") porNumero[c.at(7)] = c;
    for (const auto& [numero, chave] : std::map<std::string, std::string>{
             {"000000078", "35240211222333000181550010000000781000000780"},
             {"000000079", "35240211222333000181550010000000791000000791"}}) {
        SCOPED_TRACE(numero);
        ASSERT_EQ(porNumero.count(numero), 1u);
        const auto& c = porNumero[numero];
        EXPECT_EQ(c.at(5), "02");
        EXPECT_EQ(c.at(8), chave);
        EXPECT_EQ(c.at(3), "");
        for (std::size_t i = 9; i < c.size(); ++i) EXPECT_EQ(c[i], "") << "field " << i;
    }
    EXPECT_EQ(porNumero.count("000000080"), 0u) << "cancelled before it was sent";
    EXPECT_EQ(DoRegistro(l, "E110").at(0).at(5), e110) << "the cancelled notes' ICMS kept out of the assessment";
}

TEST_F(EfdFiscal, TheProfileDecidesBlockC) {
    struct Caso {
        const char* perfil;
        std::size_t c170, c460, c470, c425, c490;
    };
    for (const Caso& c : {Caso{"A", 2, 1, 1, 0, 1}, Caso{"B", 2, 0, 0, 1, 1}, Caso{"C", 0, 0, 0, 0, 1}}) {
        SCOPED_TRACE(c.perfil);
        const auto l = Linhas(Gera(std::string("UPDATE EMPRESA SET PERFIL_EFD = '") + c.perfil + "' WHERE COD_EMP = 12"));
        EXPECT_EQ(DoRegistro(l, "C100").size(), 4u);
        EXPECT_EQ(DoRegistro(l, "C190").size(), 3u);
        EXPECT_EQ(DoRegistro(l, "C170").size(), c.c170);
        EXPECT_EQ(DoRegistro(l, "C460").size(), c.c460);
        EXPECT_EQ(DoRegistro(l, "C470").size(), c.c470);
        EXPECT_EQ(DoRegistro(l, "C425").size(), c.c425);
        EXPECT_EQ(DoRegistro(l, "C490").size(), c.c490);
    }
}

// Older rows keep the discount negative: its absolute value goes to VL_DESC.
// An NFC-e without key is "05" with nothing else; a voided invoice keeps its C110.
TEST_F(EfdFiscal, DiscountSignsVoidedNumbersAndFreight) {
    Sql("UPDATE VENDAS SET DESCONTO_VEN = -5.00 WHERE COD_VEN = 9001");
    Sql("UPDATE VENDAS SET CHAVE_NFCE = NULL, CANCELADA_VEN = 0 WHERE COD_VEN = 9002");
    Sql("UPDATE NOTA_FISCAL SET STATUS_INUTILIZADO = 'S' WHERE COD_NF = 501");
    const auto l = Linhas(Gera());
    const auto c100 = DoRegistro(l, "C100");
    ASSERT_EQ(c100.size(), 4u);
    EXPECT_EQ(c100[0][13], "5,00");
    EXPECT_EQ(c100[0][11], "95,00");
    EXPECT_EQ(c100[0][15], "100,00");
    EXPECT_EQ(c100[1][5], "05");
    EXPECT_EQ(c100[1][8], "");
    EXPECT_EQ(c100[2][5], "05");
    EXPECT_EQ(c100[2][3], "");
    EXPECT_EQ(c100[2][8], "");
    EXPECT_EQ(DoRegistro(l, "C110").size(), 1u);
    EXPECT_EQ(DoRegistro(l, "C190").size(), 2u);  // the NFC-e and the purchase
    const std::vector<std::pair<const char*, efd::TOrviIndFrt>> fretes = {
        {"1", efd::TOrviIndFrt::tfPorContaEmitente}, {"2", efd::TOrviIndFrt::tfPorContaDestinatario},
        {"3", efd::TOrviIndFrt::tfPorContaTerceiros}, {"4", efd::TOrviIndFrt::tfSemCobrancaFrete},
        {"", efd::TOrviIndFrt::tfPorContaEmitente}};
    for (const auto& [f, e] : fretes) EXPECT_EQ(IndFrtDaNota(f), e) << f;
    EXPECT_EQ(CstNFCe("40"), "040");
    EXPECT_EQ(CstNFCe("040"), "040");
}

// An empty month: C001 without data and its C990.
TEST_F(EfdFiscal, AMonthWithoutDocumentsHasAnEmptyBlockC) {
    ProgressoSped p;
    ASSERT_TRUE(dm_.GeraSped(tdb_.Db(), 12, EncodeDate(2024, 3, 1), EncodeDate(2024, 3, 31), p, Pasta()));
    const auto l = Linhas((pasta_ / "SPED_Fiscal" / "12SPEDFiscal_01032024.txt").string());
    std::vector<std::string> c;
    for (const auto& x : l)
        if (x.rfind("|C", 0) == 0) c.push_back(x);
    EXPECT_EQ(c, (std::vector<std::string>{"|C001|1|", "|C990|2|"}));
}

// Block C rows the file cannot carry as they are: a Bahia company's maps
// (C495 would be made up), a purchase number that is no number, an invoice
// whose customer has no document (no 0150 for its COD_PART).
TEST_F(EfdFiscal, MissingBlockCDataStopsTheRunNamingTheRow) {
    const std::vector<Falta> casos = {
        {"UPDATE EMPRESA SET EST_EMP = 'BA' WHERE COD_EMP = 12",
         "UPDATE EMPRESA SET EST_EMP = 'SP' WHERE COD_EMP = 12", "MAPA_RESUMO 9001"},
        {"UPDATE ENTRADAS SET NUMNF_ENT = '45A' WHERE COD_ENT = 801",
         "UPDATE ENTRADAS SET NUMNF_ENT = '4521' WHERE COD_ENT = 801", "ENTRADAS 801"},
        {"UPDATE CLIENTE SET CNPJ_CLI = '' WHERE COD_CLI = 7",
         "UPDATE CLIENTE SET CNPJ_CLI = '11.444.777/0001-61' WHERE COD_CLI = 7", "NOTA_FISCAL 501"},
    };
    ConfereFaltas(casos);
}

// C190's VL_OPR as the guide computes it, per CST, CFOP and rate from the note's items:
// goods - the item's discount + its freight, insurance and other-expense shares + ST + IPI
// (the insurance and other expenses shared over the goods as the note shared them); the
// groups sum to VL_DOC with nothing spread. VL_RED_BC is the amount the reduction left
// out of the base, not its percentage. The note of 300.00 in two groups: 2 x 100.00 at
// 18% and 1 x 100.00 at 12%, each item carrying the shares finalisation stored.
TEST_F(EfdFiscal, C190OperationIsEachGroupsItems) {
    Sql("UPDATE ITENS_NOTA_FISCAL SET QUANT = 2, UNIT = 100, VALOR_TOTAL = 200, BASE_CALCULO = 200, VALOR_ICMS = 36"
        " WHERE COD_NF = 501");
    Sql("INSERT INTO ITENS_NOTA_FISCAL (COD_NF, ORDEM, COD_PRO, CST, COD_CFO, ALIQ, QUANT, UNIT, VALOR_TOTAL,"
        " BASE_CALCULO, VALOR_ICMS) VALUES (501, 2, 123456789, '000', 5102, 12, 1, 100, 100.00, 100.00, 12.00)");
    struct Caso {
        const char* nome;
        double desconto1, desconto2, frete1, frete2, seguro, outras, st, ipi;
        const char* doc;
        const char* opr18;
        const char* opr12;
    };
    for (const Caso& c : {Caso{"discount and other expenses", 10, 5, 0, 0, 0, 10, 0, 0, "295,00", "196,67", "98,33"},
                          Caso{"freight and insurance", 0, 0, 8, 4, 3, 0, 0, 0, "315,00", "210,00", "105,00"},
                          Caso{"ST on the first, IPI on the second", 0, 0, 0, 0, 0, 0, 9, 5, "314,00", "209,00", "105,00"},
                          Caso{"all of them", 10, 5, 8, 4, 3, 10, 9, 5, "324,00", "215,67", "108,33"},
                          Caso{"an odd discount", 2.22, 1.11, 0, 0, 0, 0, 0, 0, "296,67", "197,78", "98,89"},
                          Caso{"none", 0, 0, 0, 0, 0, 0, 0, 0, "300,00", "200,00", "100,00"}}) {
        SCOPED_TRACE(c.nome);
        const double desconto = c.desconto1 + c.desconto2, frete = c.frete1 + c.frete2;
        const double total = 300 - desconto + frete + c.seguro + c.outras + c.st + c.ipi;
        Sql("UPDATE NOTA_FISCAL SET VALOR_TOTAL_NF = " + std::to_string(total) +
            ", DESCONTO_NF = " + std::to_string(desconto) + ", VALOR_FRETE_NF = " + std::to_string(frete) +
            ", VALOR_SEGURO_NF = " + std::to_string(c.seguro) + ", OUTRAS_DESPESAS_NF = " + std::to_string(c.outras) +
            ", VALOR_SUBST_NF = " + std::to_string(c.st) + ", VALOR_IPI_NF = " + std::to_string(c.ipi) +
            " WHERE COD_NF = 501");
        Sql("UPDATE ITENS_NOTA_FISCAL SET VALOR_SUBTRIB = " + std::to_string(c.st) + ", DESCONTO = " +
            std::to_string(c.desconto1) + ", FRETE = " + std::to_string(c.frete1) + " WHERE COD_NF = 501 AND ORDEM = 1");
        Sql("UPDATE ITENS_NOTA_FISCAL SET VALOR_IPI = " + std::to_string(c.ipi) + ", DESCONTO = " +
            std::to_string(c.desconto2) + ", FRETE = " + std::to_string(c.frete2) + " WHERE COD_NF = 501 AND ORDEM = 2");
        const auto l = Linhas(Gera());
        // The note's C190 follow its C100 (the third) up to the purchase's.
        std::vector<std::vector<std::string>> grupos;
        std::string doc;
        int c100 = 0;
        for (const auto& x : l) {
            if (x.rfind("|C100|", 0) == 0 && ++c100 == 3) doc = Campos(x)[11];
            if (x.rfind("|C190|", 0) == 0 && c100 == 3) grupos.push_back(Campos(x));
        }
        EXPECT_EQ(doc, c.doc);
        ASSERT_EQ(grupos.size(), 2u);
        EXPECT_EQ(grupos[0][3], "12,00");
        EXPECT_EQ(grupos[0][4], c.opr12);
        EXPECT_EQ(grupos[1][3], "18,00");
        EXPECT_EQ(grupos[1][4], c.opr18);
        EXPECT_EQ(Currency::FromString(grupos[0][4]) + Currency::FromString(grupos[1][4]), Currency::FromString(doc));
        EXPECT_EQ(grupos[0][9] + grupos[1][9], "0,000,00") << "no reduction, none left out";
    }
    // A reduction of 33.33% on the first item's 200.00: 133.34 in the base, 66.66 left out.
    Sql("UPDATE ITENS_NOTA_FISCAL SET REDUCAO_ICMS = 33.33, BASE_CALCULO = 133.34, VALOR_ICMS = 24.00 WHERE COD_NF = 501"
        " AND ORDEM = 1");
    {
        const auto c190 = DoRegistro(Linhas(Gera()), "C190");
        bool achou = false;
        for (const auto& g : c190)
            if (g[3] == "18,00" && g[2] == "5102") {
                achou = true;
                EXPECT_EQ(g[5], "133,34");
                EXPECT_EQ(g[9], "66,66") << "VL_RED_BC is an amount";
            }
        EXPECT_TRUE(achou);
    }
    // A purchase's groups sum to its value as well (the line total holds its ST; IPI and
    // freight from the header).
    Sql("UPDATE ENTRADAS SET TOTAL_ENT = 160, FRETE_ENT = 4, VL_IPI = 6 WHERE COD_ENT = 801");
    Sql("UPDATE ITENS_ENTRADA SET VALOR_IPI = 6 WHERE COD_ENT = 801 AND ORDEM = 1");
    const auto l = Linhas(Gera());
    const auto c190 = DoRegistro(l, "C190");
    ASSERT_FALSE(c190.empty());
    EXPECT_EQ(c190.back()[2], "1102");
    EXPECT_EQ(c190.back()[4], "160,00");
}

// The NFC-e's figures as its document declares them: the sale's unconditional discount
// is outside the ICMS base, shared equally where an item can take it and never above an
// item's value (less a cent); so no C190 has a base above its operation.
TEST_F(EfdFiscal, TheNFCesBaseIsNetOfTheSalesDiscount) {
    struct Caso {
        std::vector<double> itens;
        double desconto;
        std::vector<const char*> cotas;
    };
    for (const Caso& c : {Caso{{27.90, 2.00, 27.90}, 10, {"4,00", "1,99", "4,01"}},
                          Caso{{50, 50}, 5, {"2,50", "2,50"}},
                          Caso{{10, 10, 10}, 10, {"3,33", "3,33", "3,34"}},
                          Caso{{0.50, 0.05, 100}, 3, {"0,49", "0,04", "2,47"}},
                          Caso{{100}, 5, {"5,00"}}}) {
        std::vector<Currency> v;
        for (double x : c.itens) v.push_back(Currency::FromDouble(x));
        const auto cotas = common::notas::RateiaDesconto(v, Currency::FromDouble(c.desconto));
        ASSERT_EQ(cotas.size(), c.cotas.size());
        Currency soma;
        for (std::size_t i = 0; i < cotas.size(); ++i) {
            EXPECT_EQ(cotas[i].RoundHalfEven(2).ToString(), Currency::FromString(c.cotas[i]).ToString())
                << c.desconto << " item " << i;
            EXPECT_LT(cotas[i], v[i]) << "item " << i;
            soma += cotas[i];
        }
        EXPECT_EQ(soma, Currency::FromDouble(c.desconto));
    }
    // Normal regime: the NFC-e of 100.00 less 5.00 declares base 95.00 and ICMS 17.10; an
    // item of 2.00 in a sale with 10.00 of discount keeps a positive base.
    Sql("UPDATE EMPRESA SET TIPO_EMP = 1 WHERE COD_EMP = 12");
    Sql("UPDATE ITENS_VENDA SET QUANT = 1, VALOR = 27.90 WHERE COD_VEN = 9001");
    Sql("INSERT INTO ITENS_VENDA (COD_VEN, ORDEM, COD_PRO, QUANT, VALOR, DESCONTO, CANCELADO) VALUES"
        " (9001, 2, 123456789, 1, 2.00, 0, 0)");
    Sql("INSERT INTO ITENS_VENDA (COD_VEN, ORDEM, COD_PRO, QUANT, VALOR, DESCONTO, CANCELADO) VALUES"
        " (9001, 3, 12, 1, 27.90, 0, 0)");
    Sql("UPDATE VENDAS SET TOTAL_VEN = 47.80, DESCONTO_VEN = 10 WHERE COD_VEN = 9001");
    const auto l = Linhas(Gera());
    const auto c100 = DoRegistro(l, "C100");
    EXPECT_EQ(c100[0][11], "47,80");
    EXPECT_EQ(c100[0][13], "10,00");
    EXPECT_EQ(c100[0][20], "47,80");  // VL_BC_ICMS, net
    EXPECT_EQ(c100[0][21], "8,60");   // 4.30 + 0.00 + 4.30: 23.89, 0.01 and 23.90 at 18%
    const auto c190 = DoRegistro(l, "C190");
    ASSERT_FALSE(c190.empty());
    EXPECT_EQ(c190[0][4], "47,80");
    EXPECT_EQ(c190[0][5], "47,80");
    for (const auto& g : c190)
        EXPECT_LE(Currency::FromString(g[5]), Currency::FromString(g[4])) << g[1] << " " << g[2] << " " << g[3];
}

// C170 of a purchase typed in packages: the quantity in the product's unit (10 units in
// one package of 10), with that unit; a line without it keeps the note's quantity in the
// entry unit (as imported rows older than the column).
TEST_F(EfdFiscal, APurchaseInPackagesIsDeclaredInTheProductsUnit) {
    Sql("UPDATE ITENS_ENTRADA SET QTD_PRO = 10 WHERE COD_ENT = 801 AND ORDEM = 1");
    const auto l = Linhas(Gera());
    const auto c170 = DoRegistro(l, "C170");
    ASSERT_EQ(c170.size(), 2u);
    EXPECT_EQ(c170[0][4], "10,00000");
    EXPECT_EQ(c170[0][5], "UN");
    EXPECT_EQ(c170[1][4], "5,00000");
    EXPECT_EQ(c170[1][5], "CX");
    std::vector<std::string> unidades;
    for (const auto& u : DoRegistro(l, "0190")) unidades.push_back(u[1]);
    for (const auto& i : c170)
        EXPECT_NE(std::find(unidades.begin(), unidades.end(), i[5]), unidades.end()) << i[5] << " without 0190";
    // QTDUND_ENT holds the units per package there: 1 package of 10.
    Sql("UPDATE ITENS_ENTRADA SET QTDUND_ENT = 10, QTD_PRO = 10 WHERE COD_ENT = 801 AND ORDEM = 1");
    Sql("UPDATE ITENS_ENTRADA SET QTDUND_ENT = 12, QTD_PRO = 36 WHERE COD_ENT = 801 AND ORDEM = 2");
    const auto m = DoRegistro(Linhas(Gera()), "C170");
    ASSERT_EQ(m.size(), 2u);
    EXPECT_EQ(m[0][4], "10,00000");
    EXPECT_EQ(m[1][4], "36,00000");
    EXPECT_EQ(m[1][5], "UN");
}

// The sum of VL_OPR of the C190s under the month's first NFC-e C100.
Currency OperacoesDaNFCe(const std::vector<std::string>& l) {
    Currency opr;
    bool dentro = false;
    for (const auto& linha : l) {
        const auto c = Campos(linha);
        if (c.empty()) continue;
        if (c[0] == "C100") {
            if (dentro) break;
            dentro = c.size() > 4 && c[4] == "65";
        } else if (dentro && c[0] == "C190") {
            opr += Currency::FromString(c[4]);
        }
    }
    return opr;
}

// A till that truncates its items' totals: the NFC-e declares 3,457 x 22,31 as 77,12 (not
// the rounded 77,13), so the file reads the items as the till stored them: VL_MERC less
// VL_DESC is VL_DOC, and the groups are the document's.
TEST_F(EfdFiscal, ATruncatingTillsNFCeIsDeclaredAsTheDocumentDoes) {
    Sql("UPDATE OR INSERT INTO CAIXA (COD_CAI, COD_EMP, TRUNCAR_CAI) VALUES (1, 12, 'S') MATCHING (COD_CAI, COD_EMP)");
    Sql("UPDATE ITENS_VENDA SET QUANT = 3.457, VALOR = 22.31 WHERE COD_VEN = 9001");
    Sql("UPDATE VENDAS SET TOTAL_VEN = 72.12, DESCONTO_VEN = 5 WHERE COD_VEN = 9001");
    const std::string arquivo = Gera();
    const auto l = Linhas(arquivo);
    const auto c100 = DoRegistro(l, "C100");
    ASSERT_FALSE(c100.empty());
    EXPECT_EQ(c100[0][11], "72,12");  // VL_DOC
    EXPECT_EQ(c100[0][13], "5,00");   // VL_DESC
    EXPECT_EQ(c100[0][15], "77,12");  // VL_MERC
    const Currency opr = OperacoesDaNFCe(l);
    EXPECT_EQ(opr, Currency::FromString("72,12"));
    // The same till rounding: 77,13.
    Sql("UPDATE CAIXA SET TRUNCAR_CAI = 'N' WHERE COD_CAI = 1 AND COD_EMP = 12");
    Sql("UPDATE VENDAS SET TOTAL_VEN = 72.13 WHERE COD_VEN = 9001");
    EXPECT_EQ(DoRegistro(Linhas(Gera()), "C100")[0][15], "77,13");
    const auto [rc, saida] = ConfereLeiaute(arquivo);
    if (rc == -2) GTEST_SKIP() << saida;
    EXPECT_EQ(rc, 0) << saida;
}

// A delivery sale: the fee is the NFC-e's other expenses (vOutro of its first item and in
// vNF), so the C100 declares it in VL_OUT_DA and its groups add up to VL_DOC with it.
TEST_F(EfdFiscal, ADeliveryFeeIsTheNFCesOtherExpenses) {
    Sql("UPDATE VENDAS SET TOTAL_VEN = 100.00, TAXA_ENTREGA = 5.00 WHERE COD_VEN = 9001");
    const auto l = Linhas(Gera());
    const auto c100 = DoRegistro(l, "C100");
    ASSERT_FALSE(c100.empty());
    EXPECT_EQ(c100[0][11], "100,00");  // VL_DOC
    EXPECT_EQ(c100[0][13], "5,00");    // VL_DESC
    EXPECT_EQ(c100[0][15], "100,00");  // VL_MERC
    EXPECT_EQ(c100[0][19], "5,00");    // VL_OUT_DA
    const Currency opr = OperacoesDaNFCe(l);
    EXPECT_EQ(opr, Currency::FromString("100"));
}

// An imported purchase with a discount and ST: the line stores goods less discount plus
// ST (53,60 for goods of 100,00, a discount of 50,00 and 3,60 of ST over a base of 70,00);
// the C170 declares the goods, the discount and the ST base and value, so the items add up
// to the C100's goods, discount and ST.
TEST_F(EfdFiscal, APurchaseWithDiscountAndStAddsUpToItsC100) {
    Sql("UPDATE ITENS_ENTRADA SET VALOR_TOTAL = 53.60, VALOR_DESCONTO = 50, BC_ST = 70, VALOR_SUB_TRIBUTARIA = 3.60,"
        " BASE_CALCULO = 50, VALOR_ICMS = 6 WHERE COD_ENT = 801 AND ORDEM = 1");
    Sql("UPDATE ENTRADAS SET TOTAL_ENT = 103.60, DESC_ENT = 50, BASE_SUB_TRIB = 70, VALOR_ICMS_SUB = 3.60, BC_ICMS = 100,"
        " VL_ICMS = 12 WHERE COD_ENT = 801");
    const auto l = Linhas(Gera());
    std::vector<std::string> c100;
    for (const auto& c : DoRegistro(l, "C100"))
        if (c[1] == "0") c100 = c;
    ASSERT_FALSE(c100.empty());
    const auto c170 = DoRegistro(l, "C170");
    ASSERT_EQ(c170.size(), 2u);
    EXPECT_EQ(c170[0][6], "100,00");
    EXPECT_EQ(c170[0][7], "50,00");
    EXPECT_EQ(c170[0][15], "70,00");
    EXPECT_EQ(c170[0][17], "3,60");
    Currency item, desconto, baseSt, st;
    for (const auto& i : c170) {
        item += Currency::FromString(i[6]);
        desconto += Currency::FromString(i[7]);
        baseSt += Currency::FromString(i[15]);
        st += Currency::FromString(i[17]);
    }
    EXPECT_EQ(item, Currency::FromString(c100[15]));     // VL_MERC
    EXPECT_EQ(desconto, Currency::FromString(c100[13]));  // VL_DESC
    EXPECT_EQ(baseSt, Currency::FromString(c100[22]));    // VL_BC_ICMS_ST
    EXPECT_EQ(st, Currency::FromString(c100[23]));        // VL_ICMS_ST
}

}  // namespace
}  // namespace backoffice::fiscal::testing
