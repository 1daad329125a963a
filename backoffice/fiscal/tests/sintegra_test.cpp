// The Sintegra run on a database made from db/: company 12, February 2024,
// an entries book with one invoice, a day summary with its coupon sale (one
// item sold, one cancelled) and an inventory.
#include "sintegra_arquivo.h"

#include <backoffice/fiscal/sintegra.h>

#include <db/testing/temp_database.h>
#include <platform/db/query.h>
#include <platform/db/transaction.h>
#include <platform/sys/datetime.h>
#include <platform/sys/paths.h>

#include <gtest/gtest.h>

#include <cstdlib>

#include <fstream>
#include <map>

namespace backoffice::fiscal {
namespace {

namespace ps = platform::sys;
using testes::Le;
using testes::Linhas;

// Gives the record type used to group and compare lines. Records 60 and 61R keep their subtype
// letter, so "60M2024..." gives "60M", while a plain 61 gives "61" and stays apart from "61R". An
// empty line gives an empty type instead of throwing.
std::string Tipo(const std::string& l) {
    return l.compare(0, 2, "60") == 0 || l.compare(0, 3, "61R") == 0 ? l.substr(0, 3) : l.substr(0, 2);
}

// Each test gets its own database, filled by the constructor with one small company month, and
// then changes rows through Sql or options in o_ before calling Gera. The run's callbacks sit in
// janela_, and the result is read back from arquivo_, mostly by fixed column positions. A change
// to the seed rows moves the expected counts and amounts of nearly the whole suite.
class SintegraRun : public ::testing::Test {
protected:
    SintegraRun() : tdb_(false), pasta_("mvsintegra") {
        // The CNPJ is stored with punctuation and the validator path with blanks at both ends; the
        // tests expect bare digits in the records and a trimmed path.
        Sql("INSERT INTO EMPRESA (COD_EMP, RAZAO_EMP, CNPJ_EMP, INSC_EMP, CID_EMP, EST_EMP, FAX_EMP, END_EMP,"
            " NUMERO_EMP, BAI_EMP, CEP_EMP, RESP_EMP, TEL_EMP, CAMINHO_VALIDADOR_SINTEGRA) VALUES (12,"
            " 'MERCADO EXEMPLO LTDA', '11.222.333/0001-81', '110.042.490.114', 'SAO PAULO', 'SP', '(11) 3333-4444',"
            " 'RUA DAS FLORES', '12', 'CENTRO', '01001-000', 'JOSE', '(11) 3333-5555', '  C:\\Sintegra\\val.exe ')");
        Sql("INSERT INTO GRUPO_ICMS (COD_GRP, NOME_GRP, ICMS_SERVICO_GRP, ALIQUOTA_GRP, TIPO_GRP)"
            " VALUES (1, 'TRIBUTADO 17', 'N', 17, 'TRI')");
        Sql("INSERT INTO UNIDADE_MEDIDA (CODIGO, DESCRICAO) VALUES (1, 'UN')");
        Sql("INSERT INTO PRODUTO (COD_PRO, NOME_PRO, COD_NCM, CODIGO_BARRA_PRO, ICMS_CF_EST, CODIGO_UNIDADE_SAIDA)"
            " VALUES (7, 'CAFE', '09012100', '789000000007', 1, 1)");
        // Product 8 is sold just once, in the cancelled item below, so its presence in record 75
        // shows whether cancelled items were taken in.
        Sql("INSERT INTO PRODUTO (COD_PRO, NOME_PRO, COD_NCM, CODIGO_BARRA_PRO, ICMS_CF_EST, CODIGO_UNIDADE_SAIDA)"
            " VALUES (8, 'ACUCAR', '17019900', '789000000008', 1, 1)");
        Sql("INSERT INTO CAIXA (COD_CAI, COD_EMP, R01_NUMERO_SERIE) VALUES (1, 12, 'BE0123')");
        // The stored first COO is 0 while the day's coupon is 15, which tells the two sources of
        // that field apart. The grand totals differ by 1020 - 1000 = 20, the same as the single
        // totaliser line.
        Sql("INSERT INTO MAPA_RESUMO (CODIGO, COD_EMP, DATA, CHECKOUT, COO_INICIAL, COO_FINAL, GT_INICIAL, GT_FINAL,"
            " CONT_REDUCAO, CONTADOR_REINICIO_OPERACAO) VALUES (1, 12, '2024-02-05', 1, 0, 15, 1000, 1020, 5, 1)");
        Sql("INSERT INTO ITENS_MAPA_RESUMO (CODIGO, COD_GRP, VALOR, COD_EMP, INDICE_R03) VALUES (1, 1, 20, 12, 'T1')");
        // Item 2 was cancelled on the coupon.
        Sql("INSERT INTO VENDAS (COD_VEN, DATA_VEN, COD_CAI, COD_EMP, TOTAL_VEN, DESCONTO_VEN, CODIFICACAO_FISCAL,"
            " CUPOM_FISCAL_VEN, CANCELADA_VEN) VALUES (1, '2024-02-05', 1, 12, 20, 0, '2D', 15, 0)");
        // 2 x 10,00 = 20,00, the whole of TOTAL_VEN; the cancelled item of 5,00 is not part of
        // that total.
        Sql("INSERT INTO ITENS_VENDA (COD_VEN, ORDEM, COD_PRO, COD_EMP, QUANT, VALOR, DESCONTO, CANCELADO,"
            " VENDA_CANCELADA) VALUES (1, 1, 7, 12, 2, 10, 0, 0, 0)");
        Sql("INSERT INTO ITENS_VENDA (COD_VEN, ORDEM, COD_PRO, COD_EMP, QUANT, VALOR, DESCONTO, CANCELADO,"
            " VENDA_CANCELADA) VALUES (1, 2, 8, 12, 1, 5, 0, 1, 0)");
        // The header names no company here; the item line carries it in CODIGO_EMPRESA. EMITENTE
        // 'T' marks a third party's note, against 'P' for the company's own in the later tests.
        Sql("INSERT INTO REGISTRO_LIVRO_ENTRADAS (CODIGO, CNPJ, INSCRICAO, DATA, UF, CODIFICACAO_FISCAL, SERIE_NOTA,"
            " EMITENTE, NUMERO_NOTA, SITUACAO) VALUES (1, '44555666000199', 'ISENTO', '2024-02-06', 'SP', '55', '1',"
            " 'T', 321, 'N')");
        Sql("INSERT INTO ITENS_REGISTRO_LIVRO_ENTRADAS (CODIGO, ORDEM, CFOP, VALOR_TOTAL, BASE_CALCULO, VALOR_ICMS,"
            " ISENTA_NAO_TRIBUTADA, OUTRAS, ALIQUOTA, CODIGO_EMPRESA) VALUES (1, 1, 1102, 1234.5, 1234.5, 209.87,"
            " 0, 0, 17, 12)");
        // The period covers both ends of a leap February. Record 74 is off because the seed has no
        // inventory; a test that wants it must add one and set codInventario too.
        o_.inicio = ps::EncodeDate(2024, 2, 1);
        o_.fim = ps::EncodeDate(2024, 2, 29);
        o_.codEmp = 12;
        o_.r74 = false;
        arquivo_ = pasta_.File("sintegra.txt");
    }
    // Commits after every statement because Gera hands the run connection settings, not this
    // connection: rows left uncommitted here would not be visible to another connection.
    void Sql(const std::string& sql) {
        platform::db::Query q(tdb_.Db());
        q.SetSQL(sql);
        q.ExecSQL();
        tdb_.Db().DefaultTransaction().Commit();
    }
    // Reads o_, arquivo_ and janela_ as they stand at the call, so tests set them first. A second
    // call in the same test replaces the file of the first.
    ResultadoSintegra Gera() { return GeraArquivoSintegra(tdb_.Settings(), o_, arquivo_, janela_); }
    // Unticks all twelve optional records. What a run still writes after this is the fixed frame
    // of 10, 11 and 90.
    void Nenhum() {
        o_.r50 = o_.r54 = o_.r60M = o_.r60A = o_.r60D = o_.r60I = o_.r60R = false;
        o_.r61 = o_.r61R = o_.r70 = o_.r74 = o_.r75 = false;
    }

    db::testing::TempDatabase tdb_;
    ps::TempFolder pasta_;
    OpcoesSintegra o_;
    JanelaSintegra janela_;
    std::string arquivo_;
};

TEST_F(SintegraRun, EveryBoxUntickedGives10And11And90) {
    Nenhum();
    const ResultadoSintegra r = Gera();
    // The totals are ten-character groups, a type of two digits and a count of eight. Type 99
    // counts all lines, here 10, 11 and 90 itself, hence 3.
    EXPECT_EQ(r.totais, "9900000003");
    const std::string texto = Le(arquivo_);
    ASSERT_GE(texto.size(), 2u);
    EXPECT_NE(texto.substr(texto.size() - 2), "\r\n");  // no line end after record 90
    const auto l = Linhas(texto);
    ASSERT_EQ(l.size(), 3u);
    for (const auto& x : l) EXPECT_EQ(x.size(), 126u);
    EXPECT_EQ(l[0].substr(0, 16), "1011222333000181");
    // The header holds the first and last day of the period side by side as yyyymmdd.
    EXPECT_EQ(l[0].substr(107, 16), "2024020120240229");
    EXPECT_EQ(l[0].substr(123, 3), "331");
    // The street number '12' filled to five digits; it follows the two-digit type and a street
    // field of 34 characters.
    EXPECT_EQ(l[1].substr(36, 5), "00012");
    // Type, CNPJ, and the state registration stripped to 12 digits and padded to 14, so the totals
    // begin at position 30.
    EXPECT_EQ(l[2].substr(0, 40), "9011222333000181110042490114  9900000003");
    // The last column holds the number of type 90 lines. Reading to the end of the string also
    // proves that nothing follows it.
    EXPECT_EQ(l[2].substr(125), "1");
    EXPECT_FALSE(ps::FileExists(arquivo_ + ".tmp"));
}

TEST_F(SintegraRun, TheRecordsInTheirOrderWithTheirTotals) {
    std::vector<std::string> memo;
    janela_.memo = [&](const std::string& m) { memo.push_back(m); };
    const ResultadoSintegra r = Gera();
    const auto l = Linhas(Le(arquivo_));
    std::vector<std::string> tipos;
    for (const auto& x : l) {
        EXPECT_EQ(x.size(), 126u) << x;
        tipos.push_back(Tipo(x));
    }
    // Types follow one another in a fixed order, with the 60 subtypes in the order M, A, D, I, R.
    // The indexes used on l below depend on this list, so a new record type means renumbering
    // them.
    EXPECT_EQ(tipos, (std::vector<std::string>{"10", "11", "50", "60M", "60A", "60D", "60D", "60I", "60I", "60R",
                                                "60R", "75", "75", "90"}));
    // Reads as 50: 1, 60: 8, 75: 2, 99: 14. The subtypes of 60 share one total, and 10 and 11 have
    // no group of their own but count in the 14.
    EXPECT_EQ(r.totais, "5000000001600000000875000000029900000014");
    // 50: the book's amounts in hundredths.
    EXPECT_EQ(l[2].substr(56, 13), "0000000123450");
    // 60M: the first COO from the day's first coupon, the gross from the totaliser lines.
    EXPECT_EQ(l[3].substr(36, 6), "000015");
    // The one totaliser line of 20,00 in hundredths, over 16 digits.
    EXPECT_EQ(l[3].substr(57, 16), "0000000000002000");
    // The cancelled item goes in as "CANC"; the sold one at 17%: base 20,00, ICMS 3,40.
    const std::string d7 = l[5], d8 = l[6];
    // The product code is left-aligned and filled with blanks to 14, unlike the zero-filled
    // numbers around it.
    EXPECT_EQ(d7.substr(31, 14), "7             ");
    EXPECT_EQ(d7.substr(90, 4), "1700");
    EXPECT_EQ(d7.substr(94, 13), "0000000000340");
    EXPECT_EQ(d8.substr(31, 1), "8");
    EXPECT_EQ(d8.substr(90, 4), "CANC");
    // The cancelled item again, now in the second 60I and the second 60R. The rate field it
    // replaces starts at 94 in 60I and at 68 in 60R, against 90 in 60D.
    EXPECT_EQ(l[8].substr(94, 4), "CANC");
    EXPECT_EQ(l[10].substr(68, 4), "CANC");
    // The memo is for sales without a coupon number, and the seed's sale has coupon 15.
    EXPECT_TRUE(memo.empty());

    // Without "Incluir Cancelados" the cancelled item is in none of them, nor in 75.
    o_.incluirCancelados = false;
    // Leaving the item out removes one line each from 60D, 60I, 60R and 75: the total of 60 falls
    // from 8 to 5, that of 75 from 2 to 1, and all lines from 14 to 10.
    const ResultadoSintegra sem = Gera();
    tipos.clear();
    for (const auto& x : Linhas(Le(arquivo_))) tipos.push_back(Tipo(x));
    EXPECT_EQ(tipos, (std::vector<std::string>{"10", "11", "50", "60M", "60A", "60D", "60I", "60R", "75", "90"}));
    EXPECT_EQ(sem.totais, "5000000001600000000575000000019900000010");
}

TEST_F(SintegraRun, ACouponItemWithoutQuantityOrValueIsNamedAndNoFileIsMade) {
    // The old file of that name stays as it was.
    {
        // The stream is a temporary, closed at the end of the statement, so the text is on disk
        // before the run starts.
        std::ofstream(arquivo_) << "anterior";
    }
    // Zero quantity also makes the value 0 x 10,00 = 0,00, so this one item breaks two rules in
    // each record that checks it.
    Sql("UPDATE ITENS_VENDA SET QUANT = 0 WHERE COD_VEN = 1 AND ORDEM = 1");
    try {
        Gera();
        // A run that returns normally must fail the test too; without this line it would pass
        // without checking anything in the handler.
        ADD_FAILURE() << "generated";
    } catch (const ESintegraLinhas& e) {
        // The run gathers all the faults before it throws: two from 60D, named by day, till and
        // product, then two from 60I, named by sale and item.
        EXPECT_EQ(e.Linhas(), (std::vector<std::string>{
                                  "Registro 60D do dia 05/02/2024, caixa 1, produto 7: quantidade 0,000",
                                  "Registro 60D do dia 05/02/2024, caixa 1, produto 7: valor 0,00",
                                  "Registro 60I da venda 1, item 1, produto 7: quantidade 0,000",
                                  "Registro 60I da venda 1, item 1, produto 7: valor 0,00"}));
    }
    // The earlier contents survive and no .tmp is left, so a refused run has no effect on the
    // destination.
    EXPECT_EQ(Le(arquivo_), "anterior");
    EXPECT_FALSE(ps::FileExists(arquivo_ + ".tmp"));
}

TEST_F(SintegraRun, InventoryRecordsAndTheSaleWithoutCoupon) {
    // 4 units of product 8 at 2,50 make the 10,00 expected in record 74.
    Sql("INSERT INTO INVENTARIO_ESTOQUE (COD_INVENTARIO, DATA_INVENTARIO, COD_EMP) VALUES (3, '2024-02-29', 12)");
    Sql("INSERT INTO ITENS_INVENTARIO_ESTOQUE (COD_INVENTARIO, COD_PRO, QUANT, CUSTO) VALUES (3, 8, 4, 2.5)");
    // No WHERE is needed, since the seed has a single sale.
    Sql("UPDATE VENDAS SET CUPOM_FISCAL_VEN = NULL");
    // The lookup goes by the exact day of the inventory: the last day finds code 3, the first day
    // gives 0 for none.
    EXPECT_EQ(CodigoInventarioSintegra(tdb_.Db(), o_.fim, 12), 3);
    EXPECT_EQ(CodigoInventarioSintegra(tdb_.Db(), o_.inicio, 12), 0);
    o_.r74 = true;
    // The run takes the inventory code from its options, so ticking r74 goes together with setting
    // the code.
    o_.codInventario = 3;
    o_.incluirCancelados = false;
    std::vector<std::string> memo;
    janela_.memo = [&](const std::string& m) { memo.push_back(m); };
    Gera();
    std::map<std::string, std::vector<std::string>> por;
    for (const auto& x : Linhas(Le(arquivo_))) por[Tipo(x)].push_back(x);
    ASSERT_EQ(por["74"].size(), 1u);
    // Day, product code, quantity 4,000 in thousandths and value 10,00 in hundredths. The two
    // numbers have the same width but different scales.
    EXPECT_EQ(por["74"][0].substr(0, 50), "7420240229" "8             " "0000000004000" "0000000001000");
    // Product 8 is in the inventory, so in 75 even without its cancelled sale.
    EXPECT_EQ(por["75"].size(), 2u);
    ASSERT_EQ(por["60I"].size(), 1u);
    // A missing coupon number becomes zeros in the field, and the sale is reported through the
    // memo instead of stopping the run.
    EXPECT_EQ(por["60I"][0].substr(33, 6), "000000");
    EXPECT_EQ(memo, (std::vector<std::string>{"Venda - 1  05/02/2024  sem COO"}));
}

TEST_F(SintegraRun, InvoicesPurchasesModel2AndFreightFromTheirBooks) {
    Sql("INSERT INTO CFOP (COD_CFO, REGISTRADO_ECF) VALUES (5102, 'N')");
    // REGISTRADO_ECF 'S' is what sets invoice 6 apart from invoice 5 below: its record 50 goes out
    // without amounts and its item is not in 54.
    Sql("INSERT INTO CFOP (COD_CFO, REGISTRADO_ECF) VALUES (5405, 'S')");
    // The purchase of the entries book's invoice.
    Sql("INSERT INTO ENTRADAS (COD_ENT, COD_EMP, DATAENT_ENT) VALUES (1, 12, '2024-02-06')");
    // Gross 2 x 10,00 = 20,00, less 1,00 gives the base of 19,00. IPI at 10% is 2,00, taken on the
    // gross and not on the base.
    Sql("INSERT INTO ITENS_ENTRADA (COD_ENT, ORDEM, COD_PRO, COD_EMP, COD_CFOP, CST, QTD_PRO, VALOR_UNIT_PRO,"
        " VALOR_DESCONTO, BASE_CALCULO, VALOR_TOTAL, PERC_IPI, PERC_ICMS) VALUES (1, 1, 7, 12, 1102, '000', 2, 10,"
        " 1, 19, 20, 10, 17)");
    // This link leads from the book record to the purchase, whose items feed record 54; the book's
    // own item lines hold amounts per CFOP but no product.
    Sql("UPDATE REGISTRO_LIVRO_ENTRADAS SET CODIGO_ENTRADA = 1 WHERE CODIGO = 1");
    // Two exit invoices: one of a CFOP the fiscal printer registered.
    for (const char* nf : {"5", "6"}) {
        // Both invoices are 3 x 4,00 = 12,00 and differ in number and CFOP, so any difference in
        // their records comes from the CFOP.
        const std::string cfop = std::string(nf) == "5" ? "5102" : "5405";
        Sql(std::string("INSERT INTO NOTA_FISCAL (COD_NF, DATA_EMISSAO_NF, CANCELADA_NF, CODIFICACAO_FISCAL)"
                        " VALUES (") + nf + ", '2024-02-07', 'N', '55')");
        Sql(std::string("INSERT INTO ITENS_NOTA_FISCAL (COD_NF, ORDEM, COD_PRO, COD_EMP, COD_CFO, CST, QUANT, UNIT,"
                        " BASE_CALCULO, ALIQ_IPI, ALIQ) VALUES (") + nf + ", 1, 7, 12, " + cfop +
            ", '000', 3, 4, 12, 5, 17)");
        Sql(std::string("INSERT INTO REGISTRO_LIVRO_SAIDAS (CODIGO, CNPJ, INSCRICAO, DATA, UF, CODIFICACAO_FISCAL,"
                        " SERIE_NOTA, EMITENTE, NUMERO_NOTA, SITUACAO, CODIGO_SAIDA) VALUES (") + nf +
            ", '99888777000166', 'ISENTO', '2024-02-07', 'SP', '55', '1', 'P', " + nf + ", 'N', " + nf + ")");
        Sql(std::string("INSERT INTO ITENS_REGISTRO_LIVRO_SAIDAS (CODIGO, ORDEM, CFOP, VALOR_TOTAL, BASE_CALCULO,"
                        " VALOR_ICMS, ISENTA_NAO_TRIBUTADA, OUTRAS, ALIQUOTA, CODIGO_EMPRESA) VALUES (") + nf +
            ", 1, " + cfop + ", 12, 12, 2.04, 0, 0, 17, 12)");
    }
    // An invoice of ours entered in the entries book (a return).
    Sql("INSERT INTO NOTA_FISCAL (COD_NF, DATA_EMISSAO_NF, CANCELADA_NF, CODIFICACAO_FISCAL)"
        " VALUES (8, '2024-02-07', 'N', '55')");
    Sql("INSERT INTO ITENS_NOTA_FISCAL (COD_NF, ORDEM, COD_PRO, COD_EMP, COD_CFO, CST, QUANT, UNIT, BASE_CALCULO,"
        " ALIQ_IPI, ALIQ) VALUES (8, 1, 8, 12, 1202, '000', 1, 2.5, 2.5, 0, 17)");
    // Tied to our own invoice through CODIGO_NOTA_FISCAL, where the purchase uses CODIGO_ENTRADA.
    // Its product comes from the invoice's items.
    Sql("INSERT INTO REGISTRO_LIVRO_ENTRADAS (CODIGO, CNPJ, INSCRICAO, DATA, UF, CODIFICACAO_FISCAL, SERIE_NOTA,"
        " EMITENTE, NUMERO_NOTA, SITUACAO, CODIGO_NOTA_FISCAL) VALUES (3, '99888777000166', 'ISENTO', '2024-02-07',"
        " 'SP', '55', '1', 'P', 8, 'N', 8)");
    Sql("INSERT INTO ITENS_REGISTRO_LIVRO_ENTRADAS (CODIGO, ORDEM, CFOP, VALOR_TOTAL, BASE_CALCULO, VALOR_ICMS,"
        " ISENTA_NAO_TRIBUTADA, OUTRAS, ALIQUOTA, CODIGO_EMPRESA) VALUES (3, 1, 1202, 2.5, 2.5, 0.43, 0, 0, 17, 12)");
    // Model 2 invoices of a day, in the exits book and as a sale.
    Sql("INSERT INTO REGISTRO_LIVRO_SAIDAS (CODIGO, DATA, CODIFICACAO_FISCAL, SERIE_NOTA, NUMERO_NOTA,"
        " NUMERO_NOTA_FINAL, SITUACAO) VALUES (7, '2024-02-08', '02', 'D', 1, 9, 'N')");
    Sql("INSERT INTO ITENS_REGISTRO_LIVRO_SAIDAS (CODIGO, ORDEM, CFOP, VALOR_TOTAL, BASE_CALCULO, VALOR_ICMS,"
        " ISENTA_NAO_TRIBUTADA, OUTRAS, ALIQUOTA, CODIGO_EMPRESA) VALUES (7, 1, 5102, 90, 90, 15.3, 0, 0, 17, 12)");
    // The book's 90,00 above feeds record 61, while this sale of 3 x 3,00 = 9,00 feeds 61R. The
    // different amounts show which source was read.
    Sql("INSERT INTO VENDAS (COD_VEN, DATA_VEN, COD_CAI, COD_EMP, TOTAL_VEN, DESCONTO_VEN, CODIFICACAO_FISCAL,"
        " CANCELADA_VEN) VALUES (2, '2024-02-08', 1, 12, 9, 0, '02', 0)");
    Sql("INSERT INTO ITENS_VENDA (COD_VEN, ORDEM, COD_PRO, COD_EMP, QUANT, VALOR, DESCONTO, CANCELADO,"
        " VENDA_CANCELADA) VALUES (2, 1, 7, 12, 3, 3, 0, 0, 0)");
    // A freight document.
    Sql("INSERT INTO REGISTRO_LIVRO_ENTRADAS (CODIGO, CNPJ, INSCRICAO, DATA, UF, CODIFICACAO_FISCAL, SERIE_NOTA,"
        " SUB_SERIE, EMITENTE, NUMERO_NOTA, SITUACAO, CIF_FOB) VALUES (2, '33444555000111', 'ISENTO', '2024-02-09',"
        " 'SP', '08', 'U', '', 'T', 77, 'N', 1)");
    Sql("INSERT INTO ITENS_REGISTRO_LIVRO_ENTRADAS (CODIGO, ORDEM, CFOP, VALOR_TOTAL, BASE_CALCULO, VALOR_ICMS,"
        " ISENTA_NAO_TRIBUTADA, OUTRAS, ALIQUOTA, CODIGO_EMPRESA) VALUES (2, 1, 1352, 50, 50, 6, 0, 0, 12, 12)");
    // Leaves 50, 54, 61, 61R and 70 on; 74 is already off in the fixture.
    o_.r60M = o_.r60A = o_.r60D = o_.r60I = o_.r60R = o_.r75 = false;
    const ResultadoSintegra r = Gera();
    std::map<std::string, std::vector<std::string>> por;
    for (const auto& x : Linhas(Le(arquivo_))) {
        EXPECT_EQ(x.size(), 126u) << x;
        por[Tipo(x)].push_back(x);
    }
    // 50: 4, 54: 3, 61: 2 (one 61 and one 61R), 70: 1. With 10, 11 and 90 that makes 13 lines.
    EXPECT_EQ(r.totais, "50000000045400000003610000000270000000019900000013");
    // 50: the entries, then the exits; the one registered on the printer without amounts.
    ASSERT_EQ(por["50"].size(), 4u);
    EXPECT_EQ(por["50"][2].substr(56, 13), "0000000001200");
    EXPECT_EQ(por["50"][3].substr(45, 6), "000006");
    // Five amounts of 13 digits and a rate of 4, all zero, then the situation. It stays "N": no
    // amounts does not mean cancelled.
    EXPECT_EQ(por["50"][3].substr(56, 70), std::string(65, '0') + "0000N");
    // 54: the purchase (gross 20,00, discount 1,00, IPI 10% of 20,00), the entered invoice, then the
    // exit invoice (IPI 5% of 12,00).
    ASSERT_EQ(por["54"].size(), 3u);
    // Invoice number 8 and CFOP 1202 side by side. The number and the CFOP tell which of the three
    // documents each line belongs to.
    EXPECT_EQ(por["54"][1].substr(21, 10), "0000081202");
    EXPECT_EQ(por["54"][1].substr(62, 12), "000000000250");
    EXPECT_EQ(por["54"][0].substr(31, 3), "000");
    // Quantity 2,000 in thousandths over 11 digits; the amounts that follow are in hundredths over
    // 12.
    EXPECT_EQ(por["54"][0].substr(51, 11), "00000002000");
    EXPECT_EQ(por["54"][0].substr(62, 36), "000000002000" "000000000100" "000000001900");
    EXPECT_EQ(por["54"][0].substr(110, 16), "000000000200" "1700");
    EXPECT_EQ(por["54"][2].substr(21, 6), "000005");
    EXPECT_EQ(por["54"][2].substr(62, 24), "000000001200" "000000000000");
    // 5% of 3 x 4,00 = 0,60, worked out from the rate, as the invoice item stores no IPI amount
    // here.
    EXPECT_EQ(por["54"][2].substr(110, 12), "000000000060");
    // 61 with its first and last numbers; 61R per product and day, the base only for "TRI".
    ASSERT_EQ(por["61"].size(), 1u);
    // Day, model, series, an empty subseries, then the first and last number of the range, 1 to 9,
    // from one book line.
    EXPECT_EQ(por["61"][0].substr(30, 27), "20240208" "02" "D  " "  " "000001" "000009");
    ASSERT_EQ(por["61R"].size(), 1u);
    // Grouped under month and year. The product goes in by its bar code here, where 60D and 74 use
    // the product code. Quantity 3,000, then 9,00 both as gross and as base, at 17%.
    EXPECT_EQ(por["61R"][0].substr(0, 72), "61R022024" "789000000007  " "0000000003000" "0000000000000900"
                                            "0000000000000900" "1700");
    ASSERT_EQ(por["70"].size(), 1u);
    // State, model, series, blank subseries, number 77 and CFOP 1352.
    EXPECT_EQ(por["70"][0].substr(38, 17), "SP08U  0000771352");
    EXPECT_EQ(por["70"][0].substr(124, 2), "1N");
}

// Notes cancelled after their book record was written (at the tax service by the NF-e
// program, or in the back office): record 50 says "S" without values and record 54 lists
// none of their items, whatever the book kept; the note still in force is as before.
TEST_F(SintegraRun, ACancelledNoteIsListedAsCancelled) {
    Sql("INSERT INTO CFOP (COD_CFO, REGISTRADO_ECF) VALUES (5102, 'N')");
    // The two flags are set one at a time, so the test shows that either of them alone marks the
    // note as cancelled.
    struct Nota {
        const char* nf;
        const char* cancelada;
        const char* statusCancelado;
    };
    for (const Nota& n : {Nota{"5", "N", "S"}, Nota{"6", "S", "N"}, Nota{"7", "N", "N"}}) {
        Sql(std::string("INSERT INTO NOTA_FISCAL (COD_NF, COD_EMP, DATA_EMISSAO_NF, CANCELADA_NF, STATUS_CANCELADO,"
                        " CODIFICACAO_FISCAL) VALUES (") + n.nf + ", 12, '2024-02-07', '" + n.cancelada + "', '" +
            n.statusCancelado + "', '55')");
        Sql(std::string("INSERT INTO ITENS_NOTA_FISCAL (COD_NF, ORDEM, COD_PRO, COD_EMP, COD_CFO, CST, QUANT, UNIT,"
                        " BASE_CALCULO, ALIQ_IPI, ALIQ) VALUES (") + n.nf + ", 1, 7, 12, 5102, '000', 3, 4, 12, 0, 17)");
        // The book says 'N' and keeps its 12,00 for all three notes, so the "S" and the zeros
        // expected below can come only from the invoice's own flags.
        Sql(std::string("INSERT INTO REGISTRO_LIVRO_SAIDAS (CODIGO, CNPJ, INSCRICAO, DATA, UF, CODIFICACAO_FISCAL,"
                        " SERIE_NOTA, EMITENTE, NUMERO_NOTA, SITUACAO, CODIGO_SAIDA) VALUES (") + n.nf +
            ", '99888777000166', 'ISENTO', '2024-02-07', 'SP', '55', '1', 'P', " + n.nf + ", 'N', " + n.nf + ")");
        Sql(std::string("INSERT INTO ITENS_REGISTRO_LIVRO_SAIDAS (CODIGO, ORDEM, CFOP, VALOR_TOTAL, BASE_CALCULO,"
                        " VALOR_ICMS, ISENTA_NAO_TRIBUTADA, OUTRAS, ALIQUOTA, CODIGO_EMPRESA) VALUES (") + n.nf +
            ", 1, 5102, 12, 12, 2.04, 0, 0, 17, 12)");
    }
    o_.r60M = o_.r60A = o_.r60D = o_.r60I = o_.r60R = o_.r75 = false;
    Gera();
    std::vector<std::string> r50, r54;
    for (const auto& x : Linhas(Le(arquivo_))) {
        // Position 55 is the issuer, just before the amounts. Keeping "P" drops the supplier's
        // note of the seed, which is 'T'.
        if (Tipo(x) == "50" && x.substr(55, 1) == "P") r50.push_back(x);
        if (Tipo(x) == "54") r54.push_back(x);
    }
    ASSERT_EQ(r50.size(), 3u);
    // Lines come in the order of the notes: 5 and 6 are the cancelled ones, 7 is the one in force.
    for (std::size_t i = 0; i < 2; ++i) {
        SCOPED_TRACE(r50[i]);
        // 5 x 13 digits of amounts plus 4 of rate, all zero, up to the situation in the last
        // column.
        EXPECT_EQ(r50[i].substr(56, 69), std::string(69, '0'));
        EXPECT_EQ(r50[i].substr(125, 1), "S");
    }
    EXPECT_EQ(r50[2].substr(56, 13), "0000000001200");
    // The third amount, at 56 + 2 x 13 = 82: the ICMS of 2,04 as the book has it.
    EXPECT_EQ(r50[2].substr(82, 13), "0000000000204");
    EXPECT_EQ(r50[2].substr(125, 1), "N");
    // Only the note in force has its item in 54 (the entries book's purchase has no items here).
    ASSERT_EQ(r54.size(), 1u);
    EXPECT_EQ(r54[0].substr(21, 6), "000007");
    const char* data = std::getenv("MV_SHARED_DATA");
    const std::string checker = data ? std::string(data) + "/../tools/check_sintegra.py" : std::string();
    // The outside checker is optional. Its part stands last so that a skip for want of the script
    // comes after all the other checks have run.
    if (checker.empty() || !ps::FileExists(checker)) GTEST_SKIP() << "check_sintegra.py not found beside $MV_SHARED_DATA";
    // The script's output is thrown away and its exit status alone decides. The quotes keep each
    // path one argument in the shell that std::system uses.
    EXPECT_EQ(std::system(("python3 '" + checker + "' '" + arquivo_ + "' >/dev/null 2>&1").c_str()), 0)
        << "check_sintegra.py refused " << arquivo_;
}

// One NF-e issued and one supplier note imported, neither in the books: records 50 and 54
// asked for stop the run naming the books, and no file is left; once the books hold the
// notes, the file has them (checked by the published-layout checker where present).
TEST_F(SintegraRun, NotesOutsideTheBooksStopTheRunInsteadOfAFileWithoutThem) {
    // Takes out the seed's entry, so both books are empty while the period still has documents.
    Sql("DELETE FROM ITENS_REGISTRO_LIVRO_ENTRADAS");
    Sql("DELETE FROM REGISTRO_LIVRO_ENTRADAS");
    Sql("INSERT INTO CFOP (COD_CFO, REGISTRADO_ECF) VALUES (5102, 'N')");
    Sql("INSERT INTO NOTA_FISCAL (COD_NF, COD_EMP, DATA_EMISSAO_NF, CANCELADA_NF, CODIFICACAO_FISCAL)"
        " VALUES (5, 12, '2024-02-07', 'N', '55')");
    Sql("INSERT INTO ITENS_NOTA_FISCAL (COD_NF, ORDEM, COD_PRO, COD_EMP, COD_CFO, CST, QUANT, UNIT,"
        " BASE_CALCULO, ALIQ_IPI, ALIQ) VALUES (5, 1, 7, 12, 5102, '000', 3, 4, 12, 5, 17)");
    Sql("INSERT INTO ENTRADAS (COD_ENT, COD_EMP, DATAENT_ENT) VALUES (1, 12, '2024-02-06')");
    try {
        Gera();
        ADD_FAILURE() << "a file without the notes was written";
    } catch (const ESintegraLivrosVazios& e) {
        // Looks for the sentence with its counts inside the message, which leaves the rest of the
        // text free to change.
        EXPECT_NE(std::string(e.what()).find("Os livros fiscais do período estão vazios, mas o período tem 1 nota(s) "
                                             "fiscal(is) e 1 entrada(s)."),
                  std::string::npos)
            << e.what();
    }
    // Nothing stood at this path before, so the refused run must leave nothing there, not even its
    // temporary.
    EXPECT_FALSE(ps::FileExists(arquivo_));
    EXPECT_FALSE(ps::FileExists(arquivo_ + ".tmp"));
    // Without records 50 and 54 nothing depends on the books.
    o_.r50 = o_.r54 = false;
    EXPECT_NO_THROW(Gera());
    // Removes the file just made, so the lines read further down can come only from the next run.
    ps::DeleteFile(arquivo_);

    o_.r50 = o_.r54 = true;
    // Invoice 5 gets its record, found through CODIGO_SAIDA. The purchase still has none and the
    // run goes through; unlike entry 99 of the next test, its row has no CODIFICACAO_FISCAL.
    Sql("INSERT INTO REGISTRO_LIVRO_SAIDAS (CODIGO, CNPJ, INSCRICAO, DATA, UF, CODIFICACAO_FISCAL, SERIE_NOTA,"
        " EMITENTE, NUMERO_NOTA, SITUACAO, CODIGO_SAIDA) VALUES (5, '99888777000166', 'ISENTO', '2024-02-07', 'SP',"
        " '55', '1', 'P', 5, 'N', 5)");
    Sql("INSERT INTO ITENS_REGISTRO_LIVRO_SAIDAS (CODIGO, ORDEM, CFOP, VALOR_TOTAL, BASE_CALCULO, VALOR_ICMS,"
        " ISENTA_NAO_TRIBUTADA, OUTRAS, ALIQUOTA, CODIGO_EMPRESA) VALUES (5, 1, 5102, 12, 12, 2.04, 0, 0, 17, 12)");
    Gera();
    const auto l = Linhas(Le(arquivo_));
    int r50 = 0, r54 = 0;
    // Each comparison adds 0 or 1, and the comma operator lets one loop count both types.
    for (const auto& x : l) r50 += Tipo(x) == "50", r54 += Tipo(x) == "54";
    EXPECT_EQ(r50, 1);
    EXPECT_EQ(r54, 1);
    const char* data = std::getenv("MV_SHARED_DATA");
    const std::string checker = data ? std::string(data) + "/../tools/check_sintegra.py" : std::string();
    if (checker.empty() || !ps::FileExists(checker)) GTEST_SKIP() << "check_sintegra.py not found beside $MV_SHARED_DATA";
    EXPECT_EQ(std::system(("python3 '" + checker + "' '" + arquivo_ + "' >/dev/null 2>&1").c_str()), 0)
        << "check_sintegra.py refused " << arquivo_;
}

// Books partly filled: a note or a purchase of the period whose record is missing is named and
// no file is written; once its record is there, the run goes through.
TEST_F(SintegraRun, ADocumentMissingFromItsBookIsNamed) {
    Sql("INSERT INTO NOTA_FISCAL (COD_NF, COD_EMP, DATA_EMISSAO_NF, CANCELADA_NF, CODIFICACAO_FISCAL, NUMERO_NOTA_NF)"
        " VALUES (6, 12, '2024-02-07', 'N', '55', 61)");
    // Note 62 is cancelled and also has no book record. It is neither counted nor named below, and
    // stays without one when the last run succeeds.
    Sql("INSERT INTO NOTA_FISCAL (COD_NF, COD_EMP, DATA_EMISSAO_NF, CANCELADA_NF, CODIFICACAO_FISCAL, NUMERO_NOTA_NF)"
        " VALUES (7, 12, '2024-02-07', 'S', '55', 62)");
    Sql("INSERT INTO ENTRADAS (COD_ENT, COD_EMP, DATAENT_ENT, CODIFICACAO_FISCAL, NUMNF_ENT)"
        " VALUES (99, 12, '2024-02-06', '55', '2210')");
    try {
        Gera();
        ADD_FAILURE() << "a file without the notes was written";
    } catch (const ESintegraLivrosVazios& e) {
        // The books are not empty here, as the seed's entry is in them, yet the exception type is
        // the same; the text tells the cases apart. A note is named by its number, 61, and an
        // entry by its code with the supplier's number.
        EXPECT_NE(std::string(e.what()).find("não têm 2 documento(s) do período: NF 61, entrada 99 (NF 2210)."),
                  std::string::npos)
            << e.what();
    }
    EXPECT_FALSE(ps::FileExists(arquivo_));
    // The link is CODIGO_SAIDA = 6, the note's COD_NF. The record's own code and number, 61, do
    // not have to match it.
    Sql("INSERT INTO REGISTRO_LIVRO_SAIDAS (CODIGO, CNPJ, INSCRICAO, DATA, UF, CODIFICACAO_FISCAL, SERIE_NOTA,"
        " EMITENTE, NUMERO_NOTA, SITUACAO, CODIGO_SAIDA) VALUES (61, '99888777000166', 'ISENTO', '2024-02-07', 'SP',"
        " '55', '1', 'P', 61, 'N', 6)");
    Sql("INSERT INTO REGISTRO_LIVRO_ENTRADAS (CODIGO, DATA, CODIFICACAO_FISCAL, NUMERO_NOTA, EMITENTE, SITUACAO,"
        " CODIGO_EMPRESA, CODIGO_ENTRADA) VALUES (99, '2024-02-06', '55', 2210, 'T', 'N', 12, 99)");
    EXPECT_NO_THROW(Gera());
}

TEST_F(SintegraRun, TheDaySummaryLoop) {
    // A group "OUT" (its line "N1" is what the day sold of it), a non-fiscal line and a zero line.
    Sql("INSERT INTO GRUPO_ICMS (COD_GRP, NOME_GRP, ICMS_SERVICO_GRP, ALIQUOTA_GRP, TIPO_GRP)"
        " VALUES (2, 'OUTRAS', 'N', 0, 'OUT')");
    Sql("INSERT INTO GRUPO_ICMS (COD_GRP, NOME_GRP, ICMS_SERVICO_GRP, ALIQUOTA_GRP, TIPO_GRP)"
        " VALUES (3, 'NAO FISCAL', 'N', 0, 'XX')");
    Sql("INSERT INTO GRUPO_ICMS (COD_GRP, NOME_GRP, ICMS_SERVICO_GRP, ALIQUOTA_GRP, TIPO_GRP)"
        " VALUES (4, 'ISENTO', 'N', 0, 'ISE')");
    // ICMS_CF_EST 2 puts the product in the "OUT" group, so its sale of 2 x 1,50 = 3,00 is what
    // the day sold of that group.
    Sql("INSERT INTO PRODUTO (COD_PRO, NOME_PRO, ICMS_CF_EST) VALUES (9, 'SACOLA', 2)");
    Sql("INSERT INTO ITENS_VENDA (COD_VEN, ORDEM, COD_PRO, COD_EMP, QUANT, VALOR, DESCONTO, CANCELADO,"
        " VENDA_CANCELADA) VALUES (1, 3, 9, 12, 2, 1.5, 0, 0, 0)");
    Sql("UPDATE VENDAS SET TOTAL_VEN = 23, DESCONTO_VEN = 0 WHERE COD_VEN = 1");
    // The stored 999 is far from the 3,00 sold, which makes it plain which figure ends up in the
    // file.
    Sql("INSERT INTO ITENS_MAPA_RESUMO (CODIGO, COD_GRP, VALOR, COD_EMP, INDICE_R03) VALUES (1, 2, 999, 12, 'N1')");
    Sql("INSERT INTO ITENS_MAPA_RESUMO (CODIGO, COD_GRP, VALOR, COD_EMP, INDICE_R03) VALUES (1, 3, 50, 12, 'OPNF')");
    Sql("INSERT INTO ITENS_MAPA_RESUMO (CODIGO, COD_GRP, VALOR, COD_EMP, INDICE_R03) VALUES (1, 4, 0, 12, 'I1')");
    // With a stored first COO other than 0 the 60M keeps it, 11, instead of taking the day's first
    // coupon, 15, as the seed's 0 makes it do.
    Sql("UPDATE MAPA_RESUMO SET COO_INICIAL = 11 WHERE CODIGO = 1");
    Nenhum();
    o_.r60A = true;
    std::vector<std::string> avisos;
    janela_.mensagem = [&](const std::string& m) { avisos.push_back(m); };
    Gera();
    std::map<std::string, std::vector<std::string>> por;
    for (const auto& x : Linhas(Le(arquivo_))) por[Tipo(x)].push_back(x);
    // 60M and 60A go in whenever the loop runs; the gross counts every line.
    ASSERT_EQ(por["60M"].size(), 1u);
    // Gross 20 + 3 + 50 + 0 = 73,00, with the sold 3,00 in place of 999, then the closing grand
    // total 1020,00. The first COO is 11, the last 15, the reduction 5 and the restart 1.
    EXPECT_EQ(por["60M"][0].substr(0, 89), "60M20240205BE0123              001" "2D" "000011" "000015" "000005" "001"
                                           "0000000000007300" "0000000000102000");
    // Two lines out of four: the non-fiscal line counts in the gross but gets no 60A, and neither
    // does the zero line.
    ASSERT_EQ(por["60A"].size(), 2u);
    // A taxed line shows its rate, 1700, and the "OUT" line the letter N filled to four, each
    // followed by its value over 12 digits.
    EXPECT_EQ(por["60A"][0].substr(31, 16), "1700000000002000");
    EXPECT_EQ(por["60A"][1].substr(31, 16), "N   000000000300");
    EXPECT_TRUE(avisos.empty());
    // A group type the file does not know is told, and the line keeps its width.
    Sql("UPDATE GRUPO_ICMS SET TIPO_GRP = 'ZZ' WHERE COD_GRP = 1");
    Gera();
    // The warning goes through mensagem and the run still finishes. The list holds one entry
    // because the first run added none, even with group type 'XX' on the non-fiscal line.
    EXPECT_EQ(avisos, (std::vector<std::string>{"Verifique Grupo de ICMS: ZZ"}));
}

TEST_F(SintegraRun, TheNFeProgramsFile) {
    // A second group with a sale: its 60D follows its own 60A line.
    Sql("INSERT INTO GRUPO_ICMS (COD_GRP, NOME_GRP, ICMS_SERVICO_GRP, ALIQUOTA_GRP, TIPO_GRP)"
        " VALUES (4, 'ISENTO', 'N', 0, 'ISE')");
    Sql("INSERT INTO PRODUTO (COD_PRO, NOME_PRO, ICMS_CF_EST) VALUES (9, 'SACOLA', 4)");
    Sql("INSERT INTO ITENS_VENDA (COD_VEN, ORDEM, COD_PRO, COD_EMP, QUANT, VALOR, DESCONTO, CANCELADO,"
        " VENDA_CANCELADA) VALUES (1, 3, 9, 12, 1, 3, 0, 0, 0)");
    Sql("INSERT INTO ITENS_MAPA_RESUMO (CODIGO, COD_GRP, VALOR, COD_EMP, INDICE_R03) VALUES (1, 4, 3, 12, 'I1')");
    o_.programaNFe = true;  // "Incluir Cancelados" has no say there
    Gera();
    const auto l = Linhas(Le(arquivo_));
    std::vector<std::string> tipos;
    for (const auto& x : l) {
        EXPECT_EQ(x.size(), 126u) << x;
        tipos.push_back(Tipo(x));
    }
    // Each 60A is followed at once by the 60D of its group, where the back office run lists the
    // 60A before the 60D. Product 8, the cancelled item, is in none of the records.
    EXPECT_EQ(tipos, (std::vector<std::string>{"10", "11", "50", "60M", "60A", "60D", "60A", "60D", "60I", "60I",
                                                "60R", "60R", "75", "75", "90"}));
    // The first COO as stored, the gross as the grand-total difference.
    EXPECT_EQ(l[3].substr(36, 6), "000000");
    // 1020 - 1000 = 20,00, although the totaliser lines now add up to 20 + 3 = 23,00; the back
    // office run would use the lines.
    EXPECT_EQ(l[3].substr(57, 16), "0000000000002000");
    EXPECT_EQ(l[5].substr(31, 1), "7");
    EXPECT_EQ(l[7].substr(31, 1), "9");
    EXPECT_EQ(l[7].substr(90, 4), "I   ");
    // 60R: a base only for the taxed product.
    EXPECT_EQ(l[10].substr(52, 20), "00000000000020001700");
    EXPECT_EQ(l[11].substr(52, 20), "0000000000000000I   ");
}

TEST_F(SintegraRun, PeriodValidatorAndFolder) {
    EXPECT_EQ(ValidaPeriodoSintegra(o_.fim, o_.inicio), "A data final não pode ser menor que a data inicial");
    // A period of a single day is a valid one; just an end before the start is refused.
    EXPECT_EQ(ValidaPeriodoSintegra(o_.inicio, o_.inicio), "");
    // The blanks stored around the path are gone and the Windows path is mapped to the platform's
    // own.
    EXPECT_EQ(CaminhoValidadorSintegra(tdb_.Db(), 12), ps::MapWindowsPath("C:\\Sintegra\\val.exe"));
    EXPECT_EQ(PastaSintegra(""), ps::DataRoot() + "Sintegra/");
    // The mapped folder comes back with a slash at its end, so a file name can be joined to it
    // directly.
    EXPECT_EQ(PastaSintegra("C:\\Fiscal"), ps::MapWindowsPath("C:\\Fiscal") + "/");
    // A program that does not exist is reported by an exception to the caller, and the form turns
    // that case into a message.
    EXPECT_THROW(IniciaValidadorSintegra(pasta_.File("nao_existe.exe")), ps::Exception);
}

}  // namespace
}  // namespace backoffice::fiscal
