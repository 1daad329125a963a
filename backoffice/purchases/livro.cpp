/*
 * Builds, reads and edits the purchases tax book: one header per record in REGISTRO_LIVRO_ENTRADAS
 * and its numbered lines. A record comes about in two ways: GerarSintegra derives header and lines
 * from a stored purchase entry in one transaction, while InsereRegistro and GravaLinha store what
 * the caller passes in. Both ways use the same stored procedure for the header and the same binder
 * for the lines, so a changed parameter name has to be changed in each statement. Apart from the
 * book, a process-wide hook at the end receives accounts-payable proposals, which are kept in a
 * list while no hook is set.
 */
#include "backoffice/purchases/livro.h"

#include <backoffice/purchases/codigos.h>

#include <platform/db/lookup.h>
#include <platform/db/query.h>
#include <platform/db/transaction.h>
#include <platform/sys/format.h>
#include <platform/util/text.h>

namespace backoffice::purchases {

namespace db = platform::db;

namespace {

const Currency kZero;

// The parameter names here must match those GravaLinhaLivro binds; the UPDATE in GravaLinha uses
// the same set.
constexpr const char* kInsereLinha =
    "INSERT INTO ITENS_REGISTRO_LIVRO_ENTRADAS (CODIGO, ORDEM, CFOP, BASE_CALCULO, VALOR_ICMS, ISENTA_NAO_TRIBUTADA,"
    " OUTRAS, ALIQUOTA, CODIGO_EMPRESA, VALOR_TOTAL, ICMS_RETIDO, BASE_CALCULO_RETIDO) VALUES (:CODIGO, :ORDEM, :CFOP,"
    " :BASE, :ICMS, :ISENTAS, :OUTRAS, :ALIQ, :EMP, :TOTAL, :RETIDO, :BASERETIDO)";

// Runs the line statement already set on q (insert or update of one line).
void GravaLinhaLivro(db::Query& q, int codigo, int ordem, const LinhaLivro& l, int codEmp) {
    Liga(q, {{"CODIGO", codigo}, {"ORDEM", ordem}, {"CFOP", l.cfop}, {"BASE", l.base}, {"ICMS", l.icms},
              {"ISENTAS", l.isentas}, {"OUTRAS", l.outras}, {"ALIQ", l.aliquota}, {"EMP", codEmp},
              {"TOTAL", l.valorTotal}, {"RETIDO", l.icmsRetido}, {"BASERETIDO", l.baseRetido}});
    q.ExecSQL();
}

// Removes the five mask characters wherever they stand, then trims the ends: "12.345/0001-9" gives
// "1234500019". Letters and inner spaces stay.
std::string SemMascara(std::string_view s) {
    std::string r;
    for (char c : s)
        if (c != '.' && c != '-' && c != ',' && c != '/' && c != ':') r += c;
    return platform::util::Trim(r);
}

}  // namespace

// Splits one group's amounts over the book's columns without touching the database. With total
// 100, base 60 and IPI 10, a "TRI" group gives valorTotal 110, isentas 40 and outras 10; with
// isentasComoOutras set, outras takes 50 and isentas is not assigned. The flag has no effect on
// the other types.
LinhaLivro CalculaLinhaLivro(const GrupoLivro& g, bool isentasComoOutras, Currency icmsSub, Currency baseSub) {
    LinhaLivro l;
    // One source of IPI serves the whole group: a positive typed sum replaces the sum worked out
    // from the rates, and the two are never added.
    const Currency ipi = g.ipiDigitado > kZero ? g.ipiDigitado : g.ipiTaxas;
    const std::string tipo = platform::util::Trim(g.tipo);
    l.cfop = g.cfop;
    l.base = g.base;
    l.icms = g.icms;
    l.aliquota = g.aliquota;
    l.valorTotal = g.total + ipi;
    if (tipo == "ISE" || tipo == "NT") {
        l.isentas = g.total;
    } else if (tipo == "TRI") {
        if (isentasComoOutras) l.outras = g.total - g.base + ipi;
        else {
            l.isentas = g.total - g.base;
            l.outras = ipi;
        }
    } else {
        // Every type not named above, "ST" included, puts its total plus IPI here.
        l.outras = g.total + ipi;
    }
    if (tipo == "ST") {
        l.icmsRetido = icmsSub;
        l.baseRetido = baseSub;
    }
    return l;
}

// Looks at the first character only, so "1102" and "2102" pass while "5102", "0" and blank text
// fail. It does not check that the code exists in the CFOP table.
bool CfopValidoParaEntradas(std::string_view cfop) {
    const std::string c = platform::util::Trim(cfop);
    return !c.empty() && (c[0] == '1' || c[0] == '2');
}

std::optional<int> LivroEntradasService::RegistroDaEntrada(int codEnt) {
    const auto q = db::QueryRow(db_, "SELECT CODIGO FROM REGISTRO_LIVRO_ENTRADAS WHERE CODIGO_ENTRADA = :E",
        {{"E", codEnt}});
    std::optional<int> r;
    // A code of zero or less counts as no record.
    if (q && q->At(0).AsInteger() > 0) r = q->At(0).AsInteger();
    return r;
}

bool LivroEntradasService::GeraLivro(int codEmp) {
    const auto q = db::QueryRow(db_, "SELECT TRIM(GERAR_SINTEGRA) FROM PARAMETROS WHERE COD_EMP = :EMP",
        {{"EMP", codEmp}});
    // A company without a PARAMETROS row counts as not generating the book.
    const bool gera = q && q->At(0).AsString() == "S";
    return gera;
}

// Rebuilds the book record of one entry and returns its code. Removal of the old record, the new
// header and its lines share a single commit, so a failure midway never reaches it. Use the
// returned code afterwards, not one held from before the rebuild.
int LivroEntradasService::GerarSintegra(int codEnt, int codEmp) {
    db::Transaction t(db_);
    db::TransactionScope s(t);
    const bool outras =
        db::QueryString(t, "SELECT TRIM(ISENTAS_OUTRAS_LIVROS_FISCAIS) FROM PARAMETROS WHERE COD_EMP = :EMP",
                        {{"EMP", codEmp}}) == "O";
    db::Query q(db_, t);

    // The LEFT JOIN keeps an entry whose supplier row is missing from being reported as not found.
    q.SetSQL("SELECT E.DATAENT_ENT, E.COD_FOR, E.CODIFICACAO_FISCAL, E.SERIE_ENT, E.NUMNF_ENT, E.TOTAL_ENT,"
             " E.VALOR_ICMS_SUB, E.BASE_SUB_TRIB, F.CNPJ_FOR, F.INSC_FOR, F.EST_FOR FROM ENTRADAS E"
             " LEFT JOIN FORNECEDOR F ON (F.COD_FOR = E.COD_FOR) WHERE E.COD_ENT = :E");
    q.ParamByName("E").SetAsInteger(codEnt);
    q.Open();
    if (q.Eof()) throw platform::sys::Exception("Entrada não encontrada");
    // The fields are copied out before Close because the same query object runs the statements
    // that follow.
    const auto data = q.Fields(0).AsDateTime();
    const int codFor = q.Fields(1).AsInteger();
    const std::string modelo = platform::util::Trim(q.Fields(2).AsString());
    const std::string serie = platform::util::Trim(q.Fields(3).AsString());
    const int numero = platform::sys::StrToInt(platform::util::Trim(q.Fields(4).AsString()));
    const Currency total = q.Fields(5).AsCurrency(), icmsSub = q.Fields(6).AsCurrency(),
                   baseSub = q.Fields(7).AsCurrency();
    const std::string cnpj = SemMascara(q.Fields(8).AsString()), insc = SemMascara(q.Fields(9).AsString()),
                      uf = platform::util::Trim(q.Fields(10).AsString());
    q.Close();

    // Rebuilding replaces the record of the entry; its lines go with it.
    q.SetSQL("DELETE FROM REGISTRO_LIVRO_ENTRADAS WHERE CODIGO_ENTRADA = :E");
    q.ParamByName("E").SetAsInteger(codEnt);
    q.ExecSQL();

    q.SetSQL("SELECT CODREG FROM SP_INSERT_REG_ENTRADAS(:DATA, :CODFOR, :CNPJ, :CODMODELO, :SERIE, :NUMERONOTA,"
             " :EMITENTE, :VALORTOTAL, :SITUACAO, :CODEMP, :CODENTRADA, :UF, :INSC, :SUBSERIE, :CIFFOB, :CODNF)");
    Liga(q, {{"DATA", db::Value::Date(data)}, {"CODFOR", codFor}, {"CNPJ", cnpj}, {"CODMODELO", modelo}});
    // A blank series is sent as NULL, the same as TextoOuNulo does for records passed in by the
    // caller.
    if (serie.empty()) q.ParamByName("SERIE").Clear();
    else q.ParamByName("SERIE").SetAsString(serie);
    Liga(q, {{"NUMERONOTA", numero}, {"EMITENTE", "T"}, {"VALORTOTAL", total}, {"SITUACAO", "N"},
              {"CODEMP", codEmp}, {"CODENTRADA", codEnt}, {"UF", uf}, {"INSC", insc}});
    q.ParamByName("SUBSERIE").Clear();
    q.ParamByName("CIFFOB").SetAsInteger(0);
    q.ParamByName("CODNF").Clear();
    q.Open();
    const int codReg = q.Fields(0).AsInteger();
    q.Close();

    // COD_GRP is part of the grouping though not selected, so two tax groups with equal rate and
    // type still give separate lines. Items whose COD_GRP has no match in GRUPO_ICMS are left out
    // by the INNER JOIN.
    q.SetSQL("SELECT I.COD_CFOP, G.ALIQUOTA_GRP, G.TIPO_GRP, SUM(I.VALOR_TOTAL), SUM(I.BASE_CALCULO),"
             " SUM(I.VALOR_ICMS), SUM(I.QTD_PRO * I.VALOR_UNIT_PRO * I.PERC_IPI / 100), SUM(I.VALOR_IPI)"
             " FROM ITENS_ENTRADA I INNER JOIN GRUPO_ICMS G ON (G.COD_GRP = I.COD_GRP) WHERE I.COD_ENT = :E"
             " GROUP BY I.COD_GRP, I.COD_CFOP, G.ALIQUOTA_GRP, G.TIPO_GRP");
    q.ParamByName("E").SetAsInteger(codEnt);
    std::vector<GrupoLivro> grupos;
    // SUM gives NULL when all the values in a group are NULL; that becomes a zero amount.
    auto moeda = [&](int i) { return q.Fields(i).IsNull() ? Currency() : Currency::FromDouble(q.Fields(i).AsFloat()); };
    // The groups are gathered first because q is needed again for the inserts. The initialiser
    // follows the field order of GrupoLivro, not the column order, hence type (2) before rate (1).
    for (q.Open(); !q.Eof(); q.Next())
        grupos.push_back({q.Fields(0).IsNull() ? 0 : q.Fields(0).AsInteger(), q.Fields(2).AsString(), moeda(1),
                          moeda(3), moeda(4), moeda(5), moeda(6), moeda(7)});
    q.Close();

    q.SetSQL(kInsereLinha);
    // Lines are numbered from 1 in the order the database returns the groups; the SELECT sets no
    // order of its own.
    int ordem = 0;
    for (const auto& g : grupos)
        GravaLinhaLivro(q, codReg, ++ordem, CalculaLinhaLivro(g, outras, icmsSub, baseSub), codEmp);
    s.Commit();
    return codReg;
}

// Leaves q open on the lines for the caller. A line whose CFOP is not registered still appears,
// with a NULL name.
void LeLinhasLivro(db::Query& q, int codigo) {
    q.Close();
    q.SetSQL("SELECT I.*, C.NOME_CFO FROM ITENS_REGISTRO_LIVRO_ENTRADAS I LEFT JOIN CFOP C ON (C.COD_CFO = I.CFOP)"
             " WHERE I.CODIGO = :C ORDER BY I.ORDEM");
    q.ParamByName("C").SetAsInteger(codigo);
    q.Open();
}

// Both dates are included. The INNER JOINs hide records without a matching supplier or document
// model, which Le would still return.
void ConsultaRegistrosLivro(db::Query& q, int codEmp, TDateTime inicio, TDateTime fim, const std::string& cnpj) {
    std::string sql = "SELECT R.*, F.RAZAO_FOR, M.DESCRICAO FROM REGISTRO_LIVRO_ENTRADAS R"
                      " INNER JOIN FORNECEDOR F ON (F.COD_FOR = R.COD_FOR)"
                      " INNER JOIN CODIFICACAO_DOCUMENTOS M ON (M.CODIGO = R.CODIFICACAO_FISCAL)"
                      " WHERE R.DATA BETWEEN :INI AND :FIN AND R.CODIGO_EMPRESA = :EMP";
    // The filter and its binding below hang on the same test; change them together, or the
    // parameter and the SQL no longer match.
    if (!cnpj.empty()) sql += " AND R.CNPJ = :CNPJ";
    q.Close();
    q.SetSQL(sql + " ORDER BY R.DATA, R.CODIGO");
    Liga(q, {{"INI", db::Value::Date(inicio)}, {"FIN", db::Value::Date(fim)}, {"EMP", codEmp}});
    if (!cnpj.empty()) q.ParamByName("CNPJ").SetAsString(cnpj);
    q.Open();
}

// The CNPJ is compared exactly as given, so it must be written the way FORNECEDOR stores it.
std::optional<FornecedorLivro> FornecedorDoCnpj(db::Database& banco, const std::string& cnpj) {
    auto r = db::QueryRow(banco, "SELECT COD_FOR, RAZAO_FOR, INSC_FOR, EST_FOR FROM FORNECEDOR WHERE CNPJ_FOR = :CNPJ",
                          {{"CNPJ", cnpj}});
    if (!r) return std::nullopt;
    return FornecedorLivro{static_cast<int>(r->At(0).AsInt64()), r->At(1).AsString(), r->At(2).AsString(),
                           r->At(3).AsString()};
}

RegistroLivro LivroEntradasService::Le(int codigo) {
    const auto q = db::QueryRow(
        db_,
        "SELECT R.CODIGO, R.DATA, R.NUMERO_NOTA, R.CODIFICACAO_FISCAL, M.DESCRICAO, R.SERIE_NOTA, R.COD_FOR,"
        " F.RAZAO_FOR, R.CNPJ, R.INSCRICAO, R.UF, R.VALOR_TOTAL, R.EMITENTE, R.SITUACAO, R.SUB_SERIE, R.CIF_FOB,"
        " R.CODIGO_ENTRADA FROM REGISTRO_LIVRO_ENTRADAS R LEFT JOIN FORNECEDOR F ON (F.COD_FOR = R.COD_FOR)"
        " LEFT JOIN CODIFICACAO_DOCUMENTOS M ON (M.CODIGO = R.CODIFICACAO_FISCAL) WHERE R.CODIGO = :C",
        {{"C", codigo}});
    RegistroLivro r;
    // An unknown code gives back a default RegistroLivro, not an exception.
    if (!q) return r;
    auto txt = [&](int i) { return platform::util::Trim(q->At(i).AsString()); };
    r.codigo = q->At(0).AsInteger();
    r.data = q->At(1).AsDateTime();
    r.numero = q->At(2).AsInteger();
    r.modelo = txt(3);
    r.nomeModelo = txt(4);
    r.serie = txt(5);
    r.codFor = q->At(6).AsInteger();
    r.fornecedor = txt(7);
    r.cnpj = txt(8);
    r.inscricao = txt(9);
    r.uf = txt(10);
    r.total = q->At(11).AsCurrency();
    r.emitente = txt(12);
    r.situacao = txt(13);
    r.subSerie = txt(14);
    // -1 marks a NULL, keeping it apart from a stored 0, which is what GerarSintegra writes.
    r.cifFob = q->At(15).IsNull() ? -1 : q->At(15).AsInteger();
    // Zero means the record has no purchase entry behind it, as with those from InsereRegistro.
    r.codEntrada = q->At(16).IsNull() ? 0 : q->At(16).AsInteger();
    return r;
}

namespace {

// Blank text goes as NULL.
db::Value TextoOuNulo(const std::string& s) {
    const std::string t = platform::util::Trim(s);
    return t.empty() ? db::Value::Null() : db::Value(t);
}

// The bindings common to insert and update. Each caller adds its own keys through Com: company,
// entry and CODNF for the insert, CODIGO for the update. The state registration loses its mask
// here, while the CNPJ is only trimmed.
db::Binds ParametrosRegistro(const RegistroLivro& r) {
    return {{"DATA", db::Value::Date(r.data)}, {"CODFOR", r.codFor}, {"CNPJ", platform::util::Trim(r.cnpj)},
            {"CODMODELO", r.modelo}, {"SERIE", TextoOuNulo(r.serie)}, {"NUMERONOTA", r.numero},
            {"EMITENTE", r.emitente}, {"VALORTOTAL", r.total}, {"SITUACAO", r.situacao},
            {"UF", platform::util::Trim(r.uf)}, {"INSC", SemMascara(r.inscricao)},
            {"SUBSERIE", TextoOuNulo(r.subSerie)}, {"CIFFOB", r.cifFob}};
}

}  // namespace

// CODENTRADA goes in as NULL, so RegistroDaEntrada does not find such a record and a GerarSintegra
// rebuild does not delete it.
int LivroEntradasService::InsereRegistro(const RegistroLivro& r, int codEmp) {
    return static_cast<int>(db::QueryInt(
        db_,
        "SELECT CODREG FROM SP_INSERT_REG_ENTRADAS(:DATA, :CODFOR, :CNPJ, :CODMODELO, :SERIE, :NUMERONOTA,"
        " :EMITENTE, :VALORTOTAL, :SITUACAO, :CODEMP, :CODENTRADA, :UF, :INSC, :SUBSERIE, :CIFFOB, :CODNF)",
        Com(ParametrosRegistro(r),
            {{"CODEMP", codEmp}, {"CODENTRADA", db::Value::Null()}, {"CODNF", db::Value::Null()}})));
}

// The company and the link to the entry are not in the SET list and keep their stored values. A
// code that matches no row changes nothing.
void LivroEntradasService::AlteraRegistro(const RegistroLivro& r) {
    db::Execute(db_,
                "UPDATE REGISTRO_LIVRO_ENTRADAS SET DATA = :DATA, CNPJ = :CNPJ, CODIFICACAO_FISCAL = :CODMODELO,"
                " SERIE_NOTA = :SERIE, NUMERO_NOTA = :NUMERONOTA, EMITENTE = :EMITENTE, VALOR_TOTAL = :VALORTOTAL,"
                " SITUACAO = :SITUACAO, UF = :UF, INSCRICAO = :INSC, COD_FOR = :CODFOR, SUB_SERIE = :SUBSERIE,"
                " CIF_FOB = :CIFFOB WHERE CODIGO = :CODIGO",
                Com(ParametrosRegistro(r), {{"CODIGO", r.codigo}}));
}

void LivroEntradasService::ExcluiRegistro(int codigo) {
    db::Execute(db_, "DELETE FROM REGISTRO_LIVRO_ENTRADAS WHERE CODIGO = :C", {{"C", codigo}});
}

// An ordem of 0 adds a line and any other value updates that line. The CFOP is checked before the
// transaction opens, so a refused line touches nothing.
void LivroEntradasService::GravaLinha(int codigo, int ordem, const LinhaLivro& l, int codEmp) {
    if (!CfopValidoParaEntradas(std::to_string(l.cfop))) throw platform::sys::Exception(kCfopInvalidoEntradas);
    db::Transaction t(db_);
    db::TransactionScope s(t);
    db::Query q(db_, t);
    if (ordem == 0) {
        ordem = static_cast<int>(db::QueryInt(
            t, "SELECT COALESCE(MAX(ORDEM), 0) + 1 FROM ITENS_REGISTRO_LIVRO_ENTRADAS WHERE CODIGO = :C",
            {{"C", codigo}}));
        q.SetSQL(kInsereLinha);
    } else {
        q.SetSQL("UPDATE ITENS_REGISTRO_LIVRO_ENTRADAS SET CFOP = :CFOP, BASE_CALCULO = :BASE, VALOR_ICMS = :ICMS,"
                 " ISENTA_NAO_TRIBUTADA = :ISENTAS, OUTRAS = :OUTRAS, ALIQUOTA = :ALIQ, CODIGO_EMPRESA = :EMP,"
                 " VALOR_TOTAL = :TOTAL, ICMS_RETIDO = :RETIDO, BASE_CALCULO_RETIDO = :BASERETIDO"
                 " WHERE CODIGO = :CODIGO AND ORDEM = :ORDEM");
    }
    GravaLinhaLivro(q, codigo, ordem, l, codEmp);
    s.Commit();
}

// The remaining lines keep their numbers, so gaps can appear; removing the highest line frees its
// number for the next insert.
void LivroEntradasService::ExcluiLinha(int codigo, int ordem) {
    db::Execute(db_, "DELETE FROM ITENS_REGISTRO_LIVRO_ENTRADAS WHERE CODIGO = :C AND ORDEM = :O",
                {{"C", codigo}, {"O", ordem}});
}

namespace {
// A function-local static is built on first use, so the hook can be set even during static
// initialisation elsewhere.
LancamentoContasPagar& Gancho() {
    static LancamentoContasPagar f;
    return f;
}
std::vector<PropostaContasPagar>& Chamadas() {
    static std::vector<PropostaContasPagar> v;
    return v;
}
}  // namespace

// Replaces the previous hook. Proposals already in the list are not replayed to the new one.
void DefineLancamentoContasPagar(LancamentoContasPagar f) { Gancho() = std::move(f); }
void AbreLancamentoContasPagar(const PropostaContasPagar& p) {
    if (Gancho()) Gancho()(p);
    else Chamadas().push_back(p);
}
// Returns the live list, not a copy; a later queued proposal can invalidate iterators and element
// references taken from it.
const std::vector<PropostaContasPagar>& ChamadasContasPagar() { return Chamadas(); }

}  // namespace backoffice::purchases
