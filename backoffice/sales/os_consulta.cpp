/*
 * Searches service orders by number or by opening or closing date, shows them with their totals
 * and prints them. The fields go through Opcoes to MontaConsultaOS, whose query fills the grid,
 * and TotaisDaConsultaOS then adds up the rows. A search leaves its options in ultima_ and its
 * sums in totais_; printing works from these two and not from what the fields hold at that moment.
 * The kind of search is remembered in an ini file when a path was given.
 */
#include "backoffice/sales/os_consulta.h"

#include "backoffice/sales/controles.h"
#include "backoffice/sales/eventos.h"
#include "backoffice/sales/nomes.h"

#include <common/control_builder.h>

#include <platform/sys/datetime.h>
#include <platform/sys/format.h>
#include <platform/sys/ini.h>
#include <platform/ui/messages.h>
#include <platform/util/text.h>

namespace backoffice::sales {

// Builds the query in pieces that are joined as text, which is why each added piece opens with a
// space. The inner joins leave out an order that has no matching customer or sale type.
reports::ConsultaRelatorio MontaConsultaOS(const OpcoesConsOS& o) {
    reports::ConsultaRelatorio c(
        "SELECT O.*, C.NOME_CLI, T.NOME_TPV, CASE WHEN O.FLAG_TRANSFERIDA = 1 THEN 'TRANSFERIDO' ELSE '' END AS "
        "CALC_STATUS FROM ORDEM_SERVICO O INNER JOIN CLIENTE C ON C.COD_CLI = O.COD_CLI INNER JOIN TIPO_VENDA T ON "
        "T.COD_TPV = O.COD_TPV");
    switch (o.tipo) {
    case TipoConsOS::Codigo:
        c.Acrescenta(" WHERE O.SEQUENCIA_DAV = :SEQ AND O.COD_EMP = :CODEMP AND FLAG_TRANSFERIDA = 0", "SEQ",
                     db::Value(o.sequencia));
        break;
    case TipoConsOS::DataAbertura:
    case TipoConsOS::DataFechamento:
        // The two date searches differ only in the column they compare. BETWEEN takes in both
        // limits, so equal dates search a single day.
        c.Acrescenta(o.tipo == TipoConsOS::DataAbertura ? " WHERE O.DATA_ABERTURA BETWEEN :DATAINI AND :DATAFIN"
                                                        : " WHERE O.DATA_FECHAMENTO BETWEEN :DATAINI AND :DATAFIN",
                     "DATAINI", db::Value::Date(o.inicio));
        c.Parametro("DATAFIN", db::Value::Date(o.fim));
        c.Acrescenta(" AND FLAG_TRANSFERIDA = 0  AND O.COD_EMP = :CODEMP ORDER BY O.CODIGO");
        break;
    }
    // Bound once after the switch, because each branch has put :CODEMP into its text.
    c.Parametro("CODEMP", o.codEmp);
    return c;
}

std::string TituloConsOS(const OpcoesConsOS& o) {
    switch (o.tipo) {
    case TipoConsOS::DataAbertura: return reports::TituloComPeriodo("OS Abertas no Período : ", o.inicio, o.fim);
    case TipoConsOS::DataFechamento: return reports::TituloComPeriodo("OS Fechadas no Período: ", o.inicio, o.fim);
    // A search by number has no period to show in the title.
    default: return "OS Emitidas";
    }
}

// Splits the sum of TOTAL by whether the order has a closing date: open rows of 100 and 30 and a
// closed one of 50 give 130, 50 and 180 overall. A query that is not open returns the initial
// totals. The walk moves the query's own cursor, so it is put back on the first row for the grid.
TotaisConsOS TotaisDaConsultaOS(db::DataSet& q) {
    TotaisConsOS t;
    if (!q.Active()) return t;
    for (q.First(); !q.Eof(); q.Next()) {
        const auto& f = q.FieldByName("FLAG_TRANSFERIDA");
        // Transferred orders stay out of the sums; a null flag counts as not transferred.
        if (!f.IsNull() && f.AsInteger() != 0) continue;
        const Currency v = q.FieldByName("TOTAL").IsNull() ? Currency() : q.FieldByName("TOTAL").AsCurrency();
        (q.FieldByName("DATA_FECHAMENTO").IsNull() ? t.abertas : t.fechadas) += v;
    }
    t.geral = t.abertas;
    t.geral += t.fechadas;
    q.First();
    return t;
}

std::string ValorConsOS(Currency v) { return sys::FormatCurr(",0.00", v); }

TFrmConsOrdemServico::TFrmConsOrdemServico(ui::Component* owner, db::Database& db, reports::ContextoRelatorio ctx,
                                           int codEmp, std::string ini)
    : TFrmConsNovo(owner, LayoutDescrito{}), ListaPropria(db), ctx_(ctx), codEmp_(codEmp), ini_(std::move(ini)) {
    // Returns a caption and, 120 further right, the label for its value: a caption at 12 has its
    // value at 132.
    auto total = [](ui::Label*& valor, const char* nome, const char* rotulo, int x) {
        return std::vector<common::PecaConsulta>{PecaRotulo(rotulo, x, 424, 120),
                                                 Peca(valor, nome, {x + 120, 424, 110, 16}, "0,00")};
    };
    // The items of ComboCons have to keep the order of TipoConsOS, since Opcoes casts the index to
    // it. The number field and the date pickers overlap inside GB2, and ComboConsChange shows one
    // or the other.
    std::vector<common::PecaConsulta> pecas = {
        PecaRotulo("Consultar por", 12, 8, 120),
        PecaLista(ComboCons, "ComboCons", {12, 28, 200}, {"CÓDIGO", "DATA ABERTURA", "DATA FECHAMENTO"}),
        Peca(GB2, "GB2", {224, 4, 330, 60})
            .Com({Peca(EdtCons, "EdtCons", {10, 24, 150}, {}, [](common::TEdit& e) { common::SoDigitos(e); }),
                  Peca(EdtDataIni, "EdtDataIni", {10, 24, 130}), PecaRotulo(LblA, "A", 148, 28, 14),
                  Peca(EdtDataFin, "EdtDataFin", {168, 24, 130})}),
        PecaBotao(BtnOk, "BtnOk", "&OK", {566, 8, 100, 26}),
        PecaBotao(BtnImprimir, "BtnImprimir", "&Imprimir", {566, 38, 100, 26}, [this] { BtnImprimirClick(); }),
        PecaBotao(BtnSair, "BtnSair", "&Sair", {672, 8, 100, 26}),
        PecaGrade(DBGrid1, "DBGrid1", {12, 72, 756, 340}, q_,
                  {{"SEQUENCIA_DAV", "SEQUÊNCIA", 100}, {"CALC_STATUS", "STATUS", 90},
                   {"DATA_ABERTURA", "DATA ABERTURA", 100}, {"DATA_FECHAMENTO", "DATA FECHAMENTO", 110},
                   {"TOTAL", "TOTAL", 80, ",0.00"}, {"NOME_CLI", "CLIENTE", 160}, {"NOME_TPV", "TIPO VENDA", 100},
                   {"COO_VENDA", "COO VENDA", 80}},
                  &ds_)};
    // The totals and the status bar have to be added before MontaLayout, which takes the list by
    // move.
    for (auto&& t : {total(LblAbertas, "LblAbertas", "Total Abertas>>>", 12),
                     total(LblFechadas, "LblFechadas", "Total Fechadas>>>", 262),
                     total(LblGeral, "LblGeral", "Total Geral>>>", 512)})
        pecas.insert(pecas.end(), t.begin(), t.end());
    pecas.push_back(Peca(StatusBar1, "StatusBar1", {0, 476, 780, 24}, {},
                         [](ui::StatusBar& b) { b.SetSimpleText("ESC p/Sair"); }));
    MontaLayout({.nome = "FrmConsOrdemServico", .titulo = "Consulta de Ordem de Serviço", .largura = 780, .altura = 500,
                 .posicao = ui::Position::ScreenCenter, .teclasPrimeiro = true,
                 .pecas = std::move(pecas),
                 .pesquisa = [this] { BtnOkClick(); }, .formShow = true});
    ComboCons->OnChange = [this](ui::Component&) { ComboConsChange(); };
    // Enter moves on to the next control, except on the three buttons, where it is left to act on
    // the button. Setting key to 0 marks the key as used.
    OnKeyDown = [this](ui::Component&, ui::Word& key, ui::ShiftState) {
        if (key == ui::VK_ESCAPE) {
            key = 0;
            Close();
        } else if (key == ui::VK_RETURN && !BtnOk->Focused() && !BtnImprimir->Focused() && !BtnSair->Focused()) {
            key = 0;
            SelectNext(ActiveControl());
        }
    };
    // Stores the chosen kind of search under the same section and key that FormShow reads; an
    // empty path skips both.
    FechaAoSair(*this, tr_, {&q_}, [this] {
        if (!ini_.empty())
            sys::TIniFile(ini_).WriteString("PosicaoCombobox", "FrmConsOrdemServico.ComboCons",
                                            std::to_string(ComboCons->ItemIndex()));
    });
    Criado();
}

// The grid is released first, then the query, then the transaction the query ran in, because each
// depends on the next.
TFrmConsOrdemServico::~TFrmConsOrdemServico() {
    Solta(DBGrid1, ds_);
    q_.Close();
    if (tr_.InTransaction()) tr_.Commit();
}

void TFrmConsOrdemServico::FormShow() {
    EdtDataIni->SetDate(sys::Date());
    EdtDataFin->SetDate(sys::Date());
    // The stored text may be anything: "abc" falls back to 0 in the conversion, and "7" is turned
    // into 0 by the range test below, as the combo has only items 0 to 2.
    int indice = ini_.empty() ? 0
                              : sys::StrToIntDef(sys::TIniFile(ini_).ReadString("PosicaoCombobox",
                                                                                 "FrmConsOrdemServico.ComboCons"),
                                                 0);
    if (indice < 0 || indice > 2) indice = 0;
    ComboCons->SetItemIndex(indice);
    ComboConsChange();
}

// Empties the number and shows only the fields that the chosen kind uses, then moves the focus to
// the first of them if it can take it.
void TFrmConsOrdemServico::ComboConsChange() {
    EdtCons->SetText("");
    const int i = ComboCons->ItemIndex();
    GB2->SetCaption(i == 0 ? "Código do Orçamento" : i == 1 ? "Data Abertura" : "Data Fechamento");
    EdtCons->SetVisible(i == 0);
    for (ui::Control* c : {static_cast<ui::Control*>(EdtDataIni), static_cast<ui::Control*>(LblA),
                           static_cast<ui::Control*>(EdtDataFin)})
        c->SetVisible(i != 0);
    ui::Control* foco = i == 0 ? static_cast<ui::Control*>(EdtCons) : EdtDataIni;
    if (foco->CanFocus()) foco->SetFocus();
}

OpcoesConsOS TFrmConsOrdemServico::Opcoes() const {
    OpcoesConsOS o;
    // With nothing chosen the index is -1, which becomes 0 and so a search by number.
    o.tipo = static_cast<TipoConsOS>(std::max(0, ComboCons->ItemIndex()));
    std::int64_t n = 0;
    sys::TryStrToInt64(Trim(EdtCons->Text()), n);
    o.sequencia = n;
    o.inicio = EdtDataIni->Date();
    o.fim = EdtDataFin->Date();
    o.codEmp = codEmp_;
    return o;
}

void TFrmConsOrdemServico::BtnOkClick() {
    const auto o = Opcoes();
    // Only the search by number needs text; a blank one puts the user back in the field and keeps
    // the former result on screen.
    if (o.tipo == TipoConsOS::Codigo && Trim(EdtCons->Text()).empty()) {
        if (EdtCons->CanFocus()) EdtCons->SetFocus();
        return;
    }
    try {
        // A new transaction lets the search see orders committed since the last one.
        if (tr_.InTransaction()) tr_.Commit();
        tr_.StartTransaction();
        q_.Close();
        MontaConsultaOS(o).Aplica(q_);
        q_.Open();
        totais_ = TotaisDaConsultaOS(q_);
        // Reached only when the query has opened and been summed, so a failed search does not
        // replace the options used for printing.
        ultima_ = o;
    } catch (const std::exception& e) {
        if (tr_.InTransaction()) tr_.Rollback();
        // Without this the labels below, which are set after a failure too, would still show the
        // sums of an earlier search.
        totais_ = {};
        ui::ShowMessage(e.what());
    }
    LblAbertas->SetCaption(ValorConsOS(totais_.abertas));
    LblFechadas->SetCaption(ValorConsOS(totais_.fechadas));
    LblGeral->SetCaption(ValorConsOS(totais_.geral));
}

// Runs the report on a query of its own in the context's transaction, so the cursor of the grid is
// not moved. The totals are copied into the lambda and reach the template as formatted text.
void TFrmConsOrdemServico::BtnImprimirClick() {
    const auto o = ultima_;
    const auto totais = totais_;
    db::Query q(db_, ctx_.transacao);
    reports::ExecucaoRelatorio e;
    e.modelo = "OsEmitidas.rpt";
    e.titulo = TituloConsOS(o);
    e.prepara = [totais](platform::report::Report& r) {
        r.setVariable("TOTAL_ABERTAS", platform::report::Value(ValorConsOS(totais.abertas)));
        r.setVariable("TOTAL_FECHADAS", platform::report::Value(ValorConsOS(totais.fechadas)));
        r.setVariable("TOTAL_GERAL", platform::report::Value(ValorConsOS(totais.geral)));
    };
    try {
        reports::ExecutaRelatorio(ctx_, q, MontaConsultaOS(o), e, reports::SaidaRelatorio::Visualizar);
    } catch (const std::exception& ex) {
        ui::ShowMessage(ex.what());
    }
}

}  // namespace backoffice::sales
