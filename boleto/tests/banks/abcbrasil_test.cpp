// ABC Brasil: nosso número digit, free field and printed fields, the CNAB 400
// remittance with its guarantor, message and NF-e records, the CNAB 240
// remittance with segments P, Q, R, S, Y-52 and trailers by characteristic,
// the occurrence and motive tables and both return readers.
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "boleto/banks/abcbrasil/bancoabcbrasil.h"
#include "boleto/detail/strings.h"
#include "harness.h"

namespace boleto {
namespace {

using namespace banks_testing;
using detail::BlankRight;

// GoogleTest builds a new fixture for each test, so the payee, the titles and LayoutRemessa start
// afresh. The helpers go through the component, not the layout, and set LayoutRemessa on each
// call, which lets a test switch formats freely.
class ABCBrasil : public ::testing::Test {
protected:
    void SetUp() override {
        // The layout is chosen before the payee is filled, so the payee's fields are set with this
        // bank's layout in force.
        b.Banco().SetTipoCobranca(cobBancoABCBrasil);
        Conta c;
        c.agencia = "1234";
        c.agenciaDigito = "5";
        c.conta = "00123456";
        c.codigoCedente = "987654";
        Beneficiario(b, c);
        // These seven digits become the middle of the free field, between the carteira and the
        // nosso número.
        b.Cedente().Operacao = "7654321";
        // The CNAB 400 header carries this code in columns 27 to 46, filled with blanks on the
        // right.
        b.Cedente().CodigoTransmissao = "12340000000987654";
    }
    TOrviBancoClass& Layout() { return b.Banco().BancoClass(); }
    // Each title falls due on 2027-03-10, the date from which the expected protest, write-off and
    // fine days are counted. Tests keep using the returned reference after adding further titles,
    // so the list must not move the titles it holds.
    TOrviTitulo& Novo(const char* carteira, const char* documento, const char* nosso, const char* valor) {
        return Titulo(b, carteira, documento, nosso, valor, EncodeDate(2027, 3, 10));
    }
    std::string Gerar400() {
        b.LayoutRemessa = c400;
        std::ostringstream out;
        b.GerarRemessaStream(1, out);
        return out.str();
    }
    std::string Gerar240(int numero = 1) {
        b.LayoutRemessa = c240;
        std::ostringstream out;
        b.GerarRemessaStream(numero, out);
        return out.str();
    }
    // Reads through the component, as the back office does.
    void Ler(TOrviLayoutRemessa layout, const std::vector<std::string>& linhas) {
        b.LayoutRemessa = layout;
        std::istringstream in(Arquivo(linhas));
        b.LerRetorno(&in);
    }
    // Declared before the component, so the clock is already fixed when the component is built and
    // is released after it is destroyed. The expected dates and times in the files, 19/12/2026 at
    // 09:30:15, depend on it.
    RelogioFixo relogio;
    TOrviBoleto b;
};

TEST_F(ABCBrasil, SelectorMakesTheLayout) {
    EXPECT_STREQ(Layout().ClassName(), "TOrviBancoABCBrasil");
    // The class name is only text; the cast proves that the object really has the bank's type.
    EXPECT_NE(dynamic_cast<TOrviBancoABCBrasil*>(&Layout()), nullptr);
    EXPECT_EQ(Layout().GetLocalPagamento(), "Pagavel em toda rede bancaria");
}

TEST_F(ABCBrasil, CheckDigitFreeFieldAndPrintedFields) {
    struct Caso {
        const char* agencia;
        const char* carteira;
        const char* nosso;
        const char* digito;
        const char* campoLivre;
    };
    // Digits worked out by hand: modulo 10, weights 2 and 1 from the right.
    const Caso casos[] = {
        {"1234", "110", "123", "3", "1234" "110" "7654321" "0000000123" "3"},
        {"1234", "110", "6", "0", "1234" "110" "7654321" "0000000006" "0"},
        {"1234", "4", "5", "7", "1234" "004" "7654321" "0000000005" "7"},
        // The payee keeps a numeric agency at the bank's four digits.
        {"34", "110", "123", "7", "0034" "110" "7654321" "0000000123" "7"},
    };
    // The digit covers agency, carteira and nosso número, without Operacao. For 1234, 110 and
    // 0000000123 the products add up to 27, and 10 - 7 = 3. With nosso número 6, 6 * 2 = 12 counts
    // as 1 + 2, the sum is 20 and the digit is 0, not 10.
    for (const Caso& c : casos) {
        b.Cedente().SetAgencia(c.agencia);
        TOrviTitulo& t = Novo(c.carteira, "NF-1", c.nosso, "100,00");
        EXPECT_EQ(Layout().CalcularDigitoVerificador(t), c.digito) << c.agencia << " " << c.nosso;
        EXPECT_EQ(Layout().DefineCampoLivreCodigoBarras(t), c.campoLivre) << c.agencia << " " << c.nosso;
        const std::string barras = CodigoDeBarras(b, t, std::string("ABC Brasil ") + c.agencia + "/" + c.nosso);
        EXPECT_EQ(barras.substr(0, 4), "2469");
        // The free field is the last 25 of the 44 positions: agency 4, carteira 3, Operacao 7,
        // nosso número 10 and digit 1.
        EXPECT_EQ(barras.substr(19), c.campoLivre);
    }
    // The last case left agency 34 behind. The first title and its digit 3 belong to agency 1234,
    // so it is restored before the printed fields are compared.
    b.Cedente().SetAgencia("1234");
    const TOrviTitulo& t = b.ListadeBoletos()[0];
    // The printed agency is followed by its digit without a separator, 1234 and 5 giving 12345.
    EXPECT_EQ(b.Banco().MontarCampoNossoNumero(t), "12345/110/0000000123-3");
    EXPECT_EQ(b.Banco().MontarCampoCodigoCedente(t), "12345/987654");

    b.Cedente().Operacao.clear();
    // Index 7 follows the agency and the carteira. An empty Operacao is filled with zeros, so the
    // field keeps its 25 positions.
    EXPECT_EQ(Layout().DefineCampoLivreCodigoBarras(t).substr(7, 7), "0000000");
    CodigoDeBarras(b, t, "ABC Brasil sem operação");

    // Letters would make a bar code no reader takes.
    b.Cedente().Operacao = "AB12";
    EXPECT_THROW(Layout().DefineCampoLivreCodigoBarras(t), EOrviBoleto);
}

TEST_F(ABCBrasil, Remessa400) {
    // This title calls for each optional record: a guarantor for type 5, texts for type 20 and
    // four NF-e for two records of type 4.
    TOrviTitulo& t1 = Novo("110", "NF-1", "123", "150,00");
    Avalista(t1);
    // With this flag PercentualMulta is read as an amount in reais, not as a percentage.
    t1.MultaValorFixo = true;
    t1.PercentualMulta = 2;  // R$ 2,00
    t1.ValorMoraJuros = 0.15;
    t1.Aceite = atSim;
    t1.Informativo() = {"Pagável até o vencimento", "Após, só no banco"};
    // Informativo is filled too and wins, so this text must not appear in the file.
    t1.Mensagem() = {"Esta não vai"};
    for (int i = 1; i <= 4; ++i) {
        TOrviDadosNFe& n = t1.ListaDadosNFe().Emplace();
        n.NumNFe = std::to_string(1000 + i);
        n.ValorNFe = Money("37,50");
        n.EmissaoNFe = EncodeDate(2026, 11, i);
        // The prefix has 31 digits; the four of the number and the nine at the end complete the 44
        // of an NF-e key.
        n.ChaveNFe = "2426111122233300018155001000000" + std::to_string(1000 + i) + "123456789";
    }
    // No guarantor and no NF-e, so this title writes just its type 1 record and a type 20. Its
    // texts come from Mensagem, because Informativo is empty.
    TOrviTitulo& t2 = Novo("4", "NF-2", "124", "2500,75");
    t2.PercentualMulta = 2;
    t2.SetDataProtesto(EncodeDate(2027, 3, 15));
    t2.EspecieDoc = "dm";
    t2.Mensagem() = {"Segunda via"};
    // A carteira that is not numeric and no texts: a type 1 record alone, with carteira code 0.
    TOrviTitulo& t3 = Novo("A1", "NF-3", "125", "10,00");
    t3.OcorrenciaOriginal.Tipo = toRemessaBaixar;
    t3.EspecieDoc = "NP";

    const std::string arquivo = Gerar400();
    ExpectRegistrosCnab(arquivo, 400);
    const auto l = Linhas(arquivo);
    // Header, five records of the first title, two of the second, one of the third and the
    // trailer. The count is fatal because the lines are indexed below.
    ASSERT_EQ(l.size(), 10u);
    const char* tipos[] = {"0", "1", "5", "20", "4", "4", "1", "20", "1", "9"};
    for (std::size_t i = 0; i < l.size(); ++i) {
        // The message record has the two-digit type 20, so the prefix compared is as long as the
        // expected type.
        EXPECT_EQ(l[i].substr(0, std::string(tipos[i]).size()), tipos[i]) << i;
        // The sequence runs through the whole file, header and trailer included, and does not
        // restart with a title.
        EXPECT_EQ(Campo(l[i], 395, 6), std::string(i + 1 < 10 ? "00000" : "0000") + std::to_string(i + 1)) << i;
    }
    EXPECT_EQ(Campo(l[0], 1, 100), "01REMESSA01COBRANCA       12340000000987654   PADARIA ESTRELA LTDA          "
                                   "246ABC BRASIL     191226");
    // The guarantor's inscription stands in for the payee's.
    EXPECT_EQ(Campo(l[1], 2, 16), "04" "12345678000195");
    // The nosso número is zero-filled to ten digits and followed by the same modulo 10 digit as in
    // the free field.
    EXPECT_EQ(Campo(l[1], 63, 11), "0000000123" "3");
    // Code 1 marks an amount, so 2,00 is written in cents as 200, followed by the two-digit number
    // of days.
    EXPECT_EQ(Campo(l[1], 90, 16), "1" "0000000000200" "01") << "a fixed fine is its amount";
    EXPECT_EQ(Campo(l[1], 108, 3), "4" "01");
    // No species was given and 01 is written, followed by A for the accepted title.
    EXPECT_EQ(Campo(l[1], 140, 11), "246" "0000" "0" "01" "A");
    // The first title has no protest and carries 10 here, while the second, with a protest date,
    // carries 00. Interest of 0.15 is written as 15 cents.
    EXPECT_EQ(Campo(l[1], 157, 17), "10" "00" "0000000000015");
    EXPECT_EQ(Campo(l[1], 235, 30), "MARIA DA CONCEICAO            ");
    EXPECT_EQ(Campo(l[1], 275, 40), "RUA DAS FLORES 10 APTO 2                ");
    // The guarantor's name is aligned to the right: 21 characters after nine blanks.
    EXPECT_EQ(Campo(l[1], 352, 30), "         DISTRIBUIDORA SOL S/A");
    EXPECT_EQ(Campo(l[1], 392, 3), "000");
    EXPECT_EQ(Campo(l[2], 122, 16), "04" "12345678000195");
    EXPECT_EQ(Campo(l[2], 138, 40), "AV. CENTRAL 500                         ");
    // The record has slots of 69 columns, the next one starting at column 72. Here accents are
    // removed and the text is wholly upper case.
    EXPECT_EQ(Campo(l[3], 3, 69), "PAGAVEL ATE O VENCIMENTO" + std::string(45, ' ')) << "Informativo before Mensagem";
    EXPECT_EQ(Campo(l[3], 72, 17), "APOS, SO NO BANCO");
    // Four NF-e: three slots, then one slot and two fillers.
    EXPECT_EQ(Campo(l[4], 2, 36), "1001           " "0000000003750" "01112026");
    // A slot takes 80 columns: number 15, value 13, date 8 and key 44. The third one therefore
    // starts at 2 + 2 * 80 = 162.
    EXPECT_EQ(Campo(l[4], 162, 15), "1003           ");
    EXPECT_EQ(Campo(l[5], 2, 15), "1004           ");
    // An unused slot is not blank throughout: the number is blank, but value, date and key, 13 + 8
    // + 44 = 65 columns, are zeros.
    const std::string vazio = std::string(15, ' ') + std::string(65, '0');
    EXPECT_EQ(Campo(l[5], 82, 80), vazio);
    EXPECT_EQ(Campo(l[5], 162, 80), vazio);
    // Payee's inscription, percentage fine, protest date 5 days on, species as given.
    EXPECT_EQ(Campo(l[6], 2, 16), "02" "11222333000181");
    // Code 2 marks a percentage with four implied decimals, so 2 is written as 20000, not as the
    // 200 of a fixed amount.
    EXPECT_EQ(Campo(l[6], 90, 16), "2" "0000000020000" "01");
    EXPECT_EQ(Campo(l[6], 108, 3), "4" "01");
    // The species table knows "DM" in capitals. "dm" misses it and goes out as the letters DM
    // instead of 01, followed by N for a title not accepted.
    EXPECT_EQ(Campo(l[6], 148, 3), "DMN");
    EXPECT_EQ(Campo(l[6], 157, 2), "00");
    // Two columns of protest days, 05 from 10 to 15 March, and a fixed zero after them.
    EXPECT_EQ(Campo(l[6], 392, 3), "050");
    // Without a fine the code is 0, and the days further on are 00 as well.
    EXPECT_EQ(Campo(l[8], 90, 1), "0");
    EXPECT_EQ(Campo(l[8], 104, 7), "00" "  " "0" "02");
    EXPECT_EQ(Campo(l[8], 148, 2), "02");
    // The whole file is compared as well, which covers the columns not checked one by one above.
    ExpectGolden(arquivo, "abcbrasil_remessa400.rem");
    EXPECT_EQ(t2.EspecieDoc, "dm") << "the title keeps its own";
    // Anything the writer changed in the titles or the payee would show up as a difference in the
    // second file.
    EXPECT_EQ(Gerar400(), arquivo) << "writing twice gives the same file";
}

TEST_F(ABCBrasil, Remessa400Codes) {
    const std::pair<const char*, const char*> carteiras[] = {
        {"4", "4"}, {"110", "4"}, {"6", "6"}, {"121", "6"}, {"A1", "0"}, {"109", "0"}};
    for (const auto& [carteira, codigo] : carteiras) {
        b.ListadeBoletos().Clear();
        Novo(carteira, "NF-1", "1", "1,00");
        EXPECT_EQ(Campo(Linhas(Gerar400())[1], 108, 1), codigo) << carteira;
    }
    const std::pair<TOrviTipoOcorrencia, const char*> movimentos[] = {
        {toRemessaRegistrar, "01"},          {toRemessaBaixar, "02"},
        {toRemessaConcederAbatimento, "04"}, {toRemessaCancelarAbatimento, "05"},
        {toRemessaAlterarVencimento, "06"},  {toRemessaProtestar, "09"},
        {toRemessaNaoProtestar, "10"},       {toRemessaSustarProtesto, "18"},
        {toRemessaAlterarValorTitulo, "47"}, {toRemessaCobrarJurosMora, "01"}};
    // The mapping is static, so it can be checked without writing a file. Charging interest has no
    // movement of its own and falls back to 01, a registration.
    for (const auto& [tipo, codigo] : movimentos) EXPECT_EQ(TOrviBancoABCBrasil::CodigoMovimento400(tipo), codigo);
    const std::pair<const char*, const char*> especies[] = {
        {"DM", "01"}, {"NP", "02"}, {"CHQ", "03"}, {"LC", "04"}, {"RC", "05"}, {"AS", "08"},
        {"DS", "12"}, {"CC", "31"}, {"OUT", "99"}, {"ME", "ME"}, {"X", "X "}};
    // A species without a code, such as ME, is written as its own letters, and a single letter is
    // filled with a blank to keep the two columns.
    for (const auto& [especie, codigo] : especies) {
        b.ListadeBoletos().Clear();
        Novo("4", "NF-1", "1", "1,00").EspecieDoc = especie;
        EXPECT_EQ(Campo(Linhas(Gerar400())[1], 148, 2), codigo) << especie;
    }
}

TEST_F(ABCBrasil, Remessa400RefusesWhatItCannotWrite) {
    // Protest days of three digits and a species too long for its two columns
    // are refused, not cut; no file is written.
    TOrviTitulo& t = Novo("4", "NF-1", "1", "1,00");
    t.SetDiasDeProtesto(100);
    try {
        Gerar400();
        ADD_FAILURE() << "100 protest days were written";
    } catch (const EOrviBoleto& e) {
        // The message has to name the field, so that the user knows which value to correct.
        EXPECT_NE(std::string(e.what()).find("dias de protesto"), std::string::npos) << e.what();
    }
    t.SetDiasDeProtesto(99);
    // 99 is the largest number of days that fits. The same title is now written, so the earlier
    // refusal left nothing behind that blocks it.
    EXPECT_EQ(Campo(Linhas(Gerar400())[1], 392, 2), "99");
    t.EspecieDoc = "DMI";
    EXPECT_THROW(Gerar400(), EOrviBoleto);
}

TEST_F(ABCBrasil, Remessa240SingleTitle) {
    b.Cedente().Convenio = "0012345";
    b.Cedente().Modalidade = "1";
    b.Cedente().Nome = "Padaria São João";
    // The payee has its own value here, different from the one a new payee starts with, so the
    // last checks can show that writing leaves it alone.
    b.Cedente().ResponEmissao = tbBancoEmite;
    TOrviTitulo& t = Novo("110", "NF-1", "123", "150,00");
    t.PercentualMulta = 2;  // no DataMulta
    // File number 7 differs from the batch and record counters, which are mostly 1, so a swapped
    // field would be noticed.
    const std::string arquivo = Gerar240(7);
    ExpectRegistrosCnab(arquivo, 240);
    const auto l = Linhas(arquivo);
    // File header, batch header, segments P, Q, R and S, batch trailer and file trailer.
    ASSERT_EQ(l.size(), 8u);
    const char* letras = "PQRS";
    for (std::size_t i = 0; i < 4; ++i) ExpectRegistro(l[i + 2], 240, 8, '3', letras[i]);
    // Bank 246, batch 0001 and record type 3, then a five-digit counter that grows with each
    // segment, the letter, a blank and movement 01.
    for (std::size_t i = 0; i < 4; ++i) EXPECT_EQ(Campo(l[i + 2], 1, 17), "24600013" "0000" + std::to_string(i + 1) +
                                                                              std::string(1, letras[i]) + " 01") << i;
    EXPECT_EQ(Campo(l[0], 1, 32), "24600000         2" "11222333000181");
    // Upper-casing leaves the accented letter as it is, and removing the accent then yields a
    // small "a". The CNAB 400 messages come out fully in capitals, so the two formats must not be
    // made to share one order of steps.
    EXPECT_EQ(Campo(l[0], 73, 30), "PADARIA SaO JOaO              ") << "upper-cased before the accents go";
    EXPECT_EQ(Campo(l[0], 143, 29), "1" "19122026" "093015" "000007" "040" "00000");
    // The same file number fills eight columns here and six in the file header. The last date is
    // zeros.
    EXPECT_EQ(Campo(l[1], 184, 24), "00000007" "19122026" "00000000");
    EXPECT_EQ(Campo(l[2], 18, 20), "0012345             ");
    EXPECT_EQ(Campo(l[2], 38, 25), "5" "000" "00" "001" "0000000123" "3" "1" "1" "2" "2" "2");
    // Code 3 means no interest, and its date is then zeros instead of the due date.
    EXPECT_EQ(Campo(l[2], 118, 9), "3" "00000000") << "no interest";
    // Nosso número and check digit together, 0000000123 and 3, filled to 25 columns.
    EXPECT_EQ(Campo(l[2], 196, 25), "00000001233              ");
    // No protest date gives code 3 with 00 days, and no write-off date gives code 2 with 000 days.
    EXPECT_EQ(Campo(l[2], 221, 7), "3" "00" "2" "000");
    EXPECT_EQ(Campo(l[3], 18, 16), "1" "000052998224725");
    // Number and complement are joined without a blank and the case is kept, unlike the CNAB 400
    // address, which reads "10 APTO 2" in capitals.
    EXPECT_EQ(Campo(l[3], 74, 40), "Rua das Flores 10Apto 2                 ");
    EXPECT_EQ(Campo(l[3], 129, 8), "59000" "000");
    // Without a guarantor both the inscription type and the number are zeros, not blanks.
    EXPECT_EQ(Campo(l[3], 154, 16), "0" "000000000000000");
    EXPECT_EQ(Campo(l[4], 66, 24), "2" "11032027" "000000000020000") << "a fine without its date runs from the day after the due date";
    // Segment S is written even when the title has no text, with both 70-column lines blank.
    EXPECT_EQ(Campo(l[5], 21, 140), std::string(140, ' '));
    // The batch counts its own header and trailer: 1 + 4 + 1 = 6 records, for one title.
    EXPECT_EQ(Campo(l[6], 1, 29), "24600015         000006" "000001");
    EXPECT_EQ(Campo(l[6], 30, 17), "00000000000015000");
    // One batch and all eight lines, file header and trailer included.
    EXPECT_EQ(Campo(l[7], 1, 35), "24699999         000001" "000008" "000000");
    ExpectGolden(arquivo, "abcbrasil_remessa240.rem");
    // Neither the title nor the payee takes the layout's defaults.
    EXPECT_EQ(t.Instrucao1(), "");
    // The file carried protest code 3 and write-off code 2, worked out while writing. Storing them
    // in the title would turn them into user instructions for the next file.
    EXPECT_EQ(t.Instrucao2(), "");
    EXPECT_EQ(b.Cedente().ResponEmissao, tbBancoEmite);
    EXPECT_EQ(b.Cedente().TipoCarteira, tctSimples);
    EXPECT_EQ(b.Cedente().TipoDocumento, 1);
}

TEST_F(ABCBrasil, Remessa240TitlesMessagesAndNFe) {
    TOrviTitulo& t1 = Novo("110", "NF-1", "123", "100,00");
    Avalista(t1);
    t1.ValorMoraJuros = 0.5;
    t1.DataMoraJuros = EncodeDate(2027, 3, 11);
    t1.ValorDesconto = Money("5,00");
    t1.DataDesconto = EncodeDate(2027, 3, 1);
    // Ten days after the due date, and DataBaixa below is 30 days after it; both appear as day
    // counts in segment P.
    t1.SetDataProtesto(EncodeDate(2027, 3, 20));
    t1.DataBaixa = EncodeDate(2027, 4, 9);
    // The blanks around the code have to be trimmed, or it would not be recognised as 1.
    t1.Instrucao2() = " 1 ";
    // Five characters longer than the 70 columns of a message line.
    t1.Mensagem() = {std::string(75, 'A')};
    for (int i = 1; i <= 3; ++i) {
        TOrviDadosNFe& n = t1.ListaDadosNFe().Emplace();
        n.NumNFe = std::to_string(i);
        n.ValorNFe = Money("10,00");
        n.EmissaoNFe = EncodeDate(2026, 11, i);
        n.ChaveNFe = "KEY" + std::to_string(i);
    }
    TOrviTitulo& t2 = Novo("110", "NF-2", "124", "50,00");
    t2.CaracTitulo = tcDescontada;
    t2.Mensagem() = {"linha 1", "linha 2"};
    TOrviTitulo& t3 = Novo("110", "NF-3", "125", "1,00");
    t3.SetDataProtesto(t3.Vencimento());  // not later: no protest
    t3.OcorrenciaOriginal.Tipo = toRemessaBaixar;

    const std::string arquivo = Gerar240();
    ExpectRegistrosCnab(arquivo, 240);
    const auto l = Linhas(arquivo);
    // Two headers, 13 segments and two trailers. The first title has a fifth segment, Y, because
    // it has NF-e.
    ASSERT_EQ(l.size(), 17u);
    const std::string letras = "PQRSYPQRSPQRS";
    for (std::size_t i = 0; i < letras.size(); ++i) {
        ExpectRegistro(l[i + 2], 240, 8, '3', letras[i]);
        // The counter runs on from one title to the next within the batch, so the second title
        // starts at 6.
        EXPECT_EQ(Campo(l[i + 2], 9, 5), std::string(i + 1 < 10 ? "0000" : "000") + std::to_string(i + 1)) << i;
    }
    // Interest and discount follow each other as code, date and value: 0,50 is written as 50 and
    // 5,00 as 500, in 15 columns each.
    EXPECT_EQ(Campo(l[2], 118, 48), "1" "11032027" "000000000000050" "1" "01032027" "000000000000500");
    // Protest code 1 with 10 days, then write-off code 1 with 030 days.
    EXPECT_EQ(Campo(l[2], 221, 7), "1" "10" "1" "030");
    EXPECT_EQ(Campo(l[3], 154, 16), "2" "012345678000195");
    // The long text is cut at 70 and the rest is dropped, not carried into the second line.
    // Message text may be shortened this way, while codes and days that do not fit are refused.
    EXPECT_EQ(Campo(l[5], 21, 140), std::string(70, 'A') + std::string(70, ' '));
    // Three NF-e: segment Y carries the first two.
    EXPECT_EQ(Campo(l[6], 18, 40), "52" "1              " "000000000001000" "01112026");
    // The key follows the number, value and date at 20 + 15 + 15 + 8 = 58 and is filled with
    // blanks to 44 columns.
    EXPECT_EQ(Campo(l[6], 58, 44), "KEY1" + std::string(40, ' '));
    // Slots are 82 columns wide here, two more than in CNAB 400, because the value has 15 digits
    // instead of 13.
    EXPECT_EQ(Campo(l[6], 102, 15), "2              ");
    EXPECT_EQ(Campo(l[7], 58, 1), "4") << "discounted";
    EXPECT_EQ(Campo(l[10], 21, 140), BlankRight("linha 1", 70) + BlankRight("linha 2", 70));
    // The third title starts at index 11, after two headers and the five and four segments of the
    // others.
    EXPECT_EQ(Campo(l[11], 16, 2), "02");
    // A protest date equal to the due date counts as none, so code 3 is written as for a title
    // without a date.
    EXPECT_EQ(Campo(l[11], 221, 3), "300");
    // The record count is 17 less the file header and trailer. The two simple titles add up to
    // 100,00 + 1,00 = 101,00, and the discounted one goes into the fourth pair with 50,00. The
    // write-off is counted like the others.
    EXPECT_EQ(Campo(l[15], 18, 98), "000015" "000002" "00000000000010100" "000000" "00000000000000000" "000000"
                                     "00000000000000000" "000001" "00000000000005000");
    EXPECT_EQ(Campo(l[16], 24, 6), "000017");
    ExpectGolden(arquivo, "abcbrasil_remessa240_titulos.rem");

    // A single NF-e fills the second slot with blanks and zeros.
    while (t1.ListaDadosNFe().Count() > 1) t1.ListaDadosNFe().Delete(1);
    // With one NF-e left segment Y still exists and stays at index 6. The number's 15 columns are
    // blank and the other 15 + 8 + 44 = 67 are zeros.
    EXPECT_EQ(Campo(Linhas(Gerar240())[6], 102, 82), std::string(15, ' ') + std::string(67, '0'));
}

TEST_F(ABCBrasil, Remessa240RefusesBadInstructions) {
    struct Caso {
        const char* instrucao1;
        const char* instrucao2;
        const char* mensagem;
    };
    const Caso casos[] = {
        {"5", "", "Código de protesto informado incorretamente!"},
        {"", "4", "Código de Baixa/Devolução informado incorretamente!"},
    };
    // The first case fails on the protest code. The second leaves it empty, which gets past that
    // check and reaches the write-off code.
    for (const Caso& c : casos) {
        b.ListadeBoletos().Clear();
        TOrviTitulo& t = Novo("110", "NF-1", "123", "1,00");
        // The date gives the title a protest, so its protest code matters.
        t.SetDataProtesto(EncodeDate(2027, 3, 20));
        t.Instrucao1() = c.instrucao1;
        t.Instrucao2() = c.instrucao2;
        try {
            Gerar240();
            ADD_FAILURE() << c.mensagem << " was not raised";
        } catch (const platform::sys::Exception& e) {
            EXPECT_STREQ(e.what(), c.mensagem);
        }
    }
    // Protest code 9 is allowed; a characteristic with no code is refused.
    b.ListadeBoletos()[0].Instrucao1() = "9";
    // The loop left its last title in the list. Just its codes change, so the accepted file
    // differs from the refused ones in the codes alone.
    b.ListadeBoletos()[0].Instrucao2() = "3";
    EXPECT_EQ(Campo(Linhas(Gerar240())[2], 221, 4), "9" "10" "3");
    b.ListadeBoletos()[0].CaracTitulo = tcVendor;
    EXPECT_THROW(Gerar240(), EOrviBoleto);
}

TEST_F(ABCBrasil, Remessa240MovementCodes) {
    const std::pair<TOrviTipoOcorrencia, const char*> movimentos[] = {
        {toRemessaRegistrar, "01"},
        {toRemessaBaixar, "02"},
        {toRemessaConcederAbatimento, "04"},
        {toRemessaCancelarAbatimento, "05"},
        {toRemessaAlterarVencimento, "06"},
        {toRemessaConcederDesconto, "07"},
        {toRemessaCancelarDesconto, "08"},
        {toRemessaProtestar, "09"},
        {toRemessaSustarProtestoBaixarTitulo, "10"},
        {toRemessaSustarProtestoManterCarteira, "11"},
        {toRemessaRecusaAlegacaoSacado, "30"},
        {toRemessaAlterarValorTitulo, "01"}};
    // The codes are not those of CNAB 400: 10 here stops a protest and writes the title off, while
    // there it means do not protest. A change of value is 47 there and falls back to 01 here.
    for (const auto& [tipo, codigo] : movimentos) EXPECT_EQ(TOrviBancoABCBrasil::CodigoMovimento240(tipo), codigo);
}

TEST_F(ABCBrasil, OccurrenceTablesByLayout) {
    TOrviBancoClass& l = Layout();
    // The same bank code means different things in the two formats, so the tables follow
    // LayoutRemessa at the time of the call. Code 25 is a write-off by protest here and the
    // receipt of a protest instruction in CNAB 400.
    b.LayoutRemessa = c240;
    EXPECT_EQ(l.CodOcorrenciaToTipo(25), toRetornoBaixaPorProtesto);
    EXPECT_EQ(l.CodOcorrenciaToTipo(37), toRetornoTituloDDARecusadoCIP);
    EXPECT_EQ(l.CodOcorrenciaToTipo(53), toRetornoTituloDDARecusadoCIP);
    EXPECT_EQ(l.TipoOcorrenciaToCod(toRetornoRecebimentoInstrucaoProtestar), "19");
    EXPECT_EQ(l.TipoOcorrenciaToCod(toRetornoRetiradoDeCartorio), "24") << "code 22 comes back as 24";
    // Codes 37 and 53 are both read as this type, but just one can be returned, so converting a
    // code to a type and back may change it.
    EXPECT_EQ(l.TipoOcorrenciaToCod(toRetornoTituloDDARecusadoCIP), "53");
    b.LayoutRemessa = c400;
    EXPECT_EQ(l.CodOcorrenciaToTipo(25), toRetornoRecebimentoInstrucaoProtestar);
    EXPECT_EQ(l.TipoOcorrenciaToCod(toRetornoRecebimentoInstrucaoProtestar), "25");
    // In CNAB 400 code 37 is not in the table, so it is read as another occurrence, while 53 keeps
    // its meaning.
    EXPECT_EQ(l.CodOcorrenciaToTipo(37), toRetornoOutrasOcorrencias);
    EXPECT_EQ(l.CodOcorrenciaToTipo(53), toRetornoTituloDDARecusadoCIP);
    EXPECT_EQ(l.TipoOcorrenciaToCod(toRetornoRetiradoDeCartorio), "");
    for (int codigo : {18, 31, 99}) EXPECT_EQ(l.CodOcorrenciaToTipo(codigo), toRetornoOutrasOcorrencias) << codigo;
    // A type without a code has none, and its texts are empty: nothing aborts.
    for (TOrviTipoOcorrencia tipo : {toRetornoOutrasOcorrencias, toRetornoBaixadoInstAgencia, toRetornoProtestado}) {
        EXPECT_EQ(l.TipoOcorrenciaToCod(tipo), "");
        EXPECT_EQ(l.TipoOcorrenciaToDescricao(tipo), "");
        EXPECT_EQ(l.CodMotivoRejeicaoToDescricao(tipo, std::string("01")), "01 - Outros Motivos");
    }
    EXPECT_EQ(l.TipoOcorrenciaToDescricao(toRemessaAlterarSeuNumero),
              "96-Confirma Recebimento de Instrução de Alteração do ‘Seu Número’");
    // An unknown code gives an empty text, not an error.
    EXPECT_EQ(l.CodOcorrenciaToDescricao(41), "");
}

TEST_F(ABCBrasil, MotiveTables) {
    // The text depends on the occurrence type as well as the motive: 08 is an invalid number for a
    // refusal, a notary's office for a liquidation and a protest cost for a fee.
    TOrviBancoClass& l = Layout();
    b.LayoutRemessa = c400;
    struct Caso {
        TOrviTipoOcorrencia tipo;
        const char* motivo;
        const char* texto;
    };
    const Caso casos[] = {
        {toRetornoRegistroRecusado, "08", "NOSSO NÚMERO INVÁLIDO/DV INVÁLIDO"},
        {toRetornoRegistroRecusado, "41", "PEDIDO DE CANCEL/SUSTAÇÃO  P/ TÍTULO SEM INSTRUÇÃO"},
        {toRetornoRegistroRecusado, "AA", "SERVIÇO DE COBRANÇA INVÁLIDO"},
        {toRetornoRegistroRecusado, "G1", "ENDEREÇO DO SACADOR INCOMPLETO ( LEI 12.039)"},
        {toRetornoRegistroRecusado, "HD", "TÍTULO COM ACEITE"},
        {toRetornoRegistroRecusado, "11", "REJEIÇÃO (MOTIVO 11)"},
        {toRetornoRegistroRecusado, "BC", "REJEIÇÃO (MOTIVO BC)"},
        {toRetornoRegistroRecusado, "77", ""},
        {toRetornoRegistroRecusado, "ab", ""},
        {toRetornoAlteracaoDadosRejeitados, "01", "BANCO INVÁLIDO"},
        {toRetornoLiquidado, "08", "Em Cartório"},
        {toRetornoBaixaAutomatica, "15", "Título Excluído"},
        {toRetornoLiquidado, "16", ""},
        {toRetornoDebitoTarifas, "08", "Custas de Protesto"},
        {toRetornoDebitoTarifas, "99", "Tarifa Sobre Instruções de Protesto/Sustação – Mês anterior"},
        {toRetornoDebitoTarifas, "14", ""},
        {toRetornoTituloEmSer, "XY", "XY - Outros Motivos"},
    };
    // Three outcomes differ: a listed code without a specific text gives a generic one (11, BC),
    // an unlisted code gives an empty text (77, and "ab", since case matters), and a type without
    // a table gives the motive followed by "Outros Motivos".
    for (const Caso& c : casos)
        EXPECT_EQ(l.CodMotivoRejeicaoToDescricao(c.tipo, std::string(c.motivo)), c.texto) << c.motivo;
    // Guards the size of the table, so a row lost or added by accident is noticed even if no case
    // above uses it.
    EXPECT_EQ(TOrviBancoABCBrasil::QuantidadeRejeicoes(), 157u);
}

// Builds a header, three details and a trailer, with columns counted from 1. The details are a
// refusal (03), a liquidation (06) and code 10. The parameters vary the bank in the header and the
// payee code in the details, the two things a reader may refuse.
std::vector<std::string> Retorno400(const char* banco, const char* codigo = "12340000000987654") {
    return {
        Linha(400).at(1, "02RETORNO01COBRANCA").at(47, "PADARIA ESTRELA LTDA").at(77, banco).at(95, "181226")
            .at(395, "000001"),
        Linha(400).at(1, "102").at(4, "11222333000181").at(18, codigo).at(38, "NF-1").at(63, "0000000123")
            .at(83, "110").at(108, "4").at(109, "03").at(111, "161226").at(117, "NF-1").at(147, "100327")
            .at(153, "0000000015000").at(174, "01").at(254, "0000000000000").at(378, "080010").at(395, "000002"),
        Linha(400).at(1, "102").at(18, codigo).at(63, "0000000124").at(108, "1").at(109, "06").at(111, "120327").at(147, "000000")
            .at(174, "31").at(254, "0000000250075").at(267, "0000000000150").at(378, "080010").at(386, "120327")
            .at(395, "000003"),
        Linha(400).at(1, "102").at(18, codigo).at(63, "0000000125").at(108, "1").at(109, "10").at(378, "AA")
            .at(395, "000004"),
        Linha(400).at(1, "9").at(395, "000005"),
    };
}

TEST_F(ABCBrasil, Retorno400) {
    // The details carry this longer code, not the 987654 from SetUp, so it must be set or the file
    // would be refused.
    b.Cedente().CodigoCedente = "12340000000987654";
    Ler(c400, Retorno400("246"));
    ASSERT_EQ(b.ListadeBoletos().Count(), 3);
    const TOrviTitulo& t = b.ListadeBoletos()[0];
    EXPECT_EQ(t.NossoNumero(), "0000000123");
    EXPECT_EQ(t.Carteira(), "110");
    // Column 108 holds 4 in this detail, the code of a discounted title.
    EXPECT_EQ(t.CaracTitulo, tcDescontada);
    EXPECT_EQ(t.OcorrenciaOriginal.Tipo, toRetornoRegistroRecusado);
    EXPECT_EQ(t.Vencimento(), EncodeDate(2027, 3, 10));
    EXPECT_EQ(t.ValorDocumento(), Money("150,00"));
    EXPECT_EQ(t.EspecieDoc, "DM");
    // The motive columns hold 080010, read two at a time as 08, 00 and 10.
    ASSERT_EQ(t.MotivoRejeicaoComando.size(), 2u) << "08 and 10; 00 is no motive";
    EXPECT_EQ(*t.MotivoRejeicaoComando.begin(), "08");
    EXPECT_EQ(*t.DescricaoMotivoRejeicaoComando.begin(), "NOSSO NÚMERO INVÁLIDO/DV INVÁLIDO");
    const TOrviTitulo& u = b.ListadeBoletos()[1];
    EXPECT_EQ(u.OcorrenciaOriginal.Tipo, toRetornoLiquidado);
    // This line has the same 080010 as the first one, so the occurrence type decides whether the
    // columns are read as motives.
    EXPECT_EQ(u.MotivoRejeicaoComando.size(), 0u) << "a liquidation carries no rejection motives";
    // A due date of six zeros is read as no date, not as an error.
    EXPECT_EQ(u.Vencimento(), 0);
    // Species 31 is turned back into its letters, as 01 becomes DM for the first title.
    EXPECT_EQ(u.EspecieDoc, "CC");
    EXPECT_EQ(u.ValorRecebido, Money("2500,75"));
    EXPECT_DOUBLE_EQ(u.ValorMoraJuros, 1.5);
    EXPECT_EQ(u.DataCredito, EncodeDate(2027, 3, 12));
    // Code 10 has no code of its own back: it is read with its code and text.
    const TOrviTitulo& v = b.ListadeBoletos()[2];
    EXPECT_EQ(v.OcorrenciaOriginal.Tipo, toRetornoBaixadoInstAgencia);
    // The bank's code is kept next to the type, because this type cannot be converted back to a
    // code.
    EXPECT_EQ(v.OcorrenciaOriginal.CodigoBanco(), "10");
    EXPECT_EQ(b.DataArquivo, EncodeDate(2026, 12, 18));
    EXPECT_EQ(b.Cedente().Nome, "Padaria Estrela Ltda") << "the payee is not taken without LeCedenteRetorno";
}

TEST_F(ABCBrasil, Retorno400Refusals) {
    b.Cedente().CodigoCedente = "12340000000987654";
    b.NomeArqRetorno = "r.ret";
    struct Caso {
        std::vector<std::string> linhas;
        const char* mensagem;
    };
    auto letra = Retorno400("246");
    // Index 107 is column 108 of the third line, where a digit is expected.
    letra[2].replace(107, 1, "X");
    const Caso casos[] = {
        {Retorno400("246", "999"),
         "O Código de cedente do arquivo 999                  não é o mesmo do componente 12340000000987654."},
    };
    // A detail that cannot be read is left out and named; the other titles are read.
    Ler(c400, letra);
    EXPECT_EQ(NaoLidas(b), Nomes{"3: Linha 3 do retorno: característica do título (coluna 108) \"X\" não é numérico"});
    EXPECT_EQ(b.ListadeBoletos().Count(), 2);
    for (const Caso& c : casos) {
        // A good file is read first, so there are three titles to lose. The refusal has to happen
        // before the list is replaced.
        Ler(c400, Retorno400("246"));
        ASSERT_EQ(b.ListadeBoletos().Count(), 3);
        try {
            Ler(c400, c.linhas);
            ADD_FAILURE() << c.mensagem;
        } catch (const platform::sys::Exception& e) {
            EXPECT_STREQ(e.what(), c.mensagem);
        }
        EXPECT_EQ(b.ListadeBoletos().Count(), 3) << "a refused file leaves the titles";
    }
    // The component refuses another bank's file first; the layout on its own too.
    const auto outro = Retorno400("237");
    try {
        // Calling the layout directly passes over the component's check, so the layout's own check
        // of the bank is what answers.
        Layout().LerRetorno400(TLinhasRetorno(outro.begin(), outro.end()));
        ADD_FAILURE() << "a Bradesco file was read";
    } catch (const platform::sys::Exception& e) {
        EXPECT_STREQ(e.what(), "r.retnão é um arquivo de retorno do ABC Brasil");
    }
    EXPECT_EQ(b.ListadeBoletos().Count(), 3);
    // The line reported for the first file must not be carried over to later readings.
    EXPECT_TRUE(b.LinhasNaoLidas().empty());
    // With LeCedenteRetorno the payee comes from the file and the code matches.
    b.LeCedenteRetorno = true;
    Ler(c400, Retorno400("246", "55554444"));
    // The same kind of mismatch was refused above. With the flag set, the file's code replaces the
    // payee's instead.
    EXPECT_EQ(b.Cedente().CodigoCedente, "55554444");
    EXPECT_EQ(b.Cedente().Nome, "PADARIA ESTRELA LTDA");
}

// Builds a return with both headers, four T segments, one U and two trailers. The U belongs to the
// T just before it, and the first T is followed by another T, which shows whether amounts stay
// with their own title. The parameter is the payee's CNPJ in the file header.
std::vector<std::string> Retorno240(const char* cnpj) {
    // Fills the columns common to the segments and returns the line by value, so each caller can
    // add its own fields to it.
    auto segmento = [](int n, char letra) {
        Linha l(240);
        l.at(1, "24600013").at(9, std::string(n < 10 ? "0000" : "000") + std::to_string(n)).at(14, std::string(1, letra));
        return l;
    };
    return {
        Linha(240).at(1, "24600000").at(18, "2").at(19, cnpj).at(33, "0012345").at(73, "PADARIA ESTRELA LTDA")
            .at(143, "2").at(144, "18122026").at(158, "000009"),
        Linha(240).at(1, "24600011T01"),
        segmento(1, 'T').at(16, "03").at(47, "0000000123").at(58, "1").at(59, "NF-1").at(74, "10032027")
            .at(82, "000000000015000").at(133, "1").at(134, "000052998224725").at(149, "MARIA DA CONCEICAO")
            .at(214, "  00AA"),
        segmento(2, 'T').at(16, "06").at(47, "0000000124").at(58, "1").at(59, "NF-2").at(74, "10032027")
            .at(82, "000000000005000"),
        segmento(3, 'U').at(16, "06").at(18, "000000000000150").at(78, "000000000005150").at(93, "000000000005100")
            .at(138, "12032027").at(146, "13032027"),
        segmento(4, 'T').at(16, "37").at(47, "0000000125").at(74, "00000000").at(214, "DDA12345"),
        segmento(5, 'T').at(16, "10").at(47, "0000000126").at(214, "01"),
        Linha(240).at(1, "24600015"),
        Linha(240).at(1, "24699999"),
    };
}

TEST_F(ABCBrasil, Retorno240) {
    Ler(c240, Retorno240("11222333000181"));
    // One title for each T segment; the U completes a title and does not create one.
    ASSERT_EQ(b.ListadeBoletos().Count(), 4);
    const TOrviTitulo& t = b.ListadeBoletos()[0];
    EXPECT_EQ(t.NossoNumero(), "0000000123");
    EXPECT_EQ(t.OcorrenciaOriginal.Tipo, toRetornoRegistroRecusado);
    // The columns hold two blanks, 00 and AA.
    ASSERT_EQ(t.MotivoRejeicaoComando.size(), 1u) << "blank and 00 are no motives";
    EXPECT_EQ(*t.MotivoRejeicaoComando.begin(), "AA");
    EXPECT_EQ(*t.DescricaoMotivoRejeicaoComando.begin(), "SERVIÇO DE COBRANÇA INVÁLIDO");
    EXPECT_EQ(t.Sacado().NomeSacado, "MARIA DA CONCEICAO");
    EXPECT_EQ(t.Sacado().Pessoa, pFisica);
    EXPECT_EQ(t.ValorPago, Currency()) << "the U after the next T is not this title's";
    const TOrviTitulo& u = b.ListadeBoletos()[1];
    EXPECT_EQ(u.ValorPago, Money("51,50"));
    // Both amounts match the 51,50 in column 78; the 51,00 in column 93 is not what ends up here.
    EXPECT_EQ(u.ValorRecebido, Money("51,50"));
    EXPECT_DOUBLE_EQ(u.ValorMoraJuros, 1.5);
    // The U gives two dates, the occurrence first and the credit a day later.
    EXPECT_EQ(u.DataOcorrencia, EncodeDate(2027, 3, 12));
    EXPECT_EQ(u.DataCredito, EncodeDate(2027, 3, 13));
    // DDA refused by the CIP: the eight columns as one motive.
    const TOrviTitulo& v = b.ListadeBoletos()[2];
    EXPECT_EQ(v.OcorrenciaOriginal.Tipo, toRetornoTituloDDARecusadoCIP);
    // Other occurrences split these columns into pairs, which would break this code into four
    // motives.
    ASSERT_EQ(v.MotivoRejeicaoComando.size(), 1u);
    EXPECT_EQ(*v.MotivoRejeicaoComando.begin(), "DDA12345");
    // A motive on code 10 is read, not refused.
    const TOrviTitulo& w = b.ListadeBoletos()[3];
    ASSERT_EQ(w.DescricaoMotivoRejeicaoComando.size(), 1u);
    EXPECT_EQ(*w.DescricaoMotivoRejeicaoComando.begin(), "01 - Outros Motivos");
    EXPECT_EQ(b.NumeroArquivo, 9);
    EXPECT_EQ(b.DataArquivo, EncodeDate(2026, 12, 18));
    EXPECT_EQ(b.Cedente().CodigoCedente, "987654") << "the payee is not taken without LeCedenteRetorno";
}

TEST_F(ABCBrasil, Retorno240Refusals) {
    b.NomeArqRetorno = "r.ret";
    auto banco = Retorno240("11222333000181");
    // Changes the bank in the file header alone.
    banco[0].replace(0, 3, "237");
    auto ocorrencia = Retorno240("11222333000181");
    // Index 3 is the fourth line, the second T, and indexes 15 and 16 are columns 16 and 17.
    ocorrencia[3].replace(15, 2, "0X");
    // A detail that cannot be read is left out and named; the other titles are read.
    Ler(c240, ocorrencia);
    EXPECT_EQ(NaoLidas(b), Nomes{"4: Linha 4 do retorno: código de ocorrência (colunas 16-17) \"0X\" não é numérico"});
    // Three of the four T segments remain; the U after the rejected line adds no title.
    EXPECT_EQ(b.ListadeBoletos().Count(), 3);
    const std::pair<std::vector<std::string>, const char*> casos[] = {
        {Retorno240("12345678000195"), "CNPJ\\CPF do arquivo inválido"},
    };
    for (const auto& [linhas, mensagem] : casos) {
        // Reads a good file before each bad one, so that a list emptied too early would show as a
        // count other than 4.
        Ler(c240, Retorno240("11222333000181"));
        try {
            Ler(c240, linhas);
            ADD_FAILURE() << mensagem;
        } catch (const platform::sys::Exception& e) {
            EXPECT_STREQ(e.what(), mensagem);
        }
        EXPECT_EQ(b.ListadeBoletos().Count(), 4) << "a refused file leaves the titles";
    }
    try {
        // The layout is called directly so that its own bank check runs; through the component
        // another check would come first.
        Layout().LerRetorno240(TLinhasRetorno(banco.begin(), banco.end()));
        ADD_FAILURE() << "a Bradesco file was read";
    } catch (const platform::sys::Exception& e) {
        EXPECT_STREQ(e.what(), "r.ret não é um arquivo de retorno do banco\nBanco ABC Brasil");
    }
    b.LeCedenteRetorno = true;
    Ler(c240, Retorno240("12345678000195"));
    // The CNPJ refused in the loop is accepted now and replaces the payee's, stored with its
    // punctuation although the file has bare digits.
    EXPECT_EQ(b.Cedente().CNPJCPF(), "12.345.678/0001-95");
    // The name keeps the blanks of its 30 columns, while the CNAB 400 reader gives it without
    // them.
    EXPECT_EQ(b.Cedente().Nome, "PADARIA ESTRELA LTDA          ");
    // Only a header and a trailer: no titles.
    Ler(c240, {Retorno240("12345678000195").front(), Linha(240).at(1, "24699999")});
    // A valid file without details still replaces the list, so the titles of the previous reading
    // are gone. A refused file, by contrast, leaves them.
    EXPECT_EQ(b.ListadeBoletos().Count(), 0);
}

}  // namespace
}  // namespace boleto
