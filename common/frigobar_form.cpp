/*
 * Holds the restocking window and the room number field it uses. BtnPesquisarClick opens the room
 * list in tr_, and that transaction stays open while the grids show their rows; moving in the list
 * reaches QuartoMudou through Ligacao, which reopens the balance for the current room. Restocking
 * goes through the service, with a transaction of its own for each room, and then searches again
 * so that the grids show the new state.
 */
#include "common/frigobar_form.h"

#include "common/control_builder.h"
#include "common/dialog.h"
#include "common/register_forms.h"

#include <platform/sys/datetime.h>
#include <platform/ui/messages.h>
#include <platform/util/text.h>

namespace common {

namespace db = platform::db;
namespace ui = platform::ui;

namespace {

constexpr const char* kTituloAbastecimento = "Abastecimento Frigobar";

void Abre(const ConsultaFrigobar& c, db::Query& q) {
    c.Aplica(q);
    q.Open();
}

}  // namespace

// The field and its lambdas keep references to the edit, the service and the exit button, so these
// must outlive the returned object. The lookup form is optional: with an empty consulta none is
// set up, as in the restocking window.
std::unique_ptr<CampoCodigo> CampoQuartoFrigobar(TAlignedit& cod, TEdit& tipo, ReabastecimentoService& s,
                                                 ui::Control* botao, ui::Button& sair,
                                                 std::function<ui::Form*()> consulta) {
    DefinicaoCampoCodigo d;
    d.busca = MantendoCodigo([&s](const std::string& texto) -> std::optional<CodigoAchado> {
        auto q = s.BuscaQuarto(texto);
        if (!q) return std::nullopt;
        return CodigoAchado{q->numero, q->tipo, {}};
    });
    d.mensagem = "Quarto não existente";
    d.semVerificar = [&sair] { return sair.Focused(); };
    if (consulta) {
        d.consulta = "FrmConsQuarto";
        d.tag = 1;
        d.criaConsulta = std::move(consulta);
    }
    auto campo = std::make_unique<CampoCodigo>(cod, tipo, std::move(d), botao);
    auto* c = campo.get();
    // The capture copies the handler present after the field was built, before this one replaces
    // it, so both run. It also holds the plain pointer c, so cod must not fire OnExit once the
    // field is gone.
    cod.OnExit = [c, &cod, anterior = cod.OnExit](ui::Component& comp) {
        // A lone "0" empties the field before the earlier handler runs; "00" is not cleared and
        // reaches that handler as typed.
        if (NumeroDoQuarto(cod.Text()).empty() && platform::util::Trim(cod.Text()) == "0") c->Limpa();
        if (anterior) anterior(comp);
    };
    return campo;
}

// ---- restocking ----

class TfrmReabastecimento::Ligacao : public ui::DataLink {
public:
    explicit Ligacao(TfrmReabastecimento& f) : f_(f) {}
    // A move to another row and a change of the data both end in the same refresh, so the balance
    // follows the room list without the grid knowing about it.
    void RecordMoved() override { f_.QuartoMudou(); }
    void DataChanged() override { f_.QuartoMudou(); }

private:
    TfrmReabastecimento& f_;
};

TfrmReabastecimento::TfrmReabastecimento(ui::Component* owner, db::Database& db, int codEmp)
    : TForm(owner), db_(db), codEmp_(codEmp), servico_(db, codEmp), tr_(db), quartos_(db, tr_),
      saldo_(db, tr_) {
    SetName("frmReabastecimento");
    SetCaption("Reabastecimento do Frigobar");
    SetClientSize(560, 460);
    CriaRotulo(this, this, "Quarto:", 8, 12);
    EdtQuarto = Cria<TAlignedit>(this, this, "EdtQuarto", 60, 8, 80);
    EdtTipo = Cria<TEdit>(this, this, "EdtTipo", 146, 8, 220);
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

    quarto_ = CampoQuartoFrigobar(*EdtQuarto, *EdtTipo, servico_, nullptr, *BtnSair);
    MarcarTodos->OnClick = [this](ui::Component&) {
        // ToggleRow flips a row, so without clearing first the rows already marked would end up
        // unmarked.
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
        // The reading transaction is still open from the last search and is ended here.
        if (tr_.InTransaction()) tr_.Commit();
        a = ui::CloseAction::Free;
    };
    // Linked last, when the datasets, grids and check box that QuartoMudou uses already exist.
    ligacao_ = std::make_unique<Ligacao>(*this);
    ligacao_->SetSource(dsQuartos_);
}

TfrmReabastecimento::~TfrmReabastecimento() {
    // The link goes first, so that closing the datasets below cannot call QuartoMudou on a form
    // being destroyed. Grids and data sources then let go of the datasets, which are members and
    // so are destroyed before the base class part of the form.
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
        // The old transaction is ended and a new one started on each search, so that restockings
        // committed by the service since then are read.
        if (tr_.InTransaction()) tr_.Commit();
        tr_.StartTransaction();
        // A text that is no room number, such as "12A", reduces to "" and so lists all the rooms,
        // as an empty field does.
        Abre(ConsultaQuartosFrigobar(codEmp_, NumeroDoQuarto(EdtQuarto->Text())), quartos_);
    } catch (const std::exception& e) {
        if (tr_.InTransaction()) tr_.Rollback();
        ui::ShowMessage(e.what());
        return;
    }
    // Called directly too, so that the balance matches the list even when the search found no room
    // and the old lines have to go.
    QuartoMudou();
    if (DBGridQuartos->CanFocus()) DBGridQuartos->SetFocus();
}

void TfrmReabastecimento::QuartoMudou() {
    // Reached from the link, the check box and the search, so the list may be closed or empty
    // here; the balance is then closed, as there is no current room to read.
    if (!quartos_.Active() || quartos_.IsEmpty()) {
        saldo_.Close();
        return;
    }
    try {
        Abre(ConsultaSaldoFrigobar(codEmp_, quartos_.FieldByName("COD").AsInteger(),
                                VarianteSaldoFrigobar::Reabastecimento, chkConsumidos->Checked()),
             saldo_);
    } catch (const std::exception& e) {
        // A failed balance is closed rather than left half open; the room list stays usable.
        saldo_.Close();
        ui::ShowMessage(e.what());
    }
}

void TfrmReabastecimento::BtnReabastecerClick() {
    // Asked once up front, so that a user without the right gets one message; Reabastece asks
    // again for each room.
    if (!Acesso(kAcessoRelFrigobar, "I")) return MostraSemPermissao();
    struct Quarto {
        int cod;
        std::string numero;
    };
    // The choice is copied out before any question or write, because reading it moves the list's
    // current record and the search at the end reopens the list.
    std::vector<Quarto> escolhidos;
    if (quartos_.Active())
        for (int linha : DBGridQuartos->SelectedRows()) {
            // Grid rows count from 0 and records from 1, so row 0 is record 1.
            quartos_.SetRecNo(static_cast<std::size_t>(linha) + 1);
            escolhidos.push_back({quartos_.FieldByName("COD").AsInteger(),
                                  platform::util::Trim(quartos_.FieldByName("QUARTO").AsString())});
        }
    int contados = 0;
    for (const auto& q : escolhidos) {
        try {
            // One moment serves both the check and the write: if the question is asked at 23:59
            // and answered at 00:01, the room is stamped 23:59.
            const auto agora = platform::sys::Now();
            // The question comes up only for a room already restocked today; Não or the close box
            // skips that room and goes on with the next.
            if (servico_.AbastecidoHoje(q.cod, agora) &&
                !MensagemDialogo("Quarto " + q.numero + " já foi abastecido hoje. \rDeseja abastecer novamente?",
                                         kTituloAbastecimento, "PERGUNTA"))
                continue;
            // Each room is committed on its own, so a later failure does not undo the rooms
            // already done.
            servico_.Reabastece(q.cod, agora);
            ++contados;
        } catch (const std::exception& e) {
            // The room stays as it was and is not counted.
            MensagemDialogo(e.what(), kTituloAbastecimento, "ERRO");
        }
    }
    // Searched again before the closing message, so the new restocking times are already in the
    // grid behind it.
    BtnPesquisarClick();
    MensagemDialogo(contados == 0 ? "Nenhum quarto selecionado!" : "Frigobar do(s) quarto(s) reabastecido. ",
                            kTituloAbastecimento, "INFO");
}

}  // namespace common
