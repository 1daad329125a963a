/*
 * Decides whether a note may be sent, consulted, printed, cancelled, voided or e-mailed, and
 * writes the service's answers back to its NOTA_FISCAL row. An action reads the row into a
 * NotaSefazNFe, asks the matching refusal function, where an empty text means go on, and after the
 * answer calls one of the writing functions. Those take the company and note codes, not the
 * struct, so a copy read earlier is stale once they commit. Both cancellation paths share one
 * helper, which also cancels the records that depend on the note. The accounting registration
 * comes on top and reports its failures as text.
 */
#include "nfeprogram/sefaz_nfe.h"

#include <common/cancela_nota.h>
#include <common/contabil.h>
#include <platform/db/lookup.h>
#include <platform/db/query.h>
#include <platform/db/transaction.h>
#include <platform/sys/format.h>
#include <platform/sys/paths.h>
#include <platform/util/text.h>

#include <cmath>
#include <functional>
#include <stdexcept>

namespace nfeprogram {

namespace pdb = platform::db;
namespace sys = platform::sys;
namespace util = platform::util;
namespace contabil = ::common::contabil;

namespace {

bool Vazio(const std::string& s) { return s.empty(); }
bool Sim(const std::string& s) { return s == "S"; }

// One unit of work; the caller's statements, one commit.
void Transacao(pdb::Database& db, const std::function<void(pdb::Query&)>& trabalho) {
    // An exception from trabalho leaves before the commit, so its statements are never committed
    // in part. The query passed in is already bound to this transaction; work done through another
    // one would fall outside it.
    pdb::Transaction t(db);
    pdb::TransactionScope escopo(t);
    pdb::Query q(db, t);
    trabalho(q);
    escopo.Commit();
}

// The cancellation at SEFAZ recorded on the row and, in the same unit of work,
// what the note caused (sale, receivables, books) cancelled with it.
bool GravaCanceladaNaSefaz(pdb::Database& db, int codEmp, int codNf, const std::string& sql,
                           const std::string& justificativa) {
    pdb::Transaction t(db);
    pdb::TransactionScope escopo(t);
    pdb::Query q(db, t);
    // The statement passed in must use the parameters JUST, EMP and NF, which are filled here for
    // both callers.
    q.SetSQL(sql);
    q.ParamByName("JUST").SetAsString(justificativa);
    q.ParamByName("EMP").SetAsInteger(codEmp);
    q.ParamByName("NF").SetAsInteger(codNf);
    q.ExecSQL();
    // The row count decides whether the dependent records are touched. When the statement's WHERE
    // excludes notes already cancelled, a repeated answer matches no row and the cascade is not
    // run again.
    const bool mudou = q.RowsAffected() > 0;
    if (mudou)
        common::CancelaRegistrosDaNota(t, codNf, sys::ProgramFolder() + "logCancelamentoNF.txt",
                                       "Cancelamento da NF-e na SEFAZ (COD_NF " + std::to_string(codNf) + ", empresa " +
                                           std::to_string(codEmp) + ")");
    escopo.Commit();
    return mudou;
}

// Counts UTF-8 characters, not bytes, by skipping continuation bytes (those of the form 10xxxxxx).
// "ção" takes five bytes and counts as 3.
std::size_t Caracteres(const std::string& texto) {
    std::size_t n = 0;
    for (unsigned char c : texto)
        if ((c & 0xC0) != 0x80) ++n;
    return n;
}

// Pads with zeros on the left to three places: "1" becomes "001" and an empty series "000". Longer
// values pass unchanged.
std::string Serie3(const std::string& serie) {
    std::string s = util::Trim(serie);
    if (s.size() < 3) s.insert(0, 3 - s.size(), '0');
    return s;
}

}  // namespace

std::optional<NotaSefazNFe> LeNotaSefazNFe(pdb::Database& db, int codEmp, int codNf) {
    const auto r = pdb::QueryRow(db,
                                 "SELECT COD_NF, COD_EMP, NUMERO_NOTA_NF, SERIE_NOTA, DEPEC, COD_CLI, COD_FOR, "
                                 "STATUS_TRANSMITIDA, STATUS_CANCELADO, STATUS_INUTILIZADO, CORRECAO, CHAVE_ACESSO_NFE, "
                                 "PROTOCOLO_NFE, CHAVE2, DATA_EMISSAO_NF, HORA_SAIDA_NF FROM NOTA_FISCAL "
                                 "WHERE COD_EMP = :EMP AND COD_NF = :NF",
                                 {{"EMP", codEmp}, {"NF", codNf}});
    if (!r) return std::nullopt;
    // NULL columns become 0 in the two readers below, so the checks on DEPEC, COD_CLI and COD_FOR
    // need no separate null case. Trimming matters as well, because the states are compared with
    // exactly "S" or "N".
    const auto texto = [&](const char* c) { return util::Trim((*r)[c].AsString()); };
    const auto inteiro = [&](const char* c) { return (*r)[c].IsNull() ? 0 : (*r)[c].AsInteger(); };
    const auto data = [&](const char* c) { return (*r)[c].IsNull() ? 0.0 : (*r)[c].AsDateTime(); };
    NotaSefazNFe n;
    n.COD_NF = inteiro("COD_NF");
    n.COD_EMP = inteiro("COD_EMP");
    n.NUMERO_NOTA_NF = inteiro("NUMERO_NOTA_NF");
    n.DEPEC = inteiro("DEPEC");
    n.COD_CLI = inteiro("COD_CLI");
    n.COD_FOR = inteiro("COD_FOR");
    n.SERIE_NOTA = texto("SERIE_NOTA");
    n.STATUS_TRANSMITIDA = texto("STATUS_TRANSMITIDA");
    n.STATUS_CANCELADO = texto("STATUS_CANCELADO");
    n.STATUS_INUTILIZADO = texto("STATUS_INUTILIZADO");
    n.CORRECAO = texto("CORRECAO");
    n.CHAVE_ACESSO_NFE = texto("CHAVE_ACESSO_NFE");
    n.PROTOCOLO_NFE = texto("PROTOCOLO_NFE");
    n.CHAVE2 = texto("CHAVE2");
    n.DATA_EMISSAO_NF = data("DATA_EMISSAO_NF");
    n.HORA_SAIDA_NF = data("HORA_SAIDA_NF");
    return n;
}

std::string RecusaEnvioNFe(const NotaSefazNFe& n) {
    if (Sim(n.STATUS_INUTILIZADO)) return "NFe inutilizada!";
    // Protocol and CHAVE2 must both be filled for the note to count as sent. A row with DEPEC 1
    // may be sent again even then; a consult answered with 100 sets DEPEC back to 0 and so closes
    // that way.
    if (!Vazio(n.PROTOCOLO_NFE) && !Vazio(n.CHAVE2) && n.DEPEC != 1) return "NFe já Enviada... Correções Pressione Consultar!";
    return {};
}

// This has to be asked before RecusaConsultaNFe, which would refuse the same row for its missing
// key.
bool PrecisaCorrecaoNFe(const NotaSefazNFe& n) {
    return Vazio(n.CHAVE_ACESSO_NFE) && Vazio(n.PROTOCOLO_NFE) && !Vazio(n.CHAVE2);
}

std::string RecusaConsultaNFe(const NotaSefazNFe& n) {
    if (Vazio(n.CHAVE_ACESSO_NFE)) return "NFe sem chave de acesso";
    if (Vazio(n.PROTOCOLO_NFE)) return "NFe sem protocolo";
    return {};
}

// The first reason that applies is the one shown, so a voided note without a key is reported as
// voided. Being cancelled is tested last.
std::string RecusaImpressaoNFe(const NotaSefazNFe& n) {
    // Only "N" says not sent: a repaired note (key and protocol, no flags yet) is printed.
    if (n.STATUS_TRANSMITIDA == "N") return "NFe não transmitida";
    if (Sim(n.STATUS_INUTILIZADO)) return "NFe inutilizada!";
    if (Vazio(n.CHAVE_ACESSO_NFE)) return "NFe sem chave de acesso";
    if (Vazio(n.PROTOCOLO_NFE)) return "NFe sem protocolo";
    if (Sim(n.STATUS_CANCELADO)) return "NFe Cancelada!";
    return {};
}

std::string RecusaCancelamentoNFe(const NotaSefazNFe& n) {
    if (Sim(n.STATUS_INUTILIZADO)) return "NFe já inutilizada!";
    // Only an explicit "N" refuses here; an empty state falls through to the key and protocol
    // tests, which a repaired note passes.
    if (n.STATUS_TRANSMITIDA == "N") return "NFe não transmitida";
    if (Sim(n.STATUS_CANCELADO)) return "NFe Cancelada";
    if (Vazio(n.CHAVE_ACESSO_NFE)) return "NFe sem chave de acesso";
    if (Vazio(n.PROTOCOLO_NFE)) return "NFe sem protocolo";
    return {};
}

std::string RecusaInutilizacaoNFe(const NotaSefazNFe& n) {
    // The same three conditions as in RecusaEnvioNFe, but here they are tested before the voided
    // state. A note with a protocol and DEPEC 1 is not refused by this line.
    if (!Vazio(n.CHAVE2) && n.DEPEC != 1 && !Vazio(n.PROTOCOLO_NFE)) return "Não é possível inutilizar NFe já Enviada!";
    if (Sim(n.STATUS_INUTILIZADO)) return "NFe já inutilizada!";
    return {};
}

// Unlike printing, this does not look at the cancelled or voided states, so a cancelled note with
// key and protocol can still be mailed.
std::string RecusaEmailNFe(const NotaSefazNFe& n) {
    if (n.STATUS_TRANSMITIDA == "N") return "NFe não transmitida";
    if (Vazio(n.CHAVE_ACESSO_NFE)) return "NFe sem chave de acesso";
    if (Vazio(n.PROTOCOLO_NFE)) return "NFe sem protocolo";
    return {};
}

std::string ChaveDoIdNFe(const std::string& chave2) {
    const std::string id = util::Trim(chave2);
    // Drops the first three characters without checking what they are: "NFe" plus 44 digits is 47
    // long and leaves the 44. Three characters or fewer give an empty key.
    return id.size() > 3 ? id.substr(3) : std::string();
}

bool GravaConsultaNFe(pdb::Database& db, int codEmp, int codNf, int cStat, const std::string& chave,
                      const std::string& protocolo) {
    // Key and protocol are not used in this case; the row keeps those it has. The WHERE skips a
    // note already cancelled, which then returns false and keeps its earlier justification.
    if (cStat == 101)
        // The accounting console registers the row with this date; it stands for the moment found.
        return GravaCanceladaNaSefaz(db, codEmp, codNf,
                                     "UPDATE NOTA_FISCAL SET STATUS_CANCELADO = 'S', JUSTIFICATIVA_CANCEL_INUTIL = :JUST, "
                                     "DATACANCELAMENTO = COALESCE(DATACANCELAMENTO, CURRENT_TIMESTAMP) "
                                     "WHERE COD_EMP = :EMP AND COD_NF = :NF AND (STATUS_CANCELADO IS NULL OR STATUS_CANCELADO <> 'S')",
                                     kJustificativaConsultaCancelada);
    if (cStat != 100) return false;
    Transacao(db, [&](pdb::Query& q) {
        // An authorisation recorded at the sending keeps its moment.
        q.SetSQL("UPDATE NOTA_FISCAL SET STATUS_TRANSMITIDA = 'S', STATUS_RETORNO = 'S', CHAVE_ACESSO_NFE = :CHAVE, "
                 "PROTOCOLO_NFE = :PROTO, DEPEC = 0, HORA_SAIDA_NF = CURRENT_TIME, "
                 "DATAVALIDACAO = COALESCE(DATAVALIDACAO, CURRENT_TIMESTAMP) WHERE COD_EMP = :EMP AND COD_NF = :NF");
        q.ParamByName("CHAVE").SetAsString(chave);
        q.ParamByName("PROTO").SetAsString(protocolo);
        q.ParamByName("EMP").SetAsInteger(codEmp);
        q.ParamByName("NF").SetAsInteger(codNf);
        q.ExecSQL();
    });
    return true;
}

// Leaves STATUS_TRANSMITIDA alone. Filling both columns is enough to end PrecisaCorrecaoNFe for
// the row, so the next consult takes the ordinary path.
void GravaCorrecaoNFe(pdb::Database& db, int codEmp, int codNf, const std::string& chave, const std::string& protocolo) {
    Transacao(db, [&](pdb::Query& q) {
        q.SetSQL("UPDATE NOTA_FISCAL SET CHAVE_ACESSO_NFE = :CHAVE, PROTOCOLO_NFE = :PROTO, "
                 "DATAVALIDACAO = COALESCE(DATAVALIDACAO, CURRENT_TIMESTAMP) WHERE COD_EMP = :EMP AND COD_NF = :NF");
        q.ParamByName("CHAVE").SetAsString(chave);
        q.ParamByName("PROTO").SetAsString(protocolo);
        q.ParamByName("EMP").SetAsInteger(codEmp);
        q.ParamByName("NF").SetAsInteger(codNf);
        q.ExecSQL();
    });
}

// In contrast to the consult, the WHERE has no test of STATUS_CANCELADO, so the justification and
// the date are replaced whatever the row held before.
void GravaCancelamentoNFe(pdb::Database& db, int codEmp, int codNf, const std::string& justificativa) {
    GravaCanceladaNaSefaz(db, codEmp, codNf,
                          "UPDATE NOTA_FISCAL SET STATUS_CANCELADO = 'S', JUSTIFICATIVA_CANCEL_INUTIL = :JUST, "
                          "DATACANCELAMENTO = CURRENT_TIMESTAMP WHERE COD_EMP = :EMP AND COD_NF = :NF",
                          justificativa);
}

// The voiding identifier goes into the access key column, replacing its content; an empty id
// therefore clears the key.
void GravaInutilizacaoNFe(pdb::Database& db, int codEmp, int codNf, const std::string& id,
                          const std::string& justificativa) {
    Transacao(db, [&](pdb::Query& q) {
        q.SetSQL("UPDATE NOTA_FISCAL SET CHAVE_ACESSO_NFE = :CHAVE, STATUS_INUTILIZADO = 'S', "
                 "JUSTIFICATIVA_CANCEL_INUTIL = :JUST, DATAINUTILIZACAO = CURRENT_TIMESTAMP "
                 "WHERE COD_EMP = :EMP AND COD_NF = :NF");
        q.ParamByName("CHAVE").SetAsString(id);
        q.ParamByName("JUST").SetAsString(justificativa);
        q.ParamByName("EMP").SetAsInteger(codEmp);
        q.ParamByName("NF").SetAsInteger(codNf);
        q.ExecSQL();
    });
}

bool JaInutilizadaNFe(int cStat) { return cStat == 206 || cStat == 256 || cStat == 563; }

std::string IdInutilizacaoNFe(const std::string& arquivoResposta) {
    const std::string nome = sys::ExtractFileName(arquivoResposta);
    const std::string id = nome.substr(0, std::min<std::size_t>(41, nome.size()));
    // Both tests are needed: the length catches a short name, and comparing with the digits-only
    // form catches letters or separators among the first 41 characters. Without them part of a
    // file name could be stored as the identifier.
    if (id.size() != 41 || util::OnlyNumbers(id) != id)
        throw std::runtime_error("Arquivo de retorno da inutilização sem identificador: " + nome);
    return id;
}

std::string ErroJustificativaNFe(const std::string& texto) {
    // Trimmed first and counted in characters, so spaces at the ends do not help reach 15 and
    // accented letters count once.
    const std::size_t n = Caracteres(util::Trim(texto));
    if (n < 15) return "A justificativa deve ter no mínimo 15 caracteres!";
    if (n > 255) return "A justificativa deve ter no máximo 255 caracteres!";
    return {};
}

std::string RegistraContabilNFe(const ContabilNFe& c, contabil::TQuorvela& lib, const NotaSefazNFe& n, int status,
                                const std::string& chaveOuId, const std::string& arquivo) {
    const std::string erro = "Erro ao gravar nota no servidor de integração contábil, erro: ";
    std::string r;
    try {
        contabil::ConfigContabil cfg = contabil::LeConfigContabil(c.Pasta, c.CodEmp);
        // Not configured counts as success: the empty text tells the caller there is nothing to
        // show.
        if (cfg.TipoContabil != "1" || !contabil::IntegracaoAtiva(*c.db, c.CodEmp)) return {};
        lib.ValidaGeraTokenIni(sys::FormatFloat("00", c.CodEmp));
        // Read a second time because the token call above may change what the file holds; the
        // first copy could carry an older token.
        cfg = contabil::LeConfigContabil(c.Pasta, c.CodEmp);
        // The moment sent joins the day of the issue date with the time of day of the exit: 45000
        // and 0.75 give 45000.75. The floors drop a time stored in the date and a day stored in
        // the time.
        r = util::Trim(lib.AddOrUpdateNota(cfg.TokenContabil, "#" + chaveOuId, Serie3(n.SERIE_NOTA), c.CnpjEmpNumeros,
                                           status, n.NUMERO_NOTA_NF, 55, std::floor(n.DATA_EMISSAO_NF) + (n.HORA_SAIDA_NF - std::floor(n.HORA_SAIDA_NF)),
                                           sys::Now(), arquivo));
    } catch (const std::exception& e) {
        // The library missing or failing never undoes what the tax service recorded.
        return erro + e.what();
    }
    // An integer is the id of the registration; anything else is taken as the library's error
    // message and returned to be shown.
    if (!contabil::NumeroInteiro(r)) return erro + r;
    try {
        Transacao(*c.db, [&](pdb::Query& q) {
            q.SetSQL("UPDATE NOTA_FISCAL SET ID_INTEG_ONVIO = :IDONVIO WHERE COD_EMP = :EMP AND COD_NF = :NNF");
            q.ParamByName("IDONVIO").SetAsString(r);
            q.ParamByName("EMP").SetAsInteger(c.CodEmp);
            q.ParamByName("NNF").SetAsInteger(n.COD_NF);
            q.ExecSQL();
        });
    } catch (const std::exception& e) {
        // At this point the library has already answered with an id; the text only says that it
        // could not be stored on the row.
        return erro + e.what();
    }
    return {};
}

std::string EmailDestinatarioNFe(pdb::Database& db, const NotaSefazNFe& n) {
    // The choice goes by the code, not by the address: a customer without e-mail gives an empty
    // text and the supplier is not tried.
    if (n.COD_CLI > 0)
        return util::Trim(pdb::QueryString(db, "SELECT EMAIL_CLI FROM CLIENTE WHERE COD_CLI = :C", {{"C", n.COD_CLI}}));
    if (n.COD_FOR > 0)
        return util::Trim(pdb::QueryString(db, "SELECT EMAIL_FOR FROM FORNECEDOR WHERE COD_FOR = :C", {{"C", n.COD_FOR}}));
    return {};
}

std::optional<CartaEmailNFe> UltimaCartaNFe(pdb::Database& db, int codNf) {
    const auto r = pdb::QueryRow(db, "SELECT FIRST 1 SEQ, DATA FROM NOTA_FISCAL_CCE WHERE COD_NF = :NF ORDER BY SEQ DESC",
                                 {{"NF", codNf}});
    if (!r) return std::nullopt;
    CartaEmailNFe c;
    // A NULL sequence or date reads as 0, so a letter that exists is still returned; nullopt is
    // kept for a note without letters.
    c.SEQ = (*r)["SEQ"].IsNull() ? 0 : (*r)["SEQ"].AsInteger();
    c.DATA = (*r)["DATA"].IsNull() ? 0.0 : (*r)["DATA"].AsDateTime();
    return c;
}

std::string NomeArquivoCartaNFe(const std::string& chave, int seq, const std::string& extensao) {
    // Sequence 3 is written "03". The extension is appended as given, so the caller includes its
    // dot.
    return "110110" + util::Trim(chave) + sys::FormatFloat("00", seq) + "-procEventoNFe" + extensao;
}

std::string PastaPdfCartasNFe(const std::string& pastaNFe) {
    // The delimiter is added only when missing, so the folder may be given with or without it. The
    // result ends in a slash, ready for a file name.
    return sys::IncludeTrailingPathDelimiter(pastaNFe) + "PDFsEventos/";
}

}  // namespace nfeprogram
