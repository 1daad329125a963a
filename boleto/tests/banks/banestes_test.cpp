// Banestes: the two-digit nosso-número check, the ASBACE key as the bar
// code's free field, the CNAB 400 and CNAB 240 remittances and returns and
// the code tables.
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
using detail::DigitsOnly;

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
    std::string Gerar240() {
        b.LayoutRemessa = c240;
        std::ostringstream out;
        b.GerarRemessaStream(3, out);
        return out.str();
    }
    void Ler(const std::vector<std::string>& linhas, TOrviLayoutRemessa layout = c400) {
        b.LayoutRemessa = layout;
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

TEST_F(Banestes, Remessa240) {
    TOrviTitulo& t1 = Novo("NF-1", "12345678", "100,00");
    t1.SetCarteira("01");
    t1.SetCodigoMora("1");
    t1.ValorMoraJuros = 0.1;  // no DataMoraJuros
    t1.EspecieDoc = "DMI";
    t1.Mensagem() = {"Linha um", "Linha dois"};
    t1.PercentualMulta = 2;
    t1.CodigoMulta = cmPercentual;
    t1.DataMulta = EncodeDate(2027, 3, 11);
    const std::string arquivo = Gerar240();
    ExpectRegistrosCnab(arquivo, 240);
    const auto l = Linhas(arquivo);
    ASSERT_EQ(l.size(), 8u);
    const char* letras = "PQRS";
    for (std::size_t i = 0; i < 4; ++i) {
        ExpectRegistro(l[i + 2], 240, 8, '3', letras[i]);
        EXPECT_EQ(Campo(l[i + 2], 1, 17), "02100013" "0000" + std::to_string(i + 1) + letras[i] + " 01");
    }
    EXPECT_EQ(Campo(l[0], 1, 32), "02100000         2" "11222333000181");
    EXPECT_EQ(Campo(l[0], 59, 14), "000001234567" "00");
    EXPECT_EQ(Campo(l[0], 143, 36), "1" "19122026" "093015" "000003" "040" "00000" "REMESSA");
    EXPECT_EQ(Campo(l[2], 38, 10), "1234567890");
    EXPECT_EQ(Campo(l[2], 58, 5), "11 22");
    EXPECT_EQ(Campo(l[2], 107, 3), "03N");
    EXPECT_EQ(Campo(l[2], 118, 24), "1" "11032027" "000000000000010") << "interest without its date: from the day after the due date";
    EXPECT_EQ(Campo(l[4], 66, 24), "2" "11032027" "000000000000200");
    EXPECT_EQ(Campo(l[4], 100, 80), BlankRight("Linha um", 40) + BlankRight("Linha dois", 40));
    EXPECT_EQ(Campo(l[5], 18, 41), "3" + BlankRight("Linha um", 40));
    EXPECT_EQ(Campo(l[6], 18, 6), "000006");
    EXPECT_EQ(Campo(l[6], 102, 23), "000001" "00000000000010000") << "carteira 01 is discounted";
    EXPECT_EQ(Campo(l[6], 24, 6), "000000");
    EXPECT_EQ(Campo(l[7], 18, 12), "000001" "000008") << "the file trailer counts";
    ExpectGolden(arquivo, "banestes_remessa240.rem");

    const std::pair<const char*, const char*> carteiras[] = {{"1", "1"}, {"11", "1"}, {"13", "3"}, {"2", "0"}};
    for (const auto& [carteira, codigo] : carteiras) {
        t1.SetCarteira(carteira);
        EXPECT_EQ(Campo(Linhas(Gerar240())[2], 58, 1), codigo) << carteira;
    }
    t1.SetCarteira("13");
    EXPECT_EQ(Campo(Linhas(Gerar240())[6], 76, 23), "000001" "00000000000010000") << "caucionada";
    t1.EspecieDoc = "XYZ";
    EXPECT_EQ(Campo(Linhas(Gerar240())[2], 107, 2), "99");
}

std::vector<std::string> Retorno240(const char* cnpj, const char* conta = "000001234567") {
    auto segmento = [](int n, char letra) {
        Linha l(240);
        l.at(1, "02100013").at(9, "0000" + std::to_string(n)).at(14, std::string(1, letra));
        return l;
    };
    return {
        Linha(240).at(1, "02100000").at(18, "2").at(19, cnpj).at(59, conta).at(73, "PADARIA ESTRELA LTDA")
            .at(143, "2").at(144, "18122026"),
        Linha(240).at(1, "02100011T01"),
        segmento(1, 'T').at(16, "06").at(38, "12345678").at(58, "1").at(59, "NF-1").at(74, "10032027")
            .at(82, "000000000015000").at(106, "NF-1").at(133, "1").at(138, "52998224725").at(149, "MARIA")
            .at(214, "01").at(222, "32"),
        segmento(2, 'U').at(78, "000000000015000").at(93, "000000000014800").at(138, "12032027"),
        "curta",
        segmento(3, 'T').at(16, "03").at(38, "00000123").at(74, "00000000").at(214, "08  ").at(222, "77"),
        Linha(240).at(1, "02100015"),
        Linha(240).at(1, "02199999"),
    };
}

TEST_F(Banestes, Retorno240) {
    Ler(Retorno240("11222333000181"), c240);
    ASSERT_EQ(b.ListadeBoletos().Count(), 2);
    const TOrviTitulo& t = b.ListadeBoletos()[0];
    EXPECT_EQ(t.NossoNumero(), "12345678");
    EXPECT_EQ(t.OcorrenciaOriginal.Tipo, toRetornoLiquidado);
    EXPECT_EQ(t.EspecieDoc, "BDP");
    EXPECT_EQ(t.Sacado().CNPJCPF, "52998224725");
    EXPECT_EQ(*t.DescricaoMotivoRejeicaoComando.begin(), "POR SALDO");
    EXPECT_EQ(t.ValorPago, Money("150,00"));
    EXPECT_EQ(t.ValorCreditado, Money("148,00"));
    EXPECT_EQ(t.DataOcorrencia, EncodeDate(2027, 3, 12));
    const TOrviTitulo& u = b.ListadeBoletos()[1];
    EXPECT_EQ(u.EspecieDoc, "") << "a code not in the list";
    EXPECT_EQ(u.Vencimento(), 0);
    ASSERT_EQ(u.MotivoRejeicaoComando.size(), 1u);
    EXPECT_EQ(*u.DescricaoMotivoRejeicaoComando.begin(), "NOSSO NUMERO INVALIDO");
    EXPECT_EQ(b.DataArquivo, EncodeDate(2026, 12, 18));
    EXPECT_EQ(b.Cedente().Nome, "Padaria Estrela Ltda");

    b.NomeArqRetorno = "r.ret";
    auto data = Retorno240("11222333000181");
    data[2].replace(73, 8, "31022027");
    auto lote = Retorno240("11222333000181");
    lote[1].replace(8, 1, "R");
    const std::pair<std::vector<std::string>, const char*> casos[] = {
        {Retorno240("12345678000195"), "CNPJ\\CPF do arquivo inválido."},
        {Retorno240("11222333000181", "000007654321"), "Conta do arquivo inválida."},
        {lote, "r.ret não é um arquivo de retorno."},
    };
    // A detail that cannot be read is left out and named; the other titles are read.
    Ler(data, c240);
    // The short line among the records is named too.
    EXPECT_EQ(NaoLidas(b), (Nomes{"3: Linha 3 do retorno: data (colunas 74-81) \"31022027\" não é uma data válida",
                                  "5: Linha 5 do retorno: o registro tem 5 posições em vez de 240"}));
    EXPECT_EQ(b.ListadeBoletos().Count(), 1);
    Ler(Retorno240("11222333000181"), c240);
    for (const auto& [linhas, mensagem] : casos) {
        try {
            Ler(linhas, c240);
            ADD_FAILURE() << mensagem;
        } catch (const platform::sys::Exception& e) {
            EXPECT_STREQ(e.what(), mensagem);
        }
        EXPECT_EQ(b.ListadeBoletos().Count(), 2) << "a refused file leaves the titles";
    }
    b.LeCedenteRetorno = true;
    Ler(Retorno240("12345678000195", "000000099999"), c240);
    EXPECT_EQ(b.Cedente().CNPJCPF(), "12.345.678/0001-95");
    EXPECT_EQ(DigitsOnly(b.Cedente().Conta()), "00000099999");
}

}  // namespace
}  // namespace boleto
