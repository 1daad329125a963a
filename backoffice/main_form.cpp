#include "backoffice/main_form.h"

#include "backoffice/admin/admin_forms.h"
#include "backoffice/admin/admin_service.h"
#include "backoffice/admin/empresa_forms.h"
#include "backoffice/base/leituras.h"
#include "backoffice/company_form.h"
#include "backoffice/contexto_programa.h"
#include "backoffice/menu_rights.h"

#include <platform/sys/datetime.h>
#include <platform/sys/format_settings.h>
#include <platform/sys/paths.h>
#include <platform/ui/application.h>
#include <common/register_forms.h>
#include <platform/ui/messages.h>

namespace backoffice {

namespace ui = platform::ui;
using Tipo = AtalhoMenu::Tipo;

namespace {

// A ribbon button is 96 pixels wide: a long caption is wrapped at blanks
// instead of being cut at both ends.
std::string Quebrado(const std::string& texto) {
    constexpr std::size_t kLinha = 13;
    if (texto.size() <= kLinha) return texto;
    std::string saida, linha, palavra;
    auto poe = [&] {
        if (palavra.empty()) return;
        if (!linha.empty() && linha.size() + 1 + palavra.size() > kLinha) {
            saida += (saida.empty() ? "" : "\n") + linha;
            linha.clear();
        }
        linha += (linha.empty() ? "" : " ") + palavra;
        palavra.clear();
    };
    for (char c : texto) {
        if (c == ' ') poe();
        else palavra += c;
    }
    poe();
    return saida + (saida.empty() ? "" : "\n") + linha;
}

TFrmMenu* gMenu = nullptr;
}

TFrmMenu* FrmMenu() { return gMenu; }
void SetFrmMenu(TFrmMenu* f) { gMenu = f; }

const std::vector<AtalhoMenu>& BotoesRibbon() {
    static const std::vector<AtalhoMenu> b = {
        {"  Cadastros", "AdvGlowButton5", "Fornecedores", Tipo::ComoItem, "C002", Modo::Mostrado, -1, ""},
        {"  Cadastros", "AdvGlowButton1", "Clientes", Tipo::ComoItem, "C009", Modo::Mostrado, -1, ""},
        {"  Cadastros", "AdvGlowButton2", "Produtos", Tipo::ComoItem, "C007", Modo::Modal, -1, ""},
        {"  Cadastros", "AdvGlowButton3", "Transportadoras", Tipo::ComoItem, "C025", Modo::Mostrado, -1, ""},
        {"  Cadastros", "AdvGlowButton4", "Ordem de Serviço", Tipo::Form, "TFrmMMA_OS", Modo::Mostrado, -1, "M301"},
        {"  Cadastros", "AdvGlowButton6", "Contas a Pagar", Tipo::Popup, "AdvPopupMenu_ct_pagar", Modo::Mostrado, -1, ""},
        {"  Cadastros", "AdvGlowButton7", "Contas a Receber", Tipo::Popup, "AdvPopupMenu_ct_receber", Modo::Mostrado, -1, ""},
        {"  Cadastros", "AdvGlowButton11", "Cadastro Mensagens Caixa", Tipo::ComoItem, "C1023", Modo::Mostrado, -1, ""},
        {"  Utilitários", "AdvGlowButton9", "Backup/Restaurar", Tipo::Form, "TfrmMMA_Backup", Modo::Mostrado, 0, ""},
        {"  Utilitários", "AdvGlowButton33", "Mudar Empresa", Tipo::Form, "TFrmSelEmp", Modo::Mostrado, 1, ""},
        {"  Utilitários", "btnIBPT", "Atualiza Tabela IBPT", Tipo::Form, "TfrmAtualizaIBPT", Modo::Modal, -1, ""},
        {"     Arquivos Digitais", "AdvGlowButton10", "Sintegra", Tipo::ComoItem, "P003", Modo::Mostrado, -1, ""},
        {"     Arquivos Digitais", "AdvGlowButton13", "Sped PIS/Cofins", Tipo::Form, "TfrmSpedPis", Modo::Mostrado, -1, ""},
        {"     Arquivos Digitais", "BotaoSped", "Sped Fiscal", Tipo::Form, "TfrmSpedFiscal", Modo::Mostrado, -1, ""},
        {"Movimentos", "btnMDFe", "MDF-e", Tipo::Form, "TfrmMDFe", Modo::Modal, -1, ""},
        {"", "AdvToolBarButton1", "Sair do Sistema", Tipo::Fecha, "", Modo::Mostrado, -1, ""},
    };
    return b;
}

const std::vector<AtalhoMenu>& ItensPopup() {
    static const std::vector<AtalhoMenu> i = {
        {"AdvPopupMenu_ct_receber", "Lanamento2", "Lançamento", Tipo::Form, "TFrmLancContasReceber", Modo::Mostrado, 0, ""},
        {"AdvPopupMenu_ct_receber", "Recebimento1", "Recebimento", Tipo::Form, "TFrmContasRecRec", Modo::Mostrado, -1, ""},
        {"AdvPopupMenu_ct_receber", "Cancelamento3", "Cancelamento", Tipo::ComoItem, "M010", Modo::Mostrado, -1, ""},
        {"AdvPopupMenu_ct_receber", "Convnio1", "Convênio", Tipo::Form, "TFrmRecConvenio", Modo::Mostrado, -1, ""},
        {"AdvPopupMenu_ct_receber", "Duplicata2", "Duplicata", Tipo::Form, "TFrmCTRDuplicata", Modo::Mostrado, -1, ""},
        {"AdvPopupMenu_ct_pagar", "Lanamento1", "Lançamento", Tipo::Form, "TFrmContasPagar", Modo::Mostrado, 0, ""},
        {"AdvPopupMenu_ct_pagar", "Pagamento1", "Pagamento", Tipo::Form, "TFrmContasPagarPag", Modo::Mostrado, -1, ""},
        {"AdvPopupMenu_ct_pagar", "Cancelamento2", "Cancelamento", Tipo::Nada, "", Modo::Mostrado, -1, ""},
        {"AdvPopupMenu_NFe", "Emisso1", "Emissão", Tipo::ComoItem, "M019", Modo::Mostrado, -1, ""},
        {"AdvPopupMenu_NFe", "GerenciadorNFe2", "Gerenciador NFe", Tipo::Nada, "", Modo::Mostrado, -1, ""},
        {"AdvPopupMenu_NFe", "Cancelamento1", "Cancelamento", Tipo::ComoItem, "M020", Modo::Mostrado, -1, ""},
    };
    return i;
}

std::string TFrmMenu::GetAppVersion(const std::string&) {
    // Programs here carry no version resource: the original's answer then.
    return "0.0.0.0";
}

bool TFrmMenu::Is4DigitYear() {
    return platform::sys::DefaultFormatSettings().ShortDateFormat.find("yyyy") != std::string::npos;
}

TFrmMenu::TFrmMenu(ui::Component* owner) : TFrmMenu(owner, ContextoDoPrograma()) {}

TFrmMenu::TFrmMenu(ui::Component* owner, const ContextoForms& cx) : TForm(owner), cx_(cx) {
    SetName("FrmMenu");
    if (!Is4DigitYear()) ui::ShowMessage("Acerte o formato do ano para 4 Dígitos");
    SetCaption("Mirvanel " + GetAppVersion(ui::Application::ExeName()) +
               " -> Sistema de Automação Comercial Inteligente ");
    SetWindowState(ui::WindowState::Maximized);
    // Where no window manager maximises it, the window still spans the screen.
    SetBounds(0, 0, ui::Screen::Width(), ui::Screen::Height());

    PnlAcessoRapido = new ui::Panel(this);
    PnlAcessoRapido->SetName("PnlAcessoRapido");
    PnlAcessoRapido->SetParent(this);
    PnlAcessoRapido->SetAlign(ui::Align::Top);
    PnlAcessoRapido->SetHeight(26);
    AdvToolBarPager1 = new ui::PageControl(this);
    AdvToolBarPager1->SetName("AdvToolBarPager1");
    AdvToolBarPager1->SetParent(this);
    AdvToolBarPager1->SetAlign(ui::Align::Top);
    AdvToolBarPager1->SetHeight(96);

    LTitulo = TituloDoPrograma(this, this, 20, 24, 140, 400, 40);
    LTitulo->SetName("LTitulo");

    StatusBar1 = new ui::StatusBar(this);
    StatusBar1->SetName("SB");
    StatusBar1->SetParent(this);
    StatusBar1->SetAlign(ui::Align::Bottom);
    // Date and time are a little wider than on Windows so that this platform's font fits.
    for (auto [w, t] : {std::pair{60, "Usuário"}, std::pair{150, ""}, std::pair{60, "Empresa"}, std::pair{410, ""},
                        std::pair{80, ""}, std::pair{60, ""}, std::pair{100, "Release"}, std::pair{30, ""}})
        StatusBar1->AddPanel(w, t);
    StatusBar1->SetPanelHint(7, "Dê um duplo clique para atualizar o sistema.");
    StatusBar1->OnPanelDblClick = [this](ui::StatusBar&, int p) { SBDblClick(p); };

    MontaPopups();
    MontaMenu();
    MontaRibbon();

    TimerRelogio = new ui::Timer(this);
    TimerRelogio->SetName("Timer1");
    TimerRelogio->SetInterval(1000);
    TimerRelogio->OnTimer = [this](ui::Component&) { AtualizaRelogio(); };
    ResumoFinaceiro = new ui::Timer(this);
    ResumoFinaceiro->SetName("ResumoFinaceiro");
    ResumoFinaceiro->SetInterval(600000);
    ResumoFinaceiro->OnTimer = [this](ui::Component&) {
        // The reminder waits while the user works in another window: it
        // would come up over it and take its focus.
        if (ui::Form* ativa = ui::Screen::ActiveForm(); ativa && ativa != this) return;
        if (common::Acesso("M300", "I")) VerificaContas();
    };
    OnShow = [this](ui::Component&) { FormShow(); };
    OnCloseQuery = [this](ui::Component&, bool& pode) { pode = PodeFechar(); };
    TeclasDeNavegacao(true, false);
    Criado();
}

void TFrmMenu::MontaMenu() {
    Menu = new ui::MainMenu(this);
    Menu->SetName("Menu");
    std::map<std::string, ui::MenuItem*> cabecalhos;  // heading, and heading + path prefix
    for (const auto& c : CabecalhosMenu()) {
        auto* h = new ui::MenuItem(Menu->Items());
        h->SetName(c.item);
        h->SetCaption(c.caption);
        cabecalhos[c.item] = h;
        itens_[c.item] = h;
    }
    for (const auto& l : LinhasMenu()) {
        ui::MenuItem* pai = cabecalhos.at(l.cabecalho);
        std::string caminho = l.caminho, chave = l.cabecalho;
        // Sub-headings of the path, made once each.
        for (auto sep = caminho.find(" > "); sep != std::string::npos; sep = caminho.find(" > ")) {
            const std::string parte = caminho.substr(0, sep);
            chave += " > " + parte;
            auto& sub = cabecalhos[chave];
            if (!sub) {
                sub = new ui::MenuItem(*pai);
                sub->SetCaption(parte);
            }
            pai = sub;
            caminho = caminho.substr(sep + 3);
        }
        auto* item = new ui::MenuItem(*pai);
        item->SetName(l.item);
        item->SetCaption(caminho);
        if (l.oculto) item->SetVisible(false);
        itens_[l.item] = item;
        const LinhaMenu* linha = &l;
        if (l.acao == Acao::Form)
            item->OnClick = [linha](ui::Component&) { AbreForm(AberturaDaLinha(*linha)); };
        else if (l.acao == Acao::Sair)
            item->OnClick = [this](ui::Component&) {
                // Ends at once, without the shut-down dialog and its backup offer.
                if (cx_.Conectado()) cx_.Db().Close();
                ui::Application::Terminate();
            };
    }
    // "Nota Fiscal" under "Controle de Estoque": "Emissão" and "Cancelamento";
    // its "Gerenciador NFe" opens nothing and stays hidden.
    if (auto it = cabecalhos.find("M00 > Nota Fiscal"); it != cabecalhos.end()) {
        it->second->SetName("NotaFiscal2");
        itens_["NotaFiscal2"] = it->second;
    }
    if (auto it = cabecalhos.find("R00 > Hotelaria"); it != cabecalhos.end()) {
        it->second->SetName("menuHotel");
        itens_["menuHotel"] = it->second;
    }
    itens_.at("AbreCaixa1")->SetEnabled(false);  // enabled by the first showing
    itens_.at("C00")->OnClick = [this](ui::Component&) { C00Click(); };
    itens_.at("R00")->OnClick = [this](ui::Component&) { R00Click(); };
    SetMenu(Menu);
}

void TFrmMenu::MontaPopups() {
    std::map<std::string, ui::PopupMenu*> popups;
    for (const char* nome : {"AdvPopupMenu_ct_receber", "AdvPopupMenu_ct_pagar", "AdvPopupMenu_NFe"}) {
        auto* p = new ui::PopupMenu(this);
        p->SetName(nome);
        popups[nome] = p;
    }
    AdvPopupMenu_ct_receber = popups.at("AdvPopupMenu_ct_receber");
    AdvPopupMenu_ct_pagar = popups.at("AdvPopupMenu_ct_pagar");
    AdvPopupMenu_NFe = popups.at("AdvPopupMenu_NFe");
    for (const auto& a : ItensPopup()) {
        auto* item = new ui::MenuItem(popups.at(a.dono)->Items());
        item->SetName(a.nome);
        item->SetCaption(a.texto);
        const AtalhoMenu* atalho = &a;
        item->OnClick = [this, atalho](ui::Component&) { Aciona(*atalho); };
        itensPopup_[a.nome] = item;
    }
}

void TFrmMenu::MontaRibbon() {
    std::map<std::string, ui::TabSheet*> paginas;
    std::map<std::string, int> posicao;
    for (const auto& a : BotoesRibbon()) {
        ui::Control* pai = PnlAcessoRapido;
        int x = 4;
        if (*a.dono) {
            auto& pagina = paginas[a.dono];
            if (!pagina) {
                pagina = new ui::TabSheet(*AdvToolBarPager1);
                pagina->SetCaption(a.dono);
            }
            pai = pagina;
            x = 4 + 98 * posicao[a.dono]++;
        }
        auto* b = new ui::SpeedButton(this);
        b->SetName(a.nome);
        b->SetParent(pai);
        b->SetCaption(*a.dono ? Quebrado(a.texto) : std::string(a.texto));
        b->SetHint(a.texto);
        b->SetFlat(true);
        b->SetBounds(x, *a.dono ? 6 : 2, *a.dono ? 96 : 130, *a.dono ? 56 : 22);
        const AtalhoMenu* atalho = &a;
        b->OnClick = [this, atalho](ui::Component&) { Aciona(*atalho); };
        botoes_[a.nome] = b;
    }
}

void TFrmMenu::Aciona(const AtalhoMenu& a) {
    switch (a.tipo) {
    case Tipo::ComoItem:
        if (ui::MenuItem* item = Item(a.alvo)) item->Click();
        break;
    case Tipo::Form:
        AbreForm(Abertura(a.alvo, a.modo, a.tag, a.direito, a.texto, CodigoDeAcesso(a.alvo)));
        break;
    case Tipo::Popup: {
        int x = 0, y = 0;
        ui::Screen::CursorPos(x, y);
        if (std::string(a.alvo) == "AdvPopupMenu_ct_pagar") AdvPopupMenu_ct_pagar->Popup(x, y);
        else AdvPopupMenu_ct_receber->Popup(x, y);
        break;
    }
    case Tipo::Fecha: Close(); break;
    case Tipo::Nada: break;
    }
}

ui::MenuItem* TFrmMenu::Item(const std::string& nome) const {
    auto it = itens_.find(nome);
    return it == itens_.end() ? nullptr : it->second;
}

ui::SpeedButton* TFrmMenu::Botao(const std::string& nome) const {
    auto it = botoes_.find(nome);
    return it == botoes_.end() ? nullptr : it->second;
}

ui::MenuItem* TFrmMenu::ItemPopup(const std::string& nome) const {
    auto it = itensPopup_.find(nome);
    return it == itensPopup_.end() ? nullptr : it->second;
}

void TFrmMenu::FormShow() {
    AtualizaRelogio();
    if (mostrado_) return;
    mostrado_ = true;
    AbertoResumo = false;
    // A maximised window already spans the screen; resizing it here would keep
    // the designed height where the window system applies the state later.
    if (WindowState() != ui::WindowState::Maximized) SetWidth(ui::Screen::Width());
    if (cx_.Conectado() && cx_.CodUsu() != 0) HabilitaMenu(*Menu, LeDireitosMenu(cx_.Db(), cx_.CodUsu()));
    itens_.at("AbreCaixa1")->SetEnabled(true);
    if (common::Acesso("M300", "I")) VerificaContas();
    // First run on the test company: its register opens on the row, altering.
    if (cx_.Conectado() && EmpresaPrecisaCompletar(cx_.Db())) {
        auto* empresa = new admin::TFrmCadEmp(nullptr, cx_);  // frees itself when closed
        empresa->vAlterandoPorXML = true;
        empresa->Preenche(cx_.CodEmp() ? cx_.CodEmp() : 1);
        // The test company's name and CNPJ are the shop's to type, not to keep.
        empresa->EdtNome->SetText("");
        empresa->EdtCNPJ->SetText("");
        empresa->BtnAlterarClick();
        empresa->ShowModal();
    }
}

void TFrmMenu::VerificaContas() {
    if (AbertoResumo || !cx_.Conectado()) return;
    const auto contas = admin::VerificaContasVencidas(cx_.Db(), cx_.CodEmp(), platform::sys::Date());
    if (contas.receber || contas.pagar) MostraPopUp("Dravelin Financeiro", admin::TextoAvisoContas(contas), true);
}

void TFrmMenu::MostraPopUp(const std::string& titulo, const std::string& mensagem, bool financeiro) {
    auto* aviso = new admin::TPopup;
    aviso->AoAbrirResumo = [this] { AbertoResumo = true; };
    avisos_.MostraPopUp(aviso, titulo, mensagem, financeiro);
}

bool TFrmMenu::PodeFechar() {
    // "Sair" of the menu and the system's end signals close without the question.
    if (ui::Application::Terminated()) return true;
    admin::TfEncerraSistema pergunta;
    pergunta.ShowModal();
    switch (pergunta.vretorno) {
    case 1: {
        AberturaForm backup;
        backup.classe = "TfrmMMA_Backup";
        backup.modo = Modo::Modal;
        backup.tag = 1;
        backup.titulo = "Backup/Restaurar";
        backup.item = CodigoDeAcesso(backup.classe);
        AbreForm(backup);
        return true;  // whatever the backup's outcome
    }
    case 2: return true;
    default: return false;
    }
}

void TFrmMenu::AtualizaRelogio() {
    const auto agora = platform::sys::Now();
    StatusBar1->SetPanelText(4, platform::sys::FormatDateTime("dd/mm/yyyy", agora));
    StatusBar1->SetPanelText(5, platform::sys::FormatDateTime("hh:nn:ss", agora));
}

bool TFrmMenu::HotelAtivo() {
    if (!cx_.Conectado()) return false;
    return ValorDaTabela(cx_.Db(), "REST_TIPO", "PARAMETROS", "COD_EMP", cx_.CodEmp()).AsString() == "HOTEL";
}

void TFrmMenu::C00Click() { itens_.at("C1032")->SetVisible(HotelAtivo()); }
void TFrmMenu::R00Click() { itens_.at("menuHotel")->SetVisible(HotelAtivo()); }

void TFrmMenu::SBDblClick(int painel) {
    if (painel != 7) return;
    const std::string pasta = ui::Application::ExeFolder();
    // The outside updater replaces the program once it has closed; nothing here starts it.
    if (platform::sys::FileExists(platform::sys::FindFileNoCase(pasta, "Brandal_Updater.exe"))) Close();
    else ui::ShowMessage("Brandal_Updater não encontrado em " + pasta);
}

}  // namespace backoffice
