// Invoice cancellation: what each invoice's cancellation changes (sale,
// receivables, card receivables, other entry/exit, books) in one unit of
// work, the deleted rows in the log before they go, an authorised NF-e
// refused, a failure leaving everything as it was, and the form through the
// back office's start-up in the menu test.
#include <backoffice/fiscal/cancela_nf.h>
#include <backoffice/fiscal/cancela_nf_form.h>

#include <common/cancela_nota.h>
#include <common/register_forms.h>
#include <platform/sys/paths.h>
#include <platform/ui/messages.h>
#include <platform/ui/testing/uitest.h>

#include "livros_fixture.h"

#include <fstream>
#include <sstream>

namespace {

namespace ui = platform::ui;
using namespace backoffice::fiscal;

// Returns the whole file as text, or "" when it cannot be opened, so a test that looks for a text
// in the log also fails when no log was written.
std::string Le(const std::string& arquivo) {
    std::ifstream f(arquivo);
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
}

// The rows are linked so that a cancellation reaching too far shows up. Invoice 1 leads to sale 50
// with its lines, receivables and card receivable, invoice 2 to other entry 60 and invoice 6 to
// other exit 71. Receivable 999 and other exit 70 sit beside them and have to survive those
// cancellations.
class CancelaNF : public ::testing::Test {
protected:
    void SetUp() override {
        // Grants just the cancellation right with operation "A", so code that asked for another
        // right would be refused and the tests would fail. permitido is read at each call, which
        // lets a test withdraw the right midway.
        common::DefineVerificaAcesso([this](std::string_view f, std::string_view t) {
            return permitido && f == kAcessoCancelamentoNF && t == "A";
        });
        // Builds one invoice row. The links and the protocol go into the SQL as they are, so
        // callers pass "NULL" or text with its own quotes; cancelada is quoted here.
        auto nota = [&](int cod, int num, int emp, const char* cli, const char* forn, const char* venda,
                        const char* entrada, const char* saida, const char* cancelada, const char* protocolo) {
            b.Sql(std::string("INSERT INTO NOTA_FISCAL (COD_NF, NUMERO_NOTA_NF, COD_EMP, COD_CLI, COD_FOR,"
                              " DATA_EMISSAO_NF, DATA_SAIDA_NF, VALOR_TOTAL_NF, CANCELADA_NF, COD_VENDA,"
                              " CODIGO_OUTRA_ENTRADA, CODIGO_OUTRA_SAIDA, PROTOCOLO_NFE) VALUES (") +
                  std::to_string(cod) + ", " + std::to_string(num) + ", " + std::to_string(emp) + ", " + cli + ", " +
                  forn + ", '2024-02-10', '2024-02-11', 300, '" + cancelada + "', " + venda + ", " + entrada + ", " +
                  saida + ", " + protocolo + ")");
        };
        nota(1, 100, 1, "7", "NULL", "50", "NULL", "NULL", "N", "NULL");           // a sale's invoice
        // The protocol is an empty string here and NULL in invoice 1: the lookup test expects both
        // to count as not authorised.
        nota(2, 101, 1, "NULL", "8", "NULL", "60", "NULL", "N", "''");             // an other entry's
        nota(3, 102, 1, "7", "NULL", "NULL", "NULL", "70", "N", "'135240000000001'");  // authorised NF-e
        nota(4, 103, 2, "7", "NULL", "NULL", "NULL", "NULL", "N", "NULL");         // another company's
        nota(5, 104, 1, "7", "NULL", "NULL", "NULL", "NULL", "S", "NULL");         // already cancelled
        nota(6, 105, 1, "7", "NULL", "NULL", "NULL", "71", "N", "NULL");           // an other exit's
        b.Sql("INSERT INTO VENDAS (COD_VEN, COD_EMP, DATA_VEN, CANCELADA_VEN, TOTAL_VEN) VALUES (50, 1, '2024-02-10', 0, 300)");
        // Two lines of 150 add up to the sale's 300.
        for (int o = 1; o <= 2; ++o)
            b.Sql("INSERT INTO ITENS_VENDA (COD_VEN, ORDEM, COD_EMP, QUANT, VALOR, VENDA_CANCELADA) VALUES (50, " +
                  std::to_string(o) + ", 1, 1, 150, 0)");
        // Instalments 901, 902 and 903 fall due on 11, 12 and 13 March. They have no COD_NF, so
        // the cancellation can find them only through COD_VENDA 50.
        for (int p = 1; p <= 3; ++p)
            b.Sql("INSERT INTO CONTAS_RECEBER (COD_CTR, SEQUENCIA_CTR, COD_EMP, DATA_CTR, COD_VENDA, COD_CLI, VENCTO_CTR,"
                  " VALOR_CTR, COD_COB, PARCELA_CTR, CODIGO_CLASSIFICACAO, NUMDOCUMENTO_CTR) VALUES (" +
                  std::to_string(900 + p) + ", 1, 1, '2024-02-10', 50, 7, '2024-03-1" + std::to_string(p) +
                  "', 100, 1, " + std::to_string(p) + ", 1, 'NF 1')");
        // Belongs to sale 51, which no invoice names, but has the same customer as sale 50: a
        // delete by customer would wrongly take it.
        b.Sql("INSERT INTO CONTAS_RECEBER (COD_CTR, SEQUENCIA_CTR, COD_EMP, DATA_CTR, COD_VENDA, COD_CLI, VENCTO_CTR,"
              " VALOR_CTR, COD_COB, PARCELA_CTR, CODIGO_CLASSIFICACAO) VALUES (999, 1, 1, '2024-02-10', 51, 7,"
              " '2024-03-10', 40, 1, 1, 1)");
        b.Sql("INSERT INTO CONTAS_RECEBER_ADM_CARTAO (CODIGO, COD_EMP, COD_VEN, VALOR, DOCUMENTO) VALUES (77, 1, 50, 300, 'CARTAO 1')");
        b.Sql("INSERT INTO OUTRAS_ENTRADAS (COD_OUTRA, COD_EMP, CANCELADA) VALUES (60, 1, 0)");
        b.Sql("INSERT INTO ITENS_OUTRAS_ENTRADAS (COD_OUTRA, ORDEM, COD_PRO, COD_EMP, QUANT_ITEM, CANCELADO)"
              " VALUES (60, 1, 1, 1, 1, 0)");
        // 70 belongs to the authorised invoice 3 and 71 to invoice 6, so cancelling one can be
        // told from cancelling both.
        for (int c : {70, 71}) {
            b.Sql("INSERT INTO OUTRAS_SAIDAS (COD_OUTRA, COD_EMP, CANCELADA) VALUES (" + std::to_string(c) + ", 1, 0)");
            b.Sql("INSERT INTO ITENS_OUTRAS_SAIDAS (COD_OUTRA, ORDEM, COD_PRO, COD_EMP, QUANT_ITEM, CANCELADO)"
                  " VALUES (" + std::to_string(c) + ", 1, 1, 1, 1, 0)");
        }
        // CODIGO is the book row's own key and CODIGO_SAIDA the invoice: row 1 is for invoice 1,
        // while row 2 below is for invoice 6. A mix-up of the two keys would mark the wrong row.
        b.Sql("INSERT INTO REGISTRO_LIVRO_SAIDAS (CODIGO, CODIGO_SAIDA, SITUACAO, CODIGO_EMPRESA) VALUES (1, 1, 'N', 1)");
        b.Sql("INSERT INTO REGISTRO_LIVRO_SAIDAS (CODIGO, CODIGO_SAIDA, SITUACAO, CODIGO_EMPRESA) VALUES (2, 6, 'N', 1)");
        b.Sql("INSERT INTO REGISTRO_LIVRO_ENTRADAS (CODIGO, CODIGO_NOTA_FISCAL, SITUACAO, CODIGO_EMPRESA) VALUES (1, 2, 'N', 1)");
    }
    // The function installed by SetUp captures this fixture, so it has to go before the fixture is
    // destroyed.
    void TearDown() override { common::DefineVerificaAcesso({}); }
    // What a cancellation may touch, in one text.
    std::string Estado() {
        // Two equal texts mean that nothing changed. Tables with several rows are read in a fixed
        // order, since otherwise equal data could give different texts.
        return b.Linhas("SELECT COD_NF, CANCELADA_NF FROM NOTA_FISCAL ORDER BY COD_NF") +
               b.Linhas("SELECT CANCELADA_VEN FROM VENDAS") +
               b.Linhas("SELECT ORDEM, VENDA_CANCELADA FROM ITENS_VENDA ORDER BY ORDEM") +
               b.Linhas("SELECT COD_CTR FROM CONTAS_RECEBER ORDER BY COD_CTR") +
               b.Linhas("SELECT CODIGO FROM CONTAS_RECEBER_ADM_CARTAO") +
               b.Linhas("SELECT COD_OUTRA, CANCELADA FROM OUTRAS_ENTRADAS") +
               b.Linhas("SELECT COD_OUTRA, CANCELADO FROM ITENS_OUTRAS_ENTRADAS") +
               b.Linhas("SELECT COD_OUTRA, CANCELADA FROM OUTRAS_SAIDAS ORDER BY COD_OUTRA") +
               b.Linhas("SELECT COD_OUTRA, CANCELADO FROM ITENS_OUTRAS_SAIDAS ORDER BY COD_OUTRA") +
               b.Linhas("SELECT CODIGO, SITUACAO FROM REGISTRO_LIVRO_SAIDAS ORDER BY CODIGO") +
               b.Linhas("SELECT CODIGO, SITUACAO FROM REGISTRO_LIVRO_ENTRADAS");
    }
    backoffice::fiscal::testing::LivrosBanco b;
    platform::sys::TempFolder pasta{"mvcanc"};
    // Built from pasta, so it has to stay declared after it: members are initialised in the order
    // of their declaration.
    std::string log = pasta.File("cancelamento.txt");
    bool permitido = true;
};

TEST_F(CancelaNF, BuscaPorNumeroEEmpresa) {
    // A NULL link is expected back as 0, so venda, entrada and saida also show which kind of
    // document the invoice came from.
    struct { int numero; bool achada; int codNf; const char* nome; int venda, entrada, saida; } casos[] = {
        {100, true, 1, "CLIENTE SETE", 50, 0, 0},
        {101, true, 2, "DISTRIBUIDORA OITO LTDA", 0, 60, 0},  // the supplier's name
        {103, false, 0, "", 0, 0, 0},                         // company 2's
        {104, false, 0, "", 0, 0, 0},                         // cancelled
        {999, false, 0, "", 0, 0, 0},
    };
    for (const auto& c : casos) {
        auto n = BuscaNotaParaCancelar(b.Db(), c.numero, 1);
        ASSERT_EQ(n.has_value(), c.achada) << c.numero;
        if (!n) continue;
        EXPECT_EQ(n->codNf, c.codNf);
        EXPECT_EQ(n->nome, c.nome);
        EXPECT_EQ(n->codVenda, c.venda);
        EXPECT_EQ(n->codOutraEntrada, c.entrada);
        EXPECT_EQ(n->codOutraSaida, c.saida);
        EXPECT_EQ(n->total, platform::sys::Currency(300));
        EXPECT_FALSE(n->AutorizadaNaSefaz());
    }
    // An authorised NF-e is still found by the lookup. AutorizadaNaSefaz is what sets it apart, so
    // a caller can explain the refusal instead of reporting an unknown number.
    auto autorizada = BuscaNotaParaCancelar(b.Db(), 102, 1);
    ASSERT_TRUE(autorizada);
    EXPECT_TRUE(autorizada->AutorizadaNaSefaz());
}

// Blanks around the digits are accepted; other characters, an empty text and zero are not.
// 2147483647 is the largest signed 32-bit number, and one more has to be refused rather than wrap
// to a negative. value_or(0) reads a missing result and a returned 0 alike, so the cases do not
// tell these two apart.
TEST_F(CancelaNF, NumeroDigitado) {
    struct { const char* texto; int numero; } casos[] = {
        {"100", 100}, {" 42 ", 42}, {"", 0}, {"0", 0}, {"12a", 0}, {"2147483647", 2147483647},
        {"2147483648", 0}, {"99999999999", 0},
    };
    for (const auto& c : casos) EXPECT_EQ(NumeroDaNota(c.texto).value_or(0), c.numero) << c.texto;
}

TEST_F(CancelaNF, VendaComReceberECartaoNumaUnidade) {
    // Invoice 1 leads to sale 50, which has three open instalments, one card receivable and,
    // through the invoice, one row in the exit book: hence 3, 1 and 1 below.
    const auto r = CancelaNotaFiscal(b.Db(), 1, 1, log);
    EXPECT_EQ(r.receberExcluidas, 3);
    EXPECT_EQ(r.cartaoExcluidas, 1);
    EXPECT_EQ(r.livroSaidas, 1);
    EXPECT_EQ(b.Um("SELECT CANCELADA_NF FROM NOTA_FISCAL WHERE COD_NF = 1"), "S");
    EXPECT_EQ(b.Um("SELECT CANCELADA_VEN FROM VENDAS WHERE COD_VEN = 50"), "1");
    EXPECT_EQ(b.Conta("SELECT COUNT(*) FROM ITENS_VENDA WHERE VENDA_CANCELADA = 1"), 2);
    EXPECT_EQ(b.Linhas("SELECT COD_CTR FROM CONTAS_RECEBER"), "999\n");  // another sale's stays
    EXPECT_EQ(b.Conta("SELECT COUNT(*) FROM CONTAS_RECEBER_ADM_CARTAO"), 0);
    EXPECT_EQ(b.Um("SELECT SITUACAO FROM REGISTRO_LIVRO_SAIDAS WHERE CODIGO = 1"), "S");
    EXPECT_EQ(b.Um("SELECT SITUACAO FROM REGISTRO_LIVRO_SAIDAS WHERE CODIGO = 2"), "N");
    // Each deleted row, whole, in the log.
    const std::string t = Le(log);
    // The first text ties the invoice number, its key and the company to the first deleted row.
    // The later ones look for values as well as keys, since the log has to be enough to know what
    // was lost.
    for (const char* s : {"Cancelamento da NF 100 (COD_NF 1, empresa 1): excluindo CONTAS_RECEBER: COD_CTR=901",
                          "COD_CTR=902", "COD_CTR=903 SEQUENCIA_CTR=1", "VALOR_CTR=100",
                          "excluindo CONTAS_RECEBER_ADM_CARTAO: CODIGO=77", "DOCUMENTO=CARTAO 1"})
        EXPECT_NE(t.find(s), std::string::npos) << s << "\n" << t;
    EXPECT_EQ(t.find("COD_CTR=999"), std::string::npos);
}

// What the customer already paid is never deleted: the sale's received
// instalment, the note's own one and a received card instalment stay, marked
// as of a cancelled note; the open ones go.
TEST_F(CancelaNF, ParcelasRecebidasFicamMarcadas) {
    // The three received rows are reached by different routes: 901 through the sale, 940 through
    // COD_NF and 77 as a card receivable. 901 has only 15.9 paid of its 100, so a part payment is
    // enough to keep a row.
    b.Sql("UPDATE CONTAS_RECEBER SET DTPAGTO_CTR = '2024-03-11', VLRPAGO_CTR = 15.9 WHERE COD_CTR = 901");
    b.Sql("INSERT INTO CONTAS_RECEBER (COD_CTR, SEQUENCIA_CTR, COD_EMP, DATA_CTR, COD_CLI, VENCTO_CTR, VALOR_CTR,"
          " COD_COB, PARCELA_CTR, CODIGO_CLASSIFICACAO, COD_NF, DTPAGTO_CTR, VLRPAGO_CTR) VALUES (940, 1, 1,"
          " '2024-02-10', 7, '2024-02-20', 50, 1, 1, 1, 1, '2024-02-20', 50)");
    b.Sql("UPDATE CONTAS_RECEBER_ADM_CARTAO SET PARCELA = 1, VENCIMENTO = '2024-03-12', DATA_PAGAMENTO = '2024-03-12',"
          " VALOR_PAGO = 290 WHERE CODIGO = 77");
    const auto recebidas = common::ParcelasRecebidasDaNota(b.Db(), 1);
    ASSERT_EQ(recebidas.size(), 3u);
    // The expected order is by due date, with the card after the others: 940 (20 February) comes
    // before 901 (11 March). The amounts are those received, not those due: 15,90 and not 100,
    // 290,00 and not 300.
    EXPECT_EQ(common::PerguntaParcelasRecebidas(recebidas, "\n"),
              "A nota tem parcelas já recebidas:\n"
              "Parcela 1, vencimento 20/02/2024, recebida em 20/02/2024: R$ 50,00\n"
              "Parcela 1, vencimento 11/03/2024, recebida em 11/03/2024: R$ 15,90\n"
              "Cartão, parcela 1, vencimento 12/03/2024, recebida em 12/03/2024: R$ 290,00\n"
              "As parcelas recebidas não serão excluídas: ficam no contas a receber, marcadas como de nota cancelada."
              " As parcelas em aberto serão excluídas.\nConfirma o cancelamento?");
    // Invoice 2 has no receivables. An empty list gives an empty question, which tells the caller
    // that there is nothing to ask.
    EXPECT_TRUE(common::ParcelasRecebidasDaNota(b.Db(), 2).empty());
    EXPECT_EQ(common::PerguntaParcelasRecebidas({}, "\n"), "");

    // Of the sale's instalments 902 and 903 are open and go, so 2 are deleted. 901 and 940 are
    // kept, so 2 are counted as kept; the card row also stays but is not part of that count.
    const auto r = CancelaNotaFiscal(b.Db(), 1, 1, log);
    EXPECT_EQ(r.receberExcluidas, 2);
    EXPECT_EQ(r.recebidasMantidas, 2);
    EXPECT_EQ(r.cartaoExcluidas, 0);
    // COALESCE reads an unmarked NULL as 0, so 999 passes whichever of the two it holds. The
    // marked rows keep their paid amounts.
    EXPECT_EQ(b.Linhas("SELECT COD_CTR, COALESCE(NF_CANCELADA, 0), VLRPAGO_CTR FROM CONTAS_RECEBER ORDER BY COD_CTR"),
              "901|1|15,9\n940|1|50\n999|0|<null>\n");
    EXPECT_EQ(b.Conta("SELECT COUNT(*) FROM CONTAS_RECEBER_ADM_CARTAO WHERE CODIGO = 77"), 1);
    EXPECT_EQ(b.Um("SELECT CANCELADA_NF FROM NOTA_FISCAL WHERE COD_NF = 1"), "S");
    const std::string t = Le(log);
    // Only deleted rows belong in the log: 901 was kept and must be absent, while 902 was deleted
    // and must be there.
    EXPECT_EQ(t.find("COD_CTR=901"), std::string::npos) << t;
    EXPECT_NE(t.find("COD_CTR=902"), std::string::npos) << t;
}

TEST_F(CancelaNF, OutraEntradaOutraSaidaELivros) {
    // Both cancellations run on the same data, one after the other. The checks between them show
    // that invoice 2 changes its entry, the entry's line and the entry book, and leaves the sale
    // alone.
    CancelaNotaFiscal(b.Db(), 2, 1, log);
    EXPECT_EQ(b.Um("SELECT CANCELADA FROM OUTRAS_ENTRADAS"), "1");
    EXPECT_EQ(b.Um("SELECT CANCELADO FROM ITENS_OUTRAS_ENTRADAS"), "1");
    EXPECT_EQ(b.Um("SELECT SITUACAO FROM REGISTRO_LIVRO_ENTRADAS"), "S");
    EXPECT_EQ(b.Um("SELECT CANCELADA_VEN FROM VENDAS"), "0");  // no sale: untouched
    CancelaNotaFiscal(b.Db(), 6, 1, log);
    // Only 71, the exit of invoice 6, may change; 70 belongs to invoice 3.
    EXPECT_EQ(b.Linhas("SELECT COD_OUTRA, CANCELADA FROM OUTRAS_SAIDAS ORDER BY COD_OUTRA"), "70|0\n71|1\n");
    EXPECT_EQ(b.Linhas("SELECT COD_OUTRA, CANCELADO FROM ITENS_OUTRAS_SAIDAS ORDER BY COD_OUTRA"), "70|0\n71|1\n");
    EXPECT_EQ(b.Um("SELECT SITUACAO FROM REGISTRO_LIVRO_SAIDAS WHERE CODIGO = 2"), "S");
}

TEST_F(CancelaNF, RecusasNaoMudamNada) {
    const std::string antes = Estado();
    // In the last case the invoice exists but the company is the wrong one. The message is the
    // same as for a cancelled invoice, so a caller cannot learn from it that another company has
    // that key.
    struct { int codNf; int emp; std::string mensagem; } casos[] = {
        {3, 1, std::string(kMsgNFeAutorizada) + "135240000000001"},  // SEFAZ's cancellation, not ours
        {4, 1, kMsgNFNaoEncontrada},                                 // another company's
        {5, 1, kMsgNFNaoEncontrada},                                 // already cancelled
        {1, 2, kMsgNFNaoEncontrada},
    };
    for (const auto& c : casos) {
        try {
            CancelaNotaFiscal(b.Db(), c.codNf, c.emp, log);
            // Reached only when no exception came, which means a refusal was missed.
            ADD_FAILURE() << c.codNf;
        } catch (const ErroCancelamentoNF& e) {
            EXPECT_EQ(e.what(), c.mensagem);
        }
    }
    // Invoice 1 was cancellable until now, so the missing right is the only reason left for this
    // refusal.
    permitido = false;
    EXPECT_THROW(CancelaNotaFiscal(b.Db(), 1, 1, log), ErroCancelamentoNF);
    // One comparison at the end covers all five refused attempts, since a change by an earlier one
    // would still show here.
    EXPECT_EQ(Estado(), antes);
}

// An NF-e whose cancellation the authority registered (STATUS_CANCELADO "S") is cancelled here
// too: its own receivables (its billing, by COD_NF) go with it, so no summary or statement counts
// them, and its other exit and book record are cancelled.
TEST_F(CancelaNF, NFeCanceladaNaSefazLevaSuasParcelas) {
    // This receivable carries COD_NF 3 and no sale, so it is found only if the cancellation also
    // searches by the invoice's own key.
    b.Sql("INSERT INTO CONTAS_RECEBER (COD_CTR, SEQUENCIA_CTR, COD_EMP, DATA_CTR, COD_CLI, VENCTO_CTR, VALOR_CTR,"
          " COD_COB, PARCELA_CTR, CODIGO_CLASSIFICACAO, NUMDOCUMENTO_CTR, COD_NF) VALUES (930, 1, 1, '2024-02-10', 7,"
          " '2024-03-10', 300, 1, 2, 1, 'NF 3', 3)");
    b.Sql("INSERT INTO REGISTRO_LIVRO_SAIDAS (CODIGO, CODIGO_SAIDA, SITUACAO, CODIGO_EMPRESA) VALUES (3, 3, 'N', 1)");
    EXPECT_THROW(CancelaNotaFiscal(b.Db(), 3, 1, log), ErroCancelamentoNF) << "authorised: the SEFAZ event first";
    // The only change between the refusal above and the success below. The protocol stays in the
    // row, so a protocol alone must not be read as still authorised.
    b.Sql("UPDATE NOTA_FISCAL SET STATUS_CANCELADO = 'S' WHERE COD_NF = 3");
    const auto n = BuscaNotaParaCancelar(b.Db(), 102, 1);
    ASSERT_TRUE(n.has_value());
    EXPECT_FALSE(n->AutorizadaNaSefaz());
    const auto r = CancelaNotaFiscal(b.Db(), 3, 1, log);
    EXPECT_EQ(r.receberExcluidas, 1);
    EXPECT_EQ(b.Um("SELECT COUNT(*) FROM CONTAS_RECEBER WHERE COD_NF = 3"), "0");
    EXPECT_EQ(b.Um("SELECT CANCELADA_NF FROM NOTA_FISCAL WHERE COD_NF = 3"), "S");
    EXPECT_EQ(b.Um("SELECT CANCELADA FROM OUTRAS_SAIDAS WHERE COD_OUTRA = 70"), "1");
    EXPECT_EQ(b.Um("SELECT SITUACAO FROM REGISTRO_LIVRO_SAIDAS WHERE CODIGO = 3"), "S");
    EXPECT_NE(Le(log).find("930"), std::string::npos) << "the deleted receivable logged first";
}

TEST_F(CancelaNF, FalhaNoMeioDesfazTudo) {
    // The other exit's lines cannot be written: the invoice, sale and
    // receivables already changed in the unit of work come back.
    b.Sql("INSERT INTO NOTA_FISCAL (COD_NF, NUMERO_NOTA_NF, COD_EMP, COD_VENDA, CODIGO_OUTRA_SAIDA, CANCELADA_NF)"
          " VALUES (9, 109, 1, 50, 70, 'N')");
    // The existing rows hold CANCELADO = 0 and satisfy the constraint, so adding it succeeds and
    // only the cancellation's own update to 1 breaks it. Invoice 9 names both sale 50 and exit 70,
    // so there is other work to undo.
    b.Sql("ALTER TABLE ITENS_OUTRAS_SAIDAS ADD CONSTRAINT CK_TESTE_CANCELADO CHECK (CANCELADO = 0)");
    // Taken after invoice 9 and the constraint are in place, so that the comparison shows only
    // what the cancellation did.
    const std::string antes = Estado();
    try {
        CancelaNotaFiscal(b.Db(), 9, 1, log);
        ADD_FAILURE();
    } catch (const ErroCancelamentoNF& e) {
        // A database failure reaches the caller as the general message and not as the database's
        // own text.
        EXPECT_STREQ(e.what(), kMsgErroCancelamentoNF);
    }
    EXPECT_EQ(Estado(), antes);
    // A log that cannot be written deletes nothing either.
    EXPECT_THROW(CancelaNotaFiscal(b.Db(), 1, 1, pasta.File("nao/existe/log.txt")), ErroCancelamentoNF);
    // The four are 901 to 903 and 999. The log path lies in folders that do not exist, and since
    // rows are logged before they are deleted, the failed write has to stop the deletion.
    EXPECT_EQ(b.Conta("SELECT COUNT(*) FROM CONTAS_RECEBER"), 4);
    EXPECT_EQ(b.Um("SELECT CANCELADA_NF FROM NOTA_FISCAL WHERE COD_NF = 1"), "N");
}

// Drives the form with simulated input on a small set of its own: invoice 2 is an ordinary one
// from a supplier and invoice 3 an authorised NF-e. The access check grants everything here, as
// the refusal is tested on the function above.
class CancelaNFForm : public ui::testing::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        common::DefineVerificaAcesso([](std::string_view, std::string_view) { return true; });
        b.Sql("INSERT INTO NOTA_FISCAL (COD_NF, NUMERO_NOTA_NF, COD_EMP, COD_FOR, DATA_EMISSAO_NF, DATA_SAIDA_NF,"
              " VALOR_TOTAL_NF, CANCELADA_NF) VALUES (2, 101, 1, 8, '2024-02-10', '2024-02-11', 1234.5, 'N')");
        b.Sql("INSERT INTO NOTA_FISCAL (COD_NF, NUMERO_NOTA_NF, COD_EMP, COD_CLI, CANCELADA_NF, PROTOCOLO_NFE,"
              " CODIFICACAO_FISCAL) VALUES (3, 102, 1, 7, 'N', '135240000000001', '55')");
        // Created without an owner, so TearDown has to delete it.
        f = new TFrmCancNotaFiscal(nullptr, b.Db(), 1, pasta.File("log.txt"));
        f->Show();
    }
    void TearDown() override {
        // The form goes first, while the interface and the database it was given still exist; b is
        // a member and is destroyed only after TearDown.
        delete f;
        common::DefineVerificaAcesso({});
        UiTest::TearDown();
    }
    void Busca(const std::string& numero) {
        f->EdtNum->SetText(numero);
        f->BtnOK->Click();
    }
    backoffice::fiscal::testing::LivrosBanco b;
    platform::sys::TempFolder pasta{"mvcancf"};
    TFrmCancNotaFiscal* f = nullptr;
};

// One session in which each step relies on the one before: an empty search, a found invoice, a
// refused question, an accepted one, and a second search for the now cancelled invoice.
TEST_F(CancelaNFForm, BuscaMostraECancelaAposConfirmar) {
    EXPECT_FALSE(f->BtnCancela->Enabled());
    Busca("");
    EXPECT_EQ(Messages().Last().text, kMsgDigiteNumeroNF);
    Busca("101");
    EXPECT_TRUE(f->BtnCancela->Enabled());
    EXPECT_EQ(f->EdtCli->Text(), "DISTRIBUIDORA OITO LTDA");
    EXPECT_EQ(f->EdtEmissao->Text(), "10/02/2024");
    EXPECT_EQ(f->EdtSaida->Text(), "11/02/2024");
    EXPECT_EQ(f->EdtCod->Text(), "2");
    EXPECT_DOUBLE_EQ(f->EdtTotal->Value(), 1234.5);
    // The answer is given before the click, because the message box opens and closes within
    // Click().
    Messages().Answer(ui::IDNO);
    f->BtnCancela->Click();
    EXPECT_EQ(Messages().Last().text, "Confirma?");
    EXPECT_EQ(Messages().Last().title, "Atenção");
    EXPECT_EQ(b.Um("SELECT CANCELADA_NF FROM NOTA_FISCAL WHERE COD_NF = 2"), "N");
    EXPECT_EQ(f->EdtCod->Text(), "2");  // still on the form
    Messages().Answer(ui::IDYES);
    f->BtnCancela->Click();
    EXPECT_EQ(b.Um("SELECT CANCELADA_NF FROM NOTA_FISCAL WHERE COD_NF = 2"), "S");
    EXPECT_EQ(Messages().Last().text, "Nota Fiscal cancelada com sucesso.");
    EXPECT_EQ(f->EdtCod->Text(), "");
    EXPECT_EQ(f->EdtNum->Text(), "");
    // Compares the number of messages before and after: without an invoice on the form, not even
    // the question may appear.
    const auto vistas = Messages().Shown().size();
    f->BtnCancela->Click();  // nothing shown any more
    EXPECT_EQ(Messages().Shown().size(), vistas);
    Busca("101");
    EXPECT_EQ(Messages().Last().text, kMsgNFNaoEncontrada);
    EXPECT_FALSE(f->BtnCancela->Enabled());
}

// The received instalment is named after "Confirma?": "Não" changes nothing,
// "Sim" cancels and says it was kept.
TEST_F(CancelaNFForm, ParcelaRecebidaPerguntadaAntesDeCancelar) {
    // Tied to invoice 2 by COD_NF and already paid in full, so the cancellation has to ask about
    // it and then keep it.
    b.Sql("INSERT INTO CONTAS_RECEBER (COD_CTR, SEQUENCIA_CTR, COD_EMP, DATA_CTR, COD_CLI, VENCTO_CTR, VALOR_CTR,"
          " COD_COB, PARCELA_CTR, CODIGO_CLASSIFICACAO, COD_NF, DTPAGTO_CTR, VLRPAGO_CTR) VALUES (950, 1, 1,"
          " '2024-02-10', 7, '2024-03-10', 15.9, 1, 1, 1, 2, '2024-02-10', 15.9)");
    Busca("101");
    // The answers are used in order: yes to "Confirma?", then no to the question about the
    // received instalments.
    Messages().Answer(ui::IDYES);
    Messages().Answer(ui::IDNO);
    f->BtnCancela->Click();
    // rfind with position 0 returns 0 only if the text starts with this one, so the rest of the
    // question is left unchecked here.
    EXPECT_EQ(Messages().Last().text.rfind("A nota tem parcelas já recebidas:\nParcela 1, vencimento 10/03/2024", 0), 0u)
        << Messages().Last().text;
    EXPECT_EQ(b.Um("SELECT CANCELADA_NF FROM NOTA_FISCAL WHERE COD_NF = 2"), "N");
    EXPECT_EQ(f->EdtCod->Text(), "2");
    Messages().Answer(ui::IDYES);
    Messages().Answer(ui::IDYES);
    f->BtnCancela->Click();
    EXPECT_EQ(b.Um("SELECT CANCELADA_NF FROM NOTA_FISCAL WHERE COD_NF = 2"), "S");
    // The count of 1 is receivable 950, and the second line is there because of it: the plain
    // success message of the other test has no such line.
    EXPECT_EQ(Messages().Last().text,
              "Nota Fiscal cancelada com sucesso.\nParcelas recebidas mantidas no contas a receber: 1.");
    EXPECT_EQ(b.Um("SELECT NF_CANCELADA FROM CONTAS_RECEBER WHERE COD_CTR = 950"), "1");
}

// The refusal comes with the search itself. The fields stay empty and the button disabled, so the
// user does not get as far as a question that would have to fail.
TEST_F(CancelaNFForm, NFeAutorizadaApontaParaOCancelamentoNaSefaz) {
    Busca("102");
    EXPECT_EQ(Messages().Last().text, std::string(kMsgNFeAutorizada) + "135240000000001");
    EXPECT_FALSE(f->BtnCancela->Enabled());
    EXPECT_EQ(f->EdtCod->Text(), "");
}

TEST_F(CancelaNFForm, NumeroSoDigitosEEnterPassaAoProximo) {
    Focus(*f->EdtNum);
    // The letter and the hyphen are dropped as they are typed, leaving 1, 0 and 1, which is an
    // existing number.
    Type("1a0-1");
    EXPECT_EQ(f->EdtNum->Text(), "101");
    const auto vistas = Messages().Shown().size();
    PressKey(ui::VK_RETURN);
    EXPECT_FALSE(f->EdtNum->Focused());
    EXPECT_EQ(Messages().Shown().size(), vistas);  // no lookup
    // Invoice 101 exists, so a lookup would have enabled this button without showing a message.
    // This check and the message count together prove that Enter only moved the focus.
    EXPECT_FALSE(f->BtnCancela->Enabled());
    // A number past the integer range finds nothing.
    Busca("99999999999");
    // The answer is the one for an unknown invoice, not kMsgDigiteNumeroNF, which is kept for an
    // empty field.
    EXPECT_EQ(Messages().Last().text, kMsgNFNaoEncontrada);
}

}  // namespace
