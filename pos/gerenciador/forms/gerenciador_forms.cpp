/*
 * Builds the windows of the NFC-e manager and joins each to the logic that does its work: the
 * document list, pending sends, XML copying, accounting console, sales query, certificate settings
 * and ticket reprint. The constructors create the controls and hang message boxes, pauses and
 * redraws on the logic's callbacks; the handlers copy the fields into the logic, call it, and
 * redraw the grid from the list it holds. Grid row 0 holds the titles, so the record at index i is
 * drawn on row i + 1 and a selected row goes back as row - 1. The forms share the environment
 * returned by AmbientePronto(), so that has to be set up before one of them is created.
 */
#include "pos/gerenciador/forms/gerenciador_forms.h"

#include "pos/core/texto.h"
#include "pos/contabil/entrega.h"
#include "pos/gerenciador/forms/controles.h"
#include "pos/gerenciador/senhas.h"
#include "pos/core/consulta.h"
#include "pos/core/ini_estacao.h"

#include <common/certificado_form.h>
#include <common/dialog.h>

#include <fiscal/nfe/danfe/danfce.h>
#include <fiscal/nfe/webservices/orvinfe.h>
#include <platform/db/query.h>
#include <platform/db/transaction.h>
#include <platform/sys/datetime.h>
#include <platform/sys/format.h>
#include <platform/sys/ini.h>
#include <platform/sys/paths.h>
#include <platform/sys/process.h>
#include <platform/ui/application.h>
#include <platform/ui/clipboard.h>
#include <platform/ui/messages.h>
#include <platform/ui/mouse.h>
#include <platform/util/text.h>

#include <devices/ecf/component/ecf.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <optional>
#include <thread>

namespace pos::gerenciador {

namespace ui = platform::ui;
using namespace controles;

namespace {

// The plain message box is used just when title and type are both empty. Otherwise the common
// dialog is called, with the type "INFOR" turned into "INFO" and the rest passed through. Both the
// manager and the pending-sends logic receive this function as their Mensagem callback.
void Caixa(const std::string& t, const std::string& titulo, const std::string& tipo) {
    if (titulo.empty() && tipo.empty()) ui::ShowMessage(t);
    else common::MensagemDialogo(t, titulo, tipo == "INFOR" ? "INFO" : tipo);
}

// The text colour of a state's rows; none for a pending document.
std::optional<ui::TColor> CorDoEstado(EstadoNFCe e) {
    switch (e) {
    case EstadoNFCe::Enviada: return ui::TColor(0x008000);      // green
    case EstadoNFCe::Cancelada: return ui::clRed;
    case EstadoNFCe::Offline: return ui::TColor(0x0070E0);      // orange
    case EstadoNFCe::Inutilizada: return ui::TColor(0x808080);  // grey
    case EstadoNFCe::Pendente: return std::nullopt;
    }
    // The named states have all returned above; this covers a value outside the enumeration, which
    // is drawn without a colour like a pending document.
    return std::nullopt;
}

// The text of the Status column. A pending document gives an empty text, matching the missing
// colour in CorDoEstado, so a new state needs an entry in both functions.
const char* TextoEstado(EstadoNFCe e) {
    switch (e) {
    case EstadoNFCe::Inutilizada: return "Inutilizada";
    case EstadoNFCe::Offline: return "Offline";
    case EstadoNFCe::Cancelada: return "Cancelada";
    case EstadoNFCe::Enviada: return "Enviada";
    case EstadoNFCe::Pendente: return "";
    }
    return "";
}

}  // namespace

// ---- small boxes ----

bool InputQuery(const std::string& titulo, const std::string& prompt, std::string& valor, bool senha) {
    // valor is both the text first offered and the result. It is written only after OK, so giving
    // up leaves the caller's string untouched. OK on an empty field still returns true with an
    // empty string, so a caller that needs content checks it afterwards.
    common::TForm f;
    f.SetCaption(titulo);
    f.SetPosition(ui::Position::ScreenCenter);
    f.SetClientSize(360, 110);
    auto* l = Novo<ui::Label>(&f, &f, "Label1", 10, 10, 340, 18);
    l->SetCaption(prompt);
    auto* e = Novo<ui::Edit>(&f, &f, "Edit1", 10, 32, 340, 24);
    e->SetText(valor);
    // The mask alters what is displayed; Text() below still gives the characters typed.
    if (senha) e->SetPasswordChar(U'*');
    auto* ok = Botao(&f, &f, "BtnOk", "OK", 190, 70, 75, 28, {});
    // The buttons carry no click handler: the modal result ends ShowModal and becomes its return
    // value.
    ok->SetModalResult(ui::mrOk);
    // Enter confirms and Esc gives up, as in any input box.
    ok->SetDefault(true);
    auto* cancela = Botao(&f, &f, "BtnCancel", "Cancelar", 275, 70, 75, 28, {});
    cancela->SetModalResult(ui::mrCancel);
    cancela->SetCancel(true);
    f.Criado();
    // Closing the window by other means than OK also lands here and counts as giving up.
    if (f.ShowModal() != ui::mrOk) return false;
    valor = e->Text();
    return true;
}

// Asks with button texts chosen by the caller and answers 6 for the first button and 7 for
// everything else, closing the window included. Callers compare with these two numbers, so they
// must stay as they are.
int PerguntaComBotoes(const std::string& texto, const std::string& titulo, const std::string& sim,
                      const std::string& nao) {
    common::TForm f;
    f.SetCaption(titulo);
    f.SetPosition(ui::Position::ScreenCenter);
    f.SetClientSize(420, 110);
    // The question's icon, drawn as the common message box draws it.
    auto* icone = Novo<ui::Label>(&f, &f, "ICOQ", 10, 10, 40, 48);
    ui::Font fonte;
    fonte.size = 28;
    fonte.bold = true;
    fonte.color = ui::RGB(0, 90, 200);
    icone->SetFont(fonte);
    icone->SetAlignment(ui::Alignment::Center);
    // With automatic sizing off the label keeps its 40 by 48 box, which gives the centred "?" a
    // width to be centred in.
    icone->SetAutoSize(false);
    icone->SetCaption("?");
    auto* l = Novo<ui::Label>(&f, &f, "Label1", 54, 14, 356, 40);
    l->SetCaption(texto);
    l->SetWordWrap(true);
    Botao(&f, &f, "Sim", sim.c_str(), 230, 70, 85, 28, {})->SetModalResult(ui::mrYes);
    auto* n = Botao(&f, &f, "Nao", nao.c_str(), 325, 70, 85, 28, {});
    n->SetModalResult(ui::mrNo);
    // Esc answers No, as in any Yes/No question.
    n->SetCancel(true);
    f.Criado();
    return f.ShowModal() == ui::mrYes ? 6 : 7;
}

// Gate for the technician's operations: callers go on only when it returns true. Giving up the box
// returns false without a word, while a refused password is announced first. The operation's name
// goes along to the check.
bool PedeSenhaTecnico(const std::string& operacao) {
    std::string senha;
    if (!InputQuery("Informe Senha", "Senha", senha, true)) return false;
    const ResultadoSenha r = ConfereSenhaTecnico(*AmbientePronto().dm, senha, operacao);
    if (r == ResultadoSenha::Aceita) return true;
    ui::ShowMessage("Senha inválida!");
    return false;
}

// Looks for unsent documents and opens the pending window only if there are some. Without a
// connection it answers 0 and does no search, so 0 does not prove that nothing is pending.
int VerificaNFCePendente() {
    TfEnvioPendentes f;
    if (!f.Logica().TemInternet()) return 0;
    sys::TDateTime desde = sys::Date();
    // The search starts at the date from the configuration. When that text is empty or is no date,
    // the start is set back to today, whatever the failed conversion left in the variable.
    if (!sys::TryStrToDate(AmbientePronto().dm->config.DataVerificaPendentes, desde)) desde = sys::Date();
    return f.VerificaPendentes(desde);
}

// Offers the XML synchronisation once per station. SINCRONIZA_XML is "N" until the question has
// been asked and "S" afterwards; a missing value is stored as "N" first. Finding a file returns
// early and leaves "N", so the folder is looked at again on the next call.
void PerguntaSincronizaXML() {
    TDM& dm = *AmbientePronto().dm;
    sys::TIniFile dovu(ini::Arquivo(dm.Pasta, ini::kDovuzazodav));
    std::string sincroniza = util::Trim(dovu.ReadString(ini::kLocal, "SINCRONIZA_XML"));
    if (sincroniza.empty()) {
        sincroniza = "N";
        dovu.WriteString(ini::kLocal, "SINCRONIZA_XML", sincroniza);
    }
    if (sincroniza != "N") return;
    // Waiting window messages are handled before the thread stops for 800 ms, since nothing is
    // repainted during the sleep.
    ui::Application::ProcessMessages();
    std::this_thread::sleep_for(std::chrono::milliseconds(800));
    // Any file below the authorised folder counts: the month folders hold them too.
    const std::string autorizadas = PastasDaEmpresa(dm.sessao.CnpjEmpNum).Autorizadas;
    // The error-code overloads keep the walk from throwing. A folder that does not exist sets erro
    // at once, the loop body never runs, and the case is treated like an empty folder: the
    // question is asked.
    std::error_code erro;
    for (auto it = std::filesystem::recursive_directory_iterator(autorizadas, erro);
         !erro && it != std::filesystem::recursive_directory_iterator(); it.increment(erro))
        if (it->is_regular_file(erro)) return;
    if (ui::MessageBox("Não foi encontrado nenhum XML na pasta do sistema deseja Sincronizar os XMLs?", "Atenção",
                       ui::MB_YESNO | ui::MB_ICONQUESTION) == ui::IDYES) {
        TfCopiaXML f;
        f.ShowModal();
    }
    // Written after either answer, and after the copy window has closed, so a No is remembered too
    // and the question does not return.
    dovu.WriteString(ini::kLocal, "SINCRONIZA_XML", "S");
}

// ---- the manager ----

TfrmGerenciador::TfrmGerenciador(ui::Component* owner) : TForm(owner) {
    // The logic object is created and given its callbacks before the controls exist. The handlers
    // further down capture this and reach it through ger_ when they run.
    AmbienteNFCe& a = AmbientePronto();
    ger_ = std::make_unique<TGerenciador>(*a.dm, *a.nfce, *a.fiscal, contabil::Biblioteca());
    // The station's connection check, as the sale's NFC-e asks it.
    ger_->TemInternet = [f = a.fiscal] { return !f->TemInternet || f->TemInternet(); };
    ger_->Mensagem = Caixa;
    ger_->Confirma = [](const std::string& texto, const std::string& titulo) {
        return common::MensagemDialogo(texto, titulo, "PERGUNTA");
    };
    // Adapts InputQuery to the three-argument callback. The password argument is left at its
    // default, so texts the logic asks for are shown as typed.
    ger_->PedeTexto = [](const std::string& titulo, const std::string& rotulo, std::string& valor) {
        return InputQuery(titulo, rotulo, valor);
    };
    ger_->ImprimeDANFCe = a.ImprimeDANFCe;
    ger_->ImprimeEvento = a.ImprimeEvento;
    // Window messages are handled once before each wait; during the sleep itself the thread is
    // blocked and the window does not respond.
    ger_->Pausa = [](unsigned ms) {
        ui::Application::ProcessMessages();
        std::this_thread::sleep_for(std::chrono::milliseconds(ms));
    };
    ger_->Aguarde = a.StatusGerando;
    // The status list grows on screen while a send-all walks the rows.
    ger_->ProcessaMensagens = [this] {
        MostraStatus();
        ui::Application::ProcessMessages();
    };
    SetName("frmGerenciador");
    SetCaption("Gerenciador de NFCe");
    SetClientSize(1220, 640);
    SetKeyPreview(true);

    auto* topo = Novo<ui::Panel>(this, this, "Panel1", 0, 0, 1220, 60);
    topo->SetAlign(ui::Align::Top);
    dtInicial = Novo<ui::DateTimePicker>(this, topo, "dtInicial", 8, 24, 110, 24);
    dtFinal = Novo<ui::DateTimePicker>(this, topo, "dtFinal", 124, 24, 110, 24);
    cbEstado = Novo<ui::ComboBox>(this, topo, "cbEstado", 240, 24, 190, 24);
    // Seleciona hands the chosen item's text to the logic as the filter, not its index. Rewording
    // an item here therefore changes the value the search receives.
    for (const char* s : {"Todas", "Canceladas", "Emitidas em Contingência"}) cbEstado->Items().Add(s);
    Rotulo(this, topo, "lblNota", "Número da Nota ", 440, 4, 120, 18);
    edtNota = Novo<ui::Edit>(this, topo, "edtNota", 440, 24, 100, 24);
    SoDigitos(edtNota);
    // The order matters: the fields go into the logic first, then the search fills its list, then
    // the grid is drawn from that list.
    BtnOk = Botao(this, topo, "BtnOk", "Filtrar", 550, 20, 90, 30, [this] {
        Seleciona();
        ger_->Filtrar();
        Mostra();
    });

    // The eleven titles set the column order, and the values built in Mostra must follow it one by
    // one.
    DBGrid1 = Novo<ui::StringGrid>(this, this, "DBGrid1", 0, 60, 1220, 420);
    Grade(DBGrid1, {{" Status", 80}, {" Data ", 80}, {" Cod Venda", 70}, {" Série", 45}, {" Número ", 60},
                    {" Nome do Cliente", 160}, {" Total da Venda", 90}, {" Tipo de Venda ", 100},
                    {"Chave NFC-e", 300}, {"Protocolo NFC-e", 120}, {"Retorno/Motivo", 250}});
    // Keeps the logic's current row in step with the grid: row 1 becomes index 0, and the title
    // row would become -1. The actions on a single document work on this index.
    DBGrid1->OnSelectCell = [this](ui::Component&, int, int row, bool&) { ger_->Atual = row - 1; };

    // The legend in the colours of the rows.
    {
        // x serves both as the left edge and as the end of the component's name, which keeps the
        // four names distinct: 8, 188, 368 and 548.
        int x = 8;
        for (const auto& [estado, texto] : {std::pair{EstadoNFCe::Enviada, "NFCe Enviadas"},
                                            std::pair{EstadoNFCe::Cancelada, "NFCe Canceladas"},
                                            std::pair{EstadoNFCe::Offline, "NFCe Offline"},
                                            std::pair{EstadoNFCe::Inutilizada, "NFCe Inutilizada"}}) {
            auto* l = Novo<ui::Label>(this, this, (std::string("lblLegenda") + std::to_string(x)).c_str(), x, 486, 170, 18);
            l->SetCaption(texto);
            ui::Font fonte = l->Font();
            fonte.bold = true;
            // The optional is read without a test, which holds because the four states listed have
            // a colour. Adding Pendente to this legend would read an empty optional.
            fonte.color = *CorDoEstado(estado);
            l->SetFont(fonte);
            Legenda.push_back(l);
            x += 180;
        }
    }

    auto* base = Novo<ui::Panel>(this, this, "Panel2", 0, 545, 1220, 95);
    base->SetAlign(ui::Align::Bottom);
    // Wraps an action so that the list is redrawn after it. If the action throws, the redraw is
    // skipped and the exception goes on.
    const auto acao = [this](std::function<void()> f) {
        return [this, f] {
            f();
            Mostra();
        };
    };
    int x = 4;
    // Hands out the left edge for a button of width w and moves on by w plus a gap of 4. The first
    // button, 90 wide, gets 4; the next gets 98; after that one's 220 the third gets 322. x is
    // captured by reference, so each call sees the last one's advance.
    const auto proximo = [&x](int w) {
        const int r = x;
        x += w + 4;
        return r;
    };
    btnConsultar = Botao(this, base, "btnConsultar", "Consulta \nNFC-e ", proximo(90), 4, 90, 40, acao([this] { ger_->Consultar(); }));
    // The status panel comes once a send starts; a refused one leaves the list in view.
    ger_->InicioEnvio = [this] {
        // "Fechar" empties ger_->Status, and window messages are still handled while a send runs.
        // Disabling the button keeps the list from being cleared while the logic is filling it.
        btnFecharStatus->SetEnabled(false);
        MostraPainelStatus();
    };
    // Takes the send as a member pointer, so that the single-document send and the send-all share
    // the same clean-up.
    const auto envio = [this](void (TGerenciador::*enviar)()) {
        return [this, enviar] {
            // "Fechar" comes back however the send ends.
            struct Fecha {
                TfrmGerenciador& f;
                ~Fecha() {
                    f.btnFecharStatus->SetEnabled(true);
                    // A send refused before it started never showed the panel, so there is no
                    // status list to refresh.
                    if (f.pnlStatus->Visible()) f.MostraStatus();
                }
            } fecha{*this};
            (ger_.get()->*enviar)();
        };
    };
    // Asked only for a row with a document to print.
    ger_->Visualizar = [] {
        // True stands for the first button, viewing; 7 is the answer for the second one, printing.
        return PerguntaComBotoes("Visualizar ou Imprimir?", "Impressão NFCe", "Visualizar", "Imprimir") != 7;
    };
    // The two wrappers nest: the inner one gives "Fechar" back and refreshes the status list, then
    // the outer one redraws the documents with their new states.
    btnValidar = Botao(this, base, "btnValidar", "Validar e Enviar         NFC-e ", proximo(220), 4, 220, 40,
                       acao(envio(&TGerenciador::Reenviar)));
    btnImprimir = Botao(this, base, "btnImprimir", "Imprimir DANFE da NFC-e", proximo(180), 4, 180, 40,
                        acao([this] { ger_->Imprimir(); }));
    AdvGlowButton5 = Botao(this, base, "AdvGlowButton5", "Cancelar \nNFC-e ", proximo(90), 4, 90, 40, acao([this] { ger_->Cancelar(); }));
    AdvGlowButton1 = Botao(this, base, "AdvGlowButton1", "Consulta WebService", proximo(160), 4, 160, 40, [this] { ger_->StatusServico(); });
    AdvGlowButton2 = Botao(this, base, "AdvGlowButton2", "Enviar Notas OFFLine", proximo(160), 4, 160, 40,
                           envio(&TGerenciador::ReenviarTodas));
    AdvGlowButton4 = Botao(this, base, "AdvGlowButton4", "Consulta NFC-e Pendente", proximo(180), 4, 180, 40, [this] { ger_->ConsultaPendentes(); });
    // Back to the left edge for the second row of buttons, which sits at height 48.
    x = 4;
    btnInutilizar = Botao(this, base, "btnInutilizar", "Inutilizar Numeração", proximo(170), 48, 170, 40, acao([this] { ger_->Inutilizar(); }));
    AdvGlowButton6 = Botao(this, base, "AdvGlowButton6", "Recuperar Autorização", proximo(180), 48, 180, 40, [this] { AdvGlowButton6MouseDown(false); });
    // The right button chooses the XML file; the left one (and the keyboard) searches the row's folder.
    ui::SetOnMouseDown(*AdvGlowButton6, [this](ui::Component&, ui::MouseButton b) {
        if (b == ui::MouseButton::Right) AdvGlowButton6MouseDown(true);
    });
    AdvGlowButton3 = Botao(this, base, "AdvGlowButton3", "Notas Mes", proximo(110), 48, 110, 40, [this] { AdvGlowButton3Click(); });
    BtnGerOnvio = Botao(this, base, "BtnGerOnvio", "Gereciador Contábil", proximo(170), 48, 170, 40, [] {
        TFrmGerOnvio f;
        f.ShowModal();
    });
    AdvGlowButton9 = Botao(this, base, "AdvGlowButton9", "Fechar o Gerenciador", proximo(180), 48, 180, 40, [this] { Close(); });

    pnlStatus = Novo<ui::Panel>(this, this, "pnlStatus", 0, 0, 1220, 640);
    pnlStatus->SetAlign(ui::Align::Client);
    // Opaque, over the list it stands in for while shown.
    pnlStatus->SetColor(0xF0F0F0);
    Rotulo(this, pnlStatus, "lblStatus", "Status dos Envios", 8, 10, 300, 20);
    gridStatus = Novo<ui::StringGrid>(this, pnlStatus, "gridStatus", 8, 40, 1204, 380);
    Grade(gridStatus, {{"Número", 80}, {"Status", 80}, {"Motivo", 1000}});
    // Beside the title: the panel is only as tall as the list's place.
    btnFecharStatus = Botao(this, pnlStatus, "btnFecharStatus", "Fechar", 320, 4, 100, 32, [this] {
        pnlStatus->Hide();
        // Emptied on closing, so that the lines of the send just read are not left in the logic's
        // list.
        ger_->Status.clear();
    });
    pnlStatus->Hide();

    MainMenu1 = new ui::MainMenu(this);
    auto* util_ = Item(MainMenu1->Items(), "Utilitarios1", "Utilitários", {});
    G1 = Item(*util_, "G1", "Gerar Venda pra Inutilização", [this] { G1Click(); });
    // Changing the settings ends the program: the window is hidden, the settings are edited
    // through the environment's Reconfigura hook or, when there is none, through this module's own
    // form, and a new process is started.
    C1 = Item(*util_, "C1", "Configurar NFC-e", [this] {
        if (PerguntaComBotoes("Para configurar o sistema será necessário reinicilizar, deseja continuar ?",
                              "Reconfiguração de sistema", "Sim", "Não") == 7)
            return;
        Hide();
        if (const auto& reconfigura = AmbientePronto().Reconfigura) reconfigura();
        else TfrmConfigNFCe::ConfigurarNFCe();
        // Whatever happened in the settings, the program starts again with them.
        ui::Application::Terminate();
        // Handles the messages still waiting after Terminate and leaves half a second before the
        // new instance is started, so the two overlap less.
        ui::Application::ProcessMessages();
        std::this_thread::sleep_for(std::chrono::milliseconds(500));
        sys::StartProcess(sys::ProgramFolder() + "MVNFCe", {}, false);
    });
    A1 = Item(*util_, "A1", "Alterar número de sequência da NFC-e", [this] { A1Click(); });
    P1 = Item(*util_, "P1", "Pesquisa por faixa ex: (001, 003, 006)", [this] { P1Click(); });
    E1 = Item(*util_, "E1", "Sincronização de XMLs emitidos", [] {
        TfCopiaXML f;
        f.ShowModal();
    });
    // The grids' pop-up: the sale's data from the list, the reason from the status list.
    PopupMenu1 = new ui::PopupMenu(this);
    ItensdaVendaNFCe1 = Item(PopupMenu1->Items(), "ItensdaVendaNFCe1", "Dados da Venda/NFC-e", [this] {
        // The tests run from the most final state down: voided, cancelled, then authorised,
        // meaning online with a protocol. What is left over, such as an offline or still pending
        // sale, opens its items through the hook, provided one is set. A row with OFFLINE at 1
        // gets there even if it has a protocol.
        const LinhaNFCe* l = ger_->Linha();
        if (!l) return;
        if (l->INUTILIZADA == 1) Caixa("NFCe inutilizada", "Gerenciamento de NFCe", "INFO");
        else if (util::Trim(l->NFCE_CANCELADA) == "S") Caixa("NFCe já Cancelada", "Gerenciamento de NFCe", "INFO");
        else if (l->OFFLINE == 0 && !util::Trim(l->NFCE_PROTOCOLO).empty())
            Caixa("NFCe já enviada", "Gerenciador de NFCe", "INFO");
        else if (ItensVendaNFCe())
            ItensVendaNFCe()(l->COD_VEN);
    });
    // The menu is shared by both grids, so this item can be chosen over either one. The test looks
    // at the document selected in the list, while the text is taken from the selected row of the
    // status grid.
    C2 = Item(PopupMenu1->Items(), "C2", "Copiar XMotivo", [this] {
        const LinhaNFCe* l = ger_->Linha();
        if (l && l->OFFLINE == 0 && !util::Trim(l->NFCE_PROTOCOLO).empty()) {
            Caixa("NFCe já enviada", "Gerenciador de NFCe", "INFO");
            return;
        }
        // Column 2 is "Motivo". Row 0 holds the titles, so nothing is copied unless a status line
        // is current.
        const int r = gridStatus->Row();
        if (r > 0) ui::Clipboard().SetText(gridStatus->Cells(2, r));
    });
    DBGrid1->SetPopupMenu(PopupMenu1);
    gridStatus->SetPopupMenu(PopupMenu1);
    SetMenu(MainMenu1);

    // Runs on each showing, so reopening the window resets the period to today and the state to
    // the first item, "Todas", and drops the previous list.
    OnShow = [this](ui::Component&) {
        dtInicial->SetDate(sys::Date());
        dtFinal->SetDate(sys::Date());
        cbEstado->SetItemIndex(0);
        // Moves a window that is neither aligned nor maximised to the top left corner and keeps
        // its size.
        if (!Alinhado && WindowState() != ui::WindowState::Maximized) SetBounds(0, 0, Width(), Height());
        ger_->Configura();
        // Nothing is listed until the first Filtrar.
        ger_->Lista.clear();
        Linhas(DBGrid1, 0);
    };
    OnKeyDown = [this](ui::Component&, ui::Word& k, ui::ShiftState) {
        if (k == ui::VK_ESCAPE) Close();
    };
    Criado();
}

// Copies the filter fields into the logic; it has to run before each Filtrar, which would
// otherwise search with the values of the previous call.
void TfrmGerenciador::Seleciona() {
    ger_->DataIni = dtInicial->Date();
    ger_->DataFim = dtFinal->Date();
    // With nothing selected in the box the item index is negative and must not be used to read the
    // list, so the filter falls back to "Todas".
    ger_->Filtro = cbEstado->ItemIndex() >= 0 ? cbEstado->Items()[cbEstado->ItemIndex()] : "Todas";
    // The note number is taken before an empty field is turned into "0". A search with the field
    // empty therefore sends an empty text, and the next one sends "0".
    ger_->Nota = edtNota->Text();
    if (util::Trim(edtNota->Text()).empty()) edtNota->SetText("0");
}

void TfrmGerenciador::Mostra() {
    // The grid asks for the rows it shows: the list reads no further than that.
    const int atual = ger_->Atual;
    // The row source holds its own list object and its own position i, hence mutable. Rows come
    // out once, in order, and each Mostra installs a fresh source starting at 0. Since ger_->Lista
    // is not read from inside the source, a later change to that member shows only after another
    // Mostra.
    DBGrid1->SetRowSource([lista = ger_->Lista, i = std::size_t{0}](std::vector<std::string>& cel,
                                                                     std::optional<ui::TColor>& cor) mutable {
        const LinhaNFCe* l = lista.Ate(i);
        // Ate returns null past the last row; false tells the grid that there is no more to read.
        if (!l) return false;
        ++i;
        const EstadoNFCe e = EstadoDaLinha(*l);
        // The values follow the titles given to the grid in the constructor. Adding or moving a
        // column means changing both places alike.
        cel = {TextoEstado(e), sys::FormatDateTime("dd/mm/yyyy", l->DATA_VEN), std::to_string(l->COD_VEN),
               std::to_string(l->NFCE_SERIE), std::to_string(l->NFCE_NUM), l->NOME_CLI,
               "R$ " + sys::FormatFloat(",0.00", l->TOTAL_VEN.ToDouble()), l->NOME_TPV, l->CHAVE_NFCE,
               l->NFCE_PROTOCOLO, l->XMOTIVONFCE};
        // A pending document gives no colour here, which leaves the row in the grid's own one.
        cor = CorDoEstado(e);
        return true;
    });
    // Emptying the grid moved its selection; the logic's row is still the one to show.
    ger_->Atual = atual;
    // An empty list still needs its rows cleared explicitly. Otherwise the selection goes to the
    // logic's row, so index 0 selects grid row 1.
    if (ger_->Lista.empty()) Linhas(DBGrid1, 0);
    else DBGrid1->SetRow(ger_->Atual + 1);
}

// Shows the panel first and then fits the grid to the size it has. The margins are 8 at each side,
// 40 above and 8 below, so a panel 1220 wide gives a grid of 1204. The minimum of 200 by 100 keeps
// a very small window from producing a zero or negative size.
void TfrmGerenciador::MostraPainelStatus() {
    pnlStatus->Show();
    // The list of the sends fills the panel the form's layout gave it.
    gridStatus->SetBounds(8, 40, std::max(200, pnlStatus->Width() - 16), std::max(100, pnlStatus->Height() - 48));
}

// Rewrites the whole status grid from ger_->Status. It runs each time the logic reports progress,
// as well as at the end of a send and when the panel was shown.
void TfrmGerenciador::MostraStatus() {
    const auto& s = ger_->Status;
    Linhas(gridStatus, s.size());
    for (std::size_t i = 0; i < s.size(); ++i) {
        gridStatus->SetCells(0, static_cast<int>(i) + 1, std::to_string(s[i].NUMERO));
        gridStatus->SetCells(1, static_cast<int>(i) + 1, std::to_string(s[i].STATUS));
        gridStatus->SetCells(2, static_cast<int>(i) + 1, s[i].XMOTIVO);
    }
}

// Recovers the authorisation of the selected document. The argument tells the two ways apart:
// false lets the logic search the row's folder, true lets the user choose the XML file.
void TfrmGerenciador::AdvGlowButton6MouseDown(bool direito) {
    if (!direito) {
        ger_->RecuperarPasta();
        Mostra();
        return;
    }
    // Without a connection or a row, the message and no file dialog.
    const LinhaNFCe* l = ger_->LinhaRecuperacao();
    if (!l) return;
    ui::OpenDialog xml(this);
    xml.SetTitle("Abrir Arquivo XML da NFC-e");
    xml.SetFilter("Arquivo XML|*.XML");
    const std::string pasta = ger_->PastaRecuperacao(*l);
    // The row's own folder may not exist yet; the dialog then opens in the general folder for sent
    // and returned files.
    xml.SetInitialDir(sys::DirectoryExists(pasta) ? pasta : ger_->pastas.EnvioRetorno);
    // Giving up the dialog changes nothing, so there is no redraw either.
    if (!xml.Execute()) return;
    ger_->RecuperarArquivo(xml.FileName());
    Mostra();
}

// Asks for series, first and last number, creates the sales to be voided, and offers to list them.
// The three boxes are joined by ||, so giving one up skips the rest and creates nothing.
void TfrmGerenciador::G1Click() {
    std::string serie, ini, fim;
    const std::string t = "Gerar Venda para Inutilização ";
    if (!InputQuery(t, "Serie", serie) || !InputQuery(t, "Número Inicial", ini) || !InputQuery(t, "Número Final", fim))
        return;
    const std::pair<const char*, const std::string*> campos[] = {{"Série", &serie}, {"Número Inicial", &ini},
                                                                 {"Número Final", &fim}};
    // The three texts are checked before the conversions below, because std::stoi throws on text
    // that is no number or does not fit an int. The first bad field is named in the message
    // together with the text typed, and nothing is created.
    for (const auto& [campo, valor] : campos)
        if (!contabil::NumeroCurto(util::Trim(*valor))) {
            common::MensagemDialogo(TextoNumeroInvalido(campo, *valor), t, "INFO");
            return;
        }
    const int n = ger_->GeraVendasInutilizacao(std::stoi(util::Trim(serie)), std::stoi(util::Trim(ini)),
                                               std::stoi(util::Trim(fim)));
    if (n > 0 && PerguntaComBotoes("Venda para inutilização criada, deseja selecionar os dados ?",
                                   "Inutilização de numeração", "Sim", "Não") == 6) {
        // Puts the form's own filter on today and note "0", then takes the same path as the
        // "Filtrar" button. The state box is left as it was.
        dtInicial->SetDate(sys::Date());
        dtFinal->SetDate(sys::Date());
        edtNota->SetText("0");
        Seleciona();
        ger_->Filtrar();
        Mostra();
    }
}

// The password comes before the number is asked, so an unauthorised user never reaches the input.
// The number goes to the logic as typed, without a check here.
void TfrmGerenciador::A1Click() {
    if (!PedeSenhaTecnico("Alterar número de sequência da NFC-e")) return;
    std::string numero;
    if (!InputQuery("Informe novo número para sequência de NFC-e ", "Número", numero)) return;
    ger_->AlteraSequencia(numero);
}

// The range is passed on as text, and the result replaces the list, whatever period and state are
// chosen at the top.
void TfrmGerenciador::P1Click() {
    std::string faixa;
    if (!InputQuery("Informe a faixa para consulta ", "Notas", faixa)) return;
    ger_->PesquisaFaixa(faixa);
    Mostra();
}

// Exports to a folder the user picks. With an empty list it returns before the folder dialog
// appears.
void TfrmGerenciador::AdvGlowButton3Click() {
    if (ger_->Lista.empty()) return;
    ui::FolderDialog d(this);
    if (!d.Execute()) return;
    // A local copy of the hook. It is declared before the guard below, which keeps a reference to
    // it, so it is still alive when the guard's destructor runs.
    const auto status = AmbientePronto().Status;
    // The status window closes however the copy ends.
    struct Fecha {
        const std::function<void(const std::string&)>& f;
        ~Fecha() {
            // An empty text is the signal to close the status window. The hook may be unset, hence
            // the test.
            if (f) f("");
        }
    } fecha{status};
    // Each progress text goes to the status window, and window messages are then handled so that
    // it is painted while the copy runs.
    ger_->ExportaNotasMes(d.FileName(), [&status](const std::string& t) {
        if (status) status(t);
        ui::Application::ProcessMessages();
    });
}

// ---- pending sends ----

TfEnvioPendentes::TfEnvioPendentes(ui::Component* owner) : TForm(owner) {
    // Only the controls are built here. The logic is created by Logica() on first use, so the
    // handlers have to go through it or test pend_ themselves.
    SetName("fEnvioPendentes");
    SetCaption("Envio de NFC-e Pendente");
    SetPosition(ui::Position::ScreenCenter);
    SetClientSize(820, 470);
    SetKeyPreview(true);
    lblnotas = Novo<ui::Label>(this, this, "lblnotas", 8, 8, 800, 22);
    DBGrid1 = Novo<ui::StringGrid>(this, this, "DBGrid1", 8, 34, 804, 250);
    Grade(DBGrid1, {{" Data ", 80}, {" Cod Venda", 70}, {" Série", 45}, {" Número ", 60}, {" Total da Venda", 90},
                    {"Chave NFC-e", 300}, {"Protocolo NFC-e", 140}});
    auto* gb = Novo<ui::GroupBox>(this, this, "GroupBox1", 8, 290, 804, 110);
    gb->SetCaption("Dados de envio da NFC-e Selecionada");
    Rotulo(this, gb, "Label1", "Motivo/Retorno da SEFAZ", 8, 20, 300, 18);
    mMotivo = Novo<ui::Memo>(this, gb, "mMotivo", 8, 40, 786, 60);
    mMotivo->SetReadOnly(true);
    // Selecting a row moves the logic's current document and shows that document's reason in the
    // memo, or an empty text when there is no such document.
    DBGrid1->OnSelectCell = [this](ui::Component&, int, int row, bool&) {
        // The grid may report a selection before the logic exists, for example while the form is
        // being built.
        if (!pend_) return;
        pend_->Atual = row - 1;
        const LinhaNFCe* linha = pend_->Linha();
        mMotivo->SetText(linha ? linha->XMOTIVONFCE : "");
    };
    // Each action ends in Depois, which redraws the list and closes the window if the logic asks
    // for it.
    AdvGlowButton2 = Botao(this, this, "AdvGlowButton2", "Enviar Notas Pendentes", 8, 410, 180, 44, [this] {
        Logica().EnviarTodas();
        Depois();
    });
    btnInutilizar = Botao(this, this, "btnInutilizar", "Inutilizar Numeração da NFC-e Selecionada", 196, 410, 260, 44,
                          [this] {
                              Logica().Inutilizar();
                              Depois();
                          });
    AdvGlowButton6 = Botao(this, this, "AdvGlowButton6", "Recuperar Autorização\nda NFC-e Selecionada", 464, 410, 200,
                           44, [this] { AdvGlowButton6MouseDown(false); });
    ui::SetOnMouseDown(*AdvGlowButton6, [this](ui::Component&, ui::MouseButton b) {
        if (b == ui::MouseButton::Right) AdvGlowButton6MouseDown(true);
    });
    AdvGlowButton9 = Botao(this, this, "AdvGlowButton9", "Fechar", 672, 410, 140, 44, [this] { Close(); });
    Criado();
}

// Creates the logic with its callbacks at the first call and returns the same object from then on.
// This is why a caller can test the connection on a form that has not been shown.
TEnvioPendentes& TfEnvioPendentes::Logica() {
    if (!pend_) {
        AmbienteNFCe& a = AmbientePronto();
        pend_ = std::make_unique<TEnvioPendentes>(*a.dm, *a.nfce, *a.fiscal, contabil::Biblioteca());
        // A station with no connection check counts as online: the expression is true when the
        // function is empty, and otherwise it is the function's answer.
        pend_->TemInternet = [f = a.fiscal] { return !f->TemInternet || f->TemInternet(); };
        pend_->Mensagem = Caixa;
        pend_->Pausa = [](unsigned ms) {
            ui::Application::ProcessMessages();
            std::this_thread::sleep_for(std::chrono::milliseconds(ms));
        };
        // The progress text lives in the logic; it is copied to the label before the messages are
        // handled, so the user sees each step during a long send.
        pend_->ProcessaMensagens = [this] {
            lblnotas->SetCaption(pend_->lblnotas);
            ui::Application::ProcessMessages();
        };
        pend_->Aguarde = a.StatusGerando;
    }
    return *pend_;
}

// Loads the documents pending since the given date for the current company and register. The
// window opens, modally, only when there are some. The logic's fields must be set before Carrega,
// which works from them.
int TfEnvioPendentes::VerificaPendentes(sys::TDateTime desde) {
    TEnvioPendentes& p = Logica();
    TDM& dm = *AmbientePronto().dm;
    p.CodEmp = dm.sessao.CodEmp;
    p.CodCai = dm.sessao.CodCaixa;
    // std::atoi gives 0 for an empty or non-numeric field instead of throwing.
    p.Serie = std::atoi(dm.CampoDoCaixa("NFCE_SERIE").c_str());
    p.Data = desde;
    p.Carrega();
    // Counted before the window opens, so the caller learns how many were found and not how many
    // were left after the user's sends.
    const int n = static_cast<int>(p.Lista.size());
    if (n > 0) {
        // The form has no OnShow of its own to fill the grid, so it is drawn before being shown.
        Mostra();
        ShowModal();
    }
    return n;
}

// Redraws grid, label and memo from the logic. It runs after every action, when the list may have
// become shorter.
void TfEnvioPendentes::Mostra() {
    TEnvioPendentes& p = Logica();
    lblnotas->SetCaption(p.lblnotas);
    // Refilling the grid moves its selection; the logic's row stays the one chosen.
    const int atual = p.Atual;
    Linhas(DBGrid1, p.Lista.size());
    for (std::size_t i = 0; i < p.Lista.size(); ++i) {
        const LinhaNFCe& l = p.Lista[i];
        const std::string cel[] = {sys::FormatDateTime("dd/mm/yyyy", l.DATA_VEN), std::to_string(l.COD_VEN),
                                   std::to_string(l.NFCE_SERIE), std::to_string(l.NFCE_NUM),
                                   "R$ " + sys::FormatFloat(",0.00", l.TOTAL_VEN.ToDouble()), l.CHAVE_NFCE,
                                   l.NFCE_PROTOCOLO};
        for (int c = 0; c < 7; ++c) DBGrid1->SetCells(c, static_cast<int>(i) + 1, cel[c]);
    }
    // Put back before the grid's row is chosen, because the selection events raised while
    // refilling may have overwritten it.
    p.Atual = atual;
    // After a send the old index can lie past the end of a shorter list; the grid's row is then
    // left alone.
    if (atual >= 0 && static_cast<std::size_t>(atual) < p.Lista.size()) DBGrid1->SetRow(atual + 1);
    // The memo is set here as well, so it also matches when no selection event came, as with an
    // empty list.
    const LinhaNFCe* linha = p.Linha();
    mMotivo->SetText(linha ? linha->XMOTIVONFCE : "");
}

// Common end of the actions. The redraw comes first, then the window closes if the logic has
// raised Fechar.
void TfEnvioPendentes::Depois() {
    Mostra();
    if (Logica().Fechar) Close();
}

void TfEnvioPendentes::AdvGlowButton6MouseDown(bool direito) {
    TEnvioPendentes& p = Logica();
    if (!direito) {
        p.RecuperarPasta();
        Depois();
        return;
    }
    // No row comes back when recovery cannot go on; the function then ends without opening a
    // dialog or redrawing.
    const LinhaNFCe* l = p.LinhaRecuperacao();
    if (!l) return;
    ui::OpenDialog xml(this);
    xml.SetTitle("Abrir Arquivo XML da NFC-e");
    xml.SetFilter("Arquivo XML|*.XML");
    const std::string pasta = p.PastaRecuperacao(*l);
    xml.SetInitialDir(sys::DirectoryExists(pasta) ? pasta : p.pastas.EnvioRetorno);
    // Unlike the manager's version, a dialog given up still calls the logic, with an empty file
    // name, and the list is redrawn in either case.
    p.RecuperarArquivo(xml.Execute() ? xml.FileName() : "");
    Depois();
}

// ---- XML synchronisation ----

TfCopiaXML::TfCopiaXML(ui::Component* owner) : TForm(owner) {
    // A two-column grid plays the part of a check list. The ticks themselves live in
    // copia.CheckListBox1, and the "X" in column 0 is just their picture, so both have to change
    // together.
    SetName("fCopiaXML");
    SetCaption("Sincronização de XMLs emitidos");
    SetPosition(ui::Position::ScreenCenter);
    SetClientSize(640, 420);
    Rotulo(this, this, "Label1", "Lista de Pastas a Verificar", 8, 8, 400, 18);
    CheckListBox1 = Novo<ui::StringGrid>(this, this, "CheckListBox1", 8, 30, 624, 300);
    Grade(CheckListBox1, {{"", 30}, {"Pasta", 580}});
    // A click on a folder's box ticks or unticks it, and so does Space on the
    // current one; moving along the list with the keys leaves the boxes alone.
    const auto troca = [this](int row) {
        // Row 0 is the title, and an empty list still shows one blank row. Both are turned away
        // before the index row - 1 is used.
        if (row < 1 || row > static_cast<int>(copia.CheckListBox1.size())) return;
        auto& p = copia.CheckListBox1[static_cast<std::size_t>(row - 1)];
        p.marcada = !p.marcada;
        CheckListBox1->SetCells(0, row, p.marcada ? "X" : "");
    };
    // Takes over the keys of the list. Setting k to 0 marks the key as used, so the grid does not
    // move a second time by itself; keys not handled here return through default with k unchanged.
    CheckListBox1->OnKeyDown = [this, troca](ui::Component&, ui::Word& k, ui::ShiftState) {
        // At least 1 even for an empty list, since std::clamp needs its lower bound not to exceed
        // the upper one. From row 3, Page Up gives -7, which is brought back to 1.
        const int n = std::max(1, static_cast<int>(copia.CheckListBox1.size()));
        int r = CheckListBox1->Row();
        switch (k) {
        case ui::VK_SPACE: troca(r); k = 0; return;
        case ui::VK_UP: --r; break;
        case ui::VK_DOWN: ++r; break;
        case ui::VK_PRIOR: r -= 10; break;
        case ui::VK_NEXT: r += 10; break;
        case ui::VK_HOME: r = 1; break;
        case ui::VK_END: r = n; break;
        // Left and Right are swallowed without effect: a move into column 0 would count as a click
        // on the box and change its tick.
        case ui::VK_LEFT:
        case ui::VK_RIGHT: k = 0; return;
        default: return;
        }
        // SetRow raises OnSelectCell just as a click does. While this flag is up that handler
        // leaves the ticks alone; without it, each arrow key with column 0 current would toggle
        // the folder it reaches.
        teclando_ = true;
        CheckListBox1->SetRow(std::clamp(r, 1, n));
        teclando_ = false;
        k = 0;
    };
    CheckListBox1->OnSelectCell = [this, troca](ui::Component&, int col, int row, bool&) {
        // Only column 0 is the box. A click on the path selects the row and leaves its tick as it
        // was.
        if (col == 0 && !teclando_) troca(row);
    };
    ProgressBar1 = Novo<ui::ProgressBar>(this, this, "ProgressBar1", 8, 338, 624, 20);
    Button2 = Botao(this, this, "Button2", "Adicionar Caminho", 8, 366, 150, 40, [this] {
        ui::FolderDialog d(this);
        d.SetTitle("Selecione a pasta destino");
        if (!d.Execute()) return;
        copia.CarregarPastas(d.FileName(), 0);
        Mostra();
    });
    Button3 = Botao(this, this, "Button3", "Limpar Caminhos", 166, 366, 150, 40, [this] {
        copia.LimparCaminhos();
        Mostra();
    });
    BtnOk = Botao(this, this, "BtnOk", "Copiar XMLs", 324, 366, 150, 40, [this] {
        // The callbacks are set on each click, before Copiar starts. The total goes to the bar
        // before the position, so the position is measured against the current total.
        copia.Progresso = [this] {
            ProgressBar1->SetMax(copia.Maximo);
            ProgressBar1->SetPosition(copia.Posicao);
            ui::Application::ProcessMessages();
        };
        copia.Mensagem = [](const std::string& t) { ui::ShowMessage(t); };
        ProgressBar1->SetPosition(0);
        // Copiar runs to its end and returns the closing text, which is then shown; Mensagem is
        // for what has to be said on the way.
        ui::ShowMessage(copia.Copiar());
    });
    Button1 = Botao(this, this, "Button1", "Fechar", 482, 366, 150, 40, [this] { Close(); });
    // Runs on each showing, so the folders follow the company of the current session. They are all
    // set before FormShow prepares the list, and Mostra then draws what it left.
    OnShow = [this](ui::Component&) {
        TDM& dm = *AmbientePronto().dm;
        const PastasNFCe p = PastasDaEmpresa(dm.sessao.CnpjEmpNum);
        copia.CnpjNum = dm.sessao.CnpjEmpNum;
        copia.Autorizadas = p.Autorizadas;
        copia.Eventos = p.Eventos;
        copia.Inutilizadas = p.Inutilizadas;
        copia.EnvioRetorno = p.EnvioRetorno;
        copia.FormShow(dm.Pasta);
        Mostra();
    };
    Criado();
}

// Draws the ticks and paths again from copia, so ticks set before folders are added survive as
// long as copia keeps them.
void TfCopiaXML::Mostra() {
    const auto& l = copia.CheckListBox1;
    Linhas(CheckListBox1, l.size());
    for (std::size_t i = 0; i < l.size(); ++i) {
        CheckListBox1->SetCells(0, static_cast<int>(i) + 1, l[i].marcada ? "X" : "");
        CheckListBox1->SetCells(1, static_cast<int>(i) + 1, l[i].caminho);
    }
}

// ---- accounting console ----

TformEnvio::TformEnvio(ui::Component* owner) : TForm(owner) {
    SetName("formEnvio");
    SetCaption("Status de envio");
    SetPosition(ui::Position::ScreenCenter);
    SetClientSize(520, 360);
    // The caller fills this memo between creating the form and showing it; the form itself writes
    // nothing into it.
    mlinhas = Novo<ui::Memo>(this, this, "mlinhas", 8, 8, 504, 300);
    mlinhas->SetReadOnly(true);
    Button1 = Botao(this, this, "Button1", "Fechar", 412, 316, 100, 34, [this] { Close(); });
    Criado();
}

// Console of the accounting integration. The station data is built from the session first, because
// the logic object is constructed with it.
TFrmGerOnvio::TFrmGerOnvio(ui::Component* owner) : TForm(owner) {
    AmbienteNFCe& a = AmbientePronto();
    estacao_ = contabil::EstacaoPDV(*a.dm);
    // The message hook is set before the station is handed to the logic in the next statement.
    estacao_.Mensagem = [](const std::string& t) { ui::ShowMessage(t); };
    ger_ = std::make_unique<contabil::TGerOnvio>(estacao_, contabil::Biblioteca());
    const PastasNFCe p = PastasDaEmpresa(a.dm->sessao.CnpjEmpNum);
    // This folder comes from the NFC-e component for the current date, while the other two come
    // from PastasDaEmpresa. It is worked out once, when the form is created.
    ger_->PastaAutorizadas = a.nfce->Configuracoes().Arquivos().GetPathNFe(sys::Now(), "", "", 65);
    ger_->PastaEventos = p.Eventos;
    ger_->PastaInutilizadas = p.Inutilizadas;
    ger_->ConfirmaOnvio = [] {
        return ui::MessageBox("Deseja reenviar o arquivo XML para Onvio ?", "Reenviar Onvio",
                              ui::MB_YESNO | ui::MB_ICONQUESTION) == ui::IDYES;
    };
    SetName("FrmGerOnvio");
    SetCaption("Consulta Contábil");
    SetClientSize(1000, 600);
    SetWindowState(ui::WindowState::Maximized);
    GbPeriodo = Novo<ui::GroupBox>(this, this, "GbPeriodo", 8, 4, 420, 64);
    GbPeriodo->SetCaption("Consulta de lançamentos por período");
    Rotulo(this, GbPeriodo, "lblPeriodo", "Período:", 8, 30, 60, 18);
    dtinicial = Novo<ui::DateTimePicker>(this, GbPeriodo, "dtinicial", 70, 26, 110, 24);
    Rotulo(this, GbPeriodo, "lblA", "à", 186, 30, 14, 18);
    dtfinal = Novo<ui::DateTimePicker>(this, GbPeriodo, "dtfinal", 204, 26, 110, 24);
    BtnOk = Botao(this, GbPeriodo, "BtnOk", "Filtrar", 322, 22, 90, 32, [this] {
        ger_->Filtra(dtinicial->Date(), dtfinal->Date());
        Mostra();
    });
    GbServidor = Novo<ui::GroupBox>(this, this, "GbServidor", 436, 4, 556, 64);
    GbServidor->SetCaption("Servidor de integração");
    // The logic answers with an empty text when there is nothing to tell; no box is shown then.
    const auto mostra = [](const std::string& t) {
        if (!t.empty()) ui::ShowMessage(t);
    };
    BtnConsultaNota = Botao(this, GbServidor, "BtnConsultaNota", "Consultar Documento", 8, 22, 150, 32, [this, mostra] {
        // The wait is Onvio's: the maker's API answers the key at once.
        ger_->CarregaIni();
        // The waiting panel is shown only for type "2" with its settings complete. Window messages
        // are handled right after, so that it is painted before the query blocks the thread.
        if (ger_->config.TipoContabil == "2" && ger_->Configurado()) {
            PnlStatus->SetCaption("Aguardando Consulta da Nota.");
            PnlStatus->Show();
            ui::Application::ProcessMessages();
        }
        const int r = DBGrid1->Row() - 1;
        const std::string t = ger_->ConsultaNota(r);
        // The panel goes away before the answer is shown, so it does not stay behind the message
        // box.
        PnlStatus->Hide();
        mostra(t);
        BringToFront();
    });
    BtnReenviarXml = Botao(this, GbServidor, "BtnReenviarXml", "Reenviar Xml selecionado", 166, 22, 180, 32,
                           [this, mostra] {
                               // The index is the grid row less one, and the list is redrawn after
                               // the answer has been read, so the row shows its new status.
                               mostra(ger_->ReenviaXml(DBGrid1->Row() - 1));
                               Mostra();
                           });
    Button2 = Botao(this, GbServidor, "Button2", "Enviar todos", 354, 22, 120, 32, [this] { Button2Click(); });
    Button1 = Botao(this, this, "Button1", "Atualizar Dados", 8, 76, 130, 30, [this] {
        ger_->Filtra(dtinicial->Date(), dtfinal->Date());
        Mostra();
    });
    RdApiDravelin = Novo<ui::RadioButton>(this, this, "RdApiDravelin", 150, 80, 120, 22);
    RdApiDravelin->SetCaption("APi Dravelin");
    RdApiOnvio = Novo<ui::RadioButton>(this, this, "RdApiOnvio", 276, 80, 110, 22);
    RdApiOnvio->SetCaption("APi Onvio");
    rdNaoIntegrar = Novo<ui::RadioButton>(this, this, "rdNaoIntegrar", 392, 80, 110, 22);
    rdNaoIntegrar->SetCaption("Desativar");
    BtnConfig = Botao(this, this, "BtnConfig", "Configurações", 510, 76, 130, 30, [this] {
        // Turns the three radio buttons into one choice. The last value is also what results when
        // none of them is checked.
        ger_->escolha = rdNaoIntegrar->Checked()   ? contabil::TGerOnvio::Escolha::Desativar
                        : RdApiOnvio->Checked()    ? contabil::TGerOnvio::Escolha::Onvio
                                                   : contabil::TGerOnvio::Escolha::Dravelin;
        // A failure in the settings is shown and goes no further.
        try {
            ger_->Configura();
        } catch (const std::exception& e) {
            ui::ShowMessage(e.what());
        }
        // Read again whether or not the settings were saved, so the radio buttons return to what
        // is stored instead of keeping a choice that was not taken.
        CarregaIni();
    });
    // Choosing "Desativar" takes effect at once by pressing the settings button; the other two
    // choices wait for the user to press it.
    rdNaoIntegrar->OnClick = [this](ui::Component&) {
        if (rdNaoIntegrar->Checked()) BtnConfig->Click();
    };
    DBGrid1 = Novo<ui::StringGrid>(this, this, "DBGrid1", 8, 112, 984, 480);
    Grade(DBGrid1, {{"Status", 85}, {"Data Venda", 80}, {"Série", 45}, {"Número", 60}, {"Total", 80},
                    {"Chave NFCe", 300}, {"Protocolo", 120}, {"ID integração", 120}, {"Nro.Venda", 70}});
    PopupMenu1 = new ui::PopupMenu(this);
    C1 = Item(PopupMenu1->Items(), "C1", "Copiar Chave da NFC-e", [this] {
        // With the title row current, Row() - 1 is -1, which becomes a huge unsigned value. The
        // single comparison below thus turns away both that case and a row past the end.
        const std::size_t r = static_cast<std::size_t>(DBGrid1->Row() - 1);
        if (r >= ger_->Linhas.size()) return;
        try {
            ui::Clipboard().SetText(ger_->Linhas[r].CHAVE_NFCE);
        } catch (const std::exception&) {
            // Nothing copied; the list goes on.
        }
    });
    DBGrid1->SetPopupMenu(PopupMenu1);
    PnlStatus = Novo<ui::Panel>(this, this, "PnlStatus", 300, 250, 400, 60);
    PnlStatus->SetCaption("Aguarde XML sendo processado...");
    PnlStatus->Hide();
    ger_->AguardeOnvio = [this](bool mostra) {
        // The text is set again each time because the document query puts its own text on the same
        // panel.
        PnlStatus->SetCaption("Aguarde XML sendo processado...");
        PnlStatus->SetVisible(mostra);
        ui::Application::ProcessMessages();
    };
    // Opens on the current month up to today: on the 17th the period runs from the 1st to the
    // 17th. The search is done at once, so the list is filled on opening.
    OnShow = [this](ui::Component&) {
        sys::TDateTime hoje = sys::Date();
        int y = 0, m = 0, d = 0;
        sys::DecodeDate(hoje, y, m, d);
        dtinicial->SetDate(sys::EncodeDate(y, m, 1));
        dtfinal->SetDate(hoje);
        ger_->Filtra(dtinicial->Date(), dtfinal->Date());
        CarregaIni();
        Mostra();
    };
    Criado();
}

// Brings the stored settings to the screen. When the integration is off, the period and server
// groups are disabled and their titles say so. The radio buttons and the settings button stand
// outside these groups, so it can still be turned on again.
void TFrmGerOnvio::CarregaIni() {
    ger_->CarregaIni();
    const bool ativo = ger_->escolha != contabil::TGerOnvio::Escolha::Desativar;
    RdApiDravelin->SetChecked(ger_->escolha == contabil::TGerOnvio::Escolha::Dravelin);
    RdApiOnvio->SetChecked(ger_->escolha == contabil::TGerOnvio::Escolha::Onvio);
    rdNaoIntegrar->SetChecked(!ativo);
    GbPeriodo->SetEnabled(ativo);
    GbServidor->SetEnabled(ativo);
    GbPeriodo->SetCaption(ativo ? "Consulta de lançamentos por período"
                                : "Consulta de lançamentos por período / DESATIVADO");
    GbServidor->SetCaption(ativo ? "Servidor de integração" : "Servidor de integração / DESATIVADO");
}

// The nine values follow the titles given in the constructor, and the loop's limit of 9 has to
// match both.
void TFrmGerOnvio::Mostra() {
    const auto& l = ger_->Linhas;
    Linhas(DBGrid1, l.size());
    for (std::size_t i = 0; i < l.size(); ++i) {
        const auto& r = l[i];
        const std::string cel[] = {r.STATUS,
                                   sys::FormatDateTime("dd/mm/yyyy", r.DATA_VEN),
                                   std::to_string(r.NFCE_SERIE),
                                   std::to_string(r.NFCE_NUM),
                                   sys::FormatFloat("###,0.00", r.TOTAL.ToDouble()),
                                   r.CHAVE_NFCE,
                                   r.NFCE_PROTOCOLO,
                                   r.ID_INTEG_ONVIO,
                                   std::to_string(r.COD_VEN)};
        for (int c = 0; c < 9; ++c) DBGrid1->SetCells(c, static_cast<int>(i) + 1, cel[c]);
    }
    // The list stands on a document, as its buttons take the selected one:
    // the first until another is chosen.
    if (!l.empty() && (DBGrid1->Row() < 1 || DBGrid1->Row() > static_cast<int>(l.size()))) DBGrid1->SetRow(1);
}

// Sends all listed documents. The checks run from the cheapest to the most intrusive: an empty
// list, then missing settings, then the technician's password. The send starts only after all
// three.
void TFrmGerOnvio::Button2Click() {
    if (ger_->Linhas.empty()) {
        ui::ShowMessage(contabil::kNenhumaSelecionada);
        return;
    }
    // Read again here so that the test below uses the stored settings as they are now, not as they
    // were when the window opened.
    ger_->CarregaIni();
    if (!ger_->config.Existe || (ger_->config.TipoContabil != "1" && ger_->config.TipoContabil != "2")) {
        ui::ShowMessage(contabil::kNaoConfigurado);
        return;
    }
    if (!PedeSenhaTecnico("Enviar todos")) return;
    const std::string r = ger_->EnviaTodos();
    // Drawn before the result appears, so the new statuses are already visible behind it.
    Mostra();
    // An answer that begins with a line break is a list with a line per document and gets its own
    // scrolling window. rfind with position 0 tests just the beginning, so line breaks further on
    // do not count. Any other answer is a single message.
    if (r.rfind("\r\n", 0) == 0) {
        TformEnvio f;
        f.mlinhas->SetText(r);
        f.ShowModal();
    } else {
        ui::ShowMessage(r);
    }
}

// ---- sales consult ----

ui::StringGrid::RowColors CoresConsVendas(const TConsVendas::Linha& v) {
    constexpr ui::TColor kVermelhoClaro = 6184703, kLima = 0x00FF00;
    ui::StringGrid::RowColors c;
    if (v.CANCELADA_VEN == 1) c.text = ui::clRed;
    // Replaces both colours at once, overriding the red text set above: a sale that is cancelled
    // and also has CONSIGNADA "S" gets white text on the light red background.
    if (v.CONSIGNADA == "S") c = {ui::clWhite, kVermelhoClaro};
    else if (v.CONSIGNADA == "F") c = {ui::clWhite, kLima};
    return c;
}

TFrmConsVendas::TFrmConsVendas(ui::Component* owner) : TForm(owner) {
    AmbienteNFCe& a = AmbientePronto();
    cons_ = std::make_unique<TConsVendas>(*a.dm, *a.ecf, *a.fiscal);
    cons_->ImprimirCupom = a.ImprimirCupom;
    // A hook that is not set is turned into an exception inside the try, so a missing report and a
    // failing one reach the user by the same message.
    cons_->ImprimeFechamentoHotel = [f = a.ImprimeFechamentoHotel](int conta) {
        try {
            if (!f) throw std::runtime_error("Relatório do fechamento do hotel não disponível");
            f(conta);
        } catch (const std::exception& e) {
            ui::ShowMessage(e.what());
        }
    };
    // Asks for user and password and returns who authorised. Giving up either box returns the
    // record as constructed, without a check. The user name is put in upper case before being
    // compared.
    cons_->Supervisor = [dm = a.dm] {
        std::string usuario, senha;
        TAuthUser r;
        if (!InputQuery("Autorização", "Usuário", usuario) || !InputQuery("Autorização", "Senha", senha, true)) return r;
        // ConfereSupervisor may have filled the record before refusing, so the permission is
        // withdrawn explicitly for any result other than Ok.
        if (ConfereSupervisor(*dm, util::UpperCase(usuario), senha, r) != ResultadoSupervisor::Ok) r.AUTORIZADO = false;
        return r;
    };
    SetName("FrmConsVendas");
    SetCaption("Consulta de Vendas");
    SetPosition(ui::Position::ScreenCenter);
    SetClientSize(900, 520);
    SetKeyPreview(true);
    Rotulo(this, this, "lblCons", "Consultar por", 8, 8, 100, 18);
    ComboCons = Novo<ui::ComboBox>(this, this, "ComboCons", 8, 28, 150, 24);
    // The texts are compared literally in OnChange and handed to the logic as the kind of search,
    // and OnShow relies on "DATA" being at index 1. Changing a text or the order affects all
    // three.
    for (const char* s : {"CÓDIGO", "DATA", "CLIENTE", "COO", "CCF", "NOTA FISCAL"}) ComboCons->Items().Add(s);
    GB2 = Novo<ui::GroupBox>(this, this, "GB2", 164, 4, 240, 56);
    GB2->SetCaption("Período");
    EdtDataIni = Novo<ui::DateTimePicker>(this, GB2, "EdtDataIni", 6, 24, 110, 24);
    EdtDataFin = Novo<ui::DateTimePicker>(this, GB2, "EdtDataFin", 122, 24, 110, 24);
    GB3 = Novo<ui::GroupBox>(this, this, "GB3", 410, 4, 300, 56);
    // This field and the customer code take the same place in the group. OnChange shows one of
    // them and hides the other.
    EdtCodigo = Novo<ui::Edit>(this, GB3, "EdtCodigo", 6, 24, 100, 24);
    EdtCodCli = Novo<ui::Edit>(this, GB3, "EdtCodCli", 6, 24, 70, 24);
    BtnConsCli = Botao(this, GB3, "BtnConsCli", "...", 80, 24, 24, 24, {});
    // A lookup button beside the code, out of the tab order: Tab and Enter leave the
    // code for the next field, and its check runs.
    BtnConsCli->SetTabStop(false);
    EdtNomeCli = Novo<ui::Edit>(this, GB3, "EdtNomeCli", 108, 24, 184, 24);
    EdtNomeCli->SetReadOnly(true);
    SoDigitos(EdtCodigo);
    {
        // The customer's name; the lookup serves no search for this form
        // (Tag 11), so the code is typed.
        common::DefinicaoCampoCodigo d;
        d.busca = common::BuscaNaTabela(a.dm->IBDatabaseServer(), "CLIENTE", "COD_CLI", "NOME_CLI");
        d.mensagem = "Cliente não Cadastrado";
        // With the focus on one of these three controls the code is not checked, so the user can
        // change the kind of search, leave or open the lookup with an unfinished code.
        d.semVerificar = [this] {
            return ActiveControl() == ComboCons || ActiveControl() == BtnSair || ActiveControl() == BtnConsCli;
        };
        d.consulta = "FrmConsCli";
        d.tag = 11;
        d.abreConsulta = [this] {
            if (ConsultaCliente) ConsultaCliente();
        };
        campoCli_ = std::make_unique<common::CampoCodigo>(*EdtCodCli, *EdtNomeCli, std::move(d), BtnConsCli);
    }
    EdtCodCli->OnEnter = [this](ui::Component&) { EdtCodCli->SelectAll(); };
    CheckEmp = Novo<ui::CheckBox>(this, this, "CheckEmp", 716, 8, 150, 22);
    CheckEmp->SetCaption("Todas as Empresas");
    BtnOK = Botao(this, this, "BtnOK", "&Ok", 716, 32, 80, 28, [this] { BtnOKClick(); });
    BtnSair = Botao(this, this, "BtnSair", "&Sair", 804, 32, 80, 28, [this] { Close(); });
    DBGrid1 = Novo<ui::StringGrid>(this, this, "DBGrid1", 8, 64, 884, 390);
    Grade(DBGrid1, {{"Código", 70}, {"Data", 80}, {"Hora", 70}, {"Cliente", 200}, {"Tipo", 120}, {"Vendedor", 120},
                    {"Total", 80}, {"Cancelada", 70}});
    // Each selection updates the logic's current sale first, because the answer on whether the
    // three action buttons apply depends on it.
    DBGrid1->OnSelectCell = [this](ui::Component&, int, int row, bool&) {
        cons_->Atual = row - 1;
        const bool on = cons_->BotoesHabilitados();
        btnCancelar->SetEnabled(on);
        btnTransformarNFCe->SetEnabled(on);
        btnImprimir->SetEnabled(on);
    };
    btnCancelar = Botao(this, this, "btnCancelar", "Cancelar Venda", 8, 464, 150, 40, [this] { btnCancelarClick(); });
    btnTransformarNFCe = Botao(this, this, "btnTransformarNFCe", "Transformar em NFCe", 166, 464, 170, 40, [this] {
        // The issue shows its own messages; the search that follows may still fail.
        try {
            cons_->btnTransformarNFCeClick();
        } catch (const std::exception& e) {
            common::MensagemDialogo(e.what(), "Consulta de Vendas", "ERRO");
        }
        Mostra();
    });
    btnImprimir = Botao(this, this, "btnImprimir", "Imprimir Espelho", 344, 464, 150, 40, [this] { cons_->btnImprimirClick(); });
    // Sets up the form for the chosen kind of search: which group is enabled, the group's title,
    // which fields are visible, and where the focus goes. The kind also goes to the logic here, so
    // BtnOKClick does not send it again.
    ComboCons->OnChange = [this](ui::Component&) {
        const std::string k = ComboCons->ItemIndex() >= 0 ? ComboCons->Items()[ComboCons->ItemIndex()] : "DATA";
        cons_->ComboCons = k;
        // "CLIENTE" uses both the period and the code, "DATA" the period alone, and the other
        // kinds the code alone.
        const bool periodo = k == "DATA" || k == "CLIENTE";
        GB2->SetEnabled(periodo);
        GB3->SetEnabled(k != "DATA");
        if (k == "CÓDIGO") GB3->SetCaption("Código");
        else if (k == "COO") GB3->SetCaption("Cupom Fiscal");
        else if (k == "CCF") GB3->SetCaption("CCF");
        else if (k == "NOTA FISCAL") GB3->SetCaption("Nota Fiscal");
        else if (k == "CLIENTE") GB3->SetCaption("Cliente");
        EdtCodCli->SetVisible(k == "CLIENTE");
        EdtNomeCli->SetVisible(k == "CLIENTE");
        BtnConsCli->SetVisible(k == "CLIENTE");
        EdtCodigo->SetVisible(k != "CLIENTE");
        // All three are emptied, since BtnOKClick sends the hidden field's text as well and an old
        // value would go along with it.
        EdtCodigo->Clear();
        EdtCodCli->Clear();
        EdtNomeCli->Clear();
        // The focus is moved only on a visible form; a control of a hidden one cannot receive it.
        if (!Showing()) return;
        if (k == "DATA") EdtDataIni->SetFocus();
        else if (k == "CLIENTE") EdtCodCli->SetFocus();
        else EdtCodigo->SetFocus();
    };
    OnShow = [this](ui::Component&) {
        EdtDataIni->SetDate(sys::Date());
        EdtDataFin->SetDate(sys::Date());
        CheckEmp->SetChecked(false);
        // A stored search kind gives way to "DATA" on every opening.
        ComboCons->SetItemIndex(1);
        // The handler is called directly, so that the fields and the logic follow the index even
        // if setting it from code raises no event.
        ComboCons->OnChange(*ComboCons);
    };
    OnClose = [this, pasta = a.dm->Pasta](ui::Component&, ui::CloseAction&) {
        // The file name is looked up without regard to case, which matters where the file system
        // tells upper and lower case apart.
        sys::TIniFile(sys::FindFileNoCase(pasta, "dovuzazodav.ini"))
            .WriteString("PosicaoCombobox", "FrmConsVendas.ComboCons", std::to_string(ComboCons->ItemIndex()));
    };
    // Enter goes on to the next control; Esc is "&Sair".
    TeclasDeNavegacao(true, true, true);
    Criado();
}

TFrmConsVendas::~TFrmConsVendas() = default;

// Sends all the fields whatever the kind of search, leaving the choice to the logic. A returned
// text is a message for the user and an exception becomes an error box; the grid is redrawn in all
// cases.
void TFrmConsVendas::BtnOKClick() {
    cons_->EdtCodigo = EdtCodigo->Text();
    cons_->EdtCodCli = EdtCodCli->Text();
    cons_->EdtDataIni = EdtDataIni->Date();
    cons_->EdtDataFin = EdtDataFin->Date();
    cons_->CheckEmp = CheckEmp->Checked();
    try {
        const std::string m = cons_->BtnOKClick();
        if (!m.empty()) ui::ShowMessage(m);
    } catch (const std::exception& e) {
        common::MensagemDialogo(e.what(), "Consulta de Vendas", "ERRO");
    }
    Mostra();
}

// Confirms, asks for the reason and cancels the current sale. Giving up the reason box does not
// end the function: it goes on with an empty reason, so that the logic's own refusal is shown.
void TFrmConsVendas::btnCancelarClick() {
    if (!common::MensagemDialogo("Tem certeza que deseja cancelar essa venda?", "Cancelamento de venda", "PERGUNTA"))
        return;
    // The box given up answers its empty default, which is refused as a reason.
    std::string motivo;
    if (!InputQuery("Cancelamento de venda", "Descreva o motivo do cancelamento : ", motivo)) motivo.clear();
    try {
        const std::string m = cons_->btnCancelarClick(motivo);
        // The logic's refusal is recognised by its exact text, character by character. Changing
        // the sentence on one side alone would send it to the plain message box below.
        if (m == "É obrigatório inforar um motivo para o cancelamento")
            common::MensagemDialogo(m, "Cancelamento de venda", "INFO");
        else if (!m.empty())
            ui::ShowMessage(m);
    } catch (const std::exception& e) {
        common::MensagemDialogo(e.what(), "Cancelamento de venda", "ERRO");
    }
    Mostra();
}

void TFrmConsVendas::Mostra() {
    const auto& l = cons_->Linhas;
    Linhas(DBGrid1, l.size());
    for (std::size_t i = 0; i < l.size(); ++i) {
        const auto& r = l[i];
        const std::string cel[] = {std::to_string(r.COD_VEN), sys::FormatDateTime("dd/mm/yyyy", r.DATA_VEN), r.HORA,
                                   r.NOME_CLI, r.NOME_TPV, r.NOME_VEND,
                                   sys::FormatFloat(",0.00", r.TOTAL_VEN.ToDouble()), r.CANCELADA_VEN == 1 ? "S" : ""};
        for (int c = 0; c < 8; ++c) DBGrid1->SetCells(c, static_cast<int>(i) + 1, cel[c]);
        // The colours are set again for every row, because the same grid row may have held a sale
        // of another kind in the previous search.
        DBGrid1->SetRowColors(static_cast<int>(i) + 1, CoresConsVendas(r));
    }
    // The cursor on the search's current sale (the last one by date).
    if (!l.empty()) DBGrid1->SetRow(cons_->Atual + 1);
    // Repeated here because an empty list selects no row, and the buttons would otherwise keep the
    // state of the previous search.
    const bool on = cons_->BotoesHabilitados();
    btnCancelar->SetEnabled(on);
    btnTransformarNFCe->SetEnabled(on);
    btnImprimir->SetEnabled(on);
}

// ---- certificate and NFC-e settings ----

std::string SelecionarCertificado(const std::string& pasta, const std::string& senha) {
    // A failure of the picker comes back as the same empty text as no choice. The caller keeps its
    // current value on an empty text.
    try {
        return common::SelecionarCertificado(nullptr, pasta, senha);
    } catch (const std::exception&) {
        return "";
    }
}

namespace {

// Label and edit of a setting.
ui::Edit* Campo(ui::Form* f, const char* nome, const char* rotulo, int y, bool senha = false) {
    // Places a pair on one line: the label is 4 lower than the edit so that the texts line up.
    // With y at 42 the label is at 46 and the edit at 42. The label's name is the edit's with
    // "lbl" in front, which keeps it unique in the form.
    auto* l = Novo<ui::Label>(f, f, (std::string("lbl") + nome).c_str(), 10, y + 4, 110, 18);
    l->SetCaption(rotulo);
    auto* e = Novo<ui::Edit>(f, f, nome, 124, y, 260, 24);
    if (senha) e->SetPasswordChar(U'*');
    return e;
}

std::string PastaCertificadosPadrao() { return sys::ProgramFolder() + "Certificados/"; }

}  // namespace

// Common part of the two settings forms: certificate, its password and the CSC pair. It does not
// call Criado(), because the derived constructors still have controls to add and call it
// themselves at their end.
TFormCertificado::TFormCertificado(ui::Component* owner, const char* nome, const char* caption, int altura)
    : TForm(owner) {
    config_ = std::make_unique<TConfigNFCe>(*AmbientePronto().dm);
    PastaCertificados = PastaCertificadosPadrao();
    SetName(nome);
    SetCaption(caption);
    SetPosition(ui::Position::ScreenCenter);
    SetClientSize(430, altura);
    edtSerieCert = Campo(this, "edtSerieCert", "Certificado", 10);
    btnSerieCert = Botao(this, this, "btnSerieCert", "...", 388, 10, 32, 24, [this] {
        // Picker errors never surface: the field keeps its value.
        try {
            // The password is read from the field at the moment of the click, so one typed but not
            // yet saved is already used. The field is created after this button, which is fine
            // because the handler runs later.
            const std::string s = SelecionarCertificado(PastaCertificados, edtSenhaCert->Text());
            if (!s.empty()) edtSerieCert->SetText(s);
        } catch (const std::exception&) {
        }
    });
    edtSenhaCert = Campo(this, "edtSenhaCert", "Senha Cert.", 42, true);
    // The component names do not match the contents: this field holds NFCE_ID_TOKEN and the next
    // one NFCE_TOKEN. The certificate's password is in edtSenhaCert.
    edtSENHA_CERTIFICADO = Campo(this, "edtSENHA_CERTIFICADO", "CSC ID", 74);
    edtSENHA_CERTIFICADO1 = Campo(this, "edtSENHA_CERTIFICADO1", "CSC", 106, true);
    // Loading waits until the form is shown. By then the derived constructor has finished, so its
    // version of Preenche finds its own controls in place.
    OnShow = [this](ui::Component&) {
        lidos_ = config_->Carrega();
        Preenche();
    };
}

void TFormCertificado::Preenche() {
    edtSerieCert->SetText(lidos_.NUMERO_SERIE_CERTIFICADO);
    edtSenhaCert->SetText(lidos_.SENHA_CERTIFICADO);
    edtSENHA_CERTIFICADO->SetText(lidos_.NFCE_ID_TOKEN);
    edtSENHA_CERTIFICADO1->SetText(lidos_.NFCE_TOKEN);
}

// Starts from the record that was loaded and replaces only what this form edits. Settings without
// a field here thus go back unchanged when the record is saved.
DadosNFCe TFormCertificado::Dados() const {
    DadosNFCe d = lidos_;
    d.NUMERO_SERIE_CERTIFICADO = edtSerieCert->Text();
    d.SENHA_CERTIFICADO = edtSenhaCert->Text();
    d.NFCE_ID_TOKEN = edtSENHA_CERTIFICADO->Text();
    d.NFCE_TOKEN = edtSENHA_CERTIFICADO1->Text();
    return d;
}

Tfconfiguracertificado::Tfconfiguracertificado(ui::Component* owner)
    : TFormCertificado(owner, "fconfiguracertificado", "Configuração de Certificado", 220) {
    Button1 = Botao(this, this, "Button1", "Confirma e Fecha", 10, 160, 130, 40, [this] {
        // The data is saved first and then applied to the component. If applying fails, the error
        // is shown, but the saved values stay and the form closes all the same.
        config_->Grava(Dados(), false);
        try {
            config_->Configura(*AmbientePronto().nfce);
        } catch (const std::exception& e) {
            ui::ShowMessage(e.what());
        }
        Close();
    });
    Button2 = Botao(this, this, "Button2", "Cancela e Fecha", 148, 160, 130, 40, [this] { Close(); });
    AdvGlowButton1 = Botao(this, this, "AdvGlowButton1", "Consulta WebService", 286, 160, 134, 40, [this] {
        std::string tipo;
        // Tests with the values now in the fields, saved or not. tipo is filled in by the call and
        // decides which kind of box shows the answer.
        const std::string t = config_->ConsultaWebService(Dados(), *AmbientePronto().nfce, tipo);
        common::MensagemDialogo(t, "Status WebService", tipo);
    });
    Criado();
}

TfrmConfigNFCe::TfrmConfigNFCe(ui::Component* owner)
    : TFormCertificado(owner, "frmConfigNFCe", "Configuração NFCe", 300) {
    edtNFCE_SERIE = Campo(this, "edtNFCE_SERIE", "Série", 138);
    edtNFCE_NUMERO = Campo(this, "edtNFCE_NUMERO", "Número", 170);
    Rotulo(this, this, "lblAmbiente", "Hambiente", 10, 206, 110, 18);
    RzDBComboBox1 = Novo<ui::ComboBox>(this, this, "RzDBComboBox1", 124, 202, 260, 24);
    // The order of the items is the stored value: index 0 stands for NFCE_AMBIENTE 0 and index 1
    // for 1, as Preenche and Dados assume.
    RzDBComboBox1->Items().Add("Produção");
    RzDBComboBox1->Items().Add("Homologação");
    Confirmar = Botao(this, this, "Confirmar", "Confirmar", 290, 246, 130, 40, [this] {
        // A series another register uses is refused here, not at the next start.
        if (const std::string recusa = config_->Grava(Dados(), true); !recusa.empty()) {
            common::MensagemDialogo(recusa, "Configuração NFCe", "ERRO");
            // The form stays open with the cursor on the series. The test comes first because a
            // control that cannot take the focus must not be given it.
            if (edtNFCE_SERIE->CanFocus()) edtNFCE_SERIE->SetFocus();
            return;
        }
        // Setting the modal result closes the form; this point is reached only when Grava returned
        // no refusal.
        SetModalResult(ui::mrOk);
    });
    Criado();
}

void TfrmConfigNFCe::Preenche() {
    TFormCertificado::Preenche();
    edtNFCE_SERIE->SetText(std::to_string(lidos_.NFCE_SERIE));
    edtNFCE_NUMERO->SetText(std::to_string(lidos_.NFCE_NUMERO));
    // Any stored value other than 0 is shown as the second item.
    RzDBComboBox1->SetItemIndex(lidos_.NFCE_AMBIENTE == 0 ? 0 : 1);
}

void TfrmConfigNFCe::ConfigurarNFCe() {
    TfrmConfigNFCe f;
    f.ShowModal();
}

// For a caller that has an open database but no data module. It builds a local one with the same
// connection settings, puts it into the shared environment while the form is open, and then puts
// the previous one back.
void TfrmConfigNFCe::ConfigurarNFCe(platform::db::Database& db, const std::string& pasta, int codEmp, int codCai) {
    TDM dm;
    dm.Pasta = pasta;
    dm.config = CarregaConfiguracao(pasta);
    dm.Conecta(db.Settings());
    dm.sessao.CodEmp = codEmp;
    dm.sessao.CodCaixa = codCai;
    auto& ambiente = Ambiente();
    TDM* antes = ambiente.dm;
    // The forms take their data module from the environment, so the exchange has to be made before
    // the settings form is created.
    ambiente.dm = &dm;
    try {
        ConfigurarNFCe();
    } catch (...) {
        // Put back on the exception path as well: dm is a local object, and the environment would
        // otherwise keep a pointer to it after it is gone.
        ambiente.dm = antes;
        throw;
    }
    ambiente.dm = antes;
}

DadosNFCe TfrmConfigNFCe::Dados() const {
    DadosNFCe d = TFormCertificado::Dados();
    // Text that is no acceptable number leaves the loaded value in place: " 12 " is trimmed and
    // gives 12, while an empty field keeps what was read. NumeroCurto has to be asked first, since
    // std::stoi throws on such text.
    const auto numero = [](const std::string& t, int atual) {
        const std::string n = util::Trim(t);
        return contabil::NumeroCurto(n) ? std::stoi(n) : atual;
    };
    d.NFCE_SERIE = numero(edtNFCE_SERIE->Text(), lidos_.NFCE_SERIE);
    d.NFCE_NUMERO = numero(edtNFCE_NUMERO->Text(), lidos_.NFCE_NUMERO);
    // Only the first item gives 0; the second one, and also no selection at all, give 1.
    d.NFCE_AMBIENTE = RzDBComboBox1->ItemIndex() == 0 ? 0 : 1;
    return d;
}

// ---- ticket reprint ----

TfrmConsVendaFicha::TfrmConsVendaFicha(ui::Component* owner) : TFrmConsNovo(owner, LayoutDescrito{}) {
    // The layout is given as a description, with the member pointers that receive the controls. It
    // must run before the handlers below, which already use QVendas.
    MontaLayout(
        {.nome = "frmConsVendaFicha", .titulo = "Reimpressão de Ficha - Últimas Vendas", .largura = 560, .altura = 380,
         .posicao = ui::Position::ScreenCenter, .teclasPrimeiro = true,
         .pecas = {Peca(QVendas, "DBGrid1", {8, 8, 544, 110}, {},
                        [](ui::StringGrid& g) {
                            Grade(&g, {{"CÓDIGO", 90}, {"DATA/HORA VENDA", 180}, {"TOTAL (R$)", 120}});
                        }),
                   Peca<ui::Panel>(nullptr, "Panel1", {8, 124, 544, 22}, "Itens da Venda"),
                   Peca(QItens, "DBGrid2", {8, 150, 544, 170}, {},
                        [](ui::StringGrid& g) {
                            Grade(&g, {{"Produto", 80}, {"Descrição", 260}, {"Qtde", 80}, {"Valor Unit. R$", 100}});
                        }),
                   PecaBotao(BtnImprimir, "BtnImprimir", "&Imprimir", {340, 330, 100, 38}, [this] { Imprimir(); }),
                   PecaBotao(BtnSair, "BtnSair", "&Sair", {452, 330, 100, 38})}});
    // Each move in the upper list loads the items of that sale into the lower one.
    QVendas->OnSelectCell = [this](ui::Component&, int, int row, bool&) { MostraItens(row - 1); };
    OnKeyDown = [this](ui::Component&, ui::Word& k, ui::ShiftState) {
        if (k == ui::VK_ESCAPE) Close();
        else if (k == ui::VK_RETURN) Imprimir();
    };
    // The sales are read again on each showing. vendas stays in the order of the grid's rows,
    // since MostraItens and Imprimir use the row as an index into it.
    OnShow = [this](ui::Component&) {
        vendas = UltimasVendasFicha(*AmbientePronto().dm);
        std::vector<common::LinhaConsulta> linhas;
        for (const VendaFicha& v : vendas)
            linhas.push_back({{std::to_string(v.COD_VEN), sys::FormatDateTime("dd/mm/yyyy hh:nn:ss", v.DATA_HORA_VEN),
                               sys::FormatFloat(",0.00", v.TOTAL_VEN.ToDouble())}});
        Lista(*QVendas, linhas);
        // The last sale current, its items shown: Enter prints it without a move first.
        if (!vendas.empty()) QVendas->SetRow(1);
        // Called even when there are no sales: index 0 is then out of range, and the items grid is
        // emptied.
        MostraItens(0);
    };
    Criado();
}

void TfrmConsVendaFicha::Lista(ui::StringGrid& grade, const std::vector<common::LinhaConsulta>& linhas) {
    PoeItens(grade, linhas);
    if (linhas.empty()) Linhas(&grade, 0);  // the one empty row under the titles
}

// Queries the items of one sale and draws them. An index outside vendas, such as the -1 of the
// title row, makes no query and shows an empty list.
void TfrmConsVendaFicha::MostraItens(int linha) {
    std::vector<ItemFicha> itens;
    if (linha >= 0 && linha < static_cast<int>(vendas.size()))
        itens = ItensDaFicha(*AmbientePronto().dm, vendas[static_cast<std::size_t>(linha)].COD_VEN);
    std::vector<common::LinhaConsulta> linhas;
    for (const ItemFicha& i : itens)
        linhas.push_back({{std::to_string(i.COD_PRO), i.NOME_PRO, sys::FormatFloat(",0.000", i.QUANT.ToDouble()),
                           sys::FormatFloat(",0.00", i.VALOR.ToDouble())}});
    Lista(*QItens, linhas);
}

// Prints the current sale's ticket after a confirmation. Without a current sale it does nothing,
// and a No leaves the window open to choose another.
void TfrmConsVendaFicha::Imprimir() {
    const int r = QVendas->Row() - 1;
    if (r < 0 || r >= static_cast<int>(vendas.size())) return;
    if (!common::MensagemDialogo("Deseja imprimir a ficha?", "Impressão de Ficha", "PERGUNTA")) return;
    // Printing is done by a hook that may be unset. The window closes in either case.
    if (ImprimeFicha) ImprimeFicha(vendas[static_cast<std::size_t>(r)].COD_VEN, 1);
    Close();
}

}  // namespace pos::gerenciador
