/*
 * Holds the program's session state and database connection, and the shared queries that other
 * units run through them. Start-up reads the ini files and tries to open the database, keeping a
 * failure as text instead of raising it. Choosing a company then fills the session, and the step
 * after sign-in relies on that company code to load the state and add missing columns. The queries
 * reconnect on demand through GaranteConexao. Names that have to be pasted into SQL text are
 * checked against fixed lists or the database catalogue, while values go in as parameters.
 */
#include "nfeprogram/dm.h"

#include <common/direito_usuario.h>

#include "nfeprogram/numeracao_nfe.h"

#include "nfeprogram/nfe_config.h"

#include <common/conta_banco.h>
#include <common/direito_usuario.h>
#include <common/data_helpers.h>
#include <common/responsavel_tecnico.h>
#include <fiscal/paf/ead.h>
#include <platform/db/dberror.h>
#include <platform/db/lookup.h>
#include <platform/db/query.h>
#include <platform/db/transaction.h>
#include <platform/sys/datetime.h>
#include <platform/sys/format.h>
#include <platform/sys/ini.h>
#include <platform/sys/paths.h>
#include <platform/util/text.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <chrono>
#include <cstdlib>
#include <random>
#include <stdexcept>
#include <thread>

namespace nfeprogram {

namespace db = platform::db;
namespace sys = platform::sys;
namespace util = platform::util;

// Takes the later of the session's year and the clock's. A session begun in 2024 and still open in
// 2025 gives 2025, while a session year ahead of the clock is kept.
int AnoDasPastasNFe(const Sessao& s) { return std::max(s.AnoAtual, sys::YearOf(sys::Now())); }

namespace {

// A plain pointer that owns nothing: it is null until SetDM is called, and whoever created the
// object must clear or replace it before destroying it.
TDM* gDM = nullptr;

constexpr const char* kLocal = "ConfiguracaoLocal";

// The status columns the callers may mark; their names go into the statement.
constexpr std::array<std::string_view, 4> kColunasStatus = {"STATUS_TRANSMITIDA", "STATUS_RETORNO",
                                                            "STATUS_CANCELADO", "STATUS_EMAIL"};

// The views point at string literals, which last for the whole run. The type is part of the entry
// because CriarCampoSenaoExistir compares it along with the names.
struct CampoCriado {
    std::string_view tabela, coluna, tipo;
};
// The columns the program adds when missing (the db/ scripts already hold them).
constexpr std::array<CampoCriado, 3> kCamposCriados = {{{"NOTA_FISCAL", "DATACANCELAMENTO", "TIMESTAMP"},
                                                        {"NOTA_FISCAL", "DATAINUTILIZACAO", "TIMESTAMP"},
                                                        {"NOTA_FISCAL", "DATAVALIDACAO", "TIMESTAMP"}}};

std::string Maiusculas(std::string_view s) {
    std::string r(s);
    // The cast to unsigned char is needed because toupper is undefined for negative values, which
    // accented bytes can be where char is signed.
    for (char& c : r) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return r;
}

// Accepts 1 to 63 letters, digits or underscores, not starting with a digit. COD_EMP passes; 1COD,
// an empty name and anything with a space, quote or $ are refused.
bool IdentificadorSimples(std::string_view s) {
    if (s.empty() || s.size() > 63 || std::isdigit(static_cast<unsigned char>(s[0]))) return false;
    for (char c : s)
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_') return false;
    return true;
}

std::string SoDigitos(std::string_view s) {
    std::string r;
    for (char c : s)
        if (std::isdigit(static_cast<unsigned char>(c))) r += c;
    return r;
}

}  // namespace

TDM* DM() { return gDM; }
void SetDM(TDM* dm) { gDM = dm; }

std::string NomeBanco(const std::string& servidor, const std::string& caminho) {
    return db::DatabaseName(db::LocateDatabase(servidor, caminho));
}

// An empty folder means the program's own. A given one gets its trailing delimiter, since file
// names are looked up under this path.
TDM::TDM(std::string pasta)
    : pasta_(pasta.empty() ? sys::ProgramFolder() : sys::IncludeTrailingPathDelimiter(pasta)),
      db_(std::make_unique<db::Database>()),
      nfe_(std::make_unique<ComponentesNFe>()) {}

// An exception escaping a destructor would end the program, so a failing close is swallowed.
TDM::~TDM() {
    try {
        if (db_->Connected()) db_->Close();
    } catch (...) {
    }
}

std::string TDM::LeIni(std::string_view arquivo, std::string_view secao, std::string_view chave) const {
    return sys::TIniFile(sys::FindFileNoCase(pasta_, arquivo)).ReadString(secao, chave);
}

void TDM::GravaIni(std::string_view arquivo, std::string_view secao, std::string_view chave,
                   std::string_view valor) const {
    sys::TIniFile(sys::FindFileNoCase(pasta_, arquivo)).WriteString(secao, chave, valor);
}

// The order matters: the tax-reform switch is normalised before it is read into the session, and
// an open connection is closed before its settings change. A database that can't be opened doesn't
// raise here; erroConexao_ keeps the reason.
void TDM::LeConfiguracaoEConecta() {
    // 1. DANFE margins: each printer keeps its own when the file has none.
    try {
        sys::TIniFile m(sys::FindFileNoCase(pasta_, "ConfigImpressao.ini"));
        // The printer's current margins serve as defaults, so a missing key leaves that side as it
        // was. MargensDanfe is what gets written back, so from the next run both printers find
        // those values in the file.
        auto le = [&m](Margens& alvo, const Margens& padrao) {
            alvo.Inferior = m.ReadFloat("MARGENS", "MargemInferior", padrao.Inferior);
            alvo.Superior = m.ReadFloat("MARGENS", "MargemSuperior", padrao.Superior);
            alvo.Esquerda = m.ReadFloat("MARGENS", "MargemEsquerda", padrao.Esquerda);
            alvo.Direita = m.ReadFloat("MARGENS", "MargemDireita", padrao.Direita);
        };
        le(MargensDanfe, MargensDe(nfe_->Danfe));
        le(MargensDanfeRL, MargensDe(nfe_->danferl));
        AplicaMargens(nfe_->Danfe, MargensDanfe);
        AplicaMargens(nfe_->danferl, MargensDanfeRL);
        m.WriteFloat("MARGENS", "MargemInferior", MargensDanfe.Inferior);
        m.WriteFloat("MARGENS", "MargemSuperior", MargensDanfe.Superior);
        m.WriteFloat("MARGENS", "MargemEsquerda", MargensDanfe.Esquerda);
        m.WriteFloat("MARGENS", "MargemDireita", MargensDanfe.Direita);
    } catch (...) {
        // A margins file that cannot be read or written changes nothing else.
    }
    // 2. The tax-reform switch: only "1" and "0" stay in the file.
    const std::string reforma = util::Trim(LeIni(kIni, "REFORMA_FISCAL", "ATIVARCALCULO"));
    // A missing or odd value such as "sim" becomes "0", so the calculation stays off unless
    // someone sets it to "1".
    if (reforma != "1" && reforma != "0") GravaIni(kIni, "REFORMA_FISCAL", "ATIVARCALCULO", "0");
    // 3.
    sessao.AnoAtual = sys::YearOf(sys::Now());
    nfe_->Danfe.Sistema = "Desenvolvido por Dravelin";
    // 4. The point of sale's file list, when the older point of sale stands beside the program.
    sessao.Md5ArquivosPAF.clear();
    const std::string exe = sys::FindFileNoCase(pasta_, "MVPDV.exe");
    const std::string lista = sys::FindFileNoCase(pasta_, "MVPDvGen.txt");
    // Both the program and its list must be present. Otherwise, or when the hash can't be
    // computed, the session keeps an empty MD5 and start-up goes on.
    if (sys::FileExists(exe) && sys::FileExists(lista)) {
        try {
            sessao.Md5ArquivosPAF = fiscal::paf::TOrviEAD().MD5FromFile(lista);
        } catch (...) {
            sessao.Md5ArquivosPAF.clear();
        }
    }
    // 5.
    sessao.SkinAtivo = LeIni(kIni, "SKIN", "LIGA") == "1";
    sessao.PastaSkin = LeIni(kIni, "SKIN", "PASTA");
    sessao.NomeSkin = LeIni(kIni, "SKIN", "NOME");
    sessao.ReformaFiscalAtiva = util::Trim(LeIni(kIni, "REFORMA_FISCAL", "ATIVARCALCULO")) == "1";
    // 6. The server account is the installation's setting; its password may
    // come from the environment so that it need not sit in a file.
    if (db_->Connected()) db_->Close();
    auto& s = db_->Settings();
    s.database = NomeBanco(LeIni(kIni, kLocal, "SERVIDOR"), LeIni(kIni, kLocal, "CaminhoBanco"));
    common::AplicaContaDoBanco(sys::TIniFile(sys::FindFileNoCase(pasta_, kIni)), s);
    erroConexao_.clear();
    try {
        db_->Open();
    } catch (const std::exception& e) {
        erroConexao_ = e.what();  // the sign-in reports it
    }
    // 7.
    sessao.CodCaixa = sys::StrToInt(util::Trim(LeIni(kIni, kLocal, "Caixa")));
}

// Call this once the company is set, because the state is looked up by sessao.CodEmp. The
// technical contact comes from ini files, so it loads even without a connection, while the column
// step then does nothing.
void TDM::AposEntrada() {
    CarregaDadosResponsavelTecnico();
    if (Conectado() && sessao.CodEmp > 0)
        sessao.UFEmp = util::Trim(RetornaStringTabela("EST_EMP", "EMPRESA", "COD_EMP", sessao.CodEmp));
    for (const auto& c : kCamposCriados) CriarCampoSenaoExistir(c.tabela, c.coluna, c.tipo);
}

bool TDM::Conectado() const { return db_->Connected(); }

// Unlike the start-up, this lets a failed Open raise to the caller. The stored error is cleared
// only after the connection has really opened.
void TDM::GaranteConexao() {
    if (db_->Connected()) return;
    db_->Open();
    erroConexao_.clear();
}

bool TDM::DefineEmpresa(int codEmp) {
    GaranteConexao();
    const auto r = db::QueryRow(*db_, "SELECT TIPO_EMP, CNPJ_EMP, RAZAO_EMP FROM EMPRESA WHERE COD_EMP = :COD",
                                {{"COD", codEmp}});
    // No session field is touched until the row is found, so an unknown code returns false and
    // leaves the previous company whole.
    if (!r) return false;
    sessao.CodEmp = codEmp;
    sessao.TipoEmp = (*r)["TIPO_EMP"].IsNull() ? 0 : (*r)["TIPO_EMP"].AsInteger();
    sessao.CnpjEmp = (*r)["CNPJ_EMP"].AsString();
    sessao.CnpjEmpNumeros = SoDigitos(sessao.CnpjEmp);
    sessao.NomeEmp = (*r)["RAZAO_EMP"].AsString();
    return true;
}

// Returns one column of the row whose key equals valor. Table and column names can't be bound as
// parameters, so they are checked twice, first for shape and then against the catalogue, before
// they enter the text; valor itself is bound.
std::string TDM::RetornaStringTabela(std::string_view coluna, std::string_view tabela, std::string_view chave,
                                     int valor) {
    GaranteConexao();
    // The names go into the text: plain identifiers the database itself lists.
    const std::string t = Maiusculas(tabela), c = Maiusculas(coluna), k = Maiusculas(chave);
    if (!IdentificadorSimples(t) || !IdentificadorSimples(c) || !IdentificadorSimples(k))
        throw std::invalid_argument("Nome inválido em RetornaStringTabela");
    db::Transaction tr(*db_);
    db::TransactionScope escopo(tr);
    // The catalogue stores unquoted names in upper case and pads them with blanks, hence the
    // upper-cased arguments and the TRIM.
    const char* existe =
        "SELECT COUNT(*) FROM RDB$RELATION_FIELDS WHERE TRIM(RDB$RELATION_NAME) = :T AND TRIM(RDB$FIELD_NAME) = :C";
    if (db::QueryInt(tr, existe, {{"T", t}, {"C", c}}) == 0 || db::QueryInt(tr, existe, {{"T", t}, {"C", k}}) == 0)
        throw std::invalid_argument("Campo desconhecido em RetornaStringTabela: " + t + "." + c);
    const std::string r = db::QueryString(tr, "SELECT " + c + " FROM " + t + " WHERE " + k + " = :V", {{"V", valor}});
    escopo.Commit();
    return r;
}

// Text that isn't a whole number gives 0, so a caller can't tell that apart from a stored 0.
// Errors about names or the connection still raise.
int TDM::RetornaIntegerTabela(std::string_view coluna, std::string_view tabela, std::string_view chave, int valor) {
    const std::string s = util::Trim(RetornaStringTabela(coluna, tabela, chave, valor));
    int r = 0;
    return sys::TryStrToInt(s, r) ? r : 0;
}

// A failed read gives a notice and zero stock, so a zero result alone doesn't prove that the
// product has run out.
platform::sys::Currency TDM::BuscaEstoqueProduto(int codPro, int codEmp) {
    try {
        GaranteConexao();
        const auto v = db::QueryValue(*db_, "SELECT SUM(ESTOQUE) FROM ESTOQUE WHERE COD_PRO = :P AND COD_EMP = :E",
                                      {{"P", codPro}, {"E", codEmp}});
        return v ? v->AsCurrency() : platform::sys::Currency();
    } catch (const std::exception&) {
        AvisoSe("Erro ao buscar o estoque do produto");
        return {};
    }
}

int TDM::CodigoBarraProduto(const std::string& codigo) {
    GaranteConexao();
    return static_cast<int>(
        db::QueryInt(*db_, "SELECT FIRST 1 COD_PRO FROM PRODUTO WHERE CODIGO_BARRA_PRO = :B", {{"B", codigo}}));
}

int TDM::CodigoBarraEmbalagem(const std::string& codigo) {
    GaranteConexao();
    return static_cast<int>(
        db::QueryInt(*db_, "SELECT FIRST 1 CODIGO FROM PRODUTO_EMBALAGENS WHERE CODIGO_BARRA = :B", {{"B", codigo}}));
}

int TDM::BuscaFormaPagamento(const std::string& tipo) {
    try {
        GaranteConexao();
        // When several forms share a type, the lowest code wins: with codes 3 and 7 the answer is
        // 3. Both sides are trimmed, so padding doesn't prevent a match.
        return static_cast<int>(db::QueryInt(
            *db_, "SELECT FIRST 1 CODIGO FROM FORMAS_PAGAMENTO WHERE TRIM(TIPO) = :T ORDER BY CODIGO",
            {{"T", util::Trim(tipo)}}));
    } catch (const std::exception&) {
        AvisoSe("erro ao buscar o código da forma de pagamento");
        return 0;
    }
}

bool TDM::Acesso(std::string_view codigo, std::string_view tipo) {
    GaranteConexao();
    return common::DireitoDoUsuario(*db_, sessao.CodUsu, codigo, tipo);
}

// Sets one status column to 'S'. The column name becomes part of the statement, so it must be in
// kColunasStatus; an unknown one raises inside the try and ends as a notice and false. True means
// the statement was committed, even if no invoice had that code.
bool TDM::AtualizaStatusNfe(int codNf, std::string_view coluna, const std::string& justificativa) {
    bool conhecida = false;
    for (auto c : kColunasStatus) conhecida = conhecida || c == coluna;
    try {
        if (!conhecida) throw std::invalid_argument("coluna de status desconhecida");
        GaranteConexao();
        db::Transaction tr(*db_);
        db::TransactionScope escopo(tr);
        db::Query q(*db_, tr);
        // The text NULL is a marker meaning that the stored justification stays as it is. An empty
        // string is not that marker and does overwrite it.
        const bool comJustificativa = util::Trim(justificativa) != "NULL";
        q.SetSQL("UPDATE NOTA_FISCAL SET " + std::string(coluna) + " = 'S'" +
                 (comJustificativa ? ", JUSTIFICATIVA_CANCEL_INUTIL = :J" : "") + " WHERE COD_NF = :COD");
        if (comJustificativa) q.ParamByName("J").SetAsString(justificativa);
        q.ParamByName("COD").SetAsInteger(codNf);
        q.ExecSQL();
        escopo.Commit();
        return true;
    } catch (const std::exception&) {
        AvisoSe("erro atualizando status da NFe");
        return false;
    }
}

// Returns 0 when nothing was done (not connected, check failed or column present), 1 when the
// column was added and 2 when the change failed. A column outside kCamposCriados raises even
// without a connection, since its name and type are pasted into the statement.
int TDM::CriarCampoSenaoExistir(std::string_view tabela, std::string_view coluna, std::string_view tipo) {
    const std::string t = Maiusculas(tabela), c = Maiusculas(coluna), ti = Maiusculas(tipo);
    bool conhecido = false;
    for (const auto& k : kCamposCriados) conhecido = conhecido || (k.tabela == t && k.coluna == c && k.tipo == ti);
    if (!conhecido) throw std::invalid_argument("Campo fora da lista: " + t + "." + c);
    if (!Conectado()) return 0;
    std::int64_t n = 0;
    try {
        n = db::QueryInt(*db_,
                         "SELECT COUNT(*) FROM RDB$RELATION_FIELDS WHERE TRIM(RDB$FIELD_NAME) = :C AND "
                         "TRIM(RDB$RELATION_NAME) = :T",
                         {{"C", c}, {"T", t}});
    } catch (const std::exception& e) {
        AvisoSe("Erro ao selecionar o campo: " + std::string(coluna) + " da tabela: " + std::string(tabela) +
                " Erro:" + e.what());
        return 0;
    }
    if (n > 0) return 0;
    try {
        db::Transaction tr(*db_);
        db::TransactionScope escopo(tr);
        db::Query q(*db_, tr);
        q.SetSQL("alter table " + t + " add " + c + " " + ti);
        q.ExecSQL();
        escopo.Commit();
        return 1;
    } catch (const std::exception&) {
        return 2;
    }
}

// Draws the number in a transaction of its own and commits at once, so it is settled whatever the
// caller does next.
int TDM::PrxcodNFe(int codEmp) {
    GaranteConexao();
    db::Transaction tr(*db_);
    db::TransactionScope escopo(tr);
    const int n = PrxcodNFe(tr, codEmp);
    escopo.Commit();
    return n;
}

// Works inside the caller's transaction, so the number is committed or rolled back together with
// the caller's other work.
int TDM::PrxcodNFe(db::Transaction& tr, int codEmp) { return ProximoNumeroNFe(tr, codEmp); }

void TDM::CarregaDadosResponsavelTecnico() {
    // Beside the program: the working folder of a program started by another is anyone's.
    sys::TIniFile ini(sys::FindFileNoCase(pasta_, "PafEcf.ini"));
    // The callback looks a key up in the main ini file's default section, apart from the
    // PafEcf.ini passed as the first argument.
    common::LeResponsavelTecnico(ini, ResponsavelTecnico, [this](const char* chave) {
        return LeIni(kIni, "RESPONSAVEL_TECNICO_PADRAO", chave);
    });
}

}  // namespace nfeprogram
