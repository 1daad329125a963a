/*
 * Takes one invoice from permission check to authorised, printed and recorded NF-e, then to the
 * accounting integration. The data module's single component carries the document through all the
 * steps: it is filled, signed, validated and sent, then read back for the key and protocol.
 * Database writes are separate short transactions, so what is already recorded stays when a later
 * step fails. Before the authorisation a failure ends the run; after it, failures in saving,
 * printing, writing the key or delivering to accounting are shown and the result remains true.
 */
#include "nfeprogram/envia_nfe.h"

#include "nfeprogram/emite_nfe.h"
#include "nfeprogram/nfe_config.h"
#include "nfeprogram/nota_fiscal.h"

#include <common/contabil.h>
#include <fiscal/nfe/regras_nota.h>
#include <common/table_register.h>
#include <platform/db/lookup.h>
#include <platform/db/query.h>
#include <platform/db/transaction.h>
#include <platform/sys/format.h>
#include <platform/sys/paths.h>
#include <platform/util/text.h>

#include <memory>

namespace nfeprogram {

namespace nfe = ::fiscal::nfe;
namespace pdb = platform::db;
namespace sys = platform::sys;
namespace util = platform::util;
namespace contabil = ::common::contabil;

RespostaEnvio RespostaDoEnvio(int cStatEnvio, const std::string& motivoEnvio, int cStatRetorno,
                              const std::string& motivoRetorno) {
    // With sending 0 and receipt 100 the answer is 100. With both 0 the sending step's text is
    // kept, so a failure with no status can still show its reason.
    if (cStatEnvio != 0 || cStatRetorno == 0) return {cStatEnvio, motivoEnvio};
    return {cStatRetorno, motivoRetorno};
}

namespace {

// 7 gives "07", 12 gives "12", and 123 stays as it is.
std::string Dois(int n) { return (n < 10 ? "0" : "") + std::to_string(n); }

// " 1 " gives "001" and an empty series "000"; "1234" is left whole. The size test must come
// first, because 3 - size is unsigned and would wrap for longer text.
std::string Tres(const std::string& serie) {
    std::string s = util::Trim(serie);
    if (s.size() < 3) s.insert(0, 3 - s.size(), '0');
    return s;
}

// One unit of work on the invoice row; a failure rolls back and shows `erro`.
bool Grava(TDM& dm, const std::function<void(const std::string&)>& mensagem, const std::string& erro,
           const std::function<void(pdb::Query&)>& trabalho) {
    try {
        pdb::Transaction t(dm.IBDatabase());
        pdb::TransactionScope escopo(t);
        pdb::Query q(dm.IBDatabase(), t);
        trabalho(q);
        // Reached only when the work did not throw; otherwise the scope is left without a commit.
        escopo.Commit();
        return true;
    } catch (const std::exception&) {
        // The fixed text is shown in place of the exception's own. The callers here ignore the
        // false result and carry on.
        mensagem(erro);
        return false;
    }
}

void GravaIdContabil(TDM& dm, const std::function<void(const std::string&)>& mensagem, int codNf,
                     const std::string& id, const std::string& erro) {
    Grava(dm, mensagem, erro, [&](pdb::Query& q) {
        q.SetSQL("UPDATE NOTA_FISCAL SET ID_INTEG_ONVIO = :ID WHERE COD_NF = :CODNF");
        q.ParamByName("ID").SetAsString(id);
        q.ParamByName("CODNF").SetAsInteger(codNf);
        q.ExecSQL();
    });
}

// Step 8: the authorised note to the accounting platform or the maker's service.
void EntregaContabil(TDM& dm, const AmbienteEmissao& amb, const std::function<void(const std::string&)>& mensagem,
                     int codNf, const std::string& arquivo) {
    const auto& s = dm.sessao;
    // Declared outside the lambda so that a library created on the first call is reused by the
    // next ones and lives until the delivery ends. The calls happen inside the try below, so a
    // failure to load it becomes a message.
    std::unique_ptr<contabil::TQuorvela> propria;
    auto biblioteca = [&]() -> contabil::TQuorvela& {
        if (amb.quorvela) return *amb.quorvela;
        if (!propria) propria = std::make_unique<contabil::TQuorvela>();
        return *propria;
    };
    const std::string codigo = Dois(s.CodEmp);
    contabil::ConfigContabil cfg = contabil::LeConfigContabil(dm.Pasta(), s.CodEmp);
    try {
        // Any type but "1" sends just the file and stores the id that comes back; type "1"
        // registers the note with its number, series, dates and key.
        if (cfg.TipoContabil != "1") {
            if (!sys::FileExists(arquivo)) {
                mensagem("Erro ao localizar xml no caminho " + arquivo);
                return;
            }
            // The zero is put in front whatever the length: company 7 goes as "07" and company 12
            // as "012", where codigo would be "12".
            const std::string id = util::Trim(biblioteca().EnviaXmlTidHTTP("0" + std::to_string(s.CodEmp), arquivo));
            if (!id.empty()) GravaIdContabil(dm, mensagem, codNf, id, "Erro ao atualizar registro ONVIO.");
            return;
        }
        // Read from the row rather than the component, so the key and DATAVALIDACAO are those
        // written by step 7, which has to run first.
        const auto linha = pdb::QueryRow(dm.IBDatabase(),
                                          "SELECT SERIE_NOTA, NUMERO_NOTA_NF, DATA_EMISSAO_NF, DATAVALIDACAO, "
                                          "CHAVE_ACESSO_NFE FROM NOTA_FISCAL WHERE COD_NF = :CODNF",
                                          {{"CODNF", codNf}});
        if (!linha || !sys::FileExists(arquivo)) {
            mensagem("Arquivo XML não encontrado!");
            return;
        }
        biblioteca().ValidaGeraTokenIni(codigo);
        // The configuration is read again after the token call, so that TokenContabil is the value
        // stored by then and not the one loaded at the start.
        cfg = contabil::LeConfigContabil(dm.Pasta(), s.CodEmp);
        const std::string r = util::Trim(biblioteca().AddOrUpdateNota(
            cfg.TokenContabil, "#" + util::Trim((*linha)["CHAVE_ACESSO_NFE"].AsString()),
            Tres((*linha)["SERIE_NOTA"].AsString()), s.CnpjEmp, 0, (*linha)["NUMERO_NOTA_NF"].AsInteger(), 55,
            (*linha)["DATA_EMISSAO_NF"].AsDateTime(), (*linha)["DATAVALIDACAO"].AsDateTime(), arquivo));
        // The answer is either the id or an error text: what does not pass as a whole number is
        // shown and never stored as the id.
        if (!contabil::NumeroInteiro(r)) {
            mensagem("Erro ao atualizar registro APi contábil: " + r);
            return;
        }
        GravaIdContabil(dm, mensagem, codNf, r, "Erro ao atualizar registro APi contábil.");
    } catch (const std::exception& e) {
        // The library missing or failing never undoes the authorisation.
        mensagem("Erro ao atualizar registro APi contábil: " + std::string(e.what()));
    }
}

}  // namespace

bool EmiteNFe(TDM& dm, int codNf, const AmbienteEmissao& amb) {
    const auto mensagem = [&](const std::string& m) {
        if (amb.mensagem) amb.mensagem(m);
        else if (dm.Aviso) dm.Aviso(m);
    };
    // Whatever route called it, an NF-e is issued only under the invoice's right.
    if (!dm.Acesso(kAcessoNotaFiscal, "I")) {
        mensagem(common::kSemPermissao);
        return false;
    }
    // A note on term without its instalments would declare a payment in cash.
    if (NotaFiscalService(dm.IBDatabase(), dm.sessao.CodEmp).FaltamParcelas(codNf)) {
        mensagem(kFaltamParcelas);
        return false;
    }
    // Placed after both refusals, so a refused invoice leaves the component as it was.
    MontaNFe(dm, codNf);
    auto& comp = dm.NFe().OrviNFe1;
    // 1. Not guarded: a schema error ends here with nothing recorded.
    comp.NotasFiscais.GerarNFe();
    // The order matters: the signature covers the generated XML, so generating again would
    // invalidate it, and the NF-e schema expects the signature to be present when the file is
    // validated.
    comp.NotasFiscais.Assinar();
    comp.NotasFiscais.Validar();
    comp.NotasFiscais.GravarXML();
    // 2.
    const std::string id = util::Trim(comp.NotasFiscais[0].NFe.infNFe.ID);
    // Recorded before sending, so it remains on the row after a rejection. If this write fails,
    // the message is shown and the sending goes on.
    Grava(dm, mensagem, "Erro gravando a Chave2", [&](pdb::Query& q) {
        q.SetSQL("UPDATE NOTA_FISCAL SET CHAVE2 = :CHAVE WHERE COD_NF = :CODNF");
        q.ParamByName("CHAVE").SetAsString(id);
        q.ParamByName("CODNF").SetAsInteger(codNf);
        q.ExecSQL();
    });
    comp.NotasFiscais.GravarXML();
    // 3.-5. Synchronous; only status 100 is an authorisation.
    bool enviada = false;
    try {
        enviada = comp.Enviar(1, false, true, false);
    } catch (const std::exception&) {
        // A communication failure or a refused batch: the answer, if any, says which.
        enviada = false;
    }
    // Read after the try because the web services may hold a status even when Enviar threw.
    const auto& ws = *comp.WebServices;
    const RespostaEnvio r = RespostaDoEnvio(ws.Enviar.cStat, ws.Enviar.xMotivo, ws.Retorno.cStat, ws.Retorno.xMotivo);
    // Both conditions are needed: a sending that threw or returned false counts as rejected even
    // if the status reads 100.
    if (!enviada || r.cStat != 100) {
        mensagem("Nota Rejeitada\r\n" + std::to_string(r.cStat) + "-" + r.xMotivo);
        return false;
    }
    // 6.
    dm.AtualizaStatusNfe(codNf, "STATUS_TRANSMITIDA", "NULL");
    dm.AtualizaStatusNfe(codNf, "STATUS_RETORNO", "NULL");
    // A reference into the component's list, so each Clear below has to come after the last use of
    // nota.
    auto& nota = comp.NotasFiscais[0];
    // A note that is not confirmed ends here, still as true: no file is saved, nothing is printed,
    // and the key, protocol and accounting steps are skipped.
    if (!nota.Confirmada()) {
        comp.NotasFiscais.Clear();
        return true;
    }
    // Stays empty when saving throws, because the name is taken after the save; step 8 uses that
    // to tell whether it must work out the path itself.
    std::string arquivoXml;
    try {
        nota.GravarXML();
        arquivoXml = nota.NomeArq;
    } catch (const std::exception&) {
        mensagem("Erro ao salvar XML da nota");
    }
    // Printing has a try of its own: the note is already authorised, so a printer or PDF failure
    // must not keep the key and protocol from being recorded.
    try {
        if (amb.imprime) amb.imprime(comp);
        else nota.Imprimir();
        comp.NotasFiscais.ImprimirPDF();
    } catch (const std::exception&) {
        mensagem(nfe::kAutorizadaSemImpressao);
    }
    // 7.
    const std::string chave = util::Trim(nota.NFe.procNFe.chNFe);
    const std::string protocolo = util::Trim(nota.NFe.procNFe.nProt);
    // Handed to the caller before the database write, so the form has both values even if that
    // write fails.
    if (amb.sChave) *amb.sChave = chave;
    if (amb.sProtrocolo) *amb.sProtrocolo = protocolo;
    // One UPDATE keeps key, protocol and validation time together: either all are recorded or
    // none. The times come from the database's clock, not from this machine's.
    Grava(dm, mensagem, "Erro gravando a Chave e o Protrocolo da NFe", [&](pdb::Query& q) {
        q.SetSQL("UPDATE NOTA_FISCAL SET CHAVE_ACESSO_NFE = :CHAVE, PROTOCOLO_NFE = :PROTO, DEPEC = 0, "
                 "HORA_SAIDA_NF = CURRENT_TIME, DATAVALIDACAO = CURRENT_TIMESTAMP WHERE COD_NF = :CODNF");
        q.ParamByName("CHAVE").SetAsString(chave);
        q.ParamByName("PROTO").SetAsString(protocolo);
        q.ParamByName("CODNF").SetAsInteger(codNf);
        q.ExecSQL();
    });
    // 8.
    if (contabil::IntegracaoAtiva(dm.IBDatabase(), dm.sessao.CodEmp)) {
        // The file step 6 saved: the component dates its folder by now, not by the
        // issue date, so a note of last year (or of the state's 31 December on a
        // machine already in January) would be looked for in the wrong year.
        if (arquivoXml.empty()) {
            // Fallback for a failed save: the folder for the issue date, the company's CNPJ digits
            // and model 55, with the file named after the key. EntregaContabil checks that the
            // file exists before using it.
            const std::string pasta = comp.Configuracoes().Arquivos().GetPathNFe(nota.NFe.Ide.dEmi,
                                                                                 dm.sessao.CnpjEmpNumeros, "", 55);
            arquivoXml = sys::IncludeTrailingPathDelimiter(pasta) + chave + "-nfe.xml";
        }
        EntregaContabil(dm, amb, mensagem, codNf, arquivoXml);
    }
    // 9.
    comp.NotasFiscais.Clear();
    return true;
}

}  // namespace nfeprogram
