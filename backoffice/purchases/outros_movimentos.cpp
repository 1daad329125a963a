/*
 * Stores and reads two mirrored kinds of movement, other entries and other exits, with one set of
 * queries: the OrigemNota value picks the tables, the supplier or customer column and the access
 * code. Nothing is kept between calls; what travels from one to the next is the movement's code
 * and the type read by LeTipoOutro, which then steers the price, ICMS group and CFOP of the lines.
 * The header comes first because lines and total hang on its code, and FinalizaOutroMovimento
 * comes last because it sums the recorded lines. Refusals leave as ErroNota carrying the text for
 * the user.
 */
#include <backoffice/purchases/outros_movimentos.h>
#include <backoffice/base/empresas_usuario.h>

#include <backoffice/purchases/codigos.h>

#include <backoffice/stock/movimentos.h>
#include <common/register_forms.h>
#include <common/table_register.h>
#include <platform/db/lookup.h>
#include <platform/db/query.h>
#include <platform/sys/format.h>
#include <platform/util/text.h>

namespace backoffice::purchases {

namespace db = platform::db;
using platform::util::Trim;

namespace {

// Every origin other than OutraEntrada counts as an exit in this file, so a new enum value would
// silently use the exit tables.
bool Entrada(OrigemNota o) { return o == OrigemNota::OutraEntrada; }
// Table and column names cannot be bound as SQL parameters, so these helpers return fixed literals
// to be joined into the statements; values from the user go through binds.
std::string Cabecalho(OrigemNota o) { return Entrada(o) ? "OUTRAS_ENTRADAS" : "OUTRAS_SAIDAS"; }
std::string Itens(OrigemNota o) { return Entrada(o) ? "ITENS_OUTRAS_ENTRADAS" : "ITENS_OUTRAS_SAIDAS"; }
std::string ColunaParte(OrigemNota o) { return Entrada(o) ? "COD_FOR" : "COD_CLI"; }

// The movement's rights are asked here too, so no caller writes past them.
void ConfereAcesso(OrigemNota o, const char* tipo) {
    if (!common::Acesso(AcessoOutro(o), tipo)) throw ErroNota(common::kSemPermissao);
}

}  // namespace

const char* AcessoOutro(OrigemNota origem) { return Entrada(origem) ? "M014" : "M013"; }

// Code 0 means a new header and needs the right "I"; any other code updates that row and needs
// "A". Returns the code in both cases, so the caller can attach lines to a header just created.
int GravaCabecalhoOutro(db::Database& banco, const CabecalhoOutro& c) {
    ConfereAcesso(c.origem, c.codOutra == 0 ? "I" : "A");
    if (Trim(c.codParte).empty())
        throw ErroNota(Entrada(c.origem) ? "Digite o Código do Fornecedor" : "Digite o Código do Cliente");
    int resultado = 0;
    EmTransacao(banco, "Erro ao Gravar o Lançamento", [&](db::Transaction& t) {
        const int parte = std::stoi(Trim(c.codParte));
        const int es = std::stoi(Trim(c.codEs));
        int codigo = c.codOutra;
        db::Query q(banco, t);
        if (codigo == 0) {
            db::Query n(banco, t);
            // Numbering runs per table, so an entry and an exit can share a code. COALESCE covers
            // the empty table, where MAX is NULL: the first code is 1, and after 41 comes 42.
            n.SetSQL("SELECT COALESCE(MAX(COD_OUTRA), 0) + 1 FROM " + Cabecalho(c.origem));
            n.Open();
            codigo = n.Fields(0).AsInteger();
            q.SetSQL("INSERT INTO " + Cabecalho(c.origem) + " (COD_OUTRA, DATA_OUTRA, COD_ES, " + ColunaParte(c.origem) +
                     ", COD_EMP, CANCELADA, TOTAL_OUTRA) VALUES (:C, :D, :ES, :P, :E, 0, 0)");
            // Bound apart from the shared list below because only the INSERT has :E. An update
            // leaves the company, the cancelled flag and the total as they were.
            q.ParamByName("E").SetAsInteger(c.codEmp);
        } else {
            q.SetSQL("UPDATE " + Cabecalho(c.origem) + " SET DATA_OUTRA = :D, COD_ES = :ES, " + ColunaParte(c.origem) +
                     " = :P WHERE COD_OUTRA = :C");
        }
        Liga(q, {{"C", codigo}, {"D", db::Value::Date(c.data)}, {"ES", es}, {"P", parte}});
        q.ExecSQL();
        resultado = codigo;
    });
    return resultado;
}

// Check, stock correction and both deletes share one transaction, so the stock and the rows change
// together. A movement with no linked invoice row finds nothing in the join, counts 0 and passes;
// a NULL cancel status is taken as not cancelled.
void ExcluiOutroMovimento(db::Database& banco, OrigemNota origem, int codOutra) {
    ConfereAcesso(origem, "E");
    EmTransacao(banco, "Erro ao Excluir o Lançamento", [&](db::Transaction& t) {
        // Its note is at the tax service: the movement stays with it (cancel the NF-e first).
        if (db::QueryInt(t,
                         "SELECT COUNT(*) FROM NOTA_FISCAL N JOIN " + Cabecalho(origem) +
                             " O ON O.COD_NF = N.COD_NF WHERE O.COD_OUTRA = :C AND COALESCE(N.CHAVE_ACESSO_NFE, '') <> ''"
                             " AND COALESCE(N.STATUS_CANCELADO, 'N') <> 'S'",
                         {{"C", codOutra}}) > 0)
            throw ErroNota("NF-e ja foi enviada não pode ser excluida!");
        db::Query q(banco, t);
        q.SetSQL("SELECT COD_PRO, COD_EMP, QUANT_ITEM, CODIGO_LOCAL_ESTOQUE FROM " + Itens(origem) +
                 " WHERE COD_OUTRA = :C");
        q.ParamByName("C").SetAsInteger(codOutra);
        q.Open();
        struct L {
            int codPro, codEmp, local;
            Currency quant;
        };
        // The lines are copied to memory first because their quantities drive the stock correction
        // and the rows are deleted further down.
        std::vector<L> linhas;
        for (; !q.Eof(); q.Next())
            linhas.push_back({q.FieldByName("COD_PRO").AsInteger(), q.FieldByName("COD_EMP").AsInteger(),
                              q.FieldByName("CODIGO_LOCAL_ESTOQUE").AsInteger(), q.FieldByName("QUANT_ITEM").AsCurrency()});
        q.Close();
        for (const L& l : linhas)
            backoffice::stock::BaixaProduto(t, l.codEmp, l.codPro, Entrada(origem) ? -l.quant : l.quant, l.local);
        // Lines go before the header, so no line is left pointing to a missing movement.
        for (const std::string& tabela : {Itens(origem), Cabecalho(origem)}) {
            db::Query d(banco, t);
            d.SetSQL("DELETE FROM " + tabela + " WHERE COD_OUTRA = :C");
            d.ParamByName("C").SetAsInteger(codOutra);
            d.ExecSQL();
        }
    });
}

// The side is part of the search, so the code of an exit type typed in an entry gives nullopt,
// just like an unknown code. The CFOP pair depends on dentroEstado, so the type must be read again
// when the party moves between in state and out of state.
std::optional<TipoOutro> LeTipoOutro(db::Database& banco, OrigemNota origem, int codEs, bool dentroEstado) {
    const auto lido = db::QueryRow(
        banco,
        "SELECT NOME_ES, CODIGO_LOCAL_ESTOQUE, TIPO_PRECO, CFOP_ESTADO_TRIBUTADO, CFOP_ESTADO_SUBSTITUICAO, "
        "CFOP_FORA_TRIBUTADO, CFOP_FORA_SUBSTITUICAO, COD_GRP_ESPECIFICO FROM TIPO_ES WHERE COD_ES = :C AND "
        "TIPO_ES = :T", {{"C", codEs}, {"T", Entrada(origem) ? "E" : "S"}});
    if (!lido) return std::nullopt;
    const db::Row& q = *lido;
    TipoOutro r;
    r.nome = Trim(q["NOME_ES"].AsString());
    r.local = q["CODIGO_LOCAL_ESTOQUE"].AsInteger();
    r.precoVenda = Trim(q["TIPO_PRECO"].AsString()) == "V";
    r.cfopTributado = q[dentroEstado ? "CFOP_ESTADO_TRIBUTADO" : "CFOP_FORA_TRIBUTADO"].AsInteger();
    r.cfopSubstituicao =
        q[dentroEstado ? "CFOP_ESTADO_SUBSTITUICAO" : "CFOP_FORA_SUBSTITUICAO"].AsInteger();
    r.grupoEspecifico = q["COD_GRP_ESPECIFICO"].AsInteger();
    return r;
}

std::optional<ProdutoOutro> LeProdutoOutro(db::Database& banco, const std::string& codigo, const TipoOutro& tipo,
                                           bool dentroEstado) {
    const std::string c = Trim(codigo);
    db::Value chave(c);
    // Length decides what the text is: up to 7 characters it is the product code and must be a
    // number, from 8 on it is the barcode and stays text. "1234567" searches COD_PRO, "12345678"
    // searches CODIGO_BARRA_PRO. Empty text fails the conversion and returns nullopt without a
    // query.
    if (c.size() < 8) {
        int n = 0;
        if (!platform::sys::TryStrToInt(c, n)) return std::nullopt;
        chave = n;
    }
    const auto lido = db::QueryRow(
        banco,
        "SELECT P.COD_PRO, P.NOME_PRO, P.VALOR_PRO, P.PRECO_CUSTO, P.CST_CF_EST, P.CST_CF_FORA, P.ICMS_CF_EST, "
        "P.ICMS_CF_FORA, P.RED_CF_EST, P.RED_CF_FORA, U.DESCRICAO FROM PRODUTO P LEFT JOIN UNIDADE_MEDIDA U ON "
        "U.CODIGO = P.CODIGO_UNIDADE_SAIDA WHERE " +
            std::string(c.size() < 8 ? "P.COD_PRO = :C" : "P.CODIGO_BARRA_PRO = :C"),
        {{"C", chave}});
    if (!lido) return std::nullopt;
    const db::Row& q = *lido;
    ProdutoOutro p;
    p.codPro = q["COD_PRO"].AsInteger();
    p.nome = Trim(q["NOME_PRO"].AsString());
    p.unidade = Trim(q["DESCRICAO"].AsString());
    p.valor = q[tipo.precoVenda ? "VALOR_PRO" : "PRECO_CUSTO"].AsCurrency();
    // A specific group on the type beats the product's own: with grupoEspecifico 7 every product
    // gets 7, with 0 it gets ICMS_CF_EST or ICMS_CF_FORA. The CST and the reduction still come
    // from the product.
    p.codGrp = tipo.grupoEspecifico > 0 ? tipo.grupoEspecifico : q[dentroEstado ? "ICMS_CF_EST" : "ICMS_CF_FORA"].AsInteger();
    p.cst = Trim(q[dentroEstado ? "CST_CF_EST" : "CST_CF_FORA"].AsString());
    p.reducao = q[dentroEstado ? "RED_CF_EST" : "RED_CF_FORA"].AsCurrency();
    return p;
}

bool SaidasComEstoqueNegativo(db::Database& banco, int codEmp) {
    return Trim(db::QueryString(banco, "SELECT SAIDAS_ESTOQUE_NEGATIVO FROM PARAMETROS WHERE COD_EMP = :E",
                                {{"E", codEmp}})) == "S";
}

// The line is taken by value, so the CFOP and trimmed CST filled in here do not reach the caller's
// copy. The checks run in order and the first failure is the one reported; for quantity and value
// they refuse zero only.
int IncluiLinhaOutraSaida(db::Database& banco, LinhaOutraSaida l, const TipoOutro& tipo, bool dentroEstado) {
    if (l.codGrp <= 0) throw ErroNota("Grupo de ICMS Inválido");
    if (Trim(l.cst).empty()) throw ErroNota("CST Inválido");
    if (l.quant == Currency()) throw ErroNota("Digite a quantidade");
    if (l.valor == Currency()) throw ErroNota("Digite o valor");
    // Both CFOPs are required up front, since the product's group decides only later which of them
    // is used.
    if (tipo.cfopTributado == 0 || tipo.cfopSubstituicao == 0)
        throw ErroNota("CFOP Inválido, verifique o cadastro do tipo de Outras Saídas");
    try {
        const std::string tipoGrupo = db::QueryString(
            banco,
            std::string("SELECT G.TIPO_GRP FROM PRODUTO P JOIN GRUPO_ICMS G ON G.COD_GRP = ") +
                (dentroEstado ? "P.ICMS_CF_EST" : "P.ICMS_CF_FORA") + " WHERE P.COD_PRO = :P",
            {{"P", l.codPro}});
        // A product whose group has type "ST" takes the substitution CFOP, any other the taxed
        // one. The group is read from the product's registration, not from l.codGrp.
        l.cfop = Trim(tipoGrupo) == "ST" ? tipo.cfopSubstituicao : tipo.cfopTributado;
        l.cst = Trim(l.cst);
        return IncluiItemOutraSaida(banco, l);
    } catch (const ErroNota&) {
        throw;
    } catch (const std::exception&) {
        // The form shows refusals only; a database failure is one too.
        throw ErroNota("Erro ao Gravar o Item");
    }
}

// TOTAL is worked out per line to 2 decimals for display and is not a stored column.
void AbreItensOutro(db::Query& grade, OrigemNota origem, int codOutra) {
    AbreGrade(grade,
              "SELECT I.*, P.NOME_PRO, U.DESCRICAO, CAST(I.QUANT_ITEM * I.VALOR_ITEM AS NUMERIC(18,2)) AS TOTAL FROM " +
                  Itens(origem) +
                  " I JOIN PRODUTO P ON P.COD_PRO = I.COD_PRO LEFT JOIN UNIDADE_MEDIDA U ON U.CODIGO = "
                  "P.CODIGO_UNIDADE_SAIDA WHERE I.COD_OUTRA = :C ORDER BY I.ORDEM",
              codOutra);
}

Currency FinalizaOutroMovimento(db::Database& banco, OrigemNota origem, int codOutra) {
    db::Transaction t(banco);
    db::TransactionScope scope(t);
    const auto soma = db::QueryRow(t,
                                   "SELECT COUNT(*), SUM(CAST(QUANT_ITEM * VALOR_ITEM AS NUMERIC(18,4))) FROM " +
                                       Itens(origem) + " WHERE COD_OUTRA = :C",
                                   {{"C", codOutra}});
    // The count is tested before the sum is read, because SUM over no rows is NULL. Both refusals
    // come before the UPDATE, so the stored total stays untouched.
    if (!soma || soma->At(0).AsInteger() == 0) throw ErroNota("Nenhum Item Lançado");
    // Lines are summed at 4 decimals and rounded once, half to even: 10.1250 becomes 10.12. Two
    // lines of 0.3333 give 0.6666 and so 0.67, although the grid shows 0.33 for each.
    const Currency total = soma->At(1).AsCurrency().RoundHalfEven(2);
    if (total < Currency()) throw ErroNota("Não pode finalizar uma venda com valor negativo");
    db::Execute(t, "UPDATE " + Cabecalho(origem) + " SET TOTAL_OUTRA = :T WHERE COD_OUTRA = :C",
                {{"T", total}, {"C", codOutra}});
    scope.Commit();
    return total;
}

std::vector<LinhaConsultaOutro> ConsultaOutros(db::Database& banco, OrigemNota origem, const FiltroOutro& f) {
    if (f.inicio > f.fim) throw ErroNota("A data final não pode ser menor que a data inicial");
    if (f.tipo == ConsultaOutro::Codigo && Trim(f.codigo).empty()) throw ErroNota("Digite o Código");
    const bool e = Entrada(origem);
    std::string sql = "SELECT O.COD_OUTRA, O.NUMERO_NOTA_FISCAL, O.DATA_OUTRA, O.COD_ES, O.COD_EMP, O.CANCELADA, "
                      "O.TOTAL_OUTRA, O." + ColunaParte(origem) + " AS PARTE, " +
                      (e ? "F.RAZAO_FOR" : "C.NOME_CLI") + " AS NOME, T.NOME_ES FROM " + Cabecalho(origem) + " O " +
                      (e ? "LEFT JOIN FORNECEDOR F ON F.COD_FOR = O.COD_FOR" : "LEFT JOIN CLIENTE C ON C.COD_CLI = O.COD_CLI") +
                      " LEFT JOIN TIPO_ES T ON T.COD_ES = O.COD_ES WHERE 1 = 1";
    // A search by code ignores the period and the type, but the company filter below still
    // applies. The date order is checked above even for this search.
    if (f.tipo == ConsultaOutro::Codigo) {
        sql += " AND O.COD_OUTRA = :COD";
    } else {
        sql += " AND O.DATA_OUTRA BETWEEN :INI AND :FIM";
        if (f.tipo == ConsultaOutro::Parte) sql += " AND O." + ColunaParte(origem) + " = :PARTE";
        if (f.codEs > 0) sql += " AND O.COD_ES = :ES";
    }
    db::Binds empresas;
    AcrescentaEmpresas(sql, empresas, "O.COD_EMP", f.todasEmpresas, f.codEmp, f.codUsu, "EMP");
    // Entries of the same day are ordered by code; for exits the order within a day is left to the
    // database.
    if (f.tipo != ConsultaOutro::Codigo) sql += e ? " ORDER BY O.DATA_OUTRA, O.COD_OUTRA" : " ORDER BY O.DATA_OUTRA";
    db::Binds binds;
    try {
        if (f.tipo == ConsultaOutro::Codigo) {
            binds.emplace_back("COD", std::stoi(Trim(f.codigo)));
        } else {
            binds = {{"INI", db::Value::Date(f.inicio)}, {"FIM", db::Value::Date(f.fim)}};
            if (f.tipo == ConsultaOutro::Parte) binds.emplace_back("PARTE", std::stoi(Trim(f.codParte)));
            if (f.codEs > 0) binds.emplace_back("ES", f.codEs);
        }
    } catch (const std::logic_error&) {
        throw ErroNota(f.tipo == ConsultaOutro::Codigo ? "Digite o Código"
                                                       : (e ? "Fornecedor não Cadastrado" : "Cliente não Cadastrado"));
    }
    // Company binds are added last because the assignment in the period branch replaces the whole
    // list.
    binds.insert(binds.end(), empresas.begin(), empresas.end());
    std::vector<LinhaConsultaOutro> r;
    for (const auto& q : db::QueryRows(banco, sql, binds)) {
        LinhaConsultaOutro l;
        l.codOutra = q["COD_OUTRA"].AsInteger();
        l.numeroNota = q["NUMERO_NOTA_FISCAL"].AsInteger();
        l.data = q["DATA_OUTRA"].AsDateTime();
        l.codEs = q["COD_ES"].AsInteger();
        l.codEmp = q["COD_EMP"].AsInteger();
        l.cancelada = q["CANCELADA"].AsInteger() == 1;
        l.total = q["TOTAL_OUTRA"].AsCurrency();
        l.codParte = q["PARTE"].AsInteger();
        l.parte = Trim(q["NOME"].AsString());
        l.tipo = Trim(q["NOME_ES"].AsString());
        r.push_back(l);
    }
    return r;
}

void ConfereEscolhaOutro(OrigemNota origem, const LinhaConsultaOutro& l, int codEmp) {
    const std::string nota = Entrada(origem) ? "Outras entradas com Nota Fiscal não pode ser alterada ou excluída"
                                             : "Outra Saída com Nota Fiscal não pode ser alterada ou excluída";
    const std::string empresa = "Você está logado na empresa " + std::to_string(codEmp) +
                                "\nEste Lançamento pertence à empresa " + std::to_string(l.codEmp);
    // Entries check the invoice first, exits the company first.
    if (Entrada(origem) && l.numeroNota >= 1) throw ErroNota(nota);
    if (l.codEmp != codEmp) throw ErroNota(empresa);
    if (l.numeroNota >= 1) throw ErroNota(nota);
}

}  // namespace backoffice::purchases
