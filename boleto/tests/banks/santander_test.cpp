// Santander: nosso número digit by layout, free field and printed fields,
// species and protest codes, the CNAB 240 segments on one running counter and
// the CNAB 400 lines with the PIX key kept as given.
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "boleto/banks/santander/bancosantander.h"
#include "harness.h"

namespace boleto {
namespace {

using namespace banks_testing;

// Exercises the Santander bank class in both directions through one TOrviBoleto, which GoogleTest
// builds afresh with the fixture for each test. Outgoing, titles added with Novo become file text
// in Gerar, and the tests cut that text into lines and 1-based columns. Incoming, hand-built
// return lines go through the readers and the tests look at the titles left in ListadeBoletos. The
// shared state to watch is b.LayoutRemessa: it selects the code tables and field rules, so it has
// to be set before a layout-dependent call, and it stays set until changed.
class Santander : public ::testing::Test {
protected:
    void SetUp() override {
        b.Banco().SetTipoCobranca(cobSantander);
        Conta c;
        c.codigoCedente = "1234567";
        Beneficiario(b, c);
        // This and the modality are set after Beneficiario, so nothing that helper writes can
        // replace them. The 15 digits here reappear padded to 20 in the CNAB 400 header, as
        // 00000123400001234567.
        b.Cedente().CodigoTransmissao = "123400001234567";
        b.Cedente().Modalidade = "101";
    }
    // The cast to a reference throws std::bad_cast if the selected bank has another class, so a
    // wrong SetTipoCobranca fails the test at once instead of testing the wrong rules.
    TOrviBancoSantander& Layout() { return dynamic_cast<TOrviBancoSantander&>(b.Banco().BancoClass()); }
    // Titles made here fall due on 10 March 2027. Expected values further down are counted from
    // that day: the fine on 11 March, protest on the 20th as 10 days, 1 July as 113 days. Moving
    // the date breaks them together.
    TOrviTitulo& Novo(const char* documento, const char* nosso, const char* valor) {
        return Titulo(b, "101", documento, nosso, valor, EncodeDate(2027, 3, 10));
    }
    // Leaves the chosen layout set on b, so direct calls made after it, such as
    // DefineCodigoCarteira at the end of Remessa400, still run under that layout.
    std::string Gerar(TOrviLayoutRemessa layout) {
        b.LayoutRemessa = layout;
        std::ostringstream out;
        b.GerarRemessaStream(5, out);
        return out.str();
    }
    // Sets the key on the payee, not on a title. From then on titles without QR data of their own
    // get a PIX record too. An e-mail key is written with type digit 4 before it.
    void ChavePix() {
        b.Cedente().PIX.TipoChavePIX = tchEmail;
        b.Cedente().PIX.Chave = "Cobranca@Padaria.com.br";
    }
    // Members are constructed in the order of declaration and destroyed in reverse, so relogio
    // exists before b and outlives it. Keep it first.
    RelogioFixo relogio;
    TOrviBoleto b;
};

// CNAB 400 has 7 places for the number: a longer one is refused naming the field, never cut to
// another title's number; its digit is the one printed and written in CNAB 240.
TEST_F(Santander, ANumberLongerThanCnab400IsRefusedNotCut) {
    TOrviTitulo& t = Novo("NF-9", "12345678", "100,00");
    b.LayoutRemessa = c240;
    // The digit is taken under CNAB 240 first, then compared under CNAB 400. Both calls accept the
    // 8 digits: the width is enforced when the file is generated, not when the digit is computed.
    const std::string digito240 = b.Banco().BancoClass().CalcularDigitoVerificador(t);
    b.LayoutRemessa = c400;
    EXPECT_EQ(b.Banco().BancoClass().CalcularDigitoVerificador(t), digito240);
    try {
        Gerar(c400);
        // Without this line the test would pass silently if Gerar threw nothing, since the message
        // is compared only inside the handler.
        ADD_FAILURE() << "an 8-digit number in 7 places";
    } catch (const EOrviBoleto& e) {
        EXPECT_STREQ(e.what(), "Título NF-9, nosso número: o valor \"12345678\" não cabe em 7 posições");
    }
}

// The digits follow modulo 11 with weights 2 to 9 from the right, starting over at 2. For 1234567:
// 14+18+20+20+18+14+8 = 112, remainder 2, and 11 - 2 gives 9. Remainder 1 would give 10, which
// does not fit one digit, so 0 is expected.
TEST_F(Santander, CheckDigitByLayout) {
    struct Caso {
        TOrviLayoutRemessa layout;
        const char* nosso;
        const char* digito;
    };
    const Caso casos[] = {
        {c240, "123456789012", "3"},  // sum 272, remainder 8
        {c400, "1234567", "9"},       // sum 112, remainder 2
        {c400, "6", "0"},             // sum 12, remainder 1
        // One composition for both layouts: the whole number counts in CNAB 400 too.
        {c400, "99991234567", "1"},   // sum 274, remainder 10
        {c400, "123456789012", "3"},  // as in CNAB 240
    };
    for (const Caso& c : casos) {
        // Set before the digit is asked for, since the case is meant to run under its own layout.
        // The titles pile up in the list, and the checks after the loop pick them by index: 0 is
        // 123456789012 and 1 is 1234567.
        b.LayoutRemessa = c.layout;
        TOrviTitulo& t = Novo("NF-1", c.nosso, "100,00");
        EXPECT_EQ(b.Banco().BancoClass().CalcularDigitoVerificador(t), c.digito) << c.nosso;
    }
    b.LayoutRemessa = c240;
    const TOrviTitulo& t = b.ListadeBoletos()[0];
    EXPECT_EQ(b.Banco().MontarCampoNossoNumero(t), "123456789012 3");
    EXPECT_EQ(b.Banco().MontarCampoCodigoCedente(t), "1234-5/1234567");
    const std::string barras = CodigoDeBarras(b, t, "Santander 240 123456789012");
    EXPECT_EQ(barras.substr(0, 4), "0339");
    // The free field fills the last 25 places of the 44: a 9, the 7-digit payee code, the number
    // with its check digit in 13 places, a 0, and the modality.
    EXPECT_EQ(barras.substr(19), "9" "1234567" "1234567890123" "0" "101");
    // Under V1 the number is printed without its check digit, and the 13 places of the bar code
    // hold the bare 12 digits behind a zero. Those places start at index 27: 19 digits ahead of
    // the free field, then the 9 and the 7-digit payee code.
    b.Configuracoes().WebService.VersaoDF = "V1";
    EXPECT_EQ(b.Banco().MontarCampoNossoNumero(t), "123456789012");
    EXPECT_EQ(CodigoDeBarras(b, t, "Santander V1").substr(27, 13), "0123456789012");
    // Leaves V1 again, so that the CNAB 400 bar code below is not built under its rule.
    b.Configuracoes().WebService.VersaoDF = "1.2";
    b.LayoutRemessa = c400;
    CodigoDeBarras(b, b.ListadeBoletos()[1], "Santander 400 1234567");
    // Done after the other bar codes because it spoils the payee for them: the free field has 7
    // places for this code, and 8 digits are refused instead of shortened.
    b.Cedente().CodigoCedente = "12345678";
    EXPECT_THROW(b.Banco().MontarCodigoBarras(t), EOrviBoleto) << "a payee code of 8 has no place";

    // The carteira as printed; the title keeps its own.
    const std::pair<const char*, const char*> carteiras[] = {{"5", "101"}, {"4", "102"}, {"6", "201"}, {"101", "101"}};
    for (const auto& [dada, impressa] : carteiras) {
        TOrviTitulo& c = Novo("NF-9", "9", "1,00");
        c.SetCarteira(dada);
        const std::string antes = c.Carteira();
        EXPECT_EQ(b.Banco().MontarCampoCarteira(c), impressa) << dada;
        // Formatting the number needs the carteira too, so this call is also checked for leaving
        // the title's own value alone.
        b.Banco().MontarCampoNossoNumero(c);
        EXPECT_EQ(c.Carteira(), antes);
    }
}

// The bar code ends in the carteira's modality (101, 102, 201): the payee's
// when set, else the printed carteira's; with neither it is refused, never 000.
TEST_F(Santander, TheBarCodeModalityNeverEndsInZeros) {
    struct Caso {
        const char* modalidade;
        const char* carteira;
        // The first of the four digits is the fixed 0 before the modality, so 0101 stands for
        // modality 101. The row 102 with carteira 5 shows the order of choice: the payee's 102
        // wins over the 101 that carteira 5 would give.
        const char* fim;  // the last four digits of the bar code; nullptr: refused
    } const casos[] = {
        {"101", "101", "0101"}, {"", "101", "0101"}, {"", "5", "0101"}, {"", "4", "0102"},
        {"", "6", "0201"},     {"102", "5", "0102"}, {"", "", nullptr}, {"", "X", nullptr},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.modalidade) + "/" + c.carteira);
        // Emptied for each row, so the list holds just the title under test. The payee's modality
        // is also rewritten per row, because the fixture's 101 would hide the fallback to the
        // carteira.
        b.ListadeBoletos().Clear();
        b.Cedente().Modalidade = c.modalidade;
        TOrviTitulo& t = Titulo(b, c.carteira, "NF-1", "1234567", "100,00", EncodeDate(2027, 3, 10));
        if (!c.fim) {
            try {
                b.Banco().BancoClass().DefineCampoLivreCodigoBarras(t);
                ADD_FAILURE() << "a bar code without a modality";
            } catch (const EOrviBoleto& e) {
                EXPECT_STREQ(e.what(),
                             "Título NF-1, campo livre: informe a modalidade do cedente (101, 102 ou 201) ou a carteira do título");
            }
            continue;
        }
        const std::string livre = b.Banco().BancoClass().DefineCampoLivreCodigoBarras(t);
        // ASSERT and not EXPECT: substr(21) throws on a string shorter than 21, so a wrong length
        // has to stop the test before the next line.
        ASSERT_EQ(livre.size(), 25u);
        EXPECT_EQ(livre.substr(21), c.fim);
    }
}

TEST_F(Santander, SpeciesAndProtestCodes) {
    TOrviTitulo& t = Novo("NF-1", "1", "100,00");
    TOrviBancoSantander& l = Layout();
    b.LayoutRemessa = c240;
    t.EspecieDoc = "dm";
    // Two handlers are used because the exact type matters here. The EOrviBoleto handler stands
    // first, so that type fails the test and cannot be taken for the generic exception.
    try {
        l.DefineEspecieDoc(t);
        ADD_FAILURE() << "\"dm\" was accepted in CNAB 240";
    } catch (const EOrviBoleto&) {
        ADD_FAILURE() << "the generic exception is expected";
    } catch (const platform::sys::Exception& e) {
        EXPECT_STREQ(e.what(), "Espécie de documento informada incorretamente!");
    }
    // In CNAB 240 a known abbreviation is translated, BCC to 31, and a numeric code passes through
    // unchanged. CNAB 400 is more lenient below: the lower-case dm that was refused above comes
    // back as it is.
    t.EspecieDoc = "BCC";
    EXPECT_EQ(l.DefineEspecieDoc(t), "31");
    t.EspecieDoc = "97";
    EXPECT_EQ(l.DefineEspecieDoc(t), "97");
    b.LayoutRemessa = c400;
    t.EspecieDoc = "dm";
    EXPECT_EQ(l.DefineEspecieDoc(t), "dm");
    t.EspecieDoc = "BDP";
    EXPECT_EQ(l.DefineEspecieDoc(t), "08");

    // CNAB 240: instruction, days and write-off code, on copies.
    b.LayoutRemessa = c240;
    t.SetDataProtesto(EncodeDate(2027, 3, 15));
    t.SetDiasDeProtesto(5);
    t.SetTipoDiasProtesto(diUteis);
    t.Instrucao1() = "7";
    // Reads as 2, 05, 2: the protest code for business days, five days, then the write-off code.
    // The title's instruction 7 must survive the call, since the work is done on copies.
    EXPECT_EQ(l.DefineInstrucoesProtesto(t), "2052");
    EXPECT_EQ(t.Instrucao1(), "7");
    EXPECT_EQ(t.Instrucao2(), "");
    // With both instructions taken there is no free place left for the protest one, so the call
    // throws.
    t.Instrucao2() = "4";
    EXPECT_THROW(l.DefineInstrucoesProtesto(t), platform::sys::Exception);
    // CNAB 400: the day count, and "06" in the first free instruction.
    b.LayoutRemessa = c400;
    t.SetTipoDiasProtesto(diCorridos);
    // Both instructions are emptied first, otherwise the 06 would have no free place to go to. The
    // text 10 is the distance from the due date, 10 March, to the protest date, 20 March.
    t.Instrucao1() = "";
    t.Instrucao2() = "";
    t.SetDataProtesto(EncodeDate(2027, 3, 20));
    const TOrviBancoSantander::Instrucoes i = l.InstrucoesProtesto(t);
    EXPECT_EQ(i.texto, "10");
    EXPECT_EQ(i.instrucao1, "06");
    EXPECT_EQ(t.Instrucao1(), "");
    t.SetDataProtesto(EncodeDate(2027, 7, 1));
    EXPECT_THROW(l.DefineInstrucoesProtesto(t), EOrviBoleto) << "113 days have no place in 2 digits";

    // The same occurrence has a different code per layout: 01 while CNAB 400 is still set from
    // above, 10 once CNAB 240 is chosen.
    EXPECT_EQ(l.TipoOcorrenciaToCodRemessa(toRemessaConcederDesconto), "01");
    b.LayoutRemessa = c240;
    EXPECT_EQ(l.TipoOcorrenciaToCodRemessa(toRemessaConcederDesconto), "10");
    EXPECT_EQ(l.CodOcorrenciaToTipoRemessa(98), toRemessaNaoProtestar);
}

TEST_F(Santander, Remessa240CountsEveryRecordOnce) {
    Novo("NF-1", "101", "150,00");
    Novo("NF-2", "102", "2500,75");
    auto l = Linhas(Gerar(c240));
    // Ten lines: file header, batch header, P, Q and S for each of the two titles, batch trailer,
    // file trailer.
    ASSERT_EQ(l.size(), 10u);
    const char* letras = "PQSPQS";
    for (std::size_t i = 0; i < 6; ++i) {
        // Columns 9 to 13 hold the record's number in the batch and column 14 the segment letter.
        // The number runs on from 3S to 4P and does not restart at the second title.
        EXPECT_EQ(Campo(l[i + 2], 9, 6), "0000" + std::to_string(i + 1) + letras[i]) << i;
    }
    // The batch trailer counts its own header and trailer along with the six segments, giving 8.
    // The file trailer holds one batch and all 10 records.
    EXPECT_EQ(Campo(l[8], 18, 6), "000008");
    EXPECT_EQ(Campo(l[9], 18, 12), "000001000010");

    // A mixed pair: the first with a fine and a PIX key (P Q R Y S), the
    // second a write-off (P only), then an entry again.
    b.ListadeBoletos().Clear();
    ChavePix();
    TOrviTitulo& t1 = Novo("NF-1", "101", "150,00");
    t1.PercentualMulta = 2;
    t1.QrCode().emv = "00020126";
    t1.QrCode().txId = "TxIdSantander0001";
    t1.Mensagem() = {"Primeira linha", "Segunda linha", "Terceira linha"};
    Avalista(t1);
    TOrviTitulo& t2 = Novo("NF-2", "102", "2500,75");
    // A write-off needs no payer or message data, so this title adds a lone P to the sequence.
    t2.OcorrenciaOriginal.Tipo = toRemessaBaixar;
    // Has no fine, messages or QR data of its own, so its R segment is missing. Its Y segment is
    // there because the PIX key belongs to the payee.
    TOrviTitulo& t3 = Novo("NF-3", "103", "10,00");
    t3.DataBaixa = EncodeDate(2027, 2, 28);
    t3.SetDataProtesto(EncodeDate(2027, 3, 15));
    t3.SetDiasDeProtesto(5);
    const std::string arquivo = Gerar(c240);
    ExpectRegistrosCnab(arquivo, 240);
    l = Linhas(arquivo);
    ASSERT_EQ(l.size(), 14u);
    const char* mistas = "PQRYSPPQYS";
    for (std::size_t i = 0; i < 10; ++i) {
        // The prefix loses a zero at the tenth segment, so that the number keeps its five places:
        // 00009, then 00010.
        EXPECT_EQ(Campo(l[i + 2], 9, 6), (i + 1 < 10 ? "0000" : "000") + std::to_string(i + 1) + mistas[i]) << i;
    }
    EXPECT_EQ(Campo(l[12], 18, 6), "000012");
    EXPECT_EQ(Campo(l[13], 24, 6), "000014");
    EXPECT_EQ(Campo(l[4], 66, 24), "2" "11032027" "000000000000200") << "an unset fine date is the day after the due date";
    // The R segment has two message places of 40 characters. The third message moves to the S
    // segment, which is l[6].
    EXPECT_EQ(Campo(l[4], 100, 80), std::string("Primeira linha") + std::string(26, ' ') + "Segunda linha" +
                                       std::string(27, ' '));
    EXPECT_EQ(Campo(l[5], 81, 78), "4Cobranca@Padaria.com.br" + std::string(54, ' '));
    EXPECT_EQ(Campo(l[5], 159, 17), "TxIdSantander0001");
    EXPECT_EQ(Campo(l[6], 19, 14), "Terceira linha");
    // The guarantor in the Q segment: type 2, then the document number padded to 15 digits.
    EXPECT_EQ(Campo(l[3], 154, 16), "2012345678000195");
    EXPECT_EQ(Campo(l[7], 16, 2), "02");
    // Reads as 1, 05, 2, 010. The last three digits are the days between the write-off date, 28
    // February, and the due date, 10 March; the earlier date still gives a positive count.
    EXPECT_EQ(Campo(l[8], 221, 7), "1052010") << "protest in 5 days, write-off distance 10 days";
    EXPECT_EQ(Campo(l[2], 18, 27), "1234" "5" "000012345" "6" "000012345" "6" "  ");
    // Number 101 in 12 places followed by its digit: 1×2 + 0×3 + 1×4 = 6, and 11 - 6 = 5.
    EXPECT_EQ(Campo(l[2], 45, 13), "0000000001015");
    ExpectGolden(arquivo, "santander_remessa240.rem");
    // Generating twice from the same object must give identical text: a running counter that was
    // not reset would shift the numbers in the second file.
    EXPECT_EQ(Gerar(c240), arquivo) << "the next file counts from its header again";
    EXPECT_EQ(t3.Instrucao1(), "");
}

TEST_F(Santander, Remessa400) {
    TOrviTitulo& t1 = Novo("NF-1", "1234567", "100,00");
    t1.PercentualMulta = 2.5;
    t1.DataMulta = EncodeDate(2027, 3, 11);
    t1.SetDataProtesto(EncodeDate(2027, 3, 20));
    // The two empty messages produce no record, so the title is followed by two type 2 lines. With
    // the header, the second title, its own type 2 line and the trailer that makes 7.
    t1.Mensagem() = {"Não receber após o vencimento", "", "", "Quarta linha"};
    TOrviTitulo& t2 = Novo("NF-2", "6", "50,50");
    t2.SetCarteira("102");
    t2.EspecieDoc = "dm";
    auto l = Linhas(Gerar(c400));
    ASSERT_EQ(l.size(), 7u);
    EXPECT_EQ(Campo(l[6], 2, 6), "000007");
    ASSERT_EQ(l[2][0], '2');
    ASSERT_EQ(l[3][0], '2');
    // Message text loses its accents and goes to capitals in this layout, unlike the PIX key and
    // txId further down.
    EXPECT_EQ(Campo(l[2], 50, 29), "NAO RECEBER APOS O VENCIMENTO");
    EXPECT_EQ(Campo(l[3], 50, 12), "QUARTA LINHA");

    // Header, two titles with one message line each, trailer.
    t1.Mensagem().clear();
    const std::string arquivo = Gerar(c400);
    ExpectRegistrosCnab(arquivo, 400);
    l = Linhas(arquivo);
    ASSERT_EQ(l.size(), 6u);
    EXPECT_EQ(Campo(l[0], 27, 20), "00000123400001234567");
    EXPECT_EQ(Campo(l[0], 77, 18), "033SANTANDER      ");
    EXPECT_EQ(Campo(l[1], 63, 8), "12345679");
    // Flag 4, then the fine of 2.5 percent with two decimals as 0250. Its date opens the next
    // field checked, ahead of the carteira code 5 and the occurrence 01.
    EXPECT_EQ(Campo(l[1], 78, 5), "40250");
    EXPECT_EQ(Campo(l[1], 102, 9), "110327" "5" "01");
    EXPECT_EQ(Campo(l[1], 143, 5), "12345");
    // The protest instruction 06 takes the first place and the second stays 00. The matching day
    // count, 10, is written near the end of the line, in columns 392 and 393.
    EXPECT_EQ(Campo(l[1], 157, 4), "0600");
    EXPECT_EQ(Campo(l[1], 382, 13), " I56      10 ");
    EXPECT_EQ(Campo(l[3], 63, 8), "00000060");
    EXPECT_EQ(Campo(l[3], 108, 1), "4");
    // For the title in carteira 102 the five agency places are zeros, where the first title has
    // 12345. The species dm is written in capitals, while the title itself keeps its small
    // letters.
    EXPECT_EQ(Campo(l[3], 143, 7), "00000DM");
    EXPECT_EQ(Campo(l[2], 48, 2), "01");
    EXPECT_EQ(Campo(l[2], 100, 2), "02");
    EXPECT_EQ(Campo(l[2], 152, 2), "02");
    // Record type 9, six records, and the sum of the titles in cents: 100,00 + 50,50 = 150,50.
    EXPECT_EQ(Campo(l[5], 1, 20), "9000006" "0000000015050");
    EXPECT_EQ(Campo(l[5], 395, 6), "000006");
    ExpectGolden(arquivo, "santander_remessa400.rem");
    EXPECT_EQ(t1.Instrucao1(), "") << "the title keeps its instructions";
    EXPECT_EQ(t2.EspecieDoc, "dm");

    // With a PIX key: the type 8 line keeps the key's and txId's letters.
    ChavePix();
    t1.QrCode().emv = "00020126";
    t1.QrCode().txId = "TxIdSantander0001";
    const std::string comPix = Gerar(c400);
    ExpectGolden(comPix, "santander_remessa400_pix.rem");
    l = Linhas(comPix);
    // Two lines more than before: the key is the payee's, so the second title gets a type 8 line
    // as well, even without a txId. For the first title it comes right after the title line, ahead
    // of the message.
    ASSERT_EQ(l.size(), 8u);
    EXPECT_EQ(Campo(l[2], 1, 19), "803002" "0000000010000");
    EXPECT_EQ(Campo(l[2], 43, 24), "4Cobranca@Padaria.com.br");
    EXPECT_EQ(Campo(l[2], 121, 17), "TxIdSantander0001");
    EXPECT_EQ(Campo(l[7], 2, 6), "000008");
    // When the bank issues the slip the first title's carteira code changes from 5 to 1, while the
    // second title stays at 4.
    b.Cedente().ResponEmissao = tbBancoEmite;
    EXPECT_EQ(Layout().DefineCodigoCarteira(t1), "1");
    EXPECT_EQ(Layout().DefineCodigoCarteira(t2), "4");
}


// Four titles in CNAB 240. The first has T, U and Y-03 segments and the other three a T alone, so
// the reader has to open a title at each T and add the following U and Y to it. The reasons sit
// from column 209 in pairs: 0807660000 means 08, 07 and 66, and the 00 pairs are filler.
std::vector<std::string> Retorno240() {
    const std::string banco = "033";
    return Linhas(Arquivo({
        Linha(240).at(1, "03300000").at(17, "2").at(19, "11222333000181").at(33, "1234" "5" "000012345" "6")
            .at(53, "123456789").at(73, "PADARIA ESTRELA LTDA").at(143, "2").at(144, "18122026").at(158, "000007"),
        Linha(240).at(1, "03300011T01"),
        Linha(240).at(1, "0330001300001T 03").at(41, "0000000001015").at(54, "5").at(55, "NF-1")
            .at(70, "15012027").at(78, "000000000015000").at(101, "NF-1").at(128, "1").at(133, "52998224725")
            .at(144, "MARIA DA CONCEICAO").at(194, "000000000000250").at(209, "0807660000"),
        Linha(240).at(1, "0330001300002U 03").at(78, "000000000015000").at(93, "000000000014750")
            .at(138, "16012027").at(146, "00000000"),
        Linha(240).at(1, "0330001300003Y 0303").at(82, "pix.example.com/qr/v2/abc").at(159, "TxIdSantander0001"),
        Linha(240).at(1, "0330001300004T 06").at(41, "000000000102").at(70, "20022027").at(209, "0300000000"),
        Linha(240).at(1, "0330001300005T 02").at(41, "000000000103").at(209, "0808080808"),
        Linha(240).at(1, "0330001300006T 51").at(41, "000000000104"),
        Linha(240).at(1, "03300015").at(18, "000008"),
        Linha(240).at(1, "03399999").at(18, "000001000010"),
    }));
}

TEST_F(Santander, Retorno240) {
    b.LayoutRemessa = c240;
    const auto linhas = Retorno240();
    b.Banco().BancoClass().LerRetorno240(TLinhasRetorno(linhas.begin(), linhas.end()));
    ASSERT_EQ(b.ListadeBoletos().Count(), 4);
    EXPECT_EQ(b.NumeroArquivo, 7);
    EXPECT_EQ(b.DataArquivo, EncodeDate(2026, 12, 18));
    EXPECT_EQ(b.Cedente().CodigoCedente, "1234567") << "the payee is not taken without LeCedenteRetorno";
    const TOrviTitulo& t = b.ListadeBoletos()[0];
    // The 13th digit in the file, the 5, is the check digit and is left off here. It is kept
    // further down, where LerNossoNumeroCompleto is on.
    EXPECT_EQ(t.NossoNumero(), "000000000101");
    EXPECT_EQ(t.OcorrenciaOriginal.Tipo, toRetornoRegistroRecusado);
    EXPECT_EQ(t.OcorrenciaOriginal.CodigoBanco(), "03");
    // Has to stop the test on a wrong count, because the iterator below is advanced twice without
    // looking for the end.
    ASSERT_EQ(t.MotivoRejeicaoComando.size(), 3u);
    auto texto = t.DescricaoMotivoRejeicaoComando.begin();
    // A listed code gives its text, an unlisted one such as 07 a text built from the number, and
    // 66 an empty string. The empty text keeps its place, so descriptions and codes still match by
    // position.
    EXPECT_EQ(*texto, "Nosso numero invalido");
    EXPECT_EQ(*++texto, "Rejeicao (motivo 07)");
    EXPECT_EQ(*++texto, "") << "66 is no listed refusal";
    EXPECT_EQ(t.Vencimento(), EncodeDate(2027, 1, 15));
    EXPECT_EQ(t.ValorDocumento(), Money("150,00"));
    EXPECT_EQ(t.ValorRecebido, Money("150,00"));
    EXPECT_EQ(t.ValorCreditado, Money("147,50"));
    EXPECT_EQ(t.DataOcorrencia, EncodeDate(2027, 1, 16));
    // The credit date in the file is eight zeros, which reads as no date and not as an error.
    EXPECT_EQ(t.DataCredito, 0);
    EXPECT_EQ(t.Sacado().CNPJCPF, "52998224725");
    EXPECT_EQ(t.Sacado().Pessoa, pFisica);
    EXPECT_EQ(t.ValorDespesaCobranca, Money("2,50"));
    // The Y-03 segment gives the title its PIX data.
    TOrviTitulo& pix = b.ListadeBoletos()[0];
    EXPECT_EQ(pix.QrCode().txId, "TxIdSantander0001");
    EXPECT_EQ(pix.QrCode().url, "pix.example.com/qr/v2/abc");
    EXPECT_NE(pix.QrCode().emv.find("pix.example.com/qr/v2/abc"), std::string::npos);
    const TOrviTitulo& liquidado = b.ListadeBoletos()[1];
    EXPECT_EQ(liquidado.OcorrenciaOriginal.Tipo, toRetornoLiquidado);
    ASSERT_EQ(liquidado.DescricaoMotivoRejeicaoComando.size(), 1u);
    EXPECT_EQ(*liquidado.DescricaoMotivoRejeicaoComando.begin(), "03-No próprio banco");
    EXPECT_EQ(b.ListadeBoletos()[2].MotivoRejeicaoComando.size(), 0u) << "code 02 carries no reasons";
    EXPECT_EQ(b.ListadeBoletos()[3].OcorrenciaOriginal.Tipo, toRetornoTituloDDAReconhecidoPagador);
    EXPECT_EQ(b.ListadeBoletos()[3].OcorrenciaOriginal.Descricao(), "51-Título DDA Reconhecido Pelo Sacado");
    EXPECT_EQ(b.Banco().TamanhoMaximoNossoNum(), 12);

    // With LeCedenteRetorno the payee comes from the file.
    b.LeCedenteRetorno = true;
    b.LerNossoNumeroCompleto = true;
    // The second read replaces the earlier titles instead of adding to them: index 0 now holds the
    // 13-digit number.
    b.Banco().BancoClass().LerRetorno240(TLinhasRetorno(linhas.begin(), linhas.end()));
    EXPECT_EQ(b.Cedente().CodigoCedente, "123456789");
    EXPECT_EQ(b.ListadeBoletos()[0].NossoNumero(), "0000000001015");
    // Reading the full number needs 13 places, one more than the bank's 12. If the wider limit
    // stayed after the read, later files would be built with the wrong width.
    EXPECT_EQ(b.Banco().TamanhoMaximoNossoNum(), 12) << "the width is given back";

    b.NomeArqRetorno = "r.ret";
    auto outro = linhas;
    // The first three characters of the file header are the bank code, and the reader checks them.
    // The exception text is compared exactly, including its line break, which the CNAB 400 message
    // does not have.
    outro[0].replace(0, 3, "341");
    try {
        b.Banco().BancoClass().LerRetorno240(TLinhasRetorno(outro.begin(), outro.end()));
        ADD_FAILURE() << "an Itaú file was read";
    } catch (const platform::sys::Exception& e) {
        EXPECT_STREQ(e.what(), "r.retnão é um arquivo de retorno do banco\nBANCO SANTANDER");
    }
}

// An occurrence code blank or with a letter is no code (never "00"): its
// title is left out and named, the other read.
TEST_F(Santander, Retorno240OccurrenceCodeIsReadStrictly) {
    const auto modelo = Retorno240();
    for (const char* codigo : {"  ", "0A", "A6"}) {
        SCOPED_TRACE(std::string("code '") + codigo + "'");
        // Keeps the two headers and the first title's T and U, so one good title stands before the
        // bad one and must still be read.
        std::vector<std::string> l(modelo.begin(), modelo.begin() + 4);
        std::string t = modelo[2], u = modelo[3];
        t.replace(8, 5, "00003");
        u.replace(8, 5, "00004");
        // Index 15 is column 16. Only the T copy is damaged: its U still says 03, so the single
        // entry and the count of 1 below also show that a U does not become a title when its T is
        // refused.
        t.replace(15, 2, codigo);
        l.insert(l.end(), {t, u, Linha(240).at(1, "03300015").at(18, "000006"), Linha(240).at(1, "03399999").at(18, "000001000008")});
        std::istringstream in(Arquivo(l));
        b.LerRetorno(&in);
        EXPECT_EQ(NaoLidas(b), Nomes{std::string("5: Linha 5 do retorno: código de movimento (colunas 16-17) \"") + codigo +
                                     "\" não é numérico"});
        ASSERT_EQ(b.ListadeBoletos().Count(), 1);
        EXPECT_EQ(b.ListadeBoletos()[0].OcorrenciaOriginal.CodigoBanco(), "03");
    }
}

// Takes the bank code as a parameter, so one file can serve for both accepted codes and for a
// foreign one. The type 2 line after the first title carries its PIX data. The second title has 00
// in column 135 and yet a reason 001 in column 137, which the reader must ignore.
std::vector<std::string> Retorno400(const char* banco) {
    return Linhas(Arquivo({
        Linha(400).at(1, "02RETORNO01COBRANCA").at(47, "PADARIA ESTRELA LTDA").at(77, banco).at(95, "181226")
            .at(109, "123456789").at(392, "007").at(395, "000001"),
        Linha(400).at(1, "102").at(4, "11222333000181").at(18, "1234").at(22, "00001234").at(38, "NF-1")
            .at(63, "12345679").at(108, "5").at(109, "03").at(111, "161226").at(117, "NF-1").at(135, "01")
            .at(137, "001022   ").at(147, "150127").at(153, "0000000015000").at(174, "07")
            .at(202, "0000000000150").at(254, "0000000014750").at(267, "0000000000050").at(294, "N")
            .at(296, "170127").at(302, "MARIA DA CONCEICAO").at(384, "56").at(395, "000002"),
        Linha(400).at(1, "2").at(3, "pix.example.com/qr/v2/abc").at(80, "TxIdSantander000000000000001").at(395, "000003"),
        Linha(400).at(1, "102").at(4, "11222333000181").at(63, "0000006").at(109, "17").at(111, "161226").at(135, "00")
            .at(137, "001").at(174, "04").at(254, "0000000010000").at(395, "000004"),
        Linha(400).at(1, "9").at(395, "000005"),
    }));
}

TEST_F(Santander, Retorno400) {
    b.LayoutRemessa = c400;
    // Both codes are read by the same class. Since b is reused, the count of 2 in the second round
    // also proves that each read starts from an empty list.
    for (const char* banco : {"033", "353"}) {
        SCOPED_TRACE(banco);
        const auto linhas = Retorno400(banco);
        b.Banco().BancoClass().LerRetorno400(TLinhasRetorno(linhas.begin(), linhas.end()));
        ASSERT_EQ(b.ListadeBoletos().Count(), 2);
        TOrviTitulo& t = b.ListadeBoletos()[0];
        EXPECT_EQ(t.NossoNumero(), "000001234567");
        EXPECT_EQ(t.OcorrenciaOriginal.Tipo, toRetornoRegistroRecusado);
        ASSERT_EQ(t.MotivoRejeicaoComando.size(), 2u);
        EXPECT_EQ(*t.DescricaoMotivoRejeicaoComando.begin(), "001-NOSSO NUMERO NAO NUMERICO");
        EXPECT_EQ(*++t.DescricaoMotivoRejeicaoComando.begin(), "022-CODIGO OCORRENCIA INVALIDO");
        EXPECT_EQ(t.EspecieDoc, "LS");
        // Interest is the sum of two fields of the line: 1,50 from column 202 and 0,50 from column
        // 267.
        EXPECT_DOUBLE_EQ(t.ValorMoraJuros, 2.0);
        EXPECT_EQ(t.ValorRecebido, Money("147,50"));
        EXPECT_EQ(t.DataCredito, EncodeDate(2027, 1, 17));
        EXPECT_EQ(t.Aceite, atNao);
        EXPECT_EQ(t.QrCode().txId, "TxIdSantander000000000000001");
        const TOrviTitulo& u = b.ListadeBoletos()[1];
        EXPECT_EQ(u.OcorrenciaOriginal.Tipo, toRetornoLiquidadoEmCartorio);
        EXPECT_EQ(u.MotivoRejeicaoComando.size(), 0u) << "135-136 of 00: no reasons";
        EXPECT_EQ(u.EspecieDoc, "");
        EXPECT_EQ(b.NumeroArquivo, 7);
        EXPECT_EQ(b.DataArquivo, EncodeDate(2026, 12, 18));
    }
    EXPECT_EQ(b.Cedente().CodigoCedente, "1234567");

    // Through the component with the payee from the file.
    TOrviBoleto c;
    c.Banco().SetTipoCobranca(cobSantander);
    c.LeCedenteRetorno = true;
    c.LerNossoNumeroCompleto = true;
    std::istringstream in(Arquivo(Retorno400("353")));
    c.LerRetorno(&in);
    EXPECT_EQ(c.Banco().TipoCobranca(), cobSantander);
    ASSERT_EQ(c.ListadeBoletos().Count(), 2);
    // The complete number includes the check digit: 1234567 and 9, padded to 12 places.
    EXPECT_EQ(c.ListadeBoletos()[0].NossoNumero(), "000012345679");
    EXPECT_EQ(c.Cedente().CodigoCedente, "123456789");
    // Put together from two places in the line: 00001234 in column 22 and the 5 in column 384,
    // padded to 11. The 6 after that 5 is the account's check digit.
    EXPECT_EQ(c.Cedente().Conta(), "00000012345");
    EXPECT_EQ(c.Cedente().ContaDigito, "6");

    b.NomeArqRetorno = "r.ret";
    const auto outro = Retorno400("341");
    try {
        b.Banco().BancoClass().LerRetorno400(TLinhasRetorno(outro.begin(), outro.end()));
        ADD_FAILURE() << "an Itaú file was read";
    } catch (const platform::sys::Exception& e) {
        EXPECT_STREQ(e.what(), "r.retnão é um arquivo de retorno do BANCO SANTANDER");
    }
}

TEST_F(Santander, OccurrenceAndReasonTables) {
    TOrviBancoSantander& l = Layout();
    // The same object l is used throughout; changing b.LayoutRemessa switches its tables. Code 17
    // is a settlement after write-off here and a settlement at the notary's office in CNAB 400.
    b.LayoutRemessa = c240;
    EXPECT_EQ(l.CodOcorrenciaToTipo(17), toRetornoLiquidadoAposBaixaOuNaoRegistro);
    EXPECT_EQ(l.TipoOcorrenciaToCod(toRetornoTituloDDARecusadoCIP), "53");
    EXPECT_EQ(l.TipoOcorrenciaToDescricao(toRetornoTituloDDARecusadoCIP), "53-Título DDA Recusado Pela CIP");
    EXPECT_EQ(l.TipoOcorrenciaToDescricao(toRetornoRetiradoDeCartorio), "24-Retirada de Cartório/Manutenção em Carteira");
    EXPECT_EQ(l.TipoOcorrenciaToDescricao(toRetornoOutrasOcorrencias), "02-Entrada Tít.Confirmada");
    EXPECT_EQ(l.CodMotivoRejeicaoToDescricao(toRetornoRegistroRecusado, 29),
              "Valor do desconto maior ou igual ao valor do titulo ");
    // What an unlisted reason gives depends on the occurrence in this layout: an empty text for
    // refusals such as 66 and for the settlement reason 10, but a numbered Outros Motivos for a
    // rejected instruction.
    EXPECT_EQ(l.CodMotivoRejeicaoToDescricao(toRetornoRegistroRecusado, 66), "");
    EXPECT_EQ(l.CodMotivoRejeicaoToDescricao(toRetornoLiquidado, 10), "");
    EXPECT_EQ(l.CodMotivoRejeicaoToDescricao(toRetornoInstrucaoRejeitada, 5), "05 - Outros Motivos");
    b.LayoutRemessa = c400;
    EXPECT_EQ(l.CodOcorrenciaToTipo(17), toRetornoLiquidadoEmCartorio);
    EXPECT_EQ(l.CodOcorrenciaToTipo(35), toRetornoTituloDDAReconhecidoPagador);
    EXPECT_EQ(l.TipoOcorrenciaToCod(toRetornoTituloDDARecusadoCIP), "37");
    EXPECT_EQ(l.TipoOcorrenciaToDescricao(toRetornoTituloDDANaoReconhecidoPagador),
              "36-Título DDA Não Reconhecido Pelo Sacado");
    EXPECT_EQ(l.TipoOcorrenciaToDescricao(toRetornoRecebimentoInstrucaoProtestar), "25-Protestar Título");
    // In CNAB 400 the reasons are three digits wide. The spacing tells the two kinds apart: listed
    // texts have a bare hyphen, as in 099-, while the fallback has blanks around it, as in 023 -
    // Outros Motivos.
    const std::pair<int, const char*> motivos[] = {
        {0, "000 - Outros Motivos"},   {23, "023 - Outros Motivos"},
        {99, "099-REGISTRO DUPLICADO NO MOVIMENTO DIÁRIO"}, {220, "220-CAMPO REJEITADO (D3Q)"},
        {229, "229-CAMPO REJEITADO (D3R)"}, {250, "250-CAMPO REJEITADO (D3S)"},
        {260, "260-VL.TIT(REAL).INV.P.COD.MORA = 1(DEP)"}, {125, "125 - Outros Motivos"},
    };
    for (const auto& [codigo, texto] : motivos) EXPECT_EQ(l.CodMotivoRejeicaoToDescricao(toRetornoLiquidado, codigo), texto);
    // A static lookup that needs no bank object or layout. It maps 19 to BCC, whereas CNAB 240
    // writes BCC as 31.
    EXPECT_EQ(TOrviBancoSantander::CodEspecieDocToTipo("19"), "BCC");
}

}  // namespace
}  // namespace boleto
