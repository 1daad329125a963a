/*
 * Looks up a document's registration data behind a captcha, in a modal window. Showing the window
 * starts a timer that fires once and loads the first picture; the button then sends the typed text
 * with the document. Both jobs run as worker tasks holding shared pointers to what they use, so a
 * task may outlast the window. Their results return to the window thread through one helper that
 * checks whether the window still lives. A successful query fills the window's public fields and
 * then ends the modal loop, after which the caller reads them.
 */
#include "backoffice/products/consulta_receita_form.h"

#include <common/control_builder.h>
#include <common/thread_list.h>

#include <platform/sys/paths.h>
#include <platform/ui/thread.h>
#include <platform/util/text.h>

#include <atomic>
#include <fstream>
#include <stdexcept>

namespace backoffice::products {

using common::Cria;
using common::CriaRotulo;

namespace {
// Runs f on the window thread while the window still exists; callable from
// a task after the window is gone, as it touches only the flag it is given.
void NaJanela(const std::shared_ptr<bool>& vivo, std::function<void()> f) {
    // The flag is tested when the closure runs, not when it is queued, so a window destroyed in
    // between is noticed. A plain bool is enough as long as the window is destroyed on that same
    // thread.
    ui::RunOnWindowThread([vivo, f = std::move(f)] {
        if (*vivo) f();
    });
}

// A folder that cannot be created becomes a null pointer instead of an exception leaving the
// constructor; AtualizarCaptcha tests for it and treats it like a missing picture.
std::shared_ptr<platform::sys::TempFolder> PastaCaptcha() {
    try {
        return std::make_shared<platform::sys::TempFolder>("mvcaptcha");
    } catch (const std::exception&) {
        return nullptr;  // no picture can be shown; the window still works
    }
}
}  // namespace

TfmConsultaReceita::TfmConsultaReceita(ui::Component* owner)
    : TForm(owner),
      ConsultaCNPJ(std::make_shared<fiscal::lookups::TOrviConsultaCNPJ>()),
      ConsultaCPF(std::make_shared<fiscal::lookups::TOrviConsultaCPF>()),
      vivo_(std::make_shared<bool>(true)),
      pasta_(PastaCaptcha()),
      trava_(std::make_shared<std::mutex>()) {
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
    Timer1 = new ui::Timer(this);
    Timer1->SetInterval(100);
    // Stays off until FormShow, so no tick comes before the caller has set the document and its
    // type.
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

// Cleared while the members still exist, so closures queued but not yet run do nothing; running
// tasks go on with their own shared pointers.
TfmConsultaReceita::~TfmConsultaReceita() { *vivo_ = false; }

void TfmConsultaReceita::FormShow() {
    // Chosen at show time because TipoConsulta is set after construction. The mask goes in before
    // the text, so the document is laid out under the right one: 11 digits for a CPF, 14 for a
    // CNPJ.
    EditCNPJ->SetEditMask(TipoConsulta == TTipoConsultaReceita::consCPF ? "000.000.000-00;1;_" : "00.000.000/0000-00;1;_");
    EditCNPJ->SetText(CPFCNPJ);
    Timer1->SetEnabled(true);
}

void TfmConsultaReceita::Timer1Timer() {
    // Turned off first, which makes the timer fire once per showing.
    Timer1->SetEnabled(false);
    AtualizarCaptcha();
    if (EditCNPJ->CanFocus()) EditCNPJ->SetFocus();
}

void TfmConsultaReceita::AtualizarCaptcha() {
    lblStatus->SetCaption("Carregando Captcha...");
    const bool cnpj = TipoConsulta == TTipoConsultaReceita::consCNPJ;
    auto pj = ConsultaCNPJ;
    auto pf = ConsultaCPF;
    // The task captures `this` but uses it just inside NaJanela closures; everything it touches on
    // the worker thread is a captured copy, since the window may be gone by then.
    common::ListaThreads().Start({[this, vivo = vivo_, pasta = pasta_, trava = trava_, cnpj, pj, pf] {
        try {
            std::string png;
            {
                // Held for the component's call alone, not while the file is written.
                // ButBuscarClick takes the same mutex, so a refresh waits for a running query.
                std::lock_guard<std::mutex> l(*trava);
                if (cnpj) pj->Captcha(png);
                else pf->Captcha(png);
            }
            // No picture (a web-service provider serves none) is a captcha not loaded.
            if (png.empty() || !pasta) throw std::runtime_error("sem captcha");
            // A new name each time: the picture shown keeps reading its file.
            static std::atomic<unsigned> seq{0};
            // The counter is static, shared by all windows, and atomic because tasks may overlap;
            // the first file is captcha1.png.
            const std::string arquivo = pasta->File("captcha" + std::to_string(++seq) + ".png");
            std::ofstream out(arquivo, std::ios::binary | std::ios::trunc);
            out << png;
            out.close();
            // Tested after close, as buffered bytes may fail to reach the disk just then.
            if (!out) throw std::runtime_error("captcha não gravado");
            NaJanela(vivo, [this, arquivo] {
                try {
                    Image1->LoadFromFile(arquivo);
                } catch (const std::exception&) {
                    return;  // not a picture: the old one and the typed text stay
                }
                // The old text answered the previous picture, so it is dropped once the new one
                // has loaded.
                EditCaptcha->SetText("");
                if (EditCaptcha->CanFocus()) EditCaptcha->SetFocus();
            });
        } catch (const std::exception&) {
            // A captcha that cannot be loaded leaves the old picture.
        }
        NaJanela(vivo, [this] { lblStatus->SetCaption("Captcha Pronto..."); });
    }});
}

void TfmConsultaReceita::ButBuscarClick() {
    // Taken in the window thread before the task starts.
    const std::string cnpj = EditCNPJ->Text();
    const std::string captcha = EditCaptcha->Text();
    const bool remover = ckRemoverEspacosDuplos->Checked();
    const bool pj = TipoConsulta == TTipoConsultaReceita::consCNPJ;
    auto comp = ConsultaCNPJ;
    common::ListaThreads().Start({[this, vivo = vivo_, trava = trava_, cnpj, captcha, remover, pj, comp] {
        if (platform::util::Trim(captcha).empty()) {
            NaJanela(vivo, [this] {
                lblStatus->SetCaption("É necessário Digitar o Captcha!");
                if (EditCaptcha->CanFocus()) EditCaptcha->SetFocus();
            });
            return;
        }
        NaJanela(vivo, [this] { lblStatus->SetCaption("Consultando..."); });
        if (!pj) return;
        try {
            // A unique_lock, so that it can be released by hand as soon as the answer is copied.
            std::unique_lock<std::mutex> l(*trava);
            if (comp->Consulta(cnpj, captcha, remover)) {
                // Copied under the lock: the component is shared, and the next query could
                // overwrite the answer before the window thread reads it.
                fiscal::lookups::TOrviConsultaCNPJWSResposta r = *comp;
                l.unlock();
                NaJanela(vivo, [this, r] {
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
                    // Set last, because it ends ShowModal and the caller then reads the fields
                    // above.
                    SetModalResult(ui::mrOk);
                });
                return;
            }
        } catch (const std::exception&) {
        }
        // Reached both when Consulta returns false and when it throws; the lock is already
        // released as its scope has ended.
        NaJanela(vivo, [this] { lblStatus->SetCaption("Erro na Consulta..."); });
    }});
}

// The type and document must be set before ShowModal, since FormShow reads them, and the answer is
// copied out before `f` is destroyed. Tipo, Abertura and Situacao are not passed on.
std::optional<common::clientes::DadosCadastrais> ConsultaReceita(ui::Component* dono, bool cnpj,
                                                                 const std::string& documento) {
    TfmConsultaReceita f(dono);
    f.TipoConsulta = cnpj ? TTipoConsultaReceita::consCNPJ : TTipoConsultaReceita::consCPF;
    f.CPFCNPJ = documento;
    if (f.ShowModal() != ui::mrOk) return std::nullopt;
    common::clientes::DadosCadastrais d;
    d.razao = f.Razao;
    d.fantasia = f.Fantasia;
    d.endereco = f.Endereco;
    d.numero = f.Numero;
    d.complemento = f.Complemento;
    d.bairro = f.Bairro;
    d.cidade = f.Cidade;
    d.uf = f.UF;
    d.cep = f.CEP;
    return d;
}

}  // namespace backoffice::products
