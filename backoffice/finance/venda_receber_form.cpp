#include "backoffice/finance/venda_receber_form.h"
#include "backoffice/finance/receber_form_util.h"
#include "backoffice/finance/venda_receber.h"

#include <common/saida_matricial_form.h>

namespace backoffice::finance {

using namespace receber_ui;

// ================================================================= sale data and items

TFrmDadosVenda::TFrmDadosVenda(ui::Component* owner, platform::db::Database& db, int codVenda) : TForm(owner) {
    SetName("FrmDadosVenda");
    SetCaption("Dados ref. Venda");
    SetPosition(ui::Position::ScreenCenter);
    SetClientSize(420, 130);
    EdtAutorizado = Leitura(this, this, "Autorizado", "EdtAutorizado", 10, 8, 400);
    EdtDesconto = MoedaRotulada(this, this, "Desconto", 0, "EdtDesconto", 10, 52);
    EdtAcrescimo = MoedaRotulada(this, this, "Acréscimo", 0, "EdtAcrescimo", 130, 52);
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

}  // namespace backoffice::finance
