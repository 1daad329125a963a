// The period's Sintegra file from a fixture database: the records the point
// of sale writes, their widths and the signature line.
#include "pos/paf/vendas_periodo.h"

#include "pos/tests/station.h"

#include <devices/ecf/component/ecf.h>
#include <fiscal/paf/ead.h>

#include <platform/sys/datetime.h>
#include <platform/util/text.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace pos::paf {
namespace {

namespace sys = platform::sys;

// Each row checks both forms of the code: a for 60A, d for 60D and 60I. The service flag wins over
// the group type, so TRI at 5 with S gives ISS and not 0005. CAN, DES and ONF have a code only in
// 60A, and an unknown type such as XYZ gives an empty string in both forms.
TEST(RegrasSintegra, TaxSituationCodes) {
    struct {
        const char *tipo, *servico;
        double aliquota;
        const char *a, *d;
    } casos[] = {{"TRI", "N", 17, "0017", "0017"}, {"TRI", "N", 12.5, "0125", "0125"}, {"ISE", "N", 0, "I   ", "I   "},
                 {"ST", "N", 0, "F   ", "F   "},   {"NT", "N", 0, "N   ", "N   "},      {"OUT", "N", 0, "N   ", "N   "},
                 {"CAN", "N", 0, "CANC", ""},      {"DES", "N", 0, "DESC", ""},         {"ONF", "N", 0, "OPNF", ""},
                 {"TRI", "S", 5, "ISS", "ISS "},   {"XYZ", "N", 0, "", ""}};
    for (const auto& c : casos) {
        EXPECT_EQ(SituacaoSintegra(c.tipo, c.servico, c.aliquota, true), c.a) << c.tipo;
        EXPECT_EQ(SituacaoSintegra(c.tipo, c.servico, c.aliquota, false), c.d) << c.tipo;
    }
    // The date comes first, day before month, and then the time: 4 March 2026 at 05:06:07 becomes
    // 04032026 and 050607 after the report number.
    EXPECT_EQ(NomeArquivoSintegra("LAU123", sys::EncodeDateTime(2026, 3, 4, 5, 6, 7)), "LAU12304032026050607.txt");
}

// Fixture with one daily map and one sale, both dated today, so that a period of a single day
// finds them.
class Sintegra : public pos::testing::Estacao {
protected:
    void SetUp() override {
        Estacao::SetUp();
        // Notices are kept as title|type|text, so a test can compare all three in one string and
        // count how many were given.
        dm.Aviso = [this](const std::string& t, const std::string& titulo, const std::string& tipo) {
            avisos.push_back(titulo + "|" + tipo + "|" + t);
        };
        fiscal::paf::TOrviEAD k;
        // The private key goes into ead, which signs for ecf; the public one stays in publica for
        // checking the signature afterwards.
        k.GerarChaves(publica, ead.ChavePrivadaPadrao);
        ecf.SetEAD(&ead);
        hoje = sys::Date();
        // The map and the sale must carry the same date, since 60D and 60I look up sales by the
        // date of the map.
        const std::string h = sys::FormatDateTime("yyyy-mm-dd", hoje);
        // Group 91 has a map total of 27.90, while 92 and 93 have zero totals under index N1, so
        // the 4.50 of product 2702 can reach 60A only through the TOT_OUTRO column. Item 2 has
        // quantity 0, which the 60I builder raises to 1. The unit row is needed because the query
        // of record 75 joins it.
        Sql({"UPDATE EMPRESA SET CNPJ_EMP = '11.222.333/0001-81', INSC_EMP = '110.042.490.114', RAZAO_EMP = 'LOJA "
             "DEMONSTRACAO', CID_EMP = 'PORTO VELHO', EST_EMP = 'RO', END_EMP = 'RUA UM', NUMERO_EMP = '10', "
             "BAI_EMP = 'CENTRO', CEP_EMP = '76800-000', RESP_EMP = 'FULANO', TEL_EMP = '(69) 3221-0000' WHERE "
             "COD_EMP = 1",
             "UPDATE CAIXA SET R01_NUMERO_SERIE = 'BE0123' WHERE COD_CAI = 1",
             "INSERT INTO GRUPO_ICMS (COD_GRP, NOME_GRP, ICMS_SERVICO_GRP, ALIQUOTA_GRP, TIPO_GRP) VALUES (91, "
             "'TRIBUTADO 18%', 'N', 18, 'TRI')",
             "INSERT INTO GRUPO_ICMS (COD_GRP, NOME_GRP, ICMS_SERVICO_GRP, ALIQUOTA_GRP, TIPO_GRP) VALUES (92, "
             "'OUTRAS', 'N', 0, 'OUT')",
             "INSERT INTO GRUPO_ICMS (COD_GRP, NOME_GRP, ICMS_SERVICO_GRP, ALIQUOTA_GRP, TIPO_GRP) VALUES (93, "
             "'NAO TRIBUTADO', 'N', 0, 'NT')",
             "INSERT INTO UNIDADE_MEDIDA (CODIGO, DESCRICAO) VALUES (91, 'UN')",
             "INSERT INTO PRODUTO (COD_PRO, NOME_PRO, DESC_CUPOM, CODIGO_BARRA_PRO, CODIGO_UNIDADE_SAIDA, ICMS_CF_EST, "
             "COD_NCM) VALUES (2701, 'ARROZ', 'ARROZ', '7896006711117', 91, 91, '10063021')",
             "INSERT INTO PRODUTO (COD_PRO, NOME_PRO, DESC_CUPOM, CODIGO_BARRA_PRO, CODIGO_UNIDADE_SAIDA, ICMS_CF_EST, "
             "COD_NCM) VALUES (2702, 'BRINDE', 'BRINDE', '7894900011517', 91, 92, '22021000')",
             "INSERT INTO MAPA_RESUMO (CODIGO, CHECKOUT, DATA, COO_INICIAL, COO_FINAL, GT_INICIAL, GT_FINAL, "
             "CONT_REDUCAO, CONTADOR_REINICIO_OPERACAO, COD_EMP, VENDA_BRUTA) VALUES (1, 1, '" + h +
                 "', 10, 20, 0, 1000, 5, 1, 1, 30)",
             "INSERT INTO ITENS_MAPA_RESUMO (CODIGO, COD_GRP, VALOR, COD_EMP, INDICE_R03) VALUES (1, 91, 27.90, 1, "
             "'01T1800')",
             "INSERT INTO ITENS_MAPA_RESUMO (CODIGO, COD_GRP, VALOR, COD_EMP, INDICE_R03) VALUES (1, 93, 0, 1, 'N1')",
             "INSERT INTO ITENS_MAPA_RESUMO (CODIGO, COD_GRP, VALOR, COD_EMP, INDICE_R03) VALUES (1, 92, 0, 1, 'N1')",
             "INSERT INTO VENDAS (COD_VEN, COD_EMP, COD_CAI, DATA_VEN, COD_CLI, TOTAL_VEN, DESCONTO_VEN, "
             "CANCELADA_VEN, CUPOM_FISCAL_VEN, CODIFICACAO_FISCAL) VALUES (9001, 1, 1, '" + h +
                 "', 1, 32.40, 0, 0, 15, '2D')",
             "INSERT INTO ITENS_VENDA (COD_VEN, ORDEM, COD_PRO, COD_EMP, QUANT, VALOR, DESCONTO, CANCELADO) VALUES "
             "(9001, 1, 2701, 1, 1, 27.90, 0, 0)",
             "INSERT INTO ITENS_VENDA (COD_VEN, ORDEM, COD_PRO, COD_EMP, QUANT, VALOR, DESCONTO, CANCELADO) VALUES "
             "(9001, 2, 2701, 1, 0, 27.90, 0, 0)",
             "INSERT INTO ITENS_VENDA (COD_VEN, ORDEM, COD_PRO, COD_EMP, QUANT, VALOR, DESCONTO, CANCELADO) VALUES "
             "(9001, 3, 2702, 1, 1, 4.50, 0, 0)"});
    }
    // Reads in binary and strips the carriage return by hand, so that a CRLF ending does not count
    // in the width check.
    std::vector<std::string> Linhas(const std::string& arquivo) {
        std::ifstream in(arquivo, std::ios::binary);
        std::vector<std::string> r;
        for (std::string l; std::getline(in, l);) {
            if (!l.empty() && l.back() == '\r') l.pop_back();
            r.push_back(l);
        }
        return r;
    }
    // Declaration order matters: fiscal is built from ecf and must follow it, and ead precedes ecf
    // so that it is destroyed after the object that was given its address.
    fiscal::paf::TOrviEAD ead;
    std::string publica;
    devices::ecf::TOrviECF ecf;
    TFiscalECF fiscal{dm, ecf};
    TDateTime hoje = 0;
};

TEST_F(Sintegra, FileOfThePeriod) {
    const std::string arquivo = GeraSintegra(dm, fiscal, hoje, hoje);
    ASSERT_FALSE(arquivo.empty()) << (avisos.empty() ? "" : avisos.back());
    ASSERT_FALSE(avisos.empty());
    EXPECT_EQ(avisos.back(), "MVPDV - Vendas do Período|INFO|Arquivo gerado com sucesso!\r" +
                                 arquivo.substr(arquivo.find_last_of('/') + 1));
    const std::vector<std::string> l = Linhas(arquivo);
    ASSERT_GE(l.size(), 3u);
    std::map<std::string, int> tipos;
    std::vector<std::string> a60, d60, i60;
    // The last line is the signature and not a record, so the loop stops one short of it.
    for (std::size_t i = 0; i + 1 < l.size(); ++i) {
        EXPECT_EQ(l[i].size(), 126u) << l[i];
        std::string t = l[i].substr(0, 2);
        // Types 60 and 61 are told apart by their third character, as in 60M and 60D; the others
        // are counted by two characters.
        if (t == "60" || t == "61") t = l[i].substr(0, 3);
        ++tipos[t];
        if (t == "60A") a60.push_back(l[i]);
        if (t == "60D") d60.push_back(l[i]);
        if (t == "60I") i60.push_back(l[i]);
    }
    EXPECT_TRUE(l.back().starts_with("EAD")) << l.back();
    EXPECT_EQ(tipos["10"], 1);
    EXPECT_EQ(tipos["11"], 1);
    EXPECT_EQ(tipos["60M"], 1);
    // Two products were sold, 2701 and 2702, so the records made per product, 60R and 75, come
    // twice.
    EXPECT_EQ(tipos["60R"], 2);
    EXPECT_EQ(tipos["75"], 2);
    EXPECT_GE(tipos["90"], 1);
    // Exactly one 60A "N   " for the sales of "OUT" groups, however many N1 rows carry them.
    int outros = 0;
    // The code starts at offset 31, after 3 characters of type, 8 of date and 20 of serial number.
    for (const std::string& a : a60)
        if (a.substr(31, 4) == "N   ") ++outros;
    EXPECT_EQ(outros, 1);
    // One for the 27.90 of group 91 and one for the sales of the OUT group.
    EXPECT_EQ(a60.size(), 2u);
    // One for each sale item, the one with quantity 0 included.
    EXPECT_EQ(i60.size(), 3u);
    ASSERT_EQ(d60.size(), 1u);  // one product of the taxed group
    EXPECT_TRUE(l[0].starts_with("1011222333000181110042490114")) << l[0];

    // A second object that is given only the public key checks the signature, so the test does not
    // depend on the state of the signer.
    fiscal::paf::TOrviEAD v;
    v.OnGetChavePublica = [this](std::string& c) { c = publica; };
    EXPECT_TRUE(v.VerificarEADArquivo(arquivo));
}

TEST_F(Sintegra, DateOrderIsChecked) {
    EXPECT_EQ(GeraSintegra(dm, fiscal, hoje + 1, hoje), "");
    // A single notice shows that the run ended at the date check.
    ASSERT_EQ(avisos.size(), 1u);
    EXPECT_EQ(avisos[0], "MVPDV - Vendas do Período|INFO|A data final não pode ser menor que a data inicial");
}

TEST_F(Sintegra, WriterErrorIsToldAndNothingSigned) {
    // The writer cannot write its file: told, and neither signed nor announced.
    dm.Pasta = pasta.Path() + "nao-existe/";
    EXPECT_EQ(GeraSintegra(dm, fiscal, hoje, hoje), "");
    // The records are filled before the write fails; a count of one shows that no signing or
    // success notice followed.
    ASSERT_EQ(avisos.size(), 1u);
    EXPECT_TRUE(avisos[0].starts_with("MVPDV - Vendas do Período|ERRO|O arquivo Sintegra não foi gerado: "))
        << avisos[0];
    EXPECT_FALSE(std::filesystem::exists(pasta.Path() + "nao-existe"));
}

}  // namespace
}  // namespace pos::paf
