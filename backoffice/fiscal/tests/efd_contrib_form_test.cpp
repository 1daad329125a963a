// The EFD Contribuições windows offscreen on a database made from db/: the save
// dialog's Cancel writes nothing, a run keeps "Gerar" disabled and the window open
// until it ends, a failed run reports on the form and leaves no file, and the
// settings window inserts and then shows the company's row.
#include "efd_contrib_fixture.h"

#include <backoffice/fiscal/efd_contrib_form.h>
#include <backoffice/fiscal/regras_sped.h>

#include <common/dialog.h>
#include <platform/ui/dialogs.h>
#include <platform/ui/testing/uitest.h>

#include <QTimer>

#include <deque>
#include <fstream>

namespace {

namespace ui = platform::ui;
using namespace backoffice::fiscal;
using backoffice::fiscal::testing::EfdContribFixture;

// UiTest is the first base, so it is built before the database and destroyed after it. The module
// dm goes first of all, so no form may still be using it when a test ends.
class EfdContribForm : public ui::testing::UiTest, public EfdContribFixture {
protected:
    // The override replaces the base's SetUp, which therefore has to be called by hand. The month
    // is seeded here, so a test changes its rows afterwards.
    void SetUp() override {
        UiTest::SetUp();
        MesPequeno();
    }
    // The form is shown, not modal, and nobody deletes the pointer: it is freed once closed and
    // events are processed, so don't touch it after that. The dates are set after Show so that
    // they win over whatever the window puts there on opening.
    TfrmSpedPis* Abre() {
        auto* f = new TfrmSpedPis(nullptr, tdb.Db(), dm, 12, pasta.Path() + "SPEDPisCofins/");
        f->Show();
        f->Data_INI->SetDate(platform::sys::EncodeDate(2024, 2, 1));
        f->Data_Fim->SetDate(platform::sys::EncodeDate(2024, 2, 29));
        return f;
    }
    // The name carries the first day of the period as day, month, year: 1 February 2024 becomes
    // 01022024.
    std::string Arquivo() const { return pasta.Path() + "SPEDPisCofins/PIS_COFINS_01022024.txt"; }
    // Built with false, it is not the module DMefd() returns: the NF-e program's test finds that
    // null while this one is alive.
    TDMefd dm{false};
};

// Uses one form for both halves, so the run also shows that a cancelled dialog leaves the window
// fit for use.
TEST_F(EfdContribForm, CancelInTheSaveDialogWritesNothingAndARunKeepsTheWindowUntilItEnds) {
    auto* f = Abre();
    EXPECT_EQ(f->Caption(), "Sped Pis Cofins");
    EXPECT_EQ(f->CheckMatrizFilial->Caption(), "Gerar Matriz Filial");
    ASSERT_EQ(f->ListaErro->Items().Count(), 1);
    EXPECT_EQ(f->ListaErro->Items()[0], "Aguardando Geração");
    // Icones runs parallel to ListaErro, one icon for each line, so one waiting line means one
    // waiting icon.
    EXPECT_EQ(f->Icones(), std::vector<int>{kIconeAguardando});

    // The answer is queued before the click, because the click opens the dialog and does not
    // return until it is answered. An empty optional stands for Cancel.
    OnNextFileDialog(std::nullopt);
    f->SpeedButton1->Click();
    EXPECT_FALSE(platform::sys::DirectoryExists(pasta.Path() + "SPEDPisCofins/"));
    EXPECT_EQ(f->ListaErro->Items().Count(), 1);

    // During the run: the button disabled, the close box refused.
    bool desabilitado = false, aberta = false, visto = false;
    // Fires when events are next processed, which has to happen inside the click for the run to be
    // observed. Without visto, a timer that never fired would look the same as a button left
    // enabled.
    QTimer::singleShot(0, [&] {
        visto = true;
        desabilitado = !f->SpeedButton1->Enabled();
        CloseBox(*f);
        aberta = f->Showing();
    });
    OnNextFileDialog(Arquivo());
    std::string mensagem, titulo;
    // Answers the closing dialog, which would otherwise hold the click open. The cast to a
    // reference throws if some other form comes up.
    OnNextModal([&](ui::Form& m) {
        auto& d = dynamic_cast<common::TfrmDialog&>(m);
        mensagem = d.Men->Caption();
        titulo = d.Caption();
        d.Sim->Click();
    });
    // Returns only after the run and its closing dialog are over, so everything below reads final
    // state.
    f->SpeedButton1->Click();
    EXPECT_TRUE(visto);
    EXPECT_TRUE(desabilitado);
    EXPECT_TRUE(aberta);
    EXPECT_TRUE(f->SpeedButton1->Enabled());
    EXPECT_EQ(titulo, "Sped Pis Cofins");
    EXPECT_EQ(mensagem.rfind("Arquivo gerado em : ", 0), 0u) << mensagem;
    EXPECT_NE(mensagem.find(Arquivo()), std::string::npos) << mensagem;
    ASSERT_TRUE(platform::sys::FileExists(Arquivo()));
    // The four are the NFC-e, the invoice, the cancelled invoice and the purchase; the printer's
    // coupon is not among them.
    EXPECT_EQ(Registro(Linhas(Arquivo()), "C100").size(), 4u);  // with the NFC-e
    const int n = f->ListaErro->Items().Count();
    EXPECT_EQ(f->ListaErro->Items()[n - 1], "Sped gerado com sucesso!");
    EXPECT_EQ(f->Icones().back(), kIconeSucesso);
    EXPECT_EQ(f->ListaErro->Items()[0], "Processando Bloco 0");
    EXPECT_FALSE(f->Errogeracao);
    // Closing only asks for the form to go; processing events lets it be destroyed while the
    // database and module still exist.
    f->Close();
    ProcessEvents();
}

TEST_F(EfdContribForm, AFailedRunIsShownByTheFormAndLeavesNoFile) {
    // One missing value on the customer of the month's invoices is enough to make the whole run
    // fail.
    Sql("UPDATE CLIENTE SET CNPJ_CLI = NULL WHERE COD_CLI = 7");
    auto* f = Abre();
    OnNextFileDialog(Arquivo());
    Messages().Answer(ui::IDOK);
    f->SpeedButton1->Click();
    ASSERT_FALSE(Messages().Shown().empty());
    // The message must give the code and the name, so that the user can find the record to
    // correct.
    EXPECT_NE(Messages().Last().text.find("cliente 7 (CLIENTE SETE)"), std::string::npos) << Messages().Last().text;
    EXPECT_FALSE(platform::sys::FileExists(Arquivo()));
    // Looks for the same path with .parcial added too, so an unfinished copy next to the target
    // also counts as a file left behind.
    EXPECT_FALSE(platform::sys::FileExists(Arquivo() + ".parcial"));
    EXPECT_TRUE(f->SpeedButton1->Enabled());
    const int n = f->ListaErro->Items().Count();
    // Guards the index n - 2 below. After this failure the verdict is the line before the last,
    // while a good run ends with it.
    ASSERT_GE(n, 2);
    EXPECT_EQ(f->ListaErro->Items()[n - 2], "Sped Gerado com erros!");
    EXPECT_EQ(f->Icones()[n - 2], kIconeErro);
    f->Close();
    ProcessEvents();
}

// The NF-e program's form, opened as the program will open it: modal, its folder from
// the program's INI, no "Gerar Matriz Filial" (a second company is left out), the
// closing text in a plain message box.
TEST_F(EfdContribForm, TheNFeProgramsFormIsModalForTheSignedInCompanyAndItsFolder) {
    // Tied to user 1 by default and sharing the CNPJ root of company 12, so it is a real candidate
    // for a joint file. The single 0140 expected below shows it stayed out.
    Empresa(20, "FILIAL VINTE LTDA", "11.222.333/0002-62");
    const std::string pastaNFe = pasta.Path() + "NFe/";
    const std::string ini = pasta.Path() + "dovuzazodav.ini";
    // The stream is a temporary, closed at the end of this statement, so the INI is complete on
    // disk before the opener reads it.
    std::ofstream(ini) << "[EFD]\nPASTA_SPED_PIS_COFINS=" << pastaNFe << "\n";
    const std::string arquivo = pastaNFe + "PIS_COFINS_01022024.txt";
    std::string inicial, nomeSugerido, mensagem, titulo;
    bool caixaVisivel = true;
    std::vector<std::string> lista;
    // The opener does not return until its form closes, so the whole session is played in here.
    // What is checked later is copied to locals, because the form must not be used afterwards.
    OnNextModal([&](ui::Form& m) {
        auto& f = dynamic_cast<TfrmSpedPis&>(m);
        EXPECT_EQ(f.Caption(), "Sped Pis Cofins");
        caixaVisivel = f.CheckMatrizFilial->Visible();
        f.CheckMatrizFilial->SetChecked(true);  // even if it were ticked
        f.Data_INI->SetDate(platform::sys::EncodeDate(2024, 2, 1));
        f.Data_Fim->SetDate(platform::sys::EncodeDate(2024, 2, 29));
        // This first click is cancelled; it serves to read the folder and file name the form
        // proposed to the dialog.
        OnNextFileDialog(std::nullopt);
        f.SpeedButton1->Click();
        inicial = f.SalvaArquivo->InitialDir();
        nomeSugerido = f.SalvaArquivo->FileName();
        OnNextFileDialog(arquivo);
        Messages().Answer(ui::IDOK);
        f.SpeedButton1->Click();
        for (int i = 0; i < f.ListaErro->Items().Count(); ++i) lista.push_back(f.ListaErro->Items()[i]);
        if (!Messages().Shown().empty()) {
            mensagem = Messages().Last().text;
            titulo = Messages().Last().title;
        }
        f.Close();
    });
    EXPECT_EQ(AbreSpedPisProgramaNFe(tdb.Db(), 12, ini), ui::mrCancel);
    ProcessEvents();
    EXPECT_FALSE(caixaVisivel);
    EXPECT_EQ(inicial, pastaNFe);
    EXPECT_EQ(nomeSugerido, arquivo);
    EXPECT_EQ(mensagem, "Arquivo gerado em : \r" + arquivo);
    EXPECT_EQ(titulo, ui::Application::Title());
    EXPECT_NE(std::find(lista.begin(), lista.end(), "Processando Nota: 55"), lista.end());
    ASSERT_FALSE(lista.empty());
    EXPECT_EQ(lista.back(), "Sped gerado com sucesso!");
    ASSERT_TRUE(platform::sys::FileExists(arquivo));
    const auto l = Linhas(arquivo);
    EXPECT_EQ(Registro(l, "0140").size(), 1u);
    // The month does have a coupon and a summary map, so an empty C400 means this way of opening
    // leaves the printer's sales out.
    EXPECT_TRUE(Registro(l, "C400").empty());
    EXPECT_EQ(Campos(Registro(l, "0200")[0])[1], "000001");
    // No NF-e program's module: the opener kept one of its own, not the test's.
    EXPECT_EQ(DMefd(), nullptr);
}

// The save dialog opens in the window's own folder, made for it when missing (else the
// dialog shows the last folder used, another file's) and taken away again on Cancel; a
// period ending after today says plainly its file is not fit to send; Esc closes.
TEST_F(EfdContribForm, TheDialogOpensInItsOwnFolderAnOpenMonthIsNotFitToSendAndEscCloses) {
    auto* f = Abre();
    bool existia = false;
    std::string inicial;
    // This test's dialogs: the first cancelled, seeing its folder; then the paths queued.
    std::deque<std::optional<std::string>> respostas;
    // Runs at the moment the dialog would open, the only point where the folder can be seen: after
    // Cancel it is gone again. An empty queue answers Cancel, so the first click needs no entry.
    ui::FileDialog::SetHook([&](const ui::FileDialog& d) -> std::optional<std::string> {
        inicial = d.InitialDir();
        existia = platform::sys::DirectoryExists(d.InitialDir());
        if (respostas.empty()) return std::nullopt;
        auto r = respostas.front();
        respostas.pop_front();
        return r;
    });
    f->SpeedButton1->Click();
    EXPECT_EQ(inicial, pasta.Path() + "SPEDPisCofins/");
    EXPECT_TRUE(existia);
    EXPECT_FALSE(platform::sys::DirectoryExists(pasta.Path() + "SPEDPisCofins/"));

    // This month, ending after today.
    int a = 0, m = 0, d = 0;
    platform::sys::DecodeDate(platform::sys::Date(), a, m, d);
    const auto ini = platform::sys::EncodeDate(a, m, 1);
    // The first of next month less one day is the last of this one, whatever its length: 1
    // February 2024 gives 1 March, then 29 February.
    const auto fim = platform::sys::IncMonth(ini, 1) - 1;
    f->Data_INI->SetDate(ini);
    f->Data_Fim->SetDate(fim);
    respostas.push_back(pasta.Path() + "SPEDPisCofins/aberto.txt");
    std::string mensagem;
    OnNextModal([&](ui::Form& j) {
        auto& dlg = dynamic_cast<common::TfrmDialog&>(j);
        mensagem = dlg.Men->Caption();
        dlg.Sim->Click();
    });
    f->SpeedButton1->Click();
    const auto& l = f->ListaErro->Items().Items();
    ASSERT_GE(l.size(), 2u);
    // On the last day of a month the period ends today, not after it, so no warning is due and
    // these checks are skipped.
    if (platform::sys::DateOf(fim) > platform::sys::DateOf(platform::sys::Date())) {
        EXPECT_EQ(l[l.size() - 2], "O período termina depois de hoje (" + platform::sys::FormatDateTime("dd/mm/yyyy", fim) +
                                       "): o mês não está encerrado e o arquivo não serve para envio");
        EXPECT_EQ(l.back(), "Sped Gerado com erros!");
        EXPECT_EQ(mensagem.rfind("Arquivo gerado com erros, NÃO serve para envio", 0), 0u) << mensagem;
        EXPECT_EQ(mensagem.find("Arquivo gerado em"), std::string::npos) << mensagem;
    }
    // With the same day as both arguments the period is not open: the warning needs an end
    // strictly later.
    EXPECT_EQ(AvisoPeriodoAberto(ini, ini), "");
    EXPECT_EQ(FechamentoSped(false, "/x/a.txt"), "Arquivo gerado em : \r/x/a.txt");

    bool livre = false;
    f->OnDestroy = [&livre](ui::Component&) { livre = true; };
    // Puts the focus on a child control, so the key has to reach the window from there.
    Focus(*f->ListaErro);
    PressKey(ui::VK_ESCAPE);
    ProcessEvents();
    EXPECT_TRUE(livre) << "Esc closes the window";
    // Once livre is set, f points to a destroyed form and must not be used. If Esc did nothing,
    // the form is closed here so it doesn't outlive the database.
    if (!livre) {
        f->Close();
        ProcessEvents();
    }
}

TEST_F(EfdContribForm, TheSettingsWindowInsertsTheRowAndShowsItNextTime) {
    // Removes the seeded row, so that the window starts with Existe false and has to insert.
    Sql("DELETE FROM EFD_PISCOFINS");
    // Each call builds a new window, so what the second one shows must come from the database.
    // CODEMP has to be set before ShowModal, and the callback runs while the window is open.
    auto mostra = [&](const std::function<void(TfrmConfigurarPisCofins&)>& f) {
        auto* c = new TfrmConfigurarPisCofins(nullptr, tdb.Db());
        c->CODEMP = 12;  // set by the opener, as the company register does
        OnNextModal([&](ui::Form& m) { f(dynamic_cast<TfrmConfigurarPisCofins&>(m)); });
        return c->ShowModal();
    };
    EXPECT_EQ(mostra([](TfrmConfigurarPisCofins& c) {
                  EXPECT_EQ(c.Caption(), "Parametros EFD PIS COFINS");
                  EXPECT_FALSE(c.Existe);
                  EXPECT_EQ(c.CODEMP, 12);
                  for (auto* g : {c.Versao, c.Regime, c.Metodo, c.Tipo}) EXPECT_EQ(g->ItemIndex(), 0);
                  EXPECT_EQ(c.Versao->Items()[3], "2.0.1");
                  EXPECT_EQ(c.Tipo->Items()[1], "2 - Alícotas Especificas");
                  c.Versao->SetItemIndex(3);
                  c.Regime->SetItemIndex(1);
                  c.Metodo->SetItemIndex(0);
                  c.Tipo->SetItemIndex(1);
                  c.BitBtn1->Click();
              }),
              ui::mrOk);
    // The stored numbers are the list positions, not the labels: "2.0.1" is position 3 and is read
    // back as versao 3. Reordering a list would change the meaning of rows already saved.
    const auto lido = LeConfigEfdContrib(tdb.Db(), 12);
    EXPECT_TRUE(lido.existe);
    EXPECT_EQ(lido.versao, 3);
    EXPECT_EQ(lido.regime, 1);
    EXPECT_EQ(lido.metodo, 0);
    EXPECT_EQ(lido.tipoCont, 1);
    mostra([](TfrmConfigurarPisCofins& c) {
        EXPECT_TRUE(c.Existe);
        EXPECT_EQ(c.Versao->ItemIndex(), 3);
        EXPECT_EQ(c.Regime->ItemIndex(), 1);
        EXPECT_EQ(c.Tipo->ItemIndex(), 1);
        c.Close();
    });
}

}  // namespace
