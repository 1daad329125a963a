// The purchase entry form on an offscreen window over a database made from
// db/: a header saved, two items typed through the panel (package
// conversion, "BCR(%)" over "ICMS(%)", an "SN" group), the number typed
// again warning with the entries found in any company, finalisation into
// the book, and the picture of the form with its two items.
#include <backoffice/purchases/entrada_form.h>

#include <backoffice/products/formularios.h>
#include <common/register_forms.h>
#include <platform/sys/paths.h>
#include <platform/ui/testing/uitest.h>

#include "compras_fixture.h"

#include <cstdlib>
#include <string>
#include <vector>

namespace {

namespace ui = platform::ui;
using namespace backoffice::purchases;

class EntradaForm : public ui::testing::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        common::DefineVerificaAcesso([](std::string_view, std::string_view) { return true; });
        b.Cadastros();
        b.Sql("UPDATE PARAMETROS SET GERAR_SINTEGRA = 'S' WHERE COD_EMP = 1");
    }
    void TearDown() override {
        common::DefineVerificaAcesso({});
        UiTest::TearDown();
    }
    std::string Png(const std::string& nome) {
        const char* dir = std::getenv("MV_UI_PNG_DIR");
        return std::string(dir ? dir : pasta.Path().c_str()) + "/" + nome;
    }
    void Cabecalho(TFrmEntradas& f, const char* numero) {
        f.EdtCodTipo->SetText("1");
        f.EdtNomeTipo->SetText("COMPRA");
        f.EdtCodFor->SetText("901");
        f.EdtModelo->SetText("55");
        f.EdtNumNF->SetText(numero);
        f.EdtSerie->SetText("1");
        f.EdtTotalProdutos->SetValue(460);
        f.EdtTotalNF->SetValue(460);
        ASSERT_TRUE(f.BtnGravarClick());
    }
    void Item(TFrmEntradas& f, const char* pro, double pacotes, double pacote, const char* grupo, double bcr) {
        Focus(*f.EdtCodPro);
        f.EdtCodPro->SetText(pro);
        Focus(*f.EdtUnidade);  // leaving the product fills name, units per package and CFOP
        f.EdtUnidade->SetValue(pacotes);
        f.EdtValorUnidade->SetValue(pacote);
        f.ConversaoExit();
        f.EdtCodGRP->SetText(grupo);
        f.EdtCodGRPExit();
        f.EdtCST->SetText("000");
        f.EdtBCR->SetValue(bcr);
        f.BtnGravaClick();
    }

    platform::sys::TempFolder pasta{"mvent"};
    db::testing::TempDatabase tdb;
    backoffice::purchases::testing::ComprasBanco b{tdb};
};

TEST_F(EntradaForm, DoisItensEFinalizacao) {
    int registroMostrado = 0;
    TFrmEntradas f(nullptr, tdb.Db(), {1, {}, [&](int c) { registroMostrado = c; }, {}, {}, {}});
    f.Show();
    EXPECT_EQ(f.ComboTipo->Text(), "A PRAZO");
    Cabecalho(f, "123");
    EXPECT_TRUE(f.EntradaAberta());
    EXPECT_TRUE(f.DentroEstado);
    Item(f, "9001", 3, 120, "91", 12);   // 3 boxes of 12 cans
    EXPECT_EQ(b.Um("SELECT QTD_PRO || '/' || VALOR_UNIT_PRO || '/' || COD_CFOP FROM ITENS_ENTRADA WHERE ORDEM = 1"),
              "36.000/10.0000/1102");
    EXPECT_EQ(b.Um("SELECT BASE_CALCULO || '/' || VALOR_ICMS FROM ITENS_ENTRADA WHERE ORDEM = 1"),
              "240.0000/43.2000");  // two thirds of 360, 12 % of it
    Item(f, "9002", 10, 10, "94", 0);
    EXPECT_EQ(b.Um("SELECT BASE_CALCULO || '/' || VALOR_ICMS FROM ITENS_ENTRADA WHERE ORDEM = 2"), "0.0000/0.0000");
    f.BtnItensClick();
    EXPECT_EQ(f.Itens().RecordCount(), 2);
    f.SetClientSize(1100, 640);
    SavePng(f, Png("TFrmEntradas.png"));

    // Closing is refused while the entry is open; finalising books it and hands it to payables.
    Messages().Clear();
    f.Close();
    EXPECT_EQ(Messages().Last().text, "Nota Fiscal de Entrada Aberta");
    const auto antes = ChamadasContasPagar().size();
    f.BtnFinalizarClick();
    EXPECT_FALSE(f.EntradaAberta());
    EXPECT_GT(registroMostrado, 0);
    EXPECT_EQ(b.Conta("SELECT COUNT(*) FROM ITENS_REGISTRO_LIVRO_ENTRADAS"), 2);
    ASSERT_EQ(ChamadasContasPagar().size(), antes + 1);
    EXPECT_EQ(ChamadasContasPagar().back().valor, platform::sys::Currency(460));

    // Finalising again asks before rebuilding; "No" keeps the record.
    Messages().Answer(ui::IDNO);
    f.BtnFinalizarClick();
    EXPECT_EQ(Messages().Last().text, "Refazer o Registro de Entrada?");
    EXPECT_EQ(b.Conta("SELECT COUNT(*) FROM REGISTRO_LIVRO_ENTRADAS"), 1);
}

// A saved entry shown again (an imported purchase opened from the lookup) can
// be finalised at once: its book record and the payables' proposal.
TEST_F(EntradaForm, EntradaGravadaMostradaDeNovoFinalizaSemAlterar) {
    {
        TFrmEntradas f(nullptr, tdb.Db(), {1, {}, {}, {}, {}, {}});
        f.Show();
        Cabecalho(f, "321");
        Item(f, "9001", 3, 120, "91", 12);
    }
    const int codEnt = b.Conta("SELECT MAX(COD_ENT) FROM ENTRADAS");
    int registroMostrado = 0;
    TFrmEntradas f(nullptr, tdb.Db(), {1, {}, [&](int c) { registroMostrado = c; }, {}, {}, {}});
    f.Preenche(codEnt);
    f.SetTag(1);
    f.Show();
    EXPECT_EQ(f.EdtNumNF->Text(), "321");
    ASSERT_TRUE(f.BtnFinalizar->Enabled());
    const auto antes = ChamadasContasPagar().size();
    f.BtnFinalizar->Click();
    EXPECT_GT(registroMostrado, 0);
    EXPECT_EQ(ChamadasContasPagar().size(), antes + 1);
    // A new entry has nothing to finalise until its header is saved.
    f.BtnNovoClick();
    EXPECT_FALSE(f.BtnFinalizar->Enabled());
}

// F3 on an item of the grid hands that item to price formation: its product,
// name, unit cost, ICMS value and quantity (before, it opened nothing).
TEST_F(EntradaForm, F3NaGradeLevaOItemAFormacaoDePreco) {
    using platform::sys::Currency;
    struct Chamada {
        int pro;
        std::string nome;
        Currency custo, icms, quant;
    };
    std::vector<Chamada> chamadas;
    ContextoEntrada ctx;
    ctx.codEmp = 1;
    ctx.formacaoPreco = [&](int pro, const std::string& nome, Currency custo, Currency icms, Currency quant) {
        chamadas.push_back({pro, nome, custo, icms, quant});
    };
    TFrmEntradas f(nullptr, tdb.Db(), ctx);
    f.Show();
    Cabecalho(f, "124");
    Item(f, "9001", 3, 120, "91", 12);  // 3 boxes of 12 cans, ICMS 43,20
    f.BtnItensClick();
    ASSERT_EQ(f.Itens().RecordCount(), 1);
    Focus(*f.DBGrid1);
    PressKey(ui::VK_F3);
    ASSERT_EQ(chamadas.size(), 1u);
    EXPECT_EQ(chamadas[0].pro, 9001);
    EXPECT_EQ(chamadas[0].nome, b.Um("SELECT NOME_PRO FROM PRODUTO WHERE COD_PRO = 9001"));
    EXPECT_EQ(chamadas[0].custo.ToString('.'), b.Um("SELECT CAST(CUSTO AS NUMERIC(18,4)) FROM ITENS_ENTRADA WHERE ORDEM = 1"));
    EXPECT_EQ(chamadas[0].icms, Currency::FromRaw(432000));  // 43,2000
    EXPECT_EQ(chamadas[0].quant, Currency(36));
}

TEST_F(EntradaForm, NumeroDigitadoDeNovoAvisa) {
    b.Sql("INSERT INTO ENTRADAS (COD_ENT, COD_EMP, COD_FOR, NUMNF_ENT, TOTAL_ENT) VALUES (70, 2, 902, '000123', 99.5)");
    TFrmEntradas f(nullptr, tdb.Db(), {1, {}, {}, {}, {}, {}});
    f.Show();
    f.EdtCodTipo->SetText("1");
    Focus(*f.EdtNumNF);
    f.EdtNumNF->SetText("123");
    Messages().Clear();
    Messages().Answer(ui::IDNO);
    Focus(*f.EdtSerie);
    ASSERT_FALSE(Messages().Shown().empty());
    EXPECT_EQ(Messages().Last().text,
              "Documento existente na(s) entrada(s):\n[2] 70      000123  ATACADO DO SUL SA                    R$      99,50\n");
    EXPECT_TRUE(f.EdtNumNF->Focused());
}

TEST_F(EntradaForm, F2NoCfopAbreAConsultaComTag7) {
    TFrmEntradas f(nullptr, tdb.Db(), {1, {}, {}, {}, {}, {}});
    f.Show();
    OnNextModal([](ui::Form& consulta) {
        EXPECT_EQ(consulta.Tag(), 7);
        auto& c = dynamic_cast<common::TFrmConsTabela&>(consulta);
        c.ComboCons->SetItemIndex(2);
        c.ComboConsChange();
        c.EdtCons->SetText("1403");
        c.BtnOK->Click();
        c.BtnLocalizar->Click();
    });
    f.ConsultaCampo(f.EdtCFOP);
    EXPECT_EQ(f.EdtCFOP->Text(), "1403");
    EXPECT_EQ(f.EdtNomeCFOP->Text(), "CFOP 1403");
}

}  // namespace

namespace {

// Cancelar leaves a header whose code fields hold codes not registered: no
// field's check traps the user on the way out, by the button or by F7.
TEST_F(EntradaForm, CancelarLeavesWithoutCheckingTheFieldLeft) {
    TFrmEntradas f(nullptr, tdb.Db(), {1, {}, {}, {}, {}, {}});
    f.Show();
    // The type still empty (the field just entered) as well as one not registered.
    for (const char* tipo : {"99", ""})
    for (bool tecla : {false, true}) {
        SCOPED_TRACE(std::string(tecla ? "F7" : "Cancelar") + " type '" + tipo + "'");
        f.BtnNovoClick();
        ASSERT_TRUE(f.PanelCab->Enabled());
        Focus(*f.EdtCodTipo);
        f.EdtCodTipo->SetText(tipo);
        f.EdtCodFor->SetText("98");
        const auto mostradas = Messages().Shown().size();
        if (tecla) PressKey(ui::VK_F7);
        else f.BtnCancelar->Click();
        ProcessEvents();
        EXPECT_EQ(Messages().Shown().size(), mostradas) << Messages().Last().text;
        EXPECT_FALSE(f.PanelCab->Enabled());
        EXPECT_TRUE(f.BtnNovo->Enabled());
    }
    // The checks themselves still stand while the header is edited: leaving a
    // wrong type for an empty or wrong supplier tells the type's message once
    // and gives the type the focus back (the two no longer pull it to and fro).
    for (const char* fornecedor : {"", "98"}) {
        SCOPED_TRACE(fornecedor);
        f.BtnNovoClick();
        Focus(*f.EdtCodTipo);
        f.EdtCodTipo->SetText("99");
        f.EdtCodFor->SetText(fornecedor);
        const auto antes = Messages().Shown().size();
        Focus(*f.EdtCodFor);
        ProcessEvents();
        std::vector<std::string> textos;
        for (auto i = antes; i < Messages().Shown().size(); ++i) textos.push_back(Messages().Shown()[i].text);
        EXPECT_EQ(textos, (std::vector<std::string>{"Tipo não Cadastrado"}));
        EXPECT_EQ(f.ActiveControl(), f.EdtCodTipo);
        f.BtnCancelar->Click();
    }
}

}  // namespace

namespace {

// F2 in a code field opens that field's lookup with its Tag (the form's own
// F2, "Consultar", used to swallow the key before the field saw it); away
// from the code fields F2 stays the form's.
TEST_F(EntradaForm, F2NosCamposAbreACadaConsultaComSuaTag) {
    std::vector<std::pair<std::string, int>> abertos;
    ContextoEntrada ctx;
    ctx.codEmp = 1;
    ctx.abreForm = [&](const std::string& classe, int tag) { abertos.emplace_back(classe, tag); };
    TFrmEntradas f(nullptr, tdb.Db(), ctx);
    f.Show();
    struct Caso {
        common::TEdit* campo;
        int tag;
        bool itens;          // in the item panel, open once the header is saved
        const char* valido;  // left behind valid, so its check keeps no focus
    } casos[] = {{f.EdtCodTipo, 8, false, "1"}, {f.EdtCodFor, 6, false, "901"}, {f.EdtModelo, 2, false, "55"},
                 {f.EdtCFOP, 7, true, "1102"},  {f.EdtCodGRP, 4, true, "91"}};
    for (const auto& c : casos) {
        if (c.itens && !f.EntradaAberta()) Cabecalho(f, "125");
        SCOPED_TRACE(c.campo->Name());
        int tag = -1;
        OnNextModal([&](ui::Form& consulta) {
            tag = consulta.Tag();
            consulta.Close();
        });
        Focus(*c.campo);
        PressKey(ui::VK_F2);
        EXPECT_EQ(tag, c.tag);
        c.campo->SetText(c.valido);
    }
    Focus(*f.EdtCodPro);
    PressKey(ui::VK_F2);
    EXPECT_EQ(abertos, (std::vector<std::pair<std::string, int>>{{"TFrmConsProd", 2}}));
    PressKey(ui::VK_F3);
    EXPECT_EQ(abertos.back(), (std::pair<std::string, int>{"TFrmCadProduto", 0}));
    f.BtnItensClick();
    const auto n = abertos.size();
    Focus(*f.DBGrid1);
    PressKey(ui::VK_F2);
    EXPECT_EQ(abertos.size(), n);
}

}  // namespace

namespace {

// Leaving each code field of the entry: the name it shows, or its own
// message with the focus back (the supplier also by its CNPJ; a product not
// active; a CFOP of the other side keeps its name).
TEST_F(EntradaForm, CadaCampoDeCodigoAoSair) {
    b.Sql("INSERT INTO PRODUTO (COD_PRO, NOME_PRO, CODIGO_BARRA_PRO, ATIVO_PRO, ICMS_CF_EST) "
          "VALUES (9003, 'PRODUTO PARADO', '7891000300107', 'N', 91)");
    TFrmEntradas f(nullptr, tdb.Db(), {1, {}, {}, {}, {}, {}});
    f.Show();
    struct Caso {
        common::TEdit *campo, *nome;
        const char* texto;
        const char* mensagem;  // "" none
        const char* codigo;    // the code left in the field
        const char* nomeVisto;
    } cabecalho[] = {
        {f.EdtCodTipo, f.EdtNomeTipo, "99", "Tipo não Cadastrado", "99", ""},
        {f.EdtCodTipo, f.EdtNomeTipo, "1", "", "1", "COMPRA"},
        {f.EdtCodFor, f.EdtNomeFor, "98", "Fornecedor não Cadastrado", "", ""},
        {f.EdtCodFor, f.EdtNomeFor, "", "Erro ao buscar o Fornecedor", "", ""},
        {f.EdtCodFor, f.EdtNomeFor, "33000167000101", "", "902", "9012345678 - ATACADO DO SUL SA"},
        {f.EdtModelo, f.EdtNomeModelo, "99", "Modelo de Nota Fiscal não Cadastrado", "99", ""},
        {f.EdtModelo, f.EdtNomeModelo, "55", "", "55", "NOTA FISCAL ELETRONICA"},
    };
    auto confere = [&](const Caso& c, ui::Control& destino) {
        SCOPED_TRACE(c.campo->Name() + " '" + c.texto + "'");
        Focus(*c.campo);
        c.campo->SetText(c.texto);
        const auto antes = Messages().Shown().size();
        Focus(destino);
        ProcessEvents();
        std::vector<std::string> textos;
        for (auto i = antes; i < Messages().Shown().size(); ++i) textos.push_back(Messages().Shown()[i].text);
        EXPECT_EQ(textos, *c.mensagem ? std::vector<std::string>{c.mensagem} : std::vector<std::string>{});
        EXPECT_EQ(f.ActiveControl(), *c.mensagem ? static_cast<ui::Control*>(c.campo) : &destino);
        EXPECT_EQ(c.campo->Text(), c.codigo);
        EXPECT_EQ(c.nome->Text(), c.nomeVisto);
    };
    for (const auto& c : cabecalho) confere(c, *f.EdtSerie);
    Cabecalho(f, "126");
    Caso itens[] = {
        {f.EdtCodPro, f.EdtNomePro, "9003", "Produto não Ativo", "9003", ""},
        {f.EdtCodPro, f.EdtNomePro, "9999", "Produto não Cadastrado", "9999", ""},
        {f.EdtCodPro, f.EdtNomePro, "7891000100103", "", "9001", "REFRIGERANTE LATA 350ML"},
        {f.EdtCFOP, f.EdtNomeCFOP, "2102", "CFOP inválido para Entrada no Estado", "2102", "CFOP 2102"},
        {f.EdtCFOP, f.EdtNomeCFOP, "1999", "CFOP não Cadastrado", "1999", ""},
        {f.EdtCFOP, f.EdtNomeCFOP, "1102", "", "1102", "CFOP 1102"},
        {f.EdtCodGRP, f.EdtNomeGRP, "1", "Grupo de ICMS não cadastrado", "1", ""},
        {f.EdtCodGRP, f.EdtNomeGRP, "91", "", "91", "TRIBUTADO 18"},
    };
    b.Sql("INSERT INTO UNIDADE_MEDIDA (CODIGO, DESCRICAO) VALUES (7, 'CX')");
    b.Sql("UPDATE PRODUTO SET CODIGO_UNIDADE_ENTRADA = 7, MARGEM_LUCRO_PRO = 35, VALOR_PRO = 4.5 WHERE COD_PRO = 9001");
    for (const auto& c : itens) confere(c, *f.EdtUnidade);
    // The product found names its entry unit in the conversion row and shows its sale group, margin and price.
    EXPECT_EQ(f.LblUnidade->Caption(), "Quant.CX");
    EXPECT_EQ(f.LblQuantidade->Caption(), "CX C/");
    EXPECT_EQ(f.LblQuantidade2->Caption(), "CX C/");
    EXPECT_EQ(f.LblValorUnidade->Caption(), "Vl.CX");
    EXPECT_EQ(f.LblGrupoVenda->Caption(), "TRIBUTADO 18");
    EXPECT_DOUBLE_EQ(f.EdtMargem->Value(), 35.0);
    EXPECT_DOUBLE_EQ(f.EdtPVenda->Value(), 4.5);
    EXPECT_DOUBLE_EQ(f.EdtICMS->Value(), 18.0);
    EXPECT_DOUBLE_EQ(f.EdtQuantidade->Value(), 12.0);  // the bar code's product: 12 a package
    f.EdtCodPro->SetText("7891000100103");
    f.EdtCFOP->SetText("");
    f.EdtCodProExit();
    EXPECT_EQ(f.EdtCFOP->Text(), "1102");  // the type's CFOP for the product's group in the state
}

}  // namespace
