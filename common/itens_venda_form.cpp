#include "common/itens_venda_form.h"

#include "common/control_builder.h"
#include "common/venda_cupom.h"

#include <platform/ui/messages.h>

namespace common {

namespace db = platform::db;
namespace ui = platform::ui;

TFrmItensVenda::TFrmItensVenda(ui::Component* owner, db::Database& db) : TForm(owner), tr_(db), q_(db, tr_) {
    SetName("FrmItensVenda");
    SetCaption("Itens da Venda");
    SetPosition(ui::Position::ScreenCenter);
    SetClientSize(720, 360);
    ds_ = new ui::DataSource(this);
    ds_->SetDataSet(&q_);
    DBGrid1 = Cria<ui::DBGrid>(this, this, "DBGrid1", 4, 4, 712, 328);
    DBGrid1->SetDataSource(ds_);
    DBGrid1->AddColumn("ORDEM", "ORD", 40);
    DBGrid1->AddColumn("COD_PRO", "COD.", 60);
    DBGrid1->AddColumn("CODIGO_BARRA_PRO", "COD.BARRA", 110);
    DBGrid1->AddColumn("NOME_PRO", "PRODUTO", 220);
    DBGrid1->AddColumn("QUANT", "QUANT.", 60).displayFormat = ",0.000";
    DBGrid1->AddColumn("VALOR", "VALOR", 70).displayFormat = ",0.00";
    DBGrid1->AddColumn("DESCONTO", "DESC.", 60).displayFormat = ",0.00";
    DBGrid1->AddColumn("TOTAL", "TOTAL", 70).displayFormat = ",0.00";
    DBGrid1->ApplyColumns();
    DBGrid1->OnRowColor = [](db::DataSet& q) -> std::optional<ui::TColor> {
        if (q.FieldByName("CANCELADO").AsInteger() == 1) return ui::clRed;
        return std::nullopt;
    };
    StatusBar1 = new ui::StatusBar(this);
    StatusBar1->SetName("StatusBar1");
    StatusBar1->SetParent(this);
    StatusBar1->SetAlign(ui::Align::Bottom);
    StatusBar1->SetSimpleText("ESC para sair");
    TeclasDeNavegacao(false, true);
    OnShow = [this](ui::Component&) { FormShow(); };
    OnClose = [this](ui::Component&, ui::CloseAction&) {
        q_.Close();
        if (tr_.InTransaction()) tr_.Commit();
    };
}

TFrmItensVenda::~TFrmItensVenda() {
    DBGrid1->SetDataSource(nullptr);
    ds_->SetDataSet(nullptr);
    q_.Close();
}

void TFrmItensVenda::FormShow() {
    q_.Close();
    if (tr_.InTransaction()) tr_.Commit();
    if (codVen_ <= 0) return;
    try {
        tr_.StartTransaction();
        AbreItensDaVenda(q_, codVen_);
    } catch (const std::exception& e) {
        if (tr_.InTransaction()) tr_.Rollback();
        ui::ShowMessage(e.what());
    }
}

}  // namespace common
