#pragma once
// Database work of the small administrative forms (about box, cash-register
// messages), apart from their windows.
#include <platform/db/database.h>
#include <platform/sys/currency.h>
#include <platform/sys/datetime.h>

#include <string>
#include <vector>

namespace backoffice::admin {

// The about box's texts; ok is false when the database has no SP_VERSION or
// no VERSAO row (the box then keeps its design-time texts).
struct VersoesSobre {
    bool ok = false;
    std::string banco;    // "Versão do Banco: 4.1.2"
    std::string release;  // "Release do sistema: 12"
    std::string sistema;  // "Versão do sistema: 7"
};
VersoesSobre LeVersoes(platform::db::Database& db);

struct Mensagem {
    int cod = 0;
    std::string texto;
};
// The company's messages in database order.
std::vector<Mensagem> ListaMensagens(platform::db::Database& db, int codEmp);
// Each commits at once; database errors propagate.
void IncluiMensagem(platform::db::Database& db, int codEmp, const std::string& texto);
void ExcluiMensagem(platform::db::Database& db, int cod);

}  // namespace backoffice::admin

namespace backoffice::admin {

// The overdue check of the main window: the company's unpaid receivables
// due up to today and, only when there are none, its unpaid payables.
struct ContasVencidas {
    bool receber = false;  // the rows found are receivables
    bool pagar = false;    // ... or payables
    platform::sys::Currency total;
};
ContasVencidas VerificaContasVencidas(platform::db::Database& db, int codEmp, platform::sys::TDateTime hoje);
// "Você tem contas a receber \rTotal: R$ 150,50\rClique aqui" (or "a pagar").
std::string TextoAvisoContas(const ContasVencidas& c);

}  // namespace backoffice::admin
