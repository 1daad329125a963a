// Itaú: nosso número digit modulo 10 with and without agency and account,
// printed nosso número, free field and bar code, species by layout, protest
// and negativation data, the short answers of the layout.
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "boleto/banks/itau/bancoitau.h"
#include "harness.h"

namespace boleto {
namespace {

using namespace banks_testing;

// An account of five digits with its own digit, and an agency without one. Expected values all
// over these tests are built from 0057, 12345 and 6.
Conta ContaItau() {
    Conta c;
    c.agencia = "0057";
    c.agenciaDigito = "";
    c.conta = "12345";
    c.contaDigito = "6";
    return c;
}

// Pads to six digits, so 7 gives 000007; callers cut it with substr(1) for five digits or
// substr(4) for two. It takes numbers up to 999999: beyond that the unsigned subtraction wraps and
// the string constructor throws.
std::string IntDigits6(std::size_t n) {
    std::string s = std::to_string(n);
    return std::string(6 - s.size(), '0') + s;
}

// Every test gets its own component with the account above. Many layout answers depend on
// b.LayoutRemessa, so a test must set it before asking, and Gerar leaves it at the layout last
// written.
class Itau : public ::testing::Test {
protected:
    void SetUp() override {
        b.Banco().SetTipoCobranca(cobItau);
        Beneficiario(b, ContaItau());
    }
    // The cast to a reference throws std::bad_cast when the component holds another bank's layout,
    // so a wrong selection fails at once instead of passing a null pointer on.
    TOrviBancoItau& Layout() { return dynamic_cast<TOrviBancoItau&>(b.Banco().BancoClass()); }
    // Always writes remittance number 5, so that two calls on the same titles can be compared byte
    // by byte.
    std::string Gerar(TOrviLayoutRemessa layout) {
        b.LayoutRemessa = layout;
        std::ostringstream out;
        b.GerarRemessaStream(5, out);
        return out.str();
    }
    // Fine, payee PIX key and payer e-mail: records 1, 2, 3 and 5.
    TOrviTitulo& Completo() {
        // Uses the number 123 each time; a test that already has a title with it must set another
        // one, as the CNAB 240 test does.
        TOrviTitulo& t = Novo("109", "123");
        t.PercentualMulta = 2;
        t.DataMulta = EncodeDate(2027, 3, 11);
        t.ValorMoraJuros = 0.15;
        t.DataMoraJuros = EncodeDate(2027, 3, 11);
        t.QrCode().emv = "00020101021226";  // a code of its own: not taken from a web return
        // With a txId the PIX record carries this and leaves the payee's key blank.
        t.QrCode().txId = "TXID0001";
        return t;
    }
    // Keeps the payer's e-mail from the harness, which adds a record 5 after a record of type 1.
    TOrviTitulo& Novo(const char* carteira, const char* nosso) {
        return Titulo(b, carteira, "NF-1", nosso, "150,00", EncodeDate(2027, 3, 10));
    }
    RelogioFixo relogio;
    TOrviBoleto b;
};

TEST_F(Itau, IdentityOfTheLayout) {
    TOrviBancoItau& l = Layout();
    EXPECT_STREQ(l.ClassName(), "TOrviBancoItau");
    EXPECT_EQ(l.Numero(), 341);
    EXPECT_EQ(l.Digito(), 7);
    EXPECT_EQ(l.Nome(), "BANCO ITAU SA");
    // The width without the check digit. The return tests ask for it again, because reading a
    // nine-character number must not change it.
    EXPECT_EQ(l.TamanhoMaximoNossoNum(), 8);
    EXPECT_EQ(l.TamanhoAgencia(), 4);
    EXPECT_EQ(l.TamanhoConta(), 5);
    EXPECT_EQ(l.TamanhoCarteira(), 3);
    EXPECT_EQ(l.TamanhoNumeroDocumento(), 10);
    EXPECT_EQ(l.LayoutVersaoArquivo(), 40);
    EXPECT_EQ(l.LayoutVersaoLote(), 30);
    EXPECT_EQ(l.DensidadeGravacao(), "0");
    EXPECT_EQ(l.CodigosMoraAceitos(), "123590919305");
    EXPECT_EQ(l.ModuloMultiplicadorInicial(), 1);
    EXPECT_EQ(l.ModuloMultiplicadorFinal(), 2);
    EXPECT_EQ(l.ModuloMultiplicadorAtual(), 2);
    EXPECT_EQ(l.TipoOcorrenciaRemessa, "01");
}

TEST_F(Itau, CheckDigitModulo10ByCarteira) {
    // texto is the digit string the calculation runs on, soma its weighted sum, and digito what
    // brings that sum up to the next multiple of 10.
    struct Caso {
        const char* agencia;
        const char* carteira;
        const char* nosso;
        const char* texto;
        int soma;
        const char* digito;
    };
    // The weights go 2, 1, 2, 1 from the right, and a product of two digits counts as the sum of
    // its digits. For 11200000006: 6 x 2 = 12 counts 3, 2 x 2 = 4, then 1 and 1 x 2 = 2, in total
    // 10, so the digit is 0. For 10400000001 the sum is 2 + 8 + 2 = 12, so the digit is 8.
    const Caso casos[] = {
        {"0057", "109", "123", "00571234510900000123", 52, "8"},
        {"0058", "109", "123", "00581234510900000123", 54, "6"},  // the agency counts for 109
        {"0057", "112", "12345678", "11212345678", 45, "5"},
        {"0058", "112", "12345678", "11212345678", 45, "5"},      // not for 112
        {"0057", "112", "6", "11200000006", 10, "0"},             // a multiple of 10 gives 0, never 10
        {"0057", "104", "12345678", "10412345678", 48, "2"},      // 104 is one of the carteira-only codes
        {"0058", "104", "12345678", "10412345678", 48, "2"},
        {"0057", "104", "1", "10400000001", 12, "8"},
    };
    for (const Caso& c : casos) {
        // Set before the title is made and before the digit is computed; the pairs of rows with
        // 0057 and 0058 show which carteiras take the agency into the sum.
        b.Cedente().SetAgencia(c.agencia);
        TOrviTitulo& t = Novo(c.carteira, c.nosso);
        SCOPED_TRACE(std::string(c.agencia) + " " + c.carteira + "/" + c.nosso);
        EXPECT_EQ(Layout().MontarCampoCalculoDigito(t), c.texto);
        EXPECT_EQ(Layout().CalcularDigitoVerificador(t), c.digito);
        // SomaDigitos takes no title: it tells the sum of the last calculation. It has to be read
        // right after CalcularDigitoVerificador, before the bar code below can run the calculation
        // again.
        EXPECT_EQ(Layout().Modulo().SomaDigitos(), c.soma);
        CodigoDeBarras(b, t, std::string("Itau ") + c.agencia + " " + c.carteira + "/" + c.nosso);
    }
}

TEST_F(Itau, PrintedFieldsFreeFieldAndBarCode) {
    TOrviTitulo& t = Novo("109", "123");
    EXPECT_EQ(b.Banco().MontarCampoNossoNumero(t), "109/00000123-8");
    EXPECT_EQ(Layout().MontarCampoCodigoCedente(t), "0057/12345-6");
    // 25 digits: carteira 109, number 00000123, digit 8, agency 0057, account 12345, its digit 6,
    // and 000.
    EXPECT_EQ(Layout().DefineCampoLivreCodigoBarras(t), "1090000012380057123456000");
    const std::string barras = CodigoDeBarras(b, t, "Itau 109/00000123");
    // Checked with ASSERT because the substr calls below depend on the length: 19 positions in
    // front and the 25 of the free field.
    ASSERT_EQ(barras.size(), 44u);
    EXPECT_EQ(barras.substr(0, 4), "3419");
    EXPECT_EQ(barras.substr(19), "1090000012380057123456000");

    // Without an account digit the field is one shorter, not padded.
    b.Cedente().ContaDigito = "";
    EXPECT_EQ(Layout().DefineCampoLivreCodigoBarras(t), "109000001238005712345000");
}

TEST_F(Itau, SpeciesByLayout) {
    struct Caso {
        const char* especie;
        const char* c240;
        const char* c400;
    };
    // The two layouts have separate tables and match the text differently. CNAB 240 ignores case
    // but not blanks, so dm is found and DM between blanks is not; CNAB 400 does the opposite. A
    // species that is not found gives 99.
    const Caso casos[] = {{"DM", "01", "01"},   {"dm", "01", "99"},   {" DM ", "99", "01"}, {"CT", "99", "06"},
                          {"CTR", "06", "99"}, {"CSG", "07", "99"}, {"CS", "99", "07"},   {"CPS", "17", "99"},
                          {"PS", "99", "17"},  {"BDP", "18", "99"}, {"ND", "13", "13"},   {"XX", "99", "99"}};
    // One title serves all rows, since species and layout are read anew at each call.
    TOrviTitulo& t = Novo("109", "123");
    for (const Caso& c : casos) {
        t.EspecieDoc = c.especie;
        b.LayoutRemessa = c240;
        EXPECT_EQ(Layout().DefineEspecieDoc(t), c.c240) << "'" << c.especie << "' 240";
        b.LayoutRemessa = c400;
        EXPECT_EQ(Layout().DefineEspecieDoc(t), c.c400) << "'" << c.especie << "' 400";
    }
}

// The answer is chosen in a fixed order: an instruction already on the title, then the protest
// date, then the negativation date, then nothing. The title gains these one by one, so each step
// must beat the one before.
TEST_F(Itau, ProtestInstructionAndProtestData) {
    TOrviTitulo& t = Novo("109", "123");
    EXPECT_EQ(Layout().DefineInstrucoesProtesto(t), "");
    t.SetDataNegativacao(EncodeDate(2027, 4, 10));
    EXPECT_EQ(Layout().DefineInstrucoesProtesto(t), "66");
    t.SetDataProtesto(EncodeDate(2027, 4, 1));
    // The kind of days picks the protest code: running days give 81, working days 82.
    t.SetTipoDiasProtesto(diCorridos);
    EXPECT_EQ(Layout().DefineInstrucoesProtesto(t), "81");  // protest wins over negativation
    t.SetTipoDiasProtesto(diUteis);
    EXPECT_EQ(Layout().DefineInstrucoesProtesto(t), "82");
    t.Instrucao1() = "09";
    EXPECT_EQ(Layout().DefineInstrucoesProtesto(t), "09");  // an instruction given stays

    // Protest date and days for the writers' field.
    t.SetDiasDeProtesto(22);
    // From here the title has both a protest and a negativation date, and CodigoNegativacao alone
    // decides which one counts. The days agree with the dates: 10 March plus 22 is 1 April, and
    // plus 31 is 10 April.
    t.CodigoNegativacao = cnProtestarCorrido;
    // Stores date and days in fields of the layout, not of the title. They hold the last title's
    // values, so the call must be repeated after each change and for each title.
    Layout().DefineDataProtestoNegativacao(t);
    EXPECT_EQ(Layout().DataProtestoNegativacao, t.DataProtesto());
    EXPECT_EQ(Layout().DiasProtestoNegativacao, "22");
    EXPECT_EQ(Layout().DiasProtestoNegativacaoCampo(t), "22");
    t.CodigoNegativacao = cnNegativar;
    t.SetDiasDeNegativacao(31);
    Layout().DefineDataProtestoNegativacao(t);
    EXPECT_EQ(Layout().DataProtestoNegativacao, t.DataNegativacao());
    EXPECT_EQ(Layout().DiasProtestoNegativacao, "31");
    // Neither date applies now, though the title still has both; the stored values must go back to
    // zero instead of keeping the negativation just computed.
    t.CodigoNegativacao = cnNaoProtestar;
    Layout().DefineDataProtestoNegativacao(t);
    EXPECT_EQ(Layout().DataProtestoNegativacao, 0);
    EXPECT_EQ(Layout().DiasProtestoNegativacao, "0");
    // The field form is padded to two positions, so the stored 0 becomes 00.
    EXPECT_EQ(Layout().DiasProtestoNegativacaoCampo(t), "00");
}

TEST_F(Itau, ShortAnswers) {
    TOrviBancoItau& l = Layout();
    b.LayoutRemessa = c240;
    // Where a return line has its number and its carteira. The CNAB 400 answers, 86 and 83, are
    // the positions the return fixtures of these tests fill.
    EXPECT_EQ(l.DefinePosicaoNossoNumeroRetorno(), 41);
    EXPECT_EQ(l.DefinePosicaoCarteiraRetorno(), 38);
    b.LayoutRemessa = c400;
    EXPECT_EQ(l.DefinePosicaoNossoNumeroRetorno(), 86);
    EXPECT_EQ(l.DefinePosicaoCarteiraRetorno(), 83);
    // Blanks of the width asked for, whatever the payee's Convenio; the CNAB 240 test sets one and
    // finds blanks in the header.
    EXPECT_EQ(l.DefineCodigoConvenio(20), std::string(20, ' '));
    EXPECT_EQ(l.DefineAgenciaDigito(), " ");
    EXPECT_EQ(l.DefineContaDigito(), " ");
    EXPECT_EQ(l.DefineDigitoAgenciaConta(), "6");
    b.Cedente().ContaDigito = "";
    // A missing account digit is answered with 0, unlike DefineContaDigito above, which answers a
    // blank even when there is a digit.
    EXPECT_EQ(l.DefineDigitoAgenciaConta(), "0");
    EXPECT_EQ(l.DefineComplementoHeader240(), std::string(54, ' ') + "000" + std::string(12, ' '));
    // The account of this fixture has no agency digit, and that must not be refused.
    EXPECT_NO_THROW(l.EhObrigatorioAgenciaDV());
    EXPECT_NO_THROW(l.EhObrigatorioIndicadorSituacao());
    TOrviTitulo& t = Novo("109", "123");
    t.Sacado().Pessoa = pJuridica;
    EXPECT_EQ(l.DefineTipoSacado(t), "2");
    t.Sacado().Pessoa = pFisica;
    EXPECT_EQ(l.DefineTipoSacado(t), "1");
}

// Reading a return's nosso número in full used to leave the layout at 9
// digits: later numbers and bar codes were padded to 9.
TEST_F(Itau, ReturnNossoNumeroLeavesTheWidth) {
    TOrviTitulo& antes = Novo("109", "123");
    // Taken before any return is read, as the reference for the comparison at the end: both titles
    // have the same data, so the bar codes must be equal.
    const std::string barras = CodigoDeBarras(b, antes, "Itau antes do retorno");
    // The nine characters at 86 are the eight of the number and its check digit 8.
    const std::string linha = Linha(400).at(83, "109").at(86, "000001238");
    b.LerNossoNumeroCompleto = true;
    // In full, the answer includes the check digit; with the option off it is cut to the width of
    // the layout, eight.
    EXPECT_EQ(Layout().DefineNossoNumeroRetorno(linha), "000001238");
    b.LerNossoNumeroCompleto = false;
    EXPECT_EQ(Layout().DefineNossoNumeroRetorno(linha), "00000123");
    EXPECT_EQ(Layout().TamanhoMaximoNossoNum(), 8);
    TOrviTitulo& depois = Novo("109", "123");
    EXPECT_EQ(depois.NossoNumero(), "00000123");
    EXPECT_EQ(b.Banco().MontarCampoNossoNumero(depois), "109/00000123-8");
    EXPECT_EQ(CodigoDeBarras(b, depois, "Itau depois do retorno"), barras);
}

// Three titles show which records follow which: carteira 109 with a fine and a PIX code gives 1,
// 2, 3, 5; carteira 172 gives 61 and 62; a title with a guarantor gives 1, 3, 5.
TEST_F(Itau, Remessa400RecordsAndSequence) {
    // The payee's key alone is enough for a record 3: the third title has no PIX data of its own
    // and still gets one.
    b.Cedente().PIX.Chave = "padaria@example.com";
    TOrviTitulo& t1 = Completo();
    CodigoDeBarras(b, t1, "Itau 400 completo");
    TOrviTitulo& t2 = Novo("172", "124");
    t2.NumeroDocumento = "NF-2";
    t2.PercentualMulta = 2;  // no record 2 for this carteira
    t2.Mensagem() = {"Não receber após o vencimento", "Juros de 0,15 ao dia"};
    CodigoDeBarras(b, t2, "Itau 400 carteira 172");
    TOrviTitulo& t3 = Novo("109", "125");
    t3.NumeroDocumento = "NF-3";
    Avalista(t3);
    CodigoDeBarras(b, t3, "Itau 400 avalista");
    const std::string arquivo = Gerar(c400);
    ExpectRegistrosCnab(arquivo, 400);
    const auto l = Linhas(arquivo);
    ASSERT_EQ(l.size(), 11u);
    // Types have one or two characters, so each line is compared over the length of its own type.
    const char* tipos[] = {"0", "1", "2", "3", "5", "61", "62", "1", "3", "5", "9"};
    for (std::size_t i = 0; i < l.size(); ++i) {
        EXPECT_EQ(l[i].substr(0, std::string(tipos[i]).size()), tipos[i]) << "line " << i + 1;
        // The sequence runs over all lines, header and trailer included, and does not restart with
        // a new title.
        EXPECT_EQ(Campo(l[i], 395, 6), IntDigits6(i + 1)) << "line " << i + 1;
    }
    // Agency 0057, two zeros, account 12345 and its digit 6.
    EXPECT_EQ(Campo(l[0], 27, 12), "005700123456");
    EXPECT_EQ(Campo(l[0], 77, 18), "341BANCO ITAU SA  ");
    EXPECT_EQ(Campo(l[1], 63, 8), "00000123");
    EXPECT_EQ(Campo(l[1], 84, 3), "109");
    EXPECT_EQ(Campo(l[1], 2, 16), "0211222333000181");
    // Record type 2, fine code 2, the date with a four-digit year, and 2% as 200 hundredths in 13
    // digits.
    EXPECT_EQ(Campo(l[2], 1, 23), "22110320270000000000200");
    EXPECT_EQ(Campo(l[3], 2, 77), std::string(77, ' '));  // a txId leaves the key out
    EXPECT_EQ(Campo(l[3], 79, 8), "TXID0001");
    EXPECT_EQ(Campo(l[4], 354, 38), std::string(38, ' '));  // no second or third discount: blanks
    // Carteira 172, the number in eight digits and its check digit 4, side by side.
    EXPECT_EQ(Campo(l[5], 15, 12), "172000001244");
    // The field is measured in bytes: in Windows-1252 each accented letter takes one, so the text
    // has 29. The letters after the escapes are not hexadecimal digits, which is what ends each
    // escape.
    EXPECT_EQ(Campo(l[6], 3, 29), "N\xE3O RECEBER AP\xF3S O VENCIMENTO");  // Windows-1252, a-z upper-cased
    // Message lines stand 69 positions apart: the first at 3, the second at 72.
    EXPECT_EQ(Campo(l[6], 72, 20), "JUROS DE 0,15 AO DIA");
    // A guarantor of 14 digits: inscription 04 and its document.
    EXPECT_EQ(Campo(l[7], 2, 16), "0412345678000195");
    // The six zeros are the date at 386: this title sets none, while the titles of the next test
    // show 110327 there.
    EXPECT_EQ(Campo(l[7], 352, 40), "DISTRIBUIDORA SOL S/A             000000");
    ExpectGolden(arquivo, "itau_remessa400.rem");
    EXPECT_EQ(Gerar(c400), arquivo);  // the titles are not changed by writing
}

TEST_F(Itau, Remessa400GuarantorOrMessageBlock) {
    struct Caso {
        const char* instrucao1;
        const char* instrucao2;
        const char* bloco;
    };
    // Code 93 or 94 puts the title's messages in this block. They are trimmed, joined with a blank
    // and cut at 30 characters, so only the T of the third line remains. With 94 the last ten
    // positions are blank; otherwise they hold four blanks and the date. Without either code the
    // messages are left out.
    const Caso casos[] = {
        {"94", "00", "PRIMEIRA LINHA SEGUNDA LINHA T          "},
        {"00", "93", "PRIMEIRA LINHA SEGUNDA LINHA T    110327"},
        {"00", "00", "                                  110327"},
    };
    for (const Caso& c : casos) {
        b.ListadeBoletos().Clear();
        TOrviTitulo& t = Completo();
        t.Instrucao1() = c.instrucao1;
        t.Instrucao2() = c.instrucao2;
        t.Mensagem() = {"  primeira linha ", "segunda linha", "terceira"};
        const auto l = Linhas(Gerar(c400));
        EXPECT_EQ(Campo(l[1], 352, 40), c.bloco) << c.instrucao1 << "/" << c.instrucao2;
    }
}

TEST_F(Itau, Remessa400Cases) {
    // Guarantor document of 11 characters: 03 and its document; of 12: 09 and the payee's.
    TOrviTitulo& t = Novo("109", "123");
    t.Sacado().Email.clear();
    // The punctuation is dropped before the length is judged: 14 characters here, but 11 digits,
    // which are then padded to 14 with zeros.
    t.Sacado().SacadoAvalista.CNPJCPF = "529.982.247-25";
    auto l = Linhas(Gerar(c400));
    EXPECT_EQ(Campo(l[1], 2, 16), "0300052998224725");
    t.Sacado().SacadoAvalista.CNPJCPF = "123456789012";
    l = Linhas(Gerar(c400));
    EXPECT_EQ(Campo(l[1], 2, 16), "0911222333000181");

    // Six message lines: five in record 62.
    b.ListadeBoletos().Clear();
    TOrviTitulo& m = Novo("172", "123");
    m.Mensagem() = {"l1", "l2", "l3", "l4", "l5", "l6"};
    l = Linhas(Gerar(c400));
    ASSERT_EQ(l.size(), 4u);
    // The fifth line starts at 3 + 4 x 69 = 279. A sixth would start at 348, so the blanks checked
    // next show that it was dropped.
    EXPECT_EQ(Campo(l[2], 279, 2), "L5");
    EXPECT_EQ(Campo(l[2], 348, 47), std::string(47, ' '));

    // The protest code fills this record's first instruction, not the title's.
    b.ListadeBoletos().Clear();
    TOrviTitulo& p = Novo("109", "123");
    p.SetDataProtesto(EncodeDate(2027, 3, 20));
    p.SetTipoDiasProtesto(diCorridos);
    p.CodigoNegativacao = cnProtestarCorrido;
    l = Linhas(Gerar(c400));
    // The protest code 81 followed by the empty second instruction as 00.
    EXPECT_EQ(Campo(l[1], 157, 4), "8100");
    // The number of days in two digits, taken from the last two of the six that the helper gives.
    EXPECT_EQ(Campo(l[1], 392, 2), IntDigits6(static_cast<std::size_t>(p.DiasDeProtesto())).substr(4));
    // The code is worked out for the record alone. If it were stored in the title, it would later
    // pass for an instruction given by the caller and win over a changed protest date.
    EXPECT_EQ(p.Instrucao1(), "");

    // An instruction too long for its field is refused before anything is written.
    p.Instrucao2() = "123";
    // The message is checked only in part: it must name the instruction at fault.
    try {
        Gerar(c400);
        ADD_FAILURE() << "an instruction of 3 digits was written";
    } catch (const EOrviBoleto& e) {
        EXPECT_NE(std::string(e.what()).find("instrução 2"), std::string::npos) << e.what();
    }
}

TEST_F(Itau, RemittanceOccurrenceCodesByLayout) {
    TOrviBancoItau& l = Layout();
    struct Caso {
        TOrviTipoOcorrencia tipo;
        const char* c400;
        const char* c240;
    };
    // The same command can have a different code in each layout: a cancelled protest instruction
    // is 01 in CNAB 400 and 10 in CNAB 240. A wrong layout would therefore send another command,
    // not an invalid one.
    const Caso casos[] = {{toRemessaCancelarInstrucaoProtesto, "01", "10"}, {toRemessaProtestar, "09", "01"},
                          {toRemessaSustarProtesto, "18", "18"},            {toRemessaBaixar, "02", "02"},
                          {toRemessaHibrido, "71", "01"},                   {toRemessaRegistrar, "01", "01"}};
    for (const Caso& c : casos) {
        b.LayoutRemessa = c400;
        EXPECT_EQ(l.TipoOcorrenciaToCodRemessa(c.tipo), c.c400);
        b.LayoutRemessa = c240;
        EXPECT_EQ(l.TipoOcorrenciaToCodRemessa(c.tipo), c.c240);
    }
    // The loop leaves the layout at CNAB 240, and these answers are given under it. The way back
    // is not the inverse: toRemessaSustarProtesto is written as 18, but 18 is read as another
    // type.
    EXPECT_EQ(l.CodOcorrenciaToTipoRemessa(18), toRemessaCancelarInstrucaoProtestoBaixa);
    EXPECT_EQ(l.CodOcorrenciaToTipoRemessa(49), toRemessaAlterarOutrosDados);
    EXPECT_EQ(l.CodOcorrenciaToTipoRemessa(99), toRemessaRegistrar);

    b.LayoutRemessa = c400;
    TOrviTitulo& t = Novo("109", "123");
    t.OcorrenciaOriginal.Tipo = toRemessaCancelarInstrucaoProtesto;
    // Checks that the writer uses the table of its own layout, not only that the table is right.
    EXPECT_EQ(Campo(Linhas(Gerar(c400))[1], 109, 2), "01");
}

// Nine lines: file header, batch header, P and Q for the first title, P, Q and R for the second,
// batch trailer and file trailer.
TEST_F(Itau, Remessa240SegmentsCountersAndTrailers) {
    b.Cedente().Convenio = "1234567";  // never written: the header carries the account
    TOrviTitulo& t1 = Novo("109", "123");
    CodigoDeBarras(b, t1, "Itau 240 sem multa");
    TOrviTitulo& t2 = Completo();
    t2.NumeroDocumento = "NF-2";
    // The first title already has 123, the number Completo gives.
    t2.SetNossoNumero("124");
    t2.ValorDesconto2() = Money("5,00");
    t2.DataDesconto2() = EncodeDate(2027, 3, 1);
    Avalista(t2);
    CodigoDeBarras(b, t2, "Itau 240 com multa");
    const std::string arquivo = Gerar(c240);
    ExpectRegistrosCnab(arquivo, 240);
    const auto l = Linhas(arquivo);
    ASSERT_EQ(l.size(), 9u);
    const char* segmentos = "PQPQR";
    for (int i = 0; i < 5; ++i) {
        ExpectRegistro(l[2 + i], 240, 8, '3', segmentos[i]);
        // The five-digit number counts segments through the whole batch: the second title goes on
        // at 3 and does not start at 1.
        EXPECT_EQ(Campo(l[2 + i], 9, 5), IntDigits6(static_cast<std::size_t>(i + 1)).substr(1));
    }
    EXPECT_EQ(Campo(l[0], 33, 20), std::string(20, ' '));
    EXPECT_EQ(Campo(l[0], 58, 15), " 000000012345 6");
    EXPECT_EQ(Campo(l[0], 164, 8), "04000000");
    EXPECT_EQ(Campo(l[1], 14, 3), "030");
    EXPECT_EQ(Campo(l[1], 59, 15), " 000000012345 6");
    // Agency in five digits, a blank for its missing digit, the account in twelve, another blank,
    // its digit 6, then carteira, number and check digit together: 32 positions.
    EXPECT_EQ(Campo(l[2], 18, 32), "00057 000000012345 6109000001238");
    EXPECT_EQ(Campo(l[5], 155, 15), "12.345.678/0001");  // the guarantor's document as stored
    // Code 2, the date 11/03/2027 and 2% as 200 hundredths; the value has 15 digits here, against
    // 13 in CNAB 400.
    EXPECT_EQ(Campo(l[6], 66, 24), "211032027000000000000200");
    // Three counters in a row: 7 records, which are the five segments and the two batch lines,
    // then 2 titles, then 30000 cents for two titles of 150,00.
    EXPECT_EQ(Campo(l[7], 18, 29), "00000700000200000000000030000");
    // All the lines of the file, so two more than the batch count.
    EXPECT_EQ(Campo(l[8], 24, 6), "000009");
    ExpectGolden(arquivo, "itau_remessa240.rem");
    // The counters start again: the same remittance twice is the same file.
    EXPECT_EQ(Gerar(c240), arquivo);
}

TEST_F(Itau, Remessa240Cases) {
    // A write-off takes no segment R, even with a fine.
    TOrviTitulo& t = Completo();
    t.OcorrenciaOriginal.Tipo = toRemessaBaixar;
    auto l = Linhas(Gerar(c240));
    // Two headers, P, Q and two trailers; the same title as an entry has a seventh line, the
    // segment R.
    ASSERT_EQ(l.size(), 6u);
    EXPECT_EQ(Campo(l[2], 16, 2), "02");
    // A fine without a date runs from the day after the due date, not 30/12/1899 nor zeros.
    t.OcorrenciaOriginal.Tipo = toRemessaRegistrar;
    // The due date is 10 March, so the field has to show 11 March.
    t.DataMulta = 0;
    l = Linhas(Gerar(c240));
    ASSERT_EQ(l.size(), 7u);
    EXPECT_EQ(Campo(l[4], 66, 9), "211032027");
    // 120 days to write-off do not fit in 2 positions: refused, not cut to 12.
    t.DataBaixa = t.Vencimento() + 120;
    try {
        Gerar(c240);
        ADD_FAILURE() << "120 days were written in two positions";
    } catch (const EOrviBoleto& e) {
        EXPECT_NE(std::string(e.what()).find("dias para baixa"), std::string::npos) << e.what();
    }
    t.DataBaixa = t.Vencimento() + 30;
    l = Linhas(Gerar(c240));
    // Code 1 followed by the days in two positions, which is why 30 fits and 120 does not. This
    // write comes after a refused one and must not be affected by it.
    EXPECT_EQ(Campo(l[2], 224, 3), "130");
    // The batch counter is back at zero after writing, so the next remittance does not start from
    // the old count.
    EXPECT_EQ(b.Banco().BancoClass().QtdRegsLote, 0);
}

// A CNAB 400 return: a paid title with its PIX line, a refused entry with
// reasons, a payer's claim without a reason code.
std::string RetornoItau400(const char* banco = "341") {
    return Arquivo({
        Linha(400).at(1, "02RETORNO01COBRANCA").at(27, "005700123456").at(47, "PADARIA DO ARQUIVO")
            .at(77, banco).at(80, "BANCO ITAU SA").at(95, "181226").at(109, "00042").at(114, "191226").at(395, "000001"),
        Linha(400).at(1, "102").at(4, "11222333000181").at(38, "NF-1").at(83, "109").at(86, "000001238")
            .at(109, "06161226").at(117, "NF-1").at(147, "100327").at(153, "0000000015000").at(166, "3410057")
            .at(174, "01").at(176, "0000000000250").at(254, "0000000015000").at(296, "171226")
            .at(325, "MARIA DA CONCEICAO").at(393, "aa").at(395, "000002"),
        Linha(400).at(1, "3").at(2, "00020101021226PIX").at(395, "000003"),
        Linha(400).at(1, "102").at(4, "11222333000181").at(38, "NF-2").at(83, "109").at(86, "000001246")
            .at(109, "03161226").at(174, "99").at(378, "00050012").at(393, "XX").at(395, "000004"),
        Linha(400).at(1, "102").at(4, "11222333000181").at(38, "NF-3").at(83, "109").at(86, "000001254")
            .at(109, "25161226").at(302, "0000").at(378, "05120000").at(395, "000005"),
        Linha(400).at(1, "9").at(395, "000006"),
    });
}

TEST_F(Itau, Retorno400Fixture) {
    b.LerNossoNumeroCompleto = true;
    std::istringstream in(RetornoItau400());
    b.LerRetorno(&in);
    // The file has four lines between header and trailer but three titles, because the PIX line
    // belongs to the title before it.
    ASSERT_EQ(b.ListadeBoletos().Count(), 3);
    EXPECT_EQ(b.NumeroArquivo, 42);
    EXPECT_EQ(b.DataArquivo, EncodeDate(2026, 12, 18));
    EXPECT_EQ(b.DataCreditoLanc, EncodeDate(2026, 12, 19));
    // The payee stays as set: LeCedenteRetorno is off.
    EXPECT_EQ(b.Cedente().Nome, "Padaria Estrela Ltda");

    const TOrviTitulo& pago = b.ListadeBoletos()[0];
    // All nine characters, check digit included, because the option to read the number in full is
    // on.
    EXPECT_EQ(pago.NossoNumero(), "000001238");
    EXPECT_EQ(pago.Carteira(), "109");
    EXPECT_EQ(pago.OcorrenciaOriginal.Tipo, toRetornoLiquidado);
    EXPECT_EQ(pago.OcorrenciaOriginal.CodigoBanco(), "06");
    EXPECT_EQ(pago.ValorDocumento(), Money("150,00"));
    EXPECT_EQ(pago.ValorRecebido, Money("150,00"));
    EXPECT_EQ(pago.ValorDespesaCobranca, Money("2,50"));
    EXPECT_EQ(pago.EspecieDoc, "DM");
    EXPECT_EQ(pago.CodigoLiquidacao, "aa");
    EXPECT_EQ(pago.CodigoLiquidacaoDescricao, "CAIXA ELETRÔNICO BANCO ITAÚ");
    EXPECT_EQ(pago.Liquidacao.Banco, 341);
    EXPECT_EQ(pago.Liquidacao.Agencia, "0057");
    EXPECT_EQ(pago.DataCredito, EncodeDate(2026, 12, 17));
    // The write-off date is the occurrence date at 110, a day before the credit date at 296.
    EXPECT_EQ(pago.DataBaixa, EncodeDate(2026, 12, 16));
    // The name keeps the blanks of its 30 positions; the reader does not trim it.
    EXPECT_EQ(pago.Sacado().NomeSacado, "MARIA DA CONCEICAO            ");
    EXPECT_EQ(b.ListadeBoletos()[0].QrCode().emv, "00020101021226PIX");

    const TOrviTitulo& recusado = b.ListadeBoletos()[1];
    EXPECT_EQ(recusado.OcorrenciaOriginal.Tipo, toRetornoRegistroRecusado);
    EXPECT_EQ(recusado.EspecieDoc, "DV");
    EXPECT_EQ(recusado.CodigoLiquidacaoDescricao, "");
    // The eight characters at 378 are read in pairs, and pairs of zeros are skipped: 00050012
    // gives 05 and 12.
    ASSERT_EQ(recusado.MotivoRejeicaoComando.size(), 2u);
    EXPECT_EQ(recusado.MotivoRejeicaoComando[0], "05");
    EXPECT_EQ(recusado.MotivoRejeicaoComando[1], "12");
    EXPECT_EQ(recusado.DescricaoMotivoRejeicaoComando.size(), 2u);

    // A claim takes its reason from 302-305 only: 0000 is none.
    const TOrviTitulo& alegacao = b.ListadeBoletos()[2];
    EXPECT_EQ(alegacao.OcorrenciaOriginal.Tipo, toRetornoAlegacaoDoSacado);
    // The fixture puts 0512 at 378 in this line, so a reader that took the reasons from the usual
    // place would find two.
    EXPECT_TRUE(alegacao.MotivoRejeicaoComando.empty());

    // After the read the layout's width is the original one.
    EXPECT_EQ(Layout().TamanhoMaximoNossoNum(), 8);
    TOrviTitulo& novo = Novo("109", "123");
    EXPECT_EQ(novo.NossoNumero(), "00000123");
    // Shows that a full read through the component also leaves the width alone: the number is
    // still padded to eight in a new bar code.
    EXPECT_EQ(CodigoDeBarras(b, novo, "Itau depois do retorno 400").substr(19), "1090000012380057123456000");
}

TEST_F(Itau, Retorno400PayeeAndBank) {
    // The opposite of the previous test: with this on, the name from the file header replaces the
    // payee's.
    b.LeCedenteRetorno = true;
    std::istringstream in(RetornoItau400());
    b.LerRetorno(&in);
    EXPECT_EQ(b.Cedente().Nome, "PADARIA DO ARQUIVO");
    // The fixture set this digit empty; after the read it is 0.
    EXPECT_EQ(b.Cedente().AgenciaDigito, "0");

    // The component refuses another bank's file first; the reader checks too.
    b.NomeArqRetorno = "ret.txt";
    const auto texto = Linhas(RetornoItau400("237"));
    const TLinhasRetorno linhas(texto.begin(), texto.end());
    try {
        // Called on the layout itself, because LerRetorno would look at the bank in the file first
        // and this check would not be reached.
        Layout().LerRetorno400(linhas);
        ADD_FAILURE() << "a return of another bank was read";
    } catch (const EOrviBoleto& e) {
        EXPECT_STREQ(e.what(), "ret.txtnão é um arquivo de retorno do BANCO ITAU SA");
    }
    EXPECT_EQ(b.ListadeBoletos().Count(), 3);  // the previous read's titles stay
}

// The same number means different things in the two layouts, so each block sets the layout before
// asking; 74 and 7 are asked in both to show it.
TEST_F(Itau, OccurrenceTablesByLayout) {
    TOrviBancoItau& l = Layout();
    b.LayoutRemessa = c400;
    EXPECT_EQ(l.CodOcorrenciaToTipo(74), toRetornoConfRecPedidoNegativacao);
    // Not the inverse of the line above: 74 leads to this type, but in CNAB 400 the type is
    // answered as 02, and its description follows that code.
    EXPECT_EQ(l.TipoOcorrenciaToCod(toRetornoConfRecPedidoNegativacao), "02");
    EXPECT_EQ(l.TipoOcorrenciaToDescricao(toRetornoConfRecPedidoNegativacao), "02-Entrada Confirmada");
    EXPECT_EQ(l.CodOcorrenciaToTipo(7), toRetornoLiquidadoParcialmente);
    EXPECT_EQ(l.TipoOcorrenciaToCod(toRetornoLiquidadoParcialmente), "07");
    EXPECT_EQ(l.TipoOcorrenciaToDescricao(toRetornoChequeCompensado), "76-Cheque Compensado");
    b.LayoutRemessa = c240;
    EXPECT_EQ(l.CodOcorrenciaToTipo(74), toRetornoInstrucaoNegativacaoExpressaRejeitada);
    EXPECT_EQ(l.TipoOcorrenciaToDescricao(toRetornoInstrucaoNegativacaoExpressaRejeitada),
              "74-Instrução de Negativação Expressa Rejeitada");
    EXPECT_EQ(l.CodOcorrenciaToTipo(7), toRetornoOutrasOcorrencias);
    EXPECT_EQ(l.CodOcorrenciaToTipo(94), toRetornoConfirmaRecebimentoInstrucaoNaoNegativar);
    EXPECT_EQ(l.TipoOcorrenciaToCod(toRetornoTarifaMensalExclusaoNegativacaoExpressaPorLiquidacao), "93");
    EXPECT_EQ(l.TipoOcorrenciaToDescricao(toRetornoLiquidado), "06-Liquidação Normal");
    // The settlement code is found in spite of the blanks around it and its lower case; an unknown
    // code gives an empty text, not an error.
    EXPECT_EQ(TOrviBancoItau::CodigoLiquidacao_Descricao(" b1 "), "OUTROS BANCOS – PELO CÓDIGO DE BARRAS");
    EXPECT_EQ(TOrviBancoItau::CodigoLiquidacao_Descricao("XX"), "");
    EXPECT_EQ(TOrviBancoItau::CodToEspecieDoc(17), "PS");
    // Code 0 gives 99 as text, while code 99 is a species of its own, DV.
    EXPECT_EQ(TOrviBancoItau::CodToEspecieDoc(0), "99");
    EXPECT_EQ(TOrviBancoItau::CodToEspecieDoc(99), "DV");
}

TEST_F(Itau, RejectionReasonTexts) {
    TOrviBancoItau& l = Layout();
    struct Caso {
        TOrviTipoOcorrencia tipo;
        int codigo;
        const char* texto;
    };
    // The text depends on occurrence and code together: 5 under a refused write-off has its own
    // text, while 2 is not listed there. A code that is not found gives its first two digits with
    // a general text, so 3999 becomes 39, and 0 becomes 00. Listed codes such as 3145 can carry
    // their number inside the text.
    const Caso casos[] = {
        {toRetornoBaixaRejeitada, 5, "SOLICITAÇÃO DE BAIXA PARA TÍTULO JÁ BAIXADO OU LIQUIDADO"},
        {toRetornoBaixaRejeitada, 2, "02 - Outros Motivos"},
        {toRetornoLiquidado, 7, "07 - Outros Motivos"},
        {toRetornoInstrucaoProtestoRejeitadaSustadaOuPendente, 3999, "39 - Outros Motivos"},
        {toRetornoInstrucaoProtestoRejeitadaSustadaOuPendente, 3731, "TITULO JA PROTESTADO"},
        {toRetornoInstrucaoProtestoRejeitadaSustadaOuPendente, 3145,
         "INSTRUÇÃO DE PROTESTO REJEITADA, SUSTADA OU PENDENTE (MOTIVO 3145)"},
        {toRetornoRegistroRecusado, 14, "NOSSO NÚMERO -NOSSO NÚMERO JÁ REGISTRADO NO CADASTRO DO BANCO OU FORA DA FAIXA"},
        {toRetornoEntradaRejeitadaCarne, 14, "NOSSO NÚMERO -NOSSO NÚMERO JÁ REGISTRADO NO CADASTRO DO BANCO OU FORA DA FAIXA"},
        {toRetornoAlegacaoDoSacado, 1461, "QUE PAGARÁ O TÍTULO EM:"},
        {toRetornoInstrucaoRejeitada, 26, "INSTRUÇÃO NÃO ACEITA POR TER SIDO EMITIDO ÚLTIMO AVISO AO SACADO"},
        {toRetornoCobrancaContratual, 42, "CONFIRMA RECEBIMENTO DE INSTRUÇÃO – PENDENTE DE ANÁLISE"},
        {toRetornoNegativacaoExpressaInformacional, 6049, "INFORMAÇÃO DOS CORREIOS – MUDOU-SE"},
        {toRetornoRegistroConfirmado, 0, "00 - Outros Motivos"},
    };
    for (const Caso& c : casos) EXPECT_EQ(l.CodMotivoRejeicaoToDescricao(c.tipo, c.codigo), c.texto) << c.codigo;
    EXPECT_EQ(l.CodMotivoRejeicaoToDescricao(toRetornoBaixaRejeitada, std::string("05")), "");  // the base's answer

    // The reader puts them beside their codes.
    std::istringstream in(RetornoItau400());
    // Goes through the whole reader, to show that each text is stored in the same order as its
    // code: 05 first, then 12.
    b.LerRetorno(&in);
    const TOrviTitulo& recusado = b.ListadeBoletos()[1];
    ASSERT_EQ(recusado.DescricaoMotivoRejeicaoComando.size(), 2u);
    EXPECT_EQ(recusado.DescricaoMotivoRejeicaoComando[0], "ENTRADA REJEITADA (MOTIVO 05)");
    EXPECT_EQ(recusado.DescricaoMotivoRejeicaoComando[1], "ENTRADA REJEITADA (MOTIVO 12)");
}

}  // namespace
}  // namespace boleto
