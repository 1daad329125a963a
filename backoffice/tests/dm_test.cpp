/*
 * Checks the data module against a real test database and ini file: access and menu rights,
 * start-up settings, single-value lookups, next codes and the tables or files it creates itself.
 * The fixture builds on Station, whose helpers write rows with Sql and settings with Ini, while Dm
 * gives the module under test. Data flows one way: a test prepares rows or settings, sets the
 * session's user where rights matter, then calls the module and compares the result. Settings that
 * a test depends on are written before it first asks for the module.
 */
#include <backoffice/dm.h>

#include <platform/sys/error.h>

#include <filesystem>
#include <fstream>
#include <vector>

#include "station.h"

namespace {

using backoffice::testing::Station;

// Direitos is called by the rights tests themselves and not by a set-up step, so the other tests
// run without these groups and users.
class DataModule : public Station {
protected:
    // Group 2 "N" and group 3 with an unreadable flag; C009 granted to both
    // with only INSERIR, M300 granted with everything to group 2.
    void Direitos() {
        Sql("INSERT INTO GRUPO_USUARIO (COD_GRUPO, NOME_GRUPO, SUPER_GRUPO) VALUES (2, 'CAIXAS', 'N')");
        Sql("INSERT INTO GRUPO_USUARIO (COD_GRUPO, NOME_GRUPO, SUPER_GRUPO) VALUES (3, 'ESTRANHO', 'X')");
        Sql("INSERT INTO GRUPO_USUARIO (COD_GRUPO, NOME_GRUPO, SUPER_GRUPO) VALUES (4, 'VAZIO', NULL)");
        Sql("INSERT INTO FUNCOES (COD_FUNCAO, NOME_FUNCAO, ITEM_MENU) VALUES (1, 'Clientes', 'C009')");
        // Stored in lower case on purpose: the table of cases asks for both m300 and M300 to show
        // that Acesso matches the code exactly.
        Sql("INSERT INTO FUNCOES (COD_FUNCAO, NOME_FUNCAO, ITEM_MENU) VALUES (2, 'Avisos', 'm300')");
        Sql("INSERT INTO FUNCOES (COD_FUNCAO, NOME_FUNCAO, ITEM_MENU) VALUES (3, 'Grupos', 'B002')");
        Sql("INSERT INTO FUNCOES (COD_FUNCAO, NOME_FUNCAO, ITEM_MENU) VALUES (4, 'Processo', '77')");
        Sql("INSERT INTO FUNCOES_GRUPO_USUARIO VALUES (1, 2, 'S', 'N', 'N')");
        Sql("INSERT INTO FUNCOES_GRUPO_USUARIO VALUES (2, 2, 'S', 'S', 'S')");
        // All three flags are N, yet the row itself still counts: user 3 gets kind C for C009 and
        // is refused I.
        Sql("INSERT INTO FUNCOES_GRUPO_USUARIO VALUES (1, 3, 'N', 'N', 'N')");
        Sql("INSERT INTO FUNCOES_GRUPO_USUARIO VALUES (4, 2, 'N', 'S', 'N')");
        Sql("INSERT INTO USUARIO (COD_USU, NOME_USU, COD_GRUPO) VALUES (2, 'CAIXA', 2)");
        Sql("INSERT INTO USUARIO (COD_USU, NOME_USU, COD_GRUPO) VALUES (3, 'ESTRANHO', 3)");
        Sql("INSERT INTO USUARIO (COD_USU, NOME_USU, COD_GRUPO) VALUES (4, 'VAZIO', 4)");
        Sql("INSERT INTO USUARIO (COD_USU, NOME_USU, COD_GRUPO) VALUES (5, 'SEMGRUPO', NULL)");
    }
};

// Each case sets the session's user and asks for one function and kind. Kind C needs only a grant
// row, while I, A and E need their own flag as well.
TEST_F(DataModule, AccessRightsTable) {
    Direitos();
    const struct {
        int usuario;
        const char* funcao;
        const char* tipo;
        bool esperado;
    } casos[] = {
        // ADM is in the super group: everything, listed or not.
        {1, "C009", "E", true}, {1, "XYZ", "A", true},
        // Exactly the flags granted.
        {2, "C009", "I", true}, {2, "C009", "A", false}, {2, "C009", "E", false}, {2, "C009", "C", true},
        {2, "m300", "I", true}, {2, "m300", "A", true}, {2, "m300", "E", true},
        // The code is ITEM_MENU as stored: another letter case is another code.
        {2, "M300", "I", false},
        // Not granted, or not listed at all: denied.
        {2, "B002", "I", false}, {2, "B002", "C", false}, {2, "XYZ", "C", false},
        // An unknown kind grants nothing.
        {2, "m300", "X", false}, {2, "m300", "", false},
        // A super-group flag other than "S" is no super group (fail closed).
        {3, "C009", "C", true}, {3, "C009", "I", false}, {3, "m300", "I", false},
        {4, "C009", "I", false}, {4, "XYZ", "C", false},
        // No group at all, or an unknown user.
        {5, "C009", "C", false}, {99, "C009", "C", false},
    };
    for (const auto& c : casos) {
        Dm().sessao.CodUsu = c.usuario;
        EXPECT_EQ(Dm().Acesso(c.funcao, c.tipo), c.esperado) << c.usuario << " " << c.funcao << " " << c.tipo;
        // The lookup must not leave a transaction open, whether it grants, denies or finds no
        // user.
        EXPECT_FALSE(Dm().IBTransaction().InTransaction());
    }
    Dm().sessao.CodUsu = 2;
    EXPECT_TRUE(Dm().DireitoAcesso(77, "A"));
    EXPECT_FALSE(Dm().DireitoAcesso(77, "I"));
    Dm().sessao.CodUsu = 4;  // an empty flag no longer passes DireitoAcesso
    EXPECT_FALSE(Dm().DireitoAcesso(77, "A"));
}

TEST_F(DataModule, MenuRights) {
    Direitos();
    Dm().sessao.CodUsu = 2;
    // The rights are read for the user set at that moment, so they are read again after CodUsu
    // changes below. The second argument of Visivel is the item's designed visibility.
    auto d = Dm().LeDireitosMenu();
    EXPECT_FALSE(d.super);
    // The stored code is C009, so the menu ignores letter case, unlike Acesso.
    EXPECT_TRUE(d.Visivel("c009", false));   // granted: shown even when designed hidden
    EXPECT_FALSE(d.Visivel("B002", true));   // listed, not granted: hidden
    EXPECT_TRUE(d.Visivel("S002", true));    // not listed: as designed
    EXPECT_FALSE(d.Visivel("S003", false));
    // Direitos neither lists nor grants B003. Visivel falls back on the design for such an item,
    // but Habilitado has no fallback and refuses it.
    EXPECT_FALSE(d.Habilitado("B003"));
    EXPECT_TRUE(d.Habilitado("C009"));
    Dm().sessao.CodUsu = 1;
    d = Dm().LeDireitosMenu();
    EXPECT_TRUE(d.super);
    EXPECT_TRUE(d.Visivel("B002", true));
    // The super group does not reveal an item that is designed hidden.
    EXPECT_FALSE(d.Visivel("M019", false));
    EXPECT_TRUE(d.Habilitado("B004"));
}

TEST_F(DataModule, StartupSettings) {
    Ini().WriteString("SKIN", "LIGA", "1");
    Ini().WriteString("SKIN", "NOME", "Azul");
    Ini().WriteString("ConfiguracaoLocal", "EXCLUIRVENDAS", "s");
    Ini().WriteString("ConfiguracaoLocal", "OS_SEM_ESTOQUE", "n");
    Ini().WriteString("ConfiguracaoLocal", "LAVANDERIA", "   ");
    // Appended as raw text so that the file surely holds a value of three blanks, which
    // ValorBrutoIni must return untrimmed at the end of this test.
    std::ofstream(Home() + "dovuzazodav.ini", std::ios::app) << "[ConfiguracaoLocal]\r\nLAVANDERIA=   \r\n";
    auto& dm = Dm();
    EXPECT_TRUE(dm.Conectado());
    EXPECT_EQ(dm.IBDatabase().Settings().database, tdb_.Path());
    EXPECT_TRUE(dm.sessao.SkinAtivo);
    EXPECT_EQ(dm.sessao.NomeSkin, "Azul");
    EXPECT_FALSE(dm.sessao.ExcluirVendas);  // case-sensitive "S"
    EXPECT_EQ(dm.sessao.CodCaixa, 1);
    dm.AposLogin();
    EXPECT_EQ(dm.sessao.VersaoNFe, "200");
    // The lower-case "n" set above leaves this true.
    EXPECT_TRUE(dm.sessao.OsBaixaEstoque);
    EXPECT_FALSE(dm.sessao.Lavanderia);
    EXPECT_EQ(backoffice::ValorBrutoIni(Home() + "dovuzazodav.ini", "ConfiguracaoLocal", "CONSERTO"), "N");
    EXPECT_EQ(backoffice::ValorBrutoIni(Home() + "dovuzazodav.ini", "ConfiguracaoLocal", "LAVANDERIA"), "   ");
}

TEST_F(DataModule, CaixaMustBeAWholeNumberAndAMissingIniFailsQuietly) {
    Ini().WriteString("ConfiguracaoLocal", "Caixa", "um");
    backoffice::TDM dm;
    EXPECT_THROW(dm.LeConfiguracaoEConecta(), platform::sys::Exception);
    // The call threw over the text "um", but the connection is up all the same.
    EXPECT_TRUE(dm.Conectado());

    platform::sys::DeleteFile(Home() + "dovuzazodav.ini");
    // A fresh module, because the first one is already connected. Without the ini the call still
    // throws, the database path stays empty and the reason is kept in ErroConexao.
    backoffice::TDM semIni;
    EXPECT_THROW(semIni.LeConfiguracaoEConecta(), platform::sys::Exception);
    EXPECT_EQ(semIni.IBDatabase().Settings().database, "");
    EXPECT_FALSE(semIni.Conectado());
    EXPECT_FALSE(semIni.ErroConexao().empty());
}

TEST_F(DataModule, SingleValueLookupsAndNextCodes) {
    auto& dm = Dm();
    EXPECT_EQ(dm.RetornaStringTabela("RAZAO_EMP", "EMPRESA", "COD_EMP", 1), "MERCADO DEMONSTRAÇÃO LTDA");
    EXPECT_EQ(dm.RetornaIntegerTabela("TIPO_EMP", "EMPRESA", "COD_EMP", 1), 0);
    EXPECT_EQ(dm.RetornaCurrencyTabela("VALOR_MAXIMO_VENDAS", "PARAMETROS", "COD_EMP", 1).ToString(), "99999,9999");
    EXPECT_EQ(dm.RetornaStringTabela("RAZAO_EMP", "EMPRESA", "COD_EMP", 9), "");
    // A column argument that carries more SQL ends in an exception, not in a value.
    EXPECT_THROW(dm.RetornaStringTabela("RAZAO_EMP FROM EMPRESA --", "EMPRESA", "COD_EMP", 1), platform::sys::Exception);
    EXPECT_EQ(dm.BuscaUltimoCodigo("CHEQUE", "COD_CHE"), 1);  // an empty table
    // The next code is the highest one among the matching rows plus one: company 1 has cash
    // register 1, so 2. An empty second filter name is left out of the search.
    EXPECT_EQ(dm.BuscaUltimoCodigo("CAIXA", "COD_CAI", "COD_EMP", "", "1"), 2);
    // Both filters apply here, and no register 7 exists in company 1, so numbering starts at 1.
    EXPECT_EQ(dm.BuscaUltimoCodigo("CAIXA", "COD_CAI", "COD_EMP", "COD_CAI", "1", "7"), 1);
    EXPECT_EQ(dm.BuscaUltimoCodigo("CAIXA", "COD_CAI", "COD_EMP", "", "2"), 1);
}

TEST_F(DataModule, CestIsCreatedAndLoadedOnce) {
    auto& dm = Dm();
    auto linhas = [&] {
        platform::db::Query q(tdb_.Db());
        q.SetSQL("SELECT COUNT(*) FROM CEST");
        q.Open();
        const int n = q.Fields(0).AsInteger();
        q.Close();
        // Ends the read transaction, so the next count starts a new one and can see rows committed
        // in between.
        tdb_.Db().DefaultTransaction().Commit();
        return n;
    };
    dm.VerificarTabelaCEST();
    EXPECT_EQ(linhas(), 1);
    EXPECT_EQ(dm.RetornaStringTabela("DESCRICAO", "CEST", "NCM", 38151210), "Catalisadores");
    // The table already has its row, so a second call must not load the script again.
    dm.VerificarTabelaCEST();
    EXPECT_EQ(linhas(), 1);
    // An empty table and no script: the missing file's error reaches the caller.
    Sql("DELETE FROM CEST");
    platform::sys::DeleteFile(Home() + "SCRIPTS/cest_tab.sql");
    EXPECT_THROW(dm.VerificarTabelaCEST(), platform::sys::Exception);
    EXPECT_EQ(linhas(), 0);
}

TEST_F(DataModule, TechnicalResponsibleIsWrittenInTheCurrentFolder) {
    platform::sys::TempFolder cwd("mvcwd");
    const auto antes = std::filesystem::current_path();
    // The module writes PafEcf.ini to the current folder, so the test moves to a temporary one and
    // goes back before checking anything.
    std::filesystem::current_path(cwd.Path());
    Ini().WriteString("RESPONSAVEL_TECNICO_PADRAO", "CNPJ", "11222333000181");
    Dm().CarregaDadosResponsavelTecnico();
    std::filesystem::current_path(antes);
    EXPECT_TRUE(Dm().ResponsavelTecnico.Ativar);
    EXPECT_EQ(Dm().ResponsavelTecnico.CNPJ, "11222333000181");
    platform::sys::TIniFile paf(cwd.Path() + "PafEcf.ini");
    EXPECT_EQ(paf.ReadString("REPONSAVEL_TECNICO", "ATIVAR"), "S");
    EXPECT_EQ(paf.ReadString("REPONSAVEL_TECNICO", "CNPJ"), "11222333000181");
    // The test never sets this value, but its key must be written all the same.
    EXPECT_TRUE(paf.ValueExists("REPONSAVEL_TECNICO", "EMAIL_CONTATO"));
}

// The lookups on the point of sale's product, stock and payment tables of
// db/; the package table is a minimal stand-in with the same columns.
TEST_F(DataModule, StockPaymentFormAndBarCodeLookups) {
    std::vector<std::string> avisos;
    // Collects the module's warnings; the list must stay empty, because a code that is not found
    // is answered with 0 and no message.
    Dm().Aviso = [&](const std::string& m) { avisos.push_back(m); };
    EXPECT_EQ(Dm().BuscaEstoqueProduto(1, 1).ToString(), "0");
    EXPECT_EQ(Dm().BuscaFormaPagamento("DN"), 0);
    EXPECT_EQ(Dm().CodigoBarraProduto("789"), 0);
    EXPECT_TRUE(avisos.empty());
    EXPECT_FALSE(Dm().IBTransaction().InTransaction());

    // Stock is summed over the company's locations: 2,5 - 1 = 1,5. The 100 belongs to company 2
    // and must stay out.
    Sql("INSERT INTO ESTOQUE (COD_PRO, COD_EMP, CODIGO_LOCAL_ESTOQUE, ESTOQUE) VALUES (7, 1, 1, 2.5)");
    Sql("INSERT INTO ESTOQUE (COD_PRO, COD_EMP, CODIGO_LOCAL_ESTOQUE, ESTOQUE) VALUES (7, 1, 2, -1)");
    Sql("INSERT INTO ESTOQUE (COD_PRO, COD_EMP, CODIGO_LOCAL_ESTOQUE, ESTOQUE) VALUES (7, 2, 1, 100)");
    Sql("INSERT INTO FORMAS_PAGAMENTO (CODIGO, DESCRICAO, TIPO) VALUES (3, 'DINHEIRO', 'DN')");
    // The doubled quote is SQL's way of storing one, so the code is 789'1. Products 5 and 6 share
    // it, and the lookup below must answer 5.
    Sql("INSERT INTO PRODUTO (COD_PRO, NOME_PRO, CODIGO_BARRA_PRO) VALUES (5, 'A', '789''1')");
    Sql("INSERT INTO PRODUTO (COD_PRO, NOME_PRO, CODIGO_BARRA_PRO) VALUES (6, 'B', '789''1')");
    Sql("INSERT INTO PRODUTO_EMBALAGENS (CODIGO, COD_PRO, DESCRICAO, QUANT, CODIGO_BARRA) VALUES (9, 5, 'CX', 1, '1789')");
    EXPECT_EQ(Dm().BuscaEstoqueProduto(7, 1).ToString(), "1,5");
    EXPECT_EQ(Dm().BuscaEstoqueProduto(8, 1).ToString(), "0");
    // Blanks around the payment type are ignored.
    EXPECT_EQ(Dm().BuscaFormaPagamento(" DN "), 3);
    EXPECT_EQ(Dm().BuscaFormaPagamento("PR"), 0);
    EXPECT_EQ(Dm().CodigoBarraProduto("789'1"), 5);  // a quote is looked up unchanged
    EXPECT_EQ(Dm().CodigoBarraProduto("000"), 0);
    EXPECT_EQ(Dm().CodigoBarraEmbalagem("1789"), 9);
    EXPECT_TRUE(avisos.empty());
}

TEST_F(DataModule, DemoCompanyCompletion) {
    EXPECT_FALSE(Dm().EmpresaPrecisaCompletar());
    Sql("UPDATE EMPRESA SET RAZAO_EMP = 'EMPRESA TESTE'");
    EXPECT_TRUE(Dm().EmpresaPrecisaCompletar());
    // With two companies the answer is no, even though both have the test name.
    Sql("INSERT INTO EMPRESA (COD_EMP, RAZAO_EMP) VALUES (2, 'EMPRESA TESTE')");
    EXPECT_FALSE(Dm().EmpresaPrecisaCompletar());
}

}  // namespace
