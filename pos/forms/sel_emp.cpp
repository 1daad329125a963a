/*
 * Lets the signed-in user pick a company and writes it to the shared session. OnCloseQuery answers
 * with PodeFechar, which each showing resets to false, so both buttons must set it before they
 * call Close.
 */
#include "pos/forms/sel_emp.h"

#include <platform/ui/application.h>
#include <platform/util/text.h>

namespace pos {

namespace ui = platform::ui;

TFrmSelEmp::TFrmSelEmp(ui::Component* owner, ContextoJanelas& dm) : TFrmSelEmpBase(owner), dm_(dm) {
    BtnOk->OnClick = [this](ui::Component&) { BtnOkClick(); };
    BtnSair->OnClick = [this](ui::Component&) { BtnSairClick(); };
    OnKeyPress = [this](ui::Component&, char32_t& k) {
        if (k == U'\r') {
            // Enter is used up here and moves the focus to the next control instead.
            k = 0;
            SelectNext(ActiveControl(), true, true);
        }
    };
    OnShow = [this](ui::Component&) { FormShow(); };
    OnCloseQuery = [this](ui::Component&, bool& pode) { pode = PodeFechar; };
    Criado();
}

void TFrmSelEmp::FormShow() {
    PodeFechar = false;
    MostraEmpresas(common::CompaniesOfUser(dm_.IBDatabaseServer(), dm_.sessao.CodUsu));
}

void TFrmSelEmp::BtnOkClick() {
    if (SemEmpresa()) return;
    // Set before REST_TIPO is read, since that lookup goes by the new company code.
    dm_.sessao.CodEmp = CodigoEscolhido();
    dm_.sessao.RazaoEmp = RazaoEscolhida();
    PodeFechar = true;
    dm_.sessao.REST_TIPO =
        platform::util::Trim(dm_.RetornaStringTabela("REST_TIPO", "PARAMETROS", "COD_EMP", dm_.sessao.CodEmp, true));
    Close();
}

void TFrmSelEmp::BtnSairClick() {
    PodeFechar = true;
    ui::Application::Terminate();
    Close();
}

}  // namespace pos
