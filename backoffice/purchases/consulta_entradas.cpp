/*
 * Searches the recorded purchase entries and shows one entry with its items, in two separate
 * forms. In the first, the search kind in ComboCons drives the work: ComboConsChange shows the
 * matching fields, and BtnOkClick builds the SQL from them, fills the grid and adds up the total.
 * The buttons then hand the current row's code to the callbacks received at construction. The
 * second form is filled by Mostra, which reads in a transaction of its own. Both forms detach the
 * grid from its query before that query is destroyed.
 */
#include "backoffice/purchases/consulta_entradas.h"
#include <backoffice/base/empresas_usuario.h>

#include <backoffice/base/cliques.h>
#include "backoffice/purchases/form_helpers.h"
#include <backoffice/base/liga.h>
#include <platform/db/database.h>

#include <platform/sys/format.h>
#include <platform/sys/ini.h>
#include <platform/sys/paths.h>
#include <platform/ui/messages.h>
#include <platform/util/text.h>

namespace backoffice::purchases {

using namespace detail;

namespace {

// The inner join leaves out an entry whose supplier has no row, and so keeps it out of the total
// as well; the left join keeps an entry without a movement type. A TIPO_ENT other than 'P', null
// included, reads "A VISTA". E.* also supplies COD_EMP and TOTAL_ENT, which the form reads by
// name.
const char* kBase =
    "SELECT E.*, F.RAZAO_FOR, T.NOME_ES, CASE WHEN E.TIPO_ENT = 'P' THEN 'A PRAZO' ELSE 'A VISTA' END CALC_TIPO"
    " FROM ENTRADAS E INNER JOIN FORNECEDOR F ON (E.COD_FOR = F.COD_FOR) LEFT JOIN TIPO_ES T ON"
    " (E.CODIGO_ES = T.COD_ES)";

}  // namespace

// The base receives an empty layout because the real one refers to q_ and to this class's control
// members, which are not yet constructed while the base is being built. MontaLayout puts up the
// real one in the body.
TFrmConsEntrada::TFrmConsEntrada(ui::Component* owner, db::Database& db, int codEmp,
                                 std::function<void(int)> abreEntrada, std::function<void(int)> abreItens, int codUsu)
    : TFrmConsNovo(owner, LayoutDescrito{}), db_(db), codEmp_(codEmp), codUsu_(codUsu),
      abreEntrada_(std::move(abreEntrada)),
      abreItens_(std::move(abreItens)),
      q_(db) {
    std::vector<common::ColunaConsulta> colunas;
    // Each field name must be a column that kBase returns, the computed CALC_TIPO included. Widths
    // are 80 except for the supplier's 220, and only the total gets a number format.
    for (auto [campo, titulo] : std::initializer_list<std::pair<const char*, const char*>>{
             {"COD_ENT", "CÓD."}, {"CALC_TIPO", "A VISTA/PRAZO"}, {"NOME_ES", "TIPO MOVIMENTO"},
             {"NUMNF_ENT", "NOTA FISCAL"}, {"DATAEMI_ENT", "EMISSÃO"}, {"DATAENT_ENT", "ENTRADA"},
             {"RAZAO_FOR", "FORNECEDOR"}, {"TOTAL_ENT", "TOTAL"}, {"COD_EMP", "EMP"}})
        colunas.push_back({campo, titulo, std::string(campo) == "RAZAO_FOR" ? 220 : 80,
                           std::string(campo) == "TOTAL_ENT" ? ",#0.00" : ""});
    auto soLeitura = [](common::TEdit& e) { e.SetReadOnly(true); };
    // EdtCons and the supplier's code, button and name occupy the same place in GrpSegundo;
    // ComboConsChange makes one or the other visible, so a new search kind has to be handled there
    // too.
    MontaLayout(
        {.nome = "FrmConsEntrada", .titulo = "Consulta das Entradas", .largura = 900, .altura = 520,
         .pecas = {Peca<ui::Label>(nullptr, "", {8, 8, 120, 16}, "Consultar por"),
                   PecaLista(ComboCons, "ComboCons", {8, 26, 170},
                             {"CÓDIGO", "DATA EMISSÃO", "DATA ENTRADA", "FORNECEDOR", "NUM.NOTA FISCAL"}),
                   Peca(GrpPeriodo, "GrpPeriodo", {186, 4, 240, 52}, "Período")
                       .Com({Peca(EdtDataIni, "EdtDataIni", {8, 20, 105}),
                             Peca(EdtDataFin, "EdtDataFin", {122, 20, 105})}),
                   Peca(GrpSegundo, "GrpSegundo", {432, 4, 360, 52})
                       .Com({Peca(EdtCons, "EdtCons", {8, 20, 200}), Peca(EdtCodFor, "EdtCodFor", {8, 20, 60}),
                             PecaBotao(BtnConsFor, "BtnConsFor", "...", {70, 20, 26, 22}),
                             Peca(EdtNomeFor, "EdtNomeFor", {98, 20, 254}, {}, soLeitura)}),
                   Peca(CheckEmp, "CheckEmp", {8, 60, 200, 20}, "Todas as Empresas"),
                   PecaBotao(BtnOk, "BtnOk", "&OK", {800, 24, 90, 28}),
                   PecaGrade(DBGrid1, "DBGrid1", {4, 86, 892, 360}, q_, std::move(colunas)),
                   PecaBotao(BtnLocalizar, "BtnLocalizar", "&Localizar", {8, 452, 100, 28}),
                   PecaBotao(BtnItens, "BtnItens", "&Itens", {114, 452, 100, 28},
                             [this] {
                                 // The button does nothing before the first search, on an empty
                                 // result or without a callback, since there is no row to read or
                                 // nobody to receive its code.
                                 if (q_.Active() && !q_.Eof() && abreItens_)
                                     abreItens_(q_.FieldByName("COD_ENT").AsInteger());
                             }),
                   PecaBotao(BtnSair, "BtnSair", "&Sair", {220, 452, 100, 28}),
                   Peca<ui::Label>(nullptr, "", {680, 458, 50, 16}, "Total"),
                   Peca(EdtTotal, "EdtTotal", {730, 454, 160}, {}, soLeitura)},
         .pesquisa = [this] { BtnOkClick(); }, .escolha = [this] { BtnLocalizarClick(); }, .enterComoTab = true,
         .formShow = true});
    ComboCons->OnChange = [this](ui::Component&) { ComboConsChange(); };
    common::DefinicaoCampoCodigo fornecedor;
    fornecedor.busca = common::MantendoCodigo(common::BuscaNaTabela(db_, "FORNECEDOR", "COD_FOR", "RAZAO_FOR"));
    fornecedor.mensagem = "Fornecedor não Cadastrado";
    fornecedor.vazioSemMensagem = false;
    // Moving to the search kind or to the exit button skips the check, so the user can change the
    // search or leave without first correcting an unknown supplier.
    fornecedor.semVerificar = [this] { return ComboCons->Focused() || BtnSair->Focused(); };
    // Built after MontaLayout, because it takes references to the edits that the layout creates.
    campoFor_ = std::make_unique<common::CampoCodigo>(*EdtCodFor, *EdtNomeFor, std::move(fornecedor), BtnConsFor);
    OnKeyDown = [this](ui::Component&, ui::Word& k, ui::ShiftState) {
        if (k == ui::VK_ESCAPE) BtnSair->Click();
    };
    OnClose = [this](ui::Component&, ui::CloseAction&) {
        // This is the database's default transaction, not one owned by the form, so other work
        // pending in it is committed at the same time.
        if (db_.DefaultTransaction().InTransaction()) db_.DefaultTransaction().Commit();
        q_.Close();
        GravaPosicaoCombo();
    };
    Criado();
}

TFrmConsEntrada::~TFrmConsEntrada() {
    // q_ is a member of this class and is destroyed before the base, which holds the grid.
    // Detaching first keeps the grid from pointing at a dataset that no longer exists.
    DBGrid1->SetDataSource(nullptr);
    q_.Close();
}

void TFrmConsEntrada::FormShow() {
    // Without a remembered position the search starts at index 0, by code. ComboConsChange is
    // called at the end so that the groups match the restored kind.
    ComboCons->SetItemIndex(LePosicao("ComboCons", 5).value_or(0));
    EdtTotal->SetText("");
    HojeNoPeriodo(EdtDataIni, EdtDataFin);
    ComboConsChange();
}

// Completes the definition that campoFor_ already holds, so the lookup can be attached after
// construction; a second call replaces the earlier opener.
void TFrmConsEntrada::ConsultaFornecedorPor(std::function<void()> abre) {
    auto& d = campoFor_->Definicao();
    d.consulta = "FrmConsFor";
    d.tag = 7;
    d.abreConsulta = std::move(abre);
}

void TFrmConsEntrada::ComboConsChange() {
    const int i = ComboCons->ItemIndex();
    const bool porFornecedor = i == 3;
    // Indexes follow the order of the combo's list: 0 code, 1 issue date, 2 entry date, 3
    // supplier, 4 invoice number. The supplier search is the one that enables both groups, as it
    // also filters by period.
    GrpPeriodo->SetEnabled(i >= 1 && i <= 3);
    GrpSegundo->SetEnabled(i == 0 || i >= 3);
    GrpSegundo->SetCaption(i == 0 ? "Código" : porFornecedor ? "Fornecedor" : i == 4 ? "Num.da Nota Fiscal" : "");
    EdtCons->SetVisible(!porFornecedor);
    EdtCodFor->SetVisible(porFornecedor);
    EdtNomeFor->SetVisible(porFornecedor);
    BtnConsFor->SetVisible(porFornecedor);
    // EdtCons serves both the code and the invoice number, so clearing it keeps a value typed for
    // one kind from being searched as the other.
    for (auto* e : {EdtCons, EdtCodFor, EdtNomeFor}) e->SetText("");
}

void TFrmConsEntrada::BtnOkClick() {
    std::string sql = kBase;
    const int i = ComboCons->ItemIndex();
    std::string ordem;
    std::string onde;
    // The first condition opens with WHERE and later ones with AND: code 123 in one company gives
    // WHERE E.COD_ENT = :COD AND E.COD_EMP = :EMP.
    auto e = [&](const std::string& c) { onde += (onde.empty() ? " WHERE " : " AND ") + c; };
    const std::string texto = Trim(EdtCons->Text());
    if (i == 0 && !texto.empty()) e("E.COD_ENT = :COD");
    // An empty code adds no condition of its own, so every entry the company filter allows is
    // listed.
    if (i == 0 && texto.empty()) ordem = " ORDER BY E.COD_ENT";
    if (i == 1) {
        e("E.DATAEMI_ENT BETWEEN :INI AND :FIN");
        ordem = " ORDER BY E.DATAEMI_ENT, E.COD_ENT";
    }
    if (i == 2 || i == 3) {
        e("E.DATAENT_ENT BETWEEN :INI AND :FIN");
        ordem = " ORDER BY E.DATAENT_ENT, E.COD_ENT";
    }
    if (i == 3) e("E.COD_FOR = :FOR");
    if (i == 4) e("E.NUMNF_ENT = :NUM");
    // Added for every search kind, so a code or number search is also limited to the logged
    // company or to the user's companies.
    e(CheckEmp->Checked() ? EmpresasDoUsuario("E.COD_EMP") : "E.COD_EMP = :EMP");
    q_.Close();
    q_.SetSQL(sql + onde + ordem);
    // Binding follows the parameters found in the SQL just set, so a new condition needs its own
    // binding here. Text that is not a whole number, such as "12A", is bound as -1 instead of
    // raising an error.
    if (q_.FindParam("COD")) q_.ParamByName("COD").SetAsInteger(platform::sys::StrToIntDef(texto, -1));
    if (q_.FindParam("INI")) {
        Liga(q_, {{"INI", platform::db::Value::Date(EdtDataIni->Date())},
                  {"FIN", platform::db::Value::Date(EdtDataFin->Date())}});
    }
    if (q_.FindParam("FOR")) q_.ParamByName("FOR").SetAsInteger(platform::sys::StrToIntDef(Trim(EdtCodFor->Text()), -1));
    if (q_.FindParam("NUM")) q_.ParamByName("NUM").SetAsString(texto);
    if (q_.FindParam("EMP")) q_.ParamByName("EMP").SetAsInteger(codEmp_);
    if (q_.FindParam(kParamUsuarioEmpresas)) q_.ParamByName(kParamUsuarioEmpresas).SetAsInteger(codUsu_);
    q_.Open();
    Currency total;
    // The total comes from walking the whole result, so it covers exactly the listed rows. The sum
    // stays in Currency and becomes a double only for display; First then returns the grid to the
    // top.
    for (q_.First(); !q_.Eof(); q_.Next()) total += q_.FieldByName("TOTAL_ENT").AsCurrency();
    q_.First();
    EdtTotal->SetText(platform::sys::FormatFloat(",0.00", total.ToDouble()));
    if (DBGrid1->CanFocus()) DBGrid1->SetFocus();
}

void TFrmConsEntrada::BtnLocalizarClick() {
    if (!q_.Active() || q_.Eof()) return;
    const int emp = q_.FieldByName("COD_EMP").AsInteger();
    // With "Todas as Empresas" checked the list can hold entries of other companies. Those are
    // refused with a message, and the form stays open for another choice.
    if (emp != codEmp_) {
        ui::ShowMessage("Voce está logado na empresa " + std::to_string(codEmp_) + "\nEsta Entrada pertence à empesa " +
                        std::to_string(emp));
        return;
    }
    // The code is copied out before the callback and Close, because closing the form also closes
    // q_.
    const int cod = q_.FieldByName("COD_ENT").AsInteger();
    if (abreEntrada_) abreEntrada_(cod);
    Close();
}

void TFrmConsEntrada::EdtCodForExit() { campoFor_->Verifica(); }

// The query is built on *t_, so t_ must stay declared before itens_ in the class; members are then
// also destroyed in reverse, the query before its transaction.
TFrmItensEntradas::TFrmItensEntradas(ui::Component* owner, db::Database& db)
    : TForm(owner), db_(db), t_(std::make_unique<db::Transaction>(db)), itens_(std::make_unique<db::Query>(db, *t_)) {
    SetName("FrmItensEntradas");
    SetCaption("Itens da Entrada");
    SetClientSize(700, 420);
    SetKeyPreview(true);
    int x = 8;
    // Places a label above a read-only field and moves x on by the field's width plus 6: EdtCodigo
    // sits at 8, EdtEmissao at 74 and EdtEntrada at 160. The order of the calls is therefore the
    // order on screen.
    auto campo = [&](const char* nome, const char* rotulo, int w) {
        auto* l = Poe<ui::Label>(this, this, "", x, 8, w < 70 ? 70 : w, 16);
        l->SetCaption(rotulo);
        auto* e = Poe<common::TEdit>(this, this, nome, x, 26, w);
        e->SetReadOnly(true);
        x += w + 6;
        return e;
    };
    EdtCodigo = campo("EdtCodigo", "Código", 60);
    EdtEmissao = campo("EdtEmissao", "Emissão", 80);
    EdtEntrada = campo("EdtEntrada", "Entrada", 80);
    EdtNumNF = campo("EdtNumNF", "Num. Nota Fiscal", 100);
    EdtCodFor = campo("EdtCodFor", "Fornecedor", 50);
    EdtNomeFor = campo("EdtNomeFor", "", 180);
    EdtTotal = campo("EdtTotal", "Total da NF", 90);
    DBGrid1 = GradeDe(this, this, "DBGrid1", 4, 56, 692, 330, itens_.get());
    DBGrid1->AddColumn("COD_PRO", "COD.", 60);
    DBGrid1->AddColumn("NOME_PRO", "DESCRIÇÃO DO PRODUTO", 360);
    DBGrid1->AddColumn("QTD_PRO", "QUANT.", 90);
    DBGrid1->AddColumn("VALOR_UNIT_PRO", "UNITÁRIO", 90);
    StatusBar1 = new ui::StatusBar(this);
    StatusBar1->SetParent(this);
    StatusBar1->SetAlign(ui::Align::Bottom);
    StatusBar1->SetSimpleText("ESC para sair");
    OnKeyDown = [this](ui::Component&, ui::Word& k, ui::ShiftState) {
        if (k == ui::VK_ESCAPE) Close();
    };
    OnClose = [this](ui::Component&, ui::CloseAction&) {
        if (t_->InTransaction()) t_->Commit();
        itens_->Close();
    };
    Criado();
}

TFrmItensEntradas::~TFrmItensEntradas() {
    // The grid is detached first because itens_ is destroyed with this class's members, before the
    // base part of the form.
    DBGrid1->SetDataSource(nullptr);
    itens_->Close();
}

void TFrmItensEntradas::Mostra(int codEnt) {
    // Ends the items read that a previous call left open, so the form can be reused for another
    // entry.
    if (t_->InTransaction()) t_->Commit();
    t_->StartTransaction();
    {
        // The block destroys the header query before the commit below ends the transaction it
        // reads in.
        db::Query q(db_, *t_);
        q.SetSQL("SELECT E.COD_ENT, E.DATAEMI_ENT, E.DATAENT_ENT, E.NUMNF_ENT, E.COD_FOR, F.RAZAO_FOR, E.TOTAL_ENT"
                 " FROM ENTRADAS E LEFT JOIN FORNECEDOR F ON (F.COD_FOR = E.COD_FOR) WHERE E.COD_ENT = :E");
        q.ParamByName("E").SetAsInteger(codEnt);
        q.Open();
        if (!q.Eof()) {
            EdtCodigo->SetText(q.Fields(0).AsString());
            EdtEmissao->SetText(platform::sys::DateToStr(q.Fields(1).AsDateTime()));
            EdtEntrada->SetText(platform::sys::DateToStr(q.Fields(2).AsDateTime()));
            EdtNumNF->SetText(q.Fields(3).AsString());
            EdtCodFor->SetText(q.Fields(4).AsString());
            EdtNomeFor->SetText(q.Fields(5).AsString());
            EdtTotal->SetText(platform::sys::FormatFloat(",0.00", q.Fields(6).AsFloat()));
        }
        q.Close();
    }
    t_->Commit();
    // This second transaction stays open while the grid shows the items; OnClose or the next
    // Mostra commits it.
    t_->StartTransaction();
    itens_->Close();
    // The left join still lists an item whose product has no row, only without its description.
    itens_->SetSQL("SELECT I.COD_PRO, I.QTD_PRO, I.VALOR_UNIT_PRO, P.NOME_PRO FROM ITENS_ENTRADA I LEFT JOIN PRODUTO P"
                   " ON (P.COD_PRO = I.COD_PRO) WHERE I.COD_ENT = :E");
    itens_->ParamByName("E").SetAsInteger(codEnt);
    itens_->Open();
}

}  // namespace backoffice::purchases
