/*
 * Sends a stored correction letter of an NF-e as an event and records the answer. EnviaCCe reads
 * the letter, fills the component's event, sends it and judges the reply in two stages, first the
 * batch and then the event itself. An accepted letter is recorded in one transaction and only
 * afterwards handed by EnviaCartaCorrecao to the accounting library, whose result cannot change
 * the outcome. The component belongs to the TDM and is shared, so its event lists are emptied
 * before each use.
 */
#include "nfeprogram/carta_correcao.h"

#include "nfeprogram/nfe_config.h"

#include <common/contabil.h>
#include <fiscal/dfe/fusohorario.h>
#include <platform/db/lookup.h>
#include <platform/db/query.h>
#include <platform/db/transaction.h>
#include <platform/sys/datetime.h>
#include <platform/sys/format.h>
#include <platform/sys/paths.h>
#include <platform/util/text.h>

#include <chrono>
#include <memory>
#include <thread>

namespace nfeprogram {

namespace nfe = ::fiscal::nfe;
namespace dfe = ::fiscal::dfe;
namespace pdb = platform::db;
namespace sys = platform::sys;
namespace util = platform::util;
namespace contabil = ::common::contabil;

namespace {

// Pads to two digits: 3 becomes 03 and 12 stays 12.
std::string Dois(int n) { return (n < 10 ? "0" : "") + std::to_string(n); }

// Pads the trimmed series to three characters: 1 becomes 001 and an empty series 000. Longer text
// passes unchanged.
std::string Tres(const std::string& serie) {
    std::string s = util::Trim(serie);
    if (s.size() < 3) s.insert(0, 3 - s.size(), '0');
    return s;
}

}  // namespace

// Hands the letter to the accounting library and reports a failure through mensagem, or through
// dm.Aviso when that is unset. The return value carries no result, and EnviaCCe ignores it.
bool EnviaCartaCorrecao(TDM& dm, bool mostrar, const std::string& serie, const std::string& chave,
                        const std::string& /*cnpj*/, const std::string& numero, const std::string& dataHora,
                        const std::string& sequencia, const std::string& correcao, const std::string& arquivo,
                        contabil::TQuorvela* quorvela, const std::function<void(const std::string&)>& mensagem) {
    const contabil::ConfigContabil cfg = contabil::LeConfigContabil(dm.Pasta(), dm.sessao.CodEmp);
    // Without a configuration, with a type other than 1 or without the event's file there is
    // nothing to hand over, so it leaves silently.
    if (!cfg.Existe || cfg.TipoContabil != "1" || !sys::FileExists(arquivo)) return false;
    std::string r;
    try {
        std::unique_ptr<contabil::TQuorvela> propria;
        // A library object made here is owned by propria and dies with the try block; quorvela
        // must not be used after it. One passed in stays the caller's.
        if (!quorvela) quorvela = (propria = std::make_unique<contabil::TQuorvela>()).get();
        r = quorvela->AddCceMV(Dois(dm.sessao.CodEmp), Tres(serie), "#" + chave, dm.sessao.CnpjEmp, numero, dataHora,
                               sequencia, correcao, arquivo);
    } catch (const std::exception& e) {
        // The exception's text takes the place of the result. As it is not a number, the test
        // below reports it like an error text returned by the library.
        r = e.what();
    }
    // A whole number means success and is not shown. A result of 152 stays silent, while a text
    // such as Falha is reported if mostrar is set.
    if (!contabil::NumeroInteiro(util::Trim(r)) && mostrar) {
        if (mensagem) mensagem("Erro ao enviar o CCe: " + r);
        else if (dm.Aviso) dm.Aviso("Erro ao enviar o CCe: " + r);
    }
    return false;
}

// Returns true only after the event was accepted and the database updated. The early exits before
// the sending leave the letter's row as it was.
bool EnviaCCe(TDM& dm, int cod, int codNf, const AmbienteCCe& amb) {
    // Falls back to dm.Aviso; with neither set the message is dropped and the flow goes on.
    const auto mensagem = [&](const std::string& m) {
        if (amb.mensagem) amb.mensagem(m);
        else if (dm.Aviso) dm.Aviso(m);
    };
    // 1.
    ConfiguraNFe(dm);
    pdb::Database& db = dm.IBDatabase();
    // 2.
    std::optional<pdb::Row> carta, nota;
    // Both rows are read before anything is sent, so a database error here ends the work with no
    // event at the tax service.
    try {
        carta = pdb::QueryRow(db, "SELECT COD, COD_NF, SEQ, CHAVE, CORRECAO FROM NOTA_FISCAL_CCE WHERE COD = :COD",
                              {{"COD", cod}});
        nota = pdb::QueryRow(db, "SELECT SERIE_NOTA, CHAVE_ACESSO_NFE, NUMERO_NOTA_NF FROM NOTA_FISCAL WHERE COD_NF = :C",
                             {{"C", codNf}});
    } catch (const std::exception& e) {
        mensagem(std::string("Erro ao Buscar Carta") + "\r" + e.what());
        return false;
    }
    // Only the letter is indispensable. A missing note is tolerated, and the hand-over then uses
    // the letter's key with an empty series and number.
    if (!carta) {
        mensagem("Carta de correção não encontrada!");
        return false;
    }
    // 3.
    const std::string chave = util::OnlyNumbers(util::Trim((*carta)["CHAVE"].AsString()));
    // The access key begins with two digits for the state, then four for year and month, then the
    // issuer's 14-digit CNPJ. A key starting 35 2401 33000167000101 gives body 35 and that CNPJ
    // from offset 6. Too short a key gives 0 and an empty CNPJ instead of an out-of-range substr.
    const int orgao = chave.size() >= 2 ? sys::StrToIntDef(chave.substr(0, 2), 0) : 0;
    const std::string cnpj = chave.size() >= 20 ? chave.substr(6, 14) : std::string();
    const int seq = (*carta)["SEQ"].AsInteger();
    const std::string correcao = (*carta)["CORRECAO"].AsString();
    // 4.
    auto& comp = dm.NFe().OrviNFe1;
    // Leftovers of an earlier letter or event would otherwise go out in the same batch.
    comp.CartaCorrecao.CCe.Evento.Clear();
    comp.EventoNFe.Evento.Clear();
    nfe::TInfEvento& ev = comp.EventoNFe.Evento.New().InfEvento;
    ev.chNFe = chave;
    ev.setcOrgao(orgao);
    ev.CNPJ = cnpj;
    // The event's time is taken in the time zone that goes with the state from the key, so orgao
    // has to be worked out first.
    ev.dhEvento = dfe::DataHoraNoFusoConfigurado(orgao);
    ev.tpEvento = dfe::teCCe;
    ev.nSeqEvento = seq;
    ev.versaoEvento = "1.00";
    ev.detEvento.xCorrecao = correcao;
    ev.detEvento.setxCondUso(nfe::kCondUsoCCe);
    // 5.-6.
    comp.EventoNFe.GerarXml();
    if (amb.status) amb.status("Enviando CC-e");
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    bool enviado = false;
    // Keeps the text of a failed send. It is shown only when the batch answer brings no reason of
    // its own.
    std::string falha;
    try {
        enviado = comp.EnviarEvento(1);
    } catch (const std::exception& e) {
        falha = e.what();
    }
    if (amb.status) amb.status("");
    const auto& lote = comp.WebServices->EnvEvento.EventoRetorno();
    // 7.
    if (lote.cStat != 128) {
        mensagem("Erro ao processar Lote\r" + std::to_string(lote.cStat) + ":" + (lote.xMotivo.empty() ? falha : lote.xMotivo));
        return false;
    }
    (void)enviado;
    // A processed batch without an event answer gives a null pointer and status 0, which ends in
    // the not-authorised message.
    const nfe::TRetInfEvento* ret = lote.retEvento.Count() > 0 ? &lote.retEvento[0].RetInfEvento : nullptr;
    const int cStat = ret ? ret->cStat : 0;
    const std::string motivo = ret ? ret->xMotivo : std::string();
    // 8.
    if (cStat == 573) {
        mensagem("Esta Carta de correção ja existe envie um nova para substir");
        try {
            pdb::Transaction t(db);
            pdb::TransactionScope escopo(t);
            pdb::Query q(db, t);
            q.SetSQL("UPDATE NOTA_FISCAL_CCE SET STATUS_TRANSMITIDA = 'S', PROTOCOLO = '', RETORNO = '', DATA_AUT = NULL, "
                     "HORA_AUT = NULL WHERE COD = :COD");
            q.ParamByName("COD").SetAsInteger(cod);
            q.ExecSQL();
            escopo.Commit();
        } catch (const std::exception& e) {
            mensagem(std::string("Erro ao atualizar carta") + "\r" + e.what());
        }
        return false;
    }
    // 10.
    if (cStat != 135) {
        mensagem("Carta não autorizada\r" + std::to_string(cStat) + ":" + motivo);
        return false;
    }
    // 9. One unit of work: the others replaced, this one accepted, and the
    // note marked as corrected (its icon and letter attachment rely on it).
    const std::string dataAut = sys::FormatDateTime("dd/mm/yyyy", ret->dhRegEvento);
    const std::string horaAut = sys::FormatDateTime("hh:nn:ss", ret->dhRegEvento);
    // The three updates stand or fall together. A partial result could leave two letters of a note
    // as current, or an accepted one on a note not marked as corrected.
    try {
        pdb::Transaction t(db);
        pdb::TransactionScope escopo(t);
        pdb::Query q(db, t);
        // Spares the letter just accepted. With letters 4, 5 and 6 on a note and 6 accepted, 4 and
        // 5 become C and the next update sets 6 to A.
        q.SetSQL("UPDATE NOTA_FISCAL_CCE SET STATUS_TRANSMITIDA = 'C' WHERE COD_NF = :NF AND COD <> :COD");
        q.ParamByName("NF").SetAsInteger((*carta)["COD_NF"].AsInteger());
        q.ParamByName("COD").SetAsInteger(cod);
        q.ExecSQL();
        q.SetSQL("UPDATE NOTA_FISCAL_CCE SET PROTOCOLO = :P, DATA_AUT = :D, HORA_AUT = :H, RETORNO = :R, "
                 "STATUS_TRANSMITIDA = 'A' WHERE COD = :COD");
        q.ParamByName("P").SetAsString(util::Trim(ret->nProt));
        q.ParamByName("D").SetAsDate(ret->dhRegEvento);
        q.ParamByName("H").SetAsTime(ret->dhRegEvento);
        q.ParamByName("R").SetAsString(comp.WebServices->EnvEvento.RetornoWS());
        q.ParamByName("COD").SetAsInteger(cod);
        q.ExecSQL();
        // The note is found through the letter's own COD_NF and not through the codNf argument, so
        // the mark goes to the note the letter belongs to.
        q.SetSQL("UPDATE NOTA_FISCAL SET CORRECAO = 'S' WHERE COD_NF = :NF");
        q.ParamByName("NF").SetAsInteger((*carta)["COD_NF"].AsInteger());
        q.ExecSQL();
        escopo.Commit();
    } catch (const std::exception& e) {
        mensagem(std::string("Erro ao atualizar carta") + "\r" + e.what());
        return false;
    }
    // The hand-over never blocks the letter's record.
    EnviaCartaCorrecao(dm, true, nota ? (*nota)["SERIE_NOTA"].AsString() : std::string(),
                       nota ? util::Trim((*nota)["CHAVE_ACESSO_NFE"].AsString()) : chave, dm.sessao.CnpjEmp,
                       nota ? (*nota)["NUMERO_NOTA_NF"].AsString() : std::string(), dataAut + " " + horaAut,
                       std::to_string(seq), correcao, ret->NomeArquivo, amb.quorvela, mensagem);
    // Shown once the record is committed, and after an error message of the hand-over, if there
    // was one.
    mensagem("Carta enviada\r" + std::to_string(cStat) + ":" + motivo);
    if (amb.imprime) amb.imprime(cod);
    return true;
}

}  // namespace nfeprogram
