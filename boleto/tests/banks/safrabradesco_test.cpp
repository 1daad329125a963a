// Safra-Bradesco: Bradesco's bar code and "P" digit over carteira, year and
// nosso número; Safra's CNAB 400 remittance (count and total per remittance)
// and return (bank 422); occurrence and three-digit reason tables.
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "boleto/banks/safrabradesco/bancosafrabradesco.h"
#include "harness.h"

namespace boleto {
namespace {

using namespace banks_testing;

// Tests a layout of two banks: the bar code and printed number follow Bradesco (237), while the
// remittance and return files carry Safra's 422. Novo adds titles to b and Gerar writes those in
// the list to a CNAB 400 text, which the tests cut into lines and check by columns counted from 1.
// Return lines come from Retorno and go straight to the layout, or as a stream through the
// component. The payee code matters in both directions: it is written in the remittance header and
// compared with the return's.
class SafraBradesco : public ::testing::Test {
protected:
    void SetUp() override {
        b.Banco().SetTipoCobranca(cobSafraBradesco);
        // The account keeps the harness's values, agency 1234-5 and account 12345-6; only the code
        // is fixed here, since it goes into the header.
        Conta c;
        c.codigoCedente = "00123456789";
        Beneficiario(b, c);
    }
    TOrviBancoSafraBradesco& Layout() { return dynamic_cast<TOrviBancoSafraBradesco&>(b.Banco().BancoClass()); }
    // Carteira, document and due date are the same for each title, so a test that needs two
    // distinct documents renames one.
    TOrviTitulo& Novo(const char* nosso, const char* valor) {
        return Titulo(b, "09", "NF-1", nosso, valor, EncodeDate(2027, 3, 10));
    }
    // CNAB 400 is the layout under test for writing, so it is fixed here; the default number 5
    // appears as 005 in the header, details and trailer.
    std::string Gerar(int numero = 5) {
        b.LayoutRemessa = c400;
        std::ostringstream out;
        b.GerarRemessaStream(numero, out);
        return out.str();
    }
    // Built before b and destroyed after it, so the fixed date holds for b's whole life; the year
    // 26 and the header date below depend on it.
    RelogioFixo relogio;
    TOrviBoleto b;
};

// The digit is modulo 11 with weights 2 to 7 from the right over 09, 26 and nine digits of number.
// Carteira and year give 63+12+30 = 105; number 3 adds 6, and 111 leaves 1, hence P. Number 8 adds
// 16, and 121 leaves 0. Number 1 gives 107, remainder 8, digit 3.
TEST_F(SafraBradesco, CheckDigitPrintedFieldsAndBarCode) {
    struct Caso {
        const char* nosso;
        const char* digito;
    };
    // Carteira 09, year 26: remainder 1 gives "P", remainder 0 gives "0".
    const Caso casos[] = {{"3", "P"}, {"8", "0"}, {"1", "3"}, {"2", "1"}};
    for (const Caso& c : casos) {
        TOrviTitulo& t = Novo(c.nosso, "100,00");
        EXPECT_EQ(b.Banco().BancoClass().CalcularDigitoVerificador(t), c.digito) << c.nosso;
        CodigoDeBarras(b, t, std::string("Safra-Bradesco 09/") + c.nosso);
    }
    const TOrviTitulo& t = b.ListadeBoletos()[0];
    // The year printed is 26 although the title falls due in 2027, so it is not taken from the due
    // date.
    EXPECT_EQ(b.Banco().MontarCampoNossoNumero(t), "09/26 000000003-P");
    EXPECT_EQ(b.Banco().MontarCampoCodigoCedente(t), "1234-5/0012345-6");
    // An agency with a leading zero and a letter as digit shows that the free field takes the four
    // figures and leaves the digit out.
    b.Cedente().SetAgencia("0123-X");
    const std::string barras = CodigoDeBarras(b, t, "Safra-Bradesco agência 0123-X");
    EXPECT_EQ(barras.substr(0, 4), "2379");
    // 25 places in all, 4+2+2+9+7+1; neither the P nor the account's digit goes in.
    EXPECT_EQ(barras.substr(19), "0123" "09" "26" "000000003" "0012345" "0");

    TOrviTitulo& antigo = Novo("4", "1,00");
    // 3 July 2000 is 1000 days after 7 October 1997, the base date of the due factor.
    antigo.SetVencimento(EncodeDate(2000, 7, 3));
    // Not for the outside check: a checker of today reads factor 1000 in the second cycle (2025).
    EXPECT_EQ(b.Banco().MontarCodigoBarras(antigo).substr(5, 4), "1000");

    // A carteira of one letter has no place in the free field.
    TOrviTitulo& longa = Titulo(b, "A", "NF-9", "5", "1,00", EncodeDate(2027, 3, 10));
    EXPECT_THROW(b.Banco().MontarCodigoBarras(longa), EOrviBoleto);
}

TEST_F(SafraBradesco, Remessa400CountsEachRemittanceOnItsOwn) {
    TOrviTitulo& t1 = Novo("3", "100,00");
    t1.Instrucao2() = "10";
    // Five days after the due date, which gives the 05 at column 106. The second title has the
    // same date but instruction 06, so the difference there comes from the instruction alone.
    t1.SetDataProtesto(EncodeDate(2027, 3, 15));
    t1.PercentualMulta = 2;
    t1.DataMulta = EncodeDate(2027, 3, 11);
    t1.Sacado().SacadoAvalista.NomeAvalista = "Distribuidora Sol";
    TOrviTitulo& t2 = Novo("8", "50,50");
    t2.NumeroDocumento = "NF-2";
    t2.SeuNumero = "NF-2";
    t2.Instrucao2() = "06";
    t2.SetDataProtesto(EncodeDate(2027, 3, 15));
    t2.CaracTitulo = tcVinculada;
    t2.EspecieDoc = "ds";
    t2.Aceite = atSim;
    const std::string arquivo = Gerar();
    ExpectRegistrosCnab(arquivo, 400);
    const auto l = Linhas(arquivo);
    ASSERT_EQ(l.size(), 4u);
    EXPECT_EQ(Campo(l[0], 1, 19), "01REMESSA01COBRANCA");
    // The payee code of eleven digits is padded to fourteen.
    EXPECT_EQ(Campo(l[0], 27, 14), "00000123456789");
    EXPECT_EQ(Campo(l[0], 77, 14), "422BANCO SAFRA");
    EXPECT_EQ(Campo(l[0], 95, 6), "191226");
    EXPECT_EQ(Campo(l[0], 392, 9), "005000001");
    EXPECT_EQ(Campo(l[1], 106, 5), "05101");  // protest days with instruction 10, simple, entry
    EXPECT_EQ(Campo(l[2], 106, 5), "00201");  // instruction 06: no days; linked
    // Bradesco's number and the agency with its digit, 237 and 12345, followed by the species and
    // N for not accepted.
    EXPECT_EQ(Campo(l[1], 140, 11), "23712345" "01N");
    // The lower-case ds is taken and written as 09; A stands for accepted.
    EXPECT_EQ(Campo(l[2], 148, 3), "09A");
    // Fine date, 2,00% and a rebate of only three digits, the limit that the refusal test below
    // runs into.
    EXPECT_EQ(Campo(l[1], 206, 13), "110327" "0200" "000");
    EXPECT_EQ(Campo(l[1], 352, 17), "DISTRIBUIDORA SOL");
    EXPECT_EQ(Campo(l[1], 389, 12), "422005000002");
    // 100,00 + 50,50 = 150,50 in cents, after a count of 2; the trailer is the fourth line.
    EXPECT_EQ(Campo(l[3], 369, 32), "00000002" "000000000015050" "005" "000004");
    ExpectGolden(arquivo, "safrabradesco_remessa400.rem");
    EXPECT_EQ(t1.NossoNumero(), "000000003");  // the title is not changed by writing

    // The next remittance counts from zero again, and another layout object
    // counts its own.
    b.ListadeBoletos().Delete(1);
    EXPECT_EQ(Campo(Linhas(Gerar(6)).back(), 369, 26), "00000001" "000000000010000" "006");
    // A separate component with one title of 0,01 must show 1 and 1: counters shared between
    // layout objects would carry over the earlier titles.
    TOrviBoleto outro;
    outro.Banco().SetTipoCobranca(cobSafraBradesco);
    Beneficiario(outro);
    Titulo(outro, "09", "NF-7", "7", "0,01", EncodeDate(2027, 3, 10));
    std::ostringstream out;
    outro.LayoutRemessa = c400;
    outro.GerarRemessaStream(1, out);
    EXPECT_EQ(Campo(Linhas(out.str()).back(), 369, 23), "00000001" "000000000000001");
}

// Each case spoils one field of an otherwise good title and expects the whole message, which names
// the title, the field and the limit. A value too wide must be refused, not cut, because cutting
// would shift or falsify the fixed columns.
TEST_F(SafraBradesco, RefusesWhatHasNoPlaceInTheRecord) {
    struct Caso {
        const char* nome;
        void (*estragar)(TOrviTitulo&);
        const char* mensagem;
    };
    const Caso casos[] = {
        {"rebate over 3 digits", [](TOrviTitulo& t) { t.ValorAbatimento = Money("12,34"); },
         "Título NF-1, abatimento: o valor 1234 não cabe em 3 posições"},
        {"protest over 99 days",
         [](TOrviTitulo& t) {
             t.Instrucao2() = "10";
             // From 10 March to 1 July are 21+30+31+30+1 = 113 days, over the two places for them.
             t.SetDataProtesto(EncodeDate(2027, 7, 1));
         },
         "Título NF-1, dias de protesto: o valor 113 não cabe em 2 posições"},
        {"caucionada", [](TOrviTitulo& t) { t.CaracTitulo = tcCaucionada; },
         "Título NF-1, carteira: só há carteira para cobrança simples ou vinculada"},
        {"species of 3", [](TOrviTitulo& t) { t.EspecieDoc = "DMI"; },
         "Título NF-1, espécie: o valor não tem 2 posições"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // Without this the title spoiled by the previous case would still be in the list and could
        // be refused first.
        b.ListadeBoletos().Clear();
        c.estragar(Novo("3", "100,00"));
        try {
            Gerar();
            ADD_FAILURE() << "written";
        } catch (const EOrviBoleto& e) {
            EXPECT_STREQ(e.what(), c.mensagem);
        }
    }
    b.ListadeBoletos().Clear();
    Novo("3", "100,00");
    // 1000 is the first number too wide for three columns; the title is good again, so nothing
    // else can cause the refusal.
    EXPECT_THROW(Gerar(1000), EOrviBoleto) << "a remittance number of 4 digits";
}

// Gives a header, two details and a trailer. The bank number and the first detail's reason and
// occurrence vary; the second is a payment without reason, due date or credit date. The header
// holds no CNPJ: that stands in columns 4-17 of the details.
std::vector<std::string> Retorno(const char* banco, const char* motivo, const char* ocorrencia = "03") {
    return Linhas(Arquivo({
        Linha(400).at(1, "02RETORNO01COBRANCA").at(27, "12340001234506").at(47, "PADARIA ESTRELA LTDA")
            .at(77, banco).at(80, "BANCO SAFRA").at(95, "181226").at(392, "007").at(395, "000001"),
        Linha(400).at(1, "102").at(4, "11222333000181").at(38, "NF-1").at(63, "000000003").at(105, motivo)
            .at(108, "1").at(109, ocorrencia).at(111, "161226").at(117, "NF-1").at(147, "100327")
            .at(153, "0000000010000").at(254, "0000000009950").at(296, "170127").at(395, "000002"),
        Linha(400).at(1, "102").at(4, "11222333000181").at(63, "000000008").at(105, "000").at(109, "06")
            .at(111, "161226").at(147, "000000").at(254, "0000000005000").at(296, "000000").at(395, "000003"),
        Linha(400).at(1, "9").at(395, "000004"),
    }));
}

TEST_F(SafraBradesco, Retorno400) {
    // Must equal columns 27-40 of the header, otherwise the reader refuses the file; the code
    // given in SetUp would not match.
    b.Cedente().CodigoCedente = "12340001234506";
    const auto linhas = Retorno("422", "028");
    b.Banco().BancoClass().LerRetorno400(TLinhasRetorno(linhas.begin(), linhas.end()));
    ASSERT_EQ(b.ListadeBoletos().Count(), 2);
    const TOrviTitulo& t = b.ListadeBoletos()[0];
    EXPECT_EQ(b.NumeroArquivo, 7);
    // The header's 181226 is day, month and a year of two digits, read as 2026.
    EXPECT_EQ(b.DataArquivo, EncodeDate(2026, 12, 18));
    EXPECT_EQ(t.NossoNumero(), "000000003");
    // The single digit at column 108 comes back as a carteira of two places.
    EXPECT_EQ(t.Carteira(), "01");
    EXPECT_EQ(t.OcorrenciaOriginal.Tipo, toRetornoRegistroRecusado);
    EXPECT_EQ(t.OcorrenciaOriginal.CodigoBanco(), "03");
    EXPECT_EQ(t.OcorrenciaOriginal.Descricao(), "03-Entrada Rejeitada");
    ASSERT_EQ(t.MotivoRejeicaoComando.size(), 1u);
    EXPECT_EQ(*t.MotivoRejeicaoComando.begin(), "028");
    EXPECT_EQ(*t.DescricaoMotivoRejeicaoComando.begin(), "028-Nosso Numero Nao Numerico ou Zerado");
    EXPECT_EQ(t.Vencimento(), EncodeDate(2027, 3, 10));
    EXPECT_EQ(t.ValorDocumento(), Money("100,00"));
    EXPECT_EQ(t.ValorRecebido, Money("99,50"));
    EXPECT_EQ(t.DataCredito, EncodeDate(2027, 1, 17));
    EXPECT_EQ(t.DataOcorrencia, EncodeDate(2026, 12, 16));
    const TOrviTitulo& u = b.ListadeBoletos()[1];
    EXPECT_EQ(u.MotivoRejeicaoComando.size(), 0u) << "reason 000 is no reason";
    EXPECT_EQ(u.Vencimento(), 0);
    EXPECT_EQ(u.DataCredito, 0);
    EXPECT_EQ(u.OcorrenciaOriginal.Tipo, toRetornoLiquidado);
    EXPECT_EQ(b.Cedente().Nome, "Padaria Estrela Ltda") << "the payee is not taken without LeCedenteRetorno";

    // Through the component, with the payee from the file.
    TOrviBoleto c;
    c.Banco().SetTipoCobranca(cobSafraBradesco);
    c.LeCedenteRetorno = true;
    std::istringstream in(Arquivo(Retorno("422", "200")));
    c.LerRetorno(&in);
    // Bank 422 is also plain Safra's number, so reading such a file must not change the kind that
    // was chosen.
    EXPECT_EQ(c.Banco().TipoCobranca(), cobSafraBradesco);
    ASSERT_EQ(c.ListadeBoletos().Count(), 2);
    EXPECT_EQ(*c.ListadeBoletos()[0].DescricaoMotivoRejeicaoComando.begin(), "200 - Outros Motivos");
    EXPECT_EQ(c.Cedente().Nome, "PADARIA ESTRELA LTDA");
    EXPECT_EQ(c.Cedente().CodigoCedente, "12340001234506");
    // Taken from the bare digits in the details and given back with its punctuation.
    EXPECT_EQ(c.Cedente().CNPJCPF(), "11.222.333/0001-81");
}

TEST_F(SafraBradesco, RetornoRefusals) {
    b.NomeArqRetorno = "r.ret";
    // One title in the list beforehand, to show at the end that a refused file does not clear it.
    Novo("3", "1,00");
    const auto bradesco = Retorno("237", "000");
    try {
        // The payee code does not match this file either, so the bank message shows that the bank
        // is checked first.
        b.Banco().BancoClass().LerRetorno400(TLinhasRetorno(bradesco.begin(), bradesco.end()));
        ADD_FAILURE() << "a Bradesco file was read";
    } catch (const EOrviBoleto&) {
        ADD_FAILURE() << "the generic exception is expected";
    } catch (const platform::sys::Exception& e) {
        EXPECT_STREQ(e.what(), "r.ret não é um arquivo de retorno do Banco Safra");
    }
    b.Cedente().CodigoCedente = "999";
    // With the right bank the reader gets as far as comparing the company code, which is what must
    // fail now.
    const auto outro = Retorno("422", "000");
    try {
        b.Banco().BancoClass().LerRetorno400(TLinhasRetorno(outro.begin(), outro.end()));
        ADD_FAILURE() << "another company's file was read";
    } catch (const platform::sys::Exception& e) {
        EXPECT_STREQ(e.what(), "Código da Empresa do arquivo inválido.");
    }
    EXPECT_EQ(b.ListadeBoletos().Count(), 1) << "the titles stay as they were";
}

TEST_F(SafraBradesco, OccurrenceAndReasonTables) {
    TOrviBancoSafraBradesco& l = Layout();
    EXPECT_EQ(l.CodOcorrenciaToTipo(43), toRetornoDespesasProtesto);
    // 44 has no entry and falls to the catch-all kind, which in turn is written and described as
    // code 02.
    EXPECT_EQ(l.CodOcorrenciaToTipo(44), toRetornoOutrasOcorrencias);
    EXPECT_EQ(l.TipoOcorrenciaToCod(toRetornoBaixaPorProtesto), "40");
    EXPECT_EQ(l.TipoOcorrenciaToCod(toRetornoOutrasOcorrencias), "02");
    EXPECT_EQ(l.TipoOcorrenciaToDescricao(toRetornoOutrasOcorrencias), "02-Entrada Confirmada");
    EXPECT_EQ(l.TipoOcorrenciaToDescricao(toRetornoRecebimentoInstrucaoSustarProtesto),
              "20-Confirmacao de Instrucao de Sustacao de Protesto");
    EXPECT_EQ(l.CodOcorrenciaToTipoRemessa(11), toRemessaDispensarJuros);
    // An unlisted remittance code falls back to registration.
    EXPECT_EQ(l.CodOcorrenciaToTipoRemessa(16), toRemessaRegistrar);
    EXPECT_EQ(TOrviBancoSafraBradesco::CodigoMovimento(toRemessaAlterarValorTitulo), "31");
    const std::pair<int, const char*> motivos[] = {
        {1, "001-Moeda Invalida"},
        {8, "008-Valor Juros ao Dia Maior que 5% do Valor do Titulo"},
        {16, "016-CEP Nao Consta na Tabela Safra"},
        {17, "017-CEP Nao Consta na Tabela Banco Correspondente"},
        {28, "028-Nosso Numero Nao Numerico ou Zerado"},
        {29, "029-Nosso Numero Com Digito de Controle Errado"},
        {44, "044-Valor do Titulo Nao Numerico ou Zerado"},
        {86, "086-Abatimento Maior Que Valor do Titulo"},
        {99, "099-Inclusao de Terceira Moeda Invalida"},
        {115, "115-Especie Doc Invalido Para Modal/Ramo de Atividade (Reservador Cto)"},
        {100, "100 - Outros Motivos"},
        {0, "000 - Outros Motivos"},
    };
    for (const auto& [codigo, texto] : motivos) {
        // The reason is looked up even for a payment, so the table does not depend on the
        // occurrence. Known codes use a bare hyphen and the fallback a spaced one, which tells the
        // two apart.
        EXPECT_EQ(l.CodMotivoRejeicaoToDescricao(toRetornoLiquidado, codigo), texto) << codigo;
    }
    // Codes 1 to 99 must each have a text of their own, so a gap in the table shows up with its
    // number.
    for (int codigo = 1; codigo <= 99; ++codigo) {
        const std::string s = l.CodMotivoRejeicaoToDescricao(toRetornoRegistroRecusado, codigo);
        EXPECT_EQ(s.find("Outros Motivos"), std::string::npos) << codigo;
        // The bytes are read as unsigned char because a signed char makes those from 0x80 up
        // negative, and the comparison would then pass for accented letters too.
        for (unsigned char ch : s) EXPECT_LT(ch, 0x80) << "no accents: " << s;
    }
}

}  // namespace
}  // namespace boleto
