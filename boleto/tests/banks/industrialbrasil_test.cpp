// Banco Industrial do Brasil (604): the digit by character code, the free
// field with carteira codes, printing for carteiras 110 and 121 only, the
// CNAB 400 remittance with guarantor and NF-e records, the reader with its
// two-character reasons, and returns refused before anything changes.
#include <memory>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "boleto/banks/industrialbrasil/bancoindustrialbrasil.h"
#include "harness.h"

namespace boleto {
namespace {

using namespace banks_testing;

void NFe(TOrviTitulo& t, const char* numero, char digito) {
    auto n = std::make_unique<TOrviDadosNFe>();
    n->NumNFe = numero;
    n->ValorNFe = Money("75,00");
    n->EmissaoNFe = EncodeDate(2026, 11, 30);
    n->ChaveNFe = std::string(44, digito);
    t.ListaDadosNFe().Add(std::move(n));
}

class IndustrialBrasil : public ::testing::Test {
protected:
    void SetUp() override {
        b.Banco().SetTipoCobranca(cobBancoIndustrialBrasil);
        Conta c;
        c.codigoCedente = "IND0001";
        Beneficiario(b, c);
        b.Cedente().Operacao = "7654321";
    }
    TOrviTitulo& Novo(const char* carteira, const char* nosso, const char* valor = "150,00") {
        return Titulo(b, carteira, "NF-1", nosso, valor, EncodeDate(2027, 3, 10));
    }
    std::string Gerar() {
        b.LayoutRemessa = c400;
        std::ostringstream out;
        b.GerarRemessaStream(5, out);
        ExpectRegistrosCnab(out.str(), 400);
        return out.str();
    }
    RelogioFixo relogio;
    TOrviBoleto b;
};

TEST_F(IndustrialBrasil, DigitFreeFieldAndPrintedFields) {
    TOrviTitulo& t = Novo("110", "12345");
    EXPECT_EQ(b.Banco().BancoClass().CalcularDigitoVerificador(t), "8");
    EXPECT_EQ(b.Banco().MontarCampoNossoNumero(t), "12345/110/0000012345-8");
    EXPECT_EQ(b.Banco().MontarCampoCodigoCedente(t), "12345/IND0001");
    EXPECT_EQ(CodigoDeBarras(b, t, "Industrial 110/12345").substr(19), "1234110765432100000123458");
    // "D" is 110 in the bar code, but the digit is computed over the letter (20).
    TOrviTitulo& d = Novo("D", "12345");
    EXPECT_EQ(b.Banco().BancoClass().CalcularDigitoVerificador(d), "7");
    EXPECT_EQ(CodigoDeBarras(b, d, "Industrial D/12345").substr(19), "1234110765432100000123457");
    TOrviTitulo& u = Novo("121", "1");
    EXPECT_EQ(CodigoDeBarras(b, u, "Industrial 121/1").substr(0, 4), "6049");
    try {
        b.Banco().MontarCampoNossoNumero(d);
        ADD_FAILURE() << "carteira D printed";
    } catch (const EOrviBoleto&) {
        ADD_FAILURE() << "the general exception is expected";
    } catch (const platform::sys::Exception& e) {
        EXPECT_STREQ(e.what(), "Carteira Inválida.\nUtilize \"121\" ou \"110\"");
    }
    EXPECT_EQ(b.Banco().LocalPagamento(), "Pagavel em qualquer banco até o vencimento.");
}

TEST_F(IndustrialBrasil, Remessa400Golden) {
    TOrviTitulo& t1 = Novo("110", "12345");
    t1.PercentualMulta = 2;
    t1.MultaValorFixo = true;
    t1.SetDataProtesto(EncodeDate(2027, 3, 15));
    t1.EspecieDoc = "cc";
    t1.Aceite = atSim;
    Avalista(t1);
    t1.Sacado().SacadoAvalista.Bairro = "Lagoa Nova São";
    NFe(t1, "NF1", '1');
    TOrviTitulo& t2 = Novo("121", "1", "50,00");
    t2.PercentualMulta = 2;
    t2.SeuNumero = "SEU-2";
    t2.EspecieDoc = "CHQ";
    t2.Sacado().NomeSacado = "João Ação";
    t2.DataDesconto = EncodeDate(2027, 3, 1);
    t2.ValorDesconto = Money("1,00");
    const std::string arquivo = Gerar();
    const auto l = Linhas(arquivo);
    ASSERT_EQ(l.size(), 6u);
    EXPECT_EQ(std::string() + l[0][0] + l[1][0] + l[2][0] + l[3][0] + l[4][0] + l[5][0], "015419");
    EXPECT_EQ(Campo(l[0], 1, 46), "01REMESSA01COBRANCA       IND0001             ");
    EXPECT_EQ(Campo(l[0], 77, 24), "604BCO INDUSTRIAL 191226");
    EXPECT_EQ(Campo(l[1], 1, 17), "10412345678000195") << "the guarantor's inscription";
    EXPECT_EQ(Campo(l[1], 63, 11), "00000123458");
    EXPECT_EQ(Campo(l[1], 90, 16), "1" "0000000000300" "01") << "fixed fine of 2 on 150.00";
    EXPECT_EQ(Campo(l[1], 108, 3), "401");
    EXPECT_EQ(Campo(l[1], 148, 3), "CCA") << "\"cc\" is not \"CC\": written as it is, upper-cased";
    EXPECT_EQ(Campo(l[1], 157, 4), "0000");
    EXPECT_EQ(Campo(l[1], 352, 30), std::string(9, ' ') + "DISTRIBUIDORA SOL S/A") << "blanks on the left";
    EXPECT_EQ(Campo(l[1], 392, 9), "050000002") << "5 days to the protest date";
    EXPECT_EQ(Campo(l[2], 122, 16), "0412345678000195");
    EXPECT_EQ(Campo(l[2], 178, 12), "LAGOA NOVA S") << "without accents";
    EXPECT_EQ(Campo(l[3], 2, 15), "NF1            ");
    EXPECT_EQ(Campo(l[3], 395, 6), "000004") << "NF-e after the guarantor";
    EXPECT_EQ(Campo(l[4], 1, 17), "10211222333000181") << "the payee company";
    EXPECT_EQ(Campo(l[4], 90, 16), "2" "0000000020000" "01") << "a 2 % fine";
    EXPECT_EQ(Campo(l[4], 108, 3), "601");
    EXPECT_EQ(Campo(l[4], 148, 2), "03");
    EXPECT_EQ(Campo(l[4], 157, 4), "1000") << "no protest";
    EXPECT_EQ(Campo(l[4], 174, 6), "010327");
    EXPECT_EQ(Campo(l[4], 235, 30), "JOAO ACAO" + std::string(21, ' '));
    EXPECT_EQ(Campo(l[4], 392, 2), "00");
    EXPECT_EQ(Campo(l[5], 395, 6), "000006");
    EXPECT_EQ(Gerar(), arquivo) << "writing twice gives the same file";
    ExpectGolden(arquivo, "industrialbrasil_remessa400.rem");

    b.ListadeBoletos().Clear();
    Novo("110", "1").EspecieDoc = "XYZ";
    b.LayoutRemessa = c400;
    std::ostringstream out;
    try {
        b.GerarRemessaStream(5, out);
        ADD_FAILURE() << "written";
    } catch (const EOrviBoleto& e) {
        EXPECT_STREQ(e.what(), "Título NF-1, espécie: o valor não tem 2 posições");
    }
}

std::vector<std::string> RetornoIndustrial(const char* banco = "604", const char* codigo = "IND0001",
                                           const char* carac = "1") {
    return Linhas(Arquivo({
        Linha(400).at(1, "02RETORNO01COBRANCA").at(47, "PADARIA DO ARQUIVO").at(77, banco).at(95, "181226")
            .at(395, "000001"),
        Linha(400).at(1, "101").at(4, "52998224725").at(18, codigo).at(38, "SEU-1").at(63, "0000012345")
            .at(83, "110").at(108, carac).at(109, "03161226").at(117, "NF-1").at(147, "100327")
            .at(153, "0000000015000").at(174, "31").at(378, "25AB23").at(395, "000002"),
        Linha(400).at(1, "1").at(63, "0000000001").at(83, "121").at(108, "4").at(109, "06").at(174, "77")
            .at(254, "0000000005000").at(386, "171226").at(395, "000003"),
        Linha(400).at(1, "1").at(63, "0000000002").at(108, "1").at(109, "15").at(378, "ZZ0500").at(395, "000004"),
        Linha(400).at(1, "1").at(63, "0000000003").at(108, "1").at(109, "77").at(395, "000005"),
        Linha(400).at(1, "9").at(395, "000006"),
    }));
}

TEST_F(IndustrialBrasil, Retorno400) {
    const auto linhas = RetornoIndustrial();
    b.Banco().BancoClass().LerRetorno400(TLinhasRetorno(linhas.begin(), linhas.end()));
    EXPECT_EQ(b.DataArquivo, EncodeDate(2026, 12, 18));
    EXPECT_EQ(b.Cedente().Nome, "Padaria Estrela Ltda");
    EXPECT_EQ(b.Cedente().TipoInscricao, pJuridica) << "without LeCedenteRetorno the payee stays";
    ASSERT_EQ(b.ListadeBoletos().Count(), 4);
    const TOrviTitulo& t = b.ListadeBoletos()[0];
    EXPECT_EQ(t.OcorrenciaOriginal.Tipo, toRetornoRegistroRecusado);
    EXPECT_EQ(t.OcorrenciaOriginal.Descricao(), "03–Entrada Rejeitada");
    EXPECT_EQ(t.EspecieDoc, "CC");
    EXPECT_EQ(t.CaracTitulo, tcSimples);
    ASSERT_EQ(t.MotivoRejeicaoComando.size(), 3u);
    EXPECT_EQ(t.DescricaoMotivoRejeicaoComando[0], "25 - CNPJ ou CPF do sacado inválido (aceito com restrições)");
    EXPECT_EQ(t.DescricaoMotivoRejeicaoComando[1], "AB - Serviço de \"0\" ou \"5\" e banco cobrador <> zeros");
    EXPECT_EQ(t.DescricaoMotivoRejeicaoComando[2], "23 - Outros motivos");
    const TOrviTitulo& u = b.ListadeBoletos()[1];
    EXPECT_EQ(u.OcorrenciaOriginal.Tipo, toRetornoLiquidado);
    EXPECT_EQ(u.CaracTitulo, tcDescontada);
    EXPECT_EQ(u.EspecieDoc, "DM") << "an unlisted kind keeps the default";
    EXPECT_EQ(u.ValorRecebido, Money("50,00"));
    EXPECT_EQ(u.DataCredito, EncodeDate(2026, 12, 17));
    EXPECT_EQ(u.Carteira(), "121");
    const TOrviTitulo& v = b.ListadeBoletos()[2];
    ASSERT_EQ(v.MotivoRejeicaoComando.size(), 2u) << "\"00\" is no reason";
    EXPECT_EQ(v.DescricaoMotivoRejeicaoComando[0], "00 - Outros motivos") << "letters count as 0 for write-offs";
    EXPECT_EQ(v.DescricaoMotivoRejeicaoComando[1], "05 - Solicitação de baixa para título já baixado ou liquidado");
    const TOrviTitulo& w = b.ListadeBoletos()[3];
    EXPECT_EQ(w.OcorrenciaOriginal.Tipo, toTipoOcorrenciaNenhum);
    TOrviBancoClass& l = b.Banco().BancoClass();
    EXPECT_EQ(l.TipoOcorrenciaToDescricao(toRetornoOutrasOcorrencias), "Outras ocorrências");
    EXPECT_EQ(l.TipoOcorrenciaToDescricao(toRetornoRegistroConfirmado), "02–Entrada Confirmada");
    EXPECT_EQ(l.CodMotivoRejeicaoToDescricao(toRetornoRegistroRecusado, "ZZ"), "ZZ - Outros motivos");
    EXPECT_EQ(l.CodMotivoRejeicaoToDescricao(toRetornoInstrucaoRejeitada, "JT"),
              "JT - Título possui Agenda de Protesto/Devolução");
    EXPECT_EQ(l.CodMotivoRejeicaoToDescricao(toRetornoLiquidado, "25"), "");
    EXPECT_EQ(l.CodMotivoRejeicaoToDescricao(toRetornoRegistroRecusado, "36"),
              "36 - Valor de permanência (mora) não numérico ") << "the trailing blank kept";

    // With the payee from the file, through the component.
    TOrviBoleto f;
    f.Banco().SetTipoCobranca(cobBradesco);
    f.LeCedenteRetorno = true;
    std::istringstream in(Arquivo(linhas));
    f.LerRetorno(&in);
    EXPECT_EQ(f.Banco().TipoCobranca(), cobBancoIndustrialBrasil);
    EXPECT_EQ(f.Cedente().Nome, "PADARIA DO ARQUIVO");
    EXPECT_EQ(f.Cedente().CodigoCedente, "IND0001");
    EXPECT_EQ(f.Cedente().TipoInscricao, pFisica);
    EXPECT_EQ(f.Cedente().CNPJCPF(), "529.982.247-25");
}

TEST_F(IndustrialBrasil, RefusedReturnsLeavePayeeAndTitles) {
    Novo("110", "1");
    b.NomeArqRetorno = "r.ret";
    struct Caso {
        const char* nome;
        std::vector<std::string> linhas;
        bool leCedente;
        const char* mensagem;
    };
    const Caso casos[] = {
        {"another bank", RetornoIndustrial("237"), false, "r.retnão é um arquivo de retorno do BCO INDUSTRIAL"},
        {"another payee", RetornoIndustrial("604", "OUTRO"), false,
         "O Código de cedente do arquivo OUTRO                não é o mesmo do componente IND0001."},
        {"a characteristic that is not a digit", RetornoIndustrial("604", "IND0001", "X"), false,
         "'X' is not a valid integer value"},
        {"the same, with the payee from the file", RetornoIndustrial("604", "IND0001", "X"), true,
         "'X' is not a valid integer value"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        b.LeCedenteRetorno = c.leCedente;
        try {
            b.Banco().BancoClass().LerRetorno400(TLinhasRetorno(c.linhas.begin(), c.linhas.end()));
            ADD_FAILURE() << "read";
        } catch (const EOrviBoleto&) {
            ADD_FAILURE() << "the general exception is expected";
        } catch (const platform::sys::Exception& e) {
            EXPECT_STREQ(e.what(), c.mensagem);
        }
        EXPECT_EQ(b.ListadeBoletos().Count(), 1);
        EXPECT_EQ(b.Cedente().Nome, "Padaria Estrela Ltda");
        EXPECT_EQ(b.Cedente().CodigoCedente, "IND0001");
    }
}

}  // namespace
}  // namespace boleto
