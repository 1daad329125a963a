#pragma once
// The program's own context for the forms: the start-up's data module and
// fiscal set as they are at each opening (startup.cpp makes it).
#include "backoffice/base/contexto_forms.h"

namespace backoffice {

ContextoForms ContextoDoPrograma();

}  // namespace backoffice
