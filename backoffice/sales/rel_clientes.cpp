/*
 * Builds the customer reports as data: a query with its parameters, a title and a template name,
 * without opening anything. The birthday lists of customers and children share one builder driven
 * by a constant table, and the other two choose between fixed texts. The form code applies the
 * query to a grid or passes the whole result to the report engine.
 */
#include "backoffice/sales/rel_clientes.h"

#include "backoffice/sales/nomes.h"

namespace backoffice::sales {

namespace {

// The birthday list of the customers or of their children: its select, the
// three orders (name, code, birth date), the template and the title.
struct ListaAniversario {
    const char* select;
    const char* ordens[3];
    const char* modelo;
    const char* titulo;
};

// The select ends inside its WHERE, so an order clause can be appended as it is; each one starts
// with a blank for that reason. A customer without a birth date fails the BETWEEN and is not
// listed.
constexpr ListaAniversario kClientes{
    "SELECT C.COD_CLI, C.NOME_CLI, C.NASCIMENTO_CLI, C.TELRES_CLI, C.TELCOM_CLI FROM CLIENTE C WHERE"
    " EXTRACT(DAY FROM C.NASCIMENTO_CLI) BETWEEN :DIAINI AND :DIAFIN AND EXTRACT(MONTH FROM C.NASCIMENTO_CLI)"
    " BETWEEN :MESINI AND :MESFIN",
    {" ORDER BY C.NOME_CLI", " ORDER BY C.COD_CLI", " ORDER BY C.NASCIMENTO_CLI, C.NOME_CLI"},
    "RelAniverCliente.rpt", "Relatorio de Cliente [Aniversariantes] no Período "};

// Uses the same four parameter names as the customers' select, which lets one builder fill both.
// The customer's name and telephones come along through the join.
constexpr ListaAniversario kFilhos{
    "SELECT F.NOME, F.DATA_NASCIMENTO, C.COD_CLI, C.NOME_CLI, C.TELRES_CLI, C.TELCOM_CLI FROM FILHOS F INNER"
    " JOIN CLIENTE C ON (C.COD_CLI = F.COD_CLI) WHERE EXTRACT(DAY FROM F.DATA_NASCIMENTO) BETWEEN :DIAINI AND"
    " :DIAFIN AND EXTRACT(MONTH FROM F.DATA_NASCIMENTO) BETWEEN :MESINI AND :MESFIN",
    {" ORDER BY F.NOME", " ORDER BY C.COD_CLI, F.NOME", " ORDER BY F.DATA_NASCIMENTO, F.NOME"},
    "RelAniverFilho.rpt", "Relatorio de Filhos [Aniversariantes] no Período "};

}  // namespace

RelClientes MontaAniversario(const OpcoesAniversario& o) {
    const ListaAniversario& l = o.filhos ? kFilhos : kClientes;
    // The index must follow the sequence in `ordens`: name, code, date. Ordering by date uses the
    // full birth date, year included, so 15/03/1980 comes before 02/03/1990.
    const int ordem = o.ordem == OrdemAniversario::Nome ? 0 : o.ordem == OrdemAniversario::Codigo ? 1 : 2;
    RelClientes r;
    r.consulta = reports::ConsultaRelatorio(l.select);
    r.modelo = l.modelo;
    r.titulo = reports::TituloComPeriodo(l.titulo, o.inicio, o.fim);
    r.consulta.Acrescenta(l.ordens[ordem]);
    // The year of the period is ignored: 10/03 to 20/04 lists those born on days 10 to 20 of March
    // or of April, in any year.
    r.consulta.Parametro("DIAINI", platform::sys::DayOf(o.inicio))
        .Parametro("DIAFIN", platform::sys::DayOf(o.fim))
        .Parametro("MESINI", platform::sys::MonthOf(o.inicio))
        .Parametro("MESFIN", platform::sys::MonthOf(o.fim));
    return r;
}

RelClientes MontaRelClienteGeral(bool porNome) {
    RelClientes r;
    r.consulta = reports::ConsultaRelatorio(
        "SELECT C.COD_CLI, C.NOME_CLI, C.COD_CON, V.NOME_CON, C.TELRES_CLI, C.NASCIMENTO_CLI FROM CLIENTE C INNER JOIN"
        " CONVENIO V ON (V.COD_CON = C.COD_CON)");
    // The code follows the name so that customers of the same name keep a fixed order.
    r.consulta.Acrescenta(porNome ? " ORDER BY C.NOME_CLI, C.COD_CLI" : " ORDER BY C.COD_CLI");
    r.titulo = "Relatório de Cliente - Geral";
    r.modelo = "RelCliGeral.rpt";
    return r;
}

// The summary has one row per blocked customer, the detailed form one per open receivable. Both
// sort by name and then code, which in the detailed one keeps the rows of two customers of the
// same name from mixing. The seller is joined from the left, so a receivable without one still
// appears.
RelClientes MontaRelClienteNeg(bool detalhado) {
    RelClientes r;
    if (!detalhado) {
        r.consulta = reports::ConsultaRelatorio(
            "SELECT C.NOME_CLI, C.COD_CLI, C.NASCIMENTO_CLI, C.CNPJ_CLI, C.TELRES_CLI FROM CLIENTE C WHERE"
            " C.BLOQUEADO_CLI = 'S' ORDER BY C.NOME_CLI, C.COD_CLI");
        r.titulo = "Relatório de Clientes Negativados - Resumido";
        r.modelo = "RelNegRes.rpt";
        return r;
    }
    // The open-receivable test sits in the join, so a blocked customer whose
    // receivables are all paid still shows, as one without any does.
    r.consulta = reports::ConsultaRelatorio(
        "SELECT C.NOME_CLI, C.COD_CLI, C.NASCIMENTO_CLI, C.CNPJ_CLI, C.TELRES_CLI, R.SEQUENCIA_CTR, R.COD_CTR,"
        " R.COD_VENDA, R.DATA_CTR, R.VENCTO_CTR, R.VALOR_CTR, V.NOME_VEND, R.COD_EMP FROM CLIENTE C LEFT JOIN"
        " CONTAS_RECEBER R ON (R.COD_CLI = C.COD_CLI AND R.DTPAGTO_CTR IS NULL) LEFT JOIN VENDEDOR V ON (V.COD_VEND ="
        " R.COD_VEND) WHERE C.BLOQUEADO_CLI = 'S' ORDER BY C.NOME_CLI, C.COD_CLI, R.VENCTO_CTR, R.COD_CTR,"
        " R.SEQUENCIA_CTR");
    r.titulo = "Relatório de Clientes Negativados - Detalhado";
    r.modelo = "RelNegDet.rpt";
    return r;
}

}  // namespace backoffice::sales
