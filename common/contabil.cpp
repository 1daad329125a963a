/*
 * Registers sales notes with one of two accounting integrations, chosen by TIPO in the company's
 * settings file: "1" goes through AddOrUpdateNota with a token, "2" through EnviaXmlTidHTTP with a
 * file path. For "1" the library checks the token first and the settings are read again before the
 * send. An answer made of digits is the identifier to store; other text is treated as an error.
 * The sale-time functions work from one row of VENDAS, while TConsoleContabil runs the same sends
 * over a list whose rows, file paths and storage come from a derived class such as TGerOnvio.
 */
#include "common/contabil.h"

#include <platform/db/query.h>
#include <platform/db/transaction.h>
#include <platform/lib/library.h>
#include <platform/sys/format.h>
#include <platform/sys/ini.h>
#include <platform/sys/paths.h>
#include <platform/util/text.h>

#include <filesystem>
#include <fstream>
#include <stdexcept>

namespace common::contabil {

namespace sys = platform::sys;
namespace util = platform::util;
namespace fs = std::filesystem;
using platform::db::Query;
using platform::db::TransactionScope;

namespace {

constexpr const char* kLib = "Quorvela.dll";
// Size of the answer buffer, passed to the library beside its pointer. The wrappers zero the
// buffer first, so a call that writes nothing reads back as an empty text.
constexpr int kTamanho = 4096;

// Pads to two digits: 1 gives "01", 12 gives "12". Not interchangeable with EmpresaOnvio, which
// gives "012" for company 12; the two agree just for one-digit codes.
std::string Empresa00(int codEmp) { return sys::FormatFloat("00", codEmp); }
// The company as the Onvio calls take it: "0" + the decimal code (company 1
// gives "01", which is also what the console passes).
std::string EmpresaOnvio(int codEmp) {
    std::string r = std::to_string(codEmp);
    r.insert(r.begin(), '0');
    return r;
}

std::string Caminho(const std::string& pasta, int codEmp) {
    // The name begins with a backslash and the folder already ends in a delimiter, so substr(1)
    // drops the first character: company 1 gives the folder plus "QUORVELA_01.ini".
    return sys::IncludeTrailingPathDelimiter(pasta) + NomeArquivoContabil(codEmp).substr(1);
}

// The token lives in this file: only its owner may read it.
void SoDoDono(const std::string& arquivo) {
    // The error_code overloads report trouble without throwing, so loading or writing the settings
    // goes on when the permissions cannot be read or changed.
    std::error_code ec;
    const fs::perms p = fs::status(arquivo, ec).permissions();
    if (ec) return;
    // One group or other bit is enough to trigger the change: mode 0644 becomes 0600, while a file
    // already at 0600 is left untouched.
    if ((p & (fs::perms::group_all | fs::perms::others_all)) != fs::perms::none)
        fs::permissions(arquivo, fs::perms::owner_read | fs::perms::owner_write, fs::perm_options::replace, ec);
}

void Mostra(Estacao& e, const std::string& texto) {
    // Calling an empty std::function throws, so the callback is tested first; Loga does the same
    // for the log.
    if (e.Mensagem) e.Mensagem(texto);
}
void Loga(Estacao& e, const std::string& texto) {
    if (e.Log) e.Log(texto);
}

// Copies up to the first NUL, so the result outlives the wrapper's stack buffer.
std::string Texto(const char* buffer) { return std::string(buffer); }

// Stores the identifier in a transaction of its own. An exception skips the Commit and reaches the
// caller: GuardaId swallows it, TConsoleContabil::GravaId turns it into false.
void GravaIdVenda(platform::db::Database& db, int codVen, const std::string& id) {
    TransactionScope scope(db.DefaultTransaction());
    Query q(db);
    q.SetSQL("UPDATE VENDAS SET ID_INTEG_ONVIO = :IDONVIO WHERE COD_VEN = :CODVEND");
    q.ParamByName("IDONVIO").SetAsString(id);
    q.ParamByName("CODVEND").SetAsInteger(codVen);
    q.ExecSQL();
    scope.Commit();
}

// A registration that did not give an identifier: logged (the library's
// text, never the token) and shown when asked.
void Falha(Estacao& e, int codVen, const std::string& retorno, const std::string& erro, bool mostrar) {
    Loga(e, "Integração contábil, venda " + std::to_string(codVen) + ": " + retorno + " " + erro);
    if (mostrar)
        Mostra(e, "Erro ao gravar nota no servidor de integração contábil, erro de retorno: " + retorno + " Erro: " +
                      erro);
}

// What the library is told of a sale's note; `evento` is the date column of the event.
struct NotaVenda {
    std::string chave, serie;
    int numero = 0;
    sys::TDateTime emissao = 0, evento = 0;
};
// Looks the sale up by code and company together, so a code that belongs to another company counts
// as not found and raises. `evento` must name a column of the SELECT list below: DATAVALIDACAO,
// DATACANCELAMENTO or DATAINUTILIZACAO.
NotaVenda LeNota(platform::db::Database& db, int codVen, int codEmp, const char* evento) {
    NotaVenda n;
    TransactionScope scope(db.DefaultTransaction());
    Query q(db);
    q.SetSQL("Select COD_VEN, COD_EMP, NFCE_SERIE, CHAVE_NFCE, DATA_HORA_VEN, NFCE_NUM, DATAVALIDACAO, "
             "DATACANCELAMENTO, DATAINUTILIZACAO from VENDAS where cod_ven=:venda and cod_emp=:emp");
    q.ParamByName("venda").SetAsInteger(codVen);
    q.ParamByName("emp").SetAsInteger(codEmp);
    q.Open();
    if (q.Eof()) throw std::runtime_error("Venda " + std::to_string(codVen) + " não encontrada");
    n.chave = q.FieldByName("CHAVE_NFCE").AsString();
    // The series travels as a three-digit text: 1 becomes "001".
    n.serie = sys::FormatFloat("000", q.FieldByName("NFCE_SERIE").AsInteger());
    n.numero = q.FieldByName("NFCE_NUM").AsInteger();
    n.emissao = q.FieldByName("DATA_HORA_VEN").AsDateTime();
    const auto& f = q.FieldByName(evento);
    // An event date not filled in yet is sent as 0.
    n.evento = f.IsNull() ? 0 : f.AsDateTime();
    q.Close();
    scope.Commit();
    return n;
}

// The identifier stored after the fiscal operation; a failure is rolled back
// and leaves the note without one (the console can send it again).
void GuardaId(platform::db::Database& db, int codVen, const std::string& id) {
    try {
        GravaIdVenda(db, codVen, id);
    } catch (const std::exception&) {
    }
}

// Token check of the maker's API. The file is read again whatever the answer
// says: the library may renew the token and still answer "Valido".
void ValidaToken(Estacao& e, TQuorvela& lib, ConfigContabil& c) {
    lib.ValidaGeraTokenIni(Empresa00(e.CodEmp));
    // The whole struct is replaced, so callers must take TokenContabil after this call; a copy
    // made before it may hold the old token.
    c = LeConfigContabil(e.Pasta, e.CodEmp);
}

}  // namespace

std::string NomeArquivoContabil(int codEmp) { return "\\QUORVELA_" + Empresa00(codEmp) + ".ini"; }

ConfigContabil LeConfigContabil(const std::string& pasta, int codEmp) {
    ConfigContabil c;
    // The name is filled in even when there is no file. In that case Existe stays false and the
    // other texts stay empty, so TipoContabil matches neither integration.
    c.ArquivoContabil = NomeArquivoContabil(codEmp);
    const std::string arquivo = Caminho(pasta, codEmp);
    if (!sys::FileExists(arquivo)) return c;
    SoDoDono(arquivo);
    c.Existe = true;
    sys::TIniFile ini(arquivo);
    c.TipoContabil = ini.ReadString("GERAL", "TIPO", "");
    c.TokenContabil = ini.ReadString("DRAVELIN", "TOKEN", "");
    c.DataContabil = ini.ReadString("DRAVELIN", "DATA", "");
    c.HoraContabil = ini.ReadString("DRAVELIN", "HORA", "");
    c.AcessoEmpContabil = ini.ReadString("DRAVELIN", "ACESSO_EMP", "");
    return c;
}

void GravaTipoContabil(const std::string& pasta, int codEmp, const std::string& tipo) {
    const std::string arquivo = Caminho(pasta, codEmp);
    if (!sys::FileExists(arquivo)) {
        // Append mode creates the file without truncating one that already has content. The
        // permissions are narrowed while the new file is still empty, before WriteString puts
        // anything in it.
        std::ofstream(arquivo, std::ios::app).close();
        std::error_code ec;
        fs::permissions(arquivo, fs::perms::owner_read | fs::perms::owner_write, fs::perm_options::replace, ec);
    }
    SoDoDono(arquivo);
    sys::TIniFile(arquivo).WriteString("GERAL", "TIPO", tipo);
}

// Nine digits stay inside a 32-bit int, as 999999999 is below 2147483647. NumeroInteiro then
// rejects an empty text and other characters.
bool NumeroCurto(const std::string& texto) { return texto.size() <= 9 && NumeroInteiro(texto); }

// The send paths use this to tell an identifier from an error text in the library's answer, so
// what it accepts decides what reaches ID_INTEG_ONVIO. "12345" passes; "", "-5" and "12 " do not,
// which is why answers are trimmed before the test.
bool NumeroInteiro(const std::string& texto) {
    // Eighteen digits fit a signed 64-bit integer, whose largest value has nineteen.
    if (texto.empty() || texto.size() > 18) return false;
    for (char ch : texto)
        if (ch < '0' || ch > '9') return false;
    return true;
}

// ---- the library ----

TQuorvela::TQuorvela(std::string pathDll) : lib_(std::make_unique<platform::lib::TOrviLibrary>(kLib, pathDll)) {}
// Defined here because the header just forward-declares TOrviLibrary, and unique_ptr needs the
// complete type to destroy it.
TQuorvela::~TQuorvela() = default;

std::string TQuorvela::ValidaGeraTokenIni(const std::string& empresa) {
    char r[kTamanho] = {};
    // The function is found by name at run time, so the compiler cannot check this signature
    // against the library. The types and their order must match what the library exports; the same
    // holds for each binding below.
    lib_->BindRequired<void(char*, int, const char*)>("ValidaGeraTokenIni")(r, kTamanho, empresa.c_str());
    return Texto(r);
}

// `status` tells which step is registered: 0 authorised, 1 cancelled, 2 voided. `evento` is the
// date sent with that step and `xml` the path of its file. The answer is an identifier in digits
// or an error text.
std::string TQuorvela::AddOrUpdateNota(const std::string& token, const std::string& chave, const std::string& serie,
                                       const std::string& cnpj, int status, int numero, int modelo,
                                       sys::TDateTime emissao, sys::TDateTime evento, const std::string& xml) {
    char r[kTamanho] = {};
    // The three ints go in the order status, number, model; swapping two of them would still
    // compile. Both dates travel as double.
    lib_->BindRequired<void(char*, int, const char*, const char*, const char*, const char*, int, int, int, double, double,
                       const char*)>("AddOrUpdateNota")(r, kTamanho, token.c_str(), chave.c_str(), serie.c_str(),
                                                         cnpj.c_str(), status, numero, modelo, emissao, evento,
                                                         xml.c_str());
    return Texto(r);
}

std::string TQuorvela::EnviaXmlTidHTTP(const std::string& empresa, const std::string& xml) {
    char r[kTamanho] = {};
    lib_->BindRequired<void(char*, int, const char*, const char*)>("EnviaXmlTidHTTP")(r, kTamanho, empresa.c_str(),
                                                                                  xml.c_str());
    return Texto(r);
}

std::string TQuorvela::ConsultaIntegraApiTidHTTP(const std::string& empresa, const std::string& id) {
    char r[kTamanho] = {};
    lib_->BindRequired<void(char*, int, const char*, const char*)>("ConsultaIntegraApiTidHTTP")(r, kTamanho,
                                                                                            empresa.c_str(), id.c_str());
    return Texto(r);
}

// Takes the bare key, without the "#" that the callers of AddOrUpdateNota put in front of it.
std::string TQuorvela::GetNotaChave(const std::string& token, const std::string& chave) {
    char r[kTamanho] = {};
    lib_->BindRequired<void(char*, int, const char*, const char*)>("GetNotaChave")(r, kTamanho, token.c_str(),
                                                                               chave.c_str());
    return Texto(r);
}

// Gives no answer back. TConsoleContabil::Configura reads the settings file again afterwards to
// see the outcome.
void TQuorvela::ConfiguraApiDrv(const std::string& empresa) {
    lib_->BindRequired<void(const char*)>("ConfiguraApiDrv")(empresa.c_str());
}

void TQuorvela::Configura(const std::string& empresa) { lib_->BindRequired<void(const char*)>("Configura")(empresa.c_str()); }

// The number, date-time and sequence are texts here, unlike the ints and doubles of
// AddOrUpdateNota.
std::string TQuorvela::AddCceMV(const std::string& empresa, const std::string& serie, const std::string& chave,
                                const std::string& cnpj, const std::string& numero, const std::string& dataHora,
                                const std::string& sequencia, const std::string& correcao, const std::string& xml) {
    char r[kTamanho] = {};
    lib_->BindRequired<void(char*, int, const char*, const char*, const char*, const char*, const char*, const char*,
                            const char*, const char*, const char*)>("AddCceMV")(
        r, kTamanho, empresa.c_str(), serie.c_str(), chave.c_str(), cnpj.c_str(), numero.c_str(), dataHora.c_str(),
        sequencia.c_str(), correcao.c_str(), xml.c_str());
    return Texto(r);
}

// ---- hand-over ----

bool IntegracaoAtiva(platform::db::Database& db, int codEmp) {
    TransactionScope scope(db.DefaultTransaction());
    Query q(db);
    q.SetSQL("SELECT ATIVAONVIO FROM PARAMETROS WHERE COD_EMP = :COD_EMP");
    q.ParamByName("COD_EMP").SetAsInteger(codEmp);
    q.Open();
    // A company without a PARAMETROS row counts as inactive: the Eof test comes first, so no field
    // is read from an empty result. Trim lets a padded "S " match.
    const bool ativa = !q.Eof() && util::Trim(q.Fields(0).AsString()) == "S";
    q.Close();
    scope.Commit();
    return ativa;
}

// TIPO picks the route, and a value other than "1" or "2" does nothing. Both routes store the
// identifier through GuardaId, so a failed write does not disturb the sale that has just been
// authorised.
void EntregaAutorizada(Estacao& e, TQuorvela& lib, int codVen, const std::string& xml, bool mostrar) {
    ConfigContabil c = LeConfigContabil(e.Pasta, e.CodEmp);
    platform::db::Database& db = *e.db;
    if (c.TipoContabil == "1") {
        std::string retorno;
        try {
            // Must come before the send, since it replaces `c` and with it the token used below.
            // It also runs before the company's switch is looked at, so the token is checked even
            // when the integration is off.
            ValidaToken(e, lib, c);
            if (!IntegracaoAtiva(db, e.CodEmp)) return;
        } catch (const std::exception& ex) {
            Falha(e, codVen, "", ex.what(), mostrar);
            return;
        }
        const NotaVenda n = LeNota(db, codVen, e.CodEmp, "DATAVALIDACAO");
        std::string erro;
        try {
            // The key goes with "#" in front, and the event date is DATAVALIDACAO as read by
            // LeNota.
            retorno = util::Trim(lib.AddOrUpdateNota(c.TokenContabil, "#" + n.chave, n.serie, e.CnpjEmpNum, 0, n.numero,
                                                     65, n.emissao, n.evento, xml));
            if (NumeroInteiro(retorno)) {
                GuardaId(db, codVen, retorno);
                return;
            }
        } catch (const std::exception& ex) {
            erro = ex.what();
        }
        // Reached in two ways: the library answered with something other than digits, leaving
        // `erro` empty, or it raised, leaving `retorno` empty. Falha joins both, so the message
        // carries whichever exists.
        Falha(e, codVen, retorno, erro, mostrar);
    } else if (c.TipoContabil == "2") {
        // This route does not use `mostrar`: its failures go to the log and no message box is
        // shown.
        try {
            if (!IntegracaoAtiva(db, e.CodEmp)) return;
            // A missing file ends the hand-over without a log entry; so does an empty answer from
            // the library further down.
            if (!sys::FileExists(xml)) return;
            const std::string id = util::Trim(lib.EnviaXmlTidHTTP(EmpresaOnvio(e.CodEmp), xml));
            if (NumeroInteiro(id)) GuardaId(db, codVen, id);
            else if (!id.empty()) Loga(e, "Integração Onvio, venda " + std::to_string(codVen) + ": " + id);
        } catch (const std::exception& ex) {
            Loga(e, std::string("Integração Onvio: ") + ex.what());
        }
    }
}

void RegistraEvento(Estacao& e, TQuorvela& lib, int codVen, int status, const std::string& chave,
                    const std::string& xml) {
    ConfigContabil c = LeConfigContabil(e.Pasta, e.CodEmp);
    // Onvio companies and those with the integration switched off register no events here.
    if (c.TipoContabil != "1") return;
    platform::db::Database& db = *e.db;
    std::string retorno, erro;
    try {
        ValidaToken(e, lib, c);
        if (!IntegracaoAtiva(db, e.CodEmp)) return;
        // LeNota is inside the try, so a sale that is not found is reported by Falha like a
        // library error. Status 1 takes the cancellation date, any other status the voiding date.
        const NotaVenda n = LeNota(db, codVen, e.CodEmp, status == 1 ? "DATACANCELAMENTO" : "DATAINUTILIZACAO");
        const std::string chaveNota = status == 2 ? n.chave : chave;
        retorno = util::Trim(lib.AddOrUpdateNota(c.TokenContabil, "#" + chaveNota, n.serie, e.CnpjEmpNum, status,
                                                 n.numero, 65, n.emissao, n.evento, util::Trim(xml)));
        if (NumeroInteiro(retorno)) {
            // A cancellation's identifier is accepted but not written, so the sale keeps the one
            // it has. A voiding stores the one it receives.
            if (status == 2) GuardaId(db, codVen, retorno);
            return;
        }
    } catch (const std::exception& ex) {
        erro = ex.what();
    }
    Falha(e, codVen, retorno, erro, true);
}

// ---- console ----

const TextosConsoleContabil kTextosConsoleNFCe{
    "Erro: XML da NFC-e transmitida não encontrado!", "Erro: XML completo da NFC-e cancelada não encontrado!",
    "Erro: XML da NFC-e cancelada não encontrado!", "Erro: XML da NFC-e inutilizada não encontrado!", "venda"};
// The initialisers are positional and must follow the struct: authorised file missing, complete
// file of a cancelled note missing, event file missing, voiding file missing, then the word the
// log uses for a row.
const TextosConsoleContabil kTextosConsoleNFe{
    "Erro: XML da NF-e transmitida não encontrado!", "Erro: XML Completo da NF-e cancelada não encontrado!",
    "Erro: XML da NF-e cancelada não encontrado!", "Erro: XML da NF-e inutilizada não encontrado!", "nota"};

// Sets both `config` and `escolha` from the file. The public operations call it before acting on a
// row, so a TIPO changed meanwhile is picked up.
void TConsoleContabil::CarregaIni() {
    config = LeConfigContabil(e_.Pasta, e_.CodEmp);
    // Without a file the choice offered is Dravelin, yet Configurado still answers false because
    // Existe is false.
    if (!config.Existe || config.TipoContabil == "1") escolha = Escolha::Dravelin;
    else if (config.TipoContabil == "2") escolha = Escolha::Onvio;
    else {
        escolha = Escolha::Desativar;
        if (gravaDesativado_) {
            // A file that already holds "0" is not written again; an empty or unknown TIPO is
            // replaced by "0".
            if (config.TipoContabil != "0") GravaTipoContabil(e_.Pasta, e_.CodEmp, "0");
            config.TipoContabil = "0";
        }
    }
}

// Acts on the choice held in `escolha`. Switching off writes TIPO "0" directly, while the two
// integrations leave the configuration to the library.
void TConsoleContabil::Configura() {
    switch (escolha) {
    case Escolha::Desativar: GravaTipoContabil(e_.Pasta, e_.CodEmp, "0"); break;
    case Escolha::Dravelin: lib_.ConfiguraApiDrv(Empresa00(e_.CodEmp)); break;
    case Escolha::Onvio: lib_.Configura(EmpresaOnvio(e_.CodEmp)); break;
    }
    // Read back rather than assumed: `escolha` and `config` then show what the file holds, which
    // may differ from the choice made.
    CarregaIni();
}

bool TConsoleContabil::Configurado() const {
    return config.Existe && (config.TipoContabil == "1" || config.TipoContabil == "2");
}

// Turns the exception of GravaIdDocumento into a result, so the re-send can answer with a text and
// the send-all can go on to the next row.
bool TConsoleContabil::GravaId(std::size_t linha, const std::string& id) {
    try {
        GravaIdDocumento(linha, id);
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

std::string TConsoleContabil::ConsultaNota(int linha) {
    CarregaIni();
    if (!Configurado()) return kNaoConfigurado;
    // The sign is tested before the cast: -1, as for no selection, would become a huge unsigned
    // value.
    if (linha < 0 || static_cast<std::size_t>(linha) >= Quantidade()) return kNenhumaSelecionada;
    const DocumentoContabil d = Documento(static_cast<std::size_t>(linha));
    if (config.TipoContabil == "2") {
        // Onvio is asked by the stored identifier, the maker's API by the note's key, so just the
        // first needs an earlier successful send.
        const std::string id = util::Trim(d.Id);
        if (id.empty()) return "Nota não enviada para ONVIO.";
        return lib_.ConsultaIntegraApiTidHTTP(EmpresaOnvio(e_.CodEmp), id);
    }
    std::string r;
    try {
        ValidaToken(e_, lib_, config);
        const std::string chave = util::Trim(d.Chave);
        // The token is taken from `config` after ValidaToken has refreshed it. With an empty key
        // no call is made and `r` stays empty, which ends as not found.
        if (!chave.empty()) r = util::Trim(lib_.GetNotaChave(config.TokenContabil, chave));
    } catch (const std::exception&) {
        // Any failure counts as a note not found.
    }
    if (NumeroInteiro(r)) return "Nota encontrada no servidor contábil, id: " + r;
    return "Nota não encontrada no servidor contábil ! " + r;
}

// The maker's-API registration of one row: the last result. A missing file
// ends a single re-send (its message in `erroArquivo`); the send-all counts
// it and goes on with the other file.
std::string TConsoleContabil::EnviaDravelin(const DocumentoContabil& d, bool todos, int& faltas,
                                            std::string& erroArquivo) {
    const ArquivosContabil a = Arquivos(d);
    const std::string chave = util::Trim(d.Chave);
    const std::string serie = sys::FormatFloat("000", d.Serie);
    // Counts a missing file in both modes, but sets the message just for a single re-send; the
    // send-all reads the count instead.
    const auto falta = [&](const char* msg) {
        ++faltas;
        if (!todos) erroArquivo = msg;
    };
    // One send for the row: status, date and file vary, while key, series, number, model and issue
    // date stay the same.
    const auto envia = [&](int status, sys::TDateTime data, const std::string& xml) {
        return util::Trim(lib_.AddOrUpdateNota(config.TokenContabil, "#" + chave, serie, e_.CnpjEmpNum, status,
                                               d.Numero, d.Modelo, d.Emissao, data, xml));
    };
    std::string r;
    switch (d.Tipo) {
    case TipoRegistroContabil::Inutilizado:
        if (!sys::FileExists(a.Inutilizada)) falta(textos_.SemInutilizada);
        else r = envia(2, d.Inutilizacao, a.Inutilizada);
        break;
    case TipoRegistroContabil::Cancelado:
        // A cancelled note is registered twice, first the authorised document with status 0, then
        // the event with status 1. The answer of the second send replaces the first. In the
        // send-all a missing file does not stop the other: both missing gives `faltas` 2 and an
        // empty result, just the event missing leaves the first answer.
        if (!sys::FileExists(a.Autorizada)) {
            falta(textos_.SemCompletaCancelada);
            if (!todos) return r;
        } else {
            r = envia(0, d.Cancelamento, a.Autorizada);
        }
        if (!sys::FileExists(a.Evento)) falta(textos_.SemEventoCancelada);
        else r = envia(1, d.Cancelamento, a.Evento);
        break;
    case TipoRegistroContabil::Autorizado:
        if (!sys::FileExists(a.Autorizada)) {
            falta(textos_.SemAutorizada);
        } else {
            r = envia(0, d.Validacao, a.Autorizada);
            // Called whatever the library answered; the default does nothing.
            AposAutorizada(d);
        }
        break;
    case TipoRegistroContabil::Nenhum: break;
    }
    return r;
}

std::string TConsoleContabil::EnviaOnvio(const std::string& arquivo) {
    // The wait panel is hidden again however the call ends.
    struct Painel {
        const std::function<void(bool)>& f;
        explicit Painel(const std::function<void(bool)>& p) : f(p) {
            if (f) f(true);
        }
        // Runs after the library's answer has been taken, and also when the call raises.
        ~Painel() {
            if (f) f(false);
        }
    } painel{AguardeOnvio};
    return util::Trim(lib_.EnviaXmlTidHTTP(EmpresaOnvio(e_.CodEmp), arquivo));
}

std::string TConsoleContabil::ReenviaXml(int linha) {
    CarregaIni();
    if (!Configurado()) return kNaoConfigurado;
    if (linha < 0 || static_cast<std::size_t>(linha) >= Quantidade()) return kNenhumaSelecionada;
    const std::size_t i = static_cast<std::size_t>(linha);
    // A copy, not a reference: Recarrega rebuilds the list further down, and the row's values must
    // not depend on it.
    const DocumentoContabil d = Documento(i);
    if (d.Pendente) return "NFCe pendente! por favor regularize o envio!";
    if (config.TipoContabil == "2") {
        if (!ConfirmaOnvio()) return "";
        const std::string arquivo = ArquivoOnvio(d);
        // The path may be empty for a kind the program has no file for, so that is tested before
        // the disk.
        if (arquivo.empty() || !sys::FileExists(arquivo)) return "Não encontrado arquivo XML.";
        const std::string id = EnviaOnvio(arquivo);
        std::string r;
        if (id.empty()) {
            r = "Enontrado problema de comunicação.";
        } else if (!NumeroInteiro(id)) {
            // Only identifiers are stored; the library's text goes to the log.
            Loga(e_, std::string("Integração Onvio, ") + textos_.Registro + " " + std::to_string(d.Codigo) + ": " + id);
            r = "Enontrado problema de comunicação.";
        } else if (!GravaId(i, id)) {
            r = "Algo errado com atualização do registro.";
        }
        // Comes after GravaId, because the index `i` belongs to the list as it was before
        // reloading. It also runs when the send failed.
        Recarrega();
        return r;
    }
    ValidaToken(e_, lib_, config);
    int faltas = 0;
    std::string erroArquivo;
    const std::string r = EnviaDravelin(d, false, faltas, erroArquivo);
    // A file message takes precedence over the library's answer, so no identifier is stored when
    // one of the needed files is missing.
    if (!erroArquivo.empty()) return erroArquivo;
    if (!NumeroInteiro(r)) {
        // Only identifiers are stored; the library's text goes to the log.
        Loga(e_, std::string("Integração contábil, ") + textos_.Registro + " " + std::to_string(d.Codigo) + ": " + r);
        return "Erro ao gravar nota no servidor, erro: " + r;
    }
    if (!GravaId(i, r)) return "Algo errado com atualização do registro.";
    return "Nota reenviada ao servidor, id: " + r;
}

// Walks the rows in list order and returns one entry per row it acted on. It does not reload the
// list, so the Linha of each entry stays a valid index for the caller.
std::vector<EnvioContabil> TConsoleContabil::EnviaTodosDocumentos() {
    std::vector<EnvioContabil> envios;
    for (std::size_t i = 0; i < Quantidade(); ++i) {
        const DocumentoContabil d = Documento(i);
        // A row with an identifier is skipped, so running the walk again sends just what is still
        // without one.
        if (!util::Trim(d.Id).empty() || d.Pendente) continue;
        CarregaIni();
        EnvioContabil v;
        v.Linha = i;
        if (config.TipoContabil == "1") {
            ValidaToken(e_, lib_, config);
            std::string erroArquivo;
            v.Resultado = EnviaDravelin(d, true, v.FaltaArquivo, erroArquivo);
            if (NumeroInteiro(v.Resultado)) {
                // FalhaGravar can be true just when an identifier came back, which separates a
                // failed write from a refused send.
                v.Enviado = GravaId(i, v.Resultado);
                v.FalhaGravar = !v.Enviado;
            } else if (!v.Resultado.empty()) {
                Loga(e_, std::string("Integração contábil, ") + textos_.Registro + " " + std::to_string(d.Codigo) +
                             ": " + v.Resultado);
            }
        } else if (config.TipoContabil == "2") {
            v.Onvio = true;
            // The question is put for each Onvio row. A "No" marks that row and the walk goes on
            // with the next.
            if (!ConfirmaOnvio()) {
                v.Recusado = true;
            } else {
                const std::string arquivo = ArquivoOnvio(d);
                if (!arquivo.empty() && sys::FileExists(arquivo)) {
                    v.Resultado = EnviaOnvio(arquivo);
                    if (NumeroInteiro(v.Resultado)) {
                        v.Enviado = GravaId(i, v.Resultado);
                        v.FalhaGravar = !v.Enviado;
                    } else if (!v.Resultado.empty()) {
                        Loga(e_, std::string("Integração Onvio, ") + textos_.Registro + " " +
                                     std::to_string(d.Codigo) + ": " + v.Resultado);
                    }
                } else {
                    v.FaltaArquivo = 1;
                }
            }
        } else {
            // With neither integration configured the row leaves no entry.
            continue;
        }
        envios.push_back(std::move(v));
    }
    return envios;
}

// ---- the point of sale's console ----

TGerOnvio::TGerOnvio(Estacao& e, TQuorvela& lib) : TConsoleContabil(e, lib, kTextosConsoleNFCe) {
    // The point of sale writes "0" over an unknown TIPO; the base class leaves the file alone by
    // default.
    gravaDesativado_ = true;
}

void TGerOnvio::Filtra(sys::TDateTime dtini, sys::TDateTime dtfim) {
    // Kept so that Recarrega can repeat the same period after a re-send.
    dtini_ = dtini;
    dtfim_ = dtfim;
    // Emptied before the query, so a query that fails to open leaves no rows of the earlier period
    // behind.
    Linhas.clear();
    platform::db::Database& db = *e_.db;
    TransactionScope scope(db.DefaultTransaction());
    Query q(db);
    // The CASE takes the first branch that matches, so its order matters: a row whose key is the
    // voiding text is Inutilizada even without a protocol, and a row without one is Pendente
    // before its cancelled flag is looked at.
    q.SetSQL(
        "SELECT CASE WHEN CHAVE_NFCE = 'LANCAMENTO PARA INUTILIZACAO' THEN 'Inutilizada' "
        "WHEN NFCE_PROTOCOLO IS NULL OR (NFCE_PROTOCOLO = '' AND COALESCE(INUTILIZADA, 0) <> 1) THEN 'Pendente' "
        "WHEN NFCE_CANCELADA = 'S' THEN 'Cancelada' WHEN INUTILIZADA = 1 THEN 'Inutilizada' "
        "WHEN COALESCE(NFCE_CANCELADA, '') <> 'S' THEN 'Autorizada' END AS STATUS, "
        "DATA_VEN, NFCE_SERIE, NFCE_NUM, CAST(TOTAL_VEN AS NUMERIC(18, 2)) AS TOTAL, CHAVE_NFCE, NFCE_PROTOCOLO, ID_INTEG_ONVIO, COD_VEN, DATA_HORA_VEN, "
        "INUTILIZADA, NFCE_CANCELADA, DATACANCELAMENTO, DATAINUTILIZACAO, DATAVALIDACAO FROM VENDAS "
        "WHERE CHAVE_NFCE IS NOT NULL AND CAST(DATA_VEN AS DATE) BETWEEN :dtini AND :dtfim "
        "ORDER BY COD_VEN, DATA_HORA_VEN DESC");
    q.ParamByName("dtini").SetAsDate(dtini);
    q.ParamByName("dtfim").SetAsDate(dtfim);
    q.Open();
    // NULL dates become 0, the same value LeNota uses for a missing event date.
    const auto data = [&](const char* campo) {
        const auto& f = q.FieldByName(campo);
        return f.IsNull() ? 0.0 : f.AsDateTime();
    };
    for (; !q.Eof(); q.Next()) {
        Linha l;
        l.STATUS = q.FieldByName("STATUS").AsString();
        l.DATA_VEN = data("DATA_VEN");
        l.NFCE_SERIE = q.FieldByName("NFCE_SERIE").AsInteger();
        l.NFCE_NUM = q.FieldByName("NFCE_NUM").AsInteger();
        l.TOTAL = q.FieldByName("TOTAL").AsCurrency();
        l.CHAVE_NFCE = q.FieldByName("CHAVE_NFCE").AsString();
        l.NFCE_PROTOCOLO = q.FieldByName("NFCE_PROTOCOLO").AsString();
        l.ID_INTEG_ONVIO = q.FieldByName("ID_INTEG_ONVIO").AsString();
        l.COD_VEN = q.FieldByName("COD_VEN").AsInteger();
        l.DATA_HORA_VEN = data("DATA_HORA_VEN");
        l.INUTILIZADA = q.FieldByName("INUTILIZADA").AsInteger();
        l.NFCE_CANCELADA = q.FieldByName("NFCE_CANCELADA").AsString();
        l.DATACANCELAMENTO = data("DATACANCELAMENTO");
        l.DATAINUTILIZACAO = data("DATAINUTILIZACAO");
        l.DATAVALIDACAO = data("DATAVALIDACAO");
        Linhas.push_back(std::move(l));
    }
    q.Close();
    scope.Commit();
}

// Maps a listed row to the form the shared console works with. It does not check the index; the
// callers compare it with Quantidade or the size of Linhas first.
DocumentoContabil TGerOnvio::Documento(std::size_t linha) const {
    const Linha& l = Linhas[linha];
    DocumentoContabil d;
    d.Codigo = l.COD_VEN;
    // A voided number goes as voided whatever its computed state.
    d.Tipo = l.INUTILIZADA == 1           ? TipoRegistroContabil::Inutilizado
             : l.STATUS == "Cancelada"    ? TipoRegistroContabil::Cancelado
             : l.STATUS == "Autorizada"   ? TipoRegistroContabil::Autorizado
                                          : TipoRegistroContabil::Nenhum;
    // What is neither authorised nor cancelled gets "I", pending rows included, but those are
    // turned away before the letter is used.
    d.LetraOnvio = l.STATUS == "Autorizada" ? "A" : l.STATUS == "Cancelada" ? "C" : "I";
    d.Pendente = l.STATUS == "Pendente";
    d.Chave = l.CHAVE_NFCE;
    d.Id = l.ID_INTEG_ONVIO;
    d.Serie = l.NFCE_SERIE;
    d.Numero = l.NFCE_NUM;
    d.Modelo = 65;
    d.Emissao = l.DATA_HORA_VEN;
    d.Validacao = l.DATAVALIDACAO;
    d.Cancelamento = l.DATACANCELAMENTO;
    d.Inutilizacao = l.DATAINUTILIZACAO;
    d.Nota = std::to_string(l.NFCE_SERIE) + "/" + std::to_string(l.NFCE_NUM);
    return d;
}

ArquivosContabil TGerOnvio::Arquivos(const DocumentoContabil& d) const {
    const std::string chave = util::Trim(d.Chave);
    // Filled by position: authorised, event, voiding. The paths are just built here; EnviaDravelin
    // tests whether each file exists.
    return {sys::IncludeTrailingPathDelimiter(PastaAutorizadas) + chave + "-nfe.xml",
            sys::IncludeTrailingPathDelimiter(PastaEventos) + "110111" + chave + "01-procEventoNFe.xml",
            sys::IncludeTrailingPathDelimiter(PastaInutilizadas) + chave + "-procInutNFe.xml"};
}

std::string TGerOnvio::ArquivoOnvio(const DocumentoContabil& d) const { return CaminhoXmlOnvio(d.LetraOnvio, d.Chave); }

std::string TGerOnvio::CaminhoXmlOnvio(const std::string& tipo, const std::string& chave) const {
    std::string pasta;
    if (tipo == "A") pasta = "NFCe/Transmitidas/";
    else if (tipo == "C") pasta = "NFCe/Eventos/";
    else if (tipo == "I") pasta = "NFCe/Inutilizadas/";
    else return "";
    // These folders lie below the program's folder, apart from the three Pasta fields used for the
    // maker's API. Kind "C" gives the folder plus "NFCe/Eventos/", the trimmed key and "-nfe.xml".
    return sys::IncludeTrailingPathDelimiter(e_.Pasta) + pasta + util::Trim(chave) + "-nfe.xml";
}

void TGerOnvio::GravaIdDocumento(std::size_t linha, const std::string& id) {
    const int codVen = Linhas[linha].COD_VEN;
    // The database comes first: if it raises, the listed rows keep their old identifier and still
    // match what is stored.
    GravaIdVenda(*e_.db, codVen, id);
    // Updates each listed row of the sale, so the send-all does not take a second one as unsent.
    for (Linha& l : Linhas)
        if (l.COD_VEN == codVen) l.ID_INTEG_ONVIO = id;
}

std::string TGerOnvio::ReenviaXml(int linha) {
    // Tested before the settings are read, so without a selection this message comes ahead of the
    // one about a missing configuration.
    if (linha < 0 || linha >= static_cast<int>(Linhas.size())) return kNenhumaSelecionada;
    return TConsoleContabil::ReenviaXml(linha);
}

std::string TGerOnvio::EnviaTodos() {
    if (Linhas.empty()) return kNenhumaSelecionada;
    CarregaIni();
    if (!Configurado()) return kNaoConfigurado;
    std::string relatorio;
    for (const EnvioContabil& v : EnviaTodosDocumentos()) {
        // The Onvio walk reports nothing per row.
        if (v.Onvio) continue;
        const std::string nota = Documento(v.Linha).Nota;
        // One line per missing file: a cancelled note lacking both files is named twice.
        for (int k = 0; k < v.FaltaArquivo; ++k) relatorio += "\r\nXML da NFC-e " + nota + " não encontrado!";
        if (v.Enviado) relatorio += "\r\n O XML da NFC-e " + nota + " foi enviado! id: " + v.Resultado;
        else if (v.FalhaGravar) relatorio += "\r\n O XML da NFC-e " + nota + " não foi enviado!";
    }
    // Also the answer when the rows went to Onvio, or when the library refused them with a text;
    // that text is in the log.
    if (relatorio.empty()) return kNenhumEnviado;
    return relatorio;
}

}  // namespace common::contabil
