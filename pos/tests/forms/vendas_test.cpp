// The sale screen offscreen on a demo database: three items typed at the
// code field, the refusals of the keys, the scale and quick-key forms.
#include "pos/forms/checkout_forms.h"
#include "pos/forms/dav_orcamento.h"
#include "pos/forms/menu_fiscal.h"
#include "pos/forms/vendas_caixa.h"
#include "pos/gerenciador/forms/gerenciador_forms.h"
#include "pos/sale/demo_venda.h"

#include <common/dialog.h>

#include <db/testing/temp_database.h>
#include <platform/db/query.h>
#include <platform/db/transaction.h>
#include <platform/sys/ini.h>
#include <platform/sys/paths.h>
#include <platform/ui/testing/mouse.h>
#include <platform/ui/testing/uitest.h>
#include <platform/util/text.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>

namespace pos {
namespace {

namespace ui = platform::ui;
namespace sys = platform::sys;

class TelaDeVendas : public ui::testing::UiTest {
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
        // The demo company's settings as they are (F2 lookup on, 10 % maximum discount).
        GravaDadosDemoVenda(tdb.Db());
        Venda() = EstadoVenda{};
    }
    void TearDown() override {
        Venda() = EstadoVenda{};
        UiTest::TearDown();
    }
    std::string Png(const std::string& nome) {
        const char* dir = std::getenv("MV_POS_PNG_DIR");
        return (dir && *dir ? sys::IncludeTrailingPathDelimiter(dir) : pasta.Path()) + nome;
    }
    // The screen shown on a register taken as open, its messages kept.
    void Mostra(TFrmVendasCaixa& f) {
        f.Venda_.AbrirCaixaSeFechado = [] { return true; };
        f.Aviso = [this](const std::string& t) { avisos.push_back(t); };
        f.Show();
        ProcessEvents();
    }
    // The demo register as the start-up reads it: a scale index, no scale behind it.
    void BalancaDoCaixa() {
        ASSERT_TRUE(dm.BuscaDadosECF());
        dm.BuscaIndiceBalanca();
        ASSERT_LT(dm.sessao.IndiceBalanca, 7);
    }
    void Digita(TFrmVendasCaixa& f, const std::string& codigo) {
        Focus(*f.EdtCodBarra);
        Type(codigo);
        PressKey(ui::VK_RETURN);
    }

    db::testing::TempDatabase tdb;
    sys::TempFolder pasta{"pos-tela-vendas"};
    TDM dm;
    devices::ecf::TOrviECF componente;
    TFiscalECF ecf{dm, componente};
    fiscal::nfe::TOrviNFe nfce;
    TProcedimentosFiscais fiscal{dm, ecf, nfce};
    std::vector<std::string> avisos;
};

// "Informar Valores" shows only the panels of its kind, focuses the first one
// shown and hands back the value passed in for a panel not shown.
TEST_F(TelaDeVendas, QuantidadePrecoPorTipo) {
    using T = TVendasCaixa::TipoPQ;
    struct Caso {
        T tipo;
        bool quant, valor;
        const char* rotulo;
    } casos[] = {{T::tPQ, true, true, "Valor Unitário :"},
                 {T::tP, false, true, "Valor Unitário :"},
                 {T::tQ, true, false, "Valor Unitário :"},
                 {T::tR, false, true, "Arredondar para"}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(static_cast<int>(c.tipo));
        TfrmQuantidadePreco f(nullptr, c.tipo, Currency::FromString("2"), Currency::FromString("4,5"));
        OnNextModal([&](ui::Form&) {
            EXPECT_EQ(f.pnlQuantidade->Visible(), c.quant);
            EXPECT_EQ(f.pnlValor->Visible(), c.valor);
            EXPECT_EQ(f.LblValor->Caption(), c.rotulo);
            common::TEdit* foco = c.quant ? f.EdtQuant : f.EdtValorUnitario;
            EXPECT_TRUE(foco->Focused());
            // Enter goes on to the next field, then presses OK.
            foco->SetText("3");
            PressKey(ui::VK_RETURN);
            if (c.quant && c.valor) {
                EXPECT_TRUE(f.EdtValorUnitario->Focused());
                PressKey(ui::VK_RETURN);
            }
            EXPECT_TRUE(f.BtnOk->Focused());
            PressKey(ui::VK_RETURN);
        });
        ASSERT_EQ(f.ShowModal(), ui::mrOk);
        EXPECT_EQ(f.Quantidade, Currency::FromString(c.quant ? "3" : "2"));
        EXPECT_EQ(f.Valor, Currency::FromString(c.quant ? "4,5" : "3"));
    }
    // Esc: nothing taken.
    TfrmQuantidadePreco f(nullptr, T::tPQ, Currency::FromString("2"), Currency::FromString("4,5"));
    OnNextModal([](ui::Form&) { PressKey(ui::VK_ESCAPE); });
    EXPECT_EQ(f.ShowModal(), ui::mrCancel);
}

TEST_F(TelaDeVendas, TresItensNaTela) {
    TFrmVendasCaixa f(nullptr, dm, ecf, fiscal);
    f.Venda_.AbrirCaixaSeFechado = [] { return true; };
    f.Aviso = [this](const std::string& t) { avisos.push_back(t); };
    f.Show();
    ProcessEvents();
    EXPECT_EQ(f.PanelNomeProduto->Caption(), "CAIXA LIVRE");
    EXPECT_EQ(f.lblNFCe->Caption(), "NFC-e");
    Digita(f, "7896006711117");
    OnNextModal([](ui::Form& form) {  // the quantity form: 3 cans
        auto& qp = dynamic_cast<TfrmQuantidadePreco&>(form);
        EXPECT_FALSE(qp.pnlValor->Visible());
        qp.EdtQuant->SetText("3");
        qp.Confirma();
    });
    Digita(f, "Q7894900011517");
    ProcessEvents();
    Digita(f, "7896065880014");
    ProcessEvents();
    EXPECT_EQ(Venda().TotalVenda, Currency::FromString("41,87")) << f.MemoItens->Text();
    EXPECT_EQ(f.EdtTotalVenda->Text(), "41,87");
    EXPECT_NE(f.MemoItens->Text().find("ARROZ BRANCO 5KG"), std::string::npos);
    EXPECT_NE(f.MemoItens->Text().find("Desconto Item"), std::string::npos);
    EXPECT_EQ(f.Info1->Caption(), "Venda : " + std::to_string(Venda().CodVenda));
    const std::string png = Png("pos-vendas.png");
    SavePng(f, png);
    EXPECT_GT(std::filesystem::file_size(png), 5000u);

    // F1 with a sale open, and a close request, are refused.
    PressKey(ui::VK_F1);
    EXPECT_EQ(avisos.back(), "Venda aberta");
    f.Close();
    EXPECT_TRUE(f.Visible());
    EXPECT_EQ(avisos.back(), "Venda Aberta");

    // F9 opens the item cancellation; the supervisor is refused, nothing changes.
    OnNextModal([](ui::Form& form) {
        auto& c = dynamic_cast<TFrmCancelaItem&>(form);
        c.Supervisor = [] { return TAuthUser{}; };
        c.EdtItem->SetText("2");
        c.Confirma();
        EXPECT_TRUE(c.Visible());  // refused: the form stays
        c.Close();
    });
    PressKey(ui::VK_F9);
    EXPECT_EQ(avisos.back(), "Cancelamento não autorizado");
    // The form closed, the screen no longer says it is cancelling an item.
    EXPECT_EQ(f.PanelNomeProduto->Caption(), "");
    f.Hide();
}

// The receipt on the screen is the sale's lines, each with its line break,
// whether an item only adds its lines (they are appended) or the lines start
// over (a resumed or a new sale: the whole is set again).
TEST_F(TelaDeVendas, CupomDaTelaSaoAsLinhasDaVenda) {
    TFrmVendasCaixa f(nullptr, dm, ecf, fiscal);
    f.Venda_.AbrirCaixaSeFechado = [] { return true; };
    f.Show();
    ProcessEvents();
    auto linhas = [&] {
        std::string t;
        for (const std::string& l : f.Venda_.MemoItens) t += l + "\n";
        return t;
    };
    EXPECT_EQ(f.MemoItens->Text(), linhas());
    for (const char* codigo : {"7896006711117", "7894900011517", "7896065880014", "7896006711117"}) {
        Digita(f, codigo);
        ProcessEvents();
        EXPECT_EQ(f.MemoItens->Text(), linhas()) << codigo;
    }
    ASSERT_TRUE(f.Venda_.CancelaItem("2", [] { return TAuthUser{true, "ADM", 1}; }));
    f.Atualiza();
    EXPECT_EQ(f.MemoItens->Text(), linhas());
    EXPECT_EQ(f.Venda_.iOrdemItens, 4);
    f.Venda_.CancelaTudo(false);
    f.Atualiza();
    EXPECT_EQ(f.MemoItens->Text(), linhas());
    Digita(f, "7896065880014");
    ProcessEvents();
    EXPECT_EQ(f.MemoItens->Text(), linhas());
    // The screen shows what a whole repaint shows, while the receipt fills
    // the memo and once it runs past its bottom (the window repaints only
    // what an item changes).
    for (int i = 0; i < 36; ++i) {
        Digita(f, i % 2 ? "7896006711117" : "7894900011517");
        const std::string mostrado = ScreenPixels(f);
        ASSERT_FALSE(mostrado.empty());
        ASSERT_TRUE(mostrado == ScreenPixels(f, true)) << "stale pixels after item " << i + 2;
        EXPECT_EQ(f.MemoItens->Text(), linhas());
    }
    EXPECT_GT(f.Venda_.MemoItens.size(), 60u);
    // Written by someone else, the memo is set whole again.
    f.MemoItens->Lines().Add("OUTRO");
    Digita(f, "7896006711117");
    EXPECT_EQ(f.MemoItens->Text(), linhas());
    f.Venda_.CancelaTudo(false);
    f.Close();
}

TEST_F(TelaDeVendas, CodigoSemProdutoAvisaENaoAbreVenda) {
    TFrmVendasCaixa f(nullptr, dm, ecf, fiscal);
    f.Venda_.AbrirCaixaSeFechado = [] { return true; };
    f.Aviso = [this](const std::string& t) { avisos.push_back(t); };
    f.Show();
    ProcessEvents();
    std::string aviso, codigo;
    OnNextModal([&](ui::Form& form) {
        auto& n = dynamic_cast<TFrmProdutoNaoCadastrado&>(form);
        aviso = n.LblAviso->Caption();
        codigo = n.LblCodigo->Caption();
        n.Pisca->Fire();
        EXPECT_EQ(n.LblAviso->Caption(), "");  // blinking
        n.Pisca->Fire();
        SavePng(n, Png("pos-produto-nao-cadastrado.png"));
        ui::Word esc = ui::VK_ESCAPE;
        n.OnKeyDown(n, esc, {});
    });
    Digita(f, "2701");
    ProcessEvents();
    EXPECT_EQ(aviso, "PRODUTO NÃO CADASTRADO");
    EXPECT_EQ(codigo, "Código: 2701");
    EXPECT_EQ(Venda().CodVenda, 0);
    EXPECT_EQ(f.PanelNomeProduto->Caption(), "CAIXA LIVRE");
    EXPECT_EQ(f.EdtCodBarra->Text(), "");
    EXPECT_TRUE(avisos.empty());
    // The screen names one thing per key: F3 is the quick sale, the button the DAV menu.
    EXPECT_EQ(f.imgF3->Caption(), "DAV");
    f.Close();
}

TEST_F(TelaDeVendas, DescontoDoItemPelasTeclas) {
    TFrmVendasCaixa f(nullptr, dm, ecf, fiscal);
    f.Venda_.AbrirCaixaSeFechado = [] { return true; };
    f.Aviso = [this](const std::string& t) { avisos.push_back(t); };
    f.Show();
    ProcessEvents();
    auto desconto = [&](ui::Word tecla, const std::string& valor, const std::string& codigo) {
        avisos.clear();
        PressKey(tecla);
        EXPECT_FALSE(f.EdtDescontoItem->ReadOnly());
        Type(valor);
        PressKey(ui::VK_RETURN);
        Digita(f, codigo);
        ProcessEvents();
    };
    // F8 5,00 off a 2,00 water: refused by the sale, the code kept, the discount gone.
    desconto(ui::VK_F8, "5", "7896065880014");
    EXPECT_EQ(avisos, std::vector<std::string>{"DESCONTO maior do que 99,99%"});
    EXPECT_EQ(f.EdtDescontoItem->Text(), "");
    EXPECT_EQ(f.EdtCodBarra->Text(), "7896065880014");
    PressKey(ui::VK_RETURN);
    ProcessEvents();
    EXPECT_EQ(Venda().TotalVenda, Currency::FromString("2"));
    // F7 above the demo company's 10 %, then within it.
    desconto(ui::VK_F7, "11", "7896006711117");
    EXPECT_EQ(avisos, std::vector<std::string>{"Desconto Máximo: 10,00%"});
    EXPECT_EQ(Venda().TotalVenda, Currency::FromString("2"));
    f.EdtCodBarra->Clear();
    desconto(ui::VK_F7, "10", "7896006711117");
    EXPECT_TRUE(avisos.empty());
    EXPECT_EQ(Venda().TotalVenda, Currency::FromString("27,11"));
    f.Venda_.CancelaTudo(false);
    f.Close();
}

// The quantity and discount fields keep what was typed when left without
// Enter (a negative discount keeps the focus), F7/F8 name the discount's kind,
// and the sold product's picture shows when its file exists.
TEST_F(TelaDeVendas, CamposDoItemAoSairESimboloEFotoDoProduto) {
    TFrmVendasCaixa f(nullptr, dm, ecf, fiscal);
    Mostra(f);
    EXPECT_FALSE(f.EdtQuant->TabStop());
    PressKey(ui::VK_F8);
    EXPECT_EQ(f.DescSimb->Caption(), "R$");
    PressKey(ui::VK_F7);
    EXPECT_EQ(f.DescSimb->Caption(), "%");
    EXPECT_TRUE(f.EdtDescontoItem->TabStop());
    Type("-2");
    Focus(*f.EdtCodBarra);
    ProcessEvents();
    EXPECT_EQ(avisos, std::vector<std::string>{"Desconto não pode ser negativo"});
    EXPECT_EQ(f.EdtDescontoItem->Text(), "0");
    EXPECT_TRUE(f.EdtDescontoItem->Focused());
    PressKey(ui::VK_RETURN);
    EXPECT_FALSE(f.EdtDescontoItem->TabStop());

    // Three typed in the quantity, the code field clicked, the item sold: three.
    const std::string foto = pasta.File("agua.png");
    SavePng(f, foto);
    {
        platform::db::Query q(tdb.Db());
        q.SetSQL("UPDATE PRODUTO SET CAMINHO_FOTO_PRO = :F WHERE CODIGO_BARRA_PRO = '7896065880014'");
        q.ParamByName("F").SetAsString(foto);
        q.ExecSQL();
        tdb.Db().DefaultTransaction().Commit();
    }
    PressKey(ui::VK_F6);
    f.EdtQuant->Clear();
    Type("3");
    Digita(f, "7896065880014");
    ProcessEvents();
    EXPECT_EQ(Venda().TotalVenda, Currency::FromString("6")) << f.MemoItens->Text();
    EXPECT_TRUE(f.EdtQuant->ReadOnly());
    EXPECT_EQ(f.EdtQuant->Text(), "1,000");
    EXPECT_EQ(f.Venda_.FotoProduto, foto);
    EXPECT_FALSE(f.Image->Empty());
    // A picture path naming no file keeps the last picture.
    {
        platform::db::Query q(tdb.Db());
        q.SetSQL("UPDATE PRODUTO SET CAMINHO_FOTO_PRO = 'C:\\fotos\\arroz.jpg' WHERE CODIGO_BARRA_PRO = '7896006711117'");
        q.ExecSQL();
        tdb.Db().DefaultTransaction().Commit();
    }
    Digita(f, "7896006711117");
    ProcessEvents();
    EXPECT_EQ(Venda().TotalVenda, Currency::FromString("33,9")) << f.MemoItens->Text();
    EXPECT_EQ(f.Venda_.FotoProduto, foto);
    f.Venda_.CancelaTudo(false);
    f.Hide();
}

// A weight typed for a weighed product is released in the sale's release
// window by a supervisor's own sign-in, recorded in LOGS; a wrong password is
// told and asked again, Esc sells nothing.
TEST_F(TelaDeVendas, PesoDigitadoLiberadoNaJanelaDeLiberacao) {
    BalancaDoCaixa();
    TFrmVendasCaixa f(nullptr, dm, ecf, fiscal);
    Mostra(f);
    std::vector<std::string> janelas;
    std::function<void(std::vector<std::string>)> responde = [&](std::vector<std::string> senhas) {
        OnNextModal([&, senhas](ui::Form& form) {
            auto& l = dynamic_cast<fechamento::TFrmSenhaLiberaVenda&>(form);
            janelas.push_back(l.Caption() + "|" + l.Status->Caption());
            if (senhas.empty()) {
                l.Close();
                return;
            }
            if (senhas.size() > 1) responde({senhas.begin() + 1, senhas.end()});
            l.EdtUsuario->SetText("ADM");
            l.EdtSenha->SetText(senhas.front());
            l.SetModalResult(ui::mrOk);
        });
    };
    const auto pesa = [&](const std::vector<std::string>& senhas) {
        janelas.clear();
        avisos.clear();
        responde(senhas);
        Focus(*f.EdtCodBarra);
        PressKey(ui::VK_F6);
        f.EdtQuant->SetText("2");
        PressKey(ui::VK_RETURN);
        Digita(f, "000123");
        ProcessEvents();
    };
    pesa({});
    EXPECT_EQ(janelas, std::vector<std::string>{"Liberar Peso Balança|"});
    EXPECT_EQ(Venda().CodVenda, 0);
    pesa({"0000", "1234"});
    EXPECT_EQ(janelas.size(), 2u);
    EXPECT_EQ(avisos, std::vector<std::string>{"Senha Inválida"});
    EXPECT_EQ(Venda().TotalVenda, Currency::FromString("79,8")) << f.MemoItens->Text();  // 2 kg at 39,90
    platform::db::Query q(tdb.Db());
    q.SetSQL("SELECT COUNT(*) FROM LOGS WHERE ACAO = 'LIBERAR PESO'");
    q.Open();
    EXPECT_EQ(q.Fields(0).AsInteger(), 1);
    q.Close();
    f.Venda_.CancelaTudo(false);
    f.Close();
}

TEST_F(TelaDeVendas, BalancaQueNaoRespondeFechaSozinha) {
    BalancaDoCaixa();
    TFrmVendasCaixa f(nullptr, dm, ecf, fiscal);
    Mostra(f);
    // The form must close by itself; a stuck one is closed after 20 s and fails.
    std::string kilos;
    bool fechou = true;
    TfrmBalanca* aberta = nullptr;
    ui::Timer seguranca(nullptr);
    seguranca.SetEnabled(false);
    seguranca.SetInterval(20000);
    seguranca.OnTimer = [&](ui::Component&) {
        fechou = false;
        if (aberta) aberta->Close();
    };
    OnNextModal([&](ui::Form& form) {
        aberta = &dynamic_cast<TfrmBalanca&>(form);
        auto antes = aberta->OnClose;
        aberta->OnClose = [&, antes](ui::Component& c, ui::CloseAction& a) {
            kilos = aberta->Kilos->Caption();
            seguranca.SetEnabled(false);
            if (antes) antes(c, a);
            aberta = nullptr;
        };
        seguranca.SetEnabled(true);
    });
    Digita(f, "000123");
    ProcessEvents();
    EXPECT_TRUE(fechou);
    EXPECT_TRUE(kilos == "ERRO BALANCA" || kilos == "BALANCA NAO RESPONDE") << kilos;
    EXPECT_EQ(f.EdtQuant->Text(), "1,000");
    EXPECT_TRUE(f.EdtCodBarra->Enabled());
    f.Venda_.CancelaTudo(false);
    f.Close();
}

TEST_F(TelaDeVendas, VendaRetomadaComoFoiVendida) {
    std::string memo, total;
    {
        TFrmVendasCaixa f(nullptr, dm, ecf, fiscal);
        f.Venda_.AbrirCaixaSeFechado = [] { return true; };
        f.Show();
        ProcessEvents();
        Digita(f, "7894900011517");  // promotional
        ProcessEvents();
        Digita(f, "7896006711117");
        ProcessEvents();
        memo = f.MemoItens->Text();
        total = f.EdtTotalVenda->Text();
        f.Hide();  // the program is killed with the sale open
    }
    Venda() = EstadoVenda{};
    TFrmVendasCaixa f(nullptr, dm, ecf, fiscal);
    f.Show();
    ProcessEvents();
    EXPECT_EQ(f.MemoItens->Text(), memo);
    EXPECT_EQ(f.EdtTotalVenda->Text(), total);
    EXPECT_EQ(total, "31,89");
    EXPECT_EQ(f.PanelNomeProduto->Caption(), "ARROZ BRANCO 5KG");
    SavePng(f, Png("pos-venda-retomada.png"));
    f.Venda_.CancelaTudo(false);
    f.Close();
}

TEST_F(TelaDeVendas, GrupoDeTeclasEConsulta) {
    TFrmVendasCaixa f(nullptr, dm, ecf, fiscal);
    f.Venda_.AbrirCaixaSeFechado = [] { return true; };
    f.Aviso = [this](const std::string& t) { avisos.push_back(t); };
    f.Show();
    ProcessEvents();
    // "B", then 2, 3, Enter and B again: slot 2 with quantity 3.
    OnNextModal([](ui::Form& form) {
        auto& g = dynamic_cast<TfrmGrupoTeclas&>(form);
        EXPECT_EQ(g.Caption(), "Grupo ( BEBIDAS )");
        for (ui::Word k : {ui::Word('2'), ui::Word('3'), ui::VK_RETURN, ui::Word('B')}) g.Tecla(k);
    });
    Focus(*f.EdtCodBarra);
    PressKey('B');
    ProcessEvents();
    ASSERT_GT(Venda().CodVenda, 0);
    EXPECT_EQ(Venda().TotalVenda, Currency::FromString("6"));
    // Ticked with the mouse, the slot takes its quantity as a digit key would.
    OnNextModal([](ui::Form& form) {
        auto& g = dynamic_cast<TfrmGrupoTeclas&>(form);
        ui::testing::MouseClick(*g.Slots[2], ui::MouseButton::Left);
        EXPECT_TRUE(g.Grupo.Foco);
        for (ui::Word k : {ui::Word('4'), ui::VK_RETURN, ui::Word('B')}) g.Tecla(k);
    });
    f.EdtCodBarra->Clear();
    Focus(*f.EdtCodBarra);
    PressKey('B');
    ProcessEvents();
    EXPECT_EQ(Venda().TotalVenda, Currency::FromString("14"));
    // Ticked and confirmed with Enter alone, the slot sells its quantity of 1.
    OnNextModal([](ui::Form& form) {
        auto& g = dynamic_cast<TfrmGrupoTeclas&>(form);
        for (ui::Word k : {ui::Word('2'), ui::VK_RETURN, ui::Word('B')}) g.Tecla(k);
    });
    f.EdtCodBarra->Clear();
    Focus(*f.EdtCodBarra);
    PressKey('B');
    ProcessEvents();
    EXPECT_EQ(Venda().TotalVenda, Currency::FromString("16"));
    // Keys without quantity: the slots show no quantity to type.
    {
        TfrmGrupoTeclas semQtd(nullptr, dm, 'B', true);
        semQtd.Show();
        ProcessEvents();
        EXPECT_EQ(semQtd.Slots[2]->Caption().find("1,000"), std::string::npos) << semQtd.Slots[2]->Caption();
        semQtd.Hide();
    }

    // F2: the lookup by name hands the barcode to the code field.
    OnNextModal([](ui::Form& form) {
        auto& c = dynamic_cast<TFrmConsProd&>(form);
        c.EdtConsulta->SetText("ARROZ");
        c.Pesquisa();
        EXPECT_EQ(c.Grade->Cells(0, 1), "7896006711117");
        c.Escolhe(true);
    });
    f.EdtCodBarra->Clear();  // the group's letter was typed into it
    Focus(*f.EdtCodBarra);
    PressKey(ui::VK_F2);
    ProcessEvents();
    EXPECT_EQ(Venda().TotalVenda, Currency::FromString("43,90"));
    f.Venda_.CancelaTudo(false);
    f.Close();
}

// The product lookup's refusals by Tag: no stock (on Enter, for the sale and
// Tag 1), no barcode (for the sale); a refused choice keeps the lookup open.
TEST_F(TelaDeVendas, ConsultaDeProdutoRecusaSemEstoqueOuSemCodigoDeBarras) {
    {
        platform::db::Query q(tdb.Db());
        for (const char* sql : {"UPDATE PARAMETROS SET SAIDAS_ESTOQUE_NEGATIVO = 'N' WHERE COD_EMP = 1",
                                "UPDATE PRODUTO SET CODIGO_BARRA_PRO = NULL WHERE COD_PRO = 2703",
                                "UPDATE OR INSERT INTO ESTOQUE (COD_PRO, COD_EMP, CODIGO_LOCAL_ESTOQUE, ESTOQUE) "
                                "VALUES (2701, 1, 1, 5) MATCHING (COD_PRO, COD_EMP, CODIGO_LOCAL_ESTOQUE)"}) {
            q.SetSQL(sql);
            q.ExecSQL();
        }
        tdb.Db().DefaultTransaction().Commit();
    }
    const struct {
        int tag;
        const char* busca;
        bool enter;
        std::string aviso, escolha;
    } casos[] = {{1, "ARROZ", true, "", "2701"},
                 {1, "QUEIJO", true, "Produto sem Estoque", ""},
                 {1, "QUEIJO", false, "", "2703"},
                 {0, "QUEIJO", false, "Produto sem Código de Barras", ""},
                 {0, "ARROZ", true, "", "7896006711117"},
                 {999, "ARROZ", true, "", ""}};
    for (const auto& c : casos) {
        SCOPED_TRACE(std::to_string(c.tag) + " " + c.busca + (c.enter ? " Enter" : ""));
        TFrmConsProd f(nullptr, dm);
        f.SetTag(c.tag);
        std::string escolha;
        f.AoEscolherVenda = [&](const std::string& barra) { escolha = barra; };
        f.AoEscolherCodigo = [&](int codigo, const std::string&) { escolha = std::to_string(codigo); };
        f.Show();
        ProcessEvents();
        f.EdtConsulta->SetText(c.busca);
        f.Pesquisa();
        ASSERT_EQ(f.Grade->RowCount(), 2);
        std::string aviso;
        if (!c.aviso.empty())
            OnNextModal([&](ui::Form& form) {
                aviso = dynamic_cast<common::TfrmDialog&>(form).Men->Caption();
                form.Close();
            });
        f.Escolhe(c.enter);
        EXPECT_EQ(aviso, c.aviso);
        EXPECT_EQ(escolha, c.escolha);
        EXPECT_EQ(f.Showing(), c.escolha.empty());
        f.Close();
    }
}

// The price check by the keyboard: shown, the barcode is empty and focused;
// Enter checks it and keeps the focus there for the next one; Esc closes.
TEST_F(TelaDeVendas, ConsultaDePrecoPeloTeclado) {
    TFrmConsProdCodBarra c(nullptr, dm);
    c.Show();
    ProcessEvents();
    EXPECT_TRUE(c.EdtCodBarra->Focused());
    EXPECT_EQ(c.EdtCodBarra->Text(), "");
    c.EdtCodBarra->SetText("7896006711117");
    PressKey(ui::VK_RETURN);
    ProcessEvents();
    EXPECT_EQ(c.EdtNome->Caption(), "ARROZ BRANCO TIPO 1 5KG");
    EXPECT_EQ(c.EdtValor->Caption(), "R$ 27,90");
    EXPECT_TRUE(c.EdtCodBarra->Focused());
    PressKey(ui::VK_ESCAPE);
    ProcessEvents();
    EXPECT_FALSE(c.Showing());
}

TEST_F(TelaDeVendas, ConsultaDePrecoPorCodigoDeBarras) {
    {
        platform::db::Query q(tdb.Db());
        q.SetSQL("UPDATE PRODUTO SET CODIGO_BARRA_PRO = '123' WHERE COD_PRO = 2703");
        q.ExecSQL();
        tdb.Db().DefaultTransaction().Commit();
    }
    // F2 in the product lookup opens the price check.
    TFrmConsProd lookup(nullptr, dm);
    lookup.SetTag(999);
    lookup.Show();
    ProcessEvents();
    bool aberta = false;
    OnNextModal([&](ui::Form& form) {
        aberta = dynamic_cast<TFrmConsProdCodBarra*>(&form) != nullptr;
        form.Close();
    });
    Focus(*lookup.EdtConsulta);
    PressKey(ui::VK_F2);
    ProcessEvents();
    EXPECT_TRUE(aberta);
    lookup.Close();

    TFrmConsProdCodBarra c(nullptr, dm);
    c.Show();
    ProcessEvents();
    auto consulta = [&](const std::string& codigo) {
        c.EdtCodBarra->SetText(codigo);
        c.Consulta();
        return c.EdtNome->Caption() + "|" + c.EdtValor->Caption() + "|" + c.LUnid->Caption() + "|" +
               c.LabelPromocao->Caption();
    };
    EXPECT_EQ(consulta("7896006711117"), "ARROZ BRANCO TIPO 1 5KG|R$ 27,90|UN|");
    // The case of 12 at the promotional price; a scale label by the product code inside it.
    EXPECT_EQ(consulta("17894900011514"), "REFRIGERANTE COLA LATA 350ML|R$ 47,88|UN|Promoção");
    EXPECT_EQ(consulta("2001230012345"), "QUEIJO MUSSARELA KG|R$ 39,90|KG|");
    std::string aviso;
    OnNextModal([&](ui::Form& form) {
        aviso = dynamic_cast<common::TfrmDialog&>(form).Men->Caption();
        form.Close();
    });
    EXPECT_EQ(consulta("999"), "|||");
    EXPECT_EQ(aviso, "Produto não Cadastrado");
    c.Close();

    // Only products with stock when the company says so.
    {
        platform::db::Query q(tdb.Db());
        for (const char* sql : {"UPDATE PARAMETROS SET MOSTRAR_SOMENTE_PROD_COM_EST = 'S', MOSTRAR_ESTOQUE_VENDA = 'N' "
                                "WHERE COD_EMP = 1",
                                "UPDATE OR INSERT INTO ESTOQUE (COD_PRO, COD_EMP, CODIGO_LOCAL_ESTOQUE, ESTOQUE) "
                                "VALUES (2701, 1, 1, 5) MATCHING (COD_PRO, COD_EMP, CODIGO_LOCAL_ESTOQUE)"}) {
            q.SetSQL(sql);
            q.ExecSQL();
        }
        tdb.Db().DefaultTransaction().Commit();
    }
    TFrmConsProd comEstoque(nullptr, dm);
    comEstoque.Show();
    ProcessEvents();
    comEstoque.EdtConsulta->SetText("A");
    comEstoque.Pesquisa();
    EXPECT_EQ(comEstoque.Grade->RowCount(), 2);
    EXPECT_EQ(comEstoque.Grade->Cells(1, 1), "ARROZ BRANCO TIPO 1 5KG");
    EXPECT_EQ(comEstoque.Grade->Cells(5, 1), "27,90");
    comEstoque.Close();
    {
        platform::db::Query q(tdb.Db());
        q.SetSQL("UPDATE PARAMETROS SET MOSTRAR_SOMENTE_PROD_COM_EST = 'N' WHERE COD_EMP = 1");
        q.ExecSQL();
        tdb.Db().DefaultTransaction().Commit();
    }
    // A letter typed in the grid goes to the first name starting with it, either case;
    // F2 there opens the price check and moves nothing, though its key code is 'q'.
    TFrmConsProd todos(nullptr, dm);
    todos.Show();
    ProcessEvents();
    todos.EdtConsulta->SetText("");
    todos.Pesquisa();
    ASSERT_GT(todos.Grade->RowCount(), 3);
    for (const char* letra : {"q", "Q"}) {
        SCOPED_TRACE(letra);
        todos.Grade->SetRow(1);
        Focus(*todos.Grade);
        Type(letra);
        EXPECT_EQ(todos.Grade->Cells(1, todos.Grade->Row()), "QUEIJO MUSSARELA KG");
    }
    todos.Grade->SetRow(1);
    Focus(*todos.Grade);
    bool precoAberto = false;
    OnNextModal([&](ui::Form& form) {
        precoAberto = dynamic_cast<TFrmConsProdCodBarra*>(&form) != nullptr;
        form.Close();
    });
    PressKey(ui::VK_F2);
    EXPECT_TRUE(precoAberto);
    EXPECT_EQ(todos.Grade->Row(), 1);
    EXPECT_TRUE(todos.EdtConsulta->Focused());
    todos.Close();

    TFrmTotalProdutos t(nullptr);
    t.Preenche(Currency::FromString("1234,5"), Currency::FromString("0"));
    EXPECT_EQ(t.Caption(), "Total dos Produtos");
    EXPECT_EQ(t.EdtPromocao->Caption(), "1.234,50");
    EXPECT_EQ(t.EdtForaPromocao->Caption(), "0,00");

    // Alt+M opens the fiscal menu from both windows, unless a sale is open.
    auto altM = [](ui::Form& f) {
        ui::Word k = 'M';
        f.OnKeyDown(f, k, ui::ssAlt);
    };
    for (ui::Form* f : std::initializer_list<ui::Form*>{&t, &c}) {
        std::string aberta;
        OnNextModal([&](ui::Form& m) {
            aberta = m.Caption();
            m.Close();
        });
        altM(*f);
        EXPECT_EQ(aberta, "Menu Fiscal") << f->Name();
    }
    Venda().CodVenda = 5;
    altM(t);  // an unexpected modal form would fail here
    altM(c);
    Venda().CodVenda = 0;
}

// The scale form lies over the station's skin picture for it when the
// station has one, and is plain without it.
TEST_F(TelaDeVendas, BalancaSobreAFiguraDaEstacao) {
    for (const bool comFigura : {true, false}) {
        SCOPED_TRACE(comFigura ? "com Skin/balanca.jpg" : "sem figura");
        if (comFigura) {
            TFrmTotalProdutos modelo(nullptr);
            modelo.Show();
            ProcessEvents();
            std::filesystem::create_directories(pasta.File("Skin"));
            SavePng(modelo, pasta.File("Skin/balanca.jpg"));
        } else {
            std::filesystem::remove(pasta.File("Skin/balanca.jpg"));
        }
        dm.config = CarregaConfiguracao(pasta.Path());
        TfrmBalanca b(nullptr, dm);
        b.Show();
        ProcessEvents();
        EXPECT_EQ(b.Image1->Empty(), !comFigura);
        b.Hide();
    }
}

// Every window of the sale that shows "Menu Fiscal" on its bar opens it with
// Alt+M while nothing is in progress, and none does over an open sale,
// pre-sale, budget, service order or account.
TEST_F(TelaDeVendas, AltMAbreOMenuFiscalSoSemDocumentoAberto) {
    TFrmConsProd consulta(nullptr, dm);
    TFrmConsProdCodBarra preco(nullptr, dm);
    TFrmTotalProdutos totais(nullptr);
    TFrmProdutoNaoCadastrado naoCadastrado(nullptr, "123");
    TfrmBalanca balanca(nullptr, dm);
    ui::Form* janelas[] = {&consulta, &preco, &totais, &naoCadastrado, &balanca};
    const struct {
        const char* nome;
        int EstadoVenda::*codigo;
    } estados[] = {{"nenhum", nullptr},
                   {"venda", &EstadoVenda::CodVenda},
                   {"pre-venda", &EstadoVenda::CodPreVenda},
                   {"orcamento", &EstadoVenda::CodOrcamento},
                   {"ordem de servico", &EstadoVenda::CodOrdemServico},
                   {"conta", &EstadoVenda::CodContaCliente}};
    for (const auto& e : estados) {
        Venda() = EstadoVenda{};
        if (e.codigo) Venda().*e.codigo = 7;
        for (ui::Form* f : janelas) {
            SCOPED_TRACE(f->Name() + " com " + e.nome);
            // With a document open no modal may come (an unexpected one fails the test).
            std::string aberta;
            if (!e.codigo)
                OnNextModal([&](ui::Form& m) {
                    aberta = m.Caption();
                    m.Close();
                });
            ui::Word k = 'M';
            f->OnKeyDown(*f, k, ui::ssAlt);
            EXPECT_EQ(aberta, e.codigo ? "" : "Menu Fiscal");
        }
    }
}

// The product lookup's search field: emptied and focused by a click on a
// kind; by code only digits, Backspace and Enter reach it; upper case.
TEST_F(TelaDeVendas, ConsultaDeProdutoCampoPorTipoDeBusca) {
    TFrmConsProd f(nullptr, dm);
    f.Show();
    ProcessEvents();
    EXPECT_EQ(f.RDG->ItemIndex(), 1);
    EXPECT_TRUE(f.EdtConsulta->Focused());
    Type("arroz");
    EXPECT_EQ(f.EdtConsulta->Text(), "ARROZ");
    Focus(*f.Grade);
    f.RDG->SetItemIndex(0);  // as a click on "Código" does
    ProcessEvents();
    EXPECT_EQ(f.EdtConsulta->Text(), "");
    EXPECT_TRUE(f.EdtConsulta->Focused());
    Type("27a0-1.");
    EXPECT_EQ(f.EdtConsulta->Text(), "2701");
    PressKey(ui::VK_BACK);
    EXPECT_EQ(f.EdtConsulta->Text(), "270");
    Type("1");
    PressKey(ui::VK_RETURN);
    ProcessEvents();
    EXPECT_EQ(f.Grade->Cells(1, 1), "ARROZ BRANCO TIPO 1 5KG");
    f.RDG->SetItemIndex(2);
    ProcessEvents();
    EXPECT_EQ(f.EdtConsulta->Text(), "");
    Type("r-1");
    EXPECT_EQ(f.EdtConsulta->Text(), "R-1");
    f.Close();
}

TEST_F(TelaDeVendas, MenuDAVEComandosDeDocumentos) {
    TFrmVendasCaixa f(nullptr, dm, ecf, fiscal);
    f.Venda_.AbrirCaixaSeFechado = [] { return true; };
    f.Aviso = [this](const std::string& t) { avisos.push_back(t); };
    std::vector<std::string> davs;
    f.CarregaDAV = [&](int tag, const std::string& t) { davs.push_back(std::to_string(tag) + ":" + t); };
    f.Show();
    ProcessEvents();
    // The DAV menu button: three rows; the budget row asks its number.
    f.imgF3->OnClick(*f.imgF3);
    ASSERT_TRUE(f.StringGrid->Visible());
    EXPECT_EQ(f.StringGrid->Cells(0, 0), "PRE VENDA  [Ctrl + P]");
    EXPECT_EQ(f.StringGrid->Cells(0, 1), "ORÇAMENTO  [Ctrl + O] ");
    EXPECT_EQ(f.StringGrid->Cells(0, 2), "IMPRIMIR DAV  [Ctrl + D]");
    f.StringGrid->SetRow(1);
    ui::Word enter = ui::VK_RETURN;
    f.StringGridKeyDown(enter);
    EXPECT_FALSE(f.StringGrid->Visible());
    ASSERT_TRUE(f.PanelAuxVenda->Visible());
    EXPECT_EQ(f.LabelAuxVenda->Caption(), "Número do Orçamento");
    Type("123");
    PressKey(ui::VK_RETURN);
    // Ctrl+P: the pre-sale password, upper case.
    PressKey('P', ui::ssCtrl);
    EXPECT_EQ(f.LabelAuxVenda->Caption(), "Senha Pré Venda");
    Type("ab1");
    PressKey(ui::VK_RETURN);
    EXPECT_EQ(davs, (std::vector<std::string>{"1:123", "0:AB1"}));
    PressKey(ui::VK_ESCAPE);
    EXPECT_FALSE(f.PanelAuxVenda->Visible());

    // Ctrl+M turns the IMEI mode on for the next item.
    EXPECT_TRUE(f.opValeno->Visible());
    PressKey('M', ui::ssCtrl);
    EXPECT_TRUE(f.Venda_.ProdutoComIMei());
    EXPECT_TRUE(f.opValeok->Visible());
    EXPECT_FALSE(f.opValeno->Visible());
    PressKey('M', ui::ssCtrl);
    EXPECT_FALSE(f.Venda_.ProdutoComIMei());

    // Ctrl+N: the manual invoice takes digits only and opens the sale.
    OnNextModal([](ui::Form& form) {
        auto& n = dynamic_cast<TfrmNotaFiscalComcomitante&>(form);
        Focus(*n.edtNumNota);
        Type("12a3");
        EXPECT_EQ(n.edtNumNota->Text(), "123");
        n.Confirma();
    });
    PressKey('N', ui::ssCtrl);
    EXPECT_EQ(Venda().NumeroNF, 123);
    EXPECT_GT(Venda().CodVenda, 0);

    // With a sale open the document commands are refused; the DAV menu stays shut.
    Digita(f, "7896065880014");
    ProcessEvents();
    ASSERT_GT(Venda().CodVenda, 0);
    PressKey('O', ui::ssCtrl);
    EXPECT_EQ(avisos.back(), "Venda Aberta!");
    EXPECT_FALSE(f.PanelAuxVenda->Visible());
    PressKey('R', ui::ssCtrl);
    EXPECT_EQ(avisos.back(), "Venda Aberta");
    f.imgF3->OnClick(*f.imgF3);
    EXPECT_FALSE(f.StringGrid->Visible());
    // Ctrl+C with a sale open shows the consumer form, with no sale it asks at the next one.
    f.Venda_.DadosClienteECF = [] { Venda().DadosConsumidor.Nome = "JOSE"; };
    PressKey('C', ui::ssCtrl);
    EXPECT_EQ(f.info2->Caption(), "Cliente : JOSE");
    f.Venda_.CancelaTudo(false);
    PressKey('C', ui::ssCtrl);
    EXPECT_TRUE(f.Venda_.InfoCliente);

    // Ctrl+R on a register that prints tickets: the two latest sales not cancelled, and their items.
    platform::db::Query q(tdb.Db());
    for (const char* sql :
         {"UPDATE CAIXA SET IMPRIME_FICHA = 'S' WHERE COD_CAI = 1 AND COD_EMP = 1",
          "INSERT INTO VENDAS (COD_VEN, COD_EMP, COD_CAI, DATA_VEN, TOTAL_VEN, CANCELADA_VEN) VALUES (9001, 1, 1, "
          "CURRENT_DATE, 2, 0)",
          "INSERT INTO VENDAS (COD_VEN, COD_EMP, COD_CAI, DATA_VEN, TOTAL_VEN, CANCELADA_VEN) VALUES (9002, 1, 1, "
          "CURRENT_DATE, 27.90, 0)",
          "INSERT INTO VENDAS (COD_VEN, COD_EMP, COD_CAI, DATA_VEN, TOTAL_VEN, CANCELADA_VEN) VALUES (9003, 1, 1, "
          "CURRENT_DATE, 4, 1)",
          "INSERT INTO ITENS_VENDA (COD_VEN, ORDEM, COD_PRO, COD_EMP, QUANT, VALOR, CANCELADO) VALUES (9002, 1, 2701, 1, "
          "1, 27.90, 0)",
          "INSERT INTO ITENS_VENDA (COD_VEN, ORDEM, COD_PRO, COD_EMP, QUANT, VALOR, CANCELADO) VALUES (9002, 2, 2704, 1, "
          "1, 2, 1)"}) {
        q.SetSQL(sql);
        q.ExecSQL();
    }
    tdb.Db().DefaultTransaction().Commit();
    // The manager's form works on the program's data module.
    SetDM(&dm);
    OnNextModal([&](ui::Form& form) {
        auto& r = dynamic_cast<gerenciador::TfrmConsVendaFicha&>(form);
        ASSERT_EQ(r.QVendas->RowCount(), 3);  // two sales under the titles
        EXPECT_EQ(r.QVendas->Cells(0, 1), "9002");
        EXPECT_EQ(r.QVendas->Cells(0, 2), "9001");
        r.Close();
    });
    PressKey('R', ui::ssCtrl);
    ProcessEvents();
    SetDM(nullptr);
    gerenciador::Ambiente() = {};
    f.Close();
}

// The keys that carry a Ctrl and an Alt command: each modifier runs its own, both
// held run the Ctrl one and then the Alt one.
TEST_F(TelaDeVendas, CtrlEAltNaMesmaTeclaSoOQueEstaPressionado) {
    TFrmVendasCaixa f(nullptr, dm, ecf, fiscal);
    f.Venda_.AbrirCaixaSeFechado = [] { return true; };
    f.Aviso = [this](const std::string& t) { avisos.push_back(t); };
    std::vector<std::string> feito;
    f.Venda_.Executar = [&](const std::string& exe, const std::vector<std::string>&) {
        feito.push_back(std::filesystem::path(exe).filename().string());
    };
    f.Show();
    ProcessEvents();
    const ui::ShiftState ctrl{ui::ssCtrl}, alt{ui::ssAlt}, ambos{ui::ssCtrl, ui::ssAlt};
    struct Caso {
        ui::Word tecla;
        ui::ShiftState shift;
        std::vector<std::string> esperado;
    };
    const Caso casos[] = {
        {'P', ctrl, {"Senha Pré Venda"}},
        {'P', alt, {"MVBalcao.exe"}},
        {'P', ambos, {"Senha Pré Venda", "MVBalcao.exe"}},
        {'N', ctrl, {"Notas Fiscal Manual"}},
        {'N', alt, {"MVNFe.exe"}},
        {'N', ambos, {"Notas Fiscal Manual", "MVNFe.exe"}},
        {'M', ctrl, {"IMEI"}},
        {'M', alt, {"Menu Fiscal"}},
        {'M', ambos, {"IMEI", "Menu Fiscal"}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(1, static_cast<char>(c.tecla)) + (c.shift == ambos ? " Ctrl+Alt" : c.shift == ctrl ? " Ctrl" : " Alt"));
        feito.clear();
        const auto esperaModal = [&](const std::string& caption) {
            if (std::find(c.esperado.begin(), c.esperado.end(), caption) == c.esperado.end()) return;
            OnNextModal([&feito](ui::Form& m) {
                feito.push_back(m.Caption());
                m.Close();
            });
        };
        esperaModal("Notas Fiscal Manual");
        esperaModal("Menu Fiscal");
        Focus(*f.EdtCodBarra);
        const bool imei = f.Venda_.ProdutoComIMei();
        PressKey(c.tecla, c.shift);
        ProcessEvents();
        // The Ctrl commands that leave a state ran first.
        if (f.Venda_.ProdutoComIMei() != imei) feito.insert(feito.begin(), "IMEI");
        if (f.PanelAuxVenda->Visible()) feito.insert(feito.begin(), f.LabelAuxVenda->Caption());
        EXPECT_EQ(feito, c.esperado);
        // Back to a screen with nothing open.
        if (f.PanelAuxVenda->Visible()) PressKey(ui::VK_ESCAPE);
        if (f.Venda_.ProdutoComIMei()) f.Venda_.SetProdutoComIMei(false);
        EXPECT_EQ(Venda().CodVenda, 0);
    }
    EXPECT_TRUE(avisos.empty()) << avisos.front();
    f.Close();
}

// F11, F12, Ctrl+D, the DAV menu's third row and Ctrl+C with a sale open open their forms.
TEST_F(TelaDeVendas, TeclasAbremOsFormulariosDaVenda) {
    TFrmVendasCaixa f(nullptr, dm, ecf, fiscal);
    f.Venda_.AbrirCaixaSeFechado = [] { return true; };
    f.Aviso = [this](const std::string& t) { avisos.push_back(t); };
    f.Show();
    ProcessEvents();
    // What opened: its class and caption.
    auto abre = [&](const std::function<void()>& acao) {
        std::string aberto;
        OnNextModal([&](ui::Form& m) {
            if (auto* d = dynamic_cast<fechamento::TFrmDadosCliente*>(&m)) {
                aberto = "TFrmDadosCliente";
                EXPECT_FALSE(d->GridParcelas->Visible()) << "Tag 0 shows no instalments";
            } else if (dynamic_cast<fechamento::TFrmFormasPagamento*>(&m)) {
                aberto = "TFrmFormasPagamento";
            } else if (dynamic_cast<TFrmConsOrcamento*>(&m)) {
                aberto = "TFrmConsOrcamento";
            } else if (dynamic_cast<fechamento::TFrmDadosClienteECF*>(&m)) {
                aberto = "TFrmDadosClienteECF";
            } else {
                aberto = "?";
            }
            aberto += " " + m.Caption();
            m.Close();
        });
        Focus(*f.EdtCodBarra);
        acao();
        ProcessEvents();
        return aberto;
    };
    struct Caso {
        const char* nome;
        std::function<void()> acao;
        const char* esperado;
    };
    const Caso casos[] = {
        {"F11", [] { PressKey(ui::VK_F11); }, "TFrmDadosCliente Informações do Cliente"},
        {"F12", [] { PressKey(ui::VK_F12); }, "TFrmFormasPagamento Tabela de Preço"},
        {"Ctrl+D", [] { PressKey('D', ui::ssCtrl); }, "TFrmConsOrcamento Consulta de Orçamento"},
        {"DAV 3", [&f] {
             f.imgF3->OnClick(*f.imgF3);
             f.StringGrid->SetRow(2);
             ui::Word enter = ui::VK_RETURN;
             f.StringGridKeyDown(enter);
         },
         "TFrmConsOrcamento Consulta de Orçamento"},
    };
    for (const Caso& c : casos) EXPECT_EQ(abre(c.acao), c.esperado) << c.nome;
    // Ctrl+C with a sale open: the coupon's consumer.
    Digita(f, "7896065880014");
    ProcessEvents();
    ASSERT_GT(Venda().CodVenda, 0);
    EXPECT_EQ(abre([] { PressKey('C', ui::ssCtrl); }), "TFrmDadosClienteECF Dados do Cliente [ECF]");
    f.Venda_.CancelaTudo(false);
    f.Close();
}

// F3 closes in one step and says so while it does: "Aguarde, fechando..." shows
// while its checkout is open, and goes once it closed; F5 opens the checkout
// without it.
TEST_F(TelaDeVendas, F3MostraAguardeFechandoEnquantoFecha) {
    TFrmVendasCaixa f(nullptr, dm, ecf, fiscal);
    f.Venda_.AbrirCaixaSeFechado = [] { return true; };
    f.Aviso = [this](const std::string& t) { avisos.push_back(t); };
    f.Show();
    ProcessEvents();
    Digita(f, "7896065880014");
    ProcessEvents();
    ASSERT_GT(Venda().CodVenda, 0);
    std::vector<std::string> vistos;
    f.AbreFechamento = [&] {
        vistos.push_back(f.HoraData->Visible() ? f.HoraData->Caption() : std::string("(hidden)"));
    };
    EXPECT_FALSE(f.HoraData->Visible());
    for (ui::Word tecla : {ui::VK_F3, ui::VK_F5}) {
        Focus(*f.EdtCodBarra);
        PressKey(tecla);
        ProcessEvents();
        EXPECT_FALSE(f.HoraData->Visible());
    }
    EXPECT_EQ(vistos, (std::vector<std::string>{"Aguarde, fechando...", "(hidden)"}));
    f.Venda_.CancelaTudo(false);
    f.Close();
}

// F11 left with "sair" changes nothing: the next item at the cash price the
// screen names; confirmed, the screen names the sale type whose prices follow.
TEST_F(TelaDeVendas, F11SemConfirmarNaoMudaAVenda) {
    for (const char* sql : {"UPDATE OR INSERT INTO TIPO_VENDA (COD_TPV, NOME_TPV, TABELA_PRECO_TPV, QTDPARCELAS_TPV, "
                            "DIASPRIPARC_TPV, DIASENTREPARC_TPV) VALUES (2, 'A PRAZO 30 DIAS', 'P', 1, 30, 30) MATCHING (COD_TPV)",
                            "UPDATE OR INSERT INTO CLIENTE (COD_CLI, FJ_CLI, NOME_CLI, ATIVO_CLI, TIPO_CREDITO_CLI, "
                            "LIMITE_CLI, CONTROLAR_LIMITE) VALUES (5, 'F', 'JOAO CREDITO', 'S', 'PR', 500, 'S') MATCHING (COD_CLI)",
                            "UPDATE PRODUTO SET PRECO_PRAZO_PRO = 2.20 WHERE CODIGO_BARRA_PRO = '7896065880014'"}) {
        platform::db::Transaction tr(tdb.Db());
        platform::db::TransactionScope sc(tr);
        platform::db::Query q(tdb.Db(), tr);
        q.SetSQL(sql);
        q.ExecSQL();
        sc.Commit();
    }
    TFrmVendasCaixa f(nullptr, dm, ecf, fiscal);
    f.Venda_.AbrirCaixaSeFechado = [] { return true; };
    f.Aviso = [this](const std::string& t) { avisos.push_back(t); };
    f.Show();
    ProcessEvents();
    dm.Aviso = [this](const std::string& t, const std::string&, const std::string&) { avisos.push_back(t); };
    const std::string tipo = f.info3->Caption();
    ASSERT_EQ(tipo, "Tipo venda : A VISTA");
    // The window, then what `acao` does in it.
    auto f11 = [&](const std::function<void(fechamento::TFrmDadosCliente&)>& acao) {
        OnNextModal([&](ui::Form& m) {
            auto* d = dynamic_cast<fechamento::TFrmDadosCliente*>(&m);
            ASSERT_NE(d, nullptr);
            d->tmrFechar->SetEnabled(false);
            // The sale's customer comes with its name.
            EXPECT_FALSE(platform::util::Trim(d->EdtNomeCli->Text()).empty()) << d->EdtCodCli->Text();
            acao(*d);
            if (m.Visible()) d->BtnSair->Click();
        });
        Focus(*f.EdtCodBarra);
        PressKey(ui::VK_F11);
        ProcessEvents();
    };
    f11([](fechamento::TFrmDadosCliente&) {});
    EXPECT_EQ(dm.TabelaPrecoPrazo, 0);
    Digita(f, "7896065880014");
    ProcessEvents();
    EXPECT_EQ(Venda().TotalVenda, Currency::FromString("2")) << f.MemoItens->Text();
    EXPECT_EQ(f.info3->Caption(), tipo);
    // The term sale type confirmed: named on the screen, its prices for the next item.
    f11([this](fechamento::TFrmDadosCliente& d) {
        d.EdtCodTPV->SetText("2");
        ASSERT_TRUE(d.Dados.BuscaTipoVenda(2)) << (avisos.empty() ? "" : avisos.back());
        d.EdtCodCli->SetText("5");
        ASSERT_TRUE(d.Dados.BuscaCliente(5)) << (avisos.empty() ? "" : avisos.back());
        d.EdtAutorizado->SetText("ADM");
        ASSERT_TRUE(d.Ok()) << (avisos.empty() ? "" : avisos.back());
    });
    EXPECT_EQ(f.info3->Caption(), "Tipo venda : A PRAZO 30 DIAS");
    EXPECT_EQ(f.info2->Caption(), "Cliente : JOAO CREDITO");
    EXPECT_EQ(dm.TabelaPrecoPrazo, 1);
    Digita(f, "7896065880014");
    ProcessEvents();
    EXPECT_EQ(Venda().TotalVenda, Currency::FromString("4.2")) << f.MemoItens->Text();
    f.Venda_.CancelaTudo(false);
    f.Close();
}

// The manager's messages scroll every 300 ms and change every minute; the
// window says what the station issues; the scale-label format is on screen.
TEST_F(TelaDeVendas, RecadoDoGerenteTituloEEtiqueta) {
    {
        platform::db::Query q(tdb.Db());
        q.SetSQL("DELETE FROM MENSAGENS");
        q.ExecSQL();
        // Another company's message (first of all) is not this register's.
        for (const auto& [m, empresa] : {std::pair{"RECADO DA OUTRA LOJA", 2}, {"PROMOÇÃO DE CAFÉ", 1},
                                         {"CONFIRA SEU TROCO", 1}, {"RECADO DA OUTRA LOJA", 2}}) {
            q.SetSQL("INSERT INTO MENSAGENS (COD, COD_EMP, MENSAGEN) VALUES ((SELECT COALESCE(MAX(COD), 0) + 1 FROM "
                     "MENSAGENS), :E, :M)");
            q.ParamByName("E").SetAsInteger(empresa);
            q.ParamByName("M").SetAsString(m);
            q.ExecSQL();
        }
        tdb.Db().DefaultTransaction().Commit();
    }
    TFrmVendasCaixa f(nullptr, dm, ecf, fiscal);
    f.Venda_.AbrirCaixaSeFechado = [] { return true; };
    f.Show();
    ProcessEvents();
    EXPECT_EQ(f.Caption(), "Vendas MV NFC-e");
    EXPECT_EQ(f.MenGerente->Caption(), "   > PROMOÇÃO DE CAFÉ <     ");
    ASSERT_TRUE(f.RecadoGerente->Enabled());
    EXPECT_EQ(f.RecadoGerente->Interval(), 300);
    EXPECT_EQ(f.TROCA_MEN->Interval(), 60000);
    for (int i = 0; i < 3; ++i) Fire(*f.RecadoGerente);
    EXPECT_EQ(f.MenGerente->Caption(), "> PROMOÇÃO DE CAFÉ <        ");
    // A whole turn brings the text back, accents and all.
    for (int i = 0; i < 25; ++i) Fire(*f.RecadoGerente);
    EXPECT_EQ(f.MenGerente->Caption(), "   > PROMOÇÃO DE CAFÉ <     ");
    // Every minute the next; the last stays one minute more, then the first again.
    std::vector<std::string> vistos;
    for (int i = 0; i < 4; ++i) {
        Fire(*f.TROCA_MEN);
        vistos.push_back(f.MenGerente->Caption());
    }
    EXPECT_EQ(vistos, (std::vector<std::string>{"   > CONFIRA SEU TROCO <     ", "   > CONFIRA SEU TROCO <     ",
                                                "   > PROMOÇÃO DE CAFÉ <     ", "   > CONFIRA SEU TROCO <     "}));
    // The register's scale labels explained under the key bar.
    if (f.Venda_.iTamCodBalanca > 0) { EXPECT_NE(f.LblEtiqueta->Caption().find("Etiqueta de balança"), std::string::npos); }
    EXPECT_EQ(venda::FormatoEtiquetaBalanca(6, 1),
              "Etiqueta de balança (13 dígitos): 2 + código do produto (6 dígitos), a partir da 8ª posição o peso em "
              "kg (5 dígitos: 99,999), último dígito verificador");
    EXPECT_EQ(venda::FormatoEtiquetaBalanca(0, 1), "");
    f.Close();
}

// F4 turns the mirror sale on and off where the register's TP_EMISSAO names
// neither, and the setting keeps it; TP_EMISSAO 1 holds the NFC-e.
TEST_F(TelaDeVendas, F4TrocaEspelhoSoOndeOCaixaDeixa) {
    struct Caso {
        int tpEmissao;
        const char* depoisDeF4;
        const char* ini;
    };
    const Caso casos[] = {{0, "Espelho", "S"}, {1, "NFC-e", "N"}};
    for (const Caso& c : casos) {
        platform::db::Query q(tdb.Db());
        q.SetSQL("UPDATE CAIXA SET TP_EMISSAO = " + std::to_string(c.tpEmissao));
        q.ExecSQL();
        tdb.Db().DefaultTransaction().Commit();
        dm.config.VendaEspelho = false;
        TFrmVendasCaixa f(nullptr, dm, ecf, fiscal);
        f.Venda_.AbrirCaixaSeFechado = [] { return true; };
        f.Show();
        ProcessEvents();
        ASSERT_EQ(f.lblNFCe->Caption(), "NFC-e");
        Focus(*f.EdtCodBarra);
        PressKey(ui::VK_F4);
        EXPECT_EQ(f.lblNFCe->Caption(), c.depoisDeF4) << c.tpEmissao;
        EXPECT_EQ(sys::TIniFile(pasta.File("PafEcf.ini")).ReadString("ConfiguracaoLocal", "VENDA_ESPELHO", ""), c.ini);
        // Its button does the same: back to the NFC-e.
        f.imgF4->OnClick(*f.imgF4);
        EXPECT_EQ(f.lblNFCe->Caption(), "NFC-e") << c.tpEmissao;
        EXPECT_FALSE(dm.config.VendaEspelho);
        f.Close();
    }
}

// The touch row does what the keys do: refusals, the forms they open, and
// F1's button closing only through the close check.
TEST_F(TelaDeVendas, BotoesDaTelaFazemOQueAsTeclasFazem) {
    TFrmVendasCaixa f(nullptr, dm, ecf, fiscal);
    f.Venda_.AbrirCaixaSeFechado = [] { return true; };
    f.Aviso = [this](const std::string& t) { avisos.push_back(t); };
    f.Show();
    ProcessEvents();
    auto abre = [&](ui::Button* b) {
        std::string aberto;
        OnNextModal([&](ui::Form& m) {
            aberto = m.Caption();
            m.Close();
        });
        b->OnClick(*b);
        ProcessEvents();
        return aberto;
    };
    struct Caso {
        ui::Button* botao;
        const char* abre;
    };
    const Caso livres[] = {
        {f.imgALT_M, "Menu Fiscal"},
        {f.imgF12, "Tabela de Preço"},
        {f.imgALT_V, "Selecionar vendedor"},
        {f.imgF2, "Tabela de Produtos [Tabela 01 - Preço Normal - A Vista]"},
    };
    for (const Caso& c : livres) EXPECT_EQ(abre(c.botao), c.abre) << c.botao->Name();
    avisos.clear();
    f.imgF9->OnClick(*f.imgF9);
    EXPECT_EQ(avisos, std::vector<std::string>{"Venda não Aberta"});
    // With a sale open: the fiscal menu stays shut, F1's button is refused by the close check.
    Digita(f, "7896065880014");
    ProcessEvents();
    ASSERT_GT(Venda().CodVenda, 0);
    f.imgALT_M->OnClick(*f.imgALT_M);  // a form opened here would fail the test
    // The coupon's popup item: the sale's items with their NCM.
    std::string itens;
    OnNextModal([&](ui::Form& m) {
        itens = m.Caption();
        m.Close();
    });
    f.ItensdaVendaNFCe1->Click();
    EXPECT_EQ(itens, "Dados da Venda/NFC-e");
    f.imgALT_V->OnClick(*f.imgALT_V);
    EXPECT_EQ(avisos.back(), "Venda aberta");
    f.imgF1->OnClick(*f.imgF1);
    EXPECT_TRUE(f.Showing());
    EXPECT_EQ(avisos.back(), "Venda Aberta");
    ASSERT_TRUE(f.Venda_.CancelaTudo(false));
    // Free again, "Sair do Sistema" leaves the screen.
    f.Image3->OnClick(*f.Image3);
    EXPECT_FALSE(f.Showing());
}

// F5 marks its checkout as opened by the key (Page Down then confirms
// nothing there); its button runs the same command without the mark.
TEST_F(TelaDeVendas, F5MarcaOFechamentoAbertoPelaTecla) {
    TFrmVendasCaixa f(nullptr, dm, ecf, fiscal);
    f.Venda_.AbrirCaixaSeFechado = [] { return true; };
    f.Aviso = [this](const std::string& t) { avisos.push_back(t); };
    f.Show();
    ProcessEvents();
    Digita(f, "7896065880014");
    ProcessEvents();
    ASSERT_GT(Venda().CodVenda, 0);
    std::vector<bool> pressF5;
    f.AbreFechamento = [&] { pressF5.push_back(Venda().PressF5); };
    Focus(*f.EdtCodBarra);
    PressKey(ui::VK_F5);
    f.imgF5->OnClick(*f.imgF5);
    EXPECT_EQ(pressF5, (std::vector<bool>{true, false}));
    EXPECT_FALSE(Venda().PressF5);
    f.Venda_.CancelaTudo(false);
    f.Close();
}

// "Seleciona Cliente Inicio da venda" (PafEcf.ini [VENDAS] SELCLI) asks the
// coupon's consumer as each sale opens; off, the sale takes the customer's data.
TEST_F(TelaDeVendas, SelCliPedeOConsumidorAoAbrirCadaVenda) {
    std::ofstream(pasta.File("PafEcf.ini"), std::ios::app) << "[VENDAS]\nSELCLI=S\n";
    dm.config = CarregaConfiguracao(pasta.Path());
    ASSERT_TRUE(dm.config.SelecionaCliente);
    TFrmVendasCaixa f(nullptr, dm, ecf, fiscal);
    f.Venda_.AbrirCaixaSeFechado = [] { return true; };
    f.Aviso = [this](const std::string& t) { avisos.push_back(t); };
    int perguntas = 0;
    f.Venda_.DadosClienteECF = [&] {
        ++perguntas;
        Venda().DadosConsumidor.Nome = "JOSE";
    };
    f.Show();
    ProcessEvents();
    for (int venda = 1; venda <= 2; ++venda) {
        Digita(f, "7896065880014");
        ProcessEvents();
        ASSERT_GT(Venda().CodVenda, 0);
        EXPECT_EQ(perguntas, venda);
        EXPECT_EQ(f.info2->Caption(), "Cliente : JOSE");
        ASSERT_TRUE(f.Venda_.CancelaTudo(false));
    }
    dm.config.SelecionaCliente = false;
    Digita(f, "7896065880014");
    ProcessEvents();
    EXPECT_EQ(perguntas, 2);
    f.Venda_.CancelaTudo(false);
    f.Close();
}

// The sale file named on the command line is imported once as the screen
// shows (its budget recorded and opened as the sale, the file gone); a later
// showing imports nothing.
TEST_F(TelaDeVendas, ArquivoDaLinhaDeComandoImportadoUmaVez) {
    const std::string arquivo = pasta.File("pedido77.txt");
    const std::string conteudo = "\"V\";\"0\";\"1\";\"2\";\"1\";\"PEDIDO 77\";\"\";\"0,00\";\"0,00\";\"\"\r\n"
                                 "\"C\";\"1\";\"CONSUMIDOR FINAL\";\"\";\"\";\"\";\"\";\"\";\"\";\"\";\"\";\"\";\"\";\"\";\"\"\r\n"
                                 "\"P\";\"2701\";\"ARROZ\";\"\";\"UN\";\"27,90\";\"0,00\";\"2,000\";\"18,00\";\"\";\"789\";\"0\";"
                                 "\"00\";\"\";\"\";\"\";\"T\";\"\";\"\";\"N\";\"1,00\";\"\"\r\n"
                                 "\"R\";\"1\";\"Dinheiro\";\"55,80\";\"\";\"1\"\r\n";
    std::ofstream(arquivo) << conteudo;
    const auto orcamentos = [this] {
        platform::db::Query q(tdb.Db());
        q.SetSQL("SELECT COUNT(*) FROM ORCAMENTO");
        q.Open();
        const int n = q.Fields(0).AsInteger();
        q.Close();
        tdb.Db().DefaultTransaction().Commit();
        return n;
    };
    TFrmVendasCaixa f(nullptr, dm, ecf, fiscal);
    f.Venda_.AbrirCaixaSeFechado = [] { return true; };
    f.Aviso = [this](const std::string& t) { avisos.push_back(t); };
    f.ArquivoVenda = arquivo;
    f.Show();
    ProcessEvents();
    EXPECT_FALSE(sys::FileExists(arquivo));
    EXPECT_EQ(orcamentos(), 1) << (avisos.empty() ? "" : avisos.back());
    EXPECT_TRUE(f.ArquivoVenda.empty());
    // The budget became the screen's sale, with the file's payment line for checkout.
    ASSERT_GT(Venda().CodVenda, 0) << (avisos.empty() ? "" : avisos.back());
    EXPECT_GT(Venda().CodOrcamento, 0);
    EXPECT_EQ(Venda().TotalVenda, Currency::FromString("55,80")) << f.MemoItens->Text();
    ASSERT_TRUE(Venda().ListaFormas);
    EXPECT_EQ(Venda().ListaFormas->BuscaValor("DN"), Currency::FromString("55,80"));
    EXPECT_EQ(Venda().CodFormaPagamento, dm.BuscaFormaPagamento("DN"));
    ASSERT_TRUE(f.Venda_.CancelaTudo(false));
    f.TrataArquivoParametro();
    EXPECT_EQ(orcamentos(), 1);
    // With a sale open the file is not imported into it: it waits, and the sale keeps its item alone.
    std::ofstream(arquivo) << conteudo;
    Digita(f, "7896065880014");
    ProcessEvents();
    ASSERT_GT(Venda().CodVenda, 0);
    const Currency total = Venda().TotalVenda;
    f.ArquivoVenda = arquivo;
    avisos.clear();
    f.TrataArquivoParametro();
    EXPECT_TRUE(sys::FileExists(arquivo));
    EXPECT_EQ(orcamentos(), 1);
    EXPECT_EQ(Venda().TotalVenda, total);
    EXPECT_EQ(avisos, std::vector<std::string>{"Venda Aberta"});
    ASSERT_TRUE(f.Venda_.CancelaTudo(false));
    f.Close();
}

}  // namespace
}  // namespace pos
