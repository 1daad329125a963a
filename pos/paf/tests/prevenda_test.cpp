// The pre-sale on a database made from db/: closing password, entry,
// joining, the consult and the registration on a recording printer.
#include "pos/paf/prevenda.h"

#include "pos/tests/station.h"

#include <devices/ecf/component/ecf.h>
#include <platform/sys/datetime.h>
#include <platform/sys/format.h>

#include <gtest/gtest.h>

namespace pos::paf {
namespace {

namespace ecf = devices::ecf;
namespace sys = platform::sys;

// Four pre-sales cover the cases of the closing password: 1 and 2 are open ones of company 1, 3 is
// already sold and holds the password 77, and 4 belongs to company 2. STATUS_PRE is 0 for open, 1
// for sold and, in the later tests, 2 for cancelled.
class PreVenda : public pos::testing::Estacao {
protected:
    void SetUp() override {
        Estacao::SetUp();
        Sql({"INSERT INTO PRE_VENDA (COD_PRE, DATA_PRE, COD_EMP, STATUS_PRE) VALUES (1, CURRENT_DATE, 1, 0)",
             "INSERT INTO PRE_VENDA (COD_PRE, DATA_PRE, COD_EMP, STATUS_PRE) VALUES (2, CURRENT_DATE, 1, 0)",
             "INSERT INTO PRE_VENDA (COD_PRE, DATA_PRE, COD_EMP, STATUS_PRE, SENHA_FECHAR_VENDA) VALUES (3, "
             "CURRENT_DATE, 1, 1, '77')",
             "INSERT INTO PRE_VENDA (COD_PRE, DATA_PRE, COD_EMP, STATUS_PRE) VALUES (4, CURRENT_DATE, 2, 0)"});
    }
};

TEST_F(PreVenda, TwoOpenPreSalesCannotShareAPassword) {
    // Blanks are trimmed before the check, so a password made only of spaces counts as none.
    EXPECT_EQ(FechaPreVenda(dm, 1, Currency(10), Currency(1), "  ", ""), "Digite a Senha");
    // The password is stored trimmed, the total is stored net (10 less a discount of 1 gives 9),
    // and a note of blanks is saved as NULL, which the COALESCE below makes visible.
    EXPECT_EQ(FechaPreVenda(dm, 1, Currency(10), Currency(1), " 55 ", "  "), "");
    EXPECT_EQ(Um("SELECT SENHA_FECHAR_VENDA FROM PRE_VENDA WHERE COD_PRE = 1"), "55");
    EXPECT_EQ(Um("SELECT CAST(TOTAL_PRE AS INTEGER) FROM PRE_VENDA WHERE COD_PRE = 1"), "9");
    EXPECT_EQ(Um("SELECT COALESCE(OBS_PRE, 'nula') FROM PRE_VENDA WHERE COD_PRE = 1"), "nula");
    EXPECT_EQ(FechaPreVenda(dm, 2, Currency(5), Currency(), "55", ""), "Tem pré-venda aberta com a mesma senha");
    // The refusal comes before the update, so pre-sale 2 still has no password.
    EXPECT_EQ(Um("SELECT COALESCE(SENHA_FECHAR_VENDA, '') FROM PRE_VENDA WHERE COD_PRE = 2"), "");
    // A pre-sale already sold does not block its password; closing again keeps one's own.
    EXPECT_EQ(FechaPreVenda(dm, 2, Currency(5), Currency(), "77", "entregar"), "");
    // The search for a duplicate has to leave out the pre-sale being closed. Otherwise pre-sale 1
    // would collide with its own 55.
    EXPECT_EQ(FechaPreVenda(dm, 1, Currency(10), Currency(), "55", ""), "");
    // Another company's pre-sale is not closed from here.
    EXPECT_EQ(FechaPreVenda(dm, 4, Currency(5), Currency(), "99", ""), "Erro ao atualizar a pre-venda");
    // A password the look-up cannot compare (longer than the column) is refused at the check.
    EXPECT_EQ(FechaPreVenda(dm, 2, Currency(5), Currency(), std::string(300, '9'), ""),
              "Erro ao verificar se existe pre-venda com a mesma senha");
    // Neither refusal after the successful closing wrote anything, so 77 is still there.
    EXPECT_EQ(Um("SELECT SENHA_FECHAR_VENDA FROM PRE_VENDA WHERE COD_PRE = 2"), "77");
}

// A printer that records the coupon's commands.
class GravadorPreVenda : public ecf::TOrviECFClass {
public:
    GravadorPreVenda() : ecf::TOrviECFClass(nullptr) { modeloStr_ = "Gravador"; }
    std::vector<std::string> chamadas;
    // AbreCupom raises this before the number is read, so the first coupon is 301 and the next
    // 302.
    int coo = 300;
    // While true, VendeItem throws, which stands for a printer failing in the middle of a coupon.
    bool recusaItem = false;
    void Ativar() override {}
    void Desativar() override {}
    // The state reported is free at all times, even between AbreCupom and FechaCupom.
    ecf::TOrviECFEstado GetEstado() override { return ecf::TOrviECFEstado::estLivre; }
    std::string GetNumCupom() override { return std::to_string(coo); }
    sys::TDateTime GetDataHora() override { return sys::Now(); }
    void AbreCupom() override {
        ++coo;
        chamadas.push_back("AbreCupom");
    }
    void VendeItem(const std::string& cod, const std::string& desc, const std::string& aliq, double q, double v, double,
                   const std::string&, const std::string&, const std::string&, int) override {
        // The throw comes before the recording, so a refused item leaves no entry in chamadas,
        // while the coupon opened for it does.
        if (recusaItem) throw ecf::EOrviECFErro("Papel acabou");
        // Only the gross value of the line is written, quantity times unit price: 2 x 20 gives
        // 40,00. The unnamed arguments are not recorded, so a test cannot see them here.
        chamadas.push_back("VendeItem " + cod + " " + desc + " " + aliq + " " + sys::FormatFloat("0.00", q * v));
    }
    void CancelaItemVendido(int i) override { chamadas.push_back("CancelaItem " + std::to_string(i)); }
    void SubtotalizaCupom(double, const std::string&) override { chamadas.push_back("Subtotaliza"); }
    void EfetuaPagamento(const std::string& ind, double v, const std::string&, bool, int) override {
        chamadas.push_back("Pagamento " + ind + " " + sys::FormatFloat("0.00", v));
    }
    void FechaCupom(const std::string& obs, int) override { chamadas.push_back("FechaCupom " + obs); }
    void CancelaCupom(int) override { chamadas.push_back("CancelaCupom"); }
    void CortaPapel(bool) override {}
    // After the base class has done its part, one payment form is added with index 01, the same
    // index that INDICE_FORMA_PAGAMENTO gives to DINHEIRO in the fixture. The two must stay equal
    // for the payment to be recorded as "Pagamento 01".
    void CarregaFormasPagamento() override {
        ecf::TOrviECFClass::CarregaFormasPagamento();
        auto f = std::make_unique<ecf::TOrviECFFormaPagamento>();
        f->Indice = "01";
        f->Descricao = "DINHEIRO";
        FormasPagamento().Add(std::move(f));
    }
};

// The rows give each price case its own product. Product 10 costs 20, or 18 on promotion and 22 on
// term; product 11 costs 8 with no promotion; product 12 is inactive. Sale type 2 uses price table
// V and type 3 uses table P. The tax code 5 of the products matches the group 5 that INDICE_ECF
// maps to T01.
class PreVendaEntrada : public pos::testing::Estacao {
protected:
    void SetUp() override {
        Estacao::SetUp();
        Sql({"INSERT INTO CLIENTE (COD_CLI, FJ_CLI, NOME_CLI, CNPJ_CLI, CIDRES_CLI, ESTRES_CLI) VALUES (4, 'F', "
             "'MARIA', '123', 'CAMPINAS', 'SP')",
             "INSERT INTO VENDEDOR (COD_VEND, NOME_VEND, ATIVO_VEND) VALUES (6, 'JOAO', 'S')",
             "INSERT INTO TIPO_VENDA (COD_TPV, NOME_TPV, TABELA_PRECO_TPV) VALUES (2, 'A VISTA', 'V')",
             "INSERT INTO TIPO_VENDA (COD_TPV, NOME_TPV, TABELA_PRECO_TPV) VALUES (3, 'A PRAZO', 'P')",
             "INSERT INTO PRODUTO (COD_PRO, NOME_PRO, DESC_CUPOM, CODIGO_BARRA_PRO, ICMS_CF_EST, ATIVO_PRO, VALOR_PRO, "
             "PROMOCAO_PRO, PRECO_PRAZO_PRO) VALUES (10, 'ARROZ 5KG', 'ARROZ', '789', 5, 'S', 20, 18, 22)",
             "INSERT INTO PRODUTO (COD_PRO, NOME_PRO, DESC_CUPOM, CODIGO_BARRA_PRO, ICMS_CF_EST, ATIVO_PRO, VALOR_PRO) "
             "VALUES (11, 'FEIJAO', 'FEIJAO', '790', 5, 'S', 8)",
             "INSERT INTO PRODUTO (COD_PRO, NOME_PRO, ATIVO_PRO, VALOR_PRO) VALUES (12, 'VELHO', 'N', 8)",
             "INSERT INTO INDICE_ECF (COD_CAI, COD_EMP, COD_GRP, INDICE_ECF) VALUES (1, 1, 5, 'T01')",
             "INSERT INTO FORMAS_PAGAMENTO (CODIGO, DESCRICAO, TIPO) VALUES (1, 'DINHEIRO', 'DN')",
             "INSERT INTO INDICE_FORMA_PAGAMENTO (COD_CAIXA, COD_EMP, COD_FORMA, INDICE) VALUES (1, 1, 1, '01')"});
    }
    void LigaImpressora() {
        auto d = std::make_unique<GravadorPreVenda>();
        // The plain pointer is taken before the move, because impressora owns the recorder
        // afterwards. It is only for reading chamadas and setting recusaItem, and must not be
        // deleted.
        gravador = d.get();
        impressora.SetModelo(ecf::TOrviECFModelo::ecfBematech);
        impressora.UsaDriver(std::move(d));
        impressora.Device().SetPorta(pasta.File("ecf.txt"));
        impressora.Ativar();
        // The session must name a printer model as well. The joining test puts 99 here to work
        // without one.
        dm.sessao.ModeloECF = 1;
    }
    // A new pre-sale with lines of products 10 and 11.
    TPreVenda Nova() {
        TPreVenda p(dm);
        p.GravaCabecalho(4, 6, 2, sys::Date());
        TProdutoPreVenda pro;
        EXPECT_EQ(p.BuscaProduto("10", 2, pro), "");
        EXPECT_EQ(p.GravaItem(0, pro, Currency(2), pro.Valor, pro.DescontoPromocao * Currency(2), true), "");
        EXPECT_EQ(p.BuscaProduto("790", 2, pro), "");
        EXPECT_EQ(p.GravaItem(0, pro, Currency(1), pro.Valor, Currency(), true), "");
        return p;
    }
    ecf::TOrviECF impressora;
    // Null until LigaImpressora runs, so only tests that call it may use this.
    GravadorPreVenda* gravador = nullptr;
    // Built from impressora, so it must stay declared after it: members are initialised in the
    // order of declaration.
    TFiscalECF fiscal{dm, impressora};
};

TEST_F(PreVendaEntrada, HeaderItemsPricesAndCancellation) {
    TPreVenda p = Nova();
    ASSERT_GT(p.Codigo(), 0);
    EXPECT_GT(p.Sequencia(), 0);
    EXPECT_EQ(NumeroPreVenda(p.Sequencia()).size(), 10u);
    const std::string c = std::to_string(p.Codigo());
    // In SQL a NULL in any part makes the whole concatenation NULL, so this one comparison also
    // shows that all five columns were filled.
    EXPECT_EQ(Um("SELECT STATUS_PRE || '/' || COD_CLI || '/' || COD_VEND || '/' || COD_TPV || '/' || COD_EMP FROM "
                 "PRE_VENDA WHERE COD_PRE = " + c),
              "0/4/6/2/1");
    // The promotion enters at the full price, its difference as the line's discount.
    EXPECT_EQ(Um("SELECT VALOR || ' ' || DESCONTO || ' ' || PRODUTO_PROMOCAO FROM ITENS_PRE_VENDA WHERE COD_PRE = " + c +
                 " AND ORDEM = 1"),
              "20.0000 4.00 S");
    EXPECT_EQ(p.Total(), Currency(44));
    TPreVenda segunda(dm);
    // The same header data still gets a sequence of its own. This pre-sale is left without items
    // for the deletion check at the end.
    segunda.GravaCabecalho(4, 6, 2, sys::Date());
    EXPECT_NE(segunda.Sequencia(), p.Sequencia());

    TProdutoPreVenda pro;
    EXPECT_EQ(p.BuscaProduto("10", 3, pro), "");  // term prices: no promotion
    EXPECT_EQ(pro.Valor, Currency(22));
    EXPECT_FALSE(pro.Promocao);
    // An inactive product and a code that does not exist get the same answer. Empty or non-numeric
    // text gets a different one, and a product is not found by its name.
    EXPECT_EQ(p.BuscaProduto("12", 2, pro), "Produto nao Cadastrado ou Desativado");
    EXPECT_EQ(p.BuscaProduto("99", 2, pro), "Produto nao Cadastrado ou Desativado");
    EXPECT_EQ(p.BuscaProduto("", 2, pro), "Produto não Cadastrado");
    EXPECT_EQ(p.BuscaProduto("FEIJAO", 2, pro), "Produto não Cadastrado");
    // A code the barcode column cannot hold: the barcode lookup's failure is said.
    avisos.clear();
    EXPECT_EQ(p.BuscaProduto(std::string(20, '9'), 2, pro), "Produto não Cadastrado");
    EXPECT_EQ(avisos, std::vector<std::string>{"Erro ao buscar o código do produto"});
    EXPECT_EQ(p.BuscaProduto("11", 2, pro), "");
    // The quantity and the unit value are each required to be non-zero, and each has its own
    // message.
    EXPECT_EQ(p.GravaItem(0, pro, Currency(), pro.Valor, Currency(), true), "Digite a Quantidade");
    EXPECT_EQ(p.GravaItem(0, pro, Currency(1), Currency(), Currency(), true), "Digite o Valor Unitário");
    // Without stock and without negative stock allowed nothing is saved.
    EXPECT_EQ(p.GravaItem(0, pro, Currency(1), pro.Valor, Currency(), false), "Verifique o Estoque do Produto");
    // None of the three refused calls left a line behind.
    EXPECT_EQ(p.Itens().size(), 2u);
    // An edited line keeps its number.
    EXPECT_EQ(p.GravaItem(2, pro, Currency(3), pro.Valor, Currency(), true), "");
    EXPECT_EQ(p.Total(), Currency(60));

    EXPECT_EQ(p.CancelaItem(2), "");
    EXPECT_EQ(p.CancelaItem(1), "Não pode cancelar todos os itens, cancele a pré-venda.");
    const auto itens = p.Itens();
    // A cancelled line stays in the list with its flag set and only leaves the total, so the size
    // of Itens() is not the number of live items.
    ASSERT_EQ(itens.size(), 2u);
    EXPECT_TRUE(itens[1].Cancelado);
    EXPECT_EQ(p.Total(), Currency(36));

    // Changing the header of the open pre-sale.
    p.GravaCabecalho(4, 6, 3, sys::Date());
    EXPECT_EQ(Um("SELECT COD_TPV FROM PRE_VENDA WHERE COD_PRE = " + c), "3");
    // A header left without a total is deleted; one with items stays.
    EXPECT_TRUE(p.ExcluiSeVazia());
    EXPECT_EQ(Um("SELECT COUNT(*) FROM PRE_VENDA WHERE COD_PRE = " + c), "1");
    const std::string s = std::to_string(segunda.Codigo());
    EXPECT_TRUE(segunda.ExcluiSeVazia());
    EXPECT_EQ(Um("SELECT COUNT(*) FROM PRE_VENDA WHERE COD_PRE = " + s), "0");
}

TEST_F(PreVendaEntrada, JoinWithoutAPrinterCopiesAndCancelsTheSource) {
    TPreVenda origem = Nova();
    // The source goes in with a cancelled line, to see that the flag survives the copy.
    origem.CancelaItem(2);
    ASSERT_EQ(FechaPreVenda(dm, origem.Codigo(), origem.Total(), Currency(), "A1", ""), "");
    TPreVenda destino = Nova();
    dm.sessao.ModeloECF = 99;
    EXPECT_EQ(destino.Junta("  ", &fiscal), "Digite a senha");
    // A pre-sale cannot be joined to itself: its own sequence number is recognised and refused.
    EXPECT_EQ(destino.Junta(std::to_string(destino.Sequencia()), &fiscal), "Verifique o Número da Pré Venda");
    EXPECT_EQ(destino.Junta("NADA", &fiscal), "");  // no such pre-sale: nothing changes
    EXPECT_EQ(destino.Itens().size(), 2u);
    EXPECT_EQ(destino.Junta("A1", &fiscal), "");
    const auto itens = destino.Itens();
    ASSERT_EQ(itens.size(), 4u);
    // Copied lines continue the numbering of the destination: its own are 1 and 2, and the
    // source's become 3 and 4.
    EXPECT_EQ(itens[2].Ordem, 3);
    EXPECT_EQ(itens[2].CodPro, 10);
    EXPECT_TRUE(itens[3].Cancelado);
    EXPECT_EQ(Um("SELECT STATUS_PRE FROM PRE_VENDA WHERE COD_PRE = " + std::to_string(origem.Codigo())), "2");
    // Once joined it is not found again.
    EXPECT_EQ(destino.Junta("A1", &fiscal), "");
    EXPECT_EQ(destino.Itens().size(), 4u);
}

TEST_F(PreVendaEntrada, ConsultCancelRegistersOnThePrinterWithTheCancelledItem) {
    TPreVenda p = Nova();
    p.CancelaItem(2);
    ASSERT_EQ(FechaPreVenda(dm, p.Codigo(), p.Total(), Currency(), "B2", ""), "");
    // The searches: by PAF sequence (not the code), by date, the open ones.
    EXPECT_EQ(ConsultaPreVendas(dm, 0, p.Sequencia(), 0, 0).size(), 1u);
    // Closing with a password does not change the status, so the pre-sale is still listed as open.
    EXPECT_EQ(ConsultaPreVendas(dm, 2, 0, 0, 0).size(), 1u);
    EXPECT_EQ(ConsultaPreVendas(dm, 1, 0, sys::Date(), sys::Date()).size(), 1u);
    EXPECT_EQ(ConsultaPreVendas(dm, 1, 0, sys::Date() - 3, sys::Date() - 1).size(), 0u);
    EXPECT_EQ(TextoStatusPreVenda(ConsultaPreVendas(dm, 2, 0, 0, 0)[0].Status), "ABERTA");

    LigaImpressora();
    std::vector<std::string> venda;
    // These callbacks stand in for the sale's records. The 77 returned here must come back as the
    // first argument of each RegistraItem call. They hold the local venda by reference, so they
    // are only valid while this test body runs.
    fiscal.VendaPreVenda.AbreVenda = [&](int coo, int, int cli, int vend, int tpv) {
        venda.push_back("abre " + std::to_string(coo) + " " + std::to_string(cli) + " " + std::to_string(vend) + " " +
                        std::to_string(tpv));
        return 77;
    };
    fiscal.VendaPreVenda.RegistraItem = [&](int cod, int pro, int ordem, int, int canc, Currency, Currency, Currency) {
        venda.push_back("item " + std::to_string(cod) + " " + std::to_string(pro) + " " + std::to_string(ordem) + " " +
                        std::to_string(canc));
        return true;
    };
    std::vector<std::string> cupom;
    gravador->recusaItem = true;
    EXPECT_EQ(CancelaPreVendaConsulta(dm, fiscal, p.Codigo(), &cupom), "Erro ao cancelar a pre-venda");
    // After a printer failure the pre-sale stays open, so the cancellation can be tried again.
    EXPECT_EQ(Um("SELECT STATUS_PRE FROM PRE_VENDA WHERE COD_PRE = " + std::to_string(p.Codigo())), "0");
    gravador->recusaItem = false;
    gravador->chamadas.clear();
    venda.clear();
    EXPECT_EQ(CancelaPreVendaConsulta(dm, fiscal, p.Codigo(), &cupom), "");
    // The whole sale is registered and then cancelled. The cancelled line is sold first and
    // cancelled on the coupon afterwards, barcodes are filled with zeros to 13 digits, and the
    // payment is 40 + 8 less the cancelled 8 and the discount of 4, that is 36,00.
    EXPECT_EQ(gravador->chamadas,
              (std::vector<std::string>{"AbreCupom", "VendeItem 0000000000789 ARROZ T01 40,00",
                                        "VendeItem 0000000000790 FEIJAO T01 8,00", "CancelaItem 2", "Subtotaliza",
                                        "Pagamento 01 36,00",
                                        "FechaCupom MARIA-123-CAMPINAS-SP\nPV" + NumeroPreVenda(p.Sequencia()) + "\n",
                                        "CancelaCupom"}));
    // The coupon is 302 because the failed attempt had already opened 301. The last figure of each
    // item is its cancelled flag.
    EXPECT_EQ(venda, (std::vector<std::string>{"abre 302 4 6 2", "item 77 10 1 0", "item 77 11 2 1"}));
    ASSERT_EQ(cupom.size(), 3u);
    EXPECT_EQ(cupom[2], "     Cancelamento do Item: 2");
    EXPECT_EQ(Um("SELECT STATUS_PRE FROM PRE_VENDA WHERE COD_PRE = " + std::to_string(p.Codigo())), "2");
    // Never registered again.
    gravador->chamadas.clear();
    // The status is checked before the printer is touched, hence the empty recording below.
    EXPECT_EQ(CancelaPreVendaConsulta(dm, fiscal, p.Codigo()), "Pre-Venda cancelada");
    EXPECT_TRUE(gravador->chamadas.empty());
    Sql({"UPDATE PRE_VENDA SET STATUS_PRE = 1 WHERE COD_PRE = " + std::to_string(p.Codigo())});
    EXPECT_EQ(CancelaPreVendaConsulta(dm, fiscal, p.Codigo()), "Pre-Venda Fechada,   não pode ser Cancelada");
}

}  // namespace
}  // namespace pos::paf
