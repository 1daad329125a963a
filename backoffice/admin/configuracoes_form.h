#pragma once
// TFrmConfiguracoes ("Configurações"): the signed-in company's PARAMETROS
// row on tabs, written back in one statement by "&OK". The fields are built
// from one table (control, column, how the value is stored), so loading and
// saving follow the same rules for every column.
#include "backoffice/base/contexto_forms.h"
#include "backoffice/admin/configuracoes_service.h"

#include <common/campo_codigo.h>
#include <common/interposer.h>

#include <platform/db/query.h>
#include <platform/ui/dialogs.h>
#include <platform/ui/extctrls.h>

#include <map>
#include <memory>
#include <string>

namespace backoffice::admin {

// A colour as the window toolkit writes it: the name of a named colour
// ("clRed"), else "$" and eight hexadecimal digits of 0x00BBGGRR. Unknown
// text gives false.
std::string CorParaTexto(platform::ui::TColor cor);
bool TextoParaCor(const std::string& texto, platform::ui::TColor& cor);

class TFrmConfiguracoes : public common::TForm {
    ContextoForms cx_;  // the database and session it works on

public:
    TFrmConfiguracoes(platform::ui::Component* owner, const ContextoForms& cx);

    platform::ui::PageControl* Paginas;
    platform::ui::Button *btnOK, *btnCancelar;
    platform::ui::OpenDialog* OpenDialog1;

    // A field by its name (nullptr when none), for the lookups and tests.
    platform::ui::Control* Campo(const std::string& nome) const;
    template <class T>
    T& C(const std::string& nome) const {
        return dynamic_cast<T&>(*Campo(nome));
    }

    // The field's page (and inner page) shown, and the focus put on it.
    void Foca(const std::string& nome);

    void FormShow();
    // False when the save stopped or failed: the form stays open with what was typed.
    bool btnOKClick();
    void CarregaCaminhoPadrao();
    // The names of the coded fields, as on opening.
    void PreencheNomes();
    // Leaving a coded field: its name, or the message and the focus back.
    void SaiCodigo(const std::string& campo);
    void BuscaCedente();
    // The consult form of a coded field, by its button or F2.
    void Consulta(const std::string& campo);

    // True when the company had a row when the form opened.
    bool existia = false;

private:
    void Monta();
    void Carrega(const LinhaParametros& linha);
    LinhaParametros Valores() const;
    void Dependentes();
    std::map<std::string, platform::ui::Control*> campos_;
    LinhaParametros lido_;
    ConfiguracoesService service_;
    std::map<std::string, std::unique_ptr<common::CampoCodigo>> codigos_;  // the coded fields but the payee
};

}  // namespace backoffice::admin
