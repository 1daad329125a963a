/*
 * Turns the station's two ini files into a Configuracao, writing missing defaults back on the way,
 * and runs the start-up work on the main connection. An opening may begin on another thread and is
 * collected by the next Conecta, which then writes the session's context; the checks, the backup
 * and the start's updates need that open connection. Most of these steps have their own
 * transaction, while the overloads taking one leave its end to the caller. The small free
 * functions hold rules that need no connection.
 */
#include "pos/core/dm.h"

#include <common/fatores_tela.h>

#include "pos/core/texto.h"
#include "pos/core/consulta.h"
#include "pos/core/ini_estacao.h"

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

// Not owned: SetDM replaces the pointer without deleting anything, and it is null until the first
// SetDM.
TDM* gDM = nullptr;

int Inteiro(const std::string& texto) { return sys::StrToInt(util::Trim(texto)); }

}  // namespace

TDM* DM() { return gDM; }
void SetDM(TDM* dm) { gDM = dm; }

// Guards names that are concatenated into SQL, since an identifier cannot be bound as a parameter.
// "VENDAS" passes; "", "1VENDAS" and "A-B" throw. The result is a reference to the argument, so it
// lives no longer than the argument does.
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
    sys::TIniFile dovu(ini::Arquivo(pasta, ini::kDovuzazodav));
    c.DataVerificaPendentes = util::Trim(dovu.ReadString(ini::kLocal, "DATA_VERFICA_PENDENTES"));
    // The first start stamps today's date and stores it, so later starts read that same date
    // instead of a new one.
    if (c.DataVerificaPendentes.empty()) {
        c.DataVerificaPendentes = sys::DateToStr(sys::Date());
        dovu.WriteString(ini::kLocal, "DATA_VERFICA_PENDENTES", c.DataVerificaPendentes);
    }

    sys::TIniFile paf(ini::Arquivo(pasta, ini::kPafEcf));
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
        // Trimmed and upper-cased first, so " n" still counts as off.
        const std::string v = util::UpperCase(util::Trim(paf.ReadString(frx, k, "N")));
        return v != "N";
    };
    c.FRXsVisualiza = lido("FRXsVisualiza");
    c.FRXsSetup = lido("FRXsSetup");
    // Text that is not a number gives a margin of 0 instead of stopping the start.
    c.FRXMargem = sys::StrToFloatDef(paf.ReadString(frx, "FRXMargem", "0"), 0);
    c.FRXTamanhoColuna = paf.ReadInteger(frx, "FRXTamanhoColuna", 40);
    c.FRXMargemColuna = paf.ReadInteger(frx, "FRXMargemColuna", 0);
    // Folder and pictures are looked up without regard to case, because names copied from a
    // case-insensitive system may differ in case on this one.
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

    c.VendaEspelho = ini::Ligado(paf.ReadString(ini::kLocal, "VENDA_ESPELHO"));
    c.MostraTelaFechamento = ini::Ligado(paf.ReadString(ini::kLocal, "TELAS_FECHAMENTO"));
    c.ColocaZeros = ini::Ligado(paf.ReadString(ini::kLocal, "COLOCAZEROS"));
    c.PQSempre = ini::Ligado(paf.ReadString(ini::kLocal, "PQSEMPRE"));
    c.InformarDadosPOS = ini::Ligado(paf.ReadString(ini::kLocal, "INFORMAR_DADOS_POS"));
    c.SelecionaCliente = ini::Ligado(paf.ReadString("VENDAS", "SELCLI"));
    c.CnpjCredenciadora = util::Trim(paf.ReadString(ini::kLocal, "CNPJ_CREDENCIADORA"));
    if (c.CnpjCredenciadora.empty()) c.CnpjCredenciadora = kDefaultCnpjCredenciadora;
    // Written back even when it was read from the file, so the file shows the value in use,
    // default included.
    paf.WriteString(ini::kLocal, "CNPJ_CREDENCIADORA", c.CnpjCredenciadora);
    c.TeclasSemQuantidade = ini::Ligado(paf.ReadString(ini::kLocal, "TECLAS_SEM_QUANTIDADE"));
    paf.WriteString(ini::kLocal, "TECLAS_SEM_QUANTIDADE", ini::Flag(c.TeclasSemQuantidade));
    paf.WriteString(ini::kLocal, "PQSEMPRE", ini::Flag(c.PQSempre));
    paf.WriteString(ini::kLocal, "INFORMAR_DADOS_POS", ini::Flag(c.InformarDadosPOS));

    const char* rt = "REPONSAVEL_TECNICO";
    // A blank value counts as missing and takes the default. The results are written back below,
    // so a default taken once becomes the station's stored value and a later change of `padrao` no
    // longer reaches it.
    auto le = [&](const char* k, const std::string& def) {
        const std::string v = util::Trim(paf.ReadString(rt, k));
        return v.empty() ? def : v;
    };
    c.ResponsavelTecnico.Ativar = le("ATIVAR", "S") == "S";
    c.ResponsavelTecnico.CNPJ = le("CNPJ", padrao.CNPJ);
    c.ResponsavelTecnico.NomeContato = le("NOME_CONTATO", padrao.NomeContato);
    c.ResponsavelTecnico.Telefone = le("TELEFONE_CONTATO", padrao.Telefone);
    c.ResponsavelTecnico.Email = le("EMAIL_CONTATO", padrao.Email);
    paf.WriteString(rt, "ATIVAR", ini::Flag(c.ResponsavelTecnico.Ativar));
    paf.WriteString(rt, "CNPJ", c.ResponsavelTecnico.CNPJ);
    paf.WriteString(rt, "NOME_CONTATO", c.ResponsavelTecnico.NomeContato);
    paf.WriteString(rt, "TELEFONE_CONTATO", c.ResponsavelTecnico.Telefone);
    paf.WriteString(rt, "EMAIL_CONTATO", c.ResponsavelTecnico.Email);

    // NUMZEROS is parsed only when zeros are wanted; with COLOCAZEROS off, a blank or bad number
    // there does not stop the start.
    if (c.ColocaZeros) c.NumZeros = Inteiro(paf.ReadString(ini::kLocal, "NUMZEROS"));
    c.IgnorarTags = paf.ReadString("ECF", "TAGS") == "S";
    // These two have no default: a bad number throws here, after the defaults above have already
    // been written.
    c.CodCaixa = Inteiro(paf.ReadString(ini::kLocal, "Caixa"));
    c.CodEmp = Inteiro(paf.ReadString(ini::kLocal, "Empresa"));
    c.PastaArqVendas = paf.ReadString(ini::kLocal, "PastaArqVendas");
    const std::string pastaPaf = util::Trim(paf.ReadString(ini::kLocal, "PASTA_PAF"));
    // A blank folder leaves the value Configuracao starts with.
    if (!pastaPaf.empty()) c.PastaPAF = pastaPaf;
    c.Treinamento = ini::Ligado(paf.ReadString("ECF", "TREINAMENTO"));

    const std::string calc = util::Trim(dovu.ReadString("REFORMA_FISCAL", "ATIVARCALCULO"));
    c.AtivarCalculo = calc == "1";
    // Anything but "0" or "1" is stored as "0", which matches the value just taken: only "1" turns
    // the calculation on.
    if (calc != "1" && calc != "0") dovu.WriteString("REFORMA_FISCAL", "ATIVARCALCULO", "0");
    return c;
}

bool BuscaParametrosConf(const std::string& pasta, Configuracao& c) {
    sys::TIniFile paf(ini::Arquivo(pasta, ini::kPafEcf));
    std::string valor = util::Trim(paf.ReadString("OUTROS", "PARAMETROS"));
    // A plain value that is present but inconsistent does not fall back to STRING; it goes
    // straight to the last check and gives false.
    if (valor.empty()) {
        // Not trimmed, unlike the plain value: a space at either end may be part of the scrambled
        // text.
        const std::string embaralhado = paf.ReadString("OUTROS", "STRING");
        const std::string chave = sys::TIniFile(ini::Arquivo(pasta, ini::kDovuzazodav)).ReadString(ini::kLocal, "CHAVE_PARAMETROS");
        if (embaralhado.empty() || chave.empty()) return false;
        valor = Criptografa(embaralhado, chave);
        // The file changes only once the unscrambled text parses, so a wrong key never costs the
        // station its STRING. PARAMETROS is written before STRING is deleted; an interruption
        // between the two leaves both, and the plain one is used next time.
        if (LeParametrosConf(valor, c.ParametroConf1, c.ParametroConf2, c.ParametroConf3)) {
            paf.WriteString("OUTROS", "PARAMETROS", valor);
            paf.DeleteKey("OUTROS", "STRING");
        }
    }
    // Decides for both paths, and fills the three switches when the value came plain from the
    // file.
    return LeParametrosConf(valor, c.ParametroConf1, c.ParametroConf2, c.ParametroConf3);
}

// "12" gives 4, "5" gives 5, and "99" goes through the number path and gives 99. A single
// character that is not a digit reaches the conversion too.
int TipoTEFDe(const std::string& idLojaTef, int atual) {
    const std::string t = util::Trim(idLojaTef);
    if (t.empty()) return atual;
    if (util::Length(t) >= 2 && idLojaTef != "99") return 4;
    return sys::StrToInt(t);
}

bool RelogioECFAceito(sys::TDateTime ecf, sys::TDateTime micro) {
    // The whole part of the date is the day, so 23:50 against 00:10 is refused although only 20
    // minutes lie between them.
    if (std::floor(ecf) != std::floor(micro)) return false;
    const double minutos = std::fabs(ecf - micro) * 24 * 60;
    // The difference is a fraction of a day turned into minutes; the small margin keeps an exact
    // 59 from being refused by floating-point rounding.
    return minutos <= 59 + 1e-6;
}

// Only 1 takes the singular; 0 reads "Foram encontradas no sistema: 000 NFC-e Pendentes!".
std::string TextoNFCePendentes(int n) {
    const std::string num = sys::FormatFloat("000", n);
    if (n == 1) return "Foi encontrado no sistema: " + num + " NFC-e Pendente!";
    return "Foram encontradas no sistema: " + num + " NFC-e Pendentes!";
}

double FatorAlturaForm(int largura, int altura) {
    return common::FatorAlturaForm(common::FatoresDaTela(largura, altura));
}

TDM::TDM() = default;

TDM::~TDM() {
    // The opening thread works on db_ through a raw pointer, so it must finish before anything is
    // torn down. wait() leaves its error unthrown, as a destructor must.
    if (abrindo_.valid()) abrindo_.wait();
    // What was built on the connections goes first, while they are still open.
    leituras_.reset();
    server_.reset();
    logs_.reset();
    leitura_.reset();
    if (udb_ && udb_->Connected()) udb_->Close();
    if (db_->Connected()) db_->Close();
    // Another module may have been set meanwhile; its pointer is left alone.
    if (gDM == this) gDM = nullptr;
}

namespace {
// Decides whether an opening already begun can serve the settings asked for now; a difference in
// any of these five, even only the role or charset, means opening anew.
bool MesmaConexao(const platform::db::ConnectionSettings& a, const platform::db::ConnectionSettings& b) {
    return a.database == b.database && a.user == b.user && a.password == b.password && a.role == b.role &&
           a.charset == b.charset;
}
}  // namespace

void TDM::AbreEmSegundoPlano(const platform::db::ConnectionSettings& settings) {
    // A second call while an opening is pending, or once connected, does nothing, and its settings
    // are dropped.
    if (abrindo_.valid() || db_->Connected()) return;
    // Kept apart from db_'s own settings for Abre to compare. Both copies are made before the
    // thread starts, since from then on it is using db_.
    abrindoCom_ = settings;
    db_->Settings() = settings;
    abrindo_ = std::async(std::launch::async, [db = db_.get()] { db->Open(); });
}

void TDM::Abre(const platform::db::ConnectionSettings& settings) {
    if (abrindo_.valid()) {
        // Moved out first, so that abrindo_ is empty even if get() throws; a later Conecta then
        // opens afresh instead of meeting a spent future.
        std::future<void> aberta = std::move(abrindo_);
        if (MesmaConexao(abrindoCom_, settings)) {
            aberta.get();  // its error, as opening here would have thrown it
            return;
        }
        try {
            // Waited for even though unwanted: db_ cannot be closed or given new settings while
            // the thread is still opening it.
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
    // The context is written through the connection, so it can only follow the opening.
    GravarDadosSessaoUsuario();
}

void TDM::Conecta(const platform::db::ConnectionSettings& settings, Transaction& partida) {
    Abre(settings);
    GravarDadosSessaoUsuario(partida);
}

platform::db::Database& TDM::UDataBase() {
    if (!udb_) udb_ = std::make_unique<platform::db::Database>();
    if (!udb_->Connected()) {
        // Copied at each reopening, not just at creation: Abre closes this connection when it
        // changes the main one, and the next call must follow to the new database.
        udb_->Settings() = db_->Settings();
        udb_->Open();
    }
    return *udb_;
}

void TDM::AjustaGeradorVenda() {
    TransactionScope scope(*server_);
    AjustaGeradorVenda(*server_);
    scope.Commit();
}

void TDM::AjustaGeradorVenda(Transaction& t) {
    t.EnsureActive();
    Query q(*db_, t);
    // GEN_ID with step 0 reads the generator without moving it; COALESCE makes an empty VENDAS
    // count as 0.
    q.SetSQL("SELECT COALESCE(MAX(COD_VEN), 0) AS CODVEN, GEN_ID(GNT_COD_VENDA, 0) AS ATUAL FROM VENDAS");
    q.Open();
    const std::int64_t maximo = q.FieldByName("CODVEN").AsInt64();
    const std::int64_t atual = q.FieldByName("ATUAL").AsInt64();
    q.Close();
    // A step, not a SET: another station may draw numbers meanwhile, and the
    // generator only ever moves forward.
    if (atual < maximo) {
        // With MAX at 120 and the generator at 100 the step is 20. If another station drew 101 in
        // between, it ends at 121, still not below the maximum. The select is run for that effect,
        // so its value is not read.
        q.SetSQL("SELECT GEN_ID(GNT_COD_VENDA, " + std::to_string(maximo - atual) + ") AS G FROM RDB$DATABASE");
        q.Open();
        q.Close();
    }
}

void TDM::ExecutaBackupContaCliente() {
    // On the 12th this takes accounts closed up to the 10th. An account without a closing date
    // never matches, so open ones stay.
    static const char* kCorte = "DATA_FECHAMENTO <= ( DATEADD( -2 DAY TO CURRENT_DATE ) )";
    const std::string contas = std::string("SELECT CODIGO FROM CONTA_CLIENTE WHERE ") + kCorte;
    // The order matters: the items are found through their accounts, so CONTA_CLIENTE is emptied
    // last; deleted earlier, its items would be neither copied nor removed. SELECT * needs each
    // backup table to have the same columns in the same order as its source.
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
    // One prepared query serves each name in turn, closed before the next binding. COUNT returns a
    // row even for a missing column, so no end-of-data test is needed.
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
    // The type is concatenated as well: "numeric(15,2)" passes, while a quote or a semicolon
    // throws. These checks stand outside the try blocks, so a bad name or type reaches the caller
    // as an exception, not as a return code.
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
        // Inside the try, so a column refused only at the commit also returns 2.
        scope.Commit();
        return 1;
    } catch (const std::exception&) {
        return 2;
    }
}

void TDM::AtualizacoesDaPartida() {
    TransactionScope scope(*server_);
    Query q(*db_, *server_);
    // The session must already hold REST_TIPO by now, or the hotel totals are passed over.
    if (sessao.REST_TIPO == "HOTEL") {
        // Only closed accounts with no total are filled in, so a total already there is kept and
        // running this at each start is harmless.
        q.SetSQL("UPDATE CONTA_CLIENTE set TOTAL_DIARIA = VALOR_DIARIA * DIARIAS_CALC WHERE ((TOTAL_DIARIA IS NULL) "
                 "or (TOTAL_DIARIA = 0)) and (DATA_FECHAMENTO IS NOT NULL)");
        q.ExecSQL();
    }
    q.SetSQL("UPDATE PRODUTO set NAOENVIARPDV = '0' WHERE NAOENVIARPDV IS NULL");
    q.ExecSQL();
    scope.Commit();
}

}  // namespace pos
