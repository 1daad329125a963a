#include "backoffice/sales/frigobar_rel_form.h"

#include "backoffice/sales/frigobar.h"

#include <common/control_builder.h>
#include <common/dialog.h>
#include <common/register_forms.h>
#include <common/table_register.h>
#include <platform/report/engine.h>
#include <platform/report/template.h>
#include <platform/sys/datetime.h>
#include <platform/ui/messages.h>
#include <platform/util/text.h>

namespace backoffice::sales {

namespace db = platform::db;
namespace rp = platform::report;
using common::Cria;
using common::CriaRotulo;

namespace {

constexpr const char* kTituloAbastecimento = "Abastecimento Frigobar";

// The room number field of both forms: the room's type beside it; empty or
// "0" clears both; a number with no room says so and keeps the focus.
std::unique_ptr<common::CampoCodigo> CampoQuarto(common::TAlignedit& cod, common::TEdit& tipo,
                                                 ReabastecimentoService& s, ui::Control* botao, ui::Button& sair,
                                                 std::function<ui::Form*()> consulta = {}) {
    common::DefinicaoCampoCodigo d;
    d.busca = common::MantendoCodigo([&s](const std::string& texto) -> std::optional<common::CodigoAchado> {
        auto q = s.BuscaQuarto(texto);
        if (!q) return std::nullopt;
        return common::CodigoAchado{q->numero, q->tipo, {}};
    });
    d.mensagem = "Quarto não existente";
    d.semVerificar = [&sair] { return sair.Focused(); };
    if (consulta) {
        d.consulta = "FrmConsQuarto";
        d.tag = 1;
        d.criaConsulta = std::move(consulta);
    }
    auto campo = std::make_unique<common::CampoCodigo>(cod, tipo, std::move(d), botao);
    auto* c = campo.get();
    cod.OnExit = [c, &cod, anterior = cod.OnExit](ui::Component& comp) {
        if (NumeroDoQuarto(cod.Text()).empty() && platform::util::Trim(cod.Text()) == "0") c->Limpa();
        if (anterior) anterior(comp);
    };
    return campo;
}

void Abre(const reports::ConsultaRelatorio& c, db::Query& q) {
    q.Close();
    c.Aplica(q);
    q.Open();
}

}  // namespace

// ---- room lookup ----

TFrmConsQuarto::TFrmConsQuarto(ui::Component* owner, db::Database& db, int codEmp)
    : common::TForm(owner), codEmp_(codEmp), tr_(db), q_(db, tr_) {
    SetName("FrmConsQuarto");
    SetCaption("Consulta de Quartos");
    SetClientSize(460, 360);
    CriaRotulo(this, this, "Descrição", 8, 8);
    EdtDescricao = Cria<common::TEdit>(this, this, "EdtDescricao", 8, 26, 320);
    BtnLocalizar = Cria<ui::Button>(this, this, "BtnLocalizar", 336, 24, 110, 26);
    BtnLocalizar->SetCaption("Localizar");
    ds_ = new ui::DataSource(this);
    ds_->SetDataSet(&q_);
    DBGrid1 = Cria<ui::DBGrid>(this, this, "DBGrid1", 8, 58, 444, 292);
    DBGrid1->SetDataSource(ds_);
    DBGrid1->AddColumn("QUARTO", "Quarto", 90);
    DBGrid1->AddColumn("TIPO", "Descrição", 320);
    BtnLocalizar->OnClick = [this](ui::Component&) { BtnLocalizarClick(); };
    DBGrid1->OnDblClick = [this](ui::Component&) { Escolhe(); };
    DBGrid1->OnEnter = [this](ui::Component&) { Escolhe(); };
    TeclasDeNavegacao(false, true);
    OnShow = [this](ui::Component&) { FormShow(); };
    OnClose = [this](ui::Component&, ui::CloseAction&) {
        if (tr_.InTransaction()) tr_.Commit();
    };
}

TFrmConsQuarto::~TFrmConsQuarto() {
    DBGrid1->SetDataSource(nullptr);
    ds_->SetDataSet(nullptr);
    q_.Close();
}

void TFrmConsQuarto::FormShow() {
    EdtDescricao->SetText("");
    BtnLocalizarClick();
    EdtDescricao->SetFocus();
}

void TFrmConsQuarto::BtnLocalizarClick() {
    try {
        if (tr_.InTransaction()) tr_.Commit();
        tr_.StartTransaction();
        Abre(MontaConsQuarto(codEmp_, EdtDescricao->Text()), q_);
    } catch (const std::exception& e) {
        if (tr_.InTransaction()) tr_.Rollback();
        ui::ShowMessage(e.what());
    }
}

void TFrmConsQuarto::Escolhe() {
    if (Tag() != 1 || !q_.Active() || q_.IsEmpty()) return;
    const auto* r = common::ReceptoresDe("FrmConsQuarto").Busca(Tag());
    if (!r) return;
    common::Escolha e;
    e.codigo = platform::util::Trim(q_.FieldByName("QUARTO").AsString());
    e.nome = q_.FieldByName("TIPO").AsString();
    e.linha = {{"COD", q_.FieldByName("COD").AsString()}};
    (*r)(e);
    Close();
}

// ---- restocking ----

class TfrmReabastecimento::Ligacao : public ui::DataLink {
public:
    explicit Ligacao(TfrmReabastecimento& f) : f_(f) {}
    void RecordMoved() override { f_.QuartoMudou(); }
    void DataChanged() override { f_.QuartoMudou(); }

private:
    TfrmReabastecimento& f_;
};

TfrmReabastecimento::TfrmReabastecimento(ui::Component* owner, db::Database& db, int codEmp)
    : common::TForm(owner), db_(db), codEmp_(codEmp), servico_(db, codEmp), tr_(db), quartos_(db, tr_),
      saldo_(db, tr_) {
    SetName("frmReabastecimento");
    SetCaption("Reabastecimento do Frigobar");
    SetClientSize(560, 460);
    CriaRotulo(this, this, "Quarto:", 8, 12);
    EdtQuarto = Cria<common::TAlignedit>(this, this, "EdtQuarto", 60, 8, 80);
    EdtTipo = Cria<common::TEdit>(this, this, "EdtTipo", 146, 8, 220);
    EdtTipo->SetReadOnly(true);
    chkConsumidos = Cria<ui::CheckBox>(this, this, "chkConsumidos", 60, 36, 220);
    chkConsumidos->SetCaption("Somente produtos consumidos");
    BtnPesquisar = Cria<ui::Button>(this, this, "BtnPesquisar", 380, 6, 84, 26);
    BtnPesquisar->SetCaption("Pesquisar");
    BtnReabastecer = Cria<ui::Button>(this, this, "BtnReabastecer", 468, 6, 84, 26);
    BtnReabastecer->SetCaption("Reabastecer");
    BtnSair = Cria<ui::Button>(this, this, "BtnSair", 468, 34, 84, 26);
    BtnSair->SetCaption("Sair");
    dsQuartos_ = new ui::DataSource(this);
    dsQuartos_->SetDataSet(&quartos_);
    DBGridQuartos = Cria<ui::DBGrid>(this, this, "DBGridQuartos", 8, 66, 544, 190);
    DBGridQuartos->SetDataSource(dsQuartos_);
    DBGridQuartos->SetMultiSelect(true);
    DBGridQuartos->AddColumn("QUARTO", "QUARTO", 90);
    DBGridQuartos->AddColumn("TIPO", "TIPO", 260);
    DBGridQuartos->AddColumn("DATA_HORA_ABASTECIMENTO", "ÚLT. ABASTECIMENTO", 160).displayFormat =
        "dd/mm/yyyy hh:nn";
    PopupQuartos = new ui::PopupMenu(this);
    MarcarTodos = new ui::MenuItem(PopupQuartos->Items());
    MarcarTodos->SetCaption("Marcar Todos");
    DesmarcarTodos = new ui::MenuItem(PopupQuartos->Items());
    DesmarcarTodos->SetCaption("Desmarcar Todos");
    DBGridQuartos->SetPopupMenu(PopupQuartos);
    dsSaldo_ = new ui::DataSource(this);
    dsSaldo_->SetDataSet(&saldo_);
    DBGridSaldo = Cria<ui::DBGrid>(this, this, "DBGridSaldo", 8, 262, 544, 190);
    DBGridSaldo->SetDataSource(dsSaldo_);
    DBGridSaldo->AddColumn("DESC_PROD", "PRODUTO", 260);
    DBGridSaldo->AddColumn("QTDE_ENTRADA", "ENTRADA", 90).displayFormat = ",0.000";
    DBGridSaldo->AddColumn("QTDE_SAIDA", "SAÍDA", 90).displayFormat = ",0.000";
    DBGridSaldo->AddColumn("QTDE_ATUAL", "SALDO", 90).displayFormat = ",0.000";

    quarto_ = CampoQuarto(*EdtQuarto, *EdtTipo, servico_, nullptr, *BtnSair);
    MarcarTodos->OnClick = [this](ui::Component&) {
        DBGridQuartos->ClearSelection();
        for (int i = 0; i < DBGridQuartos->RowCount(); ++i) DBGridQuartos->ToggleRow(i);
    };
    DesmarcarTodos->OnClick = [this](ui::Component&) { DBGridQuartos->ClearSelection(); };
    BtnPesquisar->OnClick = [this](ui::Component&) { BtnPesquisarClick(); };
    BtnReabastecer->OnClick = [this](ui::Component&) { BtnReabastecerClick(); };
    BtnSair->OnClick = [this](ui::Component&) { Close(); };
    chkConsumidos->OnClick = [this](ui::Component&) { QuartoMudou(); };
    TeclasDeNavegacao(true, true);
    OnShow = [this](ui::Component&) { FormShow(); };
    OnClose = [this](ui::Component&, ui::CloseAction& a) {
        if (tr_.InTransaction()) tr_.Commit();
        a = ui::CloseAction::Free;
    };
    ligacao_ = std::make_unique<Ligacao>(*this);
    ligacao_->SetSource(dsQuartos_);
}

TfrmReabastecimento::~TfrmReabastecimento() {
    ligacao_->SetSource(nullptr);
    quarto_.reset();
    DBGridQuartos->SetDataSource(nullptr);
    DBGridSaldo->SetDataSource(nullptr);
    dsQuartos_->SetDataSet(nullptr);
    dsSaldo_->SetDataSet(nullptr);
    saldo_.Close();
    quartos_.Close();
}

void TfrmReabastecimento::FormShow() { BtnPesquisarClick(); }

void TfrmReabastecimento::BtnPesquisarClick() {
    try {
        saldo_.Close();
        if (tr_.InTransaction()) tr_.Commit();
        tr_.StartTransaction();
        Abre(MontaQuartosFrigobar(codEmp_, NumeroDoQuarto(EdtQuarto->Text())), quartos_);
    } catch (const std::exception& e) {
        if (tr_.InTransaction()) tr_.Rollback();
        ui::ShowMessage(e.what());
        return;
    }
    QuartoMudou();
    if (DBGridQuartos->CanFocus()) DBGridQuartos->SetFocus();
}

void TfrmReabastecimento::QuartoMudou() {
    if (!quartos_.Active() || quartos_.IsEmpty()) {
        saldo_.Close();
        return;
    }
    try {
        Abre(MontaSaldoFrigobar(codEmp_, quartos_.FieldByName("COD").AsInteger(),
                                VarianteSaldoFrigobar::Reabastecimento, chkConsumidos->Checked()),
             saldo_);
    } catch (const std::exception& e) {
        saldo_.Close();
        ui::ShowMessage(e.what());
    }
}

void TfrmReabastecimento::BtnReabastecerClick() {
    if (!common::Acesso(kAcessoRelFrigobar, "I")) return common::MostraSemPermissao();
    struct Quarto {
        int cod;
        std::string numero;
    };
    std::vector<Quarto> escolhidos;
    if (quartos_.Active())
        for (int linha : DBGridQuartos->SelectedRows()) {
            quartos_.SetRecNo(static_cast<std::size_t>(linha) + 1);
            escolhidos.push_back({quartos_.FieldByName("COD").AsInteger(),
                                  platform::util::Trim(quartos_.FieldByName("QUARTO").AsString())});
        }
    int contados = 0;
    for (const auto& q : escolhidos) {
        try {
            const auto agora = platform::sys::Now();
            if (servico_.AbastecidoHoje(q.cod, agora) &&
                !common::MensagemDialogo("Quarto " + q.numero + " já foi abastecido hoje. \rDeseja abastecer novamente?",
                                         kTituloAbastecimento, "PERGUNTA"))
                continue;
            servico_.Reabastece(q.cod, agora);
            ++contados;
        } catch (const std::exception& e) {
            // The room stays as it was and is not counted.
            common::MensagemDialogo(e.what(), kTituloAbastecimento, "ERRO");
        }
    }
    BtnPesquisarClick();
    common::MensagemDialogo(contados == 0 ? "Nenhum quarto selecionado!" : "Frigobar do(s) quarto(s) reabastecido. ",
                            kTituloAbastecimento, "INFO");
}

// ---- minibar report ----

TFrmRelFrigobar::TFrmRelFrigobar(ui::Component* owner, db::Database& db, reports::ContextoRelatorio ctx, int codEmp)
    : common::TForm(owner), db_(db), ctx_(std::move(ctx)), codEmp_(codEmp), servico_(db, codEmp),
      quartos_(db, ctx_.transacao), itens_(db, ctx_.transacao) {
    SetName("FrmRelFrigobar");
    SetCaption("Relatório de Reabastecimento do Frigobar");
    SetClientSize(480, 150);
    CriaRotulo(this, this, "Quarto", 8, 12);
    EdtQuarto = Cria<common::TAlignedit>(this, this, "EdtQuarto", 60, 8, 80);
    EdtQuarto->SetHint("Pressione F2 para Consultar os Quartos");
    BtnConsQuarto = Cria<ui::Button>(this, this, "BtnConsQuarto", 144, 6, 28, 26);
    BtnConsQuarto->SetCaption("...");
    EdtTipo = Cria<common::TEdit>(this, this, "EdtTipo", 176, 8, 290);
    EdtTipo->SetReadOnly(true);
    chkConsumidos = Cria<ui::CheckBox>(this, this, "chkConsumidos", 60, 40, 240);
    chkConsumidos->SetCaption("Apenas produtos consumidos");
    BtnVisualizar = Cria<ui::Button>(this, this, "BtnVisualizar", 8, 100, 110, 30);
    BtnVisualizar->SetCaption("Visualizar");
    BtnImprimir = Cria<ui::Button>(this, this, "BtnImprimir", 124, 100, 110, 30);
    BtnImprimir->SetCaption("Imprimir");
    BtnAbastecer = Cria<ui::Button>(this, this, "BtnAbastecer", 240, 100, 110, 30);
    BtnAbastecer->SetCaption("Abastecer");
    BtnSair = Cria<ui::Button>(this, this, "BtnSair", 356, 100, 110, 30);
    BtnSair->SetCaption("Sair");
    quarto_ = CampoQuarto(*EdtQuarto, *EdtTipo, servico_, BtnConsQuarto, *BtnSair, [&db, codEmp]() -> ui::Form* {
        return new TFrmConsQuarto(nullptr, db, codEmp);
    });
    BtnVisualizar->OnClick = [this](ui::Component&) { Executa(reports::SaidaRelatorio::Visualizar); };
    BtnImprimir->OnClick = [this](ui::Component&) { Executa(reports::SaidaRelatorio::Imprimir); };
    BtnAbastecer->OnClick = [this](ui::Component&) { BtnAbastecerClick(); };
    BtnSair->OnClick = [this](ui::Component&) { Close(); };
    TeclasDeNavegacao(true, true);
    auto teclas = OnKeyDown;
    OnKeyDown = [this, teclas](ui::Component& c, ui::Word& key, ui::ShiftState s) {
        if (quarto_->UsaTecla(key)) {
            key = 0;
            quarto_->AbreConsulta();
            return;
        }
        if (teclas) teclas(c, key, s);
    };
    OnClose = [](ui::Component&, ui::CloseAction& a) { a = ui::CloseAction::Free; };
}

TFrmRelFrigobar::~TFrmRelFrigobar() {
    quarto_.reset();
    quartos_.Close();
    itens_.Close();
}

void TFrmRelFrigobar::BtnAbastecerClick() {
    auto* f = new TfrmReabastecimento(nullptr, db_, codEmp_);
    f->ShowModal();
}

void TFrmRelFrigobar::Executa(reports::SaidaRelatorio saida) {
    if (!common::Acesso(kAcessoRelFrigobar, "C")) return common::MostraSemPermissao();
    rp::Report r;
    try {
        r = rp::loadTemplate(rp::reportFolder() + "Hotel/Frigobar.fr3", "Arquivo Frigobar.fr3 não encontrado!");
    } catch (const std::exception& e) {
        common::MensagemDialogo(e.what(), "", "INFO");
        return;
    }
    const std::string numero = NumeroDoQuarto(EdtQuarto->Text());
    auto& tr = ctx_.transacao;
    try {
        if (tr.InTransaction()) tr.Commit();
        tr.StartTransaction();
        Abre(MontaRelFrigobar(codEmp_, numero), quartos_);
        Abre(MontaSaldoFrigobar(codEmp_, 0, VarianteSaldoFrigobar::Relatorio, chkConsumidos->Checked()), itens_);
        r.bindDataSet("FRIGOBAR", quartos_);
        r.bindDataSet("ITENS", itens_);
        r.setVariable("EMPRESA", ctx_.nomeEmpresa);
        auto paginas = rp::prepare(r);
        reports::Apresenta(paginas, saida, "Relatório de Reabastecimento do Frigobar");
        if (tr.InTransaction()) tr.Commit();
    } catch (const std::exception& e) {
        if (tr.InTransaction()) tr.Rollback();
        common::MensagemDialogo(e.what(), "", "INFO");
    }
    quartos_.Close();
    itens_.Close();
}

}  // namespace backoffice::sales
