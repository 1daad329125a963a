// The table screen offscreen on a database made from db/: a table opened,
// two items of a product with two print places, F4, the conference and the
// hand-over to the sale screen; the hotel mode's words; the refresh thread.
#include "pos/forms/mesas.h"
#include "pos/forms/hotel.h"
#include "pos/forms/cliente_forms.h"
#include "pos/forms/modulos.h"
#include "pos/forms/adiantamentos_mesa.h"
#include "pos/forms/cons_mesas.h"
#include "pos/forms/detalhes_item_mesa.h"
#include "pos/forms/produto_forms.h"
#include "pos/forms/self_service.h"
#include "pos/forms/seleciona_itens.h"
#include "pos/forms/transf_mesa.h"
#include "pos/forms/vendas_caixa.h"
#include "pos/sale/demo_venda.h"
#include "pos/mesas/demo_mesas.h"
#include "pos/sale/venda.h"

#include <db/create_database.h>
#include <db/testing/temp_database.h>
#include <platform/db/lookup.h>
#include "pos/forms/caixa_forms.h"
#include "pos/forms/cad_rapido.h"

#include <platform/db/query.h>
#include <platform/db/transaction.h>
#include <platform/report/prepared.h>
#include <platform/sys/ini.h>
#include <platform/sys/paths.h>
#include <platform/ui/application.h>
#include <platform/ui/testing/uitest.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace pos {
namespace {

namespace ui = platform::ui;
namespace sys = platform::sys;
namespace pdb = platform::db;

class TelaDeMesas : public ui::testing::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        const char* fonte = std::getenv("MV_SOURCE_DIR");
        if (!fonte) GTEST_SKIP() << "MV_SOURCE_DIR is not set";
        std::ofstream(pasta.File("PafEcf.ini")) << "[ConfiguracaoLocal]\nEmpresa=1\nCaixa=1\n";
        // The XML copy offered at the first start is its own test's.
        std::ofstream(pasta.File("dovuzazodav.ini")) << "[ConfiguracaoLocal]\nSINCRONIZA_XML=S\n";
        std::filesystem::create_directories(pasta.File("Report"));
        std::filesystem::copy_file(std::filesystem::path(fonte) / "Report" / "VuzuDedovuv.rpt", pasta.File("Report/VuzuDedovuv.rpt"));
        dm.Pasta = pasta.Path();
        dm.config = CarregaConfiguracao(pasta.Path());
        dm.Conecta(tdb.Settings());
        dm.sessao = {};
        dm.sessao.CodEmp = dm.sessao.CodCaixa = dm.sessao.CodUsu = 1;
        dm.sessao.NomeUsu = "ADM";
        dm.Aviso = [](const std::string&, const std::string&, const std::string&) {};
        ::db::RunDemoScripts(tdb.Db(), {"demo/0010_cfop.sql", "demo/0011_secoes_fabricantes.sql", "demo/0012_tipos_es.sql",
                                        "demo/0013_fornecedores_clientes.sql", "demo/0014_venda.sql", "demo/0020_produtos.sql",
                                        "demo/0055_mesas.sql"});
        mesas::GravaDadosDemoMesas(tdb.Db());
        Sql("UPDATE USUARIO SET OPERADOR_CAIXA = 'S' WHERE COD_USU = 1");
        rel.dm = &dm;
        Venda() = EstadoVenda{};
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
    std::string Png(const std::string& nome) {
        const char* dir = std::getenv("MV_POS_PNG_DIR");
        return (dir && *dir ? sys::IncludeTrailingPathDelimiter(dir) : pasta.Path()) + nome;
    }
    // The screen with its dialogs answered here and a recording ticket printer.
    void Prepara(TFrmMesas& f) {
        f.Aviso = [this](const std::string& t, const std::string&, const std::string&) { avisos.push_back(t); };
        f.Pergunta = [this](const std::string& t, const std::string&) {
            perguntas.push_back(t);
            return true;
        };
        f.Servico.Imprime = [this](const std::string& impressora, const std::string&, const platform::report::PreparedReport&) {
            impressos.push_back(impressora);
        };
    }
    // The self-service window shown and the day's proposed tab opened.
    void AbreComanda(TFrmSelfService& f) {
        f.Aviso = [this](const std::string& t, const std::string&, const std::string&) { avisos.push_back(t); };
        f.Show();
        ProcessEvents();
        Focus(*f.EdtConta);
        PressKey(ui::VK_RETURN);
        ProcessEvents();
    }
    void Digita(ui::Control& c, const std::string& t) {
        Focus(c);
        Type(t);
        PressKey(ui::VK_RETURN);
        ProcessEvents();
    }
    // A can of soda posted on the open account (Enter in the quantity field).
    void LancaRefrigerante(TFrmMesas& f) {
        Digita(*f.EdtCodPro, "2702");
        Focus(*f.EdtQuant);
        PressKey(ui::VK_RETURN);
        ProcessEvents();
    }

    db::testing::TempDatabase tdb;
    sys::TempFolder pasta{"pos-tela-mesas"};
    TDM dm;
    devices::ecf::TOrviECF componente;
    TFiscalECF ecf{dm, componente};
    TDMRelatorios rel;
    std::vector<std::string> avisos, perguntas, impressos;
};

TEST_F(TelaDeMesas, MesaComDoisItensF4ConferenciaERecebimento) {
    TFrmMesas f(nullptr, dm, ecf, &rel);
    Prepara(f);
    int tagVendas = -1, contaEntregue = 0;
    f.AbreVendas = [&](int tag) {
        tagVendas = tag;
        contaEntregue = Venda().CodContaCliente;
    };
    f.Show();
    ProcessEvents();
    EXPECT_EQ(f.Caption(), "Atendimento [Mesas]");
    EXPECT_EQ(f.MostraMesas->RowCount(), 8);  // six tables and the room, under the heading
    EXPECT_EQ(f.MostraMesas->Cells(0, 1), "1");
    EXPECT_EQ(f.MostraMesas->Cells(1, 1), "Livre");

    Digita(*f.EdtMesa, "1");
    ASSERT_EQ(perguntas.size(), 1u);
    EXPECT_EQ(perguntas[0], "Iniciar o Atendimento da Mesa?");
    ASSERT_GT(f.CodContaAtual, 0);
    EXPECT_EQ(f.edtNumMesa->Text(), "000001");
    const int conta = f.CodContaAtual;
    for (int i = 0; i < 2; ++i) {
        Digita(*f.EdtCodPro, "2702");
        EXPECT_EQ(f.EdtNomePro->Text(), "REFRIGERANTE COLA LATA 350ML");
        Focus(*f.EdtQuant);
        PressKey(ui::VK_RETURN);
        ProcessEvents();
    }
    EXPECT_TRUE(avisos.empty()) << avisos.front();
    EXPECT_EQ(f.DBGrid1->RowCount(), 3);
    EXPECT_EQ(f.EdtTotal->Text(), "7,98");
    EXPECT_EQ(Int("SELECT COUNT(*) FROM COZINHA WHERE PEDIDO_FECHADO = 0 AND CODIGO = " + std::to_string(conta)), 2);
    // The open table in the grid after a pass.
    f.Atualizador()->PassagemAgora();
    EXPECT_EQ(f.MostraMesas->Cells(1, 1), "Aberto (Ocupado)");
    const std::string png = Png("pos-mesas-mesa.png");
    SavePng(f, png);
    EXPECT_GT(std::filesystem::file_size(png), 5000u);

    // F4: the order closes, its tickets print at both places, the screen clears.
    Focus(*f.EdtMesa);
    PressKey(ui::VK_F4);
    ProcessEvents();
    EXPECT_EQ(Int("SELECT COUNT(*) FROM COZINHA WHERE PEDIDO_FECHADO = 1 AND PEDIDO_MESA IS NOT NULL AND CODIGO = " +
                  std::to_string(conta)),
              2);
    EXPECT_EQ(impressos, (std::vector<std::string>{"COPA", "COZINHA"}));
    EXPECT_EQ(f.CodContaAtual, 0);

    // The table again, its conference and the receipt.
    Digita(*f.EdtMesa, "1");
    ASSERT_EQ(f.CodContaAtual, conta);
    PressKey(ui::VK_F5);
    ProcessEvents();
    const auto& linhas = rel.Ultimo();
    ASSERT_FALSE(linhas.empty());
    EXPECT_EQ(linhas.front(), "          CONFERÊNCIA DE Mesa           ");
    EXPECT_NE(std::find(linhas.begin(), linhas.end(), "                        TOTAL:      7,98"), linhas.end());
    PressKey(ui::VK_F6);
    ProcessEvents();
    EXPECT_EQ(tagVendas, 1);
    EXPECT_EQ(contaEntregue, conta);
    EXPECT_EQ(Venda().CodMesasAdicionais, 1);  // no fiscal printer: no conference COO, the table goes along
    f.Hide();
}

// The question's box takes the focus from the table field: a table (or a room) is asked once.
TEST_F(TelaDeMesas, AbrirMesaPerguntaUmaVez) {
    for (const char* tipo : {"MESA", "HOTEL"}) {
        SCOPED_TRACE(tipo);
        Sql(std::string("UPDATE PARAMETROS SET REST_TIPO = '") + tipo + "' WHERE COD_EMP = 1");
        perguntas.clear();
        TFrmMesas f(nullptr, dm, ecf, &rel);
        Prepara(f);
        f.Pergunta = [&](const std::string& t, const std::string&) {
            perguntas.push_back(t);
            // As the real box does when it opens: the field's exit runs while it is shown
            // (once here, so that a code asking again shows up as a second question).
            if (perguntas.size() == 1) f.EdtMesa->OnExit(*f.EdtMesa);
            return false;
        };
        f.Show();
        ProcessEvents();
        Digita(*f.EdtMesa, std::string(tipo) == "MESA" ? "1" : "101");
        EXPECT_EQ(perguntas.size(), 1u) << (perguntas.empty() ? "" : perguntas.front());
        f.Close();
    }
}

TEST_F(TelaDeMesas, RecebimentoSoParaOperadorDeCaixaEmTodoCaminho) {
    Sql("UPDATE USUARIO SET OPERADOR_CAIXA = 'N' WHERE COD_USU = 1");
    TFrmMesas f(nullptr, dm, ecf, &rel);
    Prepara(f);
    bool abriu = false;
    f.AbreVendas = [&](int) { abriu = true; };
    f.Show();
    ProcessEvents();
    Digita(*f.EdtMesa, "2");
    PressKey(ui::VK_F6);
    f.lblF6->OnClick(*f.lblF6);
    EXPECT_FALSE(abriu);
    ASSERT_EQ(avisos.size(), 2u);
    EXPECT_EQ(avisos[1],
              "Você não tem permissão para realizar recebimento. Somente operador de caixa!\rVerifique no Mirvanel > "
              "Configurações > Usuários.");
    f.Hide();
}

TEST_F(TelaDeMesas, QuartosNoModoHotelEGradeAtualizadaPelaThread) {
    Sql("UPDATE PARAMETROS SET REST_TIPO = 'HOTEL' WHERE COD_EMP = 1");
    TFrmMesas f(nullptr, dm, ecf, &rel);
    Prepara(f);
    f.Show();
    ProcessEvents();
    EXPECT_EQ(f.Caption(), "Atendimento [Quartos]");
    EXPECT_EQ(f.vDescricao, "Quarto");
    auto* garcon = dynamic_cast<ui::Label*>(f.panelGarcon->Components(0));
    ASSERT_NE(garcon, nullptr);
    EXPECT_EQ(garcon->Caption(), "Atendente");
    EXPECT_EQ(f.lblF7->Caption(), "F7\r\nConsulta Quartos");
    EXPECT_EQ(f.MostraMesas->Cells(0, 7), "[101] AGUA MINERAL 500ML");
    const std::string png = Png("pos-mesas-hotel.png");
    SavePng(f, png);
    EXPECT_GT(std::filesystem::file_size(png), 5000u);
    // Another station creates a room: the thread's next pass shows it.
    {
        pdb::Database outra(tdb.Settings());
        outra.Open();
        mesas::TServicoMesas s(outra, {1, 1, 1});
        s.CriaMesas(102, 102, false);
    }
    EXPECT_TRUE(WaitUntil([&] { return f.MostraMesas->RowCount() == 9; }, 5000));
    f.Hide();
}

TEST_F(TelaDeMesas, ContaEntregueAVendaComSeusItensEFechadaAoPagar) {
    mesas::TServicoMesas s(tdb.Db(), {1, 1, 1});
    const int conta = s.AbreConta(1, std::nullopt, {}, std::nullopt, "N");
    mesas::Pedido p;
    mesas::NovoItem i;
    i.codPro = 2702;
    i.quant = Currency::FromString("2");
    i.valor = Currency::FromString("3,99");
    s.LancaItem(conta, i, p);
    i.codPro = 2704;
    i.quant = Currency::FromString("1");
    i.valor = Currency::FromString("2");
    s.LancaItem(conta, i, p);
    s.CancelaItem(conta, 2);
    s.FechaPedido(conta, "");
    GravaDadosDemoVenda(tdb.Db());
    fiscal::nfe::TOrviNFe nfce;
    TProcedimentosFiscais fiscal{dm, ecf, nfce};
    TFrmVendasCaixa v(nullptr, dm, ecf, fiscal);
    v.Venda_.AbrirCaixaSeFechado = [] { return true; };
    v.Aviso = [this](const std::string& t) { avisos.push_back(t); };
    LigaContaDaMesa(v.Venda_, dm);
    Venda().CodContaCliente = conta;
    Venda().CodCliente = 1;
    v.SetTag(1);
    v.Show();
    ProcessEvents();
    EXPECT_EQ(Venda().TotalVenda, Currency::FromString("7,98")) << v.MemoItens->Text();
    // The sale knows its account (the table screen finds it again if interrupted).
    EXPECT_EQ(Int("SELECT COD_CONTA FROM VENDAS WHERE COD_VEN = " + std::to_string(Venda().CodVenda)), conta);
    // A sale that is not paid leaves the account open; a paid one closes it.
    v.Venda_.AtualizaContaCliente(conta);
    EXPECT_EQ(Int("SELECT STATUS FROM CONTA_CLIENTE WHERE CODIGO = " + std::to_string(conta)), 0);
    Venda().PagamentosRegistrados = true;
    v.Venda_.AtualizaContaCliente(conta);
    EXPECT_EQ(Int("SELECT STATUS FROM CONTA_CLIENTE WHERE CODIGO = " + std::to_string(conta)), 1);
    EXPECT_EQ(Int("SELECT COUNT(*) FROM COZINHA WHERE HORA_ENTREGUE IS NULL AND CODIGO = " + std::to_string(conta)), 0);
    v.Hide();
}

// Alt+C charges the service even when it is switched off, and hands the focus
// to the table field whichever field had it.
TEST_F(TelaDeMesas, AltCCobraOServicoEVoltaAoCampoDaMesa) {
    Sql("UPDATE PARAMETROS SET REST_USA_COMISSAO = 'N', REST_SERVICO = '2703', REST_COMISSAO = 10 WHERE COD_EMP = 1");
    TFrmMesas f(nullptr, dm, ecf, &rel);
    Prepara(f);
    f.Show();
    ProcessEvents();
    Digita(*f.EdtMesa, "1");
    ASSERT_GT(f.CodContaAtual, 0);
    LancaRefrigerante(f);
    const std::string servico = "SELECT COUNT(*) FROM ITENS_CONTA_CLIENTE WHERE COD_PRO = 2703 AND CODIGO = " +
                                std::to_string(f.CodContaAtual);
    for (ui::Control* campo : std::initializer_list<ui::Control*>{f.EdtCodPro, f.EdtCodGarcon, f.edtObs}) {
        SCOPED_TRACE(campo->Name());
        Focus(*campo);
        PressKey('C', ui::ShiftState{ui::ssAlt});
        ProcessEvents();
        EXPECT_TRUE(f.EdtMesa->Focused());
        EXPECT_EQ(Int(servico), 1);
    }
    EXPECT_TRUE(avisos.empty()) << avisos.front();
    f.Hide();
}

// A database that refuses the account's update: F10 and the paid sale's closing
// each say so in their own words, and the account stays open.
TEST_F(TelaDeMesas, ContaQueOBancoRecusaDizQualPassoFalhou) {
    mesas::TServicoMesas s(tdb.Db(), {1, 1, 1});
    const int conta = s.AbreConta(1, std::nullopt, {}, std::nullopt, "N");
    Sql("CREATE EXCEPTION E_CONTA_TRAVADA 'conta travada'");
    Sql("CREATE TRIGGER T_CONTA_TRAVADA FOR CONTA_CLIENTE BEFORE UPDATE AS BEGIN EXCEPTION E_CONTA_TRAVADA; END");
    TFrmMesas f(nullptr, dm, ecf, &rel);
    Prepara(f);
    f.Supervisor = [](const std::string&) {
        TAuthUser a;
        a.AUTORIZADO = true;
        return a;
    };
    f.Show();
    ProcessEvents();
    Digita(*f.EdtMesa, "1");
    ASSERT_EQ(f.CodContaAtual, conta);
    f.lblCancelamentoClick();
    ASSERT_FALSE(avisos.empty());
    EXPECT_EQ(avisos.back().rfind("Erro ao cancelar a mesa, erro: ", 0), 0u) << avisos.back();
    EXPECT_NE(avisos.back().find("conta travada"), std::string::npos) << avisos.back();
    f.Hide();

    fiscal::nfe::TOrviNFe nfce;
    TProcedimentosFiscais fiscal{dm, ecf, nfce};
    TVendasCaixa vendas(dm, ecf, fiscal);
    vendas.Mensagem = [this](const std::string& t) { avisos.push_back(t); };
    LigaContaDaMesa(vendas, dm);
    Venda().PagamentosRegistrados = true;
    vendas.AtualizaContaCliente(conta);
    EXPECT_EQ(avisos.back().rfind("Erro ao atualizar a Conta do Cliente 01: ", 0), 0u) << avisos.back();
    EXPECT_EQ(Int("SELECT STATUS FROM CONTA_CLIENTE WHERE CODIGO = " + std::to_string(conta)), 0);
}

// An account whose item the sale refuses (its tax group has no printer index) is
// refused whole: no item of it sold, the account open at its table, no receipt
// without consumption.
TEST_F(TelaDeMesas, ContaComItemRecusadoFicaInteiraNaMesa) {
    mesas::TServicoMesas s(tdb.Db(), {1, 1, 1});
    const int conta = s.AbreConta(1, std::nullopt, {}, std::nullopt, "N");
    mesas::Pedido p;
    mesas::NovoItem i;
    i.codPro = 2702;
    i.quant = Currency::FromString("2");
    i.valor = Currency::FromString("3,99");
    s.LancaItem(conta, i, p);
    i.codPro = 2704;
    i.quant = Currency::FromString("1");
    i.valor = Currency::FromString("2");
    s.LancaItem(conta, i, p);
    s.FechaPedido(conta, "");
    GravaDadosDemoVenda(tdb.Db());
    Sql("INSERT INTO GRUPO_ICMS (COD_GRP, NOME_GRP, ICMS_SERVICO_GRP, ALIQUOTA_GRP) VALUES (77, 'SEM INDICE', 'N', 7)");
    Sql("UPDATE PRODUTO SET ICMS_CF_EST = 77 WHERE COD_PRO = 2704");
    Sql("UPDATE PARAMETROS SET IMPRIMIR_SEMCONSUMO = 'S' WHERE COD_EMP = 1");
    fiscal::nfe::TOrviNFe nfce;
    TProcedimentosFiscais fiscal{dm, ecf, nfce};
    TFrmVendasCaixa v(nullptr, dm, ecf, fiscal);
    v.Venda_.AbrirCaixaSeFechado = [] { return true; };
    v.Aviso = [this](const std::string& t) { avisos.push_back(t); };
    LigaContaDaMesa(v.Venda_, dm);
    int semConsumo = 0;
    v.Venda_.ImprimirSemConsumo = [&](int) { ++semConsumo; };
    Venda().CodContaCliente = conta;
    Venda().CodCliente = 1;
    v.SetTag(1);
    v.Show();
    ProcessEvents();
    ASSERT_FALSE(avisos.empty());
    EXPECT_EQ(avisos.back(), "Conta não importada: o item AGUA MINERAL 500ML foi recusado. Nada foi vendido e o "
                             "documento continua em aberto.");
    EXPECT_EQ(Venda().CodVenda, 0);
    EXPECT_TRUE(v.Venda_.FecharTela);
    EXPECT_EQ(semConsumo, 0);
    EXPECT_EQ(Int("SELECT STATUS FROM CONTA_CLIENTE WHERE CODIGO = " + std::to_string(conta)), 0);
    EXPECT_EQ(Int("SELECT COUNT(*) FROM ITENS_VENDA I JOIN VENDAS V ON V.COD_VEN = I.COD_VEN WHERE "
                  "COALESCE(V.CANCELADA_VEN, 0) = 0 AND I.COD_PRO = 2702"),
              0);
    v.Hide();
}

TEST_F(TelaDeMesas, FechamentoDePedidoQueFalhaEAvisadoERepetido) {
    Sql("CREATE TABLE FALHA_TESTE (X INTEGER)");
    Sql("CREATE EXCEPTION E_FALHA_TESTE 'falha de teste'");
    Sql("CREATE TRIGGER T_FALHA_TESTE FOR ITENS_CONTA_CLIENTE BEFORE UPDATE AS BEGIN "
        "IF (NEW.PEDIDO_FECHADO = 1 AND EXISTS (SELECT 1 FROM FALHA_TESTE)) THEN EXCEPTION E_FALHA_TESTE; END");
    TFrmMesas f(nullptr, dm, ecf, &rel);
    Prepara(f);
    f.Show();
    ProcessEvents();
    Digita(*f.EdtMesa, "1");
    const int conta = f.CodContaAtual;
    LancaRefrigerante(f);
    Sql("INSERT INTO FALHA_TESTE VALUES (1)");
    Focus(*f.EdtMesa);
    PressKey(ui::VK_F4);
    ProcessEvents();
    ASSERT_FALSE(avisos.empty());
    EXPECT_NE(avisos.back().find("Erro ao fechar o pedido: "), std::string::npos) << avisos.back();
    EXPECT_EQ(Int("SELECT COUNT(*) FROM COZINHA WHERE PEDIDO_FECHADO = 0 AND CODIGO = " + std::to_string(conta)), 1);
    EXPECT_TRUE(impressos.empty());
    // The next clearing of the screen closes it.
    Sql("DELETE FROM FALHA_TESTE");
    Digita(*f.EdtMesa, "2");
    PressKey(ui::VK_F4);
    ProcessEvents();
    EXPECT_EQ(Int("SELECT COUNT(*) FROM COZINHA WHERE PEDIDO_FECHADO = 1 AND CODIGO = " + std::to_string(conta)), 1);
    EXPECT_EQ(impressos.size(), 2u);
    f.Hide();
}

TEST_F(TelaDeMesas, ConferenciaPedeOIndiceDoTipoEmMaiusculas) {
    Sql("UPDATE CAIXA SET INDICE_GER_MESA = '07' WHERE COD_CAI = 1 AND COD_EMP = 1");
    EXPECT_EQ(dm.IndiceRelGerencial(mesas::TipoRelatorio(mesas::Modo::Mesa)), "07");
    EXPECT_EQ(dm.IndiceRelGerencial(mesas::TipoRelatorio(mesas::Modo::Comanda)), "01");
    EXPECT_EQ(dm.IndiceRelGerencial(mesas::TipoRelatorio(mesas::Modo::Hotel)), "01");
    // The mode word itself would never match the table's index.
    EXPECT_EQ(dm.IndiceRelGerencial(mesas::Palavra(mesas::Modo::Mesa)), "01");
}

TEST_F(TelaDeMesas, F8TransfereUmItemEJuntaAsMesas) {
    TFrmMesas f(nullptr, dm, ecf, &rel);
    Prepara(f);
    f.Show();
    ProcessEvents();
    Digita(*f.EdtMesa, "1");
    const int origem = f.CodContaAtual;
    for (const char* p : {"2702", "2704"}) {
        Digita(*f.EdtCodPro, p);
        Focus(*f.EdtQuant);
        PressKey(ui::VK_RETURN);
        ProcessEvents();
    }
    std::vector<std::string> perguntasT;
    f.ConfiguraTransferencia = [&](TFrmTransfMesa& t) {
        t.Aviso = [this](const std::string& x, const std::string&, const std::string&) { avisos.push_back(x); };
        t.Pergunta = [&](const std::string& x, const std::string&) {
            perguntasT.push_back(x);
            return true;
        };
    };
    OnNextModal([](ui::Form& form) {
        auto& t = dynamic_cast<TFrmTransfMesa&>(form);
        EXPECT_EQ(t.Caption(), "Transferência de Mesa");
        t.EdtOrigem->SetText("1");
        t.EdtDestino->SetText("1");
        t.EdtDestinoExit();
        t.EdtDestino->SetText("3");
        t.BtnOKClick();
        EXPECT_EQ(t.DBGrid1->RowCount(), 3);
        t.DBGrid1->SetRow(1);
        t.BtnTransfItemClick();
        EXPECT_EQ(t.DBGrid1->RowCount(), 2);
        t.BtnTransfTudoClick();  // table 3 is open now: joined
    });
    Focus(*f.EdtMesa);
    PressKey(ui::VK_F8);
    ProcessEvents();
    EXPECT_EQ(avisos.at(0), "Mesa destino não pode ser igual a Mesa origem");
    EXPECT_EQ(perguntasT, (std::vector<std::string>{"Deseja Abrir a Mesa Destino?", "Confirma a Transferência do Item",
                                                    "Mesa 3 Ocupada, Deseja juntar as Mesas?"}));
    // The screen shows the destination with both items.
    EXPECT_EQ(f.edtNumMesa->Text(), "000003");
    EXPECT_EQ(f.DBGrid1->RowCount(), 3);
    EXPECT_EQ(Int("SELECT COUNT(*) FROM TRANSFERENCIA_ITENS WHERE TIPO_TRANSF = 'PARCIAL'"), 1);
    EXPECT_EQ(Int("SELECT STATUS FROM CONTA_CLIENTE WHERE CODIGO = " + std::to_string(origem)), 1);
    f.Hide();
}

TEST_F(TelaDeMesas, CtrlAAdiantamentosEDelExcluiSemPergunta) {
    Sql("INSERT INTO MOEDAS (DESCRICAO, COTACAO, FATOR) VALUES ('DOLAR', 5, 'M')");
    TFrmMesas f(nullptr, dm, ecf, &rel);
    Prepara(f);
    f.Show();
    ProcessEvents();
    Digita(*f.EdtMesa, "2");
    const int conta = f.CodContaAtual;
    f.ConfiguraAdiantamentos = [&](TfrmAdiantamentosMesa& a) {
        a.Aviso = [this](const std::string& x, const std::string&, const std::string&) { avisos.push_back(x); };
    };
    OnNextModal([&](ui::Form& form) {
        auto& a = dynamic_cast<TfrmAdiantamentosMesa&>(form);
        EXPECT_EQ(a.cbbMoedas->Items().Count(), 2);
        a.Adiciona(false);  // no description
        a.edtDescricao->SetText("sinal");
        a.edtValor->SetText("10,00");
        a.Adiciona(false);
        a.edtDescricao->SetText("EM DOLAR");
        a.cbbMoedas->SetItemIndex(1);
        a.edtValor->SetText("2,00");
        a.Adiciona(true);  // converted by the rate: 10,00
        EXPECT_EQ(a.DBGrid1->RowCount(), 3);
        a.DBGrid1->SetRow(1);
        // Del in the list deletes the current advance, no question asked.
        Focus(*a.DBGrid1);
        Messages().Clear();
        PressKey(ui::VK_DELETE);
        EXPECT_TRUE(Messages().Shown().empty());
        EXPECT_EQ(a.DBGrid1->RowCount(), 2);
        a.Close();
    });
    Focus(*f.EdtCodGarcon);
    PressKey('A', ui::ShiftState{ui::ssCtrl});
    ProcessEvents();
    EXPECT_EQ(avisos.at(0), "Digite a descrição!");
    EXPECT_EQ(pdb::QueryString(tdb.Db(), "SELECT DESCRICAO || '/' || ORDEM || '/' || VALOR FROM ADIANTAMENTO_CONTA_CLIENTE WHERE CODIGO = " +
                                             std::to_string(conta)),
              "EM DOLAR/2/10.00");
    EXPECT_EQ(f.edtAdiantamento->Text(), "10,00");
    f.Hide();
}

TEST_F(TelaDeMesas, F7ConsultaAsContasDaEmpresaPorSituacao) {
    mesas::TServicoMesas s(tdb.Db(), {1, 1, 1});
    const int aberta = s.AbreConta(1, std::nullopt, {}, std::nullopt, "N");
    const int cancelada = s.AbreConta(2, std::nullopt, {}, std::nullopt, "N");
    s.CancelaConta(cancelada, 0);
    // Another company's open account stays out of this station's consult.
    mesas::TServicoMesas outra(tdb.Db(), {2, 1, 1});
    outra.AbreConta(1, std::nullopt, {}, std::nullopt, "N");
    mesas::Pedido p;
    mesas::NovoItem i;
    i.codPro = 2704;
    i.quant = Currency::FromString("2");
    i.valor = Currency::FromString("2");
    s.LancaItem(aberta, i, p);
    TFrmMesas f(nullptr, dm, ecf, &rel);
    Prepara(f);
    f.Show();
    ProcessEvents();
    OnNextModal([&](ui::Form& form) {
        auto& c = dynamic_cast<TFrmConsMesasAbertas&>(form);
        EXPECT_EQ(c.Caption(), "Consulta de mesas abertas");
        c.BtnAbertasClick(0);
        EXPECT_EQ(c.DBGrid1->RowCount(), 2);
        EXPECT_EQ(c.DBGrid1->Cells(0, 1), "000001");
        EXPECT_EQ(c.DBGrid1->Cells(7, 1), "ABERTA");
        EXPECT_EQ(c.DBGridItens->RowCount(), 2);
        EXPECT_EQ(c.lblValorTotal->Caption(), "Valor Total: 4,00");
        c.BtnAbertasClick(2);
        ASSERT_EQ(c.DBGrid1->RowCount(), 2);
        EXPECT_EQ(c.DBGrid1->Cells(7, 1), "CANCELADA");
        c.BtnAbertasClick(3);
        EXPECT_EQ(c.DBGrid1->RowCount(), 3);
        c.Close();
    });
    PressKey(ui::VK_F7);
    ProcessEvents();
    f.Hide();
}

TEST_F(TelaDeMesas, SelfServiceComandaPesadaEConferenciaComCooDoModelo2) {
    dm.sessao.ModeloECF = 2;
    TFrmSelfService f(nullptr, dm, ecf);
    f.Aviso = [this](const std::string& t, const std::string&, const std::string&) { avisos.push_back(t); };
    std::vector<std::string> impresso;
    f.Gerencial = [&](const std::vector<std::string>& l, const std::string&) {
        impresso = l;
        return std::pair<int, int>(120, 7);
    };
    f.Show();
    ProcessEvents();
    EXPECT_EQ(f.EdtConta->Text(), "1");  // the day's first tab
    Focus(*f.EdtConta);
    PressKey(ui::VK_RETURN);
    ProcessEvents();
    ASSERT_GT(f.CodigoConta, 0);
    const int conta = f.CodigoConta;
    f.EdtCodPro->SetText("2703");
    f.EdtCodProExit();
    f.EdtQuant->SetText("0,450");
    f.BtnGravarClick();
    EXPECT_EQ(f.TotalComanda, Currency::FromString("17,955"));
    EXPECT_EQ(Int("SELECT TOTAL * 1000 FROM CONTA_CLIENTE WHERE CODIGO = " + std::to_string(conta)), 17960);  // stored at 2 decimals
    PressKey(ui::VK_F4);
    ProcessEvents();
    ASSERT_FALSE(impresso.empty());
    EXPECT_EQ(impresso[2], "Conta: 00001");
    for (const auto& l : impresso) EXPECT_LE(mesas::Largura(l), 48u) << l;
    EXPECT_EQ(Int("SELECT COO FROM CONTA_CLIENTE WHERE CODIGO = " + std::to_string(conta)), 119);
    EXPECT_EQ(Int("SELECT CER FROM CONTA_CLIENTE WHERE CODIGO = " + std::to_string(conta)), 7);
    // The next customer gets the next number, even from another counter.
    EXPECT_EQ(f.EdtConta->Text(), "2");
    mesas::TServicoMesas outro(tdb.Db(), {1, 1, 1});
    EXPECT_EQ(outro.ProximaComanda(), 3);
    f.Hide();
}

TEST_F(TelaDeMesas, DeleteNaGradeCancelaOItemEVoltaACozinha) {
    TFrmMesas f(nullptr, dm, ecf, &rel);
    Prepara(f);
    f.Show();
    ProcessEvents();
    Digita(*f.EdtMesa, "4");
    const int conta = f.CodContaAtual;
    LancaRefrigerante(f);
    f.DBGrid1->SetRow(1);
    Focus(*f.DBGrid1);
    PressKey(ui::VK_DELETE);  // ADM is a supervisor: no password asked
    ProcessEvents();
    EXPECT_EQ(perguntas.back(), "Confirma o Cancelamento do Item?");
    EXPECT_EQ(Int("SELECT CANCELADO FROM ITENS_CONTA_CLIENTE WHERE ORDEM = 1 AND CODIGO = " + std::to_string(conta)), 1);
    EXPECT_EQ(Int("SELECT CANCELADO * 10 + PEDIDO_FECHADO FROM COZINHA WHERE ORDEM = 1 AND CODIGO = " + std::to_string(conta)), 11);
    EXPECT_EQ(f.EdtTotal->Text(), "0,00");
    f.Hide();
}

// At the first show: the printer state file gets the PIX form once (told,
// and the program ends to be started again), and an account sale left without a total on this
// register opens its table and goes back to the sale screen with Tag 1.
TEST_F(TelaDeMesas, InicioIncluiPixEVoltaAVendaDeContaInterrompida) {
    {
        std::ofstream estado(pasta.File("OrviECF001.INI"), std::ios::binary);
        for (int i = 0; i < 5; ++i) estado << "[Forma_Pagamento0" << i << "]\r\nIndice=0" << i + 1 << "\r\n";
    }
    mesas::TServicoMesas s(tdb.Db(), {1, 1, 1});
    const int conta = s.AbreConta(2, std::nullopt, {}, std::nullopt, "N");
    mesas::Pedido p;
    mesas::NovoItem i;
    i.codPro = 2704;
    i.quant = Currency::FromString("1");
    i.valor = Currency::FromString("2");
    s.LancaItem(conta, i, p);
    // An older plain sale and the account's, both without a total; another register's is not this one's.
    Sql("INSERT INTO VENDAS (COD_VEN, COD_EMP, COD_CAI, DATA_VEN, TOTAL_VEN, CANCELADA_VEN) VALUES (900, 1, 1, CURRENT_DATE, 0, 0)");
    Sql("INSERT INTO VENDAS (COD_VEN, COD_EMP, COD_CAI, DATA_VEN, TOTAL_VEN, CANCELADA_VEN, COD_CONTA) VALUES (901, 1, 1, "
        "CURRENT_DATE, 0, 0, " + std::to_string(conta) + ")");
    Sql("INSERT INTO VENDAS (COD_VEN, COD_EMP, COD_CAI, DATA_VEN, TOTAL_VEN, CANCELADA_VEN) VALUES (902, 1, 2, CURRENT_DATE, 0, 0)");
    TFrmMesas f(nullptr, dm, ecf, &rel);
    Prepara(f);
    int tag = -1, entregue = 0;
    f.AbreVendas = [&](int t) {
        tag = t;
        entregue = Venda().CodContaCliente;
    };
    f.Show();
    // The PIX form added to the printer's file ends the program, to be started again.
    ASSERT_TRUE(WaitUntil([&] { return ui::Application::Terminated(); }, 5000));
    EXPECT_EQ(avisos, (std::vector<std::string>{"Forma de Pagamento PIX incluída ! é necessário reiniciar o sistema !"}));
    EXPECT_EQ(tag, -1);
    // Started again: the file is not touched twice, and the open sale is taken up.
    ui::detail::ResetTerminated();
    avisos.clear();
    f.VerificacoesIniciais();
    EXPECT_EQ(avisos, (std::vector<std::string>{"Existe venda em aberto! Clique em OK para fechar a venda."}));
    EXPECT_EQ(tag, 1);
    EXPECT_EQ(entregue, conta);
    EXPECT_TRUE(f.Visible());
    EXPECT_FALSE(ui::Application::Terminated());
    // A sale with its total, or cancelled, leaves the screen alone.
    Sql("UPDATE VENDAS SET TOTAL_VEN = 2 WHERE COD_VEN = 901");
    avisos.clear();
    tag = -1;
    f.VerificaVendaAberta();
    EXPECT_EQ(tag, -1);
    EXPECT_TRUE(avisos.empty());
    f.Hide();
}

// A double click on an item: its details with who posted it and who
// cancelled it, as the database recorded them.
TEST_F(TelaDeMesas, DuploCliqueMostraOsDetalhesDoItem) {
    dm.GravarDadosSessaoUsuario();
    TFrmMesas f(nullptr, dm, ecf, &rel);
    Prepara(f);
    f.Show();
    ProcessEvents();
    Digita(*f.EdtMesa, "5");
    const int conta = f.CodContaAtual;
    Digita(*f.EdtCodPro, "2702");
    f.EdtQuant->SetText("2");
    Focus(*f.EdtQuant);
    PressKey(ui::VK_RETURN);
    ProcessEvents();
    f.DBGrid1->SetRow(1);
    Focus(*f.DBGrid1);
    PressKey(ui::VK_DELETE);
    ProcessEvents();
    EXPECT_EQ(Int("SELECT COUNT(*) FROM ITENS_CONTA_CLIENTE WHERE INSERT_DH IS NOT NULL AND CANCEL_DH IS NOT NULL AND CODIGO = " +
                  std::to_string(conta)),
              1);
    bool mostrou = false;
    OnNextModal([&](ui::Form& form) {
        auto& d = dynamic_cast<TfrmDetalhesItemMesa&>(form);
        mostrou = true;
        EXPECT_EQ(d.Caption(), "Detalhes do Item");
        EXPECT_EQ(d.edtOrdem->Text(), "1");
        EXPECT_EQ(d.edtDescricao->Text(), "REFRIGERANTE COLA LATA 350ML");
        EXPECT_EQ(d.edtQuantidade->Text(), "2,000");
        EXPECT_EQ(d.edtTotal->Text(), "7,98");
        EXPECT_EQ(d.edtInsertUser->Text(), "ADM");
        EXPECT_EQ(d.edtCancelUser->Text(), "ADM");
        EXPECT_EQ(d.edtInsertDh->Text().size(), 19u);
        EXPECT_TRUE(d.edtInsertDh->ReadOnly());
        d.btnFechar->Click();
    });
    f.DBGrid1->SetRow(1);
    f.DBGrid1->OnDblClick(*f.DBGrid1);
    ProcessEvents();
    EXPECT_TRUE(mostrou);
    f.Hide();
}

// F4 on a delivery slot's order and Ctrl+E (out for delivery): its ticket in
// the frame of the receipt width; a table that is no delivery slot ignores Ctrl+E.
TEST_F(TelaDeMesas, CtrlEEntregaEImprimeOTicketEmoldurado) {
    std::filesystem::copy_file(std::filesystem::path(std::getenv("MV_SOURCE_DIR")) / "Report" / "TituloRodape40.rpt",
                               pasta.File("Report/TituloRodape40.rpt"));
    Sql("UPDATE PARAMETROS SET DELIVERY = 'S' WHERE COD_EMP = 1");
    mesas::TServicoMesas s(tdb.Db(), {1, 1, 1});
    s.CriaMesas(60, 60, true);
    const int conta = s.AbreConta(60, 1, {}, std::nullopt, "S");
    TFrmMesas f(nullptr, dm, ecf, &rel);
    Prepara(f);
    f.Show();
    ProcessEvents();
    Digita(*f.EdtMesa, "3");
    Focus(*f.EdtCodGarcon);
    PressKey('E', ui::ShiftState{ui::ssCtrl});
    ProcessEvents();
    EXPECT_TRUE(impressos.empty());
    // F4 on the slot's new order prints its delivery ticket first.
    Digita(*f.EdtMesa, "60");
    ASSERT_EQ(f.CodContaAtual, conta);
    Digita(*f.EdtCodPro, "2704");
    Focus(*f.EdtQuant);
    PressKey(ui::VK_RETURN);
    ProcessEvents();
    Focus(*f.EdtMesa);
    PressKey(ui::VK_F4);
    ProcessEvents();
    EXPECT_EQ(impressos.size(), 1u);
    EXPECT_EQ(f.CodContaAtual, 0);
    impressos.clear();
    Digita(*f.EdtMesa, "60");
    ASSERT_EQ(f.CodContaAtual, conta);
    Focus(*f.EdtCodGarcon);
    PressKey('E', ui::ShiftState{ui::ssCtrl});
    ProcessEvents();
    EXPECT_TRUE(avisos.empty()) << avisos.front();
    EXPECT_EQ(perguntas.back(), "Deseja imprimir as informações de entrega agora?");
    EXPECT_EQ(impressos.size(), 1u);
    EXPECT_EQ(Int("SELECT STATUS FROM CONTA_CLIENTE WHERE DATA_ENTREGA IS NOT NULL AND CODIGO = " + std::to_string(conta)), 5);
    f.Hide();
}

// A product without a price asks its quantity and value ("Informar
// Valores"); the item is posted with them.
TEST_F(TelaDeMesas, ProdutoSemPrecoPedeQuantidadeEValor) {
    Sql("UPDATE PRODUTO SET VALOR_PRO = 0, PROMOCAO_PRO = 0 WHERE COD_PRO = 2704");
    TFrmMesas f(nullptr, dm, ecf, &rel);
    Prepara(f);
    int pedidos = 0;
    f.InformaValores = [&](Currency& q, Currency& v) {
        ++pedidos;
        EXPECT_EQ(q, Currency::FromString("1"));
        EXPECT_EQ(v, Currency());
        q = Currency::FromString("2");
        v = Currency::FromString("4,5");
        return true;
    };
    f.Show();
    ProcessEvents();
    Digita(*f.EdtMesa, "6");
    const int conta = f.CodContaAtual;
    Digita(*f.EdtCodPro, "2704");
    EXPECT_EQ(pedidos, 1);
    EXPECT_EQ(f.EdtValor->Text(), "4,50");
    Focus(*f.EdtQuant);
    PressKey(ui::VK_RETURN);
    ProcessEvents();
    EXPECT_TRUE(avisos.empty()) << avisos.front();
    EXPECT_EQ(pdb::QueryString(tdb.Db(), "SELECT QUANT || '/' || VALOR FROM ITENS_CONTA_CLIENTE WHERE CODIGO = " +
                                             std::to_string(conta)),
              "2.000/4.50");
    f.Hide();
}

// F3: of three items two are chosen (one of them in part) and sold with
// Tag 3; once paid they leave the account, the third stays open with its
// kitchen line, and the rest of the first keeps its kitchen line in step.
TEST_F(TelaDeMesas, F3FechaParcialmenteOsItensEscolhidos) {
    GravaDadosDemoVenda(tdb.Db());
    TFrmMesas f(nullptr, dm, ecf, &rel);
    Prepara(f);
    f.Show();
    ProcessEvents();
    Digita(*f.EdtMesa, "1");
    const int conta = f.CodContaAtual;
    const std::string c = std::to_string(conta);
    for (const char* p : {"2702", "2704", "2702"}) {
        Digita(*f.EdtCodPro, p);
        f.EdtQuant->SetText(std::string(p) == "2704" ? "1" : "3");
        Focus(*f.EdtQuant);
        PressKey(ui::VK_RETURN);
        ProcessEvents();
    }
    ASSERT_EQ(f.DBGrid1->RowCount(), 4);
    ASSERT_EQ(Int("SELECT COUNT(*) FROM COZINHA WHERE CODIGO = " + c), 2);  // the soda has print places
    const auto valor = [&](int ordem) {
        return Currency::FromString(pdb::QueryString(
            tdb.Db(), "SELECT VALOR FROM ITENS_CONTA_CLIENTE WHERE ORDEM = " + std::to_string(ordem) + " AND CODIGO = " + c));
    };
    const Currency esperado = valor(1) + valor(2);  // one of item 1, item 2 whole

    std::vector<std::string> avisosSel;
    f.ConfiguraSelecao = [&](TfrmSelecionaItens& s) {
        s.Aviso = [&](const std::string& t, const std::string&, const std::string&) { avisosSel.push_back(t); };
    };
    OnNextModal([&](ui::Form& form) {
        auto& s = dynamic_cast<TfrmSelecionaItens&>(form);
        EXPECT_EQ(s.Caption(), "Selecione os itens");
        ASSERT_EQ(s.Linhas.size(), 3u);
        EXPECT_EQ(s.Linhas[0].check->Caption(), "1) 2702 - REFRIGERANTE COLA LATA 350ML");
        EXPECT_EQ(s.Linhas[0].label->Caption(), "x 3,000");
        EXPECT_FALSE(s.Linhas[0].check->Checked());  // nothing chosen at first
        EXPECT_FALSE(s.Confirma());
        s.Linhas[0].edit->SetText("5");
        s.SaiQuantidade(0);
        EXPECT_EQ(s.Linhas[0].edit->Text(), "3,000");
        s.Linhas[0].edit->SetText("1");
        s.Linhas[0].check->SetChecked(true);
        s.Linhas[1].check->SetChecked(true);
        EXPECT_TRUE(s.Confirma());
    });
    int tag = -1;
    Currency vendido;
    fiscal::nfe::TOrviNFe nfce;
    TProcedimentosFiscais fiscal{dm, ecf, nfce};
    f.AbreVendas = [&](int t) {
        tag = t;
        TFrmVendasCaixa v(nullptr, dm, ecf, fiscal);
        v.Venda_.AbrirCaixaSeFechado = [] { return true; };
        v.Aviso = [this](const std::string& x) { avisos.push_back(x); };
        LigaContaDaMesa(v.Venda_, dm, f.SelecaoAtual());
        v.SetTag(t);
        v.Show();
        ProcessEvents();
        vendido = Venda().TotalVenda;
        // The coupon prints the coupon text of the product, as any sale does.
        EXPECT_NE(v.MemoItens->Text().find("REFRIGERANTE LATA 350ML"), std::string::npos) << v.MemoItens->Text();
        // Before the payment the account is untouched.
        EXPECT_EQ(Int("SELECT COUNT(*) FROM ITENS_CONTA_CLIENTE WHERE CODIGO = " + c), 3);
        // What the paid checkout runs at its "ITENS" step.
        Venda().PagamentosRegistrados = true;
        v.Venda_.AtualizaItensSelecionados();
        v.Venda_.AtualizaItensSelecionados();  // once only
        v.Hide();
    };
    Focus(*f.EdtMesa);
    PressKey(ui::VK_F3);
    ProcessEvents();
    EXPECT_EQ(avisosSel, (std::vector<std::string>{"Nenhum Item Selecionado", "Quantidade Informada Maior que a quantidade real"}));
    EXPECT_EQ(tag, 3);
    EXPECT_EQ(vendido, esperado);
    EXPECT_TRUE(avisos.empty()) << avisos.front();
    // Item 1 keeps 2, item 2 is gone, item 3 stays whole; the kitchen follows.
    EXPECT_EQ(pdb::QueryString(tdb.Db(), "SELECT LIST(ORDEM || ':' || CAST(QUANT AS INTEGER), ' ') FROM "
                                         "(SELECT ORDEM, QUANT FROM ITENS_CONTA_CLIENTE WHERE CODIGO = " + c + " ORDER BY ORDEM)"),
              "1:2 3:3");
    EXPECT_EQ(pdb::QueryString(tdb.Db(), "SELECT LIST(ORDEM || ':' || CAST(QUANT AS INTEGER), ' ') FROM "
                                         "(SELECT ORDEM, QUANT FROM COZINHA WHERE CODIGO = " + c + " ORDER BY ORDEM)"),
              "1:2 3:3");
    EXPECT_EQ(Int("SELECT STATUS FROM CONTA_CLIENTE WHERE CODIGO = " + c), 0);
    EXPECT_EQ(Currency::FromString(pdb::QueryString(tdb.Db(), "SELECT TOTAL FROM CONTA_CLIENTE WHERE CODIGO = " + c)),
              valor(1) * Currency::FromString("2") + valor(3) * Currency::FromString("3"));
    // The table is shown again with what is left.
    EXPECT_EQ(f.CodContaAtual, conta);
    EXPECT_EQ(f.DBGrid1->RowCount(), 3);
    f.Hide();
}

// An item the sale cancelled, or never sold, stays on the account whole.
TEST(SelecaoDeItens, SoOQueAVendaLevouSaiDaConta) {
    mesas::TListaItens l;
    for (int o = 1; o <= 3; ++o) {
        auto& t = l.Novo();
        t.Ordem = o;
        t.Quant = t.QauntEdit = Currency::FromString("2");
        t.OrdemCupom = o == 3 ? 0 : o;  // item 3 refused by the sale
    }
    l.GetItensPedido(1).CanceladoNoCupom = true;
    EXPECT_EQ(l.BuscaItemOrdemCupom(2), &l.GetItensPedido(1));
    const auto e = mesas::EscolhasVendidas(l);
    ASSERT_EQ(e.size(), 1u);
    EXPECT_EQ(e[0].ordem, 1);
    EXPECT_EQ(l.QuantidadeSelecionada(), 3);
}

// A delivery slot asks its customer before the account opens, then its
// delivery observations; Ctrl+F12 stores the customer's own fee, which the
// customer line and the account's total show.
TEST_F(TelaDeMesas, DeliveryPedeClienteObservacoesETaxaDoCliente) {
    Sql("UPDATE PARAMETROS SET DELIVERY = 'S', DELIVERY_TAXA_ENTREGA = 4 WHERE COD_EMP = 1");
    mesas::TServicoMesas s(tdb.Db(), {1, 1, 1});
    s.CriaMesas(61, 61, true);
    TFrmMesas f(nullptr, dm, ecf, &rel);
    Prepara(f);
    f.Show();
    ProcessEvents();
    // Refusing the customer leaves the slot without an account.
    OnNextModal([](ui::Form& form) { dynamic_cast<TfrmLimite&>(form).btnCancelarClick(); });
    Digita(*f.EdtMesa, "61");
    EXPECT_EQ(f.CodContaAtual, 0);
    EXPECT_EQ(Int("SELECT COUNT(*) FROM CONTA_CLIENTE"), 0);
    int cliente = 0;
    OnNextModal([&](ui::Form& form) {
        auto& l = dynamic_cast<TfrmLimite&>(form);
        ASSERT_GT(l.QClientes->RowCount(), 1);
        l.QClientes->SetRow(1);
        cliente = l.ClienteAtual();
        l.btnConfirmarClick();
    });
    OnNextModal([](ui::Form& form) {
        auto& d = dynamic_cast<TfrmEntradaValoresDiversos&>(form);
        EXPECT_EQ(d.pnlCaption->Caption(), "Observações da entrega");
        d.edtMemo->SetText("portão azul");
        PressKey(ui::VK_RETURN, ui::ssCtrl);
    });
    Digita(*f.EdtMesa, "61");
    const int conta = f.CodContaAtual;
    ASSERT_GT(conta, 0);
    ASSERT_GT(cliente, 0);
    EXPECT_EQ(Int("SELECT COD_CLI FROM CONTA_CLIENTE WHERE CODIGO = " + std::to_string(conta)), cliente);
    EXPECT_EQ(s.ObsEntrega(conta), "PORTÃO AZUL");
    // The company's default fee until the customer has one.
    EXPECT_NE(f.lblCliente->Caption().find("(CTRL + F12 ) TAXA ENTREGA: R$ 4,00"), std::string::npos) << f.lblCliente->Caption();
    OnNextModal([](ui::Form& form) {
        auto& d = dynamic_cast<TfrmEntradaValoresDiversos&>(form);
        EXPECT_EQ(d.pnlCaption->Caption(), "Nova taxa de entrega");
        d.edtValor->SetValue(6.5);
        d.btnConfirma->Click();
    });
    Focus(*f.EdtCodGarcon);
    PressKey(ui::VK_F12, ui::ShiftState{ui::ssCtrl});
    ProcessEvents();
    EXPECT_EQ(Int("SELECT CAST(DELIVERY_TAXA_ENTREGA * 100 AS INTEGER) FROM CLIENTE WHERE COD_CLI = " + std::to_string(cliente)), 650);
    EXPECT_NE(f.lblCliente->Caption().find("TAXA ENTREGA: R$ 6,50"), std::string::npos) << f.lblCliente->Caption();
    EXPECT_EQ(f.EdtTotal->Text(), "6,50");
    // Ctrl+O shows the stored observations again.
    OnNextModal([](ui::Form& form) {
        auto& d = dynamic_cast<TfrmEntradaValoresDiversos&>(form);
        EXPECT_EQ(d.edtMemo->Text(), "PORTÃO AZUL");
        d.btnCancela->Click();
    });
    Focus(*f.EdtCodGarcon);
    PressKey('O', ui::ShiftState{ui::ssCtrl});
    ProcessEvents();
    EXPECT_EQ(s.ObsEntrega(conta), "PORTÃO AZUL");
    f.Hide();
}

// A delivery slot's account out for delivery is still its account: a double
// click on the delivery grid opens it (no second account), F12 changes its
// customer from the item fields, and a free slot asks "do Delivery".
TEST_F(TelaDeMesas, DeliveryEmEntregaReabertoPelaGradeEPerguntaDoDelivery) {
    Sql("UPDATE PARAMETROS SET DELIVERY = 'S' WHERE COD_EMP = 1");
    const int cliente = static_cast<int>(Int("SELECT MIN(COD_CLI) FROM CLIENTE WHERE ATIVO_CLI = 'S'"));
    mesas::TServicoMesas s(tdb.Db(), {1, 1, 1});
    s.CriaMesas(61, 62, true);
    const int conta = s.AbreConta(61, cliente, {}, std::nullopt, "S");
    s.SaiuParaEntrega(conta);
    ASSERT_EQ(Int("SELECT STATUS FROM CONTA_CLIENTE WHERE CODIGO = " + std::to_string(conta)), 5);
    TFrmMesas f(nullptr, dm, ecf, &rel);
    Prepara(f);
    f.Show();
    ProcessEvents();
    int linha = 0;
    for (int r = 1; r < f.MostraDelivery->RowCount(); ++r)
        if (f.MostraDelivery->Cells(0, r) == "61") linha = r;
    ASSERT_GT(linha, 0);
    f.MostraDelivery->SetRow(linha);
    f.MostraDelivery->OnDblClick(*f.MostraDelivery);
    ProcessEvents();
    EXPECT_EQ(f.CodContaAtual, conta);
    EXPECT_TRUE(perguntas.empty()) << perguntas.front();
    EXPECT_EQ(Int("SELECT COUNT(*) FROM CONTA_CLIENTE"), 1);
    bool escolha = false;
    OnNextModal([&](ui::Form& form) {
        escolha = dynamic_cast<TfrmLimite*>(&form) != nullptr;
        form.Close();
    });
    Focus(*f.EdtCodGarcon);
    PressKey(ui::VK_F12);
    ProcessEvents();
    EXPECT_TRUE(escolha);
    f.LimpaTudo();
    OnNextModal([](ui::Form& form) { dynamic_cast<TfrmLimite&>(form).btnCancelarClick(); });
    Digita(*f.EdtMesa, "62");
    EXPECT_EQ(perguntas, std::vector<std::string>{"Iniciar o Atendimento do Delivery?"});
    EXPECT_EQ(Int("SELECT COUNT(*) FROM CONTA_CLIENTE"), 1);
    f.Hide();
}

// F9 creates the tables of a range of up to four digits each (the dialog's
// mask); anything else creates nothing, and the screen opens tables at once.
TEST_F(TelaDeMesas, F9CriaSoNumerosDeAteQuatroDigitos) {
    TFrmMesas f(nullptr, dm, ecf, &rel);
    Prepara(f);
    f.Show();
    ProcessEvents();
    struct Caso {
        const char *de, *ate;
        int criadas;
    };
    const Caso casos[] = {{"20", "22", 3}, {"9998", "10001", 0}, {"12345", "12346", 0}, {"3a", "5", 0}, {"", "", 0}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.de) + ".." + c.ate);
        std::vector<std::string> respostas{c.de, c.ate};
        f.PedeTexto = [&](const std::string&, const std::string&, const std::string&) -> std::optional<std::string> {
            if (respostas.empty()) return std::nullopt;
            std::string r = respostas.front();
            respostas.erase(respostas.begin());
            return r;
        };
        const auto antes = Int("SELECT COUNT(*) FROM MESAS_ADICIONAIS");
        Focus(*f.EdtMesa);
        PressKey(ui::VK_F9);
        ProcessEvents();
        EXPECT_EQ(Int("SELECT COUNT(*) FROM MESAS_ADICIONAIS") - antes, c.criadas);
        EXPECT_FALSE(f.PressF9);
    }
    EXPECT_EQ(Int("SELECT COUNT(*) FROM MESAS_ADICIONAIS WHERE DESCRICAO = '000021'"), 1);
    Digita(*f.EdtMesa, "21");
    EXPECT_GT(f.CodContaAtual, 0);
    f.Hide();
}

// A table shown in cleaning is not opened by a double click on the grid; a
// free one is.
TEST_F(TelaDeMesas, DuploCliqueNaoAbreMesaEmLimpeza) {
    mesas::TServicoMesas s(tdb.Db(), {1, 1, 1});
    const int conta = s.AbreConta(2, std::nullopt, {}, std::nullopt, "N");
    Sql("UPDATE CONTA_CLIENTE SET STATUS = 4 WHERE CODIGO = " + std::to_string(conta));
    TFrmMesas f(nullptr, dm, ecf, &rel);
    Prepara(f);
    f.Show();
    ProcessEvents();
    auto abre = [&](const char* numero) {
        for (int r = 1; r < f.MostraMesas->RowCount(); ++r)
            if (f.MostraMesas->Cells(0, r) == numero) {
                f.MostraMesas->SetRow(r);
                f.MostraMesas->OnDblClick(*f.MostraMesas);
                ProcessEvents();
                return true;
            }
        return false;
    };
    ASSERT_TRUE(abre("2"));
    EXPECT_EQ(f.CodContaAtual, 0);
    EXPECT_TRUE(perguntas.empty()) << perguntas.front();
    ASSERT_TRUE(abre("3"));
    EXPECT_EQ(perguntas, std::vector<std::string>{"Iniciar o Atendimento da Mesa?"});
    EXPECT_GT(f.CodContaAtual, 0);
    f.Hide();
}

// The receipt goes to the sale screen only with the register open, or opened
// now through the start-up's check; refused, the account stays on the screen.
TEST_F(TelaDeMesas, RecebimentoSoComOCaixaAberto) {
    mesas::TServicoMesas s(tdb.Db(), {1, 1, 1});
    const int conta = s.AbreConta(1, std::nullopt, {}, std::nullopt, "N");
    mesas::Pedido p;
    s.LancaItem(conta, {2702, 1, Currency::FromString("1"), Currency::FromString("3,99"), ""}, p);
    TFrmMesas f(nullptr, dm, ecf, &rel);
    Prepara(f);
    std::vector<int> vendas;
    f.AbreVendas = [&](int tag) { vendas.push_back(tag); };
    bool abre = false;
    int perguntado = 0;
    f.AbrirCaixaSeFechado = [&] {
        ++perguntado;
        return abre;
    };
    f.Show();
    ProcessEvents();
    Digita(*f.EdtMesa, "1");
    ASSERT_EQ(f.CodContaAtual, conta);
    Focus(*f.EdtCodGarcon);
    PressKey(ui::VK_F6);
    ProcessEvents();
    EXPECT_TRUE(vendas.empty());
    EXPECT_EQ(f.CodContaAtual, conta);
    abre = true;
    PressKey(ui::VK_F6);
    ProcessEvents();
    EXPECT_EQ(vendas, std::vector<int>{1});
    EXPECT_EQ(perguntado, 2);
    f.Hide();
}

// The delivery fee is read again at every totals: the customer's own, else
// the company's, else 0, so a fee changed on another station counts in the
// next total, the customer line and what the receipt hands to the sale; a
// table that is not a delivery slot never carries it.
TEST_F(TelaDeMesas, TaxaDeEntregaRelidaACadaTotal) {
    Sql("UPDATE PARAMETROS SET DELIVERY = 'S', DELIVERY_TAXA_ENTREGA = 4 WHERE COD_EMP = 1");
    Sql("UPDATE PRODUTO SET VALOR_PRO = 3.99, PROMOCAO_PRO = 0 WHERE COD_PRO = 2702");
    const int cliente = static_cast<int>(Int("SELECT MIN(COD_CLI) FROM CLIENTE WHERE ATIVO_CLI = 'S'"));
    ASSERT_GT(cliente, 0);
    const std::string cli = std::to_string(cliente);
    Sql("UPDATE CLIENTE SET DELIVERY_TAXA_ENTREGA = NULL WHERE COD_CLI = " + cli);
    mesas::TServicoMesas s(tdb.Db(), {1, 1, 1});
    s.CriaMesas(61, 61, true);
    const int conta = s.AbreConta(61, cliente, {}, std::nullopt, "S");
    TFrmMesas f(nullptr, dm, ecf, &rel);
    Prepara(f);
    Currency entregue = Currency::FromString("-1");
    f.AbreVendas = [&](int) { entregue = Venda().TaxaEntrega; };
    f.Show();
    ProcessEvents();
    Digita(*f.EdtMesa, "61");
    ASSERT_EQ(f.CodContaAtual, conta);
    EXPECT_EQ(f.EdtTotal->Text(), "4,00");
    struct Caso {
        const char* taxaCliente;  // set on another station
        const char* taxaEmpresa;
        const char* total;        // after one more item of 3,99
        const char* linha;        // the fee on the customer line, "" for none
    };
    const Caso casos[] = {
        {"NULL", "NULL", "3,99", ""},
        {"0", "4", "7,98", ""},
        {"NULL", "5", "16,97", "(CTRL + F12 ) TAXA ENTREGA: R$ 5,00"},
        {"7", "4", "22,96", "(CTRL + F12 ) TAXA ENTREGA: R$ 7,00"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.taxaCliente) + " / " + c.taxaEmpresa);
        Sql(std::string("UPDATE CLIENTE SET DELIVERY_TAXA_ENTREGA = ") + c.taxaCliente + " WHERE COD_CLI = " + cli);
        Sql(std::string("UPDATE PARAMETROS SET DELIVERY_TAXA_ENTREGA = ") + c.taxaEmpresa + " WHERE COD_EMP = 1");
        LancaRefrigerante(f);
        EXPECT_EQ(f.EdtTotal->Text(), c.total);
        const std::string linha = f.lblCliente->Caption();
        if (*c.linha) EXPECT_NE(linha.find(c.linha), std::string::npos) << linha;
        else EXPECT_EQ(linha.find("TAXA ENTREGA"), std::string::npos) << linha;
    }
    // The account's own total stays without the fee.
    EXPECT_EQ(Int("SELECT CAST(TOTAL * 100 AS INTEGER) FROM CONTA_CLIENTE WHERE CODIGO = " + std::to_string(conta)), 1596);
    // The receipt hands the fee the totals show.
    f.BtnRecebimentoClick();
    ProcessEvents();
    EXPECT_EQ(entregue, Currency::FromString("7"));
    // An ordinary table of the same station carries no fee.
    f.LimpaTudo();
    Digita(*f.EdtMesa, "1");
    ASSERT_GT(f.CodContaAtual, 0);
    LancaRefrigerante(f);
    EXPECT_EQ(f.EdtTotal->Text(), "3,99");
    EXPECT_EQ(f.TaxaEntrega, Currency());
    EXPECT_TRUE(avisos.empty()) << avisos.front();
    f.Hide();
}

// The product field reads scale labels (weight or price, by the company's
// setting) and weighs a weighed product on the scale; the quantity is what
// the item is posted with.
TEST_F(TelaDeMesas, EtiquetaDeBalancaEProdutoPesadoDaoAQuantidade) {
    Sql("UPDATE PRODUTO SET VALOR_PRO = 3.99, PROMOCAO_PRO = 0 WHERE COD_PRO = 2702");
    Sql("UPDATE PARAMETROS SET TAMANHO_CODIGO_BALANCA = 5 WHERE COD_EMP = 1");
    struct Caso {
        int precoPeso;
        std::string etiqueta, quant, aviso;
    } casos[] = {
        {1, "2027020123457", "12,345", ""},                    // weight: 12,345 kg
        {0, "2027020123457", "30,940", ""},                    // price 123,45 / 3,99
        {1, "2999990123457", "", "Produto não Cadastrado"},  // no product of that code
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.etiqueta + " preco_peso " + std::to_string(c.precoPeso));
        Sql("UPDATE PARAMETROS SET PRECO_PESO_BALANCA = " + std::to_string(c.precoPeso) + " WHERE COD_EMP = 1");
        Sql("DELETE FROM ITENS_CONTA_CLIENTE");
        avisos.clear();
        TFrmMesas f(nullptr, dm, ecf, &rel);
        Prepara(f);
        f.LeBalanca = [] {
            ADD_FAILURE() << "a label is not weighed again";
            return LeituraBalanca{};
        };
        f.Show();
        ProcessEvents();
        Digita(*f.EdtMesa, "2");
        ASSERT_GT(f.CodContaAtual, 0);
        Digita(*f.EdtCodPro, c.etiqueta);
        if (!c.aviso.empty()) {
            ASSERT_EQ(avisos.size(), 1u);
            EXPECT_EQ(avisos[0], c.aviso);
            f.Hide();
            continue;
        }
        EXPECT_EQ(f.EdtCodPro->Text(), "2702");
        EXPECT_EQ(f.EdtQuant->Text(), c.quant);
        Focus(*f.EdtQuant);
        PressKey(ui::VK_RETURN);
        ProcessEvents();
        EXPECT_TRUE(avisos.empty()) << avisos.front();
        std::string q = c.quant;
        q[q.find(',')] = '.';
        EXPECT_EQ(pdb::QueryString(tdb.Db(), "SELECT QUANT || '' FROM ITENS_CONTA_CLIENTE WHERE CODIGO = " +
                                                 std::to_string(f.CodContaAtual)),
                  q);
        f.Hide();
    }

    // A weighed product typed by its code goes to the scale once; a failed
    // reading leaves quantity 1 and says so.
    Sql("UPDATE PRODUTO SET PRODUTO_PESADO_PRO = 'P' WHERE COD_PRO = 2702");
    struct Pesagem {
        LeituraBalanca leitura;
        std::string quant, aviso;
    } pesagens[] = {
        {{Currency::FromString("1,25"), false}, "1,250", ""},
        {{Currency::FromString("1,25"), true}, "1", "Verifique a Balança"},
        {{Currency(), false}, "1", "Verifique a Balança"},
    };
    for (const auto& c : pesagens) {
        SCOPED_TRACE(c.quant + " " + c.aviso);
        avisos.clear();
        TFrmMesas f(nullptr, dm, ecf, &rel);
        Prepara(f);
        int lidas = 0;
        f.LeBalanca = [&] {
            ++lidas;
            return c.leitura;
        };
        f.Show();
        ProcessEvents();
        Digita(*f.EdtMesa, "3");
        Digita(*f.EdtCodPro, "2702");
        EXPECT_EQ(lidas, 1);
        EXPECT_EQ(f.EdtQuant->Text(), c.quant);
        EXPECT_EQ(avisos.empty() ? "" : avisos[0], c.aviso);
        f.Hide();
    }
}

// A letter in the product field opens its quick-key group; the products
// chosen are posted outside the kitchen order, and the table field is next.
TEST_F(TelaDeMesas, LetraNoProdutoLancaOGrupoDeTeclas) {
    Sql("INSERT INTO GRUPO_TECLAS (TECLA, DESCRICAO) VALUES ('B', 'BEBIDAS')");
    TFrmMesas f(nullptr, dm, ecf, &rel);
    Prepara(f);
    char pedida = 0;
    f.EscolheGrupo = [&](char tecla, std::vector<TProdutos>& p) {
        pedida = tecla;
        auto produto = [](int cod, double quant, const char* valor) {
            TProdutos t;
            t.CodigoProduto = cod;
            t.Quantidade = quant;
            t.Valor = Currency::FromString(valor);
            return t;
        };
        p = {produto(2702, 2, "3,99"), produto(2704, 1, "5")};
        return true;
    };
    f.Show();
    ProcessEvents();
    Digita(*f.EdtMesa, "4");
    const int conta = f.CodContaAtual;
    ASSERT_GT(conta, 0);
    // No quantity before a product: the focus goes back to the product.
    f.EdtCodPro->SetText("");
    Focus(*f.EdtQuant);
    EXPECT_TRUE(f.EdtCodPro->Focused());
    Focus(*f.EdtCodPro);
    PressKey('C');  // no group: nothing opens
    ProcessEvents();
    EXPECT_EQ(pedida, 0);
    PressKey('B');
    ProcessEvents();
    EXPECT_EQ(pedida, 'B');
    EXPECT_TRUE(avisos.empty()) << avisos.front();
    EXPECT_EQ(pdb::QueryString(tdb.Db(), "SELECT LIST(COD_PRO || ':' || QUANT || ':' || COALESCE(PEDIDO_NUMERO, 0), ' ') FROM "
                                         "(SELECT * FROM ITENS_CONTA_CLIENTE WHERE CODIGO = " +
                                             std::to_string(conta) + " ORDER BY ORDEM)"),
              "2702:2.000:0 2704:1.000:0");
    EXPECT_EQ(Int("SELECT COUNT(*) FROM COZINHA WHERE CODIGO = " + std::to_string(conta)), 0);
    EXPECT_TRUE(f.EdtMesa->Text().empty());
    f.Hide();
}

// Ctrl+D on the delivery grid deletes the chosen free slot after its own
// question; an open one stays.
TEST_F(TelaDeMesas, CtrlDNaGradeDeDeliveryExcluiOSlotLivre) {
    Sql("UPDATE PARAMETROS SET DELIVERY = 'S' WHERE COD_EMP = 1");
    mesas::TServicoMesas s(tdb.Db(), {1, 1, 1});
    s.CriaMesas(71, 72, true);
    s.AbreConta(72, std::nullopt, Currency(), std::nullopt, "S", Currency());
    TFrmMesas f(nullptr, dm, ecf, &rel);
    Prepara(f);
    f.Show();
    ProcessEvents();
    ASSERT_EQ(f.MostraDelivery->RowCount(), 3);
    for (int linha = 1; linha <= 2; ++linha) {
        perguntas.clear();
        const std::string numero = f.MostraDelivery->Cells(0, linha);
        f.MostraDelivery->SetRow(linha);
        Focus(*f.MostraDelivery);
        PressKey('D', ui::ShiftState{ui::ssCtrl});
        ProcessEvents();
        ASSERT_EQ(perguntas.size(), 1u);
        EXPECT_EQ(perguntas[0], "Deseja Excluir os Delivery Selecionados?");
        if (f.Atualizador()) f.Atualizador()->PassagemAgora();
    }
    EXPECT_EQ(pdb::QueryString(tdb.Db(), "SELECT LIST(COD) FROM MESAS_ADICIONAIS WHERE COD IN (71, 72)"), "72");
    f.Hide();
}

// Leaving a delivery account with an order open asks once to print its
// customer's address; a table's account is not asked.
TEST_F(TelaDeMesas, SairDaContaDeDeliveryPerguntaOEnderecoUmaVez) {
    Sql("UPDATE PARAMETROS SET DELIVERY = 'S' WHERE COD_EMP = 1");
    mesas::TServicoMesas s(tdb.Db(), {1, 1, 1});
    s.CriaMesas(81, 81, true);
    const int entrega = s.AbreConta(81, std::nullopt, Currency(), std::nullopt, "S", Currency());
    TFrmMesas f(nullptr, dm, ecf, &rel);
    Prepara(f);
    f.Pergunta = [this](const std::string& t, const std::string&) {
        perguntas.push_back(t);
        return t != "Deseja imprimir as informações de entrega agora?";
    };
    f.Show();
    ProcessEvents();
    const std::string endereco = "Deseja imprimir o endereço do cliente?";
    struct Caso {
        const char* mesa;
        int perguntas;
    } casos[] = {{"81", 1}, {"81", 0}, {"1", 0}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.mesa);
        Digita(*f.EdtMesa, c.mesa);
        ASSERT_GT(f.CodContaAtual, 0);
        LancaRefrigerante(f);
        perguntas.clear();
        f.EdtMesa->SetText("3");
        f.EdtMesaExit();
        EXPECT_EQ(std::count(perguntas.begin(), perguntas.end(), endereco), c.perguntas);
        f.LimpaTudo();
    }
    EXPECT_EQ(pdb::QueryString(tdb.Db(), "SELECT CLI_IMPRESSAO FROM CONTA_CLIENTE WHERE CODIGO = " + std::to_string(entrega)), "S");
    f.Hide();
}

// The legend filters the grid: "Livre" hides the occupied table within the
// pass, "Todos" brings it back.
TEST_F(TelaDeMesas, LegendaFiltraAGradePorSituacao) {
    mesas::TServicoMesas s(tdb.Db(), {1, 1, 1});
    s.AbreConta(2, std::nullopt, Currency(), std::nullopt, "N", Currency());
    TFrmMesas f(nullptr, dm, ecf, &rel);
    Prepara(f);
    f.Show();
    ProcessEvents();
    auto numeros = [&] {
        std::string r;
        for (int i = 1; i < f.MostraMesas->RowCount(); ++i) r += f.MostraMesas->Cells(0, i) + " ";
        return r;
    };
    EXPECT_FALSE(f.lblLegenda[3]->Visible());  // no cleaning outside hotel mode, no delivery
    struct Caso {
        int legenda;
        std::string mesas;
    } casos[] = {{1, "1 3 4 5 6 101 "}, {2, "2 "}, {0, "1 2 3 4 5 6 101 "}};
    for (const auto& c : casos) {
        SCOPED_TRACE(f.lblLegenda[c.legenda]->Caption());
        f.lblLegenda[c.legenda]->Click();
        ProcessEvents();
        EXPECT_EQ(numeros(), c.mesas);
    }
    f.Hide();
}

// Leaving the product code for "Sair", the items or the tab number looks
// nothing up (an unknown code is neither refused nor cleared); leaving it for
// the quantity does.
TEST_F(TelaDeMesas, SelfServiceCodigoSoBuscadoAoIrParaOItem) {
    TFrmSelfService f(nullptr, dm, ecf);
    AbreComanda(f);
    ASSERT_GT(f.CodigoConta, 0);
    EXPECT_EQ(f.BtnSair->Caption(), "Sair");
    EXPECT_EQ(f.lblRelogio->Caption().substr(0, 10), sys::FormatDateTime("dd/mm/yyyy", sys::Date()));
    struct Caso {
        ui::Control* destino;
        bool busca;
    };
    const Caso casos[] = {{f.BtnSair, false}, {f.DBGrid1, false}, {f.EdtConta, false}, {f.EdtQuant, true}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.destino->Name());
        avisos.clear();
        Focus(*f.EdtCodPro);
        f.EdtCodPro->SetText("99999");
        Focus(*c.destino);
        ProcessEvents();
        EXPECT_EQ(avisos, c.busca ? std::vector<std::string>{"Produto não Cadastrado"} : std::vector<std::string>{});
        EXPECT_EQ(f.EdtCodPro->Text(), c.busca ? "" : "99999");
    }
    f.Hide();
    // "Sair" closes the window.
    TFrmSelfService g(nullptr, dm, ecf);
    OnNextModal([](ui::Form& form) { dynamic_cast<TFrmSelfService&>(form).BtnSair->Click(); });
    g.ShowModal();
    EXPECT_FALSE(g.Showing());
}

// F4 on a tab: a printer failure shows the printer's own message, a failure
// to store COO and CER shows its own; either way the tab stays on the screen
// and the next F4 prints it again.
TEST_F(TelaDeMesas, SelfServiceF4ComFalhaMantemAComanda) {
    TFrmSelfService f(nullptr, dm, ecf);
    AbreComanda(f);
    const int conta = f.CodigoConta;
    ASSERT_GT(conta, 0);
    f.EdtCodPro->SetText("2703");
    f.EdtCodProExit();
    f.BtnGravarClick();
    int impressoes = 0;
    bool falhaImpressora = true;
    f.Gerencial = [&](const std::vector<std::string>&, const std::string&) {
        ++impressoes;
        if (falhaImpressora) throw std::runtime_error("Impressora desligada");
        return std::pair<int, int>(50, 3);
    };
    Focus(*f.EdtCodPro);
    PressKey(ui::VK_F4);
    ProcessEvents();
    EXPECT_EQ(avisos, std::vector<std::string>{"Impressora desligada"});
    EXPECT_EQ(f.CodigoConta, conta);
    // The account held by another station: COO and CER cannot be stored.
    falhaImpressora = false;
    avisos.clear();
    {
        pdb::Database outra(tdb.Settings());
        outra.Open();
        pdb::Transaction tr(outra);
        pdb::Query q(outra, tr);
        q.SetSQL("UPDATE CONTA_CLIENTE SET DELIVERY_OBS = DELIVERY_OBS WHERE CODIGO = " + std::to_string(conta));
        tr.StartTransaction();
        q.ExecSQL();
        PressKey(ui::VK_F4);
        ProcessEvents();
        tr.Rollback();
    }
    EXPECT_EQ(avisos, std::vector<std::string>{"Erro ao atualizar a Conta com o COO e Num.ECF"});
    EXPECT_EQ(f.CodigoConta, conta);
    avisos.clear();
    PressKey(ui::VK_F4);
    ProcessEvents();
    EXPECT_TRUE(avisos.empty()) << avisos.front();
    EXPECT_EQ(impressoes, 3);
    EXPECT_EQ(Int("SELECT COO * 10 + CER FROM CONTA_CLIENTE WHERE CODIGO = " + std::to_string(conta)), 503);
    EXPECT_EQ(f.CodigoConta, 0);
    f.Hide();
}

// F2 in the self-service product code opens the product lookup, whose
// choice fills the code and the name.
TEST_F(TelaDeMesas, SelfServiceF2ConsultaOProduto) {
    TFrmSelfService f(nullptr, dm, ecf);
    AbreComanda(f);
    ASSERT_GT(f.CodigoConta, 0);
    int tag = -1;
    OnNextModal([&](ui::Form& form) {
        auto& c = dynamic_cast<TFrmConsProd&>(form);
        tag = c.Tag();
        ASSERT_TRUE(c.AoEscolherCodigo);
        c.AoEscolherCodigo(2702, "REFRIGERANTE COLA LATA 350ML");
        c.Close();
    });
    Focus(*f.EdtCodPro);
    PressKey(ui::VK_F2);
    ProcessEvents();
    EXPECT_EQ(tag, 2);
    EXPECT_EQ(f.EdtCodPro->Text(), "2702");
    EXPECT_EQ(f.EdtNomePro->Text(), "REFRIGERANTE COLA LATA 350ML");
    EXPECT_TRUE(f.EdtCodPro->Focused());
    // The button "Consultar Produto" opens the same lookup.
    bool consulta = false;
    OnNextModal([&](ui::Form& form) {
        consulta = dynamic_cast<TFrmConsProd*>(&form) != nullptr;
        form.Close();
    });
    EXPECT_EQ(f.BtnConsPro->Caption(), "Consultar Produto");
    f.BtnConsPro->Click();
    ProcessEvents();
    EXPECT_TRUE(consulta);
    f.Hide();
}

// Ctrl+F2: the customer situation lookup; a chosen customer shows its
// stays and the lookup stays open for the next one.
TEST_F(TelaDeMesas, CtrlF2MostraAsEstadiasDoClienteEscolhido) {
    TFrmMesas f(nullptr, dm, ecf, &rel);
    Prepara(f);
    f.Show();
    ProcessEvents();
    int estadiasDe = 0, escolhido = -1;
    bool abertaDepois = false;
    OnNextModal([&](ui::Form& form) {
        auto& c = dynamic_cast<fechamento::TFrmConsCli&>(form);
        EXPECT_EQ(c.Caption(), "Consulta Situação Cliente");
        c.EdtCons->SetText("");
        c.Pesquisa();  // by name: every active customer
        ASSERT_FALSE(c.Consulta.Linhas.empty());
        escolhido = c.Consulta.Linhas[0].COD_CLI;
        EXPECT_TRUE(c.BtnEstadias->Visible());
        EXPECT_FALSE(c.BtnLocalizar->Visible());
        c.BtnEstadias->Click();
        abertaDepois = c.ModalResult() == ui::mrNone;
        c.Close();
    });
    OnNextModal([&](ui::Form& form) {
        estadiasDe = dynamic_cast<TfrmConsEstadiasCliente&>(form).CodCliente;
        form.Close();
    });
    Focus(*f.EdtMesa);
    PressKey(ui::VK_F2, ui::ShiftState{ui::ssCtrl});
    ProcessEvents();
    EXPECT_EQ(estadiasDe, escolhido);
    EXPECT_TRUE(abertaDepois);
    f.Hide();
}

// A short barcode typed in the product field is padded as the station pads
// its barcodes before the barcode lookup.
TEST_F(TelaDeMesas, CodigoDeBarrasCurtoCompletadoComZeros) {
    Sql("UPDATE PRODUTO SET CODIGO_BARRA_PRO = '0000000098765' WHERE COD_PRO = 2702");
    dm.config.ColocaZeros = true;
    dm.config.NumZeros = 13;
    TFrmMesas f(nullptr, dm, ecf, &rel);
    Prepara(f);
    f.Show();
    ProcessEvents();
    Digita(*f.EdtMesa, "5");
    ASSERT_GT(f.CodContaAtual, 0);
    Digita(*f.EdtCodPro, "98765");
    EXPECT_TRUE(avisos.empty()) << avisos.front();
    EXPECT_EQ(f.EdtCodPro->Text(), "2702");
    EXPECT_EQ(f.EdtNomePro->Text(), "REFRIGERANTE COLA LATA 350ML");
    f.Hide();
}

// F4 prints the kitchen tickets of the places without a monitor through the
// screen's own printing (a status window while each prints): a station
// without a ticket printer keeps them as PDF files beside its receipts.
TEST_F(TelaDeMesas, TicketsDaCozinhaSemImpressoraViramPdf) {
    rel.SaidaPdf = pasta.File("pdf/Recibos.pdf");
    std::filesystem::create_directories(pasta.File("pdf"));
    TFrmMesas f(nullptr, dm, ecf, &rel);
    f.Aviso = [this](const std::string& t, const std::string&, const std::string&) { avisos.push_back(t); };
    f.Pergunta = [](const std::string&, const std::string&) { return true; };
    f.Show();
    ProcessEvents();
    Digita(*f.EdtMesa, "3");
    ASSERT_GT(f.CodContaAtual, 0);
    LancaRefrigerante(f);
    Focus(*f.EdtMesa);
    PressKey(ui::VK_F4);
    ProcessEvents();
    EXPECT_TRUE(avisos.empty()) << avisos.front();
    int pdfs = 0;
    for (const auto& e : std::filesystem::directory_iterator(pasta.File("pdf")))
        pdfs += e.path().filename().string().rfind("Pedido-", 0) == 0;
    EXPECT_EQ(pdfs, 2);  // one ticket per print place
    f.Hide();
}

}  // namespace
}  // namespace pos
