/*
 * Shows two pages for the product whose code stands in the register's window: print places as
 * check boxes, and the composition as lines. A click on a box rewrites the product's whole set of
 * places and reloads the ticks, so the boxes show what the database holds. The flag marcando_
 * separates ticks set by code from those of the user. The boxes are rebuilt at each showing, while
 * the composition is loaded when its page is opened and again after a line is saved or deleted.
 */
#include "backoffice/products/especificacoes_form.h"

#include <common/data_digitada.h>

#include "backoffice/products/cadastro_produto_form.h"
#include "backoffice/products/consulta_produto_form.h"
#include "backoffice/products/controles.h"
#include "backoffice/products/especificacoes.h"
#include "backoffice/products/formularios.h"

#include <common/data_helpers.h>
#include <common/eventos_form.h>
#include <platform/sys/format.h>
#include <platform/ui/messages.h>
#include <platform/util/text.h>

#include <algorithm>

namespace backoffice::products {

using platform::util::Trim;

namespace {

common::DefinicaoItens Componentes() {
    common::DefinicaoItens d;
    d.colunas = {{"COD_PRO_COMPOSICAO", "PROD.", 60}, {"NOME_PRO", "DESCRIÇÃO", 360}, {"QUANT", "QUANT.", 90, ",#0.000"}};
    // Run by the base class with the product's code to fill the grid. The inner join gives each
    // component its name, and the lines come sorted by it.
    d.abre = [](platform::db::Query& q, int codPro) {
        q.SetSQL("SELECT C.COD_PRO_COMPOSICAO, P.NOME_PRO, C.QUANT FROM PRODUTOS_COMPOSICAO C INNER JOIN PRODUTO P ON "
                 "P.COD_PRO = C.COD_PRO_COMPOSICAO WHERE C.COD_PRO = :CODPRO ORDER BY P.NOME_PRO");
        q.ParamByName("CODPRO").SetAsInteger(codPro);
        q.Open();
    };
    d.ultimaLinha = false;
    return d;
}

}  // namespace

TFrmDefProduto::TFrmDefProduto(ui::Component* owner, platform::db::Database& db, int codEmp, TFrmCadProduto& cadastro)
    : TFrmSoLinhas(owner, db, Componentes()), codEmp_(codEmp), cadastro_(cadastro) {
    SetName("FrmDefProduto");
    SetCaption("Produto [Especificações]");
    SetBorderStyle(ui::BorderStyle::Dialog);
    SetPosition(ui::Position::ScreenCenter);
    SetClientSize(600, 440);
    PC = new ui::PageControl(this);
    PC->SetName("PC");
    PC->SetParent(this);
    PC->SetBounds(6, 6, 588, 380);
    tsRestaurante = new ui::TabSheet(*PC);
    tsRestaurante->SetName("tsRestaurante");
    tsRestaurante->SetCaption("Restaurante");
    TabSheet3 = new ui::TabSheet(*PC);
    TabSheet3->SetName("TabSheet3");
    TabSheet3->SetCaption("Composição");
    // Takes the control by its own pointer type and returns the same, so the result can go
    // straight into a typed member.
    auto cria = [this](auto* c, ui::Control* pai, const char* nome, int x, int y, int w, int h = 22) {
        c->SetName(nome);
        c->SetParent(pai);
        c->SetBounds(x, y, w, h);
        return c;
    };
    auto* l = cria(new ui::Label(this), tsRestaurante, "Label1", 10, 8, 500, 16);
    l->SetCaption("Selecione os locais onde este produto será impresso.");
    painelLocais_ = cria(new ui::Panel(this), tsRestaurante, "PainelLocais", 10, 30, 560, 270);
    BitBtn1 = cria(new ui::Button(this), tsRestaurante, "BitBtn1", 10, 310, 140, 28);
    BitBtn1->SetCaption("Limpar seleção");
    BitBtn2 = cria(new ui::Button(this), tsRestaurante, "BitBtn2", 160, 310, 140, 28);
    BitBtn2->SetCaption("Selecionar todos");
    auto* lp = cria(new ui::Label(this), TabSheet3, "Label2", 10, 8, 80, 16);
    lp->SetCaption("Produto");
    EdtCodPro = cria(new common::TEdit(this), TabSheet3, "EdtCodPro", 10, 26, 70);
    EdtCodPro->SetHint("Pressione F2 para Consultar ou F3 para Cadastrar");
    EdtNomePro = cria(new common::TEdit(this), TabSheet3, "EdtNomePro", 84, 26, 300);
    EdtNomePro->SetReadOnly(true);
    BtnConsProd = cria(new ui::Button(this), TabSheet3, "BtnConsProd", 388, 26, 80);
    BtnConsProd->SetCaption("Consultar");
    auto* lq = cria(new ui::Label(this), TabSheet3, "Label3", 474, 8, 80, 16);
    lq->SetCaption("Quant.");
    EdtQuant = cria(new common::TCurrencyEdit(this), TabSheet3, "EdtQuant", 474, 26, 90);
    // Three decimals, the same as the QUANT column of the grid.
    EdtQuant->SetDecimalPlaces(3);
    CriaGrade(TabSheet3, {10, 56, 560, 250}, "DBGridComp");
    // The base's grid under this window's own name; it is read after CriaGrade and used by the
    // code field's semVerificar test.
    DBGridComp = DBGrid1;
    CriaBotoesDaLinha(TabSheet3, {10, 312, 100, 28}, {120, 312, 100, 28}, "&Gravar", "&Excluir");
    BtnConcluir = cria(new ui::Button(this), this, "BtnConcluir", 490, 398, 100, 30);
    BtnConcluir->SetCaption("Concluir");

    common::DefinicaoCampoCodigo pro;
    pro.busca = common::MantendoCodigo(common::BuscaNaTabela(db_, "produto", "cod_pro", "nome_pro"));
    pro.mensagem = "Produto não cadastrado";
    pro.semVerificar = [this] { return ActiveControl() == DBGridComp; };
    pro.consulta = "FrmConsProd";
    pro.tag = 28;
    pro.criaConsulta = [this] { return new TFrmConsProd(this, db_, codEmp_); };
    pro.focoAposConsulta = BtnConcluir;
    Campo(*EdtCodPro, *EdtNomePro, std::move(pro), BtnConsProd);
    common::AoClicar(this, {{BitBtn1, &TFrmDefProduto::BitBtn1Click}, {BitBtn2, &TFrmDefProduto::BitBtn2Click}});
    BtnConcluir->OnClick = [this](ui::Component&) { Close(); };
    // Page 1 is the composition, as TabSheet3 was created second. The entry fields are emptied
    // before the lines load, so nothing typed on an earlier visit is saved by mistake.
    PC->OnChange = [this](ui::Component&) {
        if (PC->ActivePageIndex() != 1) return;
        EdtCodPro->SetText("");
        EdtNomePro->SetText("");
        EdtQuant->SetValue(0);
        CarregaComposicao();
        EdtCodPro->SetFocus();
    };
    TeclasDeNavegacao(true, true);
    OnShow = [this](ui::Component&) { FormShow(); };
    Criado();
}

// The page control outlives this body. Without its handler, a page change raised during the
// teardown cannot call into a window already half destroyed.
TFrmDefProduto::~TFrmDefProduto() { PC->OnChange = {}; }

// Read from the register at each call, never stored, so it follows the product shown there; empty
// or non-numeric text gives 0. The register's window must outlive this one.
int TFrmDefProduto::CodPro() const { return platform::sys::StrToIntDef(Trim(cadastro_.cod_pro->Text()), 0); }

void TFrmDefProduto::FormShow() {
    PC->SetActivePageIndex(0);
    // The window can be shown more than once, so the old boxes are deleted before their pointers
    // are dropped; otherwise they would pile up on the panel.
    for (auto* c : cLocaisImp) delete c;
    cLocaisImp.clear();
    codLocais.clear();
    int y = 0;
    for (const auto& [cod, desc] : LocaisImpressao(db_, codEmp_)) {
        auto* c = new ui::CheckBox(this);
        c->SetName("cLocaisImp" + std::to_string(cod));
        c->SetParent(painelLocais_);
        c->SetCaption(desc);
        // Rows are 24 apart from a margin of 6: the first three boxes start at 6, 30 and 54.
        c->SetBounds(6, 6 + y, 500, 20);
        c->OnClick = [this](ui::Component&) { LocaisChange(); };
        y += 24;
        // Both vectors grow together: box i stands for the place codLocais[i], which MarcaLocais
        // and LocaisChange rely on.
        cLocaisImp.push_back(c);
        codLocais.push_back(cod);
    }
    MarcaLocais();
}

void TFrmDefProduto::MarcaLocais() {
    const auto locais = LocaisDoProduto(db_, CodPro(), codEmp_);
    // Setting a tick may raise OnClick. With the flag up LocaisChange returns at once; without it,
    // a half-marked set could be written over the stored one.
    marcando_ = true;
    for (std::size_t i = 0; i < cLocaisImp.size(); ++i)
        cLocaisImp[i]->SetChecked(std::find(locais.begin(), locais.end(), codLocais[i]) != locais.end());
    marcando_ = false;
}

// Saves the whole set of ticks, not just the box clicked. After a failed save the message is shown
// and MarcaLocais puts the boxes back to what is stored.
void TFrmDefProduto::LocaisChange() {
    if (marcando_) return;
    std::vector<int> marcados;
    for (std::size_t i = 0; i < cLocaisImp.size(); ++i)
        if (cLocaisImp[i]->Checked()) marcados.push_back(codLocais[i]);
    try {
        GravaLocaisDoProduto(db_, CodPro(), codEmp_, marcados);
    } catch (const std::exception& e) {
        ui::ShowMessage(e.what());
    }
    MarcaLocais();
}

void TFrmDefProduto::BitBtn1Click() {
    // The flag holds back the save of each single box, so clearing ten boxes costs one rewrite,
    // made by the LocaisChange call below.
    marcando_ = true;
    for (auto* c : cLocaisImp) c->SetChecked(false);
    marcando_ = false;
    LocaisChange();
}

void TFrmDefProduto::BitBtn2Click() {
    // The same single save as in BitBtn1Click, here with all places ticked.
    marcando_ = true;
    for (auto* c : cLocaisImp) c->SetChecked(true);
    marcando_ = false;
    LocaisChange();
}

void TFrmDefProduto::CarregaComposicao() { BuscaItens(); }

void TFrmDefProduto::BtnGravaClick() {
    if (!common::CamposValidos({EdtQuant})) return;  // a quantity it cannot read is refused naming its field
    const auto r = GravaComposicao(db_, CodPro(), EdtCodPro->Text(), EdtQuant->Value());
    if (!r.ok) {
        ui::ShowMessage(r.mensagem);
        // These texts must match the ones GravaComposicao returns, since they decide the focus.
        // Both cases return with the typed values kept; a refused insert goes on to reload the
        // lines and empty the fields.
        if (r.mensagem == "Digite o código do Produto") return EdtCodPro->SetFocus();
        if (r.mensagem == "Verifique a quantidade") return EdtQuant->SetFocus();
    }
    CarregaComposicao();
    EdtCodPro->SetText("");
    EdtNomePro->SetText("");
    EdtQuant->SetValue(0);
    EdtCodPro->SetFocus();
}

void TFrmDefProduto::BtnExcluiClick() {
    auto& comp = Itens();
    // Without a current line there is no component code to delete.
    if (!comp.Active() || comp.IsEmpty()) return;
    if (ui::MessageBox("Confirma a Exclusão do Produto?", "Atenção", ui::MB_YESNO | ui::MB_ICONQUESTION) != ui::IDYES)
        return;
    // The code comes from the grid's current line, so it is read before CarregaComposicao reloads
    // the query.
    const auto r = ExcluiComposicao(db_, CodPro(), comp.FieldByName("COD_PRO_COMPOSICAO").AsInteger());
    if (!r.ok) ui::ShowMessage(r.mensagem);
    CarregaComposicao();
    EdtCodPro->SetText("");
    EdtNomePro->SetText("");
    EdtCodPro->SetFocus();
}

}  // namespace backoffice::products
