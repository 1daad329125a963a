// PIX BR Code: element texts, CRC, defaults, validation and parsing.
#include <gtest/gtest.h>

#include "boleto/pix/brcode.h"
#include "fixtures.h"

namespace boleto {
namespace {

template <class F>
std::string ErrorOf(F&& f) {
    try {
        f();
    } catch (const EOrviPixException& e) {
        return e.what();
    }
    return "(no error)";
}

TEST(Crc16, KnownValues) {
    EXPECT_EQ(CalcularCRC16EMV("123456789"), "29B1");
    EXPECT_EQ(CalcularCRC16EMV("0002015204000053039865802BR5904Loja6005Natal62070503***6304"), "5195");
    EXPECT_EQ(CalcularCRC16EMV(""), "FFFF");
}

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
    code.SetMerchantName("  Supermercado Boa Vista do Norte Ltda ");
    EXPECT_EQ(code.MerchantName(), "Supermercado Boa Vista do");
    code.SetMerchantCity("São Paulo");
    EXPECT_EQ(code.MerchantCity(), "Sao Paulo");
    code.SetMerchantCategoryCode(0);
    EXPECT_EQ(code.GetValueID(52), "0000");
    EXPECT_EQ(ErrorOf([&] { code.SetMerchantCategoryCode(99); }), "MCC fora da Faixa, 0100-9999");
    EXPECT_EQ(ErrorOf([&] { code.SetMerchantCategoryCode(10000); }), "MCC fora da Faixa, 0100-9999");
    code.SetTransactionAmount(Currency::FromString("10,5"));
    EXPECT_EQ(code.GetValueID(54), "10.50");
    EXPECT_EQ(code.TransactionAmount(), Currency::FromString("10,5"));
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
    EXPECT_EQ(tlv.T, 0);
    EXPECT_EQ(ErrorOf([&] { tlv.SetAsString("x"); }), "String TLV inválida");
}

TEST(BRCode, ParseKeepsDefaultsAndTemplates) {
    TOrviBRCode code;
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
    dyn.SetURL("HTTPS://X");
    EXPECT_EQ(dyn.URL(), "HTTPS://X");
}

TEST(Dinamico, TxIdChecks) {
    TOrviPIXQRCodeDinamico dyn;
    EXPECT_EQ(ErrorOf([&] { dyn.SetTxId(std::string(25, 'a')); }), "Chave TxId inferior a 26 Caracteres");
    EXPECT_EQ(ErrorOf([&] { dyn.SetTxId(std::string(36, 'a')); }), "Chave TxId excede 35 Caracteres");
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
    EXPECT_NE(t.QrCode().emv.find("6108059000006207"), std::string::npos) << t.QrCode().emv;
    EXPECT_NE(t.QrCode().emv.find("5920Padaria Estrela Ltda"), std::string::npos);
    b.Cedente().CEP = "12345-678";  // cut to 8 characters, then digits only
    t.QrCode().PIXQRCodeDinamico("https://qr.banco.com/cobv/1", "TX1", t);
    EXPECT_NE(t.QrCode().emv.find("61071234567"), std::string::npos) << t.QrCode().emv;
}

}  // namespace
}  // namespace boleto
