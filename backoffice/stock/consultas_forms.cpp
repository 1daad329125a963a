#include "backoffice/stock/consultas_forms.h"

#include <backoffice/products/controles.h>
#include "backoffice/stock/movimentos_forms.h"
#include "backoffice/stock/relatorios_produtos.h"

#include <common/control_builder.h>
#include <platform/db/database.h>
#include <platform/sys/datetime.h>
#include <platform/sys/format.h>
#include <platform/ui/messages.h>
#include <platform/util/text.h>

#include <algorithm>

namespace backoffice::stock {

namespace db = platform::db;
namespace sys = platform::sys;
using common::Cria;

namespace {

const char* kCaptionsBusca[] = {"Código", "Nome", "Palavra Chave", "Referência"};

}  // namespace

TFrmConsEstoque::TFrmConsEstoque(ui::Component* owner, db::Database& db, int codEmp)
    : TFrmConsNovo(owner, LayoutProprio{}), db_(db), codEmp_(codEmp), IBTREstoque(db), q_(db, IBTREstoque) {
    SetName("FrmConsEstoque");
    SetCaption("Consulta de Estoque");
    SetKeyPreview(true);
    SetClientSize(640, 420);
    GrpConsultar = Cria<ui::GroupBox>(this, this, "GrpConsultar", 8, 8, 170, 52);
    GrpConsultar->SetCaption("Consultar por");
    ComboCons = Cria<common::TComboBox>(this, GrpConsultar, "ComboCons", 8, 20, 150);
    ComboCons->SetStyle(ui::ComboStyle::DropDownList);
    for (const char* t : {"CÓDIGO", "NOME", "PALAVRA CHAVE", "REFERÊNCIA"}) ComboCons->Items().Add(t);
    GB3 = Cria<ui::GroupBox>(this, this, "GB3", 186, 8, 270, 52);
    EdtCod = Cria<common::TEdit>(this, GB3, "EdtCod", 8, 20, 250);
    EdtCod->SetCharCase(ui::CharCase::UpperCase);
    CheckEmp = Cria<ui::CheckBox>(this, this, "CheckEmp", 466, 8, 170, 20);
    CheckEmp->SetCaption("Todas as Empresas");
    BtnOK = products::CriaBotao(this, this, "BtnOk", "&OK", 466, 32, 80, 28);
    DBGrid = Cria<ui::DBGrid>(this, this, "DBGrid1", 8, 68, 624, 310);
    ds_ = new ui::DataSource(this);
    ds_->SetDataSet(&q_);
    DBGrid->SetDataSource(ds_);
    DBGrid->AddColumn("COD_PRO", "COD.", 60);
    DBGrid->AddColumn("NOME_PRO", "DESCRIÇÃO DO PRODUTO", 300);
    DBGrid->AddColumn("ESTOQUE", "ESTOQUE", 80);
    DBGrid->AddColumn("VALOR_PRO", "VALOR", 80);
    DBGrid->AddColumn("PROMOCAO_PRO", "PROMOÇÃO", 80);
    DBGrid->Columns()[2].displayFormat = ",#0.000";
    DBGrid->Columns()[3].displayFormat = ",#0.00";
    DBGrid->Columns()[4].displayFormat = ",#0.00";
    DBGrid->ApplyColumns();
    BtnSair = products::CriaBotao(this, this, "BtnSair", "&Sair", 552, 386, 80, 28);
    // The kinds here start with the code, so the base's digit filter (kind 2) does not fit.
    EdtCod->OnKeyPress = [this](ui::Component&, char32_t& k) {
        if (ComboCons->ItemIndex() == 0 && !(k >= U'0' && k <= U'9') && k != 8 && k != 13) k = 0;
    };
    ComboCons->OnChange = [this](ui::Component&) { ComboConsChange(); };
    LigaPesquisa([this] { BtnOkClick(); });
    TeclasDeConsulta(*this, *BtnSair);
    OnShow = [this](ui::Component&) { FormShow(); };
    OnClose = [this](ui::Component&, ui::CloseAction&) {
        GravaPosicaoCombo();
        if (IBTREstoque.InTransaction()) IBTREstoque.Commit();
        if (db_.DefaultTransaction().InTransaction()) db_.DefaultTransaction().Commit();
        q_.Close();
    };
    Criado();
}

void TFrmConsEstoque::FormShow() {
    ComboCons->SetItemIndex(LePosicao("ComboCons", 4).value_or(0));
    ComboConsChange();
}

TFrmConsEstoque::~TFrmConsEstoque() { q_.Close(); }

void TFrmConsEstoque::ComboConsChange() {
    const int i = std::clamp(ComboCons->ItemIndex(), 0, 3);
    GB3->SetCaption(kCaptionsBusca[i]);
    EdtCod->SetText("");
    if (EdtCod->CanFocus()) EdtCod->SetFocus();
}

void TFrmConsEstoque::BtnOkClick() {
    if (IBTREstoque.InTransaction()) IBTREstoque.Commit();
    IBTREstoque.StartTransaction();
    try {
        AbreConsultaEstoque(q_, std::max(0, ComboCons->ItemIndex()), platform::util::Trim(EdtCod->Text()), codEmp_,
                            CheckEmp->Checked());
    } catch (const std::exception& e) {
        ui::ShowMessage(e.what());
        if (EdtCod->CanFocus()) EdtCod->SetFocus();
    }
}

TfrmResumoConsignado::TfrmResumoConsignado(ui::Component* owner, db::Database& db)
    : TForm(owner), TRCon(db), q_(db, TRCon) {
    SetName("frmResumoConsignado");
    SetCaption("Resumo estoque consignado");
    SetClientSize(760, 400);
    DBGrid1 = Cria<ui::DBGrid>(this, this, "DBGrid1", 8, 8, 744, 340);
    ds_ = new ui::DataSource(this);
    ds_->SetDataSet(&q_);
    DBGrid1->SetDataSource(ds_);
    DBGrid1->AddColumn("COD_CLI", " Cód. Cliente ", 90);
    DBGrid1->AddColumn("NOME_CLI", " Nome do Cliente", 220);
    DBGrid1->AddColumn("QUANT", " Quantidade ", 90);
    DBGrid1->AddColumn("DATA", " Data da venda", 100);
    DBGrid1->AddColumn("TELRES_CLI", " Telefone Residencial ", 125);
    DBGrid1->AddColumn("CELULAR_CLI", " Telefone celular ", 115);
    const auto cor = kCorConsignadoAntigo;
    const ui::TColor fundo = static_cast<ui::TColor>(cor.r | (cor.g << 8) | (cor.b << 16));
    DBGrid1->OnRowBackground = [fundo](db::DataSet& d) -> std::optional<ui::TColor> {
        const auto& f = d.FieldByName("DATA");
        const std::optional<sys::TDateTime> data =
            f.IsNull() ? std::nullopt : std::optional<sys::TDateTime>(f.AsDateTime());
        if (ConsignadoAntigo(data, sys::Date())) return fundo;
        return std::nullopt;
    };
    PnlLegenda = Cria<ui::Panel>(this, this, "PnlLegenda", 8, 360, 20, 20);
    PnlLegenda->SetColor(fundo);
    LblLegenda = Cria<ui::Label>(this, this, "LblLegenda", 34, 362, 300, 16);
    LblLegenda->SetCaption("Consignados a mais de 2 dias.");
    OnShow = [this](ui::Component&) {
        if (TRCon.InTransaction()) TRCon.Commit();
        TRCon.StartTransaction();
        AbreResumoConsignado(q_, COD_EMP);
    };
    OnClose = [this](ui::Component&, ui::CloseAction&) {
        q_.Close();
        if (TRCon.InTransaction()) TRCon.Commit();
    };
    Criado();
}

TfrmResumoConsignado::~TfrmResumoConsignado() { q_.Close(); }

}  // namespace backoffice::stock
