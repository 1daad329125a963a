#include "pos/forms/fecha_venda.h"

#include <platform/sys/format.h>

namespace pos::fechamento {

namespace ui = platform::ui;
namespace sys = platform::sys;

namespace {

ui::CurrencyEdit* Total(ui::Form* f, const char* nome, const char* rotulo, int y) {
    auto* l = new ui::Label(f);
    l->SetParent(f);
    l->SetCaption(rotulo);
    l->SetBounds(400, y, 110, 24);
    auto* e = new ui::CurrencyEdit(f);
    e->SetName(nome);
    e->SetParent(f);
    e->SetBounds(510, y, 150, 24);
    e->SetReadOnly(true);
    return e;
}

}  // namespace

TFrmFechaVenda::TFrmFechaVenda(ui::Component* owner) : TForm(owner) {
    SetName("FrmFechaVenda");
    SetCaption("Fechamento da Venda");
    SetPosition(ui::Position::ScreenCenter);
    SetClientSize(680, 360);
    DBGridFormas = new ui::StringGrid(this);
    DBGridFormas->SetName("DBGridFormas");
    DBGridFormas->SetParent(this);
    DBGridFormas->SetBounds(12, 12, 376, 330);
    DBGridFormas->SetFixedRows(0);
    DBGridFormas->SetColCount(2);
    DBGridFormas->SetColWidths(0, 220);
    DBGridFormas->SetColWidths(1, 150);
    EdtTotal = Total(this, "EdtTotal", "Total:", 12);
    edtPago = Total(this, "edtPago", "Pago:", 48);
    edtTotVenda = Total(this, "edtTotVenda", "Falta Pag.:", 84);
    EdtTroco = Total(this, "EdtTroco", "Troco:", 120);
    Criado();
}

void TFrmFechaVenda::FormasPagamento(const std::vector<checkout::TFormaGrade>& formas, const std::string& tipoCredito,
                                     Currency devido, Currency pago) {
    grade_.clear();
    for (const auto& f : formas)
        if (checkout::FormaNaGrade(tipoCredito, f.TIPO)) grade_.push_back(f);
    devido_ = devido;
    DBGridFormas->SetRowCount(static_cast<int>(grade_.size()));
    for (std::size_t i = 0; i < grade_.size(); ++i) {
        const int r = static_cast<int>(i);
        DBGridFormas->SetCells(0, r, grade_[i].DESCRICAO);
        DBGridFormas->SetCells(1, r, sys::FormatCurr(",0.00", grade_[i].VALOR));
    }
    EdtTotal->SetValue(devido.ToDouble());
    edtPago->SetValue(pago.ToDouble());
    CalcTrocoTemp();
}

void TFrmFechaVenda::CalcTrocoTemp() {
    for (std::size_t i = 0; i < grade_.size(); ++i) {
        Currency v;
        const std::string texto = DBGridFormas->Cells(1, static_cast<int>(i));
        // A text that is not an amount counts as nothing typed.
        if (!Currency::TryFromString(texto, v) || v < Currency()) v = Currency();
        grade_[i].VALOR = v;
    }
    const auto t = checkout::CalcTroco(grade_, devido_);
    edtTotVenda->SetValue(t.FaltaPagar.ToDouble());
    EdtTroco->SetValue(t.Troco.ToDouble());
}

}  // namespace pos::fechamento
