/*
 * Handles the cash register's day: opening it, working out how much cash it holds, recording
 * withdrawals, building reports per user and period, cancelling old pre-sales on the fiscal
 * printer and closing. Functions that can refuse return a message, and an empty string means
 * success. The context supplies the session (company, register, user), the transactions and the
 * message hook, while TFiscalECF drives the printer, whose command methods return 0 when they
 * succeed. Where both are involved, withdrawals and openings go to the printer first and to the
 * database after, but closing begins with the database.
 */
#include "pos/cash/caixa.h"
#include "pos/core/consulta.h"

#include <platform/db/lookup.h>
#include <platform/sys/format.h>
#include <platform/util/text.h>

#include <cmath>

namespace pos {

namespace {

std::string Linha40(char c = '-') { return std::string(40, c); }
std::string Reais(Currency v) { return sys::FormatCurr("R$ 0.00", v); }
std::string Valor(Currency v) { return sys::FormatCurr("0.00", v); }

// Binds the four parameters shared by the register queries, so the SQL must contain all of them.
// Recebiveis does its own binding because its per-user form has no company or register parameter.
void Parametros(Query& q, ContextoJanelas& dm, TDateTime inicio, TDateTime fim) {
    q.ParamByName("CODEMP").SetAsInteger(dm.sessao.CodEmp);
    q.ParamByName("CODCAI").SetAsInteger(dm.sessao.CodCaixa);
    q.ParamByName("INI").SetAsDateTime(inicio);
    q.ParamByName("FIM").SetAsDateTime(fim);
}

// Runs a prepared query and returns its first column. A SUM over no rows yields NULL, which counts
// as zero here. The query is closed again so that the caller can give it new SQL.
Currency Soma(Query& q) {
    q.Open();
    const Currency v = q.Eof() || q.Fields(0).IsNull() ? Currency() : q.Fields(0).AsCurrency();
    q.Close();
    return v;
}

// Receivables of sales of the period: paid ones join the cash, unpaid ones
// leave the instalments. `usuario` 0: every user.
Currency Recebiveis(ContextoJanelas& dm, Query& q, bool pagos, int usuario, TDateTime inicio, TDateTime fim) {
    q.SetSQL(std::string("SELECT SUM(R.VALOR_CTR) FROM CONTAS_RECEBER R WHERE R.DTPAGTO_CTR IS ") +
             (pagos ? "NOT NULL" : "NULL") +
             " AND R.COD_VENDA IN (SELECT V.COD_VEN FROM VENDAS V WHERE V.DATA_HORA_VEN BETWEEN :INI AND :FIM " +
             (usuario ? "AND V.COD_USU = :CODUSU)" : "AND V.COD_EMP = :CODEMP AND V.COD_CAI = :CODCAI)"));
    q.ParamByName("INI").SetAsDateTime(inicio);
    q.ParamByName("FIM").SetAsDateTime(fim);
    if (usuario) q.ParamByName("CODUSU").SetAsInteger(usuario);
    else {
        q.ParamByName("CODEMP").SetAsInteger(dm.sessao.CodEmp);
        q.ParamByName("CODCAI").SetAsInteger(dm.sessao.CodCaixa);
    }
    return Soma(q);
}

// The table name is joined into the SQL because a name cannot be a bound parameter; callers pass
// fixed literals only. With usuario 0 the user condition is left out along with its parameter.
Currency SomaTabela(ContextoJanelas& dm, Query& q, const char* tabela, int usuario, TDateTime inicio, TDateTime fim) {
    q.SetSQL(std::string("SELECT SUM(VALOR) FROM ") + tabela +
             " WHERE DATA_HORA BETWEEN :INI AND :FIM AND COD_CAI = :CODCAI AND COD_EMP = :CODEMP" +
             (usuario ? " AND COD_USU = :CODUSU" : ""));
    Parametros(q, dm, inicio, fim);
    if (usuario) q.ParamByName("CODUSU").SetAsInteger(usuario);
    return Soma(q);
}

// A TDateTime is a day number plus a fraction of a day, so 45000.75 is 18:00 on day 45000 and its
// floor is midnight of that day.
TDateTime InicioDoDia(TDateTime d) { return std::floor(d); }
// BETWEEN includes both ends, so the end of the day is its last second and not the next midnight,
// which would already belong to the following day.
TDateTime FimDoDia(TDateTime d) { return std::floor(d) + sys::EncodeTime(23, 59, 59); }

}  // namespace

// Serves two steps of the same dialogue. With confirma false it only checks, and an empty answer
// means the register can be opened; with confirma true it repeats the checks and then opens.
std::string AbreCaixa(ContextoJanelas& dm, TFiscalECF& ecf, TDateTime data, TDateTime hora, Currency suprimento, bool confirma) {
    if (suprimento < Currency()) return "Valor do suprimento não pode ser negativo";
    bool aberto = false;
    try {
        aberto = db::QueryExists(db::Scoped{dm.IBTransaction()},
                                 "SELECT CODIGO FROM ABRE_FECHA_CAIXA WHERE DATA_ABRE = :DATA AND COD_CAI = :CODCAI AND "
                                 "COD_EMP = :CODEMP",
                                 {{"DATA", db::Value::Date(std::floor(data))},
                                  {"CODCAI", dm.sessao.CodCaixa},
                                  {"CODEMP", dm.sessao.CodEmp}});
    } catch (const std::exception&) {
        if (dm.Aviso) dm.Aviso("Erro ao verificar se o caixa está aberto", "", "ERRO");
    }
    if (aberto) return "Este Caixa já está Aberto";
    if (!confirma) return "";
    // The printer comes before the insert, so a printer that refuses the opening leaves no row
    // saying the register is open.
    if (ecf.AberturaDoDiaECF(suprimento) != 0) return "Falha na abertura do dia na impressora";
    try {
        db::Execute(db::Scoped{dm.IBTransaction()},
                    "INSERT INTO ABRE_FECHA_CAIXA (CODIGO, COD_EMP, COD_CAI, COD_USU, DATA_ABRE, HORA_ABRE) "
                    "VALUES (GEN_ID(GNT_COD_ABRE_FECHA_CAIXA, 1), :CODEMP, :CODCAI, :CODUSU, :DATA, :HORA)",
                    {{"CODEMP", dm.sessao.CodEmp},
                     {"CODCAI", dm.sessao.CodCaixa},
                     {"CODUSU", dm.sessao.CodUsu},
                     {"DATA", db::Value::Date(std::floor(data))},
                     {"HORA", db::Value::Time(hora - std::floor(hora))}});
    } catch (const std::exception& e) {
        return std::string("Erro ao gravar a Abertura do Caixa, Erro: ") + e.what();
    }
    return "";
}

// Totals the register's day by payment form and computes the cash on hand. Lines are for display,
// while total counts only cash, change, supplies and withdrawals. With DN 500, TR 20, supplies of
// 100, withdrawals of 50 and no receivables paid, total is 500 - 20 + 100 - 50 = 530.
PosicaoDoCaixa PosicaoCaixa(ContextoJanelas& dm, TDateTime dia) {
    PosicaoDoCaixa p;
    const TDateTime ini = InicioDoDia(dia), fim = FimDoDia(dia);
    TransactionScope scope(dm.IBTransaction());
    Query q(dm.IBDatabaseServer());
    const Currency pagos = Recebiveis(dm, q, true, 0, ini, fim);
    const Currency abertos = Recebiveis(dm, q, false, 0, ini, fim);
    q.SetSQL("SELECT F.DESCRICAO, F.TIPO, SUM(P.VALOR) AS TOTAL FROM VENDAS_FORMAS_PAGAMENTO P "
             "JOIN FORMAS_PAGAMENTO F ON F.CODIGO = P.COD_FORMA JOIN VENDAS V ON V.COD_VEN = P.COD_VENDA "
             "WHERE V.COD_EMP = :CODEMP AND V.COD_CAI = :CODCAI AND V.DATA_HORA_VEN BETWEEN :INI AND :FIM "
             "GROUP BY F.DESCRICAO, F.TIPO");
    Parametros(q, dm, ini, fim);
    q.Open();
    Currency dinheiro;
    for (; !q.Eof(); q.Next()) {
        // Trimmed so that padding from the column cannot defeat the comparisons with two-letter
        // codes.
        const std::string tipo = util::Trim(q.FieldByName("TIPO").AsString());
        Currency v = q.FieldByName("TOTAL").AsCurrency();
        if (tipo == "DN") v += pagos;
        if (tipo == "PR") v -= abertos;
        // The side is a label for the screen. TV is neutral and does not touch the cash figure, TR
        // is an exit, and the remaining kinds are entries even when they are not cash.
        const std::string lado = tipo == "TV" ? "Neutro" : tipo == "TR" ? "Saidas" : "Entradas";
        p.linhas.push_back({q.FieldByName("DESCRICAO").AsString(), lado, v});
        if (tipo == "DN") dinheiro += v;
        if (tipo == "TR") dinheiro -= v;
    }
    q.Close();
    const Currency sup = SomaTabela(dm, q, "SUPRIMENTOS_ECF", 0, ini, fim);
    const Currency san = SomaTabela(dm, q, "SANGRIAS_ECF", 0, ini, fim);
    // These two lines are added even when their sums are zero, so the list is never empty on a day
    // without sales.
    p.linhas.push_back({"SUPRIMENTOS", "Entradas", sup});
    p.linhas.push_back({"SANGRIAS", "Saidas", san});
    scope.Commit();
    p.total = dinheiro + sup - san;
    return p;
}

std::string ConfereValorSangria(Currency valor, Currency total) {
    if (valor <= Currency()) return "Verifique o Valor Digitado";
    if (valor > total) return "Valor em caixa inferior ao digitado!";
    return "";
}

// Builds the receipt for a width of 40 columns. The note takes two extra lines, and only when it
// is not empty; the underscores near the end are the line to sign on.
std::vector<std::string> ComprovanteSangriaSuprimento(bool sangria, Currency valor, int codUsu,
                                                      const std::string& nomeUsu, const std::string& obs) {
    std::vector<std::string> l;
    l.push_back(util::PadCenter(sangria ? "S A N G R I A" : "S U P R I M E N T O", 40));
    l.push_back(Linha40('='));
    l.push_back("Valor..: " + Reais(valor));
    l.push_back("Usuario: " + std::to_string(codUsu) + " - " + nomeUsu);
    if (!obs.empty()) {
        l.push_back("Obs....: ");
        l.push_back(obs);
    }
    l.push_back(Linha40('='));
    l.push_back("");
    l.push_back(Linha40('_'));
    l.push_back(util::PadCenter("Assinatura", 40));
    return l;
}

// Checks the amount against today's cash, commands the printer, then writes the row. Each step
// returns at once on failure, so comprovante is filled only after the row is stored and is left
// untouched otherwise. It may be null when no receipt is wanted.
std::string RegistraSangria(ContextoJanelas& dm, TFiscalECF& ecf, Currency valor, const std::string& obs,
                            std::vector<std::string>* comprovante) {
    const std::string m = ConfereValorSangria(valor, PosicaoCaixa(dm, sys::Date()).total);
    if (!m.empty()) return m;
    // Comes before the insert, so a withdrawal the printer refused is not taken off the balance
    // that PosicaoCaixa computes from the table.
    if (ecf.SangriaECF(valor) != 0) return kFalhaSangriaECF;
    try {
        db::Execute(db::Scoped{dm.IBTransaction()},
                    "INSERT INTO SANGRIAS_ECF (CODIGO, DATA_HORA, COO, COD_CAI, COD_EMP, VALOR, COD_USU) "
                    "VALUES (GEN_ID(GNT_COD_SANGRIAS_ECF, 1), :DH, :COO, :CODCAI, :CODEMP, :VALOR, :CODUSU)",
                    {{"DH", db::Value::DateTime(ecf.DataHoraECF())},
                     {"COO", ecf.COOAtual()},
                     {"CODCAI", dm.sessao.CodCaixa},
                     {"CODEMP", dm.sessao.CodEmp},
                     {"VALOR", valor},
                     {"CODUSU", dm.sessao.CodUsu}});
    } catch (const std::exception&) {
        return kErroGravaSangria;
    }
    if (comprovante) *comprovante = ComprovanteSangriaSuprimento(true, valor, dm.sessao.CodUsu, dm.sessao.NomeUsu, obs);
    return "";
}

// Gathers one user's figures for a period and lays them out as 40-column text, also returning the
// amounts as fields. The reads run in one transaction scope and reuse one query, so each must be
// closed before the next SQL is set. The totals at the foot are computed only after the commit.
RelatorioPorUsuario RelatorioUsuario(ContextoJanelas& dm, int codUsu, const std::string& textoUsuario, TDateTime inicio,
                                     TDateTime fim) {
    RelatorioPorUsuario r;
    TransactionScope scope(dm.IBTransaction());
    Query q(dm.IBDatabaseServer());
    const Currency pagos = Recebiveis(dm, q, true, codUsu, inicio, fim);
    const Currency abertos = Recebiveis(dm, q, false, codUsu, inicio, fim);
    // Exits of a kind: every payment form of that kind counts.
    auto saidas = [&](const char* tipo) {
        q.SetSQL("SELECT SUM(P.VALOR) FROM VENDAS_FORMAS_PAGAMENTO P JOIN FORMAS_PAGAMENTO F ON F.CODIGO = P.COD_FORMA "
                 "JOIN VENDAS V ON V.COD_VEN = P.COD_VENDA WHERE F.TIPO = :TIPO AND P.VALOR >= 0 AND "
                 "V.COD_USU = :CODUSU AND V.COD_EMP = :CODEMP AND V.COD_CAI = :CODCAI AND "
                 "V.DATA_HORA_VEN BETWEEN :INI AND :FIM");
        Parametros(q, dm, inicio, fim);
        q.ParamByName("TIPO").SetAsString(tipo);
        q.ParamByName("CODUSU").SetAsInteger(codUsu);
        return Soma(q);
    };
    // Both are fetched before the main query, as the lambda shares q with it; the loop below then
    // subtracts them.
    const Currency troco = saidas("TR"), vale = saidas("TV");

    r.linhas = {Linha40(), "Usuario: " + textoUsuario,
                "Lancamento: " + sys::FormatDateTime("dd/mm/yy - hh:nn:ss", sys::Now()), Linha40(),
                util::PadCenter("PERIODO", 40),
                util::PadCenter(sys::FormatDateTime("dd/mm/yy", inicio) + "-" + sys::FormatDateTime("hh:nn:ss", inicio) +
                                    " - " + sys::FormatDateTime("dd/mm/yy", fim) + "-" +
                                    sys::FormatDateTime("hh:nn:ss", fim),
                                40),
                "Dados relativos a NFCe e Espelho de nota", Linha40(), util::PadCenter("VENDAS", 40, '-'), Linha40()};

    // TR and TV are excluded here because they are shown as deductions from other lines and not as
    // lines of their own.
    q.SetSQL("SELECT F.CODIGO, F.DESCRICAO, F.TIPO, SUM(P.VALOR) AS TOTAL FROM VENDAS_FORMAS_PAGAMENTO P "
             "JOIN FORMAS_PAGAMENTO F ON F.CODIGO = P.COD_FORMA JOIN VENDAS V ON V.COD_VEN = P.COD_VENDA "
             "WHERE V.COD_USU = :CODUSU AND V.COD_EMP = :CODEMP AND V.COD_CAI = :CODCAI AND V.CANCELADA_VEN = 0 "
             "AND V.DATA_HORA_VEN BETWEEN :INI AND :FIM AND F.TIPO NOT IN ('TR', 'TV') "
             "GROUP BY F.CODIGO, F.DESCRICAO, F.TIPO ORDER BY F.CODIGO");
    Parametros(q, dm, inicio, fim);
    q.ParamByName("CODUSU").SetAsInteger(codUsu);
    q.Open();
    for (; !q.Eof(); q.Next()) {
        const std::string tipo = util::Trim(q.FieldByName("TIPO").AsString());
        Currency total = q.FieldByName("TOTAL").AsCurrency();
        if (tipo == "DN") total += pagos;
        if (tipo == "PR") total -= abertos;
        // Change is taken off the cash line and TV amounts off the CV line. With 500 in DN and 20
        // of change the line prints 480, and 480 goes into dinheiro.
        const Currency saida = tipo == "DN" ? troco : tipo == "CV" ? vale : Currency();
        r.linhas.push_back(util::PadRight(q.FieldByName("DESCRICAO").AsString(), 20) + "(+): R$ " + Valor(total - saida));
        if (tipo == "DN") r.dinheiro += total - saida;
    }
    q.Close();
    r.suprimentos = SomaTabela(dm, q, "SUPRIMENTOS_ECF", codUsu, inicio, fim);
    r.sangrias = SomaTabela(dm, q, "SANGRIAS_ECF", codUsu, inicio, fim);
    q.SetSQL("SELECT SUM(TOTAL_VEN) FROM VENDAS WHERE COD_USU = :CODUSU AND COD_EMP = :CODEMP AND COD_CAI = :CODCAI "
             "AND CANCELADA_VEN = 0 AND DATA_HORA_VEN BETWEEN :INI AND :FIM");
    Parametros(q, dm, inicio, fim);
    q.ParamByName("CODUSU").SetAsInteger(codUsu);
    r.totalVendas = Soma(q);
    scope.Commit();

    // Other payment kinds are printed above but do not enter this figure. Cash of 480, supplies of
    // 100 and withdrawals of 50 give 530.
    r.totalEmCaixa = r.dinheiro + r.suprimentos - r.sangrias;
    r.linhas.push_back(Linha40());
    r.linhas.push_back(util::PadRight("Suprimentos", 20) + "(+): " + Reais(r.suprimentos));
    r.linhas.push_back(util::PadRight("Sangrias", 20) + "(-): " + Reais(r.sangrias));
    r.linhas.push_back(Linha40());
    r.linhas.push_back(util::PadRight("Total em Caixa:", 25) + Reais(r.totalEmCaixa));
    r.linhas.push_back(util::PadRight("Total das Vendas:", 25) + Reais(r.totalVendas));
    return r;
}

// Summarises the current user's sales by payment form, first as rows and then as printable text.
// Supplies and withdrawals, when asked for, are appended to the same result as two more rows and
// recognised afterwards by their descriptions.
ResumoDeVendas ResumoVendas(ContextoJanelas& dm, TDateTime inicio, TDateTime fim, bool comSuprimento) {
    ResumoDeVendas r;
    TransactionScope scope(dm.IBTRServer());
    // The query is given the scope's transaction explicitly, because this report reads through
    // IBTRServer and not through the one used by the functions above.
    Query q(dm.IBDatabaseServer(), dm.IBTRServer());
    std::string sql =
        "SELECT P.COD_FORMA, F.DESCRICAO, F.TIPO, SUM(P.VALOR) AS TOTAL FROM VENDAS_FORMAS_PAGAMENTO P "
        "JOIN VENDAS V ON V.COD_VEN = P.COD_VENDA LEFT JOIN FORMAS_PAGAMENTO F ON F.CODIGO = P.COD_FORMA "
        "WHERE V.CANCELADA_VEN = 0 AND V.COD_CAI = :CODCAI AND V.COD_EMP = :CODEMP AND V.COD_USU = :CODUSU "
        "AND V.DATA_HORA_VEN BETWEEN :INI AND :FIM GROUP BY P.COD_FORMA, F.DESCRICAO, F.TIPO";
    // RDB$DATABASE is Firebird's one-row system table, so each part adds exactly one row even when
    // nothing was recorded. The LEFT JOIN above likewise keeps payments whose form has no matching
    // record.
    if (comSuprimento)
        sql += " UNION ALL SELECT 0, 'SUPRIMENTO', '', (SELECT SUM(VALOR) FROM SUPRIMENTOS_ECF WHERE DATA_HORA BETWEEN "
               ":INI AND :FIM AND COD_CAI = :CODCAI AND COD_EMP = :CODEMP) FROM RDB$DATABASE "
               "UNION ALL SELECT 0, 'SANGRIA', '', (SELECT SUM(VALOR) FROM SANGRIAS_ECF WHERE DATA_HORA BETWEEN "
               ":INI AND :FIM AND COD_CAI = :CODCAI AND COD_EMP = :CODEMP) FROM RDB$DATABASE";
    else
        sql += " ORDER BY 2";
    q.SetSQL(sql);
    Parametros(q, dm, inicio, fim);
    q.ParamByName("CODUSU").SetAsInteger(dm.sessao.CodUsu);
    q.Open();
    // A sum with nothing to add arrives as NULL and is stored as zero, so the rows can be added up
    // below without further checks.
    for (; !q.Eof(); q.Next())
        r.linhas.push_back({q.Fields(0).AsInteger(), q.Fields(1).AsString(), q.Fields(2).AsString(),
                            q.Fields(3).IsNull() ? Currency() : q.Fields(3).AsCurrency()});
    q.Close();
    scope.Commit();

    r.impresso = {Linha40(),
                  "Periodo: " + sys::FormatDateTime("dd/mm/yyyy hh:nn:ss", inicio) + " A ",
                  "         " + sys::FormatDateTime("dd/mm/yyyy hh:nn:ss", fim), Linha40(),
                  util::PadCenter("VENDAS", 40, '-')};
    for (const LinhaResumo& l : r.linhas) {
        const std::string d = util::Trim(l.DESCRICAO), t = util::Trim(l.TIPO);
        const bool extra = d == "SUPRIMENTO" || d == "SANGRIA";
        const bool troco = t == "TR" || t == "TV";
        // Supplies and withdrawals are printed but stay out of the total, and TR and TV are
        // subtracted. For DN 100, CV 50, TR 10 and a withdrawal of 30 the total is 140.
        if (!extra) r.total += troco ? -l.TOTAL : l.TOTAL;
        // Chooses the printed sign only; the amount itself is shown as read, so the sign and the
        // calculation above have to be kept in step.
        const bool menos = extra ? d == "SANGRIA" : troco;
        r.impresso.push_back(util::PadRight(l.DESCRICAO, 20) + (menos ? "(-): R$ " : "(+): R$ ") + Valor(l.TOTAL));
    }
    r.impresso.push_back(Linha40());
    r.impresso.push_back(util::PadRight("Total das Vendas:", 25) + Reais(r.total));
    if (comSuprimento) r.impresso.push_back(util::PadRight("* Total não soma suprimento/sangria", 40));
    return r;
}

// Tells whether separate tickets would differ from a joint one. A single line with quantity 1
// gives one ticket either way, so there is nothing to ask; a single line with quantity 2 does
// raise the question.
bool PerguntaFichasSeparadas(const std::vector<ItemFicha>& itens) {
    return !(itens.size() == 1 && itens[0].quant == Currency(1));
}

// Builds one ticket holding the whole sale, or one ticket per unit. The joint ticket keeps each
// line's quantity, and an empty sale gives no ticket at all.
std::vector<std::vector<LinhaFicha>> FichasDaVenda(const std::vector<ItemFicha>& itens, bool separadas) {
    std::vector<std::vector<LinhaFicha>> fichas;
    if (!PerguntaFichasSeparadas(itens) || !separadas) {
        std::vector<LinhaFicha> uma;
        for (const ItemFicha& i : itens) uma.push_back({i.descricao, i.quant, 1});
        if (!uma.empty()) fichas.push_back(uma);
        return fichas;
    }
    // Numbering runs on across items: a line of 2 followed by a line of 3 gives tickets 1 to 5,
    // each with quantity 1.
    int numero = 0;
    for (const ItemFicha& i : itens) {
        // Currency holds a scaled integer, so dividing the raw value by the scale gives the count
        // of whole units.
        const std::int64_t unidades = i.quant.Raw() / Currency::kScale;
        for (std::int64_t u = 0; u < unidades; ++u) fichas.push_back({{i.descricao, Currency(1), ++numero}});
    }
    return fichas;
}

// The document number decides first. Only when it equals the literal below does the customer code
// matter, separating the default customer (N) from another one (C).
std::string ConsumidorIdentificado(const std::string& cnpjCliente, int codCliente, int clientePadrao) {
    if (cnpjCliente != "000.000.000-00") return "V";
    return codCliente == clientePadrao ? "N" : "C";
}

// Adds up counted amounts after conversion. Kind D multiplies by the rate and other kinds divide
// by it, so D with 10 at 5 adds 50 and another kind with 100 at 4 adds 25.
Currency SomaConferencia(const std::vector<EntradaConferencia>& entradas) {
    Currency soma;
    for (const EntradaConferencia& e : entradas) {
        // Entries of zero or less are skipped, so they can neither add to nor lower the sum.
        if (e.valor <= Currency()) continue;
        Currency v = e.valor;
        if (e.tipo == 'D') v *= e.cotacao;
        else if (e.cotacao != Currency()) v /= e.cotacao;
        soma += v;
    }
    return soma;
}

// Turns each open pre-sale up to the given day into a fiscal coupon, pays it, closes it and
// cancels it again, so that both the printer and the database hold a record. Data is loaded
// completely first and the printer work follows, one pre-sale at a time. A coupon that cannot be
// opened skips that pre-sale, while a later printer failure ends the whole run.
void CancelarPreVenda(ContextoJanelas& dm, TFiscalECF& ecf, TDateTime ate) {
    struct Item {
        int ordem = 0, cancelado = 0, produto = 0;
        std::string codigo, descricao, unidade, indice;
        Currency quant, valor, desconto;
    };
    struct Pre {
        int cod = 0;
        std::string nome, cnpj, cidadeUf;
        int cliente = 0, vendedor = 0, tipoVenda = 0;
        std::vector<Item> itens;
    };
    std::vector<Pre> pres;
    {
        TransactionScope scope(dm.IBTRServer());
        Query q(dm.IBDatabaseServer(), dm.IBTRServer());
        q.SetSQL("SELECT P.COD_PRE, P.COD_CLI, P.COD_VEND, P.COD_TPV, C.NOME_CLI, C.CNPJ_CLI, C.CIDRES_CLI, "
                 "C.ESTRES_CLI FROM PRE_VENDA P "
                 "LEFT JOIN CLIENTE C ON C.COD_CLI = P.COD_CLI WHERE P.DATA_PRE <= :DATA AND P.COD_EMP = :CODEMP "
                 "AND P.STATUS_PRE = 0 ORDER BY P.COD_PRE");
        q.ParamByName("DATA").SetAsDate(std::floor(ate));
        q.ParamByName("CODEMP").SetAsInteger(dm.sessao.CodEmp);
        q.Open();
        for (; !q.Eof(); q.Next())
            pres.push_back({q.FieldByName("COD_PRE").AsInteger(), util::Trim(q.FieldByName("NOME_CLI").AsString()),
                            util::Trim(q.FieldByName("CNPJ_CLI").AsString()),
                            util::Trim(q.FieldByName("CIDRES_CLI").AsString() + "-" +
                                       q.FieldByName("ESTRES_CLI").AsString()),
                            q.FieldByName("COD_CLI").AsInteger(), q.FieldByName("COD_VEND").AsInteger(),
                            q.FieldByName("COD_TPV").AsInteger(), {}});
        q.Close();
        q.SetSQL("SELECT I.ORDEM, I.COD_PRO, I.QUANT, I.VALOR, I.DESCONTO, I.CANCELADO, P.DESC_CUPOM, P.CODIGO_BARRA_PRO, "
                 "U.DESCRICAO AS UNIDADE, (SELECT E.INDICE_ECF FROM INDICE_ECF E WHERE E.COD_CAI = :CODCAI AND "
                 "E.COD_EMP = :CODEMP AND E.COD_GRP = P.ICMS_CF_EST) AS INDICE FROM ITENS_PRE_VENDA I "
                 "JOIN PRODUTO P ON P.COD_PRO = I.COD_PRO LEFT JOIN UNIDADE_MEDIDA U ON U.CODIGO = "
                 "P.CODIGO_UNIDADE_SAIDA WHERE I.COD_PRE = :COD ORDER BY I.ORDEM");
        // The same prepared SQL is run once per pre-sale, so the parameters are set and the query
        // closed on each pass.
        for (Pre& p : pres) {
            q.ParamByName("CODCAI").SetAsInteger(dm.sessao.CodCaixa);
            q.ParamByName("CODEMP").SetAsInteger(dm.sessao.CodEmp);
            q.ParamByName("COD").SetAsInteger(p.cod);
            q.Open();
            for (; !q.Eof(); q.Next()) {
                Item i;
                i.ordem = q.FieldByName("ORDEM").AsInteger();
                i.cancelado = q.FieldByName("CANCELADO").AsInteger();
                i.produto = q.FieldByName("COD_PRO").AsInteger();
                i.codigo = util::Trim(q.FieldByName("CODIGO_BARRA_PRO").AsString());
                i.descricao = util::Trim(q.FieldByName("DESC_CUPOM").AsString());
                i.unidade = util::Trim(q.FieldByName("UNIDADE").AsString());
                i.indice = util::Trim(q.FieldByName("INDICE").AsString());
                i.quant = q.FieldByName("QUANT").AsCurrency();
                i.valor = q.FieldByName("VALOR").AsCurrency();
                i.desconto = q.FieldByName("DESCONTO").AsCurrency();
                p.itens.push_back(i);
            }
            q.Close();
        }
        scope.Commit();
    }
    // The cash payment form and its printer index are looked up once, as each coupon below is paid
    // in full with that form.
    const int formaDN = dm.BuscaFormaPagamento("DN");
    const std::string indiceDN = dm.BuscaIndiceForma(formaDN);
    const std::string descricaoDN = dm.BuscaDescricaoFormaNaECF(formaDN);
    const TVendaPreVenda& venda = ecf.VendaPreVenda;
    for (const Pre& p : pres) {
        // Both checks must pass again for each pre-sale; a failure passes over this one and goes
        // on to the next.
        if (!ecf.VerificaGTECF(1) || !ecf.VerificaGTECF2(1)) continue;
        if (ecf.AbreCupomECF(p.cidadeUf, p.nome, p.cnpj) != 0) continue;
        int codVenda = 0;
        // The sale hooks are optional. Without this one the coupon is still printed and codVenda
        // stays 0; with it, a code below 1 means that no sale was made.
        if (venda.AbreVenda) {
            codVenda = venda.AbreVenda(ecf.COOAtual(), sys::StrToIntDef(ecf.NumeroCCFECF(), 0), p.cliente, p.vendedor,
                                       p.tipoVenda);
            if (codVenda < 1) {
                // No sale row: the coupon must not stay open for the next pre-sale.
                ecf.CancelaCupomECF();
                continue;
            }
        }
        Currency total;
        for (const Item& i : p.itens) {
            // Computed in steps on a copy of the quantity: 3 units at 2.50 with a discount of 0.50
            // make 3 x 2.50 - 0.50 = 7.00.
            Currency linha = i.quant;
            linha *= i.valor;
            linha -= i.desconto;
            total += linha;
            if (ecf.VendeItemECF(i.codigo, i.descricao, i.indice, i.unidade, i.quant, i.valor, i.desconto) != 0) return;
            // An item cancelled in the pre-sale is still sold on the coupon and then cancelled
            // there, and its amount leaves the total so that the payment matches the coupon. The
            // query's ordering by ORDEM keeps the sequence of sales in line with the item number
            // passed here.
            if (i.cancelado == 1) {
                if (ecf.CancelaItemECF(i.ordem) != 0) return;
                total -= linha;
            }
            if (venda.RegistraItem)
                venda.RegistraItem(codVenda, i.produto, i.ordem, p.vendedor, i.cancelado, i.quant, i.valor, i.desconto);
        }
        const int cooCupom = ecf.COOAtual(), ccf = sys::StrToIntDef(ecf.NumeroCCFECF(), 0);
        // The order is fixed: subtotal, payment, closing. The || operator stops at the first one
        // that fails, so a coupon is never closed after a refused payment.
        if (ecf.SubtotalizaCupomECF(Currency()) != 0 ||
            ecf.EfetuaFormaPagamentoECF(cooCupom, ccf, total, indiceDN, descricaoDN) != 0 || ecf.FechaCupomFiscal("") != 0)
            return;
        if (venda.AtualizaTotal) venda.AtualizaTotal(codVenda, p.nome, p.cnpj, total);
        // Read once the coupon is closed and before it is cancelled, because this number tells
        // CancelaVenda which sale to undo.
        const int coo = sys::StrToIntDef(ecf.NumeroCupomECF(), 0);
        // The printer cancels first, so the database sale is undone only when the coupon really
        // was.
        if (ecf.CancelaCupomECF() != 0) return;
        dm.CancelaVenda(coo, venda.EstornaEstoque);
        try {
            db::Execute(db::Scoped{dm.IBTRServer()}, "UPDATE PRE_VENDA SET STATUS_PRE = 2 WHERE COD_PRE = :COD",
                        {{"COD", p.cod}});
        } catch (const std::exception&) {
            if (dm.Aviso) dm.Aviso("Erro ao cancelar a pre-venda", "", "ERRO");
        }
    }
}

namespace {

// The station's company's open accounts: another company's tables are not
// this printer's to report.
void RelatorioMesasAbertas(ContextoJanelas& dm, TFiscalECF& ecf) {
    std::vector<std::string> linhas;
    {
        for (const auto& c : db::QueryRows(db::Scoped{dm.IBTRServer()},
                                           "SELECT CONTA, DATA_ABERTURA, HORA_ABERTURA FROM CONTA_CLIENTE WHERE STATUS = 0 "
                                           "AND COD_EMP = :CODEMP ORDER BY CONTA",
                                           {{"CODEMP", dm.sessao.CodEmp}}))
            linhas.push_back(util::PadLeft(c["CONTA"].AsString(), 3, '0') + "   " +
                             sys::DateToStr(c["DATA_ABERTURA"].AsDateTime()) + "   " +
                             sys::TimeToStr(c["HORA_ABERTURA"].AsDateTime()));
    }
    // With no open account nothing is printed. The heading is added after this test, since with it
    // the list would never be empty.
    if (linhas.empty()) return;
    linhas.insert(linhas.begin(), {"<n><ce>Mesas Abertas</ce></n>", " "});
    ecf.RelatorioGerencialECF(linhas, 0);
}

}  // namespace

// Closes the day in the database, then runs the printer's Z with two chores around it: cancelling
// old pre-sales and listing open tables. Each chore runs before the Z when the printer's state
// allows it and otherwise may run after it; the two flags stop a chore from being done twice.
std::string FechaCaixa(ContextoJanelas& dm, TFiscalECF& ecf, TDateTime dataMovimento, TDateTime hora) {
    try {
        FechaDiaDoCaixa(dm, dataMovimento, hora);
    } catch (const std::exception&) {
        // The day is not closed in the database: the Z must not run either.
        return "Erro ao gravar o Fechamento do Caixa";
    }
    const TDateTime hoje = sys::Date();
    // Model numbers above 98 mean a station without a fiscal printer, as the value 99 of the demo
    // station shows, and both chores are skipped there.
    const bool comImpressora = dm.sessao.ModeloECF <= 98;
    // Passes progress text to the hook when one is set; closing works the same without it.
    const auto status = [&ecf](const char* s) {
        if (ecf.StatusFechamento) ecf.StatusFechamento(s);
    };
    bool preVendas = false, mesas = false;
    status("Cancelando Pré Vendas...");
    // In state estRequerZ no coupon work is tried before the Z. The limit is yesterday, so
    // pre-sales made today stay open.
    if (comImpressora && ecf.EstadoECF() != devices::ecf::TOrviECFEstado::estRequerZ &&
        std::floor(dataMovimento) == hoje) {
        CancelarPreVenda(dm, ecf, hoje - 1);
        preVendas = true;
    }
    status("Rel Mesas Abertas...");
    if (comImpressora && ecf.EstadoECF() != devices::ecf::TOrviECFEstado::estRequerZ) {
        RelatorioMesasAbertas(dm, ecf);
        mesas = true;
    }
    ecf.ReducaoZECF();
    status("Cancelando Pré Vendas...");
    // Covers a day closed late, with the limit one day further back. Closing the 10th on the 10th
    // cancels up to the 9th, and closing it on the 11th also cancels up to the 9th, so pre-sales
    // of the closed day itself stay open.
    if (comImpressora && !preVendas && std::floor(dataMovimento) < hoje) CancelarPreVenda(dm, ecf, hoje - 2);
    status("Rel Mesas Abertas...");
    // Reached without the list having been printed only when the printer was in estRequerZ before,
    // so the report comes out once in either case.
    if (comImpressora && !mesas) RelatorioMesasAbertas(dm, ecf);
    return "";
}

}  // namespace pos
