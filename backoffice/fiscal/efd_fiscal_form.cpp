/*
 * Runs the SPED generation inside a button click and reports it line by line in a list.
 * SpeedButton1Click makes the inventory first when it is ticked, then calls dm_.GeraSped with the
 * typed dates and turns the outcome into closing lines and a dialog. Messages are pumped during
 * the work, so user events can arrive in the middle of a run; rodando_ is the shared flag that
 * holds back a second run and the Escape key.
 */
#include "backoffice/fiscal/efd_fiscal_form.h"

#include <backoffice/fiscal/regras_sped.h>
#include <common/control_builder.h>
#include <common/dialog.h>
#include <platform/sys/datetime.h>
#include <platform/ui/application.h>

namespace backoffice::fiscal {

using common::Cria;
using common::CriaRotulo;
using platform::sys::TDateTime;

namespace {
constexpr const char* kMascaraData = "!99/99/9999;1; ";
}

TDateTime DataDoCampo(const ui::MaskEdit& e) {
    TDateTime d = 0;
    // The parse result decides, not d, so a failed parse gives 0 whatever was left in d. The
    // caller cannot tell a blank field from a mistyped one.
    return platform::sys::TryStrToDate(e.Text(), d) ? d : 0;
}

// db_ and dm_ are kept as references, so both must outlive the form.
TfrmSpedFiscal::TfrmSpedFiscal(ui::Component* owner, platform::db::Database& db, TdmEFDFiscal& dm, int codEmp,
                               std::string pasta)
    : TForm(owner), db_(db), dm_(dm), codEmp_(codEmp), pasta_(std::move(pasta)) {
    SetName("frmSpedFiscal");
    SetCaption("Sped Fiscal");
    SetClientSize(520, 400);
    CriaRotulo(this, this, "Data de Inicio :", 8, 12);
    Data_INI = Cria<ui::MaskEdit>(this, this, "Data_INI", 110, 8, 90);
    CriaRotulo(this, this, "Data final", 210, 12);
    Data_Fim = Cria<ui::MaskEdit>(this, this, "Data_Fim", 290, 8, 90);
    for (auto* e : {Data_INI, Data_Fim}) e->SetEditMask(kMascaraData);
    SpeedButton1 = Cria<ui::SpeedButton>(this, this, "SpeedButton1", 400, 6, 110, 26);
    SpeedButton1->SetCaption("Gerar");
    SpeedButton1->OnClick = [this](ui::Component&) { SpeedButton1Click(); };
    // Has to exist before the inventory controls below, which receive its pointer.
    GroupBox1 = Cria<ui::GroupBox>(this, this, "GroupBox1", 8, 40, 502, 80);
    GroupBox1->SetCaption("Inventário :");
    chkInventario = Cria<ui::CheckBox>(this, GroupBox1, "chkInventario", 8, 20, 150);
    chkInventario->SetCaption("Gerar Inventário");
    chkInventario->OnClick = [this](ui::Component&) { chkInventarioClick(); };
    chkZerados = Cria<ui::CheckBox>(this, GroupBox1, "chkZerados", 170, 20, 200);
    chkZerados->SetCaption("Incluir Estoques Zerados");
    // Hidden until chkInventario is ticked. Its state is read only in GeraInventario, which the
    // button calls only with chkInventario ticked.
    chkZerados->SetVisible(false);
    CriaRotulo(this, GroupBox1, "Data de Inicio :", 8, 50);
    data_ini_inv = Cria<ui::MaskEdit>(this, GroupBox1, "data_ini_inv", 110, 46, 90);
    CriaRotulo(this, GroupBox1, "Data final", 210, 50);
    data_fim_inv = Cria<ui::MaskEdit>(this, GroupBox1, "data_fim_inv", 290, 46, 90);
    for (auto* e : {data_ini_inv, data_fim_inv}) e->SetEditMask(kMascaraData);
    ListaErro = Cria<ui::ListBox>(this, this, "ListaErro", 8, 128, 502, 264);
    OnShow = [this](ui::Component&) { FormShow(); };
    SetKeyPreview(true);
    OnKeyDown = [this](ui::Component&, ui::Word& k, ui::ShiftState) {
        // During a run SpeedButton1Click is still on the stack, and closing a non-modal form frees
        // it, so Escape does nothing until the run ends.
        if (k != ui::VK_ESCAPE || rodando_) return;
        k = 0;
        Close();
    };
    // Freed on closing when shown; a modal one belongs to its opener (often on its stack).
    OnClose = [this](ui::Component&, ui::CloseAction& a) { a = Modal() ? ui::CloseAction::Hide : ui::CloseAction::Free; };
    Criado();
}

void TfrmSpedFiscal::FormShow() {
    const std::string hoje = platform::sys::FormatDateTime("dd/mm/yyyy", platform::sys::Date());
    Data_INI->SetText(hoje);
    Data_Fim->SetText(hoje);
    LimparLista();
    AdicionaItem("Aguardando Geração", kIconeAguardando);
}

// Text and icon are added together so that icones_[i] stays the icon of line i. Adding to
// ListaErro directly would shift the icons of the lines after it.
void TfrmSpedFiscal::AdicionaItem(const std::string& Texto, int Imagen) {
    ListaErro->Items().Add(Texto);
    icones_.push_back(Imagen);
}

void TfrmSpedFiscal::LimparLista() {
    ListaErro->Items().Clear();
    icones_.clear();
}

void TfrmSpedFiscal::chkInventarioClick() { chkZerados->SetVisible(chkInventario->Checked()); }

bool TfrmSpedFiscal::GeraInventario() {
    AdicionaItem("Gerando inventário", kIconeEtapa);
    // Lets the list paint the new line before the inventory call blocks the thread.
    ui::Application::ProcessMessages();
    try {
        const auto inv = GeraInventarioSped(db_, codEmp_, DataDoCampo(*data_ini_inv), DataDoCampo(*data_fim_inv),
                                            chkZerados->Checked());
        AdicionaItem("Código Inventário : " + std::to_string(inv.codigo), kIconeDocumento);
        AdicionaItem("Processando...", kIconeDocumento);
        // Inside the try, so a failure to hand the inventory over counts as a failed inventory
        // too.
        dm_.UsaInventario(inv);
    } catch (const std::exception&) {
        AdicionaItem("Erro ao gravar inventário!", kIconeErro);
        // Leaves no inventory code in the data module after a failure.
        dm_.CodInventario = 0;
        return false;
    }
    AdicionaItem("Inventário Concluido!", kIconeInventario);
    return true;
}

void TfrmSpedFiscal::SpeedButton1Click() {
    // The list refreshes during a run, and with it the button: one run at a time.
    if (rodando_) return;
    rodando_ = true;
    SpeedButton1->SetEnabled(false);
    // The destructor ends the run on each return and on an exception. The dialogs below open
    // before it runs, so the button is still disabled while they are shown.
    struct Fim {
        TfrmSpedFiscal& f;
        ~Fim() {
            f.rodando_ = false;
            f.SpeedButton1->SetEnabled(true);
        }
    } fim{*this};
    Errogeracao = false;
    LimparLista();
    // A failed inventory stops here, before any file is generated; its error line in the list is
    // the only notice.
    if (chkInventario->Checked() && !GeraInventario()) return;
    ProgressoSped p;
    p.linha = [this](const std::string& t, int i) {
        AdicionaItem(t, i);
        // Only lines with this icon mark the run as having errors; the others are plain progress.
        if (i == kIconeMensagem) Errogeracao = true;
    };
    p.processa = [] { ui::Application::ProcessMessages(); };
    bool gerado = false;
    const std::string aberto = AvisoPeriodoAberto(DataDoCampo(*Data_Fim), platform::sys::Date());
    try {
        gerado = dm_.GeraSped(db_, codEmp_, DataDoCampo(*Data_INI), DataDoCampo(*Data_Fim), p, pasta_);
    } catch (const EEFDFiscalDados& e) {
        for (const auto& l : e.Linhas()) AdicionaItem(l, kIconeErro);
        AdicionaItem("Sped não gerado!", kIconeErro);
        common::MensagemDialogo(e.what(), "Sped Fiscal", "ERRO");
        return;
    } catch (const std::exception& e) {
        AdicionaItem(e.what(), kIconeErro);
        AdicionaItem("Sped não gerado!", kIconeErro);
        common::MensagemDialogo(e.what(), "Sped Fiscal", "ERRO");
        return;
    }
    // A false return, unlike an exception, is reported as a company that was not found, and adds
    // no closing line.
    if (!gerado) {
        common::MensagemDialogo("Empresa não encontrata", "Geração Sped Fiscal", "ERRO");
        return;
    }
    if (!aberto.empty()) AdicionaItem(aberto, kIconeErro);
    // Any one of the three is enough: a file generated without a single error line still closes as
    // "com erros" when AvisoPeriodoAberto returned a text.
    const bool comErros = Errogeracao || dm_.Errogeracao() || !aberto.empty();
    if (comErros)
        AdicionaItem("Sped Gerado com erros!", kIconeErro);
    else
        AdicionaItem("Sped gerado com sucesso!", kIconeSucesso);
    auto& w = dm_.OrviSPEDFiscal1();
    common::MensagemDialogo(FechamentoSped(comErros, w.Path() + w.Arquivo()), "Sped Fiscal", comErros ? "ERRO" : "INFO");
}

}  // namespace backoffice::fiscal
