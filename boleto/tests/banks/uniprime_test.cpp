// Uniprime (099): Bradesco's "P" digit and free field, printed fields and the
// CNAB 400 remittance with its message record.
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "boleto/banks/uniprime/bancouniprime.h"
#include "harness.h"

namespace boleto {
namespace {

using namespace banks_testing;

// Fixture for bank 099 with company code 778899, which the file header uses, and account 12345-6,
// which the details use. Gerar fixes CNAB 400, the only remittance layout tested here; the CNAB
// 240 test only reads.
class Uniprime : public ::testing::Test {
protected:
    void SetUp() override {
        b.Banco().SetTipoCobranca(cobUniprime);
        Conta c;
        c.agencia = "0101";
        c.conta = "12345";
        c.contaDigito = "6";
        c.codigoCedente = "778899";
        Beneficiario(b, c);
    }
    TOrviTitulo& Novo(const char* documento, const char* nosso, const char* valor) {
        return Titulo(b, "09", documento, nosso, valor, EncodeDate(2027, 3, 10));
    }
    std::string Gerar(int numero = 5) {
        b.LayoutRemessa = c400;
        std::ostringstream out;
        b.GerarRemessaStream(numero, out);
        return out.str();
    }
    RelogioFixo relogio;
    TOrviBoleto b;
};

TEST_F(Uniprime, DigitBarCodeAndPrintedFields) {
    TOrviTitulo& t = Novo("NF-1", "123", "150,00");
    EXPECT_EQ(b.Banco().BancoClass().CalcularDigitoVerificador(t), "9");
    // Each sum is 9x7 = 63 for the carteira plus the number. For 2 it is 63 + 4 = 67, remainder 1,
    // which gives the letter P instead of a digit; for 7 it is 63 + 14 = 77, remainder 0, which
    // gives 0. The result is therefore text, not a number.
    EXPECT_EQ(b.Banco().BancoClass().CalcularDigitoVerificador(Novo("NF-2", "2", "1,00")), "P");
    EXPECT_EQ(b.Banco().BancoClass().CalcularDigitoVerificador(Novo("NF-3", "7", "1,00")), "0");
    EXPECT_EQ(b.Banco().MontarCampoNossoNumero(t), "09/00000000123-9");
    // The printed field uses agency and account with their digits, not the company code 778899.
    EXPECT_EQ(b.Banco().MontarCampoCodigoCedente(t), "0101-5/0012345-6");
    const std::string barras = CodigoDeBarras(b, t, "Uniprime 123");
    EXPECT_EQ(barras.substr(0, 4), "0999");
    // The free field ends in a constant-looking 0 after the 7-digit account; the number's digit 9
    // and the account's digit 6 are both left out.
    EXPECT_EQ(barras.substr(19), "0101" "09" "00000000123" "0012345" "0");
}

TEST_F(Uniprime, Remessa400) {
    TOrviTitulo& t1 = Novo("NF-1", "123", "150,00");
    t1.SetDataProtesto(EncodeDate(2027, 4, 14));
    t1.PercentualMulta = 2;
    // Three messages against one: the first goes into the detail, and only the remaining ones need
    // a type 2 record. The second title's single message fits its detail, so the file has five
    // lines.
    t1.Mensagem() = {"Primeira", "Segunda", "Terceira"};
    TOrviTitulo& t2 = Novo("NF-2", "124", "20,00");
    t2.OcorrenciaOriginal.Tipo = toRemessaOutrasOcorrencias;
    t2.EspecieDoc = "Outros";
    t2.Mensagem() = {"Uma"};
    const std::string arquivo = Gerar();
    ExpectRegistrosCnab(arquivo, 400);
    const auto l = Linhas(arquivo);
    ASSERT_EQ(l.size(), 5u);
    EXPECT_EQ(Campo(l[0], 27, 20), "00000000000000778899");
    // The last seven columns are the file number, 5 by default in Gerar, after the date 19/12/26.
    // A run with the real date would not match this check or the golden file.
    EXPECT_EQ(Campo(l[0], 77, 41), "099UNIPRIME       191226        MX0000005");
    EXPECT_EQ(Campo(l[1], 21, 17), "0" "009" "00101" "0012345" "6");
    EXPECT_EQ(Campo(l[1], 63, 20), "000" "2" "0200" "00000000123" "9");
    // From 10/03 to 14/04 there are 21 + 14 = 35 days, written after the instruction 06. No day
    // count was set on the title.
    EXPECT_EQ(Campo(l[1], 157, 4), "0635") << "protest 35 days after the due date";
    EXPECT_EQ(Campo(l[1], 335, 8), "PRIMEIRA");
    EXPECT_EQ(Campo(l[2], 1, 8), "2SEGUNDA");
    // After the type in column 1, messages take 80 columns each, so the third place starts at 2 +
    // 80 + 80 = 162. With only two messages in this record it must be blank.
    EXPECT_EQ(Campo(l[2], 162, 80), std::string(80, ' '));
    EXPECT_EQ(Campo(l[2], 367, 34), "009" "00101" "0012345" "6" "00000000123" "9" "000003");
    EXPECT_EQ(Campo(l[3], 109, 2), "31");
    EXPECT_EQ(Campo(l[3], 148, 2), "99");
    // The title with the other-occurrences kind, code 31, and no protest date gets 9999 here
    // rather than zeros.
    EXPECT_EQ(Campo(l[3], 157, 4), "9999");
    EXPECT_EQ(Campo(l[3], 174, 6), "000000");
    EXPECT_EQ(Campo(l[4], 395, 6), "000005");
    ExpectGolden(arquivo, "uniprime_remessa400.rem");
    EXPECT_EQ(Gerar(), arquivo);

    b.Cedente().ResponEmissao = tbBancoEmite;
    // With the bank issuing and a zero number, the digit is written as 0. Computed like the others
    // it would be 3, since 63 mod 11 = 8, so this case must skip the calculation.
    t2.SetNossoNumero("0");
    EXPECT_EQ(Campo(Linhas(Gerar())[3], 71, 12), "00000000000" "0");
}

// Builds a return with a paid title, a pending one and a rejected one. The parameter fills the
// first reason of the rejected title, in columns 319 and 320, so a caller can pass a text that is
// not a number; it must have two characters, because the next reason starts at 321.
std::vector<std::string> RetornoUniprime(const char* motivo = "00") {
    return {
        Linha(400).at(1, "02RETORNO01COBRANCA").at(27, "00000000000000778899").at(47, "PADARIA ESTRELA LTDA")
            .at(77, "099").at(95, "181226").at(109, "00017"),
        Linha(400).at(1, "102").at(4, "11222333000181").at(22, "009").at(26, "0101").at(30, "0012345").at(37, "6")
            .at(38, "NF-1").at(71, "00000000123").at(109, "06160127").at(117, "NF-1").at(147, "150127")
            .at(153, "0000000015000").at(254, "0000000015000").at(296, "170127").at(319, "0000000000"),
        Linha(400).at(1, "1").at(71, "00000000124").at(109, "11160127").at(147, "150127").at(319, "0000000000"),
        Linha(400).at(1, "1").at(71, "00000000125").at(109, "03160127").at(147, "150127").at(319, motivo)
            .at(321, "00000000"),
        Linha(400).at(1, "9"),
    };
}

TEST_F(Uniprime, Retorno400) {
    b.LayoutRemessa = c400;
    b.NomeArqRetorno = "uniprime.ret";
    {
        std::istringstream in(Arquivo(RetornoUniprime("07")));
        b.LerRetorno(&in);
    }
    ASSERT_EQ(b.ListadeBoletos().Count(), 3);
    const TOrviTitulo& t = b.ListadeBoletos()[0];
    EXPECT_EQ(t.NossoNumero(), "00000000123");
    EXPECT_EQ(t.OcorrenciaOriginal.Descricao(), "06-Liquidação Normal");
    // Five reason pairs of 00 yield a single description, not five.
    ASSERT_EQ(t.DescricaoMotivoRejeicaoComando.size(), 1u);
    EXPECT_EQ(t.DescricaoMotivoRejeicaoComando[0], "00-Titulo pago com dinheiro");
    EXPECT_EQ(t.ValorRecebido, Money("150,00"));
    EXPECT_EQ(t.DataCredito, EncodeDate(2027, 1, 17));
    // The same reason 00 reads differently by occurrence: a payment in cash for 06, no reason for
    // 11.
    EXPECT_EQ(b.ListadeBoletos()[1].DescricaoMotivoRejeicaoComando[0], "Sem Motivo");
    EXPECT_EQ(b.ListadeBoletos()[2].DescricaoMotivoRejeicaoComando[0], "Entrada rejeitada (motivo 07)");
    TOrviBancoClass& l = b.Banco().BancoClass();
    EXPECT_EQ(l.CodMotivoRejeicaoToDescricao(toRetornoRegistroRecusado, 4), "04-Entrada rejeitada (motivo 04)");
    EXPECT_EQ(l.CodMotivoRejeicaoToDescricao(toRetornoDebitoTarifas, 110), "110-Tarifa reg/pagto Uniprime");
    // Where a table has no row for the number, the generic text is used, with the number padded to
    // two digits.
    EXPECT_EQ(l.CodMotivoRejeicaoToDescricao(toRetornoDebitoTarifas, 7), "07 - Outros Motivos");
    EXPECT_EQ(l.CodMotivoRejeicaoToDescricao(toRetornoBaixadoViaArquivo, 10), "10=Baixa comandada pelo cliente");

    // A reason that is not a number: that detail left out and named, the others read.
    std::istringstream in(Arquivo(RetornoUniprime("0X")));
    b.LerRetorno(&in);
    EXPECT_EQ(NaoLidas(b), Nomes{"4: Arquivo de retorno uniprime.ret, linha 4: o motivo \"0X\" não é um número"});
    EXPECT_EQ(b.ListadeBoletos().Count(), 2);
}

// One title spread over a T and a U segment, both with occurrence 46. The T segment gives the
// number and the reason, and the pair must end up as a single entry in the list.
TEST_F(Uniprime, Retorno240) {
    const std::string c = "09900013";
    const std::vector<std::string> linhas = {
        Linha(240).at(1, "09900000").at(18, "211222333000181").at(143, "2").at(144, "18122026093015000017"),
        Linha(240).at(1, "09900011T01"),
        Linha(240).at(1, c + "00001T 46").at(38, "00000000123").at(58, "9").at(74, "15012027")
            .at(82, "000000000015000").at(214, "48"),
        Linha(240).at(1, c + "00002U 46").at(78, "000000000015000").at(146, "17012027"),
        Linha(240).at(1, "09900015"),
        Linha(240).at(1, "09999999"),
    };
    b.LayoutRemessa = c240;
    b.NomeArqRetorno = "uniprime.ret";
    std::istringstream in(Arquivo(linhas));
    b.LerRetorno(&in);
    EXPECT_EQ(b.Banco().TamanhoMaximoNossoNum(), 11) << "its own width after a CNAB 240 read";
    ASSERT_EQ(b.ListadeBoletos().Count(), 1);
    const TOrviTitulo& t = b.ListadeBoletos()[0];
    EXPECT_EQ(t.OcorrenciaOriginal.Tipo, toRetornoRecebimentoInstrucaoSustarProtesto);
    // Reason 48 has no row for this occurrence, so the generic text appears.
    EXPECT_EQ(t.DescricaoMotivoRejeicaoComando[0], "48 - Outros Motivos");
    // The lookup in the other direction must return the code that was read, while LayoutRemessa is
    // still CNAB 240.
    EXPECT_EQ(b.Banco().BancoClass().TipoOcorrenciaToCod(toRetornoRecebimentoInstrucaoSustarProtesto), "46");
}

}  // namespace
}  // namespace boleto
