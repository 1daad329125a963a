/*
 * Checks hand-counted money against an expected total, closes the register's day and shows the
 * document the printer produced. The closing runs from FormShow, which takes the movement date
 * from the printer, to BtnOkClick, which reads that date again, asks, calls FechaCaixa and passes
 * the Z document to MostraLeitura. The conference window keeps its entries in entradas_, with one
 * list row for each, and recalculates through Soma after every change. Its caller sets Valor
 * before showing it, since the caption and the colour of the sum depend on it.
 */
#include "pos/forms/caixa_fechamento_forms.h"

#include "pos/forms/caixa_comum.h"
#include "pos/forms/caixa_forms.h"
#include "pos/forms/menu_fiscal.h"

namespace pos {

using namespace caixa_comum;

TfrmConfereCaixa::TfrmConfereCaixa(ui::Component* owner, ContextoJanelas& dm) : TForm(owner), dm_(dm) {
    SetName("frmConfereCaixa");
    SetCaption("Confere Caixa");
    SetPosition(ui::Position::ScreenCenter);
    SetClientSize(420, 360);
    TeclasPadrao(this);
    cbbMoedas = Campo<ui::ComboBox>(this, "cbbMoedas", 16, 16, 180);
    cbbMoedas->SetStyle(ui::ComboStyle::DropDownList);
    common::CriaRotulo(this, this, "Acrescenta :", 210, 0, 140, 18);
    edtValor = Campo<ui::CurrencyEdit>(this, "edtValor", 210, 16, 190);
    tvConfere = new ui::ListBox(this);
    tvConfere->SetName("tvConfere");
    tvConfere->SetParent(this);
    tvConfere->SetBounds(16, 56, 388, 220);
    common::CriaRotulo(this, this, "Caixa :", 16, 290, 60, 18);
    lblTotCaixa = common::CriaRotulo(this, this, "", 80, 290, 140, 18);
    common::CriaRotulo(this, this, "Soma :", 210, 290, 60, 18);
    lblSOma = common::CriaRotulo(this, this, "", 274, 290, 140, 18);
    // Enter leads from the coin to the amount, and in the amount it adds the entry; Acrescenta
    // then returns the focus to the coin, so a whole count can be typed without the mouse. Zeroing
    // k marks the key as used.
    cbbMoedas->OnKeyPress = [this](ui::Component&, char32_t& k) {
        if (k == 13) {
            k = 0;
            edtValor->SetFocus();
            edtValor->SelectAll();
        }
    };
    edtValor->OnKeyPress = [this](ui::Component&, char32_t& k) {
        if (k == 13) {
            k = 0;
            Acrescenta();
        }
    };
    tvConfere->OnKeyDown = [this](ui::Component&, ui::Word& key, ui::ShiftState) {
        // With nothing selected the index is -1, which Remove turns away.
        if (key == ui::VK_DELETE) Remove(tvConfere->ItemIndex());
    };
    OnShow = [this](ui::Component&) { FormShow(); };
    Criado();
}

void TfrmConfereCaixa::FormShow() {
    lblTotCaixa->SetCaption(Reais(Valor));
    entradas_.clear();
    tvConfere->Items().Clear();
    // REAL goes in first, so there is a coin to choose even when MOEDAS has no rows. The second
    // text joins the kind letter and the rate: FATOR "D" with COTACAO "2" becomes "D2". The combo
    // is filled from this vector in the same order, so its index is also the index in moedas_.
    moedas_ = {{"REAL", "M1"}};
    platform::db::TransactionScope scope(dm_.IBTransaction());
    platform::db::Query q(dm_.IBDatabaseServer());
    q.SetSQL("SELECT DESCRICAO, FATOR, COTACAO FROM MOEDAS");
    q.Open();
    for (; !q.Eof(); q.Next())
        moedas_.emplace_back(q.FieldByName("DESCRICAO").AsString(),
                             q.FieldByName("FATOR").AsString() + q.FieldByName("COTACAO").AsString());
    q.Close();
    scope.Commit();
    cbbMoedas->Items().Clear();
    for (auto& m : moedas_) cbbMoedas->Items().Add(m.first);
    cbbMoedas->SetItemIndex(0);
    Soma();
    cbbMoedas->SetFocus();
}

void TfrmConfereCaixa::Acrescenta() {
    const int i = cbbMoedas->ItemIndex();
    if (i < 0) return;
    // Splits the joined text again: "M1" gives tipo 'M' and a rate of 1. An empty text falls back
    // to 'M', and its substr starts at 0 because substr(1) on an empty string throws.
    const std::string& v = moedas_[static_cast<std::size_t>(i)].second;
    EntradaConferencia e;
    e.descricao = moedas_[static_cast<std::size_t>(i)].first;
    e.tipo = v.empty() ? 'M' : v[0];
    Currency::TryFromString(v.substr(v.empty() ? 0 : 1), e.cotacao);
    e.valor = Currency::FromDouble(edtValor->Value());
    entradas_.push_back(e);
    // The row shows the amount as typed, before any rate is applied. It is added at the end, as
    // the entry is, so both keep the same index.
    tvConfere->Items().Add(util::PadRight(e.descricao, 24) + sys::FormatCurr("0.00", e.valor));
    cbbMoedas->SetFocus();
    Soma();
}

void TfrmConfereCaixa::Remove(int indice) {
    // Entry and row are erased at one index; dropping only one of them would make later deletions
    // hit the wrong entry.
    if (indice < 0 || indice >= static_cast<int>(entradas_.size())) return;
    entradas_.erase(entradas_.begin() + indice);
    tvConfere->Items().Delete(indice);
    Soma();
}

void TfrmConfereCaixa::Soma() {
    ValorAdicionado = SomaConferencia(entradas_);
    lblSOma->SetCaption(Reais(ValorAdicionado));
    ui::Font f = lblSOma->Font();
    // Red only while the sum is short of the expected value: with Valor at 100.00, a sum of 99.99
    // is red, while 100.00 and 120.00 are green.
    f.color = Valor > ValorAdicionado ? ui::RGB(200, 0, 0) : ui::RGB(0, 140, 0);
    lblSOma->SetFont(f);
}

TFrmFechamento::TFrmFechamento(ui::Component* owner, ContextoJanelas& dm, TFiscalECF& ecf) : TForm(owner), dm_(dm), ecf_(ecf) {
    SetName("FrmFechamento");
    SetCaption("Fechamento do Caixa");
    SetPosition(ui::Position::ScreenCenter);
    SetClientSize(420, 200);
    TeclasPadrao(this);
    common::CriaRotulo(this, this, "Cód.Caixa", 16, 12, 140, 18);
    EdtCodCaixa = Campo<common::TEdit>(this, "EdtCodCaixa", 16, 32, 70);
    EdtCodCaixa->SetReadOnly(true);
    EdtNomeCaixa = Campo<common::TEdit>(this, "EdtNomeCaixa", 92, 32, 310);
    EdtNomeCaixa->SetReadOnly(true);
    common::CriaRotulo(this, this, "Data Movimento", 16, 66, 140, 18);
    EdtData = Campo<ui::MaskEdit>(this, "EdtData", 16, 86, 110);
    EdtData->SetEditMask("99/99/99;1;_");
    common::CriaRotulo(this, this, "Hora Fechamento", 140, 66, 140, 18);
    EdtHora = Campo<ui::MaskEdit>(this, "EdtHora", 140, 86, 90);
    EdtHora->SetEditMask("99:99:99;1;_");
    BtnOk = Botao(this, "BtnOk", "&OK", 16, 130);
    BtnMenuFiscal = Botao(this, "BtnMenuFiscal", "&Menu Fiscal", 150, 130);
    BtnSair = Botao(this, "BtnSair", "&Sair", 284, 130);
    StatusBar1 = new ui::StatusBar(this);
    StatusBar1->SetParent(this);
    StatusBar1->AddPanel(400);
    BtnOk->OnClick = [this](ui::Component&) { BtnOkClick(); };
    BtnSair->OnClick = [this](ui::Component&) { Close(); };
    BtnMenuFiscal->OnClick = [](ui::Component&) { MostraModal<TFrmMenuFiscal>(); };
    // Enter walks the fields; a button keeps it to be pressed.
    OnKeyPress = [this](ui::Component&, char32_t& k) {
        if (k == 13 && !dynamic_cast<ui::Button*>(ActiveControl())) {
            k = 0;
            SelectNext(ActiveControl());
        }
    };
    OnShow = [this](ui::Component&) { FormShow(); };
    // The printer's before-Z event writes its steps here while the form shows.
    ecf_.StatusFechamento = [this](const std::string& s) {
        if (Visible()) StatusBar1->SetPanelText(0, s);
    };
    Criado();
    ScaleForm(*this, false);
}

// The callback captures this, and ecf_ is only a reference to an object that lives elsewhere; left
// in place, the callback would be called on a destroyed window.
TFrmFechamento::~TFrmFechamento() { ecf_.StatusFechamento = nullptr; }

namespace {

// The printer's movement date ("ddmmyy") as "dd/mm/yy"; false when it is no date.
bool DataDoMovimento(const std::string& d, std::string& texto, TDateTime& data) {
    // "050324" becomes "05/03/24", and a text of another length becomes empty. texto is filled
    // before the parse, so callers must go by the returned bool and not by its content.
    texto = d.size() == 6 ? d.substr(0, 2) + "/" + d.substr(2, 2) + "/" + d.substr(4, 2) : "";
    return sys::TryStrToDate(texto, data);
}

}  // namespace

void TFrmFechamento::FormShow() {
    const std::string d = ecf_.DataMovimentoECF();
    // With either of these two dates the window stays open but its fields are not filled. On a
    // first show movimento_ is still 0, which makes BtnOkClick return at once.
    if (d == "000000" || d == "010100") {
        common::MensagemDialogo("ECF sem movimento", "Fechamento de Caixa", "INFO");
        return;
    }
    std::string texto;
    if (!DataDoMovimento(d, texto, movimento_)) {
        common::MensagemDialogo("Erro ao buscar a data do movimento", "Fechamento de Caixa", "ERRO");
        Close();
        return;
    }
    StatusBar1->SetPanelText(0, "");
    EdtCodCaixa->SetText(std::to_string(dm_.sessao.CodCaixa));
    const std::string nome = dm_.CampoDoCaixa("DESC_CAI");
    // An unknown register is reported but does not stop the closing; the name field just stays
    // empty.
    if (nome.empty()) common::MensagemDialogo("Caixa não Cadastrado", "Fechamento de Caixa", "ERRO");
    EdtNomeCaixa->SetText(nome);
    EdtData->SetText(texto);
    EdtHora->SetText(sys::FormatDateTime("hh:nn:ss", sys::Now()));
    EdtData->SetFocus();
}

TFrmDocumentoLeitura::TFrmDocumentoLeitura(ui::Component* owner, const std::string& titulo, const std::string& texto)
    : TForm(owner) {
    SetName("FrmDocumentoLeitura");
    SetCaption(titulo);
    SetPosition(ui::Position::ScreenCenter);
    SetClientSize(420, 520);
    MemoDocumento = new ui::Memo(this);
    MemoDocumento->SetParent(this);
    MemoDocumento->SetBounds(8, 8, 404, 464);
    MemoDocumento->SetReadOnly(true);
    // The printer's columns line up only in a fixed-pitch font.
    MemoDocumento->SetFont({"Courier New", 10});
    MemoDocumento->SetText(texto);
    BtnFechar = new ui::Button(this);
    BtnFechar->SetParent(this);
    BtnFechar->SetCaption("&Fechar");
    BtnFechar->SetBounds(330, 482, 82, 28);
    // Lets Esc press this button, as this window does not call TeclasPadrao.
    BtnFechar->SetCancel(true);
    BtnFechar->OnClick = [this](ui::Component&) { Close(); };
    Criado();
}

// Collects all the lines before any output, so a reading that throws leaves neither a half-printed
// receipt nor an empty window. The call returns only after the user has closed the document.
void MostraLeitura(TFiscalECF& ecf, TDMRelatorios* rel, const std::string& titulo, bool reducaoZ) {
    if (ecf.SemImpressora()) return;
    // The Z's document was read just before the reduction cleared the day's totals.
    std::vector<std::string> linhas;
    try {
        linhas = reducaoZ ? ecf.DocumentoReducaoZ : ecf.DocumentoLeituraX();
    } catch (const std::exception&) {
        linhas.clear();  // a printer that keeps no reading data shows none
    }
    if (linhas.empty()) return;
    // rel may be null, in which case the document is shown on screen but not printed.
    if (rel) {
        rel->Abre_Simula();
        for (const std::string& l : linhas) rel->Imprime_Strings(l);
        rel->Fecha_Simula();
    }
    std::string texto;
    for (const std::string& l : linhas) texto += l + "\r\n";
    TFrmDocumentoLeitura f(nullptr, titulo, texto);
    f.ShowModal();
}

void TFrmFechamento::BtnOkClick() {
    if (movimento_ <= 0) return;
    // The VerificaGTECF check applies only when there is a printer; without one the closing goes
    // on to the date.
    if (!ecf_.SemImpressora() && !ecf_.VerificaGTECF(0)) return;
    StatusBar1->SetPanelText(0, "Gravando totalizadores...");
    // The day is the printer's as it stands now, not as the window opened.
    std::string texto;
    TDateTime agora = 0;
    if (!DataDoMovimento(ecf_.DataMovimentoECF(), texto, agora)) {
        common::MensagemDialogo("Erro ao buscar a data do movimento", "Fechamento de Caixa", "ERRO");
        return;
    }
    // The new date was parsed into agora first, so a failed read leaves movimento_ with its
    // earlier value.
    movimento_ = agora;
    if (!common::MensagemDialogo("Deseja fechar o Caixa?", "Fechamento de Caixa", "PERGUNTA")) return;
    TDateTime hora = 0;
    // The hour can be edited. One that does not parse is replaced by the current time and does not
    // stop the closing.
    if (!sys::TryStrToTime(EdtHora->Text(), hora)) hora = sys::Time();
    // An empty text means success. On an error the window stays open with its fields intact, and
    // the Z document is not shown.
    const std::string m = FechaCaixa(dm_, ecf_, movimento_, hora);
    if (!m.empty()) {
        common::MensagemDialogo(m, "Fechamento de Caixa", "ERRO");
        return;
    }
    StatusBar1->SetPanelText(0, "Pronto...");
    MostraLeitura(ecf_, Relatorios, "Redução Z", true);
    common::MensagemDialogo("Fechamento Concluído!", "Fechamento de Caixa", "INFO");
    Close();
}

}  // namespace pos
