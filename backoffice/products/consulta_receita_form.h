#pragma once
// TfmConsultaReceita ("Consultar Receita"): the company data of a CNPJ from
// the public company register, through the CNPJ and CPF lookup components;
// the one window of the customer, supplier and company registers.
// The captcha load and the query run as tasks of the program's worker list;
// every change to the window is handed back to the window thread. With no
// provider chosen (the back office's setting) the captcha cannot be loaded
// and every query ends in "Erro na Consulta..."; the service that answers is
// the company component's own `Provedor` and `URLs`.
#include <common/cadastro_cliente_form.h>
#include <common/interposer.h>
#include <fiscal/lookups/consultacnpj.h>
#include <fiscal/lookups/consultacpf.h>

#include <platform/sys/datetime.h>
#include <platform/sys/paths.h>
#include <platform/ui/extctrls.h>
#include <platform/ui/stdctrls.h>

#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

namespace backoffice::products {

namespace ui = platform::ui;

enum class TTipoConsultaReceita { consCPF, consCNPJ };

class TfmConsultaReceita : public common::TForm {
public:
    explicit TfmConsultaReceita(ui::Component* owner = nullptr);
    ~TfmConsultaReceita() override;

    TTipoConsultaReceita TipoConsulta = TTipoConsultaReceita::consCNPJ;
    std::string CPFCNPJ;
    std::string Tipo, Razao, Fantasia, Endereco, Numero, Complemento, Bairro, Cidade, UF, CEP, Situacao;
    platform::sys::TDateTime Abertura{};

    ui::Label *lblStatus, *LabAtualizarCaptcha;
    common::TMaskEdit* EditCNPJ;
    common::TEdit* EditCaptcha;
    ui::Button* ButBuscar;
    ui::Image* Image1;
    ui::CheckBox* ckRemoverEspacosDuplos;
    ui::Timer* Timer1;
    // The components the tasks use (kept alive by the tasks while they run).
    std::shared_ptr<::fiscal::lookups::TOrviConsultaCNPJ> ConsultaCNPJ;
    std::shared_ptr<::fiscal::lookups::TOrviConsultaCPF> ConsultaCPF;

    void FormShow();
    void Timer1Timer();
    void AtualizarCaptcha();
    void ButBuscarClick();

private:
    // False once the window is gone; the tasks hold it, never the window.
    std::shared_ptr<bool> vivo_;
    // The captcha pictures, in a folder of this window's own (removed when
    // the window and the last task are gone).
    std::shared_ptr<platform::sys::TempFolder> pasta_;
    // One lookup of a component at a time, however quickly the user clicks.
    std::shared_ptr<std::mutex> trava_;
};

// The window shown modally for the document typed (`cnpj`: a company's); its
// data on OK, nullopt otherwise: the customer and supplier registers' lookup.
std::optional<common::clientes::DadosCadastrais> ConsultaReceita(ui::Component* dono, bool cnpj,
                                                                 const std::string& documento);

}  // namespace backoffice::products
