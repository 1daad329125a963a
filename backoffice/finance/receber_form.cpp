#include "backoffice/finance/receber_form.h"
#include "backoffice/finance/boletos_receber.h"
#include "backoffice/finance/extratos.h"
#include "backoffice/finance/recibos.h"
#include "backoffice/finance/venda_receber.h"

#include <common/control_builder.h>
#include <common/dialog.h>
#include <common/table_register.h>
#include <platform/report/engine.h>
#include <platform/report/preview/previewform.h>
#include <platform/report/template.h>
#include <platform/sys/datetime.h>
#include <platform/sys/format.h>
#include <platform/ui/messages.h>
#include <platform/util/text.h>

#include <chrono>
#include <limits>
#include <set>

namespace backoffice::finance {

using common::Cria;
using common::CriaRotulo;
using platform::util::Trim;

namespace {

constexpr const char* kMascaraData = "99/99/9999;1;_";

std::string Dinheiro(Currency c) { return platform::sys::FormatCurr(",#0.00", c); }
std::string DataTexto(TDateTime d) { return platform::sys::FormatDateTime("dd/mm/yyyy", d); }
Currency Valor(const common::TCurrencyEdit& e) { return Currency::FromDouble(e.Value()); }
void PoeValor(common::TCurrencyEdit& e, Currency c) { e.SetValue(c.ToDouble()); }

std::optional<TDateTime> LeData(const std::string& texto) {
    TDateTime d = 0;
    if (platform::sys::TryStrToDate(Trim(texto), d)) return d;
    return std::nullopt;
}

// The plain message box, and the Yes/No question titled "Atenção".
void Erro(const std::string& texto) { ui::ShowMessage(texto); }
void Aviso(const std::string& texto) { ui::ShowMessage(texto); }
bool Pergunta(const std::string& texto) {
    return ui::MessageBox(texto, "Atenção", ui::MB_YESNO | ui::MB_ICONQUESTION) == ui::IDYES;
}

common::TMaskEdit* CriaData(ui::Component* dono, ui::Control* pai, const char* nome, int x, int y, int w = 90) {
    auto* e = Cria<common::TMaskEdit>(dono, pai, nome, x, y, w);
    e->SetEditMask(kMascaraData);
    return e;
}

common::TCurrencyEdit* Moeda(ui::Component* dono, ui::Control* pai, const char* nome, int x, int y, int w = 110) {
    auto* e = Cria<common::TCurrencyEdit>(dono, pai, nome, x, y, w);
    e->SetDecimalPlaces(2);
    return e;
}

ui::Button* Botao(ui::Component* dono, ui::Control* pai, const char* nome, const char* texto, int x, int y, int w = 110) {
    auto* b = Cria<ui::Button>(dono, pai, nome, x, y, w, 26);
    b->SetCaption(texto);
    return b;
}

ui::Label* Valor(ui::Component* dono, ui::Control* pai, const char* nome, int x, int y) {
    auto* l = Cria<ui::Label>(dono, pai, nome, x, y, 110, 16);
    l->SetAlignment(ui::Alignment::RightJustify);
    l->SetCaption("0,00");
    return l;
}

void Fonte(ui::Control& c, ui::TColor cor, bool negrito = true) {
    ui::Font f = c.Font();
    f.color = cor;
    f.bold = negrito;
    c.SetFont(f);
}

// Esc leaves, Enter moves on (the buttons take it themselves).
void TeclasDeDialogo(common::TForm& f, ui::Button* ok, ui::Button* sair) {
    f.SetKeyPreview(true);
    f.OnKeyDown = [&f, ok, sair](ui::Component&, ui::Word& key, ui::ShiftState) {
        if (key == ui::VK_ESCAPE) {
            key = 0;
            f.Close();
        } else if (key == ui::VK_RETURN && f.ActiveControl() != ok && f.ActiveControl() != sair) {
            key = 0;
            f.SelectNext(f.ActiveControl());
        }
    };
}

}  // namespace

GanchosReceber& Ganchos() {
    static GanchosReceber g;
    return g;
}

// ================================================================= pending instalment

TFrmParcelaPendente::TFrmParcelaPendente(ui::Component* owner) : TForm(owner) {
    SetName("FrmParcelaPendente");
    SetCaption("Parcela Pendente");
    SetPosition(ui::Position::ScreenCenter);
    SetClientSize(330, 130);
    CriaRotulo(this, this, "Data Emissão", 10, 8);
    EdtEmissao = CriaData(this, this, "EdtEmissao", 10, 26);
    CriaRotulo(this, this, "Vencimento", 110, 8);
    EdtVenc = CriaData(this, this, "EdtVenc", 110, 26);
    CriaRotulo(this, this, "Valor", 210, 8);
    EdtValor = Moeda(this, this, "EdtValor", 210, 26);
    BtnOk = Botao(this, this, "BtnOk", "&OK", 130, 80, 90);
    BtnCancelar = Botao(this, this, "BtnCancelar", "&Cancelar", 228, 80, 90);
    BtnOk->OnClick = [this](ui::Component&) { BtnOkClick(); };
    BtnCancelar->OnClick = [this](ui::Component&) { SetModalResult(ui::mrCancel); };
    for (auto* e : {EdtEmissao, EdtVenc})
        e->OnExit = [this, e](ui::Component&) { DataExit(*e); };
    TeclasDeDialogo(*this, BtnOk, BtnCancelar);
    Criado();
}

bool TFrmParcelaPendente::DataExit(common::TMaskEdit& e) {
    if (BtnCancelar->Focused()) return true;
    if (LeData(e.Text())) return true;
    Aviso("Data Inválida");
    if (e.CanFocus()) e.SetFocus();
    return false;
}

TDateTime TFrmParcelaPendente::Emissao() const { return LeData(EdtEmissao->Text()).value_or(0); }
TDateTime TFrmParcelaPendente::Vencimento() const { return LeData(EdtVenc->Text()).value_or(0); }

void TFrmParcelaPendente::BtnOkClick() {
    if (Valor(*EdtValor) == Currency()) {
        Aviso("Digite o Valor da Parcela");
        if (EdtValor->CanFocus()) EdtValor->SetFocus();
        return;
    }
    if (!DataExit(*EdtEmissao) || !DataExit(*EdtVenc)) return;
    if (Vencimento() < Emissao()) {
        Aviso("A data de vencimento não pode ser menor que a data de emissão");
        if (EdtVenc->CanFocus()) EdtVenc->SetFocus();
        return;
    }
    SetModalResult(ui::mrOk);
}

// ================================================================= settlement dialog

TFrmRecebimento::TFrmRecebimento(ui::Component* owner, Recebimento& servico, PedidoBaixa pedido,
                                 const ParametrosRecebimento& p)
    : TForm(owner), servico_(servico), pedido_(std::move(pedido)), parametros_(p) {
    SetName("FrmRecebimento");
    SetCaption("Recebimento");
    SetPosition(ui::Position::ScreenCenter);
    SetClientSize(380, 300);
    int y = 10;
    auto linha = [&](const char* rotulo, const char* nome) {
        CriaRotulo(this, this, rotulo, 14, y + 3, 140);
        auto* e = Moeda(this, this, nome, 160, y, 130);
        y += 30;
        return e;
    };
    EdtTotalBruto = linha("Valor Bruto", "EdtTotalBruto");
    EdtDevol = linha("Devol.", "EdtDevol");
    EdtAcres = linha("Acréscimo", "EdtAcres");
    EdtDesc = linha("Desconto", "EdtDesc");
    EdtTotalLiq = linha("Valor Líquido", "EdtTotalLiq");
    EdtValorRec = linha("Valor Recebido", "EdtValorRec");
    for (auto* e : {EdtTotalBruto, EdtDevol, EdtTotalLiq}) e->SetReadOnly(true);
    CriaRotulo(this, this, "Data do Recebimento", 14, y + 3, 140);
    EdtData = CriaData(this, this, "EdtData", 160, y, 100);
    y += 30;
    CriaRotulo(this, this, "Forma de Pagamento", 14, y + 3, 140);
    ComboForma = Cria<common::TComboBox>(this, this, "ComboForma", 160, y, 200);
    ComboForma->SetStyle(ui::ComboStyle::DropDownList);
    y += 40;
    BtnOk = Botao(this, this, "BtnOk", "&OK", 170, y, 90);
    BtnCancelar = Botao(this, this, "BtnCancelar", "&Cancelar", 270, y, 90);
    BtnOk->OnClick = [this](ui::Component&) { BtnOkClick(); };
    BtnCancelar->OnClick = [this](ui::Component&) { SetModalResult(ui::mrCancel); };
    EdtAcres->OnExit = [this](ui::Component&) { RecalculaLiquido(); };
    EdtDesc->OnExit = [this](ui::Component&) { RecalculaLiquido(); };

    Currency bruto, devol, liquido;
    for (const auto& l : pedido_.linhas) {
        bruto += l.valores.valor;
        devol += l.valores.devolucao;
        juros_ += l.valores.acrescimo;
        liquido += l.valores.total;
    }
    PoeValor(*EdtTotalBruto, bruto);
    PoeValor(*EdtDevol, devol);
    PoeValor(*EdtAcres, juros_);
    PoeValor(*EdtDesc, Currency());
    PoeValor(*EdtTotalLiq, liquido);
    PoeValor(*EdtValorRec, liquido);
    EdtData->SetText(DataTexto(platform::sys::Date()));
    const bool acrescimo = common::Acesso(kAcessoAcrescimoDesconto, "I");
    EdtAcres->SetReadOnly(!acrescimo);
    EdtDesc->SetReadOnly(!acrescimo);
    EdtData->SetReadOnly(!common::Acesso(kAcessoDataRecebimento, "I"));
    try {
        formas_ = servico_.Formas();
    } catch (const std::exception&) {
        Erro("Erro ao buscar as formas de pagamento");
    }
    for (const auto& f : formas_) ComboForma->Items().Add(f.item);
    if (!formas_.empty()) ComboForma->SetItemIndex(0);
    OnShow = [this](ui::Component&) { FormShow(); };
    TeclasDeDialogo(*this, BtnOk, BtnCancelar);
    Criado();
}

void TFrmRecebimento::FormShow() {
    ui::Control* c = EdtAcres->ReadOnly() ? static_cast<ui::Control*>(EdtValorRec) : EdtAcres;
    if (c->CanFocus()) c->SetFocus();
}

void TFrmRecebimento::RecalculaLiquido() {
    const Currency liquido = Valor(*EdtTotalBruto) - Valor(*EdtDevol) + Valor(*EdtAcres) - Valor(*EdtDesc);
    PoeValor(*EdtTotalLiq, liquido);
    PoeValor(*EdtValorRec, liquido);
}

void TFrmRecebimento::BtnOkClick() {
    pedido_.recebido = Valor(*EdtValorRec);
    pedido_.acrescimo = Valor(*EdtAcres);
    pedido_.desconto = Valor(*EdtDesc);
    pedido_.liquidoMostrado = Valor(*EdtTotalLiq);
    pedido_.data = LeData(EdtData->Text()).value_or(platform::sys::Date());
    const int i = ComboForma->ItemIndex();
    pedido_.codForma = i >= 0 && i < static_cast<int>(formas_.size()) ? formas_[static_cast<std::size_t>(i)].codigo : 0;
    PlanoBaixa plano = servico_.Planeja(pedido_);
    if (!plano.ok()) {
        Aviso(plano.recusa);
        ui::Control* c = plano.campo == "EdtAcres" ? static_cast<ui::Control*>(EdtAcres) : EdtValorRec;
        if (c->CanFocus()) c->SetFocus();
        return;
    }
    if (!Pergunta("Confirma o Recebimento?")) return;
    PoeValor(*EdtTotalLiq, plano.liquido);
    pedido_.liquidoMostrado = plano.liquido;
    pedido_.pendente = {};
    if (plano.pendente > Currency()) {
        if (!parametros_.perguntaPendente) {
            pedido_.pendente.tipo = Pendente::Tipo::Automatica;
        } else if (!Pergunta("Deseja Gerar a parcela do valor pendente?")) {
            pedido_.pendente.tipo = Pendente::Tipo::Nenhuma;
        } else {
            const auto& ultima = pedido_.linhas[plano.partes.size() - 1];
            TFrmParcelaPendente p(this);
            const TDateTime hoje = platform::sys::Date();
            p.EdtEmissao->SetText(DataTexto(parametros_.manterData ? ultima.emissao : hoje));
            p.EdtVenc->SetText(DataTexto(parametros_.manterData ? ultima.vencto : platform::sys::IncDay(hoje, 30)));
            PoeValor(*p.EdtValor, plano.pendente);
            if (p.ShowModal() == ui::mrOk)
                pedido_.pendente = {Pendente::Tipo::Informada, Valor(*p.EdtValor), p.Emissao(), p.Vencimento()};
            else
                pedido_.pendente.tipo = Pendente::Tipo::Nenhuma;
        }
    }
    resultado_ = servico_.Baixa(pedido_);
    if (!resultado_.ok) Erro(resultado_.mensagem);
    else if (resultado_.abreCheque && Ganchos().lancaCheque) Ganchos().lancaCheque();
    SetModalResult(ui::mrOk);
}

// ================================================================= return, cancellation, changes

namespace {
common::TEdit* Leitura(ui::Component* dono, ui::Control* pai, const char* rotulo, const char* nome, int x, int y, int w) {
    CriaRotulo(dono, pai, rotulo, x, y);
    auto* e = Cria<common::TEdit>(dono, pai, nome, x, y + 16, w);
    e->SetReadOnly(true);
    return e;
}
}  // namespace

TFrmCTRDevolucao::TFrmCTRDevolucao(ui::Component* owner, platform::db::Database& db, int codigo, int sequencia,
                                   Currency valor, Currency devolucao)
    : TForm(owner), db_(db), codigo_(codigo), sequencia_(sequencia) {
    SetName("FrmCTRDevolucao");
    SetCaption("Devolução");
    SetPosition(ui::Position::ScreenCenter);
    SetClientSize(300, 150);
    EdtCodigo = Leitura(this, this, "Código", "EdtCodigo", 10, 8, 70);
    EdtSeq = Cria<common::TEdit>(this, this, "EdtSeq", 84, 24, 30);
    EdtSeq->SetReadOnly(true);
    CriaRotulo(this, this, "Valor da Parcela", 130, 8);
    EdtValor = Moeda(this, this, "EdtValor", 130, 24);
    EdtValor->SetReadOnly(true);
    CriaRotulo(this, this, "Valor da Devolução", 10, 54);
    EdtDevolucao = Moeda(this, this, "EdtDevolucao", 10, 70);
    BtnOk = Botao(this, this, "BtnOk", "&OK", 100, 110, 90);
    BtnCancelar = Botao(this, this, "BtnCancelar", "&Cancelar", 196, 110, 90);
    EdtCodigo->SetText(std::to_string(codigo));
    EdtSeq->SetText(std::to_string(sequencia));
    PoeValor(*EdtValor, valor);
    PoeValor(*EdtDevolucao, devolucao);
    BtnOk->OnClick = [this](ui::Component&) { BtnOkClick(); };
    BtnCancelar->OnClick = [this](ui::Component&) { Close(); };
    TeclasDeDialogo(*this, BtnOk, BtnCancelar);
    OnShow = [this](ui::Component&) {
        if (EdtDevolucao->CanFocus()) EdtDevolucao->SetFocus();
    };
    Criado();
}

void TFrmCTRDevolucao::BtnOkClick() {
    const auto r = GravaDevolucao(db_, codigo_, sequencia_, Valor(*EdtValor), Valor(*EdtDevolucao));
    if (!r.ok) {
        Aviso(r.mensagem);
        if (!r.campo.empty()) {
            if (EdtDevolucao->CanFocus()) EdtDevolucao->SetFocus();
            return;
        }
    }
    SetModalResult(ui::mrOk);
}

TFrmCancelaRecebimento::TFrmCancelaRecebimento(ui::Component* owner, platform::db::Database& db) : TForm(owner), db_(db) {
    SetName("FrmCancelaRecebimento");
    SetCaption("Cancelamento de Recebimento");
    SetPosition(ui::Position::ScreenCenter);
    SetClientSize(520, 220);
    EdtCod = Leitura(this, this, "Código", "EdtCod", 10, 8, 70);
    EdtSeq = Leitura(this, this, "Seq.", "EdtSeq", 86, 8, 40);
    EdtEmissao = Leitura(this, this, "Emissão", "EdtEmissao", 132, 8, 90);
    EdtVencimento = Leitura(this, this, "Vencimento", "EdtVencimento", 228, 8, 90);
    EdtRecebimento = Leitura(this, this, "Recebimento", "EdtRecebimento", 324, 8, 90);
    EdtDocumento = Leitura(this, this, "Documento", "EdtDocumento", 10, 52, 160);
    CriaRotulo(this, this, "Valor Bruto", 176, 52);
    EdtValorBruto = Moeda(this, this, "EdtValorBruto", 176, 68);
    CriaRotulo(this, this, "Valor Recebido", 292, 52);
    EdtValorRecebido = Moeda(this, this, "EdtValorRecebido", 292, 68);
    EdtTipoRec = Leitura(this, this, "Tipo Rec.", "EdtTipoRec", 408, 52, 100);
    EdtCodCli = Leitura(this, this, "Cód.Cliente", "EdtCodCli", 10, 96, 70);
    EdtNomeCli = Leitura(this, this, "Descrição do Cliente", "EdtNomeCli", 86, 96, 420);
    for (auto* e : {EdtValorBruto, EdtValorRecebido}) e->SetReadOnly(true);
    BtnOk = Botao(this, this, "BtnOk", "&OK", 320, 170, 90);
    BtnSair = Botao(this, this, "BtnSair", "&Sair", 416, 170, 90);
    BtnOk->OnClick = [this](ui::Component&) { BtnOkClick(); };
    BtnSair->OnClick = [this](ui::Component&) { Close(); };
    TeclasDeDialogo(*this, BtnOk, BtnSair);
    Criado();
}

void TFrmCancelaRecebimento::BtnOkClick() {
    if (Pergunta("Confirma o Cancelamento do Recebimento desta Parcela?")) {
        const auto r = CancelaRecebimento(db_, platform::sys::StrToIntDef(Trim(EdtCod->Text()), 0),
                                          platform::sys::StrToIntDef(Trim(EdtSeq->Text()), 0));
        if (!r.ok) {
            if (r.mensagem == common::kSemPermissao) common::MostraSemPermissao();
            else Erro(r.mensagem);
        }
    }
    if (aoTerminar) aoTerminar();
    SetModalResult(ui::mrOk);
}

TFrmAlteraParcela::TFrmAlteraParcela(ui::Component* owner, platform::db::Database& db) : TForm(owner), db_(db) {
    SetName("FrmAlteraParcela");
    SetCaption("Alterar Parcelas");
    SetPosition(ui::Position::ScreenCenter);
    SetClientSize(560, 120);
    EdtCodigo = Leitura(this, this, "Código", "EdtCodigo", 10, 8, 60);
    EdtSeq = Leitura(this, this, "Seq.", "EdtSeq", 76, 8, 36);
    CriaRotulo(this, this, "Data Emissão", 118, 8);
    EdtEmissao = CriaData(this, this, "EdtEmissao", 118, 24);
    CriaRotulo(this, this, "Data Venc.", 214, 8);
    EdtVenc = CriaData(this, this, "EdtVenc", 214, 24);
    CriaRotulo(this, this, "Data Pagto", 310, 8);
    EdtPagto = CriaData(this, this, "EdtPagto", 310, 24);
    CriaRotulo(this, this, "Valor", 406, 8);
    EdtValor = Moeda(this, this, "EdtValor", 406, 24, 90);
    EdtParcela = Leitura(this, this, "Parc.", "EdtParcela", 502, 8, 44);
    BtnOk = Botao(this, this, "BtnOk", "&Ok", 360, 76, 90);
    BtnSair = Botao(this, this, "BtnSair", "&Sair", 456, 76, 90);
    BtnOk->OnClick = [this](ui::Component&) { BtnOkClick(); };
    BtnSair->OnClick = [this](ui::Component&) { Close(); };
    for (auto* e : {EdtEmissao, EdtVenc, EdtPagto})
        e->OnExit = [this, e](ui::Component&) {
            if (BtnSair->Focused()) return;
            const bool vazio = Trim(e->Text()).empty() || e->Text().find_first_of("0123456789") == std::string::npos;
            if (e == EdtPagto && vazio) return;
            if (!LeData(e->Text())) {
                Aviso("Data Inválida");
                if (e->CanFocus()) e->SetFocus();
            }
        };
    TeclasDeDialogo(*this, BtnOk, BtnSair);
    OnShow = [this](ui::Component&) { FormShow(); };
    Criado();
}

void TFrmAlteraParcela::FormShow() {
    original_ = Valor(*EdtValor);
    EdtPagto->SetEnabled(Tag() == 0);
}

void TFrmAlteraParcela::BtnOkClick() {
    AlteracaoParcela a;
    a.codigo = platform::sys::StrToIntDef(Trim(EdtCodigo->Text()), 0);
    a.sequencia = platform::sys::StrToIntDef(Trim(EdtSeq->Text()), 0);
    a.parcela = platform::sys::StrToIntDef(Trim(EdtParcela->Text()), 0);
    a.emissao = LeData(EdtEmissao->Text()).value_or(0);
    a.vencto = LeData(EdtVenc->Text()).value_or(0);
    a.valor = Valor(*EdtValor);
    a.valorOriginal = original_;
    a.fechamentoVenda = Tag() == 0;
    if (a.fechamentoVenda) a.pagto = LeData(EdtPagto->Text());
    const auto r = AlteraParcela(db_, a);
    if (!r.ok) {
        Aviso(r.mensagem);
        if (r.campo == "EdtValor" && EdtValor->CanFocus()) EdtValor->SetFocus();
        if (!r.campo.empty()) return;
    }
    if (aoTerminar) aoTerminar();
    SetModalResult(ui::mrOk);
}

TFrmTrocaCobranca::TFrmTrocaCobranca(ui::Component* owner, platform::db::Database& db,
                                     std::vector<std::pair<int, int>> parcelas)
    : TForm(owner), db_(db), parcelas_(std::move(parcelas)) {
    SetName("FrmTrocaCobranca");
    SetCaption("Troca Tipo de Cobrança");
    SetPosition(ui::Position::ScreenCenter);
    SetClientSize(460, 110);
    CriaRotulo(this, this, "Cod.Cobrança(*)", 10, 8);
    EdtCodCob = Cria<common::TEdit>(this, this, "EdtCodCob", 10, 24, 70);
    BtnConsCob = Cria<ui::SpeedButton>(this, this, "BtnConsCob", 82, 24, 24, 22);
    BtnConsCob->SetCaption("...");
    CriaRotulo(this, this, "Descrição do Tipo de Cobrança", 110, 8);
    EdtNomeCob = Cria<common::TEdit>(this, this, "EdtNomeCob", 110, 24, 340);
    EdtNomeCob->SetReadOnly(true);
    EdtNomeCob->SetCharCase(ui::CharCase::UpperCase);
    EdtNomeCob->SetMaxLength(50);
    BtnOk = Botao(this, this, "BtnOk", "&OK", 264, 66, 90);
    BtnCancela = Botao(this, this, "BtnCancela", "&Cancela", 360, 66, 90);
    common::DefinicaoCampoCodigo d;
    d.busca = common::BuscaNaTabela(db, "TIPO_COBRANCA", "COD_COB", "NOME_COB");
    d.mensagem = "Tipo de Cobrança não Cadastrado";
    d.semVerificar = [this] { return BtnCancela->Focused(); };
    campoCob_ = std::make_unique<common::CampoCodigo>(*EdtCodCob, *EdtNomeCob, std::move(d), BtnConsCob);
    BtnOk->OnClick = [this](ui::Component&) { BtnOkClick(); };
    BtnCancela->OnClick = [this](ui::Component&) { Close(); };
    TeclasDeDialogo(*this, BtnOk, BtnCancela);
    OnShow = [this](ui::Component&) {
        EdtCodCob->Clear();
        EdtNomeCob->Clear();
        if (EdtCodCob->CanFocus()) EdtCodCob->SetFocus();
    };
    Criado();
}

TFrmTrocaCobranca::~TFrmTrocaCobranca() { campoCob_.reset(); }

void TFrmTrocaCobranca::BtnOkClick() {
    const auto r = TrocaCobranca(db_, EdtCodCob->Text(), parcelas_);
    if (!r.ok) Erro(r.mensagem);
    if (aoTerminar) aoTerminar();
    SetModalResult(ui::mrOk);
}

// ================================================================= sale data and items

TFrmDadosVenda::TFrmDadosVenda(ui::Component* owner, platform::db::Database& db, int codVenda) : TForm(owner) {
    SetName("FrmDadosVenda");
    SetCaption("Dados ref. Venda");
    SetPosition(ui::Position::ScreenCenter);
    SetClientSize(420, 130);
    EdtAutorizado = Leitura(this, this, "Autorizado", "EdtAutorizado", 10, 8, 400);
    CriaRotulo(this, this, "Desconto", 10, 52);
    EdtDesconto = Moeda(this, this, "EdtDesconto", 10, 68);
    CriaRotulo(this, this, "Acréscimo", 130, 52);
    EdtAcrescimo = Moeda(this, this, "EdtAcrescimo", 130, 68);
    for (auto* e : {EdtDesconto, EdtAcrescimo}) e->SetReadOnly(true);
    BtnSair = Botao(this, this, "BtnSair", "&Sair", 320, 96, 90);
    BtnSair->OnClick = [this](ui::Component&) { Close(); };
    TeclasDeDialogo(*this, BtnSair, BtnSair);
    try {
        if (auto d = DadosDaVenda(db, codVenda)) {
            EdtAutorizado->SetText(d->autorizado);
            PoeValor(*EdtDesconto, d->desconto);
            PoeValor(*EdtAcrescimo, d->acrescimo);
        }
    } catch (const std::exception& e) {
        Erro(e.what());
    }
    Criado();
}

TFrmContasRecItens::TFrmContasRecItens(ui::Component* owner, platform::db::Database& db, int codEmp, int codVenda)
    : TForm(owner), db_(db), codEmp_(codEmp), codVenda_(codVenda), tr_(db, platform::db::Isolation::ReadOnlyCommitted),
      q_(db, tr_) {
    SetName("FrmContasRecItens");
    SetCaption("Itens da Venda");
    SetPosition(ui::Position::ScreenCenter);
    SetClientSize(700, 360);
    DBGrid1 = Cria<ui::DBGrid>(this, this, "DBGrid1", 8, 8, 684, 306);
    auto* fonte = new ui::DataSource(this);
    fonte->SetDataSet(&q_);
    DBGrid1->SetDataSource(fonte);
    for (auto [campo, titulo, largura, formato] : std::initializer_list<std::tuple<const char*, const char*, int, const char*>>{
             {"ORDEM", "ORDEM", 50, ""}, {"COD_PRO", "COD.", 60, ""}, {"NOME_PRO", "DESCRIÇÃO DO PRODUTO", 260, ""},
             {"QUANT", "QTD.", 70, ",#0.000"}, {"VALOR", "UNITÁRIO", 80, ",#0.000"}, {"DESCONTO", "DESCONTO", 70, ",#0.00"},
             {"CALC_TOTAL", "TOTAL", 80, ",#0.00"}})
        DBGrid1->AddColumn(campo, titulo, largura).displayFormat = formato;
    DBGrid1->ApplyColumns();
    DBGrid1->OnRowColor = [](platform::db::DataSet& d) -> std::optional<ui::TColor> {
        if (!d.FieldByName("CANCELADO").IsNull() && d.FieldByName("CANCELADO").AsInteger() == 1) return ui::clRed;
        return std::nullopt;
    };
    BtnComprovante = Botao(this, this, "BtnComprovante", "&Comprovante", 500, 322, 100);
    BtnSair = Botao(this, this, "BtnSair", "&Sair", 604, 322, 90);
    BtnComprovante->OnClick = [this](ui::Component&) { BtnComprovanteClick(); };
    BtnSair->OnClick = [this](ui::Component&) { Close(); };
    TeclasDeDialogo(*this, BtnSair, BtnSair);
    OnShow = [this](ui::Component&) {
        try {
            BuscaItensVenda(q_, codVenda_);
        } catch (const std::exception& e) {
            Erro(e.what());
        }
        BtnComprovante->SetEnabled(q_.Active() && !q_.IsEmpty());
    };
    OnClose = [this](ui::Component&, ui::CloseAction&) {
        q_.Close();
        if (tr_.InTransaction()) tr_.Commit();
    };
    Criado();
}

TFrmContasRecItens::~TFrmContasRecItens() { q_.Close(); }

void TFrmContasRecItens::BtnComprovanteClick() {
    if (ui::MessageBox("Confirma a Impressão do Comprovante?", "Impressão de Comprovante de Venda",
                       ui::MB_YESNO | ui::MB_ICONQUESTION) != ui::IDYES)
        return;
    const auto comprovante = MontaComprovanteVenda(ComprovanteDaVenda(db_, codEmp_, codVenda_));
    previa_ = comprovante.Texto();
    SaidaMatriz(this, "Comprovante de Venda", comprovante);
}

// ================================================================= the open list's totals apart

TotaisAdiados::TotaisAdiados(ui::Component* dono) : timer_(new ui::Timer(dono)) {
    timer_->SetEnabled(false);
    timer_->SetInterval(1);
    timer_->OnTimer = [this](ui::Component&) { Fatia(); };
}

void TotaisAdiados::Inicia(std::unique_ptr<LeituraAReceber> leitura, Pronto pronto) {
    Cancela();
    leitura_ = std::move(leitura);
    pronto_ = std::move(pronto);
    timer_->SetEnabled(true);
}

void TotaisAdiados::Cancela() {
    timer_->SetEnabled(false);
    leitura_.reset();
    pronto_ = nullptr;
}

void TotaisAdiados::Fatia() {
    if (!leitura_) return Cancela();
    // A slice of about a frame, so the window keeps answering meanwhile.
    const auto fim = std::chrono::steady_clock::now() + std::chrono::milliseconds(15);
    bool pronta = false;
    try {
        do pronta = leitura_->Soma(512);
        while (!pronta && std::chrono::steady_clock::now() < fim);
    } catch (const std::exception& e) {
        Cancela();
        return Erro(e.what());
    }
    if (!pronta) return;
    timer_->SetEnabled(false);
    const TotaisAReceber t = leitura_->Totais();
    auto pronto = std::move(pronto_);
    leitura_.reset();
    pronto_ = nullptr;
    if (pronto) pronto(t);
}

bool TotaisAdiados::Termina() {
    if (!leitura_) return false;
    try {
        leitura_->Soma(std::numeric_limits<std::size_t>::max());
    } catch (const std::exception& e) {
        Cancela();
        Erro(e.what());
        return true;
    }
    Fatia();
    return true;
}

// ================================================================= receivables consult

TFrmConsContasRec::TFrmConsContasRec(ui::Component* owner, platform::db::Database& db, int codEmp)
    : TForm(owner), db_(db), codEmp_(codEmp), servico_(db, codEmp, 0), tr_(db), recebidas_(db, tr_) {
    SetName("FrmConsContasRec");
    SetCaption("Consulta de Contas a Receber");
    soma_ = std::make_unique<TotaisAdiados>(this);
    SetPosition(ui::Position::ScreenCenter);
    SetClientSize(960, 560);
    auto* periodo = Cria<ui::GroupBox>(this, this, "GroupPeriodo", 8, 4, 240, 56);
    periodo->SetCaption("Período");
    EdtDataIni = CriaData(this, periodo, "EdtDataIni", 8, 22);
    CriaRotulo(this, periodo, "A", 104, 25, 14);
    EdtDataFim = CriaData(this, periodo, "EdtDataFim", 122, 22);
    auto* contas = Cria<ui::GroupBox>(this, this, "RdgContas", 256, 4, 200, 56);
    contas->SetCaption("Contas");
    RdgRecebidas = Cria<ui::RadioButton>(this, contas, "RdgRecebidas", 8, 22, 90);
    RdgRecebidas->SetCaption("Recebidas");
    RdgAReceber = Cria<ui::RadioButton>(this, contas, "RdgAReceber", 100, 22, 90);
    RdgAReceber->SetCaption("A Receber");
    auto* cliente = Cria<ui::GroupBox>(this, this, "GroupCliente", 464, 4, 380, 56);
    cliente->SetCaption("Cliente");
    EdtCodCli = Cria<common::TEdit>(this, cliente, "EdtCodCli", 8, 22, 60);
    BtnConsCli = Cria<ui::SpeedButton>(this, cliente, "BtnConsCli", 70, 22, 24, 22);
    BtnConsCli->SetCaption("...");
    EdtNomeCli = Cria<common::TEdit>(this, cliente, "EdtNomeCli", 98, 22, 274);
    EdtNomeCli->SetReadOnly(true);
    CheckEmp = Cria<ui::CheckBox>(this, this, "CheckEmp", 852, 6, 104, 20);
    CheckEmp->SetCaption("Todas as Empresas");
    BtnOk = Botao(this, this, "BtnOk", "&OK", 852, 32, 90);
    auto grade = [this](const char* nome, platform::db::DataSet& ds) {
        auto* g = Cria<ui::DBGrid>(this, this, nome, 8, 68, 944, 380);
        auto* f = new ui::DataSource(this);
        f->SetDataSet(&ds);
        g->SetDataSource(f);
        return g;
    };
    DBGridAReceber = grade("DBGridAReceber", aReceber_);
    DBGridAReceber->SetMultiSelect(true);
    fonteAReceber_ = DBGridAReceber->Source();
    for (auto [c, t] : std::initializer_list<std::pair<const char*, const char*>>{
             {"COD_CTR", "COD"}, {"SEQUENCIA_CTR", "SEQ"}, {"COD_COB", "COB."}, {"NOME_CLI", "CLIENTE"},
             {"DATA_CTR", "EMISSÃO"}, {"VENCTO_CTR", "VENCTO"}, {"DIAS", "DIAS"}, {"VALOR_CTR", "VALOR"},
             {"DEVOLUCAO_CTR", "DEVOL."}, {"JUROS_ATRASO", "TX JUROS"}, {"ACRESCIMO", "ACRESCIMO"}, {"TOTAL", "TOTAL"},
             {"COD_EMP", "EMP"}, {"COD_VENDA", "VENDA"}, {"CAIXA_EMISSAO_CTR", "CAIXA"}})
        DBGridAReceber->AddColumn(c, t, 70);
    DBGridAReceber->ApplyColumns();
    DBGridRecebidas = grade("DBGridRecebidas", recebidas_);
    for (auto [c, t] : std::initializer_list<std::pair<const char*, const char*>>{
             {"COD_CTR", "COD."}, {"SEQUENCIA_CTR", "SEQ"}, {"COD_COB", "COB."}, {"NOME_CLI", "CLIENTE"},
             {"DATA_CTR", "EMISSÃO"}, {"VENCTO_CTR", "VENCTO"}, {"DTPAGTO_CTR", "PAGTO"}, {"VALOR_CTR", "VALOR"},
             {"DEVOLUCAO_CTR", "DEVOL."}, {"ACRESCIMO_RECEBIDO_CTR", "ACRES.PAGO"},
             {"DESCONTO_CONCEDIDO_CTR", "DESC.CONCEDIDO"}, {"VLRPAGO_CTR", "VLR PAGO"}, {"ACRESCIMO_CTR", "ACRESC."},
             {"DESCONTO_CTR", "DESCONTO"}, {"COD_CAI", "CAIXA"}})
        DBGridRecebidas->AddColumn(c, t, 70);
    DBGridRecebidas->ApplyColumns();
    int x = 8;
    auto total = [&](const char* rotulo, const char* nome) {
        CriaRotulo(this, this, rotulo, x, 456, 90);
        auto* l = Valor(this, this, nome, x, 474);
        x += 130;
        return l;
    };
    LblBruto = total("Total Bruto", "LblBruto");
    LblAcrescimo = total("Acréscimo", "LblAcrescimo");
    LblDesconto = total("Desconto", "LblDesconto");
    LblDevolucao = total("Devolução", "LblDevolucao");
    LblLiquido = total("Total Líquido", "LblLiquido");
    BtnTrocaCobranca = Botao(this, this, "BtnTrocaCobranca", "&Trocar Tipo de Cobrança", 560, 520, 180);
    BtnItens = Botao(this, this, "BtnItens", "&Itens", 746, 520, 100);
    BtnSair = Botao(this, this, "BtnSair", "&Sair", 852, 520, 100);
    common::DefinicaoCampoCodigo d;
    d.busca = common::BuscaNaTabela(db, "CLIENTE", "COD_CLI", "NOME_CLI");
    d.mensagem = "Cliente não Cadastrado";
    d.consulta = "FrmConsCli";
    d.tag = 8;
    d.criaConsulta = [] { return Ganchos().consultaCliente ? Ganchos().consultaCliente() : nullptr; };
    d.focoAposConsulta = BtnOk;
    d.semVerificar = [this] { return BtnSair->Focused(); };
    campoCli_ = std::make_unique<common::CampoCodigo>(*EdtCodCli, *EdtNomeCli, std::move(d), BtnConsCli);
    RdgRecebidas->OnClick = [this](ui::Component&) { TrocaContas(); };
    RdgAReceber->OnClick = [this](ui::Component&) { TrocaContas(); };
    BtnOk->OnClick = [this](ui::Component&) { BtnOkClick(); };
    BtnTrocaCobranca->OnClick = [this](ui::Component&) { BtnTrocaCobrancaClick(); };
    DBGridAReceber->OnDblClick = [this](ui::Component&) { BtnTrocaCobrancaClick(); };
    BtnItens->OnClick = [this](ui::Component&) {
        platform::db::DataSet& ds = RdgAReceber->Checked() ? static_cast<platform::db::DataSet&>(aReceber_)
                                                           : static_cast<platform::db::DataSet&>(recebidas_);
        const int venda = ds.Active() && !ds.IsEmpty() && !ds.FieldByName("COD_VENDA").IsNull()
                              ? ds.FieldByName("COD_VENDA").AsInteger() : 0;
        TFrmContasRecItens i(this, db_, codEmp_, venda);
        i.SetTag(RdgAReceber->Checked() ? 2 : 1);
        i.ShowModal();
    };
    BtnSair->OnClick = [this](ui::Component&) { Close(); };
    TeclasDeDialogo(*this, BtnOk, BtnSair);
    OnShow = [this](ui::Component&) {
        RdgAReceber->SetChecked(true);
        const std::string hoje = DataTexto(platform::sys::Date());
        EdtDataIni->SetText(hoje);
        EdtDataFim->SetText(hoje);
        EdtCodCli->Clear();
        EdtNomeCli->Clear();
        CheckEmp->SetChecked(true);
        TrocaContas();
    };
    OnClose = [this](ui::Component&, ui::CloseAction&) {
        soma_->Cancela();
        aReceber_.Close();
        recebidas_.Close();
        if (tr_.InTransaction()) tr_.Commit();
    };
    Criado();
}

TFrmConsContasRec::~TFrmConsContasRec() {
    campoCli_.reset();
    soma_->Cancela();
    aReceber_.Close();
    recebidas_.Close();
}

void TFrmConsContasRec::TrocaContas() {
    soma_->Cancela();
    if (tr_.InTransaction()) tr_.Commit();
    aReceber_.Close();
    recebidas_.Close();
    for (auto* l : {LblBruto, LblAcrescimo, LblDesconto, LblDevolucao, LblLiquido}) l->SetCaption("0,00");
    const bool aReceber = RdgAReceber->Checked();
    DBGridAReceber->SetVisible(aReceber);
    DBGridRecebidas->SetVisible(!aReceber);
    BtnTrocaCobranca->SetEnabled(aReceber);
}

void TFrmConsContasRec::BtnOkClick() {
    const TDateTime ini = LeData(EdtDataIni->Text()).value_or(0), fim = LeData(EdtDataFim->Text()).value_or(0);
    if (static_cast<int>(fim) < static_cast<int>(ini)) {
        Aviso("A data final não pode ser menor que a data inicial");
        if (EdtDataFim->CanFocus()) EdtDataFim->SetFocus();
        return;
    }
    const std::optional<int> cli = campoCli_->Inteiro() > 0 ? std::optional<int>(campoCli_->Inteiro()) : std::nullopt;
    const std::optional<int> emp = CheckEmp->Checked() ? std::nullopt : std::optional<int>(codEmp_);
    soma_->Cancela();
    try {
        if (RdgAReceber->Checked()) {
            FiltroAReceber f;
            f.codCli = cli;
            f.vencimento = std::make_pair(ini, fim);
            f.codEmp = emp;
            f.dataJuros = platform::sys::Date();
            // As the whole read did: the received list's transaction ends here.
            if (tr_.InTransaction()) tr_.Commit();
            tr_.StartTransaction();
            soma_->Inicia(std::make_unique<LeituraAReceber>(db_, aReceber_, f, Currency(), platform::sys::Date()),
                          [this](const TotaisAReceber& t) {
                              LblBruto->SetCaption(Dinheiro(t.bruto));
                              LblAcrescimo->SetCaption(Dinheiro(t.acrescimo));
                              LblDesconto->SetCaption("0,00");
                              LblDevolucao->SetCaption(Dinheiro(t.devolucao));
                              LblLiquido->SetCaption(Dinheiro(t.liquido));
                          });
            // A first page that held every row has its totals at once.
            if (!aReceber_.Filling()) soma_->Termina();
            else
                for (auto* l : {LblBruto, LblAcrescimo, LblDesconto, LblDevolucao, LblLiquido}) l->SetCaption("...");
        } else {
            servico_.BuscaRecebidasPeriodo(recebidas_, ini, fim, cli, emp);
            const auto t = Recebimento::SomaRecebidas(recebidas_);
            LblBruto->SetCaption(Dinheiro(t.bruto));
            LblAcrescimo->SetCaption(Dinheiro(t.acrescimo));
            LblDesconto->SetCaption(Dinheiro(t.desconto));
            LblDevolucao->SetCaption(Dinheiro(t.devolucao));
            LblLiquido->SetCaption(Dinheiro(t.recebido));
        }
    } catch (const std::exception& e) {
        Erro(e.what());
    }
}

void TFrmConsContasRec::BtnTrocaCobrancaClick() {
    if (!RdgAReceber->Checked()) return;
    const auto sel = DBGridAReceber->SelectedRows();
    if (sel.empty() || !aReceber_.Active()) return Aviso("Nenhuma parcela selecionada");
    const std::set<int> marcadas(sel.begin(), sel.end());
    std::vector<std::pair<int, int>> chaves;
    int i = 0;
    for (aReceber_.First(); !aReceber_.Eof(); aReceber_.Next(), ++i)
        if (marcadas.count(i))
            chaves.emplace_back(aReceber_.FieldByName("COD_CTR").AsInteger(), aReceber_.FieldByName("SEQUENCIA_CTR").AsInteger());
    TFrmTrocaCobranca t(this, db_, std::move(chaves));
    t.aoTerminar = [this] { BtnOkClick(); };
    t.ShowModal();
}

// ================================================================= launch lookup

TFrmConsLancReceber::TFrmConsLancReceber(ui::Component* owner, platform::db::Database& db, int codEmp)
    : TForm(owner), db_(db), codEmp_(codEmp), tr_(db), q_(db, tr_) {
    SetName("FrmConsLancReceber");
    SetCaption("Consulta de Lançamento do Contas a Receber");
    SetPosition(ui::Position::ScreenCenter);
    SetClientSize(900, 520);
    RdgConsultar = Cria<ui::RadioGroup>(this, this, "RdgConsultar", 8, 4, 600, 44);
    RdgConsultar->SetCaption("Consultar por");
    RdgConsultar->SetColumns(5);
    for (const char* i : {"DATA EMISSÃO", "DATA VENCIMENTO", "CÓDIGO", "CLIENTE", "NÚMERO DOCUMENTO"})
        RdgConsultar->Items().Add(i);
    GroupPeriodo = Cria<ui::GroupBox>(this, this, "GroupPeriodo", 8, 52, 240, 56);
    GroupPeriodo->SetCaption("Período");
    EdtDataIni = CriaData(this, GroupPeriodo, "EdtDataIni", 8, 22);
    CriaRotulo(this, GroupPeriodo, "A", 104, 25, 14);
    EdtDataFim = CriaData(this, GroupPeriodo, "EdtDataFim", 122, 22);
    GroupCodigo = Cria<ui::GroupBox>(this, this, "GroupCodigo", 256, 52, 460, 56);
    EdtCodigo = Cria<common::TEdit>(this, GroupCodigo, "EdtCodigo", 8, 22, 160);
    EdtCodCli = Cria<common::TEdit>(this, GroupCodigo, "EdtCodCli", 8, 22, 70);
    BtnConsCli = Cria<ui::SpeedButton>(this, GroupCodigo, "BtnConsCli", 80, 22, 24, 22);
    BtnConsCli->SetCaption("...");
    EdtNomeCli = Cria<common::TEdit>(this, GroupCodigo, "EdtNomeCli", 108, 22, 340);
    EdtNomeCli->SetReadOnly(true);
    CheckEmp = Cria<ui::CheckBox>(this, this, "CheckEmp", 724, 60, 160, 20);
    CheckEmp->SetCaption("Todas as Empresas");
    BtnOk = Botao(this, this, "BtnOk", "&OK", 724, 84, 90);
    DBGrid1 = Cria<ui::DBGrid>(this, this, "DBGrid1", 8, 116, 884, 358);
    {
        auto* fonte = new ui::DataSource(this);
        fonte->SetDataSet(&q_);
        DBGrid1->SetDataSource(fonte);
        for (auto [campo, titulo] : std::initializer_list<std::pair<const char*, const char*>>{
                 {"COD_CTR", "CÓD."}, {"PARCELA_CTR", "PARC"}, {"SEQUENCIA_CTR", "SEQ."}, {"COD_EMP", "EMP"},
                 {"DESCRICAO", "TIPO"}, {"DATA_CTR", "EMISSÃO"}, {"VENCTO_CTR", "VENCTO."}, {"DTPAGTO_CTR", "DATA PAGTO."},
                 {"VALOR_CTR", "VLR. BRUTO"}, {"DEVOLUCAO_CTR", "DEVOL."}, {"NOME_CLI", "CLIENTE"},
                 {"ACRESCIMO_CTR", "ACRÉSCIMO"}, {"DESCONTO_CTR", "DESCONTO"}, {"ACRESCIMO_RECEBIDO_CTR", "ACRÉS.REC."},
                 {"DESCONTO_CONCEDIDO_CTR", "DESC.CONCEDIDO"}, {"VLRPAGO_CTR", "VALOR PAGO"},
                 {"NUMDOCUMENTO_CTR", "DOCUMENTO"}, {"COD_VENDA", "VENDA"}, {"OBS_CTR", "OBSERVAÇÃO"},
                 {"NOME_COB", "TIPO COBRANÇA"}})
            DBGrid1->AddColumn(campo, titulo, 80);
        DBGrid1->ApplyColumns();
    }
    BtnLocalizar = Botao(this, this, "BtnLocalizar", "&Localizar", 700, 484, 90);
    BtnSair = Botao(this, this, "BtnSair", "&Sair", 798, 484, 90);
    common::DefinicaoCampoCodigo d;
    d.busca = common::BuscaNaTabela(db, "CLIENTE", "COD_CLI", "NOME_CLI");
    d.mensagem = "Cliente não Cadastrado";
    d.consulta = "FrmConsCli";
    d.tag = 5;
    d.criaConsulta = [] { return Ganchos().consultaCliente ? Ganchos().consultaCliente() : nullptr; };
    d.focoAposConsulta = EdtDataIni;
    d.semVerificar = [this] { return BtnSair->Focused() || RdgConsultar->Focused(); };
    campoCli_ = std::make_unique<common::CampoCodigo>(*EdtCodCli, *EdtNomeCli, std::move(d), BtnConsCli);
    RdgConsultar->OnClick = [this](ui::Component&) { TrocaEscolha(); };
    BtnOk->OnClick = [this](ui::Component&) { BtnOkClick(); };
    BtnLocalizar->OnClick = [this](ui::Component&) { BtnLocalizarClick(); };
    DBGrid1->OnDblClick = [this](ui::Component&) {
        if (BtnLocalizar->Enabled()) BtnLocalizarClick();
    };
    BtnSair->OnClick = [this](ui::Component&) { Close(); };
    TeclasDeDialogo(*this, BtnOk, BtnSair);
    OnShow = [this](ui::Component&) {
        const std::string hoje = DataTexto(platform::sys::Date());
        EdtDataIni->SetText(hoje);
        EdtDataFim->SetText(hoje);
        BtnLocalizar->SetEnabled(false);
        TrocaEscolha();
    };
    OnClose = [this](ui::Component&, ui::CloseAction&) {
        q_.Close();
        if (tr_.InTransaction()) tr_.Commit();
    };
    Criado();
}

TFrmConsLancReceber::~TFrmConsLancReceber() {
    campoCli_.reset();
    q_.Close();
}

void TFrmConsLancReceber::TrocaEscolha() {
    const int e = RdgConsultar->ItemIndex();
    const std::string hoje = DataTexto(platform::sys::Date());
    const bool periodo = e == 0 || e == 1 || e == 3, codigo = e >= 2, cliente = e == 3;
    GroupPeriodo->SetEnabled(periodo || e < 0);
    GroupPeriodo->SetCaption(e == 0 ? "Data de Emissão" : e == 1 ? "Data de Vencimento" : "Período");
    GroupCodigo->SetEnabled(codigo);
    GroupCodigo->SetCaption(cliente ? "Cliente" : codigo ? "Código" : "");
    EdtCodigo->SetVisible(!cliente);
    for (ui::Control* c : std::initializer_list<ui::Control*>{EdtCodCli, BtnConsCli, EdtNomeCli}) c->SetVisible(cliente);
    if (e == 2 || e == 4 || e == 3) {
        EdtCodigo->Clear();
        EdtCodCli->Clear();
        EdtNomeCli->Clear();
    }
    if (periodo) {
        EdtDataIni->SetText(hoje);
        EdtDataFim->SetText(hoje);
    }
}

void TFrmConsLancReceber::BtnOkClick() {
    FiltroLancamentos f;
    f.escolha = RdgConsultar->ItemIndex();
    f.inicio = LeData(EdtDataIni->Text()).value_or(0);
    f.fim = LeData(EdtDataFim->Text()).value_or(0);
    f.codigo = EdtCodigo->Text();
    f.documento = EdtCodigo->Text();
    f.codCli = campoCli_->Inteiro();
    f.cancelamento = Tag() == 1;
    if (!CheckEmp->Checked()) f.codEmp = codEmp_;
    try {
        if (auto recusa = BuscaLancamentos(q_, f)) {
            Aviso(*recusa);
            ui::Control* c = f.escolha == 2 ? static_cast<ui::Control*>(EdtCodigo) : EdtDataFim;
            if (c->CanFocus()) c->SetFocus();
            return;
        }
    } catch (const std::exception& e) {
        return Erro(e.what());
    }
    BtnLocalizar->SetEnabled(!q_.IsEmpty());
    if (DBGrid1->CanFocus()) DBGrid1->SetFocus();
}

void TFrmConsLancReceber::BtnLocalizarClick() {
    // The chosen row goes back to the caller; nothing on an empty result.
    if (!q_.Active() || q_.IsEmpty()) return;
    if (Tag() == 1) {
        TFrmCancelaRecebimento c(this, db_);
        c.EdtCod->SetText(q_.FieldByName("COD_CTR").AsString());
        c.EdtSeq->SetText(q_.FieldByName("SEQUENCIA_CTR").AsString());
        c.EdtEmissao->SetText(DataTexto(q_.FieldByName("DATA_CTR").AsDateTime()));
        c.EdtVencimento->SetText(DataTexto(q_.FieldByName("VENCTO_CTR").AsDateTime()));
        if (!q_.FieldByName("DTPAGTO_CTR").IsNull()) c.EdtRecebimento->SetText(DataTexto(q_.FieldByName("DTPAGTO_CTR").AsDateTime()));
        c.EdtDocumento->SetText(q_.FieldByName("NUMDOCUMENTO_CTR").AsString());
        PoeValor(*c.EdtValorBruto, q_.FieldByName("VALOR_CTR").AsCurrency());
        PoeValor(*c.EdtValorRecebido, q_.FieldByName("VLRPAGO_CTR").AsCurrency());
        c.EdtCodCli->SetText(q_.FieldByName("COD_CLI").AsString());
        c.EdtNomeCli->SetText(q_.FieldByName("NOME_CLI").AsString());
        c.aoTerminar = [this] { BtnOkClick(); };
        c.ShowModal();
        return;
    }
    if (!q_.FieldByName("DTPAGTO_CTR").IsNull()) return Aviso("Esta parcela está paga, \nnão pode ser alterada ou excluida");
    if (aoEscolher) aoEscolher(LancamentoDe(q_));
    SetModalResult(ui::mrOk);
}

// ================================================================= receipt screen

TFrmContasRecRec::TFrmContasRecRec(ui::Component* owner, platform::db::Database& db, int codEmp, int codCaixa)
    : TForm(owner), db_(db), codEmp_(codEmp), servico_(db, codEmp, codCaixa), tr_(db), recebidas_(db, tr_),
      boletos_(db, tr_), cheques_(db, tr_) {
    SetName("FrmContasRecRec");
    SetCaption("Contas a Receber [Recebimento]");
    soma_ = std::make_unique<TotaisAdiados>(this);
    SetPosition(ui::Position::ScreenCenter);
    SetClientSize(1000, 650);
    SetKeyPreview(true);

    // ---- the search ----
    auto* topo = Cria<ui::Panel>(this, this, "PanelTopo", 0, 0, 1000, 70);
    RdgCliente = Cria<ui::RadioButton>(this, topo, "RdgCliente", 8, 6, 80);
    RdgCliente->SetCaption("Cliente");
    RdgDocumento = Cria<ui::RadioButton>(this, topo, "RdgDocumento", 8, 30, 90);
    RdgDocumento->SetCaption("Documento");
    LblCodCli = CriaRotulo(this, topo, "Cód.Cliente", 104, 6, 80);
    EdtCodCli = Cria<common::TEdit>(this, topo, "EdtCodCli", 104, 24, 70);
    EdtCodCli->SetHint("Pressione F2 para Consultar Cliente");
    BtnConsCli = Cria<ui::SpeedButton>(this, topo, "BtnConsCli", 176, 24, 24, 22);
    BtnConsCli->SetCaption("...");
    BtnConsCli->SetHint("Consultar Cliente");
    LblNomeCli = CriaRotulo(this, topo, "Descrição do Cliente", 204, 6, 200);
    EdtNomeCli = Cria<common::TEdit>(this, topo, "EdtNomeCli", 204, 24, 330);
    EdtNomeCli->SetReadOnly(true);
    EdtDocumento = Cria<common::TEdit>(this, topo, "EdtDocumento", 104, 24, 200);
    EdtDocumento->SetCharCase(ui::CharCase::UpperCase);
    EdtDocumento->SetMaxLength(20);
    CriaRotulo(this, topo, "Recebidas Após", 544, 6, 100);
    EdtDataRecebidas = CriaData(this, topo, "EdtDataRecebidas", 544, 24);
    CriaRotulo(this, topo, "Data.Ref.p/Juros", 640, 6, 110);
    EdtDataJuros = CriaData(this, topo, "EdtDataJuros", 640, 24);
    CheckEmp = Cria<ui::CheckBox>(this, topo, "CheckEmp", 740, 6, 150, 20);
    CheckEmp->SetCaption("Todas as Empresas");
    chkCalcJuros = Cria<ui::CheckBox>(this, topo, "chkCalcJuros", 740, 30, 150, 20);
    chkCalcJuros->SetCaption("Não Calcular Juros");
    BtnOk = Botao(this, topo, "BtnOk", "&OK", 896, 22, 90);
    LblSituacao = Cria<ui::Label>(this, topo, "LblSituacao", 204, 50, 300, 18);
    LblSituacao->SetCaption("");

    // ---- the tabs ----
    PageControl1 = Cria<ui::PageControl>(this, this, "PageControl1", 0, 72, 1000, 578);
    auto pagina = [](ui::PageControl& p, const char* nome, const char* titulo) {
        auto* t = new ui::TabSheet(p);
        t->SetName(nome);
        t->SetCaption(titulo);
        return t;
    };
    TabCrediario = pagina(*PageControl1, "TabCrediario", "Crediário Próprio");
    TabCheque = pagina(*PageControl1, "TabCheque", "Cheque");
    PageCredito = Cria<ui::PageControl>(this, TabCrediario, "PageCredito", 4, 4, 986, 360);
    TabAReceber = pagina(*PageCredito, "TabAReceber", "A Receber");
    TabRecebidas = pagina(*PageCredito, "TabRecebidas", "Recebidas");
    TabBoletos = pagina(*PageCredito, "TabBoletos", "Boletos");

    auto grade = [this](ui::Control* pai, const char* nome, platform::db::DataSet& ds) {
        auto* g = Cria<ui::DBGrid>(this, pai, nome, 2, 2, 976, 326);
        auto* s = new ui::DataSource(this);
        s->SetDataSet(&ds);
        g->SetDataSource(s);
        return g;
    };
    DBGridARec = grade(TabAReceber, "DBGridARec", aReceber_);
    fonteAReceber_ = DBGridARec->Source();
    DBGridARec->SetMultiSelect(true);
    const char* kMoeda = ",#0.00";
    for (auto [campo, titulo, largura] : std::initializer_list<std::tuple<const char*, const char*, int>>{
             {"COD_BOLETO", " Boleto", 44}, {"COD_CTR", "CÓD.", 56}, {"NUMDOCUMENTO_CTR", "DOCUMENTO", 90},
             {"PARCELA_CTR", "PAR", 34}, {"SEQUENCIA_CTR", "SEQ.", 34}, {"DESCRICAO", "TIPO", 100},
             {"NOME_TPV", "TIPO VENDA", 90}, {"DATA_CTR", "EMISSÃO", 84}, {"VENCTO_CTR", "VENCTO", 84},
             {"VALOR_CTR", "VLR. BRUTO", 80}, {"DEVOLUCAO_CTR", "DEVOL.", 64}, {"ACRESCIMO", "ACRÉSCIMO", 72},
             {"TOTAL", "TOTAL", 80}, {"JUROS_ATRASO", "JUROS(%)", 60}, {"DIAS", "DIAS", 40},
             {"CODIGO_DUPLICATA", "DUPLICATA", 70}, {"COD_COB", "COB", 36}, {"COD_VENDA", "VENDA", 56},
             {"DESC_PESSOA_AUTORIZADA", "AUTORIZADO", 100}, {"OBS_CTR", "OBSERVAÇÃO", 160},
             {"CAIXA_EMISSAO_CTR", "CX", 30}, {"COD_EMP", "EMP", 30}}) {
        auto& c = DBGridARec->AddColumn(campo, titulo, largura);
        if (std::string(campo) == "VALOR_CTR" || std::string(campo) == "DEVOLUCAO_CTR" ||
            std::string(campo) == "ACRESCIMO" || std::string(campo) == "TOTAL")
            c.displayFormat = kMoeda;
    }
    DBGridARec->ApplyColumns();
    DBGridRec = grade(TabRecebidas, "DBGridRec", recebidas_);
    for (auto [campo, titulo, largura] : std::initializer_list<std::tuple<const char*, const char*, int>>{
             {"COD_CTR", "COD.", 56}, {"NUMDOCUMENTO_CTR", "DOCUMENTO", 90}, {"QTD_PARC", "PAR", 40},
             {"SEQUENCIA_CTR", "SEQ.", 34}, {"DESCRICAO", "TIPO", 100}, {"NOME_TPV", "TIPO VENDA", 90},
             {"DATA_CTR", "EMISSÃO", 84}, {"VENCTO_CTR", "VENCTO", 84}, {"DTPAGTO_CTR", "PAGTO.", 84},
             {"VALOR_CTR", "VALOR", 80}, {"DEVOLUCAO_CTR", "DEVOL.", 64}, {"ACRESCIMO_CTR", "ACRÉSCIMO", 72},
             {"ACRESCIMO_RECEBIDO_CTR", "ACRÉSC.REC.", 76}, {"DESCONTO_CONCEDIDO_CTR", "DESC.CONC.", 76},
             {"VLRPAGO_CTR", "VLR. PAGO", 80}, {"DESC_PESSOA_AUTORIZADA", "AUTORIZADO", 100},
             {"OBS_CTR", "OBSERVAÇÃO", 160}, {"COD_VENDA", "VENDA", 56}, {"COD_CAI", "CX", 30},
             {"CAIXA_EMISSAO_CTR", "CX EMISSÃO", 70}, {"COD_EMP", "EMP", 30}}) {
        auto& c = DBGridRec->AddColumn(campo, titulo, largura);
        const std::string n = campo;
        if (n == "VALOR_CTR" || n == "DEVOLUCAO_CTR" || n.rfind("ACRESCIMO", 0) == 0 || n == "DESCONTO_CONCEDIDO_CTR" ||
            n == "VLRPAGO_CTR")
            c.displayFormat = kMoeda;
    }
    DBGridRec->ApplyColumns();
    DBGridBoletos = grade(TabBoletos, "DBGridBoletos", boletos_);
    DBGridBoletos->SetMultiSelect(true);
    for (auto [campo, titulo, largura] : std::initializer_list<std::tuple<const char*, const char*, int>>{
             {"COD_CEDENTE", " Cedente", 56}, {"SACADO_NOME", "Cedente", 160}, {"COD_CTR", "C. Receber", 70},
             {"DATA_DOCUMENTO", " Data Doc.", 84}, {"VENCIMENTO", " Vencimento", 84}, {"NOSSO_NUMERO", "Nosso Número", 100},
             {"VALOR_DOCUMENTO", "Valor", 80}, {"STATUS", "Status", 50}, {"OCORRENCIA", "Ocorrência", 200},
             {"REMESSA", "Remessa", 60}}) {
        auto& c = DBGridBoletos->AddColumn(campo, titulo, largura);
        if (std::string(campo) == "VALOR_DOCUMENTO") c.displayFormat = kMoeda;
    }
    DBGridBoletos->ApplyColumns();

    // ---- totals and actions of the credit tab ----
    int y = 372;
    auto total = [&](const char* rotulo, const char* nome, int x, int linha) {
        auto* l = CriaRotulo(this, TabCrediario, rotulo, x, y + linha * 20, 110);
        (void)l;
        return Valor(this, TabCrediario, nome, x + 110, y + linha * 20);
    };
    LblValorBruto = total("Total Bruto:", "LblValorBruto", 8, 0);
    LblValorAcrescimo = total("Acréscimo:", "LblValorAcrescimo", 8, 1);
    LblValorDesconto = total("Desconto:", "LblValorDesconto", 8, 2);
    LblValorDevolucao = total("Devolução:", "LblValorDevolucao", 8, 3);
    LblTotalLiquido = CriaRotulo(this, TabCrediario, "Total a Receber:", 8, y + 80, 110);
    LblTotalLiquido->SetName("LblTotalLiquido");
    LblValorLiquido = Valor(this, TabCrediario, "LblValorLiquido", 118, y + 80);
    LblLimite = total("Limite Crédito:", "LblLimite", 250, 0);
    LblSaldoDevedor = total("Saldo Devedor:", "LblSaldoDevedor", 250, 1);
    LblSaldoAtual = total("Saldo Atual:", "LblSaldoAtual", 250, 2);
    LblTotalAtrasado = total("Total Atrasado:", "LblTotalAtrasado", 250, 3);

    int bx = 500, by = y;
    auto acao = [&](const char* nome, const char* texto, int w = 118) {
        auto* b = Botao(this, TabCrediario, nome, texto, bx, by, w);
        bx += w + 4;
        if (bx > 900) {
            bx = 500;
            by += 30;
        }
        return b;
    };
    BtnSel = acao("BtnSel", "Se&lecionar");
    BtnRec = acao("BtnRec", "&Receber ");
    BtnDev = acao("BtnDev", "&Devolução");
    BtnExt = acao("BtnExt", "&Extrato");
    BtnRecibo = acao("BtnRecibo", "Rec.&Pagto.");
    BtnItens = acao("BtnItens", "&Itens");
    BtnDadosVendas = acao("BtnDadosVendas", "&Dados Venda");
    BtnFicha = acao("BtnFicha", "&Ficha");
    BtnLancar = acao("BtnLancar", "&Lançar");
    BtnObs = acao("BtnObs", "O&bservação");
    btnBoletos = acao("btnBoletos", "Gerar Boletos");
    btnImprime = acao("btnImprime", "Imprimir Boletos");
    btnExcluiBoleto = acao("btnExcluiBoleto", "Excluir Boleto");
    BtnAlterarSituacao = acao("BtnAlterarSituacao", "&Alterar Situação Cliente", 180);
    BtnSair = acao("BtnSair", "&Sair");

    PanelObs = Cria<ui::Panel>(this, TabCrediario, "PanelObs", 200, 120, 560, 90);
    CriaRotulo(this, PanelObs, "Observação", 10, 8);
    EdtObs = Cria<common::TEdit>(this, PanelObs, "EdtObs", 10, 26, 540);
    EdtObs->SetCharCase(ui::CharCase::UpperCase);
    EdtObs->SetMaxLength(60);
    Button1 = Botao(this, PanelObs, "Button1", "&Gravar", 360, 56, 90);
    Button2 = Botao(this, PanelObs, "Button2", "&Cancelar", 460, 56, 90);
    PanelObs->SetVisible(false);

    // ---- the cheque tab ----
    PageCheque = Cria<ui::PageControl>(this, TabCheque, "PageCheque", 4, 4, 986, 330);
    for (const char* t : {"A Depositar", "Depositados 1º", "Depositados 2º", "Pagos Carteira", "Devolvidos 1ª Dev.",
                          "Devolvidos 2ª Dev.", "Todos"})
        pagina(*PageCheque, "", t);
    DBGridCheque = Cria<ui::DBGrid>(this, TabCheque, "DBGridCheque", 6, 34, 980, 298);
    {
        auto* s = new ui::DataSource(this);
        s->SetDataSet(&cheques_);
        DBGridCheque->SetDataSource(s);
        for (auto [campo, titulo] : std::initializer_list<std::pair<const char*, const char*>>{
                 {"CODCHE", "COD."}, {"VALOR", "VALOR"}, {"EMISSAO", "EMISÃO"}, {"VENCTO", "VENCTO"},
                 {"PRIDEP", "1º DEP."}, {"PRIDEV", "1ª DEV."}, {"SEGDEP", "2º DEP."}, {"SEGDEV", "2ª DEV."},
                 {"PAGTO", "PAGTO"}, {"BANCO", "BANCO"}, {"AGENCIA", "AGENCIA"}, {"CONTA", "CONTA"},
                 {"NUMERO", "NUMERO"}, {"EMPRESA", "EMP"}, {"CODVENDA", "VENDA"}, {"NOME_CLIENTE", "CLIENTE"},
                 {"NOME_EMITENTE", "EMITENTE"}, {"OBS", "OBS"}}) {
            auto& c = DBGridCheque->AddColumn(campo, titulo, 70);
            if (std::string(campo) == "VALOR") c.displayFormat = kMoeda;
        }
        DBGridCheque->ApplyColumns();
    }
    y = 342;
    auto cheque = [&](const char* rotulo, const char* nome, int x, int linha) {
        CriaRotulo(this, TabCheque, rotulo, x, y + linha * 20, 150);
        return Valor(this, TabCheque, nome, x + 150, y + linha * 20);
    };
    LblAbertos = cheque("A Depositar 1º Dep.:", "LblAbertos", 8, 0);
    LblDepPri = cheque("Ch.depositados 1º Dep:", "LblDepPri", 8, 1);
    LblDepSeg = cheque("Ch.depositados 2º Dep:", "LblDepSeg", 8, 2);
    LblPagos = cheque("Ch. Pagos em Carteira:", "LblPagos", 8, 3);
    LblDevPri = cheque("Ch.Devolvidos 1ª Dev:", "LblDevPri", 300, 0);
    LblDevSeg = cheque("Ch.Devolvidos 2ª Dev:", "LblDevSeg", 300, 1);
    LblQtdCheques = cheque("Quant.Cheques:", "LblQtdCheques", 300, 2);
    LblChLimite = cheque("Limite Crédito:", "LblChLimite", 600, 0);
    LblChSaldoDevedor = cheque("Saldo Devedor:", "LblChSaldoDevedor", 600, 1);
    LblChSaldoAtual = cheque("Saldo Atual:", "LblChSaldoAtual", 600, 2);
    LblSituacaoCheque = Cria<ui::Label>(this, TabCheque, "LblSituacaoCheque", 600, y + 66, 200, 18);
    LblSituacaoCheque->SetCaption("");
    BtnFichaCheque = Botao(this, TabCheque, "BtnFichaCheque", "Ficha", 8, y + 96, 100);
    BtnLancarCheque = Botao(this, TabCheque, "BtnLancarCheque", "Lançar", 116, y + 96, 100);

    // ---- the customer code: its look-up, the lookup hook ----
    common::DefinicaoCampoCodigo d;
    d.busca = [this](const std::string& codigo) -> std::optional<common::CodigoAchado> {
        EdtDataJuros->SetText(DataTexto(platform::sys::Date()));
        auto c = servico_.Cliente(platform::sys::StrToInt(codigo));
        if (!c) return std::nullopt;
        cliente_ = *c;
        return common::CodigoAchado{codigo, c->nome + " - " + c->tipoCredito, {}};
    };
    d.mensagem = "Cliente não Cadastrado";
    d.mensagemErro = "Erro ao buscar o cliente";
    d.consulta = "FrmConsCli";
    d.tag = 7;
    // The customer lookup belongs to the customer module: the program hands it in.
    d.criaConsulta = [] { return Ganchos().consultaCliente ? Ganchos().consultaCliente() : nullptr; };
    d.verificaAposConsulta = true;
    d.focoAposConsulta = EdtCodCli;
    d.semVerificar = [this] { return RdgCliente->Focused() || RdgDocumento->Focused() || BtnSair->Focused(); };
    d.aoAchar = [this](const common::CodigoAchado&) {
        ClienteAchado(cliente_);
        // Leaving the code unchanged searches nothing: the Boletos tab keeps the focus on the
        // code, and a search on every click into the grid reloaded it under the mouse.
        if (Trim(EdtCodCli->Text()) == clienteBuscado_) return;
        Busca();
    };
    d.aoLimpar = [this] {
        clienteBuscado_.clear();
        ClienteLimpo();
        if (!Trim(EdtCodCli->Text()).empty()) Busca();
    };
    campoCliente_ = std::make_unique<common::CampoCodigo>(*EdtCodCli, *EdtNomeCli, std::move(d), BtnConsCli);

    // ---- events ----
    BtnOk->OnClick = [this](ui::Component&) {
        PageCredito->SetActivePage(TabAReceber);
        Busca();
    };
    BtnSair->OnClick = [this](ui::Component&) { Close(); };
    BtnSel->OnClick = [this](ui::Component&) { BtnSelClick(); };
    BtnRec->OnClick = [this](ui::Component&) { BtnRecClick(); };
    BtnObs->OnClick = [this](ui::Component&) { BtnObsClick(); };
    Button1->OnClick = [this](ui::Component&) { GravaObservacao(); };
    Button2->OnClick = [this](ui::Component&) {
        PanelObs->SetVisible(false);
        if (DBGridARec->CanFocus()) DBGridARec->SetFocus();
    };
    BtnAlterarSituacao->OnClick = [this](ui::Component&) { BtnAlterarSituacaoClick(); };
    BtnLancar->OnClick = [this](ui::Component&) { BtnLancarClick(); };
    auto ficha = [this](ui::Component&) {
        if (Ganchos().fichaCliente && campoCliente_->Inteiro() > 0) Ganchos().fichaCliente(campoCliente_->Inteiro());
    };
    BtnFicha->OnClick = ficha;
    BtnFichaCheque->OnClick = ficha;
    BtnLancarCheque->OnClick = [](ui::Component&) {
        if (Ganchos().lancaCheque) Ganchos().lancaCheque();
    };
    BtnDev->OnClick = [this](ui::Component&) { BtnDevClick(); };
    btnBoletos->OnClick = [this](ui::Component&) { GeraBoletos(); };
    btnExcluiBoleto->OnClick = [this](ui::Component&) { ExcluiBoletos(); };
    btnImprime->OnClick = [this](ui::Component&) { ImprimeBoletos(); };
    BtnRecibo->OnClick = [this](ui::Component&) { BtnReciboClick(); };
    BtnExt->OnClick = [this](ui::Component&) { BtnExtClick(); };
    auto vendaDaLinha = [this]() -> std::optional<int> {
        platform::db::DataSet& ds = PageCredito->ActivePage() == TabAReceber
                                        ? static_cast<platform::db::DataSet&>(aReceber_)
                                        : static_cast<platform::db::DataSet&>(recebidas_);
        if (!ds.Active() || ds.IsEmpty() || ds.FieldByName("COD_VENDA").IsNull()) return std::nullopt;
        return ds.FieldByName("COD_VENDA").AsInteger();
    };
    BtnDadosVendas->OnClick = [this, vendaDaLinha](ui::Component&) {
        if (PageCredito->ActivePage() == TabBoletos) return;
        const auto venda = vendaDaLinha();
        if (!venda) return Aviso("Parcela sem referência de venda");
        TFrmDadosVenda d(this, db_, *venda);
        d.SetTag(PageCredito->ActivePage() == TabAReceber ? 0 : 1);
        d.ShowModal();
    };
    BtnItens->OnClick = [this, vendaDaLinha](ui::Component&) {
        TFrmContasRecItens i(this, db_, codEmp_, vendaDaLinha().value_or(0));
        i.SetTag(PageCredito->ActivePage() == TabAReceber ? 0 : 3);
        i.ShowModal();
    };
    RdgCliente->OnClick = [this](ui::Component&) { TrocaModo(false); };
    RdgDocumento->OnClick = [this](ui::Component&) { TrocaModo(true); };
    EdtDocumento->OnExit = [this](ui::Component&) {
        if (!BtnSair->Focused() && !RdgCliente->Focused()) Busca();
    };
    EdtDataJuros->OnExit = [this](ui::Component&) { DataJurosExit(); };
    PageCredito->OnChange = [this](ui::Component&) { Busca(); };
    PageControl1->OnChange = [this](ui::Component&) {
        if (PageControl1->ActivePage() == TabCheque) CarregaCheques();
        else Busca();
    };
    PageCheque->OnChange = [this](ui::Component&) {
        if (campoCliente_->Inteiro() <= 0) return;
        try {
            servico_.BuscaCheques(cheques_, campoCliente_->Inteiro(), Empresa(), PageCheque->ActivePageIndex() + 1);
        } catch (const std::exception& e) {
            Erro(e.what());
        }
    };
    OnKeyDown = [this](ui::Component&, ui::Word& key, ui::ShiftState) {
        if (campoCliente_->UsaTecla(key)) return;
        if (key == ui::VK_F2 && (DBGridARec->Focused() || DBGridRec->Focused() || DBGridBoletos->Focused() ||
                                 DBGridCheque->Focused())) {
            key = 0;
            if (EdtCodCli->CanFocus()) EdtCodCli->SetFocus();
        } else if (key == ui::VK_ESCAPE) {
            key = 0;
            if (PanelObs->Visible()) {
                PanelObs->SetVisible(false);
                if (DBGridARec->CanFocus()) DBGridARec->SetFocus();
            } else {
                Close();
            }
        } else if (key == ui::VK_RETURN && dynamic_cast<common::TEdit*>(ActiveControl()) != nullptr) {
            key = 0;
            SelectNext(ActiveControl());
        }
    };
    OnShow = [this](ui::Component&) { FormShow(); };
    OnClose = [this](ui::Component&, ui::CloseAction& a) {
        common::DefinicaoConsulta d;
        d.nome = "FrmContasRecRec";
        common::GravaTipoConsulta(d, RdgDocumento->Checked() ? 1 : 0);
        soma_->Cancela();
        for (platform::db::DataSet* q : {static_cast<platform::db::DataSet*>(&aReceber_),
                                         static_cast<platform::db::DataSet*>(&recebidas_),
                                         static_cast<platform::db::DataSet*>(&boletos_),
                                         static_cast<platform::db::DataSet*>(&cheques_)})
            q->Close();
        if (tr_.InTransaction()) tr_.Commit();
        (void)a;  // whoever opened it frees it (the menu frees a screen it shows without blocking)
    };
    Criado();
}

TFrmContasRecRec::~TFrmContasRecRec() {
    PageControl1->OnChange = nullptr;
    PageCredito->OnChange = nullptr;
    PageCheque->OnChange = nullptr;
    campoCliente_.reset();
    soma_->Cancela();
    aReceber_.Close();
    recebidas_.Close();
    boletos_.Close();
    cheques_.Close();
}

std::optional<int> TFrmContasRecRec::Empresa() const {
    if (CheckEmp->Checked()) return std::nullopt;
    return codEmp_;
}

TDateTime TFrmContasRecRec::Data(const common::TMaskEdit& e) const {
    return LeData(e.Text()).value_or(platform::sys::Date());
}

void TFrmContasRecRec::Habilita(std::initializer_list<ui::Control*> cs, bool on) {
    for (auto* c : cs) c->SetEnabled(on);
}

void TFrmContasRecRec::FormShow() {
    try {
        parametros_ = servico_.Parametros();
    } catch (const std::exception& e) {
        Erro(e.what());
    }
    const std::string hoje = DataTexto(platform::sys::Date());
    EdtDataRecebidas->SetText(hoje);
    EdtDataJuros->SetText(hoje);
    EdtCodCli->Clear();
    EdtNomeCli->Clear();
    for (auto* l : {LblValorBruto, LblValorAcrescimo, LblValorDesconto, LblValorDevolucao, LblValorLiquido,
                    LblSaldoDevedor, LblSaldoAtual, LblTotalAtrasado, LblLimite})
        l->SetCaption("0,00");
    CheckEmp->SetChecked(true);
    LblSituacao->SetCaption("");
    Habilita({BtnSel, BtnRec, btnBoletos, BtnExt, BtnItens, BtnRecibo, BtnFicha}, false);
    PageControl1->SetActivePage(TabCrediario);
    PageCredito->SetActivePage(TabAReceber);
    common::DefinicaoConsulta d;
    d.nome = "FrmContasRecRec";
    int modo = 0;
    try {
        modo = common::LeTipoConsulta(d);
    } catch (const std::exception&) {
        modo = 0;
    }
    TrocaModo(modo == 1);
    if (Tag() == 101 && codcod > 0) {
        EdtCodCli->SetText(std::to_string(codcod));
        campoCliente_->Verifica();
    }
}

void TFrmContasRecRec::TrocaModo(bool documento) {
    clienteBuscado_.clear();
    RdgDocumento->SetChecked(documento);
    RdgCliente->SetChecked(!documento);
    EdtDocumento->SetVisible(documento);
    for (ui::Control* c : std::initializer_list<ui::Control*>{EdtCodCli, EdtNomeCli, BtnConsCli, LblNomeCli})
        c->SetVisible(!documento);
    LblCodCli->SetCaption(documento ? "Documento" : "Cód.Cliente");
    if (documento) {
        EdtCodCli->Clear();
        EdtNomeCli->Clear();
        if (EdtDocumento->CanFocus()) EdtDocumento->SetFocus();
    } else if (EdtCodCli->CanFocus()) {
        EdtCodCli->SetFocus();
    }
}

void TFrmContasRecRec::ClienteAchado(const ClienteRecebimento& c) {
    BtnFicha->SetEnabled(true);
    LblLimite->SetCaption(Dinheiro(c.limite));
    LblChLimite->SetCaption(Dinheiro(c.limiteCheque));
    bloqueado_ = c.bloqueado;
    if (bloqueado_) {
        LblSituacao->SetCaption("BLOQUEADO");
        Fonte(*LblSituacao, ui::clRed);
    } else {
        LblSituacao->SetCaption("");
    }
}

void TFrmContasRecRec::ClienteLimpo() {
    BtnFicha->SetEnabled(false);
    cliente_ = {};
    bloqueado_ = false;
    LblSituacao->SetCaption("");
    LblLimite->SetCaption("0,00");
}

bool TFrmContasRecRec::DataJurosExit() {
    if (Data(*EdtDataJuros) >= platform::sys::Date()) return true;
    Aviso("A data referência para juros não pode ser menor que hoje");
    if (EdtDataJuros->CanFocus()) EdtDataJuros->SetFocus();
    return false;
}

void TFrmContasRecRec::Busca() {
    if (RdgDocumento->Checked()) return BuscaPorDocumento();
    if (Trim(EdtCodCli->Text()).empty()) {
        Aviso("Digite o Código do Cliente");
        if (EdtCodCli->CanFocus()) EdtCodCli->SetFocus();
        return;
    }
    clienteBuscado_ = Trim(EdtCodCli->Text());
    try {
        if (PageCredito->ActivePage() == TabRecebidas) BuscaRecebidas();
        else if (PageCredito->ActivePage() == TabBoletos) BuscaBoletos();
        else BuscaAReceber();
    } catch (const std::exception& e) {
        Erro(e.what());
    }
}

void TFrmContasRecRec::Preenche(const FiltroAReceber& f, Currency limite, std::function<void()> pronto) {
    soma_->Cancela();
    // As the whole read did: the other lists' transaction ends here.
    if (tr_.InTransaction()) tr_.Commit();
    tr_.StartTransaction();
    soma_->Inicia(std::make_unique<LeituraAReceber>(db_, aReceber_, f, limite, platform::sys::Date()),
                  [this, pronto = std::move(pronto)](const TotaisAReceber& t) {
                      totais_ = t;
                      pronto();
                  });
    // A first page that held every row has its totals at once.
    if (!aReceber_.Filling()) return static_cast<void>(soma_->Termina());
    for (auto* l : {LblValorBruto, LblValorAcrescimo, LblValorDesconto, LblValorDevolucao, LblValorLiquido,
                    LblSaldoDevedor, LblSaldoAtual, LblTotalAtrasado})
        l->SetCaption("...");
}

void TFrmContasRecRec::MostraTotaisAReceber() {
    LblValorBruto->SetCaption(Dinheiro(totais_.bruto));
    LblValorAcrescimo->SetCaption(Dinheiro(totais_.acrescimo));
    LblValorDesconto->SetCaption("0,00");
    LblValorDevolucao->SetCaption(Dinheiro(totais_.devolucao));
    LblValorLiquido->SetCaption(Dinheiro(totais_.liquido));
}

void TFrmContasRecRec::MostraTotaisDoCliente() {
    MostraTotaisAReceber();
    LblSaldoDevedor->SetCaption(Dinheiro(totais_.liquido));
    LblSaldoAtual->SetCaption(Dinheiro(totais_.saldoAtual));
    LblTotalAtrasado->SetCaption(Dinheiro(totais_.atrasado));
}

void TFrmContasRecRec::BuscaAReceber() {
    FiltroAReceber f;
    f.codCli = campoCliente_->Inteiro();
    f.codEmp = Empresa();
    f.calculaJuros = calculaJuros_ = !chkCalcJuros->Checked();
    f.dataJuros = Data(*EdtDataJuros);
    auto acoes = [this] {
        return std::vector<ui::Control*>{BtnSel, BtnRec, btnBoletos, BtnExt, BtnItens, BtnDev, BtnObs, BtnDadosVendas};
    };
    Preenche(f, cliente_.limite, [this, acoes] {
        MostraTotaisDoCliente();
        // Read after the first page: the actions follow the figures, as when they came with it.
        const bool tem = totais_.bruto > Currency();
        for (auto* c : acoes()) c->SetEnabled(tem);
        if (!tem && DBGridARec->Focused() && EdtCodCli->CanFocus()) EdtCodCli->SetFocus();
    });
    if (!bloqueado_) {
        // From the first row, read with the first page.
        std::optional<PrimeiraParcela> primeira;
        if (!aReceber_.IsEmpty())
            primeira = PrimeiraParcela{aReceber_.FieldByName("DIAS").AsInteger(), aReceber_.FieldByName("VENCTO_CTR").AsDateTime()};
        LblSituacao->SetCaption(SituacaoCliente(primeira, platform::sys::Date(), parametros_.diasNegativacao));
        Fonte(*LblSituacao, ui::clBlack);
    }
    LblTotalLiquido->SetCaption("Total a Receber:");
    if (lembrada_) {
        for (aReceber_.First(); !aReceber_.Eof(); aReceber_.Next())
            if (aReceber_.FieldByName("COD_CTR").AsInteger() == lembrada_->first &&
                aReceber_.FieldByName("SEQUENCIA_CTR").AsInteger() == lembrada_->second)
                break;
        if (aReceber_.Eof()) aReceber_.First();
    }
    BtnRecibo->SetEnabled(false);
    btnImprime->SetVisible(false);
    // While the totals are read, a list with rows offers its actions (each finishes the totals first).
    const bool tem = soma_->Pendente() ? !aReceber_.IsEmpty() : totais_.bruto > Currency();
    for (auto* c : acoes()) c->SetEnabled(tem);
    ui::Control* foco = tem ? static_cast<ui::Control*>(DBGridARec) : EdtCodCli;
    if (foco->CanFocus()) foco->SetFocus();
}

void TFrmContasRecRec::BuscaPorDocumento() {
    FiltroAReceber f;
    f.documento = Trim(EdtDocumento->Text());
    f.codEmp = Empresa();
    f.calculaJuros = calculaJuros_;
    f.dataJuros = Data(*EdtDataJuros);
    PageCredito->SetActivePage(TabAReceber);
    auto acoes = [this] { return std::vector<ui::Control*>{BtnSel, BtnRec, btnBoletos, BtnExt, BtnItens, BtnDev, BtnDadosVendas}; };
    try {
        Preenche(f, Currency(), [this, acoes] {
            MostraTotaisAReceber();
            const bool tem = totais_.bruto > Currency();
            for (auto* c : acoes()) c->SetEnabled(tem);
        });
    } catch (const std::exception& e) {
        return Erro(e.what());
    }
    for (auto* l : {LblTotalAtrasado, LblLimite, LblSaldoDevedor, LblSaldoAtual}) l->SetCaption("0,00");
    const bool tem = soma_->Pendente() ? !aReceber_.IsEmpty() : totais_.bruto > Currency();
    for (auto* c : acoes()) c->SetEnabled(tem);
    if (tem && DBGridARec->CanFocus()) DBGridARec->SetFocus();
}

void TFrmContasRecRec::BuscaRecebidas() {
    soma_->Cancela();  // the labels are the received list's now
    servico_.BuscaRecebidas(recebidas_, campoCliente_->Inteiro(), Data(*EdtDataRecebidas), Empresa());
    const TotaisRecebidas t = Recebimento::SomaRecebidas(recebidas_);
    LblValorBruto->SetCaption(Dinheiro(t.bruto));
    LblValorAcrescimo->SetCaption(Dinheiro(t.acrescimo));
    LblValorDesconto->SetCaption(Dinheiro(t.desconto));
    LblValorDevolucao->SetCaption(Dinheiro(t.devolucao));
    LblValorLiquido->SetCaption(Dinheiro(t.recebido));
    LblTotalLiquido->SetCaption("Total Recebido:");
    Habilita({BtnSel, BtnRec, btnBoletos, BtnDev, BtnExt, BtnObs}, false);
    btnImprime->SetVisible(false);
    const bool tem = t.bruto > Currency();
    Habilita({BtnItens, BtnRecibo, BtnDadosVendas}, tem);
    if (!tem && EdtCodCli->CanFocus()) EdtCodCli->SetFocus();
}

void TFrmContasRecRec::BuscaBoletos() {
    soma_->Cancela();
    servico_.BuscaBoletos(boletos_, campoCliente_->Inteiro(), Empresa());
    // The tab shows no totals.
    LblSituacao->SetCaption("");
    for (auto* l : {LblValorBruto, LblValorAcrescimo, LblValorDesconto, LblValorDevolucao, LblValorLiquido,
                    LblSaldoDevedor, LblTotalAtrasado})
        l->SetCaption("0,00");
    LblSaldoAtual->SetCaption(Dinheiro(cliente_.limite));
    LblTotalLiquido->SetCaption("Total a Receber:");
    Habilita({BtnRecibo, BtnSel, BtnRec, btnBoletos, BtnExt, BtnItens, BtnDev, BtnObs, BtnDadosVendas, BtnLancar}, false);
    btnImprime->SetVisible(true);
    if (EdtCodCli->CanFocus()) EdtCodCli->SetFocus();
}

void TFrmContasRecRec::CarregaCheques() {
    if (RdgDocumento->Checked()) return;
    if (Trim(EdtCodCli->Text()).empty()) {
        Aviso("Digite o código do cliente");
        if (EdtCodCli->CanFocus()) EdtCodCli->SetFocus();
        return;
    }
    try {
        const TotaisCheques t = servico_.TotaisDeCheques(campoCliente_->Inteiro(), Empresa());
        LblAbertos->SetCaption(Dinheiro(t.abertos));
        LblDepPri->SetCaption(Dinheiro(t.depositadosPri));
        LblDepSeg->SetCaption(Dinheiro(t.depositadosSeg));
        LblPagos->SetCaption(Dinheiro(t.pagos));
        LblDevPri->SetCaption(Dinheiro(t.devolvidosPri));
        LblDevSeg->SetCaption(Dinheiro(t.devolvidosSeg));
        LblQtdCheques->SetCaption(std::to_string(t.quantidade));
        LblChSaldoDevedor->SetCaption(Dinheiro(t.SaldoDevedor()));
        const Currency saldo = cliente_.limiteCheque - t.SaldoDevedor();
        LblChSaldoAtual->SetCaption(Dinheiro(saldo));
        Fonte(*LblChSaldoAtual, saldo > Currency() ? ui::clWhite : ui::clYellow);
        LblChLimite->SetCaption(Dinheiro(cliente_.limiteCheque));
        LblSituacaoCheque->SetCaption(t.Situacao());
        Fonte(*LblSituacaoCheque, ui::clNavy);
    } catch (const std::exception&) {
        return Erro("erro ao buscar os totais dos cheques");
    }
    PageCheque->SetActivePageIndex(0);
    try {
        servico_.BuscaCheques(cheques_, campoCliente_->Inteiro(), Empresa(), 1);
    } catch (const std::exception& e) {
        Erro(e.what());
    }
}

std::vector<LinhaRecebimento> TFrmContasRecRec::Selecionadas() {
    soma_->Termina();  // walks every row
    std::vector<LinhaRecebimento> v;
    if (!aReceber_.Active()) return v;
    const auto sel = DBGridARec->SelectedRows();
    const std::set<int> marcadas(sel.begin(), sel.end());
    int i = 0;
    for (aReceber_.First(); !aReceber_.Eof(); aReceber_.Next(), ++i)
        if (marcadas.count(i)) v.push_back(Recebimento::LinhaDe(aReceber_));
    return v;
}

void TFrmContasRecRec::GeraBoletos() {
    const auto linhas = Selecionadas();
    if (linhas.empty()) return Aviso("Nenhuma parcela selecionada");
    const auto r = servico_.GeraBoletos(linhas);
    if (!r.ok) common::MensagemDialogo(r.mensagem, "Emissão de boletos", "ERRO");
    Busca();
}

void TFrmContasRecRec::VarianteNFe() {
    nfe_ = true;
    TabBoletos->SetTabVisible(false);
    for (auto* b : {btnBoletos, btnImprime, btnExcluiBoleto}) b->SetVisible(false);
}

void TFrmContasRecRec::ReciboMatriz() {
    finance::ReciboMatriz r;
    r.bobina = parametros_.tamanhoComprovante == "B";
    r.data = platform::sys::Date();
    r.cliente = EdtNomeCli->Text();
    r.linhasFinal = parametros_.linhasFinal;
    r.recebidas = LinhasRecebidas();
    try {
        if (parametros_.imprimePendentes) {
            platform::db::Transaction tr(db_);
            platform::db::Query q(db_, tr);
            BuscaParcelasPendentes(q, campoCliente_->Inteiro());
            r.pendentes = ParcelasPendentesDe(q);
            q.Close();
            tr.Commit();
        }
        const auto m = MontaReciboMatriz(r);
        reciboMatriz_ = m.Texto();
        SaidaMatriz(this, "Recibo", m);
    } catch (const std::exception& e) {
        Erro(e.what());
    }
}

void TFrmContasRecRec::BtnReciboClick() {
    if (!parametros_.imprimeRecibo || Trim(EdtCodCli->Text()).empty()) return;
    if (!Pergunta("Confirma a Impressão do Recibo?")) return;
    if (nfe_) return ReciboMatriz();
    if (Pergunta("Imprimir em 40 colunas?")) return Recibo40();
    std::size_t atual = 0;
    if (recebidas_.Active()) {
        const std::size_t posicao = recebidas_.RecNo();
        atual = posicao > 0 ? posicao - 1 : 0;
    }
    const auto linhas = LinhasRecebidas();
    const auto recibo = MontaReciboPagina(linhas, codigosBaixa_, atual);
    codigosBaixa_.clear();
    if (!recibo) return;
    try {
        auto r = platform::report::loadTemplate(recibo->modelo, "Arquivo " + recibo->modelo + " não encontrado");
        const auto [empresa, local] = servico_.EmpresaDoRecibo();
        r.setVariable("data_extenso", platform::sys::FormatDateTime("dddddd", platform::sys::Now()));
        r.setVariable("valor", recibo->valor);
        r.setVariable("valor_extenso", recibo->valorExtenso);
        r.setVariable("numero", recibo->numero);
        r.setVariable("recebido", EdtNomeCli->Text());
        r.setVariable("empresa", empresa);
        r.setVariable("local", local);
        platform::report::showPreview(platform::report::prepare(r));
    } catch (const std::exception& e) {
        common::MensagemDialogo(e.what(), "", "INFO");
    }
}

void TFrmContasRecRec::ImprimeBoletos() {
    if (!boletos_.Active() || boletos_.IsEmpty() || boletos_.FieldByName("COD_CEDENTE").IsNull()) return;
    const auto sel = DBGridBoletos->SelectedRows();
    if (sel.empty()) {
        common::MensagemDialogo(kNenhumBoletoSelecionado, "Emissão Boletos", "INFO");
        return;
    }
    const std::set<int> linhas(sel.begin(), sel.end());
    const int cedente = CedenteDosBoletos(boletos_, linhas);
    if (cedente == 0 || !Ganchos().imprimeBoletos) return;
    Ganchos().imprimeBoletos(cedente, [this, &linhas](boleto::TOrviBoleto& b) {
        const std::string r = PreencheTitulos(boletos_, linhas, b);
        if (!r.empty()) common::MensagemDialogo(r, "Emissão Boletos", "ERRO");
        return r;
    });
}

void TFrmContasRecRec::ExcluiBoletos() {
    const auto linhas = Selecionadas();
    if (linhas.empty()) return Aviso("Nenhuma parcela selecionada");
    if (!Pergunta("Confirma a exclusão dos boletos das parcelas selecionadas?")) return;
    const auto r = servico_.ExcluiBoletos(linhas);
    if (!r.ok) Erro(r.mensagem);
    Busca();
}

void TFrmContasRecRec::BtnSelClick() {
    // Every row and the figures in before they are all selected; with none to receive the button was off.
    if (soma_->Termina() && !BtnSel->Enabled()) return;
    for (int i = 0; i < DBGridARec->RowCount(); ++i)
        if (!DBGridARec->RowSelected(i)) DBGridARec->ToggleRow(i);
    aReceber_.First();
}

void TFrmContasRecRec::BtnRecClick() {
    // The figures in first; with nothing to receive the button was off.
    if (soma_->Termina() && !BtnRec->Enabled()) return;
    const auto selecionadas = DBGridARec->SelectedRows();
    if (selecionadas.empty() || !aReceber_.Active()) return Aviso("Nenhuma parcela selecionada");
    const std::set<int> marcadas(selecionadas.begin(), selecionadas.end());
    PedidoBaixa p;
    Currency bruto;
    int i = 0;
    for (aReceber_.First(); !aReceber_.Eof(); aReceber_.Next(), ++i)
        if (marcadas.count(i)) {
            p.linhas.push_back(Recebimento::LinhaDe(aReceber_));
            bruto += p.linhas.back().valores.valor;
        }
    if (p.linhas.empty()) return Aviso("Nenhuma parcela selecionada");
    if (bruto < Currency()) return Aviso("Impossível receber valor negativo");
    codigosBaixa_.clear();
    for (const auto& l : p.linhas) codigosBaixa_.push_back(l.codigo);
    {
        TFrmRecebimento r(this, servico_, std::move(p), parametros_);
        r.ShowModal();
    }
    // Refreshed whatever came of it: the lists show what the database holds.
    PageCredito->OnChange = nullptr;
    PageCredito->SetActivePage(TabAReceber);
    Busca();
    PageCredito->SetActivePage(TabRecebidas);
    Busca();
    PageCredito->OnChange = [this](ui::Component&) { Busca(); };
    if (EdtCodCli->CanFocus()) {
        EdtCodCli->SetFocus();
        EdtCodCli->SelectAll();
    }
    // The receipt is offered when the dialog closes (the received list is open now).
    if (parametros_.imprimeRecibo && recebidas_.Active()) BtnReciboClick();
}

void TFrmContasRecRec::BtnObsClick() {
    if (!aReceber_.Active() || aReceber_.IsEmpty()) return;
    lembrada_ = std::make_pair(aReceber_.FieldByName("COD_CTR").AsInteger(), aReceber_.FieldByName("SEQUENCIA_CTR").AsInteger());
    EdtObs->SetText(Trim(aReceber_.FieldByName("OBS_CTR").AsString()));
    PanelObs->SetVisible(true);
    if (EdtObs->CanFocus()) EdtObs->SetFocus();
}

void TFrmContasRecRec::GravaObservacao() {
    if (lembrada_) {
        const auto r = servico_.GravaObservacao(lembrada_->first, EdtObs->Text());
        if (!r.ok) Erro(r.mensagem);
    }
    PanelObs->SetVisible(false);
    if (DBGridARec->CanFocus()) DBGridARec->SetFocus();
    Busca();
}

void TFrmContasRecRec::BtnAlterarSituacaoClick() {
    // The prompt, the question and the change belong to the customer module.
    const int cod = campoCliente_->Inteiro();
    if (cod <= 0 || !Ganchos().alteraSituacao) return;
    const auto situacao = Ganchos().alteraSituacao(cod);
    if (!situacao) return;
    bloqueado_ = *situacao == "S";
    LblSituacao->SetCaption(bloqueado_ ? "BLOQUEADO" : "");
    if (bloqueado_) Fonte(*LblSituacao, ui::clRed);
    Busca();
}

void TFrmContasRecRec::BtnDevClick() {
    if (!parametros_.habilitarDevolucao) return Aviso("Não Habilitado");
    if (!aReceber_.Active() || aReceber_.IsEmpty()) return;
    {
        TFrmCTRDevolucao d(this, db_, aReceber_.FieldByName("COD_CTR").AsInteger(),
                           aReceber_.FieldByName("SEQUENCIA_CTR").AsInteger(), aReceber_.FieldByName("VALOR_CTR").AsCurrency(),
                           aReceber_.FieldByName("DEVOLUCAO_CTR").AsCurrency());
        d.ShowModal();
    }
    Busca();
}

void TFrmContasRecRec::BtnLancarClick() {
    TFrmLancContasReceber f(this, db_, codEmp_, 0);
    f.SetTag(0);
    f.ShowModal();
}

// ================================================================= hand entry

TFrmLancContasReceber::TFrmLancContasReceber(ui::Component* owner, platform::db::Database& db, int codEmp, int codCaixa)
    : TFrmCadastroNovo(owner), servico_(db, codEmp, codCaixa) {
    SetName("FrmLancContasReceber");
    SetCaption("Lançamento de Contas a Receber");
    SetClientSize(640, 420);
    ui::Control* p = Panel1;
    CriaRotulo(this, p, "Código", 10, 8);
    cod_ctr = Cria<common::TAlignedit>(this, p, "cod_ctr", 10, 24, 70);
    cod_ctr->SetReadOnly(true);
    EdtSequencia = Cria<common::TEdit>(this, p, "EdtSequencia", 84, 24, 30);
    EdtSequencia->SetReadOnly(true);
    CriaRotulo(this, p, "Data Emissão", 124, 8);
    EdtEmissao = CriaData(this, p, "EdtEmissao", 124, 24);
    CriaRotulo(this, p, "Parcela", 224, 8);
    EdtParcela = Cria<common::TEdit>(this, p, "EdtParcela", 224, 24, 50);
    common::SoDigitos(*EdtParcela);

    auto par = [&](const char* rotulo, const char* rotuloNome, const char* nome, const char* nomeDesc, int y) {
        CriaRotulo(this, p, rotulo, 10, y);
        auto* c = Cria<common::TEdit>(this, p, nome, 10, y + 16, 70);
        auto* b = Cria<ui::SpeedButton>(this, p, std::string("Btn") + nome, 82, y + 16, 24, 22);
        b->SetCaption("...");
        CriaRotulo(this, p, rotuloNome, 110, y);
        auto* n = Cria<common::TEdit>(this, p, nomeDesc, 110, y + 16, 360);
        n->SetReadOnly(true);
        n->SetCharCase(ui::CharCase::UpperCase);
        return std::make_tuple(c, n, b);
    };
    auto [cli, nomeCli, btnCli] = par("Cod.Cliente", "Descrição do Cliente", "EdtCodCli", "EdtNomeCli", 52);
    EdtCodCli = cli;
    EdtNomeCli = nomeCli;
    EdtNomeCli->SetMaxLength(50);
    CriaRotulo(this, p, "Convênio:", 480, 68);
    LblConvenio = Cria<ui::Label>(this, p, "LblConvenio", 540, 68, 100, 16);
    LblConvenio->SetCaption("");
    auto [cla, nomeCla, btnCla] =
        par("Cod.Classif.", "Descrição da Classificação", "EdtCodClassif", "EdtNomeClassif", 96);
    EdtCodClassif = cla;
    EdtNomeClassif = nomeCla;
    auto [cob, nomeCob, btnCob] = par("Cod.Cobrança", "Descrição do Tipo de Cobrança", "EdtCodCob", "EdtNomeCob", 140);
    EdtCodCob = cob;
    EdtNomeCob = nomeCob;
    CriaRotulo(this, p, "Núm. Documento", 10, 184);
    EdtDocumento = Cria<common::TEdit>(this, p, "EdtDocumento", 10, 200, 160);
    EdtDocumento->SetCharCase(ui::CharCase::UpperCase);
    EdtDocumento->SetMaxLength(20);
    CriaRotulo(this, p, "Valor", 180, 184);
    EdtValor = Moeda(this, p, "EdtValor", 180, 200);
    CriaRotulo(this, p, "Devolução", 300, 184);
    EdtDevolucao = Moeda(this, p, "EdtDevolucao", 300, 200);
    CriaRotulo(this, p, "Vencimento", 420, 184);
    EdtVenc = CriaData(this, p, "EdtVenc", 420, 200);
    CriaRotulo(this, p, "Observação", 10, 228);
    EdtObs = Cria<common::TEdit>(this, p, "EdtObs", 10, 244, 500);
    EdtObs->SetCharCase(ui::CharCase::UpperCase);
    EdtObs->SetMaxLength(60);
    CriaRotulo(this, p, "Total", 10, 272);
    EdtTotal = Moeda(this, p, "EdtTotal", 10, 288);
    EdtTotal->SetReadOnly(true);
    CriaRotulo(this, p, "Total a Receber", 130, 272);
    EdtTotalReceber = Moeda(this, p, "EdtTotalReceber", 130, 288);
    EdtTotalReceber->SetReadOnly(true);

    auto semVerificar = [this] { return TemFocoNaBarra(); };
    platform::db::Database& base = db;
    {
        common::DefinicaoCampoCodigo d;
        d.busca = [this](const std::string& codigo) -> std::optional<common::CodigoAchado> {
            totalAberto_ = Currency();
            const int cod = platform::sys::StrToInt(codigo);
            auto c = servico_.Cliente(cod);
            if (!c) return std::nullopt;
            LblConvenio->SetCaption(c->convenio);
            try {
                totalAberto_ = servico_.TotalAberto(cod);
            } catch (const std::exception&) {
                totalAberto_ = Currency();
            }
            return common::CodigoAchado{codigo, c->nome, {}};
        };
        d.mensagem = "Cliente não Cadastrado";
        d.mensagemErro = "Erro ao buscar o cliente";
        d.consulta = "FrmConsCli";
        d.tag = 4;
        d.criaConsulta = [] { return Ganchos().consultaCliente ? Ganchos().consultaCliente() : nullptr; };
        d.verificaAposConsulta = true;
        d.abreCadastro = [] {
            if (Ganchos().novoCliente) Ganchos().novoCliente();
        };
        d.semVerificar = semVerificar;
        d.aoAchar = [this](const common::CodigoAchado&) { Recalcula(); };
        d.aoLimpar = [this] { LblConvenio->SetCaption(""); };
        campoCli_ = std::make_unique<common::CampoCodigo>(*EdtCodCli, *EdtNomeCli, std::move(d), btnCli);
    }
    {
        common::DefinicaoCampoCodigo d;
        d.busca = common::BuscaNaTabela(base, "CLASSIFICACAO_CONTAS_RECEBER", "CODIGO", "DESCRICAO");
        d.mensagem = "Classificação não Cadastrada";
        d.semVerificar = semVerificar;
        campoCla_ = std::make_unique<common::CampoCodigo>(*EdtCodClassif, *EdtNomeClassif, std::move(d), btnCla);
    }
    {
        common::DefinicaoCampoCodigo d;
        d.busca = common::BuscaNaTabela(base, "TIPO_COBRANCA", "COD_COB", "NOME_COB");
        d.mensagem = "Tipo de Cobrança não Cadastrado";
        d.semVerificar = semVerificar;
        campoCob_ = std::make_unique<common::CampoCodigo>(*EdtCodCob, *EdtNomeCob, std::move(d), btnCob);
    }
    EdtEmissao->OnExit = [this](ui::Component&) {
        if (!TemFocoNaBarra()) EmissaoExit();
    };
    EdtVenc->OnExit = [this](ui::Component&) {
        if (TemFocoNaBarra() || LeData(EdtVenc->Text())) return;
        Aviso("Data Inválida");
        if (EdtVenc->CanFocus()) EdtVenc->SetFocus();
    };
    EdtValor->OnExit = [this](ui::Component&) {
        if (TemFocoNaBarra()) return;
        if (Valor(*EdtValor) == Currency()) {
            if (EdtValor->CanFocus()) EdtValor->SetFocus();
            return;
        }
        Recalcula();
    };
    EdtDevolucao->OnExit = [this](ui::Component&) { Recalcula(); };
    devolucao_ = servico_.DevolucaoHabilitada();
    OnShow = [this](ui::Component&) { FormShow(); };
    Criado();
}

TFrmLancContasReceber::~TFrmLancContasReceber() {
    campoCli_.reset();
    campoCla_.reset();
    campoCob_.reset();
}

namespace {
// The emission date last entered, for the whole run of the program.
TDateTime& UltimaEmissao() {
    static TDateTime d = 0;
    return d;
}
}  // namespace

bool TFrmLancContasReceber::TemFocoNaBarra() const {
    for (auto* b : {BtnNovo, BtnGravar, BtnCancelar, BtnAlterar, BtnExcluir, BtnConsultar, BtnSair})
        if (b->Focused()) return true;
    return ToolBar1->Focused();
}

void TFrmLancContasReceber::FormShow() {
    if (Tag() == 0) {
        inserindo = true;
        if (!common::Acesso(kAcessoLancContasReceber, "I")) {
            common::MostraSemPermissao();
            Botoes('C');
            return;
        }
        PreparaNovo();
        const std::string hoje = DataTexto(platform::sys::Date());
        EdtEmissao->SetText(hoje);
        EdtVenc->SetText(hoje);
    } else if (Tag() == 1) {
        Botoes('G');
    }
}

void TFrmLancContasReceber::PreparaNovo() {
    Botoes('N');
    EdtParcela->SetText("1");
    EdtSequencia->SetText("1");
    LblConvenio->SetCaption("");
    if (UltimaEmissao() != 0) EdtEmissao->SetText(DataTexto(UltimaEmissao()));
    EdtDevolucao->SetEnabled(devolucao_);
    totalAberto_ = Currency();
    if (EdtEmissao->CanFocus()) EdtEmissao->SetFocus();
}

void TFrmLancContasReceber::Botoes(char acao) {
    TFrmCadastroNovo::Botoes(acao);
    for (auto* c : {EdtTotal, EdtTotalReceber}) c->SetReadOnly(true);
    cod_ctr->SetReadOnly(true);
    EdtSequencia->SetReadOnly(true);
    if (acao == 'N' || acao == 'A') EdtDevolucao->SetEnabled(devolucao_);
    if (acao == 'C' || acao == 'E') LblConvenio->SetCaption("");
}

bool TFrmLancContasReceber::EmissaoExit() {
    const auto d = LeData(EdtEmissao->Text());
    if (!d) {
        Aviso("Data Inválida");
        if (EdtEmissao->CanFocus()) EdtEmissao->SetFocus();
        return false;
    }
    UltimaEmissao() = *d;
    if (inserindo) EdtVenc->SetText(DataTexto(platform::sys::IncDay(*d, 30)));
    return true;
}

void TFrmLancContasReceber::Recalcula() {
    const Currency liquido = Valor(*EdtValor) - Valor(*EdtDevolucao);
    PoeValor(*EdtTotal, liquido);
    PoeValor(*EdtTotalReceber, liquido + totalAberto_);
}

void TFrmLancContasReceber::BtnNovoClick() {
    TFrmCadastroNovo::BtnNovoClick();
    inserindo = true;
    if (!common::Acesso(kAcessoLancContasReceber, "I")) return common::MostraSemPermissao();
    PreparaNovo();
}

void TFrmLancContasReceber::BtnAlterarClick() { EntraEmAlteracao(kAcessoLancContasReceber, inserindo, EdtEmissao); }

void TFrmLancContasReceber::BtnCancelarClick() {
    TFrmCadastroNovo::BtnCancelarClick();
    Botoes('C');
}

LancamentoReceber TFrmLancContasReceber::Le() const {
    LancamentoReceber l;
    auto inteiro = [](const common::TEdit& e) {
        int n = 0;
        return platform::sys::TryStrToInt(Trim(e.Text()), n) ? n : 0;
    };
    l.codigo = platform::sys::StrToIntDef(Trim(cod_ctr->Text()), 0);
    l.sequencia = inteiro(*EdtSequencia);
    l.emissao = LeData(EdtEmissao->Text()).value_or(0);
    l.vencto = LeData(EdtVenc->Text()).value_or(0);
    l.parcela = inteiro(*EdtParcela);
    l.codCli = inteiro(*EdtCodCli);
    l.codCla = inteiro(*EdtCodClassif);
    l.codCob = inteiro(*EdtCodCob);
    l.documento = EdtDocumento->Text();
    l.obs = EdtObs->Text();
    l.valor = Valor(*EdtValor);
    l.devolucao = devolucao_ ? Valor(*EdtDevolucao) : Currency();
    return l;
}

bool TFrmLancContasReceber::BtnGravarClick() {
    if (!TFrmCadastroNovo::BtnGravarClick()) return false;
    LancamentoReceber l = Le();
    const auto r = servico_.Grava(l, inserindo);
    if (!r.ok) {
        if (r.mensagem == common::kSemPermissao) common::MostraSemPermissao();
        else Aviso(r.mensagem);
        return false;
    }
    cod_ctr->SetText(std::to_string(l.codigo));
    inserindo = false;
    Botoes('G');
    if (Ganchos().lancamentoContabil && servico_.LancamentoContabil())
        Ganchos().lancamentoContabil(l.codigo, l.sequencia, l.emissao, l.valor - l.devolucao);
    return true;
}

void TFrmLancContasReceber::BtnExcluirClick() {
    TFrmCadastroNovo::BtnExcluirClick();
    if (!common::Acesso(kAcessoLancContasReceber, "E")) return common::MostraSemPermissao();
    if (ui::MessageBox("Confirma a Exclusão do Lançamento?", "Exclusão",
                       ui::MB_YESNO | ui::MB_ICONQUESTION | ui::MB_DEFBUTTON2) != ui::IDYES)
        return;
    const LancamentoReceber l = Le();
    const auto r = servico_.Exclui(l.codigo, l.sequencia);
    if (!r.ok) return Erro(r.mensagem);
    LimpaCampos();
    LblConvenio->SetCaption("");
    Botoes('E');
}

void TFrmLancContasReceber::BtnConsultarClick() {
    TFrmConsLancReceber c(this, servico_.Banco(), servico_.Empresa());
    c.SetTag(0);
    c.SetCaption("Consulta de Lançamento do Contas a Receber");
    c.BtnLocalizar->SetCaption("&Localizar");
    c.aoEscolher = [this](const LancamentoReceber& l) { Mostra(l); };
    c.ShowModal();
}

void TFrmLancContasReceber::Mostra(const LancamentoReceber& l) {
    cod_ctr->SetText(std::to_string(l.codigo));
    EdtSequencia->SetText(std::to_string(l.sequencia));
    EdtEmissao->SetText(DataTexto(l.emissao));
    EdtVenc->SetText(DataTexto(l.vencto));
    EdtParcela->SetText(std::to_string(l.parcela));
    campoCli_->Mostra(std::to_string(l.codCli));
    campoCla_->Mostra(std::to_string(l.codCla));
    campoCob_->Mostra(std::to_string(l.codCob));
    EdtDocumento->SetText(l.documento);
    EdtObs->SetText(l.obs);
    PoeValor(*EdtValor, l.valor);
    PoeValor(*EdtDevolucao, l.devolucao);
    PoeValor(*EdtTotal, l.valor - l.devolucao);
    SetTag(1);
    Botoes('G');
}

}  // namespace backoffice::finance
