// Cresol (133): the CNAB 240 remittance on the base headers and trailers
// (records numbered as written), its own CNAB 240 reader; the CNAB 400 and the
// tables are Cresol SC/RS's under 133.
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "boleto/banks/cresol/bancocresol.h"
#include "harness.h"

namespace boleto {
namespace {

using namespace banks_testing;

// Sends titles through the Cresol writer and reads a CNAB 240 return back, all on one TOrviBoleto
// set up by SetUp. The writer borrows shared headers, so the tests also verify that the bank name,
// the payer's kind and the interest code are unchanged once the text is out. Gerar sets the layout
// before writing, and the reading test has to set it itself. The titles remain in b, which lets
// the remittance test generate repeatedly with small changes.
class Cresol : public ::testing::Test {
protected:
    void SetUp() override {
        b.Banco().SetTipoCobranca(cobBancoCresol);
        Conta c;
        c.agencia = "0101";
        c.conta = "12345";
        c.contaDigito = "6";
        c.convenio = "4455";
        Beneficiario(b, c);
    }
    TOrviTitulo& Novo(const char* documento, const char* nosso, const char* valor) {
        return Titulo(b, "09", documento, nosso, valor, EncodeDate(2027, 3, 10));
    }
    std::string Gerar(TOrviLayoutRemessa layout, int numero = 5) {
        b.LayoutRemessa = layout;
        std::ostringstream out;
        b.GerarRemessaStream(numero, out);
        return out.str();
    }
    // Built ahead of b, because members are constructed in the order they are declared.
    RelogioFixo relogio;
    TOrviBoleto b;
};

// The first title has a fine and gets segments P, Q and R; the second has none and stops at Q.
// Five segments and four headers and trailers make nine lines.
TEST_F(Cresol, Remessa240) {
    TOrviTitulo& t1 = Novo("NF-1", "123", "150,00");
    t1.PercentualMulta = 2;
    t1.ValorMoraJuros = 0.05;
    t1.DataMoraJuros = EncodeDate(2027, 3, 11);
    t1.CodigoMoraJuros = cjValorDia;
    t1.SetDiasDeProtesto(5);
    // Contradicts the payer's 11-digit document on purpose, to show that the file follows the
    // document while the title keeps this value.
    t1.Sacado().Pessoa = pJuridica;
    TOrviTitulo& t2 = Novo("NF-2", "124", "20,00");
    t2.EspecieDoc = " DM";
    const std::string arquivo = Gerar(c240);
    ExpectRegistrosCnab(arquivo, 240);
    const auto l = Linhas(arquivo);
    ASSERT_EQ(l.size(), 9u);
    const char* letras = "PQRPQ";
    for (std::size_t i = 0; i < 5; ++i)
        EXPECT_EQ(Campo(l[i + 2], 9, 6), "0000" + std::to_string(i + 1) + letras[i]) << i;
    EXPECT_EQ(Campo(l[0], 103, 30), std::string("CRESOL CONFEDERA\xC7\xC3O") + std::string(11, ' '));
    EXPECT_EQ(Campo(l[0], 164, 3), "084");
    EXPECT_EQ(Campo(l[1], 14, 3), "042");
    EXPECT_EQ(b.Banco().Nome(), "Cresol") << "the name is given back";
    // Number 123 and its digit 9 are joined and then padded to 12 columns, giving 000000001239.
    EXPECT_EQ(Campo(l[2], 18, 45), "00101" "0" "000000012345" "6" " " "00000000" "000000001239" "0" "00" "22");
    EXPECT_EQ(Campo(l[2], 107, 3), "02N");
    EXPECT_EQ(Campo(l[2], 118, 24), "1" "11032027" "000000000000005");
    // 1 and 05 for the five protest days; the second title, without protest, shows 300.
    EXPECT_EQ(Campo(l[2], 221, 3), "105");
    EXPECT_EQ(Campo(l[3], 18, 1), "1") << "an 11-digit document is a person's";
    EXPECT_EQ(Campo(l[4], 66, 24), "2" "11032027" "000000000000200");
    EXPECT_EQ(Campo(l[5], 107, 2), "99") << "species compared untrimmed";
    EXPECT_EQ(Campo(l[5], 221, 3), "300");
    EXPECT_EQ(Campo(l[7], 18, 6), "000007");
    EXPECT_EQ(Campo(l[8], 24, 6), "000009");
    ExpectGolden(arquivo, "cresol_remessa240.rem");
    EXPECT_EQ(t1.Sacado().Pessoa, pJuridica) << "the payer keeps its kind";
    EXPECT_EQ(t1.CodigoMora(), "") << "and the title its interest code";
    // Equal bytes on a second run show that the values borrowed for writing were restored.
    EXPECT_EQ(Gerar(c240), arquivo);

    // An interest amount contradicts the exempt code, so the writer refuses the title.
    t2.ValorMoraJuros = 1;
    t2.CodigoMoraJuros = cjIsento;
    try {
        Gerar(c240);
        ADD_FAILURE() << "written";
    } catch (const platform::sys::Exception& e) {
        EXPECT_STREQ(e.what(), "Informar CodigoMoraJuros (cjValordia/cjTaxaMensal) !");
    }
    // The CNAB 400 is Cresol SC/RS's under 133.
    t2.ValorMoraJuros = 0;
    EXPECT_EQ(Campo(Linhas(Gerar(c400))[0], 77, 18), "133CRESOL         ");
}

// The parameter is the title's characteristic at column 58. The carteira is placed after the
// number because its columns 39-40 lie inside the 11 that start at 38.
std::vector<std::string> Retorno240(const char* carac = "1") {
    const std::string c = "13300013";
    return {
        Linha(240).at(1, "13300000").at(18, "211222333000181").at(143, "2").at(144, "18122026093015000017"),
        Linha(240).at(1, "13300011T01"),
        Linha(240).at(1, c + "00001T 06").at(38, "00000000123").at(39, "09").at(58, carac).at(59, "NF-1")
            .at(74, "15012027").at(82, "000000000015000").at(214, "0003"),
        Linha(240).at(1, c + "00002U 06").at(78, "000000000015000").at(93, "000000000014750")
            .at(138, "16012027").at(146, "17012027"),
        Linha(240).at(1, "13300015"),
        Linha(240).at(1, "13399999"),
    };
}

TEST_F(Cresol, Retorno240) {
    b.LayoutRemessa = c240;
    b.NomeArqRetorno = "cresol.ret";
    {
        std::istringstream in(Arquivo(Retorno240("2")));
        b.LerRetorno(&in);
    }
    ASSERT_EQ(b.ListadeBoletos().Count(), 1);
    const TOrviTitulo& t = b.ListadeBoletos()[0];
    EXPECT_EQ(t.CaracTitulo, tcVinculada);
    EXPECT_EQ(t.ValorRecebido, Money("150,00"));
    EXPECT_EQ(t.ValorCreditado, Money("147,50"));
    EXPECT_EQ(t.DataCredito, EncodeDate(2027, 1, 17));
    ASSERT_EQ(t.MotivoRejeicaoComando.size(), 1u) << "00 is no reason";
    EXPECT_EQ(t.DescricaoMotivoRejeicaoComando[0], "03-Liquidação no Guichê de Caixa em Dinheiro");
    std::istringstream in(Arquivo(Retorno240("X")));
    // A characteristic that is not a number refuses the whole file, and the title from the first
    // read survives.
    try {
        b.LerRetorno(&in);
        ADD_FAILURE() << "read";
    } catch (const EOrviBoleto& e) {
        EXPECT_STREQ(e.what(), "Arquivo de retorno cresol.ret, linha 3: a característica do título \"X\" não é um número");
    }
    EXPECT_EQ(b.ListadeBoletos().Count(), 1);
}

}  // namespace
}  // namespace boleto
