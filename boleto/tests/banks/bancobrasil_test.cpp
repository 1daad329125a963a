// Banco do Brasil: nosso número by convênio length, free fields, CNAB 240 and
// 400 remittances (goldens and the fields that matter), return readers.
#include <chrono>
#include <filesystem>
#include <set>
#include <sstream>
#include <vector>

#include <gtest/gtest.h>

#include <stdlib.h>

#include <platform/sys/encoding.h>

#include "boleto/banks/bancobrasil/bancobrasil.h"
#include "harness.h"

namespace boleto {
namespace {

using namespace banks_testing;

// Modulo 11 with weights 9 down to 2 from the right; remainder 10 is "X".
std::string DigitoBB(const std::string& c) {
    // The remainder itself is the digit; it is not taken from 11. For 12345600012 the products
    // from the right are 18+8+0+0+0+24+15+8+27+16+7 = 123, and 123 mod 11 gives "2". The input
    // must be digits only, since each character is turned into a number by subtracting '0'.
    int soma = 0, peso = 9;
    for (auto it = c.rbegin(); it != c.rend(); ++it) {
        soma += (*it - '0') * peso;
        // After weight 2 the cycle returns to 9, so the eighth digit from the right weighs 2 and
        // the ninth weighs 9.
        peso = peso == 2 ? 9 : peso - 1;
    }
    return soma % 11 == 10 ? "X" : std::to_string(soma % 11);
}

// One object owns one directory for the length of a test case. Its destructor also runs when an
// assertion leaves the scope early, so files written by a failing case do not stay for the next
// run.
struct TempDirBB {
    std::string path;
    TempDirBB() {
        // mkdtemp writes the chosen name over the X characters, so the template has to be a
        // writable array and not a pointer to a literal. The result is copied into path before the
        // array goes out of scope.
        char modelo[] = "/tmp/bb_remessa_XXXXXX";
        path = mkdtemp(modelo);
    }
    ~TempDirBB() { std::filesystem::remove_all(path); }
};

// The cast to a reference throws std::bad_cast if the boleto is set to another bank, so
// SetTipoCobranca must come first. The returned layout belongs to the boleto and is not for the
// caller to keep beyond it.
TOrviBancoBrasil& Layout(TOrviBoleto& b) { return dynamic_cast<TOrviBancoBrasil&>(b.Banco().BancoClass()); }

struct Composicao {
    const char* nome;
    const char* convenio;
    const char* carteira;
    const char* nosso;
    // This is the room for the sequence and not the length of the composed number: convênio 1234
    // has width 7, and the composed number has 4+7 = 11 digits.
    int largura;
    const char* composto;
    const char* impresso;  // "" + digit when it carries one
    bool comDigito;
    const char* campoLivre;
};

class Composicoes : public ::testing::TestWithParam<Composicao> {};

// Each case builds its own boleto, because the convênio decides the width and must be in place
// before the title takes its number. The digit is checked even for numbers printed without one:
// the layout still works it out, and comDigito only says whether it shows.
TEST_P(Composicoes, WidthNumberDigitAndFreeField) {
    const Composicao& k = GetParam();
    TOrviBoleto b;
    b.Banco().SetTipoCobranca(cobBancoDoBrasil);
    Conta conta;
    conta.convenio = k.convenio;
    Beneficiario(b, conta);
    TOrviTitulo& t = Titulo(b, k.carteira, "NF-1", k.nosso, "150,00", EncodeDate(2027, 1, 15));
    EXPECT_EQ(b.Banco().CalcularTamMaximoNossoNumero(k.carteira, k.nosso, ""), k.largura);
    EXPECT_EQ(Layout(b).ComporNossoNumero(t), k.composto);
    EXPECT_EQ(Layout(b).CalcularDigitoVerificador(t), DigitoBB(k.composto));
    EXPECT_EQ(b.Banco().MontarCampoNossoNumero(t),
              std::string(k.composto) + (k.comDigito ? "-" + DigitoBB(k.composto) : std::string()));
    const std::string barras = CodigoDeBarras(b, t, std::string("BB ") + k.nome);
    EXPECT_EQ(barras.substr(0, 4), "0019");
    // The free field is the last 25 of the 44 digits, after bank, currency, general digit, factor
    // and amount. The expected strings were put together from the composed number, so a wrong
    // width shows here as well.
    EXPECT_EQ(barras.substr(19), k.campoLivre);
}

// Each free field adds up to 25. Convênio 1234 with number 55 gives 12340000055, agency 1234,
// account 00012345 and carteira 18: 11+4+8+2. The free 17-digit number gives 6+17+2, and convênio
// 1234567 gives six zeros, 17 digits and the carteira. The names become part of the test names, so
// they must be unique and free of blanks and punctuation.
INSTANTIATE_TEST_SUITE_P(
    BancoBrasil, Composicoes,
    ::testing::Values(
        Composicao{"Convenio4", "1234", "18", "55", 7, "12340000055", "", true, "1234000005512340001234518"},
        Composicao{"Convenio6Carteira18Com17", "123456", "18", "12345678901234567", 17, "12345678901234567", "", false,
                   "1234561234567890123456721"},
        Composicao{"Convenio6Carteira17", "123456", "17", "123", 5, "12345600123", "", true,
                   "1234560012312340001234517"},
        Composicao{"Convenio7", "1234567", "17", "123", 10, "12345670000000123", "", false,
                   "0000001234567000000012317"}),
    [](const auto& info) { return std::string(info.param.nome); });

// ---- Banco do Brasil's published composition, written out independently ----
//
// Nosso número: convênio of 4 digits + 7-digit sequence, of 6 digits + 5-digit
// sequence (both with the modulo-11 digit), of 7 digits + 10-digit sequence (no
// digit); with a 6-digit convênio the carteiras 16 and 18 also take a free
// 17-digit number (no digit). Free field (25): 4 and 6 digits: number (11) +
// agency (4) + account (8) + carteira (2); free 17-digit number: convênio (6) +
// number (17) + "21"; 7 digits: six zeros + number (17) + carteira (2).
namespace publicado {

// The text must not be longer than n: the subtraction is unsigned and would wrap to a huge count,
// which makes the string constructor throw. Zeros("55", 7) gives "0000055".
std::string Zeros(const std::string& s, std::size_t n) { return std::string(n - s.size(), '0') + s; }

// FEBRABAN general digit: modulo 11, weights 2 to 9 from the right; 0, 10 and 11 give 1.
char DigitoGeral(const std::string& corpo43) {
    // The input is the bar code without its own digit, 43 positions. Remainder 0 leads to 11 and
    // remainder 1 to 10, and both end as '1'; remainder 10 gives 1 directly.
    int soma = 0, peso = 2;
    for (auto it = corpo43.rbegin(); it != corpo43.rend(); ++it) {
        soma += (*it - '0') * peso;
        peso = peso == 9 ? 2 : peso + 1;
    }
    const int d = 11 - soma % 11;
    return d == 0 || d == 10 || d == 11 ? '1' : static_cast<char>('0' + d);
}

// Modulo 10 of a digitable-line field: weights 2 and 1 from the right, products summed by digit.
char Mod10(const std::string& s) {
    // For the first field "001912345" the products from the right are 10, 4, 6, 2, 2, 9, 2, 0, 0;
    // 10 counts as 1+0, so the sum is 26 and the digit is 4.
    int soma = 0, peso = 2;
    for (auto it = s.rbegin(); it != s.rend(); ++it) {
        const int p = (*it - '0') * peso;
        soma += p / 10 + p % 10;
        peso = peso == 2 ? 1 : 2;
    }
    // The outer modulo turns the 10 that comes from a sum ending in 0 into the digit 0.
    return static_cast<char>('0' + (10 - soma % 10) % 10);
}

// Days since 07/10/1997, starting again at 1000 after 9999 (22/02/2025).
std::string Fator(int ano, unsigned mes, unsigned dia) {
    using namespace std::chrono;
    // 15/01/2027 is 10692 days after the base date, and (10692 - 1000) mod 9000 + 1000 = 1692. The
    // formula holds from day 1000 on; an earlier date would make the difference negative and give
    // a factor outside the four-digit range.
    const int dias = (sys_days(year(ano) / mes / dia) - sys_days(year(1997) / 10 / 7)).count();
    return std::to_string((dias - 1000) % 9000 + 1000);
}

// The three texts are in the form the library returns: the number with its hyphen and digit where
// it has one, the bar code as 44 plain digits, and the digitable line with dots and blanks. They
// can then be compared without any clean-up.
struct Boleto {
    std::string nossoNumero, barras, linha;
};

// Agency 1234, account 0012345, due 15/01/2027, 150,00.
Boleto Compor(const std::string& convenio, const std::string& carteira, const std::string& sequencia) {
    // A second way to reach the same three texts, using nothing from the library, so that an error
    // in one is not repeated in the other. Agency, account, amount and due date are constants here
    // and have to match the title that the test builds.
    std::string numero, livre;
    bool digito = true;
    // The full 17-digit number is tested first, because otherwise a convênio of 6 would fall to
    // the last branch, where Zeros cannot fit 17 digits into 5. The carteira is not checked here;
    // the caller asks for this form only with 16 and 18.
    if (convenio.size() == 6 && sequencia.size() == 17) {
        numero = sequencia;
        digito = false;
        livre = convenio + numero + "21";
    } else if (convenio.size() == 7) {
        numero = convenio + Zeros(sequencia, 10);
        digito = false;
        livre = "000000" + numero + carteira;
    } else {
        // Both forms end with 11 digits, 4+7 or 6+5, so one free field serves them: 11+4+8+2 = 25.
        // Another convênio length would give a number of some other size, which is why the caller
        // passes only 4, 6 or 7 digits.
        numero = convenio.size() == 4 ? convenio + Zeros(sequencia, 7) : convenio + Zeros(sequencia, 5);
        livre = numero + "1234" + "00012345" + carteira;
    }
    // 43 digits: bank and currency 4, factor 4, amount in cents 10, free field 25. For convênio
    // 123456, carteira 11 and number 70174 the weighted sum is 626, remainder 10, so the general
    // digit is 1.
    const std::string corpo = "0019" + Fator(2027, 1, 15) + "0000015000" + livre;
    // The digit goes in as the fifth position, between the currency and the factor, so it must be
    // worked out before the final code is put together.
    const std::string barras = corpo.substr(0, 4) + DigitoGeral(corpo) + corpo.substr(4);
    // The free field is spread over the first three fields of the line: five digits after bank and
    // currency, then ten and ten. Each field has its own modulo-10 digit, while the fourth block
    // repeats the general digit and the last one carries factor and amount.
    const std::string c1 = barras.substr(0, 4) + livre.substr(0, 5), c2 = livre.substr(5, 10), c3 = livre.substr(15, 10);
    const std::string linha = c1.substr(0, 5) + "." + c1.substr(5) + Mod10(c1) + " " + c2.substr(0, 5) + "." +
                              c2.substr(5) + Mod10(c2) + " " + c3.substr(0, 5) + "." + c3.substr(5) + Mod10(c3) +
                              " " + barras.substr(4, 1) + " " + barras.substr(5, 14);
    return {digito ? numero + "-" + DigitoBB(numero) : numero, barras, linha};
}

}  // namespace publicado

// The library's printed number, bar code and line are compared with those of Compor for 20
// combinations. The library's own bar code is handed to MontarLinhaDigitavel, so a wrong bar code
// makes both comparisons fail, and the first one to look at is the bar code.
TEST(BancoBrasilPublicado, EveryConvenioSizeAndCarteiraAgainstTheBanksRules) {
    struct Convenio {
        const char* convenio;
        const char* sequencia;
        std::vector<const char*> carteiras;
    };
    // The 17-digit number appears only with carteiras 16 and 18, while the other rows use the same
    // six carteiras. A new row must keep to a combination that Compor knows how to form.
    const Convenio casos[] = {
        {"1234", "55", {"11", "16", "17", "18", "31", "51"}},
        {"123456", "70174", {"11", "16", "17", "18", "31", "51"}},
        {"123456", "12345678901234567", {"16", "18"}},
        {"1234567", "123", {"11", "16", "17", "18", "31", "51"}},
    };
    for (const Convenio& k : casos) {
        for (const char* carteira : k.carteiras) {
            // The trace names the combination in any failure inside the loop, which would
            // otherwise show two long numbers and no clue about the case.
            SCOPED_TRACE(std::string("convenio ") + k.convenio + ", carteira " + carteira + ", numero " + k.sequencia);
            TOrviBoleto b;
            b.Banco().SetTipoCobranca(cobBancoDoBrasil);
            Conta conta;
            conta.convenio = k.convenio;
            Beneficiario(b, conta);
            TOrviTitulo& t = Titulo(b, carteira, "NF-1", k.sequencia, "150,00", EncodeDate(2027, 1, 15));
            const publicado::Boleto esperado = publicado::Compor(k.convenio, carteira, k.sequencia);
            EXPECT_EQ(b.Banco().MontarCampoNossoNumero(t), esperado.nossoNumero);
            const std::string barras = CodigoDeBarras(
                b, t, std::string("BB publicado convenio ") + k.convenio + " carteira " + carteira);
            EXPECT_EQ(barras, esperado.barras);
            EXPECT_EQ(b.Banco().MontarLinhaDigitavel(barras, t), esperado.linha);
        }
    }
    // The case that lost its number: convênio 123456, carteira 11, number 70174.
    EXPECT_EQ(publicado::Compor("123456", "11", "70174").barras.substr(19), "1234567017412340001234511");
}

// A combination without a form must be refused at each point where the number would leave the
// program: the bar code, the printed number and the two remittances. The same text is expected
// from all four, so the user learns the cause wherever it first shows.
TEST(BancoBrasilPublicado, CombinationsWithoutAPublishedFormAreRefused) {
    struct Caso {
        const char* nome;
        TOrviTipoCobranca tipo;
        const char* convenio;
        const char* carteira;
        const char* nosso;
        const char* erro;
    };
    const char* const k8 = "Banco do Brasil: convênio de 8 dígitos não tem composição de nosso número e código de "
                           "barras publicada pelo banco (convênios de 4, 6 ou 7 dígitos).";
    const char* const k5 = "Banco do Brasil: convênio de 5 dígitos não tem composição de nosso número e código de "
                           "barras publicada pelo banco (convênios de 4, 6 ou 7 dígitos).";
    // The kind of collection matters as well as the convênio: six digits are accepted in the
    // ordinary kind but refused for the API, which takes seven. The last row has an accepted
    // length, and there the number is at fault, because its first seven digits are 7654321 and not
    // the convênio.
    const Caso casos[] = {
        {"8 digits, carteira 11", cobBancoDoBrasil, "12345678", "11", "123", k8},
        {"8 digits, carteira 17", cobBancoDoBrasil, "12345678", "17", "123", k8},
        {"8 digits, carteira 18", cobBancoDoBrasil, "12345678", "18", "123", k8},
        {"8 digits, web service", cobBancoDoBrasilWS, "12345678", "17", "123", k8},
        {"8 digits, Pense Bank", cobPenseBankAPI, "12345678", "17", "123",
         "Pense Bank: convênio de 8 dígitos não tem composição de nosso número e código de barras publicada pelo "
         "banco (convênios de 4, 6 ou 7 dígitos)."},
        {"5 digits, carteira 17", cobBancoDoBrasil, "12345", "17", "123", k5},
        {"5 digits, carteira 31", cobBancoDoBrasil, "12345", "31", "123", k5},
        {"API, 6 digits", cobBancoDoBrasilAPI, "123456", "17", "123",
         "Banco do Brasil: convênio de 6 dígitos não tem composição publicada para a cobrança pela API (convênio "
         "de 7 dígitos)."},
        {"API, 4 digits", cobBancoDoBrasilAPI, "1234", "11", "1",
         "Banco do Brasil: convênio de 4 dígitos não tem composição publicada para a cobrança pela API (convênio "
         "de 7 dígitos)."},
        {"7 digits, 17-digit number of another convênio", cobBancoDoBrasil, "1234567", "17", "76543210000000123",
         "Banco do Brasil: com convênio de 7 dígitos o nosso número de 17 dígitos deve começar pelo convênio "
         "1234567."},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        TempDirBB dir;
        TOrviBoleto b;
        b.Banco().SetTipoCobranca(c.tipo);
        Conta conta;
        conta.convenio = c.convenio;
        Beneficiario(b, conta);
        // The variation has to be filled in, since a remittance without it is refused with another
        // text and the comparison with the expected one would fail.
        b.Cedente().Modalidade = "019";
        // Creating the title raises no error in these cases; the refusal comes when the number has
        // to be composed. The title can therefore stay in the list and be used for the four
        // checks.
        TOrviTitulo& t = Titulo(b, c.carteira, "NF-9", c.nosso, "150,00", EncodeDate(2027, 1, 15));
        // Turns the outcome into a text, so that a call that does not fail shows up as "(no
        // error)" beside the expected message. An exception of another type is not caught and
        // fails the test.
        auto erro = [](auto&& f) {
            try {
                f();
            } catch (const EOrviBoleto& e) {
                return std::string(e.what());
            }
            return std::string("(no error)");
        };
        EXPECT_EQ(erro([&] { b.Banco().MontarCodigoBarras(t); }), c.erro);
        EXPECT_EQ(erro([&] { b.Banco().MontarCampoNossoNumero(t); }), c.erro);
        b.DirArqRemessa = dir.path;
        for (TOrviLayoutRemessa layout : {c400, c240}) {
            b.LayoutRemessa = layout;
            // Each layout gets its own file name, so a file left by the first attempt could not be
            // taken for one from the second.
            b.NomeArqRemessa = layout == c400 ? "r400.rem" : "r240.rem";
            EXPECT_EQ(erro([&] { b.GerarRemessa(1); }), c.erro);
            EXPECT_FALSE(std::filesystem::exists(dir.path + "/" + b.NomeArqRemessa));
        }
    }
    // A number longer than the convênio's sequence is refused, never cut.
    TOrviBoleto b;
    b.Banco().SetTipoCobranca(cobBancoDoBrasil);
    Conta conta;
    conta.convenio = "123456";
    Beneficiario(b, conta);
    TOrviTitulo& t = b.CriarTituloNaLista();
    // The carteira is set before the number because the limit is looked up when the number is set.
    // Carteira 16 is in the list on purpose: it also takes free 17-digit numbers, yet six digits
    // are neither that nor within five, and must be refused.
    for (const char* carteira : {"11", "16", "31", "51"}) {
        t.SetCarteira(carteira);
        try {
            t.SetNossoNumero("123456");
            ADD_FAILURE() << carteira << ": no error";
        } catch (const EOrviBoleto& e) {
            EXPECT_STREQ(e.what(), "Tamanho Máximo do Nosso Número é: 5") << carteira;
        }
    }
}

// The two numbers are picked for their remainders. The prefix 1234 adds 7+16+27+8 = 58; sequence 2
// adds 2×9 and gives 76, remainder 10, printed as X. Sequence 7 adds 7×9 and gives 121, remainder
// 0, printed as 0 and not as X or left out.
TEST(BancoBrasil, RemainderTenIsXAndZeroIsZero) {
    TOrviBoleto b;
    b.Banco().SetTipoCobranca(cobBancoDoBrasil);
    Conta conta;
    conta.convenio = "1234";
    Beneficiario(b, conta);
    TOrviTitulo& t = Titulo(b, "18", "NF-2", "2", "10,00", EncodeDate(2027, 1, 15));
    EXPECT_EQ(b.Banco().MontarCampoNossoNumero(t), "12340000002-X");
    t.SetNossoNumero("7");
    EXPECT_EQ(b.Banco().MontarCampoNossoNumero(t), "12340000007-0");
    CodigoDeBarras(b, t, "BB digito 0");
}

TEST(BancoBrasil, ApiKindPrintsWithoutDigitAndKeepsTheBarcode) {
    TOrviBoleto b;
    b.Banco().SetTipoCobranca(cobBancoDoBrasil);
    Beneficiario(b);  // convênio 1234567
    TOrviTitulo& t = Titulo(b, "17", "NF-3", "123", "10,00", EncodeDate(2027, 1, 15));
    // The bar code is taken before the kind changes, because the same title in the same boleto is
    // asked again afterwards and the two codes must be equal.
    const std::string barras = b.Banco().MontarCodigoBarras(t);
    b.Banco().SetTipoCobranca(cobBancoDoBrasilAPI);
    // The API form is the 17-digit number with three zeros in front, 20 digits in all, and no
    // check digit.
    EXPECT_EQ(b.Banco().MontarCampoNossoNumero(t), "00012345670000000123");
    EXPECT_EQ(CodigoDeBarras(b, t, "BB API"), barras);
}

// A caller may set the nosso número before the carteira (the back office's remittance did):
// the title, its bar code and both remittances are the same as in the other order.
TEST(BancoBrasil, NossoNumeroBeforeCarteiraGivesTheSameTitle) {
    // The two orders are run for each layout with everything else equal, so a difference between
    // the files can come only from the order in which carteira and number were set.
    for (TOrviLayoutRemessa layout : {c400, c240}) {
        std::string arquivos[2], barras[2];
        for (int ordem = 0; ordem < 2; ++ordem) {
            // Each run fixes its own clock. Without it the creation time in the headers could
            // differ between the two runs and the files would not compare equal.
            RelogioFixo relogio;
            TOrviBoleto b;
            b.Banco().SetTipoCobranca(cobBancoDoBrasil);
            Beneficiario(b);
            b.Cedente().Modalidade = "019";
            b.LayoutRemessa = layout;
            TOrviTitulo& t = b.CriarTituloNaLista();
            if (ordem == 0) {
                t.SetCarteira("17");
                t.SetNossoNumero("42");
            } else {
                // Setting the number first works here because the convênio has seven digits, whose
                // width is 10 whatever the carteira. With six digits the width does depend on the
                // carteira, and asking for it with an empty one is refused, as the next test
                // shows.
                t.SetNossoNumero("42");
                t.SetCarteira("17");
            }
            t.NumeroDocumento = "NF-42";
            t.SetValorDocumento(Money("10,00"));
            t.SetVencimento(EncodeDate(2027, 1, 15));
            t.DataDocumento = EncodeDate(2026, 12, 1);
            Pagador(t);
            EXPECT_EQ(t.NossoNumero(), "0000000042");
            barras[ordem] = b.Banco().MontarCodigoBarras(t);
            std::ostringstream out;
            b.GerarRemessaStream(1, out);
            arquivos[ordem] = out.str();
        }
        EXPECT_EQ(barras[0], barras[1]);
        EXPECT_EQ(arquivos[0], arquivos[1]) << (layout == c400 ? "CNAB 400" : "CNAB 240");
    }
}

// The width cannot be known without a convênio, nor, for one of six digits, without a carteira.
// Both refusals must name what is missing so that the caller can supply it and try again.
TEST(BancoBrasil, MissingConvenioOrCarteira) {
    TOrviBoleto b;
    b.Banco().SetTipoCobranca(cobBancoDoBrasil);
    Conta conta;
    conta.convenio = "";
    Beneficiario(b, conta);
    TOrviTitulo& t = b.CriarTituloNaLista();
    t.SetCarteira("17");
    EXPECT_THROW(
        {
            try {
                t.SetNossoNumero("1");
            } catch (const EOrviBoleto& e) {
                EXPECT_STREQ(e.what(), "Banco do Brasil requer que o Convênio do Cedente seja informado.");
                // Thrown again so that the surrounding EXPECT_THROW still sees it; the inner
                // handler is there only to compare the text.
                throw;
            }
        },
        EOrviBoleto);
    b.Cedente().Convenio = "123456";
    // The lambda returns the message, or an empty text when nothing is thrown, which cannot equal
    // the expected one. A missing refusal thus fails the test without a separate check.
    EXPECT_EQ(std::string([&] {
                  try {
                      b.Banco().CalcularTamMaximoNossoNumero("", "1", "");
                  } catch (const EOrviBoleto& e) {
                      return std::string(e.what());
                  }
                  return std::string();
              }()),
              "Banco do Brasil requer que a carteira seja informada antes do Nosso Número.");
}

// ---- CNAB 240 ----

class Remessa240 : public ::testing::Test {
protected:
    // The first title is kept plain and the second carries interest, a fine, a message and a
    // company as payer, so the same file shows both a segment R with a fine and titles of both
    // sorts. The variation in Modalidade is needed or the writer refuses the file.
    void SetUp() override {
        b.Banco().SetTipoCobranca(cobBancoDoBrasil);
        Beneficiario(b);  // convênio 7
        b.Cedente().Modalidade = "019";
        b.LayoutRemessa = c240;
        Titulo(b, "17", "NF-1001", "1001", "150,00", EncodeDate(2027, 1, 15));
        TOrviTitulo& t2 = Titulo(b, "17", "NF-1002", "1002", "1234,56", EncodeDate(2027, 2, 15));
        t2.ValorMoraJuros = 0.5;
        t2.DataMoraJuros = EncodeDate(2027, 2, 16);
        t2.PercentualMulta = 2;
        t2.DataMulta = EncodeDate(2027, 2, 16);
        t2.Mensagem() = {"Não receber após 30 dias"};
        t2.Sacado().Pessoa = pJuridica;
        t2.Sacado().CNPJCPF = "12.345.678/0001-95";
    }
    // The number is a parameter because the header has only six positions for it, and one test
    // passes seven digits to see it refused.
    std::string Gerar(int numero = 7) {
        std::ostringstream out;
        b.GerarRemessaStream(numero, out);
        return out.str();
    }
    // As in C++ members are built in declaration order, the clock is fixed before the boleto
    // exists and is released after it.
    RelogioFixo relogio;
    TOrviBoleto b;
};

// Two titles of three segments give 2+6+2 = 10 records. The golden file guards the whole text; the
// single checks name the fields that carry a decision, so that a failure tells which rule changed.
TEST_F(Remessa240, TwoTitlesGoldenNumberingAndTrailers) {
    const std::string arquivo = Gerar();
    ExpectRegistrosCnab(arquivo, 240);
    ExpectGolden(arquivo, "bb_remessa240.rem");
    const auto l = Linhas(arquivo);
    ASSERT_EQ(l.size(), 10u);
    ExpectRegistro(l[0], 240, 8, '0');
    ExpectRegistro(l[1], 240, 8, '1');
    const char segmentos[] = {'P', 'Q', 'R', 'P', 'Q', 'R'};
    for (int i = 0; i < 6; ++i) {
        ExpectRegistro(l[2 + i], 240, 8, '3', segmentos[i]);
        // The sequence runs through the lot, so the second title starts at 4. The text "0000" plus
        // one digit is right only while there are fewer than ten segments.
        EXPECT_EQ(Campo(l[2 + i], 9, 5), "0000" + std::to_string(i + 1));
    }
    // The lot trailer counts 1+6+1 = 8 records, and the file trailer adds the file's own header
    // and trailer to make 10.
    EXPECT_EQ(Campo(l[8], 18, 6), "000008");
    EXPECT_EQ(Campo(l[9], 24, 6), "000010");
    // Convênio 7: composed number without digit; carteira 17 simple gives code 7.
    EXPECT_EQ(Campo(l[2], 38, 20), "12345670000001001   ");
    EXPECT_EQ(Campo(l[2], 58, 1), "7");
    EXPECT_EQ(Campo(l[2], 107, 2), "02");
    EXPECT_EQ(Campo(l[0], 164, 3), "030");
    EXPECT_EQ(Campo(l[0], 223, 6), "CSP000");
    EXPECT_EQ(Campo(l[1], 14, 3), "020");
    // Fine of 2 % on the second title's segment R; its message line.
    EXPECT_EQ(Campo(l[7], 66, 1), "2");
    // The fine of 2 % is written with two implied decimals as 200, in 15 positions.
    EXPECT_EQ(Campo(l[7], 75, 15), "000000000000200");
    // The comparison is made in the file's encoding: the message has 24 characters and 24 bytes
    // there, but 26 bytes in UTF-8, so reading 24 positions against the source text would not
    // match.
    EXPECT_EQ(Campo(l[7], 100, 24), platform::sys::Utf8ToCp1252("Não receber após 30 dias"));  // the file is ANSI
    for (int i = 0; i < b.ListadeBoletos().Count(); ++i)
        CodigoDeBarras(b, b.ListadeBoletos()[i], "BB 240 titulo " + std::to_string(i + 1));
}

// Only the second title is sent by e-mail, so its segment S follows its R with sequence 7. The
// extra record has to reach both trailers, which go from 8 and 10 to 9 and 11.
TEST_F(Remessa240, EmailTitleAddsSegmentS) {
    b.ListadeBoletos()[1].CarteiraEnvio = tceBancoEmail;
    const auto l = Linhas(Gerar());
    ASSERT_EQ(l.size(), 11u);
    ExpectRegistro(l[8], 240, 8, '3', 'S');
    EXPECT_EQ(Campo(l[8], 9, 5), "00007");
    EXPECT_EQ(Campo(l[8], 18, 3), "800");
    EXPECT_EQ(Campo(l[8], 21, 17), "maria@example.com");
    EXPECT_EQ(Campo(l[9], 18, 6), "000009");
    EXPECT_EQ(Campo(l[10], 24, 6), "000011");
}

// The writer turns values such as the species into bank codes. If it stored them in the title, a
// second run would start from the converted values, so the test checks two fields and then writes
// the file again. The fixed clock keeps the headers equal.
TEST_F(Remessa240, WritingLeavesTheTitlesAndGivesTheSameFileTwice) {
    const std::string primeira = Gerar();
    EXPECT_EQ(b.ListadeBoletos()[0].EspecieDoc, "DM");
    EXPECT_EQ(b.ListadeBoletos()[0].CodigoMora(), "");
    EXPECT_EQ(Gerar(), primeira);
}

TEST_F(Remessa240, VersionsProtestAndWriteOffDays) {
    // The file version changes more than its own field: the lot version goes from 020 to 043, and
    // the text at 223 that the default version writes is left blank.
    b.Banco().SetLayoutVersaoArquivo(84);
    TOrviTitulo& t = b.ListadeBoletos()[0];
    // With protest in calendar days and 15 days, the three positions read "115", code 1 followed
    // by the days. The write-off date is given as a date and is written as its distance from the
    // due date, 10 days.
    t.CodigoNegativacao = cnProtestarCorrido;
    t.SetDiasDeProtesto(15);
    t.DataBaixa = platform::sys::IncDay(t.Vencimento(), 10);
    auto l = Linhas(Gerar());
    EXPECT_EQ(Campo(l[0], 164, 3), "084");
    EXPECT_EQ(Campo(l[0], 223, 6), "      ");
    EXPECT_EQ(Campo(l[1], 14, 3), "043");
    EXPECT_EQ(Campo(l[2], 221, 3), "115");
    EXPECT_EQ(Campo(l[2], 225, 3), "010");
    // 120 days do not fit the two-digit field: the title and field are named.
    t.SetDiasDeProtesto(120);
    // The setter took 120 without complaint; the limit belongs to the two positions of this layout
    // and is checked when the file is written. Cutting the value to fit would send the bank
    // another deadline.
    try {
        Gerar();
        ADD_FAILURE() << "no error";
    } catch (const EOrviBoleto& e) {
        EXPECT_STREQ(e.what(), "Título NF-1001, dias de protesto: o valor 120 não cabe em 2 posições");
    }
    // A remittance number the six-digit header field cannot hold.
    t.SetDiasDeProtesto(15);
    // The protest days are back at 15, so the number of seven digits is the one thing left that
    // can make the writer throw.
    EXPECT_THROW(Gerar(1234567), EOrviBoleto);
}

// ---- CNAB 400 ----

class Remessa400 : public ::testing::Test {
protected:
    // No title is added here, because the CNAB 400 tests count records and each wants its own
    // list. The six-digit convênio is the starting point; a test for record "7" changes it to
    // seven.
    void SetUp() override {
        b.Banco().SetTipoCobranca(cobBancoDoBrasil);
        Conta conta;
        conta.convenio = "123456";
        Beneficiario(b, conta);
        b.Cedente().Modalidade = "019";
        b.LayoutRemessa = c400;
    }
    std::string Gerar() {
        std::ostringstream out;
        b.GerarRemessaStream(3, out);
        return out.str();
    }
    RelogioFixo relogio;
    TOrviBoleto b;
};

// One title is written under two convênio lengths to compare the two record forms. With six digits
// the detail is type 1 and holds the number with its digit at 63; with seven it is type 7 and
// holds 17 digits without one at 64.
TEST_F(Remessa400, Convenio6And7Goldens) {
    TOrviTitulo& t = Titulo(b, "17", "NF-2001", "12", "99,90", EncodeDate(2027, 1, 15));
    t.Sacado().SacadoAvalista.NomeAvalista = "Distribuidora Sol";
    t.Sacado().SacadoAvalista.Pessoa = pJuridica;
    t.Sacado().SacadoAvalista.CNPJCPF = "12345678000195";
    t.ValorDesconto = Money("5,00");
    const std::string seis = Gerar();
    ExpectRegistrosCnab(seis, 400);
    ExpectGolden(seis, "bb_remessa400_convenio6.rem");
    const auto l6 = Linhas(seis);
    ASSERT_EQ(l6.size(), 4u);  // header, detail "1", fine "599", trailer
    ExpectRegistro(l6[1], 400, 1, '1');
    // The field takes the composed number and its digit without a hyphen: 12345600012 and 2.
    EXPECT_EQ(Campo(l6[1], 63, 12), "12345600012" + DigitoBB("12345600012"));
    EXPECT_EQ(Campo(l6[1], 174, 6), "777777");
    // The guarantor's name and document share 40 positions: 17 letters, a blank, "CNPJ" and 14
    // digits make 36, and four blanks fill the rest. A longer name would compete with the document
    // for this space.
    EXPECT_EQ(Campo(l6[1], 352, 40), "DISTRIBUIDORA SOL CNPJ12345678000195    ");
    EXPECT_EQ(Campo(l6[2], 1, 4), "5999");
    EXPECT_EQ(Campo(l6[3], 395, 6), "000004");
    CodigoDeBarras(b, t, "BB 400 convenio 6");

    b.Cedente().Convenio = "1234567";
    // The number is set again after the convênio changes, because the earlier one was formed to
    // five digits and the new convênio needs ten. The composed result is 1234567 and 0000000012.
    t.SetNossoNumero("12");
    const std::string sete = Gerar();
    ExpectRegistrosCnab(sete, 400);
    ExpectGolden(sete, "bb_remessa400_convenio7.rem");
    const auto l7 = Linhas(sete);
    ExpectRegistro(l7[1], 400, 1, '7');
    EXPECT_EQ(Campo(l7[0], 130, 7), "1234567");
    EXPECT_EQ(Campo(l7[1], 32, 7), "1234567");
    EXPECT_EQ(Campo(l7[1], 64, 17), "12345670000000012");
    EXPECT_EQ(Campo(l7[1], 394, 1), "N");
    CodigoDeBarras(b, t, "BB 400 convenio 7");
}

// Convênio 6 on the carteiras the bank numbers only when it issues the boleto:
// each title the payee prints keeps its own number in both formats.
TEST_F(Remessa400, Convenio6CarteirasNumberedByThePayeeKeepEachNumber) {
    Titulo(b, "11", "NF-3001", "70174", "150,00", EncodeDate(2027, 1, 15));
    Titulo(b, "31", "NF-3002", "70175", "150,00", EncodeDate(2027, 1, 15));
    Titulo(b, "51", "NF-3003", "70176", "150,00", EncodeDate(2027, 1, 15));
    const char* const numeros[] = {"12345670174", "12345670175", "12345670176"};
    // Both files are written from the same list, first in 400 and then in 240, so the first
    // writing must leave the numbers alone for the second to match.
    const auto l400 = Linhas(Gerar());
    b.LayoutRemessa = c240;
    const auto l240 = Linhas(Gerar());
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(numeros[i]);
        const std::string n = std::string(numeros[i]) + DigitoBB(numeros[i]);
        // In CNAB 400 each title takes two records here, the detail and the fine, so details are
        // at 1, 3 and 5. In CNAB 240 it takes three segments after two headers, so the P segments
        // are at 2, 5 and 8.
        EXPECT_EQ(Campo(l400[1 + 2 * i], 63, 12), n);
        EXPECT_EQ(Campo(l240[2 + 3 * i], 38, 20), n + std::string(8, ' '));
        EXPECT_EQ(b.Banco().MontarCampoNossoNumero(b.ListadeBoletos()[i]),
                  std::string(numeros[i]) + "-" + DigitoBB(numeros[i]));
    }
    // Issued by the bank, the title goes without a number for the bank to give it.
    b.Cedente().ResponEmissao = tbBancoEmite;
    b.LayoutRemessa = c400;
    EXPECT_EQ(Campo(Linhas(Gerar())[1], 63, 12), "00000000000 ");
}

// The free 17-digit number has no room in record "1": refused, not cut.
TEST_F(Remessa400, Convenio6FreeNumberDoesNotFitRecord1) {
    // Carteira 18 accepts the full number and the title is created without error, so the refusal
    // comes from the writer, which has only 11 positions for it. The message names the title,
    // because a file may hold many.
    Titulo(b, "18", "NF-3004", "12345678901234567", "150,00", EncodeDate(2027, 1, 15));
    try {
        Gerar();
        ADD_FAILURE() << "no error";
    } catch (const EOrviBoleto& e) {
        EXPECT_STREQ(e.what(), "Título NF-3004, nosso número: o número de 17 dígitos não cabe no registro 1 do CNAB "
                               "400 (11 posições)");
    }
}

// 15/01 to 25/01 is ten calendar days. The deadline is split over two fields, the instruction at
// 157 and the number of days at 392, and both must be filled for the bank to know it.
TEST_F(Remessa400, ProtestTenCalendarDaysIs0006) {
    TOrviTitulo& t = Titulo(b, "17", "NF-2002", "13", "50,00", EncodeDate(2027, 1, 15));
    t.SetTipoDiasProtesto(diCorridos);
    t.SetDataProtesto(EncodeDate(2027, 1, 25));
    const auto l = Linhas(Gerar());
    EXPECT_EQ(Campo(l[1], 157, 4), "0006");
    EXPECT_EQ(Campo(l[1], 392, 2), "10");
    EXPECT_EQ(t.Instrucao1(), "");  // the title's instructions are not rewritten
}

TEST_F(Remessa400, ProtestInstructionCases) {
    struct Caso {
        const char* nome;
        const char* i1;
        TOrviTipoDiasIntrucao tipo;
        // A zero leaves the protest date unset. That is how the second case checks an instruction
        // typed by the user with no date behind it.
        int diasUteis;  // 0: no protest date
        const char* instrucoes;
        const char* dias;
    };
    // Four business days are expressed by instruction 04 alone, with the days field blank.
    // Instruction 10 without a date passes through as typed, followed by 00.
    const Caso casos[] = {
        {"quatro dias uteis", "", diUteis, 4, "0400", "  "},
        {"instrucao 10 sem data", "10", diCorridos, 0, "1000", "  "},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // The list is emptied for each case so that the title under test is the first detail,
        // record 1.
        b.ListadeBoletos().Clear();
        TOrviTitulo& t = Titulo(b, "17", "NF-2003", "14", "50,00", EncodeDate(2027, 1, 15));  // a Friday
        t.Instrucao1() = c.i1;
        t.SetTipoDiasProtesto(c.tipo);
        if (c.diasUteis) t.SetDataProtesto(EncodeDate(2027, 1, 21));  // Mon-Thu: 4 business days
        const auto l = Linhas(Gerar());
        EXPECT_EQ(Campo(l[1], 157, 4), c.instrucoes);
        EXPECT_EQ(Campo(l[1], 392, 2), c.dias);
    }
}

// One title grows to three records, the detail, the fine and the negativation record, so the file
// has 1+3+1 = 5. The seven days go into the detail's field at 392, as for a protest.
TEST_F(Remessa400, Instruction88AddsFineAndNegativationRecords) {
    TOrviTitulo& t = Titulo(b, "17", "NF-2004", "15", "50,00", EncodeDate(2027, 1, 15));
    t.Instrucao1() = "88";
    t.SetDiasDeProtesto(7);
    t.OrgaoNegativador() = "1";
    const auto l = Linhas(Gerar());
    ASSERT_EQ(l.size(), 5u);
    EXPECT_EQ(Campo(l[1], 157, 4), "8800");
    EXPECT_EQ(Campo(l[1], 392, 2), "07");
    EXPECT_EQ(Campo(l[2], 1, 3), "599");
    ExpectRegistro(l[3], 400, 1, '5');
    EXPECT_EQ(Campo(l[3], 1, 5), "50801");
    EXPECT_EQ(Campo(l[3], 6, 395), std::string(395, ' '));
}

// The same instruction twice is refused, but 00 in both places is accepted, so a comparison of the
// two fields must let that value through. The last check confirms that writing leaves the title's
// text as it was.
TEST_F(Remessa400, EqualInstructionsAreRefused) {
    TOrviTitulo& t = Titulo(b, "17", "NF-2005", "16", "50,00", EncodeDate(2027, 1, 15));
    t.Instrucao1() = "05";
    t.Instrucao2() = "05";
    EXPECT_THROW(Gerar(), EOrviBoleto);
    t.Instrucao1() = t.Instrucao2() = "00";
    EXPECT_NO_THROW(Gerar());
    EXPECT_EQ(t.Instrucao1(), "00");
}

// ---- returns ----

class Retorno : public ::testing::Test {
protected:
    void SetUp() override {
        b.Banco().SetTipoCobranca(cobBancoDoBrasil);
        Beneficiario(b);
    }
    // The tests built on this fixture set no layout, although they read files of 240 and of 400
    // columns. The stream is local, so the titles checked afterwards must not depend on it.
    void Ler(const std::string& texto) {
        std::istringstream in(texto);
        b.LerRetorno(&in);
    }
    TOrviBoleto b;
};

// The header carries the payee that the reader compares or takes over: CNPJ at 19, convênio at 33,
// agency at 53, account at 59. The last text packs four fields: the return mark 2, the date, the
// time and the file number, read back as 4.
std::string Header240() {
    return Linha(240).at(1, "00100000").at(18, "211222333000181").at(33, "001234567").at(53, "012345")
        .at(59, "0000000123456").at(73, "PADARIA ESTRELA LTDA").at(143, "21812202609301500004");
}

// A lone U comes first and must create nothing; the T and U after it make one title. The two carry
// different occurrences, 03 and 06, and the title keeps the refusal from the T, so the U adds
// amounts and dates without changing the kind.
TEST_F(Retorno, Cnab240TakesSegmentsTAndUWithAlphanumericReasons) {
    const std::string t = Linha(240).at(1, "0010001300002T 03").at(38, "12345670000001001").at(58, "7")
                              .at(59, "NF-1001").at(74, "15012027").at(82, "000000000015000").at(106, "SEU-1001")
                              .at(199, "000000000000250").at(214, "A312  ");
    const std::string u = Linha(240).at(1, "0010001300003U 06").at(18, "000000000000010").at(78, "000000000015000")
                              .at(93, "000000000014750").at(138, "1801202719012027");
    Ler(Arquivo({Header240(), Linha(240).at(1, "00100011T"), Linha(240).at(1, "0010001300001U"), t, u,
                 Linha(240).at(1, "00100015"), Linha(240).at(1, "00199999")}));
    ASSERT_EQ(b.ListadeBoletos().Count(), 1);
    const TOrviTitulo& ti = b.ListadeBoletos()[0];
    // The file holds 12345670000001001, convênio and sequence together, and the title keeps only
    // the ten digits of the sequence. Left in, the convênio would be added a second time when the
    // number is composed.
    EXPECT_EQ(ti.NossoNumero(), "0000001001");
    EXPECT_EQ(ti.OcorrenciaOriginal.Tipo, toRetornoRegistroRecusado);
    EXPECT_EQ(ti.ValorDocumento(), Money("150,00"));
    // Received and paid mean the payer's amount in every layout; the net credit apart.
    EXPECT_EQ(ti.ValorRecebido, Money("150,00"));
    EXPECT_EQ(ti.ValorPago, Money("150,00"));
    EXPECT_EQ(ti.ValorCreditado, Money("147,50"));
    EXPECT_EQ(ti.DataCredito, EncodeDate(2027, 1, 19));
    // The field at 214 holds pairs: "A3", "12" and a blank one that counts for nothing. Motives
    // are kept as text because of such letters; turned into numbers, "A3" would make the whole
    // title unreadable.
    EXPECT_EQ(ti.MotivoRejeicaoComando, (TStringList{"A3", "12"}));
    EXPECT_EQ(ti.DescricaoMotivoRejeicaoComando[0], "Rejeição da alteração dos dados do Sacador/avalista");
    // Motive 12 has no text of its own for this occurrence, so one is made from the occurrence and
    // the code, and the user still sees what the bank sent.
    EXPECT_EQ(ti.DescricaoMotivoRejeicaoComando[1], "12-Entrada rejeitada (motivo 12)");
    EXPECT_EQ(b.Banco().TamanhoMaximoNossoNum(), 10);
    EXPECT_EQ(b.NumeroArquivo, 4);
}

TEST_F(Retorno, RefusedReturnLeavesThePreviousTitles) {
    Titulo(b, "17", "NF-1", "1", "10,00", EncodeDate(2027, 1, 15));
    std::string h = Header240();
    // Changing the first three characters makes the header another bank's. The refusal must come
    // before the list is cleared, or the user would lose the titles by picking the wrong file.
    h.replace(0, 3, "237");
    b.LeCedenteRetorno = false;
    std::istringstream in(Arquivo({h, Linha(240).at(1, "23799999")}));
    EXPECT_THROW(b.LerRetorno(&in), EOrviBoleto);
    ASSERT_EQ(b.ListadeBoletos().Count(), 1);
    EXPECT_EQ(b.ListadeBoletos()[0].NumeroDocumento, "NF-1");
}

// The header has two places for the convênio: six digits at 41 and seven at 150. A caller fills
// the one it wants and passes zeros or blanks for the other.
std::string Header400(const char* convenio6, const char* convenio7) {
    return Linha(400).at(1, "02RETORNO01COBRANCA").at(27, "12345").at(32, "00012345").at(40, "6")
        .at(41, convenio6).at(47, "PADARIA ESTRELA LTDA").at(77, "001BANCODOBRASIL").at(95, "181226")
        .at(101, "0000042").at(150, convenio7).at(395, "000001");
}

// The payee starts without a convênio and takes it from the header, so the choice between the two
// detail readers has to be made after the header is read. With the empty value still in force, the
// number at 71 would not be found.
TEST_F(Retorno, Cnab400OfASevenDigitConvenioTakesTheConvenio7Reader) {
    b.LeCedenteRetorno = true;
    b.Cedente().Convenio = "";
    // The text at 107 packs carteira 17, occurrence 06 and the date 18/01/26. The digit at 81
    // follows the number in the file and is not part of what the title keeps.
    const std::string d = Linha(400).at(1, "702").at(39, "SEU-7").at(71, "0000000123").at(81, "2")
                              .at(107, "1706180126").at(117, "NF-7").at(147, "150127").at(153, "0000000015000")
                              .at(176, "190126").at(254, "0000000014950").at(395, "000002");
    Ler(Arquivo({Header400("000000", "1234567"), d, Linha(400).at(1, "9")}));
    EXPECT_EQ(b.Cedente().Convenio, "1234567");
    ASSERT_EQ(b.ListadeBoletos().Count(), 1);
    const TOrviTitulo& t = b.ListadeBoletos()[0];
    EXPECT_EQ(t.NossoNumero(), "0000000123");  // 71-80: only the convênio-7 reader takes it there
    // The payee's own text keeps the full 25 positions with its trailing blanks, so a comparison
    // with the text that was sent has to allow for them.
    EXPECT_EQ(t.SeuNumero, "SEU-7                    ");
    EXPECT_EQ(t.CaracTitulo, tcVinculada);
    EXPECT_EQ(t.OcorrenciaOriginal.Tipo, toRetornoLiquidado);
    EXPECT_EQ(t.CodigoLiquidacao, "06");
    EXPECT_EQ(t.CodigoLiquidacaoDescricao, "06-Liquidação Normal");
    EXPECT_EQ(t.ValorRecebido, Money("149,50"));
    EXPECT_EQ(t.ValorPago, Money("149,50"));
    EXPECT_EQ(t.DataCredito, EncodeDate(2026, 1, 19));
    EXPECT_EQ(b.NumeroArquivo, 42);
}

TEST_F(Retorno, Cnab400Convenio6ReasonsAndABadReasonNamesItsLine) {
    b.Cedente().Convenio = "123456";
    b.Cedente().SetAgencia("1234");
    b.Cedente().SetConta("00012345");
    // The lambda returns the plain string, not the builder, so that lines can be changed
    // afterwards with replace. Every line comes out with sequence 000002; a second detail in the
    // same file has to be given its own.
    auto detalhe = [](const char* codigo, const char* motivo, const char* nosso) {
        return Linha(400).at(1, "1").at(38, "SEU-6").at(63, nosso).at(81, motivo).at(107, "17").at(109, codigo)
            .at(111, "160127").at(147, "150127").at(153, "0000000015000").at(254, "0000000015000").at(395, "000002").s;
    };
    Ler(Arquivo({Header400("123456", "       "), detalhe("03", "16", "12345600012"), Linha(400).at(1, "9")}));
    ASSERT_EQ(b.ListadeBoletos().Count(), 1);
    const TOrviTitulo& t = b.ListadeBoletos()[0];
    // The eleven digits at 63 are convênio and sequence, and only the five digits of the sequence
    // are kept: 12345600012 gives 00012.
    EXPECT_EQ(t.NossoNumero(), "00012");
    EXPECT_EQ(t.OcorrenciaOriginal.Tipo, toRetornoComandoRecusado);
    EXPECT_EQ(t.MotivoRejeicaoComando, (TStringList{"16"}));
    EXPECT_EQ(t.DescricaoMotivoRejeicaoComando, (TStringList{"16-Comando recusado (motivo 16)"}));

    // A reason that is no number: that detail is left out, naming the line; the other is read.
    std::vector<std::string> dois = {Header400("123456", "       "), detalhe("06", "00", "12345600013"),
                                     detalhe("03", "AB", "12345600014"), Linha(400).at(1, "9")};
    dois[2].replace(394, 6, "000003");  // each record its own sequence number
    Ler(Arquivo(dois));
    EXPECT_EQ(NaoLidas(b), Nomes{"3: Linha 3 do retorno: motivo de rejeição 'AB' não é numérico"});
    ASSERT_EQ(b.ListadeBoletos().Count(), 1);
    EXPECT_EQ(b.ListadeBoletos()[0].NossoNumero(), "00013");

    // A convênio of 6 has records "1" only: a liquidation whose type was damaged into "7"
    // (the other convênio's record, which this reader would pass over) is named, not lost.
    std::vector<std::string> sete = dois;
    // The damaged record is the first detail and the good one comes after it, which also shows
    // that reading goes on past a line that was not understood.
    sete[2] = detalhe("06", "00", "12345600014");
    sete[2].replace(394, 6, "000003");
    sete[1][0] = '7';
    Ler(Arquivo(sete));
    ASSERT_EQ(b.ListadeBoletos().Count(), 1);
    EXPECT_EQ(b.ListadeBoletos()[0].NossoNumero(), "00014");
    ASSERT_EQ(b.LinhasNaoLidas().size(), 1u);
    EXPECT_EQ(b.LinhasNaoLidas()[0].linha, 2);
    // Only the part that names the record type is looked for, so the rest of the sentence may
    // change without breaking the test.
    EXPECT_NE(b.LinhasNaoLidas()[0].motivo.find("registro de tipo \"7\""), std::string::npos) << b.LinhasNaoLidas()[0].motivo;
}

// Every code 01-99 a bank may send reads back as itself, with the text of the
// bank's table or, for a code the table lacks, a text saying it is unknown.
void ExpectCodigosRetorno(const TListadeBoletos& lista, const std::set<int>& conhecidos) {
    // The count is asserted first because the loop indexes the list up to 98; with fewer titles it
    // would go past the end. Entry i holds code i + 1.
    ASSERT_EQ(lista.Count(), 99);
    for (int i = 0; i < 99; ++i) {
        const TOrviTitulo& t = lista[i];
        const std::string codigo = (i + 1 < 10 ? "0" : "") + std::to_string(i + 1);
        SCOPED_TRACE("code " + codigo);
        EXPECT_EQ(t.OcorrenciaOriginal.CodigoBanco(), codigo);
        const std::string texto = t.OcorrenciaOriginal.Descricao();
        if (conhecidos.count(i + 1)) {
            // Only the first two characters are compared, since the tables separate code and text
            // in two ways, "06 – Liquidação" and "06-Liquidação Normal".
            EXPECT_EQ(texto.substr(0, 2), codigo) << texto;
            EXPECT_EQ(texto.find("desconhecida"), std::string::npos) << texto;
        } else {
            EXPECT_EQ(texto, codigo + "-Ocorrência desconhecida");
            // An unknown code gets the general kind while its own number stays in the title, so
            // the bank's code is not lost when the kind says nothing about it.
            EXPECT_EQ(t.OcorrenciaOriginal.Tipo, toRetornoOutrasOcorrencias);
        }
    }
}

TEST_F(Retorno, EveryOccurrenceCodeReadsBackAsItselfIn240) {
    std::vector<std::string> linhas = {Header240(), Linha(240).at(1, "00100011T")};
    for (int c = 1; c <= 99; ++c) {
        const std::string codigo = (c < 10 ? "0" : "") + std::to_string(c);
        // Each code takes a T and a U, numbered 2c-1 and 2c, so the lot runs from 1 to 198. The
        // number is filled to five positions by hand because its length changes at 10 and at 100.
        const std::string t = std::to_string(2 * c - 1), u = std::to_string(2 * c);
        linhas.push_back(Linha(240).at(1, "00100013" + std::string(5 - t.size(), '0') + t + "T ").at(16, codigo)
                             .at(38, "12345670000001001").at(58, "7").at(74, "15012027").at(82, "000000000015000"));
        linhas.push_back(Linha(240).at(1, "00100013" + std::string(5 - u.size(), '0') + u + "U ").at(16, codigo)
                             .at(78, "000000000015000").at(138, "16012027"));
    }
    linhas.push_back(Linha(240).at(1, "00100015"));
    linhas.push_back(Linha(240).at(1, "00199999"));
    Ler(Arquivo(linhas));
    ExpectCodigosRetorno(b.ListadeBoletos(), {2, 3, 4, 5, 6, 9, 11, 12, 13, 14, 15, 17, 19, 20, 23, 24, 25, 26,
                                              27, 28, 29, 30, 44, 50, 85, 86});
    EXPECT_EQ(b.ListadeBoletos()[24].OcorrenciaOriginal.Descricao(), "25 – Protestado e Baixado");
    // A kind set by hand afterwards is described as that kind, not as the code read.
    TOrviTitulo& t = b.ListadeBoletos()[40];
    // Entry 40 was read with code 41, which the table does not know. Giving it a kind by hand must
    // drop the code that was read; otherwise the title would say liquidation and still show 41.
    t.OcorrenciaOriginal.Tipo = toRetornoLiquidado;
    EXPECT_EQ(t.OcorrenciaOriginal.CodigoBanco(), "06");
    EXPECT_EQ(t.OcorrenciaOriginal.Descricao(), "06 – Liquidação");
}

// One set serves both convênio forms, since the records differ in layout and not in the meaning of
// the codes. It differs from the list used for CNAB 240, where, for example, 27 is known and 7 is
// not.
const std::set<int> kConhecidos400 = {2,  3,  5,  6,  7,  8,  9,  10, 11, 12, 13, 14, 15, 16, 17, 19, 20, 21, 22, 23, 24,
                                      25, 26, 28, 31, 32, 33, 34, 35, 36, 37, 38, 39, 41, 44, 46, 72, 85, 86, 96, 97, 98};

TEST_F(Retorno, EveryOccurrenceCodeReadsBackAsItselfIn400) {
    // Both passes use the same boleto, so the second read also shows that the titles of the first
    // are replaced: the count must be 99 again and not 198.
    for (const bool sete : {false, true}) {
        SCOPED_TRACE(sete ? "convenio 7" : "convenio 6");
        b.Cedente().Convenio = sete ? "1234567" : "123456";
        b.Cedente().SetAgencia("1234");
        b.Cedente().SetConta("00012345");
        std::vector<std::string> linhas = {sete ? Header400("000000", "1234567") : Header400("123456", "       ")};
        for (int c = 1; c <= 99; ++c) {
            const std::string codigo = (c < 10 ? "0" : "") + std::to_string(c);
            Linha l(400);
            l.at(1, sete ? "7" : "1").at(107, "17").at(109, codigo).at(111, "160127").at(147, "150127").at(153, "0000000015000")
                .at(254, "0000000015000");
            if (sete) l.at(71, "0000000123");
            else l.at(63, "12345600012");
            // The header is record 1, so the detail of code c carries c + 1, filled to six
            // positions; code 99 gives 000100.
            linhas.push_back(l.at(395, std::string(6 - std::to_string(c + 1).size(), '0') + std::to_string(c + 1)));
        }
        linhas.push_back(Linha(400).at(1, "9"));
        Ler(Arquivo(linhas));
        ExpectCodigosRetorno(b.ListadeBoletos(), kConhecidos400);
        const TListadeBoletos& l = b.ListadeBoletos();
        // Entries are one behind their codes: 16 is code 17, 20 is 21 and 45 is 46. These are
        // checked in full because a text that merely begins with the right code would pass the
        // general loop.
        EXPECT_EQ(l[16].OcorrenciaOriginal.Descricao(), "17-Liquidação Após Baixa ou Liquidação de Título Não Registrado");
        EXPECT_EQ(l[20].OcorrenciaOriginal.Descricao(), "21-Alteração do Nome do Sacado");
        EXPECT_EQ(l[21].OcorrenciaOriginal.Descricao(), "22-Alteração do Endereço do Sacado");
        EXPECT_EQ(l[45].OcorrenciaOriginal.Descricao(), "46-Título pago com cheque, aguardando compensação");
        EXPECT_EQ(l[45].CodigoLiquidacaoDescricao, "46-Título pago com cheque, aguardando compensação");
        EXPECT_EQ(l[45].OcorrenciaOriginal.Tipo, toRetornoChequePendenteCompensacao);
        // Blank reasons are no reasons: the file is read and none is listed.
        EXPECT_EQ(l[2].MotivoRejeicaoComando.size(), 0u);
    }
}

// The same calls are made under both layouts with one bank object. Code 25 is a write-off by
// protest in CNAB 240 and waived interest in CNAB 400, so a caller must set the layout of the file
// before it asks for a meaning.
TEST(BancoBrasilTabelas, OccurrencesAndReasonsByLayout) {
    TOrviBoleto b;
    b.Banco().SetTipoCobranca(cobBancoDoBrasil);
    TOrviBanco& s = b.Banco();
    b.LayoutRemessa = c240;
    EXPECT_EQ(s.BancoClass().CodOcorrenciaToTipo(25), toRetornoBaixaPorProtesto);
    EXPECT_EQ(s.TipoOcorrenciaToCod(toRetornoBaixaAutomatica), "09");
    EXPECT_EQ(s.TipoOcorrenciaToDescricao(toRetornoLiquidado), "06 – Liquidação");
    EXPECT_EQ(s.CodMotivoRejeicaoToDescricao(toRetornoBaixaSolicitada, 14), "14-Protestado");
    EXPECT_EQ(s.CodMotivoRejeicaoToDescricao(toRetornoBaixaSolicitada, 99), "99 - Outros Motivos");
    EXPECT_EQ(s.CodMotivoRejeicaoToDescricao(toRetornoBaixaAutomatica, 14), "14-Protestado");
    // Motive 14 has the same text for automatic and requested write-offs, but a motive outside the
    // list gives an empty text here, not a generated one.
    EXPECT_EQ(s.CodMotivoRejeicaoToDescricao(toRetornoBaixaAutomatica, 20), "");
    EXPECT_EQ(s.CodMotivoRejeicaoToDescricao(toRetornoRegistroRecusado, 105), "Registro Rejeitado – Título já Liquidado");
    b.LayoutRemessa = c400;
    EXPECT_EQ(s.BancoClass().CodOcorrenciaToTipo(25), toRetornoJurosDispensados);
    EXPECT_EQ(s.TipoOcorrenciaToCod(toRetornoRegistroConfirmado), "02");
    // A kind with no code of its own is written back as "02", the code of a confirmed
    // registration. Going from kind to code therefore loses information, and the code read from
    // the file should be preferred where there is one.
    EXPECT_EQ(s.TipoOcorrenciaToCod(toRetornoOutrasOcorrencias), "02");
    // Code 17 reads as a kind written back as 17, not as "02" (confirmed).
    EXPECT_EQ(s.TipoOcorrenciaToDescricao(s.BancoClass().CodOcorrenciaToTipo(17)),
              "17-Liquidação Após Baixa ou Liquidação de Título Não Registrado");
    EXPECT_EQ(s.CodMotivoRejeicaoToDescricao(toRetornoBaixaSolicitada, 7), "07 - Outros Motivos");
    EXPECT_EQ(s.CodMotivoRejeicaoToDescricao(toRetornoTipoCobrancaAlterado, 10), "");
    EXPECT_EQ(s.CodMotivoRejeicaoToDescricao(toRetornoExclusaoNegativacao, 9),
              "09-Exclusão negativação recusada - motivos diversos");
    EXPECT_EQ(s.CodMotivoRejeicaoToDescricao(toRetornoExclusaoNegativacao, 15), "");
    EXPECT_EQ(s.CodMotivoRejeicaoToDescricao(toRetornoComandoRecusado, 74), "74–Comando recusado (motivo 74)");
    EXPECT_EQ(s.BancoClass().CodOcorrenciaToTipoRemessa(31), toRemessaOutrasOcorrencias);
}

// Without the payee's variation every Banco do Brasil kind refuses its
// remittance in both layouts, naming it, instead of writing variation 000.
TEST(BancoBrasilVariacao, ARemittanceWithoutTheVariationIsRefusedNamingIt) {
    struct Caso {
        TOrviTipoCobranca tipo;
        TOrviLayoutRemessa layout;
        const char* erro;
    };
    // The two layouts name the fault differently: CNAB 400 names the title, and CNAB 240 names the
    // bank and no title. Both tell the user which payee field to fill in.
    const char* const k400 = "Título NF-1, variação: informe a modalidade do cedente (a variação da carteira)";
    const char* const k240 = "Banco do Brasil: informe a modalidade do cedente (a variação da carteira)";
    const Caso casos[] = {
        {cobBancoDoBrasil, c400, k400},    {cobBancoDoBrasil, c240, k240},    {cobBancoDoBrasilAPI, c400, k400},
        {cobBancoDoBrasilAPI, c240, k240}, {cobBancoDoBrasilWS, c400, k400},  {cobBancoDoBrasilWS, c240, k240},
        {cobPenseBankAPI, c400, k400},     {cobPenseBankAPI, c240, k240},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::to_string(static_cast<int>(c.tipo)) + (c.layout == c400 ? " CNAB 400" : " CNAB 240"));
        RelogioFixo relogio;
        TOrviBoleto b;
        b.Banco().SetTipoCobranca(c.tipo);
        // The payee is created without touching Modalidade, and the missing value is what each
        // case is about.
        Beneficiario(b);
        Titulo(b, "17", "NF-1", "101", "150,00", EncodeDate(2027, 1, 15));
        b.LayoutRemessa = c.layout;
        std::ostringstream out;
        try {
            b.GerarRemessaStream(1, out);
            ADD_FAILURE() << "no error";
        } catch (const EOrviBoleto& e) {
            EXPECT_STREQ(e.what(), c.erro);
        }
        // The check on the stream shows that the refusal comes before the header is written, so no
        // partial file can reach the bank.
        EXPECT_TRUE(out.str().empty()) << "nothing written";
        // The same boleto is then written with the variation filled in, which proves that the
        // missing field was the only obstacle. A new stream is used so that the search looks at
        // this second file alone.
        b.Cedente().Modalidade = "019";
        std::ostringstream com;
        ASSERT_NO_THROW(b.GerarRemessaStream(1, com));
        // In CNAB 240 the variation is looked for together with the carteira before it, as
        // "001417019", so a stray "019" elsewhere in the file cannot satisfy the check.
        EXPECT_NE(com.str().find(c.layout == c400 ? "019" : "0014" "17" "019"), std::string::npos);
    }
}

}  // namespace
}  // namespace boleto
