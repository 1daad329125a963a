#include "pos/forms/caixa_forms.h"
#include "pos/forms/main_form.h"
#include "pos/forms/tef_adm.h"
#include "pos/forms/tef_forms.h"

#include <common/dialog.h>
#include <db/testing/temp_database.h>
#include <devices/tef/clients/clisitef.h>
#include <devices/tef/clients/paygoweb.h>
#include <platform/db/query.h>
#include <platform/sys/paths.h>
#include <platform/ui/testing/uitest.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

namespace pos {
namespace {

namespace ui = platform::ui;
namespace tef = devices::tef;

// Today: sales of the signed-in user in cash with change and on card, one of
// another user, a cancelled one; a supply and a withdrawal.
class Resumo : public ui::testing::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        dm.Conecta(tdb.Settings());
        dm.sessao.CodUsu = 1;
        dm.sessao.CodEmp = 1;
        dm.sessao.CodCaixa = 1;
        platform::db::Database& db = tdb.Db();
        platform::db::TransactionScope scope(db.DefaultTransaction());
        platform::db::Query q(db);
        for (const char* c :
             {"INSERT INTO FORMAS_PAGAMENTO (CODIGO, DESCRICAO, TIPO) VALUES (81, 'DINHEIRO', 'DN')",
              "INSERT INTO FORMAS_PAGAMENTO (CODIGO, DESCRICAO, TIPO) VALUES (82, 'CARTAO', 'CA')",
              "INSERT INTO FORMAS_PAGAMENTO (CODIGO, DESCRICAO, TIPO) VALUES (83, 'TROCO', 'TR')",
              "INSERT INTO VENDAS (COD_VEN, COD_EMP, COD_CAI, COD_USU, DATA_VEN, DATA_HORA_VEN, TOTAL_VEN, CANCELADA_VEN) "
              "VALUES (1, 1, 1, 1, CURRENT_DATE, CURRENT_DATE + TIME '10:00:00', 45, 0)",
              "INSERT INTO VENDAS (COD_VEN, COD_EMP, COD_CAI, COD_USU, DATA_VEN, DATA_HORA_VEN, TOTAL_VEN, CANCELADA_VEN) "
              "VALUES (2, 1, 1, 2, CURRENT_DATE, CURRENT_DATE + TIME '10:00:00', 99, 0)",
              "INSERT INTO VENDAS (COD_VEN, COD_EMP, COD_CAI, COD_USU, DATA_VEN, DATA_HORA_VEN, TOTAL_VEN, CANCELADA_VEN) "
              "VALUES (3, 1, 1, 1, CURRENT_DATE, CURRENT_DATE + TIME '11:00:00', 70, 1)",
              "INSERT INTO VENDAS_FORMAS_PAGAMENTO (COD_VENDA, COD_FORMA, VALOR) VALUES (1, 81, 30)",
              "INSERT INTO VENDAS_FORMAS_PAGAMENTO (COD_VENDA, COD_FORMA, VALOR) VALUES (1, 82, 20)",
              "INSERT INTO VENDAS_FORMAS_PAGAMENTO (COD_VENDA, COD_FORMA, VALOR) VALUES (1, 83, 5)",
              "INSERT INTO VENDAS_FORMAS_PAGAMENTO (COD_VENDA, COD_FORMA, VALOR) VALUES (2, 81, 99)",
              "INSERT INTO VENDAS_FORMAS_PAGAMENTO (COD_VENDA, COD_FORMA, VALOR) VALUES (3, 81, 70)",
              "INSERT INTO SUPRIMENTOS_ECF (CODIGO, DATA_HORA, COD_CAI, COD_EMP, VALOR, COD_USU) VALUES "
              "(1, CURRENT_DATE + TIME '08:00:00', 1, 1, 50, 1)",
              "INSERT INTO SANGRIAS_ECF (CODIGO, DATA_HORA, COD_CAI, COD_EMP, VALOR, COD_USU) VALUES "
              "(1, CURRENT_DATE + TIME '12:00:00', 1, 1, 20, 1)"}) {
            q.SetSQL(c);
            q.ExecSQL();
        }
        scope.Commit();
    }
    db::testing::TempDatabase tdb;
    TDM dm;
    TDMRelatorios rel;
};

TEST_F(Resumo, TotaisDoOperadorNaTelaEImpressos) {
    TFrmConsVendasCaixa f(nullptr, dm, rel);
    OnNextModal([this](ui::Form& form) {
        auto& r = dynamic_cast<TFrmConsVendasCaixa&>(form);
        // Opened for today, OK already pressed: change subtracted.
        EXPECT_EQ(r.DBGrid2->RowCount(), 3);
        EXPECT_DOUBLE_EQ(r.EdtTotalVendas->Value(), 45.0);
        EXPECT_EQ(r.DBGrid2->CellText(0, 0), "CARTAO");
        EXPECT_EQ(r.DBGrid2->CellText(1, 0), "20,00");

        // With supplies and withdrawals: two more rows, coloured, the total unchanged.
        r.ckSuprimento->SetChecked(true);
        r.BtnOk->Click();
        ASSERT_EQ(r.DBGrid2->RowCount(), 5);
        EXPECT_DOUBLE_EQ(r.EdtTotalVendas->Value(), 45.0);
        for (int i = 0; i < 5; ++i) {
            const std::string d = r.DBGrid2->CellText(0, i);
            if (d == "SUPRIMENTO") EXPECT_EQ(r.DBGrid2->RowColor(i), std::optional<ui::TColor>(ui::clGreen));
            else if (d == "SANGRIA") EXPECT_EQ(r.DBGrid2->RowColor(i), std::optional<ui::TColor>(ui::clRed));
            else EXPECT_FALSE(r.DBGrid2->RowColor(i).has_value()) << d;
        }

        // An incomplete time is the day's first or last second, without a message.
        r.edtHoraIni->SetText("");
        r.BtnImprimir->Click();
        EXPECT_EQ(r.edtHoraIni->Text(), "00:00:00");
        if (const char* dir = std::getenv("MV_POS_PNG_DIR"); dir && *dir)
            SavePng(r, platform::sys::IncludeTrailingPathDelimiter(dir) + "pos-resumo-vendas.png");
        const auto& l = rel.Ultimo();
        ASSERT_FALSE(l.empty());
        EXPECT_EQ(l.back(), "* Total não soma suprimento/sangria     ");
        EXPECT_NE(std::find(l.begin(), l.end(), "Total das Vendas:        R$ 45,00"), l.end());
        EXPECT_NE(std::find(l.begin(), l.end(), "TROCO               (-): R$ 5,00"), l.end());
        PressKey(ui::VK_ESCAPE);
    });
    f.ShowModal();
    EXPECT_TRUE(Messages().Shown().empty());
}

// "&OK" lists the period again as the box says, and "&Sair" closes the summary.
TEST_F(Resumo, OkRefazOResumoESairFecha) {
    TFrmConsVendasCaixa f(nullptr, dm, rel);
    OnNextModal([](ui::Form& form) {
        auto& r = dynamic_cast<TFrmConsVendasCaixa&>(form);
        const struct {
            bool suprimento;
            int linhas;
        } casos[] = {{true, 5}, {false, 3}};
        for (const auto& c : casos) {
            r.ckSuprimento->SetChecked(c.suprimento);
            r.BtnOk->Click();
            EXPECT_EQ(r.DBGrid2->RowCount(), c.linhas) << c.suprimento;
            EXPECT_DOUBLE_EQ(r.EdtTotalVendas->Value(), 45.0);
        }
        EXPECT_EQ(r.BtnSair->Caption(), "&Sair");
        r.BtnSair->Click();
    });
    EXPECT_NE(f.ShowModal(), ui::mrOk);
    EXPECT_FALSE(f.Showing());
}

// Enter walks the period's fields in order; on "&OK" it lists the period.
TEST_F(Resumo, EnterAvancaPelosCamposDoPeriodo) {
    TFrmConsVendasCaixa f(nullptr, dm, rel);
    OnNextModal([](ui::Form& form) {
        auto& r = dynamic_cast<TFrmConsVendasCaixa&>(form);
        r.EdtDataIni->SetFocus();
        for (ui::Control* proximo : std::initializer_list<ui::Control*>{r.edtHoraIni, r.EdtDataFim, r.EdtHoraFim}) {
            PressKey(ui::VK_RETURN);
            EXPECT_EQ(r.ActiveControl(), proximo) << proximo->Name();
        }
        r.ckSuprimento->SetChecked(true);
        r.BtnOk->SetFocus();
        PressKey(ui::VK_RETURN);
        EXPECT_EQ(r.DBGrid2->RowCount(), 5);
        PressKey(ui::VK_ESCAPE);
    });
    f.ShowModal();
}

TEST_F(Resumo, AdministracaoTefDoClienteDaEstacao) {
    // The client's backup folder lives under a data root of the test.
    platform::sys::TempFolder raiz("pos-tef-dados");
    setenv("MV_DATA", raiz.Path().c_str(), 1);
    struct Restaura {
        ~Restaura() { unsetenv("MV_DATA"); }
    } restaura;
    // The station's client library is not installed here: the reason is shown.
    dm.sessao.TipoTEF = 4;
    TAdministracaoTEF adm(dm, rel);
    std::string mostrado;
    OnNextModal([&](ui::Form& f) {
        auto& d = dynamic_cast<common::TfrmDialog&>(f);
        mostrado = d.Men->Caption();
        d.Sim->Click();
    });
    const std::string ausente = "Erro ao carregar método: ConfiguraIntSiTefInterativoEx da biblioteca: CliSiTef32I.dll";
    EXPECT_EQ(adm.Executa(), ausente);
    EXPECT_EQ(mostrado, ausente);

    // The client's vouchers go to the voucher list and print when its report closes.
    platform::sys::TempFolder pasta("pos-tef");
    rel.dm = &dm;
    rel.SaidaPdf = pasta.File("vias.pdf");
    int r = 0;
    tef::TOrviTEFDResp resp;
    adm.TEF.OnComandaECF(tef::opeAbreGerencial, resp, r);
    EXPECT_EQ(r, 1);
    adm.TEF.OnComandaECFImprimeVia(tef::trGerencial, 1, {"VIA CLIENTE", "REDE X"}, r);
    EXPECT_EQ(rel.ViasTEF(), (std::vector<std::string>{"VIA CLIENTE\nREDE X"}));
    adm.TEF.OnComandaECF(tef::opeFechaGerencial, resp, r);
    EXPECT_TRUE(platform::sys::FileExists(rel.SaidaPdf));
    EXPECT_TRUE(rel.ViasTEF().empty());
}

// A password the PayGo Web library asks hidden during the administration
// never shows on the screen: two different passwords of one length look the
// same in the field window (a plain field's do not), and the typed one is
// what the library gets; no more than its maximum length can be typed.
TEST_F(Resumo, AdministracaoTefSenhaPedidaOcultaNaoApareceNaTela) {
    platform::sys::TempFolder pasta("pos-tef-senha");
    auto imagem = [&](ui::Form& f, const std::string& nome) {
        const std::string arquivo = pasta.File(nome);
        SavePng(f, arquivo);
        std::ifstream in(arquivo, std::ios::binary);
        std::ostringstream o;
        o << in.rdbuf();
        return o.str();
    };
    struct Caso {
        bool ocultar;
        bool iguais;  // the two passwords' screens alike
    };
    for (const Caso k : {Caso{true, true}, Caso{false, false}}) {
        TAdministracaoTEF adm(dm, rel);
        tef::TOrviTEFPGWebAPIDefinicaoCampo d;
        d.Titulo = "INFORME A SENHA DO GERENTE";
        d.OcultarDadosDigitados = k.ocultar;
        d.TiposEntradaPermitidos = tef::pgw::PWTYP_AlfaNumEsp;
        d.TamanhoMaximo = 4;
        OnNextModal([&](ui::Form& m) {
            auto& f = dynamic_cast<fechamento::TFrmCampoTEF&>(m);
            ASSERT_TRUE(f.Edit2->Visible());
            Focus(*f.Edit2);
            Type("123456");  // no more than the library's maximum
            EXPECT_EQ(f.Edit2->Text(), "1234");
            const std::string primeira = imagem(f, "a.png");
            f.Edit2->SetText("9876");
            EXPECT_EQ(imagem(f, "b.png") == primeira, k.iguais) << k.ocultar;
            f.BitBtn1->Click();
        });
        std::string r;
        bool validado = false, cancelado = true;
        adm.TEF.TEFPayGoWeb().PGWebAPI().OnObtemCampo(d, r, validado, cancelado);
        EXPECT_FALSE(cancelado);
        EXPECT_EQ(r, "9876");
    }
}

// The administration's SiTef client takes the register's store, server and
// terminal; another client leaves them alone.
TEST_F(Resumo, AdministracaoTefSiTefComLojaServidorETerminalDoCaixa) {
    dm.sessao.IdLojaTEF = "00000000";
    dm.sessao.IPServidorTEF = "10.0.0.5";
    dm.sessao.IdTerminalTEF = "SE000001";
    struct Caso {
        int tipo;
        const char* esperado;
    };
    for (const Caso k : {Caso{tef::gpCliSiTef, "00000000|10.0.0.5|SE000001"}, Caso{tef::gpPayGo, "||"}}) {
        dm.sessao.TipoTEF = k.tipo;
        TAdministracaoTEF adm(dm, rel);
        const auto& st = adm.TEF.TEFCliSiTef();
        EXPECT_EQ(st.CodigoLoja + "|" + st.EnderecoIP + "|" + st.NumeroTerminal, k.esperado) << k.tipo;
    }
}

// The administration's component keeps its backup copies where the
// checkout's does, so each finds what the other left pending, and tells the
// programs the station's identification.
TEST_F(Resumo, AdministracaoTefNaPastaDeCopiasDoCaixa) {
    platform::sys::TempFolder pasta("pos-tef-adm");
    std::ofstream(pasta.File("PafEcf.ini")) << "[ConfiguracaoLocal]\nTEF_APLICACAO=MVNFCe Loja\nTEF_SOFTWAREHOUSE=Casa\n";
    dm.Pasta = pasta.Path();
    TAdministracaoTEF adm(dm, rel);
    EXPECT_EQ(adm.TEF.PathBackup(), "C:\\PAF_ECF\\TEFBck");
    EXPECT_EQ(adm.TEF.Identificacao.NomeAplicacao() + "|" + adm.TEF.Identificacao.SoftwareHouse(), "MVNFCe Loja|Casa");
}

// The client's operator and customer texts during the administration show in
// the message window, one at a time as the client sends them, with the
// cancel hint for an inserted card; Esc there interrupts the wait for the
// customer once; empty texts close it.
TEST_F(Resumo, AdministracaoTefMensagensNaJanelaEEscInterrompe) {
    TAdministracaoTEF adm(dm, rel);
    adm.TEF.SetGPAtual(tef::gpCliSiTef);
    int r = 0;
    adm.TEF.OnExibeMsg(tef::opmExibirMsgOperador, "AGUARDE, CONSULTANDO", r);
    fechamento::TfrmMenTef* j = adm.Janela();
    ASSERT_NE(j, nullptr);
    EXPECT_TRUE(j->Showing());
    EXPECT_EQ(j->lMensagemOperador->Caption(), "AGUARDE, CONSULTANDO");
    EXPECT_TRUE(j->lMensagemOperador->Visible());
    EXPECT_FALSE(j->lMensagemCliente->Visible());
    EXPECT_EQ(j->subMen->Caption(), "");
    adm.TEF.OnExibeMsg(tef::opmExibirMsgCliente, "INSIRA OU PASSE O CARTAO", r);
    EXPECT_FALSE(j->lMensagemOperador->Visible());
    EXPECT_EQ(j->lMensagemCliente->Caption(), "INSIRA OU PASSE O CARTAO");
    EXPECT_EQ(j->subMen->Caption(), "Tecle Esc Para Cancelar");
    bool interromper = false;
    adm.TEF.OnAguardaResp("23", 0, interromper);
    EXPECT_FALSE(interromper);
    EXPECT_EQ(j->subMen->Caption(), "Tecle \"ESC\" para cancelar.");
    PressKey(ui::VK_ESCAPE);
    adm.TEF.OnAguardaResp("23", 0, interromper);
    EXPECT_TRUE(interromper);
    interromper = false;
    adm.TEF.OnAguardaResp("23", 0, interromper);
    EXPECT_FALSE(interromper);  // once
    adm.TEF.OnExibeMsg(tef::opmRemoverMsgCliente, "", r);
    EXPECT_FALSE(j->Showing());
    // The PayGo Web library's running texts the same; Esc stops a pin-pad wait.
    auto& pg = adm.TEF.TEFPayGoWeb().PGWebAPI();
    pg.OnExibeMensagem("PASSE O CARTAO", tef::tmCliente, 0);
    EXPECT_TRUE(j->Showing());
    EXPECT_EQ(j->lMensagemCliente->Caption(), "PASSE O CARTAO");
    EXPECT_FALSE(j->lMensagemOperador->Visible());
    bool cancelar = false;
    PressKey(ui::VK_ESCAPE);
    pg.OnAguardaPinPad(tef::ppGetPIN, cancelar);
    EXPECT_TRUE(cancelar);
    pg.OnExibeMensagem("", tef::tmTodas, -1);
    EXPECT_FALSE(j->Showing());
}

}  // namespace
}  // namespace pos
