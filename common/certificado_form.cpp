/*
 * Lists the certificates of a store in a grid and returns the serial number of the one chosen.
 * SelecionarCertificado reads the store, runs the form modally and asks it for the choice only
 * when it ended in mrOk. Grid row r stands for entry r - 1 of `lista_`, since row 0 holds the
 * titles; filling and choosing both rely on this.
 */
#include "common/certificado_form.h"

#include "common/control_builder.h"

#include <chrono>
#include <cstdio>

namespace common {

namespace ui = platform::ui;

namespace {

// The day is taken in UTC, with no shift to local time: an expiry at 01:00 UTC on the 10th shows
// the 10th even where it is still the 9th.
std::string Dia(std::chrono::sys_seconds t) {
    const std::chrono::year_month_day d{std::chrono::floor<std::chrono::days>(t)};
    char s[16];
    std::snprintf(s, sizeof s, "%02u/%02u/%04d", static_cast<unsigned>(d.day()), static_cast<unsigned>(d.month()),
                  static_cast<int>(d.year()));
    return s;
}

}  // namespace

TFrmSelCertificado::TFrmSelCertificado(ui::Component* owner, std::vector<platform::cert::StoreEntry> certificados)
    : TForm(owner), lista_(std::move(certificados)) {
    Janela(*this, "FrmSelCertificado", "Selecione o Certificado", 720, 300);
    gridCertificados = Cria<ui::StringGrid>(this, this, "gridCertificados", 8, 8, 704, 240);
    const std::pair<const char*, int> colunas[] = {{"Número de Série", 170}, {"Titular", 300}, {"CNPJ", 120}, {"Validade", 90}};
    gridCertificados->SetColCount(static_cast<int>(std::size(colunas)));
    // Three certificates give four rows. An empty list still keeps one blank row under the titles,
    // which Escolhido turns down because row 1 is beyond a list of size 0.
    gridCertificados->SetRowCount(lista_.empty() ? 2 : static_cast<int>(lista_.size()) + 1);
    for (int c = 0; c < static_cast<int>(std::size(colunas)); ++c) {
        gridCertificados->SetCells(c, 0, colunas[c].first);
        gridCertificados->SetColWidths(c, colunas[c].second);
    }
    for (std::size_t i = 0; i < lista_.size(); ++i) {
        const int r = static_cast<int>(i) + 1;
        gridCertificados->SetCells(0, r, lista_[i].serialNumber);
        gridCertificados->SetCells(1, r, lista_[i].subjectName);
        gridCertificados->SetCells(2, r, lista_[i].cnpj);
        gridCertificados->SetCells(3, r, Dia(lista_[i].notAfter));
    }
    if (!lista_.empty()) gridCertificados->SetRow(1);
    BtnOk = CriaBotao(this, this, "BtnOk", "OK", 532, 258, 85, 32);
    BtnOk->SetModalResult(ui::mrOk);
    BtnCancelar = CriaBotao(this, this, "BtnCancelar", "Cancelar", 627, 258, 85, 32);
    BtnCancelar->SetModalResult(ui::mrCancel);
    gridCertificados->OnDblClick = [this](ui::Component&) { SetModalResult(ui::mrOk); };
    // Enter accepts only while the grid has the focus, so on the cancel button it does not count
    // as a choice. A key handled here is zeroed to stop it going further; others leave untouched.
    OnKeyDown = [this](ui::Component&, ui::Word& k, ui::ShiftState) {
        if (k == ui::VK_RETURN && ActiveControl() == gridCertificados) SetModalResult(ui::mrOk);
        else if (k == ui::VK_ESCAPE) SetModalResult(ui::mrCancel);
        else return;
        k = 0;
    };
    OnShow = [this](ui::Component&) { FocaSePode(gridCertificados); };
    Criado();
}

// Gives an empty text when the row is the title row or has no certificate behind it.
std::string TFrmSelCertificado::Escolhido() const {
    const int r = gridCertificados->Row();
    if (r < 1 || r > static_cast<int>(lista_.size())) return "";
    return lista_[static_cast<std::size_t>(r - 1)].serialNumber;
}

// An empty result means either that the operator cancelled or that OK was pressed with no
// certificate listed; the caller cannot tell them apart. The form lives on the stack, so its
// choice is read before it is destroyed.
std::string SelecionarCertificado(ui::Component* owner, const std::string& pasta, const std::string& senha) {
    platform::cert::StoreSettings s;
    s.folder = pasta;
    s.defaultPassword = senha;
    TFrmSelCertificado f(owner, platform::cert::CertificateStore(s).list());
    return f.ShowModal() == ui::mrOk ? f.Escolhido() : std::string();
}

}  // namespace common
