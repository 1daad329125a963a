// Cheques of a sale and a customer's cheque record, and the card
// receivables of a card paid outside TEF, on the demo database.
#include "pos/checkout/cartao.h"
#include "pos/checkout/cheques.h"
#include "pos/sale/tests/venda_fixture.h"

#include <gtest/gtest.h>

namespace pos::checkout {
namespace {

namespace sys = platform::sys;

// Checks the state a cheque's dates give, then runs the cheque and card operations of a sale
// against the demo database. The first test needs no database; the others share a fixture that
// writes customers, a bank and card brands and then enters one item. TLancCheques writes and
// removes the cheques of that sale, RegistroCheques adds up a customer's cheques, and TDadosAdm
// must have looked up a brand before it writes receivables by it. Refusals show as a false or
// empty result plus a message at the end of avisos, so each message is read straight after its
// call.
TEST(Cheques, EstadoPelasDatas) {
    struct Caso {
        TDatasCheque d;
        const char* estado;
        TGrupoCheque grupo;
    };
    // The five flags fill from the last to the first as the cheque advances, and the latest event
    // decides. With the last three set, the first return is still marked, yet the state is the
    // second deposit and the group goes back from Devolvido to OK.
    const Caso casos[] = {
        {{}, "ABERTO", TGrupoCheque::Aberto},
        {{false, false, false, false, true}, "1º DEPOSITO", TGrupoCheque::OK},
        {{false, false, false, true, true}, "1ª DEVOLUÇÃO", TGrupoCheque::Devolvido},
        {{false, false, true, true, true}, "2º DEPOSITO", TGrupoCheque::OK},
        {{false, true, true, true, true}, "2ª DEVOLUÇÃO", TGrupoCheque::Devolvido},
        {{true, true, true, true, true}, "PAGO", TGrupoCheque::OK},
    };
    for (const Caso& k : casos) {
        TGrupoCheque g;
        // The text is the return value and the group comes back through the pointer. g holds no
        // value before the call, so EstadoCheque has to write it in every case, the one without
        // dates included.
        EXPECT_EQ(EstadoCheque(k.d, &g), k.estado);
        EXPECT_EQ(g, k.grupo) << k.estado;
    }
    const sys::TDateTime hoje = sys::EncodeDate(2026, 12, 19);
    EXPECT_EQ(TLancCheques::Vencimento(0, hoje), hoje);
    // A negative term counts as zero: -3 gives the base date itself, not three days earlier, so a
    // cheque never falls due before that date.
    EXPECT_EQ(TLancCheques::Vencimento(-3, hoje), hoje);
    EXPECT_EQ(TLancCheques::Vencimento(30, hoje), hoje + 30);
}

class ChequesECartao : public pos::testing::VendaTeste {
protected:
    void SetUp() override {
        VendaTeste::SetUp();
        // Each customer meets a different answer: 6 takes cheques with a limit of 1000, 7 is
        // blocked, and 8 is active but has only the credit kind PR. Among the brands, 1 is credit,
        // 2 is of both kinds and 3 is inactive. MATCHING overwrites a customer already stored
        // under the same code.
        Sql({"UPDATE OR INSERT INTO CLIENTE (COD_CLI, FJ_CLI, NOME_CLI, ATIVO_CLI, TIPO_CREDITO_CLI, LIMITE_CHEQUE, "
             "CONTROLAR_LIMITE) VALUES (6, 'F', 'PAULO CHEQUE', 'S', 'CH', 1000, 'S') MATCHING (COD_CLI)",
             "UPDATE OR INSERT INTO CLIENTE (COD_CLI, FJ_CLI, NOME_CLI, ATIVO_CLI, TIPO_CREDITO_CLI, BLOQUEADO_CLI) "
             "VALUES (7, 'F', 'BLOQUEADO', 'S', 'PC', 'S') MATCHING (COD_CLI)",
             "UPDATE OR INSERT INTO CLIENTE (COD_CLI, FJ_CLI, NOME_CLI, ATIVO_CLI, TIPO_CREDITO_CLI) VALUES "
             "(8, 'F', 'SO PRAZO', 'S', 'PR') MATCHING (COD_CLI)",
             "INSERT INTO BANCO (COD_BAN, NOME_BAN) VALUES (1, 'BANCO UM')",
             "INSERT INTO ADMINISTRADORA_CARTAO (CODIGO, DESCRICAO) VALUES (1, 'ADM')",
             "INSERT INTO BANDEIRAS_CARTAO (CODIGO, CODIGO_ADMINISTRADORA, DESCRICAO, ATIVO, TAXA_CREDITO, TAXA_DEBITO, "
             "DIAS_CREDITO, DIAS_DEBITO, TIPO_CARTAO) VALUES (1, 1, 'VISA', 'S', 2.5, 1.5, 30, 1, 'C')",
             "INSERT INTO BANDEIRAS_CARTAO (CODIGO, CODIGO_ADMINISTRADORA, DESCRICAO, ATIVO, TAXA_CREDITO, TAXA_DEBITO, "
             "DIAS_CREDITO, DIAS_DEBITO, TIPO_CARTAO) VALUES (2, 1, 'ELO', 'S', 2.5, 1.5, 30, 1, 'A')",
             "INSERT INTO BANDEIRAS_CARTAO (CODIGO, CODIGO_ADMINISTRADORA, DESCRICAO, ATIVO, TAXA_CREDITO, TAXA_DEBITO, "
             "DIAS_CREDITO, DIAS_DEBITO, TIPO_CARTAO) VALUES (3, 1, 'VELHA', 'N', 2, 2, 30, 30, 'C')"});
        Abre();
        // Entering an item gives the sale its code, which the cheques and the queries on VENDAS
        // depend on.
        tela->EntraCodigo("7896006711117");
    }
};

TEST_F(ChequesECartao, ChequesDaVendaComChaveDoGerador) {
    TLancCheques l(dm);
    l.CodVenda = Venda().CodVenda;
    EXPECT_EQ(l.NomeCliente(6, false), "PAULO CHEQUE");
    EXPECT_EQ(l.NomeCliente(7, false), "");
    EXPECT_EQ(avisos.back(), "Cliente BLOQUEADO");
    // The second argument changes the wording of the blocked notice, not the outcome: the name
    // still comes back empty.
    EXPECT_EQ(l.NomeCliente(7, true), "");
    EXPECT_EQ(avisos.back(), "Cliente BLOQUADO");
    EXPECT_EQ(l.NomeCliente(8, false), "");
    EXPECT_EQ(avisos.back(), "Cliente não tem como tipo de crédito CHEQUE/TODOS");
    EXPECT_EQ(l.NomeCliente(99, false), "");
    EXPECT_EQ(avisos.back(), "Cliente não Cadastrado");
    EXPECT_EQ(l.NomeBanco(1), "BANCO UM");
    EXPECT_EQ(l.NomeBanco(2), "");
    EXPECT_EQ(avisos.back(), "Banco não Cadastrado");

    TCheque c;
    c.COD_CLI = c.COD_EMITENTE = 6;
    c.COD_BANCO = 1;
    c.NUMERO_CHE = "000123";
    c.EMISSAO_CHE = sys::Date();
    c.VENCTO_CHE = TLancCheques::Vencimento(30, sys::Date());
    c.VALOR_CHE = C("150");
    c.DESC_CLI = c.DESC_EMI = "PAULO CHEQUE";
    c.DESC_BANCO = "BANCO UM";
    // The same cheque saved twice, with the same number, makes two rows with different codes; the
    // number is not treated as a key.
    const int a = l.Grava(c), b = l.Grava(c);
    EXPECT_GT(a, 0);
    EXPECT_NE(a, b);
    ASSERT_EQ(l.ChequesDaVenda().size(), 2u);
    // The sale's row now carries the cheque's customer, although the test never set one on the
    // sale.
    EXPECT_EQ(Um("SELECT COD_CLI FROM VENDAS WHERE COD_VEN = " + std::to_string(l.CodVenda)), "6");
    EXPECT_EQ(Um("SELECT VENCTO_CHE - EMISSAO_CHE FROM CHEQUE WHERE COD_CHE = " + std::to_string(a)), "30");
    EXPECT_TRUE(l.Exclui(a));
    EXPECT_EQ(l.ChequesDaVenda().size(), 1u);
}

TEST_F(ChequesECartao, RegistroDeChequesDoCliente) {
    // Cheque 101 was deposited and returned, 102 has neither date, and 103 was only deposited.
    // Their issue dates lie two, zero and one days back, so the newest-first order is 102, 103,
    // 101.
    Sql({"INSERT INTO CHEQUE (COD_CHE, COD_CLI, COD_EMITENTE, COD_BANCO, EMISSAO_CHE, VENCTO_CHE, VALOR_CHE, COD_EMP, "
         "PRIDEP_CHE, PRIDEV_CHE) VALUES (101, 6, 6, 1, CURRENT_DATE - 2, CURRENT_DATE, 200, 1, CURRENT_DATE, "
         "CURRENT_DATE)",
         "INSERT INTO CHEQUE (COD_CHE, COD_CLI, COD_EMITENTE, COD_BANCO, EMISSAO_CHE, VENCTO_CHE, VALOR_CHE, COD_EMP) "
         "VALUES (102, 6, 6, 1, CURRENT_DATE, CURRENT_DATE, 300, 1)",
         "INSERT INTO CHEQUE (COD_CHE, COD_CLI, COD_EMITENTE, COD_BANCO, EMISSAO_CHE, VENCTO_CHE, VALOR_CHE, COD_EMP, "
         "PRIDEP_CHE) VALUES (103, 6, 6, 1, CURRENT_DATE - 1, CURRENT_DATE, 50, 1, CURRENT_DATE)"});
    auto r = RegistroCheques(dm, 6);
    ASSERT_TRUE(r) << Avisos();
    EXPECT_EQ(r->OK, C("50"));
    EXPECT_EQ(r->Devolvidos, C("200"));
    EXPECT_EQ(r->Abertos, C("300"));
    // The cheque limit less what is returned and open: 1000 - 200 - 300 = 500. The 50 in OK takes
    // nothing from it.
    EXPECT_EQ(r->Saldo, C("500"));
    ASSERT_EQ(r->Cheques.size(), 3u);
    EXPECT_EQ(r->Cheques[0].Estado, "ABERTO");  // newest first
    EXPECT_EQ(r->Cheques[2].Estado, "1ª DEVOLUÇÃO");
    EXPECT_TRUE(r->Cheques[2].Vermelho);
    EXPECT_TRUE(Venda().ControlarLimite);
    // Customer 8 exists, but its credit kind does not admit cheques; the result is empty and the
    // notice is the one for an unknown code.
    EXPECT_FALSE(RegistroCheques(dm, 8));
    EXPECT_EQ(avisos.back(), "Cliente não Cadastrado");
}

// A brand of both kinds ("A") reads "CRÉDITO/DÉBITO" in the lookup, with the
// debit's fee and days, as typed by code it reads "DÉBITO".
TEST_F(ChequesECartao, BandeiraDosDoisTiposNaConsulta) {
    TDadosAdm a(dm);
    const auto linhas = a.PesquisaBandeiras("Código", "2");
    ASSERT_EQ(linhas.size(), 1u) << Avisos();
    EXPECT_EQ(linhas[0].Tipo, "CRÉDITO/DÉBITO");
    EXPECT_EQ(linhas[0].Taxa, C("1,5"));
    ASSERT_TRUE(a.EscolheBandeira(linhas[0]));
    EXPECT_EQ(a.Bandeira.Tipo, "CRÉDITO/DÉBITO");
}

TEST_F(ChequesECartao, RecebiveisDoCartao) {
    TDadosAdm a(dm);
    // Brand 3 is stored as inactive. Typed by code it reads as not registered, while choosing a
    // row whose last field is false names it as deactivated.
    EXPECT_FALSE(a.BuscaBandeira(3));
    EXPECT_EQ(avisos.back(), "Bandeira não cadastrada");
    EXPECT_FALSE(a.EscolheBandeira({3, "VELHA", "CRÉDITO", C("2"), 30, false}));
    EXPECT_EQ(avisos.back(), "Bandeira desativada");
    ASSERT_TRUE(a.BuscaBandeira(2));
    EXPECT_EQ(a.Bandeira.Tipo, "DÉBITO");  // "A" typed by code
    EXPECT_EQ(a.Bandeira.Taxa, C("1,5"));
    // Verifica returns the message to show, and an empty string means the data can be saved.
    EXPECT_EQ(a.Verifica("", "6", C("100"), "3"),
              "Digite o código da bandeira\nAPERTE [ESC] PARA FECHAR VENDA SEM INFORMAR BANDEIRA");
    EXPECT_EQ(a.Verifica("1", "6", C("0"), "3"),
              "Digite o valor\nAPERTE [ESC] PARA FECHAR VENDA SEM INFORMAR BANDEIRA");
    EXPECT_EQ(a.Verifica("1", "6", C("100"), "3"), "");
    // Zero instalments write nothing and return 0. The unfiltered query further down would show
    // any row left by this call.
    EXPECT_EQ(a.Grava(6, C("100"), 0), 0);

    ASSERT_TRUE(a.BuscaBandeira(1));
    EXPECT_EQ(a.Bandeira.Tipo, "CRÉDITO");
    // 100 in three gives 33.33, 33.33 and 33.34, the last taking the odd cent. Due dates step by
    // the brand's 30 credit days, and the credit fee of 2.5 is stored on each row.
    EXPECT_EQ(a.Grava(6, C("100"), 3), 3);
    EXPECT_EQ(Um("SELECT LIST(PARCELA || '/' || VALOR || '/' || (VENCIMENTO - EMISSAO) || '/' || TAXA || '/' || "
                 "DOCUMENTO, ';') FROM (SELECT * FROM CONTAS_RECEBER_ADM_CARTAO ORDER BY PARCELA)"),
              "1/33.33/30/2.50/CF 0;2/33.33/60/2.50/CF 0;3/33.34/90/2.50/CF 0");
    EXPECT_EQ(Um("SELECT COUNT(DISTINCT CODIGO) FROM CONTAS_RECEBER_ADM_CARTAO"), "3");
    // Without a customer code the sale stays with customer 1, the default; a real code replaces
    // it.
    a.Fecha(0);
    EXPECT_EQ(Um("SELECT COD_CLI FROM VENDAS WHERE COD_VEN = " + std::to_string(Venda().CodVenda)), "1");
    a.Fecha(6);
    EXPECT_EQ(Um("SELECT COD_CLI FROM VENDAS WHERE COD_VEN = " + std::to_string(Venda().CodVenda)), "6");
}

}  // namespace
}  // namespace pos::checkout
