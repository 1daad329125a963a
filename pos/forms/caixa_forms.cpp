#include "pos/forms/caixa_forms.h"

#include "pos/core/texto.h"
#include "pos/forms/escala.h"

#include <common/control_builder.h>
#include <common/dialog.h>

#include <platform/db/query.h>
#include <platform/sys/format.h>
#include <platform/util/text.h>

#include <optional>

namespace pos {

namespace ui = platform::ui;
namespace sys = platform::sys;
namespace util = platform::util;

namespace {

ui::Button* Botao(ui::Form* f, const char* nome, const char* caption, int x, int y) {
    auto* b = new ui::Button(f);
    b->SetName(nome);
    b->SetParent(f);
    b->SetCaption(caption);
    b->SetBounds(x, y, 120, 30);
    return b;
}

template <class T> T* Campo(ui::Form* f, const char* nome, int x, int y, int w) {
    return common::Cria<T>(f, f, nome, x, y, w, 24);
}

void TeclasPadrao(common::TForm* f) {
    f->SetKeyPreview(true);
    f->OnKeyDown = [f](ui::Component&, ui::Word& key, ui::ShiftState) {
        if (key == ui::VK_ESCAPE) {
            key = 0;
            f->Close();
        }
    };
}

std::string Reais(Currency v) { return sys::FormatCurr("R$ 0.00", v); }

}  // namespace

void ImprimeLinhas(TDMRelatorios& rel, const std::vector<std::string>& linhas) {
    rel.Abre_Simula();
    for (const std::string& l : linhas) rel.Imprime_Strings(l);
    rel.Fecha_Simula();
}

TFrmEntradaValores::TFrmEntradaValores(ui::Component* owner, TDM& dm, TFiscalECF& ecf, TDMRelatorios& rel)
    : TForm(owner), dm_(dm), ecf_(ecf), rel_(rel) {
    SetName("FrmEntradaValores");
    SetPosition(ui::Position::ScreenCenter);
    SetClientSize(460, 360);
    TeclasPadrao(this);
    Label1 = common::CriaRotulo(this, this, "Valor :", 16, 12, 140, 18);
    EdtValor = Campo<ui::CurrencyEdit>(this, "EdtValor", 16, 32, 150);
    common::CriaRotulo(this, this, "Total em Caixa :", 200, 12, 140, 18);
    EdtTotal = Campo<ui::CurrencyEdit>(this, "EdtTotal", 200, 32, 150);
    EdtTotal->SetReadOnly(true);
    common::CriaRotulo(this, this, "Observação : ", 16, 64, 140, 18);
    edtOBS = Campo<common::TEdit>(this, "edtOBS", 16, 84, 420);
    edtOBS->SetCharCase(ui::CharCase::UpperCase);
    edtOBS->SetMaxLength(40);
    Caixa = new ui::ListBox(this);
    Caixa->SetParent(this);
    Caixa->SetBounds(16, 120, 420, 180);
    BtnOK = Botao(this, "BtnOK", "&OK", 16, 316);
    BtnCancelar = Botao(this, "BtnCancelar", "&Cancelar", 316, 316);
    BtnOK->OnClick = [this](ui::Component&) { BtnOKClick(); };
    BtnCancelar->OnClick = [this](ui::Component&) { Close(); };
    OnShow = [this](ui::Component&) { FormShow(); };
    Criado();
    ScaleForm(*this, false);
}

void TFrmEntradaValores::Atualiza() {
    const PosicaoDoCaixa p = PosicaoCaixa(dm_, sys::Date());
    Caixa->Items().Clear();
    for (const LinhaCaixa& l : p.linhas)
        Caixa->Items().Add(util::PadRight(l.DESCRICAO, 24) + util::PadRight(l.TIPO, 10) + Reais(l.VALOR));
    total_ = p.total;
    EdtTotal->SetValue(total_.ToDouble());
}

void TFrmEntradaValores::FormShow() {
    const bool sangria = Tag() == 0;
    SetCaption(sangria ? "Sangria" : "Suprimento");
    Label1->SetCaption(sangria ? "Valor da Sangria" : "Valor do Suprimento");
    EdtValor->SetValue(0);
    edtOBS->SetText("");
    EdtValor->SetFocus();
    Atualiza();
}

void TFrmEntradaValores::BtnOKClick() {
    const Currency valor = Currency::FromDouble(EdtValor->Value());
    if (valor <= Currency()) {
        common::MensagemDialogo("Verifique o Valor Digitado", "Sangria/Suprimento", "ERRO");
        EdtValor->SetFocus();
        return;
    }
    if (!common::MensagemDialogo("Confirma o " + Label1->Caption() + " ?", "Sangria/Suprimento", "PERGUNTA")) return;
    if (Tag() == 0) {
        std::vector<std::string> comprovante;
        const std::string m = RegistraSangria(dm_, ecf_, valor, edtOBS->Text(), &comprovante);
        if (!m.empty()) {
            common::MensagemDialogo(m, "Sangria/Suprimento", "ERRO");
            EdtValor->SetFocus();
            Atualiza();
            return;
        }
        ImprimeLinhas(rel_, comprovante);
    } else {
        if (ecf_.SuprimentoECF(valor) != 0) return;
        ecf_.GravaSuprimentoECF(valor);
        ImprimeLinhas(rel_, ComprovanteSangriaSuprimento(false, valor, dm_.sessao.CodUsu, dm_.sessao.NomeUsu,
                                                         edtOBS->Text()));
    }
    common::MensagemDialogo("Processo Concluído", "Sangria/Suprimento", "INFO");
    Close();
}

TfrmEntradaValoresDiversos::TfrmEntradaValoresDiversos(ui::Component* owner) : TForm(owner) {
    SetName("frmEntradaValoresDiversos");
    SetCaption("Entrada de Valores");
    SetPosition(ui::Position::ScreenCenter);
    SetClientSize(420, 220);
    SetKeyPreview(true);
    pnlCaption = new ui::Panel(this);
    pnlCaption->SetParent(this);
    pnlCaption->SetBounds(0, 0, 420, 36);
    edtValor = Campo<ui::CurrencyEdit>(this, "edtValor", 110, 60, 200);
    edtValor->SetVisible(false);
    edtMemo = new ui::Memo(this);
    edtMemo->SetName("edtMemo");
    edtMemo->SetParent(this);
    edtMemo->SetBounds(16, 44, 388, 110);
    edtMemo->SetVisible(false);
    btnCancela = Botao(this, "btnCancela", "Cancelar ( ESC )", 16, 170);
    btnConfirma = Botao(this, "btnConfirma", "Confirmar ( CTRL + ENTER )", 204, 170);
    btnConfirma->SetWidth(200);
    btnConfirma->SetDefault(true);
    btnConfirma->SetModalResult(ui::mrOk);
    btnCancela->SetModalResult(ui::mrCancel);
    OnKeyDown = [this](ui::Component&, ui::Word& key, ui::ShiftState s) {
        if (key == ui::VK_ESCAPE) {
            key = 0;
            SetModalResult(ui::mrCancel);
        } else if (key == ui::VK_RETURN && s.Has(ui::ssCtrl)) {
            key = 0;
            SetModalResult(ui::mrOk);
        }
    };
    OnShow = [this](ui::Component&) {
        const bool memo = TipoEntrada == TfrmEntradaValoresDiversosTipo::etrMemo;
        edtMemo->SetVisible(memo);
        edtValor->SetVisible(!memo);
        if (memo) edtMemo->SetFocus();
        else edtValor->SetFocus();
    };
    Criado();
}

bool TfrmEntradaValoresDiversos::ValorEmReais(double& valor, const std::string& titulo) {
    TfrmEntradaValoresDiversos f;
    f.SetCaption(titulo);
    f.pnlCaption->SetCaption(titulo);
    f.edtValor->SetValue(valor);
    if (f.ShowModal() != ui::mrOk) return false;
    valor = f.edtValor->Value();
    return true;
}

bool TfrmEntradaValoresDiversos::ValorMemo(std::string& valor, const std::string& titulo) {
    TfrmEntradaValoresDiversos f;
    f.TipoEntrada = TfrmEntradaValoresDiversosTipo::etrMemo;
    f.SetCaption(titulo);
    f.pnlCaption->SetCaption(titulo);
    f.edtMemo->SetText(valor);
    if (f.ShowModal() != ui::mrOk) return false;
    valor = util::UpperCase(f.edtMemo->Text());
    return true;
}

TfrmConfereCaixa::TfrmConfereCaixa(ui::Component* owner, TDM& dm) : TForm(owner), dm_(dm) {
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
    tvConfere->SetParent(this);
    tvConfere->SetBounds(16, 56, 388, 220);
    common::CriaRotulo(this, this, "Caixa :", 16, 290, 60, 18);
    lblTotCaixa = common::CriaRotulo(this, this, "", 80, 290, 140, 18);
    common::CriaRotulo(this, this, "Soma :", 210, 290, 60, 18);
    lblSOma = common::CriaRotulo(this, this, "", 274, 290, 140, 18);
    cbbMoedas->OnKeyPress = [this](ui::Component&, char32_t& k) {
        if (k == 13) {
            k = 0;
            edtValor->SetFocus();
        }
    };
    edtValor->OnKeyPress = [this](ui::Component&, char32_t& k) {
        if (k == 13) {
            k = 0;
            Acrescenta();
        }
    };
    tvConfere->OnKeyDown = [this](ui::Component&, ui::Word& key, ui::ShiftState) {
        if (key == ui::VK_DELETE) Remove(tvConfere->ItemIndex());
    };
    OnShow = [this](ui::Component&) { FormShow(); };
    Criado();
}

void TfrmConfereCaixa::FormShow() {
    lblTotCaixa->SetCaption(Reais(Valor));
    entradas_.clear();
    tvConfere->Items().Clear();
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
    const std::string& v = moedas_[static_cast<std::size_t>(i)].second;
    EntradaConferencia e;
    e.descricao = moedas_[static_cast<std::size_t>(i)].first;
    e.tipo = v.empty() ? 'M' : v[0];
    Currency::TryFromString(v.substr(v.empty() ? 0 : 1), e.cotacao);
    e.valor = Currency::FromDouble(edtValor->Value());
    entradas_.push_back(e);
    tvConfere->Items().Add(util::PadRight(e.descricao, 24) + sys::FormatCurr("0.00", e.valor));
    cbbMoedas->SetFocus();
    Soma();
}

void TfrmConfereCaixa::Remove(int indice) {
    if (indice < 0 || indice >= static_cast<int>(entradas_.size())) return;
    entradas_.erase(entradas_.begin() + indice);
    tvConfere->Items().Delete(indice);
    Soma();
}

void TfrmConfereCaixa::Soma() {
    ValorAdicionado = SomaConferencia(entradas_);
    lblSOma->SetCaption(Reais(ValorAdicionado));
    ui::Font f = lblSOma->Font();
    f.color = Valor > ValorAdicionado ? ui::RGB(200, 0, 0) : ui::RGB(0, 140, 0);
    lblSOma->SetFont(f);
}

TFrmFechamento::TFrmFechamento(ui::Component* owner, TDM& dm, TFiscalECF& ecf) : TForm(owner), dm_(dm), ecf_(ecf) {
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
    BtnSair = Botao(this, "BtnSair", "&Sair", 284, 130);
    StatusBar1 = new ui::StatusBar(this);
    StatusBar1->SetParent(this);
    StatusBar1->AddPanel(400);
    BtnOk->OnClick = [this](ui::Component&) { BtnOkClick(); };
    BtnSair->OnClick = [this](ui::Component&) { Close(); };
    OnShow = [this](ui::Component&) { FormShow(); };
    // The printer's before-Z event writes its steps here while the form shows.
    ecf_.StatusFechamento = [this](const std::string& s) {
        if (Visible()) StatusBar1->SetPanelText(0, s);
    };
    Criado();
    ScaleForm(*this, false);
}

TFrmFechamento::~TFrmFechamento() { ecf_.StatusFechamento = nullptr; }

void TFrmFechamento::FormShow() {
    const std::string d = ecf_.DataMovimentoECF();
    if (d == "000000" || d == "010100") {
        common::MensagemDialogo("ECF sem movimento", "Fechamento de Caixa", "INFO");
        return;
    }
    const std::string texto = d.size() == 6 ? d.substr(0, 2) + "/" + d.substr(2, 2) + "/" + d.substr(4, 2) : "";
    if (!sys::TryStrToDate(texto, movimento_)) {
        common::MensagemDialogo("Erro ao buscar a data do movimento", "Fechamento de Caixa", "ERRO");
        Close();
        return;
    }
    StatusBar1->SetPanelText(0, "");
    EdtCodCaixa->SetText(std::to_string(dm_.sessao.CodCaixa));
    const std::string nome = dm_.RetornaStringTabela("DESC_CAI", "CAIXA", "COD_CAI", dm_.sessao.CodCaixa);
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
    BtnFechar->SetCancel(true);
    BtnFechar->OnClick = [this](ui::Component&) { Close(); };
    Criado();
}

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
    if (!ecf_.SemImpressora() && !ecf_.VerificaGTECF(0)) return;
    StatusBar1->SetPanelText(0, "Gravando totalizadores...");
    if (!common::MensagemDialogo("Deseja fechar o Caixa?", "Fechamento de Caixa", "PERGUNTA")) return;
    TDateTime hora = 0;
    if (!sys::TryStrToTime(EdtHora->Text(), hora)) hora = sys::Time();
    StatusBar1->SetPanelText(0, "Cancelando Pré Vendas...");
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

TfrmRelUsuario::TfrmRelUsuario(ui::Component* owner, TDM& dm, TDMRelatorios& rel) : TForm(owner), dm_(dm), rel_(rel) {
    SetName("frmRelUsuario");
    SetCaption("Relatório Completo por Usuário");
    SetPosition(ui::Position::ScreenCenter);
    SetClientSize(420, 200);
    TeclasPadrao(this);
    common::CriaRotulo(this, this, "Usuário", 16, 12, 140, 18);
    cbUsuario = Campo<ui::ComboBox>(this, "cbUsuario", 16, 32, 388);
    cbUsuario->SetStyle(ui::ComboStyle::DropDownList);
    common::CriaRotulo(this, this, "Início", 16, 66, 140, 18);
    edtData = Campo<ui::MaskEdit>(this, "edtData", 16, 86, 110);
    edtData->SetEditMask("99/99/9999;1;_");
    edtTIni = Campo<ui::MaskEdit>(this, "edtTIni", 130, 86, 80);
    edtTIni->SetEditMask("!99:99:99;1;_");
    common::CriaRotulo(this, this, "Fim", 220, 66, 140, 18);
    edtDataFim = Campo<ui::MaskEdit>(this, "edtDataFim", 220, 86, 110);
    edtDataFim->SetEditMask("99/99/9999;1;_");
    edtTFim = Campo<ui::MaskEdit>(this, "edtTFim", 334, 86, 70);
    edtTFim->SetEditMask("!99:99:99;1;_");
    BtnImprimir = Botao(this, "BtnImprimir", "Imprimir", 16, 140);
    BtnImprimir->OnClick = [this](ui::Component&) { Imprimir(); };
    OnShow = [this](ui::Component&) { FormShow(); };
    Criado();
    ScaleForm(*this, false);
}

void TfrmRelUsuario::FormShow() {
    cbUsuario->Items().Clear();
    codigos_.clear();
    platform::db::TransactionScope scope(dm_.IBTransaction());
    platform::db::Query q(dm_.IBDatabaseServer());
    q.SetSQL("select COD_USU, NOME_USU from usuario order by COD_USU");
    q.Open();
    for (; !q.Eof(); q.Next()) {
        codigos_.push_back(q.FieldByName("COD_USU").AsInteger());
        cbUsuario->Items().Add(q.FieldByName("COD_USU").AsString() + " - " + q.FieldByName("NOME_USU").AsString());
        if (codigos_.back() == dm_.sessao.CodUsu) cbUsuario->SetItemIndex(static_cast<int>(codigos_.size()) - 1);
    }
    q.Close();
    scope.Commit();
    const std::string hoje = sys::FormatDateTime("dd/mm/yyyy", sys::Date());
    edtData->SetText(hoje);
    edtDataFim->SetText(hoje);
    edtTIni->SetText("00:00:00");
    edtTFim->SetText("23:59:59");
}

void TfrmRelUsuario::Imprimir() {
    const int i = cbUsuario->ItemIndex();
    if (i < 0) return;
    TDateTime ini = 0, fim = 0;
    if (!sys::TryStrToDateTime(edtData->Text() + " " + edtTIni->Text(), ini) ||
        !sys::TryStrToDateTime(edtDataFim->Text() + " " + edtTFim->Text(), fim)) {
        common::MensagemDialogo("Período inválido", "Relatório por Usuário", "ERRO");
        return;
    }
    const RelatorioPorUsuario r =
        RelatorioUsuario(dm_, codigos_[static_cast<std::size_t>(i)], cbUsuario->Items()[i], ini, fim);
    ImprimeLinhas(rel_, r.linhas);
    if (common::MensagemDialogo("Deseja Abrir a tela de Conferência?", "Conferência de Moedas", "PERGUNTA")) {
        TfrmConfereCaixa c(nullptr, dm_);
        c.Valor = r.totalEmCaixa;
        c.ShowModal();
    }
}

TFrmConsVendasCaixa::TFrmConsVendasCaixa(ui::Component* owner, TDM& dm, TDMRelatorios& rel)
    : TForm(owner), dm_(dm), rel_(rel) {
    SetName("FrmConsVendasCaixa");
    SetCaption("Consulta de Vendas");
    SetPosition(ui::Position::ScreenCenter);
    SetClientSize(520, 450);
    TeclasPadrao(this);
    common::CriaRotulo(this, this, "Resumo de Vendas", 16, 8, 300, 18);
    common::CriaRotulo(this, this, "Início", 16, 32, 140, 18);
    EdtDataIni = Campo<ui::MaskEdit>(this, "EdtDataIni", 16, 52, 100);
    EdtDataIni->SetEditMask("00/00/0000;1;_");
    edtHoraIni = Campo<ui::MaskEdit>(this, "edtHoraIni", 120, 52, 80);
    edtHoraIni->SetEditMask("!90:00:00;1;_");
    common::CriaRotulo(this, this, "Fim", 220, 32, 140, 18);
    EdtDataFim = Campo<ui::MaskEdit>(this, "EdtDataFim", 220, 52, 100);
    EdtDataFim->SetEditMask("00/00/0000;1;_");
    EdtHoraFim = Campo<ui::MaskEdit>(this, "EdtHoraFim", 324, 52, 80);
    EdtHoraFim->SetEditMask("!90:00:00;1;_");
    ckSuprimento = Campo<ui::CheckBox>(this, "ckSuprimento", 16, 84, 300);
    ckSuprimento->SetCaption("Mostrar Sangria e Suprimento");
    QTotalFormas.AddFieldDef("TOTAL", platform::db::DataType::Currency);
    QTotalFormas.AddFieldDef("COD_FORMA", platform::db::DataType::Integer);
    QTotalFormas.AddFieldDef("DESCRICAO", platform::db::DataType::String, 60);
    QTotalFormas.AddFieldDef("TIPO", platform::db::DataType::String, 2);
    QTotalFormas.CreateDataSet();
    ds_ = new ui::DataSource(this);
    ds_->SetDataSet(&QTotalFormas);
    DBGrid2 = new ui::DBGrid(this);
    DBGrid2->SetName("DBGrid2");
    DBGrid2->SetParent(this);
    DBGrid2->SetBounds(16, 112, 488, 196);
    DBGrid2->AddColumn("DESCRICAO", "Forma", 260);
    DBGrid2->AddColumn("TOTAL", "Total", 120).displayFormat = ",#0.00";
    DBGrid2->AddColumn("TIPO", "Tipo", 60);
    // The supply and withdrawal rows stand out in green and red (the grid
    // colours a row's text, so the dark shades keep it readable).
    DBGrid2->OnRowColor = [](platform::db::DataSet& d) -> std::optional<ui::TColor> {
        const std::string t = util::Trim(d.FieldByName("DESCRICAO").AsString());
        if (t == "SUPRIMENTO") return ui::clGreen;
        if (t == "SANGRIA") return ui::clRed;
        return std::nullopt;
    };
    DBGrid2->SetDataSource(ds_);
    common::CriaRotulo(this, this, "Total das Vendas", 384, 316, 120, 18);
    EdtTotalVendas = Campo<ui::CurrencyEdit>(this, "EdtTotalVendas", 384, 336, 120);
    EdtTotalVendas->SetReadOnly(true);
    BtnOk = Botao(this, "BtnOk", "&OK", 16, 334);
    BtnImprimir = Botao(this, "BtnImprimir", "&Imprimir", 136, 334);
    BtnSair = Botao(this, "BtnSair", "&Sair", 256, 334);
    StatusBar1 = new ui::StatusBar(this);
    StatusBar1->SetParent(this);
    StatusBar1->AddPanel(200, "ESC p/Sair");
    BtnOk->OnClick = [this](ui::Component&) { BtnOkClick(); };
    BtnImprimir->OnClick = [this](ui::Component&) { BtnImprimirClick(); };
    BtnSair->OnClick = [this](ui::Component&) { Close(); };
    OnShow = [this](ui::Component&) { FormShow(); };
    Criado();
    ScaleForm(*this, false);
}

void TFrmConsVendasCaixa::FormShow() {
    const std::string hoje = sys::FormatDateTime("dd/mm/yyyy", sys::Date());
    EdtDataIni->SetText(hoje);
    EdtDataFim->SetText(hoje);
    edtHoraIni->SetText("00:00:00");
    EdtHoraFim->SetText("23:59:59");
    BtnOkClick();
}

bool TFrmConsVendasCaixa::Periodo(TDateTime& inicio, TDateTime& fim) {
    // No application-wide handler here: an incomplete time field is mended in place.
    if (!sys::TryStrToTime(edtHoraIni->Text(), inicio)) edtHoraIni->SetText("00:00:00");
    if (!sys::TryStrToTime(EdtHoraFim->Text(), fim)) EdtHoraFim->SetText("23:59:59");
    return sys::TryStrToDateTime(EdtDataIni->Text() + " " + edtHoraIni->Text(), inicio) &&
           sys::TryStrToDateTime(EdtDataFim->Text() + " " + EdtHoraFim->Text(), fim);
}

void TFrmConsVendasCaixa::BtnOkClick() {
    TDateTime ini = 0, fim = 0;
    if (!Periodo(ini, fim)) return;
    const ResumoDeVendas r = ResumoVendas(dm_, ini, fim, ckSuprimento->Checked());
    QTotalFormas.EmptyDataSet();
    for (const LinhaResumo& l : r.linhas) {
        QTotalFormas.Append();
        QTotalFormas.FieldByName("TOTAL").SetAsCurrency(l.TOTAL);
        QTotalFormas.FieldByName("COD_FORMA").SetAsInteger(l.COD_FORMA);
        QTotalFormas.FieldByName("DESCRICAO").SetAsString(l.DESCRICAO);
        QTotalFormas.FieldByName("TIPO").SetAsString(l.TIPO);
        QTotalFormas.Post();
    }
    QTotalFormas.First();
    EdtTotalVendas->SetValue(r.total.ToDouble());
}

void TFrmConsVendasCaixa::BtnImprimirClick() {
    TDateTime ini = 0, fim = 0;
    if (!Periodo(ini, fim)) return;
    BtnOkClick();
    ImprimeLinhas(rel_, ResumoVendas(dm_, ini, fim, ckSuprimento->Checked()).impresso);
}

}  // namespace pos
