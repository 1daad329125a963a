/*
 * Reads the notes for the management screen, judges their state and writes what hangs on them:
 * reversal notes, correction letters and log rows. All note reads share kColunasLista and LeNota,
 * so the full list, the streamed list and the single note are filled alike. Icons, texts and
 * refusals come from the same flag tests, which keeps what is shown and what is allowed in step.
 * Each write runs in a transaction of its own. The Recusa functions judge data loaded earlier, so
 * the letter writes check again under a row lock before changing anything.
 */
#include "nfeprogram/gerenciamento_nfe.h"

#include "nfeprogram/numeracao_nfe.h"
#include "nfeprogram/sefaz_nfe.h"

#include <platform/db/lookup.h>
#include <platform/db/query.h>
#include <platform/sys/paths.h>
#include <platform/util/text.h>

#include <cstdio>
#include <set>

namespace nfeprogram {

namespace pdb = platform::db;
namespace sys = platform::sys;
namespace util = platform::util;

namespace {

// Only "S" counts as set; empty and "N" are both unset. The trim lets a blank-padded column value
// compare equal.
bool Sim(const std::string& v) { return util::Trim(v) == "S"; }
// Cancelled at the tax service, or in the back office while never sent.
bool NuncaEnviadaCancelada(const ColunasEstadoNFe& c) { return !Sim(c.transmitida) && Sim(c.canceladaNf); }

// An empty text is refused explicitly, since the loop alone would accept it.
bool SoDigitos(const std::string& s) {
    if (s.empty()) return false;
    for (char c : s)
        if (c < '0' || c > '9') return false;
    return true;
}

// Runs inside the caller's transaction and does not commit, so several calls succeed or fail
// together.
void Executa(pdb::Database& db, pdb::Transaction& t, const std::string& sql, const pdb::Binds& binds) {
    pdb::Query q(db, t);
    q.SetSQL(sql);
    for (const auto& [nome, valor] : binds) q.ParamByName(nome).SetValue(valor);
    q.ExecSQL();
}

// Left joins, so a note lacking a client or a supplier still appears. The text ends in a blank
// because the callers append their WHERE straight to it.
constexpr const char* kColunasLista =
    "SELECT N.DEPEC, N.CHAVE2, N.COD_NF, N.DATA_EMISSAO_NF, N.NUMERO_NOTA_NF, N.VALOR_TOTAL_NF, N.STATUS_TRANSMITIDA, "
    "N.COD_CLI, N.COD_FOR, N.STATUS_CANCELADO, N.STATUS_INUTILIZADO, N.STATUS_EMAIL, N.CHAVE_ACESSO_NFE, "
    "N.PROTOCOLO_NFE, C.NOME_CLI, F.RAZAO_FOR, N.CORRECAO, N.HORA_SAIDA_NF, N.SERIE_NOTA, N.DATACANCELAMENTO, "
    "N.DATAINUTILIZACAO, N.DATAVALIDACAO, N.CANCELADA_NF FROM NOTA_FISCAL N LEFT JOIN CLIENTE C ON C.COD_CLI = N.COD_CLI "
    "LEFT JOIN FORNECEDOR F ON F.COD_FOR = N.COD_FOR ";

// Fields are read by name, so a column needed here must also be in kColunasLista. A null date
// becomes 0, which stands for "no date". The flags and keys are stored untrimmed, so their users
// trim them; the protocol is trimmed here.
NotaGerenciamentoNFe LeNota(const pdb::Query& q) {
    auto s = [&q](const char* c) { return q.FieldByName(c).AsString(); };
    auto data = [&q](const char* c) { return q.FieldByName(c).IsNull() ? 0.0 : q.FieldByName(c).AsDateTime(); };
    NotaGerenciamentoNFe n;
    n.codNf = q.FieldByName("COD_NF").AsInteger();
    n.numero = q.FieldByName("NUMERO_NOTA_NF").AsInteger();
    n.codCli = q.FieldByName("COD_CLI").AsInteger();
    n.codFor = q.FieldByName("COD_FOR").AsInteger();
    n.serie = util::Trim(s("SERIE_NOTA"));
    n.emissao = data("DATA_EMISSAO_NF");
    n.horaSaida = data("HORA_SAIDA_NF");
    n.dataCancelamento = data("DATACANCELAMENTO");
    n.dataInutilizacao = data("DATAINUTILIZACAO");
    n.dataValidacao = data("DATAVALIDACAO");
    n.valor = q.FieldByName("VALOR_TOTAL_NF").AsCurrency();
    n.protocolo = util::Trim(s("PROTOCOLO_NFE"));
    n.nomeCli = s("NOME_CLI");
    n.razaoFor = q.FieldByName("RAZAO_FOR").IsNull() ? std::string() : s("RAZAO_FOR");
    auto& e = n.estado;
    e.transmitida = s("STATUS_TRANSMITIDA");
    e.cancelado = s("STATUS_CANCELADO");
    e.inutilizado = s("STATUS_INUTILIZADO");
    e.email = s("STATUS_EMAIL");
    e.correcao = s("CORRECAO");
    e.chave = s("CHAVE_ACESSO_NFE");
    e.chave2 = s("CHAVE2");
    e.depec = q.FieldByName("DEPEC").AsInteger();
    e.canceladaNf = s("CANCELADA_NF");
    return n;
}

// All rows are copied out before the commit, so the result depends on neither the query nor the
// transaction.
std::vector<NotaGerenciamentoNFe> Le(pdb::Database& db, const std::string& sql, const pdb::Binds& binds) {
    pdb::Transaction t(db);
    pdb::TransactionScope escopo(t);
    pdb::Query q(db, t);
    q.SetSQL(sql);
    for (const auto& [nome, valor] : binds) q.ParamByName(nome).SetValue(valor);
    q.Open();
    std::vector<NotaGerenciamentoNFe> r;
    for (; !q.Eof(); q.Next()) r.push_back(LeNota(q));
    q.Close();
    escopo.Commit();
    return r;
}

// The columns a reversal copies as they are, of those the table has.
const char* const kCopiaCabecalho[] = {
    "COD_EMP", "COD_TRA", "BASE_CALCULO_ICMS_NF", "VALOR_ICMS_NF", "BASE_SUBST_NF", "VALOR_SUBST_NF",
    "VALOR_TOTAL_PROD_NF", "VALOR_FRETE_NF", "VALOR_SEGURO_NF", "OUTRAS_DESPESAS_NF", "VALOR_IPI_NF",
    "VALOR_TOTAL_NF", "ESPECIE_NF", "MARCA_NF", "NUMERO_NF", "INF_COMPL_NF", "CANCELADA_NF", "FRETE_CONTA_NF",
    "COD_CLI", "COD_FOR", "DESCONTO_NF", "TIPO_CLIENTE", "NOTA_IMPRESSA", "COD_VENDA", "COD_TPV", "SERIE_NOTA",
    "CODIFICACAO_FISCAL", "CODIGO_OUTRA_ENTRADA", "CODIGO_OUTRA_SAIDA", "PLACA_TRANSP", "UF_PLACA_TRANSP",
    "PESO_BRUTO_NF", "PESO_LIQUIDO_NF", "QUANTIDADE_NF", "DEPEC", "VALOR_PIS", "VALOR_COFINS", "CORRECAO",
    "PAF_ECF", "COD_VEND"};
// COD_NF is left out because the copy sets it itself; listing it would name the column twice in
// the INSERT.
const char* const kCopiaItens[] = {
    "ORDEM", "CST", "ALIQ", "COD_EMP", "COD_GRP", "QUANT", "ALIQ_IPI", "REDUCAO_ICMS", "COD_CFO", "SUB_TRIBUTARIA",
    "VR_AGREGADO", "ALIQUOTA_FORA_ESTADO", "UNIDADE", "COD_PRO", "VALOR_TOTAL", "BASE_CALCULO", "VALOR_ICMS",
    "BASE_SUBTRIB", "VALOR_IPI", "VALOR_SUBTRIB", "CLASSIFICACAO_FISCAL", "UNIT", "ISENTAS", "OUTRAS", "FRETE",
    "DESCONTO", "BC_PIS", "ALIQ_PIS", "VALOR_PIS", "BC_COFINS", "ALIQ_COFINS", "VALOR_COFINS", "CANCELADO",
    "NF_CANCELADA", "CST_PIS", "CST_COFINS", "CSOSN", "CST_IPI"};

// The names of the fixed list that the table has, joined by ", ".
template <std::size_t N>
std::string ColunasPresentes(pdb::Transaction& t, const char* tabela, const char* const (&lista)[N]) {
    // Only the names of the fixed list go into the SQL text; those read from the table are just
    // compared. A database without some of the columns thus still gets a valid statement.
    std::set<std::string> tem;
    pdb::Query q(t.Owner(), t);
    q.SetSQL("SELECT TRIM(RDB$FIELD_NAME) FROM RDB$RELATION_FIELDS WHERE RDB$RELATION_NAME = :T");
    q.ParamByName("T").SetAsString(tabela);
    q.Open();
    for (; !q.Eof(); q.Next()) tem.insert(util::Trim(q.Fields(0).AsString()));
    q.Close();
    std::string r;
    // The result follows the order of the list, not of the table: for A, B, C and a table with C
    // and A it gives "A, C".
    for (const char* c : lista)
        if (tem.count(c)) r += (r.empty() ? "" : ", ") + std::string(c);
    return r;
}

}  // namespace

// ---- Row states

std::array<int, kSlotsEstadoNFe> IconesEstadoNFe(const ColunasEstadoNFe& c) {
    std::array<int, kSlotsEstadoNFe> s;
    s.fill(kSemImagem);
    // Slots are numbered from 1 on the screen side, the array from 0.
    auto poe = [&s](int slot, int imagem) { s[static_cast<std::size_t>(slot - 1)] = imagem; };
    // Slots 3 and 4 depend on the branch: slot 3 is DEPEC on an unsent note and cancellation on a
    // sent one; slot 4 holds voiding in both and the correction only on a sent one.
    if (!Sim(c.transmitida)) {
        poe(1, NuncaEnviadaCancelada(c) ? kImgCancelada : kImgNaoEnviada);
        if (c.depec == 1) poe(3, kImgDepec);
        if (Sim(c.inutilizado)) poe(4, kImgInutilizada);
    } else {
        poe(1, kImgEnviada);
        if (Sim(c.cancelado)) poe(3, kImgCancelada);
        if (Sim(c.email)) poe(2, kImgEmail);
        if (Sim(c.correcao)) poe(4, kImgCorrecao);
        // A sent note with no access key but with a second key is marked as a problem.
        if (util::Trim(c.chave).empty() && !util::Trim(c.chave2).empty()) poe(5, kImgProblemas);
        // Must come after the correction: both use slot 4, and a voided note that also has a
        // letter shows the voiding.
        if (Sim(c.inutilizado)) poe(4, kImgInutilizada);
    }
    return s;
}

// Built at the first call and shared by later ones, so the returned reference stays valid.
const std::array<LegendaEstadoNFe, 8>& LegendaNFe() {
    static const std::array<LegendaEstadoNFe, 8> l{{{kImgEnviada, "Notas Enviadas"},
                                                    {kImgEmail, "Enviado E-mail"},
                                                    {kImgCancelada, "Nota Cancelada"},
                                                    {kImgCorrecao, "Possue Correção"},
                                                    {kImgProblemas, "Com problemas"},
                                                    {kImgNaoEnviada, "Não Envidas"},
                                                    {kImgDepec, "Notas em DEPEC"},
                                                    {kImgInutilizada, "Nota Inutilizada"}}};
    return l;
}

// The texts follow the same tests as the icons. An unsent note with DEPEC 1 gets no text for
// transmission, though IconesEstadoNFe gives it an icon.
TextosEstadoNFe TextosDoEstado(const ColunasEstadoNFe& c) {
    TextosEstadoNFe t;
    if (Sim(c.transmitida)) t.transmitido = "TRANSMITIDA OK";
    // Replaces the text set just above: a sent note with DEPEC 1 reads "TRANS. DEPEC".
    if (c.depec == 1 && Sim(c.transmitida)) t.transmitido = "TRANS. DEPEC";
    if (Sim(c.cancelado) || NuncaEnviadaCancelada(c)) t.cancelado = "CANCELADA";
    if (Sim(c.inutilizado)) t.inutilizado = "INUTILIZADO";
    if (Sim(c.email)) t.email = "EMAIL OK";
    return t;
}

// A letter has status codes of its own: "S" here is not the "yes" of the note's flags and shows
// the cancelled image. "N" is what GravaNovaCarta stores in a new letter.
int IconeCartaCorrecao(const std::string& status) {
    const std::string s = util::Trim(status);
    if (s == "A") return kImgEnviada;
    if (s == "S") return kImgCancelada;
    if (s == "N") return kImgNaoEnviada;
    if (s == "C") return kImgCorrecao;
    return kSemImagem;
}

// ---- The list

namespace {
// A number other than 0 searches the whole company and ignores both the period and the fiscal
// model, so it can find notes the period list leaves out. The note code as second sort key keeps
// notes of equal number in a steady order.
std::pair<std::string, pdb::Binds> SqlLista(int codEmp, int numero, sys::TDateTime inicio, sys::TDateTime fim) {
    if (numero != 0)
        return {std::string(kColunasLista) + "WHERE N.COD_EMP = :CODEMP AND N.NUMERO_NOTA_NF = :NOTA "
                                             "ORDER BY N.NUMERO_NOTA_NF, N.COD_NF",
                {{"CODEMP", codEmp}, {"NOTA", numero}}};
    // BETWEEN takes in both end dates.
    return {std::string(kColunasLista) +
                "WHERE N.DATA_EMISSAO_NF BETWEEN :DATAINI AND :DATAFIM AND N.CODIFICACAO_FISCAL = '55' "
                "AND N.COD_EMP = :CODEMP ORDER BY N.NUMERO_NOTA_NF, N.COD_NF",
            {{"DATAINI", pdb::Value::Date(inicio)}, {"DATAFIM", pdb::Value::Date(fim)}, {"CODEMP", codEmp}}};
}
}  // namespace

std::vector<NotaGerenciamentoNFe> ListaGerenciamentoNFe(pdb::Database& db, int codEmp, int numero,
                                                       sys::TDateTime inicio, sys::TDateTime fim) {
    const auto [sql, binds] = SqlLista(codEmp, numero, inicio, fim);
    return Le(db, sql, binds);
}

// Gives the same rows as ListaGerenciamentoNFe, but converts each one as the source reads it. The
// callback is moved into the source and runs after this function has returned, so whatever it
// captures must live as long as the source.
std::unique_ptr<pdb::QuerySource> ListaGerenciamentoNFeAoLer(pdb::Database& db, int codEmp, int numero,
                                                             sys::TDateTime inicio, sys::TDateTime fim,
                                                             CadaNotaNFe cada) {
    const auto [sql, binds] = SqlLista(codEmp, numero, inicio, fim);
    return std::make_unique<pdb::QuerySource>(
        db, sql, binds,
        [cada = std::move(cada)](const pdb::Query& q, std::vector<pdb::Value>& row) { cada(LeNota(q), row); });
}

// The company is part of the condition: a code belonging to another company gives no note.
std::optional<NotaGerenciamentoNFe> NotaGerenciamentoPorCodigo(pdb::Database& db, int codEmp, int codNf) {
    auto r = Le(db, std::string(kColunasLista) + "WHERE N.COD_EMP = :CODEMP AND N.COD_NF = :NF",
                {{"CODEMP", codEmp}, {"NF", codNf}});
    if (r.empty()) return std::nullopt;
    return r.front();
}

// Empty means the change is allowed. The order decides the message: a note both voided and
// cancelled is reported as voided. The tests on the note must guard against null, as the missing
// selection is tested only after them.
std::string RecusaAlteracaoNFe(const NotaGerenciamentoNFe* n) {
    if (n && Sim(n->estado.inutilizado)) return "NFe inutilizada!";
    if (n && (Sim(n->estado.cancelado) || NuncaEnviadaCancelada(n->estado))) return "NFe Cancelada!";
    if (!n) return "Selecione uma NFe!";
    if (Sim(n->estado.transmitida)) return "NFe não pode ser alterada!";
    return {};
}

std::string RecusaPaginaCartas(const NotaGerenciamentoNFe* n) {
    if (n && Sim(n->estado.inutilizado)) return "NFe inutilizada!";
    // An empty flag is as unsent as "N".
    if (n && !Sim(n->estado.transmitida)) return "NFe não transmitida";
    // A note cancelled in the back office without ever being sent does not get this far: it was
    // refused above as not transmitted.
    if (n && Sim(n->estado.cancelado)) return "NFe Cancelada";
    if (n && util::Trim(n->estado.chave).empty()) return "NFe sem chave de acesso";
    // LeNota has already trimmed the protocol, so empty() is enough here, unlike for the key.
    if (n && n->protocolo.empty()) return "NFe sem protocolo";
    if (!n) return "Selecione uma NFe!";
    return {};
}

// ---- The reversal note

std::string ChaveParaEstorno(const std::string& chaveAcesso, const std::string& chave2) {
    // The access key wins when it is usable; CHAVE2 is only the fallback.
    const std::string k = util::Trim(chaveAcesso);
    if (k.size() == 44 && SoDigitos(k)) return k;
    std::string g = util::Trim(chave2);
    // CHAVE2 may carry the prefix "NFe": 3 + 44 = 47 characters, of which the last 44 are the key.
    // Anything that is not 44 digits after this gives "".
    if (g.size() == 47 && g.compare(0, 3, "NFe") == 0) g = g.substr(3);
    if (g.size() == 44 && SoDigitos(g)) return g;
    return {};
}

// Only the first digit counts: 5405 becomes 1102, 6102 becomes 2102 and 1202 stays. Applying it to
// its own result changes nothing.
int CfopDoEstorno(int cfop) {
    const std::string s = std::to_string(cfop);
    if (cfop > 0 && s[0] == '5') return 1102;
    if (cfop > 0 && s[0] == '6') return 2102;
    return cfop;
}

// Header, items and CFOP changes share one transaction, so a failure at any step leaves no
// half-made reversal. Returns the code of the new note.
int DuplicarNotaNFe(pdb::Database& db, int codEmp, int codNf, const std::string& justificativa,
                    const NumeroEstornoNFe& numero) {
    pdb::Transaction t(db);
    pdb::TransactionScope escopo(t);
    // The only place where the company is checked; the copies below select by the note's code
    // alone and rely on it.
    const auto origem = pdb::QueryRow(
        t, "SELECT CHAVE_ACESSO_NFE, CHAVE2 FROM NOTA_FISCAL WHERE COD_NF = :NF AND COD_EMP = :EMP",
        {{"NF", codNf}, {"EMP", codEmp}});
    if (!origem) throw ErroEstornoNFe("Nota fiscal " + std::to_string(codNf) + " não encontrada");
    const std::string chave = ChaveParaEstorno((*origem)["CHAVE_ACESSO_NFE"].AsString(), (*origem)["CHAVE2"].AsString());
    // The reversal's only reference is the key: without one it could never be sent.
    if (chave.empty()) throw ErroEstornoNFe("NFe sem chave de acesso");
    // A generator is not undone by a rollback: a failed run leaves a gap in the codes, but no
    // duplicate.
    const int novo = static_cast<int>(
        pdb::QueryInt(t, "SELECT GEN_ID(GNT_COD_NOTA_FISCAL, 1) Novo FROM RDB$DATABASE", {}, 0));
    // Taken under the counter's lock in this transaction: a rollback gives it back.
    const int nr = numero ? numero(t, codEmp) : ProximoNumeroNFe(t, codEmp);

    // The same text serves as target list and as SELECT list, which keeps each value in its own
    // column. The transmission flag, access key and protocol are not in the list, so the reversal
    // does not inherit them from the original.
    const std::string cab = ColunasPresentes(t, "NOTA_FISCAL", kCopiaCabecalho);
    Executa(db, t,
            "INSERT INTO NOTA_FISCAL (COD_NF, NUMERO_NOTA_NF, DATA_EMISSAO_NF, DATA_SAIDA_NF, HORA_SAIDA_NF, "
            "TIPO_NOTA_FISCAL, CHAVE_NFE_ESTORNO, INFO_ESTORNO, " + cab + ") SELECT :NOVO, :NUMERO, CURRENT_DATE, "
            "NULL, NULL, 6, :CHAVE, :INFO, " + cab + " FROM NOTA_FISCAL WHERE COD_NF = :ORIGEM",
            {{"NOVO", novo}, {"NUMERO", nr}, {"CHAVE", chave}, {"INFO", justificativa}, {"ORIGEM", codNf}});
    const std::string itens = ColunasPresentes(t, "ITENS_NOTA_FISCAL", kCopiaItens);
    Executa(db, t,
            "INSERT INTO ITENS_NOTA_FISCAL (COD_NF, " + itens + ") SELECT :NOVO, " + itens +
                " FROM ITENS_NOTA_FISCAL WHERE COD_NF = :ORIGEM",
            {{"NOVO", novo}, {"ORIGEM", codNf}});
    // The codes are collected first and changed afterwards, so no update touches rows that an open
    // query is still walking through.
    std::vector<std::pair<int, int>> cfops;  // order, CFOP
    {
        pdb::Query q(db, t);
        q.SetSQL("SELECT ORDEM, COD_CFO FROM ITENS_NOTA_FISCAL WHERE COD_NF = :NF ORDER BY ORDEM");
        q.ParamByName("NF").SetAsInteger(novo);
        q.Open();
        for (; !q.Eof(); q.Next())
            if (!q.Fields(1).IsNull()) cfops.emplace_back(q.Fields(0).AsInteger(), q.Fields(1).AsInteger());
    }
    // Only items whose code really changes are written: with 5102 and 1202 in the note, one UPDATE
    // runs, setting 1102.
    for (const auto& [ordem, cfop] : cfops)
        if (CfopDoEstorno(cfop) != cfop)
            Executa(db, t, "UPDATE ITENS_NOTA_FISCAL SET COD_CFO = :CFO WHERE COD_NF = :NF AND ORDEM = :ORDEM",
                    {{"CFO", CfopDoEstorno(cfop)}, {"NF", novo}, {"ORDEM", ordem}});
    escopo.Commit();
    return novo;
}

// ---- The correction letters

std::vector<CartaCorrecaoNFe> CartasDaNota(pdb::Database& db, int codNf) {
    pdb::Transaction t(db);
    pdb::TransactionScope escopo(t);
    pdb::Query q(db, t);
    q.SetSQL("SELECT COD, COD_NF, SEQ, CHAVE, STATUS_TRANSMITIDA, DATA, CORRECAO, PROTOCOLO, DATA_AUT, HORA_AUT "
             "FROM NOTA_FISCAL_CCE WHERE COD_NF = :COD_NF ORDER BY SEQ DESC");
    q.ParamByName("COD_NF").SetAsInteger(codNf);
    q.Open();
    std::vector<CartaCorrecaoNFe> r;
    auto data = [&q](const char* c) { return q.FieldByName(c).IsNull() ? 0.0 : q.FieldByName(c).AsDateTime(); };
    for (; !q.Eof(); q.Next()) {
        CartaCorrecaoNFe c;
        c.cod = q.FieldByName("COD").AsInteger();
        c.codNf = q.FieldByName("COD_NF").AsInteger();
        c.seq = q.FieldByName("SEQ").AsInteger();
        // Key, status and protocol are trimmed here, so RecusaCarta can compare them directly.
        c.chave = util::Trim(q.FieldByName("CHAVE").AsString());
        c.status = util::Trim(q.FieldByName("STATUS_TRANSMITIDA").AsString());
        c.correcao = q.FieldByName("CORRECAO").AsString();
        c.protocolo = util::Trim(q.FieldByName("PROTOCOLO").AsString());
        c.data = data("DATA");
        c.dataAut = data("DATA_AUT");
        c.horaAut = data("HORA_AUT");
        r.push_back(std::move(c));
    }
    q.Close();
    escopo.Commit();
    return r;
}

// With `soNota` only the note is judged, for actions that need no chosen letter. Empty means
// allowed.
std::string RecusaCarta(const NotaGerenciamentoNFe* nota, const CartaCorrecaoNFe* carta, bool soNota) {
    if (!nota) return "NFe não Selecionada";
    if (util::Trim(nota->estado.chave).empty()) return "NFe sem chave de acesso!";
    if (soNota) return {};
    // Both conditions must hold: a letter with status "A" but no protocol can still be changed.
    if (carta && !carta->protocolo.empty() && (carta->status == "A" || carta->status == "C"))
        return "Carta de correção ja foi envianda não pode ser alterada!";
    if (!carta) return "Carta não selecionada!";
    return {};
}

// Only a proposal for the editor: GravaNovaCarta works out the number again under a lock, so the
// stored one may be higher. With letters 1 and 2 present it offers 3 and the text of letter 2
// behind the prefix.
NovaCartaNFe PreparaNovaCarta(pdb::Database& db, int codNf) {
    NovaCartaNFe n;
    const int maior = static_cast<int>(
        pdb::QueryInt(db, "SELECT MAX(SEQ) FROM NOTA_FISCAL_CCE WHERE COD_NF = :COD_NF", {{"COD_NF", codNf}}, 0));
    n.seq = maior + 1;
    if (maior > 0)
        n.textoInicial = kPrefixoCorrecoesAnteriores +
                         pdb::QueryString(db, "SELECT FIRST 1 CORRECAO FROM NOTA_FISCAL_CCE WHERE COD_NF = :COD_NF "
                                              "AND SEQ = :SEQ ORDER BY COD DESC",
                                          {{"COD_NF", codNf}, {"SEQ", maior}});
    return n;
}

// Returns the new letter's code, taken from the INSERT itself through RETURNING.
int GravaNovaCarta(pdb::Database& db, int codNf, const std::string& chave, sys::TDateTime data,
                   const std::string& correcao) {
    pdb::Transaction t(db);
    pdb::TransactionScope escopo(t);
    // The note's row locked: two stations writing a letter at once get 1 and 2, never 2 twice.
    if (!pdb::QueryExists(t, "SELECT COD_NF FROM NOTA_FISCAL WHERE COD_NF = :COD_NF WITH LOCK", {{"COD_NF", codNf}}))
        throw ErroCartaNFe("NFe não Selecionada");
    // Must be read after the lock above; read earlier, it could miss a letter another station is
    // just committing. With no letters the maximum falls back to 0 and the first gets 1.
    const int seq = static_cast<int>(pdb::QueryInt(
                        t, "SELECT MAX(SEQ) FROM NOTA_FISCAL_CCE WHERE COD_NF = :COD_NF", {{"COD_NF", codNf}}, 0)) +
                    1;
    const auto r = pdb::QueryRow(t,
                                 "Insert into NOTA_FISCAL_CCE(COD_NF,SEQ,CHAVE,STATUS_TRANSMITIDA, DATA, CORRECAO) "
                                 "values( :COD_NF,:SEQ,:CHAVE,:STATUS_TRANSMITIDA, :DATA, :CORRECAO) RETURNING COD",
                                 {{"COD_NF", codNf},
                                  {"SEQ", seq},
                                  {"CHAVE", util::Trim(chave)},
                                  {"STATUS_TRANSMITIDA", "N"},
                                  {"DATA", pdb::Value::Date(data)},
                                  {"CORRECAO", correcao}});
    escopo.Commit();
    return r ? (*r)["COD"].AsInteger() : 0;
}

namespace {
// An accepted or replaced letter with its protocol is the tax service's: refused here too.
void ConfereCartaAlteravel(pdb::Transaction& t, int cod) {
    // The lock lasts until the caller's transaction ends, so the status cannot change between this
    // check and the UPDATE or DELETE that follows. That is why the check takes the caller's
    // transaction instead of opening one.
    const auto r = pdb::QueryRow(t, "SELECT STATUS_TRANSMITIDA, PROTOCOLO FROM NOTA_FISCAL_CCE WHERE COD = :COD WITH LOCK",
                                 {{"COD", cod}});
    // The letter may have been deleted since the screen loaded it.
    if (!r) throw ErroCartaNFe("Carta não selecionada!");
    const std::string st = util::Trim((*r)["STATUS_TRANSMITIDA"].AsString());
    if (!util::Trim((*r)["PROTOCOLO"].AsString()).empty() && (st == "A" || st == "C"))
        throw ErroCartaNFe("Carta de correção ja foi envianda não pode ser alterada!");
}
}  // namespace

// Changes the date and text only; sequence, key and status keep their values.
void AlteraCarta(pdb::Database& db, int cod, sys::TDateTime data, const std::string& correcao) {
    pdb::Transaction t(db);
    pdb::TransactionScope escopo(t);
    ConfereCartaAlteravel(t, cod);
    Executa(db, t, "UPDATE NOTA_FISCAL_CCE SET DATA=:DATA, CORRECAO=:CORRECAO WHERE COD=:COD",
            {{"DATA", pdb::Value::Date(data)}, {"CORRECAO", correcao}, {"COD", cod}});
    escopo.Commit();
}

// The next number is the highest left plus 1: of letters 1, 2 and 3, deleting 3 frees that number
// for the next letter, while deleting 2 leaves a gap and the next is 4.
void ExcluiCarta(pdb::Database& db, int cod) {
    pdb::Transaction t(db);
    pdb::TransactionScope escopo(t);
    ConfereCartaAlteravel(t, cod);
    Executa(db, t, "DELETE FROM NOTA_FISCAL_CCE WHERE COD=:COD", {{"COD", cod}});
    escopo.Commit();
}

ArquivosCartaNFe ArquivosDaCarta(const std::string& pastaNFe, const std::string& pastaEvento, const std::string& chave,
                                 int seq, const std::string& pastaAutorizadas, int ano) {
    char sq[16];
    // At least two digits, as the event's file name needs: 3 gives "03". The buffer holds any int.
    std::snprintf(sq, sizeof sq, "%02d", seq);
    ArquivosCartaNFe a;
    // Searches without regard to upper and lower case, and reports through `existe` whether the
    // file is there.
    const auto acha = [](const std::string& pasta, const std::string& nome, bool& existe) {
        const std::string p = sys::IncludeTrailingPathDelimiter(pasta);
        const std::string achado = sys::FindFileNoCase(p, nome);
        existe = sys::FileExists(achado);
        return achado;
    };
    a.nfe = acha(pastaNFe, util::Trim(chave) + "-nfe.xml", a.nfeExiste);
    // The authorised folder of the year is tried only when the first folder lacks the file. If
    // that fails too, `nfe` keeps the first result and `nfeExiste` stays false.
    if (!a.nfeExiste && !pastaAutorizadas.empty()) {
        const std::string noAno = XmlAutorizadaNFe(pastaAutorizadas, ano, chave);
        if (!noAno.empty()) a.nfe = noAno, a.nfeExiste = true;
    }
    // For sequence 3 the name is "110110", the key, "03" and "-ProcEventoNFe.xml", with no
    // separator between the first three.
    a.evento = acha(pastaEvento, "110110" + util::Trim(chave) + sq + "-ProcEventoNFe.xml", a.eventoExiste);
    return a;
}

}  // namespace nfeprogram

namespace nfeprogram {

// Commits by itself, so the log row stays even if work the caller has open in another transaction
// is later rolled back.
void RegistraLogGerenciamentoNFe(pdb::Database& db, int codEmp, int codUsu, const std::string& acao,
                                 const std::string& obs) {
    pdb::Transaction t(db);
    pdb::TransactionScope escopo(t);
    // Action and remark are cut to their first 100 and 400 positions; Copy counts from 1.
    Executa(db, t,
            "INSERT INTO LOGS (COD_EMP, MODULO, TABELA, USUARIO, ACAO, OBS) "
            "VALUES (:EMP, 'MVNFe', 'NOTA_FISCAL', :USU, :ACAO, :OBS)",
            {{"EMP", codEmp}, {"USU", codUsu}, {"ACAO", util::Copy(acao, 1, 100)}, {"OBS", util::Copy(obs, 1, 400)}});
    escopo.Commit();
}

}  // namespace nfeprogram
