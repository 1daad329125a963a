// Banco Rendimento (633): Bradesco's digit and bar code under 633, the CNAB
// 400 remittance (fine as a percentage, 7-digit detail sequence, record "20";
// commands without a code refused) and the return reader.
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "boleto/banks/rendimento/bancorendimento.h"
#include "harness.h"

namespace boleto {
namespace {

using namespace banks_testing;

// Each test gets its own b with the bank and beneficiary already set, so titles added by one test
// never reach another.
class Rendimento : public ::testing::Test {
protected:
    void SetUp() override {
        b.Banco().SetTipoCobranca(cobBancoRendimento);
        Beneficiario(b);
    }
    // Appends to b's list, so repeated calls accumulate titles until Clear; the returned reference
    // lets a test alter the stored title. Refusal messages name NF-1 because that document number
    // is fixed here.
    TOrviTitulo& Novo(const char* nosso, const char* valor = "1000,00") {
        return Titulo(b, "09", "NF-1", nosso, valor, EncodeDate(2027, 3, 10));
    }
    // A refusal thrown while generating passes straight out to the caller, which
    // RefusesWhatItCannotWrite relies on.
    std::string Gerar() {
        b.LayoutRemessa = c400;
        std::ostringstream out;
        b.GerarRemessaStream(5, out);
        ExpectRegistrosCnab(out.str(), 400);
        return out.str();
    }
    // Remessa400Golden compares the header date with the literal 191226, so the day must not
    // follow the real clock.
    RelogioFixo relogio;
    TOrviBoleto b;
};

TEST_F(Rendimento, DigitBarCodeAndPrintedFields) {
    // The digit is modulo 11 over wallet plus 11-digit number, weights 2 to 7 from the right. The
    // 9 of wallet 09 gives 63; number 2 adds 4, and 67 leaves 1, printed as P. Number 7 gives 77,
    // remainder 0, digit 0. Number 1 gives 65, remainder 10, digit 1.
    const std::pair<const char*, const char*> casos[] = {{"2", "P"}, {"7", "0"}, {"1", "1"}};
    for (const auto& [nosso, digito] : casos) {
        TOrviTitulo& t = Novo(nosso);
        EXPECT_EQ(b.Banco().BancoClass().CalcularDigitoVerificador(t), digito) << nosso;
        const std::string barras = CodigoDeBarras(b, t, std::string("Rendimento 09/") + nosso);
        EXPECT_EQ(barras.substr(0, 4), "6339");
        // The free field fills the last 25 of 44 positions: branch 4, wallet 2, number 11, account
        // 7 and a closing zero.
        EXPECT_EQ(barras.substr(19), "1234" "09" + t.NossoNumero() + "0012345" "0");
    }
    // The loop left three titles in the list; index 0 is the one numbered 2, hence the P.
    const TOrviTitulo& t = b.ListadeBoletos()[0];
    EXPECT_EQ(b.Banco().MontarCampoNossoNumero(t), "09/00000000002-P");
    EXPECT_EQ(b.Banco().MontarCampoCodigoCedente(t), "1234-5/0012345-6");
    EXPECT_EQ(b.Banco().BancoClass().GetLocalPagamento(), "Pagar preferencialmente nas agencias do RENDIMENTO");
}

TEST_F(Rendimento, Remessa400Golden) {
    TOrviTitulo& t1 = Novo("2");
    // With MultaValorFixo the 10 is an amount, not a rate; t2 leaves the flag alone and its 10
    // stays a percentage.
    t1.PercentualMulta = 10;
    t1.MultaValorFixo = true;
    t1.Mensagem() = {"Primeira nunca vai", "Segunda", "Terceira"};
    t1.SetDataProtesto(EncodeDate(2027, 3, 15));
    Avalista(t1);
    TOrviTitulo& t2 = Novo("7", "50,50");
    t2.NumeroDocumento = "NF-2";
    t2.PercentualMulta = 10;
    t2.Mensagem() = {"Uma linha"};
    t2.CaracTitulo = tcVinculada;
    t2.EspecieDoc = "ND";
    t2.OcorrenciaOriginal.Tipo = toRemessaAlterarValorTitulo;
    const std::string arquivo = Gerar();
    const auto l = Linhas(arquivo);
    // Header, detail, message record, detail, trailer. Only t1 gets a message record, since the
    // first message line is never written and t2 has just one.
    ASSERT_EQ(l.size(), 5u);
    EXPECT_EQ(Campo(l[0], 1, 46), "01REMESSA01COBRANCA       00000000004567      ");
    EXPECT_EQ(Campo(l[0], 77, 24), "633RENDIMENTO     191226");
    EXPECT_EQ(Campo(l[1], 1, 31), "101" "11222333000181" "00000000004567");
    // The rate carries four decimals, so 1 % is written as 10000.
    EXPECT_EQ(Campo(l[1], 90, 14), "2" "0000000010000") << "10.00 fixed on 1000.00 is 1 %";
    EXPECT_EQ(Campo(l[3], 90, 14), "2" "0000000100000") << "10 %";
    EXPECT_EQ(Campo(l[1], 104, 7), "01  101");
    // Linked collection gives wallet digit 2, followed by command 20 for a changed value; t1 above
    // has 1 and 01.
    EXPECT_EQ(Campo(l[3], 108, 3), "220");
    EXPECT_EQ(Campo(l[3], 148, 3), "11N");
    EXPECT_EQ(Campo(l[1], 352, 21), "DISTRIBUIDORA SOL S/A");
    // Protest on 15 March with a due date of 10 March gives 05 days. The sequence starts at column
    // 394 in details, but takes six digits from 395 in the message record.
    EXPECT_EQ(Campo(l[1], 392, 9), "05" "0000002");
    EXPECT_EQ(Campo(l[2], 1, 10), "20SEGUNDA ");
    EXPECT_EQ(Campo(l[2], 83, 8), "TERCEIRA");
    EXPECT_EQ(Campo(l[2], 163, 160), std::string(160, ' '));
    EXPECT_EQ(Campo(l[2], 395, 6), "000003");
    EXPECT_EQ(Campo(l[3], 394, 7), "0000004");
    ExpectGolden(arquivo, "rendimento_remessa400.rem");
}

TEST_F(Rendimento, RefusesWhatItCannotWrite) {
    struct Caso {
        const char* nome;
        // Spoils one property of an otherwise valid title, so the expected message can only come
        // from that change.
        void (*estragar)(TOrviTitulo&);
        const char* mensagem;
    };
    const Caso casos[] = {
        {"not protest has no code", [](TOrviTitulo& t) { t.OcorrenciaOriginal.Tipo = toRemessaNaoProtestar; },
         "Título NF-1, ocorrência: comando sem código no layout do banco 633 (seria enviado como nova entrada)"},
        {"kind of 3 characters", [](TOrviTitulo& t) { t.EspecieDoc = "DMI"; },
         "Título NF-1, espécie: o valor não tem 2 posições"},
        {"caucionada", [](TOrviTitulo& t) { t.CaracTitulo = tcCaucionada; },
         "Título NF-1, carteira: só há carteira para cobrança simples ou vinculada"},
        {"no due date", [](TOrviTitulo& t) { t.SetVencimento(0); }, "Título NF-1, vencimento: data não informada"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // A refused title stays in the list, so without this the next case would fail on the
        // previous one's fault.
        b.ListadeBoletos().Clear();
        c.estragar(Novo("3"));
        try {
            Gerar();
            ADD_FAILURE() << "written";
        } catch (const EOrviBoleto& e) {
            EXPECT_STREQ(e.what(), c.mensagem);
        }
    }
    b.ListadeBoletos().Clear();
    Novo("3").EspecieDoc = "XY";
    EXPECT_EQ(Campo(Linhas(Gerar())[1], 148, 2), "XY") << "an unlisted kind of 2 characters goes as it is";
}

// Builds header, two details and trailer. The defaults match the fixture's beneficiary; the
// parameters let a caller spoil just the bank or the company code in the header.
std::vector<std::string> RetornoRendimento(const char* banco = "633", const char* codigo = "00000000004567") {
    return Linhas(Arquivo({
        Linha(400).at(1, "02RETORNO01COBRANCA").at(27, codigo).at(47, "PADARIA ESTRELA LTDA").at(77, banco)
            .at(95, "181226").at(109, "00042").at(395, "000001"),
        Linha(400).at(1, "102").at(4, "11222333000181").at(38, "NF-1").at(63, "000000002").at(108, "9")
            .at(109, "15161226").at(117, " NF-1").at(147, "100327").at(153, "0000000100000")
            .at(378, "00000005").at(395, "000002"),
        Linha(400).at(1, "102").at(63, "000000007").at(108, "9").at(109, "77161226").at(147, "000000")
            .at(254, "0000000005050").at(296, "171226").at(378, "00000000").at(395, "000003"),
        Linha(400).at(1, "9").at(395, "000004"),
    }));
}

TEST_F(Rendimento, Retorno400) {
    const auto linhas = RetornoRendimento();
    b.Banco().BancoClass().LerRetorno400(TLinhasRetorno(linhas.begin(), linhas.end()));
    EXPECT_EQ(b.NumeroArquivo, 42);
    ASSERT_EQ(b.ListadeBoletos().Count(), 2);
    const TOrviTitulo& t = b.ListadeBoletos()[0];
    // The file holds nine digits and a one-digit wallet; the reader pads them to 11 and to 09.
    EXPECT_EQ(t.NossoNumero(), "00000000002");
    EXPECT_EQ(t.Carteira(), "09");
    EXPECT_EQ(t.NumeroDocumento, "NF-1");
    EXPECT_EQ(t.OcorrenciaOriginal.Descricao(), "15-Baixa Rejeitada");
    ASSERT_EQ(t.MotivoRejeicaoComando.size(), 1u);
    // The eight-digit reason field is kept whole as one reason, while its description is looked up
    // as 05.
    EXPECT_EQ(t.MotivoRejeicaoComando[0], "00000005");
    EXPECT_EQ(t.DescricaoMotivoRejeicaoComando[0], "05-Solicitação de baixa para título já baixado ou liquidado");
    const TOrviTitulo& u = b.ListadeBoletos()[1];
    EXPECT_EQ(u.MotivoRejeicaoComando.size(), 0u) << "a reason of zeros is none";
    EXPECT_EQ(u.OcorrenciaOriginal.Descricao(), "77 - desconhecido");
    EXPECT_EQ(u.ValorRecebido, Money("50,50"));
    EXPECT_EQ(u.DataCredito, EncodeDate(2026, 12, 17));
    EXPECT_EQ(b.Banco().TipoOcorrenciaToDescricao(toRetornoOutrasOcorrencias), "02-Entrada Confirmada");
    EXPECT_EQ(b.Banco().TipoOcorrenciaToDescricao(toRetornoTituloEmSer), "");
    // A reason missing from the table gets a generic text for a refused record, but an empty one
    // for a settlement.
    EXPECT_EQ(b.Banco().BancoClass().CodMotivoRejeicaoToDescricao(toRetornoRegistroRecusado, 7), "007 - Outros Motivos");
    EXPECT_EQ(b.Banco().BancoClass().CodMotivoRejeicaoToDescricao(toRetornoLiquidado, 7), "");

    TOrviBoleto f;
    // Starts on another bank on purpose: the 633 in the header must switch it, and
    // LeCedenteRetorno takes the company code and name from the file.
    f.Banco().SetTipoCobranca(cobBradesco);
    f.LeCedenteRetorno = true;
    std::istringstream in(Arquivo(linhas));
    f.LerRetorno(&in);
    EXPECT_EQ(f.Banco().TipoCobranca(), cobBancoRendimento);
    EXPECT_EQ(f.Cedente().CodigoCedente, "00000000004567");
    EXPECT_EQ(f.Cedente().Nome, "PADARIA ESTRELA LTDA");

    // The file name is set because it opens the wrong-bank message.
    b.NomeArqRetorno = "r.ret";
    const std::pair<std::vector<std::string>, const char*> ruins[] = {
        {RetornoRendimento("237"), "r.ret não é um arquivo de retorno do RENDIMENTO"},
        {RetornoRendimento("633", "00000000009999"), "Código da Empresa do arquivo inválido."},
    };
    for (const auto& [ruim, mensagem] : ruins) {
        try {
            b.Banco().BancoClass().LerRetorno400(TLinhasRetorno(ruim.begin(), ruim.end()));
            // Reached only if the bad file was accepted without an exception.
            ADD_FAILURE() << "read";
        } catch (const EOrviBoleto&) {
            ADD_FAILURE() << "the general exception is expected";
        } catch (const platform::sys::Exception& e) {
            EXPECT_STREQ(e.what(), mensagem);
        }
        // The two titles from the first read remain: a file refused for its header neither clears
        // the list nor adds to it.
        EXPECT_EQ(b.ListadeBoletos().Count(), 2);
    }
}

}  // namespace
}  // namespace boleto
