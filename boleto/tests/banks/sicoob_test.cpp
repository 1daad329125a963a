// Sicoob (756, also Bancoob): the nosso-número digit by the bank's weights
// under layout versions 81, 810 and -81, widths by carteira, bar codes of
// carteiras 1, 3 and 9, printed fields and the code tables.
#include <string>

#include <gtest/gtest.h>

#include "boleto/banks/sicoob/bancosicoob.h"
#include "harness.h"

namespace boleto {
namespace {

using namespace banks_testing;

class Sicoob : public ::testing::Test {
protected:
    void SetUp() override {
        b.Banco().SetTipoCobranca(cobBancoSicoob);
        Conta c;
        c.agencia = "3069";
        c.codigoCedente = "123";
        Beneficiario(b, c);
        b.Cedente().Modalidade = "01";
    }
    TOrviBancoSicoob& Layout() { return dynamic_cast<TOrviBancoSicoob&>(b.Banco().BancoClass()); }
    TOrviTitulo& Novo(const char* carteira, const char* nosso) {
        return Titulo(b, carteira, "NF-1", nosso, "150,00", EncodeDate(2027, 1, 15));
    }
    RelogioFixo relogio;
    TOrviBoleto b;
};

TEST_F(Sicoob, DigitByTheBanksWeights) {
    TOrviTitulo& t = Novo("1", "1");
    EXPECT_EQ(Layout().TextoDoDigito(t), "306900000001230000001");
    EXPECT_EQ(b.Banco().BancoClass().CalcularDigitoVerificador(t), "9");  // sum 145, remainder 2
    EXPECT_EQ(b.Banco().MontarCampoNossoNumero(t), "0000001-9");
    // -81: only the first six characters weigh.
    b.Banco().SetLayoutVersaoArquivo(-81);
    TOrviTitulo& seis = Novo("1", "1234567");
    EXPECT_EQ(Layout().TextoDoDigito(seis).substr(14), "0123456");
    // 810: the number is complete, no digit.
    b.Banco().SetLayoutVersaoArquivo(810);
    EXPECT_EQ(b.Banco().BancoClass().CalcularDigitoVerificador(t), "");
    EXPECT_EQ(b.Banco().MontarCampoNossoNumero(t), t.NossoNumero());
    EXPECT_EQ(CodigoDeBarras(b, t, "Sicoob 810").substr(33, 8), "00000001");
    // A character that is not a digit is refused, not weighed as nothing.
    b.Banco().SetLayoutVersaoArquivo(81);
    b.Cedente().CodigoCedente = "12-3";
    EXPECT_THROW(b.Banco().BancoClass().CalcularDigitoVerificador(t), EOrviBoleto);
}

TEST_F(Sicoob, WidthByCarteira) {
    struct Caso {
        const char* carteira;
        int versao, largura;
    };
    for (const Caso& c : {Caso{"1", 81, 7}, Caso{"5", 81, 7}, Caso{"3", 810, 8}, Caso{"9", 810, 9}, Caso{"9", 81, 9},
                          Caso{"7", 81, 7}, Caso{"X", 81, 7}}) {
        b.Banco().SetLayoutVersaoArquivo(c.versao);
        EXPECT_EQ(b.Banco().BancoClass().CalcularTamMaximoNossoNumero(c.carteira, "", ""), c.largura) << c.carteira;
        EXPECT_EQ(b.Banco().TamanhoMaximoNossoNum(), c.largura);
    }
}

TEST_F(Sicoob, BarCodesOfCarteiras139) {
    TOrviTitulo& um = Novo("1", "1");
    std::string barras = CodigoDeBarras(b, um, "Sicoob carteira 1");
    ASSERT_EQ(barras.size(), 44u);
    EXPECT_EQ(barras.substr(0, 4), "7569");
    EXPECT_EQ(barras.substr(19), "1" "3069" "01" "0000123" "00000019" "001");
    TOrviTitulo& tres = Novo("3", "4567");
    EXPECT_EQ(CodigoDeBarras(b, tres, "Sicoob carteira 3").substr(19, 1), "3");
    TOrviTitulo& nove = Novo("9", "123456789");
    barras = CodigoDeBarras(b, nove, "Sicoob carteira 9");
    // Nine digits with the check digit: the first nine only.
    EXPECT_EQ(barras.substr(19), "9" "3069" "000000123" "123456789" "01");
    b.Cedente().CodigoTransmissao = "777";
    EXPECT_EQ(CodigoDeBarras(b, nove, "Sicoob carteira 9 transmissão").substr(24, 9), "000000777");
    TOrviTitulo& dois = Novo("2", "1");
    try {
        b.Banco().MontarCodigoBarras(dois);
        ADD_FAILURE() << "carteira 2 accepted";
    } catch (const EOrviBoleto& e) {
        EXPECT_STREQ(e.what(), "Carteira Inválida.\r\nUtilize \"1\" ou \"3\" ou \"9\".");
    }
}

TEST_F(Sicoob, PrintedPayeeCode) {
    const TOrviTitulo& t = Novo("1", "1");
    b.Cedente().CodigoCedente = "12345";
    EXPECT_EQ(b.Banco().MontarCampoCodigoCedente(t), "3069/1234-5");
    b.Cedente().CodigoCedente = "";
    EXPECT_EQ(b.Banco().MontarCampoCodigoCedente(t), "3069/-");
    TOrviBoleto ob;
    ob.Banco().SetTipoCobranca(cobBancoob);
    EXPECT_NE(dynamic_cast<TOrviBancoSicoob*>(&ob.Banco().BancoClass()), nullptr);
}

TEST_F(Sicoob, CodeTablesAreNotInverse) {
    TOrviBancoClass& l = b.Banco().BancoClass();
    struct Leitura {
        int codigo;
        TOrviTipoOcorrencia tipo;
    };
    for (const Leitura& c : {Leitura{19, toRetornoRecebimentoInstrucaoProtestar},
                             Leitura{21, toRetornoRecebimentoInstrucaoProtestar},
                             Leitura{40, toRetornoRecebimentoInstrucaoAlterarTipoCobranca},
                             Leitura{43, toRetornoRecebimentoInstrucaoAlterarTipoCobranca},
                             Leitura{99, toRetornoRegistroRecusado}, Leitura{16, toRetornoOutrasOcorrencias},
                             Leitura{7, toRetornoRecebimentoInstrucaoConcederDesconto},
                             Leitura{20, toRetornoRecebimentoInstrucaoSustarProtesto}})
        EXPECT_EQ(l.CodOcorrenciaToTipo(c.codigo), c.tipo) << c.codigo;
    EXPECT_EQ(l.TipoOcorrenciaToCod(toRetornoBaixaTransferenciaParaDesconto), "07");
    EXPECT_EQ(l.TipoOcorrenciaToCod(toRetornoDebitoEmConta), "20");
    EXPECT_EQ(l.TipoOcorrenciaToCod(toRetornoProtestado), "02");
    EXPECT_EQ(l.TipoOcorrenciaToDescricao(toRetornoLiquidado), "06-LIQUIDAÇÃO NORMAL");
    EXPECT_EQ(l.TipoOcorrenciaToDescricao(toRetornoBaixaTransferenciaParaDesconto), "");
    EXPECT_EQ(l.TipoOcorrenciaToDescricao(toRetornoChequeDevolvido), "02-CONFIRMAÇÃO ENTRADA TÍTULO");
    EXPECT_EQ(l.CodOcorrenciaToTipoRemessa(34), toRemessaBaixaporPagtoDiretoCedente);
    EXPECT_EQ(l.CodOcorrenciaToTipoRemessa(3), toRemessaRegistrar);
    struct Motivo {
        TOrviTipoOcorrencia tipo;
        int motivo;
        const char* texto;
    };
    const Motivo motivos[] = {
        {toRetornoRegistroRecusado, 90, "90 - Outros Motivos"},
        {toRetornoRegistroRecusado, 150, "150 - Outros Motivos"},
        {toRetornoRegistroRecusado, 37, "ódigo para Protesto Inválido"},
        {toRetornoRegistroRecusado, 2, "Rejeição (motivo 02)"},
        {toRetornoInstrucaoRejeitada, 205, "Valor Mínimo/Percentual Inválido"},
        {toRetornoLiquidado, 4, "Compensação Eletrônica"},
        {toRetornoLiquidado, 20, "20 - Outros Motivos"},
        {toRetornoBaixaSimples, 9, "Comandada Banco"},
        {toRetornoDebitoTarifas, 20, "Tarifa Sobre Emissão de Boleto de Pagamento Pré-Emitido pelo Banco"},
        {toRetornoProtestado, 1, ""},
    };
    for (const Motivo& m : motivos) EXPECT_EQ(l.CodMotivoRejeicaoToDescricao(m.tipo, m.motivo), m.texto) << m.motivo;
}

}  // namespace
}  // namespace boleto
