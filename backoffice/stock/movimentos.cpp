/*
 * Stores stock adjustments, production records and location transfers, and keeps the stock
 * balances in step with their lines. The three kinds share one path: a table description names
 * their tables and columns and points to the function that books a line, so inserting, undoing and
 * deleting are written once. A new line copies columns from its header, is stored, and is booked
 * in the same transaction; deleting books the opposite quantity first. Bookings end in
 * LancamentosEstoque, which skips products without stock control and calls the stock procedure.
 * The rest reads typed products, collector files and the forms' lists.
 */
#include "backoffice/stock/movimentos.h"
#include "backoffice/base/empresas_usuario.h"

#include <common/data_helpers.h>

#include <platform/db/lookup.h>
#include <platform/db/query.h>
#include <platform/db/storedproc.h>

#include <algorithm>
#include <cctype>
#include <charconv>

namespace backoffice::stock {

namespace db = platform::db;

using Baixa = void (*)(db::Transaction&, int codPro, Currency quant, const std::vector<int>& colunas);

// A movement document: its header and line tables, the key, the header
// columns every line copies (same names in both tables) and the booking of
// a line. The names are constants of this file, never outside text.
struct TabelasDocumento {
    const char* cabecalho;
    const char* itens;
    // The same column name is the key in the header table and the link to it in the line table.
    const char* chave;
    const char* naoEncontrado;
    // The order matters: `baixa` receives the values by position, not by name.
    std::vector<const char*> copiadas;
    // Called with the stored quantity to book a line and with its negative to undo it.
    Baixa baixa;
};

namespace {

// Text made only of blanks gives an empty string.
std::string Apara(std::string_view s) {
    auto b = s.find_first_not_of(" \t\r\n");
    if (b == std::string_view::npos) return {};
    auto e = s.find_last_not_of(" \t\r\n");
    return std::string(s.substr(b, e - b + 1));
}

// Runs `work` in `t` (committed first when active), committing at the end
// and rolling back on any error.
template <class F>
auto EmTransacao(db::Transaction& t, F&& work) {
    // Since an active transaction is committed first, a call nested inside `work` on the same
    // transaction would commit the outer half-done work.
    db::TransactionScope scope(t);
    // A void result can't be held in a variable while the commit runs, hence the two branches.
    if constexpr (std::is_void_v<decltype(work())>) {
        work();
        scope.Commit();
    } else {
        auto r = work();
        scope.Commit();
        return r;
    }
}

int ProximaOrdem(db::Transaction& t, std::string_view tabela, std::string_view chave, int codigo) {
    db::Query q(t.Owner(), t);
    q.SetSQL("SELECT COALESCE(MAX(ORDEM), 0) + 1 AS O FROM " + std::string(tabela) + " WHERE " + std::string(chave) +
             " = :C");
    q.ParamByName("C").SetAsInteger(codigo);
    q.Open();
    return q.FieldByName("O").AsInteger();
}

// The direction of an adjustment's reason: +1 "E", -1 "S", 0 otherwise.
int SinalMotivo(db::Transaction& t, int codMot) {
    db::Query q(t.Owner(), t);
    q.SetSQL("SELECT TRIM(ENTSAI_MOT) AS ES FROM MOTIVO_ACERTO WHERE COD_MOT = :M");
    q.ParamByName("M").SetAsInteger(codMot);
    q.Open();
    // An unknown reason counts as no direction, the same as any letter other than "E" and "S"; the
    // booking then has quantity zero and changes nothing.
    if (q.Eof()) return 0;
    auto es = q.FieldByName("ES").AsString();
    return es == "E" ? 1 : es == "S" ? -1 : 0;
}

// The booking of each kind's line (by the copied columns); the opposite quantity undoes it.

void BaixaAcerto(db::Transaction& t, int pro, Currency quant, const std::vector<int>& c) {
    // `c` holds reason, company and location. With an "S" reason a line of 5 books -5, and undoing
    // it passes -5 and books +5.
    BaixaProduto(t, c[1], pro, quant * SinalMotivo(t, c[0]), c[2]);
}
// The finished product enters and its components leave the same location. Making 10 units that
// take 0.5 of a component each books +10 and -5.
void BaixaProducao(db::Transaction& t, int pro, Currency quant, const std::vector<int>& c) {
    BaixaProduto(t, c[0], pro, quant, c[1]);
    BaixaComponentes(t, c[0], pro, -quant, c[1]);
}
// `c` holds company, origin and destination. Two opposite bookings move the quantity, so the
// company's total stays the same.
void BaixaTransferencia(db::Transaction& t, int pro, Currency quant, const std::vector<int>& c) {
    BaixaProduto(t, c[0], pro, -quant, c[1]);
    BaixaProduto(t, c[0], pro, quant, c[2]);
}

// The column order here fixes the indexes BaixaAcerto reads: 0 reason, 1 company, 2 location.
// Change both together.
const TabelasDocumento kAcerto{"ACERTO_ESTOQUE", "ITENS_ACERTO_ESTOQUE", "COD_ACE", "Acerto não encontrado",
                        {"COD_MOT", "COD_EMP", "CODIGO_LOCAL_ESTOQUE"}, BaixaAcerto};
const TabelasDocumento kProducao{"REGISTRO_PRODUCAO", "ITENS_REGISTRO_PRODUCAO", "CODIGO", "Registro não encontrado",
                          {"COD_EMP", "CODIGO_LOCAL_ESTOQUE"}, BaixaProducao};
const TabelasDocumento kTransferencia{"TRANSFERENCIA_LOCAL_ESTOQUE", "ITENS_TRANSF_LOCAIS_ESTOQUE", "CODIGO",
                               "Lançamento não encontrado", {"COD_EMP", "CODIGO_LOCAL_ORIGEM", "CODIGO_LOCAL_DESTINO"},
                               BaixaTransferencia};

// The prefix goes before each name, so the same list yields the columns and, with ":", their
// parameters: "COD_EMP, COD_MOT" and ":COD_EMP, :COD_MOT".
std::string Lista(const std::vector<const char*>& colunas, const char* prefixo = "") {
    std::string r;
    for (const char* c : colunas) r += std::string(r.empty() ? "" : ", ") + prefixo + c;
    return r;
}

// The copied columns of a header, in the order of `d.copiadas`.
std::vector<int> LeCabecalho(db::Transaction& t, const TabelasDocumento& d, int codigo) {
    db::Query h(t.Owner(), t);
    h.SetSQL("SELECT " + Lista(d.copiadas) + " FROM " + d.cabecalho + " WHERE " + d.chave + " = :COD");
    h.ParamByName("COD").SetAsInteger(codigo);
    h.Open();
    // Thrown before a line is written, so a missing header never gets lines or bookings.
    if (h.Eof()) throw ErroMovimento(d.naoEncontrado);
    std::vector<int> r;
    for (const char* c : d.copiadas) r.push_back(h.FieldByName(c).AsInteger());
    return r;
}

// A new line (quantity stored with 3 places) with the header's columns and,
// when given, its cost; its ORDEM.
int InsereLinha(db::Transaction& t, const TabelasDocumento& d, int codigo, const std::vector<int>& cabecalho, int codPro,
                Currency quant, std::optional<Currency> custo = std::nullopt) {
    const int ordem = ProximaOrdem(t, d.itens, d.chave, codigo);
    auto colunas = d.copiadas;
    // The cost joins only the local copy of the names. `d.copiadas` keeps its length, so the
    // binding loop below still pairs each name with its value in `cabecalho`.
    if (custo) colunas.push_back("VALOR_CUSTO");
    db::Query q(t.Owner(), t);
    q.SetSQL(std::string("INSERT INTO ") + d.itens + " (" + d.chave + ", ORDEM, COD_PRO, QUANT, " + Lista(colunas) +
             ") VALUES (:COD, :ORDEM, :PRO, :QUANT, " + Lista(colunas, ":") + ")");
    q.ParamByName("COD").SetAsInteger(codigo);
    q.ParamByName("ORDEM").SetAsInteger(ordem);
    q.ParamByName("PRO").SetAsInteger(codPro);
    // A tie goes to the even digit: 1.2345 is stored as 1.234 and 1.2355 as 1.236.
    q.ParamByName("QUANT").SetAsCurrency(quant.RoundHalfEven(3));
    for (std::size_t i = 0; i < d.copiadas.size(); ++i) q.ParamByName(d.copiadas[i]).SetAsInteger(cabecalho[i]);
    if (custo) q.ParamByName("VALOR_CUSTO").SetAsCurrency(*custo);
    q.ExecSQL();
    return ordem;
}

// Books back (the opposite quantity) and deletes the lines of a document, all or one ORDEM.
void DesfazLinhas(db::Transaction& t, const TabelasDocumento& d, int codigo, std::optional<int> ordem) {
    // One condition serves both uses: with TODAS = 1 the ORDEM test no longer matters, with 0 only
    // the given line matches.
    const std::string onde = std::string(" WHERE ") + d.chave + " = :COD AND (ORDEM = :ORDEM OR :TODAS = 1)";
    const auto liga = [&](db::Query& q) {
        q.ParamByName("COD").SetAsInteger(codigo);
        q.ParamByName("ORDEM").SetAsInteger(ordem.value_or(0));
        q.ParamByName("TODAS").SetAsInteger(ordem ? 0 : 1);
    };
    db::Query q(t.Owner(), t);
    q.SetSQL("SELECT COD_PRO, QUANT, " + Lista(d.copiadas) + " FROM " + d.itens + onde);
    liga(q);
    q.Open();
    struct L { int pro; Currency quant; std::vector<int> colunas; };
    // The rows are copied to memory so that the cursor is closed before the bookings and the
    // delete change data in the same transaction.
    std::vector<L> linhas;
    for (; !q.Eof(); q.Next()) {
        L l{q.FieldByName("COD_PRO").AsInteger(), q.FieldByName("QUANT").AsCurrency(), {}};
        // The undo uses the columns stored on the line, not the header's, so it goes back to the
        // company and locations the line was booked with.
        for (const char* c : d.copiadas) l.colunas.push_back(q.FieldByName(c).AsInteger());
        linhas.push_back(std::move(l));
    }
    q.Close();
    // A transfer line of 3 from location 1 to 2 is undone as +3 in 1 and -3 in 2.
    for (auto& l : linhas) d.baixa(t, l.pro, -l.quant, l.colunas);
    db::Query del(t.Owner(), t);
    // The delete repeats the condition and values of the read above, so that the lines removed are
    // the ones booked back.
    del.SetSQL(std::string("DELETE FROM ") + d.itens + onde);
    liga(del);
    del.ExecSQL();
}

// A new line booked (the stored quantity, as the recalculation replays it), in one transaction; its ORDEM.
int GravaLinhaDocumento(db::Transaction& t, const TabelasDocumento& d, int codigo, int codPro, Currency quant,
                        std::optional<Currency> custo = std::nullopt) {
    return EmTransacao(t, [&] {
        // The header is read once, and the same values go to the stored line and to its booking.
        const auto cab = LeCabecalho(t, d, codigo);
        const int ordem = InsereLinha(t, d, codigo, cab, codPro, quant, custo);
        // Booking the unrounded quantity would leave a remainder when the line is deleted, because
        // the undo reads the rounded one from the table.
        d.baixa(t, codPro, quant.RoundHalfEven(3), cab);
        return ordem;
    });
}

void ExcluiLinha(db::Transaction& t, const TabelasDocumento& d, int codigo, int ordem) {
    // An ORDEM that does not exist books and deletes nothing, and raises no error.
    EmTransacao(t, [&] { DesfazLinhas(t, d, codigo, ordem); });
}

// The lines booked back, then the header, in one transaction.
void ExcluiDocumento(db::Transaction& t, const TabelasDocumento& d, int codigo) {
    EmTransacao(t, [&] {
        DesfazLinhas(t, d, codigo, std::nullopt);
        db::Query del(t.Owner(), t);
        del.SetSQL(std::string("DELETE FROM ") + d.cabecalho + " WHERE " + d.chave + " = :COD");
        del.ParamByName("COD").SetAsInteger(codigo);
        del.ExecSQL();
    });
}

}  // namespace

// `doc_` is the table description given by the derived class's constructor, so the undo follows
// that kind's own booking.
void DocumentoEstoque::ExcluiItem(int codigo, int ordem) { ExcluiLinha(tr_, doc_, codigo, ordem); }

void DocumentoEstoque::Exclui(int codigo) { ExcluiDocumento(tr_, doc_, codigo); }

// The name must be written as the database keeps it, which for unquoted names is upper case. Views
// are in this system table too and count as existing.
bool TabelaExiste(db::Transaction& t, std::string_view tabela) {
    // Compared as stored (CHAR, padded): the system index on the name serves it.
    db::Query q(t.Owner(), t);
    q.SetSQL("SELECT COUNT(*) AS N FROM RDB$RELATIONS WHERE RDB$RELATION_NAME = :T");
    q.ParamByName("T").SetAsString(tabela);
    q.Open();
    return q.FieldByName("N").AsInteger() > 0;
}

// With one transaction, reads see the bookings still uncommitted in it. The other constructor
// sends the product and composition reads to a second transaction, while the bookings stay in `t`.
LancamentosEstoque::LancamentosEstoque(db::Transaction& t) : t_(t), leitura_(t) {}
LancamentosEstoque::LancamentosEstoque(db::Transaction& t, db::Transaction& leitura) : t_(t), leitura_(leitura) {}
LancamentosEstoque::~LancamentosEstoque() = default;

// Keeps one query per SQL text, so repeated bookings reuse the statement. The lookup ignores `em`:
// a given text must always come with the same transaction, or it would run in the one of its first
// use.
db::Query& LancamentosEstoque::Consulta(const char* sql, db::Transaction& em) {
    for (auto& [texto, q] : consultas_)
        if (std::string_view(texto) == sql) return *q;
    auto q = std::make_unique<db::Query>(em.Owner(), em);
    q->SetSQL(sql);
    // The query lives behind a pointer, so references already handed out hold when the vector
    // grows.
    consultas_.emplace_back(sql, std::move(q));
    return *consultas_.back().second;
}

// Books one movement without checking stock control; the callers here do that first. A zero
// quantity never reaches the procedure.
void LancamentosEstoque::Atualiza(int codEmp, int codPro, Currency quant, int local) {
    if (quant == Currency()) return;
    auto& sp = Consulta("EXECUTE PROCEDURE SP_ATUALIZA_ESTOQUE(:CODEMP, :CODPRO, :QUANT, :LOCAL)", t_);
    sp.ParamByName("CODEMP").SetAsInteger(codEmp);
    sp.ParamByName("CODPRO").SetAsInteger(codPro);
    sp.ParamByName("QUANT").SetAsCurrency(quant);
    sp.ParamByName("LOCAL").SetAsInteger(local);
    sp.ExecSQL();
}

// An unknown product counts zero rows and is treated as not controlled.
bool LancamentosEstoque::Controlado(int codPro) {
    auto& q = Consulta("SELECT COUNT(*) AS N FROM PRODUTO WHERE COD_PRO = :P AND TRIM(CONTROLA_ESTOQUE_PRO) = 'S'",
                       leitura_);
    q.ParamByName("P").SetAsInteger(codPro);
    q.Open();
    const bool controlado = q.FieldByName("N").AsInteger() > 0;
    // Closed because the next call sets a new parameter on this same cached query.
    q.Close();
    return controlado;
}

// Gives the quantity of each component in one unit of the product. Both the product and the
// component must have stock control, so the list is empty when the product itself has none.
std::vector<std::pair<int, Currency>> LancamentosEstoque::PorUnidade(int codPro) {
    // The table is looked for once per object and the answer kept; a database without it simply
    // has no components.
    if (!composicao_) composicao_ = TabelaExiste(leitura_, "PRODUTOS_COMPOSICAO");
    if (!*composicao_) return {};
    auto& q = Consulta("SELECT C.COD_PRO_COMPOSICAO, C.QUANT FROM PRODUTOS_COMPOSICAO C"
                       " JOIN PRODUTO P ON P.COD_PRO = C.COD_PRO_COMPOSICAO"
                       " JOIN PRODUTO PP ON PP.COD_PRO = C.COD_PRO AND TRIM(PP.CONTROLA_ESTOQUE_PRO) = 'S'"
                       " WHERE C.COD_PRO = :P AND TRIM(P.CONTROLA_ESTOQUE_PRO) = 'S' ORDER BY C.COD_PRO_COMPOSICAO",
                       leitura_);
    q.ParamByName("P").SetAsInteger(codPro);
    q.Open();
    std::vector<std::pair<int, Currency>> componentes;
    for (; !q.Eof(); q.Next())
        componentes.emplace_back(q.FieldByName("COD_PRO_COMPOSICAO").AsInteger(), q.FieldByName("QUANT").AsCurrency());
    q.Close();
    return componentes;
}

void LancamentosEstoque::Produto(int codEmp, int codPro, Currency quant, int local) {
    if (Controlado(codPro)) Atualiza(codEmp, codPro, quant, local);
}

void LancamentosEstoque::Componentes(int codEmp, int codPro, Currency quant, int local) {
    // Only direct components are booked, not the components of a component. The result keeps 4
    // places: 0.333 units at 0.125 each give 0.041625, booked as 0.0416.
    for (auto& [comp, porUnidade] : PorUnidade(codPro)) Atualiza(codEmp, comp, (quant * porUnidade).RoundHalfEven(4), local);
}

// Works out the movements of a line without writing them; product and components get the same
// sign, unlike in a production record. Aplica writes the list later.
std::vector<LancamentosEstoque::Lancamento> LancamentosEstoque::Linha(int codEmp, int codPro, Currency quant, int local) {
    std::vector<Lancamento> r;
    if (Controlado(codPro)) r.push_back({codEmp, codPro, quant, local});
    for (auto& [comp, porUnidade] : PorUnidade(codPro))
        r.push_back({codEmp, comp, (quant * porUnidade).RoundHalfEven(4), local});
    return r;
}

// Trusts the list as given and tests no stock control, since Linha already left out what must not
// be booked.
void LancamentosEstoque::Aplica(const std::vector<Lancamento>& lancamentos) {
    for (const auto& l : lancamentos) Atualiza(l.codEmp, l.codPro, l.quant, l.local);
}

// The object lives for one call, so its cached queries are not shared between calls. A long run of
// bookings gains from keeping its own LancamentosEstoque.
void BaixaProduto(db::Transaction& t, int codEmp, int codPro, Currency quant, int local) {
    LancamentosEstoque(t).Produto(codEmp, codPro, quant, local);
}

void BaixaComponentes(db::Transaction& t, int codEmp, int codPro, Currency quant, int local) {
    LancamentosEstoque(t).Componentes(codEmp, codPro, quant, local);
}

// With no stock row the sum is NULL and COALESCE turns it into 0, so a missing balance and a zero
// one look alike.
Currency EstoqueLocal(db::Transaction& t, int codPro, int codEmp, int local) {
    db::Query q(t.Owner(), t);
    q.SetSQL("SELECT COALESCE(SUM(ESTOQUE), 0) AS E FROM ESTOQUE"
             " WHERE COD_PRO = :P AND COD_EMP = :E AND CODIGO_LOCAL_ESTOQUE = :L");
    q.ParamByName("P").SetAsInteger(codPro);
    q.ParamByName("E").SetAsInteger(codEmp);
    q.ParamByName("L").SetAsInteger(local);
    q.Open();
    return q.FieldByName("E").AsCurrency();
}

// Adds up all the company's locations.
Currency EstoqueEmpresa(db::Transaction& t, int codPro, int codEmp) {
    db::Query q(t.Owner(), t);
    q.SetSQL("SELECT COALESCE(SUM(ESTOQUE), 0) AS E FROM ESTOQUE WHERE COD_PRO = :P AND COD_EMP = :E");
    q.ParamByName("P").SetAsInteger(codPro);
    q.ParamByName("E").SetAsInteger(codEmp);
    q.Open();
    return q.FieldByName("E").AsCurrency();
}

// Uses a transaction of its own: the date is committed at once, whatever the caller does later
// with its work.
void GravaValidadeProduto(db::Database& banco, int codPro, std::optional<TDateTime> validade) {
    db::Transaction t(banco);
    EmTransacao(t, [&] {
        db::Query q(banco, t);
        q.SetSQL("UPDATE PRODUTO SET DATA_VALIDADE = :D WHERE COD_PRO = :P");
        // No date stores NULL, which removes the one the product had.
        if (validade) q.ParamByName("D").SetAsDate(*validade);
        else q.ParamByName("D").Clear();
        q.ParamByName("P").SetAsInteger(codPro);
        q.ExecSQL();
    });
}

std::optional<ProdutoDigitado> BuscaProdutoDigitado(db::Transaction& t, std::string_view texto) {
    auto valor = Apara(texto);
    if (valor.empty()) return std::nullopt;
    db::Query q(t.Owner(), t);
    std::string sql =
        "SELECT FIRST 1 COD_PRO, NOME_PRO, DATA_VALIDADE, QUANT_UNIDADE_ENTRADA, PRECO_CUSTO FROM PRODUTO WHERE ";
    // The length decides how the text is read: up to 7 characters is a product code, 8 or more a
    // bar code. So "1234" looks for product 1234, while "00001234" looks for that bar code. Seven
    // digits also always fit in an int.
    if (valor.size() < 8) {
        int codigo = 0;
        auto [p, ec] = std::from_chars(valor.data(), valor.data() + valor.size(), codigo);
        // The whole text must be a number; "12A" stops at the letter and finds nothing.
        if (ec != std::errc() || p != valor.data() + valor.size()) return std::nullopt;
        q.SetSQL(sql + "COD_PRO = :V");
        q.ParamByName("V").SetAsInteger(codigo);
    } else {
        q.SetSQL(sql + "CODIGO_BARRA_PRO = :V");
        q.ParamByName("V").SetAsString(valor);
    }
    // The transaction is left active after the read; ending it is up to the caller.
    t.EnsureActive();
    q.Open();
    if (q.Eof()) return std::nullopt;
    ProdutoDigitado p;
    p.codPro = q.FieldByName("COD_PRO").AsInteger();
    p.nome = q.FieldByName("NOME_PRO").AsString();
    // A product without an expiry date leaves `validade` unset.
    if (!q.FieldByName("DATA_VALIDADE").IsNull()) p.validade = q.FieldByName("DATA_VALIDADE").AsDateTime();
    p.fatorEntrada = q.FieldByName("QUANT_UNIDADE_ENTRADA").AsCurrency();
    p.custo = q.FieldByName("PRECO_CUSTO").AsCurrency();
    return p;
}

std::string EmpresaDiferente(int codEmp, int empresaDaLinha, std::string_view pertence) {
    // An empty text means the companies match, so the caller tests for it before showing a
    // message.
    if (codEmp == empresaDaLinha) return {};
    return "Você está logado na empresa " + std::to_string(codEmp) + "\r" + std::string(pertence) +
           std::to_string(empresaDaLinha);
}

// ---- collector file ----------------------------------------------------------

LinhaColetor LeLinhaColetor(std::string_view linha) {
    LinhaColetor r;
    // Only the first comma separates the fields; later ones belong to the quantity.
    auto virgula = linha.find(',');
    if (virgula == std::string_view::npos) return r;
    auto barra = Apara(linha.substr(0, virgula));
    std::uint64_t numero = 0;
    auto [p, ec] = std::from_chars(barra.data(), barra.data() + barra.size(), numero);
    if (barra.empty() || ec != std::errc() || p != barra.data() + barra.size()) return r;
    // "." is the file's decimal separator: swap it with "," before reading.
    auto quant = Apara(linha.substr(virgula + 1));
    // The reader takes "," as the decimal separator: "2.5" becomes "2,5" and "1,250.5" becomes
    // "1.250,5".
    for (auto& c : quant) c = c == '.' ? ',' : c == ',' ? '.' : c;
    if (!Currency::TryFromString(quant, r.quant)) return r;
    // Written back from the number, so leading zeros are lost: "00012345" becomes "12345", and
    // that is the text the import searches for.
    r.codigoBarra = std::to_string(numero);
    r.valida = true;
    return r;
}

// ---- adjustment --------------------------------------------------------------

AcertoEstoque::AcertoEstoque(db::Database& db) : DocumentoEstoque(db, kAcerto) {}

int AcertoEstoque::Insere(const CabecalhoAcerto& c) {
    db::Query cod(db_, tr_);
    // The helper supplies the code and the function passed to it does the insert with that code.
    return common::GravaComProximoCodigo("ACERTO_ESTOQUE", "COD_ACE", cod, tr_, [&](int codigo) {
        db::Query q(db_, tr_);
        q.SetSQL("INSERT INTO ACERTO_ESTOQUE (COD_ACE, COD_MOT, DATA_ACE, COD_EMP, OBSERVACAO, CODIGO_LOCAL_ESTOQUE)"
                 " VALUES (:COD, :MOT, :DATA, :EMP, :OBS, :LOCAL)");
        q.ParamByName("COD").SetAsInteger(codigo);
        q.ParamByName("MOT").SetAsInteger(c.codMot);
        q.ParamByName("DATA").SetAsDate(c.data);
        q.ParamByName("EMP").SetAsInteger(c.codEmp);
        q.ParamByName("OBS").SetAsString(Apara(c.observacao));
        // Location 0 means none and is stored as NULL.
        if (c.local) q.ParamByName("LOCAL").SetAsInteger(c.local);
        else q.ParamByName("LOCAL").Clear();
        q.ExecSQL();
    });
}

// Reason, company and location can't be changed here: existing lines carry copies of them and were
// booked with those values.
void AcertoEstoque::Altera(int codAce, TDateTime data, const std::string& observacao) {
    EmTransacao(tr_, [&] {
        db::Query q(db_, tr_);
        q.SetSQL("UPDATE ACERTO_ESTOQUE SET DATA_ACE = :DATA, OBSERVACAO = :OBS WHERE COD_ACE = :COD");
        q.ParamByName("DATA").SetAsDate(data);
        q.ParamByName("OBS").SetAsString(Apara(observacao));
        q.ParamByName("COD").SetAsInteger(codAce);
        q.ExecSQL();
    });
}

std::optional<CabecalhoAcerto> AcertoEstoque::Le(int codAce) {
    // The result type is spelled out because the function returns both an empty optional and a
    // filled header.
    return EmTransacao(tr_, [&]() -> std::optional<CabecalhoAcerto> {
        db::Query q(db_, tr_);
        q.SetSQL("SELECT * FROM ACERTO_ESTOQUE WHERE COD_ACE = :COD");
        q.ParamByName("COD").SetAsInteger(codAce);
        q.Open();
        if (q.Eof()) return std::nullopt;
        CabecalhoAcerto c;
        c.codAce = codAce;
        c.codMot = q.FieldByName("COD_MOT").AsInteger();
        c.data = q.FieldByName("DATA_ACE").AsDateTime();
        c.codEmp = q.FieldByName("COD_EMP").AsInteger();
        c.observacao = q.FieldByName("OBSERVACAO").AsString();
        c.local = q.FieldByName("CODIGO_LOCAL_ESTOQUE").AsInteger();
        return c;
    });
}

// Both ways of adding an adjustment line end here, with the cost already settled.
int AcertoEstoque::GravaLinha(int codAce, int codPro, Currency quant, Currency custo) {
    return GravaLinhaDocumento(tr_, kAcerto, codAce, codPro, quant, custo);
}

int AcertoEstoque::GravaItem(int codAce, int codPro, Currency quant, bool usarFator) {
    Currency custo, fator;
    // This read is committed before the line is written, as GravaLinha runs a transaction of its
    // own.
    EmTransacao(tr_, [&] {
        db::Query q(db_, tr_);
        q.SetSQL("SELECT PRECO_CUSTO, QUANT_UNIDADE_ENTRADA FROM PRODUTO WHERE COD_PRO = :P");
        q.ParamByName("P").SetAsInteger(codPro);
        q.Open();
        if (q.Eof()) throw ErroMovimento("Produto não Cadastrado");
        custo = q.FieldByName("PRECO_CUSTO").AsCurrency();
        fator = q.FieldByName("QUANT_UNIDADE_ENTRADA").AsCurrency();
    });
    // Turns entry units into stock units: 2 boxes with a factor of 12 become 24.
    if (usarFator) quant = (quant * fator).RoundHalfEven(4);
    // The cost is the product's price at this moment and stays on the line if the price changes
    // later.
    return GravaLinha(codAce, codPro, quant, custo.RoundHalfEven(2));
}

// Takes the cost as given and applies no entry factor.
int AcertoEstoque::GravaItemColetor(int codAce, int codPro, Currency custo, Currency quant) {
    return GravaLinha(codAce, codPro, quant, custo);
}


ResultadoImportacao AcertoEstoque::ImportaColetor(int codAce, const std::vector<std::string>& linhas,
                                                  const std::function<void(int)>& progresso) {
    // Refused before anything is written; an unreadable line, in contrast, is only reported.
    if (linhas.empty()) throw ErroMovimento("arquivo vazio");
    ResultadoImportacao r;
    int numero = 0;
    for (const auto& texto : linhas) {
        // Counts from 1 and includes the skipped lines, so the number matches the position in the
        // file.
        ++numero;
        auto ignora = [&](std::string motivo) { r.ignoradas.push_back({numero, texto, std::move(motivo)}); };
        auto linha = LeLinhaColetor(texto);
        if (!linha.valida) {
            ignora("linha ilegível");
        } else if (linha.quant <= Currency()) {
            ignora("quantidade não positiva");
        } else {
            try {
                // The search ends its transaction before the line is written, and 0 stands for a
                // bar code not found.
                int codPro = EmTransacao(tr_, [&] {
                    db::Query q(db_, tr_);
                    q.SetSQL("SELECT FIRST 1 COD_PRO FROM PRODUTO WHERE CODIGO_BARRA_PRO = :B");
                    q.ParamByName("B").SetAsString(linha.codigoBarra);
                    q.Open();
                    return q.Eof() ? 0 : q.FieldByName("COD_PRO").AsInteger();
                });
                if (codPro == 0) {
                    ignora("produto não cadastrado");
                } else {
                    // Each line commits by itself, so a later failure leaves the ones already
                    // stored in place. Collector lines get a zero cost.
                    GravaItemColetor(codAce, codPro, Currency(), linha.quant);
                    ++r.gravadas;
                }
            } catch (const std::exception& e) {
                // The failed line was already rolled back; its error becomes the reason shown and
                // the import goes on. A missing adjustment header therefore shows up as every
                // otherwise good line being ignored.
                ignora(e.what());
            }
        }
        // Called for skipped lines too. It is outside the try, so an exception from it ends the
        // import and keeps the lines stored so far.
        if (progresso) progresso(numero);
    }
    return r;
}

// ---- production ----------------------------------------------------------------

RegistroProducao::RegistroProducao(db::Database& db) : DocumentoEstoque(db, kProducao) {}

int RegistroProducao::Insere(TDateTime data, int codEmp, int local) {
    return EmTransacao(tr_, [&] {
        db::StoredProc sp(db_, tr_, "SP_INSERT_REGISTRO_PRODUCAO");
        sp.ParamByName("DATA").SetAsDate(data);
        sp.ParamByName("CODEMP").SetAsInteger(codEmp);
        sp.ParamByName("CODLOCAL").SetAsInteger(local);
        // Opened instead of executed because the procedure returns a row with the new record's
        // code.
        sp.Open();
        return sp.FieldByName("CODIGO").AsInteger();
    });
}

// Only the date changes, so the bookings of the lines remain valid.
void RegistroProducao::Altera(int codigo, TDateTime data) {
    EmTransacao(tr_, [&] {
        db::Query q(db_, tr_);
        q.SetSQL("UPDATE REGISTRO_PRODUCAO SET DATA = :DATA WHERE CODIGO = :COD");
        q.ParamByName("DATA").SetAsDate(data);
        q.ParamByName("COD").SetAsInteger(codigo);
        q.ExecSQL();
    });
}

int RegistroProducao::GravaItem(int codigo, int codPro, Currency quant) {
    // No cost is passed, so the insert leaves VALOR_CUSTO out.
    return GravaLinhaDocumento(tr_, kProducao, codigo, codPro, quant);
}

// ---- transfers -------------------------------------------------------------------

TransferenciaLocais::TransferenciaLocais(db::Database& db) : DocumentoEstoque(db, kTransferencia) {}

int TransferenciaLocais::Insere(TDateTime data, int origem, int destino, int codUsu, int codEmp) {
    // Equal locations would make each line book two movements that cancel out.
    if (origem == destino) throw ErroMovimento(kOrigemIgualDestino);
    return EmTransacao(tr_, [&] {
        db::StoredProc sp(db_, tr_, "SP_INSERT_TRANSF_LOCAL_ESTOQUE");
        sp.ParamByName("DATA").SetAsDate(data);
        sp.ParamByName("CODIGO_ORIGEM").SetAsInteger(origem);
        sp.ParamByName("CODIGO_DESTINO").SetAsInteger(destino);
        sp.ParamByName("COD_USU").SetAsInteger(codUsu);
        sp.ParamByName("COD_EMP").SetAsInteger(codEmp);
        sp.Open();
        return sp.FieldByName("CODIGO").AsInteger();
    });
}

int TransferenciaLocais::GravaItem(int codigo, int codPro, Currency quant) {
    // Checked before the transaction starts, so nothing has to be rolled back.
    if (quant == Currency()) throw ErroMovimento("Digite a quantidade");
    return GravaLinhaDocumento(tr_, kTransferencia, codigo, codPro, quant);
}

// ---- what the movement forms show -------------------------------------------

namespace {

// Closing first lets a form reuse one query for document after document. The SQL must contain the
// :COD parameter.
void AbreItens(db::Query& q, const char* sql, int codigo) {
    q.Close();
    q.SetSQL(sql);
    q.ParamByName("COD").SetAsInteger(codigo);
    q.Open();
}

}  // namespace

void LeItensAcerto(db::Query& q, int codAce) {
    AbreItens(q,
              "SELECT I.ORDEM, I.COD_PRO, P.NOME_PRO, I.QUANT FROM ITENS_ACERTO_ESTOQUE I"
              " JOIN PRODUTO P ON P.COD_PRO = I.COD_PRO WHERE I.COD_ACE = :COD ORDER BY I.ORDEM",
              codAce);
}

void LeItensProducao(db::Query& q, int codigo) {
    AbreItens(q,
              "SELECT I.ORDEM, I.COD_PRO, P.NOME_PRO, I.QUANT FROM ITENS_REGISTRO_PRODUCAO I"
              " JOIN PRODUTO P ON P.COD_PRO = I.COD_PRO WHERE I.CODIGO = :COD ORDER BY I.ORDEM",
              codigo);
}

// The unit is a left join, so an item whose product has no output unit still appears, with an
// empty description.
void LeItensTransferencia(db::Query& q, int codigo) {
    AbreItens(q,
              "SELECT I.ORDEM, I.COD_PRO, P.NOME_PRO, I.QUANT, U.DESCRICAO FROM ITENS_TRANSF_LOCAIS_ESTOQUE I"
              " JOIN PRODUTO P ON P.COD_PRO = I.COD_PRO LEFT JOIN UNIDADE_MEDIDA U ON U.CODIGO = P.CODIGO_UNIDADE_SAIDA"
              " WHERE I.CODIGO = :COD ORDER BY I.ORDEM",
              codigo);
}

// The date range wins over the code: when `porData` is set, `codigo` is ignored. With neither, all
// adjustments of the allowed companies are listed. Left joins keep those without a location or
// with an unknown reason.
void ConsultaAcertos(db::Query& q, const FiltroAcertos& f) {
    std::string sql = "SELECT A.COD_ACE, A.COD_EMP, A.DATA_ACE, A.COD_MOT, M.NOME_MOT, A.OBSERVACAO,"
                      " A.CODIGO_LOCAL_ESTOQUE, L.DESCRICAO FROM ACERTO_ESTOQUE A"
                      " LEFT JOIN MOTIVO_ACERTO M ON M.COD_MOT = A.COD_MOT"
                      " LEFT JOIN LOCAIS_ESTOQUE L ON L.CODIGO = A.CODIGO_LOCAL_ESTOQUE WHERE 1 = 1";
    db::Binds empresas;
    // The text always has a WHERE by now, thanks to 1 = 1, so conditions can be appended with AND.
    AcrescentaEmpresas(sql, empresas, "A.COD_EMP", f.todas, f.codEmp, f.codUsu, "EMP");
    if (f.porData)
        sql += " AND A.DATA_ACE BETWEEN :INI AND :FIN ORDER BY A.DATA_ACE, A.COD_ACE";
    else if (f.codigo)
        sql += " AND A.COD_ACE = :COD";
    else
        sql += " ORDER BY A.COD_ACE";
    q.Close();
    q.SetSQL(sql);
    // Values are bound after SetSQL, since the parameters come from the new text.
    for (const auto& [nome, valor] : empresas) q.ParamByName(nome).SetValue(valor);
    if (f.porData) {
        q.ParamByName("INI").SetAsDate(f.inicio);
        // BETWEEN includes both end dates.
        q.ParamByName("FIN").SetAsDate(f.fim);
    } else if (f.codigo) {
        q.ParamByName("COD").SetAsInteger(*f.codigo);
    }
    q.Open();
}

void ConsultaProducoes(db::Query& q, int codEmp, bool todas, TDateTime inicio, TDateTime fim, int codUsu) {
    std::string sql = "SELECT R.CODIGO, R.DATA, R.COD_EMP, R.CODIGO_LOCAL_ESTOQUE, L.DESCRICAO FROM REGISTRO_PRODUCAO R"
                      " JOIN LOCAIS_ESTOQUE L ON L.CODIGO = R.CODIGO_LOCAL_ESTOQUE WHERE R.DATA BETWEEN :INI AND :FIN";
    db::Binds empresas;
    AcrescentaEmpresas(sql, empresas, "R.COD_EMP", todas, codEmp, codUsu, "EMP");
    q.Close();
    // The order goes in last because the company condition had to be appended to the WHERE part.
    q.SetSQL(sql + " ORDER BY R.DATA, R.CODIGO");
    q.ParamByName("INI").SetAsDate(inicio);
    q.ParamByName("FIN").SetAsDate(fim);
    for (const auto& [nome, valor] : empresas) q.ParamByName(nome).SetValue(valor);
    q.Open();
}

std::optional<LocaisPadrao> LocaisPadraoTransferencia(db::Database& banco, int codEmp) {
    auto r = db::QueryRow(banco, "SELECT DEFAULT_LOCAL_ORIGEM, DEFAULT_LOCAL_DESTINO FROM PARAMETROS WHERE COD_EMP = :EMP",
                          {{"EMP", codEmp}});
    // A company without a parameters row gives no defaults at all, which differs from a row whose
    // fields are empty.
    if (!r) return std::nullopt;
    return LocaisPadrao{r->At(0).AsString(), r->At(1).AsString()};
}

}  // namespace backoffice::stock
