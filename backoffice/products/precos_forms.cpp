/*
 * Builds three windows in code: the promotions report, the scheduled price list and the IBPT
 * refresh. The report window copies its controls into a filter, MontaRelPromocao turns that into
 * SQL, parameters and title, and Executa runs the result. The scheduled price window keeps one
 * query open under its own transaction; the grid's marks pick the products, a walk through that
 * query collects their data, and rules outside the window write or print them. Lista must run
 * again after a write, because writes go through other transactions. The refresh window is driven
 * by a timer, so it can appear before the work begins.
 */
#include "backoffice/products/precos_forms.h"

#include "backoffice/products/controles.h"
#include "backoffice/products/formularios.h"
#include "backoffice/products/ibpt_produtos.h"
#include "backoffice/products/precos_programados.h"

#include <common/data_helpers.h>
#include <common/eventos_form.h>
#include <common/table_register.h>
#include <platform/sys/currency.h>
#include <platform/sys/format.h>
#include <platform/sys/paths.h>
#include <platform/ui/messages.h>
#include <platform/util/text.h>

namespace backoffice::products {

using platform::db::Value;
using platform::util::Trim;

// ---- promotions report ----

RelPromocao MontaRelPromocao(const FiltroRelPromocao& f) {
    // Each entry yields the same two column names, GRUPO and NOME_GRUPO, so the report can read
    // them whichever kind is chosen.
    static const char* const grupos[] = {"0 AS GRUPO, '' AS NOME_GRUPO", "P.COD_SEC AS GRUPO, S.NOME_SEC AS NOME_GRUPO",
                                         "P.COD_LAB AS GRUPO, L.NOME_LAB AS NOME_GRUPO"};
    // tipo indexes grupos and titulos, so a value outside 0 to 2 falls back to 0. A radio group
    // with nothing chosen, giving -1, is thus treated as "Geral".
    const int tipo = f.tipo >= 0 && f.tipo <= 2 ? f.tipo : 0;
    reports::ConsultaRelatorio c(
        std::string("SELECT PR.COD_PRO, PR.VALOR_PROMOCAO, PR.COD_EMP, PR.DATA_INICIO, PR.DATA_TERMINO, "
                    "PR.TIPO_PROMOCAO, P.NOME_PRO, P.VALOR_PRO, P.COD_SEC, P.COD_LAB, S.NOME_SEC, L.NOME_LAB, "
                    "CASE PR.TIPO_PROMOCAO WHEN 0 THEN 'PANFLETO' WHEN 1 THEN 'DA CASA' WHEN 2 THEN 'VENCIMENTO' "
                    "ELSE '' END AS CALC_TIPO, ") +
        grupos[tipo] +
        " FROM PROMOCOES PR INNER JOIN PRODUTO P ON P.COD_PRO = PR.COD_PRO INNER JOIN SECAO S ON S.COD_SEC = "
        "P.COD_SEC INNER JOIN LABORATORIO L ON L.COD_LAB = P.COD_LAB");
    // Every branch must open the WHERE, since the code range further down is added with AND. The
    // default keeps promotions that cover the whole interval: for the 8th to the 15th, one running
    // from the 5th to the 20th is listed (20 >= 15 and 5 <= 8), while one running from the 10th to
    // the 20th is not, though case 1 would list it.
    switch (f.periodo) {
    case 1: c.Acrescenta(" WHERE PR.DATA_INICIO BETWEEN :DATAINI AND :DATAFIN"); break;
    case 2: c.Acrescenta(" WHERE PR.DATA_TERMINO BETWEEN :DATAINI AND :DATAFIN"); break;
    default: c.Acrescenta(" WHERE PR.DATA_TERMINO >= :DATAFIN AND PR.DATA_INICIO <= :DATAINI"); break;
    }
    c.Parametro("DATAINI", Value::Date(f.inicio)).Parametro("DATAFIN", Value::Date(f.fim));
    int ini = 0, fin = 0;
    // The range needs a grouped report and two codes that both read as integers. With "10" and an
    // empty final code there is no filter at all, which is also how "all sections" works:
    // CheckClick just empties the fields. CODINI and CODFIN are bound only when the text that
    // names them was added.
    const bool faixa = tipo != 0 && platform::sys::TryStrToInt(Trim(f.codIni), ini) &&
                       platform::sys::TryStrToInt(Trim(f.codFin), fin);
    if (faixa)
        c.Acrescenta(tipo == 1 ? " AND P.COD_SEC BETWEEN :CODINI AND :CODFIN" : " AND P.COD_LAB BETWEEN :CODINI AND :CODFIN")
            .Parametro("CODINI", Value(ini))
            .Parametro("CODFIN", Value(fin));
    // The group column must lead the sort so that rows of one group come together. With tipo 1 and
    // ordem 1 the result is "P.COD_SEC, P.NOME_PRO".
    std::string ordem = f.ordem == 0 ? "PR.COD_PRO" : "P.NOME_PRO";
    if (tipo == 1) ordem = "P.COD_SEC, " + ordem;
    if (tipo == 2) ordem = "P.COD_LAB, " + ordem;
    c.Acrescenta(" ORDER BY " + ordem);
    static const char* const titulos[] = {"Relatório de Produto Promocionais",
                                          "Relatório de Produto Promocionais agrupado por Seção",
                                          "Relatório de Produto Promocionais agrupado por Fabricante"};
    std::string titulo = titulos[tipo];
    if (f.periodo == 1) titulo += " [Iniciando]";
    if (f.periodo == 2) titulo += " [Terminando]";
    return {std::move(c), titulo};
}

namespace {
// Gives the group as many columns as options, which puts them on a single line. The index is set
// last because it refers to items that must already be there.
ui::RadioGroup* Radio(ui::Component* dono, ui::Control* pai, const std::string& nome, const std::string& titulo,
                      std::initializer_list<const char*> itens, int x, int y, int w, int i) {
    auto* r = Cria<ui::RadioGroup>(dono, pai, nome, x, y, w, 44);
    r->SetCaption(titulo);
    r->SetColumns(static_cast<int>(itens.size()));
    for (const char* t : itens) r->Items().Add(t);
    r->SetItemIndex(i);
    return r;
}
}  // namespace

TFrmRelPrecoPromocao::TFrmRelPrecoPromocao(ui::Component* owner, reports::ContextoRelatorio ctx,
                                           platform::db::Database& db)
    : TFrmSelecaoRelatorio(owner, std::move(ctx), reports::TeclaEsc::Fecha, reports::TeclaEnter::Proximo), db_(db),
      q_(db, Contexto().transacao) {
    SetName("FrmRelPrecoPromocao");
    GrpPeriodo->SetCaption("Intervalo");
    CheckEmp->SetVisible(false);
    RdgImp = Radio(this, this, "RdgImp", "Ordem para Impressão", {"Código", "Nome"}, 8, 70, 200, 1);
    RdgTipo = Radio(this, this, "RdgTipo", "Tipo", {"Geral", "Seção", "Fabricante"}, 214, 70, 260, 0);
    RdgTipo1 = Radio(this, this, "RdgTipo1", "Tipo", {"Promoção", "Iniciando", "Terminando"}, 8, 120, 300, 0);
    GB = Cria<ui::GroupBox>(this, this, "GB", 8, 170, 466, 80);
    EdtCodIni = Cria<common::TAlignedit>(this, GB, "EdtCodIni", 10, 20, 60);
    EdtNomeIni = Cria<common::TEdit>(this, GB, "EdtNomeIni", 74, 20, 300);
    BtnConsIni = Cria<ui::Button>(this, GB, "BtnConsIni", 380, 20, 70);
    EdtCodFin = Cria<common::TAlignedit>(this, GB, "EdtCodFin", 10, 48, 60);
    EdtNomeFin = Cria<common::TEdit>(this, GB, "EdtNomeFin", 74, 48, 300);
    BtnConsFin = Cria<ui::Button>(this, GB, "BtnConsFin", 380, 48, 70);
    for (auto* b : {BtnConsIni, BtnConsFin}) {
        b->SetCaption("...");
        b->SetHint("Consultar");
    }
    for (auto* e : {EdtCodIni, EdtCodFin}) e->SetHint("Pressione F2 para Consultar");
    Check = Cria<ui::CheckBox>(this, this, "Check", 8, 256, 300, 20);
    common::AoClicar(this, {{RdgTipo, &TFrmRelPrecoPromocao::RdgTipoClick},
                            {RdgTipo1, &TFrmRelPrecoPromocao::RdgTipoClick},
                            {Check, &TFrmRelPrecoPromocao::CheckClick}});
    // Both code fields must exist before the RdgTipoClick call below, which writes their messages
    // and lookup names through these pointers. That call also brings the group box and the check
    // box into line with the initial "Geral".
    campoIni_ = Consulta(*EdtCodIni, *EdtNomeIni, 20);
    campoFin_ = Consulta(*EdtCodFin, *EdtNomeFin, 21);
    BtnConsIni->OnClick = [this](ui::Component&) { EdtCodIni->SetFocus(); };
    BtnConsFin->OnClick = [this](ui::Component&) { EdtCodFin->SetFocus(); };
    RdgTipoClick();
    Termina("Relatório de Preços Promocionais", 284);
}

TFrmRelPrecoPromocao::~TFrmRelPrecoPromocao() = default;

std::unique_ptr<common::CampoCodigo> TFrmRelPrecoPromocao::Consulta(common::TAlignedit& cod, common::TEdit& nome,
                                                                  int tag) {
    // A section or a manufacturer, by the report's kind; the messages and
    // the lookup's name follow the kind (RdgTipoClick).
    common::DefinicaoCampoCodigo d;
    // The kind is read from RdgTipo on each search, not when the field is built, so the same two
    // fields serve sections and manufacturers without being created again.
    d.busca = [this](const std::string& codigo) {
        const bool secao = RdgTipo->ItemIndex() == 1;
        return common::MantendoCodigo(common::BuscaNaTabela(db_, secao ? "secao" : "laboratorio",
                                                            secao ? "cod_sec" : "cod_lab",
                                                            secao ? "nome_sec" : "nome_lab"))(codigo);
    };
    // Leaving a field because the window is closing must not bring up the message for an unknown
    // code.
    d.semVerificar = [this] { return Fechando(); };
    d.tag = tag;
    // "Geral" has no codes to look up, so no lookup window is made for it.
    d.criaConsulta = [this]() -> ui::Form* {
        if (RdgTipo->ItemIndex() == 0) return nullptr;
        return RdgTipo->ItemIndex() == 1 ? CriaTFrmConsSecao(this, db_) : CriaTFrmConsLab(this, db_);
    };
    return std::make_unique<common::CampoCodigo>(cod, nome, std::move(d));
}

// Switches the code fields between sections and manufacturers. The old codes are emptied first,
// since a number typed as a section would otherwise be taken as a manufacturer. "Geral" disables
// the range altogether.
void TFrmRelPrecoPromocao::RdgTipoClick() {
    for (auto* e : std::initializer_list<ui::CustomEdit*>{EdtCodIni, EdtNomeIni, EdtCodFin, EdtNomeFin}) e->SetText("");
    const bool secao = RdgTipo->ItemIndex() == 1;
    for (auto* c : {campoIni_.get(), campoFin_.get()}) {
        c->Definicao().mensagem = secao ? "Seção não cadastrada" : "Fabricante não cadastrado";
        c->Definicao().consulta = secao ? "FrmConsSecao" : "FrmConsLab";
    }
    switch (RdgTipo->ItemIndex()) {
    case 1:
        GB->SetEnabled(true);
        GB->SetCaption("Seção");
        Check->SetCaption("Todas as Seções");
        Check->SetEnabled(true);
        break;
    case 2:
        GB->SetEnabled(true);
        GB->SetCaption("Fabricante");
        Check->SetCaption("Todos as Fabricantes");
        Check->SetEnabled(true);
        break;
    default:
        GB->SetEnabled(false);
        GB->SetCaption("");
        Check->SetCaption("Todos");
        Check->SetEnabled(false);
        break;
    }
    Check->SetChecked(false);
}

// Ticking "all" empties the range and locks it, so MontaRelPromocao finds no codes and adds no
// filter. Unticking opens the box again and moves to the first code, if that field can take the
// focus.
void TFrmRelPrecoPromocao::CheckClick() {
    for (auto* e : std::initializer_list<ui::CustomEdit*>{EdtCodIni, EdtNomeIni, EdtCodFin, EdtNomeFin}) e->SetText("");
    GB->SetEnabled(!Check->Checked());
    if (!Check->Checked() && EdtCodIni->CanFocus()) EdtCodIni->SetFocus();
}

// The field is told apart by its address: whatever is not EdtCodIni is checked as the final code.
bool TFrmRelPrecoPromocao::CodigoExit(common::TAlignedit& cod, common::TEdit&) {
    return (&cod == EdtCodIni ? campoIni_ : campoFin_)->Verifica();
}

void TFrmRelPrecoPromocao::Executa(reports::SaidaRelatorio saida) {
    FiltroRelPromocao f;
    f.ordem = RdgImp->ItemIndex();
    f.tipo = RdgTipo->ItemIndex();
    f.periodo = RdgTipo1->ItemIndex();
    f.inicio = EdtDataIni->Date();
    f.fim = EdtDataFin->Date();
    f.codIni = EdtCodIni->Text();
    f.codFin = EdtCodFin->Text();
    const auto rel = MontaRelPromocao(f);
    reports::ExecucaoRelatorio e;
    e.modelo = "RelPromocaoGeral.rpt";
    e.titulo = rel.titulo;
    // The flag is captured by value, so the callback doesn't depend on the filter. The group band
    // is hidden for "Geral", where GRUPO is 0 in every row, and a template without that band is
    // accepted.
    const bool agrupa = f.tipo != 0;
    e.prepara = [agrupa](platform::report::Report& r) {
        if (auto* b = r.findBand("Grupo")) b->visible = agrupa;
    };
    try {
        reports::ExecutaRelatorio(Contexto(), q_, rel.consulta, e, saida);
    } catch (const std::exception& ex) {
        ui::ShowMessage(ex.what());
    }
}

// ---- scheduled prices ----

TFrmPrecosProgramados::TFrmPrecosProgramados(ui::Component* owner, reports::ContextoRelatorio ctx,
                                             platform::db::Database& db)
    : TForm(owner), ctx_(std::move(ctx)), db_(db), tr_(db), q_(db, tr_) {
    SetName("FrmPrecosProgramados");
    SetCaption("Preços Programados");
    SetPosition(ui::Position::ScreenCenter);
    SetClientSize(640, 460);
    DBGrid1 = Cria<ui::DBGrid>(this, this, "DBGrid1", 6, 6, 628, 380);
    ds_ = new ui::DataSource(this);
    ds_->SetDataSet(&q_);
    DBGrid1->SetDataSource(ds_);
    DBGrid1->AddColumn("COD_PRO", "COD.", 60);
    DBGrid1->AddColumn("NOME_PRO", "PRODUTO", 340);
    DBGrid1->AddColumn("PRECO_PROGRAMADO", "PREÇO OFF", 90).displayFormat = ",#0.00";
    DBGrid1->AddColumn("PRECO_PROGRAMADO_PRAZO", "PRAZO OFF", 90).displayFormat = ",#0.00";
    // Holds the address of each button pointer so that the loop can fill the members. Each step is
    // 105 for a width of 100: the sixth button starts at 6 + 5 * 105 = 531 and ends at 631, inside
    // the client width of 640. A seventh would not fit.
    const struct {
        ui::Button** b;
        const char *nome, *texto;
    } botoes[] = {{&BtnSelecionar, "BtnSelecionar", "Selecionar &Tudo"}, {&BtnAtualizar, "BtnAtualizar", "&Atualizar Preço"},
                  {&BtnExcluir, "BtnExcluir", "&Excluir"},          {&BtnImprimir, "BtnImprimir", "&Imprimir"},
                  {&Button1, "Button1", "&Etiqueta"},              {&BtnSair, "BtnSair", "&Sair"}};
    int x = 6;
    for (const auto& b : botoes) {
        *b.b = Cria<ui::Button>(this, this, b.nome, x, 394, 100, 30);
        (*b.b)->SetCaption(b.texto);
        x += 105;
    }
    SB = Cria<ui::StatusBar>(this, this, "SB", 0, 438, 640, 22);
    SB->SetAlign(ui::Align::Bottom);
    SB->SetSimpleText("ESC p/ Sair");
    common::AoClicar(this, {{BtnSelecionar, &TFrmPrecosProgramados::BtnSelecionarClick},
                            {BtnAtualizar, &TFrmPrecosProgramados::BtnAtualizarClick},
                            {BtnExcluir, &TFrmPrecosProgramados::BtnExcluirClick},
                            {BtnImprimir, &TFrmPrecosProgramados::BtnImprimirClick},
                            {Button1, &TFrmPrecosProgramados::Button1Click}});
    BtnSair->OnClick = [this](ui::Component&) { Close(); };
    // The marks are the grid's chosen rows: what is painted is what is acted on.
    DBGrid1->SetMultiSelect(true);
    DBGrid1->OnSelectionChange = [this] { MostraMarcados(); };
    DBGrid1->OnKeyDown = [this](ui::Component&, ui::Word& k, ui::ShiftState) {
        // The key is set to 0 once handled, so that Space does nothing further in the grid.
        if (k == ' ') {
            k = 0;
            MarcaAtual();
        }
    };
    TeclasDeNavegacao(false, true);
    OnShow = [this](ui::Component&) { Lista(); };
    // The query is closed before the transaction it reads under is ended. Lista opens both again
    // when the window is next shown.
    OnClose = [this](ui::Component&, ui::CloseAction&) {
        q_.Close();
        if (tr_.InTransaction()) tr_.Commit();
    };
    Criado();
}

// The members q_ and tr_ are destroyed before the base form, while the grid and the data source
// belong to the form. Both are detached here so that they can't reach a dead query. The selection
// handler goes first, because it calls MostraMarcados, which reads q_.
TFrmPrecosProgramados::~TFrmPrecosProgramados() {
    DBGrid1->OnSelectionChange = nullptr;
    DBGrid1->SetDataSource(nullptr);
    ds_->SetDataSet(nullptr);
}

// Ends the current transaction and reads the list in a new one, begun after whatever the price
// updates committed. It is the only place that opens q_, so the other methods rely on it having
// run.
void TFrmPrecosProgramados::Lista() {
    q_.Close();
    if (tr_.InTransaction()) tr_.Commit();
    tr_.StartTransaction();
    q_.SetSQL(SqlPrecosProgramados());
    q_.Open();
    // Marks are row positions, not products. After a reload, row 2 may hold another product, so
    // old marks must not survive.
    DBGrid1->ClearSelection();
    MostraMarcados();
    const bool vazio = q_.IsEmpty();
    for (auto* b : {BtnSelecionar, BtnAtualizar, BtnExcluir}) b->SetEnabled(!vazio);
}

// Reads the codes from the grid's text, which leaves the query's current record where it is.
// Column 0 must therefore stay COD_PRO. Text that is no number becomes 0 and is dropped, and a
// closed query gives an empty set.
std::set<int> TFrmPrecosProgramados::Marcados() const {
    std::set<int> r;
    if (!q_.Active()) return r;
    for (int linha : DBGrid1->SelectedRows())
        if (const int cod = platform::sys::StrToIntDef(Trim(DBGrid1->CellText(0, linha)), 0)) r.insert(cod);
    return r;
}

void TFrmPrecosProgramados::MostraMarcados() {
    const int n = q_.Active() ? DBGrid1->SelectedCount() : 0;
    SB->SetSimpleText(n ? std::to_string(n) + " selecionado(s)" : "ESC p/ Sair");
}

void TFrmPrecosProgramados::MarcaAtual() {
    if (!q_.Active() || q_.IsEmpty() || DBGrid1->SelectedRow() < 0) return;
    DBGrid1->ToggleRow(DBGrid1->SelectedRow());
    MostraMarcados();
}

void TFrmPrecosProgramados::BtnSelecionarClick() {
    if (!q_.Active() || q_.IsEmpty()) return;
    // Builds the row positions from zero: a list of 3 rows selects 0, 1 and 2.
    std::vector<int> todas(static_cast<std::size_t>(DBGrid1->RowCount()));
    for (std::size_t i = 0; i < todas.size(); ++i) todas[i] = static_cast<int>(i);
    DBGrid1->SelectRows(todas);
    q_.First();
    MostraMarcados();
}

void TFrmPrecosProgramados::BtnAtualizarClick() {
    // The marks are copied to a set of codes before the query is walked, so the loop compares
    // products and doesn't depend on what moving the current record does to the grid.
    const std::set<int> marcados = Marcados();
    if (marcados.empty()) return ui::ShowMessage("Nenhum produto Selecionado");
    if (ui::MessageBox("Confirma a Atualização?", "Atenção", ui::MB_YESNO | ui::MB_ICONQUESTION) != ui::IDYES) return;
    std::vector<Programado> linhas;
    for (q_.First(); !q_.Eof(); q_.Next()) {
        const int cod = q_.FieldByName("COD_PRO").AsInteger();
        if (!marcados.count(cod)) continue;
        // The prices read here only decide which of the two are applied; AplicaProgramados copies
        // the amounts from the table's own columns.
        linhas.push_back({cod, q_.FieldByName("PRECO_PROGRAMADO").AsCurrency(),
                          q_.FieldByName("PRECO_PROGRAMADO_PRAZO").AsCurrency()});
    }
    try {
        AplicaProgramados(db_, linhas);
    } catch (const std::exception& e) {
        ui::ShowMessage(e.what());
    }
    // The reload also runs after a failure, because products handled before the error are already
    // committed and no longer belong in the list.
    Lista();
}

void TFrmPrecosProgramados::BtnExcluirClick() {
    if (!q_.Active() || q_.IsEmpty()) return;
    if (ui::MessageBox("Confirma a Exclusão?", "Atenção", ui::MB_YESNO | ui::MB_ICONQUESTION) != ui::IDYES) return;
    // Works on the query's current record and not on the marks. DescartaProgramado reports failure
    // as false, so no exception needs catching here.
    if (!DescartaProgramado(db_, q_.FieldByName("COD_PRO").AsInteger())) ui::ShowMessage("Erro ao excluir");
    Lista();
}

void TFrmPrecosProgramados::BtnImprimirClick() {
    const bool agrupa =
        ui::MessageBox("Agrupar por Seção?", "Atenção", ui::MB_YESNO | ui::MB_ICONQUESTION) == ui::IDYES;
    reports::ConsultaRelatorio c(
        "SELECT P.COD_PRO, P.NOME_PRO, P.PRECO_PROGRAMADO, P.PRECO_PROGRAMADO_PRAZO, P.COD_SEC, S.NOME_SEC FROM "
        "PRODUTO P INNER JOIN SECAO S ON S.COD_SEC = P.COD_SEC WHERE P.PRECO_PROGRAMADO > 0");
    c.Acrescenta(agrupa ? " ORDER BY P.COD_SEC, P.NOME_PRO" : " ORDER BY P.NOME_PRO");
    reports::ExecucaoRelatorio e;
    e.modelo = "RelPrecosProgramados.rpt";
    e.titulo = "Relatório de Produtos Programados";
    e.prepara = [agrupa](platform::report::Report& r) {
        if (auto* b = r.findBand("Secao")) b->visible = agrupa;
    };
    // A separate query under the report context's transaction leaves q_ open, and with it the grid
    // and its marks.
    platform::db::Query q(db_, ctx_.transacao);
    try {
        reports::ExecutaRelatorio(ctx_, q, c, e, reports::SaidaRelatorio::Visualizar);
    } catch (const std::exception& ex) {
        ui::ShowMessage(ex.what());
    }
}

// Prints shelf labels with the scheduled price for the marked products. Nothing is written to the
// database, so the list is not reloaded and the marks stay for a later update.
void TFrmPrecosProgramados::Button1Click() {
    const std::set<int> marcados = Marcados();
    if (marcados.empty()) return ui::ShowMessage("Nenhum produto Selecionado");
    if (ui::MessageBox("Confirma a Impressão?", "Atenção", ui::MB_YESNO | ui::MB_ICONQUESTION) != ui::IDYES) return;
    std::vector<LinhaEtiqueta> linhas;
    for (q_.First(); !q_.Eof(); q_.Next()) {
        const int cod = q_.FieldByName("COD_PRO").AsInteger();
        if (!marcados.count(cod)) continue;
        linhas.push_back({cod, Trim(q_.FieldByName("DESC_CUPOM").AsString()), Trim(q_.FieldByName("DESCRICAO").AsString()),
                          q_.FieldByName("PRECO_PROGRAMADO").AsCurrency()});
    }
    // The loop leaves the query past its last record; going back to the first gives the grid and
    // the buttons a current record again.
    q_.First();
    try {
        ImprimeEtiquetasProgramados(linhas, PortaEtiquetaProgramados());
    } catch (const std::exception& e) {
        ui::ShowMessage(e.what());
    }
}

// ---- IBPT refresh ----

TfrmAtualizaIBPT::TfrmAtualizaIBPT(ui::Component* owner, platform::db::Database& db) : TForm(owner), db_(db) {
    SetName("frmAtualizaIBPT");
    SetCaption("Atualiza Produtos");
    SetBorderStyle(ui::BorderStyle::Dialog);
    SetPosition(ui::Position::ScreenCenter);
    SetClientSize(420, 90);
    Label1 = Cria<ui::Label>(this, this, "Label1", 10, 10, 400, 16);
    Label1->SetCaption("Atualizando Produtos Tabela IBPT :");
    pb1 = Cria<ui::ProgressBar>(this, this, "pb1", 10, 36, 400, 22);
    tmr1 = new ui::Timer(this);
    tmr1->SetInterval(500);
    tmr1->OnTimer = [this](ui::Component&) { tmr1Timer(); };
    tmr1->SetEnabled(true);
    IBPT.URLDownload = EnderecoTabelaIBPT();
    TeclasDeNavegacao(false, true);
    Criado();
}

void TfrmAtualizaIBPT::tmr1Timer() {
    if (!Iniciou) {
        // Set before the refresh starts, so that a tick arriving while it runs can't start a
        // second one.
        Iniciou = true;
        const auto r = AtualizaIBPT(db_, IBPT, platform::sys::ProgramFolder(), [this](int feitos, int total) {
            pb1->SetMax(total);
            pb1->SetPosition(feitos);
        });
        if (!r.ok) {
            // The timer stops before the message appears; otherwise a tick while it is open could
            // reach the position test below and close the window.
            tmr1->SetEnabled(false);
            ui::ShowMessage(r.mensagem);
            // A failed download or post leaves every product as it was; the window stays
            // until the user closes it (Esc or its title bar). A table without items, or a
            // user who may not run it, has nothing to wait for: the window goes.
            if (r.semItens || r.mensagem == common::kSemPermissao) Close();
            return;
        }
        // With no products there is no progress to wait for, so the window closes without looking
        // at the bar.
        if (r.produtos == 0) return Close();
    }
    // The first tick also gets here after a successful refresh: at 200 of 200 the window closes at
    // once, while a bar at 120 of 200 leaves it to later ticks.
    if (pb1->Position() >= pb1->Max()) Close();
}

}  // namespace backoffice::products
