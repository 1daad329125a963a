#include "backoffice/finance/cons_pagar.h"
#include "backoffice/base/empresas_usuario.h"
#include "backoffice/finance/comum_pagar.h"

#include <platform/db/lookup.h>
#include <platform/db/transaction.h>
#include <platform/sys/format.h>
#include <platform/util/text.h>

#include <unordered_map>

namespace backoffice::finance {

namespace db = platform::db;

Currency TotalConsPagar(const std::vector<ContaPagar>& contas, bool pagas) {
    Currency t;
    for (const auto& c : contas) t += pagas ? c.valorPago : c.valor;
    return t;
}

namespace {

std::vector<ContaPagar> Abre(db::Database& base, const std::string& sql, const db::Binds& binds) {
    db::Transaction t(base, db::Isolation::ReadOnlyCommitted);
    db::Query q(base, t);
    q.SetSQL(sql);
    for (const auto& [n, v] : binds) q.ParamByName(n).SetValue(v);
    std::vector<ContaPagar> r;
    q.Open();
    const LeitorContaPagar leitor(q);
    for (; !q.Eof(); q.Next()) r.push_back(leitor.Le());
    q.Close();
    t.Commit();
    return r;
}

// The list's rows without the classification's and cost centre's joins: a
// page holds a few of each, looked up once per key in the list's transaction
// (joined, every row read paid two lookups).
constexpr const char* kSelectListaSemNomes =
    "SELECT C.*, F.RAZAO_FOR FROM CONTAS_PAGAR C LEFT JOIN FORNECEDOR F ON (F.COD_FOR = C.COD_FOR)"
    " WHERE F.COD_FOR IS NOT NULL";

// A search's names by key, as the outer joins gave them (none for a NULL or
// unknown key).
class NomesDaLista {
public:
    explicit NomesDaLista(const ConsultaPagarService::ListaMantida& m) : classe_(*m.classe), centro_(*m.centro) {}
    void Completa(const db::Query& q, ContaPagar& c) {
        if (!codClasse_) {
            codClasse_ = &q.FieldByName("COD_CLASSIFICACAO");
            codCentro_ = &q.FieldByName("CODIGO_CENTRO_CUSTO");
        }
        if (!codClasse_->IsNull()) {
            const int k = codClasse_->AsInteger();
            auto i = classes_.find(k);
            if (i == classes_.end()) i = classes_.emplace(k, Le(classe_, q, k, 1)[0]).first;
            c.classificacao = i->second;
        }
        if (!codCentro_->IsNull()) {
            const int k = codCentro_->AsInteger();
            auto i = centros_.find(k);
            if (i == centros_.end()) i = centros_.emplace(k, Le(centro_, q, k, 2)).first;
            c.centroCusto = i->second[0];
            c.conta = platform::util::Trim(i->second[1]);
        }
    }

private:
    // The `n` columns of the row of key `k`, in the list's transaction; empty texts when none.
    static std::vector<std::string> Le(db::Query& l, const db::Query& lista, int k, std::size_t n) {
        if (&l.GetTransaction() != &lista.GetTransaction()) l.SetTransaction(lista.GetTransaction());
        l.ParamByName("C").SetAsInteger(k);
        std::vector<std::string> v(n);
        l.Open();
        if (!l.Eof())
            for (std::size_t i = 0; i < n; ++i) v[i] = l.Fields(i).AsString();
        l.Close();
        return v;
    }
    db::Query &classe_, &centro_;
    const db::Field* codClasse_ = nullptr;
    const db::Field* codCentro_ = nullptr;
    std::unordered_map<int, std::string> classes_;
    std::unordered_map<int, std::vector<std::string>> centros_;
};

bool SemNomes(const ConsultaPagarService::ListaMantida* m) { return m && m->classe && m->centro; }

std::unique_ptr<db::QuerySource> AoLer(db::Database& base, const std::pair<std::string, db::Binds>& sql,
                                       ConsultaPagarService::CadaConta cada, const ConsultaPagarService::ListaMantida* m,
                                       bool encerrada = false) {
    // The columns found at the first row, the reader kept for the rest.
    std::shared_ptr<LeitorContaPagar> leitor;
    std::shared_ptr<NomesDaLista> nomes;
    if (SemNomes(m)) nomes = std::make_shared<NomesDaLista>(*m);
    auto linha = [cada = std::move(cada), leitor, nomes](const db::Query& q, std::vector<db::Value>& row) mutable {
        if (!leitor) leitor = std::make_shared<LeitorContaPagar>(q, !nomes);
        ContaPagar c = leitor->Le();
        if (nomes) nomes->Completa(q, c);
        cada(std::move(c), row);
    };
    if (!m) return std::make_unique<db::QuerySource>(base, sql.first, sql.second, std::move(linha));
    if (m->encerraAnterior && !encerrada) m->encerraAnterior();
    if (m->q.SQL() != sql.first) m->q.SetSQL(sql.first);
    if (nomes) {
        constexpr const char* kClasse = "SELECT CL.DESCRICAO FROM CLASSIFICACAO_CONTAS_PAGAR CL WHERE CL.CODIGO = :C";
        constexpr const char* kCentro = "SELECT CC.DESCRICAO, CC.CONTA FROM CENTRO_CUSTO CC WHERE CC.CODIGO = :C";
        if (m->classe->SQL() != kClasse) m->classe->SetSQL(kClasse);
        if (m->centro->SQL() != kCentro) m->centro->SetSQL(kCentro);
    }
    return std::make_unique<db::QuerySource>(m->q, sql.second, std::move(linha));
}

// The user's companies, by `q` in its transaction: what "Todas as Empresas"
// matches, read once and bound by value.
std::vector<int> LeEmpresas(db::Query& q, int codUsu) {
    constexpr const char* kSql = "SELECT EU.COD_EMP FROM EMPRESA_USUARIO EU WHERE EU.COD_USU = :USU";
    if (q.SQL() != kSql) q.SetSQL(kSql);
    q.ParamByName("USU").SetAsInteger(codUsu);
    std::vector<int> v;
    for (q.Open(); !q.Eof(); q.Next()) v.push_back(q.Fields(0).AsInteger());
    q.Close();
    return v;
}

// The previous search ended, the user's companies read in the list's own
// transaction (started here; the list's source ends it).
std::vector<int> EmpresasNaLeitura(const ConsultaPagarService::ListaMantida& m, int codUsu) {
    if (m.encerraAnterior) m.encerraAnterior();
    db::Transaction& tr = m.q.GetTransaction();
    std::vector<int> v;
    try {
        if (!tr.InTransaction()) tr.StartTransaction();
        v = LeEmpresas(*m.empresas, codUsu);
    } catch (...) {
        if (tr.InTransaction()) tr.Rollback();
        throw;
    }
    return v;
}

}  // namespace

void ConsultaPagarService::Empresas(std::string& sql, db::Binds& b, bool todas, const std::vector<int>* empresas) const {
    // Checked on the way down the date index (matched through an index every
    // such row would be read first).
    if (!todas || !empresas || empresas->empty()) return AcrescentaEmpresas(sql, b, "C.COD_EMP + 0", todas, codEmp_, codUsu_);
    sql += " AND C.COD_EMP + 0 IN (";
    for (std::size_t i = 0; i < empresas->size(); ++i) {
        const std::string nome = "EMP" + std::to_string(i);
        sql += (i ? ", :" : ":") + nome;
        b.push_back({nome, (*empresas)[i]});
    }
    sql += ")";
}

namespace {

// The list of `sql(empresas)` read as its grid wants it; "Todas as Empresas"
// in a kept statement binds the companies read in the list's transaction.
template <class Sql>
std::unique_ptr<db::QuerySource> ListaAoLer(db::Database& base, bool todas, int codUsu, Sql sql,
                                            ConsultaPagarService::CadaConta cada, const ConsultaPagarService::ListaMantida* m) {
    auto semEmpresas = sql(nullptr);  // the search's checks first
    if (!todas || !m || !m->empresas) return AoLer(base, semEmpresas, std::move(cada), m);
    const auto empresas = EmpresasNaLeitura(*m, codUsu);
    return AoLer(base, sql(&empresas), std::move(cada), m, true);
}

}  // namespace

std::vector<ContaPagar> ConsultaPagarService::Lancamentos(const FiltroConsLancPagar& f) {
    const auto [sql, b] = SqlLancamentos(f);
    return Abre(db_, sql, b);
}

std::vector<ContaPagar> ConsultaPagarService::Contas(const FiltroConsPagar& f) {
    const auto [sql, b] = SqlContas(f);
    return Abre(db_, sql, b);
}

std::unique_ptr<db::QuerySource> ConsultaPagarService::LancamentosAoLer(const FiltroConsLancPagar& f, CadaConta cada,
                                                                        const ListaMantida* mantida) {
    using K = ConsultaLancPagar;
    return ListaAoLer(db_, f.todasEmpresas || f.tipo == K::Pendentes, codUsu_,
                      [&](const std::vector<int>* e) { return SqlLancamentos(f, e, SemNomes(mantida)); }, std::move(cada),
                      mantida);
}

std::unique_ptr<db::QuerySource> ConsultaPagarService::ContasAoLer(const FiltroConsPagar& f, CadaConta cada,
                                                                   const ListaMantida* mantida) {
    return ListaAoLer(db_, f.todasEmpresas, codUsu_,
                      [&](const std::vector<int>* e) { return SqlContas(f, nullptr, e, SemNomes(mantida)); }, std::move(cada),
                      mantida);
}

Currency ConsultaPagarService::TotalContas(const FiltroConsPagar& f) {
    SqlContas(f);  // the search's checks first
    // Read only: no forced write at its end.
    db::Transaction t(db_, db::Isolation::ReadOnlyCommitted);
    t.StartTransaction();
    // "Todas as Empresas" by value: as a subquery on every row of the period it
    // took as long as the sum itself.
    std::vector<int> empresas;
    if (f.todasEmpresas) {
        db::Query q(db_, t);
        empresas = LeEmpresas(q, codUsu_);
    }
    const auto [sql, b] = SqlContas(f, f.pagas ? "C.VALOR_PAGO_CTP" : "C.VALOR_CTP", f.todasEmpresas ? &empresas : nullptr);
    const auto v = db::QueryValue(t, sql, b);
    t.Commit();
    return v && !v->IsNull() ? v->AsCurrency() : Currency();
}

std::pair<std::string, db::Binds> ConsultaPagarService::SqlLancamentos(const FiltroConsLancPagar& f,
                                                                       const std::vector<int>* empresas,
                                                                       bool semNomes) const {
    if (platform::sys::DateOf(f.inicio) > platform::sys::DateOf(f.fim)) throw ErroFinanceiro(kDataFinalMenorPagar);
    using K = ConsultaLancPagar;
    const std::string texto = platform::util::Trim(f.texto);
    std::string sql = std::string(semNomes ? kSelectListaSemNomes : kSelectListaContasPagar) + " AND ";
    db::Binds b;
    auto periodo = [&](const char* coluna) {
        sql += std::string("C.") + coluna + " BETWEEN :DATAINI AND :DATAFIN";
        b.push_back({"DATAINI", db::Value::Date(platform::sys::DateOf(f.inicio))});
        b.push_back({"DATAFIN", db::Value::Date(platform::sys::DateOf(f.fim))});
    };
    switch (f.tipo) {
        case K::Emissao: periodo("DATA_CTP"); break;
        case K::Vencimento: periodo("DTVENCTO_CTP"); break;
        case K::Codigo: {
            int cod = 0;
            if (texto.empty()) throw ErroFinanceiro(kDigiteCodigoLancamento);
            if (!platform::sys::TryStrToInt(texto, cod)) throw ErroFinanceiro(kDigiteCodigoLancamento);
            sql += "C.COD_CPT = :COD";
            b.push_back({"COD", cod});
            break;
        }
        case K::Fornecedor:
            sql += "C.COD_FOR = :CODFOR AND ";
            b.push_back({"CODFOR", f.codFor});
            periodo("DATA_CTP");
            break;
        case K::Pendentes:
            periodo("DATA_CTP");
            sql += " AND C.DUPLICATA_PENDENTE = 'S'";
            break;
        case K::NumeroDocumento:
            if (texto.empty()) throw ErroFinanceiro(kDigiteNumeroDocumento);
            sql += "C.NUM_DOC_CTP = :NUMDOC";
            b.push_back({"NUMDOC", texto});
            break;
    }
    // The company and the payment are checked on the way down the date index
    // (matched through an index they would have every such row read first).
    if (f.soPagas) sql += " AND C.DTPAGTO_CTP + 0 IS NOT NULL";
    Empresas(sql, b, f.todasEmpresas || f.tipo == K::Pendentes, empresas);
    // The key breaks ties in a date, so the order is the same every time.
    if (f.tipo != K::Codigo && f.tipo != K::NumeroDocumento) sql += " ORDER BY C.DATA_CTP, C.COD_CPT, C.SEQUENCIA_CTP";
    return {sql, b};
}

std::pair<std::string, db::Binds> ConsultaPagarService::SqlContas(const FiltroConsPagar& f, const char* soma,
                                                                  const std::vector<int>* empresas, bool semNomes) const {
    if (platform::sys::DateOf(f.inicio) > platform::sys::DateOf(f.fim)) throw ErroFinanceiro(kDataFinalMenorPagar);
    // The sum keeps the supplier's condition, the one that can drop a row;
    // the other names are one row each at most and only add columns.
    std::string sql = (soma ? "SELECT SUM(" + std::string(soma) +
                                  ") FROM CONTAS_PAGAR C WHERE EXISTS (SELECT 1 FROM FORNECEDOR F WHERE F.COD_FOR = C.COD_FOR)"
                            : std::string(semNomes ? kSelectListaSemNomes : kSelectListaContasPagar)) +
                      (f.pagas ? " AND C.DTPAGTO_CTP BETWEEN :DATAINI AND :DATAFIN"
                               : " AND C.DTVENCTO_CTP BETWEEN :DATAINI AND :DATAFIN AND C.DTPAGTO_CTP + 0 IS NULL");
    db::Binds b{{"DATAINI", db::Value::Date(platform::sys::DateOf(f.inicio))},
                {"DATAFIN", db::Value::Date(platform::sys::DateOf(f.fim))}};
    if (f.codFor) ComCondicao(sql, b, "C.COD_FOR = :CODFOR", "CODFOR", f.codFor);
    // Checked on the way down the date index, as in the launch lookup.
    Empresas(sql, b, f.todasEmpresas, empresas);
    if (f.soPendentes) sql += " AND C.DUPLICATA_PENDENTE = 'S'";
    if (!soma)
        sql += f.pagas ? " ORDER BY C.DTPAGTO_CTP, C.COD_CPT, C.SEQUENCIA_CTP"
                       : " ORDER BY C.DTVENCTO_CTP, C.COD_CPT, C.SEQUENCIA_CTP";
    return {sql, b};
}

}  // namespace backoffice::finance
