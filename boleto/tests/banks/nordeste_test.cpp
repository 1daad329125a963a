// Banco do Nordeste: nosso-número digit, operation types, bar code, printed
// fields, the CNAB 400 remittance, the return with its rejection flag columns
// and the code tables shared with Bic.
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "boleto/banks/nordeste/banconordeste.h"
#include "boleto/detail/strings.h"
#include "harness.h"

namespace boleto {
namespace {

using namespace banks_testing;
using detail::BlankRight;

// Fixture for the Nordeste tests. The account is given in seven digits because the bar code, the
// remittance and the return all carry it in that width, followed by its digit 6. Novo leaves the
// carteira to the test, since the operation type is derived from it; titles fall due on
// 10/03/2027.
class Nordeste : public ::testing::Test {
protected:
    void SetUp() override {
        b.Banco().SetTipoCobranca(cobBancoDoNordeste);
        Conta c;
        c.conta = "0012345";
        Beneficiario(b, c);
    }
    TOrviBancoClass& Layout() { return b.Banco().BancoClass(); }
    TOrviTitulo& Novo(const char* carteira, const char* documento, const char* nosso, const char* valor) {
        return Titulo(b, carteira, documento, nosso, valor, EncodeDate(2027, 3, 10));
    }
    std::string Gerar400() {
        b.LayoutRemessa = c400;
        std::ostringstream out;
        b.GerarRemessaStream(1, out);
        return out.str();
    }
    // Reads through the component, whose checks run before the layout's own. A successful read
    // replaces the titles of the one before: the last read of Retorno400 leaves one title, not a
    // growing list. A refused file throws out of here and leaves titles and payee as they were.
    void Ler(const std::vector<std::string>& linhas) {
        b.LayoutRemessa = c400;
        std::istringstream in(Arquivo(linhas));
        b.LerRetorno(&in);
    }
    RelogioFixo relogio;
    TOrviBoleto b;
};

TEST_F(Nordeste, DigitOperationTypesPrintedFieldsAndBarCode) {
    EXPECT_STREQ(Layout().ClassName(), "TOrviBancoNordeste");
    TOrviTitulo& t = Novo("05", "NF-1", "1234567", "150,00");
    // 7*2 + 6*3 + 5*4 + 4*5 + 3*6 + 2*7 + 1*8 = 112, remainder 2.
    EXPECT_EQ(Layout().CalcularDigitoVerificador(t), "9");
    EXPECT_EQ(b.Banco().MontarCampoNossoNumero(t), "1234567-9");
    EXPECT_EQ(b.Banco().MontarCampoCodigoCedente(t), "1234 / 0012345-6");
    // Carteiras and the operation types they give. 01 and 04 share 21, 02 and 05 share 41, and 03
    // has no type of its own, so it passes through unchanged.
    const std::pair<const char*, const char*> tipos[] = {{"01", "21"}, {"02", "41"}, {"04", "21"}, {"05", "41"},
                                                         {"06", "31"}, {"I", "51"},  {"03", "03"}};
    for (const auto& [carteira, tipo] : tipos) {
        EXPECT_EQ(TOrviBancoNordeste::CarteiraToTipoOperacao(carteira), tipo) << carteira;
        t.SetCarteira(carteira);
        EXPECT_EQ(Layout().MontarCampoCarteira(t), tipo) << carteira;
    }
    // The loop left the title on its last row, 03. The bar code below expects type 41, so the
    // carteira goes back to 05.
    t.SetCarteira("05");
    const std::string barras = CodigoDeBarras(b, t, "Nordeste 05");
    ASSERT_EQ(barras.size(), 44u);
    EXPECT_EQ(barras.substr(0, 4), "0049");
    // The 25-digit free field: agency (4), account (7) and its digit, nosso número (7) and its
    // digit, operation type (2) and three zeros.
    EXPECT_EQ(barras.substr(19), "1234" "0012345" "6" "1234567" "9" "41" "000");
    TOrviTitulo& u = Novo("I", "NF-2", "5", "0,01");
    // The number is zero-filled to seven digits before use. 0000005 sums 5*2 = 10, remainder 10,
    // and 11 - 10 gives the digit 1.
    EXPECT_EQ(CodigoDeBarras(b, u, "Nordeste I").substr(19), "1234" "0012345" "6" "0000005" "1" "51" "000");
    // Remainders 0 and 1 give 0: 0000006 sums 12, remainder 1.
    TOrviTitulo& v = Novo("03", "NF-3", "6", "1,00");
    EXPECT_EQ(Layout().CalcularDigitoVerificador(v), "0");
    EXPECT_EQ(CodigoDeBarras(b, v, "Nordeste 03").substr(39), "03000");
    // ABC passes through like 03 does, but three characters would shift the rest of the free
    // field, so the bar code is refused.
    v.SetCarteira("ABC");
    EXPECT_THROW(b.Banco().MontarCodigoBarras(v), EOrviBoleto) << "no operation type of two digits";
}

TEST_F(Nordeste, Remessa400) {
    TOrviTitulo& t1 = Novo("01", "NF-1", "1234567", "150,00");
    // The fine has two columns and no decimals. 2.9 tells truncation from rounding, which would
    // give 03.
    t1.PercentualMulta = 2.9;
    t1.SetDiasDeProtesto(5);
    t1.Instrucao1() = "6";
    t1.ValorMoraJuros = 0.15;
    t1.ValorDesconto = Money("1,50");
    t1.DataDesconto = EncodeDate(2027, 3, 1);
    // Two lines, so that a writer joining them or taking the last would show at column 352. The
    // text is also expected in capitals.
    t1.Mensagem() = {"Nao receber apos o vencimento", "segunda"};
    t1.Aceite = atSim;
    // The value is zero on purpose: a fixed fine is turned into a percentage of the document
    // value, and here that would divide by zero. The expected result is 00.
    TOrviTitulo& t2 = Novo("01", "NF-2", "89", "0,00");
    t2.MultaValorFixo = true;
    t2.PercentualMulta = 5;
    t2.EspecieDoc = "NS";
    // One day before 2000, the edge at which a discount date counts as not given and is written as
    // zeros.
    t2.DataDesconto = EncodeDate(1999, 12, 31);
    t2.OcorrenciaOriginal.Tipo = toRemessaProtestar;
    t2.Sacado().Pessoa = pJuridica;
    // Typed with punctuation. The title becomes a company's, so the inscription type at 219
    // changes from the 01 of the first title to 02.
    t2.Sacado().CNPJCPF = "12.345.678/0001-95";
    const std::string arquivo = Gerar400();
    ExpectRegistrosCnab(arquivo, 400);
    const auto l = Linhas(arquivo);
    ASSERT_EQ(l.size(), 4u);
    for (std::size_t i = 0; i < l.size(); ++i) EXPECT_EQ(Campo(l[i], 395, 6), "00000" + std::to_string(i + 1)) << i;
    // Agency at 27, two zeros, the account at 33 and its digit at 40: the same columns the return
    // header below uses.
    EXPECT_EQ(Campo(l[0], 1, 46), "01REMESSA01COBRANCA       1234000012345" "6      ");
    EXPECT_EQ(Campo(l[0], 47, 54), BlankRight("PADARIA ESTRELA LTDA", 30) + "004B. DO NORDESTE 191226");
    EXPECT_EQ(Campo(l[1], 18, 16), "1234" "00" "0012345" "6" "02") << "2.9 % truncated to 2";
    EXPECT_EQ(Campo(l[1], 63, 8), "1234567" "9");
    EXPECT_EQ(Campo(l[1], 108, 3), "4" "01") << "simple, the payee issues";
    EXPECT_EQ(Campo(l[1], 148, 13), "01S011226" "0600");
    EXPECT_EQ(Campo(l[1], 161, 19), "0000000000015" "010327");
    EXPECT_EQ(Campo(l[1], 219, 16), "01" "00052998224725");
    EXPECT_EQ(Campo(l[1], 275, 40), BlankRight("RUA DAS FLORES 10", 40));
    EXPECT_EQ(Campo(l[1], 327, 8), "59000000") << "the CEP's digits, not its first 8 characters";
    EXPECT_EQ(Campo(l[1], 352, 40), BlankRight("NAO RECEBER APOS O VENCIMENTO", 40)) << "the first line only";
    EXPECT_EQ(Campo(l[1], 392, 3), "050");
    EXPECT_EQ(Campo(l[2], 32, 2), "00") << "a fixed fine on a document of value 0";
    EXPECT_EQ(Campo(l[2], 109, 2), "09");
    EXPECT_EQ(Campo(l[2], 148, 2), "03");
    EXPECT_EQ(Campo(l[2], 157, 4), "0000");
    EXPECT_EQ(Campo(l[2], 174, 6), "000000") << "a discount date before 2000";
    // 99 stands in the protest column when the title has no protest days; a title with five has 05
    // there.
    EXPECT_EQ(Campo(l[2], 392, 2), "99") << "no protest days";
    EXPECT_EQ(Campo(l[2], 219, 2), "02");
    EXPECT_EQ(l[3], "9" + std::string(393, ' ') + "000004");
    ExpectGolden(arquivo, "nordeste_remessa400.rem");

    // A fixed fine is its share of the document value.
    t2.SetValorDocumento(Money("200,00"));
    // The fixed 5,00 on 200,00 is 2.5 %, truncated to 02. With the value at zero the same fine
    // gave 00.
    EXPECT_EQ(Campo(Linhas(Gerar400())[2], 32, 2), "02");
    // Values that do not fit their columns are refused, never cut.
    t2.SetDiasDeProtesto(100);
    EXPECT_THROW(Gerar400(), EOrviBoleto) << "protest days of three digits";
    // Each field goes back to a valid value before the next is broken, so every refusal below has
    // one possible cause.
    t2.SetDiasDeProtesto(0);
    t2.Instrucao2() = "123";
    EXPECT_THROW(Gerar400(), EOrviBoleto) << "an instruction of three characters";
    t2.Instrucao2() = "";
    t2.EspecieDoc = "DMI";
    EXPECT_THROW(Gerar400(), EOrviBoleto) << "a species of three characters";
    t2.EspecieDoc = "DM";
    // Zero is the empty date. The last case, so nothing needs restoring after it.
    t2.SetVencimento(0);
    EXPECT_THROW(Gerar400(), EOrviBoleto) << "no due date";
}

TEST_F(Nordeste, CodeTables) {
    TOrviBancoClass& l = Layout();
    EXPECT_EQ(l.CodOcorrenciaToTipo(51), toRetornoRegistroRecusado);
    EXPECT_EQ(l.CodOcorrenciaToTipo(3), toRetornoOutrasOcorrencias);
    EXPECT_EQ(l.TipoOcorrenciaToCod(toRetornoBaixaPorProtesto), "10");
    EXPECT_EQ(l.TipoOcorrenciaToCod(toRetornoDebitoTarifas), "02");
    EXPECT_EQ(l.TipoOcorrenciaToDescricao(toRetornoAlteracaoUsoCedente), "04-Alteraçao");
    EXPECT_EQ(l.TipoOcorrenciaToDescricao(toRetornoDebitoTarifas), "");
    EXPECT_EQ(l.CodOcorrenciaToTipoRemessa(31), toRemessaOutrasOcorrencias);
    EXPECT_EQ(l.CodOcorrenciaToTipoRemessa(3), toRemessaRegistrar);
    // A row gives the occurrence type, the reason and the text expected for that pair. The type is
    // needed because a reason is looked up in the list of its occurrence: 9 is a duplicated number
    // for a refused entry but falls to the general text for a fee debit.
    struct Caso {
        TOrviTipoOcorrencia tipo;
        int motivo;
        const char* texto;
    };
    // The rows cover listed reasons and the ways of falling back. An unlisted reason gets "Outros
    // Motivos" after its number in at least two digits, so 5 gives 05 and 123 stays 123. Reason 14
    // of a fee debit has a text built from the number. The numbers in front belong to the listed
    // texts themselves, so reason 9 of a refused entry has none.
    const Caso casos[] = {
        {toRetornoBaixaRejeitada, 77, "70-Transferencia para desconto nao permitido para a carteira"},
        {toRetornoBaixaRejeitada, 7, "07-Agencia\\Conta\\Digito invalidos"},
        {toRetornoRegistroRecusado, 9, "Nosso numero duplicado"},
        {toRetornoComandoRecusado, 94, "94-Título Penhorado – Instrução Não Liberada pela Agência"},
        {toRetornoLiquidadoEmCartorio, 15, "15-Pago com cheque"},
        {toRetornoLiquidadoAposBaixaOuNaoRegistro, 0, "00-Pago com dinheiro"},
        {toRetornoOcorrenciasDoSacado, 116, "116-Sacado aceita/reconhece o faturamento"},
        {toRetornoDebitoTarifas, 33, "33-Tarifa reg/pgto – guichê caixa"},
        {toRetornoDebitoTarifas, 14, "14-Tarifa (motivo 14)"},
        {toRetornoDebitoTarifas, 9, "09 - Outros Motivos"},
        {toRetornoLiquidado, 123, "123 - Outros Motivos"},
        {toRetornoAbatimentoConcedido, 5, "05 - Outros Motivos"},
    };
    for (const Caso& c : casos) EXPECT_EQ(l.CodMotivoRejeicaoToDescricao(c.tipo, c.motivo), c.texto) << c.motivo;
    // The reason is the column less 279: 280 is reason 1, 290 is 11 and 356 is 77, the last. The
    // columns just outside, 279 and 357, give an empty text instead of a neighbour's.
    EXPECT_EQ(TOrviBancoNordeste::MotivoRejeicaoColuna(280), "01-Falta valor do IOC.");
    EXPECT_EQ(TOrviBancoNordeste::MotivoRejeicaoColuna(356), "77-Dias vencidos superior ao prazo de devolução.");
    EXPECT_EQ(TOrviBancoNordeste::MotivoRejeicaoColuna(290), "11-Rejeição (motivo 11).");
    EXPECT_EQ(TOrviBancoNordeste::MotivoRejeicaoColuna(279), "");
    EXPECT_EQ(TOrviBancoNordeste::MotivoRejeicaoColuna(357), "");
}

// Builds a whole return for the payee with the given CNPJ: header, a liquidated title, a refused
// one and the trailer. Later at() calls write over earlier ones, so in the liquidated title the
// credit date at 296 to 301 covers part of the 77 zero flags, and its ones must not be taken for
// reasons. The refused title has no credit date, so its flag at 297 is a real one, 297 - 279 = 18.
std::vector<std::string> Retorno400(const char* cnpj) {
    return {
        Linha(400).at(1, "02RETORNO01COBRANCA").at(27, "1234").at(31, "00").at(33, "0012345").at(40, "6")
            .at(47, "PADARIA ESTRELA LTDA").at(77, "004").at(95, "181226").at(109, "00042").at(120, "191226"),
        // Liquidated: the "1" at 297 is inside the credit date.
        Linha(400).at(1, "102").at(4, cnpj).at(38, "NF-1").at(63, "1234567").at(108, "4").at(109, "06")
            .at(111, "161226").at(117, "NF-1").at(147, "100327").at(153, "0000000015000").at(254, "0000000015000")
            .at(267, "0000000000150").at(280, std::string(77, '0')).at(296, "171226"),
        // Refused: columns 280 and 297 flagged.
        Linha(400).at(1, "102").at(4, cnpj).at(63, "0000089").at(108, "4").at(109, "51").at(111, "161226")
            .at(147, "000000").at(280, "1" + std::string(16, '0') + "1"),
        Linha(400).at(1, "9"),
    };
}

TEST_F(Nordeste, Retorno400) {
    Ler(Retorno400("11222333000181"));
    ASSERT_EQ(b.ListadeBoletos().Count(), 2);
    const TOrviTitulo& t = b.ListadeBoletos()[0];
    EXPECT_EQ(t.OcorrenciaOriginal.Tipo, toRetornoLiquidado);
    EXPECT_EQ(t.MotivoRejeicaoComando.size(), 0u) << "column 297 holds the credit date";
    EXPECT_EQ(t.DataCredito, EncodeDate(2026, 12, 17));
    EXPECT_EQ(t.NossoNumero(), "1234567");
    // The record has one digit, 4, at column 108; the title gets the two-digit carteira.
    EXPECT_EQ(t.Carteira(), "04");
    EXPECT_EQ(t.Vencimento(), EncodeDate(2027, 3, 10));
    EXPECT_EQ(t.ValorRecebido, Money("150,00"));
    EXPECT_DOUBLE_EQ(t.ValorMoraJuros, 1.5);
    const TOrviTitulo& r = b.ListadeBoletos()[1];
    EXPECT_EQ(r.OcorrenciaOriginal.Tipo, toRetornoRegistroRecusado);
    ASSERT_EQ(r.DescricaoMotivoRejeicaoComando.size(), 2u);
    EXPECT_EQ(*r.DescricaoMotivoRejeicaoComando.begin(), "01-Falta valor do IOC.");
    EXPECT_EQ(*std::next(r.DescricaoMotivoRejeicaoComando.begin()), "18-Vencimento Inválido.");
    EXPECT_EQ(*std::next(r.MotivoRejeicaoComando.begin()), "18");
    // A due date of six zeros is read as the empty date, not as an error.
    EXPECT_EQ(r.Vencimento(), 0);
    EXPECT_EQ(b.NumeroArquivo, 42);
    EXPECT_EQ(b.DataArquivo, EncodeDate(2026, 12, 18));
    EXPECT_EQ(b.DataCreditoLanc, EncodeDate(2026, 12, 19));

    // Another payee's file is refused and the payee is kept (it was overwritten in every case).
    b.Cedente().Nome = "Padaria Estrela";
    EXPECT_THROW(Ler(Retorno400("12345678000195")), EOrviBoleto);
    EXPECT_EQ(b.Cedente().Nome, "Padaria Estrela");
    EXPECT_EQ(b.ListadeBoletos().Count(), 2);
    Ler(Retorno400("11222333000181"));
    EXPECT_EQ(b.Cedente().Nome, "Padaria Estrela") << "the payee changes only with LeCedenteRetorno";
    // With the flag on, the CNPJ that was refused above is accepted and name and CNPJ are taken
    // from the file. The payee is now 12.345.678/0001-95, which is why the files below are built
    // with that CNPJ even after the flag is off again.
    b.LeCedenteRetorno = true;
    Ler(Retorno400("12345678000195"));
    EXPECT_EQ(b.Cedente().Nome, "PADARIA ESTRELA LTDA");
    EXPECT_EQ(b.Cedente().CNPJCPF(), "12.345.678/0001-95");
    b.LeCedenteRetorno = false;

    // The message for a wrong bank starts with this name, so it must be set before the read.
    b.NomeArqRetorno = "r.ret";
    auto outro = Retorno400("12345678000195");
    // std::string counts from 0: position 76 is column 77, the bank code of the header.
    outro[0].replace(76, 3, "237");
    try {
        // The layout's own check (the component refuses another bank before it).
        const TLinhasRetorno linhas(outro.begin(), outro.end());
        // Calls the layout directly, because through Ler the component would answer first.
        Layout().LerRetorno400(linhas);
        ADD_FAILURE() << "another bank's file was read";
    } catch (const EOrviBoleto&) {
        ADD_FAILURE() << "a plain exception is expected";
    } catch (const platform::sys::Exception& e) {
        EXPECT_STREQ(e.what(), "r.retnão é um arquivo de retorno do Banco do Nordeste");
    }
    auto letra = Retorno400("12345678000195");
    letra[2].replace(108, 2, "5X");
    // The detail with a letter in its occurrence is left out and named; the other is read.
    Ler(letra);
    EXPECT_EQ(NaoLidas(b), Nomes{"3: Linha 3 do retorno: código de ocorrência (colunas 109-110) \"5X\" não é numérico"});
    // An unreadable detail costs its own title, not the file: the liquidated one is still read.
    EXPECT_EQ(b.ListadeBoletos().Count(), 1);
}

}  // namespace
}  // namespace boleto
