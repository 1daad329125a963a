/*
 * Keeps the MDFE_NEW rows and turns one of them into a fiscal manifest. ManifestosMDFe reads and
 * writes rows in short transactions, PreencheMDFe copies a row with company and parameters into
 * the document, and ConfiguraComponente prepares the component that sends it. RegistroMDFe ties
 * this to the register form: it holds one current row, TextosDe gives its texts to the controls,
 * AplicaTextos lays the edited texts over it and Grava stores it, so Nova or Ler must come before
 * Gravar. Guardado decides whether a row may still change, and is asked again of the stored row
 * before an update or a deletion.
 */
#include "backoffice/mdfe/manifestos.h"

#include "backoffice/admin/configuracoes_service.h"

#include <backoffice/base/liga.h>
#include <fiscal/dfe/exceptions.h>
#include <fiscal/dfe/fusohorario.h>
#include <fiscal/mdfe/conversaomdfe.h>

#include <platform/db/dberror.h>
#include <platform/db/lookup.h>
#include <platform/db/query.h>
#include <platform/db/transaction.h>
#include <platform/sys/paths.h>
#include <platform/util/text.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <chrono>
#include <mutex>
#include <random>
#include <stdexcept>
#include <thread>

namespace backoffice::mdfe {

namespace {

using platform::db::Query;
using platform::db::Value;
using platform::util::OnlyNumbers;
using platform::util::Trim;

// Valores lists its values in this same order and Grava pairs the two by index, so a column added
// here needs its value at the same place there. CODIGO is left out because it is the key: the
// generator supplies it on insert and the WHERE uses it on update.
constexpr const char* kColunas[] = {
    "COD_EMP",       "SERIE",         "NUMERO",         "TP_EMI",        "MODELO",       "DH_EMI",
    "DH_SAIDA",      "UF_INI",        "UF_FIM",         "VEIC_PLACA",    "VEIC_RENAVAM", "VEIC_TARA",
    "VEIC_CAPKG",    "VEIC_CAPM3",    "VEIC_TIPO",      "VEIC_CAR",      "VEIC_UF",      "COND_NOME",
    "COND_CPF",      "CARGA_CMUN",    "CARGA_XMUN",     "DESCARGA_CMUN", "DESCARGA_XMUN", "DESCARGA_CHAVE",
    "CARGA_VALOR",   "CARGA_UNID",    "CARGA_QUANT",    "INFO_ADD",      "RET_CHAVE",    "RET_PROTOCOLO",
    "RET_STATUS",    "RET_RECIBO",    "RET_RECIBO_MENS"};

// Zero, empty text and date 0 are stored as NULL by these three helpers, and LeLinha turns NULL
// back into the same values.
Value Int(int v) { return v == 0 ? Value::Null() : Value(v); }
Value Txt(const std::string& s) { return s.empty() ? Value::Null() : Value(s); }
Value Data(TDateTime d) { return d == 0 ? Value::Null() : Value::Date(d); }

// Columns wrapped in plain Value keep their 0, because there it is a real value: TP_EMI 0 is the
// first item of its list and RET_STATUS 0 is a row still being edited.
std::vector<Value> Valores(const LinhaMDFe& l) {
    return {Int(l.COD_EMP),       Int(l.SERIE),        Int(l.NUMERO),        Value(l.TP_EMI),      Value(l.MODELO),
            Data(l.DH_EMI),       Data(l.DH_SAIDA),    Txt(l.UF_INI),        Txt(l.UF_FIM),        Txt(l.VEIC_PLACA),
            Txt(l.VEIC_RENAVAM),  Value(l.VEIC_TARA),  Value(l.VEIC_CAPKG),  Value(l.VEIC_CAPM3),  Value(l.VEIC_TIPO),
            Value(l.VEIC_CAR),    Txt(l.VEIC_UF),      Txt(l.COND_NOME),     Txt(l.COND_CPF),      Int(l.CARGA_CMUN),
            Txt(l.CARGA_XMUN),    Int(l.DESCARGA_CMUN), Txt(l.DESCARGA_XMUN), Txt(l.DESCARGA_CHAVE), Value(l.CARGA_VALOR),
            Value(l.CARGA_UNID),  Value(l.CARGA_QUANT), Txt(l.INFO_ADD),     Txt(l.RET_CHAVE),     Txt(l.RET_PROTOCOLO),
            Value(l.RET_STATUS),  Txt(l.RET_RECIBO),   Txt(l.RET_RECIBO_MENS)};
}

// Reads by column name, so the column order behind SELECT * does not matter. Numbers and dates
// that are NULL come back as 0, and texts lose their surrounding blanks.
LinhaMDFe LeLinha(const Query& q) {
    auto i = [&](const char* c) { return q.FieldByName(c).IsNull() ? 0 : q.FieldByName(c).AsInteger(); };
    auto s = [&](const char* c) { return Trim(q.FieldByName(c).AsString()); };
    auto d = [&](const char* c) { return q.FieldByName(c).IsNull() ? 0.0 : q.FieldByName(c).AsDateTime(); };
    LinhaMDFe l;
    l.CODIGO = i("CODIGO");
    l.COD_EMP = i("COD_EMP");
    l.SERIE = i("SERIE");
    l.NUMERO = i("NUMERO");
    l.TP_EMI = i("TP_EMI");
    l.MODELO = i("MODELO");
    l.DH_EMI = d("DH_EMI");
    l.DH_SAIDA = d("DH_SAIDA");
    l.UF_INI = s("UF_INI");
    l.UF_FIM = s("UF_FIM");
    l.VEIC_PLACA = s("VEIC_PLACA");
    l.VEIC_RENAVAM = s("VEIC_RENAVAM");
    l.VEIC_TARA = i("VEIC_TARA");
    l.VEIC_CAPKG = i("VEIC_CAPKG");
    l.VEIC_CAPM3 = i("VEIC_CAPM3");
    l.VEIC_TIPO = i("VEIC_TIPO");
    l.VEIC_CAR = i("VEIC_CAR");
    l.VEIC_UF = s("VEIC_UF");
    l.COND_NOME = s("COND_NOME");
    l.COND_CPF = s("COND_CPF");
    l.CARGA_CMUN = i("CARGA_CMUN");
    l.CARGA_XMUN = s("CARGA_XMUN");
    l.DESCARGA_CMUN = i("DESCARGA_CMUN");
    l.DESCARGA_XMUN = s("DESCARGA_XMUN");
    l.DESCARGA_CHAVE = s("DESCARGA_CHAVE");
    l.CARGA_VALOR = q.FieldByName("CARGA_VALOR").AsCurrency();
    l.CARGA_UNID = i("CARGA_UNID");
    l.CARGA_QUANT = q.FieldByName("CARGA_QUANT").AsFloat();
    l.INFO_ADD = s("INFO_ADD");
    l.RET_CHAVE = s("RET_CHAVE");
    l.RET_PROTOCOLO = s("RET_PROTOCOLO");
    l.RET_STATUS = i("RET_STATUS");
    l.RET_RECIBO = s("RET_RECIBO");
    l.RET_RECIBO_MENS = s("RET_RECIBO_MENS");
    return l;
}

// One unit of work in its own transaction: committed, or rolled back on an error.
template <class F>
void Trabalho(platform::db::Database& db, F&& f) {
    platform::db::Transaction t(db);
    t.StartTransaction();
    try {
        f(t);
        t.Commit();
    } catch (...) {
        // The error may come from the work or from the commit itself, so the rollback runs only
        // while a transaction is still open; the caller then gets the original exception.
        if (t.InTransaction()) t.Rollback();
        throw;
    }
}

void Liga(Query& q, const platform::db::Binds& valores) {
    for (const auto& [nome, valor] : valores) q.ParamByName(nome).SetValue(valor);
}

// One statement, its values bound, in a unit of work of its own.
void Executa(platform::db::Database& db, const std::string& sql, const platform::db::Binds& valores) {
    Trabalho(db, [&](platform::db::Transaction& t) {
        Query q(db, t);
        q.SetSQL(sql);
        Liga(q, valores);
        q.ExecSQL();
    });
}

// The first row of `sql` handed to `le`, in a unit of work of its own; false when there is none.
template <class F>
bool LePrimeira(platform::db::Database& db, const std::string& sql, const platform::db::Binds& valores, F&& le) {
    bool achou = false;
    // The row is available only inside this lambda: `le` must copy what it needs before the query
    // goes away and the transaction commits. An empty result returns early from the lambda alone,
    // so the commit still takes place.
    Trabalho(db, [&](platform::db::Transaction& t) {
        Query q(db, t);
        q.SetSQL(sql);
        Liga(q, valores);
        q.Open();
        if (q.Eof()) return;
        achou = true;
        le(q);
    });
    return achou;
}

}  // namespace

// A row is locked once Enviado() holds, unless the answer was a plain refusal: no protocol, a code
// from 200 up, and neither processed nor cancelled. Any protocol keeps the lock, whatever the
// code.
bool LinhaMDFe::Guardado() const {
    // 204 refuses a duplicate: SEFAZ already holds a manifest of this very key.
    const bool recusado = RET_PROTOCOLO.empty() && RET_STATUS >= 200 && RET_STATUS != 204 &&
                          !fiscal::mdfe::TOrviMDFe::cStatProcessado(RET_STATUS) &&
                          !fiscal::mdfe::TOrviMDFe::cStatCancelado(RET_STATUS);
    return Enviado() && !recusado;
}

// The list query of the form spells out the same cases in SQL, so both must change together.
// Examples: 104 gives ENVIADO, 215 gives REJEITADO, and 101 matches no case and gives an empty
// text.
std::string StatusCalc(int retStatus) {
    switch (retStatus) {
        case 0: return "EDITANDO";
        case 1: return "ENVIADO";
        case 2: return "CONCLUIDO";
        // A send that returned keeps the protocol's code.
        case 100: return "AUTORIZADO";
        case 103: case 104: case 105: return "ENVIADO";
        default: return retStatus >= 200 ? "REJEITADO" : std::string();
    }
}

// Made locally when a row is drafted, before anything is sent, and used by the form to find the
// row after reopening the list. It joins "MDFE", 14 digits of date and time and a random number of
// up to 10 digits, 28 characters at most.
std::string getRecibo() {
    static std::mt19937 gerador{std::random_device{}()};
    static std::mutex m;
    // The generator is shared by all callers and changes with each draw, so draws are taken one at
    // a time.
    std::lock_guard lock(m);
    std::uniform_int_distribution<int> d(0, 2147483646);
    return "MDFE" + platform::sys::FormatDateTime("yyyymmddhhnnss", platform::sys::Now()) + std::to_string(d(gerador));
}

ManifestosMDFe::ManifestosMDFe(platform::db::Database& db, int codEmp) : db_(db), codEmp_(codEmp) {}

// A company that is not in the table is an error here, since a manifest can't be issued without
// its issuer; Parametros, by contrast, lets its row be missing.
EmpresaMDFe ManifestosMDFe::Empresa() {
    EmpresaMDFe e;
    const char* sql = "SELECT COD_EMP, CNPJ_EMP, INSC_EMP, RAZAO_EMP, FANTASIA_EMP, END_EMP, NUMERO_EMP, BAI_EMP,"
                      " CID_EMP, EST_EMP, CEP_EMP, TEL_EMP, CODIGO_MUNICIPIO FROM EMPRESA WHERE COD_EMP = :C";
    const bool achou = LePrimeira(db_, sql, {{"C", codEmp_}}, [&](Query& q) {
        auto s = [&](const char* c) { return Trim(q.FieldByName(c).AsString()); };
        e.COD_EMP = codEmp_;
        e.CNPJ_EMP = s("CNPJ_EMP");
        e.INSC_EMP = s("INSC_EMP");
        e.RAZAO_EMP = s("RAZAO_EMP");
        e.FANTASIA_EMP = s("FANTASIA_EMP");
        e.END_EMP = s("END_EMP");
        e.NUMERO_EMP = s("NUMERO_EMP");
        e.BAI_EMP = s("BAI_EMP");
        e.CID_EMP = s("CID_EMP");
        e.EST_EMP = s("EST_EMP");
        e.CEP_EMP = s("CEP_EMP");
        e.TEL_EMP = s("TEL_EMP");
        e.CODIGO_MUNICIPIO = s("CODIGO_MUNICIPIO");
    });
    if (!achou) throw std::runtime_error("Empresa " + std::to_string(codEmp_) + " não cadastrada");
    return e;
}

ParametrosMDFe ManifestosMDFe::Parametros() {
    ParametrosMDFe p;
    const char* sql = "SELECT MDFE_PASTA, MDFE_HAMBIENTE, MDFE_IMP, MDFE_SERIE, MDFE_NUMERO, RNTRC, CIOT,"
                      " NUMERO_SERIE_CERTIFICADO, SENHA_CERTIFICADO FROM PARAMETROS WHERE COD_EMP = :C";
    // The result is ignored on purpose of the flow: with no PARAMETROS row the structure goes back
    // as constructed.
    LePrimeira(db_, sql, {{"C", codEmp_}}, [&](Query& q) {
        auto s = [&](const char* c) { return Trim(q.FieldByName(c).AsString()); };
        auto i = [&](const char* c) { return q.FieldByName(c).IsNull() ? 0 : q.FieldByName(c).AsInteger(); };
        p.MDFE_PASTA = s("MDFE_PASTA");
        p.MDFE_HAMBIENTE = i("MDFE_HAMBIENTE");
        p.MDFE_IMP = i("MDFE_IMP");
        p.MDFE_SERIE = i("MDFE_SERIE");
        p.MDFE_NUMERO = i("MDFE_NUMERO");
        p.RNTRC = s("RNTRC");
        p.CIOT = s("CIOT");
        p.NUMERO_SERIE_CERTIFICADO = s("NUMERO_SERIE_CERTIFICADO");
        // Sealed in the row; opened here and handed to the configuration's protected secret only.
        p.SENHA_CERTIFICADO =
            admin::ConfiguracoesService::AbreSegredo("SENHA_CERTIFICADO", codEmp_, q.FieldByName("SENHA_CERTIFICADO").AsString());
    });
    return p;
}

std::vector<LinhaMDFe> ManifestosMDFe::Lista() {
    std::vector<LinhaMDFe> r;
    Trabalho(db_, [&](platform::db::Transaction& t) {
        Query q(db_, t);
        q.SetSQL("SELECT * FROM MDFE_NEW WHERE COD_EMP = :COD_EMP ORDER BY CODIGO");
        q.ParamByName("COD_EMP").SetAsInteger(codEmp_);
        for (q.Open(); !q.Eof(); q.Next()) r.push_back(LeLinha(q));
    });
    return r;
}

// The company is part of the condition, so a CODIGO belonging to another company throws just like
// one that does not exist.
LinhaMDFe ManifestosMDFe::Linha(int codigo) {
    LinhaMDFe l;
    if (!LePrimeira(db_, "SELECT * FROM MDFE_NEW WHERE CODIGO = :CODIGO AND COD_EMP = :COD_EMP",
                    {{"CODIGO", codigo}, {"COD_EMP", codEmp_}}, [&](Query& q) { l = LeLinha(q); }))
        throw std::runtime_error("MDFe " + std::to_string(codigo) + " não encontrado");
    return l;
}

// Fills a draft in memory and writes nothing. Series and number are left for Grava, so a draft
// that is abandoned uses up no number.
LinhaMDFe ManifestosMDFe::Nova(const EmpresaMDFe& e) {
    LinhaMDFe l;
    l.CARGA_UNID = 1;  // KG: the layout takes kilograms or tonnes only
    l.RET_STATUS = 0;
    // Loading and unloading both start at the company's own municipality, to be changed on the
    // form. A code that is empty or not numeric gives 0, which the form shows as blank.
    l.CARGA_CMUN = l.DESCARGA_CMUN = std::atoi(e.CODIGO_MUNICIPIO.c_str());
    l.CARGA_XMUN = l.DESCARGA_XMUN = e.CID_EMP;
    l.MODELO = 58;
    l.COD_EMP = codEmp_;
    // The cast keeps the day and drops the time; PreencheMDFe adds the issuing time when the
    // manifest is built.
    l.DH_EMI = static_cast<int>(platform::sys::Now());
    l.TP_EMI = 1;
    l.RET_RECIBO = getRecibo();
    l.UF_INI = l.UF_FIM = e.EST_EMP;
    return l;
}

int ManifestosMDFe::ProximoNumero() {
    // Another station holding the row makes this one wait or fail with an
    // update conflict; the short unit of work is then tried again.
    for (int tentativa = 0;; ++tentativa) {
        try {
            int numero = 0;
            Trabalho(db_, [&](platform::db::Transaction& t) {
                Query u(db_, t);
                // The update comes before the read so that this transaction holds the row when it
                // reads its own new value, and two stations can't draw the same number. A NULL
                // counter counts as 0, so the first number is 1.
                u.SetSQL("UPDATE PARAMETROS SET MDFE_NUMERO = COALESCE(MDFE_NUMERO, 0) + 1 WHERE COD_EMP = :C");
                u.ParamByName("C").SetAsInteger(codEmp_);
                u.ExecSQL();
                Query q(db_, t);
                q.SetSQL("SELECT MDFE_NUMERO FROM PARAMETROS WHERE COD_EMP = :C");
                q.ParamByName("C").SetAsInteger(codEmp_);
                q.Open();
                // An update that matches no row raises no error, so the missing parameters show up
                // here. This exception is not a DbError and leaves the loop at once instead of
                // being retried.
                if (q.Eof()) throw std::runtime_error("Parâmetros da empresa não cadastrados");
                numero = q.Fields(0).AsInteger();
            });
            return numero;
        } catch (const platform::db::DbError&) {
            // Waits grow from 20 ms by 5 ms each time, up to 265 ms. After 50 waits, about 7.1
            // seconds in all, the 51st failure goes to the caller.
            if (tentativa >= 50) throw;
            std::this_thread::sleep_for(std::chrono::milliseconds(20 + tentativa * 5));
        }
    }
}

// Inserts when CODIGO is 0 and updates otherwise, writing the new code, number and series back
// into the caller's row.
void ManifestosMDFe::Grava(LinhaMDFe& l) {
    // Tests the row as stored, not the one passed in, because another station may have sent the
    // manifest while it was being edited here.
    if (l.CODIGO != 0 && Linha(l.CODIGO).Guardado()) throw std::runtime_error("MDFe já enviado não pode ser alterado");
    if (l.CODIGO == 0 && l.NUMERO == 0) {
        // Drawn and committed in a transaction of its own before the insert, which keeps the
        // counter row locked for a short time. The number therefore stays used even if the insert
        // fails.
        l.NUMERO = ProximoNumero();
        l.SERIE = Parametros().MDFE_SERIE;
    }
    l.COD_EMP = codEmp_;
    // Taken after number, series and company are set; a value assigned to the row later would not
    // reach the statement.
    const std::vector<Value> v = Valores(l);
    int novo = 0;
    Trabalho(db_, [&](platform::db::Transaction& t) {
        Query q(db_, t);
        std::string sql;
        if (l.CODIGO == 0) {
            Query g(db_, t);
            // RDB$DATABASE is Firebird's one-row system table, so this select returns a single
            // generator value.
            g.SetSQL("SELECT NEXT VALUE FOR GEN_MDFE_NEW_ID FROM RDB$DATABASE");
            g.Open();
            novo = static_cast<int>(g.Fields(0).AsInt64());
            std::string cols, pars;
            for (const char* c : kColunas) {
                // Each name brings its comma in front because CODIGO already opens the list:
                // "CODIGO, COD_EMP, SERIE" against ":NOVO, :COD_EMP, :SERIE".
                cols += std::string(", ") + c;
                pars += std::string(", :") + c;
            }
            sql = "INSERT INTO MDFE_NEW (CODIGO" + cols + ") VALUES (:NOVO" + pars + ")";
        } else {
            for (const char* c : kColunas) sql += std::string(sql.empty() ? "" : ", ") + c + " = :" + c;
            // The condition has parameter names of its own, since :COD_EMP already appears in the
            // SET list.
            sql = "UPDATE MDFE_NEW SET " + sql + " WHERE CODIGO = :OLD_CODIGO AND COD_EMP = :EMP";
        }
        q.SetSQL(sql);
        for (std::size_t i = 0; i < std::size(kColunas); ++i) q.ParamByName(kColunas[i]).SetValue(v[i]);
        if (novo) {
            q.ParamByName("NOVO").SetAsInteger(novo);
        } else {
            Liga(q, {{"OLD_CODIGO", l.CODIGO}, {"EMP", codEmp_}});
        }
        q.ExecSQL();
    });
    // Assigned after the commit, so an insert that fails leaves CODIGO at 0 and the row still
    // counts as new.
    if (novo) l.CODIGO = novo;
}

void ManifestosMDFe::Exclui(int codigo) {
    if (Linha(codigo).Guardado()) throw std::runtime_error("MDFe já enviado não pode ser excluído");
    Executa(db_, "DELETE FROM MDFE_NEW WHERE CODIGO = :OLD_CODIGO AND COD_EMP = :EMP",
            {{"OLD_CODIGO", codigo}, {"EMP", codEmp_}});
}

// Writes one column, so the rest of the row is untouched by a send in progress. GravaChave and
// GravaRetorno likewise update just the columns they name.
void ManifestosMDFe::GravaSaida(int codigo, TDateTime dhSaida) {
    Executa(db_, "UPDATE MDFE_NEW SET DH_SAIDA = :D WHERE CODIGO = :C",
            {{"D", platform::db::Value::Date(dhSaida)}, {"C", codigo}});
}

void ManifestosMDFe::GravaChave(int codigo, const std::string& chave) {
    Executa(db_, "UPDATE MDFE_NEW SET RET_CHAVE = :K WHERE CODIGO = :C", {{"K", chave}, {"C", codigo}});
}

// The reason is cut to 255 characters before it is stored. RET_RECIBO is left alone, because the
// form still needs it to find the row.
void ManifestosMDFe::GravaRetorno(int codigo, const std::string& chave, const std::string& protocolo, int status,
                                  const std::string& motivo) {
    Executa(db_,
            "UPDATE MDFE_NEW SET RET_CHAVE = :K, RET_PROTOCOLO = :P, RET_STATUS = :S, RET_RECIBO_MENS = :M "
            "WHERE CODIGO = :C",
            {{"K", chave}, {"P", protocolo}, {"S", status}, {"M", motivo.substr(0, 255)}, {"C", codigo}});
}

// Expects a newly added manifest: the municipalities, the invoice and the driver are appended, and
// so are the letters of the plate, so filling the same one twice would double them. The checks
// throw, and the one on the unit comes near the end, so a manifest must not be used after an
// exception.
void PreencheMDFe(fiscal::mdfe::TMDFe& m, const LinhaMDFe& l, const EmpresaMDFe& e, const ParametrosMDFe& p) {
    namespace dfe = fiscal::dfe;
    namespace md = fiscal::mdfe;
    const std::string cep = OnlyNumbers(e.CEP_EMP), mun = OnlyNumbers(e.CODIGO_MUNICIPIO);
    if (l.SERIE == 0 || l.NUMERO == 0) throw md::EOrviMDFeException("MDFe sem série ou número: grave o manifesto antes de enviar");
    if (cep.empty()) throw md::EOrviMDFeException("Empresa sem CEP cadastrado");
    if (mun.size() != 7) throw md::EOrviMDFeException("Empresa sem código de município (IBGE) cadastrado");
    bool ok = false;
    md::TIde& ide = m.Ide;
    // The first two digits of the IBGE municipality code are the state: "3550308" gives 35.
    ide.cUF = std::atoi(mun.substr(0, 2).c_str());
    // Any value but 1 selects production, including the 0 read from a NULL column.
    // ConfiguraComponente applies the same test, and the two must agree for document and service
    // to be in the same environment.
    ide.tpAmb = p.MDFE_HAMBIENTE == 1 ? dfe::taHomologacao : dfe::taProducao;
    // The list counts from 0 and the layout from 1, so TP_EMI 0 becomes "1" and 1 becomes "2".
    ide.tpEmit = md::StrToTpEmitenteMDFe(ok, std::to_string(l.TP_EMI + 1));
    ide.modelo = "58";
    ide.serie = l.SERIE;
    ide.nMDF = l.NUMERO;
    ide.cMDF = 0;  // drawn at random by the writer
    ide.modal = md::moRodoviario;
    // The stored value is the day; the manifest carries the issuing time on the state's clock.
    ide.dhEmi = dfe::DataHoraEmissaoDoDia(l.DH_EMI, ide.cUF);
    ide.tpEmis = dfe::teNormal;
    ide.procEmi = dfe::peAplicativoContribuinte;
    ide.verProc = "1.0";
    ide.UFIni = l.UF_INI;
    ide.UFFim = l.UF_FIM;
    auto& carrega = ide.infMunCarrega.New();
    carrega.cMunCarrega = l.CARGA_CMUN;
    carrega.xMunCarrega = l.CARGA_XMUN;
    auto& descarga = m.infDoc.infMunDescarga.New();
    descarga.cMunDescarga = l.DESCARGA_CMUN;
    descarga.xMunDescarga = l.DESCARGA_XMUN;
    // A row holds one invoice key, which is why the total further down is fixed at qNFe = 1.
    // Separators typed into the key are dropped.
    descarga.infNFe.New().chNFe = OnlyNumbers(l.DESCARGA_CHAVE);

    m.emit.CNPJCPF = OnlyNumbers(e.CNPJ_EMP);
    m.emit.IE = OnlyNumbers(e.INSC_EMP);
    m.emit.xNome = e.RAZAO_EMP;
    m.emit.xFant = e.FANTASIA_EMP;
    md::TenderEmit& end = m.emit.enderEmit;
    end.xLgr = e.END_EMP;
    end.nro = e.NUMERO_EMP;
    end.xCpl.clear();
    end.xBairro = e.BAI_EMP;
    end.cMun = std::atoi(mun.c_str());
    end.xMun = e.CID_EMP;
    end.UF = e.EST_EMP;
    end.CEP = std::atoi(cep.c_str());
    end.fone = OnlyNumbers(e.TEL_EMP);
    end.email.clear();

    m.rodo.RNTRC = p.RNTRC;
    m.rodo.CIOT = p.CIOT;
    m.rodo.infANTT.RNTRC = p.RNTRC;
    md::TveicTracao& v = m.rodo.veicTracao;
    // Both arrays follow the item order of the form's lists. A position outside 0 to 5 falls back
    // to the first entry instead of reading past the end.
    static const dfe::TTipoRodado kRodado[] = {dfe::trTruck, dfe::trToco, dfe::trCavaloMecanico,
                                                dfe::trVAN, dfe::trUtilitario, dfe::trOutros};
    static const dfe::TTipoCarroceria kCarroceria[] = {dfe::tcNaoAplicavel, dfe::tcAberta, dfe::tcFechada,
                                                        dfe::tcGraneleira, dfe::tcPortaContainer, dfe::tcSider};
    v.tpRod = l.VEIC_TIPO >= 0 && l.VEIC_TIPO <= 5 ? kRodado[l.VEIC_TIPO] : dfe::trTruck;
    v.tpCar = l.VEIC_CAR >= 0 && l.VEIC_CAR <= 5 ? kCarroceria[l.VEIC_CAR] : dfe::tcNaoAplicavel;
    v.cInt = "001";
    // Keeps letters and digits in upper case: "abc-1d23" becomes "ABC1D23". The casts to unsigned
    // char are needed because isalnum and toupper are undefined for negative values, which
    // accented bytes can give.
    for (char c : l.VEIC_PLACA)
        if (std::isalnum(static_cast<unsigned char>(c))) v.placa += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    v.RENAVAM = OnlyNumbers(l.VEIC_RENAVAM);
    v.tara = l.VEIC_TARA;
    v.capKG = l.VEIC_CAPKG;
    v.capM3 = l.VEIC_CAPM3;
    v.UF = l.VEIC_UF;
    auto& cond = v.condutor.New();
    cond.xNome = l.COND_NOME;
    cond.CPF = OnlyNumbers(l.COND_CPF);

    m.tot.qNFe = 1;
    m.tot.vCarga = l.CARGA_VALOR.ToDouble();
    // The layout takes kilograms or tonnes only ("01", "02").
    const auto unidade = static_cast<dfe::TUnidMed>(l.CARGA_UNID);
    if (unidade != dfe::uKG && unidade != dfe::uTON)
        throw md::EOrviMDFeException("Unidade da carga inválida para o MDF-e: informe KG ou TONELADA");
    m.tot.cUnid = unidade;
    m.tot.qCarga = l.CARGA_QUANT;
    m.infAdic.infCpl = l.INFO_ADD;
}

// The delimiter is added to the root first, so the names can simply be appended: "/dados/MDFe"
// gives "/dados/MDFe/Logs/". All five folders are created here, and their paths go on to
// ConfiguraComponente and the PDF output.
PastasMDFe CriaPastas(const std::string& raiz) {
    namespace s = platform::sys;
    PastasMDFe p;
    p.Raiz = s::IncludeTrailingPathDelimiter(raiz);
    p.Transmitidas = p.Raiz + "Transmitidas/";
    p.Eventos = p.Raiz + "Eventos/";
    p.Canceladas = p.Raiz + "Canceladas/";
    p.Logs = p.Raiz + "Logs/";
    p.PDFs = p.Raiz + "PDFs/";
    for (const std::string* d : {&p.Transmitidas, &p.Eventos, &p.Canceladas, &p.Logs, &p.PDFs}) s::ForceDirectories(*d);
    return p;
}

// In a 44-digit key, year and month follow the two digits of the state: "352403..." gives 1 March
// 2024. Another length, or a month such as 13, returns the fallback date. The form uses the result
// to find the month folder of a stored XML.
platform::sys::TDateTime MesDaChave(const std::string& chave, platform::sys::TDateTime seNaoHouver) {
    const std::string d = OnlyNumbers(chave);
    if (d.size() != 44) return seNaoHouver;
    platform::sys::TDateTime mes = 0;
    return platform::sys::TryEncodeDate(2000 + std::atoi(d.substr(2, 2).c_str()), std::atoi(d.substr(4, 2).c_str()), 1, mes)
               ? mes
               : seNaoHouver;
}

void ConfiguraComponente(fiscal::mdfe::TOrviMDFe& c, const EmpresaMDFe& e, const ParametrosMDFe& p,
                         const PastasMDFe& pastas, const std::string& pastaSchemas,
                         const std::string& pastaCertificados) {
    namespace dfe = fiscal::dfe;
    auto& conf = c.Configuracoes();
    c.SSL().SetPastaCertificados(pastaCertificados);
    // The password goes straight into the configuration's protected secret.
    conf.Certificados().SetNumeroSerie(p.NUMERO_SERIE_CERTIFICADO);
    conf.Certificados().SetSenha(p.SENHA_CERTIFICADO);
    conf.Certificados().VerificarValidade = true;
    auto& a = conf.Arquivos();
    a.AdicionarLiteral = true;
    a.EmissaoPathMDFe = true;
    // Files are split into month folders, so a reader has to give the right month to find one;
    // that is why printing takes it from the key.
    a.SetSepararPorMes(true);
    a.Salvar = true;
    a.PathMDFe = pastas.Transmitidas;
    a.PathEvento = pastas.Eventos;
    a.SetPathSchemas(pastaSchemas);
    a.SetPathSalvar(pastas.Logs);
    auto& g = conf.Geral();
    g.FormaEmissao = dfe::teNormal;
    g.Salvar = true;
    // Layout 3.00: the synchronous reception, the only one the table holds, exists there only.
    g.VersaoDF = fiscal::mdfe::ve300;
    auto& ws = conf.WebServices();
    ws.AguardarConsultaRet = 0;
    ws.AjustaAguardaConsultaRet = false;
    ws.Ambiente = p.MDFE_HAMBIENTE == 1 ? dfe::taHomologacao : dfe::taProducao;
    ws.SetIntervaloTentativas(0);
    ws.SetTentativas(5);
    ws.SetUF(e.EST_EMP);
    // The document times carry the state's clock and offset, not the machine's.
    if (ws.TimeZoneConf.ModoDeteccao == dfe::tzSistema) ws.TimeZoneConf = {dfe::tzPCN, ""};
    dfe::ConfigurarFusoHorario(ws.TimeZoneConf);
    ws.Visualizar = true;
    ws.Salvar = true;
}

namespace {

std::string DataTexto(TDateTime d) { return d == 0 ? std::string() : platform::sys::FormatDateTime("dd/mm/yyyy", d); }

// Text without three numbers separated by slashes, empty text included, gives 0, which is stored
// as NULL. "05/03/2024" is read day first, as 5 March.
TDateTime LeData(const std::string& s) {
    int d = 0, m = 0, a = 0;
    if (std::sscanf(s.c_str(), "%d/%d/%d", &d, &m, &a) != 3) return 0;
    return platform::sys::EncodeDate(a, m, d);
}

// A column the form did not supply reads as empty text, and the lookup adds no entry to the map.
std::string Texto(const common::Valores& v, const char* coluna) {
    auto it = v.find(coluna);
    return it == v.end() ? std::string() : it->second;
}

// The texts of the row: shown as stored, read back trimmed when `aparado`.
struct ColunaTexto {
    const char* coluna;
    std::string LinhaMDFe::*membro;
    bool aparado;
};
// Drives both directions, TextosDe and AplicaTextos. The RET_ columns are absent on purpose of the
// rule that the form can't alter key, protocol or receipt.
constexpr ColunaTexto kTextos[] = {
    {"UF_INI", &LinhaMDFe::UF_INI, false},
    {"UF_FIM", &LinhaMDFe::UF_FIM, false},
    {"CARGA_XMUN", &LinhaMDFe::CARGA_XMUN, true},
    {"DESCARGA_XMUN", &LinhaMDFe::DESCARGA_XMUN, true},
    {"DESCARGA_CHAVE", &LinhaMDFe::DESCARGA_CHAVE, true},
    {"VEIC_PLACA", &LinhaMDFe::VEIC_PLACA, true},
    {"VEIC_RENAVAM", &LinhaMDFe::VEIC_RENAVAM, true},
    {"VEIC_UF", &LinhaMDFe::VEIC_UF, false},
    {"COND_CPF", &LinhaMDFe::COND_CPF, true},
    {"COND_NOME", &LinhaMDFe::COND_NOME, true},
    {"INFO_ADD", &LinhaMDFe::INFO_ADD, false},
};

enum class Numero {
    SoMostrado,   // empty when 0, never read back
    VazioSeZero,  // empty when 0
    Sempre,
    Posicao,      // a list's position; none counts as the first item
};
struct ColunaNumero {
    const char* coluna;
    int LinhaMDFe::*membro;
    Numero tipo;
};
// TP_EMI is not listed because TextosDe and AplicaTextos treat it separately, reducing it to 0 or
// 1.
constexpr ColunaNumero kNumeros[] = {
    {"CODIGO", &LinhaMDFe::CODIGO, Numero::SoMostrado},
    {"SERIE", &LinhaMDFe::SERIE, Numero::SoMostrado},
    {"NUMERO", &LinhaMDFe::NUMERO, Numero::SoMostrado},
    {"CARGA_CMUN", &LinhaMDFe::CARGA_CMUN, Numero::VazioSeZero},
    {"DESCARGA_CMUN", &LinhaMDFe::DESCARGA_CMUN, Numero::VazioSeZero},
    {"VEIC_TARA", &LinhaMDFe::VEIC_TARA, Numero::Sempre},
    {"VEIC_CAPKG", &LinhaMDFe::VEIC_CAPKG, Numero::Sempre},
    {"VEIC_CAPM3", &LinhaMDFe::VEIC_CAPM3, Numero::Sempre},
    {"VEIC_TIPO", &LinhaMDFe::VEIC_TIPO, Numero::Posicao},
    {"VEIC_CAR", &LinhaMDFe::VEIC_CAR, Numero::Posicao},
    {"CARGA_UNID", &LinhaMDFe::CARGA_UNID, Numero::Posicao},
};

}  // namespace

common::Valores TextosDe(const LinhaMDFe& l) {
    common::Valores v;
    for (const auto& c : kTextos) v[c.coluna] = l.*c.membro;
    for (const auto& c : kNumeros) {
        const int n = l.*c.membro;
        // A zero municipality code or number shows as blank, while a zero weight or list position
        // shows as "0".
        const bool vazio = n == 0 && (c.tipo == Numero::SoMostrado || c.tipo == Numero::VazioSeZero);
        v[c.coluna] = vazio ? std::string() : std::to_string(n);
    }
    char quant[32];
    // Two decimals with a comma: 1234.5 is shown as "1234,50". AplicaTextos turns the comma back
    // into a dot before converting.
    std::snprintf(quant, sizeof quant, "%.2f", l.CARGA_QUANT);
    for (char* c = quant; *c; ++c)
        if (*c == '.') *c = ',';
    v["CARGA_QUANT"] = quant;
    v["CARGA_VALOR"] = l.CARGA_VALOR.ToString(',');
    v["TP_EMI"] = l.TP_EMI == 1 ? "1" : "0";
    v["DH_EMI"] = DataTexto(l.DH_EMI);
    v["DH_SAIDA"] = DataTexto(l.DH_SAIDA);
    return v;
}

// Overwrites just the columns the form edits; the others keep what the row already had, so pass a
// row that was loaded or drafted first. DH_SAIDA is shown but not read back.
void AplicaTextos(LinhaMDFe& l, const common::Valores& v) {
    for (const auto& c : kTextos) l.*c.membro = c.aparado ? Trim(Texto(v, c.coluna)) : Texto(v, c.coluna);
    for (const auto& c : kNumeros) {
        if (c.tipo == Numero::SoMostrado) continue;
        const int n = std::atoi(Trim(Texto(v, c.coluna)).c_str());
        // A list with nothing chosen may give -1, which becomes 0, the first item. Text that is
        // not a number also ends as 0.
        l.*c.membro = c.tipo == Numero::Posicao ? std::max(0, n) : n;
    }
    std::string q = Trim(Texto(v, "CARGA_QUANT"));
    for (char& c : q)
        if (c == ',') c = '.';
    l.CARGA_QUANT = std::atof(q.c_str());
    // Dots are thousands separators in this field and are dropped: "1.234,56" goes on as
    // "1234,56". Empty text counts as zero.
    std::string limpo;
    for (char c : Trim(Texto(v, "CARGA_VALOR")))
        if (c != '.') limpo += c;
    l.CARGA_VALOR = Currency::FromString(limpo.empty() ? "0" : limpo);
    l.TP_EMI = Texto(v, "TP_EMI") == "1" ? 1 : 0;
    l.DH_EMI = LeData(Texto(v, "DH_EMI"));
}

RegistroMDFe::RegistroMDFe(platform::db::Database& db, int codEmp)
    : RegistroServico(db, {"MDFE_NEW", "CODIGO", {}, "", {}, {}, ""}), manifestos_(db, codEmp) {}

common::Valores RegistroMDFe::Nova(const EmpresaMDFe& e) {
    linha_ = manifestos_.Nova(e);
    return TextosDe(linha_);
}

// A missing row throws from Linha, so the optional is filled whenever this returns.
std::optional<common::Valores> RegistroMDFe::Ler(int codigo, const std::vector<int>&) {
    linha_ = manifestos_.Linha(codigo);
    return TextosDe(linha_);
}

// The flag for insert or update is ignored, because the CODIGO of the current row decides it. The
// texts go over a copy that still carries the answer columns and the model, and linha_ is replaced
// after Grava succeeds, so a failed save leaves it unchanged.
common::Resultado RegistroMDFe::Gravar(bool, const common::Valores& v, const std::vector<int>&, std::optional<int>) {
    LinhaMDFe l = linha_;
    AplicaTextos(l, v);
    manifestos_.Grava(l);
    linha_ = l;
    return Gravado(l.CODIGO);
}

// Turns the lock into a refusal the form can show. Exclui tests it again, since the manifest may
// be sent between this answer and the deletion.
common::Resultado RegistroMDFe::PodeExcluir(int codigo, const std::vector<int>& pais) {
    auto r = RegistroServico::PodeExcluir(codigo, pais);
    if (r.ok && manifestos_.Linha(codigo).Guardado()) return Falha("MDFe já enviado não pode ser excluído");
    return r;
}

common::Resultado RegistroMDFe::ExcluiNoServico(int codigo, const std::vector<int>&) {
    manifestos_.Exclui(codigo);
    return Gravado(codigo);
}

}  // namespace backoffice::mdfe
