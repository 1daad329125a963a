/*
 * Runs two lists of NFC-e sales, a manager's filtered list and a till's pending sends, and carries
 * out consulting, sending, cancelling, voiding, recovering and printing on their rows. Rows come
 * from VENDAS through one shared select and are held in a list that can read its source lazily.
 * The shared operations find the current row through an index, call the authority through the
 * NFC-e component, write the answer to the sale and then usually reload the list through the
 * subclass. A reload replaces the rows, so code that needs a row afterwards copies it or its sale
 * code first. Configura has to fill the folder paths before files are looked up, and the
 * component's loaded documents and last answer are shared state that the next operation
 * overwrites.
 */
#include "pos/gerenciador/gerenciador.h"
#include "pos/core/consulta.h"

#include <fiscal/dfe/fusohorario.h>
#include <platform/db/memdataset.h>
#include <platform/db/query.h>
#include <platform/db/transaction.h>
#include <platform/sys/format.h>
#include <platform/sys/paths.h>
#include <platform/util/text.h>

#include <algorithm>
#include <filesystem>
#include <sstream>
#include <stdexcept>

namespace pos::gerenciador {

namespace nfe = fiscal::nfe;
namespace dfe = fiscal::dfe;
namespace fs = std::filesystem;

namespace {

// What a consultation or the event answers for a document the authority holds cancelled.
bool Cancelada(int cStat) { return fiscal::nfe::TOrviNFe::CstatCancelada(cStat); }

// The select shared by the manager's filter, the number search and the pending list; each appends
// its own where clause, so the trailing space is needed. The left joins keep sales without a
// client or sale type. A column added here must also be read in LeLinha to reach the row.
constexpr const char* kCampos =
    "select v.DATA_VEN, v.INUTILIZADA, v.COD_VEN, v.NFCE_SERIE, v.NFCE_NUM, c.NOME_CLI, v.TOTAL_VEN, t.NOME_TPV, "
    "v.NFCE_CANCELADA, v.CHAVE_NFCE, v.OFFLINE, v.DATA_HORA_VEN, v.NFCE_PROTOCOLO, v.XMOTIVONFCE "
    "from VENDAS v left join CLIENTE c on c.cod_cli = v.cod_cli left join TIPO_VENDA t on t.cod_tpv = v.cod_tpv ";

// Turns the query's current record into a row without moving the query. Null dates become 0.0, so
// later code sees a plain number and no separate null state for them.
LinhaNFCe LeLinha(const Query& q) {
    const auto data = [&](const char* campo) {
        const auto& f = q.FieldByName(campo);
        return f.IsNull() ? 0.0 : f.AsDateTime();
    };
    LinhaNFCe l;
    l.DATA_VEN = data("DATA_VEN");
    l.DATA_HORA_VEN = data("DATA_HORA_VEN");
    l.INUTILIZADA = q.FieldByName("INUTILIZADA").AsInteger();
    l.COD_VEN = q.FieldByName("COD_VEN").AsInteger();
    l.NFCE_SERIE = q.FieldByName("NFCE_SERIE").AsInteger();
    l.NFCE_NUM = q.FieldByName("NFCE_NUM").AsInteger();
    l.OFFLINE = q.FieldByName("OFFLINE").AsInteger();
    l.NOME_CLI = q.FieldByName("NOME_CLI").AsString();
    l.NOME_TPV = q.FieldByName("NOME_TPV").AsString();
    l.NFCE_CANCELADA = q.FieldByName("NFCE_CANCELADA").AsString();
    // Kept apart from the key's text so that a null key can still be told from an empty one once
    // the row has left the query.
    l.ChaveNula = q.FieldByName("CHAVE_NFCE").IsNull();
    l.CHAVE_NFCE = q.FieldByName("CHAVE_NFCE").AsString();
    l.NFCE_PROTOCOLO = q.FieldByName("NFCE_PROTOCOLO").AsString();
    l.XMOTIVONFCE = q.FieldByName("XMOTIVONFCE").AsString();
    l.TOTAL_VEN = q.FieldByName("TOTAL_VEN").AsCurrency();
    return l;
}

// Reads from the query's current record to its end and holds it all in memory, so the query must
// already be open. Used where the result is small or the transaction ends right after; the
// manager's filter reads lazily instead.
std::vector<LinhaNFCe> Le(Query& q) {
    std::vector<LinhaNFCe> r;
    for (; !q.Eof(); q.Next()) r.push_back(LeLinha(q));
    return r;
}

bool Vazio(const std::string& s) { return util::Trim(s).empty(); }

// One statement in a fresh unit of work of the server transaction.
void Executa(TDM& dm, const std::string& sql, const std::function<void(Query&)>& params) {
    // The commit is the last step, so an exception while binding or executing leaves the function
    // before it is reached and passes to the caller.
    TransactionScope scope(dm.IBTRServer());
    Query q(dm.IBDatabaseServer(), dm.IBTRServer());
    q.SetSQL(sql);
    params(q);
    q.ExecSQL();
    scope.Commit();
}

}  // namespace

// The order of the tests decides the state when several hold. A row with OFFLINE = 1 and a
// protocol is still Offline, and one with INUTILIZADA = 1 is Inutilizada whatever its other
// columns say. A row matching nothing is Pendente.
EstadoNFCe EstadoDaLinha(const LinhaNFCe& l) {
    // A number entered for voiding is voided only once the authority has it (INUTILIZADA).
    if (l.INUTILIZADA == 1) return EstadoNFCe::Inutilizada;
    // The key column doubles as a marker here: instead of an access key it holds a fixed text
    // until the voiding is done. Tested before the protocol, so such a row never shows as sent.
    if (l.CHAVE_NFCE == kLancamentoInutilizacao) return EstadoNFCe::Pendente;
    if (l.OFFLINE == 1) return EstadoNFCe::Offline;
    if (l.NFCE_CANCELADA == "S") return EstadoNFCe::Cancelada;
    if (!Vazio(l.NFCE_PROTOCOLO)) return EstadoNFCe::Enviada;
    return EstadoNFCe::Pendente;
}

// Splits on commas only and keeps order and duplicates, so "12, 15,12" gives 12, 15, 12. Empty
// text gives an empty list.
std::vector<int> NumerosDaFaixa(const std::string& texto) {
    std::vector<int> r;
    std::stringstream ss(texto);
    std::string parte;
    while (std::getline(ss, parte, ',')) {
        parte = util::Trim(parte);
        // Parts that are not a short number are dropped silently; the test must precede std::stoi,
        // which throws on text without digits.
        if (!contabil::NumeroCurto(parte)) continue;
        r.push_back(std::stoi(parte));
    }
    return r;
}

// Asks the authority whether its service is up and returns the text to show, with tipo set to INFO
// or ERRO to match. Standard exceptions become the ERRO text, so callers need no try of their own
// for them.
std::string ConsultaStatusServico(nfe::TOrviNFe& nfce, std::string& tipo) {
    try {
        auto& s = nfce.WebServices->StatusServico;
        s.Executar();
        tipo = "INFO";
        return "Status NFCe : " + s.xMotivo + "(" + std::to_string(s.cStat) + ")";
    } catch (const std::exception& e) {
        tipo = "ERRO";
        return std::string("ERRO NFCe: ") + e.what();
    }
}

// Counts UTF-8 characters, not bytes: continuation bytes have the form 10xxxxxx and are skipped.
// "ação" takes 6 bytes and counts as 4. Cancelar measures the justification with it, since size()
// would count each accented letter twice.
std::size_t Caracteres(const std::string& texto) {
    std::size_t n = 0;
    for (unsigned char c : texto)
        if ((c & 0xC0) != 0x80) ++n;
    return n;
}

std::string TextoPendentesPlural(std::size_t n) {
    return "Foram encontradas no sistema: " + sys::FormatFloat("000", static_cast<double>(n)) + " NFC-e Pendentes!";
}

// Zero takes the singular wording too, because the test is n < 2. The number is padded to three
// digits, so 7 shows as 007.
std::string TextoPendentes(int n) {
    if (n < 2) return "Foi encontrado no sistema: " + sys::FormatFloat("000", n) + " NFC-e Pendente!";
    return TextoPendentesPlural(static_cast<std::size_t>(n));
}

// ---- the list ----

ListaNFCe::ListaNFCe(std::vector<LinhaNFCe> linhas) {
    // The rows are moved in and no source is set, so a list built this way has nothing left to
    // read.
    e_->linhas.assign(std::make_move_iterator(linhas.begin()), std::make_move_iterator(linhas.end()));
}

// Nothing is read here. The source is called later, one row at a time, as far as the list is asked
// for, so whatever it captures must live as long as the list does.
ListaNFCe::ListaNFCe(Fonte fonte) { e_->fonte = std::move(fonte); }

// Makes at least n rows available, or as many as the source has. With 3 rows held, LeAte(5) calls
// the source at most twice. Being const it still changes the state behind e_, so even reading a
// list through a const reference may run the query.
void ListaNFCe::LeAte(std::size_t n) const {
    Estado& e = *e_;
    while (e.fonte && e.linhas.size() < n) {
        LinhaNFCe l;
        bool veio = false;
        try {
            veio = e.fonte(l);
        } catch (...) {
            // A failed read gives no more rows; those read stay.
            e.fonte = nullptr;
            throw;
        }
        // Dropping the source marks the end, so it is not called again after it has answered
        // false, and whatever it held can be released.
        if (!veio) {
            e.fonte = nullptr;
            break;
        }
        e.linhas.push_back(std::move(l));
    }
}

// The count is known only after the whole source is read, so on a lazy list this costs the full
// query. Use empty() or Ate() where one row is enough.
std::size_t ListaNFCe::size() const {
    LeAte(static_cast<std::size_t>(-1));
    return e_->linhas.size();
}

// Reads one row at most, so it is cheap on a long period.
bool ListaNFCe::empty() const { return Ate(0) == nullptr; }

// Null means the list ends before i, which lets a loop walk the rows without asking for the size.
// The pointer refers to a row inside the list, so it must not be used once the list has been
// cleared or replaced.
const LinhaNFCe* ListaNFCe::Ate(std::size_t i) const {
    LeAte(i + 1);
    return i < e_->linhas.size() ? &e_->linhas[i] : nullptr;
}

// For callers that already know the row exists; past the end it throws rather than returning null
// as Ate does.
const LinhaNFCe& ListaNFCe::operator[](std::size_t i) const {
    const LinhaNFCe* l = Ate(i);
    if (!l) throw std::out_of_range("ListaNFCe: row " + std::to_string(i) + " past the last");
    return *l;
}

// Counts what has been read so far and triggers no reading, unlike size().
std::size_t ListaNFCe::Lidas() const { return e_->linhas.size(); }
// True once the source has ended or failed. Having read the last row is not enough: with 10 rows
// in the source and 10 read, it stays false until an eleventh read answers false.
bool ListaNFCe::TodasLidas() const { return !e_->fonte; }

// Returns a copy of all the rows, reading the rest first. The batch operations loop over this copy
// so that a change of Lista in the middle does not disturb them.
std::vector<LinhaNFCe> ListaNFCe::Todas() const {
    LeAte(static_cast<std::size_t>(-1));
    return {e_->linhas.begin(), e_->linhas.end()};
}

// ---- shared operations ----

TOperacoesNFCe::TOperacoesNFCe(TDM& dm, nfe::TOrviNFe& nfce, TProcedimentosFiscais& fiscal, contabil::TQuorvela& lib)
    : dm_(dm), nfce_(nfce), fiscal_(fiscal), lib_(lib) {
    // Default handlers, which the owner may replace. Both capture this, so the object must not be
    // copied or moved while they are in use.
    Mensagem = [this](const std::string& t, const std::string& titulo, const std::string& tipo) {
        if (dm_.Aviso) dm_.Aviso(t, titulo, tipo);
    };
    Configura = [this] {
        // The folders returned here are what XmlAutorizada and the event paths build on, so
        // operations call Configura before looking for files.
        pastas = ConfiguraNFCe(dm_, nfce_);
        AjustaEstacaoNFCe(dm_, nfce_);
    };
}

// The current row, or null when Atual is negative or past the end. That covers an empty list,
// where Atual is 0, so callers test the pointer and need no check of the index. It reads a lazy
// list only up to that row.
const LinhaNFCe* TOperacoesNFCe::Linha() const {
    if (Atual < 0) return nullptr;
    return Lista.Ate(static_cast<std::size_t>(Atual));
}

void TOperacoesNFCe::Msg(const std::string& t, const std::string& titulo, const std::string& tipo) {
    if (Mensagem) Mensagem(t, titulo, tipo);
}

// Moves Atual to the row of a sale, usually after a reload. If the sale is no longer listed, Atual
// stays as it was and the list has been read to its end.
void TOperacoesNFCe::Posiciona(int codVen) {
    // Read only as far as the row.
    for (std::size_t i = 0; const LinhaNFCe* l = Lista.Ate(i); ++i)
        if (l->COD_VEN == codVen) {
            Atual = static_cast<int>(i);
            return;
        }
}

// Its callbacks capture this and db points into dm_, so the result is meant for use within the
// calling operation and not for keeping.
contabil::Estacao TOperacoesNFCe::Estacao() {
    contabil::Estacao e;
    e.db = &dm_.IBDatabaseServer();
    e.Pasta = dm_.Pasta;
    e.CodEmp = dm_.sessao.CodEmp;
    e.CnpjEmpNum = dm_.sessao.CnpjEmpNum;
    e.Mensagem = [this](const std::string& t) { Msg(t); };
    e.Log = [this](const std::string& t) { dm_.TextoLog(t); };
    return e;
}

// Gives text such as SP/35, added to error messages so that the operator sees which state the
// station is configured for.
std::string TOperacoesNFCe::Uf() const {
    const auto& w = nfce_.Configuracoes().WebServices();
    return w.UF() + "/" + std::to_string(w.UFCodigo());
}

// Looks for the row's document in order: the folder for the sale's date, the events folder, then
// the contingency copy. When none exists it still returns the first path, so callers must test the
// file themselves and can name the expected place in their message.
std::string TOperacoesNFCe::XmlAutorizada(const LinhaNFCe& l) {
    const std::string nome = util::Trim(l.CHAVE_NFCE) + "-nfe.xml";
    const std::string xml = sys::IncludeTrailingPathDelimiter(
                                nfce_.Configuracoes().Arquivos().GetPathNFe(l.DATA_VEN, dm_.sessao.CnpjEmpNum, "", 65)) +
                            nome;
    // Stations that kept authorised documents among the events still find them there.
    const std::string antiga = pastas.Eventos.empty() ? "" : sys::IncludeTrailingPathDelimiter(pastas.Eventos) + nome;
    if (sys::FileExists(xml)) return xml;
    if (!antiga.empty() && sys::FileExists(antiga)) return antiga;
    // A contingency document not yet authorised is kept with the row's sent files.
    if (!pastas.EnvioRetorno.empty()) {
        const std::string guardada = ArquivoContingencia(pastas.EnvioRetorno, l.NFCE_SERIE, l.NFCE_NUM, l.CHAVE_NFCE);
        if (sys::FileExists(guardada)) return guardada;
    }
    return xml;
}

// The folder name is the series in three digits followed by the number in five: series 1 and
// number 42 give 00100042.
std::string TOperacoesNFCe::PastaRecuperacao(const LinhaNFCe& l) const {
    return sys::IncludeTrailingPathDelimiter(pastas.EnvioRetorno) + sys::FormatFloat("000", l.NFCE_SERIE) +
           sys::FormatFloat("00000", l.NFCE_NUM);
}

// Voids the current row's number at the authority and then marks the sale. Returns true when the
// authority accepted it or answered that a request for the number already exists, and false when
// nothing was selected, there is no connection or it was refused.
bool TOperacoesNFCe::Inutilizar() {
    if (Gerenciador() && !TemInternet()) {
        Msg(kSemInternet);
        return false;
    }
    const LinhaNFCe* l = Linha();
    if (!l) {
        Msg("Nenhuma NFCe foi selecionada!", "Inutilização de numeração", "INFO");
        return false;
    }
    // A copy, because Recarrega below replaces the list that l points into while the row is still
    // needed.
    const LinhaNFCe linha = *l;
    Configura();
    std::string cnpj;
    {
        TransactionScope scope(dm_.IBTransaction());
        Query q(dm_.IBDatabaseServer());
        q.SetSQL("select cnpj_emp from EMPRESA where cod_emp = :cod_emp");
        q.ParamByName("cod_emp").SetAsInteger(dm_.sessao.CodEmp);
        q.Open();
        if (!q.Eof()) cnpj = util::OnlyNumbers(q.Fields(0).AsString());
        q.Close();
        scope.Commit();
    }
    // The number belongs to its sale's year, not to the current one, on the
    // state's calendar (a sale the machine dated 1 January is of last year there
    // until the state's midnight).
    const auto& ws = nfce_.Configuracoes().WebServices();
    dfe::ConfigurarFusoHorario(ws.TimeZoneConf);
    const int ano = dfe::AnoDaNumeracaoDoDia(linha.DATA_VEN, ws.UFCodigo());
    // The key and the registered event below are both taken from the request file named in
    // inut.NomeArquivo.
    nfce_.Configuracoes().Geral().Salvar = true;
    auto& inut = nfce_.WebServices->Inutilizacao;
    try {
        // First and last number are the same, so the request covers just this row's number.
        nfce_.Inutilizar(cnpj, kJustificativaInutilizacao, ano, linha.NFCE_SERIE, linha.NFCE_NUM, linha.NFCE_NUM);
    } catch (const std::exception& e) {
        // The authority's own reason is preferred; the exception's text serves when the request
        // got no answer to read.
        const std::string motivo = inut.xMotivo.empty() ? e.what() : inut.xMotivo;
        Msg("Erro ao inutilizar, motivo: " + motivo);
        // The prefix is exactly 16 characters long. This answer means the number was requested
        // earlier, so the sale is marked voided as after a success, but its key is left alone and
        // no event is registered.
        if (motivo.compare(0, 16, "Ja existe pedido") == 0) {
            Executa(dm_, "UPDATE VENDAS SET INUTILIZADA = 1, DATAINUTILIZACAO = current_timestamp  Where COD_VEN=:COD_VEN ",
                    [&](Query& q) { q.ParamByName("COD_VEN").SetAsInteger(linha.COD_VEN); });
            // The index is put back rather than the sale, so the selection stays at the same
            // position. If the list has become shorter, Linha answers null.
            const int atual = Atual;
            Recarrega();
            Atual = atual;
            return true;
        }
        return false;
    }
    // The first 41 characters of the file name, without folder, become the sale's key and replace
    // the voiding marker if it was there. A shorter name is taken whole.
    const std::string id = sys::ExtractFileName(inut.NomeArquivo).substr(0, 41);
    Executa(dm_,
            "UPDATE VENDAS SET INUTILIZADA = 1, CHAVE_NFCE=:CHAVE, DATAINUTILIZACAO = current_timestamp  Where "
            "COD_VEN=:COD_VEN ",
            [&](Query& q) {
                q.ParamByName("CHAVE").SetAsString(id);
                q.ParamByName("COD_VEN").SetAsInteger(linha.COD_VEN);
            });
    contabil::Estacao e = Estacao();
    // Event kind 2 is the voiding; Cancelar registers with 1.
    contabil::RegistraEvento(e, lib_, linha.COD_VEN, 2, "", inut.NomeArquivo);
    Msg("Numeração Iutilizada", "Inutilização de numeração", "INFO");
    const int atual = Atual;
    Recarrega();
    // Only the pending window has the label, and the cast is unchecked: it relies on Gerenciador()
    // being false for TEnvioPendentes alone. A further subclass would have to respect that. With
    // an empty list the label is left as the reload set it.
    if (Gerenciador()) Atual = atual;
    else if (!Lista.empty()) static_cast<TEnvioPendentes*>(this)->lblnotas = TextoPendentesPlural(Lista.size());
    return true;
}

// Loads a document, consults its key and, if the authority holds it authorised or cancelled,
// updates both the file and the sale. Returns the consultation's status, or 0 when the file gives
// no document; motivo is set only after a consultation. Errors in the consultation are thrown to
// the caller.
int TOperacoesNFCe::Examina(const std::string& arquivo, int codVen, std::string& motivo) {
    nfce_.NotasFiscais.Clear();
    if (!nfce_.NotasFiscais.LoadFromFile(arquivo) || nfce_.NotasFiscais.Count() == 0) return 0;
    Configura();
    nfe::NotaFiscal& nota = nfce_.NotasFiscais[0];
    std::string id = nota.NFe.infNFe.ID;
    const std::size_t p = id.find("NFe");
    // The key is the 44 characters after "NFe" in the document's ID; an ID without that prefix is
    // taken as it is. Using the file's key and not the row's lets a sale whose key was never
    // stored be recovered.
    const std::string chave = util::Trim(p == std::string::npos ? id : id.substr(p + 3, 44));
    auto& cons = nfce_.WebServices->Consulta;
    cons.SetNFeChave(chave);
    nfce_.Consultar();
    motivo = cons.XMotivo;
    const int st = cons.cStat;
    // 100 and 150 are both handled as authorised. Any other status apart from a cancellation
    // leaves file and sale untouched.
    if (Cancelada(st) || st == 100 || st == 150) {
        // Written back over the file it was loaded from, so that the file matches what the
        // consultation returned.
        nota.GravarXML(sys::ExtractFileName(arquivo), sys::ExtractFilePath(arquivo));
        // The consultation's protocol wins here and the document's own is the fallback.
        const std::string prot = cons.Protocolo.empty() ? nota.NFe.procNFe.nProt : cons.Protocolo;
        // Shared by both updates, so each of the two statements must contain :PROT and :CHAVE.
        const auto liga = [&](Query& q) {
            q.ParamByName("PROT").SetAsString(prot);
            q.ParamByName("CHAVE").SetAsString(chave);
        };
        if (Cancelada(st)) {
            MarcaCancelada(codVen, motivo, ", NFCE_PROTOCOLO = :PROT, CHAVE_NFCE = :CHAVE", liga);
        } else {
            Executa(dm_, "update VENDAS set OFFLINE=0, NFCE_PROTOCOLO=:PROT, chave_nfce=:CHAVE, XMOTIVONFCE=:motivo "
                         "where cod_ven=:venda ",
                    [&](Query& q) {
                        liga(q);
                        q.ParamByName("motivo").SetAsString(util::LeftStr(motivo, 255));
                        q.ParamByName("venda").SetAsInteger(codVen);
                    });
        }
    }
    return st;
}

// Marks a sale and its items cancelled, returns the stock and tells the printer's totals. colunas
// goes into the SQL as written, so it must start with a comma, and liga must bind each parameter
// it adds. Returns true only when the sale was not marked before, which keeps the coupon's
// cancellation from being counted twice when a sale is consulted again.
bool TOperacoesNFCe::MarcaCancelada(int codVen, const std::string& motivo, const std::string& colunas,
                                    const std::function<void(Query&)>& liga) {
    bool nova = false;
    {
        TransactionScope scope(dm_.IBTransaction());
        // Read before the update below, which sets CANCELADA_VEN to 1 and would hide whether this
        // is the first time.
        nova = db::QueryInt(dm_.IBTransaction(), "SELECT COALESCE(CANCELADA_VEN, 0) FROM VENDAS WHERE COD_VEN = :VEN",
                            {{"VEN", codVen}}, 1) == 0;
        // The items' stock comes back in the unit of work that marks them (items marked already are left).
        fiscal_.EstoqueVenda().EstornaItens(codVen);
        // One query object runs both updates. DATACANCELAMENTO goes through COALESCE, so a
        // repeated marking keeps the first date.
        Query q(dm_.IBDatabaseServer());
        // The reason the list shows is the cancellation's, no longer the authorisation's.
        q.SetSQL("update VENDAS SET CANCELADA_VEN=1, NFCE_CANCELADA='S', DATACANCELAMENTO = COALESCE(DATACANCELAMENTO, "
                 "current_timestamp), XMOTIVONFCE=:motivo" + colunas + " Where COD_VEN=:COD_VEN ");
        q.ParamByName("motivo").SetAsString(util::LeftStr(motivo, 255));
        q.ParamByName("COD_VEN").SetAsInteger(codVen);
        if (liga) liga(q);
        q.ExecSQL();
        q.SetSQL("update ITENS_VENDA SET VENDA_CANCELADA=1 Where COD_VEN=:COD_VEN and COD_EMP=:COD_EMP");
        q.ParamByName("COD_VEN").SetAsInteger(codVen);
        q.ParamByName("COD_EMP").SetAsInteger(dm_.sessao.CodEmp);
        q.ExecSQL();
        // Sale, items and stock are committed together, and before the printer totals are touched,
        // so a failure there does not undo the marks.
        scope.Commit();
    }
    // The day's readings show it among the cancellations, as the sales do.
    if (nova) fiscal_.Impressora().CancelaCupomDaNFCe(codVen);
    return nova;
}

// Emits the sale again and finishes what the refused emission left open. Emission answering true
// is not taken as proof: the sale is read again and must be online with a protocol before printing
// or closing a coupon.
void TOperacoesNFCe::EnviaDeNovo(const LinhaNFCe& l, bool mostrar, std::vector<TStatusNFCe>* status) {
    // Taken from the row as listed, before the emission changes the sale. A document issued in
    // contingency is not printed again.
    const bool contingencia = l.OFFLINE == 1;
    if (!fiscal_.EmiteNFCe(mostrar, l.COD_VEN, true, status, false)) return;
    const auto venda = db::QueryRow(db::Scoped{dm_.IBTransaction()},
                                    "SELECT COALESCE(OFFLINE, 0) AS OFFLINE, COALESCE(TRIM(NFCE_PROTOCOLO), '') AS PROT, "
                                    "COALESCE(CUPOM_FISCAL_VEN, 0) AS COO, R04_NOME_CLIENTE, R04_CNPJ_CLIENTE "
                                    "FROM VENDAS WHERE COD_VEN = :VEN",
                                    {{"VEN", l.COD_VEN}});
    if (!venda || (*venda)["OFFLINE"].AsInteger() != 0 || (*venda)["PROT"].AsString().empty()) return;
    if (!contingencia) fiscal_.ImprimeDANFCe();
    // The till paid the coupon on the printer and stopped at the refusal: it closes as sold.
    TFiscalECF& ecf = fiscal_.Impressora();
    const int coo = (*venda)["COO"].AsInteger();
    // The coupon is closed only if the printer is still in payment and on this very sale's coupon.
    // With 120 on the sale and 121 on the printer nothing is closed, so another customer's coupon
    // is not touched.
    if (ecf.SemImpressora() || coo <= 0 || ecf.EstadoECF() != devices::ecf::TOrviECFEstado::estPagamento ||
        sys::StrToIntDef(util::Trim(ecf.NumeroCupomECF()), 0) != coo)
        return;
    fiscal_.FechaCupomNaImpressora(dm_.sessao.ModeloECF, util::Trim((*venda)["R04_NOME_CLIENTE"].AsString()),
                                   util::Trim((*venda)["R04_CNPJ_CLIENTE"].AsString()), "", 0, 0, 0, 0, 0, 0, 0);
}

// Common checks of both recoveries: connection, selection and, in the pending window, a real sale
// code. Null means stop, with the message already given where there is one. The row returned lives
// in Lista, so callers take what they need before reloading.
const LinhaNFCe* TOperacoesNFCe::LinhaRecuperacao() {
    if (Gerenciador() && !TemInternet()) {
        Msg(kSemInternet);
        return nullptr;
    }
    const LinhaNFCe* l = Linha();
    if (!l) {
        Msg("Nenhuma NFC-e Selecionada!");
        return nullptr;
    }
    if (!Gerenciador() && l->COD_VEN == 0) return nullptr;
    return l;
}

// Recovers the current sale from a file the operator chose. An empty name, as from a cancelled
// choice, only reloads the list.
bool TOperacoesNFCe::RecuperarArquivo(const std::string& arquivo) {
    const LinhaNFCe* l = LinhaRecuperacao();
    if (!l) return false;
    const int codVen = l->COD_VEN;
    if (arquivo.empty()) {
        Recarrega();
        return false;
    }
    if (!sys::FileExists(arquivo)) {
        Msg("XML não encontrado!\r\n" + arquivo, "NFCe", "INFO");
        return false;
    }
    bool ok = false;
    try {
        std::string motivo;
        const int st = Examina(arquivo, codVen, motivo);
        ok = st == 100 || st == 150 || Cancelada(st);
        Msg(std::to_string(st) + ": " + motivo + " - O XML da NFC-e foi Gerado!", "Gerenciador NFCe", "INFO");
    } catch (const std::exception& e) {
        // Only the manager shows the error with the configured state; in the pending window it
        // passes without a message and the result is false.
        if (Gerenciador()) Msg(std::string(e.what()) + "\r\nUF: " + Uf(), "NFCe", "ERRO");
    }
    // The reload may drop the recovered sale from the pending list; Posiciona then finds nothing
    // and leaves the index where the reload put it.
    Recarrega();
    Posiciona(codVen);
    if (!Gerenciador()) {
        auto* p = static_cast<TEnvioPendentes*>(this);
        p->lblnotas = TextoPendentes(static_cast<int>(Lista.size()));
    }
    return ok;
}

// Tries the XML files kept for the sale, one after another, until the authority answers authorised
// or cancelled for one. A file that fails to load gives 0 and one that throws is passed over, so a
// bad file does not stop the search.
bool TOperacoesNFCe::RecuperarPasta() {
    const LinhaNFCe* l = LinhaRecuperacao();
    if (!l) return false;
    const int codVen = l->COD_VEN;
    const std::string pasta = PastaRecuperacao(*l);
    if (!sys::DirectoryExists(pasta)) {
        Msg("Nenhuma pasta de XML contendo dados da NFC-e selecionada foi localizada! tente com o botão direito do "
            "mouse e informe um caminho...");
        return false;
    }
    Configura();
    // Hidden again however the search ends.
    struct Espera {
        const std::function<void(const std::string&)>& f;
        ~Espera() {
            if (f) f("");
        }
    } espera{Aguarde};
    // The paths are collected before any is examined, because Examina writes into this same
    // folder. They are then sorted, since directory_iterator promises no order.
    std::vector<std::string> arquivos;
    for (const auto& e : fs::directory_iterator(pasta))
        if (e.is_regular_file() && util::LowerCase(e.path().extension().string()) == ".xml")
            arquivos.push_back(e.path().string());
    std::sort(arquivos.begin(), arquivos.end());
    if (Aguarde) Aguarde("Processando, Aguarde!");
    bool achou = false;
    for (const std::string& a : arquivos) {
        if (!sys::FileExists(a)) break;
        try {
            std::string motivo;
            const int st = Examina(a, codVen, motivo);
            if (st == 100 || st == 150 || Cancelada(st)) {
                Msg(std::to_string(st) + ": " + motivo + " - O XML da NFC-e foi Gerado!", "Gerenciador NFCe", "INFO");
                achou = true;
                break;
            }
        } catch (const std::exception&) {
            // Another file may answer.
        }
        // Reached only after a file that did not settle the search, to space out the
        // consultations.
        if (Pausa) Pausa(800);
    }
    if (!achou) Msg("Nenhum XML foi encontrado para a NFC-e selecionada!", "Gerenciador NFCe", "INFO");
    Recarrega();
    Posiciona(codVen);
    if (!Gerenciador()) {
        auto* p = static_cast<TEnvioPendentes*>(this);
        // Once nothing is pending the window is asked to close instead of getting a new count.
        if (Lista.empty()) p->Fechar = true;
        else p->lblnotas = TextoPendentesPlural(Lista.size());
    }
    return achou;
}

// ---- the manager ----

void TGerenciador::Filtrar() {
    // The field itself is rewritten, so the operator sees 0, which stands for no number filter.
    if (Vazio(Nota)) Nota = "0";
    const int nota = contabil::NumeroCurto(util::Trim(Nota)) ? std::stoi(util::Trim(Nota)) : 0;
    sys::TDateTime ini = DataIni, fim = DataFim;
    // A number is searched over all dates from 1980 until now, since the operator may not know the
    // day. The other conditions, such as cancelled or contingency, still apply.
    if (nota > 0) {
        ini = sys::EncodeDate(1980, 1, 1);
        fim = sys::Now();
    }
    // A flag left null reads as "not cancelled" and "online", so such rows are listed too.
    const std::string sql =
        std::string(kCampos) +
        "where v.CHAVE_NFCE is not null and v.data_ven between :dataini and :datafim and v.cod_emp=:cod_emp "
        "and coalesce(v.nfce_cancelada, 'N') like :cancelada "
        "and cast(coalesce(v.offline, 0) as varchar(11)) like :offline "
        "and (:nota=0 or  v.nfce_num=:nota) and v.COD_CAI = :COD_CAI order by v.nfce_serie, v.nfce_num";
    // An unused filter is bound as "%", which matches any value, so one statement serves each
    // combination. The offline flag is cast to text in the SQL for the same LIKE. A nota of 0
    // makes its own condition true for each row.
    const platform::db::Binds binds = {
        {"dataini", platform::db::Value::Date(ini)},
        {"datafim", platform::db::Value::Date(fim)},
        {"cod_emp", dm_.sessao.CodEmp},
        {"COD_CAI", dm_.sessao.CodCaixa},
        {"cancelada", Filtro == "Canceladas" ? "S" : "%"},
        {"offline", Filtro == "Emitidas em Contingência" ? "1" : "%"},
        {"nota", nota},
    };
    // The rows come as the list is read: a shop's whole period is not read to show its first page.
    auto linha = std::make_shared<LinhaNFCe>();
    // The query's callback fills linha and the list's source takes it from there, one row per
    // Next. Both objects are shared pointers because the lambdas outlive this function; the cursor
    // is kept by the list until its last row.
    auto cursor = std::make_shared<platform::db::QuerySource>(
        dm_.IBDatabaseServer(), sql, binds,
        [linha](const Query& q, std::vector<platform::db::Value>&) { *linha = LeLinha(q); });
    Lista = ListaNFCe([cursor, linha](LinhaNFCe& l) {
        // Stays empty: the callback ignores the values vector and delivers the row through linha.
        std::vector<platform::db::Value> nada;
        if (!cursor->Next(nada)) return false;
        l = std::move(*linha);
        return true;
    });
    Atual = 0;
}

// Runs the filter again and returns to the same sale, not the same position. When it is gone, or
// none was selected, the first row stays current.
void TGerenciador::Recarrega() {
    const LinhaNFCe* l = Linha();
    const int codVen = l ? l->COD_VEN : 0;
    Filtrar();
    Posiciona(codVen);
}

// Lists the sales with the given numbers in place of the filtered list. It is read at once, inside
// its own transaction, and does not look at period or filter; the next reload goes back to the
// filter.
void TGerenciador::PesquisaFaixa(const std::string& texto) {
    const std::vector<int> numeros = NumerosDaFaixa(texto);
    Lista.clear();
    Atual = 0;
    // Leaves an empty list for text without usable numbers; an empty "in ()" would not be valid
    // SQL.
    if (numeros.empty()) return;
    std::string lista;
    // Built from parsed integers and not from the typed text: 7 and 9 give "7, 9".
    for (int n : numeros) lista += (lista.empty() ? "" : ", ") + std::to_string(n);
    TransactionScope scope(dm_.IBTRServer());
    Query q(dm_.IBDatabaseServer(), dm_.IBTRServer());
    q.SetSQL(std::string(kCampos) + "where v.nfce_num in (" + lista + ") order by v.nfce_serie, v.nfce_num");
    q.Open();
    Lista = Le(q);
    q.Close();
    scope.Commit();
}

void TGerenciador::StatusServico() {
    if (!TemInternet()) {
        Msg(kSemInternet);
        return;
    }
    Configura();
    std::string tipo;
    const std::string texto = ConsultaStatusServico(nfce_, tipo);
    Msg(texto, "Status WebService", tipo);
}

// Consults the current row's key and brings file and sale into line with the answer. It needs a
// stored key and a file on disk, so voided rows and rows without a key stop early with a message.
void TGerenciador::Consultar() {
    if (!TemInternet()) {
        Msg(kSemInternet);
        return;
    }
    const LinhaNFCe* l = Linha();
    if (!l) return;
    const LinhaNFCe linha = *l;
    if (Vazio(linha.CHAVE_NFCE)) {
        Msg("Nota sem Chave de acesso", "NFCe", "INFO");
        return;
    }
    if (linha.INUTILIZADA == 1) {
        Msg("NFCe Inutilizada", "Gerenciamento de NFCe", "INFO");
        return;
    }
    Configura();
    // If the document is in none of the usual places, the saved consultation answer in the events
    // folder is accepted instead.
    std::string xml = XmlAutorizada(linha);
    if (!sys::FileExists(xml))
        xml = sys::IncludeTrailingPathDelimiter(pastas.Eventos) + util::Trim(linha.CHAVE_NFCE) + "-sit.xml";
    if (!sys::FileExists(xml)) {
        Msg("XML não encontrado!\r\n" + xml, "NFCe", "INFO");
        return;
    }
    try {
        nfce_.NotasFiscais.Clear();
        nfce_.NotasFiscais.LoadFromFile(xml);
        auto& cons = nfce_.WebServices->Consulta;
        cons.SetNFeChave(util::Trim(linha.CHAVE_NFCE));
        nfce_.Consultar();
        const int st = cons.cStat;
        if (Cancelada(st)) {
            MarcaCancelada(linha.COD_VEN, cons.XMotivo);
        } else if (st == 100 || st == 150) {
            std::string prot = cons.Protocolo;
            if (nfce_.NotasFiscais.Count() > 0) {
                nfe::NotaFiscal& nota = nfce_.NotasFiscais[0];
                // The protocol inside the document wins here when it has one, the reverse of the
                // order in Examina.
                if (!nota.NFe.procNFe.nProt.empty()) prot = nota.NFe.procNFe.nProt;
                nota.GravarXML(sys::ExtractFileName(xml), sys::ExtractFilePath(xml));
            }
            Executa(dm_, "update VENDAS set OFFLINE=0, NFCE_PROTOCOLO=:PROT, XMOTIVONFCE=:motivo where cod_ven=:venda ",
                    [&](Query& q) {
                        q.ParamByName("PROT").SetAsString(prot);
                        q.ParamByName("motivo").SetAsString(util::LeftStr(cons.XMotivo, 255));
                        q.ParamByName("venda").SetAsInteger(linha.COD_VEN);
                    });
        }
        Msg(std::to_string(st) + ": " + cons.XMotivo, "Gerenciador NFCe", "INFO");
        Recarrega();
    } catch (const std::exception& e) {
        Msg(std::string(e.what()) + "\r\nUF: " + Uf(), "NFCe", "ERRO");
    }
}

// Sends the current row again. The list is reloaded even after a failed send, since the attempt
// may have changed the sale.
void TGerenciador::Reenviar() {
    if (!TemInternet()) {
        Msg(kSemInternet);
        return;
    }
    const LinhaNFCe* l = Linha();
    if (!l) return;
    Configura();
    // Both conditions are needed: a row still flagged offline is sent again even if it has a
    // protocol.
    if (l->OFFLINE == 0 && !Vazio(l->NFCE_PROTOCOLO)) {
        Msg("NFCe já enviada", "Gerenciador de NFCe", "INFO");
        return;
    }
    // A number entered for voiding has no document to send, voided yet or not.
    if (l->INUTILIZADA == 1 || l->CHAVE_NFCE == kLancamentoInutilizacao) {
        Msg("NFCe Inutilizada", "Gerenciamento de NFCe", "INFO");
        return;
    }
    Status.clear();
    if (InicioEnvio) InicioEnvio();
    try {
        // l still points into Lista, which is why the reload comes only after this call. The
        // progress goes into Status without the emission showing its own window.
        EnviaDeNovo(*l, false, &Status);
    } catch (const std::exception& e) {
        Msg(e.what());
    }
    Recarrega();
}

// Sends each listed row that is offline or has no protocol. The try surrounds the loop, so the
// first exception ends the run and the remaining rows are not sent.
void TGerenciador::ReenviarTodas() {
    if (!TemInternet()) {
        Msg(kSemInternet);
        return;
    }
    if (Lista.empty()) {
        Msg("Não Existe notas em offline!", "NFC-e", "INFOR");
        return;
    }
    Status.clear();
    if (InicioEnvio) InicioEnvio();
    // A copy, because ProcessaMensagens lets the window react between sends and Lista could be
    // replaced meanwhile.
    const std::vector<LinhaNFCe> linhas = Lista.Todas();
    try {
        for (const LinhaNFCe& l : linhas) {
            if (l.INUTILIZADA == 1) continue;
            if (l.OFFLINE != 1 && !Vazio(l.NFCE_PROTOCOLO)) continue;
            EnviaDeNovo(l, false, &Status);
            if (ProcessaMensagens) ProcessaMensagens();
        }
    } catch (const std::exception& e) {
        Msg(e.what());
    }
}

// Asks the authority about contingency rows that have a key but no protocol, in case they were
// authorised after all. It sends nothing and leaves the list as loaded, so the new states show at
// the next reload.
void TGerenciador::ConsultaPendentes() {
    if (!TemInternet()) {
        Msg(kSemInternet);
        return;
    }
    for (const LinhaNFCe& l : Lista.Todas()) {
        if (ProcessaMensagens) ProcessaMensagens();
        // The row must pass all four tests: not cancelled, offline, no protocol yet, and a key to
        // consult.
        if (l.NFCE_CANCELADA == "S" || l.OFFLINE == 0 || !Vazio(l.NFCE_PROTOCOLO) || Vazio(l.CHAVE_NFCE)) continue;
        try {
            Configura();
            const std::string xml = XmlAutorizada(l);
            if (!sys::FileExists(xml)) continue;
            nfce_.NotasFiscais.Clear();
            nfce_.NotasFiscais.LoadFromFile(xml);
            auto& cons = nfce_.WebServices->Consulta;
            cons.SetNFeChave(util::Trim(l.CHAVE_NFCE));
            nfce_.Consultar();
            if (Cancelada(cons.cStat)) {
                MarcaCancelada(l.COD_VEN, cons.XMotivo);
            } else if (cons.cStat == 100 || cons.cStat == 150) {
                std::string prot = cons.Protocolo;
                if (nfce_.NotasFiscais.Count() > 0) {
                    if (!nfce_.NotasFiscais[0].NFe.procNFe.nProt.empty()) prot = nfce_.NotasFiscais[0].NFe.procNFe.nProt;
                    nfce_.NotasFiscais[0].GravarXML(sys::ExtractFileName(xml), sys::ExtractFilePath(xml));
                }
                Executa(dm_, "update VENDAS set OFFLINE=0, NFCE_PROTOCOLO=:PROT where cod_ven=:venda", [&](Query& q) {
                    q.ParamByName("PROT").SetAsString(prot);
                    q.ParamByName("venda").SetAsInteger(l.COD_VEN);
                });
            }
        } catch (const std::exception&) {
            // Row by row: the next one is consulted.
        }
    }
}

// Cancels the current document in three stages: the operator's confirmation and justification, the
// event sent to the authority, then a consultation that must confirm it. The sale is marked only
// after that last step, and only then is the result true.
bool TGerenciador::Cancelar() {
    if (!TemInternet()) {
        Msg(kSemInternet);
        return false;
    }
    const LinhaNFCe* l = Linha();
    if (!l) return false;
    const LinhaNFCe linha = *l;
    bool cancelado = false;
    int ultimoStatus = 0;
    Configura();
    if (Vazio(linha.NFCE_PROTOCOLO)) {
        Msg("NFCe sem protocolo", "Gerenciamento de NFCe", "INFO");
        return false;
    }
    if (util::Trim(linha.NFCE_CANCELADA) == "S") {
        Msg("NFCe já Cancelada", "Gerenciamento de NFCe", "INFO");
        return false;
    }
    const std::string xml = XmlAutorizada(linha);
    if (!sys::FileExists(xml)) {
        Msg("XML não encontrado!\r\n" + xml, "NFCe", "INFO");
        return false;
    }
    // Nothing goes to the authority without the operator's yes and a justification the layout takes.
    if (!Confirma || !Confirma("Tem certeza que deseja cancelar esta nota?", "Gerenciamento de NFCe")) return false;
    std::string justificativa = kJustificativaCancelamento;
    for (;;) {
        // The last text goes back into the prompt, so after a length message the operator corrects
        // it instead of typing it again. Refusing the prompt is the only way out without a valid
        // text.
        if (!PedeTexto || !PedeTexto("Cancelamento de NFC-e", "Justificativa", justificativa)) return false;
        justificativa = util::Trim(justificativa);
        const std::size_t n = Caracteres(justificativa);
        if (n < kJustificativaMinima) Msg("A justificativa deve ter no minimo 15 caracteres!", "Gerenciamento de NFCe", "INFO");
        else if (n > kJustificativaMaxima) Msg("A justificativa deve ter no máximo 255 caracteres!", "Gerenciamento de NFCe", "INFO");
        else break;
    }
    nfce_.NotasFiscais.Clear();
    nfce_.NotasFiscais.LoadFromFile(xml);
    nfce_.EventoNFe.Evento.Clear();
    {
        nfe::TInfEvento& ev = nfce_.EventoNFe.Evento.New().InfEvento;
        // Zero when the document did not load; otherwise the issuing state, whose local time the
        // event must carry.
        const int cUF = nfce_.NotasFiscais.Count() > 0 ? nfce_.NotasFiscais[0].NFe.Ide.cUF : 0;
        ev.dhEvento = AgoraNoEstado(nfce_, cUF);
        ev.tpEvento = dfe::teCancelamento;
        ev.detEvento.xJust = justificativa;
    }
    auto& env = nfce_.WebServices->EnvEvento;
    const std::string titulo = "MVNFCe";
    std::string chave, motivoEvento;
    try {
        // A processed batch whose event was refused answers false: the event's code is read below.
        if (!nfce_.EnviarEvento(1) && env.cStat != 128) {
            Msg(std::to_string(env.cStat) + ": " + env.xMotivo, titulo, "INFO");
            return false;
        }
        // 128 says only that the batch was processed. Whether the cancellation was accepted is in
        // the event's own status, where 135 leads to the confirmation.
        if (env.cStat == 128 && nfce_.EventoNFe.Evento.Count() > 0) {
            const int st = nfce_.EventoNFe.Evento[0].RetInfEvento.cStat;
            motivoEvento = nfce_.EventoNFe.Evento[0].RetInfEvento.xMotivo;
            if (st == 135) {
                // Taken before the documents are cleared below, since it comes from the loaded
                // one.
                chave = nfce_.NotasFiscais.Count() > 0 ? nfce_.NotasFiscais[0].NumID() : util::Trim(linha.CHAVE_NFCE);
                nfce_.EventoNFe.Evento.Clear();
                nfce_.NotasFiscais.Clear();
                nfce_.NotasFiscais.LoadFromFile(xml);
                auto& cons = nfce_.WebServices->Consulta;
                cons.SetNFeChave(chave);
                auto& geral = nfce_.Configuracoes().Geral();
                auto& arq = nfce_.Configuracoes().Arquivos();
                // Saving is switched off for the confirming consultation and put back on both
                // paths, normal and exception. Without the catch a failure would leave it off for
                // later operations.
                const bool salvar = geral.Salvar, salvarEvento = arq.SalvarEvento;
                geral.Salvar = false;
                arq.SalvarEvento = false;
                try {
                    if (nfce_.Consultar() || Cancelada(cons.cStat)) {
                        if (Cancelada(cons.cStat)) {
                            cancelado = true;
                            MarcaCancelada(linha.COD_VEN, cons.XMotivo.empty() ? motivoEvento : cons.XMotivo);
                        }
                    }
                } catch (...) {
                    geral.Salvar = salvar;
                    arq.SalvarEvento = salvarEvento;
                    throw;
                }
                geral.Salvar = salvar;
                arq.SalvarEvento = salvarEvento;
            }
            // Kept even when the event was not accepted or not confirmed: a nonzero value with
            // cancelado false leads to one of the messages at the end.
            ultimoStatus = st;
        }
    } catch (const std::exception& e) {
        Msg(std::to_string(env.cStat) + ": " + env.xMotivo + "\r\n" + e.what(), titulo, "ERRO");
        return false;
    }
    Recarrega();
    Posiciona(linha.COD_VEN);
    if (cancelado) {
        Msg(std::to_string(ultimoStatus) + ": " + motivoEvento, "Gerenciador NFCe", "INFO");
        contabil::Estacao e = Estacao();
        // The file name is the event code, the key and 01, the same name Imprime builds when it
        // prints a cancelled row, so the two must change together.
        contabil::RegistraEvento(e, lib_, linha.COD_VEN, 1, chave,
                                 sys::IncludeTrailingPathDelimiter(pastas.Eventos) + "110111" + chave +
                                     "01-procEventoNFe.xml");
        // The manager's print: its question, then the event.
        Imprimir();
    } else if (ultimoStatus == 501) {
        Msg("Erro, o prazo para cancelamento expirou!");
    } else if (ultimoStatus != 0) {
        // A refused event (or one the consultation did not confirm) is told, never silent.
        Msg(std::to_string(ultimoStatus) + ": " + motivoEvento, titulo, "INFO");
    }
    return cancelado;
}

// Passes the question on rather than its answer, so the operator is asked only once there is
// something to print. Without a handler it prints with no preview.
void TGerenciador::Imprimir() {
    Imprime(Visualizar ? Visualizar : [] { return false; });
}

void TGerenciador::Imprimir(bool visualizar) {
    Imprime([visualizar] { return visualizar; });
}

// Prints the current row: the cancellation event if it is cancelled, otherwise the DANFE. The
// document must exist on disk in both cases.
void TGerenciador::Imprime(const std::function<bool()>& escolha) {
    const LinhaNFCe* l = Linha();
    if (!l) return;
    const LinhaNFCe linha = *l;
    if (linha.INUTILIZADA == 1) {
        Msg("NFCe Inutilizada não gera Danfe!", "Gerenciamento de NFCe", "INFO");
        return;
    }
    if (linha.ChaveNula) return;
    Configura();
    const std::string xml = XmlAutorizada(linha);
    if (!sys::FileExists(xml)) {
        Msg("Arquivo XML não encontrado\r" + xml, "Gerenciador de Arquivos", "INFO");
        return;
    }
    const bool cancelada = linha.NFCE_CANCELADA == "S";
    const std::string evento = sys::IncludeTrailingPathDelimiter(pastas.Eventos) + "110111" +
                               util::Trim(linha.CHAVE_NFCE) + "01-procEventoNFe.xml";
    nfce_.NotasFiscais.Clear();
    nfce_.NotasFiscais.LoadFromFile(xml);
    // Asked after the row and file checks, so a row that cannot be printed raises no question.
    const bool visualizar = escolha();
    if (cancelada) {
        if (ImprimeEvento) ImprimeEvento(evento, visualizar);
    } else if (ImprimeDANFCe && nfce_.NotasFiscais.Count() > 0) {
        ImprimeDANFCe(nfce_.NotasFiscais[0], visualizar);
    }
    Recarrega();
}

// Copies the listed authorised documents to a folder, cancelled ones to its Canceladas subfolder,
// and returns how many were copied. It works on the list as filtered, whatever period that covers.
// Offline rows and rows without a protocol are passed over, so the count can be lower than the
// total shown in the progress.
int TGerenciador::ExportaNotasMes(const std::string& pasta, const std::function<void(const std::string&)>& progresso) {
    if (Lista.empty() || pasta.empty()) return 0;
    const std::string destino = sys::IncludeTrailingPathDelimiter(pasta);
    fs::create_directories(destino + "Canceladas");
    Configura();
    // This reads the whole list, which the progress total needs and which lets the loop index rows
    // directly.
    const std::size_t total = Lista.size();
    if (progresso) progresso("Copiando arquivos 0/" + std::to_string(total));
    int copiados = 0;
    for (std::size_t i = 0; i < total; ++i) {
        const LinhaNFCe& l = Lista[i];
        if (l.OFFLINE == 1 || Vazio(l.NFCE_PROTOCOLO)) continue;
        if (progresso) progresso("Copiando arquivos " + std::to_string(i + 1) + "/" + std::to_string(total));
        const std::string nome = util::Trim(l.CHAVE_NFCE) + "-nfe.xml";
        // The authorised document where it is kept; the save folder holds only older stations' copies.
        std::string origem = XmlAutorizada(l);
        if (!sys::FileExists(origem))
            origem = sys::IncludeTrailingPathDelimiter(nfce_.Configuracoes().Arquivos().PathSalvar()) + nome;
        const std::string alvo = (l.NFCE_CANCELADA == "S" ? destino + "Canceladas/" : destino) + nome;
        if (!sys::FileExists(origem)) continue;
        std::error_code ec;
        // The error_code form reports failure without throwing, so one file that cannot be copied
        // is left out of the count and the rest go on. Files already there are replaced, which
        // makes a repeated export possible.
        fs::copy_file(origem, alvo, fs::copy_options::overwrite_existing, ec);
        if (!ec) ++copiados;
    }
    return copiados;
}

// Sets the number stored for the session's till in its company. Text that is not a short number is
// refused before the database is touched.
bool TGerenciador::AlteraSequencia(const std::string& numero) {
    const std::string n = util::Trim(numero);
    if (!contabil::NumeroCurto(n)) {
        Msg("O número informado é inválido!");
        return false;
    }
    TransactionScope scope(dm_.IBTransaction());
    Query q(dm_.IBDatabaseServer());
    q.SetSQL("update CAIXA set NFCE_NUMERO=:NUMERO where cod_emp=:cod_emp and cod_cai=:cod_cai");
    q.ParamByName("NUMERO").SetAsInteger(std::stoi(n));
    q.ParamByName("cod_emp").SetAsInteger(dm_.sessao.CodEmp);
    q.ParamByName("cod_cai").SetAsInteger(dm_.sessao.CodCaixa);
    q.ExecSQL();
    scope.Commit();
    return true;
}

// Creates sales that stand for unused numbers so that they can be voided later, and returns how
// many were new. Both ends are included: for 10 to 12 with 11 already present it creates 10 and 12
// and returns 2. A first number above the last creates none.
int TGerenciador::GeraVendasInutilizacao(int serie, int inicial, int final) {
    int criadas = 0;
    for (int numero = inicial; numero <= final; ++numero) {
        // One transaction for each number, so those already created stay if a later one fails, and
        // running the range again skips them.
        TransactionScope scope(dm_.IBTRServer());
        Query q(dm_.IBDatabaseServer(), dm_.IBTRServer());
        q.SetSQL("SELECT COUNT(*) FROM VENDAS WHERE NFCE_NUM=:NUMERO AND NFCE_SERIE=:SERIE");
        q.ParamByName("NUMERO").SetAsInteger(numero);
        q.ParamByName("SERIE").SetAsInteger(serie);
        q.Open();
        const bool existe = q.Fields(0).AsInteger() > 0;
        q.Close();
        if (!existe) {
            InsereVendaInutilizacao(q, dm_.sessao.CodEmp, dm_.sessao.CodCaixa, serie, numero);
            ++criadas;
        }
        scope.Commit();
    }
    return criadas;
}

// ---- pending sends ----

void TEnvioPendentes::Carrega() {
    TransactionScope scope(dm_.IBTRServer());
    Query q(dm_.IBDatabaseServer(), dm_.IBTRServer());
    // Pending means offline, or lacking a key or protocol, with null and empty text treated alike.
    // Cancelled, voided and marked-for-voiding rows are excluded, so they do not keep the window
    // open.
    q.SetSQL(std::string(kCampos) +
             "where v.cod_emp = :cod_emp and v.COD_CAI = :cod_cai and v.NFCE_SERIE=:serie and (v.data_ven) >= :data "
             "and coalesce(v.NFCE_cancelada, 'N') = 'N' and coalesce(v.Cancelada_ven, 0) = 0 "
             "and coalesce(v.INUTILIZADA, 0) = 0 and v.NFCE_NUM is not null "
             "and (v.CHAVE_NFCE is null or v.CHAVE_NFCE <> 'LANCAMENTO PARA INUTILIZACAO') "
             "and (v.OFFLINE=1 or v.CHAVE_NFCE is null or v.nfce_protocolo is null or v.CHAVE_NFCE = '' or "
             "v.nfce_protocolo = '') order by v.nfce_serie, v.nfce_num");
    q.ParamByName("cod_emp").SetAsInteger(CodEmp);
    q.ParamByName("cod_cai").SetAsInteger(CodCai);
    q.ParamByName("serie").SetAsInteger(Serie);
    q.ParamByName("data").SetAsDate(Data);
    q.Open();
    Lista = Le(q);
    q.Close();
    scope.Commit();
    // Keeps the position if it still exists and otherwise returns to the first row. On an empty
    // list this gives 0, for which Linha answers null.
    if (Atual >= static_cast<int>(Lista.size())) Atual = 0;
    lblnotas = TextoPendentes(static_cast<int>(Lista.size()));
}

// Unlike the manager's, this reload keeps the index and not the sale, and asks the window to close
// when nothing is left.
void TEnvioPendentes::Recarrega() {
    Carrega();
    if (Lista.empty()) Fechar = true;
}

// Sends the pending rows one by one and stops at the first exception. The pause and the repaint
// still run after a failed send, and the error is shown once, after the loop.
void TEnvioPendentes::EnviarTodas() {
    if (Lista.empty()) return;
    Configura();
    lblnotas = "Enviando NFC-e Pendente, por favor aguarde!";
    // The label is repainted before the first send blocks the window.
    if (ProcessaMensagens) ProcessaMensagens();
    // A copy, since the window may react during ProcessaMensagens and reload Lista while the loop
    // runs.
    const std::vector<LinhaNFCe> linhas = Lista.Todas();
    std::string erro;
    for (const LinhaNFCe& l : linhas) {
        try {
            EnviaDeNovo(l, true, nullptr);
        } catch (const std::exception& e) {
            erro = e.what();
        }
        if (Pausa) Pausa(1000);
        if (ProcessaMensagens) ProcessaMensagens();
        if (!erro.empty()) break;
    }
    if (!erro.empty()) Msg(erro);
    // Reloaded to see what really remains: sent rows drop out of the query, and the window closes
    // only if none is left.
    Carrega();
    if (Lista.empty()) Fechar = true;
    else lblnotas = TextoPendentesPlural(Lista.size());
}

}  // namespace pos::gerenciador
