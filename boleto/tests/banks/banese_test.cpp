// Banese: nosso-número digit, the ASBACE key on the shared helper, bar code,
// printed fields, the CNAB 400 remittance and return, the code tables, and
// the CNAB 240 remittance and return.
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "boleto/banks/banese/bancobanese.h"
#include "boleto/detail/strings.h"
#include "harness.h"

namespace boleto {
namespace {

using namespace banks_testing;
using detail::BlankRight;

class Banese : public ::testing::Test {
protected:
    void SetUp() override {
        b.Banco().SetTipoCobranca(cobBanese);
        Conta c;
        c.agencia = "12";
        c.conta = "00012345";
        Beneficiario(b, c);
    }
    TOrviBancoBanese& Layout() { return dynamic_cast<TOrviBancoBanese&>(b.Banco().BancoClass()); }
    TOrviTitulo& Novo(const char* documento, const char* nosso, const char* valor) {
        return Titulo(b, "1", documento, nosso, valor, EncodeDate(2027, 3, 10));
    }
    std::string Gerar(TOrviLayoutRemessa layout) {
        b.LayoutRemessa = layout;
        std::ostringstream out;
        b.GerarRemessaStream(3, out);
        return out.str();
    }
    void Ler(const std::vector<std::string>& linhas, TOrviLayoutRemessa layout) {
        b.LayoutRemessa = layout;
        std::istringstream in(Arquivo(linhas));
        b.LerRetorno(&in);
    }
    RelogioFixo relogio;
    TOrviBoleto b;
};

TEST_F(Banese, DigitAsbaceKeyBarCodeAndPrintedFields) {
    EXPECT_STREQ(Layout().ClassName(), "TOrviBancoBanese");
    TOrviTitulo& t = Novo("NF-1", "16", "150,00");
    EXPECT_EQ(Layout().CalcularDigitoVerificador(t), "0");
    EXPECT_EQ(b.Banco().MontarCampoNossoNumero(t), "000000160");
    EXPECT_EQ(b.Banco().MontarCampoCodigoCedente(t), "12/000123456");
    // The first modulo-11 remainder is 1 with a first digit of 9: it becomes 0 and the second is worked out again.
    EXPECT_EQ(Layout().CalcularCampoASBACE(t), "12" "000123456" "000000160" "047" "06");
    const std::string barras = CodigoDeBarras(b, t, "Banese 16");
    EXPECT_EQ(barras.substr(0, 4), "0479");
    EXPECT_EQ(barras.substr(19), "1200012345600000016004706");
    EXPECT_EQ(Layout().ASBACE(), "1200 0123 4560 0000 0160 0470 6");
    CodigoDeBarras(b, Novo("NF-2", "123", "2500,75"), "Banese 123");
    EXPECT_EQ(Layout().ASBACE(), "1200 0123 4560 0000 1230 0473 5");
    TOrviTitulo& longo = Novo("NF-3", "123456789", "1,00");
    EXPECT_THROW(b.Banco().MontarCodigoBarras(longo), EOrviBoleto) << "nine digits and the check digit";
    b.Cedente().SetAgencia("1A");
    EXPECT_THROW(b.Banco().MontarCodigoBarras(t), EOrviBoleto) << "a letter in the key";
    EXPECT_EQ(TOrviBancoBanese::CodigoLiquidacao_Descricao(4), "Compensação Eletrônica");
    EXPECT_EQ(TOrviBancoBanese::CodigoLiquidacao_Descricao(9), "");
}

TEST_F(Banese, Remessa400) {
    TOrviTitulo& t1 = Novo("NF-1", "16", "150,00");
    t1.SetDataProtesto(EncodeDate(2027, 3, 30));
    t1.PercentualMulta = 2;
    t1.Mensagem() = {"Primeira linha", "segunda"};
    Avalista(t1);
    t1.Sacado().SacadoAvalista.Pessoa = pFisica;
    t1.Sacado().SacadoAvalista.CNPJCPF = "529.982.247-25";
    TOrviTitulo& t2 = Novo("NF-2", "123", "2500,75");
    t2.Instrucao1() = "6";
    t2.ValorMoraJuros = 0.15;
    t2.Aceite = atSim;
    t2.OcorrenciaOriginal.Tipo = toRemessaCancelarInstrucaoProtestoBaixa;
    t2.Sacado().Pessoa = pOutras;
    b.Cedente().TipoInscricao = pFisica;
    b.Cedente().SetCNPJCPF("529.982.247-25");
    b.Cedente().ResponEmissao = tbBancoEmite;
    const std::string arquivo = Gerar(c400);
    ExpectRegistrosCnab(arquivo, 400);
    const auto l = Linhas(arquivo);
    ASSERT_EQ(l.size(), 4u);
    for (std::size_t i = 0; i < l.size(); ++i) EXPECT_EQ(Campo(l[i], 395, 6), "00000" + std::to_string(i + 1)) << i;
    EXPECT_EQ(Campo(l[0], 1, 46), "01REMESSA01COBRANCA       00000012345         ");
    EXPECT_EQ(Campo(l[0], 77, 24), "047BANESE         191226");
    EXPECT_EQ(Campo(l[1], 1, 37), "101" "00052998224725" "00000012345" "         ")
        << "the payee's CPF zero-filled on the left";
    EXPECT_EQ(Campo(l[1], 63, 20), "0000000160" "1" "000000200");
    EXPECT_EQ(Campo(l[1], 89, 22), "0000" "1" "00052998224725" "1" "01") << "the guarantor's CPF on the left";
    EXPECT_EQ(Campo(l[1], 127, 34), "000" "0000015000" "047" "00000" "21" "N" "011226" "P620")
        << "the bank issues; protest in 20 days";
    EXPECT_EQ(Campo(l[1], 161, 13), "9" "000000000000");
    EXPECT_EQ(Campo(l[1], 352, 43), BlankRight("PRIMEIRA LINHA", 40) + "000");
    EXPECT_EQ(Campo(l[2], 109, 2), "20");
    EXPECT_EQ(Campo(l[2], 93, 15), "0" + std::string(14, '0')) << "a guarantor without a document";
    EXPECT_EQ(Campo(l[2], 150, 11), "A" "011226" "0600");
    EXPECT_EQ(Campo(l[2], 161, 13), "0" "000000000015");
    EXPECT_EQ(Campo(l[2], 219, 2), "99");
    EXPECT_EQ(Campo(l[2], 327, 8), "59000000");
    ExpectGolden(arquivo, "banese_remessa400.rem");

    t2.Instrucao2() = "123";
    EXPECT_THROW(Gerar(c400), EOrviBoleto) << "an instruction of three characters";
}

TEST_F(Banese, CodeTables) {
    TOrviBancoBanese& l = Layout();
    b.LayoutRemessa = c400;
    EXPECT_EQ(l.CodOcorrenciaToTipo(29), toRetornoOutrasOcorrencias) << "a CNAB 240 code";
    EXPECT_EQ(l.CodOcorrenciaToTipo(99), toRetornoRemessaRejeitada);
    EXPECT_EQ(l.TipoOcorrenciaToCod(toRetornoBaixado), "09");
    EXPECT_EQ(l.TipoOcorrenciaToCod(toRetornoOcorrenciasDoSacado), "");
    EXPECT_EQ(l.TipoOcorrenciaToDescricao(toRetornoOcorrenciasDoSacado), "") << "not another kind's text";
    b.LayoutRemessa = c240;
    EXPECT_EQ(l.CodOcorrenciaToTipo(29), toRetornoOcorrenciasDoSacado);
    EXPECT_EQ(l.TipoOcorrenciaToDescricao(toRetornoOcorrenciasDoSacado), "29-Ocorrência do Sacado");
    EXPECT_EQ(l.TipoOcorrenciaToDescricao(toRetornoLiquidado), "06-Liquidação");
    struct Caso {
        TOrviTipoOcorrencia tipo;
        int motivo;
        const char* texto;
    };
    const Caso casos[] = {
        {toRetornoBaixado, 14, "PROTESTADO"},
        {toRetornoLiquidado, 4, "COMPENSAÇÃO ELETRONICA"},
        {toRetornoTarifaOcorrencias, 2, "TAFIFA DE MANUTENÇÃO DE TITULO VENCIDA"},
        {toRetornoRegistroRecusado, 19, "TITULOS A CARGO DE BANCOS CORRESPODENTES COM VENCIMENTO INFERIOR A XX DIAS"},
        {toRetornoEntradaRejeitadaCarne, 68, "DEBITO AUTOMATICO AGENDADO"},
        {toRetornoRegistroRecusado, 20, "REJEIÇÃO (MOTIVO 20)"},
        {toRetornoRegistroRecusado, 69, "69 - Outros Motivos"},
        {toRetornoBaixado, 1, "01 - Outros Motivos"},
        {toRetornoAbatimentoConcedido, 123, "123 - Outros Motivos"},
    };
    for (const Caso& c : casos) EXPECT_EQ(l.CodMotivoRejeicaoToDescricao(c.tipo, c.motivo), c.texto) << c.motivo;
}

std::vector<std::string> Retorno400(const char* cnpj) {
    return {
        Linha(400).at(1, "02RETORNO01COBRANCA").at(27, "00000012345").at(47, "PADARIA ESTRELA LTDA").at(77, "047")
            .at(95, "181226"),
        Linha(400).at(1, "102").at(4, cnpj).at(38, "NF-1").at(63, "00000016").at(83, "04").at(108, "1")
            .at(109, "03").at(111, "000000").at(117, "NF-1").at(147, "100327").at(156, "0000015000")
            .at(174, "39").at(378, "03  0007"),
        Linha(400).at(1, "102").at(4, cnpj).at(63, "00000123").at(108, "1").at(109, "06").at(111, "161226")
            .at(147, "100327").at(174, "  ").at(254, "0000000250075"),
        Linha(400).at(1, "9"),
    };
}

TEST_F(Banese, Retorno400) {
    Ler(Retorno400("11222333000181"), c400);
    ASSERT_EQ(b.ListadeBoletos().Count(), 2);
    const TOrviTitulo& t = b.ListadeBoletos()[0];
    EXPECT_EQ(t.OcorrenciaOriginal.Tipo, toRetornoRegistroRecusado);
    ASSERT_EQ(t.MotivoRejeicaoComando.size(), 2u) << "blank and 00 are no motive";
    EXPECT_EQ(*t.MotivoRejeicaoComando.begin(), "03");
    EXPECT_EQ(*std::next(t.DescricaoMotivoRejeicaoComando.begin()), "REJEIÇÃO (MOTIVO 07)");
    EXPECT_EQ(t.EspecieDoc, "DV");
    EXPECT_EQ(t.NossoNumero(), "000000016");
    EXPECT_EQ(t.ValorDocumento(), Money("150,00"));
    EXPECT_EQ(t.CodigoLiquidacao, "04");
    EXPECT_EQ(t.DataCredito, 0);
    const TOrviTitulo& u = b.ListadeBoletos()[1];
    EXPECT_EQ(u.EspecieDoc, "99");
    EXPECT_EQ(u.DataCredito, EncodeDate(2026, 12, 16));
    EXPECT_EQ(u.DataBaixa, EncodeDate(2026, 12, 16));
    EXPECT_EQ(u.ValorRecebido, Money("2500,75"));
    EXPECT_EQ(b.DataArquivo, EncodeDate(2026, 12, 18));

    // Another payee's document or account: refused, the payee and titles kept.
    b.Cedente().Nome = "Padaria Estrela";
    try {
        Ler(Retorno400("12345678000195"), c400);
        ADD_FAILURE() << "another payee's file was read";
    } catch (const EOrviBoleto& e) {
        EXPECT_STREQ(e.what(), "CNPJ\\CPF do arquivo inválido");
    }
    auto conta = Retorno400("11222333000181");
    conta[0].replace(26, 11, "00000099999");
    try {
        Ler(conta, c400);
        ADD_FAILURE() << "another account's file was read";
    } catch (const EOrviBoleto& e) {
        EXPECT_STREQ(e.what(), "Agencia\\Conta do arquivo inválido");
    }
    EXPECT_EQ(b.ListadeBoletos().Count(), 2);
    Ler(Retorno400("11222333000181"), c400);
    EXPECT_EQ(b.Cedente().Nome, "Padaria Estrela") << "the payee changes only with LeCedenteRetorno";
    b.LeCedenteRetorno = true;
    Ler(Retorno400("12345678000195"), c400);
    EXPECT_EQ(b.Cedente().Nome, "PADARIA ESTRELA LTDA");
    EXPECT_EQ(b.Cedente().CNPJCPF(), "12.345.678/0001-95");
    b.LeCedenteRetorno = false;
    b.Cedente().SetCNPJCPF("12.345.678/0001-95");

    auto letra = Retorno400("12345678000195");
    letra[1].replace(377, 2, "0X");
    // The detail with a letter in a motive is left out and named; the other is read.
    Ler(letra, c400);
    EXPECT_EQ(NaoLidas(b), Nomes{"2: Linha 2 do retorno: motivo (colunas 378-385) \"0X\" não é numérico"});
    EXPECT_EQ(b.ListadeBoletos().Count(), 1);
}

TEST_F(Banese, Remessa240) {
    b.Homologacao = true;
    b.Cedente().Convenio = "12345";
    TOrviTitulo& t1 = Novo("NF-1", "16", "150,00");
    t1.SetDataProtesto(EncodeDate(2027, 3, 30));
    t1.SetDiasDeProtesto(20);
    t1.ValorMoraJuros = 0.15;
    t1.DataMoraJuros = EncodeDate(2027, 3, 11);
    t1.PercentualMulta = 2;
    t1.ValorDesconto = Money("1,00");
    Avalista(t1);
    TOrviTitulo& t2 = Novo("NF-2", "123456789", "2500,75");
    t2.SeuNumero = "";
    t2.SetDataProtesto(EncodeDate(2027, 3, 30));
    t2.DataBaixa = EncodeDate(2027, 3, 20);
    t2.EspecieDoc = "np";
    t2.OcorrenciaOriginal.Tipo = toRemessaBaixar;
    const std::string arquivo = Gerar(c240);
    ExpectRegistrosCnab(arquivo, 240);
    const auto l = Linhas(arquivo);
    ASSERT_EQ(l.size(), 10u);
    EXPECT_EQ(Campo(l[0], 1, 72), "04700000         2" "11222333000181" "00000000000000012345" "00012" "5" "000000012345" "6" " ");
    EXPECT_EQ(Campo(l[0], 103, 6), "BANESE");
    EXPECT_EQ(Campo(l[0], 143, 29), "1" "19122026" "093015" "000003" "101" "00000");
    EXPECT_EQ(Campo(l[0], 192, 20), "       REMESSA-TESTE");
    EXPECT_EQ(Campo(l[1], 1, 17), "04700011R01  060 ");
    EXPECT_EQ(Campo(l[1], 74, 30), "          Padaria Estrela Ltda");
    EXPECT_EQ(Campo(l[1], 184, 24), "00000003" "19122026" "00000000");
    // One number per record: 1 to 6, never 1, 1, 1.
    const char letras[] = {'P', 'Q', 'R', 'P', 'Q', 'R'};
    for (std::size_t i = 0; i < 6; ++i) {
        ExpectRegistro(l[2 + i], 240, 8, '3', letras[i]);
        EXPECT_EQ(Campo(l[2 + i], 9, 5), "0000" + std::to_string(i + 1)) << i;
    }
    const std::string& p1 = l[2];
    EXPECT_EQ(Campo(p1, 16, 2), "01");
    EXPECT_EQ(Campo(p1, 38, 25), "00000000000000000016" "11122");
    EXPECT_EQ(Campo(p1, 107, 3), "02N");
    EXPECT_EQ(Campo(p1, 118, 24), "1" "11032027" "000000000000015");
    EXPECT_EQ(Campo(p1, 142, 24), "1" "10032027" "000000000000100") << "a discount without its date: up to the due date";
    EXPECT_EQ(Campo(p1, 196, 25), std::string(21, '0') + "NF-1");
    EXPECT_EQ(Campo(p1, 221, 20), "120" "2" "060" "09" "0000000000" "1") << "protest, no write-off date";
    EXPECT_EQ(Campo(l[3], 18, 16), "1" "000052998224725");
    EXPECT_EQ(Campo(l[3], 154, 16), "2" "012345678000195");
    EXPECT_EQ(Campo(l[3], 129, 8), "59000000");
    EXPECT_EQ(Campo(l[4], 66, 24), "2" "11032027" "000000000000200");
    const std::string& p2 = l[5];
    EXPECT_EQ(Campo(p2, 16, 2), "02") << "the command's own movement";
    EXPECT_EQ(Campo(p2, 38, 20), "00000000000123456789") << "every digit of the number";
    EXPECT_EQ(Campo(p2, 107, 2), "12");
    EXPECT_EQ(Campo(p2, 118, 1), "3");
    EXPECT_EQ(Campo(p2, 196, 25), std::string(21, '0') + "NF-2") << "the document number without a payer's number";
    EXPECT_EQ(Campo(p2, 221, 7), "120" "1" "010") << "a write-off ten days after the due date";
    EXPECT_EQ(Campo(l[7], 66, 24), "0" "00000000" "000000000000000");
    EXPECT_EQ(Campo(l[8], 1, 46), "04700015         000008000002" "00000000000265075");
    EXPECT_EQ(Campo(l[9], 1, 35), "04799999         000001000010000000");
    ExpectGolden(arquivo, "banese_remessa240.rem");

    // The next remittance of the same layout counts from the start again.
    const auto segunda = Linhas(Gerar(c240));
    EXPECT_EQ(Campo(segunda[2], 9, 5), "00001");
    EXPECT_EQ(Campo(segunda[8], 18, 12), "000008000002");
    t2.OcorrenciaOriginal.Tipo = toRemessaAlterarNomeEnderecoSacado;
    EXPECT_THROW(Gerar(c240), EOrviBoleto) << "a command without a movement code is not a second entry";
    t2.OcorrenciaOriginal.Tipo = toRemessaRegistrar;
    EXPECT_EQ(Campo(Linhas(Gerar(c240))[2], 9, 5), "00001") << "a refused remittance leaves no count behind";
}

std::vector<std::string> Retorno240(const char* cnpj, const char* motivoW) {
    return {
        Linha(240).at(1, "04700000").at(53, "00012").at(59, "12345").at(64, "6").at(73, "PADARIA ESTRELA LTDA")
            .at(143, "2").at(158, "000042"),
        Linha(240).at(1, "04700011T01").at(18, "2").at(19, std::string("0") + cnpj).at(192, "18122026")
            .at(200, "19122026"),
        Linha(240).at(1, "0470001300001T").at(16, "06").at(40, "01").at(42, "000000016").at(59, "NF-1")
            .at(74, "10032027").at(82, "000000000015000").at(97, "000").at(106, "0000000000").at(149, "MARIA")
            .at(214, "0401"),
        Linha(240).at(1, "0470001300002U").at(18, "000000000000150").at(78, "000000000015150")
            .at(93, "000000000014900").at(138, "16122026").at(146, "17122026"),
        Linha(240).at(1, "0470001300003T").at(16, "03").at(42, "000000123").at(106, "NF-2").at(214, "48"),
        Linha(240).at(1, "0470001300004W").at(16, "03").at(29, motivoW),
        Linha(240).at(1, "04700015"),
        Linha(240).at(1, "04799999"),
    };
}

TEST_F(Banese, Retorno240) {
    b.Cedente().CodigoCedente = "123456";
    Ler(Retorno240("11222333000181", "09"), c240);
    ASSERT_EQ(b.ListadeBoletos().Count(), 2);
    const TOrviTitulo& t = b.ListadeBoletos()[0];
    EXPECT_EQ(t.OcorrenciaOriginal.Tipo, toRetornoLiquidado);
    EXPECT_EQ(t.NossoNumero(), "000000016");
    EXPECT_EQ(t.SeuNumero.view(), "000000016") << "a payer's number of zeros is the nosso número";
    EXPECT_EQ(t.NumeroDocumento, "000000016");
    EXPECT_EQ(t.CodigoLiquidacao, "04");
    EXPECT_EQ(t.CodigoLiquidacaoDescricao, "Compensação Eletrônica");
    EXPECT_EQ(t.Liquidacao.FormaPagto, "Dinheiro");
    EXPECT_EQ(t.Liquidacao.Banco, 104);
    EXPECT_EQ(t.Vencimento(), EncodeDate(2027, 3, 10));
    EXPECT_EQ(t.ValorPago, Money("151,50"));
    EXPECT_EQ(t.ValorRecebido, Money("151,50"));
    EXPECT_EQ(t.ValorCreditado, Money("149,00"));
    EXPECT_EQ(t.DataOcorrencia, EncodeDate(2026, 12, 16));
    EXPECT_EQ(t.DataCredito, EncodeDate(2026, 12, 17));
    const TOrviTitulo& u = b.ListadeBoletos()[1];
    EXPECT_EQ(u.OcorrenciaOriginal.Tipo, toRetornoRegistroRecusado);
    ASSERT_EQ(u.MotivoRejeicaoComando.size(), 2u) << "the T motive and the W motive of the last title";
    EXPECT_EQ(*u.MotivoRejeicaoComando.begin(), "48");
    EXPECT_EQ(*u.DescricaoMotivoRejeicaoComando.begin(), "CEP INVALIDO");
    EXPECT_EQ(*std::next(u.DescricaoMotivoRejeicaoComando.begin()), "NOSSO NUMERO DUPLICADO");
    EXPECT_EQ(b.NumeroArquivo, 42);
    EXPECT_EQ(b.DataArquivo, EncodeDate(2026, 12, 18));
    EXPECT_EQ(b.DataCreditoLanc, EncodeDate(2026, 12, 19));

    // A letter in a W motive leaves that title out, naming the line; the other is read.
    Ler(Retorno240("11222333000181", "0X"), c240);
    EXPECT_EQ(NaoLidas(b), Nomes{"6: Linha 6 do retorno: motivo (colunas 29-30) \"0X\" não é numérico"});
    EXPECT_EQ(b.ListadeBoletos().Count(), 1);
    EXPECT_THROW(Ler(Retorno240("12345678000195", "09"), c240), EOrviBoleto) << "another payee";
    EXPECT_EQ(b.Cedente().Nome, "Padaria Estrela Ltda");
    b.LeCedenteRetorno = true;
    Ler(Retorno240("12345678000195", "09"), c240);
    EXPECT_EQ(b.Cedente().CNPJCPF(), "12.345.678/0001-95");
    EXPECT_EQ(b.Cedente().CodigoCedente, "123456");
}

}  // namespace
}  // namespace boleto
