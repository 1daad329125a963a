/*
 * Moves one item, all items or a whole account between two tables or rooms. OK resolves the typed
 * numbers into iedtOrigem and iedtDestino and loads the source account into itens_, which the grid
 * mirrors row by row. Both transfer buttons then pass through Confere, which looks up the open
 * accounts behind those codes, so OK has to come first. The service does the data work, and its
 * exceptions become messages here. After a single item the form stays open with a reloaded list;
 * after a full transfer Termina notes the destination and closes.
 */
#include "pos/forms/transf_mesa.h"
#include "pos/forms/controles.h"
#include "pos/forms/historico_transf.h"
#include "pos/forms/mesas_comum.h"
#include "pos/forms/menu_fiscal.h"
#include "pos/forms/modulos.h"

#include <common/control_builder.h>
#include <common/dialog.h>
#include <platform/sys/format.h>
#include <platform/ui/messages.h>
#include <platform/util/text.h>

namespace pos {

using namespace mesas_ui;

namespace {
ui::Button* Botao(ui::Component* dono, const char* nome, const char* texto, int x, int y) {
    auto* b = Novo<ui::Button>(dono, nome, x, y, 130, 30);
    b->SetCaption(texto);
    return b;
}
}  // namespace

// vDescricao is set in the initialiser list because the captions below are built from it. The
// service is held by reference and must outlive the form.
TFrmTransfMesa::TFrmTransfMesa(ui::Component* owner, mesas::TServicoMesas& servico, mesas::Modo modo)
    : TForm(owner), vDescricao(mesas::Palavra(modo)), s_(servico), modo_(modo) {
    controles::Janela(*this, "FrmTransfMesa", "Transferência de " + vDescricao, 720, 420);
    common::CriaRotulo(this, this, vDescricao + " Origem", 10, 10)->SetName("lblOrigem");
    EdtOrigem = Novo<common::TEdit>(this, "EdtOrigem", 10, 30, 100, 26);
    common::CriaRotulo(this, this, vDescricao + " Destino", 130, 10)->SetName("lblDestino");
    EdtDestino = Novo<common::TEdit>(this, "EdtDestino", 130, 30, 100, 26);
    BtnOK = Botao(this, "BtnOK", "&OK", 250, 28);
    DBGrid1 = Novo<ui::StringGrid>(this, "DBGrid1", 10, 66, 700, 290);
    const char* colunas[] = {"ITEM", "COD.", "PRODUTO", "QUANT.", "UNITÁRIO", "TOTAL", modo == mesas::Modo::Hotel ? "ATENDENTE" : "GARÇOM"};
    DBGrid1->SetColCount(7);
    DBGrid1->SetRowCount(1);
    for (int i = 0; i < 7; ++i) DBGrid1->SetCells(i, 0, colunas[i]);
    DBGrid1->SetColWidths(2, 260);
    BtnTransfItem = Botao(this, "BtnTransfItem", "&Transferir Item", 10, 370);
    BtnTransfTudo = Botao(this, "BtnTransfTudo", "&Transferir Tudo", 150, 370);
    btnConsultar = Botao(this, "btnConsultar", "Histórico", 290, 370);
    BtnSair = Botao(this, "BtnSair", "Sair", 580, 370);
    // A hotel account moves only as a whole; BtnTransfItemClick refuses the mode as well.
    BtnTransfItem->SetVisible(modo != mesas::Modo::Hotel);
    // Default dialogs, which the owner may replace after construction. Mostra tolerates an empty
    // Aviso, but Pergunta is called untested and must always hold a function.
    Aviso = [](const std::string& t, const std::string& titulo, const std::string& icone) { common::MensagemDialogo(t, titulo, icone); };
    Pergunta = [](const std::string& t, const std::string& titulo) {
        return ui::MessageBox(t, titulo, ui::MB_YESNO | ui::MB_ICONQUESTION) == ui::IDYES;
    };
    BtnOK->OnClick = [this](ui::Component&) { BtnOKClick(); };
    BtnTransfItem->OnClick = [this](ui::Component&) { BtnTransfItemClick(); };
    BtnTransfTudo->OnClick = [this](ui::Component&) { BtnTransfTudoClick(); };
    btnConsultar->OnClick = [this](ui::Component&) { TFrmConsTransferencia::ShowHistorico(s_, modo_); };
    BtnSair->OnClick = [this](ui::Component&) { Close(); };
    EdtDestino->OnExit = [this](ui::Component&) {
        // Without this exception, equal numbers would pull the focus back from "Sair" to the edit
        // when the user only wants to leave.
        if (!BtnSair->Focused()) EdtDestinoExit();
    };
    EscFechaF10MenuFiscal(*this);
    // Enter moves from field to field (a button or the grid keeps its own Enter).
    OnKeyPress = [this](ui::Component&, char32_t& k) {
        if (k == U'\r' && (EdtOrigem->Focused() || EdtDestino->Focused())) {
            k = 0;
            SelectNext(ActiveControl());
        }
    };
    OnShow = [this](ui::Component&) { FormShow(); };
}

void TFrmTransfMesa::FormShow() {
    EdtOrigem->SetText("");
    EdtDestino->SetText("");
    if (EdtOrigem->CanFocus()) EdtOrigem->SetFocus();
}

void TFrmTransfMesa::EdtDestinoExit() {
    // An empty destination passes, so the user can go back to the first field. Both texts are
    // trimmed, so "5 " equals "5".
    const std::string d = util::Trim(EdtDestino->Text());
    if (!d.empty() && d == util::Trim(EdtOrigem->Text())) {
        Mostra(vDescricao + " destino não pode ser igual a " + vDescricao + " origem");
        EdtDestino->SetFocus();
    }
}

// A `conta` of 0 means no open account: the list is emptied and only the heading row stays. An
// item with contaOrigem above 0 came from another account and shows that table's number after its
// name.
void TFrmTransfMesa::Carrega(int conta) {
    itens_ = conta > 0 ? s_.Itens(conta) : std::vector<mesas::ItemConta>{};
    // Row 0 holds the headings, so three items need four rows and itens_[0] sits in row 1.
    // BtnTransfItemClick relies on the same offset.
    DBGrid1->SetRowCount(static_cast<int>(itens_.size()) + 1);
    for (std::size_t i = 0; i < itens_.size(); ++i) {
        const auto& it = itens_[i];
        const int r = static_cast<int>(i) + 1;
        // The same wording in every mode.
        const std::string produto = it.contaOrigem > 0 ? it.descCupom + " " + "TRANSF. DA MESA " + it.mesaOrigem : it.descCupom;
        const std::string c[] = {std::to_string(it.ordem), std::to_string(it.codPro), produto,
                                 sys::FormatCurr(",0.000", it.quant), sys::FormatCurr(",0.00", it.valor),
                                 sys::FormatCurr(",0.00", it.Total()), it.nomeVend};
        for (int k = 0; k < 7; ++k) DBGrid1->SetCells(k, r, c[k]);
        // The colour is also cleared explicitly, since the same row may have been red in an
        // earlier load.
        DBGrid1->SetRowColor(r, it.cancelado ? std::optional<ui::TColor>(ui::clRed) : std::nullopt);
    }
    if (!itens_.empty()) DBGrid1->SetRow(1);
}

void TFrmTransfMesa::BtnOKClick() {
    const std::string o = util::Trim(EdtOrigem->Text()), d = util::Trim(EdtDestino->Text());
    if (o.empty() || d.empty()) {
        Mostra("Verifique os números das Mesas");
        EdtOrigem->SetFocus();
        return;
    }
    const auto mo = s_.BuscaMesa(o), md = s_.BuscaMesa(d);
    // Tested before the existence checks below, hence the guards on `mo` and `md`: either may
    // still be empty here.
    if ((mo && mo->delivery) || (md && md->delivery)) {
        Mostra("Não é possível transferir Delivery!", "Transferência de " + vDescricao, "INFO");
        return;
    }
    if (!mo) {
        Mostra(vDescricao + " de Origem inexistente!", "Transferência de " + vDescricao, "INFO");
        return;
    }
    if (!md) {
        Mostra(vDescricao + " de Destino inexistente!", "Transferência de " + vDescricao, "INFO");
        return;
    }
    // Both tables are known to exist by now. Confere and the transfers work from these codes.
    iedtOrigem = mo->codServida;
    iedtDestino = md->codServida;
    const auto conta = s_.ContaAtual(iedtOrigem);
    // Only status 0 counts as open; with any other status, or no account, the grid is emptied.
    Carrega(conta && conta->status == 0 ? conta->codigo : 0);
}

// Fills both account codes. A missing source account stops the transfer, but contaDestino may come
// back as 0 with a true result: the callers take that as a destination without an open account.
bool TFrmTransfMesa::Confere(int& contaOrigem, int& contaDestino) {
    if (util::Trim(EdtOrigem->Text()).empty()) {
        Mostra("Digite " + vDescricao + " Origem");
        EdtOrigem->SetFocus();
        return false;
    }
    if (util::Trim(EdtDestino->Text()).empty()) {
        Mostra("Digite " + vDescricao + " Destino");
        EdtDestino->SetFocus();
        return false;
    }
    // Asks the service again instead of trusting what OK found, so an account opened or closed in
    // the meantime is noticed.
    auto aberta = [this](int mesa) {
        const auto c = s_.ContaAtual(mesa);
        return c && c->status == 0 ? c->codigo : 0;
    };
    contaOrigem = iedtOrigem > 0 ? aberta(iedtOrigem) : 0;
    contaDestino = iedtDestino > 0 ? aberta(iedtDestino) : 0;
    if (contaOrigem == 0) {
        // The ending follows the noun's gender: "Quarto de Origem não Aberto", but "Mesa de Origem
        // não Aberta".
        Mostra(vDescricao + (vDescricao == "Quarto" ? " de Origem não Aberto" : " de Origem não Aberta"));
        EdtOrigem->SetFocus();
        return false;
    }
    return true;
}

void TFrmTransfMesa::Termina() {
    // Set before closing, so the opener finds it when the window returns.
    Destino = util::Trim(EdtDestino->Text());
    Close();
}

void TFrmTransfMesa::BtnTransfItemClick() {
    if (modo_ == mesas::Modo::Hotel || itens_.empty()) return;
    int origem = 0, destino = 0;
    if (!Confere(origem, destino)) return;
    const int r = DBGrid1->Row();
    // Rejects the heading row and anything past the list before the row becomes an index: row 1
    // gives itens_[0].
    if (r < 1 || static_cast<std::size_t>(r) > itens_.size()) return;
    // A reference into itens_, valid only until Carrega replaces the list, so `ordem` is used
    // before the reload.
    const auto& item = itens_[static_cast<std::size_t>(r) - 1];
    if (item.cancelado) {
        Mostra("Item Cancelado não pode ser transferido");
        return;
    }
    if (destino == 0 && !Pergunta("Deseja Abrir a Mesa Destino?", "Atenção")) return;
    if (!Pergunta("Confirma a Transferência do Item", "Mesa Ocupada")) return;
    try {
        // Copy, log and delete in one unit of work: the item is on one account only.
        s_.TransfereItens(origem, util::Trim(EdtDestino->Text()), {item.ordem});
    } catch (const std::exception& e) {
        Mostra(std::string("Erro ao Gravar o Item: ") + e.what());
        return;
    }
    // Read again from the service, so the grid shows the account without the moved item.
    Carrega(origem);
}

// Takes one of three ways: an open destination account is merged in table mode, or receives all
// the items in the remaining non-hotel mode; without one, the source account itself is moved. An
// occupied hotel room is refused.
void TFrmTransfMesa::BtnTransfTudoClick() {
    int origem = 0, destino = 0;
    if (!Confere(origem, destino)) return;
    if (modo_ == mesas::Modo::Hotel && s_.EstadoDaMesa(iedtDestino, modo_) == 4) {
        if (!Pergunta("Quarto de destino está em conferência/limpeza deseja liberar?", "Atenção")) return;
        if (destino > 0) s_.LiberaConta(destino);
        s_.LiberaQuarto(iedtDestino);
        // The room now counts as free, so the code skips the occupied branch and goes on to the
        // final question and MoveConta.
        destino = 0;
    }
    if (destino > 0) {
        if (modo_ == mesas::Modo::Hotel) {
            Mostra("Quarto de Destino está ocupado!");
            return;
        }
        if (modo_ == mesas::Modo::Mesa) {
            if (Pergunta("Mesa " + util::Trim(EdtDestino->Text()) + " Ocupada, Deseja juntar as Mesas?", "Mesa Ocupada")) {
                try {
                    // Destination first, source second, the reverse of the order in Confere.
                    s_.JuntaContas(destino, origem);
                } catch (const std::exception&) {
                    Mostra("Erro ao Juntar as Mesas");
                }
            }
        } else if (Pergunta("Confirma a transferência de todos os itens?", "Atenção")) {
            try {
                // The empty list stands for every item, where BtnTransfItemClick passes a single
                // `ordem`.
                s_.TransfereItens(origem, util::Trim(EdtDestino->Text()), {});
            } catch (const std::exception&) {
                Mostra("Erro ao Gravar o Item");
                return;
            }
        }
        Termina();
        return;
    }
    if (!Pergunta("Confirma a transferência de " + vDescricao + "?", "Atenção")) return;
    try {
        // Takes the table codes, not the typed numbers. On failure the window stays open and
        // Destino stays empty.
        s_.MoveConta(origem, iedtOrigem, iedtDestino, modo_ == mesas::Modo::Hotel);
    } catch (const std::exception& e) {
        Mostra(std::string("Erro ao Transferir, Erro:  ") + e.what() + " - Descrição: " + vDescricao);
        return;
    }
    Mostra("Troca efetuada com sucesso");
    Termina();
}

}  // namespace pos
