// Key rows of the main window, the station's settings windows and the
// printer's forms read again against the running program: the menu rows
// that end in a question or a setting, the configurator's existing register,
// the certificate form's buttons, the readings' counters and the coupon
// cancellation's checks.
#include "pos/tests/forms/teclas.h"

#include "pos/forms/adiantamentos_mesa.h"
#include "pos/forms/cad_rapido.h"
#include "pos/forms/caixa_valores_forms.h"
#include "pos/forms/configurador.h"
#include "pos/forms/cons_mesas.h"
#include "pos/forms/delivery.h"
#include "pos/forms/detalhes_item_mesa.h"
#include "pos/forms/ecf_programacao.h"
#include "pos/forms/leituras_mf.h"
#include "pos/forms/main_form.h"
#include "pos/forms/menu_fiscal.h"
#include "pos/forms/mesas.h"
#include "pos/forms/transf_mesa.h"
#include "pos/forms/vendas_caixa.h"
#include "pos/gerenciador/forms/gerenciador_forms.h"

#include <platform/cert/stored_secret.h>
#include <platform/sys/format.h>
#include <platform/sys/ini.h>
#include <platform/sys/paths.h>
#include <platform/ui/testing/mouse.h>
#include <platform/util/text.h>

#include <QMenu>

#include <filesystem>

namespace pos {
namespace {

namespace ui = platform::ui;
using testing::Efeito;
using testing::LinhaTecla;

// Drives the program's own windows through rows that pair a key or a mouse action with an expected
// outcome. Each test hands its body to NoPrograma, some with SQL statements that prepare the shop,
// then builds LinhaTecla rows and passes them to RodaLinha or, with an opener that reaches the
// window, to RodaTabela. In a row, antes prepares the window, the key or mouse acts, and confere
// returns an empty text for success or a description of what differed. Values passed between these
// lambdas live in shared pointers, because the rows are copied. Rows and tables of a test work on
// the same program and database, so their order matters where one changes what the next finds.
class TeclasLeitura5 : public testing::TeclasPDV {};
// The tables screen's rows, a suite of their own (each suite is one test entry).
class TeclasLeitura5Mesas : public TeclasLeitura5 {};

// The main window's menu rows that end in a question or a setting: "Atualiza
// Estoque" asks; "Seleciona Cliente Inicio da venda" turns and keeps the
// setting; the movements' row of the tables follows the shop's kind; the
// minibar's row shows only in a hotel.
TEST_F(TeclasLeitura5, JanelaPrincipal) {
    NoPrograma([&](Programa& p) {
        TFrmPadraoPafECf& m = *p.FrmPadraoPafECf;
        // With the control and the key left empty, the row acts only through its mouse lambda,
        // which clicks the menu item directly without opening the menu.
        LinhaTecla estoque = Dialogo("main window: Atualiza Estoque asks", "", "", "Confirma a Atualização do Estoque?");
        estoque.mouse = [&m](ui::Form&) { m.AtualizaEstoque2->Click(); };
        RodaLinha(m, estoque);

        const std::string ini = platform::sys::FindFileNoCase(p.DM->Pasta, "PafEcf.ini");
        // Shared, not a plain bool: antes writes it and confere reads it, and captured by value
        // each lambda would hold its own copy.
        auto antes = std::make_shared<bool>();
        LinhaTecla selCli{"main window: Seleciona Cliente Inicio da venda turns the setting", "", "", Efeito::Confere,
                          ""};
        // The starting value is read afresh on each run, so the same row checks both directions
        // when it is run twice.
        selCli.antes = [&p, antes](ui::Form&) { *antes = p.DM->config.SelecionaCliente; };
        selCli.mouse = [&m](ui::Form&) { m.SelCli->Click(); };
        // Three places must agree: the menu's mark, the setting in memory and the file. If the
        // setting was true before the click, the mark and the setting must now be false and the
        // file must hold "N"; from false it must hold "S".
        selCli.confere = [&m, &p, ini, antes](ui::Form&) -> std::string {
            // The file is read again from disk, not through the program's config. The empty
            // default makes a missing key fail, since it equals neither "S" nor "N".
            const std::string gravado = platform::sys::TIniFile(ini).ReadString("VENDAS", "SELCLI", "");
            if (m.SelCli->Checked() == *antes) return "the mark not turned";
            if (p.DM->config.SelecionaCliente == *antes) return "the setting not turned";
            return gravado == (*antes ? "N" : "S") ? "" : "SELCLI kept \"" + gravado + "\"";
        };
        RodaLinha(m, selCli);
        RodaLinha(m, selCli);  // and back

        // The shop's kind is changed only in the session's memory. This loop and the next one both
        // end on MESA, so that is the kind left for whatever runs after them.
        for (const auto& [tipo, texto] : {std::pair{"COMANDA", "Atendimento Comandas"},
                                          std::pair{"HOTEL", "Atendimento Quartos"},
                                          std::pair{"MESA", "Atendimento Mesas"}}) {
            // Copied to named strings because, before C++20, a lambda cannot portably capture the
            // names of a structured binding.
            const std::string t = tipo, esperado = texto;
            LinhaTecla mov{"main window: Movimentos in a " + t + " shop", "", "", Efeito::Confere, ""};
            mov.antes = [&p, t](ui::Form&) { p.DM->sessao.REST_TIPO = t; };
            mov.mouse = [&m](ui::Form&) { m.M000->Click(); };
            mov.confere = [&m, esperado](ui::Form&) {
                // Hidden before the verdict, so that the popup is closed whether the caption
                // matches or not; the caption can still be read from the row afterwards.
                m.popMovimentos->Menu()->hide();
                return m.A1->Caption() == esperado ? "" : "the row reads " + m.A1->Caption();
            };
            RodaLinha(m, mov);
        }
        // The row is checked in both states, shown for HOTEL and then hidden for MESA, so a row
        // that never changed would fail one of the two.
        for (const auto& [tipo, visivel] : {std::pair{"HOTEL", true}, std::pair{"MESA", false}}) {
            const std::string t = tipo;
            const bool v = visivel;
            LinhaTecla frigobar{"main window: Processos in a " + t + " shop", "", "", Efeito::Confere, ""};
            frigobar.antes = [&p, t](ui::Form&) { p.DM->sessao.REST_TIPO = t; };
            frigobar.mouse = [&m](ui::Form&) { m.Image6->Click(); };
            frigobar.confere = [&m, v](ui::Form&) {
                m.PopProcessos->Menu()->hide();
                // The explicit std::string is needed: two character literals cannot be joined with
                // +.
                return m.PRO2->Visible() == v ? "" : std::string("the minibar's row ") + (v ? "hidden" : "shown");
            };
            RodaLinha(m, frigobar);
        }
    });
}

// The configurator on the station's own register: "Configurar Caixa" asks
// before it changes it, and Não leaves the register's number to type again;
// a wrong password and a server that does not answer are refused.
TEST_F(TeclasLeitura5, ConfiguradorCaixaExistente) {
    NoPrograma([&](Programa&) {
        // The final false makes the answer to the question Não, which is the path that must hand
        // the register's number back for typing.
        LinhaTecla existe = Dialogo("configurator: Enter on Configurar Caixa of an existing register", "btnGravaCaixa",
                                    "{Enter}", "Caixa já existe deseja prosseguir?", false);
        // The row from Dialogo already carries its own antes. The init-capture copies it before
        // the assignment replaces it, so the new lambda can prepare the form and then call the old
        // one; leaving that call out would lose the row's own preparation for the dialog. The same
        // wrapping is used for the other Dialogo rows, for antes and for confere.
        existe.antes = [proprio = existe.antes](ui::Form& f) {
            ConfiguradorConectado(f);
            // The cast is to a reference, so a different form on screen throws std::bad_cast at
            // once instead of giving a null pointer to be used later.
            dynamic_cast<TfrmPrincipal&>(f).edtNumCaixa->SetText("1");
            proprio(f);
        };
        // The dialog's own check comes first and its complaint wins; the focus is looked at only
        // once the right question was asked.
        existe.confere = [proprio = existe.confere](ui::Form& f) -> std::string {
            const std::string r = proprio(f);
            if (!r.empty()) return r;
            return ui::testing::NomeDoFoco() == "edtNumCaixa" ? "" : "the focus on " + ui::testing::NomeDoFoco();
        };
        LinhaTecla senha = Dialogo("configurator: Enter on Configuração Inicial with a wrong password", "sSpeedButton1",
                                   "{Enter}", "Senha de Admin incorreta");
        senha.antes = [proprio = senha.antes](ui::Form& f) {
            dynamic_cast<TfrmPrincipal&>(f).edtSenha->SetText("errada");
            proprio(f);
        };
        // The expected message is one text whose lines are separated by \r, as the program builds
        // it; a change in either the wording or the separators fails the row.
        LinhaTecla servidor = Dialogo("configurator: Enter on Conectar to a server that does not answer", "btnConectar",
                                      "{Enter}",
                                      "Não foi possível conectar no servidor\r1: Verifique se o nome ou IP está "
                                      "correto\r2: Verifique se você tem acesso a rede\r3: Verifique no servidor se a "
                                      "porta 3050 está liberada no Firewall");
        // The order matters: the password is filled in before sSpeedButton1 is clicked, since that
        // button refuses a wrong one, and only then is the server's name typed and the connection
        // tried.
        servidor.antes = [proprio = servidor.antes](ui::Form& f) {
            auto& c = dynamic_cast<TfrmPrincipal&>(f);
            c.edtSenha->SetText("1234");
            c.sSpeedButton1->Click();
            c.edtNomeServidor->SetText("127.0.0.1/1");  // a port no server listens on
            proprio(f);
        };
        // After the refusal the focus must be back on the server's name, ready for it to be
        // corrected.
        servidor.confere = [proprio = servidor.confere](ui::Form& f) -> std::string {
            const std::string r = proprio(f);
            if (!r.empty()) return r;
            return ui::testing::NomeDoFoco() == "edtNomeServidor" ? "" : "the focus on " + ui::testing::NomeDoFoco();
        };
        RodaTabela({existe, senha, servidor}, PeloMenu("CFG1"));
    });
}

// The certificate form of the main window's options: "Cancela e Fecha"
// leaves the company's CSC as it was, "Confirma e Fecha" saves the one typed.
TEST_F(TeclasLeitura5, ConfiguraCertificado) {
    NoPrograma([&](Programa&) {
        // COALESCE turns a null token into an empty text, so a company that never had a CSC
        // compares like the others.
        const std::string csc = "SELECT COALESCE(NFCE_TOKEN, '') FROM PARAMETROS WHERE COD_EMP = 1";
        // Read before either row runs. It is the baseline for the cancelling row, which therefore
        // has to come before the one that saves.
        const std::string antes = Um(csc);
        // Both rows type the same new CSC. The cancelling row needs it as well: with nothing
        // typed, an unchanged column would prove nothing.
        const auto digita = [](ui::Form& f) {
            dynamic_cast<gerenciador::Tfconfiguracertificado&>(f).edtSENHA_CERTIFICADO1->SetText("CSCLIDO5");
        };
        LinhaTecla cancela{"certificate: Enter on Cancela e Fecha", "Button2", "{Enter}", Efeito::Fecha, ""};
        cancela.antes = digita;
        // The column is compared as stored, without opening it, because here it only has to be the
        // same as before.
        cancela.confere = [this, csc, antes](ui::Form&) {
            return Um(csc) == antes ? "" : "the CSC saved: " + Um(csc);
        };
        LinhaTecla confirma{"certificate: Enter on Confirma e Fecha", "Button1", "{Enter}", Efeito::Fecha, ""};
        confirma.antes = [this, digita](ui::Form& f) {
            digita(f);
            // What reconfiguring the NF-e component may report.
            OnNextModal([](ui::Form& d) { d.Close(); });
        };
        // The handler queued in antes may find no report to close, so what is left of it is
        // dropped here before it can meet another window.
        confirma.confere = [this, csc](ui::Form&) {
            DescartaModaisAlem(0);
            namespace cert = platform::cert;
            // The column does not hold the CSC as typed. It has to be opened with the context of
            // its table, column and company 1 before it can be compared with the typed text.
            const std::string lido = cert::openStored(Um(csc), cert::storedContext("PARAMETROS.NFCE_TOKEN", 1));
            return lido == "CSCLIDO5" ? "" : "the CSC not saved: " + lido;
        };
        RodaTabela({cancela, confirma}, PeloMenu("C2"));
    });
}

// The fiscal-memory reading by counters: "Intervalo CR&Z" (Alt+Z or a click)
// clears and focuses the counters under its title; the mirror's checks of
// the counters.
TEST_F(TeclasLeitura5, LeituraMemoriaFiscal) {
    NoPrograma([&](Programa&) {
        // Calls the form's handler directly to put it in counter mode. The Alt+Z row tests the key
        // itself; the others only need the mode.
        const auto porCRZ = [](ui::Form& f) { dynamic_cast<TFrmLMF&>(f).RdgCRZClick(); };
        LinhaTecla alt{"fiscal memory reading: Alt+Z", "EdtDataIni", "{Alt+Z}", Efeito::Foco, "EdtCRZInicial"};
        // Starts from the period mode, with the focus on its initial date, so that both the new
        // title and the new focus can only come from Alt+Z.
        alt.antes = [](ui::Form& f) { dynamic_cast<TFrmLMF&>(f).RdgPeriodoClick(); };
        alt.confere = [](ui::Form& f) {
            const auto& l = dynamic_cast<TFrmLMF&>(f);
            return l.LabelTitulo->Caption() == "Intervalo de CRZ" ? "" : "titled " + l.LabelTitulo->Caption();
        };
        LinhaTecla vazias = Dialogo("fiscal memory reading: the mirror with no counters", "BtnGravarEspelho",
                                    "{Enter}", "Verifique as Reduções digitadas");
        // The counter mode is set first, because the refusal expected here is about the counters;
        // nothing is typed, so both stay as the mode leaves them, cleared.
        vazias.antes = [porCRZ, proprio = vazias.antes](ui::Form& f) {
            porCRZ(f);
            proprio(f);
        };
        LinhaTecla menor = Dialogo("fiscal memory reading: the mirror with a final below the initial",
                                   "BtnGravarEspelho", "{Enter}", "A Redução Final esta menor que Redução Inicial");
        // Initial 5 and final 3: both counters are filled in, so the empty check passes and the
        // comparison is what refuses, 3 being below 5.
        menor.antes = [porCRZ, proprio = menor.antes](ui::Form& f) {
            porCRZ(f);
            auto& l = dynamic_cast<TFrmLMF&>(f);
            l.EdtCRZInicial->SetText("5");
            l.EdtCRZFinal->SetText("3");
            proprio(f);
        };
        // Goes through pointers so that the rows themselves are changed; this must happen before
        // RodaTabela's list below copies them. Both refusals must put the focus on the initial
        // counter.
        for (LinhaTecla* l : {&vazias, &menor})
            l->confere = [proprio = l->confere](ui::Form& f) -> std::string {
                const std::string r = proprio(f);
                if (!r.empty()) return r;
                return ui::testing::NomeDoFoco() == "EdtCRZInicial" ? "" : "the focus on " + ui::testing::NomeDoFoco();
            };
        RodaTabela({alt, vazias, menor}, PeloMenuFiscal("BtnLMFC"));

        // The registers file of the total stock: Enter on "&Gerar Arquivo" ends announcing the file.
        P().DM->config.PastaPAF = dados.Path() + "paf/";
        // Eight digits, day and month first. The file name takes them twice in a row, so sixteen
        // digits stand between "RegistrosPAF" and ".TXT".
        const std::string hoje = platform::sys::FormatDateTime("ddmmyyyy", platform::sys::Date());
        // Joined without a separator because PastaPAF was just given a trailing slash. The same
        // path serves the expected message and the check on disk.
        const std::string arquivo = P().DM->config.PastaPAF + "RegistrosPAF" + hoje + hoje + ".TXT";
        LinhaTecla total = Dialogo("registers file: Enter on Gerar Arquivo of the total stock", "BtnGeraArquivo",
                                   "{Enter}", "Arquivo " + arquivo + " gerado com sucesso");
        // The announcement alone does not prove that anything was written, so the file itself is
        // looked for as well.
        total.confere = [arquivo, proprio = total.confere](ui::Form& f) -> std::string {
            const std::string r = proprio(f);
            if (!r.empty()) return r;
            return platform::sys::FileExists(arquivo) ? "" : "no file " + arquivo;
        };
        RodaTabela({total}, PeloMenuFiscal("btnRegistrosPafEcf"));

        // The sales of the period: Enter on "&OK" writes the file chosen and announces it.
        auto vistos = std::make_shared<std::vector<std::string>>();
        // Builds one row for each choice of the radio group; nome only labels the row, while
        // indice selects the kind of file.
        const auto anuncia = [this, vistos](const char* nome, int indice) {
            LinhaTecla l{std::string("sales of the period: Enter on OK for ") + nome, "BtnOK", "{Enter}", Efeito::Confere,
                         ""};
            // The choice is made and the recorder of the coming dialog is set up before Enter is
            // pressed on the button.
            l.antes = [this, vistos, indice](ui::Form& f) {
                dynamic_cast<TFrmVendasPeriodo&>(f).RadioGroup1->SetItemIndex(indice);
                Registra(vistos, 1)(f);
            };
            l.confere = [this, vistos](ui::Form&) -> std::string {
                DescartaModaisAlem(0);
                const std::string inicio = "Arquivo gerado com sucesso!\r";
                const std::string t = vistos->empty() ? "" : vistos->front();
                // rfind with position 0 tests only the beginning of the text, because what follows
                // the \r is not fixed here. If no dialog appeared, the text is empty and the row
                // fails quoting it.
                if (t.rfind(inicio, 0) != 0) return "said \"" + t + "\"";
                return "";
            };
            return l;
        };
        RodaTabela({anuncia("Sintegra", 0), anuncia("EFD", 1)}, PeloMenuFiscal("BtnVendasPeriodo"));
    });
}

// The printer's programming forms to their ends: the last coupon's
// cancellation refuses an empty number and closes on another coupon's; the
// management report's index takes two digits; "&Sair" closes.
TEST_F(TeclasLeitura5, ProgramacaoECancelamento) {
    NoPrograma([&](Programa&) {
        const auto limpa = [](ui::Form& f) { dynamic_cast<TFrmCancelaCupomFiscal&>(f).EdtCOO->SetText(""); };
        // Of "a1b" only the 1 may stay. The field is emptied first, since it can open with a
        // number already in it and the result would not be exactly "1".
        LinhaTecla digitos{"coupon cancellation: the COO takes digits", "EdtCOO", "a1b", Efeito::Valor, "1", "EdtCOO"};
        digitos.antes = limpa;
        LinhaTecla vazio = Dialogo("coupon cancellation: Confirma with no COO", "Button1", "{Enter}",
                                   "Digite o COO do Cupom Fiscal");
        vazio.antes = [limpa, proprio = vazio.antes](ui::Form& f) {
            limpa(f);
            proprio(f);
        };
        // The refusal must leave the form usable: no modal result, still showing, and the focus on
        // the COO to be typed.
        vazio.confere = [proprio = vazio.confere](ui::Form& f) -> std::string {
            const std::string r = proprio(f);
            if (!r.empty()) return r;
            if (f.ModalResult() != 0 || !f.Showing()) return "the form closed";
            return ui::testing::NomeDoFoco() == "EdtCOO" ? "" : "the focus on " + ui::testing::NomeDoFoco();
        };
        LinhaTecla outro = Dialogo("coupon cancellation: Confirma on another coupon", "Button1", "{Enter}",
                                   "Cupom Fiscal não pode ser cancelado");
        // Chooses a number sure to differ from the one the form shows: 999999, or 999998 when the
        // field already holds 999999.
        outro.antes = [proprio = outro.antes](ui::Form& f) {
            auto& c = dynamic_cast<TFrmCancelaCupomFiscal&>(f);
            const std::string atual = c.EdtCOO->Text();
            c.EdtCOO->SetText(atual == "999999" ? "999998" : "999999");
            proprio(f);
        };
        outro.confere = [proprio = outro.confere](ui::Form& f) -> std::string {
            const std::string r = proprio(f);
            if (!r.empty()) return r;
            // The opposite of the empty number: here the form must have ended, seen either by its
            // modal result or by no longer showing.
            return f.ModalResult() != 0 || !f.Showing() ? "" : "the form left open";
        };
        RodaTabela({digitos, vazio, outro, {"coupon cancellation: Enter on Sair", "Button2", "{Enter}", Efeito::Fecha, ""}},
                   PeloMenu("L006"));
        // Three digits are typed and the third must be dropped, so "123" leaves "12".
        RodaTabela(
            {
                {"management report: the index takes two digits", "EdtIndice", "123", Efeito::Valor, "12", "EdtIndice"},
                {"management report: Enter on Sair", "BtnCancelar", "{Enter}", Efeito::Fecha, ""},
            },
            PeloMenu("ProgramarRelatriogerencial1"));
        RodaTabela({{"tax rates: Enter on Sair", "BtnCancelar", "{Enter}", Efeito::Fecha, ""}}, PeloMenu("L011"));
    });
}

// The NFC-e manager's windows to their ends: the pending sends' count of one
// document; the XML synchronisation's "Limpar Caminhos" and a copy with no
// folder; the accounting console's refusals with no integration set up and
// its "Desativar".
TEST_F(TeclasLeitura5, JanelasDoGerenciador) {
    NoPrograma([&](Programa& p) {
        // This window is not reached through a menu: the form is built on the stack and shown by
        // VerificaPendentes for today's date. The sale inserted for this test carries
        // CURRENT_DATE, which is why the count is one.
        const auto pendentes = Modal([] {
            gerenciador::TfEnvioPendentes f;
            f.VerificaPendentes(platform::sys::Date());
        });
        LinhaTecla semPasta{"pending sends: Recuperar Autorização by the left button, no folder of the NFC-e", "", "",
                            Efeito::Mensagem,
                            "Nenhuma pasta de XML contendo dados da NFC-e selecionada foi localizada! tente com o "
                            "botão direito do mouse e informe um caminho..."};
        // A text in mouse names the control to click with the left button; the prefix "dir " used
        // in the next row makes it the right button, which asks for a path instead.
        semPasta.mouse = "AdvGlowButton6";
        LinhaTecla cancelado{"pending sends: Recuperar Autorização by the right button, the file dialog cancelled", "",
                             "", Efeito::Confere, ""};
        // An empty path stands for a cancelled file dialog. It is queued before the click, since
        // the dialog opens during it.
        cancelado.antes = [this](ui::Form&) { OnNextFileDialog(""); };
        cancelado.mouse = "dir AdvGlowButton6";
        // Cancelling must change nothing: the form stays open and its label still counts one
        // document, written with three digits as 001.
        cancelado.confere = [](ui::Form& f) -> std::string {
            const auto& e = dynamic_cast<gerenciador::TfEnvioPendentes&>(f);
            if (!e.Showing()) return "the form closed";
            return e.lblnotas->Caption() == "Foi encontrado no sistema: 001 NFC-e Pendente!" ? ""
                                                                                              : "the label " +
                                                                                                    e.lblnotas->Caption();
        };
        RodaTabela({{"pending sends: shown with the count of one", "", "", Efeito::Valor,
                     "Foi encontrado no sistema: 001 NFC-e Pendente!", "lblnotas"},
                    semPasta, cancelado},
                   pendentes);

        // An opener is a function that takes what to do in the window. This one goes through the
        // manager: it queues naJanela for the next modal window, clicks E1 to open it, and closes
        // the manager once the click has returned. The captures by reference hold because
        // everything happens within this call.
        const auto copia = [this](const std::function<void(ui::Form&)>& naJanela) {
            PeloMenu("G1")([&](ui::Form& g) {
                OnNextModal([&](ui::Form& c) { naJanela(c); });
                dynamic_cast<TfrmGerenciador&>(g).E1->Click();
                Fecha(g);
            });
        };
        const auto limpa = [](ui::Form& f) {
            auto& c = dynamic_cast<gerenciador::TfCopiaXML&>(f);
            // A folder of its own, so that there is something to clear.
            c.Button3->Click();
        };
        LinhaTecla limpar{"XML synchronisation: Enter on Limpar Caminhos", "Button3", "{Enter}", Efeito::Confere, ""};
        // Gives the list something to clear: a real folder with an NFCe folder inside, chosen
        // through the file dialog that Button2 opens. The dialog's answer must be queued before
        // the click. Creating folders that already exist is no error.
        limpar.antes = [this](ui::Form& f) {
            auto& c = dynamic_cast<gerenciador::TfCopiaXML&>(f);
            std::filesystem::create_directories(home.Path() + "xmls5/NFCe");
            OnNextFileDialog(home.Path() + "xmls5");
            c.Button2->Click();
        };
        // Both the list kept by copia and the grid on screen must be empty. Row 0 of the grid is
        // its header, so row 1 is where a first folder would show.
        limpar.confere = [](ui::Form& f) {
            const auto& c = dynamic_cast<gerenciador::TfCopiaXML&>(f);
            return c.copia.CheckListBox1.empty() && c.CheckListBox1->Cells(1, 1).empty() ? "" : "folders left in the list";
        };
        LinhaTecla nada{"XML synchronisation: Copiar XMLs with no folder", "BtnOk", "{Enter}", Efeito::Mensagem,
                        "Cópia concluída! 0 arquivos XML copiados."};
        // Clears whatever paths the window holds, so the copy has no source; it must then still
        // end normally, reporting 0 files.
        nada.antes = limpa;
        RodaTabela({limpar, nada, {"XML synchronisation: Enter on Fechar", "Button1", "{Enter}", Efeito::Fecha, ""}},
                   copia);

        const std::string ini = platform::sys::IncludeTrailingPathDelimiter(p.DM->Pasta) + "QUORVELA_01.ini";
        // The first table below expects no settings at all. Removing a file that does not exist
        // only returns false, so a fresh folder is fine too.
        std::filesystem::remove(ini);
        // Openers can be chained: the manager is opened by the menu, Enter on its button opens the
        // console, and the rows then run on the console.
        const auto console = PelaTecla(PeloMenu("G1"), "BtnGerOnvio", "{Enter}");
        const std::string semConfig =
            "Não foi configurado o servidor de integração contábil, por favor clique em configurar!";
        LinhaTecla vazia{"accounting console: Enviar todos with an empty list", "Button2", "{Enter}", Efeito::Mensagem,
                         "Erro: Nenhuma NFC-e foi selecionada para o envio!"};
        // A period 400 days ahead holds no document, while today's would list the pending sale.
        // Setting the dates is not enough: BtnOk has to be clicked to fill the list again.
        vazia.antes = [](ui::Form& f) {
            auto& c = dynamic_cast<gerenciador::TFrmGerOnvio&>(f);
            c.dtinicial->SetDate(platform::sys::Date() + 400);
            c.dtfinal->SetDate(platform::sys::Date() + 401);
            c.BtnOk->Click();
        };
        LinhaTecla desativa{"accounting console: Desativar", "", "", Efeito::Confere, ""};
        desativa.mouse = "Desativar";
        // The change must be in the file as well as on screen. This row runs after TIPO was
        // written as "2", so finding "0" shows that the button saved it.
        desativa.confere = [ini](ui::Form& f) -> std::string {
            const auto& c = dynamic_cast<gerenciador::TFrmGerOnvio&>(f);
            const std::string tipo = platform::sys::TIniFile(ini).ReadString("GERAL", "TIPO", "");
            if (tipo != "0") return "TIPO \"" + tipo + "\"";
            if (c.GbServidor->Enabled()) return "the sending left enabled";
            return c.GbServidor->Caption() == "Servidor de integração / DESATIVADO" ? ""
                                                                                      : "titled " + c.GbServidor->Caption();
        };
        // The list opens on its first document (today's pending one), which the buttons take.
        RodaTabela({{"accounting console: Consultar Documento with no settings", "BtnConsultaNota", "{Enter}",
                     Efeito::Mensagem, semConfig},
                    {"accounting console: Reenviar with no settings", "BtnReenviarXml", "{Enter}", Efeito::Mensagem,
                     semConfig},
                    vazia},
                   console);
        // Written between the two tables because the first needs the settings missing and the
        // second needs them present.
        platform::sys::TIniFile(ini).WriteString("GERAL", "TIPO", "2");
        // Same document and same buttons as before, now past the check for settings, so the
        // refusals are about the document itself. The row desativa comes last because it sets TIPO
        // to 0, which would change what the other two find.
        RodaTabela({{"accounting console: Consultar Documento on Onvio of a document never sent", "BtnConsultaNota",
                     "{Enter}", Efeito::Mensagem, "Nota não enviada para ONVIO."},
                    {"accounting console: Reenviar a pending document", "BtnReenviarXml", "{Enter}", Efeito::Mensagem,
                     "NFCe pendente! por favor regularize o envio!"},
                    desativa},
                   console);
    }, {"UPDATE CAIXA SET NFCE_SERIE = 1",
        // A pending NFC-e of today: its number without a key's authorisation.
        "INSERT INTO VENDAS (COD_VEN, COD_EMP, COD_CAI, DATA_VEN, NFCE_NUM, NFCE_SERIE, CHAVE_NFCE, NFCE_CANCELADA, "
        "INUTILIZADA, CANCELADA_VEN, OFFLINE) VALUES (9101, 1, 1, CURRENT_DATE, 1, 1, '', 'N', 0, 0, 1)"});
}

// The delivery slot's keys on the tables screen: Ctrl+O edits the delivery
// observations, Ctrl+F12 the customer's fee (shown on the customer line),
// Ctrl+E sends the order out and asks to print its ticket.
TEST_F(TeclasLeitura5Mesas, DeliveryNaTelaDeMesas) {
    NoPrograma([&](Programa&) {
        AbreODia();
        // One flag for all the copies of abre61 held by the rows. With a plain bool, each row
        // would take its own opening of the slot for the first one and expect the questions again.
        auto primeira = std::make_shared<bool>(true);
        // Slot 61 opened by its number; the first time it asks its customer
        // and its observations.
        const auto abre61 = [this, primeira](ui::Form& f) { AbreDelivery61(f, *primeira, "portão azul"); };
        // MAX picks the latest account when the slot has had several. The text has no ending, so
        // the checks can place it in parentheses as a subquery.
        const std::string conta = "SELECT MAX(C.CODIGO) FROM CONTA_CLIENTE C JOIN MESAS_ADICIONAIS M ON M.COD = C.CONTA "
                                  "WHERE M.DESCRICAO = '000061' AND M.COD_EMP = 1";
        auto visto = std::make_shared<std::string>();
        LinhaTecla obs{"tables: Ctrl+O on a delivery order", "EdtCodGarcon", "{Ctrl+O}", Efeito::Confere, ""};
        // The slot is opened first, because its opening asks questions of its own; the handler is
        // queued afterwards so that it meets the window of Ctrl+O.
        obs.antes = [this, abre61, visto](ui::Form& f) {
            abre61(f);
            OnNextModal([visto](ui::Form& d) {
                auto& e = dynamic_cast<TfrmEntradaValoresDiversos&>(d);
                *visto = e.pnlCaption->Caption() + " | " + e.edtMemo->Text();
                // Left by cancelling, so the row only reads the observations and does not write
                // them again.
                e.btnCancela->Click();
            });
        };
        // The observations were given as "portão azul" and must come back in capitals, under the
        // title of the delivery's observations.
        obs.confere = [visto](ui::Form&) {
            return *visto == "Observações da entrega | PORTÃO AZUL" ? "" : "shown: " + *visto;
        };
        LinhaTecla taxa{"tables: Ctrl+F12 on a delivery order", "EdtCodGarcon", "{Ctrl+F12}", Efeito::Confere, ""};
        taxa.antes = [this, abre61, visto](ui::Form& f) {
            abre61(f);
            OnNextModal([visto](ui::Form& d) {
                auto& e = dynamic_cast<TfrmEntradaValoresDiversos&>(d);
                *visto = e.pnlCaption->Caption();
                e.edtValor->SetValue(6.5);
                e.btnConfirma->Click();
            });
        };
        // The fee belongs to the customer, not to the order, so the customer is found through the
        // slot's account and the fee is read from CLIENTE.
        taxa.confere = [this, visto, conta](ui::Form& f) -> std::string {
            if (*visto != "Nova taxa de entrega") return "shown: " + *visto;
            const std::string cli = Um("SELECT COD_CLI FROM CONTA_CLIENTE WHERE CODIGO = (" + conta + ")");
            // Multiplied by 100 and cast to an integer, the fee compares without any decimal
            // separator: 6.5 becomes 650. The label is then checked for the same value as shown on
            // screen, R$ 6,50.
            if (Um("SELECT CAST(DELIVERY_TAXA_ENTREGA * 100 AS INTEGER) FROM CLIENTE WHERE COD_CLI = " + cli) != "650")
                return "the customer's fee not stored";
            const std::string l = dynamic_cast<TFrmMesas&>(f).lblCliente->Caption();
            return l.find("(CTRL + F12 ) TAXA ENTREGA: R$ 6,50") != std::string::npos ? "" : "the customer line " + l;
        };
        LinhaTecla entrega{"tables: Ctrl+E on a delivery order", "EdtCodGarcon", "{Ctrl+E}", Efeito::Mensagem,
                           "Deseja imprimir as informações de entrega agora?"};
        // Answering Não prints no ticket, yet the order must already have been sent out, which
        // confere sees as status 5 on its account.
        entrega.resposta = ui::IDNO;
        entrega.antes = abre61;
        entrega.confere = [this, conta](ui::Form&) {
            return Um("SELECT STATUS FROM CONTA_CLIENTE WHERE CODIGO = (" + conta + ")") == "5" ? "" : "the order not out";
        };
        // The row entrega must be last: it sends the order out, while the other two work on the
        // order before that. The delivery list below also relies on it, as it looks for this very
        // order.
        RodaTabela({obs, taxa, entrega}, PeloMenu("A1"));

        // The delivery orders (F7 on the delivery grid): "&Em Entrega" lists the order
        // sent out, and Enter in the find field searches again in that state.
        const auto emEntrega = [](ui::Form& f) -> std::string {
            const auto& c = dynamic_cast<TFrmConsDelivery&>(f);
            // Starts at row 1, as row 0 holds the titles, and accepts the state in whichever
            // column it appears.
            for (int r = 1; r < c.DBGrid1->RowCount(); ++r)
                for (int col = 0; col < c.DBGrid1->ColCount(); ++col)
                    if (c.DBGrid1->Cells(col, r) == "EM ENTREGA") return "";
            return "no order EM ENTREGA listed";
        };
        LinhaTecla botao{"delivery orders: Em Entrega", "", "", Efeito::Confere, ""};
        botao.mouse = "BtnEmEntrega";
        botao.confere = emEntrega;
        LinhaTecla procura{"delivery orders: Enter in the find field keeps the state", "edtLozaliza", "{Enter}",
                           Efeito::Confere, ""};
        // The state is chosen by its button first; Enter must then search again within it, so both
        // Estado, 5, and the listed order are checked.
        procura.antes = [](ui::Form& f) { dynamic_cast<TFrmConsDelivery&>(f).BtnEmEntrega->Click(); };
        procura.confere = [emEntrega](ui::Form& f) -> std::string {
            if (dynamic_cast<TFrmConsDelivery&>(f).Estado != 5) return "the state left";
            return emEntrega(f);
        };
        RodaTabela({botao, procura}, PelaTecla(PeloMenu("A1"), "MostraDelivery", "{F7}"));
    }, {"UPDATE CAIXA SET TEF_CAI = 'N', TP_EMISSAO = 2", "UPDATE PARAMETROS SET DELIVERY = 'S' WHERE COD_EMP = 1",
        "INSERT INTO MESAS_ADICIONAIS (COD, COD_EMP, DELIVERY, DESCRICAO) VALUES (61, 1, 'S', '000061')"});
}

// The transfer window (F8 of the tables screen) to its ends: the same number
// in both fields, OK with none, one item to a free table (offered, asked,
// moved), "Transferir Tudo" to a free table (asked,
// done, the screen on the new table) and to an occupied one answered Não
// (the screen still goes to it).
TEST_F(TeclasLeitura5Mesas, TransferenciaDeMesa) {
    NoPrograma([&](Programa&) {
        AbreODia();
                // Tables 5 and 6 opened with an item each, as the waiter does.
        const auto abertas = [this](ui::Form& f) {
            auto& m = dynamic_cast<TFrmMesas&>(f);
            for (const char* n : {"5", "6"}) {
                m.EdtMesa->SetFocus();
                Messages().Answer(ui::IDYES);
                EXPECT_TRUE(ui::automation::SendKeys(std::string(n) + "{Enter}"));
                // A table that is already open may ask nothing, and an answer left waiting would
                // then go to the next question, whatever it was.
                Messages().ClearAnswers();
                m.EdtCodPro->SetFocus();
                EXPECT_TRUE(ui::automation::SendKeys("2702{Enter}{Enter}"));
            }
            // The screen cleared (F4), so that only the transfer puts a table on it.
            m.EdtMesa->SetFocus();
            EXPECT_TRUE(ui::automation::SendKeys("{F4}"));
            m.EdtMesa->SetFocus();
        };
        // Returns the preparation for a row. With ok it also confirms the numbers, which the rows
        // pressing a transfer button use; without it the fields are only filled in. The pointers
        // stay valid because the callers pass literals.
        const auto numeros = [](const char* origem, const char* destino, bool ok) {
            return [origem, destino, ok](ui::Form& f) {
                auto& t = dynamic_cast<TFrmTransfMesa&>(f);
                t.EdtOrigem->SetText(origem);
                t.EdtDestino->SetText(destino);
                if (ok) t.BtnOKClick();
            };
        };
        LinhaTecla igual = Dialogo("transfer: Tab out of a destination equal to the origin", "EdtDestino", "{Tab}",
                                   "Mesa destino não pode ser igual a Mesa origem");
        igual.antes = [numeros, proprio = igual.antes](ui::Form& f) {
            // Filled in without confirming, 5 and 5, so that it is the Tab out of the destination
            // that raises the refusal, not the OK button.
            numeros("5", "5", false)(f);
            proprio(f);
        };
        igual.confere = [proprio = igual.confere](ui::Form& f) -> std::string {
            const std::string r = proprio(f);
            if (!r.empty()) return r;
            return ui::testing::NomeDoFoco() == "EdtDestino" ? "" : "the focus on " + ui::testing::NomeDoFoco();
        };
        LinhaTecla vazio = Dialogo("transfer: Enter on OK with no numbers", "BtnOK", "{Enter}",
                                   "Verifique os números das Mesas");
        vazio.confere = [proprio = vazio.confere](ui::Form& f) -> std::string {
            const std::string r = proprio(f);
            if (!r.empty()) return r;
            return ui::testing::NomeDoFoco() == "EdtOrigem" ? "" : "the focus on " + ui::testing::NomeDoFoco();
        };
        // What the screen shows once the transfer closed (checked on the screen after its modal end).
        auto destino = std::make_shared<std::string>();
        // Runs on the transfer window, so it can only check that the window has ended; it leaves
        // the expected table in destino for confereTela to check on the screen underneath.
        const auto naTela = [destino](const char* numero) {
            return [destino, numero](ui::Form& f) -> std::string {
                if (f.Showing() && f.ModalResult() == 0) return "the transfer left open";
                *destino = numero;
                return "";
            };
        };
        // Checks the tables screen after the transfer. An empty destino means the row expected no
        // move to a table, so there is nothing to compare.
        const auto confereTela = [this, destino](ui::Form& f) {
            if (destino->empty()) return;
            auto& m = dynamic_cast<TFrmMesas&>(f);
            // The expected account is the open one, status 0, of the destination table. The number
            // in the field and the account the screen holds are compared separately, since one
            // could change without the other.
            const std::string aberta = Um("SELECT C.CODIGO FROM CONTA_CLIENTE C JOIN MESAS_ADICIONAIS M ON M.COD = "
                                          "C.CONTA WHERE C.STATUS = 0 AND M.COD_EMP = 1 AND M.COD = " + *destino);
            EXPECT_EQ(platform::util::Trim(m.EdtMesa->Text()), *destino) << "the screen after the transfer";
            EXPECT_EQ(std::to_string(m.CodContaAtual), aberta) << "the screen not on table " << *destino << "'s account";
            // Emptied after use, so that a following row that moves nothing is not measured
            // against this table.
            destino->clear();
        };
        LinhaTecla tudo = Dialogo("transfer: Enter on Transferir Tudo to a free table", "BtnTransfTudo", "{Enter}",
                                  "Troca efetuada com sucesso");
        // Two messages come up: the question is answered by the Sim queued here, and the success
        // message is the one the row itself expects.
        tudo.antes = [this, numeros, proprio = tudo.antes](ui::Form& f) {
            numeros("5", "71", true)(f);
            proprio(f);
            Messages().Answer(ui::IDYES);  // "Confirma a transferência de Mesa?"
        };
        tudo.confere = [this, naTela, proprio = tudo.confere](ui::Form& f) -> std::string {
            // An answer left over is removed first, before any return, so it cannot reach another
            // row.
            Messages().ClearAnswers();
            const std::string r = proprio(f);
            return r.empty() ? naTela("71")(f) : r;
        };
        LinhaTecla junta{"transfer: Enter on Transferir Tudo to an occupied table answered Não", "BtnTransfTudo",
                         "{Enter}", Efeito::Mensagem, "Mesa 6 Ocupada, Deseja juntar as Mesas?"};
        junta.resposta = ui::IDNO;
        // Table 6 is occupied because abertas has just put an item on it. Even with the joining
        // refused, the screen must end on table 6.
        junta.antes = numeros("5", "6", true);
        junta.confere = naTela("6");
        // One item to a free table: it offers to open it, asks, and the item goes on there.
        LinhaTecla item{"transfer: Enter on Transferir Item to a free table", "BtnTransfItem", "{Enter}",
                        Efeito::Confere, ""};
        // The answers are queued in the order in which the questions come: open the destination
        // table, then confirm the item. One answer alone would leave the second question without
        // its Sim.
        item.antes = [this, numeros](ui::Form& f) {
            numeros("6", "72", true)(f);
            Messages().Answer(ui::IDYES);  // "Deseja Abrir a Mesa Destino?"
            Messages().Answer(ui::IDYES);  // "Confirma a Transferência do Item"
        };
        item.confere = [this](ui::Form&) {
            Messages().ClearAnswers();
            // Exactly one item must be on the open account of table 72 and still remember that it
            // came from table 6.
            return Um("SELECT COUNT(*) FROM ITENS_CONTA_CLIENTE I JOIN CONTA_CLIENTE C ON C.CODIGO = I.CODIGO "
                      "WHERE C.CONTA = 72 AND C.STATUS = 0 AND I.CONTA_ORIGEM = 6") == "1"
                       ? ""
                       : "no item moved to table 72";
        };
        // The rows share the tables: item takes from 6 to 72, and tudo empties 5 into 71. The two
        // destinations differ so that each is free when its turn comes, and tudo is last because
        // it leaves 5 without its account.
        RodaTabela({igual, vazio, item, junta, tudo}, PelaTecla(PeloMenu("A1"), "EdtMesa", "{F8}", abertas, confereTela));
    }, {"UPDATE CAIXA SET TEF_CAI = 'N', TP_EMISSAO = 2",
        "INSERT INTO MESAS_ADICIONAIS (COD, COD_EMP, DELIVERY, DESCRICAO) VALUES (71, 1, 'N', '000071')",
        "INSERT INTO MESAS_ADICIONAIS (COD, COD_EMP, DELIVERY, DESCRICAO) VALUES (72, 1, 'N', '000072')"});
}

// The tables screen's customer windows read again: the chooser's find by
// Enter, the quick register's Enter and its checks on leaving the document
// and the birth date.
TEST_F(TeclasLeitura5Mesas, JanelasDasMesas) {
    NoPrograma([&](Programa&) {
        AbreODia();
        const auto tela = PeloMenu("A1");
        // The chooser as opening table 3 shows it in a shop with consumption limits.
        const auto limite = [this, tela](const std::function<void(ui::Form&)>& naJanela) {
            tela([&](ui::Form& f) {
                dynamic_cast<TFrmMesas&>(f).EdtMesa->SetFocus();
                Messages().Answer(ui::IDYES);
                OnNextModal([&](ui::Form& l) { naJanela(l); });
                EXPECT_TRUE(ui::automation::SendKeys("3{Enter}"));
                Messages().ClearAnswers();
                DescartaModaisAlem(0);
                Fecha(f);
            });
        };
        // The name is taken from the database, the active customer with the lowest code, so the
        // search does not depend on a name written here.
        const std::string nome = Um("SELECT FIRST 1 NOME_CLI FROM CLIENTE WHERE ATIVO_CLI = 'S' ORDER BY COD_CLI");
        RodaTabela({{"customer and limit: Enter in Localizar finds", "edtLozaliza", nome + "{Enter}", Efeito::Foco,
                     "QClientes"}},
                   limite);

        // The customer chooser is itself the opener here. The control is left empty, so no field
        // is named to receive F2.
        const auto cadastro = PelaTecla(limite, "", "{F2}");
        LinhaTecla enter{"quick customer: Enter in the name moves on", "edtNome", "{Enter}", Efeito::Confere, ""};
        // Checks only that the focus left the name; which field comes next is left open.
        enter.confere = [](ui::Form&) {
            return ui::testing::NomeDoFoco() != "edtNome" ? "" : std::string("the focus stayed on the name");
        };
        const auto volta = [](const char* campo) {
            return [campo](ui::Form&) {
                return ui::testing::NomeDoFoco() == campo ? "" : "the focus on " + ui::testing::NomeDoFoco();
            };
        };
        // Twelve digits are short of the fourteen the message asks for.
        LinhaTecla cnpj = Dialogo("quick customer: Tab out of a document of 12 digits", "dbedtCNPJ_CLI",
                                  "123456789012{Tab}", "CNPJ Inválido! Deve possuir 14 dígitos.");
        // Typed without separators, this reads as 31 February, a well-formed text that is no real
        // date.
        LinhaTecla nasc = Dialogo("quick customer: Tab out of a birth date that is none", "edtNasc2", "31022020{Tab}",
                                  "Data Inválida");
        // The pair holds pointers, so the rows themselves are changed although the pair is copied.
        // The init-capture c = campo is needed because a structured binding cannot be captured
        // directly before C++20. Each refusal must return the focus to the field just left.
        for (auto [l, campo] : {std::pair{&cnpj, "dbedtCNPJ_CLI"}, std::pair{&nasc, "edtNasc2"}})
            l->confere = [volta, c = campo, proprio = l->confere](ui::Form& f) -> std::string {
                const std::string r = proprio(f);
                return r.empty() ? volta(c)(f) : r;
            };
        RodaTabela({enter, cnpj, nasc}, cadastro);

    }, {"UPDATE CAIXA SET TEF_CAI = 'N', TP_EMISSAO = 2", "UPDATE PARAMETROS SET REST_LIMITECONSUMO = 'S'"});
}

// Table 5 with an item: the advance added by Enter in its description (the
// value as typed), the item details' "Fechar".
TEST_F(TeclasLeitura5Mesas, AdiantamentoEDetalhes) {
    NoPrograma([&](Programa&) {
        AbreODia();
        const auto tela = PeloMenu("A1");
        // Table 5 with an item: its advances (Ctrl+A) and the item's details (a double click).
        const auto comItem = [this](ui::Form& f) {
            auto& m = dynamic_cast<TFrmMesas&>(f);
            m.EdtMesa->SetFocus();
            Messages().Answer(ui::IDYES);
            EXPECT_TRUE(ui::automation::SendKeys("5{Enter}"));
            Messages().ClearAnswers();
            m.EdtCodPro->SetFocus();
            EXPECT_TRUE(ui::automation::SendKeys("2702{Enter}{Enter}"));
        };
        LinhaTecla adianta{"advances: Enter in the description adds the value as typed", "edtDescricao", "SINAL{Enter}",
                           Efeito::Confere, ""};
        adianta.antes = [](ui::Form& f) {
            auto& a = dynamic_cast<TfrmAdiantamentosMesa&>(f);
            // Typed as text with a decimal comma, not set as a number, because the conversion on
            // Enter is what the row checks: "7,00" must be stored as 7, read below as 700
            // hundredths.
            a.edtValor->SetText("7,00");
        };
        adianta.confere = [this](ui::Form& f) -> std::string {
            const auto& a = dynamic_cast<TfrmAdiantamentosMesa&>(f);
            const std::string v = Um("SELECT CAST(VALOR * 100 AS INTEGER) FROM ADIANTAMENTO_CONTA_CLIENTE WHERE CODIGO = " +
                                     std::to_string(a.CodigoDaMesa) + " AND DESCRICAO = 'SINAL'");
            if (v != "700") return "stored " + v;
            // Once the advance is added, the focus must be on cbbMoedas.
            return ui::testing::NomeDoFoco() == "cbbMoedas" ? "" : "the focus on " + ui::testing::NomeDoFoco();
        };
        RodaTabela({adianta}, PelaTecla(tela, "EdtMesa", "{Ctrl+A}", comItem));
        // Written by hand because this window opens by a double click in the grid and not by a
        // key. Row 1 is the first item below the titles, and the handler is queued before the
        // click that opens the window.
        const auto detalhes = [this, tela, comItem](const std::function<void(ui::Form&)>& naJanela) {
            tela([&](ui::Form& f) {
                comItem(f);
                auto& m = dynamic_cast<TFrmMesas&>(f);
                m.DBGrid1->SetRow(1);
                OnNextModal([&](ui::Form& d) { naJanela(d); });
                ui::testing::MouseDoubleClick(*m.DBGrid1);
                Fecha(f);
            });
        };
        RodaTabela({{"item details: Enter on Fechar", "btnFechar", "{Enter}", Efeito::Fecha, ""}}, detalhes);
    }, {"UPDATE CAIXA SET TEF_CAI = 'N', TP_EMISSAO = 2"});
}

// The tables screen's receipt and its label buttons: F6 (and a click on its
// label) hands the account to the sale screen; F6 on an account whose items
// are all cancelled refuses; the labels of F7, F8, F10, F1 and Esc do what
// their keys do.
TEST_F(TeclasLeitura5Mesas, RecebimentoEBotoesDaTela) {
    NoPrograma([&](Programa&) {
        AbreODia();
        // Opens a table by its number, with or without adding an item; the Sim serves a table that
        // is still free.
        const auto abre = [this](const char* numero, bool item) {
            return [this, numero, item](ui::Form& f) {
                auto& m = dynamic_cast<TFrmMesas&>(f);
                m.EdtMesa->SetFocus();
                Messages().Answer(ui::IDYES);
                EXPECT_TRUE(ui::automation::SendKeys(std::string(numero) + "{Enter}"));
                Messages().ClearAnswers();
                if (!item) return;
                m.EdtCodPro->SetFocus();
                EXPECT_TRUE(ui::automation::SendKeys("2702{Enter}{Enter}"));
            };
        };
        // The sale screen the receipt opens: its tag and account kept, the sale dropped.
        auto vista = std::make_shared<std::string>();
        const auto venda = [this, vista](ui::Form&) {
            // Emptied before each receipt, so if no sale screen opens the check finds an empty
            // text and not the previous row's.
            vista->clear();
            OnNextModal([vista](ui::Form& v) {
                auto& tela = dynamic_cast<TFrmVendasCaixa&>(v);
                *vista = std::to_string(tela.Tag()) + " " + std::to_string(Venda().CodContaCliente);
                // A sale already begun is cancelled before the screen is closed, so the account is
                // not left tied to a sale that was never finished.
                if (Venda().CodVenda > 0) tela.Venda_.CancelaTudo(false);
                tela.SetModalResult(ui::mrCancel);
            });
        };
        auto conta = std::make_shared<int>(0);
        // Takes a row and returns it with the common preparation. The account is noted after the
        // table is open, and the handler is queued last so that it meets the sale screen and no
        // window of the opening.
        const auto recebe = [abre, venda, conta](LinhaTecla l) {
            l.antes = [abre, venda, conta](ui::Form& f) {
                abre("5", true)(f);
                *conta = dynamic_cast<TFrmMesas&>(f).CodContaAtual;
                venda(f);
            };
            return l;
        };
        // The sale screen must have opened with tag 1 and the same account: for account 12 the
        // expected text is "1 12".
        const auto entregue = [this, vista, conta](ui::Form&) -> std::string {
            DescartaModaisAlem(0);
            const std::string esperado = "1 " + std::to_string(*conta);
            return *vista == esperado ? "" : "the sale screen \"" + *vista + "\", not \"" + esperado + "\"";
        };
        LinhaTecla f6 = recebe({"tables: F6 with an item", "EdtCodPro", "{F6}", Efeito::Confere, ""});
        f6.confere = entregue;
        LinhaTecla rotulo = recebe({"tables: a click on F6 Recebimento", "", "", Efeito::Confere, ""});
        rotulo.mouse = "lblF6";
        rotulo.confere = entregue;
        // The two spaces at the end of the message are part of the program's text and have to stay
        // for the comparison.
        LinhaTecla cancelados = Dialogo("tables: F6 on an account of cancelled items", "EdtCodPro", "{F6}",
                                        "Não é possível efetuar o recebimento, não existe item válido adicionado!  ");
        // Uses table 6, which no earlier row opened, so the item cancelled here is its only one;
        // table 5 already has items from the receipts. The row's own preparation is called last,
        // after the clearing of answers, so that the clearing cannot undo what it sets up.
        cancelados.antes = [this, abre, proprio = cancelados.antes](ui::Form& f) {
            abre("6", true)(f);
            // Its only item cancelled by Delete in the items, answered Sim.
            auto& m = dynamic_cast<TFrmMesas&>(f);
            m.DBGrid1->SetFocus();
            m.DBGrid1->SetRow(1);
            Messages().Answer(ui::IDYES);
            EXPECT_TRUE(ui::automation::SendKeys("{Delete}"));
            Messages().ClearAnswers();
            proprio(f);
        };
        LinhaTecla f10 = Dialogo("tables: a click on F10 Cancelamento with no table", "", "",
                                 "Nenhuma mesa válida está selecionada, por favor selecione a mesa!");
        f10.mouse = "lblF10";
        LinhaTecla ajuda{"tables: a click on F1 Ajuda", "", "", Efeito::Confere, ""};
        ajuda.mouse = "lblF1";
        // The help is a panel of the same screen and not a window, so its visibility is checked
        // instead of a form being opened.
        ajuda.confere = [](ui::Form& f) {
            return dynamic_cast<TFrmMesas&>(f).PanelAjuda->Visible() ? "" : "no help panel";
        };
        LinhaTecla consulta{"tables: a click on F7 Consulta Mesas", "", "", Efeito::Abre, "FrmConsMesasAbertas"};
        consulta.mouse = "lblF7";
        LinhaTecla transf{"tables: a click on F8 Transf. de Mesa", "", "", Efeito::Abre, "FrmTransfMesa"};
        transf.mouse = "lblF8";
        LinhaTecla fecha{"tables: a click on ESC Fechar", "", "", Efeito::Fecha, ""};
        fecha.mouse = "lblEsc";
        // Ctrl+E belongs to a delivery order: a table's account is not sent out.
        LinhaTecla ctrlE{"tables: Ctrl+E on a table that is no delivery slot", "EdtCodPro", "{Ctrl+E}",
                         Efeito::Confere, ""};
        // Table 5 is opened without adding another item; only its account is needed, to look at
        // its status after the key.
        ctrlE.antes = [abre, conta](ui::Form& f) {
            abre("5", false)(f);
            *conta = dynamic_cast<TFrmMesas&>(f).CodContaAtual;
        };
        // Status 0 is an open account; a delivery order sent out by Ctrl+E would have 5.
        ctrlE.confere = [this, conta](ui::Form&) {
            return Um("SELECT STATUS FROM CONTA_CLIENTE WHERE CODIGO = " + std::to_string(*conta)) == "0"
                       ? ""
                       : "the account's status changed";
        };
        RodaTabela({f6, rotulo, cancelados, f10, ajuda, consulta, transf, ctrlE, fecha}, PeloMenu("A1"));
    }, {"UPDATE CAIXA SET TEF_CAI = 'N', TP_EMISSAO = 2"});
}

// The rooms' accounts (F7 of the rooms' screen): named for rooms, "&Fechadas"
// enables "Imprimir" and "&Abertas" disables it again.
TEST_F(TeclasLeitura5Mesas, ConsultaDeQuartos) {
    NoPrograma([&](Programa&) {
        AbreODia();
        LinhaTecla nome{"rooms' accounts: named for the rooms", "", "", Efeito::Confere, ""};
        // Row 0 of the grid holds the titles, so the first cell must read QUARTO. The wording
        // follows REST_TIPO, set to HOTEL for this test.
        nome.confere = [](ui::Form& f) -> std::string {
            const auto& c = dynamic_cast<TFrmConsMesasAbertas&>(f);
            if (c.Caption() != "Consulta de quartos abertos") return "captioned " + c.Caption();
            return c.DBGrid1->Cells(0, 0) == "QUARTO" ? "" : "the first column " + c.DBGrid1->Cells(0, 0);
        };
        // Makes the check for either state of the button. A missing button is reported as a
        // failure of the row instead of being dereferenced.
        const auto imprimir = [](bool ligado) {
            return [ligado](ui::Form& f) -> std::string {
                const auto* b = dynamic_cast<TFrmConsMesasAbertas&>(f).btnImprimir;
                if (!b) return "no Imprimir";
                return b->Enabled() == ligado ? "" : std::string("Imprimir ") + (ligado ? "disabled" : "enabled");
            };
        };
        LinhaTecla fechadas{"rooms' accounts: Enter on Fechadas", "BtnFechadas", "{Enter}", Efeito::Confere, ""};
        fechadas.confere = imprimir(true);
        LinhaTecla abertas{"rooms' accounts: Enter on Abertas after Fechadas", "BtnAbertas", "{Enter}", Efeito::Confere,
                           ""};
        // Goes through Fechadas first, which enables the button; otherwise finding it disabled
        // would not show that Abertas had turned it off.
        abertas.antes = [](ui::Form& f) { dynamic_cast<TFrmConsMesasAbertas&>(f).BtnFechadas->Click(); };
        abertas.confere = imprimir(false);
        RodaTabela({nome, fechadas, abertas}, PelaTecla(PeloMenu("A1"), "EdtMesa", "{F7}"));
    }, {"UPDATE CAIXA SET TEF_CAI = 'N', TP_EMISSAO = 2", "UPDATE PARAMETROS SET REST_TIPO = 'HOTEL'"});
}

}  // namespace
}  // namespace pos
