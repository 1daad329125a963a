// Banco Original (212): module-10 digit, bar code with the operation code,
// CNAB 400 with the message record, and the return reader that compares the
// payee without LeCedenteRetorno and never changes it then.
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "boleto/banks/original/bancooriginal.h"
#include "harness.h"

namespace boleto {
namespace {

using namespace banks_testing;

// Fixture for the Original tests. The payee gets the operation code 7654321, which the bar code
// carries between carteira and number and the remittance header also holds. Titles are of carteira
// 109 with document NF-1, due 10/03/2027 and worth 100,00 unless the test says otherwise.
class Original : public ::testing::Test {
protected:
    void SetUp() override {
        b.Banco().SetTipoCobranca(cobBancoOriginal);
        Beneficiario(b);
        b.Cedente().Operacao = "7654321";
    }
    TOrviTitulo& Novo(const char* nosso, const char* valor = "100,00") {
        return Titulo(b, "109", "NF-1", nosso, valor, EncodeDate(2027, 3, 10));
    }
    // Writes remittance number 5 and checks the record lengths on every call, so tests need to
    // look at fields alone. When the writer refuses, the exception leaves before that check.
    std::string Gerar() {
        b.LayoutRemessa = c400;
        std::ostringstream out;
        b.GerarRemessaStream(5, out);
        ExpectRegistrosCnab(out.str(), 400);
        return out.str();
    }
    RelogioFixo relogio;
    TOrviBoleto b;
};

TEST_F(Original, DigitBarCodeAndPrintedFields) {
    TOrviTitulo& t = Novo("12345");
    // Agency, carteira and number, 1234 109 0000012345, take weights 2 and 1 from the right, the
    // digits of each product added. That gives 40; a multiple of ten has no distance to the next,
    // so the digit is 0.
    EXPECT_EQ(b.Banco().BancoClass().CalcularDigitoVerificador(t), "0") << "sum 40: 0, not 10";
    EXPECT_EQ(b.Banco().MontarCampoNossoNumero(t), "12345/109/0000012345-0");
    const std::string barras = CodigoDeBarras(b, t, "Original 109/12345");
    EXPECT_EQ(barras.substr(0, 4), "2129");
    // The 25-digit free field: agency, carteira, operation code, number in ten digits and its
    // digit, 4 + 3 + 7 + 10 + 1.
    EXPECT_EQ(barras.substr(19), "1234" "109" "7654321" "0000012345" "0");
    // The agency is part of the digit's sum. With 0001, 109 and number 1 it is 2 + 9 + 2 + 1 = 14,
    // and 10 - 4 gives 6.
    b.Cedente().SetAgencia("0001");
    TOrviTitulo& u = Novo("1");
    EXPECT_EQ(b.Banco().BancoClass().CalcularDigitoVerificador(u), "6");
    CodigoDeBarras(b, u, "Original 0001/109/1");
    EXPECT_EQ(b.Banco().MontarCampoCodigoCedente(u), "00015/4567");
    // A number of nothing but zeros counts as not given, so the bar code is refused.
    TOrviTitulo& zero = Novo("0");
    try {
        b.Banco().MontarCodigoBarras(zero);
        ADD_FAILURE() << "a bar code without nosso número";
    } catch (const platform::sys::Exception& e) {
        EXPECT_STREQ(e.what(), "Banco ORIGINAL:: Nosso Número não Informado");
    }
}

TEST_F(Original, Remessa400Golden) {
    TOrviTitulo& t1 = Novo("12345");
    t1.PercentualMulta = 2;
    t1.MultaValorFixo = true;
    t1.SetDiasDeProtesto(5);
    t1.Informativo() = {"Primeira informação", "Segunda"};
    TOrviTitulo& t2 = Novo("12346", "50,50");
    // Lower case on purpose: the kind is looked up as typed here, so "dm" misses the table and
    // becomes 99.
    t2.EspecieDoc = "dm";
    t2.SeuNumero = "SEU-2";
    const std::string arquivo = Gerar();
    const auto l = Linhas(arquivo);
    // Header, first title, its message record, second title and trailer. The second title has no
    // Informativo and so no message record, which puts it at l[3].
    ASSERT_EQ(l.size(), 5u);
    EXPECT_EQ(Campo(l[0], 27, 20), "090123457654321     ");
    EXPECT_EQ(Campo(l[0], 77, 18), "212BANCO ORIGINAL ");
    EXPECT_EQ(Campo(l[1], 63, 11), "0000012345" "0");
    // A fixed fine of 2,00 is flagged 2 and written in cents; a title without a fine has zeros in
    // the whole group.
    EXPECT_EQ(Campo(l[1], 90, 16), "2" "0000000000200" "01");
    EXPECT_EQ(Campo(l[3], 90, 16), "0" "0000000000000" "00");
    EXPECT_EQ(Campo(l[1], 108, 3), "D01");
    EXPECT_EQ(Campo(l[1], 148, 2), "01");
    EXPECT_EQ(Campo(l[3], 148, 2), "99") << "\"dm\" is compared exactly";
    EXPECT_EQ(Campo(l[1], 157, 4), "0000");
    EXPECT_EQ(Campo(l[3], 157, 4), "1000");
    EXPECT_EQ(Campo(l[1], 392, 3), "050");
    EXPECT_EQ(Campo(l[2], 1, 24), "20PRIMEIRA INFORMACAO   ");
    EXPECT_EQ(Campo(l[2], 141, 207), std::string(207, ' '));
    ExpectGolden(arquivo, "original_remessa400.rem");
    // Changed after the golden comparison, so the stored file stays that of a payee who issues the
    // slips, marked D at column 108; the bank's issue gives 1.
    b.Cedente().ResponEmissao = tbBancoEmite;
    EXPECT_EQ(Campo(Linhas(Gerar())[1], 108, 1), "1");
    t2.DataDocumento = 0;
    EXPECT_THROW(Gerar(), EOrviBoleto) << "no document date (it would be 301299)";
}

// Builds a return whose bank, CNPJ and column 108 can each be spoiled alone while the rest stays
// valid. The header's name differs from the payee's, so that taking it over would be noticed. The
// first detail has the reasons AB, 00 and 99, the second another occurrence and kind of title.
std::vector<std::string> RetornoOriginal(const char* banco = "212", const char* cnpj = "11222333000181",
                                         const char* carac = "1") {
    return Linhas(Arquivo({
        Linha(400).at(1, "02RETORNO01COBRANCA").at(47, "OUTRO NOME LTDA").at(77, banco).at(95, "181226")
            .at(395, "000001"),
        Linha(400).at(1, "102").at(4, cnpj).at(26, "000007654321").at(38, "NF-1").at(63, "0000012345")
            .at(83, "109").at(108, carac).at(109, "03161226").at(117, "SEU-1").at(147, "100327")
            .at(153, "0000000010000").at(174, "01").at(378, "AB0099").at(386, "171226").at(395, "000002"),
        Linha(400).at(1, "102").at(4, cnpj).at(63, "0000012346").at(83, "109").at(108, "2").at(109, "20161226")
            .at(378, "01").at(395, "000003"),
        Linha(400).at(1, "9").at(395, "000004"),
    }));
}

TEST_F(Original, Retorno400NeverChangesThePayeeWithoutLeCedenteRetorno) {
    const auto linhas = RetornoOriginal();
    // Read by the layout itself, without the component in between, so the checks seen here are the
    // layout's own.
    b.Banco().BancoClass().LerRetorno400(TLinhasRetorno(linhas.begin(), linhas.end()));
    ASSERT_EQ(b.ListadeBoletos().Count(), 2);
    EXPECT_EQ(b.Cedente().Nome, "Padaria Estrela Ltda") << "the payee keeps its name";
    EXPECT_EQ(b.Cedente().Operacao, "7654321");
    const TOrviTitulo& t = b.ListadeBoletos()[0];
    EXPECT_EQ(t.NossoNumero(), "0000012345");
    EXPECT_EQ(t.OcorrenciaOriginal.Tipo, toRetornoRegistroRecusado);
    // Of the three pairs AB, 00 and 99, the 00 means no reason and is left out.
    ASSERT_EQ(t.MotivoRejeicaoComando.size(), 2u);
    EXPECT_EQ(t.DescricaoMotivoRejeicaoComando[0].substr(0, 5), "AB - ");
    EXPECT_EQ(t.DescricaoMotivoRejeicaoComando[1], "99 - Outros motivos");
    EXPECT_EQ(t.DataCredito, EncodeDate(2026, 12, 17));
    EXPECT_EQ(t.EspecieDoc, "DM");
    const TOrviTitulo& u = b.ListadeBoletos()[1];
    EXPECT_EQ(u.OcorrenciaOriginal.Descricao(), "19-Confirma Recebimento de Ordem de Protesto");
    EXPECT_EQ(u.CaracTitulo, tcVinculada);
    EXPECT_EQ(b.Banco().TipoOcorrenciaToDescricao(toRetornoLiquidadoParcialmente), "Outras ocorrências");
    // Reasons go in as text because some have letters, like AB. "3" is completed to 03 before the
    // search, and the same reason has no text under a liquidation.
    EXPECT_EQ(b.Banco().BancoClass().CodMotivoRejeicaoToDescricao(toRetornoRegistroRecusado, std::string("3")),
              "03 - CEP inválido – Não temos cobrador – Cobrador não Localizado");
    EXPECT_EQ(b.Banco().BancoClass().CodMotivoRejeicaoToDescricao(toRetornoLiquidado, std::string("3")), "");

    // Another payee's CNPJ, or a line the reader cannot take: refused, and
    // neither the payee nor the titles change.
    b.NomeArqRetorno = "r.ret";
    const auto outro = RetornoOriginal("212", "11444777000161");
    EXPECT_THROW(b.Banco().BancoClass().LerRetorno400(TLinhasRetorno(outro.begin(), outro.end())), EOrviBoleto);
    // The CNPJ is the payee's own, so the letter in column 108 is what stops this file.
    const auto letra = RetornoOriginal("212", "11222333000181", "X");
    EXPECT_THROW(b.Banco().BancoClass().LerRetorno400(TLinhasRetorno(letra.begin(), letra.end())),
                 platform::sys::Exception);
    const auto banco = RetornoOriginal("237");
    try {
        b.Banco().BancoClass().LerRetorno400(TLinhasRetorno(banco.begin(), banco.end()));
        ADD_FAILURE() << "read";
    } catch (const platform::sys::Exception& e) {
        EXPECT_STREQ(e.what(), "r.retnão é um arquivo de retorno do ORIGINAL");
    }
    // Still the two titles of the first read, after three refusals.
    EXPECT_EQ(b.ListadeBoletos().Count(), 2);
    EXPECT_EQ(b.Cedente().Nome, "Padaria Estrela Ltda");
    EXPECT_EQ(b.Cedente().CNPJCPF(), "11.222.333/0001-81");

    // With LeCedenteRetorno the payee is taken from the file.
    TOrviBoleto f;
    // Starts on another bank to show that the component picks the layout from the file's bank
    // code.
    f.Banco().SetTipoCobranca(cobBradesco);
    f.LeCedenteRetorno = true;
    std::istringstream in(Arquivo(outro));
    f.LerRetorno(&in);
    EXPECT_EQ(f.Banco().TipoCobranca(), cobBancoOriginal);
    EXPECT_EQ(f.Cedente().Nome, "OUTRO NOME LTDA");
    // Taken as it stands in the twelve columns, leading zeros included.
    EXPECT_EQ(f.Cedente().Operacao, "000007654321");
    EXPECT_EQ(f.Cedente().CNPJCPF(), "11.444.777/0001-61");
}

}  // namespace
}  // namespace boleto
