// EmiteNFCe: a recorded sale becomes an NFC-e (model 65, layout 4.00),
// signed, validated, sent, recorded on the sale row, printed.
#include "pos/sale/fiscal.h"

#include "pos/contabil/entrega.h"
#include "pos/contabil/estacao_nfce.h"
#include "pos/core/texto.h"
#include "pos/sale/regras.h"
#include "pos/core/consulta.h"

#include <fiscal/dfe/pcnconversao.h>
#include <fiscal/nfe/exceptions.h>

#include <platform/db/dberror.h>
#include <platform/db/query.h>
#include <platform/db/transaction.h>
#include <platform/sys/format.h>
#include <platform/sys/paths.h>
#include <platform/util/text.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <exception>
#include <filesystem>
#include <thread>

namespace pos {

namespace nfe = fiscal::nfe;
namespace dfe = fiscal::dfe;

namespace {

constexpr const char* kTitulo = "NFCe";
constexpr const char* kSefazInacessivel =
    "Não foi possível comunicar com a SEFAZ: o serviço de autorização está fora do ar ou a estação está sem conexão.";
constexpr const char* kSefazRespostaInvalida =
    "A SEFAZ respondeu, mas a resposta não pôde ser lida (resposta inválida do serviço de autorização).";

// A tie goes to the even cent: 0,125 becomes 0,12 and 0,135 becomes 0,14.
Currency Dois(Currency v) { return v.RoundHalfEven(2); }

// The document's ID is "NFe" followed by the key. The sale row, the file name and the comparisons
// use the bare key.
std::string SemNFe(std::string id) { return util::StringReplace(id, "NFe", "", util::rfReplaceAll | util::rfIgnoreCase); }

bool Contem(const std::string& texto, const std::string& parte) { return texto.find(parte) != std::string::npos; }

bool StatusAutoriza(int cStat) { return cStat == 100 || cStat == 150; }

// The authority's own refusals (2xx and above); the duplicities have routes of their own.
bool StatusRecusa(int cStat) { return cStat >= 200 && cStat != 204 && cStat != 539; }

// Series 1 and number 123 give the folder 00100123. The zeros are a minimum width, so number
// 123456 gives 001123456. The sending, the contingency file and its later search must all go
// through here to meet in the same folder.
std::string PastaDaLinha(const std::string& envioRetorno, int serie, int numero) {
    return sys::IncludeTrailingPathDelimiter(envioRetorno) + sys::FormatFloat("000", serie) +
           sys::FormatFloat("00000", numero);
}

// The answer's protocol names this document: its key and the digest of what was signed.
bool ProtocoloDoDocumento(const nfe::NotaFiscal& nota, const std::string& chave) {
    const nfe::TProcNFe& p = nota.NFe.procNFe;
    // An empty protocol number or digest is no match, so an answer that claims an authorisation
    // without its details does not pass.
    return !p.nProt.empty() && util::OnlyNumbers(p.chNFe) == chave && !p.digVal.empty() &&
           util::UpperCase(p.digVal) == util::UpperCase(nota.NFe.signature.DigestValue);
}

}  // namespace

std::string ArquivoContingencia(const std::string& pastaEnvioRetorno, int serie, int numero, const std::string& chave) {
    // RotaOffline writes the signed document to the same folder, and a resend looks for it under
    // this name. If one side changes, the resend no longer finds the document and builds another
    // from the sale.
    return sys::IncludeTrailingPathDelimiter(PastaDaLinha(pastaEnvioRetorno, serie, numero)) + util::Trim(chave) +
           "-nfe.xml";
}

// Takes the access key out of the authority's message. The text is cut at blanks, with quotes
// dropped and the blanks inside them kept. If the last word has 44 digits, those are the key;
// otherwise the digits of the word before it are returned, with no test of their count. In a text
// ending with the key and then "nRec:123", the last word gives three digits and the key is found
// one word earlier.
std::string ExtraiChaveAcesso(const std::string& texto) {
    std::vector<std::string> palavras;
    std::string atual;
    bool aspas = false;
    for (char c : texto) {
        if (c == '"') {
            aspas = !aspas;
            continue;
        }
        // The cast matters: the bytes of accented letters can be negative as char and would pass
        // for blanks.
        if (!aspas && static_cast<unsigned char>(c) <= 32) {
            if (!atual.empty()) palavras.push_back(atual);
            atual.clear();
        } else {
            atual += c;
        }
    }
    if (!atual.empty()) palavras.push_back(atual);
    if (palavras.empty()) return "";
    const std::string ultima = util::OnlyNumbers(palavras.back());
    if (ultima.size() == 44) return ultima;
    if (palavras.size() < 2) return "";
    return util::OnlyNumbers(palavras[palavras.size() - 2]);
}

namespace {

// Expects twelve digits, weighted 1, 3, 1, 3 from the left. For 000000002701 the sum is 2 + 21 + 0
// + 3 = 26, so the check digit is 4. The outer remainder turns 10 into 0 when the sum ends in
// zero.
int DigitoGTIN(const std::string& doze) {
    int soma = 0;
    for (std::size_t i = 0; i < doze.size(); ++i) soma += (doze[i] - '0') * (i % 2 == 0 ? 1 : 3);
    return (10 - soma % 10) % 10;
}

}  // namespace

// Builds a barcode from a product code. 2701 is padded to 000000002701 to find the digit 4, and
// the result is 0000000027014. The zeros on the left add nothing to the sum, so the digit holds
// after the final padding.
std::string GeraCodigoEAN13(const std::string& codigo) {
    const std::string t = util::Trim(codigo);
    const std::string doze = t.size() > 12 ? t.substr(0, 12) : util::PadLeft(t, 12, '0');
    return util::PadLeft(t + std::to_string(DigitoGTIN(doze)), 13, '0');
}

bool EAN13Valido(const std::string& codigo) {
    // Shorter codes are refused even when their own check digit would be right. PreencheNFCe then
    // uses a code built from the product's number.
    if (codigo.size() != 13) return false;
    for (unsigned char c : codigo)
        if (!std::isdigit(c)) return false;
    return DigitoGTIN(codigo.substr(0, 12)) == codigo[12] - '0';
}

int DigitoModulo11(const std::string& digitos) {
    // The weights run from 2 to 9 from the right and start again at 2. For 1123 the sum is 6 + 6 +
    // 4 + 5 = 21, the remainder is 10 and the digit is 1. Remainders 0 and 1 would give 11 and 10,
    // which are not one digit, so both give 0.
    int soma = 0, peso = 2;
    for (auto it = digitos.rbegin(); it != digitos.rend(); ++it) {
        soma += (*it - '0') * peso;
        peso = peso == 9 ? 2 : peso + 1;
    }
    const int resto = soma % 11;
    return resto <= 1 ? 0 : 11 - resto;
}

// Chooses the layout's payment code by words in the payment form's description, so renaming a form
// can change what is declared. The comparison is case-sensitive and expects capitals.
std::string TipoPagamentoNFCe(const std::string& d) {
    // The order of the tests decides: "CARTAO A PRAZO" gives 05 because PRAZO is looked for before
    // the card words. "CARTÃO DÉBITO" gives 04 and a plain "CARTAO" gives 03.
    if (Contem(d, "PRAZO")) return "05";
    if (Contem(d, "CARTAO") || Contem(d, "CARTÃO"))
        return Contem(d, "DÉBITO") || Contem(d, "DEBITO") ? "04" : "03";
    if (Contem(d, "DINHEIRO")) return "01";
    if (Contem(d, "PIX")) return "17";
    return "99";
}

namespace {

// Another issue of this register holds the CAIXA row (or the sale's row).
bool Conflito(const platform::db::DbError& e) {
    constexpr std::intptr_t kLockConflict = 335544345, kDeadlock = 335544336, kUpdateConflict = 335544451;
    // EmiteNFCe starts its unit of work again on these three codes; any other database error
    // leaves its loop at once.
    const std::intptr_t g = e.GdsCode();
    return g == kLockConflict || g == kDeadlock || g == kUpdateConflict;
}

}  // namespace

// Gives the sale its number inside the caller's transaction and never commits, so the number and
// the lock on the CAIXA row last until the caller ends the unit of work. With proximo false a
// number already on the sale is returned as it is; with proximo true a new one is taken even then.
int TProcedimentosFiscais::ReservaNumero(TQueryPreparada& q, int codVen, bool proximo) {
    // This comes first on purpose: whoever holds the row is the only one reading the highest
    // number and adding one to it.
    q.SetSQL("select NFCE_SERIE, NFCE_NUMERO from CAIXA where cod_emp=:cod_emp and cod_cai=:cod_cai "
             "for update with lock");
    q.ParamByName("cod_emp").SetAsInteger(dm_.sessao.CodEmp);
    q.ParamByName("cod_cai").SetAsInteger(dm_.sessao.CodCaixa);
    q.Open();
    const int serie = q.FieldByName("NFCE_SERIE").AsInteger();
    const int ultimoCaixa = q.FieldByName("NFCE_NUMERO").AsInteger();
    q.Close();
    if (!proximo) {
        q.SetSQL("select NFCE_NUM from VENDAS where cod_ven=:venda");
        q.ParamByName("venda").SetAsInteger(codVen);
        q.Open();
        const bool temNumero = !q.Eof() && !q.Fields(0).IsNull();
        const int guardado = temNumero ? q.Fields(0).AsInteger() : 0;
        q.Close();
        // Leaves before any write, so repeated attempts for the same sale do not use up numbers.
        if (temNumero) return guardado;
    }
    q.SetSQL("select coalesce( max( nfce_num ), 0 ) numero from vendas where cod_emp=:cod_emp and "
             "cod_cai=:cod_cai and NFCE_SERIE=:NFCE_SERIE");
    q.ParamByName("cod_emp").SetAsInteger(dm_.sessao.CodEmp);
    q.ParamByName("cod_cai").SetAsInteger(dm_.sessao.CodCaixa);
    q.ParamByName("NFCE_SERIE").SetAsInteger(serie);
    q.Open();
    // Both sources are asked because either can be ahead. If the sales reach 41 and the register's
    // counter stands at 45, the next number is 46. With no sales and a counter at zero, the first
    // number is 1.
    const int maior = std::max(q.Fields(0).AsInteger(), ultimoCaixa);
    q.Close();
    const int numero = maior >= 1 ? maior + 1 : 1;
    // The flags the pending lists test are written with the number, so a document
    // that is never authorised is listed as pending.
    q.SetSQL("update VENDAS set NFCE_NUM=:NFCE_NUM, NFCE_SERIE=:NFCE_SERIE, "
             "NFCE_CANCELADA=coalesce(NFCE_CANCELADA, 'N'), INUTILIZADA=coalesce(INUTILIZADA, 0) "
             "where cod_ven=:venda");
    q.ParamByName("NFCE_NUM").SetAsInteger(numero);
    q.ParamByName("NFCE_SERIE").SetAsInteger(serie);
    q.ParamByName("venda").SetAsInteger(codVen);
    q.ExecSQL();
    // The counter follows the sale's number under the same lock, so the next issue of this
    // register starts from it.
    q.SetSQL("update CAIXA set NFCE_SERIE=:SERIE, NFCE_NUMERO=:NUMERO where cod_emp=:cod_emp and "
             "cod_cai=:cod_cai");
    q.ParamByName("SERIE").SetAsInteger(serie);
    q.ParamByName("NUMERO").SetAsInteger(numero);
    q.ParamByName("cod_emp").SetAsInteger(dm_.sessao.CodEmp);
    q.ParamByName("cod_cai").SetAsInteger(dm_.sessao.CodCaixa);
    q.ExecSQL();
    return numero;
}

int TProcedimentosFiscais::ReservaNumeroNFCe(int codVen, bool proximo) {
    // The CAIXA row is locked until the number is stored on the sale, so two
    // issues of the register wait for each other instead of sharing a number.
    for (int tentativa = 0;; ++tentativa) {
        // Each attempt opens its own scope, so one that failed leaves no number half stored.
        try {
            TransactionScope scope(dm_.IBTransaction());
            TQueryPreparada q = Preparada(dm_.IBTransaction());
            const int numero = ReservaNumero(q, codVen, proximo);
            scope.Commit();
            return numero;
        } catch (const platform::db::DbError&) {
            // Another issue of this register holds the row: wait for it, a bounded time.
            if (tentativa >= 200) throw;
            // At most 200 waits of 25 ms, about five seconds plus the time of the attempts
            // themselves. After that the last database error goes to the caller.
            std::this_thread::sleep_for(std::chrono::milliseconds(25));
        }
    }
}

// The reason in Enviar wins over the one in Retorno, and xMsg serves only when both are empty.
std::string TProcedimentosFiscais::MotivoP() const {
    const auto& ws = *nfce_.WebServices;
    std::string m = !ws.Retorno.xMotivo.empty() ? ws.Retorno.xMotivo : ws.Retorno.xMsg;
    if (!ws.Enviar.xMotivo.empty()) m = ws.Enviar.xMotivo;
    return m;
}

std::string TProcedimentosFiscais::MotivoL() const {
    const auto& ws = *nfce_.WebServices;
    // Same choice as MotivoP, except that a reason taken from xMsg is put in lower case.
    std::string m = !ws.Retorno.xMotivo.empty() ? ws.Retorno.xMotivo : util::LowerCase(ws.Retorno.xMsg);
    if (!ws.Enviar.xMotivo.empty()) m = ws.Enviar.xMotivo;
    return m;
}

// An authorisation can arrive in either structure, so both are looked at. This tests the status
// alone; whether the answer belongs to the document sent is tested by ProtocoloDoDocumento.
bool TProcedimentosFiscais::RespostaAutoriza() const {
    const auto& ws = *nfce_.WebServices;
    return StatusAutoriza(ws.Retorno.cStat) || StatusAutoriza(ws.Enviar.cStat);
}

bool TProcedimentosFiscais::RespostaRecusa() const {
    const auto& ws = *nfce_.WebServices;
    // The status in Enviar counts only while Retorno has none. Enviar 225 with Retorno 0 is a
    // refusal, while 204 and 539 are not, as the error route deals with them apart.
    return !RespostaAutoriza() && (StatusRecusa(ws.Retorno.cStat) || (ws.Retorno.cStat == 0 && StatusRecusa(ws.Enviar.cStat)));
}

// Decides which key the sale row stores. Normally it is the document's own; with status 539 it is
// the key the authority names in its message, and when both messages name one, Enviar's stays.
std::string TProcedimentosFiscais::RegraChave(const std::string& chaveDoc) const {
    const auto& ws = *nfce_.WebServices;
    if (ws.Retorno.cStat == 539 || ws.Enviar.cStat == 539) {
        std::string chave;
        if (Contem(util::LowerCase(ws.Retorno.xMotivo), "duplicidade")) chave = ExtraiChaveAcesso(ws.Retorno.xMotivo);
        if (Contem(util::LowerCase(ws.Enviar.xMotivo), "duplicidade")) chave = ExtraiChaveAcesso(ws.Enviar.xMotivo);
        return chave;  // empty: stored null
    }
    return chaveDoc;
}

void TProcedimentosFiscais::LinhaStatus(std::vector<TStatusNFCe>* lista, int numero, int status,
                                        const std::string& motivo, int codVen, bool gravar) {
    // Callers that want no status list pass null, and then nothing is looked up or written.
    if (!lista) return;
    TStatusNFCe linha{numero, status, motivo};
    if (Contem(motivo, "NCM inexistente")) {
        // The digits of the whole message are taken as the item number: "[nItem:3]" gives 3.
        const std::string item = util::OnlyNumbers(motivo);
        std::string codigo;
        if (!item.empty()) {
            TransactionScope scope(dm_.IBTransaction());
            Query q(dm_.IBDatabaseServer());
            q.SetSQL("select COD_PRO from ITENS_VENDA where COD_VEN=:VENDA and ORDEM=:NITEM");
            q.ParamByName("VENDA").SetAsInteger(codVen);
            // Nine digits always fit an int, so a message with more digits cannot overflow the
            // conversion.
            q.ParamByName("NITEM").SetAsInteger(sys::StrToIntDef(item.substr(0, 9), 0));
            q.Open();
            if (!q.Eof()) codigo = q.Fields(0).AsString();
            q.Close();
            scope.Commit();
        }
        linha.XMOTIVO = "NCM Inválido, item " + item + " - Produto código: " + codigo;
        // Set only on the route after a completed sending. The error route passes false because it
        // writes its own reason to the row afterwards.
        if (gravar)
            Executa("update VENDAS set  XMOTIVONFCE=:motivo where cod_ven=:venda ", [&](Query& q) {
                q.ParamByName("motivo").SetAsString(util::LeftStr(linha.XMOTIVO, 255));
                q.ParamByName("venda").SetAsInteger(codVen);
            });
    }
    lista->push_back(linha);
}

void TProcedimentosFiscais::ImprimeDANFCe() {
    if (!ImprimirDANFCe || nfce_.NotasFiscais.Count() == 0) return;
    try {
        ImprimirDANFCe(nfce_.NotasFiscais[0]);
    } catch (const std::exception& e) {
        // Printing comes after the records are stored, so a printer failure is logged and does not
        // undo the issue.
        dm_.TextoLog(std::string("DANFCe não impresso: ") + e.what());
    }
}

// Issues the document in contingency. rotaA is true when a sending failed and offline was
// accepted, and then the stored reason is that of the failure; it is false when the station had no
// connection from the start. An exception here goes back to EmiteNFCe.
void TProcedimentosFiscais::RotaOffline(bool rotaA, int codVen, int numero, int serie, const std::string& erro) {
    nfe::NotaFiscal& nota = nfce_.NotasFiscais[0];
    nfe::TIde& ide = nota.NFe.Ide;
    // The emission kind is part of the key, so it is set before the XML is generated again. The
    // document leaves here with another key than the one it had as a normal issue.
    ide.tpEmis = dfe::teOffLine;
    // The contingency's entry, which the layout asks of every document issued in it.
    if (ide.dhCont == 0) ide.dhCont = ide.dEmi;
    if (util::Trim(ide.xJust).empty()) ide.xJust = JustificativaContingencia;
    // The text of the first attempt carries the normal emission kind. Generating, signing and
    // validating follow in this order because the signature covers the final text.
    nota.SetXMLOriginal("");
    nota.GerarXML();
    nota.Assinar();
    nota.Validar();
    // Kept as signed, where the pending sends find it: it is sent as issued later.
    nota.GravarXML("", PastaDaLinha(PastaEnvioRetorno, serie, numero));
    // Read after the XML was generated, otherwise the row would keep the key of the normal issue
    // and the stored file would not be found.
    const std::string chave = RegraChave(SemNFe(nota.NFe.infNFe.ID));
    // An offline document never keeps an authorisation's reason it did not get.
    const std::string motivoA = RespostaAutoriza() ? erro : MotivoL();
    std::string motivo = rotaA ? motivoA : "NFC-e emitida OFFLine";
    if (motivo.empty()) motivo = "NFC-e com impressão OFFLine";
    std::string motivoDup = rotaA ? motivoA : "NFC-e emitida OFFLine";
    if (motivoDup.empty()) motivoDup = "NFC-e em Duplicidade";
    const auto& ws = *nfce_.WebServices;
    const bool duplicidade = (ws.Retorno.cStat == 539 || ws.Enviar.cStat == 539) &&
                             Contem(util::LowerCase(ws.Retorno.xMotivo), "duplicidade");
    // The signed file is already on disk at this point. A failure in the database can leave a file
    // without its mark, but the row is not marked offline before its document exists.
    TransactionScope scope(dm_.IBTransaction());
    TQueryPreparada q = Preparada(dm_.IBTransaction());
    // An offline document of the closing carries its records in the same unit of work.
    const bool fechamento = fechamentoNaEmissao_ && fechamento_ && fechamento_->CodVenda == codVen &&
                            !(gravado_ && *gravado_ == *fechamento_);
    // Skipped when gravado_ equals the closing, meaning that the record before sending already
    // committed it. This keeps the totals and payment rows from being written again.
    if (fechamento) GravaFechamento(q, *fechamento_);
    q.SetSQL("update VENDAS set  CHAVE_NFCE=:CHAVE,NFCE_PROTOCOLO=:PROT, OFFLINE=:OFFLINE, XMOTIVONFCE=:motivo "
             "where cod_ven=:venda ");
    if (chave.empty()) q.ParamByName("CHAVE").Clear();
    else q.ParamByName("CHAVE").SetAsString(chave);
    q.ParamByName("PROT").SetAsString(nota.NFe.procNFe.nProt);
    q.ParamByName("OFFLINE").SetAsInteger(1);
    q.ParamByName("motivo").SetAsString(util::LeftStr(motivo, 255));
    q.ParamByName("venda").SetAsInteger(codVen);
    q.ExecSQL();
    // For a duplicity the authority already has a document with this number, so OFFLINE goes back
    // to 0 in the same unit of work and the sale leaves contingency.
    if (duplicidade) {
        q.SetSQL("update VENDAS set  NFCE_NUM=:NFCE_NUM, OFFLINE=0, NFCE_SERIE=:NFCE_SERIE, XMOTIVONFCE=:motivo "
                 "where cod_ven=:venda ");
        q.ParamByName("NFCE_NUM").SetAsInteger(numero);
        q.ParamByName("NFCE_SERIE").SetAsInteger(serie);
        q.ParamByName("motivo").SetAsString(util::LeftStr(motivoDup, 255));
        q.ParamByName("venda").SetAsInteger(codVen);
        q.ExecSQL();
    }
    q.SetSQL("update VENDAS set NFCE_NUM=:NFCE_NUM, NFCE_SERIE=:NFCE_SERIE where cod_ven=:venda");
    q.ParamByName("NFCE_NUM").SetAsInteger(numero);
    q.ParamByName("NFCE_SERIE").SetAsInteger(serie);
    q.ParamByName("venda").SetAsInteger(codVen);
    q.ExecSQL();
    scope.Commit();
    // Only after the commit: were it set earlier and the commit failed, the closing would be taken
    // as stored and not written again.
    if (fechamento) gravado_ = fechamento_;
    ImprimeDANFCe();
}

bool TProcedimentosFiscais::EmiteNFCe(bool mostrar, int codVen, bool reenvio, std::vector<TStatusNFCe>* listaStatus,
                                      bool converter) {
    // Runs in stages: records the closing and the number, builds and validates the document,
    // commits it as pending, sends it, then records the answer. The result is true when the
    // sending ended without an exception or the document was issued offline; the status itself is
    // in the row and in the list. A resend (reenvio) takes consumer, discount and payments from
    // the database instead of the open sale, asks nothing about contingency and prints only with
    // converter.
    auto& ws = *nfce_.WebServices;
    bool resultado = false;
    int numero = 0, serie = 0;
    // These members outlive the call, so what the previous issue left must not be read as
    // belonging to this one.
    falhaEnvio_.clear();
    fechamentoNaEmissao_ = false;
    // Without a TemInternet hook the station counts as connected.
    const bool online = TemInternet ? TemInternet() : true;
    auto mensagem = [&](const std::string& texto) { dm_.Aviso(texto, kTitulo, "INFO"); };

    // Steps that end in the after-attempt check.
    auto verificacaoFinal = [&]() -> bool {
        // With a connection the attempt's own result stands. Without one, and with no status from
        // the authority, the document goes to contingency here, and that counts as issued.
        if (online) return resultado;
        if (ws.Retorno.cStat != 0) return false;
        RotaOffline(false, codVen, numero, serie, "");
        return true;
    };

    UltimoErroNFCe.clear();
    // A contingency document kept as signed is transmitted as issued.
    bool comoEmitida = false;
    // The exchange with the authority is under way (a failure then without its answer is the link's).
    bool enviando = false;
    try {
        // Preparation.
        if (ConfiguraNFCe) ConfiguraNFCe();
        // From here on the document is taken as the first of the list, so the one from the
        // previous issue must go.
        nfce_.NotasFiscais.Clear();
        nfce_.Configuracoes().Geral().SetModeloDF(nfe::moNFCe);
        nfce_.Configuracoes().Geral().VersaoDF = nfe::ve400;
        AjustaEstacaoNFCe(dm_, nfce_);

        // Sale and number, with the closing's records (totals, consumer, payment
        // rows) when the checkout prepared them, and the document's pending state:
        // one unit of work, committed once before sending. A kill before it
        // leaves the sale open as it was; after it, the sale with its payments
        // and a pending NFC-e. The CAIXA row stays locked until then.
        Currency taxaEntrega, descontoVen;
        int clienteVenda = 0;
        std::string nomeDigitado, docDigitado, chaveLinha;
        platform::db::Transaction& t = dm_.IBTransaction();
        TQueryPreparada q = Preparada(t);
        // True only in a first issue, and only when the prepared closing belongs to this very
        // sale. A resend finds its closing already in the database.
        const bool comFechamento = !reenvio && fechamento_ && fechamento_->CodVenda == codVen;
        bool reservou = false;
        for (int tentativa = 0;; ++tentativa) {
            try {
                // Work left open by earlier steps is committed first, so a rollback below undoes
                // only what this issue wrote.
                if (t.InTransaction()) t.Commit();
                t.StartTransaction();
                // Written before the sale is read, so the consumer and the amounts read next are
                // those of the closing.
                if (comFechamento) GravaFechamento(q, *fechamento_);
                q.SetSQL("Select * from VENDAS where cod_ven=:venda ");
                q.ParamByName("venda").SetAsInteger(codVen);
                q.Open();
                if (q.Eof()) throw std::runtime_error("Venda " + std::to_string(codVen) + " não encontrada");
                taxaEntrega = q.FieldByName("TAXA_ENTREGA").AsCurrency();
                nomeDigitado = q.FieldByName("R04_NOME_CLIENTE").AsString();
                docDigitado = q.FieldByName("R04_CNPJ_CLIENTE").AsString();
                clienteVenda = q.FieldByName("COD_CLI").IsNull() ? 0 : q.FieldByName("COD_CLI").AsInteger();
                descontoVen = q.FieldByName("DESCONTO_VEN").AsCurrency();
                chaveLinha = util::OnlyNumbers(q.FieldByName("CHAVE_NFCE").AsString());
                numero = q.FieldByName("NFCE_NUM").IsNull() ? 0 : q.FieldByName("NFCE_NUM").AsInteger();
                serie = q.FieldByName("NFCE_SERIE").AsInteger();
                q.Close();
                // Remembered for desiste: only a number taken in this call is lost by a rollback
                // and has to be reserved again.
                reservou = numero == 0;
                if (reservou) {
                    numero = ReservaNumero(q, codVen, false);
                    // ReservaNumero takes the series from the register's row, which can differ
                    // from the one just read from the sale, so it is read back.
                    q.SetSQL("select NFCE_SERIE from VENDAS where cod_ven=:venda");
                    q.ParamByName("venda").SetAsInteger(codVen);
                    q.Open();
                    serie = q.Fields(0).AsInteger();
                    q.Close();
                }
                break;
            } catch (const platform::db::DbError& e) {
                // Another issue of this register holds the row: wait for it, a bounded time.
                if (t.InTransaction()) t.Rollback();
                if (!Conflito(e) || tentativa >= 200) throw;
                std::this_thread::sleep_for(std::chrono::milliseconds(25));
            } catch (...) {
                if (t.InTransaction()) t.Rollback();
                throw;
            }
        }
        auto confirma = [&] {
            t.Commit();
            if (comFechamento) gravado_ = fechamento_;
        };
        // A document stopped before it could be sent records nothing of the
        // closing (the sale stays open, nothing paid) but keeps its number, so
        // the next attempt reuses it.
        auto desiste = [&] {
            // The rollback frees the CAIXA row and undoes the number with everything else.
            // ReservaNumeroNFCe then takes one in a transaction of its own; since another issue
            // may have come in between, numero receives whatever it returns.
            if (t.InTransaction()) t.Rollback();
            if (!reservou) return;
            try {
                numero = ReservaNumeroNFCe(codVen, false);
            } catch (const std::exception& e) {
                dm_.TextoLog("ERRO AO RESERVAR O NÚMERO DA NFC-e: " + std::string(e.what()));
            }
        };
        // Lets RotaOffline know that this issue carries a closing, which it writes if the commit
        // before sending did not.
        fechamentoNaEmissao_ = comFechamento;
        // The record before sending was committed (nothing to give back after it).
        bool gravada = false;
        // The key's emission kind (its 35th digit) says a contingency document.
        const bool chaveContingencia = chaveLinha.size() == 44 && chaveLinha[34] == '9';
        // The stored file is used for resending a contingency document and not while rebuilding
        // one. Without the test on reconstrucao_, the rebuild would load the refused file again.
        // An empty name sends the flow to the other branch, where the document is built from the
        // sale.
        const std::string guardada = reenvio && !reconstrucao_ && chaveContingencia && numero > 0
                                         ? ArquivoContingencia(PastaEnvioRetorno, serie, numero, chaveLinha)
                                         : std::string();
        if (!guardada.empty() && sys::FileExists(guardada)) {
            // Nothing to record before sending: the row already holds this document.
            t.Commit();
            // The document was already issued in contingency and cannot be sent without a
            // connection, so there is nothing more to do.
            if (!online) return false;
            nfce_.NotasFiscais.LoadFromFile(guardada);
            // The file must hold exactly one document with the key stored on the sale, so that a
            // file left by another issue is not sent for this one.
            if (nfce_.NotasFiscais.Count() != 1 || nfce_.NotasFiscais[0].NumID() != chaveLinha)
                throw nfe::EOrviNFeException("O XML da NFC-e emitida em contingência não confere com a venda: " + guardada);
            comoEmitida = true;
        } else try {
            // Document.
            nfe::NotaFiscal& nota = nfce_.NotasFiscais.Add();
            // Read in the unit of work itself: another transaction started while
            // it is open costs its commit two more forced page writes.
            PreencheNFCe(nota, codVen, numero, serie, reenvio, taxaEntrega, nomeDigitado, docDigitado,
                         reenvio ? descontoVen : Venda().DescontoVenda, t, clienteVenda);
            // Comes after PreencheNFCe, which sets the normal emission kind and the current time;
            // both would give another key or another moment than the customer's copy.
            if (reconstrucao_) {
                // A refused contingency document is issued again in contingency, with the
                // key the customer holds: its number, series, kind and moment.
                nfe::TIde& ide = nota.NFe.Ide;
                ide.tpEmis = dfe::teOffLine;
                ide.dEmi = ide.dSaiEnt = reconstrucao_->dEmi;
                ide.dhCont = reconstrucao_->dhCont;
                ide.xJust = reconstrucao_->xJust;
            }

            // Local file.
            const sys::TDateTime agora = sys::Now();
            // At 14:05:09 the name ends in _140509.xml, after the eight digits of day, month and
            // year. The series and number are in the folder's name.
            const std::string arquivo = util::OnlyNumbers(sys::FormatDateTime("dd/mm/yyyy", agora)) + "_" +
                                        util::OnlyNumbers(sys::FormatDateTime("hh:nn:ss", agora)) + ".xml";
            const std::string pasta = PastaDaLinha(PastaEnvioRetorno, serie, numero);
            std::filesystem::create_directories(pasta);
            nota.GerarXML();
            // Online, the sent file is written now and put in place, with its second name, while
            // the record before sending commits: both are on disk before anything goes out.
            sys::DurableFile envio;
            const std::string nomeEnvio = sys::IncludeTrailingPathDelimiter(pasta) + arquivo;
            if (online) {
                nota.Assinar();
                nfce_.PrepararGravacao(envio, nomeEnvio, nota.XMLOriginal());
                nota.NomeArq = nomeEnvio;
            } else {
                // Not signed here: without a connection RotaOffline generates the document again
                // in contingency and signs that one.
                nota.GravarXML(arquivo, sys::IncludeTrailingPathDelimiter(pasta));
            }

            // Validation.
            if (online) {
                try {
                    nota.Validar();
                } catch (const std::exception& e) {
                    // The refused document is kept as it was signed, alone.
                    if (!envio.Place()) dm_.TextoLog("NFC-e RECUSADA NA VALIDAÇÃO NÃO GRAVADA: " + nomeEnvio);
                    // Done before the message, so the CAIXA row does not stay locked while the
                    // operator reads it. The status list below then gets the number that was kept.
                    desiste();
                    UltimoErroNFCe = e.what();
                    if (mostrar) mensagem("Erro ao Enviar Nota:\r" + std::string(e.what()));
                    if (ws.Retorno.cStat > 0)
                        LinhaStatus(listaStatus, numero, ws.Retorno.cStat, ws.Retorno.xMotivo, codVen, false);
                    else
                        LinhaStatus(listaStatus, numero, ws.Enviar.cStat, ws.Enviar.xMotivo, codVen, false);
                    nfce_.NotasFiscais.Clear();
                    // Returns without passing through the error route: a document that fails
                    // validation is not offered in contingency and its sale stays open.
                    return false;
                }
                // The same bytes as the sent file: a second name of it, in the same folder.
                // Only an authorised document goes to the authorised folder.
                nota.NomeArq = nota.CalcularNomeArquivoCompleto({}, pasta);
            }

            // Record before sending. Not the previous document's reason: a document
            // stopped here (a kill, a lost answer) must not read as authorised.
            const std::string motivo = online ? std::string("Aguardando retorno da SEFAZ") : MotivoP();
            // Last statement of the unit of work: the key goes to the row before anything is sent,
            // so a lost answer still leaves the sale tied to the document that went out.
            q.SetSQL("update VENDAS set  CHAVE_NFCE=:CHAVE, DATAVALIDACAO = current_timestamp, XMOTIVONFCE=:motivo "
                     "where cod_ven=:venda ");
            q.ParamByName("CHAVE").SetAsString(SemNFe(nota.NFe.infNFe.ID));
            q.ParamByName("motivo").SetAsString(util::LeftStr(motivo, 255));
            q.ParamByName("venda").SetAsInteger(codVen);
            q.ExecSQL();
            if (online) {
                // Kept apart because envio was prepared under the first name, and NomeArq now
                // holds the second one.
                const std::string segundo = nota.NomeArq;
                // A file that could not be put in place after the commit leaves the sale
                // closed and its NFC-e pending, not sent: the error route below.
                std::exception_ptr falhaArquivo;
                try {
                    t.Commit([&] {
                        if (!envio.Place({segundo}))
                            throw nfe::EOrviNFeException("Não foi possível gravar o arquivo: " + nomeEnvio);
                    });
                } catch (...) {
                    // Still in a transaction means that the commit did not happen: the exception
                    // goes on and the outer handler gives the work back. Otherwise the records are
                    // stored and only the file failed, so the error waits until gravado_ and
                    // gravada say so.
                    if (t.InTransaction()) throw;
                    falhaArquivo = std::current_exception();
                }
                if (comFechamento) gravado_ = fechamento_;
                gravada = true;
                if (falhaArquivo) std::rethrow_exception(falhaArquivo);
            } else {
                confirma();
            }
        } catch (...) {
            // After the commit there is nothing to roll back, and the number already belongs to
            // the sale.
            if (!gravada) desiste();
            throw;
        }
        // Both branches above leave the document in the list, one loaded from the file and the
        // other built from the sale, so it is taken again from there.
        nfe::NotaFiscal& nota = nfce_.NotasFiscais[0];
        const std::string chaveDoc = SemNFe(nota.NFe.infNFe.ID);

        if (!online) return verificacaoFinal();

        // Still true in the error route when Envia throws. That is how a failure of the link is
        // told from one in the steps before or after it.
        enviando = true;
        ws.Envia("1", true, false);
        enviando = false;
        // An authorisation that does not name this document (another key, another digest)
        // authorises nothing: the document stays pending.
        if (RespostaAutoriza() && !ProtocoloDoDocumento(nota, chaveDoc))
            throw nfe::EOrviNFeException("A resposta da SEFAZ não se refere à NFC-e enviada (chave " + chaveDoc +
                                         "): a NFC-e continua pendente de envio.");

        // Success.
        if (ws.Retorno.cStat > 0) LinhaStatus(listaStatus, numero, ws.Retorno.cStat, ws.Retorno.xMotivo, codVen, true);
        else if (ws.Enviar.cStat > 0) LinhaStatus(listaStatus, numero, ws.Enviar.cStat, ws.Enviar.xMotivo, codVen, true);
        // The answer's records: one unit of work.
        const bool autorizadaSincrona = ws.Retorno.cStat == 0 && ws.Enviar.cStat == 100;
        {
            TransactionScope scope(t);
            const std::string chave = RegraChave(chaveDoc);
            // Runs for any status that came back without an exception. The protocol is whatever
            // the answer filled in, and OFFLINE goes to 0 because the authority has now answered.
            q.SetSQL("update VENDAS set  CHAVE_NFCE=:CHAVE, DATAVALIDACAO = current_timestamp, OFFLINE=0, "
                     "NFCE_PROTOCOLO=:PROT where cod_ven=:venda");
            if (chave.empty()) q.ParamByName("CHAVE").Clear();
            else q.ParamByName("CHAVE").SetAsString(chave);
            q.ParamByName("PROT").SetAsString(nota.NFe.procNFe.nProt);
            q.ParamByName("venda").SetAsInteger(codVen);
            q.ExecSQL();
            // A duplicity keeps the number and stores the reason, while the key was already
            // replaced above by the one RegraChave found in the message.
            if ((ws.Retorno.cStat == 539 || ws.Enviar.cStat == 539) &&
                Contem(util::LowerCase(ws.Retorno.xMotivo), "duplicidade")) {
                q.SetSQL("update VENDAS set  NFCE_NUM=:NFCE_NUM, DATAVALIDACAO = current_timestamp,  OFFLINE=0, "
                         "NFCE_SERIE=:NFCE_SERIE, XMOTIVONFCE=:motivo where cod_ven=:venda ");
                q.ParamByName("NFCE_NUM").SetAsInteger(numero);
                q.ParamByName("NFCE_SERIE").SetAsInteger(serie);
                q.ParamByName("motivo").SetAsString(util::LeftStr(MotivoL(), 255));
                q.ParamByName("venda").SetAsInteger(codVen);
                q.ExecSQL();
            }
            // Only status 100 in Enviar, with none in Retorno, comes here. The reason replaces the
            // waiting text written before sending.
            if (autorizadaSincrona) {
                std::string m = MotivoL();
                if (m.empty()) m = "Autorizado o Uso da NFC-e";
                q.SetSQL("UPDATE VENDAS set  NFCE_NUM=:NFCE_NUM, DATAVALIDACAO = current_timestamp,  OFFLINE=0, "
                         "NFCE_SERIE=:NFCE_SERIE, XMOTIVONFCE=:motivo where cod_ven=:venda ");
                q.ParamByName("NFCE_NUM").SetAsInteger(numero);
                q.ParamByName("NFCE_SERIE").SetAsInteger(serie);
                q.ParamByName("motivo").SetAsString(util::LeftStr(m, 255));
                q.ParamByName("venda").SetAsInteger(codVen);
                q.ExecSQL();
            }
            scope.Commit();
        }
        // After the commit, so what is delivered to the accounting side is already recorded as
        // authorised.
        if (autorizadaSincrona) {
            contabil::EntregaContabil(dm_, nfce_, codVen, mostrar);
        }
        // The customer got the printed document in the first issue; a resend prints again only
        // when converter asks for it.
        if (!reenvio || converter) ImprimeDANFCe();
        resultado = true;
        return verificacaoFinal();
    } catch (const std::exception& e) {
        // A contingency document the authority refused is rebuilt from the sale, under
        // the contingency's rules: same number, series, kind and moment, so the same key.
        if (comoEmitida && RespostaRecusa() && nfce_.NotasFiscais.Count() > 0) {
            // The identity is copied into reconstrucao_ before the new call, because that call
            // clears the list this reference points into.
            const nfe::TIde& ide = nfce_.NotasFiscais[0].NFe.Ide;
            dm_.TextoLog("NFC-e DE CONTINGÊNCIA RECUSADA, EMITIDA DE NOVO: " + std::string(e.what()));
            reconstrucao_ = IdentidadeContingencia{ide.dEmi, ide.dhCont, ide.xJust};
            // The guard empties reconstrucao_ however the inner call ends, so the next sale is not
            // issued with this document's moment.
            struct Limpa {
                std::optional<IdentidadeContingencia>& r;
                ~Limpa() { r.reset(); }
            } limpa{reconstrucao_};
            // The call repeats itself once at most: with reconstrucao_ set the stored file is not
            // loaded, comoEmitida stays false, and another refusal takes the ordinary error route.
            return EmiteNFCe(mostrar, codVen, reenvio, listaStatus, converter);
        }
        // Error route: whatever fails here leaves the sale as the records above left it.
        const std::string erro = e.what();
        // Unreached, the authority answered nothing: the operator is told so, the log keeps the link's words.
        const bool semResposta = enviando && ws.Enviar.cStat == 0 && ws.Retorno.cStat == 0;
        // Bytes came back but no status could be read from them: the service answered wrongly.
        const std::string erroMostrado = !semResposta ? erro
                                         : ws.Respondeu() ? std::string(kSefazRespostaInvalida)
                                                          : std::string(kSefazInacessivel);
        // The raw error goes to UltimoErroNFCe and to the log, while the operator may see a
        // plainer text in its place.
        UltimoErroNFCe = erro;
        dm_.TextoLog("ERRO AO ENVIAR NOTA: " + erro);
        // An answer claiming an authorisation that failed its checks is not the reason to keep.
        const std::string motivoFalha = RespostaAutoriza() ? erro : MotivoL();
        if (RespostaAutoriza()) falhaEnvio_ = erro;
        try {
            // A resend shows no message from here; its caller reads the outcome in the status
            // list.
            if (!reenvio && mostrar)
                mensagem("Erro ao Enviar Nota:\r" + erroMostrado + "\rVerifique log de erro em " +
                         sys::IncludeTrailingPathDelimiter(dm_.Pasta) + "logPDV.txt");
            // Status 204 does not count as a refusal for RespostaRecusa, so its number and reason
            // are stored here, in a first issue and in a resend alike.
            if (ws.Enviar.cStat == 204 && numero > 0)
                Executa("update VENDAS set  NFCE_NUM=:NFCE_NUM, OFFLINE=0, NFCE_SERIE=:NFCE_SERIE, "
                        "XMOTIVONFCE=:motivo where cod_ven=:venda ",
                        [&](Query& q) {
                            q.ParamByName("NFCE_NUM").SetAsInteger(numero);
                            q.ParamByName("NFCE_SERIE").SetAsInteger(serie);
                            q.ParamByName("motivo").SetAsString(util::LeftStr(motivoFalha, 255));
                            q.ParamByName("venda").SetAsInteger(codVen);
                        });
            if (!reenvio) {
                // Contingency is for a service that cannot be reached: a refusal, in either
                // mode, is shown with its reason and the sale stays to be mended.
                if (ws.Retorno.cStat != 0 || RespostaRecusa() || nfce_.NotasFiscais.Count() == 0) {
                    // The row keeps the refusal's code and reason, not the text written before sending.
                    if (RespostaRecusa())
                        Executa("update VENDAS set XMOTIVONFCE=:motivo where cod_ven=:venda ", [&](Query& q) {
                            // Takes the status and the text from the same structure, Retorno
                            // first. A refusal 225 in Enviar alone is stored as "225 : " followed
                            // by its reason.
                            const bool retorno = ws.Retorno.cStat != 0;
                            const std::string texto =
                                std::to_string(retorno ? ws.Retorno.cStat : ws.Enviar.cStat) + " : " +
                                (retorno ? ws.Retorno.xMotivo : ws.Enviar.xMotivo);
                            q.ParamByName("motivo").SetAsString(util::LeftStr(texto, 255));
                            q.ParamByName("venda").SetAsInteger(codVen);
                        });
                    return online ? false : verificacaoFinal();
                }
                // With messages on, the operator decides, and a missing Pergunta hook counts as
                // no. With messages off, OfflineSemPerguntar decides.
                const bool offline = mostrar ? (dm_.Pergunta && dm_.Pergunta("Deseja Imprimir em modo Offline?", kTitulo))
                                             : OfflineSemPerguntar;
                // Declined, the sale keeps its number and the pending document from the record
                // before sending, and can be sent later.
                if (!offline) return false;
                RotaOffline(true, codVen, numero, serie, erro);
                resultado = true;
                return verificacaoFinal();
            }
            // One line goes to the list in any case. Without a status from the authority it has
            // status 0 and the text meant for the operator.
            if (ws.Retorno.cStat > 0) LinhaStatus(listaStatus, numero, ws.Retorno.cStat, ws.Retorno.xMotivo, codVen, false);
            else if (ws.Enviar.cStat > 0) LinhaStatus(listaStatus, numero, ws.Enviar.cStat, ws.Enviar.xMotivo, codVen, false);
            else LinhaStatus(listaStatus, numero, 0, erroMostrado, codVen, false);
            // The failure may have come before a document existed, for instance when the sale was
            // not found; then there is no key to store.
            if (nfce_.NotasFiscais.Count() > 0) {
                const std::string chave = RegraChave(SemNFe(nfce_.NotasFiscais[0].NFe.infNFe.ID));
                TransactionScope scope(dm_.IBTransaction());
                Query q(dm_.IBDatabaseServer());
                q.SetSQL("update VENDAS set  CHAVE_NFCE=:CHAVE,NFCE_PROTOCOLO=:PROT, XMOTIVONFCE=:motivo "
                         "where cod_ven=:venda ");
                if (chave.empty()) q.ParamByName("CHAVE").Clear();
                else q.ParamByName("CHAVE").SetAsString(chave);
                // The attempt was not accepted as authorised, so a protocol from an earlier one
                // must not stay beside it.
                q.ParamByName("PROT").SetAsString("");
                q.ParamByName("motivo").SetAsString(util::LeftStr(motivoFalha, 255));
                q.ParamByName("venda").SetAsInteger(codVen);
                q.ExecSQL();
                // A contingency document not yet authorised stays in contingency.
                const bool contingencia = comoEmitida || reconstrucao_;
                // The contingency variant leaves OFFLINE out of the update. With 0 there, a
                // document the customer already holds as offline would look like an ordinary
                // pending one.
                q.SetSQL(contingencia ? "update VENDAS set  NFCE_NUM=:NFCE_NUM, NFCE_SERIE=:NFCE_SERIE, "
                                        "XMOTIVONFCE=:motivo where cod_ven=:venda "
                                      : "update VENDAS set  NFCE_NUM=:NFCE_NUM, OFFLINE=0, NFCE_SERIE=:NFCE_SERIE, "
                                        "XMOTIVONFCE=:motivo where cod_ven=:venda ");
                q.ParamByName("NFCE_NUM").SetAsInteger(numero);
                q.ParamByName("NFCE_SERIE").SetAsInteger(serie);
                q.ParamByName("motivo").SetAsString(util::LeftStr(motivoFalha, 255));
                q.ParamByName("venda").SetAsInteger(codVen);
                q.ExecSQL();
                scope.Commit();
            }
            resultado = false;
            return online ? false : verificacaoFinal();
        } catch (const std::exception& e2) {
            // A failure while handling the failure: logged, the sale keeps what was stored, not issued.
            dm_.TextoLog("ERRO NO TRATAMENTO DA NFC-e: " + std::string(e2.what()));
            if (mostrar) mensagem("Erro ao Enviar Nota:\r" + std::string(e2.what()));
            return false;
        }
    }
}

// Reads in the issue's own unit of work as it stands (no commit here): it stays open meanwhile.
void TProcedimentosFiscais::PreencheNFCe(nfe::NotaFiscal& nota, int codVen, int numero, int serie, bool reenvio,
                                         Currency taxaEntrega, const std::string& nomeDigitado,
                                         const std::string& docDigitado, Currency descontoVenda,
                                         platform::db::Transaction& unidade, int clienteVenda) {
    // Fills the document in an order that matters: the issuer's tax regime decides how the items
    // are taxed, the items give the totals, and the resend's payments are compared with the total.
    // Everything is read through the transaction received, so it sees the closing's rows that are
    // not committed yet.
    nfe::TNFe& n = nota.NFe;
    n.infNFe.Versao = 4.00;
    nfe::TIde& ide = n.Ide;
    ide.serie = serie;
    ide.nNF = numero;
    ide.natOp = "VENDA";
    ide.indPag = nfe::ipVista;
    ide.modelo = 65;
    ide.dEmi = sys::Now();
    ide.dSaiEnt = ide.dEmi;
    ide.tpNF = nfe::tnSaida;
    ide.tpEmis = dfe::teNormal;
    ide.tpAmb = nfce_.Configuracoes().WebServices().Ambiente;
    const std::string sn = std::to_string(serie) + std::to_string(numero);
    // The numeric code comes from series and number alone, so building the document again gives
    // the same one, which the rebuild of a contingency document depends on. Series 1 and number
    // 123 give 1123 and the digit 1, so 11231.
    const std::string cnf = sn + std::to_string(DigitoModulo11(sn));
    // The key holds eight digits: a longer value keeps its last eight.
    ide.cNF = std::stoi(cnf.size() > 8 ? cnf.substr(cnf.size() - 8) : cnf);
    ide.verProc = "v9.0";
    ide.finNFe = nfe::fnNormal;
    ide.tpImp = nfe::tiNFCe;
    ide.indFinal = nfe::cfConsumidorFinal;
    ide.indPres = nfe::pcPresencial;

    const TResponsavelTecnico& rt = dm_.config.ResponsavelTecnico;
    if (rt.Ativar) {
        n.infRespTec.CNPJ = rt.CNPJ;
        n.infRespTec.xContato = rt.NomeContato;
        n.infRespTec.email = rt.Email;
        n.infRespTec.fone = util::OnlyNumbers(rt.Telefone);  // a blank left in would fail the layout
    }

    std::string ufEmit;
    {
        TQueryPreparada q = Preparada(unidade);
        q.SetSQL("select * from empresa where cod_emp=:cod_emp");
        q.ParamByName("cod_emp").SetAsInteger(dm_.sessao.CodEmp);
        q.Open();
        const std::string mun = q.FieldByName("CODIGO_MUNICIPIO").AsString();
        // A blank municipality is logged here and the filling goes on with code 0.
        if (util::Trim(mun).empty()) dm_.TextoLog("ERRO AO ENVIAR NOTA: CODIGO_MUNICIPIO=" + mun);
        const int cMun = sys::StrToIntDef(util::Trim(mun), 0);
        ide.cMunFG = cMun;
        ufEmit = util::Trim(q.FieldByName("EST_EMP").AsString());
        // Set before the date of issue, which is worked out from this state code and replaces the
        // machine's time put in above.
        ide.cUF = dfe::UFToCodigoUF(ufEmit);
        // The issuing state's time, whatever the machine's zone.
        ide.dEmi = AgoraNoEstado(nfce_, ide.cUF);
        ide.dSaiEnt = ide.dEmi;
        nfe::TEmit& e = n.Emit;
        e.CNPJCPF = RetiraMascaraCompleta(q.FieldByName("CNPJ_EMP").AsString());
        e.IE = RetiraMascaraCompleta(q.FieldByName("INSC_EMP").AsString());
        e.xNome = q.FieldByName("RAZAO_EMP").AsString();
        e.xFant = q.FieldByName("FANTASIA_EMP").AsString();
        e.EnderEmit.fone = util::OnlyNumbers(q.FieldByName("TEL_EMP").AsString());
        e.EnderEmit.CEP = sys::StrToIntDef(RetiraMascaraCompleta(q.FieldByName("CEP_EMP").AsString()), 0);
        e.EnderEmit.xLgr = q.FieldByName("END_EMP").AsString();
        e.EnderEmit.nro = q.FieldByName("NUMERO_EMP").AsString();
        e.EnderEmit.xBairro = q.FieldByName("BAI_EMP").AsString();
        e.EnderEmit.cMun = cMun;
        e.EnderEmit.xMun = q.FieldByName("CID_EMP").AsString();
        e.EnderEmit.UF = ufEmit;
        e.EnderEmit.cPais = 1058;
        e.EnderEmit.xPais = "BRASIL";
        // Type 0 is the simplified regime and any other value the normal one. The items read this
        // choice below to take CSOSN or CST.
        e.CRT = q.FieldByName("TIPO_EMP").AsInteger() == 0 ? nfe::crtSimplesNacional : nfe::crtRegimeNormal;
        q.Close();
    }

    // Consumer: the open sale's in a first issue; a resend's is the sale row's, as the sale
    // screen has gone on to other sales since.
    {
        int cliente = Venda().CodCliente, padrao = Venda().CodClientePadrao;
        if (reenvio) {
            cliente = clienteVenda;
            TQueryPreparada p = Preparada(unidade);
            p.SetSQL("SELECT CLIENTE_PADRAO_VENDA FROM PARAMETROS WHERE COD_EMP = :EMP");
            p.ParamByName("EMP").SetAsInteger(dm_.sessao.CodEmp);
            p.Open();
            // No parameter row, or a null one, means no default customer, and then any customer
            // code other than 0 is identified.
            padrao = p.Eof() || p.Fields(0).IsNull() ? 0 : p.Fields(0).AsInteger();
            p.Close();
        }
        TQueryPreparada q = Preparada(unidade);
        q.SetSQL("select C.*, E.EST_EMP from CLIENTE C inner join EMPRESA E on( E.COD_EMP=:EMP ) where C.COD_CLI=:CLI");
        q.ParamByName("EMP").SetAsInteger(dm_.sessao.CodEmp);
        q.ParamByName("CLI").SetAsInteger(cliente);
        q.Open();
        const std::string doc = util::Trim(docDigitado);
        // The default customer stands for an unidentified buyer, so only another customer that
        // exists goes in with its register. Otherwise the name and document typed at the sale are
        // used, when both are filled and the document is valid and not one of the two filler
        // numbers. Failing that, the document has no buyer.
        if (cliente != padrao && !q.Eof()) {
            n.Dest.indIEDest = nfe::inNaoContribuinte;
            n.Dest.CNPJCPF = RetiraMascaraCompleta(q.FieldByName("CNPJ_CLI").AsString());
            n.Dest.xNome = q.FieldByName("NOME_CLI").AsString();
        } else if (!util::Trim(nomeDigitado).empty() && !doc.empty() && doc != "000.000.000-00" &&
                   doc != "999.999.999-99" && ValidaCPFCNPJ(doc)) {
            n.Dest.indIEDest = nfe::inNaoContribuinte;
            n.Dest.xNome = nomeDigitado;
            n.Dest.CNPJCPF = RetiraMascaraCompleta(doc);
        }
        q.Close();
    }

    // Items.
    const bool simples = n.Emit.CRT == nfe::crtSimplesNacional;
    Currency totBC, totICMS, totProd, totDesc, totTrib;
    {
        TQueryPreparada q = Preparada(unidade);
        q.SetSQL("select I.*, P.*, U.descricao UNIDADE, G.aliquota_grp from itens_venda I inner join produto P on "
                 "( p.cod_pro = I.cod_pro ) inner join unidade_medida U on( U.codigo = P.codigo_unidade_saida ) "
                 "inner join grupo_icms G on( G.cod_grp = P.icms_cf_est ) where I.cod_ven =:venda and "
                 "I.CANCELADO=0 and I.cod_emp=:emp order by i.ordem");
        q.ParamByName("venda").SetAsInteger(codVen);
        q.ParamByName("emp").SetAsInteger(dm_.sessao.CodEmp);
        q.Open();
        struct Linha {
            int codPro, ordem, vendedor;
            std::string barra, desc, ncm, cest, cfop, unidade, anp, cst, csosn, orig, promocao;
            Currency quant, valor, desconto, red, aliq, ibpt, custo;
            // Quantity, discount and order are left out because they are what grouping combines.
            // Price, cost, seller and promotion must match, so the same product sold at two prices
            // stays on two lines.
            bool Igual(const Linha& o) const {
                return codPro == o.codPro && valor == o.valor && custo == o.custo && vendedor == o.vendedor &&
                       promocao == o.promocao && desc == o.desc && unidade == o.unidade && barra == o.barra;
            }
        };
        std::vector<Linha> linhas;
        const bool agrupar = dm_.sessao.AgruparItens;
        for (; !q.Eof(); q.Next()) {
            Linha l;
            l.codPro = q.FieldByName("COD_PRO").AsInteger();
            l.ordem = q.FieldByName("ORDEM").AsInteger();
            l.vendedor = q.FieldByName("COD_VEND").IsNull() ? 0 : q.FieldByName("COD_VEND").AsInteger();
            // A null cost or seller becomes zero, so rows without one can still be grouped
            // together.
            l.custo = q.FieldByName("VALOR_CUSTO").IsNull() ? Currency() : q.FieldByName("VALOR_CUSTO").AsCurrency();
            l.promocao = util::Trim(q.FieldByName("PRODUTO_PROMOCAO").AsString());
            l.barra = util::Trim(q.FieldByName("CODIGO_BARRA_PRO").AsString());
            l.desc = q.FieldByName("DESC_CUPOM").AsString();
            l.ncm = q.FieldByName("COD_NCM").AsString();
            l.cest = util::Trim(q.FieldByName("CEST").AsString());
            l.cfop = q.FieldByName("CFOP_VENDAS_CF_EST").AsString();
            l.unidade = q.FieldByName("UNIDADE").AsString();
            l.anp = util::OnlyNumbers(util::Trim(q.FieldByName("ANP").AsString()));
            l.cst = q.FieldByName("CST_CF_EST").AsString();
            l.csosn = util::Trim(q.FieldByName("CSOSN").AsString());
            l.orig = util::Trim(q.FieldByName("ORIG").AsString());
            l.quant = q.FieldByName("QUANT").AsCurrency();
            l.valor = q.FieldByName("VALOR").AsCurrency();
            l.desconto = q.FieldByName("DESCONTO").AsCurrency();
            l.red = q.FieldByName("RED_CF_EST").AsCurrency();
            l.aliq = q.FieldByName("ALIQUOTA_GRP").AsCurrency();
            l.ibpt = q.FieldByName("ALIQ_IBPT_NAC").AsCurrency();
            if (agrupar) {
                // One line per equal item: quantities and discounts summed, the last order kept. A
                // row whose total would round apart once summed stays a line of its own, so the
                // document's total stays the sale's.
                auto igual = std::find_if(linhas.begin(), linhas.end(), [&](const Linha& o) { return o.Igual(l); });
                // With truncation to cents, two rows of 0,25 at 0,30 are worth 0,07 each, 0,14
                // together, while 0,50 at 0,30 is 0,15; they stay apart. Rows whose totals add up
                // exactly are joined.
                if (igual != linhas.end() &&
                    venda::TotalItemCupom(igual->quant + l.quant, l.valor, dm_.sessao.TruncarCaixa) ==
                        venda::TotalItemCupom(igual->quant, l.valor, dm_.sessao.TruncarCaixa) +
                            venda::TotalItemCupom(l.quant, l.valor, dm_.sessao.TruncarCaixa)) {
                    igual->quant += l.quant;
                    igual->desconto += l.desconto;
                    igual->ordem = std::max(igual->ordem, l.ordem);
                    continue;
                }
            }
            linhas.push_back(l);
        }
        q.Close();
        // Joining can move a line down. With A, B and A in orders 1, 2 and 3, the joined A takes
        // order 3 and must come after B.
        if (agrupar)
            std::stable_sort(linhas.begin(), linhas.end(), [](const Linha& a, const Linha& b) { return a.ordem < b.ordem; });

        const int N = static_cast<int>(linhas.size());
        std::vector<Currency> liquidos;
        for (const Linha& l : linhas) {
            // The item's discount counts by its size, whichever sign it was stored with, so the
            // net value is never above the gross one.
            const Currency proprio = l.desconto < Currency() ? -l.desconto : l.desconto;
            liquidos.push_back(venda::TotalItemCupom(l.quant, l.valor, dm_.sessao.TruncarCaixa) - proprio);
        }
        // Splits the sale's discount over the lines according to their net values. The shares come
        // in the same order as the lines and are read below by the same index, so the lines must
        // not be reordered after this point.
        const std::vector<Currency> cotas = venda::RateiaDesconto(liquidos, descontoVenda);
        const Currency cem = Currency::FromRaw(100 * Currency::kScale);
        for (int i = 0; i < N; ++i) {
            const Linha& l = linhas[static_cast<std::size_t>(i)];
            nfe::TDetCollectionItem& d = n.Det.New();
            nfe::TProd& p = d.Prod;
            // Numbered from 1 without gaps, whatever orders the cancelled or grouped rows left in
            // the sale.
            p.nItem = i + 1;
            p.cProd = std::to_string(l.codPro);
            // A missing or invalid barcode is replaced by one made from the product code, so 2701
            // goes out as 0000000027014.
            p.cEAN = p.cEANTrib = EAN13Valido(l.barra) ? l.barra : GeraCodigoEAN13(std::to_string(l.codPro));
            p.xProd = l.desc;
            if (!l.anp.empty()) {
                p.comb.cProdANP = sys::StrToIntDef(l.anp, 0);
                p.comb.descANP = p.xProd;
                p.comb.UFcons = ufEmit;
            }
            p.NCM = util::Trim(l.ncm).empty() ? "99999999" : util::OnlyNumbers(l.ncm);
            p.CEST = l.cest;
            p.CFOP = l.cfop;
            p.uCom = p.uTrib = l.unidade;
            p.qCom = p.qTrib = l.quant;
            p.vUnCom = p.vUnTrib = l.valor.ToDouble();
            // The item total of the sale (truncated when the register truncates), so vNF is the sale's total.
            p.vProd = venda::TotalItemCupom(l.quant, l.valor, dm_.sessao.TruncarCaixa);
            // The item's own discount and its share of the sale's go out as one value: 1,00 of its
            // own and a share of 0,35 give 1,35.
            Currency desc = Dois(l.desconto + cotas[static_cast<std::size_t>(i)]);
            p.vDesc = desc < Currency() ? -desc : desc;
            // The whole delivery fee goes on the first line, so the sum of the lines agrees with
            // the total without any splitting.
            p.vOutro = i == 0 ? taxaEntrega : Currency();
            // At 13,45 % on an item of 41,85 the approximate tax is 5,6288, stored as 5,63.
            d.Imposto.vTotTrib = Dois(l.ibpt * p.vProd / cem);
            nfe::TICMS& icms = d.Imposto.ICMS;
            bool ok = false;
            if (!simples) {
                icms.orig = dfe::oeNacional;
                // Takes the second and third characters, so "020" gives "20". The first one is
                // dropped, and the origin is fixed as national above.
                const std::string codigo = util::Copy(l.cst, 2, 2);
                icms.CST = dfe::StrToCSTIcms(ok, codigo);
                // An unknown code stops the issue before anything is sent: EmiteNFCe gives the
                // closing back and keeps the number.
                if (!ok) throw nfe::EOrviNFeException("Valor string inválido para TCSTIcms: " + codigo);
                if (codigo == "00" || codigo == "20") {
                    icms.modBC = nfe::dbiValorOperacao;
                    // The unconditional discounts stay out of the base, the other expenses enter it.
                    const Currency base = p.vProd - p.vDesc + p.vOutro + p.vFrete + p.vSeg;
                    if (codigo == "20") {
                        icms.pRedBC = l.red;
                        icms.vBC = Dois(base * l.red / cem);
                    } else {
                        icms.vBC = base;
                    }
                    icms.pICMS = l.aliq;
                    // With code 00, an item of 41,85 with 1,85 of discount and 5,00 of other
                    // expenses has a base of 45,00, and at 18 % the tax is 8,10.
                    icms.vICMS = Dois(icms.vBC * icms.pICMS / cem);
                    totBC = Dois(totBC + icms.vBC);
                    totICMS = Dois(totICMS + icms.vICMS);
                } else if (codigo == "60") {
                    icms.modBC = nfe::dbiValorOperacao;
                }
            } else {
                // In the simplified regime the item carries CSOSN and the product's own origin,
                // with no base or tax added to the totals. A blank or unknown value in either
                // stops the issue.
                icms.CSOSN = dfe::StrToCSOSNIcms(ok, l.csosn);
                if (!ok) throw nfe::EOrviNFeException("Valor string inválido para TCSOSNIcms: " + l.csosn);
                icms.orig = dfe::StrToOrigemMercadoria(ok, l.orig);
                if (!ok) throw nfe::EOrviNFeException("Valor string inválido para TOrigemMercadoria: " + l.orig);
                // The tax reform's IBS/CBS group, while its calculation is switched on.
                if (dm_.config.AtivarCalculo) {
                    d.Imposto.IBSCBS.CST = dfe::cst410;
                    d.Imposto.IBSCBS.cClassTrib = "410999";
                }
            }
            // Adds the values already rounded on each line, so the totals are the exact sum of
            // what the lines show.
            totProd += p.vProd;
            totDesc += p.vDesc;
            totTrib += d.Imposto.vTotTrib;
        }
    }

    nfe::TICMSTot& t = n.Total.ICMSTot;
    t.vBC = simples ? Currency() : totBC;
    t.vICMS = simples ? Currency() : totICMS;
    t.vTotTrib = totTrib;
    t.vProd = totProd;
    t.vDesc = Dois(totDesc);
    t.vOutro = taxaEntrega > Currency() ? taxaEntrega : Currency();
    // Products of 41,85 with a fee of 5,00 and a discount of 1,85 give 45,00.
    t.vNF = t.vProd + t.vOutro - t.vDesc;
    n.Transp.modFrete = nfe::mfSemFrete;

    // Payments.
    auto tipo = [](const std::string& codigo) {
        bool ok = false;
        return nfe::StrToFormaPagamento(ok, codigo);
    };
    auto bandeira = [](const std::string& b) {
        bool ok = false;
        const auto v = nfe::StrToBandeiraCartao(ok, util::Trim(b));
        // A blank or unknown card brand falls back to code 01 instead of stopping the issue.
        return ok ? v : nfe::StrToBandeiraCartao(ok, "01");
    };
    if (!reenvio) {
        TFormaPagamento forma;
        for (const TPagamentoEfetuado& pe : Venda().PagamentosEfetuados) {
            // Entries of zero or less are not declared as payments.
            if (pe.VALOR <= Currency()) continue;
            const TFormaPagamento f = dm_.FormaUsaTEF(pe.CODFORMA, unidade);
            if (!f.Descricao.empty()) forma = f;
            else forma.USA_TEF = false;
            auto& pg = n.pag.New();
            const std::string tp = TipoPagamentoNFCe(forma.Descricao);
            pg.tPag = tipo(tp);
            // Only cards carry the acquirer's CNPJ, the brand and the authorisation code;
            // tpIntegra tells whether the payment went through the integrated terminal.
            if (tp == "03" || tp == "04") {
                pg.CNPJ = dm_.config.CnpjCredenciadora;
                pg.tBand = bandeira(pe.TEF_BANDEIRA);
                pg.cAut = pe.TEF_AUT;
                pg.tpIntegra = forma.USA_TEF ? nfe::tiPagIntegrado : nfe::tiPagNaoIntegrado;
            } else if (tp == "17") {
                pg.tpIntegra = nfe::tiPagNaoIntegrado;
            }
            pg.vPag = pe.VALOR;
        }
        n.pag.vTroco = Venda().TrocoVenda;
    } else {
        TQueryPreparada q = Preparada(unidade);
        // The change is stored as a payment row of type TR, so it is left out of the list and
        // summed apart by the inner select, which repeats the same sum on every row.
        q.SetSQL("select V.COD_FORMA, V.VALOR, F.TIPO, F.DESCRICAO, F.USA_TEF, V.TEF_BANDEIRA, V.TEF_AUT, "
                 "(select coalesce(sum(T.VALOR), 0) from VENDAS_FORMAS_PAGAMENTO T inner join FORMAS_PAGAMENTO G on "
                 "G.CODIGO = T.COD_FORMA where T.COD_VENDA = V.COD_VENDA and G.TIPO = 'TR') TROCO "
                 "from VENDAS_FORMAS_PAGAMENTO V inner join FORMAS_PAGAMENTO F on F.CODIGO = V.COD_FORMA "
                 "where V.COD_VENDA = :cod_venda and F.TIPO not in ('TR', 'TV')");
        q.ParamByName("cod_venda").SetAsInteger(codVen);
        q.Open();
        bool primeiro = true;
        for (; !q.Eof(); q.Next()) {
            // Taken from the first row, as the sum is the same on all of them, and before the test
            // on the value, so a first row of zero still brings the change.
            if (primeiro) n.pag.vTroco = q.FieldByName("TROCO").AsCurrency();
            primeiro = false;
            if (q.FieldByName("VALOR").AsCurrency() <= Currency()) continue;
            const std::string desc = q.FieldByName("DESCRICAO").AsString();
            auto& pg = n.pag.New();
            std::string tp = TipoPagamentoNFCe(desc);
            if (tp == "04") tp = "03";
            pg.tPag = tipo(tp);
            if (tp == "03") {
                // The terminal's details are filled only for forms that use TEF; the other cards
                // go as not integrated and without them.
                if (util::Trim(q.FieldByName("USA_TEF").AsString()) == "S") {
                    pg.tpIntegra = nfe::tiPagIntegrado;
                    pg.CNPJ = dm_.config.CnpjCredenciadora;
                    pg.tBand = bandeira(q.FieldByName("TEF_BANDEIRA").AsString());
                    pg.cAut = q.FieldByName("TEF_AUT").AsString();
                } else {
                    pg.tpIntegra = nfe::tiPagNaoIntegrado;
                }
            } else if (tp == "17") {
                pg.tpIntegra = nfe::tiPagNaoIntegrado;
            }
            pg.vPag = q.FieldByName("VALOR").AsCurrency();
        }
        q.Close();
        // A single payment below the document's total is raised to it: 40,00 against 45,00 goes
        // out as 45,00. Two or more payments go as stored, since nothing here says which one
        // should take the difference.
        if (n.pag.Count() == 1 && n.pag[0].vPag < t.vNF) n.pag[0].vPag = t.vNF;
    }
    // No additional information goes out with the document, for the consumer or for the tax
    // authority.
    n.InfAdic.infCpl.clear();
    n.InfAdic.infAdFisco.clear();
}

}  // namespace pos
