// Cora (403) and Asaas (461), the print-only layouts: their bar codes and
// digitable lines, printed fields, and the four file operations of each
// refused with the layout's own exception, through the component.
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "boleto/banks/asaas/bancoasaas.h"
#include "boleto/banks/cora/bancocora.h"
#include "boleto/detail/strings.h"
#include "harness.h"

namespace boleto {
namespace {

using namespace banks_testing;

// Runs the same two tests once for Cora and once for Asaas, with GetParam choosing the bank in
// SetUp and Cora() choosing the expected values. The first test follows a title from its number to
// the bar code and digitable line; the second asks for remittance and return in both CNAB sizes
// and expects a refusal. Mensagem builds the exact refusal text and ExpectRecusa checks it
// together with the exception type. The Asaas rules on mandatory digits stand in a test of their
// own, outside the parameterised suite.
class ImpressaoSo : public ::testing::TestWithParam<TOrviTipoCobranca> {
protected:
    void SetUp() override {
        b.Banco().SetTipoCobranca(GetParam());
        Beneficiario(b);
    }
    bool Cora() const { return GetParam() == cobBancoCora; }
    RelogioFixo relogio;
    TOrviBoleto b;
};

TEST_P(ImpressaoSo, BarCodeAndDigitableLine) {
    TOrviTitulo& t = Titulo(b, "09", "NF-1", "123", "150,00", EncodeDate(2027, 3, 10));
    const std::string barras = CodigoDeBarras(b, t, Cora() ? "Cora 09/123" : "Asaas 09/123");
    ASSERT_EQ(barras.size(), 44u);
    EXPECT_EQ(barras.substr(0, 4), Cora() ? "4039" : "4619");
    // The amount takes ten positions in cents, so 150,00 becomes 0000015000.
    EXPECT_EQ(barras.substr(9, 10), "0000015000");
    const std::string linha = b.Banco().MontarLinhaDigitavel(barras, t);
    // The 44 digits of the bar code plus one check digit for each of the first three fields make
    // 47.
    EXPECT_EQ(detail::DigitsOnly(linha).size(), 47u) << linha;
    if (Cora()) {
        // Five zeros, the first eight digits of the payee's CNPJ, the number padded to ten and the
        // carteira fill the 25 positions. The printed number joins the middle two parts.
        EXPECT_EQ(barras.substr(19), "00000" "11222333" "0000000123" "09");
        EXPECT_EQ(b.Banco().MontarCampoNossoNumero(t), "112223330000000123");
        EXPECT_EQ(b.Banco().MontarCampoCodigoCedente(t), "1234");
        // A CPF payee: the first 8 of its 11 digits.
        b.Cedente().TipoInscricao = pFisica;
        b.Cedente().SetCNPJCPF("529.982.247-25");
        EXPECT_EQ(CodigoDeBarras(b, t, "Cora CPF 09/123").substr(24, 18), "529982240000000123");
        // A payee without a document would leave the bar code short.
        b.Cedente().SetCNPJCPF("");
        EXPECT_THROW(b.Banco().MontarCodigoBarras(t), EOrviBoletoCoraException);
    } else {
        // Here the number has nine positions, not Cora's ten, and nothing of the payee's document
        // enters the free field.
        EXPECT_EQ(barras.substr(19), "111" "00000000000" "000000123" "09");
        EXPECT_EQ(b.Banco().MontarCampoNossoNumero(t), "000000123");
        EXPECT_EQ(b.Banco().MontarCampoCodigoCedente(t), "1234 / 12345-6");
        EXPECT_THROW(t.SetNossoNumero("1234567890"), EOrviBoleto) << "ten digits for a nine-digit number";
    }
}

// The wording of the operation differs between the layouts, "Remessa 400" against "Remessa
// CNAB400", so callers pass it in whole. The space after the class name belongs to the compared
// text.
std::string Mensagem(TOrviTipoCobranca tipo, const char* operacao) {
    return std::string("ESSE METODO ") + (tipo == cobBancoCora ? "TOrviBancoCora " : "TOrviBancoAsaas ") + operacao +
           " NÃO ESTÁ IMPLEMENTADO NESSA CLASSE";
}

// The handler that catches the exception shows which layout raised it, and tipo must agree, so one
// bank raising the other's exception fails. An exception of another type is not caught here and
// fails the test by escaping.
template <typename F>
void ExpectRecusa(TOrviTipoCobranca tipo, F f, const std::string& mensagem) {
    try {
        f();
        ADD_FAILURE() << "done";
    } catch (const EOrviBoletoCoraException& e) {
        EXPECT_EQ(tipo, cobBancoCora);
        EXPECT_EQ(std::string(e.what()), mensagem);
    } catch (const EOrviBoletoAsaasException& e) {
        EXPECT_EQ(tipo, cobBancoAsaas);
        EXPECT_EQ(std::string(e.what()), mensagem);
    }
}

TEST_P(ImpressaoSo, FileOperationsRaiseTheLayoutsOwnException) {
    const TOrviTipoCobranca tipo = GetParam();
    Titulo(b, "09", "NF-1", "123", "150,00", EncodeDate(2027, 3, 10));
    for (const TOrviLayoutRemessa layout : {c400, c240}) {
        SCOPED_TRACE(layout == c400 ? "400" : "240");
        b.LayoutRemessa = layout;
        std::ostringstream out;
        ExpectRecusa(tipo, [&] { b.GerarRemessaStream(1, out); },
                     Mensagem(tipo, Cora() ? (layout == c400 ? "Remessa 400" : "Remessa 240")
                                           : (layout == c400 ? "Remessa CNAB400" : "Remessa CNAB240")));
        // The refusal has to come before the first byte is written, or the caller would be left
        // with a partial file.
        EXPECT_TRUE(out.str().empty());
    }
    const std::string banco = Cora() ? "403" : "461";
    // Both return texts carry the bank's own number, so the refusal expected is that of the
    // operation and not of a file from another bank.
    const std::string r400 = Arquivo({Linha(400).at(1, "02RETORNO01COBRANCA").at(77, banco), Linha(400).at(1, "1"),
                                      Linha(400).at(1, "9")});
    const std::string r240 = Arquivo({Linha(240).at(1, banco + "00000").at(143, "2").at(144, "18122026"),
                                      Linha(240).at(1, banco + "99999")});
    for (const std::string* texto : {&r400, &r240}) {
        const bool e400 = texto == &r400;
        SCOPED_TRACE(e400 ? "retorno 400" : "retorno 240");
        std::istringstream in(*texto);
        // The loop above leaves LayoutRemessa at c240, yet the first text must reach the 400
        // reader; the choice therefore depends on the text read.
        ExpectRecusa(tipo, [&] { b.LerRetorno(&in); },
                     Mensagem(tipo, Cora() ? (e400 ? "Retorno 400" : "Retorno 240")
                                           : (e400 ? "Retorno CNAB400" : "Retorno CNAB240")));
        EXPECT_EQ(b.ListadeBoletos().Count(), 1) << "the titles stay";
    }
}

// Asaas does not require the agency digit; the account digit it does.
TEST(Asaas, MandatoryData) {
    TOrviBoleto b;
    b.Banco().SetTipoCobranca(cobBancoAsaas);
    Beneficiario(b);
    // The agency digit is checked while the account digit is still there, so that each call
    // answers for one missing field.
    b.Cedente().AgenciaDigito.clear();
    EXPECT_NO_THROW(b.Banco().BancoClass().EhObrigatorioAgenciaDV());
    b.Cedente().ContaDigito.clear();
    EXPECT_THROW(b.Banco().BancoClass().EhObrigatorioContaDV(), std::exception);
}

// The lambda supplies the suffix of the test names, such as BarCodeAndDigitableLine/Cora;
// googletest needs these suffixes to be unique.
INSTANTIATE_TEST_SUITE_P(Bancos, ImpressaoSo, ::testing::Values(cobBancoCora, cobBancoAsaas),
                         [](const auto& info) { return info.param == cobBancoCora ? "Cora" : "Asaas"; });

}  // namespace
}  // namespace boleto
