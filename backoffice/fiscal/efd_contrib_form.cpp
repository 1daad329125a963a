/*
 * Two windows over the EFD Contribuições generation: one asks for a period and a target file and
 * runs it, the other edits a company's parameters. On "Gerar", SpeedButton1Click packs the fields
 * into an EfdContribPedido, hooks the list to the module's AdicionaItem callback and calls Gera,
 * whose progress lines come back while that call is still on the stack. AdicionaItem pumps
 * messages, so clicks and keys can arrive in mid-run; dm_.EmExecucao() is the shared test that
 * turns them away. The parameters window loads its radio groups when shown and writes their
 * indexes back on OK.
 */
#include "backoffice/fiscal/efd_contrib_form.h"

#include <backoffice/fiscal/regras_sped.h>

#include <filesystem>
#include <common/control_builder.h>
#include <common/dialog.h>
#include <platform/sys/datetime.h>
#include <platform/sys/ini.h>
#include <platform/sys/paths.h>
#include <platform/ui/application.h>
#include <platform/ui/messages.h>

#include <filesystem>
#include <memory>

namespace backoffice::fiscal {

namespace ui = platform::ui;
using common::Cria;
using common::CriaRotulo;

TfrmSpedPis::TfrmSpedPis(ui::Component* owner, platform::db::Database& db, TDMefd& dm, int codEmp,
                         std::string pasta, bool programaNFe)
    : TForm(owner), db_(db), dm_(dm), codEmp_(codEmp), pasta_(std::move(pasta)), programaNFe_(programaNFe) {
    SetName("frmSpedPis");
    SetCaption("Sped Pis Cofins");
    SetBorderStyle(ui::BorderStyle::Single);
    SetPosition(ui::Position::ScreenCenter);
    SetClientSize(520, 400);
    CriaRotulo(this, this, "Data de Inicio :", 8, 12);
    Data_INI = Cria<ui::DateTimePicker>(this, this, "Data_INI", 8, 30, 110);
    CriaRotulo(this, this, "Data final", 128, 12);
    Data_Fim = Cria<ui::DateTimePicker>(this, this, "Data_Fim", 128, 30, 110);
    CheckMatrizFilial = Cria<ui::CheckBox>(this, this, "CheckMatrizFilial", 250, 32, 150);
    CheckMatrizFilial->SetCaption("Gerar Matriz Filial");
    if (programaNFe_) CheckMatrizFilial->SetVisible(false);  // one company only
    SpeedButton1 = Cria<ui::Button>(this, this, "SpeedButton1", 420, 26, 90, 30);
    SpeedButton1->SetCaption("Gerar");
    ListaErro = Cria<ui::ListBox>(this, this, "ListaErro", 8, 66, 504, 326);
    SalvaArquivo = new ui::SaveDialog(this);
    SalvaArquivo->SetFilter("Arquivos texto|*.txt");
    SalvaArquivo->SetDefaultExt("txt");
    SpeedButton1->OnClick = [this](ui::Component&) { SpeedButton1Click(); };
    OnShow = [this](ui::Component&) { FormShow(); };
    // A run in progress keeps the window: its lines still arrive here.
    OnCloseQuery = [this](ui::Component&, bool& pode) { pode = !dm_.EmExecucao(); };
    SetKeyPreview(true);
    OnKeyDown = [this](ui::Component&, ui::Word& k, ui::ShiftState) {
        if (k != ui::VK_ESCAPE) return;
        k = 0;
        Close();  // refused while a run is on (OnCloseQuery)
    };
    // Freed on closing when shown; a modal one belongs to its opener (often on its stack).
    OnClose = [this](ui::Component&, ui::CloseAction& a) { a = Modal() ? ui::CloseAction::Hide : ui::CloseAction::Free; };
    Criado();
}

// The module is held by reference and outlives the form, while the callback set in
// SpeedButton1Click captures this. Clearing it keeps a later run from calling into a destroyed
// window.
TfrmSpedPis::~TfrmSpedPis() { dm_.AdicionaItem = {}; }

// Showing the window starts afresh: both dates go back to today, and whatever an earlier run left
// in the list gives way to one waiting line.
void TfrmSpedPis::FormShow() {
    Data_INI->SetDate(platform::sys::Date());
    Data_Fim->SetDate(platform::sys::Date());
    LimparLista();
    AdicionaItem("Aguardando Geração", kIconeAguardando);
    Data_INI->SetFocus();
}

// The visible lines and icones_ are emptied together, because entry n of one belongs to entry n of
// the other.
void TfrmSpedPis::LimparLista() {
    ListaErro->Items().Clear();
    icones_.clear();
}

void TfrmSpedPis::AdicionaItem(const std::string& texto, int icone) {
    ListaErro->Items().Add(texto);
    icones_.push_back(icone);
    // The index is the count less one: after the third line icones_ holds 3 entries and index 2 is
    // selected, which is the newest line.
    ListaErro->SetItemIndex(static_cast<int>(icones_.size()) - 1);
    // The list shows each line as it comes; the window keeps answering.
    ui::Application::ProcessMessages();
}

void TfrmSpedPis::SpeedButton1Click() {
    // The test is on the module and not on this window's button, so a run begun elsewhere on the
    // same TDMefd also blocks a second one.
    if (dm_.EmExecucao()) return;
    EfdContribPedido p;
    // DateOf drops any time of day the picker carries, so the period is made of whole days.
    p.dataIni = platform::sys::DateOf(Data_INI->Date());
    p.dataFim = platform::sys::DateOf(Data_Fim->Date());
    p.codEmp = codEmp_;
    // The NF-e variant hides the check box; the flag is forced to false here too, so the request
    // does not depend on a control the user cannot see.
    p.matrizFilial = CheckMatrizFilial->Checked() && !programaNFe_;
    p.codUsu = CodUsu;
    p.programaNFe = programaNFe_;
    SalvaArquivo->SetInitialDir(pasta_);
    // Folder and suggested name are joined with nothing between them, so pasta_ must already end
    // in a separator.
    SalvaArquivo->SetFileName(pasta_ + ArquivoEfdContrib(p.dataIni));
    // The dialog opens in a folder that exists (else it shows the last one used, another
    // file's): made for it, and taken away again on Cancel.
    const bool pastaFeita = !platform::sys::DirectoryExists(pasta_) && platform::sys::ForceDirectories(pasta_);
    if (!SalvaArquivo->Execute()) {  // Cancel: nothing is written
        if (pastaFeita) {
            std::error_code e;
            // remove takes a folder only when it is empty, and with an error_code it reports
            // failure instead of throwing, so a cancelled dialog ends quietly either way.
            std::filesystem::remove(pasta_, e);
        }
        return;
    }
    // From here the path the dialog returned counts, not pasta_: the user may have changed both
    // folder and name.
    p.pasta = platform::sys::ExtractFilePath(SalvaArquivo->FileName());
    p.arquivo = platform::sys::ExtractFileName(SalvaArquivo->FileName());
    Errogeracao = false;
    LimparLista();
    // A line with the kIconeMensagem icon also marks the run as having errors. Errogeracao was
    // cleared just above, so the mark belongs to this run.
    dm_.AdicionaItem = [this](const std::string& t, int i) {
        AdicionaItem(t, i);
        if (i == kIconeMensagem) Errogeracao = true;
    };
    SpeedButton1->SetEnabled(false);
    EfdContribResultado r;
    // On a throw there is no result to report: the handler enables the button again, adds two
    // error lines, hands the exception to the application and returns before the closing message.
    try {
        r = dm_.Gera(db_, p);
    } catch (const std::exception& e) {
        SpeedButton1->SetEnabled(true);
        AdicionaItem("Sped Gerado com erros!", kIconeErro);
        AdicionaItem(e.what(), kIconeErro);
        ui::Application::HandleException(std::current_exception());
        return;
    }
    SpeedButton1->SetEnabled(true);
    const bool comErros = r.comErros || Errogeracao;
    if (programaNFe_)
        ui::ShowMessage(FechamentoSped(comErros, r.arquivo));
    else
        common::MensagemDialogo(FechamentoSped(comErros, r.arquivo), "Sped Pis Cofins", comErros ? "ERRO" : "INFO");
}

int AbreSpedPisProgramaNFe(platform::db::Database& db, int codEmp, const std::string& arquivoIni) {
    TDMefd* dm = DMefd();
    if (!dm) {
        // A program without the start-up's module: one kept for the program's life.
        static std::unique_ptr<TDMefd> proprio = std::make_unique<TDMefd>(false);
        dm = proprio.get();
    }
    const std::string valor =
        arquivoIni.empty() ? std::string()
                           : platform::sys::TIniFile(arquivoIni).ReadString("EFD", "PASTA_SPED_PIS_COFINS");
    // CodUsu keeps its 0 here, as it serves the "Gerar Matriz Filial" run that this variant turns
    // off. The form lives on the stack, so it must be shown modally: OnClose then hides it instead
    // of freeing it.
    TfrmSpedPis f(nullptr, db, *dm, codEmp, PastaEfdContrib(valor, true), true);
    return f.ShowModal();
}

TfrmConfigurarPisCofins::TfrmConfigurarPisCofins(ui::Component* owner, platform::db::Database& db)
    : TForm(owner), db_(db) {
    SetName("frmConfigurarPisCofins");
    SetCaption("Parametros EFD PIS COFINS");
    SetBorderStyle(ui::BorderStyle::Dialog);
    SetPosition(ui::Position::ScreenCenter);
    SetClientSize(520, 380);
    auto grupo = [this](const char* nome, const char* titulo, int y, int h, std::vector<std::string> itens) {
        auto* g = Cria<ui::RadioGroup>(this, this, nome, 8, y, 504, h);
        g->SetCaption(titulo);
        for (auto& i : itens) g->Items().Add(i);
        return g;
    };
    // The index of the chosen item is what gets saved, so the order of the texts in these groups
    // is part of the stored format; a new option belongs at the end.
    Versao = grupo("Versao", "Versão do Layout", 8, 50, {"1.0.0", "1.0.1", "2.0.0", "2.0.1"});
    Versao->SetColumns(4);
    Regime = grupo("Regime", "  Regime de Apuração de Contribuição Social  ", 64, 90,
                   {"1 - Regime Não-Cumulativo", "2 - Regime Cumulativo", "3 - Regime Cumulativo e Não Cumulativo"});
    Metodo = grupo("Metodo", "  Método de Apropriação de Créditos  ", 160, 70,
                   {"1 - Método de Apropriação Direta", "2 - Método de Rateio Proporcional( Receita Bruta )"});
    Tipo = grupo("Tipo", "  Tipo de Contribuição Apurada  ", 236, 70,
                 {"1 - Exclusivamente Alícota Básica", "2 - Alícotas Especificas"});
    BitBtn1 = Cria<ui::BitBtn>(this, this, "BitBtn1", 420, 340, 90, 30);
    BitBtn1->SetKind(ui::BitBtnKind::OK);
    BitBtn1->SetModalResult(ui::mrNone);  // closes only once saved
    BitBtn1->OnClick = [this](ui::Component&) { BitBtn1Click(); };
    OnShow = [this](ui::Component&) { FormShow(); };
    // Freed on closing when shown; a modal one belongs to its opener (often on its stack).
    OnClose = [this](ui::Component&, ui::CloseAction& a) { a = Modal() ? ui::CloseAction::Hide : ui::CloseAction::Free; };
    Criado();
}

void TfrmConfigurarPisCofins::FormShow() {
    // Read on showing and not in the constructor, where CODEMP is still 0.
    const EfdContribConfig c = LeConfigEfdContrib(db_, CODEMP);
    Existe = c.existe;
    Regime->SetItemIndex(c.regime);
    Metodo->SetItemIndex(c.metodo);
    Tipo->SetItemIndex(c.tipoCont);
    Versao->SetItemIndex(c.versao);
}

void TfrmConfigurarPisCofins::BitBtn1Click() {
    EfdContribConfig c;
    // A group with no selection has a negative index; max turns it into 0, the first option.
    c.versao = std::max(0, Versao->ItemIndex());
    c.regime = std::max(0, Regime->ItemIndex());
    c.metodo = std::max(0, Metodo->ItemIndex());
    c.tipoCont = std::max(0, Tipo->ItemIndex());
    // If this throws, the lines below do not run: Existe keeps its value and no modal result is
    // set, so the window stays open with the choices made.
    GravaConfigEfdContrib(db_, CODEMP, c);
    Existe = true;
    SetModalResult(ui::mrOk);
}

}  // namespace backoffice::fiscal
