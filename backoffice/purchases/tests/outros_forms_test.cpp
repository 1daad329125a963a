// Other entries and exits on screen, offscreen over a database made from
// db/: a movement typed with its lines (stock booked, checked for exits),
// finalised and handed to the invoice data form; the header deleted with its
// lines and their stock; the consult's search and its refusals.
#include <backoffice/purchases/outros_forms.h>

#include "backoffice/products/tests/registros_fixture.h"
#include "backoffice/purchases/tests/consulta_simulada.h"


#include <cstdlib>

namespace {

namespace ui = platform::ui;
namespace bp = backoffice::purchases;

// GoogleTest builds a new object of this class for each test, so ctx and entregues start empty
// every time and SetUp fills the tables again.
class TelasOutros : public backoffice::testing::RegistrosTest {
protected:
    // The base SetUp comes first because the statements below need its database. The rows are tied
    // together by code (types to CFOPs and stock location, product to ICMS group), and the tests'
    // expected numbers come straight from them.
    void SetUp() override {
        RegistrosTest::SetUp();
        // With 'N' an exit may not take stock below zero, which is what the refusals in the exit
        // tests rest on. It is an UPDATE, so it only works if company 1 already has its PARAMETROS
        // row.
        Sql("UPDATE PARAMETROS SET SAIDAS_ESTOQUE_NEGATIVO = 'N' WHERE COD_EMP = 1");
        // These eight codes are exactly the ones the two TIPO_ES rows below name: 1102 to 2403 for
        // the entry type, 5102 to 6403 for the exit type.
        for (int cfo : {1102, 1403, 2102, 2403, 5102, 5403, 6102, 6403})
            Sql("INSERT INTO CFOP (COD_CFO, NOME_CFO, DESTACA_ICMS) VALUES (" + std::to_string(cfo) + ", 'CFOP " +
                std::to_string(cfo) + "', 'S')");
        // The product's ICMS_CF_EST and ICMS_CF_FORA both point to this group, so its rate is the
        // 18 the forms show once product 10 is typed.
        Sql("INSERT INTO GRUPO_ICMS (COD_GRP, NOME_GRP, ICMS_SERVICO_GRP, ALIQUOTA_GRP, TIPO_GRP) "
            "VALUES (1, 'TRIBUTADO 18', 'N', 18, 'TRI')");
        Sql("INSERT INTO LOCAIS_ESTOQUE (CODIGO, DESCRICAO) VALUES (1, 'LOJA')");
        // TIPO_PRECO 'C' makes an entry take the cost price: 4 units of product 10 give 4 x 6 =
        // 24.
        Sql("INSERT INTO TIPO_ES (COD_ES, NOME_ES, TIPO_ES, CODIGO_LOCAL_ESTOQUE, TIPO_PRECO, CFOP_ESTADO_TRIBUTADO, "
            "CFOP_ESTADO_SUBSTITUICAO, CFOP_FORA_TRIBUTADO, CFOP_FORA_SUBSTITUICAO, CONTROLA_ESTOQUE, "
            "ATUALIZA_CUSTO_ENTRADAS) VALUES (1, 'BONIFICACAO RECEBIDA', 'E', 1, 'C', 1102, 1403, 2102, 2403, 'S', 'N')");
        // TIPO_PRECO 'V' makes an exit take the sale price, so 5 units give 5 x 10 = 50.
        Sql("INSERT INTO TIPO_ES (COD_ES, NOME_ES, TIPO_ES, CODIGO_LOCAL_ESTOQUE, TIPO_PRECO, CFOP_ESTADO_TRIBUTADO, "
            "CFOP_ESTADO_SUBSTITUICAO, CFOP_FORA_TRIBUTADO, CFOP_FORA_SUBSTITUICAO, CONTROLA_ESTOQUE, "
            "ATUALIZA_CUSTO_ENTRADAS) VALUES (2, 'BRINDE', 'S', 1, 'V', 5102, 5403, 6102, 6403, 'S', 'N')");
        Sql("INSERT INTO CLIENTE (COD_CLI, NOME_CLI, FJ_CLI, CNPJ_CLI, ESTRES_CLI) VALUES (1, 'CLIENTE SP', 'J', "
            "'33.000.167/0001-01', 'SP')");
        Sql("INSERT INTO FORNECEDOR (COD_FOR, RAZAO_FOR, CNPJ_FOR, EST_FOR) VALUES (5, 'FORNECEDOR SP', "
            "'33.000.167/0001-01', 'SP')");
        // Sale price 10 and cost 6 differ on purpose of the checks: a total shows which of the two
        // the movement's type picked.
        Sql("INSERT INTO PRODUTO (COD_PRO, NOME_PRO, VALOR_PRO, PRECO_CUSTO, CST_CF_EST, ICMS_CF_EST, ICMS_CF_FORA, "
            "CONTROLA_ESTOQUE_PRO) VALUES (10, 'CERVEJA LATA', 10, 6, '000', 1, 1, 'S')");
        // Stock starts at 5 in location 1, the location both types use. Every stock figure in the
        // tests counts from here, so changing it means reworking them.
        Sql("INSERT INTO ESTOQUE (COD_PRO, COD_EMP, CODIGO_LOCAL_ESTOQUE, ESTOQUE) VALUES (10, 1, 1, 5)");
        ctx.codEmp = 1;
        ctx.tipoEmp = 1;
        // Stands in for the invoice data form: it keeps a copy of each movement handed over, so a
        // test can inspect it after the form has finalised.
        ctx.dadosNota = [this](const bp::DadosMovimento& d) {
            entregues.push_back(d);
            return false;
        };
    }
    // Types the header as a user would. Moving the focus on is what makes the field just left look
    // up its code, so the last Focus, on the date, is needed for the type to be checked before
    // saving.
    void Cabecalho(bp::TFrmOutroMovimento& f, const char* parte, const char* tipo) {
        f.Show();
        Focus(*f.EdtCodParte);
        f.EdtCodParte->SetText(parte);
        Focus(*f.EdtCodTipo);
        f.EdtCodTipo->SetText(tipo);
        Focus(*f.EdtData);
        // A failed ASSERT returns from this helper only; the calling test carries on with a header
        // that was not saved. The last message shown is added to the failure text to tell why.
        ASSERT_TRUE(f.BtnGravarClick()) << Messages().Last().text;
    }
    // Calls the product's exit handler directly instead of moving the focus. It has to run before
    // the line is saved, since it brings the product's price and stock into the fields.
    void Linha(bp::TFrmOutroMovimento& f, double quant) {
        f.EdtCodPro->SetText("10");
        f.EdtCodProExit();
        f.EdtQuant->SetValue(quant);
        f.BtnGravaClick();
    }

    bp::ContextoNota ctx;
    std::vector<bp::DadosMovimento> entregues;
};

TEST_F(TelasOutros, OutraSaidaConfereEstoqueFinalizaEEntregaANota) {
    bp::TFrmOutrasSaidas f(nullptr, tdb.Db(), ctx);
    Cabecalho(f, "1", "2");
    EXPECT_TRUE(f.Aberta());
    EXPECT_EQ(f.EdtNomeParte->Text(), "CLIENTE SP");
    // 6 units against a stock of 5 would leave -1, so the line is refused and nothing is added to
    // the items.
    Linha(f, 6);
    EXPECT_EQ(Messages().Last().text, "Produto com estoque negativo");
    EXPECT_EQ(f.Itens().RecordCount(), 0);
    f.EdtCodPro->SetText("10");
    f.EdtCodProExit();
    EXPECT_DOUBLE_EQ(f.EdtValorUnit->Value(), 10.0);  // the type asks for the sale price
    EXPECT_DOUBLE_EQ(f.EdtEstoque->Value(), 5.0);
    EXPECT_DOUBLE_EQ(f.EdtAliqICMS->Value(), 18.0);
    // Exactly the whole stock: 5 - 5 = 0 is not negative, so this line is accepted. It marks the
    // limit against the 6 refused above.
    f.EdtQuant->SetValue(5);
    f.BtnGravaClick();
    EXPECT_EQ(f.Itens().RecordCount(), 1);
    // 5102 is type 2's CFOP_ESTADO_TRIBUTADO: the customer counts as in-state and the product as
    // taxed, otherwise 5403, 6102 or 6403 would be stored.
    EXPECT_EQ(Um("SELECT CFOP FROM ITENS_OUTRAS_SAIDAS"), "5102");
    EXPECT_EQ(Um("SELECT ESTOQUE FROM ESTOQUE WHERE COD_PRO = 10"), "0");
    EXPECT_DOUBLE_EQ(f.EdtTotal->Value(), 50.0);
    // The picture goes to MV_UI_PNG_DIR when it is set, else to the test database's folder. Only
    // the first gets a slash added, so Folder() has to end in one itself.
    const char* png = std::getenv("MV_UI_PNG_DIR");
    SavePng(f, (png ? std::string(png) + "/" : tdb.Folder()) + "FrmOutrasSaidas.png");
    f.BtnFinalizaClick();
    EXPECT_FALSE(f.Aberta());
    // ASSERT rather than EXPECT, because the lines below index entregues[0] and would read past an
    // empty vector.
    ASSERT_EQ(entregues.size(), 1u);
    EXPECT_EQ(entregues[0].origem, bp::OrigemNota::OutraSaida);
    EXPECT_EQ(entregues[0].codParte, 1);
    EXPECT_EQ(entregues[0].itens.size(), 1u);
    // The header's total is read back from the table, so the 50 on screen must also have been
    // stored.
    EXPECT_EQ(Um("SELECT TOTAL_OUTRA FROM OUTRAS_SAIDAS"), "50");
}

TEST_F(TelasOutros, OutraEntradaSomaEstoqueEExclusaoDevolve) {
    bp::TFrmOutrasEntradas f(nullptr, tdb.Db(), ctx);
    Cabecalho(f, "5", "1");
    // Finalising right after the header, with no line typed, is refused and the movement stays
    // open for the line that follows.
    f.BtnFinalizaClick();
    EXPECT_EQ(Messages().Last().text, "Nenhum Item Lançado");
    Linha(f, 4);
    EXPECT_DOUBLE_EQ(f.EdtTotal->Value(), 24.0);  // the cost price
    // An entry adds to stock: 5 + 4 = 9.
    EXPECT_EQ(Um("SELECT ESTOQUE FROM ESTOQUE WHERE COD_PRO = 10"), "9");
    // An open movement cannot be left.
    f.BtnNovoClick();
    EXPECT_EQ(Messages().Last().text, "Outras Entradas Aberta");
    // The answer is queued before the click because the deletion asks for confirmation while
    // BtnClick is still running.
    Messages().Answer(ui::IDYES);
    f.BtnExcluirClick();
    EXPECT_EQ(Um("SELECT COUNT(*) FROM OUTRAS_ENTRADAS"), "0");
    EXPECT_EQ(Um("SELECT COUNT(*) FROM ITENS_OUTRAS_ENTRADAS"), "0");
    // Deleting the entry takes its 4 units out again, 9 - 4 = 5, back to the starting stock.
    EXPECT_EQ(Um("SELECT ESTOQUE FROM ESTOQUE WHERE COD_PRO = 10"), "5");
    EXPECT_FALSE(f.Aberta());
}

TEST_F(TelasOutros, ConsultaBuscaERecusaNotaEOutraEmpresa) {
    // Three exits, one for each rule: 1 has an invoice number, 2 belongs to company 2, and 3 is
    // cancelled but has no invoice.
    Sql("INSERT INTO OUTRAS_SAIDAS (COD_OUTRA, DATA_OUTRA, COD_ES, COD_CLI, COD_EMP, CANCELADA, TOTAL_OUTRA, "
        "NUMERO_NOTA_FISCAL) VALUES (1, CURRENT_DATE, 2, 1, 1, 0, 10, 33)");
    Sql("INSERT INTO OUTRAS_SAIDAS (COD_OUTRA, DATA_OUTRA, COD_ES, COD_CLI, COD_EMP, CANCELADA, TOTAL_OUTRA) "
        "VALUES (2, CURRENT_DATE, 2, 1, 2, 0, 20)");
    Sql("INSERT INTO OUTRAS_SAIDAS (COD_OUTRA, DATA_OUTRA, COD_ES, COD_CLI, COD_EMP, CANCELADA, TOTAL_OUTRA) "
        "VALUES (3, CURRENT_DATE, 2, 1, 1, 1, 30)");
    // "Todas as Empresas": user 1 of both companies.
    Sql("UPDATE OR INSERT INTO EMPRESA_USUARIO (COD_USU, COD_EMP) VALUES (1, 2) MATCHING (COD_USU, COD_EMP)");
    std::vector<int> escolhidas;
    bp::TFrmConsOutrasSaidas c(
        nullptr, tdb.Db(), 1, [&](const bp::LinhaConsultaOutro& l) { escolhidas.push_back(l.codOutra); }, 1);
    c.Show();
    EXPECT_EQ(c.ComboCons->Text(), "DATA");
    c.BtnOkClick();
    // Movements 1 and 3. The size is asserted because the rows are then selected by position.
    ASSERT_EQ(c.Linhas().size(), 2u);  // this company's only
    // Data rows count from 1, so this selects movement 1, the one with invoice 33.
    c.Grid->SetRow(1);
    c.BtnLocalizarClick();
    EXPECT_EQ(Messages().Last().text, "Outra Saída com Nota Fiscal não pode ser alterada ou excluída");
    // Ticking the box is followed by a new search, which brings in company 2's movement and makes
    // three rows.
    c.CheckEmp->SetChecked(true);
    c.BtnOkClick();
    ASSERT_EQ(c.Linhas().size(), 3u);
    // The cancelled movement is drawn in red; without an invoice it can still be chosen.
    for (int r = 1; r <= 3; ++r)
        EXPECT_EQ(c.Grid->RowColor(r), c.Grid->Cells(0, r) == "3" ? std::optional<ui::TColor>(ui::clRed) : std::nullopt)
            << c.Grid->Cells(0, r);
    c.Grid->SetRow(2);
    c.BtnLocalizarClick();
    EXPECT_EQ(Messages().Last().text, "Você está logado na empresa 1\nEste Lançamento pertence à empresa 2");
    // Neither refusal may reach the callback; only the choice of movement 3 below adds to the
    // list.
    EXPECT_TRUE(escolhidas.empty());
    c.Grid->SetRow(3);
    c.BtnLocalizarClick();
    EXPECT_EQ(escolhidas, std::vector<int>{3});
    // The end date is left alone, so a start in 2099 falls after it and the search is refused.
    c.EdtDataIni->SetText("01/01/2099");
    c.BtnOkClick();
    EXPECT_EQ(Messages().Last().text, "A data final não pode ser menor que a data inicial");
}

TEST_F(TelasOutros, ConsultaDasEntradasPorFornecedorEscolheComDuploClique) {
    Sql("INSERT INTO OUTRAS_ENTRADAS (COD_OUTRA, DATA_OUTRA, COD_ES, COD_FOR, COD_EMP, CANCELADA, TOTAL_OUTRA) "
        "VALUES (7, CURRENT_DATE, 1, 5, 1, 0, 12.5)");
    std::vector<int> escolhidas;
    bp::TFrmConsOutrasEntradas c(nullptr, tdb.Db(), 1, [&](const bp::LinhaConsultaOutro& l) {
        escolhidas.push_back(l.codOutra);
    });
    c.Show();
    EXPECT_EQ(c.Name(), "FrmConsOutrasEntradas");
    EXPECT_EQ(c.Caption(), "Consulta Outras Entradas");
    // Index 1 searches by party. AplicaTipo then adapts the screen to it, as the group box caption
    // turning to "Fornecedor" shows.
    c.ComboCons->SetItemIndex(1);
    c.AplicaTipo();
    EXPECT_EQ(c.GB3->Caption(), "Fornecedor");
    c.EdtCodParte->SetText("5");
    c.BtnOk->Click();
    ASSERT_EQ(c.Linhas().size(), 1u);
    // Cells takes the column first, then the row: this is column 3 of the first data row.
    EXPECT_EQ(c.Grid->Cells(3, 1), "FORNECEDOR SP");
    EXPECT_EQ(c.Grid->Cells(5, 1), "12,50");
    EXPECT_TRUE(c.BtnLocalizar->Enabled());
    c.EdtCodParte->SetText("6");  // nobody's movements: no row is left to choose
    c.BtnOk->Click();
    EXPECT_TRUE(c.Linhas().empty());
    // The double click's handler is called directly on an empty result; it must not report a
    // movement left over from the earlier search.
    c.Grid->OnDblClick(*c.Grid);
    EXPECT_TRUE(escolhidas.empty());
    c.EdtCodParte->SetText("5");
    c.BtnOk->Click();
    c.Grid->OnDblClick(*c.Grid);
    EXPECT_EQ(escolhidas, std::vector<int>{7});
}

// The consults' party and type fields: F2 opens their lookups under the
// consult's Tags and takes the choice.
TEST_F(TelasOutros, ConsultasAbremAsConsultasDaParteEDoTipo) {
    backoffice::testing::ConsultaSimulada consulta;
    using Aberto = std::pair<std::string, int>;
    // One round per kind of movement: the class and Tag each field's lookup must open with, and
    // the party the simulated lookup gives back.
    struct Caso {
        bp::OrigemNota origem;
        Aberto parte, tipo;
        const char *codigoParte, *nomeParte;
    };
    // The Tags differ by origin even for the shared type lookup, 5 for entries and 4 for exits, so
    // a swapped Tag fails here.
    for (const Caso& k : {Caso{bp::OrigemNota::OutraEntrada, {"TFrmConsFor", 14}, {"TFrmConsTipoES", 5}, "5", "FORNECEDOR SP"},
                          Caso{bp::OrigemNota::OutraSaida, {"TFrmConsCli", 16}, {"TFrmConsTipoES", 4}, "1", "CLIENTE SP"}}) {
        SCOPED_TRACE(k.parte.first);
        bp::TFrmConsOutros c(nullptr, tdb.Db(), 1, k.origem, [](const bp::LinhaConsultaOutro&) {});
        c.AbreForm = [&consulta](const std::string& classe, int tag) { consulta(classe, tag); };
        c.Show();
        c.ComboCons->SetItemIndex(1);
        c.AplicaTipo();
        Focus(*c.EdtCodParte);
        // The choice has to be set before F2 is pressed, since the lookup takes it while the key
        // is being handled and the field is checked straight after.
        consulta.escolha = {k.codigoParte, k.nomeParte, {}};
        PressKey(ui::VK_F2);
        EXPECT_EQ(consulta.Ultimo(), k.parte);
        EXPECT_EQ(c.EdtCodParte->Text(), k.codigoParte);
        // The "all" box is cleared and its handler run before the type field is given the focus.
        c.CheckTodos->SetChecked(false);
        c.CheckTodos->OnClick(*c.CheckTodos);
        Focus(*c.EdtCodTipo);
        consulta.escolha = {"2", "BRINDE", {}};
        PressKey(ui::VK_F2);
        EXPECT_EQ(consulta.Ultimo(), k.tipo);
        EXPECT_EQ(c.EdtCodTipo->Text(), "2");
        c.Close();
    }
}

TEST_F(TelasOutros, TeclasF2EF3AbremConsultaECadastroDosCampos) {
    backoffice::testing::ConsultaSimulada consulta;
    // Set before either form is built from ctx. The lambda holds consulta by reference, and
    // consulta is declared before the forms so that it outlives them.
    ctx.abreForm = [&consulta](const std::string& c, int t) { consulta(c, t); };
    using Aberto = std::pair<std::string, int>;
    {
        bp::TFrmOutrasSaidas f(nullptr, tdb.Db(), ctx);
        f.Show();
        Focus(*f.EdtCodParte);
        consulta.escolha = {"1", "CLIENTE SP", {}};
        PressKey(ui::VK_F2);
        EXPECT_EQ(consulta.Ultimo(), (Aberto{"TFrmConsCli", 15}));
        EXPECT_EQ(f.EdtCodParte->Text(), "1");
        EXPECT_EQ(f.EdtNomeParte->Text(), "CLIENTE SP");
        PressKey(ui::VK_F3);
        EXPECT_EQ(consulta.Ultimo(), (Aberto{"TFrmCadCli", 0}));
        Focus(*f.EdtCodTipo);
        consulta.escolha = {"2", "BRINDE", {}};
        PressKey(ui::VK_F2);
        EXPECT_EQ(consulta.Ultimo(), (Aberto{"TFrmConsTipoES", 2}));
        EXPECT_EQ(f.EdtNomeTipo->Text(), "BRINDE");
        // Taking a type from the lookup leaves the focus on the party field, not on the type
        // field.
        EXPECT_TRUE(f.EdtCodParte->Focused());
        // Away from the code fields F2 is the tool bar's (Consultar is off while editing).
        const auto n = consulta.abertos.size();
        Focus(*f.EdtData);
        PressKey(ui::VK_F2);
        EXPECT_EQ(consulta.abertos.size(), n);
        // The product fields come into play only once the header is saved, and it has a party and
        // a type from the lookups above.
        ASSERT_TRUE(f.BtnGravarClick()) << Messages().Last().text;

        // Without the negative-stock permission a product out of stock is refused.
        Sql("UPDATE ESTOQUE SET ESTOQUE = 0 WHERE COD_PRO = 10");
        Focus(*f.EdtCodPro);
        consulta.escolha = {"10", "CERVEJA LATA", {}};
        // The lookup does return product 10, but with stock at 0 the form shows the message and
        // clears the code again.
        PressKey(ui::VK_F2);
        EXPECT_EQ(consulta.Ultimo(), (Aberto{"TFrmConsProd", 9}));
        EXPECT_EQ(Messages().Last().text, "Produto sem estoque");
        EXPECT_EQ(f.EdtCodPro->Text(), "");
        Sql("UPDATE ESTOQUE SET ESTOQUE = 5 WHERE COD_PRO = 10");
        // The simulated choice is still product 10, so the same key now succeeds purely because
        // the stock is back at 5.
        PressKey(ui::VK_F2);
        EXPECT_EQ(f.EdtNomePro->Text(), "CERVEJA LATA");
        EXPECT_DOUBLE_EQ(f.EdtValorUnit->Value(), 10.0);
        EXPECT_DOUBLE_EQ(f.EdtEstoque->Value(), 5.0);
        EXPECT_TRUE(f.EdtCodPro->Focused());
        Focus(*f.EdtCodGRP);
        consulta.escolha = {"1", "TRIBUTADO 18", {}};
        PressKey(ui::VK_F2);
        EXPECT_EQ(consulta.Ultimo(), (Aberto{"TFrmConsGRP", 19}));
        EXPECT_DOUBLE_EQ(f.EdtAliqICMS->Value(), 18.0);
        PressKey(ui::VK_F3);
        EXPECT_EQ(consulta.Ultimo(), (Aberto{"TFrmCadGICMS", 0}));
        f.BtnCancelarClick();
    }
    // The entries side: supplier and product lookups with their own Tags;
    // the receivers are gone once the lookup is closed.
    bp::TFrmOutrasEntradas f(nullptr, tdb.Db(), ctx);
    f.Show();
    Focus(*f.EdtCodParte);
    consulta.escolha = {"5", "FORNECEDOR SP", {}};
    PressKey(ui::VK_F2);
    EXPECT_EQ(consulta.Ultimo(), (Aberto{"TFrmConsFor", 13}));
    EXPECT_EQ(f.EdtNomeParte->Text(), "FORNECEDOR SP");
    PressKey(ui::VK_F3);
    EXPECT_EQ(consulta.Ultimo(), (Aberto{"TFrmCadFor", 0}));
    // Tag 13 must have no receiver left after the lookup closes, or a later choice could still be
    // delivered to this form's field.
    EXPECT_EQ(common::ReceptoresDe("FrmConsFor").Busca(13), nullptr);
}

}  // namespace

namespace {

// Cancelar leaves a header with a customer and a type not registered, by the
// button or by F7; leaving a wrong customer for a wrong type tells the
// customer's message once and gives it the focus back.
TEST_F(TelasOutros, CancelarSaiSemConferirOCampoDeixado) {
    bp::TFrmOutrasSaidas f(nullptr, tdb.Db(), ctx);
    // The shared check comes from the base fixture; it gets the two code fields and the message
    // expected from the first of them.
    CancelarSaiSemConferirOCampoDeixado(f, *f.EdtCodParte, *f.EdtCodTipo, "Cliente não Cadastrado");
}

}  // namespace

namespace {

// Leaving each code field of an other exit: the name it shows, or its own
// message with the focus back; an empty type is refused, an empty product
// only takes the focus back, and a group not found keeps the focus moving.
TEST_F(TelasOutros, CadaCampoDeCodigoAoSair) {
    bp::TFrmOutrasSaidas f(nullptr, tdb.Db(), ctx);
    f.Show();
    // One step of leaving a field: the text typed, the one message expected, where the focus must
    // end and the name shown beside the code.
    struct Caso {
        common::TEdit *campo, *nome;
        const char* texto;
        const char* mensagem;  // "" none
        bool volta;            // the focus comes back to the field
        const char* nomeVisto;
    } cabecalho[] = {
        {f.EdtCodParte, f.EdtNomeParte, "9", "Cliente não Cadastrado", true, ""},
        {f.EdtCodParte, f.EdtNomeParte, "1", "", false, "CLIENTE SP"},
        {f.EdtCodTipo, f.EdtNomeTipo, "", "Erro ao Buscar o Tipo de Outras Saídas", true, ""},
        {f.EdtCodTipo, f.EdtNomeTipo, "1", "Tipo de Outras Saídas não Cadastrado", true, ""},  // an entry type
        {f.EdtCodTipo, f.EdtNomeTipo, "2", "", false, "BRINDE"},
    };
    // Types the text, moves the focus to destino and compares what came of it. Messages are
    // counted from before the move, so one shown twice or an unexpected one fails just as a
    // missing one does.
    auto confere = [&](const Caso& c, ui::Control& destino) {
        SCOPED_TRACE(c.campo->Name() + " '" + c.texto + "'");
        Focus(*c.campo);
        c.campo->SetText(c.texto);
        const auto antes = Messages().Shown().size();
        Focus(destino);
        // Pending events are run before looking at the focus, so that a field which takes it back
        // has had the chance to do so.
        ProcessEvents();
        std::vector<std::string> textos;
        for (auto i = antes; i < Messages().Shown().size(); ++i) textos.push_back(Messages().Shown()[i].text);
        EXPECT_EQ(textos, *c.mensagem ? std::vector<std::string>{c.mensagem} : std::vector<std::string>{});
        EXPECT_EQ(f.ActiveControl(), c.volta ? static_cast<ui::Control*>(c.campo) : &destino);
        EXPECT_EQ(c.nome->Text(), c.nomeVisto);
    };
    // The order of the rows matters: each field's last case is valid, leaving customer 1 and type
    // 2 in place so that the header can be saved next.
    for (const auto& c : cabecalho) confere(c, *f.EdtData);
    ASSERT_TRUE(f.BtnGravarClick()) << Messages().Last().text;
    Caso itens[] = {
        {f.EdtCodPro, f.EdtNomePro, "", "", true, ""},
        {f.EdtCodPro, f.EdtNomePro, "99", "Produto não Cadastrado", true, ""},
        {f.EdtCodPro, f.EdtNomePro, "10", "", false, "CERVEJA LATA"},
        {f.EdtCodGRP, f.EdtNomeGRP, "1", "", false, "TRIBUTADO 18"},
        {f.EdtCodGRP, f.EdtNomeGRP, "", "Erro ao buscar o grupo de icms", false, ""},
        {f.EdtCodGRP, f.EdtNomeGRP, "7", "Grupo de ICMS não Cadastrado", false, ""},
        {f.EdtCodGRP, f.EdtNomeGRP, "1", "", false, "TRIBUTADO 18"},
    };
    for (const auto& c : itens) {
        confere(c, *f.EdtQuant);
        // A group that is empty or unknown must clear the rate along with the name, or the line
        // would keep the 18 of the group typed before.
        if (c.campo == f.EdtCodGRP && !*c.nomeVisto) {
            EXPECT_DOUBLE_EQ(f.EdtAliqICMS->Value(), 0.0);
        }
    }
    // The last row typed group 1 again after the two failures, so the rate is back at 18. No line
    // was saved, so the stock shown is still 5.
    EXPECT_DOUBLE_EQ(f.EdtAliqICMS->Value(), 18.0);
    EXPECT_DOUBLE_EQ(f.EdtEstoque->Value(), 5.0);
    f.BtnCancelarClick();
}

}  // namespace
