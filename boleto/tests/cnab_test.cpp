// Generic CNAB 240 and 400 records through the component: remittance files
// against golden references, and return files read into titles.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <platform/sys/datetime.h>
#include <platform/sys/encoding.h>
#include <platform/sys/paths.h>
#include <platform/util/text.h>

#include "fixtures.h"

namespace boleto {
namespace {

using namespace boleto::testing;
using platform::sys::EncodeDate;
using platform::sys::EncodeDateTime;

// Splits at CR LF and drops the terminators, so a well-formed file gives no empty last entry.
// EXPECT is used because ASSERT needs a function returning void. When the last terminator is
// missing, the failure is recorded and the rest of the text still comes back as a line, which also
// ends the loop.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> out;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find("\r\n", start);
        EXPECT_NE(end, std::string::npos) << "every line ends with CR LF";
        if (end == std::string::npos) end = text.size();
        out.push_back(text.substr(start, end - start));
        start = end + 2;
    }
    return out;
}

// Gives each test two titles of different amounts and due dates under a pinned clock. The layout
// is left open: a test sets LayoutRemessa itself when the record width matters.
class Remessa : public ::testing::Test {
protected:
    void SetUp() override {
        // The expected names and dates depend on this moment: 19 December 2026 shows up as 1912 in
        // cb191201.rem and as 191226 in the CNAB 400 header.
        platform::sys::SetFixedNow(EncodeDateTime(2026, 12, 19, 9, 30, 15));
        UseTestLayout(b);
        FillCedente(b);
        b.Cedente().Nome = "Padaria Estrela Ltda";
        // Nothing in this fixture creates the subfolder, so a test that reads the written file
        // back also shows that GerarRemessa made the folder.
        b.DirArqRemessa = dir.path() + "/remessas";
        AddTitulo(b, "NF-1001", "1001", "150,00", EncodeDate(2027, 1, 15));
        AddTitulo(b, "NF-1002", "1002", "1234,56", EncodeDate(2027, 2, 15));
    }
    // Runs even after a failed ASSERT, so the pinned time does not leak into tests that expect the
    // real clock.
    void TearDown() override { platform::sys::ClearFixedNow(); }

    // Declared before the component, so it is destroyed after it.
    TempDir dir;
    TOrviBoleto b;
};

// The ten lines are the file header, the batch header, three details for each of the two titles,
// and the two trailers. The batch trailer counts 8, which leaves out the file header and the file
// trailer; the file trailer counts all 10.
TEST_F(Remessa, Cnab240OfTwoTitles) {
    b.LayoutRemessa = c240;
    const std::string path = b.GerarRemessa(7);
    EXPECT_EQ(path, dir.path() + "/remessas/cb191201.rem");
    const std::string text = ReadFile(path);
    const auto lines = Lines(text);
    ASSERT_EQ(lines.size(), 10u);
    for (const auto& l : lines) EXPECT_EQ(l.size(), 240u) << l;
    EXPECT_EQ(lines[8].substr(7, 1), "5");
    EXPECT_EQ(lines[8].substr(17, 6), "000008");
    EXPECT_EQ(lines[9].substr(3, 5), "99999");
    EXPECT_EQ(lines[9].substr(23, 6), "000010");
    EXPECT_EQ(b.Banco().BancoClass().QtdRegsLote, 0);  // reset after the trailers
    ExpectGolden(text, "cnab240_remessa01.rem");
}

// Header, two details and trailer make four lines. The last six columns number the record, so the
// trailer carries 000004. The path comes back even though the bytes go to the stream.
TEST_F(Remessa, Cnab400OfTwoTitles) {
    b.LayoutRemessa = c400;
    b.Cedente().Nome = "padaria estrela";  // the header is upper case
    b.DataArquivo = EncodeDate(2026, 12, 20);  // a return's date left in the field
    std::ostringstream out;
    const std::string path = b.GerarRemessaStream(12, out);
    EXPECT_EQ(path, dir.path() + "/remessas/cb191201.rem");
    const auto lines = Lines(out.str());
    ASSERT_EQ(lines.size(), 4u);
    for (const auto& l : lines) EXPECT_EQ(l.size(), 400u);
    EXPECT_EQ(lines[0].substr(46, 15), "PADARIA ESTRELA");
    EXPECT_EQ(lines[0].substr(94, 6), "191226");  // the day it is written
    EXPECT_EQ(lines[3].substr(394), "000004");
    ExpectGolden(out.str(), "cnab400_remessa01.rem");
}

TEST_F(Remessa, AccentsStrippedOrCodePage) {
    b.LayoutRemessa = c400;
    std::ostringstream ansi, plain;
    b.GerarRemessaStream(1, ansi);
    EXPECT_NE(ansi.str().find("Concei\xE7\xE3o"), std::string::npos);  // Windows-1252 bytes
    // Set between the two runs, so the same title is written both ways and the flag alone accounts
    // for the difference.
    b.RemoveAcentosArqRemessa = true;
    b.GerarRemessaStream(1, plain);
    EXPECT_NE(plain.str().find("Conceicao"), std::string::npos);
}

// The refusal has to come before the folder is prepared; a check made later would leave an empty
// folder behind.
TEST(RemessaErros, EmptyListCreatesNoFolder) {
    TempDir dir;
    TOrviBoleto b;
    FillCedente(b);
    b.DirArqRemessa = dir.path() + "/nova";
    try {
        b.GerarRemessa(1);
        FAIL();
    } catch (const EOrviBoleto& e) {
        EXPECT_STREQ(e.what(), "Lista de Boletos está vazia");
    }
    EXPECT_FALSE(std::filesystem::exists(dir.path() + "/nova"));
}

// The bank's name ends with the file number zero-filled to seven digits: 33 gives 0000033. The
// number passed in is also kept in NumeroArquivo.
TEST(RemessaErros, InterAlwaysNamesTheFile) {
    TempDir dir;
    TOrviBoleto b;
    b.Banco().SetTipoCobranca(cobBancoInter);
    FillCedente(b);
    b.DirArqRemessa = dir.path();
    b.NomeArqRemessa = "fixo.rem";
    AddTitulo(b, "1", "1", "1,00", EncodeDate(2027, 1, 1));
    b.ListadeBoletos()[0].DataDocumento = EncodeDate(2026, 12, 1);
    std::ostringstream out;
    // The typed name is replaced by the bank's own, whatever it was.
    b.GerarRemessaStream(33, out);
    EXPECT_EQ(b.NumeroArquivo, 33);
    EXPECT_EQ(b.NomeArqRemessa, "CI400_001_0000033.rem");
    EXPECT_FALSE(out.str().empty());
}

// ---- returns ----

// A line of n blanks with fields put at 1-based positions.
struct Line {
    std::string s;
    explicit Line(std::size_t n) : s(n, ' ') {}
    // Overwrites as many bytes as v has. A field running past the end makes the line longer, which
    // would change its detected width, and position 0 wraps around and makes replace throw.
    // Lengths are in bytes, so accented UTF-8 text takes more room than its characters. Returning
    // the line itself lets calls be chained.
    Line& at(std::size_t pos, const std::string& v) {
        s.replace(pos - 1, v.size(), v);
        return *this;
    }
};

// Builds return files from a valid header and details, which tests then alter in one place. The
// payee from FillCedente agrees with the header, so a plain file passes the company and bank
// checks.
class Retorno400 : public ::testing::Test {
protected:
    void SetUp() override {
        UseGenericReturnLayout(b);  // 633: agency 4, account 7, nosso número 11
        FillCedente(b);
    }
    // The fields that the tests read back are the company code at 27, the bank at 77, the file
    // date at 95, the file number at 109 (00042 is read as 42) and the credit date at 380.
    std::string Header() {
        return Line(400).at(1, "02RETORNO01COBRANCA").at(27, "00000000000000004567").at(47, "PADARIA ESTRELA")
            .at(77, "633RENDIMENTO").at(95, "181226").at(109, "00042").at(380, "191226").at(395, "000001").s;
    }
    // Amounts are thirteen digits in cents: 0000000015000 is 150,00 and 0000000014950 is 149,50.
    // Dates are ddmmyy. The fields do not overlap, so their order in the chain is free, provided
    // nosso stays within the columns before 109. The sequence must have at most six digits, since
    // the count of filling zeros is unsigned.
    std::string Detalhe(const char* ocorrencia, const char* motivos, const char* nosso, int seq) {
        return Line(400).at(1, "102").at(4, "11222333000181").at(26, "1234").at(30, "0098765").at(37, "4")
            .at(38, "SEU-NUMERO-1").at(71, nosso).at(109, ocorrencia).at(111, "171226").at(117, "DOC-77")
            .at(147, "150127").at(153, "0000000015000").at(166, "341").at(169, "0123").at(22, "009")
            .at(254, "0000000014950").at(267, "0000000000050").at(296, "181226").at(319, motivos)
            .at(395, std::string(6 - std::to_string(seq).size(), '0') + std::to_string(seq)).s;
    }
    // Ends the last line with CR LF too, as the remittance side does.
    std::string File(const std::vector<std::string>& lines) {
        std::string t;
        for (const auto& l : lines) t += l + "\r\n";
        return t;
    }
    TOrviBoleto b;
};

TEST_F(Retorno400, TwoDetailsWithTheirReasons) {
    std::istringstream in(File({Header(), Detalhe("02", "          ", "00000000123", 2),
                                Detalhe("03", "0005000007", "00000000124", 3), Line(400).at(1, "9").s}));
    b.LerRetorno(&in);
    EXPECT_EQ(b.LayoutRemessa, c400);
    EXPECT_EQ(b.NumeroArquivo, 42);
    EXPECT_EQ(b.DataArquivo, EncodeDate(2026, 12, 18));
    EXPECT_EQ(b.DataCreditoLanc, EncodeDate(2026, 12, 19));
    ASSERT_EQ(b.ListadeBoletos().Count(), 2);
    TOrviTitulo& t1 = b.ListadeBoletos()[0];
    EXPECT_EQ(t1.NossoNumero(), "00000000123");
    // The file holds 009 at column 22; the title keeps the last two digits.
    EXPECT_EQ(t1.Carteira(), "09");
    EXPECT_EQ(t1.Vencimento(), EncodeDate(2027, 1, 15));
    EXPECT_EQ(t1.ValorDocumento(), Money("150,00"));
    EXPECT_EQ(t1.ValorRecebido, Money("149,50"));
    EXPECT_EQ(t1.ValorPago, Money("149,50"));
    EXPECT_EQ(t1.Liquidacao.Banco, 341);
    // The field is ten columns wide and is not trimmed, so DOC-77 keeps its four trailing blanks.
    EXPECT_EQ(t1.NumeroDocumento, "DOC-77    ");
    // Ten blank columns still yield one reason, 00, and its description is empty. The second title
    // has a written 00, which is described as Sem Motivo.
    EXPECT_EQ(t1.MotivoRejeicaoComando, (TStringList{"00"}));
    EXPECT_EQ(t1.DescricaoMotivoRejeicaoComando, (TStringList{""}));
    EXPECT_FALSE(t1.TemImpressao());  // a reader never makes the printing group
    EXPECT_FALSE(t1.TemCondicoes());  // nor the remittance terms
    TOrviTitulo& t2 = b.ListadeBoletos()[1];
    // The ten columns are five pairs: 00, 05, 00, 00, 07. The first pair is kept even as 00, while
    // later 00 pairs are dropped, which leaves three reasons. The descriptions stay in step with
    // them, one for each code.
    EXPECT_EQ(t2.MotivoRejeicaoComando, (TStringList{"00", "05", "07"}));
    EXPECT_EQ(t2.DescricaoMotivoRejeicaoComando, (TStringList{"Sem Motivo", "", ""}));
    EXPECT_EQ(b.Cedente().TipoInscricao, pJuridica);
}

// Accents only in a detail line of a UTF-8 file: read as ANSI its later fields
// would shift by one position per accented letter.
TEST_F(Retorno400, Utf8AccentsInADetailKeepTheFieldPositions) {
    std::string d = Detalhe("02", "", "00000000123", 2);
    // Offset 201 is column 202, a blank stretch of the detail that lies before the amount at 254
    // and the credit date at 296, the two fields checked below.
    d.replace(201, 2, "ÇÃ");  // 402 bytes, 400 characters
    std::istringstream in(File({Header(), d, Line(400).at(1, "9").s}));
    b.LerRetorno(&in);
    ASSERT_EQ(b.ListadeBoletos().Count(), 1);
    EXPECT_EQ(b.ListadeBoletos()[0].ValorRecebido, Money("149,50"));
    EXPECT_EQ(b.ListadeBoletos()[0].DataCredito, EncodeDate(2026, 12, 18));
}

TEST_F(Retorno400, Occurrence19TellsAcceptedOrIgnored) {
    std::string d = Detalhe("19", "", "00000000123", 2);
    // Offset 294 is column 295, directly before the credit date. The reason columns are blank, so
    // the description comes from this letter.
    d[294] = 'A';
    std::istringstream in(File({Header(), d, Line(400).at(1, "9").s}));
    b.LerRetorno(&in);
    EXPECT_EQ(b.ListadeBoletos()[0].DescricaoMotivoRejeicaoComando, (TStringList{"A - Aceito"}));
}

TEST_F(Retorno400, RefusesAnotherCompanyCode) {
    // The header carries 4567 behind zeros. The code set by FillCedente matches it, and this one
    // does not.
    b.Cedente().CodigoCedente = "1";
    std::istringstream in(File({Header(), Detalhe("02", "", "1", 2), Line(400).at(1, "9").s}));
    try {
        b.LerRetorno(&in);
        FAIL();
    } catch (const EOrviBoleto& e) {
        EXPECT_STREQ(e.what(), "Código da Empresa do arquivo inválido");
    }
}

// Without LeCedenteRetorno the payee's bank must match the file's. With it, the file decides: the
// bank switches to 237 and the company code is taken with its leading zeros.
TEST_F(Retorno400, WrongBankIsRefusedOrTaken) {
    std::string h = Header();
    h.replace(76, 3, "237");
    std::istringstream in(File({h, Detalhe("02", "", "1", 2), Line(400).at(1, "9").s}));
    try {
        b.LerRetorno(&in);
        FAIL();
    } catch (const EOrviBoleto& e) {
        EXPECT_STREQ(e.what(), "Arquivo de retorno de banco diferente do Cedente");
    }
    b.LeCedenteRetorno = true;
    // The stream was already read by the refused call and is not rewound here, so LerRetorno has
    // to start again from its beginning.
    b.LerRetorno(&in);
    EXPECT_EQ(b.Banco().TipoCobranca(), cobBradesco);
    EXPECT_EQ(b.ListadeBoletos().Count(), 1);
    EXPECT_EQ(b.Cedente().CodigoCedente, "00000000000000004567");
}

TEST_F(Retorno400, SofisaCarteiraPicksTheLayout) {
    // Needed because the configured bank is 633 and the file says 637; without it the bank check
    // would refuse the file before any layout could be picked.
    b.LeCedenteRetorno = true;
    std::string h = Header();
    h.replace(76, 3, "637");
    std::string d = Detalhe("02", "", "1", 2);
    // Offset 82 is column 83, just past the eleven columns of nosso número, so this code does not
    // disturb that field.
    d.replace(82, 3, "121");
    std::istringstream in(File({h, d, Line(400).at(1, "9").s}));
    // The layout picked reads the file with its own reader.
    b.LerRetorno(&in);
    EXPECT_EQ(b.Banco().TipoCobranca(), cobBancoSofisa);
    EXPECT_STREQ(b.Banco().BancoClass().ClassName(), "TOrviBancoSofisa");
    EXPECT_EQ(b.ListadeBoletos().Count(), 1);
}

std::string Header240(const char* banco);

// Each case gets one check further than the one before: no data, a width that is neither 240 nor
// 400, then the right width with the wrong content for each layout. One component serves all the
// cases, so a refusal must leave it able to read again. The last call has neither a stream nor a
// file name.
TEST(RetornoErros, MessagesAreExact) {
    TOrviBoleto b;
    const struct {
        std::string content;
        std::string message;
    } cases[] = {
        {"", "O Arquivo de Retorno (Stream de Retorno)\nestá vazio.\n Não há dados para processar"},
        {std::string(239, 'x') + "\r\n",
         "Stream de Retorno\nNão é um arquivo de Retorno de cobrança CNAB240 ou CNAB400. Tamanho da linha inesperado."},
        {std::string(240, '1') + "\r\n",
         "Stream de Retorno\nNão é um arquivo de Retorno de cobrança com layout CNAB240 válido."},
        {"01REMESSA" + std::string(391, ' ') + "\r\n",
         "Stream de Retorno\nNão é um arquivo de Retorno de cobrança com layout CNAB400 válido."},
    };
    for (const auto& c : cases) {
        std::istringstream in(c.content);
        try {
            b.LerRetorno(&in);
            FAIL() << c.message;
        } catch (const EOrviBoleto& e) {
            EXPECT_EQ(std::string(e.what()), c.message);
        }
    }
    try {
        b.LerRetorno();
        FAIL();
    } catch (const EOrviBoleto& e) {
        EXPECT_STREQ(e.what(), "NomeArqRetorno deve ser informado.");
    }
}

// Calls the bank's reader directly, past the checks that LerRetorno makes first. Two lines are
// passed because a single line is refused on its own account. NomeArqRetorno serves the message
// here; no such file is opened.
TEST(RetornoErros, FileOfAnotherBankForTheReader) {
    TOrviBoleto b;
    UseGenericReturnLayout(b);
    b.NomeArqRetorno = "ret.txt";
    TStringList lines{Line(400).at(77, "634").s, Line(400).s};
    try {
        b.Banco().LerRetorno400(lines);
        FAIL();
    } catch (const EOrviBoleto& e) {
        EXPECT_STREQ(e.what(), "ret.txtnão é um arquivo de retorno do RENDIMENTO");
    }
}

// Dates have eight digits here, ddmmyyyy, where the 400 header has six. The file number at 158 has
// six digits: 000077 is read as 77.
std::string Header240(const char* banco) {
    return Line(240).at(1, banco).at(4, "00000").at(18, "2").at(19, "11222333000181").at(33, "123456")
        .at(53, "012345").at(59, "0000000987654").at(73, "PADARIA ESTRELA").at(143, "2").at(144, "18122026")
        .at(158, "000077").s;
}

// Makes the segment that opens a title. Amounts are fifteen digits in cents: 15000 at 82 is the
// face value of 150,00 and 250 at 199 is the 2,50 charge. The ten columns at 214 hold up to five
// reasons of two characters.
std::string SegT(const char* ocorrencia, const char* nosso, const char* rejeicoes) {
    return Line(240).at(1, "633").at(8, "3").at(14, "T").at(16, ocorrencia).at(39, "09").at(46, nosso)
        .at(58, "1").at(59, "DOC-1").at(74, "15012027").at(82, "000000000015000").at(106, "SEU-1")
        .at(199, "000000000000250").at(214, rejeicoes).s;
}

// Makes the segment that completes the title opened by the last T: 100 cents of interest at 18,
// 149,00 received at 78, then the occurrence and credit dates.
std::string SegU() {
    return Line(240).at(1, "633").at(8, "3").at(14, "U").at(18, "000000000000100").at(78, "000000000014900")
        .at(138, "17122026").at(146, "18122026").s;
}

// The order of the lines matters: a T starts a title and the U after it fills in the amounts
// received. The second T has no U and still counts as a title.
TEST(Retorno240, SegmentsMakeTitles) {
    TOrviBoleto b;
    UseGenericReturnLayout(b);
    FillCedente(b);
    std::string text;
    for (const auto& l : {Header240("633"), SegU(), SegT("06", "00000000321", "00AB  0512"), SegU(),
                          SegT("02", "00000000322", ""), Line(240).at(1, "63399999").s})
        text += l + "\r\n";
    std::istringstream in(text);
    b.LerRetorno(&in);
    EXPECT_EQ(b.LayoutRemessa, c240);
    EXPECT_EQ(b.NumeroArquivo, 77);
    EXPECT_EQ(b.DataArquivo, EncodeDate(2026, 12, 18));
    ASSERT_EQ(b.ListadeBoletos().Count(), 2);  // the U before the first T is ignored
    TOrviTitulo& t = b.ListadeBoletos()[0];
    EXPECT_EQ(t.NossoNumero(), "00000000321");
    EXPECT_EQ(t.ValorDocumento(), Money("150"));
    EXPECT_EQ(t.ValorRecebido, Money("149"));
    EXPECT_EQ(t.ValorDespesaCobranca, Money("2,5"));
    EXPECT_DOUBLE_EQ(t.ValorMoraJuros, 1.0);
    EXPECT_EQ(t.DataOcorrencia, EncodeDate(2026, 12, 17));
    // The pairs are 00, AB, blank, 05, 12. Both the 00 and the blank one are dropped, unlike in
    // the 400 reader, which keeps a leading 00.
    EXPECT_EQ(t.MotivoRejeicaoComando, (TStringList{"AB", "05", "12"}));
    EXPECT_EQ(b.ListadeBoletos()[1].MotivoRejeicaoComando.size(), 0u);
    EXPECT_FALSE(t.TemImpressao());
    EXPECT_FALSE(t.TemCondicoes());
}

TEST(Retorno240, OnlyHeaderAndTrailer) {
    TOrviBoleto b;
    UseGenericReturnLayout(b);
    FillCedente(b);
    // A title from before the call. A return that is accepted replaces the list even when it
    // brings no titles, whereas a refused one leaves the list alone.
    b.CriarTituloNaLista();
    std::istringstream in(Header240("633") + "\r\n" + Line(240).at(1, "63399999").s + "\r\n");
    b.LerRetorno(&in);
    EXPECT_EQ(b.ListadeBoletos().Count(), 0);
    EXPECT_EQ(b.NumeroArquivo, 77);
}

TEST(Retorno240, Utf8FileWithAccentsIsReadAgain) {
    TOrviBoleto b;
    UseGenericReturnLayout(b);
    FillCedente(b);
    std::string h = Header240("633");
    h.replace(72, 14, "PADARIA CORAÇÃ");  // two accented letters: 242 bytes, 240 characters
    // Guards the premise: fourteen characters replace fourteen columns but take sixteen bytes. If
    // the source were saved in a one-byte encoding, the line would be 240 bytes and the test would
    // prove nothing.
    ASSERT_EQ(h.size(), 242u);
    std::istringstream in(h + "\r\n" + Line(240).at(1, "63399999").s + "\r\n");
    EXPECT_NO_THROW(b.LerRetorno(&in));
    EXPECT_EQ(b.LayoutRemessa, c240);
}

}  // namespace
}  // namespace boleto

namespace boleto {
namespace {

using namespace boleto::testing;

TEST(Retorno400Extra, OneLineFileIsRefusedBeforeAnyChange) {
    TOrviBoleto b;
    UseGenericReturnLayout(b);
    FillCedente(b);
    b.NomeArqRetorno = "r.ret";
    // The line has 400 columns and the right bank at 77, so the number of lines is what gets it
    // refused. Its company code is blank, and a reader that took the code first would have wiped
    // out the 4567 checked below.
    TStringList one{std::string(76, ' ') + "633" + std::string(321, ' ')};
    EXPECT_THROW(b.Banco().LerRetorno400(one), EOrviBoleto);
    EXPECT_EQ(b.Cedente().CodigoCedente, "4567");
}

// The type 1 at column 18 makes the payee a person, so the last eleven of the fourteen document
// digits are formatted as a CPF. Agency and account are cut to the layout's widths: 012345 gives
// agency 1234 with digit 5, and 0000000987654 gives account 0098765 with digit 4. The blank second
// line is there because one line alone is refused.
TEST(Retorno240Extra, PayeeTakenFromTheFile) {
    TOrviBoleto b;
    UseGenericReturnLayout(b);
    b.LeCedenteRetorno = true;
    std::string header(240, ' ');
    auto put = [&](std::size_t pos, const std::string& v) { header.replace(pos - 1, v.size(), v); };
    put(1, "63300000");
    put(18, "1");
    put(19, "00052998224725");
    put(33, "CONV77");
    put(53, "012345");
    put(59, "0000000987654");
    put(73, "JOSE DA SILVA");
    put(143, "2");
    std::istringstream in(header + "\r\n" + std::string(240, ' ') + "\r\n");
    b.LerRetorno(&in);
    const TOrviCedente& c = b.Cedente();
    EXPECT_EQ(c.Nome, "JOSE DA SILVA");
    EXPECT_EQ(c.TipoInscricao, pFisica);
    EXPECT_EQ(c.CNPJCPF(), "529.982.247-25");
    EXPECT_EQ(c.Convenio, "CONV77");
    EXPECT_EQ(c.Agencia(), "1234");
    EXPECT_EQ(c.AgenciaDigito, "5");
    EXPECT_EQ(c.Conta(), "0098765");
    EXPECT_EQ(c.ContaDigito, "4");
}

// Five records so far plus two give the 7 of the batch trailer, and the file trailer has two more,
// 9. The total of 1234.565 lies on half a cent and goes to the even cent, 123456. The counters
// must return to zero, or the next file would start from this one's totals.
TEST(Trailer240, CountersResetAndTotals) {
    TOrviBoleto b;
    TOrviBancoClass& l = b.Banco().BancoClass();
    l.QtdRegsLote = 5;
    l.QtdRegsCobranca = 2;
    l.VlrRegsCobranca = 1234.565;
    TStringList r{"h", "t"};
    const std::string text = l.GerarRegistroTrailler240(r);
    EXPECT_EQ(text.substr(17, 6), "000007");
    EXPECT_EQ(text.substr(23, 6), "000002");
    EXPECT_EQ(text.substr(29, 17), "00000000000123456");
    // Both trailers come back in one text; 242 skips the first record's 240 columns and its CR LF.
    EXPECT_EQ(text.substr(242 + 23, 6), "000009");
    EXPECT_EQ(l.QtdRegsLote, 0);
    EXPECT_EQ(l.QtdRegsCobranca, 0);
    EXPECT_EQ(l.VlrRegsCobranca, 0);
}

}  // namespace
}  // namespace boleto

namespace boleto {
namespace {

using namespace boleto::testing;

TEST_F(Remessa, EveryTitleBarcodeAgreesWithItsLine) {
    for (int i = 0; i < b.ListadeBoletos().Count(); ++i) {
        TOrviTitulo& t = b.ListadeBoletos()[i];
        const std::string barras = b.Banco().MontarCodigoBarras(t);
        ExpectBarcodeAndLineAgree(barras, b.Banco().MontarLinhaDigitavel(barras, t));
    }
}

TEST_F(Remessa, FolderThatCannotBeCreated) {
    // A regular file in the middle of the path makes creation fail whatever the user's permissions
    // are. The temporary stream closes at the end of the statement, so the file exists before
    // GerarRemessa runs.
    std::ofstream(dir.path() + "/arquivo") << "x";
    b.DirArqRemessa = dir.path() + "/arquivo/sub";
    try {
        b.GerarRemessa(1);
        FAIL();
    } catch (const EOrviBoleto& e) {
        EXPECT_EQ(std::string(e.what()), "Diretório inválido:\n" + dir.path() + "/arquivo/sub");
    }
}

// A file far beyond any bank's return (2 GB, sparse: nothing written) is
// refused before it is read, naming its size; the previous titles stay.
TEST(RetornoArquivo, AFileBeyondAnyReturnsSizeIsRefusedAtOnceNamingItsSize) {
    TempDir dir;
    const std::string path = dir.path() + "/enorme.ret";
    std::ofstream(path, std::ios::binary) << "02RETORNO01COBRANCA";
    // The cast comes before the shift because 2 << 30 does not fit in a 32-bit int. The result,
    // 2147483648, is twice the limit of 1073741824 quoted in the message.
    std::filesystem::resize_file(path, std::uintmax_t(2) << 30);
    TOrviBoleto b;
    b.CriarTituloNaLista();
    b.NomeArqRetorno = path;
    try {
        b.LerRetorno();
        FAIL() << "read";
    } catch (const EOrviBoleto& e) {
        EXPECT_EQ(std::string(e.what()), path + ": o arquivo tem 2147483648 bytes, acima de 1073741824 bytes, o maior retorno "
                                                "aceito; nada foi lido do arquivo");
    }
    EXPECT_EQ(b.ListadeBoletos().Count(), 1);
    // A stream that large is refused the same way, before its bytes are taken.
    std::ifstream in(path, std::ios::binary);
    EXPECT_THROW(b.LerRetorno(&in), EOrviBoleto);
}

// A bare name is joined to DirArqRetorno, and both messages show the joined path. The second call
// uses the same settings once the file exists, so it gets as far as the width check and fails on a
// ten-column line.
TEST(RetornoArquivo, NameOrFolderAndName) {
    TempDir dir;
    TOrviBoleto b;
    b.NomeArqRetorno = "ret.txt";
    b.DirArqRetorno = dir.path();
    try {
        b.LerRetorno();
        FAIL();
    } catch (const EOrviBoleto& e) {
        EXPECT_EQ(std::string(e.what()), "Arquivo não encontrado:\n" + dir.path() + "/ret.txt");
    }
    std::ofstream(dir.path() + "/ret.txt") << std::string(10, 'x') << "\r\n";
    try {
        b.LerRetorno();
        FAIL();
    } catch (const EOrviBoleto& e) {
        EXPECT_EQ(std::string(e.what()), dir.path() + "/ret.txt\nNão é um arquivo de Retorno de cobrança CNAB240 ou "
                                                        "CNAB400. Tamanho da linha inesperado.");
    }
}

}  // namespace
}  // namespace boleto

// ---- encodings of return files, layouts without details ----

namespace boleto {
namespace {

using namespace boleto::testing;

// Writes the byte order mark and then one 16-bit unit for each code point. There are no surrogate
// pairs, so the text must stay at or below U+FFFF, as the accented letters used here do.
std::string Utf16(const std::string& utf8, bool littleEndian) {
    std::string out = littleEndian ? "\xFF\xFE" : "\xFE\xFF";
    for (char32_t c : platform::sys::Utf8ToCodePoints(utf8)) {
        const char hi = static_cast<char>(c >> 8), lo = static_cast<char>(c & 0xFF);
        // The braces build a string of exactly two characters, zero bytes included; parentheses
        // would be read as a count and a fill character.
        out += littleEndian ? std::string{lo, hi} : std::string{hi, lo};
    }
    return out;
}

// The same three lines go through four encodings, each from a stream and from a file, and must
// give the same title. Windows-1252 is the case without a mark.
TEST(RetornoCodificacao, ByteOrderMarkNamesTheEncoding) {
    auto line = [](std::size_t n) { return std::string(n, ' '); };
    auto put = [](std::string& l, std::size_t pos, const std::string& v) { l.replace(pos - 1, v.size(), v); };
    std::string h = line(400), d = line(400), t = line(400);
    put(h, 1, "02RETORNO01COBRANCA");
    put(h, 27, "00000000000000004567");
    put(h, 47, "PADARIA ESTRELA");
    put(h, 77, "633RENDIMENTO");
    put(d, 1, "10211222333000181");
    put(d, 26, "12340098765");
    put(d, 38, "SAO JOAO-77");
    put(d, 71, "00000000123");
    put(d, 109, "06171226");
    put(d, 147, "1501270000000015000");
    put(d, 254, "0000000014950");
    put(d, 395, "000002");
    put(t, 1, "9");
    // Accents before the fields that follow: 400 characters, 402 bytes.
    d.replace(43, 1, "Ã");
    // The later letter is replaced first: each replacement adds a byte, so starting with offset 38
    // would move the other A from 43 to 44.
    d.replace(38, 1, "Ã");
    const std::string text = h + "\r\n" + d + "\r\n" + t + "\r\n";
    ASSERT_EQ(platform::util::Length(d), 400u);

    struct Case {
        const char* name;
        std::string bytes;
    };
    const Case cases[] = {{"Windows-1252", platform::sys::Utf8ToCp1252(text)},
                          {"UTF-8 BOM", "\xEF\xBB\xBF" + text},
                          {"UTF-16LE BOM", Utf16(text, true)},
                          {"UTF-16BE BOM", Utf16(text, false)}};
    // From a stream and from a file (read into a buffer of its own).
    const platform::sys::TempFolder pasta("boleto_enc");
    for (const Case& c : cases) {
        for (const bool arquivo : {false, true}) {
            SCOPED_TRACE(std::string(c.name) + (arquivo ? ", file" : ", stream"));
            TOrviBoleto b;
            UseGenericReturnLayout(b);
            FillCedente(b);
            std::istringstream in(c.bytes);
            if (arquivo) {
                b.NomeArqRetorno = pasta.File("retorno.ret");
                // Binary mode keeps the bytes as they are; text mode may translate line ends and
                // would break the UTF-16 cases. Each case overwrites the file of the one before.
                std::ofstream(b.NomeArqRetorno, std::ios::binary) << c.bytes;
                ASSERT_NO_THROW(b.LerRetorno());
            } else {
                ASSERT_NO_THROW(b.LerRetorno(&in));
            }
            ASSERT_EQ(b.ListadeBoletos().Count(), 1);
            const TOrviTitulo& ti = b.ListadeBoletos()[0];
            // The field keeps its full width of 25 characters: eleven of text and fourteen blanks.
            // Cutting it by bytes would lose two of the blanks.
            EXPECT_EQ(ti.SeuNumero, "SÃO JOÃO-77              ");
            EXPECT_EQ(ti.NossoNumero(), "00000000123");
            EXPECT_EQ(ti.ValorDocumento(), Money("150,00"));
            EXPECT_EQ(ti.ValorRecebido, Money("149,50"));
        }
    }
}

// A layout known by its identity only writes no detail records.
class SoIdentidade : public TOrviBancoClass {
public:
    // Sets a number and a name, which the messages below quote, and overrides neither the detail
    // writers nor the return readers.
    explicit SoIdentidade(TOrviBanco& owner) : TOrviBancoClass(owner) {
        fpNumero = 998;
        fpNome = "BANCO SO IDENTIDADE";
    }
};

// A bank known by its identity only has no return positions: its returns are
// refused as its remittances are, never read from the generic columns. (Every
// kind of the factory may get a layout of its own; this one never will.)
TEST(RetornoSemLayout, IdentityOnlyBankIsRefusedAndThePreviousTitlesStay) {
    for (const TOrviLayoutRemessa layout : {c400, c240}) {
        SCOPED_TRACE(layout == c400 ? "400" : "240");
        TOrviBoleto b;
        b.Banco().UsarLayout(std::make_unique<SoIdentidade>(b.Banco()));
        FillCedente(b);
        AddTitulo(b, "1", "1", "1,00", EncodeDate(2027, 1, 1));
        // The header names bank 998, the same as the layout in use, so the file passes as one of
        // the payee's own bank and the missing return layout is what refuses it.
        const std::string texto =
            layout == c400
                ? Line(400).at(1, "02RETORNO01COBRANCA").at(27, "00000000000000004567").at(77, "998").s + "\r\n" +
                      Line(400).at(1, "102").at(109, "06").at(153, "0000000015000").s + "\r\n" + Line(400).at(1, "9").s +
                      "\r\n"
                : Header240("998") + "\r\n" + Line(240).at(1, "99899999").s + "\r\n";
        std::istringstream in(texto);
        try {
            b.LerRetorno(&in);
            // ADD_FAILURE rather than FAIL, which would return from the test and skip the list
            // check and the other layout.
            ADD_FAILURE() << "no error";
        } catch (const EOrviBoleto& e) {
            EXPECT_EQ(std::string(e.what()), std::string("Layout de retorno ") + (layout == c400 ? "CNAB400" : "CNAB240") +
                                                 " do banco 998 - BANCO SO IDENTIDADE não disponível");
        }
        // The refusal must come before the list is cleared, so the title added above is still
        // there.
        ASSERT_EQ(b.ListadeBoletos().Count(), 1);
        EXPECT_EQ(b.ListadeBoletos()[0].NossoNumero().empty(), false);
    }
}

TEST(RemessaSemDetalhe, IdentityOnlyLayoutRaisesNamingTheBank) {
    for (TOrviLayoutRemessa layout : {c240, c400}) {
        TempDir dir;
        TOrviBoleto b;
        b.Banco().UsarLayout(std::make_unique<SoIdentidade>(b.Banco()));
        FillCedente(b);
        b.LayoutRemessa = layout;
        b.DirArqRemessa = dir.path();
        b.NomeArqRemessa = "r.rem";
        AddTitulo(b, "1", "1", "1,00", EncodeDate(2027, 1, 1));
        try {
            b.GerarRemessa(1);
            ADD_FAILURE() << "no error";
        } catch (const EOrviBoleto& e) {
            EXPECT_EQ(std::string(e.what()),
                      std::string("O layout do banco 998 - BANCO SO IDENTIDADE não gera os registros de detalhe da remessa ") +
                          (layout == c240 ? "CNAB240" : "CNAB400"));
        }
        // The error must leave no file behind, not even one with just a header.
        EXPECT_FALSE(std::filesystem::exists(dir.path() + "/r.rem"));
    }
}

// Each number is one digit too long for its layout: seven digits for six positions in CNAB 240,
// eight for seven in CNAB 400. Cutting it would give the file another number, so an error naming
// the value and the width is expected.
TEST(RemessaNumero, TooLongForTheHeaderIsRefusedNotCut) {
    for (TOrviLayoutRemessa layout : {c240, c400}) {
        TOrviBoleto b;
        UseTestLayout(b);
        FillCedente(b);
        b.LayoutRemessa = layout;
        AddTitulo(b, "1", "1", "1,00", EncodeDate(2027, 1, 1));
        std::ostringstream out;
        try {
            b.GerarRemessaStream(layout == c240 ? 1234567 : 12345678, out);
            ADD_FAILURE() << "no error";
        } catch (const EOrviBoleto& e) {
            EXPECT_EQ(std::string(e.what()), layout == c240
                                                 ? "Remessa, número do arquivo: o valor 1234567 não cabe em 6 posições"
                                                 : "Remessa, número do arquivo: o valor 12345678 não cabe em 7 posições");
        }
    }
}

}  // namespace
}  // namespace boleto
