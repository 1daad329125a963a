// BRB: the ASBACE key through the shared helper, bar code, printed fields,
// the bank's own remittance (39-character header, details, common trailer)
// and its return with the bank and payee checked.
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "boleto/banks/brb/bancobrb.h"
#include "boleto/detail/strings.h"
#include "harness.h"

namespace boleto {
namespace {

using namespace banks_testing;
using detail::BlankRight;

// Checks the BRB layout from the ASBACE key through the printed fields and bar code to the
// remittance and the return. SetUp gives a payee with agency 123, account 012345 and modality 1,
// and these values reappear in the key, the nosso número and the records. Several tests change the
// payee or a title midway to provoke a refusal, so the order of statements matters and some values
// are put back before the next check. Gerar400 and Ler both select the 400 layout before calling
// b.
class BRB : public ::testing::Test {
protected:
    void SetUp() override {
        b.Banco().SetTipoCobranca(cobBRB);
        Conta c;
        c.agencia = "123";
        c.conta = "012345";
        Beneficiario(b, c);
        b.Cedente().Modalidade = "1";
    }
    TOrviBancoBRB& Layout() { return dynamic_cast<TOrviBancoBRB&>(b.Banco().BancoClass()); }
    TOrviTitulo& Novo(const char* documento, const char* nosso, const char* valor) {
        return Titulo(b, "1", documento, nosso, valor, EncodeDate(2027, 3, 10));
    }
    // Leaves the record width to the test, because the header has 39 characters and a uniform
    // check for 400 would fail.
    std::string Gerar400() {
        b.LayoutRemessa = c400;
        std::ostringstream out;
        b.GerarRemessaStream(1, out);
        return out.str();
    }
    void Ler(const std::vector<std::string>& linhas) {
        b.LayoutRemessa = c400;
        std::istringstream in(Arquivo(linhas));
        b.LerRetorno(&in);
    }
    RelogioFixo relogio;
    TOrviBoleto b;
};

TEST_F(BRB, AsbaceKeyBarCodeAndPrintedFields) {
    EXPECT_STREQ(Layout().ClassName(), "TOrviBancoBRB");
    TOrviTitulo& t = Novo("NF-1", "1", "150,00");
    // The first modulo-11 remainder is 1 with D1 = 9: D1 becomes 0 and D2 is worked out again.
    EXPECT_EQ(Layout().CalculaDigitosChaveASBACE("00012301234561000001070"), "06");
    // The 23 digits are 000, agency 123, account 012345 with digit 6, modality 1, number 000001
    // and bank 070. The printed nosso número is the last twelve digits of the finished key, from
    // the modality on.
    EXPECT_EQ(Layout().MontarChaveASBACE(t), "00012301234561000001070" "06");
    EXPECT_EQ(b.Banco().MontarCampoNossoNumero(t), "100000107006");
    const std::string barras = CodigoDeBarras(b, t, "BRB 1");
    EXPECT_EQ(barras.substr(0, 4), "0709");
    EXPECT_EQ(barras.substr(19), "0001230123456100000107006");
    TOrviTitulo& u = Novo("NF-2", "42", "2500,75");
    EXPECT_EQ(Layout().MontarChaveASBACE(u), "00012301234561000042070" "05");
    CodigoDeBarras(b, u, "BRB 42");

    EXPECT_EQ(b.Banco().MontarCampoCodigoCedente(t), "000-123.012.345-6");
    // A short account is padded to six digits before the point goes in, 1234 becoming 001.234.
    // Letters raise an exception instead of being printed.
    b.Cedente().SetConta("1234");
    EXPECT_EQ(b.Banco().MontarCampoCodigoCedente(t), "000-123.001.234-6") << "a point whatever the locale";
    b.Cedente().SetConta("12A4");
    EXPECT_THROW(b.Banco().MontarCampoCodigoCedente(t), platform::sys::Exception);
    b.Cedente().SetConta("012345");

    t.SetNossoNumero("1234567");
    EXPECT_THROW(Layout().MontarChaveASBACE(t), EOrviBoleto) << "seven digits would be cut to six";
    // The number is put back to one that fits, so that the blank modality is the one reason left
    // for the next call to fail.
    t.SetNossoNumero("1");
    b.Cedente().Modalidade = " ";
    try {
        b.Banco().MontarCodigoBarras(t);
        ADD_FAILURE() << "a key without modality";
    } catch (const platform::sys::Exception& e) {
        EXPECT_STREQ(e.what(), "Campo Modalidade não informado, impossivel continuar.");
    }
}

TEST_F(BRB, Remessa) {
    // Interest, a fine and a protest date: the protest first, the interest second, the fine left out.
    TOrviTitulo& t1 = Novo("NF-1", "1", "150,00");
    t1.ValorMoraJuros = 0.15;
    t1.PercentualMulta = 2;
    // The due date from Novo is 10/03/2027, so this gives the five days expected in the detail.
    // The instruction 77 set below is not written, because the protest takes its place.
    t1.SetDataProtesto(EncodeDate(2027, 3, 15));
    t1.Instrucao1() = "77";
    t1.ValorDesconto = Money("1,50");
    t1.DataDesconto = EncodeDate(2027, 3, 1);
    // No interest, a payment limit on the due date.
    TOrviTitulo& t2 = Novo("NF-2", "42", "2500,75");
    t2.DataLimitePagto() = t2.Vencimento();
    t2.EspecieDoc = "np";
    t2.Sacado().Pessoa = pJuridica;
    t2.Sacado().CNPJCPF = "12.345.678/0001-95";
    t2.Sacado().NomeSacado = "Distribuidora São João";
    TOrviTitulo& t3 = Novo("NF-3", "7", "1,00");
    t3.DataLimitePagto() = EncodeDate(2027, 3, 20);
    t3.EspecieDoc = "XX";
    const std::string arquivo = Gerar400();
    const auto l = Linhas(arquivo);
    ASSERT_EQ(l.size(), 5u);
    EXPECT_EQ(l[0], "DCB001" "075" "123" "012345" "6" "20261219" "093015" "000004") << "39 characters, 3 titles";
    for (std::size_t i = 1; i < l.size(); ++i) EXPECT_EQ(l[i].size(), 400u) << i;
    EXPECT_EQ(l[4], "9" + std::string(393, ' ') + "000005");
    EXPECT_EQ(Campo(l[1], 1, 26), "01" "123" "012345" "6" "52998224725   ");
    EXPECT_EQ(Campo(l[1], 62, 35), BlankRight("RUA DAS FLORES, 10 APTO 2", 35));
    EXPECT_EQ(Campo(l[1], 114, 9), "59000000" "1");
    EXPECT_EQ(Campo(l[1], 136, 22), "1" "01122026" "21" "00" "02" "070" "1234");
    // Amounts are in centavos over 14 columns, followed by the twelve-digit nosso número. The
    // closing pair is 50 when the title has interest and 00 when it has none, as t2 shows.
    EXPECT_EQ(Campo(l[1], 188, 36), "10032027" "00000000015000" "100000107006" "50");
    EXPECT_EQ(Campo(l[1], 224, 14), "00000000000015");
    EXPECT_EQ(Campo(l[1], 252, 10), "53" "01032027");
    EXPECT_EQ(Campo(l[1], 276, 13), "09" "05" "01" "00" "00200") << "protest in 5 days, then the interest";
    EXPECT_EQ(Campo(l[1], 289, 40), BlankRight("PADARIA ESTRELA LTDA", 40));
    EXPECT_EQ(t1.Instrucao1(), "77") << "the title keeps its instruction";
    EXPECT_EQ(Campo(l[2], 13, 14), "12345678000195");
    EXPECT_EQ(Campo(l[2], 122, 1), "2");
    // The lower-case "np" is recognised and gives 22, while the unknown "XX" of t3 falls back to
    // 39 without being refused.
    EXPECT_EQ(Campo(l[2], 145, 2), "22");
    EXPECT_EQ(Campo(l[2], 222, 2), "00");
    EXPECT_EQ(Campo(l[2], 252, 10), "00" "00000000");
    // A payment limit equal to the due date gives 13 with no days. A later one gives 94 and the
    // difference, 20/03 less 10/03 being 10.
    EXPECT_EQ(Campo(l[2], 276, 13), "13" "00" "00" "00" "00000") << "a limit on the due date";
    EXPECT_EQ(Campo(l[3], 276, 8), "94" "10" "00" "00") << "a limit ten days after";
    EXPECT_EQ(Campo(l[3], 145, 2), "39");
    ExpectGolden(arquivo, "brb_remessa400.rem");

    // The detail is upper-cased with its accents (written in Windows-1252).
    EXPECT_NE(Campo(l[2], 27, 35).find("DISTRIBUIDORA S\xC3" "O JO\xC3" "O"), std::string::npos) << Campo(l[2], 27, 35);

    // An empty agreement is replaced by 0050, but one that is present and too short is refused.
    b.Cedente().Convenio = "";
    EXPECT_EQ(Campo(Linhas(Gerar400())[1], 154, 4), "0050");
    b.Cedente().Convenio = "12";
    EXPECT_THROW(Gerar400(), EOrviBoleto) << "an agreement of two characters would shorten the record";
    b.Cedente().Convenio = "";
    b.Cedente().Modalidade = "3";
    const auto m3 = Linhas(Gerar400());
    EXPECT_EQ(Campo(m3[1], 210, 12), std::string(12, '0')) << "modality 3 sends no nosso número";
    // Position 32 of the bar code is the fourteenth digit of the key, where the modality stands.
    EXPECT_EQ(CodigoDeBarras(b, t1, "BRB modalidade 3").substr(32, 1), "3") << "the key still carries it";
}

// Builds header, two details and trailer for the given payee document. The first detail is a paid
// title, with 1,50 of interest on 150,00 making 151,50; the second has occurrence 00 and zeroed
// dates, to show that those read as no date.
std::vector<std::string> Retorno(const char* cnpj) {
    return {
        Linha(400).at(1, "02RETORNO01COBRANCA").at(77, "070").at(95, "18122026"),
        Linha(400).at(1, "102").at(4, cnpj).at(71, "100000107006").at(93, "NF-1").at(109, "06")
            .at(111, "16122026").at(129, "NF-1").at(149, "10032027").at(157, "0000000015000")
            .at(180, "0000000000250").at(206, "0000000000150").at(258, "0000000015150").at(284, "0000000000010")
            .at(300, "17122026"),
        Linha(400).at(1, "102").at(4, cnpj).at(71, "100004207005").at(109, "00").at(111, "16122026")
            .at(149, "00000000").at(300, "00000000"),
        Linha(400).at(1, "9"),
    };
}

TEST_F(BRB, Retorno) {
    Ler(Retorno("11222333000181"));
    ASSERT_EQ(b.ListadeBoletos().Count(), 2);
    const TOrviTitulo& t = b.ListadeBoletos()[0];
    EXPECT_EQ(t.OcorrenciaOriginal.Tipo, toRetornoLiquidado);
    EXPECT_EQ(t.NossoNumero(), "100000107006");
    // The document number keeps its trailing blanks, 13 characters in total, so a comparison with
    // plain "NF-1" would not match.
    EXPECT_EQ(t.SeuNumero.view(), "NF-1         ");
    EXPECT_EQ(t.Vencimento(), EncodeDate(2027, 3, 10));
    EXPECT_EQ(t.DataOcorrencia, EncodeDate(2026, 12, 16));
    EXPECT_EQ(t.ValorRecebido, Money("151,50"));
    EXPECT_EQ(t.ValorDespesaCobranca, Money("2,50"));
    EXPECT_EQ(t.ValorOutrosCreditos, Money("0,10"));
    EXPECT_DOUBLE_EQ(t.ValorMoraJuros, 1.5);
    EXPECT_EQ(t.DataBaixa, EncodeDate(2026, 12, 17));
    const TOrviTitulo& u = b.ListadeBoletos()[1];
    EXPECT_EQ(u.OcorrenciaOriginal.Tipo, toRetornoBaixadoPorDevolucao);
    EXPECT_EQ(u.Vencimento(), 0);
    EXPECT_EQ(u.DataBaixa, 0);
    EXPECT_EQ(b.DataArquivo, EncodeDate(2026, 12, 18));
    EXPECT_EQ(Layout().CodOcorrenciaToTipo(5), toRetornoLiquidadoSemRegistro);
    EXPECT_EQ(Layout().CodOcorrenciaToTipo(9), toRetornoLiquidado);
    EXPECT_EQ(Layout().CodOcorrenciaToTipo(3), toRetornoOutrasOcorrencias);

    // Another payee's file is refused, the titles kept; the payee is never changed.
    EXPECT_THROW(Ler(Retorno("12345678000195")), EOrviBoleto);
    EXPECT_EQ(b.ListadeBoletos().Count(), 2);
    // With this flag on, a file with another document is read without an exception, yet the
    // configured document stays as it was.
    b.LeCedenteRetorno = true;
    Ler(Retorno("12345678000195"));
    EXPECT_EQ(b.Cedente().CNPJCPF(), "11.222.333/0001-81");
    b.LeCedenteRetorno = false;

    // The layout's own checks: "RETORNO" and the bank's number.
    b.NomeArqRetorno = "r.ret";
    for (const char* banco : {"070", "237"}) {
        auto outro = Retorno("11222333000181");
        // The value 070 stands for the case where the bank is right and the word RETORNO is
        // replaced. The other case keeps the word and changes the bank in columns 77 to 79.
        if (std::string(banco) == "070") outro[0].replace(2, 7, "REMESSA");
        else outro[0].replace(76, 3, banco);
        const TLinhasRetorno linhas(outro.begin(), outro.end());
        try {
            // Calls the layout directly, so the exception seen is the one its own checks raise.
            Layout().LerRetorno400(linhas);
            ADD_FAILURE() << "read: " << outro[0].substr(0, 80);
        } catch (const EOrviBoleto&) {
            ADD_FAILURE() << "a plain exception is expected";
        } catch (const platform::sys::Exception& e) {
            EXPECT_STREQ(e.what(), "r.retnão é um arquivo de retorno do BRB");
        }
    }
    auto letra = Retorno("11222333000181");
    letra[2].replace(108, 2, "0A");
    // The detail that cannot be read is left out and named; the other is read.
    Ler(letra);
    ASSERT_EQ(b.LinhasNaoLidas().size(), 1u);
    EXPECT_EQ(b.LinhasNaoLidas()[0].linha, 3);
    EXPECT_EQ(b.ListadeBoletos().Count(), 1);
}

}  // namespace
}  // namespace boleto
