#pragma once
// The menu's form registry as the windows see it: the forms of the program
// registered by class, and the one way to open one (rights first, then the
// registered form or the stand-in). The menu rows that name these classes
// are the program's (menu_registry.h).
#include <platform/db/database.h>
#include <platform/ui/form.h>

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace backoffice {

enum class Modo { Mostrado, Modal };
// What a row sets on the form before showing it, besides the tag.
enum class Ajuste { Nenhum, CancelaRecebimento, CancelaPagamento, CodigoEmpresa };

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

// An opening of `classe` as a row, a button or another form names it.
inline AberturaForm Abertura(std::string classe, Modo modo, int tag, std::string direito = {},
                             std::string titulo = {}, std::string item = {}, Ajuste ajuste = Ajuste::Nenhum) {
    AberturaForm a;
    a.classe = std::move(classe);
    a.modo = modo;
    a.tag = tag;
    a.direito = std::move(direito);
    a.ajuste = ajuste;
    a.titulo = std::move(titulo);
    a.item = std::move(item);
    return a;
}

// The access code of a form class: the item of the first row that opens it,
// else the ribbon button of a form no row opens; "" for a class neither
// names. With a tag (another form's opening), a lookup ("TFrmCons...") has
// none: it answers a choice there.
inline constexpr int kQualquerTag = -1000000;
std::string CodigoDeAcesso(const std::string& classe, int tag = kQualquerTag);
// Whether the signed-in user may open what the access code names: a super
// group, or a grant of the code (fail closed: a code FUNCOES does not list
// opens to no one else); B002 to B004 to a super group only. Read in
// the signed-in user's database (the door refuses without a connection).
// The back office's door (common::DefinePortaForms).
bool PodeAbrir(platform::db::Database& db, int codUsu, const std::string& item);

// Opens through the door (common::EntraNoForm) with the item's code, or the
// class's (CodigoDeAcesso with the tag) when the opener names none, then
// "I" on `direito` (refused: the "Aviso" box and nothing opened), then the registered form or the placeholder, its tag and
// adjustments, shown. A form shown without blocking frees itself when
// closed and is returned; a modal one runs to its end (nullptr).
platform::ui::Form* AbreForm(const AberturaForm& abertura);
// Another form's opening of a class, modal with its tag (a lookup or a
// register it needs): the class's code asked for that tag.
void AbreModal(const std::string& classe, int tag);
// Told of each form the menu creates, before it is shown (tests, logs).
void DefineAoAbrirForm(std::function<void(platform::ui::Form&, const AberturaForm&)> f);
// The company a row's Ajuste::CodigoEmpresa hands its form, read at the opening.
// Nothing is handed while there is no session.
void DefineEmpresaDoMenu(std::function<std::optional<int>()> empresa);

}  // namespace backoffice
