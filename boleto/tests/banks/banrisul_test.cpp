// Banrisul: the ASBACE control digits of its nosso número and free field,
// printed fields (also version 103), the CNAB 400 remittance with the
// remittance's sum, the CNAB 240 remittance and return, the code tables.
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "boleto/banks/banrisul/bancobanrisul.h"
#include "boleto/detail/strings.h"
#include "harness.h"

namespace boleto {
namespace {

using namespace banks_testing;
using detail::BlankRight;

// googletest builds a fresh fixture for each test, so titles, payee changes and the layout version
// set in one test do not reach the next. relogio is declared before b, so it exists before the
// boleto object and outlives it; the dates expected in the headers, such as 191226, depend on a
// clock that stands still.
class Banrisul : public ::testing::Test {
protected:
    // The bank is chosen first, because the object BancoClass() returns, and with it the cast in
    // Layout(), follows from that choice. CodigoCedente is assigned after Beneficiario so that
    // 4567 stands whatever the harness filled in; the tests expect it as 0004567 in the free field
    // and behind the agency as 12344567.
    void SetUp() override {
        b.Banco().SetTipoCobranca(cobBanrisul);
        Beneficiario(b);
        b.Cedente().CodigoCedente = "4567";
    }
    // A cast to a reference throws std::bad_cast on a mismatch, so a wrong bank ends the test here
    // rather than in a later comparison.
    TOrviBanrisul& Layout() { return dynamic_cast<TOrviBanrisul&>(b.Banco().BancoClass()); }
    // Titles made here share carteira 1 and the due date 10/03/2027, which the protest day counts
    // below start from. The tests hold the returned reference while they add further titles, so it
    // has to stay valid as the list grows.
    TOrviTitulo& Novo(const char* documento, const char* nosso, const char* valor) {
        return Titulo(b, "1", documento, nosso, valor, EncodeDate(2027, 3, 10));
    }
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

TEST_F(Banrisul, DigitsPrintedFieldsAndBarCode) {
    EXPECT_STREQ(Layout().ClassName(), "TOrviBanrisul");
    TOrviTitulo& t = Novo("NF-1", "1234", "150,00");
    // The first digit is modulo 10 with weights 2, 1 from the right: 8+3+4+1 = 16, and 10-6 = 4.
    // The second is modulo 11 with weights 2 to 7 over the number and that 4: 8+12+12+10+6 = 48,
    // remainder 4, and 11-4 = 7. Hence 47.
    EXPECT_EQ(b.Banco().MontarCampoNossoNumero(t), "00001234.47");
    const std::string barras = CodigoDeBarras(b, t, "Banrisul 1234");
    EXPECT_EQ(barras.substr(0, 4), "0419");
    // The free field starts at offset 19, after bank, currency, check digit, due factor and
    // amount. Its last two digits cover the 23 before them: modulo 10 sums to 55 and gives 5;
    // modulo 11, with that 5 included, sums to 222, remainder 2, and gives 9.
    EXPECT_EQ(barras.substr(19), "21" "1234" "0004567" "00001234" "40" "59");
    b.Cedente().CodigoCedente = "123456789";
    EXPECT_EQ(b.Banco().MontarCampoCodigoCedente(t), "1234-5/1234567-89");
    // Version 103: a 13-character code is printed whole; its characters 5-11 enter the bar code.
    b.Banco().SetLayoutVersaoArquivo(103);
    b.Cedente().CodigoCedente = "1234" "765432100";
    EXPECT_EQ(b.Banco().MontarCampoCodigoCedente(t), "1234765432100");
    // Offset 25 is the 19 characters ahead of the free field, the two of "21" and the four of the
    // agency.
    EXPECT_EQ(b.Banco().MontarCodigoBarras(t).substr(25, 7), "7654321");
    CodigoDeBarras(b, t, "Banrisul 103");
    b.Cedente().CodigoCedente = "4567";
    // A short code still gets the agency 1234 in front under version 103; only the 13-character
    // code above, which begins with 1234 itself, is printed as it stands.
    EXPECT_EQ(b.Banco().MontarCampoCodigoCedente(t), "12344567");
}

TEST_F(Banrisul, Remessa400) {
    TOrviTitulo& t1 = Novo("NF-1", "1234", "150,00");
    t1.Instrucao1() = "05";
    t1.PercentualMulta = 2;
    t1.ValorMoraJuros = 0.5;
    t1.DataMoraJuros = EncodeDate(2027, 3, 12);
    t1.Mensagem() = {"Nao receber apos o vencimento"};
    TOrviTitulo& t2 = Novo("NF-2", "1235", "20,25");
    // Protest on 15/03 is five days after the due date, which is where the 05 in columns 370-371
    // comes from. t1 has no protest date, so the two titles take different instruction branches.
    t2.SetDataProtesto(EncodeDate(2027, 3, 15));
    t2.ValorDesconto = Money("1,00");
    t2.DataDesconto = EncodeDate(2027, 3, 1);
    const std::string arquivo = Gerar400();
    ExpectRegistrosCnab(arquivo, 400);
    const auto l = Linhas(arquivo);
    ASSERT_EQ(l.size(), 4u);
    // The payee code in columns 27-39 is agency 1234 followed by 4567, filled with zeros on the
    // left to 13 positions.
    EXPECT_EQ(Campo(l[0], 1, 100), "01REMESSA" + std::string(17, ' ') + "0000012344567" + std::string(7, ' ') +
                                       "PADARIA ESTRELA LTDA          041BANRISUL       191226");
    EXPECT_EQ(Campo(l[1], 18, 13), "0000012344567");
    EXPECT_EQ(Campo(l[1], 63, 42), "00001234" "47" + BlankRight("NAO RECEBER APOS O VENCIMENTO", 32));
    EXPECT_EQ(Campo(l[1], 108, 3), "101");
    EXPECT_EQ(Campo(l[1], 148, 3), "08N");
    // The 05 stored in Instrucao1 does not reach the file. The daily interest of 0.50 is written
    // as 50 cents in twelve positions.
    EXPECT_EQ(Campo(l[1], 157, 17), "23" "18" "0" "000000000050") << "no protest nor write-off: 23, whatever was set";
    EXPECT_EQ(Campo(l[1], 174, 19), std::string(6, ' ') + std::string(13, ' '));
    // The 2 % fine is written with one decimal place, so 020 means 2.0.
    EXPECT_EQ(Campo(l[1], 322, 13), "020" "02" "59000000");
    EXPECT_EQ(Campo(l[1], 370, 2), "  ");
    EXPECT_EQ(Campo(l[2], 157, 4), "09  ");
    EXPECT_EQ(Campo(l[2], 174, 19), "010327" "0000000000100");
    EXPECT_EQ(Campo(l[2], 370, 2), "05");
    // The trailer adds the titles' face values in cents: 15000 + 2025 = 17025. The discount of t2
    // is not taken off.
    EXPECT_EQ(Campo(l[3], 28, 13), "0000000017025");
    ExpectGolden(arquivo, "banrisul_remessa400.rem");
    EXPECT_EQ(t1.Instrucao1(), "05") << "the title keeps its instruction";
    EXPECT_EQ(t1.CodigoMora(), "") << "and its interest code";
    // The next remittance sums its own titles only, per layout object.
    b.ListadeBoletos().Delete(1);
    EXPECT_EQ(Campo(Linhas(Gerar400()).back(), 28, 13), "0000000015000");
    // A second boleto object in the same process checks that the sum is not shared between layout
    // objects: its trailer holds just its own 1,00.
    TOrviBoleto outro;
    outro.Banco().SetTipoCobranca(cobBanrisul);
    Beneficiario(outro);
    outro.LayoutRemessa = c400;
    Titulo(outro, "1", "NF-9", "9", "1,00", EncodeDate(2027, 3, 10));
    std::ostringstream out;
    outro.GerarRemessaStream(1, out);
    EXPECT_EQ(Campo(Linhas(out.str()).back(), 28, 13), "0000000000100");
}

TEST_F(Banrisul, CodeTables) {
    TOrviBancoClass& l = Layout();
    // The tables depend on the layout, so it is set before they are read: toRetornoEmTransito
    // gives 999 here, while the CNAB 240 return test reads the same type as AB.
    b.LayoutRemessa = c400;
    EXPECT_EQ(l.CodOcorrenciaToTipo(47), toRetornoPagadorDDA);
    EXPECT_EQ(l.CodOcorrenciaToTipo(999), toRetornoEmTransito);
    EXPECT_EQ(l.TipoOcorrenciaToCod(toRetornoEmTransito), "999");
    EXPECT_EQ(l.TipoOcorrenciaToDescricao(toRetornoRegistroConfirmado), "02–Confirmação de entrada");
    EXPECT_EQ(l.TipoOcorrenciaToDescricao(toRetornoLiquidadoPorConta), "02–Confirmação de entrada")
        << "a type without a code reads as 02";
    EXPECT_EQ(l.CodOcorrenciaToDescricao(50), "Outras ocorrências");
    EXPECT_EQ(l.CodOcorrenciaToTipoRemessa(16), toRemessaAlterarNumeroDiasProtesto);
    struct Caso {
        TOrviTipoOcorrencia tipo;
        const char* motivo;
        const char* texto;
    };
    // The text depends on the occurrence type as well as on the motive: 08 is an invalid number
    // under a refusal but "Em Cartório" under a liquidation. Motives without a text of their own
    // come back in one of two forms, "04-Rejeição (motivo 04)" or "03 - Outros Motivos".
    const Caso casos[] = {
        {toRetornoRegistroRecusado, "08", "08-Nosso Número inválido"},
        {toRetornoRegistroRecusado, "04", "04-Rejeição (motivo 04)"},
        {toRetornoRegistroRecusado, "03", "03 - Outros Motivos"},
        {toRetornoBaixado, "AA", "Baixa por pagamento"},
        {toRetornoBaixado, "00", "00 - Outros Motivos"},
        {toRetornoDebitoTarifas, "AA", "Tarifa de formulário Pré-Impresso"},
        {toRetornoLiquidado, "08", "Em Cartório"},
        {toRetornoRegistroConfirmado, "A4", "Sacado DDA"},
        {toRetornoTituloEmSer, "97", "Título em cartório"},
        {toRetornoLiquidadoParcialmente, "01", "01 - Outros Motivos"},
    };
    // Converting to std::string selects the overload for text motives, which letter codes such as
    // AA and A4 need.
    for (const Caso& c : casos)
        EXPECT_EQ(l.CodMotivoRejeicaoToDescricao(c.tipo, std::string(c.motivo)), c.texto) << c.motivo;
}

// Builds a CNAB 400 return of a header, two details and a trailer; the parameters fill just the
// header, so that a test can make the bank or the account wrong. The first detail is a refusal
// whose motive field 0809 holds two codes of two characters. The second is a payment with a zero
// due date.
std::vector<std::string> Retorno400(const char* banco, const char* agencia, const char* conta) {
    return {
        Linha(400).at(1, "02RETORNO01COBRANCA").at(27, agencia).at(31, conta).at(47, "PADARIA ESTRELA LTDA")
            .at(77, banco).at(95, "181226").at(386, "000000007"),
        Linha(400).at(1, "1").at(38, "NF-1").at(63, "0000123447").at(109, "03").at(111, "161226").at(117, "NF-1")
            .at(147, "100327").at(153, "0000000015000").at(383, "0809  "),
        Linha(400).at(1, "1").at(63, "0000123500").at(109, "06").at(111, "170327").at(147, "000000").at(254, "0000000002025")
            .at(296, "170327"),
        Linha(400).at(1, "9"),
    };
}

TEST_F(Banrisul, Retorno400) {
    Ler(Retorno400("041", "1234", "4567"));
    ASSERT_EQ(b.ListadeBoletos().Count(), 2);
    const TOrviTitulo& t = b.ListadeBoletos()[0];
    // The control digits 47 stay with the number read from the return, which makes ten characters
    // where the layout's own width is eight. That is why the width is checked again after reading.
    EXPECT_EQ(t.NossoNumero(), "0000123447");
    EXPECT_EQ(t.OcorrenciaOriginal.Tipo, toRetornoRegistroRecusado);
    ASSERT_EQ(t.MotivoRejeicaoComando.size(), 2u);
    EXPECT_EQ(*t.DescricaoMotivoRejeicaoComando.begin(), "08-Nosso Número inválido");
    const TOrviTitulo& u = b.ListadeBoletos()[1];
    // A due date of 000000 in the file leaves the date at zero and is not an error.
    EXPECT_EQ(u.Vencimento(), 0);
    EXPECT_EQ(u.ValorRecebido, Money("20,25"));
    EXPECT_EQ(u.DataCredito, EncodeDate(2027, 3, 17));
    EXPECT_EQ(b.NumeroArquivo, 7);
    EXPECT_EQ(b.Cedente().CNPJCPF(), "11.222.333/0001-81") << "the payee is not blanked without LeCedenteRetorno";
    EXPECT_EQ(b.Banco().TamanhoMaximoNossoNum(), 8) << "the width is given back";

    // The refusal of a foreign bank quotes this name, so it is set before the two cases run.
    b.NomeArqRetorno = "r.ret";
    const std::pair<std::vector<std::string>, const char*> casos[] = {
        {Retorno400("237", "1234", "4567"), "\"r.ret\" não é um arquivo de retorno do(a) BANRISUL"},
        {Retorno400("041", "1234", "9999"), "Agência\\Conta do arquivo inválido"},
    };
    for (const auto& [linhas, mensagem] : casos) {
        try {
            // The layout's reader is called directly with the lines already split, without going
            // through LerRetorno.
            Layout().LerRetorno400(TLinhasRetorno(linhas.begin(), linhas.end()));
            ADD_FAILURE() << mensagem;
        } catch (const platform::sys::Exception& e) {
            EXPECT_STREQ(e.what(), mensagem);
        }
        // The two titles of the first reading are still there, so the header is checked before the
        // list is touched.
        EXPECT_EQ(b.ListadeBoletos().Count(), 2);
    }
    // A three-digit agency and a blank: agency zero-filled to 4, the account one column earlier.
    b.LeCedenteRetorno = true;
    // With LeCedenteRetorno set, an agency other than the payee's 1234 is taken over from the
    // header; without it, a header that did not match the payee was refused above.
    Ler(Retorno400("041", "123 ", "00004567"));
    EXPECT_EQ(b.Cedente().Agencia(), "0123");
    EXPECT_EQ(b.Cedente().Nome, "PADARIA ESTRELA LTDA");
}

TEST_F(Banrisul, Remessa240) {
    b.Cedente().PIX.Chave = "11222333000181";
    TOrviTitulo& t1 = Novo("NF-1", "1234", "150,00");
    t1.PercentualMulta = 2.5;
    t1.DataMulta = EncodeDate(2027, 3, 11);
    t1.SetDataProtesto(EncodeDate(2027, 4, 9));
    TOrviTitulo& t2 = Novo("NF-2", "1235", "20,00");
    b.LayoutRemessa = c240;
    std::ostringstream out;
    b.GerarRemessaStream(3, out);
    const std::string arquivo = out.str();
    ExpectRegistrosCnab(arquivo, 240);
    const auto l = Linhas(arquivo);
    // The PIX key is the payee's: every title carries its Y-04.
    ASSERT_EQ(l.size(), 11u);
    // t1 has a fine and so gets an R segment between Q and Y; t2 has none. With two headers and
    // two trailers, these seven segments make the eleven lines.
    const std::string letras = "PQRYPQY";
    for (std::size_t i = 0; i < letras.size(); ++i) {
        ExpectRegistro(l[i + 2], 240, 8, '3', letras[i]);
        EXPECT_EQ(Campo(l[i + 2], 9, 5), "0000" + std::to_string(i + 1)) << "one sequence across the titles";
    }
    EXPECT_EQ(Campo(l[2], 38, 10), "0000123447");
    // From 10/03 to 09/04/2027 is 30 days: 21 up to the end of March and 9 in April. The field is
    // the protest code 1, the 30 and a blank.
    EXPECT_EQ(Campo(l[2], 221, 4), "130 ") << "protest 30 days on; no write-off";
    // A percentage is written in hundredths, so 2.5 becomes 250 in fifteen positions.
    EXPECT_EQ(Campo(l[4], 66, 24), "2" "11032027" "000000000000250");
    EXPECT_EQ(Campo(l[5], 18, 2), "04");
    // The batch trailer counts its own header and itself: seven segments plus two are nine
    // records, for two titles. The file trailer below counts all eleven lines.
    EXPECT_EQ(Campo(l[9], 18, 12), "000009" "000002");
    EXPECT_EQ(Campo(l[9], 30, 17), "00000000000017000");
    EXPECT_EQ(Campo(l[10], 24, 6), "000011");
    EXPECT_EQ(arquivo.find("*****"), std::string::npos);
    ExpectGolden(arquivo, "banrisul_remessa240.rem");
    EXPECT_EQ(t2.Instrucao2(), "") << "the title keeps its write-off code";

    // Version 103 adds Y-52 with the invoices.
    b.Banco().SetLayoutVersaoArquivo(103);
    TOrviDadosNFe& n = t2.ListaDadosNFe().Emplace();
    n.NumNFe = "77";
    n.ValorNFe = Money("20,00");
    n.EmissaoNFe = EncodeDate(2026, 11, 1);
    n.ChaveNFe = "KEY";
    std::ostringstream out2;
    b.GerarRemessaStream(3, out2);
    const auto m = Linhas(out2.str());
    ASSERT_EQ(m.size(), 12u);
    // t2's records begin at index 6 with P, Q and Y-04, so its Y-52 is at index 9. With a single
    // invoice, columns 117-183 are filled with zeros.
    EXPECT_EQ(Campo(m[9], 14, 6), "Y 0152");
    EXPECT_EQ(Campo(m[9], 117, 67), std::string(67, '0'));
    // A one-character Instrucao2 makes the remittance throw instead of being padded.
    t2.Instrucao2() = "7";
    std::ostringstream out3;
    EXPECT_THROW(b.GerarRemessaStream(3, out3), platform::sys::Exception);
}

TEST_F(Banrisul, Retorno240ReadsTheLastTitle) {
    // Each prefix holds the bank (3 characters), the batch (4) and the record type (1). In
    // "0410001300001T 06" a five-digit sequence, the segment letter, a blank and the occurrence
    // code follow.
    auto linha = [](const char* inicio) { return Linha(240).at(1, inicio); };
    const std::vector<std::string> linhas = {
        linha("04100000").at(18, "2").at(19, "11222333000181").at(73, "PADARIA ESTRELA LTDA").at(143, "2")
            .at(144, "18122026").at(158, "000005"),
        linha("04100011T01").at(20, "11222333000181").at(54, "01234").at(60, "000000004567"),
        linha("0410001300001T 06").at(38, "0000123447").at(58, "1").at(59, "NF-1").at(74, "10032027")
            .at(82, "000000000015000").at(133, "1").at(138, "52998224725"),
        linha("0410001300002U 06").at(78, "000000000015000").at(93, "000000000014800").at(138, "12032027").at(146, "13032027"),
        linha("0410001300003T AB").at(38, "0000123500").at(74, "10032027").at(82, "000000000002000").at(214, "08"),
        linha("04100015"),
        linha("04199999"),
    };
    // The occurrence codes below are those of CNAB 240, AB among them, so the layout is set before
    // reading.
    b.LayoutRemessa = c240;
    b.LeCedenteRetorno = true;
    std::istringstream in(Arquivo(linhas));
    b.LerRetorno(&in);
    // The second title has a T segment but no U, so nothing but the batch trailer tells the reader
    // that it is complete.
    ASSERT_EQ(b.ListadeBoletos().Count(), 2) << "the title just before the trailer is read";
    const TOrviTitulo& t = b.ListadeBoletos()[0];
    EXPECT_EQ(t.ValorCreditado, Money("148,00"));
    EXPECT_EQ(t.OcorrenciaOriginal.Tipo, toRetornoLiquidado);
    const TOrviTitulo& u = b.ListadeBoletos()[1];
    EXPECT_EQ(u.OcorrenciaOriginal.Tipo, toRetornoEmTransito);
    EXPECT_EQ(b.Banco().BancoClass().TipoOcorrenciaToDescricao(u.OcorrenciaOriginal.Tipo),
              "AB – Cobrança a Creditar (em trânsito)*");
    EXPECT_EQ(b.NumeroArquivo, 5);
    // In this layout a partial liquidation gives 02, the code that also stands in for types
    // without one in the CNAB 400 table.
    EXPECT_EQ(b.Banco().BancoClass().TipoOcorrenciaToCod(toRetornoLiquidadoParcialmente), "02");
}

}  // namespace
}  // namespace boleto
