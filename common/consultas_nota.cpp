/*
 * Defines the lookups for carriers, document models, sale types, suppliers, customers, agreements
 * and customer classes, and builds their windows. The plain ones are a DefinicaoConsulta shown by
 * TFrmConsTabela; suppliers and customers have forms of their own. A customer search goes from
 * TFrmConsCli through ListaConsCli, which builds the text with MontaConsCli, reuses a prepared
 * query where it can and fills a memory dataset row by row, working out the credit status on the
 * way. The chosen customer is then read again whole, checked by RegraConsCli and handed over by
 * Tag.
 */
#include "common/consultas_nota.h"

#include "common/control_builder.h"
#include "common/grid_builder.h"
#include "common/text_helpers.h"

#include <platform/db/lookup.h>
#include <platform/sys/format.h>
#include <platform/sys/ini.h>
#include <platform/sys/paths.h>
#include <platform/ui/messages.h>
#include <platform/util/text.h>

namespace common::consultas {

namespace ui = platform::ui;
namespace pdb = platform::db;
using platform::util::Trim;

namespace {
// Fills in what the plain lookups share. The braces initialise DefinicaoConsulta by position, so
// the values must stay in the order of its fields; a lookup that differs changes the result
// afterwards, as ConsModelo and ConsFornecedor do.
DefinicaoConsulta Simples(std::string nome, std::string select, std::string colNome, std::string colCod,
                          std::vector<int> tags) {
    return {std::move(nome), "dovuzazodav.ini", std::move(select), std::move(colNome), std::move(colCod),
            false, {}, std::move(tags)};
}
TFrmConsTabela* Cons(ui::Component* owner, platform::db::Database& db, DefinicaoConsulta d, const char* titulo,
                     std::vector<ColunaGrade> c) {
    return new TFrmConsTabela(owner, db, std::move(d), titulo, c);
}
}  // namespace

DefinicaoConsulta ConsTransp() { return Simples("FrmConsTransp", "SELECT * FROM TRANSPORTADORA", "NOME_TRA", "COD_TRA", {0, 2, 3}); }
// Differs from the other plain lookups in two ways: it uses another ini file, and its code is
// marked as text.
DefinicaoConsulta ConsModelo() {
    auto d = Simples("FrmConsModelo", "SELECT * FROM CODIFICACAO_DOCUMENTOS", "DESCRICAO", "CODIGO", {2, 3, 4, 5});
    d.ini = "configlocal.ini";
    d.codigoTexto = true;
    return d;
}

// The column TABELA is made by the select: 'N' gives NORMAL and any other value, NULL included,
// gives A PRAZO. The inner join leaves out sale types whose classification does not exist.
DefinicaoConsulta ConsTipoVenda() {
    return Simples("FrmConsTipoVenda",
                   "SELECT T.*, C.DESCRICAO, CASE WHEN T.TABELA_PRECO_TPV = 'N' THEN 'NORMAL' ELSE 'A PRAZO' END "
                   "AS TABELA FROM TIPO_VENDA T INNER JOIN CLASSIFICACAO_CONTAS_RECEBER C ON C.CODIGO = "
                   "T.CODIGO_CLASSIFICACAO",
                   "NOME_TPV", "COD_TPV", {0, 1, 2, 3, 4, 9});
}

common::DefinicaoConsulta ConsFornecedor() {
    std::vector<int> tags;
    // Accepts the Tags 0 to 20, both ends included.
    for (int t = 0; t <= 20; ++t) tags.push_back(t);
    auto d = Simples("FrmConsFor", "SELECT * FROM FORNECEDOR", "RAZAO_FOR", "COD_FOR", tags);
    // The four kinds are the items of ComboCons in TFrmConsFor, in the order of the modes of
    // PesquisaFornecedor.
    d.tipos = 4;
    return d;
}

// Runs a supplier search on the caller's query: mode 0 is the code, 1 the start of the name, 2 the
// CNPJ or CPF, and any other value a word inside the name. What the user typed reaches the SQL
// only as the parameter :VALOR. The transaction started here is left open, because the grid goes
// on reading from the query.
void PesquisaFornecedor(platform::db::Query& q, int modo, const std::string& texto) {
    const std::string t = Trim(texto);
    std::string sql = "SELECT * FROM FORNECEDOR";
    platform::db::Value valor;
    // False when the text built has no :VALOR, so that no value is set for a parameter that is not
    // there.
    bool usa = true;
    switch (modo) {
    case 0: {
        int n = 0;
        // A blank code lists every supplier in code order, "12" looks for supplier 12, and "12A"
        // is no whole number and lists nothing.
        if (t.empty()) {
            sql += " ORDER BY COD_FOR";
            usa = false;
        } else if (platform::sys::TryStrToInt(t, n)) {
            sql += " WHERE COD_FOR = :VALOR";
            valor = n;
        } else {
            // A condition that is never true still opens the query, so the grid shows an empty
            // list instead of keeping the previous one.
            sql += " WHERE 1 = 0";
            usa = false;
        }
        break;
    }
    case 1:
        sql += " WHERE RAZAO_FOR STARTING WITH :VALOR ORDER BY RAZAO_FOR";
        // The text is passed untrimmed here, so a blank typed at the end counts as part of the
        // name's start. The other modes use the trimmed text.
        valor = texto;
        break;
    case 2:
        sql += " WHERE CNPJ_FOR = :VALOR";
        // The column is compared for equality, so the number typed is first put through
        // FormataCPFCNPJ.
        valor = FormataCPFCNPJ(t);
        break;
    default:
        sql += " WHERE RAZAO_FOR CONTAINING :VALOR ORDER BY RAZAO_FOR";
        valor = t;
        break;
    }
    // The previous search may still be open, and its SQL is replaced only after closing it.
    if (q.Active()) q.Close();
    q.SetSQL(sql);
    if (usa) q.ParamByName("VALOR").SetValue(valor);
    // A second search finds the transaction of the first still running and goes on in it; the form
    // commits it when it closes.
    if (!q.GetTransaction().InTransaction()) q.GetTransaction().StartTransaction();
    q.Open();
}

TFrmConsTabela* CriaTFrmConsTransp(ui::Component* o, platform::db::Database& db) {
    return Cons(o, db, ConsTransp(), "Consulta de Transportadora",
                {{"COD_TRA", "COD.", 50}, {"NOME_TRA", "DESCRIÇÃO", 200}, {"PLACA_TRA", "PLACA", 70},
                 {"UF_PLACA_TRA", "UF PLACA", 60}, {"END_TRA", "ENDEREÇO", 160}, {"CID_TRA", "CIDADE", 100},
                 {"EST_TRA", "EST", 40}, {"CNPJ_TRA", "CNPJ/CPF", 120}, {"INSC_TRA", "INSC.ESTADUAL", 100}});
}
TFrmConsTabela* CriaTFrmConsModelo(ui::Component* o, platform::db::Database& db) {
    return Cons(o, db, ConsModelo(), "Consulta de Modelo de Nota Fiscal", {{"CODIGO", "CÓD.", 60}, {"DESCRICAO", "DESCRIÇÃO", 380}});
}
// TABELA and DESCRICAO are not columns of TIPO_VENDA: the select of ConsTipoVenda supplies them,
// so its aliases and these names must change together.
TFrmConsTabela* CriaTFrmConsTipoVenda(ui::Component* o, platform::db::Database& db) {
    return Cons(o, db, ConsTipoVenda(), "Consulta Tipo de Venda",
                {{"COD_TPV", "CÓD.", 50}, {"NOME_TPV", "DESCRIÇÃO", 240}, {"TABELA", "TABELA PREÇO", 100},
                 {"DESCRICAO", "CLASSIFICAÇÃO", 180}});
}

// The base is given an empty layout and MontaLayout then builds this form's own. The handlers are
// set after it because they are attached to the controls it creates.
TFrmConsFor::TFrmConsFor(ui::Component* owner, platform::db::Database& db)
    : TFrmConsNovo(owner, LayoutDescrito{}), q_(db) {
    MontaLayout({.nome = "FrmConsFor", .titulo = "Consulta de Fornecedor", .largura = 640, .altura = 400,
                 .borda = ui::BorderStyle::Single, .posicao = ui::Position::ScreenCenter, .teclasPrimeiro = true,
                 .pecas = {PecaLista(ComboCons, "ComboCons", {8, 8, 160, 22},
                                     {"CÓDIGO", "NOME", "CNPJ/CPF", "PALAVRA CHAVE"}),
                           Peca(EdtCons, "EdtCons", {176, 8, 360, 22}, {},
                                [](TEdit& e) { e.SetCharCase(ui::CharCase::UpperCase); }),
                           PecaBotao(BtnOK, "BtnOk", "&OK", {544, 6, 88, 26}),
                           PecaGrade(DBGrid, "DBGrid", {8, 40, 624, 310}, q_,
                                     {{"COD_FOR", "COD.", 50}, {"RAZAO_FOR", "RAZÃO SOCIAL", 220},
                                      {"CNPJ_FOR", "CNPJ/CPF", 120}, {"TEL_FOR", "TELEFONE", 80},
                                      {"FAX_FOR", "FAX", 70}, {"CONTATO_FOR", "CONTATO", 80}},
                                     &ds_),
                           PecaBotao(BtnLocalizar, "BtnLocalizar", "&Localizar", {448, 360, 88, 28}),
                           PecaBotao(BtnSair, "BtnSair", "&Sair", {544, 360, 88, 28})},
                 .pesquisa = [this] { BtnOkClick(); }, .escolha = [this] { BtnLocalizarClick(); }, .formShow = true});
    // A text typed for one kind makes no sense for another, so changing the kind empties the
    // field.
    ComboCons->OnChange = [this](ui::Component&) { EdtCons->SetText(""); };
    DBGrid->OnKeyDown = [this](ui::Component&, ui::Word& k, ui::ShiftState) {
        if (k == ui::VK_F2) EdtCons->SetFocus();
    };
    EscFechaEnterProximo(*this);
    // Ends the transaction PesquisaFornecedor started, if a search was run at all, and saves the
    // kind that FormShow reads back.
    OnClose = [this](ui::Component&, ui::CloseAction&) {
        if (q_.GetTransaction().InTransaction()) q_.GetTransaction().Commit();
        q_.Close();
        GravaTipoConsulta(ConsFornecedor(), ComboCons->ItemIndex());
    };
    Criado();
}

// q_ is destroyed before the base class part of the form, so the grid and its source let go of it
// first.
TFrmConsFor::~TFrmConsFor() {
    DBGrid->SetDataSource(nullptr);
    ds_->SetDataSet(nullptr);
}

void TFrmConsFor::FormShow() {
    EdtCons->SetText("");
    ComboCons->SetItemIndex(LeTipoConsulta(ConsFornecedor()));
    ComboCons->SetFocus();
}

void TFrmConsFor::BtnOkClick() {
    PesquisaFornecedor(q_, ComboCons->ItemIndex(), EdtCons->Text());
    if (DBGrid->CanFocus()) DBGrid->SetFocus();
}

void TFrmConsFor::BtnLocalizarClick() {
    // Before the first search, or when it found nothing, there is no row to hand back.
    if (!q_.Active() || q_.IsEmpty()) return;
    if (Entregar(ConsFornecedor(), Tag(), EscolhaAtual(q_, "COD_FOR", "RAZAO_FOR")).fecha) Close();
}

// ---- customers ----

std::string SituacaoCredito(std::optional<platform::sys::TDateTime> vencimento, platform::sys::TDateTime hoje,
                            int diasNegativacao) {
    // No open instalment at all. With a limit of 30 days, one due today or later is PENDENTE, one
    // 1 to 30 days late is ATRASADO, and from 31 days on it is NEGATIVADO.
    if (!vencimento) return "OK";
    // Both dates are cut to whole numbers before subtracting. The result is positive when the due
    // date has passed and zero on the day itself.
    const int dias = static_cast<int>(static_cast<long long>(hoje) - static_cast<long long>(*vencimento));
    // The test for more than zero keeps an instalment that is not yet due from being NEGATIVADO
    // even if the limit were negative.
    if (dias > 0 && dias > diasNegativacao) return "NEGATIVADO";
    if (dias > 0) return "ATRASADO";
    return "PENDENTE";
}

// The company's limit of days late, which SituacaoCredito compares with the age of the oldest open
// instalment.
int DiasNegativacao(pdb::Database& db, int codEmp) {
    return static_cast<int>(
        pdb::QueryInt(db, "SELECT DIAS_NEGATIVACAO FROM PARAMETROS WHERE COD_EMP = :E", {{"E", codEmp}}));
}

// The position of an item is its TipoConsCli value, since BtnOkClick casts the combo index to that
// type, and ComboConsChange tests the same positions by number. A new or moved item has to be
// matched in both.
const std::vector<std::string>& ItensConsCli() {
    static const std::vector<std::string> i{"CÓDIGO",    "NOME",          "CONVÊNIO", "CLASSIFICAÇÃO",
                                            "BLOQUEADOS", "PALAVRA CHAVE", "CIDADE",   "CNPJ/CPF"};
    return i;
}

namespace {

// Shared by the list and the whole-row select, so both see the same customers. The inner joins
// leave out a customer whose agreement or class does not exist.
const char* const kJuntasCliente =
    " FROM CLIENTE C INNER JOIN CONVENIO CV ON CV.COD_CON = C.COD_CON "
    "INNER JOIN CLASSIF_CLIENTE CL ON CL.COD_CLA = C.COD_CLA";
// All columns with both names.
const std::string kSelectCliente = std::string("SELECT C.*, CV.NOME_CON, CL.NOME_CLA") + kJuntasCliente;

// The oldest open instalment of each customer: one index lookup per row read.
const char* const kVencAberto =
    ", (SELECT MIN(R.VENCTO_CTR) FROM CONTAS_RECEBER R WHERE R.COD_CLI = C.COD_CLI AND R.DTPAGTO_CTR IS NULL) "
    "AS VENC_ABERTO";
// What the list reads of a customer: the grid's columns, the row colour's
// (dependant, blocked, inactive) and the choice's code and name. The other
// sixty-odd columns cost as much to fetch as the index walk; the chosen
// customer is read whole by its code.
const char* const kColunasLista =
    "SELECT C.COD_CLI, C.TIPO_CREDITO_CLI, C.NOME_CLI, C.CIDRES_CLI, C.TELRES_CLI, C.NASCIMENTO_CLI, C.CNPJ_CLI, "
    "CV.NOME_CON, CL.NOME_CLA, C.COD_DEPENDENTE, C.BLOQUEADO_CLI, C.ATIVO_CLI";

// A statement and the values for it. The text typed by the user goes into binds and not into sql,
// so searches that differ only in the value share one text, which ListaConsCli uses as the key of
// its kept queries.
struct TextoConsCli {
    std::string sql;
    pdb::Binds binds;
};

// Joins the kind's condition with the two filters. Agreement 12 with active customers of any
// credit type gives "WHERE C.COD_CON = :VALOR AND C.ATIVO_CLI = 'S' ORDER BY C.NOME_CLI", with 12
// bound to VALOR. `colunas` must begin with SELECT and use the aliases C, CV and CL of
// kJuntasCliente.
TextoConsCli MontaConsCli(const std::string& colunas, const FiltroConsCli& f) {
    std::vector<std::string> cond;
    TextoConsCli r;
    std::string ordem = " ORDER BY C.NOME_CLI";
    const std::string t = Trim(f.texto);
    auto codigo = [&](const char* coluna) {
        int n = 0;
        // A code that is not a whole number lists nothing.
        if (!platform::sys::TryStrToInt(t, n)) {
            cond.push_back("1 = 0");
            return;
        }
        cond.push_back(std::string(coluna) + " = :VALOR");
        r.binds.emplace_back("VALOR", n);
    };
    switch (f.tipo) {
    case TipoConsCli::Codigo:
        // Without a code this kind lists the customers in code order; with one there is a single
        // code to find, and the name order is dropped.
        if (t.empty()) ordem = " ORDER BY C.COD_CLI";
        else {
            codigo("C.COD_CLI");
            ordem.clear();
        }
        break;
    case TipoConsCli::Nome:
        cond.push_back("C.NOME_CLI STARTING WITH :VALOR");
        // The name, keyword and city kinds bind the text as typed, blanks included; the codes and
        // the CNPJ or CPF use the trimmed one.
        r.binds.emplace_back("VALOR", f.texto);
        break;
    case TipoConsCli::Convenio: codigo("C.COD_CON"); break;
    case TipoConsCli::Classificacao: codigo("C.COD_CLA"); break;
    case TipoConsCli::Bloqueados: cond.push_back("C.BLOQUEADO_CLI = 'S'"); break;
    case TipoConsCli::PalavraChave:
        // CONTAINING finds the text anywhere in the name and ignores case, unlike STARTING WITH.
        cond.push_back("C.NOME_CLI CONTAINING :VALOR");
        r.binds.emplace_back("VALOR", f.texto);
        break;
    case TipoConsCli::Cidade:
        cond.push_back("C.CIDRES_CLI STARTING WITH :VALOR");
        r.binds.emplace_back("VALOR", f.texto);
        break;
    case TipoConsCli::CnpjCpf:
        cond.push_back("C.CNPJ_CLI = :VALOR");
        r.binds.emplace_back("VALOR", common::FormataCPFCNPJ(t));
        break;
    }
    if (f.ativo == 0) cond.push_back("C.ATIVO_CLI = 'S'");
    if (f.ativo == 1) cond.push_back("C.ATIVO_CLI = 'N'");
    if (f.credito == 0) cond.push_back("C.TIPO_CREDITO_CLI = 'PR'");
    if (f.credito == 1) cond.push_back("C.TIPO_CREDITO_CLI = 'CH'");
    // kVencAberto starts with a comma, so it continues the column list and must come before the
    // FROM in kJuntasCliente.
    r.sql = colunas + kVencAberto + kJuntasCliente;
    for (std::size_t i = 0; i < cond.size(); ++i) r.sql += (i ? " AND " : " WHERE ") + cond[i];
    r.sql += ordem;
    return r;
}

// The dataset's fields from the open cursor's, VENC_ABERTO turned into
// CALC_SITUACAO (last); the writer of each row, which works the status out as
// the row is read.
// GCC 12 takes the value moved into the row for read before set (its inlined
// variant move): a false positive.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
pdb::QuerySource::Linha CamposConsCli(const pdb::Query& q, pdb::MemDataSet& ds, int diasNegativacao,
                                      platform::sys::TDateTime hoje) {
    // The fields are described anew for each search, because the list and the whole-row read bring
    // different columns into a dataset.
    ds.ClearFieldDefs();
    // Starts one past the last index, which stands for "no such column" and is tested again for
    // each row.
    std::size_t venc = q.FieldCount();
    for (std::size_t i = 0; i < q.FieldCount(); ++i) {
        const auto& fld = q.Fields(i);
        if (fld.FieldName() == "VENC_ABERTO") {
            venc = i;
            continue;
        }
        ds.AddFieldDef(fld.FieldName(), fld.DataType(), fld.Size());
    }
    ds.AddFieldDef("CALC_SITUACAO", pdb::DataType::String, 30);
    const std::size_t colunas = q.FieldCount();
    // The values are captured by copy because the function returned here is called later, as rows
    // are read, when this call has already ended.
    return [venc, colunas, hoje, diasNegativacao](const pdb::Query& c, std::vector<pdb::Value>& row) {
        // k counts the places filled in the row, i the columns of the cursor; they part after
        // VENC_ABERTO is skipped. The list brings 13 columns with VENC_ABERTO at 12, so places 0
        // to 11 are copied and the status goes into place 12.
        std::size_t k = 0;
        for (std::size_t i = 0; i < colunas; ++i)
            if (i != venc) row[k++] = c.Fields(i).GetValue();
        std::optional<platform::sys::TDateTime> v;
        // The index is checked before the column is touched. A NULL date leaves v empty, which
        // SituacaoCredito answers with "OK".
        if (venc < colunas && !c.Fields(venc).IsNull()) v = c.Fields(venc).AsDateTime();
        row[k] = pdb::Value(SituacaoCredito(v, hoje, diasNegativacao));
    };
}
#pragma GCC diagnostic pop

// Opens the kept query `q` with `binds` in its transaction and fills `ds`
// from it as it is read.
void AbreMantida(pdb::Query& q, const pdb::Binds& binds, int diasNegativacao, platform::sys::TDateTime hoje,
                 pdb::MemDataSet& ds) {
    pdb::ControlsDisabled carga(ds);
    // Drops a source still reading from a kept query, ending its transaction.
    ds.Close();
    // This comes after ds.Close(), since the dataset may still be reading from this very query.
    auto fonte = std::make_unique<pdb::QuerySource>(q, binds);
    // The fields and the row writer have to be in place before Fill hands the source over, because
    // rows are written with them.
    fonte->SetLinha(CamposConsCli(fonte->Cursor(), ds, diasNegativacao, hoje));
    ds.Fill(std::move(fonte));
    ds.First();
}

}  // namespace

void PesquisaClientes(pdb::Database& db, const FiltroConsCli& f, int diasNegativacao, platform::sys::TDateTime hoje,
                      pdb::MemDataSet& ds) {
    // Used when no kept query can serve: the source gets a statement of its own from the database.
    // It is created before ds is closed, so if creating it throws, ds keeps the rows it had.
    const auto t = MontaConsCli(kColunasLista, f);
    // Filled as the grid reads: the first page shown without reading them all.
    auto fonte = std::make_unique<pdb::QuerySource>(db, t.sql, t.binds);
    pdb::ControlsDisabled carga(ds);
    ds.Close();
    fonte->SetLinha(CamposConsCli(fonte->Cursor(), ds, diasNegativacao, hoje));
    ds.Fill(std::move(fonte));
    ds.First();
}

// Two read-only transactions, one for the list and one for the chosen customer. Reading the choice
// therefore neither ends nor blocks a list the grid is still reading, and Pesquisa can tell from
// trLista_ alone whether a kept list query is in use.
ListaConsCli::ListaConsCli(pdb::Database& db)
    : db_(db),
      trLista_(std::make_unique<pdb::Transaction>(db, pdb::Isolation::ReadOnlyCommitted)),
      trEscolha_(std::make_unique<pdb::Transaction>(db, pdb::Isolation::ReadOnlyCommitted)) {}

ListaConsCli::~ListaConsCli() = default;

// Runs a search, reusing a prepared query if one is free. The dataset must be closed before the
// transaction is tested: otherwise its own unfinished list would look like another reader and no
// kept query would be reused.
void ListaConsCli::Pesquisa(const FiltroConsCli& f, int diasNegativacao, platform::sys::TDateTime hoje,
                            pdb::MemDataSet& ds) {
    pdb::ControlsDisabled carga(ds);
    // Drops its own rows still read from a kept statement.
    ds.Close();
    // Another dataset still reads one: this search gets a statement of its own.
    if (trLista_->InTransaction()) return PesquisaClientes(db_, f, diasNegativacao, hoje, ds);
    const auto t = MontaConsCli(kColunasLista, f);
    // One kept query per text: a search of a kind already run is not prepared again.
    auto& q = lista_[t.sql];
    // The map has just made an empty entry for a text not seen before; it gets its query here and
    // keeps it for later searches with other values.
    if (!q) {
        q = std::make_unique<pdb::Query>(db_, *trLista_);
        q->SetSQL(t.sql);
    }
    AbreMantida(*q, t.binds, diasNegativacao, hoje, ds);
}

// Reads the chosen customer again with all columns, since the list carries only a few. The listed
// row supplies the code, and an empty code means there is no current row.
common::Escolha ListaConsCli::Escolha(pdb::MemDataSet& ds, int diasNegativacao, platform::sys::TDateTime hoje) {
    common::Escolha listada = common::EscolhaAtual(ds, "COD_CLI", "NOME_CLI");
    if (listada.codigo.empty()) return listada;
    // The two 2s switch off the active and credit filters, so the customer is found whatever its
    // state.
    const auto t = MontaConsCli("SELECT C.*, CV.NOME_CON, CL.NOME_CLA", {TipoConsCli::Codigo, listada.codigo, 2, 2});
    // The query is kept between choices. The texts are compared because MontaConsCli writes
    // another condition for a code that is not a whole number.
    if (!porCodigo_ || porCodigo_->SQL() != t.sql) {
        porCodigo_ = std::make_unique<pdb::Query>(db_, *trEscolha_);
        porCodigo_->SetSQL(t.sql);
    }
    // The same fields and texts as a list of whole rows would give.
    pdb::MemDataSet inteira;
    AbreMantida(*porCodigo_, t.binds, diasNegativacao, hoje, inteira);
    common::Escolha e = common::EscolhaAtual(inteira, "COD_CLI", "NOME_CLI");
    // Ends the reading from porCodigo_, so that the next choice finds it free.
    inteira.Close();
    // Gone since it was listed: the listed row is all there is.
    return e.codigo.empty() ? listada : e;
}

// The select is the whole-row one, not the shorter list that the grid reads. The number of kinds
// is taken from ItensConsCli, so the check in LeTipoConsCli follows that list.
common::DefinicaoConsulta ConsCli() {
    return {.nome = "FrmConsCli", .select = kSelectCliente, .colunaNome = "NOME_CLI", .colunaCodigo = "COD_CLI",
            .tags = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 21, 25, 28, 30, 39, 40, 41, 42,
                     43, 44, 45, 46, 47, 48, 49, 50, 51, 52},
            .tipos = static_cast<int>(ItensConsCli().size())};
}

// Reads the last kind used from the ini file. With eight kinds the valid positions are 0 to 7, so
// a stored "8" or "-1" falls back to the name search just as a missing entry does.
int LeTipoConsCli() {
    const auto d = ConsCli();
    platform::sys::TIniFile ini(platform::sys::FindFileNoCase(platform::sys::ProgramFolder(), d.ini));
    int i = -1;
    // Missing or not a number: "NOME".
    if (!platform::sys::TryStrToInt(Trim(ini.ReadString("PosicaoCombobox", d.nome + ".ComboCons")), i) || i < 0 ||
        i >= d.tipos)
        return static_cast<int>(TipoConsCli::Nome);
    return i;
}

// Refuses a hand-over by Tag and customer: Tags 1 and 40 need the credit type CH or PC, and Tag 10
// takes no blocked customer. A Tag not named here accepts any row. The columns read must be in the
// choice, which ListaConsCli::Escolha ensures by reading the whole row.
std::optional<common::Recusa> RegraConsCli(int tag, const common::Escolha& e) {
    if (tag == 1 || tag == 40) {
        const std::string t = Trim(e["TIPO_CREDITO_CLI"]);
        if (t != "CH" && t != "PC") return common::Recusa{"Cliente não tem como tipo de crédito CHEQUE/TODOS", false};
    }
    if (tag == 10 && Trim(e["BLOQUEADO_CLI"]) == "S") return common::Recusa{"Cliente Bloqueado", false};
    return std::nullopt;
}

// Gives, for instance, "LOJA - CH". The choice must carry TIPO_CREDITO_CLI.
std::string NomeComTipoCredito(const common::Escolha& e) { return e.nome + " - " + e["TIPO_CREDITO_CLI"]; }

// The Tags must include 3, under which the customer form opens this lookup; ConsClassifCliente
// needs 2 in the same way.
common::DefinicaoConsulta ConsConvenio() {
    return Simples("FrmConsConvenio", "SELECT * FROM CONVENIO", "NOME_CON", "COD_CON", {0, 1, 2, 3, 4, 5, 6, 7, 8, 9});
}
common::DefinicaoConsulta ConsClassifCliente() {
    return Simples("FrmConsClassifCliente", "SELECT * FROM CLASSIF_CLIENTE", "NOME_CLA", "COD_CLA", {0, 1, 2, 3});
}

common::TFrmConsTabela* CriaTFrmConsConvenio(ui::Component* o, platform::db::Database& db) {
    return Cons(o, db, ConsConvenio(), "Consulta de Convênio",
                {{"COD_CON", "CÓD.", 50}, {"NOME_CON", "DESCRIÇÃO", 220}, {"TEL_CON", "TELEFONE", 100},
                 {"FAX_CON", "FAX", 100}, {"RESPONSAVEL_CON", "RESPONSÁVEL", 160}, {"DIA_REFERENCIA_CON", "DIA REF.", 60}});
}
common::TFrmConsTabela* CriaTFrmConsClassifCliente(ui::Component* o, platform::db::Database& db) {
    return Cons(o, db, ConsClassifCliente(), "Consulta de Classificação de Cliente",
                {{"COD_CLA", "CÓD.", 60}, {"NOME_CLA", "DESCRIÇÃO", 380}});
}

TFrmConsCli::TFrmConsCli(ui::Component* owner, platform::db::Database& db, int codEmp)
    : TFrmConsNovo(owner, LayoutDescrito{}), db_(db), lista_(db) {
    std::vector<std::string> tipos(ItensConsCli().begin(), ItensConsCli().end());
    // The items of RdgAtivo and RdgTipo stand in the order of the filter values in MontaConsCli,
    // which knows 0 and 1 and takes 2 as no filter.
    MontaLayout(
        {.nome = "FrmConsCli", .titulo = "Consulta de Cliente", .largura = 860, .altura = 480,
         .borda = ui::BorderStyle::Single, .posicao = ui::Position::ScreenCenter, .teclasPrimeiro = true,
         .pecas = {Peca(Panel1, "Panel1", {0, 0, 860, 80})
                       .Com({PecaRotulo("Pesquisar por", 8, 4), PecaLista(ComboCons, "ComboCons", {8, 20, 150}, tipos),
                             Peca(GrpBusca, "GrpBusca", {166, 0, 340, 50})
                                 .Com({Peca(EdtCons, "EdtCons", {8, 20, 322}, {},
                                            [](common::TEdit& e) { e.SetCharCase(ui::CharCase::UpperCase); }),
                                       Peca(edtcod, "edtcod", {8, 20, 60}),
                                       Peca(BtnConsCod, "BtnConsCod", {70, 20, 24}, "..."),
                                       Peca(EdtNome, "EdtNome", {96, 20, 236}, {},
                                            [](common::TEdit& e) { e.SetReadOnly(true); })}),
                             PecaBotao(BtnOK, "BtnOk", "&OK", {512, 18, 60, 26}),
                             PecaLista(RdgAtivo, "RdgAtivo", {578, 0, 276, 38}, {"Ativos", "Destivados", "Todos"}, 3),
                             PecaLista(RdgTipo, "RdgTipo", {578, 40, 276, 38}, {"Promissória", "Cheque", "Todos"},
                                       3)}),
                   PecaGrade(DBGrid, "DBGrid1", {8, 86, 844, 340}, ds_,
                             {{"COD_CLI", "CÓD.", 50}, {"TIPO_CREDITO_CLI", "TP", 30},
                              {"CALC_SITUACAO", "SITUAÇÃO", 90}, {"NOME_CLI", "NOME", 220},
                              {"CIDRES_CLI", "CIDADE", 110}, {"TELRES_CLI", "TELEFONE", 90},
                              {"NASCIMENTO_CLI", "NASCIMENTO", 80}, {"CNPJ_CLI", "CPF/CNPJ", 120},
                              {"NOME_CON", "CONVÊNIO", 100}, {"NOME_CLA", "CLASSIFICAÇÃO", 100}},
                             &src_),
                   PecaRotulo(LLegenda, "Clientes dependentes", 8, 432),
                   PecaBotao(BtnLocalizar, "BtnLocalizar", "&Localizar", {660, 436, 90, 30}),
                   PecaBotao(BtnSair, "BtnSair", "&Sair", {760, 436, 90, 30})},
         .pesquisa = [this] { BtnOkClick(); }, .escolha = [this] { BtnLocalizarClick(); }, .formShow = true});
    // Dependants on the legend colour in white; blocked red, inactive green and
    // cheque customers in the system background colour over that.
    DBGrid->OnRowBackground = [](platform::db::DataSet& d) -> std::optional<ui::TColor> {
        if (auto* f = d.FindField("COD_DEPENDENTE"); f && !f->IsNull()) return ui::TColor(0x8C8CFF);
        return std::nullopt;
    };
    DBGrid->OnRowColor = [](platform::db::DataSet& d) -> std::optional<ui::TColor> {
        // A field missing from the dataset reads as empty text and so matches no colour.
        const auto campo = [&d](const char* n) {
            auto* f = d.FindField(n);
            return f ? Trim(f->AsString()) : std::string();
        };
        // The first match wins: a customer both blocked and inactive is red, and white is reached
        // only by a dependant that matches none of the three tests above it.
        if (campo("BLOQUEADO_CLI") == "S") return ui::clRed;
        if (campo("ATIVO_CLI") == "N") return ui::clGreen;
        if (campo("TIPO_CREDITO_CLI") == "CH") return kCorFundoDoSistema;
        if (auto* f = d.FindField("COD_DEPENDENTE"); f && !f->IsNull()) return ui::clWhite;
        return std::nullopt;
    };

    common::DefinicaoCampoCodigo c;
    // Reads the kind at each lookup, so the same field finds agreements or classes. The message,
    // lookup name and Tag set below fit the agreement, and ComboConsChange replaces them when the
    // kind changes.
    c.busca = [this](const std::string& cod) -> std::optional<common::CodigoAchado> {
        const bool conv = ComboCons->ItemIndex() == static_cast<int>(TipoConsCli::Convenio);
        return common::BuscaNaTabela(db_, conv ? "CONVENIO" : "CLASSIF_CLIENTE", conv ? "COD_CON" : "COD_CLA",
                                     conv ? "NOME_CON" : "NOME_CLA")(cod);
    };
    c.mensagem = "Convênio não Cadastrado";
    c.criaConsulta = [this]() -> ui::Form* {
        const bool conv = ComboCons->ItemIndex() == static_cast<int>(TipoConsCli::Convenio);
        return conv ? CriaTFrmConsConvenio(this, db_) : CriaTFrmConsClassifCliente(this, db_);
    };
    c.consulta = "FrmConsConvenio";
    c.tag = 3;
    // Leaving for Sair, or a form already hidden, means the code is being abandoned and need not
    // exist.
    c.semVerificar = [this] { return BtnSair->Focused() || !Visible(); };
    c.focoAposConsulta = BtnOK;
    codigoBusca = std::make_unique<common::CampoCodigo>(*edtcod, *EdtNome, std::move(c), BtnConsCod);
    edtcod->OnEnter = [this](ui::Component&) { edtcod->SelectAll(); };

    ComboCons->OnChange = [this](ui::Component&) { ComboConsChange(); };
    DBGrid->OnKeyPress = [this](ui::Component&, char32_t& k) {
        // A letter moves to the first name that starts with it.
        if (!((k >= 'a' && k <= 'z') || (k >= 'A' && k <= 'Z')) || !ds_.Active()) return;
        const char l = static_cast<char>(k >= 'a' ? k - 32 : k);
        // Moves the dataset itself, so returning in the middle of the loop leaves the match as the
        // current row. Rows are read as the loop goes on, so a letter late in the list may have to
        // fetch much of it. Without a match it goes back to the first row.
        for (ds_.First(); !ds_.Eof(); ds_.Next()) {
            const std::string n = Trim(ds_.FieldByName("NOME_CLI").AsString());
            if (!n.empty() && (n[0] == l || n[0] == l + 32)) return;
        }
        ds_.First();
    };
    DBGrid->OnKeyDown = [this](ui::Component&, ui::Word& k, ui::ShiftState) {
        if (k != ui::VK_F2) return;
        const int i = ComboCons->ItemIndex();
        if (i <= 1 && EdtCons->CanFocus()) EdtCons->SetFocus();
        if ((i == 2 || i == 3) && edtcod->CanFocus()) edtcod->SetFocus();
    };
    OnKeyDown = [this](ui::Component&, ui::Word& k, ui::ShiftState) {
        // The code field gets the key first, and one it uses is not handled again by the form.
        if (edtcod->Focused() && codigoBusca->UsaTecla(k)) return;
        if (k == ui::VK_ESCAPE) {
            k = 0;
            // The focus goes to Sair before closing so that semVerificar answers true and a code
            // left unfinished is not checked.
            if (BtnSair->CanFocus()) BtnSair->SetFocus();
            Close();
        }
    };
    OnKeyPress = [this](ui::Component&, char32_t& k) {
        if (k == 13 && !DBGrid->Focused()) {
            k = 0;
            // In the two search fields Enter starts the search; elsewhere it goes to the next
            // control, except in the grid, which keeps it for itself.
            if (EdtCons->Focused() || edtcod->Focused()) BtnOkClick();
            else SelectNext(ActiveControl());
        }
    };
    OnClose = [this](ui::Component&, ui::CloseAction&) {
        // Closing the dataset drops a source still reading and frees its statement.
        ds_.Close();
        GravaPosicaoCombo();
    };
    // A failure is reported but does not stop the form from opening; dias_ then keeps the value it
    // had.
    try {
        dias_ = consultas::DiasNegativacao(db_, codEmp);
    } catch (const std::exception&) {
        ui::ShowMessage("Erro ao buscar a qtd de dias p/negativação");
    }
    Criado();
}

TFrmConsCli::~TFrmConsCli() {
    SoltaDados(DBGrid, src_);
}

void TFrmConsCli::FormShow() {
    // The name search is the start when nothing usable was saved. The filters are not remembered:
    // each showing begins with active customers of any credit type.
    ComboCons->SetItemIndex(LePosicao("ComboCons", ConsCli().tipos).value_or(static_cast<int>(TipoConsCli::Nome)));
    RdgAtivo->SetItemIndex(0);
    RdgTipo->SetItemIndex(2);
    // Called directly so that the visible fields and the code lookup fit the kind just set.
    ComboConsChange();
}

// Shows the controls the kind needs: a text field, the code field with its button and name, or
// neither. "BLOQUEADOS" (4) takes no value, so the whole group box is hidden.
void TFrmConsCli::ComboConsChange() {
    static const char* const kTitulos[] = {"Código", "Nome", "Convênio", "Classificação", "", "Palavra Chave", "Cidade",
                                           "CNPJ/CPF"};
    const int i = ComboCons->ItemIndex();
    GrpBusca->SetCaption(i >= 0 && i < 8 ? kTitulos[i] : "");
    const bool texto = i == 0 || i == 1 || i == 5 || i == 6 || i == 7;
    const bool codigo = i == 2 || i == 3;
    EdtCons->SetVisible(texto);
    for (ui::Control* c : std::initializer_list<ui::Control*>{edtcod, BtnConsCod, EdtNome}) c->SetVisible(codigo);
    GrpBusca->SetVisible(texto || codigo);
    // The agreement lookup hands back under Tag 3, the class lookup under Tag 2.
    auto& def = codigoBusca->Definicao();
    def.mensagem = i == 2 ? "Convênio não Cadastrado" : "Classificação não Cadastrada";
    def.consulta = i == 2 ? "FrmConsConvenio" : "FrmConsClassifCliente";
    def.tag = i == 2 ? 3 : 2;
    EdtCons->SetText("");
    // Empties the code field too, so that an agreement's code is not searched as a class.
    codigoBusca->Limpa();
    // This has to come after the visibility is set, since a hidden field cannot take the focus.
    if (texto && EdtCons->CanFocus()) EdtCons->SetFocus();
    if (codigo && edtcod->CanFocus()) edtcod->SetFocus();
}

void TFrmConsCli::BtnOkClick() {
    FiltroConsCli f;
    // With nothing selected the index is -1, and max turns it into 0, the search by code. The two
    // filters below treat -1 as 2, which filters nothing.
    f.tipo = static_cast<TipoConsCli>(std::max(0, ComboCons->ItemIndex()));
    f.texto = (f.tipo == TipoConsCli::Convenio || f.tipo == TipoConsCli::Classificacao) ? edtcod->Text() : EdtCons->Text();
    f.ativo = RdgAtivo->ItemIndex() < 0 ? 2 : RdgAtivo->ItemIndex();
    f.credito = RdgTipo->ItemIndex() < 0 ? 2 : RdgTipo->ItemIndex();
    try {
        lista_.Pesquisa(f, dias_, platform::sys::Date(), ds_);
    } catch (const std::exception& e) {
        ui::ShowMessage(e.what());
        return;
    }
    if (DBGrid->CanFocus()) DBGrid->SetFocus();
}

void TFrmConsCli::BtnLocalizarClick() {
    // Nothing found or not searched yet: nothing to hand back.
    if (!ds_.Active() || ds_.IsEmpty()) return;
    common::Escolha escolha;
    // The choice reads the database again and may fail; the form then stays open with its list,
    // and nothing is handed over.
    try {
        escolha = lista_.Escolha(ds_, dias_, platform::sys::Date());
    } catch (const std::exception& e) {
        ui::ShowMessage(e.what());
        return;
    }
    // A refusal comes back as a message, and the form closes only when the result says so, so the
    // user can pick another customer.
    const auto e = common::Entregar(ConsCli(), Tag(), escolha, RegraConsCli);
    if (!e.mensagem.empty()) ui::ShowMessage(e.mensagem);
    if (e.fecha) Close();
}

// The Tag says who gets the choice and is read at the hand-over, so it has to be set before the
// form is shown.
TFrmConsCli* CriaTFrmConsCli(ui::Component* owner, platform::db::Database& db, int tag, int codEmp) {
    auto* f = new TFrmConsCli(owner, db, codEmp);
    f->SetTag(tag);
    return f;
}

// Shows the lookup modally and returns the customer chosen, or nothing when it is closed without a
// choice. The receiver is registered before the form is shown, under the same Tag, and writes into
// the local variable; it must therefore not outlive this call, which its scope guarantees.
std::optional<common::Escolha> EscolheCliente(ui::Component* owner, platform::db::Database& db, int tag, int codEmp) {
    std::optional<common::Escolha> escolha;
    common::ReceptorTemporario r("FrmConsCli", tag, [&](const common::Escolha& e) { escolha = e; });
    std::unique_ptr<TFrmConsCli> c(CriaTFrmConsCli(owner, db, tag, codEmp));
    c->ShowModal();
    return escolha;
}

}  // namespace common::consultas
