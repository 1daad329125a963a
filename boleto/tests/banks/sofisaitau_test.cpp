// Sofisa on Itaú: Sofisa's header and 444-character detail on Itaú's bar
// codes, carteira 109 only, no CNAB 240, Sofisa's return check and table.
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "boleto/banks/sofisaitau/bancosofisaitau.h"
#include "harness.h"

namespace boleto {
namespace {

using namespace banks_testing;

// Sets up the Sofisa layout that prints Itaú bar codes, with agency 0057 and account 12345 for the
// payee. Titles, layout and payee all live in the one component, so the order of steps within a
// test matters.
class SofisaItau : public ::testing::Test {
protected:
    void SetUp() override {
        b.Banco().SetTipoCobranca(cobBancoSofisaItau);
        Conta c;
        c.agencia = "0057";
        c.conta = "12345";
        Beneficiario(b, c);
        b.Cedente().CodigoTransmissao = "05700123456789012345";
    }
    // The cast to a reference throws std::bad_cast if the component holds another class, so a
    // wrong choice of layout stops the test here.
    TOrviBancoSofisaItau& Layout() { return dynamic_cast<TOrviBancoSofisaItau&>(b.Banco().BancoClass()); }
    TOrviTitulo& Novo(const char* carteira, const char* nosso) {
        return Titulo(b, carteira, "NF-1", nosso, "150,00", EncodeDate(2027, 3, 10));
    }
    // Record lengths are not checked here, as the refusal tests also call this; the test that
    // expects a file checks them itself.
    std::string Gerar(TOrviLayoutRemessa layout = c400) {
        b.LayoutRemessa = layout;
        std::ostringstream out;
        b.GerarRemessaStream(5, out);
        return out.str();
    }
    RelogioFixo relogio;
    TOrviBoleto b;
};

TEST_F(SofisaItau, Remessa400) {
    TOrviTitulo& t1 = Novo("109", "123");
    t1.PercentualMulta = 2;
    t1.DataMulta = EncodeDate(2027, 3, 15);
    t1.Mensagem() = {"Pagável em qualquer banco"};
    t1.SetDataProtesto(EncodeDate(2027, 3, 20));
    t1.Instrucao1() = "02";
    CodigoDeBarras(b, t1, "Sofisa Itau 109/123");
    // Written with a leading zero, this must pass as the same carteira 109.
    TOrviTitulo& t2 = Novo("0109", "124");
    t2.NumeroDocumento = "NF-2";
    t2.PercentualMulta = 2;
    t2.MultaValorFixo = true;
    t2.Sacado().CNPJCPF = "111.111.111-12";  // fails its check digits
    CodigoDeBarras(b, t2, "Sofisa Itau 109/124");
    const std::string arquivo = Gerar();
    ExpectRegistrosCnab(arquivo, 400);
    const auto l = Linhas(arquivo);
    ASSERT_EQ(l.size(), 5u);
    EXPECT_EQ(Campo(l[0], 77, 18), "637BANCO SOFISA SA");
    EXPECT_EQ(Campo(l[0], 27, 20), "05700123456789012345");
    // Indexes 1 and 3 are the two details; index 2 is the message record that only the first title
    // has.
    for (std::size_t i : {1u, 3u}) {
        EXPECT_EQ(l[i].size(), 444u) << "line " << i + 1;
        EXPECT_EQ(Campo(l[i], 140, 3), "341");
        EXPECT_EQ(Campo(l[i], 401, 44), std::string(44, '0'));  // no NF-e
        EXPECT_EQ(Campo(l[i], 174, 6), "000000");               // no discount date
    }
    // Type 2, then 2% with four decimals as 0000000020000, then 05 for the days from 10 to 15
    // March.
    EXPECT_EQ(Campo(l[1], 90, 16), "2000000002000005");
    EXPECT_EQ(Campo(l[1], 157, 4), "0206");  // "06" goes beside the instruction given
    // Ten days from the due date to the protest on 20 March, followed by a 0.
    EXPECT_EQ(Campo(l[1], 392, 3), "100");
    EXPECT_EQ(Campo(l[2], 1, 2), "20");
    EXPECT_EQ(Campo(l[2], 395, 6), "000003");
    // The same figure 2 is a fixed amount for this title, so it has two decimals: 200, not 20000.
    EXPECT_EQ(Campo(l[3], 90, 14), "20000000000200");
    // The payer's document fails its check digits, so the field is filled with zeros and the title
    // is still written.
    EXPECT_EQ(Campo(l[3], 221, 14), std::string(14, '0'));
    EXPECT_EQ(Campo(l[4], 395, 6), "000005");
    EXPECT_EQ(t1.Instrucao2(), "");  // the title keeps its instructions
    ExpectGolden(arquivo, "sofisaitau_remessa400.rem");
    // A second run would differ if the first had stored the added 06 or any other worked-out value
    // in a title.
    EXPECT_EQ(Gerar(), arquivo);
}

TEST_F(SofisaItau, RefusesOtherCarteirasAndCnab240) {
    Novo("112", "123");
    try {
        Gerar();
        ADD_FAILURE() << "carteira 112 was written";
    } catch (const EOrviBoleto& e) {
        EXPECT_STREQ(e.what(), "Carteira não permitida, aceita por enquanto apenas carteira 109(Código 4).");
    }
    // The title of carteira 112 has to go, or it could be refused again and hide the answer about
    // the layout.
    b.ListadeBoletos().Clear();
    Novo("109", "123");
    try {
        Gerar(c240);
        ADD_FAILURE() << "a CNAB 240 file was written";
    } catch (const EOrviBoleto& e) {
        EXPECT_STREQ(e.what(), "Não permitido para o layout deste banco.");
    }
}

TEST_F(SofisaItau, ReturnTableAndBankCheck) {
    TOrviBancoSofisaItau& l = Layout();
    // Codes 5 and 22 share one type, so going back from the type can give only the text of 05. The
    // text of 22 is reached through its code.
    EXPECT_EQ(l.CodOcorrenciaToTipo(5), toRetornoDadosAlterados);
    EXPECT_EQ(l.CodOcorrenciaToTipo(22), toRetornoDadosAlterados);
    EXPECT_EQ(l.CodOcorrenciaToTipo(1), toRetornoEntradaConfirmadaNaCip);
    EXPECT_EQ(l.CodOcorrenciaToTipo(77), toRetornoOutrasOcorrencias);
    EXPECT_EQ(l.TipoOcorrenciaToDescricao(toRetornoDadosAlterados), "05-Campo Livre Alterado");
    EXPECT_EQ(l.TipoOcorrenciaToDescricao(toRetornoTarifaMensalBaixasCarteira), "97-Tarifa Sobre Baixas – Mês Anterior");
    EXPECT_EQ(l.CodOcorrenciaToDescricao(22), "22-Seu número alterado");

    // Only the bank number varies, so the accepted and the refused file are otherwise identical.
    auto retorno = [](const char* banco) {
        return Linhas(Arquivo({
            Linha(400).at(1, "02RETORNO01COBRANCA").at(27, "005700123456").at(77, banco).at(95, "181226").at(395, "000001"),
            Linha(400).at(1, "102").at(4, "11222333000181").at(18, "CODIGO TRANSMISSAO").at(83, "109")
                .at(86, "00000123").at(109, "22161226").at(147, "100327").at(153, "0000000015000").at(395, "000002"),
            Linha(400).at(1, "9").at(395, "000003"),
        }));
    };
    const auto texto = retorno("637");
    b.LeCedenteRetorno = true;
    l.LerRetorno400(TLinhasRetorno(texto.begin(), texto.end()));
    ASSERT_EQ(b.ListadeBoletos().Count(), 1);
    EXPECT_EQ(b.ListadeBoletos()[0].OcorrenciaOriginal.Tipo, toRetornoDadosAlterados);
    // The payee code is taken from column 18 of the detail because LeCedenteRetorno is on.
    EXPECT_EQ(b.Cedente().CodigoCedente, "CODIGO TRANSMISSAO");
    // The file had to say 637 to be accepted, but the layout's own number must still be 341
    // afterwards, since new bar codes begin with it.
    EXPECT_EQ(l.Numero(), 341);
    TOrviTitulo& novo = Novo("109", "125");
    EXPECT_EQ(CodigoDeBarras(b, novo, "Sofisa Itau depois do retorno").substr(0, 3), "341");

    // Through the component: a 637 file of carteira 109 comes to this layout.
    TOrviBoleto c;
    c.LeCedenteRetorno = true;
    std::istringstream in(Arquivo(texto));
    c.LerRetorno(&in);
    EXPECT_EQ(c.Banco().TipoCobranca(), cobBancoSofisaItau);
    ASSERT_EQ(c.ListadeBoletos().Count(), 1);
    EXPECT_EQ(c.ListadeBoletos()[0].Carteira(), "109");

    b.NomeArqRetorno = "r.ret";
    const auto outro = retorno("341");
    try {
        l.LerRetorno400(TLinhasRetorno(outro.begin(), outro.end()));
        ADD_FAILURE() << "an Itaú file was read as Sofisa's";
    } catch (const EOrviBoleto& e) {
        EXPECT_STREQ(e.what(), "r.retnão é um arquivo de retorno do BANCO SOFISA SA");
    }
    // The number must also be 341 after a read that ended in an exception.
    EXPECT_EQ(l.Numero(), 341);
}

}  // namespace
}  // namespace boleto
