// PIX BR Code: element texts, CRC, defaults, validation and parsing.
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include <platform/sys/encoding.h>

#include "boleto/pix/brcode.h"
#include "fixtures.h"
#include "node_check.h"

namespace boleto {
namespace {

using namespace boleto::testing;

// Checks that PIX codes are composed, validated and read back correctly. Setters store elements,
// AsString writes them as ID, two-digit length and value and closes with a CRC over the text
// before it, and SetAsString goes the other way; several tests send a composed text through a
// second object and expect the same text again. Refusals are compared by message: ErrorOf runs a
// callable and returns the text of its EOrviPixException, or "(no error)", while another type of
// exception escapes and fails the test. One test has an outside Node package judge the result.
template <class F>
std::string ErrorOf(F&& f) {
    try {
        f();
    } catch (const EOrviPixException& e) {
        return e.what();
    }
    return "(no error)";
}

// 29B1 is the well-known check value of the CRC-16 with polynomial 1021 and initial value FFFF.
// The empty text returns that initial value, since no byte changes it.
TEST(Crc16, KnownValues) {
    EXPECT_EQ(CalcularCRC16EMV("123456789"), "29B1");
    EXPECT_EQ(CalcularCRC16EMV("0002015204000053039865802BR5904Loja6005Natal62070503***6304"), "5195");
    EXPECT_EQ(CalcularCRC16EMV(""), "FFFF");
}

// Only name and city are set; the rest are defaults, among them the *** in element 62, whose
// length 07 is 4 digits of inner header plus 3 characters. The second AsString must give the same
// text, so composing may not add to what is stored.
TEST(BRCode, MinimalPayload) {
    TOrviBRCode code;
    code.SetMerchantName("Loja");
    code.SetMerchantCity("Natal");
    EXPECT_EQ(code.AsString(), "0002015204000053039865802BR5904Loja6005Natal62070503***63045195");
    EXPECT_EQ(code.CRC16(), "5195");
    EXPECT_EQ(code.AsString(), "0002015204000053039865802BR5904Loja6005Natal62070503***63045195");
}

TEST(BRCode, FieldWrites) {
    TOrviBRCode code;
    // Once the leading spaces are dropped, the 25-character limit falls right after the word "do".
    code.SetMerchantName("  Supermercado Boa Vista do Norte Ltda ");
    EXPECT_EQ(code.MerchantName(), "Supermercado Boa Vista do");
    code.SetMerchantCity("São Paulo");
    EXPECT_EQ(code.MerchantCity(), "Sao Paulo");
    // Zero is let through and written as 0000, while 99 is refused.
    code.SetMerchantCategoryCode(0);
    EXPECT_EQ(code.GetValueID(52), "0000");
    EXPECT_EQ(ErrorOf([&] { code.SetMerchantCategoryCode(99); }), "MCC fora da Faixa, 0100-9999");
    EXPECT_EQ(ErrorOf([&] { code.SetMerchantCategoryCode(10000); }), "MCC fora da Faixa, 0100-9999");
    code.SetTransactionAmount(Currency::FromString("10,5"));
    EXPECT_EQ(code.GetValueID(54), "10.50");
    EXPECT_EQ(code.TransactionAmount(), Currency::FromString("10,5"));
    // A zero amount removes element 54 rather than writing 0.00.
    code.SetTransactionAmount(Currency());
    EXPECT_EQ(code.GetValueID(54), "");
    code.SetCountryCode("b");
    EXPECT_EQ(code.CountryCode(), "B ");
    code.SetPostalCode("59.000-000");
    EXPECT_EQ(code.PostalCode(), "59000000");
    code.SetTxId("  ***  ");
    EXPECT_EQ(code.TxId(), "***");
    code.SetTxId("");
    EXPECT_EQ(code.TxId(), "***");
}

TEST(BRCode, MissingFieldsAreReportedUnlessIgnored) {
    TOrviBRCode code;
    // Name and city are both missing; only the name is reported, as the first error ends the call.
    EXPECT_EQ(ErrorOf([&] { code.AsString(); }), "Campo obrigatório, não informado: MerchantName");
    code.IgnoreErrors = true;
    EXPECT_EQ(ErrorOf([&] { code.AsString(); }), "(no error)");
}

TEST(EMVList, RangeErrorsAlwaysRaise) {
    TOrviEMVList list;
    EXPECT_EQ(ErrorOf([&] { list.SetValueID(100, "x"); }), "O ID máximo para EMV é 99");
    EXPECT_EQ(ErrorOf([&] { list.GetValueID(100); }), "O ID máximo para EMV é 99");
    EXPECT_EQ(ErrorOf([&] { list.SetValueID(5, std::string(100, 'x')); }), "O tamanho máximo para conteúdo EMV é 99");
    EXPECT_EQ(ErrorOf([&] { list.SetAsString("AB05hello"); }), "String EMV inválida");
    // A length of 00 is refused, but a length beyond the end of the text is not: 0005ABC below
    // gives the three characters there are. TOrviTLV refuses that case.
    EXPECT_EQ(ErrorOf([&] { list.SetAsString("0000"); }), "String EMV inválida");
    list.SetAsString("0005ABC");
    EXPECT_EQ(list.GetValueID(0), "ABC");
}

TEST(TLV, TextAndParse) {
    TOrviTLV tlv;
    tlv.T = 5;
    tlv.SetV("***");
    EXPECT_EQ(tlv.AsString(), "0503***");
    tlv.SetAsString("2605hello");
    EXPECT_EQ(tlv.T, 26);
    EXPECT_EQ(tlv.V(), "hello");
    EXPECT_EQ(ErrorOf([&] { tlv.SetAsString("2606hello"); }), "String TLV inválida");
    // The failed parse clears T instead of leaving the 26 read before.
    EXPECT_EQ(tlv.T, 0);
    EXPECT_EQ(ErrorOf([&] { tlv.SetAsString("x"); }), "String TLV inválida");
}

TEST(BRCode, ParseKeepsDefaultsAndTemplates) {
    TOrviBRCode code;
    // A text too short for one element raises nothing here and leaves the defaults in place.
    code.SetAsString("x");
    EXPECT_EQ(code.TransactionCurrency(), 986);
    EXPECT_EQ(code.PayloadFormatIndicator(), 1);
    EXPECT_EQ(code.CountryCode(), "BR");
    TOrviPIXQRCodeDinamico dyn;
    dyn.SetMerchantName("Loja");
    dyn.SetMerchantCity("Natal");
    dyn.SetURL("https://pix.example.com/qr/v2/abc");
    const std::string text = dyn.AsString();
    TOrviPIXQRCodeDinamico parsed;
    parsed.SetAsString(text);
    EXPECT_EQ(parsed.URL(), "pix.example.com/qr/v2/abc");
    EXPECT_EQ(parsed.MerchantName(), "Loja");
    EXPECT_EQ(parsed.AsString(), text);
}

TEST(Dinamico, ElementsInOrder) {
    TOrviPIXQRCodeDinamico dyn;
    dyn.SetMerchantName("Loja");
    dyn.SetMerchantCity("Natal");
    dyn.SetPostalCode("59000000");
    dyn.SetURL(" https://qr.banco.com/cobv/1 ");
    const std::string body = "000201" "010212" "2641" "0014br.gov.bcb.pix" "2519qr.banco.com/cobv/1"
                             "52040000" "5303986" "5802BR" "5904Loja" "6005Natal" "610859000000" "62070503***" "6304";
    EXPECT_EQ(dyn.AsString(), body + CalcularCRC16EMV(body));
    // An upper-case prefix is not taken off; the address stays as written.
    dyn.SetURL("HTTPS://X");
    EXPECT_EQ(dyn.URL(), "HTTPS://X");
}

TEST(Dinamico, TxIdChecks) {
    TOrviPIXQRCodeDinamico dyn;
    EXPECT_EQ(ErrorOf([&] { dyn.SetTxId(std::string(25, 'a')); }), "Chave TxId inferior a 26 Caracteres");
    EXPECT_EQ(ErrorOf([&] { dyn.SetTxId(std::string(36, 'a')); }), "Chave TxId excede 35 Caracteres");
    // Thirty characters, within the 26 to 35 allowed, so only the hyphen can be the cause.
    EXPECT_EQ(ErrorOf([&] { dyn.SetTxId(std::string(20, 'a') + "-" + std::string(9, 'b')); }),
              "Caracteres inválidos no TxId");
    dyn.SetTxId(std::string(30, 'a'));
    EXPECT_EQ(dyn.TxId(), std::string(30, 'a'));
    EXPECT_EQ(ErrorOf([&] {
                  TOrviPIXQRCodeDinamico d;
                  d.SetMerchantName("a");
                  d.SetMerchantCity("b");
                  d.AsString();
              }),
              "Campo obrigatório, não informado: URL");
}

// Template 26 holds 18 characters of identifier element, 4 of header and the URL: 78 makes 100,
// and 77 would be the longest that fits. IgnoreErrors lets the missing name pass but not this
// limit.
TEST(Dinamico, LongUrlOverflowsTemplate26) {
    TOrviPIXQRCodeDinamico dyn;
    dyn.IgnoreErrors = true;
    dyn.SetURL(std::string(78, 'u'));
    EXPECT_EQ(ErrorOf([&] { dyn.AsString(); }), "O tamanho máximo para conteúdo EMV é 99");
}

TEST(TituloPix, DynamicCodeFromThePayee) {
    TOrviBoleto b;
    testing::FillCedente(b);
    b.Cedente().CEP = "5900000";  // 7 digits get a leading zero
    TOrviTitulo& t = b.CriarTituloNaLista();
    EXPECT_THROW(t.QrCode().PIXQRCodeDinamico("https://x/1", "", t), EOrviBoleto);
    t.QrCode().PIXQRCodeDinamico("https://qr.banco.com/cobv/1", "TX1", t);
    EXPECT_EQ(t.QrCode().txId, "TX1");
    EXPECT_EQ(t.QrCode().url, "https://qr.banco.com/cobv/1");
    // Reads as 61, length 08, 05900000, then the start of element 62 with its length 07.
    EXPECT_NE(t.QrCode().emv.find("6108059000006207"), std::string::npos) << t.QrCode().emv;
    EXPECT_NE(t.QrCode().emv.find("5920Padaria Estrela Ltda"), std::string::npos);
    b.Cedente().CEP = "12345-678";  // cut to 8 characters, then digits only
    t.QrCode().PIXQRCodeDinamico("https://qr.banco.com/cobv/1", "TX1", t);
    EXPECT_NE(t.QrCode().emv.find("61071234567"), std::string::npos) << t.QrCode().emv;
}

// ---- a static code, accents, size ----

constexpr const char* kChave = "123e4567-e12b-12d1-a456-426655440000";

// Builds the value of element 26, which is itself an EMV list. An empty info leaves element 02
// out, which is why the next test expects length 58: 18 + 4 + 36.
std::string Template26(const std::string& chave, const std::string& info) {
    TOrviEMVList t;
    t.SetValueID(0, "br.gov.bcb.pix");
    t.SetValueID(1, chave);
    t.SetValueID(2, info);
    return t.AsString();
}

TEST(BRCode, StaticCodeFromTemplate26ParsesBackWithItsKey) {
    TOrviBRCode code;
    code.SetMerchantName("Padaria Estrela");
    code.SetMerchantCity("Natal");
    code.SetTransactionAmount(Currency::FromString("12,34"));
    code.SetValueID(26, Template26(kChave, ""));
    const std::string text = code.AsString();
    EXPECT_NE(text.find("26580014br.gov.bcb.pix0136" + std::string(kChave)), std::string::npos) << text;
    TOrviBRCode parsed;
    parsed.SetAsString(text);
    TOrviEMVList conta;
    conta.SetAsString(parsed.GetValueID(26));
    EXPECT_EQ(conta.GetValueID(1), kChave);
    EXPECT_EQ(parsed.TransactionAmount(), Currency::FromString("12,34"));
    EXPECT_EQ(parsed.AsString(), text);
    // Removing the template as a whole removes it from the text too.
    code.SetValueID(26, "");
    EXPECT_EQ(code.AsString().find("2658"), std::string::npos);
    EXPECT_EQ(ErrorOf([&] { code.SetValueID(62, "not elements"); }), "String EMV inválida");
}

TEST(BRCode, CrcIsOverTheUtf8Bytes) {
    // "ã" is two bytes in UTF-8: the CRC differs from that of its Windows-1252 byte.
    EXPECT_NE(CalcularCRC16EMV("Pão"), CalcularCRC16EMV("P\xE3o"));
    TOrviBRCode code;
    code.SetMerchantName("Loja");
    code.SetMerchantCity("Natal");
    code.SetValueID(26, Template26(kChave, "Pão de açúcar"));
    const std::string text = code.AsString();
    // The last four characters are the CRC; it covers everything before them, its own 6304
    // included.
    const std::string semCrc = text.substr(0, text.size() - 4);
    EXPECT_EQ(text.substr(text.size() - 4), CalcularCRC16EMV(semCrc));
    // Lengths count characters: the 13-character info is "0213".
    EXPECT_NE(text.find("0213Pão de açúcar"), std::string::npos) << text;
}

// Has pix-utils read three codes: one with accents, one in plain ASCII without info, and one whose
// CRC was taken over Windows-1252 bytes, which must be refused.
TEST(BRCode, AccentedCodeIsAcceptedByPixUtils) {
    const std::string missing = NodeMissing("pix-utils");
    if (!missing.empty()) GTEST_SKIP() << "outside PIX check skipped: " << missing;
    TOrviBRCode code;
    code.SetMerchantName("Padaria Estrela");
    code.SetMerchantCity("Natal");
    code.SetTransactionAmount(Currency::FromString("10"));
    code.SetValueID(26, Template26(kChave, "Pão de açúcar"));
    TOrviBRCode ascii;
    ascii.SetMerchantName("Padaria Estrela");
    ascii.SetMerchantCity("Natal");
    ascii.SetValueID(26, Template26(kChave, ""));
    TempDir dir;
    const std::string file = dir.path() + "/codes.txt";
    // The same code with the CRC of its Windows-1252 bytes, as it was computed before.
    const std::string text = code.AsString();
    const std::string semCrc = text.substr(0, text.size() - 4);
    const std::string ansiCrc = semCrc + CalcularCRC16EMV(platform::sys::Utf8ToCp1252(semCrc));
    // The temporary stream closes at the end of the statement, so the file is complete before Node
    // opens it.
    std::ofstream(file, std::ios::binary) << text << "\n" << ascii.AsString() << "\n" << ansiCrc << "\n";
    const auto out = RunNode("pix_check.js", file);
    ASSERT_TRUE(out.has_value());
    // RunNode merges stderr into the output, so a warning from Node would also fail this
    // comparison. The second line ends in a space because its info is empty.
    EXPECT_EQ(*out, "ok STATIC " + std::string(kChave) + " Pão de açúcar\nok STATIC " + std::string(kChave) +
                        " \nerror invalid crc\n");
}

TEST(BRCode, TextLongerThanABrCodeIsRefusedAtOnce) {
    TOrviBRCode code;
    code.SetMerchantName("Loja");
    code.SetMerchantCity("Natal");
    const std::string before = code.AsString();
    EXPECT_EQ(ErrorOf([&] { code.SetAsString(std::string(600, '0')); }),
              "Texto EMV com 600 caracteres: um BR Code tem no máximo 512");
    EXPECT_EQ(code.AsString(), before);  // nothing of the refused text taken
    // 400 KB is refused as fast; 512 characters are still parsed.
    EXPECT_THROW(code.SetAsString(std::string(400 * 1024, '1')), EOrviPixException);
    std::string longest;
    // Four elements of 4 + 99 characters and one of 4 + 96 make exactly 512; reading ID 27
    // afterwards shows that the parse reaches the end.
    for (int id = 10; id < 14; ++id) longest += std::to_string(id) + "99" + std::string(99, 'x');
    longest += "2796" + std::string(96, 'y');
    ASSERT_EQ(longest.size(), 512u);
    TOrviEMVList list;
    list.SetAsString(longest);
    EXPECT_EQ(list.GetValueID(27), std::string(96, 'y'));
}

// Lengths and cuts count characters whether the text is plain ASCII or not:
// an accented name is cut at its 25th character, not its 25th byte.
TEST(BRCode, CutsAndLengthsCountCharacters) {
    // In the first case the 25th character is a space, which is dropped after the cut, so the
    // length is 24.
    const struct { const char* nome; const char* cidade; const char* esperado; } casos[] = {
        {"  Padaria Estrela do Norte Ltda ", "Natal", "5924Padaria Estrela do Norte6005Natal"},
        {"Panificadora São João Batista", "Município de São José", "5925Panificadora Sao Joao Bat6015Municipio de Sa"},
        {"Café", "São Paulo do Potengi", "5904Cafe6015Sao Paulo do Po"},
    };
    for (const auto& c : casos) {
        TOrviBRCode code;
        code.SetMerchantName(c.nome);
        code.SetMerchantCity(c.cidade);
        const std::string text = code.AsString();
        EXPECT_NE(text.find(c.esperado), std::string::npos) << text;
        EXPECT_EQ(text.substr(text.size() - 4), CalcularCRC16EMV(text.substr(0, text.size() - 4)));
    }
    // In UTF-8 "ã" takes two bytes, so the fill constructor of std::string can't repeat it.
    std::string a99;
    for (int i = 0; i < 99; ++i) a99 += "ã";
    TOrviEMVList list;
    list.SetValueID(5, a99);  // 99 characters in 198 bytes
    EXPECT_EQ(list.AsString(), "0599" + a99);
    EXPECT_EQ(ErrorOf([&] { list.SetValueID(6, a99 + "a"); }), "O tamanho máximo para conteúdo EMV é 99");
    // A length counted in bytes would end Pão before its "o" and take the next header from the
    // wrong place.
    list.SetAsString("0003Pão0102ab");
    EXPECT_EQ(list.GetValueID(0), "Pão");
    EXPECT_EQ(list.GetValueID(1), "ab");
}

}  // namespace
}  // namespace boleto
