// The manager's windows offscreen on a Firebird file: the list and its
// states, the pending form opened by the check, the console's switch-off,
// and screenshots.
#include "pos/gerenciador/forms/gerenciador_forms.h"
#include "pos/gerenciador/forms/ped_forms.h"
#include "pos/gerenciador/senhas.h"
#include "pos/sale/demo_venda.h"

#include <common/dialog.h>

#include <db/testing/temp_database.h>
#include <platform/db/lookup.h>
#include <platform/db/query.h>
#include <platform/db/transaction.h>
#include <platform/sys/datetime.h>
#include <platform/sys/ini.h>
#include <platform/sys/paths.h>
#include <platform/ui/clipboard.h>
#include <platform/ui/testing/mouse.h>
#include <platform/ui/testing/uitest.h>

#include <devices/ecf/component/ecf.h>

#include <gtest/gtest.h>

#include <QTableWidget>

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace pos::gerenciador {
namespace {

namespace sys = platform::sys;
namespace ui = platform::ui;

class Janelas : public ui::testing::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        std::ofstream(pasta.File("PafEcf.ini")) << "[ConfiguracaoLocal]\nEmpresa=1\nCaixa=1\n";
        dm.Pasta = pasta.Path();
        dm.config = CarregaConfiguracao(pasta.Path());
        dm.Conecta(tdb.Settings());
        dm.sessao.CodEmp = dm.sessao.CodCaixa = dm.sessao.CodUsu = 1;
        dm.sessao.NomeUsu = "ADM";
        dm.sessao.CnpjEmpNum = "11222333000181";
        dm.Aviso = [this](const std::string& t, const std::string&, const std::string&) { avisos.push_back(t); };
        GravaDadosDemoVenda(tdb.Db());
        SetDM(&dm);
        Ambiente() = {&dm, &nfce, &fiscal, &ecf, {}, {}, {}};
        Sql("INSERT INTO VENDAS (COD_VEN, COD_EMP, COD_CAI, COD_CLI, COD_TPV, DATA_VEN, DATA_HORA_VEN, TOTAL_VEN, "
            "NFCE_NUM, NFCE_SERIE, CHAVE_NFCE, NFCE_PROTOCOLO, NFCE_CANCELADA, OFFLINE, INUTILIZADA, CANCELADA_VEN) "
            "VALUES (601, 1, 1, 1, 1, CURRENT_DATE, CURRENT_TIMESTAMP, 12.5, 1, 1, "
            "'35261211222333000181650010000000011000000011', '135260000000001', 'N', 0, 0, 0)");
        Sql("INSERT INTO VENDAS (COD_VEN, COD_EMP, COD_CAI, COD_CLI, COD_TPV, DATA_VEN, DATA_HORA_VEN, TOTAL_VEN, "
            "NFCE_NUM, NFCE_SERIE, CHAVE_NFCE, NFCE_CANCELADA, OFFLINE, INUTILIZADA, CANCELADA_VEN) VALUES (602, 1, 1, "
            "1, 1, CURRENT_DATE, CURRENT_TIMESTAMP, 7, 2, 1, '', 'N', 1, 0, 0)");
    }
    void TearDown() override {
        Ambiente() = {};
        SetDM(nullptr);
        UiTest::TearDown();
    }
    // The manager shown on the component as the test set it, today's list filtered.
    void Abre(TfrmGerenciador& f) {
        f.Logica().Configura = [] {};
        f.Show();
        ProcessEvents();
        f.BtnOk->Click();
    }
    std::string Um(const std::string& sql) {
        return platform::db::QueryString(platform::db::Scoped{tdb.Db().DefaultTransaction()}, sql);
    }
    void Sql(const std::string& c) {
        platform::db::TransactionScope scope(tdb.Db().DefaultTransaction());
        platform::db::Query q(tdb.Db());
        q.SetSQL(c);
        q.ExecSQL();
        scope.Commit();
    }
    // The ticket reprint of a register that prints tickets, shown; a print
    // leaves its sale and copies in `impressa` (sale x 10 + copies).
    void AbreFicha(TfrmConsVendaFicha& f, int& impressa) {
        Sql("UPDATE CAIXA SET IMPRIME_FICHA = 'S' WHERE COD_CAI = 1");
        f.ImprimeFicha = [&impressa](int venda, int vias) { impressa = venda * 10 + vias; };
        f.Show();
        ProcessEvents();
    }
    std::string Png(const std::string& nome) {
        const char* dir = std::getenv("MV_POS_PNG_DIR");
        return (dir && *dir ? sys::IncludeTrailingPathDelimiter(dir) : pasta.Path()) + nome;
    }

    db::testing::TempDatabase tdb;
    sys::TempFolder pasta{"pos-gerenciador-janelas"};
    TDM dm;
    devices::ecf::TOrviECF componente;
    TFiscalECF ecf{dm, componente};
    fiscal::nfe::TOrviNFe nfce;
    TProcedimentosFiscais fiscal{dm, ecf, nfce};
    std::vector<std::string> avisos;
};

TEST_F(Janelas, GerenciadorListaEstadosEConsultaSemInternet) {
    TfrmGerenciador f;
    f.Logica().Configura = [] {};
    f.Show();
    ProcessEvents();
    EXPECT_EQ(f.Caption(), "Gerenciador de NFCe");
    EXPECT_EQ(f.cbEstado->Items()[f.cbEstado->ItemIndex()], "Todas");
    // Nothing is listed until Filtrar; then today's documents, in the legend's colours.
    EXPECT_EQ(f.DBGrid1->RowCount(), 2);
    EXPECT_EQ(f.DBGrid1->Cells(2, 1), "");
    EXPECT_TRUE(f.Logica().Lista.empty());
    f.BtnOk->Click();
    ASSERT_EQ(f.DBGrid1->RowCount(), 3);
    ASSERT_EQ(f.Legenda.size(), 4u);
    EXPECT_EQ(f.Legenda[0]->Caption(), "NFCe Enviadas");
    EXPECT_EQ(f.DBGrid1->RowColor(1), f.Legenda[0]->Font().color);
    EXPECT_EQ(f.Legenda[2]->Caption(), "NFCe Offline");
    EXPECT_EQ(f.DBGrid1->RowColor(2), f.Legenda[2]->Font().color);
    EXPECT_NE(f.Legenda[0]->Font().color, f.Legenda[2]->Font().color);
    f.BtnOk->Click();
    ASSERT_EQ(f.DBGrid1->RowCount(), 3);
    EXPECT_EQ(f.DBGrid1->Cells(0, 1), "Enviada");
    EXPECT_EQ(f.DBGrid1->Cells(0, 2), "Offline");
    EXPECT_EQ(f.DBGrid1->Cells(2, 1), "601");
    EXPECT_EQ(f.DBGrid1->Cells(6, 1), "R$ 12,50");
    EXPECT_EQ(f.edtNota->Text(), "0");
    // "Copiar XMotivo" puts the status list's reason on the clipboard.
    ui::Clipboard().Clear();
    f.Logica().Atual = 1;  // the offline row
    f.gridStatus->SetRowCount(2);
    f.gridStatus->SetCells(2, 1, "Rejeição: Duplicidade de NF-e");
    f.gridStatus->SetRow(1);
    f.C2->Click();
    EXPECT_EQ(ui::Clipboard().AsText(), "Rejeição: Duplicidade de NF-e");
    f.Logica().Atual = 0;

    // The manager asks the station's connection check, as the sale's NFC-e does.
    fiscal.TemInternet = [] { return false; };
    EXPECT_FALSE(f.Logica().TemInternet());
    fiscal.TemInternet = [] { return true; };
    EXPECT_TRUE(f.Logica().TemInternet());
    // Without a connection the authority's operations only say so.
    f.Logica().TemInternet = [] { return false; };
    f.AdvGlowButton1->Click();
    EXPECT_EQ(Messages().Last().text, "Operação indisponível, o computador está sem internet!");
    // Resending the authorised row is refused in the manager's box.
    f.Logica().TemInternet = [] { return true; };
    std::string caixa;
    OnNextModal([&](ui::Form& d) {
        caixa = d.Caption();
        d.Close();
    });
    f.btnValidar->Click();
    EXPECT_EQ(caixa, "Gerenciador de NFCe");
    // The status panel covers the list's place, its "Fechar" within it.
    f.MostraPainelStatus();
    ProcessEvents();
    EXPECT_GE(f.pnlStatus->Top(), f.DBGrid1->Top());
    EXPECT_LE(f.btnFecharStatus->Top() + f.btnFecharStatus->Height(), f.pnlStatus->Height());
    EXPECT_LE(f.gridStatus->Top() + f.gridStatus->Height(), f.pnlStatus->Height());
    SavePng(f, Png("pos-gerenciador-status.png"));
    f.pnlStatus->Hide();
    ProcessEvents();
    const std::string png = Png("pos-gerenciador-nfce.png");
    SavePng(f, png);
    EXPECT_GT(std::filesystem::file_size(png), 3000u);

    // The sequence change asks the technician password; a wrong one is refused.
    ZeraTentativasSenha();
    OnNextModal([](ui::Form& d) {
        ui::Edit* e = nullptr;
        for (std::size_t i = 0; i < d.ComponentCount(); ++i)
            if (auto* c = dynamic_cast<ui::Edit*>(d.Components(i))) e = c;
        ASSERT_NE(e, nullptr);
        e->SetText("errada");
        d.SetModalResult(ui::mrOk);
    });
    f.A1Click();
    EXPECT_EQ(Messages().Last().text, "Senha inválida!");
    ZeraTentativasSenha();

    // A number not typed for voiding is refused in Portuguese, naming its field.
    for (const char* resposta : {"", "1", "2"})
        OnNextModal([resposta](ui::Form& d) {
            for (std::size_t i = 0; i < d.ComponentCount(); ++i)
                if (auto* e = dynamic_cast<ui::Edit*>(d.Components(i))) e->SetText(resposta);
            d.SetModalResult(ui::mrOk);
        });
    std::string recusa;
    OnNextModal([&](ui::Form& d) {
        if (auto* c = dynamic_cast<common::TfrmDialog*>(&d)) recusa = c->Men->Caption();
        d.Close();
    });
    f.G1Click();
    EXPECT_EQ(recusa, "Informe o campo Série.");
    f.Close();
}

// Over a few thousand of today's NFC-e the window reads a page when it opens
// and when it filters again; the last row is still reached, and what needs
// every row (the count, the month's export) sees them all.
TEST_F(Janelas, GerenciadorLeSoUmaPaginaAteQueQueiramTodas) {
    constexpr int kMais = 3000;  // after the two of SetUp (numbers 1 and 2)
    {
        platform::db::TransactionScope scope(tdb.Db().DefaultTransaction());
        platform::db::Query q(tdb.Db());
        q.SetSQL("INSERT INTO VENDAS (COD_VEN, COD_EMP, COD_CAI, COD_CLI, COD_TPV, DATA_VEN, DATA_HORA_VEN, "
                 "TOTAL_VEN, NFCE_NUM, NFCE_SERIE, CHAVE_NFCE, NFCE_PROTOCOLO, NFCE_CANCELADA, OFFLINE, INUTILIZADA, "
                 "CANCELADA_VEN) VALUES (:C, 1, 1, 1, 1, CURRENT_DATE, CURRENT_TIMESTAMP, 3, :N, 1, :K, "
                 "'135260000000001', :X, 0, 0, 0)");
        for (int i = 0; i < kMais; ++i) {
            q.ParamByName("C").SetAsInteger(1000 + i);
            q.ParamByName("N").SetAsInteger(3 + i);
            q.ParamByName("K").SetAsString("3526121122233300018165001" + std::to_string(100000000 + i) + "1000000011");
            q.ParamByName("X").SetAsString(i % 7 == 0 ? "S" : "N");
            q.ExecSQL();
        }
        scope.Commit();
    }
    constexpr int kTodas = kMais + 2;
    TfrmGerenciador f;
    Abre(f);
    ProcessEvents();
    const auto* vista = static_cast<QTableWidget*>(f.DBGrid1->Widget());
    const auto soUmaPagina = [&] {
        EXPECT_GT(vista->rowCount(), 20);  // titles and the rows in sight
        EXPECT_LT(vista->rowCount(), 200);
        EXPECT_LT(f.Logica().Lista.Lidas(), 200u);
        EXPECT_EQ(f.DBGrid1->Row(), 1);
        EXPECT_EQ(f.DBGrid1->Cells(2, 1), "601");
    };
    soUmaPagina();
    f.BtnOk->Click();
    ProcessEvents();
    soUmaPagina();

    // Ctrl+End goes to the last NFC-e, in the list's order and colour.
    Focus(*f.DBGrid1);
    PressKey(ui::VK_END, ui::ssCtrl);
    EXPECT_EQ(f.DBGrid1->Row(), kTodas);
    EXPECT_EQ(f.Logica().Atual, kTodas - 1);
    EXPECT_EQ(f.DBGrid1->Cells(4, kTodas), std::to_string(kTodas));
    EXPECT_EQ(f.DBGrid1->Cells(2, kTodas), std::to_string(1000 + kMais - 1));
    EXPECT_EQ(f.DBGrid1->RowColor(kTodas), f.Legenda[0]->Font().color);
    EXPECT_EQ(f.DBGrid1->Cells(0, kTodas - 3), "Cancelada");  // number 2999
    EXPECT_EQ(f.DBGrid1->RowColor(kTodas - 3), f.Legenda[1]->Font().color);
    EXPECT_EQ(f.Logica().Linha()->NFCE_NUM, kTodas);

    // Filtered again, the month's export and the count still see every row.
    f.BtnOk->Click();
    soUmaPagina();
    std::vector<std::string> passos;
    sys::TempFolder destino{"pos-gerenciador-mes"};
    f.Logica().ExportaNotasMes(destino.Path(), [&](const std::string& p) { passos.push_back(p); });
    ASSERT_FALSE(passos.empty());
    EXPECT_EQ(passos.front(), "Copiando arquivos 0/" + std::to_string(kTodas));
    EXPECT_EQ(f.DBGrid1->RowCount(), kTodas + 1);
    EXPECT_EQ(vista->rowCount(), kTodas + 1);
    EXPECT_EQ(f.DBGrid1->Cells(4, kTodas), std::to_string(kTodas));
}

TEST_F(Janelas, CancelamentoPedeConfirmacaoEJustificativa) {
    TfrmGerenciador f;
    Abre(f);
    ASSERT_EQ(f.DBGrid1->RowCount(), 3);
    f.Logica().Atual = 0;  // the authorised row
    const std::string xml = f.Logica().XmlAutorizada(f.Logica().Lista[0]);
    std::filesystem::create_directories(sys::ExtractFilePath(xml));
    std::ofstream(xml) << "<NFe/>";
    const auto botao = [](ui::Form& d, const std::string& nome) {
        for (std::size_t i = 0; i < d.ComponentCount(); ++i)
            if (auto* b = dynamic_cast<ui::Button*>(d.Components(i)); b && b->Name() == nome) return b;
        return static_cast<ui::Button*>(nullptr);
    };
    // "Não" to the question: no justification is asked, nothing is sent.
    std::vector<std::string> janelas;
    OnNextModal([&](ui::Form& d) {
        janelas.push_back(d.Caption());
        ASSERT_NE(botao(d, "Nao"), nullptr);
        botao(d, "Nao")->Click();
    });
    f.AdvGlowButton5->Click();
    EXPECT_EQ(janelas, std::vector<std::string>{"Gerenciamento de NFCe"});
    // "Sim", then Cancelar at the justification, offered with the fixed text.
    janelas.clear();
    std::string oferecida;
    OnNextModal([&](ui::Form& d) {
        janelas.push_back(d.Caption());
        ASSERT_NE(botao(d, "Sim"), nullptr);
        botao(d, "Sim")->Click();
    });
    OnNextModal([&](ui::Form& d) {
        janelas.push_back(d.Caption());
        for (std::size_t i = 0; i < d.ComponentCount(); ++i)
            if (auto* e = dynamic_cast<ui::Edit*>(d.Components(i))) oferecida = e->Text();
        d.SetModalResult(ui::mrCancel);
    });
    f.AdvGlowButton5->Click();
    EXPECT_EQ(janelas, (std::vector<std::string>{"Gerenciamento de NFCe", "Cancelamento de NFC-e"}));
    EXPECT_EQ(oferecida, kJustificativaCancelamento);
    EXPECT_TRUE(avisos.empty());
    f.Close();
}

// A refused print or send says why and nothing else: the question of the
// print comes only for a row with a document, the status panel only once a
// send starts.
TEST_F(Janelas, ImpressaoEEnvioRecusadosSoDizemPorque) {
    Sql("INSERT INTO VENDAS (COD_VEN, COD_EMP, COD_CAI, COD_CLI, COD_TPV, DATA_VEN, DATA_HORA_VEN, TOTAL_VEN, "
        "NFCE_NUM, NFCE_SERIE, CHAVE_NFCE, NFCE_CANCELADA, OFFLINE, INUTILIZADA, CANCELADA_VEN) VALUES (603, 1, 1, 1, "
        "1, CURRENT_DATE, CURRENT_TIMESTAMP, 0.01, 3, 1, '35261211222333000181650010000000030000000031', 'N', 0, 1, 0)");
    TfrmGerenciador f;
    Abre(f);
    ASSERT_EQ(f.DBGrid1->RowCount(), 4);
    // The authorised row's document is not at this station.
    std::filesystem::remove(f.Logica().XmlAutorizada(f.Logica().Lista[0]));
    const struct {
        int linha;  // 0 authorised without its XML here, 2 voided
        ui::Button* botao;
        const char *titulo, *texto;
    } casos[] = {
        {2, f.btnImprimir, "Gerenciamento de NFCe", "NFCe Inutilizada não gera Danfe!"},
        {0, f.btnImprimir, "Gerenciador de Arquivos", "Arquivo XML não encontrado"},
        {0, f.btnValidar, "Gerenciador de NFCe", "NFCe já enviada"},
        {2, f.btnValidar, "Gerenciamento de NFCe", "NFCe Inutilizada"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(std::string(c.botao->Name()) + " on row " + std::to_string(c.linha));
        f.Logica().Atual = c.linha;
        std::vector<std::string> janelas;
        std::string texto;
        OnNextModal([&](ui::Form& d) {
            janelas.push_back(d.Caption());
            if (auto* m = dynamic_cast<common::TfrmDialog*>(&d)) texto = m->Men->Caption();
            d.Close();
        });
        c.botao->Click();
        EXPECT_EQ(janelas, std::vector<std::string>{c.titulo});
        EXPECT_EQ(texto.substr(0, std::string(c.texto).size()), c.texto);
        EXPECT_FALSE(f.pnlStatus->Visible());
        EXPECT_TRUE(f.btnFecharStatus->Enabled());
    }
    // Without a connection the sends refuse before the panel too.
    f.Logica().TemInternet = [] { return false; };
    for (ui::Button* b : {f.btnValidar, f.AdvGlowButton2}) {
        b->Click();
        EXPECT_EQ(Messages().Last().text, kSemInternet) << b->Name();
        EXPECT_FALSE(f.pnlStatus->Visible()) << b->Name();
    }
    f.Close();
}

// The input box answers Enter with its text and Esc with nothing, as typed.
TEST_F(Janelas, CaixaDeTextoEnterConfirmaEscDesiste) {
    const struct {
        ui::Word tecla;
        bool aceita;
    } casos[] = {{ui::VK_RETURN, true}, {ui::VK_ESCAPE, false}};
    for (const auto& c : casos) {
        std::string valor = "JUSTIFICATIVA OFERECIDA";
        OnNextModal([&](ui::Form& d) {
            Type("X");
            PressKey(c.tecla);
            // A key the box ignores leaves it open: closed here so the case fails, not hangs.
            if (d.ModalResult() == ui::mrNone) d.SetModalResult(c.aceita ? ui::mrCancel : ui::mrOk);
        });
        EXPECT_EQ(InputQuery("Cancelamento de NFC-e", "Justificativa", valor), c.aceita) << c.tecla;
        EXPECT_EQ(valor, c.aceita ? "JUSTIFICATIVA OFERECIDAX" : "JUSTIFICATIVA OFERECIDA") << c.tecla;
    }
}

TEST_F(Janelas, PendentesAbreComAContagem) {
    TfEnvioPendentes f;
    std::string rotulo;
    int linhas = 0;
    OnNextModal([&](ui::Form& d) {
        rotulo = f.lblnotas->Caption();
        linhas = f.DBGrid1->RowCount();
        d.Close();
    });
    EXPECT_EQ(f.VerificaPendentes(sys::Date() - 1), 1);
    EXPECT_EQ(rotulo, "Foi encontrado no sistema: 001 NFC-e Pendente!");
    EXPECT_EQ(linhas, 2);
    EXPECT_EQ(f.DBGrid1->Cells(1, 1), "602");
}

// The recovery button's two mouse buttons: the left one searches the row's
// folder of sent files, the right one asks for the XML file; on both forms.
TEST_F(Janelas, RecuperacaoBotaoDireitoEscolheArquivoEsquerdoProcuraPasta) {
    const std::string falta = pasta.File("nao-existe.xml");
    const std::string semPasta =
        "Nenhuma pasta de XML contendo dados da NFC-e selecionada foi localizada! tente com o botão direito do mouse "
        "e informe um caminho...";
    const auto clica = [&](ui::Button& b, ui::MouseButton botao) {
        std::string caixa;
        if (botao == ui::MouseButton::Right) {
            OnNextFileDialog(falta);
            OnNextModal([&](ui::Form& d) {
                if (auto* c = dynamic_cast<common::TfrmDialog*>(&d)) caixa = c->Men->Caption();
                d.Close();
            });
        }
        Messages().Clear();
        ui::testing::MouseClick(b, botao);
        return botao == ui::MouseButton::Right ? caixa : (Messages().Shown().empty() ? "" : Messages().Last().text);
    };
    {
        TfrmGerenciador f;
        Abre(f);
        f.Logica().Atual = 1;  // the offline row, no folder of sent files
        EXPECT_EQ(clica(*f.AdvGlowButton6, ui::MouseButton::Left), semPasta);
        const std::string direito = clica(*f.AdvGlowButton6, ui::MouseButton::Right);
        EXPECT_EQ(direito.rfind("XML não encontrado!", 0), 0u) << direito;
        EXPECT_NE(direito.find(falta), std::string::npos) << direito;
        // Without a connection the right button says so before any file dialog opens.
        f.Logica().TemInternet = [] { return false; };
        Messages().Clear();
        ui::testing::MouseClick(*f.AdvGlowButton6, ui::MouseButton::Right);
        ASSERT_FALSE(Messages().Shown().empty());
        EXPECT_EQ(Messages().Last().text, "Operação indisponível, o computador está sem internet!");
        f.Close();
    }
    TfEnvioPendentes p;
    p.Logica().Configura = [] {};
    std::string esquerdo, direito;
    OnNextModal([&](ui::Form&) {
        esquerdo = clica(*p.AdvGlowButton6, ui::MouseButton::Left);
        direito = clica(*p.AdvGlowButton6, ui::MouseButton::Right);
        p.Close();
    });
    EXPECT_EQ(p.VerificaPendentes(sys::Date() - 1), 1);
    EXPECT_EQ(esquerdo, semPasta);
    // The same row is still chosen after the left button's search.
    EXPECT_EQ(direito.rfind("XML não encontrado!", 0), 0u) << direito;
    EXPECT_NE(direito.find(falta), std::string::npos) << direito;
}

// The left button's search of the row's folder shows the wait window while it
// consults each file, and hides it at the end.
TEST_F(Janelas, RecuperacaoPelaPastaMostraAEspera) {
    std::vector<std::string> espera;
    Ambiente().StatusGerando = [&](const std::string& t) { espera.push_back(t); };
    TfrmGerenciador f;
    Abre(f);
    f.Logica().pastas.EnvioRetorno = pasta.Path();
    f.Logica().Atual = 1;  // series 1, number 2
    std::filesystem::create_directories(pasta.Path() + "00100002");
    std::ofstream(pasta.Path() + "00100002/nada.xml") << "<nada/>";
    std::string caixa;
    OnNextModal([&](ui::Form& d) {
        if (auto* c = dynamic_cast<common::TfrmDialog*>(&d)) caixa = c->Men->Caption();
        d.Close();
    });
    f.AdvGlowButton6->Click();
    EXPECT_EQ(caixa, "Nenhum XML foi encontrado para a NFC-e selecionada!");
    EXPECT_EQ(espera, (std::vector<std::string>{"Processando, Aguarde!", ""}));
    f.Close();
}

// The synchronisation's folder list: the keys walk it without touching the
// boxes, Space ticks or unticks the current folder, a click its own.
TEST_F(Janelas, SincronizacaoTeclasPercorremAListaSemDesmarcar) {
    for (const char* sub : {"A", "B", "C"})
        std::filesystem::create_directories(pasta.Path() + "XML/" + dm.sessao.CnpjEmpNum + "/" + sub);
    TfCopiaXML f;
    f.Show();
    ProcessEvents();
    ASSERT_EQ(f.copia.CheckListBox1.size(), 3u);
    const auto marcas = [&] {
        std::string r;
        for (int i = 1; i <= 3; ++i) r += f.CheckListBox1->Cells(0, i) == "X" ? "X" : "-";
        return r;
    };
    EXPECT_EQ(marcas(), "XXX");
    Focus(*f.CheckListBox1);
    f.CheckListBox1->SetRow(1);  // as a click on the first box
    EXPECT_EQ(marcas(), "-XX");
    const struct {
        ui::Word tecla;
        int linha;
        const char* depois;
    } passos[] = {{ui::VK_DOWN, 2, "-XX"}, {ui::VK_DOWN, 3, "-XX"}, {ui::VK_SPACE, 3, "-X-"},
                  {ui::VK_UP, 2, "-X-"},   {ui::VK_HOME, 1, "-X-"}, {ui::VK_SPACE, 1, "XX-"},
                  {ui::VK_END, 3, "XX-"},  {ui::VK_LEFT, 3, "XX-"}, {ui::VK_SPACE, 3, "XXX"}};
    for (const auto& p : passos) {
        PressKey(p.tecla);
        EXPECT_EQ(f.CheckListBox1->Row(), p.linha) << p.tecla;
        EXPECT_EQ(marcas(), p.depois) << p.tecla;
    }
    for (std::size_t i = 0; i < 3; ++i) EXPECT_TRUE(f.copia.CheckListBox1[i].marcada) << i;
    f.Close();
}

// The tables screen's start question: asked once, only while the key says "N"
// and no authorised document lies in the station's folder; the key then "S"
// whatever the answer.
TEST_F(Janelas, PerguntaDeSincronizarXMLsUmaVezComAPastaVazia) {
    const std::string dados = pasta.Path() + "dados/";
    setenv("MV_DATA", dados.c_str(), 1);
    const std::string autorizadas = PastasDaEmpresa(dm.sessao.CnpjEmpNum).Autorizadas;
    const std::string dovu = pasta.File("dovuzazodav.ini");
    const std::string pergunta = "Não foi encontrado nenhum XML na pasta do sistema deseja Sincronizar os XMLs?";
    struct Caso {
        const char* chave;  // nullptr: missing
        bool comArquivo;
        int resposta;
        bool pergunta, abre;
        const char* depois;
    } casos[] = {
        {nullptr, false, ui::IDYES, true, true, "S"},
        {"N", false, ui::IDNO, true, false, "S"},
        {"S", false, ui::IDYES, false, false, "S"},
        {"N", true, ui::IDYES, false, false, "N"},
    };
    for (const Caso& c : casos) {
        std::filesystem::remove_all(dados);
        std::filesystem::create_directories(autorizadas + "202612");
        if (c.comArquivo) std::ofstream(autorizadas + "202612/" + "x-nfe.xml") << "<nfeProc/>";
        {
            std::ofstream ini(dovu);
            ini << "[ConfiguracaoLocal]\n";
            if (c.chave) ini << "SINCRONIZA_XML=" << c.chave << "\n";
        }
        Messages().Clear();
        Messages().Answer(c.resposta);
        std::string aberta;
        if (c.abre)
            OnNextModal([&](ui::Form& d) {
                aberta = d.Caption();
                d.Close();
            });
        PerguntaSincronizaXML();
        const bool perguntou = !Messages().Shown().empty() && Messages().Last().text == pergunta;
        EXPECT_EQ(perguntou, c.pergunta) << (c.chave ? c.chave : "-") << c.comArquivo;
        if (perguntou) {
            EXPECT_EQ(Messages().Last().title, "Atenção");
        }
        EXPECT_EQ(aberta, c.abre ? "Sincronização de XMLs emitidos" : "");
        EXPECT_EQ(sys::TIniFile(dovu).ReadString("ConfiguracaoLocal", "SINCRONIZA_XML"), c.depois);
    }
    unsetenv("MV_DATA");
}

// The data module's check: pending sends from DATA_VERFICA_PENDENTES on, today
// when that is no date; the form only when there is something to send.
TEST_F(Janelas, VerificaNFCePendenteDesdeADataGuardada) {
    Sql("UPDATE VENDAS SET DATA_VEN = CURRENT_DATE - 3 WHERE COD_VEN = 602");
    struct Caso {
        std::string data;
        int pendentes;
    } casos[] = {{sys::DateToStr(sys::Date() - 5), 1},  // the sale three days ago is listed
                 {sys::DateToStr(sys::Date() - 1), 0},  // not before the date kept
                 {"nao e data", 0},                      // today
                 {"", 0}};
    for (const Caso& c : casos) {
        dm.config.DataVerificaPendentes = c.data;
        std::string rotulo;
        if (c.pendentes)
            OnNextModal([&](ui::Form& d) {
                if (auto* p = dynamic_cast<TfEnvioPendentes*>(&d)) rotulo = p->lblnotas->Caption();
                d.Close();
            });
        EXPECT_EQ(VerificaNFCePendente(), c.pendentes) << c.data;
        EXPECT_EQ(rotulo, c.pendentes ? "Foi encontrado no sistema: 001 NFC-e Pendente!" : "") << c.data;
    }
}

TEST_F(Janelas, ConsoleContabilDesativado) {
    TFrmGerOnvio f;
    f.Show();
    ProcessEvents();
    EXPECT_TRUE(f.RdApiDravelin->Checked());  // no settings file
    EXPECT_EQ(f.DBGrid1->Cells(0, 1), "Autorizada");
    EXPECT_EQ(f.DBGrid1->Cells(4, 1), "12,50");  // the sale's total
    f.DBGrid1->SetRow(1);
    f.C1->Click();
    EXPECT_EQ(ui::Clipboard().AsText(), f.DBGrid1->Cells(5, 1));
    EXPECT_EQ(ui::Clipboard().AsText().size(), 44u);
    f.rdNaoIntegrar->SetChecked(true);
    f.BtnConfig->Click();
    EXPECT_EQ(f.GbServidor->Caption(), "Servidor de integração / DESATIVADO");
    EXPECT_FALSE(f.GbPeriodo->Enabled());
    EXPECT_EQ(contabil::LeConfigContabil(pasta.Path(), 1).TipoContabil, "0");
    const std::string png = Png("pos-console-contabil.png");
    SavePng(f, png);
    EXPECT_GT(std::filesystem::file_size(png), 3000u);
    f.Close();
}

TEST_F(Janelas, CertificadoSalvaAntesDeConsultarOServico) {
    Tfconfiguracertificado f;
    f.Logica().Configura = [](fiscal::nfe::TOrviNFe&) {};
    f.Show();
    ProcessEvents();
    f.edtSENHA_CERTIFICADO->SetText("9");
    f.edtSenhaCert->SetText("segredo");
    std::string titulo;
    OnNextModal([&](ui::Form& d) {
        titulo = d.Caption();
        d.Close();
    });
    f.AdvGlowButton1->Click();
    EXPECT_EQ(titulo, "Status WebService");
    platform::db::TransactionScope scope(tdb.Db().DefaultTransaction());
    platform::db::Query q(tdb.Db());
    q.SetSQL("SELECT NFCE_ID_TOKEN, SENHA_CERTIFICADO FROM PARAMETROS WHERE COD_EMP = 1");
    q.Open();
    EXPECT_EQ(q.Fields(0).AsString(), "9");
    EXPECT_EQ(q.Fields(1).AsString().rfind("v2:", 0), 0u);
    q.Close();
    scope.Commit();
    f.Button2->Click();
}

TEST_F(Janelas, FichaDasUltimasVendas) {
    TfrmConsVendaFicha f;
    int impressa = 0;
    AbreFicha(f, impressa);
    ASSERT_EQ(f.QVendas->RowCount(), 3);
    EXPECT_EQ(f.QVendas->Cells(0, 1), "602");
    f.QVendas->SetRow(1);
    OnNextModal([](ui::Form& d) { dynamic_cast<common::TfrmDialog&>(d).SimClick(); });
    f.BtnImprimir->Click();
    EXPECT_EQ(impressa, 6021);
}

// The chosen sale's items below it (a cancelled one left out, a sale without
// any keeps one empty row), and "Sair" closing without a print.
TEST_F(Janelas, FichaMostraOsItensDaVendaESaiSemImprimir) {
    Sql("INSERT INTO ITENS_VENDA (COD_VEN, ORDEM, COD_PRO, COD_EMP, QUANT, VALOR, CANCELADO) VALUES (601, 1, 2703, 1, 2, 5, 0)");
    Sql("INSERT INTO ITENS_VENDA (COD_VEN, ORDEM, COD_PRO, COD_EMP, QUANT, VALOR, CANCELADO) VALUES (601, 2, 2704, 1, 1, 2.5, 1)");
    TfrmConsVendaFicha f;
    int impressa = 0;
    AbreFicha(f, impressa);
    ASSERT_EQ(f.QVendas->RowCount(), 3);
    const struct {
        int linha;
        const char* venda;
        int linhasItens;
        const char* produto;
        const char* quant;
    } casos[] = {{2, "601", 2, "2703", "2,000"}, {1, "602", 2, "", ""}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.venda);
        f.QVendas->SetRow(c.linha);
        EXPECT_EQ(f.QVendas->Cells(0, c.linha), c.venda);
        EXPECT_EQ(f.QItens->RowCount(), c.linhasItens);
        EXPECT_EQ(f.QItens->Cells(0, 1), c.produto);
        EXPECT_EQ(f.QItens->Cells(2, 1), c.quant);
    }
    f.BtnSair->Click();
    EXPECT_FALSE(f.Showing());
    EXPECT_EQ(impressa, 0);
}

// The PED header's codes are checked as they are left: the name shows, or the
// message with the focus back; leaving the sale type saves the header.
TEST_F(Janelas, VendaPEDCabecalhoConferidoAoSairDeCadaCodigo) {
    Sql("UPDATE OR INSERT INTO VENDEDOR (COD_VEND, NOME_VEND, ATIVO_VEND) VALUES (1, 'BALCAO', 'S') MATCHING (COD_VEND)");
    Sql("UPDATE OR INSERT INTO VENDEDOR (COD_VEND, NOME_VEND, ATIVO_VEND) VALUES (2, 'PARADO', 'N') MATCHING (COD_VEND)");
    TFrmVendasPED f;
    f.Show();
    ProcessEvents();
    f.EdtNumero->SetText("557");
    struct Caso {
        ui::Edit* cod;
        const char *codigo, *aviso;
        ui::Edit* nome;
        const char* nomeEsperado;
    };
    for (const Caso& c : {Caso{f.EdtCodcli, "999", "Cliente não Cadastrado", f.EdtNomecli, ""},
                          Caso{f.EdtCodcli, "", "Erro ao Buscar o Cliente", f.EdtNomecli, ""},
                          Caso{f.EdtCodcli, "1", "", f.EdtNomecli, "CONSUMIDOR FINAL"},
                          Caso{f.EdtCodVend, "2", "Vendedor não Ativo", f.EdtNomeVend, ""},
                          Caso{f.EdtCodVend, "1", "", f.EdtNomeVend, "BALCAO"},
                          Caso{f.EdtCodTPV, "99", "Tipo de Venda não Cadastrado", f.EdtNomeTPV, ""}}) {
        SCOPED_TRACE(c.cod->Name() + " = " + c.codigo);
        Focus(*c.cod);
        c.cod->SetText(c.codigo);
        Messages().Clear();
        Focus(*f.EdtModelo);
        EXPECT_EQ(Messages().Shown().empty() ? "" : Messages().Last().text, c.aviso);
        EXPECT_EQ(c.nome->Text(), c.nomeEsperado);
        EXPECT_EQ(c.cod->Focused(), *c.aviso != 0);
    }
    // The tool bar checks nothing.
    Focus(*f.EdtCodcli);
    f.EdtCodcli->SetText("999");
    Messages().Clear();
    Focus(*f.BotaoSair);
    EXPECT_TRUE(Messages().Shown().empty());
    f.EdtCodcli->SetText("1");
    // The last code left saves the header.
    Focus(*f.EdtCodTPV);
    f.EdtCodTPV->SetText("1");
    Focus(*f.EdtModelo);
    EXPECT_GT(f.Logica().EdtCodigo, 0) << (Messages().Shown().empty() ? "" : Messages().Last().text);
    EXPECT_FALSE(f.Panel3->Enabled());
    f.Close();
}

TEST_F(Janelas, VendaPEDDaTelaAoFechamento) {
    Sql("UPDATE FORMAS_PAGAMENTO SET USAR_PAF_ECF = 'S' WHERE CODIGO = 1");
    Sql("UPDATE OR INSERT INTO FORMAS_PAGAMENTO (CODIGO, DESCRICAO, TIPO, USA_TEF, USAR_PAF_ECF) VALUES (9, 'TROCO', "
        "'TR', 'N', 'S') MATCHING (CODIGO)");
    Sql("UPDATE OR INSERT INTO INDICE_FORMA_PAGAMENTO (COD_CAIXA, COD_EMP, COD_FORMA, INDICE) VALUES (1, 1, 1, '01') "
        "MATCHING (COD_CAIXA, COD_EMP, COD_FORMA)");
    Sql("UPDATE OR INSERT INTO VENDEDOR (COD_VEND, NOME_VEND, ATIVO_VEND) VALUES (1, 'BALCAO', 'S') MATCHING (COD_VEND)");
    TFrmVendasPED f;
    f.Show();
    ProcessEvents();
    EXPECT_EQ(f.EdtModelo->Text(), "02");
    EXPECT_EQ(f.EdtSerie->Text(), "D");
    f.EdtCodcli->SetText("1");
    f.EdtCodVend->SetText("1");
    f.EdtCodTPV->SetText("1");
    f.EdtNumero->SetText("555");
    f.BtnGravarClick();
    ASSERT_GT(f.Logica().EdtCodigo, 0) << (Messages().Shown().empty() ? "" : Messages().Last().text);
    EXPECT_FALSE(f.Panel3->Enabled());
    f.EdtCodPro->SetText("7896006711117");  // the barcode gives the product
    f.EdtCodPro->OnExit(*f.EdtCodPro);
    EXPECT_EQ(f.EdtNomePro->Text(), "ARROZ BRANCO TIPO 1 5KG");
    f.BtnGravaClick();
    EXPECT_EQ(f.EdtTotalLiq->Caption(), "27,90");
    const int venda = f.Logica().EdtCodigo;
    OnNextModal([](ui::Form& d) {
        auto& fecha = dynamic_cast<TFrmFechaVendaPED&>(d);
        ASSERT_EQ(fecha.DBGridFormas->Cells(1, 1), "27,90");
        // Down and Up move between the two discount edits.
        Focus(*fecha.EdtValorDesconto);
        PressKey(ui::VK_DOWN);
        EXPECT_TRUE(fecha.EdtPercentualDesconto->Focused());
        PressKey(ui::VK_UP);
        EXPECT_TRUE(fecha.EdtValorDesconto->Focused());
        ASSERT_EQ(fecha.DBGridFormas->Cells(1, 1), "27,90");
        fecha.DBGridFormas->SetCells(1, 1, "30,00");
        fecha.BtnOkClick();
    });
    f.BtnFecharClick();
    EXPECT_EQ(f.Logica().EdtCodigo, 0);
    platform::db::TransactionScope scope(tdb.Db().DefaultTransaction());
    platform::db::Query q(tdb.Db());
    q.SetSQL("SELECT LIST(COD_FORMA || ':' || CAST(VALOR AS NUMERIC(18,2)), ' ') FROM VENDAS_FORMAS_PAGAMENTO WHERE "
             "COD_VENDA = " + std::to_string(venda));
    q.Open();
    EXPECT_EQ(q.Fields(0).AsString(), "1:30.00 9:2.10");
    q.Close();
    scope.Commit();
    const std::string png = Png("pos-vendas-ped.png");
    SavePng(f, png);
    f.Close();
}

// The lines saved are read back from the grid, in their order, and a line is
// cancelled by choosing its row; the consult finds the note and cancels it.
TEST_F(Janelas, VendaPEDLinhasNaGradeECancelamentoDaLinhaEscolhida) {
    Sql("UPDATE OR INSERT INTO VENDEDOR (COD_VEND, NOME_VEND, ATIVO_VEND) VALUES (1, 'BALCAO', 'S') MATCHING (COD_VEND)");
    Sql("INSERT INTO PRODUTO (COD_PRO, NOME_PRO, DESC_CUPOM, VALOR_PRO, ATIVO_PRO) VALUES (9101, 'CAFE', 'CAFE', 10, 'S')");
    Sql("INSERT INTO PRODUTO (COD_PRO, NOME_PRO, DESC_CUPOM, VALOR_PRO, ATIVO_PRO) VALUES (9102, 'ACUCAR', 'ACUCAR', 4.5, "
        "'S')");
    TFrmVendasPED f;
    f.Show();
    ProcessEvents();
    ASSERT_NE(f.GradeLinhas, nullptr);
    EXPECT_EQ(f.GradeLinhas->Name(), "DBGrid1");
    f.EdtCodcli->SetText("1");
    f.EdtCodVend->SetText("1");
    f.EdtCodTPV->SetText("1");
    f.EdtNumero->SetText("556");
    ASSERT_TRUE(f.BtnGravarClick()) << (Messages().Shown().empty() ? "" : Messages().Last().text);
    // No line yet: one empty row under the titles.
    EXPECT_EQ(f.GradeLinhas->RowCount(), 2);
    EXPECT_EQ(f.GradeLinhas->Cells(0, 1), "");
    EXPECT_EQ(f.GradeLinhas->Row(), 1);
    EXPECT_FALSE(f.CancelaItem());  // no line: nothing asked
    EXPECT_TRUE(Messages().Shown().empty());
    struct Item {
        const char *codigo, *quant, *desconto;
    };
    for (const Item& i : {Item{"7896006711117", "2", ""}, Item{"9101", "1", "1,00"}, Item{"9102", "3", ""}}) {
        f.EdtCodPro->SetText(i.codigo);
        f.EdtCodPro->OnExit(*f.EdtCodPro);
        f.EdtQuant->SetText(i.quant);
        f.EdtDescVr->SetText(i.desconto);
        f.BtnGrava->Click();
    }
    auto linha = [&f](int r) {
        std::vector<std::string> l;
        for (int c = 0; c < f.GradeLinhas->ColCount(); ++c) l.push_back(f.GradeLinhas->Cells(c, r));
        return l;
    };
    using Linha = std::vector<std::string>;
    ASSERT_EQ(f.GradeLinhas->RowCount(), 4);
    EXPECT_EQ(linha(0), (Linha{"Ordem", "Produto", "Quant.", "Valor", "Desconto", "Total"}));
    const std::string arroz = std::to_string(f.Logica().Itens.at(0).COD_PRO);
    EXPECT_EQ(linha(1), (Linha{"1", arroz, "2,000", "27,90", "0,00", "55,80"}));
    EXPECT_EQ(linha(2), (Linha{"2", "9101", "1,000", "10,00", "1,00", "9,00"}));
    EXPECT_EQ(linha(3), (Linha{"3", "9102", "3,000", "4,50", "0,00", "13,50"}));
    EXPECT_EQ(f.EdtTotalLiq->Caption(), "78,30");
    const int venda = f.Logica().EdtCodigo;
    auto itens = [&] {
        return Um("SELECT LIST(ORDEM || ':' || COD_PRO || ':' || CANCELADO, ' ') FROM (SELECT * FROM ITENS_VENDA WHERE "
                  "COD_VEN = " + std::to_string(venda) + " ORDER BY ORDEM)");
    };
    EXPECT_EQ(itens(), "1:" + arroz + ":0 2:9101:0 3:9102:0");
    // The row chosen is the line cancelled: asked, No keeps it, Yes cancels it
    // (shown in red and out of the totals); the last line left is refused
    // before anything is asked.
    struct Cancela {
        int linha, resposta;
        bool cancelou;
        const char *aviso, *itens, *liquido;
    };
    for (const Cancela& c : {Cancela{2, ui::IDNO, false, "", "1:A:0 2:9101:0 3:9102:0", "78,30"},
                             Cancela{2, ui::IDYES, true, "", "1:A:0 2:9101:1 3:9102:0", "69,30"},
                             Cancela{1, ui::IDYES, true, "", "1:A:1 2:9101:1 3:9102:0", "13,50"},
                             Cancela{3, ui::IDYES, false, "Não pode cancelar todos os itens, cancele a venda.",
                                     "1:A:1 2:9101:1 3:9102:0", "13,50"}}) {
        SCOPED_TRACE(c.linha);
        Messages().Clear();
        f.GradeLinhas->SetRow(c.linha);
        Messages().Answer(c.resposta);
        EXPECT_EQ(f.CancelaItem(), c.cancelou);
        ASSERT_FALSE(Messages().Shown().empty());
        EXPECT_EQ(Messages().Shown().size(), 1u);
        EXPECT_EQ(Messages().Last().text, *c.aviso ? c.aviso : "Confirma o Cancelamento do Item?");
        std::string esperado = c.itens;
        esperado.replace(esperado.find('A'), 1, arroz);
        EXPECT_EQ(itens(), esperado);
        EXPECT_EQ(f.EdtTotalLiq->Caption(), c.liquido);
        EXPECT_EQ(f.GradeLinhas->RowCount(), 4);
    }
    EXPECT_EQ(f.GradeLinhas->RowColor(1), std::optional<ui::TColor>(ui::clRed));
    EXPECT_EQ(f.GradeLinhas->RowColor(2), std::optional<ui::TColor>(ui::clRed));
    EXPECT_EQ(f.GradeLinhas->RowColor(3), std::nullopt);
    // A new sale starts with an empty grid and nothing of the sale before.
    f.EdtCodPro->SetText("9101");
    f.EdtCodPro->OnExit(*f.EdtCodPro);
    f.LimpaNovaVenda();
    for (ui::Edit* e : {f.EdtCodcli, f.EdtNomecli, f.EdtCodVend, f.EdtNomeVend, f.EdtCodTPV, f.EdtNomeTPV, f.EdtNumero,
                        f.EdtCodigo, f.EdtCodPro, f.EdtNomePro, f.EdtValorUnit, f.EdtDescVr})
        EXPECT_EQ(e->Text(), "") << e->Name();
    EXPECT_EQ(f.EdtQuant->Text(), "1,000");
    EXPECT_EQ(f.EdtModelo->Text(), "02");
    // The product looked up before went with its sale: no line goes anywhere.
    const std::string todas = Um("SELECT COUNT(*) FROM ITENS_VENDA");
    Messages().Clear();
    f.BtnGravaClick();
    EXPECT_TRUE(Messages().Shown().empty());
    EXPECT_EQ(Um("SELECT COUNT(*) FROM ITENS_VENDA"), todas);
    EXPECT_EQ(f.GradeLinhas->RowCount(), 2);
    EXPECT_EQ(f.GradeLinhas->Cells(0, 1), "");
    EXPECT_EQ(f.EdtTotalLiq->Caption(), "0,00");
    EXPECT_TRUE(f.Panel3->Enabled());
    EXPECT_FALSE(f.Panel4->Enabled());
    f.Close();
}

// The sales consult: a cancelled sale reads in red with its buttons off; the
// key box follows the search kind; the customer's name beside its code.
TEST_F(Janelas, ConsultaDeVendasCanceladaEmVermelhoENomeDoCliente) {
    for (const char* v : {"621, 0", "622, 1"})
        Sql(std::string("INSERT INTO VENDAS (COD_VEN, CANCELADA_VEN, TOTAL_VEN, COD_EMP, COD_CAI, COD_CLI, COD_TPV, "
                        "DATA_VEN, DATA_HORA_VEN, NFCE_CANCELADA, OFFLINE, INUTILIZADA) VALUES (") +
            v + ", 5, 1, 1, 1, 1, CURRENT_DATE, CURRENT_TIMESTAMP, 'N', 0, 0)");
    TFrmConsVendas f;
    f.Show();
    ProcessEvents();
    EXPECT_EQ(f.ComboCons->Text(), "DATA");
    EXPECT_TRUE(f.EdtDataIni->Focused());
    EXPECT_FALSE(f.GB3->Enabled());
    f.BtnOKClick();
    ASSERT_EQ(f.DBGrid1->RowCount(), 3);
    EXPECT_EQ(f.DBGrid1->Cells(0, 2), "622");
    EXPECT_EQ(f.DBGrid1->RowColor(2), std::optional<ui::TColor>(ui::clRed));
    EXPECT_FALSE(f.DBGrid1->RowColor(1));
    f.DBGrid1->SetRow(2);
    EXPECT_FALSE(f.btnCancelar->Enabled());
    f.DBGrid1->SetRow(1);
    EXPECT_TRUE(f.btnTransformarNFCe->Enabled());
    for (const auto& [indice, legenda] : std::vector<std::pair<int, std::string>>{
             {0, "Código"}, {3, "Cupom Fiscal"}, {4, "CCF"}, {5, "Nota Fiscal"}, {2, "Cliente"}}) {
        f.ComboCons->SetItemIndex(indice);
        f.ComboCons->OnChange(*f.ComboCons);
        EXPECT_EQ(f.GB3->Caption(), legenda);
        EXPECT_TRUE(f.GB3->Enabled());
        EXPECT_EQ(f.GB2->Enabled(), indice == 2);
    }
    EXPECT_TRUE(f.EdtCodCli->Focused());
    // An unknown customer is refused and keeps the focus; a known one shows its name.
    Messages().Clear();
    f.EdtCodCli->SetText("999");
    Focus(*f.CheckEmp);
    ASSERT_FALSE(Messages().Shown().empty());
    EXPECT_EQ(Messages().Last().text, "Cliente não Cadastrado");
    EXPECT_TRUE(f.EdtCodCli->Focused());
    f.EdtCodCli->SetText("1");
    Focus(*f.CheckEmp);
    EXPECT_EQ(f.EdtNomeCli->Text(), "CONSUMIDOR FINAL");
    f.Close();
}

// A listed sale's colours: cancelled in red text; consigned ("S") and
// sales-force ("F") sales on their backgrounds in white, whatever else.
TEST(CoresConsVendas, PorCancelamentoEConsignacao) {
    constexpr ui::TColor kVermelhoClaro = 6184703, kLima = 0x00FF00;
    struct Caso {
        int cancelada;
        const char* consignada;
        ui::StringGrid::RowColors cores;
    };
    for (const Caso& c : {Caso{0, "N", {}}, Caso{0, "", {}}, Caso{1, "N", {ui::clRed, std::nullopt}},
                          Caso{0, "S", {ui::clWhite, kVermelhoClaro}}, Caso{0, "F", {ui::clWhite, kLima}},
                          Caso{1, "S", {ui::clWhite, kVermelhoClaro}}, Caso{1, "F", {ui::clWhite, kLima}},
                          Caso{0, "s", {}}}) {
        TConsVendas::Linha l;
        l.CANCELADA_VEN = c.cancelada;
        l.CONSIGNADA = c.consignada;
        EXPECT_EQ(CoresConsVendas(l), c.cores) << c.cancelada << c.consignada;
    }
}

// The sales consult paints each row by its rule, puts the cursor on the
// day's last sale, keeps a typed period across search kinds, opens the
// customer lookup from F2 and its button, and writes its search kind on
// closing, while opening again on "DATA" for today.
TEST_F(Janelas, ConsultaDeVendasCoresCursorLookupEPosicaoGravada) {
    for (const char* v : {"631, 0, 'S'", "632, 1, 'F'", "633, 0, 'N'"})
        Sql(std::string("INSERT INTO VENDAS (COD_VEN, CANCELADA_VEN, CONSIGNADA, TOTAL_VEN, COD_EMP, COD_CAI, COD_CLI, "
                        "COD_TPV, DATA_VEN, DATA_HORA_VEN, NFCE_CANCELADA, OFFLINE, INUTILIZADA) VALUES (") +
            v + ", 5, 1, 1, 1, 1, CURRENT_DATE, CURRENT_TIMESTAMP, 'N', 0, 0)");
    const sys::TDateTime hoje = sys::Date();
    {
        TFrmConsVendas f;
        int consultas = 0;
        f.ConsultaCliente = [&consultas] { ++consultas; };
        f.Show();
        ProcessEvents();
        f.BtnOKClick();
        ASSERT_EQ(f.DBGrid1->RowCount(), 4);
        EXPECT_EQ(f.DBGrid1->Row(), 3);
        EXPECT_TRUE(f.btnImprimir->Enabled());
        for (int r = 1; r <= 3; ++r)
            EXPECT_EQ((ui::StringGrid::RowColors{f.DBGrid1->RowColor(r), f.DBGrid1->RowBackground(r)}),
                      CoresConsVendas(f.Logica().Linhas[static_cast<std::size_t>(r - 1)]))
                << r;
        EXPECT_EQ(f.DBGrid1->RowBackground(1), ui::TColor(6184703));
        EXPECT_EQ(f.DBGrid1->RowBackground(3), std::nullopt);

        f.EdtDataIni->SetDate(hoje - 5);
        f.ComboCons->SetItemIndex(2);
        f.ComboCons->OnChange(*f.ComboCons);
        EXPECT_EQ(f.EdtDataIni->Date(), hoje - 5);
        EXPECT_TRUE(f.BtnConsCli->Visible());
        ASSERT_TRUE(f.EdtCodCli->Focused());
        PressKey(ui::VK_F2);
        EXPECT_EQ(consultas, 1);
        f.BtnConsCli->Click();
        EXPECT_EQ(consultas, 2);
        f.Close();
    }
    EXPECT_EQ(sys::TIniFile(pasta.File("dovuzazodav.ini")).ReadString("PosicaoCombobox", "FrmConsVendas.ComboCons"),
              "2");
    TFrmConsVendas g;
    g.Show();
    ProcessEvents();
    EXPECT_EQ(g.ComboCons->Text(), "DATA");
    EXPECT_EQ(g.EdtDataIni->Date(), hoje);
    EXPECT_FALSE(g.BtnConsCli->Visible());
    g.Close();
}

// Each search kind finds its sale among those without an NFC-e only; the
// code finds a sale of any company, the other kinds keep to the signed-in
// one unless "Todas as Empresas" is ticked.
TEST_F(Janelas, ConsultaDeVendasPorTipoSemNFCeEEmpresa) {
    for (const char* v : {"641, 1, NULL", "642, 2, NULL", "643, 1, 9"})
        Sql(std::string("INSERT INTO VENDAS (COD_VEN, COD_EMP, NFCE_NUM, CUPOM_FISCAL_VEN, R04_CCF, NUMERO_NOTA_FISCAL, "
                        "CANCELADA_VEN, TOTAL_VEN, COD_CAI, COD_CLI, COD_TPV, DATA_VEN, DATA_HORA_VEN, NFCE_CANCELADA, "
                        "OFFLINE, INUTILIZADA) VALUES (") +
            v + ", 900, 80, 70, 0, 5, 1, 1, 1, CURRENT_DATE, CURRENT_TIMESTAMP, 'N', 0, 0)");
    struct Caso {
        const char* tipo;
        const char* chave;
        bool todas;
        std::vector<int> vendas;
    };
    const Caso casos[] = {
        {"CÓDIGO", "641", false, {641}},      {"CÓDIGO", "642", false, {642}},
        {"CÓDIGO", "643", true, {}},          {"CÓDIGO", "601", true, {}},
        {"DATA", "", false, {641}},           {"DATA", "", true, {641, 642}},
        {"CLIENTE", "1", false, {641}},       {"CLIENTE", "1", true, {641, 642}},
        {"COO", "900", false, {641}},         {"COO", "900", true, {641, 642}},
        {"CCF", "80", false, {641}},          {"CCF", "81", true, {}},
        {"NOTA FISCAL", "70", true, {641, 642}}, {"NOTA FISCAL", "70", false, {641}},
    };
    TConsVendas c(dm, ecf, fiscal);
    c.EdtDataIni = c.EdtDataFin = sys::Date();
    for (const Caso& k : casos) {
        c.ComboCons = k.tipo;
        c.EdtCodigo = c.EdtCodCli = k.chave;
        c.CheckEmp = k.todas;
        ASSERT_EQ(c.BtnOKClick(), "") << k.tipo << k.chave;
        std::vector<int> achadas;
        for (const auto& l : c.Linhas) achadas.push_back(l.COD_VEN);
        EXPECT_EQ(achadas, k.vendas) << k.tipo << " " << k.chave << " " << k.todas;
    }
}

// Cancelling from the consult: a reason given up or of blanks only is
// refused with the information box and changes nothing; a reason typed is
// stored in capitals and the cancelled sale reads in red with its buttons off.
TEST_F(Janelas, ConsultaDeVendasCancelaComMotivoEmMaiusculas) {
    Sql("INSERT INTO VENDAS (COD_VEN, CANCELADA_VEN, TOTAL_VEN, COD_EMP, COD_CAI, COD_CLI, COD_TPV, DATA_VEN, "
        "DATA_HORA_VEN, NFCE_CANCELADA, OFFLINE, INUTILIZADA) VALUES (651, 0, 5, 1, 1, 1, 1, CURRENT_DATE, "
        "CURRENT_TIMESTAMP, 'N', 0, 0)");
    TFrmConsVendas f;
    f.Show();
    ProcessEvents();
    f.BtnOKClick();
    ASSERT_EQ(f.DBGrid1->RowCount(), 2);
    ASSERT_TRUE(f.btnCancelar->Enabled());
    const auto botao = [](ui::Form& d, const std::string& nome) {
        for (std::size_t i = 0; i < d.ComponentCount(); ++i)
            if (auto* b = dynamic_cast<ui::Button*>(d.Components(i)); b && b->Name() == nome) return b;
        return static_cast<ui::Button*>(nullptr);
    };
    struct Caso {
        bool confirma;
        const char* motivo;
        std::string info;
    };
    const std::string recusa = "É obrigatório inforar um motivo para o cancelamento|Cancelamento de venda";
    for (const Caso& c : {Caso{false, "desistiu", recusa}, Caso{true, "   ", recusa}, Caso{true, "cliente desistiu", ""}}) {
        std::vector<std::string> janelas;
        std::string info;
        OnNextModal([&](ui::Form& d) {
            janelas.push_back(d.Caption());
            ASSERT_NE(botao(d, "Sim"), nullptr);
            botao(d, "Sim")->Click();
        });
        OnNextModal([&](ui::Form& d) {
            janelas.push_back(d.Caption());
            for (std::size_t i = 0; i < d.ComponentCount(); ++i)
                if (auto* e = dynamic_cast<ui::Edit*>(d.Components(i))) e->SetText(c.motivo);
            d.SetModalResult(c.confirma ? ui::mrOk : ui::mrCancel);
        });
        if (!c.info.empty())
            OnNextModal([&](ui::Form& d) {
                auto& m = dynamic_cast<common::TfrmDialog&>(d);
                info = m.Men->Caption() + "|" + m.Caption();
                m.Close();
            });
        f.btnCancelar->Click();
        EXPECT_EQ(janelas, (std::vector<std::string>{"Cancelamento de venda", "Cancelamento de venda"})) << c.motivo;
        EXPECT_EQ(info, c.info) << c.motivo;
        EXPECT_EQ(Um("SELECT CANCELADA_VEN || '/' || COALESCE(OBS, '') FROM VENDAS WHERE COD_VEN = 651"),
                  c.info.empty() ? "1/CLIENTE DESISTIU" : "0/")
            << c.motivo;
    }
    ASSERT_EQ(f.DBGrid1->RowCount(), 2);
    EXPECT_EQ(f.DBGrid1->RowColor(1), std::optional<ui::TColor>(ui::clRed));
    EXPECT_FALSE(f.btnCancelar->Enabled());
    EXPECT_FALSE(f.btnTransformarNFCe->Enabled());
    EXPECT_FALSE(f.btnImprimir->Enabled());
    f.Close();
}

// The consult finds PED notes by code, number or period, and cancels the row
// chosen once asked; a cancelled note is told so.
TEST_F(Janelas, ConsultaVendasPEDBuscaECancelaANotaEscolhida) {
    for (const char* v : {"611, 777, 30", "612, 778, 12.5"})
        Sql(std::string("INSERT INTO VENDAS (COD_VEN, NUMERO_NOTA_FISCAL, TOTAL_VEN, COD_EMP, COD_CAI, COD_CLI, COD_TPV, "
                        "DATA_VEN, DATA_HORA_VEN, SERIE_NOTA_FISCAL, NFCE_CANCELADA, OFFLINE, INUTILIZADA, "
                        "CANCELADA_VEN) VALUES (") +
            v + ", 1, 1, 1, 1, CURRENT_DATE, CURRENT_TIMESTAMP, 'D', 'N', 0, 0, 0)");
    TFrmConsVendasPED f;
    f.Show();
    ProcessEvents();
    EXPECT_EQ(f.ComboCons->ItemIndex(), 0);
    auto linhas = [&f] {
        std::string r;
        for (int l = 1; l < f.DBGrid1->RowCount(); ++l) {
            std::string linha;
            for (int c = 0; c < f.DBGrid1->ColCount(); ++c) linha += (c ? "/" : "") + f.DBGrid1->Cells(c, l);
            if (linha == "/////") continue;  // the empty row of an empty grid
            r += (r.empty() ? "" : " | ") + linha;
        }
        return r;
    };
    struct Busca {
        int tipo;
        const char *chave, *aviso, *linhas;
    };
    for (const Busca& b : {Busca{0, "", "Digite o código da venda", ""}, Busca{0, "611", "", "611/777/D/CONSUMIDOR FINAL/30,00/"},
                           Busca{2, "778", "", "612/778/D/CONSUMIDOR FINAL/12,50/"},
                           Busca{2, "", "Digite o número da Nota Fiscal", ""},
                           Busca{1, "", "", "611/777/D/CONSUMIDOR FINAL/30,00/ | 612/778/D/CONSUMIDOR FINAL/12,50/"}}) {
        SCOPED_TRACE(b.chave);
        Messages().Clear();
        f.ComboCons->SetItemIndex(b.tipo);
        f.ComboCons->OnChange(*f.ComboCons);
        f.EdtCons->SetText(b.chave);
        f.BtnOk->Click();
        EXPECT_EQ(Messages().Shown().empty() ? "" : Messages().Last().text, b.aviso);
        EXPECT_EQ(linhas(), b.linhas);
        EXPECT_EQ(f.DBGrid1->Row(), 1);  // the first row, or the empty one
    }
    // The second row chosen: No keeps it, Yes cancels it, and again it is told cancelled.
    f.DBGrid1->SetRow(2);
    struct Cancela {
        int resposta;
        const char *ultima, *linhas;
    };
    for (const Cancela& c :
         {Cancela{ui::IDNO, "Confirma o Cancelamento da Nota Fiscal?", "611/777/D/CONSUMIDOR FINAL/30,00/ | 612/778/D/CONSUMIDOR FINAL/12,50/"},
          Cancela{ui::IDYES, "Confirma o Cancelamento da Nota Fiscal?",
                  "611/777/D/CONSUMIDOR FINAL/30,00/ | 612/778/D/CONSUMIDOR FINAL/12,50/S"},
          Cancela{ui::IDYES, "Nota Fiscal cancelada", "611/777/D/CONSUMIDOR FINAL/30,00/ | 612/778/D/CONSUMIDOR FINAL/12,50/S"}}) {
        Messages().Clear();
        if (std::string(c.ultima) != "Nota Fiscal cancelada") Messages().Answer(c.resposta);
        f.DBGrid1->SetRow(2);
        f.Cancela();
        ASSERT_FALSE(Messages().Shown().empty());
        EXPECT_EQ(Messages().Last().text, c.ultima);
        EXPECT_EQ(linhas(), c.linhas);
    }
    EXPECT_EQ(Um("SELECT LIST(COD_VEN || ':' || CANCELADA_VEN, ' ') FROM (SELECT * FROM VENDAS WHERE COD_VEN IN (611, 612) "
                 "ORDER BY COD_VEN)"),
              "611:0 612:1");
    f.Close();
}

}  // namespace
}  // namespace pos::gerenciador
