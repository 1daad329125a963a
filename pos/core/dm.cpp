#include "pos/core/dm.h"

#include "pos/core/texto.h"
#include "pos/core/consulta.h"

#include <platform/db/dberror.h>
#include <platform/db/lookup.h>
#include <platform/sys/error.h>
#include <platform/sys/format.h>
#include <platform/sys/ini.h>
#include <platform/sys/paths.h>
#include <platform/util/text.h>

#include <cmath>
#include <fstream>
#include <random>

namespace pos {

using platform::db::Transaction;

namespace {

TDM* gDM = nullptr;

constexpr const char* kPafEcf = "PafEcf.ini";
constexpr const char* kDovuzazodav = "dovuzazodav.ini";
constexpr const char* kLocal = "ConfiguracaoLocal";
constexpr const char* kModulo = "MVNFCE";

std::string Flag(bool v) { return v ? "S" : "N"; }
bool Ligado(const std::string& v) { return util::Trim(v) == "S"; }

std::string Ini(const std::string& pasta, const char* nome) { return sys::FindFileNoCase(pasta, nome); }

// The SQL text as one line, at most 400 characters, for the LOGS row.
std::string SqlEmUmaLinha(const std::string& sql) {
    std::string out;
    for (const std::string& linha : util::SplitLines(sql)) {
        if (!out.empty()) out += ",";
        out += linha;
    }
    return util::Copy(out, 1, 400);
}

int Inteiro(const std::string& texto) { return sys::StrToInt(util::Trim(texto)); }

}  // namespace

TDM* DM() { return gDM; }
void SetDM(TDM* dm) { gDM = dm; }

const std::string& NomeSQL(const std::string& nome) {
    bool ok = !nome.empty() && !(nome[0] >= '0' && nome[0] <= '9');
    for (char c : nome) {
        const bool valido = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' ||
                            c == '$';
        ok = ok && valido;
    }
    if (!ok) throw platform::db::DbError("Nome SQL inválido: " + nome);
    return nome;
}

Configuracao CarregaConfiguracao(const std::string& pasta, const TResponsavelTecnico& padrao) {
    Configuracao c;
    sys::TIniFile dovu(Ini(pasta, kDovuzazodav));
    c.DataVerificaPendentes = util::Trim(dovu.ReadString(kLocal, "DATA_VERFICA_PENDENTES"));
    if (c.DataVerificaPendentes.empty()) {
        c.DataVerificaPendentes = sys::DateToStr(sys::Date());
        dovu.WriteString(kLocal, "DATA_VERFICA_PENDENTES", c.DataVerificaPendentes);
    }

    sys::TIniFile paf(Ini(pasta, kPafEcf));
    // Receipt printing: every key that is missing is created with its default.
    const char* frx = "IMPRESSAO_FRX";
    if (!paf.ValueExists(frx, "FRXsImpressora")) paf.WriteString(frx, "FRXsImpressora", "Default");
    if (!paf.ValueExists(frx, "FRXsVisualiza")) paf.WriteString(frx, "FRXsVisualiza", "N");
    if (!paf.ValueExists(frx, "FRXsSetup")) paf.WriteString(frx, "FRXsSetup", "N");
    if (!paf.ValueExists(frx, "FRXMargem")) paf.WriteString(frx, "FRXMargem", "0");
    if (!paf.ValueExists(frx, "FRXTamanhoColuna")) paf.WriteString(frx, "FRXTamanhoColuna", "40");
    if (!paf.ValueExists(frx, "FRXMargemColuna")) paf.WriteString(frx, "FRXMargemColuna", "0");
    c.FRXsImpressora = paf.ReadString(frx, "FRXsImpressora", "Default");
    // An unreadable flag counts as on, as the station always did.
    auto lido = [&](const char* k) {
        const std::string v = util::UpperCase(util::Trim(paf.ReadString(frx, k, "N")));
        return v != "N";
    };
    c.FRXsVisualiza = lido("FRXsVisualiza");
    c.FRXsSetup = lido("FRXsSetup");
    c.FRXMargem = sys::StrToFloatDef(paf.ReadString(frx, "FRXMargem", "0"), 0);
    c.FRXTamanhoColuna = paf.ReadInteger(frx, "FRXTamanhoColuna", 40);
    c.FRXMargemColuna = paf.ReadInteger(frx, "FRXMargemColuna", 0);
    const std::string skin = sys::IncludeTrailingPathDelimiter(sys::FindFileNoCase(pasta, "Skin"));
    auto figura = [&](const char* nome) { return sys::FindFileNoCase(skin, nome); };
    c.FundoCaixa = figura("fundo.jpg");
    c.Fundotroco = figura("troco.jpg");
    c.FundoFechaVenda = figura("fechavenda.jpg");
    c.FundoMenTef = figura("tef.jpg");
    c.FundoEntradaTef = figura("tefentrada.jpg");
    c.FundoMenuTef = figura("tefmenu.jpg");
    c.FundoBalanca = figura("balanca.jpg");
    c.LogoRestaurante = figura("logores.jpg");

    c.VendaEspelho = Ligado(paf.ReadString(kLocal, "VENDA_ESPELHO"));
    c.MostraTelaFechamento = Ligado(paf.ReadString(kLocal, "TELAS_FECHAMENTO"));
    c.ColocaZeros = Ligado(paf.ReadString(kLocal, "COLOCAZEROS"));
    c.PQSempre = Ligado(paf.ReadString(kLocal, "PQSEMPRE"));
    c.InformarDadosPOS = Ligado(paf.ReadString(kLocal, "INFORMAR_DADOS_POS"));
    c.CnpjCredenciadora = util::Trim(paf.ReadString(kLocal, "CNPJ_CREDENCIADORA"));
    if (c.CnpjCredenciadora.empty()) c.CnpjCredenciadora = kDefaultCnpjCredenciadora;
    paf.WriteString(kLocal, "CNPJ_CREDENCIADORA", c.CnpjCredenciadora);
    c.TeclasSemQuantidade = Ligado(paf.ReadString(kLocal, "TECLAS_SEM_QUANTIDADE"));
    paf.WriteString(kLocal, "TECLAS_SEM_QUANTIDADE", Flag(c.TeclasSemQuantidade));
    paf.WriteString(kLocal, "PQSEMPRE", Flag(c.PQSempre));
    paf.WriteString(kLocal, "INFORMAR_DADOS_POS", Flag(c.InformarDadosPOS));

    const char* rt = "REPONSAVEL_TECNICO";
    auto le = [&](const char* k, const std::string& def) {
        const std::string v = util::Trim(paf.ReadString(rt, k));
        return v.empty() ? def : v;
    };
    c.ResponsavelTecnico.Ativar = le("ATIVAR", "S") == "S";
    c.ResponsavelTecnico.CNPJ = le("CNPJ", padrao.CNPJ);
    c.ResponsavelTecnico.NomeContato = le("NOME_CONTATO", padrao.NomeContato);
    c.ResponsavelTecnico.Telefone = le("TELEFONE_CONTATO", padrao.Telefone);
    c.ResponsavelTecnico.Email = le("EMAIL_CONTATO", padrao.Email);
    paf.WriteString(rt, "ATIVAR", Flag(c.ResponsavelTecnico.Ativar));
    paf.WriteString(rt, "CNPJ", c.ResponsavelTecnico.CNPJ);
    paf.WriteString(rt, "NOME_CONTATO", c.ResponsavelTecnico.NomeContato);
    paf.WriteString(rt, "TELEFONE_CONTATO", c.ResponsavelTecnico.Telefone);
    paf.WriteString(rt, "EMAIL_CONTATO", c.ResponsavelTecnico.Email);

    if (c.ColocaZeros) c.NumZeros = Inteiro(paf.ReadString(kLocal, "NUMZEROS"));
    c.IgnorarTags = paf.ReadString("ECF", "TAGS") == "S";
    c.CodCaixa = Inteiro(paf.ReadString(kLocal, "Caixa"));
    c.CodEmp = Inteiro(paf.ReadString(kLocal, "Empresa"));
    c.PastaArqVendas = paf.ReadString(kLocal, "PastaArqVendas");
    const std::string pastaPaf = util::Trim(paf.ReadString(kLocal, "PASTA_PAF"));
    if (!pastaPaf.empty()) c.PastaPAF = pastaPaf;
    c.Treinamento = Ligado(paf.ReadString("ECF", "TREINAMENTO"));

    const std::string calc = util::Trim(dovu.ReadString("REFORMA_FISCAL", "ATIVARCALCULO"));
    c.AtivarCalculo = calc == "1";
    if (calc != "1" && calc != "0") dovu.WriteString("REFORMA_FISCAL", "ATIVARCALCULO", "0");
    return c;
}

bool BuscaParametrosConf(const std::string& pasta, Configuracao& c) {
    sys::TIniFile paf(Ini(pasta, kPafEcf));
    std::string valor = util::Trim(paf.ReadString("OUTROS", "PARAMETROS"));
    if (valor.empty()) {
        const std::string embaralhado = paf.ReadString("OUTROS", "STRING");
        const std::string chave = sys::TIniFile(Ini(pasta, kDovuzazodav)).ReadString(kLocal, "CHAVE_PARAMETROS");
        if (embaralhado.empty() || chave.empty()) return false;
        valor = Criptografa(embaralhado, chave);
        if (LeParametrosConf(valor, c.ParametroConf1, c.ParametroConf2, c.ParametroConf3)) {
            paf.WriteString("OUTROS", "PARAMETROS", valor);
            paf.DeleteKey("OUTROS", "STRING");
        }
    }
    return LeParametrosConf(valor, c.ParametroConf1, c.ParametroConf2, c.ParametroConf3);
}

int TipoTEFDe(const std::string& idLojaTef, int atual) {
    const std::string t = util::Trim(idLojaTef);
    if (t.empty()) return atual;
    if (util::Length(t) >= 2 && idLojaTef != "99") return 4;
    return sys::StrToInt(t);
}

bool RelogioECFAceito(sys::TDateTime ecf, sys::TDateTime micro) {
    if (std::floor(ecf) != std::floor(micro)) return false;
    const double minutos = std::fabs(ecf - micro) * 24 * 60;
    return minutos <= 59 + 1e-6;
}

std::string TextoNFCePendentes(int n) {
    const std::string num = sys::FormatFloat("000", n);
    if (n == 1) return "Foi encontrado no sistema: " + num + " NFC-e Pendente!";
    return "Foram encontradas no sistema: " + num + " NFC-e Pendentes!";
}

double FatorAlturaForm(int largura, int altura) {
    const double pw = largura * 100.0 / 1024, ph = altura * 100.0 / 768;
    const double ratio = static_cast<double>(altura) / largura;
    if (ratio >= 0.75) return pw < 90 ? pw + 10 : pw;
    return (pw + ph) / 2;
}

TDM::TDM() : db_(std::make_unique<platform::db::Database>()) {
    server_ = std::make_unique<Transaction>(*db_);
    logs_ = std::make_unique<Transaction>(*db_);
    leitura_ = std::make_unique<Transaction>(*db_, platform::db::Isolation::ReadOnlyCommitted);
    leituras_ = std::make_unique<platform::db::QueryCache>(*db_);
}

TDM::~TDM() {
    if (abrindo_.valid()) abrindo_.wait();
    leituras_.reset();
    server_.reset();
    logs_.reset();
    leitura_.reset();
    if (udb_ && udb_->Connected()) udb_->Close();
    if (db_->Connected()) db_->Close();
    if (gDM == this) gDM = nullptr;
}

namespace {
bool MesmaConexao(const platform::db::ConnectionSettings& a, const platform::db::ConnectionSettings& b) {
    return a.database == b.database && a.user == b.user && a.password == b.password && a.role == b.role &&
           a.charset == b.charset;
}
}  // namespace

void TDM::AbreEmSegundoPlano(const platform::db::ConnectionSettings& settings) {
    if (abrindo_.valid() || db_->Connected()) return;
    abrindoCom_ = settings;
    db_->Settings() = settings;
    abrindo_ = std::async(std::launch::async, [db = db_.get()] { db->Open(); });
}

void TDM::Abre(const platform::db::ConnectionSettings& settings) {
    if (abrindo_.valid()) {
        std::future<void> aberta = std::move(abrindo_);
        if (MesmaConexao(abrindoCom_, settings)) {
            aberta.get();  // its error, as opening here would have thrown it
            return;
        }
        try {
            aberta.get();
        } catch (...) {
            // The connection asked for now is another one.
        }
    }
    if (udb_ && udb_->Connected()) udb_->Close();
    leituras_->Clear();  // prepared on the connection closed here
    if (db_->Connected()) db_->Close();
    db_->Settings() = settings;
    db_->Open();
}

void TDM::Conecta(const platform::db::ConnectionSettings& settings) {
    Abre(settings);
    GravarDadosSessaoUsuario();
}

void TDM::Conecta(const platform::db::ConnectionSettings& settings, Transaction& partida) {
    Abre(settings);
    GravarDadosSessaoUsuario(partida);
}

bool TDM::Conectado() const { return db_->Connected(); }

platform::db::Database& TDM::UDataBase() {
    if (!udb_) udb_ = std::make_unique<platform::db::Database>();
    if (!udb_->Connected()) {
        udb_->Settings() = db_->Settings();
        udb_->Open();
    }
    return *udb_;
}

void TDM::Mostra(const std::string& texto, const std::string& titulo, const std::string& tipo) {
    if (Aviso) Aviso(texto, titulo, tipo);
}

void TDM::AjustaGeradorVenda() {
    TransactionScope scope(*server_);
    AjustaGeradorVenda(*server_);
    scope.Commit();
}

void TDM::AjustaGeradorVenda(Transaction& t) {
    t.EnsureActive();
    Query q(*db_, t);
    q.SetSQL("SELECT COALESCE(MAX(COD_VEN), 0) AS CODVEN, GEN_ID(GNT_COD_VENDA, 0) AS ATUAL FROM VENDAS");
    q.Open();
    const std::int64_t maximo = q.FieldByName("CODVEN").AsInt64();
    const std::int64_t atual = q.FieldByName("ATUAL").AsInt64();
    q.Close();
    // A step, not a SET: another station may draw numbers meanwhile, and the
    // generator only ever moves forward.
    if (atual < maximo) {
        q.SetSQL("SELECT GEN_ID(GNT_COD_VENDA, " + std::to_string(maximo - atual) + ") AS G FROM RDB$DATABASE");
        q.Open();
        q.Close();
    }
}

void TDM::ExecutaBackupContaCliente() {
    static const char* kCorte = "DATA_FECHAMENTO <= ( DATEADD( -2 DAY TO CURRENT_DATE ) )";
    const std::string contas = std::string("SELECT CODIGO FROM CONTA_CLIENTE WHERE ") + kCorte;
    const std::vector<std::string> passos = {
        std::string("INSERT INTO CONTA_CLIENTE_BACKUP SELECT * FROM CONTA_CLIENTE WHERE ") + kCorte,
        "INSERT INTO ITENS_CONTA_CLIENTE_BACKUP SELECT * FROM ITENS_CONTA_CLIENTE WHERE CODIGO IN (" + contas + ")",
        "DELETE FROM ITENS_CONTA_CLIENTE WHERE CODIGO IN (" + contas + ")",
        std::string("DELETE FROM CONTA_CLIENTE WHERE ") + kCorte,
    };
    TransactionScope scope(*server_);
    Query q(*db_, *server_);
    for (const std::string& sql : passos) {
        q.SetSQL(sql);
        q.ExecSQL();
    }
    scope.Commit();
}

std::vector<std::string> TDM::VerificaEsquema() {
    TransactionScope scope(*server_);
    std::vector<std::string> faltam = VerificaEsquema(*server_);
    scope.Commit();
    return faltam;
}

std::vector<std::string> TDM::VerificaEsquema(Transaction& t) {
    std::vector<std::string> faltam;
    t.EnsureActive();
    Query q(*db_, t);
    q.SetSQL("SELECT COUNT(*) AS N FROM RDB$RELATION_FIELDS WHERE RDB$RELATION_NAME = :T AND RDB$FIELD_NAME = :C");
    for (const char* campo : {"DATACANCELAMENTO", "DATAINUTILIZACAO", "DATAVALIDACAO"}) {
        q.ParamByName("T").SetAsString("VENDAS");
        q.ParamByName("C").SetAsString(campo);
        q.Open();
        if (q.FieldByName("N").AsInteger() == 0) faltam.push_back(std::string("VENDAS.") + campo);
        q.Close();
    }
    q.SetSQL("SELECT COUNT(*) AS N FROM RDB$TRIGGERS WHERE RDB$TRIGGER_NAME = :T");
    for (const char* gatilho : {"ITENS_CONTA_CLIENTE_COZINHA"}) {
        q.ParamByName("T").SetAsString(gatilho);
        q.Open();
        if (q.FieldByName("N").AsInteger() == 0) faltam.push_back(gatilho);
        q.Close();
    }
    return faltam;
}

int TDM::CriarCampoSenaoExistir(const std::string& tabela, const std::string& campo, const std::string& tipo) {
    if (!db_->Connected()) return 0;
    NomeSQL(tabela);
    NomeSQL(campo);
    for (char c : tipo) {
        const bool valido = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == ' ' ||
                            c == '(' || c == ')' || c == ',' || c == '_';
        if (!valido) throw platform::db::DbError("Tipo SQL inválido: " + tipo);
    }
    int n = 0;
    try {
        n = static_cast<int>(db::QueryInt(db::Scoped{IBTransaction()},
                                          "SELECT COUNT(*) AS N FROM RDB$RELATION_FIELDS WHERE RDB$FIELD_NAME = :C AND RDB$RELATION_NAME = :T",
                                          {{"C", util::UpperCase(campo)}, {"T", util::UpperCase(tabela)}}));
    } catch (const std::exception& e) {
        Mostra("Erro ao selecionar o campo: " + campo + " da tabela: " + tabela + " Erro:" + e.what(), "", "ERRO");
        return 0;
    }
    if (n > 0) return 0;
    try {
        TransactionScope scope(IBTransaction());
        Query q(*db_);
        q.SetSQL("alter table " + tabela + " add " + campo + " " + tipo + ";");
        q.ExecSQL();
        scope.Commit();
        return 1;
    } catch (const std::exception&) {
        return 2;
    }
}

void TDM::AtualizacoesDaPartida() {
    TransactionScope scope(*server_);
    Query q(*db_, *server_);
    if (sessao.REST_TIPO == "HOTEL") {
        q.SetSQL("UPDATE CONTA_CLIENTE set TOTAL_DIARIA = VALOR_DIARIA * DIARIAS_CALC WHERE ((TOTAL_DIARIA IS NULL) "
                 "or (TOTAL_DIARIA = 0)) and (DATA_FECHAMENTO IS NOT NULL)");
        q.ExecSQL();
    }
    q.SetSQL("UPDATE PRODUTO set NAOENVIARPDV = '0' WHERE NAOENVIARPDV IS NULL");
    q.ExecSQL();
    scope.Commit();
}

void TDM::LogaFalha(Query& q, const std::string& nome, const std::string& erro) {
    Mostra("Erro de Execução! Informe a Dravelin Informatica \r\r" + erro, "Atenção!", "ERRO");
    db::Execute(db::Scoped{*logs_},
                " INSERT INTO LOGS (COD_EMP, MODULO, TABELA, USUARIO, OBS)    VALUES(:COD_EMP, :MODULO, :TABELA, "
                ":USUARIO, :OBS)",
                {{"COD_EMP", sessao.CodEmp},
                 {"MODULO", kModulo},
                 {"TABELA", util::Copy(nome, 1, 45)},
                 {"USUARIO", sessao.CodUsu},
                 {"OBS", SqlEmUmaLinha(q.SQL())}});
}

void TDM::EXECUTA_QUERY(Query& q, const std::string& nome) {
    try {
        q.ExecSQL();
    } catch (const std::exception& e) {
        LogaFalha(q, nome, e.what());
        throw;
    }
}

void TDM::ABRE_QUERY(Query& q, const std::string& nome) {
    try {
        q.Open();
    } catch (const std::exception& e) {
        LogaFalha(q, nome, e.what());
        throw;
    }
}

void TDM::gravaLOG(const std::string& tabela, const std::string& acao, const std::string& obs) {
    try {
        db::Execute(db::Scoped{*logs_},
                    "INSERT INTO LOGS (COD_EMP, MODULO, TABELA, USUARIO, ACAO, OBS) "
                    "VALUES (:COD_EMP, :MODULO, :TABELA, :USUARIO, :ACAO, :OBS)",
                    {{"COD_EMP", sessao.CodEmp},
                     {"MODULO", kModulo},
                     {"TABELA", util::Copy(tabela, 1, 45)},
                     {"USUARIO", sessao.CodUsu},
                     {"ACAO", acao},
                     {"OBS", util::Copy(obs, 1, 250)}});
    } catch (const std::exception&) {
        // An action note never stops the action it describes.
    }
}

void TDM::TextoLog(const std::string& texto) {
    const std::string arquivo = Ini(Pasta, "logPDV.txt");
    std::ofstream out(arquivo, std::ios::app | std::ios::binary);
    if (!out) throw sys::Exception("Não foi possível abrir " + arquivo);
    out << sys::DateToStr(sys::Date()) << ' ' << sys::TimeToStr(sys::Now()) << ": " << texto << "\r\n";
    if (!out) throw sys::Exception("Não foi possível gravar " + arquivo);
}

std::string TDM::RetornaStringTabela(const std::string& campo, const std::string& tabela, const std::string& chave,
                                     int valor, bool server) {
    Transaction& t = server ? *server_ : IBTransaction();
    TransactionScope scope(t);
    std::string r = RetornaStringTabela(t, campo, tabela, chave, valor, server);
    scope.Commit();
    return r;
}

std::string TDM::RetornaStringTabela(Transaction& t, const std::string& campo, const std::string& tabela,
                                     const std::string& chave, int valor, bool server) {
    t.EnsureActive();
    Query q(*db_, t);
    q.SetSQL("SELECT " + NomeSQL(campo) + " FROM " + NomeSQL(tabela) + " WHERE " + NomeSQL(chave) + " = :cod");
    q.ParamByName("cod").SetAsInteger(valor);
    ABRE_QUERY(q, server ? "QConsultaServer" : "QConsulta");
    std::string r = q.Eof() ? "" : q.Fields(0).AsString();
    q.Close();
    return r;
}

int TDM::RetornaIntegerTabela(const std::string& campo, const std::string& tabela, const std::string& chave, int valor) {
    TransactionScope scope(IBTransaction());
    Query q(*db_);
    q.SetSQL("SELECT " + NomeSQL(campo) + " FROM " + NomeSQL(tabela) + " WHERE " + NomeSQL(chave) + " = :cod");
    q.ParamByName("cod").SetAsInteger(valor);
    ABRE_QUERY(q, "QConsulta");
    int r = q.Eof() || q.Fields(0).IsNull() ? 0 : q.Fields(0).AsInteger();
    q.Close();
    scope.Commit();
    return r;
}

std::string TDM::RetiraPonto(std::string_view texto) {
    std::string r;
    for (char c : texto)
        if (c != '.' && c != ',') r += c;
    return r;
}

void TDM::GravarDadosSessaoUsuario() {
    if (!db_->Connected()) return;
    Transaction t(*db_);
    GravarDadosSessaoUsuario(t);
    t.Commit();
}

void TDM::GravarDadosSessaoUsuario(Transaction& t) {
    if (!db_->Connected()) return;
    t.EnsureActive();
    Query q(*db_, t);
    q.SetSQL("select rdb$set_context('USER_SESSION', :VAR_NAME, :VALOR ) from rdb$database");
    for (auto [nome, valor] : {std::pair<std::string, std::string>{"USER_NAME", sessao.NomeUsu},
                               {"USER_COD", std::to_string(sessao.CodUsu)}}) {
        q.ParamByName("VAR_NAME").SetAsString(nome);
        q.ParamByName("VALOR").SetAsString(valor);
        q.Open();
        q.Close();
    }
}

void TDM::GravarDadosTrasacaoUsuario(Transaction& t, const std::string& usuario, int codigo) {
    if (!db_->Connected()) return;
    t.EnsureActive();
    Query q(*db_, t);
    q.SetSQL("select rdb$set_context('USER_TRANSACTION', :VAR_NAME, :VALOR ) from rdb$database");
    for (auto [nome, valor] : {std::pair<std::string, std::string>{"TRANS_USER_NAME", usuario},
                               {"TRANS_USER_COD", std::to_string(codigo)}}) {
        q.ParamByName("VAR_NAME").SetAsString(nome);
        q.ParamByName("VALOR").SetAsString(valor);
        q.Open();
        q.Close();
    }
}

Query& TDM::Leitura(const std::string& sql) { return leituras_->Get(*leitura_, sql); }

TFormaPagamento TDM::FormaUsaTEF(int codigo) {
    TransactionScope scope(*leitura_);
    TFormaPagamento f = FormaUsaTEF(codigo, *leitura_);
    scope.Commit();
    return f;
}

TFormaPagamento TDM::FormaUsaTEF(int codigo, Transaction& t) {
    TFormaPagamento f;
    t.EnsureActive();
    Query& q = leituras_->Get(t, "SELECT USA_TEF, DESCRICAO FROM FORMAS_PAGAMENTO WHERE CODIGO=:COD");
    q.ParamByName("COD").SetAsInteger(codigo);
    q.Open();
    if (!q.Eof()) {
        f.USA_TEF = q.FieldByName("USA_TEF").AsString() == "S";
        f.Descricao = util::UpperCase(q.FieldByName("DESCRICAO").AsString());
    }
    q.Close();
    return f;
}

int TDM::BuscaFormaPagamento(std::string_view tipo) {
    try {
        // On the read-only transaction as it is left open (the checkout asks between two
        // read-write commits: a transaction started here would cost the next a forced write).
        leitura_->EnsureActive();
        Query& q = Leitura("SELECT FIRST 1 CODIGO FROM FORMAS_PAGAMENTO WHERE TIPO = :TIPO ORDER BY CODIGO");
        q.ParamByName("TIPO").SetAsString(util::Trim(tipo));
        q.Open();
        int r = q.Eof() ? 0 : q.FieldByName("CODIGO").AsInteger();
        q.Close();
        return r;
    } catch (const std::exception&) {
        Mostra("erro ao buscar o código da forma de pagamento", "", "ERRO");
        return 0;
    }
}

bool TDM::VerificaCaixaAberto() {
    return db::QueryInt(db::Scoped{IBTransaction()},
                        "SELECT COUNT(*) AS N FROM ABRE_FECHA_CAIXA WHERE DATA_ABRE = :DATA AND COD_EMP = :CODEMP AND "
                        "COD_CAI = :CODCAI",
                        {{"DATA", db::Value::Date(sys::Date())}, {"CODEMP", sessao.CodEmp}, {"CODCAI", sessao.CodCaixa}}) > 0;
}

std::string TDM::IndiceRelGerencial(const std::string& tipo) {
    const std::string t = util::Trim(tipo);
    std::string coluna;
    if (t == "OS") coluna = "INDICE_GER_OS";
    else if (t == "ORCAMENTO") coluna = "INDICE_GER_ORCAMENTO";
    else if (t == "MESA") coluna = "INDICE_GER_MESA";
    else return "01";
    try {
        return util::Trim(db::QueryString(db::Scoped{IBTransaction()},
                                          "SELECT " + coluna + " AS INDICE FROM CAIXA WHERE COD_CAI = :CODCAI AND COD_EMP = :CODEMP",
                                          {{"CODCAI", sessao.CodCaixa}, {"CODEMP", sessao.CodEmp}}));
    } catch (const std::exception&) {
        Mostra("Erro ao buscar o índice", "", "ERRO");
        return "01";
    }
}

int TDM::ContaNFCePendentes(sys::TDateTime desde) {
    TransactionScope scope(*server_);
    Query q(*db_, *server_);
    q.SetSQL("SELECT NFCE_SERIE FROM CAIXA WHERE COD_EMP = :CODEMP AND COD_CAI = :CODCAI");
    q.ParamByName("CODEMP").SetAsInteger(sessao.CodEmp);
    q.ParamByName("CODCAI").SetAsInteger(sessao.CodCaixa);
    q.Open();
    const int serie = q.Eof() ? 0 : q.FieldByName("NFCE_SERIE").AsInteger();
    q.Close();
    q.SetSQL("SELECT COUNT(*) AS N FROM VENDAS WHERE COD_EMP = :CODEMP AND COD_CAI = :CODCAI AND NFCE_SERIE = :SERIE "
             "AND COALESCE(NFCE_CANCELADA, 'N') = 'N' AND COALESCE(CANCELADA_VEN, 0) = 0 AND COALESCE(INUTILIZADA, 0) = 0 "
             "AND NFCE_NUM IS NOT NULL "
             "AND COALESCE(CHAVE_NFCE, '') <> 'LANCAMENTO PARA INUTILIZACAO' AND DATA_VEN >= :DATA "
             "AND (OFFLINE = 1 OR COALESCE(CHAVE_NFCE, '') = '' OR COALESCE(NFCE_PROTOCOLO, '') = '')");
    q.ParamByName("CODEMP").SetAsInteger(sessao.CodEmp);
    q.ParamByName("CODCAI").SetAsInteger(sessao.CodCaixa);
    q.ParamByName("SERIE").SetAsInteger(serie);
    q.ParamByName("DATA").SetAsDate(desde);
    q.Open();
    const int n = q.FieldByName("N").AsInteger();
    q.Close();
    scope.Commit();
    return n;
}

int TDM::UltimoCOOVendido() {
    TransactionScope scope(IBTransaction());
    Query q(*db_);
    q.SetSQL("SELECT MAX(COD_VEN) CODVEN FROM VENDAS WHERE DATA_VEN = :DATA");
    q.ParamByName("DATA").SetAsDate(sys::Date());
    q.Open();
    const int venda = q.FieldByName("CODVEN").AsInteger();
    q.Close();
    int coo = 0;
    if (venda > 0) {
        q.SetSQL("SELECT CUPOM_FISCAL_VEN FROM VENDAS WHERE COD_VEN = :CODVEN AND CANCELADA_VEN = 0");
        q.ParamByName("CODVEN").SetAsInteger(venda);
        q.Open();
        coo = !q.Eof() && q.FieldByName("CUPOM_FISCAL_VEN").AsInteger() > 0 ? q.FieldByName("CUPOM_FISCAL_VEN").AsInteger()
                                                                             : -1;
        q.Close();
    }
    scope.Commit();
    return coo;
}

namespace {

// A column of this register's INDICE_FORMA_PAGAMENTO row of a payment form;
// `coluna` is one of the fixed names of the callers.
std::string ColunaDaForma(platform::db::Database& db, platform::db::Transaction& tr, const Sessao& sessao,
                          int codForma, const char* coluna) {
    TransactionScope scope(tr);
    Query q(db);
    q.SetSQL(std::string("SELECT ") + coluna +
             " FROM INDICE_FORMA_PAGAMENTO WHERE COD_CAIXA = :CODCAI AND COD_EMP = :CODEMP AND COD_FORMA = :COD");
    q.ParamByName("CODCAI").SetAsInteger(sessao.CodCaixa);
    q.ParamByName("CODEMP").SetAsInteger(sessao.CodEmp);
    q.ParamByName("COD").SetAsInteger(codForma);
    q.Open();
    std::string r = q.Eof() ? "" : util::Trim(q.FieldByName(coluna).AsString());
    q.Close();
    scope.Commit();
    return r;
}

}  // namespace

std::string TDM::BuscaIndiceForma(int codForma) {
    try {
        return ColunaDaForma(*db_, IBTransaction(), sessao, codForma, "INDICE");
    } catch (const std::exception&) {
        Mostra("erro ao buscar o indice da forma de pagamento", "", "ERRO");
        return "";
    }
}

std::string TDM::BuscaDescricaoFormaNaECF(int codForma) {
    return ColunaDaForma(*db_, IBTransaction(), sessao, codForma, "DESCRICAO_ECF");
}

int TDM::CancelaVenda(int coo, const std::function<void(int)>& estorno) {
    TransactionScope scope(IBTransaction());
    Query q(*db_);
    // Coupon numbers are per printer: another register's sale may carry the same one.
    q.SetSQL("SELECT COD_VEN FROM VENDAS WHERE CUPOM_FISCAL_VEN = :COO AND DATA_VEN = :DATA AND COD_EMP = :COD_EMP "
             "AND COD_CAI = :COD_CAI AND COALESCE(CANCELADA_VEN, 0) = 0");
    q.ParamByName("COO").SetAsInteger(coo);
    q.ParamByName("DATA").SetAsDate(sys::Date());
    q.ParamByName("COD_EMP").SetAsInteger(sessao.CodEmp);
    q.ParamByName("COD_CAI").SetAsInteger(sessao.CodCaixa);
    q.Open();
    const int cod = q.Eof() ? 0 : q.FieldByName("COD_VEN").AsInteger();
    q.Close();
    if (cod > 0) {
        if (estorno) estorno(cod);
        q.SetSQL("UPDATE VENDAS SET CANCELADA_VEN = 1 WHERE COD_VEN = :COD");
        q.ParamByName("COD").SetAsInteger(cod);
        q.ExecSQL();
        q.SetSQL("UPDATE ITENS_VENDA SET VENDA_CANCELADA = 1 WHERE COD_VEN = :COD");
        q.ParamByName("COD").SetAsInteger(cod);
        q.ExecSQL();
    }
    scope.Commit();
    return cod;
}

namespace {

// One value of one row in the default transaction; the neutral value and
// the message when the lookup fails.
template <class F>
auto Consulta(TDM& dm, const std::string& sql, F&& parametros, const char* erro) -> platform::db::Value {
    try {
        TransactionScope scope(dm.IBTRLeitura());
        Query q(dm.IBDatabaseServer(), dm.IBTRLeitura());
        q.SetSQL(sql);
        parametros(q);
        q.Open();
        platform::db::Value v = q.Eof() ? platform::db::Value() : q.Fields(0).GetValue();
        q.Close();
        scope.Commit();
        return v;
    } catch (const std::exception&) {
        if (erro && dm.Aviso) dm.Aviso(erro, "", "ERRO");
        if (!erro) throw;
        return platform::db::Value();
    }
}

}  // namespace

Currency TDM::BuscaEstoqueProduto(int codPro, int codEmp) {
    const auto v = Consulta(
        *this, "SELECT SUM(ESTOQUE) FROM ESTOQUE WHERE COD_PRO = :CODPRO AND COD_EMP = :CODEMP",
        [&](Query& q) {
            q.ParamByName("CODPRO").SetAsInteger(codPro);
            q.ParamByName("CODEMP").SetAsInteger(codEmp);
        },
        "Erro ao buscar o estoque do produto");
    return v.IsNull() ? Currency() : v.AsCurrency();
}

Currency TDM::BuscaValorProduto(const std::string& codBarra) {
    const auto v = Consulta(
        *this, "SELECT FIRST 1 VALOR_PRO FROM PRODUTO WHERE CODIGO_BARRA_PRO = :COD",
        [&](Query& q) { q.ParamByName("COD").SetAsString(util::Trim(codBarra)); }, "Erro ao buscar o valor do produto");
    return v.IsNull() ? Currency() : v.AsCurrency();
}

void TDM::TabelaPreco(int codTpv) {
    TabelaPrecoPrazo = util::Trim(db::QueryString(db::Scoped{*server_}, "SELECT TABELA_PRECO_TPV FROM TIPO_VENDA WHERE COD_TPV = :COD",
                                                  {{"COD", codTpv}})) == "P"
                           ? 1
                           : 0;
}

bool TDM::VerificaTecla(char32_t tecla) {
    std::string t;
    if (tecla < 0x80) t = static_cast<char>(tecla);
    else if (tecla < 0x800) t = {static_cast<char>(0xC0 | (tecla >> 6)), static_cast<char>(0x80 | (tecla & 0x3F))};
    else
        t = {static_cast<char>(0xE0 | (tecla >> 12)), static_cast<char>(0x80 | ((tecla >> 6) & 0x3F)),
             static_cast<char>(0x80 | (tecla & 0x3F))};
    const auto v = Consulta(
        *this, "SELECT COUNT(*) FROM GRUPO_TECLAS WHERE TECLA = :TECLA",
        [&](Query& q) { q.ParamByName("TECLA").SetAsString(t); }, nullptr);
    return !v.IsNull() && v.AsInteger() > 0;
}

std::string TDM::BuscaIndiceRR(int codCai, int codEmp, int codGrp) {
    const auto v = Consulta(
        *this, "SELECT INDICE_R03 FROM INDICE_ECF WHERE COD_CAI = :CODCAI AND COD_EMP = :CODEMP AND COD_GRP = :CODGRP",
        [&](Query& q) {
            q.ParamByName("CODCAI").SetAsInteger(codCai);
            q.ParamByName("CODEMP").SetAsInteger(codEmp);
            q.ParamByName("CODGRP").SetAsInteger(codGrp);
        },
        nullptr);
    return v.IsNull() ? "" : v.AsString();
}

void TDM::VerificaFicha() {
    static const char* kSimbolos = "1234567890ABCDEFGHIJKLMNOPQRSTUVWXYZ";
    std::random_device rd;
    std::uniform_int_distribution<int> d(0, 35);
    std::string codigo;
    for (int i = 0; i < 3; ++i) codigo += kSimbolos[d(rd)];
    try {
        db::Execute(db::Scoped{IBTransaction()}, "execute procedure SP_ATUALIZA_FICHA(:CODEMP, :CODIGO, :DATA);",
                    {{"CODEMP", sessao.CodEmp}, {"CODIGO", codigo}, {"DATA", db::Value::Date(sys::Date())}});
    } catch (const std::exception& e) {
        Mostra(e.what(), "", "ERRO");
    }
}

bool TDM::SetVendaEspelho(bool pedido) {
    bool espelho = pedido;
    try {
        const auto tipo = db::QueryInt(db::Scoped{IBTransaction()}, "SELECT FIRST 1 TP_EMISSAO FROM CAIXA WHERE COD_EMP = :COD",
                                       {{"COD", sessao.CodEmp}});
        if (tipo == 1) espelho = false;
        if (tipo == 2) espelho = true;
    } catch (const std::exception& e) {
        Mostra(e.what(), "", "ERRO");
    }
    config.VendaEspelho = espelho;
    sys::TIniFile(Ini(Pasta, kPafEcf)).WriteString(kLocal, "VENDA_ESPELHO", Flag(espelho));
    return espelho;
}

bool TDM::BuscaDadosECF() {
    TransactionScope scope(IBTransaction());
    Query q(*db_);
    q.SetSQL("SELECT R01_MARCA_ECF, ECF_MFD, INDICE_GAVETA, TAMANHO_DESC_CUPOM, TRUNCAR_CAI, TEF_CAI, "
             "IP_SERVIDOR_TEF, ID_LOJA_TEF, ID_TERMINAL_TEF, INDICE_BALANCA, PORTA_BALANCA, BAUD_BALANCA "
             "FROM CAIXA WHERE COD_CAI = :CODCAI AND COD_EMP = :CODEMP");
    q.ParamByName("CODCAI").SetAsInteger(sessao.CodCaixa);
    q.ParamByName("CODEMP").SetAsInteger(sessao.CodEmp);
    q.Open();
    if (q.Eof()) {
        q.Close();
        scope.Commit();
        return false;
    }
    Sessao& s = sessao;
    s.EcfMFD = Ligado(q.FieldByName("ECF_MFD").AsString());
    s.IndiceGaveta = q.FieldByName("INDICE_GAVETA").AsInteger();
    s.TamanhoDescCupom = q.FieldByName("TAMANHO_DESC_CUPOM").AsInteger();
    s.TruncarCaixa = Ligado(q.FieldByName("TRUNCAR_CAI").AsString());
    s.TefCaixa = Ligado(q.FieldByName("TEF_CAI").AsString());
    const std::string idLoja = q.FieldByName("ID_LOJA_TEF").AsString();
    s.TipoTEF = TipoTEFDe(idLoja, s.TipoTEF);
    s.IPServidorTEF = util::Trim(q.FieldByName("IP_SERVIDOR_TEF").AsString());
    s.IdLojaTEF = util::Trim(idLoja);
    s.IdTerminalTEF = util::Trim(q.FieldByName("ID_TERMINAL_TEF").AsString());
    s.IndiceBalanca = q.FieldByName("INDICE_BALANCA").IsNull() ? 7 : q.FieldByName("INDICE_BALANCA").AsInteger();
    if (s.IndiceBalanca < 7) {
        s.PortaBalanca = q.FieldByName("PORTA_BALANCA").AsInteger();
        s.BaudBalanca = q.FieldByName("BAUD_BALANCA").AsInteger();
    }
    q.Close();
    scope.Commit();
    return true;
}

}  // namespace pos
