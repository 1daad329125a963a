/*
 * Stores purchase entries and keeps their stock in step with the item lines. The header is written
 * first, because items carry its code; each item save then books the line's quantity in the same
 * transaction as the row. Changing or deleting lines starts from what is stored: the old quantity
 * is booked back with the opposite sign before the row is touched. Recalculation reads the stored
 * lines, gets the figures from the shared cost functions and writes only derived values, so it
 * moves no stock.
 */
#include "backoffice/purchases/entradas.h"

#include <backoffice/purchases/codigos.h>
#include <platform/db/lookup.h>
#include <platform/db/query.h>
#include <platform/db/transaction.h>
#include <platform/sys/error.h>
#include <platform/sys/format.h>
#include <platform/util/text.h>

namespace backoffice::purchases {

namespace db = platform::db;
using db::Value;

namespace {

// Pads with blanks on the right up to n characters, so "42" with n = 6 becomes "42" and four
// blanks. A longer text is returned whole, not cut.
std::string Direita(std::string s, std::size_t n) {
    if (s.size() < n) s += std::string(n - s.size(), ' ');
    return s;
}
// Pads on the left, which right-aligns amounts; like Direita it never shortens a text.
std::string Esquerda(std::string s, std::size_t n) {
    if (s.size() < n) s = std::string(n - s.size(), ' ') + s;
    return s;
}
// An absent group or CFOP is stored as NULL rather than as code 0.
Value Opcional(const std::optional<int>& v) { return v ? Value(*v) : Value::Null(); }
Value Flag(bool b) { return Value(std::string(b ? "S" : "N")); }

// Books a signed quantity: positive brings goods in, negative takes them back. It runs on the
// caller's query, so the movement commits or rolls back with the caller's other work. It also
// leaves its own SQL in q, so a caller must set its statement after this call, not before.
void Estoque(db::Query& q, int codEmp, int codPro, Currency quant, int local) {
    q.SetSQL("EXECUTE PROCEDURE SP_ATUALIZA_ESTOQUE(:CODEMP, :CODPRO, :QUANT, :LOCAL)");
    Liga(q, {{"CODEMP", codEmp}, {"CODPRO", codPro}, {"QUANT", quant}, {"LOCAL", local}});
    q.ExecSQL();
}

// Takes back the stock of one line (all lines when ordem is 0).
void EstornaEstoque(db::Query& q, db::Transaction& t, int codEnt, int ordem) {
    // A second query on the same transaction reads the lines, because q is needed for the stock
    // procedure.
    db::Query l(t.Owner(), t);
    l.SetSQL("SELECT COD_EMP, COD_PRO, QTD_PRO, CODIGO_LOCAL_ESTOQUE FROM ITENS_ENTRADA WHERE COD_ENT = :E" +
             std::string(ordem ? " AND ORDEM = :O" : ""));
    l.ParamByName("E").SetAsInteger(codEnt);
    if (ordem) l.ParamByName("O").SetAsInteger(ordem);
    // The member order differs from the SELECT: the location (field 3) comes before the quantity
    // (field 2), and the braces below fill the struct by position.
    struct Linha { int emp, pro, local; Currency quant; };
    // The lines are collected and the cursor closed before any stock is moved, so the procedure
    // never runs in the middle of the read.
    std::vector<Linha> v;
    for (l.Open(); !l.Eof(); l.Next())
        v.push_back({l.Fields(0).AsInteger(), l.Fields(1).AsInteger(), l.Fields(3).AsInteger(), l.Fields(2).AsCurrency()});
    l.Close();
    // Product, company and location come from the stored line, not from the screen. A line saved
    // with 12 units at location 3 is booked as -12 at location 3, even if the user has since
    // picked another location.
    for (const auto& x : v) Estoque(q, x.emp, x.pro, -x.quant, x.local);
}

// The parameters that the insert and the update have in common. Each caller adds its own: the
// insert CUSTOSEMDESCONTO and CODIGOES, the update CODENT. A name added here must appear in both
// statements.
db::Binds ParametrosCabecalho(const CabecalhoGravar& c) {
    return {{"CODEMP", c.codEmp}, {"DATAEMI", db::Value::Date(c.emissao)}, {"DATAENT", db::Value::Date(c.entrada)},
            {"CODFOR", c.codFor}, {"TOTAL", c.total}, {"ACRES", c.acrescimo}, {"DESCONTO", c.desconto},
            {"FRETE", c.frete}, {"ICMSFRETE", c.icmsFrete}, {"TIPOENT", c.tipoEnt},
            {"NUMNFENT", platform::util::Trim(c.numero)}, {"SERIE", platform::util::Trim(c.serie)},
            {"BASESUB", c.baseSub}, {"ICMSSUB", c.icmsSub}, {"FRETEINCLUSO", Flag(c.freteIncluso)},
            {"ICMSSUBINCLUSO", Flag(c.icmsSubIncluso)}, {"MODELO", platform::util::Trim(c.modelo)},
            {"TOTALPRODUTOS", c.totalProdutos}};
}

}  // namespace

// Entry 42 takes six places ("42" and four blanks), and a total of 1234.50 formats to eight
// characters, so it gets two blanks in front. A value wider than its column pushes the rest of its
// row to the right. No entries give an empty text.
std::string LinhasDocumentoExistente(const std::vector<EntradaExistente>& v) {
    std::string s;
    for (const auto& e : v) {
        s += "[" + std::to_string(e.codEmp) + "] " + Direita(std::to_string(e.codEnt), 6) + "  " +
             Direita(e.numero, 6) + "  " + Direita(e.fornecedor, 35) + "  R$ " +
             Esquerda(platform::sys::FormatFloat("#,##0.00", e.total.ToDouble()), 10) + "\n";
    }
    return s;
}

// The procedure is called through a SELECT because it hands the new entry's code back as a row.
int EntradaService::InsereCabecalho(const CabecalhoGravar& c) {
    const auto r = db::QueryRow(
        db_,
        "SELECT CODENT FROM SP_INSERT_ENTRADAS(:CODEMP, :DATAEMI, :DATAENT, :CODFOR, :TOTAL, :ACRES, :DESCONTO,"
        " :FRETE, :ICMSFRETE, :TIPOENT, :NUMNFENT, :SERIE, :BASESUB, :ICMSSUB, :FRETEINCLUSO, :ICMSSUBINCLUSO,"
        " :MODELO, :TOTALPRODUTOS, :CUSTOSEMDESCONTO, :CODIGOES)",
        Com(ParametrosCabecalho(c),
            {{"CUSTOSEMDESCONTO", Flag(c.custoSemDesconto)}, {"CODIGOES", c.codigoES}}));
    // 0 means that the procedure returned no row, so callers can't use it as an entry code.
    return r ? r->At(0).AsInteger() : 0;
}

// The entry type (codigoES) and custoSemDesconto are not among the columns set here; the stored
// values stay as the insert left them.
void EntradaService::AlteraCabecalho(const CabecalhoGravar& c) {
    db::Execute(db_,
                "UPDATE ENTRADAS SET COD_EMP = :CODEMP, DATAEMI_ENT = :DATAEMI, DATAENT_ENT = :DATAENT,"
                " COD_FOR = :CODFOR, TOTAL_ENT = :TOTAL, ACRES_ENT = :ACRES, DESC_ENT = :DESCONTO, FRETE_ENT = :FRETE,"
                " ICMSFRETE_ENT = :ICMSFRETE, TIPO_ENT = :TIPOENT, NUMNF_ENT = :NUMNFENT, SERIE_ENT = :SERIE,"
                " BASE_SUB_TRIB = :BASESUB, VALOR_ICMS_SUB = :ICMSSUB, FRETE_INCLUSO = :FRETEINCLUSO,"
                " ICMS_SUB_INCLUSO = :ICMSSUBINCLUSO, CODIFICACAO_FISCAL = :MODELO, TOTAL_PRODUTOS = :TOTALPRODUTOS"
                " WHERE COD_ENT = :CODENT",
                Com(ParametrosCabecalho(c), {{"CODENT", c.codEnt}}));
}

// The text may stand anywhere in the number: "123" finds "123", "1234" and "00123". The left join
// keeps entries whose supplier record is not found.
std::vector<EntradaExistente> EntradaService::DocumentosExistentes(const std::string& numero) {
    std::vector<EntradaExistente> v;
    for (const auto& r : db::QueryRows(db_,
                                       "SELECT E.COD_EMP, E.COD_ENT, E.NUMNF_ENT, F.RAZAO_FOR, E.TOTAL_ENT FROM "
                                       "ENTRADAS E LEFT JOIN FORNECEDOR F ON (F.COD_FOR = E.COD_FOR) WHERE "
                                       "E.NUMNF_ENT LIKE :NUM ORDER BY E.COD_ENT",
                                       {{"NUM", "%" + numero + "%"}}))
        v.push_back({r.At(0).AsInteger(), r.At(1).AsInteger(), r.At(2).AsString(), r.At(3).AsString(),
                     r.At(4).AsCurrency()});
    return v;
}

int EntradaService::Ordem(int codEnt) {
    return static_cast<int>(db::QueryInt(db_.DefaultTransaction(),
                                         "SELECT COALESCE(MAX(ORDEM), 0) + 1 FROM ITENS_ENTRADA WHERE COD_ENT = :E",
                                         {{"E", codEnt}}));
}

int EntradaService::BuscaLocalEstoque(int codES) {
    return static_cast<int>(db::QueryInt(db_.DefaultTransaction(),
                                         "SELECT CODIGO_LOCAL_ESTOQUE FROM TIPO_ES WHERE COD_ES = :C", {{"C", codES}}));
}

// Both states are trimmed in the query, so padding blanks can't make equal states differ. A
// supplier that is not found counts as out of state.
bool EntradaService::DentroEstado(int codFor, int codEmp) {
    const auto r = db::QueryRow(db_.DefaultTransaction(),
                                "SELECT TRIM(F.EST_FOR), (SELECT TRIM(EST_EMP) FROM EMPRESA WHERE COD_EMP = :EMP) "
                                "FROM FORNECEDOR F WHERE F.COD_FOR = :FOR",
                                {{"EMP", codEmp}, {"FOR", codFor}});
    return r && r->At(0).AsString() == r->At(1).AsString();
}

// The four codes fill CfopsTipoES by position, so the column order in the SELECT must follow the
// struct. An unknown type gives the struct's default values.
CfopsTipoES EntradaService::CfopsDoTipo(int codES) {
    const auto r = db::QueryRow(db_.DefaultTransaction(),
                                "SELECT CFOP_ESTADO_TRIBUTADO, CFOP_ESTADO_SUBSTITUICAO, CFOP_FORA_TRIBUTADO, "
                                "CFOP_FORA_SUBSTITUICAO FROM TIPO_ES WHERE COD_ES = :C",
                                {{"C", codES}});
    if (!r) return {};
    return {r->At(0).AsInteger(), r->At(1).AsInteger(), r->At(2).AsInteger(), r->At(3).AsInteger()};
}

std::optional<ProdutoEntrada> EntradaService::Produto(const std::string& codigo) {
    const std::string t = platform::util::Trim(codigo);
    // The length is taken after trimming: "1234567" (7) is looked up as a product code and
    // "12345678" (8) as a bar code. Only the code is converted to a number; the bar code is bound
    // as text.
    const bool porCodigo = t.size() < 8;
    auto r = db::QueryRow(db_,
                          std::string("SELECT P.COD_PRO, P.NOME_PRO, P.QUANT_UNIDADE_ENTRADA, P.ATIVO_PRO, G.TIPO_GRP, "
                                      "U.DESCRICAO, G.NOME_GRP, P.MARGEM_LUCRO_PRO, P.VALOR_PRO FROM PRODUTO P LEFT JOIN GRUPO_ICMS G ON (G.COD_GRP = P.ICMS_CF_EST)"
                                      " LEFT JOIN UNIDADE_MEDIDA U ON (U.CODIGO = P.CODIGO_UNIDADE_ENTRADA) WHERE ") +
                              (porCodigo ? "P.COD_PRO = :C" : "P.CODIGO_BARRA_PRO = :C"),
                          {{"C", porCodigo ? Value(platform::sys::StrToInt(t)) : Value(t)}});
    // No product found is an empty result, while an inactive product is still returned, so the
    // caller has to test ativo itself.
    if (!r) return std::nullopt;
    ProdutoEntrada p;
    p.codigo = r->At(0).AsString();
    p.nome = r->At(1).AsString();
    // Only NULL becomes 1 unit per package; a stored 0 is passed on as 0.
    p.porEmbalagem = r->At(2).IsNull() ? 1 : r->At(2).AsFloat();
    p.ativo = platform::util::Trim(r->At(3).AsString()) == "S";
    p.tipoGrupo = r->At(4).AsString();
    p.unidade = platform::util::Trim(r->At(5).AsString());
    p.nomeGrupo = platform::util::Trim(r->At(6).AsString());
    p.margem = r->At(7).IsNull() ? 0 : r->At(7).AsFloat();
    p.valorVenda = r->At(8).IsNull() ? 0 : r->At(8).AsFloat();
    return p;
}

std::optional<EntradaLida> EntradaService::Le(int codEnt) {
    auto r = db::QueryRow(db_,
                          "SELECT E.*, F.RAZAO_FOR, T.NOME_ES FROM ENTRADAS E LEFT JOIN FORNECEDOR F ON (F.COD_FOR = "
                          "E.COD_FOR) LEFT JOIN TIPO_ES T ON (T.COD_ES = E.CODIGO_ES) WHERE E.COD_ENT = :E",
                          {{"E", codEnt}});
    if (!r) return std::nullopt;
    // Short readers by column name: t gives the text as stored, v an amount, s a flag that is true
    // only for "S" once blanks are trimmed.
    auto t = [&](const char* c) { return (*r)[c].AsString(); };
    auto v = [&](const char* c) { return (*r)[c].AsCurrency(); };
    auto s = [&](const char* c) { return platform::util::Trim(t(c)) == "S"; };
    EntradaLida e;
    // Only part of this header is filled. Its codEnt, codEmp, codFor, codigoES, numero and serie
    // keep their defaults, since the codes and texts go to the outer struct as stored. It must be
    // completed before it is given to AlteraCabecalho.
    CabecalhoGravar& c = e.cabecalho;
    e.codigo = t("COD_ENT");
    c.emissao = (*r)["DATAEMI_ENT"].AsDateTime();
    c.entrada = (*r)["DATAENT_ENT"].AsDateTime();
    e.codFor = t("COD_FOR");
    e.fornecedor = t("RAZAO_FOR");
    c.total = v("TOTAL_ENT");
    c.totalProdutos = v("TOTAL_PRODUTOS");
    c.acrescimo = v("ACRES_ENT");
    c.desconto = v("DESC_ENT");
    c.frete = v("FRETE_ENT");
    c.icmsFrete = v("ICMSFRETE_ENT");
    e.numero = t("NUMNF_ENT");
    c.tipoEnt = platform::util::Trim(t("TIPO_ENT"));
    e.serie = t("SERIE_ENT");
    c.baseSub = v("BASE_SUB_TRIB");
    c.icmsSub = v("VALOR_ICMS_SUB");
    c.freteIncluso = s("FRETE_INCLUSO");
    c.icmsSubIncluso = s("ICMS_SUB_INCLUSO");
    c.custoSemDesconto = s("CUSTO_SEM_DESCONTO");
    c.modelo = platform::util::Trim(t("CODIFICACAO_FISCAL"));
    e.codigoES = t("CODIGO_ES");
    e.nomeES = t("NOME_ES");
    return e;
}

// The group's name and type follow the group saved on the line, not the product's current one,
// while name, sale price and margin are read from the product as it is now. A line without a group
// still shows; one without a product record does not.
void EntradaService::AbreItens(db::Query& grade, int codEnt) {
    AbreGrade(grade,
              "SELECT I.*, P.NOME_PRO, P.VALOR_PRO, P.MARGEM_LUCRO_PRO, G.NOME_GRP, G.TIPO_GRP FROM ITENS_ENTRADA I"
              " INNER JOIN PRODUTO P ON (P.COD_PRO = I.COD_PRO) LEFT JOIN GRUPO_ICMS G ON (G.COD_GRP = I.COD_GRP)"
              " WHERE I.COD_ENT = :C ORDER BY I.ORDEM",
              codEnt);
    grade.GetTransaction().CommitRetaining();
}

void EntradaService::GravaItem(const ItemGravar& i, bool inserir) {
    db::Transaction t(db_);
    // If anything throws before the commit at the end, the stock taken back, the row and the new
    // booking are all undone together.
    db::TransactionScope s(t);
    db::Query q(db_, t);
    // This has to run before the UPDATE, because it reads the old quantity, product and location
    // from the row. Changing a line from 10 to 12 books -10 and then +12, a net +2; if the product
    // changed, the old one loses 10 and the new one gains 12.
    if (!inserir) EstornaEstoque(q, t, i.codEnt, i.ordem);
    // Both statements use the same parameter names, so the binding below serves either. A new
    // column needs its parameter in both. FRETE is in neither; RecalculaCustos writes it.
    q.SetSQL(inserir
                 ? "INSERT INTO ITENS_ENTRADA (COD_ENT, COD_PRO, PERC_ICMS, PERC_IPI, QTDUND_ENT, PERC_DESC, PERC_ACRES,"
                   " COD_EMP, VALOR_UNIT_PRO, CUSTO, QTD_PRO, COD_GRP, COD_CFOP, VALOR_DESCONTO, VALOR_ACRESCIMO,"
                   " PERC_BCR, PERC_ST, CST, VALOR_TOTAL, BASE_CALCULO, VALOR_ICMS, ORDEM, VALOR_SUB_TRIBUTARIA,"
                   " VALOR_IPI, CODIGO_LOCAL_ESTOQUE) VALUES (:COD_ENT, :COD_PRO, :PERC_ICMS, :PERC_IPI, :QTDUND_ENT,"
                   " :PERC_DESC, :PERC_ACRES, :COD_EMP, :VALOR_UNIT_PRO, :CUSTO, :QTD_PRO, :COD_GRP, :COD_CFOP,"
                   " :VALOR_DESCONTO, :VALOR_ACRESCIMO, :PERC_BCR, :PERC_ST, :CST, :VALOR_TOTAL, :BASE_CALCULO,"
                   " :VALOR_ICMS, :ORDEM, :VALOR_SUB_TRIBUTARIA, :VALOR_IPI, :CODIGO_LOCAL_ESTOQUE)"
                 : "UPDATE ITENS_ENTRADA SET COD_PRO = :COD_PRO, PERC_ICMS = :PERC_ICMS, PERC_IPI = :PERC_IPI,"
                   " QTDUND_ENT = :QTDUND_ENT, PERC_DESC = :PERC_DESC, PERC_ACRES = :PERC_ACRES, COD_EMP = :COD_EMP,"
                   " VALOR_UNIT_PRO = :VALOR_UNIT_PRO, CUSTO = :CUSTO, QTD_PRO = :QTD_PRO, COD_GRP = :COD_GRP,"
                   " COD_CFOP = :COD_CFOP, VALOR_DESCONTO = :VALOR_DESCONTO, VALOR_ACRESCIMO = :VALOR_ACRESCIMO,"
                   " PERC_BCR = :PERC_BCR, PERC_ST = :PERC_ST, CST = :CST, VALOR_TOTAL = :VALOR_TOTAL,"
                   " BASE_CALCULO = :BASE_CALCULO, VALOR_ICMS = :VALOR_ICMS,"
                   " VALOR_SUB_TRIBUTARIA = :VALOR_SUB_TRIBUTARIA, VALOR_IPI = :VALOR_IPI,"
                   " CODIGO_LOCAL_ESTOQUE = :CODIGO_LOCAL_ESTOQUE WHERE COD_ENT = :COD_ENT AND ORDEM = :ORDEM");
    Liga(q, {{"COD_ENT", i.codEnt}, {"COD_PRO", i.codPro}, {"PERC_ICMS", i.percIcms}, {"PERC_IPI", i.percIpi},
              {"QTDUND_ENT", i.unidPorEmbalagem}, {"PERC_DESC", i.percDesc}, {"PERC_ACRES", i.percAcres},
              {"COD_EMP", i.codEmp}, {"VALOR_UNIT_PRO", i.unit}, {"CUSTO", i.custo}, {"QTD_PRO", i.quant}});
    // These two are bound apart from the rest because they may be NULL.
    q.ParamByName("COD_GRP").SetValue(Opcional(i.grupo));
    q.ParamByName("COD_CFOP").SetValue(Opcional(i.cfop));
    Liga(q, {{"VALOR_DESCONTO", i.descontoValor}, {"VALOR_ACRESCIMO", i.acrescimoValor}, {"PERC_BCR", i.percBcr},
              {"PERC_ST", i.percSt}, {"CST", i.cst}, {"VALOR_TOTAL", i.valores.total},
              {"BASE_CALCULO", i.valores.base}, {"VALOR_ICMS", i.valores.icms}, {"ORDEM", i.ordem},
              {"VALOR_SUB_TRIBUTARIA", i.valorSt}, {"VALOR_IPI", i.valorIpi}, {"CODIGO_LOCAL_ESTOQUE", i.local}});
    q.ExecSQL();
    // The product, quantity, company and location booked are the ones just stored in the row. They
    // must stay the same, since a later change or delete takes back what the row says.
    Estoque(q, i.codEmp, i.codPro, i.quant, i.local);
    s.Commit();
}

// The ordem must be a real line number, from 1 up, since 0 would make the stock step cover every
// line of the entry. The remaining lines keep their numbers.
void EntradaService::ExcluiItem(int codEnt, int ordem) {
    db::Transaction t(db_);
    db::TransactionScope s(t);
    db::Query q(db_, t);
    // The stock goes back first, while the row that holds the quantity still exists.
    EstornaEstoque(q, t, codEnt, ordem);
    q.SetSQL("DELETE FROM ITENS_ENTRADA WHERE COD_ENT = :E AND ORDEM = :O");
    Liga(q, {{"E", codEnt}, {"O", ordem}});
    q.ExecSQL();
    s.Commit();
}

void EntradaService::ExcluiEntrada(int codEnt) {
    db::Transaction t(db_);
    db::TransactionScope s(t);
    // One payable with a payment date is enough to refuse the delete. The count runs in the
    // transaction that deletes, before anything has been changed.
    const bool paga = db::QueryInt(
        t,
        "SELECT COUNT(*) FROM CONTAS_PAGAR WHERE COD_ENTRADA = :E AND DTPAGTO_CTP IS NOT NULL",
        {{"E", codEnt}}) > 0;
    if (paga) throw platform::sys::Exception("A entrada tem contas a pagar já pagas");
    db::Query q(db_, t);
    // 0 takes back the stock of every line; it must precede the deletes, which remove the rows it
    // reads.
    EstornaEstoque(q, t, codEnt, 0);
    // The rows that refer to the entry go first and the header last. Each statement has E as its
    // only parameter, which lets the loop bind them all alike.
    for (const char* sql : {"DELETE FROM ITENS_ENTRADA WHERE COD_ENT = :E", "DELETE FROM CONTAS_PAGAR WHERE COD_ENTRADA = :E",
                            "DELETE FROM REGISTRO_LIVRO_ENTRADAS WHERE CODIGO_ENTRADA = :E",
                            "DELETE FROM ENTRADAS WHERE COD_ENT = :E"}) {
        q.SetSQL(sql);
        q.ParamByName("E").SetAsInteger(codEnt);
        q.ExecSQL();
    }
    s.Commit();
}

// Works in two passes, because the substitution rate depends on all the lines together: first read
// everything and add up the ST goods, then compute and store each line.
std::vector<int> EntradaService::RecalculaCustos(int codEnt, const CabecalhoEntrada& cab) {
    struct Linha { int ordem; ItemRecalculo item; };
    std::vector<Linha> linhas;
    Currency mercadoriasSt;
    {
        // The read has its own block and is committed before the updates begin, so the second pass
        // works from memory with no cursor open.
        db::Query q(db_);
        q.SetSQL("SELECT I.ORDEM, I.QTD_PRO, I.VALOR_UNIT_PRO, I.VALOR_DESCONTO, I.VALOR_ACRESCIMO, I.PERC_IPI,"
                 " I.PERC_BCR, I.PERC_ICMS, G.TIPO_GRP FROM ITENS_ENTRADA I LEFT JOIN GRUPO_ICMS G"
                 " ON (G.COD_GRP = I.COD_GRP) WHERE I.COD_ENT = :E ORDER BY I.ORDEM");
        q.ParamByName("E").SetAsInteger(codEnt);
        for (q.Open(); !q.Eof(); q.Next()) {
            // The fields fill ItemRecalculo by position, so the SELECT's column order and the
            // struct must change together.
            Linha l{q.Fields(0).AsInteger(),
                    {q.Fields(1).AsCurrency(), q.Fields(2).AsCurrency(), q.Fields(3).AsCurrency(),
                     q.Fields(4).AsCurrency(), q.Fields(5).AsCurrency(), q.Fields(6).AsCurrency(),
                     q.Fields(7).AsCurrency(), q.Fields(8).AsString()}};
            // Adds quantity times unit price, before discounts and surcharges, for ST lines only.
            // Two ST lines of 10 x 5.00 and 4 x 2.50 give 60.00. A line without a group is left
            // out of this sum but still recalculated.
            if (platform::util::Trim(l.item.tipoGrupo) == "ST") mercadoriasSt += l.item.quant * l.item.unit;
            linhas.push_back(l);
        }
        q.Close();
        db_.DefaultTransaction().Commit();
    }
    const TaxasEntrada taxas = BuscaTaxas(cab);
    // One rate for the whole entry, from the header's substitution ICMS and the sum above; it is
    // then used for each item.
    const Currency taxaSub = TaxaSubstituicao(cab.icmsSub, mercadoriasSt);
    std::vector<int> falhas;
    for (const auto& l : linhas) {
        const auto r = RecalculaItem(l.item, cab, taxas, taxaSub);
        // The try is inside the loop, so one failing line does not stop the others.
        try {
            db::Transaction t(db_);
            db::TransactionScope s(t);
            db::Query q(db_, t);
            q.SetSQL("UPDATE ITENS_ENTRADA SET CUSTO = :CUSTO, PERC_ST = :PERC_ST, VALOR_TOTAL = :TOTAL,"
                     " BASE_CALCULO = :BASE, VALOR_ICMS = :ICMS, FRETE = :FRETE WHERE COD_ENT = :E AND ORDEM = :O");
            Liga(q, {{"CUSTO", r.custo}, {"PERC_ST", r.percSt}, {"TOTAL", r.total}, {"BASE", r.base},
                      {"ICMS", r.icms}, {"FRETE", r.frete}, {"E", codEnt}, {"O", l.ordem}});
            q.ExecSQL();
            s.Commit();
        } catch (const std::exception&) {
            falhas.push_back(l.ordem);
        }
    }
    // Empty when every line was stored, and also when the entry has no lines.
    return falhas;
}

}  // namespace backoffice::purchases
