/*
 * Runs one consult window for either pre-sales or budgets: the constructor fixes the document
 * type, and TextosDe supplies most of what differs. FormShow sets the starting filter and
 * ComboConsChange fits the key fields to the search kind. BtnOKClick turns those fields into a
 * filter, opens q_ inside tr_ and fills the total labels. BtnImprimirClick prints that same open
 * query and copies the totals from the labels, so a search has to come first.
 */
#include "backoffice/sales/cons_prevenda_form.h"

#include "backoffice/sales/controles.h"
#include "backoffice/sales/eventos.h"
#include "backoffice/sales/nomes.h"

#include <backoffice/reports/relatorio.h>

#include <common/control_builder.h>
#include <common/register_forms.h>

#include <platform/report/engine.h>
#include <platform/report/template.h>
#include <platform/sys/datetime.h>
#include <platform/sys/format.h>
#include <platform/sys/ini.h>
#include <platform/sys/paths.h>
#include <platform/ui/messages.h>
#include <platform/util/text.h>

namespace backoffice::sales {

namespace {

// What the two consults differ in: names, texts, the columns of their
// table and their totals (with the listing's variables; budgets have no
// cancelled ones).
struct Textos {
    const char *nome, *caption, *aberto, *titulo, *listagem;
    // Column names as the SELECT of AbreConsDav returns them; the grid and the listing both look
    // fields up by these, so a rename there must be made here too.
    const char *seq, *data, *total, *venda;
    bool pre;
    std::vector<std::pair<const char*, const char*>> totais;  // caption on screen, listing variable
    std::vector<const char*> rotulos;                         // caption on the listing
};
// The two tables are static, so the returned reference and the text pointers in it stay valid for
// the whole run. In each, totais and rotulos need the same length and order, since Listagem pairs
// them by index.
const Textos& TextosDe(DocumentoDav d) {
    static const Textos pre{"FrmConsPreVenda", "Consulta de Pré-Venda", "PRE-VENDA EM ABERTO", "Código da Pré-Venda",
                            "Pré-Vendas Emitidas", "SEQUENCIA_PAF", "DATA_PRE", "TOTAL_PRE", "COD_VENDA", true,
                            {{"Total Abertas>>", "TOT_ABERTAS"}, {"Total Fechadas>>", "TOT_FECHADAS"},
                             {"Total Canceladas>>", "TOT_CANCELADAS"}, {"Total Geral>>", "TOT_GERAL"}},
                            {"Total Abertos:", "Total Fechados", "Total Canceladas", "Total Geral"}};
    static const Textos orc{"FrmConsOrcamento", "Consulta de Orçamento", "ORÇAMENTO EM ABERTO", "Código do Orçamento",
                            "Orcamentos Emitidos", "SEQUENCIA_DAV", "DATA", "TOTAL", "COO_VENDA", false,
                            {{"Total Abertos>>>", "TOT_ABERTAS"}, {"Total Fechados>>>", "TOT_FECHADAS"},
                             {"Total Geral>>>", "TOT_GERAL"}},
                            {"Total Abertos:", "Total Fechados", "Total Geral"}};
    return d == DocumentoDav::PreVenda ? pre : orc;
}

// The listing over the consult's query "Q": the pre-sales' or the budgets'
// columns and their totals (budgets have no cancelled ones).
std::string Listagem(DocumentoDav d) {
    const auto& def = TextosDe(d);
    const std::string seq = def.seq, data = def.data, total = def.total, venda = def.venda;
    std::vector<std::pair<std::string, std::string>> totais;
    for (std::size_t i = 0; i < def.totais.size(); ++i) totais.emplace_back(def.rotulos[i], def.totais[i].second);
    std::string t = std::string("report title=\"") + def.listagem +
                    "\"\npage size=a4 orientation=portrait margins=10,10,10,10\n";
    // Declares each total empty; BtnImprimirClick fills it later under the same name.
    for (const auto& [rotulo, var] : totais) t += "variable name=" + var + " value=\"\"\n";
    // The columns fill the 190 mm left between the margins of an A4 page (210 less 10 on each
    // side): the last one starts at 169 and is 21 wide. Header and data rows repeat the same x and
    // w, so move both together.
    t += "band kind=ColumnHeader name=Colunas height=6\n"
         "  text x=0 y=0 w=20 h=5 bold=yes text=\"Cód.\"\n"
         "  text x=21 y=0 w=24 h=5 bold=yes text=\"Data\"\n"
         "  text x=46 y=0 w=26 h=5 bold=yes align=right text=\"Total\"\n"
         "  text x=75 y=0 w=70 h=5 bold=yes text=\"Cliente\"\n"
         "  text x=146 y=0 w=22 h=5 bold=yes text=\"Status\"\n"
         "  text x=169 y=0 w=21 h=5 bold=yes align=right text=\"COO da Venda\"\n"
         "band kind=MasterData name=Linhas dataset=Q height=5\n"
         "  text x=0 y=0 w=20 h=5 text=\"[Q." + seq + "]\"\n"
         "  text x=21 y=0 w=24 h=5 text=\"[Q." + data + "|dd/mm/yyyy]\"\n"
         "  text x=46 y=0 w=26 h=5 align=right text=\"[Q." + total + "|,0.00]\"\n"
         "  text x=75 y=0 w=70 h=5 wrap=no text=\"[Q.NOME_CLI]\"\n"
         "  text x=146 y=0 w=22 h=5 text=\"[Q.CALC_STATUS]\"\n"
         "  text x=169 y=0 w=21 h=5 align=right text=\"[Q." + venda + "]\"\n";
    // The band grows with the totals: 4 + 5 * 4 = 24 for pre-sales, 19 for budgets. Rows start at
    // y 3 and step by 5, so the fourth begins at 18 and ends at 23, inside the band.
    t += "band kind=Summary name=Totais height=" + std::to_string(4 + 5 * totais.size()) + "\n  line x=0 y=1 w=190 h=0\n";
    int y = 3;
    for (const auto& [rotulo, var] : totais) {
        const std::string negrito = var == "TOT_GERAL" ? " bold=yes" : "";
        t += "  text x=100 y=" + std::to_string(y) + " w=50 h=5" + negrito + " text=\"" + rotulo + "\"\n";
        t += "  text x=150 y=" + std::to_string(y) + " w=40 h=5" + negrito + " align=right text=\"[" + var + "]\"\n";
        y += 5;
    }
    return t;
}

}  // namespace

// The base receives an empty layout because the real one depends on the document type and on this
// object's members; MontaLayout supplies it at the end of the body.
TFrmConsDav::TFrmConsDav(ui::Component* owner, db::Database& db, DocumentoDav d, int codEmp, std::string empresa)
    : TFrmConsNovo(owner, LayoutDescrito{}), ListaPropria(db), doc_(d), codEmp_(codEmp), empresa_(std::move(empresa)) {
    const auto& t = TextosDe(d);
    const bool pre = t.pre;
    std::vector<common::ColunaConsulta> colunas = {
        {t.seq, "SEQUÊNCIA", 80}, {"CALC_STATUS", "STATUS", 90}, {t.data, "DATA", 80, "dd/mm/yyyy"}};
    // HORA_PRE exists only in the pre-sales SELECT, so the column is added here, right after the
    // date, and not in the shared list.
    if (pre) colunas.push_back({"HORA_PRE", "HORA", 70, "hh:nn:ss"});
    colunas.insert(colunas.end(), {{t.total, "TOTAL", 80, ",0.00"},
                                   {"NOME_CLI", "CLIENTE", 160}, {"NOME_TPV", "TIPO VENDA", 100},
                                   {"NOME_VEND", "VENDEDOR", 100}});
    if (!pre) colunas.push_back({"COO_VENDA", "COO VENDA", 80});
    // EdtCons and the two date fields overlap inside GrpChave on purpose: ComboConsChange shows
    // either the key or the dates, never both.
    std::vector<common::PecaConsulta> pecas = {
        PecaRotulo("Consultar por", 8, 8, 160),
        PecaLista(ComboCons, "ComboCons", {8, 26, 200}, {"CÓDIGO", "DATA", t.aberto}),
        Peca(GrpChave, "GrpChave", {216, 4, 300, 54}, "Chave da Consulta")
            .Com({Peca(EdtCons, "EdtCons", {8, 22, 150}, {}, [](common::TEdit& e) { common::SoDigitos(e); }),
                  Peca(EdtDataIni, "EdtDataIni", {8, 22, 120}), PecaRotulo(LblA, "A", 136, 26),
                  Peca(EdtDataFin, "EdtDataFin", {156, 22, 120})}),
        PecaBotao(BtnOK, "BtnOK", "&OK", {568, 12, 70, 28}),
        PecaBotao(BtnImprimir, "BtnImprimir", "&Imprimir", {644, 12, 70, 28}, [this] { BtnImprimirClick(); }),
        PecaBotao(BtnSair, "BtnSair", "&Sair", {720, 12, 70, 28}),
        PecaGrade(DBGrid1, "DBGrid1", {8, 66, 784, 330}, q_, std::move(colunas), &ds_)};
    // Without the reserve, a later push_back could move the vector and leave earlier pieces
    // referring to elements that no longer exist.
    Totais.reserve(t.totais.size());  // each piece fills its own element
    for (std::size_t i = 0; i < t.totais.size(); ++i) {
        // Each caption and value pair takes 196: the captions start at 8, 204, 400 and 596, and
        // the fourth value runs from 720 to 790, within the window's 800.
        const int x = 8 + static_cast<int>(i) * 196;
        Totais.push_back(nullptr);
        pecas.push_back(PecaRotulo(t.totais[i].first, x, 404, 124));
        pecas.push_back(Peca(Totais.back(), "LblTotal" + std::to_string(i + 1), {x + 124, 404, 70, 16}, "0,00"));
    }
    pecas.push_back(PecaBarraStatus(StatusBar1, "ESC p/Sair"));
    MontaLayout({.nome = t.nome, .titulo = t.caption, .largura = 800, .altura = 470,
                 .posicao = ui::Position::ScreenCenter,
                 .pecas = std::move(pecas),
                 .pesquisa = [this] { BtnOKClick(); }, .enterComoTab = true, .escFecha = true, .formShow = true});
    // Cancelled pre-sales in red.
    if (pre)
        DBGrid1->OnRowColor = [](db::DataSet& q) -> std::optional<ui::TColor> {
            // Reads a column that only the pre-sales query has, which is why budgets get no such
            // handler.
            if (q.FieldByName("STATUS_PRE").AsInteger() == 2) return ui::clRed;
            return std::nullopt;
        };
    ComboCons->OnChange = [this](ui::Component&) { ComboConsChange(); };
    // The combo position handed over here for saving is the one FormShow reads back the next time
    // the window opens.
    FechaAoSair(*this, tr_, {&q_}, [this] { GravaPosicaoCombo(); });
}

TFrmConsDav::~TFrmConsDav() {
    // The grid is detached from its source before the query closes, while both still exist.
    Solta(DBGrid1, ds_);
    q_.Close();
}

void TFrmConsDav::FormShow() {
    EdtDataIni->SetDate(sys::Date());
    EdtDataFin->SetDate(sys::Date());
    ComboCons->SetItemIndex(LePosicaoCombo());
    // Called directly so that the fields match the restored position without relying on the
    // combo's change event. No search runs yet.
    ComboConsChange();
}

void TFrmConsDav::ComboConsChange() {
    // Clears the key on every change, so a number typed earlier does not come back when the user
    // returns to the search by code.
    EdtCons->SetText("");
    const auto modo = static_cast<ModoConsDav>(ComboCons->ItemIndex());
    const bool data = modo == ModoConsDav::Data;
    EdtCons->SetVisible(!data);
    for (ui::Control* c : {static_cast<ui::Control*>(EdtDataIni), static_cast<ui::Control*>(EdtDataFin),
                           static_cast<ui::Control*>(LblA)})
        c->SetVisible(data);
    // The search for open documents needs no key, so the whole group is disabled, including
    // EdtCons, which stays visible.
    GrpChave->SetEnabled(modo != ModoConsDav::EmAberto);
    if (modo == ModoConsDav::Codigo) {
        GrpChave->SetCaption(TextosDe(doc_).titulo);
        Foca(EdtCons);
    } else if (data) {
        GrpChave->SetCaption("Data");
        Foca(EdtDataIni);
    } else {
        GrpChave->SetCaption("");
    }
}

void TFrmConsDav::BtnOKClick() {
    if (!common::Acesso(AcessoConsDav(doc_), "C")) return common::MostraSemPermissao();
    FiltroConsDav f;
    // With nothing selected the index is -1; it becomes 0, the search by code, so the cast always
    // gets a value from the enum's lower end.
    f.modo = static_cast<ModoConsDav>(std::max(0, ComboCons->ItemIndex()));
    f.chave = platform::util::Trim(EdtCons->Text());
    f.inicio = EdtDataIni->Date();
    f.fim = EdtDataFin->Date();
    f.codEmp = codEmp_;
    // An empty key would fail its conversion to a number, so the focus goes back to the field and
    // the previous result stays on screen.
    if (f.modo == ModoConsDav::Codigo && f.chave.empty()) return Foca(EdtCons);
    try {
        // The old result is closed before its transaction ends, and each search then runs in a new
        // one. After a success that transaction stays open, because the grid and the listing go on
        // reading q_.
        q_.Close();
        if (tr_.InTransaction()) tr_.Commit();
        tr_.StartTransaction();
        AbreConsDav(q_, doc_, f);
        const auto t = TotaisDaConsDav(doc_, q_);
        // The order must follow totais in TextosDe, as the labels are filled by index: open,
        // closed, cancelled for pre-sales only, then general. That gives four values or three, the
        // same count as Totais.
        std::vector<sys::Currency> v{t.abertas, t.fechadas};
        if (doc_ == DocumentoDav::PreVenda) v.push_back(t.canceladas);
        v.push_back(t.geral);
        for (std::size_t i = 0; i < Totais.size(); ++i) Totais[i]->SetCaption(sys::FormatCurr(",0.00", v[i]));
    } catch (const std::exception& e) {
        // Closing the query also makes BtnImprimirClick return early, so a failed search cannot be
        // printed. The check before Rollback covers a failure in StartTransaction itself.
        q_.Close();
        if (tr_.InTransaction()) tr_.Rollback();
        ui::ShowMessage(e.what());
    }
}

void TFrmConsDav::BtnImprimirClick() {
    if (!common::Acesso(AcessoConsDav(doc_), "C")) return common::MostraSemPermissao();
    if (!q_.Active()) return;
    try {
        rp::Report r = rp::parseTemplate(Listagem(doc_), Name());
        reports::MontaCabecalho(r);
        r.bindDataSet("Q", q_);
        r.setVariable("EMPRESA", empresa_);
        r.setVariable("TITULO", TituloListagemDav(doc_, static_cast<ModoConsDav>(std::max(0, ComboCons->ItemIndex())),
                                                  EdtDataIni->Date(), EdtDataFin->Date()));
        const auto& totais = TextosDe(doc_).totais;
        // Takes the formatted text from the labels, so the listing shows the same figures as the
        // window. For budgets index 2 is TOT_GERAL, for pre-sales TOT_CANCELADAS.
        for (std::size_t i = 0; i < totais.size(); ++i) r.setVariable(totais[i].second, Totais[i]->Caption());
        auto paginas = rp::prepare(r);
        // Preparing the pages reads through q_, which the grid shares, so the cursor goes back to
        // the first row before the preview opens.
        q_.First();
        reports::Apresenta(paginas, reports::SaidaRelatorio::Visualizar, Caption());
    } catch (const std::exception& e) {
        ui::ShowMessage(e.what());
    }
}

}  // namespace backoffice::sales
