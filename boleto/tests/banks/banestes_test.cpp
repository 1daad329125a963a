// Banestes: the two-digit nosso-número check, the ASBACE key as the bar
// code's free field, the CNAB 400 remittance, return and code tables.
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "boleto/banks/asbace/asbace.h"
#include "boleto/banks/banestes/bancobanestes.h"
#include "boleto/detail/strings.h"
#include "harness.h"

namespace boleto {
namespace {

using namespace banks_testing;
using detail::BlankRight;

class Banestes : public ::testing::Test {
protected:
    void SetUp() override {
        b.Banco().SetTipoCobranca(cobBanestes);
        Conta c;
        c.agencia = "123";
        c.conta = "1234567";
        c.contaDigito = "8";
        Beneficiario(b, c);
        b.Cedente().AgenciaDigito.clear();
    }
    TOrviBancoBanestes& Layout() { return dynamic_cast<TOrviBancoBanestes&>(b.Banco().BancoClass()); }
    TOrviTitulo& Novo(const char* documento, const char* nosso, const char* valor) {
        return Titulo(b, "1", documento, nosso, valor, EncodeDate(2027, 3, 10));
    }
    std::string Gerar400() {
        b.LayoutRemessa = c400;
        std::ostringstream out;
        b.GerarRemessaStream(1, out);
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

TEST_F(Banestes, CheckDigitsPrintedFieldsAndBarCode) {
    // Weights 2 to 13, worked out by hand.
    const std::pair<const char*, const char*> casos[] = {{"12345678", "90"}, {"123", "60"}};
    for (const auto& [nosso, digitos] : casos)
        EXPECT_EQ(Layout().CalcularDigitoVerificador(Novo("NF-1", nosso, "1,00")), digitos) << nosso;
    TOrviTitulo& t = b.ListadeBoletos()[0];
    EXPECT_EQ(b.Banco().MontarCampoNossoNumero(t), "12345678-90");
    EXPECT_EQ(b.Banco().MontarCampoCodigoCedente(t), "123/00001234567");
    const std::string barras = CodigoDeBarras(b, t, "Banestes 12345678");
    EXPECT_EQ(barras.substr(0, 4), "0219");
    EXPECT_EQ(barras.substr(19), asbace::Chave("12345678" "00001234567" "4" "021"));
    EXPECT_EQ(Layout().ASBACE(), asbace::Agrupada(barras.substr(19)));
    CodigoDeBarras(b, b.ListadeBoletos()[1], "Banestes 123");
}

TEST_F(Banestes, Remessa400) {
    TOrviTitulo& t1 = Novo("NF-1", "12345678", "150,00");
    t1.PercentualMulta = 2;
    t1.SetDataProtesto(EncodeDate(2027, 3, 15));
    t1.ValorMoraJuros = 0.5;
    t1.CodigoMoraJuros = cjValorDia;
    t1.Mensagem() = {"Nao receber apos 30 dias"};
    Avalista(t1);
    TOrviTitulo& t2 = Novo("NF-2", "123", "20,00");
    t2.Instrucao1() = "6";
    t2.OcorrenciaOriginal.Tipo = toRemessaConcederDesconto;
    t2.ValorDesconto = Money("1,00");
    t2.DataDesconto = EncodeDate(2027, 3, 1);
    const std::string arquivo = Gerar400();
    ExpectRegistrosCnab(arquivo, 400);
    const auto l = Linhas(arquivo);
    ASSERT_EQ(l.size(), 4u);
    EXPECT_EQ(Campo(l[0], 1, 100), "01REMESSA01COBRANCA       " "00012345678" "         " "PADARIA ESTRELA LTDA          "
                                   "021BANESTES       191226");
    EXPECT_EQ(Campo(l[1], 1, 28), "102" "11222333000181" "00012345678");
    EXPECT_EQ(Campo(l[1], 63, 20), "1234567890" "1" "000000200");
    EXPECT_EQ(Campo(l[1], 93, 18), "2" "12345678000195" "1" "01");
    EXPECT_EQ(Campo(l[1], 140, 34), "021" "00501" "01" "N" "011226" "P605" "0" "000000000050");
    EXPECT_EQ(Campo(l[1], 219, 16), "01" "00052998224725");
    EXPECT_EQ(Campo(l[1], 275, 40), BlankRight("RUA DAS FLORES10", 40));
    EXPECT_EQ(Campo(l[1], 327, 8), "59000000");
    EXPECT_EQ(Campo(l[1], 352, 40), BlankRight("NAO RECEBER APOS 30 DIAS", 40));
    EXPECT_EQ(Campo(l[2], 93, 1), "0");
    EXPECT_EQ(Campo(l[2], 109, 2), "12") << "a discount is 12 in CNAB 400";
    EXPECT_EQ(Campo(l[2], 157, 5), "0600" "1");
    EXPECT_EQ(Campo(l[2], 174, 6), "010327");
    EXPECT_EQ(Campo(l[3], 1, 1), "9");
    EXPECT_EQ(Campo(l[3], 395, 6), "000004");
    ExpectGolden(arquivo, "banestes_remessa400.rem");
    EXPECT_EQ(t2.Instrucao1(), "6") << "the title keeps its instruction";
    b.Cedente().ResponEmissao = tbBancoPreEmite;
    EXPECT_THROW(Gerar400(), EOrviBoleto);
}

TEST_F(Banestes, MovementCodesByLayout) {
    struct Caso {
        TOrviTipoOcorrencia tipo;
        const char* c240;
        const char* c400;
    };
    const Caso casos[] = {{toRemessaConcederDesconto, "07", "12"}, {toRemessaCancelarInstrucaoProtestoBaixa, "10", "20"},
                          {toRemessaAlterarOutrosDados, "31", "01"}, {toRemessaAlterarDadosPagador, "23", "23"},
                          {toRemessaPedidoDesagendamentoDebietoAutom, "35", "01"}, {toRemessaRegistrar, "01", "01"}};
    for (const Caso& c : casos) {
        b.LayoutRemessa = c240;
        EXPECT_EQ(Layout().TipoOcorrenciaToCodRemessa(c.tipo), c.c240);
        b.LayoutRemessa = c400;
        EXPECT_EQ(Layout().TipoOcorrenciaToCodRemessa(c.tipo), c.c400);
    }
}

TEST_F(Banestes, OccurrenceAndMotiveTables) {
    TOrviBancoClass& l = Layout();
    for (int codigo : {2, 3, 9, 24, 43, 53, 98, 99})
        EXPECT_EQ(l.TipoOcorrenciaToCod(l.CodOcorrenciaToTipo(codigo)), std::string(codigo < 10 ? "0" : "") +
                                                                             std::to_string(codigo));
    EXPECT_EQ(l.CodOcorrenciaToTipo(10), toRetornoOutrasOcorrencias);
    EXPECT_EQ(l.TipoOcorrenciaToCod(toRetornoLiquidadoPorConta), "02");
    EXPECT_EQ(l.TipoOcorrenciaToDescricao(toRetornoBaixaPorProtesto), "25-Protestado e Baixado");
    struct Caso {
        TOrviTipoOcorrencia tipo;
        int motivo;
        const char* texto;
    };
    const Caso casos[] = {
        {toRetornoRegistroRecusado, 8, "NOSSO NUMERO INVALIDO"},
        {toRetornoRegistroRecusado, 92, "SACADO ELETRÔNICO - DDA"},
        {toRetornoInstrucaoRejeitada, 20, "REJEIÇÃO (MOTIVO 20)"},
        {toRetornoRegistroRecusado, 90, "90 - Outros Motivos"},
        {toRetornoLiquidado, 15, "TITULO EXCLUIDO"},
        {toRetornoBaixado, 16, "16 - Outros Motivos"},
        {toRetornoDebitoTarifas, 2, "TAFIFA DE MANUTENÇÃO DE TITULO VENCIDA"},
        {toRetornoOutrasOcorrencias, 99, "OUTROS MOTIVOS"},
        {toRetornoOutrasOcorrencias, 50, ""},
        {toRetornoTituloEmSer, 1, ""},
    };
    for (const Caso& c : casos) EXPECT_EQ(l.CodMotivoRejeicaoToDescricao(c.tipo, c.motivo), c.texto) << c.motivo;
}

std::vector<std::string> Retorno400(const char* banco, const char* cnpj = "11222333000181") {
    return {
        Linha(400).at(1, "02RETORNO01COBRANCA").at(27, "00012345678").at(47, "PADARIA ESTRELA LTDA").at(77, banco)
            .at(95, "181226"),
        Linha(400).at(1, "102").at(4, cnpj).at(38, "NF-1").at(63, "1234567890").at(83, "07").at(108, "1")
            .at(109, "03").at(111, "161226").at(117, "NF-1").at(147, "100327").at(156, "0000015000")
            .at(174, "39").at(319, "08  0120"),
        Linha(400).at(1, "102").at(63, "0000012360").at(109, "06").at(111, "170327").at(156, "0000002000")
            .at(176, "0000000000150").at(254, "0000000002000"),
        Linha(400).at(1, "9"),
    };
}

TEST_F(Banestes, Retorno400) {
    Ler(Retorno400("021"));
    ASSERT_EQ(b.ListadeBoletos().Count(), 2);
    const TOrviTitulo& t = b.ListadeBoletos()[0];
    EXPECT_EQ(t.NossoNumero(), "12345678");
    EXPECT_EQ(t.OcorrenciaOriginal.Tipo, toRetornoRegistroRecusado);
    ASSERT_EQ(t.MotivoRejeicaoComando.size(), 5u) << "blanks read as 00";
    ASSERT_EQ(t.DescricaoMotivoRejeicaoComando.size(), 3u) << "08, 01 and 20; 00 has no text";
    EXPECT_EQ(*t.DescricaoMotivoRejeicaoComando.begin(), "NOSSO NUMERO INVALIDO");
    EXPECT_EQ(t.EspecieDoc, "DV");
    EXPECT_EQ(t.ValorDocumento(), Money("150,00"));
    EXPECT_EQ(t.CodigoLiquidacao, "07");
    const TOrviTitulo& u = b.ListadeBoletos()[1];
    EXPECT_EQ(u.EspecieDoc, "99") << "a blank species";
    EXPECT_EQ(u.ValorPago, Money("20,00"));
    EXPECT_EQ(u.ValorRecebido, Money("18,50"));
    EXPECT_EQ(u.DataCredito, EncodeDate(2027, 3, 17));
    EXPECT_EQ(b.Cedente().Nome, "Padaria Estrela Ltda") << "the payee is not taken without LeCedenteRetorno";

    b.NomeArqRetorno = "r.ret";
    auto motivo = Retorno400("021");
    motivo[1].replace(320, 2, "0X");
    const std::pair<std::vector<std::string>, const char*> casos[] = {
        {Retorno400("021", "12345678000195"), "CNPJ\\CPF do arquivo inválido"},
        {motivo, "Linha 2 do retorno: motivo \"0X\" não é numérico"},
    };
    for (const auto& [linhas, mensagem] : casos) {
        try {
            Ler(linhas);
            ADD_FAILURE() << mensagem;
        } catch (const platform::sys::Exception& e) {
            EXPECT_STREQ(e.what(), mensagem);
        }
        EXPECT_EQ(b.ListadeBoletos().Count(), 2);
    }
    b.Cedente().SetConta("7654321");
    try {
        Ler(Retorno400("021"));
        ADD_FAILURE() << "another account was read";
    } catch (const platform::sys::Exception& e) {
        EXPECT_STREQ(e.what(), "Agencia\\Conta do arquivo inválido");
    }
    const auto outro = Retorno400("237");
    try {
        Layout().LerRetorno400(TLinhasRetorno(outro.begin(), outro.end()));
        ADD_FAILURE() << "a Bradesco file was read";
    } catch (const platform::sys::Exception& e) {
        EXPECT_STREQ(e.what(), "r.retnão é um arquivo de retorno do Banestes");
    }
    b.LeCedenteRetorno = true;
    Ler(Retorno400("021", "12345678000195"));
    EXPECT_EQ(b.Cedente().CNPJCPF(), "12.345.678/0001-95");
    EXPECT_EQ(b.Cedente().Nome, "PADARIA ESTRELA LTDA");
}

}  // namespace
}  // namespace boleto
