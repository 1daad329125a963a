/*
 * Looks up a company's registration: the window shows a captcha picture, takes the typed answer
 * and copies the data found into its own fields. The network calls run in background tasks, and
 * whatever touches the controls or the result fields is sent back to the window thread through
 * NaJanela. The caller sets TipoConsulta and CPFCNPJ before showing the form, and reads the fields
 * after it ends with mrOk. The same lookup object loads the captcha and later receives its answer.
 */
#include "backoffice/sales/consulta_receita_form.h"

#include <common/control_builder.h>
#include <common/thread_list.h>

#include <platform/sys/paths.h>
#include <platform/ui/thread.h>
#include <platform/util/text.h>

#include <filesystem>
#include <fstream>

namespace backoffice::sales {

using common::Cria;
using common::CriaRotulo;

TfmConsultaReceita::TfmConsultaReceita(ui::Component* owner)
    : TForm(owner),
      ConsultaCNPJ(std::make_shared<fiscal::lookups::TOrviConsultaCNPJ>()),
      ConsultaCPF(std::make_shared<fiscal::lookups::TOrviConsultaCPF>()),
      vivo_(std::make_shared<bool>(true)) {
    SetName("fmConsultaReceita");
    SetCaption("Consultar Receita");
    SetBorderStyle(ui::BorderStyle::Dialog);
    SetPosition(ui::Position::ScreenCenter);
    SetClientSize(380, 300);
    lblStatus = Cria<ui::Label>(this, this, "lblStatus", 10, 8, 360, 16);
    CriaRotulo(this, this, "Digite o CNPJ:", 10, 36);
    EditCNPJ = Cria<common::TMaskEdit>(this, this, "EditCNPJ", 140, 32, 170);
    EditCNPJ->SetReadOnly(true);
    Image1 = Cria<ui::Image>(this, this, "Image1", 10, 64, 360, 90);
    Image1->SetStretch(true);
    LabAtualizarCaptcha = Cria<ui::Label>(this, this, "LabAtualizarCaptcha", 10, 158, 160, 16);
    LabAtualizarCaptcha->SetCaption("Atualizar Captcha");
    CriaRotulo(this, this, "Digite o Captcha", 10, 186);
    EditCaptcha = Cria<common::TEdit>(this, this, "EditCaptcha", 140, 182, 170);
    ckRemoverEspacosDuplos = Cria<ui::CheckBox>(this, this, "ckRemoverEspacosDuplos", 10, 214, 360, 20);
    ckRemoverEspacosDuplos->SetCaption("Remover espaços duplos dos dados retornados");
    ButBuscar = Cria<ui::Button>(this, this, "ButBuscar", 140, 244, 110, 30);
    ButBuscar->SetCaption("Consultar");
    // The timer is created stopped; FormShow starts it, and about 100 ms later it loads the first
    // captcha.
    Timer1 = new ui::Timer(this);
    Timer1->SetInterval(100);
    Timer1->SetEnabled(false);
    // As the window sets them: no proxy host, port 8080, no municipality search, no provider.
    ConsultaCNPJ->ProxyPort = "8080";
    ConsultaCNPJ->PesquisarIBGE = false;
    ConsultaCNPJ->Provedor = fiscal::lookups::cwsNenhum;
    ConsultaCPF->HTTP.proxy.port = "8080";
    Timer1->OnTimer = [this](ui::Component&) { Timer1Timer(); };
    LabAtualizarCaptcha->OnClick = [this](ui::Component&) { AtualizarCaptcha(); };
    ButBuscar->OnClick = [this](ui::Component&) { ButBuscarClick(); };
    OnShow = [this](ui::Component&) { FormShow(); };
    TeclasDeNavegacao(false, true);
    Criado();
}

// The flag is shared with the closures already queued for the window thread. Setting it to false
// makes them do nothing when they run after the window is gone.
TfmConsultaReceita::~TfmConsultaReceita() { *vivo_ = false; }

void TfmConsultaReceita::NaJanela(std::function<void()> f) {
    // The closure holds its own copy of the shared flag, so it can test it even after the form has
    // been destroyed. The test is made when the closure runs, not when it is queued, because the
    // window may be closed in between.
    ui::RunOnWindowThread([vivo = vivo_, f = std::move(f)] {
        if (*vivo) f();
    });
}

void TfmConsultaReceita::FormShow() {
    // The mask goes in before the text so that the number is laid out by its own kind: 11 digits
    // for a CPF, 14 for a CNPJ.
    EditCNPJ->SetEditMask(TipoConsulta == TTipoConsultaReceita::consCPF ? "000.000.000-00;1;_" : "00.000.000/0000-00;1;_");
    EditCNPJ->SetText(CPFCNPJ);
    Timer1->SetEnabled(true);
}

void TfmConsultaReceita::Timer1Timer() {
    // Stopped first so that it fires once per showing; otherwise a new captcha would be asked for
    // every 100 ms and wipe what the user is typing.
    Timer1->SetEnabled(false);
    AtualizarCaptcha();
    if (EditCNPJ->CanFocus()) EditCNPJ->SetFocus();
}

void TfmConsultaReceita::AtualizarCaptcha() {
    lblStatus->SetCaption("Carregando Captcha...");
    const bool cnpj = TipoConsulta == TTipoConsultaReceita::consCNPJ;
    // These copies of the shared pointers keep the lookup objects alive for as long as the task
    // runs, even if the form drops its own meanwhile.
    auto pj = ConsultaCNPJ;
    auto pf = ConsultaCPF;
    common::ListaThreads().Start({[this, cnpj, pj, pf] {
        std::string png;
        try {
            if (cnpj) pj->Captcha(png);
            else pf->Captcha(png);
            // The picture is shown from a file of this window's own.
            const auto arquivo = std::filesystem::temp_directory_path() / "mv_captcha.png";
            // The stream is a temporary, so the file is flushed and closed at the end of this
            // statement, before the window thread is told to load it.
            std::ofstream(arquivo, std::ios::binary) << png;
            NaJanela([this, arquivo] {
                // A picture that cannot be read is skipped here, and the answer box is still
                // emptied and focused.
                try {
                    Image1->LoadFromFile(arquivo.string());
                } catch (const std::exception&) {
                }
                EditCaptcha->SetText("");
                if (EditCaptcha->CanFocus()) EditCaptcha->SetFocus();
            });
        } catch (const std::exception&) {
            // A captcha that cannot be loaded leaves the old picture.
        }
        NaJanela([this] { lblStatus->SetCaption("Captcha Pronto..."); });
    }});
}

void TfmConsultaReceita::ButBuscarClick() {
    // Taken in the window thread before the task starts.
    const std::string cnpj = EditCNPJ->Text();
    const std::string captcha = EditCaptcha->Text();
    const bool remover = ckRemoverEspacosDuplos->Checked();
    const bool pj = TipoConsulta == TTipoConsultaReceita::consCNPJ;
    auto comp = ConsultaCNPJ;
    common::ListaThreads().Start({[this, cnpj, captcha, remover, pj, comp] {
        if (platform::util::Trim(captcha).empty()) {
            NaJanela([this] {
                lblStatus->SetCaption("É necessário Digitar o Captcha!");
                if (EditCaptcha->CanFocus()) EditCaptcha->SetFocus();
            });
            return;
        }
        NaJanela([this] { lblStatus->SetCaption("Consultando..."); });
        if (!pj) return;
        try {
            if (comp->Consulta(cnpj, captcha, remover)) {
                // Only the answer part of the lookup object is copied, so the window thread works
                // on its own data while the object is free for another call.
                fiscal::lookups::TOrviConsultaCNPJWSResposta r = *comp;
                NaJanela([this, r] {
                    Tipo = r.EmpresaTipo;
                    Razao = r.RazaoSocial;
                    Abertura = r.Abertura;
                    Fantasia = r.Fantasia;
                    Endereco = r.Endereco;
                    Numero = r.Numero;
                    Complemento = r.Complemento;
                    Bairro = r.Bairro;
                    Cidade = r.Cidade;
                    UF = r.UF;
                    CEP = r.CEP;
                    Situacao = r.Situacao;
                    // Set last, when the fields are filled, since it ends the modal window and the
                    // caller reads them after that.
                    SetModalResult(ui::mrOk);
                });
                return;
            }
        } catch (const std::exception&) {
        }
        // Reached both when the lookup answers false and when it throws. The window stays open, so
        // the user can try again.
        NaJanela([this] { lblStatus->SetCaption("Erro na Consulta..."); });
    }});
}

}  // namespace backoffice::sales
