/*
 * Builds the window the two exits-book generators share and runs either generation from it. The
 * base constructor lays out the period, the buttons and the status bar; each derived constructor
 * then sets the click of the shared button. A click reads both dates and hands Gera a lambda
 * around GeraRegSaidasSerieD or GeraRegSaidasMapaResumo. Gera runs it to the end before returning
 * and closes with a message box, on success as on an exception.
 */
#include "backoffice/fiscal/reg_saidas_form.h"

#include <backoffice/purchases/form_helpers.h>
#include <common/control_builder.h>
#include <platform/sys/datetime.h>
#include <platform/ui/application.h>
#include <platform/ui/messages.h>

namespace backoffice::fiscal {

namespace detail {

TFrmGeraLivroSaidas::TFrmGeraLivroSaidas(ui::Component* owner, platform::db::Database& db, int codEmp,
                                         const char* nome, const char* caption, const char* botao)
    : common::TForm(owner), db_(db), codEmp_(codEmp) {
    SetName(nome);
    SetCaption(caption);
    SetClientSize(370, 130);
    GrpPeriodo = common::CriaPeriodo(this, this, "GrpPeriodo", "Período", 8, 8, EdtDataIni, EdtDataFin);
    // No OnClick is set here: the derived constructor gives the button its action, and `botao` its
    // control name.
    BotaoGerar = common::Cria<ui::Button>(this, this, botao, 270, 14, 90, 26);
    BotaoGerar->SetCaption("&Gerar");
    BtnSair = common::Cria<ui::Button>(this, this, "BtnSair", 270, 44, 90, 26);
    BtnSair->SetCaption("&Sair");
    BtnSair->OnClick = [this](ui::Component&) { Close(); };
    StatusBar1 = new ui::StatusBar(this);
    StatusBar1->SetName("StatusBar1");
    StatusBar1->SetParent(this);
    StatusBar1->AddPanel(370);
    TeclasDeNavegacao(false, true);
    OnShow = [this](ui::Component&) { FormShow(); };
    // Freed on closing when shown; a modal one belongs to its opener (often on its stack).
    OnClose = [this](ui::Component&, ui::CloseAction& a) { a = Modal() ? ui::CloseAction::Hide : ui::CloseAction::Free; };
    Criado();
}

void TFrmGeraLivroSaidas::FormShow() {
    purchases::detail::HojeNoPeriodo(EdtDataIni, EdtDataFin);
    if (EdtDataIni->CanFocus()) EdtDataIni->SetFocus();
}

void TFrmGeraLivroSaidas::Gera(const std::function<GeracaoLivroSaidas(const ProgressoLivroSaidas&)>& gera,
                               const char* concluido) {
    // ProcessMessages below handles clicks while the run goes on, so an enabled button could start
    // a second run inside the first.
    BotaoGerar->SetEnabled(false);
    try {
        resultado_ = gera([this](const std::string& passo) {
            StatusBar1->SetSimpleText(passo);
            // The run holds this thread; without this call the new status text would not be
            // painted until it ended.
            ui::Application::ProcessMessages();
        });
        BotaoGerar->SetEnabled(true);
        StatusBar1->SetSimpleText("Registros gravados: " + std::to_string(resultado_.registros) +
                                  "  Itens: " + std::to_string(resultado_.itens));
        ui::ShowMessage(concluido);
    } catch (const std::exception& e) {
        // Enabled again before the box on both paths, so a failed run can be repeated.
        BotaoGerar->SetEnabled(true);
        // A throw skips the assignment above, so without this Resultado() would still give the
        // counts of an earlier run.
        resultado_ = {};
        StatusBar1->SetSimpleText("");
        ui::MessageBox(e.what(), "Atenção", ui::MB_OK | ui::MB_ICONERROR);
    }
}

}  // namespace detail

TFrmGerarRegSaidas::TFrmGerarRegSaidas(ui::Component* owner, platform::db::Database& db, int codEmp)
    : TFrmGeraLivroSaidas(owner, db, codEmp, "FrmGerarRegSaidas", "Gerar Reg.Saídas Mod.2 Série D", "BtnGerar") {
    // The same button under a second name, not another control.
    BtnGerar = BotaoGerar;
    BtnGerar->OnClick = [this](ui::Component&) { BtnGerarClick(); };
}

void TFrmGerarRegSaidas::BtnGerarClick() {
    // Read once before the run, so a date changed while messages are processed does not reach it.
    // The lambda may hold them by reference because Gera calls it before returning.
    const auto ini = EdtDataIni->Date(), fim = EdtDataFin->Date();
    Gera([&](const ProgressoLivroSaidas& p) { return GeraRegSaidasSerieD(db_, codEmp_, ini, fim, p); },
         "Processo Concluído");
}

TFrmGerarRegSaidasMapaResumo::TFrmGerarRegSaidasMapaResumo(ui::Component* owner, platform::db::Database& db,
                                                           int codEmp)
    : TFrmGeraLivroSaidas(owner, db, codEmp, "FrmGerarRegSaidasMapaResumo", "Gerar Livro Saídas Mapa Resumo",
                          "Button1") {
    Button1 = BotaoGerar;
    Button1->OnClick = [this](ui::Component&) { Button1Click(); };
}

void TFrmGerarRegSaidasMapaResumo::Button1Click() {
    // Any answer but Yes leaves before the dates are read, with the registers and the last result
    // untouched.
    if (ui::MessageBox("Confirma a geração do Livro de Saída?", "Atenção", ui::MB_YESNO | ui::MB_ICONQUESTION) !=
        ui::IDYES)
        return;
    const auto ini = EdtDataIni->Date(), fim = EdtDataFin->Date();
    Gera([&](const ProgressoLivroSaidas& p) { return GeraRegSaidasMapaResumo(db_, codEmp_, ini, fim, p); },
         "processo concluído");
}

}  // namespace backoffice::fiscal
