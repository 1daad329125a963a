// HSBC: the CSB and CNR products, their check digits (exact integers), the two
// bar-code forms, the CNAB 400 remittance (no CNAB 240) and the returns.
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "boleto/banks/hsbc/bancohsbc.h"
#include "harness.h"

namespace boleto {
namespace {

using namespace banks_testing;

class HSBC : public ::testing::Test {
protected:
    void SetUp() override {
        b.Banco().SetTipoCobranca(cobHSBC);
        Conta c;
        c.agencia = "1234";
        c.conta = "12345";
        c.contaDigito = "7";
        c.codigoCedente = "1234567";
        c.convenio = "";
        Beneficiario(b, c);
    }
    TOrviBancoHSBC& Layout() { return dynamic_cast<TOrviBancoHSBC&>(b.Banco().BancoClass()); }
    std::string Gerar(TOrviLayoutRemessa layout = c400) {
        b.LayoutRemessa = layout;
        std::ostringstream out;
        b.GerarRemessaStream(5, out);
        return out.str();
    }
    RelogioFixo relogio;
    TOrviBoleto b;
};

TEST_F(HSBC, CnrCheckCharactersJulianDateAndBarCode) {
    TOrviTitulo& t = Titulo(b, "CNR", "NF-1", "12345", "100,00", EncodeDate(2024, 12, 31));
    EXPECT_EQ(t.NossoNumero(), "0000000012345");
    EXPECT_EQ(b.Banco().BancoClass().CalcularDigitoVerificador(t), "547");
    EXPECT_EQ(b.Banco().MontarCampoNossoNumero(t), "0000000012345-547");
    EXPECT_EQ(TOrviBancoHSBC::DataJuliana(EncodeDate(2024, 12, 31)), "3664");
    EXPECT_EQ(TOrviBancoHSBC::DataJuliana(EncodeDate(2025, 2, 5)), "0365");
    EXPECT_EQ(TOrviBancoHSBC::DataJuliana(0), "0000");
    EXPECT_EQ(b.Banco().MontarCampoCodigoCedente(t), "1234567");
    t.SetVencimento(EncodeDate(2027, 3, 10));
    const std::string barras = CodigoDeBarras(b, t, "HSBC CNR 12345");
    EXPECT_EQ(barras.substr(0, 4), "3999");
    EXPECT_EQ(barras.substr(19), "1234567" "0000000012345" "0697" "2");

    // The largest nosso número: the sum of 16 digits is exact.
    TOrviTitulo& grande = Titulo(b, "CNR", "NF-2", "9999999999999", "1,00", EncodeDate(2027, 3, 10));
    const std::string d = b.Banco().BancoClass().CalcularDigitoVerificador(grande);
    ASSERT_EQ(d.size(), 3u);
    EXPECT_EQ(d[1], '4');
    // D1 = 7 (sum 576); 999999999999974 + 1234567 + 100327 = 1000000001334868, sum 142, D2 = 1.
    EXPECT_EQ(d, "741");
    CodigoDeBarras(b, grande, "HSBC CNR 9999999999999");

    b.Cedente().CodigoCedente = "ABC";
    EXPECT_THROW(b.Banco().BancoClass().CalcularDigitoVerificador(t), EOrviBoleto);
}

TEST_F(HSBC, CsbNumberWidthAndBarCode) {
    TOrviTitulo& t = Titulo(b, "CSB", "NF-1", "12345", "100,00", EncodeDate(2027, 3, 10));
    EXPECT_EQ(t.NossoNumero(), "12345");
    EXPECT_EQ(b.Banco().MontarCampoNossoNumero(t), "00000123455");
    EXPECT_EQ(b.Banco().MontarCampoCodigoCedente(t), "1234-1234567");
    b.Cedente().Convenio = "77";
    t.SetNossoNumero("123");
    EXPECT_EQ(b.Banco().MontarCampoNossoNumero(t).substr(0, 10), "0007700123");
    b.Cedente().Convenio = "";
    t.SetNossoNumero("12345");
    const std::string barras = CodigoDeBarras(b, t, "HSBC CSB 12345");
    EXPECT_EQ(barras.substr(19), "00000123455" "1234" "12345" "07" "00" "1");
    EXPECT_THROW(Titulo(b, "CSB", "NF-9", "123456", "1,00", EncodeDate(2027, 3, 10)), EOrviBoleto);

    // A CNR title after a CSB one keeps its 13 digits.
    TOrviTitulo& cnr = Titulo(b, "CNR", "NF-2", "1234567890123", "1,00", EncodeDate(2027, 3, 10));
    EXPECT_EQ(cnr.NossoNumero(), "1234567890123");
    EXPECT_EQ(b.Banco().TamanhoMaximoNossoNum(), 13);
    // Numeric carteiras (stored "001", "002") name the products too.
    TOrviTitulo& um = Titulo(b, "1", "NF-3", "7", "1,00", EncodeDate(2027, 3, 10));
    EXPECT_EQ(um.Carteira(), "001");
    EXPECT_EQ(CodigoDeBarras(b, um, "HSBC carteira 1").back(), '1');
    TOrviTitulo& outra = Titulo(b, "XYZ", "NF-4", "7", "1,00", EncodeDate(2027, 3, 10));
    try {
        b.Banco().MontarCodigoBarras(outra);
        ADD_FAILURE() << "carteira XYZ made a bar code";
    } catch (const platform::sys::Exception& e) {
        EXPECT_STREQ(e.what(), "Carteira Inválida.\r\nUtilize \"CSB\", \"CNR\", \"1\" ou \"2\"");
    }
    // The number may come before the carteira: it is sized when the carteira comes.
    TOrviTitulo antes(b);
    antes.SetNossoNumero("1");
    antes.SetCarteira("CSB");
    EXPECT_EQ(antes.NossoNumero(), "00001");
    TOrviTitulo sem(b);
    sem.SetNossoNumero("1");
    try {
        b.Banco().MontarCodigoBarras(sem);
        ADD_FAILURE() << "a bar code without carteira";
    } catch (const platform::sys::Exception& e) {
        EXPECT_STREQ(e.what(), "Carteira Inválida.\r\nUtilize \"CSB\", \"CNR\", \"1\" ou \"2\"");
    }
}

TEST_F(HSBC, Remessa400) {
    TOrviTitulo& t1 = Titulo(b, "CSB", "NF-1", "12345", "100,00", EncodeDate(2027, 3, 10));
    t1.ValorDesconto = Money("10,00");
    t1.DataDesconto = EncodeDate(2027, 3, 5);
    t1.PercentualMulta = 2;
    t1.DataMoraJuros = EncodeDate(2027, 3, 11);
    t1.Instrucao1() = " 16";
    t1.SetDataProtesto(EncodeDate(2027, 3, 15));
    Avalista(t1);
    TOrviTitulo& t2 = Titulo(b, "CSB", "NF-2", "12346", "50,50", EncodeDate(2027, 4, 10));
    t2.OcorrenciaOriginal.Tipo = toRemessaConcederAbatimento;
    t2.ValorAbatimento = Money("5,00");
    t2.EspecieDoc = "DP";
    t2.Sacado().Pessoa = pOutras;
    const std::string arquivo = Gerar();
    ExpectRegistrosCnab(arquivo, 400);
    const auto l = Linhas(arquivo);
    ASSERT_EQ(l.size(), 4u);
    EXPECT_EQ(Campo(l[0], 27, 20), "01234551234" "0123457  ");
    EXPECT_EQ(Campo(l[0], 101, 17), "01600BPI  LANCV08");
    EXPECT_EQ(Campo(l[1], 63, 11), "00000123455");
    EXPECT_EQ(Campo(l[1], 74, 34), "050327" "00000001000" "050327" "00000001000");
    EXPECT_EQ(Campo(l[1], 157, 4), "1600");
    EXPECT_EQ(Campo(l[1], 174, 19), "050327" "0000000001000");
    EXPECT_EQ(Campo(l[1], 206, 13), "110327" "0200" "   ");
    EXPECT_EQ(Campo(l[1], 275, 38), "RUA DAS FLORES10APTO 2                ");
    EXPECT_EQ(Campo(l[1], 327, 8), "59000000");
    EXPECT_EQ(Campo(l[1], 391, 4), " 059");
    EXPECT_EQ(Campo(l[2], 109, 2), "04");
    EXPECT_EQ(Campo(l[2], 148, 2), "01");
    EXPECT_EQ(Campo(l[2], 206, 13), "0000000000500");
    EXPECT_EQ(Campo(l[2], 219, 2), "99");
    EXPECT_EQ(Campo(l[2], 392, 2), "  ") << "no protest date: blanks";
    EXPECT_EQ(l[3], "9" + std::string(393, ' ') + "000004");
    ExpectGolden(arquivo, "hsbc_remessa400.rem");
    EXPECT_EQ(t1.Instrucao1(), " 16");
}

TEST_F(HSBC, RefusesCnab240AndCnrNumbersTooLongForTheRecord) {
    Titulo(b, "CSB", "NF-1", "12345", "100,00", EncodeDate(2027, 3, 10));
    try {
        Gerar(c240);
        ADD_FAILURE() << "a CNAB 240 file was written";
    } catch (const EOrviBoleto& e) {
        EXPECT_STREQ(e.what(), "Não permitido para o layout deste banco.");
    }
    b.ListadeBoletos().Clear();
    Titulo(b, "CNR", "NF-1", "12345", "100,00", EncodeDate(2027, 3, 10));
    try {
        Gerar();
        ADD_FAILURE() << "a CNR number was written past its columns";
    } catch (const EOrviBoleto& e) {
        EXPECT_STREQ(e.what(), "Título NF-1, nosso número: o valor \"0000000012345540\" não cabe em 11 posições");
    }
}


std::vector<std::string> Retorno400(const char* servico) {
    return Linhas(Arquivo({
        Linha(400).at(1, "02RETORNO01").at(12, servico).at(28, "1234").at(38, "1234507").at(47, "PADARIA ESTRELA LTDA")
            .at(77, "399").at(95, "181226").at(109, "00001234567").at(120, "191226").at(389, "00007").at(395, "000001"),
        Linha(400).at(1, "114").at(4, "11222333000181").at(38, "NF-1").at(63, "0000000012345").at(83, "170127")
            .at(108, "2").at(109, "06").at(111, "161226").at(117, "NF-1").at(127, "00000123455").at(147, "100327")
            .at(153, "0000000010000").at(254, "0000000009950").at(319, "15").at(395, "000002"),
        Linha(400).at(1, "114").at(63, "0000000012346").at(108, "2").at(109, "03").at(127, "00000123464")
            .at(395, "000003"),
        Linha(400).at(1, "114").at(63, "0000000012347").at(108, "2").at(109, "19").at(127, "00000123473")
            .at(295, "A").at(395, "000004"),
        Linha(400).at(1, "9").at(395, "000005"),
    }));
}

TEST_F(HSBC, Retorno400OfEitherProduct) {
    const auto cnr = Retorno400("COBRANCA CNR");
    Layout().LerRetorno400(TLinhasRetorno(cnr.begin(), cnr.end()));
    ASSERT_EQ(b.ListadeBoletos().Count(), 3);
    const TOrviTitulo& t = b.ListadeBoletos()[0];
    EXPECT_EQ(t.NossoNumero(), "0000000012345") << "CNR: 63-75";
    EXPECT_EQ(t.SeuNumero.str(), "NF-1  ");
    EXPECT_EQ(t.DataCredito, EncodeDate(2027, 1, 17));
    EXPECT_EQ(t.OcorrenciaOriginal.Tipo, toRetornoLiquidado);
    ASSERT_EQ(t.DescricaoMotivoRejeicaoComando.size(), 1u);
    EXPECT_EQ(*t.DescricaoMotivoRejeicaoComando.begin(), "15-Titulo pago com cheque");
    EXPECT_EQ(t.ValorRecebido, Money("99,50"));
    const TOrviTitulo& recusado = b.ListadeBoletos()[1];
    ASSERT_EQ(recusado.MotivoRejeicaoComando.size(), 1u);
    EXPECT_EQ(*recusado.MotivoRejeicaoComando.begin(), "00");
    EXPECT_EQ(*recusado.DescricaoMotivoRejeicaoComando.begin(), "Sem Motivo");
    EXPECT_EQ(*b.ListadeBoletos()[2].DescricaoMotivoRejeicaoComando.begin(), "A - Aceito");
    EXPECT_EQ(b.NumeroArquivo, 7);
    EXPECT_EQ(b.Cedente().Nome, "Padaria Estrela Ltda") << "the payee is not taken without LeCedenteRetorno";

    const auto csb = Retorno400("COBRANCA");
    Layout().LerRetorno400(TLinhasRetorno(csb.begin(), csb.end()));
    ASSERT_EQ(b.ListadeBoletos().Count(), 3);
    EXPECT_EQ(b.ListadeBoletos()[0].NossoNumero(), "0000000123455") << "CSB: 127-137";
    EXPECT_EQ(b.ListadeBoletos()[0].SeuNumero.str(), std::string("NF-1") + std::string(21, ' '));
    EXPECT_EQ(b.ListadeBoletos()[0].DataCredito, 0);
    EXPECT_EQ(b.DataCreditoLanc, EncodeDate(2026, 12, 19));
    EXPECT_EQ(b.Banco().TamanhoMaximoNossoNum(), 13);

    b.Cedente().CodigoCedente = "7654321";
    try {
        Layout().LerRetorno400(TLinhasRetorno(csb.begin(), csb.end()));
        ADD_FAILURE() << "another payee's file was read";
    } catch (const platform::sys::Exception& e) {
        EXPECT_STREQ(e.what(), "Cedente do arquivo inválido\n\nInformado = 7654321\nEsperado = 00001234567");
    }
    b.LeCedenteRetorno = true;
    Layout().LerRetorno400(TLinhasRetorno(csb.begin(), csb.end()));
    EXPECT_EQ(b.Cedente().Nome, "PADARIA ESTRELA LTDA");
    EXPECT_EQ(b.Cedente().ContaDigito, "07");
}

TEST_F(HSBC, Retorno240) {
    const auto linhas = Linhas(Arquivo({
        Linha(240).at(1, "39900000").at(53, "01234").at(59, "000000123457").at(73, "PADARIA ESTRELA LTDA")
            .at(143, "2").at(144, "18122026").at(158, "000007"),
        Linha(240).at(1, "39900011T").at(18, "2").at(19, "011222333000181").at(200, "19122026"),
        Linha(240).at(1, "3990001300001T 06").at(38, "0000000012345").at(58, "2").at(59, "NF-1")
            .at(74, "15012027").at(82, "000000000015000").at(97, "000").at(214, "15"),
        Linha(240).at(1, "3990001300002U 06").at(78, "000000000015000").at(93, "000000000014750")
            .at(138, "16012027").at(146, "00000000"),
        Linha(240).at(1, "39900015"),
        Linha(240).at(1, "39999999"),
    }));
    b.Cedente().CodigoCedente = "123457";
    b.LayoutRemessa = c240;
    Layout().LerRetorno240(TLinhasRetorno(linhas.begin(), linhas.end()));
    ASSERT_EQ(b.ListadeBoletos().Count(), 1);
    const TOrviTitulo& t = b.ListadeBoletos()[0];
    EXPECT_EQ(t.NossoNumero(), "0000000012345");
    EXPECT_EQ(t.Vencimento(), EncodeDate(2027, 1, 15));
    EXPECT_EQ(t.Liquidacao.Banco, 399);
    EXPECT_EQ(*t.DescricaoMotivoRejeicaoComando.begin(), "15-Titulo pago com cheque");
    EXPECT_EQ(t.ValorRecebido, Money("150,00"));
    EXPECT_EQ(t.ValorCreditado, Money("147,50"));
    EXPECT_EQ(t.DataOcorrencia, EncodeDate(2027, 1, 16));
    EXPECT_EQ(t.DataCredito, 0);
    EXPECT_EQ(b.DataCreditoLanc, EncodeDate(2026, 12, 19));
}

TEST_F(HSBC, OccurrenceAndReasonTables) {
    TOrviBancoHSBC& l = Layout();
    EXPECT_EQ(l.CodOcorrenciaToTipo(16), toRetornoLiquidado);
    EXPECT_EQ(l.TipoOcorrenciaToCod(toRetornoLiquidado), "06");
    EXPECT_EQ(l.TipoOcorrenciaToCod(toRetornoTituloPagoEmCheque), "16");
    EXPECT_EQ(l.CodOcorrenciaToTipo(99), toRetornoRegistroRecusado);
    EXPECT_EQ(l.TipoOcorrenciaToDescricao(toRetornoOutrasOcorrencias), "02-Entrada Confirmada");
    EXPECT_EQ(l.TipoOcorrenciaToDescricao(toRetornoRecebimentoInstrucaoAlterarDados), "22-Titulo com Pagamento Cancelado");
    EXPECT_EQ(l.CodOcorrenciaToDescricao(33), "22-Titulo com Pagamento Cancelado");
    EXPECT_EQ(l.CodOcorrenciaToTipoRemessa(31), toRemessaOutrasOcorrencias);
    const struct {
        TOrviTipoOcorrencia tipo;
        int codigo;
        const char* texto;
    } casos[] = {
        {toRetornoBaixadoViaArquivo, 10, "10=Baixa comandada pelo cliente"},
        {toRetornoBaixaRejeitada, 70, "70 - Outros Motivos"},
        {toRetornoBaixaRejeitada, 77, "70-Transferencia para desconto nao permitido para a carteira"},
        {toRetornoTituloEmSer, 7, "07 - Outros Motivos"},
        {toRetornoRegistroConfirmado, 0, "00-Ocorrencia aceita"},
        {toRetornoLiquidado, 0, "00-Titulo pago com dinheiro"},
        {toRetornoComandoRecusado, 94, "94-Título Penhorado – Instrução Não Liberada pela Agência"},
        {toRetornoComandoRecusado, 41, "41-Pedido cancelamento/sustação para Título sem instrução de protesto"},
        {toRetornoRegistroRecusado, 9, "Nosso numero duplicado"},
        {toRetornoRegistroRecusado, 3, "03-Entrada rejeitada (motivo 03)"},
        {toRetornoRegistroRecusado, 10, "Entrada rejeitada (motivo 10)"},
        {toRetornoDebitoTarifas, 100, "100-Arquivo Retorno Antecipado"},
        {toRetornoDebitoTarifas, 50, "50-Tarifa (motivo 50)"},
        {toRetornoDebitoTarifas, 9, "09 - Outros Motivos"},
        {toRetornoOcorrenciasDoSacado, 116, "116-Sacado aceita/reconhece o faturamento"},
    };
    for (const auto& c : casos) EXPECT_EQ(l.CodMotivoRejeicaoToDescricao(c.tipo, c.codigo), c.texto) << c.codigo;
}

}  // namespace
}  // namespace boleto
