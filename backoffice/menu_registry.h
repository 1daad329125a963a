#pragma once
// The main menu as data, and the forms it opens by class name.
//
// Every row of the main menu (and every ribbon button and pop-up item that
// opens the same way) names the form class it opens, how (shown without
// blocking or modal), its tag and the right asked first. Each module
// registers the forms it has built under their class names; a row whose
// form is not built yet opens a placeholder naming its caption and class, so
// no row is dead and a form is reachable as soon as it is registered.
#include "backoffice/base/abre_form.h"

#include <common/em_construcao.h>
#include <common/interposer.h>

#include <platform/ui/form.h>
#include <platform/ui/stdctrls.h>

#include <functional>
#include <string>
#include <vector>

namespace backoffice {

enum class Acao { Form, Nenhuma, Sair };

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

using common::TFrmEmConstrucao;

AberturaForm AberturaDaLinha(const LinhaMenu& linha);

struct ContextoForms;
// Registers the forms of the back office itself, which open on the context
// (its database and session read at each opening).
void RegistraFormsBackoffice(const ContextoForms& cx);
// The same on the program's own context (startup.cpp).
void RegistraFormsBackoffice();

}  // namespace backoffice
