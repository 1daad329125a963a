// Block C of company 12's February 2024: the NFC-e (regular, cancelled,
// without key), the invoice on term, the purchase with its items, the
// fiscal printer's day by profile, and the rows that stop the run.
#include "efd_fiscal_fixture.h"

#include <map>

namespace backoffice::fiscal::testing {
namespace {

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

}  // namespace
}  // namespace backoffice::fiscal::testing
