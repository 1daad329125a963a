/*
 * Runs the card windows of a payment: the POS terminal's data, the brand lookup and the card
 * receivable. TfrmDadosPOS hands back two codes from one modal call. TFrmDadosAdm owns the
 * TDadosAdm service and lends it to the lookup it creates, so a brand searched for there acts on
 * the object that later saves. Its OK goes through check, brand lookup and save, and then the
 * instalments are read again into the grid. Grid rows and the vectors behind them share their
 * order, and the choose and delete steps index by row.
 */
#include "pos/forms/cartao_forms.h"

#include "pos/forms/fechamento_comum.h"

namespace pos::fechamento {

using namespace comum;

// --- POS card data ---------------------------------------------------------

TfrmDadosPOS::TfrmDadosPOS(ui::Component* owner) : TForm(owner) {
    SetName("frmDadosPOS");
    SetCaption("Informar Dados Cartão POS");
    SetPosition(ui::Position::ScreenCenter);
    SetClientSize(360, 170);
    lblForma = Rotulo(this, "", 12, 10, 330);
    lblValor = Rotulo(this, "", 12, 34, 330);
    Rotulo(this, "Bandeira:", 12, 64);
    cbBandeira = Cria<ui::ComboBox>(this, this, "cbBandeira", 130, 62, 210);
    cbBandeira->SetStyle(ui::ComboStyle::DropDownList);
    // The items follow the order of BandeirasPOS(), because ShowDadosCartaoPOS uses the selected
    // index on that same list. A sorted combo or a blank first item would return another brand's
    // code.
    for (const std::string& b : checkout::BandeirasPOS()) cbBandeira->Items().Add(b);
    Rotulo(this, "Autorização:", 12, 96);
    edtCodigo = Cria<ui::Edit>(this, this, "edtCodigo", 130, 94, 210);
    Sim = Cria<ui::Button>(this, this, "Sim", 230, 128, 110, 30);
    Sim->SetCaption("&Confirmar");
    Sim->SetModalResult(ui::mrOk);
    TeclasDeNavegacao(true, true, true);
    OnShow = [this](ui::Component&) {
        cbBandeira->SetItemIndex(0);
        edtCodigo->Clear();
        cbBandeira->SetFocus();
    };
    Criado();
}

// Shows the window modally and turns the selected row into a brand code. There is no result flag:
// both outputs are overwritten on either path, so whatever the caller had in them is gone after a
// cancel too.
void TfrmDadosPOS::ShowDadosCartaoPOS(ui::Component* owner, std::string& bandeira, std::string& codigo, double valor,
                                      const std::string& forma) {
    TfrmDadosPOS f(owner);
    f.lblForma->SetCaption(forma);
    f.lblValor->SetCaption(sys::FormatFloat("R$ ,0.00", valor));
    if (f.ShowModal() == ui::mrOk) {
        // An ItemIndex of -1 means nothing is selected; the empty name then goes to
        // CodigoBandeiraPOS instead of an index outside the list.
        const int i = f.cbBandeira->ItemIndex();
        bandeira = checkout::CodigoBandeiraPOS(i >= 0 ? checkout::BandeirasPOS()[static_cast<std::size_t>(i)] : "");
        codigo = f.edtCodigo->Text();
    } else {
        bandeira = "99";
        codigo.clear();
    }
}

// --- card receivables --------------------------------------------------------

TFrmConsAdmCartaoCredito::TFrmConsAdmCartaoCredito(ui::Component* owner, checkout::TDadosAdm& adm)
    : TFrmConsNovo(owner, LayoutDescrito{}), adm_(adm) {
    // The four control members have no value before this call fills them. LigaLinhas and
    // TeclasDaGrade use them, so the layout has to come first.
    MontaLayout(LayoutDeConsulta("FrmConsAdmCartaoCredito", "Consulta Bandeiras de Cartão", 560, 380, 130,
                                 {"Palavra Chave", "Nome", "Código"}, 0, {70, 330, 120}, ComboCons, EdtCons, Grid,
                                 BtnLocalizar, [this] { Pesquisa(); }, [this] { Escolhe(); }));
    LigaLinhas(Grid, 0, 1);
    TeclasDeNavegacao(false, true);
    ComMenuFiscalAltM(*this);
    Criado();
    TeclasDaGrade(*this, Grid, EdtCons, BtnLocalizar);
}

void TFrmConsAdmCartaoCredito::Pesquisa() {
    const int i = ComboCons->ItemIndex();
    // The index follows the captions given to the layout: 1 is "Nome", 2 is "Código", and both 0
    // and -1 search by "Palavra Chave".
    const std::string tipo = i == 1 ? "Nome" : i == 2 ? "Código" : "Palavra Chave";
    try {
        // When the search throws, the assignment does not happen: Linhas keeps the former result
        // and the grid, not redrawn, still agrees with it.
        Linhas = adm_.PesquisaBandeiras(tipo, EdtCons->Text());
    } catch (const std::exception& e) {
        common::MensagemDialogo(std::string("Erro ao buscar as bandeiras\r") + e.what(), "MVPDV - Erro", "ERRO");
        return;
    }
    // One display row per brand, in the order of Linhas; Escolhe gets a row index back and uses it
    // on Linhas directly.
    std::vector<common::LinhaConsulta> linhas;
    // Brands no longer in use stand out in red.
    for (const auto& b : Linhas)
        linhas.push_back({{std::to_string(b.CODIGO), b.DESCRICAO, b.Tipo}, "",
                          b.Ativo ? std::nullopt : std::optional<ui::TColor>(ui::clRed)});
    MostraLinhas(linhas);
}

void TFrmConsAdmCartaoCredito::Escolhe() {
    // Two callbacks by row index: the first delivers the brand and closes the window, the second
    // answers true when EscolheBandeira refuses the row.
    EscolheLinha(
        [this](std::size_t i) {
            const checkout::TBandeira& b = Linhas[i];
            // The receiver is found by form name and Tag. Without one the window still closes with
            // mrOk and the choice goes nowhere.
            if (const common::Receptor* rec = common::ReceptoresDe("FrmConsAdmCartaoCredito").Busca(Tag()))
                (*rec)(common::Escolha{std::to_string(b.CODIGO), b.DESCRICAO, {}});
            SetModalResult(ui::mrOk);
        },
        // "Bandeira desativada": the lookup stays.
        [this](std::size_t i) { return !adm_.EscolheBandeira(Linhas[i]); });
}

TFrmDadosAdm::TFrmDadosAdm(ui::Component* owner, ContextoJanelas& dm, Currency valor) : TForm(owner), Adm(dm) {
    SetName("FrmDadosAdm");
    SetCaption("Cartão");
    SetPosition(ui::Position::ScreenCenter);
    SetClientSize(480, 380);
    Rotulo(this, "Bandeira:", 12, 14);
    EdtCodBandeira = Cria<ui::Edit>(this, this, "EdtCodBandeira", 130, 12, 60);
    EdtNomeBandeira = Cria<ui::Edit>(this, this, "EdtNomeBandeira", 200, 12, 260);
    Rotulo(this, "Tipo:", 12, 44);
    EdtTipo = Cria<ui::Edit>(this, this, "EdtTipo", 130, 42, 160);
    Rotulo(this, "Valor:", 12, 74);
    EdtValor = Cria<ui::CurrencyEdit>(this, this, "EdtValor", 130, 72, 160);
    EdtValor->SetValue(valor.ToDouble());
    Rotulo(this, "Parcelas:", 12, 104);
    EdtParcelamento = Cria<ui::Edit>(this, this, "EdtParcelamento", 130, 102, 60);
    EdtParcelamento->SetText("1");
    Rotulo(this, "Cliente:", 12, 134);
    EdtCodCli = Cria<ui::Edit>(this, this, "EdtCodCli", 130, 132, 60);
    EdtNomeCLi = Cria<ui::Edit>(this, this, "EdtNomeCLi", 200, 132, 260);
    EdtTipo->SetReadOnly(true);
    EdtNomeCLi->SetReadOnly(true);
    // What the codes name is shown, not typed: Enter goes from code to value.
    for (auto* e : {EdtNomeBandeira, EdtTipo, EdtNomeCLi}) e->SetTabStop(false);
    GridParcelas = Cria<ui::StringGrid>(this, this, "GridParcelas", 12, 166, 456, 150);
    GridParcelas->SetColCount(6);
    // No heading row: grid row 0 is already parcelas_[0], which Exclui counts on.
    GridParcelas->SetFixedRows(0);
    BtnExclui = Cria<ui::Button>(this, this, "BtnExclui", 122, 324, 110, 32);
    BtnExclui->SetCaption("&Exclui");
    BtnExclui->OnClick = [this](ui::Component&) { Exclui(); };
    Rotulo(this, "ESC p/Finalizar", 12, 360, 200);
    BtnOk = Cria<ui::Button>(this, this, "BtnOk", 240, 324, 110, 32);
    BtnOk->SetCaption("&OK");
    BtnSair = Cria<ui::Button>(this, this, "BtnSair", 358, 324, 110, 32);
    BtnSair->SetCaption("&Sair");
    // Leaving is mrOk and not a cancel, since each OK has already saved its instalments.
    BtnSair->SetModalResult(ui::mrOk);
    {
        // The brand service shows its own refusals; the type goes with the name.
        common::DefinicaoCampoCodigo d;
        // BuscaBandeira fills Adm.Bandeira, and the name is read from it afterwards; an empty name
        // tells the field that the code was refused.
        d.busca = PeloNome([this](int c) { return Adm.BuscaBandeira(c) ? Adm.Bandeira.DESCRICAO : std::string(); });
        d.mostra = AvisoDoCampo(dm);
        d.semVerificar = [this] { return ActiveControl() == BtnSair; };
        d.aoAchar = [this](const common::CodigoAchado&) { EdtTipo->SetText(Adm.Bandeira.Tipo); };
        d.aoLimpar = [this] { EdtTipo->Clear(); };
        // F2: the brand lookup; the choice fills the brand and the value takes the focus.
        d.consulta = "FrmConsAdmCartaoCredito";
        d.tag = 9;
        d.criaConsulta = [this] {
            // The lookup works on this form's Adm, so its EscolheBandeira reaches the same service
            // that Ok saves with. Its Tag has to equal d.tag, because Escolhe finds the receiver
            // by it.
            auto* c = new TFrmConsAdmCartaoCredito(nullptr, Adm);
            c->SetTag(9);
            return c;
        };
        d.focoAposConsulta = EdtValor;
        campoBandeira_ = std::make_unique<common::CampoCodigo>(*EdtCodBandeira, *EdtNomeBandeira, std::move(d));
    }
    {
        // The customer found becomes the sale's at once; the sale row takes it on closing.
        common::DefinicaoCampoCodigo d = CampoDoCliente(dm, 9);
        d.busca = PeloNome([&dm](int c) { return dm.RetornaStringTabela("NOME_CLI", "CLIENTE", "COD_CLI", c); });
        d.mensagem = "Cliente não Cadastrado";
        d.semVerificar = [this] { return ActiveControl() == BtnSair; };
        // A PED sale's customer is its own row's, never the till's open sale's.
        d.aoAchar = [this](const common::CodigoAchado&) {
            // With CodVendaPED at 0 the code found goes to the open sale; with 57, for instance,
            // the open sale keeps its customer.
            if (Adm.CodVendaPED == 0) Venda().CodCliente = campoCli_->Inteiro();
        };
        campoCli_ = std::make_unique<common::CampoCodigo>(*EdtCodCli, *EdtNomeCLi, std::move(d));
    }
    BtnOk->OnClick = [this](ui::Component&) { Ok(); };
    OnClose = [this](ui::Component&, ui::CloseAction&) { Adm.Fecha(Numero(EdtCodCli)); };
    OnShow = [this](ui::Component&) { Recarrega(); };
    TeclasDeNavegacao(true, true, true);
    Criado();
}

// Checks the fields, makes sure the brand loaded is the one typed, saves, then clears for the next
// card. False means nothing was saved and the typed data is still there.
bool TFrmDadosAdm::Ok() {
    const Currency valor = Currency::FromDouble(EdtValor->Value());
    int campo = 0;
    const std::string erro =
        Adm.Verifica(EdtCodBandeira->Text(), EdtCodCli->Text(), valor, EdtParcelamento->Text(), &campo);
    if (!erro.empty()) {
        common::MensagemDialogo(erro, "MVPDV - Aviso", "INFO");
        // Verifica reports the bad field as an index into this array: 0 brand, 1 customer, 2
        // value, 3 instalments. Reordering it sends the focus to the wrong field.
        platform::ui::Control* const campos[] = {EdtCodBandeira, EdtCodCli, EdtValor, EdtParcelamento};
        if (campos[campo]->CanFocus()) campos[campo]->SetFocus();
        return false;
    }
    // The rows take the brand the code names now, never one looked up before it changed.
    if (Adm.Bandeira.CODIGO != campoBandeira_->Inteiro() && !campoBandeira_->Verifica()) return false;
    Adm.Grava(Numero(EdtCodCli), valor, Numero(EdtParcelamento));
    Limpa();
    Recarrega();
    return true;
}

// The customer stays filled in, so several cards of one sale can be entered in a row.
void TFrmDadosAdm::Limpa() {
    for (auto* e : {EdtCodBandeira, EdtNomeBandeira, EdtTipo}) e->Clear();
    EdtValor->SetValue(0);
    EdtParcelamento->SetText("1");
    if (EdtCodBandeira->CanFocus()) EdtCodBandeira->SetFocus();
}

// parcelas_ and the grid are replaced together, so that a row number stays a valid index into the
// vector.
void TFrmDadosAdm::Recarrega() {
    parcelas_ = Adm.Parcelas();
    GridParcelas->SetRowCount(static_cast<int>(parcelas_.size()));
    for (std::size_t i = 0; i < parcelas_.size(); ++i) {
        const auto& p = parcelas_[i];
        const int r = static_cast<int>(i);
        GridParcelas->SetCells(0, r, std::to_string(p.CODIGO));
        GridParcelas->SetCells(1, r, sys::FormatDateTime("dd/mm/yyyy", p.EMISSAO));
        GridParcelas->SetCells(2, r, sys::FormatDateTime("dd/mm/yyyy", p.VENCIMENTO));
        GridParcelas->SetCells(3, r, sys::FormatCurr(",0.00", p.VALOR));
        GridParcelas->SetCells(4, r, std::to_string(p.PARCELA));
        GridParcelas->SetCells(5, r, p.BANDEIRA);
    }
}

void TFrmDadosAdm::Exclui() {
    const int r = GridParcelas->Row();
    // The range test covers an empty grid or no current row, and comes before the question so that
    // nothing is asked when there is nothing to delete.
    if (r >= 0 && r < static_cast<int>(parcelas_.size()) &&
        common::MensagemDialogo("Confirma a Exclusão da Parcela?", "Atenção", "PERGUNTA"))
        Adm.ExcluiParcela(parcelas_[static_cast<std::size_t>(r)].CODIGO);
    Limpa();
    Recarrega();
}

}  // namespace pos::fechamento
