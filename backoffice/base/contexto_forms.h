#pragma once
// What the start-up hands the menu's registrations and, through their
// constructors, the forms: the database and the session values. Both are
// read at each opening, as the company (and the connection) may change
// between two openings.
#include "backoffice/base/sessao.h"

#include <platform/db/database.h>
#include <platform/db/transaction.h>

#include <functional>
#include <memory>
#include <string>

namespace backoffice {

class TDM;
class TDMFiscal;
class Entrada;
class ModuloNFe;

struct ContextoForms {
    std::function<platform::db::Database&()> banco;
    // The data module's session; nullptr while there is none.
    std::function<Sessao*()> sessao;
    // Whether the database is open (rights are refused while it is not).
    std::function<bool()> conectado;
    // The data module's fiscal components, for the NF-e issue and its status marks.
    std::function<TDMFiscal*()> fiscal;
    // The sign-in's and the company choice's steps (the company switch is the data module's).
    std::function<Entrada&()> entrada;
    // What issuing an NF-e asks of the data module, made at each issue.
    std::function<std::unique_ptr<ModuloNFe>()> moduloNFe;

    platform::db::Database& Db() const { return banco(); }
    // The transaction the reports and the shared reads run in.
    platform::db::Transaction& Transacao() const { return banco().DefaultTransaction(); }
    bool Conectado() const { return conectado && conectado(); }
    // Whether there is a session at all (forms made without a data module do nothing).
    bool Presente() const { return sessao && sessao(); }
    int CodEmp() const { return sessao()->CodEmp; }
    int TipoEmp() const { return sessao()->TipoEmp; }
    int CodUsu() const { return sessao()->CodUsu; }
    int CodCaixa() const { return sessao()->CodCaixa; }
    const std::string& RazaoEmp() const { return sessao()->RazaoEmp; }
};

}  // namespace backoffice
