/*
 * Builds two windows over the stock: a product search driven by a combo, a text field and a
 * company checkbox, and a list of consigned stock with its old rows coloured. Each window owns a
 * transaction and a query bound to its grid. Loading a list commits a transaction still open,
 * starts a new one and passes the query to the function that opens it. Closing the window commits
 * and closes the query, and the destructors close the query too, for a window destroyed without
 * being closed.
 */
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

// Indexed by the combo's position, so the order must follow the combo's list: position 2, PALAVRA
// CHAVE, gives "Palavra Chave".
const char* kCaptionsBusca[] = {"Código", "Nome", "Palavra Chave", "Referência"};

}  // namespace

TFrmConsEstoque::TFrmConsEstoque(ui::Component* owner, db::Database& db, int codEmp, int codUsu)
    : TFrmConsNovo(owner, LayoutDescrito{}), db_(db), codEmp_(codEmp), codUsu_(codUsu), IBTREstoque(db),
      q_(db, IBTREstoque) {
    MontaLayout({.nome = "FrmConsEstoque", .titulo = "Consulta de Estoque", .largura = 640, .altura = 420,
                 .teclasPrimeiro = true,
                 .pecas = {Peca(GrpConsultar, "GrpConsultar", {8, 8, 170, 52}, "Consultar por")
                               .Com({PecaLista(ComboCons, "ComboCons", {8, 20, 150},
                                               {"CÓDIGO", "NOME", "PALAVRA CHAVE", "REFERÊNCIA"})}),
                           Peca(GB3, "GB3", {186, 8, 270, 52})
                               .Com({Peca(EdtCod, "EdtCod", {8, 20, 250}, {},
                                          [](common::TEdit& e) { e.SetCharCase(ui::CharCase::UpperCase); })}),
                           Peca(CheckEmp, "CheckEmp", {466, 8, 170, 20}, "Todas as Empresas"),
                           PecaBotao(BtnOK, "BtnOk", "&OK", {466, 32, 80, 28}),
                           PecaGrade(DBGrid, "DBGrid1", {8, 68, 624, 310}, q_,
                                     {{"COD_PRO", "COD.", 60}, {"NOME_PRO", "DESCRIÇÃO DO PRODUTO", 300},
                                      {"ESTOQUE", "ESTOQUE", 80, ",#0.000"}, {"VALOR_PRO", "VALOR", 80, ",#0.00"},
                                      {"PROMOCAO_PRO", "PROMOÇÃO", 80, ",#0.00"}},
                                     &ds_),
                           PecaBotao(BtnSair, "BtnSair", "&Sair", {552, 386, 80, 28})},
                 .pesquisa = [this] { BtnOkClick(); }, .formShow = true});
    // The kinds here start with the code, so the base's digit filter (kind 2) does not fit.
    EdtCod->OnKeyPress = [this](ui::Component&, char32_t& k) {
        // Setting k to 0 drops the key. At position 0, the search by code, digits, backspace (8)
        // and Enter (13) pass: '7' stays, 'A' is dropped. The other positions take any key.
        if (ComboCons->ItemIndex() == 0 && !(k >= U'0' && k <= U'9') && k != 8 && k != 13) k = 0;
    };
    ComboCons->OnChange = [this](ui::Component&) { ComboConsChange(); };
    TeclasDeConsulta(*this, *BtnSair);
    OnClose = [this](ui::Component&, ui::CloseAction&) {
        GravaPosicaoCombo();
        if (IBTREstoque.InTransaction()) IBTREstoque.Commit();
        if (db_.DefaultTransaction().InTransaction()) db_.DefaultTransaction().Commit();
        q_.Close();
    };
    Criado();
}

// Brings back the stored combo position, or 0 when there is none, then calls ComboConsChange so
// that the caption and the empty field match it.
void TFrmConsEstoque::FormShow() {
    ComboCons->SetItemIndex(LePosicao("ComboCons", 4).value_or(0));
    ComboConsChange();
}

TFrmConsEstoque::~TFrmConsEstoque() { q_.Close(); }

void TFrmConsEstoque::ComboConsChange() {
    // A combo with nothing chosen (-1) counts as 0, which keeps the index inside the four
    // captions.
    const int i = std::clamp(ComboCons->ItemIndex(), 0, 3);
    GB3->SetCaption(kCaptionsBusca[i]);
    // The digit filter sees keystrokes only, so letters typed for a name would remain in the field
    // after a switch to the code search if it were not emptied here.
    EdtCod->SetText("");
    if (EdtCod->CanFocus()) EdtCod->SetFocus();
}

void TFrmConsEstoque::BtnOkClick() {
    // A search leaves its transaction open for the grid to read through, so the next search has to
    // end it before starting another.
    if (IBTREstoque.InTransaction()) IBTREstoque.Commit();
    IBTREstoque.StartTransaction();
    try {
        AbreConsultaEstoque(q_, std::max(0, ComboCons->ItemIndex()), platform::util::Trim(EdtCod->Text()), codEmp_,
                            CheckEmp->Checked(), codUsu_);
    } catch (const std::exception& e) {
        // After a failure the transaction started above stays open; the next search or OnClose
        // commits it.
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
    // Packs the colour with red in the low byte: r = 0x11, g = 0x22, b = 0x33 gives 0x332211.
    const ui::TColor fundo = static_cast<ui::TColor>(cor.r | (cor.g << 8) | (cor.b << 16));
    DBGrid1->OnRowBackground = [fundo](db::DataSet& d) -> std::optional<ui::TColor> {
        const auto& f = d.FieldByName("DATA");
        // A row with no date goes on as nullopt, so a null field is not read as if it were a real
        // date.
        const std::optional<sys::TDateTime> data =
            f.IsNull() ? std::nullopt : std::optional<sys::TDateTime>(f.AsDateTime());
        if (ConsignadoAntigo(data, sys::Date())) return fundo;
        return std::nullopt;
    };
    PnlLegenda = Cria<ui::Panel>(this, this, "PnlLegenda", 8, 360, 20, 20);
    PnlLegenda->SetColor(fundo);
    LblLegenda = Cria<ui::Label>(this, this, "LblLegenda", 34, 362, 300, 16);
    LblLegenda->SetCaption("Consignados a mais de 2 dias.");
    // The query opens on show and not in the constructor, because COD_EMP is filled in between the
    // two; left alone, it goes out as 0.
    OnShow = [this](ui::Component&) {
        if (TRCon.InTransaction()) TRCon.Commit();
        TRCon.StartTransaction();
        AbreResumoConsignado(q_, COD_EMP);
    };
    OnClose = [this](ui::Component&, ui::CloseAction&) {
        // The query is closed before the transaction it reads through is committed.
        q_.Close();
        if (TRCon.InTransaction()) TRCon.Commit();
    };
    Criado();
}

TfrmResumoConsignado::~TfrmResumoConsignado() { q_.Close(); }

}  // namespace backoffice::stock
