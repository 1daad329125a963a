#pragma once
// The main menu as data, and the forms it opens by class name.
//
// Every row of the main menu (and every ribbon button and pop-up item that
// opens the same way) names the form class it opens, how (shown without
// blocking or modal), its tag and the right asked first. Each module
// registers the forms it has built under their class names; a row whose
// form is not built yet opens a placeholder naming its caption and class, so
// no row is dead and a form is reachable as soon as it is registered.
#include <common/em_construcao.h>
#include <common/interposer.h>

#include <platform/ui/form.h>
#include <platform/ui/stdctrls.h>

#include <functional>
#include <string>
#include <vector>

namespace backoffice {

enum class Modo { Mostrado, Modal };
enum class Acao { Form, Nenhuma, Sair };
// What a row sets on the form before showing it, besides the tag.
enum class Ajuste { Nenhum, CancelaRecebimento, CancelaPagamento, CodigoEmpresa };

struct LinhaMenu {
    const char* cabecalho;  // the heading the item sits under ("C00", "M00", ...)
    const char* item;       // the item's Name: its access code
    const char* caminho;    // the caption path under the heading ("Produto > Produto")
    Acao acao;
    const char* classe;     // the form class opened ("" for no form)
    Modo modo;
    int tag;                // -1: the form's own
    const char* direito;    // the code whose "I" is asked first ("" none)
    Ajuste ajuste;
    bool oculto;            // designed hidden
};

struct CabecalhoMenu {
    const char* item;
    const char* caption;
};

// The headings of the menu bar, in order, and every row under them.
const std::vector<CabecalhoMenu>& CabecalhosMenu();
const std::vector<LinhaMenu>& LinhasMenu();
// The row of an item name; nullptr when none.
const LinhaMenu* LinhaDoItem(const std::string& item);

// A form of a class, created with the application as owner.
using FabricaForm = std::function<platform::ui::Form*()>;
void RegistraForm(const std::string& classe, FabricaForm fabrica);
bool FormRegistrado(const std::string& classe);
// A lookup no menu row opens, which a code field opens by its class (the
// choice goes back through the field's receiver): AbreForm makes it instead
// of the stand-in. Kept apart from the rows' forms.
void RegistraConsulta(const std::string& classe, FabricaForm fabrica);
bool ConsultaRegistrada(const std::string& classe);
std::vector<std::string> FormsRegistrados();

// A form whose field COD_EMP the menu sets to the company before showing.
struct RecebeCodigoEmpresa {
    virtual ~RecebeCodigoEmpresa() = default;
    virtual void DefineCodigoEmpresa(int codEmp) = 0;
};

using common::TFrmEmConstrucao;

struct AberturaForm {
    std::string classe;
    Modo modo = Modo::Mostrado;
    int tag = -1;
    std::string direito;
    Ajuste ajuste = Ajuste::Nenhum;
    std::string titulo;  // the caption the placeholder shows
    // The access code whose menu right is asked first ("" none): a row's
    // item name, or the button name of a form that no row opens.
    std::string item;
    // Run on the form before it shows (a public field the opener hands over).
    std::function<void(platform::ui::Form&)> prepara;
};

AberturaForm AberturaDaLinha(const LinhaMenu& linha);
// The access code of a form class: the item of the first row that opens it,
// else the ribbon button of a form no row opens; "" for a class neither
// names. With a tag (another form's opening), a lookup ("TFrmCons...") has
// none: it answers a choice there.
inline constexpr int kQualquerTag = -1000000;
std::string CodigoDeAcesso(const std::string& classe, int tag = kQualquerTag);
// Whether the signed-in user may open what the access code names: a super
// group, or a grant of the code (fail closed: a code FUNCOES does not list
// opens to no one else); B002 to B004 to a super group only. Refused without
// a connected data module. The back office's door (common::DefinePortaForms).
bool PodeAbrir(const std::string& item);

// Opens through the door (common::EntraNoForm) with the item's code, or the
// class's (CodigoDeAcesso with the tag) when the opener names none, then
// "I" on `direito` (refused: the "Aviso" box and nothing opened), then the registered form or the placeholder, its tag and
// adjustments, shown. A form shown without blocking frees itself when
// closed and is returned; a modal one runs to its end (nullptr).
platform::ui::Form* AbreForm(const AberturaForm& abertura);
// Told of each form the menu creates, before it is shown (tests, logs).
void DefineAoAbrirForm(std::function<void(platform::ui::Form&, const AberturaForm&)> f);

// Registers the forms of the back office itself.
void RegistraFormsBackoffice();

}  // namespace backoffice
