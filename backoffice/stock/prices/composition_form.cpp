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
    static JanelasProdutoComposicao j;
    return j;
}
}  // namespace

void DefineJanelasProdutoComposicao(JanelasProdutoComposicao janelas) { Janelas() = std::move(janelas); }

TFrmProdutosComposicao::TFrmProdutosComposicao(ui::Component* owner, TFrmAlteraPreco& lista)
    : TForm(owner), lista_(lista) {
    SetName("FrmProdutosComposicao");
    SetCaption("Produtos Composição");
    SetKeyPreview(true);
    SetPosition(ui::Position::ScreenCenter);
    SetClientSize(560, 360);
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
    BtnGrava = new ui::Button(this);
    BtnGrava->SetCaption("&Gravar");
    BtnGrava->SetBounds(8, 36, 90, 27);
    BtnGrava->OnClick = [this](ui::Component&) { BtnGravaClick(); };
    BtnExclui = new ui::Button(this);
    BtnExclui->SetCaption("&Excluir");
    BtnExclui->SetBounds(102, 36, 90, 27);
    BtnExclui->OnClick = [this](ui::Component&) { BtnExcluiClick(); };

    Button1 = new ui::Button(this);
    Button1->SetCaption("&Imprimir");
    Button1->SetBounds(196, 36, 90, 27);
    Button1->OnClick = [this](ui::Component&) { Button1Click(); };

    dados_.AddFieldDef("COD_PRO_COMPOSICAO", platform::db::DataType::Integer);
    dados_.AddFieldDef("NOME_PRO", platform::db::DataType::String, 60);
    dados_.AddFieldDef("QUANT", platform::db::DataType::Currency);
    dados_.AddFieldDef("DESCRICAO", platform::db::DataType::String, 10);
    ds_ = new ui::DataSource(this);
    DBGrid1 = new ui::DBGrid(this);
    DBGrid1->SetBounds(8, 70, 544, 282);
    DBGrid1->AddColumn("COD_PRO_COMPOSICAO", "PROD.", 60).alignment = ui::Alignment::RightJustify;
    DBGrid1->AddColumn("NOME_PRO", "DESCRIÇÃO", 300);
    auto& q = DBGrid1->AddColumn("QUANT", "QUANT.", 80);
    q.displayFormat = ",#0.000";
    q.alignment = ui::Alignment::RightJustify;
    DBGrid1->AddColumn("DESCRICAO", "UND", 60);
    ds_->SetDataSet(&dados_);
    DBGrid1->SetDataSource(ds_);
    OnKeyDown = [this](ui::Component&, ui::Word& key, ui::ShiftState) {
        ui::Control* a = ActiveControl();
        if (key == ui::VK_ESCAPE) Close();
        else if (key == ui::VK_RETURN && a != BtnGrava && a != BtnExclui && a != DBGrid1) SelectNext(a);
        else return;
        key = 0;
    };
    common::DefinicaoCampoCodigo pro;
    pro.busca = [this](const std::string& cod) -> std::optional<common::CodigoAchado> {
        const auto c = BuscaComponente(lista_.Banco(), platform::sys::StrToIntDef(cod, -1));
        if (!c) return std::nullopt;
        return common::CodigoAchado{"", c->Nome, {{"UNIDADE", c->Unidade}}};
    };
    pro.mensagem = "Produto não Cadastrado";
    pro.mensagemErro = "Erro ao buscar o produto";
    pro.semVerificar = [this] { return ActiveControl() == DBGrid1; };
    pro.aoAchar = [this](const common::CodigoAchado& a) {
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
        if (SaiCodigo() && BtnGrava->CanFocus()) BtnGrava->SetFocus();
    };
    pro.abreCadastro = [] {
        if (Janelas().cadastro) Janelas().cadastro();
    };
    campoPro_ = std::make_unique<common::CampoCodigo>(*EdtCodPro, *EdtNomePro, std::move(pro));
    Carrega();
    Criado();
}

TFrmProdutosComposicao::~TFrmProdutosComposicao() {
    ds_->SetDataSet(nullptr);
    dados_.Close();
}

void TFrmProdutosComposicao::Carrega() {
    try {
        itens_ = ListaComposicao(lista_.Banco(), codPro_);
    } catch (const std::exception& e) {
        ui::ShowMessage(e.what());
        itens_.clear();
    }
    dados_.Close();
    dados_.CreateDataSet();
    for (const Componente& c : itens_) {
        dados_.Append();
        dados_.FieldByName("COD_PRO_COMPOSICAO").SetAsInteger(c.Codigo);
        dados_.FieldByName("NOME_PRO").SetAsString(c.Nome);
        dados_.FieldByName("QUANT").SetAsCurrency(c.Quant);
        dados_.FieldByName("DESCRICAO").SetAsString(c.Unidade);
        dados_.Post();
    }
    if (!dados_.IsEmpty()) dados_.Last();
}

bool TFrmProdutosComposicao::SaiCodigo() {
    if (campoPro_->Definicao().semVerificar()) return true;
    return campoPro_->Verifica();
}

void TFrmProdutosComposicao::Limpa() {
    EdtCodPro->SetText("");
    EdtNomePro->SetText("");
    EdtQuant->SetValue(0);
    LabelUnd->SetCaption("");
    if (EdtCodPro->CanFocus()) EdtCodPro->SetFocus();
}

void TFrmProdutosComposicao::BtnGravaClick() {
    if (platform::util::Trim(EdtCodPro->Text()).empty()) {
        ui::ShowMessage(kMsgDigiteCodigoProduto);
        EdtCodPro->SetFocus();
        return;
    }
    const Currency quant = Currency::FromDouble(platform::sys::SimpleRoundTo(EdtQuant->Value(), -3));
    if (quant <= Currency()) {
        ui::ShowMessage(kMsgVerifiqueQuantidade);
        EdtQuant->SetFocus();
        return;
    }
    if (!PermiteAlterar()) return;
    if (const auto m = InsereComponente(lista_.Banco(), codPro_, EdtCodPro->Text(), quant)) ui::ShowMessage(*m);
    Carrega();
    Limpa();
}

void TFrmProdutosComposicao::BtnExcluiClick() {
    if (!dados_.Active() || dados_.IsEmpty()) return;
    if (ui::MessageBox("Confirma a Exclusão do Produto?", "Atenção", ui::MB_YESNO | ui::MB_ICONQUESTION) != ui::IDYES)
        return;
    if (!PermiteAlterar()) return;
    const int comp = dados_.FieldByName("COD_PRO_COMPOSICAO").AsInteger();
    if (const auto m = ExcluiComponente(lista_.Banco(), codPro_, comp)) ui::ShowMessage(*m);
    Carrega();
    Limpa();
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
    c.Acrescenta(" WHERE C.COD_PRO = :COD", "COD", platform::db::Value(codPro_)).Acrescenta(" ORDER BY P.NOME_PRO");
    reports::ExecucaoRelatorio e;
    e.modelo = "RelProdComposicao.rpt";
    e.titulo = "Relatório de Produtos Compostos";
    std::string produto;
    if (const LinhaPreco* l = lista_.Atual()) produto = std::to_string(l->CODPRO) + " - " + l->NOMEPRO;
    e.prepara = [produto](platform::report::Report& r) { r.setVariable("PRODUTO", produto); };
    try {
        reports::ExecutaRelatorio({tr, lista_.NomeEmpresa}, q, c, e, reports::SaidaRelatorio::Visualizar);
    } catch (const std::exception& ex) {
        if (tr.InTransaction()) tr.Rollback();
        ui::ShowMessage(ex.what());
    }
}

}  // namespace backoffice::stock::prices
