// The sale screen sells a pre-sale, a budget and a service order whole,
// through its DAV panel, on a database made from db/: cancelled items sold
// and cancelled, a promotion as the sale screen's own, a document with an
// item refused (no stock, a discount over the limit) refused whole and left
// open, other companies' and closed documents not found, and the
// documents' status once sold.
#include "pos/forms/itens_venda.h"
#include "pos/forms/vendas_caixa.h"
#include "pos/sale/demo_venda.h"
#include "pos/sale/venda.h"

#include <db/testing/temp_database.h>
#include <fiscal/dfe/dfeutil.h>
#include <platform/db/lookup.h>
#include <platform/db/query.h>
#include <platform/db/transaction.h>
#include <platform/sys/paths.h>
#include <platform/ui/testing/uitest.h>

#include <gtest/gtest.h>

#include <fstream>
#include <tuple>

namespace pos {
namespace {

namespace ui = platform::ui;
namespace sys = platform::sys;
namespace pdb = platform::db;

class DocumentosNaVenda : public ui::testing::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        std::ofstream(pasta.File("PafEcf.ini")) << "[ConfiguracaoLocal]\nEmpresa=1\nCaixa=1\n";
        dm.Pasta = pasta.Path();
        dm.config = CarregaConfiguracao(pasta.Path());
        dm.Conecta(tdb.Settings());
        dm.sessao = {};
        dm.sessao.CodEmp = dm.sessao.CodCaixa = dm.sessao.CodUsu = 1;
        dm.sessao.NomeUsu = "ADM";
        dm.Aviso = [](const std::string&, const std::string&, const std::string&) {};
        GravaDadosDemoVenda(tdb.Db());
        Venda() = EstadoVenda{};
        a = static_cast<int>(Int("SELECT COD_PRO FROM PRODUTO WHERE CODIGO_BARRA_PRO = '7896006711117'"));
        b = static_cast<int>(Int("SELECT COD_PRO FROM PRODUTO WHERE CODIGO_BARRA_PRO = '7896065880014'"));
        ASSERT_GT(a, 0);
        ASSERT_GT(b, 0);
    }
    void TearDown() override {
        Venda() = EstadoVenda{};
        UiTest::TearDown();
    }
    void Sql(const std::string& sql) {
        pdb::Transaction tr(tdb.Db());
        pdb::TransactionScope s(tr);
        pdb::Query q(tdb.Db(), tr);
        q.SetSQL(sql);
        q.ExecSQL();
        s.Commit();
    }
    std::int64_t Int(const std::string& sql) { return pdb::QueryInt(tdb.Db(), sql, {}, -1); }
    // The DAV panel as Ctrl+P or Ctrl+O shows it, the text and Enter.
    void Carrega(TFrmVendasCaixa& f, char tecla, const std::string& texto) {
        f.MostraAuxVenda(tecla == 'P' ? "Senha Pré Venda" : "Número do Orçamento", tecla == 'P' ? 0 : 1);
        ProcessEvents();
        f.EdtAuxVenda->SetText(texto);
        Focus(*f.EdtAuxVenda);
        PressKey(ui::VK_RETURN);
        ProcessEvents();
    }
    std::string P(int cod) { return std::to_string(cod); }

    db::testing::TempDatabase tdb;
    sys::TempFolder pasta{"pos-documentos-venda"};
    TDM dm;
    devices::ecf::TOrviECF componente;
    TFiscalECF ecf{dm, componente};
    fiscal::nfe::TOrviNFe nfce;
    TProcedimentosFiscais fiscal{dm, ecf, nfce};
    std::vector<std::string> avisos;
    int a = 0, b = 0;
};

TEST_F(DocumentosNaVenda, PreVendaOrcamentoEOrdemDeServico) {
    Sql("INSERT INTO PRE_VENDA (COD_PRE, COD_EMP, STATUS_PRE, SENHA_FECHAR_VENDA, COD_CLI, SEQUENCIA_PAF, COD_VEND) "
        "VALUES (10, 1, 0, 'ABC1', 1, 77, 1)");
    Sql("INSERT INTO PRE_VENDA (COD_PRE, COD_EMP, STATUS_PRE, SENHA_FECHAR_VENDA) VALUES (11, 2, 0, 'OUTRA')");
    Sql("INSERT INTO ITENS_PRE_VENDA (COD_PRE, ORDEM, COD_PRO, COD_EMP, QUANT, VALOR, DESCONTO, PRODUTO_PROMOCAO, CANCELADO) "
        "VALUES (10, 1, " + P(a) + ", 1, 2, 10, 1, 'N', 0)");
    Sql("INSERT INTO ITENS_PRE_VENDA (COD_PRE, ORDEM, COD_PRO, COD_EMP, QUANT, VALOR, DESCONTO, PRODUTO_PROMOCAO, CANCELADO) "
        "VALUES (10, 2, " + P(b) + ", 1, 1, 5, 0, 'N', 1)");
    TFrmVendasCaixa f(nullptr, dm, ecf, fiscal);
    f.Venda_.AbrirCaixaSeFechado = [] { return true; };
    f.Aviso = [this](const std::string& t) { avisos.push_back(t); };
    f.Show();
    ProcessEvents();

    // Another company's pre-sale and a wrong password are not found.
    Carrega(f, 'P', "OUTRA");
    Carrega(f, 'P', "XYZ");
    EXPECT_EQ(avisos, (std::vector<std::string>{"pré-venda não encontrada", "pré-venda não encontrada"}));
    EXPECT_TRUE(f.PanelAuxVenda->Visible());
    avisos.clear();
    Carrega(f, 'P', "ABC1");
    EXPECT_TRUE(avisos.empty()) << avisos.front();
    EXPECT_FALSE(f.PanelAuxVenda->Visible());
    EXPECT_EQ(Venda().CodPreVenda, 10);
    EXPECT_EQ(Venda().SequenciaPreVenda, 77);
    // 2 × 10,00 less 1,00; the item cancelled in the pre-sale is sold and cancelled.
    EXPECT_EQ(Venda().TotalVenda, Currency::FromString("19")) << f.MemoItens->Text();
    EXPECT_NE(f.MemoItens->Text().find("     Cancelamento do Item: 2"), std::string::npos) << f.MemoItens->Text();
    EXPECT_EQ(Int("SELECT COUNT(*) FROM ITENS_VENDA WHERE CANCELADO = 1 AND COD_VEN = " + P(Venda().CodVenda)), 1);
    // Another document cannot be loaded while this one is open.
    Carrega(f, 'O', "5");
    EXPECT_EQ(Venda().CodOrcamento, 0);
    // A cancelled sale gives the pre-sale status 2.
    ASSERT_TRUE(f.Venda_.CancelaTudo(false));
    EXPECT_EQ(Int("SELECT STATUS_PRE FROM PRE_VENDA WHERE COD_PRE = 10"), 2);

    // A printed budget (status 3) with an item without stock is refused whole
    // and stays open; with the stock back it is sold whole.
    Sql("INSERT INTO ORCAMENTO (CODIGO, SEQUENCIA_DAV, COD_EMP, STATUS, COD_CLI, COD_VEND) VALUES (20, 5, 1, 3, 1, 1)");
    Sql("INSERT INTO ORCAMENTO (CODIGO, SEQUENCIA_DAV, COD_EMP, STATUS) VALUES (21, 6, 1, 1)");
    Sql("INSERT INTO ITENS_ORCAMENTO (CODIGO, ORDEM, COD_PRO, COD_EMP, QUANT, VALOR) VALUES (20, 1, " + P(a) + ", 1, 1, 10)");
    Sql("INSERT INTO ITENS_ORCAMENTO (CODIGO, ORDEM, COD_PRO, COD_EMP, QUANT, VALOR) VALUES (20, 2, " + P(b) + ", 1, 1, 5)");
    Sql("DELETE FROM ESTOQUE WHERE COD_PRO = " + P(b));
    Sql("INSERT INTO ESTOQUE (COD_PRO, COD_EMP, CODIGO_LOCAL_ESTOQUE, ESTOQUE) VALUES (" + P(b) + ", 1, 1, 0)");
    avisos.clear();
    Carrega(f, 'O', "6");  // taken by a sale already
    Carrega(f, 'O', "5");
    ASSERT_EQ(avisos.size(), 3u);
    EXPECT_EQ(avisos[1], "Verifique o estoque do produto");
    EXPECT_EQ(avisos[2], "Orçamento não importado: o item AGUA MINERAL 500ML foi recusado. Nada foi vendido e o "
                         "documento continua em aberto.");
    EXPECT_EQ(Venda().CodOrcamento, 0);
    EXPECT_EQ(Venda().CodVenda, 0);
    EXPECT_EQ(Int("SELECT STATUS FROM ORCAMENTO WHERE CODIGO = 20"), 3);
    EXPECT_TRUE(f.PanelAuxVenda->Visible());
    Sql("UPDATE ESTOQUE SET ESTOQUE = 5 WHERE COD_PRO = " + P(b));
    Carrega(f, 'O', "5");
    EXPECT_EQ(Venda().CodOrcamento, 20);
    EXPECT_EQ(Venda().TotalVenda, Currency::FromString("15"));
    // What the paid checkout writes at its "ORCAMENTO" step.
    Venda().CooVenda = 123;
    f.Venda_.AtualizaOrcamento(1);
    EXPECT_EQ(Int("SELECT STATUS * 1000 + COO_VENDA FROM ORCAMENTO WHERE CODIGO = 20"), 1123);
    ASSERT_TRUE(f.Venda_.CancelaTudo(false));
    EXPECT_EQ(Venda().CodOrcamento, 0);

    // A service order: each item by its own seller; closed once paid.
    Sql("INSERT INTO ORDEM_SERVICO (CODIGO, SEQUENCIA_DAV, COD_EMP, COD_CLI) VALUES (30, 9, 1, 1)");
    Sql("INSERT INTO ITENS_ORDEM_SERVICO (CODIGO, ORDEM, COD_PRO, COD_EMP, COD_VEND, QUANT, VALOR) VALUES (30, 1, " + P(a) +
        ", 1, 1, 3, 2)");
    ASSERT_TRUE(f.Documentos.VendeOrdemServico(9));
    EXPECT_EQ(Venda().TotalVenda, Currency::FromString("6"));
    f.Venda_.AtualizaOrdemServico();
    EXPECT_EQ(Int("SELECT COUNT(*) FROM ORDEM_SERVICO WHERE DATA_FECHAMENTO IS NOT NULL AND CODIGO = 30"), 1);
    EXPECT_FALSE(f.Documentos.VendeOrdemServico(9));  // a sale is open
    f.Hide();
}

TEST_F(DocumentosNaVenda, PreVendaComPromocaoVendidaInteiraOuRecusadaInteira) {
    const int cola = static_cast<int>(Int("SELECT COD_PRO FROM PRODUTO WHERE CODIGO_BARRA_PRO = '7894900011517'"));
    ASSERT_GT(cola, 0);
    ASSERT_EQ(Int("SELECT DESCONTO_MAXIMO_VENDA FROM PARAMETROS WHERE COD_EMP = 1"), 10);
    // As the pre-sale window writes them: the cola's promotion (4,50 to 3,99) as a
    // discount on its full price, the water at 2,00; the second pre-sale adds 0,80
    // of the operator's own on the water, over the 10 % limit.
    for (const auto& [cod, senha, descontoAgua] : {std::tuple{40, "PROMO1", "0"}, std::tuple{41, "PROMO2", "0.80"}}) {
        Sql("INSERT INTO PRE_VENDA (COD_PRE, COD_EMP, STATUS_PRE, SENHA_FECHAR_VENDA, COD_CLI, COD_VEND) VALUES (" +
            P(cod) + ", 1, 0, '" + senha + "', 1, 1)");
        Sql("INSERT INTO ITENS_PRE_VENDA (COD_PRE, ORDEM, COD_PRO, COD_EMP, QUANT, VALOR, DESCONTO, PRODUTO_PROMOCAO, "
            "CANCELADO) VALUES (" + P(cod) + ", 1, " + P(cola) + ", 1, 2, 4.50, 1.02, 'S', 0)");
        Sql("INSERT INTO ITENS_PRE_VENDA (COD_PRE, ORDEM, COD_PRO, COD_EMP, QUANT, VALOR, DESCONTO, PRODUTO_PROMOCAO, "
            "CANCELADO) VALUES (" + P(cod) + ", 2, " + P(b) + ", 1, 1, 2, " + descontoAgua + ", 'N', 0)");
    }
    TFrmVendasCaixa f(nullptr, dm, ecf, fiscal);
    f.Venda_.AbrirCaixaSeFechado = [] { return true; };
    f.Aviso = [this](const std::string& t) { avisos.push_back(t); };
    f.Show();
    ProcessEvents();

    const auto vendas = Int("SELECT COUNT(*) FROM VENDAS WHERE COALESCE(CANCELADA_VEN, 0) = 0");
    Carrega(f, 'P', "PROMO2");
    ASSERT_EQ(avisos.size(), 2u);
    EXPECT_EQ(avisos[0], "Desconto Máximo: 10,00%");
    EXPECT_EQ(avisos[1], "Pré-venda não importada: o item AGUA MINERAL 500ML foi recusado. Nada foi vendido e o "
                         "documento continua em aberto.");
    EXPECT_EQ(Venda().CodVenda, 0);
    EXPECT_EQ(Venda().CodPreVenda, 0);
    EXPECT_TRUE(f.Venda_.SemDocumento());
    EXPECT_EQ(Int("SELECT STATUS_PRE FROM PRE_VENDA WHERE COD_PRE = 41"), 0);
    // The sale opened for it is cancelled, its cola back in stock.
    EXPECT_EQ(Int("SELECT COUNT(*) FROM VENDAS WHERE COALESCE(CANCELADA_VEN, 0) = 0"), vendas);
    EXPECT_EQ(Int("SELECT COUNT(*) FROM ITENS_VENDA I JOIN VENDAS V ON V.COD_VEN = I.COD_VEN WHERE "
                  "COALESCE(V.CANCELADA_VEN, 0) = 0 AND I.COD_PRO = " + P(cola)),
              0);

    avisos.clear();
    Carrega(f, 'P', "PROMO1");
    EXPECT_TRUE(avisos.empty()) << avisos.front();
    EXPECT_EQ(Venda().CodPreVenda, 40);
    // 2 × 3,99 + 2,00, as the sale screen sells the cola.
    EXPECT_EQ(Venda().TotalVenda, Currency::FromString("9.98")) << f.MemoItens->Text();
    EXPECT_NE(f.MemoItens->Text().find("Pp REFRIGERANTE"), std::string::npos) << f.MemoItens->Text();
    EXPECT_EQ(Int("SELECT SUM(DESCONTO * 100) FROM ITENS_VENDA WHERE COD_VEN = " + P(Venda().CodVenda)), 102);
    EXPECT_EQ(Int("SELECT COUNT(*) FROM ITENS_VENDA WHERE PRODUTO_PROMOCAO = 'S' AND COD_VEN = " + P(Venda().CodVenda)), 1);
    ASSERT_TRUE(f.Venda_.CancelaTudo(false));
    f.Hide();
}

TEST(NcmDigitado, SemAcentosEComBrancosNoLugarDoResto) {
    EXPECT_EQ(LimpaNcm("2202.10.00"), "2202.10.00");
    EXPECT_EQ(LimpaNcm("22ção"), "22cao");
    EXPECT_EQ(LimpaNcm("22\t02\r\n"), "22 02\r\n");
    EXPECT_EQ(LimpaNcm("22€1"), "22 1");
}

// "Dados da Venda/NFC-e": the NCM typed reaches the product; a key that is
// not 44 digits with its check digit is refused with nothing written; empty
// fields are written empty, which clears a wrong key.
TEST_F(DocumentosNaVenda, ItensDaVendaGravaNcmEChaveValida) {
    std::string chave43 = "3526121122233300018165001000000123100000012";
    int dv = -1;
    ASSERT_TRUE(fiscal::dfe::CalcularDigitoChaveAcesso(chave43, dv));
    const std::string chave = chave43 + std::to_string(dv);
    const std::string errada = chave43 + std::to_string((dv + 1) % 10);
    Sql("INSERT INTO VENDAS (COD_VEN, COD_EMP, COD_CAI, CHAVE_NFCE, NFCE_PROTOCOLO) VALUES (500, 1, 1, 'ANTIGA', '999')");
    Sql("INSERT INTO ITENS_VENDA (COD_VEN, ORDEM, COD_PRO) VALUES (500, 1, " + P(a) + ")");
    Sql("INSERT INTO ITENS_VENDA (COD_VEN, ORDEM, COD_PRO) VALUES (500, 2, " + P(b) + ")");
    Sql("UPDATE PRODUTO SET COD_NCM = '11111111' WHERE COD_PRO = " + P(b));
    TfrmItensVenda f(nullptr, dm, 500);
    std::vector<std::string> erros;
    f.Aviso = [&](const std::string& t) { erros.push_back(t); };
    f.Show();
    ProcessEvents();
    EXPECT_EQ(f.Caption(), "Dados da Venda/NFC-e");
    ASSERT_EQ(f.cdsItens->RowCount(), 3);
    EXPECT_EQ(f.edtchave->Text(), "ANTIGA");
    f.edtNcm->SetText("2202.100");  // row 1
    f.PostaNcm();
    f.Itens[1].ncm = "";             // row 2 emptied: its product keeps its NCM
    for (const std::string& k : {std::string("123"), errada}) {
        f.edtchave->SetText(k);
        EXPECT_FALSE(f.GravarEFechar());
    }
    EXPECT_EQ(erros, (std::vector<std::string>{"Chave de acesso inválida: 123", "Chave de acesso inválida: " + errada}));
    EXPECT_NE(pdb::QueryString(tdb.Db(), "SELECT COALESCE(COD_NCM, '') FROM PRODUTO WHERE COD_PRO = " + P(a)), "2202.100");
    f.edtchave->SetText("");
    f.edtprotocolo->SetText("");
    EXPECT_TRUE(f.GravarEFechar());
    EXPECT_EQ(pdb::QueryString(tdb.Db(), "SELECT COD_NCM FROM PRODUTO WHERE COD_PRO = " + P(a)), "2202.100");
    EXPECT_EQ(pdb::QueryString(tdb.Db(), "SELECT COD_NCM FROM PRODUTO WHERE COD_PRO = " + P(b)), "11111111");
    EXPECT_EQ(pdb::QueryString(tdb.Db(), "SELECT CHAVE_NFCE || '/' || NFCE_PROTOCOLO FROM VENDAS WHERE COD_VEN = 500"), "/");
    TItensVendaNFCe s(dm, 500);
    s.Grava({}, "NFe" + chave, "135260000012345");
    EXPECT_EQ(pdb::QueryString(tdb.Db(), "SELECT CHAVE_NFCE || '/' || NFCE_PROTOCOLO FROM VENDAS WHERE COD_VEN = 500"),
              chave + "/135260000012345");
    f.Hide();
}

}  // namespace
}  // namespace pos
