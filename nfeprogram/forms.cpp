#include "nfeprogram/forms.h"

#include "nfeprogram/nfe_config.h"

#include <common/dialog.h>
#include <common/em_construcao.h>
#include <common/lookup_form.h>
#include <common/porta_forms.h>
#include <common/shell_steps.h>

#include <platform/db/lookup.h>
#include <platform/ui/application.h>
#include <platform/ui/messages.h>

#include <map>

namespace nfeprogram {

namespace ui = platform::ui;

namespace {

// A static inside the function is built on the first call, so a registration made while other
// files' globals are still being initialised finds the map ready.
std::map<std::string, FabricaFormNFe>& Fabricas() {
    static std::map<std::string, FabricaFormNFe> f;
    return f;
}

void AvisoDoSetup(const std::string& texto, const std::string& titulo, const std::string& icone) {
    common::MensagemDialogo(texto, titulo, icone);
}

}  // namespace

// The lookup is exact, case included: "TFrmNotaFiscal" gives "M019", while "TfrmNotaFiscal" gives
// the empty code.
std::string CodigoDeAcessoNFe(const std::string& classe) {
    static const std::map<std::string, std::string> codigos = {
        {"TFrmNotaFiscal", "M019"},
        {"TFrmGerenciamentoNFe", "GerenciadorNFe1"},
        {"TfrmCadCartaCorrecao", "CartaCorrecao1"},
        {"TFrmGeraBalanca", "P002"},
    };
    const auto it = codigos.find(classe);
    return it == codigos.end() ? std::string() : it->second;
}

// Registering a class a second time replaces its factory. The factory has to be callable, since
// CriaFormNFe invokes it without testing it.
void RegistraFormNFe(const std::string& classe, FabricaFormNFe fabrica) { Fabricas()[classe] = std::move(fabrica); }

bool FormNFeRegistrado(const std::string& classe) { return Fabricas().count(classe) > 0; }

std::vector<std::string> FormsNFeRegistrados() {
    std::vector<std::string> classes;
    for (const auto& [classe, fabrica] : Fabricas()) classes.push_back(classe);
    return classes;
}

// Access is checked before anything is built, so a refusal leaves no form behind. The form comes
// back not yet shown; callers show it and do not delete it, because closing it does that.
ui::Form* CriaFormNFe(const std::string& classe, const std::string& titulo, int tag) {
    if (!common::EntraNoForm(CodigoDeAcessoNFe(classe))) return nullptr;
    ui::Form* f = nullptr;
    if (auto it = Fabricas().find(classe); it != Fabricas().end()) {
        f = it->second();
    } else {
        f = new common::TFrmEmConstrucao(nullptr, classe, titulo);
    }
    // Set after construction, so a form's constructor cannot read this tag; its OnShow and later
    // handlers can.
    f->SetTag(tag);
    // Created anew at each opening; each frees itself when closed.
    auto anterior = f->OnClose;
    // The form's own close handler still runs, but first: whatever action it picks is then
    // overwritten with Free.
    f->OnClose = [anterior](ui::Component& c, ui::CloseAction& a) {
        if (anterior) anterior(c, a);
        a = ui::CloseAction::Free;
    };
    return f;
}

void AbreFormNFe(const std::string& classe, int tag) {
    ui::Form* f = CriaFormNFe(classe, classe, tag);
    if (!f) return;
    // A lookup hands its choice to the field that opened it while it is open
    // (and a stand-in keeps the opener's order as the window would).
    if (dynamic_cast<common::TFrmConsNovo*>(f) || dynamic_cast<common::TFrmEmConstrucao*>(f)) f->ShowModal();
    else f->Show();
}

// ---- TFrmSelEmp

TFrmSelEmp::TFrmSelEmp(ui::Component* owner, TDM& dm) : TFrmSelEmpBase(owner), dm_(dm) {
    SetBorderStyle(ui::BorderStyle::Single);
    BtnOk->OnClick = [this](ui::Component&) { BtnOkClick(); };
    DBGrid1->OnDblClick = [this](ui::Component&) { BtnOkClick(); };
    // Enter moves on: from the list to "Entrar", which a second Enter presses.
    TeclasDeNavegacao(true, false, true);
    BtnSair->OnClick = [this](ui::Component&) { BtnSairClick(); };
    OnKeyDown = [this](ui::Component&, ui::Word& key, ui::ShiftState) {
        if (key == ui::VK_ESCAPE) {
            key = 0;
            BtnSairClick();
        }
    };
    OnShow = [this](ui::Component&) { FormShow(); };
    // Until podeFechar_ is set, every attempt to close is turned down, the title bar's included.
    // BtnOkClick sets it once a company is accepted, and BtnSairClick sets it on leaving.
    OnCloseQuery = [this](ui::Component&, bool& pode) { pode = podeFechar_; };
    Criado();
}

void TFrmSelEmp::FormShow() {
    // Locked again at each showing, so an earlier confirmation does not leave the window free to
    // close.
    podeFechar_ = false;
    std::vector<common::Company> empresas;
    try {
        dm_.GaranteConexao();
        empresas = common::CompaniesOfUser(dm_.IBDatabase(), dm_.sessao.CodUsu);
    } catch (...) {
        // A failed connection or query is reported, and the window then goes on with an empty
        // list.
        ui::Application::HandleException(std::current_exception());
    }
    MostraEmpresas(empresas);
}

// A refused company or an exception returns with podeFechar_ still false, so the window stays open
// for another choice.
void TFrmSelEmp::BtnOkClick() {
    if (SemEmpresa()) return;
    const int cod = CodigoEscolhido();
    try {
        if (!dm_.DefineEmpresa(cod)) return;
        // Only a reminder: a company without a row in CAIXA is still accepted.
        const bool semCaixa = !platform::db::QueryExists(
            dm_.IBDatabase(), "SELECT FIRST 1 COD_CAI FROM CAIXA WHERE COD_EMP = :CODEMP", {{"CODEMP", cod}});
        if (semCaixa)
            ui::ShowMessage("Empresa sem caixa cadastrado, \r- Não deixe de cadastrar o(s) caixas para esta empresa\r"
                            "- Não esqueça das configurações");
    } catch (...) {
        ui::Application::HandleException(std::current_exception());
        return;
    }
    ConfiguraNFe(dm_, AvisoDoSetup);
    confirmada_ = true;
    // The lock has to open before Close, which OnCloseQuery would otherwise refuse. AoConfirmar
    // runs before Close because closing may free this window.
    podeFechar_ = true;
    if (AoConfirmar) AoConfirmar();
    Close();
}

void TFrmSelEmp::BtnSairClick() {
    podeFechar_ = true;
    // At the sign-in, leaving the choice ends the program; from the menu it only closes.
    if (Tag() == 0) ui::Application::Terminate();
    Close();
}

// ---- TFrmStatusNfe

TFrmStatusNfe::TFrmStatusNfe(ui::Component* owner) : TForm(owner) {
    SetName("FrmStatusNfe");
    SetCaption("Status");
    SetBorderStyle(ui::BorderStyle::None);
    SetPosition(ui::Position::ScreenCenter);
    SetClientSize(360, 60);
    LblStatus = new ui::Label(this);
    LblStatus->SetParent(this);
    LblStatus->SetName("LblStatus");
    // Centred in the 360 by 60 window: 12 + 336 leaves 12 on the right, and 20 + 20 leaves 20
    // below.
    LblStatus->SetBounds(12, 20, 336, 20);
    Criado();
}

// ---- TfrmNovoMenu

namespace {
// Not an owner: the constructor sets it and the destructor clears it.
TfrmNovoMenu* gMenu = nullptr;
}  // namespace

TfrmNovoMenu* FrmNovoMenu() { return gMenu; }

TfrmNovoMenu::~TfrmNovoMenu() {
    // The test matters if a newer menu has taken the pointer: destroying the older one then leaves
    // the newer one reachable.
    if (gMenu == this) gMenu = nullptr;
}

TfrmNovoMenu::TfrmNovoMenu(TDM& dm) : TForm(nullptr), dm_(dm) {
    gMenu = this;
    SetName("frmNovoMenu");
    SetCaption("Menu MVNFe - Gerenciamento de NF-e");
    SetBorderStyle(ui::BorderStyle::Single);
    SetPosition(ui::Position::ScreenCenter);
    SetClientSize(321, 269);
    auto botao = [this](const char* nome, const char* texto, int altura) {
        auto* b = new ui::SpeedButton(this);
        b->SetParent(this);
        b->SetName(nome);
        b->SetCaption(texto);
        b->SetHeight(altura);
        b->SetAlign(ui::Align::Top);
        return b;
    };
    // Aligned to the top in creation order: Emissão, Gerenciamento, Trocar.
    AdvGlowButton8 = botao("AdvGlowButton8", "Emissão de Nota Fiscal", 77);
    AdvGlowButton1 = botao("AdvGlowButton1", "Gerenciamento de NF-e", 77);
    AdvGlowButton33 = botao("AdvGlowButton33", "Trocar de Empresa", 91);
    StatusBar1 = new ui::StatusBar(this);
    StatusBar1->SetParent(this);
    StatusBar1->SetName("StatusBar1");
    StatusBar1->SetAlign(ui::Align::Bottom);
    StatusBar1->AddPanel(50, dm_.sessao.NomeEmp);
    inicia = new ui::Timer(this);
    inicia->SetName("inicia");
    // Held back until FormShow enables it, so the manager opens over a menu that is already being
    // shown.
    inicia->SetEnabled(false);
    inicia->SetInterval(5);

    AdvGlowButton8->OnClick = [this](ui::Component&) { AdvGlowButton8Click(); };
    AdvGlowButton1->OnClick = [this](ui::Component&) { AdvGlowButton1Click(); };
    AdvGlowButton33->OnClick = [this](ui::Component&) { AdvGlowButton33Click(); };
    inicia->OnTimer = [this](ui::Component&) { iniciaTimer(); };
    OnShow = [this](ui::Component&) { FormShow(); };
    Criado();
}

void TfrmNovoMenu::AdvGlowButton8Click() {
    if (ui::Form* f = CriaFormNFe("TFrmNotaFiscal", "Nota Fiscal", 0)) f->Show();
}

void TfrmNovoMenu::AdvGlowButton1Click() {
    if (ui::Form* f = CriaFormNFe("TFrmGerenciamentoNFe", "Gerenciamento de NF-e", 0)) f->Show();
}

void TfrmNovoMenu::AdvGlowButton33Click() {
    auto* escolha = new TFrmSelEmp(nullptr, dm_);
    escolha->SetTag(1);
    // The callback holds this menu's pointer, so the menu must outlive the choice window.
    escolha->AoConfirmar = [this] { StatusBar1->SetPanelText(0, dm_.sessao.NomeEmp); };
    escolha->OnClose = [](ui::Component&, ui::CloseAction& a) { a = ui::CloseAction::Free; };
    escolha->Show();
}

void TfrmNovoMenu::FormShow() {
    StatusBar1->SetPanelText(0, dm_.sessao.NomeEmp);
    inicia->SetEnabled(true);
}

void TfrmNovoMenu::iniciaTimer() {
    // Switched off before ShowModal, whose message loop would otherwise let the timer fire again
    // and open a second manager.
    inicia->SetEnabled(false);
    ui::Form* gerenciador = CriaFormNFe("TFrmGerenciamentoNFe", "Gerenciamento de NF-e", 0);
    if (!gerenciador) return;
    // The manager's status panel, when it is the real one; the stand-in shows the line in its caption.
    const std::string linha = "EMPRESA: " + std::to_string(dm_.sessao.CodEmp) + " - " + dm_.sessao.NomeEmp;
    ui::Panel* pStatus = nullptr;
    // The panel is found by component name, so renaming it in the manager sends the line to the
    // caption instead. Company 3 named LOJA gives "EMPRESA: 3 - LOJA".
    for (std::size_t i = 0; i < gerenciador->ComponentCount() && !pStatus; ++i)
        if (gerenciador->Components(i)->Name() == "pStatus") pStatus = dynamic_cast<ui::Panel*>(gerenciador->Components(i));
    if (pStatus) pStatus->SetCaption(linha);
    else gerenciador->SetCaption(gerenciador->Caption() + " - " + linha);
    gerenciador->ShowModal();
}

}  // namespace nfeprogram
