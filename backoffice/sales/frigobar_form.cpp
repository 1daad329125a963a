/*
 * Shows the minibar models in a list page and an edit page, with a panel for the products of the
 * current model. The models sit in the memory data set modelos_, which Le refills through the
 * service; after each refill or relocation RegistroMudou reopens the items of the row it stands
 * on. Saving goes through the service too, never through the data set, whose pending row is
 * cancelled and read again. The item panel has two states, idle and adding, switched by ItemPronto
 * and held in inserindoItem_.
 */
#include "backoffice/sales/frigobar_form.h"

#include <common/data_digitada.h>

#include "backoffice/sales/controles.h"
#include "backoffice/sales/eventos.h"
#include "backoffice/sales/nomes.h"

#include <common/control_builder.h>
#include <common/dialog.h>
#include <platform/sys/format.h>
#include <platform/ui/messages.h>
#include <platform/util/text.h>

namespace backoffice::sales {

// One instance shared by the whole program. Both functions start empty, so each use here tests the
// function before calling it.
GanchosFrigobar& GanchosDoFrigobar() {
    static GanchosFrigobar g;
    return g;
}

namespace {

void Mostra(const RecusaFrigobar& r) { common::MensagemDialogo(r.what(), r.titulo, r.icone); }
void MostraSemDireito() { common::MensagemDialogo(kSemPermissaoGrade, kTituloPermissoesGrade, "INFO"); }

// Runs while the form's base is being built, before servico_ itself is constructed. Only a
// reference is stored in the lambda, so nothing here may call the service yet.
common::DefinicaoItens ItensDoModelo(FrigobarService& s) {
    common::DefinicaoItens d;
    d.colunas = {{"COD_PRO", "Código", 80}, {"NOME_PRO", "Produto", 380}, {"QUANTIDADE", "Quantidade", 100, ",0.00"}};
    d.abre = [&s](db::Query& q, int id) { s.AbreItens(q, id); };
    d.ultimaLinha = false;
    return d;
}

}  // namespace

// Builds the controls first, then the product field over them, then the handlers, and only at the
// end reads the models. The last steps use produto_, the item grid and DSPadrao, so they cannot
// move up.
TfrmCadFrigobar::TfrmCadFrigobar(ui::Component* owner, db::Database& db, int codEmp)
    : TfrmCadNovoNew(owner, db, kAcessoFrigobar, ItensDoModelo(servico_)), servico_(db, codEmp) {
    SetName("frmCadFrigobar");
    SetCaption("Cadastro do Frigobar");

    CriaRotulo(this, TabManutencao, "Frigobar", 8, 10);
    DBEdtDescricao = Cria<ui::DBEdit>(this, TabManutencao, "DBEdtDescricao", 8, 28, 300);
    DBEdtDescricao->SetCharCase(ui::CharCase::UpperCase);
    DBEdtDescricao->SetMaxLength(30);
    CriaRotulo(this, TabManutencao, "Observação", 8, 56);
    DBEdtObs = Cria<ui::DBEdit>(this, TabManutencao, "DBEdtObs", 8, 74, 616);
    DBEdtObs->SetMaxLength(200);

    GrpItens = ComTexto<ui::GroupBox>(this, TabManutencao, "GrpItens", "Lançamento dos Itens", 8, 104, 616, 300);
    CriaRotulo(this, GrpItens, "Produto", 8, 18);
    EdtCodPro = Cria<common::TAlignedit>(this, GrpItens, "EdtCodPro", 8, 36, 80);
    BtnPesqProduto = ComTexto<ui::Button>(this, GrpItens, "BtnPesqProduto", "...", 92, 34, 28, 26);
    BtnIncluirProduto = ComTexto<ui::Button>(this, GrpItens, "BtnIncluirProduto", "Incluir", 124, 34, 60, 26);
    EdtNomePro = Cria<common::TEdit>(this, GrpItens, "EdtNomePro", 188, 36, 300);
    EdtNomePro->SetReadOnly(true);
    CriaRotulo(this, GrpItens, "Quantidade", 496, 18);
    EdtQuantidade = Cria<common::TCurrencyEdit>(this, GrpItens, "EdtQuantidade", 496, 36, 110);
    EdtQuantidade->SetDecimalPlaces(2);
    BtnNovoItem = ComTexto<ui::Button>(this, GrpItens, "BtnNovoItem", "Novo", 8, 66, 80, 26);
    CriaBotoesDaLinha(GrpItens, {176, 66, 80, 26}, {92, 66, 80, 26}, "Salvar", "Excluir", "BtnSalvarItem",
                      "BtnExcluirItem");
    // The base creates these two buttons and the grid; the form's own names are second pointers to
    // the same controls.
    BtnSalvarItem = BtnGrava;
    BtnExcluirItem = BtnExclui;
    BtnExcluirItem->SetTabOrder(BtnSalvarItem->TabOrder());  // "Excluir" stands before "Salvar"
    BtnCancelarItem = ComTexto<ui::Button>(this, GrpItens, "BtnCancelarItem", "Cancelar", 260, 66, 80, 26);
    CriaGrade(GrpItens, {8, 98, 600, 192}, "DBGridItens");
    DBGridItens = DBGrid1;

    PoeColunas(*VisualizaConsulta, {{"IDFRIGOBAR", "Código", 70}, {"DESCRICAO", "Frigobar", 240},
                                    {"DATA_CADASTRO", "Data Cadastro", 100, "dd/mm/yyyy"}, {"OBS", "Observação", 200}});

    {
        common::DefinicaoCampoCodigo d;
        // Text that is not a whole number gives the same empty result as an unknown product, so
        // both lead to the "Produto não cadastrado" message.
        d.busca = [this](const std::string& texto) -> std::optional<common::CodigoAchado> {
            int cod = 0;
            if (!platform::sys::TryStrToInt(texto, cod)) return std::nullopt;
            auto nome = servico_.NomeProduto(cod);
            if (!nome) return std::nullopt;
            return common::CodigoAchado{std::to_string(cod), *nome, {}};
        };
        d.mensagem = "Produto não cadastrado";
        d.limpaCodigo = true;
        d.consulta = "FrmConsProd";
        d.tag = 105;
        // Yields no window while the program has set no product lookup.
        d.criaConsulta = [] {
            return GanchosDoFrigobar().consultaProduto ? GanchosDoFrigobar().consultaProduto(105) : nullptr;
        };
        d.abreCadastro = [this] {
            if (inserindoItem_ && GanchosDoFrigobar().cadastroProduto) GanchosDoFrigobar().cadastroProduto();
        };
        // The code is looked up only while an item is being added. "0" is exempt because the
        // OnExit handler below clears it.
        d.semVerificar = [this] { return !inserindoItem_ || platform::util::Trim(EdtCodPro->Text()) == "0"; };
        d.focoAposConsulta = EdtQuantidade;
        produto_ = &Campo(*EdtCodPro, *EdtNomePro, std::move(d), BtnPesqProduto);
    }
    // The handler already on the edit is captured and still runs after this one, so assigning
    // OnExit without it would drop its work. This must stay after the product field is created,
    // since it uses produto_.
    EdtCodPro->OnExit = [this, anterior = EdtCodPro->OnExit](ui::Component& c) {
        // An empty code or "0" only clears it.
        if (platform::util::Trim(EdtCodPro->Text()) == "0") produto_->Limpa();
        if (anterior) anterior(c);
    };
    BtnIncluirProduto->OnClick = [this](ui::Component&) {
        if (inserindoItem_ && GanchosDoFrigobar().cadastroProduto) GanchosDoFrigobar().cadastroProduto();
    };
    Cliques(this, {{BtnNovoItem, &TfrmCadFrigobar::BtnNovoItemClick},
            {BtnCancelarItem, &TfrmCadFrigobar::BtnCancelarItemClick}});
    // The observation is the last field of the model, so leaving it during an edit saves the
    // model.
    DBEdtObs->OnExit = [this](ui::Component&) {
        if (Editando()) BtnSalvarClick();
    };
    Paginas->OnChange = [this](ui::Component&) { PaginasChange(); };
    // Enter moves to the next control, but in the filter, where it filters.
    OnKeyPress = [this](ui::Component&, char32_t& key) {
        if (key == 13 && ActiveControl() != edtFiltro) {
            key = 0;
            SelectNext(ActiveControl());
        }
    };

    // The first read creates the columns of modelos_, and the two edits are bound to DESCRICAO and
    // OBS after that.
    Le();
    DBEdtDescricao->SetDataSource(DSPadrao);
    DBEdtDescricao->SetDataField("DESCRICAO");
    DBEdtObs->SetDataSource(DSPadrao);
    DBEdtObs->SetDataField("OBS");
    ItemPronto(false);
    EstadoMudou();
}

TfrmCadFrigobar::~TfrmCadFrigobar() {
    Paginas->OnChange = nullptr;  // the pages removed while the form goes would fire it
    DBEdtDescricao->SetDataSource(nullptr);
    Solta(DBEdtObs, DSPadrao);
}

// Zero stands for "no saved model": data set closed, list empty, or a new row not saved yet.
// Callers test for it before they act on items or delete.
int TfrmCadFrigobar::ModeloAtual() const {
    if (!modelos_.Active() || modelos_.IsEmpty() || modelos_.State() == db::DataSetState::Insert) return 0;
    return modelos_.FieldByName("IDFRIGOBAR").AsInteger();
}

// The list page is chosen after the base has shown itself, so the window opens on the list.
void TfrmCadFrigobar::FormShow() {
    TfrmCadNovoNew::FormShow();
    Paginas->SetActivePage(TabConsulta);
}

void TfrmCadFrigobar::Le(const std::string& coluna, const std::string& padrao) {
    // Read with the data set let go of: the rows appended while reading are no insert of the user's.
    DSPadrao->SetDataSet(nullptr);
    // The data source is attached again on failure too; otherwise the edits and the list would
    // stay cut off from modelos_ after one bad filter.
    try {
        servico_.LeModelos(modelos_, coluna, padrao);
    } catch (...) {
        DSPadrao->SetDataSet(&modelos_);
        throw;
    }
    DSPadrao->SetDataSet(&modelos_);
    RegistroMudou();
}

void TfrmCadFrigobar::Atualiza() { Le(); }

// Errors of the filter, such as a column the service does not accept, are shown here and do not
// leave the click.
void TfrmCadFrigobar::FiltrarClick() {
    try {
        Le(Busca_campo, StringSearch());
    } catch (const std::exception& e) {
        ui::ShowMessage(e.what());
    }
}

// With 0 the position stays where the read left it, but the items are still refreshed. After a
// save, the code returned by the service brings the list back to that model.
void TfrmCadFrigobar::Localiza(int id) {
    if (id > 0) modelos_.Locate("IDFRIGOBAR", db::Value(id));
    RegistroMudou();
}

void TfrmCadFrigobar::RegistroMudou() { AbreItens(); }

// Without a saved model the item list is closed, so the items of the previous model do not remain
// on screen.
void TfrmCadFrigobar::AbreItens() {
    try {
        if (ModeloAtual() == 0)
            FechaItens();
        else
            BuscaItens();
    } catch (const std::exception& e) {
        ui::ShowMessage(e.what());
    }
}

void TfrmCadFrigobar::PaginasChange() {
    if (Paginas->ActivePage() == TabConsulta) {
        // Going back to the list drops an unsaved edit. The cancel comes before ModeloAtual, which
        // would answer 0 during an insert, and the code is taken before the reload loses the
        // position.
        if (Editando()) modelos_.Cancel();
        const int id = ModeloAtual();
        Atualiza();
        Localiza(id);
    } else if (!Editando()) {
        BtnAlterarClick();
    }
}

void TfrmCadFrigobar::BtnNovoClick() {
    TfrmCadNovoNew::BtnNovoClick();
    // The base may leave without starting an insert, and then the panel must stay as it is.
    if (modelos_.State() != db::DataSetState::Insert) return;
    // The edits show the new row, not the one the list was on.
    DBEdtDescricao->DataChanged();
    DBEdtObs->DataChanged();
    ItemPronto(false);
    FechaItens();
    // Items are stored under the model's code, which a new model does not have until Grava
    // succeeds and enables the panel again.
    GrpItens->SetEnabled(false);
    DBEdtDescricao->SetFocus();
}

// Returns false after a refusal has been shown, leaving the row in edit so the user can correct
// it. Other exceptions pass on to the caller.
bool TfrmCadFrigobar::Grava() {
    const bool inserindo = modelos_.State() == db::DataSetState::Insert;
    const int id = inserindo ? 0 : modelos_.FieldByName("IDFRIGOBAR").AsInteger();
    int gravado = 0;
    try {
        gravado = servico_.GravaModelo(inserindo, id, modelos_.FieldByName("DESCRICAO").AsString(),
                                       modelos_.FieldByName("OBS").AsString());
    } catch (const RecusaFrigobar& r) {
        Mostra(r);
        return false;
    } catch (const SemDireitoFrigobar&) {
        MostraSemDireito();
        return false;
    }
    // The service has already written the row, so the local copy is discarded and the list read
    // again, which also brings the normalised description. The model is then found by its code,
    // and the panel opens for a new item.
    modelos_.Cancel();
    Atualiza();
    Localiza(gravado);
    GrpItens->SetEnabled(true);
    BtnNovoItemClick();
    return true;
}

void TfrmCadFrigobar::BtnExcluirClick() {
    const int id = ModeloAtual();
    if (id == 0) return;
    try {
        // Tells the user about a model in use before the base's own delete handling starts.
        // ExcluiModelo repeats the test when it deletes.
        if (servico_.ModeloEmUso(id)) {
            Mostra(RecusaFrigobar(kFrigobarEmUso));
            return;
        }
    } catch (const std::exception& e) {
        ui::ShowMessage(e.what());
        return;
    }
    TfrmCadNovoNew::BtnExcluirClick();
}

void TfrmCadFrigobar::Exclui() {
    try {
        servico_.ExcluiModelo(ModeloAtual());
    } catch (const RecusaFrigobar& r) {
        Mostra(r);
        return;
    } catch (const SemDireitoFrigobar&) {
        MostraSemDireito();
        return;
    }
    // Reached only after a successful deletion; a refusal returns earlier and keeps the list and
    // its position.
    Atualiza();
}

// Sets both states of the item panel. The product and quantity are emptied either way and can be
// typed only while adding, and the grid is disabled then so the selected line cannot change under
// the entry.
void TfrmCadFrigobar::ItemPronto(bool inserindo) {
    inserindoItem_ = inserindo;
    produto_->Limpa();
    EdtQuantidade->SetValue(0);
    produto_->SomenteLeitura(!inserindo);
    EdtQuantidade->SetReadOnly(!inserindo);
    DBGridItens->SetEnabled(!inserindo);
}

void TfrmCadFrigobar::BtnNovoItemClick() {
    // Ignored when an entry is already open, so its typed values are not wiped, and when there is
    // no saved model to receive the item.
    if (inserindoItem_ || ModeloAtual() == 0) return;
    ItemPronto(true);
    EdtCodPro->SetFocus();
}

void TfrmCadFrigobar::InsereProduto(int codPro) {
    if (!inserindoItem_) return;
    // The code goes in with an empty name and Verifica must accept it; only then does the focus
    // move on to the quantity.
    produto_->Define(std::to_string(codPro), "");
    if (!produto_->Verifica()) return;
    EdtQuantidade->SetFocus();
}

void TfrmCadFrigobar::BtnSalvarItemClick() {
    if (!inserindoItem_) return;
    if (!common::CamposValidos({EdtQuantidade})) return;  // a quantity it cannot read is refused naming its field
    const int codPro = produto_->Inteiro();
    const Currency quantidade = Currency::FromDouble(EdtQuantidade->Value());
    try {
        // The service does the checks on product and quantity. A refusal keeps the entry open and
        // puts the focus on the product when its code is 0 or less, otherwise on the quantity.
        servico_.InsereItem(ModeloAtual(), codPro, quantidade);
    } catch (const RecusaFrigobar& r) {
        Mostra(r);
        if (codPro <= 0)
            EdtCodPro->SetFocus();
        else
            EdtQuantidade->SetFocus();
        return;
    } catch (const SemDireitoFrigobar&) {
        MostraSemDireito();
        return;
    } catch (const std::exception& e) {
        // Unlike a refusal, this error does not return: the entry is cleared and the items are
        // read again, so the grid shows what is really stored.
        ui::MessageBox(std::string("Erro ao Gravar Itens: ") + e.what(), "Atenção", ui::MB_OK | ui::MB_ICONWARNING);
    }
    ItemPronto(false);
    AbreItens();
    BtnNovoItem->SetFocus();
}

void TfrmCadFrigobar::BtnExcluirItemClick() {
    if (!Itens().Active() || Itens().IsEmpty() || inserindoItem_) return;
    // The code is taken before the question is shown, so the answer applies to the line that was
    // selected at the click.
    const int item = Itens().FieldByName("IDITENSFRIGOBAR").AsInteger();
    if (common::MensagemDialogo("Deseja excluir este registro?", "Itens do Frigobar", "PERGUNTA")) {
        try {
            servico_.ExcluiItem(item);
        } catch (const SemDireitoFrigobar&) {
            MostraSemDireito();
        } catch (const std::exception& e) {
            ui::MessageBox(std::string("Erro ao deletar Item: ") + e.what(), "Atenção",
                           ui::MB_OK | ui::MB_ICONWARNING);
        }
    }
    // Runs after a "no" and after an error as well, so the grid again matches the table.
    AbreItens();
}

void TfrmCadFrigobar::BtnCancelarItemClick() { ItemPronto(false); }

}  // namespace backoffice::sales
