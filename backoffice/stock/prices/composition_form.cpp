/*
 * Shows the components of the price list's current product in a grid, with a line above it to add
 * one and buttons to remove or print. The base form drives the lines through the DefinicaoItens
 * built by Componentes, whose callbacks go to the functions of composition.h. The product code is
 * taken once, in the constructor, and is the key for the list, the insert, the delete and the
 * report. The database connection and the current row come from the price list window, which must
 * therefore outlive this one.
 */
#include "backoffice/stock/prices/composition_form.h"

#include <backoffice/reports/relatorio.h>

#include <platform/db/query.h>
#include <platform/db/transaction.h>
#include <platform/sys/format.h>
#include <platform/ui/messages.h>
#include <platform/util/text.h>

namespace backoffice::stock::prices {

namespace {
JanelasProdutoComposicao& Janelas() {
    // Built at the first call, so the hooks can be installed or read in whatever order the program
    // starts up. It is one instance shared by the windows of this type.
    static JanelasProdutoComposicao j;
    return j;
}
}  // namespace

// Replaces both hooks together: a second call that fills one and leaves the other empty switches
// the other off.
void DefineJanelasProdutoComposicao(JanelasProdutoComposicao janelas) { Janelas() = std::move(janelas); }

// Runs while the base class is still being constructed, before lista_ is bound. The callbacks may
// keep f by reference because they read its members when called, but nothing in this body may use
// f directly.
common::DefinicaoItens TFrmProdutosComposicao::Componentes(TFrmProdutosComposicao& f) {
    common::DefinicaoItens d;
    const auto direita = ui::Alignment::RightJustify;
    d.colunas = {{"COD_PRO_COMPOSICAO", "PROD.", 60, "", direita},
                 {"NOME_PRO", "DESCRIÇÃO", 300},
                 {"QUANT", "QUANT.", 80, ",#0.000", direita},
                 {"DESCRICAO", "UND", 60}};
    using platform::db::DataType;
    // Names must match those in d.colunas, and the rows built in d.lista must follow this order:
    // code, name, quantity, unit. Componente declares the unit before the quantity, so the two are
    // swapped there.
    d.campos = {{"COD_PRO_COMPOSICAO", DataType::Integer},
                {"NOME_PRO", DataType::String, 60},
                {"QUANT", DataType::Currency},
                {"DESCRICAO", DataType::String, 10}};
    d.lista = [&f](int codPro) {
        std::vector<std::vector<platform::db::Value>> linhas;
        try {
            for (const Componente& c : ListaComposicao(f.lista_.Banco(), codPro))
                linhas.push_back({c.Codigo, c.Nome, c.Quant, c.Unidade});
        } catch (const std::exception& e) {
            ui::ShowMessage(e.what());
            // After an error the grid gets no rows at all, not a part of the list.
            linhas.clear();
        }
        return linhas;
    };
    d.chave = "COD_PRO_COMPOSICAO";
    d.ultimaEscolhida = true;
    d.confirmaExclusao = "Confirma a Exclusão do Produto?";
    d.podeExcluir = [] { return PermiteAlterar(); };
    d.exclui = [&f](int codPro, int componente) {
        if (const auto m = ExcluiComponente(f.lista_.Banco(), codPro, componente)) ui::ShowMessage(*m);
    };
    return d;
}

TFrmProdutosComposicao::TFrmProdutosComposicao(ui::Component* owner, TFrmAlteraPreco& lista)
    : TFrmSoLinhas(owner, lista.Banco(), Componentes(*this)), lista_(lista) {
    SetName("FrmProdutosComposicao");
    SetCaption("Produtos Composição");
    SetKeyPreview(true);
    SetPosition(ui::Position::ScreenCenter);
    SetClientSize(560, 360);
    // The code stays 0 when the list has no current row; TFrmAlteraPreco::Composicao checks for
    // one before it creates this window.
    if (const LinhaPreco* l = lista_.Atual()) codPro_ = l->CODPRO;
    EdtCodPro = new common::TEdit(this);
    EdtCodPro->SetBounds(8, 8, 70, 21);
    EdtNomePro = new common::TEdit(this);
    EdtNomePro->SetBounds(82, 8, 280, 21);
    EdtNomePro->SetReadOnly(true);
    EdtNomePro->SetTabStop(false);
    EdtQuant = new common::TCurrencyEdit(this);
    EdtQuant->SetBounds(366, 8, 80, 21);
    EdtQuant->SetDecimalPlaces(3);
    LabelUnd = new ui::Label(this);
    LabelUnd->SetBounds(450, 10, 40, 16);
    CriaBotoesDaLinha(this, {8, 36, 90, 27}, {102, 36, 90, 27}, "&Gravar", "&Excluir", true);

    Button1 = new ui::Button(this);
    Button1->SetCaption("&Imprimir");
    Button1->SetBounds(196, 36, 90, 27);
    Button1->OnClick = [this](ui::Component&) { Button1Click(); };

    CriaGrade(this, {8, 70, 544, 282}, "");
    common::DefinicaoCampoCodigo pro;
    pro.busca = [this](const std::string& cod) -> std::optional<common::CodigoAchado> {
        // Text that is not a number is looked up as code -1, so it takes the ordinary path of a
        // code that is not registered.
        const auto c = BuscaComponente(lista_.Banco(), platform::sys::StrToIntDef(cod, -1));
        if (!c) return std::nullopt;
        return common::CodigoAchado{"", c->Nome, {{"UNIDADE", c->Unidade}}};
    };
    pro.mensagem = "Produto não Cadastrado";
    pro.mensagemErro = "Erro ao buscar o produto";
    // Moving to the grid skips the check, so a half-typed code does not keep the user from picking
    // a line there.
    pro.semVerificar = [this] { return ActiveControl() == DBGrid1; };
    pro.aoAchar = [this](const common::CodigoAchado& a) {
        // The unit travels in the extra values of CodigoAchado under the key "UNIDADE" set in
        // busca; the two names must stay equal.
        auto u = a.linha.find("UNIDADE");
        LabelUnd->SetCaption(u == a.linha.end() ? std::string() : u->second);
        if (EdtQuant->CanFocus()) EdtQuant->SetFocus();
    };
    pro.aoLimpar = [this] { LabelUnd->SetCaption(""); };
    // The program's product search answers with the code chosen (0: none).
    pro.abreConsulta = [this] {
        const JanelasProdutoComposicao& j = Janelas();
        if (!j.consulta) return;
        const int cod = j.consulta();
        if (!cod) return;
        EdtCodPro->SetText(std::to_string(cod));
        // The chosen code goes through the same check as a typed one, and the focus moves on to
        // the save button when that check succeeds.
        if (SaiCodigo() && BtnGrava->CanFocus()) BtnGrava->SetFocus();
    };
    pro.abreCadastro = [] {
        if (Janelas().cadastro) Janelas().cadastro();
    };
    // Kept so that SaiCodigo can run this field's check on demand. The definition is moved in, so
    // pro must not be used after this.
    campoPro_ = &Campo(*EdtCodPro, *EdtNomePro, std::move(pro));
    for (auto [c, n] : std::initializer_list<std::pair<ui::Component*, const char*>>{
             {EdtCodPro, "EdtCodPro"}, {EdtNomePro, "EdtNomePro"}, {EdtQuant, "EdtQuant"}, {LabelUnd, "LabelUnd"},
             {Button1, "Button1"}})
        c->SetName(n);
    // The list is read by codPro_, through Codigo(), and shown in the grid, so both have to be set
    // up before this call.
    BuscaItens();
    Criado();
}

// Handles Esc and Enter. Setting the key to 0 marks it as used; the early return leaves other
// keys, and Enter on the buttons or the grid, to the control that has the focus.
void TFrmProdutosComposicao::TeclaDaJanela(ui::Word& key, ui::ShiftState) {
    ui::Control* a = ActiveControl();
    if (key == ui::VK_ESCAPE) Close();
    else if (key == ui::VK_RETURN && a != BtnGrava && a != BtnExclui && a != DBGrid1) SelectNext(a);
    else return;
    key = 0;
}

// Gives true without a lookup when the definition says to skip the check, which here means that
// the focus is in the grid.
bool TFrmProdutosComposicao::SaiCodigo() {
    if (campoPro_->Definicao().semVerificar()) return true;
    return campoPro_->Verifica();
}

void TFrmProdutosComposicao::LimpaItens() {
    EdtCodPro->SetText("");
    EdtNomePro->SetText("");
    EdtQuant->SetValue(0);
    LabelUnd->SetCaption("");
    if (EdtCodPro->CanFocus()) EdtCodPro->SetFocus();
}

void TFrmProdutosComposicao::BtnGravaClick() {
    // InsereComponente makes the same two checks, but doing them here first lets the focus go to
    // the input that needs correcting.
    if (platform::util::Trim(EdtCodPro->Text()).empty()) {
        ui::ShowMessage(kMsgDigiteCodigoProduto);
        EdtCodPro->SetFocus();
        return;
    }
    // Rounded to the three places the input shows before it is tested: 0.0004 becomes 0 and is
    // refused below, while 1.2344 is saved as 1.234.
    const Currency quant = Currency::FromDouble(platform::sys::SimpleRoundTo(EdtQuant->Value(), -3));
    if (quant <= Currency()) {
        ui::ShowMessage(kMsgVerifiqueQuantidade);
        EdtQuant->SetFocus();
        return;
    }
    if (!PermiteAlterar()) return;
    GravaLinha(
        [&] {
            if (const auto m = InsereComponente(lista_.Banco(), codPro_, EdtCodPro->Text(), quant)) ui::ShowMessage(*m);
        },
        "");
}

}  // namespace backoffice::stock::prices

namespace backoffice::stock::prices {

void TFrmProdutosComposicao::Button1Click() {
    platform::db::Transaction tr(lista_.Banco());
    platform::db::Query q(lista_.Banco(), tr);
    reports::ConsultaRelatorio c(
        "SELECT C.COD_PRO_COMPOSICAO, P.NOME_PRO, U.DESCRICAO, C.QUANT FROM PRODUTOS_COMPOSICAO C "
        "INNER JOIN PRODUTO P ON P.COD_PRO = C.COD_PRO_COMPOSICAO "
        "INNER JOIN UNIDADE_MEDIDA U ON U.CODIGO = P.CODIGO_UNIDADE_SAIDA");
    // The text starts without a WHERE; the filter and its bound value are added together, and the
    // order has to come last. The joins and the order match ListaComposicao, so the print agrees
    // with the grid.
    c.Acrescenta(" WHERE C.COD_PRO = :COD", "COD", platform::db::Value(codPro_)).Acrescenta(" ORDER BY P.NOME_PRO");
    reports::ExecucaoRelatorio e;
    e.modelo = "RelProdComposicao.rpt";
    e.titulo = "Relatório de Produtos Compostos";
    std::string produto;
    if (const LinhaPreco* l = lista_.Atual()) produto = std::to_string(l->CODPRO) + " - " + l->NOMEPRO;
    // The text is captured by value, so the callback does not depend on the price list's row still
    // being there when the report runs it.
    e.prepara = [produto](platform::report::Report& r) { r.setVariable("PRODUTO", produto); };
    try {
        reports::ExecutaRelatorio({tr, lista_.NomeEmpresa}, q, c, e, reports::SaidaRelatorio::Visualizar);
    } catch (const std::exception& ex) {
        // Ends the open transaction before the message is shown, so it is not held while the user
        // reads.
        if (tr.InTransaction()) tr.Rollback();
        ui::ShowMessage(ex.what());
    }
}

}  // namespace backoffice::stock::prices
