#pragma once
// What every selection form of the back-office reports shares: the query
// made of a fixed base text and fixed clauses whose values are parameters,
// the title followed by the period, the standard page header of the
// templates, and the run itself (transaction, template, company and title,
// preview or print).
#include <platform/db/query.h>
#include <platform/db/transaction.h>
#include <platform/report/model.h>
#include <platform/report/prepared.h>
#include <platform/sys/datetime.h>

#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace backoffice::reports {

// The text of a report query: the base text, then the clauses in the order
// they are added. Clause texts are fixed; values only ever go in as
// parameters.
class ConsultaRelatorio {
public:
    explicit ConsultaRelatorio(std::string base) : sql_(std::move(base)) {}
    ConsultaRelatorio& Acrescenta(std::string_view clausula);
    ConsultaRelatorio& Acrescenta(std::string_view clausula, std::string parametro, platform::db::Value valor);
    // Only a value for a parameter the text already names.
    ConsultaRelatorio& Parametro(std::string parametro, platform::db::Value valor);

    const std::string& Sql() const { return sql_; }
    // Sets the text and the values on the query (which stays closed).
    void Aplica(platform::db::Query& q) const;

private:
    std::string sql_;
    std::vector<std::pair<std::string, platform::db::Value>> parametros_;
};

// The title of a report over a period: the text, the first date, the
// separator (" a ", or " à " where a form says so) and the last date, each
// date in the short date format.
std::string TituloComPeriodo(std::string_view titulo, platform::sys::TDateTime inicio,
                             platform::sys::TDateTime fim, std::string_view separador = " a ");

// The standard page header: the company label `QRLNomeEmpresa` ([EMPRESA])
// and the title label `QRLTitulo` ([TITULO]) at the left, "Emissão:",
// "Hora:" and "Página:" with the printing date, time and page at the right,
// and a rule. The template's own page-header objects (the column captions,
// labels under the title) move down under it; a template without a page
// header gets one. Variables EMPRESA and TITULO are declared when missing.
inline constexpr double kAlturaCabecalho = 18.0;
void MontaCabecalho(platform::report::Report& r);

enum class SaidaRelatorio { Visualizar, Imprimir };

// What a run needs of the program: the data module's default transaction
// and the company name shown in the main window's status bar.
struct ContextoRelatorio {
    platform::db::Transaction& transacao;
    std::string nomeEmpresa;
    int codUsu = 0;  // the signed-in user: "Todas as Empresas" reads their companies only
};

// A run of a selection form, in the order the forms follow: commit the
// transaction if active and start it; set and open the query; load the
// template (a bare name is looked up in the program's Report folder), bind
// the query as dataset `dataset`, build the header, set EMPRESA and, when
// `titulo` is not empty, TITULO; `prepara` may adjust the report (hooks,
// totals walked over the query); show or print it; commit and close the
// query unless `manterAberta`. A database error leaves the transaction open
// for the next run or the close of the form.
struct ExecucaoRelatorio {
    std::string modelo;
    std::string dataset = "Q";
    std::string titulo;
    bool manterAberta = false;
    bool cabecalhoPadrao = true;  // false: the template draws its whole page header
    std::string impressora;       // the preview prints on this installed printer (else the default)
    std::function<void(platform::report::Report&)> prepara;
};
void ExecutaRelatorio(const ContextoRelatorio& ctx, platform::db::Query& q, const ConsultaRelatorio& consulta,
                      const ExecucaoRelatorio& execucao, SaidaRelatorio saida);
// The same run over a query that `abre` sets up and opens itself.
void ExecutaRelatorio(const ContextoRelatorio& ctx, platform::db::Query& q,
                      const std::function<void(platform::db::Query&)>& abre, const ExecucaoRelatorio& execucao,
                      SaidaRelatorio saida);

// Where a prepared report goes: the preview window maximised or the printer
// after its dialog. Tests put their own in place (a PDF file, say); an empty
// function restores the default.
using ApresentaRelatorio = std::function<void(const platform::report::PreparedReport&, SaidaRelatorio,
                                              const std::string& titulo)>;
void DefineApresentacao(ApresentaRelatorio f);
// Shows or prints a report a form prepared itself, the same way; the
// preview's print button uses `impressora` when it is installed.
void Apresenta(const platform::report::PreparedReport& p, SaidaRelatorio saida, const std::string& titulo,
               const std::string& impressora = {});

}  // namespace backoffice::reports
