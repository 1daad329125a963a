/*
 * Produces two reports over a period, one for a chosen user and one of sales by payment form, and
 * prints both through ImprimeLinhas. The user report fills its list and today's range when shown,
 * then parses the period, prints, and can open the coin conference with the reported total. The
 * sales window builds its layout on top of the lookup base, whose search runs BtnOkClick. That
 * method refills QTotalFormas, a reference to the base's own rows, which the grid displays.
 */
#include "pos/forms/caixa_relatorios_forms.h"

#include "pos/forms/caixa_comum.h"
#include "pos/forms/caixa_forms.h"

namespace pos {

using namespace caixa_comum;

TfrmRelUsuario::TfrmRelUsuario(ui::Component* owner, ContextoJanelas& dm, TDMRelatorios& rel) : TForm(owner), dm_(dm), rel_(rel) {
    SetName("frmRelUsuario");
    SetCaption("Relatório Completo por Usuário");
    SetPosition(ui::Position::ScreenCenter);
    SetClientSize(420, 200);
    TeclasPadrao(this);
    common::CriaRotulo(this, this, "Usuário", 16, 12, 140, 18);
    cbUsuario = Campo<ui::ComboBox>(this, "cbUsuario", 16, 32, 388);
    // Only listed entries can be chosen, so the selection can stand for a position in codigos_.
    cbUsuario->SetStyle(ui::ComboStyle::DropDownList);
    common::CriaRotulo(this, this, "Início", 16, 66, 140, 18);
    edtData = Campo<ui::MaskEdit>(this, "edtData", 16, 86, 110);
    edtData->SetEditMask("99/99/9999;1;_");
    edtTIni = Campo<ui::MaskEdit>(this, "edtTIni", 130, 86, 80);
    edtTIni->SetEditMask("!99:99:99;1;_");
    common::CriaRotulo(this, this, "Fim", 220, 66, 140, 18);
    edtDataFim = Campo<ui::MaskEdit>(this, "edtDataFim", 220, 86, 110);
    edtDataFim->SetEditMask("99/99/9999;1;_");
    edtTFim = Campo<ui::MaskEdit>(this, "edtTFim", 334, 86, 70);
    edtTFim->SetEditMask("!99:99:99;1;_");
    BtnImprimir = Botao(this, "BtnImprimir", "Imprimir", 16, 140);
    BtnImprimir->OnClick = [this](ui::Component&) { Imprimir(); };
    OnShow = [this](ui::Component&) { FormShow(); };
    Criado();
    ScaleForm(*this, false);
}

void TfrmRelUsuario::FormShow() {
    cbUsuario->Items().Clear();
    codigos_.clear();
    platform::db::TransactionScope scope(dm_.IBTransaction());
    platform::db::Query q(dm_.IBDatabaseServer());
    q.SetSQL("select COD_USU, NOME_USU from usuario order by COD_USU");
    q.Open();
    for (; !q.Eof(); q.Next()) {
        // Codes and combo texts are added together, row by row, so ItemIndex() finds the user's
        // code without parsing the text. Both are cleared at the start of each show to keep them
        // aligned.
        codigos_.push_back(q.FieldByName("COD_USU").AsInteger());
        cbUsuario->Items().Add(q.FieldByName("COD_USU").AsString() + " - " + q.FieldByName("NOME_USU").AsString());
        // Preselects the signed-in user: when that is the third row, codigos_ has three elements
        // and index 2 is set. A user who is not in the table gets no selection from this loop.
        if (codigos_.back() == dm_.sessao.CodUsu) cbUsuario->SetItemIndex(static_cast<int>(codigos_.size()) - 1);
    }
    q.Close();
    scope.Commit();
    const std::string hoje = sys::FormatDateTime("dd/mm/yyyy", sys::Date());
    edtData->SetText(hoje);
    edtDataFim->SetText(hoje);
    edtTIni->SetText("00:00:00");
    edtTFim->SetText("23:59:59");
}

void TfrmRelUsuario::Imprimir() {
    const int i = cbUsuario->ItemIndex();
    // Without a selected user there is no code to look up, and -1 cast to size_t would index far
    // outside codigos_.
    if (i < 0) return;
    TDateTime ini = 0, fim = 0;
    // Date and time are separate fields joined by a space, such as "05/03/2024 00:00:00". If
    // either end fails to parse, nothing is printed.
    if (!sys::TryStrToDateTime(edtData->Text() + " " + edtTIni->Text(), ini) ||
        !sys::TryStrToDateTime(edtDataFim->Text() + " " + edtTFim->Text(), fim)) {
        common::MensagemDialogo("Período inválido", "Relatório por Usuário", "ERRO");
        return;
    }
    const RelatorioPorUsuario r =
        RelatorioUsuario(dm_, codigos_[static_cast<std::size_t>(i)], cbUsuario->Items()[i], ini, fim);
    ImprimeLinhas(rel_, r.linhas);
    if (common::MensagemDialogo("Deseja Abrir a tela de Conferência?", "Conferência de Moedas", "PERGUNTA")) {
        TfrmConfereCaixa c(nullptr, dm_);
        // Must be set before ShowModal, because the conference reads Valor in its FormShow for the
        // expected total and the colour of the sum.
        c.Valor = r.totalEmCaixa;
        c.ShowModal();
    }
}

TFrmConsVendasCaixa::TFrmConsVendasCaixa(ui::Component* owner, ContextoJanelas& dm, TDMRelatorios& rel)
    : TFrmConsNovo(owner, LayoutDescrito{}), QTotalFormas(LinhasConsulta()), dm_(dm), rel_(rel) {
    // The base starts with an empty layout, and the fields are defined before MontaLayout builds a
    // grid that refers to DESCRICAO, TOTAL and TIPO by name. COD_FORMA is stored with each row but
    // has no column.
    QTotalFormas.AddFieldDef("TOTAL", platform::db::DataType::Currency);
    QTotalFormas.AddFieldDef("COD_FORMA", platform::db::DataType::Integer);
    QTotalFormas.AddFieldDef("DESCRICAO", platform::db::DataType::String, 60);
    QTotalFormas.AddFieldDef("TIPO", platform::db::DataType::String, 2);
    QTotalFormas.CreateDataSet();
    // The returned function keeps only the pointer m. That holds because every mask passed in is a
    // string literal, which lives as long as the program.
    auto mascara = [](const char* m) { return [m](ui::MaskEdit& e) { e.SetEditMask(m); }; };
    // The control pointer is taken by reference, since the member has no control yet when the
    // layout is described.
    auto campo = [](auto*& c, const char* nome, int x, int y, int w, auto ajuste) {
        return Peca(c, nome, {x, y, w, 24}, {}, ajuste);
    };
    auto botao = [](ui::Button*& b, const char* nome, const char* legenda, int x) {
        return PecaBotao(b, nome, legenda, {x, 334, 120, 30});
    };
    MontaLayout(
        {.nome = "FrmConsVendasCaixa", .titulo = "Consulta de Vendas", .largura = 520, .altura = 450,
         .posicao = ui::Position::ScreenCenter,
         .pecas = {PecaRotulo("Resumo de Vendas", 16, 8, 300, 18),
                   PecaRotulo("Início", 16, 32, 140, 18),
                   campo(EdtDataIni, "EdtDataIni", 16, 52, 100, mascara("00/00/0000;1;_")),
                   campo(edtHoraIni, "edtHoraIni", 120, 52, 80, mascara("!90:00:00;1;_")),
                   PecaRotulo("Fim", 220, 32, 140, 18),
                   campo(EdtDataFim, "EdtDataFim", 220, 52, 100, mascara("00/00/0000;1;_")),
                   campo(EdtHoraFim, "EdtHoraFim", 324, 52, 80, mascara("!90:00:00;1;_")),
                   campo(ckSuprimento, "ckSuprimento", 16, 84, 300,
                         [](ui::CheckBox& c) { c.SetCaption("Mostrar Sangria e Suprimento"); }),
                   PecaGradeLinhas(DBGrid2, "DBGrid2", {16, 112, 488, 196},
                                   {{"DESCRICAO", "Forma", 260},
                                    {"TOTAL", "Total", 120, ",#0.00"},
                                    {"TIPO", "Tipo", 60}}),
                   PecaRotulo("Total das Vendas", 384, 316, 120, 18),
                   campo(EdtTotalVendas, "EdtTotalVendas", 384, 336, 120,
                         [](ui::CurrencyEdit& e) { e.SetReadOnly(true); }),
                   // "&OK" is the base's search button.
                   botao(BtnOK, "BtnOk", "&OK", 16),
                   botao(BtnImprimir, "BtnImprimir", "&Imprimir", 136),
                   botao(BtnSair, "BtnSair", "&Sair", 256),
                   {[this](common::TForm&, ui::Control* pai) -> ui::Control* {
                       // The status bar comes with its own builder function, as it needs a panel
                       // added and takes the parent that the layout hands over.
                       StatusBar1 = new ui::StatusBar(this);
                       StatusBar1->SetParent(pai);
                       StatusBar1->AddPanel(200, "ESC p/Sair");
                       return StatusBar1;
                   }}},
         .pesquisa = [this] { BtnOkClick(); }, .formShow = true});
    // BtnOK belongs to the base and is set while the layout is built, so this copy has to come
    // after MontaLayout.
    BtnOk = BtnOK;
    TeclasPadrao(this);
    // Enter walks the period's fields; the base keeps it for the buttons.
    common::EnterComoTab(*this);
    // The supply and withdrawal rows stand out in green and red (the grid
    // colours a row's text, so the dark shades keep it readable).
    DBGrid2->OnRowColor = [](platform::db::DataSet& d) -> std::optional<ui::TColor> {
        // Trimmed so that padding around the description does not prevent a match. Other rows
        // return nullopt and get no colour of their own.
        const std::string t = util::Trim(d.FieldByName("DESCRICAO").AsString());
        if (t == "SUPRIMENTO") return ui::clGreen;
        if (t == "SANGRIA") return ui::clRed;
        return std::nullopt;
    };
    BtnImprimir->OnClick = [this](ui::Component&) { BtnImprimirClick(); };
    // Scaled by the lookup base as it is created, in the program.
    Criado();
}

void TFrmConsVendasCaixa::FormShow() {
    const std::string hoje = sys::FormatDateTime("dd/mm/yyyy", sys::Date());
    EdtDataIni->SetText(hoje);
    EdtDataFim->SetText(hoje);
    edtHoraIni->SetText("00:00:00");
    EdtHoraFim->SetText("23:59:59");
    // Searches at once, so the window opens with today's totals already loaded.
    BtnOkClick();
}

// Mends the times first and writes the replacement into the field, so the user sees the hour that
// was used. If the start time is left half typed on 05/03/2024, the field turns to 00:00:00 and
// inicio becomes the start of that day. A bad date is not mended and gives false.
bool TFrmConsVendasCaixa::Periodo(TDateTime& inicio, TDateTime& fim) {
    // No application-wide handler here: an incomplete time field is mended in place.
    if (!sys::TryStrToTime(edtHoraIni->Text(), inicio)) edtHoraIni->SetText("00:00:00");
    if (!sys::TryStrToTime(EdtHoraFim->Text(), fim)) EdtHoraFim->SetText("23:59:59");
    // Until here the two arguments served only for trying the times; now they receive date and
    // time together. A bad start skips the second parse, so the values count only when the result
    // is true.
    return sys::TryStrToDateTime(EdtDataIni->Text() + " " + edtHoraIni->Text(), inicio) &&
           sys::TryStrToDateTime(EdtDataFim->Text() + " " + EdtHoraFim->Text(), fim);
}

void TFrmConsVendasCaixa::BtnOkClick() {
    TDateTime ini = 0, fim = 0;
    // On a bad date the previous rows and total stay on screen.
    if (!Periodo(ini, fim)) return;
    const ResumoDeVendas r = ResumoVendas(dm_, ini, fim, ckSuprimento->Checked());
    // Emptied first, otherwise each search would add its rows to those of the last one.
    QTotalFormas.EmptyDataSet();
    for (const LinhaResumo& l : r.linhas) {
        QTotalFormas.Append();
        QTotalFormas.FieldByName("TOTAL").SetAsCurrency(l.TOTAL);
        QTotalFormas.FieldByName("COD_FORMA").SetAsInteger(l.COD_FORMA);
        QTotalFormas.FieldByName("DESCRICAO").SetAsString(l.DESCRICAO);
        QTotalFormas.FieldByName("TIPO").SetAsString(l.TIPO);
        QTotalFormas.Post();
    }
    // Appending leaves the cursor on the last row; this brings it back to the top.
    QTotalFormas.First();
    // The total comes from the summary itself and is not added up from the grid's rows.
    EdtTotalVendas->SetValue(r.total.ToDouble());
}

void TFrmConsVendasCaixa::BtnImprimirClick() {
    TDateTime ini = 0, fim = 0;
    if (!Periodo(ini, fim)) return;
    // Refreshes the grid before printing, so that screen and paper cover the same period and the
    // same choice in ckSuprimento.
    BtnOkClick();
    ImprimeLinhas(rel_, ResumoVendas(dm_, ini, fim, ckSuprimento->Checked()).impresso);
}

}  // namespace pos
