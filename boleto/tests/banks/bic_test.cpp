// Bic on Bradesco: the boleto's "P" digit and the remittance's own digit,
// Bradesco's bar code, BICBANCO's CNAB 400 remittance (two records per title,
// every field at its width), and the base reader with Bic's tables and Banco
// do Nordeste's motive texts.
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "boleto/banks/bic/bancobic.h"
#include "boleto/detail/strings.h"
#include "harness.h"

namespace boleto {
namespace {

using namespace banks_testing;
using detail::BlankRight;

// A fresh object per test, with relogio built before b and destroyed after it, so that the
// remittance dates stay fixed for the whole life of b.
class Bic : public ::testing::Test {
protected:
    // The client code goes in through Conta because Beneficiario fills the payee from it.
    // Modalidade and CodigoTransmissao are set afterwards; the code has nine characters, the width
    // the detail records allow.
    void SetUp() override {
        b.Banco().SetTipoCobranca(cobBicBanco);
        Conta c;
        c.codigoCedente = "456";
        Beneficiario(b, c);
        b.Cedente().Modalidade = "123";
        b.Cedente().CodigoTransmissao = "987654321";
    }
    TOrviBancoBic& Layout() { return dynamic_cast<TOrviBancoBic&>(b.Banco().BancoClass()); }
    // Carteira 09 appears unchanged in the bar code and the printed number, but becomes 04 in the
    // remittance. The nosso número is passed with its six characters.
    TOrviTitulo& Novo(const char* documento, const char* nosso, const char* valor) {
        return Titulo(b, "09", documento, nosso, valor, EncodeDate(2027, 3, 10));
    }
    std::string Gerar400() {
        b.LayoutRemessa = c400;
        std::ostringstream out;
        b.GerarRemessaStream(7, out);
        return out.str();
    }
    void Ler(const std::vector<std::string>& linhas) {
        b.LayoutRemessa = c400;
        std::istringstream in(Arquivo(linhas));
        b.LerRetorno(&in);
    }
    RelogioFixo relogio;
    TOrviBoleto b;
};

TEST_F(Bic, DigitsBarCodeAndPrintedFields) {
    EXPECT_STREQ(Layout().ClassName(), "TOrviBancoBic");
    // The bar code and the return carry 237, while the remittance header names 320BICBANCO. The
    // two numbers are not interchangeable.
    EXPECT_EQ(Layout().Numero(), 237);
    TOrviTitulo& t = Novo("NF-1", "000014", "150,00");
    // Remainder 1 of the boleto's digit is "P"; the file's digit of the same title has remainder 0: "1".
    EXPECT_EQ(Layout().CalcularDigitoVerificador(t), "P");
    EXPECT_EQ(Layout().CalcularDigitoVerificadorArquivo(t), "1");
    EXPECT_EQ(b.Banco().MontarCampoNossoNumero(t), "09/23456000014-P");
    TOrviTitulo& u = Novo("NF-2", "000006", "2500,75");
    EXPECT_EQ(Layout().CalcularDigitoVerificador(u), "9");
    EXPECT_EQ(Layout().CalcularDigitoVerificadorArquivo(u), "0") << "remainder 1";
    EXPECT_EQ(b.Banco().MontarCampoCodigoCedente(t), "1234-5/0012345-6");
    const std::string barras = CodigoDeBarras(b, t, "Bic 14");
    EXPECT_EQ(barras.substr(0, 4), "2379");
    // The 25 digits are agency, carteira, 23, client code, nosso número, account and a closing 0.
    // The client code has three positions here, so its length matters.
    EXPECT_EQ(barras.substr(19), "1234" "09" "23" "456" "000014" "0012345" "0");
    CodigoDeBarras(b, u, "Bic 6");
    b.Cedente().CodigoCedente = "45";
    EXPECT_THROW(b.Banco().MontarCodigoBarras(t), EOrviBoleto) << "a client code of two characters";
}

TEST_F(Bic, Remessa400) {
    TOrviTitulo& t1 = Novo("NF-1", "000014", "150,00");
    t1.SetDataProtesto(EncodeDate(2027, 3, 15));
    t1.Instrucao1() = "06";
    t1.PercentualMulta = 2;
    t1.ValorMoraJuros = 0.15;
    Avalista(t1);
    // The name contains a number on purpose: a document gathered from the digits of the wrong
    // field would show up as 12.
    t1.Sacado().SacadoAvalista.NomeAvalista = "Distribuidora 12 Sol";
    TOrviTitulo& t2 = Novo("NF-2", "000006", "2500,75");
    t2.OcorrenciaOriginal.Tipo = toRemessaOutrasOcorrencias;
    t2.SetCarteira("06");
    // A discount date of 31/12/1999 is treated as no date and is written as six zeros in columns
    // 174-179.
    t2.DataDesconto = EncodeDate(1999, 12, 31);
    const std::string arquivo = Gerar400();
    ExpectRegistrosCnab(arquivo, 400);
    const auto l = Linhas(arquivo);
    ASSERT_EQ(l.size(), 6u);
    for (std::size_t i = 0; i < l.size(); ++i) EXPECT_EQ(Campo(l[i], 395, 6), "00000" + std::to_string(i + 1)) << i;
    // The header gives the transmission code ten positions, the details nine. A ten-character code
    // therefore passes the header and is refused in the first detail, as the end of this test
    // shows.
    EXPECT_EQ(Campo(l[0], 1, 46), "01REMESSA02COBRANCA       0987654321       123");
    EXPECT_EQ(Campo(l[0], 77, 39), "320BICBANCO       191226" "01600BPI" "0000007");
    EXPECT_EQ(Campo(l[1], 1, 27), "102011222333000181987654321");
    // The number in the file is 000014 followed by the file's own digit 1, not the P printed on
    // the boleto; for t2 it is 000006 followed by 0.
    EXPECT_EQ(Campo(l[1], 62, 8), "0" "0000141");
    EXPECT_EQ(Campo(l[1], 107, 4), "04" "01") << "carteira 09 is the bank's 4, at its width";
    // Columns 157-160 hold 0700 although the title's Instrucao1 is 06; the protest days go
    // separately to columns 392-393.
    EXPECT_EQ(Campo(l[1], 140, 21), "32000900" "01N011226" "0700");
    EXPECT_EQ(Campo(l[1], 276, 40), BlankRight("RUA DAS FLORES10", 40));
    EXPECT_EQ(Campo(l[1], 328, 8), "59000000");
    // Without a DataMulta the fine starts on the day after the due date, and 2 % is written as 200
    // hundredths. A title without a fine gets type 3 instead of 2 but keeps the date.
    EXPECT_EQ(Campo(l[1], 353, 20), "2" "110327" "0000000000200");
    EXPECT_EQ(Campo(l[1], 392, 3), "05" "9") << "protest in 5 days";
    EXPECT_EQ(Campo(l[2], 1, 1), "2");
    EXPECT_EQ(Campo(l[2], 107, 15), "MARIA DA CONCEI");
    EXPECT_EQ(Campo(l[2], 147, 17), "02" "012345678000195")
        << "the guarantor's own document, not the digits of its name";
    EXPECT_EQ(Campo(l[3], 62, 8), "0" "0000060");
    EXPECT_EQ(Campo(l[3], 107, 2), "06");
    EXPECT_EQ(Campo(l[3], 109, 2), "31");
    // For toRemessaOutrasOcorrencias both instruction positions are filled with 9999, whatever the
    // title holds.
    EXPECT_EQ(Campo(l[3], 157, 4), "9999");
    EXPECT_EQ(Campo(l[3], 174, 6), "000000");
    EXPECT_EQ(Campo(l[3], 353, 7), "3" "110327");
    EXPECT_EQ(Campo(l[3], 392, 2), "  ");
    EXPECT_EQ(Campo(l[4], 147, 17), "  " + std::string(15, '0')) << "no guarantor";
    ExpectGolden(arquivo, "bic_remessa400.rem");

    // A transmission code of ten characters does not fit the details' nine.
    b.Cedente().CodigoTransmissao = "9876543210";
    EXPECT_THROW(Gerar400(), EOrviBoleto);
    // The valid code is put back, and t2 returns to toRemessaRegistrar, so that the next exception
    // can come from the instruction alone; with the other occurrence those columns would hold
    // 9999.
    b.Cedente().CodigoTransmissao = "987654321";
    t2.OcorrenciaOriginal.Tipo = toRemessaRegistrar;
    t2.Instrucao1() = "123";
    EXPECT_THROW(Gerar400(), EOrviBoleto) << "an instruction of three characters";
}

TEST_F(Bic, CodeTablesAndReturn) {
    TOrviBancoClass& l = Layout();
    // Codes and types are not one to one: 99 and 3 both become a refusal, and a refusal goes back
    // as 03.
    EXPECT_EQ(l.CodOcorrenciaToTipo(99), toRetornoRegistroRecusado);
    EXPECT_EQ(l.CodOcorrenciaToTipo(3), toRetornoRegistroRecusado);
    EXPECT_EQ(l.TipoOcorrenciaToCod(toRetornoRegistroRecusado), "03");
    EXPECT_EQ(l.TipoOcorrenciaToCod(toRetornoBaixaPorProtesto), "01");
    EXPECT_EQ(l.TipoOcorrenciaToDescricao(toRetornoDesagendamentoDebitoAutomatico),
              "35-Desagendamento do débito automático");
    EXPECT_EQ(l.CodOcorrenciaToTipoRemessa(19), toRemessaCancelarInstrucaoProtesto);
    // Banco do Nordeste's motive texts, word for word.
    EXPECT_EQ(l.CodMotivoRejeicaoToDescricao(toRetornoBaixaRejeitada, 77),
              "70-Transferencia para desconto nao permitido para a carteira");
    EXPECT_EQ(l.CodMotivoRejeicaoToDescricao(toRetornoDebitoTarifas, 110), "110-Tarifa reg/pagto Bradesco Expresso");

    // The header carries bank 237 and the client code 456 filled to twenty positions. The first
    // detail is a refusal with motive 09, the second a payment of 250075 cents. Both give the
    // six-character nosso número from column 71.
    const std::vector<std::string> retorno = {
        Linha(400).at(1, "02RETORNO01COBRANCA").at(27, "00000000000000000456").at(47, "PADARIA ESTRELA LTDA")
            .at(77, "237").at(95, "181226"),
        Linha(400).at(1, "102").at(4, "11222333000181").at(26, "1234").at(30, "0012345").at(71, "000014")
            .at(109, "99").at(319, "09"),
        Linha(400).at(1, "102").at(4, "11222333000181").at(26, "1234").at(30, "0012345").at(71, "000006")
            .at(109, "06").at(111, "161226").at(254, "0000000250075"),
        Linha(400).at(1, "9"),
    };
    Ler(retorno);
    ASSERT_EQ(b.ListadeBoletos().Count(), 2);
    const TOrviTitulo& t = b.ListadeBoletos()[0];
    EXPECT_EQ(t.OcorrenciaOriginal.Tipo, toRetornoRegistroRecusado);
    EXPECT_EQ(t.NossoNumero(), "000014");
    ASSERT_EQ(t.DescricaoMotivoRejeicaoComando.size(), 1u);
    EXPECT_EQ(*t.DescricaoMotivoRejeicaoComando.begin(), "Nosso numero duplicado");
    EXPECT_EQ(b.ListadeBoletos()[1].ValorRecebido, Money("2500,75"));
}

}  // namespace
}  // namespace boleto
