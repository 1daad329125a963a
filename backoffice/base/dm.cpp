/*
 * Holds the program's single data module: it reads the station's settings from the INI file, opens
 * the database and answers small reads for the rest of the program. LeConfiguracaoEConecta comes
 * first and AposLogin after the sign-in, since the rights checks rely on the user code kept in the
 * session. Many reads follow one pattern: restart the transaction, run one query, copy the value
 * out, commit. They share the default transaction, so a read started in the middle of someone's
 * work on it commits that work; BuscaUltimoCodigo uses the auxiliary transaction instead. The free
 * functions do the same reads for callers that have a database but no data module.
 */
#include "backoffice/base/dm.h"

#include "backoffice/base/ini.h"

#include <common/conta_banco.h>
#include <common/direito_usuario.h>
#include <common/responsavel_tecnico.h>
#include <platform/db/dberror.h>
#include <platform/db/scriptrunner.h>
#include <platform/sys/error.h>
#include <platform/sys/format.h>
#include <platform/sys/ini.h>
#include <platform/sys/paths.h>
#include <platform/util/text.h>

#include <cstdlib>
#include <fstream>

namespace backoffice {

namespace {

// Points to the data module without owning it: null until SetDM, and null again once that module
// is destroyed.
TDM* gDM = nullptr;

constexpr const char* kIni = "dovuzazodav.ini";
constexpr const char* kLocal = "ConfiguracaoLocal";

std::string Upper(std::string_view s) { return platform::util::UpperCase(platform::util::Trim(s)); }

// Begins a fresh transaction so that the next read sees what is committed by now. Work still
// pending in the transaction is committed, not rolled back, so call this only where that work may
// become permanent.
void Reinicia(platform::db::Transaction& t) {
    if (t.InTransaction()) t.Commit();
    t.StartTransaction();
}

}  // namespace

// Walks the file line by line, remembering the current section, and returns the first match.
// Section and key ignore case and surrounding blanks, but the value is everything after the first
// equals sign: "CONSERTO = S" gives " S", with its blank. A file that cannot be opened yields no
// lines and so "".
std::string ValorBrutoIni(const std::string& arquivo, std::string_view secao, std::string_view chave) {
    std::ifstream in(arquivo);
    std::string linha, atual;
    const std::string sec = Upper(secao), key = Upper(chave);
    while (std::getline(in, linha)) {
        // A carriage return left by Windows line ends would make an empty value look filled in.
        if (!linha.empty() && linha.back() == '\r') linha.pop_back();
        const std::string t = platform::util::Trim(linha);
        if (!t.empty() && t.front() == '[' && t.back() == ']') {
            // The text has at least two characters here, because a single one cannot be both
            // brackets, so size minus 2 never goes below zero.
            atual = Upper(t.substr(1, t.size() - 2));
            continue;
        }
        const auto eq = linha.find('=');
        if (atual == sec && eq != std::string::npos && Upper(linha.substr(0, eq)) == key) return linha.substr(eq + 1);
    }
    return "";
}

TDM* DM() { return gDM; }
void SetDM(TDM* dm) { gDM = dm; }

// The order of the tests decides. A super group sees the project's own setting; a granted item
// shows even if the project hides it; an item listed in FUNCOES but not granted is hidden; an item
// FUNCOES does not know keeps the project's setting.
bool DireitosMenu::Visivel(std::string_view nome, bool visivelNoProjeto) const {
    if (super) return visivelNoProjeto;
    const std::string n = Upper(nome);
    if (concedidas.count(n)) return true;
    if (funcoes.count(n)) return false;
    return visivelNoProjeto;
}

// Three access codes are reserved for super groups, whatever has been granted; every other item
// stays enabled, as hiding is left to Visivel.
bool DireitosMenu::Habilitado(std::string_view nome) const {
    const std::string n = Upper(nome);
    if (n == "B002" || n == "B003" || n == "B004") return super;
    return true;
}

TDM::TDM() : db_(std::make_unique<platform::db::Database>()) {
    // Must exist before qaux_, which is bound to it; the other queries are given the database
    // alone.
    aux_ = std::make_unique<platform::db::Transaction>(*db_);
    consulta_ = std::make_unique<platform::db::Query>(*db_);
    qconsulta_ = std::make_unique<platform::db::Query>(*db_);
    qaux_ = std::make_unique<platform::db::Query>(*db_, *aux_);
    sqlCod_ = std::make_unique<platform::db::Query>(*db_);
}

// Members would otherwise be destroyed only after this body, that is, after Close. Releasing the
// queries and then the auxiliary transaction by hand lets the connection close with none of them
// alive.
TDM::~TDM() {
    consulta_.reset();
    qconsulta_.reset();
    qaux_.reset();
    sqlCod_.reset();
    aux_.reset();
    if (db_->Connected()) db_->Close();
    // Another instance may have been registered meanwhile; only the registered one clears the
    // pointer.
    if (gDM == this) gDM = nullptr;
}

std::string LeIni(std::string_view arqIni, std::string_view secao, std::string_view variavel) {
    // The file is opened anew at each call, so a change made to it while the program runs is seen
    // by the next read.
    platform::sys::TIniFile ini(platform::sys::FindFileNoCase(platform::sys::ProgramFolder(), arqIni));
    return ini.ReadString(secao, variavel, "");
}

void GravaIni(std::string_view arqIni, std::string_view secao, std::string_view variavel, std::string_view valor) {
    platform::sys::TIniFile ini(platform::sys::FindFileNoCase(platform::sys::ProgramFolder(), arqIni));
    ini.WriteString(secao, variavel, valor);
}

std::string TDM::LeIni(std::string_view arqIni, std::string_view secao, std::string_view variavel) {
    return backoffice::LeIni(arqIni, secao, variavel);
}

void TDM::GravaIni(std::string_view arqIni, std::string_view secao, std::string_view variavel, std::string_view valor) {
    backoffice::GravaIni(arqIni, secao, variavel, valor);
}

void TDM::LeConfiguracaoEConecta() {
    sessao.SkinAtivo = LeIni(kIni, "SKIN", "LIGA") == "1";
    sessao.PastaSkin = LeIni(kIni, "SKIN", "PASTA");
    sessao.NomeSkin = LeIni(kIni, "SKIN", "NOME");
    sessao.ExcluirVendas = LeIni(kIni, kLocal, "EXCLUIRVENDAS") == "S";

    // A repeated call reconnects: the old connection is closed before its settings are replaced.
    if (db_->Connected()) db_->Close();
    auto& s = db_->Settings();
    // CaminhoBanco with or without its host (the configuration tools write
    // "server:path" next to SERVIDOR), and the installation's account.
    const platform::sys::TIniFile ini(platform::sys::FindFileNoCase(platform::sys::ProgramFolder(), kIni));
    s.database = platform::db::DatabaseName(common::LeLocalDoBanco(ini));
    common::AplicaContaDoBanco(ini, s);
    erroConexao_.clear();
    try {
        // No file named: nothing to open (an empty name is no database).
        if (s.database.empty()) throw platform::sys::Exception("CaminhoBanco vazio em " + std::string(kIni));
        db_->Open();
    } catch (const std::exception& e) {
        // Reported by the first database use (the login's version check).
        erroConexao_ = e.what();
    }
    // Read last because a bad value throws; the skin settings and the connection result are
    // already in place by then.
    sessao.CodCaixa = platform::sys::StrToInt(LeIni(kIni, kLocal, "Caixa"));
}

bool TDM::Conectado() const { return db_->Connected(); }

void TDM::GaranteConexao() {
    if (db_->Connected()) return;
    // Retries with the settings LeConfiguracaoEConecta filled in. If Open throws, the start-up
    // error text is kept, as it is cleared only after success.
    db_->Open();
    erroConexao_.clear();
}

void TDM::AposLogin() {
    const std::string arquivo = platform::sys::FindFileNoCase(platform::sys::ProgramFolder(), kIni);
    // The defaults go into the file before the flags below are read, so a first run already reads
    // them from there.
    for (auto [chave, padrao] : {std::pair{"LAVANDERIA", "N"}, std::pair{"CONSERTO", "N"}, std::pair{"OS_SEM_ESTOQUE", "S"}}) {
        // Only a missing or empty value is written; blanks count as a value.
        if (ValorBrutoIni(arquivo, kLocal, chave).empty()) platform::sys::TIniFile(arquivo).WriteString(kLocal, chave, padrao);
    }
    sessao.VersaoNFe = LeIni(kIni, kLocal, "VersaoNFe");
    // Unlike the three keys above, this default lives only in the session and is not written to
    // the file.
    if (sessao.VersaoNFe.empty()) sessao.VersaoNFe = "200";
    sessao.Lavanderia = Upper(LeIni(kIni, kLocal, "LAVANDERIA")) == "S";
    sessao.Conserto = Upper(LeIni(kIni, kLocal, "CONSERTO")) == "S";
    // The key is worded the other way round from the flag: "N" turns the flag on, while the
    // default "S" or anything else leaves it off.
    sessao.OsBaixaEstoque = Upper(LeIni(kIni, kLocal, "OS_SEM_ESTOQUE")) == "N";
    VerificarTabelaCEST();
}

void TDM::Restart(platform::db::Transaction& t) {
    GaranteConexao();
    Reinicia(t);
}

bool TDM::Acesso(std::string_view funcao, std::string_view tipoAcesso) {
    // The data module's transaction is restarted and committed as before; the
    // rule itself is the one every program asks.
    Restart(IBTransaction());
    const bool ok = common::DireitoDoUsuario(IBDatabase(), sessao.CodUsu, funcao, tipoAcesso);
    IBTransaction().Commit();
    return ok;
}

void TDM::MensagemErroECF(const std::string& mensagem, bool mostrar) {
    // Aviso may be unset, for instance before the start-up assigns it, and calling an empty
    // std::function throws.
    if (mostrar && Aviso) Aviso(mensagem);
}

// The number becomes the text of the access code, so process 12 is asked for as "12".
bool TDM::DireitoAcesso(int processo, std::string_view tipoAcesso) {
    // As Acesso: only "S" makes a super group, so an empty SUPER_GRUPO grants nothing.
    return Acesso(platform::sys::IntToStr(processo), tipoAcesso);
}

DireitosMenu TDM::LeDireitosMenu() {
    GaranteConexao();
    return backoffice::LeDireitosMenu(IBDatabase(), sessao.CodUsu);
}

// Names are stored trimmed and in upper case, the form in which Visivel looks them up. For a super
// group both sets stay empty, because Visivel answers before consulting them.
DireitosMenu LeDireitosMenu(platform::db::Database& db, int codUsu) {
    DireitosMenu d;
    auto& t = db.DefaultTransaction();
    Reinicia(t);
    platform::db::Query q(db, t);
    q.SetSQL("SELECT G.SUPER_GRUPO FROM USUARIO U JOIN GRUPO_USUARIO G ON G.COD_GRUPO = U.COD_GRUPO"
             " WHERE U.COD_USU = :CODUSU");
    q.ParamByName("CODUSU").SetAsInteger(codUsu);
    q.Open();
    // Trimmed because a fixed-width column comes back padded with blanks. An unknown user or one
    // without a group gives no row and is not super.
    d.super = !q.Eof() && platform::util::Trim(q.FieldByName("SUPER_GRUPO").AsString()) == "S";
    q.Close();
    if (!d.super) {
        q.SetSQL("SELECT ITEM_MENU FROM FUNCOES");
        q.Open();
        for (; !q.Eof(); q.Next()) d.funcoes.insert(Upper(q.Fields(0).AsString()));
        q.Close();
        // The inner joins return nothing for a user without a group, so every item listed in
        // FUNCOES is then hidden.
        q.SetSQL("SELECT F.ITEM_MENU FROM USUARIO U"
                 " JOIN FUNCOES_GRUPO_USUARIO FG ON FG.COD_GRUPO = U.COD_GRUPO"
                 " JOIN FUNCOES F ON F.COD_FUNCAO = FG.COD_FUNCAO WHERE U.COD_USU = :CODUSU");
        q.ParamByName("CODUSU").SetAsInteger(codUsu);
        q.Open();
        for (; !q.Eof(); q.Next()) d.concedidas.insert(Upper(q.Fields(0).AsString()));
        q.Close();
    }
    t.Commit();
    return d;
}

platform::db::Value TDM::RetornaValor(std::string_view campo, std::string_view tabela, std::string_view chave,
                                      int valor) {
    GaranteConexao();
    return ValorDaTabela(IBDatabase(), campo, tabela, chave, valor);
}

platform::db::Value ValorDaTabela(platform::db::Database& db, std::string_view campo, std::string_view tabela,
                                  std::string_view chave, int valor) {
    // Table and column names cannot be bound as parameters and are joined into the SQL text, so
    // each is checked first; the key value itself is bound.
    platform::db::CheckIdentifier(campo);
    platform::db::CheckIdentifier(tabela);
    platform::db::CheckIdentifier(chave);
    auto& t = db.DefaultTransaction();
    Reinicia(t);
    platform::db::Query q(db, t);
    q.SetSQL("SELECT " + std::string(campo) + " FROM " + std::string(tabela) + " WHERE " + std::string(chave) + " = :COD");
    q.ParamByName("COD").SetAsInteger(valor);
    q.Open();
    // Copied before the query closes and the transaction ends. A missing row gives a default
    // Value, which the typed wrappers turn into an empty text or zero.
    platform::db::Value v = q.Eof() ? platform::db::Value() : q.Fields(0).GetValue();
    q.Close();
    t.Commit();
    return v;
}

std::string TDM::RetornaStringTabela(std::string_view c, std::string_view t, std::string_view k, int v) {
    return RetornaValor(c, t, k, v).AsString();
}
int TDM::RetornaIntegerTabela(std::string_view c, std::string_view t, std::string_view k, int v) {
    return RetornaValor(c, t, k, v).AsInteger();
}
platform::sys::Currency TDM::RetornaCurrencyTabela(std::string_view c, std::string_view t, std::string_view k, int v) {
    return RetornaValor(c, t, k, v).AsCurrency();
}

// With 41 as the highest code the answer is 42; with no rows MAX is null, reads as 0, and the
// answer is 1. The second filter counts only when the first is given.
int TDM::BuscaUltimoCodigo(std::string_view tabela, std::string_view campo, std::string_view filtro1,
                           std::string_view filtro2, std::string_view valor1, std::string_view valor2) {
    platform::db::CheckIdentifier(tabela);
    platform::db::CheckIdentifier(campo);
    std::string sql = "SELECT MAX(" + std::string(campo) + ") ULTIMO FROM " + std::string(tabela);
    if (!filtro1.empty()) {
        platform::db::CheckIdentifier(filtro1);
        // The column name doubles as the parameter name, which is how the values are matched
        // further down.
        sql += " WHERE " + std::string(filtro1) + " = :" + std::string(filtro1);
        if (!filtro2.empty()) {
            platform::db::CheckIdentifier(filtro2);
            sql += " AND " + std::string(filtro2) + " = :" + std::string(filtro2);
        }
    }
    // Restarting the auxiliary transaction leaves work pending in the default one uncommitted.
    Restart(IBTRAux());
    auto& q = *qaux_;
    q.Close();
    q.SetSQL(sql);
    if (!filtro1.empty()) q.ParamByName(filtro1).SetAsString(valor1);
    if (!filtro1.empty() && !filtro2.empty()) q.ParamByName(filtro2).SetAsString(valor2);
    q.Open();
    const int ultimo = q.FieldByName("ULTIMO").AsInteger();
    IBTRAux().Commit();
    q.Close();
    return ultimo + 1;
}

namespace {
// One value read afresh in the default transaction; a database failure rolls
// back, tells `erro` and answers `padrao`.
template <class V, class Le>
V LeUmValor(TDM& dm, const char* erro, V padrao, Le le) {
    // Taken outside the try block so that the handler can reach it.
    auto& t = dm.IBTransaction();
    try {
        // Inside the try block, so a connection that cannot be opened also ends in the message and
        // the default answer.
        dm.GaranteConexao();
        Reinicia(t);
        auto& q = dm.QConsulta();
        q.Close();
        // The callback sets the SQL, binds and opens; its result must be a plain value, since the
        // query is closed right after.
        const V v = le(q);
        q.Close();
        t.Commit();
        return v;
    } catch (const platform::sys::Exception&) {
        // The failure may have come before any transaction was started.
        if (t.InTransaction()) t.Rollback();
        if (dm.Aviso) dm.Aviso(erro);
        return padrao;
    }
}
}  // namespace

platform::sys::Currency TDM::BuscaEstoqueProduto(int codPro, int codEmp) {
    return LeUmValor(*this, "Erro ao buscar o estoque do produto", platform::sys::Currency(), [&](platform::db::Query& q) {
        // SUM without grouping always returns one row, null when there is no stock row, so no
        // end-of-data test is needed here.
        q.SetSQL("SELECT SUM(ESTOQUE) FROM ESTOQUE WHERE COD_PRO = :CODPRO AND COD_EMP = :CODEMP");
        q.ParamByName("CODPRO").SetAsInteger(codPro);
        q.ParamByName("CODEMP").SetAsInteger(codEmp);
        q.Open();
        return q.Fields(0).AsCurrency();
    });
}

int TDM::BuscaFormaPagamento(std::string_view tipo) {
    return LeUmValor(*this, "erro ao buscar o código da forma de pagamento", 0, [&](platform::db::Query& q) {
        q.SetSQL("SELECT CODIGO FROM FORMAS_PAGAMENTO WHERE TIPO = :TIPO");
        q.ParamByName("TIPO").SetAsString(platform::util::Trim(tipo));
        q.Open();
        // Here an unknown kind gives no row at all, hence the test.
        return q.Eof() ? 0 : q.Fields(0).AsInteger();
    });
}

namespace {
// The SQL passed in must name its parameter BARRA and select an integer first. Errors reach the
// caller, unlike in LeUmValor, and the caller must have ensured the connection.
int PrimeiroCodigo(TDM& dm, const std::string& sql, std::string_view codBarra) {
    auto& t = dm.IBTransaction();
    if (t.InTransaction()) t.Commit();
    t.StartTransaction();
    auto& q = dm.QConsulta();
    q.Close();
    q.SetSQL(sql);
    q.ParamByName("BARRA").SetAsString(codBarra);
    q.Open();
    const int v = q.Eof() ? 0 : q.Fields(0).AsInteger();
    q.Close();
    t.Commit();
    return v;
}
}  // namespace

int TDM::CodigoBarraProduto(std::string_view codBarra) {
    GaranteConexao();
    return PrimeiroCodigo(*this, "SELECT COD_PRO FROM PRODUTO WHERE CODIGO_BARRA_PRO = :BARRA", codBarra);
}

int TDM::CodigoBarraEmbalagem(std::string_view codBarra) {
    GaranteConexao();
    return PrimeiroCodigo(*this, "SELECT CODIGO FROM PRODUTO_EMBALAGENS WHERE CODIGO_BARRA = :BARRA", codBarra);
}

// Creates the table if needed, then fills it if empty. Once it holds a row, later logins stop
// before looking for the script, so a missing script file matters only while the table is empty.
void TDM::VerificarTabelaCEST() {
    const std::string script =
        platform::sys::FindFileNoCase(platform::sys::FindFileNoCase(platform::sys::ProgramFolder(), "SCRIPTS") + "/",
                                      "cest_tab.sql");
    Restart(IBTransaction());
    auto& q = QConsulta();
    q.SetSQL("SELECT COUNT(*) FROM RDB$RELATIONS WHERE RDB$FLAGS = 1 AND RDB$RELATION_NAME = 'CEST'");
    q.Open();
    const bool existe = q.Fields(0).AsInteger() > 0;
    q.Close();
    IBTransaction().Commit();
    platform::db::ScriptRunner runner(IBDatabase());
    if (!existe)
        runner.Run("CREATE TABLE CEST (CEST VARCHAR(7) NOT NULL, NCM VARCHAR(8) NOT NULL, DESCRICAO VARCHAR(1024));",
                   "CEST");

    // A new transaction is needed to see the table created just above.
    Restart(IBTransaction());
    q.SetSQL("SELECT FIRST 1 CEST FROM CEST");
    q.Open();
    const bool vazia = q.Eof();
    q.Close();
    IBTransaction().Commit();
    if (!vazia) return;
    if (!platform::sys::FileExists(script))
        throw platform::sys::Exception("Arquivo de script não encontrado: " + script);
    runner.RunFile(script);
}

bool TDM::EmpresaPrecisaCompletar() {
    GaranteConexao();
    return backoffice::EmpresaPrecisaCompletar(IBDatabase());
}

bool EmpresaPrecisaCompletar(platform::db::Database& db) {
    auto& t = db.DefaultTransaction();
    Reinicia(t);
    platform::db::Query q(db, t);
    // Two rows are enough to tell a single company from several.
    q.SetSQL("SELECT FIRST 2 RAZAO_EMP FROM EMPRESA");
    q.Open();
    int linhas = 0;
    std::string razao;
    for (; !q.Eof(); q.Next(), ++linhas) razao = q.Fields(0).AsString();
    q.Close();
    t.Commit();
    // An empty table counts 0 rows and answers false, as do two or more companies; the name must
    // match exactly.
    return linhas == 1 && razao == "EMPRESA TESTE";
}

void TDM::CarregaDadosResponsavelTecnico() {
    // The current folder, not the program's: as the fiscal programs keep it.
    platform::sys::TIniFile ini(platform::sys::FindFileNoCase("./", "PafEcf.ini"));
    // The callback supplies defaults from the program folder's INI file, while the file being
    // completed is in the current folder.
    common::LeResponsavelTecnico(ini, ResponsavelTecnico, [](const char* chave) {
        return TDM::LeIni("dovuzazodav.ini", "RESPONSAVEL_TECNICO_PADRAO", chave);
    });
}

}  // namespace backoffice
