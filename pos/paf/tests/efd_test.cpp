// The period's EFD ICMS/IPI file from a fixture database: the records of each
// profile, the debit of the period, its reference month and the signature.
#include "pos/paf/efd_periodo.h"

#include "pos/tests/station.h"

#include <devices/ecf/component/ecf.h>
#include <fiscal/paf/ead.h>

#include <platform/sys/datetime.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>

namespace pos::paf {
namespace {

namespace sys = platform::sys;

// CfopDebito trims its argument, as " 5405 " passes, and wants exactly four characters, as "16050"
// fails although it begins with the accepted 1605. 1605 is the one accepted code here that does
// not begin with 5 or 6, so the first digit alone does not decide, and 7101 is refused.
TEST(RegrasEFD, DebitCfopsAndTotalizerNumbers) {
    for (const char* c : {"5102", "6108", "1605", " 5405 "}) EXPECT_TRUE(CfopDebito(c)) << c;
    for (const char* c : {"1102", "2102", "16050", "", "7101"}) EXPECT_FALSE(CfopDebito(c)) << c;
    // The number is the two leading digits, and it counts only when a T or an S follows them:
    // "12T0700" gives 12 and "03S0500" gives 3. With an N after the digits, or with no digits in
    // front as in "T1700", the result is 0, the same as for non-fiscal codes such as OPNF.
    struct {
        const char* codigo;
        int n;
    } casos[] = {{"01T1700", 1}, {"12T0700", 12}, {"03S0500", 3}, {"F1", 0}, {"OPNF", 0}, {"01N1700", 0}, {"T1700", 0}};
    for (const auto& c : casos) EXPECT_EQ(NumeroTotalizador(c.codigo), c.n) << c.codigo;
}

// Each test gets a new fixture object, so SetUp fills the station's database afresh and a test may
// change rows, as the profile test does with PERFIL_EFD, without disturbing the others.
class EFD : public pos::testing::Estacao {
protected:
    void SetUp() override {
        Estacao::SetUp();
        // Notices are kept as title, type and text joined by bars, and the tests compare that
        // whole string, so a change of order here breaks their expected messages.
        dm.Aviso = [this](const std::string& t, const std::string& titulo, const std::string& tipo) {
            avisos.push_back(titulo + "|" + tipo + "|" + t);
        };
        // One call makes both halves of the key pair. The private half goes to the ead that signs
        // through the printer object, and the public half stays in publica so that a test can
        // check the signature with a separate object.
        fiscal::paf::TOrviEAD k;
        k.GerarChaves(publica, ead.ChavePrivadaPadrao);
        ecf.SetEAD(&ead);
        // A day of March 2026: the coupon sales of register 1, one of register 2
        // (whose group must not reach register 1's C490) and two invoices' items.
        Sql({"UPDATE EMPRESA SET CNPJ_EMP = '11222333000181', INSC_EMP = '110042490114', RAZAO_EMP = 'LOJA "
             "DEMONSTRACAO', EST_EMP = 'RO', CODIGO_MUNICIPIO = '1100205', END_EMP = 'RUA UM', NUMERO_EMP = '10', "
             "BAI_EMP = 'CENTRO', CEP_EMP = '76800-000', PERFIL_EFD = NULL, NOME_CONTADOR = 'CONTADOR UM', "
             "CPF_CONTADOR = '123.456.789-09', CRC_CONTADOR = 'RO-1234', CEP_CONTADOR = '76800-000', "
             "CODIGO_MUNICIPIO_CONTADOR = '1100205' WHERE COD_EMP = 1",
             "UPDATE CAIXA SET R01_NUMERO_SERIE = 'BE0123', R01_MODELO_ECF = 'MP-4000' WHERE COD_CAI = 1",
             "INSERT INTO CAIXA (COD_CAI, COD_EMP, DESC_CAI, R01_NUMERO_SERIE, R01_MODELO_ECF) VALUES (2, 1, 'CAIXA "
             "002', 'BE0999', 'MP-4000')",
             "INSERT INTO GRUPO_ICMS (COD_GRP, NOME_GRP, ICMS_SERVICO_GRP, ALIQUOTA_GRP, TIPO_GRP) VALUES (91, "
             "'TRIBUTADO 18%', 'N', 18, 'TRI')",
             "INSERT INTO GRUPO_ICMS (COD_GRP, NOME_GRP, ICMS_SERVICO_GRP, ALIQUOTA_GRP, TIPO_GRP) VALUES (93, "
             "'TRIBUTADO 12%', 'N', 12, 'TRI')",
             "INSERT INTO UNIDADE_MEDIDA (CODIGO, DESCRICAO) VALUES (91, 'UN')",
             "INSERT INTO PRODUTO (COD_PRO, NOME_PRO, DESC_CUPOM, CODIGO_BARRA_PRO, CODIGO_UNIDADE_SAIDA, ICMS_CF_EST, "
             "COD_NCM, CST_CF_EST, CFOP_VENDAS_CF_EST, VALOR_PRO) VALUES (2701, 'ARROZ', 'ARROZ', '7896006711117', 91, "
             "91, '10063021', '000', '5102', 27.90)",
             "INSERT INTO PRODUTO (COD_PRO, NOME_PRO, DESC_CUPOM, CODIGO_BARRA_PRO, CODIGO_UNIDADE_SAIDA, ICMS_CF_EST, "
             "COD_NCM, CST_CF_EST, CFOP_VENDAS_CF_EST, VALOR_PRO) VALUES (2702, 'FEIJAO', 'FEIJAO', '1234567', 91, 93, "
             "'07133319', '000', '5102', 8)",
             "INSERT INTO ESTOQUE (COD_PRO, COD_EMP, CODIGO_LOCAL_ESTOQUE, ESTOQUE) VALUES (2701, 1, 1, 2)",
             "INSERT INTO ESTOQUE (COD_PRO, COD_EMP, CODIGO_LOCAL_ESTOQUE, ESTOQUE) VALUES (2702, 1, 1, 1)",
             "INSERT INTO MAPA_RESUMO (CODIGO, CHECKOUT, DATA, COO_INICIAL, COO_FINAL, GT_INICIAL, GT_FINAL, "
             "CONT_REDUCAO, CONTADOR_REINICIO_OPERACAO, COD_EMP, VENDA_BRUTA) VALUES (1, 1, '2026-03-10', 10, 20, 0, "
             "1000, 5, 1, 1, 30)",
             "INSERT INTO ITENS_MAPA_RESUMO (CODIGO, COD_GRP, VALOR, COD_EMP, INDICE_R03) VALUES (1, 91, 27.90, 1, "
             "'01T1800')",
             "INSERT INTO ITENS_MAPA_RESUMO (CODIGO, COD_GRP, VALOR, COD_EMP, INDICE_R03) VALUES (1, 92, 3.00, 1, "
             "'OPNF')",
             // Another register's map of the same day with the 12 % group.
             "INSERT INTO MAPA_RESUMO (CODIGO, CHECKOUT, DATA, COO_INICIAL, COO_FINAL, GT_INICIAL, GT_FINAL, "
             "CONT_REDUCAO, CONTADOR_REINICIO_OPERACAO, COD_EMP, VENDA_BRUTA) VALUES (2, 2, '2026-03-10', 1, 2, 0, "
             "8, 1, 1, 1, 8)",
             "INSERT INTO ITENS_MAPA_RESUMO (CODIGO, COD_GRP, VALOR, COD_EMP, INDICE_R03) VALUES (2, 93, 8, 1, "
             "'01T1200')",
             "INSERT INTO VENDAS (COD_VEN, COD_EMP, COD_CAI, DATA_VEN, COD_CLI, TOTAL_VEN, DESCONTO_VEN, "
             "CANCELADA_VEN, CUPOM_FISCAL_VEN, CODIFICACAO_FISCAL) VALUES (9001, 1, 1, '2026-03-10', 1, 27.90, 0, 0, "
             "15, '2D')",
             "INSERT INTO ITENS_VENDA (COD_VEN, ORDEM, COD_PRO, COD_EMP, QUANT, VALOR, DESCONTO, CANCELADO) VALUES "
             "(9001, 1, 2701, 1, 1, 27.90, 0, 0)",
             "INSERT INTO VENDAS (COD_VEN, COD_EMP, COD_CAI, DATA_VEN, COD_CLI, TOTAL_VEN, DESCONTO_VEN, "
             "CANCELADA_VEN, CUPOM_FISCAL_VEN, CODIFICACAO_FISCAL) VALUES (9002, 1, 2, '2026-03-10', 1, 8, 0, 0, 3, "
             "'2D')",
             "INSERT INTO ITENS_VENDA (COD_VEN, ORDEM, COD_PRO, COD_EMP, QUANT, VALOR, DESCONTO, CANCELADO) VALUES "
             "(9002, 1, 2702, 1, 1, 8, 0, 0)",
             "INSERT INTO NOTA_FISCAL (COD_NF, COD_EMP, TIPO_NOTA_FISCAL, NUMERO_NOTA_NF, SERIE_NOTA, "
             "CODIFICACAO_FISCAL, COD_CLI, DATA_EMISSAO_NF, VALOR_TOTAL_NF, VALOR_ICMS_NF, PAF_ECF) VALUES (7001, 1, "
             "1, 321, '1', '55', 1, '2026-03-11', 150, 17, 'S')",
             "INSERT INTO ITENS_NOTA_FISCAL (COD_NF, ORDEM, COD_EMP, COD_PRO, COD_CFO, CST, ALIQ, VALOR_TOTAL, "
             "BASE_CALCULO, VALOR_ICMS) VALUES (7001, 1, 1, 2701, 5102, '000', 10, 100, 100, 10)",
             "INSERT INTO ITENS_NOTA_FISCAL (COD_NF, ORDEM, COD_EMP, COD_PRO, COD_CFO, CST, ALIQ, VALOR_TOTAL, "
             "BASE_CALCULO, VALOR_ICMS) VALUES (7001, 2, 1, 2702, 1202, '000', 14, 50, 50, 7)"});
    }
    // Opened in binary so that the CR of each CR LF reaches the loop on every platform and is
    // removed there by hand. A file that cannot be opened yields an empty vector rather than an
    // error, so callers check the size before they take the last line.
    std::vector<std::string> Linhas(const std::string& arquivo) {
        std::ifstream in(arquivo, std::ios::binary);
        std::vector<std::string> r;
        for (std::string l; std::getline(in, l);) {
            if (!l.empty() && l.back() == '\r') l.pop_back();
            r.push_back(l);
        }
        return r;
    }
    // Groups the lines by the four characters after the first bar, so "|C490|000|..." goes under
    // "C490". Lines of one record keep their file order, which the tests rely on when they index
    // them. The signature line has no leading bar and is left out.
    std::map<std::string, std::vector<std::string>> PorRegistro(const std::vector<std::string>& l) {
        std::map<std::string, std::vector<std::string>> r;
        for (const std::string& s : l)
            if (s.size() > 5 && s[0] == '|') r[s.substr(1, 4)].push_back(s);
        return r;
    }
    // The period covers the whole of March 2026, around the coupons of the 10th and the invoice of
    // the 11th.
    std::string Gera() {
        return GeraEFD(dm, fiscal, sys::EncodeDate(2026, 3, 1), sys::EncodeDate(2026, 3, 31));
    }
    // The printer object keeps a pointer to ead, so ead is declared before ecf and is destroyed
    // after it.
    fiscal::paf::TOrviEAD ead;
    std::string publica;
    devices::ecf::TOrviECF ecf;
    // Members are initialised in the order of their declaration, so ecf has to stand above fiscal,
    // which is built from it.
    TFiscalECF fiscal{dm, ecf};
};

// The fixture leaves PERFIL_EFD NULL, so this test also shows that a company without a profile
// gets a file of profile C.
TEST_F(EFD, ProfileCFileOfThePeriod) {
    const std::string arquivo = Gera();
    ASSERT_FALSE(arquivo.empty()) << (avisos.empty() ? "" : avisos.back());
    EXPECT_EQ(avisos.back(), "MVPDV - EFD|INFO|Arquivo gerado com sucesso!\r" + arquivo);
    const auto l = Linhas(arquivo);
    // Guards the call of back() below, which is undefined on an empty vector.
    ASSERT_GE(l.size(), 3u);
    EXPECT_TRUE(l.back().starts_with("EAD")) << l.back();
    auto r = PorRegistro(l);
    ASSERT_EQ(r["0000"].size(), 1u);
    // Dates are written as ddmmyyyy. The empty field between the CNPJ and the state is the CPF,
    // which stays blank for a company that has a CNPJ.
    EXPECT_TRUE(r["0000"][0].starts_with("|0000|008|0|01032026|31032026|LOJA DEMONSTRACAO|11222333000181||RO|")) << r["0000"][0];
    EXPECT_NE(r["0000"][0].find("|C|1|"), std::string::npos) << r["0000"][0];
    ASSERT_EQ(r["0100"].size(), 1u);
    // The database holds the accountant's CPF as 123.456.789-09, and the record takes the digits
    // alone.
    EXPECT_NE(r["0100"][0].find("|12345678909|RO-1234|"), std::string::npos) << r["0100"][0];
    // Profile C: no manual invoices, no items per totalizer, no coupons.
    for (const char* reg : {"C350", "C425", "C460", "C470"}) EXPECT_TRUE(r[reg].empty()) << reg;
    // One invoice makes one C100. Its two items differ in CFOP and rate, 5102 at 10 % and 1202 at
    // 14 %, so they are summed into two separate C190 lines.
    EXPECT_EQ(r["C100"].size(), 1u);
    EXPECT_EQ(r["C190"].size(), 2u);
    EXPECT_EQ(r["C400"].size(), 2u);
    // One C405 for each register's map of the day. Register 1's map states VENDA_BRUTA 30, yet the
    // line checked below carries 27,90, which is the value of its taxed item alone.
    EXPECT_EQ(r["C405"].size(), 2u);
    // Bruta leaves OPNF out; C420 numbers the taxed totalizer.
    EXPECT_NE(r["C405"][0].find("|10032026|001|000005|000000020|1000,00|27,90|"), std::string::npos) << r["C405"][0];
    // Register 1 contributes 01T1800 and OPNF, and register 2 contributes 01T1200, so the OPNF
    // left out of the gross amount still has its own C420. The assertion comes before the indexing
    // because operator[] on the map returns an empty vector for an absent record.
    ASSERT_EQ(r["C420"].size(), 3u);
    EXPECT_EQ(r["C420"][0], "|C420|01T1800|27,90|01||");
    // Each register's C490 holds its own groups only.
    ASSERT_EQ(r["C490"].size(), 2u);
    // 18 % of 27,90 is 5,022, printed as 5,02. If register 2's 12 % group leaked in, there would
    // be more lines than the two asserted above.
    EXPECT_EQ(r["C490"][0], "|C490|000|5102|18,00|27,90|27,90|5,02||");
    EXPECT_EQ(r["C490"][1], "|C490|000|5102|12,00|8,00|8,00|0,96||");
    // The debit: 10 of CFOP 5102 on the invoice (not the 7 of 1202), 5,022 and 0,96 of the coupons.
    ASSERT_EQ(r["E110"].size(), 1u);
    // 10 + 5,022 + 0,96 = 15,982, printed as 15,98. The invoice header says 17 of ICMS, which
    // includes the 7 of the purchase CFOP, so a sum taken from the headers would give 22,98
    // instead.
    EXPECT_TRUE(r["E110"][0].starts_with("|E110|15,98|0,00|")) << r["E110"][0];
    ASSERT_EQ(r["E116"].size(), 1u);
    // The amount due repeats the E110 debit, dated on the last day of the period, and the
    // reference month is written as mmyyyy.
    EXPECT_EQ(r["E116"][0], "|E116|000|15,98|31032026|10|||||032026|");
    // Units and products from the stock; a short bar code is left out.
    EXPECT_EQ(r["0190"].size(), 1u);
    ASSERT_EQ(r["0200"].size(), 2u);
    // The bar code 1234567 has only seven digits, hence the empty field after the product name.
    EXPECT_NE(r["0200"][1].find("|2702|FEIJAO||"), std::string::npos) << r["0200"][1];
    EXPECT_EQ(r["H010"].size(), 2u);
    EXPECT_EQ(r["1010"].size(), 1u);

    // A second object that knows only the public key verifies the file, so the check cannot pass
    // by reusing state left in the signing object.
    fiscal::paf::TOrviEAD v;
    v.OnGetChavePublica = [this](std::string& c) { c = publica; };
    EXPECT_TRUE(v.VerificarEADArquivo(arquivo));
}

// The profile is read again for each file, so changing PERFIL_EFD between two calls of Gera is
// enough to switch the set of records.
TEST_F(EFD, ProfilesAAndBAndAnEmptyPeriod) {
    // Profile B: the items of each totalizer's group, no coupons.
    Sql({"UPDATE EMPRESA SET PERFIL_EFD = 'B' WHERE COD_EMP = 1"});
    auto b = PorRegistro(Linhas(Gera()));
    // Each register sold one item, and each falls in the group of its own taxed totalizer, which
    // makes two lines.
    ASSERT_EQ(b["C425"].size(), 2u);
    // The quantity is written with three decimals and the amounts with two.
    EXPECT_EQ(b["C425"][0], "|C425|2701|1,000|UN|27,90|0,00|0,00|");
    EXPECT_TRUE(b["C460"].empty());
    EXPECT_TRUE(b["C350"].empty());

    Sql({"UPDATE EMPRESA SET PERFIL_EFD = 'A' WHERE COD_EMP = 1"});
    auto r = PorRegistro(Linhas(Gera()));
    // Profile A lists the coupons themselves: two sales with one item each give two C460 and two
    // C470, and the per-totalizer C425 disappears.
    EXPECT_EQ(r["C460"].size(), 2u);
    EXPECT_EQ(r["C470"].size(), 2u);
    EXPECT_TRUE(r["C425"].empty());

    // No fixture row is dated in May. The file is still produced, and the 1 in C001 is the
    // layout's mark for a block without data.
    const std::string vazio = GeraEFD(dm, fiscal, sys::EncodeDate(2026, 5, 1), sys::EncodeDate(2026, 5, 31));
    ASSERT_FALSE(vazio.empty());
    auto v = PorRegistro(Linhas(vazio));
    ASSERT_EQ(v["C001"].size(), 1u);
    EXPECT_EQ(v["C001"][0], "|C001|1|");
}

// A missing accountant name stops the file before it is finished: the result is an empty string
// and the reason arrives as an ERRO notice, not as an exception.
TEST_F(EFD, NoAccountantNoFile) {
    Sql({"UPDATE EMPRESA SET NOME_CONTADOR = NULL WHERE COD_EMP = 1"});
    EXPECT_EQ(Gera(), "");
    ASSERT_FALSE(avisos.empty());
    EXPECT_EQ(avisos.back(), "MVPDV - Vendas Período|ERRO|Sem dados do contador!\rArquivo não foi gerado");
    // Neither a finished .txt nor a .parcial file may stay behind in the folder after the refusal.
    for (const auto& e : std::filesystem::directory_iterator(pasta.Path()))
        EXPECT_EQ(e.path().extension() == ".txt" || e.path().extension() == ".parcial", false) << e.path();
}

}  // namespace
}  // namespace pos::paf
