/*
 * Shows four windows over the functions of promocoes.h: the promotion register, the period entry
 * for marked products, the price update and the consigned stock of a product. In the register,
 * leaving the promotional price starts the save; AntesDeGravar checks and asks, RegistroPromocao
 * passes the texts to the service, and AposGravar reloads the list and prepares the next entry.
 * Its list query stays open in its own transaction between reloads, and chaveLembrada carries the
 * wanted row from one reload to the next. The register and the stock window detach their grids
 * before their queries are destroyed.
 */
#include "backoffice/products/promocoes_form.h"

#include <common/eventos_form.h>
#include <common/table_register_service.h>
#include "backoffice/products/consulta_produto_form.h"
#include "backoffice/products/controles.h"
#include "backoffice/products/formularios.h"
#include "backoffice/products/promocoes.h"

#include <common/data_digitada.h>
#include <common/data_helpers.h>
#include <platform/sys/datetime.h>
#include <platform/sys/format.h>
#include <platform/sys/ini.h>
#include <platform/sys/paths.h>
#include <platform/ui/messages.h>
#include <platform/util/text.h>

#include <algorithm>
#include <functional>

namespace backoffice::products {

using platform::util::Trim;

namespace {

// The position is the stored type: PreparaListaPromocoes gives the same names to 0, 1 and 2, so
// entries cannot be reordered alone.
const char* const kTipos[] = {"PANFLETO", "DA CASA", "VENCIMENTO"};

void RotuloDe(ui::Component* dono, ui::Control* pai, const std::string& t, int x, int y) {
    auto* l = Cria<ui::Label>(dono, pai, "", x, y, 140, 16);
    l->SetCaption(t);
}
common::TMaskEdit* Data(ui::Component* dono, ui::Control* pai, const std::string& nome, int x, int y) {
    auto* e = Cria<common::TMaskEdit>(dono, pai, nome, x, y, 90);
    e->SetEditMask("!99/99/0000;1;_");
    return e;
}
// Does not report text that cannot be read as a date. A caller that has to tell the clerk checks
// the fields first, as TFrmAuxPromocao::BtnOKClick does.
platform::sys::TDateTime DataDe(const std::string& texto) {
    platform::sys::TDateTime d = 0;
    platform::sys::TryStrToDate(Trim(texto), d);
    return d;
}
platform::sys::TDateTime DataDe(const common::TMaskEdit& e) { return DataDe(e.EditText()); }
std::string DataTexto(platform::sys::TDateTime d) { return platform::sys::FormatDateTime("dd/mm/yyyy", d); }
platform::sys::TIniFile ConfigLocal() {
    return platform::sys::TIniFile(platform::sys::FindFileNoCase(platform::sys::ProgramFolder(), "ConfigLocal.ini"));
}
// Promocao carries its price as text, which the service parses again, so the number in the field
// is turned back into text here.
std::string Preco(const common::TCurrencyEdit& e) { return platform::sys::FloatToStr(e.Value()); }

// A column with no entry reads as empty text, so the conversions in PromocaoDe fall back to their
// defaults instead of failing.
std::string TextoDe(const common::Valores& v, const char* coluna) {
    auto it = v.find(coluna);
    return it == v.end() ? std::string() : it->second;
}

// The promotion typed in the register, from its texts by column.
Promocao PromocaoDe(const common::Valores& v) {
    Promocao p;
    // A missing or unreadable product code becomes 0, the value VerificaPromocao refuses when a
    // sale price is given.
    p.codPro = platform::sys::StrToIntDef(Trim(TextoDe(v, "COD_PRO")), 0);
    p.inicio = DataDe(TextoDe(v, "DATA_INICIO"));
    p.termino = DataDe(TextoDe(v, "DATA_TERMINO"));
    p.preco = TextoDe(v, "VALOR_PROMOCAO");
    p.codEmp = Trim(TextoDe(v, "COD_EMP"));
    // Negative types are raised to 0, so a -1, the index BtnAlteraClick uses for no selection,
    // would be stored as "PANFLETO".
    p.tipo = std::max(0, platform::sys::StrToIntDef(TextoDe(v, "TIPO_PROMOCAO"), 0));
    return p;
}

// PROMOCOES through its service, which asks the rights under "C031" itself;
// its refusals are plain messages.
class RegistroPromocao : public common::RegistroServico {
public:
    explicit RegistroPromocao(platform::db::Database& db)
        : RegistroServico(db, {"PROMOCOES", "COD_PROMOCAO", {}, "", {}, {}, ""}) {}

    common::Resultado Gravar(bool inserindo, const common::Valores& v, const std::vector<int>&,
                             std::optional<int> codigo) override {
        // GravaPromocao takes 0 as an insertion, so a code passed along while inserting is
        // deliberately dropped.
        const int atual = inserindo ? 0 : codigo.value_or(0);
        return Resposta(GravaPromocao(Banco(), PromocaoDe(v), atual), atual);
    }

protected:
    common::Resultado ExcluiNoServico(int codigo, const std::vector<int>&) override {
        return Resposta(ExcluiPromocao(Banco(), codigo), codigo);
    }

private:
    static common::Resultado Resposta(const ResultadoPromocao& r, int codigo) {
        common::Resultado x;
        x.ok = r.ok;
        x.mensagem = r.mensagem;
        // A known code is kept even when the service refused, since its failed result carries 0.
        // On an insertion codigo is 0 and the key returned by the service is used.
        x.codigo = codigo ? codigo : r.codigo;
        return x;
    }
};

}  // namespace

// ---- register ----

TFrmCadPromocao::TFrmCadPromocao(ui::Component* owner, platform::db::Database& db, int codEmp)
    : TFrmCadastroTabela(owner, db, std::make_unique<RegistroPromocao>(db), "cod_promocao", false,
                         common::Disposicao{.barraPropria = true}),
      db_(db), codEmp_(codEmp), trLista_(db), lista_(db, trLista_) {
    SetName("FrmCadPromocao");
    SetCaption("Cadastro de Preços Promocionais");
    SetClientSize(820, 560);
    SetPosition(ui::Position::ScreenCenter);
    Panel1 = Cria<ui::Panel>(this, this, "Panel1", 0, 0, 820, 150);
    auto* cima = Panel1;
    rotuloCodigo->SetParent(cima);
    rotuloCodigo->SetBounds(10, 8, 140, 16);
    rotuloCodigo->SetCaption("Código");  // sized to its text, as the window's other captions
    // Both names now point to one control: the code field of the base class, moved into this
    // window's panel and not created again.
    cod_promocao = codigo;
    cod_promocao->SetParent(cima);
    cod_promocao->SetBounds(10, 26, 70, 22);
    cod_promocao->SetAlignment(ui::Alignment::LeftJustify);
    RotuloDe(this, cima, "Produto [F2]", 90, 8);
    EdtCodProd = Cria<common::TEdit>(this, cima, "EdtCodProd", 90, 26, 70);
    EdtNomeProd = Cria<common::TEdit>(this, cima, "EdtNomeProd", 164, 26, 330);
    EdtNomeProd->SetReadOnly(true);
    RotuloDe(this, cima, "Preço de Venda", 504, 8);
    EdtPrecoVenda = Cria<common::TCurrencyEdit>(this, cima, "EdtPrecoVenda", 504, 26, 100);
    EdtPrecoVenda->SetReadOnly(true);
    RotuloDe(this, cima, "Empresa [F2]", 10, 56);
    EdtCodEmp = Cria<common::TEdit>(this, cima, "EdtCodEmp", 10, 74, 70);
    EdtNomeEmp = Cria<common::TEdit>(this, cima, "EdtNomeEmp", 84, 74, 300);
    EdtNomeEmp->SetReadOnly(true);
    RotuloDe(this, cima, "Início", 394, 56);
    EdtInicio = Data(this, cima, "EdtInicio", 394, 74);
    RotuloDe(this, cima, "Término", 494, 56);
    EdtTermino = Data(this, cima, "EdtTermino", 494, 74);
    RotuloDe(this, cima, "Tipo", 594, 56);
    ComboTipo = Cria<common::TComboBox>(this, cima, "ComboTipo", 594, 74, 120);
    ComboTipo->SetStyle(ui::ComboStyle::DropDownList);
    for (const char* t : kTipos) ComboTipo->Items().Add(t);
    RotuloDe(this, cima, "Promoção", 10, 104);
    EdtPromocao = Cria<common::TCurrencyEdit>(this, cima, "EdtPromocao", 10, 120, 100);
    EdtPromocao->SetDecimalPlaces(2);
    BtnCancelar = CriaBotao(this, cima, "BtnCancelar", "&Cancelar", 600, 114, 100, 28);
    // Cancelar is clicked, not reached by Enter: leaving the price by the keys starts the entry.
    BtnCancelar->SetTabStop(false);
    BtnSair = CriaBotao(this, cima, "BtnSair", "&Sair", 710, 114, 100, 28);
    auto* baixo = Cria<ui::GroupBox>(this, this, "GroupBox1", 6, 156, 808, 398);
    baixo->SetCaption("Lista de Produtos");
    RotuloDe(this, baixo, "Produto [F2]", 10, 20);
    EdtCodProd1 = Cria<common::TEdit>(this, baixo, "EdtCodProd1", 10, 38, 70);
    EdtNomeProd1 = Cria<common::TEdit>(this, baixo, "EdtNomeProd1", 84, 38, 300);
    EdtNomeProd1->SetReadOnly(true);
    RotuloDe(this, baixo, "Data Termino", 394, 20);
    EdtData = Data(this, baixo, "EdtData", 394, 38);
    BtnOK = CriaBotao(this, baixo, "BtnOK", "&OK", 494, 36, 70, 26);
    BtnDelete = CriaBotao(this, baixo, "BtnDelete", "Apagar Promoção", 574, 36, 110, 26);
    BtnAltera = CriaBotao(this, baixo, "BtnAltera", "Alterar Promoção", 690, 36, 110, 26);
    DBGrid1 = Cria<ui::DBGrid>(this, baixo, "DBGrid1", 10, 70, 788, 318);
    // The source points at lista_, a member of the form; the destructor has to undo this link.
    ds_ = new ui::DataSource(this);
    ds_->SetDataSet(&lista_);
    DBGrid1->SetDataSource(ds_);
    DBGrid1->AddColumn("COD_PROMOCAO", "COD.", 60);
    DBGrid1->AddColumn("COD_PRO", "COD.PRO", 60);
    DBGrid1->AddColumn("NOME_PRO", "PRODUTO", 240);
    DBGrid1->AddColumn("VALOR_PROMOCAO", "PROMOÇÃO", 80).displayFormat = ",#0.00";
    DBGrid1->AddColumn("DATA_INICIO", "INÍCIO", 80);
    DBGrid1->AddColumn("DATA_TERMINO", "TÉRMINO", 80);
    DBGrid1->AddColumn("VALOR_PRO", "VALOR", 80).displayFormat = ",#0.00";
    DBGrid1->AddColumn("COD_EMP", "EMP", 40);
    DBGrid1->AddColumn("CALC_TIPO", "TIPO", 90);
    auto consultaProduto = [this] { return new TFrmConsProd(this, db_, codEmp_); };
    auto semCodigo = [](common::BuscaDeCodigo busca) {
        // The search is captured by value because the returned function is kept in a field
        // definition and outlives this call.
        return [busca](const std::string& c) {
            auto a = busca(c);
            if (a) a->codigo.clear();  // the code stays as typed
            return a;
        };
    };
    common::DefinicaoCampoCodigo produto;
    produto.busca = [this](const std::string& c) -> std::optional<common::CodigoAchado> {
        const auto p = ProdutoDaPromocao(db_, platform::sys::StrToInt(c));
        // The price is written before the result is tested, so an unknown product shows 0 and not
        // the price of the previous one.
        EdtPrecoVenda->SetValue(p ? p->preco : 0);
        if (!p) return std::nullopt;
        return common::CodigoAchado{"", p->nome};
    };
    produto.mensagem = "Produto não Cadastrado";
    produto.consulta = "FrmConsProd";
    produto.tag = 22;
    produto.criaConsulta = consultaProduto;
    // A chosen product is looked up as a typed one (its price shown), whatever
    // the focus does when the lookup closes.
    produto.verificaAposConsulta = true;
    produto.focoAposConsulta = EdtCodEmp;
    produto.abreCadastro = [this] {
        // AbreForm may be unset, in which case the request to open the product register does
        // nothing.
        if (AbreForm) AbreForm("TFrmCadProduto", 0);
    };
    produto_ = std::make_unique<common::CampoCodigo>(*EdtCodProd, *EdtNomeProd, std::move(produto));
    // A field taking the focus back must not start the promotional price's
    // own check, which takes it back in turn (the two would call each other
    // without end).
    auto devolve = [this](std::function<void()> verifica) {
        return [this, verifica](ui::Component&) {
            // The earlier value is put back, not false, so a check that runs inside another one
            // leaves the flag raised until the outer one ends.
            const bool antes = devolvendo_;
            devolvendo_ = true;
            verifica();
            devolvendo_ = antes;
        };
    };
    // An empty product keeps what the fields show.
    EdtCodProd->OnExit = devolve([this] { EdtCodProdExit(); });
    // The wrapped table search gives back the company's name with the code emptied, unlike the
    // product search above, which is written out because it also fills in the price.
    common::DefinicaoCampoCodigo empresa{semCodigo(common::BuscaNaTabela(db_, "empresa", "cod_emp", "razao_emp")),
                                         "Empresa não Cadastrada", "FrmConsEmp", 3};
    empresa.abreConsulta = [this] {
        if (AbreForm) AbreForm("TFrmConsEmp", 3);
    };
    empresa.focoAposConsulta = EdtInicio;
    empresa_ = std::make_unique<common::CampoCodigo>(*EdtCodEmp, *EdtNomeEmp, std::move(empresa));
    common::DefinicaoCampoCodigo lista{semCodigo(common::BuscaNaTabela(db_, "produto", "cod_pro", "nome_pro")),
                                       "Produto não Cadastrado", "FrmConsProd", 23, consultaProduto};
    produtoLista_ = std::make_unique<common::CampoCodigo>(*EdtCodProd1, *EdtNomeProd1, std::move(lista));
    EdtCodEmp->OnExit = devolve([this] { empresa_->Verifica(); });
    EdtCodProd1->OnExit = devolve([this] { produtoLista_->Verifica(); });
    for (auto* d : {EdtInicio, EdtTermino}) {
        // Has to come before the next assignment, which copies the handler found in OnExit into
        // confere and wraps it. Wrapped later, the date check would not be part of the copy.
        common::ConfereDataAoSair(d);
        d->OnExit = devolve([this, d, confere = d->OnExit] {
            confere(*d);
            // A wrong end date sends the clerk back to the start of the period.
            if (d == EdtTermino && EdtTermino->Focused() && !common::DataDigitadaValida(*EdtTermino))
                common::detalhe::DevolveFoco(EdtInicio);
        });
    }
    // These column names are the keys under which PromocaoDe and AntesDeGravar look up the texts,
    // so a rename must be made on both sides. VALOR_PRO is linked only for the comparison with the
    // sale price; the service does not store it.
    for (auto [coluna, controle] : std::initializer_list<std::pair<const char*, ui::Control*>>{
             {"COD_PRO", EdtCodProd}, {"VALOR_PRO", EdtPrecoVenda}, {"COD_EMP", EdtCodEmp}, {"DATA_INICIO", EdtInicio},
             {"DATA_TERMINO", EdtTermino}, {"TIPO_PROMOCAO", ComboTipo}, {"VALOR_PROMOCAO", EdtPromocao}})
        Liga(coluna, controle);
    focoAlterar_ = EdtCodProd;
    perguntaExclusao_ = "Confirma a Exclusão da Promoção?";
    EdtPromocao->OnExit = [this](ui::Component&) {
        // Leaving the price starts the save, except when the focus goes to Cancelar or when
        // another field's check is moving the focus.
        if (ActiveControl() != BtnCancelar && !devolvendo_) EdtPromocaoExit();
    };
    common::AoClicar(this, {{BtnOK, &TFrmCadPromocao::Atualiza},
                            {BtnAltera, &TFrmCadPromocao::BtnAlteraClick},
                            {BtnDelete, &TFrmCadPromocao::BtnDeleteClick},
                            {BtnCancelar, &TFrmCadPromocao::BtnCancelarClick}});
    BtnSair->OnClick = [this](ui::Component&) { Close(); };
    DBGrid1->OnKeyDown = [this](ui::Component&, ui::Word& k, ui::ShiftState) {
        if (k == ui::VK_RETURN) {
            // The key is received by reference; zeroing it marks Enter as used up before the row
            // is taken for alteration.
            k = 0;
            BtnAlteraClick();
        }
    };
    // The fields shown only are passed over by Enter and Tab, as the Part's tab order goes.
    for (ui::Control* c : std::initializer_list<ui::Control*>{cod_promocao, EdtNomeProd, EdtPrecoVenda, EdtNomeEmp,
                                                              EdtNomeProd1})
        c->SetTabStop(false);
    TeclasDeNavegacao(true, true);
    OnShow = [this](ui::Component&) { FormShow(); };
    OnClose = [this](ui::Component&, ui::CloseAction&) {
        // Atualiza leaves its transaction open while the list is on screen, so closing the window
        // has to end it.
        auto& tr = lista_.GetTransaction();
        if (tr.InTransaction()) tr.Commit();
        lista_.Close();
    };
    Criado();
}

TFrmCadPromocao::~TFrmCadPromocao() {
    // The list query is a member and is destroyed right after this body, while the grid and the
    // source were created with the form as owner. Cutting both links first keeps them from
    // reaching a query that no longer exists.
    DBGrid1->SetDataSource(nullptr);
    ds_->SetDataSet(nullptr);
}

void TFrmCadPromocao::FormShow() {
    // No row is remembered on a fresh showing, so the first reload does not search for one.
    chaveLembrada = 0;
    inserindo = true;
    const std::string hoje = DataTexto(platform::sys::Date());
    EdtData->SetText(hoje);
    EdtInicio->SetText(hoje);
    EdtTermino->SetText(hoje);
    ComboTipo->SetItemIndex(0);
    // The dates are filled in first because Atualiza filters by EdtData. It also puts the focus on
    // the grid, so the product field takes it only afterwards.
    Atualiza();
    EdtCodProd->SetFocus();
}

bool TFrmCadPromocao::EdtCodProdExit() {
    if (Trim(EdtCodProd->Text()).empty()) return true;
    return produto_->Verifica();
}

bool TFrmCadPromocao::EdtCodEmpExit() { return empresa_->Verifica(); }

// The constructor above creates no save button; leaving the price field is what starts the save.
void TFrmCadPromocao::EdtPromocaoExit() { BtnGravarClick(); }

common::Resultado TFrmCadPromocao::AntesDeGravar(common::Valores& v) {
    common::Resultado r;
    r.avisado = true;  // each refusal below is told here
    // Passing the sale price, even as empty text, turns on the two tests meant for the register: a
    // product code is required and the promotion may not cost more than the sale price.
    const auto c = VerificaPromocao(PromocaoDe(v), platform::sys::Date(), TextoDe(v, "VALOR_PRO"));
    if (!c.ok()) {
        if (!c.mensagem.empty()) ui::ShowMessage(c.mensagem);
        // The field comes back as a control name, so these three controls must keep the names
        // written in VerificaPromocao. One that cannot take the focus is skipped.
        for (auto* e : std::initializer_list<ui::Control*>{EdtCodProd, EdtPromocao, EdtInicio})
            if (e->Name() == c.campo && e->CanFocus()) e->SetFocus();
        return r;
    }
    if (ui::MessageBox("Confirma a Promoção?", "Promoção", ui::MB_YESNO | ui::MB_ICONQUESTION) != ui::IDYES) {
        // Answering no also ends an alteration under way: the form is back to inserting.
        inserindo = true;
        return r;
    }
    r.ok = true;
    // Nothing was told on this path, so a refusal that comes later from the service still has to
    // be shown.
    r.avisado = false;
    return r;
}

// Saved or refused by the service (its message shown), the list is read
// again and the product's inputs are cleared for the next one.
void TFrmCadPromocao::AposGravar(bool) {
    Atualiza();
    // The focus depends on inserindo, so this test comes before the reset below, and after
    // Atualiza, which moves the focus to the grid. Company, dates and type are left filled in, so
    // a run of products can share them.
    if (inserindo) EdtCodProd->SetFocus();
    else DBGrid1->SetFocus();
    inserindo = true;
    EdtCodProd->SetText("");
    EdtNomeProd->SetText("");
    EdtPromocao->SetValue(0);
    EdtPrecoVenda->SetValue(0);
}

void TFrmCadPromocao::Atualiza() {
    auto& tr = lista_.GetTransaction();
    // The previous read ends here and the list is opened in a new transaction. The service saves
    // and deletes in transactions of its own, so the list must be read anew to show their effect.
    if (tr.InTransaction()) tr.Commit();
    lista_.Close();
    std::optional<int> produto;
    // An empty field lists every product, while a code that cannot be read filters by 0 and does
    // not drop the filter.
    if (!Trim(EdtCodProd1->Text()).empty()) produto = platform::sys::StrToIntDef(Trim(EdtCodProd1->Text()), 0);
    PreparaListaPromocoes(lista_, produto, DataDe(*EdtData));
    tr.StartTransaction();
    lista_.Open();
    // With nothing remembered the list stays where it opened. A remembered key that is no longer
    // listed, for instance because it was deleted or filtered out, sends it to the first row.
    if (chaveLembrada && !lista_.Locate("COD_PROMOCAO", platform::db::Value(chaveLembrada))) lista_.First();
    if (DBGrid1->CanFocus()) DBGrid1->SetFocus();
}

void TFrmCadPromocao::BtnAlteraClick() {
    if (!lista_.Active() || lista_.IsEmpty()) return;
    // Remembered so that the reload after the save returns to this row.
    chaveLembrada = lista_.FieldByName("COD_PROMOCAO").AsInteger();
    auto txt = [&](const char* c) { return lista_.FieldByName(c).IsNull() ? std::string() : Trim(lista_.FieldByName(c).AsString()); };
    cod_promocao->SetText(txt("COD_PROMOCAO"));
    EdtCodProd->SetText(txt("COD_PRO"));
    EdtNomeProd->SetText(txt("NOME_PRO"));
    EdtCodEmp->SetText(txt("COD_EMP"));
    EdtInicio->SetText(DataTexto(lista_.FieldByName("DATA_INICIO").AsDateTime()));
    EdtTermino->SetText(DataTexto(lista_.FieldByName("DATA_TERMINO").AsDateTime()));
    EdtPromocao->SetValue(lista_.FieldByName("VALOR_PROMOCAO").IsNull() ? 0 : lista_.FieldByName("VALOR_PROMOCAO").AsFloat());
    const int tipo = lista_.FieldByName("TIPO_PROMOCAO").AsInteger();
    // Only 0, 1 and 2 have an entry in the combo; another stored type, such as 5, leaves it
    // without a selection.
    ComboTipo->SetItemIndex(tipo >= 0 && tipo <= 2 ? tipo : -1);
    // Called last, once the code and the fields hold the chosen row.
    BtnAlterarClick();
}

void TFrmCadPromocao::BtnDeleteClick() {
    if (!lista_.Active() || lista_.IsEmpty()) return;
    // Lowered before each deletion and raised by ConfirmaExclusao, so answering no leaves the list
    // and its current row alone.
    confirmada_ = false;
    // The key is read as a plain number before the call, so moving the list in ConfirmaExclusao
    // does not change which promotion is deleted.
    ExcluiCodigo(lista_.FieldByName("COD_PROMOCAO").AsInteger());
    // Deleted or refused by the service, the list is read again once asked.
    if (confirmada_) Atualiza();
}

bool TFrmCadPromocao::ConfirmaExclusao() {
    if (!TFrmCadastroTabela::ConfirmaExclusao()) return false;
    confirmada_ = true;
    // The list comes back on the row after the deleted one.
    const int atual = lista_.FieldByName("COD_PROMOCAO").AsInteger();
    lista_.Next();
    // With rows 7, 8 and 9, deleting 8 remembers 9. Deleting 9 reaches the end and remembers 9
    // itself, which the reload no longer finds, so it shows the first row.
    chaveLembrada = lista_.Eof() ? atual : lista_.FieldByName("COD_PROMOCAO").AsInteger();
    return true;
}

void TFrmCadPromocao::BtnCancelarClick() {
    inserindo = true;
    // Dates and type keep their values; product, company and prices are cleared and the entry
    // starts again as an insertion.
    for (auto* e : {EdtCodProd, EdtNomeProd, EdtCodEmp, EdtNomeEmp}) e->SetText("");
    EdtPromocao->SetValue(0);
    EdtPrecoVenda->SetValue(0);
    EdtCodProd->SetFocus();
}

// ---- period of the marked products ----

TFrmAuxPromocao::TFrmAuxPromocao(ui::Component* owner, platform::db::Database& db, std::vector<int> produtos)
    : TForm(owner), db_(db), produtos_(std::move(produtos)) {
    SetName("FrmAuxPromocao");
    SetCaption("Promoção");
    SetBorderStyle(ui::BorderStyle::Dialog);
    SetPosition(ui::Position::ScreenCenter);
    SetClientSize(420, 170);
    RotuloDe(this, this, "Tipo", 10, 10);
    ComboTipo = Cria<common::TComboBox>(this, this, "ComboTipo", 10, 28, 130);
    ComboTipo->SetStyle(ui::ComboStyle::DropDownList);
    for (const char* t : kTipos) ComboTipo->Items().Add(t);
    RotuloDe(this, this, "Início", 150, 10);
    EdtInicio = Data(this, this, "EdtInicio", 150, 28);
    RotuloDe(this, this, "Término", 250, 10);
    EdtTermino = Data(this, this, "EdtTermino", 250, 28);
    RotuloDe(this, this, "Pr.Promocional", 10, 62);
    EdtPromocao = Cria<common::TCurrencyEdit>(this, this, "EdtPromocao", 10, 80, 100);
    EdtPromocao->SetDecimalPlaces(2);
    RotuloDe(this, this, "Empresa", 150, 62);
    EdtEmp = Cria<common::TEdit>(this, this, "EdtEmp", 150, 80, 70);
    // The company may be left empty, which the service stores as a promotion for every company.
    SoDigitos(*EdtEmp);
    BtnOK = CriaBotao(this, this, "BtnOK", "&OK", 200, 126, 100, 30);
    BtnCancelar = CriaBotao(this, this, "BtnCancelar", "&Cancelar", 310, 126, 100, 30);
    BtnOK->OnClick = [this](ui::Component&) { BtnOKClick(); };
    BtnCancelar->OnClick = [this](ui::Component&) { SetModalResult(ui::mrCancel); };
    TeclasDeNavegacao(true, true);
    OnShow = [this](ui::Component&) { FormShow(); };
    Criado();
}

void TFrmAuxPromocao::FormShow() {
    ComboTipo->SetItemIndex(0);
    auto ini = ConfigLocal();
    // The period offered is the one kept by BtnOKClick after the last successful save, while the
    // price restarts at zero and must be typed each time.
    EdtInicio->SetText(ini.ReadString("ConfiguracaoLocal", "InicioPromocao"));
    EdtTermino->SetText(ini.ReadString("ConfiguracaoLocal", "FinalPromocao"));
    EdtPromocao->SetValue(0);
    ComboTipo->SetFocus();
}

void TFrmAuxPromocao::BtnOKClick() {
    // A price or date it cannot read is said, not read as none.
    if (!common::CamposDaJanelaValidos(*this)) return;
    Promocao p;
    p.inicio = DataDe(*EdtInicio);
    p.termino = DataDe(*EdtTermino);
    p.preco = Preco(*EdtPromocao);
    p.codEmp = Trim(EdtEmp->Text());
    // A combo without a selection gives a negative index, stored as type 0.
    p.tipo = ComboTipo->ItemIndex() < 0 ? 0 : ComboTipo->ItemIndex();
    // Without a sale price the check skips the product code, which stays 0 here because the
    // products come from produtos_, and makes no price comparison.
    const auto v = VerificaPromocao(p, platform::sys::Date());
    if (!v.ok()) {
        if (!v.mensagem.empty()) ui::ShowMessage(v.mensagem);
        (v.campo == "EdtPromocao" ? static_cast<ui::Control*>(EdtPromocao) : EdtInicio)->SetFocus();
        return;
    }
    if (ui::MessageBox("Confirma a Promoção?", "Promoção", ui::MB_YESNO | ui::MB_ICONQUESTION) != ui::IDYES) return;
    const auto r = GravaPromocoes(db_, produtos_, p);
    // The window stays open with the entry intact, so the clerk can try again; the period is not
    // remembered after a failure.
    if (!r.ok) return ui::ShowMessage(r.mensagem);
    auto ini = ConfigLocal();
    ini.WriteString("ConfiguracaoLocal", "InicioPromocao", Trim(EdtInicio->EditText()));
    ini.WriteString("ConfiguracaoLocal", "FinalPromocao", Trim(EdtTermino->EditText()));
    SetModalResult(ui::mrOk);
}

// ---- promotion update ----

TFrmAtualizaPromocao::TFrmAtualizaPromocao(ui::Component* owner, platform::db::Database& db, int codEmp)
    : TForm(owner), db_(db), codEmp_(codEmp) {
    SetName("FrmAtualizaPromocao");
    SetCaption("Atualizar Promoções");
    SetBorderStyle(ui::BorderStyle::Dialog);
    SetPosition(ui::Position::ScreenCenter);
    SetClientSize(340, 170);
    auto* g = Cria<ui::GroupBox>(this, this, "GroupBox1", 10, 8, 320, 56);
    g->SetCaption("Data para Atualização");
    EdtData = Cria<ui::DateTimePicker>(this, g, "EdtData", 10, 22, 140);
    EdtData->SetDate(platform::sys::Date());
    CheckProg = Cria<ui::CheckBox>(this, this, "CheckProg", 10, 72, 320, 20);
    CheckProg->SetCaption("Atualizar os Preços Programados");
    BtnOK = CriaBotao(this, this, "BtnOK", "&OK", 120, 102, 100, 30);
    BtnSair = CriaBotao(this, this, "BtnSair", "&Sair", 230, 102, 100, 30);
    SB = Cria<ui::StatusBar>(this, this, "SB", 0, 148, 340, 22);
    SB->SetAlign(ui::Align::Bottom);
    BtnOK->OnClick = [this](ui::Component&) { BtnOKClick(); };
    BtnSair->OnClick = [this](ui::Component&) { Close(); };
    TeclasDeNavegacao(false, true);
    Criado();
}

void TFrmAtualizaPromocao::BtnOKClick() {
    SB->SetSimpleText("Zerando as promoções... Aguarde!");
    // The chosen date is compared with the end of each promotion and today's date with its start.
    // The callback changes the status text once the old prices are zeroed and before the new ones
    // are written.
    const auto r = AtualizaPromocoes(db_, EdtData->Date(), platform::sys::Date(), codEmp_,
                                     [this] { SB->SetSimpleText("Incluindo as Promoções... Aguarde!"); });
    if (!r.ok) {
        SB->SetSimpleText("");
        return ui::ShowMessage(r.mensagem);
    }
    if (CheckProg->Checked()) {
        SB->SetSimpleText("Atualizando os preços programados... Aguarde!");
        // Runs in a transaction of its own after the promotions were committed, so a failure here
        // leaves them applied. It throws instead of returning a result, and the closing message is
        // then not reached.
        AplicaPrecosProgramados(db_);
    }
    SB->SetSimpleText("");
    ui::ShowMessage("Processo Concluído");
}

// ---- consigned stock ----

TfrmEstoqueConsignado::TfrmEstoqueConsignado(ui::Component* owner, platform::db::Database& db)
    : TForm(owner), tr_(db), q_(db, tr_) {
    SetName("frmEstoqueConsignado");
    SetCaption("Estoque Consignado");
    SetBorderStyle(ui::BorderStyle::Single);
    SetPosition(ui::Position::ScreenCenter);
    SetClientSize(760, 360);
    auto* t = Cria<ui::Label>(this, this, "Label1", 10, 8, 300, 16);
    t->SetCaption("Estoque consignado do produto :");
    Produto = Cria<ui::Label>(this, this, "Produto", 10, 28, 700, 16);
    DBGrid1 = Cria<ui::DBGrid>(this, this, "DBGrid1", 10, 52, 740, 298);
    ds_ = new ui::DataSource(this);
    ds_->SetDataSet(&q_);
    DBGrid1->SetDataSource(ds_);
    DBGrid1->AddColumn("COD_CLI", " Cód. Cliente ", 80);
    DBGrid1->AddColumn("NOME_CLI", " Nome do Cliente", 240);
    DBGrid1->AddColumn("QUANT", " Quantidade ", 80);
    DBGrid1->AddColumn("DATA", " Data da venda", 90);
    DBGrid1->AddColumn("TELRES_CLI", " Telefone Residencial ", 110);
    DBGrid1->AddColumn("CELULAR_CLI", " Telefone celular ", 110);
    OnShow = [this](ui::Component&) { FormShow(); };
    OnClose = [this](ui::Component&, ui::CloseAction&) {
        // The query is closed before the transaction opened by FormShow is committed.
        q_.Close();
        if (tr_.InTransaction()) tr_.Commit();
    };
    Criado();
}

TfrmEstoqueConsignado::~TfrmEstoqueConsignado() {
    // The query and its transaction are members and go before the controls owned by the form, so
    // the grid and the source let go of them first. A transaction still open at this point, when
    // OnClose did not end it, is rolled back; the window only reads.
    DBGrid1->SetDataSource(nullptr);
    ds_->SetDataSet(nullptr);
    if (tr_.InTransaction()) tr_.Rollback();
}

void TfrmEstoqueConsignado::FormShow() {
    // Showing the window again first ends the transaction of the earlier reading, so each showing
    // reads the stock anew.
    if (tr_.InTransaction()) tr_.Commit();
    tr_.StartTransaction();
    q_.Close();
    // COD_PRODUTO and COD_EMP are read here and not set by the constructor, so the opener must
    // fill them in before showing the window.
    PreparaEstoqueConsignado(q_, COD_PRODUTO, COD_EMP);
    q_.Open();
    // The caption is taken from the first stock row, as in "12 - ARROZ". A product with no
    // consigned stock has no row to name it and shows only the dash.
    Produto->SetCaption(q_.Eof() ? " - "
                                 : Trim(q_.FieldByName("COD_PRO").AsString()) + " - " +
                                       Trim(q_.FieldByName("NOME_PRO").AsString()));
}

}  // namespace backoffice::products
