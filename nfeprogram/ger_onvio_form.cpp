/*
 * Draws the accounting console and turns its clicks into calls on TGerOnvioNFe, which holds the
 * settings and the list of notes. Showing the window loads the settings, filters today's notes and
 * copies them to the grid. Grid row n stands for Linhas[n - 1], so Mostra has to run after the
 * list changes or the buttons would act on another note. The handlers work inside Executa, which
 * turns an exception into a message and takes the waiting panel away.
 */
#include "nfeprogram/ger_onvio_form.h"

#include <common/control_builder.h>
#include <common/input_mascara.h>

#include <platform/sys/datetime.h>
#include <platform/sys/format.h>
#include <platform/ui/application.h>
#include <platform/ui/messages.h>

namespace nfeprogram {

namespace contabil = ::common::contabil;
namespace sys = platform::sys;
namespace ui = platform::ui;

namespace {

// Not an owner. Only DefineFrmGerOnvio sets it; a console opened by MostraGerOnvio does not
// register itself here.
TFrmGerOnvio* gGerOnvio = nullptr;

ui::Button* Botao(ui::Form* f, ui::Control* pai, const char* nome, const char* caption, int x, int y, int w,
                  std::function<void()> acao) {
    auto* b = common::Cria<ui::Button>(f, pai, nome, x, y, w, 30);
    b->SetCaption(caption);
    b->OnClick = [acao](ui::Component&) { acao(); };
    return b;
}

// The logic answers with text, and an empty answer means there is nothing to tell the user.
void Mensagem(const std::string& texto) {
    if (!texto.empty()) ui::ShowMessage(texto);
}

}  // namespace

TFrmGerOnvio* FrmGerOnvio() { return gGerOnvio; }
void DefineFrmGerOnvio(TFrmGerOnvio* f) { gGerOnvio = f; }

// The console lives on the stack: ShowModal holds the call until the window closes, then the form
// goes with its list and settings. Each opening therefore starts afresh.
void MostraGerOnvio(TDM& dm) {
    TFrmGerOnvio f(nullptr, dm);
    f.ShowModal();
}

// ger_ is built from *lib_, so lib_ must be declared before it in the class. Destruction runs the
// other way round, and the library outlives the logic that refers to it.
TFrmGerOnvio::TFrmGerOnvio(ui::Component* owner, TDM& dm)
    : TForm(owner), lib_(std::make_unique<contabil::TQuorvela>()), ger_(std::make_unique<TGerOnvioNFe>(dm, *lib_)) {
    // The question the logic asks before a resend; any answer but Yes returns false and leaves the
    // panel hidden. PnlStatus is created further down, so this must not be called before the
    // constructor has finished.
    ger_->ConfirmaOnvio = [this] {
        if (ui::MessageBox("Deseja reenviar o arquivo XML para Onvio ?", "Reenviar Onvio",
                           ui::MB_YESNO | ui::MB_ICONQUESTION) != ui::IDYES)
            return false;
        // Painted before the library blocks the window.
        PnlStatus->SetCaption("Aguarde XML sendo processado...");
        PnlStatus->Show();
        ui::Application::ProcessMessages();
        return true;
    };
    // A replaceable hook: a substitute has to fill senha and return false when the prompt is left.
    PedeSenha = [](std::string& senha) { return common::InputBoxMascara("Informe Senha", "Senha", "", senha, true); };
    SetName("FrmGerOnvio");
    SetCaption("Consulta Contábil");
    SetPosition(ui::Position::ScreenCenter);
    SetClientSize(1060, 600);
    // The console has no button to leave it: Esc closes it, as every window of the program.
    SetKeyPreview(true);
    common::FechaComEsc(*this);

    GbPeriodo = common::Cria<ui::GroupBox>(this, this, "GbPeriodo", 8, 4, 496, 64);
    GbPeriodo->SetCaption("Consulta de lançamentos por período");
    lblPeriodo = common::CriaRotulo(this, GbPeriodo, "Período:", 8, 30, 56);
    dtinicial = common::Cria<ui::DateTimePicker>(this, GbPeriodo, "dtinicial", 64, 26, 100, 24);
    common::CriaRotulo(this, GbPeriodo, "à", 168, 30, 12);
    dtfinal = common::Cria<ui::DateTimePicker>(this, GbPeriodo, "dtfinal", 184, 26, 100, 24);
    BtnOk = Botao(this, GbPeriodo, "BtnOk", "Filtrar", 290, 22, 66, [this] { BtnOkClick(); });
    Button1 = Botao(this, GbPeriodo, "Button1", "Atualizar Dados", 362, 22, 126, [this] { BtnOkClick(); });

    GbConsulta = common::Cria<ui::GroupBox>(this, this, "GbConsulta", 512, 4, 540, 64);
    GbConsulta->SetCaption("Consulta no servidor de integração");
    BtnConsultaNota =
        Botao(this, GbConsulta, "BtnConsultaNota", "Consulta Documento", 8, 22, 146, [this] { BtnConsultaNotaClick(); });
    BtnReenviarXml = Botao(this, GbConsulta, "BtnReenviarXml", "Reenviar Xml selecionado", 160, 22, 190,
                           [this] { BtnReenviarXmlClick(); });
    Button2 = Botao(this, GbConsulta, "Button2", "Enviar todos", 356, 22, 130, [this] { Button2Click(); });

    GbServidor = common::Cria<ui::GroupBox>(this, this, "GbServidor", 8, 72, 520, 56);
    GbServidor->SetCaption("Servidor de integração");
    BtnConfig = Botao(this, GbServidor, "BtnConfig", "Configurações", 8, 18, 120, [this] { BtnConfigClick(); });
    RdApiDravelin = common::Cria<ui::RadioButton>(this, GbServidor, "RdApiDravelin", 140, 24, 110, 22);
    RdApiDravelin->SetCaption("APi Dravelin");
    RdApiOnvio = common::Cria<ui::RadioButton>(this, GbServidor, "RdApiOnvio", 256, 24, 100, 22);
    RdApiOnvio->SetCaption("APi Onvio");
    rdNaoIntegrar = common::Cria<ui::RadioButton>(this, GbServidor, "rdNaoIntegrar", 362, 24, 100, 22);
    rdNaoIntegrar->SetCaption("Desativar");
    // Choosing "Desativar" switches the integration off at once; the other
    // choices wait for "Configurações".
    rdNaoIntegrar->OnClick = [this](ui::Component&) {
        // carregando_ is true while CarregaIni sets the radio buttons. Without that test, loading
        // a disabled configuration could come back here, save it and load it again.
        if (rdNaoIntegrar->Checked() && !carregando_) BtnConfigClick();
    };

    DBGridOnvio = common::Cria<ui::StringGrid>(this, this, "DBGridOnvio", 8, 136, 1044, 456);
    // These nine columns and the cel array in Mostra must keep the same order and number, as both
    // are walked by the same index.
    const std::pair<const char*, int> colunas[] = {{"Status", 90},     {"Data Emissão", 100},  {"Serie", 50},
                                                   {"Numero", 70},     {"Total", 80},          {"Chave ID", 370},
                                                   {"Protocolo", 110}, {"Id Integração", 110}, {"Código", 60}};
    DBGridOnvio->SetColCount(9);
    // The heading plus one blank row, the same shape Mostra gives an empty list.
    DBGridOnvio->SetRowCount(2);
    for (int c = 0; c < 9; ++c) {
        DBGridOnvio->SetCells(c, 0, colunas[c].first);
        DBGridOnvio->SetColWidths(c, colunas[c].second);
    }

    PnlStatus = common::Cria<ui::Panel>(this, this, "PnlStatus", 330, 260, 400, 60);
    PnlStatus->SetCaption("Aguarde XML sendo processado...");
    PnlStatus->Hide();
    OnShow = [this](ui::Component&) { FormShow(); };
    Criado();
}

TFrmGerOnvio::~TFrmGerOnvio() {
    if (gGerOnvio == this) gGerOnvio = nullptr;
}

// The handlers hide the waiting panel only when they succeed, so it is hidden here too, or it
// would stay over the grid after a failure. Exceptions not derived from std::exception pass
// through.
void TFrmGerOnvio::Executa(const std::function<void()>& acao) {
    try {
        acao();
    } catch (const std::exception& e) {
        PnlStatus->Hide();
        ui::ShowMessage(e.what());
    }
}

void TFrmGerOnvio::FormShow() {
    // The dates are set first because AtualizaLista reads them from the pickers. Each showing goes
    // back to today's notes alone.
    dtinicial->SetDate(sys::Date());
    dtfinal->SetDate(sys::Date());
    Executa([this] {
        CarregaIni();
        AtualizaLista();
    });
}

// Reads the settings through the logic first, then makes the controls match them. BtnConfigClick
// also ends here, so the window shows what was stored and not merely what was clicked.
void TFrmGerOnvio::CarregaIni() {
    ger_->CarregaIni();
    using Escolha = contabil::TConsoleContabil::Escolha;
    const bool ativo = ger_->escolha != Escolha::Desativar;
    // Showing what the file says is no choice of the user's: nothing is written.
    carregando_ = true;
    RdApiDravelin->SetChecked(ger_->escolha == Escolha::Dravelin);
    RdApiOnvio->SetChecked(ger_->escolha == Escolha::Onvio);
    rdNaoIntegrar->SetChecked(!ativo);
    carregando_ = false;
    // GbServidor is left enabled, as it is the way to switch the integration back on.
    GbPeriodo->SetEnabled(ativo);
    GbConsulta->SetEnabled(ativo);
    GbPeriodo->SetCaption(ativo ? "Consulta de lançamentos por período"
                                : "Consulta de lançamentos por período / DESATIVADO");
    GbConsulta->SetCaption(ativo ? "Servidor de integração" : "Servidor de integração / DESATIVADO");
    for (ui::Control* c : std::initializer_list<ui::Control*>{lblPeriodo, dtinicial, dtfinal}) {
        ui::Font f = c->Font();
        f.color = ativo ? ui::clBlack : ui::clGray;
        c->SetFont(f);
    }
}

void TFrmGerOnvio::AtualizaLista() {
    // If the query fails, Filtra throws before replacing Linhas; Mostra is then skipped and the
    // grid still matches the old list.
    ger_->Filtra(dtinicial->Date(), dtfinal->Date());
    Mostra();
}

// Three notes give four rows, heading included; none gives two, with row 1 blanked so that old
// text does not remain. If the selected row was 5 and only two notes are left, the selection
// returns to row 1.
void TFrmGerOnvio::Mostra() {
    const auto& l = ger_->Linhas;
    DBGridOnvio->SetRowCount(l.empty() ? 2 : static_cast<int>(l.size()) + 1);
    if (l.empty())
        for (int c = 0; c < 9; ++c) DBGridOnvio->SetCells(c, 1, "");
    for (std::size_t i = 0; i < l.size(); ++i) {
        const LinhaGerOnvio& r = l[i];
        const std::string cel[] = {r.STATUS,
                                   sys::FormatDateTime("dd/mm/yyyy", r.DATA_EMISSAO_NF),
                                   r.SERIE_NOTA,
                                   std::to_string(r.NUMERO_NOTA_NF),
                                   sys::FormatFloat(",0.00;-,0.00", r.TOTAL.ToDouble()),
                                   r.CHAVE_ACESSO_NFE,
                                   r.PROTOCOLO_NFE,
                                   r.ID_INTEG_ONVIO,
                                   std::to_string(r.COD_NF)};
        for (int c = 0; c < 9; ++c) DBGridOnvio->SetCells(c, static_cast<int>(i) + 1, cel[c]);
    }
    // As a list's first record is current once it opens: the buttons act on a row without a click first.
    if (!l.empty() && (DBGridOnvio->Row() < 1 || DBGridOnvio->Row() > static_cast<int>(l.size())))
        DBGridOnvio->SetRow(1);
}

// Turns the grid row into an index of Linhas: row 1 gives 0, row 3 gives 2. With no notes the
// blank row is not a selection, hence -1.
int TFrmGerOnvio::LinhaSelecionada() const { return ger_->Linhas.empty() ? -1 : DBGridOnvio->Row() - 1; }

// "Filtrar" and "Atualizar Dados": the list read again; the shared
// connection stays as it is (the manager's list is not closed under it).
void TFrmGerOnvio::BtnOkClick() {
    Executa([this] { AtualizaLista(); });
}

void TFrmGerOnvio::BtnConfigClick() {
    using Escolha = contabil::TConsoleContabil::Escolha;
    // Dravelin is also the result when no radio button is checked.
    ger_->escolha = rdNaoIntegrar->Checked() ? Escolha::Desativar
                    : RdApiOnvio->Checked()  ? Escolha::Onvio
                                             : Escolha::Dravelin;
    // Two separate calls on purpose of order: when saving fails and its message has been shown,
    // the settings are still read again and the radio buttons return to the stored choice.
    Executa([this] { ger_->Configura(); });
    Executa([this] { CarregaIni(); });
}

void TFrmGerOnvio::BtnReenviarXmlClick() {
    Executa([this] {
        const std::string r = ger_->ReenviaXml(LinhaSelecionada());
        // ConfirmaOnvio may have shown the panel during the resend, so it goes before the result
        // message appears. Mostra then redraws the rows, whose integration id may be new.
        PnlStatus->Hide();
        Mostra();
        Mensagem(r);
    });
}

void TFrmGerOnvio::Button2Click() {
    Executa([this] {
        // Settings and list are checked before the password is asked, so nobody types it for a
        // send that cannot start.
        const std::string antes = ger_->PodeEnviarTodos();
        if (!antes.empty()) {
            Mensagem(antes);
            return;
        }
        std::string senha;
        // Leaving the prompt gives the same message as a wrong password, but the password check
        // itself is then not run.
        if (!PedeSenha(senha) || !ger_->ConfereSenhaEnviaTodos(senha)) {
            Mensagem("Senha inválida!");
            return;
        }
        const std::string r = ger_->EnviaTodos();
        PnlStatus->Hide();
        Mostra();
        Mensagem(r);
    });
}

void TFrmGerOnvio::BtnConsultaNotaClick() {
    Executa([this] {
        // The settings are read again so the test below uses the stored configuration. The waiting
        // panel is shown only for type "2" with a complete configuration; hiding it afterwards
        // does no harm when it was never shown.
        ger_->CarregaIni();
        if (ger_->config.TipoContabil == "2" && ger_->Configurado()) {
            PnlStatus->SetCaption("Aguardando Consulta da Nota.");
            PnlStatus->Show();
            ui::Application::ProcessMessages();
        }
        const std::string r = ger_->ConsultaNota(LinhaSelecionada());
        PnlStatus->Hide();
        Mensagem(r);
        BringToFront();
    });
}

}  // namespace nfeprogram
