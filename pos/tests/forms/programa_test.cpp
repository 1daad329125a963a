// The program as the demo station runs it: the station made by the demo
// tools, then RunMVNFCe itself (sign-in, the day opened, the sale screen),
// with the objects the start-up creates checked for their wiring.
#include "pos/demo_aux.h"
#include "pos/forms/abertura_caixa.h"
#include "pos/forms/caixa_forms.h"
#include "pos/forms/hotel.h"
#include "pos/forms/login_form.h"
#include "pos/forms/mesas.h"
#include "pos/forms/modulos.h"
#include "pos/forms/vendas_caixa.h"
#include "pos/sale/venda.h"
#include "pos/startup.h"

#include <common/dialog.h>
#include <common/frigobar_form.h>
#include <db/testing/temp_database.h>
#include <fiscal/paf/aac.h>
#include <fiscal/paf/chaves.h>
#include <fiscal/paf/ead.h>

#include <platform/db/lookup.h>
#include <platform/db/query.h>
#include <platform/db/transaction.h>
#include <platform/net/conexao.h>
#include <platform/sys/ini.h>
#include <platform/sys/paths.h>
#include <platform/ui/stdctrls.h>
#include <platform/ui/testing/uitest.h>
#include <platform/util/text.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace pos {
namespace {

namespace sys = platform::sys;
namespace ui = platform::ui;
namespace util = platform::util;

std::string Png(const sys::TempFolder& pasta, const std::string& nome) {
    const char* dir = std::getenv("MV_POS_PNG_DIR");
    return (dir && *dir ? sys::IncludeTrailingPathDelimiter(dir) : pasta.Path()) + nome;
}

class Programa_ : public ui::testing::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        // MV_POS_DEMO_HOME / MV_POS_DEMO_DATA: a station scripts/demo-lib.sh made (to look at
        // the demo itself); else the station is made here by the same two tools.
        const char* h = std::getenv("MV_POS_DEMO_HOME");
        const char* d = std::getenv("MV_POS_DEMO_DATA");
        if (h && *h && d && *d) {
            pastaHome = sys::IncludeTrailingPathDelimiter(h);
            pastaDados = sys::IncludeTrailingPathDelimiter(d);
        }
        setenv("MV_HOME", pastaHome.c_str(), 1);
        setenv("MV_DATA", pastaDados.c_str(), 1);
        if (pastaHome != home.Path()) return;
        // Made afresh for each test, never recovered: without forced writes.
        for (const std::string& cmd : {std::string("'") + MV_DEMO_STATION_EXE + "' --home '" + home.Path() +
                                           "' --data '" + dados.Path() + "' --escrita assincrona",
                                       std::string("'") + MV_DEMO_PDV_EXE + "' --home '" + home.Path() + "'"})
            ASSERT_EQ(std::system((cmd + " > /dev/null").c_str()), 0) << cmd;
    }
    void TearDown() override {
        gerenciador::Ambiente() = {};
        unsetenv("MV_HOME");
        unsetenv("MV_DATA");
        UiTest::TearDown();
    }
    // The next modal form is the common message box with this text; Sim / OK answers it.
    void Dialogo(const std::string& texto) {
        OnNextModal([this, texto](ui::Form& f) {
            auto* d = dynamic_cast<common::TfrmDialog*>(&f);
            const std::string visto = d ? d->Men->Caption() : "(" + f.Caption() + ")";
            textos += visto + "\n";
            EXPECT_EQ(visto, texto);
            if (d) d->SimClick();
            else f.Close();
        });
    }
    std::string Textos() { return textos; }
    std::string textos;
    sys::TempFolder home{"pos-programa"}, dados{"pos-programa-dados"};
    std::string pastaHome = home.Path(), pastaDados = dados.Path();
};

TEST_F(Programa_, EntrarAbrirODiaEVenderNaEstacaoDemo) {
    Programa* programa = nullptr;
    bool viuVendas = false;
    OnNextModal([](ui::Form& f) {
        auto& login = dynamic_cast<TFrmSenha&>(f);
        login.Edtusu->SetText("ADM");
        login.Edtsenha->SetText("1234");
        login.BtnOKClick();
    });
    // The station's MFD keys beside its PAF-ECF keys (the demo tools write none).
    const std::string chave1(256, 'A'), chave2(256, '7');
    if (pastaHome == home.Path()) {
        sys::TIniFile chaves(sys::FindFileNoCase(pastaHome, "paf_chaves.ini"));
        chaves.WriteString("PAF", "ChaveMFD1", chave1);
        chaves.WriteString("PAF", "ChaveMFD2", chave2);
    }
    char nome[] = "MVNFCe";
    char* argv[] = {nome, nullptr};
    const int rc = RunMVNFCe(1, argv, [&](Programa& p) {
        programa = &p;
        // What the makers' libraries put into Sintegra and SPED: the shop's own row and the keys.
        const devices::ecf::TOrviECFContribuinte& c = p.ECF->ECF().Contribuinte;
        EXPECT_EQ(c.RazaoSocial + "|" + c.Endereco + "|" + c.Numero + "|" + c.Bairro + "|" + c.Cidade + "|" + c.CEP +
                      "|" + c.Telefone + "|" + c.Contato + "|" + c.CodigoMunicipio,
                  "MERCADO DEMONSTRAÇÃO LTDA|PRAÇA DA SÉ|100|SÉ|SÃO PAULO|01001-000|(11) 3333-4444|JOSÉ DA SILVA|3550308");
        if (pastaHome == home.Path()) {
            EXPECT_EQ(p.ECF->ECF().ChaveMFD1, chave1);
            EXPECT_EQ(p.ECF->ECF().ChaveMFD2, chave2);
        }
        // What only the tests used to set, now set by the start-up.
        ASSERT_TRUE(p.DMRelatorios);
        EXPECT_EQ(p.DMRelatorios->dm, p.DM.get());
        EXPECT_FALSE(p.DMRelatorios->SaidaPdf.empty());
        EXPECT_EQ(p.DMRelatorios->ImprimeFicha(1, 0), 0);  // the demo register prints no tickets
        ASSERT_TRUE(p.Procedimentos);
        EXPECT_TRUE(p.Procedimentos->ImprimirDANFCe);
        EXPECT_FALSE(p.Procedimentos->PastaEnvioRetorno.empty());
        // Online or in contingency by the system's own report, not always online.
        ASSERT_TRUE(p.Procedimentos->TemInternet.target<bool (*)()>());
        EXPECT_EQ(*p.Procedimentos->TemInternet.target<bool (*)()>(), &platform::net::SistemaConectado);
        EXPECT_TRUE(p.Fiscal->VendaPreVenda.AbreVenda && p.Fiscal->VendaPreVenda.RegistraItem &&
                    p.Fiscal->VendaPreVenda.AtualizaTotal);
        EXPECT_EQ(gerenciador::Ambiente().dm, p.DM.get());
        EXPECT_EQ(gerenciador::Ambiente().ecf, p.Fiscal.get());
        EXPECT_TRUE(p.FrmPadraoPafECf->AbreAberturaCaixa && p.FrmPadraoPafECf->AbreVendas);
        EXPECT_TRUE(p.DM->Aviso && p.DM->Pergunta);
        // The virtual printer has no drawer: a cash payment opens none and says nothing
        // (a message box here would meet the next queued answer and fail).
        p.Fiscal->AbreGavetaECF();
        p.Fiscal->AbreGavetaECF();

        // The station's printer: active, authorised, with the register's rate and payment slots.
        ASSERT_TRUE(p.ECF->Ativo()) << Textos();
        EXPECT_FALSE(p.DM->sessao.SemECF);
        EXPECT_EQ(p.ECF->AAC(), p.OrviAAC1.get());
        EXPECT_TRUE(p.OrviAAC1->AchaECF(p.ECF->NumSerie())) << p.ECF->NumSerie();
        std::string t = "18T";
        EXPECT_TRUE(p.ECF->AchaICMSAliquota(t));
        for (int i = 1; i <= 12; ++i) EXPECT_TRUE(p.ECF->AchaFPGIndice(util::PadLeft(std::to_string(i), 2, '0'))) << i;

        // The X reading shows its document and prints it on the receipt file.
        Dialogo("Confirma a Leitura X");
        OnNextModal([&](ui::Form& m) {
            auto& d = dynamic_cast<TFrmDocumentoLeitura&>(m);
            EXPECT_EQ(d.Caption(), "Leitura X");
            EXPECT_NE(d.MemoDocumento->Text().find("LEITURA X"), std::string::npos);
            // The company's CNPJ and IE, not the virtual printer's sample ones.
            EXPECT_NE(d.MemoDocumento->Text().find("11.222.333/0001-81"), std::string::npos) << d.MemoDocumento->Text();
            EXPECT_NE(d.MemoDocumento->Text().find("110042490114"), std::string::npos) << d.MemoDocumento->Text();
            EXPECT_EQ(d.MemoDocumento->Text().find("01.234.567"), std::string::npos) << d.MemoDocumento->Text();
            EXPECT_GT(d.MemoDocumento->Lines().Count(), 5) << d.MemoDocumento->Text();
            SavePng(d, Png(home, "pos-programa-leitura-x.png"));
            d.Close();
        });
        p.FrmPadraoPafECf->L002->Click();
        std::ifstream recibos(p.DMRelatorios->Saida);
        const std::string impresso((std::istreambuf_iterator<char>(recibos)), std::istreambuf_iterator<char>());
        EXPECT_NE(impresso.find("LEITURA X"), std::string::npos);

        // The hotel from the main form's table screen, as the start-up wires it: the
        // closing report's module, reservations (Ctrl+R) and settings (Ctrl+Q) of a room.
        EXPECT_EQ(DMHotel(), p.DMHotel.get());
        {
            auto sql = [&](const std::string& texto) {
                platform::db::Transaction tr(p.DM->IBDatabaseServer());
                platform::db::TransactionScope sc(tr);
                platform::db::Query q(p.DM->IBDatabaseServer(), tr);
                q.SetSQL(texto);
                q.ExecSQL();
                sc.Commit();
            };
            const std::string tipo = platform::db::QueryString(p.DM->IBDatabaseServer(),
                                                               "SELECT COALESCE(REST_TIPO, 'MESA') FROM PARAMETROS WHERE COD_EMP = 1");
            sql("UPDATE PARAMETROS SET REST_TIPO = 'HOTEL' WHERE COD_EMP = 1");
            std::vector<std::string> janelas;
            OnNextModal([&](ui::Form& m) {
                janelas.push_back(m.Caption());
                OnNextModal([&](ui::Form& r) {
                    auto& res = dynamic_cast<TfrmReservas&>(r);
                    janelas.push_back(res.Caption());
                    res.cxPageControl1->SetActivePageIndex(1);
                    bool quarto = false;
                    for (int i = 1; i < res.grdQuartos->RowCount(); ++i) quarto = quarto || res.grdQuartos->Cells(0, i) == "000101";
                    EXPECT_TRUE(quarto);
                    res.Close();
                });
                OnNextModal([&](ui::Form& c) {
                    janelas.push_back(c.Caption());
                    dynamic_cast<TfrmConfigHotel&>(c).cxButton1->Click();
                });
                auto& mesas = dynamic_cast<TFrmMesas&>(m);
                Focus(*mesas.EdtMesa);
                PressKey('R', ui::ssCtrl);
                PressKey('Q', ui::ssCtrl);
                mesas.Close();
            });
            p.FrmPadraoPafECf->AbreMesas();
            sql("UPDATE PARAMETROS SET REST_TIPO = '" + tipo + "' WHERE COD_EMP = 1");
            EXPECT_EQ(janelas, (std::vector<std::string>{"Atendimento [Quartos]", "Reservas", "Configuração Hotel"}));
        }

        // Then the program's own way: the register opened on the amount, then the sale screen.
        Dialogo("Caixa ainda não foi aberto, deseja abrir o caixa?");
        OnNextModal([&](ui::Form& f) {
            auto& a = dynamic_cast<TFrmAberturaCaixa&>(f);
            EXPECT_TRUE(a.EdtData->Focused());  // the day's date first
            a.EdtSuprimento->SetValue(100);
            SavePng(a, Png(home, "pos-programa-abertura.png"));
            a.BtnOkClick();
        });
        Dialogo("Deseja abrir o Caixa?");
        OnNextModal([&](ui::Form& f) {
            auto& v = dynamic_cast<TFrmVendasCaixa&>(f);
            viuVendas = true;
            EXPECT_EQ(v.Caption(), "Vendas MV NFC-e");
            EXPECT_EQ(v.Relatorios, programa->DMRelatorios.get());
            // The NFC-e shop's printer is usable: the main form offers its sale entry and readings.
            EXPECT_TRUE(programa->FrmPadraoPafECf->M001->Visible());
            EXPECT_TRUE(programa->FrmPadraoPafECf->L000->Visible());
            // An item of the demo goes through the printer (its 18 % rate) and on the screen.
            Focus(*v.EdtCodBarra);
            v.EdtCodBarra->SetText("7896006711117");
            PressKey(ui::VK_RETURN);
            EXPECT_GT(Venda().CodVenda, 0);
            EXPECT_EQ(Venda().TotalVenda, Currency::FromDouble(27.90));
            EXPECT_EQ(programa->ECF->Estado(), devices::ecf::TOrviECFEstado::estVenda);
            SavePng(v, Png(home, "pos-programa-vendas.png"));
            EXPECT_TRUE(v.Venda_.CancelaTudo(false));

            // The day's Z reduction from the main form shows its document too.
            OnNextModal([&](ui::Form& m) { dynamic_cast<TFrmFechamento&>(m).BtnOkClick(); });
            Dialogo("Deseja fechar o Caixa?");
            OnNextModal([&](ui::Form& m) {
                auto* d = dynamic_cast<TFrmDocumentoLeitura*>(&m);
                if (!d) {
                    ADD_FAILURE() << "no Z document: " << m.Caption();
                    if (auto* c = dynamic_cast<common::TfrmDialog*>(&m)) c->SimClick();
                    return;
                }
                EXPECT_EQ(d->Caption(), "Redução Z");
                EXPECT_NE(d->MemoDocumento->Text().find("REDUÇÃO Z"), std::string::npos) << d->MemoDocumento->Text();
                SavePng(*d, Png(home, "pos-programa-reducao-z.png"));
                d->Close();
            });
            Dialogo("Fechamento Concluído!");
            programa->FrmPadraoPafECf->L007->Click();
            CloseBox(v);  // leaving the sale screen otherwise than with F1 ends the program
        });

        // One version everywhere.
        EXPECT_EQ(p.FrmPadraoPafECf->sLabelFX1->Caption(), std::string("MVNFCe ") + kVersaoArquivo);
        EXPECT_EQ(p.FrmPadraoPafECf->Caption(), kTituloPrograma);
        sys::TIniFile versao(sys::FindFileNoCase(pastaHome, "versao.txt"));
        EXPECT_EQ(versao.ReadString("Controle", "versao") + "." + versao.ReadString("Controle", "Release"),
                  kVersaoPrograma);
    });
    EXPECT_EQ(rc, 0) << Textos();
    EXPECT_TRUE(viuVendas) << Textos();
}

// MvDemoPdv run again (every scripts/demo start) keeps the printer it set up:
// the same serial, one authorisation, no payment form twice.
TEST_F(Programa_, ImpressoraDaEstacaoDemoSobreviveANovaPreparacao) {
    if (pastaHome != home.Path()) GTEST_SKIP() << "runs on a station of its own";
    auto estado = [&] {
        sys::TIniFile ini(sys::FindFileNoCase(pastaHome, "orviecf001.ini"));
        std::string formas;
        for (int i = 0; i < 20; ++i) formas += ini.ReadString("Formas_Pagamento", util::PadLeft(std::to_string(i), 2, '0'), "") + ";";
        fiscal::paf::TOrviAAC aac;
        fiscal::paf::TOrviEAD ead;
        fiscal::paf::AplicarChavesPAF(fiscal::paf::LerChavesPAF(sys::FindFileNoCase(pastaHome, "paf_chaves.ini")), aac, ead);
        aac.SetNomeArquivoAux(sys::FindFileNoCase(pastaHome, kArquivoAuxiliar));
        aac.AbrirArquivo();
        return ini.ReadString("Variaveis", "NumSerie", "") + "|" + std::to_string(aac.IdentPAF().ECFsAutorizados.Count()) +
               "|" + formas;
    };
    const std::string antes = estado();
    EXPECT_NE(antes.find("|1|"), std::string::npos) << antes;
    const std::string cmd = std::string("'") + MV_DEMO_PDV_EXE + "' --home '" + home.Path() + "' > /dev/null";
    ASSERT_EQ(std::system(cmd.c_str()), 0);
    EXPECT_EQ(estado(), antes);

    // A station set up with a printer of its own is left to it.
    sys::TIniFile(sys::FindFileNoCase(pastaHome, "PafEcf.ini")).WriteString("ECF", "MODELO", "2");
    std::filesystem::remove(sys::FindFileNoCase(pastaHome, "orviecf001.ini"));
    ASSERT_EQ(std::system(cmd.c_str()), 0);
    EXPECT_FALSE(std::filesystem::exists(sys::FindFileNoCase(pastaHome, "orviecf001.ini")));
}

// The main form's menu rows open their forms.
class Substituto : public ui::testing::UiTest {};

// Hotel mode's "Reabastecimento do Frigobar" is the back office's restocking form, on the station's database.
TEST_F(Substituto, ReabastecimentoAbreOFormularioDoFrigobar) {
    db::testing::TempDatabase tdb;
    TDM dm;
    dm.Conecta(tdb.Settings());
    dm.sessao.CodEmp = 1;
    dm.sessao.CodUsu = 1;  // ADM signed in: the row asks its right
    // A room with a minibar model of one line.
    {
        platform::db::Query q(tdb.Db());
        for (const char* sql :
             {"DELETE FROM MESAS_ADICIONAIS WHERE COD = 101",
              "INSERT INTO MESAS_ADICIONAIS (COD, COD_EMP, DESCRICAO, DELIVERY, BLOQUEADO, COD_PRO) VALUES (101, 1, "
              "'000101', 'N', 'N', 2704)",
              "INSERT INTO FRIGOBAR (IDFRIGOBAR, COD_EMP, DESCRICAO) VALUES (7, 1, 'FRIGOBAR PADRAO')",
              "INSERT INTO ITENS_FRIGOBAR (IDFRIGOBAR, COD_EMP, ORDEM, COD_PRO, QUANTIDADE) VALUES (7, 1, 1, 2704, 4)",
              "UPDATE MESAS_ADICIONAIS SET IDFRIGOBAR = 7 WHERE COD = 101 AND COD_EMP = 1"}) {
            q.SetSQL(sql);
            q.ExecSQL();
        }
        tdb.Db().DefaultTransaction().Commit();
    }
    TFrmPadraoPafECf f;
    f.Liga(&dm, nullptr, nullptr);
    bool viu = false;
    OnNextModal([&](ui::Form& m) {
        auto& r = dynamic_cast<common::TfrmReabastecimento&>(m);
        viu = true;
        EXPECT_EQ(r.Caption(), "Reabastecimento do Frigobar");
        // The demo hotel's room with a minibar and its model's line.
        ASSERT_EQ(r.DBGridQuartos->RowCount(), 1);
        EXPECT_EQ(r.DBGridQuartos->CellText(0, 0), "000101");
        EXPECT_EQ(r.DBGridSaldo->RowCount(), 1);
        r.Close();
    });
    f.PRO2->Click();
    EXPECT_TRUE(viu);
}

// Where a program's sources (not its tests) name the stand-in window.
std::vector<std::string> NomesDoSubstituto(const std::filesystem::path& fontes, const std::string& pasta) {
    const std::filesystem::path raiz = fontes / pasta;
    std::vector<std::string> achados;
    if (!std::filesystem::is_directory(raiz)) return {"no folder " + raiz.string()};
    for (const auto& e : std::filesystem::recursive_directory_iterator(raiz)) {
        const auto ext = e.path().extension();
        if (!e.is_regular_file() || (ext != ".cpp" && ext != ".h")) continue;
        if (e.path().string().find("/tests/") != std::string::npos) continue;
        std::ifstream in(e.path());
        std::string linha;
        for (int n = 1; std::getline(in, linha); ++n)
            for (const char* nome : {"TFrmEmConstrucao", "AbreEmConstrucao", "em_construcao.h"})
                if (linha.find(nome) != std::string::npos)
                    achados.push_back(pasta + "/" + std::filesystem::relative(e.path(), raiz).string() + ":" +
                                      std::to_string(n));
    }
    return achados;
}

// Nothing of the point of sale opens a stand-in: no key, menu row, button or
// hook names the stand-in window, so every route opens its own form.
TEST(Substitutos, NenhumNoPontoDeVenda) {
    const char* fontes = std::getenv("MV_SOURCE_DIR");
    if (!fontes) GTEST_SKIP() << "MV_SOURCE_DIR is not set (CTest sets it)";
    EXPECT_EQ(NomesDoSubstituto(fontes, "pos"), std::vector<std::string>{});
}

// Nor do the small programs and the station's configurator: only the back
// office and MVNFe keep a stand-in for a class they have not registered, and
// their own tests list what reaches it (nothing).
TEST(Substitutos, NenhumNosOutrosProgramas) {
    const char* fontes = std::getenv("MV_SOURCE_DIR");
    if (!fontes) GTEST_SKIP() << "MV_SOURCE_DIR is not set (CTest sets it)";
    std::vector<std::string> achados;
    for (const char* pasta : {"kitchen", "configtool", "updater", "integrador", "estacao"})
        for (auto& a : NomesDoSubstituto(fontes, pasta)) achados.push_back(std::move(a));
    EXPECT_EQ(achados, std::vector<std::string>{});
}

// The main form's server-access pictures: one at a time, switched by their
// two window messages; other messages leave them.
TEST_F(Substituto, AcessoAoServidorPelasDuasMensagens) {
    TFrmPadraoPafECf f;
    EXPECT_EQ(f.Conec->Hint(), "Acesso ao servidor");
    EXPECT_EQ(f.Desco->Hint(), "Sem acesso ao servidor");
    const struct {
        int mensagem;
        bool conec;
    } passos[] = {{kMensagemSemServidor, false}, {0, false}, {kMensagemComServidor, true}, {203, true},
                  {kMensagemSemServidor, false}};
    EXPECT_TRUE(f.Conec->Visible());
    EXPECT_FALSE(f.Desco->Visible());
    for (const auto& p : passos) {
        f.Mensagem(p.mensagem);
        EXPECT_EQ(f.Conec->Visible(), p.conec) << p.mensagem;
        EXPECT_EQ(f.Desco->Visible(), !p.conec) << p.mensagem;
    }
    EXPECT_EQ(kMensagemComServidor, 202);
    EXPECT_EQ(kMensagemSemServidor, 1988);
}

// The year must be written with four digits in the station's date format.
TEST_F(Substituto, AnoComQuatroDigitos) {
    const struct {
        const char* formato;
        bool quatro;
    } casos[] = {{"dd/mm/yyyy", true}, {"dd/mm/yy", false}, {"yyyy-mm-dd", true}, {"d/M/YYYY", true}, {"", false}};
    for (const auto& c : casos) {
        platform::sys::FormatSettings fs;
        fs.ShortDateFormat = c.formato;
        EXPECT_EQ(TFrmPadraoPafECf::Is4DigitYear(fs), c.quatro) << c.formato;
    }
}

// "Menu Fiscal" of the main form opens the fiscal menu itself.
TEST_F(Substituto, MenuFiscalAbreOMenuEFechaComEsc) {
    TFrmPadraoPafECf f;
    bool viu = false;
    OnNextModal([&](ui::Form& m) {
        auto& menu = dynamic_cast<TFrmMenuFiscal&>(m);
        viu = true;
        EXPECT_EQ(menu.Caption(), "Menu Fiscal");
        EXPECT_EQ(menu.btnRegistrosPafEcf->Caption(), "Registros do PAF-ECF");
        PressKey(ui::VK_ESCAPE);
        if (menu.Showing()) {
            ADD_FAILURE() << "Esc left the fiscal menu open";
            menu.Close();
        }
    });
    f.F000->Click();
    EXPECT_TRUE(viu);
}

}  // namespace
}  // namespace pos
