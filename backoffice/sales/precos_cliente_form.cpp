/*
 * Keeps one customer's own prices: a product is found by code, bar code or the lookup window,
 * given a price, and saved or removed while the grid shows the customer's rows. A found product
 * passes through Mostra, which fills the fields and stores its codes in COD_PRO and COD_BARRA_PRO;
 * adding reads them back, writes the row, clears the fields and reopens the grid. COD_CLIENTE and
 * Cliente must be set before the window is shown, because FormShow copies them to the header and
 * opens the rows for that customer.
 */
#include "backoffice/sales/precos_cliente_form.h"

#include <common/data_digitada.h>

#include "backoffice/sales/controles.h"
#include "backoffice/sales/nomes.h"

#include <common/control_builder.h>

#include <platform/sys/format.h>
#include <platform/ui/messages.h>
#include <platform/util/text.h>

namespace backoffice::sales {

// One function shared by all instances of the window, held in a local static and returned by
// reference so that the program can assign it. It is empty until then, so callers test it before
// calling.
std::function<std::optional<int>()>& TFrmCadTabPreco::ConsultaProduto() {
    static std::function<std::optional<int>()> f;
    return f;
}
std::function<void()>& TFrmCadTabPreco::TrocaCliente() {
    static std::function<void()> f;
    return f;
}

namespace {

common::DefinicaoItens Precos() {
    common::DefinicaoItens d;
    d.colunas = {{"COD_BARRA", "Cód. Barras", 120}, {"COD_PRODUTO", "Cód. Produto", 90},
                 {"PRODUTO", "Descrição", 330}, {"VALOR_VENDA", "Valor Venda", 100}};
    // The base passes the customer code; the grid lists four columns, but the rows must also bring
    // COD, which BtnExcluirClick reads.
    d.abre = [](platform::db::Query& q, int codCliente) { AbrePrecosCliente(q, codCliente); };
    d.ultimaLinha = false;
    return d;
}

}  // namespace

TFrmCadTabPreco::TFrmCadTabPreco(ui::Component* owner, platform::db::Database& db)
    : TFrmSoLinhas(owner, db, Precos()) {
    SetName("FrmCadTabPreco");
    SetCaption("Cadastro Tabela de Preço");
    SetBorderStyle(ui::BorderStyle::Single);
    SetPosition(ui::Position::ScreenCenter);
    // With key preview the window gets keys before the focused control, so Escape closes it from
    // inside an edit too.
    SetKeyPreview(true);
    SetClientSize(700, 470);
    CriaRotulo(this, this, "Cliente: ", 8, 10);
    LCliente = Cria<ui::Label>(this, this, "LCliente", 70, 10, 380, 16);
    CriaRotulo(this, this, "Código Cliente :", 460, 10);
    LCodCliente = Cria<ui::Label>(this, this, "LCodCliente", 580, 10, 100, 16);
    BtnTrocarCliente = ComTexto<ui::Button>(this, this, "BtnTrocarCliente", "Trocar Cliente", 8, 32, 120, 26);
    CriaGrade(this, {8, 66, 684, 260});
    CriaRotulo(this, this, "Localizar por :", 8, 336);
    ComboLocalizar = Cria<common::TComboBox>(this, this, "ComboLocalizar", 8, 352, 170);
    ComboLocalizar->SetStyle(ui::ComboStyle::DropDownList);
    ComboLocalizar->Items().Add("CODIGO DO PRODUTO");
    ComboLocalizar->Items().Add("CODIGO DE BARRAS");
    CriaRotulo(this, this, "Cód/Barras", 186, 336);
    EdtProduto = Cria<common::TEdit>(this, this, "EdtProduto", 186, 352, 130);
    BtnConsProduto = ComTexto<ui::Button>(this, this, "BtnConsProduto", "...", 318, 352, 24);
    CriaRotulo(this, this, "Descrição", 350, 336);
    EdtDescricao = Cria<common::TEdit>(this, this, "EdtDescricao", 350, 352, 340);
    EdtDescricao->SetReadOnly(true);
    CriaRotulo(this, this, "Valor Normal :", 8, 386);
    EdtValorNormal = Cria<common::TCurrencyEdit>(this, this, "EdtValorNormal", 8, 402, 110);
    CriaRotulo(this, this, "Valor P/ Cliente", 126, 386);
    EdtValorCliente = Cria<common::TCurrencyEdit>(this, this, "EdtValorCliente", 126, 402, 110);
    for (auto* e : {EdtValorNormal, EdtValorCliente}) e->SetDecimalPlaces(2);
    CriaBotoesDaLinha(this, {250, 400, 100, 28}, {360, 400, 120, 28}, "Adicionar", "Excluir Produto", "BtnAdicionar",
                      "BtnExcluir");
    // These are second names for the base's own two buttons, so they can be taken over only after
    // CriaBotoesDaLinha.
    BtnAdicionar = BtnGrava;
    BtnExcluir = BtnExclui;

    EdtProduto->OnExit = [this](ui::Component&) { BuscaProduto(); };
    EdtProduto->OnKeyPress = [this](ui::Component&, char32_t& k) {
        // Zeroing k consumes the Enter, so the edit does not handle it as well.
        if (k == 13) {
            k = 0;
            BuscaProduto();
            if (EdtValorCliente->CanFocus()) EdtValorCliente->SetFocus();
        }
    };
    EdtValorCliente->OnKeyPress = [this](ui::Component&, char32_t& k) {
        if (k == 13) {
            k = 0;
            BtnAdicionarClick();
        }
    };
    BtnConsProduto->OnClick = [this](ui::Component&) {
        if (!ConsultaProduto()) return;
        // The first pair of parentheses fetches the stored function, the second runs it. A
        // cancelled lookup gives nullopt and leaves the fields as they were. The search is by
        // product code, whatever ComboLocalizar says.
        if (auto cod = ConsultaProduto()()) {
            if (auto p = BuscaProdutoPreco(db_, std::to_string(*cod), false)) {
                EdtProduto->SetText(std::to_string(p->codigo));
                Mostra(*p);
            }
        }
    };
    BtnTrocarCliente->OnClick = [this](ui::Component&) {
        if (TrocaCliente()) TrocaCliente()();
        Close();
    };
    OnShow = [this](ui::Component&) { FormShow(); };
    Criado();
}

TFrmCadTabPreco::~TFrmCadTabPreco() = default;

void TFrmCadTabPreco::TeclaDaJanela(ui::Word& k, ui::ShiftState) {
    if (k == ui::VK_ESCAPE) {
        k = 0;
        Close();
    }
}

// The header is filled here and not in the constructor, since the customer is assigned after
// construction. Index 0 selects the product code; BuscaProduto searches by bar code at index 1.
void TFrmCadTabPreco::FormShow() {
    LCliente->SetCaption(Cliente);
    LCodCliente->SetCaption(std::to_string(COD_CLIENTE));
    ComboLocalizar->SetItemIndex(0);
    Busca_tabela();
}

void TFrmCadTabPreco::Busca_tabela() { BuscaItens(); }

void TFrmCadTabPreco::Mostra(const ProdutoPreco& p) {
    EdtDescricao->SetText(p.nome);
    EdtValorNormal->SetValue(p.valor);
    // The customer's price starts as the normal one, so the operator changes just the difference.
    EdtValorCliente->SetValue(p.valor);
    COD_PRO = p.codigo;
    COD_BARRA_PRO = p.barras;
}

void TFrmCadTabPreco::BuscaProduto() {
    // An empty field is passed over without a message, because this also runs when the operator
    // merely leaves the field.
    if (Trim(EdtProduto->Text()).empty()) return;
    try {
        const auto p = BuscaProdutoPreco(db_, EdtProduto->Text(), ComboLocalizar->ItemIndex() == 1);
        if (!p) {
            ui::ShowMessage("Produto não localizado");
            return;
        }
        Mostra(*p);
    } catch (const std::exception& e) {
        ui::ShowMessage(std::string("Erro ao buscar Produto \r") + e.what());
    }
}

void TFrmCadTabPreco::Limpar() {
    EdtProduto->SetText("");
    EdtDescricao->SetText("");
    EdtValorNormal->SetValue(0);
    EdtValorCliente->SetValue(0);
    // Code 0 means no product chosen, and BtnAdicionarClick does nothing until Mostra sets
    // another.
    COD_PRO = 0;
    COD_BARRA_PRO.clear();
}

void TFrmCadTabPreco::BtnAdicionarClick() {
    if (Trim(EdtProduto->Text()).empty() || COD_PRO == 0) return;
    if (!common::CamposValidos({EdtValorCliente})) return;  // a price it cannot read is no price of 0
    try {
        // The name and normal price come back from the fields that Mostra filled, the codes from
        // the members.
        ProdutoPreco p{COD_PRO, COD_BARRA_PRO, EdtDescricao->Text(), EdtValorNormal->Value()};
        AdicionaPrecoCliente(db_, COD_CLIENTE, Cliente, p, EdtValorCliente->Value());
    } catch (const std::exception& e) {
        ui::ShowMessage(e.what());
        // After a failed write the fields keep their contents for another try; clearing and
        // reloading follow a successful one.
        return;
    }
    Limpar();
    Busca_tabela();
}

void TFrmCadTabPreco::BtnExcluirClick() {
    // A closed or empty grid has no current row to read.
    if (!Itens().Active() || Itens().IsEmpty()) return;
    const std::string produto = Itens().FieldByName("PRODUTO").AsString();
    if (ui::MessageBox("Confirma a Exclusão do produto: \r" + produto, "Confirmar exclusão",
                       ui::MB_YESNO | ui::MB_ICONQUESTION) != ui::IDYES)
        return;
    try {
        // COD identifies the price row itself; the product's code is in COD_PRODUTO.
        ExcluiPrecoCliente(db_, Itens().FieldByName("COD").AsInteger());
    } catch (const std::exception& e) {
        ui::ShowMessage(e.what());
        return;
    }
    Busca_tabela();
}

}  // namespace backoffice::sales
